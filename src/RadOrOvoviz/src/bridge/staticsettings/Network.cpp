#include "bridge/staticsettings/Network.h"

#include "bridge/utils/Reports.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "machine/NetworkParameters.h"
#include "machine/WifiParameters.h"
#include "machine/connectivity/modem3G/ModemManager.h"
#include "machine/connectivity/modem3G/ModemParameters.h"

namespace bridge {
namespace staticsettings {

namespace {

char const *const NetworkHeader = "../../../src/RadOrOvoviz/src/bridge/staticsettings/network";

} // namespace

Network::Network(QObject *parent)
    : kio::staticsettings::Network(parent)
{
    Machine *const current = utils::currentMachine();
    if (!current)
        return;
    NetworkManager *const network = current->networkManager();
    connect(
        network->ethernetParameters(), &NetworkParameters::isActiveChanged, this, &Network::ethernetSettingsChanged);
    connect(network->wifiParameters(), &NetworkParameters::isActiveChanged, this, &Network::wifiSettingsChanged);
    connect(network->wifiParameters(), &WifiParameters::SSIDChanged, this, &Network::ssidChanged);
    connect(current->modemManager()->modemSettings(), &ModemParameters::isEnabledChanged, this,
        &Network::modemSettingsChanged);
}

Network::WifiSettings Network::wifiSettings() const
{
    WifiSettings result;
    if (Machine *const current = utils::currentMachine()) {
        WifiParameters const *const wifi = current->networkManager()->wifiParameters();
        result.active = wifi->isActive();
        result.ssid = wifi->SSID();
    }
    return result;
}

Network::EthernetSettings Network::ethernetSettings() const
{
    EthernetSettings result;
    if (Machine *const current = utils::currentMachine())
        result.active = current->networkManager()->ethernetParameters()->isActive();
    return result;
}

Network::ModemSettings Network::modemSettings() const
{
    ModemSettings result;
    if (Machine *const current = utils::currentMachine())
        result.enabled = current->modemManager()->modemSettings()->isEnabled();
    return result;
}

Network::BluetoothSettings Network::bluetoothSettings() const
{
    utils::warnNotProvided(Q_FUNC_INFO, NetworkHeader, 20);
    return BluetoothSettings();
}

void Network::setBluetoothSettings(BluetoothSettings const &)
{
    utils::warnNotProvided(Q_FUNC_INFO, NetworkHeader, 21);
}

} // namespace staticsettings
} // namespace bridge
