// The announcement service: every text reaches the event log with its urgency, then the listeners;
// an empty text is not said.
#include "engine/a11y/announcements.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/event_log.h"
#include "tests/engine/platform/temp_dir.h"

namespace {

using engine::Announcements;
using engine::Urgency;

// The empty text is said between two real ones. If it got through, heard would hold a third entry
// and the log a fourth line, so one mistake fails both checks.
TEST(Announcements, GoToTheEventLogAndTheListeners) {
  engine::testing::TempDir dir;
  ASSERT_TRUE(engine::events::open(dir / "events.jsonl"));
  std::vector<std::string> heard;
  // The service is shared by the whole process and the listener writes to a local vector, so it
  // has to be removed before this test returns; otherwise later announcements would reach a dead
  // object.
  int id = Announcements::get().addListener(
      [&](const std::string& text, Urgency u) { heard.push_back(text + "|" + engine::urgencyName(u)); });
  Announcements::get().say("Level 1 of 600, 2 words, letters E, H, R, E");
  Announcements::get().say("");
  Announcements::get().say("Found: \"HER\"", Urgency::assertive);
  Announcements::get().removeListener(id);
  // Said after the removal, so it must be missing from heard, yet it still becomes the last text
  // and the third log line.
  Announcements::get().say("Coins: 126");
  // The log is closed before it is read back, so that the file holds all its lines.
  ASSERT_TRUE(engine::events::close());

  EXPECT_EQ(heard, (std::vector<std::string>{"Level 1 of 600, 2 words, letters E, H, R, E|polite",
                                             "Found: \"HER\"|assertive"}));
  EXPECT_EQ(Announcements::get().getLastText(), "Coins: 126");
  std::ifstream in(dir / "events.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find(R"("type":"announce")"), std::string::npos);
  EXPECT_NE(lines[0].find(R"("text":"Level 1 of 600, 2 words, letters E, H, R, E","urgency":"polite")"),
            std::string::npos);
  // In the raw string the backslashes are literal characters: the log has to escape the quotes
  // around HER to stay valid JSON.
  EXPECT_NE(lines[1].find(R"("text":"Found: \"HER\"","urgency":"assertive")"), std::string::npos);
  EXPECT_NE(lines[2].find(R"("text":"Coins: 126")"), std::string::npos);
}

// The id is captured by reference because addListener returns it only after the lambda has been
// made. The removal happens while the service is calling the listener, and the second text must no
// longer reach it.
TEST(Announcements, ListenerMayRemoveItself) {
  int calls = 0, id = 0;
  id = Announcements::get().addListener([&](const std::string&, Urgency) {
    ++calls;
    Announcements::get().removeListener(id);
  });
  Announcements::get().say("one");
  Announcements::get().say("two");
  EXPECT_EQ(calls, 1);
}

}  // namespace
