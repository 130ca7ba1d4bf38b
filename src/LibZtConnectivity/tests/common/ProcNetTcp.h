#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace procnettcp {

// One socket listening on the port: its IPv4 address ("127.0.0.1:5133", an IPv6 one in brackets) and inode.
struct Listener
{
    QString address;
    QString inode;
};

// Read from /proc/net/tcp and /proc/net/tcp6.
inline QList<Listener> listeners(quint16 port)
{
    QList<Listener> found;
    for (QString const &table : { QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6") }) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine();
        while (!file.atEnd()) {
            QStringList const fields = QString::fromLatin1(file.readLine()).simplified().split(QLatin1Char(' '));
            // The local address, then the state (0A is LISTEN); the inode is the tenth field.
            if (fields.size() < 10 || fields.at(3) != QLatin1String("0A"))
                continue;
            QStringList const local = fields.at(1).split(QLatin1Char(':'));
            if (local.size() != 2 || local.at(1).toUInt(nullptr, 16) != port)
                continue;
            QString const hex = local.at(0);
            Listener listener;
            listener.inode = fields.at(9);
            if (hex.size() == 8) {
                quint32 const value = hex.toUInt(nullptr, 16);
                listener.address = QStringLiteral("%1.%2.%3.%4:%5")
                                       .arg(value & 0xFF)
                                       .arg((value >> 8) & 0xFF)
                                       .arg((value >> 16) & 0xFF)
                                       .arg((value >> 24) & 0xFF)
                                       .arg(port);
            } else {
                listener.address = QStringLiteral("[%1]:%2").arg(hex).arg(port);
            }
            found.append(listener);
        }
    }
    return found;
}

// The inodes of the sockets the process holds open: its /proc/<pid>/fd links "socket:[<inode>]".
inline QStringList socketInodes(qint64 pid)
{
    QStringList inodes;
    QString const folder = QStringLiteral("/proc/%1/fd/").arg(pid);
    for (QString const &fd : QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        ssize_t const length = ::readlink(QFile::encodeName(folder + fd).constData(), target, sizeof target - 1);
        QString const name = QString::fromLatin1(target, length > 0 ? int(length) : 0);
        if (name.startsWith(QLatin1String("socket:[")) && name.endsWith(QLatin1Char(']')))
            inodes.append(name.mid(8, name.size() - 9));
    }
    return inodes;
}

// The process holding the socket, as "process 1234 (name)"; "an unknown process" when none we may look into does.
inline QString holderOf(QString const &inode)
{
    for (QString const &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        qint64 const pid = entry.toLongLong(&number);
        if (!number || !socketInodes(pid).contains(inode))
            continue;
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        QString const name
            = comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
        return QStringLiteral("process %1 (%2)").arg(pid).arg(name);
    }
    return QStringLiteral("an unknown process");
}

} // namespace procnettcp

// The addresses that listen on a TCP port.
inline QStringList listeningAddresses(quint16 port)
{
    QStringList found;
    for (procnettcp::Listener const &listener : procnettcp::listeners(port))
        found.append(listener.address);
    return found;
}

// True when a socket of the process (this one by default) listens on the port.
inline bool listensInProcess(quint16 port, qint64 pid = QCoreApplication::applicationPid())
{
    QList<procnettcp::Listener> const listeners = procnettcp::listeners(port);
    if (listeners.isEmpty())
        return false;
    QStringList const own = procnettcp::socketInodes(pid);
    for (procnettcp::Listener const &listener : listeners) {
        if (own.contains(listener.inode))
            return true;
    }
    return false;
}

// The sockets on the port that another process than this one (by default) holds, each with its holder
// ("127.0.0.1:5133 held by process 1234 (name)"); empty when none.
inline QString foreignListeners(quint16 port, qint64 pid = QCoreApplication::applicationPid())
{
    QList<procnettcp::Listener> const listeners = procnettcp::listeners(port);
    if (listeners.isEmpty())
        return QString();
    QStringList const own = procnettcp::socketInodes(pid);
    QStringList foreign;
    for (procnettcp::Listener const &listener : listeners) {
        if (!own.contains(listener.inode))
            foreign.append(listener.address + QStringLiteral(" held by ") + procnettcp::holderOf(listener.inode));
    }
    return foreign.join(QStringLiteral(", "));
}
