// host bridge: registered methods get their arguments, missing ones are logged no-ops, every call
// lands in the event log, host strings pair make with release.
#include "engine/platform/host_bridge.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "tests/engine/platform/temp_dir.h"

using engine::HostArg;
using engine::testing::TempDir;
namespace host = engine::host;

namespace {

const char* kClass = "org/morvil/test/HostBridgeTest";

TEST(HostBridge, RegisteredMethodReceivesItsArguments) {
  std::vector<HostArg> got;
  int calls = 0;
  // The signature is in JNI form: a String and an int as arguments, V for no result.
  host::registerMethod(kClass, "logLevelStart", "(Ljava/lang/String;I)V",
                       [&](const std::vector<HostArg>& args) {
                         got = args;
                         ++calls;
                       });
  EXPECT_TRUE(host::hasMethod(kClass, "logLevelStart", "(Ljava/lang/String;I)V"));
  // The signature is part of the lookup, so the same name with "(I)V" is a different method, and
  // this one was never registered.
  EXPECT_FALSE(host::hasMethod(kClass, "logLevelStart", "(I)V"));

  host::callStaticVoid(kClass, "logLevelStart", "(Ljava/lang/String;I)V", {std::string("en"), 7});
  ASSERT_EQ(calls, 1);
  // Fatal, because the lines below index both elements.
  ASSERT_EQ(got.size(), 2u);
  // std::get throws when the variant holds another type, so these lines check the argument types
  // as well as the values.
  EXPECT_EQ(std::get<std::string>(got[0]), "en");
  EXPECT_EQ(std::get<int>(got[1]), 7);
}

TEST(HostBridge, MissingMethodIsALoggedNoOp) {
  std::vector<std::string> lines;
  int sink = engine::addLogSink([&](const std::string& line) { lines.push_back(line); });
  engine::setLogToStderr(false);
  int calls = 0;
  // Fresh names on every run: the warning is logged once per process.
  static int run = 0;
  // Both names get the same number, as run goes up only after the second use: "absent0" and
  // "present0", then "absent1" and "present1" when the test is repeated in one process.
  std::string absent = "absent" + std::to_string(run), present = "present" + std::to_string(run++);
  host::registerMethod(kClass, present, "()V", [&](const std::vector<HostArg>&) { ++calls; });

  for (int i = 0; i < 3; ++i) host::callStaticVoid(kClass, absent, "()V", {});
  host::callStaticVoid(kClass, present, "(I)V", {1});  // same name, other signature
  engine::setLogToStderr(true);
  engine::removeLogSink(sink);

  EXPECT_EQ(calls, 0);
  std::string expected = std::string("host: no method ") + kClass + "." + absent + " ()V";
  // Three calls to the absent method leave exactly one warning.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1);
  // The second line comes from calling the present method with "(I)V", which also counts as
  // missing and must not reach the handler.
  EXPECT_EQ(lines.size(), 2u);
}

TEST(HostBridge, EveryCallIsAnEventWithArgumentsAsText) {
  TempDir dir;
  ASSERT_TRUE(engine::events::open(dir / "events.jsonl"));
  engine::setLogToStderr(false);  // the method is not registered: the event is written all the same
  // J, Z and D stand for long, boolean and double. 5000000000 does not fit in 32 bits, so a value
  // narrowed to int would show in the event.
  host::callStaticVoid(kClass, "logPurchase", "(Ljava/lang/String;JZD)V",
                       {std::string("coin_5"), 5000000000LL, true, 0.5});
  engine::setLogToStderr(true);
  engine::events::close();

  std::ifstream in(dir / "events.jsonl");
  std::string line;
  // Only the first line is read, so the call must be the first event in the new file.
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_NE(line.find("\"type\":\"host\""), std::string::npos) << line;
  EXPECT_NE(line.find(std::string("\"class\":\"") + kClass + "\""), std::string::npos) << line;
  EXPECT_NE(line.find("\"method\":\"logPurchase\""), std::string::npos) << line;
  // Numbers and the boolean are written as quoted strings, in the order they were passed.
  EXPECT_NE(line.find("\"args\":[\"coin_5\",\"5000000000\",\"true\",\"0.5\"]"), std::string::npos) << line;
}

TEST(HostBridge, HostStringsReleaseOnceOrTwice) {
  engine::HostString s = host::makeHostString("Morvil");
  EXPECT_TRUE(s.live);
  EXPECT_EQ(s.str(), "Morvil");
  host::releaseHostString(s);
  EXPECT_FALSE(s.live);
  EXPECT_EQ(s.str(), "");
  // A second release of the same string must change nothing: the first one already cleared its
  // text and its live flag.
  host::releaseHostString(s);
  EXPECT_FALSE(s.live);
}

}  // namespace
