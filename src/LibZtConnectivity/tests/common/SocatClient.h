#pragma once

#include "ProcNetTcp.h"

#include <QByteArray>
#include <QDebug>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTest>

// An outside client of the test console of this process: one socat process on 127.0.0.1:5133, fed line by line.
class SocatClient
{
public:
    SocatClient()
    {
        // The console listens again on its next turn of the event loop after its last client left; a listener of
        // another process is not the console.
        m_listening = QTest::qWaitFor([] { return listensInProcess(5133); }, 10000);
        if (!m_listening) {
            qWarning() << "The console does not listen on 5133:" << foreignListeners(5133);
            return;
        }
        m_process.setProgram(QStringLiteral("socat"));
        m_process.setArguments(
            { QStringLiteral("-t"), QStringLiteral("5"), QStringLiteral("-"), QStringLiteral("TCP:127.0.0.1:5133") });
        m_process.start();
    }
    ~SocatClient()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        // The console sees the end of the input and closes its side while the events run.
        if (!QTest::qWaitFor([this] { return m_process.state() == QProcess::NotRunning; }, 10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool started() { return m_listening && m_process.waitForStarted(10000); }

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
    bool m_listening = false;
};
