#pragma once

#include "kio/staticsettings/Network.h"
#include "ztbridge_export.h"

namespace bridge {
namespace staticsettings {

// Whether Wi-Fi, Ethernet and the modem are switched on, and the Wi-Fi network's name.
class ZTBRIDGE_EXPORT Network : public kio::staticsettings::Network
{
    Q_OBJECT

public:
    explicit Network(QObject *parent);

    WifiSettings wifiSettings() const override;
    EthernetSettings ethernetSettings() const override;
    ModemSettings modemSettings() const override;
    BluetoothSettings bluetoothSettings() const override;
    void setBluetoothSettings(BluetoothSettings const &settings) override;
};

} // namespace staticsettings
} // namespace bridge
