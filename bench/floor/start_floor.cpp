// The floor of the game's start: the least a program must do before it can show the first frame.
// It opens an offscreen GLES2 context of the frame, decodes and uploads the launch images of the
// frame's resolution set and the letter font's page, links one shader program, draws one quad per
// texture, finishes, reads the word list into code points and leaves.
//
//   start_floor ASSET_ROOT WIDTH HEIGHT
#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <utf8.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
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

// Decodes an image to RGBA, premultiplies it and uploads it; 0 when it cannot.
GLuint upload(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return 0;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return 0;
  for (int y = 0; y < s->h; ++y) {
    auto* p = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x, p += 4)
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * p[3] + 127) / 255);
  }
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, s->w, s->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, s->pixels);
  SDL_FreeSurface(s);
  return t;
}

std::vector<std::u32string> readWords(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: start_floor ASSET_ROOT WIDTH HEIGHT\n");
    return 2;
  }
  std::string res = std::string(argv[1]) + "/res/";
  int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_Window* window = SDL_CreateWindow("floor", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window || !SDL_GL_CreateContext(window)) return 1;
  std::string set = res + setFor(w, h) + "/";
  std::vector<GLuint> textures;
  for (const char* image : {"new_assets.png", "settings.png", "bg.jpg"})
    textures.push_back(upload(set + image));
  textures.push_back(upload(res + "fonts/bmfiles/baloopaaji.png"));
  glUseProgram(program());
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
  glFinish();
  std::vector<std::u32string> words = readWords(res + "words_en.txt");
  std::printf("%zu textures, %zu words\n", textures.size(), words.size());
  std::fflush(stdout);
  std::_Exit(0);
}
