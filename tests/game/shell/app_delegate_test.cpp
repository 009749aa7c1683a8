// Screen set-up: design resolution, resource set and content scale for device frames.
#include <gtest/gtest.h>

#include <string>

#include "shell/AppDelegate.h"

namespace {

struct Row {
  float fw, fh;
  float dw, dh;
  const char* directory;
  float scale;
};

TEST(AppDelegate, ScreenSetupTable) {
  const Row rows[] = {
      {540, 960, 540, 960, "res/1x/", 1.0f},
      {720, 1280, 540, 960, "res/2x/", 1.5f},
      {480, 800, 576, 960, "res/1x/", 0.9375f},
      {800, 1280, 600, 960, "res/2x/", 1.35f},
      {1080, 1920, 540, 960, "res/3x/", 2.0f},
      {720, 1440, 540, 1080, "res/2x/", 1.5f},
      {1536, 2048, 720, 960, "res/3x/", 1.5f},
      {2048, 1536, 1280, 960, "res/3x/", 1.5f},
      // Wider than 3:4 the screens lay out in a 720-wide column, which sets the content scale.
      {1920, 1080, 1706.6666f, 960, "res/2x/", 1.125f},
      {2400, 1080, 2133.3333f, 960, "res/2x/", 1.125f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(int(r.fw)) + "x" + std::to_string(int(r.fh)));
    auto s = AppDelegate::screenSetupFor({r.fw, r.fh});
    EXPECT_FLOAT_EQ(s.design.width, r.dw);
    EXPECT_FLOAT_EQ(s.design.height, r.dh);
    EXPECT_STREQ(s.resource.directory, r.directory);
    EXPECT_FLOAT_EQ(s.contentScale, r.scale);
  }
}

}  // namespace
