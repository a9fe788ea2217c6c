// The display tree: named nodes with children in stacking order (index 0 at the bottom),
// position, scale, visibility and opacity; hit testing; notices; deferred initialisation.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Events.h"
#include "engine/Geometry.h"

namespace eng {

class Node;
class Runtime;
using NodePtr = std::shared_ptr<Node>;

class Node : public std::enable_shared_from_this<Node> {
 public:
  // Every node registers with the current runtime for its deferred initialisation: init() runs
  // after the code that created the node has finished (at the next flush), in creation order,
  // so a parent created before its children initialises before them.
  explicit Node(std::string name = {});
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;
  float x = 0, y = 0;
  float scaleX = 1, scaleY = 1;
  float alpha = 1;
  bool visible = true;
  bool mouseEnabled = true;   // may be the target of a tap
  bool mouseChildren = true;  // children may be the target of a tap
  // An opaque cover: a rectangle, in the node's coordinates, that its own drawing leaves fully
  // opaque (every pixel inside replaced, whatever lay below it). Empty: none. The renderer leaves
  // out whatever would be drawn beneath it inside that rectangle while the node is drawn at full
  // opacity; the tree, visibility and hit testing do not change.
  Rect opaqueCover;
  // A hint that the node's own drawing seldom changes. A full-stage opaque cover with it (a
  // screen's backdrop), with the nodes with it drawn right after it (the backdrop's decorations),
  // is kept by the window's canvas as one texture while they draw the same operations as in the
  // frame before, and copied where the frame is drawn again: one copy instead of their layers.
  bool unchanging = false;
  // A hint that the node and everything below it move together (a sliding strip): the window's
  // canvas keeps their drawing as one picture and copies it, at whole pixels, wherever the node
  // stands, while the drawing in the node's own coordinates stays the same. Not drawn where a
  // cover above hides the node itself.
  bool movesWhole = false;
  // A hint that the node and everything below it move over what stays still (confetti, a letter
  // in flight, a celebration's veil): the window's canvas draws them over its kept frame each
  // time it shows it, instead of into it, so that their moving never makes it draw again what
  // lies beneath. Drawn in their place among the others wherever something drawn after them
  // overlaps them.
  bool floats = false;
  // A screen's backdrop: the gradient, top to bottom, with which it fills the whole stage. The
  // letterbox bars of a window that is not the stage's shape continue the topmost one shown at
  // full opacity, so the screen seems to reach the window's edges.
  struct Ground {
    Color top, bottom;
  };
  std::optional<Ground> ground;

  // Presentation only: how the node is drawn, never where it is hit or measured. An offset, a
  // scale about the centre of its bounds, an extra opacity and a shade that darkens its faces.
  struct Look {
    float dx = 0, dy = 0, scale = 1, fade = 1, shade = 0;
  };
  Look look;
  // A pressable node (a button, a tile) shows a pressed state while a finger holds it: press
  // is 1 held, 0 at rest; it is drawn scaled to kPressedScale and shaded by kPressedShade.
  bool pressable = false;
  float press = 0;
  // Whether a tap that presses it sounds the runtime's press (onPress); a letter tile and a grid
  // cell have sounds of their own, or none.
  bool pressSounds = true;
  // Whether a press shows now (a used tile, say, shows none); pressable by default.
  virtual bool takesPress() const { return pressable; }
  static constexpr float kPressedScale = 0.94f, kPressedShade = 0.16f;

  Dispatcher events;

  // Tree.
  Node* parent() const { return parent_; }
  const std::vector<NodePtr>& children() const { return children_; }
  Node& addChild(NodePtr child);                       // on top
  Node& addChildAt(NodePtr child, std::size_t index);  // index clamped to the child count
  Node& addChildAbove(NodePtr child, const Node* sibling);
  NodePtr removeChild(Node* child);  // runs Removed notices at once when it leaves the display
  NodePtr removeFromParent();
  std::size_t childIndex(const Node* child) const;  // children().size() when absent
  Node* child(std::string_view instanceName) const;
  // A path of instance names joined by '/', relative to this node.
  Node* find(std::string_view path) const;
  bool contains(const Node* other) const;  // other is this node or below it
  bool onDisplay() const;                  // reaches the runtime's stage
  bool shownOnDisplay() const;             // on display and neither it nor an ancestor is hidden
  std::string path() const;                // instance names from below the stage, joined by '/'
  template <class T> T* as() { return dynamic_cast<T*>(this); }
  template <class T> std::shared_ptr<T> self() { return std::dynamic_pointer_cast<T>(shared_from_this()); }

  // Geometry. Content bounds are the node's own drawing in its coordinates (empty for pure
  // containers); bounds add the children's, transformed into this node's coordinates.
  virtual Rect contentBounds() const { return {}; }
  Rect bounds() const;
  // Where the node's own drawing may touch, in its coordinates, give or take a pixel of edge;
  // empty when the node does not say (taken as anywhere). The shapes below say it.
  virtual Rect drawnBounds() const { return {}; }
  Rect boundsInParent() const;
  Xform globalXform() const;
  Rect globalBounds() const;
  // Width and height as measured from the parent: bounds times scale. Setting them scales.
  float width() const;
  float height() const;
  void setWidth(float w);
  void setHeight(float h);

  // Hit test in this node's coordinates: the topmost visible node that can be tapped.
  Node* hitTest(Point local);
  // Whether the node or a visible descendant draws at the point (ignoring mouseEnabled).
  bool coversPoint(Point local) const;

  virtual void init() {}
  virtual void draw(Canvas&, const Xform&) const {}
  // Whether init() has run (or was cancelled because the node started otherwise).
  bool initialised() const { return initialised_; }
  std::uint64_t serial() const { return serial_; }
  Runtime* runtime() const { return runtime_; }

 private:
  friend class Runtime;
  void leaveDisplay();
  Node* parent_ = nullptr;
  std::vector<NodePtr> children_;
  std::uint64_t serial_ = 0;
  bool initialised_ = false;
  Runtime* runtime_ = nullptr;
};

// Create a node held by a shared pointer (nodes are always held this way).
template <class T, class... Args> std::shared_ptr<T> make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace eng
