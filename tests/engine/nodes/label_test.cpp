// Label layout: wrapping, alignment, dimensions and letter sprites, with the tiny bitmap font of
// res/test (glyphs 6 wide, advance 8, line height 10, kerning A-B -1).
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/nodes/label.h"
#include "engine/render/font.h"
#include "tests/engine/render/headless_gl.h"

namespace {

using namespace engine;

class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_gl::ensureView(); }
};

struct LayoutCase {
  const char* text;
  float width;
  Size expected;
  int lines;
};

TEST_F(LabelTest, SizeFollowsTextAndWrapping) {
  const LayoutCase cases[] = {
      {"A", 0, {8, 10}, 1},       {"AB", 0, {15, 10}, 1},  // kerning pulls B one unit closer
      {"CC CC", 0, {36, 10}, 1},                           // 8 + 8 + 4 + 8 + 8
      {"CC CC", 20, {20, 20}, 2},                          // wraps between the words
      {"CCCC", 20, {20, 20}, 2},  // a word wider than the width breaks between letters
      {"C\nC\n", 0, {8, 30}, 3},  {"", 0, {0, 10}, 1},
      {" C ", 0, {16, 10}, 1},  // spaces typed at both ends count, so a padded caption stays centred
  };
  for (const LayoutCase& c : cases) {
    Label* l = Label::createWithBMFont("tiny.fnt", c.text, TextHAlignment::left, c.width);
    EXPECT_EQ(l->getContentSize(), c.expected) << c.text;
    EXPECT_EQ(l->getLineCount(), c.lines) << c.text;
  }
}

TEST_F(LabelTest, AlignmentPlacesLettersInTheBox) {
  struct Case {
    TextHAlignment h;
    TextVAlignment v;
    Vec2 center;  // of the only letter, in a 40 x 40 box
  };
  const Case cases[] = {
      {TextHAlignment::left, TextVAlignment::top, {4, 35}},
      {TextHAlignment::center, TextVAlignment::center, {20, 20}},
      {TextHAlignment::right, TextVAlignment::bottom, {36, 5}},
  };
  for (const Case& c : cases) {
    Label* l = Label::createWithBMFont("tiny.fnt", "C");
    l->setDimensions(40, 40);
    l->setAlignment(c.h, c.v);
    Sprite* letter = l->getLetter(0);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(l->getContentSize(), Size(40, 40));
    EXPECT_EQ(letter->getPosition(), c.center);
  }
}

TEST_F(LabelTest, LettersAreSpritesExceptSpaces) {
  Label* l = Label::createWithTTF("Hi there", kSystemFontFile, 30);
  EXPECT_EQ(l->getStringLength(), 8);
  EXPECT_NE(l->getLetter(0), nullptr);
  EXPECT_EQ(l->getLetter(2), nullptr);  // the space
  EXPECT_EQ(l->getLetter(8), nullptr);
  EXPECT_EQ(l->getLetter(-1), nullptr);
  EXPECT_EQ(l->getLetter(0), l->getLetter(0));  // asked twice, one sprite
  EXPECT_GT(l->getContentSize().width, 0);
  NodeInfo info;
  l->describe(info);
  EXPECT_EQ(info.text, "Hi there");
  EXPECT_EQ(info.font, kSystemFontFile);
}

TEST_F(LabelTest, TtfWrapsWithinItsWidth) {
  Label* wide = Label::createWithTTF("one two three four", kSystemFontFile, 20);
  Label* wrapped =
      Label::createWithTTF("one two three four", kSystemFontFile, 20, {80, 0}, TextHAlignment::center);
  EXPECT_EQ(wide->getLineCount(), 1);
  EXPECT_GT(wrapped->getLineCount(), 1);
  EXPECT_EQ(wrapped->getContentSize().width, 80);
}

TEST_F(LabelTest, ANewContentScaleGetsFontsOfItsOwnWhileOldLabelsKeepTheirs) {
  Engine& engine = Engine::get();
  const float scale = engine.getContentScaleFactor();
  RefPtr<Label> old(Label::createWithTTF("Ab", kSystemFontFile, 20));
  Font* first = FontCache::get().system(20);
  const Size oldSize = old->getContentSize();
  engine.setContentScaleFactor(2 * scale);  // a resized window picked another resolution set
  Font* second = FontCache::get().system(20);
  EXPECT_NE(first, second);
  EXPECT_EQ(FontCache::get().system(20), second);
  old->setString("Ab");  // the old label still lays out with the font it holds
  EXPECT_EQ(old->getContentSize(), oldSize);
  RefPtr<Label> fresh(Label::createWithTTF("Ab", kSystemFontFile, 20));
  EXPECT_NEAR(fresh->getContentSize().height, oldSize.height, 2);  // design units either way
  engine.setContentScaleFactor(scale);
}

TEST_F(LabelTest, Utf8DecodesTurkishLettersAndMarksEachBrokenSequenceOnce) {
  const struct {
    const char* bytes;
    std::u32string letters;
  } cases[] = {
      {"\xc4\xb0\xc5\x9f", U"\u0130\u015f"},  // Turkish dotted capital I, s cedilla
      {"a\xff", U"a\uFFFD"},                  // a byte that never starts a letter
      {"\xe2\x82", U"\uFFFD"},                // a letter cut off at the end
      {"\xe2\x82z", U"\uFFFDz"},              // a letter cut off before the next one
      {"\xc0\xaf", U"\uFFFD"},                // an overlong '/' is not a slash
      {"\xed\xa0\x80", U"\uFFFD"},            // a lone surrogate is no letter
      {"\xf0\x9f\x98\x80", U"\U0001F600"},    // four bytes
  };
  for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.letters) << c.bytes;
}

}  // namespace

namespace {

// Glyph numbers at the edge of an int stay in range; numbers beyond it make the font unusable.
TEST_F(LabelTest, BitmapFontNumbersAtTheEdgesOfAnInt) {
  const std::string head =
      "common lineHeight=10 base=8 scaleW=32 scaleH=8 pages=1\npage id=0 file=\"tiny_0.png\"\nchars "
      "count=1\n";
  struct Case {
    const char* name;
    std::string charLine;
    bool usable;
  };
  const Case cases[] = {
      {"x_at_int_max", "char id=65 x=2147483647 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9", true},
      {"y_at_int_max", "char id=65 x=0 y=2147483647 width=8 height=8 xoffset=0 yoffset=0 xadvance=9", true},
      {"width_at_int_max", "char id=65 x=4 y=0 width=2147483647 height=8 xoffset=0 yoffset=0 xadvance=9",
       true},
      {"x_past_int", "char id=65 x=2147483648 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9", false},
      {"advance_far_below_int",
       "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=-99999999999", false},
  };
  engine::setLogToStderr(false);
  for (const Case& c : cases) {
    engine::Font* font = engine::parseBitmapFont(head + c.charLine + "\n", "tiny.fnt");
    ASSERT_EQ(font != nullptr, c.usable) << c.name;
    if (font) {
      EXPECT_EQ(font->glyph(U'A')->frame, nullptr) << c.name << ": a glyph outside its page has no ink";
    }
  }
  engine::setLogToStderr(true);
}

}  // namespace
