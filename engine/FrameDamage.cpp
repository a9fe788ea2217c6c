/*
 * Turns two recorded frames into the pixels to redraw. damageBetween walks the new frame's entries
 * against the old ones and yields raw rectangles, filling a reach list that runs parallel to the
 * operations; mergedDamage then reduces those rectangles to a few. nodeReaches folds the reach
 * list to one rectangle per entry, which together with one opaqueCover result per entry is the
 * form Occlusion takes. These lists are matched by index alone, so they must all come from the
 * same DrawList.
 */
#include "engine/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace eng {

using namespace rects;

SDL_Rect rects::unite(const SDL_Rect& a, const SDL_Rect& b) {
  // Without these two tests an empty rectangle at 0,0 would stretch the union to the origin.
  if (empty(a)) return b;
  if (empty(b)) return a;
  int l = std::min(a.x, b.x), t = std::min(a.y, b.y), r = std::max(a.x + a.w, b.x + b.w), d = std::max(a.y + a.h, b.y + b.h);
  return {l, t, r - l, d - t};
}

bool rects::meets(const SDL_Rect& a, const SDL_Rect& b) {
  // The comparisons are strict, so rectangles that only touch along an edge share no pixel and do
  // not meet.
  return !empty(a) && !empty(b) && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool rects::within(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect rects::cut(const SDL_Rect& a, const SDL_Rect& b) {
  int l = std::max(a.x, b.x), t = std::max(a.y, b.y), r = std::min(a.x + a.w, b.x + b.w), d = std::min(a.y + a.h, b.y + b.h);
  if (r <= l || d <= t) return {0, 0, 0, 0};
  return {l, t, r - l, d - t};
}

std::vector<SDL_Rect> mergedDamage(std::vector<SDL_Rect> rects, const SDL_Rect& stage) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const SDL_Rect& r) { return empty(r); }), rects.end());
  // Each rectangle drawn costs a pass over the operations: small neighbours are drawn together.
  constexpr long long kCheap = 64 * 64;
  // The pixels of the union that neither rectangle covers; the shared part is added back because
  // both areas counted it. Two 10x10 squares at x 0 and x 20 have a 30x10 union: 300 - 200 = 100,
  // well under kCheap, so they are joined.
  auto added = [](const SDL_Rect& a, const SDL_Rect& b) { return area(unite(a, b)) - area(a) - area(b) + area(cut(a, b)); };
  // A rectangle that has grown can now be close to one it was already compared with, so passes
  // repeat until one joins nothing.
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (added(rects[i], rects[j]) <= kCheap) {
          rects[i] = unite(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          again = true;
          // The erase moved the next rectangle into position j; stepping back makes the loop test
          // it too.
          --j;
        }
  }
  // Many apart (confetti): each joined with its nearest, halving them, until few are left.
  while (rects.size() > 4 * kMaxDamageAreas) {
    std::vector<SDL_Rect> next;
    std::vector<char> taken(rects.size(), 0);
    for (std::size_t i = 0; i < rects.size(); ++i) {
      if (taken[i]) continue;
      // With no partner left, best stays i and the rectangle is united with itself, unchanged: 25
      // rectangles become 13.
      std::size_t best = i;
      long long cost = -1;
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (!taken[j] && (cost < 0 || added(rects[i], rects[j]) < cost)) cost = added(rects[i], rects[j]), best = j;
      taken[i] = taken[best] = 1;
      next.push_back(unite(rects[i], rects[best]));
    }
    rects.swap(next);
  }
  while (rects.size() > 1) {
    std::size_t bi = 0, bj = 1;
    long long best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (long long a = added(rects[i], rects[j]); best < 0 || a < best) best = a, bi = i, bj = j;
    // Reaching the limit does not end the joining: pairs that are still cheap are joined below it
    // as well.
    if (rects.size() <= kMaxDamageAreas && best > kCheap) break;
    rects[bi] = unite(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
  // Most of the stage: the whole stage in one pass.
  long long total = 0;
  for (const SDL_Rect& r : rects) total += area(r);
  // Above 70 % of the stage, with overlaps counted twice. For a 1000x600 stage the limit is 420000
  // pixels.
  if (total * 10 > area(stage) * 7) return {stage};
  return rects;
}

std::vector<char> inLongestRun(const std::vector<std::uint32_t>& seq) {
  // tails[k] is the position of the smallest value that ends an increasing run of k + 1 values,
  // and parent links each position to the one before it in its run. The largest size_t marks the
  // start of a run.
  std::vector<std::size_t> tails, parent(seq.size(), static_cast<std::size_t>(-1));
  for (std::size_t i = 0; i < seq.size(); ++i) {
    auto it = std::lower_bound(tails.begin(), tails.end(), seq[i], [&](std::size_t t, std::uint32_t v) { return seq[t] < v; });
    if (it != tails.begin()) parent[i] = *(it - 1);
    if (it == tails.end()) tails.push_back(i);
    else *it = i;
  }
  std::vector<char> in(seq.size(), 0);
  // Walks back from the end of the longest run; an empty seq skips the loop.
  for (std::size_t i = tails.empty() ? static_cast<std::size_t>(-1) : tails.back(); i != static_cast<std::size_t>(-1); i = parent[i]) in[i] = 1;
  return in;
}


std::vector<SDL_Rect> damageBetween(const DrawList& last, const std::vector<SDL_Rect>& lastReach, const DrawList& now,
                                    std::vector<SDL_Rect>& reach, const std::function<SDL_Rect(const DrawOp&)>& reachOf) {
  std::vector<SDL_Rect> damage;
  reach.assign(now.ops.size(), SDL_Rect{0, 0, 0, 0});
  std::unordered_map<const void*, std::uint32_t> lastIndex;
  lastIndex.reserve(last.entries.size() * 2);
  // emplace keeps the first entry of a node listed twice. The later one stays unused and is
  // damaged as if its node had gone.
  for (std::uint32_t j = 0; j < last.entries.size(); ++j) lastIndex.emplace(last.entries[j].node, j);
  std::vector<char> used(last.entries.size(), 0);
  std::vector<std::uint32_t> matchedNew, matchedOld;
  auto drawn = [&](std::uint32_t k) { damage.push_back(reach[k] = reachOf(now.ops[k])); };
  auto was = [&](std::uint32_t k) { damage.push_back(lastReach[k]); };
  for (std::uint32_t i = 0; i < now.entries.size(); ++i) {
    const DrawList::Entry& e = now.entries[i];
    auto it = lastIndex.find(e.node);
    if (it == lastIndex.end() || used[it->second]) {
      for (std::uint32_t k = e.first; k < e.first + e.count; ++k) drawn(k);
      continue;
    }
    std::uint32_t j = it->second;
    used[j] = 1;
    matchedNew.push_back(i);
    matchedOld.push_back(j);
    const DrawList::Entry& o = last.entries[j];
    // Operations are paired by position within the node. One inserted at the front shifts the
    // rest, so A B becoming X A B damages all of them.
    for (std::uint32_t k = 0; k < std::max(e.count, o.count); ++k) {
      if (k < e.count && k < o.count && now.ops[e.first + k] == last.ops[o.first + k]) {
        reach[e.first + k] = lastReach[o.first + k];
        continue;
      }
      if (k < e.count) drawn(e.first + k);
      if (k < o.count) was(o.first + k);
    }
  }
  for (std::uint32_t j = 0; j < last.entries.size(); ++j)
    if (!used[j])
      for (std::uint32_t k = last.entries[j].first; k < last.entries[j].first + last.entries[j].count; ++k) was(k);
  // Nodes now drawn in another order among the others: all of them, where they were and are.
  std::vector<char> kept = inLongestRun(matchedOld);
  for (std::size_t m = 0; m < matchedNew.size(); ++m) {
    if (kept[m]) continue;
    const DrawList::Entry& e = now.entries[matchedNew[m]];
    const DrawList::Entry& o = last.entries[matchedOld[m]];
    // The matching loop has already filled reach for these operations, so reachOf is not called
    // again.
    for (std::uint32_t k = e.first; k < e.first + e.count; ++k) damage.push_back(reach[k]);
    for (std::uint32_t k = o.first; k < o.first + o.count; ++k) was(k);
  }
  return damage;
}

std::vector<SDL_Rect> nodeReaches(const DrawList& list, const std::vector<SDL_Rect>& reach) {
  std::vector<SDL_Rect> out(list.entries.size());
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    const DrawList::Entry& e = list.entries[i];
    SDL_Rect r{0, 0, 0, 0};
    for (std::uint32_t k = e.first; k < e.first + e.count; ++k) r = unite(r, reach[k]);
    out[i] = r;
  }
  return out;
}

// Edges are rounded inwards to whole pixels. On a 200x100 stage at 0,0 a cover at 10.3,0 sized
// 100x50 gives x 13 to 108 and y 0 to 48: the top keeps no margin because it lies on the stage's
// edge.
SDL_Rect opaqueCover(const Rect& c, const SDL_Rect& stage) {
  constexpr float kEdge = 2;
  float l = c.x + kEdge, t = c.y + kEdge, r = c.x + c.w - kEdge, d = c.y + c.h - kEdge;
  if (c.x <= static_cast<float>(stage.x) + 0.5f) l = static_cast<float>(stage.x);
  if (c.y <= static_cast<float>(stage.y) + 0.5f) t = static_cast<float>(stage.y);
  if (c.x + c.w >= static_cast<float>(stage.x + stage.w) - 0.5f) r = static_cast<float>(stage.x + stage.w);
  if (c.y + c.h >= static_cast<float>(stage.y + stage.h) - 0.5f) d = static_cast<float>(stage.y + stage.h);
  SDL_Rect q{static_cast<int>(std::ceil(l)), static_cast<int>(std::ceil(t)), 0, 0};
  q.w = static_cast<int>(std::floor(r)) - q.x;
  q.h = static_cast<int>(std::floor(d)) - q.y;
  return empty(q) ? SDL_Rect{0, 0, 0, 0} : q;
}

// hidden_ takes its size from the member reach_, which is declared, and so filled, before it.
Occlusion::Occlusion(std::vector<SDL_Rect> nodeReach, std::vector<SDL_Rect> covers)
    : reach_(std::move(nodeReach)), covers_(std::move(covers)), hidden_(reach_.size(), 0) {}

std::pair<std::size_t, std::size_t> Occlusion::backdropRun(const DrawList& list, const SDL_Rect& stage) const {
  std::size_t n = list.entries.size();
  for (std::size_t i = n; i-- > 0;) {
    if (empty(covers_[i]) || !within(stage, covers_[i])) continue;
    // Only the topmost full cover counts; a changing one ends the search even if an unchanging one
    // lies below.
    if (!list.entries[i].unchanging) break;
    std::size_t end = i + 1;
    while (end < n && list.entries[end].unchanging) ++end;
    return {i, end};
  }
  return {n, n};
}

bool Occlusion::hide(const SDL_Rect& a) {
  std::vector<SDL_Rect> above;
  // Goes from the top node down, so `above` holds only covers drawn later than the node being
  // tested. Each call overwrites hidden_, so hidden() answers for the latest area only.
  for (std::size_t i = reach_.size(); i-- > 0;) {
    SDL_Rect part = cut(reach_[i], a);
    hidden_[i] = empty(part);
    // One cover must hold the whole part; a node hidden only by two covers together is still
    // drawn.
    for (const SDL_Rect& c : above)
      if (!hidden_[i] && within(part, c)) hidden_[i] = 1;
    if (!hidden_[i] && !empty(covers_[i]) && meets(covers_[i], a)) above.push_back(covers_[i]);
  }
  for (const SDL_Rect& c : above)
    if (within(a, c)) return true;
  return false;
}

}  // namespace eng
