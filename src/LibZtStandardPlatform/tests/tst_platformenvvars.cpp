/*
 * Checks how the platform settles its environment switches by running the set-up in a child start
 * against a staged environment file and comparing what that child reports. Each test builds a
 * StagedPlatformRoot from file text and a version string, then runs a named case, which dispatch
 * maps to reportCase or saveCase. The child writes tagged lines (ON, VISIBLE, SWITCH, LOG, SAVE)
 * and exits, and the test reads them back by tag. Tags, field order and case names are therefore a
 * contract between both halves and must change together.
 */
#include "DeathTest.h"
#include "LogLineCatcher.h"
#include "LogManager.h"
#include "LogTestHelpers.h"

#include "Path.h"
#include "PlatformEnvVars.h"
#include "StagedPlatformRoot.h"
#include "envvar/EnvVarStore.h"
#include "envvar/EnvVars.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <functional>

using namespace zttools::envvar;

namespace {

// The switches whose defaults the platform settles, and those whose editor visibility it decides.
QStringList const defaultedSwitches { "CANBUS_SIMULATION", "COLDPRODUCTS_SIMULATION", "COFFEETOGOPRODUCTS_SIMULATION",
    "PAYMENT_SIMULATION", "PAYMENT_VSP_PROTOCOL", "DISABLE_WATCHDOG", "QML_SCREENSAVER", "SHOW_ARDEA_SERVER_SWITCH" };
// The order matters: the child reports visible names in this sequence, and defaults() sorts its
// expectation by it. A name has to be listed here before a row's visible list can have any effect
// on the check.
QStringList const visibilitySwitches { "FORCE_NATIVE", "CL_MODEL_0", "CL_MODEL_1", "EXE_MODEL",
    "CUPSENSOR_SIMULATION_PATH", "CUPSENSOR_SIMULATION_EXTEND_LIFETIME", "MODEL_TAMBER_TOSSANI", "ZT_TIVRA",
    "OS_ANDROID", "OS_LINUX", "OS_WINDOWS", "PLATFORM_BOARD", "PLATFORM_DESKTOP", "ANDROID_EMULATOR",
    "APPLICATION_ACTIVITY" };

QString environmentFile() { return Path::instance()->launcherEnvironmentFile(); }

// The child's start: the path table of the staged root, then the platform's set-up.
void initInChild()
{
    StagedPlatformRoot::initChildPaths();
    ztstandardplatform::envvars::init();
}

// Keeps the order of names, so results can be compared as plain lists. A name the store doesn't
// know is left out, just like one that fails the test.
QStringList matching(QStringList const &names, std::function<bool(EnvVar const &)> const &test)
{
    QStringList result;
    for (QString const &name : names) {
        EnvVar const *envVar = EnvVarStore::instance()->findEnvVar(name);
        if (envVar && test(*envVar))
            result << name;
    }
    return result;
}

// Reports what init settled: switches on, switches visible, the debug switches it created, the log lines.
void reportCase()
{
    // Must exist before initInChild(), otherwise the lines logged during set-up would be missing
    // from the LOG report.
    LogLineCatcher catcher;
    initInChild();
    // Only the exact value "1" counts as on; a switch without a value and one set to "0" are both
    // left out.
    StagedPlatformRoot::report(QStringLiteral("ON"), matching(defaultedSwitches, [](EnvVar const &envVar) {
        return envVar.stringValueOpt() == optional<QString>(QStringLiteral("1"));
    }).join(QLatin1Char(',')));
    StagedPlatformRoot::report(QStringLiteral("VISIBLE"), matching(visibilitySwitches, [](EnvVar const &envVar) {
        return envVar.flags().testFlag(Flag::Visible);
    }).join(QLatin1Char(',')));
    QVector<EnvVar *> const all = EnvVarStore::instance()->envVars();
    // One switch per log module plus one for ZT_DEBUG_ALL. The loop reads that many entries from
    // the end of the store, so it relies on init adding them last. With 40 switches and 6 modules,
    // created is 7 and indexes 33 to 39 are reported; qMax keeps the start from going negative.
    int const created = LogManager::instance()->getModulesDebuggingEnvVars().size() + 1;
    for (int i = qMax(0, all.size() - created); i < all.size(); ++i) {
        EnvVar const *envVar = all.at(i);
        // Fields are name, description, category, flags and whether the type is Boolean, for
        // example "ZT_DEBUG_ALL|Enable all debug modules|13|3|1".
        StagedPlatformRoot::report(QStringLiteral("SWITCH"),
            QStringLiteral("%1|%2|%3|%4|%5")
                .arg(envVar->name(), envVar->description())
                .arg(int(envVar->category()))
                .arg(int(envVar->flags()))
                .arg(int(envVar->type() == Type::Boolean)));
    }
    for (LogLineCatcher::Line const &line : qAsConst(catcher.lines))
        StagedPlatformRoot::report(
            QStringLiteral("LOG"), QStringLiteral("%1 %2").arg(int(line.level)).arg(line.message.trimmed()));
    // Ends the child with status 0, so control doesn't go back to dispatch.
    std::exit(0);
}

// Saves after each change of the payment switches and reports the answer and whether the file changed.
void saveCase()
{
    LogLineCatcher catcher;
    initInChild();
    // Compares the file's text before and after the save, which shows whether a refused save left
    // it alone. The line holds step, success, unchanged and error: a refusal reads "none 0 1 "
    // plus the message, a successful change "tcp 1 0 " with a trailing space because the message
    // is empty.
    auto report = [](char const *step) {
        QByteArray const before = readTextFile(environmentFile()).toUtf8();
        SaveResult const result = EnvVarStore::instance()->save(environmentFile());
        bool const unchanged = readTextFile(environmentFile()).toUtf8() == before;
        StagedPlatformRoot::report(QStringLiteral("SAVE"),
            QStringLiteral("%1 %2 %3 %4")
                .arg(QLatin1String(step))
                .arg(int(result.success))
                .arg(int(unchanged))
                .arg(result.errorMessage.value_or(QString())));
    };
    report("none");
    EnvVars::PaymentSimulationTcp.set(true);
    report("tcp");
    // This case never clears the TCP switch itself, yet the test expects "none again" to be
    // refused. That expectation holds only if TCP no longer counts as on once the VSP switch has
    // been set.
    EnvVars::PaymentVspProtocol.set(true);
    report("vsp");
    EnvVars::PaymentVspProtocol.set(false);
    report("none again");
    EnvVars::PaymentSimulation.set(true);
    report("simulation");
    EnvVars::PaymentSimulation.set(false);
    // With simulation off again, leaving desktop mode is what should let the last save through:
    // the refusal is expected on desktop only.
    EnvVars::PlatformDesktop.set(false);
    EnvVars::PlatformBoard.set(true);
    report("board");
    std::exit(0);
}

// Takes the name passed to run() in the tests. An unknown name does nothing and returns.
void dispatch(QString const &caseName)
{
    if (caseName == QLatin1String("report"))
        reportCase();
    else if (caseName == QLatin1String("save"))
        saveCase();
}

} // namespace

// Qt Test calls initTestCase first and skips the other tests if it fails; defaults runs once for
// each row of defaults_data.
class TestPlatformEnvVars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults_data();
    void defaults();
    void exclusiveGroupsAreReported();
    void debugSwitchesAndEnabledList();
    void desktopSaveCheck();

private:
    // A member rather than a local, so the directory lasts for all tests; it is removed with the
    // object.
    QTemporaryDir m_paths;
};

void TestPlatformEnvVars::initTestCase()
{
    QVERIFY(m_paths.isValid());
    initTestPaths(m_paths);
}

// The "on" lists must follow the order of defaultedSwitches, since they are compared as they
// stand, while "visible" may be in any order. An empty systemKeyVersion stands for a start without
// a versions file.
void TestPlatformEnvVars::defaults_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QString>("systemKeyVersion");
    QTest::addColumn<QStringList>("on");
    QTest::addColumn<QStringList>("visible");

    QByteArray const board("PLATFORM_DESKTOP=0\nPLATFORM_BOARD=1\n");
    QByteArray const android = board + "OS_ANDROID=1\nOS_LINUX=0\n";
    QStringList const desktopOn { "CANBUS_SIMULATION", "COLDPRODUCTS_SIMULATION", "COFFEETOGOPRODUCTS_SIMULATION",
        "PAYMENT_SIMULATION", "DISABLE_WATCHDOG", "QML_SCREENSAVER", "SHOW_ARDEA_SERVER_SWITCH" };
    QStringList const desktopVisible { "FORCE_NATIVE", "CL_MODEL_0", "CL_MODEL_1", "EXE_MODEL", "MODEL_TAMBER_TOSSANI",
        "ZT_TIVRA", "OS_LINUX", "PLATFORM_DESKTOP" };
    QStringList const boardVisible { "FORCE_NATIVE", "MODEL_TAMBER_TOSSANI", "ZT_TIVRA", "OS_LINUX", "PLATFORM_BOARD" };
    QStringList const androidVisible { "FORCE_NATIVE", "MODEL_TAMBER_TOSSANI", "ZT_TIVRA", "OS_ANDROID",
        "PLATFORM_BOARD", "ANDROID_EMULATOR", "APPLICATION_ACTIVITY" };

    QTest::newRow("desktop without environment file") << QByteArray() << QString() << desktopOn << desktopVisible;
    QTest::newRow("desktop with the virtual CAN interface")
        << QByteArray("FORCE_VCAN_IFACE=1\n") << QString()
        << QStringList { "CANBUS_SIMULATION", "COFFEETOGOPRODUCTS_SIMULATION", "PAYMENT_SIMULATION", "DISABLE_WATCHDOG",
               "QML_SCREENSAVER", "SHOW_ARDEA_SERVER_SWITCH" }
        << desktopVisible;
    // An explicit 0 in the file wins over the desktop default, so DISABLE_WATCHDOG drops out of
    // the list.
    QTest::newRow("desktop keeping the watchdog module")
        << QByteArray("DISABLE_WATCHDOG=0\n") << QString()
        << QStringList { "CANBUS_SIMULATION", "COLDPRODUCTS_SIMULATION", "COFFEETOGOPRODUCTS_SIMULATION",
               "PAYMENT_SIMULATION", "QML_SCREENSAVER", "SHOW_ARDEA_SERVER_SWITCH" }
        << desktopVisible;
    // replaceInStrings edits in place, hence the copy of the const list.
    QStringList windowsVisible = desktopVisible;
    windowsVisible.replaceInStrings(QStringLiteral("OS_LINUX"), QStringLiteral("OS_WINDOWS"));
    QTest::newRow("Windows desktop") << QByteArray("OS_WINDOWS=1\nOS_LINUX=0\n") << QString() << desktopOn
                                     << windowsVisible;
    // Simulating the cup sensor swaps CL_MODEL_0, CL_MODEL_1 and EXE_MODEL for the two CUPSENSOR
    // switches.
    QTest::newRow("desktop with simulated cup sensor")
        << QByteArray("CUPSENSOR_SIMULATION=1\nPAYMENT_SIMULATION=0\n") << QString()
        << QStringList { "CANBUS_SIMULATION", "COLDPRODUCTS_SIMULATION", "COFFEETOGOPRODUCTS_SIMULATION",
               "DISABLE_WATCHDOG", "QML_SCREENSAVER", "SHOW_ARDEA_SERVER_SWITCH" }
        << QStringList { "FORCE_NATIVE", "CUPSENSOR_SIMULATION_PATH", "CUPSENSOR_SIMULATION_EXTEND_LIFETIME",
               "MODEL_TAMBER_TOSSANI", "ZT_TIVRA", "OS_LINUX", "PLATFORM_DESKTOP" };
    QTest::newRow("board with a recent image") << board << QStringLiteral("1.0.20.1") << QStringList() << boardVisible;
    QTest::newRow("board with an image before the watchdog")
        << board << QStringLiteral("1.0.20.0") << QStringList { "DISABLE_WATCHDOG" } << boardVisible;
    // The third number, 30, exceeds 20, but the leading 0 makes the image older, so versions must
    // be compared from the left.
    QTest::newRow("board with a much older image")
        << board << QStringLiteral("0.9.30.4") << QStringList { "DISABLE_WATCHDOG" } << boardVisible;
    QTest::newRow("board without versions file") << board << QString() << QStringList() << boardVisible;
    // The version is past the boundary, yet the watchdog is still disabled, so here the model
    // decides.
    QTest::newRow("Tamber board") << board + "MODEL_TAMBER=1\n"
                                  << QStringLiteral("1.0.24.0") << QStringList { "DISABLE_WATCHDOG" } << boardVisible;
    QTest::newRow("board in debug mode") << board + "ZT_DEBUG_MODE=1\n"
                                         << QStringLiteral("1.0.24.0") << QStringList { "SHOW_ARDEA_SERVER_SWITCH" }
                                         << boardVisible;
    QTest::newRow("Android board") << android << QStringLiteral("1.0.24.0")
                                   << QStringList { "PAYMENT_VSP_PROTOCOL", "DISABLE_WATCHDOG", "QML_SCREENSAVER" }
                                   << androidVisible;
    // Compared with the row above, the TCP simulator takes PAYMENT_VSP_PROTOCOL out of the
    // defaults.
    QTest::newRow("Android board with the TCP payment simulator")
        << android + "PAYMENT_SIMULATION_TCP=1\n"
        << QStringLiteral("1.0.24.0") << QStringList { "DISABLE_WATCHDOG", "QML_SCREENSAVER" } << androidVisible;
}

void TestPlatformEnvVars::defaults()
{
    QFETCH(QByteArray, environment);
    QFETCH(QString, systemKeyVersion);
    QFETCH(QStringList, on);
    QFETCH(QStringList, visible);

    StagedPlatformRoot start(environment, systemKeyVersion);
    QVERIFY2(start.run(QStringLiteral("report")), qPrintable(start.output()));
    QCOMPARE(start.list(QStringLiteral("ON")), on);
    QStringList expectedVisible;
    for (QString const &name : visibilitySwitches) {
        if (visible.contains(name))
            expectedVisible << name;
    }
    QCOMPARE(start.list(QStringLiteral("VISIBLE")), expectedVisible);
}

void TestPlatformEnvVars::exclusiveGroupsAreReported()
{
    // Has to match the logged text letter for letter, spelling included.
    QString const report
        = QStringLiteral("Request to make a set exlusive, but the following variables are enabled simultaneously: ");
    // Each line of the file collides with a switch that is on by default on desktop, which gives
    // one conflict in each of two groups.
    StagedPlatformRoot start("FORCE_VCAN_IFACE=1\nPAYMENT_SIMULATION_TCP=1\n", QString());
    QVERIFY2(start.run(QStringLiteral("report")), qPrintable(start.output()));
    QStringList const errors = start.logs(LogLevel::Error);
    QVERIFY2(
        errors.contains(report + QStringLiteral("\"CANBUS_SIMULATION FORCE_VCAN_IFACE\"")), qPrintable(start.output()));
    QVERIFY2(errors.contains(report + QStringLiteral("\"PAYMENT_SIMULATION PAYMENT_SIMULATION_TCP\"")),
        qPrintable(start.output()));
    // Nothing is switched off.
    QVERIFY(start.list(QStringLiteral("ON")).contains(QStringLiteral("CANBUS_SIMULATION")));
    QVERIFY(start.list(QStringLiteral("ON")).contains(QStringLiteral("PAYMENT_SIMULATION")));
}

void TestPlatformEnvVars::debugSwitchesAndEnabledList()
{
    StagedPlatformRoot start("ZT_DEBUG_CANBUS=1\n", QString());
    QVERIFY2(start.run(QStringLiteral("report")), qPrintable(start.output()));

    // ZT_DEBUG_ALL comes first, then the modules in the order this process's LogManager returns
    // them.
    QStringList expected { QStringLiteral("ZT_DEBUG_ALL|Enable all debug modules|13|3|1") };
    QStringList const modules = LogManager::instance()->getModulesDebuggingEnvVars();
    QVERIFY(modules.contains(QStringLiteral("ZT_DEBUG_CANBUS")));
    for (QString const &name : modules)
        expected << name + QStringLiteral("|Enable debug module|13|3|1");
    QCOMPARE(start.tagged(QStringLiteral("SWITCH")), expected);

    // The listing comes last: its heading, then one line per switch that has a value.
    QStringList const info = start.logs(LogLevel::Info);
    int const heading = info.lastIndexOf(QStringLiteral("Enabled environment variables:"));
    // Without this check a missing heading (-1) would make mid(0) return every info line, and the
    // searches below could match unrelated ones.
    QVERIFY2(heading >= 0, qPrintable(start.output()));
    QStringList const listed = info.mid(heading + 1);
    for (char const *name : { "PLATFORM_DESKTOP", "CANBUS_SIMULATION", "PAYMENT_SIMULATION", "ZT_DEBUG_CANBUS" })
        QVERIFY2(anyContains(listed, QLatin1String(name)), qPrintable(listed.join(QLatin1Char('\n'))));
    // ZT_DEBUG_ALL is created but gets no value here, so it must not be listed.
    QVERIFY(!anyContains(listed, QStringLiteral("ZT_DEBUG_ALL")));
}

void TestPlatformEnvVars::desktopSaveCheck()
{
    QString const refusal = QStringLiteral("Attempting to use real payment devices on desktop, this will not work");
    // Payment simulation is on by default on desktop, so it is turned off here to make the first
    // save a refused one.
    StagedPlatformRoot start("PAYMENT_SIMULATION=0\n", QString());
    QVERIFY2(start.run(QStringLiteral("save")), qPrintable(start.output()));
    QCOMPARE(start.tagged(QStringLiteral("SAVE")),
        QStringList({ QStringLiteral("none 0 1 ") + refusal, QStringLiteral("tcp 1 0 "), QStringLiteral("vsp 1 0 "),
            QStringLiteral("none again 0 1 ") + refusal, QStringLiteral("simulation 1 0 "),
            QStringLiteral("board 1 0 ") }));
}

ZT_DEATH_TEST_MAIN(TestPlatformEnvVars, dispatch)
#include "tst_platformenvvars.moc"
