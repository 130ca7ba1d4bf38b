/*
 * Points file descriptor 2 at a temporary file and later back, so output written without Qt is
 * caught too.
 */
#include "ConsoleCapture.h"

#include <cstdio>

#include <unistd.h>

ConsoleCapture::ConsoleCapture()
{
    m_file.open();
    std::fflush(stderr);
    m_savedFd = ::dup(STDERR_FILENO);
    ::dup2(m_file.handle(), STDERR_FILENO);
}

ConsoleCapture::~ConsoleCapture()
{
    // Flushed before the switch, or buffered text would reach the restored console.
    std::fflush(stderr);
    ::dup2(m_savedFd, STDERR_FILENO);
    ::close(m_savedFd);
}

QString ConsoleCapture::text()
{
    std::fflush(stderr);
    QFile reader(m_file.fileName());
    reader.open(QIODevice::ReadOnly);
    return QString::fromLocal8Bit(reader.readAll());
}
