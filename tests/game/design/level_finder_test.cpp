// The level finder: the base word by byte length, the candidate rules, the stored position, the
// end of the list and an unreadable list, and the position carried from one finder to the next.
#include <climits>
#include <optional>

#include "Utils/s_utils.h"

#include "tests/game/design/design_fixture.h"

namespace design_testing {
namespace {

using Words = std::vector<std::string>;

struct FinderCase {
  const char* name;
  const char* list;  // nullptr: no asset at all
  std::optional<int> position;
  Words candidates;
  uint64_t index;
  int storedAfter;  // -1: nothing stored
};

// ctest names a case by its name, not by the bytes of its functions.
void PrintTo(const FinderCase& c, std::ostream* os) { *os << c.name; }

// One findNext; the callback must run exactly once, before findNext returns.
struct Result {
  Words words;
  uint64_t index = 0;
  int calls = 0;
};
Result findOnce() {
  Result r;
  LevelFinder finder;
  finder.findNext([&r](Words words, uint64_t index) {
    r.words = std::move(words);
    r.index = index;
    ++r.calls;
  });
  return r;
}

const FinderCase kCases[] = {
    {"skips_short_and_takes_contained", "AT\nCAT\nACT\nTAC\nA\nCATS\n", 0, {"AT", "ACT", "TAC", "CAT"}, 1, 2},
    {"no_stored_position_starts_at_zero", "AT\nCAT\nACT\n", std::nullopt, {"AT", "ACT", "CAT"}, 1, 2},
    {"twice_listed_base_once_and_last", "CAT\nAT\nCAT\nTAC\n", 0, {"AT", "TAC", "CAT"}, 0, 1},
    {"twice_listed_candidate_once", "AT\nCAT\nAT\nTA\n", 0, {"AT", "TA", "CAT"}, 1, 2},
    {"starts_at_stored_position", "CAT\nAT\nTAC\nACT\n", 2, {"CAT", "AT", "ACT", "TAC"}, 2, 3},
    {"longest_base_is_six_bytes", "ABCDEFG\nABCDEF\nFED\n", 0, {"FED", "ABCDEF"}, 1, 2},
    // ÇİÇEK is five letters but eight bytes; ŞİŞ is three letters in six bytes.
    {"base_length_counts_bytes", "ÇİÇEK\nŞİŞ\nİŞ\n", 0, {"İŞ", "ŞİŞ"}, 1, 2},
    {"blank_and_crlf_lines", "AT\r\n\r\nC\tAT\r\n", 0, {"AT", "CAT"}, 2, 3},
    {"at_the_end", "AT\nCAT\nA\n", 3, {}, 3, 3},
    {"past_the_end", "AT\nCAT\n", 40, {}, 40, 40},
    {"only_short_words_left", "CAT\nA\nBB\nCCCCCCC\n", 1, {}, 4, 1},
    {"empty_list", "", 0, {}, 0, 0},
    {"missing_list", nullptr, 5, {}, 5, 5},
    {"negative_position_starts_over", "CAT\nAT\n", -7, {"AT", "CAT"}, 0, 1},
};

class FinderTest : public DesignTest, public ::testing::WithParamInterface<FinderCase> {};

TEST_P(FinderTest, ProposesAndAdvances) {
  const FinderCase& c = GetParam();
  if (c.list) writeWords(c.list);
  if (c.position) setPosition(*c.position);
  Result r = findOnce();
  EXPECT_EQ(r.calls, 1);
  EXPECT_EQ(r.words, c.candidates);
  EXPECT_EQ(r.index, c.index);
  EXPECT_EQ(storedPosition(), c.storedAfter);
  const bool found = !c.candidates.empty();
  EXPECT_EQ(logged("new index " + std::to_string(c.storedAfter)), found);
}

INSTANTIATE_TEST_SUITE_P(Lists, FinderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A designer who comes back continues behind the last base word; the end stays the end.
TEST_F(DesignTest, PositionCarriesOverToTheNextFinder) {
  writeWords("AT\nCAT\nACT\nTAC\nA\nCATS\n");
  std::vector<uint64_t> bases;
  for (int i = 0; i < 6; ++i) bases.push_back(findOnce().index);
  EXPECT_EQ(bases, (std::vector<uint64_t>{1, 2, 3, 5, 6, 6}));
  EXPECT_EQ(storedPosition(), 6);
}

// The list is read once, when the finder is made: a later change of the asset is not seen.
TEST_F(DesignTest, ListIsReadOnceAtConstruction) {
  writeWords("CAT\nAT\n");
  LevelFinder finder;
  writeWords("DOG\n");
  Words got;
  finder.findNext([&got](Words words, uint64_t) { got = std::move(words); });
  EXPECT_EQ(got, (Words{"AT", "CAT"}));
  EXPECT_EQ(finder.words(), (Words{"CAT", "AT"}));
}

// The shipped list: every candidate is byte-contained in the base and the base comes last.
TEST_F(DesignTest, ShippedListCandidatesAreContainedInTheBase) {
  useShippedWords();
  setPosition(812);
  Result r = findOnce();
  ASSERT_FALSE(r.words.empty());
  const std::string base = r.words.back();
  EXPECT_GE(base.size(), LevelFinder::kMinBaseBytes);
  EXPECT_LE(base.size(), LevelFinder::kMaxBaseBytes);
  for (size_t i = 0; i + 1 < r.words.size(); ++i) {
    EXPECT_NE(r.words[i], base);
    EXPECT_TRUE(s_utils::doesBaseIncludeSub(r.words[i], base)) << r.words[i];
  }
  EXPECT_EQ(storedPosition(), static_cast<int>(r.index) + 1);
}

}  // namespace
}  // namespace design_testing
