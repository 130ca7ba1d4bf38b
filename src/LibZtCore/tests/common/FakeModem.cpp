#include "FakeModem.h"

#include <QFile>
#include <QMutexLocker>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

FakeModem::FakeModem() { m_defaultReply.bytes = answer(QByteArray()); }

FakeModem::~FakeModem() { stop(); }

QByteArray FakeModem::answer(QByteArray const &text, QByteArray const &resultCode)
{
    QByteArray bytes;
    if (!text.isEmpty())
        bytes += "\r\n" + text + "\r\n";
    return bytes + "\r\n" + resultCode + "\r\n";
}

bool FakeModem::start(QString const &device)
{
    m_fileDescriptor = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fileDescriptor < 0) {
        m_error = QStringLiteral("cannot open %1: %2").arg(device, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    termios settings {};
    if (::tcgetattr(m_fileDescriptor, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(m_fileDescriptor, TCSANOW, &settings);
    }
    if (::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_error = QStringLiteral("no pipe");
        ::close(m_fileDescriptor);
        m_fileDescriptor = -1;
        return false;
    }
    m_thread = std::thread([this] { run(); });
    return true;
}

void FakeModem::stop()
{
    if (m_thread.joinable()) {
        char const stopByte = 's';
        while (::write(m_wakePipe[1], &stopByte, 1) < 0 && errno == EINTR) { }
        m_thread.join();
    }
    for (int &end : m_wakePipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
    if (m_fileDescriptor >= 0)
        ::close(m_fileDescriptor);
    m_fileDescriptor = -1;
}

void FakeModem::setReply(QByteArray const &command, QByteArray const &reply, Behaviour behaviour, int delayMs)
{
    QMutexLocker locker(&m_mutex);
    m_replies.insert(command, { reply, behaviour, delayMs });
}

void FakeModem::setDefaultReply(QByteArray const &reply, Behaviour behaviour, int delayMs)
{
    QMutexLocker locker(&m_mutex);
    m_defaultReply = { reply, behaviour, delayMs };
}

void FakeModem::release()
{
    QByteArray held;
    {
        QMutexLocker locker(&m_mutex);
        m_released = true;
        held.swap(m_held);
    }
    if (!held.isEmpty())
        send(held);
}

QByteArray FakeModem::received() const
{
    QMutexLocker locker(&m_mutex);
    return m_received;
}

QList<QByteArray> FakeModem::receivedLines() const
{
    QByteArray const bytes = received();
    QList<QByteArray> lines = bytes.split('\r');
    // The bytes after the last carriage return are no line yet.
    lines.removeLast();
    lines.removeAll(QByteArray());
    return lines;
}

void FakeModem::clearReceived()
{
    QMutexLocker locker(&m_mutex);
    m_received.clear();
}

void FakeModem::run()
{
    for (;;) {
        pollfd watched[2] = { { m_fileDescriptor, POLLIN, 0 }, { m_wakePipe[0], POLLIN, 0 } };
        int const ready = ::poll(watched, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || (watched[1].revents & POLLIN))
            return;
        if (!(watched[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        char chunk[1024];
        ssize_t const count = ::read(m_fileDescriptor, chunk, sizeof chunk);
        if (count < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (count <= 0) {
            // No reader on the other side at the moment (EIO): wait for the stop or for a new opener.
            pollfd wake { m_wakePipe[0], POLLIN, 0 };
            if (::poll(&wake, 1, 20) > 0)
                return;
            continue;
        }
        QList<QByteArray> lines;
        {
            QMutexLocker locker(&m_mutex);
            m_received.append(chunk, static_cast<int>(count));
            m_pendingLine.append(chunk, static_cast<int>(count));
            int end;
            while ((end = m_pendingLine.indexOf('\r')) >= 0) {
                lines.append(m_pendingLine.left(end));
                m_pendingLine.remove(0, end + 1);
            }
        }
        for (QByteArray const &line : lines) {
            if (!line.isEmpty())
                answerLine(line);
        }
    }
}

void FakeModem::answerLine(QByteArray const &line)
{
    Reply reply;
    bool released = false;
    {
        QMutexLocker locker(&m_mutex);
        reply = m_replies.value(line, m_defaultReply);
        released = m_released;
        if (reply.behaviour == Held && !released) {
            m_held += reply.bytes;
            return;
        }
    }
    switch (reply.behaviour) {
    case Silent:
        return;
    case Delayed:
        std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        send(reply.bytes);
        return;
    case Split:
        for (int from = 0; from < reply.bytes.size(); from += 3) {
            send(reply.bytes.mid(from, 3));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return;
    case Whole:
    case Held:
        send(reply.bytes);
        return;
    }
}

void FakeModem::send(QByteArray const &bytes)
{
    char const *next = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        ssize_t const written = ::write(m_fileDescriptor, next, static_cast<size_t>(left));
        if (written > 0) {
            next += written;
            left -= written;
        } else if (written < 0 && errno != EINTR && errno != EAGAIN) {
            return;
        } else if (written < 0 && errno == EAGAIN) {
            pollfd room { m_fileDescriptor, POLLOUT, 0 };
            ::poll(&room, 1, 100);
        }
    }
}
