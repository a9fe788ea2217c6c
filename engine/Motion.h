// Motion on the game's clock, all of it presentation: nodes flying from one place to another,
// screens easing in, a ghost that draws a screen after it has left, and a burst of confetti.
// None of it changes what the game reads; every piece runs as runtime animations and ends.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Shapes.h"

namespace eng {

// A point given in one node's coordinates, in another's (both in the same tree).
Point pointIn(const Node& from, Point local, const Node& to);

// Adds node to layer at `from` (layer coordinates) and moves it to `to` over frames, eased; at
// mid-way it rides `lift` units above the straight line (an arc). At the end it is taken out
// of the layer and done runs. It floats over what stands still (Node::floats). Returns the
// animation, which cancelTween stops where it is.
Runtime::TweenId fly(Node& layer, const NodePtr& node, Point from, Point to, int frames, Ease ease, float lift = 0,
                     std::function<void()> done = {});

// A count shown counting: the field shows `from` (its shownText) for `wait` frames, then counts
// up (or down) to `to` over `frames`, and from then on shows its own text again. shown, when
// given, hears each number the field is made to show (the last one it hears is what it shows).
Runtime::TweenId countUp(const std::shared_ptr<TextField>& field, long long from, long long to, int wait, int frames,
                         std::function<void(long long)> shown = {});

// A screen coming in: its look starts offset by (dx, dy), and faded out when `fade`, and eases
// to rest. (Fading a screen fades each of its parts, which then show through one another: a
// screen made of layers slides in whole instead.)
Runtime::TweenId enter(const NodePtr& node, float dx, float dy, int frames, bool fade = true);

// An overlay (a card, a bubble) coming in: drawn from faded out and a little small (fromScale,
// about the centre of its bounds) to rest over frames, with a slight overshoot. It is shown and
// takes taps at once; it is opaque again well before the end, so that its parts do not show
// through one another for long. A ghost of it still fading away (fadeAway) ends at once.
Runtime::TweenId popIn(const NodePtr& node, int frames, float fromScale = 0.9f);

// Draws a node that has left the display, or is hidden, as it stood (under this ghost's own
// transform and look), without being in the tree: no taps, no notices reach it. Used to let a
// screen ease out after the game has already removed it. Placed in the content's own parent
// (or one at the same place), its bounds are the content's.
class Ghost : public Node {
 public:
  explicit Ghost(NodePtr content);
  NodePtr content;
  void draw(Canvas& c, const Xform& xf) const override;
  Rect contentBounds() const override;
};

// Puts a ghost of `content` into parent at index and eases it out towards (dx, dy) over
// frames, fading when `fade`; it removes itself at the end. Returns it.
std::shared_ptr<Ghost> leave(Node& parent, std::size_t index, NodePtr content, float dx, float dy, int frames, bool fade = true);

// An overlay hidden at once: a ghost of it, put into its own parent just above it, fades out
// while shrinking towards toScale, and removes itself at the end. Returns it.
std::shared_ptr<Ghost> fadeAway(const NodePtr& content, int frames, float toScale = 0.92f);

// A hidden overlay shown (visible), popping in when it is on the display; one already shown
// stays as it is.
void showPoppingIn(const NodePtr& node, int frames, float fromScale = 0.9f);

// A shown overlay hidden at once (not visible), fading away when it is on the display.
void hideFadingAway(const NodePtr& node, int frames, float toScale = 0.92f);

// Confetti over an area: a burst shoots up from its lower middle, tumbles and falls; a shower
// (shower > 0 pieces) falls from above the area's top across its whole width, fluttering, over
// the whole run. All of it fades out over the last part of the run, and the node removes itself
// at the end. It takes no taps. Its pieces come from its own seed, not the game's random source,
// and each piece's place is a function of the time since the start, so the window can draw it
// between two frames.
class Confetti : public Node {
 public:
  Confetti(Rect area, int pieces, int frames, std::uint32_t seed, int shower = 0);
  // Adds confetti to parent and starts it.
  static std::shared_ptr<Confetti> burst(Node& parent, Rect area, int pieces = 48, int frames = 36, std::uint32_t seed = 7,
                                         int shower = 0);
  void draw(Canvas& c, const Xform& xf) const override;
  Rect contentBounds() const override { return area_; }
  float age() const { return age_; }
  int frames() const { return frames_; }
  std::size_t pieces() const { return pieces_.size(); }
  // Poses the pieces `age` frames after the start.
  void at(float age) { age_ = age; }

 private:
  struct Piece {
    float x, y, vx, vy, w, h, phase, spin;
    float drag, gravity;  // per frame: the speed kept, and what falling adds
    float delay;          // frames before it appears
    float sway;           // sideways flutter, in units
    Color color;
  };
  Rect area_;
  int frames_;
  float age_ = 0;
  std::vector<Piece> pieces_;
};

}  // namespace eng
