#pragma once

#include "kio/products/Customizations.h"
#include "ztbridge_export.h"

#include <cstdint>
#include <memory>

class AbstractCustomizationAdjustment;
class Configuration;
class RecipeCustomization;

namespace bridge {
namespace products {

// The recipes' customisations and adjustments through the API, the customer's current selection and its
// sugar and cup pre-selections. Holds nothing but its connections.
class ZTBRIDGE_EXPORT Customizations : public kio::products::Customizations
{
    Q_OBJECT

public:
    explicit Customizations(QObject *parent);

    nonstd::optional_lite::optional<Customization> customization(kio::CustomizationDbId id) const override;
    nonstd::optional_lite::optional<std::vector<Customization>> currentCustomizations() const override;
    nonstd::optional_lite::optional<kio::CustomizationDbId> addCustomization(
        Customization const &customization, kio::RecipeDbId recipe) override;
    void setCurrentCustomizationStep(Customization const &customization) override;
    void updateCustomization(kio::CustomizationDbId id, Customization const &customization) override;
    void deleteCustomization(kio::CustomizationDbId id) override;
    nonstd::optional_lite::optional<Adjustment> adjustment(kio::CustomizationAdjustmentDbId id) const override;
    nonstd::optional_lite::optional<kio::CustomizationAdjustmentDbId> addAdjustment(
        Adjustment const &adjustment, kio::CustomizationDbId customization, kio::RecipeDbId recipe) override;
    void updateAdjustment(kio::CustomizationAdjustmentDbId id, Adjustment const &adjustment) override;
    void deleteAdjustment(kio::CustomizationAdjustmentDbId id) override;
    nonstd::optional_lite::optional<std::vector<Customization>> commonCustomizations() const override;
    nonstd::optional_lite::optional<Customization> commonCustomization(CustomizationType type) const override;
    void setCommonCustomizationStep(CustomizationType type, std::uint8_t step) override;
    void applyCustomizations() const override;
    nonstd::optional_lite::optional<QPair<std::int32_t, std::int32_t>> powderMinLimits(
        kio::CustomizationAdjustmentDbId id) const override;
    nonstd::optional_lite::optional<QPair<std::int32_t, std::int32_t>> powderMaxLimits(
        kio::CustomizationAdjustmentDbId id) const override;

    // The first customisation with that id among the configuration's listed ones (the cup customisations
    // are left out while the cup sensor is active), or null.
    static RecipeCustomization *getCoreCustomization(std::uint32_t id, Configuration const &configuration);
    static AbstractCustomizationAdjustment *getCoreAdjustment(std::uint32_t id, Configuration const &configuration);
    // Throws std::invalid_argument for a kind or icon without counterpart; null when the name's translations are
    // not stored.
    static std::unique_ptr<RecipeCustomization> createCoreCustomization(Customization const &customization);
    // A powder or water adjustment, null without either part.
    static std::unique_ptr<AbstractCustomizationAdjustment> createCoreAdjustment(
        Adjustment const &adjustment, RecipeCustomization const &customization);

private slots:
    void onSugarPreselectionModified();
    void onCupPreselectionModified();

private:
    RecipeCustomization *coreCommonCustomization(CustomizationType type) const;
    void connectCommonCustomization(CustomizationType type);
};

} // namespace products
} // namespace bridge
