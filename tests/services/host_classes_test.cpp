// The host class stand-ins: analytics lines, the pending reminder file (replace, cancel, keep
// others), and bad arguments or unwritable files as logged no-ops.
#include "services/host_classes.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/platform/deferred_write.h"
#include "engine/platform/host_bridge.h"
#include "tests/services/services_env.h"

namespace {

using services::host_classes::kActivityClass;
using services::host_classes::kAnalyticsClass;
using services::host_classes::pendingReminders;
namespace host = engine::host;

constexpr const char* kShow = "showLocalNotification";
// JNI method descriptor: a String and two ints, returning void. The argument list must follow the
// same order: text, delay, id.
constexpr const char* kShowSignature = "(Ljava/lang/String;II)V";

class HostClassesTest : public services_testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The clock is pinned in microseconds, while the files hold seconds: 1700000000 * 1000000 here
    // is written as 1700000000. The LL suffix keeps the product from overflowing a 32-bit int.
    engine::clock::pin(1700000000LL * 1000000);
  }
  void TearDown() override {
    // The pin belongs to the clock and not to this fixture, so it is undone here rather than left
    // for a later test in the same process.
    engine::clock::unpin();
    ServicesTest::TearDown();
  }
  // The delay is in seconds from the pinned time: 200 gives a due time of 1700000200.
  void show(const std::string& text, int delay, int id) {
    host::callStaticVoid(kActivityClass, kShow, kShowSignature, {text, delay, id});
  }
  void cancel(int id) { host::callStaticVoid(kActivityClass, "cancelLocalNotification", "(I)V", {id}); }
};

TEST_F(HostClassesTest, AnalyticsMethodsAppendOneJsonLineEach) {
  for (const char* method : {"logLevelStart", "logLevelEnd", "logPurchase", "logHintUse"})
    host::callStaticVoid(kAnalyticsClass, method, "(I)V", {7});
  // Read without a flush: analytics lines are in the file once the call returns, unlike reminders,
  // which wait for deferred_write::flush().
  std::string text = services_testing::readWhole(dataFile("analytics.jsonl"));
  EXPECT_EQ(text,
            "{\"event\":\"logLevelStart\",\"value\":7,\"time\":1700000000}\n"
            "{\"event\":\"logLevelEnd\",\"value\":7,\"time\":1700000000}\n"
            "{\"event\":\"logPurchase\",\"value\":7,\"time\":1700000000}\n"
            "{\"event\":\"logHintUse\",\"value\":7,\"time\":1700000000}\n");
  EXPECT_EQ(events("host").size(), 4u);
}

TEST_F(HostClassesTest, UnwritableAnalyticsFileIsALoggedNoOp) {
  services_testing::fs::create_directories(dataFile("analytics.jsonl"));  // a folder cannot be appended to
  host::callStaticVoid(kAnalyticsClass, "logPurchase", "(I)V", {4});
  EXPECT_TRUE(logged("analytics: cannot write " + dataFile("analytics.jsonl").string()));
}

TEST_F(HostClassesTest, BadArgumentsAreLoggedNoOps) {
  // A string holding a number is refused, not converted.
  host::callStaticVoid(kAnalyticsClass, "logLevelEnd", "(I)V", {std::string("7")});
  // One valid reminder among the bad calls: the final count of 1 shows that they neither added an
  // entry nor removed this one.
  show("text", 10, 1);
  host::callStaticVoid(kActivityClass, kShow, kShowSignature, {10, 1});
  host::callStaticVoid(kActivityClass, "cancelLocalNotification", "(I)V", {});
  EXPECT_TRUE(logged("analytics: logLevelEnd expects one integer"));
  EXPECT_TRUE(logged("reminders: showLocalNotification expects a text and two integers"));
  EXPECT_TRUE(logged("reminders: cancelLocalNotification expects one integer"));
  EXPECT_EQ(pendingReminders().size(), 1u);
}

TEST_F(HostClassesTest, RemindersAreReplacedByIdAndCancelledOneByOne) {
  show("first", 100, 1);
  show("second", 200, 2);
  // Reusing id 1 replaces both text and due time, now 1700000000 + 300, and the entry still comes
  // before id 3.
  show("first again", 300, 1);
  show("quote \" and ü", 400, 3);
  cancel(2);
  // No reminder has this id, so the list stays as it is.
  cancel(9);
  auto list = pendingReminders();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, 1);
  EXPECT_EQ(list[0].due, 1700000300);
  EXPECT_EQ(list[0].text, "first again");
  EXPECT_EQ(list[1].id, 3);
  EXPECT_EQ(list[1].text, "quote \" and ü");
}

TEST_F(HostClassesTest, AnUnreadableReminderFileCountsAsEmpty) {
  services_testing::writeWhole(dataFile("reminders.json"), "{not json");
  EXPECT_TRUE(pendingReminders().empty());
  // The unreadable content does not block new reminders: the list starts again with this one.
  show("fresh", 5, 2);
  ASSERT_EQ(pendingReminders().size(), 1u);
  EXPECT_EQ(pendingReminders()[0].text, "fresh");
}

TEST_F(HostClassesTest, ChangesOfOneFrameAreWrittenOnceAfterIt) {
  show("first", 100, 1);
  show("second", 200, 2);
  cancel(1);
  // Nothing is on disk yet, but pendingReminders() already reflects all three changes, so readers
  // need not flush first.
  EXPECT_FALSE(services_testing::fs::exists(dataFile("reminders.json")));
  ASSERT_EQ(pendingReminders().size(), 1u);
  EXPECT_EQ(pendingReminders()[0].text, "second");
  engine::deferred_write::flush();
  // Just the final state is written: the reminder added and cancelled before the flush leaves no
  // trace.
  EXPECT_EQ(services_testing::readWhole(dataFile("reminders.json")),
            "[{\"id\":2,\"due\":1700000200,\"text\":\"second\"}]");
}

TEST_F(HostClassesTest, UnwritableReminderFileIsALoggedNoOp) {
  services_testing::fs::create_directories(dataFile("reminders.json"));
  show("lost", 5, 1);
  // show() accepts the reminder; the failure to write can appear no earlier than the flush.
  engine::deferred_write::flush();
  EXPECT_TRUE(logged("reminders: cannot write " + dataFile("reminders.json").string()));
}

}  // namespace
