// What textures, sprite frames and fonts need of the running engine: the renderer that holds their
// pixels on the GPU and the content scale (texture pixels per design unit). The engine hands both
// to the texture cache whenever they change; everything made from the cache keeps a pointer to it.
#pragma once

namespace engine {

class Renderer;

struct RenderContext {
  Renderer* renderer = nullptr;  // nullptr: pixels wait on the CPU until there is one
  float contentScale = 1;
  // The content scale, never zero or negative.
  float scale() const { return contentScale > 0 ? contentScale : 1; }
};

}  // namespace engine
