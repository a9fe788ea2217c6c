// What a kept frame draws again, found without a renderer: the damage between the last frame's
// drawing operations and the new frame's (node by node: an operation that differs, appears or
// goes damages the pixels it touched and touches; a node drawn in another order among the others
// damages all of its own), merged into a few rectangles, and which nodes the opaque covers above
// them hide inside each. All in output pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/DrawList.h"

namespace eng {

namespace rects {
inline bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
inline long long area(const SDL_Rect& r) { return empty(r) ? 0 : static_cast<long long>(r.w) * r.h; }
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b);  // the smallest holding both (an empty one adds nothing)
SDL_Rect cut(const SDL_Rect& a, const SDL_Rect& b);    // what they share
bool meets(const SDL_Rect& a, const SDL_Rect& b);
bool within(const SDL_Rect& inner, const SDL_Rect& outer);
}  // namespace rects

// Damaged rectangles drawn separately, at most.
constexpr std::size_t kMaxDamageAreas = 6;

// A few rectangles holding all of the damage. Two are joined when their union adds few pixels
// to theirs, then the two whose union adds least until at most kMaxDamageAreas are left; when
// they cover most of the stage, the stage. Rectangles may overlap: each is drawn whole, so what
// they share is only drawn twice.
std::vector<SDL_Rect> mergedDamage(std::vector<SDL_Rect> rects, const SDL_Rect& stage);

// Marks the positions of a longest increasing subsequence of seq.
std::vector<char> inLongestRun(const std::vector<std::uint32_t>& seq);

// The damage from the frame `last` (its operations' reach in `lastReach`) to `now`. Fills `reach`
// with each of now's operations' reach: the last one's for an operation drawn the same by the
// same node, else reachOf(op).
std::vector<SDL_Rect> damageBetween(const DrawList& last, const std::vector<SDL_Rect>& lastReach, const DrawList& now,
                                    std::vector<SDL_Rect>& reach, const std::function<SDL_Rect(const DrawOp&)>& reachOf);

// Each node's reach: the union of its operations' reach.
std::vector<SDL_Rect> nodeReaches(const DrawList& list, const std::vector<SDL_Rect>& reach);

// The whole pixels a node's cover (Node::cover, in output pixels) hides: a little inside its
// rectangle, as the renderer takes a cover to be opaque, except where it reaches the stage's edge.
SDL_Rect opaqueCover(const Rect& coverPixels, const SDL_Rect& stage);

// Which nodes are hidden inside an area by covers drawn above them.
class Occlusion {
 public:
  // Per node of one list: its reach and its opaque cover (empty when it has none).
  Occlusion(std::vector<SDL_Rect> nodeReach, std::vector<SDL_Rect> covers);
  // The topmost cover over the whole stage hides all below it; when that node is unchanging
  // (Node::unchanging), it and the unchanging nodes right after it: [first, end), else empty.
  std::pair<std::size_t, std::size_t> backdropRun(const DrawList& list, const SDL_Rect& stage) const;
  // Marks the nodes that draw nothing inside `area` or that covers above hide there; true when
  // covers hide all of the area.
  bool hide(const SDL_Rect& area);
  bool hidden(std::size_t node) const { return hidden_[node] != 0; }

 private:
  std::vector<SDL_Rect> reach_, covers_;
  std::vector<char> hidden_;
};

}  // namespace eng
