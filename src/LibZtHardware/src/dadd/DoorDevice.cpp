#include "dadd/DoorDevice.h"

#include "Log.h"
#include "LogFormatter.h"

namespace hardware {
namespace dadd {

DoorDevice::DoorDevice(DoorDeviceProtocol *protocol)
    : m_pProtocol(protocol)
{
    m_movementTimer.setSingleShot(true);
    connect(&m_movementTimer, &QTimer::timeout, this, &DoorDevice::handleMotorMovementTimeout);
    connect(m_pProtocol, &DoorDeviceProtocol::parameterStatus, this, &AbstractDoorDevice::setParameterStatus);
    connect(m_pProtocol, &DoorDeviceProtocol::firmwareVersion, this, [this](QString const &version) {
        setFirmwareVersion(version);
        emit firmwareVersionFetched();
    });
}

DoorDevice::~DoorDevice() { disconnect(m_upAndDownReaction); }

void DoorDevice::enable()
{
    connect(m_pProtocol, &DoorDeviceProtocol::lowerMicroswitchStatusChanged, this,
        &DoorDevice::setLowerMicroswitchStatus, Qt::UniqueConnection);
    connect(m_pProtocol, &DoorDeviceProtocol::upperMicroswitchStatusChanged, this,
        &DoorDevice::setUpperMicroswitchStatus, Qt::UniqueConnection);
    connect(
        m_pProtocol, &DoorDeviceProtocol::motorStatusChanged, this, &DoorDevice::setMotorStatus, Qt::UniqueConnection);
    connect(m_pProtocol, &DoorDeviceProtocol::motorRequestAccepted, this, &DoorDevice::handleMotorRequestAccepted,
        Qt::UniqueConnection);
    connect(m_pProtocol, &DoorDeviceProtocol::motorRequestRejected, this, &DoorDevice::handleMotorRequestRejected,
        Qt::UniqueConnection);
    m_pProtocol->microswitchesStatus();
}

void DoorDevice::disable()
{
    disconnect(
        m_pProtocol, &DoorDeviceProtocol::lowerMicroswitchStatusChanged, this, &DoorDevice::setLowerMicroswitchStatus);
    disconnect(
        m_pProtocol, &DoorDeviceProtocol::upperMicroswitchStatusChanged, this, &DoorDevice::setUpperMicroswitchStatus);
    disconnect(m_pProtocol, &DoorDeviceProtocol::motorStatusChanged, this, &DoorDevice::setMotorStatus);
    disconnect(m_pProtocol, &DoorDeviceProtocol::motorRequestAccepted, this, &DoorDevice::handleMotorRequestAccepted);
    disconnect(m_pProtocol, &DoorDeviceProtocol::motorRequestRejected, this, &DoorDevice::handleMotorRequestRejected);
}

void DoorDevice::openDoor(MovementProfileType type)
{
    if (status() != CLOSED) {
        LogFormatter(LogLevel::Info).log(Log::Hardware)
            << "virtual void hardware::dadd::DoorDevice::openDoor(hardware::dadd::AbstractDoorDevice::"
               "MovementProfileType)"
            << "Dadd is either moving or already fully open!";
        return;
    }
    moveMotor(DIRECTION_OPEN, type);
}

void DoorDevice::closeDoor(MovementProfileType type)
{
    if (status() != OPEN_FULLY) {
        LogFormatter(LogLevel::Info).log(Log::Hardware)
            << "virtual void hardware::dadd::DoorDevice::closeDoor(hardware::dadd::AbstractDoorDevice::"
               "MovementProfileType)"
            << "Dadd is either moving or already closed!";
        return;
    }
    moveMotor(DIRECTION_CLOSE, type);
}

void DoorDevice::fetchFirmwareVersion() { m_pProtocol->fetchFirmwareVersion(); }

void DoorDevice::setParameter(DeviceParameterType type, ushort value) { m_pProtocol->setParameter(type, value); }

void DoorDevice::addParameterEvents(tools::EventGroupHandler &handler, QMap<int, ushort> const &parameters)
{
    for (DeviceParameterType const type : m_pProtocol->supportedParameters()) {
        if (!parameters.contains(type))
            continue;
        ushort const value = parameters.value(type);
        handler.addEvent(tools::EventSteps {
            [this, type, value] { setParameter(type, value); }, m_parameterStatusConnector, m_parameterStatusCheck });
    }
}

bool DoorDevice::doorOpening() { return status() == MOVING && m_recentDirection == DIRECTION_OPEN; }

void DoorDevice::moveMotor(MotorRotationDirection direction, MovementProfileType type)
{
    if (m_motorStatus == MOTOR_RUNNING)
        return;
    startMotorMovement(direction, type);
}

void DoorDevice::startMotorMovement(MotorRotationDirection direction, MovementProfileType type)
{
    m_requestedDirection = direction;
    MovementProfile const profile = motorMovementProfile(type);
    m_pProtocol->startMotor(direction, profile);
    m_movementTimer.start(scaledMs(profile.duration1 + profile.duration2));
}

void DoorDevice::stopMoveMotor() { m_pProtocol->stopMotor(); }

void DoorDevice::moveMotorUpAndDown()
{
    disconnect(m_upAndDownReaction);
    m_upAndDownReaction = connect(
        this, &AbstractDoorDevice::statusChanged, this,
        [this] {
            if (status() != OPEN_FULLY || previousStatus() != MOVING)
                return;
            disconnect(m_upAndDownReaction);
            LogFormatter(LogLevel::Info).log(Log::Global)
                << "hardware::dadd::DoorDevice::moveMotorUpAndDown()::<lambda()>"
                << "Move motor down";
            moveMotor(DIRECTION_CLOSE, PROFILE_CLOSE);
        },
        Qt::DirectConnection);
    LogFormatter(LogLevel::Info).log(Log::Global) << "void hardware::dadd::DoorDevice::moveMotorUpAndDown()"
                                                  << "Move motor up";
    moveMotor(DIRECTION_OPEN, PROFILE_INIT);
}

void DoorDevice::startInitPhase()
{
    if (m_initPhaseRunning)
        return;
    LogFormatter(LogLevel::Info).log(Log::Global) << "void hardware::dadd::DoorDevice::startInitPhase()"
                                                  << "Init phase started";
    m_initPhaseRunning = true;
    moveMotorUpAndDown();
}

void DoorDevice::startManualOpening()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << "void hardware::dadd::DoorDevice::startManualOpening()"
                                                  << "Dadd - manual opening procedure triggered";
    emit manualOpeningTriggered();
    moveMotor(DIRECTION_OPEN, PROFILE_OPEN);
}

void DoorDevice::setInitPhaseRunning(bool running)
{
    if (running == m_initPhaseRunning)
        return;
    m_initPhaseRunning = running;
    if (!running)
        emit initPhaseEnded();
}

void DoorDevice::postMicroMotorStatus()
{
    QTimer::singleShot(scaledMs(motorStatusRequestDelay()), this, [this] { m_pProtocol->motorStatus(); });
}

void DoorDevice::updateStatus()
{
    if (!isMicroswitchStatusValid()) {
        setStatus(UNKNOWN);
        return;
    }
    if (m_motorStatus == MOTOR_RUNNING) {
        setStatus(MOVING);
        return;
    }
    if (m_motorStatus == MOTOR_ERROR)
        setErrorActive(true);
    processMotorStatus();
    if (m_lowerMicroswitchStatus == MICROSWITCH_PRESSED) {
        m_movementTimer.stop();
        setStatus(CLOSED);
    } else if (m_upperMicroswitchStatus == MICROSWITCH_PRESSED) {
        m_movementTimer.stop();
        setStatus(OPEN_FULLY);
    } else {
        setStatus(OPEN_PARTIALLY);
    }
    processDoorStatus();
}

MotorRotationDirection DoorDevice::reverseDirection() const
{
    return m_recentDirection == DIRECTION_OPEN ? DIRECTION_CLOSE : DIRECTION_OPEN;
}

bool DoorDevice::doorMoved() const
{
    return (m_requestedDirection == DIRECTION_OPEN && status() == OPEN_FULLY)
        || (m_requestedDirection == DIRECTION_CLOSE && status() == CLOSED);
}

bool DoorDevice::isMicroswitchStatusValid() const
{
    return m_lowerMicroswitchStatus != MICROSWITCH_INVALID && m_upperMicroswitchStatus != MICROSWITCH_INVALID
        && !(m_lowerMicroswitchStatus == MICROSWITCH_PRESSED && m_upperMicroswitchStatus == MICROSWITCH_PRESSED);
}

void DoorDevice::setLowerMicroswitchStatus(MicroswitchStatus status)
{
    if (status == m_lowerMicroswitchStatus)
        return;
    m_lowerMicroswitchStatus = status;
    postMicroMotorStatus();
}

void DoorDevice::setUpperMicroswitchStatus(MicroswitchStatus status)
{
    if (status == m_upperMicroswitchStatus)
        return;
    m_upperMicroswitchStatus = status;
    postMicroMotorStatus();
}

void DoorDevice::setMotorStatus(MotorStatus status)
{
    m_motorStatus = status;
    updateStatus();
}

void DoorDevice::handleMotorRequestAccepted()
{
    m_recentDirection = m_requestedDirection;
    m_pProtocol->motorStatus();
}

void DoorDevice::handleMotorRequestRejected()
{
    m_movementTimer.stop();
    m_pProtocol->motorStatus();
    emit motorRequestRejected();
}

void DoorDevice::handleMotorMovementTimeout()
{
    LogFormatter(LogLevel::Warning).log(Log::Hardware)
        << "void hardware::dadd::DoorDevice::handleMotorMovementTimeout()"
        << "Door device motor movement timeout!";
    processMotorMovementTimeout();
}

} // namespace dadd
} // namespace hardware
