#!/usr/bin/env python3
"""Random-input runs: feeds the game long scripts of random touches and app events, headless.

Each run is one game process on a fresh data directory: it starts just before a tenth level (so
the wheel of fortune comes up once the level is won), buys coins, spends them on hints until the
level opens, and then gets random taps on the buttons and anywhere, random traces over the
letter wheel, touch cancels, typed letters and keys, resized frames, background/foreground, ad and
purchase endings. Best used with a sanitizer build (the asan preset), where a fault ends the run
with a report.

  monkey.py --game build/asan/app/morvil --runs 8 --commands 600 --lang tr

A run fails when the game exits with anything but 0 or prints a sanitizer report; the script,
the output and the data directory of a failed run are kept for replay and its path is printed.
"""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

from play import COUNTER_KEY

DESIGN = (540, 960)  # design units of the default frame; harness y runs upwards
WHEEL = ((60, 480), (40, 460))  # the area of the letter wheel
# Buttons of the game screen and of the screens over it, as (x, y) in design units.
HOT_SPOTS = [(35, 930), (500, 935), (40, 500), (40, 60), (500, 60), (270, 260), (270, 380),
             (270, 60), (460, 740), (270, 580), (270, 420), (160, 580)]
AD_NAMES = ("rewarded", "rewardedVideo", "videoInterstitial")
PRODUCTS = ("coin_5", "coin_6", "coin_7", "coin_8")
# Keys that play (Ctrl+Q would end the run early), letters of both languages, and frames to resize to.
KEYS = ("Return", "Escape", "Backspace", "Space", "F1", "F2", "A", "Shift+Return")
LETTERS = "ABCDEHIKLMNORSTUaeiklmnrstuçğıöşüİ"
FRAMES = ("540x960", "480x800", "1080x1920", "2048x1536", "1920x1080", "720x1440")
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "LeakSanitizer has encountered")


def point(r):
    return "%d %d" % (r.randint(0, DESIGN[0] - 1), r.randint(0, DESIGN[1] - 1))


def script(seed, commands, lang):
    r = random.Random(seed)
    out = ["kv set IS_LANGUAGE_SELECTED bool true",
           "kv set %s int %d" % (COUNTER_KEY[lang], r.choice((9, 19, 29))),
           "wait 3", "purchase success coin_8"]
    for _ in range(30):  # hints until the level is open (the hint button is bottom left)
        out += ["tap 40 60", "wait 0.4"]
    out.append("wait 3")
    for _ in range(commands):
        k = r.random()
        if k < 0.3:
            out.append("tap " + point(r))
        elif k < 0.55:
            pts = " ".join("%d %d" % (r.randint(*WHEEL[0]), r.randint(*WHEEL[1]))
                           for _ in range(r.randint(2, 6)))
            out.append("drag " + pts)
        elif k < 0.65:
            out.append("wait %s" % r.choice((0.05, 0.2, 0.5, 1, 2.5, 7)))
        elif k < 0.67:
            out += ["background", "wait %s" % r.choice((0.1, 1)), "foreground"]
        elif k < 0.71:
            out.append("ad finish %s %d" % (r.choice(AD_NAMES), r.randint(0, 2)))
        elif k < 0.73:
            out.append("purchase %s %s" % (r.choice(("success", "failure", "cancel")), r.choice(PRODUCTS)))
        elif k < 0.75:
            out += ["down " + point(r), "move " + point(r), "cancel " + point(r)]
        elif k < 0.80:
            out.append("key " + r.choice(KEYS))
        elif k < 0.84:
            out.append("text " + "".join(r.choice(LETTERS) for _ in range(r.randint(1, 6))))
        elif k < 0.85:
            out += ["resize " + r.choice(FRAMES), "wait 0.1"]
        else:
            x, y = r.choice(HOT_SPOTS)
            out.append("tap %d %d" % (x + r.randint(-10, 10), y + r.randint(-10, 10)))
    out += ["resize 540x960", "quit"]
    return "\n".join(out) + "\n"


def sounds(events_path):
    """How often each sound played in a run, from its event file."""
    counts = {}
    try:
        with open(events_path, encoding="utf-8") as f:
            for line in f:
                e = json.loads(line)
                if e.get("type") == "sound":
                    name = os.path.basename(str(e.get("file", "")))
                    counts[name] = counts.get(name, 0) + 1
    except (OSError, ValueError):
        pass
    return counts


def run(game, seed, commands, lang, timeout):
    """Runs one script; (a failure line or None, the sounds the run played)."""
    work = tempfile.mkdtemp(prefix="morvil-monkey-%d-" % seed)
    path = os.path.join(work, "script.txt")
    with open(path, "w") as f:
        f.write(script(seed, commands, lang))
    env = dict(os.environ, LP_NUM_THREADS="0", MESA_SHADER_CACHE_DISABLE="true")
    try:
        p = subprocess.run([game, "--headless", "--lang", lang, "--seed", str(seed),
                            "--data-dir", os.path.join(work, "data"), "--script", path,
                            "--events", os.path.join(work, "events.jsonl")],
                           capture_output=True, text=True, env=env, timeout=timeout)
        code, output = p.returncode, p.stdout + p.stderr
    except subprocess.TimeoutExpired:
        code, output = "timeout", ""
    played = sounds(os.path.join(work, "events.jsonl"))
    if code == 0 and not any(m in output for m in SANITIZER_MARKS):
        shutil.rmtree(work)
        return None, played
    with open(os.path.join(work, "output.txt"), "w") as f:
        f.write(output)
    return "seed %d (%s): exit %s, kept in %s" % (seed, lang, code, work), played


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True, help="path of the morvil binary")
    ap.add_argument("--runs", type=int, default=8)
    ap.add_argument("--commands", type=int, default=600, help="random commands per run")
    ap.add_argument("--lang", choices=("en", "tr"), default="en")
    ap.add_argument("--seed", type=int, default=1, help="seed of the first run; run k uses seed + k")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--timeout", type=float, default=1800, help="seconds per run")
    a = ap.parse_args()
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(lambda k: run(a.game, a.seed + k, a.commands, a.lang, a.timeout),
                                range(a.runs)))
    failures = [f for f, _ in results if f]
    for f in failures:
        print(f)
    total = lambda name: sum(played.get(name, 0) for _, played in results)
    print("monkey: %d runs, %d failed; %d words found, %d levels won, %d wheels spun"
          % (a.runs, len(failures), total("success.mp3"), total("win.mp3"), total("wheel_of_fortune.mp3")))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
