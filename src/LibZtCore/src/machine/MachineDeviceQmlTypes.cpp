/*
 * Makes the machine's device classes known to QML and to Qt's meta-type system from one free
 * function that keeps no state. Classes whose objects QML may only receive from C++ are registered
 * as uncreatable, each with the text shown when a page tries to instantiate it. The multicup value
 * types are then registered by name, so that queued signals and QVariant can carry them.
 */
#include "machine/MachineDeviceQmlTypes.h"

#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "machine/cups/Cup.h"
#include "machine/cups/CupUnit.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/ColumnConnection.h"
#include "machine/multicup/MultiCupCupColumnDevice.h"
#include "machine/multicup/MultiCupDevice.h"
#include "machine/multicup/MulticupManager.h"

#include <QQmlEngine>

void registerMachineDeviceQmlTypes()
{
    char const *uri = "com.zt";
    using multicup::AbstractMultiCupDevice;
    // The QML name is that of the abstract base, but the class behind it is the concrete
    // MultiCupDevice, because a creatable QML type needs a class that can be constructed.
    qmlRegisterType<multicup::MultiCupDevice>(uri, 1, 0, "AbstractMultiCupDevice");
    // The element type of the sub-device list.
    qmlRegisterAnonymousType<multicup::AbstractMultiCupDevice>(uri, 1);
    qmlRegisterUncreatableType<multicup::ColumnConnection>(
        uri, 1, 0, "MulticupColumnConnection", QStringLiteral("MulticupColumnConnection cannot be created in QML!"));
    qmlRegisterUncreatableType<multicup::Column>(
        uri, 1, 0, "MulticupColumn", QStringLiteral("MulticupColumn cannot be created in QML!"));
    qmlRegisterUncreatableType<multicup::MulticupManager>(
        uri, 1, 0, "MulticupManager", QStringLiteral("MulticupManager cannot be created in QML!"));
    qmlRegisterUncreatableType<core::dadd::DeliveryAreaDoorDeviceManager>(
        uri, 1, 0, "DaddManager", QStringLiteral("DaddManager cannot be created in QML!"));
    qmlRegisterUncreatableType<core::cups::CupUnit>(
        uri, 1, 0, "CupUnit", QStringLiteral("CupUnit cannot be created in QML!"));
    qmlRegisterUncreatableType<core::cups::Cup>(uri, 1, 0, "Cup", QStringLiteral("Cup cannot be created in QML!"));
    // Meta types are looked up by their spelling, and a queued signal uses the spelling in its
    // declaration. The short and the fully qualified names therefore both need an entry, although
    // they denote the same type.
    qRegisterMetaType<AbstractMultiCupDevice::AbstractMultiCupDevicesType>(
        "AbstractMultiCupDevice::AbstractMultiCupDevicesType");
    qRegisterMetaType<AbstractMultiCupDevice::AbstractMultiCupDeviceStatus>(
        "AbstractMultiCupDevice::AbstractMultiCupDeviceStatus");
    // The names the devices' signals use.
    qRegisterMetaType<AbstractMultiCupDevice::AbstractMultiCupDevicesType>(
        "multicup::AbstractMultiCupDevice::AbstractMultiCupDevicesType");
    qRegisterMetaType<AbstractMultiCupDevice::AbstractMultiCupDeviceStatus>(
        "multicup::AbstractMultiCupDevice::AbstractMultiCupDeviceStatus");
    qRegisterMetaType<multicup::MultiCupCupColumnDevice::MultiCupCupColumnDeviceColumns>(
        "multicup::MultiCupCupColumnDevice::MultiCupCupColumnDeviceColumns");
    qRegisterMetaType<multicup::MultiCupCupColumnDevice::MultiCupCupColumnDeviceColumnsState>(
        "multicup::MultiCupCupColumnDevice::MultiCupCupColumnDeviceColumnsState");
}
