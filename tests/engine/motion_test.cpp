// Presentation on the game's clock: pressed state (held, slid off, tapped), per-frame animations,
// flights, screens easing in and ghosts easing out, confetti. Nothing of it may change what is
// hit or clicked, and every piece must come to rest so that an idle screen draws nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BetweenFrames.h"
#include "engine/Motion.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Shapes.h"

namespace {

using eng::Color;
using eng::Point;
using eng::Rect;
using eng::Runtime;

// What a tree draws, as the faces' rectangles and colours.
struct Recording : eng::Canvas {
  // One recorded shape: where it was drawn and in which colour.
  struct Face {
    Rect r;
    Color c;
  };
  // Kept in drawing order, so index 0 is what lies at the very bottom.
  std::vector<Face> faces;
  void fillRect(const Rect& r, Color c) override { faces.push_back({r, c}); }
  // Only the top colour of the gradient is recorded, which is enough for the tests here: they
  // compare a face's brightness and alpha.
  void fillRoundRect(const Rect& r, float, Color top, Color) override { faces.push_back({r, top}); }
  // This and the empty overrides below drop strokes, polygons, images and text, so a test that
  // counts faces counts filled rectangles and ellipses only.
  void strokeRoundRect(const Rect&, float, float, Color) override {}
  void fillEllipse(const Rect& r, Color c) override { faces.push_back({r, c}); }
  void fillPolygon(const std::vector<Point>&, Color) override {}
  void drawImage(std::string_view, const Rect&, float) override {}
  void drawText(const eng::TextStyle&, std::string_view, const Rect&, float, float) override {}
};

Recording drawn(Runtime& rt) {
  Recording rec;
  eng::renderTree(rt.stage(), rec);
  return rec;
}

class Motion : public ::testing::Test {
 protected:
  // The button's face is 100 by 50 at 100, 100, so `on` at 150, 125 is its centre and `off` lies
  // well outside it. Moving the button means moving these points too.
  void SetUp() override {
    button = eng::make<eng::Button>("btn");
    button->x = 100;
    button->y = 100;
    button->addChild(eng::make<eng::Box>("face", 100, 50, Color::rgb(0xc0c0c0)));
    button->events.subscribe(eng::Notice::Click, {this, "clicked"}, [this](eng::Event&) { ++clicks; });
    rt.stage().addChild(button);
    rt.flushInit();
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) rt.tick();
  }
  Runtime rt;
  std::shared_ptr<eng::Button> button;
  int clicks = 0;
  const Point on{150, 125}, off{300, 400};
};

TEST_F(Motion, AHeldButtonIsDrawnSmallerAndDarkerAboutItsCentre) {
  // Taken before the press, since the drawing changes at once when the pointer goes down.
  Rect rest = drawn(rt).faces.at(0).r;
  rt.pointerDown(on);
  EXPECT_EQ(rt.held(), button.get());
  EXPECT_FLOAT_EQ(button->press, 1);
  Recording::Face face = drawn(rt).faces.at(0);
  EXPECT_NEAR(face.r.w, rest.w * eng::Node::kPressedScale, 0.01);
  EXPECT_NEAR(face.r.x + face.r.w / 2, rest.x + rest.w / 2, 0.01) << "it shrinks about its centre";
  EXPECT_NEAR(face.r.y + face.r.h / 2, rest.y + rest.h / 2, 0.01);
  // The face is the grey 0xc0c0c0, so a red channel below 0xc0 means darker; the alpha is checked
  // separately, so that fading cannot pass for darkening.
  EXPECT_LT(face.c.r, 0xc0);
  EXPECT_EQ(face.c.a, 0xff) << "darker, not faded";
  // What is hit does not move with the drawing.
  EXPECT_EQ(rt.hitTest({100.5f, 100.5f}), button.get());
  EXPECT_FALSE(rt.animating()) << "held still, nothing needs drawing";
  EXPECT_EQ(clicks, 0) << "the click comes on release";
}

TEST_F(Motion, ReleasingOnTheButtonClicksOnceAndSpringsBack) {
  rt.pointerDown(on);
  EXPECT_EQ(rt.pointerUp(on), button.get());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rt.held(), nullptr);
  bool overshot = false;
  int frames = 0;
  // The limit keeps a spring that never rests from hanging the test; the exact frame count is
  // checked afterwards.
  while (rt.animating() && frames < 100) {
    rt.tick();
    ++frames;
    // A press of 1 is fully pressed and 0 is at rest, so a value below zero is the swing past the
    // resting size.
    overshot = overshot || button->press < 0;
  }
  EXPECT_EQ(frames, rt.framesFor(0.3f));
  EXPECT_TRUE(overshot) << "a spring: it swells past its size once";
  EXPECT_FLOAT_EQ(button->press, 0);
}

TEST_F(Motion, ATapThatFallsOffTheButtonShowsNothingAndClicksNothing) {
  struct Case {
    const char* what;
    Point down, up;
  };
  for (const Case& c : {Case{"down and up beside it", off, off}, Case{"down beside it, up on it", off, on},
                        Case{"down on it, slid off, up beside it", on, off}}) {
    SCOPED_TRACE(c.what);
    rt.pointerDown(c.down);
    rt.pointerMove(c.up);
    rt.pointerUp(c.up);
    // The two points differ in x, so this picks out the cases in which the pointer went down
    // beside the button. In the remaining case the button was pressed and is still springing back
    // here.
    if (c.down.x != on.x) {
      EXPECT_FLOAT_EQ(button->press, 0) << "never pressed";
    }
    // The spring takes at most this long, so the next case starts with the button at rest.
    ticks(rt.framesFor(0.3f));
    EXPECT_FLOAT_EQ(button->press, 0);
    EXPECT_FALSE(rt.animating());
  }
  // Checked once for all three cases, as the count is never reset between them.
  EXPECT_EQ(clicks, 0);
}

TEST_F(Motion, SlidingOffLetsItSpringBackAndSlidingOnPressesItAgain) {
  rt.pointerDown(on);
  rt.pointerMove(off);
  // Nothing is held while the pointer is off the button, yet the runtime must remember where the
  // press began: coming back on presses the button again without a new pointerDown.
  EXPECT_EQ(rt.held(), nullptr);
  ticks(rt.framesFor(0.3f));
  EXPECT_FLOAT_EQ(button->press, 0);
  rt.pointerMove(on);
  EXPECT_EQ(rt.held(), button.get());
  EXPECT_FLOAT_EQ(button->press, 1);
  rt.pointerUp(on);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Motion, AnInstantTapShowsThePressUntilTheNextFramesLetItGo) {
  // The automation's taps and clicks: down and up at once.
  EXPECT_EQ(rt.tap(on), button.get());
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(button->press, 1);
  // One frame is enough to start letting go but not to finish, so the press lies strictly between
  // its two ends.
  rt.tick();
  EXPECT_LT(button->press, 1);
  EXPECT_GT(button->press, 0);
  ticks(rt.framesFor(0.3f));
  EXPECT_FALSE(rt.animating());
  // A click delivered straight to a part of the button presses the button.
  rt.deliverClick(button->child("face"), on);
  EXPECT_FLOAT_EQ(button->press, 1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Motion, AReleaseWithNoPressSeenIsATapAndAButtonThatTakesNoPressShowsNone) {
  // There was no pointerDown before this, and the release alone must still find the button and
  // click it.
  EXPECT_EQ(rt.pointerUp(on), button.get());
  EXPECT_EQ(clicks, 1);
  // A button that refuses the press; only its look is tested, not whether the tap clicks it.
  struct Slot : eng::Button {
    Slot() : eng::Button("slot") { addChild(eng::make<eng::Box>("face", 40, 40)); }
    bool takesPress() const override { return false; }  // an empty slot: nothing to press
  };
  auto slot = eng::make<Slot>();
  slot->x = 300;
  rt.stage().addChild(slot);
  // The slot stands at 300, 0 with a face of 40 by 40, so this point is inside it.
  rt.tap({310, 10});
  EXPECT_FLOAT_EQ(slot->press, 0);
}

TEST_F(Motion, AHiddenOrRemovedButtonEndsItsSpringQuietly) {
  rt.tap(on);
  // The node leaves the tree while its spring is running, and a few frames later the fixture lets
  // go of its own pointer as well. The animation has to get through both without touching a dead
  // node.
  button->removeFromParent();
  ticks(3);
  button.reset();
  ticks(rt.framesFor(0.3f));
  EXPECT_FALSE(rt.animating());
}

TEST_F(Motion, AnimationsStepToOneAndEndWithTheirOwner) {
  std::vector<float> seen;
  bool done = false;
  rt.animate(button, 4, [&](float t) { seen.push_back(t); }, [&] { done = true; });
  ticks(5);
  // Four frames give the steps 1/4 to 4/4: the first comes with the first tick, not when the
  // animation is started, and the fifth tick adds nothing.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f}));
  EXPECT_TRUE(done);

  auto owner = eng::make<eng::Node>("gone");
  int steps = 0;
  // The end callback would set the count to 100, so a final value of 1 shows that one step ran and
  // that neither the later steps nor the end were called once the owner was gone.
  rt.animate(owner, 4, [&](float) { ++steps; }, [&] { steps = 100; });
  rt.tick();
  owner.reset();
  ticks(4);
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(rt.animating());
}

TEST_F(Motion, EasingCurvesRunFromZeroToOne) {
  for (eng::Ease e : {eng::Ease::Linear, eng::Ease::QuadIn, eng::Ease::QuadOut, eng::Ease::QuadInOut, eng::Ease::BackOut, eng::Ease::CubicOut,
                      eng::Ease::Spring}) {
    EXPECT_NEAR(eng::ease(e, 0), 0, 1e-5);
    EXPECT_NEAR(eng::ease(e, 1), 1, 1e-5);
  }
  // Most of the curve checks concern the two ends, but a spring has to rise above its target on
  // the way; a third of the way in it is expected to be past it.
  EXPECT_GT(eng::ease(eng::Ease::Spring, 0.33f), 1.f);
}

TEST_F(Motion, AFlyingNodeLandsAtItsTargetAndLeavesItsLayer) {
  auto layer = eng::make<eng::Node>("layer");
  rt.stage().addChild(layer);
  auto letter = eng::make<eng::Box>("letter", 10, 10);
  int landed = 0;
  // fly() itself puts the letter into the layer, so it must not have been added before. The flight
  // takes five frames: after four ticks it has not landed, and the fifth places it, calls back and
  // removes it.
  eng::fly(*layer, letter, {0, 0}, {100, 50}, 5, eng::Ease::QuadOut, 20, [&] { ++landed; });
  EXPECT_EQ(letter->parent(), layer.get());
  EXPECT_EQ(rt.hitTest({5, 5}), nullptr) << "a flying letter takes no taps";
  ticks(2);
  EXPECT_GT(letter->x, 0);
  EXPECT_LT(letter->x, 100);
  ticks(2);
  EXPECT_EQ(landed, 0);
  rt.tick();
  EXPECT_EQ(landed, 1);
  EXPECT_FLOAT_EQ(letter->x, 100);
  EXPECT_FLOAT_EQ(letter->y, 50);
  // The test's own pointer keeps the letter alive after the layer drops it, which is why its place
  // can still be read.
  EXPECT_EQ(letter->parent(), nullptr);
}

TEST_F(Motion, ACountWaitsThenCountsUpToItsTextAndThenShowsTheTextAgain) {
  auto field = eng::make<eng::TextField>("count", 50, 30);
  field->text = "5";
  rt.stage().addChild(field);
  // Counts from 2 to 5, after a wait of two frames, over three frames. The 2 is shown from the
  // start and through both waiting frames, then come 3 and 4; when 5 is reached the shown text is
  // cleared and the field's own text takes over.
  eng::countUp(field, 2, 5, 2, 3);
  std::vector<std::string> shown{field->shownText};
  for (int i = 0; i < 5; ++i) {
    rt.tick();
    shown.push_back(field->shownText);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "2", "2", "3", "4", ""}));
  EXPECT_EQ(field->text, "5") << "the field's own text never changes";
}

TEST_F(Motion, AScreenEasesInFromAnOffsetAndFade) {
  auto screen = eng::make<eng::Box>("screen", 480, 800);
  rt.stage().addChild(screen);
  // Starts 40 lower and fully faded, and takes six frames. The offset and the fade are part of the
  // look, not of the position, so hit testing is not affected by them.
  eng::enter(screen, 0, 40, 6);
  EXPECT_FLOAT_EQ(screen->look.fade, 0);
  EXPECT_EQ(rt.hitTest({240, 780}), screen.get()) << "taps find the screen where it will rest";
  ticks(3);
  EXPECT_GT(screen->look.dy, 0);
  EXPECT_LT(screen->look.dy, 40);
  ticks(3);
  EXPECT_FLOAT_EQ(screen->look.dy, 0);
  EXPECT_FLOAT_EQ(screen->look.fade, 1);
  EXPECT_FALSE(rt.animating());
}

TEST_F(Motion, AGhostDrawsALeftScreenFadingOutAndTakesNoTaps) {
  auto screen = eng::make<eng::Box>("screen", 480, 800, Color::rgb(0x204060));
  rt.stage().addChild(screen);
  rt.flushInit();
  // The place among the children has to be read before the screen is removed; the ghost goes in
  // there, so that it is drawn at the same depth.
  std::size_t at = rt.stage().childIndex(screen.get());
  auto gone = rt.stage().removeChild(screen.get());
  auto ghost = eng::leave(rt.stage(), at, gone, 0, 30, 6);
  // With the test's pointer gone, the ghost is what keeps the screen's content alive for the fade.
  gone.reset();
  EXPECT_EQ(rt.hitTest({240, 700}), nullptr) << "taps go through to what lies below";
  EXPECT_EQ(rt.hitTest(on), button.get());
  rt.tick();
  Recording rec = drawn(rt);
  bool drew = false;
  // The button is drawn too, so the screen's face is found by its red channel and its full width.
  for (const auto& f : rec.faces)
    if (f.c.r == 0x20 && f.r.w == 480) {
      drew = true;
      EXPECT_GT(f.r.y, 0);
      EXPECT_LT(f.c.a, 255);
    }
  EXPECT_TRUE(drew);
  // With the tick above this makes six, the whole length of the leaving.
  ticks(5);
  EXPECT_EQ(ghost->parent(), nullptr);
  EXPECT_EQ(ghost->content, nullptr) << "the screen is let go at the end";
  EXPECT_FALSE(rt.animating());
}

TEST_F(Motion, ConfettiBurstsTheSameWayEachTimeAndClearsItself) {
  // The first one runs on the stage's ticks; the second gets the same numbers but no stage and is
  // posed by at(). After ten ticks both must draw their pieces at the same heights.
  auto a = eng::Confetti::burst(rt.stage(), {0, 0, 480, 800}, 30, 20, 5);
  auto b = eng::make<eng::Confetti>(Rect{0, 0, 480, 800}, 30, 20, 5);
  for (int i = 0; i < 10; ++i) rt.tick();
  b->at(10);
  Recording ra, rb;
  a->draw(ra, {});
  b->draw(rb, {});
  ASSERT_EQ(ra.faces.size(), 30u);
  for (std::size_t i = 0; i < ra.faces.size(); ++i) EXPECT_FLOAT_EQ(ra.faces[i].r.y, rb.faces[i].r.y);
  // Drawn between two frames, every piece lies between where the two frames put it (give or
  // take the little its curve rises past them at the top of its flight).
  Recording next, half;
  b->at(11);
  b->draw(next, {});
  b->at(10.5f);
  b->draw(half, {});
  ASSERT_EQ(half.faces.size(), 30u);
  for (std::size_t i = 0; i < half.faces.size(); ++i) {
    float y0 = ra.faces[i].r.centre().y, y1 = next.faces[i].r.centre().y, y = half.faces[i].r.centre().y;
    EXPECT_GE(y, std::min(y0, y1) - 0.5f);
    EXPECT_LE(y, std::max(y0, y1) + 0.5f);
  }
  EXPECT_EQ(rt.hitTest({240, 400}), nullptr);
  // Twenty ticks in all, the lifetime given above, after which the confetti takes itself off the
  // stage.
  ticks(10);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_FALSE(rt.animating());
}

// Between two frames a faster display draws glides and tweens further on; afterwards everything
// is as the last frame left it, and an animation that is no glide is left alone.
TEST_F(Motion, DrawnBetweenFramesTheMotionMovesOnAndIsPutBackAsTheFrameLeftIt) {
  auto flyer = eng::make<eng::Box>("flyer", 10, 10, Color::rgb(0xff0000));
  eng::fly(rt.stage(), flyer, {0, 0}, {100, 0}, 4, eng::Ease::Linear);
  auto strip = eng::make<eng::Node>("strip");
  rt.stage().addChild(strip);
  // A tween is given in seconds: 4/30 of a second is four frames here, so the strip moves 100 to
  // the left with each tick.
  rt.tween(strip, &eng::Node::x, -400, 4.f / 30, eng::Ease::Linear);
  float stepped = -1;
  // A plain animation on the same node, to show that drawing between frames leaves it alone.
  rt.animate(strip, 4, [&](float t) { stepped = t; });
  ASSERT_TRUE(rt.gliding());
  rt.tick();
  EXPECT_FLOAT_EQ(flyer->x, 25);
  EXPECT_FLOAT_EQ(strip->x, -100);
  EXPECT_FLOAT_EQ(stepped, 0.25f);
  // Half of the next frame's step is added: 25 plus half of 25 is 37.5, and -100 less half of 100
  // is -150.
  EXPECT_TRUE(rt.between(0.5f));
  EXPECT_FLOAT_EQ(flyer->x, 37.5f) << "half a frame on";
  EXPECT_FLOAT_EQ(strip->x, -150);
  EXPECT_FLOAT_EQ(stepped, 0.25f) << "not a glide: only its frames move it";
  // Asked for again without returning to the frame first. The pose is worked out from the frame
  // and not from the last pose: 25 plus three quarters of 25 is 43.75.
  rt.between(0.75f);
  EXPECT_FLOAT_EQ(flyer->x, 43.75f);
  rt.atFrame();
  EXPECT_FLOAT_EQ(flyer->x, 25) << "as the frame left it";
  EXPECT_FLOAT_EQ(strip->x, -100);
  // A glide started between two frames starts where it is and reaches its first frame's place
  // at the next frame.
  rt.between(0.5f);
  // The phase of 0.5 stays in force after the return to the frame, so the next glide counts as
  // started half-way between two frames.
  rt.atFrame();
  auto late = eng::make<eng::Box>("late", 10, 10, Color::rgb(0x00ff00));
  eng::fly(rt.stage(), late, {0, 0}, {0, 80}, 4, eng::Ease::Linear);
  // The phase at which the glide began, so it has not moved yet. At 0.75 half of the remaining
  // time has passed, which gives half of its first step of 20.
  rt.between(0.5f);
  EXPECT_FLOAT_EQ(late->y, 0);
  rt.between(0.75f);
  EXPECT_FLOAT_EQ(late->y, 10) << "half-way to its first frame's place";
  rt.atFrame();
  EXPECT_FLOAT_EQ(late->y, 0);
  // The late glide needs all four of these; the flyer and the strip had one frame behind them and
  // finish after three.
  ticks(4);
  EXPECT_EQ(flyer->parent(), nullptr);
  EXPECT_FLOAT_EQ(strip->x, -400);
  EXPECT_FALSE(rt.between(0.5f)) << "nothing left to draw in between";
  rt.atFrame();
  EXPECT_FALSE(rt.gliding());
}

// What each host does for one drawing between frames: the motion posed and a drawing asked for
// while it lasts, everything as the frame left it once it goes; with nothing gliding, no drawing
// is asked for and no phase is kept for a glide that starts later.
TEST_F(Motion, ADrawingBetweenFramesAsksForItselfAndPutsTheMotionBackWhenItGoes) {
  rt.tick();
  // Clears what the tick left marked, so that a dirty flag seen below could only come from the
  // drawing between frames.
  rt.clearDirty();
  {
    // The phase of 0.75 must leave no trace. If it were kept, the glide started below would not
    // yet have moved at 0.5, where 12.5 is expected.
    eng::BetweenFrames idle(rt, 0.75f);
    EXPECT_FALSE(idle.posed());
    EXPECT_FALSE(rt.dirty()) << "nothing to draw in between";
  }
  auto flyer = eng::make<eng::Box>("flyer", 10, 10, Color::rgb(0xff0000));
  eng::fly(rt.stage(), flyer, {0, 0}, {100, 0}, 4, eng::Ease::Linear);
  // Adding the flyer may itself ask for a drawing, so the flag is cleared again before the check
  // that posing the motion sets it.
  rt.clearDirty();
  {
    // The inner block matters: the motion is put back when this object is destroyed at its end,
    // and the check after the block sees the result.
    eng::BetweenFrames drawing(rt, 0.5f);
    EXPECT_TRUE(drawing.posed());
    EXPECT_TRUE(rt.dirty());
    EXPECT_FLOAT_EQ(flyer->x, 12.5f) << "started after the tick: half-way to its first frame's place";
  }
  EXPECT_FLOAT_EQ(flyer->x, 0) << "put back as the frame left it";
  rt.tick();
  {
    // One frame has passed, so the flyer stands at 25 and half of the next step of 25 is added.
    eng::BetweenFrames drawing(rt, 0.5f);
    EXPECT_FLOAT_EQ(flyer->x, 37.5f);
  }
  EXPECT_FLOAT_EQ(flyer->x, 25);
}

}  // namespace
