/*
 * Plays the audit peripheral on the MDB line: onHandleCommand picks a handler by the first byte,
 * and the handlers put their bytes into the pending answer. A file transfer is armed by
 * simulateFileRequest, opened by the next poll and fed by send-block frames until a block with
 * fewer than 30 data bytes closes it. A whole block is taken at once, while a shorter one waits in
 * m_candidate until the silence timer fires. The size of m_blockNumbers gives the block number
 * expected next.
 */
#include "payment/simulators/AuditDeviceSimulator.h"

#include "payment/protocol/mdb/Mdb.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QTimer>

namespace {
namespace auditsim {
quint8 const s_sendBlock = 0xFC;
// Command, sub-command, destination, block number.
int const s_blockHeader = 4;
// Data bytes of a whole block, as the machine sends them: the frame of a whole block is 35 bytes.
int const s_blockData = 30;
// Request to receive: the machine (0x00) is to send file 0x01 to this peripheral, at most 255 blocks.
quint8 const s_requestToReceive[] = { 0x1B, 0x00, 0x18, 0x01, 0xFF, 0x00 };
// Longer than any pause inside a frame the machine writes at once.
int const s_silenceMs = 5;
} // namespace auditsim
} // namespace

AuditDeviceSimulator::AuditDeviceSimulator(QObject *parent)
    : AbstractDeviceSimulator(parent)
    , m_device(this)
    , m_pSilenceTimer(new QTimer(this))
{
    m_pSilenceTimer->setSingleShot(true);
    connect(m_pSilenceTimer, &QTimer::timeout, this, &AuditDeviceSimulator::onSilence);
    m_device.setManufacturerCode(QStringLiteral("KST"));
    m_device.setSerialNumber(QStringLiteral("CGKST000SIMU"));
    m_device.setModelNumber(QStringLiteral("SimulatedKesto"));
}

void AuditDeviceSimulator::onSimulateCommTimeout(int) { }

bool AuditDeviceSimulator::onHandleCommand(MdbMessage frame, bool *ok)
{
    *ok = true;
    if (frame.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "got 0 length message !";
        return false;
    }
    // The low three bits are the command and the rest is the address: 0x1A is address 0x18 with
    // command 2, a poll.
    switch (frame.first().data & 0x07) {
    case 0:
        return handleResetCommand(frame);
    case 1:
        return handleSetupCommand(frame);
    case 2:
        return handlePollCommand(frame);
    case 7:
        return handleExpansionCommand(frame);
    default:
        return false;
    }
}

bool AuditDeviceSimulator::handleResetCommand(MdbMessage const &frame)
{
    if (frame.size() < 2)
        return false;
    // The one-byte message 0x00 followed by its checksum.
    pendingAnswer().append(MdbByte(false, 0x00));
    pendingAnswer().append(MdbByte(true, 0x00));
    return true;
}

bool AuditDeviceSimulator::handleSetupCommand(MdbMessage const &frame)
{
    if (frame.size() < 4)
        return false;
    MdbMessage &answer = pendingAnswer();
    Mdb::msgAppendByte(answer, 0x01);
    Mdb::msgAppendByte(answer, static_cast<quint8>(m_featureLevel));
    Mdb::msgAppendUint16(answer, static_cast<quint16>(m_maxResponseTime));
    return true;
}

bool AuditDeviceSimulator::handlePollCommand(MdbMessage const &frame)
{
    if (frame.size() < 2)
        return false;
    if (m_fileRequested) {
        // One request serves one poll. A new transfer discards what an earlier one left, and
        // emptying m_blockNumbers makes takeBlock expect number 0 again.
        m_fileRequested = false;
        m_receivingFile = true;
        m_fileReceived = false;
        m_receivedFile.clear();
        m_blockNumbers.clear();
        for (quint8 const byte : auditsim::s_requestToReceive)
            appendAnswer(byte);
        return true;
    }
    appendAnswer(0x00);
    return true;
}

bool AuditDeviceSimulator::handleExpansionCommand(MdbMessage const &frame)
{
    if (frame.size() < 3)
        return false;
    if (frame.at(1).data == auditsim::s_sendBlock)
        return handleSendBlock(frame);
    // Any other sub-command is consumed as complete, with no answer.
    if (frame.at(1).data != 0x00)
        return true;
    appendAnswer(0x06);
    appendStringFixedSize(m_device.manufacturerCode(), 3);
    appendStringFixedSize(m_device.serialNumber(), 12);
    appendStringFixedSize(m_device.modelNumber(), 12);
    for (int n = 0; n < 6; ++n)
        appendAnswer(0x00);
    return true;
}

void AuditDeviceSimulator::appendStringFixedSize(QString const &text, int size)
{
    QByteArray const bytes = text.toLatin1();
    // The 14-character model number is cut to its first 12 characters here; a shorter text would
    // be filled up with 0x00.
    for (int n = 0; n < size; ++n)
        appendAnswer(n < bytes.size() ? static_cast<quint8>(bytes.at(n)) : 0x00);
}

bool AuditDeviceSimulator::simulateFileRequest()
{
    m_fileRequested = true;
    return true;
}

bool AuditDeviceSimulator::handleSendBlock(MdbMessage const &frame)
{
    // More bytes have come, so an earlier candidate was only the beginning of a longer block and
    // must not be taken.
    m_pSilenceTimer->stop();
    m_candidate.clear();
    // The shortest block is 4 header bytes and a checksum. It holds no data and closes a file
    // whose size is a multiple of 30.
    if (frame.size() < auditsim::s_blockHeader + 1)
        return false;
    bool const checksumMatches = Mdb::msgComputeChecksum(frame, true) == frame.last().data;
    if (frame.size() == auditsim::s_blockHeader + auditsim::s_blockData + 1) {
        if (checksumMatches)
            takeBlock(frame);
        else
            LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Block with a bad checksum";
        return true;
    }
    // A data byte may equal the checksum of the bytes before it by chance, so a match proves the
    // end only if silence follows. Returning false leaves the frame open for more bytes.
    if (checksumMatches) {
        m_candidate = frame;
        m_pSilenceTimer->start(auditsim::s_silenceMs);
    }
    return false;
}

void AuditDeviceSimulator::onSilence()
{
    // Silenced meanwhile: the block is not taken.
    if (m_candidate.isEmpty() || isCommTimeoutActive()) {
        m_candidate.clear();
        return;
    }
    MdbMessage const frame = m_candidate;
    m_candidate.clear();
    // The answer must be in place before the signal tells the listener to look for it.
    takeBlock(frame);
    emit frameEndedBySilence();
}

void AuditDeviceSimulator::takeBlock(MdbMessage const &frame)
{
    int const number = frame.at(3).data;
    if (!m_receivingFile) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Block" << number << "without a file request";
        return;
    }
    // Block numbers are one byte and wrap: after 256 blocks the next is 0 again. A repeated block
    // is refused, since the list has already grown past its number.
    int const expected = m_blockNumbers.size() % 256;
    if (number != expected) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Block" << number << "out of order, expected" << expected;
        return;
    }
    int const length = frame.size() - auditsim::s_blockHeader - 1;
    for (int i = 0; i < length; ++i)
        m_receivedFile.append(char(frame.at(auditsim::s_blockHeader + i).data));
    m_blockNumbers.append(number);
    if (length < auditsim::s_blockData) {
        m_receivingFile = false;
        m_fileReceived = true;
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << "Audit file received," << m_receivedFile.size() << "bytes";
    }
    // Only a block that was stored is acknowledged; the refusals above return without an answer.
    appendAnswer(0x00);
}
