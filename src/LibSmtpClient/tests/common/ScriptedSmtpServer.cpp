/*
 * Plays the server side of SMTP on a thread of its own, so that a test can block in client calls
 * meanwhile. Received bytes pass from onReadyRead through handleLine, mostly to reply, which sends
 * the normal answer or acts out the fault set for that step. Settings and records shared with the
 * test's thread are guarded by m_mutex; the state of the conversation, such as m_buffer, m_inData
 * and m_loginStage, is used on the server's thread alone. That state exists once, so connections
 * have to come one after the other.
 */
#include "ScriptedSmtpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QMetaObject>
#include <QMutexLocker>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

namespace scriptedsmtp {
// Hands out TLS-capable sockets.
class SslTcpServer : public QTcpServer
{
public:
    using QTcpServer::QTcpServer;

protected:
    // The base class would make plain QTcpSockets; the casts to QSslSocket further down rely on
    // this override.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (socket->setSocketDescriptor(descriptor))
            addPendingConnection(socket);
        else
            delete socket;
    }
};
} // namespace scriptedsmtp

ScriptedSmtpServer::ScriptedSmtpServer(Security security, const QString &certificateFile, const QString &keyFile)
    : m_security(security)
    , m_certificateFile(certificateFile)
    , m_keyFile(keyFile)
{
    // After the move the queued calls run on m_thread, so the listener and its sockets are created
    // and used there.
    moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        this,
        [this]() {
            m_pServer = new scriptedsmtp::SslTcpServer(this);
            // Port 0 lets the system pick a free one. The blocking call makes the constructor
            // return only after m_port is set; it would deadlock if made from m_thread itself.
            if (m_pServer->listen(QHostAddress::LocalHost, 0))
                m_port = m_pServer->serverPort();
            connect(m_pServer, &QTcpServer::newConnection, this, &ScriptedSmtpServer::onNewConnection);
        },
        Qt::BlockingQueuedConnection);
}

ScriptedSmtpServer::~ScriptedSmtpServer()
{
    QMetaObject::invokeMethod(
        this,
        [this]() {
            // Deleted on its own thread while the event loop still runs; the sockets are its
            // children and go with it.
            delete m_pServer;
            m_pServer = nullptr;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    // The thread must have ended before its QThread member is destroyed.
    m_thread.wait();
}

void ScriptedSmtpServer::setFault(Step step, Fault fault)
{
    // One step fault at a time: a new call replaces the one before. Faults set for recipients are
    // kept apart and stand beside it.
    QMutexLocker lock(&m_mutex);
    m_faultStep = step;
    m_fault = fault;
}

void ScriptedSmtpServer::setEhloRefused(bool refused)
{
    QMutexLocker lock(&m_mutex);
    m_ehloRefused = refused;
}

void ScriptedSmtpServer::setPlainRefused(bool refused)
{
    QMutexLocker lock(&m_mutex);
    m_plainRefused = refused;
}

void ScriptedSmtpServer::setAuthEchoed(bool echoed)
{
    QMutexLocker lock(&m_mutex);
    m_authEchoed = echoed;
}

void ScriptedSmtpServer::setRecipientFault(const QString &address, Fault fault)
{
    QMutexLocker lock(&m_mutex);
    if (fault == FaultNone)
        m_recipientFaults.remove(address);
    else
        m_recipientFaults.insert(address, fault);
}

// Lets a test wait until the server has reached the held step, and so act while the client is
// still waiting for its reply.
bool ScriptedSmtpServer::isHolding() const
{
    QMutexLocker lock(&m_mutex);
    return m_holding;
}

void ScriptedSmtpServer::release()
{
    QMetaObject::invokeMethod(
        this,
        [this]() {
            {
                // The fault is lifted before the held reply goes out, so the commands that follow
                // it get normal answers.
                QMutexLocker lock(&m_mutex);
                m_holding = false;
                m_faultStep = StepNone;
                m_fault = FaultNone;
            }
            // Null when nothing was held or the client's socket has been destroyed in the
            // meantime.
            if (m_pHeldSocket)
                m_pHeldSocket->write(m_heldReply);
            m_pHeldSocket = nullptr;
        },
        Qt::BlockingQueuedConnection);
}

QStringList ScriptedSmtpServer::commands() const
{
    QMutexLocker lock(&m_mutex);
    return m_commands;
}

QList<QByteArray> ScriptedSmtpServer::messages() const
{
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

void ScriptedSmtpServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = m_pServer->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Without this, release() could write to a deleted socket.
        connect(socket, &QObject::destroyed, this, [this, socket]() {
            if (m_pHeldSocket == socket)
                m_pHeldSocket = nullptr;
        });
        // Nothing of the conversation before may leak into this one, such as half a line or an
        // unfinished login.
        m_buffer.clear();
        m_inData = false;
        m_readingStopped = false;
        m_loginStage = 0;
        // The greeting waits for the handshake to complete; the signal is connected before the
        // handshake starts.
        if (m_security == SecurityImplicitTls) {
            connect(
                static_cast<QSslSocket *>(socket), &QSslSocket::encrypted, this, [this, socket]() { greet(socket); });
            startEncryption(socket);
        } else {
            greet(socket);
        }
    }
}

void ScriptedSmtpServer::greet(QTcpSocket *socket) { reply(socket, StepGreeting, "220 scripted ESMTP ready\r\n"); }

void ScriptedSmtpServer::startEncryption(QTcpSocket *socket)
{
    auto *ssl = static_cast<QSslSocket *>(socket);
    QFile certificate(m_certificateFile);
    QFile key(m_keyFile);
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) {
        socket->abort();
        return;
    }
    ssl->setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
    ssl->setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem));
    // The client is not asked for a certificate.
    ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
    ssl->startServerEncryption();
}

// Returns true when the normal answer was sent or will be sent by release(), false when a fault
// took its place. DATA goes by this to decide whether message lines follow.
bool ScriptedSmtpServer::reply(QTcpSocket *socket, Step step, const QByteArray &normal)
{
    Fault fault = FaultNone;
    {
        // The fault is copied and the lock given back before the switch, as the hold case takes
        // the lock again.
        QMutexLocker lock(&m_mutex);
        if (m_faultStep == step)
            fault = m_fault;
    }
    switch (fault) {
    case FaultNone:
        socket->write(normal);
        return true;
    case FaultTemporary:
        socket->write("451 4.3.0 temporary trouble\r\n");
        break;
    case FaultPermanent:
        socket->write("554 5.3.0 permanent refusal\r\n");
        break;
    // Nothing is sent, so the client runs into its own time limit. FaultStopReading has its
    // special effect in the DATA branch of handleLine; for other steps it is plain silence.
    case FaultSilence:
    case FaultStopReading:
        break;
    case FaultCut:
        socket->abort();
        break;
    // Counts as the normal answer: after a held 354 the server must already be in data mode when
    // the client goes on.
    case FaultHold: {
        QMutexLocker lock(&m_mutex);
        m_holding = true;
        m_pHeldSocket = socket;
        m_heldReply = normal;
        return true;
    }
    }
    return false;
}

void ScriptedSmtpServer::onReadyRead(QTcpSocket *socket)
{
    // The bytes stay in the socket, whose small buffer then stops taking more from the line.
    if (m_readingStopped)
        return;
    m_buffer += socket->readAll();
    int end;
    // A line may arrive in pieces, and the rest stays in m_buffer. The state is tested on each
    // turn because handleLine may cut or close the connection, and the lines left over are then
    // not handled.
    while (socket->state() == QAbstractSocket::ConnectedState && (end = m_buffer.indexOf("\r\n")) >= 0) {
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 2);
        handleLine(socket, line);
    }
}

void ScriptedSmtpServer::handleLine(QTcpSocket *socket, const QByteArray &line)
{
    if (m_inData) {
        if (line == ".") {
            m_inData = false;
            {
                // Stored before the reply, so a client that has seen the 250 finds the message in
                // messages(). It is stored even if a fault then refuses it.
                QMutexLocker lock(&m_mutex);
                m_messages.append(m_data);
            }
            reply(socket, StepDataEnd, "250 2.0.0 queued\r\n");
            return;
        }
        // Lines are kept as they came over the wire, with doubled dots still doubled.
        m_data += line + "\r\n";
        // A cut during the transfer: after the first data line.
        bool cut = false;
        {
            QMutexLocker lock(&m_mutex);
            cut = m_faultStep == StepData && m_fault == FaultCut;
        }
        if (cut)
            socket->abort();
        return;
    }
    {
        // Recorded before the login stages are looked at, so commands() also holds the base64
        // answers to AUTH LOGIN.
        QMutexLocker lock(&m_mutex);
        m_commands.append(QString::fromUtf8(line));
    }
    bool ehloRefused, plainRefused, cutInData, stopInData, authEchoed;
    {
        // All settings are copied under one lock, so a change by the test halfway through cannot
        // mix two states, and reply() is free to lock again.
        QMutexLocker lock(&m_mutex);
        ehloRefused = m_ehloRefused;
        plainRefused = m_plainRefused;
        cutInData = m_faultStep == StepData && m_fault == FaultCut;
        stopInData = m_faultStep == StepData && m_fault == FaultStopReading;
        authEchoed = m_authEchoed;
    }
    // Stage 1 waits for the user name, stage 2 for the password, 0 is no login. The echo comes
    // before the normal check of stage 2, so even the right password is refused and sent back.
    if (m_loginStage == 2 && authEchoed) {
        m_loginStage = 0;
        socket->write("535 5.7.8 not accepted: " + line + "\r\n");
        return;
    }
    if (m_loginStage == 1) {
        m_loginStage = line == QByteArray(kUser).toBase64() ? 2 : 0;
        socket->write(m_loginStage == 2 ? "334 UGFzc3dvcmQ6\r\n" : "535 5.7.8 bad credentials\r\n");
        return;
    }
    if (m_loginStage == 2) {
        m_loginStage = 0;
        if (line == QByteArray(kPassword).toBase64())
            reply(socket, StepAuth, "235 2.7.0 accepted\r\n");
        else
            socket->write("535 5.7.8 bad credentials\r\n");
        return;
    }
    const QByteArray verb = line.left(line.indexOf(' ') < 0 ? line.size() : line.indexOf(' ')).toUpper();
    // STARTTLS is listed only in SecurityStartTls mode and before encryption, so the client's
    // second EHLO no longer sees it. The 502 is what makes the client fall back to HELO.
    if (verb == "EHLO") {
        if (ehloRefused)
            socket->write("502 5.5.2 command not recognized\r\n");
        else
            reply(socket, StepEhlo,
                m_security == SecurityStartTls && !static_cast<QSslSocket *>(socket)->isEncrypted()
                    ? "250-scripted\r\n250-STARTTLS\r\n250-AUTH PLAIN LOGIN\r\n250 SIZE 10000000\r\n"
                    : "250-scripted\r\n250-AUTH PLAIN LOGIN\r\n250 SIZE 10000000\r\n");
    } else if (verb == "HELO") {
        reply(socket, StepEhlo, "250 scripted\r\n");
    } else if (line.startsWith("AUTH PLAIN ")) {
        // The same token as the client builds: zero byte, user, zero byte, password, in base64.
        // mid(11) below skips "AUTH PLAIN ", which is 11 characters long.
        const QByteArray expected = (QByteArray(1, '\0') + kUser + QByteArray(1, '\0') + kPassword).toBase64();
        if (plainRefused)
            socket->write("504 5.5.4 mechanism not supported\r\n");
        else if (authEchoed)
            socket->write("535 5.7.8 not accepted: " + line + "\r\n");
        else if (line.mid(11) == expected)
            reply(socket, StepAuth, "235 2.7.0 accepted\r\n");
        else
            socket->write("535 5.7.8 bad credentials\r\n");
    } else if (line == "AUTH LOGIN") {
        m_loginStage = 1;
        socket->write("334 VXNlcm5hbWU6\r\n");
    } else if (verb == "MAIL") {
        reply(socket, StepMail, "250 2.1.0 ok\r\n");
    } else if (verb == "RCPT") {
        // In "RCPT TO:<joe>" the brackets are at 8 and 12, so mid(9, 3) gives "joe". Without a
        // proper pair the address is empty.
        const int open = line.indexOf('<');
        const int close = line.lastIndexOf('>');
        const QString address
            = open >= 0 && close > open ? QString::fromUtf8(line.mid(open + 1, close - open - 1)) : QString();
        Fault recipientFault = FaultNone;
        {
            QMutexLocker lock(&m_mutex);
            recipientFault = m_recipientFaults.value(address, FaultNone);
        }
        // Other recipient faults have no effect of their own; the answer then follows the fault
        // set for StepRcpt.
        if (recipientFault == FaultTemporary)
            socket->write("450 4.2.1 mailbox busy\r\n");
        else if (recipientFault == FaultPermanent)
            socket->write("550 5.1.1 no such mailbox\r\n");
        else
            reply(socket, StepRcpt, "250 2.1.5 ok\r\n");
    } else if (verb == "DATA") {
        // A cut or a stop during the data needs the client to start sending, so it gets its 354
        // directly; reply() would abort or stay silent here. After a refusal the server stays in
        // command mode.
        if (cutInData || stopInData || reply(socket, StepData, "354 end with <CRLF>.<CRLF>\r\n")) {
            if (cutInData || stopInData)
                socket->write("354 end with <CRLF>.<CRLF>\r\n");
            m_inData = true;
            m_data.clear();
            if (stopInData) {
                m_readingStopped = true;
                // Without a limit the socket would go on taking bytes into memory and the client's
                // writing would not stall.
                socket->setReadBufferSize(4096);
            }
        }
    } else if (verb == "STARTTLS" && m_security == SecurityStartTls) {
        socket->write("220 2.0.0 go ahead\r\n");
        // The 220 has to leave unencrypted, before the handshake begins.
        socket->flush();
        // Whatever the client sent in the clear after STARTTLS is dropped and not run as encrypted
        // commands.
        m_buffer.clear();
        startEncryption(socket);
    } else if (verb == "QUIT") {
        socket->write("221 2.0.0 bye\r\n");
        socket->disconnectFromHost();
    } else {
        // STARTTLS also ends up here when the server is not in SecurityStartTls mode.
        socket->write("500 5.5.1 unknown command\r\n");
    }
}
