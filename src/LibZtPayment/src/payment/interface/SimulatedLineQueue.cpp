/*
 * Passes the entries of a simulated line between threads, with one mutex guarding the queue and
 * serving the wait condition. append adds its whole batch under one lock before it wakes the
 * sleepers, so a reader cannot see half of a pair appended in one call.
 */
#include "payment/interface/SimulatedLineQueue.h"

#include <QMutexLocker>

void SimulatedLineQueue::append(QByteArray const &entries)
{
    QMutexLocker locker(&m_lock);
    for (char const entry : entries)
        m_incoming.append(static_cast<quint8>(entry));
    m_wake.wakeAll();
}

void SimulatedLineQueue::append(std::initializer_list<quint8> entries)
{
    QMutexLocker locker(&m_lock);
    for (quint8 const entry : entries)
        m_incoming.append(entry);
    m_wake.wakeAll();
}

void SimulatedLineQueue::clear()
{
    QMutexLocker locker(&m_lock);
    m_incoming.clear();
}

bool SimulatedLineQueue::holdsWholeByte()
{
    QMutexLocker locker(&m_lock);
    return holdsWholeByteLocked();
}

QList<quint8> SimulatedLineQueue::entries()
{
    QMutexLocker locker(&m_lock);
    return m_incoming;
}

bool SimulatedLineQueue::readByte(quint8 &byte)
{
    QMutexLocker locker(&m_lock);
    if (m_incoming.isEmpty())
        return false;
    byte = m_incoming.takeFirst();
    return true;
}

SimulatedLineQueue::ReadResult SimulatedLineQueue::readByte(quint8 &byte, bool &modeBit)
{
    QMutexLocker locker(&m_lock);
    // A mode entry whose data entry has not come yet stays queued.
    if (m_incoming.size() < 2)
        return ReadNothing;
    quint8 const mode = m_incoming.takeFirst();
    // From the entries 5, 1, 8 this call drops the 5 and the next one reads mode 1 with data 8.
    if (mode > 1)
        return ReadBadMode;
    modeBit = mode == 1;
    byte = m_incoming.takeFirst();
    return ReadByte;
}

void SimulatedLineQueue::wake()
{
    QMutexLocker locker(&m_lock);
    m_wake.wakeAll();
}

void SimulatedLineQueue::waitForByte(qint64 ms, std::function<bool()> const &stopped)
{
    QMutexLocker locker(&m_lock);
    // Data or a stop that came since the caller's last look must not wait for the end of the sleep.
    if (holdsWholeByteLocked() || stopped())
        return;
    // wait frees the mutex while asleep, so append can get in, and holds it again on return.
    m_wake.wait(&m_lock, static_cast<unsigned long>(ms));
}
