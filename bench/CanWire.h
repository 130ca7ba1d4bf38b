#pragma once

#include <QtGlobal>

#include <ctime>

// Wire time of CAN traffic on the machine's 125 kbit/s bus, for the benchmarks that compare the controller's
// own time with it.
namespace canwire {

constexpr double BitRate = 125000.0;

// Bits of one extended CAN frame with n data bytes on the wire, bit stuffing left out: start, 29-bit
// identifier with SRR, IDE and RTR, two reserved bits, length, data, CRC with delimiter, ACK slot with
// delimiter, end of frame and the gap to the next frame.
constexpr int frameBits(int dataBytes) { return 1 + 29 + 3 + 2 + 4 + 8 * dataBytes + 16 + 2 + 7 + 3; }

// One message's frames (marker, command, length, payload, check byte in 8-byte frames) and its
// acknowledgement.
inline double messageBits(int payload)
{
    int bytes = 1 + 2 + 2 + payload + 1;
    double bits = frameBits(6);
    for (; bytes > 0; bytes -= 8)
        bits += frameBits(qMin(bytes, 8));
    return bits;
}

constexpr double seconds(double bits) { return bits / BitRate; }

// CPU time of the calling thread.
inline double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace canwire
