// Level files and letter tiles: malformed files are refused with the file and the fault; tiles
// hold every letter of the word, 12 in all, fillers drawn from the first 25 pool positions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <map>

#include "GameFixture.h"
#include "levels/TileDraw.h"
#include "puzzle/Level.h"
#include "puzzle/GridCell.h"
#include "puzzle/PuzzleScreen.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

// Acceptance is checked by parseLevel returning at all: a LevelError thrown here would escape the
// test and fail it. The counts afterwards show that the odd parts were kept as written.
TEST(LevelFile, AcceptsTheContentFeaturesTheStagesUse) {
  json j = json::parse(fixtureLevelJson(44));
  // Numbers with gaps that start at 3, a cell in no word, flag lists longer and shorter than
  // their words, and crossing words that disagree.
  j["cells"].push_back({{"name", "sqA40"}, {"col", 4}, {"row", 4}});
  j["words"][0]["flags"] = {0, 1, 0, 1};
  j["words"][1]["flags"] = {1};
  j["words"][2]["letters"][0] = "ت";
  LevelData level = parseLevel(j.dump(), "cross44.json");
  // The fixture's 11 cells plus sqA40, which stays although no word names it.
  EXPECT_EQ(level.cells.size(), 12u);
  // Flag lists keep the length they have in the file, here 4 and 1 for words of three cells. They
  // are neither cut nor padded while parsing.
  EXPECT_EQ(level.words[0].flags.size(), 4u);
  EXPECT_EQ(level.words[1].flags.size(), 1u);
}

// Each case starts from a good level for stage 9, damages it as JSON, as text or both, and expects
// a LevelError. Only that type is caught, so any other exception escapes and fails the test.
TEST(LevelFile, RefusesMalformedFilesNamingTheFileAndTheFault) {
  struct Case {
    const char* what;
    // Null means there is no level to damage: the text is then "{not json", unless edit replaces
    // it.
    std::function<void(json&)> spoil;
    // A part of the expected message, found by substring, so the wording around it is free to
    // change.
    const char* fault;
    // For faults that a json value can't carry through dump(), such as 1e400. Spoil plants a
    // marker string and edit swaps it in the text; the 6 characters replaced are the marker's four
    // letters and its two quotes.
    std::function<std::string(std::string)> edit = nullptr;  // on the text, after spoil
  } cases[] = {
      {"not JSON", nullptr, "not valid JSON"},
      {"missing words", [](json& j) { j.erase("words"); }, "missing field \"words\""},
      {"stage out of range", [](json& j) { j["stage"] = 73; }, "outside 1..72"},
      {"bad picture", [](json& j) { j["picture"] = "photo"; }, "not img1..img72"},
      {"unknown pool", [](json& j) { j["pool"] = 30; }, "not 28 or 29"},
      {"word longer than 12", [](json& j) {
         json& w = j["words"][4];
         // The larger grid makes room for columns 0 to 12 in row 10. Left at 5x5, the new cells
         // would be outside the grid, a different fault from the one wanted.
         j["size"] = 20;
         // 12 to 24 inclusive is 13 cells, one more than the tiles can hold.
         for (int i = 12; i <= 24; ++i) {
           std::string n = "sqA" + std::to_string(i);
           j["cells"].push_back({{"name", n}, {"col", i - 12}, {"row", 10}});
         }
         // Both lists are emptied and refilled together, 13 against 13, so that differing counts
         // are not the fault found.
         w["cells"] = json::array();
         w["letters"] = json::array();
         for (int i = 12; i <= 24; ++i) {
           w["cells"].push_back("sqA" + std::to_string(i));
           w["letters"].push_back("ب");
         }
       }, "more than the 12 tiles"},
      {"flags not integers", [](json& j) { j["words"][0]["flags"] = {0, "1", 0}; }, "is not the integer 0 or 1"},
      {"flag of 2", [](json& j) { j["words"][0]["flags"] = {0, 2, 0}; }, "is not the integer 0 or 1"},
      {"unknown cell", [](json& j) { j["words"][1]["cells"][1] = "sqA99"; }, "unknown cell sqA99"},
      {"letters and cells differ", [](json& j) { j["words"][1]["letters"].erase(0); }, "2 letters for 3 cells"},
      {"two letters in a cell", [](json& j) { j["words"][1]["letters"][0] = "با"; }, "not exactly one character"},
      {"bad cell name", [](json& j) { j["cells"][0]["name"] = "cell1"; }, "bad cell name"},
      {"duplicate cell", [](json& j) { j["cells"][1]["name"] = "sqA1"; }, "duplicate cell name sqA1"},
      {"shared place", [](json& j) { j["cells"][1]["col"] = 2; }, "shares its place"},
      {"outside the grid", [](json& j) { j["cells"][0]["col"] = 5; }, "outside the 5x5 grid"},
      // Hostile files: no other exception escapes, and the message stays short.
      {"pool beyond a double", [](json& j) { j["pool"] = "POOL"; }, "number overflow",
       [](std::string t) { return t.replace(t.find("\"POOL\""), 6, "1e400"); }},
      {"stage beyond an int", [](json& j) { j["stage"] = 4294967297LL; }, "\"stage\" 4294967297 is out of range"},
      {"flag of 2^32", [](json& j) { j["words"][0]["flags"] = {0, 4294967296LL, 0}; }, "is not the integer 0 or 1"},
      {"cell name nested 100,000 deep", [](json& j) { j["cells"][0]["name"] = "NAME"; }, "nested deeper than 16",
       [](std::string t) { return t.replace(t.find("\"NAME\""), 6, std::string(100000, '[') + std::string(100000, ']')); }},
      {"a NUL byte after the object", nullptr, "NUL", [](std::string) { return fixtureLevelJson(9) + '\0' + "junk"; }},
      {"a cell name of 10,000 letters", [](json& j) { j["cells"][0]["name"] = std::string(10000, 'x'); }, "bad cell name \"xxx"},
  };
  for (const auto& c : cases) {
    std::string text = "{not json";
    if (c.spoil) {
      // Parsed afresh for each case, so one case's damage never reaches the next.
      json j = json::parse(fixtureLevelJson(9));
      c.spoil(j);
      text = j.dump();
    }
    if (c.edit) text = c.edit(text);
    try {
      parseLevel(text, "cross9.json");
      // Reached only when parseLevel returns. The failure is recorded without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const LevelError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("cross9.json: "), std::string::npos) << c.what << ": " << message;
      EXPECT_NE(message.find(c.fault), std::string::npos) << c.what << ": " << message;
      // The limit matters for the cell name of 10,000 letters: the message has to quote a
      // shortened name, not all of it.
      EXPECT_LT(message.size(), 200u) << c.what;
    }
  }
}

TEST(LevelFile, LoadingAFolderChecksTheStageOfEachFile) {
  TempDir dir;
  for (int n = 1; n <= 3; ++n) {
    // cross2.json is given stage 5, so its content disagrees with its name, while files 1 and 3
    // agree with theirs. The temporary stream closes at the end of the statement, so each file is
    // complete before it is read.
    std::ofstream(dir.path() / ("cross" + std::to_string(n) + ".json")) << fixtureLevelJson(n == 2 ? 5 : n);
  }
  // Asked for one stage, the loader isn't troubled by the wrong cross2.json.
  EXPECT_EQ(loadLevels(dir.str(), 1).size(), 1u);
  try {
    loadLevels(dir.str(), 3);
    ADD_FAILURE() << "a file holding another stage was accepted";
  } catch (const LevelError& e) {
    EXPECT_NE(std::string(e.what()).find("cross2.json"), std::string::npos) << e.what();
  }
  EXPECT_THROW(loadLevels(dir.str(), 4), LevelError);  // cross4.json is missing

  // A named pipe in place of a level file is refused at once, not waited on.
  std::filesystem::remove(dir.path() / "cross2.json");
  // The old file had to be removed first, since mkfifo fails on an existing path. Opening a pipe
  // to read normally blocks until a writer comes, and none does here, so a loader that simply
  // opened it would hang the test.
  ASSERT_EQ(::mkfifo((dir.path() / "cross2.json").c_str(), 0600), 0);
  try {
    loadLevels(dir.str(), 3);
    ADD_FAILURE() << "a pipe was read as a level";
  } catch (const LevelError& e) {
    EXPECT_NE(std::string(e.what()).find("cross2.json is not a regular file"), std::string::npos) << e.what();
  }
}

class Tiles : public GameTest {};

TEST(TileDraw, EveryLetterOfTheWordOncePerOccurrencePlusFillersToTwelve) {
  // A fixed seed gives the same draws on every run, so a failure can be repeated.
  plat::Random random(7);
  const std::vector<std::vector<std::string>> words = {
      {"ب", "ي", "ت"},
      {"م", "ر", "ر", "ي", "ة"},
      {"ا", "ل", "ح", "ا", "س", "و", "ب", "ا", "ل", "ي", "ة"},
      {"ب", "ب", "ب", "ب", "ب", "ب", "ب", "ب", "ب", "ب", "ب", "ز"},
  };
  for (const auto& word : words) {
    for (int round = 0; round < 200; ++round) {
      auto tiles = drawTiles(word, fillerPool(29), random);
      ASSERT_EQ(tiles.size(), 12u);
      std::map<std::string, int> need, got;
      for (const auto& l : word) ++need[l];
      for (const auto& t : tiles) ++got[t];
      // At least n, not exactly n, so a filler that repeats one of the word's letters is allowed.
      // The second word, for example, needs ر twice and has seven places left for fillers.
      for (const auto& [letter, n] : need) EXPECT_GE(got[letter], n) << letter;
      // A word of 12 leaves no place for fillers, so the counts must match exactly: eleven ب and
      // one ز.
      if (word.size() == 12) {
        EXPECT_EQ(got, need);
      }
    }
  }
}

TEST(TileDraw, FillersComeFromTheFirst25PositionsWithHalfWeightAtBothEnds) {
  plat::Random random(7);
  for (int pool : {28, 29}) {
    std::map<std::string, int> count;
    // 6,000 rounds of 11 fillers make 66,000 draws for each pool, enough for the ratio checked
    // below to settle well within its margin.
    const int rounds = 6000;
    for (int i = 0; i < rounds; ++i)
      for (const auto& t : drawTiles({"ث"}, fillerPool(pool), random)) ++count[t];
    // Tiles of a 1-letter word: the letter plus 11 fillers.
    for (const char* never : {"ر", "ى", "ة"}) EXPECT_EQ(count[never], 0) << pool << " " << never;
    // The two pools differ in whether ؤ lies among the positions drawn from: it does in pool 28
    // and not in pool 29.
    if (pool == 29) {
      EXPECT_EQ(count["ؤ"], 0);
    } else {
      EXPECT_GT(count["ؤ"], 0);
    }
    double dad = count["ض"], sad = count["ص"];
    // ض has an end position and so half the weight of ص; equal weights would give a ratio near 1
    // and fail.
    EXPECT_NEAR(dad / sad, 0.5, 0.08) << "pool " << pool;
    EXPECT_GT(count["ح"], 0);
  }
}

TEST_F(Tiles, AWordKeepsItsTilesWithinOneOpeningAndGetsNewOnesAtTheNext) {
  openStage(1);
  // Looks the puzzle up again at each call, so no reference is held across leaving the stage and
  // opening it again. Words are numbered from 1.
  auto tilesOfEveryWord = [this] {
    const PuzzleWords& words = game().root().puzzle->words();
    std::vector<std::vector<std::string>> out;
    for (int k = 1; k <= words.count(); ++k) out.push_back(words.word(k).tiles);
    return out;
  };
  const std::vector<std::vector<std::string>> all = tilesOfEveryWord();
  ASSERT_GE(all.size(), 5u);
  // Selecting words deals their tiles; it draws none anew.
  click("cell:1:0");
  click("cell:2:0");
  EXPECT_EQ(tilesOfEveryWord(), all);
  click("page/back_btn");
  click("stage:1");
  // One differing tile in any word is enough; a full match of every word's tiles by chance is too
  // unlikely to matter.
  EXPECT_NE(tilesOfEveryWord(), all);
}

TEST_F(Tiles, RevealFlagsAreReadOnlyWherePositionsHaveCells) {
  // Word 1 gets flags 0,0,0,1 (the extra 1 is ignored); word 2 gets 1 (shorter: the rest are 0).
  json j = json::parse(fixtureLevelJson(1, 5));
  j["words"][0]["flags"] = {0, 0, 0, 1};
  // The second position of word 2 is the only flag set that also has a cell, and that cell is
  // sqA4.
  j["words"][1]["flags"] = {0, 1};
  // Replaces word 3's own flags, which would otherwise reveal sqA7 as in the next test and add it
  // to the list.
  j["words"][2]["flags"] = {0};
  Levels levels = fixtureLevels();
  // Levels are indexed from 0, so stage 1 is levels[0]. The altered level goes through parseLevel
  // like any file, and the game is started with it before the stage opens.
  levels[0] = std::make_shared<const LevelData>(parseLevel(j.dump(), "cross1.json"));
  start({}, levels);
  openStage(1);
  json cells = state()["page"]["cells"];
  std::vector<std::string> revealed;
  for (auto& [name, c] : cells.items())
    if (c["lok"] == true) revealed.push_back(name);
  // Comparing the whole list also proves that nothing else was revealed, neither by word 1's
  // fourth flag nor by positions past the end of a short list.
  EXPECT_EQ(revealed, (std::vector<std::string>{"sqA4"}));
}

TEST_F(Tiles, ACellFlaggedInOneOfItsWordsStartsRevealedInBoth) {
  openStage(1);
  // sqA7 is flagged by word 3 only; word 4 crosses it.
  json s = state()["page"];
  EXPECT_EQ(s["cells"]["sqA7"]["lok"], true);
  EXPECT_EQ(s["cells"]["sqA7"]["text"], "ر");
  click("cell:4:1");  // select word 4 through the blank cell only it holds
  frames(6);
  // The state is a snapshot, so it has to be read again to see what the click and the frames
  // changed.
  s = state()["page"];
  EXPECT_EQ(s["curSelectedWord"], 4);
  EXPECT_EQ(s["cells"]["sqA7"]["lok"], true);
}

}  // namespace
}  // namespace sowar::testing

namespace sowar::testing {
namespace {

class Hints : public GameTest {};

TEST_F(Hints, AHintButtonShowsItsTextAnotherReplacesItAndAClickOnTheBoxHidesIt) {
  openStage(1);
  // The name json comes from the using-declaration in the earlier block: an unnamed namespace
  // reopened in the same source file is the same namespace.
  json hint = state()["page"]["hint"];
  EXPECT_EQ(hint["buttons"], 5);
  EXPECT_EQ(hint["visible"], false);
  click("page/cross/hint_btn2");
  hint = state()["page"]["hint"];
  EXPECT_EQ(hint["visible"], true);
  // The text carries its button's number, which shows that the clue belongs to the button pressed.
  EXPECT_EQ(hint["text"], "دليل رقم 2");
  click("page/cross/hint_btn4");  // reachable while the box shows
  EXPECT_EQ(state()["page"]["hint"]["text"], "دليل رقم 4");
  click("page/cross/msg_mc");
  EXPECT_EQ(state()["page"]["hint"]["visible"], false);
  click("page/back_btn");
  game().root().openStage("4", nullptr);  // stages past the third carry no hint buttons
  EXPECT_TRUE(state()["page"]["hint"].is_null());
}

}  // namespace
}  // namespace sowar::testing
