#!/usr/bin/env python3
"""How every screen looks, at 540 x 960 (a few cases resized from there): each case reaches one screen
through the real touch path, takes a screenshot and compares it with the reference image under
tests/looks/reference/, and checks the sounds the way there played, in order. A failed comparison keeps the screenshot and a picture
of the difference (changed pixels in red) in OUT_DIR/CASE/.

usage: looks.py check GAME IMAGE_DIFF OUT_DIR CASE
       looks.py refresh GAME [CASE ...]     (rewrites the references after an intended change)
       looks.py list
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
REFERENCES = os.path.join(HERE, "reference")
sys.path.insert(0, os.path.join(REPO, "tools", "bot"))
import play  # noqa: E402  (level choice and words, as the bot reads them)
sys.path.insert(0, os.path.join(REPO, "tests", "support"))
import game_run  # noqa: E402  (the one way the test scripts start the game)

RES = os.path.join(REPO, "res")
IDS = play.load_ids(os.path.join(REPO, "Classes", "Utils", "level_ids_data.cpp"))
FRAME = "540x960"
# Fixed seed and clock: the wheel's values, the shuffles and the particles repeat from run to run.
SEED, CLOCK_US = "7", "1700000000000000"


def app_version():
    """The version the game is built with, as the top CMakeLists.txt declares it."""
    text = open(os.path.join(REPO, "CMakeLists.txt")).read()
    return re.search(r"project\(morvil VERSION ([0-9.]+)", text).group(1)


SPLASH = "wait %g" % play.SPLASH
CHOSEN = ["kv set IS_LANGUAGE_SELECTED bool true"]
SETTINGS_BUTTON = "tap 34 925"
COIN_BUTTON = "tap 452 927"
SHUFFLE_BUTTON = "tap 498 56"
HINT_BUTTON = "tap 41 56"


def words(lang, n):
    return play.level_words(RES, lang, play.level_path(IDS, lang, n))


def traces(lang, n):
    return ["trace %s" % w for w in words(lang, n)]


def finish(lang, n):
    """Solves level n + 1 and waits for the level complete screen."""
    return traces(lang, n) + ["wait %g" % play.COMPLETION]


def sound(name):
    return "sounds/%s.mp3" % name


# Each case: a first run that only prepares the store ("setup"), then the run that reaches the
# screen ("script", ending where the screenshot is taken), the sounds that run plays, in order,
# and extra flags of the game. Level 1 of English is HER and HERE, with ERE among its extra words.
# Reduced motion switched on through the settings pane's accessibility panel, as a player does.
STILL = CHOSEN + [SPLASH, "tap-node settingsButton", "wait 0.5", "tap-node accessibilityButton", "wait 0.3",
                  "tap-node motionOption"]
CASES = {
    "splash": dict(script=["wait 1"], sounds=[]),
    "first_start_pane": dict(script=[SPLASH, "wait 0.3"], sounds=[]),
    "tutorial": dict(setup=CHOSEN, script=[SPLASH, "wait 0.5"], sounds=[]),
    "negative_reaction": dict(setup=CHOSEN, script=[SPLASH, "wait 0.5", "trace REH", "wait 0.3"],
                              sounds=[sound("failure")]),
    "words_found": dict(setup=CHOSEN, script=[SPLASH, "trace HER", "trace ERE", "trace HER", "wait 1"],
                        sounds=[sound("success"), sound("success"), sound("already")]),
    "shuffled": dict(setup=CHOSEN, script=[SPLASH, SHUFFLE_BUTTON, "wait 1"], sounds=[sound("shuffle")]),
    "hint": dict(setup=CHOSEN, script=[SPLASH, HINT_BUTTON, "wait 1"], sounds=[]),
    "extra_words": dict(setup=CHOSEN, script=[SPLASH, "trace ERE", "wait 0.5", "tap-node whitelistButton", "wait 1"],
                        sounds=[sound("success")]),
    "store": dict(setup=CHOSEN, script=[SPLASH, COIN_BUTTON, "wait 1"], sounds=[]),
    "settings": dict(setup=CHOSEN, script=[SPLASH, SETTINGS_BUTTON, "wait 1"], sounds=[]),
    "accessibility": dict(setup=CHOSEN, script=[SPLASH, SETTINGS_BUTTON, "wait 0.5", "tap-node accessibilityButton",
                                                "wait 0.5"], sounds=[]),
    # With the sound switched off nothing plays, and the pane shows the switch off.
    "settings_muted": dict(setup=CHOSEN + ["kv set sound int 0"],
                           script=[SPLASH, "trace HER", "trace REH", SETTINGS_BUTTON, "wait 1"], sounds=[]),
    "level_complete": dict(setup=CHOSEN, script=[SPLASH, "trace ERE"] + finish("en", 0) + ["wait 1"],
                           sounds=[sound("success")] * 3 + [sound("win")]),
    # With reduced motion: no confetti, a still Continue and glow; the wrong word's letters only tint.
    "level_complete_still": dict(setup=STILL, script=[SPLASH, "trace ERE"] + finish("en", 0) + ["wait 1"],
                                 sounds=[sound("success")] * 3 + [sound("win")]),
    "negative_reaction_still": dict(setup=STILL, script=[SPLASH, "wait 0.5", "trace REH", "wait 0.3"],
                                    sounds=[sound("failure")]),
    "wheel": dict(setup=CHOSEN + ["kv set lastLevelEN int 9"], script=[SPLASH] + finish("en", 9) + ["wait 1"],
                  sounds=[sound("success")] * len(words("en", 9)) + [sound("win")]),
    "wheel_stopped": dict(setup=CHOSEN + ["kv set lastLevelEN int 9"],
                          script=[SPLASH] + finish("en", 9) + ["wait 1", "tap-node spinButton", "wait %g" % play.SPIN],
                          sounds=[sound("success")] * len(words("en", 9)) + [sound("win"), sound("wheel_of_fortune")]),
    # The wheel of fortune laid out again after the window changed size over it.
    **{"wheel_resized_%s" % frame: dict(setup=CHOSEN + ["kv set lastLevelEN int 9"],
                                        script=[SPLASH] + finish("en", 9) + ["wait 1", "resize " + frame, "wait 1"],
                                        sounds=[sound("success")] * len(words("en", 9)) + [sound("win")])
       for frame in ("390x844", "900x600", "1920x1080")},
    # The policy starts afresh under a version it has not seen, so the version is marked as seen.
    "rating_prompt": dict(setup=CHOSEN + ["kv set IR_%s bool false" % app_version(), "kv set IR_NumberOfLaunch int 5",
                                          "kv set IR_SignificantEventCount int 5"],
                          script=[SPLASH] + finish("en", 0) + ["tap-node continueButton", "wait 1"],
                          sounds=[sound("success")] * 2 + [sound("win")]),
    "interstitial": dict(setup=CHOSEN + ["kv set lastLevelEN int 4"],
                         script=[SPLASH] + finish("en", 4) + ["ad ready videoInterstitial", "tap-node continueButton",
                                                              "wait 0.5"],
                         sounds=[sound("success")] * len(words("en", 4)) + [sound("win")]),
    "turkish": dict(setup=CHOSEN + ["kv set SelectedLanguage int 1"], script=[SPLASH, "wait 0.5"], sounds=[],
                    flags=["--lang", "tr"]),
    "last_level_done": dict(setup=CHOSEN + ["kv set lastLevelEN int 600"], script=[SPLASH, "wait 1"], sounds=[]),
    # The meaning card over a solved row of the grid, and over the level complete screen's list
    # in Turkish, where YAP shows the entry it comes from (YAPMAK).
    "card_en": dict(setup=CHOSEN, script=[SPLASH, "trace HER", "trace ERE", "wait 1", "tap-word HER", "wait 0.5"],
                    sounds=[sound("success")] * 2),
    "card_tr": dict(setup=CHOSEN + ["kv set SelectedLanguage int 1"],
                    script=[SPLASH, "trace AY"] + finish("tr", 0) + ["wait 1", "tap-word YAP", "wait 0.5"],
                    sounds=[sound("success")] * 3 + [sound("win")], flags=["--lang", "tr"]),
    "level_design": dict(setup=CHOSEN, script=[SPLASH, SETTINGS_BUTTON, "wait 0.5", "tap-node flag_tr", "wait 1"],
                         sounds=[], flags=["--app-mode", "1"]),
}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run_game(game, data, lines, flags):
    """One run of the game; returns its events."""
    p = game_run.run_game(game, lines, data, frame=FRAME, seed=SEED, clock_us=CLOCK_US, flags=flags)
    if p.code != 0:
        fail("the game exited %d: %s" % (p.code, p.stderr.strip()))
    return p.events


def shoot(game, name, out_png):
    """Reaches the case's screen in a fresh data directory; returns the sounds played on the way."""
    case = CASES[name]
    work = tempfile.mkdtemp(prefix="morvil-looks-")
    try:
        data = os.path.join(work, "data")
        flags = case.get("flags", [])
        if case.get("setup"):
            run_game(game, data, case["setup"], flags)
        events = run_game(game, data, case["script"] + ["screenshot " + out_png], flags)
        return [e["file"] for e in events if e["type"] == "sound"]
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check(game, image_diff, out_dir, name):
    out = os.path.join(out_dir, name)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    actual = os.path.join(out, "actual.png")
    sounds = shoot(game, name, actual)
    if sounds != CASES[name]["sounds"]:
        fail("%s: sounds %s, expected %s" % (name, sounds, CASES[name]["sounds"]))
    reference = os.path.join(REFERENCES, name + ".png")
    if not os.path.exists(reference):
        fail("%s: no reference image %s (scripts/refresh-looks makes it)" % (name, reference))
    diff = os.path.join(out, "diff.png")
    p = subprocess.run([image_diff, reference, actual, diff], capture_output=True, text=True)
    if p.returncode != 0:
        fail("%s: %s%s\n  screenshot %s\n  difference %s\n  reference  %s" % (
            name, p.stdout.strip(), p.stderr.strip(), actual, diff, reference))
    shutil.rmtree(out, ignore_errors=True)
    print("ok: " + name)


def refresh(game, names):
    os.makedirs(REFERENCES, exist_ok=True)
    for name in names or sorted(CASES):
        sounds = shoot(game, name, os.path.join(REFERENCES, name + ".png"))
        note = "" if sounds == CASES[name]["sounds"] else " (sounds %s differ from the table)" % sounds
        print("refreshed: %s%s" % (name, note))


def main(argv):
    if len(argv) == 6 and argv[1] == "check" and argv[5] in CASES:
        check(argv[2], argv[3], argv[4], argv[5])
    elif len(argv) >= 3 and argv[1] == "refresh" and all(n in CASES for n in argv[3:]):
        refresh(argv[2], argv[3:])
    elif len(argv) == 2 and argv[1] == "list":
        print("\n".join(sorted(CASES)))
    else:
        print(__doc__)
        sys.exit(2)


if __name__ == "__main__":
    main(sys.argv)
