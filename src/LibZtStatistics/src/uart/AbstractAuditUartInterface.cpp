/*
 * Handles what an audit line needs whatever its port: keeping the last frame for a resend,
 * switching rates, programming the infrared converter and reckoning when the wire is idle. Frames
 * go out through onWriteBufferToInterface(), which uses the subclass's write() and flushUart() and
 * keeps a copy that onRewriteBuffer() sends again. Two rates are held: m_baudrate is the one the
 * link asked for, m_uartBaudrate the one the port runs at, and they can differ while the converter
 * is being programmed.
 */
#include "uart/AbstractAuditUartInterface.h"

#include "HexPrinter.h"
#include "LogFormatter.h"

#include <QThread>

#include <cstring>

namespace {

// Pause around the converter's RTS and rate changes.
constexpr int kIrdaSettleMs = 10;

struct Toim4232Rate
{
    int baudrate;
    quint8 code;
};

constexpr Toim4232Rate kToim4232Rates[] = { { 115200, 0 }, { 57600, 1 }, { 38400, 2 }, { 19200, 3 }, { 14400, 4 },
    { 12800, 5 }, { 9600, 6 }, { 7200, 7 }, { 4800, 8 }, { 3600, 9 }, { 2400, 10 }, { 1800, 11 }, { 1200, 12 } };

} // namespace

AbstractAuditUartInterface::AbstractAuditUartInterface(QObject *parent)
    : QObject(parent)
    , m_echoTestBytes("hi!")
{
    // The clock must run before markLineBusy() or waitLineIdle() reads it, as elapsed() is
    // undefined on a timer that was not started.
    m_lineBusyClock.start();
}

AbstractAuditUartInterface::~AbstractAuditUartInterface() { freeRetransmissionBuffer(); }

int AbstractAuditUartInterface::txTime(int byteCount)
{
    if (m_baudrate == 0)
        return 0;
    // Ten bits a byte and 1000 ms a second give the 10000: 96 bytes at 9600 baud take 100 ms, and
    // the added 1 covers a fraction the division drops. The 64-bit product keeps large counts from
    // overflowing.
    return int(qint64(byteCount) * 10000 / m_baudrate) + 1;
}

int AbstractAuditUartInterface::txTimeAtPort(int byteCount) const
{
    if (m_uartBaudrate <= 0)
        return 0;
    return int(qint64(byteCount) * 10000 / m_uartBaudrate) + 1;
}

// Calls virtual methods, so a subclass has to run it from its own destructor: once the base
// destructor runs, the overrides are out of reach.
void AbstractAuditUartInterface::destroyInterface()
{
    if (m_receptionStarted)
        stopReception();
    if (isOpen())
        close();
}

void AbstractAuditUartInterface::allocRetransmissionBuffer(int size)
{
    // The kept frame goes too, so there is nothing to resend until the next copy, even when the
    // size is then refused.
    freeRetransmissionBuffer();
    if (size <= 0)
        return;
    m_pRetransmissionBuffer = new quint8[size];
    m_retransmissionBufferSize = size;
}

// The source must not be the retransmission buffer itself, because growing frees that buffer
// before the bytes are copied.
bool AbstractAuditUartInterface::copyRetransmissionBuffer(quint8 const *buffer, int length)
{
    // The 1024 spare bytes let somewhat longer frames follow without a new allocation: a first
    // frame of 100 bytes gets a buffer of 1124.
    if (m_retransmissionBufferSize < length)
        allocRetransmissionBuffer(length + 1024);
    if (!m_pRetransmissionBuffer)
        return false;
    if (length > 0)
        std::memcpy(m_pRetransmissionBuffer, buffer, size_t(length));
    m_retransmissionLength = length;
    return true;
}

void AbstractAuditUartInterface::freeRetransmissionBuffer()
{
    delete[] m_pRetransmissionBuffer;
    m_pRetransmissionBuffer = nullptr;
    m_retransmissionBufferSize = 0;
    m_retransmissionLength = 0;
}

bool AbstractAuditUartInterface::toim4232ByteForBaudrate(int baudrate, quint8 *code)
{
    for (Toim4232Rate const &rate : kToim4232Rates) {
        if (rate.baudrate == baudrate) {
            *code = rate.code;
            return true;
        }
    }
    return false;
}

bool AbstractAuditUartInterface::sendToim4232ConfigFrame(int baudrate)
{
    quint8 code = 0;
    if (!toim4232ByteForBaudrate(baudrate, &code)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "No byte found for speed" << baudrate;
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Bad irda baudrate !";
        return false;
    }
    // The code, 0 to 12, fits in the low four bits beside the fixed 0x10: 9600 baud has code 6 and
    // gives 0x16.
    quint8 const control = quint8(0x10 | code);
    LogFormatter(LogLevel::Debug).log(Log::Statistics)
        << Q_FUNC_INFO
        << QStringLiteral("AbstractAuditUartInterface: Setting irda baudrate %1 (config byte %2)")
               .arg(baudrate)
               .arg(zttools::hex(false, QString(), QString(), QStringLiteral("0x")).value(control));
    if (!write(&control, 1)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed in write !";
        return false;
    }
    return true;
}

bool AbstractAuditUartInterface::setToim4232Baudrate(int baudrate)
{
    if (!isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Uart is not opened";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Statistics) << Q_FUNC_INFO << "==> IRDA CONFIG ==>";
    // The configuration byte goes out at 9600 baud with RTS off, whatever rate the line had. RTS
    // comes back on only after the byte was flushed and the port moved to the target rate.
    setUartBaudrate(9600, false);
    setUartRts(false);
    QThread::msleep(kIrdaSettleMs);
    if (!sendToim4232ConfigFrame(baudrate)) {
        // The transceiver was not told the new rate: the port is not moved to it.
        setUartRts(true);
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << ": The IrDA configuration frame for" << baudrate << "baud was refused";
        return false;
    }
    flushUart();
    QThread::usleep(1);
    // The port's own rate is tracked apart from m_baudrate, so this always ends at the target rate.
    setUartBaudrate(baudrate, false);
    setUartRts(true);
    LogFormatter(LogLevel::Debug).log(Log::Statistics) << Q_FUNC_INFO << "<== IRDA CONFIG <==";
    return true;
}

bool AbstractAuditUartInterface::onWriteBufferToInterface(quint8 *pBuffer, int len, bool bIsRetransmission)
{
    if (m_irdaEnabled) {
        LogFormatter(LogLevel::Debug).log(Log::Statistics)
            << Q_FUNC_INFO << "Increasing irda rx bytes to drop from" << m_irdaRxBytesToDrop << "to"
            << m_irdaRxBytesToDrop + len;
        // Raised before the write, so the count already covers this frame when its bytes start to
        // leave.
        m_irdaRxBytesToDrop += len;
        QThread::msleep(kIrdaSettleMs);
    }
    bool const written = write(pBuffer, len);
    if (written) {
        // A resend passes the retransmission buffer itself, which already holds the frame, so it
        // is not copied onto itself.
        if (!bIsRetransmission && !copyRetransmissionBuffer(pBuffer, len)) {
            // No copy: a later resend sends nothing rather than an older frame.
            m_retransmissionLength = 0;
            LogFormatter(LogLevel::Error).log(Log::Statistics)
                << Q_FUNC_INFO << ": No room to keep the frame for a resend," << len << "bytes";
        }
        flushUart();
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed in write !";
        m_irdaRxBytesToDrop = 0;
    }
    return written;
}

// With no frame kept the length is 0, which AuditUartInterface::write() refuses, so the result is
// then false.
bool AbstractAuditUartInterface::onRewriteBuffer()
{
    return onWriteBufferToInterface(m_pRetransmissionBuffer, m_retransmissionLength, true);
}

bool AbstractAuditUartInterface::onBaudrateChangeRequired(int baudrate)
{
    if (m_irdaEnabled)
        setToim4232Baudrate(baudrate);
    else
        setUartBaudrate(baudrate, true);
    // Set before the signal, so a directly connected slot that calls baudrate() or txTime() gets
    // the new rate.
    m_baudrate = baudrate;
    emit notifyBaudrateChange(baudrate);
    return true;
}

void AbstractAuditUartInterface::onResetRequired() { m_resetRequired = 1; }

bool AbstractAuditUartInterface::setIrdaEnabled(bool irdaEnabled)
{
    // Returning here keeps a repeated call from clearing the drop count and programming the
    // converter again.
    if (irdaEnabled == m_irdaEnabled)
        return true;
    m_irdaEnabled = irdaEnabled;
    m_irdaRxBytesToDrop = 0;
    if (irdaEnabled) {
        setUartRts(true);
        QThread::msleep(kIrdaSettleMs);
        setToim4232Baudrate(m_baudrate);
    } else {
        setUartRts(false);
    }
    return true;
}

void AbstractAuditUartInterface::onPollError()
{
    LogFormatter(LogLevel::Warning).log(Log::Statistics)
        << Q_FUNC_INFO << "Poll error, stopping reception and closing interface";
    stopReception();
    close();
    // Emitted last, so a listener finds the line already closed.
    emit notifyRxError();
}

void AbstractAuditUartInterface::onPollTimeout()
{
    emit notifyRxTimeout();
    // Restarted only when it stopped, so a running reception writes no "Already started" every period.
    if (!m_receptionStarted)
        startReception();
}

void AbstractAuditUartInterface::markLineBusy(int length)
{
    qint64 const now = m_lineBusyClock.elapsed();
    // Adds to what is still going out instead of starting from now: at 1000 ms with the line busy
    // until 1030, 96 bytes at 9600 baud move the end to 1131.
    m_lineBusyUntil = qMax(now, m_lineBusyUntil) + txTimeAtPort(length);
}

void AbstractAuditUartInterface::waitLineIdle()
{
    qint64 const left = m_lineBusyUntil - m_lineBusyClock.elapsed();
    if (left > 0)
        QThread::msleep(quint64(left));
    m_lineBusyUntil = 0;
}
