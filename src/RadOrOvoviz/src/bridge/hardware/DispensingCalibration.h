#pragma once

#include "bridge/SecureEnumConverter.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "kio/hardware/DispensingCalibration.h"
#include "ztbridge_export.h"

template <>
struct kuvim::SecureEnumTable<AbstractErogationProtocol::ErogationTestType,
    kio::hardware::DispensingCalibration::DispensingTestType, void>
{
    using P = AbstractErogationProtocol;
    using K = kio::hardware::DispensingCalibration::DispensingTestType;
    static constexpr EnumPair<AbstractErogationProtocol::ErogationTestType, K> pairs[] = {
        { P::ErogationTestComplete, K::Complete },
        { P::ErogationTestOnlyAccessory, K::OnlyAccessory },
        { P::ErogationTestWithoutAccessory, K::WithoutAccessory },
        { P::ErogationTestOnlyWaters, K::OnlyWaters },
        { P::ErogationTestOnlyPowders, K::OnlyPowders },
    };
};

namespace bridge {
namespace hardware {

using DispensingTestTypeConverter = kuvim::SecureEnumConverter<AbstractErogationProtocol::ErogationTestType,
    kio::hardware::DispensingCalibration::DispensingTestType>;

// The technician's test dispensing and calibrations, forwarded to the dispensing manager.
class ZTBRIDGE_EXPORT DispensingCalibration : public kio::hardware::DispensingCalibration
{
    Q_OBJECT

public:
    explicit DispensingCalibration(QObject *parent);

    bool dispenseTestRecipe(DispensingTestType type, kio::RecipeDbId const &id) override;
    bool testEspressoGroup() override;
    bool testTeaBrewer() override;
    bool runGrinderVolumetricCalibration(
        kio::products::Canisters::LogicalIngredient ingredient, std::int32_t count) override;
    bool runFlowMeterCalibration() override;
    QPair<int, int> flowMeterCalibrationRange() const override;
    bool setFlowMeterCalibrationValue(int value) const override;
    bool runLowSpeedCanisterCalibration(kio::products::Canisters::LogicalIngredient ingredient) override;
    bool runHighSpeedCanisterCalibration(kio::products::Canisters::LogicalIngredient ingredient) override;
    bool runLowSpeedPumpCalibration() override;
    bool runHighSpeedPumpCalibration() override;

private:
    bool calibrateCanister(char const *signature, kio::products::Canisters::LogicalIngredient ingredient, bool high);
    bool calibratePump(bool high);
};

} // namespace hardware
} // namespace bridge
