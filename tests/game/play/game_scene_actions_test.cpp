// The game screen's buttons and service callbacks: hints with and without coins, the store that
// opens by itself once per run, the coin counter's change labels, the reward button, and the
// callbacks a destroyed screen leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Utils/color_utils.h"
#include "play/ExtraWordsView.h"
#include "screens/StoreScene.h"
#include "tests/game/play/game_scene_fixture.h"

namespace {

using engine::Label;
using engine::Node;

class GameSceneActionsTest : public game_testing::GameSceneTest {
 protected:
  // changeCredit takes a difference, so the wanted balance is turned into one. Once a screen is
  // up, this also adds a change label to its coin button, so the tests set the balance before
  // start.
  static void setCredit(int v) { Player::getInstance()->changeCredit(v - credit()); }
  // Counts the stores directly on the current screen, so a second one opened by mistake shows up
  // as 2.
  static int stores() {
    int n = 0;
    for (Node* child : screen()->getChildren()) n += dynamic_cast<StoreScene*>(child) != nullptr;
    return n;
  }
  static Node* coinButton() { return screen()->findByName("creditLabel")->getParent(); }
  // The change labels on the coin button.
  static std::vector<Label*> changeLabels() {
    // The balance itself is a label on the same button and is left out by its name; the rest come
    // in the order they were added.
    std::vector<Label*> out;
    for (Node* child : coinButton()->getChildren())
      if (auto* l = dynamic_cast<Label*>(child); l && l->getName() != "creditLabel") out.push_back(l);
    return out;
  }
};

TEST_F(GameSceneActionsTest, HintCostsFiftyAndNeedsFifty) {
  struct Case {
    int credit;
    int after;
    std::string row;
    bool message;
  } cases[] = {{50, 0, "H", false}, {51, 1, "H", false}, {49, 49, "", true}, {0, 0, "", true}};
  // The cases sit on both sides of the price: 50 and 51 buy a letter and leave 0 and 1, while 49
  // and 0 keep their coins and get the message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.credit);
    analytics().clear();
    setCredit(c.credit);
    // Forgets the saved level and goes back to the first one. Otherwise the H bought in one case
    // would come back in the next, whose first row must start empty.
    engine::KeyValueStore::get().remove("gameDataEN_new");
    engine::KeyValueStore::get().setInt("lastLevelEN", 0);
    GameScene* s = start();
    s->onHint();
    EXPECT_EQ(credit(), c.after);
    EXPECT_EQ(grid()->getSavedState().front(), c.row);
    EXPECT_EQ(s->getChildByName("notification") != nullptr, c.message);
    if (!c.message) {
      EXPECT_EQ(analytics().back(), "logHintUse 0");
      // The quotes are part of the search, so only a string that is exactly H matches, not the
      // start of HAT. It shows that the bought letter is saved at once.
      EXPECT_NE(savedState().find("\"H\""), std::string::npos);
    }
    // Takes down this case's screen before the next case changes the balance and the store.
    engine::Engine::get().reset();
  }
}

TEST_F(GameSceneActionsTest, WithoutCoinsTheStoreOpensByItselfOncePerRun) {
  // The flag that allows the store to open by itself. The first hint that cannot be paid uses it
  // up, so the second one below adds no store.
  engine::KeyValueStore::get().setBool("IsFirstOfSessionWithoutMoney", true);
  setCredit(10);
  GameScene* s = start();
  s->onHint();
  EXPECT_EQ(stores(), 1);
  // The text is the last child of the notification; the cast to Label below relies on that order.
  auto* message = s->getChildByName("notification")->getChildren().back();
  EXPECT_EQ(static_cast<Label*>(message)->getString(), "You don't have enough credits, buy now!");
  // The message is drawn after the store, above its veil: the player reads why the store opened.
  const auto& children = s->getChildren();
  // Index of the first matching child. A node that is not there would give the size of the list,
  // but the checks above have already found both.
  auto at = [&](auto match) {
    return std::find_if(children.begin(), children.end(), match) - children.begin();
  };
  EXPECT_GT(at([](Node* n) { return n->getName() == "notification"; }),
            at([](Node* n) { return dynamic_cast<StoreScene*>(n) != nullptr; }));
  EXPECT_FALSE(engine::KeyValueStore::get().getBool("IsFirstOfSessionWithoutMoney", true));
  s->onHint();
  EXPECT_EQ(stores(), 1);
}

TEST_F(GameSceneActionsTest, StoreIsCentredAndSizedFromTheWidth) {
  GameScene* s = start();
  s->openStore();
  StoreScene* store = nullptr;
  for (Node* child : s->getChildren())
    if (auto* st = dynamic_cast<StoreScene*>(child)) store = st;
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getLocalZOrder(), INT_MAX);
  // The numbers follow from a view of 540 by 960: 0.8 * 540 = 432 wide and 0.9 * 540 = 486 high,
  // with margins of (540 - 432) / 2 = 54 and (960 - 486) / 2 = 237.
  EXPECT_FLOAT_EQ(store->getContentSize().width, 432);
  EXPECT_FLOAT_EQ(store->getContentSize().height, 486);
  EXPECT_FLOAT_EQ(store->getPositionX(), 54);
  EXPECT_FLOAT_EQ(store->getPositionY(), 237);
}

TEST_F(GameSceneActionsTest, HintOnACompleteGridDoesNothing) {
  setCredit(100);
  GameScene* s = start();
  s->checkWord(U"HAT");
  s->checkWord(U"THAT");
  s->onHint();
  // HAT and THAT complete the grid and earn one coin each, 100 + 2; the hint after them takes
  // nothing.
  EXPECT_EQ(credit(), 102);
}

TEST_F(GameSceneActionsTest, CounterShowsEachChangeWithItsSignAndColour) {
  // Set before the screen exists, so this change leaves no label and only the three below are
  // counted.
  setCredit(125);
  start();
  Player::getInstance()->changeCredit(50);
  Player::getInstance()->changeCredit(-50);
  // A change of zero gets a label too, without a sign.
  Player::getInstance()->changeCredit(0);
  auto* balance = coinButton()->getChildByName<Label>("creditLabel");
  EXPECT_EQ(balance->getString(), "125");
  std::vector<Label*> labels = changeLabels();
  ASSERT_EQ(labels.size(), 3u);
  const engine::Color4B plus = color_utils::positive_reaction(), minus = color_utils::negative_reaction();
  EXPECT_EQ(labels[0]->getString(), "+50");
  EXPECT_EQ(labels[0]->getColor(), plus.rgb());
  EXPECT_EQ(labels[1]->getString(), "-50");
  EXPECT_EQ(labels[1]->getColor(), minus.rgb());
  EXPECT_EQ(labels[2]->getString(), "0");
  EXPECT_EQ(labels[0]->getLocalZOrder(), 100);
  // The labels remove themselves; after 1.6 seconds only the balance is left on the button.
  run(1.6f);
  EXPECT_TRUE(changeLabels().empty());
}

TEST_F(GameSceneActionsTest, RewardButtonComesWithAReadyVideoAndGoesWhenPressed) {
  // The video is ready before the screen starts, so the button is there from the beginning without
  // a callback.
  services::RewardAds::get().setReady("rewarded", true);
  GameScene* s = start();
  Node* button = s->getChildByName("rewardButton");
  ASSERT_NE(button, nullptr);
  EXPECT_FLOAT_EQ(button->getBoundingBox().maxX(), 536);
  EXPECT_FLOAT_EQ(button->getBoundingBox().minY(), 464);
  s->onWatchVideo(button);
  EXPECT_EQ(s->getChildByName("rewardButton"), nullptr);
  // Two ready reports in a row must still leave a single button.
  s->onVideoReady();
  s->onVideoReady();
  int buttons = 0;
  for (Node* child : s->getChildren()) buttons += child->getName() == "rewardButton";
  EXPECT_EQ(buttons, 1);
}

TEST_F(GameSceneActionsTest, RewardButtonJumpsHomeWhenHintsFailQuickly) {
  services::RewardAds::get().setReady("rewarded", true);
  setCredit(0);
  GameScene* s = start();
  Node* button = s->getChildByName("rewardButton");
  const engine::Vec2 home = button->getPosition();
  // With no coins both hints fail, and each failure makes the button jump. The second comes 0.2
  // seconds after the first, when the button may be away from its place; a jump that took that
  // height as its home would leave the button displaced.
  s->onHint();
  run(0.2f);
  s->onHint();
  run(0.9f);
  EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(button->getPositionY(), home.y);
}

TEST_F(GameSceneActionsTest, NoVideoNoRewardButtonUntilOneIsReady) {
  GameScene* s = start();
  EXPECT_EQ(s->getChildByName("rewardButton"), nullptr);
  // Called through the manager, as the ad service's report would arrive, so this also shows that
  // the screen has registered both callbacks.
  ThirdPartyManager::getInstance()->adAvailableCallback();
  EXPECT_NE(s->getChildByName("rewardButton"), nullptr);
  const int before = credit();
  ThirdPartyManager::getInstance()->rewardCallback();
  EXPECT_EQ(credit(), before + 50);
}

TEST_F(GameSceneActionsTest, ExtraWordsPanelOpensBelowTheGrid) {
  GameScene* s = start();
  // AT is an extra word of this level, not one of the grid's, so the panel has a row to show.
  s->checkWord(U"AT");
  s->onExtraWords();
  ExtraWordsView* panel = nullptr;
  for (Node* child : s->getChildren())
    if (auto* p = dynamic_cast<ExtraWordsView*>(child)) panel = p;
  ASSERT_NE(panel, nullptr);
  // This is about drawing order; the next test checks the place on the screen.
  EXPECT_EQ(panel->getLocalZOrder(), 0);
}

// The grid is drawn above the panel: however many rows, the panel keeps to the space below the
// grid and scrolls the rows it cannot show.
TEST_F(GameSceneActionsTest, ALongExtraWordsListStaysBelowTheGrid) {
  for (size_t n : {size_t{1}, size_t{4}, size_t{13}, size_t{40}}) {
    SCOPED_TRACE(std::to_string(n) + " extra words");
    GameScene* s = start();
    // Fills the list directly, since checkWord could not add the same word n times.
    s->whites.assign(n, "TA");
    s->onExtraWords();
    ExtraWordsView* panel = nullptr;
    for (Node* child : s->getChildren())
      if (auto* p = dynamic_cast<ExtraWordsView*>(child)) panel = p;
    ASSERT_NE(panel, nullptr);
    // Both are children of the screen, so their boxes share one coordinate system and can be
    // compared as they are.
    const engine::Rect box = panel->getBoundingBox(), grid = s->getChildByName("swv")->getBoundingBox();
    EXPECT_LT(box.maxY(), grid.minY());
    EXPECT_GT(box.minY(), 0.f);
    // Four rows still fit under the grid and 13 do not; the space is smaller than the whole view,
    // where twelve fit.
    EXPECT_EQ(panel->findByName("rows") != nullptr, n > 4);
  }
}

TEST_F(GameSceneActionsTest, DestroyedScreenClearsOnlyItsOwnCallbacks) {
  // Both screens register on the same two singletons, so the newer one's callbacks replace the
  // older one's.
  GameScene* older = GameScene::create();
  older->retain();
  GameScene* newer = GameScene::create();
  newer->retain();
  engine::Engine::get().step(game_testing::kFrame);  // the pool lets go; only our references are left
  // Destroys the older screen while the newer one's callbacks are in place. If its destructor
  // cleared them without checking whose they are, the living screen would no longer hear of coins
  // or videos.
  older->release();
  ThirdPartyManager* ads = ThirdPartyManager::getInstance();
  EXPECT_TRUE(Player::getInstance()->onCreditChanged);
  EXPECT_TRUE(ads->rewardCallback);
  EXPECT_TRUE(ads->adAvailableCallback);
  // The owner of the callbacks goes now, so they must be emptied; one left behind would call into
  // a destroyed screen.
  newer->release();
  EXPECT_FALSE(Player::getInstance()->onCreditChanged);
  EXPECT_FALSE(ads->rewardCallback);
  EXPECT_FALSE(ads->adAvailableCallback);
}

}  // namespace
