#pragma once

#include "ztpayment_export.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <initializer_list>

// What a simulated payment line has received and not read yet: one entry a byte, or a mode entry (0 or 1) and a
// data entry an MDB byte. The simulators write it from their thread, the protocol reads it on its own and the
// reception task sleeps on it between passes.
class ZTPAYMENT_EXPORT SimulatedLineQueue
{
public:
    enum ReadResult
    {
        ReadNothing,
        ReadByte,
        // A mode entry other than 0 or 1: it is consumed, the entry after it stays first.
        ReadBadMode
    };

    // Two entries make a byte in MDB mode (more than 8 data bits), one otherwise.
    void setMdbMode(bool mdb) { m_mdbMode.store(mdb); }
    void append(QByteArray const &entries);
    void append(std::initializer_list<quint8> entries);
    void clear();
    bool holdsWholeByte();
    QList<quint8> entries();
    bool readByte(quint8 &byte);
    ReadResult readByte(quint8 &byte, bool &modeBit);
    void wake();
    // Sleeps at most ms, unless a whole byte already waits or stopped() says the task ends; data and wake()
    // end the sleep early.
    void waitForByte(qint64 ms, std::function<bool()> const &stopped);

private:
    bool holdsWholeByteLocked() const { return m_incoming.size() >= (m_mdbMode.load() ? 2 : 1); }

    QMutex m_lock;
    std::atomic<bool> m_mdbMode { false };
    QList<quint8> m_incoming;
    QWaitCondition m_wake;
};
