#pragma once

#include "HardwareInterface.h"
#include "zthardwareclasses_export.h"

#include "LogInFile.h"
#include "LogModule.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

// Base of every byte interface: a name, the dump switches of its traffic and a one-shot reception loop that
// runs as a task of the global thread pool and reports exactly one of data ready, time-out or error.
//
// A derived class that implements pollingLoop() must call stopReceptionForDestruction() first thing in its
// destructor: the loop must not outlive the members it reads.
class ZTHARDWARECLASSES_EXPORT AbstractHardwareInterface : public LogInFile
{
    Q_OBJECT

public:
    AbstractHardwareInterface(QString name, QString dumpFileName, LogModule module,
        RotatingLogFileConfiguration const &configuration, QObject *parent);
    ~AbstractHardwareInterface() override;

    virtual int interfaceType() const = 0;
    virtual bool open(QString const &path) = 0;
    virtual bool close() = 0;
    virtual bool isOpen() = 0;
    virtual void clearIncomingData() = 0;

    QString const &name() const { return m_name; }

    void setDumpToFile(bool enabled);
    void setDumpToLog(bool enabled);

    bool startReception(bool restartTimer);
    bool startReception(int timeoutMs);
    bool continueReception();
    bool stopReception();
    // Whether a reception task is wanted: set by a start, cleared just before the task reports or by a stop.
    bool isReceptionRunning() const { return m_running.load(); }
    // Waits until no loop task of this interface runs, one that has already claimed its run and is reporting
    // included; an owner that goes away calls it so that no report reaches it afterwards.
    void waitForReceptionEnd();

    static QString byteToString(quint8 byte);
    static QString byteToString(quint8 byte, bool ninthBit);

signals:
    void pollTimeout();
    void pollDataReady();
    void pollError();

protected:
    // Whether the loop is still wanted.
    bool isRunning() const { return m_running.load(); }
    // Clears the running flag; true when this call cleared it. The loop reports a signal only after a
    // successful claim, so a concurrent stopReception() and the loop never both act on the same run.
    bool claimRunning();
    // Time left before the exchange's deadline in ms; zero or less when it has passed or the timer was
    // never started.
    qint64 remainingTime() const;
    int timeout() const { return m_timeout.load(); }

    // Wakes a loop that sleeps in its wait slice, so that a stop is seen at once. Default: nothing.
    virtual void wakeReceptionLoop() { }
    // False for an interface whose owner reports its reception itself (bytes handed over in process): a start
    // then only marks the reception as running, without a loop task.
    virtual bool hasReceptionLoop() const { return true; }

    // Stops a running loop and waits for every loop task of this interface, silently.
    void stopReceptionForDestruction();

    std::atomic<bool> m_running { false };
    std::atomic<int> m_timeout { 1000 };

private slots:
    virtual void pollingLoop() = 0;

private:
    void restartTimer();
    void waitForLoopTasks();

    mutable QMutex m_timerMutex; // the loop reads the timer while the owner restarts it
    QElapsedTimer m_timer;
    QString m_name;
    QMutex m_futuresMutex;
    // The task last started, and earlier ones that may still be returning from their final signal.
    QList<QFuture<void>> m_futures;
};
