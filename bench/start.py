#!/usr/bin/env python3
"""Whole-program figures of the game against its floor (bench/floor/start_floor.cpp), in one run.

  start      cold start, headless, to the first frame drawn and finished by GL with the word list
             read (the game's script: finish, words, quit), at 540x960, 810x1440 and 1080x1920,
             against the floor doing the same work the same way (images decoded on threads, the
             list parsed on a thread, the frame finished), interleaved
  window     cold start in a real window under a virtual X server (Xvfb, openbox), from exec to the
             first frame presented (the first buffer swap returning, counted by libswap_count.so
             preloaded into both programs), at the same sizes, against the floor's --window
  memory     peak memory of a headless session of --levels English levels (tools/bot/play.py
             script) at 810x1440, against the floor's peak at the same frame
  session    wall and CPU time and peak memory of a --levels session (60 by default)

  start.py --game build/release/app/morvil --floor build/release/bench/start_floor [--rounds 11]
           [--also NAME=PATH ...] [start|window|memory|session ...]

Every round runs each program once per size, in turn, so load on the machine falls on all alike;
the figures are medians, and each ratio is of medians. --also adds another build of the game
(an earlier one, say) measured in the same rounds. A run whose first frame was not drawn, or
whose word list came back empty, stops the benchmark: it would time less than a player waits for.
"""

import argparse
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
SIZES = ((540, 960), (810, 1440), (1080, 1920))
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
FIRST_FRAME_SCRIPT = "finish\nwords\nquit\n"


def run(cmd, expect=None):
    """Wall seconds, CPU seconds and peak resident kilobytes of one process."""
    start = time.perf_counter()
    p = subprocess.Popen(cmd, env=ENV, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - start
    p.returncode = os.waitstatus_to_exitcode(status)
    out = p.stdout.read().decode(errors="replace")
    err = p.stderr.read().decode(errors="replace")
    p.stdout.close()
    p.stderr.close()
    if p.returncode != 0:
        raise SystemExit("start.py: %s exited with %d\n%s" % (" ".join(cmd), p.returncode, err))
    if expect and not expect(out):
        raise SystemExit("start.py: %s did not do the whole start:\n%s%s" % (" ".join(cmd), out, err))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def read_words(out):
    """True when the output reports a word list that is not empty ("words N" or "N words")."""
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] == "words" and int(parts[1]) > 0:
            return True
        if len(parts) >= 2 and parts[-1] == "words" and int(parts[-2]) > 0:
            return True
    return False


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


def start_table(title, games, times):
    rows = [("size", "program", "median ms", "÷ floor")]
    for size in SIZES:
        floor_ms = statistics.median(times[("floor", size)]) * 1000
        rows.append(("%dx%d" % size, "floor", "%.0f" % floor_ms, "1.00"))
        for name in games:
            ms = statistics.median(times[(name, size)]) * 1000
            rows.append(("", name, "%.0f" % ms, "%.2f" % (ms / floor_ms)))
    table(title, rows)


def finishes_frames(game):
    """True when the game's harness has the commands that draw and finish a frame and wait for the
    word list; an earlier build without them can only be timed to its quit."""
    usage = subprocess.run([game, "--help"], capture_output=True, text=True).stdout
    return "  finish " in usage and "  words " in usage


def measure_start(games, floor, rounds, tmp):
    scripts = {}
    for name, text in (("full", FIRST_FRAME_SCRIPT), ("quit", "quit\n")):
        scripts[name] = os.path.join(tmp, "first_frame_%s.txt" % name)
        with open(scripts[name], "w") as f:
            f.write(text)
    full = {name: finishes_frames(game) for name, game in games.items()}
    times = {(name, size): [] for name in list(games) + ["floor"] for size in SIZES}
    for _ in range(rounds):
        for w, h in SIZES:
            times[("floor", (w, h))].append(run([floor, REPO, str(w), str(h)], read_words)[0])
            for name, game in games.items():
                data = os.path.join(tmp, "data-%s-%d" % (name, w))
                cmd = game_cmd(game, w, h, data, scripts["full" if full[name] else "quit"])
                times[(name, (w, h))].append(run(cmd, read_words if full[name] else None)[0])
    labels = {name: name if full[name] else name + " (to its quit: no frame drawn)" for name in games}
    start_table("cold start to the first frame drawn and finished, word list read (headless, %d "
                "interleaved rounds)" % rounds, list(labels.values()),
                {(labels.get(k[0], k[0]), k[1]): v for k, v in times.items()})


class SwapCounter:
    """The file libswap_count.so fills: swaps so far, wall ns of the first and of the latest."""

    def __init__(self, path):
        self.path = path
        if os.path.exists(path):
            os.unlink(path)

    def read(self):
        try:
            with open(self.path, "rb") as f:
                data = f.read(24)
        except FileNotFoundError:
            return 0, 0, 0
        return struct.unpack("<QQQ", data) if len(data) == 24 else (0, 0, 0)


def first_present(cmd, env, counter, timeout=60):
    """Seconds from exec to the first swap of cmd; a program still running afterwards is ended."""
    began = time.time_ns()
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    end = time.time() + timeout
    while counter.read()[0] == 0:
        if p.poll() is not None and counter.read()[0] == 0:
            raise SystemExit("start.py: %s ended (%d) before showing a frame\n%s"
                             % (" ".join(cmd), p.returncode, p.stderr.read().decode(errors="replace")))
        if time.time() > end:
            p.kill()
            raise SystemExit("start.py: %s showed no frame in %d s" % (" ".join(cmd), timeout))
        time.sleep(0.002)
    first = counter.read()[1]
    if p.poll() is None:
        p.kill()
    p.wait()
    p.stderr.close()
    return (first - began) / 1e9


def measure_window(games, floor, rounds, tmp, swap_count):
    sys.path.insert(0, os.path.join(REPO, "tests", "window"))
    from xsession import XSession, missing_tools  # noqa: E402  (the window tests' virtual X server)
    if missing_tools():
        raise SystemExit("start.py: window needs " + " ".join(missing_tools()) + " (scripts/bootstrap --window)")
    if not os.path.exists(swap_count):
        raise SystemExit("start.py: no %s (build the release preset)" % swap_count)
    session = XSession(size="1300x2050")
    try:
        counter = SwapCounter(os.path.join(tmp, "swaps"))
        env = dict(session.env, LD_PRELOAD=os.path.abspath(swap_count), SWAP_COUNT_FILE=counter.path,
                   SDL_AUDIODRIVER="dummy")
        times = {(name, size): [] for name in list(games) + ["floor"] for size in SIZES}
        for _ in range(rounds):
            for w, h in SIZES:
                counter.__init__(counter.path)
                times[("floor", (w, h))].append(first_present([floor, REPO, str(w), str(h), "--window"], env, counter))
                for name, game in games.items():
                    data = os.path.join(tmp, "window-%s-%d" % (name, w))
                    counter.__init__(counter.path)
                    cmd = [game, "--frame", "%dx%d" % (w, h), "--data-dir", data, "--lang", "en", "--assets", REPO]
                    times[(name, (w, h))].append(first_present(cmd, env, counter))
    finally:
        session.close()
    start_table("cold start to the first frame presented in a window (Xvfb, %d interleaved rounds)" % rounds,
                games, times)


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
    ap.add_argument("--swap-count", default=os.path.join(REPO, "build", "release", "bench", "libswap_count.so"))
    ap.add_argument("--also", action="append", default=[], help="NAME=PATH of another build of the game")
    ap.add_argument("--rounds", type=int, default=11)
    ap.add_argument("--levels", type=int, help="levels of a session (memory: 10, session: 60)")
    ap.add_argument("figures", nargs="*", default=["start", "window", "memory"],
                    choices=("start", "window", "memory", "session", []))
    args = ap.parse_args()
    games = {"game": args.game}
    for also in args.also:
        name, _, path = also.partition("=")
        games[name] = path
    with tempfile.TemporaryDirectory(prefix="morvil-start-") as tmp:
        for figure in args.figures:
            if figure == "start":
                measure_start(games, args.floor, args.rounds, tmp)
            elif figure == "window":
                measure_window(games, args.floor, args.rounds, tmp, args.swap_count)
            elif figure == "memory":
                measure_session(games, args.floor, max(3, args.rounds // 5), args.levels or 10, tmp, True)
            else:
                measure_session(games, args.floor, 1, args.levels or 60, tmp, False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
