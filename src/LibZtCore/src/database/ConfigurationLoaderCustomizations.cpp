// Customisations of ConfigurationLoader: the catalogue, the links to recipes and the four kinds of dose
// adjustment, read, written and deleted.
#include "database/ConfigurationLoader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "database/ConfigurationLoaderRows.h"
#include "database/Db.h"
#include "product/RecipeCustomization.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/PreparationStepAdjustment.h"
#include "recipes/Recipe.h"
#include "recipes/TotalQuantityAdjustment.h"
#include "recipes/WaterDosageAdjustment.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QSqlRecord>

namespace db = configdb;
using loaderrows::addUuid;
using loaderrows::deleteWhere;
using loaderrows::execLogged;
using loaderrows::idRestorer;
using loaderrows::insertedId;
using loaderrows::uuidFromColumn;

namespace {

// Turns a table or column constant into the QString that the query helpers take; the bytes are
// read as Latin-1, so the constants have to stay plain ASCII names.
QString name(char const *text) { return QLatin1String(text); }

// Names one link row by both of its ids, for the lookup in addCustomizationToRecipe and the
// deletion in removeCustomizationFromRecipe. With recipe 4 and customisation 9 it gives id_recipe
// = 4 and id_customization = 9; one id alone would match the links of other pairs too.
AbstractDatabase::Conditions linkOf(int recipeId, int customizationId)
{
    return { { name(db::id_recipe), recipeId }, { name(db::id_customization), customizationId } };
}

// The extreme of a total-quantity row written before the column existed.
int const DefaultExtreme = 20;

// The most steps a customisation can carry to its peers (the interface holds the count in 8 bits); a
// customisation makes one choice per step, so a larger stored count would only exhaust memory.
int const MaxStepCount = 255;

// The table and the own columns of an adjustment's kind; no table for an unknown kind.
QString kindRow(AbstractCustomizationAdjustment const *adjustment, AbstractDatabase::Values *values)
{
    // The kind is checked twice: type() picks the case and qobject_cast confirms the class. If the
    // two disagree, the case breaks out and the empty name below is returned, with values left as
    // the caller passed them.
    switch (adjustment->type()) {
    case AbstractCustomizationAdjustment::PreparationStep:
        if (auto const *step = qobject_cast<PreparationStepAdjustment const *>(adjustment)) {
            // A missing step is SQL NULL, which the step's foreign key accepts.
            *values = { { name(db::action_type), int(step->actionType()) },
                { name(db::add_position), step->addPosition() },
                { name(db::id_preparation),
                    step->preparationStep() ? QVariant(step->preparationStep()->dbId()) : QVariant(QVariant::Int) } };
            return name(db::Preparation_Step_Adjustment);
        }
        break;
    case AbstractCustomizationAdjustment::PowderDosage:
        // The canister goes into ingredient_type, the column from which
        // loadCustomizationAdjustments builds it again. The step type is written as a constant 0
        // and is not read back for this kind.
        if (auto const *powder = qobject_cast<PowderDosageAdjustment const *>(adjustment)) {
            *values = { { name(db::ingredient_type), int(powder->canisterId()) },
                { name(db::preparation_step_type), 0 }, { name(db::powder_delta_min), powder->powderDeltaMin() },
                { name(db::powder_delta_max), powder->powderDeltaMax() } };
            return name(db::Powder_Dosage_Adjustment);
        }
        break;
    case AbstractCustomizationAdjustment::WaterDosage:
        // The step type is stored as its integer value and turned back into the enum on loading,
        // so renumbering that enum would change the meaning of rows already stored.
        if (auto const *water = qobject_cast<WaterDosageAdjustment const *>(adjustment)) {
            *values = { { name(db::preparation_step_type), int(water->stepType()) },
                { name(db::water_delta_min), water->waterDeltaMin() },
                { name(db::water_delta_max), water->waterDeltaMax() } };
            return name(db::Water_Dosage_Adjustment);
        }
        break;
    case AbstractCustomizationAdjustment::TotalQuantity:
        // The extreme is written on each save, so a row that lacked it holds a value of its own
        // once it has been saved again.
        if (auto const *total = qobject_cast<TotalQuantityAdjustment const *>(adjustment)) {
            *values = { { name(db::quantity_variation), total->quantityVariation() },
                { name(db::extreme), total->extreme() } };
            return name(db::Total_Quantity_Adjustment);
        }
        break;
    }
    // The empty name tells saveCustomizationAdjustment to write the shared row alone.
    return QString();
}

} // namespace

// Builds one new object per row and gives it the parent. An empty list stands for an empty table
// as well as for a database that is not ready or a failed read, so a caller can't tell these apart
// from the result.
QList<RecipeCustomization *> ConfigurationLoader::loadCustomizations(QObject *parent)
{
    QList<RecipeCustomization *> customizations;
    if (!checkReady(Q_FUNC_INFO))
        return customizations;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    if (!execLogged(selection, Q_FUNC_INFO, QStringLiteral("SELECT * FROM %1").arg(name(db::Customization))))
        return customizations;
    while (selection.next())
        customizations.append(createCustomizationFromDbRecord(selection.record(), parent));
    return customizations;
}

// Reads one row and builds a new object from it on each call, so two calls with the same id give
// two separate objects. The result is null when the database is not ready, the read fails or no
// row has this id.
RecipeCustomization *ConfigurationLoader::loadCustomization(int customizationId, QObject *parent)
{
    if (!checkReady(Q_FUNC_INFO))
        return nullptr;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    // A query stands before its first row after execution, so next() has to succeed before
    // record() holds the values of a row.
    if (!loaderrows::selectWhere(
            selection, Q_FUNC_INFO, name(db::Customization), name(db::id_customization), customizationId, false)
        || !selection.next())
        return nullptr;
    return createCustomizationFromDbRecord(selection.record(), parent);
}

// The one place where a catalogue row becomes an object, used by both loading methods above. The
// columns read here are the ones saveCustomization writes, so a column added to one has to be
// added to the other.
RecipeCustomization *ConfigurationLoader::createCustomizationFromDbRecord(QSqlRecord const &record, QObject *parent)
{
    // A NULL or absent column gives an empty variant, which toInt() turns into 0; the numeric
    // fields therefore fall back to 0 instead of failing the load.
    auto integer = [&record](char const *column) { return record.value(name(column)).toInt(); };
    auto const type = RecipeCustomization::CustomizationType(integer(db::value_type));
    QString const label = record.value(name(db::label)).toString();
    // The count is capped before the constructor sees it: a stored 300 is logged and becomes 255,
    // while 255 passes unchanged. The row itself keeps its 300 until the customisation is saved.
    int steps = integer(db::step_count);
    if (steps > MaxStepCount) {
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO << ": customization" << integer(db::id_customization) << label << "has" << steps
            << "steps, loaded with" << MaxStepCount;
        steps = MaxStepCount;
    }
    auto *customization = new RecipeCustomization(type, label, steps, integer(db::default_value),
        integer(db::hundred_percent_index), record.value(name(db::cost_variation)).toFloat(),
        integer(db::line_cost_variation), RecipeCustomization::Parameter(integer(db::parameter)),
        RecipeCustomization::IconType(integer(db::icon_type)), integer(db::slider_type),
        integer(db::alternative_column), parent);
    // The database id marks the object as stored: saveCustomization looks at it to choose between
    // rewriting this row and inserting a new one.
    customization->setDbId(integer(db::id_customization));
    customization->setDose(integer(db::syrupDose));
    customization->setUuid(uuidFromColumn(record.value(name(db::uuid))));
    // The column is written for each type on saving but taken over here for cup sizes alone; other
    // types keep what the constructor gave them.
    if (type == RecipeCustomization::CupSize)
        customization->setIsAdjustmentRequired(record.value(name(db::needAdjustment)).toBool());
    return customization;
}

// Gives the ids linked to a recipe, in the order the database returns them. A failed read gives
// the same empty list as a recipe without links, unlike the methods below, which report failure
// through their bool.
QList<int> ConfigurationLoader::getCustomizationIds(int recipeId)
{
    QList<int> ids;
    if (!checkReady(Q_FUNC_INFO))
        return ids;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    if (!loaderrows::selectWhere(
            selection, Q_FUNC_INFO, name(db::Customization_link_Recipe), name(db::id_recipe), recipeId))
        return ids;
    while (selection.next())
        ids.append(selection.value(name(db::id_customization)).toInt());
    return ids;
}

namespace {

// The id column of the rows of the table whose key column holds the id.
bool idsWhere(ZtSqlQuery &selection, char const *signature, char const *table, char const *key, int id,
    char const *column, QList<int> *ids)
{
    // Emptied before the read, so ids from an earlier call are not mixed with the new ones and a
    // failed select leaves an empty list.
    ids->clear();
    if (!loaderrows::selectWhere(selection, signature, name(table), name(key), id))
        return false;
    while (selection.next())
        ids->append(selection.value(name(column)).toInt());
    return true;
}

} // namespace

// True with an empty list means that no recipe uses the customisation; false means that the answer
// is unknown. A caller that deletes unused customisations needs this difference.
bool ConfigurationLoader::getCustomizationRecipeIds(int customizationId, QList<int> *recipeIds)
{
    if (!checkReady(Q_FUNC_INFO) || !checkGiven(recipeIds, Q_FUNC_INFO, "list"))
        return false;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    return idsWhere(selection, Q_FUNC_INFO, db::Customization_link_Recipe, db::id_customization, customizationId,
        db::id_recipe, recipeIds);
}

// Reads the table shared by the four kinds, so the ids come without their kind. That is enough for
// deleteAdjustment, which does not ask for it.
bool ConfigurationLoader::getRecipeAdjustmentIds(int recipeId, QList<int> *adjustmentIds)
{
    if (!checkReady(Q_FUNC_INFO) || !checkGiven(adjustmentIds, Q_FUNC_INFO, "list"))
        return false;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    return idsWhere(selection, Q_FUNC_INFO, db::Customization_Adjustment, db::id_recipe, recipeId,
        db::id_customization_adjustment, adjustmentIds);
}

// The same shared table searched by its other key: the adjustments of one customisation across the
// recipes.
bool ConfigurationLoader::getCustomizationAdjustmentIds(int customizationId, QList<int> *adjustmentIds)
{
    if (!checkReady(Q_FUNC_INFO) || !checkGiven(adjustmentIds, Q_FUNC_INFO, "list"))
        return false;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    return idsWhere(selection, Q_FUNC_INFO, db::Customization_Adjustment, db::id_customization, customizationId,
        db::id_customization_adjustment, adjustmentIds);
}

// Works in two passes: first the links, with one query per recipe, then the adjustments of the
// whole list together. Recipes receive the objects of the given list, so two recipes linked to the
// same customisation share one object.
void ConfigurationLoader::fillCustomizationInRecipes(QList<Recipe *> &recipes,
    QList<RecipeCustomization *> const &customizations, QList<AbstractPreparationStep *> pool,
    QList<AbstractPreparationStep *> &unclaimed)
{
    // qAsConst keeps the loop from detaching the implicitly shared list, which would copy it
    // although nothing in it changes.
    for (Recipe *recipe : qAsConst(recipes)) {
        if (!recipe)
            continue;
        for (int id : getCustomizationIds(recipe->dbId())) {
            // A link whose customisation is not in the given list is passed over without a
            // message.
            if (RecipeCustomization *customization = findCustomization(customizations, id))
                recipe->addCustomization(customization);
        }
        recipe->setStatus(DatabaseObject::NotModified);
    }
    // A false result is logged and the recipes keep their links. It comes from the readiness
    // check; a kind whose query fails is skipped inside the method, which then still returns true.
    if (!loadCustomizationAdjustments(recipes, customizations, pool, &unclaimed)) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Error while loading customization adjustments";
    }
    // Adjustments that disable a customisation mark the recipe; loading edits nothing.
    for (Recipe *recipe : qAsConst(recipes)) {
        if (recipe)
            recipe->setStatus(DatabaseObject::NotModified);
    }
}

// The variant for a single recipe: instead of sharing a catalogue it loads a fresh object for each
// link, with the recipe as parent. Editing such an object leaves the customisations of other
// recipes untouched.
void ConfigurationLoader::fillCustomizationInRecipe(
    Recipe *recipe, QList<AbstractPreparationStep *> pool, QList<AbstractPreparationStep *> &unclaimed)
{
    if (!recipe) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "recipe is null";
        return;
    }
    for (int id : getCustomizationIds(recipe->dbId())) {
        if (RecipeCustomization *customization = loadCustomization(id, recipe))
            recipe->addCustomization(customization);
    }
    // Has to come after the loop above: the adjustments look up their customisation in
    // recipe->customizations(), which is filled there. The braces make a list of one, so the
    // loader for many recipes serves here too.
    if (!loadCustomizationAdjustments({ recipe }, recipe->customizations(), pool, &unclaimed)) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Error while loading customization adjustments";
    }
    recipe->setStatus(DatabaseObject::NotModified);
}

// Runs one query per kind instead of one per recipe. Each joins the shared row, which holds the
// recipe, the customisation and the uuid, with the kind's own row through their common adjustment
// id, and the matching subclass is built from the result.
bool ConfigurationLoader::loadCustomizationAdjustments(QList<Recipe *> const &recipes,
    QList<RecipeCustomization *> const &customizations, QList<AbstractPreparationStep *> pool,
    QList<AbstractPreparationStep *> *unclaimed)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    // This order is also the order in which a recipe receives its adjustments: steps, water,
    // powder, then total quantity.
    char const *const kinds[] = { db::Preparation_Step_Adjustment, db::Water_Dosage_Adjustment,
        db::Powder_Dosage_Adjustment, db::Total_Quantity_Adjustment };
    // Rows of other recipes would be skipped: only the given recipes' rows are read.
    QStringList recipeIds;
    // The ids are integers written straight into the statement: recipes 3 and 7 give "IN (3,7)".
    // Null entries are left out.
    for (Recipe const *recipe : recipes) {
        if (recipe)
            recipeIds << QString::number(recipe->dbId());
    }
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    for (char const *kind : kinds) {
        // The arguments are replaced in one pass and a marker may occur more than once: %1 is the
        // shared table, %2 the kind's table, %3 the adjustment id that joins them, %4 the recipe
        // column and %5 the id list.
        QString const join
            = QStringLiteral("SELECT * FROM %1, %2 WHERE %1.%3 = %2.%3 AND %1.%4 IN (%5)")
                  .arg(name(db::Customization_Adjustment), name(kind), name(db::id_customization_adjustment),
                      name(db::id_recipe), recipeIds.join(QLatin1Char(',')));
        // A failed kind is given up, and the remaining kinds are still loaded.
        if (!execLogged(rows, Q_FUNC_INFO, join))
            continue;
        QString const table = name(kind);
        while (rows.next()) {
            // Holds the query by reference and so reads the row it stands on at the moment of the
            // call.
            auto value = [&rows](char const *column) { return rows.value(name(column)); };
            Recipe *recipe = findRecipe(recipes, value(db::id_recipe).toInt());
            if (!recipe)
                continue;
            int const id = value(db::id_customization_adjustment).toInt();
            int const customizationId = value(db::id_customization).toInt();
            // May be null. The step and water branches come first and accept that; powder and
            // total quantity are reached only with a customisation that was found.
            RecipeCustomization *customization = findCustomization(customizations, customizationId);
            AbstractCustomizationAdjustment *adjustment = nullptr;
            if (table == QLatin1String(db::Preparation_Step_Adjustment)) {
                // A step that is not in the pool leaves the adjustment without one. A NULL column
                // is looked up as id 0.
                AbstractPreparationStep *step = findPreparationStep(pool, value(db::id_preparation).toInt());
                // Starting from the caller's list, this takes out the steps that an adjustment
                // uses, so those left over belong to none. The pool itself is not reduced, and a
                // second adjustment can find the same step.
                if (step && unclaimed)
                    unclaimed->removeAll(step);
                adjustment = new PreparationStepAdjustment(customization, step, value(db::add_position).toInt(),
                    loaderrows::storedEnum<PreparationStepAdjustment::ActionType>(
                        value(db::action_type).toInt(), db::action_type));
            } else if (table == QLatin1String(db::Water_Dosage_Adjustment)) {
                adjustment = new WaterDosageAdjustment(customization,
                    loaderrows::storedEnum<AbstractPreparationStep::PreparationStepType>(
                        value(db::preparation_step_type).toInt(), db::preparation_step_type),
                    value(db::water_delta_min).toInt(), value(db::water_delta_max).toInt());
            } else if (!customization) {
                LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Customization id" << customizationId
                                                                 << "not found, required by adjustment " << id;
                continue;
            } else if (table == QLatin1String(db::Powder_Dosage_Adjustment)) {
                adjustment = new PowderDosageAdjustment(customization,
                    loaderrows::storedEnum<Canister::LogicalCanisterId>(
                        value(db::ingredient_type).toInt(), db::ingredient_type),
                    value(db::powder_delta_min).toInt(), value(db::powder_delta_max).toInt());
            } else {
                // Tested for NULL before the conversion, because toInt() would make a missing
                // value 0: NULL becomes 20, while a stored 0 stays 0.
                QVariant const extreme = value(db::extreme);
                adjustment = new TotalQuantityAdjustment(customization, value(db::quantity_variation).toInt(),
                    extreme.isNull() ? DefaultExtreme : extreme.toInt());
            }
            adjustment->setDbId(id);
            adjustment->setUuid(uuidFromColumn(value(db::uuid)));
            recipe->addCustomizationAdjustment(adjustment);
        }
    }
    return true;
}

// Serves both new and stored customisations, told apart by the database id. A new one gets its id
// from the insert and hands it to the link, and the object learns it only after both writes have
// succeeded.
bool ConfigurationLoader::saveCustomization(RecipeCustomization *customization, int recipeId)
{
    if (!customization) {
        LogFormatter(LogLevel::Error).log(Log::Database) << "customization is NULL !";
        return false;
    }
    if (!checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    // The row and its recipe link are kept together: a retry after a failed link inserts no second row.
    WriteTransaction transaction(this);
    ZtSqlQuery statement = query(Q_FUNC_INFO);
    AbstractDatabase::Values values { { name(db::cost_variation), double(customization->costVariation()) },
        { name(db::default_value), customization->defaultValue() },
        { name(db::hundred_percent_index), customization->hundredPercentIndex() },
        { name(db::needAdjustment), customization->isAdjustmentRequired() },
        { name(db::step_count), customization->stepsCount() }, { name(db::label), customization->name() },
        { name(db::value_type), int(customization->type()) }, { name(db::parameter), int(customization->parameter()) },
        { name(db::icon_type), int(customization->iconType()) },
        { name(db::line_cost_variation), customization->lineCostVariationInt() },
        { name(db::syrupDose), customization->dose() }, { name(db::slider_type), customization->sliderType() },
        { name(db::alternative_column), customization->alternativeColumn() } };
    addUuid(values, customization->uuid());
    // For a new object the key stays empty and the id is taken from the insert; for a stored one
    // the key names the row to rewrite and the id is already known.
    bool const stored = Db::isIdValid(customization->dbId());
    AbstractDatabase::Conditions key;
    if (stored)
        key.insert(name(db::id_customization), customization->dbId());
    bool ok = updateOrInsert(statement, name(db::Customization), values, key);
    int const id = stored ? customization->dbId() : insertedId(statement);
    // A negative recipe id rewrites the row alone: no link names a recipe that does not exist.
    ok = ok && (recipeId < 0 || addCustomizationToRecipe(recipeId, id));
    if (!ok) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to save customization !";
        return false;
    }
    // The old id is recorded before setDbId overwrites it; in the other order the new id would be
    // remembered as the old one.
    if (!stored) {
        rememberIdChange(idRestorer(customization, customization->dbId(), &RecipeCustomization::setDbId));
        customization->setDbId(id);
    }
    if (!transaction.commit())
        return false;
    LogFormatter(LogLevel::Info).log(Log::Database)
        << Q_FUNC_INFO << "Customization " << customization->name() << "successfully saved";
    return true;
}

// Writes two rows under one id: the shared row with customisation and recipe, then the row in the
// table of its kind. The customisation has to be saved beforehand, since its database id is stored
// as it stands.
bool ConfigurationLoader::saveCustomizationAdjustment(AbstractCustomizationAdjustment *adjustment, int recipeId)
{
    // The order matters: the adjustment is tested before its customisation is asked for. Step and
    // water adjustments can be loaded without a customisation, and those are refused here.
    if (!checkReady(Q_FUNC_INFO) || !checkGiven(adjustment, Q_FUNC_INFO, "adjustment")
        || !checkGiven(adjustment->customization(), Q_FUNC_INFO, "customization"))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery statement = query(Q_FUNC_INFO);
    AbstractDatabase::Values values { { name(db::id_customization), adjustment->customization()->dbId() },
        { name(db::id_recipe), recipeId } };
    addUuid(values, adjustment->uuid());
    bool const stored = Db::isIdValid(adjustment->dbId());
    QString const key = name(db::id_customization_adjustment);
    AbstractDatabase::Conditions condition;
    if (stored)
        condition.insert(key, adjustment->dbId());
    bool ok = updateOrInsert(statement, name(db::Customization_Adjustment), values, condition);
    int const id = stored ? adjustment->dbId() : insertedId(statement);

    AbstractDatabase::Values kindValues;
    QString const kindTable = kindRow(adjustment, &kindValues);
    if (ok && !kindTable.isEmpty()) {
        ZtSqlQuery kind = query(Q_FUNC_INFO);
        // An update names the row by the adjustment id and leaves that column alone; an insert has
        // to carry the id among its values, or the kind's row would not join with the shared one.
        if (stored) {
            ok = AbstractDatabase::prepareUPDATEQuery(kind, kindTable, kindValues, { { key, id } }) && kind.exec();
        } else {
            kindValues.insert(key, id);
            ok = AbstractDatabase::prepareINSERTQuery(kind, kindTable, kindValues) && kind.exec();
        }
    }
    if (!ok) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to save adjustment !";
        return false;
    }
    if (!stored) {
        rememberIdChange(idRestorer(adjustment, adjustment->dbId(), &AbstractCustomizationAdjustment::setDbId));
        adjustment->setDbId(id);
    }
    LogFormatter(LogLevel::Info).log(Log::Database)
        << Q_FUNC_INFO << "Customization adjustment" << id << "succesfully saved!";
    return transaction.commit();
}

// May be repeated safely in effect: the pair is looked up first, so linking customisation 9 to
// recipe 4 twice leaves one row and both calls succeed.
bool ConfigurationLoader::addCustomizationToRecipe(int recipeId, int customizationId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery statement = query(Q_FUNC_INFO);
    QString const table = name(db::Customization_link_Recipe);
    bool ok = AbstractDatabase::prepareSELECTALLQuery(statement, table, linkOf(recipeId, customizationId))
        && statement.exec();
    // An existing link counts as success, and the transaction is closed by its commit here as
    // well.
    if (ok && statement.next()) {
        LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << ": record is already present in database";
        return transaction.commit();
    }
    if (ok) {
        AbstractDatabase::Values const link { { name(db::id_recipe), recipeId },
            { name(db::id_customization), customizationId } };
        ok = AbstractDatabase::prepareINSERTQuery(statement, table, link);
        if (ok)
            loaderrows::logStatement(Q_FUNC_INFO, statement.lastQuery());
        ok = ok && statement.exec();
    }
    if (!ok) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to add customization to recipe !";
        return false;
    }
    return transaction.commit();
}

// Deletes the link alone; the customisation and its adjustments are not touched by this statement.
// A pair that is not linked matches no row, which still counts as success.
bool ConfigurationLoader::removeCustomizationFromRecipe(int recipeId, int customizationId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    bool ok = AbstractDatabase::prepareDELETEQuery(
        deletion, name(db::Customization_link_Recipe), linkOf(recipeId, customizationId));
    if (ok)
        loaderrows::logStatement(Q_FUNC_INFO, deletion.lastQuery());
    if (!ok || !deletion.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << "Failed to remove customization from recipe !";
        return false;
    }
    return transaction.commit();
}

// Names the catalogue table alone. Links and adjustments have their own deletions in
// removeCustomizationFromRecipe and deleteAdjustment.
bool ConfigurationLoader::deleteCustomization(int customizationId)
{
    return deleteRowsById(Q_FUNC_INFO, db::Customization, db::id_customization, customizationId,
        "Failed to delete customization!", false);
}

// The id stands in the shared table and in the table of one kind. Rather than look up the kind,
// the id is deleted from all five tables; where it does not occur, no row matches and the deletion
// still succeeds.
bool ConfigurationLoader::deleteAdjustment(int adjustmentId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    char const *const tables[] = { db::Customization_Adjustment, db::Powder_Dosage_Adjustment,
        db::Preparation_Step_Adjustment, db::Water_Dosage_Adjustment, db::Total_Quantity_Adjustment };
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    for (char const *table : tables) {
        // The first failure returns before the commit, so the tables are not committed half
        // cleared.
        if (!deleteWhere(
                deletion, Q_FUNC_INFO, name(table), name(db::id_customization_adjustment), adjustmentId, false))
            return false;
    }
    return transaction.commit();
}
