// The words of the shipped stages against the generator's vocabulary: every word is listed with
// its icon in one of its stage's themes, the icon is one of the icon set's, no stage holds two
// words of a look-alike group, and words seldom come back in another stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Both paths come from macros that the build has to define; without them this file does not
// compile.
const std::filesystem::path kAssets = SOWAR_ASSETS;
const std::filesystem::path kVocabulary = SOWAR_VOCABULARY;
// Stages are numbered from 1 without gaps: a number up to 72 with no readable file makes the
// loader throw, and a stage file past 72 would go unnoticed until this is raised.
constexpr int kStages = 72;

// Throws when the file cannot be opened, and the parser throws on malformed JSON. GoogleTest
// reports either as a failure of the test that asked for the file.
nlohmann::json readJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  return nlohmann::json::parse(in);
}

struct StageWords {
  std::vector<std::string> themes;
  std::vector<std::pair<std::string, std::string>> words;  // word, icon
};

// The lambda reads all the stages on the first call and the tests after it share the result.
// Should a file fail to load, the static stays unset and the next test to call this tries again
// and fails too.
const std::map<int, StageWords>& stageWords() {
  static const std::map<int, StageWords> all = [] {
    std::map<int, StageWords> out;
    for (int n = 1; n <= kStages; ++n) {
      auto doc = readJson(kAssets / "levels" / ("cross" + std::to_string(n) + ".json"));
      StageWords s;
      // A stage without themes is let through here as an empty list, so that the test of the
      // themes can name the stage instead of the loader throwing.
      s.themes = doc.value("themes", std::vector<std::string>{});
      for (const auto& w : doc.at("words")) {
        std::string word;
        // A letter is a string rather than a char, since one letter may take several bytes. The
        // joined word is later compared with the vocabulary byte for byte.
        for (const auto& l : w.at("letters")) word += l.get<std::string>();
        s.words.emplace_back(word, w.value("icon", std::string()));
      }
      out.emplace(n, std::move(s));
    }
    return out;
  }();
  return all;
}

const nlohmann::json& vocabulary() {
  static const nlohmann::json doc = readJson(kVocabulary);
  return doc;
}

// Cuts the name after its first star: "x*apple" gives "apple", and a name without a star comes
// back whole.
std::string baseIcon(const std::string& icon) {
  auto star = icon.find('*');
  return star == std::string::npos ? icon : icon.substr(star + 1);
}

std::string list(const std::vector<int>& v) {
  std::ostringstream out;
  for (std::size_t i = 0; i < v.size(); ++i) out << (i ? "," : "") << v[i];
  return out.str();
}

TEST(Vocabulary, EveryWordIsInItsStagesThemesWithItsIcon) {
  const auto& themes = vocabulary().at("themes");
  for (const auto& [n, s] : stageWords()) {
    SCOPED_TRACE("stage " + std::to_string(n));
    ASSERT_FALSE(s.themes.empty()) << "no themes";
    // Word and icon are kept as a pair, so a word listed in the right theme but with another icon
    // still fails.
    std::set<std::pair<std::string, std::string>> listed;
    for (const auto& key : s.themes) {
      ASSERT_TRUE(themes.contains(key)) << "unknown theme " << key;
      for (const auto& w : themes.at(key))
        listed.emplace(w.at("word").get<std::string>(), w.at("icon").get<std::string>());
    }
    for (const auto& [word, icon] : s.words)
      EXPECT_TRUE(listed.count({word, icon}))
          << word << " (" << icon << ") is in none of the themes of its scene";
  }
}

TEST(Vocabulary, EveryIconIsOneOfTheIconSet) {
  std::set<std::string> names;
  for (const auto& n : vocabulary().at("icon_set")) names.insert(n.get<std::string>());
  // Stops here when the set was not filled; otherwise nearly every word below would fail and bury
  // the real cause.
  ASSERT_GT(names.size(), 1000u) << "the icon set's names are missing";
  for (const auto& [n, s] : stageWords())
    for (const auto& [word, icon] : s.words) {
      EXPECT_FALSE(icon.empty()) << "stage " << n << ": " << word << " has no icon";
      EXPECT_TRUE(names.count(baseIcon(icon)))
          << "stage " << n << ": " << word << " drawn with " << icon << ", not an icon of the set";
    }
  // The vocabulary's own entries are checked too, including words that no stage uses yet.
  for (const auto& [key, words] : vocabulary().at("themes").items())
    for (const auto& w : words)
      EXPECT_TRUE(names.count(baseIcon(w.at("icon").get<std::string>())))
          << key << ": " << w.at("word") << " " << w.at("icon");
}

TEST(Vocabulary, NoStageHoldsTwoWordsOfALookAlikeGroup) {
  const auto& groups = vocabulary().at("lookalike");
  ASSERT_FALSE(groups.empty());
  for (const auto& [n, s] : stageWords()) {
    std::set<std::string> words;
    for (const auto& w : s.words) words.insert(w.first);
    for (const auto& g : groups) {
      std::vector<std::string> both;
      for (const auto& w : g)
        if (words.count(w.get<std::string>())) both.push_back(w.get<std::string>());
      // The message is evaluated only when the check fails, which means at least two words were
      // found, so front() and back() are valid. With three matches it names the first and the
      // last.
      EXPECT_LE(both.size(), 1u) << "stage " << n << " holds look-alikes " << both.front()
                                 << " and " << both.back();
    }
  }
}

// A player learns a thing's name once: the same drawing is never answered with two words
// anywhere in the game (a group of three is its own drawing, a plural). Icons that a phone
// shows alike (the vocabulary's drawn_alike groups) count as one drawing.
TEST(Vocabulary, EachIconHasOneAnswerInTheWholeGame) {
  std::map<std::string, std::string> drawing;  // icon -> the drawing it stands for
  for (const auto& group : vocabulary().at("drawn_alike")) {
    ASSERT_GE(group.size(), 2u) << group;
    // The first icon of a group stands for all of it. An icon listed in two groups would take the
    // later group's first icon.
    for (const auto& icon : group) drawing[icon.get<std::string>()] = group.front().get<std::string>();
  }
  std::map<std::string, std::map<std::string, std::vector<int>>> answers;  // icon -> word -> stages
  for (const auto& [n, s] : stageWords())
    for (const auto& [word, icon] : s.words) {
      auto alike = drawing.find(icon);
      // The lookup uses the full icon name, with any star prefix, not baseIcon(): a prefixed icon
      // counts as a drawing apart from the plain one.
      answers[alike == drawing.end() ? icon : alike->second][word].push_back(n);
    }
  for (const auto& [icon, words] : answers) {
    // One word in many stages is no fault here; the next test limits how often that happens.
    if (words.size() < 2) continue;
    std::ostringstream seen;
    for (const auto& [word, where] : words) seen << " " << word << " (stages " << list(where) << ")";
    ADD_FAILURE() << icon << " is answered with" << seen.str();
  }
}

TEST(Vocabulary, WordsSeldomComeBackAndNeverWithinAShelf) {
  const int shelf = vocabulary().at("shelf").get<int>();
  const int most = vocabulary().at("repeat_slots").get<int>();
  // Pins the vocabulary's value: 72 stages then make six whole shelves.
  ASSERT_EQ(shelf, 12);
  std::map<std::string, std::vector<int>> uses;
  int slots = 0;
  for (const auto& [n, s] : stageWords())
    for (const auto& w : s.words) {
      uses[w.first].push_back(n);
      ++slots;
    }
  // The total is pinned as well, so adding or dropping a word in any stage means changing this
  // number.
  ASSERT_EQ(slots, 676);
  // Twenty times the allowance may not exceed the slots: with 676 slots it can be 33 (660) but not
  // 34 (680).
  EXPECT_LE(most * 20, slots) << "more than 5 % allowed";
  int repeats = 0;
  for (const auto& [word, where] : uses) {
    // The first use is free, so a word found in three stages adds two.
    repeats += static_cast<int>(where.size()) - 1;
    std::set<int> shelves;
    // Stages 1 to 12 fall on shelf 0 and 13 to 24 on shelf 1. The insertion reports false when the
    // shelf already holds the word, which also catches a word used twice in one stage.
    for (int n : where)
      EXPECT_TRUE(shelves.insert((n - 1) / shelf).second)
          << word << " in stages " << list(where) << ", two of one shelf";
  }
  std::cout << "word slots that repeat a word of another stage: " << repeats << " of " << slots
            << "\n";
  EXPECT_LE(repeats, most);
}

}  // namespace
