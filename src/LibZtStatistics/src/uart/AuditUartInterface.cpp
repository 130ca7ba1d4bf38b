/*
 * Drives the audit line over a QSerialPort. Once startReception() has connected the port's
 * signals, incoming bytes pass through onPollDataReady() and leave one at a time as
 * notifyRxByte(), while a periodic timer turns silence into pollTimeout and port errors become
 * pollError. For output, write() only queues bytes, flushUart() waits for the queue to drain and
 * notes how long the wire stays busy, and RTS and rate changes wait for that time to pass.
 * Reception needs an open port, and closing stops it.
 */
#include "uart/AuditUartInterface.h"

#include "HexPrinter.h"
#include "LogFormatter.h"

#include <QThread>

AuditUartInterface::AuditUartInterface(QObject *parent)
    : AbstractAuditUartInterface(parent)
    , m_serialPort(new QSerialPort)
{
    connect(this, &AuditUartInterface::pollDataReady, this, &AuditUartInterface::onPollDataReady);
    connect(this, &AuditUartInterface::pollTimeout, this, &AuditUartInterface::onPollTimeout);
    connect(this, &AuditUartInterface::pollError, this, &AuditUartInterface::onPollError);
    m_receptionPoll.setInterval(kReceptionPollMs);
    connect(&m_receptionPoll, &QTimer::timeout, this, &AuditUartInterface::onReceptionPoll);
}

AuditUartInterface::~AuditUartInterface()
{
    // Has to run while the port exists and this class's overrides are still in force. The port was
    // created without a parent, so it is deleted by hand afterwards.
    destroyInterface();
    delete m_serialPort;
}

bool AuditUartInterface::open(QString const &portName)
{
    if (m_serialPort->isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Interface" << QStringLiteral("\"%1\"").arg(m_serialPort->portName()) << "is already open";
        return false;
    }
    // Eight data bits, no parity and one stop bit make, with the start bit, the ten bit times per
    // byte that txTime() and txTimeAtPort() reckon with.
    m_serialPort->setDataBits(QSerialPort::Data8);
    m_serialPort->setParity(QSerialPort::NoParity);
    m_serialPort->setStopBits(QSerialPort::OneStop);
    m_serialPort->setFlowControl(QSerialPort::NoFlowControl);
    m_serialPort->setPortName(portName);
    if (!m_serialPort->open(QIODevice::ReadWrite)) {
        LogFormatter(m_failuresAreWarnings ? LogLevel::Warning : LogLevel::Info).log(Log::Statistics)
            << Q_FUNC_INFO << "Failed opening audit uart interface" << portName;
        return false;
    }
    m_portName = portName;
    // Taken from the port so that setUartBaudrate() compares with the rate in use; m_baudrate
    // keeps the link's own value.
    m_uartBaudrate = int(m_serialPort->baudRate());
    LogFormatter(LogLevel::Info).log(Log::Statistics) << Q_FUNC_INFO << "Opened audit uart interface" << portName;
    return true;
}

bool AuditUartInterface::isOpen() { return m_serialPort->isOpen(); }

void AuditUartInterface::close()
{
    // The test keeps stopReception() from warning when nothing was started.
    if (m_receptionStarted)
        stopReception();
    if (m_serialPort->isOpen())
        m_serialPort->close();
}

bool AuditUartInterface::startReception()
{
    if (m_receptionStarted) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Already started";
        return false;
    }
    if (!m_serialPort->isOpen()) {
        if (m_failuresAreWarnings)
            LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "interface is not opened";
        return false;
    }
    m_receptionStarted = true;
    // UniqueConnection keeps a repeated connect from calling the slots twice for one signal.
    // stopReception() undoes both connections, so the port's signals reach this object only while
    // reception runs.
    connect(m_serialPort, &QSerialPort::readyRead, this, &AuditUartInterface::onPollDataReady, Qt::UniqueConnection);
    connect(m_serialPort, &QSerialPort::errorOccurred, this, &AuditUartInterface::onPortError, Qt::UniqueConnection);
    m_byteSincePoll = false;
    m_receptionPoll.start();
    // Bytes that arrived before reception started.
    if (m_serialPort->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &AuditUartInterface::onPollDataReady);
    return true;
}

void AuditUartInterface::stopReception()
{
    if (!m_receptionStarted) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Not started !";
        return;
    }
    // Clearing the flag also ends an onPollDataReady() loop whose handler called this, and makes a
    // single shot still pending from startReception() return without reading.
    m_receptionStarted = false;
    m_receptionPoll.stop();
    disconnect(m_serialPort, &QSerialPort::readyRead, this, &AuditUartInterface::onPollDataReady);
    disconnect(m_serialPort, &QSerialPort::errorOccurred, this, &AuditUartInterface::onPortError);
}

void AuditUartInterface::pollSerialPort() { }

void AuditUartInterface::onPollDataReady()
{
    if (!m_receptionStarted || !m_serialPort->isOpen())
        return;
    // Takes all waiting bytes out of the port at once; when a handler stops reception midway, the
    // rest of this array is not emitted.
    QByteArray const bytes = m_serialPort->readAll();
    if (!bytes.isEmpty())
        m_byteSincePoll = true;
    for (char byte : bytes) {
        emit notifyRxByte(uchar(byte));
        // A handler may have stopped reception or closed the line.
        if (!m_receptionStarted)
            return;
    }
}

void AuditUartInterface::onPortError(QSerialPort::SerialPortError error)
{
    // Benign notifications never close the line.
    if (error == QSerialPort::NoError)
        return;
    LogFormatter(LogLevel::Warning).log(Log::Statistics)
        << Q_FUNC_INFO << "Serial port error" << int(error) << m_serialPort->errorString();
    emit pollError();
}

// Reports silence only after a whole period without a byte. A byte that comes just after one tick
// makes the next tick clear the flag, and the tick after that emits pollTimeout, so the reported
// gap lies between one and two periods.
void AuditUartInterface::onReceptionPoll()
{
    if (m_byteSincePoll) {
        m_byteSincePoll = false;
        return;
    }
    emit pollTimeout();
}

bool AuditUartInterface::write(quint8 const *buffer, int length)
{
    if (!buffer) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Buffer is NULL !";
        return false;
    }
    if (length <= 0) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Length is 0 !";
        return false;
    }
    // Kept for flushUart(), which reckons its time limit and the busy time of the wire from it.
    m_lastWriteLength = length;
    qint64 const written = m_serialPort->write(reinterpret_cast<char const *>(buffer), length);
    if (written != length) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed in write !";
        return false;
    }
    return true;
}

bool AuditUartInterface::flushUart()
{
    int const length = m_lastWriteLength;
    // Cleared so that a second flush with no write in between does not count the same bytes again.
    m_lastWriteLength = 0;
    if (!m_serialPort->isOpen())
        return false;
    // A limit: a pseudo-terminal nobody reads would otherwise block for ever.
    QElapsedTimer clock;
    clock.start();
    // For 96 bytes at 9600 baud the line time is reckoned as 101 ms, so the limit is 202 ms plus
    // kFlushMarginMs.
    int const limit = 2 * txTimeAtPort(length) + kFlushMarginMs;
    while (m_serialPort->bytesToWrite() > 0 && clock.elapsed() < limit) {
        // At least 1 ms is passed because the clock can run past the limit after the loop's test,
        // and waitForBytesWritten() takes -1 as no time limit.
        if (!m_serialPort->waitForBytesWritten(int(qMax<qint64>(1, limit - clock.elapsed()))))
            break;
    }
    bool const drained = m_serialPort->bytesToWrite() == 0;
    if (!drained)
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Bytes still pending after" << limit << "ms:" << m_serialPort->bytesToWrite();
    // An empty queue means that the system took the bytes, not that they left the wire, so their
    // line time is noted for waitLineIdle().
    markLineBusy(length);
    return drained;
}

bool AuditUartInterface::resetUart() { return false; }

bool AuditUartInterface::setUartRts(bool on)
{
    // Bytes already handed over should leave under the RTS level they were written with, so the
    // switch waits for them.
    waitLineIdle();
    return m_serialPort->setRequestToSend(on);
}

bool AuditUartInterface::setUartBaudrate(int baudrate, bool log)
{
    if (baudrate == m_uartBaudrate)
        return true;
    // The order matters: flushUart() hands over the queued bytes and notes their line time, which
    // waitLineIdle() then sleeps out. A change any sooner could send the remainder at the new
    // rate.
    flushUart();
    waitLineIdle();
    if (log)
        LogFormatter(LogLevel::Debug).log(Log::Statistics)
            << Q_FUNC_INFO
            << QStringLiteral("AuditUartInterface: Changing baudrate (%1 => %2)").arg(m_uartBaudrate).arg(baudrate);
    // m_uartBaudrate moves only when the port accepts the rate, so after a refusal another call
    // with the same rate tries again.
    if (!m_serialPort->setBaudRate(baudrate, QSerialPort::AllDirections))
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed in setBaudRate !";
    else
        m_uartBaudrate = baudrate;
    return true;
}

// Picks the base by the last digit of the device name: /dev/ttymxc2 gives index 2 and so the third
// entry. The caller's pointer is written only on success and must not be null.
bool AuditUartInterface::getHwBaseAddress(void **address)
{
    if (!m_portName.startsWith(QLatin1String("/dev/ttymxc"))) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Not an imx6 serial port, don't know base address !";
        return false;
    }
    static constexpr quintptr kBases[] = { 0x02020000, 0x021E8000, 0x021EC000, 0x021F0000, 0x021F4000 };
    // The prefix test above rules out an empty name, so there is a last character to read.
    QChar const last = m_portName.at(m_portName.size() - 1);
    int const index = last.unicode() - '0';
    // Also turns away a name without a digit: the c that ends /dev/ttymxc gives 51.
    if (index < 0 || index > 4) {
        LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Invalid device index from path" << m_portName;
        return false;
    }
    *address = reinterpret_cast<void *>(kBases[index]);
    return true;
}

void AuditUartInterface::startAutomaticEchoDetecting()
{
    m_echoTestProgress = 0;
    m_echoTestDone = false;
    m_irdaRxBytesToDrop = 0;
    // A closed port yields -1, which cannot equal the size of the test bytes, so it ends in the
    // same branch as a failed or partial write.
    qint64 const written = m_serialPort->isOpen() ? m_serialPort->write(m_echoTestBytes) : -1;
    if (written == m_echoTestBytes.size()) {
        LogFormatter(LogLevel::Debug).log(Log::Statistics)
            << Q_FUNC_INFO << "Written some bytes to test echo: 0x" + QString::fromLatin1(m_echoTestBytes.toHex());
        // State 1 means that the test bytes were accepted for sending, 2 that they were not.
        m_echoState = 1;
    } else {
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << "Couldn't write bytes on serial port to test echo, set echo not present.";
        m_echoState = 2;
    }
}
