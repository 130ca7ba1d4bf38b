#include "DeathTest.h"
#include "LogLineCatcher.h"

#include "Log.h"
#include "LogLevel.h"
#include "bridge/hardware/Boilers.h"
#include "bridge/hardware/CodeScanner.h"
#include "bridge/staticsettings/DateConverters.h"
#include "bridge/staticsettings/Network.h"
#include "bridge/staticsettings/Paths.h"
#include "bridge/utils/Reports.h"

#include <QSignalSpy>
#include <QTest>

namespace accessorreports {

// Each child calls one operation that must end it; none needs an environment.
void deathCase(QString const &name)
{
    if (name == QLatin1String("helper"))
        bridge::utils::abortNotProvided("void some::Accessor::operation(int)", "../../some/header", 7);
    bridge::staticsettings::Paths paths(nullptr);
    bridge::staticsettings::Network network(nullptr);
    if (name == QLatin1String("sales"))
        paths.sales();
    else if (name == QLatin1String("grivoLinkPersistentDir"))
        paths.grivoLinkPersistentDir();
    else if (name == QLatin1String("grivoLinkActivationDataFile"))
        paths.grivoLinkActivationDataFile();
    else if (name == QLatin1String("bluetoothSettings"))
        network.bluetoothSettings();
    else if (name == QLatin1String("setBluetoothSettings"))
        network.setBluetoothSettings(kio::staticsettings::Network::BluetoothSettings());
    else if (name == QLatin1String("steamPresetBoilerAvailable"))
        bridge::hardware::Boilers(nullptr).steamPresetBoilerAvailable();
    else if (name == QLatin1String("codeScannerConnected"))
        bridge::hardware::CodeScanner(nullptr).connected();
}

// A handler of a core signal that converts a value before it emits.
class Relay : public QObject
{
    Q_OBJECT

public:
    void onTimeZone(int value)
    {
        bridge::utils::guardHandler("void accessorreports::Relay::onTimeZone(int)", [this, value] {
            auto const zone = bridge::staticsettings::TimeZoneConverter::toExternalOrThrow(
                static_cast<DSTGeneralSettings::TimeZone>(value));
            emit relayed(int(zone));
        });
    }

signals:
    void relayed(int value);
};

} // namespace accessorreports

// The lines every accessor writes for a refusal, a missing operation and a board-only call.
class TestAccessorReports : public QObject
{
    Q_OBJECT

private slots:
    void linesAreWhole_data();
    void linesAreWhole();
    void failingHandlerLogsAndEmitsNothing();
    void fatalFormEndsTheProcess_data();
    void fatalFormEndsTheProcess();
};

void TestAccessorReports::linesAreWhole_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("expected");
    // No environment exists here: no configuration, and not the board.
    QTest::newRow("refusal")
        << 0 << int(LogLevel::Warning)
        << "virtual bool bridge::x::A::b() const Configuration is not loaded. Operation canceled. ";
    QTest::newRow("not provided, warning form")
        << 1 << int(LogLevel::Warning)
        << "virtual void bridge::x::A::c(kio::x::A::Status) is not implemented. , file ../../../src/x/a , line 27 ";
    QTest::newRow("board only") << 2 << int(LogLevel::Warning)
                                << "virtual void bridge::x::A::d(const QDateTime&) : Not supported on PC ";
}

void TestAccessorReports::linesAreWhole()
{
    QFETCH(int, form);
    QFETCH(int, level);
    QFETCH(QString, expected);
    LogLineCatcher log;
    if (form == 0) {
        QCOMPARE(bridge::utils::loadedConfiguration("virtual bool bridge::x::A::b() const"), nullptr);
    } else if (form == 1) {
        bridge::utils::warnNotProvided("virtual void bridge::x::A::c(kio::x::A::Status)", "../../../src/x/a", 27);
    } else {
        QVERIFY(!bridge::utils::onBoardOrWarn("virtual void bridge::x::A::d(const QDateTime&)"));
    }
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(int(log.lines.first().level), level);
    QVERIFY(log.lines.first().modules.contains(Log::Global));
    QCOMPARE(log.lines.first().message, expected);
}

void TestAccessorReports::failingHandlerLogsAndEmitsNothing()
{
    accessorreports::Relay relay;
    QSignalSpy relayed(&relay, &accessorreports::Relay::relayed);
    LogLineCatcher log;
    relay.onTimeZone(2);
    QCOMPARE(relayed.size(), 1);
    QCOMPARE(relayed.first().first().toInt(), 2);
    QVERIFY(log.lines.isEmpty());

    relay.onTimeZone(9);
    QCOMPARE(relayed.size(), 1);
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(log.lines.first().level, LogLevel::Error);
    QVERIFY(log.lines.first().modules.contains(Log::Global));
    QVERIFY2(log.lines.first().message.startsWith(
                 QStringLiteral("void accessorreports::Relay::onTimeZone(int) Invalid internal enum value 9 (")),
        qPrintable(log.lines.first().message));
}

void TestAccessorReports::fatalFormEndsTheProcess_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("line");
    QString const paths = QStringLiteral("../../../src/RadOrOvoviz/src/bridge/staticsettings/paths");
    QString const network = QStringLiteral("../../../src/RadOrOvoviz/src/bridge/staticsettings/network");
    QTest::newRow("helper") << "helper"
                            << "void some::Accessor::operation(int)"
                            << "../../some/header" << 7;
    QTest::newRow("Paths::sales") << "sales"
                                  << "virtual QString bridge::staticsettings::Paths::sales() const" << paths << 43;
    QTest::newRow("Paths::grivoLinkPersistentDir")
        << "grivoLinkPersistentDir"
        << "virtual QString bridge::staticsettings::Paths::grivoLinkPersistentDir() const" << paths << 47;
    QTest::newRow("Paths::grivoLinkActivationDataFile")
        << "grivoLinkActivationDataFile"
        << "virtual QString bridge::staticsettings::Paths::grivoLinkActivationDataFile() const" << paths << 48;
    QTest::newRow("Network::bluetoothSettings") << "bluetoothSettings"
                                                << "virtual kio::staticsettings::Network::BluetoothSettings "
                                                   "bridge::staticsettings::Network::bluetoothSettings() const"
                                                << network << 20;
    QTest::newRow("Network::setBluetoothSettings")
        << "setBluetoothSettings"
        << "virtual void bridge::staticsettings::Network::setBluetoothSettings(const "
           "kio::staticsettings::Network::BluetoothSettings&)"
        << network << 21;
    QTest::newRow("Boilers::steamPresetBoilerAvailable")
        << "steamPresetBoilerAvailable"
        << "virtual bool bridge::hardware::Boilers::steamPresetBoilerAvailable() const"
        << "../../../src/RadOrOvoviz/src/bridge/hardware/boilers" << 25;
    QTest::newRow("CodeScanner::connected") << "codeScannerConnected"
                                            << "virtual bool bridge::hardware::CodeScanner::connected() const"
                                            << "../../../src/RadOrOvoviz/src/bridge/hardware/codescanner" << 17;
}

void TestAccessorReports::fatalFormEndsTheProcess()
{
    QFETCH(QString, caseName);
    QFETCH(QString, signature);
    QFETCH(QString, path);
    QFETCH(int, line);
    DeathResult const result = runDeathCase(caseName);
    QVERIFY2(result.finished, qPrintable(result.output));
    QCOMPARE(result.exitCode, 1);
    QString const expected = QStringLiteral("RELEASE ASSERT failure: %1is not implemented. (  ), file %2 , line %3")
                                 .arg(signature, path)
                                 .arg(line);
    QVERIFY2(result.output.contains(expected), qPrintable(expected + QLatin1String("\n---\n") + result.output));
}

ZT_DEATH_TEST_MAIN(TestAccessorReports, accessorreports::deathCase)

#include "tst_accessorreports.moc"
