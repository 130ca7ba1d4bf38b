/*
 * Runs a queue of beeps between callers and one worker thread. emitSound appends under the mutex
 * and wakes the worker, which takes one beep, releases the mutex and hands the beep to the
 * output's play.
 */
#include "SoundEmitter.h"

#include <QMutexLocker>

SoundEmitter::SoundEmitter(QObject *parent)
    : QObject(parent)
    , m_worker(this)
{
    m_worker.setObjectName(QStringLiteral("SoundEmitter"));
    // The output class is not yet constructed here; the worker finds an empty queue and waits, so
    // it makes no virtual call yet.
    m_worker.start(QThread::InheritPriority);
}

SoundEmitter::~SoundEmitter() { stopWorker(); }

void SoundEmitter::stopWorker()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stop = true;
        m_wakeUp.wakeAll();
    }
    m_worker.wait();
}

void SoundEmitter::emitSound(unsigned int duration, unsigned int count, unsigned int pause)
{
    if (count == 0)
        return;
    // The period is captured now, so a later setPeriod does not alter beeps already queued.
    Sound const sound { m_period, duration, pause };
    QMutexLocker lock(&m_mutex);
    for (unsigned int i = 0; i < count; ++i)
        m_queue.append(sound);
    m_wakeUp.wakeAll();
}

void SoundEmitter::clear()
{
    QMutexLocker lock(&m_mutex);
    m_queue.clear();
}

int SoundEmitter::queuedSounds() const
{
    QMutexLocker lock(&m_mutex);
    return m_queue.size();
}

void SoundEmitter::setPeriod(unsigned int period) { m_period = period; }

SoundEmitter::Sound SoundEmitter::getFirst() { return m_queue.isEmpty() ? Sound() : m_queue.takeFirst(); }

void SoundEmitter::wait()
{
    // The stop flag is part of the condition: a destruction between the test and the wait is not missed.
    while (m_queue.isEmpty() && !m_stop)
        m_wakeUp.wait(&m_mutex);
}

void SoundEmitter::Worker::run()
{
    for (;;) {
        QMutexLocker lock(&m_pEmitter->m_mutex);
        m_pEmitter->wait();
        if (m_pEmitter->m_stop)
            return;
        Sound const sound = m_pEmitter->getFirst();
        // play sleeps for the length of the beep; with the mutex still held, emitSound and clear
        // would block that long.
        lock.unlock();
        if (sound.duration != 0)
            m_pEmitter->play(sound);
    }
}
