/*
 * Answers the device's Hi commands and moves files both ways over the shared interface. For a file
 * to the device, setFileToSend stages it, STS announces it, RTR rewinds it and begins the
 * transfer, and each RDP sends a block until the end clears it. For a file from the device, RTS
 * announces size and signature, WDP packets are collected in number order, and the last one has
 * the whole file checked before it is handed on. The staged file and its transfer flag are guarded
 * by m_txMutex. Handlers that change transfer state before answering restore it if the line
 * refuses the answer, so the device can simply repeat its request.
 */
#include "payment/hi/PaymentProtocol_Hi.h"

#include "payment/hi/ProtocolTranslatorHi.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"

#include "HexPrinter.h"
#include "LogFormatter.h"
#include "TimerScale.h"

#include <QMutexLocker>

using payment::hi::HiManager;

PaymentProtocol_Hi::PaymentProtocol_Hi(QObject *parent)
    : AbstractHiProtocol(Payment::ProtocolTypeHi, parent)
{
    setObjectName(protocolString());
    hiTranslator()->setName(QStringLiteral("HI"));
    initStates();
}

void PaymentProtocol_Hi::initStates()
{
    addState({ StateDisabled, QStringLiteral("Disabled STATE"), 0 });
    addState({ StateEnabled, QStringLiteral("Enabled state"), 0 });
}

// Places no restriction on state changes: either state may be entered at any time.
bool PaymentProtocol_Hi::isStateAllowed(int) const { return true; }

QString PaymentProtocol_Hi::stateString(int state) const
{
    switch (state) {
    case StateDisabled:
        return QStringLiteral("Disabled STATE");
    case StateEnabled:
        return QStringLiteral("Enabled state");
    case -1:
        return QStringLiteral("INVALID STATE");
    default:
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "No string for state id" << state << "!";
        return QStringLiteral("BAD STATE");
    }
}

QByteArray PaymentProtocol_Hi::txFile() const
{
    // The returned copy stays intact when the staged file is later replaced or cleared.
    QMutexLocker locker(&m_txMutex);
    return m_txFile;
}

bool PaymentProtocol_Hi::isTransferInProgress() const
{
    QMutexLocker locker(&m_txMutex);
    return m_transferInProgress;
}

void PaymentProtocol_Hi::setFileToSend(HiManager::FileType type, QByteArray data)
{
    QMutexLocker locker(&m_txMutex);
    // Replacing the file halfway would give the device blocks from two different files. When no
    // transfer is running, a new file silently replaces one still waiting; a rejected file leaves
    // the waiting one in place.
    if (m_transferInProgress) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "A file transfer is in progress, ignoring";
        return;
    }
    // The RTR answer carries the size in 16 bits.
    if (data.size() > MaxFileSize) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << "File too large for Hi, not staged:" << data.size() << "bytes";
        return;
    }
    m_txFileType = type;
    m_txFile = data;
    m_txPosition = 0;
}

// Leaves m_txFileType at its old value, which is harmless for STS because it looks at the type
// only when the file is not empty.
void PaymentProtocol_Hi::clearTxFile()
{
    QMutexLocker locker(&m_txMutex);
    m_txFile.clear();
    m_txPosition = 0;
}

void PaymentProtocol_Hi::dumpTransferredFile(HiManager::FileType type, QByteArray const &file, bool isRx) const
{
    if (!m_dumpFiles)
        return;
    // The logged text stops at the first zero byte, while the logged length is still that of the
    // whole file.
    int const end = file.indexOf('\0');
    // The whole configuration can pass here: Debug only, never Info.
    LogFormatter(LogLevel::Debug).log(Log::Payment).noquote()
        << Q_FUNC_INFO << "Hi protocol, transferred a file of type" << HiManager::fileTypeToString(type) << ",isRx"
        << isRx << ",length " << file.size() << ", data:\n"
        << QString::fromLatin1(end < 0 ? file : file.left(end));
}

void PaymentProtocol_Hi::onStateEnter(int state)
{
    LogFormatter(LogLevel::Debug).log(Log::Payment).noquote() << Q_FUNC_INFO << "Entering state" << stateString(state);
    InterfaceManager *const manager = interfaceManager();
    // A frame cut off by the time-out or by leaving Hi must not swallow the next session's commands.
    hiTranslator()->clearReceiveBuffer();
    if (state == StateDisabled) {
        // Only the owner may stop reception and unlock; if another protocol holds the interface,
        // its reception must go on.
        if (manager && manager->owner() == this) {
            if (manager->isReceptionStarted())
                manager->stopReception();
            manager->unlock(this);
        }
        {
            // Ends the transfer but keeps the staged file, so the next session's STS offers it
            // again and RTR starts it from byte 0. The inner scope releases the mutex before the
            // signal below runs its receivers.
            QMutexLocker locker(&m_txMutex);
            m_transferInProgress = false;
        }
        emit enteredDisabledState();
    } else if (state == StateEnabled && manager) {
        if (manager->owner() != this)
            manager->lock(this);
        // Ownership is checked again after lock(), so reception starts only if this protocol
        // really holds the interface, and not a second time if it is already running.
        if (manager->owner() == this && !manager->isReceptionStarted())
            manager->startReception(TimerScale::scaled(HiAnswerTimeoutMs));
    }
}

// False means the line did not take the frame; the handlers rely on this to undo their state
// changes.
bool PaymentProtocol_Hi::writeFrame(QByteArray const &frame) { return hiTranslator()->writeBytes(frame); }

// Ready also stands for "nothing to fetch": it is the answer when no file is staged or when the
// staged type is neither of the two configurations.
bool PaymentProtocol_Hi::handleCmdSTS()
{
    HiDefines::HiProtDAStatus status = HiDefines::StatusReady;
    {
        QMutexLocker locker(&m_txMutex);
        if (!m_txFile.isEmpty()) {
            if (m_txFileType == HiManager::CompleteConfig) {
                status = HiDefines::StatusCompleteConfAvailable;
            } else if (m_txFileType == HiManager::PartialConfig) {
                status = HiDefines::StatusPartialConfAvailable;
            } else {
                LogFormatter(LogLevel::Error).log(Log::Payment)
                    << Q_FUNC_INFO << "Don't know how to send file of type" << int(m_txFileType);
            }
        }
    }
    if (!writeFrame(createPacketSTS(status))) // the device asks again for the status it did not get
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "STS answer refused by the line";
    return true;
}

bool PaymentProtocol_Hi::handleCmdRTR(HiDefines::HiReceiveDataType type)
{
    if (type != HiDefines::ReceiveCompleteConfig) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Request not supported" << int(type);
        return false;
    }
    // Held to the end of the method, so setFileToSend cannot swap the file between the size
    // announced here and the progress reported below.
    QMutexLocker locker(&m_txMutex);
    int const position = m_txPosition;
    bool const inProgress = m_transferInProgress;
    // A repeated request starts the file over: after 300 of 1000 bytes, a new RTR makes the next
    // RDP read from byte 0.
    m_txPosition = 0;
    // Only a file the device will read holds back new files.
    m_transferInProgress = !m_txFile.isEmpty();
    if (!writeFrame(createPacketRTR(m_txFile))) {
        // The device never heard the answer: no transfer began, and its next request starts one.
        m_txPosition = position;
        m_transferInProgress = inProgress;
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "RTR answer refused by the line";
        return true;
    }
    emit fileTransferProgressChanged(0, m_txFile.size(), false);
    return true;
}

bool PaymentProtocol_Hi::handleCmdRDP(HiDefines::HiReceiveDataType type, quint16 packetNumber)
{
    if (type != HiDefines::ReceiveCompleteConfig) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Request not supported" << int(type);
        return false;
    }
    QMutexLocker locker(&m_txMutex);
    // Taken before the packet is built, because building it moves m_txPosition past the block. At
    // 900 of 1000 with a block of 100, blockLeft is true and the position ends at 1000, so the
    // file counts as sent. One more read then finds an empty file, 0 of 0, and does not report it
    // sent again.
    bool const blockLeft = m_txPosition < m_txFile.size();
    int const position = m_txPosition;
    if (!writeFrame(createPacketRDP(type, packetNumber, m_txPosition, m_txFile))) {
        // The block never left: the device's next read gets it, and the file is not sent yet.
        m_txPosition = position;
        return true;
    }
    emit fileTransferProgressChanged(m_txPosition, m_txFile.size(), false);
    if (m_txPosition < m_txFile.size())
        return true;
    // Only a last block really sent completes the file; a read past the end only ends the transfer.
    if (blockLeft) {
        // Must come before clearTxFile, which empties the data being passed. The transfer flag is
        // still set here, so a receiver called directly cannot stage the next file yet; it would
        // be wiped a few lines below.
        emit fileSentToDevice(m_txFileType, m_txFile);
        LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "File transfer is over, clearing tx file";
        dumpTransferredFile(m_txFileType, m_txFile, false);
    }
    m_transferInProgress = false;
    // Locks m_txMutex again while this method still holds it, so the mutex has to be one that the
    // same thread can lock twice.
    clearTxFile();
    return true;
}

bool PaymentProtocol_Hi::handleCmdRTS(HiDefines::HiSendDataType type, quint16 size, quint16 signature)
{
    // A copy of the whole upload state, needed to undo the reset below. Clearing m_rxFile does not
    // touch the copy.
    QByteArray const file = m_rxFile;
    quint16 const expectedSize = m_rxExpectedSize;
    quint16 const expectedSignature = m_rxExpectedSignature;
    quint16 const lastPacketNumber = m_lastPacketNumber;
    bool const refused = m_rxRefused;
    bool const open = m_rxOpen;
    m_rxExpectedSize = size;
    m_rxExpectedSignature = signature;
    m_rxFile.clear();
    // Packet numbering starts over with each announcement: the first packet expected is 1.
    m_lastPacketNumber = 0;
    // An accepted announcement is the only way out of a refused upload; until then handleCmdWDP
    // turns down each packet.
    m_rxRefused = false;
    m_rxOpen = true;
    // The type is not examined here; finishUpload looks at it once the whole file has arrived.
    if (!writeFrame(createPacketRTS(type, true))) {
        // The device never heard the acceptance: it announces the file again, and until then nothing changed.
        m_rxExpectedSize = expectedSize;
        m_rxExpectedSignature = expectedSignature;
        m_rxFile = file;
        m_lastPacketNumber = lastPacketNumber;
        m_rxRefused = refused;
        m_rxOpen = open;
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "RTS answer refused by the line";
        return true;
    }
    emit fileTransferProgressChanged(0, size, true);
    return true;
}

bool PaymentProtocol_Hi::acceptsPacketData(int length) const
{
    // Summed as int, so the total cannot wrap at 16 bits. With 100 bytes announced and 64
    // received, a packet of 36 fits exactly and one of 40 would make 104 and is refused.
    int const total = m_rxFile.size() + length;
    if (total <= m_rxExpectedSize && total <= MaxFileSize)
        return true;
    LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
        << Q_FUNC_INFO
        << QStringLiteral("Packet data past the announced size (%1 > %2), packet refused")
               .arg(total)
               .arg(m_rxExpectedSize);
    return false;
}

// Decides the answer to the last packet: false makes it a refusal and locks the upload until the
// next RTS. Size comes before signature, so a file ended too early, say 64 of 100 bytes, is
// reported as a size error and not as a bad checksum.
bool PaymentProtocol_Hi::finishUpload(HiDefines::HiSendDataType type)
{
    if (m_rxFile.size() != m_rxExpectedSize) {
        LogFormatter(LogLevel::Error).log(Log::Payment).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Received file size %1 differs from the announced %2")
                   .arg(m_rxFile.size())
                   .arg(m_rxExpectedSize);
        return false;
    }
    quint16 const computed = HiDefines::computeFileSignature(m_rxFile);
    if (computed != m_rxExpectedSignature) {
        zttools::HexPrinter const printer = zttools::hex(false, QStringLiteral(", "), QStringLiteral(": "), "0x");
        LogFormatter(LogLevel::Error).log(Log::Payment).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Wrong checksum, %1")
                   .arg(printer.args("received", m_rxExpectedSignature, "computed", computed));
        return false;
    }
    // Only a prices table is handed on. Another type with matching size and signature is
    // acknowledged to the device, but no fileFromHi follows.
    if (type != HiDefines::SendPricesTable) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Unhandled file type" << int(type);
        return true;
    }
    // Switched off while the device was writing: the file must not reach the machine.
    auto const *const master = qobject_cast<PaymentProtocol_ExecutiveChangeGiver const *>(parent());
    // The check applies only when the parent is the Executive change giver; under another parent
    // the file is passed on without it.
    if (master && !master->isHiProtocolEnabled()) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Hi is switched off, received file refused";
        return false;
    }
    dumpTransferredFile(HiManager::PricesTable, m_rxFile, true);
    emit fileFromHi(HiManager::PricesTable, m_rxFile);
    return true;
}

// The order of the tests matters: refused upload first, then packet number, then whether a file is
// open, then size. Whatever the outcome, the answer carries the last number accepted, and data is
// appended only in the final branch, so a packet sent twice is stored once.
bool PaymentProtocol_Hi::handleCmdWDP(
    HiDefines::HiSendDataType type, bool isLast, quint16 packetNumber, QByteArray data)
{
    bool ok = true;
    // With packet 2 accepted, 3 is expected. If 2 arrives again because its answer was lost, it is
    // answered OK with number 2 and its data is skipped; a 4 gets the same answer.
    quint16 const expected = static_cast<quint16>(m_lastPacketNumber + 1);
    // Has to precede the number test. If last packet 5 failed its checks, m_lastPacketNumber is
    // already 5, so a second 5 would look like a repeat and be answered OK.
    if (m_rxRefused) {
        // The file was refused: a packet sent again is refused too, never taken for a repeat.
        LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Received file was refused, packet %1 refused until the next request to send")
                   .arg(packetNumber);
        ok = false;
    } else if (packetNumber != expected) {
        // A missing or repeated packet: the answer's number makes the device send the expected one again.
        LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Last packet number received != expected (%1 != %2)").arg(packetNumber).arg(expected);
    } else if (!m_rxOpen) {
        // Before any RTS, or after the announced file ended: nothing announced that this packet could complete.
        LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("No file announced by a request to send, packet %1 refused").arg(packetNumber);
        ok = false;
    } else if (!acceptsPacketData(data.size())) {
        ok = false;
    } else {
        // Advanced before the final checks, so that a last packet repeated after success counts as
        // a repeat and is acknowledged, although the upload is already closed.
        m_lastPacketNumber = packetNumber;
        m_rxFile.append(data);
        if (isLast) {
            ok = finishUpload(type);
            m_rxRefused = !ok;
            m_rxOpen = false;
        }
    }
    // The device sends the packet again; its number then makes it a repeat, answered with the same number.
    if (!writeFrame(createPacketWDP(type, ok, m_lastPacketNumber)))
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "WDP answer refused by the line";
    // Reported after refused and repeated packets too, with the byte count unchanged.
    emit fileTransferProgressChanged(m_rxFile.size(), m_rxExpectedSize, true);
    return true;
}

bool PaymentProtocol_Hi::handleCmdSTE()
{
    // The device has ended the exchange: the line goes back to Executive whether or not it heard the answer.
    if (!writeFrame(createPacketSTE(true)))
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "STE answer refused by the line";
    emit switchToExecutive();
    return true;
}

void PaymentProtocol_Hi::switchToNextState(HiDefines::HiProtCmd cmd)
{
    // STE is the only command that leaves the enabled state. Entering StateDisabled then stops
    // reception and unlocks the interface in onStateEnter.
    if (cmd == HiDefines::CmdSTE)
        postSetState(StateDisabled);
}
