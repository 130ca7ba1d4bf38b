#pragma once

#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/protocol/mdb/MdbByte.h"

#include <QList>
#include <QMetaObject>
#include <QMetaType>
#include <QMutex>
#include <QStringList>
#include <QThread>

#include <functional>

class AuditDeviceSimulator;
class BillValidatorDeviceSimulator;
class CashlessDeviceSimulator;
class ChangeGiverDeviceSimulator;

// An MDB master for the tests: the router with the real peripheral simulators lives on a worker thread; each
// command goes to it byte by byte (address byte with its mode bit, data bytes, checksum) and every answer is
// judged as a master on the bus would judge it. Malformed answers are collected in faults().
class MdbTestMaster
{
public:
    enum class Reply
    {
        Pending, // the frame is not complete: nothing came back
        Silent, // the frame was taken, nothing sent
        Ack,
        Ret,
        Nak,
        Data
    };

    struct Answer
    {
        Reply reply = Reply::Pending;
        // Data bytes without the checksum.
        QList<int> data;
        // A complete JUST RESET frame (00 00 with its mode bit) came ahead of the answer, as a cashless reader
        // sends it.
        bool justReset = false;
    };

    MdbTestMaster();
    ~MdbTestMaster();

    MdbTestMaster(MdbTestMaster const &) = delete;
    MdbTestMaster &operator=(MdbTestMaster const &) = delete;

    // Sends the command bytes, the first as the address byte, then their checksum; a data answer gets the
    // master's ACK, or RET when set.
    Answer command(QList<int> const &bytes);
    // Sends the bytes alone, without a checksum, and reports what came back after the last one.
    Answer sendBytes(QList<int> const &bytes, bool addressFirst);
    // Sends one control byte outside a frame; the bytes the router sent for it.
    MdbMessage sendControl(quint8 byte);
    // Drops a frame left incomplete, as a new address byte would.
    void abandonFrame();
    void setRetryAfterData(bool retry) { m_retryAfterData = retry; }

    // Runs the function on the simulators' thread and waits for it.
    void run(std::function<void()> const &function);
    template <typename T> T get(std::function<T()> const &function)
    {
        T value {};
        run([&]() { value = function(); });
        return value;
    }

    InterfaceReaderSimulator *router() const { return m_router; }
    ChangeGiverDeviceSimulator *changer() const;
    BillValidatorDeviceSimulator *validator() const;
    AuditDeviceSimulator *audit() const;
    // The cashless reader of index 0 (0x10) or 1 (0x60).
    CashlessDeviceSimulator *cashless(int index) const;
    QThread *thread() { return &m_thread; }

    QStringList const &faults() const { return m_faults; }
    // Every exchange as "TX bytes | RX bytes".
    QStringList const &transcript() const { return m_transcript; }

private:
    void write(MdbByte byte);
    MdbMessage takeReceived(int *timeouts);
    Answer judge(MdbMessage const &sent, MdbMessage const &received, int timeouts);

    QThread m_thread;
    InterfaceReaderSimulator *m_router;
    QMutex m_mutex;
    MdbMessage m_received;
    int m_timeouts = 0;
    bool m_retryAfterData = false;
    QStringList m_faults;
    QStringList m_transcript;
};

// The reply's name, for QCOMPARE.
char *toString(MdbTestMaster::Reply reply);

Q_DECLARE_METATYPE(MdbTestMaster::Reply)

// The bytes of the ASCII text, as the simulators send texts.
QList<int> asciiBytes(char const *ascii);
