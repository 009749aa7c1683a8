#!/usr/bin/env python3
"""The whole game on hostile data folders: random harness scripts (the monkey's) on a store of a
played game that is then damaged at random (flipped bits, a cut file, FIFOs, links and folders at
the store and its side files, a stale balance note, a damaged saved level, an unreadable or
garbage player.json), run by a sanitizer build until the time is up.

  game_fuzz.py --game build/asan/app/morvil --seconds 60 --out build/fuzz

A case fails when the game exits with anything but 0, prints a sanitizer report, hangs (no exit
within the timeout), or writes outside its data folder. Its script, data folder and output are
kept under OUT/crashes/game/ and the script exits 1.
"""

import argparse
import concurrent.futures
import os
import random
import shutil
import sqlite3
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "bot"))
from monkey import SANITIZER_MARKS, script  # noqa: E402

SIDES = ("-journal", "-wal", "-shm")


def seed_folder(game, work):
    """A data folder of a played game: a level with words, a purchase and a hint."""
    data = os.path.join(work, "seed")
    lines = ["wait 2.6", "tap-node closeButton", "wait 0.6", "purchase success coin_5", "trace HER",
             "tap 40 60", "wait 0.5", "trace ERE", "kv set IR_NumberOfLaunch int 12", "quit"]
    path = os.path.join(work, "seed.txt")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    subprocess.run([game, "--headless", "--lang", "en", "--data-dir", data, "--script", path],
                   capture_output=True, timeout=300, check=True)
    return data


def flip(path, r, count):
    data = bytearray(open(path, "rb").read())
    for _ in range(count if data else 0):
        i = r.randrange(len(data) * 8)
        data[i // 8] ^= 1 << (i % 8)
    open(path, "wb").write(bytes(data))


def set_rows(store, rows):
    # SQLite itself would block on a FIFO planted by an earlier fault.
    for name in (store,) + tuple(store + side for side in SIDES):
        if os.path.lexists(name) and not stat.S_ISREG(os.lstat(name).st_mode):
            return
    try:
        db = sqlite3.connect(store)
        for key, value in rows:
            db.execute("INSERT OR REPLACE INTO kv (key, value) VALUES (?, ?)", (key, value))
        db.commit()
        db.close()
    except sqlite3.Error:
        pass


def damage(data, outside, r):
    """Applies one to three random faults to a copy of the seed folder."""
    store = os.path.join(data, "store.sqlite")
    player = os.path.join(data, "player.json")
    faults = []
    for _ in range(r.randint(1, 3)):
        k = r.randrange(11)
        faults.append(k)
        if k == 0 and os.path.isfile(store):
            flip(store, r, r.choice((1, 1, 2, 8)))
        elif k == 1 and os.path.isfile(store):
            with open(store, "r+b") as f:
                f.truncate(r.randrange(max(1, os.path.getsize(store))))
        elif k == 2:
            side = store + r.choice(SIDES + ("",))
            if os.path.lexists(side):
                os.remove(side) if not os.path.isdir(side) else shutil.rmtree(side)
            os.mkfifo(side)
        elif k == 3:
            side = store + r.choice(SIDES)
            if not os.path.lexists(side):
                os.symlink(os.path.join(outside, "target" + str(r.randrange(3))), side)
        elif k == 4:
            side = store + r.choice(SIDES)
            if not os.path.lexists(side):
                os.makedirs(os.path.join(side, "inside"))
        elif k == 5 and os.path.lexists(store):
            os.remove(store)
            os.symlink(os.path.join(outside, r.choice(("store.sqlite", "empty"))), store)
        elif k == 6:
            set_rows(store, [("PlayerPendingCredit", r.choice((0, 126, 2 ** 31 - 1, -5))),
                             ("PlayerPendingBase", r.choice((125, 625, 0)))])
        elif k == 7:
            state = r.choice(('{"path": 5}', "x" * 40, '{"path": "levels/en/easy/level_820.json", "whites": ['
                              + ",".join('"W%d"' % i for i in range(20000)) + "]}", "[" * 50000))
            set_rows(store, [("gameDataEN_new", state.encode())])
        elif k == 8:
            open(player, "wb").write(bytes(r.randrange(256) for _ in range(r.randrange(64))))
        elif k == 9 and os.path.exists(player) and os.geteuid() != 0:
            os.chmod(player, 0)
        elif k == 10:
            os.makedirs(os.path.join(data, "player.json.tmp", "inside"), exist_ok=True)
    return faults


def snapshot(folder):
    return sorted((name, os.path.getsize(os.path.join(folder, name))) for name in os.listdir(folder))


def case(game, seed_data, out, n, seed, commands, timeout):
    """One case; a failure line or None."""
    r = random.Random(seed * 1000003 + n)
    work = tempfile.mkdtemp(prefix="morvil-game-fuzz-")
    data, outside = os.path.join(work, "data"), os.path.join(work, "outside")
    shutil.copytree(seed_data, data, symlinks=True)
    os.makedirs(outside)
    open(os.path.join(outside, "empty"), "w").close()
    faults = damage(data, outside, r)
    before = snapshot(outside)
    path = os.path.join(work, "script.txt")
    with open(path, "w") as f:
        f.write(script(r.randrange(2 ** 31), commands, "en"))
    env = dict(os.environ, LP_NUM_THREADS="0", MESA_SHADER_CACHE_DISABLE="true",
               SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    try:
        p = subprocess.run([game, "--headless", "--lang", "en", "--seed", str(n), "--data-dir", data,
                            "--script", path], capture_output=True, text=True, errors="replace",
                           env=env, timeout=timeout)
        code, output = p.returncode, p.stdout + p.stderr
    except subprocess.TimeoutExpired:
        code, output = "timeout (a hang)", ""
    problem = None
    if code != 0 or any(m in output for m in SANITIZER_MARKS):
        problem = "exit %s" % code
    elif snapshot(outside) != before:
        problem = "wrote outside its data folder: %s" % snapshot(outside)
    if problem is None:
        for root, dirs, _ in os.walk(work):
            for d in dirs:
                os.chmod(os.path.join(root, d), stat.S_IRWXU)
        shutil.rmtree(work, ignore_errors=True)
        return None
    kept = os.path.join(out, "crashes", "game", "case-%d-%d" % (seed, n))
    shutil.rmtree(kept, ignore_errors=True)
    shutil.move(work, kept)
    with open(os.path.join(kept, "output.txt"), "w") as f:
        f.write("faults %s\n%s" % (faults, output))
    return "case %d (faults %s): %s, kept in %s" % (n, faults, problem, kept)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True, help="path of a sanitizer build's morvil")
    ap.add_argument("--seconds", type=float, default=60)
    ap.add_argument("--out", default="build/fuzz")
    ap.add_argument("--seed", type=int, default=int(time.time()))
    ap.add_argument("--commands", type=int, default=150, help="random commands per case")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--timeout", type=float, default=240, help="seconds before a case counts as a hang")
    a = ap.parse_args()
    print("game fuzz: seed %d" % a.seed)
    with tempfile.TemporaryDirectory(prefix="morvil-game-fuzz-seed-") as work:
        seed_data = seed_folder(a.game, work)
        end = time.time() + a.seconds
        failures, n = [], 0
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            running = set()
            while time.time() < end or running:
                while time.time() < end and len(running) < a.jobs:
                    running.add(pool.submit(case, a.game, seed_data, a.out, n, a.seed, a.commands, a.timeout))
                    n += 1
                done, running = concurrent.futures.wait(running, return_when=concurrent.futures.FIRST_COMPLETED)
                failures += [f.result() for f in done if f.result()]
    for f in failures:
        print("FAIL:", f)
    print("game fuzz: %d cases, %d failed" % (n, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
