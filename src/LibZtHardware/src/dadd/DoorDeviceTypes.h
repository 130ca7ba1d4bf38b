#pragma once

#include <QMetaType>

// Values shared by the door devices of the delivery area and their protocols. The board may send values
// outside the named ones; they are passed on, hence the fixed underlying types.
namespace hardware {
namespace dadd {

enum MotorRotationDirection
{
    DIRECTION_OPEN = 0, // upwards
    DIRECTION_CLOSE = 1 // downwards
};

enum MicroswitchStatus : int
{
    MICROSWITCH_RELEASED = 0,
    MICROSWITCH_PRESSED = 1,
    MICROSWITCH_INVALID = 2
};

// Other values are passed on as they come.
enum MotorStatus : int
{
    MOTOR_STOPPED = 0,
    MOTOR_RUNNING = 1,
    MOTOR_ERROR = 2
};

// Other values are board failure codes, passed on.
enum CommandStatus : int
{
    COMMAND_ACCEPTED = 0,
    COMMAND_REJECTED = 1
};

enum Activity : int
{
    ACTIVITY_INACTIVE = 0,
    ACTIVITY_ACTIVE = 1
};

// 0 to 11; the board numbers are in DoorDeviceProtocol::parameterNumber().
enum DeviceParameterType : int
{
    PARAMETER_MOVE_AFTER_UPPER_MICRO_TIME = 0,
    PARAMETER_MOVE_AFTER_LOWER_MICRO_TIME = 1
};

// The door mechanism of a machine; stored settings may hold other numbers, passed on as they come.
enum DeviceModel : int
{
    DEVICE_MODEL_NONE = 0,
    DEVICE_MODEL_CABLE = 1,
    DEVICE_MODEL_GEAR = 2,
    DEVICE_MODEL_USB = 3
};

// Two phases of a movement; a duration2 of 0 means one phase. Durations in milliseconds.
struct MovementProfile
{
    int speed1 = 0;
    int duration1 = 0;
    int speed2 = 0;
    int duration2 = 0;
};

} // namespace dadd
} // namespace hardware

Q_DECLARE_METATYPE(hardware::dadd::MotorStatus)
Q_DECLARE_METATYPE(hardware::dadd::CommandStatus)
Q_DECLARE_METATYPE(hardware::dadd::MicroswitchStatus)
Q_DECLARE_METATYPE(hardware::dadd::Activity)
