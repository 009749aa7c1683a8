// Reminder scheduling: the delay to the next 21:00 for the times of day that matter, the three
// reminders replacing the earlier ones, and the real local-time source under a fixed time zone.
#include "services/nots.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/base/clock.h"
#include "services/host_classes.h"
#include "tests/game/services/game_services_fixture.h"

namespace {

struct Moment {
  int h, m, s;
  int first;
};

const Moment kMoments[] = {
    {12, 0, 0, 32400},    // 21:00 today
    {20, 58, 19, 101},    // 101 s away: still today
    {20, 58, 21, 86499},  // 99 s away: tomorrow
    {23, 30, 0, 77400},  {0, 0, 0, 75600}, {21, 0, 0, 86400}, {20, 58, 20, 100},
};

TEST(Nots, DelayToTheFirstReminder) {
  for (const Moment& t : kMoments)
    EXPECT_EQ(nots::delay_to_first(t.h, t.m, t.s), t.first) << t.h << ":" << t.m << ":" << t.s;
}

std::tm twentyFiftyEightNineteen() {
  std::tm t{};
  t.tm_hour = 20, t.tm_min = 58, t.tm_sec = 19;
  return t;
}

class NotsTest : public game_services_testing::GameServicesTest {
 protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    engine::clock::pin(1700000000LL * 1000000);
  }
  void TearDown() override {
    nots::set_local_time_source(nullptr);
    engine::clock::unpin();
    GameServicesTest::TearDown();
  }
  // The reminders as (id, seconds from now).
  std::vector<std::pair<int, int64_t>> pending() {
    std::vector<std::pair<int, int64_t>> out;
    for (const auto& r : services::host_classes::pendingReminders())
      out.push_back({r.id, r.due - 1700000000});
    return out;
  }
};

TEST_F(NotsTest, ThreeRemindersThreeAndSevenDaysApartReplaceTheOldOnes) {
  nots::set_local_time_source(twentyFiftyEightNineteen);
  nots::set_daily_notification();
  nots::set_daily_notification();  // the next start replaces them
  using P = std::pair<int, int64_t>;
  EXPECT_EQ(pending(), (std::vector<P>{{1, 101}, {2, 101 + 259200}, {3, 101 + 604800}}));
  for (const auto& r : services::host_classes::pendingReminders()) EXPECT_EQ(r.text, "Let's find new words.");
  EXPECT_EQ(events("host").size(), 12u);  // cancel and show for each id, twice
}

TEST_F(NotsTest, TheTextFollowsTheLanguage) {
  Localization::getInstance()->setLanguageCode(1);
  nots::set_daily_notification();
  EXPECT_EQ(services::host_classes::pendingReminders().at(0).text, "Hadi YENİ kelimeler bulalım.");
}

TEST_F(NotsTest, LocalTimeComesFromTheEngineClock) {
  const char* saved = getenv("TZ");
  std::string old = saved ? saved : "";
  setenv("TZ", "UTC", 1);
  tzset();
  // 1700000000 is 22:13:20 UTC: tomorrow's 21:00 is 82000 s away.
  nots::set_daily_notification();
  EXPECT_EQ(pending().at(0), (std::pair<int, int64_t>{1, 82000}));
  engine::clock::pin((1700000000LL - 36800) * 1000000);  // 12:00:00 UTC
  nots::set_daily_notification();
  EXPECT_EQ(services::host_classes::pendingReminders().at(0).due - (1700000000 - 36800), 32400);
  if (saved)
    setenv("TZ", old.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
