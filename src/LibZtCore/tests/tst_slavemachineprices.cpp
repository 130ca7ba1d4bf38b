#include "LoadedBoardFixture.h"
#include "LogCatcher.h"
#include "LoopbackCanInterface.h"
#include "PaidBeverageFixture.h"
#include "ScriptedSlaveMachine.h"
#include "SimulatedSlave.h"
#include "SqliteShell.h"

#include "HardwareInterface.h"
#include "LogLevel.h"
#include "TimerScale.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanZt.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "multimachines/MultiMachinesTypes.h"
#include "multimachines/SlaveMachineRequests.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "payment/Payment.h"
#include "payment/PaymentCreator.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"
#include "product/Snack.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

using MultiMachines::BaseSlaveMachine;
using MultiMachines::SlaveMachineRequests;
using MultiMachines::SlaveMachinesManager;

namespace {

constexpr int FirstAddress = 1313;
constexpr int SecondAddress = 1314;
constexpr int PricesBlock = MultiMachines::ReceivePricesZeroBandOnCan;
constexpr int NamesBlock = MultiMachines::ReceiveSelectionsNamesOnCan;

// The blocks of that type a peer received.
QList<QByteArray> blocksOf(ScriptedSlaveMachine const &peer, int type)
{
    QList<QByteArray> blocks;
    for (ScriptedSlaveMachine::Block const &block : peer.receivedBlocks()) {
        if (block.type == type)
            blocks << block.data;
    }
    return blocks;
}

// The price of selection n in a prices block, most significant byte first.
int priceAt(QByteArray const &block, int selection) { return ScriptedSlaveMachine::word(block, 2 * (selection - 10)); }

QByteArray nameAt(QByteArray const &block, int selection) { return block.mid(12 * (selection - 10), 12); }

// An Executive changer whose price alignment runs while the test says so, on the payment facade's in-process
// simulated line as the platform sets up the real one.
class AligningExecutive : public PaymentProtocol_ExecutiveChangeGiver
{
public:
    using PaymentProtocol_ExecutiveChangeGiver::PaymentProtocol_ExecutiveChangeGiver;

    static AligningExecutive *install(Payment *payment)
    {
        PaymentCreator::setProtocolFactory(
            Payment::ProtocolTypeExecutiveChangeGiver, [](AbstractPaymentDevice *device) {
                return new AligningExecutive(*static_cast<ExecutiveChangeGiverDevice *>(device));
            });
        bool const ok = payment->setup(
            HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeExecutiveChangeGiver, 0);
        PaymentCreator::resetProtocolFactories();
        return ok ? static_cast<AligningExecutive *>(payment->executiveChangeGiverProtocol()) : nullptr;
    }

    bool isAlignmentInProgress() const override { return alignmentInProgress; }

    std::atomic<bool> alignmentInProgress { false };
};

// The machine on its configuration with the attached machines' module, payment and the actuator board, and two
// scripted slaves on the same loopback CAN link, both positions configured and active, the snacks given.
struct Bench
{
    explicit Bench(bool machineDatabase = false)
    {
        LoadedBoardFixture::Options options;
        options.machineDatabase = machineDatabase;
        options.coreModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule
            | CoreEnvironment::UserSelectionManagerModule | CoreEnvironment::MultiMachinesModule;
        options.prepareMachine = [this](LoadedBoardFixture &fixture) {
            int const master = CanZt::Address::cpuBoard();
            firstPeer = std::make_unique<ScriptedSlaveMachine>(FirstAddress, master);
            secondPeer = std::make_unique<ScriptedSlaveMachine>(SecondAddress, master);
            fixture.bench.canInterface()->attach(&firstPeer->board());
            fixture.bench.canInterface()->attach(&secondPeer->board());
            CanBusChannel::setGlobalTimeoutValue(30000);
        };
        fixture = std::make_unique<LoadedBoardFixture>(options);
    }

    Machine *machine() const { return fixture->machine(); }
    SlaveMachinesManager *slaves() const { return machine()->slaveMachinesManager(); }
    SlaveMachineRequests *requests() const { return slaves()->slaveMachineRequests(); }
    Configuration *configuration() const { return fixture->group->configuration(); }

    bool start()
    {
        MultiMachines::SlaveMachinesSettings *settings = configuration()->slaveMachinesSettings();
        settings->setSlaveMachineType(BaseSlaveMachine::FirstSlaveMachine, FirstAddress);
        settings->setSlaveMachineType(BaseSlaveMachine::SecondSlaveMachine, SecondAddress);
        settings->setEnabled(true);
        configuration()->physicalMachine()->setHasCoin(true);
        if (!QMetaObject::invokeMethod(machine(), "configureSlaveMachines")
            || !QTest::qWaitFor([this] { return slaves()->firstInstance() && slaves()->secondInstance(); }, 10000)
            || !QTest::qWaitFor([this] { return !slaves()->isSlaveMachineInitialisationAtMasterStartup(); }, 10000))
            return false;
        // Both slaves up as their initialisation leaves them.
        slaves()->firstInstance()->setIsInitialized(true);
        slaves()->secondInstance()->setIsInitialized(true);
        return slaves()->isFirstSlaveMachineActive() && slaves()->isSecondSlaveMachineActive();
    }

    Snack *addSnack(int planogramId, BaseSlaveMachine::SlaveMachinesNumber slave, QString const &label, int price)
    {
        auto *snack = new Snack(label, QUrl(), QUrl(), &owner);
        snack->setPlanogramId(planogramId);
        snack->setSlaveMachineNumber(slave);
        snack->setLabel(label);
        PaidBeverageFixture::setPrice(*snack, price);
        snack->setIsAvailable(true);
        configuration()->addProduct(snack);
        return snack;
    }

    // Runs the queue until nothing is left or downloading.
    bool settled() const
    {
        return QTest::qWaitFor(
            [this] { return requests()->queue().isEmpty() && !requests()->isDowloadingPricesOrNamesOnSlaveMachines(); },
            30000);
    }

    std::unique_ptr<ScriptedSlaveMachine> firstPeer;
    std::unique_ptr<ScriptedSlaveMachine> secondPeer;
    QObject owner;
    std::unique_ptr<LoadedBoardFixture> fixture;
};

} // namespace

// The snacks' prices and names on their slaves through the pending transmissions: the blocks the peers receive,
// prices only when changed and kept as sent only once delivered, the queue held back while the machine is busy;
// and on the same road the snacks vended, a slave's unasked vend request and its audit events.
class TestSlaveMachinePrices : public QObject
{
    Q_OBJECT

private slots:
    void init() { TimerScale::setFactor(0.05); }
    void cleanup() { TimerScale::setFactor(1); }

    void blocksFollowTheSnacks();
    void failedTransfersGoAgain_data();
    void failedTransfersGoAgain();
    void earlyCloseGoesAgain();
    void heldBack_data();
    void heldBack();
    void queueRuns_data();
    void queueRuns();
    void snackVends_data();
    void snackVends();
    void slaveTraffic();
};

// Both slaves get their blocks as the snacks give them; a second run sends no unchanged prices, a changed price
// reaches its slave once; the download flag covers both overlapping transfers.
void TestSlaveMachinePrices::blocksFollowTheSnacks()
{
    Bench bench;
    QVERIFY(bench.start());
    Snack *chips = bench.addSnack(11, BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Chips"), 258);
    bench.addSnack(79, BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Chocolate bar XL"), 70);
    Snack *outside = bench.addSnack(80, BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Outside"), 90);
    Snack *water = bench.addSnack(10, BaseSlaveMachine::SecondSlaveMachine, QStringLiteral("Water"), 100);
    SlaveMachineRequests *requests = bench.requests();
    // A page of the technician menu watches the flag.
    QQmlEngine engine;
    QList<QQmlError> warnings;
    connect(&engine, &QQmlEngine::warnings, this, [&](QList<QQmlError> const &more) { warnings << more; });
    engine.rootContext()->setContextProperty(QStringLiteral("requests"), requests);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\n"
                      "QtObject {\n"
                      "    property bool downloading: requests.isDowloadingPricesOrNamesOnSlaveMachines\n"
                      "    property var seen: []\n"
                      "    onDownloadingChanged: seen.push(downloading)\n"
                      "}\n",
        QUrl());
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    auto const flag = [&page] {
        QList<bool> seen;
        for (QVariant const &value : page->property("seen").toList())
            seen << value.toBool();
        return seen;
    };

    bench.slaves()->onPriceNameChanged();
    // Further runs start the other entries at once: the four blocks run side by side on the two slaves.
    for (int run = 0; run < 3; ++run)
        QCOMPARE(requests->checkAndManagePendingTransmissions(), SlaveMachineRequests::TransmissionPending);
    QVERIFY(requests->queue().isEmpty());
    QVERIFY(requests->isPricesOrNamesDownloadingActiveOnSelectedSlaveMachine(BaseSlaveMachine::FirstSlaveMachine));
    QVERIFY(requests->isPricesOrNamesDownloadingActiveOnSelectedSlaveMachine(BaseSlaveMachine::SecondSlaveMachine));
    QVERIFY(requests->isDowloadingPricesOrNamesOnSlaveMachines());
    QVERIFY(!bench.slaves()->isRemoteTemperaturesTimerActive());
    QVERIFY(bench.settled());
    // The flag fell once, after the last block.
    QCOMPARE(flag(), (QList<bool> { true, false }));
    QVERIFY(warnings.isEmpty());
    for (ScriptedSlaveMachine *peer : { bench.firstPeer.get(), bench.secondPeer.get() }) {
        QCOMPARE(blocksOf(*peer, PricesBlock).size(), 1);
        QCOMPARE(blocksOf(*peer, NamesBlock).size(), 1);
        QCOMPARE(blocksOf(*peer, PricesBlock).first().size(), 140);
        QCOMPARE(blocksOf(*peer, NamesBlock).first().size(), 840);
    }
    QByteArray const firstPrices = blocksOf(*bench.firstPeer, PricesBlock).first();
    QCOMPARE(firstPrices.mid(2, 2), QByteArray("\x01\x02", 2));
    QCOMPARE(priceAt(firstPrices, 79), 70);
    QCOMPARE(priceAt(firstPrices, 10), 0);
    QByteArray const firstNames = blocksOf(*bench.firstPeer, NamesBlock).first();
    QCOMPARE(nameAt(firstNames, 11), QByteArray("Chips       "));
    QCOMPARE(nameAt(firstNames, 79), QByteArray("Chocolate ba"));
    QCOMPARE(nameAt(firstNames, 10), QByteArray(12, ' '));
    QCOMPARE(priceAt(blocksOf(*bench.secondPeer, PricesBlock).first(), 10), 100);
    QCOMPARE(nameAt(blocksOf(*bench.secondPeer, NamesBlock).first(), 10), QByteArray("Water       "));
    // Delivered: the prices sent are the mirror prices, also of the snack outside the map.
    QCOMPARE(chips->mirrorPrice(), 258);
    QCOMPARE(outside->mirrorPrice(), 90);
    QCOMPARE(water->mirrorPrice(), 100);
    QTRY_VERIFY(bench.slaves()->isRemoteTemperaturesTimerActive());

    // Nothing changed: no prices block goes.
    LogCatcher log;
    bench.slaves()->onPriceChanged();
    QVERIFY(bench.settled());
    QCOMPARE(log.count(QStringLiteral("because not changed")), 2);
    // A changed price goes to its slave, once.
    PaidBeverageFixture::setPrice(*water, 120);
    bench.slaves()->onPriceChanged();
    QTRY_COMPARE_WITH_TIMEOUT(blocksOf(*bench.secondPeer, PricesBlock).size(), 2, 20000);
    QVERIFY(bench.settled());
    QCOMPARE(priceAt(blocksOf(*bench.secondPeer, PricesBlock).last(), 10), 120);
    QCOMPARE(water->mirrorPrice(), 120);
    bench.slaves()->onPriceChanged();
    QVERIFY(bench.settled());
    QTest::qWait(200);
    QCOMPARE(blocksOf(*bench.secondPeer, PricesBlock).size(), 2);
    QCOMPARE(blocksOf(*bench.firstPeer, PricesBlock).size(), 1);
    QCOMPARE(blocksOf(*bench.secondPeer, NamesBlock).size(), 1);
}

void TestSlaveMachinePrices::failedTransfersGoAgain_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("refused") << int(ScriptedSlaveMachine::FaultRefuse);
    QTest::newRow("silent") << int(ScriptedSlaveMachine::FaultSilent);
}

// A prices block that never arrives changes no mirror price: the next run sends it again.
void TestSlaveMachinePrices::failedTransfersGoAgain()
{
    QFETCH(int, fault);
    Bench bench;
    QVERIFY(bench.start());
    Snack *chips = bench.addSnack(11, BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Chips"), 150);
    bench.firstPeer->setFault(ScriptedSlaveMachine::Fault(fault));
    QSignalSpy lost(bench.slaves()->firstInstance(), &MultiMachines::AbstractSlaveMachine::communicationError);
    bench.slaves()->onPriceChanged();
    QTRY_VERIFY_WITH_TIMEOUT(lost.count() > 0, 30000);
    QVERIFY(bench.settled());
    QCOMPARE(chips->mirrorPrice(), -1);
    QVERIFY(blocksOf(*bench.firstPeer, PricesBlock).isEmpty());

    // The slave back as its next initialisation brings it.
    bench.firstPeer->setFault(ScriptedSlaveMachine::FaultNone);
    emit bench.slaves()->failure(FailureCommonList::FailureSlaveMachineCommunicationFailed, false);
    bench.slaves()->firstInstance()->setIsInitialized(true);
    QTRY_VERIFY(bench.slaves()->isFirstSlaveMachineActive());
    bench.slaves()->onPriceChanged();
    QTRY_COMPARE_WITH_TIMEOUT(blocksOf(*bench.firstPeer, PricesBlock).size(), 1, 30000);
    QVERIFY(bench.settled());
    QCOMPARE(priceAt(blocksOf(*bench.firstPeer, PricesBlock).first(), 11), 150);
    QCOMPARE(chips->mirrorPrice(), 150);
}

// A slave that closes a prices block before the master's close holds only part of it: the mirror prices stay, the
// slave is not lost, and the next prices entry sends the block.
void TestSlaveMachinePrices::earlyCloseGoesAgain()
{
    Bench bench;
    QVERIFY(bench.start());
    Snack *chips = bench.addSnack(11, BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Chips"), 150);
    bench.firstPeer->setFault(ScriptedSlaveMachine::FaultEarlyClose);
    QSignalSpy failed(bench.slaves()->firstInstance(), &MultiMachines::AbstractSlaveMachine::sendingFailed);
    QSignalSpy lost(bench.slaves()->firstInstance(), &MultiMachines::AbstractSlaveMachine::communicationError);
    bench.slaves()->onPriceChanged();
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(bench.settled());
    QCOMPARE(chips->mirrorPrice(), -1);
    QVERIFY(blocksOf(*bench.firstPeer, PricesBlock).isEmpty());
    QCOMPARE(lost.count(), 0);
    QVERIFY(bench.slaves()->isFirstSlaveMachineActive());

    bench.firstPeer->setFault(ScriptedSlaveMachine::FaultNone);
    bench.slaves()->onPriceChanged();
    QTRY_COMPARE(blocksOf(*bench.firstPeer, PricesBlock).size(), 1);
    QVERIFY(bench.settled());
    QCOMPARE(priceAt(blocksOf(*bench.firstPeer, PricesBlock).first(), 11), 150);
    QCOMPARE(chips->mirrorPrice(), 150);
}

void TestSlaveMachinePrices::heldBack_data()
{
    QTest::addColumn<QString>("condition");
    QTest::newRow("dispensing") << "dispensing";
    QTest::newRow("technician menu") << "technician";
    QTest::newRow("delivery in progress") << "delivery";
    QTest::newRow("Executive alignment") << "alignment";
}

// While the machine is busy a run takes no entry; the entry goes once the machine is idle again, after the
// hold-back.
void TestSlaveMachinePrices::heldBack()
{
    QFETCH(QString, condition);
    Bench bench;
    QVERIFY(bench.start());
    bench.addSnack(12, BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Chips"), 150);
    Snack *water = bench.addSnack(20, BaseSlaveMachine::SecondSlaveMachine, QStringLiteral("Water"), 100);
    Machine *machine = bench.machine();
    CpuStateMachine *cpu = machine->cpuStateMachine();
    Payment *payment = gCoreEnv->payment();
    AligningExecutive *const executive = condition == "alignment" ? AligningExecutive::install(payment) : nullptr;
    if (condition == "dispensing") {
        // A simulated first slave vends for a while; the second slave waits for its prices.
        installSimulatedSlave(bench.slaves(), BaseSlaveMachine::FirstSlaveMachine, { { 12, 1 } });
        QVERIFY(machine->erogate(bench.configuration()->snacks().first(), nullptr));
        QVERIFY(machine->isErogating());
    } else if (condition == "technician") {
        QTRY_VERIFY(!cpu->inTransition());
        QVERIFY(cpu->setState(CpuStateMachine::StateTechnicalIntervention, true));
        QTRY_VERIFY(machine->isTechicalMenuOpened());
    } else if (condition == "alignment") {
        QVERIFY(executive);
        executive->alignmentInProgress = true;
        QVERIFY(payment->executiveAlignmentInProgress());
    } else {
        payment->setDeliveryInProgress(true);
    }
    SlaveMachineRequests *requests = bench.requests();
    requests->enqueuePricesTransmission(BaseSlaveMachine::SecondSlaveMachine);
    QCOMPARE(requests->checkAndManagePendingTransmissions(), SlaveMachineRequests::TransmissionPending);
    QCOMPARE(requests->queue().size(), 1);
    QVERIFY(requests->isHoldBackActive());
    // A second run while held back touches nothing.
    LogCatcher log;
    QCOMPARE(requests->checkAndManagePendingTransmissions(), SlaveMachineRequests::TransmissionPending);
    QVERIFY(log.contains(QStringLiteral("posponed because proper timer is already active")));
    QCOMPARE(requests->queue().size(), 1);
    // Held again at the next run (the simulated vend may be over by then).
    if (condition != "dispensing") {
        QString const held = condition == "alignment" ? QStringLiteral("kept at the head of the queue")
                                                      : QStringLiteral("prices and names update is delayed");
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(held), 20000);
        QVERIFY(blocksOf(*bench.secondPeer, PricesBlock).isEmpty());
        QCOMPARE(requests->queue().size(), 1);
    }

    if (condition == "dispensing")
        QTRY_VERIFY_WITH_TIMEOUT(!machine->isErogating(), 30000);
    else if (condition == "technician")
        QVERIFY(cpu->setState(CpuStateMachine::StateReady, true));
    else if (condition == "alignment")
        executive->alignmentInProgress = false;
    else
        payment->setDeliveryInProgress(false);
    QTRY_COMPARE_WITH_TIMEOUT(blocksOf(*bench.secondPeer, PricesBlock).size(), 1, 30000);
    QVERIFY(bench.settled());
    QCOMPARE(water->mirrorPrice(), 100);
}

void TestSlaveMachinePrices::queueRuns_data()
{
    QTest::addColumn<QString>("run");
    QTest::newRow("empty") << "empty";
    QTest::newRow("inactive slave, last") << "inactive last";
    QTest::newRow("inactive slave, then another") << "inactive then";
    QTest::newRow("duplicates") << "duplicates";
    QTest::newRow("mirror prices reset") << "reset";
    QTest::newRow("coin mechanism switched") << "coin";
    QTest::newRow("slave without snacks") << "no snacks";
    QTest::newRow("price beyond 16 bits") << "too high";
    QTest::newRow("simulated slave") << "simulated";
}

// Runs of the queue from one state each: what each slave receives and what the run answers.
void TestSlaveMachinePrices::queueRuns()
{
    QFETCH(QString, run);
    Bench bench;
    QVERIFY(bench.start());
    Snack *chips = bench.addSnack(12, BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Chips"), 150);
    SlaveMachineRequests *requests = bench.requests();
    auto const first = BaseSlaveMachine::FirstSlaveMachine;
    auto const second = BaseSlaveMachine::SecondSlaveMachine;
    // The first slave's prices as delivered before.
    chips->setMirrorPrice(150);
    LogCatcher log;

    if (run == "empty") {
        QCOMPARE(requests->checkAndManagePendingTransmissions(), SlaveMachineRequests::QueueEmpty);
        QVERIFY(log.contains(QStringLiteral("Queue is empty")));
        QVERIFY(!requests->isHoldBackActive() && !requests->isRetryActive());
    } else if (run.startsWith("inactive")) {
        bench.slaves()->secondInstance()->setIsInitialized(false);
        QVERIFY(!bench.slaves()->isSecondSlaveMachineActive());
        requests->enqueuePricesTransmission(second);
        if (run == "inactive then")
            requests->enqueuePendingTransmission(first, SlaveMachineRequests::PendingTransmissionNames);
        SlaveMachineRequests::PendingTransmissionStatus const status = requests->checkAndManagePendingTransmissions();
        QVERIFY(log.contains(QStringLiteral("\"Slave machine 2\" is not active")));
        if (run == "inactive last") {
            QCOMPARE(status, SlaveMachineRequests::QueueEmpty);
            QVERIFY(!requests->isRetryActive());
        } else {
            QCOMPARE(status, SlaveMachineRequests::TransmissionPending);
            QVERIFY(requests->isRetryActive());
            QTRY_COMPARE_WITH_TIMEOUT(blocksOf(*bench.firstPeer, NamesBlock).size(), 1, 20000);
        }
    } else if (run == "duplicates") {
        // The same slave and kind twice: the names go twice, the unchanged prices not at all.
        requests->enqueuePricesAndNamesTransmission(first);
        requests->enqueuePricesAndNamesTransmission(first);
        requests->checkAndManagePendingTransmissions();
        QVERIFY(bench.settled());
        QTRY_COMPARE_WITH_TIMEOUT(blocksOf(*bench.firstPeer, NamesBlock).size(), 2, 20000);
        QVERIFY(blocksOf(*bench.firstPeer, PricesBlock).isEmpty());
        QCOMPARE(log.count(QStringLiteral("because not changed")), 2);
    } else if (run == "reset" || run == "coin") {
        if (run == "reset")
            requests->resetMirrorPricesForSelectedSlaveMachine(first);
        else
            bench.configuration()->physicalMachine()->setHasCoin(false);
        requests->enqueuePricesTransmission(first);
        requests->checkAndManagePendingTransmissions();
        QTRY_COMPARE_WITH_TIMEOUT(blocksOf(*bench.firstPeer, PricesBlock).size(), 1, 20000);
        QVERIFY(bench.settled());
        int const price = run == "reset" ? 150 : 0;
        QCOMPARE(priceAt(blocksOf(*bench.firstPeer, PricesBlock).first(), 12), price);
        QCOMPARE(chips->mirrorPrice(), price);
    } else if (run == "no snacks") {
        requests->enqueuePricesAndNamesTransmission(second);
        requests->checkAndManagePendingTransmissions();
        QTRY_COMPARE_WITH_TIMEOUT(blocksOf(*bench.secondPeer, NamesBlock).size(), 1, 20000);
        QVERIFY(bench.settled());
        QCOMPARE(blocksOf(*bench.secondPeer, NamesBlock).first(), QByteArray(840, ' '));
        QVERIFY(blocksOf(*bench.secondPeer, PricesBlock).isEmpty());
    } else if (run == "too high") {
        PaidBeverageFixture::setPrice(*chips, 70000);
        requests->enqueuePricesAndNamesTransmission(first);
        requests->checkAndManagePendingTransmissions();
        // The names go on; the prices block waits for a price that fits.
        QTRY_COMPARE_WITH_TIMEOUT(blocksOf(*bench.firstPeer, NamesBlock).size(), 1, 20000);
        QVERIFY(bench.settled());
        QVERIFY(log.contains(QStringLiteral("does not fit in 16 bits"), LogLevel::Error));
        QVERIFY(blocksOf(*bench.firstPeer, PricesBlock).isEmpty());
        QCOMPARE(chips->mirrorPrice(), 150);
        PaidBeverageFixture::setPrice(*chips, 65535);
        requests->enqueuePricesTransmission(first);
        requests->checkAndManagePendingTransmissions();
        QTRY_COMPARE_WITH_TIMEOUT(blocksOf(*bench.firstPeer, PricesBlock).size(), 1, 20000);
        QVERIFY(bench.settled());
        QCOMPARE(priceAt(blocksOf(*bench.firstPeer, PricesBlock).first(), 12), 65535);
    } else if (run == "simulated") {
        // A simulated slave takes its blocks at once: its prices are the mirror prices, the flag falls.
        installSimulatedSlave(bench.slaves(), first, { { 12, 1 } });
        PaidBeverageFixture::setPrice(*chips, 160);
        QSignalSpy flag(requests, &SlaveMachineRequests::isDowloadingPricesOrNamesOnSlaveMachinesChanged);
        requests->enqueuePricesAndNamesTransmission(first);
        requests->checkAndManagePendingTransmissions();
        QVERIFY(bench.settled());
        QCOMPARE(flag.count(), 2);
        QCOMPARE(chips->mirrorPrice(), 160);
        QVERIFY(log.contains(QStringLiteral("Send selections names to Slave machine \"Slave machine 1\"")));
    }
    QVERIFY(!requests->isDowloadingPricesOrNamesOnSlaveMachines());
}

void TestSlaveMachinePrices::snackVends_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("delivered") << int(ScriptedSlaveMachine::CommandVendSuccess) << 0
                               << QStringList { "started", "done" };
    QTest::newRow("failed") << int(ScriptedSlaveMachine::CommandVendFailure) << 128
                            << QStringList { "started", "failed", "done" };
}

// A snack the machine vends goes to its slave, which is approved at the snack's price and reports back; the
// machine hears the outcome as from a dispenser and is idle again afterwards.
void TestSlaveMachinePrices::snackVends()
{
    QFETCH(int, report);
    QFETCH(int, status);
    QFETCH(QStringList, events);
    Bench bench;
    QVERIFY(bench.start());
    Snack *chips = bench.addSnack(12, BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Chips"), 150);
    bench.addSnack(20, BaseSlaveMachine::SecondSlaveMachine, QStringLiteral("Water"), 100);
    QVERIFY(bench.settled());
    bench.firstPeer->setVendOutcome(report, status);
    SlaveMachinesManager *slaves = bench.slaves();
    QStringList seen;
    connect(slaves, &DispensingInterface::erogationStarted, this, [&] { seen << "started"; });
    connect(slaves, &DispensingInterface::erogationFailed, this, [&] { seen << "failed"; });
    connect(slaves, &DispensingInterface::erogationDone, this, [&] { seen << "done"; });

    QVERIFY(bench.machine()->erogate(chips, nullptr));
    QTRY_COMPARE_WITH_TIMEOUT(seen, events, 30000);
    QList<QByteArray> const approvals = bench.firstPeer->payloads(ScriptedSlaveMachine::CommandVendApproved);
    QCOMPARE(approvals.size(), 1);
    QCOMPARE(ScriptedSlaveMachine::word(approvals.first(), 2), 12);
    QCOMPARE(ScriptedSlaveMachine::word(approvals.first(), 4), 150);
    QVERIFY(bench.secondPeer->payloads(ScriptedSlaveMachine::CommandVendApproved).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!bench.machine()->isErogating(), 30000);
    QVERIFY(!slaves->isErogating());
    QVERIFY(!gCoreEnv->payment()->deliveryInProgress());
}

// What a slave sends by itself on the road: a vend request while the master vends nothing is denied to that slave
// alone, and its audit events land in the machine database's telemetry table marked with their slave.
void TestSlaveMachinePrices::slaveTraffic()
{
    Bench bench(true);
    QVERIFY(bench.fixture->opened);
    QVERIFY(bench.start());
    QVERIFY(bench.settled());
    ScriptedSlaveMachine &second = *bench.secondPeer;

    LogCatcher log;
    second.sendVendRequest(27);
    QTRY_VERIFY_WITH_TIMEOUT(!second.payloads(ScriptedSlaveMachine::CommandVendDenied).isEmpty(), 30000);
    QByteArray const denied = second.payloads(ScriptedSlaveMachine::CommandVendDenied).first();
    QCOMPARE(ScriptedSlaveMachine::word(denied, 2), 27);
    QCOMPARE(ScriptedSlaveMachine::word(denied, 4), 0);
    QVERIFY(
        log.contains(QStringLiteral("Received a vend request while no vend runs, selection 27"), LogLevel::Warning));
    QVERIFY(bench.firstPeer->payloads(ScriptedSlaveMachine::CommandVendDenied).isEmpty());
    QVERIFY(bench.firstPeer->payloads(ScriptedSlaveMachine::CommandVendApproved).isEmpty());
    QVERIFY(!bench.machine()->isErogating());

    // The audit exchange is the slave's once its initialisation is through.
    MultiMachines::AbstractSlaveMachine *slave = bench.slaves()->secondInstance();
    QSignalSpy initialised(slave, &MultiMachines::AbstractSlaveMachine::initializationSucceeded);
    slave->init();
    QTRY_COMPARE_WITH_TIMEOUT(initialised.count(), 1, 30000);
    QVERIFY(bench.settled());
    second.sendAuditEvent("EA1*EGS_27*251026*0215**\r\nEA2*EGS_27*3*1**1\r\n");
    QString const query = QStringLiteral("SELECT Name, IsSlaveEvent FROM Evadts_Telemetry ORDER BY rowid");
    QString const expected = QStringLiteral("EGS_27_SF2|1\n");
    QTRY_COMPARE_WITH_TIMEOUT(sqliteshell::run(bench.fixture->databaseFile, query), expected, 30000);
}

QTEST_GUILESS_MAIN(TestSlaveMachinePrices)
#include "tst_slavemachineprices.moc"
