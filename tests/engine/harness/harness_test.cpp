// The harness's script lines: what each engine command accepts, the message it gives when it
// cannot run, what it did to the engine, and the exit codes of whole scripts.
#include "engine/harness/harness.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/nodes/color_layer.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/scene.h"
#include "support/temp_game.h"
#include "tests/engine/render/headless_gl.h"

namespace {

using engine::harness::runLine;
using engine::harness::runScript;

// The temporary game supplies root, the directory in which the tests put their scripts, dumps and
// other files.
class HarnessTest : public ::testing::Test, protected test_support::TempGame {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_gl::ensureView());
    ASSERT_TRUE(startTempGame({.prefix = "morvil-harness"}));
    engine::Engine::get().reset();
    scene = engine::Scene::create();
    target = engine::ColorLayer::create({255, 0, 0, 255}, 100, 50);
    target->setName("target");
    // The box reaches from (200, 300) to (300, 350), so its centre is (250, 325), where tap-node
    // is expected to touch.
    target->setPosition(200, 300);
    scene->addChild(target);
    engine::Engine::get().runWithScene(scene);
  }
  void TearDown() override {
    // The engine is reset first, while the temporary game is still there, the opposite of the
    // order in SetUp.
    engine::Engine::get().reset();
    finishTempGame();
  }
  // Runs a script file of these lines; its exit code.
  int script(const std::string& text) {
    std::string path = (root / "script.txt").string();
    // The stream is a temporary that closes at the end of this statement, so the script is
    // completely written before it is read.
    std::ofstream(path) << text;
    return runScript(path);
  }

  engine::Scene* scene = nullptr;
  engine::Node* target = nullptr;
};

// An empty message means that the line ran. The lines run in order on one engine, so later ones
// meet what earlier ones left: move, up and cancel come with no finger down and are still
// accepted. The numbers sit at the limits: -2147483648 is the smallest 32-bit int and passes,
// 2147483648 is one above the largest and does not. 1e30 is read as a number and refused for its
// range, while 1e99 is not accepted as a number at all.
TEST_F(HarnessTest, LinesGiveTheirMessages) {
  const std::string dumpPath = (root / "d.json").string();
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"   ", ""},
      {"# only a comment", ""},
      {"wait 0.05 # trailing comment", ""},
      {"wait 0", ""},
      {"wait", "expects 1 numbers"},
      {"wait 1 2", "expects 1 numbers"},
      {"wait x", "not a number: x"},
      {"wait -1", "expects a time from 0 to 1e+06 seconds"},
      {"wait 1e30", "expects a time from 0 to 1e+06 seconds"},
      {"wait nan", "not a number: nan"},
      {"wait inf", "not a number: inf"},
      {"wait 1e99", "not a number: 1e99"},
      {"bogus", "unknown command bogus"},
      {"WAIT 1", "unknown command WAIT"},
      {"tap 10", "expects 2 numbers"},
      {"tap 10 y", "not a number: y"},
      {"tap 10 20", ""},
      {"down 1 2 3", "expects 2 numbers"},
      {"move 5 5", ""},
      {"up 5 5", ""},
      {"cancel 5 5", ""},
      {"drag 0 0", "expects at least two points"},
      {"drag 0 0 10", "expects at least two points"},
      {"drag 0 0 10 q", "not a number: q"},
      {"drag 0 0 30 40 50 60", ""},
      {"tap-node", "expects a node name"},
      {"tap-node a b", "expects a node name"},
      {"tap-node missing", "no node named missing"},
      {"tap-node target", ""},
      {"screenshot", "expects a file name"},
      {"screenshot " + (root / "s.png").string(), "screenshot: not available"},
      {"dump", "expects a file name"},
      {"dump " + (root / "no" / "such" / "dir.json").string(),
       "cannot write " + (root / "no" / "such" / "dir.json").string()},
      {"dump " + dumpPath, ""},
      {"kv", "usage: kv set KEY bool|int|string VALUE | kv set-file KEY FILE | kv get KEY"},
      {"kv set k int 12", ""},
      {"kv set k int 2147483648", "bad value for int: 2147483648"},
      {"kv set k int -2147483648", ""},
      {"kv set k int 12x", "bad value for int: 12x"},
      {"kv set k bool yes", "bad value for bool: yes"},
      {"kv set k bool false", ""},
      {"kv set k float 1", "bad value for float: 1"},
      {"kv set k string hello", ""},
      {"kv set-file k " + (root / "missing.txt").string(), "cannot read " + (root / "missing.txt").string()},
      {"kv get", "usage: kv set KEY bool|int|string VALUE | kv set-file KEY FILE | kv get KEY"},
      {"scroll", "expects notches, then optionally X Y"},
      {"scroll 1 2", "expects notches, then optionally X Y"},
      {"scroll x", "not a number: x"},
      {"scroll -1.5", ""},
      {"scroll 2 10 20", ""},
      {"background", "no application"},
      {"foreground", "no application"},
  };
  // The line is added to the failure text, since many of them expect the same message.
  for (const auto& [line, message] : cases) EXPECT_EQ(runLine(line), message) << line;
  // None of these lines, not even a failing one, may ask the harness to quit.
  EXPECT_FALSE(engine::harness::quitRequested());
}

TEST_F(HarnessTest, CommandsActOnTheEngine) {
  // Only the difference counts, so frames run earlier do not matter: 0.5 s at 60 frames a second
  // is 30.
  uint64_t start = engine::Engine::get().getFrameCount();
  ASSERT_EQ(runLine("wait 0.5"), "");
  EXPECT_EQ(engine::Engine::get().getFrameCount() - start, 30u);  // whole 1/60 s frames

  std::vector<std::string> touches;
  auto* listener = engine::TouchListener::create();
  // The format %g keeps six significant digits, which is why a third of 25 is expected as 8.33333
  // and two thirds as 16.6667.
  auto note = [&](const char* phase, engine::Touch* t) {
    touches.push_back(engine::format("%s %g %g", phase, t->getLocation().x, t->getLocation().y));
  };
  // The comma runs the note first and then returns true, which claims the touch so that its moves
  // and its end are reported too.
  listener->onTouchBegan = [&](engine::Touch* t) { return note("began", t), true; };
  listener->onTouchMoved = [&](engine::Touch* t) { note("moved", t); };
  listener->onTouchEnded = [&](engine::Touch* t) { note("ended", t); };
  // The listener is tied to the target but not limited to its box: the drag that starts at (0, 0),
  // well outside it, is expected in the list as well.
  engine::Engine::get().getTouchDispatcher().addListener(listener, target);
  ASSERT_EQ(runLine("tap-node target"), "");  // the centre of its box
  // 25 units in moves of at most 10 need three, all of the same length and not two full ones and a
  // rest.
  ASSERT_EQ(runLine("drag 0 0 0 25"), "");    // moves of at most 10 units
  EXPECT_EQ(touches,
            (std::vector<std::string>{"began 250 325", "ended 250 325", "began 0 0", "moved 0 8.33333",
                                      "moved 0 16.6667", "moved 0 25", "ended 0 25"}));

  ASSERT_EQ(runLine("kv set n int -7"), "");
  EXPECT_EQ(engine::KeyValueStore::get().getInt("n"), -7);
  // Four bytes with a zero in the middle and a line break at the end. The length is given because
  // a string made from the literal alone would stop at the zero; the comparison below needs it for
  // the same reason.
  test_support::writeWhole(root / "bytes.bin", std::string("a\0b\n", 4));
  ASSERT_EQ(runLine("kv set-file blob " + (root / "bytes.bin").string()), "");
  EXPECT_EQ(engine::KeyValueStore::get().getString("blob"), std::string("a\0b\n", 4));

  ASSERT_EQ(runLine("dump " + (root / "d.json").string()), "");
  EXPECT_NE(test_support::readWhole(root / "d.json").find("\"name\": \"target\""), std::string::npos);
}

// Last in this file: a script that quits leaves the harness quitting for the rest of the process.
TEST_F(HarnessTest, ScriptsEndWithTheirExitCodes) {
  // A script whose lines all run gives 0, and one with an unknown command or wrong arguments gives
  // 3. Comments and blank lines do not count as failures.
  const std::pair<const char*, int> cases[] = {
      {"wait 0.1\n# fine\n\n", 0},
      {"wait 0.1\nbogus\nwait 1\n", 3},
      {"tap 1\n", 3},
  };
  for (const auto& [text, code] : cases) EXPECT_EQ(script(text), code) << text;
  // A script that cannot be read gives the same code as one with a failing line.
  EXPECT_EQ(runScript((root / "absent.txt").string()), 3);
  // The code tells that the script stopped at quit: had it gone on to the unknown command, it
  // would be 3 and not 0. The key shows the same, as the second kv line would have made it 2.
  ASSERT_EQ(script("kv set a int 1\nquit\nkv set a int 2\nbogus\n"), 0);
  EXPECT_EQ(engine::KeyValueStore::get().getInt("a"), 1);  // nothing after quit runs
  EXPECT_TRUE(engine::harness::quitRequested());
}

}  // namespace
