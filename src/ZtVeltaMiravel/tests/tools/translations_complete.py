#!/usr/bin/env python3
"""Fails when a translation catalogue lacks a text of the sources.

Each catalogue of the plan is copied into a temporary folder and extracted into again with lupdate and the options
of the update target; every text the copy then holds and the catalogue does not (or holds only as vanished) is
reported. The catalogues themselves are never written.

Plan file: one catalogue a line, tab-separated: the .ts file, lupdate's list file of sources, the options joined
by ";".
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

GONE = ("vanished", "obsolete")


def texts(path):
    """The (context, source, comment, plural) of every message of the catalogue that is not vanished."""
    found = set()
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is not None and translation.get("type") in GONE:
                continue
            found.add((name, message.findtext("source", ""), message.findtext("comment", ""),
                       message.get("numerus") == "yes"))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--plan", required=True)
    parser.add_argument("--shown", type=int, default=20, help="missing texts listed per catalogue")
    arguments = parser.parse_args()

    with open(arguments.plan, encoding="utf-8") as plan:
        entries = [line.rstrip("\n").split("\t") for line in plan if line.strip()]
    if not entries:
        print("no catalogue in the plan " + arguments.plan)
        return 1

    failed = False
    with tempfile.TemporaryDirectory(prefix="translations-") as scratch:
        for catalogue, sources, options in entries:
            copy = os.path.join(scratch, os.path.basename(catalogue))
            shutil.copyfile(catalogue, copy)
            run = subprocess.run([arguments.lupdate, "-silent"] + [o for o in options.split(";") if o]
                                 + ["@" + sources, "-ts", copy], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                 universal_newlines=True)
            if run.returncode != 0:
                print("lupdate failed on " + catalogue + ":\n" + run.stdout)
                failed = True
                continue
            missing = sorted(texts(copy) - texts(catalogue))
            if not missing:
                continue
            failed = True
            print("%s lacks %d source texts:" % (os.path.basename(catalogue), len(missing)))
            for context, source, comment, _ in missing[:arguments.shown]:
                print("    %s: %r%s" % (context, source, " (" + comment + ")" if comment else ""))
    if failed:
        print("Run the target ZtVeltaMiravelTranslationsUpdate to add them.")
        return 1
    print("%d catalogues hold every source text" % len(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main())
