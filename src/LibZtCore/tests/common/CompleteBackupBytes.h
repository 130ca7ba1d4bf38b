#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QtEndian>

// The header of a complete backup, worked out from the format's description alone: format byte 4, flags
// 0x1C, the metadata length and its complement (little-endian), the metadata's SHA-1, the metadata, "0" and
// the SHA-1 of "not valid hash". The tar archive follows it unenciphered.
inline QByteArray completeBackupHeader(QByteArray const &metadata)
{
    QByteArray header;
    header.append(char(0x04));
    header.append(char(0x1C));
    char length[4];
    qToLittleEndian<qint32>(qint32(metadata.size()), length);
    header.append(length, 4);
    qToLittleEndian<quint32>(~quint32(metadata.size()), length);
    header.append(length, 4);
    header.append(QCryptographicHash::hash(metadata, QCryptographicHash::Sha1));
    header.append(metadata);
    header.append('0');
    header.append(QCryptographicHash::hash("not valid hash", QCryptographicHash::Sha1));
    return header;
}
