// Recipes of ConfigurationLoader as they are written: recipe rows, steps with their type rows, ingredients
// with theirs, and the step links of a recipe's sequence.
#include "database/ConfigurationLoader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "database/ConfigurationLoaderRows.h"
#include "database/Db.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "recipes/TeapreparationStep.h"

#include "Log.h"
#include "LogFormatter.h"

namespace db = configdb;
using loaderrows::addUuid;
using loaderrows::deleteWhere;
using loaderrows::insertedId;

namespace {

QString name(char const *text) { return QLatin1String(text); }

AbstractDatabase::Values recipeValues(Recipe const &recipe)
{
    AbstractDatabase::Values values { { name(db::name), recipe.name() }, { name(db::has_cup), recipe.hasCup() },
        { name(db::has_stirrer), recipe.hasStirrer() }, { name(db::cup_type), int(recipe.cupType()) },
        { name(db::drip_time), recipe.dripTimeCS() }, { name(db::cup_drop_turret), int(recipe.cupDropFromTurret()) },
        { name(db::own_cup), recipe.ownCup() }, { name(db::multicup_column), recipe.multicupColumn() },
        { name(db::avoid_cross_contamination), recipe.avoidCrossContamination() } };
    addUuid(values, recipe.uuid());
    return values;
}

AbstractDatabase::Values stepValues(AbstractPreparationStep const &step)
{
    int const speed = step.water()->speed();
    AbstractDatabase::Values values { { name(db::description), step.description() },
        { name(db::type), int(step.type()) }, { name(db::water_type), int(step.waterType()) },
        { name(db::water_initial_delay), step.initialDelay() }, { name(db::water_dose), step.water()->dose() },
        { name(db::water_speed), speed <= 0 ? 1 : speed }, { name(db::is_enabled), step.isEnabled() } };
    addUuid(values, step.uuidOpt());
    return values;
}

// The table of the step's type and its own columns; no table for the types that have none.
QString stepTypeRow(AbstractPreparationStep const &step, AbstractDatabase::Values *values)
{
    switch (step.type()) {
    case AbstractPreparationStep::DrySugarPreparation:
        return name(db::Dry_Sugar_Preparation_Step);
    case AbstractPreparationStep::EspressoPreparation:
    case AbstractPreparationStep::EspressoFBPreparation: {
        auto const &espresso = static_cast<EspressoPreparationStep const &>(step);
        *values = { { name(db::squeeze_enabled), espresso.squeezeEnabled() },
            { name(db::squeeze_pwm_down), espresso.squeezePwmDown() },
            { name(db::squeeze_pwm_rest), espresso.squeezePwmRest() }, { name(db::k_pression), espresso.kPressure() },
            { name(db::k_pression_duty), espresso.kPressureDuty() },
            { name(db::k_pression_period), espresso.kPressurePeriod() },
            { name(db::preinfusion_period), espresso.preInfusionDose() },
            { name(db::preinfusion_time), espresso.preInfusionTime() },
            { name(db::limit_tacho_val), espresso.limitTachoValue() },
            { name(db::current_profile), espresso.currentProfile() },
            { name(db::current_press), espresso.pressureCurrent() },
            { name(db::percent_squeeze_start), espresso.squeezeStartPercent() },
            { name(db::low_pressure_dose), espresso.lowPressureDose() },
            { name(db::isDoubleShot), espresso.isDoubleShot() } };
        return name(db::Espresso_Preparation_Step);
    }
    case AbstractPreparationStep::InstantPreparation: {
        auto const &instant = static_cast<InstantPreparationStep const &>(step);
        *values = { { name(db::mixer_delay), instant.mixerDelay() },
            { name(db::mixer_absolute_mix_time), instant.mixerAbsoluteMixTime() },
            { name(db::mixer_time), instant.mixerTime() }, { name(db::mixer_speed), int(instant.mixerSpeed()) },
            { name(db::water_queue), instant.waterQueue() } };
        return name(db::Instant_Preparation_Step);
    }
    case AbstractPreparationStep::WaterOnlyPreparation:
        *values
            = { { name(db::logical_id), int(step.pump() ? step.pump()->logicalId() : InputsOutputs::HotWaterPump) } };
        return name(db::Only_Water_Preparation_Step);
    case AbstractPreparationStep::TeaBrewerPreparation:
        *values = { { name(db::infusion_time), static_cast<TeapreparationStep const &>(step).infusionTime() } };
        return name(db::Tea_Brewer_Preparation_Step);
    case AbstractPreparationStep::SyrupPreparation:
        return name(db::Syrup_Preparation_Step);
    case AbstractPreparationStep::EspressoTossaniPreparation:
        return name(db::Tossani_Preparation_Step);
    case AbstractPreparationStep::InvalidPreparation:
    case AbstractPreparationStep::MilkSteamPreparation:
        break;
    }
    return QString();
}

AbstractDatabase::Values ingredientValues(AbstractIngredient const &ingredient, int stepId)
{
    AbstractDatabase::Values values { { name(db::id_preparation), stepId }, { name(db::dose), ingredient.dose() },
        { name(db::id_canister), int(ingredient.canisterId()) },
        { name(db::id_canister_product), ingredient.productId() } };
    addUuid(values, ingredient.uuid());
    return values;
}

QString ingredientTypeRow(AbstractIngredient const &ingredient, AbstractDatabase::Values *values)
{
    switch (ingredient.type()) {
    case AbstractIngredient::DrySugar:
        return name(db::Dry_Sugar_Ingredient);
    case AbstractIngredient::Espresso:
        return name(db::Espresso_Ingredient);
    case AbstractIngredient::InstantPowder: {
        auto const &instant = static_cast<InstantIngredient const &>(ingredient);
        *values = { { name(db::powder_cycle), int(instant.powderCycle()) },
            { name(db::powder_step), instant.powderSteps() }, { name(db::powder_speed), instant.powderSpeed() },
            { name(db::powder_delay), instant.powderDelay() } };
        return name(db::Instant_Ingredient);
    }
    case AbstractIngredient::Syrup:
        return name(db::Syrup_Ingredient);
    case AbstractIngredient::NoIngredient:
    case AbstractIngredient::Invalid:
        break;
    }
    return QString();
}

// Writes the type row of a stored object (its own columns, none when it has none) or of a new one (with
// its key). True when nothing had to be written.
[[nodiscard]] bool writeTypeRow(
    ZtSqlQuery &query, QString const &table, AbstractDatabase::Values values, QString const &key, int id, bool stored)
{
    if (table.isEmpty())
        return true;
    if (stored) {
        if (values.isEmpty())
            return true;
        return AbstractDatabase::prepareUPDATEQuery(query, table, values, { { key, id } }) && query.exec();
    }
    values.insert(key, id);
    return AbstractDatabase::prepareINSERTQuery(query, table, values) && query.exec();
}

} // namespace

bool ConfigurationLoader::saveRecipe(Recipe *recipe)
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    if (!recipe) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Can't save NULL recipe";
        return false;
    }
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery statement = query(Q_FUNC_INFO);
    bool const stored = Db::isIdValid(recipe->dbId());
    AbstractDatabase::Conditions key;
    if (stored)
        key.insert(name(db::id_recipe), recipe->dbId());
    if (!updateOrInsert(statement, name(db::Recipe), recipeValues(*recipe), key))
        return false;
    if (!stored)
        giveId(recipe, insertedId(statement));

    ZtSqlQuery unlinking = query(Q_FUNC_INFO);
    if (!deleteWhere(
            unlinking, Q_FUNC_INFO, name(db::Recipe_link_Preparation), name(db::id_recipe), recipe->dbId(), false)) {
        // New links beside old ones would give steps two previous steps.
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << "Failed to remove recipe/preparationStep links for recipe" << recipe->dbId();
        return false;
    }
    QList<SequenceStep *> const sequence = recipe->sequence();
    if (sequence.isEmpty())
        LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << "no preparation steps";
    for (SequenceStep const *entry : sequence) {
        if (!savePreparationStep(entry->step))
            return false;
        int const previous = entry->previous && entry->previous->step ? entry->previous->step->dbId() : 0;
        if (!addStepToRecipe(recipe->dbId(), entry->step->dbId(), previous))
            return false;
    }
    return transaction.commit();
}

bool ConfigurationLoader::savePreparationStep(AbstractPreparationStep *step)
{
    if (!checkReady(Q_FUNC_INFO, step, "step"))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    AbstractDatabase::Values ownValues;
    QString const typeTable = stepTypeRow(*step, &ownValues);
    if (typeTable.isEmpty()) {
        // Stored, a step without its type row would stop the configuration from loading.
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Preparation step of type" << int(step->type()) << "cannot be stored";
        return false;
    }
    WriteTransaction transaction(this);
    ZtSqlQuery statement = query(Q_FUNC_INFO);
    bool const stored = step->dbId() >= 1;
    AbstractDatabase::Conditions key;
    if (stored)
        key.insert(name(db::id_preparation), step->dbId());
    if (!updateOrInsert(statement, name(db::Preparation_Step), stepValues(*step), key))
        return false;
    int const id = stored ? step->dbId() : insertedId(statement);

    ZtSqlQuery typeRow = query(Q_FUNC_INFO);
    if (!writeTypeRow(typeRow, typeTable, ownValues, name(db::id_preparation), id, stored)) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to insert PreparationStep !";
        return false;
    }
    for (AbstractIngredient *ingredient : step->ingredients()) {
        if (!saveIngredient(ingredient, id))
            return false;
    }
    if (!stored)
        giveId(step, id);
    return transaction.commit();
}

bool ConfigurationLoader::saveIngredient(AbstractIngredient *ingredient, int stepId)
{
    if (!checkReady(Q_FUNC_INFO, ingredient, "ingredient"))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery statement = query(Q_FUNC_INFO);
    bool const stored = Db::isIdValid(ingredient->dbId());
    AbstractDatabase::Conditions key;
    if (stored)
        key.insert(name(db::id_ingredient), ingredient->dbId());
    if (!updateOrInsert(statement, name(db::Ingredient), ingredientValues(*ingredient, stepId), key)) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to save Ingredient !";
        return false;
    }
    int const id = stored ? ingredient->dbId() : insertedId(statement);
    if (!stored)
        giveId(ingredient, id);
    AbstractDatabase::Values ownValues;
    QString const typeTable = ingredientTypeRow(*ingredient, &ownValues);
    ZtSqlQuery typeRow = query(Q_FUNC_INFO);
    if (!writeTypeRow(typeRow, typeTable, ownValues, name(db::id_ingredient), id, stored))
        return false;
    return transaction.commit();
}

bool ConfigurationLoader::addStepToRecipe(int recipeId, int stepId, int previousStepId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery statement = query(Q_FUNC_INFO);
    AbstractDatabase::Values values { { name(db::id_recipe), recipeId }, { name(db::id_preparation), stepId } };
    if (previousStepId > 0)
        values.insert(name(db::previous_id_preparation), previousStepId);
    return updateOrInsert(statement, name(db::Recipe_link_Preparation), values, {}) && transaction.commit();
}

bool ConfigurationLoader::removeStepFromRecipe(int recipeId, int stepId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions const where { { name(db::id_recipe), recipeId },
        { name(db::id_preparation), stepId } };
    bool const prepared = AbstractDatabase::prepareDELETEQuery(deletion, name(db::Recipe_link_Preparation), where);
    if (prepared)
        loaderrows::logStatement(Q_FUNC_INFO, deletion.lastQuery());
    if (!prepared || !deletion.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to remove step from recipe !";
        return false;
    }
    return transaction.commit();
}

bool ConfigurationLoader::deletePreparatationStep(int stepId)
{
    return deleteRowsById(Q_FUNC_INFO, db::Preparation_Step, db::id_preparation, stepId,
        "Failed to delete preparation step !", false, true);
}

bool ConfigurationLoader::deleteIngredient(int ingredientId)
{
    return deleteRowsById(
        Q_FUNC_INFO, db::Ingredient, db::id_ingredient, ingredientId, "Failed to remove ingredient", false);
}

bool ConfigurationLoader::deleteRecipe(Recipe *recipe)
{
    if (!recipe) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": null recipe";
        return false;
    }
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    if (!deleteWhere(deletion, Q_FUNC_INFO, name(db::Recipe), name(db::id_recipe), recipe->dbId())) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to delete recipe !";
        return false;
    }
    giveId(recipe, -1);
    return transaction.commit();
}

bool ConfigurationLoader::unlinkRecipeFromBeverages(int recipeId, int keptConfiguration, bool aloneBecomesNone)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    QString const table = name(db::Configuration_link_Beverage_link_Recipe);
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    if (!AbstractDatabase::prepareSELECTALLQuery(rows, table) || !rows.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to read beverage links !";
        return false;
    }
    struct Change
    {
        QVariant configuration;
        QVariant product;
        QString list;
    };
    QList<Change> changes;
    while (rows.next()) {
        if (keptConfiguration >= 0 && rows.value(name(db::id_configuration)).toInt() == keptConfiguration)
            continue;
        QStringList entries = rows.value(name(db::id_recipes_list)).toString().split(QLatin1Char(';'));
        // A list keeps its positions: only its entries of the recipe become none.
        bool named = false;
        for (QString &entry : entries) {
            bool number = false;
            if (entry.trimmed().toInt(&number) == recipeId && number) {
                entry = QStringLiteral("-1");
                named = true;
            }
        }
        if (!named)
            continue;
        changes.append({ rows.value(name(db::id_configuration)), rows.value(name(db::id_product)),
            entries.size() == 1 && !aloneBecomesNone ? QString() : entries.join(QLatin1Char(';')) });
    }
    ZtSqlQuery update = query(Q_FUNC_INFO);
    for (Change const &change : qAsConst(changes)) {
        AbstractDatabase::Conditions const row { { name(db::id_configuration), change.configuration },
            { name(db::id_product), change.product } };
        if (!AbstractDatabase::prepareUPDATEQuery(update, table, { { name(db::id_recipes_list), change.list } }, row)
            || !update.exec()) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << "Failed to unlink recipe" << recipeId << "from product" << change.product.toInt()
                << "of configuration" << change.configuration.toInt();
            return false;
        }
    }
    return transaction.commit();
}
