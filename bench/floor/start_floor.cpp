// The floor of the game's start: the least a program must do before it can show the first frame,
// done the game's way. It starts decoding the launch images of the frame's resolution set and the
// letter font's page on threads, reads the word list and parses it on a thread, meanwhile opens
// a GLES2 context of the frame, links one shader program, uploads the images, draws one quad per
// texture and then, headless, finishes the frame and waits for the list; in a window it shows
// the frame (one buffer swap) and leaves.
//
//   start_floor ASSET_ROOT WIDTH HEIGHT [--window]
#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <utf8.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// The resolution set of a frame, chosen as the game chooses it.
std::string setFor(int w, int h) {
  const float k = 540.f / 960.f, a = static_cast<float>(w) / static_cast<float>(h);
  int size = a < k ? w : h, medium = a < k ? 540 : 960, large = a < k ? 810 : 1440;
  return size > large ? "3x" : size > medium ? "2x" : "1x";
}

GLuint compile(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

GLuint program() {
  GLuint p = glCreateProgram();
  glAttachShader(p,
                 compile(GL_VERTEX_SHADER,
                         "attribute vec2 a_pos; varying vec2 v_uv;"
                         "void main() { v_uv = a_pos * 0.5 + 0.5; gl_Position = vec4(a_pos, 0.0, 1.0); }"));
  glAttachShader(p, compile(GL_FRAGMENT_SHADER,
                            "precision mediump float; varying vec2 v_uv; uniform sampler2D u_tex;"
                            "void main() { gl_FragColor = texture2D(u_tex, v_uv); }"));
  glBindAttribLocation(p, 0, "a_pos");
  glLinkProgram(p);
  return p;
}

struct Pixels {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
};

// Reads and decodes an image to premultiplied RGBA (a worker's part).
Pixels decode(const std::string& path) {
  Pixels out;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return out;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return out;
  out.w = s->w, out.h = s->h;
  out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    std::memcpy(out.rgba.data() + static_cast<size_t>(y) * s->w * 4, row, static_cast<size_t>(s->w) * 4);
  }
  SDL_FreeSurface(s);
  for (size_t i = 0; i < out.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      out.rgba[i + c] = static_cast<uint8_t>((out.rgba[i + c] * out.rgba[i + 3] + 127) / 255);
  return out;
}

GLuint upload(const Pixels& p) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, p.w, p.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  return t;
}

std::vector<std::u32string> parseWords(const std::string& text) {
  std::vector<std::u32string> words;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::u32string w;
    utf8::unchecked::utf8to32(text.begin() + static_cast<long>(start), text.begin() + static_cast<long>(end),
                              std::back_inserter(w));
    words.push_back(std::move(w));
    start = end + 1;
  }
  return words;
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "--window") == 0)) {
    std::fprintf(stderr, "usage: start_floor ASSET_ROOT WIDTH HEIGHT [--window]\n");
    return 2;
  }
  const bool window = argc == 5;
  std::string res = std::string(argv[1]) + "/res/";
  int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  // The decoders initialise once, before any worker runs (as the game's texture cache does).
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  SDL_HasSSE2();
  std::string set = res + setFor(w, h) + "/";
  std::vector<std::future<Pixels>> decoding;
  for (std::string image :
       {set + "new_assets.png", set + "settings.png", set + "bg.jpg", res + "fonts/bmfiles/baloopaaji.png"})
    decoding.push_back(std::async(std::launch::async, decode, image));
  if (!window) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | (window ? SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN);
  SDL_Window* sdlWindow =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!sdlWindow || !SDL_GL_CreateContext(sdlWindow)) return 1;
  if (window) SDL_GL_SetSwapInterval(1);
  // The word list is read on the main thread and parsed on a worker, as the game loads it.
  std::string text = readText(res + "words_en.txt");
  std::future<std::vector<std::u32string>> words =
      std::async(std::launch::async, parseWords, std::cref(text));
  glUseProgram(program());
  std::vector<GLuint> textures;
  for (auto& d : decoding) textures.push_back(upload(d.get()));
  glViewport(0, 0, w, h);
  glClear(GL_COLOR_BUFFER_BIT);
  const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
  glEnableVertexAttribArray(0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (GLuint t : textures) {
    glBindTexture(GL_TEXTURE_2D, t);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
  if (window) {
    SDL_GL_SwapWindow(sdlWindow);
  } else {
    glFinish();
  }
  std::printf("%zu textures, %zu words\n", textures.size(), words.get().size());
  std::fflush(stdout);
  std::_Exit(0);
}
