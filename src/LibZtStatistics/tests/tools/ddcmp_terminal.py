#!/usr/bin/env python3
"""A handheld audit terminal (or a telemetry unit) speaking DDCMP, written from the public DDCMP standard
and the EVA-DTS DDCMP application layer.

Usage: ddcmp_terminal.py DEVICE STEP... [options]      the terminal is the link's master
       ddcmp_terminal.py DEVICE slave [options]        the terminal answers the machine's master sessions
       ddcmp_terminal.py - crc --hex HEX              prints the CRC-16 of each comma-separated byte string

Master steps, run in order:
  start[:CODE]          START with the master baud-rate code CODE (0 by default); with a slave code in the STACK
                        the terminal switches its rate 300 ms later and starts again with code 0
  way                   who-are-you command with --pass, --secu, --date, --terminal; expects ACK and response
  way15, way17          who-are-you commands of 15 and 17 data bytes (expects silence)
  read:LIST[:OFF2]      read-data command (second offset word OFF2); receives the blocks; data goes to --out
  write:LIST[:open]     write-data command with the bytes of --data (announced length, or 0xFFFF and the
                        select flag on the last block with "open"), blocks of --block bytes
  finish                finish-communication command; expects its ACK
  badheader, baddata    the next data frame goes out once with a wrong header or data CRC first
  repeat                the next data frame goes out again after its answers; the repeated answers are recorded
  nak                   sends a NAK after the first block of the next read
  silence               leaves the first block of the next read unacknowledged and counts its repetitions
  stray                 sends a START out of turn
  huge                  sends a data-frame header claiming 16,383 bytes with 20 bytes behind it
  listen:SECONDS        records the frames the machine sends meanwhile
  wait:MS               sleeps

Frames: control 0x05 type flags b3 b4 address crc(2); data 0x81 count(14 bits) flags resp num address
hcrc(2) data crc(2). CRC-16 as DDCMP defines it: polynomial x^16+x^15+x^2+1 reflected, initial 0, low byte first.

One JSON object on the last line of the standard output: {"ok": bool, "error": str, ...}.
"""

import argparse
import json
import re
import sys
import time
import types

import crcmod.predefined
import serial

CRC16 = crcmod.predefined.mkCrcFun("crc-16")
ACK, NAK, REP, START, STACK = 1, 2, 3, 6, 7
RATES = {1: 1200, 2: 2400, 3: 4800, 4: 9600, 5: 19200, 6: 38400, 7: 57600, 8: 115200}


class Failure(Exception):
    pass


def crc_bytes(data):
    value = CRC16(bytes(data))
    return bytes([value & 0xFF, value >> 8])


def control(kind, b3=0, b4=0, flags=0x40):
    head = bytes([0x05, kind, flags, b3, b4, 1])
    return head + crc_bytes(head)


def data_frame(payload, resp, num, flags=0x40, bad_header=False, bad_data=False):
    count = len(payload)
    head = bytes([0x81, count & 0xFF, ((count >> 8) & 0x3F) | flags, resp, num, 1])
    hcrc = bytearray(crc_bytes(head))
    dcrc = bytearray(crc_bytes(payload))
    if bad_header:
        hcrc[0] ^= 0xFF
    if bad_data:
        dcrc[1] ^= 0xFF
    return head + bytes(hcrc) + bytes(payload) + bytes(dcrc)


def terminal_date(text):
    """The date a who-are-you command carries: "now", "now+1m" or "YYYY-MM-DD HH:MM". A date the calendar
    refuses (February 30, hour 24, month 13) is sent as written, as a faulty terminal would."""
    if text == "now":
        return time.localtime()
    if text == "now+1m":
        return time.localtime(time.time() + 60)
    try:
        return time.strptime(text, "%Y-%m-%d %H:%M")
    except ValueError:
        match = re.fullmatch(r"(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2})", text)
        if not match:
            raise
        year, month, day, hour, minute = (int(part) for part in match.groups())
        return types.SimpleNamespace(tm_year=year, tm_mon=month, tm_mday=day, tm_hour=hour, tm_min=minute)


def bcd(value):
    return ((value // 10) << 4) | (value % 10)


class Frame:
    def __init__(self, raw):
        self.raw = raw
        self.control = raw[0] == 0x05
        self.kind = raw[1] if self.control else None
        self.select = bool(raw[2] & 0x80)
        self.resp = raw[3]
        self.num = raw[4]
        self.payload = raw[8:-2] if not self.control else b""

    def short(self):
        if self.control:
            names = {ACK: "ACK", NAK: "NAK", REP: "REP", START: "START", STACK: "STACK"}
            return "%s %d %d" % (names.get(self.kind, "?"), self.raw[3], self.raw[4])
        return "DATA %d %s" % (self.num, self.payload[:2].hex())


class Link:
    def __init__(self, device, timeout):
        self.port = serial.Serial(device, 9600, timeout=0.02)
        self.timeout = timeout
        self.pending = bytearray()
        self.tx = 0
        self.rx = 0
        self.flags = 0x40
        self.rates = [9600]
        self.pushed = []

    def send(self, data):
        self.port.write(bytes(data))
        self.port.flush()

    def set_rate(self, rate):
        self.port.baudrate = rate
        self.rates.append(rate)

    def _fill(self, deadline):
        while time.monotonic() < deadline:
            chunk = self.port.read(self.port.in_waiting or 1)
            if chunk:
                self.pending += chunk
                return True
        return False

    def _take(self, count, deadline):
        while len(self.pending) < count:
            if not self._fill(deadline):
                return None
        data = bytes(self.pending[:count])
        del self.pending[:count]
        return data

    def frame(self, timeout=None):
        """The next frame with a good CRC, or None at the time-out."""
        if self.pushed:
            return self.pushed.pop(0)
        deadline = time.monotonic() + (self.timeout if timeout is None else timeout)
        while True:
            first = self._take(1, deadline)
            if first is None:
                return None
            if first[0] not in (0x05, 0x81):
                continue
            head = self._take(7, deadline)
            if head is None:
                return None
            raw = first + head
            if raw[6:8] != crc_bytes(raw[:6]):
                raise Failure("bad header CRC in %s" % raw.hex())
            if raw[0] == 0x81:
                count = raw[1] | ((raw[2] & 0x3F) << 8)
                rest = self._take(count + 2, deadline)
                if rest is None:
                    return None
                raw += rest
                if raw[-2:] != crc_bytes(raw[8:-2]):
                    raise Failure("bad data CRC in %s" % raw[:16].hex())
            return Frame(raw)

    def silent_for(self, seconds):
        return self.frame(seconds) is None

    def ack(self):
        self.send(control(ACK, self.rx, 0, self.flags))

    def new_data(self, frame):
        """True for a data frame not seen before; a repeated one is acknowledged again."""
        if frame.num == self.rx:
            self.ack()
            return False
        self.rx = frame.num
        return True


class Master:
    def __init__(self, link, options, result):
        self.link = link
        self.opt = options
        self.result = result
        self.fault = None
        self.repeated = []

    def expect_control(self, kind, what, timeout=None):
        early = []
        try:
            while True:
                frame = self.link.frame(timeout)
                if frame is None:
                    raise Failure("no %s" % what)
                if frame.control and frame.kind == kind:
                    return frame
                if frame.control and frame.kind == NAK:
                    raise Failure("NAK while waiting for %s" % what)
                if not frame.control:
                    early.append(frame)
        finally:
            self.link.pushed.extend(early)

    def expect_data(self, what, timeout=None):
        while True:
            frame = self.link.frame(timeout)
            if frame is None:
                raise Failure("no %s" % what)
            if frame.control:
                if frame.kind == NAK:
                    raise Failure("NAK while waiting for %s" % what)
                continue
            if self.link.new_data(frame):
                return frame

    def send_data(self, payload, final=False, answered=True):
        """Sends a data frame until its ACK comes, applying a pending fault first; returns the answer."""
        link = self.link
        link.tx = (link.tx + 1) & 0xFF
        flags = link.flags | (0x80 if final else 0)
        fault = None
        if self.fault in ("badheader", "baddata", "repeat"):
            fault, self.fault = self.fault, None
        if fault in ("badheader", "baddata"):
            link.send(data_frame(payload, link.rx, link.tx, flags, fault == "badheader", fault == "baddata"))
            if not link.silent_for(0.3):
                raise Failure("answer to a frame with a bad %s CRC" % fault[3:])
        good = data_frame(payload, link.rx, link.tx, flags)
        for attempt in range(4):
            link.send(good)
            frame = link.frame(1.0)
            early = []
            while frame is not None and not (frame.control and frame.kind == ACK and frame.resp == link.tx):
                if frame.control and frame.kind == NAK:
                    raise Failure("NAK to data frame %d" % link.tx)
                if not frame.control:
                    early.append(frame)
                frame = link.frame(1.0)
            link.pushed.extend(early)
            if frame is not None:
                break
        else:
            raise Failure("no ACK for data frame %d" % link.tx)
        answer = self.expect_data("answer") if answered else None
        if fault == "repeat":
            link.send(good)
            deadline = time.monotonic() + 0.8
            while time.monotonic() < deadline:
                again = link.frame(0.3)
                if again is None:
                    break
                self.repeated.append(again.short())
            self.result["repeated"] = self.repeated
        return answer

    def start(self, code):
        link = self.link
        for attempt in range(4):
            link.send(control(START, 0, code, link.flags))
            try:
                stack = self.expect_control(STACK, "STACK", 1.0)
                break
            except Failure:
                continue
        else:
            raise Failure("no STACK")
        self.result.setdefault("stacks", []).append([stack.raw[3], stack.raw[4]])
        link.tx = 0
        link.rx = 0
        if stack.raw[3] != 0:
            time.sleep(0.3)
            link.set_rate(RATES[stack.raw[3]])
            self.start(0)

    def way(self, length=16):
        opt = self.opt
        when = terminal_date(opt.date)
        payload = bytes([0x77, 0xE0, 0x00, opt.secu & 0xFF, opt.secu >> 8, opt.passcode & 0xFF, opt.passcode >> 8,
                         bcd(when.tm_mday), bcd(when.tm_mon), bcd(when.tm_year % 100), bcd(when.tm_hour),
                         bcd(when.tm_min), 0, opt.terminal & 0xFF, opt.terminal >> 8, 0x41])
        if length != 16:
            payload = (payload + b"\x00")[:length]
            link = self.link
            link.tx = (link.tx + 1) & 0xFF
            link.send(data_frame(payload, link.rx, link.tx, link.flags))
            silent = link.silent_for(0.8)
            link.tx = (link.tx - 1) & 0xFF
            self.result.setdefault("way%d" % length, silent)
            return
        answer = self.send_data(payload)
        body = answer.payload
        response = {"accepted": body[2] == 1, "length": len(body)}
        if len(body) == 21:
            response.update(secu=body[3] | (body[4] << 8), passcode=body[5] | (body[6] << 8),
                            serial=body[7:15].decode("utf-8", "replace"), block=body[19] | (body[20] << 8),
                            bytes15=list(body[15:19]))
        self.result["way"] = response
        self.link.ack()
        if not response["accepted"]:
            self.result["reset"] = self.link.silent_for(0.3)

    def read(self, listno, offset2=0):
        answer = self.send_data(bytes([0x77, 0xE2, 0, listno, 0, 0, 0, offset2 & 0xFF, offset2 >> 8]))
        body = answer.payload
        self.link.ack()
        read = {"response": body.hex(), "sizes": [], "selects": [], "numbers": []}
        self.result.setdefault("reads", []).append(read)
        if body[2] != 1:
            read["followed"] = not self.link.silent_for(0.3)
            return
        announced = body[7] | (body[8] << 8)
        read["announced"] = announced
        data = bytearray()
        while True:
            frame = self.expect_data("block %d" % len(read["sizes"]), 10.0)
            if frame.payload[0] != 0x99:
                raise Failure("not application data: %s" % frame.payload[:2].hex())
            block = frame.payload[2:]
            read["sizes"].append(len(block))
            read["numbers"].append(frame.payload[1])
            read["selects"].append(frame.select)
            data += block
            if self.fault == "silence":
                # The block is not acknowledged: count its repetitions until the machine gives up.
                self.fault = None
                repeats = 0
                while self.link.frame(1.5) is not None:
                    repeats += 1
                read["repeats"] = repeats
                return
            if self.fault == "nak":
                self.fault = None
                self.link.send(control(NAK, self.link.rx, 0, self.link.flags))
                read["reset"] = self.link.silent_for(0.3)
                return
            self.link.ack()
            if (announced == 0xFFFF and frame.select) or (announced != 0xFFFF and len(data) >= announced):
                break
        read["length"] = len(data)
        if self.opt.out:
            with open(self.opt.out, "wb") as out:
                out.write(data)

    def write(self, listno, open_length):
        with open(self.opt.data, "rb") as source:
            data = source.read()
        length = 0xFFFF if open_length else len(data)
        answer = self.send_data(bytes([0x77, 0xE3, 0, listno, length & 0xFF, length >> 8]))
        self.link.ack()
        accepted = answer.payload[2] == 1
        write = {"accepted": accepted, "response": answer.payload.hex()}
        self.result.setdefault("writes", []).append(write)
        size = self.opt.block
        blocks = [data[i:i + size] for i in range(0, len(data), size)] or [b""]
        for number, block in enumerate(blocks):
            self.send_data(bytes([0x99, number & 0xFF]) + block, final=open_length and number == len(blocks) - 1,
                           answered=False)
        write["blocks"] = len(blocks)

    def finish(self):
        link = self.link
        link.tx = (link.tx + 1) & 0xFF
        link.send(data_frame(bytes([0x77, 0xFF]), link.rx, link.tx, link.flags))
        ack = self.expect_control(ACK, "finish ACK", 1.5)
        self.result["finished"] = ack.resp == link.tx
        self.result["afterFinish"] = link.silent_for(0.3)

    def run(self, steps):
        for step in steps:
            parts = step.split(":")
            name = parts[0]
            if name == "start":
                self.start(int(parts[1]) if len(parts) > 1 else 0)
            elif name == "way":
                self.way()
            elif name in ("way15", "way17"):
                self.way(int(name[3:]))
            elif name == "read":
                self.read(int(parts[1]), int(parts[2]) if len(parts) > 2 else 0)
            elif name == "write":
                self.write(int(parts[1]), len(parts) > 2 and parts[2] == "open")
            elif name == "finish":
                self.finish()
            elif name in ("badheader", "baddata", "repeat", "nak", "silence"):
                self.fault = name
            elif name == "stray":
                self.link.send(control(START, 0, 0, self.link.flags))
                self.result["strayAnswered"] = not self.link.silent_for(0.3)
            elif name == "huge":
                head = bytes([0x81, 0xFF, 0x7F, self.link.rx, (self.link.tx + 1) & 0xFF, 1])
                self.link.send(head + crc_bytes(head) + bytes(20))
                self.result["hugeAnswered"] = not self.link.silent_for(0.3)
            elif name == "listen":
                frames = []
                deadline = time.monotonic() + float(parts[1])
                while time.monotonic() < deadline:
                    frame = self.link.frame(max(0.0, deadline - time.monotonic()))
                    if frame is not None:
                        frames.append(frame.short())
                self.result["heard"] = frames
            elif name == "wait":
                time.sleep(int(parts[1]) / 1000.0)
            else:
                raise Failure("unknown step %s" % step)


def slave(link, opt, result):
    """Answers the machine's sessions until it has been idle for --idle seconds."""
    sessions = []
    session = None
    out = bytearray()
    write = None
    while True:
        frame = link.frame(opt.idle)
        if frame is None:
            break
        if frame.control:
            if frame.kind == START:
                code = frame.raw[4]
                session = {"starts": [code], "events": []}
                sessions.append(session)
                sbd = code if (code and not opt.refuse_rate) else 0
                link.tx = 0
                link.rx = 0
                link.send(control(STACK, sbd, code, link.flags))
                if sbd:
                    time.sleep(0.2)
                    link.set_rate(RATES[sbd])
                    start = link.frame(3.0)
                    if start is None or not start.control or start.kind != START:
                        raise Failure("no second START")
                    session["starts"].append(start.raw[4])
                    link.send(control(STACK, 0, 0, link.flags))
            continue
        if not link.new_data(frame):
            continue
        link.ack()
        body = frame.payload
        if body[0] == 0x77 and body[1] == 0xE0:
            session["way"] = {"secu": body[3] | (body[4] << 8), "passcode": body[5] | (body[6] << 8),
                              "date": list(body[7:13]), "length": len(body)}
            if opt.refuse_way:
                reply = bytes([0x88, 0xE0, 0x00, 0x01])
            else:
                reply = bytes([0x88, 0xE0, 0x01, 0, 0, 0, 0]) + b"TELEM001" + bytes([1, 1, 0, 0, 0x00, 0x02])
            link.tx = (link.tx + 1) & 0xFF
            link.send(data_frame(reply, link.rx, link.tx, link.flags))
        elif body[0] == 0x77 and body[1] == 0xE3:
            write = {"list": body[3], "announced": body[4] | (body[5] << 8), "sizes": [], "selects": []}
            session["events"].append(write)
            link.tx = (link.tx + 1) & 0xFF
            link.send(data_frame(bytes([0x88, 0xE3, 0 if opt.refuse_write else 1]), link.rx, link.tx, link.flags))
        elif body[0] == 0x99 and write is not None:
            write["sizes"].append(len(body) - 2)
            write["selects"].append(frame.select)
            out += body[2:]
        elif body[0] == 0x77 and body[1] == 0xFF:
            session["finished"] = True
    result["sessions"] = sessions
    result["rates"] = link.rates
    if opt.out:
        with open(opt.out, "wb") as target:
            target.write(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("device")
    parser.add_argument("steps", nargs="+")
    parser.add_argument("--pass", dest="passcode", type=int, default=0)
    parser.add_argument("--secu", type=int, default=0)
    parser.add_argument("--terminal", type=int, default=0x1234)
    parser.add_argument("--date", default="now")
    parser.add_argument("--out")
    parser.add_argument("--data")
    parser.add_argument("--block", type=int, default=200)
    parser.add_argument("--hex", default="")
    parser.add_argument("--idle", type=float, default=3.0)
    parser.add_argument("--refuse-way", action="store_true")
    parser.add_argument("--refuse-write", action="store_true")
    parser.add_argument("--refuse-rate", action="store_true")
    opt = parser.parse_args()
    if opt.steps == ["crc"]:
        print(",".join(crc_bytes(bytes.fromhex(part))[::-1].hex() for part in opt.hex.split(",")))
        return 0
    result = {"ok": True, "error": ""}
    link = None
    try:
        link = Link(opt.device, 2.0)
        if opt.steps == ["slave"]:
            # The port is open (opening it drops pending input): the machine may start now.
            sys.stderr.write("ready\n")
            sys.stderr.flush()
            slave(link, opt, result)
        else:
            Master(link, opt, result).run(opt.steps)
    except (Failure, serial.SerialException, OSError) as error:
        result["ok"] = False
        result["error"] = str(error)
    if link is not None:
        result["rates"] = link.rates
    print(json.dumps(result))
    sys.stdout.flush()
    return 0 if result["ok"] else 1


if __name__ == "__main__":
    sys.exit(main())
