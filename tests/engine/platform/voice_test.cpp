// The desktop voice: what it asks of the speech library (loaded at run time, here a stand-in), in
// order and on its own thread, and that a missing library costs nothing but a log line.
#include "engine/platform/voice.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace {

// The stand-in stays loaded for the whole test program: the voice's own dlclose must not unload it
// and its record with it.
std::string fakeCalls() {
  static void* lib = dlopen(FAKE_SPEECHD, RTLD_NOW | RTLD_LOCAL);
  if (!lib) return "no stand-in";
  auto calls = reinterpret_cast<const char* (*)()>(dlsym(lib, "fake_speechd_calls"));
  return calls ? calls() : "no record";
}

TEST(DesktopVoice, SpeaksInOrderAndAssertiveInterrupts) {
  fakeCalls();
  engine::voice::setLibraryForTests(FAKE_SPEECHD);
  engine::voice::setLanguage("tr");  // before the start: applied when it connects
  engine::voice::start(engine::voice::When::always);
  EXPECT_TRUE(engine::voice::isStarted());
  engine::voice::speak("Seviye 1 / 1.800", false);
  engine::voice::speak("Bulundu: PAY", true);
  engine::voice::setLanguage("tr");  // the same language again asks nothing
  engine::voice::setLanguage("en");
  engine::voice::speak("Coins: 126", false);
  engine::voice::stop();
  EXPECT_FALSE(engine::voice::isStarted());
  EXPECT_EQ(fakeCalls(),
            "open morvil 0\nlanguage tr\nsay 3 Seviye 1 / 1.800\ncancel\nsay 2 Bulundu: PAY\nlanguage en\n"
            "say 3 Coins: 126\nclose\n");
  // After stop nothing is queued or said.
  engine::voice::speak("unheard", true);
  EXPECT_EQ(fakeCalls(), "");
}

TEST(DesktopVoice, WithoutTheLibraryTheGameGoesOn) {
  std::vector<std::string> lines;
  int sink = engine::addLogSink([&](const std::string& line) { lines.push_back(line); });
  engine::voice::setLibraryForTests("/nonexistent/libspeechd.so.2");
  engine::voice::start(engine::voice::When::always);
  for (int i = 0; i < 100; ++i) engine::voice::speak("said to nobody", i % 2 == 0);
  engine::voice::stop();
  engine::removeLogSink(sink);
  engine::voice::setLibraryForTests("libspeechd.so.2");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("voice: cannot load /nonexistent/libspeechd.so.2"), std::string::npos) << lines[0];
}

TEST(DesktopVoice, NothingIsSaidBeforeTheStart) {
  fakeCalls();
  engine::voice::setLibraryForTests(FAKE_SPEECHD);
  engine::voice::speak("too early", false);
  engine::voice::start(engine::voice::When::always);
  engine::voice::stop();
  engine::voice::setLibraryForTests("libspeechd.so.2");
  EXPECT_EQ(fakeCalls().find("too early"), std::string::npos);
}

}  // namespace
