#include "Log.h"
#include "LogLineCatcher.h"
#include "WindowsTools.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Records every invocation and answers with the outcomes given in order (success once they run out).
struct RecordingRunner
{
    QList<WindowsTools::Invocation> calls;
    QList<WindowsTools::Outcome> outcomes;

    WindowsTools::Runner runner()
    {
        return [this](WindowsTools::Invocation const &invocation) {
            calls.append(invocation);
            if (!outcomes.isEmpty())
                return outcomes.takeFirst();
            WindowsTools::Outcome ok;
            ok.started = true;
            ok.exitCode = 0;
            return ok;
        };
    }
};

WindowsTools::Outcome exitedWith(int code)
{
    WindowsTools::Outcome outcome;
    outcome.started = true;
    outcome.exitCode = code;
    outcome.errorText = QStringLiteral("Unknown error");
    return outcome;
}

} // namespace

class TestWindowsTools : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void realProcess_data();
    void realProcess();
    void failureLines();
    void commandLineSplitKeepsSlashes();
    void workingDirectory();
    void standardOutput_data();
    void standardOutput();
    void terminateGrace_data();
    void terminateGrace();
    void replacedRunnerHandsBackOutput();
    void runCommandsStopsAtFirstFailure();
    void environment();
    void unsupportedEntryPoints_data();
    void unsupportedEntryPoints();
};

void TestWindowsTools::cleanup() { WindowsTools::setRunner(nullptr); }

void TestWindowsTools::realProcess_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("storedCode");
    QTest::newRow("exit 0") << "/bin/true" << QStringList() << true << 0;
    QTest::newRow("exit 3") << "/bin/sh" << QStringList { "-c", "exit 3" } << false << 3;
    QTest::newRow("crash") << "/bin/sh" << QStringList { "-c", "kill -SEGV $$" } << false << -2;
    QTest::newRow("cannot start") << "/nonexistent/program" << QStringList() << false << -99;
    QTest::newRow("input ends") << "/bin/cat" << QStringList() << true << 0;
    QTest::newRow("spaces stay in one argument")
        << "/bin/sh" << QStringList { "-c", "test \"$0\" = 'a b'", "a b" } << true << 0;
}

void TestWindowsTools::realProcess()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(bool, succeeds);
    QFETCH(int, storedCode);
    LogLineCatcher catcher;
    int code = -99;
    QCOMPARE(WindowsTools::runProgram(program, arguments, QString(), &code), succeeds);
    if (storedCode != -2) // a crash leaves an exit code that means nothing
        QCOMPARE(code, storedCode);
    QCOMPARE(catcher.lines.size(), succeeds ? 0 : 2);
}

void TestWindowsTools::failureLines()
{
    LogLineCatcher catcher;
    int code = -1;
    QVERIFY(!WindowsTools::runCommand(QStringLiteral("/bin/sh -c \"exit 3\""), &code));
    QCOMPARE(code, 3);
    QVERIFY(!WindowsTools::runCommand(static_cast<char const *>(nullptr)));
    QCOMPARE(catcher.lines.size(), 4);
    for (LogLineCatcher::Line const &line : qAsConst(catcher.lines)) {
        QCOMPARE(line.level, LogLevel::Error);
        QVERIFY(line.modules == Log::Global);
    }
    QCOMPARE(catcher.lines.at(0).message, QStringLiteral("Failed to execute :  \"/bin/sh -c \"exit 3\"\" "));
    QCOMPARE(catcher.lines.at(1).message, QStringLiteral("error             :  \"Unknown error\" "));
    QCOMPARE(catcher.lines.at(2).message, QStringLiteral("Failed to execute :  \"\" "));
    QVERIFY(catcher.lines.at(3).message.startsWith(QStringLiteral("error             :  \"")));
}

void TestWindowsTools::commandLineSplitKeepsSlashes()
{
    RecordingRunner recorder;
    QVERIFY(!WindowsTools::isRunnerReplaced());
    WindowsTools::setRunner(recorder.runner());
    QVERIFY(WindowsTools::isRunnerReplaced());
    QVERIFY(WindowsTools::runCommand("tar xzvf \"/a b/c.tgz\" -C a/b"));
    QCOMPARE(recorder.calls.size(), 1);
    QCOMPARE(recorder.calls.at(0).program, QStringLiteral("tar"));
    QCOMPARE(recorder.calls.at(0).arguments, (QStringList { "xzvf", "/a b/c.tgz", "-C", "a/b" }));
    QVERIFY(recorder.calls.at(0).workingDirectory.isEmpty());
}

void TestWindowsTools::workingDirectory()
{
    QTemporaryDir given;
    QTemporaryDir current;
    QVERIFY(given.isValid() && current.isValid());
    QString const previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(current.path()));
    bool const inGiven = WindowsTools::runCommand(QStringLiteral("touch given"), given.path());
    bool const inCurrent = WindowsTools::runCommand(QStringLiteral("touch current"), QString());
    QDir::setCurrent(previous);
    QVERIFY(inGiven);
    QVERIFY(inCurrent);
    QVERIFY(QFileInfo::exists(given.filePath("given")));
    QVERIFY(QFileInfo::exists(current.filePath("current")));
    QVERIFY(!QFileInfo::exists(current.filePath("given")));
}

void TestWindowsTools::standardOutput_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("whole output kept") << "printf 'a\\nb\\0c'; echo err >&2" << -1 << true << QByteArray("a\nb\0c", 5);
    QTest::newRow("failure keeps output") << "echo partial; exit 2" << -1 << false << QByteArray("partial\n");
    QTest::newRow("within the limit") << "echo quick" << 60000 << true << QByteArray("quick\n");
    // What the program wrote before the limit is kept; a slow start may leave nothing written yet.
    QTest::newRow("killed after the limit") << "echo early; exec sleep 30" << 1000 << false << QByteArray("early\n");
}

void TestWindowsTools::standardOutput()
{
    QFETCH(QString, script);
    QFETCH(int, timeoutMs);
    QFETCH(bool, succeeds);
    QFETCH(QByteArray, output);
    LogLineCatcher catcher;
    QByteArray read = "stale";
    QCOMPARE(WindowsTools::runProgramForOutput("/bin/sh", { "-c", script }, &read, timeoutMs), succeeds);
    if (timeoutMs > 0 && !succeeds)
        QVERIFY2(output.startsWith(read), read.constData());
    else
        QCOMPARE(read, output);
    QCOMPARE(catcher.lines.size(), succeeds ? 0 : 2);
}

void TestWindowsTools::terminateGrace_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("graceMs");
    QTest::addColumn<QByteArray>("output");
    QString const polite = "trap 'echo bye; exit 0' TERM; echo early; while :; do sleep 0.05; done";
    QTest::newRow("ends on the terminate request") << polite << 10000 << QByteArray("early\nbye\n");
    QTest::newRow("no grace: killed at once") << polite << 0 << QByteArray("early\n");
    QTest::newRow("ignores the request: killed after the grace")
        << "trap '' TERM; echo early; while :; do sleep 0.05; done" << 100 << QByteArray("early\n");
}

void TestWindowsTools::terminateGrace()
{
    QFETCH(QString, script);
    QFETCH(int, graceMs);
    WindowsTools::Invocation invocation;
    invocation.program = QStringLiteral("/bin/sh");
    invocation.arguments = QStringList { "-c", script };
    invocation.captureOutput = true;
    invocation.timeoutMs = 300;
    invocation.terminateGraceMs = graceMs;
    WindowsTools::Outcome const outcome = WindowsTools::execute(invocation);
    QVERIFY(outcome.started);
    QVERIFY(outcome.timedOut);
    QTEST(outcome.standardOutput, "output");
}

void TestWindowsTools::replacedRunnerHandsBackOutput()
{
    RecordingRunner recorder;
    WindowsTools::Outcome answer = exitedWith(0);
    answer.standardOutput = "5.10.0-zt\n";
    recorder.outcomes = { answer };
    WindowsTools::setRunner(recorder.runner());
    QByteArray read;
    QVERIFY(WindowsTools::runCommandForOutput(QStringLiteral("uname -r"), &read, 1500));
    QCOMPARE(read, QByteArray("5.10.0-zt\n"));
    QCOMPARE(recorder.calls.size(), 1);
    QCOMPARE(recorder.calls.at(0).program, QStringLiteral("uname"));
    QCOMPARE(recorder.calls.at(0).arguments, QStringList { "-r" });
    QVERIFY(recorder.calls.at(0).captureOutput);
    QCOMPARE(recorder.calls.at(0).timeoutMs, 1500);
}

void TestWindowsTools::runCommandsStopsAtFirstFailure()
{
    RecordingRunner recorder;
    recorder.outcomes = { exitedWith(0), exitedWith(1), exitedWith(0) };
    WindowsTools::setRunner(recorder.runner());
    QVERIFY(!WindowsTools::runCommands({ "first", "second x", "third" }, QStringLiteral("/work/dir")));
    QCOMPARE(recorder.calls.size(), 2);
    QCOMPARE(recorder.calls.at(1).program, QStringLiteral("second"));
    QCOMPARE(recorder.calls.at(1).arguments, QStringList { "x" });
    QCOMPARE(recorder.calls.at(1).workingDirectory, QStringLiteral("/work/dir"));

    recorder.calls.clear();
    QVERIFY(WindowsTools::runCommands({}, QString()));
    QVERIFY(recorder.calls.isEmpty());
}

void TestWindowsTools::environment()
{
    QString const name = QStringLiteral("ZT_TEST_VARIABLE");
    WindowsTools::setEnv(name, QStringLiteral("old"));
    WindowsTools::setEnv(name, QStringLiteral("caf\u00e9"));
    QCOMPARE(QString::fromUtf8(qgetenv("ZT_TEST_VARIABLE")), QStringLiteral("caf\u00e9"));
    QVERIFY(WindowsTools::runProgram("/bin/sh", { "-c", "test \"$ZT_TEST_VARIABLE\" = 'caf\u00e9'" }));
    WindowsTools::unsetEnv(name);
    QVERIFY(!qEnvironmentVariableIsSet("ZT_TEST_VARIABLE"));
    QVERIFY(WindowsTools::runProgram("/bin/sh", { "-c", "test -z \"${ZT_TEST_VARIABLE+set}\"" }));
}

void TestWindowsTools::unsupportedEntryPoints_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("message");
    QTest::newRow("sigHandler") << 0 << "void WindowsTools::sigHandler(int) Not supported under Windows ! ";
    QTest::newRow("sigintHandler") << 1 << "void WindowsTools::sigintHandler(int) Not supported under Windows ! ";
    QTest::newRow("printCallStack") << 2 << "void WindowsTools::printCallStack() Not supported under Windows ! ";
    QTest::newRow("disableWatchdog") << 3 << "void WindowsTools::disableWatchdog() Not supported under Windows ! ";
}

void TestWindowsTools::unsupportedEntryPoints()
{
    QFETCH(int, entry);
    QFETCH(QString, message);
    LogLineCatcher catcher;
    switch (entry) {
    case 0:
        WindowsTools::sigHandler(11);
        break;
    case 1:
        WindowsTools::sigintHandler(2);
        break;
    case 2:
        WindowsTools::printCallStack();
        break;
    case 3:
        WindowsTools::disableWatchdog();
        break;
    }
    QCOMPARE(catcher.lines.size(), 1);
    QCOMPARE(catcher.lines.at(0).level, LogLevel::Warning);
    QVERIFY(catcher.lines.at(0).modules == Log::Global);
    QCOMPARE(catcher.lines.at(0).message, message);
}

QTEST_GUILESS_MAIN(TestWindowsTools)
#include "tst_windowstools.moc"
