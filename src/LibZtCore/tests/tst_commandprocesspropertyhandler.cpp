#include "CommandProcessPropertyHandler.h"

#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "SystemRootFixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

// The object whose properties the commands fill.
class Target : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString fixed READ fixed CONSTANT)

public:
    QString text() const { return m_text; }
    void setText(QString const &text)
    {
        m_text = text;
        emit textChanged();
    }
    QString fixed() const { return QStringLiteral("fixed"); }

signals:
    void textChanged();

private:
    QString m_text = QStringLiteral("untouched");
};

Q_DECLARE_METATYPE(QProcess::ProcessError)

class TestCommandProcessPropertyHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void blocking_data();
    void blocking();
    void blockingTimeoutLeavesNoProcess();
    void runsThroughTheProcessRunner();
    void background_data();
    void background();
    void backgroundStartFailure();
    void refusedProperties_data();
    void refusedProperties();

private:
    bool writeProgram(QString const &name, QByteArray const &script);

    QTemporaryDir m_bin;
    QByteArray m_previousPath;
};

bool TestCommandProcessPropertyHandler::writeProgram(QString const &name, QByteArray const &script)
{
    QFile file(m_bin.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + script) < 0)
        return false;
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Fake programs, found first on the search path.
void TestCommandProcessPropertyHandler::initTestCase()
{
    qRegisterMetaType<QProcess::ProcessError>();
    QVERIFY(m_bin.isValid());
    QVERIFY(writeProgram("zt-nul", "printf 'before\\0after'\n"));
    QVERIFY(writeProgram("zt-fail", "echo \"failed $*\"; echo oops >&2; exit 1\n"));
    QVERIFY(writeProgram("zt-echo", "echo \"$@\"\n"));
    // Ignores the terminate request and records its process id.
    QVERIFY(writeProgram("zt-hang", "trap '' TERM\necho $$ > \"$1\"\nwhile :; do sleep 0.1; done\n"));
    m_previousPath = qgetenv("PATH");
    qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + m_previousPath);
}

void TestCommandProcessPropertyHandler::cleanupTestCase() { qputenv("PATH", m_previousPath); }

void TestCommandProcessPropertyHandler::blocking_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("convert");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cut at NUL") << "zt-nul" << false << "before";
    QTest::newRow("exit code 1 still written") << "zt-fail a b" << false << "failed a b\n";
    // The line is split into arguments once, without a shell: no expansion, quotes group.
    QTest::newRow("no shell") << "zt-echo $HOME; \"two words\" |" << false << "$HOME; two words |\n";
    QTest::newRow("converted") << "zt-echo  padded " << true << "PADDED";
}

void TestCommandProcessPropertyHandler::blocking()
{
    QFETCH(QString, command);
    QFETCH(bool, convert);
    Target target;
    std::function<QString(QString)> conversion;
    if (convert)
        conversion = [](QString text) { return text.trimmed().toUpper(); };
    auto *handler = new CommandProcessPropertyHandler(QStringLiteral("text"), command, &target, conversion);
    QCOMPARE(handler->parent(), &target);
    QVERIFY(handler->isValid());
    LogLineCatcher catcher;
    QVERIFY(handler->requestBlockingProcessing());
    QTEST(target.text(), "expected");
    QVERIFY(caughtMessages(catcher, LogLevel::Warning).isEmpty());
}

void TestCommandProcessPropertyHandler::blockingTimeoutLeavesNoProcess()
{
    QTemporaryDir work;
    QString const pidFile = work.filePath("pid");
    Target target;
    QString const command = "zt-hang " + pidFile;
    CommandProcessPropertyHandler handler(QStringLiteral("text"), command, &target);
    LogLineCatcher catcher;
    QVERIFY(!handler.requestBlockingProcessing());
    QCOMPARE(target.text(), QStringLiteral("untouched"));
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.at(0).contains("Timeout during waiting for process ( \"" + command + "\" ) finish."),
        qPrintable(warnings.at(0)));

    bool ok = false;
    int const pid = readTextFile(pidFile).trimmed().toInt(&ok);
    QVERIFY(ok);
    // Killed once the terminate request was ignored, and reaped.
    QCOMPARE(::kill(pid, 0), -1);
}

void TestCommandProcessPropertyHandler::runsThroughTheProcessRunner()
{
    SystemRootFixture runner;
    runner.setOutput(QStringLiteral("df -h /media/usb0"), QByteArray("42%\n"));
    Target target;
    CommandProcessPropertyHandler handler(QStringLiteral("text"), QStringLiteral("df -h /media/usb0"), &target);
    QVERIFY(handler.requestBlockingProcessing());
    QCOMPARE(target.text(), QStringLiteral("42%\n"));
    QCOMPARE(runner.calls().size(), 1);
    WindowsTools::Invocation const call = runner.calls().at(0);
    QCOMPARE(call.program, QStringLiteral("df"));
    QCOMPARE(call.arguments, (QStringList { "-h", "/media/usb0" }));
    QVERIFY(call.captureOutput);
    QCOMPARE(call.timeoutMs, 2000);
    QCOMPARE(call.terminateGraceMs, 200);

    target.setText(QString());
    QSignalSpy written(&target, &Target::textChanged);
    handler.requestNotBlockingProcessing();
    QVERIFY(written.wait(10000));
    QCOMPARE(target.text(), QStringLiteral("42%\n"));
    QCOMPARE(runner.calls().size(), 2);
    // The background form waits without a time limit.
    QCOMPARE(runner.calls().at(1).timeoutMs, -1);
}

void TestCommandProcessPropertyHandler::background_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cut at NUL") << "zt-nul"
                                << "before";
    QTest::newRow("exit code 1 still written") << "zt-fail x"
                                               << "failed x\n";
}

void TestCommandProcessPropertyHandler::background()
{
    QFETCH(QString, command);
    Target target;
    auto *handler = new CommandProcessPropertyHandler(QStringLiteral("text"), command, &target);
    QSignalSpy written(&target, &Target::textChanged);
    QSignalSpy failed(handler, &CommandProcessPropertyHandler::notBlockingProcessingFailed);
    handler->requestNotBlockingProcessing();
    // Returns at once; the property is written from the event loop.
    QCOMPARE(target.text(), QStringLiteral("untouched"));
    QVERIFY(written.wait(10000));
    QTEST(target.text(), "expected");
    QCOMPARE(failed.count(), 0);

    // Runs again once the previous run has ended.
    target.setText(QString());
    written.clear();
    handler->requestNotBlockingProcessing();
    QVERIFY(written.wait(10000));
    QTEST(target.text(), "expected");
}

void TestCommandProcessPropertyHandler::backgroundStartFailure()
{
    Target target;
    auto *handler = new CommandProcessPropertyHandler(QStringLiteral("text"), "zt-no-such-program", &target);
    QSignalSpy failed(handler, &CommandProcessPropertyHandler::notBlockingProcessingFailed);
    handler->requestNotBlockingProcessing();
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.at(0).at(0).value<QProcess::ProcessError>(), QProcess::FailedToStart);
    QCOMPARE(target.text(), QStringLiteral("untouched"));

    LogLineCatcher catcher;
    QVERIFY(!handler->requestBlockingProcessing());
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning),
        QStringList { "bool CommandProcessPropertyHandler::requestBlockingProcessing() Unknown issue " });
}

void TestCommandProcessPropertyHandler::refusedProperties_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("warning");
    QString const signature = "CommandProcessPropertyHandler::CommandProcessPropertyHandler(const QString&, const "
                              "QString&, QObject*, std::function<QString(QString)>) ";
    QTest::newRow("unknown") << "missing" << signature + "Could not resolve property:  Target :: missing ";
    QTest::newRow("read-only") << "fixed"
                               << signature
            + "Could not create valid property handler for:  Target :: fixed  - not writable! ";
}

void TestCommandProcessPropertyHandler::refusedProperties()
{
    QFETCH(QString, property);
    QFETCH(QString, warning);
    Target target;
    LogLineCatcher catcher;
    auto *handler = new CommandProcessPropertyHandler(property, "zt-echo hello", &target);
    QVERIFY(!handler->isValid());
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning), QStringList { warning });

    catcher.lines.clear();
    QVERIFY(!handler->requestBlockingProcessing());
    handler->requestNotBlockingProcessing();
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning),
        (QStringList { "bool CommandProcessPropertyHandler::requestBlockingProcessing() Not valid handler! ",
            "void CommandProcessPropertyHandler::requestNotBlockingProcessing() Not valid handler! " }));
    QCOMPARE(target.text(), QStringLiteral("untouched"));
}

QTEST_GUILESS_MAIN(TestCommandProcessPropertyHandler)
#include "tst_commandprocesspropertyhandler.moc"
