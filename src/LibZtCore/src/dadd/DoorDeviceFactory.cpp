/*
 * Builds door objects and hands each a raw pointer to one protocol shared by the whole process.
 * The protocol is created on first demand under a mutex and kept in a holder that carries the
 * matching deleter, since the variants are disposed of differently. The test hooks work on that
 * same holder.
 */
#include "dadd/DoorDeviceFactory.h"

#include "dadd/CableDoorDevice.h"
#include "dadd/DummyDoorProtocol.h"
#include "dadd/FakeDoorProtocol.h"
#include "dadd/GearDoorDevice.h"

#include "Log.h"
#include "LogFormatter.h"
#include "envvar/EnvVars.h"

#ifdef PLATFORM_BOARD
#include "HardwareEnvironment.h"
#include "dadd/DoorDeviceCanProtocol.h"
#include "dadd/DoorDeviceDodivevavProtocol.h"
#endif

#include <QHash>

#include <mutex>

namespace core {
namespace dadd {

using namespace hardware::dadd;

namespace {

// Guards the holder only; calls on the returned protocol run after the lock is released.
std::mutex s_protocolMutex;

DoorDeviceProtocolFactory::Holder &sharedProtocol()
{
    // Destroyed at exit with the other statics.
    static DoorDeviceProtocolFactory::Holder holder(nullptr, &deleteDoorDeviceProtocol);
    return holder;
}

void deleteFake(DoorDeviceProtocol *protocol) { delete protocol; }

void keepProtocol(DoorDeviceProtocol *) { }

} // namespace

QString DoorDeviceFactory::modelLabel(DeviceModel model)
{
    static QHash<int, QString> const labels { { DEVICE_MODEL_NONE, QStringLiteral("None") },
        { DEVICE_MODEL_CABLE, QStringLiteral("Cable") }, { DEVICE_MODEL_GEAR, QStringLiteral("Gear") },
        { DEVICE_MODEL_USB, QStringLiteral("USB") } };
    return labels.value(int(model));
}

AbstractDoorDevicePtr DoorDeviceFactory::createDoorDevice(DeviceModel model)
{
    switch (int(model)) {
    case DEVICE_MODEL_GEAR:
        return std::make_unique<GearDoorDevice>(DoorDeviceProtocolFactory::getDoorDeviceProtocol());
    // Returns before the protocol is requested, so these models never create it; callers have to
    // handle the null door.
    case DEVICE_MODEL_NONE:
    case DEVICE_MODEL_USB:
        LogFormatter(LogLevel::Error).log(Log::Hardware)
            << Q_FUNC_INFO << QStringLiteral("Wrong DeviceModel provided: ") + modelLabel(model);
        return nullptr;
    default:
        return std::make_unique<CableDoorDevice>(DoorDeviceProtocolFactory::getDoorDeviceProtocol());
    }
}

DoorDeviceProtocolFactory::Holder DoorDeviceProtocolFactory::createDoorDeviceProtocol()
{
    if (zttools::envvar::EnvVars::CanBusSimulation())
        return Holder(new FakeDoorProtocol, &deleteFake);
#ifdef PLATFORM_BOARD
    // Without a hardware environment the CAN protocol is chosen. The result is kept, so the
    // environment has to be set up before the first door is created.
    if (gHardwareEnv && gHardwareEnv->hardwareModules().testFlag(HardwareEnvironment::DodivevavModule))
        return Holder(new DoorDeviceDodivevavProtocol, &deleteDoorDeviceProtocol);
    return Holder(new DoorDeviceCanProtocol, &deleteDoorDeviceProtocol);
#else
    return Holder(new DummyDoorProtocol, &deleteDoorDeviceProtocol);
#endif
}

DoorDeviceProtocol *DoorDeviceProtocolFactory::getDoorDeviceProtocol()
{
    std::lock_guard<std::mutex> lock(s_protocolMutex);
    Holder &holder = sharedProtocol();
    if (!holder)
        holder = createDoorDeviceProtocol();
    return holder.get();
}

void DoorDeviceProtocolFactory::resetForTests()
{
    std::lock_guard<std::mutex> lock(s_protocolMutex);
    sharedProtocol().reset();
}

void DoorDeviceProtocolFactory::useForTests(DoorDeviceProtocol *protocol)
{
    std::lock_guard<std::mutex> lock(s_protocolMutex);
    // The assignment disposes of the previous protocol with its own deleter, then installs the one
    // that deletes nothing.
    sharedProtocol() = Holder(protocol, &keepProtocol);
}

} // namespace dadd
} // namespace core
