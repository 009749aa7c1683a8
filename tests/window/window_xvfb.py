#!/usr/bin/env python3
"""The game in a real window under a virtual X server with a window manager: a level played while the
window is resized, maximised and made fullscreen (F11) and back (Alt+Return), each change laying the game screen out
again, the level finished with the keyboard and the game ended with Ctrl+Q.

usage: window_xvfb.py MORVIL [SCREENSHOT_DIR]   (exit 77, skipped, without Xvfb, openbox, xdotool,
wmctrl or ImageMagick's import: scripts/bootstrap --window installs them)
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import WindowGame, XSession, missing_tools, wait_for  # noqa: E402

SKIP = 77


def check(ok, message):
    if not ok:
        raise SystemExit("FAIL: " + message)


def image_size(session, path):
    out = session.run(["identify", "-format", "%w %h", path]).stdout.split()
    return int(out[0]), int(out[1])


def relaid(game, before, what):
    """Waits until the game screen was built again (one more scene event) after a change of size."""
    wait_for(what + " laid out again", lambda: game.scenes().count("GameScene") > before)


def play(session, game, shots):
    # The first start shows the language pane over the splash screen (at once: the splash is not
    # what this checks); Escape closes it.
    def on_game_screen():
        if "GameScene" in game.scenes():
            return True
        game.key("Escape")
        return False
    wait_for("the game screen", on_game_screen)

    shown = game.scenes().count("GameScene")
    game.type("he")  # a word being typed when the window changes is dropped
    game.xdo("windowsize", "--sync", game.window, "900", "600")
    relaid(game, shown, "a 900x600 window")
    check(game.geometry() == (900, 600), "window is 900x600: %r" % (game.geometry(),))
    check(image_size(session, game.screenshot(os.path.join(shots, "resized.png"))) == (900, 600), "resized shot")

    shown = game.scenes().count("GameScene")
    session.run(["wmctrl", "-i", "-r", game.window, "-b", "add,maximized_vert,maximized_horz"])
    relaid(game, shown, "the maximised window")
    wait_for("a maximised window", lambda: game.geometry()[0] == 1920)
    game.screenshot(os.path.join(shots, "maximised.png"))

    game.type("her")
    game.key("Return")
    wait_for("HER accepted", lambda: any(e.get("file") == "sounds/success.mp3" for e in game.events()))

    shown = game.scenes().count("GameScene")
    game.key("F11")
    relaid(game, shown, "fullscreen")
    wait_for("fullscreen", lambda: game.geometry() == (1920, 1080))
    game.screenshot(os.path.join(shots, "fullscreen.png"), root=True)
    shown = game.scenes().count("GameScene")
    game.key("alt+Return")
    relaid(game, shown, "the window after fullscreen")
    wait_for("a window again", lambda: game.geometry() != (1920, 1080))
    game.screenshot(os.path.join(shots, "windowed.png"))

    game.type("here")
    game.key("Return")
    wait_for("the level complete screen", lambda: "WinLevelScene" in game.scenes())
    game.screenshot(os.path.join(shots, "complete.png"))
    # The window may be gone before xdotool is done with it.
    session.run(["xdotool", "key", "--window", game.window, "ctrl+q"], check=False)
    check(game.wait_exit() == 0, "Ctrl+Q ends the game with exit code 0")
    err = open(os.path.join(game.work, "stderr.txt"), encoding="utf-8").read()
    check("ALSA lib" not in err and err.count("audio:") <= 1, "one line about sound at most:\n" + err)


def main():
    if missing_tools():
        print("skipped: missing", " ".join(missing_tools()))
        return SKIP
    with tempfile.TemporaryDirectory(prefix="morvil-window-") as work:
        shots = sys.argv[2] if len(sys.argv) > 2 else work
        os.makedirs(shots, exist_ok=True)
        session = XSession()
        game = None
        try:
            game = WindowGame(session, os.path.abspath(sys.argv[1]), work, flags=["--skip-splash"])
            play(session, game, shots)
        finally:
            if game:
                game.kill()
            session.close()
    print("ok window")
    return 0


if __name__ == "__main__":
    sys.exit(main())
