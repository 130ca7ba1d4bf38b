/*
 * Drives the cable and gear door devices against a simulated board that answers their requests,
 * records them as text and can be told to stay silent, reject a movement or get stuck. init()
 * makes a fresh board for every test and row, bringUp() puts a device on it and waits for a
 * settled status, and cleanup() destroys both. The tests send reports by emitting the board's own
 * signals, or let the board run a movement, and then compare statuses, recorded motor starts,
 * signals and log lines. The timer scale is static in the device class and so shared by all
 * devices.
 */
#include "LogLineCount.h"
#include "LogTestHelpers.h"
#include "SimulatedDoorBoard.h"

#include "EventGroupHandler.h"
#include "dadd/CableDoorDevice.h"
#include "dadd/GearDoorDevice.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace hardware::dadd;

namespace {

// Every door timer runs at this fraction of its service value.
constexpr double TimerScale = 0.02;
// Upper limit in real milliseconds for the waits, not scaled. A wait ends as soon as its condition
// holds, so the limit costs time only in a failing test.
constexpr int Patience = 20000;

// The door statuses a device went through, from its statusChanged() signals.
class StatusTrail : public QObject
{
public:
    // The status is read inside the handler, at the moment of the change. The list starts empty,
    // so the status the device already has is not part of it.
    explicit StatusTrail(AbstractDoorDevice &device)
    {
        connect(&device, &AbstractDoorDevice::statusChanged, this,
            [this, &device] { statuses.append(int(device.status())); });
    }
    QList<int> statuses;
};

std::unique_ptr<DoorDevice> makeDevice(QString const &mechanism, DoorDeviceProtocol *protocol)
{
    // Any name but gear gives the cable door. The device works on the given board pointer, so the
    // caller keeps the board alive longer.
    if (mechanism == QLatin1String("gear"))
        return std::make_unique<GearDoorDevice>(protocol);
    return std::make_unique<CableDoorDevice>(protocol);
}

} // namespace

class TestDoorDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void statusTable_data();
    void statusTable();
    void wrongStatusRequestsOnlyLog();
    void sameSwitchReportRequestsNothing();
    void setStatusOnlyOnChange();
    void firmwareVersionAlwaysReported();
    void openAndClose_data();
    void openAndClose();
    void rejectedMovement();
    void doorFoundOpenRunsTheInitPhase();
    void pushedOpenByHand_data();
    void pushedOpenByHand();
    void initParameters_data();
    void initParameters();
    void rejectedParameterFailsTheGroup();

    void cableRecoveryAfterMotorError();
    void cableGivesUpAndIsTriggeredAgain();

    void gearSafety();
    void gearWarningAtEndPositionThenRetry();
    void gearUnblocksAStuckDoor();
    void gearBlockedForGood();
    void gearEntrance();

private:
    // A device on the simulated board, enabled and settled at the board's door position.
    DoorDevice &bringUp(QString const &mechanism, SimulatedDoorBoard::Position position);

    QTemporaryDir m_dir;
    std::unique_ptr<SimulatedDoorBoard> m_board;
    std::unique_ptr<DoorDevice> m_device;
};

void TestDoorDevice::initTestCase()
{
    // The warning events go to the event log, which needs the path table.
    QVERIFY(m_dir.isValid());
    initTestPaths(m_dir);
    AbstractDoorDevice::setTimerScale(TimerScale);
}

void TestDoorDevice::init()
{
    // gearWarningAtEndPositionThenRetry() changes the scale, and a failed check there can return
    // before it is put back.
    AbstractDoorDevice::setTimerScale(TimerScale);
    m_board = std::make_unique<SimulatedDoorBoard>();
}

void TestDoorDevice::cleanup()
{
    // The device still points to the board, so it goes first.
    m_device.reset();
    m_board.reset();
}

DoorDevice &TestDoorDevice::bringUp(QString const &mechanism, SimulatedDoorBoard::Position position)
{
    // The position is set before enable(), so that the first reports the device gets already
    // describe it.
    m_board->place(position);
    m_device = makeDevice(mechanism, m_board.get());
    m_device->enable();
    AbstractDoorDevice::DoorStatus const expected = position == SimulatedDoorBoard::PositionClosed
        ? AbstractDoorDevice::CLOSED
        : position == SimulatedDoorBoard::PositionOpen ? AbstractDoorDevice::OPEN_FULLY
                                                       : AbstractDoorDevice::OPEN_PARTIALLY;
    // QVERIFY cannot be used in a function that returns a value, as it expands to a bare return. A
    // door that does not settle only gives a warning here, and it is left to the calling test's
    // checks to fail.
    if (!QTest::qWaitFor([&] { return m_device->status() == expected; }, Patience))
        qWarning("the door did not settle");
    return *m_device;
}

void TestDoorDevice::statusTable_data()
{
    // The numbers are cast to the board's enums: for a switch 0 is released, 1 pressed and 2
    // invalid; for the motor 0 is stopped, 1 running and 2 error, and 7 is no known value.
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("motor");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("error");
    QTest::newRow("both invalid") << 2 << 2 << 0 << int(AbstractDoorDevice::UNKNOWN) << false;
    QTest::newRow("upper invalid") << 1 << 2 << 0 << int(AbstractDoorDevice::UNKNOWN) << false;
    // Both switches pressed contradict each other and outrank the motor: neither running nor error
    // shows through, and the error flag stays off.
    QTest::newRow("both pressed, running") << 1 << 1 << 1 << int(AbstractDoorDevice::UNKNOWN) << false;
    QTest::newRow("both pressed, error") << 1 << 1 << 2 << int(AbstractDoorDevice::UNKNOWN) << false;
    QTest::newRow("lower pressed, running") << 1 << 0 << 1 << int(AbstractDoorDevice::MOVING) << false;
    QTest::newRow("lower pressed") << 1 << 0 << 0 << int(AbstractDoorDevice::CLOSED) << false;
    QTest::newRow("upper pressed") << 0 << 1 << 0 << int(AbstractDoorDevice::OPEN_FULLY) << false;
    // A motor error does not change the position: lower 1, upper 0 and motor 2 give CLOSED from
    // the switches and raise the flag beside it.
    QTest::newRow("lower pressed, motor error") << 1 << 0 << 2 << int(AbstractDoorDevice::CLOSED) << true;
    QTest::newRow("unknown motor value") << 0 << 1 << 7 << int(AbstractDoorDevice::OPEN_FULLY) << false;
}

void TestDoorDevice::statusTable()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, motor);
    QFETCH(int, status);
    QFETCH(bool, error);
    // The board answers nothing, so the reports emitted below are the only ones that reach the
    // device.
    m_board->setFault(SimulatedDoorBoard::FaultSilent);
    GearDoorDevice device(m_board.get());
    device.enable();
    QCOMPARE(device.status(), AbstractDoorDevice::UNKNOWN);
    emit m_board->lowerMicroswitchStatusChanged(MicroswitchStatus(lower));
    emit m_board->upperMicroswitchStatusChanged(MicroswitchStatus(upper));
    // The switches alone change nothing: the motor status report does.
    QCOMPARE(device.status(), AbstractDoorDevice::UNKNOWN);
    emit m_board->motorStatusChanged(MotorStatus(motor));
    QCOMPARE(int(device.status()), status);
    QCOMPARE(device.isErrorActive(), error);
    QCOMPARE(device.isMicroswitchStatusValid(), status != AbstractDoorDevice::UNKNOWN);
}

void TestDoorDevice::wrongStatusRequestsOnlyLog()
{
    DoorDevice &device = bringUp(QStringLiteral("cable"), SimulatedDoorBoard::PositionClosed);
    LogLineCatcher log;
    device.closeDoor(AbstractDoorDevice::PROFILE_CLOSE);
    QCOMPARE(
        countLines(log,
            QStringLiteral("virtual void hardware::dadd::DoorDevice::closeDoor(hardware::dadd::AbstractDoorDevice::"
                           "MovementProfileType) Dadd is either moving or already closed!")),
        1);

    // A silent board: the manual opening the door starts now never runs.
    m_board->setFault(SimulatedDoorBoard::FaultSilent);
    // Lower released with upper still released and the motor stopped puts the door between its
    // ends.
    emit m_board->lowerMicroswitchStatusChanged(MICROSWITCH_RELEASED);
    emit m_board->motorStatusChanged(MOTOR_STOPPED);
    QCOMPARE(device.status(), AbstractDoorDevice::OPEN_PARTIALLY);
    // Counted after the reports, so that a start they set off is not taken for one of the requests
    // below.
    int const startsBefore = m_board->starts().size();
    device.openDoor(AbstractDoorDevice::PROFILE_OPEN);
    device.closeDoor(AbstractDoorDevice::PROFILE_CLOSE);
    QCOMPARE(m_board->starts().size(), startsBefore);
    QCOMPARE(countLines(log, QStringLiteral("Dadd is either moving or already fully open!")), 1);
    // One line comes from the request on the closed door at the top, the other from this one.
    QCOMPARE(countLines(log, QStringLiteral("Dadd is either moving or already closed!")), 2);

    // While the motor runs, requests start nothing and log nothing of their own.
    emit m_board->lowerMicroswitchStatusChanged(MICROSWITCH_PRESSED);
    emit m_board->motorStatusChanged(MOTOR_RUNNING);
    QCOMPARE(device.status(), AbstractDoorDevice::MOVING);
    // Both are called directly, past the checks of openDoor(), so the refusal has to come from
    // these methods themselves.
    device.moveMotor(DIRECTION_OPEN, AbstractDoorDevice::PROFILE_OPEN);
    device.startManualOpening();
    QCOMPARE(m_board->starts().size(), startsBefore);
}

void TestDoorDevice::sameSwitchReportRequestsNothing()
{
    bringUp(QStringLiteral("cable"), SimulatedDoorBoard::PositionClosed);
    QTest::qWait(50);
    int const statusRequests = m_board->requests.count(QStringLiteral("status"));
    // Both reports repeat what the device already knows, since the closed door has the lower
    // switch pressed and the upper released.
    emit m_board->lowerMicroswitchStatusChanged(MICROSWITCH_PRESSED);
    emit m_board->upperMicroswitchStatusChanged(MICROSWITCH_RELEASED);
    QTest::qWait(50);
    QCOMPARE(m_board->requests.count(QStringLiteral("status")), statusRequests);
    emit m_board->upperMicroswitchStatusChanged(MICROSWITCH_PRESSED);
    QTRY_COMPARE_WITH_TIMEOUT(m_board->requests.count(QStringLiteral("status")), statusRequests + 1, Patience);
}

void TestDoorDevice::setStatusOnlyOnChange()
{
    m_board->setFault(SimulatedDoorBoard::FaultSilent);
    CableDoorDevice device(m_board.get());
    QSignalSpy changed(&device, &AbstractDoorDevice::statusChanged);
    LogLineCatcher log;
    device.setStatus(AbstractDoorDevice::CLOSED);
    device.setStatus(AbstractDoorDevice::MOVING);
    device.setStatus(AbstractDoorDevice::MOVING);
    // UNKNOWN to CLOSED and CLOSED to MOVING are two changes; the second MOVING is ignored. That
    // is also why the previous status is still CLOSED and not MOVING.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(device.previousStatus(), AbstractDoorDevice::CLOSED);
    QCOMPARE(
        countLines(log,
            QStringLiteral("void hardware::dadd::AbstractDoorDevice::setStatus(hardware::dadd::AbstractDoorDevice::"
                           "DoorStatus) Door Current status: MOVING")),
        1);
    QSignalSpy error(&device, &AbstractDoorDevice::errorActiveChanged);
    device.setErrorActive(true);
    device.setErrorActive(true);
    QCOMPARE(error.count(), 1);
}

void TestDoorDevice::firmwareVersionAlwaysReported()
{
    CableDoorDevice device(m_board.get());
    QSignalSpy fetched(&device, &AbstractDoorDevice::firmwareVersionFetched);
    device.fetchFirmwareVersion();
    QTRY_COMPARE_WITH_TIMEOUT(fetched.count(), 1, Patience);
    QCOMPARE(device.firmwareVersionText(), QStringLiteral("1.12"));
    // The version is the same the second time, yet the signal has to come again, so that a caller
    // can wait for it after every fetch.
    device.fetchFirmwareVersion();
    QTRY_COMPARE_WITH_TIMEOUT(fetched.count(), 2, Patience);
}

void TestDoorDevice::openAndClose_data()
{
    QTest::addColumn<QString>("mechanism");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    // Text as the board records it: the direction followed by the movement profile, whose first
    // number is the profile's speed1. Cable and gear differ in both directions.
    QTest::newRow("cable") << "cable"
                           << "start open 90/4000/90/6000"
                           << "start close 50/4000/50/2000";
    QTest::newRow("gear") << "gear"
                          << "start open 80/4000/80/1000"
                          << "start close 80/500/50/4500";
}

void TestDoorDevice::openAndClose()
{
    QFETCH(QString, mechanism);
    QFETCH(QString, open);
    QFETCH(QString, close);
    DoorDevice &device = bringUp(mechanism, SimulatedDoorBoard::PositionClosed);
    QCOMPARE(device.motorStatusRequestDelay(), 75);
    StatusTrail trail(device);
    QSignalSpy timeouts(&device, &AbstractDoorDevice::motorMovementTimeout);
    bool sawOpening = false;
    // doorOpening() has to be caught during the movement, so it is sampled at each status change.
    connect(&device, &AbstractDoorDevice::statusChanged, this, [&] { sawOpening |= device.doorOpening(); });

    device.openDoor(AbstractDoorDevice::PROFILE_OPEN);
    // Supervision begins with the request itself, before the board has reported any motion, and is
    // over once the end position is reached.
    QVERIFY(device.isMovementSupervised());
    QTRY_COMPARE_WITH_TIMEOUT(device.status(), AbstractDoorDevice::OPEN_FULLY, Patience);
    QVERIFY(!device.isMovementSupervised());
    QVERIFY(sawOpening);
    QVERIFY(device.doorMoved());
    device.closeDoor(AbstractDoorDevice::PROFILE_CLOSE);
    QTRY_COMPARE_WITH_TIMEOUT(device.status(), AbstractDoorDevice::CLOSED, Patience);
    QCOMPARE(device.recentDirection(), DIRECTION_CLOSE);
    QCOMPARE(trail.statuses,
        (QList<int> { AbstractDoorDevice::MOVING, AbstractDoorDevice::OPEN_FULLY, AbstractDoorDevice::MOVING,
            AbstractDoorDevice::CLOSED }));
    QCOMPARE(m_board->starts(), (QStringList { open, close }));
    QVERIFY(!device.isErrorActive());
    QCOMPARE(timeouts.count(), 0);
    // The handler writes to a local variable but is tied to the test object, which outlives it, so
    // the connection is cut before the function returns.
    disconnect(&device, &AbstractDoorDevice::statusChanged, this, nullptr);
}

void TestDoorDevice::rejectedMovement()
{
    DoorDevice &device = bringUp(QStringLiteral("cable"), SimulatedDoorBoard::PositionClosed);
    m_board->setFault(SimulatedDoorBoard::FaultReject);
    QSignalSpy rejected(&device, &AbstractDoorDevice::motorRequestRejected);
    int const statusRequests = m_board->requests.count(QStringLiteral("status"));
    device.openDoor(AbstractDoorDevice::PROFILE_OPEN);
    QTRY_COMPARE_WITH_TIMEOUT(rejected.count(), 1, Patience);
    // A rejected request ends supervision, so no time-out follows for a movement that never began.
    // One further status request is all that the rejection leads to.
    QVERIFY(!device.isMovementSupervised());
    QCOMPARE(m_board->requests.count(QStringLiteral("status")), statusRequests + 1);
    QCOMPARE(device.status(), AbstractDoorDevice::CLOSED);
    QCOMPARE(device.recentDirection(), DIRECTION_OPEN); // the initial value: no movement was accepted
}

void TestDoorDevice::doorFoundOpenRunsTheInitPhase()
{
    LogLineCatcher log;
    m_board->place(SimulatedDoorBoard::PositionOpen);
    m_device = makeDevice(QStringLiteral("cable"), m_board.get());
    // The spy must listen before enable(), which sets off the phase, and so the device is not made
    // by bringUp() here.
    QSignalSpy ended(m_device.get(), &AbstractDoorDevice::initPhaseEnded);
    m_device->enable();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, Patience);
    QCOMPARE(m_device->status(), AbstractDoorDevice::CLOSED);
    QVERIFY(!m_device->isInitPhaseRunning());
    // The door is already open, yet it is driven up first and then down, so the phase ends in the
    // closed position.
    QCOMPARE(m_board->starts().size(), 2);
    QVERIFY(m_board->starts().at(0).startsWith(QStringLiteral("start open 80/7000/0/0")));
    QCOMPARE(m_board->starts().at(1), QStringLiteral("start close 50/4000/50/2000"));
    QCOMPARE(
        countLines(log, QStringLiteral("void hardware::dadd::DoorDevice::startInitPhase() Init phase started")), 1);
    QCOMPARE(countLines(log, QStringLiteral("void hardware::dadd::DoorDevice::moveMotorUpAndDown() Move motor up")), 1);
    QCOMPARE(
        countLines(log, QStringLiteral("hardware::dadd::DoorDevice::moveMotorUpAndDown()::<lambda()> Move motor down")),
        1);
    // A second init phase while one runs does nothing.
    m_device->setInitPhaseRunning(true);
    // The flag set by hand stands for a running phase, so the single line counted below is still
    // the one from the real phase.
    m_device->startInitPhase();
    QCOMPARE(countLines(log, QStringLiteral("Init phase started")), 1);
}

void TestDoorDevice::pushedOpenByHand_data()
{
    QTest::addColumn<QString>("mechanism");
    QTest::newRow("cable") << "cable";
    QTest::newRow("gear") << "gear";
}

void TestDoorDevice::pushedOpenByHand()
{
    QFETCH(QString, mechanism);
    DoorDevice &device = bringUp(mechanism, SimulatedDoorBoard::PositionClosed);
    QSignalSpy manual(&device, &AbstractDoorDevice::manualOpeningTriggered);
    m_board->pushTo(SimulatedDoorBoard::PositionMiddle);
    QTRY_COMPARE_WITH_TIMEOUT(manual.count(), 1, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(device.status(), AbstractDoorDevice::OPEN_FULLY, Patience);
    QCOMPARE(m_board->starts().size(), 1);
    // speed1 tells the mechanisms apart: 90 is the cable profile, otherwise the gear text is
    // expected. Being the same text as in openAndClose(), it shows that the pushed door uses the
    // normal opening profile.
    QCOMPARE(m_board->starts().first(),
        device.motorMovementProfile(AbstractDoorDevice::PROFILE_OPEN).speed1 == 90
            ? QStringLiteral("start open 90/4000/90/6000")
            : QStringLiteral("start open 80/4000/80/1000"));
}

void TestDoorDevice::initParameters_data()
{
    QTest::addColumn<QString>("mechanism");
    QTest::addColumn<QList<int>>("supported");
    QTest::addColumn<QStringList>("sent");
    QList<int> const can { 1, 0, 4, 6, 11 };
    QList<int> const dodivevav { 1, 0, 2 };
    // Each request reads type:number=value, where the number is the one the board uses for the
    // type: type 4 goes out as number 2 with the value 3000.
    QTest::newRow("cable over CAN") << "cable" << can << QStringList { "param 4:2=3000", "param 6:4=0" };
    QTest::newRow("gear over CAN") << "gear" << can << QStringList { "param 6:4=1", "param 11:9=100" };
    // The device sends a parameter only if the board supports its type. Without types 4 and 6 the
    // cable door sends type 2 instead.
    QTest::newRow("cable over Dodivevav") << "cable" << dodivevav << QStringList { "param 2:2=60" };
    // Nothing to send is a success too, so a board without matching parameters does not block the
    // group.
    QTest::newRow("gear over Dodivevav") << "gear" << dodivevav << QStringList {};
}

void TestDoorDevice::initParameters()
{
    QFETCH(QString, mechanism);
    QFETCH(QList<int>, supported);
    QFETCH(QStringList, sent);
    QList<DeviceParameterType> types;
    for (int const type : qAsConst(supported))
        types.append(DeviceParameterType(type));
    m_board->setSupportedParameters(types);
    // The device is not enabled, so no status requests mix with the parameters and the whole
    // request list can be compared.
    m_device = makeDevice(mechanism, m_board.get());
    tools::EventGroupHandler handler(2, std::chrono::seconds(5));
    QSignalSpy success(&handler, &tools::EventGroupHandler::success);
    QSignalSpy failure(&handler, &tools::EventGroupHandler::failure);
    m_device->addInitEvents(handler);
    handler.start();
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, Patience);
    QCOMPARE(failure.count(), 0);
    QCOMPARE(m_board->requests, sent);
}

void TestDoorDevice::rejectedParameterFailsTheGroup()
{
    m_board->setSupportedParameters({ DeviceParameterType(4) });
    m_board->setParameterAnswer(COMMAND_REJECTED);
    CableDoorDevice device(m_board.get());
    tools::EventGroupHandler handler(2, std::chrono::seconds(5));
    QSignalSpy failure(&handler, &tools::EventGroupHandler::failure);
    device.addInitEvents(handler);
    handler.start();
    QTRY_COMPARE_WITH_TIMEOUT(failure.count(), 1, Patience);
    // The handler was made with 2 as its first argument, and the rejected parameter goes out twice
    // before the group fails. Type 6 is not supported by this board and does not appear.
    QCOMPARE(m_board->requests, (QStringList { "param 4:2=3000", "param 4:2=3000" }));
    // Any parameter type reaches the board, the ones without a board number as 100.
    device.setParameter(DeviceParameterType(7), 5);
    QCOMPARE(m_board->requests.last(), QStringLiteral("param 7:100=5"));
}

void TestDoorDevice::cableRecoveryAfterMotorError()
{
    DoorDevice &device = bringUp(QStringLiteral("cable"), SimulatedDoorBoard::PositionClosed);
    auto &cable = static_cast<CableDoorDevice &>(device);
    LogLineCatcher log;
    QSignalSpy success(&device, &DoorDevice::recoverySuccess);
    QSignalSpy running(&device, &AbstractDoorDevice::recoveryIsRunningChanged);
    // The board's own state is set as well, so that its answers to status requests agree with the
    // reports emitted below.
    m_board->setMotor(MOTOR_ERROR);
    // Every report schedules a start; the procedure starts once, and the board's own reports while it
    // runs start nothing either.
    emit m_board->motorStatusChanged(MOTOR_ERROR);
    emit m_board->motorStatusChanged(MOTOR_ERROR);
    QVERIFY(device.isErrorActive());
    QTRY_VERIFY_WITH_TIMEOUT(cable.recoveryIsRunning(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, Patience);
    QCOMPARE(countLines(log, QStringLiteral("Starting recovery procedure")), 1);
    QCOMPARE(countLines(log, QStringLiteral("Dadd recovery success")), 1);
    QVERIFY(!device.isErrorActive());
    QVERIFY(!cable.recoveryIsRunning());
    QCOMPARE(cable.recoveryAttempt(), 0);
    QCOMPARE(device.status(), AbstractDoorDevice::CLOSED);
    // A recovery is one full cycle, open with the init profile and then close, and success means
    // that the closed position was reached with no error left.
    QCOMPARE(m_board->starts(), (QStringList { "start open 80/7000/0/0", "start close 50/4000/50/2000" }));

    QCOMPARE(running.count(), 2);
    // Later closings are no new success.
    device.openDoor(AbstractDoorDevice::PROFILE_OPEN);
    QTRY_COMPARE_WITH_TIMEOUT(device.status(), AbstractDoorDevice::OPEN_FULLY, Patience);
    device.closeDoor(AbstractDoorDevice::PROFILE_CLOSE);
    QTRY_COMPARE_WITH_TIMEOUT(device.status(), AbstractDoorDevice::CLOSED, Patience);
    QCOMPARE(success.count(), 1);
}

void TestDoorDevice::cableGivesUpAndIsTriggeredAgain()
{
    DoorDevice &device = bringUp(QStringLiteral("cable"), SimulatedDoorBoard::PositionClosed);
    auto &cable = static_cast<CableDoorDevice &>(device);
    LogLineCatcher log;
    QSignalSpy timeouts(&device, &AbstractDoorDevice::motorMovementTimeout);
    m_board->setFault(SimulatedDoorBoard::FaultStuck);
    device.openDoor(AbstractDoorDevice::PROFILE_OPEN);
    QTRY_COMPARE_WITH_TIMEOUT(timeouts.count(), 1, Patience);
    QVERIFY(device.isErrorActive());
    QTRY_VERIFY_WITH_TIMEOUT(cable.recoveryIsRunning(), Patience);
    // The first attempts come 20 seconds apart, which at the scale of 0.02 is 400 ms.
    QCOMPARE(cable.recoveryInterval(), AbstractDoorDevice::scaledMs(20000));
    // Attempt 6 is where the pace drops to one in 40 seconds, 800 ms here. Ten attempts thus take
    // some seconds even when scaled, hence the longer limit of 60 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(countLines(log, QStringLiteral("Recovery attempt nr 6")), 1, 60000);
    QCOMPARE(cable.recoveryInterval(), AbstractDoorDevice::scaledMs(40000));
    QCOMPARE(
        countLines(log,
            QStringLiteral("void hardware::dadd::CableDoorDevice::makeRecoveryAttempt() Changing recovery attempts "
                           "frequency from 20 seconds to 40 seconds")),
        1);
    QTRY_VERIFY_WITH_TIMEOUT(cable.isRecoveryAbandoned(), 60000);
    QCOMPARE(
        countLines(log, LogLevel::Warning,
            QStringLiteral("void hardware::dadd::CableDoorDevice::makeRecoveryAttempt() Dadd recovery procedure done "
                           "10 attempts. Dadd is probably dead")),
        1);
    QCOMPARE(countLines(log, QStringLiteral("Recovery attempt nr")), 10);
    // Giving up resets the attempt counter but leaves the error on, and the door stays abandoned,
    // so later motor errors do not start over.
    QVERIFY(!cable.recoveryIsRunning());
    QCOMPARE(cable.recoveryAttempt(), 0);
    QVERIFY(device.isErrorActive());
    // The attempts opened with the init profile (one may find the motor still running on a loaded machine);
    // the stuck door never closed.
    QVERIFY(m_board->starts().count(QStringLiteral("start open 80/7000/0/0")) >= 8);
    QCOMPARE(m_board->starts().filter(QStringLiteral("start close")).size(), 0);

    // Given up: a new motor error starts nothing.
    emit m_board->motorStatusChanged(MOTOR_ERROR);
    QTest::qWait(100);
    QCOMPARE(countLines(log, QStringLiteral("Starting recovery procedure")), 1);

    // The door is mended; a triggered recovery starts again from attempt 1 at the 20-second pace.
    m_board->setFault(SimulatedDoorBoard::FaultNone);
    QSignalSpy success(&device, &DoorDevice::recoverySuccess);
    cable.triggerRecovery();
    // Triggering clears the abandoned state and makes attempt 1 within the call, so these values
    // can be checked without waiting.
    QVERIFY(!cable.isRecoveryAbandoned());
    QCOMPARE(cable.recoveryAttempt(), 1);
    QCOMPARE(cable.recoveryInterval(), AbstractDoorDevice::scaledMs(20000));
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, Patience);
    QCOMPARE(device.status(), AbstractDoorDevice::CLOSED);
    QVERIFY(!device.isErrorActive());
}

void TestDoorDevice::gearSafety()
{
    DoorDevice &device = bringUp(QStringLiteral("gear"), SimulatedDoorBoard::PositionClosed);
    auto &gear = static_cast<GearDoorDevice &>(device);
    QSignalSpy safety(&device, &DoorDevice::safety);
    QSignalSpy procedures(&gear, &GearDoorDevice::backupProceduresChanged);
    emit m_board->safetyReport(ACTIVITY_INACTIVE);
    QCOMPARE(gear.safetyProcedureStatus(), GearDoorDevice::PROCEDURE_INACTIVE);
    emit m_board->safetyReport(ACTIVITY_ACTIVE);
    QVERIFY(device.isErrorActive());
    QCOMPARE(gear.safetyProcedureStatus(), GearDoorDevice::PROCEDURE_ACTIVE);
    QVERIFY(gear.recoveryIsRunning());
    QVERIFY(!gear.entranceAvailable());
    // The motor error ends the procedure that the safety report began, and only then is the signal
    // sent. That makes two changes, active and inactive; the second motor error finds no procedure
    // to end, so the signal count stays at 1.
    emit m_board->motorStatusChanged(MOTOR_ERROR);
    QCOMPARE(safety.count(), 1);
    QVERIFY(gear.backupProceduresInactive());
    QCOMPARE(procedures.count(), 2);
    emit m_board->motorStatusChanged(MOTOR_ERROR);
    QCOMPARE(safety.count(), 1);
    QVERIFY(gear.isErrorRetryRunning());
}

void TestDoorDevice::gearWarningAtEndPositionThenRetry()
{
    DoorDevice &device = bringUp(QStringLiteral("gear"), SimulatedDoorBoard::PositionClosed);
    auto &gear = static_cast<GearDoorDevice &>(device);
    // The door has to be at its end with opening as the last direction, as the warning line below
    // names that direction.
    device.openDoor(AbstractDoorDevice::PROFILE_OPEN);
    QTRY_COMPARE_WITH_TIMEOUT(device.status(), AbstractDoorDevice::OPEN_FULLY, Patience);
    LogLineCatcher log;
    QSignalSpy running(&device, &AbstractDoorDevice::recoveryIsRunningChanged);
    // What the door answers at each recovery report.
    QList<bool> reports;
    // Ends the connection when the function returns; declared after the list that the handler
    // fills, so it is destroyed before it.
    QObject context;
    connect(&device, &AbstractDoorDevice::recoveryIsRunningChanged, &context,
        [&] { reports.append(device.recoveryIsRunning()); });
    // A short retry period for this case only: the movements keep the common scale.
    AbstractDoorDevice::setTimerScale(0.002);
    emit m_board->warningReport(ACTIVITY_ACTIVE);
    QCOMPARE(gear.warningProcedureStatus(), GearDoorDevice::PROCEDURE_ACTIVE);
    QCOMPARE(countLines(log, LogLevel::Event, QStringLiteral("DADD warning: 1 direction: OPENING")), 1);
    // The warning procedure finds the door already at an end position: it ends without a movement,
    // leaves the error on and lets the error retry take over.
    QTRY_VERIFY_WITH_TIMEOUT(device.isErrorActive(), Patience);
    // Put back before the retry moves the door, so that those movements run at the common scale.
    AbstractDoorDevice::setTimerScale(TimerScale);
    QVERIFY(gear.backupProceduresInactive());
    QVERIFY(gear.isErrorRetryRunning());
    QCOMPARE(running.count(), 1);
    QCOMPARE(device.status(), AbstractDoorDevice::OPEN_FULLY);

    // The retry clears the flag and moves the door back and forth: down, then up again.
    QTRY_COMPARE_WITH_TIMEOUT(countLines(log, QStringLiteral("Unblocking attempt nr 1")), 1, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(countLines(log, QStringLiteral("Unblocking finalized")), 1, Patience);
    QVERIFY(!device.isErrorActive());
    QVERIFY(!gear.isErrorRetryRunning());
    QCOMPARE(device.status(), AbstractDoorDevice::OPEN_FULLY);
    QCOMPARE(gear.unblockingAttempt(), 0);
    QCOMPARE(m_board->starts().mid(1), (QStringList { "start close 80/7000/0/0", "start open 80/4000/80/1000" }));
    QVERIFY(gear.entranceAvailable());
    // Ended at the end position, then running from the retry until finalized.
    QCOMPARE(reports, (QList<bool> { false, true, false }));
}

void TestDoorDevice::gearUnblocksAStuckDoor()
{
    DoorDevice &device = bringUp(QStringLiteral("gear"), SimulatedDoorBoard::PositionClosed);
    auto &gear = static_cast<GearDoorDevice &>(device);
    LogLineCatcher log;
    QSignalSpy timeouts(&device, &AbstractDoorDevice::motorMovementTimeout);
    QSignalSpy blockage(&device, &DoorDevice::blockage);
    // Only the opening gets stuck: the unblocking moves it back down, then up as asked.
    m_board->setStuckMovements(1);
    device.openDoor(AbstractDoorDevice::PROFILE_OPEN);
    QTRY_COMPARE_WITH_TIMEOUT(countLines(log, QStringLiteral("Unblocking finalized")), 1, Patience);
    // The time-out is logged and turned into a warning, as the event line below shows, rather than
    // reported by motorMovementTimeout.
    QCOMPARE(countLines(log, QStringLiteral("Door device motor movement timeout!")), 1);
    QCOMPARE(countLines(log, LogLevel::Event, QStringLiteral("DADD warning: 1 direction: OPENING")), 1);
    QCOMPARE(countLines(log, QStringLiteral("Unblocking attempt nr 1")), 1);
    // Three starts: the stuck opening, the way back down with a profile of its own, and the
    // opening asked for at first.
    QCOMPARE(m_board->starts(),
        (QStringList { "start open 80/4000/80/1000", "start close 80/7000/0/0", "start open 80/4000/80/1000" }));
    QCOMPARE(timeouts.count(), 0); // the gear door reports no time-out
    QCOMPARE(blockage.count(), 0);
    QVERIFY(!device.isErrorActive());
    QVERIFY(gear.backupProceduresInactive());
    QCOMPARE(device.status(), AbstractDoorDevice::OPEN_FULLY);
}

void TestDoorDevice::gearBlockedForGood()
{
    DoorDevice &device = bringUp(QStringLiteral("gear"), SimulatedDoorBoard::PositionClosed);
    auto &gear = static_cast<GearDoorDevice &>(device);
    LogLineCatcher log;
    QSignalSpy blockage(&device, &DoorDevice::blockage);
    m_board->setFault(SimulatedDoorBoard::FaultStuck);
    device.openDoor(AbstractDoorDevice::PROFILE_OPEN);
    // The signal is sent when the second attempt has failed as well, so waiting for it means that
    // both are over.
    QTRY_COMPARE_WITH_TIMEOUT(blockage.count(), 1, Patience);
    QCOMPARE(
        countLines(log, LogLevel::Warning,
            QStringLiteral("void hardware::dadd::GearDoorDevice::initUnblocking() Dadd unblocking procedure done 2 "
                           "attempts.")),
        1);
    QCOMPARE(countLines(log, QStringLiteral("Unblocking attempt nr 1")), 1);
    QCOMPARE(countLines(log, QStringLiteral("Unblocking attempt nr 2")), 1);
    // The stuck opening and the two stuck attempts add up to three warnings.
    QCOMPARE(countLines(log, LogLevel::Event, QStringLiteral("DADD warning: 3 direction:")), 1);
    QVERIFY(device.isErrorActive());
    // The door is not given up: the retry stays active and the attempt counter is back at 0, so
    // the next round can count from 1.
    QVERIFY(gear.isErrorRetryRunning());
    QVERIFY(gear.backupProceduresInactive());
    QCOMPARE(gear.unblockingAttempt(), 0);
    QVERIFY(!gear.entranceAvailable());
}

void TestDoorDevice::gearEntrance()
{
    DoorDevice &device = bringUp(QStringLiteral("gear"), SimulatedDoorBoard::PositionClosed);
    QVERIFY(device.entranceAvailable());
    QList<bool> whileMoving;
    connect(&device, &AbstractDoorDevice::statusChanged, this, [&] {
        if (device.status() == AbstractDoorDevice::MOVING)
            whileMoving.append(device.entranceAvailable());
    });
    QSignalSpy entrance(&device, &AbstractDoorDevice::entranceAvailableChanged);
    device.openDoor(AbstractDoorDevice::PROFILE_OPEN);
    QTRY_COMPARE_WITH_TIMEOUT(device.status(), AbstractDoorDevice::OPEN_FULLY, Patience);
    QVERIFY(device.entranceAvailable());
    device.closeDoor(AbstractDoorDevice::PROFILE_CLOSE);
    QTRY_COMPARE_WITH_TIMEOUT(device.status(), AbstractDoorDevice::CLOSED, Patience);
    // The opening door makes the entrance unavailable, the closing one does not.
    QCOMPARE(whileMoving, (QList<bool> { false, true }));
    QVERIFY(entrance.count() >= 4);
    device.setErrorActive(true);
    QVERIFY(!device.entranceAvailable());
    // The handler fills a local list, so its connection to the longer-lived test object has to end
    // here.
    disconnect(&device, &AbstractDoorDevice::statusChanged, this, nullptr);
}

QTEST_GUILESS_MAIN(TestDoorDevice)
#include "tst_doordevice.moc"
