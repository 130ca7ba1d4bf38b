#include "machine/connectivity/modem3G/SerialPort.h"

#include "LogFormatter.h"
#include "ZtAssert.h"

#include <QDeadlineTimer>
#include <QFile>

#include <climits>

#ifdef OS_LINUX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace serialport {

#ifdef OS_LINUX

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The termios constant of a speed; B0 for a speed the line cannot run at.
speed_t speedConstant(int baudRate)
{
    switch (baudRate) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    case 460800:
        return B460800;
    case 921600:
        return B921600;
    default:
        return B0;
    }
}

// Raw 8N1 without flow control, reads never blocking (the reply is gathered with poll).
bool configureLine(int fileDescriptor, int &error)
{
    termios settings {};
    if (::tcgetattr(fileDescriptor, &settings) != 0) {
        error = errno;
        return false;
    }
    ::cfmakeraw(&settings);
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (::tcsetattr(fileDescriptor, TCSANOW, &settings) != 0) {
        error = errno;
        return false;
    }
    return true;
}

[[nodiscard]] bool applySpeed(int fileDescriptor, speed_t speed, int &error)
{
    termios settings {};
    if (::tcgetattr(fileDescriptor, &settings) != 0 || ::cfsetispeed(&settings, speed) != 0
        || ::cfsetospeed(&settings, speed) != 0 || ::tcsetattr(fileDescriptor, TCSANOW, &settings) != 0) {
        error = errno;
        return false;
    }
    return true;
}

// Milliseconds left before the deadline, for poll.
int remainingMs(QDeadlineTimer const &deadline)
{
    qint64 const left = deadline.remainingTime();
    return left < 0 ? 0 : static_cast<int>(qMin<qint64>(left, INT_MAX));
}

#endif

} // namespace serialport

SerialPort::SerialPort(QObject *parent)
    : QObject(parent)
{
}

SerialPort::~SerialPort()
{
#ifdef OS_LINUX
    if (m_fileDescriptor != -1)
        ::close(m_fileDescriptor);
#endif
}

bool SerialPort::open(QString const &deviceName)
{
    if (isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Interface" << deviceName << "is already open";
        return false;
    }
#ifdef OS_LINUX
    // Not the controlling terminal; non-blocking, so that neither opening nor reading waits on the line.
    int const fileDescriptor
        = ::open(QFile::encodeName(deviceName).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fileDescriptor < 0) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": Cannot open" << deviceName << ":" << serialport::systemError(errno);
        return false;
    }
    int error = 0;
    bool configured = serialport::configureLine(fileDescriptor, error);
    if (configured && m_baudRate != 0) {
        speed_t const speed = serialport::speedConstant(m_baudRate);
        configured = speed != B0 && serialport::applySpeed(fileDescriptor, speed, error);
    }
    if (!configured) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": Cannot set up the line of" << deviceName << ":" << serialport::systemError(error);
        ::close(fileDescriptor);
        return false;
    }
    m_fileDescriptor = fileDescriptor;
    m_deviceName = deviceName;
    return true;
#else
    Q_UNUSED(deviceName)
    return false;
#endif
}

void SerialPort::close()
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO;
#ifdef OS_LINUX
    if (m_fileDescriptor != -1)
        ::close(m_fileDescriptor);
#endif
    m_fileDescriptor = -1;
}

bool SerialPort::setUartBaudrate(int baudRate)
{
    if (baudRate == m_baudRate)
        return true;
    if (!isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Interface is not opened !";
        return false;
    }
#ifdef OS_LINUX
    speed_t const speed = serialport::speedConstant(baudRate);
    if (speed == B0) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << ": Unsupported speed" << baudRate;
        return false;
    }
    int error = 0;
    if (!serialport::applySpeed(m_fileDescriptor, speed, error)) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": Cannot set the speed" << baudRate << ":" << serialport::systemError(error);
        return false;
    }
#endif
    m_baudRate = baudRate;
    return true;
}

bool SerialPort::setUartRts(bool on)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "Setting RTS" << on;
    if (!isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Interface is not opened !";
        return false;
    }
#ifdef OS_LINUX
    int const lines = TIOCM_RTS;
    if (::ioctl(m_fileDescriptor, on ? TIOCMBIS : TIOCMBIC, &lines) != 0) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": Cannot set RTS on" << m_deviceName << ":" << serialport::systemError(errno);
        return false;
    }
#endif
    return true;
}

bool SerialPort::write(QByteArray const &data)
{
    if (data.isEmpty())
        printAssertMsg("!data.isEmpty()", "No data to write", __FILE__, __LINE__);
    if (!isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Interface is not opened !";
        return false;
    }
#ifdef OS_LINUX
    char const *next = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        ssize_t const written = ::write(m_fileDescriptor, next, static_cast<size_t>(left));
        if (written > 0) {
            next += written;
            left -= written;
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EAGAIN) {
            // The output queue is full: wait for room, as long as the rest takes on the wire and a second more.
            pollfd room { m_fileDescriptor, POLLOUT, 0 };
            int const ready = ::poll(&room, 1, txTime(static_cast<int>(qMin<qint64>(left, 65536))) + 1000);
            if (ready > 0 && (room.revents & POLLOUT))
                continue;
            if (ready < 0 && errno == EINTR)
                continue;
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << Q_FUNC_INFO << ": The line of" << m_deviceName << "takes no more bytes";
            return false;
        }
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": Cannot write on" << m_deviceName << ":" << serialport::systemError(errno);
        return false;
    }
    return true;
#else
    return false;
#endif
}

bool SerialPort::readAll(QByteArray &buffer, int timeoutMs)
{
    if (!isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Interface is not opened !";
        return false;
    }
    buffer.clear();
#ifdef OS_LINUX
    QDeadlineTimer const deadline(qMax(timeoutMs, 0), Qt::PreciseTimer);
    char chunk[4096];
    for (;;) {
        pollfd incoming { m_fileDescriptor, POLLIN, 0 };
        int const ready = ::poll(&incoming, 1, serialport::remainingMs(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0) {
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << Q_FUNC_INFO << ": Cannot read" << m_deviceName << ":" << serialport::systemError(errno);
            return false;
        }
        if (ready == 0)
            return true;
        ssize_t const received = ::read(m_fileDescriptor, chunk, sizeof chunk);
        if (received > 0) {
            buffer.append(chunk, static_cast<int>(received));
        } else if (received < 0 && (errno == EINTR || errno == EAGAIN)) {
            // Nothing after all: poll again for the rest of the time.
        } else {
            // The far end hung up (EIO on a pseudo-terminal) or the device failed.
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << Q_FUNC_INFO << ": Cannot read" << m_deviceName << ":"
                << (received == 0 ? QStringLiteral("end of file") : serialport::systemError(errno));
            return false;
        }
        if (deadline.hasExpired())
            return true;
    }
#else
    Q_UNUSED(timeoutMs)
    return false;
#endif
}

bool SerialPort::flushUart(int queueSelector)
{
    if (!isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Interface is not opened";
        return false;
    }
#ifdef OS_LINUX
    if (::tcflush(m_fileDescriptor, queueSelector) != 0) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": Cannot flush" << m_deviceName << ":" << serialport::systemError(errno);
        return false;
    }
    return true;
#else
    Q_UNUSED(queueSelector)
    return false;
#endif
}

int SerialPort::txTime(int bytes) const
{
    if (m_baudRate == 0)
        return 0;
    // Wide enough that no count overflows; the result saturates instead.
    qint64 const milliseconds = static_cast<qint64>(bytes) * 10 * 1000 / m_baudRate + 1;
    return static_cast<int>(qBound<qint64>(INT_MIN, milliseconds, INT_MAX));
}
