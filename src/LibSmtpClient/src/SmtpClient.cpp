/*
 * Drives one SMTP session over a QSslSocket with blocking waits: connectToHost looks up the host,
 * connects, greets and starts TLS where asked, then login, sendMail and quit work on the same
 * socket. Commands go out through writeAll and answers come back through readReply; expect pairs
 * the two. The outcome of a step is left in m_responseCode and m_responseText, where code 0 marks
 * a failure found by the client itself and not a server's reply. A null m_pSocket means there is
 * no session.
 */
#include "SmtpClient.h"

#include "EmailAddress.h"
#include "MimeAttachment.h"
#include "MimeMessage.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QSslConfiguration>
#include <QSslSocket>

#include <chrono>
#include <future>
#include <thread>

namespace smtpclient {
// Data lines that start with a dot get a second one.
QByteArray dotStuffed(const QByteArray &data)
{
    // Room for one extra dot in 64 bytes is an estimate that saves regrowth; more dots still fit,
    // as the array grows.
    QByteArray out;
    out.reserve(data.size() + data.size() / 64 + 8);
    int start = 0;
    // The loop looks for a newline before the dot, so a dot at the very start needs its own test.
    if (data.startsWith('.'))
        out += '.';
    // "a\r\n.b" matches at 2: "a\r\n" is copied, a dot is added, and start = 3 leaves ".b" for the
    // rest, giving "a\r\n..b".
    for (int dot = data.indexOf("\n.", start); dot >= 0; dot = data.indexOf("\n.", start)) {
        out.append(data.constData() + start, dot + 1 - start);
        out += '.';
        start = dot + 1;
    }
    out.append(data.constData() + start, data.size() - start);
    // The closing dot that sendMail adds must stand on a line of its own, so the data has to end
    // in CRLF.
    if (!out.endsWith("\r\n"))
        out += "\r\n";
    return out;
}

// An address that would break out of its command or header line is refused.
bool isSafeAddress(const QString &address)
{
    if (address.isEmpty())
        return false;
    // Controls and blanks (below 0x21), DEL and angle brackets are refused: a CRLF would begin a
    // new command and ">" would end the path early. Characters beyond ASCII pass and go out as
    // UTF-8.
    for (const QChar c : address) {
        if (c.unicode() < 0x21 || c.unicode() == 0x7f || c == QLatin1Char('<') || c == QLatin1Char('>'))
            return false;
    }
    return true;
}

QByteArray envelopeAddress(const QString &address) { return "<" + address.toUtf8() + ">"; }

int timeoutSettingMs()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue(SmtpClient::TimeoutSettingName, &ok);
    // The cap of one day keeps the product within an int (86400 * 1000 = 86400000). Zero, a
    // negative number, text or 90000 all give the default.
    return ok && seconds > 0 && seconds <= 24 * 3600 ? seconds * 1000 : SmtpClient::DefaultTimeoutMs;
}
} // namespace smtpclient

const char *const SmtpClient::TimeoutSettingName = "ZT_SMTP_TIMEOUT_SECONDS";
const char *const SmtpClient::CaFileSettingName = "ZT_SMTP_CA_FILE";
const char *const SmtpClient::ClearTextAuthSettingName = "ZT_SMTP_CLEARTEXT_AUTH";

SmtpClient::SmtpClient(const QString &host, int port, ConnectionType connectionType, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_port(port)
    , m_connectionType(connectionType)
    , m_timeoutMs(smtpclient::timeoutSettingMs())
    , m_caFile(qEnvironmentVariable(CaFileSettingName))
    , m_clearTextAuthAllowed(qgetenv(ClearTextAuthSettingName).trimmed() == "1")
{
}

// Defined here because the header only declares QSslSocket, and unique_ptr needs the full type to
// delete it.
SmtpClient::~SmtpClient() = default;

bool SmtpClient::isEncrypted() const { return m_pSocket && m_pSocket->isEncrypted(); }

// Replaces the kept reply with the client's own reason and returns false, so callers can end with
// "return fail(...)". The socket is left as it is.
bool SmtpClient::fail(const QString &reason, int code)
{
    m_responseText = reason;
    m_responseCode = code;
    return false;
}

bool SmtpClient::connectionLost() { return fail(QStringLiteral("Connection closed by the server")); }

bool SmtpClient::writeAll(const QByteArray &data)
{
    if (!m_pSocket)
        return fail(QStringLiteral("Not connected"));
    if (m_pSocket->state() != QAbstractSocket::ConnectedState)
        return connectionLost();
    // write() only queues the bytes; the waits below push them out, as no event loop is relied on
    // here.
    m_pSocket->write(data);
    // The limit holds for each stretch without progress: a large attachment over a slow line still goes out,
    // a server that stops reading does not hold the caller for ever.
    QDeadlineTimer deadline(m_timeoutMs);
    qint64 pending = m_pSocket->bytesToWrite();
    while (pending > 0) {
        if (!deadline.hasExpired() && m_pSocket->waitForBytesWritten(int(deadline.remainingTime()))) {
            // Only a shrinking backlog restarts the limit. With 30 s, a transfer may take many
            // minutes as long as some bytes leave within each 30 s.
            const qint64 left = m_pSocket->bytesToWrite();
            if (left < pending)
                deadline.setRemainingTime(m_timeoutMs);
            pending = left;
            continue;
        }
        // Tested before the time limit, so a connection that the server closed is not reported as
        // a stalled one.
        if (m_pSocket->state() != QAbstractSocket::ConnectedState
            || m_pSocket->error() == QAbstractSocket::RemoteHostClosedError)
            return connectionLost();
        if (deadline.hasExpired() || m_pSocket->error() == QAbstractSocket::SocketTimeoutError)
            return fail(QStringLiteral("Sending stopped: no progress for %1 ms").arg(m_timeoutMs));
        return fail(QStringLiteral("Sending failed: %1").arg(m_pSocket->errorString()));
    }
    return true;
}

bool SmtpClient::sendCommand(const QByteArray &command) { return writeAll(command + "\r\n"); }

bool SmtpClient::readReply()
{
    if (!m_pSocket)
        return fail(QStringLiteral("Not connected"));
    // One deadline covers the whole reply and is not restarted by partial data, so a server
    // sending single bytes cannot stretch the wait.
    const QDeadlineTimer deadline(m_timeoutMs);
    for (;;) {
        // The parser is asked before any waiting, since an earlier read may already have brought
        // this reply along.
        m_parser.append(m_pSocket->readAll());
        switch (m_parser.takeReply()) {
        case SmtpReplyParser::ResultReply:
            m_responseCode = m_parser.code();
            m_responseText = m_parser.text();
            m_replyLines = m_parser.lines();
            return true;
        case SmtpReplyParser::ResultMalformed:
            return fail(m_parser.error());
        case SmtpReplyParser::ResultIncomplete:
            break;
        }
        // Bytes still in the socket are parsed before its state is looked at, so the last reply of
        // a server that closes right after it is not lost.
        if (m_pSocket->bytesAvailable() > 0)
            continue;
        if (m_pSocket->state() != QAbstractSocket::ConnectedState)
            return connectionLost();
        if (deadline.hasExpired() || !m_pSocket->waitForReadyRead(int(deadline.remainingTime()))) {
            // The wait can fail although data came in meanwhile; that data goes to the parser
            // first.
            if (m_pSocket->bytesAvailable() > 0)
                continue;
            if (deadline.hasExpired() || m_pSocket->error() == QAbstractSocket::SocketTimeoutError)
                return fail(QStringLiteral("No reply from the server within %1 ms").arg(m_timeoutMs));
            return connectionLost();
        }
    }
}

bool SmtpClient::expect(const QByteArray &command, int code)
{
    // An empty command sends nothing and only reads: the greeting and the verdict after the
    // message data come without a command of their own.
    if (!command.isEmpty() && !sendCommand(command))
        return false;
    if (!readReply())
        return false;
    // The code must match exactly. On a mismatch the server's reply stays in place for the caller,
    // unlike a failed exchange, which leaves code 0.
    return m_responseCode == code;
}

bool SmtpClient::hasExtension(const QString &name) const
{
    // Compares the first word only, so "SIZE 10000000" answers to "SIZE", in any letter case.
    for (const QString &line : m_extensions) {
        if (line.section(QLatin1Char(' '), 0, 0).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool SmtpClient::greet()
{
    const QByteArray name = m_name.toUtf8();
    if (expect("EHLO " + name, 250)) {
        // The first line names the server, the others are extensions: "250-host", "250-STARTTLS",
        // "250 SIZE 100" leave "STARTTLS" and "SIZE 100".
        m_extensions = m_replyLines.mid(1);
        return true;
    }
    // Code 0 (no usable reply) and temporary 4xx answers end here; a 5xx such as 502 goes on to
    // HELO.
    if (m_responseCode < 500)
        return false;
    // An old server: HELO, without extensions.
    if (!expect("HELO " + name, 250))
        return false;
    m_extensions.clear();
    return true;
}

bool SmtpClient::startTls()
{
    if (!expect("STARTTLS", 220))
        return false;
    // Bytes that came unencrypted after the 220 must not be taken for replies of the encrypted
    // session.
    m_parser.clear();
    m_pSocket->startClientEncryption();
    if (!m_pSocket->waitForEncrypted(m_timeoutMs))
        return fail(QStringLiteral("TLS handshake failed: %1").arg(m_pSocket->errorString()));
    // What the server listed before encryption no longer counts: a second EHLO replaces
    // m_extensions.
    return greet();
}

bool SmtpClient::resolve(QList<QHostAddress> &addresses, const QDeadlineTimer &deadline)
{
    QHostAddress literal;
    // A numeric address needs no lookup and no thread.
    if (literal.setAddress(m_host)) {
        addresses = { literal };
        return true;
    }
    // The system's lookup has no time limit of ours: it runs on a thread of its own, left to finish alone
    // when the limit comes first.
    auto promise = std::make_shared<std::promise<QHostInfo>>();
    std::future<QHostInfo> result = promise->get_future();
    // The thread owns a share of the promise and a copy of the host name, and does not touch this
    // object, so it may outlive both the call and the client.
    std::thread([promise, host = m_host]() { promise->set_value(QHostInfo::fromName(host)); }).detach();
    // An endless deadline reports -1 ms remaining, which wait_for would take as time already over.
    if (deadline.isForever())
        result.wait();
    else if (result.wait_for(std::chrono::milliseconds(deadline.remainingTime())) != std::future_status::ready)
        return fail(QStringLiteral("Host %1 not found within %2 ms").arg(m_host).arg(m_timeoutMs));
    const QHostInfo info = result.get();
    addresses = info.addresses();
    if (info.error() != QHostInfo::NoError || addresses.isEmpty())
        return fail(QStringLiteral("Host %1 not found: %2").arg(m_host, info.errorString()));
    return true;
}

bool SmtpClient::connectToHost()
{
    // A new socket drops any earlier session; the parser, extensions and reply below are emptied
    // with it, so nothing old is read as part of the new one.
    m_pSocket = std::make_unique<QSslSocket>();
    m_parser.clear();
    m_extensions.clear();
    m_responseCode = 0;
    m_responseText.clear();
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    if (!m_caFile.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(m_caFile, QSsl::Pem);
        if (extra.isEmpty()) {
            m_pSocket.reset();
            return fail(QStringLiteral("No CA certificate read from %1").arg(m_caFile));
        }
        // The extra certificates are added to the default ones, so servers known to the system's
        // store still verify.
        QList<QSslCertificate> cas = config.caCertificates();
        cas.append(extra);
        config.setCaCertificates(cas);
    }
    // With VerifyPeer a certificate that does not verify makes the handshake fail, which the waits
    // for encryption below report.
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);

    // One limit for the lookup, all connection attempts and the implicit TLS handshake together: a
    // lookup that takes 10 s of 30 leaves 20 s for the rest.
    const QDeadlineTimer deadline(m_timeoutMs);
    QList<QHostAddress> addresses;
    if (!resolve(addresses, deadline)) {
        m_pSocket.reset();
        return false;
    }
    QString error;
    // Addresses are tried in the order of the lookup, and the first that connects ends the loop.
    // One that never answers can use up the remaining time, and the later ones are then not tried.
    for (const QHostAddress &address : qAsConst(addresses)) {
        m_pSocket->setSslConfiguration(config);
        // The certificate is checked against the host name, whichever of its addresses answers.
        m_pSocket->setPeerVerifyName(m_host);
        m_pSocket->connectToHost(address, quint16(m_port));
        if (m_pSocket->waitForConnected(int(deadline.remainingTime())))
            break;
        error = m_pSocket->errorString();
        // Brings the socket back to the unconnected state, which the next connectToHost needs.
        m_pSocket->abort();
        if (deadline.hasExpired())
            break;
    }
    // Without a connection the later calls answer "Not connected".
    if (m_pSocket->state() != QAbstractSocket::ConnectedState) {
        m_pSocket.reset();
        return fail(QStringLiteral("Connection failed: %1").arg(error));
    }
    // With implicit TLS the greeting itself is encrypted, so the handshake comes before the first
    // reply is read.
    if (m_connectionType == SslConnection) {
        m_pSocket->startClientEncryption();
        if (!m_pSocket->waitForEncrypted(int(deadline.remainingTime()))) {
            error = m_pSocket->errorString();
            m_pSocket.reset();
            return fail(QStringLiteral("Connection failed: %1").arg(error));
        }
    }
    // Failures from here on leave the socket in place, unlike those above; quit() or a new
    // connectToHost ends that session.
    if (!expect(QByteArray(), 220))
        return false;
    if (!greet())
        return false;
    // Without the offer the call fails and does not go on unencrypted. A TcpConnection stays plain
    // here and is upgraded in login().
    if (m_connectionType == TlsConnection) {
        if (!hasExtension(QStringLiteral("STARTTLS")))
            return fail(QStringLiteral("The server does not offer STARTTLS"));
        return startTls();
    }
    return true;
}

bool SmtpClient::login()
{
    if (!m_pSocket || m_pSocket->state() != QAbstractSocket::ConnectedState)
        return fail(QStringLiteral("Not connected"));
    // The upgrade has to come before the token is sent; when STARTTLS is offered but fails, login
    // stops, even if clear-text credentials are allowed.
    if (!m_pSocket->isEncrypted()) {
        if (hasExtension(QStringLiteral("STARTTLS"))) {
            if (!startTls())
                return false;
        } else if (!m_clearTextAuthAllowed) {
            return fail(QStringLiteral("Credentials not sent: the connection is not encrypted and the server does "
                                       "not offer STARTTLS"));
        }
    }
    // An empty identity, the user and the password, set apart by zero bytes: for "ann" and "pw"
    // the bytes are 0, "ann", 0, "pw", then base64.
    const QByteArray plainToken
        = (QByteArray(1, '\0') + m_user.toUtf8() + QByteArray(1, '\0') + m_password.toUtf8()).toBase64();
    bool ok = false;
    // PLAIN sends all in one command. LOGIN takes three exchanges, and && stops at the first
    // refusal, so the password is not sent after a refused user name.
    if (m_authMethod == AuthPlain)
        ok = expect("AUTH PLAIN " + plainToken, 235);
    else
        ok = expect("AUTH LOGIN", 334) && expect(m_user.toUtf8().toBase64(), 334)
            && expect(m_password.toUtf8().toBase64(), 235);
    // A server that echoes what it got must not put the password into the kept reply.
    for (const QString &secret :
        { m_password, QString::fromLatin1(m_password.toUtf8().toBase64()), QString::fromLatin1(plainToken) }) {
        // Replacing an empty string would put stars between all the characters of the reply.
        if (!m_password.isEmpty())
            m_responseText.replace(secret, QStringLiteral("****"));
    }
    return ok;
}

bool SmtpClient::sendMail(const MimeMessage &message)
{
    // Emptied before the first check, so an early failure does not show the refusals of an earlier
    // message.
    m_refusals.clear();
    if (!message.getSender())
        return fail(QStringLiteral("The message has no sender"));
    QList<const EmailAddress *> addresses { message.getSender() };
    for (const auto type : { MimeMessage::To, MimeMessage::Cc, MimeMessage::Bcc }) {
        for (const EmailAddress *recipient : message.getRecipients(type))
            addresses.append(recipient);
    }
    // All addresses, Bcc included, are checked before the first command, so a bad one leaves the
    // session untouched.
    for (const EmailAddress *address : addresses) {
        if (!smtpclient::isSafeAddress(address->getAddress()))
            return fail(QStringLiteral("Invalid address: %1").arg(address->getAddress().simplified()));
    }
    // Written before the envelope, so an unreadable attachment stops the exchange before anything is sent.
    QByteArray data = smtpclient::dotStuffed(message.toByteArray());
    // Added after the stuffing, which would have doubled this dot; a dot alone on its line ends
    // the message.
    data += ".\r\n";
    for (const MimePart *part : message.getParts()) {
        const auto *attachment = dynamic_cast<const MimeAttachment *>(part);
        if (attachment && !attachment->isReadable())
            return fail(QStringLiteral("Attachment not readable: %1").arg(attachment->getContentName()));
    }
    if (!expect("MAIL FROM:" + smtpclient::envelopeAddress(message.getSender()->getAddress()), 250))
        return false;
    int offered = 0;
    int accepted = 0;
    for (const auto type : { MimeMessage::To, MimeMessage::Cc, MimeMessage::Bcc }) {
        for (const EmailAddress *recipient : message.getRecipients(type)) {
            // Not expect(): 251 counts as accepted too, and a refusal goes on to the next
            // recipient. Only a broken exchange ends the loop. Replies 250, 550, 251 give offered
            // 3, accepted 2 and one refusal, and the message is sent.
            if (!sendCommand("RCPT TO:" + smtpclient::envelopeAddress(recipient->getAddress())) || !readReply())
                return false;
            ++offered;
            // One refused address does not keep the message from the others.
            if (m_responseCode == 250 || m_responseCode == 251)
                ++accepted;
            else
                m_refusals.append({ recipient->getAddress(), m_responseCode, m_responseText });
        }
    }
    // Without this the kept reply would be the 250 to MAIL, which reads like success.
    if (offered == 0)
        return fail(QStringLiteral("The message has no recipient"));
    // Every one refused: the last refusal stays the reply the caller reads.
    if (accepted == 0)
        return false;
    if (!expect("DATA", 354))
        return false;
    if (!writeAll(data))
        return false;
    // The server answers for the whole message after the closing dot; without this 250 it has not
    // taken the message.
    return expect(QByteArray(), 250);
}

void SmtpClient::quit()
{
    if (!m_pSocket)
        return;
    if (m_pSocket->state() == QAbstractSocket::ConnectedState) {
        // The last reply of the exchange stays the one the caller reads.
        const QString text = m_responseText;
        const int code = m_responseCode;
        const int timeout = m_timeoutMs;
        // A server that does not answer the goodbye holds the caller for 5 s at most where the
        // limit is longer. The result of QUIT is ignored, and the limit and the reply are put back
        // afterwards.
        m_timeoutMs = qMin(m_timeoutMs, 5000);
        expect("QUIT", 221);
        m_timeoutMs = timeout;
        m_responseText = text;
        m_responseCode = code;
        m_pSocket->disconnectFromHost();
        // Disconnecting may already be complete, and then there is nothing to wait for.
        if (m_pSocket->state() != QAbstractSocket::UnconnectedState)
            m_pSocket->waitForDisconnected(1000);
    }
    // From here on the other calls answer "Not connected" until connectToHost makes a new socket.
    m_pSocket.reset();
}
