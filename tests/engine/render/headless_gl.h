// Shared by the render, node and widget tests: one headless window with a GL ES 2 context per
// process, a 540 x 960 design area and the res/test assets on the search paths.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/view.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace testing_gl {

// Creates the window once; true when a GL renderer is drawing.
inline bool ensureView() {
  static bool ready = [] {
    engine::window::configure({.frame = {540, 960}, .headless = true});
    engine::Engine::get().setView(engine::window::createView("render tests"));
    engine::Engine::get().getView()->setDesignResolutionSize(540, 960, engine::ResolutionPolicy::noBorder);
    return engine::Engine::get().getRenderer() != nullptr;
  }();
  engine::Files::get().setAssetRoot(MORVIL_SOURCE_DIR);
  engine::Files::get().setSearchPaths({"res/test/"});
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
