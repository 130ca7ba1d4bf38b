#include "LogCounting.h"

#include "Log.h"
#include "connectivity/ConnectivitySwitch.h"

#include <QSignalSpy>
#include <QTest>

// The switch's own bookkeeping; the scripts it drives are covered by tst_driverscript. A null script runs
// nothing, so these switches start no process.
class TestConnectivitySwitch : public QObject
{
    Q_OBJECT

private slots:
    void stateTexts_data();
    void stateTexts();
    void repeatedStateIsIgnored();
    void tooFrequentChanges();
};

void TestConnectivitySwitch::stateTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("switchText");
    QTest::addColumn<QString>("scriptText");
    QTest::newRow("0") << 0 << "Unknown"
                       << "Uninitialized";
    QTest::newRow("1") << 1 << "Connected"
                       << "Running OFF script";
    QTest::newRow("2") << 2 << "Disconnected"
                       << "OFF";
    QTest::newRow("3") << 3 << "Invalid state value"
                       << "Running ON script";
    QTest::newRow("4") << 4 << "Invalid state value"
                       << "ON";
    QTest::newRow("5") << 5 << "Invalid state value"
                       << "Invalid state";
}

void TestConnectivitySwitch::stateTexts()
{
    QFETCH(int, state);
    QFETCH(QString, switchText);
    QFETCH(QString, scriptText);
    QCOMPARE(ConnectivitySwitch::stateToString(ConnectivitySwitch::SwitchState(state)), switchText);
    QCOMPARE(DriverScript::stateToString(DriverScript::State(state)), scriptText);
}

void TestConnectivitySwitch::repeatedStateIsIgnored()
{
    LogLineCatcher log;
    ConnectivitySwitch connectivity(QString(), QString(), [] { return true; });
    QSignalSpy changed(&connectivity, &ConnectivitySwitch::switchConnectedChanged);
    connectivity.setSwitchConnected(true);
    connectivity.setSwitchConnected(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toBool(), true);
    QCOMPARE(connectivity.state(), ConnectivitySwitch::StateConnected);
    QCOMPARE(countLines(log, LogLevel::Info, Log::Hardware,
                 QStringLiteral("ConnectivitySwitch: switch state changing from Unknown to Connected")),
        1);
    QCOMPARE(countLines(log, LogLevel::Info, QStringLiteral("ConnectivitySwitch: switch state changing")), 1);
}

void TestConnectivitySwitch::tooFrequentChanges()
{
    qint64 now = 1000;
    ConnectivitySwitch connectivity(QString(), QString(), [] { return true; });
    connectivity.setClock([&now] { return now; });
    QSignalSpy tooFrequent(&connectivity, &ConnectivitySwitch::tooFrequentChange);

    struct Step
    {
        qint64 at;
        int reports;
    };
    // A change 3 s after the first is reported; 4 s later the hold-off hides the next; 12 s after the report,
    // 8 s after the previous change, it is reported again; 10 s or more after the previous change is fine.
    Step const steps[]
        = { { 1000, 0 }, { 4000, 1 }, { 8000, 1 }, { 16000, 2 }, { 26000, 2 }, { 36000, 2 }, { 39000, 3 } };
    bool connected = false;
    for (Step const &step : steps) {
        now = step.at;
        connected = !connected;
        connectivity.setSwitchConnected(connected);
        QVERIFY2(tooFrequent.count() == step.reports, qPrintable(QStringLiteral("at %1 ms").arg(step.at)));
    }
}

QTEST_GUILESS_MAIN(TestConnectivitySwitch)
#include "tst_connectivityswitch.moc"
