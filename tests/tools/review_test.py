#!/usr/bin/env python3
"""tools/words/review.py on a small tree with one fault of each kind it must catch: it exits 1 and
names every faulty word, and passes what is sound (a kept plural, a pointer's meaning)."""
import subprocess
import sys
from pathlib import Path

SOURCE = Path(sys.argv[1])
FIXTURE = Path(__file__).resolve().parent / "fixtures" / "review"

EXPECTED = [
    "en contraction fragments: 1 (problem)\n  isn\n",
    "en profanity: 1 (problem)\n  badwords\n",
    "en coverage, 1 levels: 3 of 4 accepted (75.0 %)\n",
    "en target words with a meaning: 1 of 2 (50.0 %, goal 98%) (problem)\n",
    "tr reviewed removals back in the list: 1 (problem)\n  DEKİ\n",
    "tr bare suffixes (a suffix of the analyser, no meaning): 2 (problem)\n  DEKİ LAR\n",
    "tr profanity: 0\n",
    "review: 6 problems\n",
]

run = subprocess.run([sys.executable, str(SOURCE / "tools/words/review.py"), "--res", str(FIXTURE / "res"),
                      "--data", str(FIXTURE / "data"), "--reviewed", str(FIXTURE / "reviewed")],
                     capture_output=True, text=True, encoding="utf-8")
failures = [e for e in EXPECTED if e not in run.stdout]
if run.returncode != 1:
    failures.append(f"exit code {run.returncode}, not 1")
for f in failures:
    print(f"missing from the report: {f!r}")
if failures:
    print(run.stdout, run.stderr)
    print("0 passed, 1 failed")
    sys.exit(1)
print("1 passed, 0 failed")
