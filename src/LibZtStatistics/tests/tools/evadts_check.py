#!/usr/bin/env python3
"""Checks EVA-DTS report files against the public EVA-DTS data transfer standard.

Usage: evadts_check.py [--se-without-se] FILE...

Every file holds the bytes of one report. A report is a sequence of segments, each ending with CR LF, whose
fields are separated by "*" and whose first field is the segment identifier. The transmission header DXS comes
first and the transmission trailer DXE last; between them the transaction set runs from ST to SE. G85 holds the
CRC-16 (CRC-16/ARC) of the bytes from the "S" of ST to the CR LF that ends the segment before G85, written as four
hexadecimal digits. SE01 is the number of segments of the transaction set, ST and SE included; with
--se-without-se the SE segment itself is not counted. SE02 repeats ST02.

Exit status 0 when every file passes, 1 otherwise; one line per file on the standard output.
"""

import re
import sys

import crcmod.predefined

IDENTIFIER = re.compile(rb"^[A-Z][A-Z0-9]{1,2}[0-9]*$")
CRC16 = crcmod.predefined.mkCrcFun("crc-16")  # CRC-16/ARC: polynomial 0x8005 reflected, initial 0


def split_segments(data):
    """The segments with their start offsets; errors for line ends that are not CR LF."""
    errors = []
    segments = []
    start = 0
    while start < len(data):
        end = data.find(b"\r\n", start)
        if end < 0:
            errors.append("text after the last CR LF at byte %d" % start)
            break
        line = data[start:end]
        if b"\r" in line or b"\n" in line:
            errors.append("lone CR or LF in the segment at byte %d" % start)
        segments.append((start, end + 2, line))
        start = end + 2
    return segments, errors


def check(data, se_without_se):
    if b"\0" in data:
        return ["zero byte in the report"]
    segments, errors = split_segments(data)
    if errors:
        return errors
    if not segments:
        return ["empty report"]
    names = []
    for start, _end, line in segments:
        identifier = line.split(b"*")[0]
        if not IDENTIFIER.match(identifier):
            errors.append("bad segment identifier %r at byte %d" % (identifier, start))
        if b"*" not in line:
            errors.append("segment without separator at byte %d" % start)
        names.append(identifier)
    if names[0] != b"DXS":
        errors.append("the report does not start with DXS")
    if names[-1] != b"DXE":
        errors.append("the report does not end with DXE")
    try:
        st = names.index(b"ST")
        g85 = names.index(b"G85", st)
        se = names.index(b"SE", g85)
    except ValueError:
        return errors + ["missing ST, G85 or SE in this order"]
    if names.count(b"ST") != 1 or names.count(b"SE") != 1 or names.count(b"G85") != 1:
        errors.append("ST, G85 and SE must appear once each")
    if se + 1 != len(names) - 1:
        errors.append("SE must be followed by DXE only")

    covered = data[segments[st][0]:segments[g85][0]]
    fields = segments[g85][2].split(b"*")
    crc = CRC16(covered)
    if len(fields) < 2 or not re.match(rb"^[0-9A-Fa-f]{4}$", fields[1]):
        errors.append("G8501 is not four hexadecimal digits: %r" % (fields[1:2],))
    elif int(fields[1], 16) != crc:
        errors.append("G8501 %s, computed %04x" % (fields[1].decode("ascii"), crc))

    se_fields = segments[se][2].split(b"*")
    count = se - st + 1
    if se_without_se:
        count -= 1
    if len(se_fields) < 3:
        errors.append("SE needs SE01 and SE02")
    else:
        if not se_fields[1].isdigit() or int(se_fields[1]) != count:
            errors.append("SE01 %r, counted %d" % (se_fields[1], count))
        st_fields = segments[st][2].split(b"*")
        if len(st_fields) < 3 or st_fields[2] != se_fields[2]:
            errors.append("SE02 does not repeat ST02")
    return errors


def main(argv):
    se_without_se = "--se-without-se" in argv
    files = [a for a in argv if a != "--se-without-se"]
    if not files:
        print(__doc__)
        return 2
    failed = False
    for name in files:
        with open(name, "rb") as f:
            data = f.read()
        errors = check(data, se_without_se)
        if errors:
            failed = True
            print("%s: FAIL: %s" % (name, "; ".join(errors)))
        else:
            print("%s: OK" % name)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
