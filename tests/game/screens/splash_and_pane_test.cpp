// The splash screen's title layout and where it leads, and the settings pane: its language tiles,
// the sound toggle, closing it and picking a language.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "Utils/w_utils.h"
#include "design/LevelDesignScene.h"
#include "engine/ui/push_button.h"
#include "play/GameScene.h"
#include "play/Letter.h"
#include "screens/ChooseLanguagePane.h"
#include "screens/LanguageItem.h"
#include "screens/SplashScene.h"
#include "services/SoundPlayer.h"
#include "shell/GameConstants.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using engine::KeyValueStore;
using engine::Node;
using engine::Sprite;
using engine::ui::PushButton;

// Checks the splash's title tiles and timed exit, then the settings pane on a bare scene: its
// language tiles, sound toggle, close button and language choice. Each test puts its stored values
// and language in place before it shows a scene, since the screen is built from them, then taps
// controls found by name in the running scene. A choice that leads to another screen is checked
// one frame later through layer(), which looks only at the running scene. The expected positions
// are fractions of the 540 by 960 frame.
class SplashTest : public screens_testing::ScreensTest {
 protected:
  // Returns the title's tiles in the order they were added, which is spelling order. The tiles
  // carry differing z-orders, so their place among the splash's children can't be relied on for
  // this.
  static std::vector<Letter*> tiles(Node* splash) {
    std::vector<Letter*> out;
    for (Node* child : splash->getChildren())
      if (auto* tile = dynamic_cast<Letter*>(child)) out.push_back(tile);
    std::sort(out.begin(), out.end(),
              [](Letter* a, Letter* b) { return a->getArrivalOrder() < b->getArrivalOrder(); });
    return out;
  }
  // Tells the pressed look from the image of the tile's "bg" sprite. The sprite must exist, as the
  // lookup isn't checked for null.
  static bool pressed(Letter* tile) {
    return tile->getChildByName<Sprite>("bg")->getSource() == "letter_pressed.png";
  }
};

TEST_F(SplashTest, TheTitleSpellsTheDisplayNameInTwoRowsOfTiles) {
  struct Case {
    int lang;
    std::u32string first, second;
    float start;  // x of the first large tile, in widths
  } cases[] = {{0, U"MOLK", U"VIRAST", 0.38f}, {1, U"PERUTA", U"SONDEL", 0.3f}};
  for (const Case& c : cases) {
    Localization::getInstance()->setLanguageCode(c.lang);
    show(SplashScene::createScene());
    std::vector<Letter*> all = tiles(layer<SplashScene>());
    ASSERT_EQ(all.size(), c.first.size() + c.second.size());
    for (size_t i = 0; i < all.size(); ++i) {
      const bool big = i < c.first.size();
      const size_t k = big ? i : i - c.first.size();
      Letter* tile = all[i];
      EXPECT_EQ(tile->letter, std::u32string(1, big ? c.first[k] : c.second[k]));
      EXPECT_FLOAT_EQ(tile->getContentSize().width, big ? 0.12f * 540 : 0.08f * 540);
      // Large tiles step by 0.08 of the width from the language's own start, small ones by 0.06
      // from 0.35 in both languages. Small tile k = 1 is thus expected at 0.41 * 540 = 221.4.
      const float x = big ? c.start + 0.08f * k : 0.35f + 0.06f * k;
      EXPECT_NEAR(tile->getPositionX(), x * 540, 0.01f) << "tile " << i;
      // The height is random within a band, so only its limits can be checked: 624 give or take
      // 16.2 for the large row, 499.2 give or take 10.8 for the small one.
      const float y = big ? 0.65f * 960 : 0.52f * 960, wobble = big ? 0.03f * 540 : 0.02f * 540;
      EXPECT_GE(tile->getPositionY(), y - wobble);
      EXPECT_LT(tile->getPositionY(), y + wobble);
      EXPECT_GE(tile->getLocalZOrder(), 1);
      EXPECT_LE(tile->getLocalZOrder(), 10);
    }
    // Only the first large tile starts out pressed; the looks of the small row are left unchecked.
    EXPECT_TRUE(pressed(all[0]));
    for (size_t i = 1; i < c.first.size(); ++i) EXPECT_FALSE(pressed(all[i]));
    // The pops end at the tiles' own size.
    run(1.25f);
    for (Letter* tile : all) EXPECT_FLOAT_EQ(tile->getScale(), 1);
  }
}

TEST_F(SplashTest, AfterItsDelayItOffersTheLanguagePaneUntilALanguageIsChosen) {
  for (bool chosen : {false, true}) {
    KeyValueStore::get().setBool(KEY_LANGUAGE_SELECTED, chosen);
    show(SplashScene::createScene());
    SplashScene* splash = layer<SplashScene>();
    // The two runs straddle the splash's 2.5 s delay: with the frame that show() steps, about 2.42
    // s have passed here and about 2.57 s after the next run.
    run(2.4f);
    EXPECT_EQ(splash->getChildByName(ChooseLanguagePane::kName), nullptr);
    run(0.15f);
    if (chosen) {
      EXPECT_NE(layer<GameScene>(), nullptr);
      continue;
    }
    auto* pane = splash->getChildByName<ChooseLanguagePane>(ChooseLanguagePane::kName);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->getLocalZOrder(), 1000);
    // Closing without a choice plays on in the language of the start, and asks again next time.
    tap(find(ChooseLanguagePane::kCloseName));
    engine::Engine::get().step(game_testing::kFrame);
    EXPECT_NE(layer<GameScene>(), nullptr);
    EXPECT_FALSE(KeyValueStore::get().getBool(KEY_LANGUAGE_SELECTED, false));
  }
}

class PaneTest : public screens_testing::ScreensTest {
 protected:
  // Shows the pane as the only child of an empty scene, with no onClose set. Call it before
  // items(), which searches the running scene.
  ChooseLanguagePane* showPane() {
    engine::Scene* scene = engine::Scene::create();
    ChooseLanguagePane* pane = ChooseLanguagePane::create();
    scene->addChild(pane, INT_MAX);
    show(scene);
    return pane;
  }
  static std::vector<LanguageItem*> items() {
    std::vector<LanguageItem*> out;
    // Each tile is reached as the parent of its flag, so the result is English (language 0) first,
    // then Turkish (language 1).
    for (const char* name : {"flag_en", "flag_tr"})
      out.push_back(dynamic_cast<LanguageItem*>(find(name)->getParent()));
    return out;
  }
  static std::string progressOf(LanguageItem* item) {
    return item->getChildByName<engine::Label>("progress")->getString();
  }
};

TEST_F(PaneTest, TheTileOfTheLanguageInUseIsHighlightedAndEachShowsItsProgress) {
  // The two languages keep separate counters, "lastLevelEN" and "lastLevel". Different values here
  // would expose a tile that reads the other's, and the progress must stay the same whichever
  // language is in use.
  KeyValueStore::get().setInt("lastLevelEN", 12);
  KeyValueStore::get().setInt("lastLevel", 3);
  for (int lang : {0, 1}) {
    Localization::getInstance()->setLanguageCode(lang);
    showPane();
    std::vector<LanguageItem*> tiles = items();
    EXPECT_EQ(tiles[0]->getSource(), lang == 0 ? "lang_box_selected.png" : "lang_box.png");
    EXPECT_EQ(tiles[1]->getSource(), lang == 1 ? "lang_box_selected.png" : "lang_box.png");
    EXPECT_EQ(progressOf(tiles[0]), "12/600");
    EXPECT_EQ(progressOf(tiles[1]), "3/1800");
    EXPECT_EQ(tiles[0]->language, 0);
    EXPECT_EQ(tiles[1]->language, 1);
  }
}

TEST_F(PaneTest, ATileWithoutProgressShowsZeroOfZeroAndItsFlagReportsItsLanguage) {
  LanguageItem* item = LanguageItem::create();
  std::vector<int32_t> chosen;
  // The empty second argument stands for no progress and must give "0/0". The callback collects
  // every call, so the final comparison also proves that one tap reports just once.
  item->initWithLang(1, {}, [&chosen](int32_t lang) { chosen.push_back(lang); });
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(item);
  item->setPosition(270, 480);
  show(scene);
  EXPECT_EQ(progressOf(item), "0/0");
  tap(find("flag_tr"));
  EXPECT_EQ(chosen, std::vector<int32_t>{1});
}

TEST_F(PaneTest, TogglingSoundTwiceRestoresTheSettingAndTheImage) {
  showPane();
  auto* button = dynamic_cast<PushButton*>(find(ChooseLanguagePane::kSoundName));
  // The expectations are relative to the setting found at the start, so the test holds whether
  // sound begins on or off.
  const bool before = SoundPlayer::getInstance()->soundOn;
  const std::string image = button->getNormalImage();
  EXPECT_EQ(image, before ? "toggle_sound_on.png" : "toggle_sound_off.png");
  tap(button);
  EXPECT_NE(SoundPlayer::getInstance()->soundOn, before);
  EXPECT_EQ(button->getNormalImage(), before ? "toggle_sound_off.png" : "toggle_sound_on.png");
  tap(button);
  EXPECT_EQ(SoundPlayer::getInstance()->soundOn, before);
  EXPECT_EQ(button->getNormalImage(), image);
}

TEST_F(PaneTest, CloseRunsOnCloseThenRemovesThePane) {
  ChooseLanguagePane* pane = showPane();
  int closes = 0;
  pane->onClose = [&closes] { ++closes; };
  // The scene is kept because the pane may be destroyed once it closes; after the tap the pane is
  // looked up by name and its pointer is left alone.
  engine::Scene* scene = engine::Engine::get().getRunningScene();
  tap(find(ChooseLanguagePane::kCloseName));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(scene->getChildByName(ChooseLanguagePane::kName), nullptr);
}

TEST_F(PaneTest, PickingALanguageStoresItReloadsWordsAndPlaysItsOwnProgress) {
  KeyValueStore::get().setInt("lastLevelEN", 5);
  ChooseLanguagePane* pane = showPane();
  int closes = 0;
  pane->onClose = [&closes] { ++closes; };
  tap(find("flag_tr"));
  engine::Engine::get().step(game_testing::kFrame);
  EXPECT_TRUE(KeyValueStore::get().getBool(KEY_LANGUAGE_SELECTED, false));
  EXPECT_EQ(KeyValueStore::get().getInt("SelectedLanguage", -1), 1);
  EXPECT_EQ(Localization::getInstance()->getLanguageCode(), 1);
  // "kar" is the first line of the words_tr.txt that the fixture writes, so finding it shows that
  // the Turkish list has replaced the one loaded before.
  EXPECT_EQ(w_utils::word_list()[0], U"kar");
  ASSERT_NE(layer<GameScene>(), nullptr);
  EXPECT_EQ(layer<GameScene>()->level.levelId, "levels/tr/easy/level_1392.json");
  // With no Turkish counter stored, the first Turkish level starts and the counter moves to 1,
  // while the English one keeps its 5.
  EXPECT_EQ(KeyValueStore::get().getInt("lastLevel", 0), 1);
  EXPECT_EQ(KeyValueStore::get().getInt("lastLevelEN", 0), 5);
  // onClose belongs to closing without a choice; picking a language must not run it.
  EXPECT_EQ(closes, 0);
}

TEST_F(PaneTest, InDesignModeAPickedLanguageOpensTheLevelDesignScreen) {
  // The app mode decides which screen a pick opens, so it is set before the flag is tapped.
  Localization::getInstance()->setAppMode(1);
  showPane();
  tap(find("flag_en"));
  engine::Engine::get().step(game_testing::kFrame);
  EXPECT_NE(layer<LevelDesignScene>(), nullptr);
  EXPECT_EQ(Localization::getInstance()->getLanguageCode(), 0);
}

}  // namespace
