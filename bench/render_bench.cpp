// The cost of drawing a frame of 500 atlas sprites and 50 labels: the engine's own CPU work (visit
// and batching), the whole GL frame, and a bare loop that sends the same quads straight to GL.
// The ratio of the last two is the engine's overhead. Also the reading of a bitmap font's text.
// Run headless: SDL_VIDEODRIVER=offscreen.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/files.h"
#include "engine/platform/view.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_view.h"

namespace {

using namespace engine;

// One process-wide scene: 500 sprites of the test atlas, then 50 TTF labels.
Scene* benchScene() {
  static RefPtr<Scene> scene = [] {
    headless_view::ensure(headless_view::Drawing::gl, "render bench");
    Files::get().setAssetRoot(MORVIL_SOURCE_DIR);
    Files::get().setSearchPaths({"res/test/"});
    SpriteFrameCache::get().addSpriteFramesWithFile("test_atlas.plist");
    Scene* s = Scene::create();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 540), y(0, 960);
    const char* frames[] = {"red.png", "updown.png", "trim.png"};
    for (int i = 0; i < 500; ++i) {
      Sprite* sprite = Sprite::createWithSpriteFrameName(frames[i % 3]);
      sprite->setPosition(x(rng), y(rng));
      sprite->setRotation(static_cast<float>(i % 360));
      s->addChild(sprite);
    }
    for (int i = 0; i < 50; ++i) {
      Label* label = Label::createWithTTF(format("Level %d/480", i), kSystemFontFile, 20);
      label->setPosition(x(rng), y(rng));
      s->addChild(label);
    }
    s->onEnter();
    return RefPtr<Scene>(s);
  }();
  return scene.get();
}

void BM_EngineFrameCpu(benchmark::State& state) {
  Scene* scene = benchScene();
  Renderer queue;  // the batching base without GL: the engine's own work only
  View& view = *Engine::get().getView();
  for (auto _ : state) {
    queue.beginFrame(view);
    scene->visit(queue, {});
    benchmark::DoNotOptimize(queue.getVertices().data());
  }
  state.counters["draw_calls"] = queue.getDrawCallCount();
  // NOLINTNEXTLINE(bugprone-integer-division): four vertices a quad
  state.counters["quads"] = static_cast<double>(queue.getVertices().size() / 4);
}
BENCHMARK(BM_EngineFrameCpu)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameGl(benchmark::State& state) {
  Scene* scene = benchScene();
  Renderer& renderer = *Engine::get().getRenderer();
  View& view = *Engine::get().getView();
  for (auto _ : state) {
    renderer.beginFrame(view);
    scene->visit(renderer, {});
    renderer.endFrame();
    glFinish();
  }
  state.counters["draw_calls"] = renderer.getDrawCallCount();
}
BENCHMARK(BM_EngineFrameGl)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same quads, captured once, drawn by a minimal program of its own per frame.
void BM_BareGlQuads(benchmark::State& state) {
  Scene* scene = benchScene();
  Renderer capture;
  capture.beginFrame(*Engine::get().getView());
  scene->visit(capture, {});
  std::vector<Vertex> vertices = capture.getVertices();
  std::vector<uint16_t> indices = capture.getIndices();
  std::vector<Batch> batches = capture.getBatches();
  const char* vs =
      "attribute vec2 p; attribute vec2 t; attribute vec4 c; varying vec2 vt; varying vec4 vc;"
      "void main(){ gl_Position = vec4(p.x / 270.0 - 1.0, p.y / 480.0 - 1.0, 0.0, 1.0); vt = t; vc = c; }";
  const char* fs =
      "precision mediump float; uniform sampler2D s; varying vec2 vt; varying vec4 vc;"
      "void main(){ gl_FragColor = texture2D(s, vt) * vc; }";
  GLuint program = glCreateProgram();
  for (auto [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
    GLuint sh = glCreateShader(type);
    glShaderSource(sh, 1, &src, nullptr);
    glCompileShader(sh);
    glAttachShader(program, sh);
  }
  glBindAttribLocation(program, 0, "p");
  glBindAttribLocation(program, 1, "t");
  glBindAttribLocation(program, 2, "c");
  glLinkProgram(program);
  GLuint buffers[2];
  glGenBuffers(2, buffers);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                 GL_STREAM_DRAW);
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    for (const Batch& b : batches) {
      glBindTexture(GL_TEXTURE_2D, b.texture);
      auto base = static_cast<uintptr_t>(b.firstVertex * sizeof(Vertex));
      glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(base));
      glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(base + 8));
      glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                            reinterpret_cast<void*>(base + 16));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_SHORT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex * 2)));
    }
    glFinish();
  }
  state.counters["draw_calls"] = static_cast<double>(batches.size());
  glDeleteBuffers(2, buffers);
  glDeleteProgram(program);
}
BENCHMARK(BM_BareGlQuads)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

// Reading the letter tiles' bitmap font, a text of some 3800 lines (its page is cached after the
// first round, so this is the text alone): part of every start.
void BM_ParseBitmapFont(benchmark::State& state) {
  benchScene();
  Files::get().setSearchPaths({"res/"});
  const std::string file = "fonts/bmfiles/baloopaaji.fnt";
  const std::string text = Files::get().readText(file);
  if (text.empty()) return state.SkipWithError("no res/fonts/bmfiles/baloopaaji.fnt");
  for (auto _ : state) {
    benchmark::DoNotOptimize(parseBitmapFont(text, file));
    AutoreleasePool::get().drain();
  }
  Files::get().setSearchPaths({"res/test/"});
}
BENCHMARK(BM_ParseBitmapFont)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
