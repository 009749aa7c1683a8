#!/usr/bin/env python3
"""The game's announcements, read from the events file of headless runs: level 1 played by keys alone
in both languages with the announcement checked after every step (one table), F3's whole state at a
level with one found word and a hint, the store and the wheel of fortune, and --speak on a machine
that may have no speech library.

usage: announce_e2e.py MORVIL SOURCE_DIR SCENARIO
"""
import itertools
import os
import re
import shutil
import sys
import tempfile

GAME, SRC, SCENARIO = sys.argv[1], sys.argv[2], sys.argv[3]
sys.path.insert(0, os.path.join(SRC, "tests", "support"))
sys.path.insert(0, os.path.join(SRC, "tools", "bot"))
import game_run  # noqa: E402
import play  # noqa: E402

IDS = play.load_ids(os.path.join(SRC, "Classes", "Utils", "level_ids_data.cpp"))
# The first start's language pane opens by itself; Escape closes it.
START = ["wait 2.6", "key Escape", "wait 0.6"]
TOTAL = {"en": "600", "tr": "1.800"}
FAILURES = []


def check(ok, message):
    if not ok:
        FAILURES.append(message)


def words(lang, n):
    return play.level_words(os.path.join(SRC, "res"), lang, play.level_path(IDS, lang, n))


def typed(word, lang):
    """The word as a keyboard types it: small letters, Turkish İ and I as i and ı."""
    if lang == "tr":
        word = word.replace("İ", "i").replace("I", "ı")
    return word.lower()


def non_word(lang, letters, targets):
    """Two of the wheel's letters that spell no word of the language's list."""
    with open(os.path.join(SRC, "res", "words_%s.txt" % lang), encoding="utf-8") as f:
        known = {line.strip().upper() for line in f}
    for a, b in itertools.permutations(range(len(letters)), 2):
        pair = letters[a] + letters[b]
        if pair not in known and pair not in targets:
            return pair
    raise AssertionError("every pair of %s is a word" % letters)


def said(events):
    return [(e["text"], e["urgency"]) for e in events if e["type"] == "announce"]


def run(lines, lang, setup=None, flags=()):
    data = tempfile.mkdtemp(prefix="morvil-a11y-")
    try:
        if setup:
            first = game_run.run_game(GAME, setup, data, lang=lang, clock_us=game_run.CLOCK_US, seed=5)
            check(first.code == 0, "setup run exited %d: %s" % (first.code, first.stderr))
        r = game_run.run_game(GAME, lines, data, lang=lang, clock_us=game_run.CLOCK_US, seed=5, flags=flags)
        check(r.code == 0, "run exited %d: %s %s" % (r.code, r.stderr, r.stdout))
        return r
    finally:
        shutil.rmtree(data, ignore_errors=True)


# Level 1 by keys: each step's keys and what the game says then, in English and in Turkish. {w1} and
# {w2} are the level's words, {bad} two letters that spell nothing, {h} the hinted letter, {letters}
# the wheel's letters as the level announced them.
KEYS_TABLE = [
    # keys                                   English                                           Turkish
    ([],                                     ["Level 1 of 600, 2 words, letters {letters}"],   ["Seviye 1 / 1.800, 2 kelime, harfler {letters}"]),
    (["text {bad}", "key Return"],           ["Not a word: {bad}"],                            ["Kelime değil: {bad}"]),
    (["text {w1}", "key Return"],            ["Found: {W1}", "Coins: 126"],                    ["Bulundu: {W1}", "Kredi: 126"]),
    (["text {w1}", "key Return"],            ["Already found: {W1}"],                          ["Zaten bulundu: {W1}"]),
    (["key F1"],                             ["Letter {h} revealed in word 2", "Coins: 76"],   ["2. kelimede {h} harfi açıldı", "Kredi: 76"]),
    (["key F2"],                             ["Extra words opened. You haven't found an extra word yet."],
                                             ["Ekstra kelimeler açıldı. Henüz tabloda olmayan bir kelime bulmadın."]),
    (["key Escape"],                         ["Extra words closed"],                           ["Ekstra kelimeler kapandı"]),
    (["text {w2}", "key Return", "wait 1.5"], ["Found: {W2}", "Coins: 77", "Level complete. Written words: {W1}, {W2}"],
                                             ["Bulundu: {W2}", "Kredi: 77", "Seviye tamamlandı. Yazdığın kelimeler: {W1}, {W2}"]),
]
ASSERTIVE = ("Not a word", "Found", "Already found", "Kelime değil", "Bulundu", "Zaten bulundu")


def scenario_keys():
    for lang in ("en", "tr"):
        w1, w2 = words(lang, 0)
        letters = max((w1, w2), key=len)
        values = {"w1": typed(w1, lang), "w2": typed(w2, lang), "W1": w1, "W2": w2, "h": w2[0],
                  "bad": non_word(lang, letters, (w1, w2))}
        values["bad_typed"] = typed(values["bad"], lang)
        lines, marks = list(START), []
        for keys, _, _ in KEYS_TABLE:
            lines += [k.replace("{bad}", values["bad_typed"]).format(**values) for k in keys] + ["wait 0.2", "mark step"]
        r = run(lines, lang)
        # The first start's pane says its opening and closing before the level.
        events = [e for e in r.events if e["type"] in ("announce", "mark")]
        steps, current = [], []
        for e in events:
            if e["type"] == "mark":
                steps.append(current)
                current = []
            elif e["type"] == "announce":
                current.append(e)
        check(len(steps) == len(KEYS_TABLE), "%s: %d steps marked" % (lang, len(steps)))
        first = steps[0] if steps else []
        level = [e for e in first if e["text"].startswith(("Level 1", "Seviye 1"))]
        check(len(level) == 1, "%s: the level is announced once: %r" % (lang, first))
        got = re.search(r"(?:letters|harfler) (.*)$", level[0]["text"]).group(1) if level else ""
        check(sorted(got.split(", ")) == sorted(letters), "%s: the wheel's letters %r" % (lang, got))
        values["letters"] = got
        check([e["text"] for e in first if e not in level][:2] == (
            ["Settings opened. English, level 0 of 600; Turkish, level 0 of 1,800; sound on", "Settings closed"]
            if lang == "en" else
            ["Ayarlar açıldı. İngilizce, seviye 0 / 600; Türkçe, seviye 0 / 1.800; ses açık", "Ayarlar kapandı"]),
            "%s: the first start's pane: %r" % (lang, first))
        for i, (keys, english, turkish) in enumerate(KEYS_TABLE):
            expected = [t.format(**values) for t in (english if lang == "en" else turkish)]
            texts = [e["text"] for e in steps[i]] if i < len(steps) else []
            if i == 0:
                texts = [t for t in texts if t.startswith(("Level", "Seviye"))]
            check(texts == expected, "%s step %d %r: said %r, expected %r" % (lang, i, keys, texts, expected))
            for e in steps[i] if i < len(steps) else []:
                want = "assertive" if e["text"].startswith(ASSERTIVE) else "polite"
                check(e["urgency"] == want, "%s: %r is %s" % (lang, e["text"], e["urgency"]))


def scenario_state():
    """Level 3 (FACE, SAFE, FACES): FACE found, a hint in SAFE, then F3 and ? say the whole state."""
    setup = ["kv set IS_LANGUAGE_SELECTED bool true", "kv set lastLevelEN int 2"]
    r = run(["wait 2.6", "text face", "key Return", "key F1", "text sa", "key F3", "key Backspace",
             "key Backspace", "text ?"], "en", setup=setup)
    texts = [t for t, _ in said(r.events)]
    level = next((t for t in texts if t.startswith("Level 3 of 600")), "")
    letters = level.split("letters ")[-1]
    check(sorted(letters.split(", ")) == sorted("FACES"), "the wheel's letters %r" % letters)
    typed_state = ("Level 3 of 600. word 1: 4 letters, found: FACE; word 2: 4 letters, not found, shown: S; "
                   "word 3: 5 letters, not found. typed: SA. Letters %s. Coins: 76" % letters)
    check(typed_state in texts, "F3: %r" % texts)
    check(typed_state.replace(" typed: SA.", "") in texts, "?: %r" % texts)
    check("Letter S revealed in word 2" in texts, "the hint: %r" % texts)


def scenario_store_wheel():
    setup = ["kv set IS_LANGUAGE_SELECTED bool true", "kv set lastLevelEN int 9"]
    w = words("en", 9)
    r = run(["wait 2.6", "tap-node coinButton", "wait 0.5", "key Escape", "wait 0.3"]
            + ["trace %s" % x for x in w] + ["wait %g" % play.COMPLETION, "wait 0.5", "tap-node spinButton",
                                              "wait %g" % play.SPIN, "tap-node spinButton", "wait 2.5"],
            "en", setup=setup)
    texts = [t for t, _ in said(r.events)]
    store = next((t for t in texts if t.startswith("Store opened")), "")
    check(re.fullmatch(r"Store opened\. 500 coins( for [^;]+)?; 1,200 coins( for [^;]+)?; 2,600 coins( for [^;]+)?, HOT; "
                       r"5,000 coins( for [^;]+)?", store) is not None, "the store's packs: %r" % store)
    check("Store closed" in texts, "the store closes: %r" % texts)
    done = "Level complete. Written words: %s" % ", ".join(sorted(w, key=len))
    check(done in texts, "the written words: %r" % texts)
    check("Wheel of fortune opened. Spin to win coins" in texts, "the wheel opens: %r" % texts)
    prize = [t for t in texts if t.startswith("The wheel stopped on")]
    check(len(prize) == 1, "the prize is said once: %r" % prize)
    if prize:
        coins = int(re.search(r"on (\d+) coins", prize[0]).group(1))
        check(30 <= coins <= 75 and coins % 3 == 0, "a wedge's value: %r" % prize[0])
        after = texts[texts.index(prize[0]) + 1:]
        check(after[:1] == ["Coins: %d" % (125 + len(w) + coins)], "the claim's coins: %r" % after)
    opened = "Wheel of fortune opened. Spin to win coins"
    check(done in texts and opened in texts and texts.index(done) < texts.index(opened), "order: %r" % texts)


def scenario_speak():
    """--speak with or without libspeechd on the machine: the game plays, and at most says why not."""
    r = run(["wait 2.6", "text her", "key Return"], "en", setup=["kv set IS_LANGUAGE_SELECTED bool true"],
            flags=["--speak"])
    check(("Found: HER", "assertive") in said(r.events), "announced with --speak: %r" % said(r.events))
    voice = [e["text"] for e in r.events if e["type"] == "log" and e["text"].startswith("voice:")]
    check(all(re.match(r"voice: (cannot load|cannot reach|.* lacks)", t) for t in voice), "voice log: %r" % voice)


SCENARIOS = {"keys": scenario_keys, "state": scenario_state, "store_wheel": scenario_store_wheel,
             "speak": scenario_speak}

if __name__ == "__main__":
    SCENARIOS[SCENARIO]()
    for f in FAILURES:
        print("FAIL: " + f)
    print("%s: %s" % (SCENARIO, "failed" if FAILURES else "ok"))
    sys.exit(1 if FAILURES else 0)
