// The display tree: stacking, hit testing, bubbling, removal notices, subscriptions, deferred
// initialisation order and structural changes from inside handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Shapes.h"

namespace {

using eng::Box;
using eng::Event;
using eng::Node;
using eng::Notice;
using eng::Runtime;

// log_ is a reference, so the vector must outlive the node. The name is recorded in init(), not in
// the constructor, so the log shows the order of initialisation.
struct Logged : Node {
  Logged(std::string n, std::vector<std::string>& log) : Node(n), log_(log) {}
  void init() override { log_.push_back(name); }
  std::vector<std::string>& log_;
};

// The children are made inside the constructor, after the Node base exists, so one
// make<Parent>("screen") creates screen, screen.a and screen.b in that order.
struct Parent : Logged {
  Parent(std::string n, std::vector<std::string>& log) : Logged(n, log) {
    addChild(eng::make<Logged>(n + ".a", log));
    addChild(eng::make<Logged>(n + ".b", log));
  }
};

TEST(Tree, DeferredInitialisationRunsAfterTheCreatorParentsFirstInCreationOrder) {
  Runtime rt;
  std::vector<std::string> log;
  auto root = eng::make<Node>("root");
  rt.stage().addChild(root);
  rt.flushInit();
  // Turns false only at the handler's end, which proves that the click reached it and that it ran
  // through.
  bool insideHandler = true;
  root->events.subscribe(Notice::Click, {nullptr, "open"}, [&](Event&) {
    auto screen = eng::make<Parent>("screen", log);
    root->addChild(screen);
    auto level = eng::make<Parent>("level", log);
    // Position 0 places level below screen.a and screen.b in the stack, yet it initialises after
    // them: the order is that of creation, not of the children list.
    screen->addChildAt(level, 0);
    EXPECT_TRUE(log.empty()) << "nothing initialises inside the creating code";
    insideHandler = false;
  });
  // No flushInit() follows: delivering the click also runs the initialisations its handlers
  // queued.
  rt.deliverClick(root.get(), {});
  EXPECT_FALSE(insideHandler);
  EXPECT_EQ(log, (std::vector<std::string>{"screen", "screen.a", "screen.b", "level", "level.a", "level.b"}));
}

TEST(Tree, InitialisationsQueuedByAnInitialisationRunInTheSameFlush) {
  Runtime rt;
  std::vector<std::string> log;
  // Makes a child while the flush is under way. The child joins the end of the queue, so "after",
  // queued earlier, still comes first.
  struct Spawner : Logged {
    using Logged::Logged;
    void init() override {
      Logged::init();
      addChild(eng::make<Logged>("spawned", log_));
    }
  };
  auto s = eng::make<Spawner>("spawner", log);
  auto after = eng::make<Logged>("after", log);
  rt.flushInit();
  EXPECT_EQ(log, (std::vector<std::string>{"spawner", "after", "spawned"}));
}

TEST(Tree, StackingInsertAboveAndAtPosition) {
  Runtime rt;
  auto root = eng::make<Node>("root");
  auto a = eng::make<Node>("a"), b = eng::make<Node>("b"), c = eng::make<Node>("c"), d = eng::make<Node>("d");
  root->addChild(a);
  root->addChild(b);
  root->addChild(c);
  root->addChildAbove(d, a.get());
  auto names = [&] {
    std::string s;
    for (auto& ch : root->children()) s += ch->name;
    return s;
  };
  EXPECT_EQ(names(), "adbc");
  // a leaves its old place before the position is counted: adbc becomes dbc, then a goes in at 2,
  // giving dbac. Counting first would give dabc.
  root->addChildAt(a, 2);  // moving within the same parent
  EXPECT_EQ(names(), "dbac");
  // A position past the end appends.
  root->addChildAt(eng::make<Node>("e"), 99);
  EXPECT_EQ(names(), "dbace");
  EXPECT_EQ(root->find("b")->name, "b");
}

TEST(Tree, HitTestFindsTheTopmostVisibleTappableNode) {
  Runtime rt;
  auto bottom = eng::make<Box>("bottom", 100, 100);
  auto top = eng::make<Box>("top", 50, 50);
  top->x = 25;
  top->y = 25;
  rt.stage().addChild(bottom);
  rt.stage().addChild(top);
  struct Case {
    float x, y;
    bool topVisible, topEnabled;
    const char* expect;
  } cases[] = {
      {30, 30, true, true, "top"},     {10, 10, true, true, "bottom"}, {30, 30, false, true, "bottom"},
      {30, 30, true, false, "bottom"}, {200, 10, true, true, nullptr},
  };
  // top covers 25 to 75 both ways, so (30, 30) lies on both boxes and (10, 10) on bottom alone.
  // Both flags are set for every case, so nothing carries over from the one before.
  for (const auto& c : cases) {
    top->visible = c.topVisible;
    top->mouseEnabled = c.topEnabled;
    Node* hit = rt.hitTest({c.x, c.y});
    if (!c.expect)
      EXPECT_EQ(hit, nullptr);
    else
      EXPECT_EQ(hit ? hit->name : "null", c.expect) << c.x << "," << c.y;
  }
}

TEST(Tree, ButtonsAreTappedAsAWholeAndClicksBubbleToAncestors) {
  Runtime rt;
  auto screen = eng::make<Node>("screen");
  auto btn = eng::make<eng::Button>("btn");
  btn->addChild(eng::make<Box>("face", 40, 40));
  btn->x = 10;
  screen->addChild(btn);
  rt.stage().addChild(screen);
  std::vector<std::string> order;
  btn->events.subscribe(Notice::Click, {nullptr, "b"}, [&](Event& e) { order.push_back("btn:" + e.target->name); });
  screen->events.subscribe(Notice::Click, {nullptr, "s"}, [&](Event& e) { order.push_back("screen:" + e.currentTarget->name); });
  // The point is on face, which covers 10 to 50 across once the button's x is added, but the hit
  // and the event's target are btn. tap() both finds the node and delivers the click, which then
  // climbs to screen.
  Node* hit = rt.tap({20, 20});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name, "btn");
  EXPECT_EQ(order, (std::vector<std::string>{"btn:btn", "screen:screen"}));
}

TEST(Tree, SubscriptionsAreIdempotentOrderedAndRemovable) {
  eng::Dispatcher d;
  std::vector<int> runs;
  int owner = 0;
  EXPECT_TRUE(d.subscribe(Notice::Click, {&owner, "first"}, [&](Event&) { runs.push_back(1); }));
  EXPECT_TRUE(d.subscribe(Notice::Click, {&owner, "second"}, [&](Event&) { runs.push_back(2); }));
  // A subscription is known by notice, owner address and name together. The repeat is refused and
  // the first handler stays, so 99 never appears; the same owner and name under KeyDown is a
  // separate entry.
  EXPECT_FALSE(d.subscribe(Notice::Click, {&owner, "first"}, [&](Event&) { runs.push_back(99); }));
  EXPECT_TRUE(d.subscribe(Notice::KeyDown, {&owner, "first"}, [&](Event&) { runs.push_back(3); }));
  Event e;
  d.dispatch(e);
  EXPECT_EQ(runs, (std::vector<int>{1, 2}));
  EXPECT_TRUE(d.unsubscribe(Notice::Click, {&owner, "first"}));
  EXPECT_FALSE(d.unsubscribe(Notice::Click, {&owner, "first"}));
  runs.clear();
  d.dispatch(e);
  EXPECT_EQ(runs, (std::vector<int>{2}));
}

TEST(Tree, AHandlerRemovedByAnEarlierOneDoesNotRunAndOneAddedWaits) {
  eng::Dispatcher d;
  std::vector<std::string> runs;
  d.subscribe(Notice::Click, {nullptr, "a"}, [&](Event&) {
    runs.push_back("a");
    d.unsubscribe(Notice::Click, {nullptr, "b"});
    // Each run of "a" subscribes "c" again. In the second dispatch the repeat is refused, so "c"
    // runs once there.
    d.subscribe(Notice::Click, {nullptr, "c"}, [&](Event&) { runs.push_back("c"); });
  });
  d.subscribe(Notice::Click, {nullptr, "b"}, [&](Event&) { runs.push_back("b"); });
  Event e;
  d.dispatch(e);
  EXPECT_EQ(runs, (std::vector<std::string>{"a"}));
  d.dispatch(e);
  EXPECT_EQ(runs, (std::vector<std::string>{"a", "a", "c"}));
}

TEST(Tree, RemovalNoticeRunsAtOnceForTheNodeAndItsDescendants) {
  Runtime rt;
  auto shelf = eng::make<Node>("shelf");
  auto button = eng::make<Node>("button");
  shelf->addChild(button);
  rt.stage().addChild(shelf);
  std::vector<std::string> seen;
  shelf->events.subscribe(Notice::Removed, {nullptr, "r"}, [&](Event&) { seen.push_back("shelf"); });
  button->events.subscribe(Notice::Removed, {nullptr, "r"}, [&](Event& e) {
    seen.push_back("button");
    // The button detaches its own handlers as it leaves.
    e.currentTarget->events.unsubscribe(Notice::Removed, {nullptr, "r"});
  });
  // The local button pointer keeps the node alive after the removal, so its handler count can
  // still be read.
  rt.stage().removeChild(shelf.get());
  EXPECT_EQ(seen, (std::vector<std::string>{"shelf", "button"}));
  EXPECT_EQ(button->events.count(Notice::Removed), 0u);
  // A node that was never on display gets no notice.
  auto loose = eng::make<Node>("loose");
  auto inner = eng::make<Node>("inner");
  loose->addChild(inner);
  bool fired = false;
  inner->events.subscribe(Notice::Removed, {nullptr, "r"}, [&](Event&) { fired = true; });
  loose->removeChild(inner.get());
  EXPECT_FALSE(fired);
}

TEST(Tree, ANodeRemovingItselfFromInsideItsClickHandlerIsSafe) {
  Runtime rt;
  auto screen = eng::make<Box>("screen", 100, 100);
  rt.stage().addChild(screen);
  bool backingRan = false;
  screen->events.subscribe(Notice::Removed, {nullptr, "backing"}, [&](Event&) { backingRan = true; });
  screen->events.subscribe(Notice::Click, {nullptr, "close"}, [&](Event& e) { e.currentTarget->removeFromParent(); });
  Node* raw = screen.get();
  // The click handler now drops the last reference while it is still running, so the node has to
  // be kept until the delivery is over. raw and hit are compared as addresses and not
  // dereferenced.
  screen.reset();  // only the stage holds it now
  Node* hit = rt.tap({5, 5});
  EXPECT_EQ(hit, raw);
  EXPECT_TRUE(backingRan);
  EXPECT_TRUE(rt.stage().children().empty());
}

TEST(Tree, KeysReachTheFocusedNodeAndItsAncestorsAndCanBeCancelled) {
  Runtime rt;
  auto root = eng::make<Node>("root");
  rt.stage().addChild(root);
  std::vector<std::string> seen;
  auto handler = [&](Event& e) {
    seen.push_back(e.currentTarget->name);
    if (e.key == eng::KeyBack) e.preventDefault();
  };
  rt.stage().events.subscribe(Notice::KeyDown, {nullptr, "menu"}, handler);
  rt.stage().events.subscribe(Notice::KeyDown, {nullptr, "menu"}, handler);  // twice: runs once
  root->events.subscribe(Notice::KeyDown, {nullptr, "root"}, handler);
  // With no focus set the key goes to the stage. key() returns true because the handler called
  // preventDefault().
  EXPECT_TRUE(rt.key(eng::KeyBack));
  EXPECT_EQ(seen, (std::vector<std::string>{"stage"}));
  rt.setFocus(root.get());
  seen.clear();
  EXPECT_FALSE(rt.key(eng::KeyOther));
  EXPECT_EQ(seen, (std::vector<std::string>{"root", "stage"}));
}

TEST(Tree, WidthAndHeightMeasureBoundsAndScale) {
  Runtime rt;
  auto holder = eng::make<Node>("holder");
  auto frame = eng::make<Box>("frame", 200, 100);
  holder->addChild(frame);
  // Bounds are taken from the children and then scaled: 200 * 0.5 is 100 across, while the height
  // keeps its 100 because scaleY is untouched.
  holder->scaleX = 0.5f;
  EXPECT_FLOAT_EQ(holder->width(), 100);
  EXPECT_FLOAT_EQ(holder->height(), 100);
  auto pic = eng::make<Box>("pic", 40, 30);
  pic->setWidth(holder->width() * 1.5f);
  EXPECT_FLOAT_EQ(pic->width(), 150);
  holder->addChild(pic);
  EXPECT_FLOAT_EQ(holder->width(), 100);  // 200 wide inside, still within the frame
  pic->x = 100;
  EXPECT_FLOAT_EQ(holder->width(), 125);  // 250 wide inside at scale 0.5
}

TEST(Tree, TweensStepByFramesCompleteAndForgetVanishedTargets) {
  Runtime rt(30);
  auto strip = eng::make<Node>("strip");
  int done = 0;
  // 0.2 seconds at 30 frames a second is 6 ticks, matching the loop below; the last one lands on
  // -500 and runs the callback.
  rt.tween(strip, &Node::x, -500, 0.2f, eng::Ease::QuadOut, [&] { ++done; });
  std::vector<float> xs;
  for (int i = 0; i < 6; ++i) {
    rt.tick();
    xs.push_back(strip->x);
  }
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(xs.back(), -500);
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_LT(xs[i], xs[i - 1]);
  EXPECT_FALSE(rt.tweening());

  auto gone = eng::make<Node>("gone");
  bool called = false;
  rt.tween(gone, &Node::alpha, 0, 1.0f, eng::Ease::Linear, [&] { called = true; });
  rt.tick();
  // The tween does not keep its target alive. It would last 30 ticks, so the 40 that follow are
  // enough to show its callback was dropped, not merely late.
  gone.reset();
  for (int i = 0; i < 40; ++i) rt.tick();
  EXPECT_FALSE(called);
  EXPECT_FALSE(rt.tweening());
}

TEST(Tree, TimersRunAfterTheirFrames) {
  Runtime rt;
  int runs = 0;
  // The callback runs within the third tick, and the waiting timer alone keeps animating() true
  // until then.
  rt.after(3, [&] { ++runs; });
  rt.tick();
  rt.tick();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(rt.animating());
  rt.tick();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(rt.animating());
}

}  // namespace
