// Emitter settings read from plists, numbers far outside what an int holds included (found by
// fuzzing the plist reader): each is brought into range instead of converted blindly.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/nodes/particle_system.h"
#include "engine/render/plist.h"

namespace {

engine::EmitterConfig configOf(const std::string& entries) {
  engine::plist::Value root;
  std::string error;
  const std::string xml =
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
  EXPECT_TRUE(engine::plist::parse(xml, root, error)) << error;
  return engine::readEmitterConfig(root);
}

TEST(ParticleConfig, WholeNumbersAreBroughtIntoRange) {
  struct Case {
    const char* entries;
    int maxParticles, emitterType;
  };
  const Case cases[] = {
      {"<key>maxParticles</key><real>607777777777777777777777777</real>", 10000, 0},
      {"<key>maxParticles</key><real>-1e30</real>", 0, 0},
      {"<key>maxParticles</key><real>nan</real>", 0, 0},
      {"<key>maxParticles</key><integer>40</integer><key>emitterType</key><real>1e20</real>", 40, INT_MAX},
      {"<key>emitterType</key><real>-1e20</real>", 0, INT_MIN},
      {"<key>emitterType</key><real>1</real>", 0, 1},
  };
  for (const Case& c : cases) {
    engine::EmitterConfig config = configOf(c.entries);
    EXPECT_EQ(config.maxParticles, c.maxParticles) << c.entries;
    EXPECT_EQ(config.emitterType, c.emitterType) << c.entries;
  }
}

}  // namespace
