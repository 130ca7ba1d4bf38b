#pragma once

#include "dadd/AbstractDoorDevice.h"
#include "dadd/DoorDeviceProtocol.h"
#include "ztcore_export.h"

#include <QString>

#include <memory>

namespace hardware {
namespace dadd {
using AbstractDoorDevicePtr = std::unique_ptr<AbstractDoorDevice>;
} // namespace dadd
} // namespace hardware

namespace core {
namespace dadd {

// The door object for a device model, on the process-wide door protocol.
class ZTCORE_EXPORT DoorDeviceFactory
{
public:
    // None for "None" and "USB" (after an Error line); the gear door for "Gear"; the cable door otherwise.
    static hardware::dadd::AbstractDoorDevicePtr createDoorDevice(hardware::dadd::DeviceModel model);
    // "None", "Cable", "Gear", "USB"; empty for other values.
    static QString modelLabel(hardware::dadd::DeviceModel model);
};

// The process-wide door protocol: the simulated board with CANBUS_SIMULATION, the door board's protocol on
// the embedded board, the inert one elsewhere.
class ZTCORE_EXPORT DoorDeviceProtocolFactory
{
public:
    using Holder = std::unique_ptr<hardware::dadd::DoorDeviceProtocol, void (*)(hardware::dadd::DoorDeviceProtocol *)>;

    static Holder createDoorDeviceProtocol();
    // Created on the first call, destroyed at exit; the same object for every caller.
    static hardware::dadd::DoorDeviceProtocol *getDoorDeviceProtocol();
    // Tests only: deletes the shared protocol so that the next call creates it again. No door object may
    // still use it.
    static void resetForTests();
    // Tests only: door objects created from now on talk through this protocol, which the caller keeps alive
    // and owns; resetForTests ends its use.
    static void useForTests(hardware::dadd::DoorDeviceProtocol *protocol);
};

} // namespace dadd
} // namespace core
