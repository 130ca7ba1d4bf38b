/*
 * Runs the export functions of MonitoringTools against a simulated machine and checks the files
 * they leave, the log lines they write and the programs they run. Most tests build an Exports
 * object, which prepares a fixture with canned program output and board files plus a temporary
 * folder in the role of the USB stick; two tests use ActiveConfigurationFixture because they need
 * a loaded configuration. Single exports are tested first, then the composite ones that gather
 * many of them in a dated folder. Failures are provoked from outside through missing programs or
 * files, a sync hook, path lengths or the chosen platform, and then both the return value and what
 * remains on disk are checked. Environment variables and the sync hook are shared by the whole
 * process, so tests that change them rely on a reset afterwards.
 */
#include "ActiveConfigurationFixture.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "MonitoringFixture.h"

#include "LogNode.h"
#include "Path.h"
#include "System.h"
#include "configuration/ConfigurationManager.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/DatabaseSecrets.h"
#include "envvar/EnvVars.h"
#include "filesystemutility/FileSystemUtility.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "monitoring/MonitoringTools.h"
#include "payment/Payment.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

// Lets the enum travel through a QVariant, which QTest::addColumn and QFETCH need for the "os"
// column of systemInfoRefused().
Q_DECLARE_METATYPE(HardwareEnvironment::OperatingSystem)

namespace {

// A path as the board sees it. Tests pass it through MonitoringFixture::boardFile() to get the
// file that stands for it on the test host.
QString const canTestFolder = QStringLiteral("/home/root/cantest");

// The defaults give a Linux desktop with both a machine and a configuration manager. A test
// overrides just the leading arguments it cares about, so a change of a default reaches most tests
// here.
CoreEnvironmentOptions hostOptions(int platform = HardwareEnvironment::PlatformDesktop,
    HardwareEnvironment::OperatingSystem os = HardwareEnvironment::Linux,
    int modules = CoreEnvironment::MachineModule | CoreEnvironment::ConfigurationManagerModule)
{
    CoreEnvironmentOptions options;
    options.platform = platform;
    options.operatingSystem = os;
    options.coreModules = modules;
    return options;
}

// The environment's monitoring tools with the board's and the application's files of a machine, and a
// folder mounted as the USB stick.
struct Exports
{
    // The fixture must be complete before the body runs, because the body asks it for programs and
    // paths. Both members are built by then, so stick.path() is already a real folder when it is
    // put into the mount output.
    explicit Exports(CoreEnvironmentOptions const &options = hostOptions())
        : fixture(options)
    {
        SystemRootFixture &programs = fixture.programs();
        // The fake mount line reads like "/dev/sdb1 on /tmp/abc type vfat (rw,relatime)", with the
        // temporary folder as the mount point. It has to be in place before updateUsbPath() is
        // called below, otherwise that lookup has no stick to find.
        programs.setOutput(QStringLiteral("mount -t vfat"),
            (QStringLiteral("/dev/sdb1 on ") + stick.path() + QStringLiteral(" type vfat (rw,relatime)\n"))
                .toLocal8Bit());
        // The environment may come without a file system utility, depending on the options. The
        // stick then stays unmounted, which isStickMounted() reports as false.
        if (FileSystemUtility *files = fixture.environment()->fileSystemUtility())
            files->updateUsbPath();
        // These short, fixed outputs and files are the raw material of the expected texts in the
        // tests below. Changing one, even its spaces or its final newline, changes what
        // kernelLog(), systemInfo() or versionsFile() must expect.
        programs.setOutput(QStringLiteral("dmesg"), "[0.0] Booting\n");
        programs.setOutput(QStringLiteral("df -h"), "/dev/root 1G 50%\n");
        programs.setOutput(QStringLiteral("uptime"), " 10:00 up 1 day\n");
        programs.setOutput(QStringLiteral("uname -r"), "5.10.72\n");
        programs.setOutput(QStringLiteral("/usr/sbin/dmidecode -s bios-version"), "BIOS 7");
        MonitoringFixture::writeBoardFile(QStringLiteral("/proc/meminfo"), "MemTotal: 100 kB\nMemFree: 40 kB\n");
        MonitoringFixture::writeBoardFile(QStringLiteral("/proc/cpuinfo"), "processor : 0\n");
        // One file per source folder is enough to show in a listing that the folder was exported.
        // Tests that need other contents overwrite or remove these after construction.
        MonitoringFixture::writeFile(Path::instance()->debugLogsPath() + "zt_logs.log", "debug\n");
        MonitoringFixture::writeFile(Path::instance()->eventLogsPath() + "zt_events.log", "event\n");
        MonitoringFixture::writeFile(Path::instance()->touchTestPath() + "touch1.png", "png");
    }
    // Dereferences without a check, so the environment must provide monitoring tools whatever
    // modules were chosen. machine() below hands out the plain pointer instead, and it may be null
    // when the machine module is left out.
    MonitoringTools &tools() const { return *fixture.environment()->monitoringTools(); }
    Machine *machine() const { return fixture.environment()->machine(); }
    QString stickPath() const { return stick.path(); }
    bool isStickMounted() const
    {
        // Tests that export the machine database check this first. A failed mount lookup then
        // shows up here, not later as a refused database copy.
        FileSystemUtility *files = fixture.environment()->fileSystemUtility();
        return files && files->folderPath(FileSystemUtility::USBFolder) == stick.path();
    }
    // The one folder the export made on the stick.
    QString exportFolder(QString const &prefix) const
    {
        // Returns an empty string both when no folder matches and when several do. A test that
        // checks for a non-empty result therefore also proves that the export made exactly one
        // folder with this prefix.
        QStringList const folders = QDir(stick.path()).entryList({ prefix + "*" }, QDir::Dirs);
        return folders.size() == 1 ? stick.filePath(folders.first()) : QString();
    }
    // Needs an environment with a machine. The database is created in the fixture's root and not
    // on the stick, so it does not appear in the listings of exported files.
    bool openMachineDatabase()
    {
        return machine()->machineDatabase()->open(
            fixture.core().root().filePath(QStringLiteral("machine.sqlite")), AbstractDatabase::CreateIfMissing);
    }

    // Members are destroyed in reverse order, so the stick's folder is deleted while the fixture
    // still exists.
    MonitoringFixture fixture;
    QTemporaryDir stick;
};

// The relative names of the files below a folder, sorted.
QStringList filesBelow(QString const &folder)
{
    // Hidden and system entries are included, so a stray leftover cannot go unnoticed. Folders
    // themselves are not listed, which means that an empty folder has to be checked on its own.
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(QDir(folder).relativeFilePath(it.next()));
    // The iterator gives no fixed order, so the names are sorted to make them comparable. The sort
    // goes by character code: upper case comes before lower case, and "zt_logs.log.1.crypt" before
    // "zt_logs.log.crypt". Expected lists must be written in that order.
    names.sort();
    return names;
}

// A database file written enciphered by an export, read back as a SQLite file.
bool isEncipheredDatabase(QString const &file, unsigned long long key)
{
    // The deciphered copy is written beside the enciphered file and removed again before
    // returning, so that a later listing of the folder does not contain it.
    QString const plain = file + QStringLiteral(".plain");
    bool const deciphered = AbstractPhysicalDatabase::decipherFile(file, plain, key);
    QFile database(plain);
    // A SQLite file starts with the 15 characters "SQLite format 3" followed by a zero byte.
    // Reading 15 bytes and comparing them shows that the key was right, since a wrong key would
    // not produce this text.
    bool const sqlite = deciphered && database.open(QIODevice::ReadOnly) && database.read(15) == "SQLite format 3";
    database.close();
    QFile::remove(plain);
    return sqlite;
}

// A folder on the stick so deep that a file name of 200 characters no longer fits in a path.
QString deepFolder(QString const &root)
{
    // Adds folders of up to 200 characters until the path has 3900. From a root of 20 characters,
    // nineteen rounds add 201 each and give 3839; the last round adds a slash and 60 letters. Each
    // folder name stays below the usual limit of 255, while a further name of 200 characters
    // passes the 4096 that Linux allows for a path. Short names such as "a.dat" still fit.
    QString folder = root;
    while (folder.size() < 3900)
        folder += QLatin1Char('/') + QString(std::min(200, 3900 - folder.size() - 1), QLatin1Char('d'));
    QDir().mkpath(folder);
    return folder;
}

// With a suffix such as ".dat" the name has 204 characters. That is valid in an ordinary folder,
// so the source file can be created, and it fails just below deepFolder().
QString longName(QString const &suffix) { return QString(200, QLatin1Char('r')) + suffix; }

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of
// declaration. A slot ending in _data is not a test; it fills the table of the test with the same
// name, which then runs once per row. Each test builds its own fixture, so none depends on files
// left by another.
class TestDiagnosticExports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void versionsFile();
    void versionsConditionalLines_data();
    void versionsConditionalLines();
    void versionsOfTheLoadedConfiguration();
    void failuresFile();
    void kernelLog();
    void kernelLogCommandFails();
    void unsyncedFileRefused_data();
    void unsyncedFileRefused();
    void systemInfo();
    void systemInfoRefused_data();
    void systemInfoRefused();
    void environmentFile_data();
    void environmentFile();

    void logs_data();
    void logs();
    void secondLogExportFails();

    void testRecordings_data();
    void testRecordings();
    void testRecordingsCannotBeCopied_data();
    void testRecordingsCannotBeCopied();
    void testRecordingsFolderMissing();

    void systemStateOnTheDesktop();
    void systemStateOnTheBoard();
    void systemStateFailureRemovesItsFolder();
    void failuresState();
    void failuresStateFailureRemovesItsFolder();
    void compositeWithoutRootFolder();

    void machineDatabase();
    void machineDatabaseFailure();
    void machineDatabaseOutsideTheStick();
    void configurationGroupExport();
    void slaveSetups();
    void withoutMachine();
    void textFile();
};

// Qt Test calls this once before the first test, so the log node has been requested before any
// fixture or LogLineCatcher is built.
void TestDiagnosticExports::initTestCase() { LogNode::instance(); }

// Runs after each test and after each data row, also when one has failed. The variable belongs to
// the process, so without this reset the simulated board row of versionsConditionalLines() would
// affect the tests after it.
void TestDiagnosticExports::cleanup() { zttools::envvar::EnvVars::CanBusSimulation.set(false); }

// Compares the whole file, so the order of the lines and their labels are fixed here as well as
// the values. The lines that appear just in some setups are left to versionsConditionalLines(),
// and the filled configuration lines to versionsOfTheLoadedConfiguration().
void TestDiagnosticExports::versionsFile()
{
    Exports exports;
    TestCoreEnvironment *env = exports.fixture.environment();
    env->setApplicationGitShortHash(QStringLiteral("a1b2"));
    env->setApplicationGitHash(QStringLiteral("a1b2c3d4"));
    env->setCommonGitShortHash(QStringLiteral("c0c0"));
    env->setCommonGitHash(QStringLiteral("c0c0c0c0"));
    env->setTamberUiVersion(QStringLiteral("2.1"));
    env->setTamberSdkVersion(QStringLiteral("3.4"));
    Machine *machine = exports.machine();
    machine->setMachineSerialNumber(QStringLiteral("SN-1"));
    machine->setMachineName(QStringLiteral("Hall"));
    machine->setSupplyVoltage(HardwareSettings::Voltage230_10A);
    machine->setHydraulicCircuit(Machine::NewFenzoSTD);
    // The export writes dates without the year: 5 January 2023 at 08:30 becomes "Jan 05, 08:30".
    // The three dates differ in month, day and time, so a mix-up between them would be seen.
    machine->setInstallationDate(QDateTime(QDate(2023, 1, 5), QTime(8, 30)));
    machine->setLastMaintenanceTime(QDateTime(QDate(2023, 2, 6), QTime(9, 45)));
    machine->setLastCleaningTime(QDateTime(QDate(2023, 3, 7), QTime(22, 5)));
    machine->setErogationCount(42);
    NetworkParameters *ethernet = machine->networkManager()->ethernetParameters();
    ethernet->setIsActive(true);
    ethernet->setIsDHCP(false);
    ethernet->setIpAddress(QStringLiteral("10.0.0.7"));
    MonitoringFixture::setSystemKeyVersion(QStringLiteral("1.0.24.3"));

    QVERIFY(exports.tools().exportVersions(exports.stickPath()));
    // No configuration is loaded, so its lines keep their labels with nothing behind them. The
    // number line still has its fixed "#". The application version and the payment hash depend on
    // the build and are therefore filled in at run time.
    QString const expected = QStringLiteral("Basic Information:\n"
                                            "Application Version = %1\n"
                                            "Application Git Short Hash = a1b2\n"
                                            "Application Git Hash = a1b2c3d4\n"
                                            "Common Git Short Hash = c0c0\n"
                                            "Common Git Hash = c0c0c0c0\n"
                                            "Core Version = 1.56.12 Release\n"
                                            "Payment Version = %2\n"
                                            "Machine id = SN-1\n"
                                            "Machine name = Hall\n"
                                            "Supply voltage = 230Volt 50Hz 10A\n"
                                            "Network = is active : TRUE, is DHCP : FALSE, ip : 10.0.0.7\n"
                                            "Installation date = Jan 05, 08:30\n"
                                            "Last maintenance = Feb 06, 09:45\n"
                                            "Last cleaning = Mar 07, 22:05\n"
                                            "Erogation count = 42\n"
                                            "Configuration Group = \n"
                                            "Configuration Group Version = \n"
                                            "Configuration label = \n"
                                            "Configuration number = #\n"
                                            "Configuration description = \n"
                                            "Gui customization file = \n"
                                            "WebUi version = 2.1\n"
                                            "VM SDK version = 3.4\n"
                                            "\n"
                                            "Advanced Information:\n"
                                            "Updater SW version = \n"
                                            "Kernel version = 5.10.72\n"
                                            "BIOS version = BIOS 7\n"
                                            "Content of usr/share/zt/systemkey/versions.txt :\n"
                                            "kernel_5-10-72\n"
                                            "core_1.0.24.3\n")
                                 .arg(env->applicationVersionString(), Payment::repoShortHash());
    QString const file = QDir(exports.stickPath()).filePath(QStringLiteral("application_informations.txt"));
    // Comparing lists of lines makes a failure report the index of the first line that differs,
    // which is easier to read than two long texts.
    QCOMPARE(readTextFile(file).split('\n'), expected.split('\n'));

    // A second export appends.
    QVERIFY(exports.tools().exportVersions(exports.stickPath()));
    QCOMPARE(readTextFile(file), expected + expected);
}

// The last two columns hold the optional line expected in each place, or an empty string when the
// line must be missing. A board shows the actuator line unless the CAN bus is simulated, and the
// circuit line shows when the settings offer no circuit selection.
void TestDiagnosticExports::versionsConditionalLines_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<bool>("simulatedBoard");
    QTest::addColumn<bool>("circuitSelection");
    QTest::addColumn<QString>("boardLine");
    QTest::addColumn<QString>("circuitLine");
    QString const board = QStringLiteral("Actuator Board Version = not valid rev. = not valid\n");
    QString const circuit = QStringLiteral("Hydraulic Circuit = NewFenzo 300\n");
    // Qt Test stores a plain string literal as a QString, so the empty literals fit the QString
    // columns.
    QTest::newRow("board") << HardwareEnvironment::PlatformBoard << false << true << board << "";
    QTest::newRow("simulated board") << HardwareEnvironment::PlatformBoard << true << true << ""
                                     << "";
    QTest::newRow("desktop without circuit selection")
        << HardwareEnvironment::PlatformDesktop << false << false << "" << circuit;
}

void TestDiagnosticExports::versionsConditionalLines()
{
    QFETCH(int, platform);
    QFETCH(bool, simulatedBoard);
    QFETCH(bool, circuitSelection);
    QFETCH(QString, boardLine);
    QFETCH(QString, circuitLine);
    // Set before the fixture is built, so that the environment is created with the simulation
    // already switched on or off.
    zttools::envvar::EnvVars::CanBusSimulation.set(simulatedBoard);
    Exports exports(hostOptions(platform));
    exports.fixture.core().settings()->m_hasHydraulicCircuitSelection = circuitSelection;
    exports.machine()->setHydraulicCircuit(Machine::NewFenzoSTD300);
    QVERIFY(exports.tools().exportVersions(exports.stickPath()));
    QString const text = readTextFile(QDir(exports.stickPath()).filePath("application_informations.txt"));
    // The neighbouring lines are part of the searched text. With an empty boardLine the text
    // demands "Payment Version" directly after the core version, so the check proves the absence
    // of the line as well as its presence and place. The circuit line is checked in the same way
    // between voltage and network.
    QVERIFY2(text.contains("Core Version = 1.56.12 Release\n" + boardLine + "Payment Version = "), qPrintable(text));
    QVERIFY2(text.contains("Supply voltage = Undefined\n" + circuitLine + "Network = "), qPrintable(text));
}

// Uses a fixture with a loaded configuration in place of Exports. The stick here is a plain
// temporary folder that was never announced as mounted, and the versions export accepts it.
void TestDiagnosticExports::versionsOfTheLoadedConfiguration()
{
    ActiveConfigurationFixture active(hostOptions());
    QVERIFY(active.isReady());
    MonitoringFixture::writeBoardFile(QStringLiteral("/proc/meminfo"), "MemTotal: 1 kB\n");
    Configuration *configuration = active.configuration();
    configuration->setLabel(QStringLiteral("Morning"));
    configuration->setDescription(QStringLiteral("Coffee only"));
    QTemporaryDir stick;
    QVERIFY(active.environment()->monitoringTools()->exportVersions(stick.path()));
    QString const text = readTextFile(QDir(stick.path()).filePath("application_informations.txt"));
    // The group is shown by its file name and the configuration by its id with a "#" in front.
    // Version and id are read from the live objects, so the test does not depend on what numbers
    // the fixture hands out.
    QString const expected = QStringLiteral("Configuration Group = group.sqlite\n"
                                            "Configuration Group Version = %1\n"
                                            "Configuration label = Morning\n"
                                            "Configuration number = #%2\n"
                                            "Configuration description = Coffee only\n")
                                 .arg(active.database()->version())
                                 .arg(configuration->id());
    QVERIFY2(text.contains(expected), qPrintable(text));
}

void TestDiagnosticExports::failuresFile()
{
    Exports exports;
    Machine *machine = exports.machine();
    // Two failures are set and the second one is cleared again. One failure stays active, while
    // the history gets an entry for each of the three changes, clearing included.
    machine->setFailureState(FailureCommonList::FailureEmptyWater, 1, true);
    machine->setFailureState(FailureCommonList::FailureDripTrayFull, 1, true);
    machine->setFailureState(FailureCommonList::FailureDripTrayFull, 0, true);
    QStringList const active = machine->activeFailuresStringList();
    QStringList const history = machine->failuresHistoryExport();
    // The expected text is built from the machine's own lists. These counts make sure that the
    // lists really hold something, since two empty lists would make the comparison below say
    // little.
    QCOMPARE(active.size(), 1);
    QCOMPARE(history.size(), 3);

    QVERIFY(exports.tools().exportFailures(exports.stickPath()));
    // The active list ends with a newline per failure, followed by the empty space before the
    // history heading. With one failure this gives three newlines after its text; withoutMachine()
    // shows the same layout with no failure at all.
    QString const expected = "***ACTIVE FAILURES:*** \n\n" + active.first() + "\n\n\n **FAILURES HISTORY*** \n\n"
        + history.join('\n') + '\n';
    QString const file = QDir(exports.stickPath()).filePath(QStringLiteral("failures.txt"));
    QCOMPARE(readTextFile(file), expected);
    // A second export adds a complete second block, headings included, and leaves the first one as
    // it was.
    QVERIFY(exports.tools().exportFailures(exports.stickPath()));
    QCOMPARE(readTextFile(file), expected + expected);
}

void TestDiagnosticExports::kernelLog()
{
    Exports exports;
    QString const file = QDir(exports.stickPath()).filePath(QStringLiteral("dmesg.txt"));
    QVERIFY(exports.tools().exportDMesg(exports.stickPath()));
    QCOMPARE(readTextFile(file), QStringLiteral("[0.0] Booting\n"));
    // The second export writes the full new output behind the old one, so "Booting" appears twice
    // in the file. dmesg() in contrast returns the current output of the command alone, without
    // the file's history.
    exports.fixture.programs().setOutput(QStringLiteral("dmesg"), "[0.0] Booting\n[9.9] later\n");
    QVERIFY(exports.tools().exportDMesg(exports.stickPath()));
    QCOMPARE(readTextFile(file), QStringLiteral("[0.0] Booting\n[0.0] Booting\n[9.9] later\n"));
    QCOMPARE(exports.tools().dmesg(), QStringLiteral("[0.0] Booting\n[9.9] later\n"));
}

// The file name serves three purposes: it selects the export to run, tells the hook which file to
// refuse, and must appear in the logged error.
void TestDiagnosticExports::unsyncedFileRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("kernel log") << "dmesg.txt";
    QTest::newRow("system information") << "systemInfo.txt";
    QTest::newRow("failures") << "failures.txt";
    QTest::newRow("versions") << "application_informations.txt";
}

// A file of the export that cannot be synced makes its export fail, named in one line.
void TestDiagnosticExports::unsyncedFileRefused()
{
    QFETCH(QString, file);
    Exports exports;
    // The hook reports failure for the one file and success for others. The slash in front makes
    // it match a whole file name and not just the end of a longer one. The name is captured by
    // value because the hook is kept outside this function's scope.
    System::setSyncHook([file](QString const &name) { return !name.endsWith(QLatin1Char('/') + file); });
    // A failing QVERIFY returns from the test at once, so the hook is removed by a guard and not
    // by a last statement. Being declared after the fixture, the guard also runs before the
    // fixture is taken down.
    auto const restore = qScopeGuard([] { System::setSyncHook(nullptr); });
    LogLineCatcher catcher;
    MonitoringTools &tools = exports.tools();
    // Rows without a branch of their own fall through to exportVersions(), so a new row needs a
    // new branch here.
    bool const exported = file == QLatin1String("dmesg.txt") ? tools.exportDMesg(exports.stickPath())
        : file == QLatin1String("systemInfo.txt")            ? tools.exportSystemInfo(exports.stickPath())
        : file == QLatin1String("failures.txt")              ? tools.exportFailures(exports.stickPath())
                                                             : tools.exportVersions(exports.stickPath());
    QVERIFY(!exported);
    QStringList const refusals = caughtMessages(catcher, LogLevel::Error).filter(QStringLiteral("Can't write file"));
    // Exactly one line is allowed, so an export that reports the same refusal at two levels would
    // fail the test.
    QCOMPARE(refusals.size(), 1);
    QVERIFY2(refusals.first().contains(file), qPrintable(refusals.first()));
}

void TestDiagnosticExports::kernelLogCommandFails()
{
    Exports exports;
    // Takes the program away after the constructor has given it an output, so the command fails
    // although its text is known.
    exports.fixture.programs().addMissingProgram(QStringLiteral("dmesg"));
    LogLineCatcher catcher;
    QVERIFY(!exports.tools().exportDMesg(exports.stickPath()));
    // Compares a complete line, including the function signature in front and the space at the
    // end. A renamed method or a changed parameter type makes this fail.
    QVERIFY(caughtMessages(catcher, LogLevel::Error)
                .contains(QStringLiteral("bool MonitoringTools::exportDMesg(QString) Dmesg command failed ")));
    // The command is a precondition of the file: when it fails, not even an empty dmesg.txt may be
    // left behind.
    QVERIFY(!QFile::exists(QDir(exports.stickPath()).filePath(QStringLiteral("dmesg.txt"))));
}

void TestDiagnosticExports::systemInfo()
{
    Exports exports;
    // A line of 70 dashes with a blank line after it. It follows each of the five sections, the
    // last one too, so a second export can be appended without extra handling.
    QString const separator = "\n" + QString(70, '-') + "\n\n";
    QVERIFY(exports.tools().exportSystemInfo(exports.stickPath()));
    // The order is memory, disk space, up time, boot reason, processor. "Up Time:" is followed by
    // two spaces, one from the label and one from the start of the uptime output.
    QString const expected = "MemTotal: 100 kB\nMemFree: 40 kB\n" + separator + "/dev/root 1G 50%\n" + separator
        + "Up Time:  10:00 up 1 day\n" + separator + "Boot reason: Undefined Boot Reason\n" + separator
        + "processor : 0\n" + separator;
    QString const file = QDir(exports.stickPath()).filePath(QStringLiteral("systemInfo.txt"));
    QCOMPARE(readTextFile(file).split('\n'), expected.split('\n'));
    QVERIFY(exports.tools().exportSystemInfo(exports.stickPath()));
    QCOMPARE(readTextFile(file), expected + expected);
}

// Each row removes one precondition and keeps the other: the Windows row still has its memory
// file, and the Linux row lacks it. The warning therefore shows which check refused the export.
void TestDiagnosticExports::systemInfoRefused_data()
{
    QTest::addColumn<HardwareEnvironment::OperatingSystem>("os");
    QTest::addColumn<bool>("memoryFile");
    QTest::addColumn<QString>("warning");
    QTest::newRow("Windows") << HardwareEnvironment::Windows << true
                             << "bool MonitoringTools::exportSystemInfo(QString) System status not available on "
                                "non-Linux systems! ";
    QTest::newRow("no memory file") << HardwareEnvironment::Linux << false
                                    << "bool MonitoringTools::exportSystemInfo(QString) Could not open /proc/meminfo ";
}

void TestDiagnosticExports::systemInfoRefused()
{
    QFETCH(HardwareEnvironment::OperatingSystem, os);
    QFETCH(bool, memoryFile);
    Exports exports(hostOptions(HardwareEnvironment::PlatformDesktop, os));
    // The constructor of Exports has written this file, so it can be removed just after that.
    // QVERIFY also confirms that it was there.
    if (!memoryFile)
        QVERIFY(QFile::remove(MonitoringFixture::boardFile(QStringLiteral("/proc/meminfo"))));
    LogLineCatcher catcher;
    QVERIFY(!exports.tools().exportSystemInfo(exports.stickPath()));
    QFETCH(QString, warning);
    QVERIFY(caughtMessages(catcher, LogLevel::Warning).contains(warning));
    // Disk space comes right after the memory section, so a df call would mean that the export
    // went on after the refusal.
    QVERIFY(exports.fixture.programs().commandLines().filter(QStringLiteral("df")).isEmpty());
}

// The export is expected to succeed in all three rows, even where nothing is copied. Its result
// says that nothing went wrong, not that a file was written: a board without the file and a
// desktop with one both leave the stick empty.
void TestDiagnosticExports::environmentFile_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("board") << HardwareEnvironment::PlatformBoard << true << QStringList { "environment" };
    QTest::newRow("board without the file") << HardwareEnvironment::PlatformBoard << false << QStringList();
    QTest::newRow("desktop") << HardwareEnvironment::PlatformDesktop << true << QStringList();
}

void TestDiagnosticExports::environmentFile()
{
    QFETCH(int, platform);
    QFETCH(bool, present);
    Exports exports(hostOptions(platform));
    if (present)
        QVERIFY(MonitoringFixture::writeFile(Path::instance()->launcherEnvironmentFile(), "LAB_TEST=1\n"));
    QVERIFY(exports.tools().exportEnvVars(exports.stickPath()));
    // QTEST compares the value with the named column of the current row, so "files" must match the
    // column title exactly.
    QTEST(filesBelow(exports.stickPath()), "files");
    if (present && platform == HardwareEnvironment::PlatformBoard)
        QCOMPARE(readTextFile(exports.stick.filePath("environment")), QStringLiteral("LAB_TEST=1\n"));
}

void TestDiagnosticExports::logs_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<QString>("systemKey");
    QTest::addColumn<int>("cryptExitCode");
    QTest::addColumn<bool>("cryptWrites");
    QTest::addColumn<bool>("exported");
    QTest::addColumn<QStringList>("files");
    QStringList const clear { "debug/canBus.txt", "debug/other.txt", "debug/zt_logs.log", "debug/zt_logs.log.1" };
    QStringList const enciphered { "debug/canBus.txt.crypt", "debug/other.txt", "debug/zt_logs.log.1.crypt",
        "debug/zt_logs.log.crypt" };
    QTest::newRow("desktop") << HardwareEnvironment::PlatformDesktop << "1.0.24.3" << 0 << true << true << clear;
    QTest::newRow("system key 1.0.24.2") << HardwareEnvironment::PlatformBoard << "1.0.24.2" << 0 << true << true
                                         << clear;
    QTest::newRow("system key 1.0.24.3") << HardwareEnvironment::PlatformBoard << "1.0.24.3" << 0 << true << true
                                         << enciphered;
    // The enciphered files exist but the program reported an error, so the export fails and keeps
    // them. The clear copies are gone from the stick all the same.
    QTest::newRow("encryption exits with 1")
        << HardwareEnvironment::PlatformBoard << "1.0.24.3" << 1 << true << false << enciphered;
    // The exit code is 0 but no output file appears, and this counts as a failure too. The three
    // clear copies are removed even though nothing replaces them, so just other.txt is left.
    QTest::newRow("encryption writes nothing")
        << HardwareEnvironment::PlatformBoard << "1.0.24.3" << 0 << false << false << QStringList { "debug/other.txt" };
}

void TestDiagnosticExports::logs()
{
    QFETCH(int, platform);
    QFETCH(QString, systemKey);
    QFETCH(int, cryptExitCode);
    QFETCH(bool, cryptWrites);
    Exports exports(hostOptions(platform));
    MonitoringFixture::setSystemKeyVersion(systemKey);
    QString const logs = Path::instance()->debugLogsPath();
    // Written in sorted order because the list is compared with filesBelow() at the end. The
    // content of each file is its own name, which replaces the text that Exports put into
    // zt_logs.log.
    QStringList const machineLogs { "canBus.txt", "other.txt", "zt_logs.log", "zt_logs.log.1" };
    for (QString const &name : machineLogs)
        QVERIFY(MonitoringFixture::writeFile(logs + name, name.toUtf8()));
    SystemRootFixture &programs = exports.fixture.programs();
    // Stands in for the encryption program. Its arguments are the source and the target, so index
    // 1 is the file to write. Skipping the write simulates a program that ends without a result.
    programs.setAction(QStringLiteral("CryptFile"), [cryptWrites](WindowsTools::Invocation const &call) {
        if (cryptWrites)
            MonitoringFixture::writeFile(call.arguments.at(1), "enciphered");
    });
    QString const copy = exports.stick.filePath(QStringLiteral("debug/"));
    // Exit codes are registered for complete command lines, so the paths must be spelled as the
    // export spells them. "debug/" ends with a slash and the name is simply appended, as in
    // "CryptFile .../debug/canBus.txt .../debug/canBus.txt.crypt".
    for (QString const &name : machineLogs)
        programs.setExitCode("CryptFile " + copy + name + ' ' + copy + name + ".crypt", cryptExitCode);

    LogLineCatcher catcher;
    QTEST(exports.tools().exportLog(exports.stickPath()), "exported");
    QTEST(filesBelow(exports.stickPath()), "files");
    QFETCH(bool, exported);
    // The error must be logged when the export fails and must be missing when it succeeds; one
    // comparison covers both directions.
    QCOMPARE(anyContains(caughtMessages(catcher, LogLevel::Error), QStringLiteral("CryptFile failed for")), !exported);
    // The machine's own logs stay as they were.
    QCOMPARE(filesBelow(logs), machineLogs);
    QCOMPARE(readTextFile(logs + "zt_logs.log"), QStringLiteral("zt_logs.log"));
}

// Unlike the text files, which grow with a second export, the log folder can be exported to a
// place once. The second call is refused and the first copy stays complete, with no additional
// files.
void TestDiagnosticExports::secondLogExportFails()
{
    Exports exports;
    QVERIFY(exports.tools().exportLog(exports.stickPath()));
    QVERIFY(!exports.tools().exportLog(exports.stickPath()));
    QCOMPARE(filesBelow(exports.stickPath()), QStringList { "debug/zt_logs.log" });
}

// Two rules are visible in the columns. Files directly in the folder are copied whatever their
// type, and those in sub-folders are not. Of the copied ones, the recordings (.dat and .dat.gz, or
// .png) are then removed from the machine, while notes.txt or log.txt stays.
void TestDiagnosticExports::testRecordings_data()
{
    QTest::addColumn<bool>("can");
    QTest::addColumn<QStringList>("recordings");
    QTest::addColumn<QStringList>("exported");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("CAN test") << true << QStringList { "a.dat", "b.dat.gz", "notes.txt", "sub/x.dat" }
                              << QStringList { "cantest/a.dat", "cantest/b.dat.gz", "cantest/notes.txt" }
                              << QStringList { "notes.txt", "sub/x.dat" };
    QTest::newRow("touch test") << false << QStringList { "t1.png", "t2.png", "log.txt", "sub/t3.png" }
                                << QStringList { "touchtest/log.txt", "touchtest/t1.png", "touchtest/t2.png" }
                                << QStringList { "log.txt", "sub/t3.png" };
}

void TestDiagnosticExports::testRecordings()
{
    QFETCH(bool, can);
    QFETCH(QStringList, recordings);
    Exports exports(hostOptions(HardwareEnvironment::PlatformBoard));
    QString const source = can ? MonitoringFixture::boardFile(canTestFolder) : Path::instance()->touchTestPath();
    // Exports puts this picture there for other tests. It would otherwise appear in both lists of
    // the touch row.
    QFile::remove(Path::instance()->touchTestPath() + "touch1.png");
    for (QString const &name : recordings)
        QVERIFY(MonitoringFixture::writeFile(QDir(source).filePath(name), name.toUtf8()));
    MonitoringTools &tools = exports.tools();
    QVERIFY(can ? tools.exportCanTest(exports.stickPath()) : tools.exportTouchscreenTest(exports.stickPath()));
    QTEST(filesBelow(exports.stickPath()), "exported");
    QTEST(filesBelow(source), "kept");
    QString const first = recordings.first();
    // The content of each recording is its own relative name, so a copy that mixed up two files
    // would be noticed. The first name of a row must be one that is exported.
    QCOMPARE(readTextFile(exports.stick.filePath((can ? "cantest/" : "touchtest/") + first)), first);
}

void TestDiagnosticExports::testRecordingsCannotBeCopied_data()
{
    QTest::addColumn<bool>("can");
    QTest::newRow("CAN test") << true;
    QTest::newRow("touch test") << false;
}

// A recording that cannot be copied (its name does not fit below the stick's deep folder) stops the export
// before any recording is removed.
void TestDiagnosticExports::testRecordingsCannotBeCopied()
{
    QFETCH(bool, can);
    Exports exports(hostOptions(HardwareEnvironment::PlatformBoard));
    QString const source = can ? MonitoringFixture::boardFile(canTestFolder) : Path::instance()->touchTestPath();
    // The short name fits on the stick and the long one does not. If recordings were removed one
    // by one after each copy, the short one could already be gone when the long one fails.
    QStringList const recordings { "a" + QString(can ? ".dat" : ".png"), longName(can ? ".dat" : ".png") };
    for (QString const &name : recordings)
        QVERIFY(MonitoringFixture::writeFile(QDir(source).filePath(name), "data"));
    QStringList const before = filesBelow(source);
    QString const stick = deepFolder(exports.stickPath());
    LogLineCatcher catcher;
    MonitoringTools &tools = exports.tools();
    QVERIFY(!(can ? tools.exportCanTest(stick) : tools.exportTouchscreenTest(stick)));
    // Nothing may be missing from the machine, not even a recording that could have been copied.
    // In the touch row the list also contains the picture from Exports.
    QCOMPARE(filesBelow(source), before);
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QVERIFY2(anyContains(errors, "can't copy  \"" + QDir::cleanPath(QDir(source).filePath(recordings.at(1))) + '"'),
        qPrintable(errors.join('\n')));
}

// Two ways in which a recording export cannot start: no source folder, and a target folder that is
// already there. The CAN folder is missing simply because Exports does not create it.
void TestDiagnosticExports::testRecordingsFolderMissing()
{
    Exports exports(hostOptions(HardwareEnvironment::PlatformBoard));
    LogLineCatcher catcher;
    QVERIFY(!exports.tools().exportCanTest(exports.stickPath()));
    // The whole list is compared, so the missing folder must be the one error. The stick stays
    // empty too, which shows that the target folder is not created in advance.
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        QStringList { "bool MonitoringTools::exportCanTest(QString) \"" + MonitoringFixture::boardFile(canTestFolder)
            + "\" doesn't exist " });
    QVERIFY(filesBelow(exports.stickPath()).isEmpty());

    // The sub-folder exists already.
    QVERIFY(QDir().mkpath(exports.stick.filePath(QStringLiteral("touchtest"))));
    QVERIFY(!exports.tools().exportTouchscreenTest(exports.stickPath()));
    QVERIFY(anyContains(
        caughtMessages(catcher, LogLevel::Error), QStringLiteral("can't create touch screen tests directory ")));
    // The recording must survive, because it was not copied anywhere.
    QVERIFY(QFile::exists(Path::instance()->touchTestPath() + "touch1.png"));
}

void TestDiagnosticExports::systemStateOnTheDesktop()
{
    Exports exports;
    // The composite export includes the machine database, which goes to a mounted stick. Both the
    // mount and the open database are therefore needed for the full listing below.
    QVERIFY(exports.isStickMounted());
    QVERIFY(exports.openMachineDatabase());
    QVERIFY(exports.tools().exportSystemState(exports.stickPath()));
    QString const folder = exports.exportFolder(QStringLiteral("ExportSystem_"));
    QVERIFY(!folder.isEmpty());
    // File systems of the FAT family do not allow a colon in a name, so the time in the folder
    // name must be written without one.
    QVERIFY2(!QFileInfo(folder).fileName().contains(':'), qPrintable(folder));
    // The complete list for a desktop: there is neither a CAN test nor an environment file.
    // "Machine_database" stands first because capitals sort before small letters.
    QCOMPARE(filesBelow(folder),
        (QStringList { "Machine_database/machine.machinedb", "application_informations.txt", "debug/zt_logs.log",
            "dmesg.txt", "events/zt_events.log", "failures.txt", "systemInfo.txt", "touchtest/touch1.png" }));
    // No configuration group is loaded, so the folder is empty and filesBelow() cannot show it.
    QVERIFY(QDir(folder).exists(QStringLiteral("Loaded_confGroup")));
    QVERIFY(isEncipheredDatabase(folder + "/Machine_database/machine.machinedb", dbsecrets::machineDatabaseKey()));
    QStringList const runs = exports.fixture.programs().commandLines();
    // The CAN test script belongs to the board; a desktop must not start a shell for it.
    QVERIFY(runs.filter(QStringLiteral("/bin/sh")).isEmpty());
    // System information, then the kernel log, then the versions.
    QVERIFY(runs.indexOf(QStringLiteral("df -h")) < runs.indexOf(QStringLiteral("dmesg")));
    QVERIFY(runs.indexOf(QStringLiteral("dmesg")) < runs.indexOf(QStringLiteral("uname -r")));
}

// Covers what the desktop test cannot: the CAN test script, the environment file and a loaded
// configuration group.
void TestDiagnosticExports::systemStateOnTheBoard()
{
    ActiveConfigurationFixture active(
        hostOptions(HardwareEnvironment::PlatformBoard, HardwareEnvironment::Linux, CoreEnvironment::MachineModule));
    QVERIFY(active.isReady());
    MonitoringFixture::writeBoardFile(QStringLiteral("/proc/meminfo"), "MemTotal: 1 kB\n");
    QString const can = MonitoringFixture::boardFile(canTestFolder);
    QVERIFY(MonitoringFixture::writeFile(can + "/test_single.sh", "#!/bin/sh\n"));
    QVERIFY(MonitoringFixture::writeFile(can + "/old.dat", "old"));
    SystemRootFixture &programs = *active.core().system();
    // The script records the bus.
    programs.setAction(QStringLiteral("/bin/sh"),
        [can](WindowsTools::Invocation const &) { MonitoringFixture::writeFile(can + "/bus.dat", "frames"); });
    MonitoringFixture::writeFile(Path::instance()->launcherEnvironmentFile(), "A=1\n");
    QTemporaryDir stick;
    QVERIFY(active.environment()->monitoringTools()->exportSystemState(stick.path()));

    // The script runs first.
    QStringList const runs = programs.commandLines();
    QVERIFY(runs.contains("/bin/sh " + can + "/test_single.sh"));
    // The script comes before the system information as well, not merely before the CAN export.
    QVERIFY(runs.indexOf("/bin/sh " + can + "/test_single.sh") < runs.indexOf(QStringLiteral("df -h")));
    QStringList const folders = QDir(stick.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), 1);
    QString const folder = stick.filePath(folders.first());
    QStringList const files = filesBelow(folder);
    // Checks the entries that are special to the board and leaves the rest of the folder open, as
    // the desktop test compares a complete list.
    for (QString const name : { "cantest/bus.dat", "cantest/old.dat", "cantest/test_single.sh", "environment",
             "Loaded_confGroup/group.confGroup" })
        QVERIFY2(files.contains(name), qPrintable(files.join(' ')));
    // The recordings are removed, the script stays.
    QCOMPARE(filesBelow(can), QStringList { "test_single.sh" });
}

void TestDiagnosticExports::systemStateFailureRemovesItsFolder()
{
    // Windows as operating system makes exportSystemInfo() refuse, as systemInfoRefused() shows.
    // This breaks one part of the composite export and leaves the others able to work.
    Exports exports(hostOptions(HardwareEnvironment::PlatformDesktop, HardwareEnvironment::Windows));
    LogLineCatcher catcher;
    QVERIFY(!exports.tools().exportSystemState(exports.stickPath()));
    // A partly filled folder would look like a complete export, so after a failure the stick must
    // be empty again, even though later parts had written their files.
    QVERIFY(QDir(exports.stickPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QVERIFY2(anyContains(errors,
                 QStringLiteral("bool MonitoringTools::exportSystemState(QString) Export failed, "
                                "remove  \"ExportSystem_")),
        qPrintable(errors.join('\n')));
    // The parts after the failed system information still ran.
    QStringList const runs = exports.fixture.programs().commandLines();
    QVERIFY(runs.contains(QStringLiteral("dmesg")));
    QVERIFY(runs.contains(QStringLiteral("uname -r")));
}

// The smaller composite export: versions, event logs and failures. System information, kernel log,
// debug logs and databases are not part of it.
void TestDiagnosticExports::failuresState()
{
    Exports exports;
    QVERIFY(exports.tools().exportFailuresState(exports.stickPath()));
    QString const folder = exports.exportFolder(QStringLiteral("ExportFailures_"));
    QVERIFY(!folder.isEmpty());
    QCOMPARE(
        filesBelow(folder), (QStringList { "application_informations.txt", "events/zt_events.log", "failures.txt" }));
}

void TestDiagnosticExports::failuresStateFailureRemovesItsFolder()
{
    Exports exports;
    // The long name is valid in the machine's own folder and becomes too long on the stick. The
    // event logs thus fail to copy while the shorter files beside them still fit.
    QVERIFY(MonitoringFixture::writeFile(Path::instance()->eventLogsPath() + longName(".log"), "event"));
    QString const stick = deepFolder(exports.stickPath());
    LogLineCatcher catcher;
    QVERIFY(!exports.tools().exportFailuresState(stick));
    QVERIFY(QDir(stick).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Error), QStringLiteral("Export failed, remove ")));
}

// The target folder is a precondition of all three composite exports. They refuse with one error
// each, in the order of the calls, and do not create the folder themselves.
void TestDiagnosticExports::compositeWithoutRootFolder()
{
    Exports exports;
    QString const missing = exports.stick.filePath(QStringLiteral("missing"));
    LogLineCatcher catcher;
    QVERIFY(!exports.tools().exportSystemState(missing));
    QVERIFY(!exports.tools().exportFailuresState(missing));
    QVERIFY(!exports.tools().exportMachineDatabase(missing));
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        (QStringList { "bool MonitoringTools::exportSystemState(QString) Can't find root folder ",
            "bool MonitoringTools::exportFailuresState(QString) Can't find root folder ",
            "bool MonitoringTools::exportMachineDatabase(QString) Can't find root folder " }));
    QVERIFY(!QFileInfo::exists(missing));
}

void TestDiagnosticExports::machineDatabase()
{
    Exports exports;
    QVERIFY(exports.isStickMounted());
    QVERIFY(exports.openMachineDatabase());
    QVERIFY(exports.tools().exportMachineDatabase(exports.stickPath()));
    QString const folder = exports.exportFolder(QStringLiteral("ExportMachineDatabase_"));
    QVERIFY(!folder.isEmpty());
    // "ExportMachineDatabase_" has 22 characters, so the rest of the name is the time stamp. It is
    // written with dashes down to the minute and must parse as a valid date.
    QVERIFY(QDateTime::fromString(QFileInfo(folder).fileName().mid(22), QStringLiteral("yyyy-MM-dd-HH-mm")).isValid());
    QCOMPARE(filesBelow(folder), QStringList { "machine.machinedb" });
    QVERIFY(isEncipheredDatabase(folder + "/machine.machinedb", dbsecrets::machineDatabaseKey()));
}

void TestDiagnosticExports::machineDatabaseFailure()
{
    // No database is open: nothing to copy.
    Exports exports;
    LogLineCatcher catcher;
    QVERIFY(!exports.tools().exportMachineDatabase(exports.stickPath()));
    // The error text speaks of removing the export folder, so it had been chosen before the copy
    // failed. No empty folder may remain on the stick.
    QVERIFY(QDir(exports.stickPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QVERIFY(anyContains(errors, QStringLiteral("Export failed, removing  \"ExportMachineDatabase_")));
    QVERIFY(anyContains(errors, QStringLiteral("bool MonitoringTools::exportMachineDatabase(QString) Error was")));
}

// An existing folder that is neither on the stick nor in the temporary folder gets no copy of the machine
// database: the database export alone fails, the composite export keeps the rest.
void TestDiagnosticExports::machineDatabaseOutsideTheStick()
{
    Exports exports;
    QVERIFY(exports.isStickMounted());
    QVERIFY(exports.openMachineDatabase());
    QTemporaryDir elsewhere;
    LogLineCatcher catcher;
    // The stick is mounted and the database is open, so the target folder is the one reason left
    // for a refusal. The folder made for the export must be gone as well.
    QVERIFY(!exports.tools().exportMachineDatabase(elsewhere.path()));
    QVERIFY(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QStringList errors = caughtMessages(catcher, LogLevel::Error);
    QVERIFY2(anyContains(errors,
                 QStringLiteral("bool MonitoringTools::exportMachineDatabase(QString) Error was "
                                "\"Export refused: the folder is outside the USB stick")),
        qPrintable(errors.join('\n')));

    // The same refusal is not fatal here: the composite export logs it and still returns true. A
    // failure of the system information, in contrast, makes it remove everything, as
    // systemStateFailureRemovesItsFolder() shows.
    QVERIFY(exports.tools().exportSystemState(elsewhere.path()));
    QStringList const folders = QDir(elsewhere.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), 1);
    QStringList const files = filesBelow(elsewhere.filePath(folders.first()));
    QVERIFY2(files.contains(QStringLiteral("failures.txt")), qPrintable(files.join(' ')));
    QVERIFY2(files.filter(QStringLiteral("Machine_database")).isEmpty(), qPrintable(files.join(' ')));
    errors = caughtMessages(catcher, LogLevel::Error);
    QVERIFY2(anyContains(errors,
                 QStringLiteral("bool MonitoringTools::exportSystemState(QString) Failed in machine::exportDatabase, "
                                "error: \"Export refused: the folder is outside the USB stick")),
        qPrintable(errors.join('\n')));
}

// The manager exists but has no group loaded. The export must return false and also leave a reason
// in lastErrorString(), which a caller can show.
void TestDiagnosticExports::configurationGroupExport()
{
    // Without a group nothing is written.
    Exports exports;
    ConfigurationManager *manager = exports.fixture.environment()->configurationManager();
    QVERIFY(!manager->exportConfigurationGroup(exports.stickPath(), QStringLiteral("group.sqlite")));
    QVERIFY(!manager->lastErrorString().isEmpty());
    QVERIFY(filesBelow(exports.stickPath()).isEmpty());
}

void TestDiagnosticExports::slaveSetups()
{
    Exports exports;
    MonitoringTools &tools = exports.tools();
    LogLineCatcher catcher;
    // Four calls on a machine without a slave machine manager. The first three reach the machine
    // and are refused there; the last one stops earlier because its folder does not exist.
    QVERIFY(!tools.exportSetup(MultiMachines::BaseSlaveMachine::FirstSlaveMachine, exports.stickPath()));
    QVERIFY(!tools.saveSetup(MultiMachines::BaseSlaveMachine::FirstSlaveMachine));
    QVERIFY(!tools.importSetup(MultiMachines::BaseSlaveMachine::SecondSlaveMachine, exports.stick.filePath("a.stp")));
    QVERIFY(!tools.exportSetup(
        MultiMachines::BaseSlaveMachine::FirstSlaveMachine, exports.stick.filePath(QStringLiteral("missing"))));
    QStringList errors;
    QStringList machineErrors;
    // Splits the lines by origin: those with a MonitoringTools signature go to one list, the
    // machine's own to the other. The conditional yields a reference to the chosen list, so the
    // append changes that list and not a copy.
    for (QString const &line : caughtMessages(catcher, LogLevel::Error))
        (line.contains(QStringLiteral("MonitoringTools::")) ? errors : machineErrors).append(line);
    // The machine names the missing manager once per call it refuses.
    QCOMPARE(machineErrors.size(), 3);
    for (QString const &line : machineErrors)
        QVERIFY2(line.contains(QStringLiteral("Slave machine manager is not available")), qPrintable(line));
    // Export and import log two lines each and the missing folder one, which makes five.
    // saveSetup() adds none of its own; its refusal is seen in the machine's lines alone.
    QCOMPARE(errors.size(), 5);
    QString const exportSignature = QStringLiteral(
        "bool MonitoringTools::exportSetup(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber, QString) ");
    // The file name contains the current time down to the second, so a pattern replaces the fixed
    // text. The signature is escaped because its parentheses would otherwise be read as groups,
    // and the anchors make the pattern cover the whole line.
    QVERIFY(QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(exportSignature)
                                   + "Export failed of   \"\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d_RQSetup.stp\" "))
                .match(errors.at(0))
                .hasMatch());
    QCOMPARE(errors.at(1), exportSignature + "Error was \"Slave machine manager is not available\" ");
    QVERIFY(errors.at(2).endsWith(QStringLiteral("Import Rq Slave machine Setup failed ")));
    QVERIFY(errors.at(3).endsWith(QStringLiteral("Error was \"Slave machine manager is not available\" ")));
    QCOMPARE(errors.at(4), exportSignature + "Can't find root folder ");
    QVERIFY(filesBelow(exports.stickPath()).isEmpty());
}

void TestDiagnosticExports::withoutMachine()
{
    // Without any core module there is no machine, so machine() must not be used in this test. The
    // constructor of Exports copes with that, as it does not touch the machine.
    Exports exports(
        hostOptions(HardwareEnvironment::PlatformDesktop, HardwareEnvironment::Linux, CoreEnvironment::NoCoreModule));
    MonitoringTools &tools = exports.tools();
    LogLineCatcher catcher;
    QVERIFY(!tools.exportSetup(MultiMachines::BaseSlaveMachine::FirstSlaveMachine, exports.stickPath()));
    QVERIFY(!tools.saveSetup(MultiMachines::BaseSlaveMachine::FirstSlaveMachine));
    QVERIFY(!tools.importSetup(MultiMachines::BaseSlaveMachine::FirstSlaveMachine, exports.stick.filePath("a.stp")));
    QVERIFY(!tools.exportMachineDatabase(exports.stickPath()));
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    // One line per call: the missing machine is noticed first, so no second line with a reason
    // follows as in slaveSetups().
    QCOMPARE(errors.size(), 4);
    for (QString const &error : errors)
        QVERIFY2(error.endsWith(QStringLiteral(" Machine is not available ")), qPrintable(error));
    QVERIFY(filesBelow(exports.stickPath()).isEmpty());

    // The failures file still has its two headings.
    QVERIFY(tools.exportFailures(exports.stickPath()));
    // With no failures, the four newlines are the two after the first heading and the two before
    // the second. The export succeeds because a missing machine is treated like one without
    // failures.
    QCOMPARE(readTextFile(exports.stick.filePath("failures.txt")),
        QStringLiteral("***ACTIVE FAILURES:*** \n\n\n\n **FAILURES HISTORY*** \n\n"));
}

void TestDiagnosticExports::textFile()
{
    Exports exports;
    QString const file = exports.stick.filePath(QStringLiteral("note.txt"));
    // The old text is longer than the new one on purpose. If the file were overwritten without
    // being cut, it would read "new and longer"; if it were appended to, the old text would come
    // first.
    QVERIFY(MonitoringFixture::writeFile(file, "old and longer"));
    QVERIFY(exports.tools().createTextFile(file, "new"));
    QCOMPARE(readTextFile(file), QStringLiteral("new"));
    // Folders on the way to the file are not created, so a missing one makes the call return
    // false.
    QVERIFY(!exports.tools().createTextFile(exports.stick.filePath(QStringLiteral("missing/note.txt")), "x"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// after it because a class with Q_OBJECT that is defined in a source file needs its meta-object
// code in the same unit.
QTEST_GUILESS_MAIN(TestDiagnosticExports)
#include "tst_diagnosticexports.moc"
