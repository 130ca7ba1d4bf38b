/*
 * Drives SmtpClient against a scripted server on loopback and compares both sides: the reply text
 * and code the client reports, and the commands and messages the server recorded. A sending test
 * builds its own server, client and message, connects, logs in where needed, sends and quits. The
 * attachments and certificates they use lie in one temporary folder that initTestCase fills first.
 * Methods ending in _data supply the rows for the test of the same name.
 */
#include "EmailAddress.h"
#include "MimeAttachment.h"
#include "MimeMessage.h"
#include "MimeText.h"
#include "ScriptedSmtpServer.h"
#include "SmtpClient.h"
#include "TestCertificates.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace tstsmtpclient {
// Every Qt message written while a capture is installed, from any thread.
class MessageCapture
{
public:
    // Only one capture may exist at a time: a second one would store handle itself as the previous
    // handler, and handle would then call itself without end.
    MessageCapture() { s_previous = qInstallMessageHandler(&MessageCapture::handle); }
    ~MessageCapture() { qInstallMessageHandler(s_previous); }
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    // The list is static and nothing clears it, so it can still be read after a capture has gone
    // and then holds the messages of earlier captures too.
    static QStringList messages()
    {
        QMutexLocker lock(&s_mutex);
        return s_messages;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        {
            // The lock covers just the append, so other threads can log while the previous handler
            // writes its output.
            QMutexLocker lock(&s_mutex);
            s_messages.append(message);
        }
        if (s_previous)
            s_previous(type, context, message);
    }

    static QtMessageHandler s_previous;
    static QMutex s_mutex;
    static QStringList s_messages;
};
QtMessageHandler MessageCapture::s_previous = nullptr;
QMutex MessageCapture::s_mutex;
QStringList MessageCapture::s_messages;

// The environment variables that initTestCase clears. A new setting of the client belongs here as
// well, or a value set on the machine could change the results.
const char *const kSettingNames[]
    = { SmtpClient::TimeoutSettingName, SmtpClient::CaFileSettingName, SmtpClient::ClearTextAuthSettingName };
} // namespace tstsmtpclient

class tst_SmtpClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void namedSettings_data();
    void namedSettings();
    void sendsMessageToEveryRecipient();
    void messageHeadersAndParts();
    void credentialsWithheldOnPlainConnection();
    void credentialsSentWhenClearTextAllowed();
    void heloAndLoginFallbacks();
    void unreadableAttachmentStopsBeforeEnvelope();
    void unsafeAddressRefused_data();
    void unsafeAddressRefused();
    void failingStep_data();
    void failingStep();
    void connectionRefused();
    void stalledTransferBounded();
    void encryptedConnection_data();
    void encryptedConnection();
    void untrustedCertificateRefused_data();
    void untrustedCertificateRefused();
    void nothingSecretLeaves_data();
    void nothingSecretLeaves();

private:
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    std::unique_ptr<MimeMessage> makeMessage();
    std::unique_ptr<SmtpClient> makeClient(const ScriptedSmtpServer &server);

    // Shared by all the tests and removed with its content when the test object goes, so a test
    // that adds a big file should delete it itself.
    QTemporaryDir m_dir;
};

void tst_SmtpClient::initTestCase()
{
    // Independent of the machine's own settings; no other thread runs yet.
    for (const char *name : tstsmtpclient::kSettingNames)
        qunsetenv(name);
    // A failed check in initTestCase makes Qt Test skip the test methods, so they can rely on the
    // folder, the two attachments and the certificates being there.
    QVERIFY(m_dir.isValid());
    QFile first(m_dir.filePath(QStringLiteral("report.csv")));
    QVERIFY(first.open(QIODevice::WriteOnly));
    first.write("a;b\n1;2\n");
    QFile second(m_dir.filePath(QStringLiteral("audit.bin")));
    QVERIFY(second.open(QIODevice::WriteOnly));
    QByteArray bytes;
    // Runs through all 256 byte values, NUL, CR and LF included: 1000 is three full rounds and 232
    // more, so the last byte is 231.
    for (int i = 0; i < 1000; ++i)
        bytes += char(i % 256);
    second.write(bytes);
    second.close();

    QVERIFY(makeTestCertificates(m_dir.path()));
}

// A row sets at most one variable, and the last three columns hold what the client must then
// report. Columns the variable does not touch keep the defaults: 30000 ms, no CA file, clear text
// off.
void tst_SmtpClient::namedSettings_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("caFile");
    QTest::addColumn<bool>("clearText");

    QTest::newRow("none set") << QByteArray() << QByteArray() << 30000 << QString() << false;
    // The variable counts in seconds while the client reports milliseconds, so "12" becomes 12000.
    QTest::newRow("time limit") << QByteArray(SmtpClient::TimeoutSettingName) << QByteArray("12") << 12000 << QString()
                                << false;
    // Zero, negative and non-numeric limits must fall back to the default of 30000, not end up as
    // no limit or an immediate timeout.
    QTest::newRow("time limit zero") << QByteArray(SmtpClient::TimeoutSettingName) << QByteArray("0") << 30000
                                     << QString() << false;
    QTest::newRow("time limit negative") << QByteArray(SmtpClient::TimeoutSettingName) << QByteArray("-5") << 30000
                                         << QString() << false;
    QTest::newRow("time limit not a number")
        << QByteArray(SmtpClient::TimeoutSettingName) << QByteArray("soon") << 30000 << QString() << false;
    QTest::newRow("CA file") << QByteArray(SmtpClient::CaFileSettingName) << QByteArray("/etc/zt/mail-ca.pem") << 30000
                             << QStringLiteral("/etc/zt/mail-ca.pem") << false;
    QTest::newRow("clear text allowed") << QByteArray(SmtpClient::ClearTextAuthSettingName) << QByteArray("1") << 30000
                                        << QString() << true;
    // Of the values tried here just "1" allows clear text; "0" and "yes" both leave it off.
    QTest::newRow("clear text off") << QByteArray(SmtpClient::ClearTextAuthSettingName) << QByteArray("0") << 30000
                                    << QString() << false;
    QTest::newRow("clear text other word")
        << QByteArray(SmtpClient::ClearTextAuthSettingName) << QByteArray("yes") << 30000 << QString() << false;
}

void tst_SmtpClient::namedSettings()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);
    QFETCH(int, timeoutMs);
    QFETCH(QString, caFile);
    QFETCH(bool, clearText);

    // An empty name marks the row that sets nothing.
    if (!name.isEmpty())
        qputenv(name.constData(), value);
    const SmtpClient client;
    // Unset before the comparisons, since a failing QCOMPARE returns at once and would leave the
    // variable to the tests that follow. It also means the client must have read its settings in
    // the constructor.
    if (!name.isEmpty())
        qunsetenv(name.constData());
    QCOMPARE(client.getResponseTimeout(), timeoutMs);
    QCOMPARE(client.getCaCertificatesFile(), caFile);
    QCOMPARE(client.isClearTextAuthAllowed(), clearText);
}

std::unique_ptr<MimeMessage> tst_SmtpClient::makeMessage()
{
    auto message = std::make_unique<MimeMessage>(true);
    message->setSender(new EmailAddress(QStringLiteral("machine@example.com"), QStringLiteral("Machine 7")));
    message->addRecipient(new EmailAddress(QStringLiteral("one@example.com"), QString()), MimeMessage::To);
    message->addRecipient(new EmailAddress(QStringLiteral("two@example.com"), QString()), MimeMessage::To);
    message->addRecipient(new EmailAddress(QStringLiteral("copy@example.com"), QString()), MimeMessage::Cc);
    message->addRecipient(new EmailAddress(QStringLiteral("hidden@example.com"), QString()), MimeMessage::Bcc);
    // Characters outside ASCII, so the header can only carry the subject as encoded words.
    message->setSubject(QStringLiteral("Störung: Wassertank leer ☕"));
    auto *text = new MimeText(QString());
    // Lines that begin with one and two dots, because a line holding a single dot ends the data in
    // SMTP and leading dots therefore need doubling on the wire.
    text->setText(QStringLiteral("First line\n.starts with a dot\n..two dots\nlast"));
    message->addPart(text);
    message->addPart(new MimeAttachment(new QFile(m_dir.filePath(QStringLiteral("report.csv")))));
    message->addPart(new MimeAttachment(new QFile(m_dir.filePath(QStringLiteral("audit.bin")))));
    message->setDate(QDateTime(QDate(2026, 12, 31), QTime(10, 0), Qt::UTC));
    return message;
}

// A plain connection by address, with a limit of 5 seconds so that a missing reply fails the test
// sooner than the default 30 would. Tests that need TLS or a host name build their client
// themselves.
std::unique_ptr<SmtpClient> tst_SmtpClient::makeClient(const ScriptedSmtpServer &server)
{
    auto client = std::make_unique<SmtpClient>(QStringLiteral("127.0.0.1"), server.port(), SmtpClient::TcpConnection);
    client->setResponseTimeout(5000);
    return client;
}

void tst_SmtpClient::sendsMessageToEveryRecipient()
{
    ScriptedSmtpServer server;
    // Port 0 means the server could not listen; stopping here keeps that apart from a fault of the
    // client.
    QVERIFY(server.port() != 0);
    auto client = makeClient(server);
    auto message = makeMessage();
    QVERIFY2(client->connectToHost(), qPrintable(client->getResponseText()));
    QVERIFY2(client->sendMail(*message), qPrintable(client->getResponseText()));
    QCOMPARE(client->getResponseCode(), 250);
    QVERIFY(client->getResponseText().contains(QLatin1String("queued")));
    client->quit();

    const QStringList commands = server.commands();
    QVERIFY(commands.contains(QStringLiteral("MAIL FROM:<machine@example.com>")));
    // The Bcc recipient must be in the envelope like the others, although the last check of this
    // test wants its address absent from the data.
    for (const char *rcpt : { "one@example.com", "two@example.com", "copy@example.com", "hidden@example.com" })
        QVERIFY2(commands.contains(QStringLiteral("RCPT TO:<%1>").arg(QLatin1String(rcpt))), rcpt);
    QCOMPARE(commands.last(), QStringLiteral("QUIT"));

    // The server works in its own thread, so the count is polled for a while instead of being read
    // once.
    QTRY_COMPARE(server.messages().size(), 1);
    const QByteArray wire = server.messages().first();
    // Dots doubled on the wire; undoing it gives the message as toString shows it.
    QVERIFY(wire.contains("\r\n..starts with a dot\r\n"));
    QVERIFY(wire.contains("\r\n...two dots\r\n"));
    QByteArray unstuffed = wire;
    // Takes one dot away only directly after a line end: "\r\n...two dots" becomes "\r\n..two
    // dots", and dots inside a line stay as they are.
    unstuffed.replace("\r\n..", "\r\n.");
    QCOMPARE(QString::fromLatin1(unstuffed), message->toString());
    QVERIFY(!wire.contains("hidden@example.com"));
}

void tst_SmtpClient::messageHeadersAndParts()
{
    auto message = makeMessage();
    const QByteArray bytes = message->toByteArray();
    // Every line ends in CRLF and stays within the 998 limit.
    for (const QByteArray &line : bytes.split('\n')) {
        // Splitting at LF leaves the CR at the end of each line. The piece after a final CRLF is
        // empty, hence the first condition.
        QVERIFY(line.isEmpty() || line.endsWith('\r'));
        // The 998 characters do not count the line end, and the CR is still attached here, which
        // makes 999.
        QVERIFY(line.size() <= 999);
    }
    QVERIFY(bytes.contains("\r\nDate: Thu, 31 Dec 2026 10:00:00 +0000\r\n"));
    QVERIFY(bytes.contains("\r\nMessage-ID: <"));
    QVERIFY(bytes.contains("From: \"Machine 7\" <machine@example.com>\r\n"));
    QVERIFY(bytes.contains("Cc: <copy@example.com>\r\n"));
    // The subject as encoded words, decoding back to the text.
    const int start = bytes.indexOf("Subject: ") + 9;
    // Cuts from behind "Subject: " (9 characters) to the Date header, so this relies on Date
    // following Subject directly.
    const QByteArray subject = bytes.mid(start, bytes.indexOf("\r\nDate:") - start);
    QString decoded;
    for (QByteArray word : subject.split(' ')) {
        // Where the header is folded, the CRLF stays attached to the word before the space;
        // trimming removes it.
        word = word.trimmed();
        QVERIFY2(word.startsWith("=?UTF-8?B?") && word.endsWith("?="), word.constData());
        // "=?UTF-8?B?" takes 10 characters and "?=" takes 2, so the base64 text starts at 10 and
        // is 12 shorter than the word. Each word is decoded on its own, so a character split
        // between two words would come out damaged and fail the comparison.
        decoded += QString::fromUtf8(QByteArray::fromBase64(word.mid(10, word.size() - 12)));
    }
    QCOMPARE(decoded, QStringLiteral("Störung: Wassertank leer ☕"));
    QVERIFY(bytes.contains("filename=\"report.csv\""));
    // Without a date given, the time the message was made: the log's copy and the one sent are the same.
    MimeMessage undated(true);
    undated.setSender(new EmailAddress(QStringLiteral("machine@example.com"), QString()));
    undated.addPart(new MimeText(QStringLiteral("x")));
    const QByteArray first = undated.toByteArray();
    QVERIFY(first.contains("\r\nDate: "));
    QVERIFY(first.contains("\r\nMessage-ID: <"));
    // Compares the whole output, so a date, Message-ID or part boundary made anew at each call
    // would show up.
    QCOMPARE(undated.toByteArray(), first);
    QVERIFY(bytes.contains("filename=\"audit.bin\""));
    // The 8 bytes of the file give 12 base64 characters, short enough to stand on one line and be
    // found in one piece.
    QVERIFY(bytes.contains(QByteArray("a;b\n1;2\n").toBase64()));
}

// The server offers no STARTTLS and clear text is off by default, so login has to fail before any
// AUTH line is sent. The reply must name STARTTLS, which tells the user what was lacking.
void tst_SmtpClient::credentialsWithheldOnPlainConnection()
{
    ScriptedSmtpServer server;
    auto client = makeClient(server);
    client->setUser(QString::fromLatin1(ScriptedSmtpServer::kUser));
    client->setPassword(QString::fromLatin1(ScriptedSmtpServer::kPassword));
    QVERIFY(client->connectToHost());
    QVERIFY(!client->login());
    QVERIFY(client->getResponseText().contains(QLatin1String("STARTTLS")));
    client->quit();
    // The client's own answer is not proof enough; what the server received shows whether
    // credentials went out.
    for (const QString &command : server.commands())
        QVERIFY2(!command.startsWith(QLatin1String("AUTH")), qPrintable(command));
}

void tst_SmtpClient::credentialsSentWhenClearTextAllowed()
{
    ScriptedSmtpServer server;
    auto client = makeClient(server);
    client->setClearTextAuthAllowed(true);
    client->setUser(QString::fromLatin1(ScriptedSmtpServer::kUser));
    client->setPassword(QString::fromLatin1(ScriptedSmtpServer::kPassword));
    QVERIFY(client->connectToHost());
    QVERIFY2(client->login(), qPrintable(client->getResponseText()));
    // 235 is the SMTP code for a successful authentication.
    QCOMPARE(client->getResponseCode(), 235);
    auto message = makeMessage();
    QVERIFY(client->sendMail(*message));
    // The password must show up neither in the client's last reply nor in the message text, which
    // may both end up in a log.
    QVERIFY(!client->getResponseText().contains(QLatin1String(ScriptedSmtpServer::kPassword)));
    QVERIFY(!message->toString().contains(QLatin1String(ScriptedSmtpServer::kPassword)));
    client->quit();
}

// Both fallbacks on one connection: HELO after a refused EHLO, then LOGIN after a refused PLAIN.
// The failed first login must therefore leave the connection usable for the second and for the
// mail.
void tst_SmtpClient::heloAndLoginFallbacks()
{
    ScriptedSmtpServer server;
    server.setEhloRefused(true);
    server.setPlainRefused(true);
    auto client = makeClient(server);
    client->setClearTextAuthAllowed(true);
    client->setUser(QString::fromLatin1(ScriptedSmtpServer::kUser));
    client->setPassword(QString::fromLatin1(ScriptedSmtpServer::kPassword));
    QVERIFY2(client->connectToHost(), qPrintable(client->getResponseText()));
    QVERIFY(server.commands().contains(QStringLiteral("HELO localhost")));
    client->setAuthMethod(SmtpClient::AuthPlain);
    QVERIFY(!client->login());
    // 504 is the server's answer to a mechanism it does not accept, and it has to reach the caller
    // unchanged.
    QCOMPARE(client->getResponseCode(), 504);
    client->setAuthMethod(SmtpClient::AuthLogin);
    QVERIFY2(client->login(), qPrintable(client->getResponseText()));
    auto message = makeMessage();
    QVERIFY(client->sendMail(*message));
    client->quit();
    QTRY_COMPARE(server.messages().size(), 1);
}

// The attachments must be checked before the envelope is opened. If the missing file were noticed
// only after DATA, part of a message would already be on the wire.
void tst_SmtpClient::unreadableAttachmentStopsBeforeEnvelope()
{
    ScriptedSmtpServer server;
    auto client = makeClient(server);
    auto message = makeMessage();
    message->addPart(new MimeAttachment(new QFile(m_dir.filePath(QStringLiteral("missing.txt")))));
    QVERIFY(client->connectToHost());
    QVERIFY(!client->sendMail(*message));
    // The text gives the bare file name, without the folder.
    QCOMPARE(client->getResponseText(), QStringLiteral("Attachment not readable: missing.txt"));
    client->quit();
    // Joined into one string so that a single search covers all the commands.
    QVERIFY(!server.commands().join(QLatin1Char('\n')).contains(QLatin1String("MAIL FROM")));
    QVERIFY(server.messages().isEmpty());
}

void tst_SmtpClient::unsafeAddressRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("asSender");

    QTest::newRow("recipient with CRLF") << QStringLiteral("a@example.com>\r\nRCPT TO:<b@example.com") << false;
    // A bare LF without CR has to be refused too, here on the sender's side.
    QTest::newRow("sender with LF") << QStringLiteral("m@example.com\nDATA") << true;
    QTest::newRow("recipient with space") << QStringLiteral("a b@example.com") << false;
    QTest::newRow("empty recipient") << QString() << false;
}

void tst_SmtpClient::unsafeAddressRefused()
{
    QFETCH(QString, address);
    QFETCH(bool, asSender);

    ScriptedSmtpServer server;
    auto client = makeClient(server);
    auto message = makeMessage();
    if (asSender)
        message->setSender(new EmailAddress(address, QString()));
    else
        message->addRecipient(new EmailAddress(address, QString()), MimeMessage::Bcc);
    // In the recipient rows the bad address is added after four good ones. Since no MAIL FROM may
    // have been sent, the client has to check the whole list before it opens the envelope, not
    // each address as its turn comes.
    QVERIFY(client->connectToHost());
    QVERIFY(!client->sendMail(*message));
    QVERIFY2(
        client->getResponseText().startsWith(QLatin1String("Invalid address")), qPrintable(client->getResponseText()));
    client->quit();
    QVERIFY(!server.commands().join(QLatin1Char('\n')).contains(QLatin1String("MAIL FROM")));
}

// Crosses seven steps with four faults into 28 rows, named like "rcpt 4xx". The text is what the
// client's reply must begin with, and the pattern shows how far the exchange may have got.
void tst_SmtpClient::failingStep_data()
{
    QTest::addColumn<ScriptedSmtpServer::Step>("step");
    QTest::addColumn<ScriptedSmtpServer::Fault>("fault");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lastCommand"); // the last command the server got before QUIT, as a pattern

    // After a fault in the greeting no command may have been sent, so the pattern matches the
    // empty string. A refused EHLO may be followed by HELO, so both are accepted. At the data end
    // the last command is still DATA, because the content is recorded as a message and not as
    // commands.
    const QList<std::tuple<const char *, ScriptedSmtpServer::Step, QString>> steps
        = { { "greeting", ScriptedSmtpServer::StepGreeting, QStringLiteral("^$") },
              { "ehlo", ScriptedSmtpServer::StepEhlo, QStringLiteral("^(EHLO|HELO) localhost$") },
              { "auth", ScriptedSmtpServer::StepAuth, QStringLiteral("^AUTH PLAIN ") },
              { "mail", ScriptedSmtpServer::StepMail, QStringLiteral("^MAIL FROM:<machine@example.com>$") },
              { "rcpt", ScriptedSmtpServer::StepRcpt, QStringLiteral("^RCPT TO:<one@example.com>$") },
              { "data", ScriptedSmtpServer::StepData, QStringLiteral("^DATA$") },
              { "data end", ScriptedSmtpServer::StepDataEnd, QStringLiteral("^DATA$") } };
    // Refusals come back as the server's own line; silence and a cut connection bring no reply, so
    // the client has to supply a text of its own.
    const QList<std::tuple<const char *, ScriptedSmtpServer::Fault, QString>> faults
        = { { "4xx", ScriptedSmtpServer::FaultTemporary, QStringLiteral("451 4.3.0 temporary trouble") },
              { "5xx", ScriptedSmtpServer::FaultPermanent, QStringLiteral("554 5.3.0 permanent refusal") },
              { "silence", ScriptedSmtpServer::FaultSilence, QStringLiteral("No reply from the server") },
              { "cut", ScriptedSmtpServer::FaultCut, QStringLiteral("Connection closed by the server") } };
    for (const auto &step : steps) {
        for (const auto &fault : faults) {
            // A refused recipient does not stop the others being offered: the last one is the last command.
            const bool refusedRecipient = std::get<1>(step) == ScriptedSmtpServer::StepRcpt
                && (std::get<1>(fault) == ScriptedSmtpServer::FaultTemporary
                    || std::get<1>(fault) == ScriptedSmtpServer::FaultPermanent);
            QTest::addRow("%s %s", std::get<0>(step), std::get<0>(fault))
                << std::get<1>(step) << std::get<1>(fault) << std::get<2>(fault)
                << (refusedRecipient ? QStringLiteral("^RCPT TO:<hidden@example.com>$") : std::get<2>(step));
        }
    }
}

void tst_SmtpClient::failingStep()
{
    QFETCH(ScriptedSmtpServer::Step, step);
    QFETCH(ScriptedSmtpServer::Fault, fault);
    QFETCH(QString, text);
    QFETCH(QString, lastCommand);

    ScriptedSmtpServer server;
    server.setFault(step, fault);
    auto client = makeClient(server);
    // Bounds the silent cases; the other cases never wait for it.
    client->setResponseTimeout(fault == ScriptedSmtpServer::FaultSilence ? 1500 : 30000);
    client->setClearTextAuthAllowed(true);
    client->setUser(QString::fromLatin1(ScriptedSmtpServer::kUser));
    client->setPassword(QString::fromLatin1(ScriptedSmtpServer::kPassword));
    auto message = makeMessage();

    // The && stops at the first call that fails, so the reply read next belongs to the faulty
    // step.
    const bool sent = client->connectToHost() && client->login() && client->sendMail(*message);
    // Kept before quit() and compared again afterwards: quit() must not replace the reason of the
    // failure with its own outcome.
    const QString reply = client->getResponseText();
    client->quit();
    QVERIFY(!sent);
    QVERIFY2(reply.startsWith(text), qPrintable(reply));
    QCOMPARE(client->getResponseText(), reply);
    QVERIFY(!reply.contains(QLatin1String(ScriptedSmtpServer::kPassword)));

    // The exchange stopped at the faulty step, and nothing went on after it.
    QStringList commands = server.commands();
    // Whether QUIT arrived depends on the fault, for example after a cut, so it is dropped if
    // present before the last command is judged.
    if (!commands.isEmpty() && commands.last() == QLatin1String("QUIT"))
        commands.removeLast();
    const QString last = commands.isEmpty() ? QString() : commands.last();
    QVERIFY2(QRegularExpression(lastCommand).match(last).hasMatch(), qPrintable(last));
    // At the data end the server has read the complete message before it refuses or falls silent,
    // so it has one on record. With a fault at an earlier step there must be none.
    if (step == ScriptedSmtpServer::StepDataEnd)
        QCOMPARE(server.messages().size(), 1);
    else
        QVERIFY(server.messages().isEmpty());
}

void tst_SmtpClient::connectionRefused()
{
    quint16 port = 0;
    {
        // A port nobody listens on any more.
        ScriptedSmtpServer server;
        // The number is kept beyond the inner block, whose end destroys the server and so frees
        // the port.
        port = server.port();
    }
    SmtpClient client(QStringLiteral("127.0.0.1"), port, SmtpClient::TcpConnection);
    QVERIFY(!client.connectToHost());
    QVERIFY2(client.getResponseText().startsWith(QLatin1String("Connection failed: ")),
        qPrintable(client.getResponseText()));
    // Without a connection both calls have to fail. The text compared below is the one sendMail
    // leaves, in place of the earlier "Connection failed".
    QVERIFY(!client.login());
    QVERIFY(!client.sendMail(*makeMessage()));
    QCOMPARE(client.getResponseText(), QStringLiteral("Not connected"));
    // quit() must also cope with a connection that was never made.
    client.quit();
}

// A server that stops reading in the middle of the data: the sending ends once nothing moved for the limit.
void tst_SmtpClient::stalledTransferBounded()
{
    // Far more than the socket buffers of both ends hold.
    QFile large(m_dir.filePath(QStringLiteral("large.bin")));
    QVERIFY(large.open(QIODevice::WriteOnly));
    // Twelve blocks of 1 MiB; as base64 the attachment grows by a third, to about 16 MiB on the
    // wire.
    const QByteArray block(1024 * 1024, 'z');
    for (int i = 0; i < 12; ++i)
        QCOMPARE(large.write(block), qint64(block.size()));
    large.close();

    ScriptedSmtpServer server;
    // The server still answers DATA with 354, so the client begins to send and gets stuck in the
    // body, not while waiting for a reply.
    server.setFault(ScriptedSmtpServer::StepData, ScriptedSmtpServer::FaultStopReading);
    auto client = makeClient(server);
    // The value comes back in the expected text below, so the two must be changed together.
    client->setResponseTimeout(3000);
    auto message = makeMessage();
    message->addPart(new MimeAttachment(new QFile(large.fileName())));
    QVERIFY2(client->connectToHost(), qPrintable(client->getResponseText()));
    QVERIFY(!client->sendMail(*message));
    QCOMPARE(client->getResponseText(), QStringLiteral("Sending stopped: no progress for 3000 ms"));
    client->quit();
    // The end of the data never got through, so nothing may count as received.
    QVERIFY(server.messages().isEmpty());
    QVERIFY(QFile::remove(large.fileName()));
}

// The last row uses the plain type against a server that offers STARTTLS: the client has to
// upgrade by itself before login.
void tst_SmtpClient::encryptedConnection_data()
{
    QTest::addColumn<SmtpClient::ConnectionType>("type");
    QTest::addColumn<ScriptedSmtpServer::Security>("security");

    QTest::newRow("implicit TLS") << SmtpClient::SslConnection << ScriptedSmtpServer::SecurityImplicitTls;
    QTest::newRow("STARTTLS required") << SmtpClient::TlsConnection << ScriptedSmtpServer::SecurityStartTls;
    QTest::newRow("plain upgraded before login") << SmtpClient::TcpConnection << ScriptedSmtpServer::SecurityStartTls;
}

void tst_SmtpClient::encryptedConnection()
{
    QFETCH(SmtpClient::ConnectionType, type);
    QFETCH(ScriptedSmtpServer::Security, security);

    ScriptedSmtpServer server(security, path("server.pem"), path("server.key"));
    // By name, since this is what gets compared with the certificate; server.pem is issued for
    // localhost.
    SmtpClient client(QStringLiteral("localhost"), server.port(), type);
    client.setResponseTimeout(10000);
    // The throwaway CA is not known to the system, so the certificate can only be verified through
    // this file.
    client.setCaCertificatesFile(path("ca.pem"));
    client.setUser(QString::fromLatin1(ScriptedSmtpServer::kUser));
    client.setPassword(QString::fromLatin1(ScriptedSmtpServer::kPassword));
    QVERIFY2(client.connectToHost(), qPrintable(client.getResponseText()));
    // Clear text is not allowed in this test, so login succeeds only if the connection is
    // encrypted by now.
    QVERIFY2(client.login(), qPrintable(client.getResponseText()));
    QVERIFY(client.isEncrypted());
    auto message = makeMessage();
    QVERIFY2(client.sendMail(*message), qPrintable(client.getResponseText()));
    client.quit();
    QTRY_COMPARE(server.messages().size(), 1);

    const QStringList commands = server.commands();
    // This search matches whole entries, hence the ".*" for the rest of the line.
    const int auth = commands.indexOf(QRegularExpression(QStringLiteral("AUTH .*")));
    QVERIFY(auth >= 0);
    if (security == ScriptedSmtpServer::SecurityStartTls) {
        const int startTls = commands.indexOf(QStringLiteral("STARTTLS"));
        // STARTTLS has to come before AUTH, or the credentials would have crossed the wire in the
        // clear.
        QVERIFY(startTls >= 0 && startTls < auth);
    }
}

// Each certificate is wrong in one respect: "rogue" names the right host but is not signed by the
// test CA, while "other" is signed by it for a different host. A client that left out either check
// would fail the rows for it.
void tst_SmtpClient::untrustedCertificateRefused_data()
{
    QTest::addColumn<SmtpClient::ConnectionType>("type");
    QTest::addColumn<ScriptedSmtpServer::Security>("security");
    QTest::addColumn<QString>("certificate");

    QTest::newRow("implicit, unknown CA")
        << SmtpClient::SslConnection << ScriptedSmtpServer::SecurityImplicitTls << QStringLiteral("rogue");
    QTest::newRow("STARTTLS, unknown CA")
        << SmtpClient::TlsConnection << ScriptedSmtpServer::SecurityStartTls << QStringLiteral("rogue");
    QTest::newRow("upgrade, unknown CA") << SmtpClient::TcpConnection << ScriptedSmtpServer::SecurityStartTls
                                         << QStringLiteral("rogue");
    QTest::newRow("implicit, other host")
        << SmtpClient::SslConnection << ScriptedSmtpServer::SecurityImplicitTls << QStringLiteral("other");
    QTest::newRow("STARTTLS, other host")
        << SmtpClient::TlsConnection << ScriptedSmtpServer::SecurityStartTls << QStringLiteral("other");
}

void tst_SmtpClient::untrustedCertificateRefused()
{
    QFETCH(SmtpClient::ConnectionType, type);
    QFETCH(ScriptedSmtpServer::Security, security);
    QFETCH(QString, certificate);

    ScriptedSmtpServer server(security, m_dir.filePath(certificate + QLatin1String(".pem")),
        m_dir.filePath(certificate + QLatin1String(".key")));
    SmtpClient client(QStringLiteral("localhost"), server.port(), type);
    client.setResponseTimeout(10000);
    client.setCaCertificatesFile(path("ca.pem"));
    client.setUser(QString::fromLatin1(ScriptedSmtpServer::kUser));
    client.setPassword(QString::fromLatin1(ScriptedSmtpServer::kPassword));
    const bool connected = client.connectToHost();
    // Depending on the type, the refusal comes while connecting or, for the plain type that
    // upgrades later, at login. Both are accepted as long as no login succeeds.
    const bool loggedIn = connected && client.login();
    QVERIFY(!loggedIn);
    QVERIFY2(client.getResponseText().contains(QLatin1String("certificate"), Qt::CaseInsensitive),
        qPrintable(client.getResponseText()));
    client.quit();
    // Refusing must happen before the credentials are sent, which only the server's record can
    // show.
    for (const QString &command : server.commands())
        QVERIFY2(!command.startsWith(QLatin1String("AUTH")), qPrintable(command));
}

// "echoed" makes the server refuse the login and repeat the line it got, the case in which a
// secret could come back inside a reply. The TLS rows leave clear text off, as encryption alone
// has to be enough for login.
void tst_SmtpClient::nothingSecretLeaves_data()
{
    QTest::addColumn<ScriptedSmtpServer::Security>("security");
    QTest::addColumn<SmtpClient::AuthMethod>("method");
    QTest::addColumn<bool>("echoed");
    QTest::addColumn<bool>("clearText");

    QTest::newRow("PLAIN refused, repeated back")
        << ScriptedSmtpServer::SecurityNone << SmtpClient::AuthPlain << true << true;
    QTest::newRow("LOGIN refused, repeated back")
        << ScriptedSmtpServer::SecurityNone << SmtpClient::AuthLogin << true << true;
    QTest::newRow("PLAIN accepted") << ScriptedSmtpServer::SecurityNone << SmtpClient::AuthPlain << false << true;
    QTest::newRow("LOGIN accepted") << ScriptedSmtpServer::SecurityNone << SmtpClient::AuthLogin << false << true;
    QTest::newRow("withheld in clear") << ScriptedSmtpServer::SecurityNone << SmtpClient::AuthPlain << false << false;
    QTest::newRow("STARTTLS, PLAIN refused, repeated back")
        << ScriptedSmtpServer::SecurityStartTls << SmtpClient::AuthPlain << true << false;
    QTest::newRow("implicit TLS, LOGIN accepted")
        << ScriptedSmtpServer::SecurityImplicitTls << SmtpClient::AuthLogin << false << false;
}

void tst_SmtpClient::nothingSecretLeaves()
{
    QFETCH(ScriptedSmtpServer::Security, security);
    QFETCH(SmtpClient::AuthMethod, method);
    QFETCH(bool, echoed);
    QFETCH(bool, clearText);

    const QString password = QString::fromLatin1(ScriptedSmtpServer::kPassword);
    // The password in the forms it can take: as it is, in base64 as LOGIN sends it, and in base64
    // as PLAIN sends it (NUL, user, NUL, password). The check near the end picks the last two by
    // index.
    const QStringList secrets = { password, QString::fromLatin1(password.toUtf8().toBase64()),
        QString::fromLatin1(
            (QByteArray(1, '\0') + ScriptedSmtpServer::kUser + QByteArray(1, '\0') + password.toUtf8()).toBase64()) };
    QStringList seen;

    // Installed before the inner block and read after it, so messages written while the client and
    // server are being destroyed are searched as well.
    const tstsmtpclient::MessageCapture capture;
    {
        ScriptedSmtpServer server(security, path("server.pem"), path("server.key"));
        server.setAuthEchoed(echoed);
        SmtpClient client(QStringLiteral("localhost"), server.port(),
            security == ScriptedSmtpServer::SecurityImplicitTls ? SmtpClient::SslConnection
                                                                : SmtpClient::TcpConnection);
        client.setCaCertificatesFile(path("ca.pem"));
        client.setClearTextAuthAllowed(clearText);
        client.setAuthMethod(method);
        client.setUser(QString::fromLatin1(ScriptedSmtpServer::kUser));
        client.setPassword(password);
        auto message = makeMessage();

        QVERIFY2(client.connectToHost(), qPrintable(client.getResponseText()));
        seen << client.getResponseText();
        const bool loggedIn = client.login();
        seen << client.getResponseText();
        // Login works if the server does not refuse it and the credentials may be sent. "withheld
        // in clear" gives true && (false || false), so false; "implicit TLS, LOGIN accepted" gives
        // true && (false || true), so true.
        QCOMPARE(loggedIn, !echoed && (clearText || security != ScriptedSmtpServer::SecurityNone));
        if (echoed)
            QVERIFY2(client.getResponseText().startsWith(QLatin1String("535 5.7.8 not accepted: ")),
                qPrintable(client.getResponseText()));
        // This server takes mail without authentication.
        QVERIFY2(client.sendMail(*message), qPrintable(client.getResponseText()));
        // Collects what a caller could show or log: the replies after each call, the message text,
        // the user and the host.
        seen << client.getResponseText() << message->toString() << client.getUser() << client.getHost();
        client.quit();
        seen << client.getResponseText();
        if (echoed) {
            // The server did get the credentials: they reached it and came back.
            const QString commands = server.commands().join(QLatin1Char('\n'));
            // PLAIN sends user and password in one string (index 2), LOGIN the password by itself
            // (index 1). Without this check the search below would also pass if no secret had ever
            // been sent.
            QVERIFY(commands.contains(secrets.at(method == SmtpClient::AuthPlain ? 2 : 1)));
        }
    }
    seen << tstsmtpclient::MessageCapture::messages();
    // Every text is searched for all three forms, whichever method the row used.
    for (const QString &text : qAsConst(seen)) {
        for (const QString &secret : secrets)
            QVERIFY2(!text.contains(secret), qPrintable(text));
    }
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_SmtpClient)
#include "tst_smtpclient.moc"
