#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

#include <thread>

// The far end of a modem's AT line, on one side of a pseudo-terminal pair: it reads command lines (ended by a
// carriage return), records every byte it receives, and answers each line as set for it.
class FakeModem
{
public:
    // How an answer leaves the modem.
    enum Behaviour
    {
        Whole, // in one write, at once
        Split, // in several small writes, a few milliseconds apart
        Delayed, // in one write, after the delay
        Held, // in one write, once release() was called
        Silent // not at all
    };

    FakeModem();
    ~FakeModem();
    FakeModem(FakeModem const &) = delete;
    FakeModem &operator=(FakeModem const &) = delete;

    // A modem's verbose answer: the information text (when there is one), then the final result code.
    static QByteArray answer(QByteArray const &text, QByteArray const &resultCode = "OK");

    // Opens the device and starts answering; false with error() set on failure.
    bool start(QString const &device);
    void stop();
    QString const &error() const { return m_error; }

    // The answer to one command line, without its carriage return; empty lines are never answered.
    void setReply(QByteArray const &command, QByteArray const &reply, Behaviour behaviour = Whole, int delayMs = 0);
    // The answer to any line without a reply of its own (answer("") at the start).
    void setDefaultReply(QByteArray const &reply, Behaviour behaviour = Whole, int delayMs = 0);
    // Lets held answers go, those held already and those still to come.
    void release();

    // Every byte received, in order.
    QByteArray received() const;
    // The non-empty lines received, without their carriage returns.
    QList<QByteArray> receivedLines() const;
    void clearReceived();

private:
    struct Reply
    {
        QByteArray bytes;
        Behaviour behaviour = Whole;
        int delayMs = 0;
    };

    void run();
    void answerLine(QByteArray const &line);
    void send(QByteArray const &bytes);

    mutable QMutex m_mutex;
    QMap<QByteArray, Reply> m_replies;
    Reply m_defaultReply;
    QByteArray m_received;
    QByteArray m_pendingLine;
    QByteArray m_held;
    bool m_released = false;
    int m_fileDescriptor = -1;
    int m_wakePipe[2] = { -1, -1 };
    std::thread m_thread;
    QString m_error;
};
