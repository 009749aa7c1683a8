// TrueType glyph pages over changes of the content scale (a resized window): each scale draws its
// own glyphs, and a scale's pages go once no label drawn at it is left, so a session that resizes
// its window a thousand times holds the pages of the scales on screen only.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/object.h"
#include "engine/core/engine.h"
#include "engine/nodes/label.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/headless_gl.h"

namespace {

using namespace engine;

// Knows which textures the GPU would hold.
class LiveTextures : public Renderer {
 public:
  uint32_t createTexture(const uint8_t*, int, int, bool) override {
    live.insert(++last_);
    return last_;
  }
  void deleteTexture(uint32_t handle) override { live.erase(handle); }
  std::set<uint32_t> live;

 private:
  uint32_t last_ = 0;
};

class GlyphPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_gl::ensureView();
    scale_ = Engine::get().getContentScaleFactor();
    FontCache::get().removeAll();
    Engine::get().setRenderer(textures_ = new LiveTextures());
  }
  void TearDown() override {
    Engine::get().setContentScaleFactor(scale_);
    FontCache::get().removeAll();
    AutoreleasePool::get().drain();
    Engine::get().setRenderer(new Renderer());
  }
  // A label of many glyphs at a scale, as a screen rebuilt for a new frame would make.
  static Label* labelAt(float scale) {
    Engine::get().setContentScaleFactor(scale);
    return Label::createWithTTF("The quick brown fox jumps over the lazy dog 0123456789", kSystemFontFile,
                                30);
  }
  // The GPU texture a label's first letter is drawn from.
  static uint32_t pageOf(Label* label) {
    return label->getLetter(0)->getSpriteFrame()->getTexture()->getHandle();
  }

  LiveTextures* textures_ = nullptr;
  float scale_ = 1;
};

TEST_F(GlyphPagesTest, PagesOfOldScalesGoWithTheLastLabelDrawnAtThem) {
  for (int i = 0; i < 60; ++i) {
    labelAt(1.f + 0.002f * static_cast<float>(i));
    AutoreleasePool::get().drain();  // the screen of that frame goes
  }
  // The fonts of the last scale stay in the cache, with a page; nothing of the 59 before it.
  EXPECT_LE(textures_->live.size(), 1U);
}

TEST_F(GlyphPagesTest, ALabelKeepsItsPagesWhileScalesComeAndGo) {
  RefPtr<Label> kept(labelAt(1.5f));
  uint32_t page = pageOf(kept.get());
  ASSERT_NE(page, 0U);
  for (int i = 0; i < 20; ++i) {
    labelAt(2.f + 0.01f * static_cast<float>(i));
    AutoreleasePool::get().drain();
  }
  EXPECT_TRUE(textures_->live.count(page)) << "a label on screen lost the page it draws from";
  kept.reset();
  EXPECT_FALSE(textures_->live.count(page));
}

}  // namespace
