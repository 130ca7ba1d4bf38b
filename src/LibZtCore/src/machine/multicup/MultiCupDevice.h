#pragma once

#include "machine/multicup/AbstractMultiCupDevice.h"

#include <QQmlListProperty>

namespace multicup {

// The multicup module itself: its own status and configuration, and its sub-devices in type order, itself
// first.
class ZTCORE_EXPORT MultiCupDevice : public AbstractMultiCupDevice
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<multicup::AbstractMultiCupDevice> multicupSubDevicesStatusList READ
            multicupSubDevicesStatusList NOTIFY multicupSubDevicesStatusListChanged)

public:
    explicit MultiCupDevice(QObject *parent = nullptr);
    ~MultiCupDevice() override;

    // The first sub-device of that type, or null.
    AbstractMultiCupDevice *subDevice(AbstractMultiCupDevicesType type) const;
    template <typename Device> Device *subDevice(AbstractMultiCupDevicesType type) const
    {
        return qobject_cast<Device *>(subDevice(type));
    }
    // Its position in the list, or -1.
    Q_INVOKABLE int subDeviceId(int type) const;
    // Appends a new device of that type (this device for MainDevice).
    void addSubDevice(int type);
    QList<AbstractMultiCupDevice *> subDevices() const { return m_subDevices; }
    QQmlListProperty<AbstractMultiCupDevice> multicupSubDevicesStatusList();
    // Every sub-device's configuration messages, in list order; the caller owns them.
    QList<CanMessage *> createInitDeviceParameters() const;

signals:
    void multicupSubDevicesStatusListChanged();

private:
    QList<AbstractMultiCupDevice *> m_subDevices;
};

} // namespace multicup
