#include "uart/QSerialPortUartInterface.h"

#include "Log.h"
#include "LogFormatter.h"

namespace zthardwareclasses {
namespace uart {

using byte::ByteVector;

namespace {
constexpr int MinBaudrate = 1200;
constexpr int MaxBaudrate = 115200;
} // namespace

QSerialPortUartInterface::QSerialPortUartInterface(QString name, QString dumpFileName, LogModule module,
    RotatingLogFileConfiguration const &configuration, QObject *parent)
    : UartInterfaceSoft(std::move(name), std::move(dumpFileName), std::move(module), configuration, parent)
    , m_serialPort(this) // follows the interface when it is moved to another thread
{
    connect(&m_serialPort, &QSerialPort::readyRead, this, [this]() {
        QByteArray const received = m_serialPort.readAll();
        if (!received.isEmpty())
            onBytesFromRemote(ByteVector::fromUint8ByteArray(received));
    });
    connect(this, &UartInterfaceSoft::bytesToRemote, this, [this](ByteVector const &bytes) {
        if (!m_serialPort.isOpen()) {
            LogFormatter(LogLevel::Warning).log(Log::Hardware) << Q_FUNC_INFO << ": Serial port is not opened";
            return;
        }
        m_serialPort.write(bytes.toUint8ByteArray());
    });
    // The recorded line settings (9600 baud, 8 data bits) are what the port starts with.
    m_serialPort.setBaudRate(m_baudrate);
    m_serialPort.setDataBits(QSerialPort::Data8);
    m_serialPort.setStopBits(QSerialPort::OneStop);
    m_serialPort.setParity(QSerialPort::EvenParity);
    m_serialPort.setFlowControl(QSerialPort::NoFlowControl);
}

QSerialPortUartInterface::~QSerialPortUartInterface()
{
    stopReceptionForDestruction();
    if (m_serialPort.isOpen())
        close();
}

bool QSerialPortUartInterface::open(QString const &portName)
{
    if (isOpen())
        return false;
    m_serialPort.setPortName(portName);
    if (!m_serialPort.open(QIODevice::ReadWrite)) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware)
            << Q_FUNC_INFO << ": Failed opening serial port" << portName << m_serialPort.errorString();
        return false;
    }
    return true;
}

bool QSerialPortUartInterface::close()
{
    if (!m_serialPort.isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware) << Q_FUNC_INFO << ": Interface is not opened";
        return false;
    }
    m_serialPort.close();
    return true;
}

bool QSerialPortUartInterface::isOpen() { return m_serialPort.isOpen(); }

void QSerialPortUartInterface::clearIncomingData()
{
    UartInterfaceSoft::clearIncomingData();
    m_serialPort.clear(QSerialPort::AllDirections);
}

bool QSerialPortUartInterface::onSetDatabits(int count)
{
    UartInterfaceSoft::onSetDatabits(count);
    if (count < 5 || count > 8) {
        LogFormatter(LogLevel::Error).log(Log::Hardware) << Q_FUNC_INFO << ": Unsupported databits" << count;
        return false;
    }
    return m_serialPort.setDataBits(static_cast<QSerialPort::DataBits>(count));
}

bool QSerialPortUartInterface::onSetBaudrate(int rate)
{
    UartInterfaceSoft::onSetBaudrate(rate);
    if (rate < MinBaudrate || rate > MaxBaudrate) {
        LogFormatter(LogLevel::Error).log(Log::Hardware) << Q_FUNC_INFO << ": Unsupported baudrate" << rate;
        return false;
    }
    return m_serialPort.setBaudRate(rate, QSerialPort::AllDirections);
}

} // namespace uart
} // namespace zthardwareclasses
