#!/usr/bin/env python3
"""Checks EVA-DTS report files against the public EVA-DTS data transfer standard.

Usage: evadts_check.py [--se-without-se] [--summary SUMMARY] FILE...

Every file holds the bytes of one report. A report is a sequence of segments, each ending with CR LF, whose
fields are separated by "*" and whose first field is the segment identifier. The transmission header DXS comes
first and the transmission trailer DXE last; between them the transaction set runs from ST (right after DXS) to
SE, and G85 is its last segment before SE. G85 holds the CRC-16 (CRC-16/ARC) of the bytes from the "S" of ST to
the CR LF that ends the segment before G85, written as four hexadecimal digits. SE01 is the number of segments
of the transaction set, ST and SE included; with --se-without-se the SE segment itself is not counted. SE02
repeats ST02.

Every segment is one of the blocks of the data dictionary listed in LAYOUTS, with no more data elements than its
layout holds; the elements of numeric type (N) hold a base-10 integer, a leading minus allowed, or nothing. Each
event block EA1 is followed by the EA2 block of the same event, and each EA2 follows its EA1.

--summary writes a JSON array to SUMMARY with one object per file, in the order of the arguments:
{"file": name, "ok": bool, "errors": [text...], "segments": [[identifier, element 1, element 2, ...]...]}.

Exit status 0 when every file passes, 1 otherwise; one line per file on the standard output.
"""

import json
import re
import sys

import crcmod.predefined

IDENTIFIER = re.compile(rb"^[A-Z][A-Z0-9]{1,2}[0-9]*$")
NUMERIC = re.compile(rb"^-?[0-9]+$")
CRC16 = crcmod.predefined.mkCrcFun("crc-16")  # CRC-16/ARC: polynomial 0x8005 reflected, initial 0


def _all(count):
    return frozenset(range(1, count + 1))


# The data dictionary's blocks: the number of data elements each may hold and the element numbers of numeric
# type. Free text (AN) elements, dates written by the machine as digits included, are not listed as numeric
# unless the dictionary types them N.
LAYOUTS = {
    # Envelope.
    b"DXS": (6, frozenset({4})),
    b"ST": (2, _all(2)),
    b"G85": (1, frozenset()),
    b"SE": (2, _all(2)),
    b"DXE": (2, _all(2)),
    # Machine: identification, currency, date and time, control board.
    b"ID1": (8, frozenset({3, 7, 8})),
    b"ID4": (3, frozenset({1, 2})),
    b"ID5": (6, frozenset({1, 2})),
    b"CB1": (4, frozenset()),
    # Events, read-outs, initialisation, maintenance.
    b"EA1": (6, frozenset({2, 3, 4, 5})),
    b"EA2": (8, frozenset({2, 3, 5, 6})),
    b"EA3": (11, frozenset({1, 2, 3, 5, 6, 8, 9, 10})),
    b"EA4": (2, _all(2)),
    b"EA6": (3, frozenset({1, 2})),
    # Machine-specific information.
    b"MA1": (4, frozenset()),
    b"MA2": (4, frozenset()),
    b"MA5": (11, frozenset()),
    # Vends: paid, test, free.
    b"VA1": (8, _all(8)),
    b"VA2": (4, _all(4)),
    b"VA3": (4, _all(4)),
    # Coin mechanism.
    b"CA1": (4, frozenset()),
    b"CA2": (8, _all(8)),
    b"CA3": (12, _all(12)),
    b"CA4": (10, _all(10)),
    b"CA8": (2, _all(2)),
    b"CA9": (2, _all(2)),
    b"CA10": (4, _all(4)),
    b"CA15": (10, _all(10)),
    b"CA17": (5, _all(5)),
    # Tokens.
    b"TA2": (8, _all(8)),
    b"TA3": (4, frozenset({1, 2})),
    b"TA5": (4, frozenset({1, 2})),
    b"TA7": (6, frozenset({2, 5})),
    b"TA10": (2, _all(2)),
    # Bill validator.
    b"BA1": (4, frozenset()),
    # Cashless devices 1 and 2.
    b"DA1": (4, frozenset()),
    b"DA2": (8, _all(8)),
    b"DA3": (4, frozenset({1, 2})),
    b"DA4": (4, frozenset({1, 2})),
    b"DA5": (8, _all(8)),
    b"DB1": (4, frozenset()),
    b"DB2": (8, _all(8)),
    b"DB3": (4, frozenset({1, 2})),
    b"DB4": (4, frozenset({1, 2})),
    b"DB5": (8, _all(8)),
    # Products, their sales per payment device and price list, options, ingredients, price lists.
    b"PA1": (9, frozenset({2})),
    b"PA2": (12, _all(12)),
    b"PA3": (4, _all(4)),
    b"PA4": (6, _all(6)),
    b"PA5": (5, frozenset()),
    b"PA6": (3, frozenset()),
    b"PA7": (8, frozenset({3, 4, 5, 6, 7, 8})),
    b"PP1": (8, frozenset({1, 2, 4, 5, 6, 7, 8})),
    b"SA2": (4, frozenset({2, 3})),
    b"LA1": (5, frozenset({1, 3, 4, 5})),
    # Audit module.
    b"AM1": (4, frozenset()),
}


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


def check_layouts(segments):
    """Blocks of the dictionary, element counts and numeric elements."""
    errors = []
    for start, _end, line in segments:
        fields = line.split(b"*")
        identifier = fields[0]
        layout = LAYOUTS.get(identifier)
        if layout is None:
            if IDENTIFIER.match(identifier):
                errors.append("%s at byte %d is not a block of the data dictionary"
                              % (identifier.decode("latin-1"), start))
            continue
        count, numeric = layout
        name = identifier.decode("latin-1")
        if len(fields) - 1 > count:
            errors.append("%s at byte %d has %d elements, its layout holds %d"
                          % (name, start, len(fields) - 1, count))
        for number, value in enumerate(fields[1:], 1):
            if number in numeric and value and not NUMERIC.match(value):
                errors.append("%s%02d at byte %d is not numeric: %r" % (name, number, start, value))
    return errors


def check_event_pairs(segments):
    """Every EA1 directly followed by the EA2 of the same event, every EA2 directly after its EA1."""
    errors = []
    lines = [line.split(b"*") for _start, _end, line in segments]
    for index, fields in enumerate(lines):
        start = segments[index][0]
        if fields[0] == b"EA1":
            following = lines[index + 1] if index + 1 < len(lines) else [b""]
            if following[0] != b"EA2":
                errors.append("EA1 at byte %d is not followed by EA2" % start)
            elif fields[1:2] != following[1:2]:
                errors.append("EA1 at byte %d and the EA2 after it name different events: %r, %r"
                              % (start, fields[1:2], following[1:2]))
        elif fields[0] == b"EA2":
            if index == 0 or lines[index - 1][0] != b"EA1":
                errors.append("EA2 at byte %d does not follow an EA1" % start)
    return errors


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
    errors += check_layouts(segments)
    errors += check_event_pairs(segments)
    if names[0] != b"DXS":
        errors.append("the report does not start with DXS")
    if names[-1] != b"DXE":
        errors.append("the report does not end with DXE")
    if names.count(b"DXS") != 1 or names.count(b"DXE") != 1:
        errors.append("DXS and DXE must appear once each")
    try:
        st = names.index(b"ST")
        g85 = names.index(b"G85", st)
        se = names.index(b"SE", g85)
    except ValueError:
        return errors + ["missing ST, G85 or SE in this order"]
    if names.count(b"ST") != 1 or names.count(b"SE") != 1 or names.count(b"G85") != 1:
        errors.append("ST, G85 and SE must appear once each")
    if st != 1:
        errors.append("ST must follow DXS")
    if g85 + 1 != se:
        errors.append("G85 must be the last segment before SE")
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


def summarize(name, data, errors):
    """The file's verdict and its segments as the checker read them (Latin-1 texts)."""
    segments = []
    for line in data.split(b"\r\n"):
        if line:
            segments.append([field.decode("latin-1") for field in line.split(b"*")])
    return {"file": name, "ok": not errors, "errors": errors, "segments": segments}


def main(argv):
    se_without_se = False
    summary = None
    files = []
    arguments = iter(argv)
    for argument in arguments:
        if argument == "--se-without-se":
            se_without_se = True
        elif argument == "--summary":
            summary = next(arguments, None)
            if summary is None:
                print(__doc__)
                return 2
        else:
            files.append(argument)
    if not files:
        print(__doc__)
        return 2
    failed = False
    summaries = []
    for name in files:
        with open(name, "rb") as f:
            data = f.read()
        errors = check(data, se_without_se)
        if errors:
            failed = True
            print("%s: FAIL: %s" % (name, "; ".join(errors)))
        else:
            print("%s: OK" % name)
        summaries.append(summarize(name, data, errors))
    if summary is not None:
        with open(summary, "w", encoding="utf-8") as f:
            json.dump(summaries, f)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
