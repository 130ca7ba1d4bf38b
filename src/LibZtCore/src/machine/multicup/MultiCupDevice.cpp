/*
 * Builds the multicup module as a list of devices that contains the module itself as its first
 * entry. The constructor fills the list through addSubDevice, and lookups, the QML list and the
 * start-up messages all work from it. Because the module is in its own list, code that walks the
 * list must allow for meeting this object, as the destructor does.
 */
#include "machine/multicup/MultiCupDevice.h"

#include "Log.h"
#include "LogFormatter.h"
#include "machine/multicup/MultiCupBlockColumnDevice.h"
#include "machine/multicup/MultiCupCupClawDevice.h"
#include "machine/multicup/MultiCupCupColumnDevice.h"
#include "machine/multicup/MultiCupCupDropDevice.h"

namespace multicup {

namespace {

int subDeviceCount(QQmlListProperty<AbstractMultiCupDevice> *list)
{
    // data points to the m_subDevices member itself, so QML sees the current list, including
    // devices appended later.
    return static_cast<QList<AbstractMultiCupDevice *> *>(list->data)->size();
}

AbstractMultiCupDevice *subDeviceAt(QQmlListProperty<AbstractMultiCupDevice> *list, int index)
{
    auto const *devices = static_cast<QList<AbstractMultiCupDevice *> *>(list->data);
    return index >= 0 && index < devices->size() ? devices->at(index) : nullptr;
}

} // namespace

MultiCupDevice::MultiCupDevice(QObject *parent)
    : AbstractMultiCupDevice(MainDevice,
        { VirtualDB::VDB_disableCupCatcher, VirtualDB::VDB_eMCD_Set_TimePrelBicch, VirtualDB::VDB_eMCD_Set_ValidData,
            VirtualDB::VDB_eMCD_CupCatcherMotor_Pwm, VirtualDB::VDB_eMCD_Set_BestPosition },
        parent)
{
    // Runs over types 0 to 4, so after construction a device's index equals its type.
    for (int type = MainDevice; type < CupSubDevicesNumber; ++type)
        addSubDevice(type);
}

MultiCupDevice::~MultiCupDevice()
{
    for (AbstractMultiCupDevice *device : qAsConst(m_subDevices)) {
        // The other devices are created without a parent and have to be deleted here; deleting
        // this entry would run the destructor again.
        if (device != this)
            delete device;
    }
}

AbstractMultiCupDevice *MultiCupDevice::subDevice(AbstractMultiCupDevicesType type) const
{
    // The search goes by type, not by index, so a second CupDrop added at index 5 leaves the first
    // one as the result.
    for (AbstractMultiCupDevice *device : m_subDevices) {
        if (device->type() == type)
            return device;
    }
    return nullptr;
}

int MultiCupDevice::subDeviceId(int type) const
{
    for (int index = 0; index < m_subDevices.size(); ++index) {
        if (m_subDevices.at(index)->type() == type)
            return index;
    }
    // Unlike subDevice, which returns null silently, a miss is logged here as an error.
    LogFormatter(LogLevel::Error).log(Log::Hardware) << Q_FUNC_INFO << "Device of given type not found";
    return -1;
}

void MultiCupDevice::addSubDevice(int type)
{
    AbstractMultiCupDevice *device = nullptr;
    switch (type) {
    case MainDevice:
        device = this;
        break;
    case CupDrop:
        device = new MultiCupCupDropDevice;
        break;
    case CupClaw:
        device = new MultiCupCupClawDevice;
        break;
    case CupColumn:
        device = new MultiCupCupColumnDevice;
        break;
    case BlockColumn:
        device = new MultiCupBlockColumnDevice;
        break;
    default:
        LogFormatter(LogLevel::Error).log(Log::Hardware) << Q_FUNC_INFO << "Wrong Multi Cup device" << type;
        // Returns before the append, so the list never receives a null entry.
        return;
    }
    m_subDevices.append(device);
    emit multicupSubDevicesStatusListChanged();
}

QQmlListProperty<AbstractMultiCupDevice> MultiCupDevice::multicupSubDevicesStatusList()
{
    // With just the count and at functions supplied, QML can read the list but not alter it.
    return QQmlListProperty<AbstractMultiCupDevice>(this, &m_subDevices, &subDeviceCount, &subDeviceAt);
}

QList<CanMessage *> MultiCupDevice::createInitDeviceParameters() const
{
    QList<CanMessage *> messages;
    // This device's own entry adds just its own parameters, so there is no recursion. The devices
    // built by the constructor give up to 5 + 6 + 5 = 16 messages, in the order module, cup drop,
    // claw.
    for (AbstractMultiCupDevice const *device : m_subDevices)
        messages += device->createInitParameters();
    return messages;
}

} // namespace multicup
