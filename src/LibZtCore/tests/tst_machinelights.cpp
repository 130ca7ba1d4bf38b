/*
 * Checks how a Machine switches its cup, door, dispensing and guiding lights, judges the presence
 * of a cup, guards the technician menu, reacts to its door and runs the gripper and cup-catcher
 * steps. Many slots build a Fixture, whose controller records the device switches; switches()
 * hands out what came since its last call, so a slot empties it before the act it measures. Slots
 * about messages to the actuator board use BoardHub, whose fake board keeps the words it receives
 * and answers quick steps from a table. The timer scale and the simulation variables are global,
 * so they are set before a fixture is built where its start depends on them, and cleanup() takes
 * them back.
 */
#include "BeverageFixture.h"
#include "BoardCommands.h"
#include "CanWords.h"
#include "DodivevavLink.h"
#include "LogCatcher.h"
#include "RecordingOutputController.h"
#include "SelectionFixture.h"
#include "SimulatedCanBus.h"
#include "TestErogationProtocol.h"
#include "VeltaMiravelBoardFixture.h"

#include "configuration/GeneralSettings.h"
#include "configuration/LightsSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "cupsensor/AbstractCupSensor.h"
#include "dadd/DoorDeviceFactory.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "machine/multicup/MulticupManager.h"
#include "product/Promotion.h"

#include "ActuatorBoardSettings.h"
#include "HardwareEnvironment.h"
#include "LogLevel.h"
#include "TimerScale.h"
#include "VirtualDB.h"
#include "dodivevav/Dodivevav.h"
#include "envvar/EnvVars.h"

#include <QDataStream>
#include <QMap>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using F = FailureCommonList;
using Switches = QList<QPair<int, bool>>;
using Words = QList<QList<int>>; // each message: its command, then its 16-bit words
using namespace boardcommand;
// The alias is what makes this line possible: written out, the comma in QPair<int, bool> would
// split the macro's argument. The macro has to stand outside the namespaces.
Q_DECLARE_METATYPE(Switches)

namespace {

// Raw readings for the two cases: with the sensor active, 20 counts as a cup and 200 as an empty
// delivery area.
constexpr int CupRaw = 20;
constexpr int NoCupRaw = 200;
// In gripperExchange each column's position is expected on the bus as this offset plus the
// parameter number.
constexpr int LocalOffset = NumberedDatabase::LocalOffset;
// The board's number of the dispensing-light output, which drives the left cup light.
constexpr int BoardDispenseLight = 7;

// Read while a Fixture is being built, so a slot fills in its values first; changing them
// afterwards has no effect on that fixture.
struct Options
{
    bool abDoorSwitch = false;
    bool hideCanisterWithDoor = false;
    bool dispensingLightOnAB = false;
    HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo;
};

// A loaded configuration with the machine, the payment facade and a controller recording every device switch.
class Fixture
{
public:
    // Hands out the address of the controller member while the object is still being built. That
    // works because controller is declared before beverage and so is already initialised.
    explicit Fixture(Options const &options = {})
        : beverage(settings(options, &controller), CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule,
            options.model)
    {
    }

    // Static because it runs inside the constructor's initialiser list, before the fixture is
    // complete; what it needs of the fixture comes in through the pointer.
    static std::unique_ptr<TestCoreSettings> settings(Options const &options, RecordingOutputController **controller)
    {
        auto made = std::make_unique<TestCoreSettings>();
        made->m_hasABDoorSwitch = options.abDoorSwitch;
        made->m_hideEspressoCanisterFailureIfDoorOpened = options.hideCanisterWithDoor;
        made->m_isDispensingLightOnAB = options.dispensingLightOnAB;
        // Creates the controller for whoever calls the factory and notes its address in the
        // fixture on the way. The captured address is that of the fixture's own member, so a
        // Fixture must stay where it was built.
        made->controllerFactory = [controller] { return *controller = new RecordingOutputController({}); };
        made->erogationProtocolFactory = [] {
            auto *protocol = new TestErogationProtocol;
            protocol->recipeMessages = { { 10, { 0 } } };
            return protocol;
        };
        return made;
    }

    Machine *machine() const { return beverage.machine(); }
    TestCoreEnvironment *environment() { return beverage.recipes().environment(); }
    LightsSettings *lights() const { return beverage.configuration()->machineSettings()->lightsSettings(); }
    PhysicalMachine *physical() const { return beverage.configuration()->physicalMachine(); }
    // Creates the sensor on first use. A slot that has not called this yet tests a machine without
    // a cup sensor, and some slots rely on that.
    AbstractCupSensor *sensor()
    {
        if (!environment()->cupSensor())
            environment()->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated);
        return environment()->cupSensor();
    }
    // The switches recorded since the last call.
    Switches switches()
    {
        // Reads from m_seen to the end of the controller's list and then moves m_seen there. With
        // five switches recorded and three seen, the last two are returned, and a second call
        // returns an empty list.
        Switches made;
        QList<RecordingOutputController::Switch> const all = controller->switches();
        for (int index = m_seen; index < all.size(); ++index)
            made.append({ all.at(index).output, all.at(index).on });
        m_seen = all.size();
        return made;
    }

    // Declared first, so the bus exists before the configuration is loaded and is destroyed after
    // it.
    SimulatedCanBus bus;
    // Only observed here, not deleted. It must stay declared before beverage: its nullptr
    // initialiser would otherwise run later and wipe an address stored while beverage was built.
    RecordingOutputController *controller = nullptr;
    BeverageFixture beverage;

private:
    // Index of the first switch not yet handed out by switches().
    int m_seen = 0;
};

// The machine family's protocol on the fake actuator board, which answers the quick-step requests from a table;
// the board drives the dispensing-light output (the left cup light).
class BoardHub : public VeltaMiravelBoardFixture
{
public:
    BoardHub()
        : VeltaMiravelBoardFixture(options())
    {
        FakeCanBoard *board = &bench.board();
        // Reacts to each message the fake board accepts. The board is also the context object, so
        // the connection ends together with it.
        QObject::connect(board, &FakeCanBoard::messageAccepted, board, [this, board](int command) {
            if (command != SetParameter)
                return;
            // The newest message of this command is the one just accepted; its first word is the
            // parameter and its second the value.
            QList<int> const words = BoardBench::bytesToWords(board->messages(SetParameter).last().data);
            // Other parameters, and quick steps without an entry in the table, are passed over.
            // That silence is how a test lets the machine run into its timeout.
            if (words.size() < 2 || words.at(0) != VirtualDB::VdbQuickStepsMaintenance
                || !quickStepAnswers.contains(words.at(1)))
                return;
            int const answer = quickStepAnswers.value(words.at(1));
            // The answer comes 5 ms later from the event loop and not from within the accepting
            // signal, like a reply that arrives after the request. The value is copied, so a later
            // change of the table does not alter an answer already on its way.
            QTimer::singleShot(5, board, [this, answer] {
                // The reply repeats the parameter number and carries the answer where the request
                // had its value.
                bench.sendFromBoard(SetParameter, { VirtualDB::VdbQuickStepsMaintenance, answer });
            });
        });
    }

    static Options options()
    {
        // This Options is the base class's own type with its prepare hook, not the struct at the
        // top.
        Options made;
        made.prepare = [](VeltaMiravelBoardFixture &) {
            // Maps the logical output to the board's number 7. The mapping goes in through the
            // prepare hook, and boardLights checks that the message really names output 7.
            hardwareSettings()->actuatorBoard()->addRemoteIO(InputsOutputs::IODispenseLight, BoardDispenseLight);
        };
        return made;
    }
    // The cast gives null if the global settings are of another type, so this holds only while the
    // fixture's own settings are installed.
    TestCoreSettings *settings() const { return dynamic_cast<TestCoreSettings *>(hardwareSettings()); }
    // The gripper test refuses to move without a sensor or with a cup in place, so a sensor that
    // reads empty is its precondition.
    AbstractCupSensor *emptySensor()
    {
        TestCoreEnvironment *environment = fixture.recipes().environment();
        if (!environment->cupSensor())
            environment->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated);
        environment->cupSensor()->onRawValueChangedFromProtocol(NoCupRaw);
        return environment->cupSensor();
    }

    // The board's answer to each quick-step value; a value missing gets none.
    QMap<int, int> quickStepAnswers;
};

} // namespace

// Cup presence, the machine's lights, the door, the technician-menu gate and the gripper test.
class TestMachineLights : public QObject
{
    Q_OBJECT

private slots:
    // Called after every data row, a failed one included, so that neither a shortened timer nor
    // the simulated bus reaches the next case.
    void cleanup()
    {
        TimerScale::setFactor(1);
        zttools::envvar::EnvVars::CanBusSimulation.set(false);
    }
    void cupPresence();
    void filteredPresenceAndHold();
    void cupLights_data();
    void cupLights();
    void doorLight_data();
    void doorLight();
    void lightTestAndTurnOff();
    void guidingLeds();
    void doorOpening();
    void gate_data();
    void gate();
    void safetySwitchInputs();
    void gripperTest();
    void gripperPositionsNotSent_data();
    void gripperPositionsNotSent();
    void nestedQuickStepWait();
    void doorDeviceOpening();
    void selectionSlots();
    void cupCatcher();
    void boardLights_data();
    void boardLights();
    void doorOpeningTellsTheBoard();
    void gripperExchange_data();
    void gripperExchange();
    void quickStepWait_data();
    void quickStepWait();
    void fileSensorAndSelection();
};

// isAnyCupPresent answers two questions: with true, whether the position suits the current
// selection; with false, whether a cup is there. With nothing selected and the sensor active, the
// two answers are opposite.
void TestMachineLights::cupPresence()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    // No sensor, or sensor not active: the position counts as right and a cup as present.
    QVERIFY(machine->isAnyCupPresent(true));
    QVERIFY(!machine->isCupPresentForBeverageOutlet(&fixture.beverage.beverage));
    AbstractCupSensor *sensor = fixture.sensor();
    QVERIFY(sensor);
    // The reading says empty, but the sensor mode is not switched on yet, so the cup still counts
    // as present in the next check.
    sensor->onRawValueChangedFromProtocol(NoCupRaw);
    QVERIFY(machine->isAnyCupPresent(false));

    // From here on the raw value counts: 200 reads as no cup, and 20 further down as a cup.
    fixture.physical()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
    QVERIFY(machine->cupSensorActive());
    // Nothing selected: the position is right exactly when the delivery area is empty.
    QVERIFY(machine->isAnyCupPresent(true));
    QVERIFY(!machine->isAnyCupPresent(false));
    QVERIFY(!machine->isUserCupPresent());
    sensor->onRawValueChangedFromProtocol(CupRaw);
    QVERIFY(!machine->isAnyCupPresent(true));
    QVERIFY(machine->isAnyCupPresent(false));
    QVERIFY(machine->isUserCupPresent());
    QVERIFY(machine->isCupPresentForBeverageOutlet(&fixture.beverage.beverage));

    LogCatcher log;
    // A null product is answered with false and a Warning that names the missing kind; nothing is
    // dereferenced.
    QVERIFY(!machine->isCupPresentForBeverageOutlet(nullptr));
    QVERIFY(!machine->isCupPresentForSpecialProductOutlet(nullptr));
    QVERIFY(log.contains(": no beverage specified !", LogLevel::Warning));
    QVERIFY(log.contains(": no Special product specified !", LogLevel::Warning));
    // Channels 0 and 1 are the left and the right light. A number beyond them gives UNDEFINED and
    // a Warning.
    QCOMPARE(machine->cupLight(2), Machine::UNDEFINED);
    QVERIFY(log.contains(": Bad channel", LogLevel::Warning));
}

// The filtered position follows the sensor through updateCupPosition(), which signals a change and
// not each call. An active reservation freezes it, so a cup taken away meanwhile does not count
// until the reservation is over.
void TestMachineLights::filteredPresenceAndHold()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    AbstractCupSensor *sensor = fixture.sensor();
    // Without an active sensor a cup counts as present: switching the sensor on is a change of presence.
    QSignalSpy setting(machine, &Machine::cupPositionOkChanged);
    fixture.physical()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
    QCOMPARE(setting.count(), 1);
    // A second spy starts again at zero, so the counts below leave out the change caused by
    // switching the sensor on.
    QSignalSpy changed(machine, &Machine::cupPositionOkChanged);

    // Undetermined: the sensor is asked directly.
    sensor->onRawValueChangedFromProtocol(CupRaw);
    QVERIFY(machine->isCupPresentFiltered());
    // The first update settles the position and signals once; the repeated one finds the same
    // reading and stays silent.
    machine->updateCupPosition();
    QCOMPARE(changed.count(), 1);
    machine->updateCupPosition();
    QCOMPARE(changed.count(), 1);

    // A reservation holds the last position while the cup goes.
    fixture.beverage.payment()->setIsReservationActive(true);
    QVERIFY(machine->holdCupPosition());
    // The raw value says empty now, but during the hold neither the filtered presence nor the
    // signal count may move.
    sensor->onRawValueChangedFromProtocol(NoCupRaw);
    machine->updateCupPosition();
    QVERIFY(machine->isCupPresentFiltered());
    QCOMPARE(changed.count(), 1);

    // Ending the reservation lifts the hold, and the update that follows takes over the empty
    // reading and signals the second change.
    fixture.beverage.payment()->setIsReservationActive(false);
    QVERIFY(!machine->holdCupPosition());
    machine->updateCupPosition();
    QVERIFY(!machine->isCupPresentFiltered());
    QCOMPARE(changed.count(), 2);
}

// right and left are what is asked for, rightState and leftState what must come out. The setting
// can override a request, and so can UV-C.
void TestMachineLights::cupLights_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("uvc");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("rightState");
    QTest::addColumn<int>("leftState");
    QTest::addColumn<bool>("uvcTimer");

    int const on = Machine::ON;
    int const off = Machine::OFF;
    QTest::newRow("always off") << int(LightsSettings::CupLightsAlwaysOff) << false << on << on << off << off << false;
    // With UV-C on, a request for both lights is granted even though the setting says off, and the
    // lamp timer starts.
    QTest::newRow("always off with UV-C")
        << int(LightsSettings::CupLightsAlwaysOff) << true << on << on << on << on << true;
    QTest::newRow("during dispensing") << int(LightsSettings::CupLightsOnOnlyDuringDispensing) << false << on << on
                                       << on << on << false;
    // The same UV-C setting with just the right light asked for does not start the lamp timer.
    QTest::newRow("UV-C, only the right")
        << int(LightsSettings::CupLightsAlwaysOn) << true << on << off << on << off << false;
}

void TestMachineLights::cupLights()
{
    QFETCH(int, setting);
    QFETCH(bool, uvc);
    QFETCH(int, right);
    QFETCH(int, left);
    QFETCH(int, rightState);
    QFETCH(int, leftState);
    QFETCH(bool, uvcTimer);

    Fixture fixture;
    Machine *machine = fixture.machine();
    fixture.lights()->setCupLightSetting(LightsSettings::CupLights(setting));
    fixture.lights()->setUVCLightSetting(uvc);
    // Throws away what was recorded while the fixture started and the settings changed, so the
    // comparison below sees the request alone.
    fixture.switches();
    QSignalSpy changed(machine, &Machine::cupLightChanged);

    machine->setCupLight(Machine::LightState(right), Machine::LightState(left));
    // Mind the order: setCupLight takes the right light first, while cupLight numbers the left one
    // 0 and the right one 1.
    QCOMPARE(int(machine->cupLight(1)), rightState);
    QCOMPARE(int(machine->cupLight(0)), leftState);
    // One signal covers both lights, not one for each.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(machine->isUVCLampTimerActive(), uvcTimer);
    // 120 minutes of 60000 ms are 7200000 ms, two hours. The timer scale is 1 in this slot, so the
    // interval shows unshortened.
    if (uvcTimer)
        QCOMPARE(machine->uvcLampTimerInterval(), 120 * 60000);
    // With a configuration only the right light is a device; the left one belongs to the board.
    QCOMPARE(fixture.switches(), Switches({ { Machine::DeviceRightCupLight, rightState == Machine::ON } }));

    // The same request again changes nothing; forced, both are sent again.
    machine->setCupLight(Machine::LightState(right), Machine::LightState(left));
    QCOMPARE(changed.count(), 1);
    QVERIFY(fixture.switches().isEmpty());
    // Passes the states already in effect, so the second signal and the repeated switch come from
    // the force flag and not from a change.
    machine->setCupLightForceState(Machine::LightState(rightState), Machine::LightState(leftState), true);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(fixture.switches(), Switches({ { Machine::DeviceRightCupLight, rightState == Machine::ON } }));
}

// lit is the state after a request to switch the light on. It depends on the setting first, and
// then on being out of service, where either the inOutOfService setting or the bypass lets the
// light through.
void TestMachineLights::doorLight_data()
{
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("inOutOfService");
    QTest::addColumn<bool>("outOfService");
    QTest::addColumn<bool>("bypass");
    QTest::addColumn<QString>("variant"); // "second light": a second door light fitted; "Tamber": the model
    QTest::addColumn<bool>("lit");

    QTest::newRow("on") << true << false << false << false << QString() << true;
    // Both exceptions for out of service are given here and the light still stays dark: neither of
    // them overrides the setting.
    QTest::newRow("setting off") << false << true << false << true << QString() << false;
    QTest::newRow("out of service") << true << false << true << false << QString() << false;
    QTest::newRow("out of service, bypassed") << true << false << true << true << QString() << true;
    QTest::newRow("out of service, allowed") << true << true << true << false << QString() << true;
    QTest::newRow("second door light") << true << false << false << false << "second light" << true;
    QTest::newRow("second door light, off") << false << false << false << false << "second light" << false;
    QTest::newRow("Tamber") << true << false << false << false << "Tamber" << true;
    QTest::newRow("Tamber, out of service") << true << false << true << false << "Tamber" << false;
}

void TestMachineLights::doorLight()
{
    QFETCH(bool, setting);
    QFETCH(bool, inOutOfService);
    QFETCH(bool, outOfService);
    QFETCH(bool, bypass);
    QFETCH(QString, variant);
    QFETCH(bool, lit);

    bool const second = variant == QLatin1String("second light");
    bool const tamber = variant == QLatin1String("Tamber");
    Options options;
    // The model is passed in at construction, so it has to be chosen before the fixture exists.
    if (tamber)
        options.model = HardwareEnvironment::Tamber;
    Fixture fixture(options);
    Machine *machine = fixture.machine();
    // The settings object is the one the fixture installed, so the flag can be set only now.
    hardwareSettings()->hasCupLightDevice = second;
    // Declared after the fixture, so the flag is put back while the fixture's settings still
    // exist, also when a check fails halfway.
    auto restore = qScopeGuard([] { hardwareSettings()->hasCupLightDevice = false; });
    // The Tamber's door light is output 0 of the Dodivevav board, its pin 9.
    std::unique_ptr<DodivevavLink> link;
    if (tamber) {
        // Made for the Tamber alone; the other variants must get by without this board. It is
        // destroyed before the fixture whose environment it was given.
        link = std::make_unique<DodivevavLink>(fixture.environment());
        QVERIFY(link->connected());
        fixture.environment()->setPlatform(HardwareEnvironment::PlatformBoard);
    }
    // Bit 9 of the board's outputs, 512, picks the door light out of the whole output word.
    constexpr quint32 TamberDoorLightPin = 1u << 9;
    fixture.lights()->setDoorLightSetting(setting);
    fixture.lights()->setDoorLightSettingInOutOfservice(inOutOfService);
    if (outOfService) {
        // The failure has to be a blocker before it is raised, and the active failures are updated
        // afterwards; the check below makes sure the machine really went out of service.
        machine->failure(F::FailureEspressoGroup)->setIsBlocker(true);
        machine->setFailureState(F::FailureEspressoGroup, 1, true);
        machine->updateActiveFailures();
        QVERIFY(machine->isOutOfService());
    }
    fixture.switches();
    machine->setDoorLight(Machine::ON, bypass);
    // The machine's own state must show the result and not the request: OFF where the light was
    // refused.
    QCOMPARE(machine->doorLight(), lit ? Machine::ON : Machine::OFF);
    Switches expected;
    // On the Tamber the light goes through the Dodivevav board, so the controller must record no
    // switch of DeviceDoorLight.
    if (!tamber)
        expected.append({ Machine::DeviceDoorLight, lit });
    if (second)
        expected.append({ Machine::DeviceSecondDoorLight, lit });
    QCOMPARE(fixture.switches(), expected);
    if (tamber) {
        // The frame reaches the board some time after the call, so the pin is polled. The 30 ms
        // that follow let late frames arrive before they are counted.
        QTRY_COMPARE(link->board.outputs() & TamberDoorLightPin, lit ? TamberDoorLightPin : 0u);
        QTest::qWait(30);
    }
    int const tamberFrames = tamber ? link->board.frames().size() : 0;
    // Unchanged: the door light is not switched again; the second one follows on every call.
    machine->setDoorLight(Machine::ON, bypass);
    QCOMPARE(fixture.switches(), second ? Switches({ { Machine::DeviceSecondDoorLight, lit } }) : Switches());
    if (tamber) {
        // Silence needs a wait: compared at once, the count would also be right while an unwanted
        // frame was still under way.
        QTest::qWait(30);
        QCOMPARE(link->board.frames().size(), tamberFrames);
    }
    if (!second)
        return;
    // The lit cup light and a running cup-light timer darken the second door light.
    machine->setCupLightForceState(Machine::OFF, Machine::ON, false);
    // The order is part of the check: the second door light goes dark before the right cup light
    // is switched. The left cup light is lit too, but it leaves no entry among the devices.
    QCOMPARE(fixture.switches(),
        Switches({ { Machine::DeviceSecondDoorLight, false }, { Machine::DeviceRightCupLight, false } }));
    machine->setCupLightForceState(Machine::OFF, Machine::OFF, false);
    QCOMPARE(fixture.switches(), Switches({ { Machine::DeviceSecondDoorLight, lit } }));
    // A minute at full scale, so the timer is still running when the door light is asked for on
    // the next line.
    machine->startCupLightTimer(60000);
    machine->setDoorLight(Machine::ON, bypass);
    QCOMPARE(fixture.switches(), Switches({ { Machine::DeviceSecondDoorLight, false } }));
}

void TestMachineLights::lightTestAndTurnOff()
{
    // Shortens the 5 s of the light test to 50 ms.
    TimerScale::setFactor(0.01);
    Fixture fixture;
    Machine *machine = fixture.machine();
    fixture.lights()->setDoorLightSetting(true);
    fixture.switches();
    machine->testLight(true);
    // The test goes past the usual split between devices and board: the left cup light is switched
    // as a device here, which does not happen when the lights go off again.
    QCOMPARE(fixture.switches(),
        Switches({ { Machine::DeviceLeftCupLight, true }, { Machine::DeviceRightCupLight, true },
            { Machine::DeviceLightTest, true }, { Machine::DeviceDoorLight, true },
            { Machine::DeviceDispensingLight, true } }));
    QCOMPARE(machine->cupLight(0), Machine::ON);
    // 5 s later everything is off again; the left cup light is the board's.
    QTRY_COMPARE(machine->cupLight(1), Machine::OFF);
    QCOMPARE(machine->cupLight(0), Machine::OFF);
    QCOMPARE(machine->doorLight(), Machine::OFF);
    QCOMPARE(fixture.switches(),
        Switches({ { Machine::DeviceRightCupLight, false }, { Machine::DeviceDoorLight, false },
            { Machine::DeviceDispensingLight, false } }));
    // With true the door light comes on again while the other lights stay off. The dispensing
    // light is already off and is still switched once more.
    machine->turnOffAllLight(true);
    QCOMPARE(machine->doorLight(), Machine::ON);
    QCOMPARE(fixture.switches(),
        Switches({ { Machine::DeviceDoorLight, true }, { Machine::DeviceDispensingLight, false } }));
}

// The payment area's guiding LEDs blink through the Dodivevav board's outputs 11 (money) and 12 (change giver).
void TestMachineLights::guidingLeds()
{
    Options options;
    options.model = HardwareEnvironment::Tamber;
    Fixture fixture(options);
    Machine *machine = fixture.machine();
    TestCoreEnvironment *hardware = fixture.environment();
    // Lives on the stack after the fixture, so the link is gone before the environment it was
    // given.
    DodivevavLink link(hardware);
    QVERIFY(link.connected());
    FakeDodivevavBoard &board = link.board;
    // The blinking outputs as the board's blink frames left them.
    auto blinking = [&board] {
        // Replays the blink frames in order. A frame changes just the outputs in its mask: with
        // state 0x0800, a mask of 0x1800 and a value of 0x1000 clear bit 11 and set bit 12, which
        // leaves 0x1000.
        quint32 state = 0;
        for (FakeDodivevavBoard::ReceivedFrame const &frame : board.frames(0x49)) {
            // Both words are read as 32 bits with the high byte first, the default of QDataStream.
            QDataStream stream(frame.data);
            quint32 mask = 0;
            quint32 value = 0;
            stream >> mask >> value;
            state = (state & ~mask) | (value & mask);
        }
        return state;
    };
    constexpr quint32 Money = 1u << 11;
    constexpr quint32 Change = 1u << 12;
    // Without a coin mechanism both LEDs stay off, so it must be present before the first request.
    fixture.physical()->setHasCoin(true);

    // Only on the board.
    machine->setLedsForUserGuiding(true, true);
    // The platform is still the desktop's, so the request is not even remembered as the LED's
    // state.
    QVERIFY(!machine->moneyLed());
    hardware->setPlatform(HardwareEnvironment::PlatformBoard);
    machine->setLedsForUserGuiding(true, false);
    QVERIFY(machine->moneyLed());
    QTRY_COMPARE(blinking(), Money);
    // Counted after the blinking state has been reached, so the frame for this LED is already
    // included.
    int const frames = board.frames(0x49).size();
    // An unchanged LED is not sent again.
    machine->setLedsForUserGuiding(true, false);
    QCOMPARE(board.frames(0x49).size(), frames);

    // Giving change: money off, change giver on; 3 s after the end the other way round.
    machine->onGiveChangeStarted();
    // Starts are not counted: after two of them a single end is enough to finish.
    machine->onGiveChangeStarted();
    QVERIFY(machine->isGivingChange());
    QTRY_COMPARE(blinking(), Change);
    // Scaled only now, so the 3 s after the end pass in 30 ms while the steps before ran at normal
    // speed.
    TimerScale::setFactor(0.01);
    machine->onGiveChangeEnded();
    // The end does not take effect at once; until the delay has passed the machine still counts as
    // giving change.
    QVERIFY(machine->isGivingChange());
    QTRY_VERIFY(!machine->isGivingChange());
    QTRY_COMPARE(blinking(), Money);

    // Without a coin mechanism, and out of service, both stay off whatever is asked.
    fixture.physical()->setHasCoin(false);
    machine->setLedsForUserGuiding(true, true);
    QTRY_COMPARE(blinking(), 0u);
    fixture.physical()->setHasCoin(true);
    machine->failure(F::FailureEmptyWater)->setIsBlocker(true);
    machine->setFailureState(F::FailureEmptyWater, 1, true);
    QVERIFY(machine->isOutOfService());
    machine->setLedsForUserGuiding(true, true);
    // Checks the machine's own state, which has to refuse the request as well, whatever the board
    // last showed.
    QVERIFY(!machine->moneyLed());
    QVERIFY(!machine->changeGiverLed());
}

void TestMachineLights::doorOpening()
{
    Options options;
    // Without this option the canister failure would not be expected to hide when the door opens.
    options.hideCanisterWithDoor = true;
    Fixture fixture(options);
    Machine *machine = fixture.machine();
    Failure *canister = machine->failure(F::FailureEspressoCanisterNotPresent);
    // The spies are connected before the first opening, and their counts run on through the whole
    // slot, so each later check names the total so far.
    QSignalSpy telemetry(machine, &Machine::notifyTelemetryEvent);
    QSignalSpy intervention(machine, &Machine::technicalInterventionStarted);
    QSignalSpy stopped(machine, &Machine::erogationStopped);

    // A dispensing runs: the door stops it.
    QVERIFY(machine->erogate(&fixture.beverage.beverage, &fixture.beverage.recipe));
    QVERIFY(machine->isErogating());
    machine->setDoorOpened(true);
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(machine->erogationOutcome(), int(Machine::ErogationOutcomeStopped));
    // Opening gives two events in a fixed order: EGS as active, then EGT as ended. Closing gives
    // the same pair with the two flags exchanged.
    QCOMPARE(telemetry.count(), 2);
    QCOMPARE(telemetry.at(0).at(0).toString(), QStringLiteral("EGS"));
    QCOMPARE(telemetry.at(0).at(1).toBool(), true);
    QCOMPARE(telemetry.at(1).at(0).toString(), QStringLiteral("EGT"));
    QCOMPARE(telemetry.at(1).at(1).toBool(), false);
    QCOMPARE(intervention.count(), 1);
    QVERIFY(machine->isTechnicalInterventionActive());
    QVERIFY(canister->isHidden());

    // Opening again does nothing.
    machine->setDoorOpened(true);
    QCOMPARE(telemetry.count(), 2);
    QCOMPARE(intervention.count(), 1);

    // Closing: the two events swap, no intervention, the canister failure shows again.
    machine->setDoorOpened(false);
    QCOMPARE(telemetry.count(), 4);
    QCOMPARE(telemetry.at(2).at(1).toBool(), false);
    QCOMPARE(telemetry.at(3).at(1).toBool(), true);
    QCOMPARE(intervention.count(), 1);
    QVERIFY(!canister->isHidden());

    // Outside a dispensing nothing is stopped.
    machine->erogationManager()->setIsErogating(false);
    // The erogating flag was cleared by hand, so the next opening meets an idle machine: the stop
    // count stays at 1 while a second intervention begins.
    QVERIFY(!machine->isErogating());
    machine->setDoorOpened(true);
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(intervention.count(), 2);
}

// Four things open the menu on their own: not being the Linux board, debug mode, a simulated bus,
// and access by the logo. If none applies, the door switch decides where one is fitted, and the
// safety switch otherwise.
void TestMachineLights::gate_data()
{
    QTest::addColumn<int>("os");
    QTest::addColumn<int>("platform");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("simulation");
    QTest::addColumn<bool>("logo");
    QTest::addColumn<bool>("doorSwitch");
    QTest::addColumn<bool>("doorOpen");
    QTest::addColumn<int>("safety"); // 0 unknown, 1 connected, 2 disconnected
    QTest::addColumn<bool>("granted");

    int const linux = HardwareEnvironment::Linux;
    int const board = HardwareEnvironment::PlatformBoard;
    int const desktop = HardwareEnvironment::PlatformDesktop;
    QTest::newRow("windows") << int(HardwareEnvironment::Windows) << board << false << false << false << false << false
                             << 1 << true;
    QTest::newRow("desktop platform") << linux << desktop << false << false << false << false << false << 1 << true;
    QTest::newRow("debug mode") << linux << board << true << false << false << false << false << 1 << true;
    // The base case: none of the exceptions applies and the safety switch is connected, so access
    // is refused. The rows around it differ from it in one condition.
    QTest::newRow("switch connected") << linux << board << false << false << false << false << false << 1 << false;
    QTest::newRow("switch disconnected") << linux << board << false << false << false << false << false << 2 << true;
    // A switch that has not reported yet does not lock the menu; only a connected one does.
    QTest::newRow("switch unknown") << linux << board << false << false << false << false << false << 0 << true;
    QTest::newRow("logo access") << linux << board << false << false << true << false << false << 1 << true;
    QTest::newRow("simulated board") << linux << board << false << true << false << false << false << 1 << true;
    // With a door switch fitted the safety switch no longer counts: disconnected, it would grant
    // access in the rows above, yet the closed door refuses it. The next row shows the reverse.
    QTest::newRow("door switch, closed") << linux << board << false << false << false << true << false << 2 << false;
    QTest::newRow("door switch, open") << linux << board << false << false << false << true << true << 1 << true;
    QTest::newRow("door switch, logo") << linux << board << false << false << true << true << false << 1 << true;
}

void TestMachineLights::gate()
{
    QFETCH(int, os);
    QFETCH(int, platform);
    QFETCH(bool, debug);
    QFETCH(bool, simulation);
    QFETCH(bool, logo);
    QFETCH(bool, doorSwitch);
    QFETCH(bool, doorOpen);
    QFETCH(int, safety);
    QFETCH(bool, granted);

    Options options;
    // Whether there is a door switch belongs to the settings the fixture is built with, while the
    // other conditions can be set on the running machine.
    options.abDoorSwitch = doorSwitch;
    Fixture fixture(options);
    Machine *machine = fixture.machine();
    TestCoreEnvironment *environment = fixture.environment();
    environment->setOperatingSystem(HardwareEnvironment::OperatingSystem(os));
    environment->setPlatform(platform);
    environment->setDebugMode(debug);
    zttools::envvar::EnvVars::CanBusSimulation.set(simulation);
    fixture.beverage.configuration()->generalSettings()->setAccessInMenuWithLogo(logo);
    // 0 sends no edge, so the switch stays unknown; 1 sends a rising edge; 2 sends a rising and
    // then a falling edge.
    if (safety != 0)
        machine->onGpioRising(Machine::SafetySwitchGpio);
    if (safety == 2)
        machine->onGpioFalling(Machine::SafetySwitchGpio);
    machine->setDoorOpened(doorOpen);
    QCOMPARE(machine->canEnterInServiceMenu(), granted);
    // The property must agree with the method, since code that goes through the meta-object reads
    // the property.
    QCOMPARE(machine->property("canEnterInServiceMenu").toBool(), granted);
}

void TestMachineLights::safetySwitchInputs()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    // Counts how often the gate announces itself: it must do so on edges of the switch's own line
    // and not on others.
    QSignalSpy gateChanged(machine, &Machine::canEnterInServiceMenuChanged);
    machine->onGpioRising(Machine::SafetySwitchGpio);
    QCOMPARE(machine->safetySwitchState(), ConnectivitySwitch::StateConnected);
    QCOMPARE(machine->inputsCheck()->gpioCurrentVal(Machine::SafetySwitchGpio), 1);
    QCOMPARE(gateChanged.count(), 1);
    // Other GPIOs leave the switch alone; the input check keeps only its own lines.
    machine->onGpioFalling(12);
    QCOMPARE(machine->safetySwitchState(), ConnectivitySwitch::StateConnected);
    QCOMPARE(machine->inputsCheck()->gpioCurrentVal(12), 0);
    QCOMPARE(gateChanged.count(), 1);

    // The desktop build emulates the switch.
    LogCatcher log;
    // Goes through the same state as a real edge: the switch becomes disconnected and the gate
    // signals a second time.
    machine->emulateSafetySwitch(false);
    QCOMPARE(machine->safetySwitchState(), ConnectivitySwitch::StateDisconnected);
    QVERIFY(log.contains("Emulating safety switch changing to: false", LogLevel::Debug));
    QCOMPARE(gateChanged.count(), 2);
}

// Goes through the conditions one after another: a sensor that reads empty, a position from 1 to
// 3600, then a column from 1 to 5. The frame count shows that a bad position is refused before
// anything is sent.
void TestMachineLights::gripperTest()
{
    TimerScale::setFactor(0.01);
    // Set before the fixture is built, so that the simulated board is there from its start.
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    Fixture fixture;
    Machine *machine = fixture.machine();
    // While the board does not count as configured, the columns' positions are not sent;
    // gripperPositionsNotSent covers that case.
    machine->erogationManager()->setActuatorBoardConfigured(true);
    LogCatcher log;
    // Without a cup sensor, or with a cup in the way, nothing moves.
    QVERIFY(!machine->testGripperPositionWithCol(500, 1));
    AbstractCupSensor *sensor = fixture.sensor();
    sensor->onRawValueChangedFromProtocol(CupRaw);
    QVERIFY(!machine->testGripperPositionWithCol(500, 1));
    // Two refusals, two Warnings: a missing sensor and a cup in place are reported with the same
    // text.
    QCOMPARE(log.count("Unable to perform test, cup could be in the way", LogLevel::Warning), 2);
    sensor->onRawValueChangedFromProtocol(NoCupRaw);
    int const framesBefore = fixture.bus.framesWritten();
    // 0 and 3601 lie just outside the range; 3600 and 1 are accepted as positions further down.
    QVERIFY(!machine->testGripperPositionWithCol(0, 1));
    QVERIFY(!machine->testGripperPositionWithCol(3601, 1));
    QCOMPARE(fixture.bus.framesWritten(), framesBefore);
    QVERIFY(!machine->sendGripperPositionInColumn(6));

    // The simulated board answers every quick step as expected.
    QVERIFY(machine->testGripperPositionWithCol(3600, 2));
    QVERIFY(fixture.bus.framesWritten() > framesBefore);
    // A column outside 1 to 5 fails after the claw moved.
    QVERIFY(!machine->testGripperPositionWithCol(1, 6));
}

// The positions of all columns are sent before the claw moves, starting with the first. That is
// why even the row for column 5 expects the message about column 1.
void TestMachineLights::gripperPositionsNotSent_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("column");
    QTest::newRow("first column") << 500 << 1;
    QTest::newRow("last position, last column") << 3600 << 5;
}

// The board is not configured: the first column's position is not sent, so the test stops there, before the
// claw is asked to move and without waiting for an answer.
void TestMachineLights::gripperPositionsNotSent()
{
    QFETCH(int, position);
    QFETCH(int, column);
    TimerScale::setFactor(0.01);
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    Fixture fixture;
    Machine *machine = fixture.machine();
    machine->erogationManager()->setActuatorBoardConfigured(false);
    // An empty reading, so that the refusal is not caused by a missing sensor or a cup in the way.
    fixture.sensor()->onRawValueChangedFromProtocol(NoCupRaw);
    int const framesBefore = fixture.bus.framesWritten();
    LogCatcher log;
    QVERIFY(!machine->testGripperPositionWithCol(position, column));
    QCOMPARE(log.count(QStringLiteral(": the gripper position of column 1 was not sent"), LogLevel::Error), 1);
    // No timeout is logged, which shows that the machine did not begin to wait for an answer.
    QCOMPARE(log.count(QStringLiteral("Communication with AB timeout or invalid answer received"), LogLevel::Info), 0);
    QCOMPARE(fixture.bus.framesWritten(), framesBefore);
}

void TestMachineLights::nestedQuickStepWait()
{
    TimerScale::setFactor(0.01);
    Fixture fixture;
    Machine *machine = fixture.machine();
    LogCatcher log;
    // -1 tells a call that never happened from a refused one, which stores 0. The timer below is a
    // plain QTimer, so its 20 ms are not shortened by the scale, and it has to fire while the
    // outer wait is still going on.
    int nested = -1;
    // A timer re-enters the machine while it waits for an answer that never comes.
    QTimer::singleShot(20, machine, [machine, &nested] { nested = machine->isQuickStepMaintenanceResponseValid(0); });
    QVERIFY(!machine->isQuickStepMaintenanceResponseValid(0));
    // The inner call is refused at once instead of waiting too, and the outer one goes on
    // undisturbed. So the refusal and the timeout are logged once each.
    QCOMPARE(nested, 0);
    QCOMPARE(log.count("Already waiting for the actuator board's answer, request refused", LogLevel::Warning), 1);
    QCOMPARE(log.count("Communication with AB timeout or invalid answer received", LogLevel::Info), 1);
}

void TestMachineLights::doorDeviceOpening()
{
    TimerScale::setFactor(0.1);
    // The door runs on the simulated door board; its supervision stays above the simulated movements.
    hardware::dadd::AbstractDoorDevice::setTimerScale(0.5);
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    // The factory's state is global, so it is reset before the fixture can ask for a protocol and
    // again at the end.
    core::dadd::DoorDeviceProtocolFactory::resetForTests();
    // Declared before the fixture, so it runs after the fixture is gone: the factory is not reset
    // under a door that is still in use.
    auto restore = qScopeGuard([] {
        core::dadd::DoorDeviceProtocolFactory::resetForTests();
        hardware::dadd::AbstractDoorDevice::setTimerScale(1);
    });
    Fixture fixture;
    Machine *machine = fixture.machine();
    fixture.beverage.configuration()->machineSettings()->setCupRemovalTime(20);
    fixture.lights()->setCupLightSetting(LightsSettings::CupLightsAlwaysOn);
    core::dadd::DeliveryAreaDoorDeviceManager *door = machine->deliveryAreaDoorDeviceManager();
    door->setEnabled(true);
    // Started by hand: the machine's board is not up in this fixture.
    door->updateDeviceParameters();
    QTRY_VERIFY(door->isDoorClosed());
    // No cup expected and the (inactive) sensor counts a cup as present: an opening by the process leaves the
    // lights alone, one on demand turns the left light on, then off.
    door->openDadd(core::dadd::DeliveryAreaDoorDeviceManager::PROCESS);
    QTRY_VERIFY(door->doorOpening());
    // UNDEFINED, not OFF: nothing has asked for the cup light yet, so the opening by the process
    // really left it alone.
    QCOMPARE(machine->cupLight(0), Machine::UNDEFINED);
    QTRY_VERIFY(door->isDoorOpened());
    door->closeDadd(core::dadd::DeliveryAreaDoorDeviceManager::PROCESS);
    QTRY_VERIFY(door->isDoorClosed());
    // The lights as the machine leaves them on each door report.
    QList<QPair<int, int>> lights;
    QObject watcher;
    // The light is on for a short while only, and polling could miss it, so each door report notes
    // the state. watcher is the context and is destroyed before lights, so the lambda cannot write
    // into a list that is gone.
    QObject::connect(door, &core::dadd::DeliveryAreaDoorDeviceManager::doorStatusChanged, &watcher, [&] {
        lights.append({ machine->cupLight(0), machine->cupLight(1) });
    });
    door->openDadd(core::dadd::DeliveryAreaDoorDeviceManager::USER_UI);
    // The pair is left, then right: the left light on and the right one off.
    QTRY_VERIFY(lights.contains(qMakePair(int(Machine::ON), int(Machine::OFF))));
    QCOMPARE(machine->cupLightDelay(), qint64(200));
    // The light goes out by itself after the delay; the test does not ask for it.
    QTRY_COMPARE(machine->cupLight(0), Machine::OFF);
    QTRY_VERIFY(door->isDoorOpened());
    door->closeDadd(core::dadd::DeliveryAreaDoorDeviceManager::PROCESS);
    QTRY_VERIFY(door->isDoorClosed());

    // With an active sensor and no cup, nothing happens.
    fixture.sensor()->onRawValueChangedFromProtocol(NoCupRaw);
    // Now the sensor counts and reads empty. The opening is on demand as before, but the light
    // stays off.
    fixture.physical()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
    door->openDadd(core::dadd::DeliveryAreaDoorDeviceManager::USER_UI);
    QTRY_VERIFY(door->isDoorOpened());
    QCOMPARE(machine->cupLight(0), Machine::OFF);
}

void TestMachineLights::selectionSlots()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    LogCatcher log;
    machine->onSelectedBeverageChanged(nullptr);
    // A missing product is logged as an Error, and the slot returns without touching anything.
    QCOMPARE(log.count(": Product is NULL !", LogLevel::Error), 1);
    // A product of another type ends the slot silently.
    machine->setIsWaitingCupRemoval(true);
    machine->onSelectedSpecialProductChanged(&fixture.beverage.beverage);
    // The special-product slot was given a beverage, and it must leave before it reaches the line
    // that ends the waiting for the cup's removal.
    QVERIFY(machine->isWaitingCupRemoval());
    QSignalSpy waiting(machine, &Machine::isWaitingCupRemovalChanged);
    // The same product in its proper slot ends the waiting, with one signal.
    machine->onSelectedBeverageChanged(&fixture.beverage.beverage);
    QVERIFY(!machine->isWaitingCupRemoval());
    QCOMPARE(waiting.count(), 1);
    // A promotion without a selected beverage only logs.
    Promotion promotion;
    machine->onSelectedPromotionChanged(&promotion);
    QCOMPARE(log.count(": First product of the Promotion is not a Beverage!", LogLevel::Info), 1);
}

// closeCupCatcher needs the multicup unit fitted and the catcher not disabled; the checks change
// one condition at a time. The simulated board answers the quick step, so the call in the middle
// succeeds.
void TestMachineLights::cupCatcher()
{
    TimerScale::setFactor(0.01);
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    Fixture fixture;
    Machine *machine = fixture.machine();
    machine->erogationManager()->setActuatorBoardConfigured(true);
    QVERIFY(!machine->closeCupCatcher());
    fixture.physical()->setHasMulticup(true);
    QVERIFY(machine->closeCupCatcher());
    machine->multicupManager()->setCupCatcherDisabled(true);
    QVERIFY(!machine->closeCupCatcher());
}

// The two flags act on different lights, so two rows are enough to see both values of each.
void TestMachineLights::boardLights_data()
{
    QTest::addColumn<bool>("idleOn");
    QTest::addColumn<bool>("lightOnBoard");

    QTest::newRow("idle off, light on a device") << false << false;
    QTest::newRow("idle on, light on the board") << true << true;
}

// With a configuration the left cup light is the board's dispensing-light output, inverted by the idle status; the
// dispensing light itself is a board parameter when the model says so.
void TestMachineLights::boardLights()
{
    QFETCH(bool, idleOn);
    QFETCH(bool, lightOnBoard);

    BoardHub hub;
    Machine *machine = hub.machine();
    hub.fixture.configuration()->machineSettings()->lightsSettings()->setCupLightSetting(
        LightsSettings::CupLightsAlwaysOn);
    // The idle status decides which level means off. With false, light on is sent as 1; with true,
    // it is sent as 0 and off as 1.
    gHardwareEnv->setDispensingLightIdleStatus(idleOn);
    hub.settings()->m_isDispensingLightOnAB = lightOnBoard;
    // Declared after hub, so the settings are put back while hub still exists.
    auto restore = qScopeGuard([&hub] {
        gHardwareEnv->setDispensingLightIdleStatus(false);
        hub.settings()->m_isDispensingLightOnAB = false;
    });
    // Builds the expected words with the protocol class itself, so the test does not have to write
    // out the command number.
    auto output = [](bool value) {
        return canwords::takeWithCommand(
            TestVeltaMiravelProtocol().createDigitalOutput(InputsOutputs::IODispenseLight, value));
    };
    // Pins the helper down to three words, command, output 7 and value 1, since a helper that
    // built nothing would agree with a board that received nothing.
    QCOMPARE(output(true), (Words { { output(true).first().first(), BoardDispenseLight, 1 } }));

    machine->setCupLight(Machine::OFF, Machine::ON);
    // With idleOn false this expects output(true), with idleOn true output(false): the left light
    // is on when the output differs from its idle level.
    QTRY_COMPARE(hub.sent(), output(!idleOn));
    hub.forget();
    // The repeated ON must send nothing. The next comparison expects the single message for OFF,
    // so an extra one would show.
    machine->setCupLight(Machine::OFF, Machine::ON);
    machine->setCupLight(Machine::OFF, Machine::OFF);
    QTRY_COMPARE(hub.sent(), output(idleOn));
    hub.forget();
    // The light is already off; only the force flag makes the machine send the same message again.
    machine->setCupLightForceState(Machine::OFF, Machine::OFF, true);
    QTRY_COMPARE(hub.sent(), output(idleOn));
    hub.forget();

    machine->setDispensingLight(true);
    machine->setDispensingLight(false);
    if (lightOnBoard) {
        QTRY_COMPARE(
            hub.sent(), (Words { { SetParameter, VirtualDB::VdbDispensingLight, 1 }, { SetParameter, 223, 0 } }));
    } else {
        // The dispensing light is a device in this row, so nothing may reach the board. The wait
        // gives a wrong message time to arrive.
        QTest::qWait(50);
        QCOMPARE(hub.sent(), Words());
    }
}

// Opening the door tells the board that the CPU is in the menu; closing it sends nothing.
void TestMachineLights::doorOpeningTellsTheBoard()
{
    BoardHub hub;
    Machine *machine = hub.machine();
    QSignalSpy intervention(machine, &Machine::technicalInterventionStarted);
    machine->setDoorOpened(true);
    // Polled, because the message reaches the fake board through the event loop after the call has
    // returned.
    QTRY_COMPARE(hub.sent(), (Words { { SetParameter, VirtualDB::VdbInMenuState, 1 } }));
    QCOMPARE(intervention.count(), 1);
    hub.forget();
    // Covers two cases at once: opening a door that is already open and closing it must both leave
    // the bus quiet.
    machine->setDoorOpened(true);
    machine->setDoorOpened(false);
    QTest::qWait(50);
    QCOMPARE(hub.sent(), Words());
}

// answers and steps run in parallel, and the first answer that is wrong or missing ends the list
// of steps. 80 must be answered with 81, the other two with 0.
void TestMachineLights::gripperExchange_data()
{
    QTest::addColumn<QList<int>>("answers"); // the board's answer to each quick step in turn; -1 none
    QTest::addColumn<QList<int>>("steps"); // the quick-step values sent
    QTest::addColumn<bool>("passed");

    // Position 500 plus 1000 gives 1500, and column 2 gives 82 + 2 - 1 = 83.
    QTest::newRow("answered") << QList<int> { 81, 0, 0 } << QList<int> { 80, 1500, 83 } << true;
    QTest::newRow("wrong answer to the start") << QList<int> { 0 } << QList<int> { 80 } << false;
    QTest::newRow("silent after the move") << QList<int> { 81, -1 } << QList<int> { 80, 1500 } << false;
    QTest::newRow("wrong answer to the column") << QList<int> { 81, 0, 7 } << QList<int> { 80, 1500, 83 } << false;
}

// The gripper test word by word: the five columns' positions, then the start (80, answered 81), the position plus
// 1000 and the column's step (82 + column - 1), each answered 0; a wrong answer or none ends it.
void TestMachineLights::gripperExchange()
{
    QFETCH(QList<int>, answers);
    QFETCH(QList<int>, steps);
    QFETCH(bool, passed);

    TimerScale::setFactor(0.01);
    BoardHub hub;
    Machine *machine = hub.machine();
    // Without this the test would be refused before the first word is sent.
    hub.emptySensor();
    // The requests in the order they are made: the answer at an index belongs to the request at
    // the same index. An answer of -1 is not entered in the table, so the board keeps silent on
    // it.
    QList<int> const requests { 80, 1500, 83 };
    for (int index = 0; index < answers.size(); ++index)
        if (answers.at(index) >= 0)
            hub.quickStepAnswers.insert(requests.at(index), answers.at(index));
    LogCatcher log;
    QCOMPARE(machine->testGripperPositionWithCol(500, 2), passed);
    Words expected;
    for (int column = 0; column < 5; ++column) {
        // The five parameters follow one another, so the column index is simply added to the
        // first. Their positions are sent in every row, since they go out before the first quick
        // step.
        int const parameter = VirtualDB::VDB_eMCD_Set_TipoColBicch_Col1 + column;
        expected.append({ SetParameter, parameter, LocalOffset + parameter });
    }
    for (int step : steps)
        expected.append({ SetParameter, VirtualDB::VdbQuickStepsMaintenance, step });
    QTRY_COMPARE(hub.sent(), expected);
    // A wrong answer and a missing one are logged with the same line, once per test, because the
    // first failure ends the sequence.
    QCOMPARE(log.count("Communication with AB timeout or invalid answer received", LogLevel::Info), passed ? 0 : 1);
}

void TestMachineLights::quickStepWait_data()
{
    QTest::addColumn<int>("answer"); // -1: none
    QTest::addColumn<bool>("valid");

    QTest::newRow("answered") << 0 << true;
    // An answer that merely repeats the request's number is not taken as a success.
    QTest::newRow("wrong answer") << 91 << false;
    QTest::newRow("silent") << -1 << false;
}

// The cup catcher closes through one quick step (91) whose answer must be 0.
void TestMachineLights::quickStepWait()
{
    QFETCH(int, answer);
    QFETCH(bool, valid);

    TimerScale::setFactor(0.01);
    BoardHub hub;
    Machine *machine = hub.machine();
    hub.fixture.physical()->setHasMulticup(true);
    // For -1 the table stays empty, and the board does not answer at all.
    if (answer >= 0)
        hub.quickStepAnswers.insert(91, answer);
    LogCatcher log;
    QCOMPARE(machine->closeCupCatcher(), valid);
    // The request goes out in all three cases; only the answer decides the result.
    QTRY_COMPARE(hub.sent(), (Words { { SetParameter, VirtualDB::VdbQuickStepsMaintenance, 91 } }));
    QCOMPARE(log.count("Communication with AB timeout or invalid answer received", LogLevel::Info), valid ? 0 : 1);
}

// The machine's own simulated cup sensor, fed through a file, and a selection made through the user-selection
// manager: the cup checks and the cup light follow the chosen beverage.
void TestMachineLights::fileSensorAndSelection()
{
    namespace EnvVars = zttools::envvar::EnvVars;
    QTemporaryDir folder;
    QString const file = folder.filePath(QStringLiteral("cupsensor.txt"));
    // Written before the sensor exists, so its first reading is 200, an empty delivery area.
    QVERIFY(writeFile(file, QByteArrayLiteral("200\n")));
    EnvVars::CupSensorSimulation.set(true);
    EnvVars::CupSensorSimulationFilePath.set(file);
    // Declared before the fixture, so the variables are put back after the machine and its sensor
    // are gone, also when a check fails.
    auto restore = qScopeGuard([] {
        EnvVars::CupSensorSimulation.set(false);
        EnvVars::CupSensorDumpToFile.set(false);
        EnvVars::CupSensorSimulationFilePath.setStringValueOpt(zttools::envvar::EnvVar::ValueType::Env, {});
    });
    SelectionFixture fixture;
    Machine *machine = fixture.machine();
    fixture.configuration()->machineSettings()->lightsSettings()->setCupLightSetting(LightsSettings::CupLightsAlwaysOn);
    fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
    // Called after the variables and the sensor mode are set, since the simulation flag decides
    // which kind of sensor is made, as the next line checks.
    machine->createCupSensor();
    QVERIFY(machine->isCupSensorSimulated());
    AbstractCupSensor *sensor = fixture.beverages().recipes().environment()->cupSensor();
    // The dump file follows its variable.
    QVERIFY(!sensor->isLogInFile());
    EnvVars::CupSensorDumpToFile.set(true);
    QVERIFY(sensor->isLogInFile());
    EnvVars::CupSensorDumpToFile.set(false);
    QVERIFY(!sensor->isLogInFile());

    // The machine ready and nothing selected: a cup put in the delivery area makes the position wrong.
    QTRY_VERIFY(!machine->cpuStateMachine()->inTransition());
    // The wait before it lets a running transition end, so the state asked for here does not meet
    // one halfway.
    QVERIFY(machine->cpuStateMachine()->setState(CpuStateMachine::StateReady, true));
    QTRY_COMPARE(machine->state(), int(CpuStateMachine::StateReady));
    QSignalSpy position(machine, &Machine::cupPositionOkChanged);
    QVERIFY(machine->isAnyCupPresent(true));
    // Putting a cup in place is done by rewriting the file. The machine notices it by itself, so
    // the next line waits for its signal, up to 5 s.
    QVERIFY(writeFile(file, QByteArrayLiteral("20\n")));
    QTRY_VERIFY_WITH_TIMEOUT(position.count() >= 1, 5000);
    QVERIFY(machine->isCupPresentFiltered());
    // A cup is there, but nothing is selected, so the position is wrong. Choosing the beverage
    // below turns the same cup into the right one without any new reading.
    QVERIFY(!machine->isAnyCupPresent(true));
    QVERIFY(machine->isUserCupPresent());

    // The beverage chosen: its cup is the one in place, and the cup light is lit for it.
    fixture.manager()->setSelectedProduct(&fixture.beverage());
    QCOMPARE(fixture.manager()->selectedBeverage(), &fixture.beverage());
    QVERIFY(machine->cupLightExpected());
    // The left light answers here, in line with the check further down that the beverage does not
    // use the right outlet.
    QCOMPARE(machine->cupLight(0), Machine::ON);
    QVERIFY(machine->isAnyCupPresent(true));
    QVERIFY(!machine->isBeverageRightOutlet());
    QVERIFY(writeFile(file, QByteArrayLiteral("200\n")));
    QTRY_VERIFY_WITH_TIMEOUT(!machine->isCupPresentFiltered(), 5000);
    // With a beverage chosen an empty area is wrong, the reverse of the rule that holds without a
    // selection.
    QVERIFY(!machine->isAnyCupPresent(true));

    // The selection reset: nothing expected, the light off, an empty area is right again.
    fixture.manager()->resetSelectedProduct();
    QVERIFY(!machine->cupLightExpected());
    QCOMPARE(machine->cupLight(0), Machine::OFF);
    QVERIFY(machine->isAnyCupPresent(true));
}

QTEST_GUILESS_MAIN(TestMachineLights)
#include "tst_machinelights.moc"
