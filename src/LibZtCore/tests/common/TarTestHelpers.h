/*
 * Builds tar archives in memory: a test concatenates the results of tarMember() and closes the
 * archive with tarEnd(), two zero blocks.
 */
#pragma once

#include <QByteArray>

#include <cstring>

// One member of a ustar archive: header block and content padded to whole blocks.
inline QByteArray tarMember(QByteArray const &name, char type, QByteArray const &content = QByteArray(),
    QByteArray const &linkName = QByteArray())
{
    QByteArray header(512, '\0');
    // Copies without a length check, so a value must fit its field; name and linkName have 100
    // bytes each.
    auto const put = [&header](int offset, QByteArray const &value) {
        std::memcpy(header.data() + offset, value.constData(), size_t(value.size()));
    };
    put(0, name);
    put(100, "0000644");
    put(108, "0000000");
    put(116, "0000000");
    put(124, QByteArray::number(content.size(), 8).rightJustified(11, '0'));
    put(136, "00000000000");
    header[156] = type;
    put(157, linkName);
    put(257,
        QByteArray("ustar\0"
                   "00",
            8));
    put(329, "0000000");
    put(337, "0000000");
    // The checksum counts its own field as eight spaces, so it is summed after the other fields
    // are in place and written last.
    put(148, QByteArray(8, ' '));
    int sum = 0;
    for (char byte : qAsConst(header))
        sum += static_cast<unsigned char>(byte);
    put(148, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
    QByteArray padded = content;
    // Content of 700 bytes gets 324 zeros; the outer modulo keeps 0 or 512 bytes from gaining an
    // extra block.
    padded.append(QByteArray((512 - content.size() % 512) % 512, '\0'));
    return header + padded;
}

inline QByteArray tarEnd() { return QByteArray(1024, '\0'); }
