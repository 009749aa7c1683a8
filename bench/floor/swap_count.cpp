// Counts a program's buffer swaps for the whole-program window benchmarks, the game's and the
// floor's alike, without either knowing: loaded with LD_PRELOAD, it stands in for SDL's swap call,
// calls the real one and then counts. SWAP_COUNT_FILE names a file it fills with three 64-bit
// numbers: the swaps so far, and the wall clock (nanoseconds since the epoch) when the first and
// the latest swap returned.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <ctime>

struct SDL_Window;

namespace {

uint64_t* slots() {
  static uint64_t* mapped = [] {
    const char* path = std::getenv("SWAP_COUNT_FILE");
    if (!path) return static_cast<uint64_t*>(nullptr);
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ftruncate(fd, 3 * sizeof(uint64_t)) != 0) return static_cast<uint64_t*>(nullptr);
    void* p = mmap(nullptr, 3 * sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return p == MAP_FAILED ? nullptr : static_cast<uint64_t*>(p);
  }();
  return mapped;
}

uint64_t nowNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000000000u + static_cast<uint64_t>(t.tv_nsec);
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  using Swap = void (*)(SDL_Window*);
  static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  if (real) real(window);
  uint64_t* s = slots();
  if (!s) return;
  uint64_t now = nowNs();
  if (s[0] == 0) s[1] = now;
  s[2] = now;
  std::atomic_ref<uint64_t>(s[0]).fetch_add(1);
}
