#include "LogManager.h"
#include "LogRenderer.h"
#include "ScriptedSmtpServer.h"
#include "StatisticsFixture.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/email/EmailEvadtsSettings.h"
#include "configuration/email/EmailEventSettings.h"
#include "configuration/email/EmailFailureSettings.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "configuration/email/EmailSettings.h"
#include "configuration/email/Recipient.h"
#include "evadts/EvadtsReport.h"
#include "machine/Failure.h"
#include "machine/connectivity/EmailManager.h"
#include "multimachines/SlaveMachinesManager.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QtTest>

namespace emailmanagertest {
FailureCommonList::FailureID const s_failure = FailureCommonList::FailureEmptyWater;

// E-mail on, one recipient for every kind, cleaning events and slave reports selected, one failure selected and
// one report time.
void prepare(Configuration *configuration, bool active)
{
    EmailSettings *email = configuration->emailSettings();
    email->generalSettings()->initRecipientList(
        { new Recipient(QStringLiteral("all@example.org"), true, true, true, true) });
    email->eventSettings()->setEvent(LogEventModule::CleaningEvent, true);
    email->eventSettings()->setSlaveMachinesEnabled(true);
    email->failureSettings()->initEnabledFailures({ s_failure });
    if (email->evadtsSettings()->schedulationList().isEmpty())
        email->evadtsSettings()->addTask(new TaskTime(TaskTime::AllDays, 3, 0));
    email->generalSettings()->setIsEmailActive(active);
}

// The e-mails each trigger queues.
struct Triggered
{
    int event = 0;
    int failure = 0;
    int slave = 0;
};

Triggered trigger(Machine *machine)
{
    EmailSender *sender = machine->emailManager()->postOffice()->emailSender();
    auto queued = [sender]() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        return sender->queueSize();
    };
    Triggered result;
    int before = queued();
    LogManager::instance()->emitLogEvent(LogEventModule::CleaningEvent, { QStringLiteral("arg") });
    result.event = queued() - before;
    before = queued();
    Failure *failure = machine->failure(s_failure);
    failure->setIsActive(!failure->isActive());
    result.failure = queued() - before;
    before = queued();
    EvadtsReport report;
    report.parseReport("DXS*ZTX0000001*VA*V0/6*1\r\nDXE*1*1\r\n");
    emit machine->slaveMachinesManager()->evadtsReportReceived(report);
    result.slave = queued() - before;
    return result;
}
} // namespace emailmanagertest

class tst_EmailManager : public QObject
{
    Q_OBJECT

private slots:
    // Declared first: it holds the process's first switch-on.
    void applicationStartEmailOncePerProcess();
    void switchAndConfigurationChanges_data();
    void switchAndConfigurationChanges();
    void failureRemovedFromSelection();
    void timersFollowScheduleAndSwitch();
    void testEmailThroughMachineProperty();
};

void tst_EmailManager::applicationStartEmailOncePerProcess()
{
    StatisticsFixture fixture(true, 6, CoreEnvironment::MultiMachinesModule);
    QVERIFY(fixture.opened);
    Configuration *configuration = fixture.configuration();
    EmailManager *manager = fixture.machine()->emailManager();
    configuration->emailSettings()->eventSettings()->setEvent(LogEventModule::ApplicationStartEvent, true);
    emailmanagertest::prepare(configuration, true);
    manager->updateConnections();
    EmailSender *sender = manager->postOffice()->emailSender();
    QTRY_COMPARE(sender->queueSize(), 1);
    QCOMPARE(sender->queue().first().subject,
        fixture.machine()->machineSerialNumber() + QStringLiteral(" - ") + fixture.machine()->machineName()
            + QStringLiteral(" - ") + LogRenderer::eventToString(LogEventModule::ApplicationStartEvent));

    configuration->emailSettings()->generalSettings()->setIsEmailActive(false);
    configuration->emailSettings()->generalSettings()->setIsEmailActive(true);
    manager->updateConnections();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCOMPARE(sender->queueSize(), 1);
}

void tst_EmailManager::switchAndConfigurationChanges_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("connected");

    // on, off: the switch of the current configuration (set, then the slot called again); other: the second
    // configuration, e-mail on, made current; first: the first one again.
    QTest::newRow("on") << QStringList { "on" } << true;
    QTest::newRow("on three times") << QStringList { "on", "on", "on" } << true;
    QTest::newRow("on then off") << QStringList { "on", "off" } << false;
    QTest::newRow("off on off on") << QStringList { "off", "on", "off", "on" } << true;
    QTest::newRow("off") << QStringList { "off" } << false;
    QTest::newRow("on, other configuration") << QStringList { "on", "other" } << true;
    QTest::newRow("on, other, back, other") << QStringList { "on", "other", "first", "other" } << true;
    QTest::newRow("on, other, off") << QStringList { "on", "other", "off" } << false;
    QTest::newRow("off, other") << QStringList { "off", "other" } << true;
}

// Every trigger queues exactly one e-mail while the switch is on, and none while it is off, however often the
// switch or the configuration changed.
void tst_EmailManager::switchAndConfigurationChanges()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, connected);

    StatisticsFixture fixture(true, 6, CoreEnvironment::MultiMachinesModule);
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();
    Configuration *first = fixture.configuration();
    Configuration *other = nullptr;
    for (Configuration *configuration : fixture.group->group()->configurations()) {
        if (configuration != first)
            other = configuration;
    }
    QVERIFY(other);
    // Each configuration's e-mail settings saved while it is current (e-mail off in the first, on in the other),
    // so that every switch loads them again.
    ConfigurationManager *configurations = fixture.group->environment()->configurationManager();
    for (Configuration *configuration : { other, first }) {
        QVERIFY(configurations->setConfiguration(configuration));
        emailmanagertest::prepare(configuration, configuration == other);
        EmailSettings *email = configuration->emailSettings();
        QVERIFY(email->generalSettings()->saveAll());
        QVERIFY(email->eventSettings()->saveAll());
        QVERIFY(email->failureSettings()->saveAll());
        QVERIFY(email->evadtsSettings()->saveAll());
    }

    Configuration *current = first;
    for (QString const &step : steps) {
        if (step == QLatin1String("on") || step == QLatin1String("off")) {
            current->emailSettings()->generalSettings()->setIsEmailActive(step == QLatin1String("on"));
            machine->emailManager()->updateConnections();
        } else {
            current = step == QLatin1String("other") ? other : first;
            QVERIFY(configurations->setConfiguration(current));
        }
    }
    QCOMPARE(gCoreEnv->configuration(), current);

    emailmanagertest::Triggered const triggered = emailmanagertest::trigger(machine);
    int const expected = connected ? 1 : 0;
    QCOMPARE(triggered.event, expected);
    QCOMPARE(triggered.failure, expected);
    QCOMPARE(triggered.slave, expected);
    QCOMPARE(machine->emailManager()->emailTimerCount(),
        connected ? current->emailSettings()->evadtsSettings()->schedulationList().size() : 0);
}

void tst_EmailManager::failureRemovedFromSelection()
{
    StatisticsFixture fixture(true, 6, CoreEnvironment::MultiMachinesModule);
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();
    EmailFailureSettings *selection = fixture.configuration()->emailSettings()->failureSettings();
    emailmanagertest::prepare(fixture.configuration(), true);
    machine->emailManager()->updateConnections();
    QCOMPARE(emailmanagertest::trigger(machine).failure, 1);

    // Unsaved: nothing changes until the page asks for it.
    selection->setFailure(emailmanagertest::s_failure, false);
    QCOMPARE(emailmanagertest::trigger(machine).failure, 1);
    machine->emailManager()->updateFailureConnections();
    QCOMPARE(emailmanagertest::trigger(machine).failure, 0);
    QCOMPARE(emailmanagertest::trigger(machine).event, 1);

    selection->setFailure(emailmanagertest::s_failure, true);
    machine->emailManager()->updateFailureConnections();
    QCOMPARE(emailmanagertest::trigger(machine).failure, 1);
}

void tst_EmailManager::timersFollowScheduleAndSwitch()
{
    // Without the multi-machines module there is no slave connection to make.
    StatisticsFixture fixture;
    QVERIFY(fixture.opened);
    QVERIFY(!fixture.machine()->slaveMachinesManager());
    EmailSettings *email = fixture.configuration()->emailSettings();
    EmailManager *manager = fixture.machine()->emailManager();

    email->generalSettings()->setIsEmailActive(false);
    manager->updateConnections();
    email->evadtsSettings()->addTask();
    QCOMPARE(manager->emailTimerCount(), 0);

    email->generalSettings()->setIsEmailActive(true);
    manager->updateConnections();
    int const count = email->evadtsSettings()->schedulationList().size();
    QVERIFY(count > 0);
    QCOMPARE(manager->emailTimerCount(), count);

    // A newly added, unsaved time gets its timer through the list's change signal.
    email->evadtsSettings()->addTask();
    QCOMPARE(manager->emailTimerCount(), count + 1);

    email->generalSettings()->setIsEmailActive(false);
    QCOMPARE(manager->emailTimerCount(), 0);
}

// The technician's page runs the test from the machine's property in QML.
void tst_EmailManager::testEmailThroughMachineProperty()
{
    ScriptedSmtpServer server;
    QVERIFY(server.port() != 0);
    StatisticsFixture fixture;
    QVERIFY(fixture.opened);
    EmailGeneralSettings *general = fixture.configuration()->emailSettings()->generalSettings();
    general->initRecipientList({ new Recipient(QStringLiteral("tech@example.org"), false, false, false, false) });
    general->setSmtpAddress(QStringLiteral("127.0.0.1"));
    general->setSmtpPort(server.port());
    general->setIsAuthRequested(false);
    general->setIsSMTPSecure(false);
    general->setSenderAddress(QStringLiteral("machine@example.org"));

    QQmlEngine engine;
    QList<QQmlError> warnings;
    connect(&engine, &QQmlEngine::warnings, this, [&warnings](QList<QQmlError> const &list) { warnings << list; });
    engine.rootContext()->setContextProperty(QStringLiteral("machine"), fixture.machine());
    QQmlExpression expression(engine.rootContext(), nullptr, QStringLiteral("machine.emailManager.sendTestEmail()"));
    QVariant const result = expression.evaluate();
    QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    QVERIFY(warnings.isEmpty());
    QCOMPARE(result, QVariant(true));
    QCOMPARE(server.commands().filter(QStringLiteral("RCPT TO")), QStringList { "RCPT TO:<tech@example.org>" });

    general->setSmtpPort(0);
    QCOMPARE(expression.evaluate(), QVariant(false));
}

QTEST_MAIN(tst_EmailManager)
#include "tst_emailmanager.moc"
