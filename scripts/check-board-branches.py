#!/usr/bin/env python3
"""Compiles, syntax only, every source with board-only branches as the board build would see them.

The desktop build never compiles the PLATFORM_BOARD branches; this keeps them building.
Usage: check-board-branches.py BUILD_DIR (a build made with CMAKE_EXPORT_COMPILE_COMMANDS).
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-test")
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
commands = json.load(open(os.path.join(build, "compile_commands.json")))


def board_only(path):
    if "/tests/" in path or not path.startswith(os.path.join(root, "src")):
        return False
    text = open(path, encoding="utf-8", errors="replace").read()
    # Sources whose board half lives outside this tree say so with an #error.
    return "PLATFORM_BOARD" in text and '#error "The board build' not in text


def check(entry):
    args = shlex.split(entry["command"])
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a == "-c" or a.startswith("-DPLATFORM_DESKTOP"):
            continue
        out.append(a)
    # The precompiled header was built for the desktop: the compiler reads its header text instead.
    out += ["-fsyntax-only", "-Wno-invalid-pch", "-DPLATFORM_BOARD=1"]
    r = subprocess.run(out, cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], r.returncode, r.stderr


def sources(entry):
    """The entry's source, or each source a unity build's file includes, with the entry's command."""
    path = entry["file"]
    if not os.path.basename(path).startswith("unity_"):
        return [entry]
    included = []
    for line in open(path, encoding="utf-8", errors="replace"):
        m = re.match(r'\s*#include\s+"([^"]+)"', line)
        if m:
            included.append(dict(entry, file=m.group(1),
                                 command=entry["command"].replace(path, shlex.quote(m.group(1)))))
    return included


entries = list({e["file"]: e for c in commands for e in sources(c) if board_only(e["file"])}.values())
failed = 0
with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
    for path, rc, err in pool.map(check, entries):
        name = os.path.relpath(path, root)
        print(("board branches build: " if rc == 0 else "board branches FAIL: ") + name)
        if rc:
            failed += 1
            print(err[:4000])
print(f"Board branches: {len(entries) - failed} of {len(entries)} sources build")
sys.exit(1 if failed else 0)
