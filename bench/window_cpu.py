#!/usr/bin/env python3
"""CPU the game takes in a real window under a virtual X server (Xvfb, openbox), at several window
sizes, on a level's game screen:

  shown, still      the screen shown and nothing happening, the pointer parked
  shown, tracing    a finger (the mouse, button held) tracing round the wheel's tiles, 100 moves a
                    second: presented frames a second and CPU milliseconds per presented frame
  minimised         the window minimised

Presented frames are counted by libswap_count.so (bench/floor/swap_count.cpp), preloaded. Every
program given (the game, and --also NAME=PATH, an earlier build say) runs at each size in turn, so
load on the machine falls on all alike. Judged: shown-still and minimised at most 2 % of a core at
every size; with --also, tracing frames a second and frame time within 5 % of the first --also.

usage: window_cpu.py MORVIL [--also NAME=PATH ...] [--span S] [--rounds N] [--sizes WxH,...]
                     [--swap-count LIB]
       (scripts/bootstrap --window installs what it needs)
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(REPO, "tests", "window"))
from xsession import WindowGame, XSession, missing_tools, wait_for  # noqa: E402
sys.path.insert(0, HERE)
from start import SwapCounter  # noqa: E402

GOAL_STILL = 2.0  # percent of one core, shown and still, and minimised
TRACING_SLACK = 0.05  # frames a second and frame time no worse than the earlier build's by more
SETUP = ["kv set IS_LANGUAGE_SELECTED bool true", "kv set lastLevelEN int 2"]  # a level past the tutorial
MOVES_PER_SECOND = 100


def headless(game, data, frame, lines):
    """Runs harness lines headless on data; returns stdout."""
    script = os.path.join(data, "..", "setup-%s.txt" % frame)
    with open(script, "w") as f:
        f.write("\n".join(lines + ["quit"]) + "\n")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    return subprocess.run([game, "--headless", "--frame", frame, "--data-dir", data, "--lang", "en", "--script",
                           script], env=env, check=True, capture_output=True, text=True).stdout


def tile_points(game, data, frame):
    """Window pixels of the wheel's tiles on the level's screen, from a headless dump at the frame."""
    dump = os.path.join(data, "..", "dump-%s.json" % frame)
    headless(game, data, frame, ["wait 3.6", "dump " + dump])
    with open(dump, encoding="utf-8") as f:
        d = json.load(f)
    fw, fh = d["view"]["frame"]
    dw, dh = d["view"]["design"]
    s = max(fw / dw, fh / dh)
    left, top = (fw - dw * s) / 2, (fh - dh * s) / 2

    def walk(n):
        yield n
        for c in n.get("children", []):
            yield from walk(c)
    tiles = [n for n in walk(d["scene"]) if n["type"] == "Letter"]
    return [(round(left + (t["box"][0] + t["box"][2] / 2) * s), round(top + (dh - t["box"][1] - t["box"][3] / 2) * s))
            for t in tiles]


def trace_commands(window, points, seconds):
    """One xdotool call that holds the button and goes round the tiles, 10 steps between two."""
    path = []
    ring = points + points[:1]
    for a, b in zip(ring, ring[1:]):
        path += [(a[0] + (b[0] - a[0]) * k / 10, a[1] + (b[1] - a[1]) * k / 10) for k in range(10)]
    steps = int(seconds * MOVES_PER_SECOND)
    cmd = ["xdotool", "mousemove", "--window", window, str(points[0][0]), str(points[0][1]), "mousedown", "1"]
    for i in range(steps):
        x, y = path[i % len(path)]
        cmd += ["sleep", "%.3f" % (1 / MOVES_PER_SECOND), "mousemove", "--window", window, str(int(x)), str(int(y))]
    return cmd + ["mouseup", "1"]


def measure(session, name, morvil, frame, span, work, swap_count):
    data = os.path.join(work, "%s-%s" % (name, frame), "data")
    os.makedirs(data, exist_ok=True)
    headless(morvil, data, frame, SETUP)
    points = tile_points(morvil, data, frame)
    counter = SwapCounter(os.path.join(work, "swaps-%s-%s" % (name, frame)))
    session.env.update(LD_PRELOAD=os.path.abspath(swap_count), SWAP_COUNT_FILE=counter.path, SDL_AUDIODRIVER="dummy")
    game = WindowGame(session, os.path.abspath(morvil), os.path.dirname(data), flags=("--frame", frame))
    try:
        wait_for("the game screen", lambda: "GameScene" in game.scenes())
        time.sleep(2)  # the screen's entrance is over
        session.run(["xdotool", "mousemove", "0", "0"])
        still = game.cpu_percent(span)
        swaps, cpu, t0 = counter.read()[0], game.cpu_seconds(), time.time()
        session.run(trace_commands(game.window, points, span), check=True)
        elapsed, cpu, frames = time.time() - t0, game.cpu_seconds() - cpu, counter.read()[0] - swaps
        session.run(["xdotool", "mousemove", "0", "0"])
        time.sleep(1)
        game.xdo("windowminimize", game.window)
        wait_for("the minimised window", lambda: "Iconic" in session.run(
            ["xprop", "-id", game.window, "WM_STATE"], check=False).stdout)
        time.sleep(1)
        minimised = game.cpu_percent(span)
    finally:
        game.kill()
        for key in ("LD_PRELOAD", "SWAP_COUNT_FILE"):
            session.env.pop(key, None)
    return {"still": still, "minimised": minimised, "fps": frames / elapsed, "tracing": 100 * cpu / elapsed,
            "frame_ms": 1000 * cpu / max(frames, 1)}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("morvil")
    ap.add_argument("--also", action="append", default=[], help="NAME=PATH of another build of the game")
    ap.add_argument("--span", type=float, default=10, help="seconds each figure is measured over")
    ap.add_argument("--rounds", type=int, default=3, help="rounds of every size and program; figures are medians")
    ap.add_argument("--sizes", default="200x200,540x960,1080x1920,1920x1080")
    ap.add_argument("--swap-count", default=os.path.join(REPO, "build", "release", "bench", "libswap_count.so"))
    args = ap.parse_args()
    if missing_tools():
        sys.exit("window_cpu: missing " + " ".join(missing_tools()))
    if not os.path.exists(args.swap_count):
        sys.exit("window_cpu: no %s (build the release preset)" % args.swap_count)
    games = {"game": args.morvil}
    for also in args.also:
        name, _, path = also.partition("=")
        games[name] = path
    sizes = args.sizes.split(",")
    rounds = {}
    with tempfile.TemporaryDirectory(prefix="morvil-cpu-") as work:
        session = XSession(size="2000x2000")
        try:
            for r in range(args.rounds):
                for frame in sizes:
                    for name, morvil in games.items():
                        rounds.setdefault((name, frame), []).append(
                            measure(session, name, morvil, frame, args.span, os.path.join(work, str(r)), args.swap_count))
        finally:
            session.close()
    results = {key: {figure: statistics.median(m[figure] for m in runs) for figure in runs[0]}
               for key, runs in rounds.items()}
    print("window CPU on a level's game screen, %g s per figure, medians of %d interleaved rounds "
          "(percent of one core)" % (args.span, args.rounds))
    print("  %-10s %-10s %12s %10s %14s %10s %12s" % ("window", "program", "shown still", "minimised",
                                                      "tracing CPU", "frames/s", "ms/frame"))
    failures = []
    other = list(games)[1] if len(games) > 1 else None
    for frame in sizes:
        for name in games:
            r = results[(name, frame)]
            print("  %-10s %-10s %12.1f %10.2f %14.1f %10.1f %12.2f" % (frame, name, r["still"], r["minimised"],
                                                                       r["tracing"], r["fps"], r["frame_ms"]))
        g = results[("game", frame)]
        if g["still"] > GOAL_STILL:
            failures.append("%s: shown and still %.1f %% (goal %g %%)" % (frame, g["still"], GOAL_STILL))
        if g["minimised"] > GOAL_STILL:
            failures.append("%s: minimised %.2f %% (goal %g %%)" % (frame, g["minimised"], GOAL_STILL))
        if other:
            o = results[(other, frame)]
            print("  %-10s %-10s still / goal %.3f   frames/s ratio %.3f   ms/frame ratio %.3f" % (
                "", "", g["still"] / GOAL_STILL, g["fps"] / max(o["fps"], 0.01), g["frame_ms"] / max(o["frame_ms"], 0.01)))
            if g["fps"] < (1 - TRACING_SLACK) * o["fps"]:
                failures.append("%s: tracing at %.1f frames/s, %s %.1f" % (frame, g["fps"], other, o["fps"]))
            if g["frame_ms"] > (1 + TRACING_SLACK) * o["frame_ms"]:
                failures.append("%s: %.2f ms a frame, %s %.2f" % (frame, g["frame_ms"], other, o["frame_ms"]))
    for f in failures:
        print("NOT MET:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
