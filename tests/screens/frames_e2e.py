#!/usr/bin/env python3
"""Every screen on every frame shape, from the dump: each button and label lies inside the visible
area, no two controls overlap, and each button can be tapped where it is drawn.

One headless process per frame walks through the screens of a six-word level: the splash, the
language pane, the game screen, the extra-words panel with 20 words, the store opened for lack of
coins with its message, the wheel of fortune, the level complete screen with the level's longest
word list, the rating prompt, the end of the levels and the settings pane opened from there.

usage: frames_e2e.py GAME VERSION WxH [SHOTS_DIR]   (SHOTS_DIR: also keep a screenshot per screen)
"""

import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tools", "bot"))
import play  # noqa: E402  (level choice and words, as the bot reads them)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_run import CLOCK_US, run_game  # noqa: E402  (the one way the test scripts start the game)

FRAMES = ["480x800", "540x960", "720x1440", "1080x1920", "1536x2048", "2048x1536", "1920x1080", "2400x1080"]
# The six-word English level with the longest list of extra words (resumed as the ninth level),
# and the tenth level, whose level complete screen brings the wheel of fortune.
LEVEL_INDEX = 413
TENTH = 10
BUTTONS = {"ui::PushButton", "ui::MenuItem"}
# Nodes checked as one control: their parts (letter boxes, a letter and its tile, the digits on
# the wheel of fortune's turning base) sit close by design.
UNITS = {"WordComp", "Letter"}
NAMED_UNITS = {"base"}
CLIPS = {"RoundedView", "ClippingNode", "ui::ScrollView"}
# Overlays that take every touch: only what they hold (and what is drawn above them) is in front.
OVERLAYS = {"StoreScene", "ChooseLanguagePane", "WheelOfFortune", "RateView", "ExtraWordsView"}
EPS = 0.5  # design units; boxes are rounded floats


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def level_file(ids):
    path = play.level_path(ids, "en", LEVEL_INDEX)
    with open(os.path.join(REPO, "res", path), encoding="utf-8") as f:
        data = json.load(f)
    keywords = play.level_words(os.path.join(REPO, "res"), "en", path)
    # A shipped whitelist may still hold a word the review took out of the list (a retired word),
    # which the game refuses and drops from a saved level: only list words count as extras.
    with open(os.path.join(REPO, "res", "words_en.txt"), encoding="utf-8") as f:
        listed = set(f.read().split())
    return path, keywords, [w.upper() for w in data["whitelist"] if w in listed]


def saved_state(path, keywords, users, whites):
    rows = [w if w in users else "" for w in keywords]
    return json.dumps({"path": path, "writtens": rows, "whites": whites, "users": users})


def script(work, version):
    """The script lines and the number of words the level complete screen lists."""
    ids = play.load_ids(os.path.join(REPO, "Classes", "Utils", "level_ids_data.cpp"))
    path, keywords, extra = level_file(ids)
    if len(keywords) != 6 or len(extra) < 20:
        fail("level %s is not a six-word level with 20 extra words" % path)
    first = os.path.join(work, "first.json")
    with open(first, "w") as f:
        f.write(saved_state(path, keywords, [], extra[:20]))
    # Back on the same level with every word but the last target word: the level complete
    # screen then lists all the level's words.
    last = os.path.join(work, "last.json")
    with open(last, "w") as f:
        f.write(saved_state(path, keywords, keywords[:-1], extra))
    tenth = play.level_words(os.path.join(REPO, "res"), "en", play.level_path(ids, "en", TENTH - 1))
    lines = [
        "wait 2.3", "dump splash",
        "wait 0.3", "dump pane",
        "kv set lastLevelEN int %d" % (TENTH - 1), "kv set-file gameDataEN_new " + first,
        "tap-node flag_en", "wait 0.3", "dump game",
        "tap-node whitelistButton", "wait 0.2", "dump extra", "tap 1 1", "wait 0.1",
        # 125 coins pay two hints; the third finds too few and opens the store with its message.
        "tap-node hintButton", "tap-node hintButton", "tap-node hintButton", "wait 0.4", "dump store",
        "tap-node close",
        "kv set-file gameDataEN_new " + last, "tap-node settingsButton", "wait 0.1", "tap-node flag_en", "wait 0.1",
        "trace " + keywords[-1], "wait %g" % play.COMPLETION, "dump win",
        # Enough launches and level ends for the rating policy to ask on this Continue.
        "kv set IR_%s bool false" % version, "kv set IR_NumberOfLaunch int 3", "kv set IR_SignificantEventCount int 4",
        "tap-node continueButton", "wait 0.1", "dump rating",
        "tap-node no", "kv set lastLevelEN int 600", "tap-node continueButton", "wait 0.1", "dump end",
        "tap-node settingsButton", "wait 0.1", "dump endSettings",
        # From the pane back to the levels: the tenth comes with the wheel of fortune.
        "kv set lastLevelEN int %d" % (TENTH - 1), "tap-node flag_en", "wait 0.1",
    ] + ["trace " + w for w in tenth] + ["wait %g" % play.COMPLETION, "dump wheel"]
    return lines, len(keywords) + len(extra)


def run(game, version, frame, shots):
    """The dumps of one run of the script on frame, by name, and the length of the win list."""
    with tempfile.TemporaryDirectory(prefix="morvil-frames-") as work:
        lines, written = script(work, version)
        out, names = [], []
        for line in lines:
            if line.startswith("dump "):
                name = line.split()[1]
                names.append(name)
                if shots:
                    out.append("screenshot %s" % os.path.join(shots, "%s-%s.png" % (frame, name)))
                line = "dump %s" % os.path.join(work, name + ".json")
            out.append(line)
        p = run_game(game, out, os.path.join(work, "data"), frame=frame, seed=7, events=False, work=work)
        if p.code != 0:
            fail("%s: the run exited %d: %s" % (frame, p.code, p.stderr.strip()))
        dumps = {}
        for name in names:
            with open(os.path.join(work, name + ".json")) as f:
                dumps[name] = json.load(f)
        return dumps, written


def nodes(root, ancestors=()):
    yield root, ancestors
    for child in root["children"]:
        yield from nodes(child, ancestors + (root,))


def find(root, **match):
    return [n for n, _ in nodes(root) if all(n.get(k) == v for k, v in match.items())]


def shown(node, ancestors):
    return all(n["visible"] for n in ancestors + (node,)) and node["opacity"] > 0


def layer(dump):
    return dump["scene"]["children"][0]


def front(dump):
    """The subtrees in front: the topmost overlay and what is drawn after it, else the screen."""
    screen = layer(dump)
    order = []  # the screen's children and the scene's later children, in drawing order
    order += sorted(screen["children"], key=lambda n: n["z"])
    order += dump["scene"]["children"][1:]
    for i in range(len(order) - 1, -1, -1):
        if order[i]["type"] in OVERLAYS:
            return order[i:]
    return [screen]


def is_unit(node):
    return node["type"] in UNITS or node.get("name") in NAMED_UNITS


def clipped(box, clip):
    """The part of box inside clip, or None."""
    x0, y0 = max(box[0], clip[0]), max(box[1], clip[1])
    x1, y1 = min(box[0] + box[2], clip[0] + clip[2]), min(box[1] + box[3], clip[1] + clip[3])
    return [x0, y0, x1 - x0, y1 - y0] if x1 - x0 > EPS and y1 - y0 > EPS else None


def controls(roots):
    """(kind, node, box) for every shown button, label and unit under roots, parts of them left out;
    inside a clipping panel, only the part the panel shows."""
    found = []
    for root in roots:
        for node, ancestors in nodes(root):
            if not shown(node, ancestors) or any(a["type"] in BUTTONS or is_unit(a) for a in ancestors):
                continue
            if node["type"] in BUTTONS:
                kind = "button"
            elif is_unit(node) or (node["type"] == "Label" and node.get("text")):
                kind = "label"
            else:
                continue
            box = node["box"]
            for clip in (a for a in ancestors if a["type"] in CLIPS):
                box = box and clipped(box, clip["box"])
            if box:
                found.append((kind, node, box))
    return found


def inside(box, area):
    x, y, w, h = box
    ax, ay, aw, ah = area
    return x >= ax - EPS and y >= ay - EPS and x + w <= ax + aw + EPS and y + h <= ay + ah + EPS


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return min(ax + aw, bx + bw) - max(ax, bx) > EPS and min(ay + ah, by + bh) - max(ay, by) > EPS


def describe(node):
    return "%s %s%s %s" % (node["type"], node.get("name") or "", " '%s'" % node["text"] if node.get("text") else "",
                           [round(v) for v in node["box"]])


def check_screen(frame, name, dump, problems):
    visible = dump["view"]["origin"] + dump["view"]["visible"]
    found = controls(front(dump))
    if not any(kind == "button" for kind, _, _ in found) and name not in ("splash", "extra"):
        problems.append("%s %s: no button in front" % (frame, name))
    for kind, node, box in found:
        if not inside(box, visible):
            problems.append("%s %s: %s %s reaches outside the visible area" % (frame, name, kind, describe(node)))
    for i, (_, a, abox) in enumerate(found):
        for _, b, bbox in found[i + 1:]:
            # The splash title's tiles are laid partly over each other.
            if a["type"] == b["type"] == "Letter" and name == "splash":
                continue
            if overlap(abox, bbox):
                problems.append("%s %s: %s overlaps %s" % (frame, name, describe(a), describe(b)))


def box_of(dump, **match):
    hits = find(dump["scene"], **match)
    return hits[0]["box"] if hits else None


def check_items(frame, dumps, written, problems):
    """What the rough spots of small screens came to: each as the player meets it."""
    extra = dumps["extra"]
    panel = next((n for n in find(extra["scene"], type="ExtraWordsView")), None)
    rows = find(panel, type="WordComp") if panel else []
    grid = box_of(extra, name="swv")
    if len(rows) != 20:
        problems.append("%s extra: %d rows, expected 20" % (frame, len(rows)))
    clip = find(panel, type="RoundedView")[0]["box"] if panel else None
    if clip and grid and overlap(clip, grid):
        problems.append("%s extra: the panel %s runs under the grid %s" % (frame, [round(v) for v in clip], grid))
    if clip and not inside(clip, extra["view"]["origin"] + extra["view"]["visible"]):
        problems.append("%s extra: the panel leaves the screen" % frame)

    store = dumps["store"]
    order = [n.get("name") if n.get("name") == "notification" else n["type"] for n in
             sorted(layer(store)["children"], key=lambda n: n["z"])]
    if "StoreScene" not in order or "notification" not in order:
        problems.append("%s store: store and message expected, children %s" % (frame, order))
    elif order.index("notification") < order.index("StoreScene"):
        problems.append("%s store: the no-coins message is drawn under the store" % frame)

    win = dumps["win"]
    words = find(win["scene"], type="WordComp")
    button = box_of(win, name="continueButton")
    if len(words) != written:
        problems.append("%s win: %d words listed, expected %d" % (frame, len(words), written))
    lowest = min((w["box"][1] for w in words), default=None)
    if lowest is not None and button and lowest < button[1] + button[3]:
        problems.append("%s win: the words reach down to %d, Continue's top is %d" %
                        (frame, lowest, button[1] + button[3]))

    end = dumps["end"]
    buttons = [n for n, _ in nodes(layer(end)) if n["type"] in BUTTONS]
    if [b.get("name") for b in buttons] != ["settingsButton"]:
        problems.append("%s end: buttons %s, expected the settings button alone" %
                        (frame, [b.get("name") for b in buttons]))
    if not find(dumps["endSettings"]["scene"], name="chooseLanguagePane"):
        problems.append("%s end: the settings button opened no pane" % frame)
    if not find(dumps["rating"]["scene"], type="RateView"):
        problems.append("%s rating: no rating prompt" % frame)
    if not find(dumps["wheel"]["scene"], name="wheelOfFortune"):
        problems.append("%s wheel: no wheel of fortune" % frame)


def main():
    if len(sys.argv) not in (4, 5) or sys.argv[3] not in FRAMES:
        print(__doc__)
        sys.exit(2)
    frame, shots = sys.argv[3], sys.argv[4] if len(sys.argv) == 5 else None
    dumps, written = run(sys.argv[1], sys.argv[2], frame, shots)
    problems = []
    for name, dump in dumps.items():
        check_screen(frame, name, dump, problems)
    check_items(frame, dumps, written, problems)
    if problems:
        fail("\n  ".join([""] + problems))
    print("ok: %s, %d screens" % (frame, len(dumps)))


if __name__ == "__main__":
    main()
