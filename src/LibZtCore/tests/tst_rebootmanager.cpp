#include "ActiveConfigurationFixture.h"
#include "LogTestHelpers.h"
#include "RecordingOutputController.h"
#include "TestClock.h"

#include "machine/Machine.h"
#include "payment/Payment.h"
#include "reboot/RebootManager.h"
#include "reboot/RebootSystemSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

constexpr int BuzzerGpio = 21;
// Exit codes of the application's event loop in these tests.
constexpr int Quit = 0;
constexpr int NothingHappened = 1;
constexpr int RebootRefused = 2;
constexpr int Held = 3;

// The task times that the manager's timers watch, in order.
QList<TaskTime *> watched(RebootManager const &manager)
{
    QList<TaskTime *> tasks;
    for (TaskTimer const *timer : manager.rebootTimers())
        tasks << timer->task();
    return tasks;
}

// The machine holds the reboot manager.
CoreEnvironmentOptions withMachine()
{
    CoreEnvironmentOptions options;
    options.coreModules = CoreEnvironment::MachineModule;
    return options;
}

// Guard of a wait that ends on the awaited event: only a failing run waits it out, so it allows for a
// loaded machine.
constexpr int Patience = 60000;

void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Runs the application's event loop, which a quit of the application ends as well, until the manager has
// sent the given number of system messages, the last one when the launcher refused the system reboot
// (RebootRefused), or the guard time is over (NothingHappened).
int runApplication(RebootManager *manager, int systemMessages, int guardMs)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(NothingHappened); });
    int sent = 0;
    QMetaObject::Connection const counting = QObject::connect(
        manager, &RebootManager::systemRebootsMessage, [&sent, systemMessages](QString const &, int) {
            if (++sent == systemMessages)
                QCoreApplication::exit(RebootRefused);
        });
    guard.start(guardMs);
    int const result = QCoreApplication::exec();
    QObject::disconnect(counting);
    return result;
}

} // namespace

// The four reboots and the timers of the reboot schedule. The waits run the application's own event loop:
// a quit of the application ends it, where it would end every later nested loop of the test.
class TestRebootManager : public QObject
{
    Q_OBJECT

public:
    TestRebootManager() { TestClock::useZoneWithoutSummerTime(); }

private slots:
    void reboots_data();
    void reboots();
    void timersFollowTheSavedSchedule();
    void timersFollowTheActiveConfiguration();
    void scheduledReboot();
    void announcedRebootWaitsForTheSale_data();
    void announcedRebootWaitsForTheSale();
};

void TestRebootManager::reboots_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<bool>("system");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("guardMs");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("earliestMs");

    int const desktop = HardwareEnvironment::PlatformDesktop;
    int const board = HardwareEnvironment::PlatformBoard;
    QString const systemLater = QStringLiteral("System will reboot in 5 seconds");
    QString const systemNow = QStringLiteral("Rebooting system now");
    QString const appLater = QStringLiteral("Application will reboot in 5 seconds");
    QString const appNow = QStringLiteral("Rebooting application now");
    // The launcher connection refuses the system reboot in these builds.
    QTest::newRow("system, desktop") << desktop << QByteArray("rebootSystem") << true << systemLater << 5 << 0
                                     << Patience << RebootRefused << 4500;
    QTest::newRow("system, board") << board << QByteArray("rebootSystem") << true << systemLater << 5 << 0 << Patience
                                   << RebootRefused << 4500;
    QTest::newRow("system now, desktop") << desktop << QByteArray("rebootSystemImmediately") << true << systemNow << 1
                                         << 0 << Patience << RebootRefused << 900;
    QTest::newRow("system now, board") << board << QByteArray("rebootSystemImmediately") << true << systemNow << 1 << 1
                                       << Patience << RebootRefused << 900;
    QTest::newRow("application, desktop")
        << desktop << QByteArray("rebootApplication") << false << appLater << 9 << 0 << 6500 << NothingHappened << 0;
    QTest::newRow("application, board") << board << QByteArray("rebootApplication") << false << appLater << 9 << 0
                                        << Patience << Quit << 4500;
    QTest::newRow("application now, desktop") << desktop << QByteArray("rebootApplicationImmediately") << false
                                              << appNow << 1 << 0 << 1500 << NothingHappened << 0;
    QTest::newRow("application now, board")
        << board << QByteArray("rebootApplicationImmediately") << false << appNow << 1 << 1 << Patience << Quit << 0;
}

void TestRebootManager::reboots()
{
    QFETCH(int, platform);
    QFETCH(QByteArray, operation);
    QFETCH(bool, system);
    QFETCH(QString, message);
    QFETCH(int, delay);
    QFETCH(int, beeps);
    QFETCH(int, guardMs);
    QFETCH(int, outcome);
    QFETCH(int, earliestMs);

    RecordingOutputController *controller = nullptr;
    auto coreSettings = std::make_unique<TestCoreSettings>();
    coreSettings->controllerFactory = [&controller] {
        return controller = new RecordingOutputController({ { HardwareEnvironment::OutputBuzzer, BuzzerGpio } });
    };
    CoreEnvironmentOptions options;
    options.coreModules = CoreEnvironment::MachineModule;
    options.platform = platform;
    CoreEnvironmentFixture fixture(options, std::move(coreSettings));
    QVERIFY(controller);
    QVERIFY(QDir().mkpath(Path::instance()->gpioPath() + QStringLiteral("gpio%1").arg(BuzzerGpio)));
    RebootManager *manager = fixture.environment()->machine()->rebootManager();

    QSignalSpy systemMessages(manager, &RebootManager::systemRebootsMessage);
    QSignalSpy appMessages(manager, &RebootManager::appRebootsMessage);
    LogLineCatcher catcher;
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(QMetaObject::invokeMethod(manager, operation.constData()));
    QSignalSpy const &announced = system ? systemMessages : appMessages;
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first(), (QVariantList { message, delay }));
    QCOMPARE((system ? appMessages : systemMessages).count(), 0);
    QCOMPARE(caughtMessages(catcher, LogLevel::Info).first(),
        QStringLiteral("void RebootManager::%1() ").arg(QString::fromLatin1(operation)));

    // The announcement was sent already: the refusal is the one more message awaited.
    QCOMPARE(runApplication(manager, 1, guardMs), outcome);
    QVERIFY2(elapsed.elapsed() >= earliestMs, qPrintable(QString::number(elapsed.elapsed())));
    if (outcome == RebootRefused) {
        // Refused by the launcher: said in the log and to the user, not left in silence.
        QCOMPARE(systemMessages.count(), 2);
        QCOMPARE(systemMessages.at(1), (QVariantList { QStringLiteral("System reboot is not available"), 5 }));
        QCOMPARE(caughtMessages(catcher, LogLevel::Error),
            QStringList { "void RebootManager::requestSystemReboot() The launcher refused the system reboot " });
    } else {
        QCOMPARE(systemMessages.count(), 0);
        QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());
    }
    if (beeps)
        QVERIFY(controller->waitForSwitches(2 * beeps));
    QTest::qWait(50);
    QCOMPARE(controller->switches().size(), 2 * beeps);
}

void TestRebootManager::timersFollowTheSavedSchedule()
{
    TestClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::LocalTime));
    ActiveConfigurationFixture fixture(withMachine());
    QVERIFY(fixture.isReady());
    RebootManager *manager = fixture.environment()->machine()->rebootManager();
    RebootSystemSettings *settings = fixture.configuration()->rebootSystemSettings();

    settings->initSchedulation({ new TaskTime(TaskTime::Monday, 3, 0), new TaskTime(TaskTime::AllDays, 4, 0),
        new TaskTime(TaskTime::WeekendDays, 5, 0) });
    QCOMPARE(watched(*manager), settings->referenceList());

    // Rows being edited arm nothing: neither a new row without a day nor a half-edited time.
    settings->addTask();
    settings->schedulationList().first()->setHour(13);
    QCOMPARE(watched(*manager), settings->referenceList());
    QCOMPARE(manager->rebootTimers().at(0)->dueTime(), QDateTime(QDate(2026, 12, 21), QTime(3, 0, 1)));

    // Rebuilt whole on every call: one timer per saved task time.
    manager->updateRebootTimers();
    manager->updateRebootTimers();
    runDeferredDeletes();
    QCOMPARE(manager->findChildren<TaskTimer *>(QString(), Qt::FindDirectChildrenOnly).size(), 3);

    settings->schedulationList().last()->setDay(TaskTime::Friday);
    QVERIFY(settings->saveAll());
    QCOMPARE(watched(*manager), settings->referenceList());
    QCOMPARE(manager->rebootTimers().size(), 4);
    QCOMPARE(manager->rebootTimers().at(0)->dueTime(), QDateTime(QDate(2026, 12, 21), QTime(13, 0, 1)));
    QCOMPARE(manager->rebootTimers().at(3)->dueTime(), QDateTime(QDate(2026, 12, 18), QTime(0, 0, 1)));
    runDeferredDeletes();
    QCOMPARE(manager->findChildren<TaskTimer *>(QString(), Qt::FindDirectChildrenOnly).size(), 4);
}

void TestRebootManager::timersFollowTheActiveConfiguration()
{
    TestClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::LocalTime));
    ActiveConfigurationFixture fixture(withMachine());
    QVERIFY(fixture.isReady());
    RebootManager *manager = fixture.environment()->machine()->rebootManager();
    RebootSystemSettings *first = fixture.configuration()->rebootSystemSettings();
    first->initSchedulation({ new TaskTime(TaskTime::Monday, 3, 0) });
    QCOMPARE(manager->rebootTimers().size(), 1);

    // Another configuration: only its schedule drives the timers.
    std::unique_ptr<Configuration> const other = fixture.sameConfiguration();
    fixture.activate(other.get());
    other->rebootSystemSettings()->initSchedulation(
        { new TaskTime(TaskTime::Tuesday, 1, 0), new TaskTime(TaskTime::Sunday, 2, 0) });
    QCOMPARE(watched(*manager), other->rebootSystemSettings()->referenceList());
    first->initSchedulation({});
    QCOMPARE(manager->rebootTimers().size(), 2);

    // Without a configuration no reboot is scheduled.
    fixture.activate(nullptr);
    manager->updateRebootTimers();
    QVERIFY(manager->rebootTimers().isEmpty());
    runDeferredDeletes();
    QVERIFY(manager->findChildren<TaskTimer *>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
}

void TestRebootManager::scheduledReboot()
{
    TestClock clock(QDateTime(QDate(2026, 12, 16), QTime(7, 0), Qt::LocalTime));
    ActiveConfigurationFixture fixture(withMachine());
    QVERIFY(fixture.isReady());
    RebootManager *manager = fixture.environment()->machine()->rebootManager();
    // The clock runs only from here: a slow set-up must not pass the reboot time.
    clock.runFrom(QDateTime(QDate(2026, 12, 16), QTime(7, 59, 59), Qt::LocalTime));
    fixture.configuration()->rebootSystemSettings()->initSchedulation({ new TaskTime(TaskTime::AllDays, 8, 0) });
    QSignalSpy messages(manager, &RebootManager::systemRebootsMessage);
    LogLineCatcher catcher;

    // The announcement comes with the firing, about 2 s after the start; the refusal 5 s later.
    QCOMPARE(runApplication(manager, 2, Patience), RebootRefused);
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.first(), (QVariantList { QStringLiteral("System will reboot in 5 seconds"), 5 }));
    QVERIFY(caughtMessages(catcher, LogLevel::Info).contains(QStringLiteral("void RebootManager::rebootSystem() ")));
    QCOMPARE(caughtMessages(catcher, LogLevel::Error).size(), 1);
}

void TestRebootManager::announcedRebootWaitsForTheSale_data()
{
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("outcome");
    // The launcher connection refuses the system reboot in these builds: its refusal is the reboot's outcome.
    QTest::newRow("system") << QByteArray("rebootSystem") << int(HardwareEnvironment::PlatformDesktop) << RebootRefused;
    QTest::newRow("application, board") << QByteArray("rebootApplication") << int(HardwareEnvironment::PlatformBoard)
                                        << Quit;
}

// A sale that runs when the announced delay ends holds the reboot back until it is over.
void TestRebootManager::announcedRebootWaitsForTheSale()
{
    QFETCH(QByteArray, operation);
    QFETCH(int, platform);
    QFETCH(int, outcome);
    CoreEnvironmentOptions options;
    options.coreModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule;
    options.platform = platform;
    CoreEnvironmentFixture fixture(options);
    Payment *payment = fixture.environment()->payment();
    QVERIFY(payment);
    RebootManager *manager = fixture.environment()->machine()->rebootManager();
    QSignalSpy systemMessages(manager, &RebootManager::systemRebootsMessage);
    QSignalSpy appMessages(manager, &RebootManager::appRebootsMessage);
    LogLineCatcher catcher;
    QString const held = QStringLiteral("A vend is in progress, the reboot waits for its end");
    auto const heldLines = [&catcher, &held] { return caughtMessages(catcher, LogLevel::Warning).filter(held); };

    payment->setDeliveryInProgress(true);
    QVERIFY(QMetaObject::invokeMethod(manager, operation.constData()));
    QCOMPARE(systemMessages.count() + appMessages.count(), 1);
    // In the application's own loop, which a quit of the application would end: until the line is said.
    QTimer look;
    connect(&look, &QTimer::timeout, manager, [&heldLines] {
        if (!heldLines().isEmpty())
            QCoreApplication::exit(Held);
    });
    look.start(10);
    QCOMPARE(runApplication(manager, 1, Patience), Held);
    look.stop();
    // Held: neither the reboot nor its refusal.
    QCOMPARE(systemMessages.count() + appMessages.count(), 1);

    // Over: the reboot follows at the next look, and the line was said once.
    payment->setDeliveryInProgress(false);
    QCOMPARE(runApplication(manager, 1, Patience), outcome);
    QCOMPARE(heldLines().size(), 1);
}

QTEST_GUILESS_MAIN(TestRebootManager)

#include "tst_rebootmanager.moc"
