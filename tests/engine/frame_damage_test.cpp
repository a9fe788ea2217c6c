// What a kept frame draws again, without a renderer: the damage between two frames' operations,
// its merging into a few rectangles, and what opaque covers hide inside an area.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/FrameDamage.h"

namespace {

using eng::DrawList;
using eng::DrawOp;
using eng::Rect;

constexpr SDL_Rect kStage{0, 0, 480, 800};

bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

std::string str(const SDL_Rect& r) {
  return "{" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," + std::to_string(r.h) + "}";
}

// Whether the rectangles together hold every pixel of `r`, tested pixel by pixel.
bool held(const std::vector<SDL_Rect>& areas, const SDL_Rect& r) {
  // An empty rectangle has no pixels to test and so counts as held.
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      bool in = false;
      // Right and bottom edges are exclusive: a rectangle at 100 that is 20 wide holds 100 to 119.
      for (const SDL_Rect& a : areas) in = in || (x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h);
      if (!in) return false;
    }
  return true;
}

// The limits are upper bounds, so a better merge still passes. Areas are summed one by one, which
// counts overlapping pixels twice, as drawing them twice would cost.
struct MergeCase {
  const char* what;
  std::vector<SDL_Rect> damage;
  std::size_t atMost;           // rectangles left
  long long pixelsAtMost;       // their area in all (the cost of drawing them)
  bool wholeStage = false;      // merged into the stage
};

TEST(FrameDamage, MergingHoldsAllTheDamageInFewRectanglesWithoutDrawingMuchMore) {
  std::vector<SDL_Rect> confetti;
  // Eight columns and five rows of 6 by 6 pieces. The last, i = 39, lies at 410, 610, so all of
  // them are inside the stage.
  for (int i = 0; i < 40; ++i) confetti.push_back({(i % 8) * 58 + 4, (i / 8) * 150 + 10, 6, 6});
  // The neighbours leave a gap of one pixel: their union is 41 by 20, 820 pixels against 800
  // apart, which is cheap enough to merge. In the last case the two bands cover 480 by 600, three
  // quarters of the stage, and the whole stage is expected instead.
  const MergeCase cases[] = {
      {"nothing", {}, 0, 0},
      {"empty rectangles only", {{10, 10, 0, 5}, {20, 20, 5, -1}}, 0, 0},
      {"one", {{100, 100, 20, 30}}, 1, 600},
      {"neighbours are drawn together", {{100, 100, 20, 20}, {121, 100, 20, 20}}, 1, 41 * 20},
      {"far apart stay apart", {{0, 0, 100, 100}, {380, 700, 100, 100}}, 2, 2 * 100 * 100},
      {"one inside another", {{100, 100, 200, 200}, {150, 150, 10, 10}}, 1, 200 * 200},
      {"confetti: many small pieces", confetti, eng::kMaxDamageAreas, 480 * 800 * 7 / 10},
      {"most of the stage", {{0, 0, 480, 300}, {0, 310, 480, 300}}, 1, 480 * 800, true},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<SDL_Rect> areas = eng::mergedDamage(c.damage, kStage);
    EXPECT_LE(areas.size(), c.atMost);
    long long pixels = 0;
    for (const SDL_Rect& a : areas) pixels += eng::rects::area(a);
    EXPECT_LE(pixels, c.pixelsAtMost);
    // However the areas were merged, no damaged pixel may be lost; drawing too much only costs
    // time, but drawing too little leaves old pixels on the screen.
    for (const SDL_Rect& d : c.damage)
      if (!eng::rects::empty(d)) {
        EXPECT_TRUE(held(areas, d)) << str(d) << " is not redrawn";
      }
    if (c.wholeStage) {
      ASSERT_EQ(areas.size(), 1u);
      EXPECT_TRUE(same(areas[0], kStage)) << str(areas[0]);
    }
  }
}

TEST(FrameDamage, TheLongestRunKeepsTheNodesThatStayInOrder) {
  struct Case {
    std::vector<std::uint32_t> order;
    std::vector<char> kept;
  };
  // In {0, 3, 1, 2} the longest rising run is 0, 1, 2, so three nodes stay and only the 3 counts
  // as moved.
  const Case cases[] = {
      {{}, {}},
      {{0, 1, 2, 3}, {1, 1, 1, 1}},
      {{1, 0}, {0, 1}},           // either may stay; one of the two moved
      {{0, 3, 1, 2}, {1, 0, 1, 1}},  // one node raised above two others
      {{3, 0, 1, 2}, {0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    std::vector<char> kept = eng::inLongestRun(c.order);
    ASSERT_EQ(kept.size(), c.order.size());
    std::size_t stay = 0, expected = 0;
    // Only the number of kept nodes is compared with the table, because several runs can be
    // equally long; the loop below checks that the chosen one really rises.
    for (char k : kept) stay += k != 0;
    for (char k : c.kept) expected += k != 0;
    EXPECT_EQ(stay, expected);
    // What stays is in drawing order.
    std::uint32_t last = 0;
    // Position 0 is a valid value and `last` starts at 0, so without this flag a run beginning
    // with 0 would fail the strict comparison.
    bool first = true;
    for (std::size_t i = 0; i < kept.size(); ++i)
      if (kept[i]) {
        EXPECT_TRUE(first || c.order[i] > last);
        last = c.order[i];
        first = false;
      }
  }
}

// Frames of nodes that each draw one rectangle, the reach of an operation its rectangle.
DrawOp rectOp(float x, float y, float w, float h, std::uint32_t rgb = 0x336699) {
  DrawOp op;
  op.kind = DrawOp::Kind::Rect;
  op.r = {x, y, w, h};
  op.c1 = eng::Color::rgb(rgb);
  return op;
}

// `node` indexes the array of sixteen in frameOf, so it must stay between 0 and 15.
struct Drawn {
  int node;  // identity
  DrawOp op;
};

DrawList frameOf(const std::vector<Drawn>& drawn) {
  // Static, so that the same number gives the same address in each call: that is how a node of the
  // earlier frame is recognised in the later one. Only the addresses matter here, not the ints.
  static int nodes[16];
  DrawList list;
  for (const Drawn& d : drawn) {
    // The entry records the index its operation is about to get, so it has to be added before the
    // operation is.
    list.entries.push_back({&nodes[d.node], static_cast<std::uint32_t>(list.ops.size()), 1, {}, false});
    list.ops.push_back(d.op);
  }
  return list;
}

// The casts drop fractions; the rectangles used in these cases are whole numbers, so nothing is
// lost.
SDL_Rect reachOf(const DrawOp& op) {
  return {static_cast<int>(op.r.x), static_cast<int>(op.r.y), static_cast<int>(op.r.w), static_cast<int>(op.r.h)};
}

std::vector<SDL_Rect> reachesOf(const DrawList& list) {
  std::vector<SDL_Rect> out;
  for (const DrawOp& op : list.ops) out.push_back(reachOf(op));
  return out;
}

TEST(FrameDamage, WhatChangedAppearedWentOrMovedInOrderIsDamagedWhereItWasAndIs) {
  const DrawOp a = rectOp(0, 0, 10, 10), b = rectOp(100, 0, 10, 10), c = rectOp(200, 0, 10, 10);
  const DrawOp bMoved = rectOp(100, 50, 10, 10), bRecoloured = rectOp(100, 0, 10, 10, 0xff0000);
  struct Case {
    const char* what;
    std::vector<Drawn> before, after;
    std::vector<SDL_Rect> damaged;  // each must be redrawn
    std::vector<SDL_Rect> untouched;  // none of the damage may reach these
    bool changed = true;
  };
  // Identity counts as well as looks: when node 3 draws exactly what node 1 drew, the place is
  // still damaged. Where the order changes, no rectangle is named, but the default of `changed`
  // still demands some damage.
  const Case cases[] = {
      {"the same frame", {{0, a}, {1, b}, {2, c}}, {{0, a}, {1, b}, {2, c}}, {}, {reachOf(a), reachOf(b), reachOf(c)}, false},
      {"a node moves", {{0, a}, {1, b}, {2, c}}, {{0, a}, {1, bMoved}, {2, c}}, {reachOf(b), reachOf(bMoved)}, {reachOf(a), reachOf(c)}},
      {"a node is drawn in another colour", {{0, a}, {1, b}}, {{0, a}, {1, bRecoloured}}, {reachOf(b)}, {reachOf(a)}},
      {"a node appears", {{0, a}}, {{0, a}, {1, b}}, {reachOf(b)}, {reachOf(a)}},
      {"a node goes", {{0, a}, {1, b}}, {{0, a}}, {reachOf(b)}, {reachOf(a)}},
      {"another node draws the same", {{0, a}, {1, b}}, {{0, a}, {3, b}}, {reachOf(b)}, {reachOf(a)}},
      // One of the two is drawn again (either order of them shows the same when they do not meet).
      {"a node is raised above another", {{0, a}, {1, b}, {2, c}}, {{0, a}, {2, c}, {1, b}}, {}, {reachOf(a)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DrawList last = frameOf(k.before), now = frameOf(k.after);
    std::vector<SDL_Rect> reach;
    int asked = 0;
    // The earlier frame's reaches are passed in and the new frame's come back in `reach`. The
    // callback counts how often an operation had to be measured.
    std::vector<SDL_Rect> damage = eng::damageBetween(last, reachesOf(last), now, reach, [&](const DrawOp& op) {
      ++asked;
      return reachOf(op);
    });
    for (const SDL_Rect& d : k.damaged) EXPECT_TRUE(held(damage, d)) << str(d) << " is not redrawn";
    for (const SDL_Rect& u : k.untouched)
      for (const SDL_Rect& d : damage) EXPECT_FALSE(eng::rects::meets(d, u)) << str(u) << " is redrawn by " << str(d);
    // Every operation of the new frame has its reach, whether it was asked for or carried over.
    ASSERT_EQ(reach.size(), now.ops.size());
    for (std::size_t i = 0; i < now.ops.size(); ++i) EXPECT_TRUE(same(reach[i], reachOf(now.ops[i])));
    EXPECT_EQ(!damage.empty(), k.changed);
    if (!k.changed) {
      EXPECT_EQ(asked, 0) << "an unchanged frame measures nothing again";
    }
  }
}

TEST(FrameDamage, ACoverIsOpaqueALittleInsideItsEdgesButToTheStagesEdge) {
  struct Case {
    Rect cover;
    SDL_Rect opaque;
  };
  // The inset is two pixels on a side that is not at the stage's edge. For the fractional cover
  // the left side is 102.5, rounded up to 103, and the right side 148.5, rounded down to 148,
  // which leaves 45. The 3 by 3 cover would run from 202 to 201, so nothing remains.
  const Case cases[] = {
      {{100, 100, 50, 40}, {102, 102, 46, 36}},
      {{100.5f, 100.2f, 50, 40}, {103, 103, 45, 35}},  // whole pixels only
      {{0, 0, 480, 800}, kStage},                      // at the stage's edges: to the edge
      {{0, 700, 480, 100}, {0, 702, 480, 98}},
      {{200, 200, 3, 3}, {0, 0, 0, 0}},  // too small to hide anything
  };
  for (const Case& c : cases) {
    SDL_Rect got = eng::opaqueCover(c.cover, kStage);
    // Where nothing is opaque, any empty rectangle will do; its position is not compared.
    if (eng::rects::empty(c.opaque)) {
      EXPECT_TRUE(eng::rects::empty(got)) << str(got);
    } else {
      EXPECT_TRUE(same(got, c.opaque)) << str(got) << " for " << str(c.opaque);
    }
  }
}

TEST(FrameDamage, ANodeIsHiddenOnlyWhereACoverAboveItHidesAllItDrawsThere) {
  // Bottom to top: a background, a card over it, a button on the card, a partial veil on top.
  const std::vector<SDL_Rect> reach{kStage, {100, 100, 280, 400}, {200, 200, 40, 40}, {0, 0, 480, 150}};
  // Index for index the covers of the nodes above. The card's is two pixels smaller on each side,
  // and an empty rectangle marks a node that hides nothing: the button and the veil.
  const std::vector<SDL_Rect> covers{kStage, {102, 102, 276, 396}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  struct Case {
    const char* what;
    SDL_Rect area;
    std::vector<char> hidden;
    bool allCovered;
  };
  // A node also counts as hidden when it draws nothing in the area: at 205, 205 the background is
  // covered by the card, while the veil ends at 150 and is not there at all. Over the card's edge
  // the area starts at 95 and the cover only at 102, so the background has to be drawn.
  const Case cases[] = {
      {"inside the button (it has no cover: the card below it is drawn)", {205, 205, 10, 10}, {1, 0, 0, 1}, true},
      {"on the card beside the button", {300, 300, 10, 10}, {1, 0, 1, 1}, true},
      {"over the card's edge", {95, 300, 20, 10}, {0, 0, 1, 1}, true},
      {"under the veil", {10, 10, 10, 10}, {0, 1, 1, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Occlusion occlusion(reach, covers);
    // This call sets the area that the hidden() answers below refer to, so it has to come first.
    EXPECT_EQ(occlusion.hide(c.area), c.allCovered);
    for (std::size_t i = 0; i < c.hidden.size(); ++i) EXPECT_EQ(occlusion.hidden(i), c.hidden[i] != 0) << "node " << i;
  }
}

TEST(FrameDamage, ABackdropRunStartsAtTheTopmostFullCoverWhenItDoesNotChange) {
  struct Case {
    const char* what;
    std::vector<bool> fullCover, unchanging;
    std::size_t first, end;  // first == end: none
  };
  // The end is exclusive: in the first case nodes 0 to 2 form the run and node 3, which changes,
  // stops it. In the third, node 2 is the topmost full cover but changes, so there is no run,
  // although node 0 below it is a full cover that does not change.
  const Case cases[] = {
      {"a backdrop and its decorations", {true, false, false, false}, {true, true, true, false}, 0, 3},
      {"the topmost full cover counts", {true, false, true, false}, {true, true, true, true}, 2, 4},
      {"the topmost full cover changes", {true, false, true, false}, {true, true, false, true}, 4, 4},
      {"no full cover", {false, false}, {true, true}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList list;
    std::vector<SDL_Rect> covers, reach;
    for (std::size_t i = 0; i < c.fullCover.size(); ++i) {
      // The entries have no operations and share one address; what tells them apart here is their
      // cover, their reach and the flag that says whether they change.
      list.entries.push_back({&c.fullCover, 0, 0, {}, c.unchanging[i]});
      covers.push_back(c.fullCover[i] ? kStage : SDL_Rect{10, 10, 50, 50});
      reach.push_back(covers.back());
    }
    auto [first, end] = eng::Occlusion(reach, covers).backdropRun(list, kStage);
    // With no run only the equality of the two ends is required, not where they lie.
    if (c.first == c.end) {
      EXPECT_EQ(first, end);
    } else {
      EXPECT_EQ(first, c.first);
      EXPECT_EQ(end, c.end);
    }
  }
}

}  // namespace
