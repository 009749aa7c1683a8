#!/usr/bin/env python3
"""The contrast and size report: every screen of the reference screenshots (the looks cases), at
540x960 and at 390x844 CSS px with 3 device pixels each (a 1170x2532 frame). At 540x960 it measures
the committed references of tests/looks/reference with the scene dump of the same run; at 390x844@3
it takes the screenshots itself (kept in OUT_DIR). It lists the texts under 4.5:1 (3:1 for large
text) against what is drawn behind them and the tap targets under 44 CSS px, one row per element,
with the screens it was seen on.

usage: report.py GAME MORVIL_CONTRAST [OUT_DIR]     (OUT_DIR defaults to build/a11y)
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "looks"))
sys.path.insert(0, os.path.join(REPO, "tests", "support"))
import game_run  # noqa: E402
import looks  # noqa: E402  (the screens and the scripts that reach them)

# (name, frame in device pixels, device pixels per CSS pixel)
FRAMES = [("540x960", "540x960", 1), ("390x844@3", "1170x2532", 3)]
# The looks scripts tap some buttons at their 540x960 places; a taller frame moves them.
BY_NAME = {looks.SETTINGS_BUTTON: "tap-node settingsButton", looks.COIN_BUTTON: "tap-node coinButton",
           looks.SHUFFLE_BUTTON: "tap-node shuffleButton", looks.HINT_BUTTON: "tap-node hintButton"}


def shoot(game, name, frame, out):
    """Runs the case's setup and script at frame; returns (dump path, screenshot path) or an error."""
    case = looks.CASES[name]
    work = tempfile.mkdtemp(prefix="morvil-contrast-")
    try:
        data = os.path.join(work, "data")
        flags = case.get("flags", [])
        convert = lambda lines: [BY_NAME.get(line, line) for line in lines]  # noqa: E731
        if case.get("setup"):
            game_run.run_game(game, convert(case["setup"]), data, frame=frame, seed=looks.SEED,
                              clock_us=looks.CLOCK_US, flags=flags, events=False)
        png, dump = os.path.join(out, name + ".png"), os.path.join(out, name + ".json")
        r = game_run.run_game(game, convert(case["script"]) + ["screenshot " + png, "dump " + dump], data,
                              frame=frame, seed=looks.SEED, clock_us=looks.CLOCK_US, flags=flags, events=False)
        if r.code != 0:
            return None, None, "%s at %s: the game exited %d: %s" % (name, frame, r.code, r.stderr.strip())
        return dump, png, None
    finally:
        shutil.rmtree(work, ignore_errors=True)


def measure(contrast, dump, png, css):
    p = subprocess.run([contrast, dump, png, str(css)], capture_output=True, text=True)
    if p.returncode != 0:
        raise SystemExit("morvil-contrast failed on %s: %s" % (png, p.stderr.strip()))
    rows = []
    for line in p.stdout.splitlines():
        kind, value, limit, size, what = line.split("\t", 4)
        rows.append((kind, what, float(value), float(limit), size))
    return rows


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__)
        return 2
    game, contrast = argv[1], argv[2]
    out_dir = argv[3] if len(argv) == 4 else os.path.join(REPO, "build", "a11y")
    jobs = []
    for frame_name, frame, css in FRAMES:
        out = os.path.join(out_dir, frame_name)
        os.makedirs(out, exist_ok=True)
        for name in sorted(looks.CASES):
            jobs.append((frame_name, frame, css, name, out))
    found = {}  # (frame, kind, what, limit) -> [worst value, size, screens]
    errors = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=int(os.environ.get("MORVIL_JOBS", "6"))) as pool:
        futures = {pool.submit(shoot, game, name, frame, out): (frame_name, css, name)
                   for frame_name, frame, css, name, out in jobs}
        for i, future in enumerate(concurrent.futures.as_completed(futures), 1):
            frame_name, css, name = futures[future]
            dump, png, error = future.result()
            print("contrast: %d/%d %s %s" % (i, len(futures), frame_name, name), file=sys.stderr)
            if error:
                errors.append(error)
                continue
            reference = os.path.join(looks.REFERENCES, name + ".png")
            if frame_name == "540x960" and os.path.exists(reference):
                png = reference
            for kind, what, value, limit, size in measure(contrast, dump, png, css):
                key = (frame_name, kind, what, limit)
                entry = found.setdefault(key, [value, size, set()])
                if value < entry[0]:
                    entry[0], entry[1] = value, size
                entry[2].add(name)
    print("| frame | kind | element | measured | limit | size (CSS px) | screens |")
    print("|---|---|---|---|---|---|---|")
    for (frame_name, kind, what, limit), (value, size, screens) in sorted(found.items()):
        shown = "%.2f:1" % value if kind == "contrast" else "%.0f px" % value
        print("| %s | %s | %s | %s | %s | %s | %s |" % (frame_name, kind, what.replace("|", "/"), shown,
              "%g:1" % limit if kind == "contrast" else "%g px" % limit, size, ", ".join(sorted(screens))))
    for error in errors:
        print("error: " + error, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
