// The OpenGL ES 2 backend: one shader (texture times premultiplied vertex colour), one streamed
// vertex and index buffer, one draw call per queued batch; clipping nests through the stencil.
#include "engine/render/gl_renderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>

#include "engine/base/log.h"
#include "engine/platform/view.h"

namespace engine {
namespace {

// u_xf holds the scale in xy and the offset in zw that take design units to clip space, -1 to 1 on
// both axes.
const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_xf;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_Position = vec4(a_pos * u_xf.xy + u_xf.zw, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
})";

// The texture colour and the vertex colour are both premultiplied, so their plain product is too.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_tex;
varying vec2 v_uv;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_tex, v_uv) * v_color; })";

// A shader that fails is logged and its id returned all the same; the caller is not told.
GLuint compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[512] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    log("render: shader does not compile: %s", info);
  }
  return shader;
}

// Turns the vertices, indices and batches queued in Renderer into GL calls, all of them in
// flush(). A GL context must be current from construction to destruction, as both make GL calls.
class GLRenderer : public Renderer {
 public:
  explicit GLRenderer(const GLRendererOptions& options) : options_(options) { setUp(); }
  ~GLRenderer() override {
    glDeleteBuffers(2, buffers_);
    glDeleteTextures(1, &white_);
    glDeleteProgram(program_);
  }

  void beginFrame(const View& view) override {
    Renderer::beginFrame(view);
    viewport(view);
    Size frame = view.getFrameSize(), design = view.getDesignResolutionSize();
    // Without a design resolution the frame's own size stands in for it.
    if (design.width <= 0 || design.height <= 0) design = frame;
    float sx = view.getScaleX(), sy = view.getScaleY();
    // The scaled design is centred in the frame. A frame of 1920x1080 and a design of 800x600 at
    // scale 1.8 leave left = (1920 - 1440) / 2 = 240 and bottom = 0.
    float left = (frame.width - design.width * sx) / 2, bottom = (frame.height - design.height * sy) / 2;
    // A frame of no size would otherwise divide by zero below.
    float fw = frame.width > 0 ? frame.width : 1, fh = frame.height > 0 ? frame.height : 1;
    // In that example xf_[0] is 3.6 / 1920 = 0.001875 and xf_[2] is 480 / 1920 - 1 = -0.75, so x =
    // 0 lands at -0.75 and x = 800 at 0.75.
    xf_[0] = 2 * sx / fw, xf_[1] = 2 * sy / fh;
    xf_[2] = 2 * left / fw - 1, xf_[3] = 2 * bottom / fh - 1;
  }

  void endFrame() override {
    // The queue is then left for finishFrame or saveScreenshot to draw.
    if (!options_.submitEachFrame) return;
    // Without a swap nothing ever waits for a frame, and a software rasteriser then keeps
    // queueing them: wait for the last one before sending the next.
    if (!options_.presents && inFlight_) glFinish();
    flush();
    // Nothing swaps a headless frame, and until a flush the driver keeps every texture the frame
    // drew with, deleted or not; the flush also starts this frame at once.
    glFlush();
    inFlight_ = !options_.presents;
  }

  bool drawsEachFrame() const override { return options_.submitEachFrame; }

  // Returns once GL has completed the frame. When endFrame submits, the queue has been drawn
  // already and only the wait remains.
  void finishFrame() override {
    if (!options_.submitEachFrame) flush();
    glFinish();
    inFlight_ = false;
  }

  bool saveScreenshot(const std::string& path, std::string& error) override {
    // The last frame may already have been swapped away, so draw its queue again and read that.
    flush();
    // The size flush() has just drawn with, so the read covers exactly that area.
    int w = viewport_[2], h = viewport_[3];
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
      error = SDL_GetError();
      return false;
    }
    for (int y = 0; y < h; ++y) {  // GL rows run bottom-up
      auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
      // With h = 600, surface row 0 is read from GL row 599.
      const uint8_t* src = pixels.data() + static_cast<size_t>(h - 1 - y) * w * 4;
      for (int x = 0; x < w * 4; x += 4) {
        // Alpha is set to 255 so that the picture is opaque whatever the framebuffer holds there.
        row[x] = src[x], row[x + 1] = src[x + 1], row[x + 2] = src[x + 2], row[x + 3] = 255;
      }
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
  }

  uint32_t createTexture(const uint8_t* rgba, int width, int height, bool smooth) override {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // The default minifying filter wants mipmaps; without them the texture would be incomplete and
    // sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // OpenGL ES 2 needs clamping for textures whose sides are not powers of two, and it keeps
    // linear filtering from blending in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
  }

  // Rewrites the storage createTexture made, from its first texel, so width and height must not
  // exceed the size given there.
  void updateTexture(uint32_t handle, const uint8_t* rgba, int width, int height) override {
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  }

  void deleteTexture(uint32_t handle) override {
    GLuint id = handle;
    glDeleteTextures(1, &id);
  }

 private:
  void setUp() {
    program_ = glCreateProgram();
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Locations take effect when the program is linked, so they are bound before that. draw()
    // relies on these three numbers.
    glBindAttribLocation(program_, 0, "a_pos");
    glBindAttribLocation(program_, 1, "a_uv");
    glBindAttribLocation(program_, 2, "a_color");
    glLinkProgram(program_);
    // Only marked for deletion: an attached shader lives on until the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    xfLocation_ = glGetUniformLocation(program_, "u_xf");
    glGenBuffers(2, buffers_);
    const uint8_t white[4] = {255, 255, 255, 255};
    // Bound for batches without a texture: sampling it gives 1, which leaves the vertex colour as
    // it is.
    white_ = createTexture(white, 1, 1, false);
  }

  // The drawable, which a window shrunk to fit the screen makes smaller than the frame; a headless
  // frame is drawn into a framebuffer of its own, of the frame's size.
  void viewport(const View& view) {
    int w = 0, h = 0;
    GLint target = 0;
    // 0 is the window's own framebuffer; any other binding means a headless frame.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    if (target != 0) {
      w = static_cast<int>(view.getFrameSize().width), h = static_cast<int>(view.getFrameSize().height);
    } else if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
      SDL_GL_GetDrawableSize(window, &w, &h);
    }
    // Never below 1, also when no window is current, so that saveScreenshot always has a pixel to
    // read.
    viewport_[2] = w > 0 ? w : 1, viewport_[3] = h > 0 ? h : 1;
  }

  // Draws the queue without emptying it, which lets saveScreenshot draw the same frame again. It
  // sets the state it depends on instead of assuming what an earlier draw left.
  void flush() {
    glViewport(0, 0, viewport_[2], viewport_[3]);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // glClear obeys the colour and stencil masks, so both are opened before it.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Checked after the clear, so that a frame with nothing queued still comes out black.
    if (batches_.empty()) return;
    glUseProgram(program_);
    glUniform4fv(xfLocation_, 1, xf_);
    glUniform1i(glGetUniformLocation(program_, "u_tex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    // Fresh storage on each flush, so the driver need not wait for draws still using the old
    // contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint16_t)),
                 indices_.data(), GL_STREAM_DRAW);
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    glEnable(GL_BLEND);
    // Queue order matters: later batches cover earlier ones, and each stencil level must be
    // written before it is tested and erased.
    for (const Batch& batch : batches_) draw(batch);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }

  void draw(const Batch& batch) {
    glBindTexture(GL_TEXTURE_2D, batch.texture ? batch.texture : white_);
    // Premultiplied colours already carry their alpha, hence GL_ONE for the source.
    // Half-transparent red (0.5, 0, 0, 0.5) over blue gives (0.5, 0, 0.5); additive keeps all the
    // blue and gives (0.5, 0, 1).
    glBlendFunc(GL_ONE, batch.blend == BlendMode::additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    applyStencil(batch.stencil);
    // The attributes start at the batch's first vertex, so its 16-bit indices count from there and
    // the whole buffer may hold more than 65536 vertices.
    auto base = static_cast<uintptr_t>(batch.firstVertex * sizeof(Vertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(base));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(base + offsetof(Vertex, u)));
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(base + offsetof(Vertex, r)));
    // The last argument is an offset in bytes into the bound index buffer: firstIndex 6 becomes
    // 12.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex * sizeof(uint16_t))));
  }

  // Level L is written inside level L-1, tested as equal to L and erased back to L-1.
  static void applyStencil(const StencilState& s) {
    if (s.mode == StencilState::off) {
      glDisable(GL_STENCIL_TEST);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      return;
    }
    glEnable(GL_STENCIL_TEST);
    bool marking = s.mode == StencilState::write || s.mode == StencilState::erase;
    // Marking passes change the stencil only; their shapes must not show.
    glColorMask(!marking, !marking, !marking, !marking);
    // Writing level 2 tests for 1 and raises those pixels to 2; erasing it tests for 2 and lowers
    // them to 1. Shapes that overlap within one write count once, since a raised pixel no longer
    // equals 1.
    GLint ref = s.mode == StencilState::write ? s.level - 1 : s.level;
    glStencilFunc(GL_EQUAL, ref, 0xff);
    GLenum op = s.mode == StencilState::write ? GL_INCR : s.mode == StencilState::erase ? GL_DECR : GL_KEEP;
    glStencilOp(GL_KEEP, GL_KEEP, op);
  }

  GLRendererOptions options_;
  // True while a frame that nothing swaps has been submitted and not yet waited for.
  bool inFlight_ = false;
  GLuint program_ = 0, white_ = 0;
  GLuint buffers_[2] = {};
  GLint xfLocation_ = -1;
  float xf_[4] = {1, 1, 0, 0};
  // x, y, width and height; the origin stays 0 and beginFrame sets the size anew each frame.
  int viewport_[4] = {0, 0, 1, 1};
};

}  // namespace

// The constructor already builds the program and buffers, so the context must be current before
// this call.
Renderer* createGLRenderer(const GLRendererOptions& options) { return new GLRenderer(options); }

}  // namespace engine
