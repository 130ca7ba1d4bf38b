/*
 * Declares the API's view of the physical machine's canisters, together with the table that pairs
 * the core's logical canister ids with the API's logical ingredients. The converter built on that
 * table is what the canister list uses to name an ingredient, and other conversions can share it.
 * The class adds no data members of its own: the readers build fresh values on each call and the
 * setters write to the configuration's canisters.
 */
#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/products/Canisters.h"
#include "recipes/Canister.h"
#include "ztbridge_export.h"

#include <vector>

// The core's logical canister ids and the API's logical ingredients; the core's count and the API's two
// ingredients without canister have no counterpart.
template <>
struct kuvim::SecureEnumTable<Canister::LogicalCanisterId, kio::products::Canisters::LogicalIngredient, void>
{
    using L = kio::products::Canisters::LogicalIngredient;
    // Each value occurs once on its side, so the conversion is unambiguous both ways. The names do
    // not always match: SugarCanister pairs with DrySugar, while InstantSugarCanister pairs with
    // InstantSugar.
    static constexpr EnumPair<Canister::LogicalCanisterId, L> pairs[] = {
        { Canister::BarleyCanister, L::Barley },
        { Canister::BiscottoCanister, L::Biscotto },
        { Canister::ChamomileCanister, L::Chamomile },
        { Canister::ChocolateCanister, L::Chocolate },
        { Canister::CioccolatinoCanister, L::Cioccolatino },
        { Canister::DecaffeinatedCanister, L::Decaffeinated },
        { Canister::SugarCanister, L::DrySugar },
        { Canister::EspressoCanister, L::Espresso },
        { Canister::Espresso2Canister, L::Espresso2 },
        { Canister::EspressoTSICanister, L::EspressoTSI },
        { Canister::GenericInstantCanister, L::GenericInstant },
        { Canister::GenericInstantCanister2, L::GenericInstant2 },
        { Canister::GenericInstantCanister3, L::GenericInstant3 },
        { Canister::GinsengCanister, L::Ginseng },
        { Canister::InstantCoffeeCanister, L::InstantCoffee },
        { Canister::InstantSugarCanister, L::InstantSugar },
        { Canister::IrishCanister, L::Irish },
        { Canister::MadeleinCanister, L::Madelein },
        { Canister::MilkCanister, L::Milk },
        { Canister::NutCanister, L::Nut },
        { Canister::RoastAndGroundCanister, L::RoastAndGround },
        { Canister::RoastAndGround2Canister, L::RoastAndGround2 },
        { Canister::SoupCanister, L::Soup },
        { Canister::SyrupCaramelCanister, L::SyrupCaramel },
        { Canister::SyrupGeneric1Canister, L::SyrupGeneric1 },
        { Canister::SyrupGeneric2Canister, L::SyrupGeneric2 },
        { Canister::SyrupHazelnutCanister, L::SyrupHazelnut },
        { Canister::SyrupVanillaCanister, L::SyrupVanilla },
        { Canister::TeaCanister, L::Tea },
        { Canister::ToppingOreoCanister, L::ToppingOreo },
        { Canister::ToppingVermicellyCanister, L::ToppingVermicelly },
        { Canister::UpsellingAccessory1Canister, L::UpsellingAccessory1 },
        { Canister::UpsellingAccessory2Canister, L::UpsellingAccessory2 },
        { Canister::UpsellingAccessory3Canister, L::UpsellingAccessory3 },
        { Canister::UpsellingLidCanister, L::UpsellingLid },
        { Canister::VanillaCanister, L::Vanilla },
        { Canister::NoCanister, L::NoCanister },
    };
};

namespace bridge {
namespace products {

// Shared by every conversion that names what a canister holds.
using LogicalIngredientConverter
    = kuvim::SecureEnumConverter<Canister::LogicalCanisterId, kio::products::Canisters::LogicalIngredient>;

// The physical machine's canisters through the API: contents, levels, calibrations, images and allergens.
class ZTBRIDGE_EXPORT Canisters : public kio::products::Canisters
{
    Q_OBJECT

public:
    explicit Canisters(QObject *parent);

    // One entry per canister, also for those without level data, which keep the default settings.
    std::vector<CanisterLevel> levels() const override;
    // Nothing is returned: a level that could not be stored is reported in the log, and reading
    // the levels again shows which settings are in force.
    void setLevels(std::vector<CanisterLevel> const &levels) override;
    std::vector<CanisterCalibration> calibrations() const override;
    // Unlike the levels, the calibrations are stored in one go and are restored together on
    // failure.
    void setCalibrations(std::vector<CanisterCalibration> const &calibrations) override;
    // Inside this class the plain name Canister is the API's value type; the core's class has to
    // be written ::Canister.
    std::vector<Canister> canisters() const override;
    // The image data comes from the configuration's loader and is empty without a configuration.
    QByteArray getFirstImageBase64(kio::CanisterDbId id) const override;
    // The path comes from the local image store, so it can be asked for without a configuration.
    QFileInfo getFirstImagePath(kio::CanisterDbId id) const override;
    QByteArray getSecondImageBase64(kio::CanisterDbId id) const override;
    QFileInfo getSecondImagePath(kio::CanisterDbId id) const override;
    // One text for the whole configuration, from its general settings, as opposed to the allergens
    // listed per canister.
    QString getGlobalAllergens() const override;

    // The comma-separated items as a line reader with "," as line end gives them: untrimmed, empty
    // pieces kept, no entry after a trailing comma.
    static std::vector<QString> splitString(QString text);
};

} // namespace products
} // namespace bridge
