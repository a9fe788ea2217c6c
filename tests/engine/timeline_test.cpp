// Timeline semantics: play reaches the next frame at the next tick, jumps run the target frame's
// action inside the call, clips wrap to frame 1 after the last, initialisation runs frame 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clip.h"
#include "engine/Runtime.h"

namespace {

using eng::Clip;
using eng::Runtime;

struct Recorder {
  std::vector<std::string> seen;
};

// The actions hold rec by reference, so the Recorder must outlive the clip. They hold the clip by
// raw pointer: a shared_ptr stored in the clip's own action would keep the clip alive for good.
// With stopAtOne, frame 1 stops the clip, so it rests there after initialisation and after each
// wrap.
std::shared_ptr<Clip> recordingClip(Recorder& rec, int frames, bool stopAtOne = true) {
  auto clip = eng::make<Clip>("c", frames);
  for (int f = 1; f <= frames; ++f) {
    Clip* raw = clip.get();
    clip->setFrameAction(f, [&rec, f, raw, stopAtOne] {
      rec.seen.push_back("f" + std::to_string(f));
      if (f == 1 && stopAtOne) raw->stop();
    });
  }
  return clip;
}

TEST(Timeline, InitialisationRunsFrameOneAfterTheCreatingCode) {
  // The clip is never handed rt, yet rt.flushInit() initialises it, so the Runtime is declared
  // before the clip.
  Runtime rt;
  Recorder rec;
  auto clip = recordingClip(rec, 3);
  EXPECT_TRUE(rec.seen.empty());
  rt.flushInit();
  EXPECT_EQ(rec.seen, (std::vector<std::string>{"f1"}));
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_FALSE(clip->isPlaying());
}

TEST(Timeline, PlayReachesTheNextFrameAtTheNextTick) {
  Runtime rt;
  Recorder rec;
  auto clip = recordingClip(rec, 4);
  rt.flushInit();
  rec.seen.clear();
  clip->play();
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_TRUE(rec.seen.empty());
  rt.tick();
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_EQ(rec.seen, (std::vector<std::string>{"f2"}));
  clip->play();  // playing already: no change
  rt.tick();
  rt.tick();
  rt.tick();  // wraps to frame 1, whose action stops it
  // Three more ticks add exactly f3, f4 and f1, so the second play() caused no extra step.
  EXPECT_EQ(rec.seen, (std::vector<std::string>{"f2", "f3", "f4", "f1"}));
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_FALSE(clip->isPlaying());
}

TEST(Timeline, JumpRunsTheTargetActionInsideTheCall) {
  Runtime rt;
  Recorder rec;
  auto clip = recordingClip(rec, 5);
  rt.flushInit();
  rec.seen.clear();
  clip->gotoAndPlay(3);
  EXPECT_EQ(rec.seen, (std::vector<std::string>{"f3"}));
  EXPECT_EQ(clip->currentFrame(), 3);
  rt.tick();
  EXPECT_EQ(clip->currentFrame(), 4);
  clip->gotoAndStop(2);
  EXPECT_EQ(rec.seen.back(), "f2");
  rt.tick();
  EXPECT_EQ(clip->currentFrame(), 2);
}

TEST(Timeline, AJumpBeforeInitialisationCancelsFrameOne) {
  Runtime rt;
  Recorder rec;
  auto clip = recordingClip(rec, 5);
  // Frame 1's action would stop the clip. Because the jump replaces it, the clip is still playing
  // after the flush and three ticks take it from 2 to 5.
  clip->gotoAndPlay(2);
  rt.flushInit();
  EXPECT_EQ(rec.seen, (std::vector<std::string>{"f2"}));
  EXPECT_TRUE(clip->isPlaying());
  rt.tick();
  rt.tick();
  rt.tick();
  EXPECT_EQ(clip->currentFrame(), 5);
}

TEST(Timeline, FramesAreCountedNotTimed) {
  Runtime rt(30);
  Recorder rec;
  auto clip = recordingClip(rec, 200, false);
  rt.flushInit();
  clip->play();
  // Counting starts at frame 1, so 199 ticks end on frame 200 and the next one wraps. Here frame 1
  // does not stop the clip, so it plays on.
  for (int i = 0; i < 199; ++i) rt.tick();
  EXPECT_EQ(clip->currentFrame(), 200);
  rt.tick();
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_TRUE(clip->isPlaying());
}

TEST(Timeline, JumpFromInsideAnotherClipsAction) {
  Runtime rt;
  auto a = eng::make<Clip>("a", 3);
  auto b = eng::make<Clip>("b", 3);
  std::vector<std::string> seen;
  // The jump runs b's action before it returns, which puts "b2" ahead of "a2".
  a->setFrameAction(2, [&] { b->gotoAndPlay(2); seen.push_back("a2"); });
  b->setFrameAction(2, [&] { seen.push_back("b2"); });
  b->setFrameAction(3, [&] { seen.push_back("b3"); });
  rt.flushInit();
  a->play();
  rt.tick();
  // b was started during this frame: it advances from the next frame on.
  EXPECT_EQ(seen, (std::vector<std::string>{"b2", "a2"}));
  rt.tick();
  EXPECT_EQ(seen.back(), "b3");
}

TEST(Timeline, ClipDestroyedByAnEarlierActionInTheSameFrameDoesNotRun) {
  Runtime rt;
  auto parent = eng::make<eng::Node>("p");
  auto first = eng::make<Clip>("first", 3);
  auto second = eng::make<Clip>("second", 3);
  parent->addChild(first);
  parent->addChild(second);
  bool secondRan = false;
  second->setFrameAction(2, [&] { secondRan = true; });
  Clip* secondRaw = second.get();
  // second is removed through a raw pointer, as a shared_ptr copied into the action would keep it
  // alive and the case would not arise. The test relies on first, created earlier, being run
  // before second in the tick.
  first->setFrameAction(2, [&] { parent->removeChild(secondRaw); });
  rt.flushInit();
  first->play();
  second->play();
  second.reset();  // the parent held the last reference
  rt.tick();
  EXPECT_FALSE(secondRan);
}

}  // namespace
