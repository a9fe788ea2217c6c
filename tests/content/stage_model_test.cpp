// Small hand-made stages that show each fault the content check looks for, so that a check
// that passes on the real content is known to be able to fail.
#include <gtest/gtest.h>

#include "stage_model.h"

using content::Stage;
using nlohmann::json;

namespace {

// A stage from rows of "name row col" and words of (cells, letters, flags).
Stage makeStage(const std::vector<std::tuple<std::string, int, int>>& cells,
                const std::vector<std::tuple<std::vector<std::string>, std::string, std::vector<int>>>&
                    words) {
  json doc = {{"stage", 1}, {"picture", "img1"}, {"pool", 29}, {"size", 9}};
  doc["cells"] = json::array();
  for (const auto& [name, row, col] : cells)
    doc["cells"].push_back({{"name", name}, {"row", row}, {"col", col}});
  doc["words"] = json::array();
  for (const auto& [wc, letters, flags] : words) {
    json w = {{"cells", wc}, {"flags", flags}};
    w["letters"] = json::array();
    for (std::size_t i = 0; i < letters.size();) {  // split the UTF-8 word into letters
      std::size_t n = (static_cast<unsigned char>(letters[i]) >= 0xC0) ? 2 : 1;
      w["letters"].push_back(letters.substr(i, n));
      i += n;
    }
    doc["words"].push_back(w);
  }
  return Stage::fromJson(doc);
}

// باب across row 0 (right to left), بيت down from its first cell.
Stage crossed(std::vector<int> flagsAcross, std::vector<int> flagsDown) {
  return makeStage({{"sqA1", 0, 2}, {"sqA2", 0, 1}, {"sqA3", 0, 0}, {"sqA4", 1, 2}, {"sqA5", 2, 2}},
                   {{{"sqA1", "sqA2", "sqA3"}, "باب", flagsAcross},
                    {{"sqA1", "sqA4", "sqA5"}, "بيت", flagsDown}});
}

}  // namespace

TEST(StageModel, RevealedCellsFollowTheReadingRule) {
  struct Case {
    const char* what;
    std::vector<int> across, down;
    std::set<std::string> expect;
  };
  const Case cases[] = {
      {"plain flags", {0, 1, 0}, {0, 0, 1}, {"sqA2", "sqA5"}},
      {"extra trailing 1 is ignored", {0, 0, 0, 1}, {0, 0, 0}, {}},
      {"a short list leaves the rest blank", {1}, {0}, {"sqA1"}},
      {"a shared cell flagged in one word counts once", {1, 0, 0}, {1, 0, 0}, {"sqA1"}},
      {"a shared cell flagged in either word is revealed", {0, 0, 0}, {1, 0, 0}, {"sqA1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(crossed(c.across, c.down).revealed(), c.expect) << c.what;
}

TEST(StageModel, CompletionNeedsAnOwnBlankCellOrCrossings) {
  // The down word's only blank cell is the shared one, which belongs to the across word first.
  Stage blocked = crossed({0, 0, 0}, {0, 1, 1});
  EXPECT_EQ(blocked.selectable(), (std::set<int>{0}));
  EXPECT_EQ(blocked.completable(), (std::set<int>{0}));

  // A word lying inside an earlier word is completed with it.
  Stage nested = makeStage({{"sqA1", 0, 4}, {"sqA2", 0, 3}, {"sqA3", 0, 2}, {"sqA4", 0, 1},
                            {"sqA5", 0, 0}},
                           {{{"sqA1", "sqA2", "sqA3", "sqA4", "sqA5"}, "شمسية", {0, 0, 0, 0, 0}},
                            {{"sqA1", "sqA2", "sqA3"}, "شمس", {0, 0, 0}}});
  EXPECT_EQ(nested.selectable(), (std::set<int>{0}));
  EXPECT_EQ(nested.completable(), (std::set<int>{0, 1}));
}

TEST(StageModel, FindsParallelWordsThatTouch) {
  // Two across words on neighbouring rows make two down runs that are no word.
  Stage touching = makeStage({{"sqA1", 0, 2}, {"sqA2", 0, 1}, {"sqA3", 0, 0}, {"sqA4", 1, 2},
                              {"sqA5", 1, 1}, {"sqA6", 1, 0}},
                             {{{"sqA1", "sqA2", "sqA3"}, "باب", {0, 0, 0}},
                              {{"sqA4", "sqA5", "sqA6"}, "بيت", {0, 0, 0}}});
  EXPECT_EQ(touching.strayRuns().size(), 3u);
  EXPECT_FALSE(touching.connected());
  EXPECT_TRUE(crossed({0, 0, 0}, {0, 0, 0}).strayRuns().empty());
  EXPECT_TRUE(crossed({0, 0, 0}, {0, 0, 0}).connected());
}

TEST(StageModel, FindsCrookedWordsAndDisagreeingCrossings) {
  // Cells listed left to right read backwards for an across word.
  Stage backwards = makeStage({{"sqA1", 0, 0}, {"sqA2", 0, 1}, {"sqA3", 0, 2}},
                              {{{"sqA1", "sqA2", "sqA3"}, "باب", {0, 0, 0}}});
  EXPECT_EQ(backwards.crookedWords(), (std::vector<int>{0}));
  EXPECT_TRUE(crossed({0, 0, 0}, {0, 0, 0}).crookedWords().empty());

  Stage disagree = makeStage({{"sqA1", 0, 2}, {"sqA2", 0, 1}, {"sqA3", 0, 0}, {"sqA4", 1, 2},
                              {"sqA5", 2, 2}},
                             {{{"sqA1", "sqA2", "sqA3"}, "باب", {0, 0, 0}},
                              {{"sqA1", "sqA4", "sqA5"}, "تين", {0, 0, 0}}});
  EXPECT_EQ(disagree.disagreements(), (std::vector<std::string>{"sqA1"}));
  EXPECT_TRUE(crossed({0, 0, 0}, {0, 0, 0}).disagreements().empty());
}

TEST(StageModel, BaseLetters) {
  struct Case {
    const char* text;
    bool base;
  };
  const Case cases[] = {
      {"ب", true},           {"ء", true},   {"ي", true},          {"ى", true},
      {"ة", true},           {"آ", true},   {"غ", true},          {"ف", true},
      {"\u0640", false},     // tatweel
      {"\uFE8F", false},     // beh, isolated presentation form
      {"\u0628\u064E", false},  // beh with fatha: two characters
      {"\u0671", false},     // alef wasla
      {"\u06A9", false},     // keheh
      {"A", false},          {"", false},
  };
  for (const auto& c : cases) {
    auto cp = content::singleCodePoint(c.text);
    EXPECT_EQ(cp.has_value() && content::isBaseLetter(*cp), c.base) << c.text;
  }
}
