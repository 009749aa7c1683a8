#!/usr/bin/env python3
"""Reviews the shipped word lists against what tools/words committed beside them, with no
network and no npm package, so the suite runs it on every change:

- reviewed removals (reviewed/<lang>.txt) that are back in a list;
- bare suffixes (Turkish: a surface suffix of the morphological analyser with no meaning of its
  own) and contraction fragments (English: isn, didn), unless reviewed and kept;
- profanity (naughty-words entries, and in English their inflections), matched by hash;
- words the language's second source lacks (English: SCOWL size classes above 50; Turkish: words
  not in both the dictionary and the word forms), counted;
- coverage: for every shipped level, the reference words of 2 to 6 letters its wheel spells
  (SCOWL up to 50; Turkish words of both sources) and how many the game accepts;
- the share of target words with a meaning (goals: 98 % English, 95 % Turkish), and the letter
  shares of the Turkish levels against the Turkish list.

Exit code 1 when a problem is found; the last line says how many.
"""
import argparse
import collections
import hashlib
import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent

TIERS = ("easy", "moderate", "hard")
MEANING_GOAL = {"en": 0.98, "tr": 0.95}
# The part before the apostrophe of a contraction, which is no word on its own.
EN_FRAGMENTS = set("isn aren wasn weren didn doesn hadn hasn couldn wouldn shouldn mustn needn shan "
                   "mightn oughtn ll ve nt ain".split())
# Endings of the inflections of profanity that build.mjs leaves out of the English list.
EN_PROFANE_ENDINGS = "s es ed ing er ers y ty ies ier iest".split()
# The question particle with its person endings, written on its own (gelir misin).
TR_PARTICLES = {p + e for p in ("MI", "Mİ", "MU", "MÜ") for e in ("", "YIM", "YİM", "YUM", "YÜM", "SIN", "SİN",
                                                                     "SUN", "SÜN", "YIZ", "YİZ", "YUZ", "YÜZ")}
TR_LETTERS = "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ"
TR_WATCHED = ("Ğ", "Ü", "I")


def lines(path):
    return [l for l in path.read_text(encoding="utf-8").split("\n") if l]


def reviewed(folder, lang):
    """The verdicts of reviewed/<lang>.txt: {word: reason} to remove and to keep."""
    remove, keep = {}, {}
    for line in lines(folder / f"{lang}.txt"):
        if line.startswith("#"):
            continue
        verdict, word, reason = line.split(None, 2)
        (remove if verdict == "remove" else keep)[word] = reason
    return remove, keep


def profanity_hash(word):
    return hashlib.sha256(word.encode("utf-8")).hexdigest()[:16]


class Meanings:
    """The meanings file, looked up as the game's reader does: a pointer is followed once."""

    def __init__(self, path):
        self.lines = collections.defaultdict(list)
        for line in lines(path):
            fields = line.rstrip("\r").split("\t")
            self.lines[fields[0]].append(fields[1:])

    def find(self, word):
        entries = self.lines.get(word)
        if not entries:
            return None
        first = entries[0]
        if not first[0].startswith("@"):
            return word, first
        lemma, pos = first[0][1:], first[1]
        own = [e for e in self.lines.get(lemma, []) if not e[0].startswith("@")]
        match = [e for e in own if e[0] == pos] or own
        return (lemma, match[0]) if match else None


def levels(res, lang):
    """(tier, file name, keywords, whitelist) of every shipped level of lang."""
    for tier in TIERS:
        for path in sorted((res / "levels" / lang / tier).glob("level_*.json")):
            level = json.loads(path.read_text(encoding="utf-8"))
            yield tier, path.name, level["keywords"], level["whitelist"]


def letter_key(word):
    return "".join(sorted(word))


def spelled_by(wheel, by_key):
    """The words of by_key (letter key -> words) of 2 letters or more that the wheel spells."""
    keys = {""}
    for c in sorted(wheel):
        keys |= {k + c for k in keys}
    out = []
    for k in keys:
        if len(k) >= 2:
            out.extend(by_key.get(k, ()))
    return out


class Report:
    def __init__(self, verbose, per_level):
        self.problems = 0
        self.verbose = verbose
        self.per_level = per_level

    def info(self, text):
        print(text)

    def words(self, label, words, problem=False):
        """A count line, and the words themselves when they are problems or --words was given."""
        words = sorted(words)
        if problem and words:
            self.problems += len(words)
        print(f"{label}: {len(words)}" + (" (problem)" if problem and words else ""))
        if words and (problem or self.verbose):
            print("  " + " ".join(words))


def review_language(lang, args, report):
    res, data = args.res, args.data
    listed = lines(res / f"words_{lang}.txt")
    words = set(listed)
    remove, keep = reviewed(args.reviewed, lang)
    meanings = Meanings(res / f"meanings_{lang}.txt")
    reference = set(lines(data / f"reference_{lang}.txt"))
    profane = set(lines(data / f"profanity_{lang}.txt"))
    report.info(f"== {lang}: {len(words)} words, {len(remove)} reviewed removals, {len(keep)} reviewed keeps")

    report.words(f"{lang} reviewed removals back in the list", words & remove.keys(), problem=True)
    report.words(f"{lang} reviewed keeps not in the list", keep.keys() - words, problem=True)

    if lang == "tr":
        suffixes = set(lines(data / "suffixes_tr.txt"))
        bare = {w for w in words & suffixes if meanings.find(w) is None}
        report.words("tr bare suffixes (a suffix of the analyser, no meaning)", bare - keep.keys(), problem=True)
        report.words("tr words that are also suffix forms (with a meaning)", (words & suffixes) - bare)
        report.words("tr particles written on their own", words & TR_PARTICLES)
        report.words("tr words not in both sources (the dictionary and the word forms)", words - reference)
    else:
        report.words("en contraction fragments", (words & EN_FRAGMENTS) - keep.keys(), problem=True)
        report.words("en words above SCOWL size 50 (rare or variant spellings)", words - reference)

    def is_profane(w):
        if profanity_hash(w) in profane:
            return True
        if lang == "en":
            return any(w.endswith(e) and profanity_hash(w[: -len(e)]) in profane for e in EN_PROFANE_ENDINGS)
        found = meanings.find(w)
        return found is not None and profanity_hash(found[0]) in profane

    report.words(f"{lang} profanity", {w for w in words if is_profane(w)} - keep.keys(), problem=True)

    coverage(lang, res, words, reference, remove, is_profane, report)
    target_meanings(lang, res, words, meanings, report)
    if lang == "tr":
        letter_shares(res, listed, report)


def coverage(lang, res, words, reference, remove, is_profane, report):
    """Reference words the wheels spell, and how many of them the game accepts."""
    by_key = collections.defaultdict(list)
    for w in reference:
        by_key[letter_key(w)].append(w)
    per_tier = collections.Counter()
    refused = collections.Counter()
    removed = set()
    level_count = 0
    for tier, name, keywords, _ in levels(res, lang):
        level_count += 1
        wheel = max(keywords, key=len)
        spelled = spelled_by(wheel, by_key)
        # Target words are accepted as targets whatever the list holds.
        accepted = [w for w in spelled if w in words or w in keywords]
        per_tier[tier, "spelled"] += len(spelled)
        per_tier[tier, "accepted"] += len(accepted)
        for w in set(spelled) - set(accepted):
            refused[w] += 1
            if w in remove:
                removed.add(w)
        if report.per_level:
            print(f"{lang} {tier} {name}: {len(accepted)} of {len(spelled)} accepted"
                  + "".join(f" -{w}" for w in sorted(set(spelled) - set(accepted))))
    spelled = sum(per_tier[t, "spelled"] for t in TIERS)
    accepted = sum(per_tier[t, "accepted"] for t in TIERS)
    for t in TIERS:
        s, a = per_tier[t, "spelled"], per_tier[t, "accepted"]
        report.info(f"{lang} coverage {t}: {a} of {s} reference words spelled accepted ({pct(a, s)})")
    report.info(f"{lang} coverage, {level_count} levels: {accepted} of {spelled} accepted ({pct(accepted, spelled)})")
    profane = {w for w in refused if is_profane(w)}
    report.words(f"{lang} refused reference words: reviewed removals", removed)
    report.words(f"{lang} refused reference words: profanity", profane - removed)
    report.words(f"{lang} refused reference words: left out by the list's rules "
                 "(letter plurals, inflections of profanity)", set(refused) - removed - profane)


def target_meanings(lang, res, words, meanings, report):
    targets = {w for _, _, keywords, _ in levels(res, lang) for w in keywords}
    missing = {w for w in targets if meanings.find(w) is None}
    share = 1 - len(missing) / len(targets)
    goal = MEANING_GOAL[lang]
    low = share < goal
    report.info(f"{lang} target words with a meaning: {len(targets) - len(missing)} of {len(targets)} "
                f"({pct(len(targets) - len(missing), len(targets))}, goal {goal:.0%})" + (" (problem)" if low else ""))
    if low:
        report.problems += 1
    report.words(f"{lang} target words without a meaning", missing)
    report.words(f"{lang} target words not in the list (accepted as targets only)", targets - words)
    with_meaning = sum(1 for w in words if meanings.find(w) is not None)
    report.info(f"{lang} list words with a meaning: {with_meaning} of {len(words)} ({pct(with_meaning, len(words))})")


def letter_shares(res, listed, report):
    """How often letters occur in the Turkish levels' wheels and targets, against the list."""
    wheel_letters, target_letters = collections.Counter(), collections.Counter()
    for _, _, keywords, _ in levels(res, "tr"):
        wheel_letters.update(max(keywords, key=len))
        for w in keywords:
            target_letters.update(w)
    list_letters = collections.Counter()
    for w in listed:
        list_letters.update(w)
    totals = [sum(c.values()) for c in (list_letters, wheel_letters, target_letters)]
    for letter in TR_WATCHED:
        shares = [c[letter] / t for c, t in zip((list_letters, wheel_letters, target_letters), totals)]
        report.info(f"tr letter {letter}: list {shares[0]:.2%}, level wheels {shares[1]:.2%}, "
                    f"level target words {shares[2]:.2%}")


def pct(a, b):
    return f"{100 * a / b:.1f} %" if b else "-"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--res", type=Path, default=ROOT / "res", help="holds words_*.txt, meanings_*.txt, levels/")
    parser.add_argument("--data", type=Path, default=HERE / "data", help="holds reference, suffix, profanity data")
    parser.add_argument("--reviewed", type=Path, default=HERE / "reviewed", help="holds the verdicts en.txt, tr.txt")
    parser.add_argument("--words", action="store_true", help="print the words of every count")
    parser.add_argument("--levels", action="store_true", help="print the coverage of every level")
    args = parser.parse_args()
    report = Report(args.words, args.levels)
    for lang in ("en", "tr"):
        review_language(lang, args, report)
    print(f"review: {report.problems} problems" if report.problems else "review: no problems")
    return 1 if report.problems else 0


if __name__ == "__main__":
    sys.exit(main())
