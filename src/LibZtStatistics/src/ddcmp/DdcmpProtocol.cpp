/*
 * Runs a DDCMP link that carries audit data, either as the slave answering a terminal or as the
 * master sending events and reports, driven by one state variable. Received bytes gather in one
 * frame, which is checked once complete, compared with the last one taken and passed by type to
 * its handler. Replies are built in one shared transmit frame, and writeFrame() keeps a copy so
 * that a repeated request gets the same answer. Data leaves block by block, with the
 * acknowledgement of one block releasing the next. Steps delayed through later() belong to a
 * session number and lapse when it changes.
 */
#include "ddcmp/DdcmpProtocol.h"

#include "AbstractEvadts.h"
#include "LogFormatter.h"
#include "ddcmp/DdcmpDevice.h"
#include "devices/AbstractMachineInterface.h"

#include <QDateTime>
#include <QStringList>
#include <QTimer>

using namespace Ddcmp;

namespace {

// Reads the two nibbles as decimal digits: 0x47 gives 4 * 10 + 7 = 47. Nibbles above 9 are not
// refused, so 0x1F gives 25.
int bcd(quint8 byte) { return (byte >> 4) * 10 + (byte & 0x0F); }

// The byte rendering of a frame for the logs and the dump file, with the security and pass codes of a
// who-are-you command or response shown as "0x**".
QString renderFrame(Frame const &frame, bool incoming)
{
    QString const text = frameToString(frame, incoming);
    bool const identification = frame.length > 10 && frame.bytes[0] == kDataFrame
        && (frame.bytes[kHeaderLength] == DataCommand || frame.bytes[kHeaderLength] == DataResponse)
        && frame.bytes[kHeaderLength + 1] == SubWhoAreYou;
    if (!identification)
        return text;
    // The masking relies on frameToString() separating the bytes with colons, one item per byte,
    // so that an index into the list is also an index into the frame.
    QStringList bytes = text.split(QLatin1Char(':'));
    // The two 16-bit codes take four bytes, payload offsets 3 to 6. Stopping two bytes before the
    // end keeps the frame's closing checksum visible and keeps the index inside the list for a
    // short frame.
    for (int i = kHeaderLength + 3; i <= kHeaderLength + 6 && i < frame.length - 2; ++i)
        bytes[i] = QStringLiteral("0x**");
    return bytes.join(QLatin1Char(':'));
}

// Empties the target first, then copies at most kFrameCapacity bytes; a longer buffer is cut there
// instead of running past the array.
void copyToFrame(Frame &frame, QByteArray const &bytes)
{
    frameInit(frame);
    int const length = qMin(bytes.size(), kFrameCapacity);
    memcpy(frame.bytes, bytes.constData(), size_t(length));
    frame.length = quint16(length);
}

} // namespace

DdcmpProtocol::DdcmpProtocol(AbstractMachineInterface *machineInterface, QObject *parent)
    : AbstractAuditProtocol(machineInterface, parent)
    , m_pDevice(new DdcmpDevice(machineInterface, this))
    , m_rxFrame(std::make_unique<Frame>())
    , m_txFrame(std::make_unique<Frame>())
    , m_shownFrame(std::make_unique<Frame>())
{
    // Block size until setLimitBlockSize() is called, which replaces it with 112 or 256.
    m_blockSize = 512;
    frameInit(*m_rxFrame);
    frameInit(*m_txFrame);
    if (machineInterface)
        m_pDevice->setEvadts(machineInterface->createEvadts());
    // The base class gets its own pointer to the same device object, which is a child of this
    // protocol and is deleted with it by Qt.
    m_pAuditDevice = m_pDevice;
    connect(m_pDevice, &AbstractAuditDevice::dataGenerationProgressChanged, this,
        &DdcmpProtocol::onDataGenerationProgressChanged);
    resetReadWriteInfo();
}

DdcmpProtocol::~DdcmpProtocol() { clearResendFrames(); }

QString DdcmpProtocol::protocolString()
{
    return m_isMaster ? QStringLiteral("DDCMP-Master") : QStringLiteral("DDCMP-Slave");
}

QString DdcmpProtocol::rxFrameToShortString() { return frameToShortString(*m_rxFrame, true); }

QString DdcmpProtocol::rxFrameToString() { return renderFrame(*m_rxFrame, true); }

QString DdcmpProtocol::txRawFrameToShortString(AbstractAuditProtocol::TxFrame &frame)
{
    // A separate scratch frame is used for display, so that logging a queued frame does not
    // overwrite m_txFrame or the frame being received. Its content is valid until the next call of
    // either display method.
    copyToFrame(*m_shownFrame, frame.frame);
    return frameToShortString(*m_shownFrame, false);
}

QString DdcmpProtocol::txRawFrameToString(AbstractAuditProtocol::TxFrame &frame)
{
    copyToFrame(*m_shownFrame, frame.frame);
    return renderFrame(*m_shownFrame, false);
}

QString DdcmpProtocol::stateString(int state)
{
    // The names are indexed by the numeric value of State, so a new state needs its name at the
    // same position. The "slave, " and "master, " prefixes matter too, because setState()
    // recognises and shortens them.
    static char const *const names[] = { "disabled", "slave, wait first start command", "slave, wait start command",
        "slave, wait who are you command", "slave, wait who are you response ack", "slave, wait command",
        "slave, wait data response ack", "slave, wait data generation", "slave, wait data buf",
        "slave, wait data buf ack", "master, idle", "master, wait ddcmp stack", "master, wait eddcmp stack",
        "master, wait who are you ack", "master, wait who are you resp", "master, session opened",
        "master, wait data command ack", "master, wait data resp", "master, wait data accepted",
        "master, wait data buf", "master, wait data buf ack", "master, wait finish comm ack" };
    // Guards the array access: the last state is also the last valid index, so a state added after
    // it needs this bound moved as well.
    if (state < 0 || state > StateMasterWaitFinishCommAck)
        return QStringLiteral("Invalid state");
    return QString::fromLatin1(names[state]);
}

QString DdcmpProtocol::currentStateString() { return stateString(m_state); }

bool DdcmpProtocol::isProtocolInIdleState()
{
    // Idle depends on the role: the master rests in its own idle state, while the slave rests
    // waiting for the first START of a session.
    return m_state == (m_isMaster ? StateMasterIdle : StateSlaveWaitFirstStart);
}

void DdcmpProtocol::setSelectFlag(bool select)
{
    m_flags = quint8(select ? (m_flags | kFlagSelect) : (m_flags & ~kFlagSelect));
}

void DdcmpProtocol::setQuickSyncFlag(bool quickSync)
{
    m_flags = quint8(quickSync ? (m_flags | kFlagQuickSync) : (m_flags & ~kFlagQuickSync));
}

void DdcmpProtocol::setLimitBlockSize(bool limit) { m_blockSize = limit ? 112 : 256; }

// This timeout applies to the frames sent with m_ackTimeout: the master's commands and the data
// blocks of both roles. START, STACK and the slave's command responses use kControlTimeoutMs
// instead.
void DdcmpProtocol::setExtendACKTimeout(bool extend) { m_ackTimeout = extend ? 2000 : 170; }

void DdcmpProtocol::setState(State state)
{
    // Setting the current state again is silent, so the log shows real transitions.
    if (state == m_state)
        return;
    QString text = stateString(state).toUpper();
    // The text is in upper case by now, and 7 is the length of "SLAVE, ": "slave, wait command" is
    // logged as "S:WAIT COMMAND".
    if (text.startsWith(QLatin1String("SLAVE, ")))
        text = QStringLiteral("S:") + text.mid(7);
    else if (text.startsWith(QLatin1String("MASTER, ")))
        text = QStringLiteral("M:") + text.mid(8);
    LogFormatter(LogLevel::Debug).log(Log::Statistics) << Q_FUNC_INFO << text;
    m_state = state;
}

// Hands a frame to the transmit queue and remembers it, with its timeout and attempts, for
// resendFramesWithRxNumber(). The copy is needed because callers pass *m_txFrame, which the next
// reply overwrites. The list owns the entries until one of the removal methods deletes them.
bool DdcmpProtocol::writeFrame(Frame const &frame, int timeout, int attempts)
{
    auto *entry = new ResendFrame;
    m_resendFrames.append(entry);
    entry->frame.length = frame.length;
    memcpy(entry->frame.bytes, frame.bytes, frame.length);
    entry->timeout = timeout;
    entry->attempts = attempts;
    writeBuffer(frame.bytes, frame.length, timeout, attempts);
    return true;
}

// Starts the numbering of both directions from zero and forgets the sent frames. The two belong
// together: an old entry could otherwise match a number of the new session and be repeated or
// taken as acknowledged.
void DdcmpProtocol::resetCounters()
{
    m_lastRxNumber = 0;
    m_lastTxNumber = 0;
    clearResendFrames();
}

void DdcmpProtocol::clearResendFrames()
{
    qDeleteAll(m_resendFrames);
    m_resendFrames.clear();
}

// Forgets the frames the peer has confirmed, up to and including the one with this number. With
// frames 3, 4 and 5 kept, number 4 removes 3 and 4 and leaves 5. Entries standing before the match
// go as well, whatever their kind.
void DdcmpProtocol::removeTxFramesSentBeforeTxNumber(int number)
{
    // A negative number stands for a frame that carries none, so there is nothing to confirm.
    if (number < 0)
        return;
    int found = -1;
    for (int i = 0; i < m_resendFrames.size(); ++i) {
        if (frameGetTxNumber(m_resendFrames.at(i)->frame) == number) {
            found = i;
            break;
        }
    }
    // When no entry matched, found is still -1 and the loop does not run: an unknown number
    // removes nothing.
    for (int i = 0; i <= found; ++i)
        delete m_resendFrames.takeFirst();
}

void DdcmpProtocol::dropAnswersToEarlierFrames()
{
    // Only a repetition of the last data frame taken is answered again (with what carries its number): what
    // answered the earlier ones, acknowledgements above all, would pile up for as long as the link runs.
    for (int i = m_resendFrames.size() - 1; i >= 0; --i) {
        // The walk goes from the end to the front because takeAt() shifts the later entries down;
        // going forward would skip the one after each removal.
        if (frameGetRxNumber(m_resendFrames.at(i)->frame) != m_lastRxNumber)
            delete m_resendFrames.takeAt(i);
    }
}

// Repeats what was sent in answer to the data frame with this number, in the original order and
// with the original timeouts. A peer that missed the answer gets it again without the command
// being carried out twice.
void DdcmpProtocol::resendFramesWithRxNumber(int number)
{
    if (number < 0)
        return;
    for (ResendFrame const *entry : qAsConst(m_resendFrames)) {
        if (frameGetRxNumber(entry->frame) != number)
            continue;
        m_txFrame->length = entry->frame.length;
        memcpy(m_txFrame->bytes, entry->frame.bytes, entry->frame.length);
        // Goes to writeBuffer() directly, not through writeFrame(), which would append to
        // m_resendFrames while this loop walks it and keep a second copy of the same answer.
        writeBuffer(m_txFrame->bytes, m_txFrame->length, entry->timeout, entry->attempts);
    }
}

// Runs a step after a delay, unless the session has changed by then. The number is captured now
// and compared when the timer fires, so raising m_session cancels the steps still waiting. Passing
// this as context also keeps the step from running after the object is destroyed.
void DdcmpProtocol::later(int ms, std::function<void()> step)
{
    quint32 const session = m_session;
    QTimer::singleShot(ms, this, [this, session, step] {
        if (session == m_session)
            step();
    });
}

void DdcmpProtocol::onResetProtocol()
{
    // Cancels the steps waiting in later(), such as an answer still due, which would otherwise be
    // sent into the state set below. The pending flag is cleared with it, because the answer that
    // would have cleared it no longer runs.
    ++m_session;
    m_answerPending = false;
    // A frame half received before the reset never completes: start afresh.
    frameInit(*m_rxFrame);
    resetCounters();
    setState(m_isMaster ? StateMasterIdle : StateSlaveWaitFirstStart);
    // Acceptance and checked codes hold for one session: the next terminal has to identify itself
    // again before it can write list 64.
    m_whoAreYouAccepted = false;
    m_codesChecked = false;
    m_baudStepPending = false;
}

// Clears the bookkeeping of one transfer. Without this, the byte count or the acceptance of an
// earlier write could carry over into the next one.
void DdcmpProtocol::onResetReadWriteInfo()
{
    m_blockCounter = 0;
    m_openLength = false;
    m_receivedLength = 0;
    m_expectedLength = 0;
    m_writeAccepted = false;
}

// Logs the reason with the current state and empties the receive frame, so the next byte is judged
// as the first of a new frame.
void DdcmpProtocol::dropRxFrame(QString const &reason)
{
    QString const text = reason + QStringLiteral(", state ") + currentStateString();
    (LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << protocolString()).noquote() << text;
    logString(text);
    frameInit(*m_rxFrame);
}

// Adds one byte to the frame being received. Stale, oversized and damaged frames are thrown away
// here, before the complete frame reaches onRxFrameComplete().
bool DdcmpProtocol::onRxByte(quint8 rxByte)
{
    Frame &frame = *m_rxFrame;
    // Noise that looked like the start of a frame (a header with a count that passes its CRC, say) would
    // otherwise swallow the frames that follow, the master's STARTs among them.
    qint64 const now = AbstractAuditProtocol::now();
    // The pause counts only inside a frame; between frames the line may rest for as long as it
    // likes. After the drop the current byte is not lost: it goes on below as the possible start
    // of a new frame.
    if (frame.length > 0 && now - m_lastRxByteMs > kReceptionPauseMs)
        dropRxFrame(QStringLiteral("Frame cut short by a pause in reception, dropping it"));
    m_lastRxByteMs = now;
    if (frame.length >= kFrameCapacity) {
        dropRxFrame(QStringLiteral("Frame is too long, dropping data"));
        return false;
    }
    // A frame can begin only with one of the two type bytes. Other bytes are skipped until one
    // turns up, which brings the receiver back in step after noise.
    if (frame.length == 0 && rxByte != kControlFrame && rxByte != kDataFrame) {
        QString const text = QStringLiteral("Invalid message type in state ") + currentStateString();
        (LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << protocolString()).noquote() << text;
        logString(text);
        return false;
    }
    frameAppendByte(frame, rxByte);
    // A data frame's header is judged as soon as it is there: a bad one would make its count meaningless.
    if (frame.length == kHeaderLength && frame.bytes[0] == kDataFrame) {
        // The 10 in the length test is the 8 header bytes, checksum included, plus the 2 checksum
        // bytes after the data. A count that could not fit is refused now, not after the buffer
        // has filled up with it.
        if (!frameVerifyHeaderChecksum(frame))
            dropRxFrame(QStringLiteral("Bad header checksum, dropping frame"));
        else if (frameGetDataLen(frame) + 10 > kFrameCapacity)
            dropRxFrame(QStringLiteral("Frame is too long, dropping data"));
    }
    return true;
}

bool DdcmpProtocol::isRxFrameComplete() { return isFrameComplete(*m_rxFrame); }

// Judges a complete frame in a fixed order: checksum, simulated error, repetition, then the
// handler for its type. The receive frame is emptied on every path, so handlers must copy whatever
// they need later.
bool DdcmpProtocol::onRxFrameComplete()
{
    Frame const &frame = *m_rxFrame;
    int const rx = frameGetRxNumber(frame);
    int const tx = frameGetTxNumber(frame);
    bool accepted = false;
    if (!frameVerifyChecksum(frame)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << protocolString() << "Bad checksum in frame !";
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << renderFrame(frame, true);
    } else if (isErrorSimulated()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Simulating rx error";
    } else if (tx >= 0 && tx == m_lastRxNumber) {
        // A data frame with the number of the last one taken means that our answer was lost.
        // Handling it again could repeat a command or count a block twice, so the earlier answer
        // is sent again instead.
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "TX number" << tx << "already received, will resend frames with this RX number";
        resendFramesWithRxNumber(tx);
    } else {
        if (frame.bytes[0] == kControlFrame) {
            accepted = handleCtrlFrame(frame);
        } else if (frame.bytes[0] == kDataFrame) {
            accepted = handleDataFrame(frame);
        } else {
            LogFormatter(LogLevel::Warning).log(Log::Statistics)
                << Q_FUNC_INFO << protocolString() << "Invalid frame type !";
            LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << renderFrame(frame, true);
        }
        // The removal has to follow the handler: acknowledgesAwaitedFrame() looks for the frame in
        // the list, and would not find it if the confirmed entries were gone already. A refused
        // frame confirms nothing.
        if (accepted)
            removeTxFramesSentBeforeTxNumber(rx);
        if (accepted && frame.bytes[0] == kDataFrame)
            dropAnswersToEarlierFrames();
    }
    frameInit(*m_rxFrame);
    return accepted;
}

// Used for both STARTs of an enhanced handshake; the difference lies in m_masterBaudCode, which
// handleCtrlStack() sets to 0 before the second.
bool DdcmpProtocol::sendCtrlStart()
{
    frameForgeCtrlCmdStart(*m_txFrame, m_lastRxNumber, m_flags, m_address, m_masterBaudCode);
    writeFrame(*m_txFrame, kControlTimeoutMs, kAttempts);
    return true;
}

// Acknowledges the frame numbered m_lastRxNumber, which handleDataFrame() sets before it calls a
// handler. The ACK goes through writeFrame(), so it is repeated too if the peer sends the same
// data frame again.
void DdcmpProtocol::sendAck(int timeout, int attempts)
{
    frameForgeCtrlRespAck(*m_txFrame, m_lastRxNumber, m_flags, m_address);
    writeFrame(*m_txFrame, timeout, attempts);
}

bool DdcmpProtocol::handleCtrlFrame(Frame const &frame)
{
    switch (frame.bytes[1]) {
    case CtrlAck:
        return handleCtrlAck(frame);
    case CtrlNak:
        return handleCtrlNak(frame);
    // A REP counts as accepted but changes no state and triggers no answer here.
    case CtrlRep:
        return true;
    case CtrlStart:
        return handleCtrlStart(frame);
    case CtrlStack:
        return handleCtrlStack(frame);
    default:
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << protocolString() << "Invalid control frame type !";
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << renderFrame(frame, true);
        return false;
    }
}

bool DdcmpProtocol::handleCtrlNak(Frame const &frame)
{
    Q_UNUSED(frame)
    LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Got a NAK, will reset protocol";
    resetProtocol();
    return true;
}

// Tells whether this ACK confirms the newest data frame and that frame is still unconfirmed. If
// the last number sent is 5, an ACK for 4 fails the first test, and a second ACK for 5 fails the
// search because the first one removed the entry.
bool DdcmpProtocol::acknowledgesAwaitedFrame(Frame const &ack) const
{
    if (frameGetRxNumber(ack) != m_lastTxNumber)
        return false;
    for (ResendFrame const *entry : m_resendFrames) {
        if (frameGetTxNumber(entry->frame) == m_lastTxNumber)
            return true;
    }
    return false;
}

bool DdcmpProtocol::handleCtrlAck(Frame const &frame)
{
    // Where an ACK moves the session on, it must acknowledge the data frame sent last, once it went out: one
    // for an earlier frame, or for one acknowledged already, would move on past a frame the peer never
    // confirmed.
    switch (m_state) {
    case StateSlaveWaitWhoAreYouAck:
    case StateSlaveWaitDataResponseAck:
    case StateSlaveWaitDataBufAck:
    case StateMasterWaitDataBufAck:
    case StateMasterWaitWhoAreYouAck:
    case StateMasterWaitDataCommandAck:
    case StateMasterWaitFinishCommAck:
        // The peer cannot have seen a frame that still waits to be sent.
        if (txQueueLength() > 0) {
            LogFormatter(LogLevel::Warning).log(Log::Statistics)
                << Q_FUNC_INFO << "ACK before the frame awaiting it was sent, in state" << currentStateString();
            return false;
        }
        if (!acknowledgesAwaitedFrame(frame)) {
            LogFormatter(LogLevel::Warning).log(Log::Statistics)
                << Q_FUNC_INFO << "ACK for frame" << frameGetRxNumber(frame) << "while frame" << m_lastTxNumber
                << "awaits its acknowledgement, in state" << currentStateString();
            return false;
        }
        // The first switch only decides whether the ACK may count; what it leads to is chosen in
        // the second, where a state that awaits no ACK refuses it.
        break;
    default:
        break;
    }
    switch (m_state) {
    case StateSlaveWaitWhoAreYouAck:
        // A refusal is reset only once it has been acknowledged, so the terminal has received the
        // negative response before the slave goes back to waiting for a START.
        if (m_whoAreYouAccepted) {
            setState(StateSlaveWaitCommand);
        } else {
            LogFormatter(LogLevel::Debug).log(Log::Statistics)
                << Q_FUNC_INFO << "Got ack for WhoAreYou rejected response, will reset protocol";
            resetProtocol();
        }
        return true;
    case StateSlaveWaitDataResponseAck:
        // For a read, the ACK of the response releases the first block: the offset is still 0, so
        // dataHandleAck() starts at the beginning of the buffer.
        if (m_dataTransferType == 1)
            return dataHandleAck(frame);
        setState(StateMasterWaitDataAccepted);
        return true;
    case StateSlaveWaitDataBufAck:
    case StateMasterWaitDataBufAck:
        return dataHandleAck(frame);
    case StateMasterWaitWhoAreYouAck:
        setState(StateMasterWaitWhoAreYouResp);
        return true;
    case StateMasterWaitDataCommandAck:
        setState(StateMasterWaitDataResp);
        return true;
    case StateMasterWaitFinishCommAck:
        // The state is idle before the callback runs, so code reacting to the closed session
        // already finds the protocol at rest.
        setState(StateMasterIdle);
        onCloseSessionDone(true);
        return true;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Got a ACK in state" << currentStateString();
        return false;
    }
}

// Answers a START with a STACK. A plain handshake then waits for who-are-you at once. An enhanced
// one first schedules the change of line speed and waits for a second START, which
// m_baudStepPending marks as the expected one.
bool DdcmpProtocol::handleCtrlStart(Frame const &frame)
{
    if (m_state != StateSlaveWaitFirstStart && m_state != StateSlaveWaitStart) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Got Start command while in state" << currentStateString();
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Will reset protocol";
        // A START in the middle of a session means that the master has begun again. This frame is
        // used up by the reset and gets no STACK; a later START opens the session.
        resetProtocol();
        return false;
    }
    // A first START begins a new session; the second one of an enhanced handshake goes on with it.
    if (m_state == StateSlaveWaitFirstStart)
        ++m_session;
    // The session number is not raised for the second START, because that would cancel the speed
    // change still waiting in later().
    m_answerPending = false;
    // From now on the slave's frames carry the master's flags.
    m_flags
        = quint8((frameGetSelectFlag(frame) ? kFlagSelect : 0) | (frameGetQuickSyncFlag(frame) ? kFlagQuickSync : 0));
    quint8 code = frame.bytes[4];
    int baudrate = 0;
    quint8 slaveCode = 0;
    quint8 masterCode = 0;
    if (code != 0) {
        if (m_eddcmpEnabled) {
            if (!getBaudRateForMbd(code, &baudrate))
                baudrate = 0;
            slaveCode = code;
            masterCode = code;
        } else {
            LogFormatter(LogLevel::Debug).log(Log::Statistics) << Q_FUNC_INFO << "handleCtrlStart: Got mbd" << code
                                                               << "with EDDCMP disabled, keeping current baudrate";
            masterCode = code;
            // With the enhanced mode off, the STACK returns the master's code but gives 0 as the
            // slave's own. Clearing the local copy makes the state choice below treat this as a
            // plain handshake.
            code = 0;
        }
    }
    // Comes before the STACK is built, so that it carries receive number 0 and is the sole entry
    // in the list of sent frames.
    resetCounters();
    frameForgeCtrlRespStack(*m_txFrame, m_lastRxNumber, m_flags, m_address, slaveCode, masterCode);
    writeFrame(*m_txFrame, kControlTimeoutMs, kAttempts);
    if (baudrate != 0 && baudrate != m_interfaceBaudrate) {
        // A second START may still carry the speed code. The step was scheduled by the first one,
        // so it is not scheduled again and the handshake simply moves on.
        if (m_baudStepPending) {
            m_baudStepPending = false;
            setState(StateSlaveWaitWhoAreYou);
            return true;
        }
        LogFormatter(LogLevel::Info).log(Log::Statistics)
            << Q_FUNC_INFO << protocolString() << "Setting new baudrate" << baudrate << "on DDCMP interface";
        // The STACK has just been queued and has to leave at the old speed, hence the delay before
        // the change is requested.
        later(kBaudrateSwitchDelayMs, [this, baudrate] { emit baudrateChangeRequired(baudrate); });
    }
    if (code == 0 || m_baudStepPending) {
        m_baudStepPending = false;
        setState(StateSlaveWaitWhoAreYou);
    } else {
        m_baudStepPending = true;
        setState(StateSlaveWaitStart);
    }
    return true;
}

// Moves the master through its handshake. In the enhanced case the first STACK settles the speed
// and leads to a second START without a code, whose STACK is then taken by the plain branch, where
// who-are-you follows.
bool DdcmpProtocol::handleCtrlStack(Frame const &frame)
{
    quint8 const sbd = frame.bytes[3];
    if (m_state == StateMasterWaitDdcmpStack) {
        if (sbd != 0)
            LogFormatter(LogLevel::Warning).log(Log::Statistics).noquote()
                << Q_FUNC_INFO << QStringLiteral("Got sdb %1 while waiting for a DDCMP STACK !").arg(byteToString(sbd));
        setState(StateMasterWaitWhoAreYouAck);
        sendDataCmdWhoAreYou();
        return true;
    }
    if (m_state == StateMasterWaitEddcmpStack) {
        int baudrate = 0;
        // A code with no known speed is refused before anything changes, so the master stays in
        // the same state. Code 0 is no error: the slave keeps the current speed.
        if (sbd != 0 && !getBaudRateForMbd(sbd, &baudrate)) {
            LogFormatter(LogLevel::Warning).log(Log::Statistics).noquote()
                << Q_FUNC_INFO << QStringLiteral("Got invalid sdb %1 !").arg(byteToString(sbd));
            return false;
        }
        if (sbd != 0) {
            LogFormatter(LogLevel::Info).log(Log::Statistics).noquote()
                << Q_FUNC_INFO
                << QStringLiteral("Setting new baudrate %1 from sdb %2").arg(baudrate).arg(byteToString(sbd));
            emit baudrateChangeRequired(baudrate);
        } else {
            LogFormatter(LogLevel::Info).log(Log::Statistics) << Q_FUNC_INFO << "Slave refuses baudrate change";
        }
        m_masterBaudCode = 0;
        setState(StateMasterWaitDdcmpStack);
        // The speed change was requested just above; the pause gives both ends time to make it
        // before the next START goes out.
        later(kStartRepeatDelayMs, [this] { sendCtrlStart(); });
        return true;
    }
    LogFormatter(LogLevel::Warning).log(Log::Statistics)
        << Q_FUNC_INFO << "Got a STACK frame while in state" << currentStateString();
    return false;
}

bool DdcmpProtocol::wrongState(char const *function, char const *text)
{
    LogFormatter(LogLevel::Warning).log(Log::Statistics) << function << text << currentStateString();
    return false;
}

// Picks the handler by the first payload byte. A data frame without payload gets class 0 here and
// falls into the default branch, so no byte beyond the data is taken as a class.
bool DdcmpProtocol::handleDataFrame(Frame const &frame)
{
    quint8 const previous = m_lastRxNumber;
    // The number is taken over before the handler runs because its ACK and responses carry it. If
    // the handler refuses the frame, the old number comes back below; otherwise a repetition would
    // pass for a duplicate and never be handled.
    m_lastRxNumber = quint8(frameGetTxNumber(frame));
    bool accepted = false;
    quint8 const dataClass = frameGetDataLen(frame) > 0 ? frame.bytes[kHeaderLength] : 0;
    switch (dataClass) {
    case DataResponse:
        accepted = handleDataCmdResp(frame);
        break;
    case DataApplication:
        accepted = handleDataApp(frame);
        break;
    case DataCommand:
        accepted = handleDataCmd(frame);
        break;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Statistics).noquote()
            << Q_FUNC_INFO << QStringLiteral("Invalid command type %1").arg(byteToString(dataClass));
        break;
    }
    if (!accepted) {
        m_lastRxNumber = previous;
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << protocolString() << "handleFrameDataXXX returned false !";
    }
    return accepted;
}

bool DdcmpProtocol::handleDataCmd(Frame const &frame)
{
    // A one-byte payload has no subtype; 0 then leads to the default branch instead of reading the
    // checksum as a command.
    quint8 const subType = frameGetDataLen(frame) > 1 ? frame.bytes[kHeaderLength + 1] : 0;
    // One command at a time: a second one before the first is answered would have two answers awaiting
    // their acknowledgements.
    if (m_answerPending) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Got data command" << subType << "while the answer to the last one is pending";
        return false;
    }
    switch (subType) {
    case SubWhoAreYou:
        return handleDataCmdWhoAreYou(frame);
    case SubReadData:
        return handleDataCmdReadData(frame);
    case SubWriteData:
        return handleDataCmdWriteData(frame);
    case SubFinishComm:
        return handleDataCmdFinishComm(frame);
    default:
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Invalid data command" << subType;
        return false;
    }
}

bool DdcmpProtocol::handleDataCmdResp(Frame const &frame)
{
    quint8 const subType = frameGetDataLen(frame) > 1 ? frame.bytes[kHeaderLength + 1] : 0;
    switch (subType) {
    case SubWhoAreYou:
        return handleDataCmdRespWhoAreYou(frame);
    case SubWriteData:
        return handleDataCmdRespWriteData(frame);
    default:
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Invalid data command response" << subType;
        return false;
    }
}

// Decides whether the terminal may go on, and separately in m_codesChecked whether it proved to
// know codes stored earlier. With 0 and 0 stored, a terminal sending 1234 and 0 is accepted and
// its codes are kept, but m_codesChecked stays false; the same codes in the next session match and
// set it to true.
bool DdcmpProtocol::checkAndUpdateCodes(quint16 passcode, quint16 secucode)
{
    if (passcode == m_passCode && secucode == m_secuCode) {
        // Two zero codes match a machine that has none, which proves nothing, so they do not count
        // as checked.
        m_codesChecked = m_passCode != 0 || m_secuCode != 0;
        return true;
    }
    m_codesChecked = false;
    if (m_passCode == 0 && m_secuCode == 0) {
        // A machine without codes takes those of the first terminal; the codes themselves stay out of the log.
        LogFormatter(LogLevel::Info).log(Log::Statistics)
            << Q_FUNC_INFO << "DDCMP: Setting new pass and secu codes from terminal";
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::ConfigurationEvent)
            << "DDCMP: pass and security codes taken from an audit terminal";
        m_passCode = passcode;
        m_secuCode = secucode;
        emit passAndSecuCodesChanged(passcode, secucode);
        return true;
    }
    if (passcode != m_passCode)
        LogFormatter(LogLevel::Info).log(Log::Statistics) << Q_FUNC_INFO << "DDCMP: pass code mismatch";
    if (secucode != m_secuCode)
        LogFormatter(LogLevel::Info).log(Log::Statistics) << Q_FUNC_INFO << "DDCMP: security code mismatch";
    return false;
}

// Acknowledges the command at once and leaves the answer to answerWhoAreYou() after a delay. Until
// then m_answerPending makes handleDataCmd() refuse further commands.
bool DdcmpProtocol::handleDataCmdWhoAreYou(Frame const &frame)
{
    if (m_state != StateSlaveWaitWhoAreYou)
        return wrongState(Q_FUNC_INFO, "Got WhoAreYou command while in state");
    if (frameGetDataLen(frame) != 16) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Got bad length for WhoAreYou command";
        return false;
    }
    sendAck();
    QString serial = m_pMachineInterface ? m_pMachineInterface->machineSerialNumber() : QString();
    if (serial.isNull())
        serial = QStringLiteral("00000000");
    // The receive frame is emptied as soon as this handler returns, long before the delayed answer
    // reads the date and the terminal number, so the command is copied. The shared pointer keeps
    // the copy alive inside the stored step.
    auto command = std::make_shared<Frame>();
    command->length = frame.length;
    memcpy(command->bytes, frame.bytes, frame.length);
    // The security code comes first in the frame, the pass code after it. answerWhoAreYou() takes
    // them the other way round, so the order of the arguments needs care.
    quint16 const secuCode = frameReadUint16(frame, kHeaderLength + 3);
    quint16 const passCode = frameReadUint16(frame, kHeaderLength + 5);
    m_answerPending = true;
    later(kAnswerDelayMs,
        [this, passCode, secuCode, command, serial] { answerWhoAreYou(passCode, secuCode, *command, serial); });
    return true;
}

// Checks the codes, takes over the clock and terminal number if they are accepted, and sends the
// response. A refusal is answered too, and the state waits for its ACK in both cases.
void DdcmpProtocol::answerWhoAreYou(
    quint16 passCode, quint16 secuCode, Frame const &command, QString const &serialNumber)
{
    m_answerPending = false;
    m_whoAreYouAccepted = checkAndUpdateCodes(passCode, secuCode);
    if (m_whoAreYouAccepted && m_synchronizeDate && m_pMachineInterface) {
        // Date and time come as BCD with a two-digit year: bytes 0x15, 0x03, 0x24 give 15 March
        // 2024.
        int const day = bcd(command.bytes[kHeaderLength + 7]);
        int const month = bcd(command.bytes[kHeaderLength + 8]);
        int const year = 2000 + bcd(command.bytes[kHeaderLength + 9]);
        int const hour = bcd(command.bytes[kHeaderLength + 10]);
        int const minute = bcd(command.bytes[kHeaderLength + 11]);
        QDateTime const now = QDateTime::currentDateTime();
        // The clock is set only when the minute or something larger differs. The seconds are set
        // to 0, so setting it in every session would throw away up to 59 seconds each time.
        if (day != now.date().day() || month != now.date().month() || year != now.date().year()
            || hour != now.time().hour() || minute != now.time().minute())
            m_pMachineInterface->setDateTime(year, month, day, hour, minute, 0);
    }
    // The terminal number is kept as four hexadecimal digits with leading zeros: 0x1A2 becomes
    // "01a2". A refused terminal leaves the earlier value as it was.
    if (m_whoAreYouAccepted)
        m_readoutTerminalId
            = QStringLiteral("%1").arg(frameReadUint16(command, kHeaderLength + 13), 4, 16, QLatin1Char('0'));
    else
        LogFormatter(LogLevel::Info).log(Log::Statistics)
            << Q_FUNC_INFO << "Rejecting WhoAreYou command, bad pass / security code";
    frameForgeDataRespWhoAreYou(*m_txFrame, m_lastRxNumber, m_lastTxNumber, m_flags, m_address, m_whoAreYouAccepted,
        m_secuCode, m_passCode, serialNumber, 1, 1, false, m_blockSize);
    writeFrame(*m_txFrame, kControlTimeoutMs, kAttempts);
    setState(StateSlaveWaitWhoAreYouAck);
}

// Accepts a read request in the command state, notes the time of the readout and acknowledges it.
// Whether the list can be delivered is decided later, in answerReadData().
bool DdcmpProtocol::handleDataCmdReadData(Frame const &frame)
{
    if (m_state != StateSlaveWaitCommand)
        return wrongState(Q_FUNC_INFO, "Got ReadData command while in state");
    if (frameGetDataLen(frame) != 9) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Got bad length for ReadData command";
        return false;
    }
    m_dataTransferType = 1;
    sendAck();
    quint8 const listNumber = frame.bytes[kHeaderLength + 3];
    // Both 16-bit offsets must be zero, since a list is sent from its beginning. A request for a
    // part of it is still acknowledged and then answered with a refusal.
    bool const offsetsZero
        = frameReadUint16(frame, kHeaderLength + 5) == 0 && frameReadUint16(frame, kHeaderLength + 7) == 0;
    m_readoutDateTime = QDateTime::currentDateTime();
    m_answerPending = true;
    later(kAnswerDelayMs, [this, listNumber, offsetsZero] { answerReadData(listNumber, offsetsZero); });
    return true;
}

// Prepares the data buffer and tells the master whether it gets the list and how long it is. On
// refusal the length stays 0. The first block waits for the ACK of this response.
void DdcmpProtocol::answerReadData(quint8 listNumber, bool offsetsZero)
{
    m_answerPending = false;
    m_blockCounter = 0;
    m_dataOffset = 0;
    bool accepted = false;
    quint16 length = 0;
    if (!offsetsZero) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Read data not supported with byte of segment offset != 0 !";
    } else if (!m_pDevice->setupDataBuffer(listNumber, m_useSelectFlag ? m_blockSize : 0)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed in readDataSetupBuffer !";
    } else {
        accepted = true;
        m_listNumber = listNumber;
        m_openLength = m_useSelectFlag;
        // With the select flag in use the length is announced as open, because the buffer may
        // still be growing while blocks are sent; the flag on the last block then marks the end.
        // Otherwise the length of the buffer is given.
        length = m_useSelectFlag ? kOpenLength : quint16(m_pDevice->dataLen());
    }
    frameForgeDataRespReadData(
        *m_txFrame, m_lastRxNumber, m_lastTxNumber, m_flags, m_address, accepted, listNumber, length);
    writeFrame(*m_txFrame, kControlTimeoutMs, kAttempts);
    setState(StateSlaveWaitDataResponseAck);
}

// Prepares the slave to receive a list. The response is sent straight away, and the blocks are
// then taken by handleDataApp(), which relies on the expected length, the transfer type and the
// acceptance stored here.
bool DdcmpProtocol::handleDataCmdWriteData(Frame const &frame)
{
    if (m_state != StateSlaveWaitCommand)
        return wrongState(Q_FUNC_INFO, "Got WriteData command while in state");
    if (frameGetDataLen(frame) != 6) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Got bad length for WriteData command";
        return false;
    }
    sendAck();
    quint8 const listNumber = frame.bytes[kHeaderLength + 3];
    m_expectedLength = frameReadUint16(frame, kHeaderLength + 4);
    m_receivedLength = 0;
    bool accepted = false;
    if (listNumber == 1) {
        accepted = true;
    } else if (listNumber == 64) {
        // List 64 is applied as configuration: only after this session matched codes stored before it.
        accepted = m_whoAreYouAccepted && m_codesChecked;
        // Codes adopted from the terminal in this same session are not enough:
        // checkAndUpdateCodes() leaves m_codesChecked false for them.
        if (accepted) {
            LogFormatter(LogLevel::Event).logEvent(LogEventModule::ConfigurationEvent)
                << "DDCMP: configuration list 64 written by an audit terminal";
        } else {
            LogFormatter(LogLevel::Warning).log(Log::Statistics)
                << Q_FUNC_INFO << "Refusing write of list 64 without a checked pass and security code";
            LogFormatter(LogLevel::Event).logEvent(LogEventModule::ConfigurationEvent)
                << "DDCMP: configuration list 64 refused, no checked pass and security code";
        }
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Unhandled list number " << listNumber;
    }
    if (accepted)
        emit startReceivingEvadtsFile(listNumber);
    m_writeAccepted = accepted;
    m_dataTransferType = 2;
    m_listNumber = listNumber;
    frameForgeDataRespWriteData(*m_txFrame, m_lastRxNumber, m_lastTxNumber, m_flags, m_address, accepted);
    writeFrame(*m_txFrame, kControlTimeoutMs, kAttempts);
    // This state follows a refusal as well; the blocks of a refused write are counted to their
    // end, which brings the slave back to waiting for a command.
    setState(StateSlaveWaitDataBuf);
    return true;
}

bool DdcmpProtocol::handleDataApp(Frame const &frame)
{
    if (m_state != StateSlaveWaitDataBuf)
        return wrongState(Q_FUNC_INFO, "Got application data in state");
    int const count = frameGetDataLen(frame);
    // The first two payload bytes are not list data, so a payload of 258 bytes carries 256. A
    // shorter payload than two counts as an empty block instead of a negative length.
    int const blockLength = qMax(0, count - 2);
    // The blocks of a refused write are acknowledged but go nowhere.
    if (m_writeAccepted)
        emit receivedEvadtsBuffer(
            QByteArray(reinterpret_cast<char const *>(frame.bytes + kHeaderLength + 2), blockLength));
    sendAck();
    if (m_dataTransferType == 2) {
        // Refused blocks are counted too, since the end of the transfer is found from this sum.
        // With 600 bytes announced and blocks of 256, 256 and 88, the third one completes it. For
        // an open length the sum is ignored and the select flag ends the transfer.
        m_receivedLength += blockLength;
        bool const complete
            = m_expectedLength == kOpenLength ? frameGetSelectFlag(frame) : m_receivedLength >= m_expectedLength;
        if (complete) {
            // Back in the command state before the signal is emitted, so a receiver of the signal
            // sees the transfer as finished.
            setState(StateSlaveWaitCommand);
            if (m_writeAccepted)
                emit finishedReceivingEvadtsFile();
            m_writeAccepted = false;
        }
    }
    return true;
}

// Ends the session from the master's side: acknowledges, cancels the delayed steps, returns to the
// first START and requests the default line speed.
bool DdcmpProtocol::handleDataCmdFinishComm(Frame const &frame)
{
    Q_UNUSED(frame)
    if (m_state != StateSlaveWaitCommand)
        return wrongState(Q_FUNC_INFO, "Got FinishComm command while in state");
    // The ACK has to be built before the counters are cleared below, as it carries the number of
    // this command. It is sent with no timeout and no repeats, because nothing answers it.
    sendAck(0, 0);
    ++m_session;
    m_answerPending = false;
    // The line goes back to the default rate whatever follows: not bound to the session.
    int const baudrate = m_defaultBaudrate;
    QTimer::singleShot(kBaudrateSwitchDelayMs, this, [this, baudrate] { emit baudrateChangeRequired(baudrate); });
    setState(StateSlaveWaitFirstStart);
    m_lastRxNumber = 0;
    m_lastTxNumber = 0;
    clearResendFrames();
    // The next session must not inherit the rights of this one, so acceptance and checked codes
    // both end here.
    m_whoAreYouAccepted = false;
    m_codesChecked = false;
    resetReadWriteInfo();
    return true;
}

bool DdcmpProtocol::handleDataCmdRespWhoAreYou(Frame const &frame)
{
    if (m_state != StateMasterWaitWhoAreYouResp)
        return wrongState(Q_FUNC_INFO, "Got WhoAreYou response while in state");
    int const count = frameGetDataLen(frame);
    // The length and the acceptance byte must agree: 21 bytes with 1 is an acceptance, 4 bytes
    // with 0 a refusal. Other combinations are refused without an ACK and leave the state
    // unchanged.
    if (count == 21 && frame.bytes[kHeaderLength + 2] == 1) {
        sendAck();
        setState(StateMasterSessionOpened);
        onOpenSessionDone(true);
        return true;
    }
    if (count == 4 && frame.bytes[kHeaderLength + 2] == 0) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Got a WhoAreYou response with accepted set to false !";
        // The ACK must come before the reset, which sets the receive number back to 0; built
        // afterwards, it would not confirm the slave's response.
        sendAck();
        resetProtocol();
        onOpenSessionDone(false);
        return true;
    }
    LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Got bad WhoAreYou command response !";
    return false;
}

bool DdcmpProtocol::handleDataCmdRespWriteData(Frame const &frame)
{
    if (m_state != StateMasterWaitDataResp)
        return wrongState(Q_FUNC_INFO, "Got WriteData response while in state");
    if (frameGetDataLen(frame) != 3) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Bad frame length !";
        return false;
    }
    if (frame.bytes[kHeaderLength + 2] == 1) {
        // No separate ACK is sent for this response: the first data block carries its number and
        // so confirms it.
        dataSendNextBlock();
        return true;
    }
    LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "WriteData command rejected by slave !";
    onTransmitEventDone(false);
    return true;
}

void DdcmpProtocol::sendDataCmdWhoAreYou()
{
    frameForgeDataCmdWhoAreYou(*m_txFrame, m_lastRxNumber, m_lastTxNumber, m_flags, m_address, m_secuCode, m_passCode);
    writeFrame(*m_txFrame, m_ackTimeout, kAttempts);
}

void DdcmpProtocol::sendDataCmdFinishComm()
{
    frameForgeDataCmdFinishComm(*m_txFrame, m_lastRxNumber, m_lastTxNumber, m_flags, m_address);
    writeFrame(*m_txFrame, m_ackTimeout, kAttempts);
}

// Starts a session as master. Raising the session number cancels delayed steps of an earlier one,
// and clearing the counters makes the START begin the numbering afresh. The result arrives later
// through onOpenSessionDone().
void DdcmpProtocol::openSession()
{
    ++m_session;
    m_answerPending = false;
    resetCounters();
    m_masterBaudCode = m_eddcmpEnabled ? 8 : 0;
    sendCtrlStart();
    setState(m_eddcmpEnabled ? StateMasterWaitEddcmpStack : StateMasterWaitDdcmpStack);
}

void DdcmpProtocol::closeSession()
{
    sendDataCmdFinishComm();
    setState(StateMasterWaitFinishCommAck);
}

// Announces one event to the slave as a write and returns; the blocks follow once the slave has
// acknowledged and accepted the command. Without an open session, or if the buffer cannot be
// filled, failure is reported at once and nothing is sent.
void DdcmpProtocol::transmitEvent(QVariantMap const &event)
{
    if (m_state != StateMasterSessionOpened) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Can't transmit event in state" << int(m_state);
        onTransmitEventDone(false);
        return;
    }
    m_dataOffset = 0;
    m_blockCounter = 0;
    if (!m_pDevice->setupDataBufferFromEvent(event)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed setting write buffer !";
        onTransmitEventDone(false);
        return;
    }
    m_dataTransferType = 2;
    // The length field has 16 bits, so longer data must be announced as open: 70000 would be cut
    // to 4464 by the cast. The select flag on the last block then ends the transfer.
    m_openLength = m_pDevice->dataLen() > 65534 || m_useSelectFlag;
    quint16 const length = m_openLength ? kOpenLength : quint16(m_pDevice->dataLen());
    frameForgeDataCmdWriteData(*m_txFrame, m_lastRxNumber, m_lastTxNumber, m_flags, m_address, 1, length);
    writeFrame(*m_txFrame, m_ackTimeout, kAttempts);
    setState(StateMasterWaitDataCommandAck);
}

// Takes the same path as transmitEvent(), with the buffer filled from a list instead of an event.
// When the transfer ends, dataHandleAck() tells the two apart by the device's data state.
void DdcmpProtocol::transmitReport()
{
    if (m_state != StateMasterSessionOpened) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Can't transmit report in state" << int(m_state);
        onTransmitReportDone(false);
        return;
    }
    m_dataOffset = 0;
    m_blockCounter = 0;
    if (!m_pDevice->setupDataBuffer(99, 0)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed setting write buffer !";
        onTransmitReportDone(false);
        return;
    }
    m_dataTransferType = 2;
    m_openLength = m_pDevice->dataLen() > 65534 || m_useSelectFlag;
    quint16 const length = m_openLength ? kOpenLength : quint16(m_pDevice->dataLen());
    frameForgeDataCmdWriteData(*m_txFrame, m_lastRxNumber, m_lastTxNumber, m_flags, m_address, 0x49, length);
    writeFrame(*m_txFrame, m_ackTimeout, kAttempts);
    setState(StateMasterWaitDataCommandAck);
}

// Says whether a block can go out now: either the data is complete, or a full block lies beyond
// the offset. With blocks of 512 and an offset of 1024, unfinished data must reach 1536 bytes
// first, so short blocks occur only at the end.
bool DdcmpProtocol::isNextBlockReady() const
{
    return m_pDevice->isComplete() || m_pDevice->dataLen() >= m_dataOffset + m_blockSize;
}

// Sends the block at m_dataOffset, moves the offset past it and waits for its ACK. With 600 bytes
// and a block size of 256 the blocks have 256, 256 and 88 bytes.
bool DdcmpProtocol::dataSendNextBlock()
{
    int const total = m_pDevice->dataLen();
    if (total == 0) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "No data to send, sending a NAK !";
        frameForgeCtrlRespNak(*m_txFrame, m_lastRxNumber, m_flags, m_address);
        writeFrame(*m_txFrame, kControlTimeoutMs, kAttempts);
        return false;
    }
    // The size can be 0: if generation ends without adding bytes after a pause at offset 1024, an
    // empty block goes out. For an open length it carries the select flag, which the receiver
    // needs to see the end.
    int const size = qMax(0, qMin(int(m_blockSize), total - m_dataOffset));
    if (m_pDevice->isComplete() && m_dataOffset + size == total && m_openLength)
        m_flags |= kFlagSelect;
    frameForgeDataAppReadData(*m_txFrame, m_lastRxNumber, m_lastTxNumber, m_flags, m_address, m_blockCounter,
        m_pDevice->dataBuffer() + m_dataOffset, quint16(size));
    // The flag marks the last block of an open transfer, so it is taken off again once the frame
    // is built; left on, it would mark the following frames as well.
    m_flags = quint8(m_flags & ~kFlagSelect);
    ++m_blockCounter;
    m_dataOffset += size;
    writeFrame(*m_txFrame, m_ackTimeout, kAttempts);
    setState(m_isMaster ? StateMasterWaitDataBufAck : StateSlaveWaitDataBufAck);
    return true;
}

// Decides what follows a confirmed block: the transfer is finished, the next block goes out, or
// the slave waits until enough data has been generated.
bool DdcmpProtocol::dataHandleAck(Frame const &frame)
{
    Q_UNUSED(frame)
    if (m_pDevice->isComplete() && m_dataOffset == m_pDevice->dataLen()) {
        // The state comes before the callbacks because transmitEvent() and transmitReport() work
        // only with the session open; a callback that starts the next transfer would be turned
        // away otherwise.
        setState(m_isMaster ? StateMasterSessionOpened : StateSlaveWaitCommand);
        switch (m_pDevice->dataState()) {
        case AbstractAuditDevice::DataStateEvent:
            onTransmitEventDone(true);
            break;
        case AbstractAuditDevice::DataStateAuditCollection:
            onTransmitReportDone(true);
            break;
        default:
            m_pDevice->releaseDataBuffer();
            break;
        }
    } else if (isNextBlockReady()) {
        dataSendNextBlock();
    } else {
        // No timer is needed here: onDataGenerationProgressChanged() resumes the sending when the
        // device reports more data.
        setState(StateSlaveWaitDataGeneration);
    }
    return true;
}

// Continues a transfer that ran ahead of the data. Progress in other states is ignored, since a
// block is then still awaiting its ACK or no transfer is waiting. The arguments are unused because
// isNextBlockReady() asks the device itself.
void DdcmpProtocol::onDataGenerationProgressChanged(bool bTerminated, int length)
{
    Q_UNUSED(bTerminated)
    Q_UNUSED(length)
    if (m_state == StateSlaveWaitDataGeneration && isNextBlockReady())
        dataSendNextBlock();
}
