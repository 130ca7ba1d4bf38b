#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// The IPv4 addresses ("127.0.0.1:5133") that listen on a TCP port, read from /proc/net/tcp and /proc/net/tcp6.
inline QStringList listeningAddresses(quint16 port)
{
    QStringList found;
    for (QString const &table : { QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6") }) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine();
        while (!file.atEnd()) {
            QStringList const fields = QString::fromLatin1(file.readLine()).simplified().split(QLatin1Char(' '));
            // The local address, then the state: 0A is LISTEN.
            if (fields.size() < 4 || fields.at(3) != QLatin1String("0A"))
                continue;
            QStringList const local = fields.at(1).split(QLatin1Char(':'));
            if (local.size() != 2 || local.at(1).toUInt(nullptr, 16) != port)
                continue;
            QString const hex = local.at(0);
            if (hex.size() == 8) {
                quint32 const value = hex.toUInt(nullptr, 16);
                found.append(QStringLiteral("%1.%2.%3.%4:%5")
                                 .arg(value & 0xFF)
                                 .arg((value >> 8) & 0xFF)
                                 .arg((value >> 16) & 0xFF)
                                 .arg((value >> 24) & 0xFF)
                                 .arg(port));
            } else {
                found.append(QStringLiteral("[%1]:%2").arg(hex).arg(port));
            }
        }
    }
    return found;
}
