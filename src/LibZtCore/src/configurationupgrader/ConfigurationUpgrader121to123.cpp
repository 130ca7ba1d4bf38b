/*
 * Brings a stored configuration database through schema steps 1.21, 1.22 and 1.23. Each step
 * method compares the version it was given with fixed numbers, runs the updates that come after it
 * in ascending order, and returns false at the first failure that is not merely logged. The steps
 * must run in order: 1.23 uses the product table made by 1.21 and a column added by 1.22. The
 * helpers share the caller's query, and a new statement on it discards the rows being read, so
 * rows are either collected first or changed through a second query on the same connection.
 */
#include "configurationupgrader/ConfigurationUpgrader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/EarlierConfigurationNames.h"
#include "configurationupgrader/UpgradeStepTools.h"
#include "database/AbstractDatabase.h"
#include "database/LegacyAlterTableScope.h"
#include "product/Category.h"
#include "product/Product.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace db = configdb;
namespace earlier = earlierconfigdb;
using upgradestep::addColumn;
using upgradestep::addColumnsWithDefaults;
using upgradestep::applyOnce;
using upgradestep::execPrepared;
using upgradestep::setEveryRow;

namespace {

// Starts the error lines logged by the conversion helpers, so that a failed row can be found under
// the step it belongs to. It is plain text and does not follow a change of the method's signature.
char const *const Step121Signature = "bool ConfigurationUpgrader::upgradeDatabaseTo121(ZtSqlQuery&, int)";
QString const GrantedUsers = QStringLiteral("1;2");

// One column name serves both sides: foreignKey("a", "T") gives FOREIGN KEY(a) REFERENCES T(a) ON
// DELETE CASCADE. A referencing column must therefore already have the name used in the referenced
// table when the constraint is set.
QString foreignKey(QString const &column, QString const &table)
{
    return QStringLiteral("FOREIGN KEY(%1) REFERENCES %2(%1) ON DELETE CASCADE").arg(column, table);
}

// Gives UTF-8 JSON without line breaks or indentation. QJsonObject keeps its keys sorted, so the
// order in which callers list the members has no effect on the stored text.
QByteArray compact(QJsonObject const &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// Passes no conditions, unlike the updates by id further down, so the values go to the whole table
// and not to one row.
bool setRows(ZtSqlQuery &query, QString const &table, AbstractDatabase::Values const &values)
{
    return execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, table, values));
}

// The grants of steps 1.21 and 1.22 all pass through here with the same user list; changing
// GrantedUsers changes the access given to every one of those actions.
bool grant(ZtSqlQuery &query, int action)
{
    return ConfigurationUpgrader::updateUserAccess(query, action, GrantedUsers);
}

[[nodiscard]] bool renameTable(ZtSqlQuery &query, QString const &from, QString const &to)
{
    return AbstractDatabase::renameTable(query, from, to, false, 0);
}

[[nodiscard]] bool renameColumn(ZtSqlQuery &query, QString const &table, QString const &from, QString const &to)
{
    return AbstractDatabase::renameColumn(query, table, from, to, false, 0);
}

// The product document of a beverage row.
QByteArray beverageDocument(QSqlQuery const &row)
{
    // A column that is NULL or absent from the row yields 0 or false through the QVariant
    // conversions, so the document has the same set of keys for every beverage.
    QJsonObject const beverage {
        { QLatin1String(db::jug_default_number_of_cycles), row.value(earlier::jug_default_number_of_cycles).toInt() },
        { QLatin1String(db::jug_default_value), row.value(earlier::jug_default_value).toBool() },
        { QLatin1String(db::jug_enabled), row.value(earlier::jug_enabled).toBool() },
        { QLatin1String(db::jug_max_number_of_cycles), row.value(earlier::jug_max_number_of_cycles).toInt() },
        { QLatin1String(db::jug_min_number_of_cycles), row.value(earlier::jug_min_number_of_cycles).toInt() },
    };
    QJsonObject const product { { QLatin1String(db::name), row.value(earlier::name).toString() },
        { QLatin1String(db::stop_feature), row.value(earlier::stop_feature).toBool() } };
    // The name and the stop flag go under the product key and the jug settings under the beverage
    // key, side by side at the top level of the document.
    return compact({ { QLatin1String(db::beverage), beverage }, { QLatin1String(db::product), product } });
}

// Every beverage becomes a product with the beverage's id, every column read through the driver: for a beverage
// table without its picture columns. A failed insert is logged and the others go on.
bool convertBeveragesRead(ZtSqlQuery &query)
{
    if (!execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, earlier::Beverage)))
        return false;
    // A second query on the same connection, so that the read of the beverages goes on.
    QSqlQuery insert(query.driver()->createResult());
    while (query.next()) {
        // The id is carried over unchanged. splitProducts relies on this: the link and price rows
        // that hold a beverage id then point at the right product without being rewritten.
        QVariant const id = query.value(earlier::id_beverage);
        AbstractDatabase::Values values;
        values.insert(db::id_product, id);
        values.insert(db::type, static_cast<int>(Product::BeverageType));
        values.insert(db::data, beverageDocument(query));
        // If the beverage table has no such column, value() returns an invalid QVariant and the
        // product gets NULL. That is what lets this path handle tables the faster one has to
        // refuse.
        values.insert(db::source, query.value(earlier::source));
        values.insert(db::source_custom, query.value(earlier::source_custom));
        // The statement is prepared again for each row, and a failed prepare is treated like a
        // failed insert: it is logged and costs only this beverage.
        if (!AbstractDatabase::prepareINSERTQuery(insert, db::Product, values) || !insert.exec()) {
            LogFormatter formatter(LogLevel::Error);
            formatter.log(Log::Database) << Step121Signature << "Failed to add beverage #" << id.toInt();
        }
    }
    // True means that the beverages could be read, not that each one was inserted; the caller goes
    // on with the upgrade even if some rows were only logged.
    return true;
}

// Every beverage becomes a product with the beverage's id; a failed insert is logged and the others go on. The
// pictures go from row to row inside SQLite, as stored: only the columns of the document are read here, and the
// insert, prepared once, takes the pictures from the beverage's row.
bool convertBeverages(ZtSqlQuery &query)
{
    QStringList const present = AbstractDatabase::tableColumns(query, earlier::Beverage);
    // The insert below names both picture columns of the beverage table, so it could not be
    // prepared if either were missing. The comparison ignores case because SQLite does so for
    // column names.
    if (!present.contains(QLatin1String(earlier::source), Qt::CaseInsensitive)
        || !present.contains(QLatin1String(earlier::source_custom), Qt::CaseInsensitive))
        return convertBeveragesRead(query);
    QStringList documentColumns;
    for (QString const &column : present) {
        // Leaves the pictures out of the read, so large blobs are not loaded into memory for each
        // row. The brackets keep names that are SQL keywords or contain spaces valid: columns a
        // and b give "SELECT rowid, [a], [b]".
        if (column.compare(QLatin1String(earlier::source), Qt::CaseInsensitive) != 0
            && column.compare(QLatin1String(earlier::source_custom), Qt::CaseInsensitive) != 0)
            documentColumns.append(QLatin1Char('[') + column + QLatin1Char(']'));
    }
    // With nothing but picture columns the list would be empty and the SELECT would end in a stray
    // comma, so the general path takes over.
    if (documentColumns.isEmpty())
        return convertBeveragesRead(query);
    // The rowid comes first so that it can be fetched as value(0), whatever columns follow. It
    // identifies the source row for the insert without relying on the id column being unique.
    if (!query.exec(QStringLiteral("SELECT rowid, %1 FROM [%2]")
                        .arg(documentColumns.join(QStringLiteral(", ")), QLatin1String(earlier::Beverage))))
        return false;
    QSqlQuery insert(query.driver()->createResult());
    // Placeholders %5 and %6 each appear twice, as target columns in the product table and as
    // source columns in the beverage table. The statement therefore depends on the picture columns
    // having the same names in both tables.
    if (!insert.prepare(
            QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) SELECT ?, ?, ?, %5, %6 FROM [%7] WHERE rowid = ?")
                .arg(QLatin1String(db::Product), QLatin1String(db::id_product), QLatin1String(db::type),
                    QLatin1String(db::data), QLatin1String(db::source), QLatin1String(db::source_custom),
                    QLatin1String(earlier::Beverage)))) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Step121Signature << ": Failed to prepare the insert of the products:" << insert.lastError().text();
        return false;
    }
    while (query.next()) {
        QVariant const id = query.value(earlier::id_beverage);
        // The values are bound by position and must follow the question marks: id, type, document,
        // then the rowid of the WHERE clause. Each exec() starts the positions again, so the next
        // beverage binds from the first one.
        insert.addBindValue(id);
        insert.addBindValue(static_cast<int>(Product::BeverageType));
        insert.addBindValue(beverageDocument(query));
        insert.addBindValue(query.value(0));
        if (!insert.exec()) {
            LogFormatter formatter(LogLevel::Error);
            formatter.log(Log::Database) << Step121Signature << "Failed to add beverage #" << id.toInt();
        }
    }
    return true;
}

// Update 1: the canister products get tables of their own and every beverage becomes a product.
bool splitProducts(ZtSqlQuery &query)
{
    // While the tables are being renamed and filled, some references name a table or column that
    // does not exist yet or has just moved. Enforcement stays off until the new names are all in
    // place.
    AbstractDatabase::setForeignKeysEnabled(false, query);
    QString const idProduct = QLatin1String(db::id_product);
    QString const idCanisterProduct = QLatin1String(db::id_canister_product);
    {
        // Renamed tables keep the references of other tables as they were written.
        LegacyAlterTableScope const legacyAlterTable(query);
        // The order matters. The old product table and its id column take their canister names
        // first, which leaves the product names free for the new table created at the end of the
        // chain. The chain stops at the first step that fails.
        bool const done = renameTable(query, earlier::Product, db::Canister_Product)
            && renameColumn(query, db::Canister_Product, idProduct, idCanisterProduct)
            && renameTable(query, earlier::Product_Calibration, db::Canister_Product_Calibration)
            && renameColumn(query, db::Canister_Product_Calibration, idProduct, idCanisterProduct)
            && renameColumn(query, db::Ingredient, idProduct, idCanisterProduct)
            && AbstractDatabase::setConstraints(
                query, db::Preparation_Step, foreignKey(db::id_preparation, db::Preparation_Step))
            && renameColumn(query, db::Canister, idProduct, idCanisterProduct)
            && renameTable(query, earlier::Product_link_Nutritional, db::Canister_Product_link_Nutritional)
            && renameColumn(query, db::Canister_Product_link_Nutritional, idProduct, idCanisterProduct)
            && AbstractDatabase::setConstraints(query, db::Canister_Product_link_Nutritional,
                { foreignKey(idCanisterProduct, db::Canister_Product),
                    foreignKey(db::id_nutritional, db::Nutritional_information) })
            && AbstractDatabase::createTable(
                query, db::Product, ConfigurationUpgrader::productTableColumns(), false, 0);
        if (!done)
            return false;
    }
    // Has to run between the two blocks: the product table must exist by now, and the beverage
    // columns of the link and price tables are renamed to product ids only afterwards.
    if (!convertBeverages(query))
        return false;
    {
        LegacyAlterTableScope const legacyAlterTable(query);
        // Only column names and constraints change here, not the stored ids. A link row with
        // beverage 7 becomes a link row with product 7, which is the same drink because the
        // conversion kept the ids.
        bool const done
            = renameColumn(query, db::Configuration_link_Beverage_link_Recipe, earlier::id_beverage, idProduct)
            && AbstractDatabase::setConstraints(query, db::Configuration_link_Beverage_link_Recipe,
                { foreignKey(db::id_configuration, db::Configuration), foreignKey(idProduct, db::Product) })
            && renameTable(query, earlier::Beverage_Price, db::Product_Price)
            && renameColumn(query, db::Product_Price, earlier::id_beverage, idProduct)
            && AbstractDatabase::setConstraints(query, db::Product_Price,
                { foreignKey(db::id_configuration, db::Configuration), foreignKey(idProduct, db::Product) })
            && renameTable(query, earlier::Beverage_Category, db::Product_Category)
            && AbstractDatabase::renameColumns(query, db::Product_Category,
                { earlier::beverage_category_id, earlier::title_beverage_category,
                    earlier::description_beverage_category, earlier::icon_beverage_category,
                    earlier::image_beverage_category },
                { db::product_category_id, db::title, db::description, db::icon, db::image }, false, 0);
        if (!done)
            return false;
    }
    AbstractDatabase::setForeignKeysEnabled(true, query);
    return true;
}

bool addEnergySavingTemperatures(ZtSqlQuery &query)
{
    return addColumnsWithDefaults(query, db::Energy_Saving_Settings, QStringLiteral("INTEGER"), 12101,
        { { db::boiler_temperature_soft_mode_instant, 880 }, { db::boiler_temperature_soft_mode_steam, 1000 },
            { db::boiler_temperature_deep_mode_instant, 880 }, { db::boiler_temperature_deep_mode_steam, 1000 } });
}

// Update 8: the canister-product documents, with the nutritional pairs of each product, last link read first.
[[nodiscard]] bool writeCanisterDocuments(ZtSqlQuery &query)
{
    if (!addColumn(query, db::Canister_Product, db::data, QStringLiteral("TEXT"), 12109))
        return false;
    if (!execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, db::Canister_Product_link_Nutritional)))
        return false;
    // Gathers the pairs by canister product id before the next SELECT, which reuses the same query
    // and would end this read. Links read as A, B, C for one product are stored as C, B, A because
    // each is prepended.
    QMap<int, QJsonArray> pairs;
    while (query.next()) {
        QJsonObject const pair { { QLatin1String(db::nutritional_id), query.value(db::id_nutritional).toInt() },
            { QLatin1String(db::nutritional_value), query.value(db::value).toInt() } };
        pairs[query.value(db::id_canister_product).toInt()].prepend(pair);
    }
    if (!execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, db::Canister_Product)))
        return false;
    // The updates need a query of their own; running them on the shared one would end the loop
    // over the canister products after the first row.
    QSqlQuery update(query.driver()->createResult());
    while (query.next()) {
        int const id = query.value(db::id_canister_product).toInt();
        // A product without nutritional links gets an empty array from pairs.value(), so the key
        // is still present in its document.
        QJsonObject const canisterProduct {
            { QLatin1String(db::allergenics), query.value(db::allergenics).toString() },
            { QLatin1String(db::ingredients), query.value(db::ingredients).toString() },
            { QLatin1String(db::name), query.value(db::name).toString() },
            { QLatin1String(db::nutritional_information), pairs.value(id) },
            { QLatin1String(db::type), query.value(db::type).toInt() },
        };
        AbstractDatabase::Values values;
        values.insert(db::data, compact({ { QLatin1String(db::canister_product), canisterProduct } }));
        AbstractDatabase::Conditions conditions;
        conditions.insert(db::id_canister_product, id);
        // A failed update is logged and leaves that product without a document; the loop goes on
        // and the update still counts as done.
        if (!AbstractDatabase::prepareUPDATEQuery(update, db::Canister_Product, values, conditions) || !update.exec()) {
            LogFormatter formatter(LogLevel::Error);
            formatter.log(Log::Database) << Step121Signature << "Failed to modify canister_product #" << id;
        }
    }
    return true;
}

[[nodiscard]] bool renameGrinderColumns(ZtSqlQuery &query)
{
    // Both the old and the new names come from the current name set. The values are not converted:
    // what was stored as an erogation count is from now on read as an infusion time.
    QString const table = QLatin1String(db::Espresso_Settings);
    return renameColumn(query, table, db::grams_adj_grinder1, db::infusion_dose_grinder1)
        && renameColumn(query, table, db::grams_adj_grinder2, db::infusion_dose_grinder2)
        && renameColumn(query, table, db::erogation_count_adj_grinder1, db::infusion_time_grinder1)
        && renameColumn(query, table, db::erogation_count_adj_grinder2, db::infusion_time_grinder2);
}

// The update of step 1.21 a stored version starts at (updates 4 and 12 run at every call).
int firstUpdateOf121(int version)
{
    // The numbers are the ones the updates carry when they are done, so the start is the update
    // after the stored one. Version 12106 belongs to update 5, and 12106 - 12100 = 6 is the next
    // to run. Versions 12103 to 12105 start at 5, since update 4 tests the version itself. The
    // result 12 lies beyond the ladder, so none of its updates run.
    if (version <= 12099)
        return 1;
    if (version == 12100)
        return 2;
    if (version <= 12102)
        return 3;
    if (version <= 12105)
        return 5;
    if (version <= 12111)
        return version - 12100;
    return 12;
}

// Reads every configuration's page of displayed categories, changes it and writes it back, in id order.
bool rewriteCategoryPages(
    ZtSqlQuery &query, std::function<void(QList<Category *> const &, int *rows, int *columns)> const &change)
{
    if (!execPrepared(query,
            AbstractDatabase::prepareSELECTQuery(
                query, db::Configuration, QStringList { db::id_configuration, db::categories_displayed })))
        return false;
    // The pages are collected first because the updates below run on the same query. The map is
    // sorted by key, which gives the id order.
    QMap<int, QString> pages;
    while (query.next())
        pages.insert(query.value(0).toInt(), query.value(1).toString());
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        // Starting values for the parser: whatever it does not set stays at one row, four columns
        // and not enabled. The enabled flag is not offered to the callback and goes back as it was
        // read.
        int rows = 1;
        int columns = 4;
        bool enabled = false;
        // The categories belong to this function, which deletes them once the text is built. A
        // callback may change them through the pointers but must not delete or keep them, and it
        // cannot add or remove any because the list is const.
        QList<Category *> const categories = Category::fromDbJson(it.value(), nullptr, &rows, &columns, &enabled);
        change(categories, &rows, &columns);
        QString const text = Category::dbJson(categories, rows, columns, enabled);
        qDeleteAll(categories);
        AbstractDatabase::Values values;
        values.insert(db::categories_displayed, text);
        AbstractDatabase::Conditions conditions;
        conditions.insert(db::id_configuration, it.key());
        if (!execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, db::Configuration, values, conditions)))
            return false;
    }
    return true;
}

} // namespace

bool ConfigurationUpgrader::upgradeDatabaseTo12104_Mursa_AddMilkPwmAndDose(int version, ZtSqlQuery &query)
{
    // Called with the version found at the start of step 1.21, so a database at 12104 or later
    // passes straight through with true.
    if (version > 12103)
        return true;
    return addColumnsWithDefaults(query, db::Physical_Machine, QStringLiteral("INTEGER"), 12104,
        { { db::milk_low_speed_dose_calibration, 118 }, { db::milk_low_medium_pwm, 984 },
            { db::milk_high_speed_dose_calibration, 250 }, { db::milk_high_medium_pwm, 2038 } });
}

bool ConfigurationUpgrader::upgradeDatabaseTo12105_Mursa_AddFanDuration(int version, ZtSqlQuery &query)
{
    if (version > 12104)
        return true;
    if (!addColumn(query, db::Machine_Settings, db::fan_duration, QStringLiteral("INTEGER"), 12105))
        return false;
    // Failing to add the column is an error, but failing to fill it is only logged, and the method
    // still returns true.
    if (!setEveryRow(query, db::Machine_Settings, db::fan_duration, 30))
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << "Failed to insert fan duration column. This error is acceptable if upgrading from Mursa 0.1-freeze";
    return true;
}

bool ConfigurationUpgrader::upgradeDatabaseTo121(ZtSqlQuery &query, int version)
{
    int const first = firstUpdateOf121(version);
    // Once one update is due, all later ones are too: version 12108 gives 8, so updates 8 to 11
    // run and 1 to 7 are skipped.
    auto from = [first](int update) { return update >= first; };
    if (from(1) && !splitProducts(query))
        return false;
    if (from(2) && !addEnergySavingTemperatures(query))
        return false;
    if (from(3) && !(grant(query, ActionConnectivity) && grant(query, ActionEmailAlerts)))
        return false;
    // Here and in the similar updates the column is added first and then filled, because the
    // second statement names it. Without the fill, existing rows would have no explicit starting
    // value.
    if (from(5)
        && !(grant(query, ActionMilkSettings)
            && addColumn(query, db::Machine_Settings, db::milk_filling_dose, QStringLiteral("INTEGER"), 12106)
            && setEveryRow(query, db::Machine_Settings, db::milk_filling_dose, 0)))
        return false;
    if (from(6)
        && !(addColumn(query, db::Stats_Audit_Settings, db::synchronize_date, QStringLiteral("BOOLEAN"), 12107)
            && setEveryRow(query, db::Stats_Audit_Settings, db::synchronize_date, false)))
        return false;
    if (from(7)
        && !(addColumn(query, db::General_Settings, db::access_in_menu_with_logo, QStringLiteral("BOOLEAN"), 12108)
            && setEveryRow(query, db::General_Settings, db::access_in_menu_with_logo, true)))
        return false;
    if (from(8) && !writeCanisterDocuments(query))
        return false;
    if (from(9)
        && !(grant(query, ActionGrindingRegulationSettings) && grant(query, ActionGrindingRegulationTest)
            && grant(query, ActionCupDispenserSettings) && grant(query, ActionBranchPipeSettings)
            && renameGrinderColumns(query)))
        return false;
    if (from(10)
        && !(
            addColumn(query, db::Machine_Settings, db::thresold_esTlow_failure_solved, QStringLiteral("INTEGER"), 12111)
            && setEveryRow(query, db::Machine_Settings, db::thresold_esTlow_failure_solved, 0)
            && addColumn(
                query, db::instant_settings, db::thresold_instant_Tlow_failure_solved, QStringLiteral("INTEGER"), 12111)
            && setEveryRow(query, db::instant_settings, db::thresold_instant_Tlow_failure_solved, 0)))
        return false;
    if (from(11)
        && !(addColumn(query, db::Physical_Machine, db::has_decaf_switch, QStringLiteral("BOOLEAN"), 12112)
            && setEveryRow(query, db::Physical_Machine, db::has_decaf_switch, false)))
        return false;
    // Update 4 at every call, after the ladder: the milk pump and fan columns follow those of updates 5 to 11.
    if (!upgradeDatabaseTo12104_Mursa_AddMilkPwmAndDose(version, query))
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << "Failed to insert milk PWM/Dose columns. This error is acceptable if upgrading from Mursa 0.1-freeze";
    if (!upgradeDatabaseTo12105_Mursa_AddFanDuration(version, query))
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << "Failed to insert fan duration column. This error is acceptable if upgrading from Mursa 0.1-freeze";
    // 12307 is the last number of step 1.23. Such a database gets the flag of update 12 set
    // beforehand, so that applyOnce passes over it and the stored default_value entries are kept.
    // For other versions the flag, not the version, decides whether it runs.
    if (version == 12307)
        upgradestep::flag(query, 12113);
    return applyOnce(query, 12113, [&query] { return setEveryRow(query, db::Customization, db::default_value, 1); });
}

bool ConfigurationUpgrader::upgradeDatabaseTo122(ZtSqlQuery &query, int version)
{
    // The first test is strict and the next one is not, because 12200 is the number of this first
    // update: a database at 12200 has the boost column and starts with the cup dispenser. One at
    // 12201 starts with the motor type.
    if (version < 12200
        && !(addColumn(query, db::Machine_Settings, db::boiler_boost_type, QStringLiteral("INTEGER"), 12200)
            && setEveryRow(query, db::Machine_Settings, db::boiler_boost_type, 0)))
        return false;
    if (version <= 12200
        && !(addColumn(query, db::Machine_Settings, db::cup_dispenser_waiting_time, QStringLiteral("INTEGER"), 12201)
            && setEveryRow(query, db::Machine_Settings, db::cup_dispenser_waiting_time, 0)))
        return false;
    if (version <= 12201
        && !(addColumn(query, db::Canister, db::motor_type, QStringLiteral("INTEGER"), 12202)
            && setEveryRow(query, db::Canister, db::motor_type, 0)))
        return false;
    // Sets the size of each category to 2 columns by 5 rows; the page's own rows and columns are
    // ignored here and written back as read.
    if (version <= 12202 && !rewriteCategoryPages(query, [](QList<Category *> const &categories, int *, int *) {
            for (Category *category : categories) {
                category->setColumns(2);
                category->setRows(5);
            }
        }))
        return false;
    // Does not look at the version: the flag 12205 decides, so a database already past 12202 can
    // still receive this grant.
    return applyOnce(query, 12205, [&query] { return grant(query, ActionGrinderRegulation); });
}

bool ConfigurationUpgrader::upgradeDatabaseTo123(ZtSqlQuery &query, int version)
{
    // Changes the grid of the page itself to 2 by 2 and leaves the categories alone, the reverse
    // of the rewrite in step 1.22.
    if (version < 12300 && !rewriteCategoryPages(query, [](QList<Category *> const &, int *rows, int *columns) {
            *rows = 2;
            *columns = 2;
        }))
        return false;
    if (version <= 12300 && !rewriteCategoryPages(query, [](QList<Category *> const &categories, int *, int *) {
            // Types are given by position: the first two become beverage categories and keep their
            // ids, the third a filter and the fourth a root, both with their ids cleared. A page
            // of three ends with the filter, and a fifth category or later is left as it was.
            for (int i = 0; i < categories.size() && i < 4; ++i) {
                Category *category = categories.at(i);
                if (i < 2) {
                    category->setCategoryType(Category::BeverageType);
                    continue;
                }
                category->setCategoryType(i == 2 ? Category::FilterType : Category::RootType);
                category->clearIds();
            }
        }))
        return false;
    if (version <= 12301) {
        // Besides filling the new column, this puts boiler_boost_type back to 0 in every row,
        // replacing any value set since step 1.22 added it. The new column must be added before
        // the update that names both.
        AbstractDatabase::Values values;
        values.insert(db::boiler_boost_instant_type, 1);
        values.insert(db::boiler_boost_type, 0);
        if (!(addColumn(query, db::Machine_Settings, db::boiler_boost_instant_type, QStringLiteral("INTEGER"), 12302)
                && setRows(query, db::Machine_Settings, values)))
            return false;
    }
    if (version <= 12302
        && !(addColumn(query, db::Espresso_Settings, db::brewer_init_on_boot, QStringLiteral("BOOLEAN"), 12303)
            && setEveryRow(query, db::Espresso_Settings, db::brewer_init_on_boot, false)))
        return false;
    if (version <= 12303
        && !(addColumn(query, db::Espresso_Settings, db::dose_variation, QStringLiteral("BOOLEAN"), 12304)
            && setEveryRow(query, db::Espresso_Settings, db::dose_variation, false)))
        return false;
    // No fill follows, so products that already exist have no nutritional picture until one is
    // stored.
    if (version <= 12304 && !addColumn(query, db::Product, db::source_nutritional, QStringLiteral("BLOB"), 12305))
        return false;
    if (version <= 12305
        && !(addColumn(query, db::Physical_Machine, db::has_milk_level, QStringLiteral("BOOLEAN"), 12306)
            && setEveryRow(query, db::Physical_Machine, db::has_milk_level, false)))
        return false;
    // The new column is not filled either, so code reading it must expect rows without a value.
    // Its number, 12307, is the one upgradeDatabaseTo121 tests for; a later update added here
    // would need that test looked at too.
    if (version <= 12306
        && !addColumn(query, db::Lights, db::door_light_state_in_out_of_service, QStringLiteral("BOOLEAN"), 12307))
        return false;
    return true;
}
