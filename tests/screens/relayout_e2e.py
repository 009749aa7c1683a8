#!/usr/bin/env python3
"""Every screen and overlay through frame changes, from the dumps and the events: each row of the
table reaches a screen, runs a sequence of frame changes over it, and carries on with the screen's
own flow (Continue, Claim, a word typed to its end, a panel closed).

After every frame change the front-most screen or overlay has each of its buttons and labels inside
the visible area and each button tappable where it is drawn (no control drawn over its centre), and
the screen's and every overlay's background cover the whole frame. The run is then set beside the
same run without frame changes (a one-frame wait for each): its events (sounds, scene changes, ads,
host calls, what is announced, each at its time), the store values and the files written must be
the same, and the screen just after the frame changes must hold the same nodes with the same texts,
states, opacities and turns (a wheel's letters in the same order, a list scrolled to the same row),
so nothing was lost, repeated or started again.

usage: relayout_e2e.py GAME VERSION ROW     (relayout_e2e.py list names the rows, and which of them
                                            run long)
"""

import json
import math
import os
import random
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tools", "bot"))
import play  # noqa: E402  (level choice and words, as the bot reads them)
sys.path.insert(0, os.path.join(REPO, "tests", "support"))
from game_run import CLOCK_US, find, nodes as walk, run_game  # noqa: E402
sys.path.insert(0, HERE)
from frames_e2e import controls, describe, inside, layer, overlap  # noqa: E402  (the frame checks' walks)

RES = os.path.join(REPO, "res")
IDS = play.load_ids(os.path.join(REPO, "Classes", "Utils", "level_ids_data.cpp"))
START = "540x960"
SEED = 7
EPS = 0.5
# Overlays that take every touch and key: what is drawn from the front-most of them on is in front.
OVERLAYS = {"StoreScene", "ChooseLanguagePane", "AccessibilityPane", "WheelOfFortune", "RateView", "ExtraWordsView",
            "services::VideoLayer"}
# Events that say what happened (what is spoken too); log lines are left out (a relayout may explain
# itself there).
EVENT_TYPES = {"scene", "sound", "host", "url", "ad", "purchase", "announce"}
# Store values a run leaves: progress, the level in play, the rating policy, the settings.
STORE_KEYS = ["lastLevelEN", "gameDataEN_new", "IR_NumberOfLaunch", "IR_SignificantEventCount", "IR_UserRated",
              "IR_InReminderMode", "IS_LANGUAGE_SELECTED", "SelectedLanguage", "sound", "currentIndex"]


def words(n):
    """The target words of English level index n."""
    return play.level_words(RES, "en", play.level_path(IDS, "en", n))


def finish(n):
    """Traces level index n and waits for the level complete screen."""
    return ["trace %s" % w for w in words(n)] + ["wait %g" % play.COMPLETION]


# The six-word English level with the longest list of extra words.
LONG_LIST = 413


def long_list():
    """A saved level of LONG_LIST with none of its words traced and 20 extra words found, as one
    word of a script line."""
    path = play.level_path(IDS, "en", LONG_LIST)
    with open(os.path.join(RES, path), encoding="utf-8") as f:
        extra = [w.upper() for w in json.load(f)["whitelist"]][:20]
    state = {"path": path, "writtens": [""] * len(words(LONG_LIST)), "whites": extra, "users": []}
    return json.dumps(state, separators=(",", ":"))


CHOSEN = ["kv set IS_LANGUAGE_SELECTED bool true"]
SPLASH = "wait %g" % play.SPLASH
WHEEL = CHOSEN + ["kv set lastLevelEN int 9", SPLASH] + finish(9)
SPUN = WHEEL + ["tap-node spinButton", "wait %g" % play.SPIN]
PLAYING = CHOSEN + ["kv set lastLevelEN int 1", SPLASH, "wait 1"]


def rating_prompt(version):
    return CHOSEN + ["kv set IR_%s bool false" % version, "kv set IR_NumberOfLaunch int 5",
                     "kv set IR_SignificantEventCount int 5", "kv set lastLevelEN int 1", SPLASH] + finish(1)


# Each row: the lines that reach the screen, those that carry its flow on after the frame changes
# (taps on nodes and typed words: they take as many frames in any layout, where a trace's drag does
# not), and the sequences it runs (turn and drag unless said).
ROWS = {
    "splash": dict(reach=CHOSEN + ["wait 1.3"], then=["wait 1.5"]),
    "first_start_pane": dict(reach=[SPLASH, "wait 0.3"], then=["tap-node flag_en", "wait 0.5"]),
    "level_complete": dict(reach=CHOSEN + ["kv set lastLevelEN int 1", SPLASH] + finish(1) + ["wait 0.5"],
                           then=["tap-node continueButton", "wait 0.5"]),
    "wheel_ready": dict(reach=WHEEL + ["wait 0.5"],
                        then=["tap-node spinButton", "wait %g" % play.SPIN, "tap-node spinButton",
                              "wait %g" % play.CLAIM_TO_FINISH, "tap-node continueButton", "wait 0.5"]),
    "wheel_spinning": dict(reach=WHEEL + ["tap-node spinButton", "wait 1"],
                           then=["wait %g" % play.SPIN, "tap-node spinButton", "wait %g" % play.CLAIM_TO_FINISH,
                                 "tap-node continueButton", "wait 0.5"],
                           sequences=["turn", "drag", "thousand"]),
    "wheel_claimed": dict(reach=SPUN + ["tap-node spinButton", "wait 0.5"],
                          then=["wait %g" % play.CLAIM_TO_FINISH, "tap-node continueButton", "wait 0.5"]),
    "rating_prompt": dict(reach=lambda version: rating_prompt(version) + ["tap-node continueButton", "wait 0.3"],
                          then=["tap-node no", "tap-node continueButton", "wait 0.5"]),
    # A candidate of 22 rows: the lowest marked, then the list scrolled up from the bottom.
    "level_design": dict(reach=CHOSEN + ["kv set currentIndex int 812", SPLASH, "tap-node settingsButton", "wait 0.3",
                                         "tap-node flag_tr", "wait 0.5", "key End", "tap-node in", "scroll 4"],
                         then=["tap-node save", "tap-node next", "wait 0.3"], flags=["--app-mode", "1"]),
    # The game screen and what opens over it, on the second level (FAR, AIR, FAIR) once it has
    # settled.
    "typed_word": dict(reach=PLAYING + ["text fa"], then=["text ir", "key Return", "wait 1"],
                       sequences=["turn", "drag", "thousand"]),
    # A level resumed with a long list of extra words, scrolled down by the mouse wheel.
    "extra_words": dict(reach=CHOSEN + ["kv set lastLevelEN int 9", "kv set gameDataEN_new string " + long_list(),
                                        SPLASH, "wait 1", "tap-node whitelistButton", "scroll -3", "wait 0.3"],
                        then=["key Escape", "text %s" % words(LONG_LIST)[0], "key Return", "wait 1"]),
    "store": dict(reach=PLAYING + ["tap-node coinButton", "wait 0.3"],
                  then=["tap-node close", "text far", "key Return", "wait 1"]),
    # Two hints spend the first coins; the third finds too few and shows the message alone. The
    # frames change once the coin counter's change labels have gone (a game screen laid out again
    # builds its counter anew without them), while the message still stays.
    "no_coins_message": dict(reach=PLAYING + ["kv set IsFirstOfSessionWithoutMoney bool false",
                                              "tap-node hintButton", "tap-node hintButton", "tap-node hintButton",
                                              "wait 1.6"],
                             then=["wait 2.5"]),
    "settings": dict(reach=PLAYING + ["tap-node settingsButton", "wait 0.3"],
                     then=["tap-node soundButton", "tap-node closeButton", "text far", "key Return", "wait 1"]),
    # The accessibility panel over the settings pane; "2" switches reduced motion on from there.
    "accessibility_pane": dict(reach=PLAYING + ["tap-node settingsButton", "wait 0.3", "tap-node accessibilityButton",
                                                "wait 0.3"],
                               then=["text 2", "key Escape", "key Escape", "text far", "key Return", "wait 1"]),
    "interstitial": dict(reach=CHOSEN + ["kv set lastLevelEN int 4", SPLASH] + finish(4) +
                         ["ad ready videoInterstitial", "tap-node continueButton", "wait 1"],
                         then=["ad finish videoInterstitial completed", "wait 0.5"]),
    "rewarded_video": dict(reach=PLAYING + ["ad ready rewarded", "wait 0.1", "tap-node rewardButton",
                                            "wait 0.5"],
                           then=["ad reward rewarded", "wait 2"]),
    "end_of_levels": dict(reach=CHOSEN + ["kv set lastLevelEN int 600", SPLASH],
                          then=["tap-node settingsButton", "wait 0.3"]),
}


def turn():
    """Portrait to landscape, to a small phone, and back."""
    return ["960x540", "320x480", START]


def drag():
    """A window corner dragged in 30 steps, one frame each, across shapes and resource sets."""
    (w0, h0), (w1, h1) = (540, 960), (1300, 1100)
    return ["%dx%d" % (round(w0 + (w1 - w0) * i / 30), round(h0 + (h1 - h0) * i / 30)) for i in range(1, 31)]


def thousand():
    """1,000 frame changes among phone, tablet, desktop and odd shapes, ending where they began."""
    shapes = ["540x960", "960x540", "320x480", "390x844", "900x600", "1280x720", "1920x1080", "720x1440",
              "2048x1536", "1080x1920", "2400x1080", "601x900"]
    pick = random.Random(21)
    return [pick.choice(shapes) for _ in range(999)] + [START]


SEQUENCES = {"turn": turn, "drag": drag, "thousand": thousand}


class Problems:
    def __init__(self, row, sequence):
        self.where, self.found = "%s/%s" % (row, sequence), []

    def add(self, message):
        self.found.append("%s: %s" % (self.where, message))


def script(reach, then, steps, resize):
    """The row's lines with dumps named "step<i>" after each step; steps are frames to change to,
    or (without resize) one-frame waits in their place, which need no dumps."""
    lines = list(reach) + ["dump before"]
    for i, frame in enumerate(steps):
        lines += ["resize %s" % frame, "dump step%d" % i] if resize else ["wait %.6f" % (1 / 60)]
    lines += ["dump after"] + list(then) + ["kv get %s" % key for key in STORE_KEYS]
    return lines


def run(game, lines, data, flags):
    r = run_game(game, lines, data, frame=START, seed=SEED, clock_us=CLOCK_US, flags=flags, read_dumps=True,
                 timeout=600)
    if r.code != 0:
        raise SystemExit("FAIL: the run exited %d: %s" % (r.code, r.stderr.strip()[-2000:]))
    player = os.path.join(data, "player.json")
    saved = {}
    for name in sorted(os.listdir(data)):
        if name == "player.json" or name.startswith("level_"):
            with open(os.path.join(data, name), "rb") as f:
                saved[name] = f.read()
    r.saved = saved
    r.player = os.path.exists(player)
    return r


def drawn(node, ancestors=()):
    """(node, ancestors) in drawing order: a node, then its children by z-order."""
    yield node, ancestors
    for child in sorted(node["children"], key=lambda n: n["z"]):
        yield from drawn(child, ancestors + (id(node),))


def front(dump):
    """The subtrees in front: the last overlay drawn (one opened over another included) and the
    subtrees drawn after it, else the screen."""
    order = list(drawn(dump["scene"]))
    last = max((i for i, (n, _) in enumerate(order) if n["type"] in OVERLAYS), default=None)
    if last is None:
        return [layer(dump)]
    overlay, above = order[last][0], set(order[last][1])
    later = [n for n, ancestors in order[last + 1:] if id(overlay) not in ancestors and ancestors and
             ancestors[-1] in above]
    return [overlay] + later


def covers(box, area):
    return (box[0] <= area[0] + EPS and box[1] <= area[1] + EPS and box[0] + box[2] >= area[0] + area[2] - EPS and
            box[1] + box[3] >= area[1] + area[3] - EPS)


def unturned(node, box):
    """A turned node's own square about its centre (the wheel of fortune's base turns while it spins:
    its box, not its wedges, grows past the frame); any other node's box."""
    if abs(node["rotation"] % 90) < 0.01 or abs(node["rotation"] % 90 - 90) < 0.01:
        return box
    w, h = node["size"][0] * abs(node["scale"][0]), node["size"][1] * abs(node["scale"][1])
    cx, cy = box[0] + box[2] / 2, box[1] + box[3] / 2
    return [cx - w / 2, cy - h / 2, w, h]


def check_step(name, dump, problems):
    visible = dump["view"]["origin"] + dump["view"]["visible"]
    frame = "x".join(str(round(v)) for v in dump["view"]["frame"])
    at = "%s at %s" % (name, frame)
    screen = layer(dump)
    if not covers(screen["box"], visible):
        problems.add("%s: the screen %s does not cover the frame" % (at, describe(screen)))
    for child in screen["children"]:
        if child["type"] == "Sprite" and (child.get("frame") or "").endswith(".jpg") and not covers(child["box"], visible):
            problems.add("%s: the background %s does not cover the frame" % (at, describe(child)))
    roots = front(dump)
    for overlay in roots:
        if overlay["type"] not in OVERLAYS:
            continue
        veils = [overlay] + [c for c in overlay["children"] if c["type"] == "ColorLayer"]
        if not any(covers(v["box"], visible) for v in veils):
            problems.add("%s: no veil of %s covers the frame" % (at, describe(overlay)))
    found = [(kind, node, unturned(node, box)) for kind, node, box in controls(roots)]
    for i, (kind, node, box) in enumerate(found):
        if not inside(box, visible):
            problems.add("%s: %s %s reaches outside the visible area" % (at, kind, describe(node)))
        if kind != "button":
            continue
        centre = [box[0] + box[2] / 2, box[1] + box[3] / 2]
        over = [other for _, other, obox in found[i + 1:] if overlap([centre[0] - EPS, centre[1] - EPS, 2 * EPS,
                                                                       2 * EPS], obox)]
        if over:
            problems.add("%s: button %s is drawn over by %s" % (at, describe(node), describe(over[0])))


def fingerprint(dump):
    """What a screen holds, apart from where: every node's kind, name, text, state, opacity and turn,
    siblings in an order of their own (a view built again may join its parent in another order)."""
    def texts(node):
        return "".join(n.get("text") or "" for n in walk(node))

    def visit(node, out):
        out.append((node["type"], node.get("name"), node.get("text"), node.get("enabled"), node["visible"],
                    node["opacity"], node["rotation"]))
        for child in sorted(node["children"], key=lambda n: (n["type"], n.get("name") or "", texts(n))):
            visit(child, out)
        return out
    return visit(dump["scene"], [])


def wheel_letters(dump):
    """The letters of the letter wheel's tiles, clockwise from the top."""
    wheel = find(dump["scene"], name="letterView")
    if not wheel:
        return None
    cx, cy = wheel["box"][0] + wheel["box"][2] / 2, wheel["box"][1] + wheel["box"][3] / 2
    tiles = [n for n in walk(wheel) if n["type"] == "Letter"]
    def angle(tile):
        x, y = tile["box"][0] + tile["box"][2] / 2 - cx, tile["box"][1] + tile["box"][3] / 2 - cy
        return math.atan2(x, y) % (2 * math.pi)
    return [next((n.get("text") for n in walk(t) if n.get("text")), "") for t in sorted(tiles, key=angle)]


def top_in_view(dump):
    """For each list that scrolls in a clipped window (a scroll view, the extra-words panel), the
    place among its rows of the row at the top of the window."""
    out = []
    for clip in walk(dump["scene"]):
        if clip["type"] not in ("ui::ScrollView", "RoundedView"):
            continue
        rows = [n for n in walk(clip) if n["type"] in ("WordComp", "WordComponent")]
        x, y, w, h = clip["box"]
        shown = [(i, r["box"][1] + r["box"][3] / 2) for i, r in enumerate(rows)
                 if x <= r["box"][0] + r["box"][2] / 2 <= x + w and y <= r["box"][1] + r["box"][3] / 2 <= y + h]
        if rows:
            out.append(max(shown, key=lambda row: row[1])[0] if shown else None)
    return out


def same_print(a, b):
    if len(a) != len(b):
        return False
    for x, y in zip(a, b):
        if x[:5] != y[:5] or abs(x[5] - y[5]) > 2 or abs(x[6] - y[6]) > 0.05:
            return False
    return True


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if not same_print([x], [y]):
            return "node %d: %s against %s" % (i, x, y)
    return "%d nodes against %d" % (len(a), len(b))


def compare(resized, still, problems):
    events = [e for e in resized.events if e["type"] in EVENT_TYPES]
    expected = [e for e in still.events if e["type"] in EVENT_TYPES]
    if events != expected:
        extra = [e for e in events if e not in expected][:3]
        missing = [e for e in expected if e not in events][:3]
        problems.add("the events differ from the run without frame changes: more %s, fewer %s" % (extra, missing))
    if resized.stdout != still.stdout:
        problems.add("the store differs: %s against %s" % (resized.stdout, still.stdout))
    if resized.saved != still.saved:
        problems.add("the files written differ: %s against %s" % (sorted(resized.saved), sorted(still.saved)))
    for name in ("before", "after"):
        a, b = fingerprint(resized.dumps[name]), fingerprint(still.dumps[name])
        if not same_print(a, b):
            problems.add("the screen %s the frame changes differs: %s" % (name, first_difference(a, b)))
    if top_in_view(resized.dumps["after"]) != top_in_view(still.dumps["after"]):
        problems.add("the lists show row %s at their top, without frame changes row %s" %
                     (top_in_view(resized.dumps["after"]), top_in_view(still.dumps["after"])))
    if wheel_letters(resized.dumps["after"]) != wheel_letters(still.dumps["after"]):
        problems.add("the letter wheel reads %s, without frame changes %s" %
                     (wheel_letters(resized.dumps["after"]), wheel_letters(still.dumps["after"])))


def check_row(game, version, row):
    row_case = ROWS[row]
    reach = row_case["reach"](version) if callable(row_case["reach"]) else row_case["reach"]
    problems_all = []
    work = tempfile.mkdtemp(prefix="morvil-relayout-")
    try:
        for sequence in row_case.get("sequences", ["turn", "drag"]):
            problems = Problems(row, sequence)
            steps = SEQUENCES[sequence]()
            runs = []
            for resize in (True, False):
                data = os.path.join(work, "%s-%s" % (sequence, "resized" if resize else "still"))
                runs.append(run(game, script(reach, row_case["then"], steps, resize), data, row_case.get("flags", [])))
            resized, still = runs
            for i in range(len(steps)):
                check_step("step %d" % (i + 1), resized.dumps["step%d" % i], problems)
            compare(resized, still, problems)
            problems_all += problems.found[:20]
            print("%s: %s, %d frame changes" % ("ok" if not problems.found else "FAIL", problems.where, len(steps)))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if problems_all:
        print("FAIL:\n  " + "\n  ".join(problems_all))
        sys.exit(1)


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "list":
        for name, row_case in ROWS.items():
            print("%s %s" % (name, "long" if "thousand" in row_case.get("sequences", []) else "short"))
        return
    if len(sys.argv) != 4 or sys.argv[3] not in ROWS:
        print(__doc__)
        sys.exit(2)
    check_row(sys.argv[1], sys.argv[2], sys.argv[3])


if __name__ == "__main__":
    main()
