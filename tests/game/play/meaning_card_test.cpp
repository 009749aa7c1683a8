// The meaning card: a level played to its end in each language with taps on a solved row, an
// extra word of the panel and a word of the level complete list, checked against the same run
// without the taps; the meaning key; a new frame; a meanings file that comes later or not at all;
// and which rows a tap reaches.
#include "play/MeaningCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "Utils/Meanings.h"
#include "Utils/color_utils.h"
#include "engine/base/clock.h"
#include "engine/base/event_log.h"
#include "engine/base/random.h"
#include "engine/harness/dump.h"
#include "engine/harness/finger.h"
#include "engine/harness/harness.h"
#include "engine/platform/asset_fetch.h"
#include "engine/platform/view.h"
#include "play/ExtraWordsView.h"
#include "play/WordComp.h"
#include "screens/WinLevelScene.h"
#include "services/SoundPlayer.h"
#include "shell/AppDelegate.h"
#include "shell/GameHarness.h"
#include "shell/RoundedView.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using engine::Engine;
using engine::Label;
using engine::Node;
using engine::Vec2;
using engine::harness::runLine;

std::string fixture(const std::string& name) {
  return test_support::readWhole(std::string(MORVIL_TEST_DIR) + "/game/fixtures/data/" + name);
}

// One language's level: two target words (the second ends it) and an extra word without an entry.
struct Language {
  const char* name;
  int code;
  const char* levelPath;  // level index 0 of the language
  const char* level;
  const char* words;
  const char* meanings;  // fixture file
  const char* first;     // a target word with an entry of its own
  const char* firstKind;
  const char* firstSense;
  const char* extra;   // an extra word the file does not have
  const char* second;  // an inflected form of the first
  const char* secondKind;
  const char* none;
};

const Language kLanguages[] = {
    {"English", 0, "levels/en/easy/level_820.json", R"({"keywords": ["cat", "cats"]})", "cat\ncats\nact\n",
     "meanings_en.txt", "CAT", "noun", "1. feline mammal usually having thick soft fur", "ACT", "CATS",
     "CAT · noun", "No meaning found for this word"},
    {"Turkish", 1, "levels/tr/easy/level_1392.json", R"({"keywords": ["EV", "EVDE"]})", "EV\nEVDE\nDEV\n",
     "meanings_tr.txt", "EV", "isim", "1. Yalnız bir ailenin oturabileceği biçimde yapılmış yapı", "DEV",
     "EVDE", "EV · isim", "Bu kelimenin anlamı bulunamadı"},
};

// The texts of the card's labels named name, in drawing order.
std::vector<std::string> cardTexts(const std::string& name) {
  std::vector<std::string> out;
  Node* card = Engine::get().getRunningScene()->getChildByName(MeaningCard::kName);
  if (!card) return out;
  std::vector<Node*> todo{card};
  while (!todo.empty()) {
    Node* n = todo.back();
    todo.pop_back();
    if (auto* label = dynamic_cast<Label*>(n); label && n->getName() == name)
      out.push_back(label->getString());
    for (auto it = n->getChildren().rbegin(); it != n->getChildren().rend(); ++it) todo.push_back(*it);
  }
  return out;
}

MeaningCard* card() {
  return Engine::get().getRunningScene()->getChildByName<MeaningCard>(MeaningCard::kName);
}

// The row of letter boxes spelling word under root.
WordComp* rowOf(Node* root, const std::u32string& word) {
  if (auto* row = dynamic_cast<WordComp*>(root); row && row->word == word) return row;
  for (Node* child : root->getChildren())
    if (WordComp* row = rowOf(child, word)) return row;
  return nullptr;
}

Vec2 centreOf(Node* node) {
  const engine::Rect box = node->getWorldBoundingBox();
  return {box.midX(), box.midY()};
}

// The events file's lines without their times: the two runs start at different game times.
std::vector<std::string> eventLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  const std::regex time(R"("t":[0-9.e+-]+,?)");
  for (std::string line; std::getline(in, line);) lines.push_back(std::regex_replace(line, time, ""));
  return lines;
}

class MeaningCardTest : public screens_testing::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    registerGameHarnessCommands();
    SoundPlayer::preloadSounds();  // sounds are events only once the player knows their files
    Meanings::resetForTests();
  }
  void TearDown() override {
    if (engine::events::enabled()) engine::events::close();
    engine::asset_fetch::setFetcherForTests(nullptr);
    engine::clock::unpin();
    Meanings::resetForTests();
    if (Engine::get().getView()->getFrameSize() != engine::Size{540, 960}) {
      Engine::get().resizeFrame({540, 960});
      AppDelegate::applyScreenSetup(*Engine::get().getView());
    }
    ScreensTest::TearDown();
  }

  // The language's level, word list and meanings, and a fresh start of it: no saved state, the
  // first level, the first coins, the same random draws and clock for every run.
  void prepare(const Language& l) {
    Localization::getInstance()->setLanguageCode(l.code);
    writeAsset(Localization::getInstance()->localize("REPO"), l.words);
    writeAsset(Localization::getInstance()->localize("MEANINGS"), fixture(l.meanings));
    writeLevel(l.levelPath, l.level);
    w_utils::load_words();
    engine::KeyValueStore& store = engine::KeyValueStore::get();
    store.remove(Localization::getInstance()->localize("GS_GAMEDATA"));
    store.setInt(Localization::getInstance()->localize("CURRENT_LEVEL_TAG"), 0);
    std::filesystem::remove(dataFile("player.json"));
    Player::resetForTests();
    Meanings::resetForTests();
    engine::random::seed(7);
    engine::clock::pin(1700000000000000);
    Engine::get().reset();
  }

  // What a run leaves that the card must not change.
  struct Outcome {
    std::vector<std::string> events, dumps, states;
    std::vector<int> coins;
  };
  void checkpoint(Outcome& out) {
    out.dumps.push_back(engine::harness::dumpScene());
    out.states.push_back(stored(Localization::getInstance()->localize("GS_GAMEDATA")));
    out.coins.push_back(credit());
  }

  // A tap at p when the run taps, else the two frames a tap takes.
  static void tapOrWait(bool taps, Vec2 p) {
    if (taps) {
      test_support::tapAt(p);
    } else {
      Engine::get().step(game_testing::kFrame);
      Engine::get().step(game_testing::kFrame);
    }
  }

  // The level played to its end, with (or without) the taps that show and close cards.
  Outcome playLevel(const Language& l, bool taps) {
    prepare(l);
    const std::string events = (root / (std::string("events-") + (taps ? "taps" : "plain"))).string();
    EXPECT_TRUE(engine::events::open(events));
    Outcome out;
    start();
    run(0.5f);
    EXPECT_EQ(runLine(std::string("trace ") + l.first), "");
    run(0.5f);
    const Vec2 firstRow = centreOf(rowOf(grid(), w_utils::convert_to_w(l.first)));
    tapOrWait(taps, firstRow);
    if (taps) {
      EXPECT_EQ(cardTexts(MeaningCard::kPartOfSpeechName), std::vector<std::string>{l.firstKind});
      const auto senses = cardTexts(MeaningCard::kSenseName);
      EXPECT_FALSE(senses.empty());
      if (!senses.empty()) {
        EXPECT_EQ(senses.front(), l.firstSense);
      }
    }
    // The row under the card: the tap closes the card and reaches nothing else.
    tapOrWait(taps, firstRow);
    EXPECT_EQ(card(), nullptr) << "a tap closes the card";
    checkpoint(out);

    EXPECT_EQ(runLine(std::string("trace ") + l.extra), "");
    run(1.1f);  // the extra-words button's jump
    EXPECT_EQ(runLine("tap-node whitelistButton"), "");
    ExtraWordsView* panel = nullptr;
    for (Node* kid : screen()->getChildren())
      if (auto* p = dynamic_cast<ExtraWordsView*>(kid)) panel = p;
    EXPECT_NE(panel, nullptr);
    if (!panel) return out;
    // Without taps the panel is closed as any tap off its words closes it.
    const engine::Rect box = panel->getWorldBoundingBox();
    test_support::tapAt(taps ? centreOf(rowOf(panel, w_utils::convert_to_w(l.extra)))
                             : Vec2{box.midX(), box.minY() - 20});
    if (taps) {
      EXPECT_EQ(cardTexts(MeaningCard::kNoteName), std::vector<std::string>{l.none});
    }
    tapOrWait(taps, {box.midX(), box.midY()});
    EXPECT_EQ(card(), nullptr);
    checkpoint(out);

    EXPECT_EQ(runLine(std::string("trace ") + l.second), "");
    run(1.5f);
    EXPECT_NE(layer<WinLevelScene>(), nullptr) << "the level complete screen";
    if (!layer<WinLevelScene>()) return out;
    tapOrWait(taps, centreOf(rowOf(layer<WinLevelScene>(), w_utils::convert_to_w(l.second))));
    if (taps) {
      EXPECT_EQ(cardTexts(MeaningCard::kPartOfSpeechName), std::vector<std::string>{l.secondKind});
    }
    tapOrWait(taps, {20, 20});
    EXPECT_EQ(card(), nullptr);
    checkpoint(out);
    engine::events::close();
    out.events = eventLines(events);
    return out;
  }
};

TEST_F(MeaningCardTest, TapsOnFoundWordsShowTheirMeaningsAndChangeNothingElse) {
  for (const Language& l : kLanguages) {
    SCOPED_TRACE(l.name);
    const Outcome plain = playLevel(l, false);
    Outcome tapped = playLevel(l, true);
    // Each card says what it shows; that is the card's own, and comes out before the comparison.
    const std::string said[] = {std::string(l.first) + ". " + l.firstKind + ". " + l.firstSense,
                                std::string(l.extra) + ". " + l.none,
                                std::string(l.second) + ". " + l.secondKind};
    std::vector<std::string> cards;
    std::erase_if(tapped.events, [&](const std::string& e) {
      for (const std::string& speech : said)
        if (e.starts_with(R"({"type":"announce","text":")" + speech)) {
          cards.push_back(speech);
          return true;
        }
      return false;
    });
    EXPECT_EQ(cards, std::vector<std::string>(std::begin(said), std::end(said)));
    const auto sounds = std::count_if(plain.events.begin(), plain.events.end(), [](const std::string& e) {
      return e.find(R"("type":"sound")") != std::string::npos;
    });
    EXPECT_EQ(sounds, 4) << "three words and the win: the comparison covers sounds";
    EXPECT_EQ(tapped.coins, plain.coins);
    EXPECT_EQ(tapped.states, plain.states);
    EXPECT_EQ(tapped.events, plain.events);
    ASSERT_EQ(tapped.dumps.size(), plain.dumps.size());
    for (size_t i = 0; i < plain.dumps.size(); ++i)
      EXPECT_EQ(tapped.dumps[i], plain.dumps[i]) << "checkpoint " << i;
  }
}

TEST_F(MeaningCardTest, TheMeaningKeyShowsTheTypedWordOnceFoundElseTheWordFoundLast) {
  prepare(kLanguages[0]);
  start();
  run(0.5f);
  auto press = [](engine::Key key) { return Engine::get().key(engine::KeyEvent{.key = key}); };
  auto type = [](const std::string& text) { Engine::get().text(text); };
  EXPECT_FALSE(press(MeaningCard::kKey)) << "nothing found yet, nothing to show";
  EXPECT_EQ(card(), nullptr);

  type("cat");
  press(engine::Key::enter);
  type("cats");  // not entered: the key must not tell whether it is a word
  ASSERT_EQ(wheel()->selectedWord(), U"CATS");
  ASSERT_TRUE(press(MeaningCard::kKey));
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->getWord(), U"CAT");
  // Keys and letters reach only the card; Escape closes the card and keeps the typed letters.
  const int coins = credit();
  type("a");
  press(engine::Key::backspace);
  press(GameScene::kHintKey);
  EXPECT_EQ(credit(), coins) << "no hint bought under the card";
  press(engine::Key::escape);
  EXPECT_EQ(card(), nullptr);
  EXPECT_EQ(wheel()->selectedWord(), U"CATS");
  EXPECT_EQ(screen()->users, std::vector<std::string>{"CAT"});

  press(engine::Key::escape);
  type("act");
  press(engine::Key::enter);
  press(MeaningCard::kKey);
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->getWord(), U"ACT") << "the word found last";
  press(MeaningCard::kKey);
  EXPECT_EQ(card(), nullptr) << "the key closes its card";
  type("cat");
  press(MeaningCard::kKey);
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->getWord(), U"CAT") << "a found word typed again";
  press(engine::Key::space);
  EXPECT_EQ(card(), nullptr);

  press(engine::Key::escape);
  type("cats");
  press(engine::Key::enter);
  run(1.5f);
  ASSERT_NE(layer<WinLevelScene>(), nullptr);
  ASSERT_TRUE(press(MeaningCard::kKey));
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->getWord(), U"CATS") << "the level complete screen: the last word of its list";
  press(engine::Key::enter);
  EXPECT_EQ(card(), nullptr);
  EXPECT_TRUE(layer<WinLevelScene>()) << "Return closed the card, not the screen";
}

TEST_F(MeaningCardTest, ANewFrameLaysTheCardOutAgainSayingTheSame) {
  prepare(kLanguages[0]);
  start();
  run(0.5f);
  ASSERT_EQ(runLine("trace CAT"), "");
  ASSERT_EQ(runLine("trace ACT"), "");
  run(0.5f);
  test_support::tapCentre(rowOf(grid(), U"CAT"));
  ASSERT_NE(card(), nullptr);
  const auto senses = cardTexts(MeaningCard::kSenseName);
  const std::string events = (root / "events-relayout").string();
  ASSERT_TRUE(engine::events::open(events));
  for (engine::Size frame : {engine::Size{1280, 720}, engine::Size{390, 844}, engine::Size{540, 960}}) {
    SCOPED_TRACE(frame.width);
    Engine::get().resizeFrame(frame);
    AppDelegate::applyScreenSetup(*Engine::get().getView());
    engine::Files::get().setSearchPaths({"res/1x/", "res/"});
    card()->relayout();
    const engine::Size visible = Engine::get().getVisibleSize();
    EXPECT_EQ(card()->getContentSize(), visible);
    Node* panel = nullptr;
    for (Node* kid : card()->getChildren())
      if (dynamic_cast<RoundedView*>(kid)) panel = kid;
    ASSERT_NE(panel, nullptr);
    const engine::Rect box = panel->getWorldBoundingBox();
    EXPECT_NEAR(box.midX(), 0.5f * visible.width, 0.5f);
    EXPECT_NEAR(box.midY(), 0.5f * visible.height, 0.5f);
    EXPECT_NEAR(box.size.width, 0.85f * ZebBaseLayer::computeLayoutRect(visible).size.width, 0.5f);
    EXPECT_GE(box.minY(), 0);
    EXPECT_LE(box.maxY(), visible.height);
    EXPECT_EQ(cardTexts(MeaningCard::kSenseName), senses);
    EXPECT_EQ(Engine::get().getRunningScene()->getChildren().back(), card()) << "still above everything";
  }
  engine::events::close();
  EXPECT_EQ(eventLines(events), std::vector<std::string>{}) << "a new frame says and plays nothing again";
}

TEST_F(MeaningCardTest, AMeaningsFileThatComesLaterIsLookedUpOnceItIsThere) {
  prepare(kLanguages[0]);
  std::filesystem::remove(root / "res" / "meanings_en.txt");
  std::vector<std::pair<std::string, engine::asset_fetch::Done>> asked;
  engine::asset_fetch::setFetcherForTests(
      [&asked](const std::string& path, engine::asset_fetch::Done done) { asked.emplace_back(path, done); });
  start();
  run(0.5f);
  ASSERT_EQ(runLine("trace CAT"), "");
  run(0.5f);
  WordComp* row = rowOf(grid(), U"CAT");
  test_support::tapCentre(row);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, "res/meanings_en.txt");
  EXPECT_EQ(cardTexts(MeaningCard::kNoteName), std::vector<std::string>{"Looking it up…"});

  const std::string events = (root / "events-later").string();
  ASSERT_TRUE(engine::events::open(events));
  writeAsset("meanings_en.txt", fixture("meanings_en.txt"));
  asked[0].second(true);
  engine::events::close();
  const auto said = eventLines(events);
  ASSERT_EQ(said.size(), 1u) << "the card says its meaning once it has it";
  EXPECT_NE(said[0].find("CAT. noun. 1. feline"), std::string::npos) << said[0];
  EXPECT_EQ(cardTexts(MeaningCard::kNoteName), std::vector<std::string>{});
  EXPECT_EQ(cardTexts(MeaningCard::kPartOfSpeechName), std::vector<std::string>{"noun"});
  test_support::tapCentre(row);
  test_support::tapCentre(row);
  EXPECT_EQ(cardTexts(MeaningCard::kPartOfSpeechName), std::vector<std::string>{"noun"});
  EXPECT_EQ(asked.size(), 1u) << "a file on hand is not asked for again";

  // A download that fails says so, and the next card asks again.
  test_support::tapCentre(row);
  std::filesystem::remove(root / "res" / "meanings_en.txt");
  Meanings::resetForTests();
  test_support::tapCentre(row);
  ASSERT_EQ(asked.size(), 2u);
  asked[1].second(false);
  EXPECT_EQ(cardTexts(MeaningCard::kNoteName),
            std::vector<std::string>{"The meanings could not be loaded. Try again later."});
  test_support::tapCentre(row);
  test_support::tapCentre(row);
  ASSERT_EQ(asked.size(), 3u);
  // A card closed before its file comes: the late answer finds it gone and shows nothing.
  test_support::tapCentre(row);
  EXPECT_EQ(card(), nullptr);
  writeAsset("meanings_en.txt", fixture("meanings_en.txt"));
  asked[2].second(true);
  run(0.1f);
  EXPECT_EQ(card(), nullptr);
}

TEST_F(MeaningCardTest, OnlyATapOnAnOpenedRowShowsACard) {
  prepare(kLanguages[0]);
  start();
  run(0.5f);
  test_support::tapCentre(rowOf(grid(), U"CAT"));
  EXPECT_EQ(card(), nullptr) << "a row not yet found";
  ASSERT_EQ(runLine("trace CAT"), "");
  run(0.5f);

  // A trace that begins on a found row enters its word as it always did, and shows no card.
  std::vector<Vec2> tiles = wheel()->tileWorldPositions();
  std::vector<int> act = wheel()->tilesForWord(U"ACT");
  engine::harness::Finger finger;
  finger.down(centreOf(rowOf(grid(), U"CAT")));
  for (int tile : act) finger.moveTo(tiles[static_cast<size_t>(tile)]);
  finger.up();
  EXPECT_EQ(screen()->whites, std::vector<std::string>{"ACT"});
  EXPECT_EQ(card(), nullptr);
  // The harness's tap on a word, as the looks cases use it.
  EXPECT_EQ(runLine("tap-word DOG"), "no row of letter boxes spells DOG");
  EXPECT_EQ(runLine("tap-word CAT"), "");
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(card()->getWord(), U"CAT");
  card()->close();

  // A row a list's clipping panel hides cannot be tapped.
  RoundedView* clip = RoundedView::create(10, {100, 100}, engine::Color4F(color_utils::letter_bg()));
  clip->setPosition(0, 0);
  Engine::get().getRunningScene()->addChild(clip);
  WordComp* hidden = WordComp::create();
  hidden->initWithWord(U"CAT", 40);
  hidden->openWord();
  hidden->setPosition(20, 150);
  clip->addChild(hidden);
  EXPECT_EQ(MeaningCard::rowAt(clip, centreOf(hidden)), nullptr);
  hidden->setPosition(20, 20);
  EXPECT_EQ(MeaningCard::rowAt(clip, centreOf(hidden)), hidden);
  hidden->setVisible(false);
  EXPECT_EQ(MeaningCard::rowAt(clip, centreOf(hidden)), nullptr);
}

}  // namespace
