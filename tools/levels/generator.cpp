// The level generator. For each language it takes candidate wheel words from the keyword pool (most
// common first), finds the pool words each one spells, deals them out to the three tiers, orders
// every tier from easy to hard, gives the levels their ids and writes them.
#include "generator.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

#include "id_lists.h"
#include "level_file.h"
#include "rules.h"
#include "text.h"

namespace levels {
namespace {

constexpr size_t kMinKeywordLength = 3;

struct TierRule {
  size_t minKeywords, maxKeywords;
  std::vector<size_t> wheelLengths;  // wheel sizes in the order the tier prefers them
};

// Easy levels have few short words, hard ones many words on a wide wheel. Hard is dealt first
// because its rule is the strictest; easy falls back to five-letter wheels with few words.
const std::map<level_ids::Tier, TierRule> kRules = {
    {level_ids::Tier::hard, {4, 6, {6, 5}}},
    {level_ids::Tier::moderate, {3, 4, {5, 4, 6}}},
    {level_ids::Tier::easy, {2, 3, {4, 3, 5}}},
};

struct Candidate {
  size_t rank;               // position of the wheel word in the pool
  std::u32string word;       // the wheel word, a target word itself
  std::vector<size_t> subs;  // pool ranks of the other words it spells, most common first
};

struct Level {
  size_t rank;
  std::vector<std::u32string> keywords;  // the wheel word last
};

// Every distinct sub-multiset of the word's letters with at least minLen letters, as letter keys.
std::set<std::u32string> subKeys(const std::u32string& word, size_t minLen) {
  std::u32string key = letterKey(word);
  std::set<std::u32string> keys;
  for (uint32_t mask = 1; mask < (1u << key.size()); ++mask) {
    std::u32string sub;
    for (size_t i = 0; i < key.size(); ++i) {
      if (mask & (1u << i)) sub += key[i];
    }
    if (sub.size() >= minLen) keys.insert(sub);
  }
  return keys;
}

class LanguageGenerator {
 public:
  LanguageGenerator(const LanguageSpec& lang, const WordList& list, std::vector<std::u32string> pool)
      : lang_(lang), list_(list), pool_(std::move(pool)) {
    for (size_t r = 0; r < pool_.size(); ++r) poolIndex_[letterKey(pool_[r])].push_back(r);
    for (const auto& w : list_.lines) listIndex_[letterKey(w)].push_back(w);
  }

  // Deals the levels to the tiers; false when a tier cannot be filled.
  bool build(std::ostream& log) {
    std::vector<Candidate> candidates = findCandidates();
    for (const auto& [tier, rule] : kRules) {
      auto& levels = tiers_[tier];
      for (size_t len : rule.wheelLengths) {
        for (const auto& c : candidates) {
          if (levels.size() == lang_.perTier) break;
          if (c.word.size() != len || used_.count(letterKey(c.word))) continue;
          if (auto level = makeLevel(c, rule)) {
            used_.insert(letterKey(c.word));
            levels.push_back(std::move(*level));
          }
        }
      }
      if (levels.size() < lang_.perTier) {
        log << "generate: " << lang_.dir << " " << tierName(tier) << ": only " << levels.size() << " of "
            << lang_.perTier << " levels can be made\n";
        return false;
      }
      std::stable_sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) {
        auto ka = std::make_tuple(a.keywords.back().size(), a.keywords.size(), a.rank);
        auto kb = std::make_tuple(b.keywords.back().size(), b.keywords.size(), b.rank);
        return ka < kb;
      });
    }
    return true;
  }

  const std::vector<Level>& tier(level_ids::Tier t) { return tiers_[t]; }

  // The extra words of a level: list words the wheel spells that are not target words, the most
  // common first when there are too many, then shown by length.
  std::vector<std::u32string> whitelist(const Level& level) const {
    std::set<std::u32string> keywords(level.keywords.begin(), level.keywords.end());
    std::vector<std::u32string> words;
    for (const auto& key : subKeys(level.keywords.back(), 2)) {
      auto it = listIndex_.find(key);
      if (it == listIndex_.end()) continue;
      for (const auto& w : it->second) {
        if (!keywords.count(w)) words.push_back(w);
      }
    }
    auto rank = [&](const std::u32string& w) {
      auto it = poolRank_.find(w);
      return it == poolRank_.end() ? pool_.size() : it->second;
    };
    std::sort(words.begin(), words.end(), [&](const auto& a, const auto& b) {
      return std::make_tuple(rank(a), b.size(), a) < std::make_tuple(rank(b), a.size(), b);
    });
    if (words.size() > kMaxWhitelist) words.resize(kMaxWhitelist);
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
      return std::make_pair(a.size(), a) < std::make_pair(b.size(), b);
    });
    return words;
  }

 private:
  std::vector<Candidate> findCandidates() {
    std::vector<Candidate> out;
    std::set<std::u32string> seen;
    for (size_t r = 0; r < pool_.size(); ++r) {
      poolRank_.emplace(pool_[r], r);
      const auto& w = pool_[r];
      if (w.size() < kMinKeywordLength || w.size() > kMaxWheel) continue;
      if (!seen.insert(letterKey(w)).second) continue;  // an anagram of a more common word
      Candidate c{r, w, {}};
      for (const auto& key : subKeys(w, kMinKeywordLength)) {
        auto it = poolIndex_.find(key);
        if (it == poolIndex_.end()) continue;
        for (size_t s : it->second) {
          if (pool_[s] != w) c.subs.push_back(s);
        }
      }
      std::sort(c.subs.begin(), c.subs.end());
      out.push_back(std::move(c));
    }
    return out;
  }

  // The level of a wheel word under a tier rule: as many target words as the rule and the grid
  // allow, the most common ones; nothing when too few words fit.
  std::optional<Level> makeLevel(const Candidate& c, const TierRule& rule) const {
    for (size_t count = rule.maxKeywords; count >= rule.minKeywords; --count) {
      Level level{c.rank, {}};
      for (size_t s : c.subs) {
        if (level.keywords.size() + 1 == count) break;
        std::vector<size_t> lengths{c.word.size(), pool_[s].size()};
        for (const auto& k : level.keywords) lengths.push_back(k.size());
        lengths.resize(count, 1);  // rows still to come are no wider than the shortest
        if (layoutFits(lengths)) level.keywords.push_back(pool_[s]);
      }
      if (level.keywords.size() + 1 != count) continue;
      std::stable_sort(level.keywords.begin(), level.keywords.end(),
                       [](const auto& a, const auto& b) { return a.size() < b.size(); });
      level.keywords.push_back(c.word);
      return level;
    }
    return std::nullopt;
  }

  const LanguageSpec& lang_;
  const WordList& list_;
  std::vector<std::u32string> pool_;
  std::unordered_map<std::u32string, std::vector<size_t>> poolIndex_;
  std::unordered_map<std::u32string, std::vector<std::u32string>> listIndex_;
  std::unordered_map<std::u32string, size_t> poolRank_;
  std::set<std::u32string> used_;
  std::map<level_ids::Tier, std::vector<Level>> tiers_;
};

// The pool words the list holds, in pool order, once each.
std::vector<std::u32string> loadPool(const std::string& path, const WordList& list, std::ostream& log) {
  std::vector<std::u32string> pool;
  auto text = readFile(path);
  if (!text) {
    log << "generate: cannot read " << path << "\n";
    return pool;
  }
  std::set<std::u32string> seen;
  for (const auto& line : splitLines(*text)) {
    auto w = decode(line);
    if (w && list.contains(*w) && seen.insert(*w).second) pool.push_back(*w);
  }
  return pool;
}

bool writeLanguage(const GenerateOptions& options, const LanguageSpec& lang, LanguageGenerator& gen,
                   const LanguageIds& ids, std::ostream& log) {
  const std::string levelsDir = options.resDir + "/levels";
  for (size_t t = 0; t < kTiers.size(); ++t) {
    auto tier = kTiers[t];
    std::filesystem::remove_all(levelsDir + "/" + lang.dir + "/" + tierName(tier));
    const auto& levels = gen.tier(tier);
    for (size_t i = 0; i < levels.size(); ++i) {
      LevelFile file;
      for (const auto& w : levels[i].keywords) file.keywords.push_back(encode(w));
      for (const auto& w : gen.whitelist(levels[i])) file.whitelist.push_back(encode(w));
      std::string path = levelPath(levelsDir, lang, tier, ids.tiers[t][i]);
      if (!writeFile(path, formatLevel(file))) {
        log << "generate: cannot write " << path << "\n";
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool generate(const GenerateOptions& options, std::ostream& log) {
  std::vector<LanguageIds> allIds;
  for (const auto& lang : languages()) {
    std::vector<std::string> errors;
    WordList list = loadWordList(options.resDir + "/words_" + lang.dir + ".txt", lang, errors);
    for (const auto& e : errors) log << "generate: " << e << "\n";
    if (!errors.empty()) return false;
    auto pool = loadPool(options.poolDir + "/pool_" + lang.dir + ".txt", list, log);
    LanguageGenerator gen(lang, list, std::move(pool));
    if (!gen.build(log)) return false;
    LanguageIds ids = makeIds(lang);
    if (!writeLanguage(options, lang, gen, ids, log)) return false;
    log << "generate: " << lang.dir << ": " << 3 * lang.perTier << " levels\n";
    allIds.push_back(std::move(ids));
  }
  if (!writeFile(options.idsFile, formatIdsSource(allIds))) {
    log << "generate: cannot write " << options.idsFile << "\n";
    return false;
  }
  log << "generate: wrote " << options.idsFile << "\n";
  return true;
}

}  // namespace levels
