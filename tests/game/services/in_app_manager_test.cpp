// Purchase grants: each pack's credits and analytics value, nothing for any other name, a grant
// per reported success, on the main thread even when the service reports from its own.
#include "services/InAppManager.h"

#include <gtest/gtest.h>

#include "Utils/coin_packs.h"
#include "engine/harness/harness.h"
#include "engine/platform/host_bridge.h"
#include "services/host_classes.h"
#include "tests/game/services/game_services_fixture.h"

namespace {

// Checks purchase results from two sides: by calling grant() directly, and by sending harness
// commands that act as the purchase service. SetUp replaces the analytics host method with one
// that records its integer in purchases, and does so before the manager is initialised. Credits
// are read from the shared Player, which starts each test at 125. Results that arrive through the
// service take effect only when a frame drains the main thread's queue.
class InAppManagerTest : public game_services_testing::GameServicesTest {
 protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    engine::host::registerMethod(
        services::host_classes::kAnalyticsClass, "logPurchase", "(I)V",
        [this](const std::vector<engine::HostArg>& args) { purchases.push_back(std::get<int>(args.at(0))); });
    ThirdPartyManager::init();
    frame();
  }
  std::vector<int> purchases;
};

TEST_F(InAppManagerTest, EachPackGrantsItsCreditsAndLogsItsValue) {
  const struct {
    const char* product;
    int credits, value;
  } packs[] = {{"coin_5", 500, 4}, {"coin_6", 1200, 5}, {"coin_7", 2600, 6}, {"coin_8", 5000, 7}};
  for (size_t i = 0; i < 4; ++i) {
    const auto& p = packs[i];
    // Credits add up over the loop, so each pack is measured by the difference it makes.
    int before = Player::getInstance()->credit;
    purchases.clear();
    ASSERT_TRUE(InAppManager::grant(p.product));
    EXPECT_EQ(Player::getInstance()->credit - before, p.credits) << p.product;
    EXPECT_EQ(purchases, std::vector<int>{p.value}) << p.product;
    EXPECT_EQ(coin_packs::kPacks[i].credits, p.credits) << "the store shows what is granted";
  }
}

TEST_F(InAppManagerTest, OtherNamesGrantNothing) {
  // A name must match exactly: a bare prefix, a neighbouring number, an extra digit or space and
  // other capitals are all refused.
  for (const char* name : {"coin_", "coin_4", "coin_9", "coin_50", "coin_5 ", "COIN_5", ""}) {
    EXPECT_FALSE(InAppManager::grant(name)) << name;
  }
  // Seven bytes, the last one a zero. A comparison that stopped at the zero would take this for
  // coin_5.
  EXPECT_FALSE(InAppManager::grant(std::string("coin_5\0", 7)));
  EXPECT_EQ(Player::getInstance()->credit, 125);
  EXPECT_TRUE(purchases.empty());
}

TEST_F(InAppManagerTest, EverySuccessGrantsOnTheMainThreadAndFailuresNothing) {
  using engine::harness::runLine;
  int changes = 0;
  Player::getInstance()->onCreditChanged = [&](int32_t) { ++changes; };
  ASSERT_EQ(runLine("purchase success coin_6"), "");
  EXPECT_EQ(Player::getInstance()->credit, 125) << "granted only when the main thread drains";
  frame();
  ASSERT_EQ(runLine("purchase success coin_6"), "");
  ASSERT_EQ(runLine("purchase failure coin_8"), "");
  ASSERT_EQ(runLine("purchase cancel coin_8"), "");
  frame();
  // Two successes of 1200 make 125 + 2400 = 2525; the failure and the cancel add nothing, though
  // they name a larger pack.
  EXPECT_EQ(Player::getInstance()->credit, 125 + 2 * 1200);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(purchases, (std::vector<int>{5, 5}));
  // The callback refers to the local changes, so it must not outlive this test.
  Player::getInstance()->onCreditChanged = nullptr;
}

TEST_F(InAppManagerTest, KeepsTheListAndPrintsRequestFailures) {
  InAppManager manager;
  manager.onProductRequestSuccess({{"coin_5", "$0.99"}});
  EXPECT_TRUE(manager.products.empty()) << "kept on the main thread";
  frame();
  ASSERT_EQ(manager.products.size(), 1u);
  testing::internal::CaptureStdout();
  // No frame runs before the check, so both messages must be printed straight away and not queued.
  manager.onInitialized(true);
  manager.onProductRequestFailure("offline");
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "IAP initialized\nIAP onRequestFailure offline\n");
}

}  // namespace
