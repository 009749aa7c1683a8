// A bitmap font's .fnt text; its pages are the test font's image.
#include "engine/base/object.h"
#include "engine/render/font.h"
#include "tests/fuzz/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_env::setUp();
  engine::Font* font = engine::parseBitmapFont(fuzz_env::text(data, size), "res/test/tiny.fnt");
  if (font) {
    for (char32_t c = 0; c < 128; ++c) font->glyph(c);
  }
  engine::AutoreleasePool::get().drain();
  return 0;
}
