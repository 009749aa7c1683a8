"""Starts the game headless for the test scripts, one way for all of them: a script of harness
lines in, the exit code, output, events and dumps out; and the few walks over a dumped scene graph
that every script needs.

    from game_run import run_game, nodes, find
    run = run_game(binary, ["wait 1", "dump start"], data_dir, frame="540x960", seed=1, read_dumps=True)
    run.code, run.stdout, run.stderr, run.events, run.dumps["start"]

With read_dumps=True a line "dump NAME" (a bare name, no folder) is written to a file of the run's
own and read back into run.dumps[NAME] as the whole dump; other lines go to the game as they stand.
"""
import json
import os
import subprocess
import tempfile

# The headless drivers, so a run needs no display and no sound device.
HEADLESS_ENV = {"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy"}
# A fixed clock: the wheel's shuffles and the particles repeat from run to run.
CLOCK_US = "1700000000000000"


class Run:
    """What one process of the game left: exit code, stdout lines, stderr, events, dumps."""

    def __init__(self, code, stdout, stderr, events, dumps):
        self.code, self.stdout, self.stderr, self.events, self.dumps = code, stdout, stderr, events, dumps


def run_game(binary, lines, data_dir, lang="en", frame=None, seed=None, clock_us=None, flags=(),
             events=True, read_dumps=False, env=None, timeout=120, cwd=None, work=None, check_redraw=True):
    """Runs lines (then quit) in one headless process on data_dir and returns a Run.

    frame, seed and clock_us are left to the game when None; env adds to the headless environment;
    work is the folder for the run's script, events and dumps (a temporary one when None). With
    check_redraw every frame is checked for a change the engine was not told of (the run then
    stops with exit code 3 and says which frame)."""
    own_work = work is None
    work = work or tempfile.mkdtemp(prefix="morvil-run-")
    try:
        script, dumps = [], {}
        for line in lines:
            parts = line.split(maxsplit=1)
            if read_dumps and len(parts) == 2 and parts[0] == "dump" and os.sep not in parts[1]:
                dumps[parts[1]] = os.path.join(work, "dump-%s.json" % parts[1])
                line = "dump " + dumps[parts[1]]
            script.append(line)
        script_path = os.path.join(work, "script.txt")
        with open(script_path, "w", encoding="utf-8") as f:
            f.write("\n".join(script + ["quit"]) + "\n")
        events_path = os.path.join(work, "events.jsonl")
        cmd = [binary, "--headless", "--data-dir", data_dir, "--lang", lang, "--script", script_path]
        if frame:
            cmd += ["--frame", frame]
        if seed is not None:
            cmd += ["--seed", str(seed)]
        if clock_us is not None:
            cmd += ["--clock-us", str(clock_us)]
        if events:
            cmd += ["--events", events_path]
        if check_redraw:
            cmd += ["--check-redraw"]
        cmd += list(flags)
        p = subprocess.run(cmd, env=dict(os.environ, **HEADLESS_ENV, **(env or {})), capture_output=True,
                           text=True, timeout=timeout, cwd=cwd)
        read_events = []
        if events and os.path.exists(events_path):
            with open(events_path, encoding="utf-8") as f:
                read_events = [json.loads(line) for line in f if line.strip()]
        read_dumps = {}
        for name, path in dumps.items():
            if os.path.exists(path):
                with open(path, encoding="utf-8") as f:
                    read_dumps[name] = json.load(f)
        return Run(p.returncode, p.stdout.splitlines(), p.stderr, read_events, read_dumps)
    finally:
        if own_work:
            for name in os.listdir(work):
                os.unlink(os.path.join(work, name))
            os.rmdir(work)


def nodes(node):
    """Every node of a dumped tree, depth first, the root included."""
    yield node
    for child in node.get("children", []):
        yield from nodes(child)


def find(root, **match):
    """The first node under root whose fields equal match (name="creditLabel", type=...), or None."""
    return next((n for n in nodes(root) if all(n.get(k) == v for k, v in match.items())), None)


def scenes(events):
    """The names of the scene changes of a run, in order."""
    return [e["name"] for e in events if e["type"] == "scene"]


def sounds(events):
    """The file names of the sounds a run played, in order."""
    return [os.path.basename(e["file"]) for e in events if e["type"] == "sound"]
