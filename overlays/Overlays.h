// Message overlays: the first message (how to play), the final victory overlay and the banner.
#pragma once

#include "engine/Clip.h"
#include "engine/Shapes.h"

namespace sowar {

// 1 stop (closed); 2..4 opening; 5 stop and subscribe exiting (waiting); then closing to 1.
class FirsMsg : public eng::Clip {
 public:
  FirsMsg();
  void exiting(eng::Event&);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;

 protected:
  void frameChanged() override;
};

// 1 stop (hidden); 2..9 its animation; 10 stop and subscribe exiting, which ends the game.
class FinalWiningUp : public eng::Clip {
 public:
  FinalWiningUp();
  void exiting(eng::Event&);
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;

 protected:
  void frameChanged() override;
};

// The one-star banner: 1 stop (hidden); when started it plays once, requesting "begin" at 30.
class NewHelpUpMC : public eng::Clip {
 public:
  NewHelpUpMC();
  void draw(eng::Canvas& c, const eng::Xform& xf) const override;
  eng::Rect contentBounds() const override;

 protected:
  void frameChanged() override;
};

}  // namespace sowar
