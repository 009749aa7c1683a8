#!/usr/bin/env python3
"""Writes OUT as a JSON object of each named file's name and size in bytes (the data packages, the
WebAssembly).

The page reads it to show download progress: a server that compresses the packages reports only
the compressed length, while the page counts the bytes it unpacks.
"""
import json
import os
import sys


def main():
    out, *packages = sys.argv[1:]
    sizes = {os.path.basename(p): os.path.getsize(p) for p in packages}
    with open(out, "w", encoding="utf-8") as f:
        json.dump(sizes, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
