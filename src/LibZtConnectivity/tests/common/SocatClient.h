#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTest>

// An outside client of the test console: one socat process on 127.0.0.1:5133, fed line by line.
class SocatClient
{
public:
    SocatClient()
    {
        m_process.setProgram(QStringLiteral("socat"));
        m_process.setArguments(
            { QStringLiteral("-t"), QStringLiteral("5"), QStringLiteral("-"), QStringLiteral("TCP:127.0.0.1:5133") });
        m_process.start();
    }
    ~SocatClient()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool started() { return m_process.waitForStarted(10000); }

    // Sends one line that gets no answer.
    void sendOnly(QByteArray const &line) { m_process.write(line + '\n'); }

    // Sends one line and returns its result line ("OK 12"), empty when none came.
    QString result(QByteArray const &line)
    {
        static QRegularExpression const pattern(QStringLiteral("(?:^|\\n)((?:OK|NOK)(?: [0-9]+)?)\\n$"));
        QByteArray const received
            = send(line, [](QByteArray const &bytes) { return pattern.match(QString::fromLatin1(bytes)).hasMatch(); });
        return pattern.match(QString::fromLatin1(received)).captured(1);
    }

    // Sends one line and returns the text that came until the answer holds the given end.
    QByteArray text(QByteArray const &line, QByteArray const &end)
    {
        return send(line, [end](QByteArray const &bytes) { return bytes.endsWith(end); });
    }

    // Sends one line and returns the text that came until the whole of it matches the pattern.
    QByteArray textMatching(QByteArray const &line, QRegularExpression const &pattern)
    {
        return send(
            line, [&pattern](QByteArray const &bytes) { return pattern.match(QString::fromLatin1(bytes)).hasMatch(); });
    }

private:
    template <typename Done> QByteArray send(QByteArray const &line, Done const &done)
    {
        m_process.write(line + '\n');
        QByteArray received;
        // The caller judges what came.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                received += m_process.readAllStandardOutput();
                return done(received);
            },
            20000));
        return received;
    }

    QProcess m_process;
};
