#!/usr/bin/env python3
"""CPU the game takes in a real window under a virtual X server: shown (drawing paced to the display)
and minimised (nothing drawn, the loop asleep), each over the same span, side by side in one run.
Printed as percent of one core and as ratios: minimised against the goal of 2 % of a core, and
shown against minimised.

usage: window_cpu.py MORVIL [SECONDS]   (scripts/bootstrap --window installs what it needs)
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "window"))
from xsession import WindowGame, XSession, missing_tools, wait_for  # noqa: E402

GOAL_MINIMISED = 2.0  # percent of one core


def main():
    if missing_tools():
        sys.exit("window_cpu: missing " + " ".join(missing_tools()))
    span = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    with tempfile.TemporaryDirectory(prefix="morvil-cpu-") as work:
        session = XSession()
        game = None
        try:
            game = WindowGame(session, os.path.abspath(sys.argv[1]), work)
            time.sleep(3)  # past the splash screen's start
            shown = game.cpu_percent(span)
            game.xdo("windowminimize", game.window)
            wait_for("the minimised window", lambda: "Iconic" in session.run(
                ["xprop", "-id", game.window, "WM_STATE"], check=False).stdout)
            time.sleep(1)
            minimised = game.cpu_percent(span)
        finally:
            if game:
                game.kill()
            session.close()
    print("window shown:     %6.1f %% of one core over %g s" % (shown, span))
    print("window minimised: %6.1f %% of one core over %g s" % (minimised, span))
    print("minimised / goal (%g %%): %.3f" % (GOAL_MINIMISED, minimised / GOAL_MINIMISED))
    print("shown / minimised: %.0f" % (shown / max(minimised, 0.01)))
    return 0 if minimised < GOAL_MINIMISED else 1


if __name__ == "__main__":
    sys.exit(main())
