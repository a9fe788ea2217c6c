// Drawing the display tree: a walk of the visible nodes in stacking order that never changes the
// tree, and off-screen renderings of it (screenshots, tests) with no video device.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Canvas.h"
#include "engine/Node.h"

namespace eng {

// Around and behind the stage: the letterbox bars and the stage's own background.
struct Backdrop {
  Color bars = Color::rgb(0x000000);
  Color stage = Color::rgb(0xffffff);
};
void setBackdrop(Backdrop b);
Backdrop backdrop();

// The logical stage size: the current runtime's, or 480 x 800 without one.
Point stageSize();

// Draws the stage and every visible node below it, parents before children and children in
// stacking order, each with its accumulated transform and opacity. Hidden nodes and fully
// transparent ones are skipped together with their children. What lies wholly beneath an opaque
// cover (Node::opaqueCover) inside the canvas's visible area is left out: the frame is the same.
void renderTree(const Node& stage, Canvas& canvas);

// Whether renderTree leaves out what covers hide (on by default; off to compare the frames).
void setCoverSkipping(bool on);
bool coverSkipping();

// What the last renderTree on this thread drew: nodes walked, and of them those left out
// because a cover hides them.
struct RenderCount {
  std::size_t nodes = 0, hidden = 0;
};
RenderCount lastRenderCount();

// A node's transform under its parent's as it is drawn: its position, scale and opacity with its
// look (offset, scale about its centre, fade, shade) and its press applied.
Xform lookXform(const Node& node, const Xform& parent);

// Draws a node and its visible children under the parent transform, whether the node itself is
// shown or not, and whether it is in the tree or not (what a leaving screen's ghost draws).
void renderSubtree(const Node& node, const Xform& parent, Canvas& canvas);

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The tree rendered by the software renderer into a width x height ARGB8888 surface, the stage
// letterboxed in it as the window shows it. Null when the surface cannot be made.
Surface renderOffscreen(const Node& stage, int width, int height);

// The same, written as a PNG file. Returns whether the file was written.
bool saveScreenshot(const Node& stage, int width, int height, const std::string& pngPath);

}  // namespace eng
