#!/usr/bin/env python3
"""End-to-end checks of keyboard play and of a frame that changes size, headless: levels played to
their end with `key` and `text` alone (English, and Turkish typed in small Turkish letters), the
screens around play by keyboard (Continue, the wheel of fortune, nothing typed reaching the game
under a video), a long extra-words list scrolled by the mouse wheel and the keys, and the game
screen laid out again after `resize` with its found words, hinted letters and coins.

usage: keyboard_e2e.py MORVIL SOURCE_DIR SCRAMBLE_KEY SCENARIO
"""
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "bot"))
import game_e2e as g  # noqa: E402  (shares its runner and scene helpers; reads the same arguments)
import play  # noqa: E402  (level selection as the game does it)

SCENARIO = sys.argv[4]
# The language pane opens by itself on a first start; Escape closes it.
START = ["wait 2.6", "key Escape", "wait 0.6"]


def lower(word, lang):
    """The word as a keyboard types it: small letters, Turkish İ and I as i and ı."""
    if lang == "tr":
        word = word.replace("İ", "i").replace("I", "ı")
    return word.lower()


def level(lang, n):
    ids = play.load_ids(os.path.join(g.SRC, "Classes", "Utils", "level_ids_data.cpp"))
    return play.level_words(os.path.join(g.SRC, "res"), lang, play.level_path(ids, lang, n))


def wheel_lines(dump):
    wheel = g.named(dump, "letterView")
    return sum(1 for n in g.nodes(wheel) if n.get("frame") == "line.png")


def written(dump):
    node = g.named(dump, "writtenWord")
    return "".join(n["text"] for n in g.nodes(node) if n.get("text")) if node else ""


def grid_letters(dump):
    return [n.get("text") for n in g.nodes(g.named(dump, "swv")) if n.get("text")]


def type_words(words, lang):
    lines = []
    for word in words:
        lines += ["text " + lower(word, lang), "key Return", "wait 0.4"]
    return lines


def scenes(events):
    return [e["name"] for e in events if e["type"] == "scene"]


def scenario_keys_en(game):
    her, here = level("en", 0)
    _, events = game.run(START + [
        "text hex", "dump typed.json",  # no tile shows X: nothing happens for it
        "key Backspace", "dump back.json",
        "key Escape", "dump dropped.json",
        "key F2", "dump panel.json", "key Escape", "dump closed.json",
        "key Space", "wait 0.4",
    ] + type_words([her], "en") + ["key Ctrl+Q", "dump never.json"])
    typed, back, dropped = game.dump("typed.json"), game.dump("back.json"), game.dump("dropped.json")
    g.check((written(typed), wheel_lines(typed)) == ("HE", 1), "typed HE with one line: %r" % written(typed))
    g.check((written(back), wheel_lines(back)) == ("H", 0), "Backspace took E back")
    g.check((written(dropped), wheel_lines(dropped)) == ("", 0), "Escape dropped the typed word")
    g.check(any(n["type"] == "ExtraWordsView" for n in g.nodes(game.dump("panel.json")["scene"])), "F2 opens the panel")
    g.check(not any(n["type"] == "ExtraWordsView" for n in g.nodes(game.dump("closed.json")["scene"])),
            "Escape closes the panel")
    g.check(any("shuffle" in s for s in g.sounds(events)), "Space shuffles")
    g.check(not os.path.exists(os.path.join(game.work, "never.json")), "Ctrl+Q ends the run at once")
    # The next start resumes with HER found; the keyboard finishes the level, capitals typed too.
    _, events = game.run(START + ["dump resumed.json", "key F1", "dump hinted.json", "text " + here,
                                  "key Return", "wait 1.5"])
    g.check("".join(grid_letters(game.dump("resumed.json"))) == her, "progress kept over Ctrl+Q")
    hinted = game.dump("hinted.json")
    g.check(len(grid_letters(hinted)) == len(her) + 1, "F1 opened one letter")
    g.check(scenes(events)[-1] == "WinLevelScene", "the keyboard finished the level: %r" % scenes(events))


def scenario_keys_tr(game):
    # Two early levels whose words need İ (typed i) and Ş, Ğ, I (typed ş, ğ, ı).
    for n in (4, 13):
        words = level("tr", n)
        _, events = game.run(["kv set lastLevel int %d" % n, "kv set gameData_new string {}"] + START +
                             type_words(words, "tr") + ["wait 1.5"], lang="tr")
        g.check(scenes(events)[-1] == "WinLevelScene", "level %d %r by keyboard: %r" % (n, words, scenes(events)))


def scenario_relayout(game):
    her, here = level("en", 0)
    # A finger goes down on the wheel's top tile place (the 4-letter wheel of the 540x960 layout).
    _, events = game.run(START + type_words([her], "en") + [
        "key F1", "wait 0.5", "dump before.json",
        "down 270 373", "move 270 374", "dump during.json",
        "resize 1080x1920", "dump tall.json", "up 270 374",
        "resize 2048x1536", "dump wide.json",
        "resize 540x960", "dump back.json",
    ] + type_words([here], "en") + ["wait 1.5"])
    before, during = game.dump("before.json"), game.dump("during.json")
    g.check(written(during) != "", "the finger traced a tile before the resize")
    for name, frame in (("tall.json", [1080, 1920]), ("wide.json", [2048, 1536]), ("back.json", [540, 960])):
        d = game.dump(name)
        g.check(d["view"]["frame"] == frame, "%s: frame %r" % (name, d["view"]["frame"]))
        g.check(sorted(grid_letters(d)) == sorted(grid_letters(before)), "%s keeps found and hinted letters" % name)
        g.check(g.credit_shown(d) == g.credit_shown(before), "%s keeps the coins" % name)
        g.check((written(d), wheel_lines(d)) == ("", 0), "%s: the trace was cancelled" % name)
    tall = game.dump("tall.json")["view"]
    g.check((tall["design"], tall["contentScale"], tall["searchPaths"][0]) == ([540, 960], 2, "res/3x/"),
            "1080x1920 is laid out as at launch: %r" % tall)
    g.check(game.dump("back.json")["view"] == before["view"], "back at 540x960 as before")
    judged = [s for s in g.sounds(events) if s in ("failure.mp3", "already.mp3")]
    g.check(not judged, "the cancelled trace entered no word: %r" % judged)
    g.check(scenes(events)[-1] == "WinLevelScene", "level finished after the resizes: %r" % scenes(events))


def ad_shown(events, name):
    """The game time at which the video network showed the ad `name`."""
    return next(e["t"] for e in events if e["type"] == "ad" and e.get("event") == "show" and e["name"] == name)


def scenario_screens(game):
    # Level 5 by keyboard; Return on the level complete screen brings the interstitial over the next
    # level, and what is typed while it plays reaches nothing under it.
    wake = level("en", 5)[0]
    _, events = game.run(["kv set lastLevelEN int 4"] + START + type_words(level("en", 4), "en") + [
        "wait 1.5", "ad ready videoInterstitial", "key Return", "wait 0.5",
        "text " + lower(wake, "en"), "key Return", "key F1", "key Escape", "wait 1", "dump under.json",
        "ad finish videoInterstitial completed", "wait 0.5",
        "text " + lower(wake, "en"), "key Return", "wait 1"])
    g.check(scenes(events)[-2:] == ["WinLevelScene", "GameScene"], "Return pressed Continue: %r" % scenes(events))
    shown = ad_shown(events, "videoInterstitial")
    ended = next(e["t"] for e in events if e["type"] == "ad" and e.get("event") == "finish")
    under = [e["file"] for e in events if e["type"] == "sound" and shown <= e["t"] <= ended]
    g.check(not under, "keys under the video played %r" % under)
    g.check(not grid_letters(game.dump("under.json")), "keys under the video opened letters")
    after = [e["file"] for e in events if e["type"] == "sound" and e["t"] > ended]
    g.check(after == ["sounds/success.mp3"], "after the video the word is entered: %r" % after)

    # The wheel of fortune of level 10 by keyboard: Return spins, Return claims, Space goes on.
    _, events = game.run(["kv set lastLevelEN int 9", "kv set gameDataEN_new string {}"] + START +
                         type_words(level("en", 9), "en") + ["wait 1.5", "key Return", "wait %g" % play.SPIN,
                                                             "dump stopped.json", "key Return", "key Return",
                                                             "wait %g" % play.CLAIM_TO_FINISH, "key Space",
                                                             "wait 0.5"])
    g.check(g.sounds(events).count("wheel_of_fortune.mp3") == 1, "one spin: %r" % g.sounds(events))
    caption = [n.get("text") for n in g.nodes(game.dump("stopped.json")["scene"]) if n.get("name") == "titleText"]
    g.check(caption == ["Claim"], "the spin stopped at Claim: %r" % caption)
    g.check(scenes(events)[-2:] == ["WinLevelScene", "GameScene"], "Space pressed Continue: %r" % scenes(events))


def scenario_scroll(game):
    # A long list of extra words scrolls by the mouse wheel and the keys, and Return closes it.
    path = play.level_path(play.load_ids(os.path.join(g.SRC, "Classes", "Utils", "level_ids_data.cpp")), "en", 413)
    with open(os.path.join(g.SRC, "res", path), encoding="utf-8") as f:
        extra = [w.upper() for w in json.load(f)["whitelist"]][:20]
    state = {"path": path, "writtens": [""] * len(level("en", 413)), "whites": extra, "users": []}
    game.run(["kv set lastLevelEN int 9", "kv set gameDataEN_new string " + json.dumps(state, separators=(",", ":"))]
             + START + ["key F2", "dump top.json", "scroll -2", "dump wheel.json", "key PageDown", "dump page.json",
                        "key End", "dump end.json", "key Up", "dump up.json", "key Home", "dump home.json",
                        "key Return", "dump closed.json"])
    y = {name: g.named(game.dump(name + ".json"), "rows")["position"][1]
         for name in ("top", "wheel", "page", "end", "up", "home")}
    g.check(y["top"] < y["wheel"] < y["page"] < y["end"] == 0, "scrolled down step by step: %r" % y)
    g.check(y["up"] < y["end"] and y["home"] == y["top"], "and back up: %r" % y)
    g.check(not g.named(game.dump("closed.json"), "rows"), "Return closed the panel")


SCENARIOS = {name[len("scenario_"):]: fn for name, fn in globals().items() if name.startswith("scenario_")}

if __name__ == "__main__":
    with tempfile.TemporaryDirectory(prefix="morvil-keys-") as work:
        SCENARIOS[SCENARIO](g.Game(work))
    print("ok", SCENARIO)
