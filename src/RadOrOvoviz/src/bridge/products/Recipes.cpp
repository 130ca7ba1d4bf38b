/*
 * Reads and edits the recipes, steps and ingredients of the loaded configuration for the API.
 * Queries walk the loaded objects and convert them to values. Edits keep database and memory
 * together in one of two ways: updates change the loaded object, save it and restore the
 * remembered values on refusal, while deletions and reordering write the rows in one transaction
 * and touch the loaded objects only after it succeeded. The helpers in recipesaccessor hold what
 * these methods share: id conversion, log messages, the row deletion for a step and the snapshots
 * used for restoring.
 */
#include "bridge/products/Recipes.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"
#include "bridge/products/Canisters.h"
#include "bridge/products/CustomizationsHelper.h"
#include "bridge/products/IngredientConverter.h"
#include "bridge/products/LoadedConfiguration.h"
#include "bridge/products/RecipeConverter.h"
#include "bridge/products/RecipeEnumConverters.h"
#include "bridge/products/StepConverter.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/ConfigurationLoader.h"
#include "product/Beverage.h"
#include "product/RecipeCustomization.h"
#include "recipes/DrySugarIngredient.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"
#include "recipes/SyrupIngredient.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/WaterOnlyPreparationStep.h"
#include "userselection/UserSelectionManager.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace bridge {
namespace products {

namespace recipesaccessor {

// The sign is tested first because core ids are signed: cast directly, -1 would become 4294967295
// and could match an API id of that value.
bool sameId(int coreId, std::uint32_t id) { return coreId >= 0 && static_cast<std::uint32_t>(coreId) == id; }

// Ids up to 2147483647 keep their value; larger ones do not fit the core's int.
int coreId(std::uint32_t id) { return static_cast<int>(id); }

void warn(char const *signature, char const *text)
{
    LogFormatter(LogLevel::Warning).log(Log::Product) << signature << text;
}

void translationsRefused(char const *signature)
{
    LogFormatter(LogLevel::Error).log(Log::Product)
        << signature << ": The name's translations were not stored, the recipe is left as it was";
}

// A loader on the active group's database, for one operation.
void pointAtGroup(ConfigurationLoader &loader, Configuration const &configuration)
{
    // Both settings are needed before the loader is used: the database says where to write, the
    // configuration id on whose behalf.
    loader.setDatabase(gCoreEnv->configurationGroup());
    loader.setConfigurationId(configuration.id());
}

// A step's rows, inside the caller's transaction: its ingredients, its own row and its link to the recipe. The
// steps that followed it follow its heir, as the loaded recipe has them: a step after the same one, otherwise
// the one it followed; a link left naming the deleted step would stop the configuration from loading.
[[nodiscard]] bool deleteStepRows(ConfigurationLoader &loader, int recipeId, AbstractPreparationStep const &step)
{
    // The ingredients go first, while the step that lists them is still there. The first refusal
    // ends the whole deletion, and the caller rolls back what was already removed.
    for (AbstractIngredient const *ingredient : step.ingredients()) {
        if (!loader.deleteIngredient(ingredient->dbId()))
            return false;
    }
    int const id = step.dbId();
    // Maps each step's id to the id of the step it follows. Read afresh on every call, because
    // deleteRecipe deletes step after step and each call relinks the followers of the one it
    // removed. The map is a copy, so the changes below do not disturb the loops over it.
    QMap<int, int> const links = loader.getRecipeStepIds(recipeId);
    int const previous = links.value(id, 0);
    // Example: step 10 follows 7, step 11 also follows 7, and step 12 follows 10. Deleting 10
    // makes 11 the heir, so 12 then follows 11. Without step 11 the heir stays 7 and 12 follows 7.
    int heir = previous;
    for (auto link = links.cbegin(); link != links.cend(); ++link) {
        // The map is sorted by key, so among several steps after the same predecessor the one with
        // the lowest id is chosen.
        if (link.key() != id && link.value() == previous) {
            heir = link.key();
            break;
        }
    }
    if (!loader.deletePreparatationStep(id) || !loader.removeStepFromRecipe(recipeId, id))
        return false;
    for (auto link = links.cbegin(); link != links.cend(); ++link) {
        // A link is changed by removing it and adding it again with the new predecessor. The
        // caller's transaction keeps the moment in between from becoming permanent.
        if (link.value() == id
            && !(loader.removeStepFromRecipe(recipeId, link.key())
                && loader.addStepToRecipe(recipeId, link.key(), heir)))
            return false;
    }
    return true;
}

// The modified marks of a recipe, its steps and their ingredients, to put back on a refused store: a change
// marks the objects that hold it, and a recipe's or a step's mark reaches everything it holds.
class Statuses
{
public:
    // Takes the marks at construction, so it has to be created before the first setter runs. A
    // null recipe is accepted and makes restore do nothing, which covers a step that no recipe
    // holds.
    explicit Statuses(::Recipe *recipe)
        : m_recipe(recipe)
    {
        if (!recipe)
            return;
        m_recipeStatus = recipe->status();
        for (AbstractPreparationStep const *step : recipe->preparationStepsConst()) {
            m_steps.append(step->status());
            // The ingredients of all steps go into one flat list. With two ingredients in the
            // first step and one in the second, position 2 belongs to the second step.
            for (AbstractIngredient const *ingredient : step->ingredientsConst())
                m_ingredients.append(ingredient->status());
        }
    }

    // The objects are those that were marked: a refused store changes none of the lists.
    void restore() const
    {
        if (!m_recipe)
            return;
        // Goes from the outside in: a mark set on the recipe or on a step reaches what it holds,
        // so the inner marks have to be written last to keep their own values.
        m_recipe->setStatus(m_recipeStatus);
        QList<AbstractPreparationStep *> const steps = m_recipe->preparationStepsConst();
        for (int i = 0; i < steps.size() && i < m_steps.size(); ++i)
            steps.at(i)->setStatus(m_steps.at(i));
        // Runs on across the steps and is not reset for each, matching the flat list filled by the
        // constructor.
        int index = 0;
        for (AbstractPreparationStep *step : steps) {
            for (AbstractIngredient *ingredient : step->ingredients()) {
                // The bound keeps the lookup inside the list, should there be more ingredients now
                // than when the marks were taken.
                if (index < m_ingredients.size())
                    ingredient->setStatus(m_ingredients.at(index++));
            }
        }
    }

private:
    ::Recipe *m_recipe;
    DatabaseObject::Status m_recipeStatus = DatabaseObject::NotModified;
    QList<DatabaseObject::Status> m_steps;
    QList<DatabaseObject::Status> m_ingredients;
};

// What updateCoreStepFromKioStep writes on a step, to put back on a refused store.
class StepValues
{
public:
    // Reads dose and speed through the step's water, so the step must have one. The fields that
    // only instant or espresso steps have keep their defaults for other steps, and restore skips
    // them by the same casts.
    explicit StepValues(AbstractPreparationStep const &step)
        : m_description(step.description())
        , m_uuid(step.uuidOpt())
        , m_dose(step.water()->dose())
        , m_speed(step.water()->speed())
    {
        if (auto const *instant = qobject_cast<InstantPreparationStep const *>(&step)) {
            m_mixerSpeed = instant->mixerSpeed();
            m_absoluteMixTime = instant->mixerAbsoluteMixTime();
        }
        if (auto const *espresso = qobject_cast<EspressoPreparationStep const *>(&step)) {
            m_preInfusionDose = espresso->preInfusionDose();
            m_preInfusionTime = espresso->preInfusionTime();
            m_squeezeEnabled = espresso->squeezeEnabled();
            m_pressureCurrent = espresso->pressureCurrent();
        }
    }

    void restore(AbstractPreparationStep &step) const
    {
        // Goes through the step's ordinary setters, which can mark it as modified again. That is
        // why updateStep restores the statuses after this and not before.
        step.setDescription(m_description);
        step.setUuid(m_uuid);
        step.water()->setDose(m_dose);
        step.water()->setSpeed(m_speed);
        if (auto *const instant = qobject_cast<InstantPreparationStep *>(&step)) {
            instant->setMixerSpeed(m_mixerSpeed);
            instant->setMixerAbsoluteMixTime(m_absoluteMixTime);
        }
        if (auto *const espresso = qobject_cast<EspressoPreparationStep *>(&step)) {
            espresso->setPreInfusionDose(m_preInfusionDose);
            espresso->setPreInfusionTime(m_preInfusionTime);
            espresso->setSqueezeEnabled(m_squeezeEnabled);
            espresso->setPressureCurrent(m_pressureCurrent);
        }
    }

private:
    QString m_description;
    std::optional<QString> m_uuid;
    int m_dose = 0;
    int m_speed = 0;
    // Meaningful only when the step is an instant step; the four espresso values at the end
    // likewise count only for an espresso step.
    InstantPreparationStep::MixerSpeed m_mixerSpeed {};
    bool m_absoluteMixTime = false;
    int m_preInfusionDose = 0;
    int m_preInfusionTime = 0;
    bool m_squeezeEnabled = false;
    int m_pressureCurrent = 0;
};

// Brings two step lists into a comparable form, so that equal results mean the same steps in
// whatever order. Duplicates are kept: 3, 5, 5 does not equal 3, 5.
std::vector<std::uint32_t> sortedIds(std::vector<kio::RecipeStepDbId> const &ids)
{
    std::vector<std::uint32_t> result;
    result.reserve(ids.size());
    for (kio::RecipeStepDbId const id : ids)
        result.push_back(id.get());
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace recipesaccessor

Recipes::Recipes(QObject *parent)
    : kio::products::Recipes(parent)
{
    // Passes the configuration's signal straight on as the API's changed signal, without a slot in
    // between.
    utils::connectToConfiguration(&Configuration::recipesChanged, this, &Recipes::changed);
}

Recipes::~Recipes() = default;

::Recipe *Recipes::coreRecipeFromId(int id) const
{
    // The recipe belongs to the configuration. Null stands both for no configuration and for an
    // unknown id, so callers that need to tell them apart check the configuration first.
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    return configuration ? configuration->recipe(id) : nullptr;
}

nonstd::optional_lite::optional<Recipes::Recipe> Recipes::kioRecipeFromId(kio::RecipeDbId id) const
{
    ::Recipe const *const recipe = coreRecipeFromId(recipesaccessor::coreId(id.get()));
    if (!recipe)
        return nonstd::nullopt;
    return RecipeConverter::coreRecipeToKioRecipe(*recipe);
}

// Looks in two places, the configuration's own list first and the steps afterwards. The object
// returned is therefore not necessarily the one a step holds, which is why deleteIngredient
// compares ids as well as pointers.
AbstractIngredient *Recipes::coreIngredientFromId(int id) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nullptr;
    for (AbstractIngredient *ingredient : configuration->ingredients()) {
        if (ingredient->dbId() == id)
            return ingredient;
    }
    // An ingredient created since the configuration loaded is only in its step.
    return coreStepAndIngredientFromIngredientId(id).second;
}

// Only steps held by a loaded recipe can be found. A step fresh from createStep has a row but no
// recipe yet, so it gives null here.
AbstractPreparationStep *Recipes::coreStepFromId(int id) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nullptr;
    for (::Recipe const *recipe : configuration->recipes()) {
        for (AbstractPreparationStep *step : recipe->preparationStepsConst()) {
            if (step->dbId() == id)
                return step;
        }
    }
    return nullptr;
}

// Returns both pointers or two nulls, never just one of them. The step comes along because
// converting an ingredient to its API value needs it.
QPair<AbstractPreparationStep *, AbstractIngredient *> Recipes::coreStepAndIngredientFromIngredientId(int id) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return { nullptr, nullptr };
    for (::Recipe const *recipe : configuration->recipes()) {
        for (AbstractPreparationStep *step : recipe->preparationStepsConst()) {
            for (AbstractIngredient *ingredient : step->ingredients()) {
                if (ingredient->dbId() == id)
                    return { step, ingredient };
            }
        }
    }
    return { nullptr, nullptr };
}

::Recipe *Recipes::coreRecipeHoldingStep(AbstractPreparationStep const *step) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration || !step)
        return nullptr;
    for (::Recipe *recipe : configuration->recipes()) {
        // Compares pointers and not ids, so the step has to be the loaded object itself. The
        // const_cast only suits the list's element type; the step is not changed.
        if (recipe->preparationStepsConst().contains(const_cast<AbstractPreparationStep *>(step)))
            return recipe;
    }
    return nullptr;
}

// The object has no row yet; it gets its id when the loader saves it. The two cases without an
// ingredient are spelled out and there is no default, so a compiler with switch warnings can point
// at a newly added type.
std::unique_ptr<AbstractIngredient> Recipes::newCoreIngredientFromType(AbstractIngredient::IngredientType type)
{
    switch (type) {
    case AbstractIngredient::DrySugar:
        return std::make_unique<DrySugarIngredient>();
    case AbstractIngredient::Espresso:
        return std::make_unique<EspressoIngredient>();
    case AbstractIngredient::InstantPowder:
        return std::make_unique<InstantIngredient>();
    case AbstractIngredient::Syrup:
        return std::make_unique<SyrupIngredient>();
    case AbstractIngredient::NoIngredient:
    case AbstractIngredient::Invalid:
        break;
    }
    recipesaccessor::warn(Q_FUNC_INFO, "Invalid ingredient type");
    return nullptr;
}

// Covers fewer types than the step table converts. A type such as MilkSteamPreparation converts
// without an error and ends in the default here, so callers have to check for null.
std::unique_ptr<AbstractPreparationStep> Recipes::newCoreStepFromType(AbstractPreparationStep::PreparationStepType type)
{
    switch (type) {
    case AbstractPreparationStep::DrySugarPreparation:
        return std::make_unique<DrySugarPreparationStep>();
    case AbstractPreparationStep::EspressoPreparation:
        return std::make_unique<EspressoPreparationStep>();
    case AbstractPreparationStep::InstantPreparation:
        return std::make_unique<InstantPreparationStep>();
    case AbstractPreparationStep::WaterOnlyPreparation:
        return std::make_unique<WaterOnlyPreparationStep>();
    case AbstractPreparationStep::TeaBrewerPreparation:
        return std::make_unique<TeapreparationStep>();
    case AbstractPreparationStep::SyrupPreparation:
        return std::make_unique<SyrupPreparationStep>();
    default:
        break;
    }
    recipesaccessor::warn(Q_FUNC_INFO, "Invalid step type");
    return nullptr;
}

std::unique_ptr<::Recipe> Recipes::newCoreRecipe() { return std::make_unique<::Recipe>(); }

// Rewrites the recipe's chain of step links: every old link is removed, then the new ones are
// added in list order. Only links are touched, the steps' own rows stay. An empty list of old
// steps suits a new recipe, an empty list of new ones leaves the recipe without steps.
bool Recipes::replaceCoreRecipeStepsInDb(ConfigurationLoader &loader, kio::RecipeDbId recipe,
    std::vector<kio::RecipeStepDbId> const &newSteps, std::vector<kio::RecipeStepDbId> const &oldSteps)
{
    if (!loader.database())
        return false;
    // One transaction (the caller's, when it has one): a link refused midway leaves the old chain whole.
    Transaction transaction(loader.database());
    int const recipeId = recipesaccessor::coreId(recipe.get());
    // All old links go before the first new one is added, so a step present in both lists is not
    // linked twice at any time.
    for (kio::RecipeStepDbId const step : oldSteps) {
        if (!loader.removeStepFromRecipe(recipeId, recipesaccessor::coreId(step.get())))
            return false;
    }
    // The first step has no predecessor and is stored with -1. For the new order 8, 3, 5 the links
    // become 8 after -1, 3 after 8 and 5 after 3.
    int previous = -1;
    for (kio::RecipeStepDbId const step : newSteps) {
        if (!loader.addStepToRecipe(recipeId, recipesaccessor::coreId(step.get()), previous))
            return false;
        previous = recipesaccessor::coreId(step.get());
    }
    return transaction.commit();
}

// ---- Queries ----

nonstd::optional_lite::optional<Recipes::Recipe> Recipes::recipe(kio::RecipeDbId id) const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    ::Recipe const *const recipe = configuration->recipe(recipesaccessor::coreId(id.get()));
    if (!recipe)
        return nonstd::nullopt;
    return RecipeConverter::coreRecipeToKioRecipe(*recipe);
}

std::map<kio::RecipeDbId, Recipes::Recipe> Recipes::recipes() const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    std::map<kio::RecipeDbId, Recipe> result;
    for (::Recipe const *recipe : configuration->recipes()) {
        kio::RecipeDbId const id = utils::idFromCore<kio::RecipeDbId>(recipe->dbId());
        // Should two loaded recipes share an id, the first one stays. The lookup comes first so
        // that the second is not converted for nothing.
        if (result.find(id) == result.end())
            result.emplace(id, RecipeConverter::coreRecipeToKioRecipe(*recipe));
    }
    return result;
}

// A default-built core recipe supplies the values, so the API's defaults follow the core's and are
// not written down a second time here.
Recipes::Recipe Recipes::defaultRecipe() const
{
    ::Recipe const recipe;
    return RecipeConverter::coreRecipeToKioRecipe(recipe);
}

nonstd::optional_lite::optional<Recipes::Step> Recipes::step(kio::RecipeStepDbId id) const
{
    AbstractPreparationStep const *const step = coreStepFromId(recipesaccessor::coreId(id.get()));
    if (!step)
        return nonstd::nullopt;
    return StepConverter::coreStepToKioStep(*step);
}

nonstd::optional_lite::optional<Recipes::Ingredient> Recipes::ingredient(kio::RecipeStepIngredientDbId id) const
{
    auto const found = coreStepAndIngredientFromIngredientId(recipesaccessor::coreId(id.get()));
    // The conversion dereferences both objects, so both have to be there.
    if (!found.first || !found.second)
        return nonstd::nullopt;
    return IngredientConverter::coreIngredientToKioIngredient(*found.second, *found.first);
}

bool Recipes::isNovaMilkStep(kio::RecipeStepDbId) const { return false; }

bool Recipes::canAdjustWaterDose(kio::RecipeStepDbId id) const
{
    AbstractPreparationStep const *const step = coreStepFromId(recipesaccessor::coreId(id.get()));
    return step && step->canAdjustWaterDose();
}

// The current volume comes first and the maximum second. An unknown step gives 0 and 0, which a
// caller cannot tell from a step that really has no volume.
QPair<std::int32_t, std::int32_t> Recipes::waterVolumeInfo_ml(kio::RecipeStepDbId id) const
{
    AbstractPreparationStep const *const step = coreStepFromId(recipesaccessor::coreId(id.get()));
    if (!step)
        return { 0, 0 };
    return { step->volume(), step->maxVolume_ml() };
}

bool Recipes::canAdjustPowderDose(kio::RecipeStepIngredientDbId id) const
{
    AbstractIngredient const *const ingredient = coreIngredientFromId(recipesaccessor::coreId(id.get()));
    return ingredient && ingredient->canAdjustPowderDose();
}

// Lists what goes into a beverage, one entry for each logical ingredient however many steps use
// it. If the beverage is the currently selected product, the selection's own recipe counts;
// otherwise a recipe is built just for this call. Entries appear in the order in which the steps
// first use them.
std::vector<Recipes::Ingredient> Recipes::beverageIngredients(kio::ProductDbId id) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    Beverage *const beverage = configuration->beverage(recipesaccessor::coreId(id.get()));
    if (!beverage)
        return {};
    UserSelectionManager *const selection = gCoreEnv->userSelectionManager();
    ::Recipe const *recipe = nullptr;
    // Owns the recipe built for a beverage that is not the selected one, on every path.
    std::unique_ptr<::Recipe> built;
    // The id is compared through sameId, so a selected product without a valid id does not match.
    if (selection && selection->isProductSelected() && selection->selectedProduct()
        && recipesaccessor::sameId(selection->selectedProduct()->dbId(), id.get())) {
        // Borrowed from the selection, so it is not put into the owning pointer; deleting it here
        // would take it away from the running selection.
        recipe = selection->selectedCustomRecipe();
    } else if (selection) {
        built = selection->createCustomRecipe(beverage);
        recipe = built.get();
    }
    // Reached with null when there is no selection manager, or when the manager has no recipe to
    // give.
    if (!recipe)
        return {};
    std::vector<Ingredient> result;
    for (AbstractPreparationStep const *step : recipe->preparationStepsConst()) {
        for (AbstractIngredient const *ingredient : step->ingredients()) {
            kio::products::Canisters::LogicalIngredient const logical
                = LogicalIngredientConverter::toExternalOrThrow(ingredient->canisterId());
            // Example: if the first and third step both draw from the same logical ingredient, the
            // first creates the entry and the third is added to it, so the caller sees a single
            // entry.
            auto const entry = std::find_if(result.begin(), result.end(),
                [logical](Ingredient const &value) { return value.ingredient == logical; });
            if (entry == result.end())
                result.push_back(IngredientConverter::coreIngredientToKioIngredient(*ingredient, *step));
            else
                IngredientConverter::addCoreIngredientToKioIngredient(*ingredient, *entry);
        }
    }
    return result;
}

// ---- Recipes ----

nonstd::optional_lite::optional<kio::RecipeDbId> Recipes::createRecipe(Recipe const &recipe)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    // This object only serves to write the rows and is destroyed on return. The recipe that joins
    // the configuration is the one read back from the database, with its steps filled in.
    std::unique_ptr<::Recipe> const core = newCoreRecipe();
    if (!RecipeConverter::updateCoreRecipeFromKioRecipe(*core, recipe)) {
        recipesaccessor::translationsRefused(Q_FUNC_INFO);
        return nonstd::nullopt;
    }
    ConfigurationLoader loader;
    recipesaccessor::pointAtGroup(loader, *configuration);
    // The recipe's row and its step links go together.
    loader.startSharedTransaction();
    // Has to come before the step links, since saving gives the recipe the id those links refer
    // to.
    if (!loader.saveRecipe(core.get())) {
        loader.finishSharedTransaction(false);
        recipesaccessor::warn(Q_FUNC_INFO, "Failed saving recipe");
        return nonstd::nullopt;
    }
    if (!recipe.customizations.empty())
        printAssertMsg("recipe.customizations.size() == 0", "customization list should be empty upon recipe creation",
            "bridge/products/recipes", 373);
    int const id = core->dbId();
    if (id < 0)
        printAssertMsg("id >= 0", "Expected valid identifier", __FILE__, __LINE__);
    // There are no old links to remove, hence the empty list. The steps named in the value must
    // already have been stored through createStep. The transaction opened inside joins the shared
    // one, so the recipe's row and its links stand or fall together.
    if (!replaceCoreRecipeStepsInDb(loader, kio::RecipeDbId(static_cast<std::uint32_t>(id)), recipe.steps, {})) {
        std::ignore = loader.finishSharedTransaction(false); // a rollback: nothing of the recipe stays
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": The recipe's steps were not linked, the recipe is not created";
        return nonstd::nullopt;
    }
    // Read back before the commit: a recipe that does not load is not left in the file either.
    std::unique_ptr<::Recipe> loaded(configuration->loadAndFillRecipe(id));
    if (!loaded) {
        std::ignore = loader.finishSharedTransaction(false); // a rollback: nothing of the recipe stays
        recipesaccessor::warn(Q_FUNC_INFO, "Failed reloading recipe from database !");
        return nonstd::nullopt;
    }
    if (!loader.finishSharedTransaction(true)) {
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": The recipe was not stored, the recipe is not created";
        return nonstd::nullopt;
    }
    // From here on the configuration owns the recipe. It is handed over only after the commit, so
    // the loaded list does not contain a recipe that has no rows.
    configuration->appendLoadedRecipe(loaded.release());
    return utils::idFromCoreOpt<kio::RecipeDbId>(id);
}

// Writes only what updateCoreRecipeFromKioRecipe sets: name, translations, stirrer, cup, drip time
// and identifier. Steps and their order are changed through the other methods.
void Recipes::updateRecipe(kio::RecipeDbId id, Recipe const &recipe)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    ::Recipe *const core = coreRecipeFromId(recipesaccessor::coreId(id.get()));
    if (!core) {
        recipesaccessor::warn(Q_FUNC_INFO, "Recipe not found in configuration");
        return;
    }
    QString const previousName = core->name();
    bool const previousStirrer = core->hasStirrer();
    bool const previousCup = core->hasCup();
    int const previousDripTime = core->dripTimeCS();
    std::optional<QString> const previousUuid = core->uuid();
    // Taken before the first setter, while the marks still describe the stored state.
    recipesaccessor::Statuses const statuses(core);
    // On refusal the converter has already put the name back, so only the marks remain to be
    // restored here.
    if (!RecipeConverter::updateCoreRecipeFromKioRecipe(*core, recipe)) {
        statuses.restore();
        recipesaccessor::translationsRefused(Q_FUNC_INFO);
        return;
    }
    ConfigurationLoader loader;
    recipesaccessor::pointAtGroup(loader, *configuration);
    if (!loader.saveRecipe(core)) {
        // Not stored: the loaded recipe keeps what the file holds.
        core->setName(previousName);
        core->setHasStirrer(previousStirrer);
        core->setHasCup(previousCup);
        core->setDripTimeCS(previousDripTime);
        core->setUuid(previousUuid);
        // Comes after the setters above, because each of them may mark the recipe as modified.
        statuses.restore();
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": The recipe" << id.get() << "was not stored, it is left as it was";
    }
}

void Recipes::deleteRecipe(kio::RecipeDbId id)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    ::Recipe *const core = coreRecipeFromId(recipesaccessor::coreId(id.get()));
    if (!core) {
        recipesaccessor::warn(Q_FUNC_INFO, "Recipe does not exist");
        return;
    }
    int const recipeId = core->dbId();
    ConfigurationLoader loader;
    recipesaccessor::pointAtGroup(loader, *configuration);
    // The stored links count as well as the loaded ones: a customisation that did not load is still linked.
    QList<int> customizations = loader.getCustomizationIds(recipeId);
    // Adds the loaded customisations that the stored links do not mention. The test for duplicates
    // keeps each id in the list once, so that no row is deleted twice.
    for (RecipeCustomization const *customization : core->customizations()) {
        if (!customizations.contains(customization->dbId()))
            customizations.append(customization->dbId());
    }
    // Every row goes in one transaction, the recipe's own last, before anything loaded changes. Customisations
    // that other recipes hold stay theirs; no beverage of any configuration links the recipe afterwards.
    loader.startSharedTransaction();
    bool stored = true;
    // Once one step is refused, the condition skips the row deletion for those that remain; the
    // loop itself just runs out.
    for (AbstractPreparationStep const *step : core->preparationStepsConst())
        stored = stored && recipesaccessor::deleteStepRows(loader, recipeId, *step);
    // The chain stops at the first refusal in the same way. The recipe's own row is reached only
    // when nothing refers to it any more.
    stored = stored && CustomizationsHelper::deleteRecipeCustomizationRows(loader, recipeId, customizations)
        && loader.unlinkRecipeFromBeverages(recipeId) && loader.deleteRecipe(core);
    // Called on failure too, since it also ends the transaction: with false it rolls back, with
    // true it can still report a refused commit. Both end here, before any loaded object has
    // changed.
    if (!loader.finishSharedTransaction(stored)) {
        recipesaccessor::warn(Q_FUNC_INFO, "Failed deleting recipe, nothing changed");
        return;
    }
    // The loaded beverages are brought in line with the links just removed from the database. Only
    // those that point at this very recipe object are touched.
    for (Beverage *beverage : configuration->beverages()) {
        if (beverage->recipe() == core)
            beverage->deleteRecipe();
    }
    configuration->removeLoadedRecipe(core);
    // Deletion waits until control returns to the event loop, so code further up the call stack
    // that still holds the recipe does not lose it in the middle of its work.
    core->deleteLater();
}

// Accepts only another order of the same steps; adding or removing steps is not possible here. The
// other fields of the recipe value are ignored.
void Recipes::reorderRecipeSteps(kio::RecipeDbId id, Recipe const &recipe)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    ::Recipe *const core = coreRecipeFromId(recipesaccessor::coreId(id.get()));
    nonstd::optional_lite::optional<Recipe> const current = kioRecipeFromId(id);
    if (!core || !current) {
        recipesaccessor::warn(Q_FUNC_INFO, "Recipe not found in configuration");
        return;
    }
    // The same order needs no write, so the database is left alone.
    if (recipe.steps == current->steps)
        return;
    // With the current steps 3, 5, 8 the order 8, 3, 5 is accepted, while 3, 5 or 3, 5, 5 or 3, 5,
    // 9 is refused. Without this check a step left out would lose its link to the recipe.
    if (recipesaccessor::sortedIds(recipe.steps) != recipesaccessor::sortedIds(current->steps)) {
        recipesaccessor::warn(Q_FUNC_INFO, "Steps list differ");
        return;
    }
    ConfigurationLoader loader;
    recipesaccessor::pointAtGroup(loader, *configuration);
    if (!replaceCoreRecipeStepsInDb(loader, id, recipe.steps, current->steps)) {
        // Rolled back: the file and the loaded recipe keep the old order.
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": The steps of recipe" << id.get() << "were not reordered, they are left as they were";
        return;
    }
    // Read again as the file now holds them.
    configuration->reloadRecipeSteps(core);
}

bool Recipes::reload()
{
    // The environment itself is tested too, so a call before it exists answers false instead of
    // failing.
    ConfigurationManager *const manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    return manager && manager->reloadPostEditor();
}

// ---- Steps ----

nonstd::optional_lite::optional<kio::RecipeStepDbId> Recipes::createStep(Step const &step)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    if (!step.ingredients.empty())
        printAssertMsg("step.ingredients.size() == 0", "Ingredients list should be empty upon step creation",
            "bridge/products/recipes", 245);
    std::unique_ptr<AbstractPreparationStep> core;
    // Without an active configuration group there is no database to save into; the step stays null
    // and the call ends in the common failure message.
    if (gCoreEnv->configurationGroup()) {
        // Two things can go wrong here: a type missing from the converter's table throws, while
        // one that converts but cannot be built gives null and leads to the message below.
        core = newCoreStepFromType(StepTypeConverter::toInternalOrThrow(step.type));
        if (core) {
            StepConverter::updateCoreStepFromKioStep(*core, step);
            ConfigurationLoader loader;
            recipesaccessor::pointAtGroup(loader, *configuration);
            // Only the row outlives this method, as the object is destroyed on return. The step
            // belongs to no recipe until its id is passed to createRecipe, and until then
            // coreStepFromId does not find it.
            if (loader.savePreparationStep(core.get())) {
                int const id = core->dbId();
                if (id < 0)
                    printAssertMsg("id >= 0", "Expected valid identifier", __FILE__, __LINE__);
                return utils::idFromCoreOpt<kio::RecipeStepDbId>(id);
            }
        }
    }
    recipesaccessor::warn(Q_FUNC_INFO, "Failed creating step");
    return nonstd::nullopt;
}

void Recipes::updateStep(kio::RecipeStepDbId id, Step const &step)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    AbstractPreparationStep *const core = coreStepFromId(recipesaccessor::coreId(id.get()));
    if (!core) {
        recipesaccessor::warn(Q_FUNC_INFO, "Step not found in configuration");
        return;
    }
    // Both snapshots have to precede the update. One holds the step's values, the other the marks
    // of the whole recipe, because a change to a step also marks the objects that hold it.
    recipesaccessor::StepValues const previous(*core);
    recipesaccessor::Statuses const statuses(coreRecipeHoldingStep(core));
    StepConverter::updateCoreStepFromKioStep(*core, step);
    ConfigurationLoader loader;
    recipesaccessor::pointAtGroup(loader, *configuration);
    if (!loader.savePreparationStep(core)) {
        // Not stored: the loaded step keeps what the file holds, the same object for those that hold it.
        previous.restore(*core);
        // Last, since putting the values back can itself mark the step and its recipe.
        statuses.restore();
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": The step" << id.get() << "was not stored, it is left as it was";
    }
}

void Recipes::deleteStep(kio::RecipeStepDbId id, kio::RecipeDbId recipe)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    // Inside this method, step is the query of that name; its result only shows whether the step
    // exists.
    nonstd::optional_lite::optional<Step> const value = step(id);
    if (!value) {
        recipesaccessor::warn(Q_FUNC_INFO, "Step not found !");
        return;
    }
    // Only the recipe that holds the step may delete it: another one would leave its owner a dangling link.
    AbstractPreparationStep *const core = coreStepFromId(recipesaccessor::coreId(id.get()));
    ::Recipe *const owner = coreRecipeHoldingStep(core);
    // The owner is found from the step itself and then compared with the recipe the caller named,
    // so a wrong recipe id is refused before a row is touched.
    if (!owner || !recipesaccessor::sameId(owner->dbId(), recipe.get())) {
        recipesaccessor::warn(Q_FUNC_INFO, "Step does not belong to recipe");
        return;
    }
    ConfigurationLoader loader;
    recipesaccessor::pointAtGroup(loader, *configuration);
    loader.startSharedTransaction();
    // Several rows change here, the followers' links among them, so the transaction has to
    // surround the whole call.
    bool const stored = recipesaccessor::deleteStepRows(loader, owner->dbId(), *core);
    if (!loader.finishSharedTransaction(stored)) {
        recipesaccessor::warn(Q_FUNC_INFO, "Failed deleting step, nothing changed");
        return;
    }
    // Step and recipe are looked up again by id once the rows are gone, so memory is changed only
    // if both are still loaded.
    AbstractPreparationStep *const loadedStep = coreStepFromId(recipesaccessor::coreId(id.get()));
    ::Recipe *const loadedRecipe = configuration->recipe(recipesaccessor::coreId(recipe.get()));
    if (loadedStep && loadedRecipe)
        std::ignore = loadedRecipe->deletePreparationStep(loadedStep); // in memory; the recipe holds the step
    else
        recipesaccessor::warn(Q_FUNC_INFO, "Failed to get core and recipe in configuration");
}

// ---- Ingredients ----

nonstd::optional_lite::optional<kio::RecipeStepIngredientDbId> Recipes::createIngredient(
    Ingredient const &ingredient, kio::RecipeStepDbId step)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    std::unique_ptr<AbstractIngredient> core;
    if (gCoreEnv->configurationGroup()) {
        // Saving needs the finished object, so it is built and filled first. An ingredient type
        // without a core counterpart throws before anything exists.
        core = newCoreIngredientFromType(IngredientTypeConverter::toInternalOrThrow(ingredient.type));
        if (core) {
            IngredientConverter::updateCoreIngredientFromKioIngredient(*core, ingredient);
            ConfigurationLoader loader;
            recipesaccessor::pointAtGroup(loader, *configuration);
            if (loader.saveIngredient(core.get(), recipesaccessor::coreId(step.get()))) {
                // Read while the object is certainly still here, before it may change hands.
                int const id = core->dbId();
                // The step may be stored without being loaded, for example right after createStep.
                // Then there is no holder, the object is destroyed on return and only the row
                // remains, which still counts as success.
                if (AbstractPreparationStep *const holder = coreStepFromId(recipesaccessor::coreId(step.get()))) {
                    // Ownership moves only if the step takes the ingredient; otherwise the
                    // unique_ptr keeps it and destroys it.
                    if (holder->addIngredient(core.get()))
                        core.release();
                }
                return utils::idFromCoreOpt<kio::RecipeStepIngredientDbId>(id);
            }
        }
    }
    recipesaccessor::warn(Q_FUNC_INFO, "Failed creating new ingredient");
    return nonstd::nullopt;
}

void Recipes::updateIngredient(kio::RecipeStepIngredientDbId id, kio::RecipeStepDbId step, Ingredient const &ingredient)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    AbstractIngredient *const core = coreIngredientFromId(recipesaccessor::coreId(id.get()));
    if (!core) {
        recipesaccessor::warn(Q_FUNC_INFO, "Ingredient not found in configuration");
        return;
    }
    // Each type has its own core class, so another type would need another object. Checked before
    // anything is remembered or changed; to change the type, the ingredient has to be deleted and
    // created again.
    if (IngredientTypeConverter::toInternalOrThrow(ingredient.type) != core->type()) {
        recipesaccessor::warn(Q_FUNC_INFO, "Cannot change ingredient type");
        return;
    }
    AbstractIngredient::IngredientType const previousType = core->type();
    Canister *const previousCanister = core->canister();
    Canister::LogicalCanisterId const previousCanisterId = core->canisterId();
    int const previousProductId = core->productId();
    int const previousDose = core->dose();
    std::optional<QString> const previousUuid = core->uuid();
    DatabaseObject::Status const previousStatus = core->status();
    // Only instant ingredients have a powder speed. The pointer is kept for the way back, where
    // null means there is nothing to restore.
    auto *const instant = qobject_cast<InstantIngredient *>(core);
    int const previousSpeed = instant ? instant->powderSpeed() : 0;
    // Everything this call can change has to be among the values remembered above, or a refused
    // save would leave part of the change in memory.
    IngredientConverter::updateCoreIngredientFromKioIngredient(*core, ingredient);
    ConfigurationLoader loader;
    recipesaccessor::pointAtGroup(loader, *configuration);
    if (!loader.saveIngredient(core, recipesaccessor::coreId(step.get()))) {
        // Not stored: the loaded ingredient keeps what the file holds.
        core->setType(previousType);
        core->setCanister(previousCanister);
        core->setCanisterId(previousCanisterId);
        core->setProductId(previousProductId);
        core->setDose(previousDose);
        core->setUuid(previousUuid);
        if (instant)
            instant->setPowderSpeed(previousSpeed);
        // After all the setters, as they can mark the ingredient as modified.
        core->setStatus(previousStatus);
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": The ingredient" << id.get() << "was not stored, it is left as it was";
    }
}

// Checks everything first: the ingredient, the step and that the one is held by the other. Only
// then does the row go, and after it the object in the step, so each refusal leaves both as they
// were.
void Recipes::deleteIngredient(kio::RecipeStepIngredientDbId id, kio::RecipeStepDbId step)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    AbstractIngredient *const core = coreIngredientFromId(recipesaccessor::coreId(id.get()));
    if (!core) {
        recipesaccessor::warn(Q_FUNC_INFO, "Ingredient not found in configuration");
        return;
    }
    // The step must hold the ingredient before its row goes, or the step keeps an ingredient without row.
    AbstractPreparationStep *const holder = coreStepFromId(recipesaccessor::coreId(step.get()));
    if (!holder) {
        recipesaccessor::warn(Q_FUNC_INFO, "Step not found in configuration");
        return;
    }
    // The configuration's list of ingredients holds objects of its own: the step's is found by its id.
    QList<AbstractIngredient *> const held = holder->ingredients();
    // indexOf finds the ingredient if the lookup returned the step's own object. Otherwise the
    // result is -1 and the loop compares ids: with 4, 9, 12 held and 9 wanted, it ends with index
    // 1. A hit by pointer skips the loop through its condition.
    int index = held.indexOf(core);
    for (int i = 0; index < 0 && i < held.size(); ++i) {
        if (held.at(i)->dbId() == core->dbId())
            index = i;
    }
    if (index < 0) {
        recipesaccessor::warn(Q_FUNC_INFO, "Ingredient not found in step");
        return;
    }
    ConfigurationLoader loader;
    recipesaccessor::pointAtGroup(loader, *configuration);
    // The row goes before the object, so a refused deletion leaves the step unchanged in memory.
    if (!loader.deleteIngredient(recipesaccessor::coreId(id.get()))) {
        recipesaccessor::warn(Q_FUNC_INFO, "Failed deleting ingredient, nothing changed");
        return;
    }
    std::ignore = holder->deleteIngredient(index); // in memory; the index was found in the step's list
}

} // namespace products
} // namespace bridge
