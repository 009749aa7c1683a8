// Shared by the engine and game tests: the headless view (GL only for the tests that read pixels),
// the res/test assets and the engine's broken fixtures on the search paths, and pixels of a saved
// screenshot.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_view.h"

namespace testing_gl {

using headless_view::Drawing;

// The view of the tests (see headless_view::ensure) with the test assets on the search paths;
// tests that read pixels ask for Drawing::gl.
inline bool ensureView(Drawing drawing = Drawing::queue) {
  bool ready = headless_view::ensure(drawing);
  engine::Files::get().setAssetRoot(MORVIL_SOURCE_DIR);
  engine::Files::get().setSearchPaths({"res/test/", "tests/engine/render/fixtures/"});
  return ready;
}

// A pixel of a PNG, addressed in design units (origin bottom-left).
struct Image {
  SDL_Surface* surface = nullptr;
  explicit Image(const std::string& path) {
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
    }
  }
  ~Image() {
    if (surface) SDL_FreeSurface(surface);
  }
  engine::Color4B at(float x, float y) const {
    int px = static_cast<int>(x), py = surface->h - 1 - static_cast<int>(y);
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + py * surface->pitch + px * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

}  // namespace testing_gl
