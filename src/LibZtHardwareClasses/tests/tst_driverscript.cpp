#include "LogCounting.h"

#include "Log.h"
#include "connectivity/ConnectivitySwitch.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// A driver script that appends its word to a journal and, when given a third argument, waits until that file
// exists, so that a test can hold it in the middle of its run.
char const scriptText[] = "#!/bin/sh\n"
                          "echo \"$2\" >> \"$1\"\n"
                          "if [ -n \"$3\" ]; then while [ ! -e \"$3\" ]; do sleep 0.01; done; fi\n";

QString quoted(QString const &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

class ScriptFixture
{
public:
    ScriptFixture()
    {
        m_script = m_dir.filePath(QStringLiteral("driver script.sh")); // a blank in the name on purpose
        QFile file(m_script);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(scriptText);
            file.close();
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }

    bool isValid() const { return m_dir.isValid() && QFile::exists(m_script); }
    QString command(QString const &word, bool holdUntilReleased = false) const
    {
        QString line = quoted(m_script) + QLatin1Char(' ') + quoted(journalPath()) + QLatin1Char(' ') + quoted(word);
        if (holdUntilReleased)
            line += QLatin1Char(' ') + quoted(releasePath());
        return line;
    }
    QString path(QString const &name) const { return m_dir.filePath(name); }
    QString journalPath() const { return m_dir.filePath(QStringLiteral("journal")); }
    QString releasePath() const { return m_dir.filePath(QStringLiteral("release")); }
    void release() const
    {
        QFile file(releasePath());
        file.open(QIODevice::WriteOnly);
    }
    QStringList journal() const
    {
        QFile file(journalPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
    QString m_script;
};

// A driver test whose answers are given in advance; it passes once the list is used up.
struct DriverTest
{
    std::shared_ptr<QList<bool>> answers = std::make_shared<QList<bool>>();
    std::shared_ptr<int> calls = std::make_shared<int>(0);

    std::function<bool()> function() const
    {
        auto a = answers;
        auto c = calls;
        return [a, c] {
            ++*c;
            return a->isEmpty() ? true : a->takeFirst();
        };
    }
};

} // namespace

// Driver scripts run for real, from a temporary folder, with their argument lists.
class TestDriverScript : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startupWithSwitchConnected_data();
    void startupWithSwitchConnected();
    void switchDisconnectedAtStartupRunsNothing();
    void leavingOnReportsNotReadyFirst();
    void switchChangesDuringOnScript_data();
    void switchChangesDuringOnScript();
    void nullScriptsStillAdvance();
    void argumentsReachTheScriptVerbatim();
    void destructionWaitsForTheRunningScript();
};

void TestDriverScript::init() { qunsetenv("NO_KILLCON_ON_STARTUP"); }

void TestDriverScript::cleanup() { qunsetenv("NO_KILLCON_ON_STARTUP"); }

void TestDriverScript::startupWithSwitchConnected_data()
{
    QTest::addColumn<QByteArray>("noKillOnStartup"); // null: unset
    QTest::addColumn<QList<bool>>("testAnswers");
    QTest::addColumn<QStringList>("scripts");
    QStringList const offOn { "off", "on" };
    QTest::newRow("unset") << QByteArray() << QList<bool>() << offOn;
    QTest::newRow("1") << QByteArray("1") << QList<bool>() << QStringList { "on" };
    QTest::newRow("0") << QByteArray("0") << QList<bool>() << offOn;
    QTest::newRow("true") << QByteArray("true") << QList<bool>() << offOn;
    QTest::newRow("yes") << QByteArray("yes") << QList<bool>() << offOn;
    // A driver that fails its test after the ON script makes the OFF and ON scripts alternate until it passes.
    QTest::newRow("driver test fails twice")
        << QByteArray() << QList<bool> { false, false, true } << offOn + offOn + offOn;
}

void TestDriverScript::startupWithSwitchConnected()
{
    QFETCH(QByteArray, noKillOnStartup);
    QFETCH(QList<bool>, testAnswers);
    QFETCH(QStringList, scripts);
    if (!noKillOnStartup.isNull())
        qputenv("NO_KILLCON_ON_STARTUP", noKillOnStartup);

    LogLineCatcher log;
    ScriptFixture fixture;
    QVERIFY(fixture.isValid());
    DriverTest test;
    *test.answers = testAnswers;
    ConnectivitySwitch connectivity(
        fixture.command(QStringLiteral("off")), fixture.command(QStringLiteral("on")), test.function());
    QSignalSpy ready(&connectivity, &ConnectivitySwitch::driverReadyChanged);

    connectivity.setSwitchConnected(true);
    QTRY_COMPARE(connectivity.driverState(), DriverScript::StateOn);
    QCOMPARE(fixture.journal(), scripts);
    int const failures = static_cast<int>(testAnswers.count(false));
    QCOMPARE(*test.calls, failures + 1);
    QCOMPARE(countLines(log, LogLevel::Info, Log::Hardware,
                 QStringLiteral("DriverScript: driver test failed after ON script, will restart init sequence")),
        failures);
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.first().first().toBool(), true);
}

void TestDriverScript::switchDisconnectedAtStartupRunsNothing()
{
    ScriptFixture fixture;
    QVERIFY(fixture.isValid());
    ConnectivitySwitch connectivity(
        fixture.command(QStringLiteral("off")), fixture.command(QStringLiteral("on")), DriverTest().function());
    connectivity.setSwitchConnected(false);
    QTest::qWait(100);
    QCOMPARE(connectivity.driverState(), DriverScript::StateUninitialized);
    QVERIFY(fixture.journal().isEmpty());

    connectivity.setSwitchConnected(true);
    QTRY_COMPARE(connectivity.driverState(), DriverScript::StateOn);
    QCOMPARE(fixture.journal(), (QStringList { "off", "on" }));
}

void TestDriverScript::leavingOnReportsNotReadyFirst()
{
    LogLineCatcher log;
    ScriptFixture fixture;
    QVERIFY(fixture.isValid());
    ConnectivitySwitch connectivity(
        fixture.command(QStringLiteral("off")), fixture.command(QStringLiteral("on")), DriverTest().function());
    connectivity.setSwitchConnected(true);
    QTRY_COMPARE(connectivity.driverState(), DriverScript::StateOn);

    QSignalSpy ready(&connectivity, &ConnectivitySwitch::driverReadyChanged);
    connectivity.setSwitchConnected(false);
    // Reported before the OFF script has even started.
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.first().first().toBool(), false);
    QCOMPARE(connectivity.driverState(), DriverScript::StateRunningOffScript);
    QTRY_COMPARE(connectivity.driverState(), DriverScript::StateOff);
    QTest::qWait(50);
    QCOMPARE(connectivity.driverState(), DriverScript::StateOff);
    QCOMPARE(fixture.journal(), (QStringList { "off", "on", "off" }));
    QVERIFY(hasLine(log, QStringLiteral("DriverScript: state changing from ON to Running OFF script")));
}

void TestDriverScript::switchChangesDuringOnScript_data()
{
    QTest::addColumn<QList<bool>>("changes");
    QTest::addColumn<QStringList>("scripts");
    QTest::addColumn<int>("finalState");
    QTest::newRow("toggled back to connected")
        << QList<bool> { false, true } << QStringList { "off", "on", "off", "on" } << int(DriverScript::StateOn);
    QTest::newRow("disconnected") << QList<bool> { false } << QStringList { "off", "on", "off" }
                                  << int(DriverScript::StateOff);
}

void TestDriverScript::switchChangesDuringOnScript()
{
    QFETCH(QList<bool>, changes);
    QFETCH(QStringList, scripts);
    QFETCH(int, finalState);
    LogLineCatcher log;
    ScriptFixture fixture;
    QVERIFY(fixture.isValid());
    DriverTest test;
    ConnectivitySwitch connectivity(
        fixture.command(QStringLiteral("off")), fixture.command(QStringLiteral("on"), true), test.function());
    connectivity.setSwitchConnected(true);
    QTRY_COMPARE(fixture.journal(), (QStringList { "off", "on" })); // the ON script is held
    QCOMPARE(connectivity.driverState(), DriverScript::StateRunningOnScript);

    for (bool const connected : changes)
        connectivity.setSwitchConnected(connected);
    QCOMPARE(connectivity.driverState(), DriverScript::StateRunningOnScript);
    QCOMPARE(
        countLines(log, LogLevel::Info, QStringLiteral("DriverScript: Switch state changed while setting up driver")),
        changes.size());

    fixture.release();
    QTRY_COMPARE(fixture.journal(), scripts);
    QTRY_COMPARE(int(connectivity.driverState()), finalState);
    QCOMPARE(countLines(log, LogLevel::Info, Log::Hardware,
                 QStringLiteral("DriverScript: switch state during ON script, will restart init sequence")),
        1);
    // The interrupted ON script is not judged by the driver test.
    QCOMPARE(*test.calls, finalState == DriverScript::StateOn ? 1 : 0);
}

void TestDriverScript::nullScriptsStillAdvance()
{
    LogLineCatcher log;
    ConnectivitySwitch connectivity(QString(), QString(), DriverTest().function());
    connectivity.setSwitchConnected(true);
    QTRY_COMPARE(connectivity.driverState(), DriverScript::StateOn);
    QCOMPARE(countLines(log, LogLevel::Info, Log::Hardware, QStringLiteral("DriverScript: no script to run")), 2);
}

// The configured command line is split into a program and its arguments; no shell sees it.
void TestDriverScript::argumentsReachTheScriptVerbatim()
{
    ScriptFixture fixture;
    QVERIFY(fixture.isValid());
    QString const marker = fixture.path(QStringLiteral("marker"));
    QString const word = QStringLiteral("on; touch %1 $(touch %1) `touch %1`").arg(marker);
    ConnectivitySwitch connectivity(QString(), fixture.command(word), DriverTest().function());
    qputenv("NO_KILLCON_ON_STARTUP", "1");
    connectivity.setSwitchConnected(true);
    QTRY_COMPARE(connectivity.driverState(), DriverScript::StateOn);
    QCOMPARE(fixture.journal(), QStringList { word });
    QVERIFY(!QFile::exists(marker));
}

void TestDriverScript::destructionWaitsForTheRunningScript()
{
    LogLineCatcher log;
    ScriptFixture fixture;
    QVERIFY(fixture.isValid());
    auto connectivity = std::make_unique<ConnectivitySwitch>(
        fixture.command(QStringLiteral("off"), true), fixture.command(QStringLiteral("on")), DriverTest().function());
    connectivity->setSwitchConnected(true);
    QTRY_COMPARE(fixture.journal(), QStringList { "off" });

    std::thread releaser([&fixture] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        fixture.release();
    });
    connectivity.reset();
    releaser.join();
    QVERIFY(hasLine(log, QStringLiteral("DriverScript: waiting for thread")));
    QVERIFY(hasLine(log, QStringLiteral("DriverScript: got thread")));
    // The script ended before the thread was given up, and nothing ran after it.
    QTest::qWait(50);
    QCOMPARE(fixture.journal(), QStringList { "off" });
}

QTEST_GUILESS_MAIN(TestDriverScript)
#include "tst_driverscript.moc"
