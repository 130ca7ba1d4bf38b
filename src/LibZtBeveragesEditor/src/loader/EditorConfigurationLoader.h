#pragma once

#include "ztbeverageseditor_export.h"

#include "database/ConfigurationLoader.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>

class AbstractUpsellingItem;
class Beverage;
class Canister;
class CanisterProduct;
class CoffeeToGoProduct;
class GeneralSettings;
class PhysicalMachine;
class Promotion;
class Recipe;
class RecipeCustomization;
class Snack;
class SpecialProduct;
class VideoPlaylist;

// The beverages editor's own access to the active configuration group: the loader of the edited
// configuration, with the ids of its machine-settings and general-settings records, the single-object reads
// and writes the editor needs, and the editor's own deletions and queries.
class ZTBEVERAGESEDITOR_EXPORT EditorConfigurationLoader : public ConfigurationLoader
{
    Q_OBJECT

public:
    explicit EditorConfigurationLoader(QObject *parent = nullptr);

    int machineSettingsId() const { return m_machineSettingsId; }
    int generalSettingsId() const { return m_generalSettingsId; }
    void setMachineSettingsId(int id) { m_machineSettingsId = id; }
    void setGeneralSettingsId(int id) { m_generalSettingsId = id; }

    // The base operations, the configuration id supplied where they need one.
    using ConfigurationLoader::loadBeverage;
    using ConfigurationLoader::loadCanister;
    using ConfigurationLoader::loadGeneralSettings;
    using ConfigurationLoader::loadRecipes;
    using ConfigurationLoader::saveBeverages;
    using ConfigurationLoader::saveCoffeeToGo;
    using ConfigurationLoader::saveIngredient;
    using ConfigurationLoader::savePromotion;
    using ConfigurationLoader::saveSnack;
    using ConfigurationLoader::saveSpecialProduct;
    Beverage *loadBeverage(int id, QList<Recipe *> const &recipes, QList<VideoPlaylist *> const &playlists,
        QList<AbstractUpsellingItem *> const &upsellings);
    [[nodiscard]] bool saveIngredient(CanisterProduct *product);
    [[nodiscard]] bool saveSnack(Snack *snack);
    [[nodiscard]] bool saveCoffeeToGo(CoffeeToGoProduct *product);
    [[nodiscard]] bool savePromotion(Promotion *promotion);
    [[nodiscard]] bool saveSpecialProduct(SpecialProduct *product);
    [[nodiscard]] bool saveBeverages(QList<Beverage *> const &beverages);
    // The edited configuration's general settings in a new object without parent (the caller owns it); null
    // when the row cannot be read.
    GeneralSettings *loadGeneralSettings();

    // A new canister (owned by the caller) on the machine's pumps of its stored pump ids, which the out-ids
    // receive; null when any pointer is null or no canister has that id.
    Canister *loadCanister(int canisterId, int *pumpId, int *coldPumpId, PhysicalMachine *machine);
    // The canister read again in place, keeping its measured level; false, the canister unchanged, when no
    // stored canister has its id.
    bool loadCanister(Canister *canister, PhysicalMachine *machine);
    // The machine cleared and filled with its record, pumps and canisters; a canister with a cold pump is
    // added under both pump ids.
    void fillPhysicalMachine(PhysicalMachine *machine);
    // Every recipe with its steps and customisations (new, owned by the caller); steps that nothing took are
    // released.
    QList<Recipe *> loadRecipes(QList<RecipeCustomization *> customizations, PhysicalMachine *machine);

    bool hasRecipe(int recipeId);
    [[nodiscard]] bool removeCanisterProduct(int id);
    [[nodiscard]] bool removeProducts(QSet<int> ids);
    [[nodiscard]] bool removeCanister(int id);
    // The stored promotions that name the product as first, second or third product.
    QSet<int> dependentPromotionIds(int productId) const;
    // Recipes and canister products are shared by the group's configurations: a deleted one leaves no
    // reference in the others. The beverage links of the configurations other than the edited one get -1 at
    // each position naming the recipe (the other positions of a list kept); the canisters of the machines
    // other than the given one that hold the canister product hold none (-1).
    bool clearRecipeInOtherConfigurations(int recipeId);
    bool clearCanisterProductInOtherMachines(int canisterProductId, int editedMachineId);

private:
    int m_machineSettingsId = -1;
    int m_generalSettingsId = -1;
};
