/*
 * Exercises a Machine's time zone queries, factory settings, removal of database and init file,
 * and the long button press, on temporary folders with canned program output. Most tests build a
 * fixture, put files or runner output in place, call a Machine method, then compare its result,
 * the files on disk and the lines LogCatcher gathered. Where the long press ends the process,
 * longPress hands a case name to a child, in which deathCase sets the scene and an exit handler
 * prints what became of the file. The fixture comes first in a test, since the globals path and
 * gHardwareEnv are used right after it.
 */
#include "BoardBench.h"
#include "DeathTest.h"
#include "LoadedBoardFixture.h"
#include "LogCatcher.h"
#include "TestCoreEnvironment.h"

#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/InputsCheck.h"
#include "machine/InputsReferenceTable.h"
#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogLevel.h"
#include "Path.h"
#include "canbus/CanDispatchRule.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Writes the file, its folders made.
bool writeFile(QString const &name, QByteArray const &contents)
{
    // The result of mkpath is not looked at, because a missing folder makes the open below fail
    // and so returns false. A name such as "init.ini/inside" turns "init.ini" into a folder, which
    // the tests use to block a removal.
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

QByteArray const Zones = "Africa/Abidjan\nEurope/Rome\nUTC\n";

// A machine on the path table of a temporary application folder, with the recording runner and system root.
class Fixture
{
public:
    // The core member is built before the body runs, which matters because the body already goes
    // through gHardwareEnv and path. The three folders are made here so that a test can tell a
    // refused write from a missing folder.
    explicit Fixture(bool timeDateCtl = true)
        : core(options())
    {
        gHardwareEnv->hardwareSettings()->setHasTimeDateCtl(timeDateCtl);
        QDir().mkpath(path->machineDatabasePath());
        QDir().mkpath(path->configurationsPath());
        QDir().mkpath(QFileInfo(path->machineFactorySettingsFile()).absolutePath());
    }
    static CoreEnvironmentOptions options()
    {
        CoreEnvironmentOptions made;
        made.coreModules = CoreEnvironment::MachineModule;
        return made;
    }
    Machine *machine() const { return core.environment()->machine(); }
    SystemRootFixture *system() const { return core.system(); }
    int timedatectlRuns() const { return system()->commandLines().filter(QStringLiteral("timedatectl")).size(); }
    // No separator is added, so this relies on configurationsPath() ending in one; deleteInitFile
    // joins its names the same way.
    static QString initFile() { return path->configurationsPath() + QStringLiteral("init.ini"); }

    CoreEnvironmentFixture core;
};

// Cases that end the process, run in a child; the child reports whether "init.ini" is still there when it
// ends.
QString s_initFile;

// An exit handler takes no arguments, so the name comes from s_initFile. QFile::exists is also
// true for a folder, which is what the blocked case reports as "yes".
void reportInitFile() { std::printf("init.ini present at exit: %s\n", QFile::exists(s_initFile) ? "yes" : "no"); }

// Runs in the child process. A name that matches neither case returns without printing the report,
// so longPress would then fail on the missing line; the names here and in longPress_data must stay
// the same.
void deathCase(QString const &name)
{
    bool const blocked = name == QLatin1String("longPressFolder");
    if (name == QLatin1String("longPress") || blocked) {
        // Never deleted, so that no destructor of the fixture runs before the exit handler looks
        // for the file.
        auto *fixture = new Fixture;
        s_initFile = Fixture::initFile();
        // A folder of that name stays: the program ends all the same.
        writeFile(blocked ? s_initFile + QStringLiteral("/inside") : s_initFile, "[General]\nlast=7\n");
        // Registered before the press, as that call is not expected to return. The handler runs
        // only on an ordinary exit, so its line in the output also shows that the process was not
        // aborted.
        std::atexit(reportInitFile);
        // Pushes out what is buffered so far, so it is not lost should the process end without
        // flushing stdout.
        std::fflush(stdout);
        fixture->machine()->onMachineButtonLongPressed();
    }
}

} // namespace

// Time zones, factory settings, deleting the machine database and the last configuration, the long press.
class TestMachineFactory : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration, calling a slot's "_data" partner first
    // and then the slot once per row.
    void timezonesOnDesktop();
    void timezones_data();
    void timezones();
    void timezonesTimeLimit();
    void factorySettings();
    void factorySettingsWriteFails();
    void factorySettingsRefreshInputsAndAddresses();
    void deleteMachineDatabase_data();
    void deleteMachineDatabase();
    void deleteInitFile_data();
    void deleteInitFile();
    void longPress_data();
    void longPress();
    void longPressAfterInstallationCheck();
};

// Without timedatectl nothing is started.
void TestMachineFactory::timezonesOnDesktop()
{
    Fixture fixture(false);
    // Both the list and the zone file are supplied, so the empty results below come from the
    // switched-off flag and not from missing data.
    fixture.system()->setOutput(QStringLiteral("timedatectl list-timezones"), Zones);
    QVERIFY(writeFile(zttools::system::SystemRoot::path(QStringLiteral("/etc/timezone")), "UTC\n"));
    QVERIFY(fixture.machine()->getAllTimezones().isEmpty());
    QVERIFY(fixture.machine()->getTimezone().isEmpty());
    QCOMPARE(fixture.timedatectlRuns(), 0);
}

// "list" is what timedatectl prints, "file" tells whether /etc/timezone exists, "current" is its
// content; "zones" and "zone" are the expected answers. The zero-byte row passes a length, since a
// QByteArray made from the bare literal would end at the zero.
void TestMachineFactory::timezones_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("file");
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<QStringList>("zones");
    QTest::addColumn<QString>("zone");

    QStringList const all { "Africa/Abidjan", "Europe/Rome", "UTC" };
    QTest::newRow("listed zone") << Zones << true << QByteArray("Europe/Rome\n") << all << "Europe/Rome";
    QTest::newRow("no line break") << Zones << true << QByteArray("UTC") << all << "UTC";
    // The last line wins, even an empty one.
    QTest::newRow("last line") << Zones << true << QByteArray("Europe/Rome\nUTC\n") << all << "UTC";
    // One line break is taken as the end of the last line, two leave an empty last line.
    // "Europe/Rome\n\n" therefore gives an empty zone, although the line before it is listed.
    QTest::newRow("last line empty") << Zones << true << QByteArray("Europe/Rome\n\n") << all << "";
    // The zone in the file counts only if the list holds it, so a well-formed but unknown name
    // yields an empty string.
    QTest::newRow("zone not listed") << Zones << true << QByteArray("Mars/Olympus\n") << all << "";
    QTest::newRow("case matters") << Zones << true << QByteArray("utc\n") << all << "";
    QTest::newRow("missing file") << Zones << false << QByteArray() << all << "";
    // Empty lines and what follows a zero byte are dropped.
    QTest::newRow("empty lines and a zero byte")
        << QByteArray("UTC\n\nEurope/Rome\n\0Asia/Tokyo\n", 28) << true << QByteArray("UTC\n")
        << QStringList { "UTC", "Europe/Rome" } << "UTC";
}

void TestMachineFactory::timezones()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, file);
    QFETCH(QByteArray, current);
    QFETCH(QStringList, zones);
    QFETCH(QString, zone);

    Fixture fixture;
    fixture.system()->setOutput(QStringLiteral("timedatectl list-timezones"), list);
    if (file)
        QVERIFY(writeFile(zttools::system::SystemRoot::path(QStringLiteral("/etc/timezone")), current));
    QCOMPARE(fixture.machine()->getAllTimezones(), zones);
    // Run as a program with its argument, within its time limit.
    WindowsTools::Invocation const call = fixture.system()->calls().last();
    QCOMPARE(call.program, QStringLiteral("timedatectl"));
    QCOMPARE(call.arguments, QStringList { "list-timezones" });
    QCOMPARE(call.timeoutMs, Machine::TimezonesTimeLimit);
    // Made after getAllTimezones(), so it catches just what getTimezone() logs. The last check
    // compares with !file and so also demands that the warning stays away when the file exists.
    LogCatcher log;
    QCOMPARE(fixture.machine()->getTimezone(), zone);
    QCOMPARE(log.contains("QString Machine::getTimezone() Unable to open file", LogLevel::Warning), !file);
}

// A list that does not come within its time limit is empty, and so is the zone.
void TestMachineFactory::timezonesTimeLimit()
{
    Fixture fixture;
    QVERIFY(writeFile(zttools::system::SystemRoot::path(QStringLiteral("/etc/timezone")), "UTC\n"));
    // Replaces the fixture's recording runner, so it has to follow the fixture. The outcome
    // carries the full list along with timedOut, which proves that output of a run cut short is
    // discarded rather than parsed.
    WindowsTools::setRunner([](WindowsTools::Invocation const &) {
        WindowsTools::Outcome outcome;
        outcome.started = true;
        outcome.timedOut = true;
        outcome.crashed = true;
        outcome.standardOutput = Zones;
        return outcome;
    });
    LogCatcher log;
    QVERIFY(fixture.machine()->getAllTimezones().isEmpty());
    QVERIFY(log.contains(
        "QStringList Machine::getAllTimezones() can't execute: timedatectl list-timezones", LogLevel::Warning));
    // The file names UTC, but with an empty list there is nothing to match it against, so the zone
    // is empty too.
    QVERIFY(fixture.machine()->getTimezone().isEmpty());
}

void TestMachineFactory::factorySettings()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    // Set before the spies exist, so that "first" counts only the change back to false made by
    // setFactorySettings().
    machine->setIsFactoryFirstStart(true);
    QSignalSpy first(machine, &Machine::isFactoryFirstStartChanged);
    QSignalSpy voltage(machine, &Machine::supplyVoltageChanged);
    QSignalSpy circuit(machine, &Machine::hydraulicCircuitChanged);
    HardwareSettings::SupplyVoltage const volts = HardwareSettings::SupplyVoltage(1);
    Machine::HydraulicCircuit const hydraulic = Machine::HydraulicCircuit(1);
    // The signals are announced only on a change. If the machine already started with these
    // values, the counts of 1 below could not be reached, so the precondition is checked first.
    QVERIFY(volts != machine->supplyVoltage());
    QVERIFY(hydraulic != machine->hydraulicCircuit());

    machine->setFactorySettings(volts, hydraulic, QStringLiteral("SN-42"), QStringLiteral("A-7"));
    QSettings stored(path->machineFactorySettingsFile(), QSettings::IniFormat);
    QCOMPARE(stored.value("supply_voltage").toInt(), int(volts));
    QCOMPARE(stored.value("hydraulic_circuit").toInt(), int(hydraulic));
    QCOMPARE(stored.value("machine_serial_number").toString(), QStringLiteral("SN-42"));
    QCOMPARE(machine->machineAssetNumber(), QStringLiteral("A-7"));
    QVERIFY(!machine->isFactoryFirstStart());
    QCOMPARE(first.count(), 1);
    QCOMPARE(voltage.count(), 1);
    QCOMPARE(circuit.count(), 1);
    QCOMPARE(machine->supplyVoltage(), volts);
    QCOMPARE(machine->hydraulicCircuit(), hydraulic);
    // The model's subtype for the circuit (this model has none for it).
    QCOMPARE(int(gHardwareEnv->hardwareSettings()->modelSubtype()), -1);

    // The same values again: no change announced, the file written anew.
    QVERIFY(QFile::remove(path->machineFactorySettingsFile()));
    // Voltage and circuit stay the same and only the serial number goes from SN-42 to SN-43.
    // Reading SN-43 from the new file shows that the write does not depend on a change being
    // announced.
    machine->setFactorySettings(volts, hydraulic, QStringLiteral("SN-43"), QStringLiteral("A-7"));
    QCOMPARE(first.count(), 1);
    QCOMPARE(voltage.count(), 1);
    QCOMPARE(circuit.count(), 1);
    QSettings again(path->machineFactorySettingsFile(), QSettings::IniFormat);
    QCOMPARE(again.value("machine_serial_number").toString(), QStringLiteral("SN-43"));
}

// A file that cannot be written is logged as an error; the values still take effect.
void TestMachineFactory::factorySettingsWriteFails()
{
    Fixture fixture;
    // A folder in the file's place.
    QVERIFY(QDir().mkpath(path->machineFactorySettingsFile()));
    LogCatcher log;
    fixture.machine()->setFactorySettings(
        HardwareSettings::SupplyVoltage(1), Machine::HydraulicCircuit(1), QStringLiteral("SN"), QString());
    QVERIFY(log.contains("Failed to write the factory settings file", LogLevel::Error));
    QCOMPARE(int(fixture.machine()->hydraulicCircuit()), 1);
}

// The input table and the board addresses follow the stored circuit's subtype (none for this model's settings).
void TestMachineFactory::factorySettingsRefreshInputsAndAddresses()
{
    // This fixture is used instead of Fixture because the test needs an erogation manager with its
    // dispatch rule and a board; the settings folder is therefore made by hand.
    LoadedBoardFixture fixture(LoadedBoardFixture::Options {});
    Machine *machine = fixture.machine();
    QVERIFY(QDir().mkpath(QFileInfo(path->machineFactorySettingsFile()).absolutePath()));
    InputsCheck *inputs = machine->inputsCheck();
    // Reads the table anew at each call, so the same lambda serves before and after the settings
    // change.
    auto const names = [inputs] {
        QStringList made;
        for (int index = 0; index < inputs->inputCount(); ++index)
            made.append(inputs->inputReference(index)->name());
        return made;
    };
    // Starts from a subtype whose table differs from the one expected later: it has the capsule
    // microswitch and lacks the Q6100 input. The two checks after init() make sure the later
    // reversal is a real change.
    gHardwareEnv->setModelSubtype(HardwareSettings::SubtypeNewFenzoTossani);
    inputs->init();
    QVERIFY(names().contains(QStringLiteral("Presence capsule microswitch")));
    QVERIFY(!names().contains(QStringLiteral("Q6100 input")));
    CanDispatchRule *rule = fixture.manager()->canDispatchRule();
    QVERIFY(rule);
    // The cold unit's address is put in on purpose. After the settings change only the board's own
    // address may remain, read through the same rule pointer, so the rule must be updated in
    // place.
    rule->setSourceAddressList(QList<int> { fixture.bench.boardAddress(), BoardBench::ColdUnitAddress });

    machine->setFactorySettings(
        HardwareSettings::SupplyVoltage(1), Machine::NewFenzoSTD, QStringLiteral("SN"), QStringLiteral("A"));
    QCOMPARE(int(gHardwareEnv->hardwareSettings()->modelSubtype()), -1);
    QVERIFY(!names().contains(QStringLiteral("Presence capsule microswitch")));
    QVERIFY(names().contains(QStringLiteral("Q6100 input")));
    QCOMPARE(rule->sourceAddressList(), QList<int> { fixture.bench.boardAddress() });
}

void TestMachineFactory::deleteMachineDatabase_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("blocked"); // a matching entry that cannot be removed
    QTest::addColumn<bool>("result");

    QTest::newRow("database with journals")
        << QStringList { "machine.sqlite", "machine.sqlite-shm", "machine.sqlite-wal" } << false << true;
    QTest::newRow("enciphered database") << QStringList { "machine.machinedb" } << false << true;
    QTest::newRow("nothing to delete") << QStringList {} << false << true;
    QTest::newRow("an entry that cannot be removed") << QStringList { "machine.sqlite" } << true << false;
}

// In the blocked row "old.sqlite" is a folder with a file inside, so it matches by name but cannot
// be removed. Expected are one "deleted" line for machine.sqlite, one error for old.sqlite and the
// result false, while the closing "Machine database deleted" line is logged all the same.
void TestMachineFactory::deleteMachineDatabase()
{
    QFETCH(QStringList, files);
    QFETCH(bool, blocked);
    QFETCH(bool, result);

    Fixture fixture;
    QDir const folder(path->machineDatabasePath());
    for (QString const &name : files)
        QVERIFY(writeFile(folder.filePath(name), "x"));
    // A file with another ending must survive, which guards against emptying the whole folder.
    QVERIFY(writeFile(folder.filePath("notes.txt"), "kept"));
    if (blocked)
        QVERIFY(writeFile(folder.filePath("old.sqlite/inside"), "x"));
    LogCatcher log;
    QCOMPARE(fixture.machine()->deleteMachineDB(), result);
    QVERIFY(log.contains("Deleting machine database...", LogLevel::Warning));
    QVERIFY(log.contains("Machine database deleted", LogLevel::Info));
    QCOMPARE(log.count("  - deleted", LogLevel::Info), files.size());
    QCOMPARE(log.contains("  - failed to delete \"old.sqlite\"", LogLevel::Error), blocked);
    // QDir sorts by name by default, so the expected lists are written in alphabetical order.
    QStringList remaining = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(remaining, blocked ? (QStringList { "notes.txt", "old.sqlite" }) : QStringList { "notes.txt" });
    QVERIFY(!fixture.machine()->machineDatabase()->dbConst().isOpen());
}

// An absent file counts as success and is merely logged at Info. The lines hold "%1" because the
// temporary path is known only once the test has built its fixture; a level of -1 goes with a row
// that expects no line.
void TestMachineFactory::deleteInitFile_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("level");
    QString const missing = QStringLiteral("void Machine::deleteConfigurationInitFile() \"%1\"  doesn't exist.");
    QTest::newRow("present") << "init.ini" << true << QString() << -1;
    QTest::newRow("absent") << QString() << true << missing << int(LogLevel::Info);
    // A folder of that name cannot be removed as a file, not even by root.
    QTest::newRow("a folder that stays") << "init.ini/inside" << false
                                         << "void Machine::deleteConfigurationInitFile() Failed to remove  \"%1\""
                                         << int(LogLevel::Warning);
}

void TestMachineFactory::deleteInitFile()
{
    QFETCH(QString, written);
    QFETCH(bool, result);
    QFETCH(QString, line);
    QFETCH(int, level);
    Fixture fixture;
    if (!written.isEmpty())
        QVERIFY(writeFile(path->configurationsPath() + written, "[General]\n"));
    LogCatcher log;
    QCOMPARE(fixture.machine()->deleteConfigurationInitFile(), result);
    // True means the name is gone, whether it was removed or never there; false means it is still
    // present, as with the folder.
    QCOMPARE(QFile::exists(Fixture::initFile()), !result);
    if (!line.isEmpty())
        QVERIFY2(log.count(line.arg(Fixture::initFile()), level) == 1, qPrintable(log.messages().join('\n')));
    QCOMPARE(log.count(QString(), LogLevel::Warning), result ? 0 : 1);
    QCOMPARE(log.count(QString(), LogLevel::Error), 0);
    // Clears the folder that the last row leaves behind; in the other rows there is nothing to
    // remove.
    QDir(Fixture::initFile()).removeRecursively();
}

void TestMachineFactory::longPress_data()
{
    QTest::addColumn<QString>("deathCase");
    QTest::addColumn<QString>("atExit");
    QTest::newRow("file removed") << "longPress"
                                  << "init.ini present at exit: no";
    QTest::newRow("file stays") << "longPressFolder"
                                << "init.ini present at exit: yes";
}

// During start-up the long press forgets the last configuration and ends the program with code 0, also when the
// file cannot go.
void TestMachineFactory::longPress()
{
    // This local hides the function deathCase; only the name is passed on, and the child looks it
    // up.
    QFETCH(QString, deathCase);
    QFETCH(QString, atExit);
    DeathResult const result = runDeathCase(deathCase);
    QVERIFY2(result.finished, qPrintable(result.output));
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.output.contains(atExit), qPrintable(result.output));
}

// From the installation check on the press does nothing.
void TestMachineFactory::longPressAfterInstallationCheck()
{
    Fixture fixture;
    QVERIFY(writeFile(Fixture::initFile(), "[General]\n"));
    fixture.machine()->setWaterChecked(true);
    fixture.machine()->onMachineButtonLongPressed();
    QVERIFY(QFile::exists(Fixture::initFile()));
}

ZT_DEATH_TEST_MAIN(TestMachineFactory, deathCase)
#include "tst_machinefactory.moc"
