// The data folder belongs to one running game: a second copy started on it, in automation or in
// the window, is refused before it writes anything, and the first one's progress is untouched.
// A data folder that cannot hold the game's data is an error at start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/TempDir.h"
#include "Process.h"
#include "game/GameFixture.h"
#include "shell/Game.h"

namespace sowar::testing {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

using ::test::slurp;

// Every file below folder with its bytes.
std::map<std::string, std::string> filesBelow(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) out[fs::relative(entry.path(), folder).string()] = slurp(entry.path());
  return out;
}

struct Form {
  const char* name;
  bool automation;
};

std::vector<std::string> argsFor(const Form& form, const std::string& data, const std::string& assets) {
  if (form.automation) return {"--automation", "--data", data, "--assets", assets, "--seed", "5", "--utc", "2026-12-24T08:00:00Z"};
  return {"--data", data, "--assets", assets, "--frames", "5", "--exit"};
}

class DataFolder : public ::testing::TestWithParam<Form> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    fs::create_directories(assets_.path() / "levels");
    for (int n = 1; n <= 72; ++n)
      std::ofstream(assets_.path() / "levels" / ("cross" + std::to_string(n) + ".json")) << fixtureLevelJson(n);
  }
  // The refused copy: its answer (automation) and exit code, what it said on standard error.
  struct Refusal {
    json answer;
    int code;
    std::string said;
  };
  Refusal startRefused(const std::string& data) {
    fs::path err = scratch_.path() / "stderr.txt";
    GameProcess second(argsFor(GetParam(), data, assets_.str()), err.string());
    Refusal r;
    if (GetParam().automation) r.answer = second.send({{"do", "state"}});
    second.closeInput();
    r.code = second.wait();
    r.said = slurp(err);
    return r;
  }
  TempDir assets_, data_, scratch_;
};

json sendOk(GameProcess& game, const json& c) {
  json a = game.send(c);
  EXPECT_EQ(a.value("ok", false), true) << c.dump() << " -> " << a.dump();
  return a;
}

// A session that has won stage 1 keeps its window of play; a second copy started meanwhile is
// refused, and neither the stores, the log nor anything else in the folder has changed.
TEST_P(DataFolder, ASecondCopyIsRefusedWithTheFirstsProgressUntouched) {
  GameProcess first({"--automation", "--data", data_.str(), "--assets", assets_.str(), "--seed", "5", "--utc",
                     "2026-12-24T08:00:00Z"});
  sendOk(first, {{"do", "click"}, {"target", "btns_mc/play_btn"}});
  sendOk(first, {{"do", "frames"}, {"n", 10}});
  sendOk(first, {{"do", "click"}, {"target", "first_msg"}});
  sendOk(first, {{"do", "frames"}, {"n", 10}});
  sendOk(first, {{"do", "click"}, {"target", "stage:1"}});
  json page = sendOk(first, {{"do", "state"}})["page"];
  for (std::size_t w = 0; w < page["words"].size(); ++w) {
    json p = sendOk(first, {{"do", "state"}})["page"];
    const json& word = p["words"][w];
    std::size_t pick = 0;
    while (pick < word["cells"].size() && p["cells"][word["cells"][pick].get<std::string>()]["lok"]) ++pick;
    if (pick == word["cells"].size()) continue;
    sendOk(first, {{"do", "click"}, {"target", "cell:" + std::to_string(w + 1) + ":" + std::to_string(pick)}});
    for (std::size_t i = 0; i < word["cells"].size(); ++i) {
      json now = sendOk(first, {{"do", "state"}})["page"];
      const json& c = now["cells"][word["cells"][i].get<std::string>()];
      if (c["val"] || c["cor"] != 1) continue;
      for (std::size_t t = 0; t < now["tiles"].size(); ++t)
        if (now["tiles"][t]["shown"] && now["tiles"][t]["text"] == word["letters"][i]) {
          sendOk(first, {{"do", "click"}, {"target", "page/let" + std::to_string(t + 1)}});
          break;
        }
    }
    sendOk(first, {{"do", "frames"}, {"n", 5}});
  }
  json disk = sendOk(first, {{"do", "disk"}})["disk"];
  ASSERT_EQ(disk["zellivo"]["curStage"], 2) << "stage 1 won";
  const auto before = filesBelow(data_.path());

  Refusal r = startRefused(data_.str());
  EXPECT_EQ(r.code, kExitDataFolderBusy);
  EXPECT_THAT(r.said, HasSubstr("another copy of the game is using the data folder"));
  if (GetParam().automation) {
    EXPECT_EQ(r.answer["ok"], false);
    EXPECT_THAT(r.answer["error"].get<std::string>(), HasSubstr("another copy"));
    EXPECT_EQ(r.answer["exited"], kExitDataFolderBusy);
  }
  EXPECT_EQ(filesBelow(data_.path()), before);

  // The first copy plays on and saves as before.
  sendOk(first, {{"do", "click"}, {"target", "page/back_btn"}});
  disk = sendOk(first, {{"do", "disk"}})["disk"];
  EXPECT_EQ(disk["zellivo"]["curStage"], 2);
  EXPECT_EQ(disk["zellivo"]["stars"][1], 3);
  first.closeInput();
  EXPECT_EQ(first.wait(), 0);
  // Once it has ended, the folder is free again.
  GameProcess again({"--automation", "--data", data_.str(), "--assets", assets_.str()});
  EXPECT_EQ(sendOk(again, {{"do", "state"}})["stores"]["zellivo"]["curStage"], 2);
}

// --data naming a file, or a folder in which the game's own folder cannot be made: an error at
// start (code 1, said on standard error, and in automation the answer), and nothing is made.
TEST_P(DataFolder, OneThatCannotHoldTheDataIsAnErrorAtStart) {
  struct Case {
    const char* name;
    const char* plant;  // a file at this path below the scratch folder
    const char* data;   // the --data given, below the scratch folder
  };
  const Case cases[] = {
      {"a file", "given", "given"},
      {"a folder whose app folder is a file", "given/app", "given"},
      {"below a file", "given", "given/deeper"},
  };
  for (const Case& c : cases) {
    TempDir scratch;
    fs::create_directories((scratch.path() / c.plant).parent_path());
    std::ofstream(scratch.path() / c.plant) << "not a folder";
    fs::path err = scratch_.path() / "stderr.txt";
    const auto before = filesBelow(scratch.path());
    GameProcess game(argsFor(GetParam(), (scratch.path() / c.data).string(), assets_.str()), err.string());
    json answer;
    if (GetParam().automation) answer = game.send({{"do", "state"}});
    game.closeInput();
    EXPECT_EQ(game.wait(), 1) << c.name;
    EXPECT_THAT(slurp(err), HasSubstr("cannot be kept")) << c.name;
    if (GetParam().automation) {
      EXPECT_EQ(answer["ok"], false) << c.name;
      EXPECT_EQ(answer["exited"], 1) << c.name;
    }
    EXPECT_EQ(filesBelow(scratch.path()), before) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, DataFolder, ::testing::Values(Form{"automation", true}, Form{"window", false}),
                         [](const ::testing::TestParamInfo<Form>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sowar::testing
