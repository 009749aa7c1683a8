#!/usr/bin/env python3
"""Finishes the browser build's site: copies the page's own files into it, writes index.html from its
template and build.json, the list of every file of the site with its content hash.

A file's hash is part of every URL the page asks for it by ("morvil.wasm?v=<hash>"), so browsers and
the service worker may keep it for good; build.json's "version", a hash over all of them, names the
build. In the page template "@name@" stands for the hash of the site file "name".

usage: site.py --page TEMPLATE --copy FILE... -- SITE
"""
import hashlib
import json
import os
import re
import sys

# What the site holds beside the copied files; the build without threads adds morvil-single.*.
GAME_FILES = ("morvil.js", "morvil.wasm", "morvil.worker.js", "morvil-single.js", "morvil-single.wasm")
DATA_FILES = re.compile(r"^data-[a-z0-9]+\.(js|data)$")


def digest(data):
    return hashlib.sha256(data).hexdigest()[:16]


def write_if_changed(path, data):
    """Leaves a file that already holds data alone, so its time stamp (and the server's validators) stay."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main():
    args = sys.argv[1:]
    if "--" not in args or "--page" not in args or "--copy" not in args:
        sys.exit(__doc__.strip().splitlines()[-1])
    site = args[args.index("--") + 1]
    page = args[args.index("--page") + 1]
    copies = args[args.index("--copy") + 1:args.index("--")]
    for src in copies:
        sub = "icons" if "/icons/" in src else ""
        os.makedirs(os.path.join(site, sub), exist_ok=True)
        with open(src, "rb") as f:
            write_if_changed(os.path.join(site, sub, os.path.basename(src)), f.read())

    names = [n for n in os.listdir(site) if n in GAME_FILES or DATA_FILES.match(n)]
    names += [os.path.relpath(os.path.join(site, "icons", n), site) for n in sorted(os.listdir(os.path.join(site, "icons")))]
    names += [os.path.basename(c) for c in copies if "/icons/" not in c and not c.endswith("sw.js")]
    # Files the game downloads itself when it first needs them (the meanings of words).
    res = os.path.join(site, "res")
    names += ["res/" + n for n in sorted(os.listdir(res))] if os.path.isdir(res) else []
    files = {}
    for name in sorted(set(names)):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        files[name] = {"hash": digest(data), "size": len(data)}

    with open(page, encoding="utf-8") as f:
        template = f.read()
    missing = [m for m in re.findall(r"@([\w.\-/]+)@", template) if m not in files]
    if missing:
        sys.exit(f"site: the page names files the site lacks: {', '.join(missing)}")
    html = re.sub(r"@([\w.\-/]+)@", lambda m: files[m.group(1)]["hash"], template).encode("utf-8")
    write_if_changed(os.path.join(site, "index.html"), html)
    files["index.html"] = {"hash": digest(html), "size": len(html)}

    version = digest(json.dumps(sorted((n, f["hash"]) for n, f in files.items())).encode("utf-8"))
    build = {"version": version, "files": dict(sorted(files.items()))}
    write_if_changed(os.path.join(site, "build.json"), (json.dumps(build, indent=1) + "\n").encode("utf-8"))
    print(f"site: build {version}, {len(files)} files")


if __name__ == "__main__":
    main()
