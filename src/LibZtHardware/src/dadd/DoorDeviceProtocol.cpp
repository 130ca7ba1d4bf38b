#include "dadd/DoorDeviceProtocol.h"

namespace hardware {
namespace dadd {

DoorDeviceProtocol::DoorDeviceProtocol()
    : QObject(nullptr)
{
    qRegisterMetaType<hardware::dadd::MotorStatus>("hardware::dadd::MotorStatus");
    qRegisterMetaType<hardware::dadd::CommandStatus>("hardware::dadd::CommandStatus");
    qRegisterMetaType<hardware::dadd::MicroswitchStatus>("hardware::dadd::MicroswitchStatus");
    qRegisterMetaType<hardware::dadd::Activity>("hardware::dadd::Activity");
}

ushort DoorDeviceProtocol::parameterNumber(DeviceParameterType type)
{
    switch (int(type)) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
    case 4:
        return 2;
    case 3:
    case 5:
        return 3;
    case 6:
        return 4;
    case 11:
        return 9;
    default:
        return NoBoardParameter;
    }
}

void DoorDeviceProtocol::setParameter(DeviceParameterType type, ushort value)
{
    setParameter(type, parameterNumber(type), value);
}

void deleteDoorDeviceProtocol(DoorDeviceProtocol *protocol) { delete protocol; }

} // namespace dadd
} // namespace hardware
