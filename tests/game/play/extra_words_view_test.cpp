// The extra-words panel: the no-word message, rows from the top, scrolling when rows do not fit,
// and closing at the end of a touch.
#include "play/ExtraWordsView.h"

#include <gtest/gtest.h>

#include "Utils/Localization.h"
#include "engine/nodes/color_layer.h"
#include "engine/nodes/label.h"
#include "play/MeaningCard.h"
#include "play/WordComp.h"
#include "shell/RoundedView.h"
#include "tests/game/play/letter_view_fixture.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using play_testing::expectNear;

constexpr float kVw = 540, kVh = 960;  // the test view's visible size
// 57.6 points, the height of one word row. Rows are 1.2 times that apart, 69.12 from centre to
// centre.
constexpr float kR = 0.06f * kVh;

class ExtraWordsViewTest : public play_testing::PlayTest {
 protected:
  // Opens a panel over the whole test view, with words alternating EARTH, TEA, EARTH. The size and
  // position are set before initWithWords, which takes the given size as its room and shrinks the
  // panel to its rows when there are words. Calling it again replaces the reference in panel but
  // takes no earlier panel out of the scene.
  ExtraWordsView* open(size_t count) {
    std::vector<std::u32string> words;
    for (size_t i = 0; i < count; ++i) words.push_back(i % 2 ? U"TEA" : U"EARTH");
    panel = ExtraWordsView::create();
    panel->setContentSize({kVw, kVh});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(kVw / 2, kVh / 2);
    panel->initWithWords(words);
    scene->addChild(panel.get());
    return panel.get();
  }
  // Direct children of type T only, in child order, so the tests can match the n-th row to the
  // n-th word.
  template <typename T>
  std::vector<T*> childrenOf(engine::Node* parent) const {
    std::vector<T*> out;
    for (engine::Node* child : parent->getChildren())
      if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
    return out;
  }
  bool isOpen() const { return panel->getParent() == scene; }
  // The move goes through the midpoint, so the panel gets two moved events that add up to the full
  // distance.
  void drag(Vec2 from, Vec2 to) {
    touch(TouchPhase::began, from);
    touch(TouchPhase::moved, (from + to) / 2);
    touch(TouchPhase::moved, to);
    touch(TouchPhase::ended, to);
  }

  // Holds the panel after closing has taken it out of the scene, so isOpen can still ask for its
  // parent.
  engine::RefPtr<ExtraWordsView> panel;
};

TEST_F(ExtraWordsViewTest, NoWordsShowsTheMessageOnABar) {
  open(0);
  EXPECT_EQ(panel->getContentSize(), engine::Size(kVw, kVh));
  auto labels = childrenOf<engine::Label>(panel.get());
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->getString(), Localization::getInstance()->localize("EXTRA_NOWORD"));
  EXPECT_EQ(labels[0]->getLocalZOrder(), 1);
  EXPECT_EQ(labels[0]->getDimensions().width, 0.7f * kVw);
  expectNear(labels[0]->getPosition(), {kVw / 2, kVh / 2});
  auto bars = childrenOf<RoundedView>(panel.get());
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0]->getContentSize(), engine::Size(0.85f * kVw, 0.3f * kVw));
  expectNear(bars[0]->getPosition(), labels[0]->getPosition());
  auto dims = childrenOf<engine::ColorLayer>(panel.get());
  ASSERT_EQ(dims.size(), 1u);
  // Twice the view and shifted back by half of it: the dimming covers -270 to 810 across and -480
  // to 1440 up.
  EXPECT_EQ(dims[0]->getContentSize(), engine::Size(2 * kVw, 2 * kVh));
  expectNear(dims[0]->getPosition(), {-0.5f * kVw, -0.5f * kVh});
}

TEST_F(ExtraWordsViewTest, RowsRunFromTheTopWhenTheyFit) {
  // Twelve rows are the most that fit: 12 * 69.12 = 829.44 is under 0.9 * 960 = 864, while 13
  // would need 898.56.
  for (size_t n : {size_t{1}, size_t{3}, size_t{12}}) {
    open(n);
    const float w = 0.8f * kVw, h = 1.2f * kR * static_cast<float>(n);
    EXPECT_EQ(panel->getContentSize().width, w);
    EXPECT_NEAR(panel->getContentSize().height, h, 1e-3);
    auto rows = childrenOf<WordComp>(panel.get());
    ASSERT_EQ(rows.size(), n);
    for (size_t i = 0; i < n; ++i) {
      // Row centres counted down from the top edge: with three rows h is 207.36 and the centres
      // are at 172.8, 103.68 and 34.56.
      expectNear(rows[i]->getPosition(), {0.5f * w, h - 1.2f * kR * (static_cast<float>(i) + 0.5f)}, 1e-2f);
      EXPECT_TRUE(rows[i]->opened);
      EXPECT_NEAR(rows[i]->getContentSize().height, kR, 1e-3);
    }
    EXPECT_EQ(panel->findByName("rows"), nullptr);
    panel->removeFromParent();
  }
}

TEST_F(ExtraWordsViewTest, RowsThatDoNotFitScrollInsideThePanel) {
  open(20);
  // 864 points are shown of 1382.4, so the rows node starts at -518.4 and may rise to 0.
  const float shown = 0.9f * kVh, h = 1.2f * kR * 20;
  EXPECT_NEAR(panel->getContentSize().height, shown, 1e-3);
  engine::Node* rows = panel->findByName("rows");
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(childrenOf<WordComp>(rows).size(), 20u);
  EXPECT_NEAR(rows->getPositionY(), shown - h, 1e-3);  // first row at the top
  drag({270, 300}, {270, 400});
  EXPECT_TRUE(isOpen());  // a drag scrolls instead of closing
  EXPECT_NEAR(rows->getPositionY(), shown - h + 100, 1e-3);
  // 800 points up from -418.4 would end at 381.6; the position stops at 0.
  drag({270, 100}, {270, 900});
  EXPECT_NEAR(rows->getPositionY(), 0, 1e-3);  // no further than the last row
  // The first drag already runs past the top limit; the second starts at the limit and must not
  // move beyond it.
  drag({270, 900}, {270, 10});
  drag({270, 900}, {270, 10});
  EXPECT_NEAR(rows->getPositionY(), shown - h, 1e-3);
  // The finger ends 2 points across and 1 up from where it began, which still counts as a tap and
  // closes a scrolling panel.
  touch(TouchPhase::began, {270, 480});
  touch(TouchPhase::ended, {272, 481});
  EXPECT_FALSE(isOpen());
}

TEST_F(ExtraWordsViewTest, AnyTouchEndClosesAPanelThatFits) {
  struct Case {
    size_t words;
    Vec2 from, to;
  };
  // The message panel, a tap on the middle row, a tap outside the panel, and a long drag, which
  // closes here because there is nothing to scroll.
  for (Case c : {Case{0, {5, 5}, {5, 5}},
                 {3, {270, 480}, {270, 480}},
                 {3, {5, 950}, {5, 950}},
                 {3, {100, 100}, {400, 700}}}) {
    open(c.words);
    touch(TouchPhase::began, c.from);
    EXPECT_TRUE(isOpen());
    touch(TouchPhase::moved, c.to);
    touch(TouchPhase::ended, c.to);
    EXPECT_FALSE(isOpen()) << c.words << " words, touch at " << c.from.x << "," << c.from.y;
    // A tap on a word also shows its meaning card (meaning_card_test.cpp); the next case starts
    // without it.
    if (engine::Node* card = scene->getChildByName(MeaningCard::kName)) card->removeFromParent();
  }
}

}  // namespace
