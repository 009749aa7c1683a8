// A level designed from the shipped Turkish list at position 812, marked as a designer makes a
// playable level: the base word and one more as target words, every other word its letters spell
// as extra words, and the words only its bytes contain left out. The round trip through
// `morvil-levels unscramble` and `check` (tests/design/tests.cmake) reads the files it exports to
// $MORVIL_DESIGN_EXPORT_DIR.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "Utils/rwfile.h"
#include "Utils/w_utils.h"
#include "tests/game/design/design_fixture.h"

namespace design_testing {
namespace {

// True when the letters of word, counted with multiplicity, are all among those of base.
bool spelledFrom(const std::string& word, const std::string& base) {
  std::map<char32_t, int> count;
  for (char32_t c : w_utils::convert_to_w(base)) ++count[c];
  for (char32_t c : w_utils::convert_to_w(word))
    if (--count[c] < 0) return false;
  return true;
}

void exportFile(const fs::path& from, const std::string& folder) {
  const char* dir = std::getenv("MORVIL_DESIGN_EXPORT_DIR");
  if (!dir) return;
  fs::path to = fs::path(dir) / folder / from.filename();
  fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

TEST_F(DesignTest, ExportsAPlayableAndAnEmptyLevelFromTheShippedList) {
  useShippedWords();
  setPosition(812);
  LevelDesignScene* s = start();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->candidateIndex, 812u) << "the word at 812 is no longer a base word";
  const std::string base = s->rows.back()->word;
  WordComponent* second = nullptr;  // the longest other word of 3 letters or more
  for (WordComponent* row : s->rows) {
    if (row->word == base || !spelledFrom(row->word, base)) continue;
    row->setState(WordComponent::kWhite);
    if (w_utils::convert_to_w(row->word).size() >= 3) second = row;
  }
  ASSERT_NE(second, nullptr) << base << " spells no other word of 3 letters";
  second->setState(WordComponent::kIn);
  s->rows.back()->setState(WordComponent::kIn);
  s->saveLevel();
  const fs::path file = root / "data" / "level_812.json";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(rwfile::encryptDecrypt(readWhole(file)), s->levelJson());
  exportFile(file, "playable");

  for (WordComponent* row : s->rows) row->setState(WordComponent::kOut);
  s->saveLevel();
  exportFile(file, "empty");
}

}  // namespace
}  // namespace design_testing
