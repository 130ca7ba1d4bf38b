/*
 * Runs the exchange of one audit protocol: outgoing frames are queued, spaced and repeated,
 * incoming bytes are gathered into frames, and sessions carry telemetry events or a custom report.
 * Writes go through m_txQueue to dequeueTxBuffer, which hands the bytes on by signal. Received
 * bytes go to onRxByte until isRxFrameComplete, and then onRxFrameComplete handles the frame. A
 * session moves on through openSession, transmitEvent or transmitReport, and closeSession, each
 * step reported back through its on...Done method. Refusal to answer, read errors and inactivity
 * all end in resetProtocol, which drops the frames but keeps the queued events.
 */
#include "AbstractAuditProtocol.h"

#include "AbstractEvadts.h"
#include "LogFormatter.h"
#include "RandomGenerator.h"
#include "RotatingLogFileConfiguration.h"
#include "TimerScale.h"
#include "devices/EvadtsAuditDevice.h"

#include <atomic>

namespace {

// Shared by all instances. It is atomic, so setClock may replace it while another thread is in
// now().
std::atomic<AbstractAuditProtocol::Clock> s_clock { nullptr };

// Milliseconds since the first call, not since the epoch: the static origin is started once, so
// the values are only good for measuring differences.
qint64 systemClock()
{
    static QElapsedTimer const origin = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return origin.elapsed();
}

// Written for every byte refused: straight in, as the hexadecimal printer writes it.
QString byteText(quint8 byte)
{
    // The high nibble picks the first digit and the low nibble the second: 0xA5 gives digits[10]
    // and digits[5], so "0xa5". The array has no terminating zero, hence the explicit length of 4.
    static char const digits[] = "0123456789abcdef";
    char const text[] = { '0', 'x', digits[byte >> 4], digits[byte & 0x0F] };
    return QString::fromLatin1(text, 4);
}

} // namespace

// Passing nullptr brings the system clock back, as now() falls back to it.
void AbstractAuditProtocol::setClock(Clock clock) { s_clock = clock; }

qint64 AbstractAuditProtocol::now()
{
    // Loaded once into a local, so that the pointer tested is also the one called even if setClock
    // runs in between.
    Clock const clock = s_clock.load();
    return clock ? clock() : systemClock();
}

AbstractAuditProtocol::AbstractAuditProtocol(AbstractMachineInterface *machineInterface, QObject *parent)
    : LogInFile(
        parent, QStringLiteral("auditInterface.txt"), Log::Statistics, RotatingLogFileConfiguration::deviceDump())
    , m_pMachineInterface(machineInterface)
{
    // Repeating: it fires again after each interval until restarted, so a timeout ignored in the
    // idle state does not end the supervision.
    m_inactivityTimer.setSingleShot(false);
    m_inactivityTimer.setInterval(TimerScale::scaled(kInactivityTimeoutMs));
    connect(&m_inactivityTimer, &QTimer::timeout, this, &AbstractAuditProtocol::onInactivityTimeout);
    // Single shot, so it is no longer active when its timeout runs dequeueTxBuffer, which returns
    // at once while this timer is active.
    m_txTimer.setSingleShot(true);
    connect(&m_txTimer, &QTimer::timeout, this, &AbstractAuditProtocol::dequeueTxBuffer);
}

AbstractAuditProtocol::~AbstractAuditProtocol()
{
    if (isLogInFile())
        closeFile();
}

void AbstractAuditProtocol::setIsMaster()
{
    m_isMaster = true;
    resetProtocol();
}

void AbstractAuditProtocol::setIsSlave()
{
    m_isMaster = false;
    resetProtocol();
}

void AbstractAuditProtocol::setDefaultBaudrate(int baudrate)
{
    // An unchanged rate must not make the interface switch again.
    if (baudrate == m_defaultBaudrate)
        return;
    m_defaultBaudrate = baudrate;
    // A master applies it at its next reset.
    if (!m_isMaster)
        emit baudrateChangeRequired(baudrate);
}

// The rate is a percentage from 0 to 100. A value outside is refused and the previous rate stays
// in force.
bool AbstractAuditProtocol::setErrorSimulationRate(int rate)
{
    if (rate < 0 || rate > 100) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Invalid value" << rate << "for error rate";
        return false;
    }
    m_errorSimulationRate = rate;
    if (rate != 0)
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Setting error simulation rate" << rate;
    return true;
}

bool AbstractAuditProtocol::isErrorSimulated() const
{
    // Tested apart, because a draw of 0 would satisfy the comparison below even with the
    // simulation off.
    if (m_errorSimulationRate == 0)
        return false;
    return m_errorSimulationRate >= utils::randomTypeDistributed<int, 0, 100>();
}

// Opens a session only if none is running. Otherwise the event just waits in the queue, and
// onTransmitEventDone sends it after those before it.
bool AbstractAuditProtocol::enqueueTelemetryEvent(QVariantMap const &event)
{
    m_eventsQueue.append(event);
    if (!m_sessionInProgress) {
        m_sessionInProgress = true;
        openSession();
    }
    return true;
}

// Opens a session for events already queued, for instance those left over from a reset. With an
// empty queue, onOpenSessionDone closes the session again.
bool AbstractAuditProtocol::transmitEventsQueue()
{
    m_sessionInProgress = true;
    openSession();
    return true;
}

bool AbstractAuditProtocol::transmitCustomReport()
{
    if (m_sessionInProgress) {
        LogFormatter(LogLevel::Info).log(Log::Statistics) << Q_FUNC_INFO << " Trasmission already in progress";
        return false;
    }
    m_sessionInProgress = true;
    openSession();
    m_customReportInProgress = true;
    return true;
}

void AbstractAuditProtocol::writeRawData(QByteArray const &data)
{
    writeRawData(data, defaultTimeout(), defaultMaxAttempts());
}

void AbstractAuditProtocol::writeRawData(QByteArray const &data, int timeout, int attempts)
{
    writeBuffer(reinterpret_cast<quint8 const *>(data.constData()), data.size(), timeout, attempts);
}

void AbstractAuditProtocol::resetProtocol()
{
    // Emitted before the flag is cleared: a directly connected slot that enqueues an event only
    // has it appended, and no session is opened in the middle of the reset.
    if (m_sessionInProgress)
        emit transmitTelemetryEventDone(false);
    m_sessionInProgress = false;
    if (m_pAuditDevice && m_pAuditDevice->dataBuffer())
        m_pAuditDevice->releaseDataBuffer();
    // A pending pause must not fire later and send a frame queued after the reset too early.
    m_txTimer.stop();
    m_txQueue.clear();
    // The frame sent last belongs to the session that ends: its answer is no longer awaited, nor is it sent
    // again.
    m_frameRxTimeoutEnabled = false;
    resetReadWriteInfo();
    onResetProtocol();
    emit baudrateChangeRequired(m_defaultBaudrate);
}

void AbstractAuditProtocol::resetReadWriteInfo()
{
    m_listNumber = 0;
    m_dataOffset = 0;
    onResetReadWriteInfo();
}

void AbstractAuditProtocol::logString(QString const &text)
{
    // Called for every byte refused and every frame: nothing is put together for a record that is off.
    if (!isTrafficLogged())
        return;
    LogInFile::logString(protocolString() + QStringLiteral(": ") + text);
}

void AbstractAuditProtocol::logString(QString const &text, bool received)
{
    if (!isTrafficLogged())
        return;
    LogInFile::logString(
        protocolString() + QStringLiteral(": ") + (received ? QStringLiteral("RX ") : QStringLiteral("TX ")) + text);
}

bool AbstractAuditProtocol::writeBuffer(quint8 const *buffer, int length, int timeout, int attempts)
{
    // The answer to the previous frame is no longer timed. Supervision starts again when a frame
    // really goes out.
    m_frameRxTimeoutEnabled = false;
    TxFrame frame;
    // This constructor makes a deep copy, so the caller may free its buffer although the frame may
    // wait in the queue.
    frame.frame = QByteArray(reinterpret_cast<char const *>(buffer), length);
    frame.attempts = attempts;
    frame.timeout = timeout;
    m_txQueue.append(frame);
    dequeueTxBuffer();
    return true;
}

void AbstractAuditProtocol::dequeueTxBuffer()
{
    // An active timer means a pause is running. Its timeout calls this method again, so the frame
    // is delayed and not lost.
    if (m_txQueue.isEmpty() || m_txTimer.isActive())
        return;
    if (m_lastRxFrameTimer.isValid()) {
        // The peer needs a minimum silence after its last frame. With a delay of 10 ms and 4 ms
        // elapsed, the timer is started for the remaining 6 ms.
        qint64 const pause = rxToTxMinDelay() - m_lastRxFrameTimer.elapsed();
        if (pause > 0) {
            m_txTimer.start(int(pause));
            return;
        }
    }
    // Kept as a member after sending: onInterfaceRxTimeout reads its timeout, size and remaining
    // attempts.
    m_currentTxFrame = m_txQueue.takeFirst();
    // The frame's texts are built only for a record that is on.
    if (isTrafficLogged()) {
        logString(txRawFrameToString(m_currentTxFrame), false);
        logString(txRawFrameToShortString(m_currentTxFrame), false);
    }
    // The line copies the bytes; the frame's own buffer stays valid during the call.
    QByteArray bytes = m_currentTxFrame.frame;
    emit notifyWriteBuffer(reinterpret_cast<quint8 *>(bytes.data()), bytes.size());
    // A timeout of 0 marks a frame that expects no answer, so it is never repeated.
    m_frameRxTimeoutEnabled = m_currentTxFrame.timeout > 0;
    startInactivityTimer();
    restartElapsedTimer(m_lastActivityTimer);
    if (!m_txQueue.isEmpty())
        m_txTimer.start(1);
}

// Repeats the last frame outside the queue. The signal carries no bytes, so its receiver must
// still hold those of the last notifyWriteBuffer.
void AbstractAuditProtocol::rewriteBuffer()
{
    if (isTrafficLogged()) {
        logString(txRawFrameToString(m_currentTxFrame), false);
        logString(txRawFrameToShortString(m_currentTxFrame), false);
    }
    startInactivityTimer();
    emit notifyRewriteBuffer();
}

void AbstractAuditProtocol::restartElapsedTimer(ElapsedTimer &timer) { timer.start(); }

void AbstractAuditProtocol::startInactivityTimer() { m_inactivityTimer.start(TimerScale::scaled(kInactivityTimeoutMs)); }

void AbstractAuditProtocol::onInterfaceRxByte(uchar rxByte)
{
    if (!onRxByte(rxByte)) {
        // A peer sending noise has every byte refused: the text is put together directly, and only for a line
        // or a record that goes somewhere.
        LogFormatter line(LogLevel::Warning);
        line.log(Log::Statistics);
        // Both outputs are checked, since the text is needed as soon as one of them is on.
        if (line.isDropped() && !isTrafficLogged())
            return;
        QString const state = currentStateString();
        QString text;
        text.reserve(40 + state.size());
        text.append(QLatin1String("Byte "))
            .append(byteText(rxByte))
            .append(QLatin1String(" refused by protocol, state "))
            .append(state);
        line << Q_FUNC_INFO << protocolString() << text;
        logString(text);
        return;
    }
    if (!isRxFrameComplete())
        return;
    restartElapsedTimer(m_lastRxFrameTimer);
    if (isTrafficLogged()) {
        logString(rxFrameToString(), true);
        logString(rxFrameToShortString(), true);
    }
    // Switched off before the handler runs, because the handler may write a reply that switches it
    // on again for the new frame. The saved value is put back only if the frame is not accepted,
    // so that the awaited answer is still timed.
    bool const awaited = m_frameRxTimeoutEnabled;
    m_frameRxTimeoutEnabled = false;
    if (onRxFrameComplete()) {
        startInactivityTimer();
        restartElapsedTimer(m_lastActivityTimer);
    } else {
        m_frameRxTimeoutEnabled = awaited;
    }
}

void AbstractAuditProtocol::onInterfaceRxTimeout()
{
    if (!m_frameRxTimeoutEnabled || m_txTimer.isActive() || !m_lastActivityTimer.isValid())
        return;
    // Time in ms the frame takes on the wire, at 8 bits per byte: 120 bytes at 9600 baud give 120
    // * 8000 / 9600 = 100 ms. It is added to the timeout because the activity timer starts when
    // the frame is handed over, not when it has left. The 64-bit product avoids overflow.
    int const lineTime = m_interfaceBaudrate > 0 ? int(qint64(m_currentTxFrame.frame.size()) * 8000 / m_interfaceBaudrate) : 0;
    qint64 const limit = qint64(lineTime) + TimerScale::scaled(m_currentTxFrame.timeout);
    qint64 const elapsed = m_lastActivityTimer.elapsed();
    if (elapsed <= limit)
        return;
    // The first transmission counts as an attempt: with 3 attempts the frame is sent once and
    // repeated twice, and the third timeout resets the protocol.
    --m_currentTxFrame.attempts;
    restartElapsedTimer(m_lastActivityTimer);
    if (m_currentTxFrame.attempts > 0) {
        LogFormatter(LogLevel::Info).log(Log::Statistics)
            << Q_FUNC_INFO << "Audit RX timeout, will retransmit last buffer. Current timeout is"
            << m_currentTxFrame.timeout << " + " << lineTime << ", elapsed" << elapsed;
        rewriteBuffer();
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << protocolString() << "Too many frame timeouts, will reset protocol";
        resetProtocol();
        m_frameRxTimeoutEnabled = false;
    }
}

void AbstractAuditProtocol::onInterfaceRxError()
{
    LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << protocolString() << "Read error from interface !";
    resetProtocol();
}

void AbstractAuditProtocol::onInterfaceBaudrateChanged(int baudrate)
{
    logString(QStringLiteral("Interface baudrate has changed:") + QString::number(baudrate));
    // Only used for the wire time in onInterfaceRxTimeout, where 0 or less counts as no wire time.
    m_interfaceBaudrate = baudrate;
}

void AbstractAuditProtocol::onInactivityTimeout()
{
    if (isProtocolInIdleState())
        return;
    logString(QStringLiteral("Activity timeout on protocol, will reset !"));
    resetProtocol();
}

void AbstractAuditProtocol::onOpenSessionDone(bool success)
{
    if (!success)
        return;
    if (m_customReportInProgress) {
        LogFormatter(LogLevel::Info).log(Log::Statistics) << Q_FUNC_INFO << "Transmitting custom-made report";
        transmitReport();
    } else if (m_eventsQueue.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "BUG, no event in queue !";
        closeSession();
    } else {
        logString(QStringLiteral("onOpenSessionDone: transmitting first event"));
        // The event is only read here. It leaves the queue in onTransmitEventDone after success,
        // so a failed one can be sent again.
        transmitEvent(m_eventsQueue.first());
    }
}

void AbstractAuditProtocol::onCloseSessionDone(bool success)
{
    if (!success)
        return;
    // Cleared before the signals, so a slot that enqueues the next event opens a new session.
    m_sessionInProgress = false;
    if (m_customReportInProgress) {
        m_customReportInProgress = false;
        emit transmitCustomReportDone(true);
    } else {
        emit transmitTelemetryEventDone(true);
    }
}

void AbstractAuditProtocol::onTransmitEventDone(bool success)
{
    // The buffer is released on failure too, before the result is looked at.
    if (m_pAuditDevice && m_pAuditDevice->dataBuffer())
        m_pAuditDevice->releaseDataBuffer();
    if (!success)
        return;
    if (m_eventsQueue.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Events queue is empty !";
        resetReadWriteInfo();
        closeSession();
        return;
    }
    m_eventsQueue.removeFirst();
    if (m_eventsQueue.isEmpty()) {
        logString(QStringLiteral("no more events to transmit, closing session"));
        closeSession();
        resetReadWriteInfo();
    } else {
        logString(QStringLiteral("onTransmitEventDone: Transmitting next event"));
        transmitEvent(m_eventsQueue.first());
    }
}

void AbstractAuditProtocol::onTransmitReportDone(bool success)
{
    LogFormatter(LogLevel::Info).log(Log::Statistics)
        << Q_FUNC_INFO << " success: " << (success ? QStringLiteral("true") : QStringLiteral("false"));
    if (m_pAuditDevice && m_pAuditDevice->dataBuffer())
        m_pAuditDevice->releaseDataBuffer();
    if (!success)
        return;
    // Must be tested before resetReadWriteInfo, which sets m_listNumber back to 0. Other lists or
    // transfer types end without the signal.
    if (m_listNumber == 1 && m_dataTransferType == 1) {
        LogFormatter(LogLevel::Info).log(Log::Statistics)
            << Q_FUNC_INFO << "Finished DDCMP audit collection, will reset EVA-DTS statistics";
        emit transmitAuditReportDone(m_readoutDateTime, m_readoutTerminalId);
    }
    resetReadWriteInfo();
}
