// The checker. Each rule adds a readable line naming the file (and word) it concerns, so one run
// shows every problem at once.
#include "checker.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "level_file.h"
#include "text.h"

namespace fs = std::filesystem;

namespace levels {
namespace {

// Appended piece by piece: GCC 12 misreads "\"" + std::string as an overlapping copy once inlined.
std::string inQuotes(const std::u32string& w) {
  std::string quoted(1, '"');
  quoted += encode(w);
  quoted += '"';
  return quoted;
}

// 'l' all lower case, 'u' all upper case, '?' mixed or not letters of the alphabet.
char englishCase(const std::u32string& w) {
  // all_of also holds for an empty word, which would come out as 'l', so checkWords tests for
  // empty before calling.
  if (std::all_of(w.begin(), w.end(), [](char32_t c) { return isEnglishLetter(c, false); })) return 'l';
  if (std::all_of(w.begin(), w.end(), [](char32_t c) { return isEnglishLetter(c, true); })) return 'u';
  return '?';
}

// Shifts only A to Z and leaves other characters alone. It is used just for languages without
// upperCase, whose words are looked up in lower case.
std::u32string lower(std::u32string w) {
  for (auto& c : w) {
    if (isEnglishLetter(c, true)) c = c - U'A' + U'a';
  }
  return w;
}

// Checks one list of a level word by word and carries on after an error. The letter case of each
// valid English word goes into cases, which the caller shares between the target and extra lists,
// so a file with "cat" in one and "TAC" in the other shows up as mixed.
void checkWords(const std::vector<std::u32string>& words, const char* member, const Language& lang,
                const WordList& list, std::set<char>& cases, std::vector<std::string>& errors) {
  // A retired word may stay among a shipped level's extras, never among its targets.
  const bool extras = std::string_view(member) == "extra";
  // Covers this list only; a word that is in both lists is left to checkShape.
  std::set<std::u32string> seen;
  for (const auto& w : words) {
    std::string name = std::string(member) + " word " + inQuotes(w);
    if (!seen.insert(w).second) errors.push_back(name + " is listed twice");
    if (lang.upperCase) {
      // A word that could not be decoded arrives here empty, and the empty test is what reports
      // it, since all_of would accept it.
      if (w.empty() || !std::all_of(w.begin(), w.end(), isTurkishUpperLetter)) {
        errors.push_back(name + " is not in Turkish upper case letters");
      } else if (!list.contains(w) && !(extras && list.isRetired(w))) {
        errors.push_back(name + " is not in the word list");
      }
      // Skips the English rules, so cases stays empty for an upper-case language and the
      // mixed-case checks cannot fire.
      continue;
    }
    char c = w.empty() ? '?' : englishCase(w);
    if (c != '?') cases.insert(c);
    if (c == '?') {
      errors.push_back(name + " is not all lower-case or all upper-case English letters");
    } else if (!list.contains(lower(w)) && !(extras && list.isRetired(lower(w)))) {
      errors.push_back(name + " is not in the word list");
    }
  }
}

// Every other word of the list that the wheel spells belongs in the whitelist.
void checkWhitelistComplete(const std::u32string& wheel, const std::vector<std::u32string>& keywords,
                            const std::vector<std::u32string>& whitelist, const WordList& list,
                            std::vector<std::string>& errors) {
  // Target words count as listed too; without them each target, being spelled by the wheel, would
  // be reported as missing.
  std::set<std::u32string> listed(keywords.begin(), keywords.end());
  listed.insert(whitelist.begin(), whitelist.end());
  std::string missing;
  for (const auto& w : list.spelledBy(wheel)) {
    if (!listed.count(w)) missing += (missing.empty() ? "" : ", ") + inQuotes(w);
  }
  if (!missing.empty()) errors.push_back("its whitelist lacks words the wheel spells: " + missing);
}

// The list must not be empty, because the result of max_element is dereferenced. Among words of
// equal length the first one wins.
std::u32string longest(const std::vector<std::u32string>& words) {
  return *std::max_element(words.begin(), words.end(),
                           [](const auto& a, const auto& b) { return a.size() < b.size(); });
}

// Expects words in one letter case, since it compares them character by character. A wrong number
// of targets ends the check at once, which also keeps an empty list away from longest().
void checkShape(const std::vector<std::u32string>& keywords, const std::vector<std::u32string>& whitelist,
                std::vector<std::string>& errors) {
  if (keywords.size() < kMinKeywords || keywords.size() > kMaxKeywords) {
    errors.push_back("has " + std::to_string(keywords.size()) + " target words, not 2 to 6");
    return;
  }
  auto wheel = longest(keywords);
  if (wheel.size() < kMinWheel || wheel.size() > kMaxWheel) {
    errors.push_back("its longest target word " + inQuotes(wheel) + " gives a wheel of " +
                     std::to_string(wheel.size()) + " letters, not 2 to 6");
  }
  // The wheel holds just the letters of the longest target, so shorter targets need this test as
  // much as the extras do.
  for (const auto* words : {&keywords, &whitelist}) {
    for (const auto& w : *words) {
      if (!spellableFrom(w, wheel)) {
        errors.push_back(inQuotes(w) + " cannot be spelled from the letters of " + inQuotes(wheel));
      }
    }
  }
  for (const auto& w : whitelist) {
    if (std::find(keywords.begin(), keywords.end(), w) != keywords.end()) {
      errors.push_back(inQuotes(w) + " is both a target word and an extra word");
    }
  }
  // Whether the words fit the grid is decided from their lengths alone, in the order the file
  // lists them.
  std::vector<size_t> lengths;
  for (const auto& w : keywords) lengths.push_back(w.size());
  if (!layoutFits(lengths)) {
    errors.push_back(
        "its target words overlap in the grid: with 4 to 6 words no word may have more than 5 "
        "letters");
  }
}

// Text that cannot be decoded becomes an empty word instead of being dropped, so the word count
// stays true and checkWords can report it.
std::vector<std::u32string> decodeAll(const std::vector<std::string>& words) {
  std::vector<std::u32string> out;
  for (const auto& w : words) out.push_back(decode(w).value_or(U""));
  return out;
}

// What the checks across a language need of one level: its target words in list case.
struct LevelSummary {
  std::vector<std::u32string> keywords;
  std::u32string wheelKey;  // the letters of its wheel, sorted
};

// The checks of one file; fills summary for the checks across the language.
std::vector<std::string> checkLevel(std::string_view json, const Language& lang, const WordList& list,
                                    std::set<char>& cases, LevelSummary& summary) {
  std::vector<std::string> errors;
  LevelFile file;
  // On a parse failure summary stays empty, and the checks across the language then pass over this
  // file.
  if (!parseLevel(json, file, errors)) return errors;
  auto keywords = decodeAll(file.keywords);
  auto whitelist = decodeAll(file.whitelist);
  checkWords(keywords, "target", lang, list, cases, errors);
  checkWords(whitelist, "extra", lang, list, cases, errors);
  if (cases.size() > 1) errors.push_back("mixes lower-case and upper-case words");
  if (!lang.upperCase) {  // the game upper-cases English words, so shape rules ignore case
    // Must come after checkWords, which needs the original letters to tell the case. From here on
    // "CAT" and "cat" are the same word.
    for (auto* words : {&keywords, &whitelist}) {
      for (auto& w : *words) w = lower(w);
    }
  }
  checkShape(keywords, whitelist, errors);
  // checkShape has already reported a longer wheel. Such a level skips the search for missing
  // words and keeps an empty wheelKey, so it takes no part in the wheel comparison.
  if (!keywords.empty() && longest(keywords).size() <= kMaxWheel) {
    checkWhitelistComplete(longest(keywords), keywords, whitelist, list, errors);
    summary.wheelKey = letterKey(longest(keywords));
  }
  // Moved last, because the lines above still read keywords.
  summary.keywords = std::move(keywords);
  return errors;
}

// Filled by checkFile as the files of one language go by, and read by checkLanguage once all its
// tiers are done.
struct TreeState {
  std::set<char> cases;                          // English word case over the whole tree
  std::map<std::u32string, std::string> wheels;  // wheel letters -> first file that has them
  std::map<std::u32string, size_t> uses;         // target word -> levels it is in
  const Pool* pool = nullptr;                    // frequency bands, when checked
};

// The rules of the level's tier: its shape, target words long enough and from the tier's bands.
void checkTier(const LevelSummary& level, const Language& lang, level_ids::Tier tier, const Pool* pool,
               std::vector<std::string>& errors) {
  // No targets means the file did not parse or lists none; longest() could not take the empty
  // list.
  if (level.keywords.empty()) return;
  const TierRule& rule = tierRule(lang, tier);
  size_t wheel = longest(level.keywords).size();
  if (!shapeAllowed(rule, wheel, level.keywords.size())) {
    errors.push_back("a " + std::to_string(wheel) + "-letter wheel with " +
                     std::to_string(level.keywords.size()) + " target words is not a " + tierName(tier) +
                     " level");
  }
  for (const auto& w : level.keywords) {
    if (w.size() < kMinTargetLength) errors.push_back("target word " + inQuotes(w) + " is too short");
    if (!pool) continue;
    // Higher bands are rarer. With a maxBand of 2, a word of band 2 passes and one of band 3 is
    // reported; a word outside the pool has no band and is reported in its own way.
    auto it = pool->band.find(w);
    if (it == pool->band.end()) {
      errors.push_back("target word " + inQuotes(w) + " is not among the common words");
    } else if (it->second > rule.maxBand) {
      errors.push_back("target word " + inQuotes(w) + " is of band " + std::to_string(it->second) +
                       ", rarer than " + tierName(tier) + " levels allow");
    }
  }
}

// Returns how many lines it wrote so that callers can add it to their total; an empty list writes
// nothing and adds 0. Paths and messages can both carry text from outside, hence printable on
// each.
size_t report(const std::string& where, const std::vector<std::string>& errors, std::ostream& out) {
  for (const auto& e : errors) out << printable(where) << ": " << printable(e) << "\n";
  return errors.size();
}

// Checks one file; with a tier, also the rules of that tier and the repeats across the language.
size_t checkFile(const std::string& path, const Language& lang, const WordList& list,
                 std::optional<level_ids::Tier> tier, TreeState& state, std::ostream& out) {
  auto text = readFile(path);
  if (!text) return report(path, {"cannot be read"}, out);
  // Kept apart from state.cases: this set finds a mix inside one file, the merged one a mix
  // between files.
  std::set<char> cases;
  LevelSummary level;
  auto errors = checkLevel(*text, lang, list, cases, level);
  state.cases.insert(cases.begin(), cases.end());
  // Files without a usable wheel all have an empty key and would otherwise be reported as repeats
  // of each other.
  if (!level.wheelKey.empty()) {
    // emplace keeps the first entry, so later files are compared with the first that had these
    // letters. Wheels from KAT and TAK both sort to AKT and therefore collide.
    auto [it, fresh] = state.wheels.emplace(level.wheelKey, path);
    if (!fresh) errors.push_back("has the same wheel letters as " + it->second);
  }
  if (tier) checkTier(level, lang, *tier, state.pool, errors);
  // Counts entries, so a target listed twice in one file adds two.
  for (const auto& w : level.keywords) ++state.uses[w];
  return report(path, errors, out);
}

// Target words that stand in more levels of the language than it allows.
std::vector<std::string> checkRepeats(const Language& lang, const TreeState& state) {
  std::vector<std::string> errors;
  for (const auto& [word, count] : state.uses) {
    // The limit itself is allowed: with maxUses 3, a word in 3 levels passes and one in 4 is
    // reported.
    if (count > lang.maxUses) {
      errors.push_back("target word " + inQuotes(word) + " is in " + std::to_string(count) +
                       " levels, more than " + std::to_string(lang.maxUses));
    }
  }
  return errors;
}

// Ids that name a file in more than one tier folder.
std::vector<std::string> checkDuplicateFiles(const std::array<std::set<int32_t>, 3>& present) {
  std::vector<std::string> errors;
  std::map<int32_t, std::string> seen;
  for (size_t t = 0; t < kTiers.size(); ++t) {
    for (int32_t id : present[t]) {
      // The first tier stays recorded, so an id present in all three tiers gives two errors, both
      // naming that first tier.
      auto [it, fresh] = seen.emplace(id, tierName(kTiers[t]));
      if (!fresh) {
        errors.push_back("id " + std::to_string(id) + " has a file in " + it->second + " and in " +
                         tierName(kTiers[t]));
      }
    }
  }
  return errors;
}

// Level ids of the level_<id>.json files in a folder; other names are reported.
std::set<int32_t> filesIn(const std::string& dir, size_t& problems, std::ostream& out) {
  // Takes no leading zero and at most nine digits, so level_0.json and level_007.json are refused
  // and the largest id, 999999999, still fits the int that stoi returns.
  static const std::regex name("level_([1-9][0-9]{0,8})\\.json");
  std::set<int32_t> ids;
  std::error_code ec;
  // A missing folder yields an empty set, so with id lists given each id listed for that tier is
  // reported as well.
  if (!fs::is_directory(dir, ec)) {
    problems += report(dir, {"is not a folder"}, out);
    return ids;
  }
  // Without exceptions: a link to itself, or one a folder cannot follow, is one problem of one file.
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    std::smatch m;
    std::string file = entry.path().filename().string();
    std::error_code notFile;
    // Only a failed file query ends here. A subfolder is no error, so it falls through to the last
    // branch and is reported for its name.
    if (!entry.is_regular_file(notFile) && notFile) {
      problems += report(entry.path().string(), {"cannot be read: " + notFile.message()}, out);
    } else if (entry.is_regular_file(notFile) && std::regex_match(file, m, name)) {
      ids.insert(std::stoi(m[1]));
    } else {
      problems += report(entry.path().string(), {"is not named level_<id>.json"}, out);
    }
  }
  return ids;
}

// Loads the word list first, since the pool and every level are checked against it, then walks the
// tiers, and last runs the checks that need the whole language. A null ids skips the comparison
// with the id lists but not the checks of the files.
size_t checkLanguage(const CheckOptions& options, const Language& lang, const LanguageIds* ids,
                     std::ostream& out) {
  std::vector<std::string> listErrors;
  WordList list = loadWordList(options.resDir + "/words_" + lang.dir + ".txt", lang, listErrors);
  if (!options.dataDir.empty()) addRetired(list, retiredPath(options.dataDir, lang), lang, listErrors);
  size_t problems = 0;
  for (const auto& e : listErrors) out << printable(e) << "\n";
  problems += listErrors.size();
  if (ids) problems += report("level ids " + lang.dir, checkIdLists(lang, *ids), out);
  TreeState state;
  // Declared outside the if because state.pool points to it until the last file is checked.
  Pool pool;
  if (!options.poolDir.empty()) {
    std::vector<std::string> poolErrors;
    pool = loadPool(options.poolDir + "/pool_" + lang.dir + ".txt", list, poolErrors);
    for (const auto& e : poolErrors) out << printable(e) << "\n";
    problems += poolErrors.size();
    state.pool = &pool;
  }
  const std::string levelsDir = options.resDir + "/levels";
  std::array<std::set<int32_t>, 3> present;
  for (size_t t = 0; t < kTiers.size(); ++t) {
    const std::string dir = levelsDir + "/" + lang.dir + "/" + tierName(kTiers[t]);
    present[t] = filesIn(dir, problems, out);
    for (int32_t id : present[t]) {
      problems += checkFile(levelPath(levelsDir, lang, kTiers[t], id), lang, list, kTiers[t], state, out);
    }
    if (!ids) continue;
    // As a set, an id listed twice is reported once for a missing file; the repeat itself is
    // checkIdLists's to report.
    std::set<int32_t> listed(ids->tiers[t].begin(), ids->tiers[t].end());
    for (int32_t id : listed) {
      if (!present[t].count(id))
        problems += report(dir, {"has no file for listed id " + std::to_string(id)}, out);
    }
    // The reverse of the loop above. With 1 and 2 listed and files for 2 and 3, the first loop
    // reports 1 and this one reports 3.
    for (int32_t id : present[t]) {
      if (!listed.count(id))
        problems +=
            report(dir, {"has level_" + std::to_string(id) + ".json, which its list does not name"}, out);
    }
  }
  // Files that are each in a single case pass on their own; only the set merged over all tiers
  // shows that they differ.
  if (state.cases.size() > 1) {
    problems += report(levelsDir + "/" + lang.dir, {"mixes lower-case and upper-case files"}, out);
  }
  problems += report(levelsDir + "/" + lang.dir, checkDuplicateFiles(present), out);
  problems += report(levelsDir + "/" + lang.dir, checkRepeats(lang, state), out);
  return problems;
}

// The language of a file from an en/ or tr/ folder on its path, or -1.
int languageOf(const std::string& path) {
  // Compares whole path parts, so a folder named "open" does not count as en. The leftmost match
  // decides: tr/old/en/x.json is taken as Turkish.
  for (const auto& part : fs::path(path)) {
    for (const auto& lang : languages()) {
      if (part == lang.dir) return lang.code;
    }
  }
  return -1;
}

}  // namespace

// Checks a level held in memory by the rules of a single file. The case set and summary are
// dropped, so tier rules and repeats between levels are not covered.
std::vector<std::string> checkLevelText(std::string_view json, const Language& lang, const WordList& list) {
  std::set<char> cases;
  LevelSummary level;
  return checkLevel(json, lang, list, cases, level);
}

std::vector<std::string> checkIdLists(const Language& lang, const LanguageIds& ids) {
  std::vector<std::string> errors;
  // Shared by the three tiers, so it catches an id repeated within a tier or between two, and
  // later shows whether each changed id has a tier.
  std::set<int32_t> all;
  for (size_t t = 0; t < kTiers.size(); ++t) {
    const auto& tier = ids.tiers[t];
    const std::string name = tierName(kTiers[t]);
    if (tier.size() != lang.perTier) {
      errors.push_back(name + " has " + std::to_string(tier.size()) + " ids, not " +
                       std::to_string(lang.perTier));
    }
    const auto& first = lang.firstIds[t];
    // The size test comes first because std::equal would otherwise read past a short tier. With
    // first ids 1 and 2, a tier of 1, 2, 9 passes and 2, 1, 9 does not.
    if (tier.size() < first.size() || !std::equal(first.begin(), first.end(), tier.begin())) {
      errors.push_back(name + " does not begin with the ids the game fixes");
    }
    for (int32_t id : tier) {
      if (id < lang.minId || id > lang.maxId) {
        errors.push_back(name + " id " + std::to_string(id) + " is outside " + std::to_string(lang.minId) +
                         " to " + std::to_string(lang.maxId));
      }
      if (!all.insert(id).second) errors.push_back("id " + std::to_string(id) + " is listed twice");
      for (int32_t c : lang.changedIds) {
        if (shadowsChangedId(id, c)) {
          errors.push_back(name + " id " + std::to_string(id) + " ends in changed id " + std::to_string(c) +
                           ", so its path would be taken for that changed level");
        }
      }
    }
  }
  if (ids.changed != lang.changedIds) errors.push_back("the changed list is not the one the game fixes");
  for (int32_t c : ids.changed) {
    if (!all.count(c)) errors.push_back("changed id " + std::to_string(c) + " is in no tier");
  }
  return errors;
}

// Works in two ways: with files named, it checks just those and returns; otherwise it goes through
// every language's folders. The result is the number of problems written, 0 when there are none.
size_t check(const CheckOptions& options, const std::vector<LanguageIds>& ids, std::ostream& out) {
  size_t problems = 0;
  if (!options.files.empty()) {
    // Each word list is loaded once per language, so its own errors are printed and counted once
    // however many files use it.
    std::map<int, WordList> lists;
    for (const auto& path : options.files) {
      // A language given in the options wins over the one read from the path.
      int code = options.language >= 0 ? options.language : languageOf(path);
      if (code < 0) {
        problems += report(path, {"has no en/ or tr/ folder on its path; give --lang"}, out);
        continue;
      }
      const auto& lang = languageByCode(code);
      if (!lists.count(code)) {
        std::vector<std::string> errors;
        lists[code] = loadWordList(options.resDir + "/words_" + lang.dir + ".txt", lang, errors);
        if (!options.dataDir.empty())
          addRetired(lists[code], retiredPath(options.dataDir, lang), lang, errors);
        for (const auto& e : errors) out << printable(e) << "\n";
        problems += errors.size();
      }
      // New for each file, so files named together are not compared with each other. It has no
      // pool, and the empty tier turns the tier rules off.
      TreeState state;
      problems += checkFile(path, lang, lists[code], std::nullopt, state, out);
    }
    return problems;
  }
  for (const auto& lang : languages()) {
    // Stays null when ids has no entry for the language, which has the same effect as checkIds
    // being off.
    const LanguageIds* langIds = nullptr;
    for (const auto& i : ids) {
      if (i.code == lang.code) langIds = &i;
    }
    problems += checkLanguage(options, lang, options.checkIds ? langIds : nullptr, out);
  }
  return problems;
}

}  // namespace levels
