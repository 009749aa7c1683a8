// The coin store: the 2 x 2 grid of packs, the ribbon on product 7 alone, prices read once from
// the product list, buy buttons asking for their product, and the ways it closes.
#include "screens/StoreScene.h"

#include <gtest/gtest.h>

#include "engine/nodes/label.h"
#include "engine/ui/push_button.h"
#include "tests/game/services/game_services_fixture.h"

namespace {

using engine::Node;
using engine::ui::PushButton;

// Opens the store over a plain layer and checks it through its node tree, finding the tiles by
// name, coin_5 to coin_8, and the buy button inside each. SetUp initialises the purchase service
// but loads no product list, so a test that wants prices calls refresh() before open(). open()
// runs one frame before handing the store back. buy() looks inside the tile without a check, so
// the tile must exist.
class StoreSceneTest : public game_services_testing::GameServicesTest {
 protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    screen = engine::createObject<ZebBaseLayer>(engine::Color4B{0, 0, 0, 255});
    scene()->addChild(screen);
    services::Purchases::get().init();
  }
  StoreScene* open() {
    StoreScene* store = StoreScene::openOver(screen);
    frame();
    return store;
  }
  PushButton* buy(StoreScene* store, int number) {
    return dynamic_cast<PushButton*>(
        store->getChildByName("coin_" + std::to_string(number))->getChildByName("buy"));
  }
  ZebBaseLayer* screen = nullptr;
};

TEST_F(StoreSceneTest, PacksFormATwoByTwoGridWithTheirCreditsAndPrices) {
  services::Purchases::get().refresh();
  StoreScene* store = open();
  // With a = 108, w = 432 and h = 486 the centres are (108, 351), (324, 351), (108, 135) and (324,
  // 135), so coin_5 and coin_6 form the upper row.
  const float a = 0.2f * 540, w = 0.8f * 540, h = 0.9f * 540;
  const engine::Vec2 places[] = {{0.5f * w - a, 0.5f * h + a},
                                 {0.5f * w + a, 0.5f * h + a},
                                 {0.5f * w - a, 0.5f * h - a},
                                 {0.5f * w + a, 0.5f * h - a}};
  const char* credits[] = {"+500", "+1200", "+2600", "+5000"};
  const char* prices[] = {"$0.99", "$1.99", "$3.99", "$6.99"};
  for (int i = 0; i < 4; ++i) {
    Node* tile = store->getChildByName("coin_" + std::to_string(5 + i));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getPosition(), places[i]);
    EXPECT_EQ(dynamic_cast<engine::Label*>(tile->getChildByName("credits"))->getString(), credits[i]);
    EXPECT_EQ(buy(store, 5 + i)->getTitleText(), prices[i]);
    EXPECT_EQ(buy(store, 5 + i)->getTag(), 5 + i);
    EXPECT_EQ(tile->getChildByName("ribbon") != nullptr, i == 2) << "ribbon on coin_7 only";
  }
  Node* ribbon = store->getChildByName("coin_7")->getChildByName("ribbon");
  ASSERT_EQ(ribbon->getChildrenCount(), 1u);
  EXPECT_EQ(dynamic_cast<engine::Label*>(ribbon->getChildren()[0])->getString(), "HOT");
}

TEST_F(StoreSceneTest, PricesAreReadOnceWhenTheStoreIsBuilt) {
  services::Purchases::get().refresh();
  StoreScene* store = open();
  // This list gives coin_5 another price while the store is already open; the button must go on
  // showing the price it was built with.
  writeAsset("products.json", R"({"products": [{"name": "coin_5", "price": "$9.99"}]})");
  services::Purchases::get().init();
  services::Purchases::get().refresh();
  frame();
  EXPECT_EQ(buy(store, 5)->getTitleText(), "$0.99");
}

TEST_F(StoreSceneTest, WithoutAProductListTitlesAreEmptyAndBuyingStillAsks) {
  StoreScene* store = open();
  for (int n = 5; n <= 8; ++n) EXPECT_EQ(buy(store, n)->getTitleText(), "") << n;
  tap(buy(store, 5));
  ASSERT_EQ(events("purchase").size(), 1u);
  EXPECT_NE(events("purchase")[0].find("\"event\":\"requested\",\"product\":\"coin_5\""), std::string::npos);
  EXPECT_EQ(store->getParent(), screen) << "the store stays open after a purchase";
}

TEST_F(StoreSceneTest, OnlyATapOutsideThePanelOrTheCloseButtonCloses) {
  // The reference keeps the store alive once it has left its parent, so getParent() can still be
  // read after closing.
  engine::RefPtr<StoreScene> store = open();
  tapAt({270, 480});  // inside the panel, between the packs
  EXPECT_EQ(store->getParent(), screen);
  tapAt({20, 20});
  EXPECT_EQ(store->getParent(), nullptr);

  store = open();
  tap(store->getChildByName("close"));
  EXPECT_EQ(store->getParent(), nullptr);
}

TEST_F(StoreSceneTest, TheStoreSwallowsTouchesMeantForTheScreen) {
  bool reached = false;
  auto* listener = engine::TouchListener::create();
  listener->onTouchBegan = [&](engine::Touch*) { return reached = true; };
  // The listener is in place before the store opens, so a flag that stays false shows the store
  // took the touch.
  engine::Engine::get().getTouchDispatcher().addListener(listener, screen);
  open();
  tapAt({270, 480});
  EXPECT_FALSE(reached);
}

}  // namespace
