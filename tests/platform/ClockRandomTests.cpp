#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <set>

#include "platform/Headless.h"
#include "platform/Services.h"

using namespace plat;

namespace {

constexpr std::int64_t kHour = 3600 * 1000, kDay = 24 * kHour;

TEST(Clock, UtcPartsOfAnInstant) {
  HeadlessClock clock;
  std::int64_t ms = *parseUtc("2026-12-24T08:00:00Z") + 1234;
  DateParts p = clock.utc(ms);
  EXPECT_EQ(p.year, 2026);
  EXPECT_EQ(p.month, 11);  // December
  EXPECT_EQ(p.day, 24);
  EXPECT_EQ(p.hour, 8);
  EXPECT_EQ(p.second, 1);
  EXPECT_EQ(p.millisecond, 234);
  DateParts before = clock.utc(-1);  // one millisecond before the epoch
  EXPECT_EQ(before.year, 1969);
  EXPECT_EQ(before.month, 11);
  EXPECT_EQ(before.day, 31);
  EXPECT_EQ(before.millisecond, 999);
  EXPECT_EQ(formatUtc(ms), "2026-12-24T08:00:01.234Z");
}

TEST(Clock, ParseUtcAcceptsTheLaunchFormOnly) {
  EXPECT_EQ(parseUtc("1970-01-01T00:00:00Z"), 0);
  EXPECT_EQ(parseUtc("2024-02-29T12:00:00.5Z"), *parseUtc("2024-02-29T12:00:00Z") + 500);
  EXPECT_EQ(parseUtc("2026-01-01T01:00:00+01:00"), parseUtc("2026-01-01T00:00:00Z"));
  EXPECT_FALSE(parseUtc("2025-02-29T00:00:00Z"));
  EXPECT_FALSE(parseUtc("2026-12-24"));
  EXPECT_FALSE(parseUtc("2026-12-24T08:00:00"));
  EXPECT_FALSE(parseUtc("2026-12-24T08:00:00Zjunk"));
}

TEST(Clock, DayNumbersCountWholeCalendarDays) {
  struct Case {
    std::int64_t year, month, day, expected;
  } cases[] = {
      {1970, 0, 1, 0},
      {1969, 11, 31, -1},
      {2000, 1, 29, 11016},      // a leap day of a year divisible by 400
      {2026, 11, 24, 20811},
      {2026, 12, 1, 20819},      // month 12: January of the next year
      {2027, -1, 1, 20788},      // month -1: December of the year before
      {2026, 11, 0, 20787},      // day 0: the last day of the month before
      {2026, 11, 32, 20819},     // past the month's end: into the next
      {0, 0, 1, -719528},
      {-1, 11, 31, -719529},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dayNumber(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;
  // The day number of an instant's UTC date is its whole days since the epoch.
  HeadlessClock clock;
  for (const char* at : {"2026-12-24T00:00:00Z", "2026-12-24T23:59:59.999Z", "1969-07-20T20:17:00Z", "2400-02-29T12:00:00Z"}) {
    std::int64_t ms = *parseUtc(at);
    DateParts p = clock.utc(ms);
    std::int64_t days = ms >= 0 ? ms / kDay : -((-ms + kDay - 1) / kDay);
    EXPECT_EQ(dayNumber(p.year, p.month, p.day), days) << at;
  }
  // Parts far outside any calendar are held at a bound instead of overflowing.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max(), kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(dayNumber(kMax, kMax, kMax), dayNumber(1'000'000'000'000, 1'000'000'000'000, 1'000'000'000'000));
  EXPECT_EQ(dayNumber(kMin, kMin, kMin), dayNumber(-1'000'000'000'000, -1'000'000'000'000, -1'000'000'000'000));
  EXPECT_LT(dayNumber(kMin, 0, 1), 0);
  EXPECT_GT(dayNumber(kMax, 0, 1), 0);
}

TEST(Clock, LocalMidnightsAcrossDaylightSavingInBerlin) {
  HeadlessClock clock(0, "Europe/Berlin");
  auto midnight = [&](int y, int m, int d) { return clock.localMs(DateParts{y, m, d}); };
  EXPECT_EQ(midnight(2026, 0, 15), *parseUtc("2026-01-14T23:00:00Z"));  // CET, +1
  EXPECT_EQ(midnight(2026, 6, 15), *parseUtc("2026-07-14T22:00:00Z"));  // CEST, +2
  // Clocks change on 2026-03-29 at 02:00 and on 2026-10-25 at 03:00, after those midnights.
  EXPECT_EQ(midnight(2026, 2, 29) - midnight(2026, 2, 28), kDay);
  EXPECT_EQ(midnight(2026, 2, 30) - midnight(2026, 2, 29), 23 * kHour);  // spring forward
  EXPECT_EQ(midnight(2026, 2, 30) - midnight(2026, 2, 28), 47 * kHour);
  EXPECT_EQ(midnight(2026, 9, 26) - midnight(2026, 9, 25), 25 * kHour);  // autumn back
  EXPECT_EQ(midnight(2026, 4, 2) - midnight(2026, 4, 1), kDay);
  // Parts out of range roll over as calendar arithmetic does.
  EXPECT_EQ(midnight(2026, 11, 32), midnight(2027, 0, 1));
  EXPECT_EQ(clock.localMs(DateParts{2026, 0, 15, 0, 0, 0, 1500}), midnight(2026, 0, 15) + 1500);

  // The process's own zone is left as it was.
  const char* tz = std::getenv("TZ");
  std::string before = tz ? tz : "(unset)";
  HeadlessClock utc(0, "UTC");
  EXPECT_EQ(utc.localMs(DateParts{2026, 2, 29}), *parseUtc("2026-03-29T00:00:00Z"));
  tz = std::getenv("TZ");
  EXPECT_EQ(tz ? tz : "(unset)", before);
  EXPECT_TRUE(knownTimeZone("Europe/Berlin"));
  EXPECT_FALSE(knownTimeZone("Mars/Olympus"));
}

TEST(Clock, HeadlessFramesAddUpToWholeSeconds) {
  HeadlessClock clock(1000);
  for (int i = 0; i < 30; ++i) clock.advanceFrame(30);
  EXPECT_EQ(clock.nowMs(), 2000);
  clock.advanceFrame(30);
  EXPECT_EQ(clock.nowMs(), 2033);
  clock.set(5000);
  for (int i = 0; i < 90; ++i) clock.advanceFrame(30);
  EXPECT_EQ(clock.nowMs(), 8000);
  for (int i = 0; i < 7; ++i) clock.advanceFrame(7);
  EXPECT_EQ(clock.nowMs(), 9000);
}

TEST(Random, UniformStaysInRangeAndSpreads) {
  Random r(7);
  int buckets[10] = {};
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    double u = r.uniform();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    ++buckets[static_cast<int>(u * 10)];
  }
  for (int b : buckets) EXPECT_NEAR(b, n / 10, n / 100);  // within 10 % of the expected count
}

TEST(Random, SameSeedSameSequenceOtherwiseDifferent) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    double x = a.uniform();
    EXPECT_EQ(x, b.uniform());
    differs |= x != c.uniform();
  }
  EXPECT_TRUE(differs);
  Random u1, u2;  // unseeded
  std::set<std::uint64_t> seen{u1.next(), u2.next()};
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
