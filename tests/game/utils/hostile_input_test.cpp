// Every JSON the game reads, given documents nested far deeper than the stack could recurse:
// each is refused like any unparsable text (or read, when the parser can), never a crash. The
// documents are generated here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Utils/LevelLoader.h"
#include "Utils/Player.h"
#include "Utils/SavedLevel.h"
#include "data_env.h"
#include "services/IncentivizedReview.h"
#include "services/host_classes.h"
#include "services/purchases.h"

namespace morvil::testing {
namespace {

std::string repeated(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// The deep documents: 100,000 opening brackets, the same closed again, and nested objects. Made
// when the test asks for them: every process of this binary runs one test, most of them others.
std::vector<std::pair<const char*, std::string>> deepDocuments() {
  return {
      {"open_arrays", repeated("[", 100000)},
      {"closed_arrays", repeated("[", 100000) + repeated("]", 100000)},
      {"open_objects", repeated("{\"a\":", 100000)},
      {"saved_state_with_deep_member",
       "{\"path\": \"levels/en/easy/level_820.json\", \"writtens\": " + repeated("[", 100000) + "}"},
  };
}

using HostileInputTest = DataTest;

TEST_F(HostileInputTest, DeeplyNestedJsonIsReadLikeAnyUnparsableText) {
  struct Parser {
    const char* name;
    std::function<void(const std::string&)> read;
  };
  const Parser parsers[] = {
      {"saved game state", [](const std::string& t) { EXPECT_FALSE(SavedLevel::parse(t)); }},
      {"player.json", [](const std::string& t) { EXPECT_EQ(Player::creditFromText(t), 0); }},
      {"level file",
       [](const std::string& t) { EXPECT_TRUE(LevelLoader::levelFromText(t, "l.json").keywords.empty()); }},
      {"reminders.json",
       [](const std::string& t) { EXPECT_TRUE(services::host_classes::parseReminders(t).empty()); }},
      {"products.json", [](const std::string& t) { EXPECT_TRUE(services::parseProducts(t).empty()); }},
      {"review_config.json",
       [](const std::string& t) {
         IncentivizedReview* review = IncentivizedReview::getInstance();
         review->applyConfig(t);
         EXPECT_EQ(review->launchLimit, 0);
       }},
  };
  ::testing::internal::CaptureStdout();
  for (const auto& [document, text] : deepDocuments()) {
    for (const Parser& p : parsers) {
      SCOPED_TRACE(std::string(p.name) + " / " + document);
      p.read(text);
    }
  }
  ::testing::internal::GetCapturedStdout();
}

}  // namespace
}  // namespace morvil::testing
