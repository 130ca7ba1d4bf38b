/*
 * Feeds a kernel-log reader with the output of small shell scripts and follows the lines from the
 * child process into a bounded store, a copy on disk and the signals. The reader is one shared
 * instance, deleted after each test so that the next starts with default settings and no lines.
 * Command and settings may change only while the child is not running, so the tests let one script
 * end before they set up the next. Breaking that rule ends the process, which is why those cases
 * run in a child copy of the program.
 */
#include "DeathTest.h"
#include "Log.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "Path.h"
#include "SystemRootFixture.h"
#include "dmesg/Dmesg.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using dmesg::Dmesg;
using dmesg::DmesgProcess;

namespace {

// A stand-in for the kernel-log tool: a shell printing the given text.
System::Command printing(QString const &script) { return { QStringLiteral("/bin/sh"), { "-c", script } }; }

// Runs the command to its end through the reader's child process.
void runToEnd(Dmesg *reader, System::Command const &command)
{
    // Must come before the start, and the previous child must have ended: setting a command on a
    // running process is fatal.
    reader->setCommand(command);
    QSignalSpy lines(reader->process(), &DmesgProcess::newLines);
    reader->process()->start();
    // The end of the child does not mean that its lines have reached the store, so callers also
    // wait for the count of newLine signals.
    QTRY_VERIFY_WITH_TIMEOUT(!reader->process()->isRunning(), 20000);
}

} // namespace

class TestDmesg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void defaults();
    void boundedStore();
    void linesToString_data();
    void linesToString();
    void childOutputIsCutIntoLines();
    void copyFile();
    void startStopAndDestroyWhileRunning();
    void switchFiles_data();
    void switchFiles();
    void fatalMisuse_data();
    void fatalMisuse();
};

// Lines logged on the worker thread reach the catcher queued.
void TestDmesg::initTestCase()
{
    // Queued connections look argument types up by name, so the names must be those written in the
    // signal's signature, even where the type has another name here.
    qRegisterMetaType<LogLevel::Level>("LogLevel::Level");
    qRegisterMetaType<LogModules>("Log::Modules");
}

// Qt Test calls this after each test and each data row. The next call to instance() then creates a
// fresh reader.
void TestDmesg::cleanup() { delete Dmesg::instance(); }

void TestDmesg::defaults()
{
    Dmesg *reader = Dmesg::instance();
    QCOMPARE(Dmesg::instance(), reader);
    // 5 * 1024 * 1024.
    QCOMPARE(reader->config().maximumStoredSize, qint64(5242880));
    QVERIFY(!reader->config().logToFile);
    QCOMPARE(reader->config().logFileConfiguration.secondaryFilesCount, 5);
    // The script tool runs the dmesg command on a terminal of its own and writes its session
    // record to /dev/null.
    QCOMPARE(Dmesg::defaultCommand.program, QStringLiteral("script"));
    QCOMPARE(Dmesg::defaultCommand.arguments,
        QStringList({ "--quiet", "--command", "dmesg --follow --ctime", "/dev/null" }));
    reader->start(); // desktop: nothing
    QVERIFY(!reader->process()->isRunning());
}

void TestDmesg::boundedStore()
{
    Dmesg *reader = Dmesg::instance();
    Dmesg::Config config;
    // The limit counts characters without line feeds: a line of exactly ten still fits, as shown
    // further down.
    config.maximumStoredSize = 10;
    reader->setConfig(config);
    QSignalSpy newLine(reader, &Dmesg::newLine);
    QSignalSpy tooLong(reader, &Dmesg::tooLongLine);
    LogLineCatcher catcher;

    runToEnd(reader, printing("printf 'aaaa\\nbbbb\\ncccc\\n'"));
    QTRY_COMPARE_WITH_TIMEOUT(newLine.count(), 3, 10000);
    // Three lines of four make 12, above the limit of 10, so the oldest is dropped and 8 remain.
    // newLine was still emitted for all three.
    QCOMPARE(reader->lines(), QStringList({ "bbbb", "cccc" }));

    // Eleven characters can never fit. The line is announced by tooLongLine instead of newLine,
    // and the lines already kept are not sacrificed for it.
    runToEnd(reader, printing("printf 'eleven char\\n'"));
    QTRY_COMPARE_WITH_TIMEOUT(tooLong.count(), 1, 10000);
    QCOMPARE(reader->lines(), QStringList({ "bbbb", "cccc" }));
    QTRY_VERIFY(caughtMessages(catcher, LogLevel::Warning)
                    .contains(QStringLiteral("Line length is bigger than max ram size, dropping it ")));

    // Exactly ten characters are allowed, but they fill the store, so both older lines have to go.
    runToEnd(reader, printing("printf '0123456789\\n'"));
    QTRY_COMPARE_WITH_TIMEOUT(newLine.count(), 4, 10000);
    QCOMPARE(reader->lines(), QStringList({ "0123456789" }));
    QCOMPARE(newLine.last().first().toString(), QStringLiteral("0123456789"));

    // A smaller limit applies to the lines already kept.
    config.maximumStoredSize = 4;
    // The kept line of ten exceeds the new limit of 4 and is removed at once, without waiting for
    // another line.
    reader->setConfig(config);
    QCOMPARE(reader->lines(), QStringList());
}

void TestDmesg::linesToString_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("text");
    QTest::newRow("last two, newest first") << 2 << int(Dmesg::NewerFirst) << "c\nb";
    // The newest lines are chosen first and ordered afterwards: two of a, b, c are b and c in
    // either order, not a and b.
    QTest::newRow("last two, oldest first") << 2 << int(Dmesg::OlderFirst) << "b\nc";
    // Zero stands for all lines, while a negative count gives an empty text.
    QTest::newRow("all") << 0 << int(Dmesg::OlderFirst) << "a\nb\nc";
    QTest::newRow("more than kept") << 7 << int(Dmesg::NewerFirst) << "c\nb\na";
    QTest::newRow("negative") << -1 << int(Dmesg::OlderFirst) << QString();
}

void TestDmesg::linesToString()
{
    QFETCH(int, count);
    QFETCH(int, order);
    QFETCH(QString, text);
    Dmesg *reader = Dmesg::instance();
    QSignalSpy newLine(reader, &Dmesg::newLine);
    runToEnd(reader, printing("printf 'a\\nb\\nc\\n'"));
    QTRY_COMPARE_WITH_TIMEOUT(newLine.count(), 3, 10000);
    QCOMPARE(reader->linesToString(count, Dmesg::Order(order)), text);
    // Without arguments the call must behave like a count of zero with the oldest line first.
    if (count == 0)
        QCOMPARE(reader->linesToString(), text);
}

void TestDmesg::childOutputIsCutIntoLines()
{
    // Used on its own here, without the reader, to see the batches as they are emitted.
    DmesgProcess process;
    QSignalSpy lines(&process, &DmesgProcess::newLines);
    LogLineCatcher catcher;
    // The first line arrives in two pieces; blanks, carriage returns and everything after a NUL go.
    process.setCommand(
        printing("printf 'ab'; sleep 0.3; printf 'c\\n  [1.5] usb 1-1 \\r\\nx\\000y\\nno end'; printf 'oops\\n' >&2"));
    process.start();
    QTRY_VERIFY_WITH_TIMEOUT(!process.isRunning(), 20000);
    QStringList all;
    for (QList<QVariant> const &emitted : qAsConst(lines)) {
        QStringList const batch = emitted.first().toStringList();
        // The pause in the script splits "abc" after "ab". The piece has to be held back until its
        // line feed arrives.
        QVERIFY(!batch.contains(QStringLiteral("ab")));
        all += batch;
    }
    // "ab" and "c" are joined, the second line loses its blanks and carriage return, and "x", NUL,
    // "y" is cut to "x". "no end" has no line feed and is not emitted, not even when the child
    // ends.
    QCOMPARE(all, QStringList({ "abc", "[1.5] usb 1-1", "x" }));
    // What the child writes to its error output goes to the log and not among the lines.
    QTRY_VERIFY(
        caughtMessages(catcher, LogLevel::Info).contains(QStringLiteral("Got error from dmesg process:  \"oops\" ")));
}

void TestDmesg::copyFile()
{
    QTemporaryDir root;
    initTestPaths(root);
    // Creates the log directory inside the temporary root before the reader is told to write
    // there.
    QVERIFY(QDir().mkpath(Path::instance()->debugLogsPath()));
    Dmesg *reader = Dmesg::instance();
    Dmesg::Config config;
    config.logToFile = true;
    config.logFileConfiguration = Dmesg::makeLogFileConfig(0.5f, 2, false);
    reader->setConfig(config);
    QString const name = Path::instance()->debugLogsPath() + QStringLiteral("dmesg.log");
    QCOMPARE(Dmesg::generateLogFileName(), name);
    QCOMPARE(reader->logFileName(0), name);
    // The file exists as soon as the settings are applied, before the first line arrives.
    QVERIFY(QFileInfo::exists(name));

    QSignalSpy newLine(reader, &Dmesg::newLine);
    runToEnd(reader, printing("printf 'one\\ntwo\\n'"));
    QTRY_COMPARE_WITH_TIMEOUT(newLine.count(), 2, 10000);
    // Makes sure that the lines written so far are on disk before the file is read back.
    reader->syncLogFile();
    QCOMPARE(readTextFile(name), QStringLiteral("one\ntwo\n"));

    // Off again: later lines are kept in memory only.
    config.logToFile = false;
    reader->setConfig(config);
    runToEnd(reader, printing("printf 'three\\n'"));
    // The spy counts across both runs: two lines from the first script and one from the second.
    QTRY_COMPARE_WITH_TIMEOUT(newLine.count(), 3, 10000);
    QCOMPARE(readTextFile(name), QStringLiteral("one\ntwo\n"));
    // The path object is shared by the whole process and would otherwise keep pointing into the
    // temporary directory, which is removed on return.
    Path::instance()->setSystemRoot(QString());
}

void TestDmesg::startStopAndDestroyWhileRunning()
{
    Dmesg *reader = Dmesg::instance();
    LogLineCatcher catcher;
    // Stopping a process that was not started just logs an error. The expected messages contain
    // the full method signature, so renaming a method changes them.
    reader->process()->stop();
    QTRY_VERIFY(caughtMessages(catcher, LogLevel::Error)
                    .contains(QStringLiteral("void dmesg::DmesgProcess::stopSlot() Process is not started ")));
    reader->setCommand({ QStringLiteral("/bin/sleep"), { QStringLiteral("60") } });
    reader->process()->start();
    QVERIFY(reader->process()->isRunning());
    // A second start logs an error and leaves the running child as it is.
    reader->process()->start();
    QTRY_VERIFY(caughtMessages(catcher, LogLevel::Error)
                    .contains(QStringLiteral("void dmesg::DmesgProcess::startSlot() Process is already running ")));
    reader->process()->stop();
    // Checked without a wait: stop() called from this thread returns after the child has ended.
    // That also makes the next setCommand() permissible.
    QVERIFY(!reader->process()->isRunning());

    // A program that cannot be started gives an error in the log and does not end the process.
    reader->setCommand({ QStringLiteral("/nonexistent/dmesg"), {} });
    reader->process()->start();
    QTRY_VERIFY(caughtMessages(catcher, LogLevel::Error)
                    .contains(QStringLiteral("void dmesg::DmesgProcess::startSlot() Failed starting process ")));

    // Destroyed while the child runs: the child is stopped, a new reader starts empty.
    reader->setCommand({ QStringLiteral("/bin/sleep"), { QStringLiteral("60") } });
    reader->process()->start();
    delete reader;
    QVERIFY(Dmesg::instance() != nullptr);
    QVERIFY(Dmesg::instance()->lines().isEmpty());
}

void TestDmesg::switchFiles_data()
{
    QTest::addColumn<QByteArray>("restrict"); // "-": no file
    QTest::addColumn<bool>("restricted");
    QTest::newRow("missing") << QByteArray("-") << false;
    QTest::newRow("one") << QByteArray("1\n") << true;
    QTest::newRow("zero") << QByteArray("0\n") << false;
    // An existing but empty file counts as restricted, whereas a missing one does not.
    QTest::newRow("empty") << QByteArray() << true;
}

void TestDmesg::switchFiles()
{
    QFETCH(QByteArray, restrict);
    QFETCH(bool, restricted);
    SystemRootFixture fixture;
    // "-" keeps the missing file apart from the empty one, which is written with no content.
    if (restrict != "-")
        QVERIFY(fixture.write("/proc/sys/kernel/dmesg_restrict", restrict));
    QCOMPARE(Dmesg::isDmesgRestricted(), restricted);
    // The device file has not been created in the fixture yet, so the answer must be no; it
    // changes as soon as the file is there.
    QVERIFY(!Dmesg::isKmsgWrittable());
    QVERIFY(fixture.write("/dev/kmsg"));
    QVERIFY(Dmesg::isKmsgWrittable());
}

void TestDmesg::fatalMisuse_data()
{
    QTest::addColumn<QString>("misuse");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("command while running") << "command" << QByteArray("Can't set command while running");
    QTest::newRow("config while running") << "config" << QByteArray("Can't set config while running");
    QTest::newRow("file name without file")
        << "filename" << QByteArray("Can't query logFileName if logging is not enabled");
}

void TestDmesg::fatalMisuse()
{
    QFETCH(QString, misuse);
    QFETCH(QByteArray, message);
    // The child's exit code and output are checked instead of an exception, because the misuse
    // cannot be caught.
    DeathResult const result = runDeathCase(misuse);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.output.contains(QString::fromUtf8(message)), qPrintable(result.output));
}

// The misuse cases end the process; each runs in a child copy of this program.
static void misuse(QString const &what)
{
    Dmesg *reader = Dmesg::instance();
    if (what == QLatin1String("filename")) {
        // Logging to a file is off by default, so there is no name to ask for. The return is
        // reached only if the call did not end the process.
        reader->logFileName(0);
        return;
    }
    // The other two cases need a running child, and a minute of sleep keeps it alive long enough.
    reader->setCommand({ QStringLiteral("/bin/sleep"), { QStringLiteral("60") } });
    reader->process()->start();
    if (what == QLatin1String("command")) {
        reader->setCommand(Dmesg::defaultCommand);
    } else {
        Dmesg::Config config;
        // Even unchanged default settings are refused, since it is the running child that counts
        // and not the values.
        reader->setConfig(config);
    }
}

// The function named here receives the first column of the fatalMisuse rows in the child copy.
ZT_DEATH_TEST_MAIN(TestDmesg, misuse)

#include "tst_dmesg.moc"
