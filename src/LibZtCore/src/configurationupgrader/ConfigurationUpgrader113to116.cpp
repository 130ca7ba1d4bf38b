/*
 * Takes a configuration database through releases 1.13 to 1.16, each release being a ladder of
 * small sub-updates keyed by version number. Each step method gives runLadder its thresholds and
 * functions; the ladder is entered at the first threshold not below the given version and run to
 * its end or to the first failure. The chain passes every step the same starting version, so a
 * file at 11404 skips 1.13, enters 1.14 at its fifth sub-update and then runs 1.15 and 1.16 whole.
 * Later sub-updates use tables and columns that earlier ones leave behind, so their order is
 * fixed. One query object serves reads and writes alike, which is why rows are collected in lists
 * or maps before the first write.
 */
#include "configurationupgrader/ConfigurationUpgrader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/EarlierConfigurationNames.h"
#include "configurationupgrader/UpgradeStepTools.h"
#include "database/AbstractDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "payment/devices/Token.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace db = configdb;
namespace earlier = earlierconfigdb;
using upgradestep::execPrepared;
using upgradestep::setEveryRow;

namespace {

// The users text written with the physical-layout action at the end of step 1.16.
// grantDrinkSettings does not use it: there the text is copied from the rows that already hold the
// beverage-edition action.
QString const GrantedUsers = QStringLiteral("1;2");

// The index of the first sub-update whose threshold is at least the version; the size of the list when the
// version lies above every threshold.
int firstSubUpdate(int version, QList<int> const &thresholds)
{
    // Takes the first match in list order, so the thresholds have to be listed in ascending order;
    // a smaller one placed after a larger one could never be the entry point.
    for (int i = 0; i < thresholds.size(); ++i) {
        // A threshold is the last version that still needs its sub-update, hence "<=" and not "<".
        // In step 1.13 the version 11312 enters at threshold 11312, while 11315 and 11316 both
        // enter at 11317, the next one listed.
        if (version <= thresholds.at(i))
            return i;
    }
    // One past the last index: the loop in runLadder then has nothing to run and the step succeeds
    // without touching the database. Version 11321 does this in step 1.13, whose last threshold is
    // 11320.
    return thresholds.size();
}

// Runs the sub-updates from the first the version selects, in order; the first failure ends the step.
bool runLadder(int version, QList<QPair<int, std::function<bool()>>> const &ladder)
{
    QList<int> thresholds;
    // Copies only the numbers out, so that the choice of the entry point does not depend on the
    // functions; index i means the same sub-update in both lists.
    for (auto const &subUpdate : ladder)
        thresholds.append(subUpdate.first);
    // The version decides only where the ladder is entered. From there on every sub-update runs
    // without another look at its threshold, since each one builds on the state its predecessor
    // leaves.
    for (int i = firstSubUpdate(version, thresholds); i < ladder.size(); ++i) {
        if (!ladder.at(i).second())
            return false;
    }
    return true;
}

// Updates the rows matching the conditions. Callers that leave the conditions out, such as
// addCoinTubes and addBillSettings, mean the whole table, so forgetting them in a call meant for
// one row would compile and overwrite the others.
bool setRows(ZtSqlQuery &query, QString const &table, AbstractDatabase::Values const &values,
    AbstractDatabase::Conditions const &conditions = AbstractDatabase::Conditions())
{
    return execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, table, values, conditions));
}

// Inserts one row and reports whether that worked. The result may not be dropped: a row missing
// from the middle of a loop would otherwise leave a table half filled while the ladder goes on.
[[nodiscard]] bool insertRow(ZtSqlQuery &query, QString const &table, AbstractDatabase::Values const &values)
{
    return execPrepared(query, AbstractDatabase::prepareINSERTQuery(query, table, values));
}

// Empty conditions stand for the whole table, as reworkFavorites uses them; the token and
// user-access sub-updates of step 1.16 pass a condition so that other kinds of rows stay.
[[nodiscard]] bool deleteRows(ZtSqlQuery &query, QString const &table, AbstractDatabase::Conditions const &conditions)
{
    return execPrepared(query, AbstractDatabase::prepareDELETEQuery(query, table, conditions));
}

// The raw column additions of step 1.13, recorded nowhere.
bool alterAdd(ZtSqlQuery &query, QString const &table, QString const &column, QString const &type)
{
    // SQLite refuses to add a column that already exists, so a file stamped lower than its real
    // state fails here and the step ends. The new column is NULL in the existing rows, because no
    // type passed to this function carries a DEFAULT.
    return query.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN  %2 %3").arg(table, column, type));
}

// Adds a column through the database layer and hands it the version the change belongs to. The
// fixed numbers passed in this file lie one above the ladder threshold: addCoinTubes runs at
// threshold 11402 and passes 11403. Keep the two in step when adding a sub-update.
bool addColumn(ZtSqlQuery &query, QString const &table, QString const &column, QString const &definition, int version)
{
    return AbstractDatabase::addColumn(query, table, column, definition, true, version);
}

// The definitions become the body of the table in the order given. SQLite wants all columns before
// the first table constraint, so an entry that brings a FOREIGN KEY clause, as linkEntry makes it,
// has to be the last one.
bool createTable(ZtSqlQuery &query, QString const &table, QStringList const &definitions, int version)
{
    return AbstractDatabase::createTable(query, table, definitions, true, version);
}

// A column drop with the definition derived from the table.
bool dropColumn(ZtSqlQuery &query, QString const &table, QString const &column, int version)
{
    return AbstractDatabase::dropColumn(query, table, column, true, version);
}

// The id_configuration of every configuration, in the order read.
bool configurationIds(ZtSqlQuery &query, QList<int> *ids)
{
    // The caller's query is used for the read, so any result set it still held is gone afterwards.
    // The ids are collected in a list for the same reason: callers reuse the query for their
    // inserts while they walk through the list.
    if (!execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, db::Configuration)))
        return false;
    // Ids are appended to what the list holds, so callers pass an empty one. A refused read leaves
    // the list untouched and gives false; a table without rows gives true and an empty list, and
    // the loops over it then write nothing.
    while (query.next())
        ids->append(query.value(db::id_configuration).toInt());
    return true;
}

// A complete column definition whose foreign key points at the column of the same name in the
// other table. The type text has to bring its own spaces and the word REFERENCES: column "a",
// table "T" and IntegerReference give "a INTEGER REFERENCES T ( a) ON DELETE CASCADE NOT NULL".
QString reference(QString const &column, QString const &table, QString const &type)
{
    return column + type + table + QLatin1String(" ( ") + column + QLatin1String(") ON DELETE CASCADE NOT NULL");
}

// The two type texts for reference(). The spaces at both ends are needed, since column, type and
// table name are joined without any separator.
QString const IntegerReference = QStringLiteral(" INTEGER REFERENCES ");
QString const Integer10Reference = QStringLiteral(" integer (10) REFERENCES ");

// A table constraint for a key that has the same column name on both sides, since %1 is filled in
// twice: "a" and "T" give "FOREIGN KEY(a) REFERENCES T(a) ON DELETE CASCADE". A key with differing
// names, like previous_id_preparation, has to be written out by hand in constraintTable.
QString foreignKey(QString const &column, QString const &table, QString const &action = QStringLiteral("CASCADE"))
{
    return QStringLiteral("FOREIGN KEY(%1) REFERENCES %2(%1) ON DELETE %3").arg(column, table, action);
}

// -- Step 1.13 --------------------------------------------------------------------------------------------------

// Moves a link of the owner's rows around: every row of the table whose key matches a remembered link gets the
// owner's id in the new column.
bool moveLinks(ZtSqlQuery &query, QString const &table, QString const &ownerColumn, QString const &keyColumn,
    QMap<int, int> const &links)
{
    // The column has to exist before the updates below can name it. Rows to which no owner links
    // keep NULL in it.
    if (!alterAdd(query, table, ownerColumn, QStringLiteral("integer(10)")))
        return false;
    // The map goes from owner id to linked row id, the reverse of what is stored: with the entry 1
    // -> 7, the row whose key is 7 gets owner 1. If two owners link to the same row, the one with
    // the higher id wins, because QMap is walked in ascending key order and the later update
    // overwrites the earlier.
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        AbstractDatabase::Values values;
        values.insert(ownerColumn, it.key());
        AbstractDatabase::Conditions conditions;
        conditions.insert(keyColumn, it.value());
        if (!setRows(query, table, values, conditions))
            return false;
    }
    return true;
}

// Reads, per row of the table, the values of the link columns under the row's id.
bool readLinks(ZtSqlQuery &query, QString const &table, QString const &idColumn, QStringList const &linkColumns,
    QList<QMap<int, int>> *links)
{
    // The whole table is read in one pass, before any update, because moveLinks runs its
    // statements on this same query and would end the result set.
    if (!execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, table)))
        return false;
    // One map per link column, in the order of linkColumns. Callers address them by position, so
    // links.at(0) belongs to the first column they named; the list has to be empty on entry for
    // that to hold.
    for (int i = 0; i < linkColumns.size(); ++i)
        links->append(QMap<int, int>());
    while (query.next()) {
        int const id = query.value(idColumn).toInt();
        // A NULL link is read as 0 by toInt and is stored like any other value. The update made
        // from it looks for a row with key 0.
        for (int i = 0; i < linkColumns.size(); ++i)
            (*links)[i].insert(id, query.value(linkColumns.at(i)).toInt());
    }
    return true;
}

// Turns three links around: until now a configuration named its physical machine, general settings
// and machine settings; afterwards each of those rows names its configuration. The links are read
// first, written to the other side second and dropped last, as the dropped columns are the only
// place that holds them.
bool moveConfigurationLinks(ZtSqlQuery &query)
{
    QList<QMap<int, int>> links;
    if (!readLinks(query, db::Configuration, db::id_configuration,
            { db::id_physical_machine, db::id_settings, db::id_machine_settings }, &links))
        return false;
    if (!moveLinks(query, db::Physical_Machine, db::id_configuration, db::id_physical_machine, links.at(0))
        || !moveLinks(query, db::General_Settings, db::id_configuration, db::id_settings, links.at(1))
        || !moveLinks(query, db::Machine_Settings, db::id_configuration, db::id_machine_settings, links.at(2)))
        return false;
    // The table as it shall look without the three link columns. It has to name every column that
    // stays; a column added to Configuration by an earlier sub-update would have to be added to
    // this text too.
    QString const statement
        = QStringLiteral("CREATE TABLE %1(%2 INTEGER PRIMARY KEY AUTOINCREMENT,%3 varchar(55) NOT NULL, %4 "
                         "varchar(255) NOT NULL)")
              .arg(QLatin1String(db::Configuration), QLatin1String(db::id_configuration), QLatin1String(db::label),
                  QLatin1String(db::description));
    // Runs only when all three moves have succeeded; dropping the columns after a partial move
    // would lose the links that were not written yet.
    return AbstractDatabase::dropColumns(query, db::Configuration,
        { db::id_settings, db::id_physical_machine, db::id_machine_settings }, true, 11313, statement);
}

// The create statement of Machine_Settings without its link columns, handed to the column drop in
// moveMachineSettingsLinks. It therefore includes backlight and id_configuration, which the
// sub-updates at 11310 and 11312 have added before, and still has supply_voltage, which goes only
// in step 1.16.
QString machineSettingsDefinition()
{
    QString const notNull = QStringLiteral(" integer(10) NOT NULL, ");
    QString statement = QStringLiteral("CREATE TABLE %1(%2 INTEGER PRIMARY KEY AUTOINCREMENT, ")
                            .arg(QLatin1String(db::Machine_Settings), QLatin1String(db::id_machine_settings));
    for (char const *column :
        { db::boiler_temperature, db::boiler_min_temperature, db::idle_time_before_max_temperature,
            db::boiler_max_temperature, db::waste_bucket_full, db::waste_bucket_warning })
        statement += QLatin1String(column) + notNull;
    statement += QLatin1String(db::fan_mode) + QLatin1String(" integer(1) NOT NULL, ");
    for (char const *column : { earlier::supply_voltage, db::tank, earlier::boiler_instant_temperature,
             earlier::boiler_instant_min, earlier::boiler_instant_max, earlier::time_to_max_T_instant,
             db::boiler_stream_temperature, db::boiler_stream_min, db::boiler_stream_max, db::time_to_max_T,
             db::next_maintenance_count, db::next_maintenance_time })
        statement += QLatin1String(column) + notNull;
    // These four are nullable, unlike the columns above. backlight and id_configuration were added
    // by a plain ALTER TABLE without NOT NULL, and a row that no configuration linked to has NULL
    // in id_configuration; a NOT NULL here would not accept it.
    QStringList optional;
    for (char const *column : { db::mixer_unpack, db::cup_sensor_sensibility, db::backlight, db::id_configuration })
        optional.append(QLatin1String(column) + QLatin1String(" integer(10)"));
    // The optional columns are joined with commas and close the statement, so no comma is left
    // before the bracket. The columns above each end with their own comma and thus need at least
    // one column to follow.
    return statement + optional.join(QLatin1String(", ")) + QLatin1Char(')');
}

// The 36 constraint lists of sub-update 5, in order; two of them are empty.
QList<QPair<QString, QStringList>> constraintTable()
{
    // The keys used by several tables are built once here. Nearly all cascade: deleting a
    // configuration takes its settings with it, and those take their own dependent rows. SET NULL
    // is used where the row should outlive its target: a beverage stays when its recipe is
    // deleted, and a step adjustment stays when its preparation step is.
    QString const configuration = QLatin1String(db::Configuration);
    QString const toConfiguration = foreignKey(db::id_configuration, configuration);
    QString const toAdjustment = foreignKey(db::id_customization_adjustment, db::Customization_Adjustment);
    QString const toPreparation = foreignKey(db::id_preparation, db::Preparation_Step);
    QString const toIngredient = foreignKey(db::id_ingredient, db::Ingredient);
    QString const toPhysicalMachine = foreignKey(db::id_physical_machine, db::Physical_Machine);
    QString const toSettings = foreignKey(db::id_settings, db::General_Settings);
    QString const toMachineSettings = foreignKey(db::id_machine_settings, db::Machine_Settings);
    QString const toCleaningSettings = foreignKey(db::id_cleaning_settings, db::Cleaning_Settings);
    return {
        { db::Machine_Settings, { toConfiguration } },
        { db::General_Settings, { toConfiguration } },
        { db::User_Access, { toConfiguration } },
        { db::Users_Settings, { toConfiguration } },
        { db::Technical_Menu_Favorite, { toConfiguration } },
        { db::Physical_Machine, { toConfiguration } },
        { db::Recipe_link_Preparation,
            { QStringLiteral("PRIMARY KEY(%1,%2,%3)")
                    .arg(QLatin1String(db::id_recipe), QLatin1String(db::previous_id_preparation),
                        QLatin1String(db::id_preparation)),
                foreignKey(db::id_recipe, db::Recipe), toPreparation,
                QStringLiteral("FOREIGN KEY(%1) REFERENCES %2(%3) ON DELETE CASCADE")
                    .arg(QLatin1String(db::previous_id_preparation), QLatin1String(db::Preparation_Step),
                        QLatin1String(db::id_preparation)) } },
        { earlier::Beverage, { foreignKey(db::id_recipe, db::Recipe, QStringLiteral("SET NULL")) } },
        { db::Customization_Adjustment, { foreignKey(db::id_customization, db::Customization) } },
        { db::Powder_Dosage_Adjustment, { toAdjustment } },
        { db::Water_Dosage_Adjustment, { toAdjustment } },
        { db::Total_Quantity_Adjustment, { toAdjustment } },
        { db::Preparation_Step_Adjustment,
            { toAdjustment, foreignKey(db::id_preparation, db::Preparation_Step, QStringLiteral("SET NULL")) } },
        { db::Customization_link_Recipe,
            { QStringLiteral("PRIMARY KEY(%1,%2)")
                    .arg(QLatin1String(db::id_recipe), QLatin1String(db::id_customization)),
                foreignKey(db::id_recipe, db::Recipe), foreignKey(db::id_customization, db::Customization) } },
        { db::Customization, {} },
        { db::Recipe_link_Preparation, {} },
        { db::Dry_Sugar_Preparation_Step, { toPreparation } },
        { db::Espresso_Preparation_Step, { toPreparation } },
        { db::Only_Water_Preparation_Step, { toPreparation } },
        { db::Instant_Preparation_Step, { toPreparation } },
        { db::Dry_Sugar_Ingredient, { toIngredient } },
        { db::Instant_Ingredient, { toIngredient } },
        { db::Espresso_Ingredient, { toIngredient } },
        { db::Canister, { toPhysicalMachine } },
        { db::Pump, { toPhysicalMachine } },
        { earlier::Configuration_link_Beverage,
            { QStringLiteral("PRIMARY KEY(%1,%2)")
                    .arg(QLatin1String(db::id_configuration), QLatin1String(earlier::id_beverage)),
                toConfiguration, foreignKey(earlier::id_beverage, earlier::Beverage) } },
        { db::Feed, { toSettings } },
        { db::Operator_Info, { toSettings } },
        { db::ScreenSaver, { toSettings } },
        { db::Espresso_Settings, { toMachineSettings } },
        { db::Energy_Saving_Settings, { toMachineSettings } },
        { db::Cleaning_Settings, { toMachineSettings } },
        { db::Lights, { toMachineSettings } },
        { db::Warning_Cleaning, { toCleaningSettings } },
        { db::Time_Cleaning, { toCleaningSettings } },
        { db::Energy_Saving_State, { foreignKey(db::id_energy_saving_settings, db::Energy_Saving_Settings) } },
    };
}

// Does for Machine_Settings what moveConfigurationLinks does for Configuration, then gives the
// tables their foreign keys. The constraints come last because they name columns that exist only
// by now: id_configuration from the sub-update at 11312 and id_machine_settings from the moves in
// this one.
bool moveMachineSettingsLinks(ZtSqlQuery &query)
{
    QList<QMap<int, int>> links;
    if (!readLinks(query, db::Machine_Settings, db::id_machine_settings,
            { db::id_espresso_settings, db::id_energy_saving_settings, db::id_cleaning_settings }, &links))
        return false;
    // The positions follow the column list given to readLinks above: 0 is espresso, 1 energy
    // saving, 2 cleaning. Reordering one list without the other would write ids into the wrong
    // table, and no error would show it.
    if (!moveLinks(query, db::Espresso_Settings, db::id_machine_settings, db::id_espresso_settings, links.at(0))
        || !moveLinks(
            query, db::Energy_Saving_Settings, db::id_machine_settings, db::id_energy_saving_settings, links.at(1))
        || !moveLinks(query, db::Cleaning_Settings, db::id_machine_settings, db::id_cleaning_settings, links.at(2)))
        return false;
    if (!AbstractDatabase::dropColumns(query, db::Machine_Settings,
            { db::id_espresso_settings, db::id_energy_saving_settings, db::id_cleaning_settings,
                db::id_lights_settings },
            true, 11315, machineSettingsDefinition()))
        return false;
    // Stops at the first refused table. The tables before it have their constraints already, and
    // it is the caller's rollback that takes them back.
    for (auto const &row : constraintTable()) {
        if (!AbstractDatabase::setConstraints(query, row.first, row.second))
            return false;
    }
    return true;
}

using Translations = QMap<QLocale::Language, QString>;

// One text to insert with its type. insertTranslation makes one row in Typed_Strings from it and
// one row per map entry in the translations table, so a text with four languages gives five rows.
struct DefaultText
{
    TypedString::StringType type;
    QString text;
    Translations translations;
};

// Italian, English, Danish and German, as the beverage and recipe names carry them.
Translations fourLanguages(QString const &italian, QString const &english, QString const &danish, QString const &german)
{
    // The parameters are all plain QStrings, so two arguments in the wrong order would compile and
    // store a text under the wrong language. The order Italian, English, Danish, German has to be
    // kept at every call.
    return { { QLocale::Italian, italian }, { QLocale::English, english }, { QLocale::Danish, danish },
        { QLocale::German, german } };
}

// Italian, English, French, Spanish and Chinese, as the step and canister names carry them.
Translations fiveLanguages(QString const &italian, QString const &english, QString const &french,
    QString const &spanish, QString const &chinese)
{
    return { { QLocale::Italian, italian }, { QLocale::English, english }, { QLocale::French, french },
        { QLocale::Spanish, spanish }, { QLocale::Chinese, chinese } };
}

// The texts a file starts with when the typed-string tables are created. Translation sets shared
// by several entries are built once at the top, for example for a beverage and the recipe of the
// same name, or for sugar as a step and as a canister.
QList<DefaultText> defaultTexts()
{
    Translations const freshBrew = fourLanguages(QStringLiteral("Caffè Fresh-Brew"), QStringLiteral("Zodezarev"),
        QStringLiteral("Friskbrygget"), QStringLiteral("Frisch gebrühter Kaffee"));
    Translations const withSugar
        = fourLanguages(QStringLiteral("Caffè Fresh-Brew con zucchero"), QStringLiteral("Zodezarev with sugar"),
            QStringLiteral("Friskbrygget med sukker"), QStringLiteral("Frisch gebrühter Zucker"));
    Translations const withMilk
        = fourLanguages(QStringLiteral("Caffè Fresh-Brew con latte"), QStringLiteral("Zodezarev white"),
            QStringLiteral("Friskbrygget med mælk"), QStringLiteral("Frisch gebrühter Weiss"));
    Translations const freshChoco
        = fourLanguages(QStringLiteral("Caffè Fresh-Brew con cioccolato"), QStringLiteral("Zodezarev choco"),
            QStringLiteral("Friskbrygget choco"), QStringLiteral("Frisch gebrühter Choco"));
    Translations const cappuccinoFresh
        = fourLanguages(QStringLiteral("Cappuccino Fresh Brew"), QStringLiteral("Cappuccino Zodezarev"),
            QStringLiteral("Cappuccino Friskbrygget"), QStringLiteral("Cappuccino FB"));
    Translations const auLaitFresh
        = fourLanguages(QStringLiteral("Cafè au lait Fresh Brew"), QStringLiteral("Cafè au lait FB"),
            QStringLiteral("Cafè au lait Friskbrygget"), QStringLiteral("Cafè au lait FB"));
    Translations const espresso = fourLanguages(QStringLiteral("Espresso"), QStringLiteral("Bean Espresso"),
        QStringLiteral("Espresso sort"), QStringLiteral("Espresso Schwarz"));
    Translations const espressoChoco = fourLanguages(QStringLiteral("Espresso con cioccolato"),
        QStringLiteral("Bean Espresso choco"), QStringLiteral("Espresso Choco"), QStringLiteral("Espresso choco"));
    Translations const cappuccinoEspresso
        = fourLanguages(QStringLiteral("Cappuccino Espresso"), QStringLiteral("Cappuccino Espresso"),
            QStringLiteral("Wiener Melange Espresso"), QStringLiteral("Cappuccino Espresso"));
    Translations const chokomilk = fourLanguages(QStringLiteral("Cioccolata con latte"), QStringLiteral("Chokomilk"),
        QStringLiteral("Chokomilk"), QStringLiteral("Schokomilch"));
    // The only set written out in full: it has the four languages of the beverage names and the
    // five of the step names, which with Italian and English in common makes seven. Steps and
    // canisters use stepChocolate instead, which has five.
    Translations const chocolate = { { QLocale::Italian, QStringLiteral("Cioccolata") },
        { QLocale::English, QStringLiteral("Chocolate") }, { QLocale::Danish, QStringLiteral("Chokolade") },
        { QLocale::German, QStringLiteral("Schokolade") }, { QLocale::French, QStringLiteral("Chocolat") },
        { QLocale::Spanish, QStringLiteral("Chocolate") }, { QLocale::Chinese, QStringLiteral("巧克力") } };
    Translations const sugar = fiveLanguages(QStringLiteral("Zucchero"), QStringLiteral("Sugar"),
        QStringLiteral("Sucre"), QStringLiteral("Azúcar"), QStringLiteral("糖"));
    Translations const stepChocolate = fiveLanguages(QStringLiteral("Cioccolata"), QStringLiteral("Chocolate"),
        QStringLiteral("Chocolat"), QStringLiteral("Chocolate"), QStringLiteral("巧克力"));

    auto const beverage = TypedString::BeveragesNames;
    auto const recipe = TypedString::RecipesNames;
    auto const step = TypedString::PreparationStep;
    auto const canister = TypedString::CanisterNames;
    // The order matters for the ids: the table is new and its key counts up from 1, so the 14
    // beverages get 1 to 14, the 12 recipes 15 to 26, the steps 27 to 30 and the canisters 31 and
    // 32. An entry put in the middle would shift all later ids. The same text may appear under
    // several types, each time as a row of its own.
    return {
        { beverage, QStringLiteral("Friskbrygget"), freshBrew },
        { beverage, QStringLiteral("Friskbrygget med sukker"), withSugar },
        { beverage, QStringLiteral("Friskbrygget med mælk"), withMilk },
        { beverage, QStringLiteral("Friskbrygget choco"), freshChoco },
        { beverage, QStringLiteral("Cappuccino Friskbrygget"), cappuccinoFresh },
        { beverage, QStringLiteral("Cafè au lait Friskbrygget"), auLaitFresh },
        { beverage, QStringLiteral("Vand Varmt"),
            fourLanguages(QStringLiteral("Acqua Calda"), QStringLiteral("Hot Water"), QStringLiteral("Vand Varmt"),
                QStringLiteral("Heisswasser")) },
        { beverage, QStringLiteral("Espresso sort"), espresso },
        { beverage, QStringLiteral("Espresso Choco"), espressoChoco },
        { beverage, QStringLiteral("Cappuccino Espresso"), cappuccinoEspresso },
        { beverage, QStringLiteral("Wiener Melange Espresso"),
            fourLanguages(QStringLiteral("Wiener Melange Espresso"), QStringLiteral("Wiener Melange Espresso"),
                QStringLiteral("Cappuccino Espresso"), QStringLiteral("Wiener Melange Espresso")) },
        { beverage, QStringLiteral("Cafè au lait Espresso"),
            fourLanguages(QStringLiteral("Cafè au lait Espresso"), QStringLiteral("Cafè au lait Espresso"),
                QStringLiteral("Cafè au lait Espresso"), QStringLiteral("Cafè au lait Espresso")) },
        { beverage, QStringLiteral("Chokomilk"), chokomilk },
        { beverage, QStringLiteral("Chokolade"), chocolate },
        { recipe, QStringLiteral("Friskbrygget"), freshBrew },
        { recipe, QStringLiteral("Friskbrygget med sukker"), withSugar },
        { recipe, QStringLiteral("Friskbrygget med mælk"), withMilk },
        { recipe, QStringLiteral("Friskbrygget choco"), freshChoco },
        { recipe, QStringLiteral("Cappuccino Friskbrygget"), cappuccinoFresh },
        { recipe, QStringLiteral("Wiener Melange Friskbrygget"),
            fourLanguages(QStringLiteral("Wiener Melange Fresh Brew"), QStringLiteral("Wiener Melange FB"),
                QStringLiteral("Wiener Melange Friskbrygget"), QStringLiteral("Wiener Melange FB")) },
        { recipe, QStringLiteral("Cafè au lait Friskbrygget"), auLaitFresh },
        { recipe, QStringLiteral("Espresso sort"), espresso },
        { recipe, QStringLiteral("Espresso Choco"), espressoChoco },
        { recipe, QStringLiteral("Cappuccino Espresso"), cappuccinoEspresso },
        { recipe, QStringLiteral("Chokomilk"), chokomilk },
        { recipe, QStringLiteral("Chokolade"), chocolate },
        { step, QStringLiteral("Sugar"), sugar },
        { step, QStringLiteral("Milk"),
            fiveLanguages(QStringLiteral("Latte"), QStringLiteral("Milk"), QStringLiteral("Lait"),
                QStringLiteral("Leche"), QStringLiteral("牛奶")) },
        { step, QStringLiteral("Chocolate"), stepChocolate },
        { step, QStringLiteral("Water"),
            fiveLanguages(QStringLiteral("Acqua"), QStringLiteral("Water"), QStringLiteral("Eau"),
                QStringLiteral("Agua"), QStringLiteral("热水")) },
        { canister, QStringLiteral("Sugar"), sugar },
        { canister, QStringLiteral("Chocolate"), stepChocolate },
    };
}

// Creates the two text tables and fills them. The plain CREATE TABLE has no IF NOT EXISTS, so a
// file that already has one of the tables fails here instead of getting the default texts a second
// time.
bool createTypedStrings(ZtSqlQuery &query)
{
    if (!query.exec(QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY AUTOINCREMENT, %3 varchar(50) NOT NULL, "
                                   "%4 integer(10) NOT NULL)")
                        .arg(QLatin1String(db::Typed_Strings), QLatin1String(db::id_typed_strings),
                            QLatin1String(db::typed_strings), QLatin1String(db::string_type))))
        return false;
    // The translations carry no key of their own and hang on the id of their text; deleting the
    // text removes them by the cascade. %2 stands three times in the statement, because the column
    // has the same name in both tables.
    if (!query.exec(QStringLiteral("CREATE TABLE %1 (%2 integer(10) NOT NULL, %3 integer(10) NOT NULL, %4 "
                                   "varchar(50) NOT NULL, FOREIGN KEY(%2) REFERENCES %5(%2) ON DELETE CASCADE)")
                        .arg(QLatin1String(db::Typed_Strings_Translations), QLatin1String(db::id_typed_strings),
                            QLatin1String(db::language_id), QLatin1String(db::typed_strings_translation),
                            QLatin1String(db::Typed_Strings))))
        return false;
    for (DefaultText const &text : defaultTexts()) {
        if (!ConfigurationUpgrader::insertTranslation(query, text.type, text.text, text.translations))
            return false;
    }
    return true;
}

// Changes the favorites from a hierarchy to an action number. The old rows are deleted and not
// converted, so the users' favorites are empty afterwards. The chain of && keeps the order and
// stops at the first failure.
bool reworkFavorites(ZtSqlQuery &query)
{
    return deleteRows(query, db::Technical_Menu_Favorite, {})
        && addColumn(query, db::Technical_Menu_Favorite, db::action, QStringLiteral("integer(10)"), 11321)
        && dropColumn(query, db::Technical_Menu_Favorite, earlier::hierarchy, 11321);
}

// -- Step 1.14 --------------------------------------------------------------------------------------------------

bool createPaymentSettings(ZtSqlQuery &query)
{
    // None of the columns has a default and all but the key are NOT NULL. A column added to this
    // list therefore needs a value in the insert below as well, or the first row is refused.
    QString const idConfiguration = QLatin1String(db::id_configuration);
    QStringList const definitions {
        QLatin1String(db::id_payment_settings) + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT"),
        reference(idConfiguration, db::Configuration, IntegerReference),
        QLatin1String(db::immediateChange) + QLatin1String(" BOOLEAN NOT NULL"),
        QLatin1String(db::decimalPoint) + QLatin1String(" INTEGER NOT NULL"),
        QLatin1String(db::reservationTime) + QLatin1String(" INTEGER NOT NULL"),
        QLatin1String(db::multivend) + QLatin1String(" BOOLEAN NOT NULL"),
        QLatin1String(db::obligationToBuy) + QLatin1String(" BOOLEAN NOT NULL"),
        QLatin1String(db::currency) + QLatin1String(" VARCHAR NOT NULL"),
        QLatin1String(db::maximumCredit) + QLatin1String(" INTEGER NOT NULL"),
        QLatin1String(db::overpayReset) + QLatin1String(" BOOLEAN NOT NULL"),
        QLatin1String(db::overpayTimeout) + QLatin1String(" NOT NULL"),
        QLatin1String(db::exactChangeAlgorithm) + QLatin1String(" INTEGER NOT NULL"),
    };
    if (!createTable(query, db::Payment_Settings, definitions, 11401))
        return false;
    if (!execPrepared(query, AbstractDatabase::prepareSELECTQuery(query, db::Configuration, idConfiguration)))
        return false;
    // The ids are taken out before the inserts, which reuse the query. Each configuration gets
    // exactly one settings row; a file without configurations gets the table and no rows.
    QList<int> ids;
    while (query.next())
        ids.append(query.value(0).toInt());
    for (int id : ids) {
        AbstractDatabase::Values values;
        values.insert(db::id_configuration, id);
        values.insert(db::immediateChange, false);
        values.insert(db::decimalPoint, 2);
        values.insert(db::reservationTime, 7);
        values.insert(db::multivend, false);
        values.insert(db::obligationToBuy, false);
        values.insert(db::currency, QStringLiteral("€"));
        values.insert(db::maximumCredit, 2000);
        values.insert(db::overpayReset, false);
        values.insert(db::overpayTimeout, 30);
        values.insert(db::exactChangeAlgorithm, 5);
        if (!insertRow(query, db::Payment_Settings, values))
            return false;
    }
    return true;
}

// Only the table is made here; it stays empty until step 1.15 enters the parallel tokens at
// threshold 11510. All its columns but the key are NOT NULL without a default, so
// insertParallelTokens has to give every one of them.
bool createPaymentCashSettings(ZtSqlQuery &query)
{
    QStringList const definitions {
        QLatin1String(db::id_payment_cash_settings) + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT"),
        reference(db::id_configuration, db::Configuration, IntegerReference),
        QLatin1String(db::tokenType) + QLatin1String(" INTEGER NOT NULL"),
        QLatin1String(db::tokenId) + QLatin1String(" INTEGER NOT NULL"),
        QLatin1String(db::tokenValue) + QLatin1String(" INTEGER NOT NULL"),
        QLatin1String(db::tokenAccepted) + QLatin1String(" BOOLEAN NOT NULL"),
        QLatin1String(db::tokenReturned) + QLatin1String(" BOOLEAN NOT NULL"),
        QLatin1String(db::tokenLevel) + QLatin1String(" INTEGER NOT NULL"),
        QLatin1String(db::tokenExactChange) + QLatin1String(" BOOLEAN NOT NULL"),
    };
    return createTable(query, db::Payment_Cash_Settings, definitions, 11402);
}

bool addCoinTubes(ZtSqlQuery &query)
{
    QStringList const columns { db::maximumChange, db::coinTubeLevelA, db::coinTubeLevelB, db::coinTubeLevelC };
    for (QString const &column : columns) {
        if (!addColumn(query, db::Payment_Settings, column, QStringLiteral("INTEGER"), 11403))
            return false;
    }
    // The columns were added without a default, so the rows made by createPaymentSettings hold
    // NULL in them until this one update, which covers all configurations at once. It can run only
    // when all four columns exist.
    AbstractDatabase::Values values;
    values.insert(db::maximumChange, 2000);
    values.insert(db::coinTubeLevelA, 1);
    values.insert(db::coinTubeLevelB, 1);
    values.insert(db::coinTubeLevelC, 1);
    return setRows(query, db::Payment_Settings, values);
}

// The users who may edit beverages gain the ten drink-settings pages in their configuration.
bool grantDrinkSettings(ZtSqlQuery &query)
{
    if (!dropColumn(query, db::Preparation_Step, db::logical_id, 11404))
        return false;
    // Looks up who holds the beverage-edition action in which configuration. Without such a row
    // nothing is granted and the sub-update still succeeds.
    AbstractDatabase::Conditions conditions;
    conditions.insert(db::action, int(ConfigurationUpgrader::ActionShowBevergeEdition));
    if (!execPrepared(query,
            AbstractDatabase::prepareSELECTQuery(
                query, db::User_Access, QStringList { db::id_configuration, db::users }, conditions)))
        return false;
    QList<QPair<int, QString>> holders;
    while (query.next())
        holders.append({ query.value(0).toInt(), query.value(1).toString() });
    for (auto const &holder : holders) {
        // Counts through the enum values 97 to 106, both included, which makes ten rows per
        // holder; two configurations with one holder row each get twenty. This relies on the ten
        // numbers being consecutive: an action placed between them would be granted as well.
        for (int action = ConfigurationUpgrader::ActionDrinkSettingsDisplayItem;
             action <= ConfigurationUpgrader::ActionDrinkSettingsIngredientsItem; ++action) {
            AbstractDatabase::Values values;
            values.insert(db::id_configuration, holder.first);
            values.insert(db::users, holder.second);
            values.insert(db::action, action);
            if (!insertRow(query, db::User_Access, values))
                return false;
        }
    }
    return true;
}

// Until now a beverage had one recipe for the whole file; afterwards the recipe is chosen per
// configuration. Every configuration starts with the same links, copied from the beverages, and
// the old column is dropped when all copies are written.
bool linkRecipesPerConfiguration(ZtSqlQuery &query)
{
    QStringList const definitions { reference(db::id_configuration, db::Configuration, Integer10Reference),
        reference(earlier::id_beverage, earlier::Beverage, Integer10Reference),
        reference(db::id_recipe, db::Recipe, Integer10Reference) };
    if (!createTable(query, db::Configuration_link_Beverage_link_Recipe, definitions, 11405))
        return false;
    QList<int> configurations;
    // A failed read of the configurations leaves the links out and the step goes on.
    configurationIds(query, &configurations);
    if (!upgradestep::selectColumns(query, earlier::Beverage, { earlier::id_beverage, db::id_recipe }))
        return false;
    QMap<int, int> recipes;
    while (query.next())
        recipes.insert(query.value(earlier::id_beverage).toInt(), query.value(db::id_recipe).toInt());
    // Every configuration is combined with every beverage that has a recipe: two configurations
    // and three such beverages give six rows.
    for (int configuration : qAsConst(configurations)) {
        for (auto it = recipes.cbegin(); it != recipes.cend(); ++it) {
            // A NULL recipe reads as 0. Such a beverage gets no link row, as the new column is NOT
            // NULL and refers to an existing recipe.
            if (it.value() == 0)
                continue;
            AbstractDatabase::Values values;
            values.insert(db::id_configuration, configuration);
            values.insert(earlier::id_beverage, it.key());
            values.insert(db::id_recipe, it.value());
            if (!insertRow(query, db::Configuration_link_Beverage_link_Recipe, values))
                return false;
        }
    }
    // The map above was read from this column, so the drop has to come after the last insert. An
    // insert that fails returns earlier and leaves the column in place.
    return dropColumn(query, earlier::Beverage, db::id_recipe, 11405);
}

// Gives every configuration its own copy of the prices that were shared so far. The original rows
// are marked with -1 by the default of the new column, copied once per configuration and then
// deleted by that mark: three prices and two configurations give six new rows, after which the
// three originals go.
[[nodiscard]] bool copyPricesPerConfiguration(ZtSqlQuery &query)
{
    QString const price = QLatin1String(earlier::Price);
    // The column names are read before the new column is added, so the rows collected below hold
    // just the original columns; the configuration is put in separately for each copy.
    QStringList const columns = AbstractDatabase::tableColumns(query, price);
    QString const definition = Integer10Reference + QLatin1String(db::Configuration) + QLatin1String(" ( ")
        + QLatin1String(db::id_configuration) + QLatin1String(") ON DELETE CASCADE NOT NULL DEFAULT -1");
    if (!addColumn(query, price, db::id_configuration, definition, dbenv::coreVersion()))
        return false;
    QList<int> configurations;
    // Going on after a failed read would delete every price: they all still hold -1.
    if (!configurationIds(query, &configurations))
        return false;
    if (!execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, price)))
        return false;
    QList<AbstractDatabase::Values> rows;
    // All originals are read before the first copy is inserted. Reading and inserting in turn
    // would end the result set and could also come across rows just written.
    while (query.next()) {
        AbstractDatabase::Values row;
        for (QString const &column : columns)
            row.insert(column, query.value(column));
        rows.append(row);
    }
    upgradestep::RowInserter inserter(query, price);
    for (int configuration : qAsConst(configurations)) {
        // The loop variable is a copy on purpose: the key is removed and the configuration set in
        // it, while the collected row stays unchanged for the next configuration.
        for (AbstractDatabase::Values row : qAsConst(rows)) {
            // Without the old key SQLite gives the copy a new one. Keeping it would collide with
            // the original row, which is still in the table at this point.
            row.remove(db::id_price);
            row.insert(db::id_configuration, configuration);
            if (!inserter.insert(row))
                return false;
        }
    }
    AbstractDatabase::Conditions conditions;
    conditions.insert(db::id_configuration, -1);
    // The shared rows left beside their copies would be read as a configuration's own prices.
    return deleteRows(query, price, conditions);
}

[[nodiscard]] bool copyTechnicianLanguage(ZtSqlQuery &query)
{
    // Technicians start with the language the users had. The value comes from another column of
    // the same row and so differs between rows, which one plain update statement handles without
    // reading anything first. The column has to be there before it, hence the order.
    return addColumn(
               query, db::General_Settings, db::default_language_Technical_UI, QStringLiteral("integer(10)"), 11412)
        && query.exec(QStringLiteral("update %1 set %2 = %3")
                          .arg(QLatin1String(db::General_Settings), QLatin1String(db::default_language_Technical_UI),
                              QLatin1String(db::default_language)));
}

// -- Step 1.15 --------------------------------------------------------------------------------------------------

QStringList priceColumns(bool perBeverage)
{
    // The columns of both price tables of step 1.15. With perBeverage there are seven, for
    // Beverage_Price; without it the reference to the beverage is left out and six remain, for
    // Global_Price. A change here reaches both tables.
    QStringList columns { QLatin1String(db::id_price) + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT"),
        reference(db::id_configuration, db::Configuration, IntegerReference) };
    if (perBeverage)
        columns.append(reference(earlier::id_beverage, earlier::Beverage, IntegerReference));
    for (char const *column : { db::price, db::payment_type, db::user_group, db::time_band })
        columns.append(QLatin1String(column) + QLatin1String(" INTEGER NOT NULL"));
    return columns;
}

// Moves the prices to a table with one row per combination of payment type, user group and time
// band, then drops the old one. It needs the id_configuration that step 1.14 put into the old
// table at threshold 11405.
bool movePrices(ZtSqlQuery &query)
{
    if (!createTable(query, earlier::Beverage_Price, priceColumns(true), 11501))
        return false;
    QList<ConfigurationUpgrader::OldPrice> prices;
    if (!execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, earlier::Price))) {
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to load price";
    } else {
        while (query.next()) {
            prices.append({ query.value(db::id_configuration).toInt(), query.value(earlier::id_beverage).toInt(),
                query.value(earlier::standard_coin).toInt(), query.value(earlier::user_group_cashless1).toInt(),
                query.value(earlier::user_group_cashless2).toInt() });
        }
    }
    upgradestep::RowInserter inserter(query, earlier::Beverage_Price);
    for (ConfigurationUpgrader::OldPrice const &old : qAsConst(prices)) {
        // One old row gives one new row: a standard_coin of 50 becomes price 50 with payment type
        // 0, user group 1 and time band 0. Every column but the key is NOT NULL without a default,
        // so all six values are needed.
        AbstractDatabase::Values values;
        values.insert(earlier::id_beverage, old.id_beverage);
        values.insert(db::id_configuration, old.id_configuration);
        values.insert(db::price, old.standard_coin);
        values.insert(db::payment_type, 0);
        values.insert(db::user_group, 1);
        values.insert(db::time_band, 0);
        if (!inserter.insert(values))
            return false;
    }
    return AbstractDatabase::dropTable(query, earlier::Price, true, 11501);
}

// Adds six columns in a loop and fills them with one update. Column names and types stand in
// pairs, and each name has to appear again among the values below; one left out there would stay
// NULL in the existing rows.
bool addCashlessSettings(ZtSqlQuery &query)
{
    QList<QPair<char const *, char const *>> const columns { { db::cashlessPrivate, "BOOLEAN" },
        { db::cashlessSaleManagement, "BOOLEAN" }, { db::cashlessSale, "integer(10)" },
        { db::cashlessRevalue, "BOOLEAN" }, { db::cashlessFirstPriceListId, "integer(10)" },
        { db::cashlessSecondDevice, "BOOLEAN" } };
    for (auto const &column : columns) {
        if (!addColumn(query, db::Payment_Settings, column.first, QLatin1String(column.second), 11503))
            return false;
    }
    AbstractDatabase::Values values;
    values.insert(db::cashlessPrivate, false);
    values.insert(db::cashlessSaleManagement, false);
    values.insert(db::cashlessSale, 0);
    values.insert(db::cashlessRevalue, true);
    values.insert(db::cashlessFirstPriceListId, 0);
    values.insert(db::cashlessSecondDevice, false);
    return setRows(query, db::Payment_Settings, values);
}

// Six parallel-coin rows per configuration, in token-id order.
[[nodiscard]] bool insertParallelTokens(ZtSqlQuery &query, QList<int> const &tokenValues)
{
    QList<int> configurations;
    if (!configurationIds(query, &configurations))
        return false;
    for (int configuration : qAsConst(configurations)) {
        // The token id is the position in the list plus one, so the order of the values matters.
        // In the list of step 1.15 the id 3 means 20, in that of step 1.16 it means 200. Nothing
        // looks for rows already present: a second call adds a second set.
        for (int i = 0; i < tokenValues.size(); ++i) {
            AbstractDatabase::Values values;
            values.insert(db::id_configuration, configuration);
            values.insert(db::tokenType, int(Token::TokenTypeParallel));
            values.insert(db::tokenId, i + 1);
            values.insert(db::tokenValue, tokenValues.at(i));
            values.insert(db::tokenAccepted, true);
            values.insert(db::tokenReturned, true);
            values.insert(db::tokenLevel, 0);
            values.insert(db::tokenExactChange, true);
            if (!insertRow(query, db::Payment_Cash_Settings, values))
                return false;
        }
    }
    return true;
}

// -- Step 1.16 --------------------------------------------------------------------------------------------------

QString const IntegerNotNull = QStringLiteral(" INTEGER NOT NULL");
// Used for the tea-brewer columns whose default is a bool; SQLite stores both declared types as
// integers, so the difference shows only in the table definition.
QString const FlagNotNull = QStringLiteral(" INTEGER(1) NOT NULL");

// Puts a link column and its foreign key into one definition entry, separated by a comma: "a
// INTEGER NOT NULL ,FOREIGN KEY(a) REFERENCES T(a) ON DELETE CASCADE". As it ends in a table
// constraint, no column may follow it.
QString linkEntry(QString const &column, QString const &table)
{
    return column + QLatin1String(" INTEGER NOT NULL ,")
        + QStringLiteral("FOREIGN KEY(%1) REFERENCES %2(%1) ON DELETE CASCADE").arg(column, table);
}

// The tea-brewer columns with the value each new row gets.
QList<QPair<QString, QVariant>> teaBrewerDefaults()
{
    // This list is used twice, for the column definitions and for the values of the first rows, so
    // the two cannot drift apart. The type of a value counts too: true and false give an
    // INTEGER(1) column, while writing 1 in place of true would give a plain INTEGER.
    return { { db::opening_speed, 140 }, { db::closing_speed, 140 }, { db::closing_dispensing_speed, 140 },
        { db::k_drink_speed_loss, 6 }, { db::k_grams_speed_loss, 0 }, { db::low_pass_filter_tau, 1 },
        { db::piston_time, 10 }, { db::current_threshold_opening_end, 200 }, { db::current_threshold_closing_end, 200 },
        { db::current_threshold_opening, 350 }, { db::current_threshold_closing, 300 },
        { db::powder_threshold_grams, 20 }, { db::water_loss_in_cake, 28 }, { db::scraper_delay, 0 },
        { db::splash_pause, 127 }, { db::empty_speed, 110 }, { db::second_scraper_enable, true },
        { db::anti_splash_enable, true }, { db::auto_adjust_enable, true }, { db::write_warnings_enable, false },
        { db::sustain_opening_enable, false } };
}

bool addTeaBrewer(ZtSqlQuery &query)
{
    if (!addColumn(query, db::Ingredient, db::id_product, QStringLiteral("INTEGER NOT NULL DEFAULT -1"), 11600)
        || !AbstractDatabase::saveAddModification(query, db::Ingredient, db::id_product, 11600))
        return false;
    QStringList definitions { QLatin1String(db::tea_brewer_settings_id)
        + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT") };
    // Turns the 21 defaults into NOT NULL columns in list order; five of them are bool and become
    // flags. There is no DEFAULT in the definitions, so rows inserted later have to give each
    // value themselves.
    for (auto const &column : teaBrewerDefaults())
        definitions.append(column.first + (column.second.type() == QVariant::Bool ? FlagNotNull : IntegerNotNull));
    // Appended after all other columns, because the entry ends with the foreign key.
    definitions.append(linkEntry(db::id_machine_settings, db::Machine_Settings));
    if (!createTable(query, db::Tea_Brewer_Settings, definitions, 11600))
        return false;
    QList<int> machineSettings;
    // A failed read counts as no rows.
    if (execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, db::Machine_Settings))) {
        while (query.next())
            machineSettings.append(query.value(db::id_machine_settings).toInt());
    }
    // One tea-brewer row per machine-settings row, with the same values in each; the link is the
    // only thing that differs. It has to be set, being NOT NULL.
    for (int id : qAsConst(machineSettings)) {
        AbstractDatabase::Values values;
        for (auto const &column : teaBrewerDefaults())
            values.insert(column.first, column.second);
        values.insert(db::id_machine_settings, id);
        if (!insertRow(query, db::Tea_Brewer_Settings, values))
            return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Database) << "Tea Preparation Step";
    // Made empty, as no existing step is a tea-brewer step. The link entry again stands last.
    return createTable(query, db::Tea_Brewer_Preparation_Step,
        { QLatin1String(db::infusion_time) + IntegerNotNull, linkEntry(db::id_preparation, db::Preparation_Step) },
        11600);
}

bool addBillSettings(ZtSqlQuery &query)
{
    if (!addColumn(query, db::Payment_Settings, db::billRevalueOnly, QStringLiteral("BOOLEAN"), 11601)
        || !addColumn(query, db::Payment_Settings, db::billEscrowPosition, QStringLiteral("BOOLEAN"), 11601))
        return false;
    // Both columns come without a default and would be NULL in the existing payment settings; this
    // sets them off in every row.
    AbstractDatabase::Values values;
    values.insert(db::billRevalueOnly, false);
    values.insert(db::billEscrowPosition, false);
    return setRows(query, db::Payment_Settings, values);
}

// Adds a settings row per configuration. slave_protocol is the one column here with a DEFAULT, so
// the inserts give only the configuration and the database fills in 0.
bool addAuditSettings(ZtSqlQuery &query)
{
    QStringList const definitions { QLatin1String(db::stats_audit_settings_id)
            + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT"),
        reference(db::id_configuration, db::Configuration, IntegerReference),
        QLatin1String(db::slave_protocol) + QLatin1String(" INTEGER NOT NULL DEFAULT ") + QString::number(0) };
    if (!createTable(query, db::Stats_Audit_Settings, definitions, 11604))
        return false;
    QList<int> configurations;
    // A failed read counts as no rows.
    configurationIds(query, &configurations);
    for (int configuration : qAsConst(configurations)) {
        AbstractDatabase::Values values;
        values.insert(db::id_configuration, configuration);
        if (!insertRow(query, db::Stats_Audit_Settings, values))
            return false;
    }
    return true;
}

// Adds a column and writes one value into every existing row. The definitions passed here have no
// DEFAULT, so the column would read NULL without the second part. The && makes sure that the
// update does not run on a column that could not be added.
bool addColumnWithValue(ZtSqlQuery &query, QString const &table, QString const &column, QString const &definition,
    int version, QVariant const &value)
{
    return addColumn(query, table, column, definition, version) && setEveryRow(query, table, column, value);
}

} // namespace

bool ConfigurationUpgrader::upgradeDatabaseTo113(ZtSqlQuery &query, int version)
{
    // Eight sub-updates. The ones at 11310 to 11314 depend on each other: the create statement
    // used at 11314 names the backlight added at 11310 and the id_configuration added at 11312.
    // Version 11315 or 11316 enters at 11317 and runs the last three.
    return runLadder(version,
        {
            { 11310,
                [&query] {
                    return alterAdd(query, db::Machine_Settings, db::backlight, QStringLiteral("integer(10)"))
                        && setEveryRow(query, db::Machine_Settings, db::backlight, 100);
                } },
            { 11311,
                [&query] {
                    return alterAdd(query, db::General_Settings, db::weather_enabled, QStringLiteral("integer(1)"))
                        && setEveryRow(query, db::General_Settings, db::weather_enabled, true);
                } },
            { 11312, [&query] { return moveConfigurationLinks(query); } },
            { 11313,
                [&query] {
                    // Both columns stay NULL in the existing rows, as no value is written after
                    // the additions. If the first addition fails, the second is not tried.
                    return alterAdd(query, db::Physical_Machine, db::has_q6100horeca, QStringLiteral("integer(10)"))
                        && alterAdd(
                            query, db::Physical_Machine, db::k_espresso_cal_factor, QStringLiteral("integer(10)"));
                } },
            { 11314, [&query] { return moveMachineSettingsLinks(query); } },
            { 11317,
                [&query] {
                    return alterAdd(
                        query, db::Nutritional_information, db::display_index, QStringLiteral("integer(10)"));
                } },
            { 11318, [&query] { return createTypedStrings(query); } },
            { 11320, [&query] { return reworkFavorites(query); } },
        });
}

bool ConfigurationUpgrader::upgradeDatabaseTo114(ZtSqlQuery &query, int version)
{
    // The sub-updates at 11400 to 11402 build up the payment settings one after the other. Version
    // 11406 to 11410 enters at 11410, so the prices are not copied per configuration again; a
    // second copy would multiply them.
    return runLadder(version,
        {
            { 11400, [&query] { return createPaymentSettings(query); } },
            { 11401, [&query] { return createPaymentCashSettings(query); } },
            { 11402, [&query] { return addCoinTubes(query); } },
            { 11403, [&query] { return grantDrinkSettings(query); } },
            { 11404, [&query] { return linkRecipesPerConfiguration(query); } },
            { 11405, [&query] { return copyPricesPerConfiguration(query); } },
            { 11410,
                [&query] {
                    return dropColumn(query, earlier::Configuration_link_Beverage, earlier::erogation_time, 11411);
                } },
            { 11411, [&query] { return copyTechnicianLanguage(query); } },
            { 11412,
                [&query] {
                    // The default stands in the definition here, so SQLite gives 1 for the
                    // existing rows and no update is needed, unlike with addColumnWithValue.
                    return addColumn(query, db::General_Settings, db::user_access_management_enabled,
                        QStringLiteral("integer(1) DEFAULT 1"), 11413);
                } },
        });
}

bool ConfigurationUpgrader::upgradeDatabaseTo115(ZtSqlQuery &query, int version)
{
    // Starts with the price move, which drops the old table; a file at 11501 or above has only the
    // new one and enters below it. Versions 11506 to 11510 enter at the token insert, 11511 and
    // 11512 at the protocol selection.
    return runLadder(version,
        {
            { 11500, [&query] { return movePrices(query); } },
            { 11501,
                [&query] {
                    return addColumnWithValue(query, db::General_Settings, db::gui_package,
                        QStringLiteral("varchar(50)"), 11502, QStringLiteral("DefaultGuiPackage"));
                } },
            { 11502, [&query] { return addCashlessSettings(query); } },
            { 11503, [&query] { return createTable(query, db::Global_Price, priceColumns(false), 11504); } },
            { 11504,
                [&query] {
                    return addColumnWithValue(
                        query, db::Payment_Settings, db::validatorEnabled, QStringLiteral("BOOLEAN"), 11505, false);
                } },
            { 11510,
                [&query] {
                    return insertParallelTokens(query, { 5, 10, 20, 50, 100, 200 });
                } },
            { 11512,
                [&query] {
                    return addColumnWithValue(query, db::Payment_Settings, db::ProtocolSelection,
                        QStringLiteral("varchar(50)"), 11513, QStringLiteral("MDB"));
                } },
        });
}

bool ConfigurationUpgrader::upgradeDatabaseTo116(ZtSqlQuery &query, int version)
{
    // The first threshold is 11599, so a file at 11600 counts as having the tea brewer and starts
    // with the bill settings. From 11613 on nothing is left to do in this step.
    return runLadder(version,
        {
            { 11599, [&query] { return addTeaBrewer(query); } },
            { 11600, [&query] { return addBillSettings(query); } },
            { 11601, [&query] { return dropColumn(query, db::Machine_Settings, earlier::supply_voltage, 11602); } },
            { 11602,
                [&query] {
                    return addColumnWithValue(
                        query, db::Espresso_Settings, db::pregrinding, QStringLiteral("BOOLEAN"), 11603, false);
                } },
            { 11603, [&query] { return addAuditSettings(query); } },
            { 11604,
                [&query] {
                    return addColumnWithValue(
                        query, db::Customization, db::is_horizontal, QStringLiteral("BOOLEAN"), 11605, false);
                } },
            { 11605,
                [&query] {
                    // Puts the parallel tokens into a new order by replacing them. The delete has
                    // to come first, because the insert does not look for existing rows and would
                    // leave twelve instead of six per configuration. Tokens of other types are not
                    // touched, but changes made to the parallel ones, such as a token no longer
                    // accepted, are lost.
                    AbstractDatabase::Conditions conditions;
                    conditions.insert(db::tokenType, int(Token::TokenTypeParallel));
                    return deleteRows(query, db::Payment_Cash_Settings, conditions)
                        && insertParallelTokens(query, { 5, 10, 200, 100, 50, 20 });
                } },
            { 11606, [&query] { return dropColumn(query, db::Canister, earlier::powder_type, 11607); } },
            { 11610,
                [&query] {
                    return addColumnWithValue(
                        query, db::Machine_Settings, db::cpu_fan_manage, QStringLiteral("BOOLEAN"), 11611, true);
                } },
            { 11612,
                [&query] {
                    // Replaces all grants of the physical-layout action by one row per
                    // configuration. updateUserAccess only inserts, so without the delete a
                    // configuration that has the action already would end up with two rows for it.
                    AbstractDatabase::Conditions conditions;
                    conditions.insert(db::action, int(ActionDrinkSettingsPhysicalLayoutItem));
                    return deleteRows(query, db::User_Access, conditions)
                        && updateUserAccess(query, ActionDrinkSettingsPhysicalLayoutItem, GrantedUsers);
                } },
        });
}
