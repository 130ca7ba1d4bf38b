#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/hardware/Modem.h"
#include "machine/connectivity/modem3G/ModemManager.h"
#include "ztbridge_export.h"

// Not one to one: an untested connection reads as not connected.
template <> struct kuvim::SecureEnumTable<ModemManager::ConnectionStatus, kio::hardware::Modem::ConnectionStatus, void>
{
    using M = ModemManager;
    using K = kio::hardware::Modem::ConnectionStatus;
    static constexpr EnumPair<ModemManager::ConnectionStatus, K> pairs[] = {
        { M::csConnOK, K::ConnOk },
        { M::csIpError, K::IpError },
        { M::csDNSerror, K::DnsError },
        { M::csConnError, K::ConnError },
        { M::csConnUnknown, K::ConnError, PairDirection::ToExternalOnly },
    };
};

namespace bridge {
namespace hardware {

using ModemStatusConverter
    = kuvim::SecureEnumConverter<ModemManager::ConnectionStatus, kio::hardware::Modem::ConnectionStatus>;

// The 3G/4G modem's identity, radio figures and connection status; all absent while the modem is off.
class ZTBRIDGE_EXPORT Modem : public kio::hardware::Modem
{
    Q_OBJECT

public:
    explicit Modem(QObject *parent);

    nonstd::optional_lite::optional<int> rssi() const override;
    nonstd::optional_lite::optional<QString> plmn() const override;
    nonstd::optional_lite::optional<QString> imsi() const override;
    nonstd::optional_lite::optional<QString> imei() const override;
    nonstd::optional_lite::optional<QString> apn() const override;
    nonstd::optional_lite::optional<QString> mobileCountryCode() const override;
    nonstd::optional_lite::optional<QString> mobileNetworkCode() const override;
    nonstd::optional_lite::optional<QString> locationAreaCode() const override;
    nonstd::optional_lite::optional<QString> cellId() const override;
    nonstd::optional_lite::optional<ConnectionStatus> connectionStatus() const override;
    bool setPower(Model model, bool on) const override;

private slots:
    void allParametersChanged();

private:
    nonstd::optional_lite::optional<QString> text(QString (ModemManager::*getter)() const) const;
};

} // namespace hardware
} // namespace bridge
