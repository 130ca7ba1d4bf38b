/*
 * Answers catalogue queries from the maps of FakeCatalogue and notes the changes requested,
 * without applying them. A recorded change follows one order: call() logs the method with its ids
 * and may throw, the value goes into the matching last field, and a creation then asks created()
 * for its id. Reads therefore keep returning what the test put in the maps, whatever was updated
 * or deleted in between. Several methods are plain stubs that return a neutral value or do nothing
 * and leave no trace, so a missing entry in calls proves nothing for those.
 */
#pragma once

#include "FakeCatalogue.h"

#include "kio/products/Beverages.h"
#include "kio/products/Categories.h"
#include "kio/products/Customizations.h"
#include "kio/products/Products.h"
#include "kio/products/Recipes.h"

// The catalogue interfaces over FakeCatalogue: answers from its maps, every change recorded in its calls.
class FakeRecipes : public kio::products::Recipes
{
public:
    explicit FakeRecipes(QObject *parent)
        : Recipes(parent)
    {
    }

    // An unknown id gives an empty optional. The result is a copy, so a caller that edits it
    // leaves the catalogue as it was.
    nonstd::optional<Recipe> recipe(kio::RecipeDbId id) const override
    {
        auto const found = data().recipes.find(id);
        return found == data().recipes.end() ? nonstd::optional<Recipe>() : found->second;
    }
    std::map<kio::RecipeDbId, Recipe> recipes() const override { return data().recipes; }
    // A refused creation is recorded like a successful one: with nextId empty, calls gains
    // "createRecipe" and lastRecipe is set, yet the caller gets no id. With nextId at 42 the
    // answer is 42, though recipe(42) still finds nothing unless the test added it.
    nonstd::optional<kio::RecipeDbId> createRecipe(Recipe const &value) override
    {
        data().call(QStringLiteral("createRecipe"));
        data().lastRecipe = value;
        return data().created<kio::RecipeDbId>();
    }
    void updateRecipe(kio::RecipeDbId id, Recipe const &value) override
    {
        data().call(QStringLiteral("updateRecipe %1").arg(id.get()));
        // Reached only if call() did not throw; otherwise lastRecipe keeps the value of an earlier
        // call.
        data().lastRecipe = value;
    }
    void deleteRecipe(kio::RecipeDbId id) override { data().call(QStringLiteral("deleteRecipe %1").arg(id.get())); }
    // Shares lastRecipe with createRecipe() and updateRecipe(), so the text in calls is what tells
    // which of them stored it.
    void reorderRecipeSteps(kio::RecipeDbId id, Recipe const &value) override
    {
        data().call(QStringLiteral("reorderRecipeSteps %1").arg(id.get()));
        data().lastRecipe = value;
    }
    Recipe defaultRecipe() const override { return Recipe(); }
    // Reports success without a record and without touching the maps.
    bool reload() override { return true; }
    nonstd::optional<Step> step(kio::RecipeStepDbId id) const override
    {
        auto const found = data().steps.find(id);
        return found == data().steps.end() ? nonstd::optional<Step>() : found->second;
    }
    nonstd::optional<kio::RecipeStepDbId> createStep(Step const &value) override
    {
        data().call(QStringLiteral("createStep"));
        data().lastStep = value;
        return data().created<kio::RecipeStepDbId>();
    }
    void updateStep(kio::RecipeStepDbId id, Step const &value) override
    {
        data().call(QStringLiteral("updateStep %1").arg(id.get()));
        data().lastStep = value;
    }
    // Logs the step first and the recipe second: deleting step 7 of recipe 3 gives "deleteStep 7
    // 3". The step stays in the map.
    void deleteStep(kio::RecipeStepDbId id, kio::RecipeDbId recipe) override
    {
        data().call(QStringLiteral("deleteStep %1 %2").arg(id.get()).arg(recipe.get()));
    }
    // Answers no for each step, whatever the steps map holds, as do the two canAdjust methods for
    // their ids.
    bool isNovaMilkStep(kio::RecipeStepDbId) const override { return false; }
    bool canAdjustWaterDose(kio::RecipeStepDbId) const override { return false; }
    // The pair comes from the separate water map, not from the step itself. A step without an
    // entry gives 0 and 0, which the caller can't tell from an entry holding two zeros.
    QPair<std::int32_t, std::int32_t> waterVolumeInfo_ml(kio::RecipeStepDbId id) const override
    {
        auto const found = data().water.find(id);
        return found == data().water.end() ? qMakePair(0, 0) : found->second;
    }
    nonstd::optional<Ingredient> ingredient(kio::RecipeStepIngredientDbId id) const override
    {
        auto const found = data().ingredients.find(id);
        return found == data().ingredients.end() ? nonstd::optional<Ingredient>() : found->second;
    }
    nonstd::optional<kio::RecipeStepIngredientDbId> createIngredient(
        Ingredient const &value, kio::RecipeStepDbId step) override
    {
        // The number logged is the step that receives the ingredient, as the ingredient has no id
        // yet; adding to step 7 gives "createIngredient 7".
        data().call(QStringLiteral("createIngredient %1").arg(step.get()));
        data().lastIngredient = value;
        return data().created<kio::RecipeStepIngredientDbId>();
    }
    // The ingredient id comes before the step id in the text, so ingredient 5 of step 7 gives
    // "updateIngredient 5 7".
    void updateIngredient(kio::RecipeStepIngredientDbId id, kio::RecipeStepDbId step, Ingredient const &value) override
    {
        data().call(QStringLiteral("updateIngredient %1 %2").arg(id.get()).arg(step.get()));
        data().lastIngredient = value;
    }
    void deleteIngredient(kio::RecipeStepIngredientDbId id, kio::RecipeStepDbId step) override
    {
        data().call(QStringLiteral("deleteIngredient %1 %2").arg(id.get()).arg(step.get()));
    }
    // Empty whatever the ingredients map holds; only ingredient() reads that map.
    std::vector<Ingredient> beverageIngredients(kio::ProductDbId) const override { return {}; }
    bool canAdjustPowderDose(kio::RecipeStepIngredientDbId) const override { return false; }

private:
    // Returns a mutable reference even to const methods, because the data lives in the singleton
    // and not in the fake.
    static FakeCatalogue &data() { return FakeCatalogue::instance(); }
};

class FakeCustomizations : public kio::products::Customizations
{
public:
    explicit FakeCustomizations(QObject *parent)
        : Customizations(parent)
    {
    }

    nonstd::optional<Customization> customization(kio::CustomizationDbId id) const override
    {
        auto const found = data().customizations.find(id);
        return found == data().customizations.end() ? nonstd::optional<Customization>() : found->second;
    }
    // An empty optional rather than an empty list, so callers take their path for having no
    // current customizations at all.
    nonstd::optional<std::vector<Customization>> currentCustomizations() const override { return nonstd::nullopt; }
    nonstd::optional<kio::CustomizationDbId> addCustomization(
        Customization const &value, kio::RecipeDbId recipe) override
    {
        // Logs the recipe the customization is added to; the id handed out below does not appear
        // in the text.
        data().call(QStringLiteral("addCustomization %1").arg(recipe.get()));
        data().lastCustomization = value;
        return data().created<kio::CustomizationDbId>();
    }
    void setCurrentCustomizationStep(Customization const &) override { }
    // Does nothing and records nothing, unlike adding and deleting; updateAdjustment() behaves the
    // same, so a test can't observe either through the catalogue.
    void updateCustomization(kio::CustomizationDbId, Customization const &) override { }
    void deleteCustomization(kio::CustomizationDbId id) override
    {
        data().call(QStringLiteral("deleteCustomization %1").arg(id.get()));
    }
    nonstd::optional<Adjustment> adjustment(kio::CustomizationAdjustmentDbId id) const override
    {
        auto const found = data().adjustments.find(id);
        return found == data().adjustments.end() ? nonstd::optional<Adjustment>() : found->second;
    }
    // Neither parent id is checked against the maps. Adding to customization 42 of recipe 3 gives
    // "addAdjustment 42 3" and succeeds as long as nextId is set.
    nonstd::optional<kio::CustomizationAdjustmentDbId> addAdjustment(
        Adjustment const &value, kio::CustomizationDbId customization, kio::RecipeDbId recipe) override
    {
        data().call(QStringLiteral("addAdjustment %1 %2").arg(customization.get()).arg(recipe.get()));
        data().lastAdjustment = value;
        return data().created<kio::CustomizationAdjustmentDbId>();
    }
    void updateAdjustment(kio::CustomizationAdjustmentDbId, Adjustment const &) override { }
    void deleteAdjustment(kio::CustomizationAdjustmentDbId id) override
    {
        data().call(QStringLiteral("deleteAdjustment %1").arg(id.get()));
    }
    nonstd::optional<std::vector<Customization>> commonCustomizations() const override { return nonstd::nullopt; }
    nonstd::optional<Customization> commonCustomization(CustomizationType) const override { return nonstd::nullopt; }
    void setCommonCustomizationStep(CustomizationType, std::uint8_t) override { }
    void applyCustomizations() const override { }
    // No limits are ever offered, here or for the maximum, so only the branch for absent limits is
    // exercised in the calling code.
    nonstd::optional<QPair<std::int32_t, std::int32_t>> powderMinLimits(kio::CustomizationAdjustmentDbId) const override
    {
        return nonstd::nullopt;
    }
    nonstd::optional<QPair<std::int32_t, std::int32_t>> powderMaxLimits(kio::CustomizationAdjustmentDbId) const override
    {
        return nonstd::nullopt;
    }

private:
    static FakeCatalogue &data() { return FakeCatalogue::instance(); }
};

class FakeCategories : public kio::products::Categories
{
public:
    explicit FakeCategories(QObject *parent)
        : Categories(parent)
    {
    }

    std::map<kio::products::AnyCategoryId, Category> categories() const override { return data().categories; }
    void updateCategory(kio::products::AnyCategoryId id, Category const &value) override
    {
        // The wrapped id is optional, hence the two forms: "updateCategory 4" for a category with
        // an id and "updateCategory none" for one without. Testing it first avoids reading an
        // empty optional.
        data().call(
            QStringLiteral("updateCategory %1").arg(id.id ? QString::number(id.id->get()) : QStringLiteral("none")));
        data().lastCategory = value;
    }
    nonstd::optional<kio::CategoryDbId> addCategory(Category const &value) override
    {
        data().call(QStringLiteral("addCategory"));
        data().lastCategory = value;
        return data().created<kio::CategoryDbId>();
    }
    void removeCategory(kio::CategoryDbId const &id) override
    {
        data().call(QStringLiteral("removeCategory %1").arg(id.get()));
    }
    // The ids are left out of the text in calls; lastDisplayed holds them in the order given.
    void setDisplayedCategories(std::vector<kio::products::AnyCategoryId> const &ids) override
    {
        data().call(QStringLiteral("setDisplayedCategories"));
        data().lastDisplayed = ids;
    }
    // Ignores both arguments and returns no children, so each category looks like a leaf.
    std::map<kio::products::AnyCategoryId, Category> subCategories(
        std::pair<kio::products::AnyCategoryId, Category> const &,
        std::map<kio::products::AnyCategoryId, Category> const &) const override
    {
        return {};
    }
    QByteArray getImageBase64(kio::CategoryDbId) const override { return QByteArray(); }
    QFileInfo getImagePath(kio::CategoryDbId) const override { return QFileInfo(); }
    QString getImageHash(kio::CategoryDbId) const override { return QString(); }
    // Keeps the file info without opening or copying the file. getImagePath() goes on returning an
    // empty one.
    void setImagePath(kio::CategoryDbId id, QFileInfo const &file) override
    {
        data().call(QStringLiteral("setImagePath %1").arg(id.get()));
        data().lastImage = file;
    }
    Config config() const override { return data().config; }
    // Stored in lastConfig, apart from the config that config() returns, so a test can compare
    // what was served with what was written back.
    void setConfig(Config const &value) override
    {
        data().call(QStringLiteral("setConfig"));
        data().lastConfig = value;
    }

private:
    static FakeCatalogue &data() { return FakeCatalogue::instance(); }
};

class FakeBeverages : public kio::products::Beverages
{
public:
    explicit FakeBeverages(QObject *parent)
        : Beverages(parent)
    {
    }

    // Empty for each id, including one just returned by create().
    nonstd::optional<Beverage> beverage(kio::ProductDbId) const override { return nonstd::nullopt; }
    void update(kio::ProductDbId, Beverage const &) override { }
    void configureDispensing(DispensingOptions const &) override { }
    bool setCurrentUsedRecipe(kio::ProductDbId, nonstd::optional<kio::RecipeDbId>) override { return false; }
    // Logged as "createBeverage", not under the method's own name, which keeps it distinct from
    // the other creations in calls.
    nonstd::optional<kio::ProductDbId> create(Beverage const &value) override
    {
        data().call(QStringLiteral("createBeverage"));
        data().lastBeverage = value;
        return data().created<kio::ProductDbId>();
    }
    std::map<kio::ProductDbId, Beverage> beverages() const override { return {}; }
    nonstd::optional<kio::ProductDbId> beverageFromProduct(kio::ProductDbId) const override { return nonstd::nullopt; }

private:
    static FakeCatalogue &data() { return FakeCatalogue::instance(); }
};

class FakeProducts : public kio::products::Products
{
public:
    explicit FakeProducts(QObject *parent)
        : Products(parent)
    {
    }

    // Counts each fetch of the full list, so a test can check whether the calling code caches it
    // or asks again.
    std::map<kio::ProductDbId, BasicProduct> products() const override
    {
        ++data().productFetches;
        return data().products;
    }
    // Returns the same map as products(), with no filtering and no count, and usedProducts() does
    // likewise.
    std::map<kio::ProductDbId, BasicProduct> productsAndSnacks() const override { return data().products; }
    std::map<kio::ProductDbId, BasicProduct> usedProducts() const override { return data().products; }
    // Does not look in the products map and does not reflect setBasics(); a caller that needs a
    // product's basics has to take them from one of the lists.
    nonstd::optional<BasicProduct> basics(kio::ProductDbId) const override { return nonstd::nullopt; }
    bool isProductDisplayed(kio::ProductDbId) const override { return false; }
    nonstd::optional<SpecialProduct> specials(kio::ProductDbId) const override { return nonstd::nullopt; }
    // The written value is seen in lastBasics only. For product 42 the text is "setBasics 42", and
    // the id need not exist in products.
    void setBasics(kio::ProductDbId id, BasicProduct const &value) override
    {
        data().call(QStringLiteral("setBasics %1").arg(id.get()));
        data().lastBasics = value;
    }
    std::vector<kio::maintenance::FailureId> activeFailures(kio::ProductDbId) const override { return {}; }
    std::vector<kio::ProductDbId> touchlessProducts() const override { return {}; }
    bool customizationAvailable(kio::ProductDbId) const override { return false; }
    QByteArray getImageBase64(kio::ProductDbId) const override { return QByteArray(); }
    QFileInfo getImagePath(kio::ProductDbId) const override { return QFileInfo(); }
    QString getImageHash(kio::ProductDbId) const override { return QString(); }
    // Not recorded, whereas the method of the same name in FakeCategories is, so a "setImagePath"
    // entry in calls refers to a category.
    void setImagePath(kio::ProductDbId, QFileInfo const &) override { }
    QFileInfo getAdditionalImagePath(kio::ProductDbId) const override { return QFileInfo(); }
    QString statusInfo(kio::ProductDbId) const override { return QString(); }

private:
    static FakeCatalogue &data() { return FakeCatalogue::instance(); }
};
