// The engine's view for tests and benchmarks: a 540 x 960 frame and design area, made once per
// process. Most code only needs the draw queue built and counted, so the GL-free renderer serves;
// what reads pixels or times GL asks for a GL view (offscreen window, every frame drawn).
#pragma once

#include <stdlib.h>

#include "engine/core/engine.h"
#include "engine/platform/view.h"
#include "engine/platform/window.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"

namespace headless_view {

enum class Drawing { queue, gl };

// Installs the view once; asking for GL later upgrades it. True when the renderer asked for is
// there (a GL view may be refused when no context can be had).
inline bool ensure(Drawing drawing, const char* title = "tests") {
  engine::Engine& e = engine::Engine::get();
  static bool gl = false;
  if (drawing == Drawing::gl && !gl) {
    gl = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::window::configure({.frame = {540, 960}, .headless = true, .drawEveryFrame = true});
    e.setView(engine::window::createView(title));
    e.getView()->setDesignResolutionSize(540, 960, engine::ResolutionPolicy::noBorder);
    // What the GL-free renderer held has no GL copy: load it again for the GL one.
    engine::FontCache::get().removeAll();
    engine::SpriteFrameCache::get().removeAll();
    engine::TextureCache::get().removeAll();
  } else if (!e.getView()) {
    e.setView(new engine::View(title, {540, 960}));
    e.getView()->setDesignResolutionSize(540, 960, engine::ResolutionPolicy::noBorder);
    e.setRenderer(new engine::Renderer());
  }
  return drawing == Drawing::queue ? e.getRenderer() != nullptr : engine::window::hasWindow();
}

}  // namespace headless_view
