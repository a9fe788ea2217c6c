// The shipped content against the level catalogue: the 72 level files and their pictures.
// Every catalogue figure is one row of a table; each table prints the catalogue's figure
// beside the content's, and a row that differs fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "engine/Image.h"
#include "stage_model.h"

using content::Stage;

namespace {

// Comes from the build as a macro, so the content read is the folder the tests were compiled
// against, whatever the working directory.
const std::filesystem::path kAssets = SOWAR_ASSETS;
constexpr int kStages = 72;

// Reads the levels once, on the first call, and keeps them for the whole run. A level that is
// missing or does not parse is reported as a failure in whichever test called first and is left
// out of the map, so loops over stages() skip it without a further message.
const std::map<int, Stage>& stages() {
  static const std::map<int, Stage> all = [] {
    std::map<int, Stage> out;
    for (int n = 1; n <= kStages; ++n) {
      auto path = kAssets / "levels" / ("cross" + std::to_string(n) + ".json");
      std::ifstream in(path);
      if (!in) {
        ADD_FAILURE() << "missing level file " << path;
        continue;
      }
      try {
        // A parse error or a rejected level is caught here, so one bad file costs one stage and
        // the others are still loaded and checked.
        out.emplace(n, Stage::fromJson(nlohmann::json::parse(in)));
      } catch (const std::exception& e) {
        ADD_FAILURE() << path << ": " << e.what();
      }
    }
    return out;
  }();
  return all;
}

// Gives an empty stage for a number that did not load, so a table shows wrong figures beside the
// catalogue's instead of the test crashing. Callers must therefore check sizes before they index
// into words or cells.
const Stage& stage(int n) {
  static const Stage empty;
  auto it = stages().find(n);
  return it == stages().end() ? empty : it->second;
}

// Keeps order and repeats and puts no space after the comma. The catalogue's list strings, such as
// "13,13,32,56,69", are compared as text and must be written the same way.
std::string join(const std::vector<int>& v) {
  std::ostringstream out;
  for (std::size_t i = 0; i < v.size(); ++i) out << (i ? "," : "") << v[i];
  return out.str();
}

// One printed table of figures; every row is checked.
class Figures {
 public:
  explicit Figures(std::string title) : title_(std::move(title)) {}
  // Prints when the test's scope ends, because column widths are known only after the last row is
  // in. The starting widths 6 and 9 are the lengths of the headings "figure" and "catalogue", so
  // short rows cannot squeeze them.
  ~Figures() {
    std::size_t w0 = 6, w1 = 9;
    for (const auto& r : rows_) {
      w0 = std::max(w0, r[0].size());
      w1 = std::max(w1, r[1].size());
    }
    std::cout << "\n" << title_ << "\n";
    std::cout << "  " << std::left << std::setw(static_cast<int>(w0 + 2)) << "figure"
              << std::setw(static_cast<int>(w1 + 3)) << "catalogue" << "content\n";
    for (const auto& r : rows_)
      std::cout << "  " << std::left << std::setw(static_cast<int>(w0 + 2)) << r[0]
                << std::setw(static_cast<int>(w1 + 3)) << r[1] << r[2]
                << (r[1] == r[2] ? "" : "   <-- differs") << "\n";
  }
  // Stores the row before checking it, and the check is not fatal, so a difference still leaves a
  // complete table. The message names the title and figure because a failure is located at this
  // line for every row.
  void row(const std::string& figure, const std::string& catalogue, const std::string& ours) {
    rows_.push_back({figure, catalogue, ours});
    EXPECT_EQ(catalogue, ours) << title_ << ": " << figure;
  }
  void row(const std::string& figure, long catalogue, long ours) {
    row(figure, std::to_string(catalogue), std::to_string(ours));
  }

 private:
  std::string title_;
  std::vector<std::array<std::string, 3>> rows_;
};

// A mean or share to one decimal, halves rounded upward, in tenths.
long tenths(long numerator, long denominator) {
  // Computes floor(10 * n / d + 1/2) in whole numbers, so no floating point can tip a half the
  // wrong way. For 1/4 it gives (20 + 4) / 8 = 3, that is 0.3. The numerator must not be negative
  // and the denominator must be above zero.
  return (20 * numerator + denominator) / (2 * denominator);
}
// Turns tenths into text, 309 into "30.9". It expects a value of zero or more, since a negative
// remainder would print a second minus sign.
std::string decimal(long t) { return std::to_string(t / 10) + "." + std::to_string(t % 10); }

// A stage without words gives 0 here and in maxLength, as taking the minimum of an empty list
// would dereference its end.
int minLength(const Stage& s) {
  auto l = s.lengths();
  return l.empty() ? 0 : *std::min_element(l.begin(), l.end());
}
int maxLength(const Stage& s) {
  auto l = s.lengths();
  return l.empty() ? 0 : *std::max_element(l.begin(), l.end());
}
int preRevealed(const Stage& s) { return static_cast<int>(s.revealed().size()); }

// The stages whose figure is the extreme one.
template <class F>
std::string extremeStages(F figure, bool largest) {
  // A strictly better figure empties the list, and the equality test below then adds that stage as
  // well as later ties. For most words, stage 10 with 13 words clears the list and stage 51 with
  // 13 joins it, giving "10,51".
  std::vector<int> who;
  // Starting values that any real figure beats: figures are expected to be at least 0 and below
  // 2^30.
  int best = largest ? -1 : 1 << 30;
  for (const auto& [n, s] : stages()) {
    int v = figure(s);
    if (largest ? v > best : v < best) {
      best = v;
      who.clear();
    }
    if (v == best) who.push_back(n);
  }
  return join(who);
}

// One stage's expected figures: shortest and longest are word lengths in letters, pre counts the
// cells shown from the start, and hints counts hint texts.
struct TellingRow {
  int stage;
  const char* picture;
  int cells, words, shortest, longest, pre, pool, hints;
};

const TellingRow kTelling[] = {
    {1, "img1", 18, 5, 3, 5, 4, 28, 5},       {2, "img60", 32, 8, 4, 7, 10, 29, 6},
    {3, "img2", 26, 7, 3, 6, 6, 28, 3},       {10, "img10", 53, 13, 3, 7, 15, 28, 0},
    {20, "img20", 42, 10, 3, 11, 15, 28, 0},  {28, "img28", 45, 11, 3, 7, 17, 29, 0},
    {44, "img44", 32, 8, 4, 6, 8, 29, 0},     {51, "img51", 41, 13, 3, 5, 6, 29, 0},
    {59, "img3", 23, 7, 4, 5, 6, 28, 0},      {65, "img65", 38, 10, 3, 9, 3, 29, 0},
    {67, "img67", 40, 10, 4, 7, 3, 29, 0},    {72, "img72", 38, 9, 4, 8, 5, 29, 0},
};

// Stage to picture number, listing just the stages whose picture is not their own number. The
// entries form a permutation (2 to 60 to 9 to 59 to 3 and back to 2, the rest swapped in pairs),
// so a new entry must keep it one or two stages would share a picture.
const std::map<int, int> kPictureSwaps = {{2, 60},  {3, 2},   {9, 59},  {14, 49}, {17, 47},
                                          {22, 46}, {24, 40}, {29, 38}, {38, 29}, {40, 24},
                                          {46, 22}, {47, 17}, {49, 14}, {59, 3},  {60, 9}};
// Stages with a pool of 28; a stage not listed is expected to have 29.
const std::set<int> kPool28 = {1, 3, 4, 5, 6, 7, 8, 10, 20, 21, 23, 40, 46, 59, 60};
// Stage to number of hints, with 0 expected for a stage not listed. The two hint tests further
// down also take their stages from this map, so an entry added here widens them too.
const std::map<int, int> kHintButtons = {{1, 5}, {2, 6}, {3, 3}};

}  // namespace

TEST(Catalogue, TellingRows) {
  Figures t("Telling rows");
  for (const auto& row : kTelling) {
    const Stage& s = stage(row.stage);
    std::string p = "stage " + std::to_string(row.stage) + " ";
    t.row(p + "picture", row.picture, s.picture);
    t.row(p + "cells", row.cells, static_cast<long>(s.cells.size()));
    t.row(p + "words", row.words, static_cast<long>(s.words.size()));
    t.row(p + "lengths", std::to_string(row.shortest) + " to " + std::to_string(row.longest),
          std::to_string(minLength(s)) + " to " + std::to_string(maxLength(s)));
    t.row(p + "pre-revealed", row.pre, preRevealed(s));
    t.row(p + "pool", row.pool, s.pool);
    t.row(p + "hint buttons", row.hints, static_cast<long>(s.hints.size()));
  }
}

// Packs three figures into one text per stage, so a single row compares them together and a
// difference in any one marks the row.
TEST(Catalogue, PicturePoolAndHintsOfEveryStage) {
  Figures t("Picture, pool and hint buttons of every stage");
  for (int n = 1; n <= kStages; ++n) {
    const Stage& s = stage(n);
    auto swap = kPictureSwaps.find(n);
    int picture = swap == kPictureSwaps.end() ? n : swap->second;
    std::string expect = "img" + std::to_string(picture) + ", pool " +
                         (kPool28.count(n) ? "28" : "29") + ", hints " +
                         std::to_string(kHintButtons.count(n) ? kHintButtons.at(n) : 0);
    std::string ours = s.picture + ", pool " + std::to_string(s.pool) + ", hints " +
                       std::to_string(s.hints.size());
    t.row("stage " + std::to_string(n), expect, ours);
  }
  // The set drops repeats, so it reaches 72 only if every stage loaded and no two name the same
  // picture.
  std::set<std::string> pictures;
  for (const auto& [n, s] : stages()) pictures.insert(s.picture);
  EXPECT_EQ(pictures.size(), static_cast<std::size_t>(kStages)) << "a picture is used twice";
}

TEST(Catalogue, TotalsAndSpreads) {
  Figures t("Totals and spreads");
  long words = 0, cells = 0, crossings = 0;
  std::map<int, int> perStage, perLength;
  std::vector<int> tens, elevens, tripleStages;
  for (const auto& [n, s] : stages()) {
    // Totals run over loaded stages, so one unreadable level also shows up here as wrong sums.
    words += static_cast<long>(s.words.size());
    cells += static_cast<long>(s.cells.size());
    crossings += s.crossings();
    perStage[static_cast<int>(s.words.size())]++;
    for (int len : s.lengths()) {
      perLength[len]++;
      if (len == 10) tens.push_back(n);
      if (len == 11) elevens.push_back(n);
    }
    // Adds the stage once per cell that lies in three words, so a stage with two such cells would
    // be listed twice.
    for (std::size_t k = 0; k < s.triples().size(); ++k) tripleStages.push_back(n);
  }
  t.row("words", 676, words);
  t.row("placed cells", 2567, cells);
  // The catalogue's totals tie together: its word lengths add up to 3182 letters, which is 2566
  // cells lying in words, plus 615 for the second word of each crossing, plus 1 for the third word
  // of the single triple cell. The remaining cell of the 2567 is stage 44's, in no word.
  t.row("crossings (cells in two or more words)", 615, crossings);
  t.row("cells in three words, by stage", "65", join(tripleStages));
  const std::map<int, int> wordsPerStage = {{5, 1},   {7, 6},  {8, 16}, {9, 15},
                                            {10, 17}, {11, 10}, {12, 5}, {13, 2}};
  // Merges the keys of both sides so that neither can hide a difference. emplace leaves a counted
  // value alone and adds 0 for a size the content lacks; a size unknown to the catalogue gets 0 on
  // the catalogue side.
  std::map<int, int> allCounts = perStage;
  for (const auto& [k, v] : wordsPerStage) allCounts.emplace(k, 0);
  for (const auto& [k, v] : allCounts)
    t.row("stages with " + std::to_string(k) + " words",
          wordsPerStage.count(k) ? wordsPerStage.at(k) : 0, v);
  // These counts add up to 676, the word total above, and the stage counts in wordsPerStage add up
  // to 72. A change to the content has to keep both sums in step.
  const std::map<int, int> wordLengths = {{3, 97}, {4, 243}, {5, 208}, {6, 65}, {7, 34},
                                          {8, 17}, {9, 6},   {10, 5},  {11, 1}};
  std::map<int, int> allLengths = perLength;
  for (const auto& [k, v] : wordLengths) allLengths.emplace(k, 0);
  for (const auto& [k, v] : allLengths)
    t.row("words of " + std::to_string(k) + " letters", wordLengths.count(k) ? wordLengths.at(k) : 0,
          v);
  // A stage appears once per word, so "13,13" means two ten-letter words in stage 13; the five
  // entries match the count of 5 for that length.
  t.row("10-letter words, by stage", "13,13,32,56,69", join(tens));
  t.row("11-letter words, by stage", "20", join(elevens));
  t.row("stage 5 lengths", "3 to 4",
        std::to_string(minLength(stage(5))) + " to " + std::to_string(maxLength(stage(5))));
  t.row("stage 13 lengths", "5 to 10",
        std::to_string(minLength(stage(13))) + " to " + std::to_string(maxLength(stage(13))));
  t.row("stage 62 pre-revealed", 3, preRevealed(stage(62)));
  t.row("stage 63 pre-revealed", 3, preRevealed(stage(63)));
  auto cellsOf = [](const Stage& s) { return static_cast<int>(s.cells.size()); };
  auto wordsOf = [](const Stage& s) { return static_cast<int>(s.words.size()); };
  t.row("fewest cells", "1", extremeStages(cellsOf, false));
  t.row("fewest words", "1", extremeStages(wordsOf, false));
  t.row("most cells", "10", extremeStages(cellsOf, true));
  t.row("most words", "10,51", extremeStages(wordsOf, true));
  t.row("most pre-revealed", "28", extremeStages(preRevealed, true));
  t.row("fewest pre-revealed", "62,63,65,67", extremeStages(preRevealed, false));
  t.row("longest word", "20", extremeStages(maxLength, true));
  // The stage whose longest word is the shortest of all: stage 5, where no word exceeds 4 letters.
  // The next row is the reverse, stage 13, where no word has fewer than 5.
  t.row("shortest longest word", "5", extremeStages(maxLength, false));
  t.row("longest shortest word", "13", extremeStages(minLength, true));
}

TEST(Catalogue, Shelves) {
  // Means and share are held in tenths, as tenths() returns them, so 309 stands for 30.9. The
  // range low to high is in whole cells.
  struct Shelf {
    long cells, words, pre, share;  // tenths
    int low, high;
  };
  const Shelf shelves[] = {{309, 80, 86, 278, 4, 15},  {355, 93, 96, 270, 6, 15},
                           {355, 94, 102, 286, 5, 17}, {348, 94, 93, 268, 6, 15},
                           {388, 104, 68, 174, 4, 11}, {383, 98, 44, 115, 3, 7}};
  Figures t("Shelves of 12 stages");
  for (int g = 0; g < 6; ++g) {
    long cells = 0, words = 0, pre = 0;
    // Both start outside the possible range, so the first stage sets them.
    int low = 1 << 30, high = -1;
    // Group g covers stages 12g + 1 to 12g + 12, so the last one, g = 5, covers 61 to 72.
    for (int n = 12 * g + 1; n <= 12 * g + 12; ++n) {
      const Stage& s = stage(n);
      cells += static_cast<long>(s.cells.size());
      words += static_cast<long>(s.words.size());
      int p = preRevealed(s);
      pre += p;
      low = std::min(low, p);
      high = std::max(high, p);
    }
    const Shelf& want = shelves[g];
    std::string name = "stages " + std::to_string(12 * g + 1) + " to " + std::to_string(12 * g + 12);
    t.row(name + ": mean cells", decimal(want.cells), decimal(tenths(cells, 12)));
    t.row(name + ": mean words", decimal(want.words), decimal(tenths(words, 12)));
    t.row(name + ": mean pre-revealed", decimal(want.pre), decimal(tenths(pre, 12)));
    // The share is taken from the group's totals, not as a mean of the stages' own shares. In the
    // first group 103 of 371 cells give tenths(10300, 371) = 278, or 27.8 %. A group with no cells
    // gives 0 instead of dividing by zero.
    t.row(name + ": pre-revealed share %", decimal(want.share),
          decimal(cells ? tenths(100 * pre, cells) : 0));
    t.row(name + ": pre-revealed range",
          std::to_string(want.low) + " to " + std::to_string(want.high),
          std::to_string(low) + " to " + std::to_string(high));
  }
}

TEST(Catalogue, LoaderFeatures) {
  Figures t("Content features the loader accepts");
  // Reveal-flag lists of another length than their word.
  std::vector<std::pair<int, int>> odd;
  // Holds a stage once however many of its words are odd: the 22 words lie in 18 stages. The set
  // also sorts them for join.
  std::set<int> oddStages;
  for (const auto& [n, s] : stages())
    for (std::size_t k = 0; k < s.words.size(); ++k)
      if (s.words[k].flags.size() != s.words[k].cells.size()) {
        // Word numbers are stored from 1, as the catalogue writes them; every later lookup
        // subtracts 1 again.
        odd.emplace_back(n, static_cast<int>(k) + 1);
        oddStages.insert(n);
      }
  t.row("words with another flag-list length", 22, static_cast<long>(odd.size()));
  t.row("stages holding them", "1,5,13,15,22,23,26,34,40,42,43,44,55,56,60,61,64,71",
        join(std::vector<int>(oddStages.begin(), oddStages.end())));
  struct Short {
    int stage, word, flags, cells;
  };
  const Short shorter[] = {{13, 8, 9, 10}, {34, 4, 3, 5}, {64, 1, 5, 6}};
  int shortCount = 0;
  for (const auto& [n, k] : odd) {
    // No bounds check is needed, since the pairs in odd were collected from words that exist. The
    // catalogue's own tables below have no such guarantee and are checked first.
    const auto& w = stage(n).words[static_cast<std::size_t>(k) - 1];
    if (w.flags.size() < w.cells.size()) ++shortCount;
  }
  t.row("shorter flag lists", 3, shortCount);
  for (const auto& c : shorter) {
    const auto& ws = stage(c.stage).words;
    // Stays "-" when the stage or word does not exist, so the row differs and the test goes on
    // without reading past the list.
    std::string ours = "-";
    if (ws.size() >= static_cast<std::size_t>(c.word)) {
      const auto& w = ws[static_cast<std::size_t>(c.word) - 1];
      ours = std::to_string(w.flags.size()) + " for " + std::to_string(w.cells.size());
    }
    t.row("stage " + std::to_string(c.stage) + " word " + std::to_string(c.word) + " flags",
          std::to_string(c.flags) + " for " + std::to_string(c.cells), ours);
  }
  // Stage and word, both from 1, whose flag list runs one past the word's last cell with a 1
  // there. That extra flag has no cell to reveal.
  const std::set<std::pair<int, int>> trailingOne = {{1, 4},  {5, 6},  {15, 2},  {22, 7},
                                                     {26, 9}, {42, 7}, {55, 10}, {60, 3}};
  std::vector<std::string> ones;
  for (const auto& [n, k] : odd) {
    const auto& w = stage(n).words[static_cast<std::size_t>(k) - 1];
    // Must come before the search below, which starts at flags.begin() + cells.size(): for a
    // shorter list that would lie beyond its end.
    if (w.flags.size() <= w.cells.size()) continue;
    // Looks only at the flags after the word's last cell; a 1 within the word is an ordinary
    // revealed cell.
    bool extraOne = std::find(w.flags.begin() + static_cast<long>(w.cells.size()), w.flags.end(),
                              1) != w.flags.end();
    std::string id = std::to_string(n) + "/" + std::to_string(k);
    if (extraOne) ones.push_back(id);
  }
  std::vector<std::string> wantOnes;
  for (const auto& [n, k] : trailingOne) wantOnes.push_back(std::to_string(n) + "/" + std::to_string(k));
  // Both lists are sorted as text, where "15/2" comes before "5/6". The order is not numeric, but
  // it is the same on both sides, which is what the comparison needs.
  std::sort(ones.begin(), ones.end());
  std::sort(wantOnes.begin(), wantOnes.end());
  auto joinText = [](const std::vector<std::string>& v) {
    std::string out;
    for (const auto& x : v) out += (out.empty() ? "" : ",") + x;
    return out;
  };
  t.row("longer lists with an extra 1 (stage/word)", joinText(wantOnes), joinText(ones));
  for (const auto& [n, k] : trailingOne) {
    const auto& ws = stage(n).words;
    // Stricter than the row above: exactly one extra flag, and that flag is 1. The size test comes
    // first so that a missing word ends the expression before it is indexed and gives "no".
    bool ok = ws.size() >= static_cast<std::size_t>(k) &&
              ws[static_cast<std::size_t>(k) - 1].flags.size() ==
                  ws[static_cast<std::size_t>(k) - 1].cells.size() + 1 &&
              ws[static_cast<std::size_t>(k) - 1].flags.back() == 1;
    t.row("stage " + std::to_string(n) + " word " + std::to_string(k) + " trailing extra 1",
          "yes", ok ? "yes" : "no");
  }
  // Cell numbers.
  std::vector<int> gaps, startAt3;
  for (const auto& [n, s] : stages()) {
    auto nums = s.cellNumbers();
    // The numbers are compared with 1, 2, 3 and so on to the same count, so 1, 2, 4 counts as a
    // skip. A stage starting at 3 differs at once, which is why 19 and 59 are in both lists.
    std::vector<int> plain(nums.size());
    std::iota(plain.begin(), plain.end(), 1);
    if (nums != plain) gaps.push_back(n);
    if (!nums.empty() && nums.front() == 3) startAt3.push_back(n);
  }
  t.row("stages whose cell numbers skip",
        "2,5,6,9,12,16,19,21,23,24,25,29,31,32,34,35,39,40,42,44,45,49,50,51,52,56,59,62,65,66",
        join(gaps));
  t.row("stages whose cell numbers start at 3", "19,59", join(startAt3));
  // Stage 44: sqA1 in no word; the first word begins at sqA40.
  const Stage& s44 = stage(44);
  auto mem44 = s44.members();
  std::vector<std::string> lone;
  for (const auto& name : s44.cellOrder)
    if (!mem44.count(name)) lone.push_back(name);
  // Shows the name if there is exactly one such cell, otherwise how many there are, so a failing
  // row tells which way it went wrong.
  t.row("stage 44 cells in no word", "sqA1", lone.size() == 1 ? lone[0] : std::to_string(lone.size()));
  t.row("stage 44 first word begins at", "sqA40",
        s44.words.empty() ? "-" : s44.words[0].cells.front());
  // The exception is stage 44's alone: in the other stages a cell outside every word is a failure.
  for (const auto& [n, s] : stages()) {
    if (n == 44) continue;
    auto mem = s.members();
    for (const auto& name : s.cellOrder)
      EXPECT_TRUE(mem.count(name)) << "stage " << n << ": " << name << " is in no word";
  }
  // Stage 65: one cell in three words, all agreeing; one word whose cells all belong to
  // earlier words.
  const Stage& s65 = stage(65);
  // Maps a cell's name to the indexes, from 0, of the words it lies in. It is a local non-const
  // copy because the lookups below use operator[].
  auto mem65 = s65.members();
  auto triples = s65.triples();
  t.row("stage 65 cells in three words", 1, static_cast<long>(triples.size()));
  // Collects the letter that each word through the cell puts there. One entry left in the set
  // means the words agree; two would mean a conflict.
  std::set<std::string> tripleLetters;
  for (const auto& c : triples)
    for (int k : mem65[c]) {
      const auto& w = s65.words[static_cast<std::size_t>(k)];
      auto pos = std::find(w.cells.begin(), w.cells.end(), c) - w.cells.begin();
      tripleLetters.insert(w.letters[static_cast<std::size_t>(pos)]);
    }
  t.row("stage 65 letters given to that cell", 1, static_cast<long>(tripleLetters.size()));
  int inner = 0;
  for (std::size_t k = 0; k < s65.words.size(); ++k)
    if (std::all_of(s65.words[k].cells.begin(), s65.words[k].cells.end(), [&](const auto& c) {
          // front() is taken as the cell's earliest word. For the word at index 7, a cell of words
          // 2 and 7 passes, while a cell of word 7 alone has front() 7 and rules the word out.
          return mem65[c].front() < static_cast<int>(k);
        }))
      ++inner;
  t.row("stage 65 words whose cells all belong to earlier words", 1, inner);
  // Stage 50: words 5 and 6 share a cell and agree on it.
  const Stage& s50 = stage(50);
  // Remains "none" if the stage has fewer than six words or the two share no cell, and both cases
  // fail the row.
  std::string shared = "none";
  if (s50.words.size() >= 6) {
    const auto& a = s50.words[4];
    const auto& b = s50.words[5];
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
      // find returns the end when the cell is absent, so j then equals b.cells.size() and the test
      // below skips it.
      auto j = std::find(b.cells.begin(), b.cells.end(), a.cells[i]) - b.cells.begin();
      if (j < static_cast<long>(b.cells.size()))
        shared = a.letters[i] == b.letters[static_cast<std::size_t>(j)] ? "agree" : "disagree";
    }
  }
  t.row("stage 50 words 5 and 6 share a cell", "agree", shared);
}

TEST(Content, EveryStageIsAPlayableCrossword) {
  for (const auto& [n, s] : stages()) {
    SCOPED_TRACE("stage " + std::to_string(n));
    EXPECT_EQ(s.number, n);
    // Grid positions already taken; insert reports false for a second cell on the same square.
    std::set<std::pair<int, int>> places;
    for (const auto& [name, pos] : s.cells) {
      EXPECT_TRUE(pos.first >= 0 && pos.first < s.size && pos.second >= 0 && pos.second < s.size)
          << name << " lies outside the " << s.size << "x" << s.size << " grid";
      EXPECT_TRUE(places.insert(pos).second) << name << " shares its place";
    }
    EXPECT_EQ(s.cells.size(), s.cellOrder.size()) << "duplicate cell names";
    auto shown = s.revealed();
    std::set<std::string> spelled;
    for (std::size_t k = 0; k < s.words.size(); ++k) {
      const auto& w = s.words[k];
      std::string word;
      EXPECT_EQ(w.letters.size(), w.cells.size()) << "word " << k + 1;
      EXPECT_TRUE(w.cells.size() >= 3 && w.cells.size() <= 11)
          << "word " << k + 1 << " has " << w.cells.size() << " letters";
      for (const auto& c : w.cells) EXPECT_TRUE(s.cells.count(c)) << "word " << k + 1 << ": " << c;
      for (const auto& l : w.letters) {
        // The letter must be a single code point before its value may be read, so cp is tested
        // first. An empty or multi-character string fails here instead of being dereferenced.
        auto cp = content::singleCodePoint(l);
        EXPECT_TRUE(cp && content::isBaseLetter(*cp)) << "word " << k + 1 << " letter " << l;
        word += l;
      }
      for (int f : w.flags) EXPECT_TRUE(f == 0 || f == 1) << "word " << k + 1;
      // At least one cell must be hidden, or the player would have nothing to fill in. all_of is
      // true for an empty list, so a word without cells fails here too.
      EXPECT_FALSE(std::all_of(w.cells.begin(), w.cells.end(),
                               [&](const auto& c) { return shown.count(c) > 0; }))
          << "word " << k + 1 << " starts complete";
      EXPECT_TRUE(spelled.insert(word).second) << word << " twice in the stage";
    }
    // These checks compare with an empty list rather than testing a flag, so that a failure prints
    // the offending words or cells.
    EXPECT_EQ(s.crookedWords(), std::vector<int>{}) << "words not in reading direction";
    EXPECT_EQ(s.disagreements(), std::vector<std::string>{}) << "crossing words disagree";
    EXPECT_EQ(s.strayRuns(), std::vector<std::string>{}) << "parallel words touch";
    EXPECT_TRUE(s.connected()) << "words not all connected";
    // Holds the indexes, from 0, of the words that can be completed; one that is absent is
    // reported by its number from 1.
    auto done = s.completable();
    for (std::size_t k = 0; k < s.words.size(); ++k)
      EXPECT_TRUE(done.count(static_cast<int>(k))) << "word " << k + 1 << " cannot be completed";
  }
}

TEST(Content, EachWordAtMostTwiceInTheGame) {
  // Keyed by the spelled word, with one stage number per use, so two uses inside one stage would
  // count as two as well.
  std::map<std::string, std::vector<int>> uses;
  for (const auto& [n, s] : stages())
    for (const auto& w : s.words)
      uses[std::accumulate(w.letters.begin(), w.letters.end(), std::string())].push_back(n);
  for (const auto& [word, where] : uses)
    EXPECT_LE(where.size(), 2u) << word << " in stages " << join(where);
}

TEST(Content, HintTextsAreArabicInLogicalOrder) {
  for (const auto& [n, buttons] : kHintButtons) {
    const Stage& s = stage(n);
    // Fatal, so the texts are not examined when their number is already wrong.
    ASSERT_EQ(s.hints.size(), static_cast<std::size_t>(buttons)) << "stage " << n;
    for (const auto& text : s.hints) {
      int letters = 0;
      for (std::size_t i = 0; i < text.size();) {
        // char may be signed; without the cast a byte such as 0xD8 would be negative and the
        // shifts below would not give the lead-byte pattern.
        auto lead = static_cast<unsigned char>(text[i]);
        // Length from the UTF-8 lead byte: below 0x80 is one byte, 110xxxxx two, 1110xxxx three,
        // anything else four. Arabic alef is D8 A7, and 0xD8 >> 5 is 6, so two bytes are taken.
        // substr stops at the end of the text, so a cut-off character reads nothing beyond it.
        std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
        auto cp = content::singleCodePoint(text.substr(i, len));
        ASSERT_TRUE(cp) << "stage " << n << ": bad UTF-8 in " << text;
        // This range holds Arabic letters already shaped for their place in a word. Stored text
        // must use the base letters, whose shapes are chosen when it is drawn.
        EXPECT_FALSE(*cp >= 0xFB50 && *cp <= 0xFEFF) << "stage " << n << ": presentation form in "
                                                      << text;
        if (content::isBaseLetter(*cp)) ++letters;
        i += len;
      }
      // Spaces, digits and punctuation are not counted, so a text made of little else fails.
      EXPECT_GE(letters, 8) << "stage " << n << ": " << text;
    }
  }
}

// Hint button i shows hint i and lights word i: the clue must be the one written for that word.
TEST(Content, EachHintBelongsToTheWordItsButtonLights) {
  for (const auto& [n, buttons] : kHintButtons) {
    const Stage& s = stage(n);
    SCOPED_TRACE("stage " + std::to_string(n));
    // Makes the two lists equal in length, so the loop below covers every hint.
    ASSERT_EQ(s.hintWords.size(), s.hints.size()) << "which word each hint was written for";
    for (std::size_t i = 0; i < s.hintWords.size(); ++i) {
      ASSERT_LT(i, s.words.size());
      const auto& w = s.words[i];
      EXPECT_EQ(s.hintWords[i], std::accumulate(w.letters.begin(), w.letters.end(), std::string()))
          << "hint " << i + 1 << " lights word " << i + 1;
    }
  }
}

// Every answer can be seen on the puzzle screen: at most a tenth of it covered by what is drawn
// over it, as large as a square of 17 stage px with the picture shown 260 px wide (a phone
// shows about 0.13 to 0.16 mm per stage px: about 2.5 mm), and an outline that mostly stands
// out from what lies behind it. The generator measured each answer from the icons' pixels;
// here the figures are held to the rule, and the picture itself must show something in each
// answer's box (not a flat patch of background).
TEST(Content, EveryAnswerIsPlainlyVisible) {
  // The limits as fractions: at least 0.90 of an answer visible and a contrast of at least 0.45,
  // with the size in stage pixels.
  constexpr double kMostCovered = 0.10, kLeastSize = 17.0, kLeastContrast = 0.45;
  for (const auto& [n, s] : stages()) {
    SCOPED_TRACE("stage " + std::to_string(n));
    auto path = kAssets / "pictures" / (s.picture + ".jpg");
    SDL_Surface* loaded = eng::image::load(path.string());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, four to a pixel. The sampling
    // loop relies on that when it reads p[0] to p[2].
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    for (std::size_t k = 0; k < s.words.size(); ++k) {
      const auto& w = s.words[k];
      std::string word = std::accumulate(w.letters.begin(), w.letters.end(), std::string());
      SCOPED_TRACE("word " + std::to_string(k + 1) + " " + word);
      // Fatal because the four entries are indexed just below.
      ASSERT_EQ(w.box.size(), 4u) << "no box recorded";
      EXPECT_GE(w.visible, 1.0 - kMostCovered) << "covered by what is drawn over it";
      EXPECT_GE(w.screenSize, kLeastSize) << "too small on the puzzle screen";
      EXPECT_GE(w.contrast, kLeastContrast) << "does not stand out from what lies behind";
      // The box is left, top, width and height in the picture's own pixels, not the screen's.
      int x = w.box[0], y = w.box[1], bw = w.box[2], bh = w.box[3];
      // Keeps the raw pixel reads below inside the image, and a width and height above zero ensure
      // at least one sample, so the division by count is defined.
      ASSERT_TRUE(x >= 0 && y >= 0 && bw > 0 && bh > 0 && x + bw <= image->w && y + bh <= image->h)
          << "box outside the picture";
      // the box holds a drawing: its pixels are not one flat colour
      std::array<double, 3> sum{}, sum2{};
      int count = 0;
      const auto* px = static_cast<const unsigned char*>(image->pixels);
      // Every second pixel in both directions is sampled, about a quarter of the box, which is
      // enough to tell a drawing from a flat patch.
      for (int yy = y; yy < y + bh; yy += 2)
        for (int xx = x; xx < x + bw; xx += 2) {
          // Rows are stepped by pitch, not width * 4, because SDL may pad the end of a row.
          const unsigned char* p = px + yy * image->pitch + xx * 4;
          for (int c = 0; c < 3; ++c) {
            sum[c] += p[c];
            sum2[c] += double(p[c]) * p[c];
          }
          ++count;
        }
      // Sum of the three channels' variances, each the mean of squares less the square of the
      // mean; max keeps a tiny negative from rounding out of the square root. Half the samples at
      // grey 0 and half at 20 give 3 * 100 and a root of 17.3, which passes; greys 10 apart give
      // 8.7 and fail.
      double spread = 0;
      for (int c = 0; c < 3; ++c) {
        double mean = sum[c] / count;
        spread += std::max(0.0, sum2[c] / count - mean * mean);
      }
      EXPECT_GT(std::sqrt(spread), 12.0) << "nothing drawn in the box";
    }
    SDL_FreeSurface(image);
  }
}

TEST(Content, EveryPictureDecodesAtFourToThree) {
  for (int n = 1; n <= kStages; ++n) {
    // Goes by picture number rather than through the stages, so a picture is checked even when its
    // level file did not load.
    auto path = kAssets / "pictures" / ("img" + std::to_string(n) + ".jpg");
    SCOPED_TRACE(path.string());
    ASSERT_TRUE(std::filesystem::exists(path));
    SDL_Surface* image = eng::image::load(path.string());
    ASSERT_NE(image, nullptr) << SDL_GetError();
    // Cross-multiplied so that the ratio must be exact with no rounding: 640 x 480 gives 1920 on
    // both sides.
    EXPECT_EQ(image->w * 3, image->h * 4) << image->w << "x" << image->h;
    EXPECT_GE(image->w, 640);
    SDL_FreeSurface(image);
  }
  // The licence text has to stay beside the pictures, so removing it from the folder fails the
  // test.
  EXPECT_TRUE(std::filesystem::exists(kAssets / "pictures" / "LICENSE-fluent-emoji.txt"));
}
