#include "BoardCommands.h"
#include "LoadedBoardFixture.h"
#include "LogCatcher.h"
#include "PaidBeverageFixture.h"
#include "PaidSnackRows.h"
#include "PaymentSpyTexts.h"
#include "ScriptedSlaveMachine.h"
#include "SharedLinkCanInterface.h"
#include "SlavePeerProcess.h"
#include "SqliteShell.h"

#include "TimerScale.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanZt.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "dodivevav/Dodivevav.h"
#include "erogation/ErogationManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "multimachines/MultiMachinesTypes.h"
#include "multimachines/SlaveMachine.h"
#include "multimachines/SlaveMachineRequests.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "payment/Payment.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/Token.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"
#include "product/Beverage.h"
#include "product/Snack.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <QCryptographicHash>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using MultiMachines::AbstractSlaveMachine;
using MultiMachines::BaseSlaveMachine;
using MultiMachines::SlaveMachineRequests;
using MultiMachines::SlaveMachinesManager;

namespace {

using paymentspies::eventTexts;
using paymentspies::vendResults;

constexpr int FirstAddress = 1313;
constexpr int SecondAddress = 1314;
constexpr int Waiting = 30000;
constexpr int PricesBlock = MultiMachines::ReceivePricesZeroBandOnCan;
constexpr int NamesBlock = MultiMachines::ReceiveSelectionsNamesOnCan;
// The peer's blocks are of this size.
constexpr int PeerBlockSize = 540;

QString sha1(QByteArray const &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}

// The line the peer prints for a block its slave received.
QString receivedLine(int address, int type, QByteArray const &data)
{
    return QStringLiteral("received %1 %2 %3 %4").arg(address).arg(type).arg(data.size()).arg(sha1(data));
}

QString receivedPrefix(int address, int type) { return QStringLiteral("received %1 %2 ").arg(address).arg(type); }

// The machine on its configuration with the attached machines' module, payment and the actuator board's fake,
// its CAN bus the link to the board of the peer program in a child process, whose two scripted slaves hold both
// positions; the actuator board's fake stays in this process on the same bus.
struct Road
{
    enum Kind
    {
        Plain,
        // With the machine database in the fixture's folder.
        MachineDatabase,
        // With the model's actuator-board table, for payment (preparePayment).
        Shop
    };

    explicit Road(Kind kind = Plain)
        : peer(QStringLiteral(ZT_TEST_BINARY_DIR "/tests/ZtCore1_slavepeer"))
    {
        LoadedBoardFixture::Options options;
        options.machineDatabase = kind == MachineDatabase;
        options.boardTable = kind == Shop;
        options.coreModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule
            | CoreEnvironment::UserSelectionManagerModule | CoreEnvironment::MultiMachinesModule;
        options.prepareMachine = [this](LoadedBoardFixture &board) { linked = link(board); };
        fixture = std::make_unique<LoadedBoardFixture>(options);
    }

    // The peer takes the CPU board's address from the hardware environment, which exists by now.
    bool link(LoadedBoardFixture &board)
    {
        if (!peer.start({ QStringLiteral("--slave"), QString::number(FirstAddress), QStringLiteral("--slave"),
                            QString::number(SecondAddress) },
                Waiting))
            return false;
        client = std::make_unique<Dodivevav>(QStringLiteral("127.0.0.1"), Dodivevav::ModeDodivevavBoard);
        QMap<Dodivevav::Interface, quint16> const ports = peer.ports();
        for (auto it = ports.cbegin(); it != ports.cend(); ++it)
            client->setInterfacePort(it.key(), it.value());
        QSignalSpy connected(client.get(), &Dodivevav::dodivevavServerConnectedChanged);
        client->init(false);
        if (!connected.count() && !connected.wait(20000))
            return false;
        CanBusChannel::setGlobalTimeoutValue(Waiting);
        auto *shared = new SharedLinkCanInterface(client.get());
        shared->attach(&board.bench.board());
        shared->attach(&board.bench.coldUnit());
        CanBus *bus = CanBus::instance();
        if (!bus->setInterface(shared))
            return false;
        shared->openInterface(QString());
        return QTest::qWaitFor([bus] { return bus->canInterface()->isOpen(); }, 20000);
    }

    Machine *machine() const { return fixture->machine(); }
    Payment *payment() const { return fixture->group->environment()->payment(); }
    UserSelectionManager *selection() const { return fixture->group->environment()->userSelectionManager(); }
    SlaveMachinesManager *slaves() const { return machine()->slaveMachinesManager(); }
    SlaveMachineRequests *requests() const { return slaves()->slaveMachineRequests(); }
    Configuration *configuration() const { return fixture->group->configuration(); }

    void tell(QString const &line) { peer.process().write((line + QLatin1Char('\n')).toLatin1()); }

    // Both positions configured; each slave initialised for real once it announces itself, after what the test
    // does before.
    bool start(std::function<void()> const &beforeAnnouncing = {})
    {
        if (!fixture || !linked)
            return false;
        MultiMachines::SlaveMachinesSettings *settings = configuration()->slaveMachinesSettings();
        settings->setSlaveMachineType(BaseSlaveMachine::FirstSlaveMachine, FirstAddress);
        settings->setSlaveMachineType(BaseSlaveMachine::SecondSlaveMachine, SecondAddress);
        settings->setEnabled(true);
        configuration()->physicalMachine()->setHasCoin(true);
        if (!QMetaObject::invokeMethod(machine(), "configureSlaveMachines")
            || !QTest::qWaitFor([this] { return slaves()->firstInstance() && slaves()->secondInstance(); }, Waiting)
            || !QTest::qWaitFor([this] { return !slaves()->isSlaveMachineInitialisationAtMasterStartup(); }, Waiting))
            return false;
        // The actuator board's own initialisation, which holds the slaves' back, is not played here.
        slaves()->setSlaveMachineInitialisationBlockedforABInit(false);
        if (beforeAnnouncing)
            beforeAnnouncing();
        return announce(FirstAddress) && announce(SecondAddress);
    }

    // The slave announces itself and is initialised.
    bool announce(int address)
    {
        tell(QStringLiteral("send %1 %2")
                 .arg(address)
                 .arg(QString::fromLatin1(ScriptedSlaveMachine::payTypeNotice().toHex())));
        auto const active = [this, address] {
            return address == FirstAddress ? slaves()->isFirstSlaveMachineActive()
                                           : slaves()->isSecondSlaveMachineActive();
        };
        return QTest::qWaitFor(active, Waiting)
            && QTest::qWaitFor(
                [this] {
                    return slaves()->selectedSlaveMachineForInitialization() == int(BaseSlaveMachine::NoSlaveMachine);
                },
                Waiting);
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

    // The blocks a slave should receive for its snacks: one 16-bit price, most significant byte first, and one
    // name of 12 characters padded with spaces for each planogram id from 10 to 79.
    QByteArray pricesFor(BaseSlaveMachine::SlaveMachinesNumber slave) const
    {
        QByteArray block(140, '\0');
        for (Snack *snack : configuration()->snacks()) {
            int const index = snack->planogramId() - 10;
            if (snack->slaveMachineNumber() != slave || index < 0 || index >= 70)
                continue;
            int const price = snack->totalPrice();
            block[2 * index] = char((price >> 8) & 0xff);
            block[2 * index + 1] = char(price & 0xff);
        }
        return block;
    }

    QByteArray namesFor(BaseSlaveMachine::SlaveMachinesNumber slave) const
    {
        QByteArray block(840, ' ');
        for (Snack *snack : configuration()->snacks()) {
            int const index = snack->planogramId() - 10;
            if (snack->slaveMachineNumber() != slave || index < 0 || index >= 70)
                continue;
            block.replace(12 * index, 12, snack->label().toLatin1().left(12).leftJustified(12, ' '));
        }
        return block;
    }

    // Payment with its coin changer on the in-process simulated line, as a paid beverage's desktop has it; before
    // the snacks are added. Empty, or what failed.
    QString preparePayment()
    {
        if (!fixture || !linked)
            return QStringLiteral("no link");
        QString const prepared = PaidBeverageFixture::preparePayment(*fixture->group, 0);
        if (!prepared.isEmpty())
            return prepared;
        if (!configuration()->load())
            return QStringLiteral("configuration not loaded");
        fixture->group->makeCurrent(configuration());
        return QString();
    }

    // After start: the actuator board's start-up, which the fake does not play, ended; no boiler to fill or check.
    // The machine leaves its initial state for ready, which enables the coin changer, and goes back to ready
    // after each vend. Empty, or what failed.
    QString sell()
    {
        CpuStateMachine *cpu = machine()->cpuStateMachine();
        if (!QTest::qWaitFor([cpu] { return !cpu->inTransition(); }, Waiting))
            return QStringLiteral("machine in transition");
        if (machine()->state() != CpuStateMachine::StateInit)
            cpu->setState(CpuStateMachine::StateInit, true);
        if (!QTest::qWaitFor([this] { return machine()->state() == CpuStateMachine::StateInit; }, Waiting))
            return QStringLiteral("machine not initialising: %1").arg(machine()->state());
        ErogationManager *board = fixture->manager();
        board->setState(ErogationManager::StateInitializationDone, true);
        if (!QTest::qWaitFor([board] { return board->state() == ErogationManager::StateInitializationDone; }, Waiting))
            return QStringLiteral("board start-up not done: %1").arg(board->state());
        // With the start-up done the machine takes the water as unchecked and checks the installation.
        if (!QTest::qWaitFor([this] { return machine()->state() == CpuStateMachine::StateCheckInstallation; }, Waiting))
            return QStringLiteral("installation not checked: %1").arg(machine()->state());
        // Water checked first: the boiler's change asks for the next state.
        machine()->setWaterChecked(true);
        machine()->setIsBoilerFilled(true);
        if (!QTest::qWaitFor([cpu] { return !cpu->inTransition(); }, Waiting))
            return QStringLiteral("machine in transition");
        if (machine()->state() != CpuStateMachine::StateReady)
            cpu->setState(CpuStateMachine::StateReady, true);
        if (!QTest::qWaitFor([this] { return machine()->state() == CpuStateMachine::StateReady; }, Waiting))
            return QStringLiteral("machine not ready: %1").arg(machine()->state());
        if (payment()->generalProtocol() != Payment::GeneralProtocolMdb)
            return QStringLiteral("general protocol %1").arg(int(payment()->generalProtocol()));
        ChangeGiverDevice const *changer = payment()->changeGiverDevice();
        if (!QTest::qWaitFor([changer] { return changer->operational() && !changer->coins().isEmpty(); }, Waiting))
            return QStringLiteral("coin changer not operational");
        if (payment()->freeVend())
            return QStringLiteral("free vend");
        return QString();
    }

    bool acceptsCoins() const
    {
        if (machine()->state() != CpuStateMachine::StateReady)
            return false;
        auto *line = qobject_cast<PaymentInterfaceSimulator *>(payment()->currentInterface());
        ChangeGiverDeviceSimulator *simulator = line ? line->router().changeGiverDeviceSimulator() : nullptr;
        return simulator && !simulator->device()->isInhibited();
    }

    int tubeContent() const
    {
        int total = 0;
        for (Token const *coin : payment()->changeGiverDevice()->coins())
            total += coin->value() * coin->count();
        return total;
    }

    // The customer selects the product, buys it and pays two coins of 100, buying again on each credit change as
    // the customer pages do. Empty, or what failed.
    QString buyWithTwoCoins(Product *product)
    {
        selection()->setSelectedProduct(product);
        selection()->buySelectedProduct();
        if (!payment()->isReservationActive())
            return QStringLiteral("no credit prompt");
        for (int credit : { 100, 200 }) {
            if (!QTest::qWaitFor([this] { return acceptsCoins(); }, Waiting))
                return QStringLiteral("no coin accepted: machine %1").arg(machine()->state());
            if (!payment()->debug_insertCoinWithValue(100))
                return QStringLiteral("coin refused");
            if (!QTest::qWaitFor([this, credit] { return payment()->credit() == credit; }, Waiting))
                return QStringLiteral("credit %1, not %2").arg(payment()->credit()).arg(credit);
            selection()->buySelectedProduct();
        }
        return QString();
    }

    // Runs the queue until nothing is left or downloading.
    bool settled() const
    {
        return QTest::qWaitFor(
            [this] { return requests()->queue().isEmpty() && !requests()->isDowloadingPricesOrNamesOnSlaveMachines(); },
            Waiting);
    }

    SlavePeerProcess peer;
    std::unique_ptr<Dodivevav> client;
    QObject owner;
    bool linked = false;
    std::unique_ptr<LoadedBoardFixture> fixture;
};

} // namespace

// The machine with its slaves in the peer program's child process over the real link, the actuator board's fake
// on the same bus: the prices and names blocks the slaves receive, a changed price delivered once, failed
// transfers sent again, the queue held back while a beverage runs on the board, a slave's audit event in the
// machine database, an RQ setup's round trip and a snack paid with coins, the money kept only once delivered.
class TestSlaveMachineRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Payment::setDestructionWaitLimitMs(1000); }
    void cleanupTestCase() { m_shop.reset(); }
    void init() { TimerScale::setFactor(0.05); }
    void cleanup() { TimerScale::setFactor(1); }

    void blocksFollowTheSnacks();
    void failedTransfersGoAgain_data();
    void failedTransfersGoAgain();
    void heldBackWhileDispensing();
    void auditEventInTelemetry();
    void setupRoundTrip();
    void paidSnack_data();
    void paidSnack();

private:
    // The road with payment, built once for every paid snack; its snack on the first slave.
    std::unique_ptr<Road> m_shop;
    Snack *m_snack = nullptr;
};

// After its initialisation each slave receives its snacks' prices and names, values and widths as the snacks give
// them; an unchanged price sends nothing, a changed one reaches its slave once.
void TestSlaveMachineRoad::blocksFollowTheSnacks()
{
    Road road;
    Snack *chips = road.addSnack(11, BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Chips"), 258);
    road.addSnack(79, BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Chocolate bar XL"), 70);
    Snack *outside = road.addSnack(80, BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Outside"), 90);
    Snack *water = road.addSnack(10, BaseSlaveMachine::SecondSlaveMachine, QStringLiteral("Water"), 100);
    QVERIFY(road.start());
    auto const first = BaseSlaveMachine::FirstSlaveMachine;
    auto const second = BaseSlaveMachine::SecondSlaveMachine;
    // The expected blocks themselves, beside the plain values they must hold.
    QByteArray const firstPrices = road.pricesFor(first);
    QByteArray const firstNames = road.namesFor(first);
    QCOMPARE(firstPrices.mid(2, 2), QByteArray("\x01\x02", 2));
    QCOMPARE(firstPrices.mid(138, 2), QByteArray("\x00\x46", 2));
    QCOMPARE(firstNames.mid(12, 12), QByteArray("Chips       "));
    QCOMPARE(firstNames.mid(828, 12), QByteArray("Chocolate ba"));
    QVERIFY(road.peer.waitForLine(receivedLine(FirstAddress, PricesBlock, firstPrices), Waiting));
    QVERIFY(road.peer.waitForLine(receivedLine(FirstAddress, NamesBlock, firstNames), Waiting));
    QVERIFY(road.peer.waitForLine(receivedLine(SecondAddress, PricesBlock, road.pricesFor(second)), Waiting));
    QVERIFY(road.peer.waitForLine(receivedLine(SecondAddress, NamesBlock, road.namesFor(second)), Waiting));
    QVERIFY(road.settled());
    // Delivered: the prices sent are the mirror prices, also of the snack outside the map.
    QCOMPARE(chips->mirrorPrice(), 258);
    QCOMPARE(outside->mirrorPrice(), 90);
    QCOMPARE(water->mirrorPrice(), 100);

    // Nothing changed: no prices block goes.
    road.slaves()->onPriceChanged();
    QVERIFY(road.settled());
    // A changed price goes to its slave, once.
    PaidBeverageFixture::setPrice(*water, 120);
    road.slaves()->onPriceChanged();
    QVERIFY(road.peer.waitForLine(receivedLine(SecondAddress, PricesBlock, road.pricesFor(second)), Waiting));
    QVERIFY(road.settled());
    QCOMPARE(water->mirrorPrice(), 120);
    road.slaves()->onPriceChanged();
    QVERIFY(road.settled());
    QTest::qWait(300);
    QCOMPARE(road.peer.countLines(receivedPrefix(SecondAddress, PricesBlock)), 2);
    QCOMPARE(road.peer.countLines(receivedPrefix(FirstAddress, PricesBlock)), 1);
    QCOMPARE(road.peer.countLines(receivedPrefix(FirstAddress, NamesBlock)), 1);
    QCOMPARE(road.peer.countLines(receivedPrefix(SecondAddress, NamesBlock)), 1);
}

void TestSlaveMachineRoad::failedTransfersGoAgain_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("refused") << "FaultRefuse";
    QTest::newRow("silent") << "FaultSilent";
}

// A changed price whose block never arrives changes no mirror price: after the slave is back, the block goes.
void TestSlaveMachineRoad::failedTransfersGoAgain()
{
    QFETCH(QString, fault);
    Road road;
    Snack *chips = road.addSnack(11, BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Chips"), 150);
    QVERIFY(road.start());
    QVERIFY(road.peer.waitForLine(
        receivedLine(FirstAddress, PricesBlock, road.pricesFor(BaseSlaveMachine::FirstSlaveMachine)), Waiting));
    QVERIFY(road.settled());
    QCOMPARE(chips->mirrorPrice(), 150);

    road.tell(QStringLiteral("fault %1 %2").arg(FirstAddress).arg(fault));
    PaidBeverageFixture::setPrice(*chips, 160);
    QSignalSpy lost(road.slaves()->firstInstance(), &AbstractSlaveMachine::communicationError);
    road.slaves()->onPriceChanged();
    QTRY_VERIFY_WITH_TIMEOUT(lost.count() > 0, Waiting);
    QVERIFY(road.settled());
    QCOMPARE(chips->mirrorPrice(), 150);
    QCOMPARE(road.peer.countLines(receivedPrefix(FirstAddress, PricesBlock)), 1);

    // The slave back: its next initialisation brings the changed price.
    road.tell(QStringLiteral("fault %1 FaultNone").arg(FirstAddress));
    QVERIFY(road.announce(FirstAddress));
    QVERIFY(road.peer.waitForLine(
        receivedLine(FirstAddress, PricesBlock, road.pricesFor(BaseSlaveMachine::FirstSlaveMachine)), Waiting));
    QVERIFY(road.settled());
    QCOMPARE(chips->mirrorPrice(), 160);
    QCOMPARE(road.peer.countLines(receivedPrefix(FirstAddress, PricesBlock)), 2);
}

// While a beverage runs on the actuator board's fake the prices entry stays at the head of the queue and no block
// goes; once the beverage is done the block reaches the slave after the hold-back.
void TestSlaveMachineRoad::heldBackWhileDispensing()
{
    Road road;
    Snack *water = road.addSnack(20, BaseSlaveMachine::SecondSlaveMachine, QStringLiteral("Water"), 100);
    QVERIFY(road.start());
    QVERIFY(road.peer.waitForLine(
        receivedLine(SecondAddress, PricesBlock, road.pricesFor(BaseSlaveMachine::SecondSlaveMachine)), Waiting));
    QVERIFY(road.settled());
    Recipe recipe;
    recipe.setName(QStringLiteral("Espresso"));
    Beverage beverage;
    beverage.setName(QStringLiteral("Mocha"));
    beverage.setRecipe(&recipe);
    // Each of the board's results a while apart: the hold-back ends more than once during the beverage.
    road.fixture->bench.runRecipes(TimerScale::scaled(SlaveMachineRequests::HoldBackDelay) * 2);
    Machine *machine = road.machine();
    QSignalSpy done(machine, &Machine::erogationDone);
    QVERIFY(machine->erogate(&beverage, &recipe));
    QTRY_VERIFY_WITH_TIMEOUT(road.fixture->bench.isRunningRecipe(), Waiting);

    PaidBeverageFixture::setPrice(*water, 130);
    SlaveMachineRequests *requests = road.requests();
    LogCatcher log;
    requests->enqueuePricesTransmission(BaseSlaveMachine::SecondSlaveMachine);
    QCOMPARE(requests->checkAndManagePendingTransmissions(), SlaveMachineRequests::TransmissionPending);
    QCOMPARE(requests->queue().size(), 1);
    QVERIFY(requests->isHoldBackActive());
    // Held again at the next run, as long as the beverage runs.
    QTRY_VERIFY_WITH_TIMEOUT(log.count(QStringLiteral("prices and names update is delayed")) >= 2, Waiting);
    QVERIFY(machine->isErogating());
    QCOMPARE(requests->queue().size(), 1);
    QCOMPARE(road.peer.countLines(receivedPrefix(SecondAddress, PricesBlock)), 1);

    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, Waiting);
    QVERIFY(road.peer.waitForLine(
        receivedLine(SecondAddress, PricesBlock, road.pricesFor(BaseSlaveMachine::SecondSlaveMachine)), Waiting));
    QVERIFY(road.settled());
    QCOMPARE(water->mirrorPrice(), 130);
    QCOMPARE(road.fixture->bench.board().messages(boardcommand::StartRecipeDispensing).size(), 1);
    beverage.deleteRecipe();
}

// A slave's audit event lands in the machine database's telemetry table, renamed after its slave and marked.
void TestSlaveMachineRoad::auditEventInTelemetry()
{
    Road road(Road::MachineDatabase);
    QVERIFY(road.fixture && road.fixture->opened);
    QVERIFY(road.start());
    QVERIFY(road.settled());
    road.tell(QStringLiteral("audit %1 EA1*EGS_27*251026*0215**\\r\\nEA2*EGS_27*3*1**1\\r\\n").arg(SecondAddress));
    QString const query = QStringLiteral("SELECT Name, IsSlaveEvent FROM Evadts_Telemetry ORDER BY rowid");
    QTRY_COMPARE_WITH_TIMEOUT(
        sqliteshell::run(road.fixture->databaseFile, query), QStringLiteral("EGS_27_SF2|1\n"), Waiting);
}

// An RQ slave's setup through the machine's manager: exported to a folder standing for the USB stick, saved there
// as the slave sent it, and imported back to the slave byte for byte; the other slave gets nothing.
void TestSlaveMachineRoad::setupRoundTrip()
{
    Road road;
    // Of the RQ series, as the discovery found it: its initialisation asks for its revision.
    QVERIFY(road.start([&road] {
        road.tell(QStringLiteral("revision %1 RQ 5.2").arg(FirstAddress));
        road.slaves()->firstInstance()->setIsSlaveRQ(true);
    }));
    QVERIFY(road.settled());
    auto *slave = qobject_cast<MultiMachines::SlaveMachine *>(road.slaves()->firstInstance());
    QVERIFY(slave);
    QCOMPARE(slave->slaveSoftwareVersion(), QStringLiteral("RQ 5.2"));
    QByteArray const setup = ScriptedSlaveMachine::pattern(PeerBlockSize, FirstAddress + MultiMachines::SendSetup);

    QTemporaryDir stick;
    QVERIFY(stick.isValid());
    QString const name = QStringLiteral("one_RQSetup.stp");
    QSignalSpy exported(slave, &MultiMachines::SlaveMachine::rqExportCompleted);
    QString error = QStringLiteral("earlier");
    QVERIFY(road.slaves()->exportSetup(BaseSlaveMachine::FirstSlaveMachine, stick.path(), name, error));
    QCOMPARE(error, QString());
    QTRY_COMPARE_WITH_TIMEOUT(exported.count(), 1, Waiting);
    QCOMPARE(exported.first().first().toInt(), 1);
    QVERIFY(road.slaves()->saveSetup(BaseSlaveMachine::FirstSlaveMachine));
    QFile file(stick.filePath(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), setup);
    file.close();

    QSignalSpy imported(slave, &MultiMachines::SlaveMachine::rqImportCompleted);
    QVERIFY(road.slaves()->importSetup(BaseSlaveMachine::FirstSlaveMachine, stick.filePath(name), error));
    QTRY_COMPARE_WITH_TIMEOUT(imported.count(), 1, Waiting);
    QCOMPARE(imported.first().first().toInt(), 1);
    QVERIFY(road.peer.waitForLine(receivedLine(FirstAddress, MultiMachines::ReceiveSetup, setup), Waiting));
    QCOMPARE(road.peer.countLines(receivedPrefix(FirstAddress, MultiMachines::ReceiveSetup)), 1);
    QCOMPARE(road.peer.countLines(receivedPrefix(SecondAddress, MultiMachines::ReceiveSetup)), 0);
}

void TestSlaveMachineRoad::paidSnack_data() { addPaidSnackRows(); }

// A snack of the first slave bought with coins: the slave is told to vend it at the product's price, and the money
// is taken only when the slave reports it delivered; afterwards no credit is left on any device and no delivery
// runs.
void TestSlaveMachineRoad::paidSnack()
{
    QFETCH(bool, fails);
    QFETCH(bool, multivend);
    QFETCH(QStringList, after);
    QFETCH(int, tubes);
    QFETCH(int, credit);
    if (!m_shop) {
        m_shop = std::make_unique<Road>(Road::Shop);
        QString const prepared = m_shop->preparePayment();
        QVERIFY2(prepared.isEmpty(), qPrintable(prepared));
        m_snack = m_shop->addSnack(12, BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Chips"), 150);
        m_snack->setDbId(920);
        m_snack->setItemNumber(12);
        QVERIFY(m_shop->start());
        QVERIFY(m_shop->settled());
        QString const ready = m_shop->sell();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
    }
    Road &road = *m_shop;
    Payment *payment = road.payment();
    QTRY_VERIFY_WITH_TIMEOUT(
        !payment->deliveryInProgress() && payment->totalCredit() == 0 && !road.selection()->isVendRunning(), Waiting);
    road.tell(QStringLiteral("outcome %1 %2 %3")
                  .arg(FirstAddress)
                  .arg(fails ? ScriptedSlaveMachine::CommandVendFailure : ScriptedSlaveMachine::CommandVendSuccess)
                  .arg(fails ? 128 : 0));
    payment->setMultivend(multivend);
    auto const singleVendAgain = qScopeGuard([payment] {
        payment->setMultivend(false);
        if (payment->totalCredit() > 0)
            payment->debug_requestEscrow();
    });
    int const tubeContent = road.tubeContent();
    int const approved = road.peer.countLines(QStringLiteral("approved %1 12 150").arg(FirstAddress));
    QSignalSpy events(payment, &Payment::notifyPaymentEvent);
    QSignalSpy vends(payment, &Payment::notifyVendEvent);
    QSignalSpy failed(road.machine(), &Machine::erogationFailed);

    QString const paid = road.buyWithTwoCoins(m_snack);
    QVERIFY2(paid.isEmpty(), qPrintable(paid));
    QVERIFY(road.peer.waitForLine(QStringLiteral("approved %1 12 150").arg(FirstAddress), Waiting));
    QTRY_COMPARE_WITH_TIMEOUT(vendResults(vends), QList<bool> { !fails }, Waiting);
    QTRY_VERIFY_WITH_TIMEOUT(!payment->deliveryInProgress(), Waiting);
    QTRY_VERIFY_WITH_TIMEOUT(!road.slaves()->isErogating() && !road.machine()->isErogating(), Waiting);
    QCOMPARE(failed.count(), fails ? 1 : 0);
    QStringList const coins { "40 CA 100", "100 CA 100", "40 CA 100", "100 CA 100" };
    QTRY_VERIFY2_WITH_TIMEOUT(eventTexts(events) == coins + after, qPrintable(eventTexts(events).join('|')), Waiting);
    QCOMPARE(payment->totalCredit(), credit);
    QCOMPARE(payment->changeGiverDevice()->credit(), credit);
    QCOMPARE(road.tubeContent(), tubeContent + tubes);
    // One vend told to the slave, none to the other.
    QCOMPARE(road.peer.countLines(QStringLiteral("approved %1 12 150").arg(FirstAddress)), approved + 1);
    QCOMPARE(road.peer.countLines(QStringLiteral("approved %1").arg(SecondAddress)), 0);
    QVERIFY(!road.slaves()->currentColdProduct());

    // The credit a multivend kept goes back: every device at 0.
    if (credit > 0) {
        payment->debug_requestEscrow();
        QTRY_VERIFY2_WITH_TIMEOUT(eventTexts(events).endsWith(QStringLiteral("2000 CA %1").arg(credit)),
            qPrintable(eventTexts(events).join('|')), Waiting);
    }
    QTRY_COMPARE_WITH_TIMEOUT(payment->totalCredit(), 0, Waiting);
    QCOMPARE(payment->changeGiverDevice()->credit(), 0);
    QVERIFY(!payment->deliveryInProgress());
    QVERIFY(!payment->isReservationActive());
    // The customer screens let the next purchase start.
    QTRY_VERIFY_WITH_TIMEOUT(!road.selection()->isVendRunning(), Waiting);
}

QTEST_GUILESS_MAIN(TestSlaveMachineRoad)
#include "tst_slavemachineroad.moc"
