// The daily bonus: a Play press on the UTC day after the previous one earns 3 helps, plays the
// panel in and resets the day's video count; every Play press saves today's UTC date.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "GameFixture.h"
#include "helps/DailyBonus.h"
#include "selector/StageSelector.h"

namespace sowar::testing {
namespace {

using nlohmann::json;

struct Day {
  int year, month, day;  // month 0..11, as the date store holds it
};

class Daily : public GameTest {
 protected:
  // What an earlier run left behind, written to disk; then the game is started at `utc`.
  void launch(const std::string& utc, std::optional<Day> lastPlay, std::int64_t helps, std::int64_t videos,
              const std::string& tz = "Europe/Berlin") {
    plat::Store& main = *game().root().mainStore;
    main.set("curStage", 3);  // not a first run: no first message in the way
    main.set("helpsNum", helps);
    main.set("videoShowingTimes", videos);
    main.flush();
    if (lastPlay) {
      plat::Store& date = game().platform().stores.open("hCW");
      date.set("lastYear", lastPlay->year);
      date.set("lastMonth", lastPlay->month);
      date.set("lastDay", lastPlay->day);
      date.flush();
    }
    GameOptions o;
    o.utc = utc;
    o.tz = tz;
    start(o);
  }
  DailyBonus& panel() { return *game().root().dailyBonus; }
  void play() { click("btns_mc/play_btn"); }
  json savedDate() { return disk()["disk"]["hCW"]; }
  static json dateJson(Day d) { return {{"lastDay", d.day}, {"lastMonth", d.month}, {"lastYear", d.year}}; }
  long loads() {
    json calls = state()["ads"]["calls"];
    long n = 0;
    for (const auto& c : calls) n += c == "loadVideo";
    return n;
  }
  long begins() {
    json sounds = state()["sounds"];
    long n = 0;
    for (const auto& s : sounds) n += s == "begin";
    return n;
  }
};

TEST_F(Daily, TheFirstPlayEverGivesNoBonusButResetsTheVideoCountAndSavesTheUtcDate) {
  // Late on 24 December in UTC is already the 25th in Tokyo: the UTC date is the one saved.
  launch("2026-12-24T23:30:00Z", std::nullopt, 2, 4, "Asia/Tokyo");
  ASSERT_EQ(state()["videoShowingTimes"], 4) << "start-up reads the stored count";
  ASSERT_TRUE(savedDate().is_null());
  play();
  json s = state();
  EXPECT_EQ(s["shuHelp_mc"], 1);
  EXPECT_EQ(s["selector"]["helpsNum"], 2);
  EXPECT_EQ(begins(), 0);
  EXPECT_EQ(s["videoShowingTimes"], 0);
  EXPECT_EQ(disk()["disk"]["zellivo"]["videoShowingTimes"], 0);
  EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], 2);
  EXPECT_EQ(loads(), 1) << "the reset preloads a video";
  EXPECT_EQ(savedDate(), dateJson({2026, 11, 24}));
}

TEST_F(Daily, TheCalendarDaysBetweenThePreviousPlayAndThisPressDecide) {
  struct Case {
    const char* what;
    Day last;
    const char* now;
    const char* tz;
    std::int64_t days;  // calendar days from the saved date to the press's UTC date
  } cases[] = {
      {"same day", {2026, 11, 24}, "2026-12-24T08:00:00Z", "Europe/Berlin", 0},
      {"next day", {2026, 11, 23}, "2026-12-24T08:00:00Z", "Europe/Berlin", 1},
      {"next day, just after UTC midnight", {2026, 11, 23}, "2026-12-24T00:00:01Z", "America/New_York", 1},
      {"next day over the new year", {2026, 11, 31}, "2027-01-01T12:00:00Z", "Europe/Berlin", 1},
      {"next day over a leap day", {2028, 1, 29}, "2028-03-01T12:00:00Z", "Asia/Tokyo", 1},
      {"the UTC date counts, not the local one", {2026, 11, 24}, "2026-12-24T23:30:00Z", "Asia/Tokyo", 0},
      {"two days", {2026, 11, 22}, "2026-12-24T08:00:00Z", "Europe/Berlin", 2},
      {"25 days", {2026, 10, 29}, "2026-12-24T08:00:00Z", "Europe/Berlin", 25},
      {"51 days", {2026, 10, 3}, "2026-12-24T08:00:00Z", "Europe/Berlin", 51},
      {"clock set back a day", {2026, 11, 25}, "2026-12-24T08:00:00Z", "Europe/Berlin", -1},
      {"clock set back 48 days", {2027, 1, 10}, "2026-12-24T08:00:00Z", "Europe/Berlin", -48},
      {"a year and a day", {2025, 11, 23}, "2026-12-24T08:00:00Z", "Europe/Berlin", 366},
      // The clocks go forward on 28 March 2027 in Berlin, 14 March in New York and 3 October in
      // Sydney: the local midnights of that day and the next lie 23 hours apart.
      {"one day across Berlin's spring change", {2027, 2, 28}, "2027-03-29T09:00:00Z", "Europe/Berlin", 1},
      {"two days across Berlin's spring change", {2027, 2, 27}, "2027-03-29T09:00:00Z", "Europe/Berlin", 2},
      {"one day across New York's spring change", {2027, 2, 14}, "2027-03-15T14:00:00Z", "America/New_York", 1},
      {"two days across New York's spring change", {2027, 2, 13}, "2027-03-15T14:00:00Z", "America/New_York", 2},
      {"one day across Sydney's spring change", {2027, 9, 3}, "2027-10-04T01:00:00Z", "Australia/Sydney", 1},
      {"two days across Sydney's spring change", {2027, 9, 2}, "2027-10-04T01:00:00Z", "Australia/Sydney", 2},
      {"one day across Berlin's autumn change", {2027, 9, 31}, "2027-11-01T09:00:00Z", "Europe/Berlin", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    launch(c.now, c.last, 2, 5, c.tz);
    play();
    EXPECT_EQ(panel().daysSince(c.last.year, c.last.month, c.last.day), c.days);
    bool bonus = c.days == 1;
    json s = state();
    if (bonus) {
      EXPECT_EQ(s["shuHelp_mc"], 2) << "the panel comes in";
      EXPECT_EQ(s["selector"]["helpsNum"], 5) << "the bonus is stored before the selector loads";
      EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], 5);
      EXPECT_EQ(s["videoShowingTimes"], 0);
      EXPECT_EQ(disk()["disk"]["zellivo"]["videoShowingTimes"], 0);
      EXPECT_EQ(begins(), 1);
      EXPECT_EQ(loads(), 1);
    } else {
      EXPECT_EQ(s["shuHelp_mc"], 1);
      EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], 2);
      EXPECT_EQ(s["videoShowingTimes"], 5) << "the count stays as stored, even at the daily limit";
      EXPECT_EQ(disk()["disk"]["zellivo"]["videoShowingTimes"], 5);
      EXPECT_EQ(begins(), 0);
      EXPECT_EQ(loads(), 0);
    }
    plat::DateParts today = game().platform().clock.utc(plat::parseUtc(c.now).value());
    EXPECT_EQ(savedDate(), dateJson({today.year, today.month, today.day})) << "every press saves today";
  }
}

TEST_F(Daily, TheBonusPanelWaitsForATapAndASecondPressTheSameDayGivesNothingMore) {
  launch("2026-12-24T08:00:00Z", Day{2026, 11, 23}, 4, 3);
  play();
  frames(5);
  EXPECT_EQ(state()["shuHelp_mc"], 7);
  frames(30);
  json s = state();
  EXPECT_EQ(s["shuHelp_mc"], 7) << "it waits for a tap";
  EXPECT_EQ(panel().helps_txt->text, "7");
  EXPECT_EQ(s["selector"]["helpsNum"], 7);
  // Play again while the panel waits: the date saved a moment ago is today.
  panel().checkNewDay();
  EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], 7);
  EXPECT_EQ(state()["shuHelp_mc"], 7);
  // The panel lies over everything: a tap on it plays it out and it comes to rest hidden.
  click("shuHelp_mc");
  frames(20);
  s = state();
  EXPECT_EQ(s["shuHelp_mc"], 1);
  EXPECT_FALSE(panel().visible);
  click("stage:1");
  EXPECT_EQ(state()["page"]["helps_txt"], "7");
}

TEST_F(Daily, AGapLeavesTheCountAsStoredAndTheFollowingDayResetsIt) {
  launch("2026-12-24T08:00:00Z", Day{2026, 11, 20}, 1, 5);
  play();
  EXPECT_EQ(state()["videoShowingTimes"], 5);
  launch("2026-12-25T08:00:00Z", std::nullopt, 1, 5);
  play();
  json s = state();
  EXPECT_EQ(s["videoShowingTimes"], 0);
  EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], 4);
}

TEST_F(Daily, ABonusStillShownAtMidnightLeavesTheNextDaysBonusToItsOwnPress) {
  // Started on the 24th, a day after the last play: the bonus.
  launch("2026-12-24T23:50:00Z", Day{2026, 11, 23}, 0, 0);
  play();
  frames(10);
  // The panel is tapped after the UTC midnight; the press of the 24th saved the 24th.
  ok({{"do", "clock"}, {"utc", "2026-12-25T00:10:00Z"}});
  click("shuHelp_mc");
  frames(20);
  ASSERT_EQ(state()["shuHelp_mc"], 1);
  click("sld_mc/dismiss_btn");
  play();
  EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], 6) << "the 24th was saved, today is the 25th";
  EXPECT_EQ(savedDate(), dateJson({2026, 11, 25}));
}

TEST_F(Daily, AGameLeftRunningAcrossMidnightGivesTheBonusAtTheFirstPressOfEachNewDay) {
  launch("2026-12-24T23:50:00Z", Day{2026, 11, 24}, 0, 2);
  play();
  EXPECT_EQ(state()["shuHelp_mc"], 1) << "played already today";
  click("sld_mc/dismiss_btn");
  // Past UTC midnight, with no restart and no bonus animation since the start.
  ok({{"do", "clock"}, {"utc", "2026-12-25T00:10:00Z"}});
  play();
  json s = state();
  EXPECT_EQ(s["shuHelp_mc"], 2);
  EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], 3);
  EXPECT_EQ(s["videoShowingTimes"], 0);
  EXPECT_EQ(savedDate(), dateJson({2026, 11, 25}));
  frames(10);
  click("shuHelp_mc");
  frames(20);
  click("sld_mc/dismiss_btn");
  play();
  EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], 3) << "once a day";
  click("sld_mc/dismiss_btn");
  // And the day after, still running.
  ok({{"do", "clock"}, {"utc", "2026-12-26T09:00:00Z"}});
  play();
  EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], 6);
  EXPECT_EQ(state()["shuHelp_mc"], 2);
  EXPECT_EQ(savedDate(), dateJson({2026, 11, 26}));
}

TEST_F(Daily, BackOverTheWaitingPanelTakesItAwayWithTheSelectorAndTheNextPlayShowsItAgain) {
  launch("2026-12-24T08:00:00Z", Day{2026, 11, 23}, 1, 0);
  play();
  frames(10);
  ASSERT_EQ(state()["shuHelp_mc"], 7);
  ok({{"do", "key"}, {"key", "back"}});
  json s = state();
  EXPECT_EQ(s["selector"]["visible"], false) << "Back still dismisses the selector";
  EXPECT_EQ(s["shuHelp_mc"], 1);
  EXPECT_FALSE(panel().visible);
  // Nothing floats over the title: its buttons take their taps.
  click("btns_mc/help_btn");
  frames(10);
  click("first_msg");
  frames(10);
  // The next Play shows the bonus again, without granting it twice.
  play();
  frames(10);
  s = state();
  EXPECT_EQ(s["shuHelp_mc"], 7);
  EXPECT_EQ(panel().helps_txt->text, "4");
  EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], 4);
  EXPECT_EQ(begins(), 1);
  click("shuHelp_mc");
  frames(20);
  EXPECT_EQ(state()["shuHelp_mc"], 1);
  // Once tapped away it stays away, at Back and at the next Play.
  ok({{"do", "key"}, {"key", "back"}});
  play();
  frames(10);
  EXPECT_EQ(state()["shuHelp_mc"], 1);
}

TEST_F(Daily, BackWhileThePanelComesInOrGoesOut) {
  struct Case {
    const char* what;
    int framesBeforeBack;
    bool tapped;     // tapped at frame 7 before the frames run
    bool showsAgain;
  } cases[] = {{"coming in", 2, false, true}, {"going out", 3, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    launch("2026-12-24T08:00:00Z", Day{2026, 11, 23}, 0, 0);
    play();
    if (c.tapped) {
      frames(10);
      click("shuHelp_mc");
    }
    frames(c.framesBeforeBack);
    ASSERT_NE(state()["shuHelp_mc"], 1);
    ok({{"do", "key"}, {"key", "back"}});
    EXPECT_EQ(state()["shuHelp_mc"], 1);
    EXPECT_FALSE(panel().visible);
    play();
    frames(10);
    EXPECT_EQ(state()["shuHelp_mc"], c.showsAgain ? 7 : 1);
    EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], 3);
  }
}

// A date part that no Play press writes (a damaged or edited file) reads as absent: a bad year or
// month as 0, which is no day before today; a bad day as no saved date at all, the first Play.
TEST_F(Daily, DatePartsOutsideTheirRangeReadAsAbsent) {
  struct Case {
    const char* what;
    const char* key;
    plat::Value value;
    bool firstPlay;
  } cases[] = {
      {"year 2^31", "lastYear", std::int64_t{1} << 31, false},
      {"year far back", "lastYear", -(std::int64_t{1} << 40), false},
      {"year 2^63-1", "lastYear", std::numeric_limits<std::int64_t>::max(), false},
      {"year 10000", "lastYear", 10000, false},
      {"month 12", "lastMonth", 12, false},
      {"month -1", "lastMonth", -1, false},
      {"day 0", "lastDay", 0, true},
      {"day 32", "lastDay", 32, true},
      {"day far back", "lastDay", std::numeric_limits<std::int64_t>::min(), true},
      {"day as a text", "lastDay", "23", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    launch("2026-12-24T08:00:00Z", Day{2026, 11, 23}, 2, 4);  // the next day, when intact
    plat::Store& date = game().platform().stores.open("hCW");
    date.set(c.key, c.value);
    date.flush();
    relaunch();
    play();
    json s = state();
    EXPECT_EQ(s["shuHelp_mc"], 1) << "no bonus";
    EXPECT_EQ(disk()["disk"]["zellivo"]["helpsNum"], 2);
    EXPECT_EQ(s["videoShowingTimes"], c.firstPlay ? 0 : 4);
    EXPECT_EQ(disk()["disk"]["zellivo"]["videoShowingTimes"], c.firstPlay ? 0 : 4);
    EXPECT_EQ(savedDate(), dateJson({2026, 11, 24})) << "today is saved over it";
  }
}

TEST_F(Daily, ADateStoreWithOnlyADayReadsTheMissingPartsAsZero) {
  plat::Store& date = game().platform().stores.open("hCW");
  date.set("lastDay", 23);
  date.flush();
  launch("2026-12-24T08:00:00Z", std::nullopt, 2, 1);
  play();
  json s = state();
  EXPECT_EQ(s["shuHelp_mc"], 1) << "year 0 is no day before today";
  EXPECT_EQ(s["videoShowingTimes"], 1);
  EXPECT_EQ(savedDate(), dateJson({2026, 11, 24}));
}

}  // namespace
}  // namespace sowar::testing
