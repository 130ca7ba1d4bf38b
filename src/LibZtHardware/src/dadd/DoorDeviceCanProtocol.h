#pragma once

#include "canbus/CanAnswer.h"
#include "canbus/CanMessage.h"
#include "dadd/DoorDeviceProtocol.h"
#include "zthardware_export.h"

#include <QSharedPointer>

class CanBusNode;
class CanDispatchRule;

namespace hardware {
namespace dadd {

// The door board on the machine's CAN bus, channel 5: requests go as command 98 with a 16-bit sub-command
// and its payload, the board's answers and events come back as command 99.
class ZTHARDWARE_EXPORT DoorDeviceCanProtocol : public DoorDeviceProtocol
{
    Q_OBJECT

public:
    static constexpr int Channel = 5;
    static constexpr int RequestCommand = 98;
    static constexpr int AnswerCommand = 99;

    DoorDeviceCanProtocol();
    ~DoorDeviceCanProtocol() override;

    using DoorDeviceProtocol::setParameter;

    void microswitchesStatus() override;
    void startMotor(
        hardware::dadd::MotorRotationDirection direction, const hardware::dadd::MovementProfile &profile) override;
    void stopMotor() override;
    void motorStatus() override;
    void fetchFirmwareVersion() override;
    QList<hardware::dadd::DeviceParameterType> supportedParameters() const override;
    void setParameter(hardware::dadd::DeviceParameterType type, ushort number, ushort value) override;

    [[nodiscard]] bool sendRequest(ushort subCommand, const QByteArray &payload);
    static int subCommandFromMessage(QSharedPointer<const CanMessage> message);

private slots:
    void processReceivedMessage(QSharedPointer<const CanMessage> message);
    void processReceivedAnwser(CanAnswer answer, QSharedPointer<const CanMessage> message);

private:
    void processDaddAnwserCommand(QSharedPointer<const CanMessage> message);
    // Sends a request of the overrides above; a refusal is logged with the caller's signature.
    void request(ushort subCommand, QByteArray const &payload, char const *signature);

    CanBusNode *m_pCanBusNode;
    CanDispatchRule *m_pDispatchRule;
};

} // namespace dadd
} // namespace hardware
