#include "LoadedBoardFixture.h"
#include "LogCatcher.h"
#include "LoopbackCanInterface.h"
#include "ScriptedSlaveMachine.h"
#include "SimulatedSlave.h"

#include "LogLevel.h"
#include "TimerScale.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "erogation/ErogationManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "multimachines/commands/SlaveConfigurationCommands.h"
#include "product/Snack.h"
#include "userselection/UserSelectionManager.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using MultiMachines::BaseSlaveMachine;
using MultiMachines::SlaveMachinesManager;
using F = FailureCommonList;
using namespace zttools::envvar;

namespace {

constexpr int FirstAddress = 1313;
constexpr int SecondAddress = 1314;
constexpr int MultiMachineCommand = 90;

QList<int> subCommands(ScriptedSlaveMachine const &slave)
{
    QList<int> commands;
    for (QByteArray const &payload : slave.payloads())
        commands << ScriptedSlaveMachine::word(payload, 0);
    return commands;
}

// The machine on its configuration with the attached machines' module, the actuator board and two scripted
// slaves on one loopback CAN link; the board is configured.
struct Bench
{
    Bench()
    {
        LoadedBoardFixture::Options options;
        options.coreModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule
            | CoreEnvironment::UserSelectionManagerModule | CoreEnvironment::MultiMachinesModule;
        options.prepareMachine = [this](LoadedBoardFixture &fixture) {
            int const master = CanZt::Address::cpuBoard();
            firstPeer = std::make_unique<ScriptedSlaveMachine>(FirstAddress, master);
            secondPeer = std::make_unique<ScriptedSlaveMachine>(SecondAddress, master);
            fixture.bench.canInterface()->attach(&firstPeer->board());
            fixture.bench.canInterface()->attach(&secondPeer->board());
            // Long enough never to expire under load: silence is told by the managers' own guards.
            CanBusChannel::setGlobalTimeoutValue(30000);
        };
        fixture = std::make_unique<LoadedBoardFixture>(options);
    }

    ScriptedSlaveMachine &first() const { return *firstPeer; }
    ScriptedSlaveMachine &second() const { return *secondPeer; }

    Machine *machine() const { return fixture->machine(); }
    SlaveMachinesManager *slaves() const { return machine()->slaveMachinesManager(); }
    MultiMachines::SlaveMachinesSettings *settings() const
    {
        return fixture->group->configuration()->slaveMachinesSettings();
    }
    bool active(F::FailureID id) const { return machine()->failure(id)->isActive(); }
    // The positions set in the configuration, configured by the machine after its delay.
    bool configureFromSettings()
    {
        settings()->setSlaveMachineType(BaseSlaveMachine::FirstSlaveMachine, FirstAddress);
        settings()->setSlaveMachineType(BaseSlaveMachine::SecondSlaveMachine, SecondAddress);
        settings()->setSlaveMachineName(BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Snacks"));
        settings()->setSlaveMachineName(BaseSlaveMachine::SecondSlaveMachine, QStringLiteral("Cold"));
        settings()->setEnabled(true);
        if (!QMetaObject::invokeMethod(machine(), "configureSlaveMachines"))
            return false;
        return QTest::qWaitFor([this] { return slaves()->firstInstance() && slaves()->secondInstance(); }, 10000);
    }
    // Each slave answers the communication parameter with its pay-type notice.
    void answerCommParameters()
    {
        for (ScriptedSlaveMachine *slave : { firstPeer.get(), secondPeer.get() }) {
            slave->setHandler(CanZt::BANK_COMM_PARAMETER, [slave](QByteArray const &) {
                slave->sendPayload(ScriptedSlaveMachine::payTypeNotice());
                return true;
            });
        }
    }

    // Before the fixture: the peers leave the link after the bus.
    std::unique_ptr<ScriptedSlaveMachine> firstPeer;
    std::unique_ptr<ScriptedSlaveMachine> secondPeer;
    std::unique_ptr<LoadedBoardFixture> fixture;
};

} // namespace

// The attached machines' manager inside the machine, on the CAN link it shares with the actuator board: the
// start-up of the slaves from the configuration, its refusals and the remote temperature requests.
class TestMachineSlaveMachines : public QObject
{
    Q_OBJECT

private slots:
    void init() { TimerScale::setFactor(0.05); }
    void cleanup()
    {
        TimerScale::setFactor(1);
        EnvVars::ColdProductsSimulation.set(false);
    }

    void startUpWithTheBoard();
    void startUpRefusals_data();
    void startUpRefusals();
    void remoteTemperatures_data();
    void remoteTemperatures();
};

// From the configuration's settings to two initialised, active slaves, with the board on the same link.
void TestMachineSlaveMachines::startUpWithTheBoard()
{
    // The notices must come back within the sequence's 4000 ms, on a loaded machine too.
    TimerScale::setFactor(0.25);
    Bench bench;
    bench.answerCommParameters();
    SlaveMachinesManager *slaves = bench.slaves();
    QVERIFY(slaves);
    // The board is up: the slaves' start-up is free.
    slaves->setSlaveMachineInitialisationBlockedforABInit(false);
    QSignalSpy failures(slaves, &SlaveMachinesManager::failure);
    QVERIFY(bench.configureFromSettings());
    QCOMPARE(slaves->firstInstance()->name(), QStringLiteral("Snacks"));
    QCOMPARE(slaves->secondInstance()->address(), SecondAddress);
    // The scripted slaves play their side of the whole initialisation, one after the other.
    QTRY_VERIFY_WITH_TIMEOUT(slaves->isFirstSlaveMachineActive() && slaves->isSecondSlaveMachineActive(), 20000);
    QVERIFY(bench.machine()->isMultiMachinesActive());
    QTRY_VERIFY_WITH_TIMEOUT(!slaves->isSlaveMachineInitialisationAtMasterStartup(), 20000);
    QVERIFY(!bench.active(F::FailureSlaveMachineCommunicationFailed));
    QVERIFY(!bench.active(F::FailureSecondSlaveMachineCommunicationFailed));
    for (QList<QVariant> const &raised : failures)
        QVERIFY(!raised.at(1).toBool());
    QVERIFY(subCommands(bench.first()).contains(CanZt::BANK_COMM_PARAMETER));
    QVERIFY(subCommands(bench.second()).contains(CanZt::BANK_COMM_PARAMETER));
    // The board heard the slaves' broadcasts only.
    for (FakeCanBoard::Message const &message : bench.fixture->bench.board().messages())
        QVERIFY(message.command != MultiMachineCommand || message.destination == CanZt::BroadcastAddress);
}

void TestMachineSlaveMachines::startUpRefusals_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("level");
    QTest::newRow("board not configured")
        << "board"
        << "Cold not start initialization of Slave machines because AB is not configured" << int(LogLevel::Info);
    QTest::newRow("cold products simulated")
        << "simulation"
        << "Could not start real slave machines init in simulation mode" << int(LogLevel::Warning);
    QTest::newRow("manager disabled") << "disabled"
                                      << "Slave machine manager is not enabled" << int(LogLevel::Info);
}

// The start-up asked for by the machine is refused, and nothing reaches the slaves.
void TestMachineSlaveMachines::startUpRefusals()
{
    QFETCH(QString, refusal);
    QFETCH(QString, line);
    QFETCH(int, level);
    Bench bench;
    SlaveMachinesManager *slaves = bench.slaves();
    QVERIFY(bench.configureFromSettings());
    QTRY_VERIFY_WITH_TIMEOUT(!slaves->isSlaveMachineInitialisationAtMasterStartup(), 10000);
    QTest::qWait(TimerScale::scaled(SlaveMachinesManager::StartInitializationDelay));
    bench.first().clear();
    bench.second().clear();
    if (refusal == "board")
        bench.machine()->erogationManager()->setActuatorBoardConfigured(false);
    else if (refusal == "simulation")
        EnvVars::ColdProductsSimulation.set(true);
    else
        slaves->setEnabled(false);
    LogCatcher log;
    emit bench.machine()->initializationDone();
    QVERIFY2(log.contains(line, level), qPrintable(log.messages().join('\n')));
    QVERIFY(!slaves->isSlaveMachineInitialisationAtMasterStartup());
    QTest::qWait(TimerScale::scaled(SlaveMachinesManager::SecondCommParameterDelay) + 100);
    QVERIFY(!subCommands(bench.first()).contains(CanZt::BANK_COMM_PARAMETER));
    QVERIFY(!subCommands(bench.second()).contains(CanZt::BANK_COMM_PARAMETER));
}

void TestMachineSlaveMachines::remoteTemperatures_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<bool>("requests");
    QTest::newRow("customer pages") << "idle" << true << true;
    QTest::newRow("technician menu open") << "technician" << false << true;
    QTest::newRow("switched off") << "off" << false << true;
    QTest::newRow("product selected") << "selected" << true << false;
    QTest::newRow("dispensing") << "dispensing" << true << false;
}

// The timer of the remote temperatures follows the technician menu; its requests go to the active slaves only,
// never while the machine dispenses or a product is selected.
void TestMachineSlaveMachines::remoteTemperatures()
{
    QFETCH(QString, condition);
    QFETCH(bool, timer);
    QFETCH(bool, requests);
    Bench bench;
    Machine *machine = bench.machine();
    SlaveMachinesManager *slaves = bench.slaves();
    QVERIFY(bench.configureFromSettings());
    QTRY_VERIFY_WITH_TIMEOUT(!slaves->isSlaveMachineInitialisationAtMasterStartup(), 10000);
    // Only the second slave is up.
    slaves->secondInstance()->setIsInitialized(true);
    QVERIFY(slaves->isSecondSlaveMachineActive());
    QVERIFY(!slaves->isFirstSlaveMachineActive());

    if (condition == "technician") {
        CpuStateMachine *cpu = machine->cpuStateMachine();
        QTRY_VERIFY(!cpu->inTransition());
        QVERIFY(cpu->setState(CpuStateMachine::StateTechnicalIntervention, true));
        QTRY_VERIFY(machine->isTechicalMenuOpened());
    }
    std::unique_ptr<Snack> snack;
    if (condition == "selected" || condition == "dispensing") {
        snack = std::make_unique<Snack>();
        snack->setPlanogramId(12);
        snack->setSlaveMachineNumber(BaseSlaveMachine::FirstSlaveMachine);
    }
    if (condition == "selected") {
        gCoreEnv->userSelectionManager()->setSelectedProduct(snack.get());
        QVERIFY(gCoreEnv->userSelectionManager()->isProductSelected());
    } else if (condition == "dispensing") {
        // A simulated first slave vends for a while.
        installSimulatedSlave(slaves, BaseSlaveMachine::FirstSlaveMachine, { { 12, 1 } });
        QVERIFY(machine->erogate(snack.get(), nullptr));
        QVERIFY(machine->isErogating());
    }
    auto restore = qScopeGuard([&] {
        if (condition == "selected")
            gCoreEnv->userSelectionManager()->resetSelectedProduct();
    });

    slaves->stopRemoteTemperaturesTimer();
    machine->setColdMachineRemoteTemperatureStatus(condition == "off" ? Machine::DisableColdMachinesRemoteTemperature
                                                                      : Machine::EnableColdMachinesRemoteTemperature);
    QCOMPARE(slaves->isRemoteTemperaturesTimerActive(), timer);

    bench.first().clear();
    bench.second().clear();
    LogCatcher log;
    slaves->sendRemoteTemperaturesRequest();
    if (requests)
        QTRY_VERIFY_WITH_TIMEOUT(subCommands(bench.second()).contains(CanZt::BANK_REMOTE_TEMPERATURE_REQ), 10000);
    else
        QVERIFY(log.contains(
            QStringLiteral("Remote temperature request not sent because machine is erogating o a product is selected"),
            LogLevel::Debug));
    QTest::qWait(100);
    QCOMPARE(subCommands(bench.second()).contains(CanZt::BANK_REMOTE_TEMPERATURE_REQ), requests);
    QVERIFY(!subCommands(bench.first()).contains(CanZt::BANK_REMOTE_TEMPERATURE_REQ));
}

QTEST_GUILESS_MAIN(TestMachineSlaveMachines)
#include "tst_machineslavemachines.moc"
