#pragma once

#include <QString>
#include <QTemporaryFile>

// Redirects the process's standard error into a file while it lives, so a test can read what was printed
// on the console.
class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();

    ConsoleCapture(ConsoleCapture const &) = delete;
    ConsoleCapture &operator=(ConsoleCapture const &) = delete;

    // Everything printed on standard error since the capture started.
    QString text();

private:
    QTemporaryFile m_file;
    int m_savedFd = -1;
};
