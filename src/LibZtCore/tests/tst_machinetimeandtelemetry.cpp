#include "BoardBench.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "SystemRootFixture.h"
#include "TestClock.h"
#include "TestErogationProtocol.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogLevel.h"
#include "LogNode.h"
#include "canbus/CanZt.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/CleaningWarningTimer.h"
#include "machine/ClockTimers.h"
#include "machine/Machine.h"
#include "machine/WarningCleaning.h"
#include "system/TimeZoneHelper.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

QStringList const clockPrograms { QStringLiteral("timedatectl"), QStringLiteral("date"), QStringLiteral("hwclock") };

// A machine on the factory configuration, on the chosen platform and operating system, with a recording
// process runner over a temporary system root that holds one zone file.
class Fixture
{
public:
    explicit Fixture(int platform = HardwareEnvironment::PlatformBoard,
        HardwareEnvironment::OperatingSystem system = HardwareEnvironment::Linux, bool fakeBoard = false)
    {
        LoadedGroupFixture::Options options;
        if (fakeBoard)
            options.prepareSettings = [](TestCoreSettings &settings) {
                settings.erogationProtocolFactory = [] { return new TestErogationProtocol; };
            };
        options.core.coreModules = CoreEnvironment::MachineModule;
        options.core.platform = platform;
        options.core.operatingSystem = system;
        options.core.recordPrograms = false;
        group = std::make_unique<LoadedGroupFixture>(options);
        group->makeCurrent(group->configuration());
        // The zone folder below the system root the environment uses.
        QString const zoneFile = zttools::system::TimeZoneHelper::zoneDirectory() + QStringLiteral("/Europe/Rome");
        QDir().mkpath(QFileInfo(zoneFile).absolutePath());
        QFile file(zoneFile);
        if (file.open(QIODevice::WriteOnly))
            file.write("TZif");
        file.close();
        root.clearCalls();
    }

    Machine *machine() const { return group->environment()->machine(); }
    GeneralSettings *general() const { return group->configuration()->generalSettings(); }
    void setTimeDateCtl(bool has) { gHardwareEnv->hardwareSettingsNonConst()->setHasTimeDateCtl(has); }
    // The clock programs run, one "program arg arg" line each, as the runner received them.
    QList<QStringList> clockRuns() const
    {
        QList<QStringList> runs;
        for (WindowsTools::Invocation const &call : root.calls()) {
            if (clockPrograms.contains(call.program))
                runs.append(QStringList { call.program } + call.arguments);
        }
        return runs;
    }

    SystemRootFixture root;
    std::unique_ptr<LoadedGroupFixture> group;
};

} // namespace

class TestMachineTimeAndTelemetry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestClock::useZoneWithoutSummerTime(); }
    void commands_data();
    void commands();
    void boardRunsArgumentLists_data();
    void boardRunsArgumentLists();
    void refusedZones_data();
    void refusedZones();
    void desktopRunsNothing();
    void servicesRearmed();
    void rearmingOrder_data();
    void rearmingOrder();
    void automaticSummerTime();
    void dayLightChangeOnWindowsOnly();
    void evadtsFilter();
};

void TestMachineTimeAndTelemetry::commands_data()
{
    QTest::addColumn<bool>("timedatectl");
    QTest::addColumn<bool>("ntp");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ntp, no zone") << true << true << "" << QStringList { "timedatectl set-ntp 1" };
    QTest::newRow("ntp, zone") << true << true << "Europe/Rome"
                               << QStringList { "timedatectl set-ntp 1", "timedatectl set-timezone \"Europe/Rome\"" };
    QTest::newRow("no ntp") << true << false << "Europe/Rome"
                            << QStringList { "timedatectl set-ntp 0", "timedatectl set-time 2024-03-05",
                                   "timedatectl set-time 14:07:09" };
    QTest::newRow("no timedatectl") << false << true << "Europe/Rome"
                                    << QStringList { "date -u 030514072024.09", "hwclock -w" };
}

// The command lines per tool and NTP setting, unchanged.
void TestMachineTimeAndTelemetry::commands()
{
    QFETCH(bool, timedatectl);
    QFETCH(bool, ntp);
    QFETCH(QString, zone);
    Fixture fixture;
    fixture.setTimeDateCtl(timedatectl);
    fixture.general()->setNtpEnabled(ntp);
    QDateTime const when(QDate(2024, 3, 5), QTime(14, 7, 9));
    QTEST(fixture.machine()->parseDateTimeCommands(when, zone), "expected");
}

void TestMachineTimeAndTelemetry::boardRunsArgumentLists_data()
{
    QTest::addColumn<bool>("timedatectl");
    QTest::addColumn<bool>("ntp");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QList<QStringList>>("expected");
    QTest::newRow("zone as one argument without quotes")
        << true << true << "Europe/Rome"
        << QList<QStringList> { { "timedatectl", "set-ntp", "1" }, { "timedatectl", "set-timezone", "Europe/Rome" } };
    QTest::newRow("time set by hand") << true << false << ""
                                      << QList<QStringList> { { "timedatectl", "set-ntp", "0" },
                                             { "timedatectl", "set-time", "2024-03-05" },
                                             { "timedatectl", "set-time", "14:07:09" } };
    QTest::newRow("date and hardware clock")
        << false << false << "" << QList<QStringList> { { "date", "-u", "030514072024.09" }, { "hwclock", "-w" } };
}

// On the board every line runs, in order, as a program with its argument list.
void TestMachineTimeAndTelemetry::boardRunsArgumentLists()
{
    QFETCH(bool, timedatectl);
    QFETCH(bool, ntp);
    QFETCH(QString, zone);
    Fixture fixture;
    fixture.setTimeDateCtl(timedatectl);
    fixture.general()->setNtpEnabled(ntp);
    LogCatcher log;
    fixture.machine()->setMachineDateTime(2024, 3, 5, 14, 7, 9, zone);
    QTEST(fixture.clockRuns(), "expected");
    QVERIFY(!log.contains(QStringLiteral("Cannot execute")));
    QVERIFY(
        log.contains(QStringLiteral("hour: 14  min: 7  seconds: 9  day: 5  month: 3  year: 2024"), LogLevel::Debug));
    QVERIFY(log.contains(QStringLiteral("Set Date/Time to \""), LogLevel::Event));
}

void TestMachineTimeAndTelemetry::refusedZones_data()
{
    QTest::addColumn<QString>("zone");
    QTest::newRow("shell text") << "Europe/Rome\"; reboot; \"";
    QTest::newRow("parent folder") << "../../etc/passwd";
    QTest::newRow("not installed") << "Europe/Paris";
    QTest::newRow("a folder") << "Europe";
}

// A zone that is not a plain installed name runs nothing, whatever the tool, and leaves an Error line.
void TestMachineTimeAndTelemetry::refusedZones()
{
    QFETCH(QString, zone);
    Fixture fixture;
    fixture.setTimeDateCtl(true);
    fixture.general()->setNtpEnabled(true);
    LogCatcher log;
    fixture.machine()->setMachineDateTime(2024, 3, 5, 14, 7, 9, zone);
    QCOMPARE(fixture.clockRuns(), QList<QStringList>());
    QVERIFY(log.contains(QStringLiteral("Time zone refused, clock not set:"), LogLevel::Error));
    // The services are re-armed all the same.
    QVERIFY(fixture.machine()->midnightOperations()->isArmed());
}

// On the desktop the commands are only logged.
void TestMachineTimeAndTelemetry::desktopRunsNothing()
{
    Fixture fixture(HardwareEnvironment::PlatformDesktop);
    fixture.setTimeDateCtl(false);
    LogCatcher log;
    fixture.machine()->setMachineDateTime(2024, 3, 5, 14, 7, 9);
    QCOMPARE(fixture.clockRuns(), QList<QStringList>());
    QVERIFY2(log.contains(QStringLiteral("void Machine::setMachineDateTime(int, int, int, int, int, int, const "
                                         "QString&) Cannot execute \"date -u 030514072024.09 hwclock -w\" . "
                                         "Implemented only for the board"),
                 LogLevel::Warning),
        qPrintable(log.messages().join('\n')));
}

// Setting the clock re-arms the midnight and hourly timers from the new time.
void TestMachineTimeAndTelemetry::servicesRearmed()
{
    TestClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    Fixture fixture(HardwareEnvironment::PlatformDesktop);
    Machine *machine = fixture.machine();
    machine->setMachineDateTime(2024, 3, 5, 14, 7, 9);
    // The tasks run one second into their minute.
    QCOMPARE(machine->midnightOperations()->alarmTime(), QDateTime(QDate(2024, 3, 6), QTime(0, 0, 1)));
    QCOMPARE(machine->everyHourOperations()->alarmTime(), QDateTime(QDate(2024, 3, 5), QTime(15, 0, 1)));

    // At the hour the task re-arms for the next one, then does its work.
    LogCatcher log;
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(15, 0, 1)));
    machine->everyHourOperations()->taskTimer()->timerTick();
    QVERIFY(
        log.contains(QStringLiteral("Check actual Slot of Self Learning Energy Saving Management"), LogLevel::Info));
    QCOMPARE(machine->everyHourOperations()->alarmTime(), QDateTime(QDate(2024, 3, 5), QTime(16, 0, 1)));
}

void TestMachineTimeAndTelemetry::rearmingOrder_data()
{
    QTest::addColumn<int>("offsetHours");
    QTest::newRow("two hours ahead") << 2;
    QTest::newRow("current time") << 0;
    QTest::newRow("three hours back") << -3;
}

// Setting the clock re-arms, in order: the cleaning timers with the clock's move, the midnight and hourly
// timers, the energy-saving timers, the summer-time timer, then the time bands.
void TestMachineTimeAndTelemetry::rearmingOrder()
{
    QFETCH(int, offsetHours);
    QDateTime const now(QDate(2024, 3, 5), QTime(14, 7, 9));
    TestClock clock(now);
    // The fake board keeps the dispensing manager at the end of its initialisation.
    BoardBench bench(CanZt::Address::actuatorBoardNewFenzo(0));
    Fixture fixture(HardwareEnvironment::PlatformDesktop, HardwareEnvironment::Linux, true);
    Machine *machine = fixture.machine();
    CleaningSettings *cleaning = fixture.group->configuration()->cleaningSettings();
    auto *warning = new WarningCleaning(cleaning);
    warning->setModule(CleaningSettings::RinsingCompleteMachine);
    warning->setDeltaTime(24);
    warning->setEnable(true);
    cleaning->addWarning(warning);
    fixture.general()->setAutomaticSummerTime(true);

    // A listener of the summer-time timer of its own: checking the summer time disconnects it.
    QObject summerListener;
    QMetaObject::Connection const summerProbe
        = connect(machine->automaticSummerTimer(), &AutomaticSummerTimer::stopCurrentTime, &summerListener, [] {});
    QDateTime const nextDay = now.addDays(1);
    QDateTime lastCleaned;
    QStringList order;
    QObject context;
    connect(LogNode::instance(), &LogNode::logged, &context,
        [&](LogLevel::Level, Log::Modules const &, QString const &message) {
            QString step;
            if (message.contains(QStringLiteral("void Machine::updateCleaningTimers(qlonglong)"))) {
                step = QStringLiteral("cleaning");
                // The clock moves on a day here: the midnight and hourly timers armed later count from it.
                clock.set(nextDay);
            } else if (message.contains(QStringLiteral("void Machine::updateEnergySavingTimers()"))) {
                step = QStringLiteral("energy");
            } else if (message.contains(QStringLiteral("Energy Saving states will be set in 5 seconds..."))) {
                step = QStringLiteral("band");
            } else {
                return;
            }
            if (machine->midnightOperations()->alarmTime() == QDateTime(nextDay.date().addDays(1), QTime(0, 0, 1))
                && machine->everyHourOperations()->alarmTime() == nextDay.addSecs(3600 - 7 * 60 - 9 + 1))
                step += QStringLiteral(" +clock");
            if (!summerProbe)
                step += QStringLiteral(" +summer");
            order.append(step);
        });
    connect(machine, &Machine::cleaningWarningTimersChanged, &context, [&] {
        if (CleaningWarningTimer *timer = machine->getWarningTimer(CleaningSettings::RinsingCompleteMachine))
            lastCleaned = timer->lastTimeCleaned();
    });
    // The timers are armed only at the end of the board's initialisation.
    ErogationManager *manager = machine->erogationManager();
    // After the configuration change has restarted the start-up.
    QTest::qWait(100);
    manager->setState(ErogationManager::StateInitializationDone, true);
    QTRY_COMPARE(manager->state(), int(ErogationManager::StateInitializationDone));
    QDateTime const requested = now.addSecs(offsetHours * 3600);
    machine->setMachineDateTime(requested.date().year(), requested.date().month(), requested.date().day(),
        requested.time().hour(), requested.time().minute(), requested.time().second());
    // The warning's last cleaning (fresh, so the clock's time) moved by the clock's change.
    QCOMPARE(lastCleaned, nextDay.addSecs(offsetHours * 3600));
    // The energy-saving timer's bands (its start logs the line itself, then through the band timer), then the price
    // time bands.
    QCOMPARE(order, (QStringList { "cleaning", "energy +clock", "band +clock", "band +clock", "band +clock +summer" }));
}

// The summer-time timer is connected to the daylight-saving change only with the setting, and never twice.
void TestMachineTimeAndTelemetry::automaticSummerTime()
{
    Fixture fixture(HardwareEnvironment::PlatformDesktop, HardwareEnvironment::Windows);
    Machine *machine = fixture.machine();
    AutomaticSummerTimer *timer = machine->automaticSummerTimer();
    LogCatcher log;
    fixture.general()->setAutomaticSummerTime(false);
    machine->checkAutomaticSummerTime();
    emit timer->stopCurrentTime();
    QCOMPARE(log.count(QStringLiteral("Cannot execute"), LogLevel::Warning), 0);

    fixture.general()->setAutomaticSummerTime(true);
    machine->checkAutomaticSummerTime();
    machine->checkAutomaticSummerTime();
    emit timer->stopCurrentTime();
    QCOMPARE(log.count(QStringLiteral("Cannot execute"), LogLevel::Warning), 1);
}

// The machine applies a daylight-saving change itself only on Windows.
void TestMachineTimeAndTelemetry::dayLightChangeOnWindowsOnly()
{
    {
        Fixture fixture(HardwareEnvironment::PlatformDesktop, HardwareEnvironment::Linux);
        LogCatcher log;
        fixture.machine()->changeDayLightTime();
        QVERIFY(!log.contains(QStringLiteral("Cannot execute")));
    }
    Fixture fixture(HardwareEnvironment::PlatformDesktop, HardwareEnvironment::Windows);
    LogCatcher log;
    fixture.machine()->changeDayLightTime();
    QVERIFY(log.contains(QStringLiteral("Cannot execute"), LogLevel::Warning));
    QVERIFY(fixture.machine()->midnightOperations()->isArmed());
}

void TestMachineTimeAndTelemetry::evadtsFilter()
{
    Fixture fixture(HardwareEnvironment::PlatformDesktop);
    QCOMPARE(fixture.machine()->property("evadtsFilter").toStringList(),
        (QStringList { "Sales", "FreeVend", "TestVend", "CashAudit", "Ingredients", "VendTokens" }));
}

QTEST_GUILESS_MAIN(TestMachineTimeAndTelemetry)

#include "tst_machinetimeandtelemetry.moc"
