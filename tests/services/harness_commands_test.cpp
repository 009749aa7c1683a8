// The stand-ins' script commands: what each one drives, and the words they refuse.
#include <gtest/gtest.h>

#include "engine/harness/harness.h"
#include "tests/services/services_env.h"

namespace {

using engine::harness::runLine;

// One listener for three services: whatever a command sets off lands in the same list, so a report
// from the wrong service shows up as well.
struct Heard : services::RewardAds::Listener, services::VideoAds::Listener, services::Purchases::Listener {
  std::vector<std::string> lines;
  void adViewDidReceiveAd(const std::string& n) override { lines.push_back("loaded " + n); }
  void reward(const std::string& n, const std::string&, double) override { lines.push_back("reward " + n); }
  void unityAdsReady(const std::string& p) override { lines.push_back("ready " + p); }
  void unityAdsDidFinish(const std::string& p, services::VideoAds::FinishState s) override {
    lines.push_back("finish " + p + " " + std::to_string(static_cast<int>(s)));
  }
  // Start-up and product-list reports leave no line, which keeps the list to the effects of ad and
  // purchase commands.
  void onInitialized(bool) override {}
  void onSuccess(const services::Product& p) override { lines.push_back("bought " + p.name); }
  void onFailure(const services::Product& p, const std::string&) override {
    lines.push_back("failed " + p.name);
  }
  void onCanceled(const services::Product& p) override { lines.push_back("canceled " + p.name); }
  void onProductRequestSuccess(const std::vector<services::Product>&) override {}
  void onProductRequestFailure(const std::string&) override {}
};

class HarnessCommandsTest : public services_testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    services::RewardAds::get().init();
    services::RewardAds::get().setListener(&heard);
    services::VideoAds::get().init();
    services::VideoAds::get().setListener(&heard);
    services::Purchases::get().init();
    services::Purchases::get().setListener(&heard);
  }
  Heard heard;
};

TEST_F(HarnessCommandsTest, EachCommandDrivesItsNetwork) {
  // Each pair is a script line and the one report it must cause. The placement name picks the
  // network: "ad finish rewarded 2" goes to the rewards network and comes out as a reward, while
  // the same verb with rewardedVideo gives a finish. A state may be a number or a word, and "ad
  // reward" without a name means rewarded.
  const std::pair<const char*, const char*> cases[] = {
      {"ad ready rewarded", "loaded rewarded"},
      {"ad ready rewardedVideo", "ready rewardedVideo"},
      {"ad ready rewardedX", "loaded rewardedX"},  // any other name is an ad of the rewards network
      {"ad reward", "reward rewarded"},
      {"ad reward rewarded", "reward rewarded"},
      {"ad finish rewardedVideo 1", "finish rewardedVideo 1"},
      {"ad finish videoInterstitial completed", "finish videoInterstitial 2"},
      {"ad finish rewarded 2", "reward rewarded"},
      {"purchase success coin_7", "bought coin_7"},
      {"purchase failure coin_5", "failed coin_5"},
      {"purchase cancel coin_8", "canceled coin_8"},
  };
  for (const auto& [line, expected] : cases) {
    // Emptied for each case, so comparing with a one-element list proves that this line caused
    // exactly one report.
    heard.lines.clear();
    // An empty result means the line was accepted; a refused line returns some text.
    EXPECT_EQ(runLine(line), "") << line;
    EXPECT_EQ(heard.lines, std::vector<std::string>{expected}) << line;
  }
}

TEST_F(HarnessCommandsTest, ReadyAndUnreadyChangeAvailability) {
  EXPECT_EQ(runLine("ad ready videoInterstitial"), "");
  EXPECT_TRUE(services::VideoAds::get().isReady("videoInterstitial"));
  EXPECT_EQ(runLine("ad unready videoInterstitial"), "");
  EXPECT_FALSE(services::VideoAds::get().isReady("videoInterstitial"));
  EXPECT_EQ(runLine("ad finish rewarded 1"), "");  // closes the video without a reward
  // Three commands ran but one report arrived: neither unready nor a finish with state 1 on the
  // rewards network tells the listener anything.
  EXPECT_EQ(heard.lines, std::vector<std::string>{"ready videoInterstitial"});
}

TEST_F(HarnessCommandsTest, BadWordsStopTheRunUnknownProductsDoNot) {
  // The refused lines cover missing words ("ad ready", "purchase success"), a state outside the
  // known ones (3), unknown verbs ("show", "refund") and an argument that reminders does not take.
  for (const char* line :
       {"ad", "ad ready", "ad finish rewardedVideo 3", "ad finish rewardedVideo", "ad show x", "purchase",
        "purchase refund coin_5", "purchase success", "reminders now"})
    EXPECT_NE(runLine(line), "") << line;
  // The command is well formed and just the product is unknown, so it is logged and the empty
  // result lets a script go on.
  EXPECT_EQ(runLine("purchase success coin_9"), "");
  EXPECT_TRUE(logged("purchases: unknown product coin_9"));
  // Covers the loop above too: no refused line had a partial effect that reached a listener.
  EXPECT_TRUE(heard.lines.empty());
}

TEST_F(HarnessCommandsTest, CommandsAreListedForHelp) {
  std::vector<std::string> usage = engine::harness::usageLines();
  // The trailing space ends the command word, so a longer word that merely starts with "ad" would
  // not count as found.
  for (const char* name : {"ad ", "purchase ", "reminders "}) {
    bool found =
        std::any_of(usage.begin(), usage.end(), [&](const std::string& u) { return u.starts_with(name); });
    EXPECT_TRUE(found) << name;
  }
}

}  // namespace
