// device: language from --lang or the locale variables, application version, URL acceptance.
#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "tests/engine/platform/temp_dir.h"

namespace device = engine::device;
using engine::testing::TempDir;

namespace {

// Saves and restores the locale variables and the language set by earlier code.
class DeviceLanguage : public ::testing::Test {
 protected:
  // Highest precedence first. The fields of LanguageCase and the values array in the test follow
  // the same order, because all of them are matched by index.
  static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* v = std::getenv(kVars[i]);
      // An unset variable is kept as nullopt, apart from one set to "", so that TearDown can unset
      // it again. The text is copied because a later setenv may invalidate the pointer getenv
      // returned.
      saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
    }
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) saved_[i] ? setenv(kVars[i], saved_[i]->c_str(), 1) : unsetenv(kVars[i]);
    // An empty language drops the override, so language() reads the environment again.
    device::setLanguage("");
  }
  std::optional<std::string> saved_[3];
};

struct LanguageCase {
  const char *lcAll, *lcMessages, *lang, *expected;  // nullptr: unset
};

TEST_F(DeviceLanguage, ComesFromTheFirstLocaleVariableSet) {
  const LanguageCase cases[] = {
      {nullptr, nullptr, "tr_TR.UTF-8", "tr"}, {nullptr, nullptr, "en_US.UTF-8", "en"},
      {nullptr, nullptr, "de", "de"},          {nullptr, nullptr, "sr_RS@latin", "sr"},
      {nullptr, "tr_TR", "en_GB.UTF-8", "tr"}, {"de_DE.UTF-8", "tr_TR", "fr_FR", "de"},
      {"", "", "tr_TR.UTF-8", "tr"},  // empty counts as unset
      {"C", nullptr, "tr_TR.UTF-8", "en"},     {nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, nullptr, "POSIX", "en"},       {nullptr, nullptr, "t1_XX", "en"},
      {nullptr, nullptr, nullptr, "en"},
  };
  for (const LanguageCase& c : cases) {
    const char* values[] = {c.lcAll, c.lcMessages, c.lang};
    // Each case writes all three variables, so neither the caller's environment nor the previous
    // case shows through.
    for (int i = 0; i < 3; ++i) values[i] ? setenv(kVars[i], values[i], 1) : unsetenv(kVars[i]);
    // With LC_ALL "C" and LANG "tr_TR.UTF-8" the answer is "en": "C" counts as set and ends the
    // search. With LC_ALL and LC_MESSAGES empty, the search goes on to LANG and gives "tr".
    EXPECT_EQ(device::language(), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

TEST_F(DeviceLanguage, SetLanguageWinsOverTheEnvironment) {
  setenv("LC_ALL", "tr_TR.UTF-8", 1);
  device::setLanguage("en");
  EXPECT_EQ(device::language(), "en");
  // LC_ALL still holds the Turkish locale here, so clearing the override brings "tr" back.
  device::setLanguage("");
  EXPECT_EQ(device::language(), "tr");
}

TEST(Device, AppVersionDefaultsToTheBuildsVersion) {
  EXPECT_EQ(device::appVersion(), MORVIL_VERSION);
  device::setAppVersion("9.9.9");
  EXPECT_EQ(device::appVersion(), "9.9.9");
  // The version outlasts this test, so it is put back for whatever runs later in the process.
  device::setAppVersion(MORVIL_VERSION);
}

TEST(Device, OnlyPlainWebUrlsAreOpened) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const Case cases[] = {
      {"http://example.org", true},
      {"https://example.org/app?id=morvil&x=1#top", true},
      {"HTTPS://example.org", true},
      {"ftp://example.org/file", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nrm -rf", false},
      {"https://example.org/\t", false},
      {"https://example.org/\x7f", false},
      {"https://", false},
      {"http:///path", false},
      {"example.org", false},
      {"", false},
  };
  TempDir dir;
  // With opening turned off, openURL still returns its verdict and writes the event, which is all
  // this test looks at.
  device::setOpenUrlEnabled(false);
  engine::setLogToStderr(false);
  ASSERT_TRUE(engine::events::open(dir / "events.jsonl"));
  for (const Case& c : cases) EXPECT_EQ(device::openURL(c.url), c.accepted) << c.url;
  // Closed before the file is read back, so the check does not depend on when lines reach the
  // disk.
  engine::events::close();
  engine::setLogToStderr(true);

  // Exactly the accepted URLs were written as events, in order.
  std::ifstream in(dir / "events.jsonl");
  std::vector<std::string> urls;
  for (std::string line; std::getline(in, line);)
    if (line.find("\"type\":\"url\"") != std::string::npos) urls.push_back(line);
  std::vector<std::string> accepted;
  for (const Case& c : cases)
    if (c.accepted) accepted.push_back(c.url);
  // Fatal on a mismatch, because the loop below indexes accepted by the size of urls. Three of the
  // fourteen cases are accepted.
  ASSERT_EQ(urls.size(), accepted.size());
  for (size_t i = 0; i < urls.size(); ++i)
    EXPECT_NE(urls[i].find("\"url\":\"" + accepted[i] + "\""), std::string::npos) << urls[i];
}

}  // namespace
