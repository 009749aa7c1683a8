#!/usr/bin/env python3
"""The level bot: plays levels of the game headless, through the harness and the real touch path.

It picks levels as level selection does (counter n: tier n % 3, the id at n / 3 of that tier's
list, file "levels/<en|tr>/<tier>/level_<id>.json"), traces every target word of each level, and
gets through the level complete screen, the wheel of fortune of every tenth level and the rating
prompt when the rating policy (review_config.json and the counters in the store) will show it.

  play.py script --lang en --first 0 --count 30 > play.txt    the script alone, for a fresh data dir
  play.py run --game build/x/app/morvil --lang en --levels 30  plays them and checks the result

`run` plays in chunks, one game process each, on one data directory, so progress also crosses
process restarts. A level whose trace cannot run (a path over the wheel that touches a third tile)
is tried again in a new process with another shuffle; the saved game brings the level back.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
TIERS = ("easy", "moderate", "hard")
ARRAYS = {("en", "easy"): "kEnEasy", ("en", "moderate"): "kEnModerate", ("en", "hard"): "kEnHard",
          ("tr", "easy"): "kTrEasy", ("tr", "moderate"): "kTrModerate", ("tr", "hard"): "kTrHard"}
# Store keys of each language: progress counter and saved level.
COUNTER_KEY = {"en": "lastLevelEN", "tr": "lastLevel"}
SAVED_KEY = {"en": "gameDataEN_new", "tr": "gameData_new"}
IR_KEYS = ("IR_NumberOfLaunch", "IR_SignificantEventCount", "IR_InReminderMode", "IR_UserRated")

# Seconds of game time the screens need (with a frame or two of slack).
SPLASH = 2.55          # splash until the game screen or the language pane
COMPLETION = 1.25      # last row open until the level complete screen
SPIN = 6.6             # 4.5 s of turns and 2 s to the stop, eased
CLAIM_TO_FINISH = 2.05  # the wheel hands back 2 s after the claim
SCENE_SWITCH = 0.02    # a replaced scene runs from the next frame on


def load_ids(path):
    """The level id lists of both languages, from the generated level id table."""
    text = open(path, encoding="utf-8").read()
    ids = {}
    for (lang, tier), name in ARRAYS.items():
        m = re.search(r"\b%s\[\]\s*=\s*\{([^}]*)\}" % name, text)
        if not m:
            raise SystemExit("play.py: no list %s in %s" % (name, path))
        ids.setdefault(lang, {})[tier] = [int(x) for x in re.findall(r"-?\d+", m.group(1))]
    return ids


def level_path(ids, lang, n):
    tier = TIERS[n % 3]
    return "levels/%s/%s/level_%d.json" % (lang, tier, ids[lang][tier][n // 3])


def level_words(res, lang, path):
    """The target words as the game holds them: English in upper case (A-Z only), Turkish as written."""
    with open(os.path.join(res, path), encoding="utf-8") as f:
        words = json.load(f)["keywords"]
    if lang == "en":
        words = [re.sub(r"[a-z]+", lambda m: m.group(0).upper(), w) for w in words]
    return words


class Rating:
    """The rating policy's counters as the store holds them, advanced as the game will advance them."""

    def __init__(self, config, launches=0, events=0, reminder=False, rated=False, declines=1):
        android = config.get("android", {})
        self.skip = android.get("SkipThisVersion") is True
        self.launch_limit = android.get("LaunchLimit", 0)
        self.event_limit = android.get("UserEventLimit", 0)
        self.remind_limit = android.get("LaunchForReminding", 0)
        self.launches, self.events, self.reminder, self.rated = launches, events, reminder, rated
        self.declines = declines  # answer "no" this many times, then "yes"
        self.built = False
        self.reminder_in_memory = False

    def new_process(self):
        self.built = False

    def _build(self):
        # Never built before: the first use of this version starts from one launch.
        fresh = not (self.launches or self.events or self.reminder or self.rated)
        self.reminder_in_memory = self.reminder
        self.launches = 1 if fresh else self.launches + 1
        self.built = True

    def show(self):
        """One press of Continue: True when the prompt comes up."""
        if self.skip:
            return False
        if not self.built:
            self._build()
        self.events += 1
        if self.rated or self.events < self.event_limit:
            return False
        limit = self.remind_limit if self.reminder_in_memory else self.launch_limit
        return self.launches >= limit

    def answer(self):
        """The bot's answer to a shown prompt: the name of the item to tap."""
        if self.declines > 0:
            self.declines -= 1
            self.reminder, self.events, self.launches = True, 0, 0
            return "no"
        self.rated = True
        return "yes"


def level_commands(words, counter, rating):
    """Script lines of one level whose counter (1-based number) is `counter`."""
    lines = ["trace %s" % w for w in words]
    lines.append("wait %g" % COMPLETION)
    if counter % 10 == 0:
        lines += ["tap-node spinButton", "wait %g" % SPIN, "tap-node spinButton", "wait %g" % CLAIM_TO_FINISH]
    while rating.show():
        lines += ["tap-node continueButton", "tap-node %s" % rating.answer()]
    lines += ["tap-node continueButton", "wait %g" % SCENE_SWITCH]
    return lines


def build_script(args, ids, first, count, rating, pick_language, resumed_words=None):
    """The script of levels first .. first + count - 1, and for each script line the level it plays."""
    lines, owner = [], []

    def add(new, level):
        lines.extend(new)
        owner.extend([level] * len(new))

    add(["wait %g" % SPLASH], None)
    if pick_language:
        add(["tap-node flag_%s" % args.lang, "wait %g" % SCENE_SWITCH], None)
    for n in range(first, first + count):
        path = level_path(ids, args.lang, n)
        words = level_words(args.res, args.lang, path)
        add(["# level %d: %s" % (n + 1, path)], n)
        add(level_commands(words, n + 1, rating), n)
    add(["kv get %s" % COUNTER_KEY[args.lang], "quit"], None)
    return lines, owner


def run_game(args, data_dir, script_lines, clock_us):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write("\n".join(script_lines) + "\n")
        script = f.name
    events = script + ".events"
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    cmd = [args.game, "--headless", "--frame", args.frame, "--data-dir", data_dir, "--lang", args.lang, "--assets",
           os.path.dirname(args.res), "--seed", str(clock_us % 100000), "--clock-us", str(clock_us),
           "--script", script, "--events", events] + (["--check-redraw"] if args.check_redraw else [])
    p = subprocess.run(cmd, env=env, capture_output=True, text=True)
    wins = 0
    if os.path.exists(events):
        for line in open(events, encoding="utf-8", errors="replace"):
            if '"type":"scene"' in line and '"WinLevelScene"' in line:
                wins += 1
        os.unlink(events)
    os.unlink(script)
    return p, wins


def probe(args, data_dir):
    """The store values the next chunk depends on: counter, language chosen, rating counters, saved level."""
    keys = [COUNTER_KEY[args.lang], "IS_LANGUAGE_SELECTED"] + list(IR_KEYS)
    # The saved level is pretty-printed JSON over several lines, so it comes last.
    lines = ["kv get %s" % k for k in keys + [SAVED_KEY[args.lang]]] + ["quit"]
    p, _ = run_game(args, data_dir, lines, 1)
    values = [line for line in p.stdout.splitlines() if line != "IAP initialized" and not line.startswith("LL: ")]
    if p.returncode != 0 or len(values) <= len(keys):
        raise SystemExit("play.py: probe failed: %s %s" % (p.stdout, p.stderr))
    state = dict(zip(keys, values))
    state[SAVED_KEY[args.lang]] = "\n".join(values[len(keys):])
    return state


def play(args):
    ids = load_ids(args.ids)
    config = json.load(open(os.path.join(args.res, "review_config.json"), encoding="utf-8"))
    data_dir = args.data_dir or tempfile.mkdtemp(prefix="morvil-bot-%s-" % args.lang)
    total = 3 * len(ids[args.lang]["easy"])
    goal = min(args.levels, total)
    failures, tries, attempt, prompts, started = [], {}, 0, 0, time.time()
    rating = None
    while True:
        state = probe(args, data_dir)
        counter = int(state[COUNTER_KEY[args.lang]])
        in_play = len(state[SAVED_KEY[args.lang]]) >= 11
        first = counter - 1 if in_play else counter
        if first >= goal:
            break
        ir = [int(state[k]) for k in IR_KEYS]
        declines = rating.declines if rating else 1
        rating = Rating(config, ir[0], ir[1], bool(ir[2]), bool(ir[3]), declines)
        count = min(args.chunk, goal - first)
        lines, owner = build_script(args, ids, first, count, rating, state["IS_LANGUAGE_SELECTED"] == "0")
        attempt += 1
        p, wins = run_game(args, data_dir, lines, 1700000000000000 + attempt * 7919)
        if p.returncode == 0:
            prompts += sum(1 for line in lines if line in ("tap-node no", "tap-node yes"))
            print("%s: levels %d-%d played (%d level complete screens) in %.1f s" %
                  (args.lang, first + 1, first + count, wins, time.time() - started), flush=True)
            continue
        m = re.search(r":(\d+): (.*)", p.stderr)
        line = int(m.group(1)) if m else 0
        level = owner[line - 1] if 0 < line <= len(owner) else None
        why = m.group(2) if m else (p.stderr.strip() or "exit %d" % p.returncode)
        if level is None:
            raise SystemExit("play.py: the run stopped outside a level: %s" % why)
        tries[level] = tries.get(level, 0) + 1
        print("%s: level %d (%s) try %d: %s" % (args.lang, level + 1, level_path(ids, args.lang, level),
                                                tries[level], why), flush=True)
        if tries[level] >= args.tries:
            failures.append((level + 1, level_path(ids, args.lang, level), why))
            skip = ["kv set %s int %d" % (COUNTER_KEY[args.lang], level + 1),
                    "kv set %s string {}" % SAVED_KEY[args.lang], "quit"]
            run_game(args, data_dir, skip, 2)
    state = probe(args, data_dir)
    seconds = time.time() - started
    report = {"lang": args.lang, "levels": goal, "counter": int(state[COUNTER_KEY[args.lang]]),
              "seconds": round(seconds, 1), "retries": sum(tries.values()), "prompts": prompts,
              "failures": [{"level": n, "path": path, "why": why} for n, path, why in failures]}
    print(json.dumps(report), flush=True)
    if args.report:
        with open(args.report, "w") as f:
            json.dump(report, f, indent=2)
    ok = not failures and report["counter"] >= goal
    return 0 if ok else 1


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="command", required=True)
    for name in ("script", "run"):
        s = sub.add_parser(name)
        s.add_argument("--lang", choices=("en", "tr"), required=True)
        s.add_argument("--res", default=os.path.join(REPO, "res"))
        s.add_argument("--ids", default=os.path.join(REPO, "Classes", "Utils", "level_ids_data.cpp"))
        # Play does not depend on the pixels; a small frame of the same shape draws much faster.
        s.add_argument("--frame", default="54x96", help="device frame in pixels")
    s = sub.choices["script"]
    s.add_argument("--first", type=int, default=0, help="0-based index of the first level")
    s.add_argument("--count", type=int, default=30)
    r = sub.choices["run"]
    r.add_argument("--game", required=True)
    r.add_argument("--levels", type=int, default=30, help="play until this many levels are done")
    r.add_argument("--chunk", type=int, default=100, help="levels per game process")
    r.add_argument("--tries", type=int, default=3, help="tries of a level before it is skipped")
    r.add_argument("--data-dir", help="data directory (default: a new temporary one)")
    r.add_argument("--report", help="write the result as JSON here")
    r.add_argument("--check-redraw", action="store_true",
                   help="stop a game whose picture changes without the engine being told (a fault)")
    args = ap.parse_args()
    if args.command == "run":
        return play(args)
    ids = load_ids(args.ids)
    config = json.load(open(os.path.join(args.res, "review_config.json"), encoding="utf-8"))
    lines, _ = build_script(args, ids, args.first, args.count, Rating(config), args.first == 0)
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
