#include "engine/MadeAhead.h"

#include <SDL.h>

#include "engine/Render.h"

namespace eng {

void MadeAhead::start(std::vector<NodePtr> nodes) {
  nodes_ = std::move(nodes);
  prerender_.reset();
  made_.clear();
}

bool MadeAhead::step(SdlCanvas& canvas, double ms) {
  if (done()) return false;
  const auto ticks = static_cast<double>(SDL_GetPerformanceFrequency()) * ms / 1000;
  const std::uint64_t deadline = SDL_GetPerformanceCounter() + static_cast<std::uint64_t>(ticks > 0 ? ticks : 0);
  if (!nodes_.empty()) {
    // Each step draws the nodes again: what is made already is passed over, the rest made until
    // the deadline.
    if (!prerender_) prerender_ = std::make_unique<FramePrerender>(canvas);
    prerender_->stopAt(deadline);
    for (const NodePtr& node : nodes_) renderSubtree(*node, Xform{}, *prerender_);
    if (prerender_->unfinished()) return true;
    made_ = prerender_->take();
    prerender_.reset();
    nodes_.clear();
  }
  // Uploaded two at a time, at least once a step.
  do canvas.keepMade(made_, 2);
  while (!made_.empty() && SDL_GetPerformanceCounter() < deadline);
  return !done();
}

}  // namespace eng
