/*
 * Checks which e-mails PostOffice composes, for whom, and which code it returns when it composes
 * none. A StatisticsFixture supplies the machine, its configuration and the report generator; a
 * test sets recipients and event settings, triggers a send and reads the result from the sender's
 * queue, so most tests need no server. A send returns a ticket that starts at 1, or a negative
 * code. Failure e-mails are triggered by a failure's signal, so their result shows in the queue
 * and in the ticket map. The last test alone talks to a scripted SMTP server.
 */
#include "LogCatcher.h"
#include "LogFormatter.h"
#include "LogManager.h"
#include "LogRenderer.h"
#include "ScriptedSmtpServer.h"
#include "StatisticsFixture.h"
#include "configuration/email/EmailEventSettings.h"
#include "configuration/email/EmailFailureSettings.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "configuration/email/EmailSettings.h"
#include "configuration/email/Recipient.h"
#include "evadts/EvadtsReport.h"
#include "machine/Failure.h"
#include "machine/connectivity/PostOffice.h"
#include "statistics/Evadts.h"
#include "statistics/Statistics.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

// The tests create the fixture before the PostOffice, so that the office is destroyed first, while
// the machine and the configuration still exist.
class tst_PostOffice : public QObject
{
    Q_OBJECT

private slots:
    void reportFileInPrivateFolder();
    void reportLockAndRecipientCodes();
    void codesWithoutWantedKind();
    void composesEachKind_data();
    void composesEachKind();
    void noConfigurationComesFirst();
    void failureFeedback_data();
    void failureFeedback();
    void unwritableReportReleasesLock();
    void eventEmailLeavesHistoryText();
    void testEmailToEveryValidAddress();

private:
    // One recipient per flag, plus an invalid address that asks for everything.
    static void setRecipients(Configuration *configuration);
};

// The four flags ask, in this order, for events, raised failures, solved failures and reports.
// Nobody with a valid address asks for solved failures here, so composesEachKind() sets up a list
// of its own.
void tst_PostOffice::setRecipients(Configuration *configuration)
{
    EmailGeneralSettings *general = configuration->emailSettings()->generalSettings();
    general->initRecipientList({ new Recipient(QStringLiteral("events@example.org"), true, false, false, false),
        new Recipient(QStringLiteral("raised@example.org"), false, true, false, false),
        new Recipient(QStringLiteral("evadts@example.org"), false, false, false, true),
        new Recipient(QStringLiteral("not an address"), true, true, true, true) });
}

void tst_PostOffice::reportFileInPrivateFolder()
{
    StatisticsFixture fixture;
    QVERIFY(fixture.opened);
    setRecipients(fixture.configuration());
    PostOffice office;

    int const ticket = office.sendEvadtsEmail();
    // Tickets count from 1 for a new office. A code for a refused report would be negative.
    QCOMPARE(ticket, 1);

    QFileInfo const folder(office.reportFolder());
    QVERIFY(folder.isDir());
    // Masks out the owner's bits and expects the rest to be empty, so neither the group nor others
    // may read, write or enter the folder.
    QCOMPARE(folder.permissions()
            & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                | QFileDevice::WriteOther | QFileDevice::ExeOther),
        QFileDevice::Permissions());
    QStringList const files = QDir(office.reportFolder()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    // A matching name is report_2024-03-05_10_00_00.txt, with the date in dashes and the time in
    // underscores.
    QVERIFY2(QRegularExpression(QStringLiteral("^report_\\d{4}-\\d\\d-\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.txt$"))
                 .match(files.first())
                 .hasMatch(),
        qPrintable(files.first()));
    QFile report(QDir(office.reportFolder()).filePath(files.first()));
    QVERIFY(report.open(QIODevice::ReadOnly));
    QVERIFY(report.size() > 0);

    // The generator is free again for its other users.
    Evadts *evadts = fixture.hub()->evadts();
    // lock() would fail if the office still held the generator. The lock is given back at once to
    // the same owner.
    QVERIFY(evadts->lock(this));
    QVERIFY(evadts->unlock(this));
}

// Separates two refusals: -4 when nobody wants a report and -2 when the generator is in use by
// another owner. Neither leaves a file.
void tst_PostOffice::reportLockAndRecipientCodes()
{
    StatisticsFixture fixture;
    QVERIFY(fixture.opened);
    PostOffice office;

    // Nobody asks for reports: no report is made.
    QCOMPARE(office.sendEvadtsEmail(), -4);
    QVERIFY(QDir(office.reportFolder()).entryList(QDir::Files).isEmpty());

    setRecipients(fixture.configuration());
    Evadts *evadts = fixture.hub()->evadts();
    QObject otherOwner;
    // Another owner holds the generator during the send. The office must not take over the lock or
    // release it, which the check of owner() below confirms.
    QVERIFY(evadts->lock(&otherOwner));
    LogCatcher log;
    QCOMPARE(office.sendEvadtsEmail(), -2);
    // Retried for a while, since the log line may arrive after the call has returned.
    QTRY_VERIFY(log.contains(QStringLiteral("Error generating Evadts statistics"), LogLevel::Error));
    QCOMPARE(evadts->owner(), &otherOwner);
    QVERIFY(QDir(office.reportFolder()).entryList(QDir::Files).isEmpty());
    QVERIFY(evadts->unlock(&otherOwner));
}

// For events and slave machines, -2 means that the kind is not wanted and -3 that it is wanted but
// has no valid recipient.
void tst_PostOffice::codesWithoutWantedKind()
{
    StatisticsFixture fixture;
    QVERIFY(fixture.opened);
    setRecipients(fixture.configuration());
    PostOffice office;
    LogCatcher log;

    // Reached other than through a failure's signal.
    QCOMPARE(office.sendFailureEmail(QStringLiteral("name"), true, QString(), QString()), -2);
    QTRY_VERIFY(log.contains(QStringLiteral("not reached from a failure"), LogLevel::Warning));

    // A category that is not enabled.
    EmailEventSettings *events = fixture.configuration()->emailSettings()->eventSettings();
    // Makes sure that -2 below comes from the category being off; setRecipients() has already
    // provided a valid recipient for events.
    QVERIFY(!events->isEnabled(LogEventModule::CleaningEvent));
    QCOMPARE(office.sendLogEventEmail(LogEventModule::CleaningEvent, {}), -2);
    // Switched off explicitly, so the result does not depend on the default.
    events->setSlaveMachinesEnabled(false);
    QCOMPARE(office.sendSlaveMachineEmail(EvadtsReport()), -2);

    // Wanted, but nobody (valid) asks for it.
    fixture.configuration()->emailSettings()->generalSettings()->initRecipientList(
        { new Recipient(QStringLiteral("not an address"), true, true, true, true),
            new Recipient(QStringLiteral("reports@example.org"), false, false, false, true) });
    // Both kinds are now enabled, so the recipient list is the one remaining reason to refuse. It
    // holds an invalid address that asks for everything and a valid one that asks for reports
    // only.
    events->setEvent(LogEventModule::CleaningEvent, true);
    events->setSlaveMachinesEnabled(true);
    QCOMPARE(office.sendLogEventEmail(LogEventModule::CleaningEvent, {}), -3);
    QCOMPARE(office.sendSlaveMachineEmail(EvadtsReport()), -3);
    Failure *failure = fixture.machine()->failure(FailureCommonList::FailureEmptyWater);
    connect(failure, &Failure::sendFailureEmail, &office, &PostOffice::sendFailureEmail);
    // The return code is lost when the slot runs through the signal, so the refusal is read from
    // the empty queue and the empty ticket map. Both objects live in one thread, so the slot has
    // run when setIsActive() returns.
    failure->setIsActive(true);
    QCOMPARE(office.emailSender()->queueSize(), 0);
    QVERIFY(office.failureTickets().isEmpty());
}

// The kind selects the branch in composesEachKind() that triggers the e-mail. An unknown kind
// would be handled there as a report.
void tst_PostOffice::composesEachKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("recipient");

    QTest::newRow("event") << "event"
                           << "events@example.org";
    QTest::newRow("failure raised") << "raised"
                                    << "raised@example.org";
    QTest::newRow("failure solved") << "solved"
                                    << "solved@example.org";
    QTest::newRow("slave machine") << "slave"
                                   << "events@example.org";
    QTest::newRow("report") << "report"
                            << "evadts@example.org";
}

// Each kind goes to the one valid recipient that asked for it, never to the invalid address that asks for all.
void tst_PostOffice::composesEachKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, recipient);

    StatisticsFixture fixture;
    QVERIFY(fixture.opened);
    Configuration *configuration = fixture.configuration();
    EmailGeneralSettings *general = configuration->emailSettings()->generalSettings();
    // One valid recipient for each flag, so a mix-up of two flags shows as a wrong address in the
    // queue.
    general->initRecipientList({ new Recipient(QStringLiteral("events@example.org"), true, false, false, false),
        new Recipient(QStringLiteral("raised@example.org"), false, true, false, false),
        new Recipient(QStringLiteral("solved@example.org"), false, false, true, false),
        new Recipient(QStringLiteral("evadts@example.org"), false, false, false, true),
        new Recipient(QStringLiteral("not an address"), true, true, true, true) });
    configuration->emailSettings()->eventSettings()->setEvent(LogEventModule::CleaningEvent, true);
    configuration->emailSettings()->eventSettings()->setSlaveMachinesEnabled(true);
    Machine *machine = fixture.machine();
    // Serial number and name open the subject line. With these values a report's subject reads
    // "SN-1 - Hall - EVADTS status".
    machine->setMachineSerialNumber(QStringLiteral("SN-1"));
    machine->setMachineName(QStringLiteral("Hall"));
    QString const prefix = QStringLiteral("SN-1 - Hall - ");
    PostOffice office;

    QString subject;
    QString body;
    int ticket = 0;
    Failure *failure = machine->failure(FailureCommonList::FailureEmptyWater);
    QVERIFY(failure);
    // The failure has to start inactive, because the e-mail is triggered by a change of its state.
    QVERIFY(!failure->isActive());
    if (kind == QLatin1String("event")) {
        ticket = office.sendLogEventEmail(LogEventModule::CleaningEvent, { QStringLiteral("argument") });
        subject = prefix + LogRenderer::eventToString(LogEventModule::CleaningEvent);
        // The expected body is the history exported for this category alone. The argument passed
        // to the call is not expected as a text of its own.
        body = QStringLiteral("Last events:\n")
            + LogManager::instance()->exportEventsHistory(
                LogManager::eventModuleToEventModuleFilter(LogEventModule::CleaningEvent), QString(), QString(), 0, 10);
    } else if (kind == QLatin1String("raised") || kind == QLatin1String("solved")) {
        // Raised before the connection when its solving is what is mailed.
        if (kind == QLatin1String("solved"))
            failure->setIsActive(true);
        // Connected after the first activation, so in the "solved" case raising the failure sends
        // nothing. The next line then sets true for "raised" and false for "solved", which is one
        // change of state and so one e-mail in both cases.
        connect(failure, &Failure::sendFailureEmail, &office, &PostOffice::sendFailureEmail);
        failure->setIsActive(kind == QLatin1String("raised"));
        QVector<QueuedEmail> const queued = office.emailSender()->queue();
        QCOMPARE(queued.size(), 1);
        // The slot's return value is not available through the signal, so the ticket is taken from
        // the queue. The map must link it to the number of the failure, which failureFeedback()
        // relies on.
        ticket = queued.first().ticket;
        QCOMPARE(office.failureTickets(), (QMap<int, int> { { ticket, int(FailureCommonList::FailureEmptyWater) } }));
        subject = prefix + failure->translatedName();
        // For a raised failure the text looks like "Failure alert:", then on the next line
        // "05/03/24 10:00 ", the translated name and " ACTIVE".
        body = QStringLiteral("Failure alert:\n")
            + failure->lastFailureTime().toString(QStringLiteral("dd/MM/yy hh:mm ")) + failure->translatedName()
            + (kind == QLatin1String("raised") ? QStringLiteral(" ACTIVE") : QStringLiteral(" SOLVED"));
    } else if (kind == QLatin1String("slave")) {
        EvadtsReport report;
        // Lines end with \r\n and fields are separated by asterisks. The expected body comes from
        // the same parsed report, so this checks that the text is passed on, not how the report is
        // parsed.
        report.parseReport("DXS*ZTX0000001*VA*V0/6*1\r\nID1*SLAVE-2\r\nDXE*1*1\r\n");
        ticket = office.sendSlaveMachineEmail(report);
        subject = prefix + QStringLiteral("Slave Machine event");
        body = report.toString();
    } else {
        ticket = office.sendEvadtsEmail();
        subject = prefix + QStringLiteral("EVADTS status");
        body = QStringLiteral("See attached file.");
    }
    // Holds for all kinds, as each row has a new office that composes a single e-mail.
    QCOMPARE(ticket, 1);
    QVector<QueuedEmail> const queued = office.emailSender()->queue();
    QCOMPARE(queued.size(), 1);
    QCOMPARE(queued.first().recipientAddresses, QStringList { recipient });
    QCOMPARE(queued.first().subject, subject);
    QCOMPARE(queued.first().body, body);
    if (kind == QLatin1String("report")) {
        // The key of the attachment map is the path of the file, which must lie in the office's
        // report folder and still exist while the e-mail is queued.
        QCOMPARE(queued.first().attachments.size(), 1);
        QString const file = queued.first().attachments.firstKey();
        QVERIFY(queued.first().attachments.first());
        QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(office.reportFolder()).absoluteFilePath());
        QFile report(file);
        QVERIFY(report.open(QIODevice::ReadOnly));
        // The attachment is the generator's own text.
        QCOMPARE(report.readAll(), fixture.hub()->evadts()->toBytes());
    } else {
        QVERIFY(queued.first().attachments.isEmpty());
    }
    // Tickets are remembered for failures only, since no other kind has anything to update once
    // the e-mail has gone out.
    if (kind != QLatin1String("raised") && kind != QLatin1String("solved"))
        QVERIFY(office.failureTickets().isEmpty());
}

// The missing configuration is reported as -1 before other reasons are looked at. With a
// configuration, the same calls give -2 for a kind that is off and -3 or -4 for missing
// recipients.
void tst_PostOffice::noConfigurationComesFirst()
{
    // The argument false builds the fixture without a configuration.
    StatisticsFixture fixture(false);
    QVERIFY(fixture.opened);
    PostOffice office;
    QCOMPARE(office.sendLogEventEmail(LogEventModule::CleaningEvent, {}), -1);
    QCOMPARE(office.sendSlaveMachineEmail(EvadtsReport()), -1);
    QCOMPARE(office.sendEvadtsEmail(), -1);
    Failure *failure = fixture.machine()->failure(FailureCommonList::FailureEmptyWater);
    connect(failure, &Failure::sendFailureEmail, &office, &PostOffice::sendFailureEmail);
    failure->setIsActive(true);
    QCOMPARE(office.emailSender()->queueSize(), 0);
    QVERIFY(office.failureTickets().isEmpty());

    // The connectivity test connects to nothing.
    LogCatcher log;
    QVERIFY(!office.sendTestEmailNow());
    QTRY_VERIFY(log.contains(QStringLiteral("no current configuration"), LogLevel::Warning));
    // Checked after the awaited warning, so the log has had time to deliver its lines before the
    // absence of this one is judged.
    QVERIFY(!log.contains(QStringLiteral("Error on connecting to:")));
}

void tst_PostOffice::failureFeedback_data()
{
    QTest::addColumn<bool>("isSent");
    // False sends the feedback for ticket 7, which this office never gave out.
    QTest::addColumn<bool>("knownTicket");

    QTest::newRow("sent") << true << true;
    QTest::newRow("dropped") << false << true;
    QTest::newRow("other ticket sent") << true << false;
}

// The sender's feedback of a failure e-mail records its time on the failure when it went out; the ticket goes
// either way.
void tst_PostOffice::failureFeedback()
{
    QFETCH(bool, isSent);
    QFETCH(bool, knownTicket);

    StatisticsFixture fixture;
    QVERIFY(fixture.opened);
    setRecipients(fixture.configuration());
    PostOffice office;
    Failure *failure = fixture.machine()->failure(FailureCommonList::FailureEmptyWater);
    connect(failure, &Failure::sendFailureEmail, &office, &PostOffice::sendFailureEmail);
    failure->setIsActive(true);
    // Exactly one e-mail is pending, with ticket 1, before the feedback arrives.
    QCOMPARE(office.failureTickets().keys(), QList<int> { 1 });
    // Read after the e-mail was queued, so the comparison below concerns the feedback alone.
    QDateTime const before = failure->lastEmailTime();

    QDateTime const at(QDate(2026, 5, 4), QTime(10, 11, 12));
    // Emitting the sender's signal takes the place of a real delivery, so no server is needed and
    // the time is known exactly.
    emit office.emailSender()->feedback(knownTicket ? 1 : 7, isSent, at);
    // A known ticket must disappear, whether the e-mail was sent or dropped. For ticket 7 the map
    // must stay filled, which is already true at the first look.
    QTRY_COMPARE(office.failureTickets().isEmpty(), knownTicket);
    // Delivers calls that are still queued, so a late change of the e-mail time would be seen by
    // the next check.
    QCoreApplication::sendPostedEvents();
    // The time changes in the "sent" row only. A dropped e-mail and a foreign ticket both keep the
    // earlier value.
    QCOMPARE(failure->lastEmailTime(), isSent && knownTicket ? at : before);
}

// A report that cannot be written leaves no file and frees the generator.
void tst_PostOffice::unwritableReportReleasesLock()
{
    StatisticsFixture fixture;
    QVERIFY(fixture.opened);
    setRecipients(fixture.configuration());
    PostOffice office;
    // With its folder gone the report cannot be opened for writing. The send must not create the
    // folder again, as checked below.
    QVERIFY(QDir(office.reportFolder()).removeRecursively());
    LogCatcher log;
    QCOMPARE(office.sendEvadtsEmail(), -3);
    QTRY_VERIFY(log.contains(QStringLiteral("Statistics not exported on file:"), LogLevel::Error));
    QCOMPARE(office.emailSender()->queueSize(), 0);
    QVERIFY(!QFileInfo::exists(office.reportFolder()));
    Evadts *evadts = fixture.hub()->evadts();
    // The failed write comes after the generator was locked, so the lock has to be released on
    // this path too.
    QVERIFY(evadts->lock(this));
    QVERIFY(evadts->unlock(this));
}

// An event e-mail needs the history of its category, while the log manager holds a history text of
// its own for display. Composing the e-mail must neither change that text nor signal a change.
void tst_PostOffice::eventEmailLeavesHistoryText()
{
    StatisticsFixture fixture;
    QVERIFY(fixture.opened);
    setRecipients(fixture.configuration());
    fixture.configuration()->emailSettings()->eventSettings()->setEvent(LogEventModule::CleaningEvent, true);
    LogManager::initialize();
    LogManager *logManager = LogManager::instance();
    // Starts from an empty event file, so the counts below refer to the three lines written here.
    QVERIFY(logManager->deleteEventFile());
    // Stored lines as the log manager writes them.
    for (auto event : { LogEventModule::CleaningEvent, LogEventModule::MenuAccess, LogEventModule::CleaningEvent })
        logManager->writeLogFile(LogManager::EventFile,
            QStringLiteral("05/03/2024 10:00:00:000| %1| %2 \n")
                .arg(LogRenderer::eventToString(event),
                    event == LogEventModule::MenuAccess ? QStringLiteral("technician in") : QStringLiteral("rinse")));
    // The writes are queued to the file's writer.
    QTRY_VERIFY((logManager->updateEventsText(LogManager::AllEvent, QString(), QString(), 0, 50),
        logManager->eventsText().count(QStringLiteral("rinse")) == 2));
    // The text covers all events and so includes the menu access that the e-mail has to leave out.
    QString const shown = logManager->eventsText();
    QVERIFY2(shown.contains(QStringLiteral("technician in")), qPrintable(shown));
    // Created after the text has been loaded, so the signals of the loading itself are not
    // counted.
    QSignalSpy changed(logManager, &LogManager::eventsTextChanged);

    PostOffice office;
    QCOMPARE(office.sendLogEventEmail(LogEventModule::CleaningEvent, {}), 1);
    QCOMPARE(logManager->eventsText(), shown);
    QCOMPARE(changed.count(), 0);
    // The body holds the category's events only.
    QString const body = office.emailSender()->queue().first().body;
    // Of the three stored lines, two belong to the cleaning category.
    QCOMPARE(body.count(QStringLiteral("rinse")), 2);
    QVERIFY(!body.contains(QStringLiteral("technician in")));
}

void tst_PostOffice::testEmailToEveryValidAddress()
{
    ScriptedSmtpServer server;
    // Port 0 would mean that the server is not listening.
    QVERIFY(server.port() != 0);
    StatisticsFixture fixture;
    QVERIFY(fixture.opened);
    setRecipients(fixture.configuration());
    EmailGeneralSettings *general = fixture.configuration()->emailSettings()->generalSettings();
    general->setSmtpAddress(QStringLiteral("127.0.0.1"));
    general->setSmtpPort(server.port());
    // Login and encryption are switched off, so the scripted server gets the commands as plain
    // text and they can be compared literally.
    general->setIsAuthRequested(false);
    general->setIsSMTPSecure(false);
    general->setSenderAddress(QStringLiteral("machine@example.org"));
    fixture.machine()->setMachineSerialNumber(QString());
    fixture.machine()->setMachineName(QString());
    PostOffice office;

    // The call returns after the conversation with the server, so the commands can be read right
    // away. The e-mail is sent directly and leaves the queue empty.
    QVERIFY(office.sendTestEmailNow());
    QCOMPARE(office.emailSender()->queueSize(), 0);
    // The flags play no part in the test e-mail: the recipients for events, raised failures and
    // reports all get it. Only the invalid address is left out.
    QStringList const recipients = server.commands().filter(QStringLiteral("RCPT TO"));
    QCOMPARE(recipients,
        QStringList(
            { "RCPT TO:<events@example.org>", "RCPT TO:<raised@example.org>", "RCPT TO:<evadts@example.org>" }));
    QList<QByteArray> const messages = server.messages();
    // One message with three recipients, not three messages.
    QCOMPARE(messages.size(), 1);
    // Serial number and name are empty: the subject is the word and three separators.
    QVERIFY(messages.first().contains("Subject: TEST -  -  - \r\n"));
}

// Supplies main() with an application object and so the event loop that the retried checks turn
// while they wait.
QTEST_MAIN(tst_PostOffice)
#include "tst_postoffice.moc"
