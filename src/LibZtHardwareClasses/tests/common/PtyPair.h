#pragma once

#include <QProcess>
#include <QString>

// Two linked pseudo-terminals made by socat: what is written to one is read on the other.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();

    PtyPair(PtyPair const &) = delete;
    PtyPair &operator=(PtyPair const &) = delete;

    static bool socatAvailable();

    // Starts socat and waits for the two device names; false with error() set on failure.
    bool start();
    QString const &first() const { return m_first; }
    QString const &second() const { return m_second; }
    QString const &error() const { return m_error; }
    // Ends socat at once, as an unplugged device does: both lines hang up. Safe from any thread.
    void hangUp();

private:
    QProcess m_socat;
    qint64 m_pid = 0;
    QString m_first;
    QString m_second;
    QString m_error;
};
