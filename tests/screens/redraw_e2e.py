#!/usr/bin/env python3
"""Which frames are drawn, screen by screen: headless runs with the redraw check on (a frame that
changed but was not drawn stops the run) print, through the harness's `frames` command, which
frames a window would draw. A still screen draws nothing for 10 s; whatever moves (the tutorial
hand, a reaction, a found word's row, the level complete pulse, the wheel's spin, the videos'
countdowns) draws every frame while it moves and stops when it stops; the frame after any input is
drawn.

usage: redraw_e2e.py GAME CASE   (redraw_e2e.py list names the cases)
"""
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tools", "bot"))
import play  # noqa: E402  (level choice and words, as the bot reads them)
sys.path.insert(0, os.path.join(REPO, "tests", "support"))
from game_run import CLOCK_US, run_game  # noqa: E402

RES = os.path.join(REPO, "res")
IDS = play.load_ids(os.path.join(REPO, "Classes", "Utils", "level_ids_data.cpp"))
CHOSEN = ["kv set IS_LANGUAGE_SELECTED bool true"]
THIRD_LEVEL = CHOSEN + ["kv set lastLevelEN int 2"]  # past the tutorial of level 1
SETTLE = ["wait %g" % play.SPLASH, "wait 1"]  # the splash is gone and the game screen has come in
FPS = 60


def words(n):
    return play.level_words(RES, "en", play.level_path(IDS, "en", n))


def finish(n):
    return ["trace %s" % w for w in words(n)] + ["wait %g" % play.COMPLETION]


def frames(seconds):
    return round(seconds * FPS)


def still(marks):
    return "." * len(marks) == marks


def all_drawn(marks):
    return "#" * len(marks) == marks


def runs(marks):
    """The marks as (kind, length) runs: '#' drawn, '.' not."""
    return [(m[0], len(m)) for m in re.findall(r"#+|\.+", marks)]


def near(n, expected, slack=2):
    return abs(n - expected) <= slack


def tutorial_hand(marks):
    # The hand moves 0.7 s to each further tile of the word (HERE: three moves), rests 2 s and jumps
    # back: each rest is a still gap between two runs of drawn frames.
    r = runs(marks)
    inner = r[1:-1]
    return (len(inner) >= 3 and all(k == "#" and near(n, frames(2.1)) for k, n in inner if k == "#")
            and all(near(n, frames(2)) for k, n in inner if k == "."))


def negative_reaction(marks):
    # The letters tint in 0.3 s and back in 0.5 s; the text goes 1.2 s after it came.
    r = runs(marks)
    return (len(r) == 4 and r[0][0] == "#" and near(r[0][1], frames(0.8)) and r[2] == ("#", 1)
            and near(r[0][1] + r[1][1], frames(1.2)))


def found_word(marks):
    # The row's boxes jump one after another (0.4 s each, 0.1 s apart), the letters swell, the
    # sparkle fades: one run of drawn frames, then stillness.
    r = runs(marks)
    return len(r) == 2 and r[0][0] == "#" and r[0][1] >= frames(0.4 + 0.1 * (len(words(2)[0]) - 1))


def then_still(moving_seconds):
    """All frames drawn from the tap (two frames: down, up) through moving_seconds, none after."""
    def test(marks):
        moving = 2 + frames(moving_seconds)
        return all_drawn(marks[:moving - 1]) and still(marks[moving + 1:])
    return test


def first_frame_drawn(marks):
    return marks.startswith("#")


# Each case: what the store holds first, the lines that reach the screen, the measured lines after
# a `frames` that starts the count, the test of the marks of the measured lines, and flags.
CASES = {
    "game_screen": (THIRD_LEVEL, SETTLE, ["wait 10"], still),
    "store": (THIRD_LEVEL, SETTLE + ["tap-node coinButton", "wait 1"], ["wait 10"], still),
    "settings": (THIRD_LEVEL, SETTLE + ["tap 34 925", "wait 1"], ["wait 10"], still),
    "extra_words": (THIRD_LEVEL, SETTLE + ["tap-node whitelistButton", "wait 1"], ["wait 10"], still),
    "language_pane": ([], SETTLE, ["wait 10"], still),
    "level_design": (CHOSEN, SETTLE + ["tap 34 925", "wait 0.5", "tap-node flag_tr", "wait 1"], ["wait 10"],
                     still, ["--app-mode", "1"]),
    "tutorial_hand": (CHOSEN, SETTLE, ["wait 10"], tutorial_hand),
    "negative_reaction": (THIRD_LEVEL, SETTLE + ["trace %s" % words(2)[0][::-1]], ["wait 3"], negative_reaction),
    "found_word": (THIRD_LEVEL, SETTLE + ["trace %s" % words(2)[0]], ["wait 4"], found_word),
    "level_complete": (CHOSEN, ["wait %g" % play.SPLASH] + finish(0), ["wait 5"], all_drawn),
    "wheel_spin": (CHOSEN + ["kv set lastLevelEN int 9"], ["wait %g" % play.SPLASH] + finish(9) + ["wait 1"],
                   ["tap-node spinButton", "wait %g" % play.SPIN], all_drawn),
    "interstitial_countdown": (CHOSEN + ["kv set lastLevelEN int 4"],
                               ["wait %g" % play.SPLASH] + finish(4) + ["ad ready videoInterstitial"],
                               ["tap-node continueButton", "wait 6"], then_still(4)),
    "rewarded_countdown": (THIRD_LEVEL, SETTLE + ["ad ready rewardedVideo", "wait 1"],
                           ["tap-node rewardButton", "wait 8"], then_still(6)),
    "tap": (THIRD_LEVEL, SETTLE, ["tap 270 600"], first_frame_drawn),
    "key": (THIRD_LEVEL, SETTLE, ["key F5"], first_frame_drawn),
    "text": (THIRD_LEVEL, SETTLE, ["text q"], first_frame_drawn),
}


def main():
    if sys.argv[1:] == ["list"]:
        print("\n".join(CASES))
        return 0
    game, name = os.path.abspath(sys.argv[1]), sys.argv[2]
    setup, reach, measured, test, *flags = CASES[name]
    with tempfile.TemporaryDirectory(prefix="morvil-redraw-") as data:
        if setup:
            run_game(game, setup, data)
        run = run_game(game, reach + ["frames"] + measured + ["frames"], data, seed=7, clock_us=CLOCK_US,
                       flags=flags[0] if flags else ())
    if run.code != 0:
        print("FAIL: %s: the game exited %d: %s" % (name, run.code, run.stderr.strip()[-2000:]))
        return 1
    counts = [line.split() for line in run.stdout if line.startswith("frames ")]
    marks = counts[-1][4] if len(counts[-1]) > 4 else ""
    if not test(marks):
        print("FAIL: %s: frames drawn (#) and not (.): %s" % (name, " ".join("%s%d" % r for r in runs(marks))))
        return 1
    print("ok %s: %s of %s frames drawn" % (name, counts[-1][3], counts[-1][1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
