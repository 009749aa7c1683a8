#!/usr/bin/env python3
"""The level in play stays a plain model: Classes/play/Round includes the standard library, the
data layer (Classes/Utils) and, of the engine, only its log and its key-value store, which the
round's saved state is written to. No scene, node, action, input, render or widget header, so the
rules can be built and tested without a screen.

usage: round_plain_check.py SOURCE_DIR
"""
import os
import re
import sys

SRC = os.path.abspath(sys.argv[1])
FILES = ["Classes/play/Round.h", "Classes/play/Round.cpp"]
ALLOWED = [r"<[a-z_]+>", r'"play/Round\.h"', r'"Utils/[A-Za-z_]+\.h"', r'"engine/base/log\.h"',
           r'"engine/platform/key_value_store\.h"']

failures = []
for name in FILES:
    with open(os.path.join(SRC, name), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            found = re.match(r"\s*#\s*include\s+(\S+)", line)
            if found and not any(re.fullmatch(pattern, found.group(1)) for pattern in ALLOWED):
                failures.append("%s:%d includes %s" % (name, number, found.group(1)))
if failures:
    sys.exit("FAIL: the round is no plain model:\n  " + "\n  ".join(failures))
print("ok: %s include nothing of the screens" % ", ".join(FILES))
