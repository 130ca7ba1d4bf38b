#include "LogCounting.h"
#include "LogLineCatcher.h"
#include "MdbTestMaster.h"

#include "payment/simulators/AbstractDeviceSimulator.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"

#include "Log.h"
#include "TimerScale.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

// A peripheral whose POLL (two bytes) is answered with ACK; it records its hooks and declares models.
class ProbeSimulator : public AbstractDeviceSimulator
{
public:
    ProbeSimulator() { setDeviceName(QStringLiteral("PROBE")); }

    using AbstractDeviceSimulator::setAnswer;
    using AbstractDeviceSimulator::startBusy;

    QList<bool> enabledCalls;
    QList<int> commTimeoutCalls;
    QStringList modelNames;
    mutable int paramsCalls = 0;

protected:
    void onSetEnabled(bool enabled) override { enabledCalls.append(enabled); }
    void onSimulateCommTimeout(int durationMs) override { commTimeoutCalls.append(durationMs); }
    bool onHandleCommand(MdbMessage frame, bool *ok) override
    {
        *ok = true;
        if (frame.size() < 2)
            return false;
        appendAnswer(0x00);
        return true;
    }
    QStringList models() const override { return modelNames; }
    // Each call gives another map, so that a name listed twice shows which one was kept.
    QMap<QString, int> modelsParams(QString const &model) const override
    {
        ++paramsCalls;
        return { { QStringLiteral("call"), paramsCalls }, { model + QStringLiteral("Only"), 7 } };
    }
};

MdbMessage const s_poll { { true, 0x0B }, { false, 0x0B } };

// Whether the frame was taken and answered (true), taken silently (false).
bool answered(ProbeSimulator &simulator)
{
    bool ok = true;
    bool const complete = simulator.handleCommand(s_poll, &ok);
    bool const hasAnswer = !simulator.answer().isEmpty();
    simulator.clearAnswer();
    return complete && ok && hasAnswer;
}

char const s_variable[] = "ZT_TEST_SIMULATED_MODEL";

} // namespace

// The base every peripheral simulator shares: enabling, the communication time-out, the busy period, the
// model parameters, the data-answer mark and the machine's silence.
class TestDeviceSimulator : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void initialState();
    void enabling();
    void commTimeoutPositive();
    void commTimeoutZeroOrBelow_data();
    void commTimeoutZeroOrBelow();
    void commTimeoutRenewed();
    void commTimeoutFromAnotherThread();
    void busyRestart();
    void modelParams();
    void setModelFromEnv_data();
    void setModelFromEnv();
    void dataAnswerMark();
    void silenceLine();
    void timersMoveWithTheSimulator();
    void retAfterAnswer_data();
    void retAfterAnswer();
};

void TestDeviceSimulator::cleanup()
{
    TimerScale::setFactor(1);
    qunsetenv(s_variable);
}

void TestDeviceSimulator::initialState()
{
    ProbeSimulator simulator;
    QVERIFY(!simulator.isEnabled());
    QVERIFY(!simulator.isJustReset());
    QVERIFY(!simulator.isBusy());
    QVERIFY(!simulator.isCommTimeoutActive());
    QCOMPARE(simulator.scalingFactor(), quint16(1));
    QCOMPARE(simulator.decimals(), quint8(2));
    QVERIFY(simulator.model().isEmpty());
    QCOMPARE(simulator.device(), nullptr);
    simulator.setDecimals(0x103);
    QCOMPARE(simulator.decimals(), quint8(3));
    // Commands are taken while disabled; a RET or any control byte is accepted without a resend.
    QVERIFY(answered(simulator));
    QVERIFY(simulator.handleMdbSignalization(MdbByte(false, 0xAA)));
    QVERIFY(simulator.answer().isEmpty());
}

void TestDeviceSimulator::enabling()
{
    ProbeSimulator simulator;
    simulator.setEnabled(true);
    simulator.setEnabled(true);
    simulator.setEnabled(false);
    simulator.setEnabled(false);
    simulator.setEnabled(true);
    QCOMPARE(simulator.enabledCalls, (QList<bool> { true, false, true }));
    QVERIFY(simulator.isEnabled());
}

void TestDeviceSimulator::commTimeoutPositive()
{
    ProbeSimulator simulator;
    QSignalSpy requested(&simulator, &AbstractDeviceSimulator::simulateCommTimeoutRequested);
    QVERIFY(simulator.simulateCommTimeout(150));
    QCOMPARE(simulator.commTimeoutCalls, QList<int> { 150 });
    QCOMPARE(requested.count(), 1);
    QVERIFY(simulator.isCommTimeoutActive());
    // Taken, never answered, however short the frame.
    bool ok = true;
    QVERIFY(simulator.handleCommand(MdbMessage { { true, 0x0B } }, &ok));
    QVERIFY(simulator.answer().isEmpty());
    QVERIFY(!answered(simulator));
    QTRY_VERIFY_WITH_TIMEOUT(!simulator.isCommTimeoutActive(), 10000);
    QVERIFY(answered(simulator));
}

void TestDeviceSimulator::commTimeoutZeroOrBelow_data()
{
    QTest::addColumn<int>("duration");
    QTest::newRow("0") << 0;
    QTest::newRow("below 0") << -20;
}

void TestDeviceSimulator::commTimeoutZeroOrBelow()
{
    QFETCH(int, duration);
    ProbeSimulator simulator;
    // A running silence does not end it either: the request stops its timer.
    simulator.simulateCommTimeout(30);
    simulator.simulateCommTimeout(duration);
    QTest::qWait(120);
    QVERIFY(simulator.isCommTimeoutActive());
    QVERIFY(!answered(simulator));
    // Only a later request with a positive duration ends it.
    simulator.simulateCommTimeout(30);
    QTRY_VERIFY_WITH_TIMEOUT(!simulator.isCommTimeoutActive(), 10000);
    QVERIFY(answered(simulator));
}

void TestDeviceSimulator::commTimeoutRenewed()
{
    ProbeSimulator simulator;
    QElapsedTimer clock;
    clock.start();
    simulator.simulateCommTimeout(150);
    QTest::qWait(50);
    simulator.simulateCommTimeout(5000);
    // Past the end of the first request, well before the second.
    while (clock.elapsed() < 300)
        QTest::qWait(20);
    QVERIFY(simulator.isCommTimeoutActive());
    QVERIFY(!answered(simulator));
    simulator.simulateCommTimeout(20);
    QTRY_VERIFY_WITH_TIMEOUT(!simulator.isCommTimeoutActive(), 10000);
}

void TestDeviceSimulator::commTimeoutFromAnotherThread()
{
    // The changer on the line's thread; the request comes from this thread and its timer runs there.
    MdbTestMaster master;
    QCOMPARE(master.command({ 0x0B }).reply, MdbTestMaster::Reply::Ack);
    QVERIFY(master.changer()->simulateCommTimeout(200));
    QVERIFY(master.get<bool>([&]() { return master.changer()->isCommTimeoutActive(); }));
    QCOMPARE(master.command({ 0x0B }).reply, MdbTestMaster::Reply::Silent);
    QTRY_VERIFY_WITH_TIMEOUT(!master.get<bool>([&]() { return master.changer()->isCommTimeoutActive(); }), 10000);
    QCOMPARE(master.command({ 0x0B }).reply, MdbTestMaster::Reply::Ack);
    QCOMPARE(master.faults(), QStringList());
}

void TestDeviceSimulator::busyRestart()
{
    ProbeSimulator simulator;
    QElapsedTimer clock;
    clock.start();
    simulator.startBusy(200);
    QVERIFY(simulator.isBusy());
    QTest::qWait(100);
    simulator.startBusy(5000);
    while (clock.elapsed() < 350)
        QTest::qWait(20);
    QVERIFY(simulator.isBusy());
    simulator.startBusy(20);
    QTRY_VERIFY_WITH_TIMEOUT(!simulator.isBusy(), 10000);
}

void TestDeviceSimulator::modelParams()
{
    ProbeSimulator simulator;
    simulator.modelNames = QStringList { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A") };
    LogLineCatcher catcher;
    QString const signature = QStringLiteral("int AbstractDeviceSimulator::modelParam(const QString&, int)");

    // No model selected yet.
    QCOMPARE(simulator.modelParam(QStringLiteral("call"), -1), -1);
    QCOMPARE(countLines(catcher, LogLevel::Error, Log::Payment,
                 signature + QStringLiteral(" setSimulatedModel must be called before accessing model parameters !")),
        1);

    // Unknown model: refused, the selection stays.
    QVERIFY(simulator.setModel(QStringLiteral("B")));
    QVERIFY(!simulator.setModel(QStringLiteral("C")));
    QCOMPARE(simulator.model(), QStringLiteral("B"));
    QCOMPARE(
        countLines(catcher, LogLevel::Warning, Log::Payment, QStringLiteral("No parameters set for model \"C\"")), 1);
    QCOMPARE(simulator.modelParam(QStringLiteral("BOnly"), -1), 7);

    // The table is built once; a name listed twice keeps its last map.
    QVERIFY(simulator.setModel(QStringLiteral("A")));
    QCOMPARE(simulator.paramsCalls, 3);
    QCOMPARE(simulator.modelParam(QStringLiteral("call"), -1), 3);

    // Unknown parameter.
    QCOMPARE(simulator.modelParam(QStringLiteral("BOnly"), 42), 42);
    QCOMPARE(countLines(catcher, LogLevel::Warning, Log::Payment,
                 signature + QStringLiteral(" : No parameter \"BOnly\" set for model \"A\"")),
        1);
}

void TestDeviceSimulator::setModelFromEnv_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<int>("infos");
    QTest::newRow("unset") << false << QByteArray() << false << 0 << 0;
    QTest::newRow("empty") << true << QByteArray() << false << 0 << 0;
    QTest::newRow("unknown") << true << QByteArray("Z") << false << 1 << 0;
    QTest::newRow("known") << true << QByteArray("B") << true << 0 << 1;
}

void TestDeviceSimulator::setModelFromEnv()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(bool, result);
    QFETCH(int, warnings);
    QFETCH(int, infos);
    ProbeSimulator simulator;
    simulator.modelNames = QStringList { QStringLiteral("A"), QStringLiteral("B") };
    if (set)
        qputenv(s_variable, value);
    LogLineCatcher catcher;
    QCOMPARE(simulator.setModelFromEnv(s_variable), result);
    QCOMPARE(simulator.model(), result ? QString::fromLatin1(value) : QString());
    QCOMPARE(countLines(catcher, LogLevel::Warning, Log::Payment, QString()), warnings);
    QCOMPARE(
        countLines(catcher, LogLevel::Info, Log::Payment, QStringLiteral("Model set to \"B\" for device \"PROBE\"")),
        infos);
}

void TestDeviceSimulator::dataAnswerMark()
{
    ProbeSimulator simulator;
    QVERIFY(!simulator.isDataAnswer());
    simulator.setAnswer(MdbMessage { { false, 0xAA } }, true);
    QVERIFY(simulator.isDataAnswer());
    simulator.clearAnswer();
    QVERIFY(!simulator.isDataAnswer());
    QVERIFY(simulator.answer().isEmpty());
    // An answer prepared by a command starts unmarked.
    QVERIFY(answered(simulator));
    QVERIFY(!simulator.isDataAnswer());
}

void TestDeviceSimulator::silenceLine()
{
    TimerScale::setFactor(0.01);
    ProbeSimulator simulator;
    LogLineCatcher catcher;
    QString const line = QStringLiteral("No communication with VMC since 5000 ms");
    QTest::qWait(150);
    // Nothing before the first frame.
    QCOMPARE(countLines(catcher, LogLevel::Info, Log::Payment, line), 0);
    answered(simulator);
    QTRY_COMPARE_WITH_TIMEOUT(countLines(catcher, LogLevel::Info, Log::Payment, line), 1, 10000);
    // Once per silence.
    QTest::qWait(200);
    QCOMPARE(countLines(catcher, LogLevel::Info, Log::Payment, line), 1);
    // Frames even during a communication time-out count as traffic.
    simulator.simulateCommTimeout(0);
    answered(simulator);
    QTRY_COMPARE_WITH_TIMEOUT(countLines(catcher, LogLevel::Info, Log::Payment, line), 2, 10000);
}

void TestDeviceSimulator::timersMoveWithTheSimulator()
{
    // The changer's busy periods and its embedded model follow it to the line's thread.
    TimerScale::setFactor(0.05);
    MdbTestMaster master;
    ChangeGiverDeviceSimulator *const changer = master.changer();
    QCOMPARE(changer->thread(), master.thread());
    QCOMPARE(changer->device()->thread(), master.thread());
    for (QObject *child : changer->children())
        QCOMPARE(child->thread(), master.thread());
    QCOMPARE(master.command({ 0x0D, 0x11 }).reply, MdbTestMaster::Reply::Ack);
    QCOMPARE(master.command({ 0x0B }).data, QList<int> { 0x02 });
    // A timer left on another thread could not be started there: the busy period would never end.
    QTRY_COMPARE_WITH_TIMEOUT(master.command({ 0x0B }).reply, MdbTestMaster::Reply::Ack, 10000);
    QCOMPARE(master.faults(), QStringList());
}

void TestDeviceSimulator::retAfterAnswer_data()
{
    QTest::addColumn<QList<int>>("command");
    QTest::newRow("changer SETUP") << QList<int> { 0x09 };
    QTest::newRow("validator SETUP") << QList<int> { 0x31 };
    QTest::newRow("audit RESET") << QList<int> { 0x18 };
}

void TestDeviceSimulator::retAfterAnswer()
{
    QFETCH(QList<int>, command);
    // The master asks for the answer again: the simulators take the RET and send nothing (else a fault).
    MdbTestMaster master;
    master.setRetryAfterData(true);
    MdbTestMaster::Answer const first = master.command(command);
    QCOMPARE(first.reply, MdbTestMaster::Reply::Data);
    QCOMPARE(master.transcript().last(), QStringLiteral("TX aa | RX "));
    // The bus goes on.
    master.setRetryAfterData(false);
    QCOMPARE(master.command(command).data, first.data);
    QCOMPARE(master.faults(), QStringList());
}

QTEST_GUILESS_MAIN(TestDeviceSimulator)
#include "tst_devicesimulator.moc"
