#include "LogFormatter.h"
#include "LogManager.h"
#include "LogRenderer.h"
#include "SmtpJudge.h"
#include "StatisticsFixture.h"
#include "TestCertificates.h"
#include "TestClock.h"
#include "TimerScale.h"
#include "configuration/email/EmailEvadtsSettings.h"
#include "configuration/email/EmailEventSettings.h"
#include "configuration/email/EmailFailureSettings.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "configuration/email/EmailSettings.h"
#include "configuration/email/Recipient.h"
#include "evadts/EvadtsReport.h"
#include "machine/Failure.h"
#include "machine/NetworkManager.h"
#include "machine/connectivity/EmailManager.h"
#include "multimachines/SlaveMachinesManager.h"
#include "statistics/Evadts.h"
#include "statistics/Statistics.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <memory>

namespace emailendtoend {
// One message as the real server received it.
struct Received
{
    QStringList recipients;
    QString subject;
    QString body;
    QJsonArray attachments;
};

QString const s_events = QStringLiteral("events@example.org");
QString const s_raised = QStringLiteral("raised@example.org");
QString const s_solved = QStringLiteral("solved@example.org");
QString const s_reports = QStringLiteral("reports@example.org");
FailureCommonList::FailureID const s_failure = FailureCommonList::FailureEmptyWater;
} // namespace emailendtoend

// Every kind of machine e-mail, from its trigger to a real SMTP server (Python's aiosmtpd), judged by Python's
// email package.
class tst_EmailEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void failureRaisedAndSolved();
    void eventLineFromAnotherThread();
    void slaveMachineReport();
    void scheduledReport();
    void queuedRequestFollowsSettingsAndLink();

private:
    // Waits for the next message of the server.
    void nextMessage(emailendtoend::Received &message);
    QString prefix() const;

    QTemporaryDir m_dir;
    QString m_inbox;
    SmtpJudge m_judge;
    quint16 m_port { 0 };
    int m_received { 0 };
    std::unique_ptr<StatisticsFixture> m_fixture;
};

void tst_EmailEndToEnd::initTestCase()
{
    TestClock::useZoneWithoutSummerTime();
    QVERIFY(m_dir.isValid());
    QVERIFY(makeTestCertificates(m_dir.path()));
    m_inbox = m_dir.filePath(QStringLiteral("inbox"));
    QVERIFY(QDir().mkpath(m_inbox));
    QVERIFY2(m_judge.start(m_dir.path(), m_inbox), qPrintable(m_judge.error()));
    m_port = m_judge.plainPort();
}

void tst_EmailEndToEnd::cleanupTestCase()
{
    // The pool's threads end now, with their TLS library state, rather than racing the process's exit.
    QThreadPool::globalInstance()->waitForDone();
    m_judge.stop();
}

void tst_EmailEndToEnd::init()
{
    using namespace emailendtoend;
    m_fixture = std::make_unique<StatisticsFixture>(true, 6, CoreEnvironment::MultiMachinesModule);
    QVERIFY(m_fixture->opened);
    Machine *machine = m_fixture->machine();
    QVERIFY(machine->slaveMachinesManager());
    machine->setMachineSerialNumber(QStringLiteral("SN-4711"));
    machine->setMachineName(QStringLiteral("Lobby"));
    machine->networkManager()->ethernetParameters()->setIsActive(true);

    EmailSettings *email = m_fixture->configuration()->emailSettings();
    EmailGeneralSettings *general = email->generalSettings();
    general->setSmtpAddress(QStringLiteral("127.0.0.1"));
    general->setSmtpPort(m_port);
    general->setIsSMTPSecure(false);
    general->setIsAuthRequested(false);
    general->setSenderAddress(QStringLiteral("machine@example.org"));
    general->initRecipientList(
        { new Recipient(s_events, true, false, false, false), new Recipient(s_raised, false, true, false, false),
            new Recipient(s_solved, false, false, true, false), new Recipient(s_reports, false, false, false, true),
            new Recipient(QStringLiteral("not an address"), true, true, true, true) });
    email->eventSettings()->setEvent(LogEventModule::CleaningEvent, true);
    email->eventSettings()->setSlaveMachinesEnabled(true);
    email->failureSettings()->initEnabledFailures({ s_failure });
    general->setIsEmailActive(true);
    // Called as the configuration manager does on a switch, whatever the switch was before.
    machine->emailManager()->updateConnections();
}

void tst_EmailEndToEnd::cleanup()
{
    m_fixture.reset();
    TimerScale::setFactor(1);
}

void tst_EmailEndToEnd::nextMessage(emailendtoend::Received &message)
{
    QString const base = m_inbox + QLatin1Char('/') + QString::number(m_received + 1);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(base + QLatin1String(".summary.json")), 60000);
    ++m_received;
    auto read = [](QString const &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    };
    QJsonObject const envelope = read(base + QLatin1String(".envelope.json"));
    QJsonObject const summary = read(base + QLatin1String(".summary.json"));
    message = {};
    for (QJsonValue const &value : envelope.value("rcpt_tos").toArray())
        message.recipients << value.toString();
    message.subject = summary.value("subject").toString();
    message.body = summary.value("body").toString().replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (message.body.endsWith(QLatin1Char('\n')))
        message.body.chop(1);
    message.attachments = summary.value("attachments").toArray();
}

QString tst_EmailEndToEnd::prefix() const { return QStringLiteral("SN-4711 - Lobby - "); }

void tst_EmailEndToEnd::failureRaisedAndSolved()
{
    using namespace emailendtoend;
    Failure *failure = m_fixture->machine()->failure(s_failure);
    QVERIFY(failure);
    QVERIFY(!failure->isActive());
    QVERIFY(!failure->lastEmailTime().isValid());

    failure->setIsActive(true);
    Received raised;
    nextMessage(raised);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(raised.recipients, QStringList { s_raised });
    QCOMPARE(raised.subject, prefix() + failure->translatedName());
    QCOMPARE(raised.body,
        QStringLiteral("Failure alert:\n") + failure->lastFailureTime().toString(QStringLiteral("dd/MM/yy hh:mm "))
            + failure->translatedName() + QStringLiteral(" ACTIVE"));
    QVERIFY(raised.attachments.isEmpty());
    // The feedback of the sent e-mail records its time on the failure.
    QTRY_VERIFY_WITH_TIMEOUT(failure->lastEmailTime().isValid(), 30000);
    QDateTime const firstEmail = failure->lastEmailTime();

    failure->setIsActive(false);
    Received solved;
    nextMessage(solved);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(solved.recipients, QStringList { s_solved });
    QVERIFY2(solved.body.endsWith(failure->translatedName() + QStringLiteral(" SOLVED")), qPrintable(solved.body));
    QTRY_VERIFY_WITH_TIMEOUT(failure->lastEmailTime() >= firstEmail
            && m_fixture->machine()->emailManager()->postOffice()->failureTickets().isEmpty(),
        30000);
}

void tst_EmailEndToEnd::eventLineFromAnotherThread()
{
    using namespace emailendtoend;
    std::unique_ptr<QThread> writer(QThread::create(
        []() { LogFormatter(LogLevel::Event).logEvent(LogEventModule::CleaningEvent) << "rinsing finished"; }));
    writer->start();
    QVERIFY(writer->wait());

    Received message;
    nextMessage(message);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(message.recipients, QStringList { s_events });
    QCOMPARE(message.subject, prefix() + LogRenderer::eventToString(LogEventModule::CleaningEvent));
    // The ten newest events of the category, as the event history gives them.
    QString expected = QStringLiteral("Last events:\n")
        + LogManager::instance()->exportEventsHistory(
            LogManager::eventModuleToEventModuleFilter(LogEventModule::CleaningEvent), QString(), QString(), 0, 10);
    expected.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    while (expected.endsWith(QLatin1Char('\n')))
        expected.chop(1);
    QCOMPARE(message.body, expected);
}

void tst_EmailEndToEnd::slaveMachineReport()
{
    using namespace emailendtoend;
    EvadtsReport report;
    report.parseReport("DXS*ZTX0000001*VA*V0/6*1\r\nID1*SLAVE-2*ColdBox\r\nVA1*1250*5\r\nDXE*1*1\r\n");
    emit m_fixture->machine()->slaveMachinesManager()->evadtsReportReceived(report);

    Received message;
    nextMessage(message);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(message.recipients, QStringList { s_events });
    QCOMPARE(message.subject, prefix() + QStringLiteral("Slave Machine event"));
    QString expected = report.toString().replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (expected.endsWith(QLatin1Char('\n')))
        expected.chop(1);
    QCOMPARE(message.body, expected);
}

void tst_EmailEndToEnd::scheduledReport()
{
    using namespace emailendtoend;
    QDateTime const start(QDate(2026, 3, 5), QTime(14, 6, 59));
    TestClock clock;
    clock.runFrom(start);
    EmailEvadtsSettings *schedule = m_fixture->configuration()->emailSettings()->evadtsSettings();
    // Added in the technician menu, not saved: the list change makes its timer.
    schedule->addTask(new TaskTime(TaskTime::AllDays, 14, 7));
    QCOMPARE(m_fixture->machine()->emailManager()->emailTimerCount(), schedule->schedulationList().size());

    Received message;
    nextMessage(message);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(message.recipients, QStringList { s_reports });
    QCOMPARE(message.subject, prefix() + QStringLiteral("EVADTS status"));
    QCOMPARE(message.body, QStringLiteral("See attached file."));
    QCOMPARE(message.attachments.size(), 1);
    QJsonObject const attachment = message.attachments.first().toObject();
    // Named after the local time of the report, in its minute.
    QVERIFY2(QRegularExpression(QStringLiteral("^report_2026-03-05_14_07_\\d\\d\\.txt$"))
                 .match(attachment.value("name").toString())
                 .hasMatch(),
        qPrintable(attachment.value("name").toString()));
    // The generator still holds the report it made for the e-mail.
    QByteArray const generated = m_fixture->hub()->evadts()->toBytes();
    QVERIFY(!generated.isEmpty());
    QCOMPARE(attachment.value("sha256").toString(),
        QString::fromLatin1(QCryptographicHash::hash(generated, QCryptographicHash::Sha256).toHex()));
    // The report file goes once the e-mail went out.
    QString const folder = m_fixture->machine()->emailManager()->postOffice()->reportFolder();
    QTRY_VERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
}

// A request waiting without a link goes out once a link exists, with the server settings changed meanwhile.
void tst_EmailEndToEnd::queuedRequestFollowsSettingsAndLink()
{
    using namespace emailendtoend;
    TimerScale::setFactor(0.001);
    Machine *machine = m_fixture->machine();
    EmailGeneralSettings *general = m_fixture->configuration()->emailSettings()->generalSettings();
    EmailSender *sender = machine->emailManager()->postOffice()->emailSender();
    NetworkParameters *ethernet = machine->networkManager()->ethernetParameters();
    ethernet->setIsActive(false);
    general->setSmtpPort(1);

    machine->failure(s_failure)->setIsActive(true);
    QCOMPARE(sender->queueSize(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(sender->isRetryPending(), 30000);
    QVERIFY(!sender->serverSnapshot().networkAvailable);

    general->setSmtpPort(m_port);
    QCOMPARE(sender->serverSnapshot().smtpPort, int(m_port));
    ethernet->setIsActive(true);
    QVERIFY(sender->serverSnapshot().networkAvailable);

    Received message;
    nextMessage(message);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(message.recipients, QStringList { s_raised });
    QTRY_COMPARE(sender->queueSize(), 0);
}

QTEST_GUILESS_MAIN(tst_EmailEndToEnd)
#include "tst_emailendtoend.moc"
