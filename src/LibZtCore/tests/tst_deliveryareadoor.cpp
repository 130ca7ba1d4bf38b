/*
 * Tests the delivery-area door from the bottom up: factories and simulated protocols, then the
 * door manager alone, then the real EnvironmentProvider on a test machine, and last a dispensing
 * cycle through all of them. In the manager's cases a RecordingProvider takes the place of the
 * machine: the test sets its answers, emits its signals and reads back the failures, toasts and
 * messages it was sent. The doors share one protocol from DoorDeviceProtocolFactory, and the timer
 * factors are global too, so Simulation or BoardSimulation has to be created before a Door and
 * outlive it. Movements and answers end in timers, so results are awaited through the event loop.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "SelectionFixture.h"
#include "SimulatedDoorBoard.h"
#include "TestCoreEnvironment.h"

#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "dadd/DoorDeviceFactory.h"
#include "dadd/DummyDoorProtocol.h"
#include "dadd/EnvironmentProvider.h"
#include "dadd/FakeDoorProtocol.h"

#include "configuration/PhysicalMachine.h"
#include "cupsensor/AbstractCupSensor.h"
#include "erogation/ErogationManager.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "product/RecipeCustomization.h"

#include "LogLevel.h"
#include "TimerScale.h"
#include "dadd/CableDoorDevice.h"
#include "dadd/GearDoorDevice.h"
#include "envvar/EnvVars.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace core::dadd;
using hardware::dadd::AbstractDoorDevice;
using hardware::dadd::DeviceModel;
using Manager = DeliveryAreaDoorDeviceManager;
using FC = FailureCommonList;

// The macro specialises a template of the global namespace, so it has to stand outside the
// anonymous namespace below.
Q_DECLARE_METATYPE(hardware::dadd::DeviceModel)

namespace {

// Shortens the waits that go through TimerScale: at 0.01 the auto-close time of 15 s lasts 150 ms.
constexpr double Scale = 0.01;
// The door's own supervision stays well above the simulated movements.
constexpr double DoorScale = 0.05;

// A machine reduced to what the door asks of it: answers set by the test, requests recorded.
class RecordingProvider : public EnvironmentProvider
{
public:
    // The answers are plain fields read anew at each call. Changing one tells the manager nothing
    // until the test emits the matching signal.
    bool hasCupSensor() const override { return sensor; }
    bool cupPresent() const override { return cup; }
    bool daddReadyToInitialize() const override { return ready; }
    bool productSelected() const override { return selected; }
    void setDaddMicroPositionFailureActive(bool active) override
    {
        // Raising and clearing are both recorded, in call order, so a case can tell a failure that
        // was cleared from one that was never reported.
        failures.append({ FC::FailureDaddMicroSwitchPositionError, active });
    }
    void setDaddMicroBothPressedFailureActive(bool active) override
    {
        failures.append({ FC::FailureDaddBothMicroPressed, active });
    }
    void setDaddCommunicationWithBoardFailure(bool active) override
    {
        failures.append({ FC::FailureDaddNoCommunication, active });
    }
    QList<DeviceModel> supportedModels() const override { return models; }
    void displayToast(QString const &text) override { toasts.append(text); }
    // Only ids made blocking are kept; a call with false leaves no trace. The void() gives both
    // arms of the conditional the same type.
    void setBlockingFailure(FC::FailureID id, bool blocking) override { blocking ? blockers.append(id) : void(); }
    void updateRecoveryFailureMessage(bool running) override { recoveryMessages.append(running); }

    // The starting situation: a cup sensor but no cup, ready to initialise, nothing selected.
    // Cases change just the fields they are about.
    bool sensor = true;
    bool cup = false;
    bool ready = true;
    bool selected = false;
    // Enabling the door picks the first entry, and an empty list makes a machine without door
    // support.
    QList<DeviceModel> models { hardware::dadd::DEVICE_MODEL_GEAR };
    // Each entry is the failure id and whether it was raised (true) or cleared (false).
    QList<QPair<int, bool>> failures;
    QList<int> blockers;
    QStringList toasts;
    QList<bool> recoveryMessages;
};

// Short timers, a fresh shared protocol of the wanted kind, and everything back to normal afterwards.
struct Simulation
{
    explicit Simulation(bool simulated)
    {
        TimerScale::setFactor(Scale);
        AbstractDoorDevice::setTimerScale(DoorScale);
        zttools::envvar::EnvVars::CanBusSimulation.set(simulated);
        // Drops the shared protocol, so the next one asked for is built by the switch set just
        // before: the moving simulation with true, the inert protocol with false.
        DoorDeviceProtocolFactory::resetForTests();
    }
    // Also runs when a failed check returns early from a case, so the global switch, the protocol
    // and both timer factors do not leak into the next one.
    ~Simulation()
    {
        DoorDeviceProtocolFactory::resetForTests();
        zttools::envvar::EnvVars::CanBusSimulation.set(false);
        AbstractDoorDevice::setTimerScale(1);
        TimerScale::setFactor(1);
    }
};

// The same short timers, with every door object on a simulated door board that can misbehave.
struct BoardSimulation
{
    BoardSimulation()
    {
        TimerScale::setFactor(Scale);
        AbstractDoorDevice::setTimerScale(DoorScale);
        // The factory gets a bare pointer to a member of this object and hands it to the doors
        // that are created afterwards.
        DoorDeviceProtocolFactory::useForTests(&board);
    }
    ~BoardSimulation()
    {
        // Must come while the board still exists: members are destroyed after this body, and the
        // factory would otherwise keep a dangling pointer.
        DoorDeviceProtocolFactory::resetForTests();
        AbstractDoorDevice::setTimerScale(1);
        TimerScale::setFactor(1);
    }

    // Public so that a case can place the door, choose how the board misbehaves and read the
    // requests it received.
    SimulatedDoorBoard board;
};

// Labels in the order they happen, among them the ticks of reference timers of the same event loop.
class Timeline : public QObject
{
public:
    void mark(QString const &label) { events.append(label); }
    // Timers of one thread expire in the order of their deadlines: a tick set up together with a request
    // comes before an answer due later and after one due earlier, however late the loop runs.
    void tick(int milliseconds, QString const &label)
    {
        // The precise type keeps the deadline to about a millisecond, where a coarse timer may be
        // off by 5 percent. The timeline is the context object, so ticks still pending end with
        // it.
        QTimer::singleShot(milliseconds, Qt::PreciseTimer, this, [this, label] { events.append(label); });
    }
    // a happened, and before b.
    bool before(QString const &a, QString const &b) const
    {
        // indexOf gives -1 for a label that never came. Without the two range checks a missing
        // first label would count as earlier than everything.
        int const first = events.indexOf(a);
        int const second = events.indexOf(b);
        return first >= 0 && second >= 0 && first < second;
    }

    QStringList events;
};

// A manager on its own provider; the provider stays reachable.
struct Door
{
    // The manager owns the provider. The bare pointer is taken back from it and is valid only as
    // long as the manager lives.
    Door()
        : manager(std::make_unique<RecordingProvider>())
        , provider(static_cast<RecordingProvider *>(manager.environment()))
    {
    }
    // Enabled, started and closed on the simulated board.
    bool startClosed()
    {
        manager.setEnabled(true);
        // Both conditions are needed: SUCCESS says that the board answered the start-up, while the
        // first door status may arrive later. After the default five seconds the wait gives false,
        // which is why callers check the result.
        return QTest::qWaitFor([this] { return manager.initState() == Manager::SUCCESS && manager.isDoorClosed(); });
    }
    bool open()
    {
        // The source matters to later checks: an opening by PROCESS breaks a row of manual ones,
        // which antiPlay() makes use of.
        manager.openDadd(Manager::PROCESS);
        return QTest::qWaitFor([this] { return manager.isDoorOpened(); });
    }

    // Must stay declared before the provider pointer, which is initialised from it.
    Manager manager;
    RecordingProvider *provider;
};

} // namespace

// The door factories, the simulated door board and the door manager.
class TestDeliveryAreaDoor : public QObject
{
    Q_OBJECT

private slots:
    // The gear door's warnings go to the event log, which needs the path table.
    void initTestCase() { initTestPaths(m_root); }
    void factories_data();
    void factories();
    void sharedProtocol();
    void fakeMovement_data();
    void fakeMovement();
    void fakeAnswersAndDestruction();
    void fakeAnswerTiming();
    void fakeMovementTiming_data();
    void fakeMovementTiming();
    void enabling();
    void deviceModel();
    void communicationStartUp();
    void silentDoor();
    void statusesAndSources();
    void unknownStatus();
    void initPhaseOpening_data();
    void initPhaseOpening();
    void reopening_data();
    void reopening();
    void boardStartUp_data();
    void boardStartUp();
    void refusedAndStalledMovements_data();
    void refusedAndStalledMovements();
    void stuckDoorRecovers();
    void autoClose_data();
    void autoClose();
    void antiPlay();
    void disabling();
    void disablingDuringStartUp_data();
    void disablingDuringStartUp();
    void disablingEndsRecovery();
    void resetDefaults();
    void providerReadiness_data();
    void providerReadiness();
    void providerAnswers();
    void providerFailures_data();
    void providerFailures();
    void providerForwarding();
    void cycleAroundDispensing();

private:
    // Lives as long as the test object, so the paths set up once stay valid for all cases.
    QTemporaryDir m_root;
};

// The models are given as numbers, so that the last row can pass one that is outside the table.
void TestDeliveryAreaDoor::factories_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("kind");
    QTest::newRow("None") << 0 << QString();
    QTest::newRow("Cable") << 1 << "hardware::dadd::CableDoorDevice";
    QTest::newRow("Gear") << 2 << "hardware::dadd::GearDoorDevice";
    QTest::newRow("USB") << 3 << QString();
    // An unknown number gives the cable door, while None and USB, which are in the table, give no
    // device at all.
    QTest::newRow("outside the table") << 7 << "hardware::dadd::CableDoorDevice";
}

void TestDeliveryAreaDoor::factories()
{
    QFETCH(int, model);
    QFETCH(QString, kind);
    Simulation simulation(true);
    LogCatcher log;
    hardware::dadd::AbstractDoorDevicePtr const device = DoorDeviceFactory::createDoorDevice(DeviceModel(model));
    // A missing device reads as an empty class name, so one comparison covers rows with and
    // without a device.
    QCOMPARE(device ? QString::fromLatin1(device->metaObject()->className()) : QString(), kind);
    if (kind.isEmpty())
        QCOMPARE(log.count("Wrong DeviceModel provided: " + DoorDeviceFactory::modelLabel(DeviceModel(model)),
                     LogLevel::Error),
            1);
}

void TestDeliveryAreaDoor::sharedProtocol()
{
    {
        // Has a block of its own because its destructor resets the factory and the switch. That
        // must happen before the second Simulation sets them, or it would undo the second one's
        // work.
        Simulation simulation(true);
        hardware::dadd::DoorDeviceProtocol *first = DoorDeviceProtocolFactory::getDoorDeviceProtocol();
        QVERIFY(qobject_cast<FakeDoorProtocol *>(first));
        // Asking again returns the same object, so several doors would talk to one board.
        QCOMPARE(DoorDeviceProtocolFactory::getDoorDeviceProtocol(), first);
    }
    // Without the simulation switch the desktop build drives no door.
    Simulation simulation(false);
    auto *dummy = qobject_cast<DummyDoorProtocol *>(DoorDeviceProtocolFactory::getDoorDeviceProtocol());
    QVERIFY(dummy);
    QSignalSpy firmware(dummy, &hardware::dadd::DoorDeviceProtocol::firmwareVersion);
    LogCatcher log;
    dummy->fetchFirmwareVersion();
    dummy->startMotor(hardware::dadd::DIRECTION_OPEN, {});
    // Checked without waiting: the inert protocol answers the firmware request within the call,
    // unlike the moving simulation, which answers later.
    QCOMPARE(firmware.count(), 1);
    QCOMPARE(firmware.at(0).at(0).toString(), QStringLiteral("N/A"));
    // One line for two requests: the firmware request was answered, and the movement is what the
    // platform does not support.
    QCOMPARE(log.count("operation not supported on this platform!", LogLevel::Info), 1);
}

// The second column says whether the door has a way to go. A door already at its target leaves no
// switch, so it sends one report less.
void TestDeliveryAreaDoor::fakeMovement_data()
{
    QTest::addColumn<bool>("opening");
    QTest::addColumn<bool>("fromOtherEnd");
    QTest::newRow("open a closed door") << true << true;
    QTest::newRow("close a closed door") << false << false;
}

void TestDeliveryAreaDoor::fakeMovement()
{
    QFETCH(bool, opening);
    QFETCH(bool, fromOtherEnd);
    // This case builds its protocol directly and needs no factory, so it sets a factor of its own:
    // the 1000 ms between the ends take 50 ms.
    TimerScale::setFactor(0.05);
    FakeDoorProtocol protocol;
    // A new simulated door is closed: the lower switch is pressed (1) and the upper one released
    // (0).
    QCOMPARE(protocol.lowerMicroswitch(), 1);
    QCOMPARE(protocol.upperMicroswitch(), 0);
    QList<QString> events;
    // Makes a slot that writes the switch and its new status as one label, for instance lower0
    // when the door leaves the bottom.
    auto record = [&events](QString const &what) {
        return [&events, what](int status) { events.append(what + QString::number(status)); };
    };
    connect(&protocol, &FakeDoorProtocol::motorRequestAccepted, this, [&events] { events.append("accepted"); });
    connect(&protocol, &FakeDoorProtocol::lowerMicroswitchStatusChanged, this, record("lower"));
    connect(&protocol, &FakeDoorProtocol::upperMicroswitchStatusChanged, this, record("upper"));
    // 2000 ms of profile: the far end is reached 1000 ms after the door left.
    protocol.startMotor(
        opening ? hardware::dadd::DIRECTION_OPEN : hardware::dadd::DIRECTION_CLOSE, { 80, 1500, 80, 500 });
    // Still at rest right after the request: startMotor returns at once, and the acceptance and
    // the movement follow from the event loop.
    QCOMPARE(protocol.motor(), 0);
    // Opening gives three reports, the acceptance, the lower switch released and the upper one
    // pressed. Closing a closed door gives the acceptance and the arrival.
    QTRY_COMPARE(events.size(), fromOtherEnd ? 3 : 2);
    QStringList const expected
        = opening ? QStringList { "accepted", "lower0", "upper1" } : QStringList { "accepted", "lower1" };
    QCOMPARE(QStringList(events), expected);
    QCOMPARE(protocol.motor(), 0);
    QCOMPARE(protocol.upperMicroswitch(), opening ? 1 : 0);
    QCOMPARE(protocol.lowerMicroswitch(), opening ? 0 : 1);
    TimerScale::setFactor(1);
}

void TestDeliveryAreaDoor::fakeAnswersAndDestruction()
{
    TimerScale::setFactor(0.05);
    // Allocated by hand, so that the case can destroy it in the middle of pending answers.
    auto *protocol = new FakeDoorProtocol;
    QSignalSpy firmware(protocol, &FakeDoorProtocol::firmwareVersion);
    QSignalSpy parameter(protocol, &FakeDoorProtocol::parameterStatus);
    QSignalSpy lower(protocol, &FakeDoorProtocol::lowerMicroswitchStatusChanged);
    QSignalSpy upper(protocol, &FakeDoorProtocol::upperMicroswitchStatusChanged);
    QSignalSpy motor(protocol, &FakeDoorProtocol::motorStatusChanged);
    protocol->fetchFirmwareVersion();
    protocol->setParameter(hardware::dadd::PARAMETER_MOVE_AFTER_LOWER_MICRO_TIME, 3, 400);
    protocol->microswitchesStatus();
    protocol->motorStatus();
    QVERIFY(protocol->supportedParameters().isEmpty());
    // No answer comes within the call itself; each waits for the event loop.
    QCOMPARE(firmware.count(), 0);
    // Waiting for the first answer is enough: the requests were made together and have the same
    // delay, 200 ms at full speed and 10 ms at this factor, so the others are checked right after
    // it.
    QTRY_COMPARE(firmware.count(), 1);
    QCOMPARE(firmware.at(0).at(0).toString(), QStringLiteral("CANBUS SIMULATION DADD"));
    QCOMPARE(parameter.count(), 1);
    QCOMPARE(parameter.at(0).at(0).value<hardware::dadd::CommandStatus>(), hardware::dadd::COMMAND_ACCEPTED);
    // A status request reports both switches once, even though neither of them moved.
    QCOMPARE(lower.count(), 1);
    QCOMPARE(upper.count(), 1);
    QCOMPARE(motor.count(), 1);

    // Answers pending at destruction never come.
    QPointer<FakeDoorProtocol> watched(protocol);
    int late = 0;
    QObject receiver;
    connect(protocol, &FakeDoorProtocol::firmwareVersion, &receiver, [&late] { ++late; });
    connect(protocol, &FakeDoorProtocol::motorRequestAccepted, &receiver, [&late] { ++late; });
    protocol->fetchFirmwareVersion();
    protocol->startMotor(hardware::dadd::DIRECTION_OPEN, { 80, 100, 0, 0 });
    delete protocol;
    // Well beyond the 10 ms after which the answers would have been due, so a late one would have
    // been counted.
    QTest::qWait(60);
    QCOMPARE(late, 0);
    TimerScale::setFactor(1);
}

void TestDeliveryAreaDoor::fakeAnswerTiming()
{
    // Unscaled: every answer is due 200 ms after its request.
    TimerScale::setFactor(1);
    // No shortened timers here: the delays themselves are under test, and a window of 50 ms on
    // either side needs full speed.
    FakeDoorProtocol protocol;
    Timeline timeline;
    connect(&protocol, &FakeDoorProtocol::firmwareVersion, &timeline, [&] { timeline.mark("firmware"); });
    connect(&protocol, &FakeDoorProtocol::parameterStatus, &timeline, [&] { timeline.mark("parameter"); });
    connect(&protocol, &FakeDoorProtocol::upperMicroswitchStatusChanged, &timeline, [&] { timeline.mark("switches"); });
    connect(&protocol, &FakeDoorProtocol::motorStatusChanged, &timeline, [&] { timeline.mark("motor"); });
    // Stopping the motor is acknowledged by the same signal as a start.
    connect(&protocol, &FakeDoorProtocol::motorRequestAccepted, &timeline, [&] { timeline.mark("stopped"); });
    protocol.fetchFirmwareVersion();
    protocol.setParameter(hardware::dadd::PARAMETER_MOVE_AFTER_UPPER_MICRO_TIME, 0, 10);
    protocol.microswitchesStatus();
    protocol.motorStatus();
    protocol.stopMotor();
    timeline.tick(150, "early");
    timeline.tick(250, "late");
    QTRY_VERIFY(timeline.events.contains("late"));
    // Each answer must fall between the ticks at 150 and 250 ms, which brackets the delay of 200
    // ms. The order of labels is compared and not measured times, so a slow host does not upset
    // the result.
    for (char const *answer : { "firmware", "parameter", "switches", "motor", "stopped" }) {
        QVERIFY2(timeline.before("early", answer), answer);
        QVERIFY2(timeline.before(answer, "late"), answer);
    }
}

void TestDeliveryAreaDoor::fakeMovementTiming_data()
{
    QTest::addColumn<bool>("opening");
    QTest::addColumn<QString>("leaves");
    QTest::addColumn<QString>("arrives");
    QTest::newRow("open a closed door") << true << "lower0"
                                        << "upper1";
    // A closed door leaves no end, so the column is empty and the checks that depend on a
    // departure are passed over for this row.
    QTest::newRow("close a closed door") << false << QString() << "lower1";
}

void TestDeliveryAreaDoor::fakeMovementTiming()
{
    QFETCH(bool, opening);
    QFETCH(QString, leaves);
    QFETCH(QString, arrives);
    TimerScale::setFactor(1);
    FakeDoorProtocol protocol;
    Timeline timeline;
    // 800 ms of profile: the far end comes 400 ms after the door left its end.
    constexpr int Half = 400;
    auto const switchReport = [&timeline](QString const &which) {
        return [&timeline, which](int status) {
            timeline.mark(which + QString::number(status));
            // The arrival is due half the profile after the door left.
            if (status == 0) {
                // The ticks at 300 and 500 ms are set at the moment of leaving and bracket the
                // arrival due at 400.
                timeline.tick(Half - 100, "arrival early");
                timeline.tick(Half + 100, "arrival late");
            }
        };
    };
    connect(&protocol, &FakeDoorProtocol::lowerMicroswitchStatusChanged, &timeline, switchReport("lower"));
    connect(&protocol, &FakeDoorProtocol::upperMicroswitchStatusChanged, &timeline, switchReport("upper"));
    connect(&protocol, &FakeDoorProtocol::motorRequestAccepted, &timeline, [&timeline] {
        timeline.mark("accepted");
        // The door leaves 200 ms after the acceptance; a door already at its target only arrives again.
        timeline.tick(150, "leave early");
        timeline.tick(250, "leave late");
        // 200 + 400 - 100 = 500 ms after the acceptance: a lower bound for the arrival that holds
        // for both rows, also where no departure is reported.
        timeline.tick(200 + Half - 100, "arrival early after acceptance");
    });
    // The second and fourth numbers are the times of the profile: 300 + 500 make the 800 ms, and
    // half of that is Half.
    protocol.startMotor(
        opening ? hardware::dadd::DIRECTION_OPEN : hardware::dadd::DIRECTION_CLOSE, { 80, 300, 80, 500 });
    // Set right after the request, so the two ticks bracket the acceptance, due 200 ms after it.
    timeline.tick(150, "accept early");
    timeline.tick(250, "accept late");
    QTRY_VERIFY(timeline.events.contains(arrives));
    QVERIFY(timeline.before("accept early", "accepted"));
    QVERIFY(timeline.before("accepted", "accept late"));
    QVERIFY(timeline.before("arrival early after acceptance", arrives));
    // These labels exist only when a switch was released, since their ticks are set by that report
    // or compare with it.
    if (!leaves.isEmpty()) {
        QVERIFY(timeline.before("leave early", leaves));
        QVERIFY(timeline.before(leaves, "leave late"));
        QVERIFY(timeline.before("arrival early", arrives));
        // This tick comes after the arrival awaited above, so it has to be awaited too: before()
        // gives false while one of its labels is missing.
        QTRY_VERIFY(timeline.events.contains("arrival late"));
        QVERIFY(timeline.before(arrives, "arrival late"));
    }
    QCOMPARE(protocol.motor(), 0);
}

void TestDeliveryAreaDoor::enabling()
{
    Simulation simulation(true);
    {
        // A machine without door support refuses with a toast and no signal.
        Door door;
        // An empty list stands for a machine that supports no door. It must be emptied before the
        // door is enabled, as that is when the models are looked up.
        door.provider->models.clear();
        QSignalSpy enabled(&door.manager, &Manager::enabledChanged);
        door.manager.setEnabled(true);
        QVERIFY(!door.manager.enabled());
        QCOMPARE(enabled.count(), 0);
        QCOMPARE(
            door.provider->toasts, QStringList { "Delivery Area Door Device is not supported by current Machine!" });
        QVERIFY(!door.manager.doorDevice());
        // Without a door in use the delivery area counts as accessible, so a refused door does not
        // shut the customer out.
        QVERIFY(door.manager.deliveryAreaAccessible());
    }
    Door door;
    door.provider->models = { hardware::dadd::DEVICE_MODEL_GEAR, hardware::dadd::DEVICE_MODEL_CABLE };
    QSignalSpy enabled(&door.manager, &Manager::enabledChanged);
    QSignalSpy accessible(&door.manager, &Manager::deliveryAreaAccessibleChanged);
    door.manager.setEnabled(true);
    QCOMPARE(enabled.count(), 1);
    QVERIFY(accessible.count() >= 1);
    // The first supported model, its microswitch failures made blocking.
    QCOMPARE(door.manager.deviceModel(), hardware::dadd::DEVICE_MODEL_GEAR);
    QVERIFY(qobject_cast<hardware::dadd::GearDoorDevice *>(door.manager.doorDevice()));
    // The two microswitch failures become blocking, in this order. The communication failure is
    // not among them.
    QCOMPARE(door.provider->blockers,
        (QList<int> { FC::FailureDaddMicroSwitchPositionError, FC::FailureDaddBothMicroPressed }));
    // Enabling an enabled door is no change and emits no second signal.
    door.manager.setEnabled(true);
    QCOMPARE(enabled.count(), 1);
}

void TestDeliveryAreaDoor::deviceModel()
{
    Simulation simulation(true);
    Door door;
    door.provider->models = { hardware::dadd::DEVICE_MODEL_CABLE, hardware::dadd::DEVICE_MODEL_GEAR };
    LogCatcher log;
    // The model in use, though not supported, is no change: no line, no toast.
    door.manager.setDeviceModel(hardware::dadd::DEVICE_MODEL_NONE);
    QCOMPARE(log.count("Wrong device model:"), 0);
    QVERIFY(door.provider->toasts.isEmpty());
    // A model outside the provider's list is refused: one error line, one toast, and the model
    // stays at None.
    door.manager.setDeviceModel(hardware::dadd::DEVICE_MODEL_USB);
    QCOMPARE(log.count("Wrong device model: USB", LogLevel::Error), 1);
    QCOMPARE(door.provider->toasts, QStringList { "Not supported Delivery Area Door Device Model!" });
    QCOMPARE(door.manager.deviceModel(), hardware::dadd::DEVICE_MODEL_NONE);

    // A supported model creates the device at once, even though the door has not been enabled.
    door.manager.setDeviceModel(hardware::dadd::DEVICE_MODEL_CABLE);
    AbstractDoorDevice *device = door.manager.doorDevice();
    QVERIFY(qobject_cast<hardware::dadd::CableDoorDevice *>(device));
    QVERIFY(door.provider->blockers.isEmpty());
    // Once a device exists a change is only logged and stored.
    door.manager.setDeviceModel(hardware::dadd::DEVICE_MODEL_GEAR);
    QCOMPARE(log.count("Device model changed from: Cable into Gear. Reboot required", LogLevel::Info), 1);
    QCOMPARE(door.manager.deviceModel(), hardware::dadd::DEVICE_MODEL_GEAR);
    // The model now reads Gear while the device in use is still the cable door; the two differ
    // until the reboot that the log line asks for.
    QCOMPARE(door.manager.doorDevice(), device);
    // The stored model is compared and not the device, so setting Gear again is no change and logs
    // nothing.
    door.manager.setDeviceModel(hardware::dadd::DEVICE_MODEL_GEAR);
    QCOMPARE(log.count("Reboot required"), 1);
}

void TestDeliveryAreaDoor::communicationStartUp()
{
    Simulation simulation(true);
    Door door;
    // Not ready yet: the start-up waits for the provider's first readiness signal only.
    door.provider->ready = false;
    // 70000 does not fit into 16 bits. What is sent is cut to 70000 - 65536 = 4464, and the
    // start-up must succeed all the same.
    door.manager.setMoveAfterUpperMicroTime(std::chrono::milliseconds(70000));
    QSignalSpy states(&door.manager, &Manager::initStateChanged);
    door.manager.setEnabled(true);
    QTest::qWait(20);
    // Enabling alone does not even enter RUNNING while the provider is not ready, so no state
    // change is announced.
    QCOMPARE(states.count(), 0);
    emit door.provider->daddReadyToinit();
    // Visible straight after the emit, so the start-up begins within the signal and needs no turn
    // of the event loop.
    QCOMPARE(door.manager.initState(), Manager::RUNNING);
    // A parameter update while the start-up runs is dropped.
    door.manager.updateDeviceParameters();
    QTRY_COMPARE(door.manager.initState(), Manager::SUCCESS);
    // Exactly RUNNING and SUCCESS: the update dropped in between caused no extra state change.
    QCOMPARE(states.count(), 2);
    QCOMPARE(door.manager.firmwareVersion(), QStringLiteral("CANBUS SIMULATION DADD"));
    // A successful start-up reports the communication failure as cleared, even though this door
    // never raised it.
    QCOMPARE(door.provider->failures.last(), qMakePair(int(FC::FailureDaddNoCommunication), false));
    // Awaited separately because the door's first status can come after the end of the start-up.
    QTRY_VERIFY(door.manager.isDoorClosed());
    // A second readiness starts nothing.
    emit door.provider->daddReadyToinit();
    QCOMPARE(door.manager.initState(), Manager::SUCCESS);
    // A parameter update runs alone.
    door.manager.updateDeviceParameters();
    // Outside the start-up the same call is carried out and passes through RUNNING to SUCCESS
    // again.
    QCOMPARE(door.manager.initState(), Manager::RUNNING);
    QTRY_COMPARE(door.manager.initState(), Manager::SUCCESS);
}

void TestDeliveryAreaDoor::silentDoor()
{
    // The inert protocol answers the firmware request but never a parameter.
    Simulation simulation(false);
    Door door;
    LogCatcher log;
    door.manager.setEnabled(true);
    QCOMPARE(door.manager.initState(), Manager::RUNNING);
    // Dropped because the start-up is running. If it were queued, more than three requests would
    // be counted below.
    door.manager.updateDeviceParameters();
    QTRY_COMPARE(door.manager.initState(), Manager::FAILURE);
    // The first parameter is tried three times before the door gives up, and the later parameters
    // are never reached.
    QCOMPARE(log.count("setParameter"), 3);
    QCOMPARE(door.provider->failures.last(), qMakePair(int(FC::FailureDaddNoCommunication), true));
    // Resetting the failure starts the sequence again.
    emit door.provider->daddCommunicationWithBoardFailureReseted();
    QCOMPARE(door.manager.initState(), Manager::RUNNING);
    QTRY_COMPARE(door.manager.initState(), Manager::FAILURE);
    // The log goes on from the first round: three attempts before the reset and three after it, in
    // all six.
    QCOMPARE(log.count("setParameter"), 6);
}

void TestDeliveryAreaDoor::statusesAndSources()
{
    Simulation simulation(true);
    Door door;
    // Before it is enabled the door has no known position, so it counts neither as closed nor as
    // opening.
    QVERIFY(!door.manager.isDoorClosed());
    QVERIFY(!door.manager.doorOpening());
    QVERIFY(door.startClosed());
    QSignalSpy opened(&door.manager, &Manager::doorOpened);
    QSignalSpy closed(&door.manager, &Manager::doorClosed);
    QSignalSpy ready(&door.manager, &Manager::readyForRequestChanged);
    bool sawOpening = false;
    // Opening is a passing status that a check after the wait would miss, so it is caught at each
    // status change.
    connect(&door.manager, &Manager::doorStatusChanged, this, [&] { sawOpening |= door.manager.doorOpening(); });
    door.manager.openDadd(Manager::USER_UI);
    // The door stops taking requests within the call, before anything has moved. Being open makes
    // it ready again, which gives the two changes counted below.
    QVERIFY(!door.manager.readyForRequest());
    QVERIFY(door.manager.recentOpeningOnDemand());
    QTRY_VERIFY(door.manager.isDoorOpened());
    QVERIFY(sawOpening);
    QVERIFY(door.manager.readyForRequest());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(ready.count(), 2);
    // The timer starts with the open door and is stopped again once the door is closed.
    QVERIFY(door.manager.isAutoCloseTimerActive());
    door.manager.closeDadd(Manager::USER_UI);
    QTRY_VERIFY(door.manager.isDoorClosed());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!door.manager.isAutoCloseTimerActive());
    // An opening for a test is not a customer's demand, so the mark left by the USER_UI opening is
    // gone.
    door.manager.openDadd(Manager::TEST);
    QVERIFY(!door.manager.recentOpeningOnDemand());
    // Asked while the test opening is still under way: the newer request becomes the source of the
    // movement.
    door.manager.openDoorWithDynamicProfile();
    QCOMPARE(door.manager.lastMovementSource(), Manager::PROCESS);
    QTRY_VERIFY(door.manager.isDoorOpened());
    // Left open, the door closes by itself after the auto-close time.
    LogCatcher log;
    // At this scale the 15 s take 150 ms, far less than the five seconds that QTRY_VERIFY waits.
    QTRY_VERIFY(door.manager.isDoorClosed());
    QCOMPARE(log.count("DADD - automatic door closing", LogLevel::Info), 1);
    // The microswitch failure follows the door status; both failures stay off on a sound door.
    QVERIFY(door.provider->failures.contains(qMakePair(int(FC::FailureDaddBothMicroPressed), false)));
    QVERIFY(!door.provider->failures.contains(qMakePair(int(FC::FailureDaddBothMicroPressed), true)));
}

void TestDeliveryAreaDoor::unknownStatus()
{
    Simulation simulation(true);
    Door door;
    QVERIFY(door.startClosed());
    // The factory returns the object that the door is already connected to, so emitting its
    // signals has the effect of a report from the board.
    auto *protocol = qobject_cast<FakeDoorProtocol *>(DoorDeviceProtocolFactory::getDoorDeviceProtocol());
    QVERIFY(protocol);
    // The start-up left its own reports in the list; emptied here, it can be compared as a whole
    // below.
    door.provider->failures.clear();
    // The board reports both microswitches pressed: the door's position is unknown.
    emit protocol->upperMicroswitchStatusChanged(hardware::dadd::MICROSWITCH_PRESSED);
    QTRY_COMPARE(door.manager.doorDevice()->status(), AbstractDoorDevice::UNKNOWN);
    QVERIFY(!door.manager.isDoorClosed());
    QVERIFY(!door.manager.isDoorOpened());
    QCOMPARE(door.provider->failures, (QList<QPair<int, bool>> { { FC::FailureDaddBothMicroPressed, true } }));
    // A cup taken while the position is unknown does not shorten the closing time.
    door.provider->cup = false;
    emit door.provider->cupPresenceChanged();
    // Still 15 s. On an open door the same signal would bring the time down to 3 s, as the table
    // of autoClose() shows.
    QCOMPARE(door.manager.currentAutoCloseTime().count(), qint64(15));
    // The lower switch has stayed pressed all the time, so releasing the upper one makes the door
    // closed again and clears the failure.
    emit protocol->upperMicroswitchStatusChanged(hardware::dadd::MICROSWITCH_RELEASED);
    QTRY_VERIFY(door.manager.isDoorClosed());
    QCOMPARE(door.provider->failures.last(), qMakePair(int(FC::FailureDaddBothMicroPressed), false));
}

void TestDeliveryAreaDoor::initPhaseOpening_data()
{
    QTest::addColumn<bool>("cup");
    QTest::newRow("cup in the delivery area") << true;
    QTest::newRow("no cup") << false;
}

void TestDeliveryAreaDoor::initPhaseOpening()
{
    QFETCH(bool, cup);
    BoardSimulation simulation;
    // Found half open at start-up, the door goes up and down once before it serves.
    simulation.board.place(SimulatedDoorBoard::PositionMiddle);
    Door door;
    door.provider->cup = cup;
    LogCatcher log;
    door.manager.setEnabled(true);
    QTRY_COMPARE(log.count("Init phase started"), 1);
    // Either end satisfies this, also the top of the run up and down, so the count of starts is
    // awaited next.
    QTRY_VERIFY(door.manager.isDoorClosed() || door.manager.isDoorOpened());
    // Up and down are two movements. A cup found afterwards adds a third, the opening that lets
    // the customer take it.
    QTRY_COMPARE(simulation.board.starts().size(), cup ? 3 : 2);
    QTRY_COMPARE(door.manager.isDoorOpened(), cup);
    QCOMPARE(log.count("DADD - Cup present after the init phase - opening the door", LogLevel::Info), cup ? 1 : 0);
    // The last request shows how the run ends: with the opening profile for a cup, otherwise with
    // the closing one.
    QCOMPARE(simulation.board.starts().last(),
        cup ? QStringLiteral("start open 80/4000/80/1000") : QStringLiteral("start close 80/500/50/4500"));
}

void TestDeliveryAreaDoor::reopening_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("cup");
    QTest::addColumn<bool>("opens");
    // A request for an own cup and a ready beverage open the door whatever the sensor says. A
    // failed dispensing and a carrier that is not ready open it only when there is a cup to take
    // out.
    QTest::newRow("own cup requested") << "own cup" << false << true;
    QTest::newRow("beverage ready") << "ended" << false << true;
    QTest::newRow("failed dispensing, cup left") << "failed" << true << true;
    QTest::newRow("failed dispensing, no cup") << "failed" << false << false;
    QTest::newRow("cup carrier not ready, cup left") << "carrier" << true << true;
    QTest::newRow("cup carrier not ready, no cup") << "carrier" << false << false;
}

void TestDeliveryAreaDoor::reopening()
{
    QFETCH(QString, report);
    QFETCH(bool, cup);
    QFETCH(bool, opens);
    Simulation simulation(true);
    Door door;
    QVERIFY(door.startClosed());
    // Set before the report is emitted, since the report itself does not say whether a cup is
    // there.
    door.provider->cup = cup;
    RecordingProvider *provider = door.provider;
    if (report == "own cup")
        emit provider->ownCupRequested();
    else if (report == "ended")
        emit provider->erogationEnded();
    else if (report == "failed")
        emit provider->erogationFailed();
    else
        emit provider->cupCarrierNotReady();
    // An opening is asked for at once.
    QCOMPARE(!door.manager.readyForRequest(), opens);
    if (opens) {
        QTRY_VERIFY(door.manager.isDoorOpened());
        QCOMPARE(door.manager.lastMovementSource(), Manager::PROCESS);
        // An opening by the process starts the auto-close time like one by the customer, so the
        // door does not stay open for good.
        QVERIFY(door.manager.isAutoCloseTimerActive());
    } else {
        QVERIFY(door.manager.isDoorClosed());
    }
}

void TestDeliveryAreaDoor::boardStartUp_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("state");
    QTest::newRow("answering board") << int(SimulatedDoorBoard::FaultNone) << int(hardware::dadd::COMMAND_ACCEPTED)
                                     << int(Manager::SUCCESS);
    // A refused parameter is repeated like an unanswered one, so this row and the silent board
    // share the same expected requests and end in FAILURE.
    QTest::newRow("parameters refused") << int(SimulatedDoorBoard::FaultNone) << int(hardware::dadd::COMMAND_REJECTED)
                                        << int(Manager::FAILURE);
    QTest::newRow("silent board") << int(SimulatedDoorBoard::FaultSilent) << int(hardware::dadd::COMMAND_ACCEPTED)
                                  << int(Manager::FAILURE);
}

void TestDeliveryAreaDoor::boardStartUp()
{
    QFETCH(int, fault);
    QFETCH(int, answer);
    QFETCH(int, state);
    BoardSimulation simulation;
    // The board is set up before the door is enabled, because its first request goes out when the
    // start-up begins.
    simulation.board.setFault(SimulatedDoorBoard::Fault(fault));
    simulation.board.setParameterAnswer(hardware::dadd::CommandStatus(answer));
    // The gear door's own start-up parameters come first.
    simulation.board.setSupportedParameters({ hardware::dadd::DeviceParameterType(6) });
    Door door;
    door.manager.setMoveAfterUpperMicroTime(std::chrono::milliseconds(120));
    // 65576 cut to 16 bits leaves 40, the value expected in the request below.
    door.manager.setMoveAfterLowerMicroTime(std::chrono::milliseconds(65536 + 40));
    door.manager.setEnabled(true);
    QTRY_COMPARE(int(door.manager.initState()), state);
    bool const success = state == Manager::SUCCESS;
    QVERIFY(door.provider->failures.contains(qMakePair(int(FC::FailureDaddNoCommunication), !success)));
    // A copy, because the board may go on adding requests once the door is enabled.
    QStringList const requests = simulation.board.requests;
    if (success) {
        // Each value is cut to 16 bits; the device is enabled once all are confirmed.
        QCOMPARE(requests.mid(0, 4), (QStringList { "param 6:4=1", "firmware", "param 0:0=120", "param 1:1=40" }));
        QCOMPARE(door.manager.firmwareVersion(), QStringLiteral("1.12"));
        // The door status is waited for, as it arrives only after the device has been enabled at
        // the end of the start-up.
        QTRY_VERIFY(door.manager.isDoorClosed());
    } else {
        // Three attempts of the first event, and the door is never enabled.
        QCOMPARE(requests, (QStringList { "param 6:4=1", "param 6:4=1", "param 6:4=1" }));
        // The device is enabled only by a successful start-up, so without one the door learns no
        // position and does not count as closed.
        QVERIFY(!door.manager.isDoorClosed());
    }
}

void TestDeliveryAreaDoor::refusedAndStalledMovements_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("error");
    // The second column tells an error from a mere refusal: a refused door has not left its end, a
    // stalled one is stuck between the ends.
    QTest::newRow("start refused") << int(SimulatedDoorBoard::FaultReject) << false;
    QTest::newRow("motor stalled half-way") << int(SimulatedDoorBoard::FaultStall) << true;
}

void TestDeliveryAreaDoor::refusedAndStalledMovements()
{
    QFETCH(int, fault);
    QFETCH(bool, error);
    BoardSimulation simulation;
    Door door;
    QVERIFY(door.startClosed());
    door.provider->failures.clear();
    QSignalSpy failed(&door.manager, &Manager::doorMoveFailed);
    QSignalSpy errorChanged(&door.manager, &Manager::doorErrorActiveChanged);
    // Set after the start-up, which needs a board that works, so it strikes only the opening that
    // follows.
    simulation.board.setFault(SimulatedDoorBoard::Fault(fault));
    door.manager.openDadd(Manager::USER_UI);
    QTRY_VERIFY(failed.count() >= 1);
    QTRY_COMPARE(door.manager.doorErrorActive(), error);
    // Leaves time for a second attempt to show. The start-up of a closed door moves nothing, so
    // the one start counted below is the opening itself.
    QTest::qWait(50);
    // Nothing is retried.
    QCOMPARE(simulation.board.starts().size(), 1);
    QCOMPARE(errorChanged.count(), error ? 1 : 0);
    // After a refusal the door is still closed and the area counts as accessible; after a stall
    // neither is true.
    QCOMPARE(door.manager.isDoorClosed(), !error);
    QCOMPARE(door.manager.deliveryAreaAccessible(), !error);
    QVERIFY(!door.manager.readyForRequest());
    QCOMPARE(door.provider->failures.contains(qMakePair(int(FC::FailureDaddMicroSwitchPositionError), true)), error);
    // The remaining checks are about recovery, and a refused start leaves no error to recover
    // from.
    if (!error)
        return;
    // Resetting 33056 asks the door to recover: it moves back to an end position and the failure clears.
    simulation.board.setFault(SimulatedDoorBoard::FaultNone);
    LogCatcher log;
    door.provider->recoveryMessages.clear();
    QList<bool> running;
    // Declared after the list, so it is destroyed first and takes the connection with it. The door
    // lives longer than both and could otherwise still write to a list that is gone.
    QObject context;
    connect(&door.manager, &Manager::recoveryIsRunningChanged, &context,
        [&] { running.append(door.manager.recoveryIsRunning()); });
    emit door.provider->microswitchPositionFailureReseted();
    // The first attempt begins within the emit, and the error is cleared at that moment and not
    // when the door has arrived.
    QCOMPARE(log.count("Unblocking attempt nr 1"), 1);
    QVERIFY(!door.manager.doorErrorActive());
    QCOMPARE(door.provider->failures.last(), qMakePair(int(FC::FailureDaddMicroSwitchPositionError), false));
    QTRY_COMPARE(log.count("Unblocking finalized"), 1);
    // The recovery may finish at either end; what counts is that the position is known again.
    QVERIFY(door.manager.isDoorClosed() || door.manager.isDoorOpened());
    QVERIFY(!door.manager.recoveryIsRunning());
    // The failure's name reads recovery in progress while the door recovers, then out of service.
    QCOMPARE(running, (QList<bool> { true, false }));
    QCOMPARE(door.provider->recoveryMessages, (QList<bool> { true, false }));
}

void TestDeliveryAreaDoor::stuckDoorRecovers()
{
    BoardSimulation simulation;
    Door door;
    QVERIFY(door.startClosed());
    door.provider->failures.clear();
    // Whether the recovery runs and the delivery area is accessible, at each recovery report.
    QList<QPair<bool, bool>> reports;
    // Both values are read at the moment of the signal, so the list shows what a listener would
    // see then and not just the final state.
    connect(&door.manager, &Manager::recoveryIsRunningChanged, this, [&] {
        reports.append({ door.manager.recoveryIsRunning(), door.manager.deliveryAreaAccessible() });
    });
    LogCatcher log;
    // The opening gets stuck; the door unblocks itself by moving down, then up as asked.
    simulation.board.setStuckMovements(1);
    door.manager.openDadd(Manager::PROCESS);
    QTRY_COMPARE(log.count("Unblocking finalized"), 1);
    QTRY_VERIFY(door.manager.isDoorOpened());
    // The failure's name follows: recovery in progress, then out of service.
    QCOMPARE(door.provider->recoveryMessages, (QList<bool> { true, false }));
    // When the recovery begins the area is not accessible. When its end is reported the area is
    // accessible already, so a listener can rely on it at once.
    QCOMPARE(reports, (QList<QPair<bool, bool>> { { true, false }, { false, true } }));
    QVERIFY(!door.manager.recoveryIsRunning());
    QVERIFY(!door.manager.doorErrorActive());
    // A door that frees itself raises no position failure, unlike the stalled one that had to be
    // reset from outside.
    QVERIFY(!door.provider->failures.contains(qMakePair(int(FC::FailureDaddMicroSwitchPositionError), true)));
    // Only the first movement sticks: the opening that failed, the way down, and the same opening
    // once more with the same profile.
    QCOMPARE(simulation.board.starts(),
        (QStringList { "start open 80/4000/80/1000", "start close 80/7000/0/0", "start open 80/4000/80/1000" }));
}

void TestDeliveryAreaDoor::autoClose_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("time");
    // s: product selected, u: selection removed, c: cup placed, t: cup taken, n: own cup chosen.
    QTest::newRow("opened") << "" << true << 15;
    // A selected product without a cup stops the timer, so the door stays open while the cup is
    // awaited. The time itself remains 15 s.
    QTest::newRow("selected product without cup") << "s" << false << 15;
    QTest::newRow("selection removed") << "su" << true << 15;
    QTest::newRow("cup placed for the selection") << "sc" << true << 15;
    // The sensor saw the cup go, so the short time of 3 s replaces the usual 15 s.
    QTest::newRow("cup taken") << "ct" << true << 3;
    // The two effects are independent: taking the cup sets the time to 3 s, and the selection
    // without a cup still keeps the timer from running.
    QTest::newRow("cup taken, product still selected") << "cst" << false << 3;
    // Capital N switches the sensor off first. Without one the manager cannot notice the
    // customer's cup and uses 10 s, while with a sensor the time stays 15 s.
    QTest::newRow("own cup without sensor") << "N" << true << 10;
    QTest::newRow("own cup with sensor") << "n" << true << 15;
}

void TestDeliveryAreaDoor::autoClose()
{
    QFETCH(QString, steps);
    QFETCH(bool, running);
    QFETCH(int, time);
    Simulation simulation(true);
    Door door;
    QVERIFY(door.startClosed());
    QVERIFY(door.open());
    RecordingProvider *provider = door.provider;
    // The letters are played in order on a door that is already open; an empty string leaves it as
    // it was opened.
    for (QChar const step : steps) {
        switch (step.toLatin1()) {
        case 's':
            // The field comes before the signal, because the manager reads the provider when the
            // signal arrives.
            provider->selected = true;
            emit provider->productSelectedChanged();
            break;
        case 'u':
            provider->selected = false;
            emit provider->productSelectedChanged();
            break;
        case 'c':
            provider->cup = true;
            emit provider->cupPresenceChanged();
            break;
        case 't':
            provider->cup = false;
            emit provider->cupPresenceChanged();
            break;
        case 'N':
            provider->sensor = false;
            emit provider->noCupPreselectionSelected();
            // The door, already open, refreshes its timer on its next end report.
            door.manager.closeDadd(Manager::PROCESS);
            // The door has to be fully closed before the choice is announced again, so that the
            // second announcement causes a real opening and a new end report.
            QVERIFY(QTest::qWaitFor([&] { return door.manager.isDoorClosed(); }));
            // This time the door starts from closed, and reaching the top starts the timer with
            // the time for an own cup.
            emit provider->noCupPreselectionSelected();
            QVERIFY(QTest::qWaitFor([&] { return door.manager.isDoorOpened(); }));
            break;
        case 'n':
            emit provider->noCupPreselectionSelected();
            break;
        }
    }
    QCOMPARE(door.manager.isAutoCloseTimerActive(), running);
    QCOMPARE(door.manager.currentAutoCloseTime().count(), qint64(time));
}

void TestDeliveryAreaDoor::antiPlay()
{
    Simulation simulation(true);
    Door door;
    QVERIFY(door.startClosed());
    // The manager returns the abstract type. The cast holds because the provider offers the gear
    // model alone, and that door derives from DoorDevice.
    auto *device = static_cast<hardware::dadd::DoorDevice *>(door.manager.doorDevice());
    LogCatcher log;
    // Manual, process, manual: no lengthening.
    device->startManualOpening();
    QTRY_VERIFY(door.manager.isDoorOpened());
    // Opening the door by hand counts as a customer's demand, like a request from USER_UI.
    QVERIFY(door.manager.recentOpeningOnDemand());
    door.manager.closeDadd(Manager::PROCESS);
    QTRY_VERIFY(door.manager.isDoorClosed());
    // This opening by the process stands between two manual ones, so the second of them does not
    // count as in a row and the time stays at 15 s.
    QVERIFY(door.open());
    door.manager.closeDadd(Manager::PROCESS);
    QTRY_VERIFY(door.manager.isDoorClosed());
    device->startManualOpening();
    QTRY_VERIFY(door.manager.isDoorOpened());
    QCOMPARE(door.manager.currentAutoCloseTime().count(), qint64(15));
    // Two in a row: the anti-play time.
    door.manager.closeDadd(Manager::PROCESS);
    QTRY_VERIFY(door.manager.isDoorClosed());
    device->startManualOpening();
    QTRY_VERIFY(door.manager.isDoorOpened());
    // The manual opening before this one was the last opening of any kind, so the anti-play time
    // of 30 s replaces the usual 15 s.
    QCOMPARE(door.manager.currentAutoCloseTime().count(), qint64(30));
    // The text is matched with its number, and once: of the three manual openings only the last
    // lengthens the time.
    QCOMPARE(log.count("DADD - manual opening triggered again in a row - automatic door closing time increased to 30 "
                       "seconds (stop playing!!!)",
                 LogLevel::Info),
        1);
}

void TestDeliveryAreaDoor::disabling()
{
    Simulation simulation(true);
    Door door;
    QVERIFY(door.startClosed());
    QVERIFY(door.open());
    door.provider->failures.clear();
    door.manager.setEnabled(false);
    // Disabling clears the three door failures in this order, whether they had been raised or not,
    // so a door switched off leaves no failure behind on the machine.
    QCOMPARE(door.provider->failures,
        (QList<QPair<int, bool>> { { FC::FailureDaddMicroSwitchPositionError, false },
            { FC::FailureDaddBothMicroPressed, false }, { FC::FailureDaddNoCommunication, false } }));
    QVERIFY(!door.manager.isAutoCloseTimerActive());
    QVERIFY(door.manager.deliveryAreaAccessible());
    // No reaction to the provider or the device any more.
    QSignalSpy status(&door.manager, &Manager::doorStatusChanged);
    emit door.provider->erogationStarted();
    emit door.provider->daddCommunicationWithBoardFailureReseted();
    QTest::qWait(60);
    // Neither the start of a dispensing nor the reset reached the door: it would have begun to
    // close otherwise.
    QCOMPARE(status.count(), 0);
    QVERIFY(door.manager.isDoorOpened());
    // A reset that got through would have restarted the start-up, as in silentDoor(), and the
    // state would read RUNNING.
    QCOMPARE(door.manager.initState(), Manager::SUCCESS);
    // Enabled again, it reacts.
    door.manager.setEnabled(true);
    QTRY_COMPARE(door.manager.initState(), Manager::SUCCESS);
    // The same signal that had no effect above now closes the door, so enabling has restored the
    // connections.
    emit door.provider->erogationStarted();
    QTRY_VERIFY(door.manager.isDoorClosed());
}

void TestDeliveryAreaDoor::disablingDuringStartUp_data()
{
    QTest::addColumn<bool>("simulated");
    // A sound door would end the start-up by enabling the device, a silent one by raising 33058.
    QTest::newRow("sound door") << true;
    QTest::newRow("silent door") << false;
}

void TestDeliveryAreaDoor::disablingDuringStartUp()
{
    QFETCH(bool, simulated);
    Simulation simulation(simulated);
    Door door;
    door.manager.setEnabled(true);
    QCOMPARE(door.manager.initState(), Manager::RUNNING);
    AbstractDoorDevice *device = door.manager.doorDevice();
    // Connected before the door is disabled, so a status asked for by a start-up that went on
    // regardless would be counted.
    QSignalSpy deviceStatus(device, &AbstractDoorDevice::statusChanged);
    door.manager.setEnabled(false);
    // Emptied after the disabling, which itself reports the three failures as cleared. What
    // appears from here on would come from a start-up that was not stopped.
    door.provider->failures.clear();
    // Longer than the silent door's three attempts.
    QTest::qWait(400);
    QVERIFY(door.provider->failures.isEmpty());
    // A start-up broken off by disabling ends as SUCCESS and not as FAILURE, so it leaves no sign
    // of a broken door.
    QCOMPARE(door.manager.initState(), Manager::SUCCESS);
    // The disabled device was never enabled: it asked for no microswitch status.
    QCOMPARE(deviceStatus.count(), 0);
    QCOMPARE(device->status(), AbstractDoorDevice::UNKNOWN);
    // Enabled again, the start-up runs anew.
    door.manager.setEnabled(true);
    QCOMPARE(door.manager.initState(), Manager::RUNNING);
    // The silent door now fails as it would have the first time, which shows that the new start-up
    // really runs to its end.
    QTRY_COMPARE(door.manager.initState(), simulated ? Manager::SUCCESS : Manager::FAILURE);
}

void TestDeliveryAreaDoor::disablingEndsRecovery()
{
    Simulation simulation(true);
    Door door;
    QVERIFY(door.startClosed());
    auto *device = static_cast<hardware::dadd::GearDoorDevice *>(door.manager.doorDevice());
    door.manager.setEnabled(false);
    // Puts the device into the error state directly, without a stalled movement, so that the only
    // open question is whether the reset reaches it.
    device->setErrorActive(true);
    LogCatcher log;
    // Resetting 33056 on a disabled door moves nothing.
    emit door.provider->microswitchPositionFailureReseted();
    QTest::qWait(60);
    // The error stays: clearing it is the first step of a recovery, and none was begun.
    QVERIFY(device->isErrorActive());
    QVERIFY(!device->recoveryIsRunning());
    QCOMPARE(log.count("Unblocking attempt nr"), 0);
    // Enabled again, the reset asks the device to recover.
    door.manager.setEnabled(true);
    QTRY_COMPARE(door.manager.initState(), Manager::SUCCESS);
    emit door.provider->microswitchPositionFailureReseted();
    QCOMPARE(log.count("Unblocking attempt nr 1"), 1);
    // The attempt clears the error within the signal, which the disabled door above did not do.
    QVERIFY(!device->isErrorActive());
}

void TestDeliveryAreaDoor::resetDefaults()
{
    Simulation simulation(true);
    Door door;
    // These values differ from the defaults, so each one that the reset restores can be seen.
    door.manager.setAutoCloseTimeout(std::chrono::seconds(40));
    door.manager.setAutoCloseWithCupSensorTimeout(std::chrono::seconds(8));
    door.manager.setAutoCloseAntiplayTimeout(std::chrono::seconds(90));
    door.manager.setMoveAfterLowerMicroTime(std::chrono::milliseconds(300));
    door.manager.setShowOpenDoorButton(true);
    door.manager.setEnabled(true);
    // The spies come after the setters and thus count only what the reset changes.
    QSignalSpy antiplay(&door.manager, &Manager::autoCloseAntiplayTimeoutChanged);
    QSignalSpy timeout(&door.manager, &Manager::autoCloseTimeoutChanged);
    door.manager.resetDefaults();
    // The reset also switches the door off, so it has to be enabled again after it.
    QVERIFY(!door.manager.enabled());
    QCOMPARE(door.manager.autoCloseTimeout().count(), qint64(15));
    QCOMPARE(door.manager.autoCloseWithCupSensorTimeout().count(), qint64(3));
    QCOMPARE(door.manager.moveAfterLowerMicroTime().count(), qint64(0));
    QVERIFY(!door.manager.showOpenDoorButton());
    // The anti-play time is not part of the reset: it keeps its 90 s and announces nothing.
    QCOMPARE(door.manager.autoCloseAntiplayTimeout().count(), qint64(90));
    QCOMPARE(antiplay.count(), 0);
    QCOMPARE(timeout.count(), 1);
    door.manager.resetDefaults();
    // The second reset finds the defaults in place, so nothing changes and the signal is not
    // repeated.
    QCOMPARE(timeout.count(), 1);
}

// The second column says which condition makes a model ready, the start-up of its board or the cup
// carrier at home. The third says whether reaching that condition is also signalled.
void TestDeliveryAreaDoor::providerReadiness_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("byBoard");
    QTest::addColumn<bool>("signalled");
    QTest::newRow("VeltaMiravel: board start-up") << int(HardwareEnvironment::VeltaMiravel) << true << true;
    QTest::newRow("NewFenzo: board start-up") << int(HardwareEnvironment::NewFenzo) << true << true;
    QTest::newRow("Tamber: cup carrier") << int(HardwareEnvironment::Tamber) << false << true;
    QTest::newRow("Hallvik2300: cup carrier, no signal") << int(HardwareEnvironment::Hallvik2300) << false << false;
}

void TestDeliveryAreaDoor::providerReadiness()
{
    QFETCH(int, model);
    QFETCH(bool, byBoard);
    QFETCH(bool, signalled);
    TimerScale::setFactor(Scale);
    // Puts the factor back on each way out, also when a failed check returns early.
    auto restore = qScopeGuard([] { TimerScale::setFactor(1); });
    SelectionFixture fixture(0, {}, HardwareEnvironment::MachineModel(model));
    ErogationManager *erogation = fixture.machine()->erogationManager();
    // The board start-up waits for a board that never answers.
    QTRY_VERIFY(erogation->state() >= 0);
    QVERIFY(erogation->state() != ErogationManager::StateInitializationDone);
    // Gives all models the same starting point, so that the provider is not ready whichever
    // condition applies.
    erogation->setCupCarrierInHomePosition(false);
    EnvironmentProvider provider;
    QVERIFY(!provider.daddReadyToInitialize());
    QSignalSpy ready(&provider, &EnvironmentProvider::daddReadyToinit);
    // Called twice on purpose: a connection made twice would show as a doubled signal in the
    // counts below.
    provider.makeConnections();
    provider.makeConnections();
    QCOMPARE(ready.count(), 0);

    // Only the model's own condition counts.
    if (byBoard) {
        // The carrier alone does not make such a model ready. It is moved away again, so that the
        // board's condition is tested by itself.
        erogation->setCupCarrierInHomePosition(true);
        QVERIFY(!provider.daddReadyToInitialize());
        erogation->setCupCarrierInHomePosition(false);
        QSignalSpy done(erogation, &ErogationManager::initializationDone);
        QVERIFY(erogation->setState(ErogationManager::StateInitializationDone, true));
        // The end of the initialisation is announced later than the call, so it is awaited before
        // the readiness signal is counted.
        QTRY_COMPARE(done.count(), 1);
    } else {
        erogation->setCupCarrierInHomePosition(true);
    }
    QVERIFY(provider.daddReadyToInitialize());
    // Connected once however often the connections were made.
    QCOMPARE(ready.count(), signalled ? 1 : 0);
    // Already reached: said at once.
    provider.makeConnections();
    // The change gave one signal and this new call a second. On the model without a signal the
    // count stays 0 although the provider is ready, so there readiness has to be asked for.
    QCOMPARE(ready.count(), signalled ? 2 : 0);
}

void TestDeliveryAreaDoor::providerAnswers()
{
    auto settings = std::make_unique<TestCoreSettings>();
    settings->m_hasOwnCupManagement = true;
    SelectionFixture fixture(0, std::move(settings));
    Machine *machine = fixture.machine();
    UserSelectionManager *selection = fixture.manager();
    EnvironmentProvider provider;
    // The test machine offers the gear door alone, so this is the model that enabling would pick.
    QCOMPARE(provider.supportedModels(), QList<DeviceModel> { hardware::dadd::DEVICE_MODEL_GEAR });

    provider.makeConnections();
    provider.makeConnections();
    QSignalSpy selected(&provider, &EnvironmentProvider::productSelectedChanged);
    // What the provider reads at each announced change. The process's first sensor reading is announced as a
    // change too, whenever the sensor's loop gets to it, so the changes are told apart by what they read.
    QList<bool> cupChanges;
    QObject::connect(&provider, &EnvironmentProvider::cupPresenceChanged, &provider,
        [&cupChanges, &provider] { cupChanges << provider.cupPresent(); });
    QVERIFY(!provider.productSelected());
    selection->setSelectedProduct(&fixture.beverage());
    QVERIFY(provider.productSelected());
    QCOMPARE(selected.count(), 1);
    selection->setSelectedProduct(nullptr);
    QVERIFY(!provider.productSelected());
    // Dropping the selection is announced as well, as the same signal carries both directions.
    QCOMPARE(selected.count(), 2);

    // Without an active sensor a cup counts as present.
    fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorOFF);
    // Switched off by the mode, the sensor no longer counts, although the machine itself has not
    // changed.
    QVERIFY(!provider.hasCupSensor());
    QVERIFY(provider.cupPresent());
    fixture.configuration()->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorONexceptJug);
    QVERIFY(provider.hasCupSensor());
    QVERIFY(fixture.createCupSensor());
    // The sensor appeared after the first connections: the next call links it, once.
    provider.makeConnections();
    provider.makeConnections();
    // With an active sensor the reading counts: no cup is seen, whereas the same machine without
    // one reported a cup as present.
    QVERIFY(!provider.cupPresent());
    QVERIFY(fixture.setCupPresent(true));
    QVERIFY(provider.cupPresent());
    // Counts only the changes that read a cup, because an early reading without one may be in the
    // list as well.
    QCOMPARE(cupChanges.count(true), 1);
    QVERIFY(fixture.setCupPresent(false));
    // From the first cup on the list is exact: placed, then taken, each announced once although
    // the connections were made several times.
    QCOMPARE(cupChanges.mid(cupChanges.indexOf(true)), (QList<bool> { true, false }));
    QVERIFY(machine->cupSensorActive());

    // An own-cup recipe waits for the customer's cup: the door is asked for when the wait begins and ends.
    QSignalSpy ownCup(&provider, &EnvironmentProvider::ownCupRequested);
    // Both marks are set before the product is selected, so the selection already finds a recipe
    // that expects the customer's own cup.
    fixture.recipe().setHasCup(true);
    fixture.recipe().setOwnCup(true);
    selection->setSelectedProduct(&fixture.beverage());
    QVERIFY(selection->waitingForCup());
    QCOMPARE(ownCup.count(), 1);
    selection->setSelectedProduct(nullptr);
    // Dropping the product ends the wait, and that is announced by the same signal, so a follower
    // cannot tell the two apart by the signal alone.
    QCOMPARE(ownCup.count(), 2);
}

void TestDeliveryAreaDoor::providerFailures_data()
{
    QTest::addColumn<bool>("again");
    // The machine enters the door failures when it is built; entering them again changes nothing.
    QTest::newRow("door failures of the construction") << false;
    QTest::newRow("door failures entered again") << true;
}

void TestDeliveryAreaDoor::providerFailures()
{
    QFETCH(bool, again);
    SelectionFixture fixture;
    Machine *machine = fixture.machine();
    if (again)
        machine->initDaddFailures();
    EnvironmentProvider provider;
    provider.makeConnections();
    QSignalSpy positionReset(&provider, &EnvironmentProvider::microswitchPositionFailureReseted);
    QSignalSpy communicationReset(&provider, &EnvironmentProvider::daddCommunicationWithBoardFailureReseted);
    QList<FC::FailureID> const ids { FC::FailureDaddMicroSwitchPositionError, FC::FailureDaddBothMicroPressed,
        FC::FailureDaddNoCommunication };
    // Keeps the three door failures out of all that are active, so other failures of the test
    // machine do not disturb the comparison.
    auto active = [machine, &ids] {
        QList<FC::FailureID> found;
        for (FC::FailureID const id : machine->activeFailures())
            if (ids.contains(id))
                found.append(id);
        return found;
    };

    // Raising emits no reset.
    provider.setDaddMicroPositionFailureActive(true);
    provider.setDaddMicroBothPressedFailureActive(true);
    provider.setDaddCommunicationWithBoardFailure(true);
    // The order counts too: the machine lists the failures as they were raised here.
    QCOMPARE(active(), ids);
    QCOMPARE(positionReset.count(), 0);
    QCOMPARE(communicationReset.count(), 0);
    // Works on a failure that is already active, and its blocking mark can be read back from the
    // machine at once.
    provider.setBlockingFailure(FC::FailureDaddBothMicroPressed, true);
    provider.updateRecoveryFailureMessage(true);
    QVERIFY(machine->failure(FC::FailureDaddBothMicroPressed)->isBlocker());
    QCOMPARE(
        machine->failure(FC::FailureDaddMicroSwitchPositionError)->name(), QStringLiteral("DADD recovery in progress"));
    provider.updateRecoveryFailureMessage(false);
    QCOMPARE(machine->failure(FC::FailureDaddMicroSwitchPositionError)->name(), QStringLiteral("DADD out of service"));

    // Each reset is forwarded once; 33057 has no follower.
    provider.setDaddMicroBothPressedFailureActive(false);
    // Clearing the failure for both switches pressed must not look like one of the other two, or
    // the door would start a recovery or a new start-up.
    QCOMPARE(positionReset.count(), 0);
    QCOMPARE(communicationReset.count(), 0);
    // These two are the ones the door manager follows: the first starts a recovery, the second a
    // new start-up.
    provider.setDaddMicroPositionFailureActive(false);
    provider.setDaddCommunicationWithBoardFailure(false);
    QCOMPARE(active(), QList<FC::FailureID>());
    QCOMPARE(positionReset.count(), 1);
    QCOMPARE(communicationReset.count(), 1);
}

void TestDeliveryAreaDoor::providerForwarding()
{
    SelectionFixture fixture;
    Machine *machine = fixture.machine();
    ErogationManager *erogation = machine->erogationManager();
    UserSelectionManager *selection = fixture.manager();
    RecipeCustomization *noCup = fixture.beverages().addCustomization(RecipeCustomization::NoCup, 2, 0, 0, 0);
    EnvironmentProvider provider;
    provider.makeConnections();
    provider.makeConnections();
    QSignalSpy preselection(&provider, &EnvironmentProvider::noCupPreselectionSelected);
    QSignalSpy started(&provider, &EnvironmentProvider::erogationStarted);
    QSignalSpy ended(&provider, &EnvironmentProvider::erogationEnded);
    QSignalSpy failed(&provider, &EnvironmentProvider::erogationFailed);
    QSignalSpy carrier(&provider, &EnvironmentProvider::cupCarrierNotReady);

    // The no-cup choice is announced with the next price; the machine's cup is not.
    selection->setSelectedProduct(&fixture.beverage());
    // The choice is made on the customization of the selected recipe, which is looked up there by
    // its type, and not on the object added to the test data above.
    RecipeCustomization *chosen = selection->selectedCustomRecipe()->customizationByType(RecipeCustomization::NoCup);
    QVERIFY(chosen);
    QVERIFY(noCup);
    QCOMPARE(preselection.count(), 0);
    chosen->setCurrentChoiceIndex(1);
    // Awaited, because the announcement comes only with the next price and not with the choice
    // itself.
    QTRY_COMPARE(preselection.count(), 1);
    chosen->setCurrentChoiceIndex(0);
    // Leaves time for an announcement that must not come when the customer goes back to the
    // machine's cup.
    QTest::qWait(20);
    QCOMPARE(preselection.count(), 1);
    selection->setSelectedProduct(nullptr);

    // A start of the machine without a product of the dispensing manager is not the door's.
    emit machine->erogationStarted();
    QCOMPARE(started.count(), 0);
    // A real dispensing sets the product first, so this start is passed on, and once in spite of
    // the doubled connections.
    QVERIFY(machine->erogate(&fixture.beverage(), &fixture.recipe()));
    QCOMPARE(started.count(), 1);

    // The take-cup report opens the door, except during a component test.
    auto *protocol = erogation->erogationProtocol();
    erogation->setComponentTest(true);
    emit protocol->erogationTakeCup();
    // During a component test the take-cup report is held back; the same report is passed on as
    // soon as the test mode is off.
    QCOMPARE(ended.count(), 0);
    erogation->setComponentTest(false);
    emit protocol->erogationTakeCup();
    QCOMPARE(ended.count(), 1);
    emit protocol->erogationFailed();
    QCOMPARE(failed.count(), 1);
    // The carrier leaving its home position is what makes it not ready, and the provider reports
    // it within the call.
    erogation->setCupCarrierInHomePosition(false);
    QVERIFY(!erogation->isCupCarrierReady());
    QCOMPARE(carrier.count(), 1);

    // Toasts reach the screen through the core environment.
    provider.displayToast(QStringLiteral("Porte bloquée"));
    // The cast presumes that the global environment is the test one, which keeps the toasts in a
    // list. The text has to arrive unchanged, accent included.
    QCOMPARE(
        static_cast<TestCoreEnvironment *>(gCoreEnv)->plainToasts, QStringList { QStringLiteral("Porte bloquée") });
}

// The machine's own door, on the simulated door protocol: closed when a dispensing starts, opened at the
// protocol's take-cup report.
void TestDeliveryAreaDoor::cycleAroundDispensing()
{
    // Comes before the fixture, so the machine's own door finds the simulated protocol and the
    // short timers, and they outlast the machine.
    Simulation simulation(true);
    // This model is ready through its cup carrier, as providerReadiness() shows, so the case does
    // not depend on the start-up of a board.
    SelectionFixture fixture(0, {}, HardwareEnvironment::Tamber);
    Machine *machine = fixture.machine();
    ErogationManager *erogation = machine->erogationManager();
    Manager *door = erogation->daddManager();
    QTRY_VERIFY(erogation->state() >= 0);
    // The condition that the door's start-up waits for. It is met before the door is enabled, so
    // the start-up can begin at once.
    erogation->setCupCarrierInHomePosition(true);
    door->setDeviceModel(DeviceModel::DEVICE_MODEL_GEAR);
    door->setEnabled(true);
    QTRY_VERIFY(door->initState() == Manager::SUCCESS && door->isDoorClosed());
    // Opened first, so that the closing at the start of the dispensing is a real movement and not
    // the state left by the start-up.
    door->openDadd(Manager::PROCESS);
    QTRY_VERIFY(door->isDoorOpened());

    QVERIFY(machine->erogate(&fixture.beverage(), &fixture.recipe()));
    QTRY_VERIFY(door->isDoorClosed());
    // No real dispensing reports its end here, so the case emits the report itself.
    emit erogation->erogationProtocol()->erogationTakeCup();
    QTRY_VERIFY(door->isDoorOpened());
    // The door is open and its auto-close timer running. Disabling stops both the timer and the
    // reactions before the machine is taken apart.
    door->setEnabled(false);
}

QTEST_GUILESS_MAIN(TestDeliveryAreaDoor)
#include "tst_deliveryareadoor.moc"
