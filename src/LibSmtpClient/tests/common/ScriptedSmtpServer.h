#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>

class QTcpServer;
class QTcpSocket;

// An SMTP server of the tests' own, on a loopback port in a thread of its own (the client blocks its caller),
// with one fault at a chosen step.
class ScriptedSmtpServer : public QObject
{
    Q_OBJECT
public:
    enum Step
    {
        StepNone,
        StepGreeting,
        StepEhlo,
        StepAuth,
        StepMail,
        StepRcpt,
        StepData,
        StepDataEnd
    };
    Q_ENUM(Step)
    enum Fault
    {
        FaultNone,
        FaultTemporary,
        FaultPermanent,
        FaultSilence,
        FaultCut,
        // At StepData only: the 354 reply, then nothing more is read.
        FaultStopReading,
        // The normal reply, held back until release().
        FaultHold
    };
    Q_ENUM(Fault)
    // Plain without STARTTLS, plain offering STARTTLS, or TLS from the first byte.
    enum Security
    {
        SecurityNone,
        SecurityStartTls,
        SecurityImplicitTls
    };
    Q_ENUM(Security)

    static constexpr const char *kUser = "mailer";
    static constexpr const char *kPassword = "s3cret-Pa55";

    // The TLS modes need the server's certificate and key (PEM files).
    explicit ScriptedSmtpServer(Security security = SecurityNone, const QString &certificateFile = QString(),
        const QString &keyFile = QString());
    ~ScriptedSmtpServer() override;

    // Port 0 when listening failed.
    quint16 port() const { return m_port; }
    void setFault(Step step, Fault fault);
    void setEhloRefused(bool refused);
    void setPlainRefused(bool refused);
    // Credentials refused with a reply that repeats the line the client sent.
    void setAuthEchoed(bool echoed);
    // RCPT of this address answered 450 (FaultTemporary) or 550 (FaultPermanent); FaultNone accepts it again.
    void setRecipientFault(const QString &address, Fault fault);
    // A reply held back by FaultHold is waiting; release() sends it.
    bool isHolding() const;
    void release();

    // What the server received: command lines, and the data of each message as on the wire.
    QStringList commands() const;
    QList<QByteArray> messages() const;

private:
    void onNewConnection();
    void greet(QTcpSocket *socket);
    void startEncryption(QTcpSocket *socket);
    void onReadyRead(QTcpSocket *socket);
    void handleLine(QTcpSocket *socket, const QByteArray &line);
    // Applies the fault of this step; true when the normal reply is to be sent.
    bool reply(QTcpSocket *socket, Step step, const QByteArray &normal);

    QThread m_thread;
    QTcpServer *m_pServer { nullptr };
    Security m_security;
    QString m_certificateFile;
    QString m_keyFile;
    quint16 m_port { 0 };
    mutable QMutex m_mutex;
    Step m_faultStep { StepNone };
    Fault m_fault { FaultNone };
    bool m_ehloRefused { false };
    bool m_plainRefused { false };
    bool m_authEchoed { false };
    QHash<QString, Fault> m_recipientFaults;
    QStringList m_commands;
    QList<QByteArray> m_messages;
    bool m_holding { false };
    // The held reply, touched only in the server thread.
    QTcpSocket *m_pHeldSocket { nullptr };
    QByteArray m_heldReply;
    // Per connection state, touched only in the server thread.
    QByteArray m_buffer;
    bool m_inData { false };
    bool m_readingStopped { false };
    int m_loginStage { 0 };
    QByteArray m_data;
};
