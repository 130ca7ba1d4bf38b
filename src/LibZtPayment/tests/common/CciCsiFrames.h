#pragma once

#include <QByteArray>

// CCI/CSI frames as they travel on the line, built and taken apart independently of the library's helpers so
// that tests can judge them: STX, the command letter, the data, ETX, two upper-case hexadecimal check digits
// (exclusive-or of the bytes from the letter through ETX), ETB; a device answer starts with ACK.
namespace ccicsiframes {

constexpr char stx = 0x02;
constexpr char etx = 0x03;
constexpr char ack = 0x06;
constexpr char etb = 0x17;

inline QByteArray checkDigits(QByteArray const &letterThroughEtx)
{
    unsigned value = 0;
    for (char const c : letterThroughEtx)
        value ^= static_cast<unsigned char>(c);
    static char const hex[] = "0123456789ABCDEF";
    return QByteArray(1, hex[(value >> 4) & 0xF]) + QByteArray(1, hex[value & 0xF]);
}

inline QByteArray frame(char letter, QByteArray const &data)
{
    QByteArray const body = QByteArray(1, letter) + data + QByteArray(1, etx);
    return QByteArray(1, stx) + body + checkDigits(body) + QByteArray(1, etb);
}

// A device's answer on the line: ACK followed by the frame.
inline QByteArray answer(char letter, QByteArray const &data) { return QByteArray(1, ack) + frame(letter, data); }

// The data field of an answer as the protocol hands it to the device: the bytes between the command letter
// and ETX. False when the bytes are no whole answer or its check digits are wrong.
inline bool dataField(QByteArray const &line, QByteArray *data)
{
    if (line.size() < 7 || line.at(0) != ack || line.at(1) != stx || line.at(line.size() - 1) != etb
        || line.at(line.size() - 4) != etx)
        return false;
    QByteArray const body = line.mid(2, line.size() - 5);
    if (checkDigits(body) != line.mid(line.size() - 3, 2))
        return false;
    *data = body.mid(1, body.size() - 2);
    return true;
}

} // namespace ccicsiframes
