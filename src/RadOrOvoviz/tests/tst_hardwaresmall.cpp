/*
 * Checks the hardware accessors against one bridge environment that the test cases share; init()
 * puts back the desktop platform, the first group and the recorded process runner before each run.
 * The settings tests write through an accessor and compare up to three views of the result: what
 * the accessor reads, what the core configuration holds and what the rows of the SQLite group file
 * contain. The refused-store test makes one table reject writes and expects memory and file to
 * stay as they were. The disk space tests script the output of the process on the board platform,
 * and the last one runs the real program.
 */
#include "BridgeTestEnvironment.h"
#include "LogLineCatcher.h"
#include "SqliteShell.h"
#include "SystemRootFixture.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogLevel.h"
#include "WindowsTools.h"
#include "bridge/hardware/Brewer.h"
#include "bridge/hardware/CupConverters.h"
#include "bridge/hardware/CupDispenser.h"
#include "bridge/hardware/CupSensor.h"
#include "bridge/hardware/DADD.h"
#include "bridge/hardware/DiskSpace.h"
#include "bridge/hardware/Door.h"
#include "bridge/hardware/EspressoGroup.h"
#include "bridge/hardware/Fan.h"
#include "bridge/maintenance/SolidWaste.h"
#include "bridge/staticsettings/Date.h"
#include "bridge/staticsettings/DateConverters.h"
#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "daylightsaving/DSTGeneralSettings.h"
#include "daylightsaving/SummerTimeGeneral.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using Usage = kio::hardware::DiskSpace::Usage;

namespace hardwaresmall {

// Keeps the order of logging and drops lines of other levels or modules. Callers compare the whole
// list, so an additional warning or a changed order fails a test as well.
QStringList warningsOf(LogLineCatcher const &log)
{
    QStringList result;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == LogLevel::Warning && line.modules.contains(Log::Global))
            result.append(line.message);
    }
    return result;
}

// The program and its arguments joined by blanks, which is how the fixture looks up scripted
// output and lists the calls. The script picks the partition's line from df -P, squeezes its
// blanks and keeps fields 2 to 4: a line with 1000 blocks, 250 used, 750 available and 25% ends as
// "1000 250 750", without a newline. The text must match the accessor's command exactly.
QString const DataPartitionCommand
    = QStringLiteral("bash -c df -P | grep mmcblk0p7 | tr -s ' ' | cut -d' ' -f 2-4 | tr -d '\\n'");

// The settings accessors whose store a refusing table tests.
enum SettingsAccessor
{
    // The values travel through an int test column and are cast back. A new one needs a case in
    // liveSettings() and in writeOtherSettings() as well as its data rows; without the cases the
    // text is empty and nothing gets written.
    SettingsAccessorFan,
    SettingsAccessorEspressoGroup,
    SettingsAccessorCupSensor,
    SettingsAccessorCupDispenser,
    SettingsAccessorSolidWaste,
    SettingsAccessorSummerTime
};

// An API value that the converter turns into another core value than the current one.
template <typename Converter, typename Internal> auto otherThan(Internal current)
{
    // The const reference also keeps a container alive that is returned by value.
    auto const &values = Converter::convertibleExternalValues();
    for (auto const value : values) {
        // The comparison is made in the core's type, because the current value comes from the core
        // and not from the API.
        if (Converter::toInternalOrThrow(value) != current)
            return value;
    }
    // Reached when no value differs, as with a converter that knows a single value; the caller
    // then writes the current value again. The list must hold at least one value, since its first
    // element is read here.
    return *values.begin();
}

// The live values an accessor writes, as the core holds them.
QString liveSettings(SettingsAccessor accessor)
{
    // A configuration must be loaded, because the pointers below are followed without a check.
    Configuration *const configuration = gCoreEnv->configuration();
    MachineSettings *const machine = configuration->machineSettings();
    QStringList values;
    switch (accessor) {
    case SettingsAccessorFan:
        // Flags become 1 or 0, so management on, not always on and a duration of 600 read as
        // "1|0|600" after the join.
        values << QString::number(machine->isCPUFanManagementOn()) << QString::number(machine->fanAlwaysOn())
               << QString::number(machine->fanDuration());
        break;
    case SettingsAccessorEspressoGroup:
        values << QString::number(machine->espressoSettings()->pregrinding())
               << QString::number(machine->espressoSettings()->grinderSensor())
               << QString::number(machine->boostEspressoWater());
        break;
    case SettingsAccessorCupSensor:
        // The three values live in three modules: the physical machine, the machine settings and
        // the general settings. That is why the cup sensor has three rows in the refused-store
        // data, one for each table.
        values << QString::number(configuration->physicalMachine()->cupSensorMode())
               << QString::number(machine->cupSensorSensibility())
               << QString::number(configuration->generalSettings()->forceErogationRule());
        break;
    case SettingsAccessorCupDispenser: {
        CupDispenserSettings const *const cups = machine->cupDispenserSettings();
        values << QString::number(cups->milliseconds(CupDispenserSettings::CupSettling))
               << QString::number(cups->milliseconds(CupDispenserSettings::WaitingCupPresence));
        break;
    }
    case SettingsAccessorSolidWaste:
        values << QString::number(machine->wasteBucketFull()) << QString::number(machine->wasteBucketWarning());
        break;
    case SettingsAccessorSummerTime: {
        DSTGeneralSettings *const dst = configuration->dstGeneralSettings();
        // The switch belongs to the general settings, while the zone and the rules belong to the
        // DST settings. A store therefore touches two tables.
        values << QString::number(configuration->generalSettings()->automaticSummerTime())
               << QString::number(dst->timeZone());
        // Three numbers for the start and three for the end, which makes eight fields with the
        // switch and the zone.
        for (SummerTimeGeneral const *rule : { dst->summerTimeGeneralStart(), dst->summerTimeGeneralEnd() })
            values << QString::number(rule->day()) << QString::number(rule->week()) << QString::number(rule->month());
        break;
    }
    }
    // The separator keeps neighbouring numbers apart: 1 and 23 would otherwise read the same as 12
    // and 3.
    return values.join(QLatin1Char('|'));
}

// Other values than the live ones, through the accessor.
void writeOtherSettings(SettingsAccessor accessor)
{
    Configuration *const configuration = gCoreEnv->configuration();
    switch (accessor) {
    case SettingsAccessorFan: {
        bridge::hardware::Fan fan(nullptr);
        kio::hardware::Fan::Settings settings = fan.settings();
        // The fields are filled by position, so the order must follow the declaration of Settings.
        // Each one differs from the live value: on, not always on and 600 become off, always on
        // and 607. After a refused store the live values are unchanged, so a second call writes
        // the same set again.
        fan.setSettings({ !settings.cpuFanManagementOn, !settings.fanAlwaysOn, settings.fanDuration + 7 });
        break;
    }
    case SettingsAccessorEspressoGroup: {
        bridge::hardware::EspressoGroup group(nullptr);
        kio::hardware::EspressoGroup::Settings const settings = group.settings();
        group.setSettings({ !settings.pregrinding, !settings.grinderSensor, !settings.boostEspressoWater });
        break;
    }
    case SettingsAccessorCupSensor: {
        using namespace bridge::hardware;
        bridge::hardware::CupSensor sensor(nullptr);
        kio::hardware::CupSensor::Settings settings;
        // These are enumerations that cannot be flipped or added to, so another convertible value
        // is looked up for each of them.
        settings.mode = otherThan<CupSensorModeConverter>(configuration->physicalMachine()->cupSensorMode());
        settings.sensitivity
            = otherThan<CupSensitivityConverter>(configuration->machineSettings()->cupSensorSensibility());
        settings.erogationRule
            = otherThan<ErogationRuleConverter>(configuration->generalSettings()->forceErogationRule());
        sensor.setSettings(settings);
        break;
    }
    case SettingsAccessorCupDispenser: {
        bridge::hardware::CupDispenser dispenser(nullptr);
        kio::hardware::CupDispenser::Settings const settings = dispenser.settings();
        dispenser.setSettings({ settings.cupSettlingTime + 3, settings.waitingCupPresenceTime + 4 });
        break;
    }
    case SettingsAccessorSolidWaste: {
        bridge::maintenance::SolidWaste waste(nullptr);
        MachineSettings const *const machine = configuration->machineSettings();
        // Taken from the core and not from the accessor, so that both thresholds are sure to
        // differ from the live ones: 20 and 15 would become 25 and 18.
        kio::maintenance::SolidWaste::Thresholds const thresholds { machine->wasteBucketFull() + 5,
            machine->wasteBucketWarning() + 3 };
        kio::maintenance::SolidWaste::Settings settings;
        // The API has one set of thresholds for each unit. Only the set of the unit in use is
        // filled; the other stays as a new Settings object has it.
        if (waste.unit() == kio::maintenance::SolidWaste::Unit::Grams)
            settings.settingsInGramsOpt = thresholds;
        else
            settings.settingsInDispensingsOpt = thresholds;
        waste.setSettings(settings);
        break;
    }
    case SettingsAccessorSummerTime: {
        using namespace bridge::staticsettings;
        DSTGeneralSettings *const dst = configuration->dstGeneralSettings();
        kio::staticsettings::Date::Dst rule;
        rule.timeZone = otherThan<TimeZoneConverter>(dst->timeZone());
        // Day, week and month are changed one by one, so that no part of a transition keeps its
        // live value.
        auto const other = [](SummerTimeGeneral const *current) {
            kio::staticsettings::Date::Transition transition;
            transition.day = otherThan<DstDayConverter>(current->day());
            transition.week = otherThan<DstWeekConverter>(current->week());
            transition.month = otherThan<DstMonthConverter>(current->month());
            return transition;
        };
        rule.start = other(dst->summerTimeGeneralStart());
        rule.end = other(dst->summerTimeGeneralEnd());
        // The temporary accessor lives until the end of this statement, which covers the whole
        // store.
        Date(nullptr).setDst(rule);
        break;
    }
    }
}

} // namespace hardwaresmall

using namespace hardwaresmall;

// The brewer, door, delivery-area door, espresso group, fan and disk space accessors on the bridge's environment;
// and, for a refused store, the settings accessors that write the group's settings rows.
class TestHardwareSmall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void brewer();
    void door();
    void deliveryAreaDoor();
    void espressoGroupKeptOverReload_data();
    void espressoGroupKeptOverReload();
    void fanStoredAndReadBack();
    void refusedStoreChangesNothing_data();
    void refusedStoreChangesNothing();
    void settingsWithoutConfiguration();

    void diskSpaceOnDesktop();
    void diskSpaceOnBoard_data();
    void diskSpaceOnBoard();
    void diskSpaceMissingProgram();
    void diskSpaceTimeOut();
    void diskSpaceRealRun();

private:
    // These helpers ask the environment at each call. A pointer kept over a reload() could belong
    // to a configuration that is no longer loaded.
    Configuration *configuration() const { return m_environment->gui().configuration(); }
    Machine *machine() const { return m_environment->gui().machine(); }
    SystemRootFixture *system() const { return m_environment->gui().system(); }
    // The detour over the second group makes the first one load again, so that values read
    // afterwards come from the file and not from memory. The first failure ends the chain; init()
    // then brings the first group back for the next test.
    bool reload() { return m_environment->loadSecondGroup() && m_environment->loadFirstGroup(); }

    // Made in initTestCase() and shared by the test cases. init() does not itself set back
    // settings that a test has stored, so a test must write the values it relies on.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestHardwareSmall::initTestCase()
{
    // The constructor reports trouble through error(). A failed check here makes Qt Test skip the
    // test functions, which would otherwise work on a half-built environment.
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

void TestHardwareSmall::init()
{
    // Runs before each data row too. The board tests leave the board platform set, and
    // diskSpaceOnDesktop() needs the desktop one.
    m_environment->setPlatform(HardwareEnvironment::PlatformDesktop);
    // settingsWithoutConfiguration() ends with no group loaded, and a reload() that fails may stop
    // on the second group.
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(configuration());
    // Puts the fixture's runner back in place of one that a test has set. The recorded calls are
    // dropped next, because the disk space tests compare the complete list of calls.
    system()->installRunner();
    system()->clearCalls();
}

void TestHardwareSmall::cleanupTestCase()
{
    // Only messages that mention a QML file or a resource path count. They are read before the
    // reset below, since the environment holds them.
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

void TestHardwareSmall::brewer()
{
    bridge::hardware::Brewer brewer(nullptr);
    ErogationManager *const manager = machine()->erogationManager();
    // The flag is set to both values, so the result does not depend on the position the machine
    // starts with.
    manager->setCupCarrierInHomePosition(false);
    QVERIFY(!brewer.initAvailable());
    manager->setCupCarrierInHomePosition(true);
    QVERIFY(brewer.initAvailable());
    // Cleared first, so that the flag found set below can only come from skipRestart().
    machine()->setEspressoBrewerInitPrompted(false);
    brewer.skipRestart();
    QVERIFY(machine()->espressoBrewerInitPrompted());
    brewer.restartBrewer();
}

void TestHardwareSmall::door()
{
    bridge::hardware::Door door(nullptr);
    // Without this check the comparison below would also hold if both sides were false.
    QVERIFY(door.canOpen());
    QCOMPARE(door.canOpen(), machine()->canEnterInServiceMenu());
    QVERIFY(!door.isOpened());
    door.simulateOpened();
    QVERIFY(door.isOpened());
    QVERIFY(machine()->doorOpened());
    // The machine closes it again by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!door.isOpened(), 10000);
    // Opened once more, because the machine has closed the door in the meantime. No wait lies
    // between this and simulateClosed(), so the closing is the work of that call and not of the
    // machine.
    door.simulateOpened();
    QVERIFY(door.isOpened());
    door.simulateClosed();
    QVERIFY(!door.isOpened());
}

void TestHardwareSmall::deliveryAreaDoor()
{
    core::dadd::DeliveryAreaDoorDeviceManager *const manager = machine()->erogationManager()->daddManager();
    bridge::hardware::DADD dadd(nullptr);
    // The spies must be connected before the signals are emitted.
    QSignalSpy enabled(&dadd, &kio::hardware::DADD::enabledChanged);
    QSignalSpy status(&dadd, &kio::hardware::DADD::statusChanged);
    QCOMPARE(dadd.enabled(), manager->enabled());
    QCOMPARE(dadd.status(), manager->isDoorClosed());
    // Emitted by hand, as there is no device to cause them. If one manager signal raised both
    // accessor signals, a count would reach 2.
    emit manager->enabledChanged();
    emit manager->doorStatusChanged();
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(status.count(), 1);
    // Without a door device the moves change nothing and the door does not read closed.
    dadd.openDoor();
    dadd.closeDoor();
    // Compared with the manager and not with a fixed value, because the accessor is expected to
    // pass on what the manager says.
    QCOMPARE(dadd.status(), manager->isDoorClosed());
}

void TestHardwareSmall::espressoGroupKeptOverReload_data()
{
    QTest::addColumn<bool>("pregrinding");
    QTest::addColumn<bool>("grinderSensor");
    QTest::addColumn<bool>("boostWater");
    QTest::newRow("all on") << true << true << true;
    // The uniform rows cannot show two swapped fields. Here the grinder sensor differs from the
    // other two, so a swap with either of them fails.
    QTest::newRow("mixed") << false << true << false;
    QTest::newRow("all off") << false << false << false;
}

void TestHardwareSmall::espressoGroupKeptOverReload()
{
    QFETCH(bool, pregrinding);
    QFETCH(bool, grinderSensor);
    QFETCH(bool, boostWater);
    // The opposite first, so that each value must be written.
    {
        // This accessor is gone before the next one is made, so the second store cannot lean on
        // anything the first object remembers.
        bridge::hardware::EspressoGroup group(nullptr);
        group.setSettings({ !pregrinding, !grinderSensor, !boostWater });
    }
    bridge::hardware::EspressoGroup group(nullptr);
    group.setSettings({ pregrinding, grinderSensor, boostWater });
    // The accessor outlives the reload, so settings() has to find the configuration that is loaded
    // at the time of the call.
    QVERIFY(reload());
    kio::hardware::EspressoGroup::Settings const read = group.settings();
    QCOMPARE(read.pregrinding, pregrinding);
    QCOMPARE(read.grinderSensor, grinderSensor);
    QCOMPARE(read.boostEspressoWater, boostWater);
    // Read from the core as well, so that an accessor returning its own copy of the values would
    // not be enough.
    QCOMPARE(configuration()->machineSettings()->espressoSettings()->pregrinding(), pregrinding);
    // What the file itself holds after the reload.
    QCOMPARE(sqliteshell::run(m_environment->gui().groupFile(),
                 QStringLiteral("SELECT e.pregrinding, e.grinder_sensor, m.boost_espresso_water FROM "
                                "Espresso_Settings e JOIN Machine_Settings m ON e.id_machine_settings = "
                                "m.id_machine_settings WHERE m.id_configuration = %1")
                     .arg(configuration()->id()))
                 .trimmed(),
        QStringLiteral("%1|%2|%3").arg(int(pregrinding)).arg(int(grinderSensor)).arg(int(boostWater)));
}

void TestHardwareSmall::fanStoredAndReadBack()
{
    bridge::hardware::Fan fan(nullptr);
    // Must exist before the store, since it is the store that logs the line counted below.
    LogLineCatcher log;
    fan.setSettings({ true, false, 600 });
    // No board protocol here: the send is refused, the settings stay stored, with one Error line.
    int refusedSends = 0;
    // Only the expected message is counted, so other lines in the log do not matter. Each
    // comparison adds 0 or 1.
    for (LogLineCatcher::Line const &line : log.lines) {
        refusedSends += line.level == LogLevel::Error
            && line.message.contains(QLatin1String("The fan settings are stored but were not sent to the board"));
    }
    QCOMPARE(refusedSends, 1);
    // Read before any reload, which shows that the setter itself has written the row. A fan_mode
    // of 0 stands beside fanAlwaysOn being false.
    QCOMPARE(sqliteshell::run(m_environment->gui().groupFile(),
                 QStringLiteral("SELECT cpu_fan_manage, fan_mode, fan_duration FROM Machine_Settings WHERE "
                                "id_configuration = %1")
                     .arg(configuration()->id()))
                 .trimmed(),
        QStringLiteral("1|0|600"));
    QVERIFY(reload());
    kio::hardware::Fan::Settings const read = fan.settings();
    QVERIFY(read.cpuFanManagementOn);
    QVERIFY(!read.fanAlwaysOn);
    // QCOMPARE wants the same type on both sides, hence the cast of the literal.
    QCOMPARE(read.fanDuration, std::int64_t(600));
    // All three values differ from the first round, so what is read now cannot be left over from
    // it.
    fan.setSettings({ false, true, 45 });
    QVERIFY(reload());
    QCOMPARE(fan.settings().fanDuration, std::int64_t(45));
    QVERIFY(fan.settings().fanAlwaysOn);
}

void TestHardwareSmall::refusedStoreChangesNothing_data()
{
    QTest::addColumn<int>("accessor");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("failure");
    // Each row names the accessor, the one table that refuses and the error expected. An accessor
    // that writes several tables has a row for each, because the rows in its other tables must end
    // unchanged too, whichever store is refused.
    QTest::newRow("fan") << int(SettingsAccessorFan) << "Machine_Settings"
                         << "Failed to store the fan settings";
    QTest::newRow("espresso group, machine row") << int(SettingsAccessorEspressoGroup) << "Machine_Settings"
                                                 << "Failed to store the espresso group settings";
    QTest::newRow("espresso group, espresso row") << int(SettingsAccessorEspressoGroup) << "Espresso_Settings"
                                                  << "Failed to store the espresso group settings";
    QTest::newRow("cup sensor, mode") << int(SettingsAccessorCupSensor) << "Physical_Machine"
                                      << "Failed to store the cup sensor settings";
    QTest::newRow("cup sensor, sensitivity") << int(SettingsAccessorCupSensor) << "Machine_Settings"
                                             << "Failed to store the cup sensor settings";
    QTest::newRow("cup sensor, dispensing rule") << int(SettingsAccessorCupSensor) << "General_Settings"
                                                 << "Failed to store the cup sensor settings";
    QTest::newRow("cup dispenser") << int(SettingsAccessorCupDispenser) << "Json_Persistent_Settings"
                                   << "Failed to store the cup dispenser times";
    QTest::newRow("solid waste") << int(SettingsAccessorSolidWaste) << "Machine_Settings"
                                 << "Failed to store the solid waste thresholds";
    QTest::newRow("summer time rule") << int(SettingsAccessorSummerTime) << "Json_Persistent_Settings"
                                      << "Failed to store the summer time settings";
    QTest::newRow("summer time switch") << int(SettingsAccessorSummerTime) << "General_Settings"
                                        << "Failed to store the summer time settings";
}

// A refused row leaves the live settings, and what any later save writes, as they were.
void TestHardwareSmall::refusedStoreChangesNothing()
{
    QFETCH(int, accessor);
    QFETCH(QString, table);
    QFETCH(QString, failure);
    Configuration *const current = configuration();
    // Writes six modules from memory and stops at the first one that is refused, so true means
    // that all of them are stored.
    auto const saveAll = [current] {
        return current->saveMachineSettings() && current->saveEspressoSettings() && current->savePhysicalMachine()
            && current->saveGeneralSettings() && current->saveCupDispenserSettings()
            && current->saveDSTGeneralSettings(current->dstGeneralSettings());
    };
    // Whole tables are dumped, not just the row of this configuration, so a change to any row of
    // the five shows up.
    auto const file = [this] {
        QStringList dump;
        for (char const *name : { "Machine_Settings", "Espresso_Settings", "Physical_Machine", "General_Settings",
                 "Json_Persistent_Settings" })
            dump << sqliteshell::run(m_environment->gui().groupFile(), QStringLiteral("SELECT * FROM ") + name);
        return dump.join(QLatin1Char('\n'));
    };
    // Brings the file in line with memory before the snapshots. Otherwise the second saveAll()
    // could change the file for reasons that have nothing to do with the refused store.
    QVERIFY(saveAll());
    QString const live = liveSettings(SettingsAccessor(accessor));
    QString const stored = file();

    QVERIFY(m_environment->runOnGroup(BridgeTestEnvironment::refuseWrites(table)));
    // Lifts the refusal when a check returns early; a table left refusing would break the tests
    // that follow. On the normal path the table is already allowed again below, and the guard
    // repeats this with its result ignored.
    auto const allow
        = qScopeGuard([this, table] { m_environment->runOnGroup(BridgeTestEnvironment::allowWrites(table)); });
    LogLineCatcher log;
    writeOtherSettings(SettingsAccessor(accessor));
    // Has to come before saveAll(), which writes the refused table too.
    QVERIFY(m_environment->runOnGroup(BridgeTestEnvironment::allowWrites(table)));
    int errors = 0;
    for (LogLineCatcher::Line const &line : log.lines)
        errors += line.level == LogLevel::Error && line.message.contains(failure) ? 1 : 0;
    // One line for the whole operation, however many tables the accessor writes.
    QCOMPARE(errors, 1);
    QCOMPARE(liveSettings(SettingsAccessor(accessor)), live);
    QCOMPARE(file(), stored);
    // A later save of one value of a module writes the others as memory holds them.
    QCOMPARE(m_environment->modulesUnlikeTheFile(), QStringList());
    QVERIFY(saveAll());
    // Catches a value left behind in memory even if liveSettings() does not list it, because
    // saveAll() would have carried it into the file.
    QCOMPARE(file(), stored);
    // A later change goes through.
    writeOtherSettings(SettingsAccessor(accessor));
    // Proves that the same call does change memory and file once the table accepts writes. Without
    // this the test would also pass if writeOtherSettings() did nothing.
    QVERIFY(liveSettings(SettingsAccessor(accessor)) != live);
    QVERIFY(file() != stored);
}

void TestHardwareSmall::settingsWithoutConfiguration()
{
    // The accessors are made after the unloading, so their constructors must cope without a
    // configuration as well. init() loads the first group again for the next test.
    QVERIFY(m_environment->unloadGroup());
    bridge::hardware::Fan fan(nullptr);
    bridge::hardware::EspressoGroup group(nullptr);
    LogLineCatcher log;
    kio::hardware::Fan::Settings const fanRead = fan.settings();
    // A read without a configuration gives false and 0 and does not fail.
    QVERIFY(!fanRead.cpuFanManagementOn && !fanRead.fanAlwaysOn && fanRead.fanDuration == 0);
    fan.setSettings({ true, true, 5 });
    kio::hardware::EspressoGroup::Settings const groupRead = group.settings();
    QVERIFY(!groupRead.pregrinding && !groupRead.grinderSensor && !groupRead.boostEspressoWater);
    group.setSettings({ true, true, true });
    // Each of the four calls logs one warning that begins with the full signature of the method. A
    // changed parameter type or const therefore changes the expected text, and the list follows
    // the order of the calls.
    QString const refused = QStringLiteral(" Configuration is not loaded. Operation canceled. ");
    QCOMPARE(warningsOf(log),
        QStringList({ "virtual kio::hardware::Fan::Settings bridge::hardware::Fan::settings() const" + refused,
            "virtual void bridge::hardware::Fan::setSettings(const kio::hardware::Fan::Settings&)" + refused,
            "virtual kio::hardware::EspressoGroup::Settings bridge::hardware::EspressoGroup::settings() const"
                + refused,
            "virtual void bridge::hardware::EspressoGroup::setSettings(const "
            "kio::hardware::EspressoGroup::Settings&)"
                + refused }));
}

void TestHardwareSmall::diskSpaceOnDesktop()
{
    bridge::hardware::DiskSpace disk(nullptr);
    auto const usage = disk.read();
    QVERIFY(usage);
    // Fixed figures on the desktop. The total and the used bytes exceed 2147483647, so they need
    // more than a signed 32-bit integer.
    QCOMPARE(usage->total, std::uint64_t(3088115470ULL));
    QCOMPARE(usage->used, std::uint64_t(2495818042ULL));
    QCOMPARE(usage->available, std::uint64_t(592297428ULL));
    QCOMPARE(usage->used + usage->available, usage->total);
    // The desktop figures must come without starting a process.
    QVERIFY(system()->calls().isEmpty());
}

void TestHardwareSmall::diskSpaceOnBoard_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("warning");
    // The blank at the end belongs to the logged message, here and in the next text.
    QString const empty = QStringLiteral("Reading disk space failed: process returned an empty set ");
    QString const invalid = QStringLiteral("Reading disk space failed: process returned an invalid set ");
    int const fenzo = HardwareEnvironment::NewFenzo;
    QTest::newRow("good figures") << fenzo << QByteArray("1000 250 750") << true << QString();
    QTest::newRow("nothing") << fenzo << QByteArray() << false << empty;
    QTest::newRow("two fields") << fenzo << QByteArray("1000 250") << false << invalid;
    QTest::newRow("four fields") << fenzo << QByteArray("1000 250 750 25%") << false << invalid;
    // Split at each single blank this gives 1000, an empty field, 250 and 750, which is four
    // fields and not three. The command's tr -s squeezes such blanks beforehand.
    QTest::newRow("double blank") << fenzo << QByteArray("1000  250 750") << false << invalid;
    // Only the number of fields decides whether a reading is valid: "abc" and "x7" count as 0 and
    // no warning is logged.
    QTest::newRow("text fields read as 0") << fenzo << QByteArray("abc 250 x7") << true << QString();
    // The length is given because a plain C string would end at the NUL and leave "1000 25". The
    // 12 bytes keep three fields, of which the middle one reads as 0 and not as 25.
    QTest::newRow("NUL byte inside a field") << fenzo << QByteArray("1000 25\0 750", 12) << true << QString();
}

void TestHardwareSmall::diskSpaceOnBoard()
{
    QFETCH(int, model);
    QFETCH(QByteArray, output);
    QFETCH(bool, present);
    QFETCH(QString, warning);
    // The row does not set the model; it only makes sure that the environment runs as the one
    // expected.
    QCOMPARE(int(gHardwareEnv->machineModel()), model);
    QString const line = DataPartitionCommand;
    // Stored under the complete command line, so it must be in place before read() starts the
    // process.
    system()->setOutput(line, output);
    m_environment->setPlatform(HardwareEnvironment::PlatformBoard);
    bridge::hardware::DiskSpace disk(nullptr);
    LogLineCatcher log;
    auto const usage = disk.read();
    QCOMPARE(system()->commandLines(), QStringList({ line }));
    // The joined line does not show where one argument ends and the next begins. bash takes only
    // the one argument after -c as its script, so the pipeline must arrive in a single piece.
    QList<WindowsTools::Invocation> const calls = system()->calls();
    QCOMPARE(calls.first().program, QStringLiteral("bash"));
    QCOMPARE(calls.first().arguments.size(), 2);
    QCOMPARE(calls.first().arguments.first(), QStringLiteral("-c"));
    QCOMPARE(bool(usage), present);
    QCOMPARE(warningsOf(log), warning.isEmpty() ? QStringList() : QStringList({ warning }));
    // df -P counts blocks of 1024 bytes: 1000, 250 and 750 blocks make 1024000, 256000 and 768000
    // bytes. The branches cover only rows that yield a usage, so an empty optional is not
    // dereferenced.
    if (output == "1000 250 750") {
        QCOMPARE(usage->total, std::uint64_t(1024000));
        QCOMPARE(usage->used, std::uint64_t(256000));
        QCOMPARE(usage->available, std::uint64_t(768000));
    } else if (output.contains('\0')) {
        QCOMPARE(usage->total, std::uint64_t(1024000));
        QCOMPARE(usage->used, std::uint64_t(0));
        QCOMPARE(usage->available, std::uint64_t(768000));
    } else if (output == "abc 250 x7") {
        QCOMPARE(usage->total, std::uint64_t(0));
        QCOMPARE(usage->used, std::uint64_t(256000));
        QCOMPARE(usage->available, std::uint64_t(0));
    }
}

void TestHardwareSmall::diskSpaceMissingProgram()
{
    // A program that cannot be started ends in the same warning as one that prints nothing.
    system()->addMissingProgram(QStringLiteral("bash"));
    m_environment->setPlatform(HardwareEnvironment::PlatformBoard);
    bridge::hardware::DiskSpace disk(nullptr);
    LogLineCatcher log;
    QVERIFY(!disk.read());
    QCOMPARE(warningsOf(log), QStringList({ "Reading disk space failed: process returned an empty set " }));
}

void TestHardwareSmall::diskSpaceTimeOut()
{
    m_environment->setPlatform(HardwareEnvironment::PlatformBoard);
    QList<WindowsTools::Invocation> seen;
    // Reports a timeout together with three well-formed fields, so the test fails if the output is
    // used in spite of the timeout.
    WindowsTools::setRunner([&seen](WindowsTools::Invocation const &invocation) {
        seen.append(invocation);
        WindowsTools::Outcome outcome;
        outcome.started = true;
        outcome.timedOut = true;
        outcome.standardOutput = "1 2 3";
        return outcome;
    });
    bridge::hardware::DiskSpace disk(nullptr);
    LogLineCatcher log;
    auto const usage = disk.read();
    // Done before the first check: a failing check leaves the function, and the runner above would
    // keep a reference to the destroyed list.
    system()->installRunner();
    QVERIFY(!usage);
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen.first().captureOutput);
    // The time allowed must be positive and may be shorter than ProcessTimeout, but not longer.
    QVERIFY(seen.first().timeoutMs > 0);
    QVERIFY(seen.first().timeoutMs <= bridge::hardware::DiskSpace::ProcessTimeout);
    QCOMPARE(warningsOf(log), QStringList({ "Reading disk space failed: process timed out " }));
}

void TestHardwareSmall::diskSpaceRealRun()
{
    QString const bash = QStandardPaths::findExecutable(QStringLiteral("bash"));
    if (bash.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("df")).isEmpty())
        QSKIP("bash or df missing");
    // Lets the fixture start the bash found on this computer, so that the pipeline really runs
    // instead of being answered with scripted text.
    system()->setRealProgram(QStringLiteral("bash"), bash);
    m_environment->setPlatform(HardwareEnvironment::PlatformBoard);
    bridge::hardware::DiskSpace disk(nullptr);
    LogLineCatcher log;
    auto const usage = disk.read();
    // Taken out before the checks, so that a failure does not leave the real program in the shared
    // fixture.
    system()->removeRealProgram(QStringLiteral("bash"));
    // The computer has no board partition: its line is missing.
    QVERIFY(!usage);
    QCOMPARE(warningsOf(log), QStringList({ "Reading disk space failed: process returned an empty set " }));
}

// The class with Q_OBJECT is declared in this source file, so its moc file has to be included
// after it.
QTEST_MAIN(TestHardwareSmall)

#include "tst_hardwaresmall.moc"
