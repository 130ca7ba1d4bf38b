#!/usr/bin/env python3
"""A handheld audit terminal speaking DEX/UCS, written from the public UCS standard.

Usage: audit_terminal.py DEVICE SCENARIO [options]

Scenarios:
  read    the terminal reads the machine's report (first handshake "R"); the report goes to --out
  write   the terminal writes the lines of --data to the machine (first handshake "S")
  slave   the terminal answers the machine, which sends its events as DEX/UCS master
  checksum  the first HS1 checksum is wrong, then a good read
  operation an operation character "X" is refused, then a good read
  digit   after the first block the wrong acknowledgement digit is sent once, then a good read
  overlong a write whose first block never ends, then (after the machine's reset) a good read
  silence a read that goes silent after the first block: counts the blocks received for --listen seconds
  crc     prints the CRC-16/ARC of --data (hexadecimal), DLE left out

Frames: ENQ, EOT; DLE "0"/"1"; HS1 request DLE SOH id(10) op rev(6) DLE ETX crc; HS2 response DLE SOH code(2)
id(10) rev(6) DLE ETX crc; data DLE STX data DLE ETB/ETX crc. The CRC is CRC-16/ARC over the bytes after DLE SOH
or DLE STX up to ETX/ETB, every DLE left out, sent low byte first.

One JSON object on the standard output: {"ok": bool, "error": str, ...}.
"""

import argparse
import json
import sys
import time

import crcmod.predefined
import serial

SOH, STX, ETX, EOT, ENQ, DLE, ETB = 0x01, 0x02, 0x03, 0x04, 0x05, 0x10, 0x17
CRC16 = crcmod.predefined.mkCrcFun("crc-16")


class Failure(Exception):
    pass


def crc(body):
    return CRC16(bytes(b for b in body if b != DLE))


def with_crc(frame):
    value = crc(frame[2:])
    return frame + bytes([value & 0xFF, value >> 8])


def field(text, width):
    return text.encode("latin-1")[:width].rjust(width, b"0")


class Link:
    def __init__(self, device, timeout):
        self.port = serial.Serial(device, 9600, timeout=0.05)
        self.timeout = timeout
        self.pending = bytearray()

    def send(self, data):
        self.port.write(bytes(data))
        self.port.flush()

    def _fill(self, deadline):
        while time.monotonic() < deadline:
            chunk = self.port.read(self.port.in_waiting or 1)
            if chunk:
                self.pending += chunk
                return True
        return False

    def read(self, count, timeout=None):
        deadline = time.monotonic() + (timeout if timeout is not None else self.timeout)
        while len(self.pending) < count:
            if not self._fill(deadline):
                raise Failure("timeout waiting for %d bytes, have %s" % (count, self.pending.hex()))
        data = bytes(self.pending[:count])
        del self.pending[:count]
        return data

    def expect(self, data, what, timeout=None):
        got = self.read(len(data), timeout)
        if got != bytes(data):
            raise Failure("expected %s (%s), got %s" % (what, bytes(data).hex(), got.hex()))

    def read_block(self, timeout=None):
        """A frame DLE STX/SOH ... DLE ETX/ETB crc; returns (body, last)."""
        deadline = time.monotonic() + (timeout if timeout is not None else self.timeout)
        head = self.read(2, timeout)
        if head[0] != DLE or head[1] not in (SOH, STX):
            raise Failure("bad frame start %s" % head.hex())
        frame = bytearray(head)
        while True:
            while len(self.pending) < 1:
                if not self._fill(deadline):
                    raise Failure("timeout in frame %s" % frame.hex())
            frame.append(self.pending.pop(0))
            if len(frame) >= 4 and frame[-2] == DLE and frame[-1] in (ETX, ETB):
                break
        frame += self.read(2, timeout)
        if crc(frame[2:-2]) != frame[-2] | (frame[-1] << 8):
            raise Failure("bad checksum in %s" % frame.hex())
        return bytes(frame[2:-4]), frame[-3] == ETX

    def silent_for(self, seconds):
        deadline = time.monotonic() + seconds
        return not self._fill(deadline)


def hs1_request(op, ident, rev):
    return with_crc(bytes([DLE, SOH]) + field(ident, 10) + op.encode() + field(rev, 6) + bytes([DLE, ETX]))


def hs2_response(code, ident, rev):
    return with_crc(bytes([DLE, SOH]) + (b"%02d" % code) + field(ident, 10) + field(rev, 6) + bytes([DLE, ETX]))


def handshakes(link, op, ident, rev, result, bad_crc=False, bad_op=False):
    """The terminal's two handshakes as master of the link."""
    link.send([ENQ])
    link.expect([DLE, 0x30], "DLE0")
    if bad_crc:
        request = bytearray(hs1_request(op, ident, rev))
        request[-1] ^= 0xFF
        link.send(request)
        if not link.silent_for(0.5):
            raise Failure("answer to a bad checksum: %s" % link.pending.hex())
    if bad_op:
        link.send(hs1_request("X", ident, rev))
        if not link.silent_for(0.5):
            raise Failure("answer to a bad operation: %s" % link.pending.hex())
    link.send(hs1_request(op, ident, rev))
    link.expect([DLE, 0x31], "DLE1")
    link.send([EOT])
    link.expect([ENQ], "ENQ")
    link.send([DLE, 0x30])
    body, _ = link.read_block()
    if len(body) != 18:
        raise Failure("HS2 response of %d bytes" % len(body))
    result["hs2"] = {"code": body[0:2].decode("latin-1"), "id": body[2:12].decode("latin-1"),
                     "rev": body[12:18].decode("latin-1")}
    link.send([DLE, 0x31])
    link.expect([EOT], "EOT")


def read_report(link, args, result, wrong_digit=False, go_silent=False):
    handshakes(link, "R", args.id, args.rev, result, args.scenario == "checksum", args.scenario == "operation")
    link.expect([ENQ], "ENQ before data")
    link.send([DLE, 0x30])
    report = bytearray()
    blocks = 0
    digit = 1
    while True:
        body, last = link.read_block()
        blocks += 1
        if go_silent:
            # Count what comes again while nothing answers.
            deadline = time.monotonic() + args.listen
            while time.monotonic() < deadline:
                try:
                    link.read_block(timeout=max(0.01, deadline - time.monotonic()))
                    blocks += 1
                except Failure:
                    pass
            result["blocks"] = blocks
            return
        if wrong_digit and blocks == 1:
            link.send([DLE, 0x30 + (1 - digit)])
            again, _ = link.read_block()
            if again != body:
                raise Failure("the block sent again differs")
            result["retransmitted"] = True
        report += body
        link.send([DLE, 0x30 + digit])
        digit ^= 1
        if last:
            break
    link.expect([EOT], "last EOT")
    result["blocks"] = blocks
    with open(args.out, "wb") as out:
        out.write(report)


def write_data(link, args, result, overlong=False):
    handshakes(link, "S", args.id, args.rev, result)
    if overlong:
        link.send(bytes([DLE, STX]) + b"A" * 16400)
        return
    with open(args.data, "rb") as source:
        data = source.read()
    blocks = [data[i:i + 100] for i in range(0, len(data), 100)] or [b""]
    digit = 0
    for index, block in enumerate(blocks):
        last = index == len(blocks) - 1
        link.send(with_crc(bytes([DLE, STX]) + block + bytes([DLE, ETX if last else ETB])))
        link.expect([DLE, 0x30 + digit], "DLE%d" % digit)
        digit ^= 1
    link.send([EOT])
    result["blocks"] = len(blocks)


def play_slave(link, args, result):
    link.expect([ENQ], "ENQ", timeout=args.wait)
    link.send([DLE, 0x30])
    body, _ = link.read_block()
    if len(body) != 17:
        raise Failure("HS1 request of %d bytes" % len(body))
    result["hs1"] = {"id": body[0:10].decode("latin-1"), "op": body[10:11].decode("latin-1"),
                     "rev": body[11:17].decode("latin-1")}
    link.send([DLE, 0x31])
    link.expect([EOT], "EOT")
    link.send([ENQ])
    link.expect([DLE, 0x30], "DLE0")
    link.send(hs2_response(0, args.id, args.rev))
    link.expect([DLE, 0x31], "DLE1")
    link.send([EOT])
    data = bytearray()
    digit = 0
    blocks = 0
    sizes = []
    while True:
        first = link.read(1)
        if first[0] == EOT:
            break
        link.pending[0:0] = first
        body, last = link.read_block()
        blocks += 1
        sizes.append(len(body))
        data += body
        link.send([DLE, 0x30 + digit])
        digit ^= 1
    result["sizes"] = sizes
    result["blocks"] = blocks
    with open(args.out, "wb") as out:
        out.write(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("device")
    parser.add_argument("scenario")
    parser.add_argument("--id", default="TERM001234")
    parser.add_argument("--rev", default="R01L01")
    parser.add_argument("--out", default="report.txt")
    parser.add_argument("--data", default="")
    parser.add_argument("--timeout", type=float, default=15.0)
    parser.add_argument("--wait", type=float, default=30.0)
    parser.add_argument("--listen", type=float, default=2.0)
    args = parser.parse_args()
    if args.scenario == "crc":
        print("%04x" % crc(args.data.encode("latin-1").replace(b"\\x10", bytes([DLE]))))
        return 0
    result = {"ok": False, "error": ""}
    try:
        link = Link(args.device, args.timeout)
        if args.scenario in ("read", "checksum", "operation"):
            read_report(link, args, result)
        elif args.scenario == "digit":
            read_report(link, args, result, wrong_digit=True)
        elif args.scenario == "silence":
            read_report(link, args, result, go_silent=True)
        elif args.scenario == "write":
            write_data(link, args, result)
        elif args.scenario == "overlong":
            write_data(link, args, result, overlong=True)
            # The machine refuses everything until its reset; a new read-out then succeeds.
            deadline = time.monotonic() + args.wait
            while True:
                link.pending.clear()
                link.send([ENQ])
                try:
                    link.expect([DLE, 0x30], "DLE0", timeout=0.3)
                    break
                except Failure:
                    if time.monotonic() > deadline:
                        raise
            args.scenario = "read"
            # The ENQ was answered: go on from the first handshake's request.
            link.send(hs1_request("R", args.id, args.rev))
            link.expect([DLE, 0x31], "DLE1")
            link.send([EOT])
            link.expect([ENQ], "ENQ")
            link.send([DLE, 0x30])
            link.read_block()
            link.send([DLE, 0x31])
            link.expect([EOT], "EOT")
            link.expect([ENQ], "ENQ before data")
            link.send([DLE, 0x30])
            report = bytearray()
            digit = 1
            while True:
                body, last = link.read_block()
                report += body
                link.send([DLE, 0x30 + digit])
                digit ^= 1
                if last:
                    break
            link.expect([EOT], "last EOT")
            with open(args.out, "wb") as out:
                out.write(report)
        elif args.scenario == "slave":
            # The port is open (opening it drops pending input): the machine may start now.
            sys.stderr.write("ready\n")
            sys.stderr.flush()
            play_slave(link, args, result)
        else:
            raise Failure("unknown scenario " + args.scenario)
        result["ok"] = True
    except (Failure, serial.SerialException, OSError) as error:
        result["error"] = str(error)
    print(json.dumps(result))
    sys.stdout.flush()
    return 0 if result["ok"] else 1


if __name__ == "__main__":
    sys.exit(main())
