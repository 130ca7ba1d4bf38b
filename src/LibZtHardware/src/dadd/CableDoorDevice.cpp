/*
 * Decides how a cable door reacts to motor and door reports and recovers it from errors. A
 * movement timeout raises the error, the next stopped or failed motor report starts the recovery,
 * and a timer repeats up-and-down cycles until the door closes or the attempts run out. The active
 * timer itself is the "recovery running" state, so it must be started or stopped before that
 * change is signalled.
 */
#include "dadd/CableDoorDevice.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QMap>

namespace hardware {
namespace dadd {

namespace {

QMap<int, ushort> const &initParameters()
{
    static QMap<int, ushort> const parameters { { 2, 60 }, { 4, 3000 }, { 6, 0 } };
    return parameters;
}

} // namespace

CableDoorDevice::CableDoorDevice(DoorDeviceProtocol *protocol)
    : DoorDevice(protocol)
{
    // Must repeat: a single-shot timer would be inactive once fired, and recoveryIsRunning() would
    // turn false between attempts.
    m_recoveryTimer.setSingleShot(false);
    m_recoveryTimer.setInterval(scaledMs(RecoveryPeriodMs));
    connect(&m_recoveryTimer, &QTimer::timeout, this, &CableDoorDevice::makeRecoveryAttempt);
}

// The reaction uses members of this class, which are gone while the base destructors run.
CableDoorDevice::~CableDoorDevice() { disconnect(m_successReaction); }

bool CableDoorDevice::recoveryIsRunning() const { return m_recoveryTimer.isActive(); }

bool CableDoorDevice::entranceAvailable() const { return true; }

int CableDoorDevice::motorStatusRequestDelay() const { return 75; }

MovementProfile CableDoorDevice::motorMovementProfile(MovementProfileType type) const
{
    static QMap<int, MovementProfile> const profiles { { PROFILE_INIT, { 80, 7000, 0, 0 } },
        { PROFILE_OPEN, { 90, 4000, 90, 6000 } }, { PROFILE_CLOSE, { 50, 4000, 50, 2000 } } };
    // A type outside the table gets a default-constructed profile.
    return profiles.value(type);
}

void CableDoorDevice::addInitEvents(tools::EventGroupHandler &handler)
{
    addParameterEvents(handler, initParameters());
}

void CableDoorDevice::processMotorStatus()
{
    MotorStatus const motor = motorStatusValue();
    // An abandoned recovery is not restarted by further motor reports. The start is deferred to
    // the event loop, so handling of this report ends first.
    if ((motor == MOTOR_STOPPED || motor == MOTOR_ERROR) && isErrorActive() && !m_recoveryAbandoned
        && !recoveryIsRunning())
        QTimer::singleShot(0, this, &CableDoorDevice::startRecoveryProcedure);
}

void CableDoorDevice::processMotorMovementTimeout()
{
    // Raised before the stop, so that the motor's stopped report finds the error active and starts
    // the recovery.
    setErrorActive(true);
    stopMoveMotor();
    emit motorMovementTimeout();
}

void CableDoorDevice::processDoorStatus()
{
    switch (status()) {
    case CLOSED:
        if (isInitPhaseRunning())
            setInitPhaseRunning(false);
        break;
    case OPEN_PARTIALLY:
        // Only a direct step from CLOSED counts as a manual opening; CLOSED, MOVING,
        // OPEN_PARTIALLY has MOVING as previous status and starts the init phase.
        if (!recoveryIsRunning() && !isErrorActive()) {
            if (previousStatus() == CLOSED)
                startManualOpening();
            else
                startInitPhase();
        }
        break;
    case OPEN_FULLY:
        // A door found fully open at its first known status has to go through the init phase.
        if (previousStatus() == UNKNOWN)
            startInitPhase();
        break;
    default:
        break;
    }
}

void CableDoorDevice::startRecoveryProcedure()
{
    // Several deferred starts may be queued before the first one runs.
    if (recoveryIsRunning())
        return;
    m_recoveryAbandoned = false;
    LogFormatter(LogLevel::Info).log(Log::Global) << "void hardware::dadd::CableDoorDevice::startRecoveryProcedure()"
                                                  << "Starting recovery procedure";
    // An abandoned run leaves its connection in place; without this the next run would react
    // twice.
    disconnect(m_successReaction);
    m_successReaction = connect(
        this, &AbstractDoorDevice::statusChanged, this,
        [this] {
            if (recoveryIsRunning() && doorMoved() && status() == CLOSED) {
                disconnect(m_successReaction);
                finishRecoveryProcedure();
            }
        },
        Qt::DirectConnection);
    // Sets the period anew, as an earlier run may have left the slow one behind.
    m_recoveryTimer.start(scaledMs(RecoveryPeriodMs));
    emit recoveryIsRunningChanged();
    makeRecoveryAttempt();
}

void CableDoorDevice::makeRecoveryAttempt()
{
    char const *const signature = "void hardware::dadd::CableDoorDevice::makeRecoveryAttempt()";
    ++m_recoveryAttempt;
    // At scale 1 attempts 1 to 6 start at 0, 20, 40, 60, 80 and 100 s, attempts 7 to 10 at 140 to
    // 260 s, and the call at 300 s gives up.
    if (m_recoveryAttempt > MaxRecoveryAttempts) {
        LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
            << signature
            << QStringLiteral("Dadd recovery procedure done %1 attempts. Dadd is probably dead")
                   .arg(MaxRecoveryAttempts);
        // Set before the stop, whose signal lets receivers ask for it. The error is not cleared
        // here.
        m_recoveryAbandoned = true;
        stopRecoveryProcedure();
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Global) << signature << "Recovery attempt nr" << m_recoveryAttempt;
    if (m_recoveryAttempt == 6) {
        LogFormatter(LogLevel::Info).log(Log::Global)
            << signature << "Changing recovery attempts frequency from 20 seconds to 40 seconds";
        m_recoveryTimer.setInterval(scaledMs(SlowRecoveryPeriodMs));
    }
    moveMotorUpAndDown();
}

void CableDoorDevice::stopRecoveryProcedure()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << "void hardware::dadd::CableDoorDevice::stopRecoveryProcedure()"
                                                  << "Stopping recovery procedure";
    m_recoveryTimer.stop();
    m_recoveryAttempt = 0;
    emit recoveryIsRunningChanged();
}

void CableDoorDevice::finishRecoveryProcedure()
{
    // Stopped and cleared first, so receivers of recoverySuccess() find neither a running recovery
    // nor an error.
    stopRecoveryProcedure();
    setErrorActive(false);
    LogFormatter(LogLevel::Info).log(Log::Global) << "void hardware::dadd::CableDoorDevice::finishRecoveryProcedure()"
                                                  << "Dadd recovery success";
    emit recoverySuccess();
}

void CableDoorDevice::triggerRecovery()
{
    if (!isErrorActive())
        return;
    // A running procedure would make the start below return at once; stopping it also resets the
    // count, giving a full new set of attempts.
    if (recoveryIsRunning())
        stopRecoveryProcedure();
    setErrorActive(false);
    startRecoveryProcedure();
}

} // namespace dadd
} // namespace hardware
