#pragma once

#include "dadd/DoorDeviceProtocol.h"

#include <QStringList>

#include <functional>

// A door board with its door, for door device tests: it answers every request on a later event-loop turn,
// moves the door in travelMs() after an accepted start, and reports the micro-switches and the stopped motor
// as a board does.
// Fault modes make it misbehave the ways a real door does.
class SimulatedDoorBoard : public hardware::dadd::DoorDeviceProtocol
{
    Q_OBJECT

public:
    enum Fault
    {
        FaultNone, // the door moves to the end position asked for
        FaultStuck, // the motor runs but the door stays where it is, between the end positions
        FaultStall, // the motor stops in error half-way
        FaultReject, // every start is rejected
        FaultSilent // nothing is answered
    };
    Q_ENUM(Fault)

    enum Position
    {
        PositionClosed,
        PositionMiddle,
        PositionOpen
    };
    Q_ENUM(Position)

    using DoorDeviceProtocol::setParameter;

    void setFault(Fault fault) { m_fault = fault; }
    // The next movements get stuck, as with FaultStuck; later ones run free.
    void setStuckMovements(int count) { m_stuckMovements = count; }
    void setTravelMs(int milliseconds) { m_travelMs = milliseconds; }
    int travelMs() const { return m_travelMs; }
    // Places the door without a report, as before start-up.
    void place(Position position) { m_position = position; }
    Position position() const { return m_position; }
    hardware::dadd::MotorStatus motor() const { return m_motor; }
    void setMotor(hardware::dadd::MotorStatus motor) { m_motor = motor; }
    // Moves the door by hand: the switches that change are reported.
    void pushTo(Position position);
    void setParameterAnswer(hardware::dadd::CommandStatus status) { m_parameterAnswer = status; }
    void setSupportedParameters(QList<hardware::dadd::DeviceParameterType> types) { m_supported = types; }

    // Requests received, oldest first: "switches", "start open 80/7000/0/0", "stop", "status", "firmware",
    // "param 4=3000".
    QStringList requests;
    QStringList starts() const;

    void microswitchesStatus() override;
    void startMotor(
        hardware::dadd::MotorRotationDirection direction, const hardware::dadd::MovementProfile &profile) override;
    void stopMotor() override;
    void motorStatus() override;
    void fetchFirmwareVersion() override;
    QList<hardware::dadd::DeviceParameterType> supportedParameters() const override { return m_supported; }
    void setParameter(hardware::dadd::DeviceParameterType type, ushort number, ushort value) override;

private:
    void later(int milliseconds, std::function<void()> const &action);
    void reportSwitches(Position before, Position after);
    static hardware::dadd::MicroswitchStatus lower(Position position);
    static hardware::dadd::MicroswitchStatus upper(Position position);

    Fault m_fault = FaultNone;
    int m_travelMs = 5;
    Position m_position = PositionClosed;
    hardware::dadd::MotorStatus m_motor = hardware::dadd::MOTOR_STOPPED;
    hardware::dadd::CommandStatus m_parameterAnswer = hardware::dadd::COMMAND_ACCEPTED;
    QList<hardware::dadd::DeviceParameterType> m_supported;
    int m_stuckMovements = 0;
    int m_movement = 0; // counts starts and stops: a superseded movement does not finish
};
