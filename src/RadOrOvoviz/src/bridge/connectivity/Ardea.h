#pragma once

#include "kio/connectivity/Ardea.h"
#include "ztbridge_export.h"

class Configuration;

namespace bridge {
namespace connectivity {

// The remote-management client's server, chosen by the general settings' test-server switch, and its reports
// into the process-wide property object.
class ZTBRIDGE_EXPORT Ardea : public kio::connectivity::Ardea
{
    Q_OBJECT

public:
    // Placeholders that reach nothing: a reserved host name and a documentation address.
    static char const *const ProductionHost;
    static char const *const TestServerAddress;
    static constexpr std::int32_t ServerPort = 12007;

    explicit Ardea(QObject *parent);

    void setActive(bool active) override;
    // A test-server choice that differs from the machine's is written into its general settings.
    void setSettings(Settings const &settings) override;
    Settings settings() const override;
    ModemData modemData() const override;
    void setModemData(ModemData const &data) override;
    ModemState modemState() const override;
    // Throws std::invalid_argument for a state outside the six, changing nothing.
    void setModemState(ModemState state) override;
    bool isConnected() const override;
    void setIsConnected(bool connected) override;
    // Not provided: a warning per call and false (the service is never enabled).
    bool active() const override;
    void setNetworkLog(QString const &log) override;

    void onConfigurationChanged(Configuration const *configuration);

private:
    void onTestServerSettingChanged();
};

} // namespace connectivity
} // namespace bridge
