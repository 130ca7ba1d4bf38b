/*
 * Drives the audit peripheral as a state machine: sendStateRequest picks the command for the
 * current state, and handleAnswer or handleNoAnswer chooses the state that follows. A file request
 * found in a poll answer starts a transfer, in which handleEvadtsDataBuffer queues incoming pieces
 * as blocks and the send state empties that queue from its head. The in-flight, owned and waiting
 * flags outlive a single step and keep the pieces of an abandoned file out of the next one.
 * However a transfer ends, its data is cleared before polling or a reset goes on.
 */
#include "payment/protocol/mdb/PaymentProtocol_Audit.h"

#include "payment/devices/AuditDevice.h"
#include "payment/protocol/mdb/Mdb.h"

#include "LogFormatter.h"

#include <QTimer>

namespace {
namespace audit {

// The commands fill the low three bits of the first byte, which the address 0x18 leaves clear: a
// poll goes out as 0x18 | 0x02 = 0x1A, an expansion command as 0x1F.
quint8 const s_cmdReset = 0x00;
quint8 const s_cmdSetup = 0x01;
quint8 const s_cmdPoll = 0x02;
quint8 const s_cmdExpansion = 0x07;
quint8 const s_expansionIdentification = 0x00;
// The file transport's block of data.
quint8 const s_expansionSendBlock = 0xFC;

// The machine's feature level announced in the set-up.
quint8 const s_machineFeatureLevel = 0x03;

// Poll answers.
quint8 const s_pollJustReset = 0x00;
// The peripheral asks to receive a file: destination, source, file, maximum length, control.
quint8 const s_pollRequestToReceive = 0x1B;
// The code byte counts too: 1 + 5 = 6.
int const s_requestToReceiveLength = 6;

// Set-up answer: configuration code, feature level, maximum response time (2).
quint8 const s_setupConfiguration = 0x01;
int const s_setupLength = 4;

// Identification answer: code, manufacturer code (3), serial number (12), model (12), software version (2),
// optional features (4).
quint8 const s_identificationCode = 0x06;
// 1 + 3 + 12 + 12 + 2 + 4 = 34, so the last feature byte is at index 33.
int const s_identificationLength = 34;


} // namespace audit
} // namespace

PaymentProtocol_Audit::PaymentProtocol_Audit(AuditDevice &device, QObject *parent)
    : AbstractMdbProtocol(Payment::ProtocolTypeMdbAudit, Address, QStringLiteral("AUD"), parent)
    , m_device(device)
    , m_pFileWaitTimer(new QTimer(this))
{
    int const timeout = DefaultAnswerTimeoutMs;
    addState({ StateStopped, QStringLiteral("STOPPED"), 0 });
    addState({ StateReset, QStringLiteral("RESET"), timeout });
    addState({ StateSetup, QStringLiteral("SETUP"), timeout });
    addState({ StateExpansionIdentification, QStringLiteral("EXPANSION IDENTIFICATION"), timeout });
    addState({ StatePoll, QStringLiteral("POLL"), timeout });
    // This state sends nothing. handleNoAnswer ignores it, so the file timer bounds the wait, not
    // the answer timeout.
    addState({ StateFileWait, QStringLiteral("FILE WAIT"), timeout });
    addState({ StateFileSend, QStringLiteral("FILE SEND"), timeout });
    m_pFileWaitTimer->setSingleShot(true);
    connect(m_pFileWaitTimer, &QTimer::timeout, this, &PaymentProtocol_Audit::onFileWaitExpired);
    // The handler reads the switch itself instead of trusting the signal, so a late delivery still
    // acts on the current setting.
    connect(&m_device, &AbstractPaymentDevice::enabledChanged, this, &PaymentProtocol_Audit::onDeviceEnabledChanged);
}

PaymentProtocol_Audit::~PaymentProtocol_Audit() = default;

AbstractPaymentDevice *PaymentProtocol_Audit::abstractDevice() const { return &m_device; }

void PaymentProtocol_Audit::start()
{
    // Set even when the device is switched off: onDeviceEnabledChanged can then start the protocol
    // once the switch goes on.
    m_started = true;
    if (!m_device.configEnabled()) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Audit device switched off, not polled";
        setState(StateStopped);
        return;
    }
    setState(StateReset);
}

void PaymentProtocol_Audit::stop()
{
    // Cleared before the base class stops, so that a later change of the switch does not start the
    // protocol again.
    m_started = false;
    AbstractMdbProtocol::stop();
}

void PaymentProtocol_Audit::onDeviceEnabledChanged()
{
    if (!m_started || isPollingStopped())
        return;
    bool const on = m_device.configEnabled();
    // Acts on a real change between stopped and running. A signal that leaves the switch as it was
    // would otherwise reset a working peripheral and abandon its file.
    if (on && state() == StateStopped) {
        setState(StateReset);
    } else if (!on && state() != StateStopped) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Audit device switched off, not polled";
        setState(StateStopped);
    }
}

void PaymentProtocol_Audit::onStateEnter(int state)
{
    // Stopped, a command still waiting for the line would go out once the line is free.
    if (state == StateStopped)
        stopSending();
    if (state == StateReset || state == StateStopped) {
        m_device.setOperational(false);
        m_missedAnswers = 0;
        // Tested before the clearing below, which empties what the test looks at.
        if (m_pFileWaitTimer->isActive() || !m_blocks.isEmpty() || !m_fileBytes.isEmpty())
            LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Audit file transfer abandoned";
        clearFileTransfer();
    }
}

void PaymentProtocol_Audit::sendStateRequest(bool)
{
    switch (state()) {
    case StateReset:
        sendCommand({ MdbByte(true, quint8(Address | audit::s_cmdReset)) });
        break;
    case StateSetup:
        sendCommand({ MdbByte(true, quint8(Address | audit::s_cmdSetup)), MdbByte(false, audit::s_machineFeatureLevel),
            MdbByte(false, 0x00) });
        break;
    case StateExpansionIdentification:
        sendCommand({ MdbByte(true, quint8(Address | audit::s_cmdExpansion)),
            MdbByte(false, audit::s_expansionIdentification) });
        break;
    case StatePoll:
        // Of the commands here, the poll alone is given the poll period.
        sendCommand({ MdbByte(true, quint8(Address | audit::s_cmdPoll)) }, m_pollPeriodMs);
        break;
    case StateFileSend: {
        // An empty queue has three meanings: the file is complete and its last block was taken;
        // the timer ran out while blocks were still going out, which onFileWaitExpired left to be
        // settled here; or the next piece may still come and is waited for.
        if (m_blocks.isEmpty()) {
            if (m_fileComplete)
                finishFileTransfer();
            else if (!m_pFileWaitTimer->isActive())
                abortFileTransfer(QStringLiteral("no data from the audit"));
            else
                setState(StateFileWait, true);
            return;
        }
        // Four leading bytes and at most 30 of data give 34. The block stays at the head of the
        // queue until it is answered, so a repeat carries the same number and the same bytes.
        MdbMessage command { MdbByte(true, quint8(Address | audit::s_cmdExpansion)),
            MdbByte(false, audit::s_expansionSendBlock), MdbByte(false, m_fileSource), MdbByte(false, m_blockNumber) };
        for (char const byte : qAsConst(m_blocks.first()))
            command.append(MdbByte(false, quint8(byte)));
        sendCommand(command);
        break;
    }
    default:
        // Stopped, or waiting for the file: nothing goes out.
        break;
    }
}

void PaymentProtocol_Audit::handleAnswer(MdbMessage const &data, bool ack)
{
    // An answer of whatever content ends the row of missing ones; the limit applies to misses in
    // succession.
    m_missedAnswers = 0;
    switch (state()) {
    case StateReset:
        // The peripheral answers its reset with the data byte 0x00 or a lone ACK.
        m_expectJustReset = true;
        // The peripheral may still report this reset at a later poll; with the flag set,
        // handlePoll takes one such report as expected instead of setting up again.
        setState(StateSetup);
        break;
    case StateSetup:
        // The length is tested before the first byte is read, and it also covers the fixed indexes
        // that handleSetup uses.
        if (ack || data.size() < audit::s_setupLength || data.at(0).data != audit::s_setupConfiguration) {
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << "Unexpected answer to SETUP" << Mdb::msgToString(data);
            setState(StateSetup, true);
            return;
        }
        handleSetup(data);
        setState(StateExpansionIdentification);
        break;
    case StateExpansionIdentification:
        // A wrong identification is logged and nothing more: the device goes into operation either
        // way.
        handleIdentification(data);
        m_device.setOperational(true);
        setState(StatePoll);
        break;
    case StatePoll:
        if (!ack)
            handlePoll(data);
        // handlePoll may have moved on to the set-up or to a file transfer; polling again here
        // would undo that.
        if (state() == StatePoll)
            setState(StatePoll, true);
        break;
    case StateFileSend:
        if (!ack)
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << "Data in answer to a file block" << Mdb::msgToString(data);
        // Any answer counts as the block taken, even one with data. The block number is a single
        // byte and wraps after 255, while the count of sent blocks does not: after 300 blocks they
        // are 44 and 300.
        if (!m_blocks.isEmpty()) {
            m_blocks.removeFirst();
            ++m_blockNumber;
            ++m_blocksSent;
        }
        setState(StateFileSend, true);
        break;
    default:
        break;
    }
}

void PaymentProtocol_Audit::handleNoAnswer()
{
    switch (state()) {
    case StateStopped:
    case StateFileWait:
        return;
    // A reset is repeated without limit, so a peripheral connected later is still found.
    case StateReset:
        setState(StateReset, true);
        return;
    default:
        break;
    }
    // With a limit of 3, the first and second misses repeat the command and the third gives up.
    if (++m_missedAnswers < MaxMissedAnswers) {
        setState(state(), true);
        return;
    }
    m_missedAnswers = 0;
    // A block that is not taken ends the transfer, not the operation: polling then shows whether
    // the peripheral is still there.
    if (state() == StateFileSend) {
        abortFileTransfer(QStringLiteral("block %1 not taken").arg(m_blockNumber));
        return;
    }
    if (state() == StateExpansionIdentification) {
        // Without its identification the peripheral still works.
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Audit device does not identify itself";
        m_device.setOperational(true);
        setState(StatePoll);
        return;
    }
    LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Audit device does not answer any more";
    // Entering the reset state also takes the device out of operation, through onStateEnter.
    setState(StateReset);
}

void PaymentProtocol_Audit::handleSetup(MdbMessage const &data)
{
    int const level = data.at(1).data;
    // Most significant byte first: 0x01 0x2C gives 300.
    int const maximumResponse = (data.at(2).data << 8) | data.at(3).data;
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Audit device level" << level << "maximum response time" << maximumResponse;
}

void PaymentProtocol_Audit::handleIdentification(MdbMessage const &data)
{
    if (data.size() < audit::s_identificationLength || data.at(0).data != audit::s_identificationCode) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Unexpected identification answer" << Mdb::msgToString(data);
        return;
    }
    // The fields follow the code byte at 0 without gaps: manufacturer from 1, serial number from
    // 4, model from 16, version at 28 and 29, features from 30.
    QString const manufacturer = AbstractPaymentDevice::printableIdentification(Mdb::msgReadText(data, 1, 3));
    QString const serial = AbstractPaymentDevice::printableIdentification(Mdb::msgReadText(data, 4, 12));
    QString const model = AbstractPaymentDevice::printableIdentification(Mdb::msgReadText(data, 16, 12));
    quint8 const versionHigh = data.at(28).data;
    quint8 const versionLow = data.at(29).data;
    quint32 const features = Mdb::msgReadUint32(data, 30);
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << Q_FUNC_INFO << "Audit device" << manufacturer << "serial number" << serial << "model" << model
        << "software version" << QStringLiteral("%1").arg((versionHigh << 8) | versionLow, 4, 16, QLatin1Char('0'))
        << "features" << QStringLiteral("0x%1").arg(features, 8, 16, QLatin1Char('0'));
    // The device is read on its own thread.
    AuditDevice *const device = &m_device;
    // The values are captured by copy because the call may run after this method has returned and
    // the answer is gone.
    QMetaObject::invokeMethod(device, [device, manufacturer, serial, model, versionHigh, versionLow, features]() {
        device->setManufacturerCode(manufacturer);
        device->setSerialNumber(serial);
        device->setModelNumber(model);
        device->setSoftwareVersion(versionLow, versionHigh);
        device->setOptFeatures(features);
    });
}

void PaymentProtocol_Audit::handlePoll(MdbMessage const &data)
{
    if (data.isEmpty())
        return;
    quint8 const code = data.at(0).data;
    // The length is part of the test: a longer answer that begins with 0x00 is no reset report and
    // ends in the warning below.
    if (code == audit::s_pollJustReset && data.size() == 1) {
        if (m_expectJustReset) {
            m_expectJustReset = false;
            return;
        }
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Audit device was reset";
        // Done here because entering the set-up state, unlike the reset state, does not take the
        // device out of operation.
        m_device.setOperational(false);
        setState(StateSetup);
        return;
    }
    if (code == audit::s_pollRequestToReceive) {
        if (data.size() < audit::s_requestToReceiveLength) {
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << "File request too short" << Mdb::msgToString(data);
            return;
        }
        // Index 1 holds the destination. The source at 2 is kept, since each block carries it back
        // as its address.
        startFileTransfer(data.at(2).data, data.at(3).data);
        return;
    }
    LogFormatter(LogLevel::Warning).log(Log::Payment)
        << Q_FUNC_INFO << "Unexpected poll answer" << Mdb::msgToString(data);
}

void PaymentProtocol_Audit::startFileTransfer(quint8 fileSource, quint8 fileId)
{
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Audit file requested, file" << fileId << "peripheral" << fileSource;
    // Also restarts the block numbers at 0, but leaves m_fileInFlight alone, which is tested
    // below.
    clearFileTransfer();
    m_fileSource = fileSource;
    m_blocksSent = 0;
    // State and timer are set before the file is requested: should a piece arrive within that
    // call, handleEvadtsDataBuffer must find the waiting state, and its own stop or restart of the
    // timer must come last. The timer also limits the wait for an abandoned file to end.
    setState(StateFileWait);
    m_pFileWaitTimer->start(m_fileWaitMs);
    if (m_fileInFlight) {
        // Its pieces would be taken for the start of the new file.
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << "Audit file request waits for the end of the abandoned file";
        m_requestWaiting = true;
        return;
    }
    requestFile();
}

void PaymentProtocol_Audit::requestFile()
{
    // Both flags come before the call for the same reason: a piece that finds them unset is
    // dropped.
    m_fileInFlight = true;
    m_fileOwned = true;
    enterFileTransport();
}

// Returns true when the piece was taken into the current transfer, false when it was dropped. The
// bytes are copied, so the buffer is not needed afterwards.
bool PaymentProtocol_Audit::handleEvadtsDataBuffer(bool last, int length, unsigned char *buffer)
{
    if (!m_fileInFlight) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "No audit file transfer waits for data, dropped" << length << "bytes";
        return false;
    }
    if (length < 0 || (length > 0 && !buffer)) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Invalid data buffer of length" << length;
        return false;
    }
    // Cleared before ownership is looked at, because the end of an abandoned file is what lets a
    // waiting request go out.
    if (last)
        m_fileInFlight = false;
    if (!m_fileOwned) {
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << "Piece of an abandoned audit file dropped," << length << "bytes, last" << last;
        if (last && m_requestWaiting && state() == StateFileWait) {
            m_requestWaiting = false;
            requestFile();
        }
        return false;
    }
    if (last)
        m_fileOwned = false;
    m_fileBytes.append(reinterpret_cast<char const *>(buffer), length);
    cutBlocks(last);
    if (last)
        m_pFileWaitTimer->stop();
    else
        m_pFileWaitTimer->start(m_fileWaitMs);
    // A first piece of 20 bytes fills no block, so the wait goes on. A last piece always leaves a
    // block to send, if only an empty one. In the send state new blocks just join the queue.
    if (state() == StateFileWait && (!m_blocks.isEmpty() || m_fileComplete))
        setState(StateFileSend, true);
    return true;
}

// With last set, 70 bytes give blocks of 30, 30 and 10, and 60 bytes give 30, 30 and an empty one.
// Without last, the 10 bytes stay behind for the next piece.
void PaymentProtocol_Audit::cutBlocks(bool last)
{
    int taken = 0;
    while (m_fileBytes.size() - taken >= BlockSize) {
        m_blocks.append(m_fileBytes.mid(taken, BlockSize));
        taken += BlockSize;
    }
    m_fileBytes.remove(0, taken);
    if (last) {
        // Shorter than a whole block, possibly empty: the end of the file.
        m_blocks.append(m_fileBytes);
        m_fileBytes.clear();
        m_fileComplete = true;
    }
}

void PaymentProtocol_Audit::finishFileTransfer()
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Audit file sent in" << m_blocksSent << "blocks";
    // The count of sent blocks survives this, so blocksSent still reports the finished transfer.
    clearFileTransfer();
    setState(StatePoll);
}

void PaymentProtocol_Audit::abortFileTransfer(QString const &reason)
{
    LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
        << Q_FUNC_INFO << QStringLiteral("Audit file transfer aborted: %1").arg(reason);
    clearFileTransfer();
    setState(StatePoll);
}

// m_fileInFlight stays set on purpose: it tells that pieces of the old file are still to come and
// must be dropped, not mixed into a new one.
void PaymentProtocol_Audit::clearFileTransfer()
{
    m_pFileWaitTimer->stop();
    m_fileBytes.clear();
    m_blocks.clear();
    m_fileComplete = false;
    m_blockNumber = 0;
    // A file still coming belongs to no transfer now.
    m_fileOwned = false;
    m_requestWaiting = false;
}

void PaymentProtocol_Audit::onFileWaitExpired()
{
    // While blocks go out, the end of the blocks at hand decides.
    if (state() == StateFileWait)
        abortFileTransfer(QStringLiteral("no data from the audit"));
}
