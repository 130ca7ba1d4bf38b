#include "BeverageFixture.h"
#include "BoardCommands.h"
#include "LogCatcher.h"
#include "SimulatedCanBus.h"
#include "TestErogationProtocol.h"
#include "VeltaMiravelBoardFixture.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/SerializedSetting.h"
#include "configuration/LightsSettings.h"
#include "configuration/MachineSettings.h"
#include "erogation/ErogationManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"

#include "TimerScale.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using S = CpuStateMachine;

namespace {

// A loaded configuration and the machine on the simulated bus; what the machine announces is recorded with the
// state it was in.
class Fixture
{
public:
    Fixture()
        : bus(std::make_unique<SimulatedCanBus>())
        , beverage(settings())
    {
        manager()->setActuatorBoardConfigured(true);
        Machine *hub = machine();
        QObject::connect(hub, &Machine::vendApproved, hub, [this] { events << "approved"; });
        QObject::connect(hub, &Machine::vendDenied, hub, [this] { events << "denied"; });
        QObject::connect(hub, &Machine::stateEnter, hub, [this] { events << "enter"; });
        QObject::connect(hub, &Machine::stateChanged, hub, [this] { events << "changed"; });
        QObject::connect(hub, &Machine::leftInitState, hub, [this] { events << "left init"; });
    }
    void removeConfiguration()
    {
        beverage.recipes().environment()->configurationManager()->installConfiguration(nullptr);
    }
    static std::unique_ptr<TestCoreSettings> settings()
    {
        auto made = std::make_unique<TestCoreSettings>();
        made->erogationProtocolFactory = [] { return new TestErogationProtocol; };
        return made;
    }
    Machine *machine() const { return beverage.machine(); }
    ErogationManager *manager() const { return machine()->erogationManager(); }
    LightsSettings *lights() const { return beverage.configuration()->machineSettings()->lightsSettings(); }
    // Forces the state; false when the machine did not settle in it.
    bool enter(int state)
    {
        CpuStateMachine *cpu = machine()->cpuStateMachine();
        if (!QTest::qWaitFor([cpu] { return !cpu->inTransition(); }, 5000) || !drain())
            return false;
        events.clear();
        return cpu->setState(state, true)
            && QTest::qWaitFor([cpu, state] { return cpu->state() == state && !cpu->inTransition(); }, 5000);
    }
    // Runs what earlier entries left to the event loop (their refusals), so that it is not taken for the next's.
    bool drain()
    {
        bool reached = false;
        QTimer::singleShot(0, machine(), [&reached] { reached = true; });
        return QTest::qWaitFor([&reached] { return reached; }, 5000);
    }

    std::unique_ptr<SimulatedCanBus> bus;
    BeverageFixture beverage;
    QStringList events;
};

} // namespace

// What the machine does on entering each CPU state, and on leaving the technician menu.
class TestCpuStateEntry : public QObject
{
    Q_OBJECT

private slots:
    void entry_data();
    void entry();
    void readyWithoutConfiguration();
    void leftInitStateOnce();
    void backFromServiceMenu();
    void energySavingBoiler_data();
    void energySavingBoiler();
    void technicalIntervention_data();
    void technicalIntervention();
};

void TestCpuStateEntry::entry_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("uvc");
    QTest::addColumn<QString>("vend"); // approved or denied
    QTest::addColumn<int>("cupLight"); // Machine::LightState after the entry; -1: not checked

    QTest::newRow("ready") << int(S::StateReady) << false << "approved" << int(Machine::OFF);
    QTest::newRow("ready with UV-C light") << int(S::StateReady) << true << "approved" << int(Machine::ON);
    QTest::newRow("out of service") << int(S::StateOutOfService) << false << "denied" << int(Machine::OFF);
    QTest::newRow("check installation") << int(S::StateCheckInstallation) << false << "denied" << -1;
    QTest::newRow("heating") << int(S::StateHeating) << false << "denied" << int(Machine::OFF);
    QTest::newRow("cleaning") << int(S::StateCleaning) << false << "denied" << int(Machine::ON);
    QTest::newRow("energy saving with UV-C light")
        << int(S::StateEnergySaving) << true << "denied" << int(Machine::OFF);
    QTest::newRow("technical intervention")
        << int(S::StateTechnicalIntervention) << false << "denied" << int(Machine::OFF);
    QTest::newRow("dispensing") << int(S::StateBeverageErogation) << false << "denied" << -1;
    QTest::newRow("need cleaning") << int(S::StateNeedCleaning) << false << "denied" << -1;
}

void TestCpuStateEntry::entry()
{
    QFETCH(int, state);
    QFETCH(bool, uvc);
    QFETCH(QString, vend);
    QFETCH(int, cupLight);

    Fixture fixture;
    Machine *machine = fixture.machine();
    fixture.lights()->setUVCLightSetting(uvc);
    QVERIFY(fixture.enter(S::StateReady == state ? S::StateHeating : S::StateReady));
    machine->setTechnicianMenuVisited(false);
    QVERIFY(fixture.enter(state));
    // Approval at once, refusal from the event loop; then the entry and the change.
    QTRY_VERIFY(fixture.events.contains(vend));
    QVERIFY(!fixture.events.contains(vend == "approved" ? "denied" : "approved"));
    QVERIFY(fixture.events.indexOf("enter") < fixture.events.indexOf("changed"));
    if (vend == "approved")
        QCOMPARE(fixture.events.indexOf("approved"), 0);
    else
        QVERIFY(fixture.events.indexOf("denied") > fixture.events.indexOf("changed"));
    QCOMPARE(machine->state(), state);
    if (cupLight >= 0)
        QCOMPARE(int(machine->cupLight(0)), cupLight);
    QCOMPARE(machine->isWaterChecked(), state == S::StateCheckInstallation);
    QCOMPARE(machine->technicianMenuVisited(), state == S::StateTechnicalIntervention);
    if (state == S::StateReady)
        QCOMPARE(machine->doorLight(), Machine::ON);
}

// Without a configuration the ready state approves nothing and switches no light, but is announced.
void TestCpuStateEntry::readyWithoutConfiguration()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    QVERIFY(fixture.enter(S::StateHeating));
    Machine::LightState const door = machine->doorLight();
    Machine::LightState const cup = machine->cupLight(0);
    fixture.removeConfiguration();
    QVERIFY(fixture.enter(S::StateReady));
    QCOMPARE(fixture.events, (QStringList { "enter", "changed" }));
    QCOMPARE(machine->doorLight(), door);
    QCOMPARE(machine->cupLight(0), cup);
}

// The first state after StateInit is followed by leftInitState; later ones are not.
void TestCpuStateEntry::leftInitStateOnce()
{
    Fixture fixture;
    QVERIFY(fixture.enter(S::StateHeating));
    QVERIFY(fixture.enter(S::StateInit));
    QVERIFY(!fixture.events.contains("left init"));
    QVERIFY(fixture.enter(S::StateHeating));
    QCOMPARE(fixture.events.filter("left init").size(), 1);
    QVERIFY(fixture.enter(S::StateOutOfService));
    QVERIFY(!fixture.events.contains("left init"));
}

// Leaving the technician menu: the board is told, the flags are cleared, postponed work resumes.
void TestCpuStateEntry::backFromServiceMenu()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    QVERIFY(fixture.enter(S::StateReady));
    machine->setIsInMenuPage(true);
    QSignalSpy finished(machine, &Machine::technicalInterventionFinished);
    machine->backFromServiceMenu();
    QCOMPARE(finished.count(), 1);
    QVERIFY(!machine->isInMenuPage());
    QVERIFY(!machine->isTechnicalInterventionActive());
}

void TestCpuStateEntry::energySavingBoiler_data()
{
    QTest::addColumn<int>("previous");
    QTest::addColumn<bool>("lit");
    QTest::newRow("from ready") << int(S::StateReady) << true;
    QTest::newRow("from out of service") << int(S::StateOutOfService) << true;
    QTest::newRow("from technical intervention") << int(S::StateTechnicalIntervention) << true;
    QTest::newRow("from heating") << int(S::StateHeating) << false;
    QTest::newRow("from cleaning") << int(S::StateCleaning) << false;
}

// Energy saving sets the boilers and lights of its mode only when entered from a working or stopped state.
void TestCpuStateEntry::energySavingBoiler()
{
    QFETCH(int, previous);
    QFETCH(bool, lit);
    Fixture fixture;
    QVERIFY(fixture.enter(previous));
    LogCatcher catcher;
    QVERIFY(fixture.enter(S::StateEnergySaving));
    QCOMPARE(catcher.contains(QStringLiteral("bool Machine::setEnergySavingLightBoiler()")), lit);
}

void TestCpuStateEntry::technicalIntervention_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("askAfterDoor");
    QTest::newRow("NewFenzo") << int(HardwareEnvironment::NewFenzo) << int(HardwareSettings::SubtypeNewFenzoStd) << 0;
    QTest::newRow("NewFenzo, brewer asked after the door")
        << int(HardwareEnvironment::NewFenzo) << int(HardwareSettings::SubtypeNewFenzoStd) << 1;
    QTest::newRow("Tamber") << int(HardwareEnvironment::Tamber) << int(HardwareSettings::SubtypeTamberTossani) << 0;
}

// The Tamber board is put into its program mode; a brewer prompt already answered is asked again after the
// intervention when the brewer is to be set up once the door closes.
void TestCpuStateEntry::technicalIntervention()
{
    QFETCH(int, model);
    QFETCH(int, subtype);
    QFETCH(int, askAfterDoor);
    VeltaMiravelBoardFixture::Options options;
    options.model = HardwareEnvironment::MachineModel(model);
    options.subtype = HardwareSettings::MachineModelSubtype(subtype);
    VeltaMiravelBoardFixture board(options);
    Machine *machine = board.machine();
    board.configuration()
        ->serializedSetting(configsettings::espressoSettings)
        ->setValue(configsettings::brewerInitAfterDoorHasBeenClosed, askAfterDoor);
    machine->setEspressoBrewerInitPrompted(true);
    CpuStateMachine *cpu = machine->cpuStateMachine();
    QTRY_VERIFY(!cpu->inTransition());
    // What the entry left, read as it is announced (the state machine may move on from there).
    QList<bool> promptedOnEntry;
    QObject::connect(machine, &Machine::stateEnter, machine, [&] {
        if (machine->state() == S::StateTechnicalIntervention)
            promptedOnEntry << machine->espressoBrewerInitPrompted();
    });
    QSignalSpy prompted(machine, &Machine::espressoBrewerInitPromptedChanged);
    board.forget();
    QVERIFY(cpu->setState(S::StateTechnicalIntervention, true));
    QTRY_COMPARE(promptedOnEntry, QList<bool> { askAfterDoor == 0 });

    QList<int> const program { boardcommand::SetParameter, int(VirtualDB::VDB_Pul_program), 1 };
    if (model == HardwareEnvironment::Tamber)
        QTRY_VERIFY(board.sent().contains(program));
    else
        QVERIFY(!board.sent().contains(program));
    QCOMPARE(prompted.count(), askAfterDoor);
}

QTEST_GUILESS_MAIN(TestCpuStateEntry)
#include "tst_cpustateentry.moc"
