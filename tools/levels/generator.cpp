// The level generator. For each language it takes candidate wheel words from the keyword pool (most
// common first), finds the pool words each one spells, deals them out to the three tiers under
// each tier's shapes and frequency band and the cap on how often a word may be a target, orders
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

struct Candidate {
  size_t rank;               // position of the wheel word in the pool
  std::u32string word;       // the wheel word, a target word itself
  std::vector<size_t> subs;  // pool ranks of the other words it spells, most common first
};

struct Level {
  std::vector<std::u32string> keywords;  // the wheel word last
  size_t rankSum = 0;                    // pool ranks of all target words: higher is rarer
};

class LanguageGenerator {
 public:
  LanguageGenerator(const Language& lang, const WordList& list, Pool pool)
      : lang_(lang), list_(list), pool_(std::move(pool)) {
    for (size_t r = 0; r < pool_.words.size(); ++r) poolIndex_[letterKey(pool_.words[r])].push_back(r);
  }

  // Deals the levels to the tiers, easy first so that it gets the commonest words; false when a
  // tier cannot be filled.
  bool build(std::ostream& log) {
    std::vector<Candidate> candidates = findCandidates();
    for (auto tier : kTiers) {
      const TierRule& rule = tierRule(lang_, tier);
      auto& levels = tiers_[tier];
      // Each shape in turn takes the wheels left, most common first, up to its share of the tier.
      for (const auto& shape : rule.shapes) {
        size_t made = 0;
        for (const auto& c : candidates) {
          if (levels.size() == lang_.perTier || (shape.levels && made == shape.levels)) break;
          if (c.word.size() != shape.wheel || used_.count(letterKey(c.word))) continue;
          if (auto level = makeLevel(c, shape, rule.maxBand)) {
            used_.insert(letterKey(c.word));
            for (const auto& w : level->keywords) ++uses_[w];
            levels.push_back(std::move(*level));
            ++made;
          }
        }
        if (shape.levels && made < shape.levels) {
          log << "generate: " << lang_.dir << " " << tierName(tier) << ": only " << made << " of "
              << shape.levels << " levels of " << shape.wheel << " letters can be made\n";
          return false;
        }
      }
      if (levels.size() < lang_.perTier) {
        log << "generate: " << lang_.dir << " " << tierName(tier) << ": only " << levels.size() << " of "
            << lang_.perTier << " levels can be made\n";
        return false;
      }
      orderByDifficulty(levels, rule.openingWheel);
    }
    return true;
  }

  const std::vector<Level>& tier(level_ids::Tier t) { return tiers_[t]; }

  // The extra words of a level: every other list word of at least two letters that the wheel
  // spells, by length.
  std::vector<std::u32string> whitelist(const Level& level) const {
    std::set<std::u32string> keywords(level.keywords.begin(), level.keywords.end());
    std::vector<std::u32string> words;
    for (const auto& w : list_.spelledBy(level.keywords.back())) {
      if (!keywords.count(w)) words.push_back(w);
    }
    return words;
  }

 private:
  std::vector<Candidate> findCandidates() const {
    std::vector<Candidate> out;
    std::set<std::u32string> seen;
    for (size_t r = 0; r < pool_.words.size(); ++r) {
      const auto& w = pool_.words[r];
      if (w.size() < kMinTargetLength || w.size() > kMaxWheel) continue;
      if (!seen.insert(letterKey(w)).second) continue;  // an anagram of a more common word
      Candidate c{r, w, {}};
      for (const auto& key : subKeys(w, kMinTargetLength)) {
        auto it = poolIndex_.find(key);
        if (it == poolIndex_.end()) continue;
        for (size_t s : it->second) {
          if (pool_.words[s] != w) c.subs.push_back(s);
        }
      }
      std::sort(c.subs.begin(), c.subs.end());
      out.push_back(std::move(c));
    }
    return out;
  }

  bool usable(const std::u32string& w, int maxBand) const {
    auto it = uses_.find(w);
    return pool_.band.at(w) <= maxBand && (it == uses_.end() || it->second < lang_.maxUses);
  }

  // The level of a wheel word in a shape: as many target words as the shape allows, the most
  // common usable ones; nothing when too few are left.
  std::optional<Level> makeLevel(const Candidate& c, const LevelShape& shape, int maxBand) const {
    if (!usable(c.word, maxBand)) return std::nullopt;
    Level level;
    for (size_t s : c.subs) {
      if (level.keywords.size() + 1 == shape.maxWords) break;
      if (usable(pool_.words[s], maxBand)) level.keywords.push_back(pool_.words[s]);
    }
    if (level.keywords.size() + 1 < shape.minWords) return std::nullopt;
    std::stable_sort(level.keywords.begin(), level.keywords.end(),
                     [](const auto& a, const auto& b) { return a.size() < b.size(); });
    level.keywords.push_back(c.word);
    std::vector<size_t> lengths;
    for (const auto& w : level.keywords) {
      lengths.push_back(w.size());
      level.rankSum += pool_.rank.at(w);
    }
    if (!layoutFits(lengths)) return std::nullopt;
    return level;
  }

  // Easy to hard: smaller wheels first, then fewer words, then commoner words. With an opening
  // wheel size, the easiest level of that size moves to the front.
  static void orderByDifficulty(std::vector<Level>& levels, size_t openingWheel) {
    std::stable_sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) {
      auto key = [](const Level& l) {
        return std::make_tuple(l.keywords.back().size(), l.keywords.size(), l.rankSum / l.keywords.size());
      };
      return key(a) < key(b);
    });
    auto opening = std::find_if(levels.begin(), levels.end(),
                                [&](const Level& l) { return l.keywords.back().size() == openingWheel; });
    if (opening != levels.end()) std::rotate(levels.begin(), opening, opening + 1);
  }

  const Language& lang_;
  const WordList& list_;
  Pool pool_;
  std::unordered_map<std::u32string, std::vector<size_t>> poolIndex_;
  std::set<std::u32string> used_;                    // wheel letters already given a level
  std::unordered_map<std::u32string, size_t> uses_;  // levels each target word is in
  std::map<level_ids::Tier, std::vector<Level>> tiers_;
};

bool writeLanguage(const GenerateOptions& options, const Language& lang, LanguageGenerator& gen,
                   const LanguageIds& ids, std::ostream& log) {
  const std::string levelsDir = options.resDir + "/levels";
  for (size_t t = 0; t < kTiers.size(); ++t) {
    auto tier = kTiers[t];
    std::error_code ec;
    std::filesystem::remove_all(levelsDir + "/" + lang.dir + "/" + tierName(tier), ec);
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

// Loads what a language is made from; false, with the reasons on log, when something is missing.
bool loadInputs(const GenerateOptions& options, const Language& lang, WordList& list, Pool& pool,
                std::ostream& log) {
  std::vector<std::string> errors;
  list = loadWordList(options.resDir + "/words_" + lang.dir + ".txt", lang, errors);
  addRetired(list, retiredPath(options.poolDir, lang), lang, errors);
  if (errors.empty()) pool = loadPool(options.poolDir + "/pool_" + lang.dir + ".txt", list, errors);
  for (const auto& e : errors) log << "generate: " << e << "\n";
  return errors.empty();
}

}  // namespace

bool generate(const GenerateOptions& options, std::ostream& log) {
  std::vector<LanguageIds> allIds;
  for (const auto& lang : languages()) {
    WordList list;
    Pool pool;
    if (!loadInputs(options, lang, list, pool, log)) return false;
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
