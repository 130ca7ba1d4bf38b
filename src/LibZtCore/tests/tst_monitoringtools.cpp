/*
 * Tests MonitoringTools against a board whose files and program outputs are supplied by the test.
 * Each test that needs that board builds a Monitoring, writes the files and outputs first, and
 * only then calls tools(), because construction schedules reads that run with the event loop.
 * Results are checked through property values, change signals, caught log messages and the list of
 * command lines that were run. The parsers are static and are called directly with text. Slots
 * ending in _data fill the table for the slot of the same name, which then runs once per row.
 */
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "MonitoringFixture.h"

#include "LogNode.h"
#include "Path.h"
#include "monitoring/MonitoringTools.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// Lets both enum types be stored in a QVariant, which the data tables need for addColumn and
// QFETCH.
Q_DECLARE_METATYPE(HardwareEnvironment::MachineModel)
Q_DECLARE_METATYPE(MonitoringTools::BootReason)

namespace {

// A core environment of the host without modules, and monitoring tools built on it.
struct Monitoring
{
    // By default this is a NewFenzo board on Linux, a setup in which the kernel log, the /proc
    // files and the boot reason are all read. Tests pass other values to show what is switched off
    // elsewhere.
    explicit Monitoring(HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo,
        int platform = HardwareEnvironment::PlatformBoard,
        HardwareEnvironment::OperatingSystem os = HardwareEnvironment::Linux)
        : fixture(options(model, platform, os))
    {
        // The board's run-time folder, where the boot reason is kept.
        QDir().mkpath(MonitoringFixture::boardFile(QStringLiteral("/var/run")));
    }
    // Static because it is called in the constructor's initialiser list, before any member exists.
    static CoreEnvironmentOptions options(
        HardwareEnvironment::MachineModel model, int platform, HardwareEnvironment::OperatingSystem os)
    {
        CoreEnvironmentOptions options;
        options.model = model;
        options.platform = platform;
        options.operatingSystem = os;
        options.createModules = false;
        return options;
    }
    // The tools, made once the test has laid out the board's files and programs.
    MonitoringTools &tools()
    {
        // Built on the first call and kept, so later calls in a test return the same object with
        // its state. Anything that should be in place for the start-up reads has to be set before
        // that first call.
        if (!m_tools)
            m_tools = std::make_unique<MonitoringTools>();
        return *m_tools;
    }
    // Counts exact matches of the whole command line, program name and arguments joined by spaces.
    // A call with one more argument is not counted.
    int runs(QString const &commandLine) const { return fixture.programs().commandLines().count(commandLine); }

    MonitoringFixture fixture;

private:
    // Declared after the fixture, so it is destroyed first: the tools never outlive the
    // environment they were built on.
    std::unique_ptr<MonitoringTools> m_tools;
};

// The columns run maximum, mean, bad blocks, the reverse of the parser's output arguments, which
// are bad blocks, mean, maximum. Keep this in mind when comparing report rows with parser rows.
QString const ubiHeader = QStringLiteral("Volume                EC max       EC mean Bad Blocks(%)\n");

// The command line as the fixture records it, without quotes around the shell line. It is both the
// key for setting an output and the text expected among the runs, so pipeline(3) gives "bash -c
// ubidumpec -m 3 | sort -n | uniq -c".
QString pipeline(int mtd) { return QStringLiteral("bash -c ubidumpec -m %1 | sort -n | uniq -c").arg(mtd); }

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order of declaration. A
// test and its _data slot are matched by name alone, so both must be renamed together.
class TestMonitoringTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void settersSignalOnlyChanges_data();
    void settersSignalOnlyChanges();
    void kernelLogReadOnceAtStart();
    void timersRunOnlyWhileStarted();
    void cpuInfoReadOnce();
    void memoryLines_data();
    void memoryLines();
    void boardFilesMissing();
    void nonLinuxLeavesTextsEmpty();

    void parseFlashWear_data();
    void parseFlashWear();
    void parseFlashWearNullPointers();
    void flashWearReport();
    void flashWearPartitionOutOfRange_data();
    void flashWearPartitionOutOfRange();

    void bootReason_data();
    void bootReason();
    void bootReasonOnlyOnSupportedBoards_data();
    void bootReasonOnlyOnSupportedBoards();

    void parseTouchController_data();
    void parseTouchController();
    void touchControllerLayout();
    void touchControllerAtStart_data();
    void touchControllerAtStart();
};

// Qt Test calls this once before the first test, so the log node is requested before any
// environment or log catcher is built.
void TestMonitoringTools::initTestCase() { LogNode::instance(); }

void TestMonitoringTools::settersSignalOnlyChanges_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::newRow("dmesg") << QByteArray("dmesg");
    QTest::newRow("uptime") << QByteArray("uptime");
    QTest::newRow("df") << QByteArray("df");
    QTest::newRow("touchscreenInfo") << QByteArray("touchscreenInfo");
}

// Works through the meta-object so that one body serves all four text properties. The signal to
// watch is taken from the property's own NOTIFY entry, which ties the check to what a binding
// would listen to.
void TestMonitoringTools::settersSignalOnlyChanges()
{
    QFETCH(QByteArray, property);
    // On the desktop platform a kernel log text does not lead to a boot reason, so the "dmesg" row
    // tests the setter alone.
    Monitoring monitoring(HardwareEnvironment::NewFenzo, HardwareEnvironment::PlatformDesktop);
    MonitoringTools &tools = monitoring.tools();
    QMetaProperty const meta = tools.metaObject()->property(tools.metaObject()->indexOfProperty(property));
    // An unknown name gives index -1 and an invalid property, which is not writable. A misspelt
    // row therefore fails here and not in the spy.
    QVERIFY(meta.isWritable());
    QSignalSpy changed(&tools, meta.notifySignal());
    QVERIFY(tools.setProperty(property, QStringLiteral("one")));
    // Setting an equal value still returns true; only the signal is held back. The counts go 1
    // after "one" twice, then 2 after "two".
    QVERIFY(tools.setProperty(property, QStringLiteral("one")));
    QCOMPARE(changed.count(), 1);
    QVERIFY(tools.setProperty(property, QStringLiteral("two")));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(tools.property(property).toString(), QStringLiteral("two"));
}

void TestMonitoringTools::kernelLogReadOnceAtStart()
{
    Monitoring monitoring;
    monitoring.fixture.programs().setOutput(QStringLiteral("dmesg"), QByteArray("[0.0] Booting\n"));
    MonitoringTools &tools = monitoring.tools();
    // Nothing before the event loop runs.
    QCOMPARE(tools.dmesg(), QString());
    QSignalSpy changed(&tools, &MonitoringTools::dmesgChanged);
    // Waiting runs the event loop, which is what lets the deferred read start. The spy is created
    // before the loop runs, so the signal cannot be missed.
    QVERIFY(changed.wait(10000));
    QCOMPARE(tools.dmesg(), QStringLiteral("[0.0] Booting\n"));
    // Gives a second, unwanted read time to show up before the runs are counted.
    QTest::qWait(50);
    QCOMPARE(monitoring.runs(QStringLiteral("dmesg")), 1);
}

void TestMonitoringTools::timersRunOnlyWhileStarted()
{
    Monitoring monitoring;
    QVERIFY(monitoring.fixture.writeBoardFile(QStringLiteral("/proc/cpuinfo"), "processor : 0\n"));
    QVERIFY(monitoring.fixture.writeBoardFile(QStringLiteral("/proc/meminfo"), "MemTotal: 10 kB\n"));
    MonitoringTools &tools = monitoring.tools();
    // The timers are looked up by object name, so those names are part of what this test relies
    // on. A renamed timer gives null and stops at the QVERIFY before it is dereferenced.
    auto *kernelLog = tools.findChild<QTimer *>(QStringLiteral("dmesgTimer"));
    auto *systemInfo = tools.findChild<QTimer *>(QStringLiteral("systemInfoTimer"));
    QVERIFY(kernelLog && systemInfo);
    QCOMPARE(kernelLog->interval(), 1000);
    QCOMPARE(systemInfo->interval(), 5000);
    QVERIFY(!kernelLog->isSingleShot() && !systemInfo->isSingleShot());
    QVERIFY(!kernelLog->isActive() && !systemInfo->isActive());

    tools.startSystemInfoUpdate();
    QVERIFY(systemInfo->isActive());
    // Gathered at once, not a period later.
    QCOMPARE(tools.cpuInfo(), QStringLiteral("processor : 0\n"));
    // The two texts treat the last line break differently: the CPU text keeps the file's own,
    // while the memory text holds the chosen lines joined without one at the end.
    QCOMPARE(tools.memoryStatus(), QStringLiteral("MemTotal: 10 kB"));
    tools.stopSystemInfoUpdate();
    QVERIFY(!systemInfo->isActive());

    tools.startDMesgMonitoring();
    QVERIFY(kernelLog->isActive());
    // Changing the interval of an active timer restarts it with the new period, so the repeated
    // reads come every 10 ms instead of every second.
    kernelLog->setInterval(10);
    // The start-up read, then the monitoring's.
    QTRY_VERIFY_WITH_TIMEOUT(monitoring.runs(QStringLiteral("dmesg")) >= 3, 10000);
    tools.stopDMesgMonitoring();
    QVERIFY(!kernelLog->isActive());
}

void TestMonitoringTools::cpuInfoReadOnce()
{
    Monitoring monitoring;
    // The explicit length is needed because a plain literal would end at the first NUL. It is 10
    // bytes up to the line break, the NUL, 4 for "tail" and the closing NUL, 16 in all. The
    // expected text ends before the first NUL.
    QVERIFY(monitoring.fixture.writeBoardFile(QStringLiteral("/proc/cpuinfo"), QByteArray("model : A\n\0tail", 16)));
    MonitoringTools &tools = monitoring.tools();
    QSignalSpy changed(&tools, &MonitoringTools::cpuInfoChanged);
    tools.updateCpuInfo();
    QCOMPARE(tools.cpuInfo(), QStringLiteral("model : A\n"));
    // The file now says B, yet the text must stay A and no second signal may come: once read, the
    // CPU text is kept for the life of the object.
    QVERIFY(monitoring.fixture.writeBoardFile(QStringLiteral("/proc/cpuinfo"), "model : B\n"));
    tools.updateCpuInfo();
    QCOMPARE(tools.cpuInfo(), QStringLiteral("model : A\n"));
    QCOMPARE(changed.count(), 1);
}

void TestMonitoringTools::memoryLines_data()
{
    QTest::addColumn<QByteArray>("meminfo");
    QTest::addColumn<QString>("status");
    QTest::newRow("first two") << QByteArray("MemTotal: 100 kB\nMemFree: 40 kB\nMemAvailable: 60 kB\n")
                               << "MemTotal: 100 kB\nMemFree: 40 kB";
    // The lines come out in file order, not in a fixed one. MemFree: 40 kB and MemTotal: 100 kB
    // make two, so the later MemFree: 9 kB is not taken, and Buffers does not count towards the
    // two.
    QTest::newRow("file order, stops at two")
        << QByteArray("MemFree: 40 kB\nBuffers: 1 kB\nMemTotal: 100 kB\nMemFree: 9 kB\n")
        << "MemFree: 40 kB\nMemTotal: 100 kB";
    QTest::newRow("case-sensitive") << QByteArray("memtotal: 1 kB\nMemTotal: 5 kB\n") << "MemTotal: 5 kB";
    QTest::newRow("none") << QByteArray("Buffers: 1 kB\n") << "";
}

void TestMonitoringTools::memoryLines()
{
    QFETCH(QByteArray, meminfo);
    Monitoring monitoring;
    QVERIFY(monitoring.fixture.writeBoardFile(QStringLiteral("/proc/meminfo"), meminfo));
    MonitoringTools &tools = monitoring.tools();
    tools.updateMemoryStatus();
    // QTEST compares with the value of the named column in the current row, so that column needs
    // no QFETCH.
    QTEST(tools.memoryStatus(), "status");
}

void TestMonitoringTools::boardFilesMissing()
{
    Monitoring monitoring;
    MonitoringTools &tools = monitoring.tools();
    LogLineCatcher catcher;
    tools.updateCpuInfo();
    tools.updateMemoryStatus();
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning);
    // The expected messages begin with the method's full signature. Changing the return type, name
    // or parameters of the method changes the logged text, and this test has to follow. The caught
    // warnings are printed on failure.
    QVERIFY2(
        anyContains(warnings, QStringLiteral("void MonitoringTools::updateCpuInfo() Could not open /proc/cpuinfo")),
        qPrintable(warnings.join('\n')));
    QVERIFY(anyContains(
        warnings, QStringLiteral("void MonitoringTools::updateMemoryStatus() Could not open /proc/meminfo")));
    QCOMPARE(tools.cpuInfo(), QString());
    QCOMPARE(tools.memoryStatus(), QString());
}

void TestMonitoringTools::nonLinuxLeavesTextsEmpty()
{
    Monitoring monitoring(
        HardwareEnvironment::NewFenzo, HardwareEnvironment::PlatformDesktop, HardwareEnvironment::Windows);
    // Both files exist and are readable, so the empty texts below can only come from the operating
    // system check and not from a missing file.
    QVERIFY(monitoring.fixture.writeBoardFile(QStringLiteral("/proc/cpuinfo"), "processor : 0\n"));
    QVERIFY(monitoring.fixture.writeBoardFile(QStringLiteral("/proc/meminfo"), "MemTotal: 10 kB\n"));
    MonitoringTools &tools = monitoring.tools();
    LogLineCatcher catcher;
    tools.updateCpuInfo();
    tools.updateMemoryStatus();
    QCOMPARE(tools.cpuInfo(), QString());
    QCOMPARE(tools.memoryStatus(), QString());
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning);
    QVERIFY(anyContains(warnings, QStringLiteral("CPU Info not available on non-Linux systems!")));
    QVERIFY(anyContains(warnings,
        QStringLiteral(
            "void MonitoringTools::updateMemoryStatus() Memory status not available on non-Linux systems!")));
}

// Each valid line is a pair of count and erase counter, as "uniq -c" prints it, and counter -1
// marks bad blocks. The outputs are set only if at least one line is valid; otherwise they keep
// the -9 they start with.
void TestMonitoringTools::parseFlashWear_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<int>("badBlocks");
    QTest::addColumn<int>("mean");
    QTest::addColumn<int>("maximum");
    // The mean is weighted by the counts and leaves out bad blocks: (100 * 5 + 100 * 7) / 200 = 6,
    // with maximum 7 and 12 bad blocks.
    QTest::newRow("bad, 5 and 7") << "     12 -1\n    100 5\n    100 7\n" << true << 12 << 6 << 7;
    // Three fields, a count or counter that is not a number, and an empty line are each dropped.
    // Only "10   4" remains, whatever the spaces around it.
    QTest::newRow("invalid lines skipped") << "1 2 3\nx 5\n\n  10   4 \n5 y\n" << true << 0 << 4 << 4;
    // The last line replaces the count of counter 3 instead of adding to it: (1 * 3 + 1 * 9) / 2 =
    // 6. Adding would give 27 / 7, which rounds to 4.
    QTest::newRow("later count of a counter wins") << "5 3\n1 9\n1 3\n" << true << 0 << 6 << 9;
    QTest::newRow("mean rounded half up") << "1 1\n1 2\n" << true << 0 << 2 << 2;
    // Bad blocks alone are a valid result. With no good block to average, the mean and maximum are
    // 0.
    QTest::newRow("only bad blocks") << "7 -1\n" << true << 7 << 0 << 0;
    QTest::newRow("no valid line") << "garbage\n1 2 3\n" << false << -9 << -9 << -9;
    QTest::newRow("empty") << "" << false << -9 << -9 << -9;
}

void TestMonitoringTools::parseFlashWear()
{
    QFETCH(QString, output);
    // A value that no row yields by parsing, so an output left untouched can be told from one set
    // to 0.
    int badBlocks = -9;
    int mean = -9;
    int maximum = -9;
    QTEST(MonitoringTools::parseUBIdumpECcmd(output, &badBlocks, &mean, &maximum), "parsed");
    QTEST(badBlocks, "badBlocks");
    QTEST(mean, "mean");
    QTEST(maximum, "maximum");
}

void TestMonitoringTools::parseFlashWearNullPointers()
{
    Monitoring monitoring;
    LogLineCatcher catcher;
    int value = 0;
    // The text itself is valid and only one of the three pointers is null, so the refusal comes
    // from the pointer check. The comparison with a full list also demands that exactly one error
    // is logged.
    QVERIFY(!MonitoringTools::parseUBIdumpECcmd(QStringLiteral("1 5\n"), &value, nullptr, &value));
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        QStringList { "static bool MonitoringTools::parseUBIdumpECcmd(const QString&, int*, int*, int*) Passed some "
                      "NULL pointers " });
}

void TestMonitoringTools::flashWearReport()
{
    Monitoring monitoring(HardwareEnvironment::Hallvik2300);
    SystemRootFixture &programs = monitoring.fixture.programs();
    // Partitions 3 to 6 appear in the report as boot1, boot2, core and data. Partition 4 gets text
    // without a valid line and 6 gets no output at all; both must end up as a row of dashes
    // without stopping the others.
    programs.setOutput(pipeline(3), "     12 -1\n    100 5\n    100 7\n");
    programs.setOutput(pipeline(4), "no valid line\n");
    programs.setOutput(pipeline(5), "80 -1\n10 3\n");
    MonitoringTools &tools = monitoring.tools();
    QSignalSpy changed(&tools, &MonitoringTools::ubiInfoChanged);
    tools.updateUBIinfo();
    // The percentage does not come from the counts in the output: for boot1, 12 of 212 blocks
    // would be about 6, not 18. The number of blocks it is measured against is taken from
    // elsewhere.
    QString const expected = ubiHeader
        + QStringLiteral("boot1                      7             6            18\n"
                         "boot2                      -             -             -\n"
                         "core                       3             3           100\n"
                         "data                       -             -             -\n");
    QCOMPARE(tools.ubiInfo(), expected);
    // One signal for the whole report shows that it is assembled first and set once, not row by
    // row.
    QCOMPARE(changed.count(), 1);
    QStringList const runs = programs.commandLines().filter(QStringLiteral("bash"));
    // Comparing the whole list checks the order as well, and that each partition is read once per
    // update.
    QCOMPARE(runs, (QStringList { pipeline(3), pipeline(4), pipeline(5), pipeline(6) }));
    // Run as a program with its two arguments; the shell line is the second.
    QCOMPARE(programs.calls().last().arguments,
        (QStringList { QStringLiteral("-c"), QStringLiteral("ubidumpec -m 6 | sort -n | uniq -c") }));

    // The same report again: no signal.
    tools.updateUBIinfo();
    QCOMPARE(changed.count(), 1);
}

void TestMonitoringTools::flashWearPartitionOutOfRange_data()
{
    QTest::addColumn<int>("mtd");
    // Partitions 3 to 6 are accepted, so 2 and 7 are the nearest values outside on either side.
    QTest::newRow("below") << 2;
    QTest::newRow("above") << 7;
}

void TestMonitoringTools::flashWearPartitionOutOfRange()
{
    QFETCH(int, mtd);
    Monitoring monitoring(HardwareEnvironment::Hallvik2300);
    MonitoringTools &tools = monitoring.tools();
    LogLineCatcher catcher;
    int value = 0;
    QVERIFY(!tools.getUbiECinfo(static_cast<quint8>(mtd), &value, &value, &value));
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        QStringList { QStringLiteral("bool MonitoringTools::getUbiECinfo(quint8, int*, int*, int*) - Error: invalid "
                                     "MTD number: %1 ")
                          .arg(mtd) });
    // The number is checked before anything is started, so a refused partition leaves no shell
    // call behind.
    QVERIFY(monitoring.fixture.programs().commandLines().filter(QStringLiteral("bash")).isEmpty());
}

void TestMonitoringTools::bootReason_data()
{
    QTest::addColumn<QString>("systemKey");
    QTest::addColumn<QByteArray>("file"); // null: no boot-reason file
    QTest::addColumn<QString>("dmesg");
    QTest::addColumn<MonitoringTools::BootReason>("reason");
    QTest::addColumn<QByteArray>("fileAfter");
    QTest::addColumn<QString>("logLine");

    // The line is kept whole, with its time stamp in front, so the marker "B40 Boot:" need not
    // stand at the start of a line.
    QString const porLine = QStringLiteral("[    0.10] B40 Boot: Power On Reset");
    // The carriage returns check that line ends are stripped: the file is expected to hold the
    // line followed by a single line feed.
    QString const kernelLog
        = QStringLiteral("[    0.00] Linux\r\n") + porLine + QStringLiteral("\r\n[    0.20] more\n");
    QTest::newRow("from the kernel log, then kept")
        << "1.0.17.1" << QByteArray() << kernelLog << MonitoringTools::BootReasonPOR << porLine.toLatin1() + '\n'
        << "Got boot reason \"Power On Reset\" from \"dmesg\"";
    // The file takes precedence over the kernel log, which names Power On Reset here, and its
    // first line decides. The second line is there to reveal a rewrite, which would leave just
    // one.
    QTest::newRow("from the file, not written again")
        << "1.0.24.3" << QByteArray("B40 Boot: Cold Boot\nB40 Boot: Power On Reset\n") << kernelLog
        << MonitoringTools::BootReasonColdBoot << QByteArray("B40 Boot: Cold Boot\nB40 Boot: Power On Reset\n")
        << "Got boot reason \"Cold Boot\" from";
    QTest::newRow("neither") << "1.0.17.1" << QByteArray() << "[    0.00] Linux\n"
                             << MonitoringTools::BootReasonUnknown << QByteArray()
                             << "Did not find boot reason in dmesg !";
    // The marker is present but the text after it is no known reason. The result stays unknown,
    // and the faulty line is logged but not kept in the file.
    QTest::newRow("invalid line") << "1.0.17.1" << QByteArray() << "B40 Boot: watchdog\n"
                                  << MonitoringTools::BootReasonUnknown << QByteArray()
                                  << "Faulty line is: \"B40 Boot: watchdog\"";
    // When a line holds both texts, Power On Reset wins even though Cold Boot comes first. The
    // input has no line break at its end, yet the kept line gets one.
    QTest::newRow("both reason texts") << "1.0.17.1" << QByteArray() << "B40 Boot: Cold Boot after Power On Reset"
                                       << MonitoringTools::BootReasonPOR
                                       << QByteArray("B40 Boot: Cold Boot after Power On Reset\n") << "Got boot reason";
    QTest::newRow("system key too old") << "1.0.17.0" << QByteArray() << kernelLog << MonitoringTools::BootReasonUnknown
                                        << QByteArray()
                                        << "Cannot determine boot reason, not supported by system key \"1.0.17.0\"";
    QTest::newRow("system key unknown") << "" << QByteArray() << kernelLog << MonitoringTools::BootReasonUnknown
                                        << QByteArray() << "Cannot determine boot reason, not supported by system key";
}

void TestMonitoringTools::bootReason()
{
    QFETCH(QString, systemKey);
    QFETCH(QByteArray, file);
    QFETCH(QString, dmesg);
    QFETCH(MonitoringTools::BootReason, reason);
    QFETCH(QByteArray, fileAfter);
    QFETCH(QString, logLine);
    Monitoring monitoring;
    // The version is set before the tools are built and the log text is handed over, since the
    // lookup depends on it.
    MonitoringFixture::setSystemKeyVersion(systemKey);
    QString const reasonFile = Path::instance()->bootReasonFile();
    // Makes sure the path lies inside the fixture's board folder before the test writes there, so
    // the run-time folder of the host is not touched.
    QVERIFY(reasonFile.startsWith(MonitoringFixture::boardFile(QString())));
    if (!file.isNull())
        QVERIFY(MonitoringFixture::writeFile(reasonFile, file));
    MonitoringTools &tools = monitoring.tools();
    QSignalSpy changed(&tools, &MonitoringTools::bootReasonChanged);
    LogLineCatcher catcher;
    // Setting the kernel log is what triggers the lookup, and it finishes within the call, so the
    // results can be checked right away without the event loop.
    tools.setDmesg(dmesg);
    QCOMPARE(tools.bootReason(), reason);
    QCOMPARE(tools.bootReasonString(), tools.bootReasonToString(reason));
    // Unknown is also the starting value, so a lookup that finds nothing changes nothing and sends
    // no signal.
    QCOMPARE(changed.count(), reason == MonitoringTools::BootReasonUnknown ? 0 : 1);
    QCOMPARE(readTextFile(reasonFile).toLatin1(), fileAfter);
    QStringList lines;
    // Messages of every level are gathered, because the rows expect both successes and failures to
    // be logged.
    for (LogLineCatcher::Line const &line : catcher.lines)
        lines.append(line.message);
    QVERIFY2(anyContains(lines, logLine), qPrintable(lines.join('\n')));

    // Determined at most once per run.
    tools.setDmesg(QStringLiteral("B40 Boot: Cold Boot"));
    // This holds for failed lookups too: in the "neither" row the new text has a valid line, but
    // the one attempt is spent and the reason stays unknown.
    QCOMPARE(tools.bootReason(), reason);
}

void TestMonitoringTools::bootReasonOnlyOnSupportedBoards_data()
{
    QTest::addColumn<HardwareEnvironment::MachineModel>("model");
    QTest::addColumn<int>("platform");
    QTest::addColumn<MonitoringTools::BootReason>("reason");
    QTest::newRow("desktop") << HardwareEnvironment::NewFenzo << HardwareEnvironment::PlatformDesktop
                             << MonitoringTools::BootReasonUnknown;
    QTest::newRow("Hallvik2300 board") << HardwareEnvironment::Hallvik2300 << HardwareEnvironment::PlatformBoard
                                       << MonitoringTools::BootReasonUnknown;
    QTest::newRow("Tamber board") << HardwareEnvironment::Tamber << HardwareEnvironment::PlatformBoard
                                  << MonitoringTools::BootReasonUnknown;
    QTest::newRow("Mursa board") << HardwareEnvironment::Mursa << HardwareEnvironment::PlatformBoard
                                 << MonitoringTools::BootReasonPOR;
}

void TestMonitoringTools::bootReasonOnlyOnSupportedBoards()
{
    QFETCH(HardwareEnvironment::MachineModel, model);
    QFETCH(int, platform);
    Monitoring monitoring(model, platform);
    // A version that the key check accepts, so only the model and the platform decide the outcome.
    MonitoringFixture::setSystemKeyVersion(QStringLiteral("1.0.24.3"));
    MonitoringTools &tools = monitoring.tools();
    tools.setDmesg(QStringLiteral("B40 Boot: Power On Reset\n"));
    QTEST(tools.bootReason(), "reason");
    // The file must exist exactly when a reason was found; an unsupported board leaves no file
    // behind.
    QCOMPARE(
        QFile::exists(Path::instance()->bootReasonFile()), tools.bootReason() != MonitoringTools::BootReasonUnknown);
}

void TestMonitoringTools::parseTouchController_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QStringList>("values");
    // Spaces before, inside and after the label and around the value are ignored. "CRC" and
    // "Parameter CRC" must be told apart, so a label cannot be found by searching for "CRC"
    // anywhere in the line.
    QTest::newRow("complete")
        << "eUpdate2 v1\n  FW   Version:  5.1 \nCRC: 0xAB\nParameter Version: 7\nParameter CRC: 0xCD\n"
        << true << QStringList { "5.1", "0xAB", "7", "0xCD" };
    QTest::newRow("later line replaces")
        << "FW Version: 1\nFW Version: 2\nCRC: a\nParameter Version: b\nParameter CRC: c" << true
        << QStringList { "2", "a", "b", "c" };
    // A missing value makes the result false, but the values that were found are still handed out
    // and the missing one is cleared.
    QTest::newRow("parameter CRC missing") << "FW Version: 1\nCRC: a\nParameter Version: b\n"
                                           << false << QStringList { "1", "a", "b", "" };
    QTest::newRow("case-sensitive") << "fw version: 1\nCRC: a\nParameter Version: b\nParameter CRC: c\n"
                                    << false << QStringList { "", "a", "b", "c" };
}

void TestMonitoringTools::parseTouchController()
{
    QFETCH(QString, output);
    QFETCH(QStringList, values);
    Monitoring monitoring;
    // Starting from "old" shows that a label missing from the output empties its value instead of
    // leaving it unchanged.
    QString fw = QStringLiteral("old");
    QString crc = QStringLiteral("old");
    QString paramVersion = QStringLiteral("old");
    QString paramCrc = QStringLiteral("old");
    LogLineCatcher catcher;
    QTEST(MonitoringTools::parseUpdate2Cmd(output, &fw, &crc, &paramVersion, &paramCrc), "parsed");
    QCOMPARE((QStringList { fw, crc, paramVersion, paramCrc }), values);
    // One warning is logged however many values are missing. A null QString equals an empty one,
    // so contains() finds the "" entries in the row.
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning).size(), values.contains(QString()) ? 1 : 0);

    // An empty output leaves the values as they are.
    QVERIFY(!MonitoringTools::parseUpdate2Cmd(QString(), &fw, &crc, &paramVersion, &paramCrc));
    QCOMPARE((QStringList { fw, crc, paramVersion, paramCrc }), values);
}

void TestMonitoringTools::touchControllerLayout()
{
    Monitoring monitoring(HardwareEnvironment::NewFenzo, HardwareEnvironment::PlatformDesktop);
    // Labels start at the left and values end at the right, so every line has the same length
    // whatever the value's width.
    QCOMPARE(monitoring.tools().constructTouchScreenInfo("5.1", "0xAB", "7", "0xCD"),
        QStringLiteral("FW Version:                5.1\n"
                       "CRC:                      0xAB\n"
                       "Param Version:               7\n"
                       "Param CRC:                0xCD\n"));
}

void TestMonitoringTools::touchControllerAtStart_data()
{
    QTest::addColumn<HardwareEnvironment::MachineModel>("model");
    QTest::addColumn<QByteArray>("nameFile"); // null: none
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("info");
    QTest::addColumn<int>("runs");
    QString const dashes = QStringLiteral("FW Version:                  -\n"
                                          "CRC:                         -\n"
                                          "Param Version:               -\n"
                                          "Param CRC:                   -\n");
    QByteArray const complete("FW Version: 5.1\nCRC: 0xAB\nParameter Version: 7\nParameter CRC: 0xCD\n");
    // The program would deliver complete data, but the controller's name rules it out: dashes are
    // shown and the program is not run. The spaces and line break around the name check that it is
    // trimmed.
    QTest::newRow("eGalax controller") << HardwareEnvironment::Hallvik2300 << QByteArray(" eGalax_Touch_Screen \n")
                                       << complete << dashes << 0;
    QTest::newRow("controller data") << HardwareEnvironment::Hallvik2300 << QByteArray("other\n") << complete
                                     << QStringLiteral("FW Version:                5.1\n"
                                                       "CRC:                      0xAB\n"
                                                       "Param Version:               7\n"
                                                       "Param CRC:                0xCD\n")
                                     << 1;
    // The two values found are not shown; an incomplete reading gives dashes throughout. Without a
    // name file the program is still run.
    QTest::newRow("incomplete data") << HardwareEnvironment::Hallvik2300 << QByteArray()
                                     << QByteArray("FW Version: 5.1\nCRC: 0xAB\n") << dashes << 1;
    // On other models the text stays empty, without even the dashes, and the program is not run.
    QTest::newRow("other model") << HardwareEnvironment::VeltaMiravel << QByteArray() << complete << QString() << 0;
}

void TestMonitoringTools::touchControllerAtStart()
{
    QFETCH(HardwareEnvironment::MachineModel, model);
    QFETCH(QByteArray, nameFile);
    QFETCH(QByteArray, output);
    QFETCH(QString, info);
    QFETCH(int, runs);
    Monitoring monitoring(model);
    monitoring.fixture.programs().setOutput(QStringLiteral("eUpdate2 -l"), output);
    // The text must not be empty: the log would then equal its starting value, no signal would
    // come, and the wait below would time out.
    monitoring.fixture.programs().setOutput(QStringLiteral("dmesg"), "log\n");
    if (!nameFile.isNull())
        QVERIFY(MonitoringFixture::writeBoardFile(QStringLiteral("/sys/devices/virtual/input/input0/name"), nameFile));
    MonitoringTools &tools = monitoring.tools();
    // Both start-up reads have run once the kernel log is in.
    QSignalSpy kernelLog(&tools, &MonitoringTools::dmesgChanged);
    QVERIFY(kernelLog.wait(10000));
    // Retries because the controller data may arrive after the kernel log.
    QTRY_COMPARE_WITH_TIMEOUT(tools.touchscreenInfo(), info, 10000);
    // Matters most for the rows that expect no run: their text can match at once, so a late call
    // would otherwise go unnoticed.
    QTest::qWait(50);
    QCOMPARE(monitoring.runs(QStringLiteral("eUpdate2 -l")), runs);
}

// Creates a QCoreApplication, which gives the timers and deferred reads an event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestMonitoringTools)
#include "tst_monitoringtools.moc"
