#!/usr/bin/env python3
"""The game in a real window under a virtual X server with a window manager.

A first run plays a level while the window is moved, resized, held at its minimum size, maximised
and made fullscreen (F11) and back (Alt+Return) to the maximised window it was, each change laying
the game screen out again; a window of another data folder opens beside it, not over it; the level
is finished with the keyboard and the game ended with Ctrl+Q. A second run on the same data folder
comes back maximised, and un-maximised, at the size and place the first run left; a start of the
game while it runs, minimised, brings its window back to the front and changes nothing else.

usage: window_xvfb.py MORVIL [SCREENSHOT_DIR]   (exit 77, skipped, without Xvfb, openbox, xdotool,
wmctrl, xprop or ImageMagick's import: scripts/bootstrap --window installs them)
"""
import json
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(REPO, "tests", "support"))
sys.path.insert(0, os.path.join(REPO, "tools", "bot"))
from xsession import WindowGame, XSession, missing_tools, wait_for  # noqa: E402
from game_run import run_game  # noqa: E402
import play  # noqa: E402  (level selection as the game does it)

SKIP = 77
PLACE, SIZE = (100, 150), (900, 600)  # where the first run leaves its window, before maximising it


def check(ok, message):
    if not ok:
        raise SystemExit("FAIL: " + message)


def image_size(session, path):
    out = session.run(["identify", "-format", "%w %h", path]).stdout.split()
    return int(out[0]), int(out[1])


def layouts(game):
    """How many times the game laid its screens out again for a new frame so far."""
    return sum(1 for e in game.events() if e["type"] == "log" and e["text"].startswith("app: laid out again"))


def relaid(game, before, what):
    """Waits until the screens were laid out again (one more such log line) after a change of size."""
    wait_for(what + " laid out again", lambda: layouts(game) > before)


def reach_game_screen(game):
    # The first start shows the language pane over the splash screen (at once: the splash is not
    # what this checks); Escape closes it.
    def on_game_screen():
        if "GameScene" in game.scenes():
            return True
        game.key("Escape")
        return False
    wait_for("the game screen", on_game_screen)


def quit_game(game):
    # The window may be gone before xdotool is done with it.
    game.session.run(["xdotool", "key", "--window", game.window, "ctrl+q"], check=False)
    check(game.wait_exit() == 0, "Ctrl+Q ends the game with exit code 0")
    err = open(os.path.join(game.work, "stderr.txt"), encoding="utf-8").read()
    check("ALSA lib" not in err and err.count("audio:") <= 1, "one line about sound at most:\n" + err)


def second_window_beside(session, morvil, game, work):
    other = WindowGame(session, morvil, os.path.join(work, "other"), flags=["--skip-splash"])
    try:
        check(other.position() != game.position(),
              "a second window opens beside the first: both at %r" % (game.position(),))
    finally:
        other.kill()


def first_run(session, morvil, work, shots):
    game = WindowGame(session, morvil, work, flags=["--skip-splash"])
    try:
        reach_game_screen(game)
        second_window_beside(session, morvil, game, work)

        shown = layouts(game)
        game.xdo("windowsize", "--sync", game.window, "100", "100")
        wait_for("the window held at its minimum size", lambda: game.geometry() == (270, 480))
        relaid(game, shown, "the smallest window")

        shown = layouts(game)
        game.type("he")  # a word being typed when the window changes is kept through all the changes
        game.xdo("windowmove", "--sync", game.window, *map(str, PLACE))
        game.xdo("windowsize", "--sync", game.window, *map(str, SIZE))
        relaid(game, shown, "a 900x600 window")
        check(game.geometry() == SIZE, "window is 900x600: %r" % (game.geometry(),))
        check(image_size(session, game.screenshot(os.path.join(shots, "resized.png"))) == SIZE, "resized shot")
        placed = game.position()

        shown = layouts(game)
        session.run(["wmctrl", "-i", "-r", game.window, "-b", "add,maximized_vert,maximized_horz"])
        relaid(game, shown, "the maximised window")
        wait_for("a maximised window", lambda: game.geometry()[0] == 1920)
        maximised = game.geometry()
        game.screenshot(os.path.join(shots, "maximised.png"))

        game.type("r")
        game.key("Return")
        wait_for("HER accepted", lambda: any(e.get("file") == "sounds/success.mp3" for e in game.events()))

        shown = layouts(game)
        game.key("F11")
        relaid(game, shown, "fullscreen")
        wait_for("fullscreen", lambda: game.geometry() == (1920, 1080))
        game.screenshot(os.path.join(shots, "fullscreen.png"), root=True)
        shown = layouts(game)
        game.key("alt+Return")
        relaid(game, shown, "the window after fullscreen")
        wait_for("the maximised window again after fullscreen",
                 lambda: game.geometry() == maximised and game.maximized())
        game.screenshot(os.path.join(shots, "windowed.png"))

        game.type("here")
        game.key("Return")
        wait_for("the level complete screen", lambda: "WinLevelScene" in game.scenes())
        game.screenshot(os.path.join(shots, "complete.png"))

        # Return presses Continue once the screen has enabled it: the next level.
        def continued():
            game.key("Return")
            return game.scenes()[-1] == "GameScene"
        wait_for("Return on the level complete screen opening the next level", continued, step=0.5)
        quit_game(game)
        return placed
    finally:
        game.kill()


def second_run(session, morvil, work, placed):
    game = WindowGame(session, morvil, work, flags=["--skip-splash"])
    try:
        wait_for("the window maximised as it was left", game.maximized)
        reach_game_screen(game)  # the language pane again: the first run closed it without a choice

        game.xdo("windowminimize", "--sync", game.window)
        wait_for("the window minimised", lambda: not game.visible())
        again = subprocess.run([morvil, "--data-dir", game.data, "--lang", "en"], env=session.env,
                               capture_output=True, text=True, timeout=60)
        check(again.returncode == 1, "a second start on the data folder exits 1: %d" % again.returncode)
        check("brought to the front" in again.stderr, "the second start says so:\n" + again.stderr)
        wait_for("the first window shown again and in front", lambda: game.visible() and game.active())
        check(game.maximized(), "brought to the front, still maximised")

        session.run(["wmctrl", "-i", "-r", game.window, "-b", "remove,maximized_vert,maximized_horz"])
        # The window manager moves the window there in steps: the size comes first.
        wait_for("the remembered size and place %r" % (placed,),
                 lambda: game.geometry() == SIZE and game.position() == placed)
        quit_game(game)
    finally:
        game.kill()


def same_picture(session, a, b):
    return session.run(["compare", "-metric", "AE", a, b, "null:"], check=False).stderr.split()[0] == "0"


def settled(session, game, path, what):
    """A screenshot of the window once two taken half a second apart are the same picture."""
    earlier = game.screenshot(path + ".before.png")

    def still():
        nonlocal earlier
        time.sleep(0.5)
        now = game.screenshot(path)
        same = same_picture(session, earlier, now)
        earlier = now if same else game.screenshot(path + ".before.png")
        return same
    wait_for(what + " standing still", still, timeout=20)
    return path


def long_list_scrolled(session, morvil, work, shots):
    """The mouse wheel over a long list of extra words (a level resumed with 20 found) scrolls it."""
    game_work = os.path.join(work, "long-list")
    ids = play.load_ids(os.path.join(REPO, "Classes", "Utils", "level_ids_data.cpp"))
    path = play.level_path(ids, "en", 413)  # the six-word level with the longest list of extra words
    with open(os.path.join(REPO, "res", path), encoding="utf-8") as f:
        extra = [w.upper() for w in json.load(f)["whitelist"]][:20]
    state = {"path": path, "writtens": [""] * len(play.level_words(os.path.join(REPO, "res"), "en", path)),
             "whites": extra, "users": []}
    prepared = run_game(morvil, ["kv set IS_LANGUAGE_SELECTED bool true", "kv set lastLevelEN int 9",
                                 "kv set gameDataEN_new string " + json.dumps(state, separators=(",", ":"))],
                        os.path.join(game_work, "data"), events=False, check_redraw=False)
    check(prepared.code == 0, "the level with a long list prepared headless: %d" % prepared.code)
    game = WindowGame(session, morvil, game_work, flags=["--skip-splash"])
    try:
        wait_for("the game screen", lambda: "GameScene" in game.scenes())
        game.key("F2")
        top = settled(session, game, os.path.join(shots, "list_top.png"), "the extra-words panel")
        # xdotool's button 5 is a turn of the wheel towards the player: the list moves on down.
        game.xdo("mousemove", "--window", game.window, "270", "480")
        game.xdo("click", "--repeat", "3", "--delay", "50", "5")

        scrolled = settled(session, game, os.path.join(shots, "list_scrolled.png"), "the scrolled list")
        check(not same_picture(session, top, scrolled), "the mouse wheel scrolled the list")
        quit_game(game)
    finally:
        game.kill()


def main():
    if missing_tools():
        print("skipped: missing", " ".join(missing_tools()))
        return SKIP
    morvil = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="morvil-window-") as work:
        shots = sys.argv[2] if len(sys.argv) > 2 else work
        os.makedirs(shots, exist_ok=True)
        session = XSession()
        try:
            placed = first_run(session, morvil, work, shots)
            second_run(session, morvil, work, placed)
            long_list_scrolled(session, morvil, work, shots)
        finally:
            session.close()
    print("ok window")
    return 0


if __name__ == "__main__":
    sys.exit(main())
