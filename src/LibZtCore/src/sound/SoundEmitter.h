#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// The machine's beeps: requests are queued without blocking the caller and played one after the other on the
// emitter's worker thread. Buzzer and Speaker are the two outputs.
class ZTCORE_EXPORT SoundEmitter : public QObject
{
    Q_OBJECT

public:
    // One queued beep; durations in milliseconds.
    struct Sound
    {
        quint32 period = 0;
        quint32 duration = 0; // a beep of duration 0 is skipped
        quint32 pause = 0; // silence after the beep
    };

    // The worker starts at once and waits for the first beep.
    explicit SoundEmitter(QObject *parent = nullptr);
    // Ends the worker after the beep in progress; queued beeps are dropped.
    ~SoundEmitter() override;

    // Queues count beeps of the current period; returns at once.
    void emitSound(unsigned int duration, unsigned int count, unsigned int pause);
    // Drops the queued beeps; one being played completes.
    void clear();
    // The beeps waiting in the queue.
    int queuedSounds() const;
    unsigned int period() const { return m_period; }

public slots:
    virtual void setPeriod(unsigned int period);
    // Switch the output on or off at once, bypassing the queue.
    virtual void play() = 0;
    virtual void stop() = 0;
    // Plays one queued beep on the worker thread, blocking for its duration and pause.
    virtual void play(SoundEmitter::Sound const &sound) = 0;

signals:
    void playSound();
    void stopSound();

protected:
    // With the mutex held: removes and returns the first beep, or {0, 0, 0}.
    Sound getFirst();
    // With the mutex held: waits while the queue is empty and the worker is not asked to end.
    void wait();
    // Ends the worker; an output calls it first in its destructor, so that no beep runs on a half-destroyed
    // object. Later calls do nothing.
    void stopWorker();

private:
    class Worker : public QThread
    {
    public:
        explicit Worker(SoundEmitter *emitter)
            : m_pEmitter(emitter)
        {
        }

    protected:
        void run() override;

    private:
        SoundEmitter *m_pEmitter;
    };

    bool m_stop = false;
    QList<Sound> m_queue;
    mutable QMutex m_mutex;
    QWaitCondition m_wakeUp;
    Worker m_worker;
    std::atomic<unsigned int> m_period { 500000 };
};
