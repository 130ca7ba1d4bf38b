/*
 * Reads and writes the edited configuration on top of the base loader, filling in
 * configurationId() where a base call asks for it. A machine is filled with pumps first and
 * canisters second, because loadCanister resolves pump ids on the machine it is handed;
 * loadRecipes then takes such a machine to load its steps. Methods that run their own statements
 * start with checkReady, and several of them wrap the statement in a WriteTransaction that they
 * finish with commit(). Objects created here go to the caller or to the machine, and refused ones
 * are deleted.
 */
#include "loader/EditorConfigurationLoader.h"

#include "loader/PromotionProducts.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoaderRows.h"
#include "machine/Machine.h"
#include "product/Product.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QStringList>

#include <memory>

namespace db = configdb;

namespace {

QString name(char const *text) { return QLatin1String(text); }

// The ids in the set's iteration order, joined by the separator.
QString joinedIds(QSet<int> const &ids, QString const &separator)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(separator);
}

} // namespace

EditorConfigurationLoader::EditorConfigurationLoader(QObject *parent)
    : ConfigurationLoader(parent)
{
}

Beverage *EditorConfigurationLoader::loadBeverage(int id, QList<Recipe *> const &recipes,
    QList<VideoPlaylist *> const &playlists, QList<AbstractUpsellingItem *> const &upsellings)
{
    return ConfigurationLoader::loadBeverage(recipes, playlists, upsellings, id);
}

// No configuration id is passed, unlike the other saves here: canister products are shared by the
// configurations of the group.
bool EditorConfigurationLoader::saveIngredient(CanisterProduct *product) { return saveCanisterProduct(product); }

bool EditorConfigurationLoader::saveSnack(Snack *snack)
{
    return ConfigurationLoader::saveSnack(snack, configurationId());
}

bool EditorConfigurationLoader::saveCoffeeToGo(CoffeeToGoProduct *product)
{
    return ConfigurationLoader::saveCoffeeToGo(product, configurationId());
}

bool EditorConfigurationLoader::savePromotion(Promotion *promotion)
{
    return ConfigurationLoader::savePromotion(promotion, configurationId());
}

bool EditorConfigurationLoader::saveSpecialProduct(SpecialProduct *product)
{
    return ConfigurationLoader::saveSpecialProduct(product, configurationId());
}

bool EditorConfigurationLoader::saveBeverages(QList<Beverage *> const &beverages)
{
    return ConfigurationLoader::saveBeverages(beverages, configurationId());
}

GeneralSettings *EditorConfigurationLoader::loadGeneralSettings()
{
    // The base reads the general-settings row that belongs to a configuration.
    auto settings = std::make_unique<GeneralSettings>();
    // On failure the unique_ptr frees the new object; on success release() hands it to the caller,
    // who must delete it.
    if (!ConfigurationLoader::loadGeneralSettings(configurationId(), settings.get()))
        return nullptr;
    return settings.release();
}

// The base call reads the canister and yields both pump ids, which are then turned into pumps of
// the given machine. That machine must already hold its pumps, or there is nothing to resolve the
// ids against.
Canister *EditorConfigurationLoader::loadCanister(
    int canisterId, int *pumpId, int *coldPumpId, PhysicalMachine *machine)
{
    if (!pumpId || !coldPumpId || !machine)
        return nullptr;
    Canister *canister = ConfigurationLoader::loadCanister(canisterId, pumpId, coldPumpId);
    if (!canister)
        return nullptr;
    canister->setPump(machine->pump(InputsOutputs::LogicalPumpId(*pumpId)));
    // A cold pump id of 0 stands for no cold pump and is not looked up: ids 3 and 0 give the
    // machine's pump 3 and a null cold pump.
    canister->setPumpCold(*coldPumpId != 0 ? machine->pump(InputsOutputs::LogicalPumpId(*coldPumpId)) : nullptr);
    return canister;
}

// Copies the configuration values from a freshly loaded twin into the existing object, so pointers
// to the canister held elsewhere stay valid. A canister without a threshold is refused, since
// there would be no level to read or restore.
bool EditorConfigurationLoader::loadCanister(Canister *canister, PhysicalMachine *machine)
{
    if (!canister || !canister->threshold())
        return false;
    int pumpId = 0;
    int coldPumpId = 0;
    // Read before the level, so that a canister never stored is left exactly as it was.
    std::unique_ptr<Canister> stored(loadCanister(canister->dbId(), &pumpId, &coldPumpId, machine));
    if (!stored)
        return false;

    PowderLevel *level = canister->threshold();
    if (Machine *hub = gCoreEnv ? gCoreEnv->machine() : nullptr)
        hub->loadCanistersLevel(canister);
    // The level is the machine's measure, not the configuration's: its amount and its count of dispensings
    // under the threshold are kept. The stored amount (none: the configuration keeps no level) is never set in
    // between, or the machine would see an empty canister and raise its failure for a moment.
    int const measured = level->currentDecimalGrams();
    int const measuredUnderThreshold = level->selectionsUnderThreshold;

    canister->setLogicalId(stored->logicalId(), true);
    canister->setName(stored->name());
    canister->setAllergenic(stored->allergenic());
    canister->setCalibrationMax(stored->calibrationMax());
    canister->setCalibrationMin(stored->calibrationMin());
    canister->setColor(stored->color());
    canister->setProductId(stored->productId());
    canister->setIngredient(stored->ingredient());
    canister->setPhysicalOutput(stored->physicalOutput());
    canister->setSourceBrand(stored->sourceBrand());

    PowderLevel const *storedLevel = stored->threshold();
    if (storedLevel) {
        level->setEmptyCheckEnabled(storedLevel->emptyCheckEnabled());
        level->setErogationsAllowedInThreshold(storedLevel->erogationsAllowedInThreshold());
        level->setGramsEmptyTreshold(storedLevel->gramsEmptyTreshold());
        level->setIsUnderThreshold(storedLevel->isUnderThreshold());
        level->setLevelSensorEnabled(storedLevel->levelSensorEnabled());
        level->setWeightWhenFull(storedLevel->weightWhenFull());
    }
    // The measured values go in after the stored settings, so a change that one of those setters
    // makes to them does not last. With 1200 measured, 1200 is written back whatever amount the
    // twin carries.
    level->selectionsUnderThreshold = measuredUnderThreshold;
    level->setCurrentDecimalGrams(measured);

    loadNutritionalInformation(canister);
    loadIngredientsAndAllergenic(canister);
    return true;
}

void EditorConfigurationLoader::fillPhysicalMachine(PhysicalMachine *machine)
{
    if (!machine)
        return;
    machine->clear();
    if (!ConfigurationLoader::loadPhysicalMachine(configurationId(), machine)) {
        LogFormatter(LogLevel::Error).log(Log::Configuration) << Q_FUNC_INFO << "Failed to load physical machine";
    }
    // Pumps go in before canisters, whose loading looks up their pumps on this machine. In the
    // reverse order the lookup would meet a machine just cleared.
    for (int id : getPumpsIds(machine->dbId)) {
        if (Pump *pump = loadPump(id, machine)) {
            if (!machine->addPump(pump))
                delete pump;
        }
    }
    for (int id : getCanistersIds(machine->dbId)) {
        int pumpId = 0;
        int coldPumpId = 0;
        std::unique_ptr<Canister> canister(loadCanister(id, &pumpId, &coldPumpId, machine));
        if (!canister)
            continue;
        // Each add is tried on its own, so a refusal under the first id does not stop the one
        // under the cold id. Pump ids 3 and 7 give two calls with the same canister; 3 and 0 give
        // one.
        bool const added = machine->addCanister(canister.get(), InputsOutputs::LogicalPumpId(pumpId));
        bool const addedCold
            = coldPumpId > 0 && machine->addCanister(canister.get(), InputsOutputs::LogicalPumpId(coldPumpId));
        // The machine owns a canister that one of its pumps took.
        if (added || addedCold)
            canister.release();
    }
}

QList<Recipe *> EditorConfigurationLoader::loadRecipes(
    QList<RecipeCustomization *> customizations, PhysicalMachine *machine)
{
    QList<Recipe *> recipes;
    if (!checkReady(Q_FUNC_INFO, machine, "machine"))
        return recipes;
    QList<AbstractPreparationStep *> steps = loadPreparationSteps(machine);
    fillIngredientInSteps(steps, *machine);
    recipes = ConfigurationLoader::loadRecipes();
    // A second list of the same pointers, not of copied steps. It must lose each step that a
    // recipe or a customisation takes, or qDeleteAll below would delete a step still in use; that
    // is also why the deletion waits until both have been filled.
    QList<AbstractPreparationStep *> remaining = steps;
    for (Recipe *recipe : qAsConst(recipes)) {
        QMap<int, int> links = getRecipeStepIds(recipe->dbId());
        fillRecipe(recipe, links, steps, remaining);
        // Set after the filling, so that a recipe just read does not count as edited, whatever
        // fillRecipe did to its status.
        recipe->setStatus(DatabaseObject::NotModified);
    }
    fillCustomizationInRecipes(recipes, customizations, steps, remaining);
    qDeleteAll(remaining);
    return recipes;
}

// One matching row is enough for true. False also stands for a loader that is not ready or a query
// that failed, so it is no proof that the recipe is missing.
bool EditorConfigurationLoader::hasRecipe(int recipeId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions const where { { name(db::id_recipe), recipeId } };
    if (!AbstractDatabase::prepareSELECTQuery(selection, name(db::Recipe), name(db::id_recipe), where)) {
        selection.logError();
        return false;
    }
    return selection.exec() && selection.next();
}

bool EditorConfigurationLoader::removeCanisterProduct(int id)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    bool const done
        = loaderrows::deleteWhere(deletion, Q_FUNC_INFO, name(db::Canister_Product), name(db::id_canister_product), id);
    if (!done) {
        LogFormatter(LogLevel::Error).log(Log::Database).noquote()
            << Q_FUNC_INFO << QStringLiteral("Failed to remove canister product with Id: %1").arg(id);
        return false;
    }
    // The result is that of the commit, so a deletion that ran but could not be committed counts
    // as failed.
    return transaction.commit();
}

bool EditorConfigurationLoader::removeProducts(QSet<int> ids)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    // Stays false for an empty set, which therefore runs nothing, logs the failure text and
    // returns false.
    bool done = false;
    // An empty list would make an invalid statement: none is run.
    if (!ids.isEmpty()) {
        // One placeholder per id: three ids give "?,?,?" and a statement ending in IN (?,?,?). The
        // ids are bound as values, while table and column names, which cannot be bound, are put in
        // by arg().
        QStringList placeholders;
        for (int i = 0; i < ids.size(); ++i)
            placeholders << QStringLiteral("?");
        ZtSqlQuery deletion = query(Q_FUNC_INFO);
        QString const statement
            = QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                  .arg(name(db::Product), name(db::id_product), placeholders.join(QLatin1Char(',')));
        if (deletion.prepare(statement)) {
            for (int id : ids)
                deletion.addBindValue(id);
            loaderrows::logStatement(Q_FUNC_INFO, statement);
            done = deletion.exec();
        } else {
            deletion.logError();
        }
    }
    if (!done) {
        LogFormatter(LogLevel::Error).log(Log::Database).noquote()
            << Q_FUNC_INFO << QStringLiteral("Failed to remove products: ") + joinedIds(ids, QStringLiteral(", "));
    }
    return done;
}

bool EditorConfigurationLoader::removeCanister(int id)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    if (!loaderrows::deleteWhere(deletion, Q_FUNC_INFO, name(db::Canister), name(db::id_canister), id, false)) {
        LogFormatter(LogLevel::Error).log(Log::Database).noquote()
            << Q_FUNC_INFO << QStringLiteral("Failed to remove canister with Id: %1").arg(id);
        return false;
    }
    return transaction.commit();
}

// The products of a promotion sit inside the text of its data column, so the query only narrows
// the rows to promotions and each text is examined here. An empty result also covers a failed
// check or query, so it does not prove that no promotion depends on the product.
QSet<int> EditorConfigurationLoader::dependentPromotionIds(int productId) const
{
    QSet<int> promotions;
    if (!checkReady(Q_FUNC_INFO))
        return promotions;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions const where { { name(db::type), int(Product::PromotionType) } };
    if (!AbstractDatabase::prepareSELECTQuery(
            rows, name(db::Product), QStringList { name(db::id_product), name(db::data) }, where)) {
        rows.logError();
        return promotions;
    }
    if (!rows.exec())
        return promotions;
    while (rows.next()) {
        int const id = rows.value(0).toInt();
        QString const text = rows.value(1).toString();
        // A row that cannot be interpreted is logged and passed over, so one broken promotion does
        // not hide the others.
        switch (promotionproducts::read(text, productId)) {
        case promotionproducts::Reading::NamesProduct:
            promotions.insert(id);
            break;
        case promotionproducts::Reading::OtherProducts:
            break;
        case promotionproducts::Reading::WrongJson:
            // Both values go through one arg() call: the logged text may itself contain %1 or %2,
            // which a chained call could replace.
            LogFormatter(LogLevel::Error).log(Log::Database).noquote()
                << Q_FUNC_INFO
                << QStringLiteral("Wrong json in Product.data for Product with id: %1 (\"%2\")")
                       .arg(QString::number(id), text);
            break;
        case promotionproducts::Reading::MissingPromotionKey:
            LogFormatter(LogLevel::Error).log(Log::Database).noquote()
                << Q_FUNC_INFO
                << QStringLiteral("Missing promotion json key in Product data with id: %1 (\"%2\")")
                       .arg(QString::number(id), text);
            break;
        }
    }
    return promotions;
}

bool EditorConfigurationLoader::clearRecipeInOtherConfigurations(int recipeId)
{
    return unlinkRecipeFromBeverages(recipeId, configurationId(), true);
}

bool EditorConfigurationLoader::clearCanisterProductInOtherMachines(int canisterProductId, int editedMachineId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery update = query(Q_FUNC_INFO);
    // %2 appears twice, and arg() fills both places with the same column. With product 12 and
    // machine 4, canisters holding 12 on machines other than 4 are set to -1.
    QString const statement
        = QStringLiteral("UPDATE %1 SET %2 = -1 WHERE %2 = ? AND %3 != ?")
              .arg(name(db::Canister), name(db::id_canister_product), name(db::id_physical_machine));
    if (!update.prepare(statement)) {
        update.logError();
        return false;
    }
    // Bound in the order of the question marks: first the product to match, then the machine to
    // spare. Swapped, the statement would still run but pick the wrong canisters.
    update.addBindValue(canisterProductId);
    update.addBindValue(editedMachineId);
    loaderrows::logStatement(Q_FUNC_INFO, statement);
    if (!update.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Failed to empty the canisters holding canister product %1").arg(canisterProductId);
        return false;
    }
    return transaction.commit();
}
