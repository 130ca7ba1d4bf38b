#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace kio {
namespace hardware {

// The 3G/4G modem's identity, radio figures and data connection; empty while the modem is not enabled.
class ZTKIO_EXPORT Modem : public QObject
{
    Q_OBJECT

public:
    enum class ConnectionStatus : std::int32_t
    {
        ConnOk = 0,
        IpError = 1,
        DnsError = 2,
        ConnError = 3
    };

    // The modem families the machine knows.
    enum class Model : std::int32_t
    {
        TelitHE910D = 0,
        FibocomH380GL = 1,
        QuectelEG25G = 2,
        FibocomNL668 = 3,
        FibocomL830EB11 = 4
    };

    explicit Modem(QObject *parent)
        : QObject(parent)
    {
    }

    // Percent.
    virtual nonstd::optional_lite::optional<int> rssi() const = 0;
    virtual nonstd::optional_lite::optional<QString> plmn() const = 0;
    virtual nonstd::optional_lite::optional<QString> imsi() const = 0;
    virtual nonstd::optional_lite::optional<QString> imei() const = 0;
    virtual nonstd::optional_lite::optional<QString> apn() const = 0;
    virtual nonstd::optional_lite::optional<QString> mobileCountryCode() const = 0;
    virtual nonstd::optional_lite::optional<QString> mobileNetworkCode() const = 0;
    virtual nonstd::optional_lite::optional<QString> locationAreaCode() const = 0;
    virtual nonstd::optional_lite::optional<QString> cellId() const = 0;
    virtual nonstd::optional_lite::optional<ConnectionStatus> connectionStatus() const = 0;
    virtual bool setPower(Model model, bool on) const = 0;

signals:
    void rssiChanged();
    void plmnChanged();
    void imsiChanged();
    void imeiChanged();
    void apnChanged();
    void mobileCountryCodeChanged();
    void mobileNetworkCodeChanged();
    void locationAreaCodeChanged();
    void cellIdChanged();
    void connectionStatusChanged();
};

} // namespace hardware
} // namespace kio
