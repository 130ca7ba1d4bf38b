#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QMutex>
#include <QPair>
#include <QString>

#include <functional>
#include <thread>

// The far end of a modem's AT line, on one side of a pseudo-terminal pair: it reads command lines (ended by a
// carriage return), records every byte it receives, and answers each line as set for it. With a personality it
// answers as a modem of that family does, with a SIM card that may ask for its PIN.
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
        Silent, // not at all
        Half, // its first half at once, the rest after the delay (never without one)
        HangUp // not at all: the hang-up action runs instead (the line goes dead)
    };

    // The command variants and answer forms of the modem families.
    enum Family
    {
        NoFamily, // every line without a reply of its own gets the default reply
        Telit, // HE910-D: "#" commands for the identity and the PIN counter
        FibocomH380, // quoted identity fields, "+TPIN:" counter
        FibocomL830,
        FibocomNL668, // bare identity lines, "+TPIN:" counter
        Quectel, // bare identity lines, "+QPINC:" counter
        Generic // "ATI2" and "ATI3" only
    };

    // The SIM as "AT+CPIN?" reports it.
    enum SimState
    {
        SimReady,
        SimWantsPin,
        SimWantsPuk,
        SimAbsent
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

    // The answer to one command line, without its carriage return; empty lines are never answered. It takes
    // precedence over the personality's.
    void setReply(QByteArray const &command, QByteArray const &reply, Behaviour behaviour = Whole, int delayMs = 0);
    // The answer to any line without a reply of its own (answer("") at the start).
    void setDefaultReply(QByteArray const &reply, Behaviour behaviour = Whole, int delayMs = 0);
    // Once the trigger line has been received, the command's answer becomes the reply (a SIM that is ready
    // after its PIN).
    void setReplyAfter(QByteArray const &trigger, QByteArray const &command, QByteArray const &reply);
    // Lets held answers go, those held already and those still to come.
    void release();
    // What a HangUp answer does, on the modem's thread.
    void setHangUpAction(std::function<void()> action);
    // A deaf modem reads nothing more from the line, so that the line fills up.
    void setDeaf(bool deaf);

    // Answers as the family does; commands the family does not know get its error answer.
    void setPersonality(Family family);
    // The echo of every command line before its answer, as modems do unless told otherwise.
    void setEcho(bool on);
    // A SIM that asks for its PIN at start: each wrong PIN costs one of the attempts, and with none left it asks
    // for its PUK. The SIM of a new modem has no PIN and is ready.
    void insertSim(QByteArray const &pin, int attempts = 3);
    void removeSim();
    SimState simState() const;
    int pinAttemptsLeft() const;
    // Registered in a foreign network.
    void setRoaming(bool roaming);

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
    // The personality's answer to a line; called with the mutex held.
    QByteArray personalityAnswer(QByteArray const &line);
    QByteArray simAnswer(QByteArray const &line);
    QByteArray pinCounterAnswer() const;
    QByteArray errorAnswer(int code, QByteArray const &text) const;
    void send(QByteArray const &bytes);

    mutable QMutex m_mutex;
    QMap<QByteArray, Reply> m_replies;
    QMultiMap<QByteArray, QPair<QByteArray, QByteArray>> m_followUps;
    Reply m_defaultReply;
    QByteArray m_received;
    QByteArray m_pendingLine;
    QByteArray m_held;
    bool m_released = false;
    bool m_deaf = false;
    std::function<void()> m_hangUp;
    Family m_family = NoFamily;
    bool m_echo = false;
    // AT+CMEE: 0 plain "ERROR", 1 numeric, 2 verbose error texts.
    int m_errorMode = 0;
    // AT+COPS=3,<format>: 0 long alphanumeric names, 2 numeric.
    int m_operatorFormat = 0;
    // AT+CREG=<n>: 2 adds the location and the cell.
    int m_registrationMode = 0;
    bool m_roaming = false;
    SimState m_sim = SimReady;
    QByteArray m_pin;
    bool m_pinLock = false;
    int m_pinAttempts = 3;
    int m_wakePipe[2] = { -1, -1 };
    int m_fileDescriptor = -1;
    std::thread m_thread;
    QString m_error;
};
