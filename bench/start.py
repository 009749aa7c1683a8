#!/usr/bin/env python3
"""Whole-program figures of the game against its floor (bench/floor/start_floor.cpp), in one run.

  start      cold start to the first frame at 540x960, 810x1440 and 1080x1920: the game's
             headless process with a script that quits at once, against the floor, interleaved
  memory     peak memory of a headless session of --levels English levels (tools/bot/play.py
             script) at 810x1440, against the floor's peak at the same frame
  session    wall and CPU time and peak memory of a --levels session (60 by default)

  start.py --game build/release/app/morvil --floor build/release/bench/start_floor [--rounds 15]
           [--also NAME=PATH ...] [start|memory|session ...]

Every round runs each program once per size, in turn, so load on the machine falls on all alike;
the figures are medians, and each ratio is of medians. --also adds another build of the game
(an earlier one, say) measured in the same rounds.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
SIZES = ((540, 960), (810, 1440), (1080, 1920))
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")


def run(cmd):
    """Wall seconds, CPU seconds and peak resident kilobytes of one process."""
    start = time.perf_counter()
    p = subprocess.Popen(cmd, env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - start
    p.returncode = os.waitstatus_to_exitcode(status)
    err = p.stderr.read().decode(errors="replace")
    p.stderr.close()
    if p.returncode != 0:
        raise SystemExit("start.py: %s exited with %d\n%s" % (" ".join(cmd), p.returncode, err))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def game_cmd(game, w, h, data, script):
    return [game, "--headless", "--frame", "%dx%d" % (w, h), "--data-dir", data, "--lang", "en",
            "--assets", REPO, "--script", script]


def session_script(levels, directory):
    path = os.path.join(directory, "session_%d.txt" % levels)
    if not os.path.exists(path):
        text = subprocess.run([sys.executable, os.path.join(REPO, "tools", "bot", "play.py"), "script",
                               "--lang", "en", "--first", "0", "--count", str(levels)],
                              check=True, capture_output=True, text=True).stdout
        with open(path, "w") as f:
            f.write(text + "\nquit\n")
    return path


def table(title, rows):
    print("\n" + title)
    for row in rows:
        print("  " + "  ".join(str(c).ljust(w) for c, w in zip(row, (22, 14, 14, 10, 10))))


def measure_start(games, floor, rounds, tmp):
    quit_script = os.path.join(tmp, "quit.txt")
    with open(quit_script, "w") as f:
        f.write("quit\n")
    times = {(name, size): [] for name in list(games) + ["floor"] for size in SIZES}
    for _ in range(rounds):
        for w, h in SIZES:
            times[("floor", (w, h))].append(run([floor, REPO, str(w), str(h)])[0])
            for name, game in games.items():
                data = os.path.join(tmp, "data-%s-%d" % (name, w))
                times[(name, (w, h))].append(run(game_cmd(game, w, h, data, quit_script))[0])
    rows = [("size", "program", "median ms", "÷ floor")]
    for size in SIZES:
        floor_ms = statistics.median(times[("floor", size)]) * 1000
        rows.append(("%dx%d" % size, "floor", "%.0f" % floor_ms, "1.00"))
        for name in games:
            ms = statistics.median(times[(name, size)]) * 1000
            rows.append(("", name, "%.0f" % ms, "%.2f" % (ms / floor_ms)))
    table("cold start to the first frame (%d interleaved rounds)" % rounds, rows)


def measure_session(games, floor, rounds, levels, tmp, with_floor):
    script = session_script(levels, tmp)
    results = {name: [] for name in games}
    floor_peaks = []
    for r in range(rounds):
        if with_floor:
            floor_peaks.append(run([floor, REPO, "810", "1440"])[2])
        for name, game in games.items():
            data = tempfile.mkdtemp(prefix="session-%s-" % name, dir=tmp)
            results[name].append(run(game_cmd(game, 810, 1440, data, script)))
    rows = [("program", "wall s", "CPU s", "peak MB", "÷ floor")]
    floor_mb = statistics.median(floor_peaks) / 1024 if floor_peaks else None
    if floor_mb:
        rows.append(("floor (start only)", "", "", "%.0f" % floor_mb, "1.00"))
    for name, runs in results.items():
        mb = statistics.median(r[2] for r in runs) / 1024
        rows.append((name, "%.2f" % statistics.median(r[0] for r in runs),
                     "%.2f" % statistics.median(r[1] for r in runs), "%.0f" % mb,
                     "%.2f" % (mb / floor_mb) if floor_mb else ""))
    table("headless session of %d English levels at 810x1440 (%d rounds)" % (levels, rounds), rows)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(REPO, "build", "release", "app", "morvil"))
    ap.add_argument("--floor", default=os.path.join(REPO, "build", "release", "bench", "start_floor"))
    ap.add_argument("--also", action="append", default=[], help="NAME=PATH of another build of the game")
    ap.add_argument("--rounds", type=int, default=15)
    ap.add_argument("--levels", type=int, help="levels of a session (memory: 10, session: 60)")
    ap.add_argument("figures", nargs="*", default=["start", "memory"], choices=("start", "memory", "session", []))
    args = ap.parse_args()
    games = {"game": args.game}
    for also in args.also:
        name, _, path = also.partition("=")
        games[name] = path
    with tempfile.TemporaryDirectory(prefix="morvil-start-") as tmp:
        for figure in args.figures:
            if figure == "start":
                measure_start(games, args.floor, args.rounds, tmp)
            elif figure == "memory":
                measure_session(games, args.floor, max(3, args.rounds // 5), args.levels or 10, tmp, True)
            else:
                measure_session(games, args.floor, 1, args.levels or 60, tmp, False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
