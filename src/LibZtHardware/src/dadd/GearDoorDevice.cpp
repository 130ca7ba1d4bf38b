#include "dadd/GearDoorDevice.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QMap>

namespace hardware {
namespace dadd {

namespace {

QMap<int, ushort> const &initParameters()
{
    static QMap<int, ushort> const parameters { { 6, 1 }, { 11, 100 } };
    return parameters;
}

} // namespace

GearDoorDevice::GearDoorDevice(DoorDeviceProtocol *protocol)
    : DoorDevice(protocol)
{
    m_errorRetryTimer.setSingleShot(false);
    m_errorRetryTimer.setInterval(scaledMs(ErrorRetryPeriodMs));
    connect(this, &AbstractDoorDevice::errorActiveChanged, this, &AbstractDoorDevice::entranceAvailableChanged);
    connect(this, &AbstractDoorDevice::statusChanged, this, &AbstractDoorDevice::entranceAvailableChanged);
    connect(this, &GearDoorDevice::backupProceduresChanged, this, &AbstractDoorDevice::entranceAvailableChanged);
    connect(this, &AbstractDoorDevice::errorActiveChanged, this, [this] {
        if (isErrorActive())
            m_errorRetryTimer.start(scaledMs(ErrorRetryPeriodMs));
        else
            m_errorRetryTimer.stop();
    });
    connect(&m_errorRetryTimer, &QTimer::timeout, this, &GearDoorDevice::triggerRecovery);
}

GearDoorDevice::~GearDoorDevice() { disconnect(m_unblockingReaction); }

void GearDoorDevice::enable()
{
    DoorDevice::enable();
    connect(
        protocol(), &DoorDeviceProtocol::safetyReport, this, &GearDoorDevice::handleSafetyReport, Qt::UniqueConnection);
    connect(protocol(), &DoorDeviceProtocol::warningReport, this, &GearDoorDevice::handleWarningReport,
        Qt::UniqueConnection);
}

void GearDoorDevice::disable()
{
    disconnect(protocol(), &DoorDeviceProtocol::safetyReport, this, &GearDoorDevice::handleSafetyReport);
    disconnect(protocol(), &DoorDeviceProtocol::warningReport, this, &GearDoorDevice::handleWarningReport);
    DoorDevice::disable();
}

bool GearDoorDevice::recoveryIsRunning() const { return !backupProceduresInactive(); }

bool GearDoorDevice::backupProceduresInactive() const
{
    return m_safetyProcedureStatus == PROCEDURE_INACTIVE && m_warningProcedureStatus == PROCEDURE_INACTIVE;
}

bool GearDoorDevice::entranceAvailable() const
{
    if (isErrorActive() || !backupProceduresInactive())
        return false;
    return status() == CLOSED || status() == OPEN_FULLY || (status() == MOVING && recentDirection() == DIRECTION_CLOSE);
}

int GearDoorDevice::motorStatusRequestDelay() const { return 75; }

MovementProfile GearDoorDevice::motorMovementProfile(MovementProfileType type) const
{
    static QMap<int, MovementProfile> const profiles { { PROFILE_INIT, { 80, 7000, 0, 0 } },
        { PROFILE_OPEN, { 80, 4000, 80, 1000 } }, { PROFILE_CLOSE, { 80, 500, 50, 4500 } } };
    return profiles.value(type);
}

void GearDoorDevice::addInitEvents(tools::EventGroupHandler &handler) { addParameterEvents(handler, initParameters()); }

void GearDoorDevice::setSafetyProcedureStatus(ProcedureStatus status)
{
    if (status == m_safetyProcedureStatus)
        return;
    m_safetyProcedureStatus = status;
    emit backupProceduresChanged();
}

void GearDoorDevice::setWarningProcedureStatus(ProcedureStatus status)
{
    if (status == m_warningProcedureStatus)
        return;
    m_warningProcedureStatus = status;
    emit backupProceduresChanged();
}

void GearDoorDevice::handleSafetyReport(Activity activity)
{
    if (activity != ACTIVITY_ACTIVE)
        return;
    setErrorActive(true);
    setSafetyProcedureStatus(PROCEDURE_ACTIVE);
    protocol()->motorStatus();
}

void GearDoorDevice::processMotorStatus()
{
    if (motorStatusValue() == MOTOR_ERROR && m_safetyProcedureStatus == PROCEDURE_ACTIVE) {
        emit safety();
        setSafetyProcedureStatus(PROCEDURE_INACTIVE);
    }
}

void GearDoorDevice::handleWarningReport(Activity activity)
{
    if (activity != ACTIVITY_ACTIVE)
        return;
    setWarningProcedureStatus(PROCEDURE_ACTIVE);
    postMicroMotorStatus();
    logWarningEvent(++m_warningReports);
}

void GearDoorDevice::processMotorMovementTimeout()
{
    stopMoveMotor();
    setWarningProcedureStatus(PROCEDURE_ACTIVE);
    postMicroMotorStatus();
    logWarningEvent(++m_movementTimeouts);
}

void GearDoorDevice::logWarningEvent(int count)
{
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::WarningEvent).noquote()
        << QStringLiteral("DADD warning: %1 direction: %2")
               .arg(count)
               .arg(recentDirection() == DIRECTION_OPEN ? QStringLiteral("OPENING") : QStringLiteral("CLOSING"));
}

void GearDoorDevice::processDoorStatus()
{
    if (status() == CLOSED && isInitPhaseRunning())
        setInitPhaseRunning(false);
    if (status() == OPEN_PARTIALLY && backupProceduresInactive()) {
        if (previousStatus() == CLOSED)
            startManualOpening();
        else if (!isErrorActive())
            startInitPhase();
    }
    if (motorStatusValue() == MOTOR_STOPPED && m_warningProcedureStatus == PROCEDURE_ACTIVE) {
        if (status() == CLOSED || status() == OPEN_FULLY) {
            setWarningProcedureStatus(PROCEDURE_INACTIVE);
            emit recoveryIsRunningChanged();
            setErrorActive(true);
        } else {
            initUnblocking();
        }
    }
}

void GearDoorDevice::initUnblocking()
{
    char const *const signature = "void hardware::dadd::GearDoorDevice::initUnblocking()";
    disconnect(m_unblockingReaction);
    ++m_unblockingAttempt;
    if (m_unblockingAttempt > MaxUnblockingAttempts) {
        LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
            << signature << QStringLiteral("Dadd unblocking procedure done %1 attempts.").arg(MaxUnblockingAttempts);
        if (recentDirection() == DIRECTION_OPEN)
            moveMotor(DIRECTION_CLOSE, PROFILE_INIT);
        setErrorActive(true);
        emit blockage();
        finalizeUnblocking();
        return;
    }
    // Announced once the procedure runs: a recovery started from the inactive state reads as running.
    setWarningProcedureStatus(PROCEDURE_UNBLOCKING);
    emit recoveryIsRunningChanged();
    m_unblockingReaction
        = connect(this, &AbstractDoorDevice::statusChanged, this, &GearDoorDevice::reactionA, Qt::DirectConnection);
    LogFormatter(LogLevel::Info).log(Log::Global) << signature << "Unblocking attempt nr" << m_unblockingAttempt;
    MotorRotationDirection direction = DIRECTION_OPEN;
    if (recentDirection() == DIRECTION_CLOSE)
        direction = status() == OPEN_FULLY ? DIRECTION_CLOSE : DIRECTION_OPEN;
    else
        direction = status() == CLOSED ? DIRECTION_OPEN : DIRECTION_CLOSE;
    moveMotor(direction, PROFILE_INIT);
}

void GearDoorDevice::reactionA()
{
    if (status() != CLOSED && status() != OPEN_FULLY)
        return;
    disconnect(m_unblockingReaction);
    m_unblockingReaction
        = connect(this, &AbstractDoorDevice::statusChanged, this, &GearDoorDevice::reactionB, Qt::DirectConnection);
    MotorRotationDirection const direction = reverseDirection();
    moveMotor(direction, direction == DIRECTION_CLOSE ? PROFILE_CLOSE : PROFILE_OPEN);
}

void GearDoorDevice::reactionB()
{
    if (status() != CLOSED && status() != OPEN_FULLY)
        return;
    setErrorActive(false);
    disconnect(m_unblockingReaction);
    finalizeUnblocking();
}

void GearDoorDevice::finalizeUnblocking()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << "void hardware::dadd::GearDoorDevice::finalizeUnblocking()"
                                                  << "Unblocking finalized";
    m_unblockingAttempt = 0;
    setWarningProcedureStatus(PROCEDURE_INACTIVE);
    emit recoveryIsRunningChanged();
}

void GearDoorDevice::triggerRecovery()
{
    if (!isErrorActive() || !backupProceduresInactive())
        return;
    setErrorActive(false);
    initUnblocking();
}

} // namespace dadd
} // namespace hardware
