/*
 * Plays an MDB master against simulated peripherals and judges what they answer. The calling
 * thread sends each byte with a blocking call to the router's thread, where direct signal handlers
 * collect the answer bytes and time-outs under a mutex. After the last byte of a frame the
 * collected answer is taken, classified and, if it carries data, closed with a control byte.
 * Malformed answers do not stop an exchange: they add to a list of faults that grows over the
 * object's life, next to a transcript of the exchanges.
 */
#include "MdbTestMaster.h"

#include "payment/protocol/mdb/Mdb.h"
#include "payment/simulators/AuditDeviceSimulator.h"
#include "payment/simulators/BillValidatorDeviceSimulator.h"
#include "payment/simulators/CashlessDeviceSimulator.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"

#include <QMutexLocker>

namespace {
// The longest message MDB allows, checksum included.
int const s_maxMessage = 36;
} // namespace

namespace {
char const *replyName(MdbTestMaster::Reply reply)
{
    switch (reply) {
    case MdbTestMaster::Reply::Pending:
        return "pending";
    case MdbTestMaster::Reply::Silent:
        return "silent";
    case MdbTestMaster::Reply::Ack:
        return "ACK";
    case MdbTestMaster::Reply::Ret:
        return "RET";
    case MdbTestMaster::Reply::Nak:
        return "NAK";
    case MdbTestMaster::Reply::Data:
        return "data";
    }
    return "?";
}
} // namespace

// QtTest releases the returned text with delete[], so it must be a heap copy and not the literal
// itself.
char *toString(MdbTestMaster::Reply reply) { return qstrdup(replyName(reply)); }

QList<int> asciiBytes(char const *ascii)
{
    QList<int> bytes;
    for (char const *c = ascii; *c; ++c)
        bytes.append(*c);
    return bytes;
}

MdbTestMaster::MdbTestMaster()
    : m_router(new InterfaceReaderSimulator())
{
    m_router->setGeneralProtocol(Payment::GeneralProtocolMdb);
    // A direct connection runs the handler on the emitting thread, inside the router's own call.
    // An answer given while a byte is being handled is thus stored before the blocking write
    // returns. The mutex is needed because takeReceived runs on the caller's thread.
    QObject::connect(
        m_router, &InterfaceReaderSimulator::mdbByteFromDevice, m_router,
        [this](MdbByte byte) {
            QMutexLocker locker(&m_mutex);
            m_received.append(byte);
        },
        Qt::DirectConnection);
    QObject::connect(
        m_router, &InterfaceReaderSimulator::rxTimeout, m_router,
        [this]() {
            QMutexLocker locker(&m_mutex);
            ++m_timeouts;
        },
        Qt::DirectConnection);
    m_thread.setObjectName(QStringLiteral("Payment protocols thread"));
    m_router->moveToThread(&m_thread);
    m_thread.start();
}

MdbTestMaster::~MdbTestMaster()
{
    InterfaceReaderSimulator *const router = m_router;
    // The router must be deleted on its own thread and while that thread's event loop still runs;
    // after quit() this blocking call would wait for ever.
    QMetaObject::invokeMethod(
        router, [router]() { delete router; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

ChangeGiverDeviceSimulator *MdbTestMaster::changer() const { return m_router->changeGiverDeviceSimulator(); }

BillValidatorDeviceSimulator *MdbTestMaster::validator() const { return m_router->billValidatorDeviceSimulator(); }

AuditDeviceSimulator *MdbTestMaster::audit() const { return m_router->auditDeviceSimulator(); }

CashlessDeviceSimulator *MdbTestMaster::cashless(int index) const
{
    return m_router->cashlessDeviceSimulatorAtIndex(index);
}

void MdbTestMaster::run(std::function<void()> const &function)
{
    // Must not be called from the simulators' thread: a blocking queued call to the own thread
    // deadlocks.
    QMetaObject::invokeMethod(m_router, function, Qt::BlockingQueuedConnection);
}

void MdbTestMaster::write(MdbByte byte)
{
    InterfaceReaderSimulator *const router = m_router;
    run([router, byte]() { router->onMdbByteWritten(byte); });
}

MdbMessage MdbTestMaster::takeReceived(int *timeouts)
{
    // Bytes and time-outs are taken and reset under one lock, so they belong to the same stretch
    // of traffic and the next call starts from zero.
    QMutexLocker locker(&m_mutex);
    MdbMessage received = m_received;
    m_received.clear();
    *timeouts = m_timeouts;
    m_timeouts = 0;
    return received;
}

MdbTestMaster::Answer MdbTestMaster::command(QList<int> const &bytes)
{
    quint8 checksum = 0;
    // The sum is kept to its low 8 bits: 0x0C, 0xFF, 0xFF add up to 522, which gives the checksum
    // 0x0A.
    for (int const byte : bytes)
        checksum = static_cast<quint8>(checksum + byte);
    return sendBytes(QList<int>(bytes) << checksum, true);
}

MdbTestMaster::Answer MdbTestMaster::sendBytes(QList<int> const &bytes, bool addressFirst)
{
    MdbMessage sent;
    // A silent peripheral may take the frame at its first byte (a simulated communication time-out): the
    // master only sees that no answer comes.
    int silences = 0;
    int timeouts = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        MdbByte const byte(addressFirst && i == 0, static_cast<quint8>(bytes.at(i)));
        sent.append(byte);
        write(byte);
        // What follows the last byte is left for the call after the loop. Any bytes that come
        // sooner are a fault and are taken out here, so they do not mix with the real answer.
        if (i + 1 < bytes.size()) {
            MdbMessage const early = takeReceived(&timeouts);
            silences += timeouts;
            if (!early.isEmpty())
                m_faults.append(QStringLiteral("answer before the end of the command: TX %1 | RX %2")
                                    .arg(Mdb::msgToString(sent), Mdb::msgToString(early)));
        }
    }
    MdbMessage const received = takeReceived(&timeouts);
    // Earlier time-outs count only when no answer came; added to a real answer, they would be
    // reported as an answer and a time-out together.
    if (received.isEmpty())
        timeouts += silences;
    m_transcript.append(QStringLiteral("TX %1 | RX %2").arg(Mdb::msgToString(sent), Mdb::msgToString(received)));
    return judge(sent, received, timeouts);
}

MdbMessage MdbTestMaster::sendControl(quint8 byte)
{
    // Control bytes from the master go out without the mode bit, which in this direction marks an
    // address byte.
    write(MdbByte(false, byte));
    int timeouts = 0;
    MdbMessage const received = takeReceived(&timeouts);
    m_transcript.append(
        QStringLiteral("TX %1 | RX %2").arg(Mdb::msgToString({ MdbByte(false, byte) }), Mdb::msgToString(received)));
    return received;
}

void MdbTestMaster::abandonFrame()
{
    write(MdbByte(true, 0x00));
    int timeouts = 0;
    // Whatever came back is thrown away, so that it is not charged to the next command.
    takeReceived(&timeouts);
}

// Sorts the answer by its length: none, a lone control byte, or a data block whose last byte is
// the checksum. Faults are noted along the way but a classification is still returned, so a caller
// has to look at faults() as well as at the reply.
MdbTestMaster::Answer MdbTestMaster::judge(MdbMessage const &sent, MdbMessage const &received, int timeouts)
{
    Answer answer;
    auto fault = [&](QString const &what) {
        m_faults.append(
            QStringLiteral("%1: TX %2 | RX %3").arg(what, Mdb::msgToString(sent), Mdb::msgToString(received)));
    };
    if (received.isEmpty()) {
        // The router's time-out signal is what tells a frame that was taken but not answered from
        // one still waiting for bytes.
        answer.reply = timeouts != 0 ? Reply::Silent : Reply::Pending;
        return answer;
    }
    if (timeouts != 0)
        fault(QStringLiteral("answer and receive time-out together"));
    // A complete JUST RESET frame followed by more bytes: two messages back to back, the second judged alone.
    MdbMessage rest = received;
    // With 00, 00+mode, 00+mode the first two bytes set justReset and the third is judged as an
    // ACK. Exactly 00, 00+mode fails the size test and is judged as ordinary data holding one 0.
    if (received.size() > 2 && received.at(0) == MdbByte(false, 0x00) && received.at(1) == MdbByte(true, 0x00)) {
        answer.justReset = true;
        rest = received.mid(2);
    }
    if (rest.size() == 1) {
        MdbByte const byte = rest.first();
        if (!byte.mode)
            fault(QStringLiteral("lone byte without its mode bit"));
        // A lone byte with any other value is a fault and leaves the reply at Pending.
        if (byte.data == 0x00)
            answer.reply = Reply::Ack;
        else if (byte.data == 0xAA)
            answer.reply = Reply::Ret;
        else if (byte.data == 0xFF)
            answer.reply = Reply::Nak;
        else
            fault(QStringLiteral("lone byte that is no control byte"));
        return answer;
    }
    answer.reply = Reply::Data;
    if (rest.size() > s_maxMessage)
        fault(QStringLiteral("answer longer than %1 bytes").arg(s_maxMessage));
    for (int i = 0; i < rest.size(); ++i) {
        bool const last = i + 1 == rest.size();
        // A peripheral sets the mode bit on the last byte of its block and on no other, so both a
        // missing and an early bit are caught.
        if (rest.at(i).mode != last)
            fault(QStringLiteral("mode bit misplaced at byte %1").arg(i));
        if (!last)
            answer.data.append(rest.at(i).data);
    }
    if (Mdb::msgComputeChecksum(rest, true) != rest.last().data)
        fault(QStringLiteral("bad checksum"));
    // Closes the data exchange even after a fault, and adds its own transcript entry. Bytes coming
    // back are a fault after RET as well as after ACK.
    MdbMessage const reply = sendControl(m_retryAfterData ? 0xAA : 0x00);
    if (!reply.isEmpty())
        fault(QStringLiteral("bytes sent after the master's %1").arg(m_retryAfterData ? "RET" : "ACK"));
    return answer;
}
