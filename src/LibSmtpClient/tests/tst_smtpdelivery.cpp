/*
 * Sends mail through SmtpClient to a judge process over a plain, a STARTTLS and an implicit TLS
 * port, then compares what the judge wrote to its inbox with what was sent. One judge serves the
 * whole run: initTestCase() makes the certificates, the attachment files and the inbox before
 * starting it, and the tests share its ports. Messages are found by number, so the tests also
 * share a counter that has to keep step with the deliveries. The program can also run as its own
 * child, which starts a judge and dies without stopping it, so that the parent can watch the judge
 * go away.
 */
#include "EmailAddress.h"
#include "MimeAttachment.h"
#include "MimeMessage.h"
#include "MimeText.h"
#include "SmtpClient.h"
#include "SmtpJudge.h"
#include "TestCertificates.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <signal.h>
#include <sys/types.h>

namespace {

// The child copy of the test program that starts a judge and then ends without stopping it.
char const OrphanEnd[] = "ZT_JUDGE_ORPHAN_END";
// Directory with the certificates of the parent's run, so that the child need not make its own.
char const OrphanCertificates[] = "ZT_JUDGE_ORPHAN_CERTIFICATES";

// Starts a judge, prints its process id and plain port, then ends as asked: killed or crashed.
int endLeavingTheJudge()
{
    QString const end = qEnvironmentVariable(OrphanEnd);
    // Neither SIGKILL nor abort() runs destructors, so nothing on this side stops the judge once
    // it has started. Only the failed start below leaves main() in the normal way, with exit code
    // 2.
    static SmtpJudge judge;
    if (!judge.start(qEnvironmentVariable(OrphanCertificates), QStringLiteral("-"))) {
        std::fprintf(stderr, "%s\n", qPrintable(judge.error()));
        return 2;
    }
    std::printf("%lld %u\n", static_cast<long long>(judge.processId()), unsigned(judge.plainPort()));
    // The parent reads this line through a pipe, where stdout is block buffered. Without the flush
    // the line could be lost with the process, as a killed process writes out no buffers.
    std::fflush(stdout);
    if (end == QLatin1String("killed"))
        std::raise(SIGKILL);
    // Reached for any value other than "killed". Both ends are signals, so the parent sees a crash
    // exit in either case.
    std::abort();
}

// Tells whether something accepts TCP connections on that loopback port. The probe waits at most
// one second, and the socket's destructor drops the connection again.
bool listening(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(1000);
}

} // namespace

// Messages sent to a real SMTP server (Python's aiosmtpd), judged by Python's email package.
class tst_SmtpDelivery : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before the first test and skips the tests when it fails. Each slot
    // ending in _data fills the table of rows for the test of the same name.
    void initTestCase();
    void cleanupTestCase();
    void deliversMessage_data();
    void deliversMessage();
    void untrustedServerRefused_data();
    void untrustedServerRefused();
    void refusedRecipients_data();
    void refusedRecipients();
    void longSubjectFolded_data();
    void longSubjectFolded();
    void judgeEndsWithItsProcess_data();
    void judgeEndsWithItsProcess();

private:
    QJsonObject readJson(const QString &path) const;

    // Holds the certificates, the attachment files and the inbox, and removes them when it is
    // destroyed. It is declared before m_judge, so it is destroyed after it.
    QTemporaryDir m_dir;
    QString m_inbox;
    SmtpJudge m_judge;
    quint16 m_plainPort { 0 };
    quint16 m_startTlsPort { 0 };
    quint16 m_implicitPort { 0 };
    // Number of messages the judge has accepted so far. Files in the inbox start with the
    // message's number, so a test raises this once for each delivered message and leaves it alone
    // when nothing was sent; otherwise later tests look for the wrong files.
    int m_received { 0 };
};

void tst_SmtpDelivery::initTestCase()
{
    // Independent of the machine's own settings; no other thread runs yet.
    for (const char *name :
        { SmtpClient::TimeoutSettingName, SmtpClient::CaFileSettingName, SmtpClient::ClearTextAuthSettingName })
        qunsetenv(name);
    QVERIFY(m_dir.isValid());
    QVERIFY(makeTestCertificates(m_dir.path()));
    m_inbox = m_dir.filePath(QStringLiteral("inbox"));
    QVERIFY(QDir().mkpath(m_inbox));
    // The name needs encoding in the mail header because of the umlaut. The content has a line
    // with a lone dot, which would end the SMTP data phase if it went out unescaped.
    QFile first(m_dir.filePath(QStringLiteral("Bericht März.csv")));
    QVERIFY(first.open(QIODevice::WriteOnly));
    first.write("a;b\r\n1;2\r\n.\r\n");
    QFile second(m_dir.filePath(QStringLiteral("audit.bin")));
    QVERIFY(second.open(QIODevice::WriteOnly));
    QByteArray bytes;
    // 7 and 256 have no common factor, so the values run through all 256 bytes before they repeat,
    // NUL, CR and LF included: i = 0 gives 0, i = 1 gives 7, i = 37 gives 259 % 256 = 3.
    for (int i = 0; i < 70000; ++i)
        bytes += char((i * 7) % 256);
    second.write(bytes);

    // The certificates and the inbox have to exist by now, since the judge is given both paths.
    // The ports are known only after a successful start.
    QVERIFY2(m_judge.start(m_dir.path(), m_inbox), qPrintable(m_judge.error()));
    m_plainPort = m_judge.plainPort();
    m_startTlsPort = m_judge.startTlsPort();
    m_implicitPort = m_judge.implicitTlsPort();
}

void tst_SmtpDelivery::cleanupTestCase() { m_judge.stop(); }

// A file that can't be opened or parsed gives an empty object. Its missing values then read as
// empty strings and empty arrays, so a caller needs at least one comparison with a non-empty value
// to notice.
QJsonObject tst_SmtpDelivery::readJson(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void tst_SmtpDelivery::deliversMessage_data()
{
    QTest::addColumn<SmtpClient::ConnectionType>("type");
    QTest::addColumn<int>("server");
    QTest::addColumn<bool>("authenticate");
    QTest::addColumn<bool>("clearText");
    QTest::addColumn<bool>("tls");

    // server: 0 plain, 1 STARTTLS offered, 2 implicit TLS
    QTest::newRow("plain") << SmtpClient::TcpConnection << 0 << false << false << false;
    // Login without TLS needs the explicit permission in the fourth column.
    QTest::newRow("plain, clear-text login allowed") << SmtpClient::TcpConnection << 0 << true << true << false;
    // The connection starts in plain text without permission for a clear-text login, so the client
    // has to switch to TLS before it logs in. That is why tls is expected although the type is
    // TcpConnection.
    QTest::newRow("plain upgraded, login") << SmtpClient::TcpConnection << 1 << true << false << true;
    QTest::newRow("STARTTLS") << SmtpClient::TlsConnection << 1 << false << false << true;
    QTest::newRow("STARTTLS, login") << SmtpClient::TlsConnection << 1 << true << false << true;
    QTest::newRow("implicit TLS") << SmtpClient::SslConnection << 2 << false << false << true;
    QTest::newRow("implicit TLS, login") << SmtpClient::SslConnection << 2 << true << false << true;
}

// Sends one message with non-ASCII text, three kinds of recipients and two attachments, then
// checks three things in turn: the client's own state, the envelope the judge saw and the message
// as the judge parsed it.
void tst_SmtpDelivery::deliversMessage()
{
    QFETCH(SmtpClient::ConnectionType, type);
    QFETCH(int, server);
    QFETCH(bool, authenticate);
    QFETCH(bool, clearText);
    QFETCH(bool, tls);

    const quint16 port = server == 0 ? m_plainPort : server == 1 ? m_startTlsPort : m_implicitPort;
    SmtpClient client(QStringLiteral("localhost"), port, type);
    client.setCaCertificatesFile(m_dir.filePath("ca.pem"));
    client.setClearTextAuthAllowed(clearText);
    const QString password = QStringLiteral("s3cret-Pa55");
    // The credentials are set in every row, but login() is called only where the row asks for it.
    // The envelope check further down thus also shows that the client doesn't log in unasked.
    client.setUser(QStringLiteral("mailer"));
    client.setPassword(password);

    MimeMessage message(true);
    message.setSender(new EmailAddress(QStringLiteral("machine@example.com"), QStringLiteral("Kaffee Automat Nr. 7")));
    message.addRecipient(new EmailAddress(QStringLiteral("one@example.com"), QString()), MimeMessage::To);
    message.addRecipient(new EmailAddress(QStringLiteral("two@example.com"), QStringLiteral("Zoë")), MimeMessage::To);
    message.addRecipient(new EmailAddress(QStringLiteral("copy@example.com"), QString()), MimeMessage::Cc);
    message.addRecipient(new EmailAddress(QStringLiteral("copy2@example.com"), QString()), MimeMessage::Cc);
    message.addRecipient(new EmailAddress(QStringLiteral("hidden@example.com"), QString()), MimeMessage::Bcc);
    message.addRecipient(new EmailAddress(QStringLiteral("hidden2@example.com"), QString()), MimeMessage::Bcc);
    const QString subject = QStringLiteral("Störung: Wassertank leer – bitte prüfen ☕ (Maschine 7, Küche, 2. Stock)");
    message.setSubject(subject);
    // The lines with leading dots need dot-stuffing, and the equals sign, tab and trailing blank
    // are easily damaged by a transfer encoding. The text has no final newline, which matters for
    // the comparison below.
    const QString body = QStringLiteral("Grüße,\n.a line with a dot\n.\n..\nTab\there = sign, trailing space \nend");
    message.addPart(new MimeText(body));
    const QStringList files
        = { m_dir.filePath(QStringLiteral("Bericht März.csv")), m_dir.filePath(QStringLiteral("audit.bin")) };
    for (const QString &file : files)
        message.addPart(new MimeAttachment(new QFile(file)));

    QVERIFY2(client.connectToHost(), qPrintable(client.getResponseText()));
    if (authenticate)
        QVERIFY2(client.login(), qPrintable(client.getResponseText()));
    // Checked after the login, because the row "plain upgraded, login" becomes encrypted only
    // during login().
    QCOMPARE(client.isEncrypted(), tls);
    QVERIFY2(client.sendMail(message), qPrintable(client.getResponseText()));
    QVERIFY(client.getResponseText().startsWith(QLatin1String("250 ")));
    client.quit();
    QVERIFY(!client.getResponseText().contains(password));
    QVERIFY(!message.toString().contains(password));

    const QString base = m_inbox + QLatin1Char('/') + QString::number(++m_received);
    // The judge works in another process, so its files turn up some time after the client has its
    // 250. The envelope is read straight after this wait, so it has to be in place by the time the
    // summary is.
    QTRY_VERIFY(QFile::exists(base + QLatin1String(".summary.json")));
    const QJsonObject envelope = readJson(base + QLatin1String(".envelope.json"));
    QCOMPARE(envelope.value("mail_from").toString(), QStringLiteral("machine@example.com"));
    QStringList recipients;
    for (const QJsonValue &value : envelope.value("rcpt_tos").toArray())
        recipients << value.toString();
    // The envelope names the recipients in the order To, Cc, Bcc. The hidden ones must be here to
    // get their copy, while the parsed message below must show no Bcc at all.
    QCOMPARE(recipients,
        QStringList({ "one@example.com", "two@example.com", "copy@example.com", "copy2@example.com",
            "hidden@example.com", "hidden2@example.com" }));
    QCOMPARE(envelope.value("tls").toBool(), tls);
    QCOMPARE(envelope.value("authenticated").toBool(), authenticate);

    const QJsonObject summary = readJson(base + QLatin1String(".summary.json"));
    QCOMPARE(summary.value("defects").toArray().size(), 0);
    QCOMPARE(summary.value("subject").toString(), subject);
    QCOMPARE(
        summary.value("from").toArray(), QJsonArray({ QJsonArray({ "Kaffee Automat Nr. 7", "machine@example.com" }) }));
    QCOMPARE(summary.value("to").toArray(),
        QJsonArray({ QJsonArray({ "", "one@example.com" }), QJsonArray({ "Zoë", "two@example.com" }) }));
    QCOMPARE(summary.value("cc").toArray(),
        QJsonArray({ QJsonArray({ "", "copy@example.com" }), QJsonArray({ "", "copy2@example.com" }) }));
    QCOMPARE(summary.value("bcc").toArray(), QJsonArray());
    QVERIFY(!summary.value("date").toString().isEmpty());
    QVERIFY(!summary.value("message_id").toString().isEmpty());
    QString judgedBody = summary.value("body").toString();
    // Mail lines end in CRLF and the last one is closed too, so "end" comes back as "end\r\n".
    // Line ends are converted first and one final newline is dropped; a second one would still
    // fail the comparison.
    judgedBody.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (judgedBody.endsWith(QLatin1Char('\n')))
        judgedBody.chop(1);
    QCOMPARE(judgedBody, body);
    const QJsonArray attachments = summary.value("attachments").toArray();
    QCOMPARE(attachments.size(), files.size());
    for (int i = 0; i < files.size(); ++i) {
        QFile file(files.at(i));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject attachment = attachments.at(i).toObject();
        QCOMPARE(attachment.value("name").toString(), QFileInfo(files.at(i)).fileName());
        // The hash compares the decoded bytes, so a changed line end or a lost NUL in either file
        // would show.
        QCOMPARE(attachment.value("sha256").toString(),
            QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()));
    }
}

void tst_SmtpDelivery::untrustedServerRefused_data()
{
    QTest::addColumn<SmtpClient::ConnectionType>("type");
    QTest::addColumn<int>("server");

    QTest::newRow("implicit TLS") << SmtpClient::SslConnection << 2;
    QTest::newRow("STARTTLS") << SmtpClient::TlsConnection << 1;
    QTest::newRow("plain upgraded before login") << SmtpClient::TcpConnection << 1;
}

// The server's certificate comes from a CA that only the tests trust: without it, nothing is sent.
void tst_SmtpDelivery::untrustedServerRefused()
{
    QFETCH(SmtpClient::ConnectionType, type);
    QFETCH(int, server);

    // No CA file is set here, unlike in deliversMessage(), and initTestCase() has cleared the
    // environment variable named by CaFileSettingName.
    SmtpClient client(QStringLiteral("localhost"), server == 1 ? m_startTlsPort : m_implicitPort, type);
    client.setUser(QStringLiteral("mailer"));
    client.setPassword(QStringLiteral("s3cret-Pa55"));
    MimeMessage message(true);
    message.setSender(new EmailAddress(QStringLiteral("machine@example.com"), QString()));
    message.addRecipient(new EmailAddress(QStringLiteral("one@example.com"), QString()), MimeMessage::To);
    message.addPart(new MimeText(QStringLiteral("not to be sent")));

    const bool connected = client.connectToHost();
    // With TcpConnection no TLS is involved yet, so connecting succeeds and the refusal has to
    // come from login(). The other two types check the certificate while connecting.
    QCOMPARE(connected, type == SmtpClient::TcpConnection);
    const bool sent = connected && client.login() && client.sendMail(message);
    QVERIFY(!sent);
    QVERIFY2(client.getResponseText().contains(QLatin1String("certificate"), Qt::CaseInsensitive),
        qPrintable(client.getResponseText()));
    client.quit();
    // The next free number is looked up without raising m_received, because no message may have
    // arrived.
    QVERIFY(!QFile::exists(m_inbox + QLatin1Char('/') + QString::number(m_received + 1) + QLatin1String(".eml")));
}

void tst_SmtpDelivery::refusedRecipients_data()
{
    QTest::addColumn<QStringList>("recipients");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QList<int>>("refusalCodes");

    // The codes follow the order of the refused addresses in the recipient list: refused-5 comes
    // first here and gives 550, then refused-4 gives 450. The second row turns the order round, so
    // its last code is 550.
    QTest::newRow("mixed") << QStringList { "one@example.com", "refused-5@example.com", "refused-4@example.com",
        "two@example.com" } << QStringList { "one@example.com", "two@example.com" }
                           << QList<int> { 550, 450 };
    QTest::newRow("all refused") << QStringList { "refused-4@example.com", "refused-5@example.com" } << QStringList()
                                 << QList<int> { 450, 550 };
}

// Every recipient is offered: the message reaches exactly the accepted ones, and fails only when none was.
void tst_SmtpDelivery::refusedRecipients()
{
    QFETCH(QStringList, recipients);
    QFETCH(QStringList, accepted);
    QFETCH(QList<int>, refusalCodes);

    SmtpClient client(QStringLiteral("localhost"), m_plainPort, SmtpClient::TcpConnection);
    MimeMessage message(true);
    message.setSender(new EmailAddress(QStringLiteral("machine@example.com"), QString()));
    for (const QString &recipient : recipients)
        message.addRecipient(new EmailAddress(recipient, QString()), MimeMessage::To);
    message.setSubject(QStringLiteral("refusals"));
    message.addPart(new MimeText(QStringLiteral("body")));

    QVERIFY2(client.connectToHost(), qPrintable(client.getResponseText()));
    const bool sent = client.sendMail(message);
    // Reply and refusals are copied before quit(), which talks to the server again.
    const QString reply = client.getResponseText();
    const QList<SmtpClient::Refusal> refusals = client.getRefusedRecipients();
    client.quit();
    QCOMPARE(sent, !accepted.isEmpty());
    QCOMPARE(refusals.size(), refusalCodes.size());
    QStringList refused;
    for (int i = 0; i < refusals.size(); ++i) {
        refused << refusals.at(i).address;
        QCOMPARE(refusals.at(i).code, refusalCodes.at(i));
        QVERIFY2(
            refusals.at(i).reply.startsWith(QString::number(refusalCodes.at(i))), qPrintable(refusals.at(i).reply));
    }
    // Each recipient has to be in exactly one of the two lists, refused or accepted.
    for (const QString &recipient : recipients)
        QCOMPARE(refused.contains(recipient), !accepted.contains(recipient));

    if (accepted.isEmpty()) {
        // The last refusal stays the reply, and nothing went out.
        QVERIFY2(reply.startsWith(QString::number(refusalCodes.last())), qPrintable(reply));
        QVERIFY(!QFile::exists(m_inbox + QLatin1Char('/') + QString::number(m_received + 1) + QLatin1String(".eml")));
        return;
    }
    QVERIFY2(reply.startsWith(QLatin1String("250 ")), qPrintable(reply));
    const QString base = m_inbox + QLatin1Char('/') + QString::number(++m_received);
    QTRY_VERIFY(QFile::exists(base + QLatin1String(".summary.json")));
    QStringList envelope;
    for (const QJsonValue &value : readJson(base + QLatin1String(".envelope.json")).value("rcpt_tos").toArray())
        envelope << value.toString();
    QCOMPARE(envelope, accepted);
}

void tst_SmtpDelivery::longSubjectFolded_data()
{
    QTest::addColumn<QString>("subject");

    QStringList words;
    // word0 to word149 have 10 x 5 + 90 x 6 + 50 x 7 = 940 characters. With 149 single blanks that
    // makes 1089, past the limit of 998; with three blanks between words and two at the end it
    // makes 1389.
    for (int i = 0; i < 150; ++i)
        words << QStringLiteral("word%1").arg(i);
    QTest::newRow("words past 998 characters") << words.join(QLatin1Char(' '));
    QTest::newRow("blanks in runs") << words.join(QStringLiteral("   ")) + QStringLiteral("  ");
    // There is no blank to fold at, so folding alone can't shorten this line.
    QTest::newRow("one word past 998 characters") << QString(1200, QLatin1Char('x'));
    // The subject has 75 characters; the field name "Subject: " adds 9, which takes the unfolded
    // header line to 84.
    QTest::newRow("just past 78 characters") << QString(70, QLatin1Char('y')) + QStringLiteral(" tail");
}

// No line of the message passes 998 characters, and the judge reads the subject back as it was given.
void tst_SmtpDelivery::longSubjectFolded()
{
    QFETCH(QString, subject);

    SmtpClient client(QStringLiteral("localhost"), m_plainPort, SmtpClient::TcpConnection);
    MimeMessage message(true);
    message.setSender(new EmailAddress(QStringLiteral("machine@example.com"), QString()));
    message.addRecipient(new EmailAddress(QStringLiteral("one@example.com"), QString()), MimeMessage::To);
    message.setSubject(subject);
    message.addPart(new MimeText(QStringLiteral("body")));
    QVERIFY2(client.connectToHost(), qPrintable(client.getResponseText()));
    QVERIFY2(client.sendMail(message), qPrintable(client.getResponseText()));
    client.quit();

    const QString base = m_inbox + QLatin1Char('/') + QString::number(++m_received);
    QTRY_VERIFY(QFile::exists(base + QLatin1String(".summary.json")));
    QFile raw(base + QLatin1String(".eml"));
    QVERIFY(raw.open(QIODevice::ReadOnly));
    for (const QByteArray &line : raw.readAll().split('\n'))
        QVERIFY2(line.size() <= 999, line.left(80).constData()); // 998 and the CR
    const QJsonObject summary = readJson(base + QLatin1String(".summary.json"));
    QCOMPARE(summary.value("defects").toArray().size(), 0);
    QCOMPARE(summary.value("subject").toString(), subject);
}

void tst_SmtpDelivery::judgeEndsWithItsProcess_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("killed") << QStringLiteral("killed");
    QTest::newRow("crashed") << QStringLiteral("crashed");
}

// A test process that ends without stopping its judge takes the judge with it: a judge left running would keep
// the test's output open, and CTest would wait for it until its time-out.
void tst_SmtpDelivery::judgeEndsWithItsProcess()
{
    QFETCH(QString, end);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This variable makes main() in the child take the orphan path instead of running the tests
    // again.
    environment.insert(QLatin1String(OrphanEnd), end);
    environment.insert(QLatin1String(OrphanCertificates), m_dir.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForStarted());
    // Ends once a full line is there, or when 20 seconds pass without data or the child closes its
    // output. If the judge didn't start, the child prints to stderr only, and the empty line
    // splits into one part instead of two.
    while (!child.canReadLine() && child.waitForReadyRead(20000)) { }
    QList<QByteArray> const printed = child.readLine().trimmed().split(' ');
    QCOMPARE(printed.size(), 2);
    qint64 const judge = printed.at(0).toLongLong();
    quint16 const port = quint16(printed.at(1).toUInt());
    // Text that isn't a number converts to 0, and kill() with 0 or a negative id would signal
    // whole process groups.
    QVERIFY(judge > 0 && port > 0);
    // A judge that outlived its process is stopped here, so that a failing case leaves nothing behind.
    auto const orphan = qScopeGuard([judge, port] {
        // The process is killed only while its port still answers; once the judge is gone, its id
        // may belong to another process.
        if (listening(port))
            ::kill(pid_t(judge), SIGKILL);
    });
    QVERIFY(child.waitForFinished(20000));
    // Tells the intended death by signal from a normal exit, such as the one with code 2 after a
    // failed start.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QTRY_VERIFY_WITH_TIMEOUT(!listening(port), 10000);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Has to come before QTest::qExec(): a child that ran the tests would start children of its
    // own.
    if (qEnvironmentVariableIsSet(OrphanEnd))
        return endLeavingTheJudge();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_SmtpDelivery test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_smtpdelivery.moc"
