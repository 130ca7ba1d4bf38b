/*
 * Declares the yes-or-no queries that tell which boiler settings apply to the present machine. The
 * object adds no state of its own, so an answer can change once another configuration is loaded
 * and should be asked for again then.
 */
#pragma once

#include "kio/staticsettings/BoilerCapabilities.h"
#include "ztbridge_export.h"

namespace bridge {
namespace staticsettings {

// Which boiler settings the model and the configuration's boilers offer.
class ZTBRIDGE_EXPORT BoilerCapabilities : public kio::staticsettings::BoilerCapabilities
{
    Q_OBJECT

public:
    explicit BoilerCapabilities(QObject *parent);

    bool espressoBoilerTemperatureSetting() const override;
    bool instantBoilerTemperatureSetting() const override;
    bool steamBoilerPressureSetting() const override;
    bool minEspressoBoilerTempDrinkDeliverySetting() const override;
    bool minInstantBoilerTempDrinkDeliverySetting() const override;
    bool minSteamBoilerPressureDrinkDeliverySetting() const override;
    bool standardRecirculationTimeSetting() const override;
    bool extraRecirculationTimeSetting() const override;
    bool extraRecirculationDeltaTimeSetting() const override;
    bool minWaterLeakageTimeSetting() const override;
    bool seriousWaterLeakageTimeSetting() const override;
    bool thresholdTLowFailureSolvedSetting() const override;
    bool thresholdMaxDeltaTValueSetting() const override;
    bool timeBeforeMaxEspressoSetting() const override;
    bool espressoBoostModeSetting() const override;
    // True only where espressoBoostModeSetting is true as well; the reverse does not hold, as a
    // setting may be offered but locked.
    bool espressoBoostModeSettingEditable() const override;
    bool instantBoostModeSetting() const override;
    // Gives the same answer as espressoBoostModeSetting, since both use one rule.
    bool firstCoffeeBoostTimeSetting() const override;
};

} // namespace staticsettings
} // namespace bridge
