#pragma once

#include "kio/Types.h"
#include "kio/products/Canisters.h"
#include "ztkio_export.h"

#include <QObject>
#include <QPair>

#include <cstdint>

namespace kio {
namespace hardware {

// Test dispensing and the calibrations. The commands answer whether the machine took them.
class ZTKIO_EXPORT DispensingCalibration : public QObject
{
    Q_OBJECT

public:
    enum class DispensingTestType : std::int32_t
    {
        Complete = 0,
        OnlyAccessory = 1,
        WithoutAccessory = 2,
        OnlyWaters = 3,
        OnlyPowders = 4
    };

    explicit DispensingCalibration(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool dispenseTestRecipe(DispensingTestType type, kio::RecipeDbId const &id) = 0;
    virtual bool testEspressoGroup() = 0;
    virtual bool testTeaBrewer() = 0;
    virtual bool runGrinderVolumetricCalibration(
        kio::products::Canisters::LogicalIngredient ingredient, std::int32_t count)
        = 0;
    virtual bool runFlowMeterCalibration() = 0;
    virtual QPair<int, int> flowMeterCalibrationRange() const = 0;
    virtual bool setFlowMeterCalibrationValue(int value) const = 0;
    virtual bool runLowSpeedCanisterCalibration(kio::products::Canisters::LogicalIngredient ingredient) = 0;
    virtual bool runHighSpeedCanisterCalibration(kio::products::Canisters::LogicalIngredient ingredient) = 0;
    virtual bool runLowSpeedPumpCalibration() = 0;
    virtual bool runHighSpeedPumpCalibration() = 0;
};

} // namespace hardware
} // namespace kio
