/*
 * Checks how a launcher connector starts, redeploys and ends the web UI and SDK programs by
 * watching it from outside. Before each test a fresh temporary tree is filled with scripts,
 * makeConnector() points a connector at them, and each script that runs appends a line to one
 * record file. The tests read that file back to see what was started or killed, with which
 * arguments and in which order. The deployment tests also compare the captured log, and two of
 * them use a log message as the moment to change the disk. Programs start asynchronously, so
 * checks for new records poll, and checks for their absence wait first.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "RawFile.h"

#include "LogNode.h"
#include "launcher/WindowsLauncherConnector.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The marker is the first word of a record line, so it tells whether the old or the new web UI
// program ran after a deployment.
QString const WebuiV1 = QStringLiteral("webui-v1");
QString const WebuiV2 = QStringLiteral("webui-v2");

} // namespace

// The web UI, SDK, command interpreter and kill programs are small scripts that write their name, process id
// and arguments to one record file.
class TestLauncherConnector : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() before and cleanup() after each test function, and for a data-driven one
    // around each row, so no case sees the programs or records of another.
    void init();
    void cleanup();

    void showStartsEachProgramOnce();
    void servicesAnswerAsTheLauncherDoesNot();
    void sdkThatCannotStart();
    void programsOfThisBuild();
    void restartWithoutTemporaryImage();
    void restartWithTemporaryImage();
    void deploymentWhileRemovalFails_data();
    void deploymentWhileRemovalFails();
    void failingRenameKeepsThePreviousProgram();
    void endingOnQuitAndAtDestruction();

private:
    // Needs m_root, so it works only between init() and cleanup(). The connector works out its own
    // paths, and programsOfThisBuild() checks that they agree with these.
    QString appFile(QString const &name) const { return m_root->filePath(QStringLiteral("app/bin/") + name); }
    QString webuiFile() const { return appFile(QStringLiteral("webui/webui.exe")); }
    // A new web UI image waits under this name until deployTmpWebuiAppImage() renames it to
    // webui.exe.
    QString temporaryFile() const { return appFile(QStringLiteral("webui/webui.exe.tmp")); }
    bool writeScript(QString const &name, QString const &marker) const;
    QStringList records() const;
    // The records that begin with the marker.
    QStringList records(QString const &marker) const;
    std::unique_ptr<WindowsLauncherConnector> makeConnector() const;

    // Owns the tree on disk: resetting it deletes the programs and the record file.
    std::unique_ptr<QTemporaryDir> m_root;
    // Written into the text of each script, so it must be set before the first writeScript() call.
    QString m_record;
};

bool TestLauncherConnector::writeScript(QString const &name, QString const &marker) const
{
    // Opening a file for writing does not create its directory. This also lets
    // sdkThatCannotStart() put a script into a directory that did not exist before.
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile script(name);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // arg() fills in the marker and the record path, while $$ and $* stay for the shell, which
    // puts its process id and its arguments there. The script webui-v1, run as process 4711
    // without arguments, appends "webui-v1 4711 " with a blank at the end. Giving both texts to
    // one arg() call replaces them in a single pass, so a percent sign in the marker is not taken
    // for a placeholder.
    script.write(QStringLiteral("#!/bin/sh\necho \"%1 $$ $*\" >> '%2'\n").arg(marker, m_record).toUtf8());
    script.close();
    // Without the owner's execute permission the script could not be started as a program.
    return script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QStringList TestLauncherConnector::records() const
{
    // Skipping empty parts drops the piece after the last newline, so the size of the list is the
    // number of program runs. Before the first run there is no record file, and the tests rely on
    // that reading as an empty list.
    return readTextFile(m_record).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList TestLauncherConnector::records(QString const &marker) const
{
    QStringList found;
    for (QString const &line : records()) {
        // The blank makes the marker match as a whole word: "cmd" finds "cmd 12 /c" but would not
        // find "cmd2 12".
        if (line.startsWith(marker + QLatin1Char(' ')))
            found.append(line);
    }
    return found;
}

// Starts from default Programs and replaces the interpreter and the kill command, so the path of
// the SDK keeps its default. The web UI is not set here, because the connector looks for it at the
// place where init() wrote webui-v1.
std::unique_ptr<WindowsLauncherConnector> TestLauncherConnector::makeConnector() const
{
    auto connector = std::make_unique<WindowsLauncherConnector>();
    WindowsLauncherConnector::Programs programs;
    programs.sdkLauncher = m_root->filePath(QStringLiteral("fake/cmd.exe"));
    programs.kill = m_root->filePath(QStringLiteral("fake/taskkill"));
    connector->setPrograms(programs);
    // Replaces the default of 1000 ms to keep the retry test short: five attempts have four pauses
    // between them, which is 80 ms instead of four seconds.
    connector->setDeployAttemptPause(20);
    return connector;
}

void TestLauncherConnector::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    initTestPaths(*m_root);
    m_record = m_root->filePath(QStringLiteral("record.txt"));
    QVERIFY(writeScript(webuiFile(), WebuiV1));
    QVERIFY(writeScript(m_root->filePath(QStringLiteral("fake/cmd.exe")), QStringLiteral("cmd")));
    QVERIFY(writeScript(m_root->filePath(QStringLiteral("fake/taskkill")), QStringLiteral("taskkill")));
}

// The connectors are locals of the test functions, so they are gone by now, and the kill script
// was still on disk when their destructors ran.
void TestLauncherConnector::cleanup() { m_root.reset(); }

// The scripts exit at once, yet the connector must go on counting both programs as started: two
// calls of showWebUI() and a later initialize() together leave two records.
void TestLauncherConnector::showStartsEachProgramOnce()
{
    auto connector = makeConnector();
    QVERIFY(connector->showWebUI());
    QVERIFY(connector->showWebUI());
    QVERIFY(connector->isSdkStarted());
    QVERIFY(connector->isWebuiStarted());

    QTRY_COMPARE(records().size(), 2);
    // The poll above ends as soon as two records exist. This wait gives a wrongly started third
    // program time to write its line.
    QTest::qWait(200);
    QCOMPARE(records().size(), 2);
    // The SDK is started through the command interpreter. The process id the script wrote about
    // itself must equal sdkProcessId(), which ties the record to the process the connector holds.
    QCOMPARE(records(QStringLiteral("cmd")),
        QStringList { QStringLiteral("cmd %1 /c start /min %2")
                          .arg(connector->sdkProcessId())
                          .arg(appFile(QStringLiteral("sdk/vm_sdk.exe"))) });
    // The expected line ends in a blank because $* is empty: the web UI gets no arguments.
    QCOMPARE(records(WebuiV1), QStringList { QStringLiteral("%1 %2 ").arg(WebuiV1).arg(connector->webuiProcessId()) });
    QCOMPARE(connector->initialize(), true);
    QTest::qWait(100);
    QCOMPARE(records().size(), 2);
}

// Hiding, linking and the motion calls report success, while reboot and the watchdog calls report
// failure. None of them may start a program, not even the SDK.
void TestLauncherConnector::servicesAnswerAsTheLauncherDoesNot()
{
    auto connector = makeConnector();
    QVERIFY(connector->hideWebUI());
    QVERIFY(connector->link());
    QVERIFY(connector->launchMotion());
    QVERIFY(connector->killMotion());
    QVERIFY(!connector->reboot());
    QVERIFY(!connector->startWatchdog());
    QVERIFY(!connector->stopWatchdog());
    QTest::qWait(100);
    QVERIFY(records().isEmpty());
}

// The web UI depends on the SDK: if the interpreter cannot be started, showWebUI() fails as a
// whole and webui-v1 must not run, although its file is there.
void TestLauncherConnector::sdkThatCannotStart()
{
    auto connector = makeConnector();
    WindowsLauncherConnector::Programs programs = connector->programs();
    // The directory does not exist yet. Writing the script there later makes the same connector
    // work without new settings.
    programs.sdkLauncher = m_root->filePath(QStringLiteral("missing/cmd.exe"));
    connector->setPrograms(programs);

    QVERIFY(!connector->initialize());
    QVERIFY(!connector->showWebUI());
    QVERIFY(!connector->isSdkStarted());
    QVERIFY(!connector->isWebuiStarted());
    QCOMPARE(connector->sdkProcessId(), 0);
    QTest::qWait(200);
    QVERIFY(records().isEmpty());

    // The next call tries again.
    QVERIFY(writeScript(programs.sdkLauncher, QStringLiteral("cmd")));
    QVERIFY(connector->initialize());
    // initialize() alone leads to two program runs, without a call of showWebUI().
    QTRY_COMPARE(records().size(), 2);

    // Nothing was started, so nothing is ended.
    auto unstarted = makeConnector();
    unstarted.reset();
    QCOMPARE(records(QStringLiteral("taskkill")), QStringList());
}

void TestLauncherConnector::programsOfThisBuild()
{
    // Made without makeConnector(), so that the defaults themselves are compared.
    WindowsLauncherConnector connector;
    QCOMPARE(connector.webuiConfigFileInfo().absoluteFilePath(), appFile(QStringLiteral("webui/webui-config.json")));
    QCOMPARE(connector.webuiAppImageFileInfo().absoluteFilePath(), webuiFile());
    QCOMPARE(connector.webuiAppImageTmpFileInfo().absoluteFilePath(), temporaryFile());
    QCOMPARE(connector.webuiConfigFileInfo().completeSuffix(), QStringLiteral("json"));
    QCOMPARE(connector.webuiAppImageFileInfo().completeSuffix(), QStringLiteral("exe"));
    QCOMPARE(connector.deployAttemptPause(), 1000);
    QCOMPARE(connector.programs().sdkLauncher, QStringLiteral("cmd.exe"));
    QCOMPARE(connector.programs().kill, QStringLiteral("taskkill"));
    QCOMPARE(connector.programs().sdk, QStringLiteral("./sdk/vm_sdk.exe"));
    // The last two checks need a machine on which starting cmd.exe fails. Where one is found, the
    // test counts as skipped, but the comparisons above have already run.
    if (!QStandardPaths::findExecutable(QStringLiteral("cmd.exe")).isEmpty())
        QSKIP("This machine has a cmd.exe");
    // The Windows command interpreter does not exist here.
    QVERIFY(!connector.initialize());
    QVERIFY(!connector.showWebUI());
}

void TestLauncherConnector::restartWithoutTemporaryImage()
{
    QByteArray const program = readFileBytes(webuiFile());
    auto connector = makeConnector();
    QVERIFY(connector->showWebUI());
    QTRY_COMPARE(records(WebuiV1).size(), 1);

    LogCatcher catcher;
    connector->restartWebUI();
    // Compared without polling: restartWebUI() must not return before the kill command has done
    // its work. The new start is asynchronous, so its record is polled for.
    QCOMPARE(records(QStringLiteral("taskkill")).size(), 1);
    QVERIFY(records(QStringLiteral("taskkill")).first().endsWith(QStringLiteral(" /im webui.exe")));
    QTRY_COMPARE(records(WebuiV1).size(), 2);
    QVERIFY(connector->isWebuiStarted());
    QCOMPARE(readFileBytes(webuiFile()), program);
    // The messages of a deployment name the "WebUI image", so none of them may appear when no
    // temporary image is waiting.
    QVERIFY(!catcher.contains(QStringLiteral("WebUI image")));
}

void TestLauncherConnector::restartWithTemporaryImage()
{
    auto connector = makeConnector();
    QVERIFY(connector->showWebUI());
    QTRY_COMPARE(records(WebuiV1).size(), 1);
    // Written after webui-v1 has run, so the new program is met by the restart and not by the
    // first start.
    QVERIFY(writeScript(temporaryFile(), WebuiV2));
    QByteArray const newProgram = readFileBytes(temporaryFile());

    LogCatcher catcher;
    connector->restartWebUI();
    QCOMPARE(caughtMessages(catcher, LogLevel::Info),
        (QStringList {
            "bool LauncherConnector::deployTmpWebuiAppImage() Removing current WebUI image file (attempt: 1) ",
            "bool LauncherConnector::deployTmpWebuiAppImage() Restoring temporary WebUI image file " }));
    QCOMPARE(readFileBytes(webuiFile()), newProgram);
    QVERIFY(!QFile::exists(temporaryFile()));
    // The old program, moved aside during the deployment, must not stay behind as a backup file.
    QCOMPARE(QDir(appFile(QStringLiteral("webui"))).entryList(QDir::Files), QStringList { "webui.exe" });
    QTRY_COMPARE(records(WebuiV2).size(), 1);
    QCOMPARE(records(WebuiV1).size(), 1);
}

void TestLauncherConnector::deploymentWhileRemovalFails_data()
{
    // Number of the attempt whose log message frees the busy place; 0 stands for never.
    QTest::addColumn<int>("freeAtAttempt");
    QTest::addColumn<bool>("deployed");

    QTest::newRow("free at the third attempt") << 3 << true;
    QTest::newRow("never free") << 0 << false;
}

void TestLauncherConnector::deploymentWhileRemovalFails()
{
    QFETCH(int, freeAtAttempt);
    QFETCH(bool, deployed);

    QByteArray const oldProgram = readFileBytes(webuiFile());
    QVERIFY(writeScript(temporaryFile(), WebuiV2));
    QByteArray const newProgram = readFileBytes(temporaryFile());
    // A busy place: the current program cannot be moved aside while it stands there.
    QString const busy = webuiFile() + QStringLiteral(".bak");
    // The subdirectory makes the busy place a directory with content, which a plain file removal
    // or rename cannot clear away.
    QVERIFY(QDir().mkpath(busy + QStringLiteral("/in-use")));
    QString const freeLine = QStringLiteral("(attempt: %1)").arg(freeAtAttempt);
    // An attempt is logged before it is made and the slot runs inside that log call, so the place
    // is free in time for the same attempt. With 3, attempts 1 and 2 fail and attempt 3 succeeds.
    QMetaObject::Connection const freeing = connect(
        LogNode::instance(), &LogNode::logged, this, [&](LogLevel::Level, LogModules const &, QString const &m) {
            if (freeAtAttempt > 0 && m.contains(freeLine))
                QDir(busy).removeRecursively();
        });

    auto connector = makeConnector();
    LogCatcher catcher;
    QElapsedTimer elapsed;
    elapsed.start();
    QCOMPARE(connector->deployTmpWebuiAppImage(), deployed);
    qint64 const took = elapsed.elapsed();
    // The slot refers to locals of this function, while its context object, the test, lives on.
    disconnect(freeing);

    int const attempts = deployed ? freeAtAttempt : 5;
    QStringList expected;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        expected << QStringLiteral("bool LauncherConnector::deployTmpWebuiAppImage() Removing current WebUI image "
                                   "file (attempt: %1) ")
                        .arg(attempt);
    }
    if (deployed)
        expected << "bool LauncherConnector::deployTmpWebuiAppImage() Restoring temporary WebUI image file ";
    QCOMPARE(caughtMessages(catcher, LogLevel::Info), expected);
    // The pauses lie between the attempts: three attempts at 20 ms take at least 40 ms, five at
    // least 80 ms.
    QVERIFY(took >= (attempts - 1) * connector->deployAttemptPause());
    if (deployed) {
        QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());
        QCOMPARE(readFileBytes(webuiFile()), newProgram);
        QVERIFY(!QFile::exists(temporaryFile()));
    } else {
        QCOMPARE(caughtMessages(catcher, LogLevel::Error),
            QStringList { "bool LauncherConnector::deployTmpWebuiAppImage() Failed to remove current WebUI image "
                          "file " });
        // Giving up loses nothing: the old program is still in place and the new one still waits
        // under its temporary name.
        QCOMPARE(readFileBytes(webuiFile()), oldProgram);
        QCOMPARE(readFileBytes(temporaryFile()), newProgram);
    }
}

void TestLauncherConnector::failingRenameKeepsThePreviousProgram()
{
    QByteArray const oldProgram = readFileBytes(webuiFile());
    QVERIFY(writeScript(temporaryFile(), WebuiV2));
    // The new program goes away between the removal and the rename.
    QMetaObject::Connection const vanishing = connect(
        LogNode::instance(), &LogNode::logged, this, [&](LogLevel::Level, LogModules const &, QString const &m) {
            if (m.contains(QStringLiteral("Restoring temporary WebUI image file")))
                QFile::remove(temporaryFile());
        });

    auto connector = makeConnector();
    LogCatcher catcher;
    QVERIFY(!connector->deployTmpWebuiAppImage());
    disconnect(vanishing);
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        QStringList {
            "bool LauncherConnector::deployTmpWebuiAppImage() Failed to rename temporary WebUI image file " });
    // The failed rename must be undone: the old bytes are back under webui.exe and no backup file
    // is left.
    QCOMPARE(readFileBytes(webuiFile()), oldProgram);
    QCOMPARE(QDir(appFile(QStringLiteral("webui"))).entryList(QDir::Files), QStringList { "webui.exe" });

    // The restart starts the program the machine kept.
    QVERIFY(connector->showWebUI());
    QTRY_COMPARE(records(WebuiV1).size(), 1);
}

void TestLauncherConnector::endingOnQuitAndAtDestruction()
{
    auto connector = makeConnector();
    QVERIFY(connector->showWebUI());
    QTRY_COMPARE(records().size(), 2);

    // The timer fires once exec() is running. A quit() called before exec() would have no effect,
    // and the loop would not end.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    // Read without polling: both kill commands must have finished by the time exec() returns.
    QStringList kills = records(QStringLiteral("taskkill"));
    QCOMPARE(kills.size(), 2);
    // The web UI is ended before the SDK it depends on. The SDK is ended by its own image name,
    // not by that of the interpreter that started it.
    QVERIFY(kills.at(0).endsWith(QStringLiteral(" /im webui.exe")));
    QVERIFY(kills.at(1).endsWith(QStringLiteral(" /im vm_sdk.exe")));
    QVERIFY(!connector->isSdkStarted());
    QVERIFY(!connector->isWebuiStarted());
    QCOMPARE(connector->webuiProcessId(), 0);
    // Nothing is left to end at destruction.
    connector.reset();
    QCOMPARE(records(QStringLiteral("taskkill")).size(), 2);

    // No event loop is left here, so the destructor alone has to end the programs. The record file
    // goes on growing, so the new kills are the entries 2 and 3.
    connector = makeConnector();
    QVERIFY(connector->initialize());
    connector.reset();
    kills = records(QStringLiteral("taskkill"));
    QCOMPARE(kills.size(), 4);
    QVERIFY(kills.at(2).endsWith(QStringLiteral(" /im webui.exe")));
    QVERIFY(kills.at(3).endsWith(QStringLiteral(" /im vm_sdk.exe")));
}

QTEST_GUILESS_MAIN(TestLauncherConnector)
#include "tst_launcherconnector.moc"
