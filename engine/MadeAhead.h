// Screens not shown yet made ready a little at a time while the display is idle: what their first
// frames would make (lines of text rasterised, pictures decoded, the texels of shadows and boxes),
// made and then uploaded into the canvas's caches, so that those frames only draw.
#pragma once

#include <memory>
#include <vector>

#include "engine/Node.h"
#include "engine/SdlCanvas.h"

namespace eng {

class MadeAhead {
 public:
  // The nodes are drawn from, each under no transform but its own, whether shown or not; they
  // are held until done but never changed.
  void start(std::vector<NodePtr> nodes);
  // Spends about `ms` milliseconds on it (at least one thing is made or uploaded, however short);
  // returns whether anything is left to do.
  bool step(SdlCanvas& canvas, double ms);
  bool done() const { return nodes_.empty() && made_.empty(); }

 private:
  std::vector<NodePtr> nodes_;
  std::unique_ptr<FramePrerender> prerender_;  // what the nodes' drawing has made so far
  PreparedFrame made_;                         // made, left to upload
};

}  // namespace eng
