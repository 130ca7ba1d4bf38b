#include "LogTestHelpers.h"
#include "TestDumpConfiguration.h"
#include "ThreadRunner.h"

#include "payment/Payment.h"
#include "payment/PaymentCreator.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"
#include "payment/simulators/ExecutiveChangeGiverDeviceSimulator.h"

#include "HardwareInterface.h"
#include "TimerScale.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPair>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {

using Protocol = PaymentProtocol_ExecutiveChangeGiver;
using Simulator = ExecutiveChangeGiverDeviceSimulator;

// The longest wait for a step: a loaded machine under the sanitizers may take many poll periods.
int const s_wait = 30000;
// The delays armed through the timer scale (the simulated change giver's polls and waits) at a tenth of their length.
double const s_timerScale = 0.1;

// The machine's request for the change giver's data.
quint8 const s_negativeAcknowledge = 0xFF;

// Lets that much of the line's time pass.
void waitLineTime(int milliseconds) { QTest::qWait(TimerScale::scaled(milliseconds)); }

// The Executive master on the in-process simulated line, as the payment object sets it up: made by the creator on a
// worker thread standing for the payment protocols thread; the device stays on the test's thread.
class ExecutiveLine
{
public:
    explicit ExecutiveLine(QString const &model = QStringLiteral("DEFAULT"))
    {
        worker.start();
        creator = new PaymentCreator;
        creator->moveToThread(&worker);
        manager = creator->createInterfaceManager();
        line = qobject_cast<PaymentInterfaceSimulator *>(
            creator->createInterface(HardwareInterface::TypeInProcessSimulator));
        protocol
            = qobject_cast<Protocol *>(creator->createProtocol(Payment::ProtocolTypeExecutiveChangeGiver, 0, &device));
        QObject::connect(&device, &ExecutiveChangeGiverDevice::vendRequestResult, &context,
            [this](int price, bool success) { results << qMakePair(price, success); });
        QObject::connect(&device, &ExecutiveChangeGiverDevice::notEnoughCredit, &context, [this] { ++notEnough; });
        QObject::connect(protocol, &Protocol::remoteSelection, &context,
            [this](Executive::RemoteSelection const &selection) { selections << selection; });
        QObject::connect(&device, &ExecutiveChangeGiverDevice::alignmentEvent, &context,
            [this](Payment::ExecutiveAlignmentEventType type, int progression, int line, int price, int) {
                alignment << QVariantList { int(type), progression, line, price };
            });
        run([&] {
            line->open(QString());
            line->setGeneralProtocol(Payment::GeneralProtocolExe);
            manager->setUartInterface(line);
            manager->setMdbMode(false);
            simulator = line->router().executiveChangeGiverDeviceSimulator();
            simulator->setModel(model);
            protocol->setInterfaceManager(manager);
            protocol->connectToInterfaceManager();
        });
    }
    ~ExecutiveLine()
    {
        creator->deleteCreatedObjects();
        worker.quit();
        worker.wait();
        delete creator;
    }

    ExecutiveLine(ExecutiveLine const &) = delete;
    ExecutiveLine &operator=(ExecutiveLine const &) = delete;

    void run(std::function<void()> const &work) { runner.run(work); }
    template <typename T> T get(std::function<T()> const &function)
    {
        T value {};
        run([&] { value = function(); });
        return value;
    }

    void setType(
        Payment::ExecutiveType type, Payment::ExecutiveAlignmentMode mode = Payment::ExecutiveAlignmentDisabled)
    {
        device.setExecutiveType(type);
        device.setAlignmentMode(mode);
        run([&] {
            simulator->setExecutiveType(type);
            simulator->setAlignmentMode(mode);
        });
    }

    // Started, with the change giver reporting its data and holding that credit. The master asks for the data
    // only after an answer wait of its own, which the timer scale does not shorten: unless the case waits for
    // it, the negative acknowledgement goes out on the line at once, as the master writes it.
    bool bringUp(int credit, bool masterAsks = false)
    {
        run([&] {
            protocol->start();
            if (!masterAsks)
                line->writeByte(s_negativeAcknowledge);
        });
        if (!QTest::qWaitFor([&] { return device.operational(); }, s_wait))
            return false;
        if (credit > 0)
            run([&] { simulator->simulateCoinsInsertionWithValue(credit, 2); });
        return QTest::qWaitFor([&] { return device.credit(2) == credit; }, s_wait);
    }

    bool vend(int price, int line = 0)
    {
        return get<bool>([&] { return protocol->sendVendRequest(price, line, 2, 7); });
    }

    // The stage a vend request leaves, read before the change giver's next poll moves it on; -1: refused.
    int requestedStage(int price, int line = 0)
    {
        return get<int>([&] { return protocol->sendVendRequest(price, line, 2, 7) ? int(protocol->vendStage()) : -1; });
    }

    int simulatorCredit()
    {
        return get<int>([&] { return simulator->executiveDevice().credit(2); });
    }
    int simulatorState()
    {
        return get<int>([&] { return int(simulator->state()); });
    }
    int stage()
    {
        return get<int>([&] { return int(protocol->vendStage()); });
    }

    ExecutiveChangeGiverDevice device;
    QThread worker;
    ThreadRunner runner { &worker };
    PaymentCreator *creator = nullptr;
    InterfaceManager *manager = nullptr;
    PaymentInterfaceSimulator *line = nullptr;
    Protocol *protocol = nullptr;
    // Lives on the worker thread: reach it through run().
    Simulator *simulator = nullptr;

    QObject context;
    QList<QPair<int, bool>> results;
    int notEnough = 0;
    QList<Executive::RemoteSelection> selections;
    // Type, progression, line and price of each alignment event.
    QList<QVariantList> alignment;
};

// The simulated line that keeps what the master writes and lets the test play the change giver byte by byte.
class ScriptLine : public PaymentInterfaceSimulator
{
public:
    ScriptLine()
        : PaymentInterfaceSimulator(QStringLiteral("script"), testDumpConfiguration())
    {
    }

    bool writeByte(quint8 const &byte) override
    {
        written.append(char(byte));
        return true;
    }
    using PaymentInterfaceSimulator::writeByte;

    QByteArray written;
};

// The master on a scripted line, all on the test's thread.
struct ScriptedMaster
{
    ScriptedMaster()
    {
        // Delays at their full length: the test waits for answers that never come, and no time-out may answer
        // meanwhile.
        TimerScale::setFactor(1);
        line.open(QString());
        manager.setUartInterface(&line);
        protocol.setInterfaceManager(&manager);
        protocol.connectToInterfaceManager();
        protocol.start();
        QObject::connect(&device, &ExecutiveChangeGiverDevice::vendRequestResult, &context,
            [this](int price, bool success) { results << qMakePair(price, success); });
    }

    // The change giver's bytes, one at a time, each followed by the master's answer (if any).
    QByteArray send(QByteArray const &bytes)
    {
        QByteArray answers;
        for (char const byte : bytes) {
            line.written.clear();
            line.onExecutiveByteFromDevice(quint8(byte));
            // Woken by the answer's arrival, not polled: a long block does not sleep between its bytes.
            QTimer deadline;
            deadline.setSingleShot(true);
            deadline.start(200);
            while (line.written.isEmpty() && deadline.isActive())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            answers += line.written;
        }
        return answers;
    }

    // An accepted-data block for that value, scaling factor 5, two decimals and the flags.
    static QByteArray acceptedData(int value, int flags = 0)
    {
        QByteArray block("\x38");
        for (int shift = 0; shift < 16; shift += 4)
            block.append(char(0x20 | ((value >> shift) & 0x0F)));
        block.append("\x25\x20\x24");
        block.append(char(0x20 | flags));
        block.append('\x39');
        return block;
    }

    ScriptLine line;
    InterfaceManager manager;
    ExecutiveChangeGiverDevice device;
    Protocol protocol { device };
    QObject context;
    QList<QPair<int, bool>> results;
};

QByteArray bytes(char const *hex) { return QByteArray::fromHex(hex); }

} // namespace

// The Executive change-giver master against the simulated change giver, and byte by byte against a scripted one.
class TestExecutiveProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void bringUpReportsTheChangeGiversData();
    void paidVend_data();
    void paidVend();
    void vendNotCovered_data();
    void vendNotCovered();
    void refusedRequests_data();
    void refusedRequests();
    void remoteSelection();
    void lostChangeGiverComesBack();
    void silenceWhileTheVendIsHeld_data();
    void silenceWhileTheVendIsHeld();
    void priceAlignment_data();
    void priceAlignment();
    void alignmentWaitsForTheChangeGiver();
    void creditNeverAboveItsMaximum();
    void answersByteByByte_data();
    void answersByteByByte();
    void zeroBlockAfterAPriceDisplay_data();
    void zeroBlockAfterAPriceDisplay();
    void vendOnlyInsideTheMachinesVend();
    void paidVendThroughPayment();
    void protocolSwitchHandsTheLineOver();

private:
    QTemporaryDir m_root;
};

void TestExecutiveProtocol::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    qRegisterMetaType<LogLevel::Level>("LogLevel::Level");
    qRegisterMetaType<LogModules>("Log::Modules");
}

void TestExecutiveProtocol::init() { TimerScale::setFactor(s_timerScale); }

void TestExecutiveProtocol::cleanup() { TimerScale::setFactor(1); }

void TestExecutiveProtocol::bringUpReportsTheChangeGiversData()
{
    ExecutiveLine fixture;
    QVERIFY(!fixture.device.operational());
    // The change giver waits for the machine's negative acknowledgement before it reports anything.
    QVERIFY(fixture.bringUp(250, true));
    QCOMPARE(fixture.device.scalingFactor(), 5);
    QCOMPARE(fixture.device.decimals(), 2);
    QVERIFY(!fixture.device.exactChangeMode());
    QVERIFY(fixture.get<bool>([&] { return fixture.protocol->isOperational(); }));

    fixture.run([&] { fixture.simulator->simulateSetExactChange(true); });
    QTRY_VERIFY_WITH_TIMEOUT(fixture.device.exactChangeMode(), s_wait);
    fixture.run([&] { fixture.simulator->simulateEscrowRequested(); });
    QTRY_COMPARE_WITH_TIMEOUT(fixture.device.credit(2), 0, s_wait);
}

void TestExecutiveProtocol::paidVend_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("delivered");
    // At the delivery's start (change paid at once) or at its end.
    QTest::addColumn<bool>("atStart");

    QTest::newRow("price, delivered") << "DEFAULT" << int(Payment::ExecutiveTypeStandard) << 0 << true << false;
    QTest::newRow("price, delivery failed") << "DEFAULT" << int(Payment::ExecutiveTypeStandard) << 0 << false << false;
    QTest::newRow("price, change at the start")
        << "DEFAULT" << int(Payment::ExecutiveTypeStandard) << 0 << true << true;
    QTest::newRow("price line") << "DEFAULT" << int(Payment::ExecutiveTypePriceHolding) << 15 << true << false;
    QTest::newRow("credit polls before the vend")
        << "MIZIP" << int(Payment::ExecutiveTypeStandard) << 0 << true << false;
    QTest::newRow("status polls before the vend, failed")
        << "UIC_180" << int(Payment::ExecutiveTypeStandard) << 0 << false << false;
}

void TestExecutiveProtocol::paidVend()
{
    QFETCH(QString, model);
    QFETCH(int, type);
    QFETCH(int, line);
    QFETCH(bool, delivered);
    QFETCH(bool, atStart);

    ExecutiveLine fixture(model);
    fixture.setType(Payment::ExecutiveType(type));
    QVERIFY(fixture.bringUp(300));
    // The simulated change giver prices a line at ten times its number.
    QCOMPARE(fixture.requestedStage(150, line), int(Protocol::VendRequested));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.results.size(), 1, s_wait);
    QCOMPARE(fixture.results.first(), qMakePair(150, true));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.device.credit(2), 150, s_wait);
    QCOMPARE(fixture.simulatorCredit(), 150);
    QCOMPARE(fixture.notEnough, 0);
    // No second vend while this one runs.
    QVERIFY(!fixture.vend(100, line));

    if (atStart)
        fixture.run([&] { fixture.protocol->onDeliverySuccessDelayed(); });
    fixture.run([&] { fixture.protocol->onDeliveryFinished(delivered); });
    // A success has the change giver pay the rest out; a failure gives the price back.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.simulatorCredit(), delivered ? 0 : 300, s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.device.credit(2), delivered ? 0 : 300, s_wait);
    QCOMPARE(fixture.stage(), int(Protocol::VendNone));
    QCOMPARE(fixture.results.size(), 1);
}

void TestExecutiveProtocol::vendNotCovered_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    // What the master holds for the line afterwards.
    QTest::addColumn<int>("linePrice");

    QTest::newRow("price") << int(Payment::ExecutiveTypeStandard) << int(Payment::ExecutiveAlignmentDisabled) << 0;
    QTest::newRow("line, no price display")
        << int(Payment::ExecutiveTypePriceHolding) << int(Payment::ExecutiveAlignmentDisabled) << 0;
    QTest::newRow("line, price displayed")
        << int(Payment::ExecutiveTypePriceHolding) << int(Payment::ExecutiveAlignmentRequestOnly) << 120;
}

void TestExecutiveProtocol::vendNotCovered()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(int, linePrice);

    ExecutiveLine fixture;
    fixture.setType(Payment::ExecutiveType(type), Payment::ExecutiveAlignmentMode(mode));
    QVERIFY(fixture.bringUp(100));
    QVERIFY(fixture.vend(120, 12));
    // Told once, however often the change giver refuses.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.notEnough, 1, s_wait);
    waitLineTime(600);
    QCOMPARE(fixture.notEnough, 1);
    QVERIFY(fixture.results.isEmpty());
    QCOMPARE(fixture.device.credit(2), 100);
    QCOMPARE(fixture.get<int>([&] { return fixture.protocol->priceForLine(12); }), linePrice);

    // More credit: the request still waits and goes through.
    fixture.run([&] { fixture.simulator->simulateCoinsInsertionWithValue(50, 2); });
    QTRY_COMPARE_WITH_TIMEOUT(fixture.results.size(), 1, s_wait);
    QCOMPARE(fixture.results.first(), qMakePair(120, true));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.device.credit(2), 30, s_wait);
    fixture.run([&] { fixture.protocol->onDeliveryFinished(true); });
    QTRY_COMPARE_WITH_TIMEOUT(fixture.simulatorCredit(), 0, s_wait);

    // An aborted request is answered as refused, and the change giver keeps its credit.
    fixture.run([&] { fixture.simulator->simulateCoinsInsertionWithValue(100, 2); });
    QTRY_COMPARE_WITH_TIMEOUT(fixture.device.credit(2), 100, s_wait);
    QVERIFY(fixture.vend(150, 15));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.notEnough, 2, s_wait);
    fixture.run([&] { fixture.protocol->abortPendingVend(); });
    QTRY_COMPARE_WITH_TIMEOUT(fixture.results.size(), 2, s_wait);
    QCOMPARE(fixture.results.last(), qMakePair(150, false));
    waitLineTime(500);
    QCOMPARE(fixture.simulatorCredit(), 100);
    QCOMPARE(fixture.stage(), int(Protocol::VendNone));
}

void TestExecutiveProtocol::refusedRequests_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("price");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("warning");

    QTest::newRow("not a multiple of the scaling factor")
        << int(Payment::ExecutiveTypeStandard) << 152 << 0 << "not payable with scaling factor 5";
    QTest::newRow("above the highest price")
        << int(Payment::ExecutiveTypeStandard) << 1255 << 0 << "not payable with scaling factor 5";
    QTest::newRow("negative price") << int(Payment::ExecutiveTypeStandard) << -5 << 0
                                    << "not payable with scaling factor 5";
    QTest::newRow("line above the highest")
        << int(Payment::ExecutiveTypePriceHolding) << 100 << 251 << "invalid Executive line 251";
    QTest::newRow("negative line") << int(Payment::ExecutiveTypeFAS) << 100 << -1 << "invalid Executive line -1";
}

void TestExecutiveProtocol::refusedRequests()
{
    QFETCH(int, type);
    QFETCH(int, price);
    QFETCH(int, line);
    QFETCH(QString, warning);

    ExecutiveLine fixture;
    fixture.setType(Payment::ExecutiveType(type));
    LogLineCatcher catcher;
    // Nothing is asked of a change giver that has not reported.
    QVERIFY(!fixture.vend(100, 10));
    QTRY_VERIFY(anyContains(caughtMessages(catcher, LogLevel::Warning), "the change giver is not operational"));

    QVERIFY(fixture.bringUp(1300));
    QVERIFY(!fixture.vend(price, line));
    QTRY_VERIFY(anyContains(caughtMessages(catcher, LogLevel::Warning), warning));
    QCOMPARE(fixture.stage(), int(Protocol::VendNone));
    waitLineTime(500);
    QVERIFY(fixture.results.isEmpty());
    QCOMPARE(fixture.simulatorCredit(), 1300);
}

void TestExecutiveProtocol::remoteSelection()
{
    ExecutiveLine fixture;
    QVERIFY(fixture.bringUp(0));
    fixture.run([&] { fixture.simulator->simulateRemoteSelection(258); });
    QTRY_COMPARE_WITH_TIMEOUT(fixture.selections.size(), 1, s_wait);
    QCOMPARE(fixture.selections.first().productId, 258);
    QMap<quint16, quint16> const customisations { { 0, 0 }, { 1, 1 }, { 2, 2 } };
    QCOMPARE(fixture.selections.first().customisations, customisations);

    // A selection on the peripheral while the machine's vend is pending would start a second vend.
    LogLineCatcher catcher;
    QVERIFY(fixture.vend(100));
    fixture.run([&] { fixture.simulator->simulateRemoteSelection(5); });
    QTRY_VERIFY_WITH_TIMEOUT(anyContains(caughtMessages(catcher, LogLevel::Warning),
                                 "Remote selection refused while a vend is in progress, product 5"),
        s_wait);
    QCOMPARE(fixture.selections.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(
        fixture.get<int>([&] { return int(fixture.simulator->state()); }), int(Simulator::StateStatus), s_wait);
}

void TestExecutiveProtocol::lostChangeGiverComesBack()
{
    ExecutiveLine fixture;
    QVERIFY(fixture.bringUp(100));
    QVERIFY(fixture.vend(500));
    LogLineCatcher catcher;
    // The change giver falls silent: its pending request is refused, and it is taken as not operational.
    fixture.run([&] { fixture.simulator->simulateCommTimeout(0); });
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.device.operational(), s_wait);
    // Logged on the protocols thread just before the change: the line reaches the catcher queued.
    QTRY_VERIFY(
        anyContains(caughtMessages(catcher, LogLevel::Warning), "Change giver silent, taken as not operational"));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.results.size(), 1, s_wait);
    QCOMPARE(fixture.results.first(), qMakePair(500, false));
    QCOMPARE(fixture.device.credit(2), 0);
    // Back, it is asked for its data and reports its credit again.
    fixture.run([&] { fixture.simulator->simulateCommTimeout(1); });
    QTRY_VERIFY_WITH_TIMEOUT(fixture.device.operational(), s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.device.credit(2), 100, s_wait);
    QCOMPARE(fixture.simulatorCredit(), 100);
}

void TestExecutiveProtocol::silenceWhileTheVendIsHeld_data()
{
    QTest::addColumn<bool>("delivered");
    QTest::newRow("delivered") << true;
    QTest::newRow("delivery failed") << false;
}

void TestExecutiveProtocol::silenceWhileTheVendIsHeld()
{
    QFETCH(bool, delivered);

    ExecutiveLine fixture;
    QVERIFY(fixture.bringUp(300));
    QVERIFY(fixture.vend(150));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.results.size(), 1, s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.stage(), int(Protocol::VendHeld), s_wait);
    // The result goes out while the change giver hears nothing; back, it asks for the vend's result again.
    fixture.run([&] { fixture.simulator->simulateCommTimeout(TimerScale::scaled(2500)); });
    fixture.run([&] { fixture.protocol->onDeliveryFinished(delivered); });
    // A delivered vend is not paid back, a failed one is.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.simulatorCredit(), delivered ? 0 : 300, s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.device.credit(2), delivered ? 0 : 300, s_wait);
    waitLineTime(300);
    QCOMPARE(fixture.simulatorCredit(), delivered ? 0 : 300);
    QCOMPARE(fixture.results.size(), 1);
}

void TestExecutiveProtocol::priceAlignment_data()
{
    QTest::addColumn<int>("simulatorMode");
    QTest::addColumn<int>("credit");
    // Line, price pairs of the line events; then whether the alignment succeeded.
    QTest::addColumn<QList<int>>("linePrices");
    QTest::addColumn<bool>("success");

    QTest::newRow("prices shown") << int(Payment::ExecutiveAlignmentRequestOnly) << 0
                                  << QList<int> { 3, 30, 12, 120, 25, 250 } << true;
    // A line the credit covers is charged: the vend's failure pays it back.
    QTest::newRow("credit covers a line")
        << int(Payment::ExecutiveAlignmentPriceForKey) << 100 << QList<int> { 3, 30, 12, 120, 25, 250 } << true;
    QTest::newRow("change giver shows no price")
        << int(Payment::ExecutiveAlignmentDisabled) << 0 << QList<int>() << false;
}

void TestExecutiveProtocol::priceAlignment()
{
    QFETCH(int, simulatorMode);
    QFETCH(int, credit);
    QFETCH(QList<int>, linePrices);
    QFETCH(bool, success);

    ExecutiveLine fixture;
    fixture.setType(Payment::ExecutiveTypePriceHolding, Payment::ExecutiveAlignmentRequestOnly);
    fixture.run([&] { fixture.simulator->setAlignmentMode(Payment::ExecutiveAlignmentMode(simulatorMode)); });
    QVERIFY(fixture.bringUp(credit));
    QVERIFY(fixture.get<bool>([&] { return fixture.protocol->isAlignmentEnabled(); }));
    fixture.run([&] { fixture.protocol->setExecutiveLines({ 3, 12, 25 }); });
    // No vend while the prices are read: asked on the protocols thread as the reading starts, since the reading
    // may be over by the time its first event reaches this thread.
    bool inProgressAtStart = false;
    bool vendRefused = false;
    QObject::connect(
        &fixture.device, &ExecutiveChangeGiverDevice::alignmentEvent, &fixture.context,
        [&](Payment::ExecutiveAlignmentEventType type, int, int, int, int) {
            if (type != Payment::ExecutiveAlignmentEventStarted)
                return;
            inProgressAtStart = fixture.protocol->isAlignmentInProgress();
            vendRefused = !fixture.protocol->sendVendRequest(30, 3, 2, 7);
        },
        Qt::DirectConnection);
    QVERIFY(fixture.get<bool>([&] { return fixture.protocol->requestAlignment(); }));
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.alignment.isEmpty(), s_wait);
    QVERIFY(fixture.get<bool>([&] { return inProgressAtStart; }));
    QVERIFY(fixture.get<bool>([&] { return vendRefused; }));

    QTRY_VERIFY_WITH_TIMEOUT(!fixture.protocol->isAlignmentInProgress(), s_wait);
    QList<QVariantList> expected { { int(Payment::ExecutiveAlignmentEventStarted), 0, 0, 0 } };
    for (int k = 0; k < linePrices.size(); k += 2)
        expected << QVariantList { int(Payment::ExecutiveAlignmentEventLine), (k / 2 + 1) * 100 / 3, linePrices.at(k),
            linePrices.at(k + 1) };
    expected << QVariantList {
        int(success ? Payment::ExecutiveAlignmentEventSuccess : Payment::ExecutiveAlignmentEventFailure), 100, 0, 0
    };
    // The last events are emitted once the reading is over: they may still be on their way.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.alignment, expected, s_wait);
    for (int line : { 3, 12, 25 }) {
        int const index = linePrices.indexOf(line);
        QCOMPARE(fixture.get<int>([&] { return fixture.protocol->priceForLine(line); }),
            index < 0 ? 0 : linePrices.at(index + 1));
    }
    // Reading the prices bought nothing.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.simulatorCredit(), credit, s_wait);
    waitLineTime(300);
    QCOMPARE(fixture.simulatorCredit(), credit);
    QCOMPARE(fixture.device.credit(2), credit);
    QVERIFY(fixture.results.isEmpty());
    QCOMPARE(fixture.notEnough, 0);

    // The machine vends again once the prices are read.
    fixture.run([&] { fixture.simulator->simulateCoinsInsertionWithValue(50, 2); });
    QTRY_COMPARE_WITH_TIMEOUT(fixture.device.credit(2), credit + 50, s_wait);
    QVERIFY(fixture.vend(30, 3));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.results.size(), 1, s_wait);
    QCOMPARE(fixture.results.first(), qMakePair(30, true));
}

void TestExecutiveProtocol::alignmentWaitsForTheChangeGiver()
{
    ExecutiveLine fixture;
    LogLineCatcher catcher;
    // A change giver that takes its prices from the machine holds none to align.
    QVERIFY(!fixture.get<bool>([&] { return fixture.protocol->isAlignmentEnabled(); }));
    QVERIFY(!fixture.get<bool>([&] { return fixture.protocol->requestAlignment(); }));
    QTRY_VERIFY(anyContains(caughtMessages(catcher, LogLevel::Info), "not enabled for this change giver"));

    fixture.setType(Payment::ExecutiveTypePriceHolding, Payment::ExecutiveAlignmentRequestOnly);
    QVERIFY(!fixture.get<bool>([&] { return fixture.protocol->requestAlignment(); }));
    QTRY_VERIFY(anyContains(caughtMessages(catcher, LogLevel::Info), "No price line to align"));
    fixture.run([&] { fixture.protocol->setExecutiveLines({ 4, 251, -2, 4 }); });
    QCOMPARE(fixture.get<QList<int>>([&] { return fixture.protocol->executiveLines(); }), QList<int> { 4 });

    // Asked before the change giver reported: it runs once the change giver polls.
    QVERIFY(fixture.get<bool>([&] { return fixture.protocol->requestAlignment(); }));
    waitLineTime(200);
    QVERIFY(fixture.alignment.isEmpty());
    QVERIFY(fixture.bringUp(0));
    QList<QVariantList> const pass { { int(Payment::ExecutiveAlignmentEventStarted), 0, 0, 0 },
        { int(Payment::ExecutiveAlignmentEventLine), 100, 4, 40 },
        { int(Payment::ExecutiveAlignmentEventSuccess), 100, 0, 0 } };
    QTRY_COMPARE_WITH_TIMEOUT(fixture.alignment, pass, s_wait);

    // Asked while the machine's vend waits for credit: it runs after the vend.
    QVERIFY(fixture.vend(50, 5));
    QTRY_COMPARE_WITH_TIMEOUT(fixture.notEnough, 1, s_wait);
    QVERIFY(fixture.get<bool>([&] { return fixture.protocol->requestAlignment(); }));
    waitLineTime(500);
    QCOMPARE(fixture.alignment, pass);
    fixture.run([&] { fixture.protocol->abortPendingVend(); });
    QTRY_COMPARE_WITH_TIMEOUT(fixture.alignment, pass + pass, s_wait);
    QCOMPARE(fixture.results, (QList<QPair<int, bool>> { { 50, false } }));
}

void TestExecutiveProtocol::creditNeverAboveItsMaximum()
{
    ScriptedMaster master;
    master.device.setMaximumCredit(150, 2);
    master.send(ScriptedMaster::acceptedData(20));
    QCOMPARE(master.send(bytes("31")).toHex(), QByteArray("00"));
    LogLineCatcher catcher;
    master.send(ScriptedMaster::acceptedData(30));
    QCOMPARE(master.device.credit(2), 150);
    // At its maximum the change giver is told to take no more coins.
    QCOMPARE(master.send(bytes("31 31")).toHex(' '), QByteArray("40 40"));
    QVERIFY(anyContains(
        trimmedMessages(catcher, LogLevel::Warning), "Credit reached the maximum credit, inhibiting the change giver"));
    // The machine's own vend still goes through.
    QVERIFY(master.protocol.sendVendRequest(100, 0, 2, 3));
    QCOMPARE(master.send(bytes("31 32")).toHex(' '), QByteArray("00 14"));
    master.send(ScriptedMaster::acceptedData(10));
    QCOMPARE(master.results, (QList<QPair<int, bool>> { { 100, true } }));
}

void TestExecutiveProtocol::answersByteByByte_data()
{
    QTest::addColumn<QByteArray>("prologue");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("answers");
    // The device's credit afterwards (smallest unit, two decimals); -1: not operational.
    QTest::addColumn<int>("credit");

    QByteArray const reported = ScriptedMaster::acceptedData(30);
    QTest::newRow("credit block") << QByteArray() << reported << QByteArray(10, '\0') << 150;
    QTest::newRow("credit polls while unreported") << QByteArray() << bytes("32") << bytes("ff") << -1;
    QTest::newRow("credit without request") << reported << bytes("32") << bytes("fe") << 150;
    QTest::newRow("short block") << QByteArray() << bytes("38 23 24 25 39") << QByteArray(5, '\0') << -1;
    QTest::newRow("bad decimal position")
        << QByteArray() << bytes("38 21 20 20 20 25 20 23 20 39") << QByteArray(10, '\0') << -1;
    QTest::newRow("scaling factor 0") << QByteArray() << bytes("38 21 20 20 20 20 20 24 20 39") << QByteArray(10, '\0')
                                      << -1;
    QTest::newRow("block interrupted by another")
        << QByteArray() << bytes("38 21 22") + reported << QByteArray(13, '\0') << 150;
    QTest::newRow("data outside a block") << reported << bytes("25 39") << QByteArray(2, '\0') << 150;
    QTest::newRow("overlong block") << QByteArray() << bytes("38") + QByteArray(70, '\x21') + bytes("39")
                                    << QByteArray(72, '\0') << -1;
    QTest::newRow("other peripheral") << reported << bytes("51 71") << QByteArray() << 150;
    QTest::newRow("negative acknowledge repeats") << reported << bytes("32 3f") << bytes("fe fe") << 150;
    QTest::newRow("status while inhibited") << reported + bytes("ff") << bytes("31") << bytes("40") << 150;
    QTest::newRow("status polls while unreported")
        << QByteArray() << bytes("31 31 31 31 31 31") << bytes("00 00 00 00 ff 00") << -1;
}

void TestExecutiveProtocol::answersByteByByte()
{
    QFETCH(QByteArray, prologue);
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, answers);
    QFETCH(int, credit);

    ScriptedMaster master;
    // A lone 0xff in the prologue stands for the payment object inhibiting the change giver.
    if (prologue.endsWith('\xff')) {
        prologue.chop(1);
        master.device.setInhibited(true);
    }
    master.send(prologue);
    QCOMPARE(master.send(sent).toHex(' '), answers.toHex(' '));
    QCOMPARE(master.device.operational() ? master.device.credit(2) : -1, credit);
}

void TestExecutiveProtocol::zeroBlockAfterAPriceDisplay_data()
{
    QTest::addColumn<int>("between");
    // What the change giver reports when asked again, and the credit read from it.
    QTest::addColumn<int>("resent");
    QTest::addColumn<int>("credit");

    // Its end comes late, after the display was shown again or other blocks.
    QTest::newRow("end of the display") << -1 << 20 << 100;
    QTest::newRow("credit spent after the display") << 30 << 0 << 0;
}

void TestExecutiveProtocol::zeroBlockAfterAPriceDisplay()
{
    QFETCH(int, between);
    QFETCH(int, resent);
    QFETCH(int, credit);

    ScriptedMaster master;
    master.send(ScriptedMaster::acceptedData(20));
    QVERIFY(master.protocol.sendVendRequest(120, 0, 2, 7));
    QCOMPARE(master.send(bytes("31 32")).toHex(' '), QByteArray("00 18"));
    // Not covered: the change giver shows the price.
    master.send(ScriptedMaster::acceptedData(24));
    QCOMPARE(master.device.credit(2), 100);
    QCOMPARE(master.send(bytes("31")).toHex(), QByteArray("00"));
    int held = 100;
    if (between >= 0) {
        master.send(ScriptedMaster::acceptedData(between));
        held = between * 5;
        QCOMPARE(master.device.credit(2), held);
    }
    // A display's end and a credit of 0 look alike: the credit stays until the change giver reports it again.
    master.send(ScriptedMaster::acceptedData(0));
    QCOMPARE(master.device.credit(2), held);
    QCOMPARE(master.send(bytes("31")).toHex(), QByteArray("ff"));
    master.send(ScriptedMaster::acceptedData(resent));
    QCOMPARE(master.device.credit(2), credit);
    QCOMPARE(master.send(bytes("31")).toHex(), QByteArray("00"));
    QVERIFY(master.results.isEmpty());

    // A zero block that answers the offer is the vend's credit, read at once.
    master.send(ScriptedMaster::acceptedData(24));
    QCOMPARE(master.send(bytes("32")).toHex(), QByteArray("18"));
    master.send(ScriptedMaster::acceptedData(0));
    QCOMPARE(master.device.credit(2), 0);
    QCOMPARE(master.results, (QList<QPair<int, bool>> { { 120, true } }));
}

void TestExecutiveProtocol::vendOnlyInsideTheMachinesVend()
{
    ScriptedMaster master;
    master.send(ScriptedMaster::acceptedData(40));
    QVERIFY(master.device.operational());
    LogLineCatcher catcher;
    // A vend command the machine never asked for is answered as failed: the change giver pays it back.
    QCOMPARE(master.send(bytes("33")).toHex(), QByteArray("80"));
    QVERIFY(anyContains(
        caughtMessages(catcher, LogLevel::Warning), "Vend command without a vend request, answering a failure"));
    QVERIFY(master.results.isEmpty());

    // The machine's vend: offered on the credit poll, charged, then held until the delivery ends.
    QVERIFY(master.protocol.sendVendRequest(100, 0, 2, 3));
    QCOMPARE(master.send(bytes("31 32")).toHex(' '), QByteArray("00 14"));
    QCOMPARE(master.send(ScriptedMaster::acceptedData(20)), QByteArray(10, '\0'));
    QCOMPARE(master.results, (QList<QPair<int, bool>> { { 100, true } }));
    QCOMPARE(master.send(bytes("32")).toHex(), QByteArray("fe"));
    QCOMPARE(master.send(bytes("33")), QByteArray());
    QCOMPARE(master.protocol.vendStage(), Protocol::VendHeld);
    // The change giver asks again: still no answer until the delivery ends.
    QCOMPARE(master.send(bytes("33")), QByteArray());
    master.line.written.clear();
    master.protocol.onDeliveryFinished(false);
    QCOMPARE(master.line.written.toHex(), QByteArray("80"));
    // Nothing left to answer: a second report changes nothing.
    master.line.written.clear();
    master.protocol.onDeliveryFinished(true);
    QVERIFY(master.line.written.isEmpty());
    QCOMPARE(master.send(bytes("33")).toHex(), QByteArray("80"));
    QCOMPARE(master.results.size(), 1);

    // The delivery ends before the change giver sends its vend command: the command gets the result at once.
    QVERIFY(master.protocol.sendVendRequest(50, 0, 2, 3));
    master.send(bytes("32") + ScriptedMaster::acceptedData(10));
    QCOMPARE(master.results.size(), 2);
    master.protocol.onDeliveryFinished(true);
    QCOMPARE(master.send(bytes("33")).toHex(), QByteArray("00"));
    QCOMPARE(master.protocol.vendStage(), Protocol::VendNone);

    // A request withdrawn once offered: what the change giver charged for it is paid back at its vend command.
    master.send(ScriptedMaster::acceptedData(10));
    QCOMPARE(master.device.credit(2), 50);
    QVERIFY(master.protocol.sendVendRequest(50, 0, 2, 3));
    QCOMPARE(master.send(bytes("31 32")).toHex(' '), QByteArray("00 0a"));
    master.protocol.abortPendingVend();
    QCOMPARE(master.results.last(), qMakePair(50, false));
    master.send(ScriptedMaster::acceptedData(0));
    QCOMPARE(master.device.credit(2), 50);
    QCOMPARE(master.send(bytes("33")).toHex(), QByteArray("80"));
    QCOMPARE(master.results.size(), 3);
}

void TestExecutiveProtocol::paidVendThroughPayment()
{
    Payment::setDestructionWaitLimitMs(1000);
    Payment payment;
    QVERIFY(payment.setup(
        HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeExecutiveChangeGiver, 0));
    payment.setFreeVend(false);
    payment.onMachineLeftInitState();
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolExe));
    ExecutiveChangeGiverDevice *const executive = payment.executiveChangeGiverDevice();
    QTRY_VERIFY_WITH_TIMEOUT(executive->operational(), s_wait);

    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);
    QSignalSpy vends(&payment, &Payment::notifyVendEvent);
    QVERIFY(payment.debug_insertCoinWithValue(100));
    QVERIFY(payment.debug_insertCoinWithValue(100));
    QTRY_COMPARE_WITH_TIMEOUT(payment.credit(), 200, s_wait);

    payment.buySelectedProduct(150, 150, 0, 7, false);
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, s_wait);
    QCOMPARE(answered.first().first().toBool(), true);
    QVERIFY(payment.deliveryInProgress());
    QTRY_COMPARE_WITH_TIMEOUT(payment.credit(), 50, s_wait);

    QVERIFY(payment.startVend());
    payment.onDeliveryFinished();
    QCOMPARE(vends.count(), 1);
    QVERIFY(vends.first().first().value<Payment::VendEvent>().success);
    payment.onAllDeliveryFinished();
    // The change giver pays the rest out once it hears of the success.
    QTRY_COMPARE_WITH_TIMEOUT(payment.credit(), 0, s_wait);
    QVERIFY(!payment.deliveryInProgress());
}

// On the program's line with every master, each switch of the general protocol leaves the shared line to the
// masters of the new one, which bring their devices up again; the masters left behind no longer count.
void TestExecutiveProtocol::protocolSwitchHandsTheLineOver()
{
    Payment::setDestructionWaitLimitMs(1000);
    Payment payment;
    QVERIFY(payment.setupInterface(HardwareInterface::TypeInProcessSimulator, QString()));
    payment.setFreeVend(false);
    payment.onMachineLeftInitState();
    ChangeGiverDevice *const changer = payment.changeGiverDevice();
    ExecutiveChangeGiverDevice *const executive = payment.executiveChangeGiverDevice();
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolMdb));
    QTRY_VERIFY_WITH_TIMEOUT(changer->operational(), s_wait);
    for (int round = 0; round < 2; ++round) {
        QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolExe));
        QTRY_VERIFY_WITH_TIMEOUT(executive->operational(), s_wait);
        QVERIFY(!changer->operational());
        QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolMdb));
        QTRY_VERIFY_WITH_TIMEOUT(changer->operational(), s_wait);
        QVERIFY(!executive->operational());
    }
}

QTEST_GUILESS_MAIN(TestExecutiveProtocol)
#include "tst_executiveprotocol.moc"
