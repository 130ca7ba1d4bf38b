/*
 * Runs both ends of the link as a state machine. Received bytes pass onRxByte, which filters the
 * first byte by state, and a complete frame with a good checksum reaches handleFrame, which
 * answers and moves the state on. Outgoing data is cut into blocks by dataSendNextBlock; each
 * further block waits for the peer's DLE and digit, checked in handleReadDLE. When the device has
 * not produced enough data, the state waits for generation and the progress slot resumes sending.
 * The handlers share m_dataOffset, m_dataSeqNumber and the receive and transmit frames.
 */
#include "dexucs/DexucsProtocol.h"

#include "AbstractEvadts.h"
#include "LogFormatter.h"
#include "dexucs/DexucsDevice.h"
#include "devices/AbstractMachineInterface.h"

#include <QDateTime>

#include <cstring>

using namespace Dexucs;

// The device is a QObject child of this protocol, which therefore deletes it. A null machine
// interface is accepted, and the device then gets no EVA-DTS object here.
DexucsProtocol::DexucsProtocol(AbstractMachineInterface *machineInterface, QObject *parent)
    : AbstractAuditProtocol(machineInterface, parent)
    , m_pDexucsDevice(new DexucsDevice(machineInterface, this))
    , m_rxFrame(new Frame)
    , m_txFrame(new Frame)
    , m_shownFrame(new Frame)
{
    m_blockSize = kBlockSize;
    // The base class works on the same device through its own pointer.
    m_pAuditDevice = m_pDexucsDevice;
    frameInit(*m_rxFrame);
    frameInit(*m_txFrame);
    if (machineInterface)
        m_pDexucsDevice->setEvadts(machineInterface->createEvadts());
    connect(m_pDexucsDevice, &AbstractAuditDevice::dataGenerationProgressChanged, this,
        &DexucsProtocol::onDataGenerationProgressChanged);
    // Comes last because the reset hooks use the frames; inside a constructor, virtual calls reach
    // this class's overrides.
    resetProtocol();
}

DexucsProtocol::~DexucsProtocol() = default;

QString DexucsProtocol::protocolString()
{
    return m_isMaster ? QStringLiteral("DEXUCS-Master") : QStringLiteral("DEXUCS-Slave");
}

QString DexucsProtocol::rxFrameToShortString() { return frameToShortString(*m_rxFrame, true, m_state); }

QString DexucsProtocol::rxFrameToString() { return frameToString(*m_rxFrame, true); }

namespace {

// Bytes beyond the frame capacity are cut off. The capacity, 16392, fits in the 16-bit length.
void copyToFrame(Frame &frame, QByteArray const &bytes)
{
    int const length = qMin(bytes.size(), kFrameCapacity);
    memcpy(frame.buffer, bytes.constData(), size_t(length));
    frame.length = quint16(length);
}

} // namespace

QString DexucsProtocol::txRawFrameToShortString(AbstractAuditProtocol::TxFrame &frame)
{
    // A frame of its own is used, so that showing traffic overwrites neither the frame being
    // received nor the one being built.
    copyToFrame(*m_shownFrame, frame.frame);
    return frameToShortString(*m_shownFrame, false, m_state);
}

QString DexucsProtocol::txRawFrameToString(AbstractAuditProtocol::TxFrame &frame)
{
    copyToFrame(*m_shownFrame, frame.frame);
    return frameToString(*m_shownFrame, false);
}

QString DexucsProtocol::stateString(int state)
{
    static char const *const names[] = { "Idle", "Slave Waiting HS1 ENQ", "Slave Waiting HS1 Request",
        "Slave Waiting HS1 EOT", "Slave Waiting HS2 DLE0", "Slave Waiting HS2 DLE1", "Slave Waiting Data DLE0",
        "Slave Waiting Data DLE1", "Slave Waiting Data Generation", "Slave Waiting Data",
        "Slave Waiting Data or last EOT", "Master Waiting HS1 DLE0", "Master Waiting HS1 DLE1",
        "Master Waiting HS2 ENQ", "Master Waiting HS2 Request", "Master Waiting HS2 EOT", "Master Waiting Data DLE0",
        "Master Waiting Data DLE1", "Master Waiting Data Generation" };
    // Checked before indexing, as callers may pass any int. The bound is the last State value, so
    // a state added after it must move the bound too.
    if (state < 0 || state > StateMasterWaitingDataGeneration)
        return QStringLiteral("Invalid state");
    return QString::fromLatin1(names[state]);
}

QString DexucsProtocol::currentStateString() { return stateString(m_state); }

bool DexucsProtocol::isProtocolInIdleState()
{
    // A slave at rest is already listening for the ENQ that opens a handshake, so its resting
    // state is not StateIdle.
    return m_state == (m_isMaster ? StateIdle : StateSlaveWaitingHs1Enq);
}

void DexucsProtocol::onResetProtocol()
{
    // A frame half received before the reset never completes: start afresh.
    frameInit(*m_rxFrame);
    setState(m_isMaster ? StateIdle : StateSlaveWaitingHs1Enq);
}

void DexucsProtocol::onResetReadWriteInfo() { m_dataSeqNumber = 0; }

void DexucsProtocol::setState(State state) { m_state = state; }

bool DexucsProtocol::checkDataSeqNumberFromChar(quint8 character) const
{
    // The character is compared as a digit: '1' - '0' is 1 and matches only when the expected
    // number is 1. Other characters fail, whatever the number.
    return (character == '0' || character == '1') && character - '0' == m_dataSeqNumber;
}

bool DexucsProtocol::onRxByte(quint8 rxByte)
{
    Frame &frame = *m_rxFrame;
    // The byte that meets a full frame is dropped together with the frame's contents.
    if (frame.length >= kFrameCapacity) {
        // Emptied so that reception starts again at the next byte that may begin a frame.
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Frame is too long, dropping data !";
        frameInit(frame);
        return false;
    }
    // Only the first byte is checked against the state. Later ones are taken as they come, and
    // isFrameComplete decides where the frame ends.
    if (frame.length > 0) {
        frameAppendByte(frame, rxByte);
        return true;
    }
    bool accepted = false;
    switch (m_state) {
    case StateSlaveWaitingHs1Enq:
    case StateMasterWaitingHs2Enq:
        accepted = rxByte == ENQ;
        break;
    case StateSlaveWaitingHs1Eot:
    case StateMasterWaitingHs2Eot:
        accepted = rxByte == EOT;
        break;
    // After a block closed by ETX the peer may either send another block, starting with DLE, or
    // end the session with EOT.
    case StateSlaveWaitingDataOrLastEot:
        accepted = rxByte == DLE || rxByte == EOT;
        break;
    case StateSlaveWaitingHs1Request:
    case StateSlaveWaitingHs2Dle0:
    case StateSlaveWaitingHs2Dle1:
    case StateSlaveWaitingDataDle0:
    case StateSlaveWaitingDataDle1:
    case StateSlaveWaitingData:
    case StateMasterWaitingHs1Dle0:
    case StateMasterWaitingHs1Dle1:
    case StateMasterWaitingHs2Request:
    case StateMasterWaitingDataDle0:
    case StateMasterWaitingDataDle1:
        accepted = rxByte == DLE;
        break;
    // In the idle state and while data is being generated no frame is expected, so every first
    // byte is refused.
    default:
        break;
    }
    if (!accepted) {
        // Put together directly rather than through a pattern: a peer sending noise has every byte refused.
        LogFormatter line(LogLevel::Warning);
        line.log(Log::Statistics) << Q_FUNC_INFO;
        if (!line.isDropped()) {
            QString text;
            text.reserve(40);
            text.append(QLatin1String("Unexpected byte "))
                .append(byteToString(rxByte))
                .append(QLatin1String(" in state "))
                .append(QString::number(int(m_state)))
                .append(QLatin1String(" !"));
            line << text;
        }
        return false;
    }
    frameAppendByte(frame, rxByte);
    return true;
}

bool DexucsProtocol::isRxFrameComplete() { return isFrameComplete(*m_rxFrame, m_state); }

bool DexucsProtocol::onRxFrameComplete()
{
    bool accepted = false;
    if (!frameVerifyChecksum(*m_rxFrame))
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Bad checksum in frame, dropping";
    else
        accepted = handleFrame();
    // Emptied whether the frame was handled or not. Bytes left behind would make the next one
    // count as a continuation and skip the first-byte check. It must follow handleFrame, whose
    // handlers still read this frame.
    frameInit(*m_rxFrame);
    return accepted;
}

bool DexucsProtocol::handleFrame()
{
    Frame const &frame = *m_rxFrame;
    switch (m_state) {
    case StateSlaveWaitingHs1Enq:
        // Most answers follow this pattern: the reply is written, then the state names what the
        // peer should send next.
        writeDle('0');
        setState(StateSlaveWaitingHs1Request);
        return true;
    case StateSlaveWaitingHs1Request:
        return handleHs1Request();
    case StateSlaveWaitingHs1Eot:
        writeByte(ENQ);
        setState(StateSlaveWaitingHs2Dle0);
        return true;
    case StateSlaveWaitingHs2Dle0:
        frameForgeSlaveHS2Resp(
            *m_txFrame, 0, m_pDexucsDevice->m_communicationId, m_pDexucsDevice->m_revisionLevel);
        writeFrame(*m_txFrame);
        setState(StateSlaveWaitingHs2Dle1);
        return true;
    case StateSlaveWaitingHs2Dle1:
        writeByte(EOT);
        // Type 1 comes from an 'R' request: the peer reads, so this side sends the data. With type
        // 2 it waits for the peer's blocks.
        if (m_dataTransferType == 1) {
            m_readoutDateTime = QDateTime::currentDateTime();
            m_listNumber = 1;
            // This second write refills m_txFrame straight after the EOT, so writeBuffer must have
            // finished with the bytes when it returns.
            writeByte(ENQ);
            // Set before the buffer is prepared: progress reported meanwhile finds a state that
            // sends nothing, and the first block waits for the peer's answer to ENQ.
            setState(StateSlaveWaitingDataDle0);
            m_pDexucsDevice->setupDataBuffer(1, m_blockSize);
        } else {
            setState(StateSlaveWaitingData);
        }
        return true;
    // The expected digit is held in m_dataSeqNumber, not in the state, so all four states share
    // one handler.
    case StateSlaveWaitingDataDle0:
    case StateSlaveWaitingDataDle1:
    case StateMasterWaitingDataDle0:
    case StateMasterWaitingDataDle1:
        return handleReadDLE();
    case StateSlaveWaitingData:
        return handleDataBlock();
    case StateSlaveWaitingDataOrLastEot:
        if (frame.length == 1 && frame.buffer[0] == EOT) {
            LogFormatter(LogLevel::Info).log(Log::Statistics) << Q_FUNC_INFO << "Got last EOT, session closed";
            resetProtocol();
            return true;
        }
        return handleDataBlock();
    case StateMasterWaitingHs1Dle0:
        frameForgeMasterHS1Req(*m_txFrame, 'S', m_pDexucsDevice->m_communicationId, m_pDexucsDevice->m_revisionLevel);
        writeFrame(*m_txFrame);
        setState(StateMasterWaitingHs1Dle1);
        return true;
    case StateMasterWaitingHs1Dle1:
        writeByte(EOT);
        setState(StateMasterWaitingHs2Enq);
        return true;
    case StateMasterWaitingHs2Enq:
        writeDle('0');
        setState(StateMasterWaitingHs2Request);
        return true;
    case StateMasterWaitingHs2Request:
        writeDle('1');
        setState(StateMasterWaitingHs2Eot);
        return true;
    case StateMasterWaitingHs2Eot:
        LogFormatter(LogLevel::Debug).log(Log::Statistics) << Q_FUNC_INFO << "Got HS2 EOT, session opened";
        // The base class is told that the session is open; the state stays as it is until
        // transmitEvent or closeSession changes it.
        onOpenSessionDone(true);
        return true;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Unexpected frame in state" << int(m_state);
        return false;
    }
}

// Reads fixed positions: identifier in bytes 2 to 11, operation in byte 12, revision in bytes 13
// to 18. It relies on isFrameComplete having let only a full request through.
bool DexucsProtocol::handleHs1Request()
{
    Frame const &frame = *m_rxFrame;
    char const operation = char(frame.buffer[12]);
    // Tested before anything is stored, so a refused request leaves the device identity and the
    // state untouched.
    if (operation != 'R' && operation != 'S') {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << QStringLiteral("Bad operation request byte %1").arg(byteToString(quint8(operation)));
        return false;
    }
    QString const identifier = QString::fromLatin1(reinterpret_cast<char const *>(frame.buffer + 2), 10);
    QString const revisionLevel = QString::fromLatin1(reinterpret_cast<char const *>(frame.buffer + 13), 6);
    LogFormatter(LogLevel::Info).log(Log::Statistics) << Q_FUNC_INFO << "Got handshake request frame:";
    LogFormatter(LogLevel::Info).log(Log::Statistics).noquote()
        << Q_FUNC_INFO << " - op request      : " + QString(QLatin1Char(operation));
    LogFormatter(LogLevel::Info).log(Log::Statistics).noquote() << Q_FUNC_INFO << " - communication ID: " + identifier;
    LogFormatter(LogLevel::Info).log(Log::Statistics).noquote() << Q_FUNC_INFO << " - rev & level     : " + revisionLevel;
    // The HS2 response sent later in the handshake is built from these two values.
    m_pDexucsDevice->m_communicationId = identifier;
    m_pDexucsDevice->m_revisionLevel = revisionLevel;
    // The last four characters name the terminal: identifier "0001234567" gives "4567".
    m_readoutTerminalId = identifier.right(4);
    m_dataTransferType = operation == 'R' ? 1 : 2;
    writeDle('1');
    setState(StateSlaveWaitingHs1Eot);
    return true;
}

bool DexucsProtocol::handleDataBlock()
{
    Frame const &frame = *m_rxFrame;
    // A handshake frame passes the checksum too, but carries no data.
    if (frame.buffer[1] != STX) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Frame without STX, not a data block, in state" << int(m_state);
        return false;
    }
    // DLE STX, data, DLE, ETX or ETB, checksum.
    AbstractEvadts::dumpEvadtsBuffer(reinterpret_cast<char const *>(frame.buffer + 2), frame.length - 6);
    // In a 20-byte frame the data takes bytes 2 to 15, DLE is byte 16, ETX or ETB byte 17 and the
    // checksum bytes 18 and 19. Hence the length minus 6 above and minus 3 here.
    bool const last = frame.buffer[frame.length - 3] == ETX;
    // Answers with the current number before toggling it, so successive blocks get DLE '0', DLE
    // '1', DLE '0'.
    writeDle(quint8('0' + m_dataSeqNumber));
    toggleDataSeqNumber();
    setState(last ? StateSlaveWaitingDataOrLastEot : StateSlaveWaitingData);
    return true;
}

// Takes the peer's acknowledgement and decides what follows: the end of the transfer, the next
// block or a wait for more data. As slave, the ENQ sent before the data uses up digit 0, so the
// first block is acknowledged with 1.
bool DexucsProtocol::handleReadDLE()
{
    // What it would acknowledge still waits to be sent: the peer cannot have seen it.
    if (txQueueLength() > 0) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Acknowledgement before the last frame was sent, ignored !";
        return false;
    }
    if (!checkDataSeqNumberFromChar(m_rxFrame->buffer[1])) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Bad frame number in ACK !";
        return false;
    }
    toggleDataSeqNumber();
    // Tested before isNextBlockReady, which is true for complete data even when nothing is left;
    // dataSendNextBlock would then reset the protocol.
    if (m_pDexucsDevice->isComplete() && m_dataOffset == m_pDexucsDevice->dataLen()) {
        if (m_pDexucsDevice->dataState() == AbstractAuditDevice::DataStateEvent) {
            // The session is not closed here, unlike after a report.
            onTransmitEventDone(true);
        } else {
            m_pDexucsDevice->releaseDataBuffer();
            emit transmitAuditReportDone(m_readoutDateTime, m_readoutTerminalId);
            closeSession();
            m_dataOffset = 0;
            m_listNumber = 0;
            m_dataSeqNumber = 0;
        }
    } else if (isNextBlockReady()) {
        dataSendNextBlock();
    } else {
        // onDataGenerationProgressChanged sends the next block from this state once enough data
        // has arrived.
        setState(m_isMaster ? StateMasterWaitingDataGeneration : StateSlaveWaitingDataGeneration);
    }
    return true;
}

void DexucsProtocol::openSession()
{
    if (m_pMachineInterface) {
        QString const serial = m_pMachineInterface->machineSerialNumber();
        // A null serial number leaves the identity already held by the device in place.
        if (!serial.isNull()) {
            m_pDexucsDevice->m_communicationId = serial;
            m_pDexucsDevice->m_revisionLevel = QStringLiteral("1");
        }
    }
    setState(StateMasterWaitingHs1Dle0);
    writeByte(ENQ);
}

void DexucsProtocol::closeSession()
{
    frameInit(*m_txFrame);
    frameAppendByte(*m_txFrame, EOT);
    // Timeout and attempts are 0, where writeByte would pass 10000 ms and one attempt: the session
    // ends here and no answer to this EOT is awaited.
    writeFrame(*m_txFrame, 0, 0);
    m_dataOffset = 0;
    if (m_isMaster) {
        // The state is idle before the base class hears that the session is closed.
        setState(StateIdle);
        onCloseSessionDone(true);
    } else {
        setState(StateSlaveWaitingHs1Enq);
    }
}

void DexucsProtocol::transmitEvent(QVariantMap const &event)
{
    if (!m_pDexucsDevice->setupDataBufferFromEvent(event)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed setting write buffer !";
        onTransmitEventDone(false);
        return;
    }
    m_dataTransferType = 2;
    // Each event starts at the beginning of its own buffer, but the block number is not reset
    // here.
    m_dataOffset = 0;
    setState(StateMasterWaitingDataGeneration);
    // Sends the first block at once if it is ready, which works only because the state was set
    // just before. Otherwise the device's progress signal does it later.
    onDataGenerationProgressChanged(false, 0);
}

void DexucsProtocol::transmitReport()
{
    LogFormatter(LogLevel::Info).log(Log::Statistics) << Q_FUNC_INFO << "Not implemented for DEX!";
    onTransmitReportDone(false);
}

void DexucsProtocol::onDataGenerationProgressChanged(bool bTerminated, int length)
{
    // The arguments serve only as a wake-up: isNextBlockReady asks the device itself.
    Q_UNUSED(bTerminated)
    Q_UNUSED(length)
    if ((m_state == StateSlaveWaitingDataGeneration || m_state == StateMasterWaitingDataGeneration) && isNextBlockReady())
        dataSendNextBlock();
}

bool DexucsProtocol::isNextBlockReady() const
{
    // With 500 bytes generated and 300 sent, the 200 left are below the block size of 243, so they
    // wait until the data is complete or 43 more bytes arrive.
    return m_pDexucsDevice->isComplete() || m_pDexucsDevice->dataLen() - m_dataOffset >= m_blockSize;
}

// Packs as many whole lines as fit in a block. Lines of 100, 100 and 80 bytes give a block of 200,
// since 280 would exceed 243, and the third line opens the next block.
int DexucsProtocol::nextBlockLength() const
{
    char const *buffer = m_pDexucsDevice->dataBuffer();
    int const available = m_pDexucsDevice->dataLen() - m_dataOffset;
    if (!buffer || available <= 0)
        return 0;
    int length = 0;
    while (length < available) {
        int const line = AbstractEvadts::firstEvadtsBlockLengthInBuffer(buffer + m_dataOffset + length);
        int const lineLength = qMin(line, available - length);
        // A length of 0, or one reaching past the generated data, means that no whole line is
        // left.
        if (line == 0 || line > available - length) {
            // The rest does not end with CR LF: it goes out once the data is complete.
            if (!m_pDexucsDevice->isComplete())
                break;
            int const rest = available - length;
            if (length == 0)
                return qMin(rest, int(m_blockSize));
            // A rest that does not fit after the lines already taken is left for the next block.
            if (length + rest <= m_blockSize)
                length += rest;
            break;
        }
        if (length + lineLength > m_blockSize) {
            // A line longer than a block is cut at the block size and carried on in the next block.
            if (length == 0)
                return m_blockSize;
            break;
        }
        length += lineLength;
    }
    // Reached when generation is still running and a full block holds no line end: the block is
    // cut, otherwise an empty one would be sent.
    if (length == 0 && available >= m_blockSize)
        return m_blockSize;
    return length;
}

bool DexucsProtocol::dataSendNextBlock()
{
    int const dataLength = m_pDexucsDevice->dataLen();
    if (m_dataOffset >= dataLength) {
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Already at end of buffer !";
        resetProtocol();
        return false;
    }
    Frame &frame = *m_txFrame;
    frameInit(frame);
    frameAppendByte(frame, DLE);
    frameAppendByte(frame, STX);
    int const length = nextBlockLength();
    char const *data = m_pDexucsDevice->dataBuffer() + m_dataOffset;
    for (int i = 0; i < length; ++i)
        frameAppendByte(frame, quint8(data[i]));
    // Moves on when the block is written, not when it is acknowledged. handleReadDLE relies on
    // this to see that the acknowledged block was the last.
    m_dataOffset += length;
    // ETX needs all data consumed, generation finished and fewer than two events in the queue.
    // With two or more, even an event's final block ends with ETB, as more will follow.
    bool const last = m_dataOffset >= dataLength && m_pDexucsDevice->isComplete() && m_eventsQueue.size() < 2;
    setState(m_isMaster ? StateMasterWaitingDataDle0 : StateSlaveWaitingDataDle0);
    frameAppendByte(frame, DLE);
    frameAppendByte(frame, last ? ETX : ETB);
    // The checksum starts after DLE STX and takes in the closing ETX or ETB, so it must be added
    // after them.
    frameUpdateChecksum(frame, 2);
    writeFrame(frame, kBlockTimeoutMs, kBlockAttempts);
    return true;
}

void DexucsProtocol::writeFrame(Frame const &frame, int timeout, int attempts)
{
    writeBuffer(frame.buffer, frame.length, timeout, attempts);
}

void DexucsProtocol::writeByte(quint8 byte)
{
    Frame &frame = *m_txFrame;
    frameInit(frame);
    frameAppendByte(frame, byte);
    writeFrame(frame);
}

// Takes the digit as a character, '0' or '1', not as a number.
void DexucsProtocol::writeDle(quint8 digit)
{
    Frame &frame = *m_txFrame;
    frameInit(frame);
    frameAppendByte(frame, DLE);
    frameAppendByte(frame, digit);
    writeFrame(frame);
}
