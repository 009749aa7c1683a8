// Compares a screenshot with its reference image. Pixels whose channels differ by no more than the
// noise level count as equal, so rasteriser noise passes while a moved or recoloured element fails.
// On a difference it writes a picture of it: the reference dimmed to grey, changed pixels in red.
//
// usage: image_diff REFERENCE ACTUAL DIFF_OUT [NOISE [MAX_PIXELS]]
// exit 0: alike; 1: they differ (DIFF_OUT written); 2: an image could not be read or written.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Channels may differ this much without the pixel counting as changed.
constexpr int kDefaultNoise = 8;
// This many changed pixels still pass (a few edge pixels of anti-aliased shapes).
constexpr long kDefaultMaxPixels = 50;

SDL_Surface* loadRgba(const char* path) {
  SDL_Surface* loaded = IMG_Load(path);
  if (!loaded) {
    std::fprintf(stderr, "image_diff: cannot read %s: %s\n", path, IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) std::fprintf(stderr, "image_diff: cannot convert %s: %s\n", path, SDL_GetError());
  return rgba;
}

const uint8_t* pixelAt(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch +
         static_cast<size_t>(x) * 4;
}

uint8_t* pixelAt(SDL_Surface* s, int x, int y) {
  return static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch + static_cast<size_t>(x) * 4;
}

struct Outcome {
  long changed = 0;
  int largest = 0;  // the largest channel difference seen
  int left = 0, top = 0, right = -1, bottom = -1;
};

// Compares two images of one size, marking changed pixels in diff.
Outcome compare(const SDL_Surface* ref, const SDL_Surface* actual, SDL_Surface* diff, int noise) {
  Outcome o;
  o.left = ref->w, o.top = ref->h;
  for (int y = 0; y < ref->h; ++y) {
    for (int x = 0; x < ref->w; ++x) {
      const uint8_t* a = pixelAt(ref, x, y);
      const uint8_t* b = pixelAt(actual, x, y);
      int delta = 0;
      for (int c = 0; c < 4; ++c) delta = std::max(delta, std::abs(a[c] - b[c]));
      o.largest = std::max(o.largest, delta);
      uint8_t* d = pixelAt(diff, x, y);
      if (delta > noise) {
        ++o.changed;
        o.left = std::min(o.left, x), o.right = std::max(o.right, x);
        o.top = std::min(o.top, y), o.bottom = std::max(o.bottom, y);
        d[0] = 255, d[1] = 0, d[2] = 0, d[3] = 255;
      } else {
        auto grey = static_cast<uint8_t>((a[0] * 30 + a[1] * 59 + a[2] * 11) / 100 / 3 + 160);
        d[0] = d[1] = d[2] = grey, d[3] = 255;
      }
    }
  }
  return o;
}

int run(int argc, char** argv) {
  if (argc < 4 || argc > 6) {
    std::fprintf(stderr, "usage: image_diff REFERENCE ACTUAL DIFF_OUT [NOISE [MAX_PIXELS]]\n");
    return 2;
  }
  const int noise = argc > 4 ? std::atoi(argv[4]) : kDefaultNoise;
  const long maxPixels = argc > 5 ? std::atol(argv[5]) : kDefaultMaxPixels;
  SDL_Surface* ref = loadRgba(argv[1]);
  SDL_Surface* actual = ref ? loadRgba(argv[2]) : nullptr;
  if (!actual) {
    SDL_FreeSurface(ref);
    return 2;
  }
  int result = 0;
  if (ref->w != actual->w || ref->h != actual->h) {
    std::printf("size %dx%d, reference %dx%d\n", actual->w, actual->h, ref->w, ref->h);
    result = 1;
  } else {
    SDL_Surface* diff = SDL_CreateRGBSurfaceWithFormat(0, ref->w, ref->h, 32, SDL_PIXELFORMAT_RGBA32);
    Outcome o = compare(ref, actual, diff, noise);
    if (o.changed > maxPixels) {
      // Rows counted from the top, as image viewers show them.
      std::printf("%ld pixels differ by more than %d (largest %d), within x %d..%d, y %d..%d\n", o.changed,
                  noise, o.largest, o.left, o.right, o.top, o.bottom);
      result = IMG_SavePNG(diff, argv[3]) == 0 ? 1 : 2;
      if (result == 2) std::fprintf(stderr, "image_diff: cannot write %s: %s\n", argv[3], IMG_GetError());
    }
    SDL_FreeSurface(diff);
  }
  SDL_FreeSurface(actual);
  SDL_FreeSurface(ref);
  return result;
}

}  // namespace

int main(int argc, char** argv) { return run(argc, argv); }
