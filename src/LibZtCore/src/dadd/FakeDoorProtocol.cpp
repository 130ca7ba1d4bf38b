/*
 * Simulates the board with chained single-shot timers over three stored integers: the two switches
 * and the motor. Requests return at once and their signals follow from the event loop, so a thread
 * without a running event loop gets no answers. Queries report the values held when the timer
 * fires, not those at the time of the request.
 */
#include "dadd/FakeDoorProtocol.h"

#include "TimerScale.h"

#include <QTimer>

namespace core {
namespace dadd {

using namespace hardware::dadd;

template <typename Answer> void FakeDoorProtocol::answerLater(int delayMs, Answer answer)
{
    // The protocol is the context: a pending answer dies with it.
    QTimer::singleShot(TimerScale::scaled(delayMs), this, answer);
}

void FakeDoorProtocol::microswitchesStatus()
{
    answerLater(AnswerDelayMs, [this] {
        emit lowerMicroswitchStatusChanged(MicroswitchStatus(m_lowerMicroswitchStatus));
        emit upperMicroswitchStatusChanged(MicroswitchStatus(m_upperMicroswitchStatus));
    });
}

// Three timers in a row: acceptance after 200 ms, release of the switch at the starting end after
// 400 ms, arrival half the profile's total duration later. With durations of 1000 and 3000 the
// half is 2000, so arrival comes at 2400 ms before scaling.
void FakeDoorProtocol::startMotor(MotorRotationDirection direction, const MovementProfile &profile)
{
    // Widened before adding so that the sum cannot overflow, and computed now because the profile
    // reference may be gone when the timers fire.
    qint64 const halfMovement = (qint64(profile.duration1) + qint64(profile.duration2)) / 2;
    answerLater(AnswerDelayMs, [this, direction, halfMovement] {
        m_motorStatus = MOTOR_RUNNING;
        emit motorRequestAccepted();
        answerLater(AnswerDelayMs, [this, direction, halfMovement] {
            // The door leaves its end position.
            if (direction == DIRECTION_OPEN && m_lowerMicroswitchStatus == 1) {
                m_lowerMicroswitchStatus = 0;
                emit lowerMicroswitchStatusChanged(MICROSWITCH_RELEASED);
            } else if (direction == DIRECTION_CLOSE && m_upperMicroswitchStatus == 1) {
                m_upperMicroswitchStatus = 0;
                emit upperMicroswitchStatusChanged(MICROSWITCH_RELEASED);
            }
            // The clamp keeps the 64-bit value within the int that the timer delay takes; a
            // negative duration becomes 0.
            answerLater(int(qBound<qint64>(0, halfMovement, std::numeric_limits<int>::max())), [this, direction] {
                // The door reaches the other end.
                if (direction == DIRECTION_OPEN) {
                    m_upperMicroswitchStatus = 1;
                    emit upperMicroswitchStatusChanged(MICROSWITCH_PRESSED);
                } else {
                    m_lowerMicroswitchStatus = 1;
                    emit lowerMicroswitchStatusChanged(MICROSWITCH_PRESSED);
                }
                // No signal goes with this change; the new status is learned by calling
                // motorStatus().
                m_motorStatus = MOTOR_STOPPED;
            });
        });
    });
}

// The stored status changes at once; only the acceptance is delayed.
void FakeDoorProtocol::stopMotor()
{
    m_motorStatus = MOTOR_STOPPED;
    answerLater(AnswerDelayMs, [this] { emit motorRequestAccepted(); });
}

void FakeDoorProtocol::motorStatus()
{
    answerLater(AnswerDelayMs, [this] { emit motorStatusChanged(MotorStatus(m_motorStatus)); });
}

void FakeDoorProtocol::fetchFirmwareVersion()
{
    answerLater(AnswerDelayMs, [this] { emit firmwareVersion(QStringLiteral("CANBUS SIMULATION DADD")); });
}

QList<DeviceParameterType> FakeDoorProtocol::supportedParameters() const { return {}; }

// Any parameter is accepted and its value dropped, although supportedParameters() lists none.
void FakeDoorProtocol::setParameter(DeviceParameterType, ushort, ushort)
{
    answerLater(AnswerDelayMs, [this] { emit parameterStatus(COMMAND_ACCEPTED); });
}

} // namespace dadd
} // namespace core
