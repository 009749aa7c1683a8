#!/usr/bin/env python3
"""End-to-end checks of the game screen: headless runs of the real game from its launch (splash
screen, language pane closed), played through the touch path (trace, tap) with the key-value store
and the player file carried across restarts. The words come from the shipped level and word list.

usage: game_e2e.py MORVIL SOURCE_DIR SCRAMBLE_KEY SCENARIO
"""
import json
import os
import sys
import tempfile
from collections import Counter
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_run import CLOCK_US, run_game  # noqa: E402  (the one way the test scripts start the game)

MORVIL, SRC, KEY, SCENARIO = sys.argv[1:5]
MORVIL, SRC = os.path.abspath(MORVIL), os.path.abspath(SRC)
START = ["wait 2.6", "tap-node closeButton", "wait 0.6"]
SKIPPED_START = START[1:]  # with --skip-splash: the language pane is there at once
POSITIVE = {"Great!", "Perfect!", "You are PRO!", "Nailed it!"}
NEGATIVE = {"Sorry!", "Not this one!"}
NEUTRAL = {"Already found!"}
FIRST_LEVEL = {"en": "levels/en/easy/level_820.json", "tr": "levels/tr/easy/level_1392.json"}


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def check(ok, message):
    if not ok:
        fail(message)


class Game:
    """One data directory; each run() is one process of the game."""

    def __init__(self, work):
        self.work = work
        self.data = os.path.join(work, "data")
        os.makedirs(self.data)
        self.runs = 0

    def run(self, lines, lang="en", frame="540x960", code=0, flags=()):
        self.runs += 1
        work = os.path.join(self.work, "run%d" % self.runs)
        os.makedirs(work)
        done = run_game(MORVIL, lines, self.data, lang=lang, frame=frame, seed=1, clock_us=CLOCK_US,
                        flags=flags, timeout=60, cwd=self.work, work=work)
        if done.code != code:
            fail("run %d exited %d: %s" % (self.runs, done.code, done.stderr[-2000:]))
        self.stderr = done.stderr
        return done.stdout, done.events

    def dump(self, name):
        with open(os.path.join(self.work, name), encoding="utf-8") as f:
            return json.load(f)

    def set_credit(self, credit):
        text = '{\n    "credit": %d\n}' % credit
        data = bytes(b ^ ord(KEY[i % len(KEY)]) for i, b in enumerate(text.encode()))
        with open(os.path.join(self.data, "player.json"), "wb") as f:
            f.write(data)


# ---- scene graph helpers ----

def nodes(node):
    yield node
    for child in node.get("children", []):
        yield from nodes(child)


def screen(dump):
    return dump["scene"]["children"][0]


def named(dump, name):
    return next((n for n in nodes(dump["scene"]) if n["name"] == name), None)


def texts(dump):
    return [n.get("text") for n in nodes(dump["scene"]) if n.get("text") is not None]


def credit_shown(dump):
    return named(dump, "creditLabel")["text"]


def button(dump, frame):
    return next((n for n in nodes(dump["scene"]) if n.get("frame") == frame and "ui::PushButton" in n["type"]), None)


def centre(node):
    x, y, w, h = node["box"]
    return "%.2f %.2f" % (x + w / 2, y + h / 2)


def filled_boxes(dump):
    grid = named(dump, "swv")
    return [sum(1 for b in nodes(row) if b.get("frame") == "goal_filled.png") for row in grid["children"]]


def sounds(events):
    return [os.path.basename(e["file"]) for e in events if e["type"] == "sound"]


def host_calls(events, method):
    return [e["args"] for e in events if e["type"] == "host" and e["method"] == method]


# ---- words of the shipped level ----

def level_words(lang):
    with open(os.path.join(SRC, "res", FIRST_LEVEL[lang]), encoding="utf-8") as f:
        words = json.load(f)["keywords"]
    words = [w.upper() if lang == "en" else w for w in words]
    return sorted(words, key=len)


def spellable(word, letters):
    pool = Counter(letters)
    return all(pool[c] >= n for c, n in Counter(word).items())


def extra_and_reject(lang="en"):
    words = level_words(lang)
    letters = words[-1]
    with open(os.path.join(SRC, "res", "words_%s.txt" % lang), encoding="utf-8") as f:
        listed = {line.strip().upper() for line in f if line.strip()}
    extra = next((w for w in sorted(listed, key=lambda w: (len(w), w))
                  if len(w) >= 2 and w not in words and spellable(w, letters)), None)
    rejects = [letters[i] + letters[j] for i in range(len(letters)) for j in range(len(letters)) if i != j]
    reject = next((w for w in rejects if w not in listed and w not in words), None)
    check(extra and reject, "the first level has no extra word or no non-word to trace")
    return words, extra, reject


def saved(stdout, index=0):
    states = [i for i, line in enumerate(stdout) if line.startswith("{")]
    start = states[index]
    text = []
    for line in stdout[start:]:
        text.append(line)
        if line == "}":
            break
    return json.loads("\n".join(text))


# ---- scenarios ----

def scenario_words(game):
    words, extra, reject = extra_and_reject()
    first = words[0]
    out, events = game.run(START + [
        "trace " + first, "dump d1.json",
        "trace " + first, "dump d2.json",
        "trace " + extra, "dump d3.json",
        "trace " + reject, "dump d4.json",
        "kv get gameDataEN_new"])
    d1, d2, d3, d4 = (game.dump("d%d.json" % i) for i in range(1, 5))
    check(credit_shown(d1) == "126" and POSITIVE & set(texts(d1)), "a target word pays one coin, positively")
    check(credit_shown(d2) == "126" and NEUTRAL & set(texts(d2)), "a repeated word is neutral and free")
    check(credit_shown(d3) == "127" and POSITIVE & set(texts(d3)), "an extra word pays one coin")
    jump = named(d3, "whitelistButton")
    check(jump["actions"] >= 1 and jump["box"][1] > 464, "the extra-words button jumps")
    check(credit_shown(d4) == "127" and NEGATIVE & set(texts(d4)), "a non-word is rejected")
    check(sounds(events)[-4:] == ["success.mp3", "already.mp3", "success.mp3", "failure.mp3"], sounds(events))
    state = saved(out)
    check(state["users"] == [first] and state["whites"] == [extra], state)
    check(state["writtens"][0] == first, state)
    game.run(START + ["trace " + words[-1] + "Q"], code=3)
    check("cannot spell" in game.stderr, "a word the wheel cannot spell is a command error")


def scenario_hint(game):
    _, layout_events = game.run(START + ["dump layout.json"])
    hint = centre(button(game.dump("layout.json"), "btn_hint_new.png"))
    game.set_credit(50)
    out, events = game.run(START + ["tap " + hint, "dump h1.json", "kv get gameDataEN_new"])
    h1 = game.dump("h1.json")
    check(credit_shown(h1) == "0" and "-50" in texts(h1), "a hint at 50 costs 50")
    check(sum(len(w) for w in saved(out)["writtens"]) == 1, "a hint shows one letter")
    check(host_calls(events, "logHintUse") == [["0"]], host_calls(events, "logHintUse"))

    game.set_credit(49)
    out, events = game.run(START + [
        "ad ready rewarded", "wait 0.1",
        "tap " + hint, "wait 0.3", "dump n1.json",
        "tap " + hint, "wait 0.3", "tap " + hint, "wait 0.3", "dump n2.json",
        "tap-node rewardButton", "ad reward rewarded", "wait 0.1", "dump n3.json",
        "kv get IsFirstOfSessionWithoutMoney"])
    n1, n2, n3 = (game.dump("n%d.json" % i) for i in range(1, 4))
    no_chip = "You don't have enough credits, buy now!"
    stores = lambda d: sum(1 for n in nodes(d["scene"]) if n["type"] == "StoreScene")
    check(credit_shown(n1) == "49" and no_chip in texts(n1), "a hint at 49 is refused with the message")
    check(stores(n1) == 1, "the first refused hint opens the store")
    check(stores(n2) == 0 and no_chip in texts(n2), "the second refused hint only shows the message")
    check(named(n3, "rewardButton") is None and credit_shown(n3) == "99" and "+50" in texts(n3),
          "a watched video pays 50 and takes its button away")
    check(out[-1] == "0", "the store's once-per-run flag is spent")

    game.set_credit(49)
    game.run(START + ["tap " + hint, "wait 0.3", "dump r1.json"])
    check(stores(game.dump("r1.json")) == 1, "after a restart the store opens by itself again")


def scenario_complete(game):
    words = level_words("en")
    lines = START + ["trace " + w for w in words] + ["wait 1.5", "kv get gameDataEN_new", "kv get lastLevelEN"]
    out, events = game.run(lines)
    scenes = [e["name"] for e in events if e["type"] == "scene"]
    check(scenes[-1] == "WinLevelScene", scenes)
    check(out[-2:] == ["{}", "1"], out[-2:])
    check(host_calls(events, "logLevelEnd") == [["0"]], host_calls(events, "logLevelEnd"))


def scenario_resume(game):
    words, extra, _ = extra_and_reject()
    layout_out, _ = game.run(START + ["dump layout.json"])
    hint = centre(button(game.dump("layout.json"), "btn_hint_new.png"))
    out1, _ = game.run(START + ["trace " + words[-1], "trace " + extra, "tap " + hint,
                                "dump r1.json", "kv get gameDataEN_new"])
    out2, events2 = game.run(START + ["dump r2.json", "kv get gameDataEN_new", "kv get lastLevelEN"])
    r1, r2 = game.dump("r1.json"), game.dump("r2.json")
    check(saved(out1) == saved(out2), "the resumed state is the one saved before the restart")
    check(filled_boxes(r1) == filled_boxes(r2), (filled_boxes(r1), filled_boxes(r2)))
    check(saved(out2)["whites"] == [extra] and saved(out2)["users"] == [words[-1]], saved(out2))
    check(out2[-1] == "1" and "1/600" in texts(r2), "resuming neither advances nor changes the level")
    check(not host_calls(events2, "logLevelStart"), "a resumed level reports no start")


def scenario_language(game):
    en, tr = level_words("en"), level_words("tr")
    out1, _ = game.run(START + ["trace " + en[0], "kv get gameDataEN_new"], lang="en")
    out2, _ = game.run(START + ["trace " + tr[0], "kv get gameData_new"], lang="tr")
    out3, _ = game.run(START + ["dump e.json", "kv get gameDataEN_new"], lang="en")
    out4, _ = game.run(START + ["dump t.json", "kv get gameData_new"], lang="tr")
    check(saved(out1)["path"] == FIRST_LEVEL["en"] and saved(out2)["path"] == FIRST_LEVEL["tr"], "paths")
    check(saved(out3) == saved(out1), "English resumes its own level")
    check(saved(out4) == saved(out2), "Turkish resumes its own level")
    check("1/600" in texts(game.dump("e.json")) and "1/1800" in texts(game.dump("t.json")), "counters")


def layout_area(w, h):
    """The whole screen up to 3:4, a centred 3:4 column beyond: (left edge, right edge)."""
    cw = min(w, 0.75 * h)
    return (w - cw) / 2, (w + cw) / 2


def layout_rect(w, h):
    left, right = layout_area(w, h)
    aw = right - left
    return (left + (aw - h / 1.6) / 2, h / 1.6) if h / aw < 1.6 else (left, aw)


def near(a, b, what):
    check(all(abs(x - y) < 0.05 for x, y in zip(a, b)), "%s: %s, expected %s" % (what, a, b))


def scenario_layout(game):
    for frame in ["540x960", "720x1440", "1536x2048", "2048x1536"]:
        game.run(START + ["ad ready rewarded", "wait 0.1", "dump %s.json" % frame], frame=frame)
        d = game.dump("%s.json" % frame)
        sw, sh = d["view"]["visible"]
        _, w = layout_rect(sw, sh)
        left, right = layout_area(sw, sh)
        wheel_top = 0.45 * w + 0.4 * w
        near(named(d, "swv")["box"], [sw / 2 - w / 2, sh - 0.6 * w, w, 0.5 * w], frame + " grid")
        near(named(d, "letterView")["box"], [sw / 2 - 0.4 * w, 0.05 * w, 0.8 * w, 0.8 * w], frame + " wheel")
        extra, reward = named(d, "whitelistButton")["box"], named(d, "rewardButton")["box"]
        near([extra[0], extra[1], extra[2]], [left + 4, wheel_top + 5, 0.125 * w], frame + " extra-words button")
        near([reward[0] + reward[2], reward[1], reward[2]], [right - 4, wheel_top + 5, 0.125 * w], frame + " reward")
        settings, coin = button(d, "btn_settings.png")["box"], button(d, "coin_bg.png")["box"]
        near([settings[0], settings[1] + settings[3], settings[2]], [left + 1, sh - 1, 0.125 * w], frame + " settings")
        near([coin[0] + coin[2], coin[1] + coin[3], coin[2]], [right - 1, sh - 1, 0.32 * w], frame + " coin button")
        near([button(d, "btn_hint_new.png")["box"][0], button(d, "btn_hint_new.png")["box"][2]], [left + 1, 0.15 * w],
             frame + " hint")
        shuffle = button(d, "btn_shuffle_new.png")["box"]
        near([shuffle[0] + shuffle[2], shuffle[2]], [right - 1, 0.15 * w], frame + " shuffle")
        counter = next(n for n in nodes(d["scene"]) if n.get("frame") == "level_bg.png")["box"]
        near([counter[0] + counter[2] / 2, counter[1] + counter[3], counter[2]], [sw / 2, sh, 0.38 * w],
             frame + " level counter")
    d = game.dump("540x960.json")
    near(named(d, "swv")["box"], [0, 636, 540, 270], "worked grid")
    near(named(d, "letterView")["box"], [54, 27, 432, 432], "worked wheel")
    near([named(d, "whitelistButton")["box"][1], named(d, "rewardButton")["box"][1]], [464, 464], "worked y")


def scenario_repeat(game):
    """The same script, seed and clock give the same events, dump and picture, byte for byte, and
    drawing every frame (the only run here that does) changes none of them. The splash moves on at
    once: every frame it stays is one more to draw."""
    # The suite runs Mesa's renderer on the calling thread; this run that draws every frame is the
    # suite's longest draw, so these runs get a few threads (the picture does not depend on them).
    os.environ["LP_NUM_THREADS"] = "4"
    words = level_words("en")
    lines = SKIPPED_START + ["trace " + words[0], "trace " + words[0], "wait 0.4", "screenshot mid.png",
                     "dump mid.json"] + ["trace " + w for w in words[1:]] + ["wait 1.5", "dump end.json"]

    def play(i, flags):
        run = Game(os.path.join(game.work, "repeat%d" % i))
        run.run(lines, flags=("--skip-splash", *flags))
        files = {}
        for name in [os.path.join("run1", "events.jsonl"), "mid.png", "mid.json", "end.json"]:
            with open(os.path.join(run.work, name), "rb") as f:
                files[name] = f.read()
        return files

    # Separate data directories, so the three runs can go side by side.
    with ThreadPoolExecutor(max_workers=3) as pool:
        outputs = list(pool.map(play, range(3), [(), (), ("--draw-every-frame",)]))
    check(json.loads(outputs[0]["end.json"])["scene"]["children"][0]["type"] == "WinLevelScene",
          "the repeated run ends on the level complete screen")
    for name in outputs[0]:
        check(outputs[0][name] == outputs[1][name], "two runs differ in " + name)
        check(outputs[0][name] == outputs[2][name], "drawing every frame changes " + name)


SCENARIOS = {name[len("scenario_"):]: fn for name, fn in globals().items() if name.startswith("scenario_")}

if __name__ == "__main__":
    with tempfile.TemporaryDirectory(prefix="morvil-e2e-") as work:
        SCENARIOS[SCENARIO](Game(os.path.join(work, "game")))
    print("ok", SCENARIO)
