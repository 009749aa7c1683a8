#!/usr/bin/env python3
"""End-to-end checks of the screens around play, headless, through the real touch path and the
key-value store across process restarts: first start and the language pane, the level complete
screen and Continue, the language switch that keeps each language's progress, and the wheel of
fortune of a tenth level.

Usage: screens_e2e.py GAME CASE   (CASE: first_start, closed_pane_keeps_asking, level_complete,
                                   switch_language, wheel, interstitial)
"""

import json
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tools", "bot"))
import play  # noqa: E402  (level choice and words, as the bot reads them)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_run import CLOCK_US, run_game  # noqa: E402  (the one way the test scripts start the game)

RES = os.path.join(REPO, "res")
IDS = play.load_ids(os.path.join(REPO, "Classes", "Utils", "level_ids_data.cpp"))
# The settings button: 67.5 wide, anchored top-left at (1, 959) on a 540 x 960 screen.
SETTINGS_BUTTON = "tap 34 925"


class Game:
    """One data directory; each run() is a new process of the game on it."""

    def __init__(self, binary, lang="en"):
        self.binary, self.lang = binary, lang
        self.dir = tempfile.mkdtemp(prefix="morvil-screens-")
        self.runs = 0

    def run(self, lines):
        """Runs a script; returns (stdout lines, events, {dump name: scene root})."""
        self.runs += 1
        base = os.path.join(self.dir, "run%d" % self.runs)
        dumps = {}
        script = []
        for line in lines:
            if line.startswith("dump "):
                name = line.split()[1]
                dumps[name] = "%s-%s.json" % (base, name)
                line = "dump " + dumps[name]
            script.append(line)
        p = run_game(self.binary, script, os.path.join(self.dir, "data"), lang=self.lang, frame="54x96")
        if p.code != 0:
            fail("run %d exited %d: %s" % (self.runs, p.code, p.stderr.strip()))
        roots = {name: json.load(open(path))["scene"] for name, path in dumps.items()}
        out = [line for line in p.stdout if line != "IAP initialized" and not line.startswith("LL: ")]
        return out, p.events, roots

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def expect(condition, message):
    if not condition:
        fail(message)


def nodes(root):
    yield root
    for child in root["children"]:
        yield from nodes(child)


def find(root, **match):
    return [n for n in nodes(root) if all(n.get(k) == v for k, v in match.items())]


def layer(root):
    return root["children"][0]["type"] if root["children"] else None


def scenes(events):
    return [e["name"] for e in events if e["type"] == "scene"]


def level_counter(root):
    """The "n/total" text of the game screen's level counter."""
    counter = find(root, frame="level_bg.png")
    expect(counter, "no level counter on the game screen")
    return counter[0]["children"][0]["text"]


def written_rows(root):
    """The words of the level complete screen, as (word, x, y) in drawing order."""
    rows = []
    for row in find(root, type="WordComp"):
        word = "".join(n["text"] for n in nodes(row) if n.get("name") == "letter")
        rows.append((word, round(row["position"][0]), round(row["position"][1])))
    return rows


def traces(lang, n):
    return ["trace %s" % w for w in play.level_words(RES, lang, play.level_path(IDS, lang, n))]


def first_start(binary):
    game = Game(binary)
    out, events, dumps = game.run(["wait 2.4", "dump splash", "wait 0.2", "dump pane", "kv get IS_LANGUAGE_SELECTED",
                                   "tap-node flag_en", "wait 0.1", "dump game", "kv get IS_LANGUAGE_SELECTED",
                                   "kv get SelectedLanguage"])
    expect(scenes(events) == ["SplashScene", "GameScene"], "scenes %s" % scenes(events))
    expect(not find(dumps["splash"], name="chooseLanguagePane"), "the pane came before 2.5 s")
    pane = find(dumps["pane"], name="chooseLanguagePane")
    expect(pane and layer(dumps["pane"]) == "SplashScene", "no language pane over the splash after 2.5 s")
    texts = {n.get("text") for n in nodes(pane[0])}
    expect({"SETTINGS", "CHOOSE LANGUAGE", "0/600", "0/1800"} <= texts, "pane texts %s" % texts)
    expect(out == ["0", "1", "0"], "language chosen and code: %s" % out)
    expect(level_counter(dumps["game"]) == "1/600", "level counter %s" % level_counter(dumps["game"]))
    expect(find(dumps["game"], name="hand", frame="hand.png"), "no tutorial hand on level 1")
    # A later start goes straight to the game screen, which resumes level 1.
    out, events, dumps = game.run(["wait 2.6", "dump game"])
    expect(scenes(events) == ["SplashScene", "GameScene"], "second start scenes %s" % scenes(events))
    expect(level_counter(dumps["game"]) == "1/600", "second start counter %s" % level_counter(dumps["game"]))
    game.close()


def closed_pane_keeps_asking(binary):
    """Closing the first-start pane plays in the device language and asks again next time."""
    game = Game(binary, "tr")
    out, events, dumps = game.run(["wait 2.6", "tap-node closeButton", "wait 0.1", "dump game",
                                   "kv get IS_LANGUAGE_SELECTED"])
    expect(scenes(events) == ["SplashScene", "GameScene"], "scenes %s" % scenes(events))
    expect(level_counter(dumps["game"]) == "1/1800", "closed pane counter %s" % level_counter(dumps["game"]))
    expect(out == ["0"], "language chosen after closing: %s" % out)
    out, events, dumps = game.run(["wait 2.6", "dump pane"])
    expect(find(dumps["pane"], name="chooseLanguagePane"), "the pane was not offered again")
    game.close()


def level_complete(binary):
    # A restart on the level complete screen goes on with the next level, not the solved one.
    game = Game(binary)
    game.run(["wait 2.6", "tap-node flag_en", "wait 0.1", "trace HERE", "trace HER", "wait 1.3"])
    out, events, dumps = game.run(["wait 2.6", "dump game"])
    expect(layer(dumps["game"]) == "GameScene", "a restart after the level shows %s" % layer(dumps["game"]))
    expect(level_counter(dumps["game"]) == "2/600", "a restart after level 1 shows %s" % level_counter(dumps["game"]))
    game.close()

    # Level 1 is HER and HERE; ERE is one of its extra words.

    game = Game(binary)
    out, events, dumps = game.run(["wait 2.6", "tap-node flag_en", "wait 0.1", "trace ERE", "trace HERE",
                                   "trace HER", "wait 1.1", "dump before", "wait 0.2", "dump win",
                                   "tap-node continueButton", "wait 0.05", "dump next", "kv get lastLevelEN"])
    expect(layer(dumps["before"]) == "GameScene", "the level complete screen came before 1.2 s")
    win = dumps["win"]
    expect(layer(win) == "WinLevelScene", "no level complete screen: %s" % layer(win))
    # Shortest first, two to a row at 0.84 and 0.84 - 0.1 of the height; the odd last word centred.
    rows = written_rows(win)
    expect(rows == [("HER", 135, 806), ("ERE", 405, 806), ("HERE", 270, 752)], "rows %s" % rows)
    expect(find(win, text="Written Words"), "no heading")
    button = find(win, name="continueButton")
    expect(button and button[0]["enabled"] and button[0]["text"] == "Continue", "Continue %s" % button)
    expect(level_counter(dumps["next"]) == "2/600", "after Continue: %s" % level_counter(dumps["next"]))
    expect(out == ["2"], "counter after Continue %s" % out)
    expect(scenes(events) == ["SplashScene", "GameScene", "WinLevelScene", "GameScene"], "scenes %s" % scenes(events))
    sounds = [e["file"] for e in events if e["type"] == "sound"]
    expect(any("win" in s.lower() for s in sounds), "no win sound in %s" % sounds)
    game.close()


def switch_language(binary):
    game = Game(binary)
    word = play.level_words(RES, "en", play.level_path(IDS, "en", 1))[0]  # a target word of level 2
    game.run(["wait 2.6", "tap-node flag_en", "wait 0.1"] + traces("en", 0) + ["wait 1.3", "tap-node continueButton",
                                                                                "wait 0.05", "trace " + word])
    # English level 2 is in play with one word found; switch to Turkish in a new process.
    out, events, dumps = game.run(["wait 2.6", SETTINGS_BUTTON, "wait 0.05", "dump pane", "tap-node flag_tr",
                                   "wait 0.05", "dump tr", "kv get lastLevel", "kv get lastLevelEN"])
    pane = dumps["pane"]
    expect(find(pane, name="chooseLanguagePane"), "the settings button opened no pane")
    boxes = [n["frame"] for n in nodes(pane) if n.get("type") == "LanguageItem"]
    expect(boxes == ["lang_box_selected.png", "lang_box.png"], "tiles %s" % boxes)
    expect({"2/600", "0/1800"} <= {n.get("text") for n in nodes(pane)}, "progress texts on the pane")
    expect(level_counter(dumps["tr"]) == "1/1800", "Turkish starts at %s" % level_counter(dumps["tr"]))
    expect(out == ["1", "2"], "counters after the switch %s" % out)
    # And back: English continues level 2 with that word already open.
    out, events, dumps = game.run(["wait 2.6", SETTINGS_BUTTON, "wait 0.05", "tap-node flag_en", "wait 0.05",
                                   "dump en", "kv get lastLevelEN", "kv get lastLevel", "kv get gameDataEN_new"])
    expect(level_counter(dumps["en"]) == "2/600", "English resumes at %s" % level_counter(dumps["en"]))
    expect(out[:2] == ["2", "1"], "counters after switching back %s" % out[:2])
    saved = json.loads("\n".join(out[2:]))
    expect(saved.get("path") == play.level_path(IDS, "en", 1) and word in saved.get("users", []),
           "saved English level %s" % saved)
    game.close()


def wheel(binary):
    game = Game(binary)
    # Nine levels behind: the next one started is the tenth.
    game.run(["kv set IS_LANGUAGE_SELECTED bool true", "kv set lastLevelEN int 9"])
    spin = ["tap-node spinButton", "wait %g" % play.SPIN]
    out, events, dumps = game.run(["wait 2.6", "dump game"] + traces("en", 9) + [
        "wait 1.3", "dump win", "tap-node continueButton", "wait 0.1", "dump pressed"] + spin +
        ["tap-node spinButton", "wait 1.9", "dump claimed", "wait 0.2", "dump finished",
         "tap-node continueButton", "wait 0.05", "dump next", "kv get lastLevelEN"])
    expect(level_counter(dumps["game"]) == "10/600", "tenth level counter %s" % level_counter(dumps["game"]))
    for name in ("win", "pressed", "claimed"):
        root = dumps[name]
        expect(layer(root) == "WinLevelScene", "%s: %s" % (name, layer(root)))
        expect(find(root, name="wheelOfFortune"), "%s: no wheel of fortune" % name)
        expect(find(root, name="continueButton")[0]["enabled"] is False, "%s: Continue enabled" % name)
    expect(find(dumps["claimed"], name="spinButton")[0]["tag"] == 1, "the wheel did not stop")
    finished = dumps["finished"]
    expect(not find(finished, name="wheelOfFortune"), "the wheel stayed after it finished")
    expect(find(finished, name="continueButton")[0]["enabled"] is True, "Continue still disabled")
    expect(level_counter(dumps["next"]) == "11/600", "after the wheel %s" % level_counter(dumps["next"]))
    game.close()


def interstitial(binary):
    """Continue shows a ready interstitial after levels 5, 8, 11, ... and not after level 2."""
    for counter, shown in ((1, False), (4, True)):
        game = Game(binary)
        game.run(["kv set IS_LANGUAGE_SELECTED bool true", "kv set lastLevelEN int %d" % counter])
        out, events, dumps = game.run(["wait 2.6"] + traces("en", counter) + [
            "wait 1.3", "ad ready videoInterstitial", "tap-node continueButton", "wait 0.05"])
        ads = [e for e in events if e["type"] == "ad" and e.get("event") == "show"]
        expect(bool(ads) == shown and all(e["name"] == "videoInterstitial" for e in ads),
               "level %d: interstitial shows %s" % (counter + 1, ads))
        expect(scenes(events)[-1] == "GameScene", "level %d: no next level" % (counter + 1))
        game.close()


CASES = {f.__name__: f for f in (first_start, closed_pane_keeps_asking, level_complete, switch_language, wheel,
                                 interstitial)}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print(__doc__)
        sys.exit(2)
    CASES[sys.argv[2]](sys.argv[1])
    print("ok: " + sys.argv[2])
