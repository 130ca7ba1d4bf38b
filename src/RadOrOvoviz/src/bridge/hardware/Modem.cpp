#include "bridge/hardware/Modem.h"

#include "bridge/utils/Reports.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "machine/connectivity/modem3G/ModemParameters.h"

namespace bridge {
namespace hardware {

namespace {

char const *const ModemHeader = "../../../src/RadOrOvoviz/src/bridge/hardware/modem";
// The modem's raw signal figure: 0 to 31, 99 when unknown.
constexpr int RawRssiFull = 31;
constexpr int RawRssiUnknown = 99;

ModemManager *modemManager() { return gCoreEnv->machine()->modemManager(); }

nonstd::optional_lite::optional<QString> present(QString const &value)
{
    if (value.isEmpty())
        return nonstd::nullopt;
    return value;
}

} // namespace

Modem::Modem(QObject *parent)
    : kio::hardware::Modem(parent)
{
    ModemManager *const modem = modemManager();
    ModemParameters *const settings = modem->modemSettings();
    connect(modem, &ModemManager::rssiChanged, this, &Modem::rssiChanged);
    connect(modem, &ModemManager::plmnChanged, this, &Modem::plmnChanged);
    connect(modem, &ModemManager::imsiChanged, this, &Modem::imsiChanged);
    connect(modem, &ModemManager::imeiChanged, this, &Modem::imeiChanged);
    connect(settings, &ModemParameters::apnChanged, this, &Modem::apnChanged);
    connect(modem, &ModemManager::mobileCountryCodeChanged, this, &Modem::mobileCountryCodeChanged);
    connect(modem, &ModemManager::mobileNetworkCodeChanged, this, &Modem::mobileNetworkCodeChanged);
    connect(modem, &ModemManager::locationAreaCodeChanged, this, &Modem::locationAreaCodeChanged);
    connect(modem, &ModemManager::cellIdChanged, this, &Modem::cellIdChanged);
    connect(settings, &ModemParameters::isEnabledChanged, this, &Modem::allParametersChanged);
}

nonstd::optional_lite::optional<int> Modem::rssi() const
{
    ModemManager *const modem = modemManager();
    if (!modem->modemSettings()->isEnabled() || modem->rssi() == RawRssiUnknown)
        return nonstd::nullopt;
    return modem->rssi() * 100 / RawRssiFull;
}

nonstd::optional_lite::optional<QString> Modem::plmn() const { return text(&ModemManager::plmn); }

nonstd::optional_lite::optional<QString> Modem::imsi() const { return text(&ModemManager::imsi); }

nonstd::optional_lite::optional<QString> Modem::imei() const { return text(&ModemManager::imei); }

nonstd::optional_lite::optional<QString> Modem::apn() const
{
    ModemParameters const *const settings = modemManager()->modemSettings();
    if (!settings->isEnabled())
        return nonstd::nullopt;
    return present(settings->apn());
}

nonstd::optional_lite::optional<QString> Modem::mobileCountryCode() const
{
    return text(&ModemManager::mobileCountryCode);
}

nonstd::optional_lite::optional<QString> Modem::mobileNetworkCode() const
{
    return text(&ModemManager::mobileNetworkCode);
}

nonstd::optional_lite::optional<QString> Modem::locationAreaCode() const
{
    return text(&ModemManager::locationAreaCode);
}

nonstd::optional_lite::optional<QString> Modem::cellId() const { return text(&ModemManager::cellId); }

nonstd::optional_lite::optional<Modem::ConnectionStatus> Modem::connectionStatus() const
{
    ModemManager *const modem = modemManager();
    if (!modem->modemSettings()->isEnabled())
        return nonstd::nullopt;
    return ModemStatusConverter::toExternalOpt(modem->connectionStatus());
}

bool Modem::setPower(Model, bool) const
{
    utils::warnNotProvided(Q_FUNC_INFO, ModemHeader, 46);
    return false;
}

void Modem::allParametersChanged()
{
    emit rssiChanged();
    emit plmnChanged();
    emit imsiChanged();
    emit imeiChanged();
    emit apnChanged();
    emit mobileCountryCodeChanged();
    emit mobileNetworkCodeChanged();
    emit locationAreaCodeChanged();
    emit cellIdChanged();
}

nonstd::optional_lite::optional<QString> Modem::text(QString (ModemManager::*getter)() const) const
{
    ModemManager *const modem = modemManager();
    if (!modem->modemSettings()->isEnabled())
        return nonstd::nullopt;
    return present((modem->*getter)());
}

} // namespace hardware
} // namespace bridge
