// window_identity: the window class reaches SDL through its environment without overriding the
// user's; the icon is loaded from its file, and a bad file is logged, not fatal.
#include "engine/platform/window_identity.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/engine/platform/temp_dir.h"

namespace window = engine::window;

namespace {

// The two variables start in opposite states, one unset and one already chosen, so a single call
// shows both outcomes: the unset one becomes "morvil" and the set one keeps "users-choice".
TEST(WindowIdentity, ClassGoesToSdlUnlessTheUserChoseOne) {
  unsetenv("SDL_VIDEO_X11_WMCLASS");
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "users-choice", 1);
  window::setIdentity({.windowClass = "morvil", .icon = ""});
  // The class must be set first: this call takes no argument and passes on what setIdentity was
  // given.
  window::applyWindowClass();
  EXPECT_STREQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), "morvil");
  EXPECT_STREQ(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), "users-choice");
  // The environment belongs to the whole test program, so both variables are taken out again
  // before other tests run.
  unsetenv("SDL_VIDEO_X11_WMCLASS");
  unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
}

TEST(WindowIdentity, IconLoadsFromItsFileAndABadFileIsLogged) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* w = SDL_CreateWindow("icon", 0, 0, 32, 32, SDL_WINDOW_HIDDEN);
  ASSERT_NE(w, nullptr) << SDL_GetError();
  engine::testing::TempDir tmp;
  std::vector<std::string> lines;
  int sink = engine::addLogSink([&](const std::string& line) { lines.push_back(line); });
  engine::setLogToStderr(false);

  window::setIdentity({.windowClass = "", .icon = std::string(MORVIL_SOURCE_DIR) + "/res/icon.png"});
  EXPECT_TRUE(window::applyWindowIcon(w));
  EXPECT_TRUE(lines.empty());
  // Two ways to fail: a path with no file behind it, and a file that exists but holds plain text.
  // Each is expected to leave one line, which makes the two counted below.
  for (const std::string& bad : {tmp / "missing.png", tmp.write("junk.png", "not an image")}) {
    window::setIdentity({.windowClass = "", .icon = bad});
    EXPECT_FALSE(window::applyWindowIcon(w)) << bad;
  }
  EXPECT_EQ(lines.size(), 2u);
  // rfind with position 0 can match only at the start of the line, so this is a prefix check; what
  // follows the prefix is left open.
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("window: cannot load the icon", 0), 0u) << line;

  engine::setLogToStderr(true);
  // The sink holds a reference to lines, so it has to go before that vector does.
  engine::removeLogSink(sink);
  SDL_DestroyWindow(w);
  SDL_Quit();
}

}  // namespace
