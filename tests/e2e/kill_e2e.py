#!/usr/bin/env python3
"""The game stopped at every store commit and file write of a level's life (start, a purchase, a
found word, a hint, an extra word, completion), as a kill would stop it, then started again: the
level is the same one, or the next only after the completion was stored, and the balance is what
the restarted game shows was earned and spent. The stop comes from MORVIL_STOP_AT_WRITE=N, which
ends the process right after its Nth durable write.

usage: kill_e2e.py MORVIL SOURCE_DIR SCRAMBLE_KEY
"""
import concurrent.futures
import json
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_run import CLOCK_US, run_game  # noqa: E402  (the one way the test scripts start the game)

MORVIL, SRC, KEY = sys.argv[1:4]
MORVIL, SRC = os.path.abspath(MORVIL), os.path.abspath(SRC)
START = ["wait 2.6", "tap-node closeButton", "wait 0.6"]
LEVEL, NEXT = "levels/en/easy/level_820.json", "levels/en/moderate/"
STOPPED = 86  # the exit code of a stop


def run(data, lines, stop=None):
    """One process on the data folder; returns (exit code, stdout lines, stderr)."""
    p = run_game(MORVIL, lines, data, seed=1, clock_us=CLOCK_US, events=False,
                 env={"MORVIL_STOP_AT_WRITE": str(stop or 10 ** 9)})
    return p.code, p.stdout, p.stderr


def credit(data):
    path = os.path.join(data, "player.json")
    if not os.path.exists(path):
        return 125
    raw = open(path, "rb").read()
    text = bytes(b ^ ord(KEY[i % len(KEY)]) for i, b in enumerate(raw)).decode()
    return json.loads(text)["credit"]


def after_restart(data):
    """The state a new process finds: its saved level, counter and balance."""
    code, out, err = run(data, START + ["kv get gameDataEN_new", "kv get lastLevelEN"])
    if code != 0:
        raise AssertionError("the restart exited %d: %s" % (code, err[-500:]))
    counter = int(out[-1])
    state = json.loads("\n".join(out[out.index("{"):-1])) if "{" in out else {}
    return state, counter, credit(data)


def life(hint_point):
    return START + ["purchase success coin_5", "wait 0.1", "trace HER", "tap %s %s" % hint_point,
                    "wait 0.3", "trace ERE", "trace HERE", "wait 1.5"]


def hint_button(work):
    data = os.path.join(work, "layout")
    dump = os.path.join(work, "layout.json")
    code, _, err = run(data, START + ["dump " + dump])
    if code != 0:
        raise AssertionError(err[-500:])
    def walk(node):
        yield node
        for child in node.get("children", []):
            yield from walk(child)
    hint = next(n for n in walk(json.load(open(dump))["scene"]) if n.get("frame") == "btn_hint_new.png")
    x, y, w, h = hint["box"]
    return (x + w / 2, y + h / 2)


ORDER = ("HER", "hint", "ERE", "HERE")  # the level's steps after the purchase, in the life's order


def check(n, work, lines, purchase_point, bought):
    """Stops the life at point n, restarts, and checks the level and the balance against what the
    restarted game shows: the steps it kept must be the first ones of the life, each paid for."""
    data = os.path.join(work, "data%d" % n)
    code, _, err = run(data, lines, stop=n)
    if code != STOPPED:
        return "stop %d: exit %d, wanted the stop: %s" % (n, code, err[-300:])
    state, counter, balance = after_restart(data)
    path = state.get("path", "")
    if path.startswith(NEXT):
        if counter != 2:
            return "stop %d: the next level with counter %d" % (n, counter)
        took = dict.fromkeys(ORDER, True)
    elif path == LEVEL and counter == 1:
        users, whites = state["users"], state["whites"]
        if not set(users) <= {"HER", "HERE"} or not set(whites) <= {"ERE"}:
            return "stop %d: found words of another life: %s %s" % (n, users, whites)
        # A hint shows a letter beyond the words traced; once HERE is traced that letter is part of
        # it, and the hint came before HERE.
        extra_letters = sum(len(w) for w in state["writtens"]) - sum(len(w) for w in users)
        took = {"HER": "HER" in users, "ERE": "ERE" in whites, "HERE": "HERE" in users,
                "hint": "HERE" in users or extra_letters > 0}
        kept = [took[step] for step in ORDER]
        if kept != sorted(kept, reverse=True):
            return "stop %d: kept %s, not the first steps of %s" % (n, took, ORDER)
    else:
        return "stop %d: wanted the same level or, after completion, the next; got %s (counter %d)" % (
            n, path, counter)
    found = sum(took[w] for w in ("HER", "HERE", "ERE"))
    wanted = 125 + (bought if n >= purchase_point else 0) + found - 50 * took["hint"]
    if balance != wanted:
        return "stop %d: balance %d, wanted %d for %s" % (n, balance, wanted, took)
    return None


def main():
    with tempfile.TemporaryDirectory(prefix="morvil-kill-") as work:
        lines = life(hint_button(work))
        data = os.path.join(work, "reference")
        code, _, err = run(data, lines)
        points = [line.split(": ", 1)[1] for line in err.splitlines() if re.match(r"write point \d+: ", line)]
        if code != 0 or not points:
            print("FAIL: the reference run exited %d with %d write points" % (code, len(points)))
            return 1
        # The purchase is the life's first change of the balance: its first write is the store commit
        # of its balance note, which a restart completes.
        purchase_point = next(i + 1 for i, p in enumerate(points)
                              if p.startswith("store commit") and " PlayerPendingCredit" in p)
        bought = credit(data) - (125 + 3 - 50)
        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            failures = [f for f in pool.map(
                lambda n: check(n, work, lines, purchase_point, bought),
                range(1, len(points) + 1)) if f]
        for f in failures:
            print("FAIL:", f)
        print("kill: %d stop points (%d bought), %d failed" % (len(points), bought, len(failures)))
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
