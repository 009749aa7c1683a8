#!/usr/bin/env python3
"""The layer rule as the compiler sees it: a file under Classes/ or services/ that includes one of
the engine's platform libraries does not compile, and the same file without the include does.
Each probe is compiled with the exact command the build uses for a real source of that folder.

usage: engine_only_probe.py BUILD_DIR SOURCE_DIR
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile

BUILD, SRC = (os.path.abspath(p) for p in sys.argv[1:3])
HOSTS = ["Classes/play/GameScene.cpp", "Classes/Utils/rwfile.cpp", "services/purchases.cpp"]
HEADERS = ["<SDL.h>", "<SDL2/SDL.h>", "<SDL_image.h>", "<SDL2/SDL_mixer.h>", "<GLES2/gl2.h>",
           "<EGL/egl.h>", "<sqlite3.h>", "<pugixml.hpp>", "<zlib.h>"]


def command_for(host):
    with open(os.path.join(BUILD, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    path = os.path.join(SRC, host)
    entry = next((e for e in entries if os.path.abspath(e["file"]) == path), None)
    if entry is None:
        sys.exit("FAIL: no compile command for " + host)
    return entry


def compiles(entry, host, text):
    # The probe lives in the build tree (a new file in the source tree could be globbed into a
    # concurrent build); -iquote makes quoted includes resolve as they would beside the host.
    folder = os.path.dirname(os.path.join(SRC, host))
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", dir=BUILD, prefix="layer_probe_", delete=False) as f:
        f.write(text)
    try:
        args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
        source = os.path.abspath(os.path.join(entry["directory"], entry["file"]))
        args = [f.name if os.path.abspath(os.path.join(entry["directory"], a)) == source else a for a in args]
        args[1:1] = ["-iquote", folder]
        out_at = args.index("-o")
        args[out_at + 1] = os.devnull
        done = subprocess.run(args, cwd=entry["directory"], capture_output=True, text=True)
        return done.returncode == 0, done.stderr
    finally:
        os.unlink(f.name)


failures = 0
for host in HOSTS:
    entry = command_for(host)
    ok, err = compiles(entry, host, "int probe() { return 0; }\n")
    if not ok:
        print("FAIL: the plain probe does not compile beside %s:\n%s" % (host, err[-1500:]))
        failures += 1
        continue
    for header in HEADERS:
        ok, _ = compiles(entry, host, "#include %s\nint probe() { return 0; }\n" % header)
        if ok:
            print("FAIL: %s compiles beside %s" % (header, host))
            failures += 1
print("engine-only headers: %d failure(s)" % failures)
sys.exit(1 if failures else 0)
