/*
 * Raises a configuration database through numbered steps, from 12401 up to 13608, by adding
 * columns, filling them, correcting stored values and rebuilding tables. Each upgradeDatabaseTo
 * method wraps its work in applyOnce calls, passing a step number and a lambda, and chains them
 * with && so that a failing step keeps the later ones from starting. Larger steps live in the
 * helpers of the unnamed namespace, which report failure as false up through the lambda. One
 * ZtSqlQuery is shared by everything, so the helpers read the rows they need into lists or maps
 * before they run the next statement on it.
 */
#include "configurationupgrader/ConfigurationUpgrader.h"

#include "HardwareEnvironment.h"
#include "InputsOutputs.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configurationupgrader/UpgradeStepTools.h"
#include "database/AbstractDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "database/LegacyAlterTableScope.h"
#include "payment/devices/Token.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace db = configdb;
using upgradestep::addColumn;
using upgradestep::addColumnKeepingValues;
using upgradestep::applyOnce;
using upgradestep::execPrepared;
using upgradestep::setEveryRow;

namespace {

// Handed unchanged to updateUserAccess by step 12501.
QString const GrantedUsers = QStringLiteral("1;2");

// Prepares an UPDATE and runs it through execPrepared, which also receives the result of the
// preparation, so one bool covers both. Callers that leave out the conditions mean the whole
// table; the rule matters only for comparisons other than plain equality, as in
// limitEnergySavingTemperatures.
bool setRows(ZtSqlQuery &query, QString const &table, AbstractDatabase::Values const &values,
    AbstractDatabase::Conditions const &conditions = AbstractDatabase::Conditions(),
    AbstractDatabase::WhereRule rule = AbstractDatabase::WhereAnd)
{
    return execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, table, values, conditions, rule));
}

// Adds a column and sets it to the value in every row.
bool addColumnWithValue(ZtSqlQuery &query, QString const &table, QString const &column, QString const &definition,
    int version, QVariant const &value)
{
    // The order matters: the update names the new column, so it can only run once addColumn has
    // succeeded, and && skips it otherwise.
    return addColumn(query, table, column, definition, version) && setEveryRow(query, table, column, value);
}

// The values of one column of every row, in the order read.
bool selectColumn(ZtSqlQuery &query, QString const &table, QString const &column, QList<QVariant> *values)
{
    // Results are appended to whatever the list already holds, so callers pass an empty one. If
    // the SELECT fails, the list is left as it was. An empty table gives an empty list and still
    // returns true.
    if (!execPrepared(query, AbstractDatabase::prepareSELECTQuery(query, table, QStringList { column })))
        return false;
    while (query.next())
        values->append(query.value(0));
    return true;
}

// Caps the squeeze duty values of every espresso step at 75.
bool limitSqueezeValues(ZtSqlQuery &query)
{
    if (!execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, db::Espresso_Preparation_Step)))
        return false;
    // Both maps are filled completely before the first UPDATE, because the updates run on the same
    // query object and would end the result being read. They are keyed by id_preparation and
    // always receive the same keys.
    QMap<int, int> down;
    QMap<int, int> rest;
    while (query.next()) {
        int const id = query.value(db::id_preparation).toInt();
        down.insert(id, query.value(db::squeeze_pwm_down).toInt());
        rest.insert(id, query.value(db::squeeze_pwm_rest).toInt());
    }
    // Only values strictly above the limit are rewritten. With down = 90 and rest = 60, the row
    // gets squeeze_pwm_down = 75 and keeps its rest value; a value of exactly 75 is not touched. A
    // NULL reads as 0 through toInt and so also stays as it is.
    int const limit = 75;
    for (auto it = down.cbegin(); it != down.cend(); ++it) {
        AbstractDatabase::Values values;
        if (it.value() > limit)
            values.insert(db::squeeze_pwm_down, limit);
        if (rest.value(it.key()) > limit)
            values.insert(db::squeeze_pwm_rest, limit);
        // With both values within the limit there is nothing to set, and an UPDATE without any
        // column would not be a valid statement.
        if (values.isEmpty())
            continue;
        AbstractDatabase::Conditions conditions;
        conditions.insert(db::id_preparation, it.key());
        if (!setRows(query, db::Espresso_Preparation_Step, values, conditions))
            return false;
    }
    return true;
}

// Cup values of every physical machine; the hot-water pump goes.
[[nodiscard]] bool removeHotWaterPump(ZtSqlQuery &query)
{
    // The ids are collected first because the loop reuses the query for its updates and deletes.
    QList<QVariant> machines;
    if (!selectColumn(query, db::Physical_Machine, db::id_physical_machine, &machines))
        return false;
    for (QVariant const &machine : qAsConst(machines)) {
        AbstractDatabase::Values values;
        values.insert(db::cup_catcher, 1);
        values.insert(db::has_cup_7oz, 1);
        AbstractDatabase::Conditions conditions;
        conditions.insert(db::id_physical_machine, machine);
        AbstractDatabase::Conditions pump;
        // The pump condition holds only the logical id, not the machine, so the first pass already
        // deletes every matching pump row. On later passes the DELETE matches nothing, which is
        // not an error.
        pump.insert(db::logical_id, static_cast<int>(InputsOutputs::HotWaterPump));
        if (!setRows(query, db::Physical_Machine, values, conditions)
            || !execPrepared(query, AbstractDatabase::prepareDELETEQuery(query, db::Pump, pump)))
            return false;
    }
    return true;
}

// Moves the instant boiler flag into a new column. If the flag read is true,
// has_espresso_for_instant_boiler becomes true and has_instant_boiler false; if it is false, the
// new column gets false and the old one is not written. The final update has no conditions, so
// every row receives the same values.
bool espressoForInstantBoiler(ZtSqlQuery &query)
{
    bool instantBoiler = false;
    // The flag has to be read before addColumn runs, since that call uses the same query. A failed
    // read is only logged: the flag then stays false and the upgrade goes on, unlike in the other
    // helpers, where a failed SELECT ends the step.
    if (AbstractDatabase::prepareSELECTALLQuery(query, db::Physical_Machine) && query.exec()) {
        while (query.next())
            instantBoiler = query.value(db::has_instant_boiler).toBool();
    } else {
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to load TablePhysicalMachine";
    }
    if (!addColumn(query, db::Physical_Machine, db::has_espresso_for_instant_boiler, QStringLiteral("BOOLEAN"), 13002))
        return false;
    AbstractDatabase::Values values;
    values.insert(db::has_espresso_for_instant_boiler, instantBoiler);
    if (instantBoiler) {
        // Only this branch discards the old meaning of has_instant_boiler, and only here is 13002
        // recorded as the last update that cannot be reverted.
        values.insert(db::has_instant_boiler, false);
        AbstractDatabase::setlastUnrevertableUpdate(query, 13002);
    }
    return setRows(query, db::Physical_Machine, values);
}

// The default product-filter settings, as the program has always written them.
QString productFilterSettings()
{
    int const model = dbenv::machineModel();
    // The package name becomes part of the image path, so the stored text depends on the machine
    // model at the time of the upgrade. Two models share the first package and every other model
    // gets the second.
    QString const package = model == HardwareEnvironment::VeltaMiravel || model == HardwareEnvironment::NewFenzo
        ? QStringLiteral("veltamiravelguipackage")
        : QStringLiteral("tamberguipackage");
    // One entry of the filter list. The property is the number written to the JSON and is
    // independent of the position in the array, which only decides the order of the output.
    struct Filter
    {
        char const *name;
        int property;
        char const *image;
    };
    static Filter const filters[] = {
        { "Vegetarian", 7, "cat_protetta_vegetariano.png" },
        { "Salty Snacks", 6, "cat_protetta_snack_salati.png" },
        { "Low Salt", 5, "cat_protetta_basso_contenuto_sale.png" },
        { "Energetic", 4, "cat_protetta_alte_proteine.png" },
        { "Sweet Snacks", 3, "cat_protetta_dolce.png" },
        { "Biologic", 2, "cat_protetta_bio.png" },
        { "Dietetic", 1, "cat_protetta_poche_calorie.png" },
        { "Gluten Free", 0, "cat_protetta_senza_glutine.png" },
    };
    QStringList entries;
    for (Filter const &filter : filters) {
        // The texts are pasted in without escaping, so names and file names must not contain
        // quotes or backslashes. The three strings go in with a single arg call, and the number
        // then fills the remaining %4. The first filter ends in "name":"Vegetarian","property":7}.
        entries.append(
            QStringLiteral("{\"image\":\"qrc:/%1/img/ui/select_categ/%2\",\"is_available\":true,\"name\":\"%3\","
                           "\"property\":%4}")
                .arg(package, QLatin1String(filter.image), QLatin1String(filter.name))
                .arg(filter.property));
    }
    // Joining with commas leaves none after the last entry, which JSON would not allow.
    return QStringLiteral("{\"ProductFilters\":[%1]}").arg(entries.join(QLatin1Char(',')));
}

// Adds one settings row per configuration, all with the same text. Without any configuration
// nothing is inserted and the step still succeeds.
[[nodiscard]] bool insertProductFilterSettings(ZtSqlQuery &query)
{
    QList<QVariant> configurations;
    if (!selectColumn(query, db::Configuration, db::id_configuration, &configurations))
        return false;
    // Built once before the loop, since the text does not depend on the configuration.
    QString const data = productFilterSettings();
    for (QVariant const &configuration : qAsConst(configurations)) {
        AbstractDatabase::Values values;
        // The stored module key is the joined text "Database:ProductFilterSettings".
        values.insert(AbstractDatabase::ColumnModuleSerializedSettings,
            QStringLiteral("Database:") + QStringLiteral("ProductFilterSettings"));
        values.insert(AbstractDatabase::ColumnDataSerializedSettings, data);
        values.insert(AbstractDatabase::ColumnIdConfiguration, configuration);
        if (!execPrepared(query,
                AbstractDatabase::prepareINSERTQuery(query, AbstractDatabase::TableJsonSerializedSettings, values)))
            return false;
    }
    return true;
}

// On machines that do not count solid waste in grams this returns true without writing, so the
// step succeeds and the stored counts stay. Otherwise both the full and the warning level are
// overwritten in every row with the defaults from dbenv.
bool setWasteCounts(ZtSqlQuery &query)
{
    if (!dbenv::solidWasteCountInGrams())
        return true;
    AbstractDatabase::Values values;
    values.insert(db::waste_bucket_full, dbenv::defaultSolidWasteCountFull());
    values.insert(db::waste_bucket_warning, dbenv::defaultSolidWasteCountWarn());
    return setRows(query, db::Machine_Settings, values);
}

// The leading space separates the type from the column name that copyPrices puts in front. %1 is
// the parent table; as no column is named after it, the reference goes to that table's primary
// key.
QString const ReferenceTemplate = QStringLiteral(" INTEGER NOT NULL REFERENCES %1 ON DELETE CASCADE");

// The price columns of the rebuilt tables, with the product column for the product prices.
QList<QPair<QString, QString>> priceColumns(bool product)
{
    QList<QPair<QString, QString>> columns {
        { db::id_price, QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT") },
        { db::id_configuration, ReferenceTemplate.arg(QLatin1String(db::Configuration)) },
        { db::price, QStringLiteral(" INTEGER NOT NULL") },
        { db::payment_type, QStringLiteral(" INTEGER NOT NULL") },
        { db::user_group, QStringLiteral(" INTEGER NOT NULL") },
        { db::price_list, QStringLiteral(" INTEGER NOT NULL") },
        { db::time_band, QStringLiteral(" INTEGER NOT NULL") },
        { db::executive_line, QStringLiteral(" INTEGER") },
    };
    // Index 2 puts the product reference directly after id_configuration and before price. The
    // position only shapes the new table, because the copy names its columns.
    if (product)
        columns.insert(2, { db::id_product, ReferenceTemplate.arg(QLatin1String(db::Product)) });
    return columns;
}

// Creates the temporary table and copies the rows into it column by column, so every value keeps its column
// whatever the order of the old table.
[[nodiscard]] bool copyPrices(ZtSqlQuery &query, QString const &table, bool product)
{
    // rebuildPriceTables builds the same TMP_ name again for its renames, so the prefix must be
    // changed in both places.
    QString const temporary = QStringLiteral("TMP_") + table;
    QStringList definitions;
    QStringList names;
    for (auto const &column : priceColumns(product)) {
        definitions.append(column.first + column.second);
        names.append(column.first);
    }
    // The same list serves as target and as source, which is what pairs the columns by name. The
    // old table must therefore have every column of priceColumns, or the INSERT fails; a column it
    // has beyond those is not carried over. Since id_price is in the list, the rows keep their
    // ids.
    QString const list = names.join(QStringLiteral(", "));
    return AbstractDatabase::createTable(query, temporary, definitions, false, 0)
        && query.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(temporary, list, table));
}

// Replaces both price tables with copies that have the layout of priceColumns. Both copies are
// complete before either original is dropped, so a failed copy leaves the originals in place.
bool rebuildPriceTables(ZtSqlQuery &query)
{
    QString const global = QLatin1String(db::Global_Price);
    QString const product = QLatin1String(db::Product_Price);
    if (!copyPrices(query, global, false) || !copyPrices(query, product, true))
        return false;
    // With foreign keys enforced, SQLite deletes a table's rows implicitly when dropping it, which
    // can trigger actions in tables that refer to it. Enforcement is therefore off for the drops
    // and renames and comes back once the constraint is set.
    AbstractDatabase::setForeignKeysEnabled(false, query);
    {
        // The object must live through the drops and renames; the braces end its lifetime before
        // setConstraints runs.
        LegacyAlterTableScope const legacyAlterTable(query);
        // Each original has to be gone before its copy can take over the name.
        if (!AbstractDatabase::dropTable(query, global, false, 0)
            || !AbstractDatabase::dropTable(query, product, false, 0)
            || !AbstractDatabase::renameTable(query, QStringLiteral("TMP_") + global, global, false, 0)
            || !AbstractDatabase::renameTable(query, QStringLiteral("TMP_") + product, product, false, 0))
            return false;
    }
    if (!AbstractDatabase::setConstraints(query, product,
            QStringLiteral("FOREIGN KEY(%1) REFERENCES %2(%1) ON DELETE CASCADE")
                .arg(QLatin1String(db::id_product), QLatin1String(db::Product))))
        return false;
    AbstractDatabase::setForeignKeysEnabled(true, query);
    return true;
}

// Lowers every energy-saving temperature above a normal one to it.
bool limitEnergySavingTemperatures(ZtSqlQuery &query)
{
    // Each pair holds the boiler temperature first and the steam temperature second; the calls
    // further down rely on that order.
    QList<QPair<int, int>> boilers;
    if (!execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, db::Machine_Settings)))
        return false;
    while (query.next())
        boilers.append(
            { query.value(db::boiler_temperature).toInt(), query.value(db::boiler_stream_temperature).toInt() });
    QList<int> instants;
    if (!execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, db::instant_settings)))
        return false;
    while (query.next())
        instants.append(query.value(db::boiler_instant_temperature).toInt());
    // The one value is both the bound and the replacement. With a normal temperature of 90, a
    // stored 95 becomes 90, while 90 and 85 stay.
    auto limit = [&query](char const *column, int value) {
        AbstractDatabase::Values values;
        values.insert(column, value);
        AbstractDatabase::Conditions conditions;
        conditions.insert(column, value);
        return setRows(query, db::Energy_Saving_Settings, values, conditions, AbstractDatabase::AndGreater);
    };
    // Rows of the two tables are not matched to each other: each normal temperature is applied to
    // all energy-saving rows. With several machine rows the lowest one wins, whatever their order:
    // with 92 and 88, a stored 95 goes to 92 and then to 88.
    for (auto const &boiler : qAsConst(boilers)) {
        if (!limit(db::boiler_temperature_soft_mode, boiler.first)
            || !limit(db::boiler_temperature_deep_mode, boiler.first)
            || !limit(db::boiler_temperature_soft_mode_steam, boiler.second)
            || !limit(db::boiler_temperature_deep_mode_steam, boiler.second))
            return false;
    }
    for (int instant : qAsConst(instants)) {
        if (!limit(db::boiler_temperature_soft_mode_instant, instant)
            || !limit(db::boiler_temperature_deep_mode_instant, instant))
            return false;
    }
    return true;
}

} // namespace

// Only adds the column and writes no value into the existing rows.
bool ConfigurationUpgrader::upgradeDatabaseTo124(ZtSqlQuery &query)
{
    return applyOnce(query, 12401, [&query] {
        return AbstractDatabase::addColumn(
            query, db::Customization, db::hundred_percent_index, QStringLiteral("INTEGER"), false, 0);
    });
}

bool ConfigurationUpgrader::upgradeDatabaseTo125(ZtSqlQuery &query)
{
    return applyOnce(
        query, 12501, [&query] { return updateUserAccess(query, ActionInactivitySettings, GrantedUsers); });
}

// In the first step both columns must exist before the single update that sets them together. The
// step number given to applyOnce is repeated in the addColumn calls, so the two have to be changed
// together.
bool ConfigurationUpgrader::upgradeDatabaseTo126(ZtSqlQuery &query)
{
    return applyOnce(query, 12601, [&query] {
        AbstractDatabase::Values values;
        values.insert(db::always_idle_cashless1, false);
        values.insert(db::always_idle_cashless2, false);
        return addColumn(query, db::Payment_Settings, db::always_idle_cashless1, QStringLiteral("BOOLEAN"), 12601)
            && addColumn(query, db::Payment_Settings, db::always_idle_cashless2, QStringLiteral("BOOLEAN"), 12601)
            && setRows(query, db::Payment_Settings, values);
    }) && applyOnce(query, 12602, [&query] {
        return addColumnWithValue(
            query, db::Payment_Settings, db::alternativePayout, QStringLiteral("BOOLEAN"), 12602, false);
    });
}

bool ConfigurationUpgrader::upgradeDatabaseTo127(ZtSqlQuery &query)
{
    // Only machines with the squeeze limit take it; elsewhere the update stays open.
    if (dbenv::hasSqueezePwmLimit() && !applyOnce(query, 12701, [&query] { return limitSqueezeValues(query); }))
        return false;
    // Runs on every machine, with or without the squeeze limit, but not after a failed step 12701.
    return applyOnce(query, 12702, [&query] {
        return addColumnWithValue(
            query, db::Espresso_Preparation_Step, db::low_pressure_dose, QStringLiteral("INTEGER"), 12702, 0);
    });
}

bool ConfigurationUpgrader::upgradeDatabaseTo128(ZtSqlQuery &query)
{
    return applyOnce(query, 12801, [&query] { return removeHotWaterPump(query); }) && applyOnce(query, 12803, [&query] {
        AbstractDatabase::Values values;
        values.insert(db::boost_espresso_vdose, false);
        values.insert(db::boost_espresso_water, false);
        return addColumn(query, db::Machine_Settings, db::boost_espresso_vdose, QStringLiteral("BOOLEAN"), 12803)
            && addColumn(query, db::Machine_Settings, db::boost_espresso_water, QStringLiteral("BOOLEAN"), 12803)
            && setRows(query, db::Machine_Settings, values);
    }) && applyOnce(query, 12804, [&query] {
        // Adds no column, so access_in_menu_with_logo must already exist in the table.
        return setEveryRow(query, db::General_Settings, db::access_in_menu_with_logo, false);
    });
}

// Sets the value to 0 only in the rows whose type is the vend token; the other token rows keep
// theirs.
bool ConfigurationUpgrader::upgradeDatabaseTo129(ZtSqlQuery &query)
{
    return applyOnce(query, 12901, [&query] {
        AbstractDatabase::Values values;
        values.insert(db::tokenValue, 0);
        AbstractDatabase::Conditions conditions;
        conditions.insert(db::tokenType, static_cast<int>(Token::TokenTypeVendToken));
        return setRows(query, db::Payment_Cash_Settings, values, conditions);
    });
}

bool ConfigurationUpgrader::upgradeDatabaseTo130(ZtSqlQuery &query)
{
    return applyOnce(query, 13002, [&query] { return espressoForInstantBoiler(query); });
}

bool ConfigurationUpgrader::upgradeDatabaseTo131(ZtSqlQuery &query)
{
    return applyOnce(query, 13101, [&query] {
        QString const table = QLatin1String(db::General_Settings);
        // The lock codes are only given their columns here; nothing is written into them.
        AbstractDatabase::Values values;
        // One update fills both flags, so it comes after all the addColumn calls.
        values.insert(db::user_ui_lock_enabled, false);
        values.insert(db::user_ui_locked, false);
        return addColumn(query, table, db::user_ui_lock_enabled, QStringLiteral("BOOLEAN(1)"), 13101)
            && addColumn(query, table, db::user_ui_lock_password, QStringLiteral("varchar(20)"), 13101)
            && addColumn(query, table, db::user_ui_unlock_password, QStringLiteral("varchar(20)"), 13101)
            && addColumn(query, table, db::user_ui_locked, QStringLiteral("varchar(20)"), 13101)
            && setRows(query, table, values);
    });
}

// Ten separate steps, run in ascending order. Most add a column and fill it in every row; 13201
// inserts settings rows, while 13204 and 13210 only write to columns that must already be there.
bool ConfigurationUpgrader::upgradeDatabaseTo132(ZtSqlQuery &query)
{
    return applyOnce(query, 13201, [&query] {
        return insertProductFilterSettings(query);
    }) && applyOnce(query, 13202, [&query] {
        return addColumnWithValue(
            query, db::Espresso_Settings, db::drop_coffee_on_brewer_rinse, QStringLiteral("BOOLEAN"), 13202, false);
    }) && applyOnce(query, 13203, [&query] {
        return addColumnWithValue(
            query, db::Espresso_Settings, db::espresso_brewer_type, QStringLiteral("INTEGER"), 13203, 0);
    }) && applyOnce(query, 13204, [&query] {
        return setWasteCounts(query);
    }) && applyOnce(query, 13205, [&query] {
        return addColumnWithValue(
            query, db::General_Settings, db::language_choice_available, QStringLiteral("integer(1)"), 13205, true);
    }) && applyOnce(query, 13206, [&query] {
        return addColumnWithValue(
            query, db::General_Settings, db::self_service_mode, QStringLiteral("integer(1)"), 13206, 0);
    }) && applyOnce(query, 13207, [&query] {
        return addColumnWithValue(
            query, db::Physical_Machine, db::has_air_break, QStringLiteral("BOOLEAN"), 13207, true);
    }) && applyOnce(query, 13208, [&query] {
        return addColumnWithValue(
            query, db::Energy_Saving_Settings, db::Switch_off_the_boiler, QStringLiteral("BOOLEAN"), 13208, false);
    }) && applyOnce(query, 13209, [&query] {
        return addColumnWithValue(query, db::Canister, db::logical_cold_pump_id, QStringLiteral("INTEGER"), 13209, 0);
    }) && applyOnce(query, 13210, [&query] {
        return setEveryRow(query, db::Machine_Settings, db::cpu_fan_manage, false);
    });
}

bool ConfigurationUpgrader::upgradeDatabaseTo133(ZtSqlQuery &query)
{
    return applyOnce(query, 13301, [&query] {
        return addColumnWithValue(
            query, db::Physical_Machine, db::has_dual_cup, QStringLiteral("BOOLEAN"), 13301, false);
    }) && applyOnce(query, 13302, [&query] {
        return addColumnWithValue(query, db::Recipe, db::cup_drop_turret, QStringLiteral("INTEGER"), 13302, 1);
    }) && applyOnce(query, 13303, [&query] {
        // Decided by the machine model from dbenv, not by anything stored in the row, so all rows
        // get the same number: 1 for Tamber and 0 for every other model.
        int const nozzle = dbenv::machineModel() == HardwareEnvironment::Tamber ? 1 : 0;
        return addColumnWithValue(
            query, db::Physical_Machine, db::has_nozzle, QStringLiteral("INTEGER"), 13303, nozzle);
    });
}

bool ConfigurationUpgrader::upgradeDatabaseTo134(ZtSqlQuery &query)
{
    return applyOnce(query, 13401, [&query] {
        return addColumnWithValue(
            query, db::Physical_Machine, db::has_dual_stirrer, QStringLiteral("BOOLEAN"), 13401, false);
    });
}

bool ConfigurationUpgrader::upgradeDatabaseTo135(ZtSqlQuery &query)
{
    // Holds the rest of a column definition and a table constraint in one string. This works
    // because the column is the only one in its table: SQL wants constraints after all columns, so
    // a further column could not simply be appended to the list. %1 appears twice because the
    // column has the same name in the parent table.
    QString const constraint = QStringLiteral(" INTEGER NOT NULL ,FOREIGN KEY(%1) REFERENCES %2(%1) ON DELETE CASCADE");
    return applyOnce(query, 13501, [&query] {
        return addColumnWithValue(query, db::Physical_Machine, db::has_syrup, QStringLiteral("INTEGER"), 13501, 0);
    }) && applyOnce(query, 13502, [&query, &constraint] {
        // Each new table hangs on a parent row: with foreign keys enforced, deleting the
        // preparation step or the ingredient also deletes its syrup row.
        return AbstractDatabase::createTable(query, db::Syrup_Preparation_Step,
                   { QLatin1String(db::id_preparation)
                       + constraint.arg(QLatin1String(db::id_preparation), QLatin1String(db::Preparation_Step)) },
                   true, 13502)
            && AbstractDatabase::createTable(query, db::Syrup_Ingredient,
                { QLatin1String(db::id_ingredient)
                    + constraint.arg(QLatin1String(db::id_ingredient), QLatin1String(db::Ingredient)) },
                true, 13502);
    });
}

bool ConfigurationUpgrader::upgradeDatabaseTo13503(ZtSqlQuery &query)
{
    return applyOnce(query, 13503, [&query] {
        // The default in the definition makes existing rows read as 1, so no update has to follow.
        return query.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 boolean default 1")
                              .arg(QLatin1String(db::Nutritional_information), QLatin1String(db::editable)));
    });
}

bool ConfigurationUpgrader::upgradeDatabaseTo13504(ZtSqlQuery &query)
{
    return applyOnce(query, 13504, [&query] { return rebuildPriceTables(query); });
}

bool ConfigurationUpgrader::upgradeDatabaseTo136(ZtSqlQuery &query)
{
    QString const payment = QLatin1String(db::Payment_Settings);
    return applyOnce(query, 13601, [&query, &payment] {
        // The line cost variations a file holds already are kept; a new column starts at 0.
        bool existed = false;
        // The order of this chain matters: addColumnKeepingValues reports through existed whether
        // the column was there, and only then is the flag tested. If it is true, the zeroing is
        // skipped; if adding fails, && ends the step before the test.
        return addColumnWithValue(query, payment, db::own_cup_discount, QStringLiteral("INTEGER"), 13601, 0)
            && addColumnKeepingValues(
                query, db::Customization, db::line_cost_variation, QStringLiteral("INTEGER"), false, 0, &existed)
            && (existed || setEveryRow(query, db::Customization, db::line_cost_variation, 0));
    }) && applyOnce(query, 13602, [&query, &payment] {
        return addColumnWithValue(
                   query, db::General_Settings, db::show_nutritional_info, QStringLiteral("BOOLEAN"), 13602, true)
            && addColumnWithValue(query, payment, db::own_cup_line_discount, QStringLiteral("INTEGER"), 13602, 0);
    }) && applyOnce(query, 13603, [&query] {
        return limitEnergySavingTemperatures(query);
    }) && applyOnce(query, 13604, [&query] {
        return AbstractDatabase::changeColumnType(
            query, db::Canister_Product_link_Nutritional, db::value, QStringLiteral("double(10)"), true, 13604);
    }) && applyOnce(query, 13606, [&query, &payment] {
        return addColumnWithValue(query, payment, db::cashlessNumOfRows, QStringLiteral("integer(1)"), 13606, 1);
    }) && applyOnce(query, 13607, [&query, &payment] {
        // Unlike 13601, this step does not ask whether the columns existed and writes no starting
        // value into them.
        return addColumnKeepingValues(
                   query, payment, db::fake_always_idle_cashless1, QStringLiteral("BOOLEAN"), false, 0)
            && addColumnKeepingValues(
                query, payment, db::fake_always_idle_cashless2, QStringLiteral("BOOLEAN"), false, 0);
    }) && applyOnce(query, 13608, [&query, &payment] {
        return addColumnWithValue(query, payment, db::cashlessMinMsgDelay, QStringLiteral("integer"), 13608, 0);
    });
}
