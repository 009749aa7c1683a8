// morvil-contrast DUMP PNG CSS_RATIO [--all]: the texts under 4.5:1 (3:1 for large text) and the tap
// targets under 44 CSS px of one screenshot and the scene dump of the same frame, one tab-separated
// line each: kind, value, limit, width x height in CSS px, what. Exit 2 for files it cannot read.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "contrast.h"

namespace {

bool loadImage(const char* path, contrast::Image& image) {
  SDL_Surface* loaded = IMG_Load(path);
  if (!loaded) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return false;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image.rgba[static_cast<size_t>(y) * rgba->w * 4],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool all = argc == 5 && std::strcmp(argv[4], "--all") == 0;
  if (argc != 4 && !all) {
    std::fprintf(stderr, "usage: morvil-contrast DUMP PNG CSS_RATIO [--all]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream dump;
  dump << in.rdbuf();
  contrast::Image image;
  if (!in || !loadImage(argv[2], image)) {
    std::fprintf(stderr, "morvil-contrast: cannot read %s or %s\n", argv[1], argv[2]);
    return 2;
  }
  char* end = nullptr;
  const double css = std::strtod(argv[3], &end);
  if (!end || *end != '\0' || css <= 0) {
    std::fprintf(stderr, "morvil-contrast: bad CSS ratio %s\n", argv[3]);
    return 2;
  }
  std::string error;
  auto findings = contrast::report(dump.str(), image, css, all, error);
  if (!error.empty()) {
    std::fprintf(stderr, "morvil-contrast: %s: %s\n", argv[1], error.c_str());
    return 2;
  }
  for (const auto& f : findings)
    std::printf("%s\t%.2f\t%g\t%.0fx%.0f\t%s\n", f.kind.c_str(), f.value, f.limit, f.width, f.height,
                f.what.c_str());
  return 0;
}
