#pragma once

#include "kio/staticsettings/EnergySavingCapabilities.h"
#include "ztbridge_export.h"

namespace bridge {
namespace staticsettings {

// Which energy-saving settings the model and the configuration's boilers offer.
class ZTBRIDGE_EXPORT EnergySavingCapabilities : public kio::staticsettings::EnergySavingCapabilities
{
    Q_OBJECT

public:
    explicit EnergySavingCapabilities(QObject *parent);

    bool softModeLightEnabledSetting() const override;
    bool deepModeLightEnabledSetting() const override;
    bool softModeBoilerEspressoTemperatureSetting() const override;
    bool deepModeBoilerEspressoTemperatureSetting() const override;
    bool softModeBoilerInstantTemperatureSetting() const override;
    bool deepModeBoilerInstantTemperatureSetting() const override;
    bool softModeBoilerSteamPressureSetting() const override;
    bool deepModeBoilerSteamPressureSetting() const override;
    bool deepModeSwitchOffBoilerSetting() const override;
    bool selfModeThresholdSalesPerHoursSetting() const override;
};

} // namespace staticsettings
} // namespace bridge
