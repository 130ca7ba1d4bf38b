/*
 * Gives access to the state of the machine's network links through an abstract QObject. The
 * getters return small structs by value, so a caller holds a snapshot; the change signals carry no
 * data, and a receiver calls the matching getter again to learn the new state.
 */
#pragma once

#include "ztkio_export.h"

#include <QObject>
#include <QString>

namespace kio {
namespace staticsettings {

// Which network links are active.
class ZTKIO_EXPORT Network : public QObject
{
    Q_OBJECT

public:
    struct WifiSettings
    {
        bool active = false;
        QString ssid;
    };

    struct EthernetSettings
    {
        bool active = false;
    };

    struct ModemSettings
    {
        bool enabled = false;
    };

    // This machine has no Bluetooth settings to fill it with.
    struct BluetoothSettings
    {
        bool enabled = false;
    };

    explicit Network(QObject *parent)
        : QObject(parent)
    {
    }

    virtual WifiSettings wifiSettings() const = 0;
    virtual EthernetSettings ethernetSettings() const = 0;
    virtual ModemSettings modemSettings() const = 0;
    virtual BluetoothSettings bluetoothSettings() const = 0;
    virtual void setBluetoothSettings(BluetoothSettings const &settings) = 0;

signals:
    void wifiSettingsChanged();
    void ethernetSettingsChanged();
    void modemSettingsChanged();
    // The SSID has no getter of its own: a receiver reads it from wifiSettings().
    void ssidChanged();
    void bluetoothSettingsChanged();
};

} // namespace staticsettings
} // namespace kio
