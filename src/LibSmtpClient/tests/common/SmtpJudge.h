#pragma once

#include <QProcess>
#include <QString>

// The tests' real SMTP server (data/smtp_judge.py under the system's Python) on three loopback ports: plain,
// STARTTLS and implicit TLS. It presents the server certificate that makeTestCertificates wrote in a folder and
// files each message it accepts in the inbox folder ("-" keeps nothing). Stopped with the object, and ends with
// the process however that ends (it is bound to the thread that starts it: start it from the main thread).
class SmtpJudge
{
public:
    SmtpJudge() = default;
    SmtpJudge(SmtpJudge const &) = delete;
    SmtpJudge &operator=(SmtpJudge const &) = delete;
    ~SmtpJudge();

    // Starts the server and reads the ports it prints; false, with error() saying why, otherwise.
    bool start(QString const &certificateFolder, QString const &inbox);
    void stop();

    QString error() const { return m_error; }
    qint64 processId() const { return m_server.processId(); }
    quint16 plainPort() const { return m_ports[0]; }
    quint16 startTlsPort() const { return m_ports[1]; }
    quint16 implicitTlsPort() const { return m_ports[2]; }
    quint16 port(int index) const { return index >= 0 && index < 3 ? m_ports[index] : 0; }

private:
    bool fail(char const *error);

    QProcess m_server;
    quint16 m_ports[3] {};
    QString m_error;
};
