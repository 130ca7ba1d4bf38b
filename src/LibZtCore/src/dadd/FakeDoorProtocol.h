#pragma once

#include "dadd/DoorDeviceProtocol.h"
#include "ztcore_export.h"

namespace core {
namespace dadd {

// A door board played in the process: every request is answered 200 ms later (under the timer scale) and a
// movement moves two simulated micro-switches. The door starts closed. Answers still pending when the
// protocol is destroyed are dropped.
class ZTCORE_EXPORT FakeDoorProtocol : public hardware::dadd::DoorDeviceProtocol
{
    Q_OBJECT

public:
    static constexpr int AnswerDelayMs = 200;

    FakeDoorProtocol() = default;

    using DoorDeviceProtocol::setParameter;

    void microswitchesStatus() override;
    void startMotor(
        hardware::dadd::MotorRotationDirection direction, const hardware::dadd::MovementProfile &profile) override;
    void stopMotor() override;
    void motorStatus() override;
    void fetchFirmwareVersion() override;
    QList<hardware::dadd::DeviceParameterType> supportedParameters() const override;
    void setParameter(hardware::dadd::DeviceParameterType type, ushort number, ushort value) override;

    int upperMicroswitch() const { return m_upperMicroswitchStatus; }
    int lowerMicroswitch() const { return m_lowerMicroswitchStatus; }
    int motor() const { return m_motorStatus; }

private:
    template <typename Answer> void answerLater(int delayMs, Answer answer);

    int m_upperMicroswitchStatus = 0;
    int m_lowerMicroswitchStatus = 1;
    int m_motorStatus = 0;
};

} // namespace dadd
} // namespace core
