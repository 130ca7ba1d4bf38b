/*
 * Simulates a door and its board through timers. A request is recorded first, whatever the fault
 * mode, and then answered through later(). The door position decides the state of both
 * micro-switches, and the movement number ties delayed steps to the start that planned them.
 */
#include "SimulatedDoorBoard.h"

#include <QTimer>

#include <functional>

using namespace hardware::dadd;

QStringList SimulatedDoorBoard::starts() const
{
    QStringList result;
    for (QString const &request : requests) {
        if (request.startsWith(QLatin1String("start")))
            result.append(request);
    }
    return result;
}

void SimulatedDoorBoard::later(int milliseconds, std::function<void()> const &action)
{
    // Checked when the answer is planned: switching to silent does not hold back answers already
    // under way.
    if (m_fault == FaultSilent)
        return;
    QTimer::singleShot(milliseconds, this, action);
}

MicroswitchStatus SimulatedDoorBoard::lower(Position position)
{
    return position == PositionClosed ? MICROSWITCH_PRESSED : MICROSWITCH_RELEASED;
}

MicroswitchStatus SimulatedDoorBoard::upper(Position position)
{
    return position == PositionOpen ? MICROSWITCH_PRESSED : MICROSWITCH_RELEASED;
}

void SimulatedDoorBoard::reportSwitches(Position before, Position after)
{
    // From closed to middle the lower switch alone reports; from closed to open both do, the lower
    // one first.
    if (lower(before) != lower(after))
        emit lowerMicroswitchStatusChanged(lower(after));
    if (upper(before) != upper(after))
        emit upperMicroswitchStatusChanged(upper(after));
}

void SimulatedDoorBoard::pushTo(Position position)
{
    Position const before = m_position;
    m_position = position;
    reportSwitches(before, position);
}

void SimulatedDoorBoard::microswitchesStatus()
{
    requests.append(QStringLiteral("switches"));
    // Position is read when the timer fires, so a push made in between shows in the answer.
    later(0, [this] {
        emit lowerMicroswitchStatusChanged(lower(m_position));
        emit upperMicroswitchStatusChanged(upper(m_position));
    });
}

void SimulatedDoorBoard::startMotor(MotorRotationDirection direction, MovementProfile const &profile)
{
    requests.append(QStringLiteral("start %1 %2/%3/%4/%5")
                        .arg(direction == DIRECTION_OPEN ? QStringLiteral("open") : QStringLiteral("close"))
                        .arg(profile.speed1)
                        .arg(profile.duration1)
                        .arg(profile.speed2)
                        .arg(profile.duration2));
    if (m_fault == FaultReject) {
        later(0, [this] { emit motorRequestRejected(); });
        return;
    }
    // The delayed steps keep this number and compare it later. If start takes 1 and stop raises
    // the count to 2, the steps of movement 1 do nothing.
    int const movement = ++m_movement;
    bool const stuck = m_stuckMovements > 0;
    // Used up by each start that is not rejected, even when the door is already at its target.
    if (stuck)
        --m_stuckMovements;
    m_motor = MOTOR_RUNNING;
    later(0, [this] { emit motorRequestAccepted(); });
    Position const target = direction == DIRECTION_OPEN ? PositionOpen : PositionClosed;
    // With no way to go, no switch changes: the motor runs for the travel time and then reports
    // its stop.
    if (m_position == target) {
        later(m_travelMs, [this, movement] {
            if (movement != m_movement)
                return;
            m_motor = MOTOR_STOPPED;
            emit motorStatusChanged(m_motor);
        });
        return;
    }
    // Leaving an end position releases its switch at once.
    later(0, [this, movement] {
        if (movement == m_movement && m_position != PositionMiddle)
            pushTo(PositionMiddle);
    });
    later(m_travelMs, [this, movement, target, stuck] {
        if (movement != m_movement)
            return;
        // A stuck movement overrides the fault mode set for the board.
        switch (stuck ? FaultStuck : m_fault) {
        case FaultStuck:
            break; // runs on until stopped
        case FaultStall:
            m_motor = MOTOR_ERROR;
            emit motorStatusChanged(m_motor);
            break;
        default:
            m_motor = MOTOR_STOPPED;
            // The switches report before the motor does, so a listener told of the stop already
            // knows the end position.
            pushTo(target);
            emit motorStatusChanged(m_motor);
            break;
        }
    });
}

void SimulatedDoorBoard::stopMotor()
{
    requests.append(QStringLiteral("stop"));
    // Raised at once, so the movement cannot finish even before the stop is answered.
    ++m_movement;
    later(0, [this] {
        // A motor in error stays in error after a stop.
        if (m_motor == MOTOR_RUNNING)
            m_motor = MOTOR_STOPPED;
        emit motorRequestAccepted();
    });
}

void SimulatedDoorBoard::motorStatus()
{
    requests.append(QStringLiteral("status"));
    later(0, [this] { emit motorStatusChanged(m_motor); });
}

void SimulatedDoorBoard::fetchFirmwareVersion()
{
    requests.append(QStringLiteral("firmware"));
    later(0, [this] { emit firmwareVersion(QStringLiteral("1.12")); });
}

void SimulatedDoorBoard::setParameter(DeviceParameterType type, ushort number, ushort value)
{
    requests.append(QStringLiteral("param %1:%2=%3").arg(int(type)).arg(number).arg(value));
    later(0, [this] { emit parameterStatus(m_parameterAnswer); });
}
