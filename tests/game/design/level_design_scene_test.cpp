// The level design screen: rows by letter count, the marks of the three buttons, "next", and the
// saved level file: its name, its scrambled bytes and the JSON inside.
#include <rapidjson/document.h>

#include <cstdlib>

#include "Utils/rwfile.h"
#include "Utils/w_utils.h"
#include "engine/platform/view.h"
#include "engine/scene/relayout.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "tests/game/design/design_fixture.h"

namespace design_testing {
namespace {

using Words = std::vector<std::string>;
using engine::ui::PushButton;

struct Level {
  Words keywords, whitelist;
};

Words stringsOf(const rapidjson::Value& array) {
  Words out;
  for (const auto& v : array.GetArray()) out.emplace_back(v.GetString(), v.GetStringLength());
  return out;
}

// The saved file, unscrambled and parsed; fails the test when it is not the expected shape.
Level parseLevel(const std::string& text) {
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  Level level;
  EXPECT_TRUE(doc.IsObject()) << text;
  if (!doc.IsObject() || doc.MemberCount() != 2) return level;
  auto it = doc.MemberBegin();
  EXPECT_STREQ(it->name.GetString(), "keywords");
  level.keywords = stringsOf(it->value);
  ++it;
  EXPECT_STREQ(it->name.GetString(), "whitelist");
  level.whitelist = stringsOf(it->value);
  return level;
}

std::string titles(const WordComponent* row) {
  std::string out;
  for (const char* name : WordComponent::kButtonNames)
    out += row->getChildByName<PushButton>(name)->getTitleText();
  return out;
}

class DesignSceneTest : public DesignTest {
 protected:
  std::string savedText(uint64_t index) const {
    return rwfile::encryptDecrypt(readWhole(root / "data" / LevelDesignScene::levelFileName(index)));
  }
};

// Words of 2, 3 and 4 letters: the 2-letter words at the bottom, the base at the top. AŞ has as
// many bytes as AKA but one letter fewer, so a sort by bytes would get it wrong.
TEST_F(DesignSceneTest, RowsStandByLetterCountShortestLowest) {
  writeWords("ŞAKA\nAKA\nAŞ\nKAŞ\nAK\n");
  LevelDesignScene* s = start();
  ASSERT_NE(s, nullptr);
  Words words = rowWords();
  ASSERT_EQ(words.size(), 5u);
  std::vector<size_t> letters;
  for (const auto& w : words) letters.push_back(w_utils::convert_to_w(w).size());
  EXPECT_EQ(letters, (std::vector<size_t>{2, 2, 3, 3, 4}));
  EXPECT_EQ(words.back(), "ŞAKA");
  for (size_t i = 1; i < s->rows.size(); ++i)
    EXPECT_GT(s->rows[i]->getPosition().y, s->rows[i - 1]->getPosition().y);
  for (const WordComponent* row : s->rows) EXPECT_EQ(titles(row), "001") << row->word;
}

TEST_F(DesignSceneTest, NothingMarkedSavesTwoEmptyArrays) {
  writeWords("AT\nCAT\n");
  LevelDesignScene* s = start();
  s->saveLevel();
  EXPECT_EQ(savedText(1), "{\n    \"keywords\": [],\n    \"whitelist\": []\n}");
}

// Taps on the rows' buttons, as (row, button) in order, and the level they save.
struct MarkCase {
  const char* name;
  std::vector<std::pair<size_t, const char*>> taps;
  Level expected;
  std::vector<std::string> titles;  // per row, buttons in, white, out
};

// ctest names a case by its name, not by the bytes of its functions.
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

// Rows of "AT\nCAT\nACT\nTAC\n": AT, ACT, TAC, CAT from the bottom.
const MarkCase kMarks[] = {
    {"in_then_white_is_white", {{0, "in"}, {0, "white"}}, {{}, {"AT"}}, {"010", "001", "001", "001"}},
    {"white_then_in_is_in", {{0, "white"}, {0, "in"}}, {{"AT"}, {}}, {"100", "001", "001", "001"}},
    {"in_then_out_is_left_out", {{3, "in"}, {3, "out"}}, {{}, {}}, {"001", "001", "001", "001"}},
    {"words_keep_row_order",
     {{3, "in"}, {1, "white"}, {0, "in"}, {2, "white"}},
     {{"AT", "CAT"}, {"ACT", "TAC"}},
     {"100", "010", "010", "100"}},
};

class MarksTest : public DesignSceneTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarksTest, ButtonsMarkAndSaveWritesTheMarks) {
  const MarkCase& c = GetParam();
  writeWords("AT\nCAT\nACT\nTAC\n");
  LevelDesignScene* s = start();
  ASSERT_EQ(rowWords(), (Words{"AT", "ACT", "TAC", "CAT"}));
  for (const auto& [row, button] : c.taps) tapMark(s->rows[row], button);
  for (size_t i = 0; i < s->rows.size(); ++i) EXPECT_EQ(titles(s->rows[i]), c.titles[i]) << i;
  s->saveLevel();
  Level saved = parseLevel(savedText(1));
  EXPECT_EQ(saved.keywords, c.expected.keywords);
  EXPECT_EQ(saved.whitelist, c.expected.whitelist);
}

INSTANTIATE_TEST_SUITE_P(Taps, MarksTest, ::testing::ValuesIn(kMarks),
                         [](const auto& info) { return std::string(info.param.name); });

// A new frame lays the screen out again with the same rows, marks and scroll: the row at the top
// of the list's window stays there, and the buttons stay on the screen.
TEST_F(DesignSceneTest, ANewFrameKeepsTheRowsTheirMarksAndTheScroll) {
  writeWords(
      "STREAM\nAT\nTA\nAS\nME\nMA\nAM\nARM\nRAM\nMAT\nSEA\nEAT\nTEA\nATE\nARE\nEAR\nERA\nRAT\nTAR\nART\n"
      "STAR\nRATS\nTEAM\nMEAT\nMATE\nTAME\nSTEAM\n");
  LevelDesignScene* s = start();
  ASSERT_GT(s->rows.size(), 20u);
  tapMark(s->rows.back(), "in");
  tapMark(s->rows[s->rows.size() - 2], "white");
  auto* list = s->getChildByName<engine::ui::ScrollView>(LevelDesignScene::kListName);
  for (int i = 0; i < 6; ++i) engine::Engine::get().key({.key = engine::Key::down});
  // The rows whose centre lies in the list's window, lowest first.
  auto inView = [s] {
    auto* view = s->getChildByName<engine::ui::ScrollView>(LevelDesignScene::kListName);
    const engine::Rect window = view->getWorldBoundingBox();
    Words out;
    for (const WordComponent* row : s->rows) {
      const engine::Rect box = row->getWorldBoundingBox();
      if (window.containsPoint({box.midX(), box.midY()})) out.push_back(row->word);
    }
    return out;
  };
  const Words shown = inView();
  ASSERT_NE(list->getScrollY(), list->getContentSize().height - list->getInnerContainerSize().height);
  const Words words = rowWords();
  engine::View* view = engine::Engine::get().getView();
  for (engine::Size design : {engine::Size{1280, 720}, engine::Size{600, 960}}) {
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::showAll);
    engine::relayoutTree(engine::Engine::get().getRunningScene());
    EXPECT_EQ(rowWords(), words);
    EXPECT_EQ(titles(s->rows.back()), "100");
    EXPECT_EQ(titles(s->rows[s->rows.size() - 2]), "010");
    ASSERT_FALSE(inView().empty());
    EXPECT_EQ(inView().back(), shown.back()) << design.width;
    const engine::Rect visible{{0, 0}, engine::Engine::get().getVisibleSize()};
    for (const char* name : {LevelDesignScene::kNextName, LevelDesignScene::kSaveName}) {
      const engine::Rect box = s->getChildByName(name)->getWorldBoundingBox();
      EXPECT_TRUE(visible.containsPoint({box.minX(), box.minY()}) &&
                  visible.containsPoint({box.maxX(), box.maxY()}))
          << name << " at " << design.width;
    }
  }
  view->setDesignResolutionSize(540, 960, engine::ResolutionPolicy::noBorder);
  s->saveLevel();
  EXPECT_EQ(parseLevel(savedText(0)).keywords, (Words{"STREAM"}));
}

// The candidate at position 812 is saved as level_812.json, scrambled, and a second save of it
// replaces the file.
TEST_F(DesignSceneTest, SavesScrambledUnderTheBaseWordsPosition) {
  EXPECT_EQ(LevelDesignScene::levelFileName(812), "level_812.json");
  std::string list;
  for (int i = 0; i < 812; ++i) list += "X\n";
  writeWords(list + "CAT\nAT\n");
  setPosition(800);
  LevelDesignScene* s = start();
  ASSERT_EQ(s->candidateIndex, 812u);
  tapMark(s->rows[0], "in");
  tapMark(s->rows[1], "in");
  s->saveLevel();
  const std::string raw = readWhole(root / "data" / "level_812.json");
  EXPECT_EQ(raw.find("keywords"), std::string::npos) << "stored in plain text";
  EXPECT_EQ(raw.size(), s->levelJson().size());
  EXPECT_EQ(rwfile::encryptDecrypt(raw), s->levelJson());
  EXPECT_EQ(parseLevel(savedText(812)).keywords, (Words{"AT", "CAT"}));

  tapMark(s->rows[0], "white");
  s->saveLevel();
  Level again = parseLevel(savedText(812));
  EXPECT_EQ(again.keywords, Words{"CAT"});
  EXPECT_EQ(again.whitelist, Words{"AT"});
}

// "next" shows the following base word with fresh marks and one list on the screen.
TEST_F(DesignSceneTest, NextReplacesTheCandidate) {
  writeWords("CAT\nAT\nTAC\n");
  LevelDesignScene* s = start();
  tapMark(s->rows[0], "in");
  tap(s->getChildByName(LevelDesignScene::kNextName));
  EXPECT_EQ(s->candidateIndex, 2u);
  EXPECT_EQ(rowWords(), (Words{"AT", "CAT", "TAC"}));
  for (const WordComponent* row : s->rows) EXPECT_EQ(row->state, WordComponent::kOut);
  int lists = 0;
  for (engine::Node* child : s->getChildren())
    if (child->getName() == LevelDesignScene::kListName) ++lists;
  EXPECT_EQ(lists, 1);
  EXPECT_EQ(storedPosition(), 3);
}

// Past the last base word the list is empty, and "save" still writes an empty level named after
// the position the finder reported.
TEST_F(DesignSceneTest, EndOfListShowsNothingAndSavesAnEmptyLevel) {
  writeWords("CAT\nAT\n");
  LevelDesignScene* s = start();
  tap(s->getChildByName(LevelDesignScene::kNextName));
  EXPECT_TRUE(s->rows.empty());
  EXPECT_EQ(s->candidateIndex, 2u);
  tap(s->getChildByName(LevelDesignScene::kSaveName));
  Level saved = parseLevel(savedText(2));
  EXPECT_TRUE(saved.keywords.empty());
  EXPECT_TRUE(saved.whitelist.empty());
}

// The screen drawn by GL, for the test that reads its pixels.
class DesignPixelsTest : public DesignSceneTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_gl::ensureView(testing_gl::Drawing::gl));
    DesignSceneTest::SetUp();
  }
};

// The screen's own fill is transparent, yet its rows and buttons must be drawn opaque.
TEST_F(DesignPixelsTest, RowsAndButtonsAreDrawn) {
  writeWords("CAT\nAT\n");
  LevelDesignScene* s = start();
  const std::string path = (root / "design.png").string();
  std::string error;
  ASSERT_TRUE(engine::Engine::get().getRenderer()->saveScreenshot(path, error)) << error;
  testing_gl::Image image(path);
  ASSERT_NE(image.surface, nullptr);
  auto greenAt = [&image](engine::Node* node) {
    engine::Rect box = node->getWorldBoundingBox();
    engine::Color4B c = image.at(box.midX(), box.minY() + 0.25f * box.size.height);
    return c.g > 100 && c.g > c.r && c.g > c.b;
  };
  EXPECT_TRUE(greenAt(s->getChildByName(LevelDesignScene::kSaveName)));
  EXPECT_TRUE(greenAt(s->rows[0]->getChildByName("in")));
}

// Without any word list the screen still builds and its buttons work.
TEST_F(DesignSceneTest, MissingListBuildsAnEmptyScreen) {
  LevelDesignScene* s = start();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->rows.empty());
  tap(s->getChildByName(LevelDesignScene::kNextName));
  tap(s->getChildByName(LevelDesignScene::kSaveName));
  EXPECT_TRUE(fs::exists(root / "data" / "level_0.json"));
}

}  // namespace
}  // namespace design_testing
