// Recipes of ConfigurationLoader as they are read: the recipe rows, every step and ingredient of the
// database, and each recipe's sequence assembled from its step links.
#include "database/ConfigurationLoader.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/CoreSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoaderRows.h"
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

#include "Log.h"
#include "LogFormatter.h"

#include <QHash>
#include <QSet>

namespace db = configdb;
using loaderrows::execLogged;
using loaderrows::uuidFromColumn;

namespace {

QString name(char const *text) { return QLatin1String(text); }

// "SELECT * FROM %1, %2 WHERE %1.%3 = %2.%3"
QString joinOf(char const *first, char const *second, char const *key)
{
    return QStringLiteral("SELECT * FROM %1, %2 WHERE %1.%3 = %2.%3").arg(name(first), name(second), name(key));
}

Recipe *recipeFromRow(QSqlQuery const &row)
{
    auto *recipe = new Recipe(row.value(name(db::name)).toString(), row.value(name(db::has_cup)).toBool(),
        row.value(name(db::has_stirrer)).toBool(), row.value(name(db::drip_time)).toInt(),
        loaderrows::storedEnum<Recipe::CupTypeEnum>(row.value(name(db::cup_type)).toInt(), db::cup_type),
        loaderrows::storedEnum<Product::CupToDropFromTurretEnum>(
            row.value(name(db::cup_drop_turret)).toInt(), db::cup_drop_turret),
        row.value(name(db::own_cup)).toBool());
    recipe->setDbId(row.value(name(db::id_recipe)).toInt());
    recipe->setMulticupColumn(row.value(name(db::multicup_column)).toInt());
    std::optional<QString> const uuid = uuidFromColumn(row.value(name(db::uuid)));
    if (uuid != recipe->uuid())
        recipe->setUuid(uuid);
    recipe->setAvoidCrossContamination(row.value(name(db::avoid_cross_contamination)).toBool());
    return recipe;
}

enum class StepTable
{
    Instant,
    DrySugar,
    WaterOnly,
    TeaBrewer,
    Syrup,
    Espresso,
    Tossani
};

struct StepKind
{
    StepTable table;
    char const *name;
};

// In the order in which they are read.
StepKind const StepKinds[] = { { StepTable::Instant, db::Instant_Preparation_Step },
    { StepTable::DrySugar, db::Dry_Sugar_Preparation_Step }, { StepTable::WaterOnly, db::Only_Water_Preparation_Step },
    { StepTable::TeaBrewer, db::Tea_Brewer_Preparation_Step }, { StepTable::Syrup, db::Syrup_Preparation_Step },
    { StepTable::Espresso, db::Espresso_Preparation_Step }, { StepTable::Tossani, db::Tossani_Preparation_Step } };

Pump const *machinePump(PhysicalMachine const *machine, InputsOutputs::LogicalPumpId id)
{
    return machine ? machine->pump(id) : nullptr;
}

AbstractPreparationStep *createStep(StepTable table, QSqlQuery const &row, PhysicalMachine *machine)
{
    switch (table) {
    case StepTable::Instant:
        return new InstantPreparationStep(machine);
    case StepTable::DrySugar:
        return new DrySugarPreparationStep(machine);
    case StepTable::WaterOnly: {
        auto const pumpId = loaderrows::storedEnum<InputsOutputs::LogicalPumpId>(
            row.value(name(db::logical_id)).toInt(), db::logical_id);
        return new WaterOnlyPreparationStep(machinePump(machine, pumpId), pumpId, machine);
    }
    case StepTable::TeaBrewer:
        return new TeapreparationStep(machinePump(machine, InputsOutputs::TeaBrewerPump), machine);
    case StepTable::Syrup:
        return new SyrupPreparationStep(machine);
    case StepTable::Espresso:
        // A fresh-brew espresso step keeps its type.
        if (row.value(name(db::type)).toInt() == AbstractPreparationStep::EspressoFBPreparation)
            return new EspressoPreparationStep(AbstractPreparationStep::EspressoFBPreparation, machine);
        return new EspressoPreparationStep(machine);
    case StepTable::Tossani:
        return new EspressoPreparationStep(AbstractPreparationStep::EspressoTossaniPreparation, machine);
    }
    return nullptr;
}

void applyOwnColumns(StepTable table, QSqlQuery const &row, AbstractPreparationStep *step)
{
    auto value = [&row](char const *column) { return row.value(name(column)); };
    if (table == StepTable::Instant) {
        static_cast<InstantPreparationStep *>(step)->setMixerSettings(value(db::mixer_time).toInt(),
            loaderrows::storedEnum<InstantPreparationStep::MixerSpeed>(value(db::mixer_speed).toInt(), db::mixer_speed),
            value(db::mixer_delay).toInt(), value(db::mixer_absolute_mix_time).toBool(),
            value(db::water_queue).toInt());
    } else if (table == StepTable::TeaBrewer) {
        static_cast<TeapreparationStep *>(step)->setinfusionTime(value(db::infusion_time).toInt());
    } else if (table == StepTable::Espresso) {
        auto *espresso = static_cast<EspressoPreparationStep *>(step);
        espresso->setSqueezeSettings(value(db::squeeze_enabled).toBool(), value(db::squeeze_pwm_down).toInt(),
            value(db::squeeze_pwm_rest).toInt(), value(db::percent_squeeze_start).toInt());
        espresso->setPressureSettings(
            value(db::k_pression).toInt(), value(db::k_pression_duty).toInt(), value(db::k_pression_period).toInt());
        espresso->setPreInfusionSettings(value(db::preinfusion_period).toInt(), value(db::preinfusion_time).toInt());
        espresso->setLimitTachoVal(value(db::limit_tacho_val).toInt());
        espresso->setCurrentProfile(value(db::current_profile).toInt());
        espresso->setPressureCurrent(value(db::current_press).toInt());
        espresso->setLowPressureDose(value(db::low_pressure_dose).toInt());
        espresso->setIsDoubleShot(value(db::isDoubleShot).toBool());
    }
}

AbstractPreparationStep *stepFromRow(StepTable table, QSqlQuery const &row, PhysicalMachine *machine)
{
    AbstractPreparationStep *step = createStep(table, row, machine);
    step->setDbId(row.value(name(db::id_preparation)).toInt());
    step->setWaterType(loaderrows::storedEnum<AbstractPreparationStep::WaterType>(
        row.value(name(db::water_type)).toInt(), db::water_type));
    step->setInitialDelay(row.value(name(db::water_initial_delay)).toInt());
    step->setWater(row.value(name(db::water_dose)).toInt(), row.value(name(db::water_speed)).toInt());
    step->setDescription(row.value(name(db::description)).toString());
    applyOwnColumns(table, row, step);
    step->setEnabled(row.value(name(db::is_enabled)).toBool());
    std::optional<QString> const uuid = uuidFromColumn(row.value(name(db::uuid)));
    if (uuid != step->uuidOpt())
        step->setUuid(uuid);
    return step;
}

enum class IngredientTable
{
    Instant,
    DrySugar,
    Syrup,
    Espresso
};

struct IngredientKind
{
    IngredientTable table;
    char const *name;
};

IngredientKind const IngredientKinds[]
    = { { IngredientTable::Instant, db::Instant_Ingredient }, { IngredientTable::DrySugar, db::Dry_Sugar_Ingredient },
          { IngredientTable::Syrup, db::Syrup_Ingredient }, { IngredientTable::Espresso, db::Espresso_Ingredient } };

// Espresso doses are fixed on the small southern Q6100 Horeca brewer.
bool fixedEspressoDose(PhysicalMachine const *machine)
{
    CoreSettings const *settings = coreSettings();
    return machine && machine->hasQ6100Horeca() && settings && settings->hasQ6100SmallSouthEurope();
}

AbstractIngredient *ingredientFromRow(
    IngredientTable table, QSqlQuery const &row, PhysicalMachine const *machine, QObject *parent)
{
    auto const canisterId = loaderrows::storedEnum<Canister::LogicalCanisterId>(
        row.value(name(db::id_canister)).toInt(), db::id_canister);
    int const dose = row.value(name(db::dose)).toInt();
    AbstractIngredient *ingredient = nullptr;
    switch (table) {
    case IngredientTable::Instant:
        ingredient = new InstantIngredient(canisterId, dose, parent);
        break;
    case IngredientTable::DrySugar:
        ingredient = new DrySugarIngredient(canisterId, dose, parent);
        break;
    case IngredientTable::Syrup:
        ingredient = new SyrupIngredient(canisterId, dose, parent);
        break;
    case IngredientTable::Espresso:
        ingredient = new EspressoIngredient(canisterId, dose, parent);
        if (fixedEspressoDose(machine))
            ingredient->setDose(80);
        break;
    }
    ingredient->setDbId(row.value(name(db::id_ingredient)).toInt());
    ingredient->setProductId(row.value(name(db::id_canister_product)).toInt());
    if (table == IngredientTable::Instant) {
        auto *instant = static_cast<InstantIngredient *>(ingredient);
        instant->setPowderCycle(loaderrows::storedEnum<AbstractPowderIngredient::PowderCycle>(
            row.value(name(db::powder_cycle)).toInt(), db::powder_cycle));
        instant->setPowderSteps(row.value(name(db::powder_step)).toInt());
        instant->setPowderSpeed(row.value(name(db::powder_speed)).toInt());
        instant->setPowderDelay(row.value(name(db::powder_delay)).toInt());
    }
    std::optional<QString> const uuid = uuidFromColumn(row.value(name(db::uuid)));
    if (uuid != ingredient->uuid())
        ingredient->setUuid(uuid);
    return ingredient;
}

// The ingredient's canister: by its canister product when that canister has the ingredient's logical id,
// otherwise by its logical id.
Canister *canisterOf(AbstractIngredient const *ingredient, PhysicalMachine const &machine)
{
    Canister *canister = machine.canisterByProductId(ingredient->productId());
    if (!canister || canister->logicalId() != ingredient->canisterId())
        canister = machine.canisterByType(ingredient->canisterId());
    return canister;
}

} // namespace

QList<Recipe *> ConfigurationLoader::loadRecipes()
{
    QList<Recipe *> recipes;
    if (!checkReady(Q_FUNC_INFO))
        return recipes;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    if (!execLogged(selection, Q_FUNC_INFO, QStringLiteral("SELECT * FROM %1").arg(name(db::Recipe))))
        return recipes;
    while (selection.next())
        recipes.append(recipeFromRow(selection));
    return recipes;
}

Recipe *ConfigurationLoader::loadRecipe(int recipeId)
{
    if (!checkReady(Q_FUNC_INFO))
        return nullptr;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    if (!loaderrows::selectWhere(selection, Q_FUNC_INFO, name(db::Recipe), name(db::id_recipe), recipeId, false)
        || !selection.next())
        return nullptr;
    return recipeFromRow(selection);
}

QList<AbstractPreparationStep *> ConfigurationLoader::loadPreparationSteps(PhysicalMachine *machine)
{
    QList<AbstractPreparationStep *> steps;
    if (!checkReady(Q_FUNC_INFO))
        return steps;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    for (StepKind const &kind : StepKinds) {
        if (!execLogged(selection, Q_FUNC_INFO, joinOf(kind.name, db::Preparation_Step, db::id_preparation)))
            continue;
        while (selection.next())
            steps.append(stepFromRow(kind.table, selection, machine));
    }
    return steps;
}

QMap<int, QList<AbstractIngredient *>> ConfigurationLoader::loadIngredients(PhysicalMachine *machine)
{
    QMap<int, QList<AbstractIngredient *>> ingredients;
    if (!checkReady(Q_FUNC_INFO))
        return ingredients;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    for (IngredientKind const &kind : IngredientKinds) {
        if (!execLogged(selection, Q_FUNC_INFO, joinOf(db::Ingredient, kind.name, db::id_ingredient)))
            continue;
        while (selection.next()) {
            ingredients[selection.value(name(db::id_preparation)).toInt()].append(
                ingredientFromRow(kind.table, selection, machine, this));
        }
    }
    return ingredients;
}

void ConfigurationLoader::fillIngredientInSteps(QList<AbstractPreparationStep *> steps, PhysicalMachine &machine)
{
    QMap<int, QList<AbstractIngredient *>> ingredients = loadIngredients(&machine);
    QSet<int> stepIds;
    for (AbstractPreparationStep const *step : qAsConst(steps)) {
        if (step)
            stepIds.insert(step->dbId());
    }
    for (AbstractPreparationStep *step : qAsConst(steps)) {
        if (!step)
            continue;
        for (AbstractIngredient *ingredient : ingredients.value(step->dbId())) {
            if (Canister *canister = canisterOf(ingredient, machine)) {
                Pump const *pump = step->pump();
                if (pump && pump != canister->pumpOfType(Canister::MainPump)
                    && pump != canister->pumpOfType(Canister::ColdPump)) {
                    LogFormatter(LogLevel::Debug).log(Log::Recipe)
                        << Q_FUNC_INFO << ": Ingredient has a different pump from preparation";
                }
                ingredient->setCanister(canister);
            } else {
                LogFormatter(LogLevel::Debug).log(Log::Recipe) << Q_FUNC_INFO << ": No canister for ingredient";
            }
            bool const espressoStep = step->type() == AbstractPreparationStep::EspressoPreparation
                || step->type() == AbstractPreparationStep::EspressoFBPreparation;
            if (espressoStep && ingredient->type() == AbstractIngredient::InstantPowder)
                step->setAcceptedIngredientType(AbstractIngredient::InstantPowder);
            step->addIngredient(ingredient);
        }
    }
    for (auto it = ingredients.cbegin(); it != ingredients.cend(); ++it) {
        if (!stepIds.contains(it.key()))
            qDeleteAll(it.value());
    }
}

QMap<int, int> ConfigurationLoader::getRecipeStepIds(int recipeId)
{
    QMap<int, int> links;
    if (!checkReady(Q_FUNC_INFO))
        return links;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    if (!loaderrows::selectWhere(
            selection, Q_FUNC_INFO, name(db::Recipe_link_Preparation), name(db::id_recipe), recipeId))
        return links;
    while (selection.next()) {
        QVariant const previous = selection.value(name(db::previous_id_preparation));
        links.insert(selection.value(name(db::id_preparation)).toInt(), previous.isNull() ? 0 : previous.toInt());
    }
    return links;
}

void ConfigurationLoader::fillRecipe(Recipe *recipe, QMap<int, int> &links, QList<AbstractPreparationStep *> &pool,
    QList<AbstractPreparationStep *> &unclaimed)
{
    if (!recipe)
        return;
    // The last step of the pool with each row id, as a walk from the back would find it.
    QHash<int, AbstractPreparationStep *> byId;
    for (AbstractPreparationStep *step : qAsConst(pool)) {
        if (step)
            byId.insert(step->dbId(), step);
    }
    QSet<AbstractPreparationStep *> open;
    for (AbstractPreparationStep *step : qAsConst(unclaimed))
        open.insert(step);
    HardwareSettings const *settings = hardwareSettings();
    bool const appendFirstSteps = !(settings && settings->hasParallelStepSupport());

    QList<int> frontier { 0 };
    while (!frontier.isEmpty()) {
        QList<int> next;
        for (int previousId : qAsConst(frontier)) {
            for (auto it = links.cbegin(); it != links.cend(); ++it) {
                if (it.value() != previousId)
                    continue;
                AbstractPreparationStep *step = byId.value(it.key());
                if (!step || !open.contains(step)) {
                    LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
                        << Q_FUNC_INFO << ": Preparation step already used in another recipe, skipping it";
                    continue;
                }
                AbstractPreparationStep *previous = previousId == 0 ? nullptr : byId.value(previousId);
                recipe->addPreparationStep(step, previous, appendFirstSteps);
                unclaimed.removeAll(step);
                open.remove(step);
                next.append(it.key());
            }
        }
        frontier = next;
    }
}

Recipe *ConfigurationLoader::loadAndFillRecipe(int recipeId, PhysicalMachine *machine)
{
    if (!isReady() || !checkGiven(machine, Q_FUNC_INFO, "machine"))
        return nullptr;
    Recipe *recipe = loadRecipe(recipeId);
    if (!recipe)
        return nullptr;
    QList<AbstractPreparationStep *> pool = loadPreparationSteps(machine);
    fillIngredientInSteps(pool, *machine);
    QMap<int, int> links = getRecipeStepIds(recipe->dbId());
    QList<AbstractPreparationStep *> unclaimed = pool;
    fillRecipe(recipe, links, pool, unclaimed);
    fillCustomizationInRecipe(recipe, pool, unclaimed);
    qDeleteAll(unclaimed);
    recipe->setStatus(DatabaseObject::NotModified);
    return recipe;
}
