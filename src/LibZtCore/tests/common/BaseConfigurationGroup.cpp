/*
 * Derives the table layout of an old configuration-group file from the current ConfigurationSchema
 * and writes such a file with SQLite. tables() drops what came after the base file, putBack()
 * restores the earlier columns and names, and two tables are added whole. insertRow() builds its
 * statements against that same layout, so rows must use the old names, such as "Product" and
 * "id_product". write() creates the tables, runs the given rows and adds the version stamp last;
 * catalogue() supplies a ready set of rows for it.
 */
#include "BaseConfigurationGroup.h"

#include "OlderConfigurationGroup.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/EarlierConfigurationNames.h"
#include "database/AbstractDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace db = configdb;
namespace earlier = earlierconfigdb;

namespace {

using Column = ConfigurationSchema::Column;
using Table = ConfigurationSchema::Table;

// Marks the column with SinceBaseFile, the value tables() filters by, so a restored column looks
// like any other column of the base file.
Column old(QString const &name, QString const &definition)
{
    return { name, definition, true, QLatin1String(ConfigurationSchema::SinceBaseFile) };
}

// Without NOT NULL the column may stay NULL when a row does not name it. The required() columns
// below have no default either, so insertRow() fills them with 0.
Column integer(QString const &name) { return old(name, QStringLiteral("integer(10)")); }
Column required(QString const &name) { return old(name, QStringLiteral("integer(10) NOT NULL")); }

// Inserts the columns after the named one (at the end when it is not there).
void insertAfter(Table *table, QString const &after, QList<Column> const &columns)
{
    // With the named column at index 2 the new ones go in from index 3; two of them land at 3 and
    // 4, in the order given, because the position advances with each insert. A missing name gives
    // -1 and so the end of the table.
    int at = table->columnNames().indexOf(after);
    at = at < 0 ? table->columns.size() : at + 1;
    for (Column const &column : columns)
        table->columns.insert(at++, column);
}

// Changes the name alone: position and definition stay, and a table without the column is left as
// it is. putBack() relies on this when it treats four tables alike.
void renameColumn(Table *table, QString const &from, QString const &to)
{
    for (Column &column : table->columns) {
        if (column.name == from)
            column.name = to;
    }
}

// What the steps up to 1.21 read and then dropped or renamed, put back at its place.
void putBack(Table *table)
{
    // The comparisons below use the names the schema has now, apart from Beverage, which is
    // matched by its earlier name. The table itself gets its old name only at the very end.
    QString const name = table->name;
    if (name == QLatin1String(db::Configuration)) {
        insertAfter(table, db::description,
            { integer(db::id_settings), integer(db::id_physical_machine), integer(db::id_machine_settings) });
    } else if (name == QLatin1String(db::Machine_Settings)) {
        // Each of the three inserts looks up its own anchor column by name, so the columns put in
        // by one do not upset the position of the next.
        insertAfter(table, db::fan_mode, { required(earlier::supply_voltage) });
        insertAfter(table, db::tank,
            { required(earlier::boiler_instant_temperature), required(earlier::boiler_instant_min),
                required(earlier::boiler_instant_max), required(earlier::time_to_max_T_instant) });
        insertAfter(table, db::cup_sensor_sensibility,
            { integer(db::id_espresso_settings), integer(db::id_energy_saving_settings),
                integer(db::id_cleaning_settings), integer(db::id_lights_settings) });
    } else if (name == QLatin1String(db::General_Settings)) {
        insertAfter(
            table, db::customization_file, { integer(earlier::display_rows), integer(earlier::display_columns) });
    } else if (name == QLatin1String(db::Physical_Machine)) {
        table->columns.append(old(earlier::has_cup_sensor, QStringLiteral("BOOLEAN")));
    } else if (name == QLatin1String(db::Technical_Menu_Favorite)) {
        table->columns.append(old(earlier::hierarchy, QStringLiteral("varchar(255)")));
    } else if (name == QLatin1String(db::Preparation_Step)) {
        table->columns.append(integer(db::logical_id));
    } else if (name == QLatin1String(earlier::Beverage)) {
        // Nullable on purpose of the data it has to hold: the catalogue has a beverage with recipe
        // 5, one with NULL and one with 0.
        table->columns.append(integer(db::id_recipe));
        table->columns.append(old(earlier::videos_playlist, QStringLiteral("varchar(1024)")));
    } else if (name == QLatin1String(db::Recipe)) {
        table->columns.append(old(earlier::jug, QStringLiteral("integer(1)")));
        table->columns.append(old(earlier::stop_feature, QStringLiteral("integer(1)")));
    } else if (name == QLatin1String(db::Canister)) {
        table->columns.append(integer(earlier::powder_type));
    } else if (name == QLatin1String(db::Warning_Cleaning)) {
        table->columns.append(old(earlier::warning_message, QStringLiteral("varchar(255)")));
    }
    // The canister products under their names before step 1.21.
    QString const idProduct = QLatin1String(earlier::id_product);
    // Canister takes part here as well as in the chain above: it gets its powder_type column there
    // and its product link renamed here, but it keeps its table name. The three product tables
    // change both column and table name.
    if (name == QLatin1String(db::Canister_Product) || name == QLatin1String(db::Canister_Product_Calibration)
        || name == QLatin1String(db::Canister_Product_link_Nutritional) || name == QLatin1String(db::Canister))
        renameColumn(table, db::id_canister_product, idProduct);
    // Only three tables match. The new names are the ones that insertRow() and the row statements
    // must use from here on.
    if (name == QLatin1String(db::Canister_Product))
        table->name = QLatin1String(earlier::Product);
    else if (name == QLatin1String(db::Canister_Product_Calibration))
        table->name = QLatin1String(earlier::Product_Calibration);
    else if (name == QLatin1String(db::Canister_Product_link_Nutritional))
        table->name = QLatin1String(earlier::Product_link_Nutritional);
}

} // namespace

// Each table passes through the same steps: skip it or cut it down to its base columns, clear its
// constraints, put the old columns back. The list is built anew on every call, so callers may
// change their copy freely.
QList<ConfigurationSchema::Table> baseconfigurationgroup::tables()
{
    QList<Table> result;
    QString const base = QLatin1String(ConfigurationSchema::SinceBaseFile);
    // Taken by value, because the loop body edits the table and the schema's own definition must
    // not change with it.
    for (Table table : ConfigurationSchema::tables()) {
        // Tables of this origin do not belong to the base file, so they must not exist before the
        // upgrade steps have run.
        if (table.origin == ConfigurationSchema::Origin::Chain)
            continue;
        if (table.origin == ConfigurationSchema::Origin::BaseFile) {
            // Runs from the end because removeAt() shifts the columns behind it; going forwards
            // would skip the one after each removal. Tables of another origin keep all their
            // columns.
            for (int i = table.columns.size() - 1; i >= 0; --i) {
                if (table.columns.at(i).since != base)
                    table.columns.removeAt(i);
            }
        }
        table.constraints.clear();
        // Runs after the filter, so anchors are looked up among the columns that remain; a column
        // whose anchor was filtered out goes to the end of the table.
        putBack(&table);
        result.append(table);
    }
    // These two are spelled out in full, as putBack() only alters tables that the schema lists.
    // The link table has no key and no constraint, so it would accept the same configuration and
    // beverage twice.
    result.append({ earlier::Price, ConfigurationSchema::Origin::BaseFile, base,
        { old(db::id_price, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")), integer(earlier::id_beverage),
            integer(earlier::standard_coin), integer(earlier::user_group_cashless1),
            integer(earlier::user_group_cashless2) },
        {} });
    result.append({ earlier::Configuration_link_Beverage, ConfigurationSchema::Origin::BaseFile, base,
        { integer(db::id_configuration), integer(earlier::id_beverage), integer(earlier::order_beverage),
            integer(earlier::erogation_time) },
        {} });
    return result;
}

// Passing tables() instead of the current schema makes the NOT NULL columns of the old layout
// count, for example supply_voltage in Machine_Settings, which a row may leave out and still be
// accepted.
QString baseconfigurationgroup::insertRow(QString const &table, QMap<QString, QString> const &values)
{
    return OlderConfigurationGroup::insertRowIn(tables(), table, values);
}

bool baseconfigurationgroup::write(QString const &path, int version, QStringList const &rows, QString *error)
{
    QString failure;
    // An existing file is reported and left untouched: the removal at the end sits inside the
    // block that this failure skips.
    if (QFileInfo::exists(path))
        failure = QStringLiteral("%1 exists already").arg(path);
    if (failure.isEmpty()) {
        // A fresh name per call, because addDatabase() with a name already in use would replace
        // that connection.
        QString const connection = QStringLiteral("base-") + QUuid::createUuid().toString();
        {
            // The inner scope ends the lives of the database handle and the query before
            // removeDatabase(); Qt warns that a connection is still in use when either of them
            // outlives it.
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            database.setDatabaseName(path);
            if (!database.open()) {
                failure = QStringLiteral("cannot open %1: %2").arg(path, database.lastError().text());
            } else {
                QSqlQuery query(database);
                QStringList statements;
                // The order matters: tables must exist before the rows go in, and the stamp needs
                // the Infos table. With version 12 the last statement inserts 'Version' with the
                // value '12'; with NoVersion there is no stamp at all.
                for (Table const &table : tables())
                    statements.append(table.createStatement());
                statements += rows;
                if (version != NoVersion)
                    statements.append(
                        QStringLiteral("INSERT INTO Infos (Name, Value) VALUES ('Version', '%1')").arg(version));
                for (QString const &statement : statements) {
                    // The first failing statement ends the run, and its own text goes into the
                    // reason, so a mistyped row in a test can be found from the error.
                    if (!query.exec(statement)) {
                        failure = QStringLiteral("%1: %2").arg(statement, query.lastError().text());
                        break;
                    }
                }
                // Ends the active statement so that the connection can be closed without one
                // pending.
                query.finish();
                database.close();
            }
        }
        QSqlDatabase::removeDatabase(connection);
        // Done once the connection is gone. Statements before the failing one have already reached
        // the file, so without this a half-filled file would remain and make the next write() to
        // the path fail.
        if (!failure.isEmpty())
            QFile::remove(path);
    }
    // Set on success too, where it becomes empty, so a text left from an earlier call does not
    // linger.
    if (error)
        *error = failure;
    return failure.isEmpty();
}

QStringList baseconfigurationgroup::catalogue()
{
    // Values are SQL texts, so strings carry their own single quotes and NULL stands bare. Ids
    // differ from table to table, so a mixed-up link shows: configuration 3 leads to general
    // settings 11, machine 21 and machine settings 31, and 31 leads on to espresso settings 41.
    // Beverage 42 is linked to both configurations, 57 to configuration 3 alone and 60 to neither,
    // and 60 has no price. User_Access also holds actions 139 and 12 beside the action-30 rows.
    return {
        insertRow("Configuration",
            { { "id_configuration", "3" }, { "label", "'First'" }, { "description", "'one'" }, { "id_settings", "11" },
                { "id_physical_machine", "21" }, { "id_machine_settings", "31" } }),
        insertRow("Configuration",
            { { "id_configuration", "8" }, { "label", "'Second'" }, { "description", "'two'" }, { "id_settings", "12" },
                { "id_physical_machine", "22" }, { "id_machine_settings", "32" } }),
        insertRow("General_Settings",
            { { "id_settings", "11" }, { "default_language", "58" }, { "display_rows", "3" },
                { "display_columns", "2" } }),
        insertRow("General_Settings", { { "id_settings", "12" }, { "default_language", "31" } }),
        insertRow("Physical_Machine", { { "id_physical_machine", "21" }, { "has_cup_sensor", "1" } }),
        insertRow("Physical_Machine", { { "id_physical_machine", "22" } }),
        insertRow("Machine_Settings",
            { { "id_machine_settings", "31" }, { "boiler_temperature", "95" }, { "supply_voltage", "230" },
                { "id_espresso_settings", "41" }, { "id_energy_saving_settings", "51" },
                { "id_cleaning_settings", "61" }, { "id_lights_settings", "71" } }),
        insertRow("Machine_Settings",
            { { "id_machine_settings", "32" }, { "boiler_temperature", "92" }, { "supply_voltage", "110" },
                { "id_espresso_settings", "42" }, { "id_energy_saving_settings", "52" },
                { "id_cleaning_settings", "62" }, { "id_lights_settings", "72" } }),
        insertRow("Espresso_Settings", { { "id_espresso_settings", "41" } }),
        insertRow("Espresso_Settings", { { "id_espresso_settings", "42" } }),
        insertRow("Energy_Saving_Settings", { { "id_energy_saving_settings", "51" } }),
        insertRow("Energy_Saving_Settings", { { "id_energy_saving_settings", "52" } }),
        insertRow("Cleaning_Settings", { { "id_cleaning_settings", "61" } }),
        insertRow("Cleaning_Settings", { { "id_cleaning_settings", "62" } }),
        insertRow("Lights", { { "id_lights_settings", "71" }, { "id_machine_settings", "31" } }),
        insertRow("Recipe", { { "id_recipe", "5" }, { "name", "'Espresso'" } }),
        insertRow("Recipe", { { "id_recipe", "6" }, { "name", "'Tea'" } }),
        insertRow("Beverage",
            { { "id_beverage", "42" }, { "name", "'Espresso'" }, { "id_recipe", "5" },
                { "videos_playlist", "'a.mp4;b.mp4'" } }),
        insertRow("Beverage", { { "id_beverage", "57" }, { "name", "'Water'" }, { "id_recipe", "NULL" } }),
        insertRow("Beverage", { { "id_beverage", "60" }, { "name", "'Tea'" }, { "id_recipe", "0" } }),
        insertRow("Price",
            { { "id_price", "1" }, { "id_beverage", "42" }, { "standard_coin", "120" },
                { "user_group_cashless1", "130" }, { "user_group_cashless2", "140" } }),
        insertRow("Price",
            { { "id_price", "2" }, { "id_beverage", "57" }, { "standard_coin", "150" },
                { "user_group_cashless1", "160" }, { "user_group_cashless2", "170" } }),
        insertRow("Configuration_link_Beverage",
            { { "id_configuration", "3" }, { "id_beverage", "42" }, { "order_beverage", "1" },
                { "erogation_time", "9" } }),
        insertRow("Configuration_link_Beverage",
            { { "id_configuration", "3" }, { "id_beverage", "57" }, { "order_beverage", "2" },
                { "erogation_time", "7" } }),
        insertRow("Configuration_link_Beverage",
            { { "id_configuration", "8" }, { "id_beverage", "42" }, { "order_beverage", "1" },
                { "erogation_time", "9" } }),
        insertRow("Warning_Cleaning", { { "id_warning", "1" }, { "id_cleaning_settings", "61" } }),
        insertRow("User_Access", { { "users", "'1;2'" }, { "action", "30" }, { "id_configuration", "3" } }),
        insertRow("User_Access", { { "users", "'3'" }, { "action", "30" }, { "id_configuration", "8" } }),
        insertRow("User_Access", { { "users", "'1'" }, { "action", "139" }, { "id_configuration", "3" } }),
        insertRow("User_Access", { { "users", "'1'" }, { "action", "12" }, { "id_configuration", "8" } }),
        insertRow("Technical_Menu_Favorite",
            { { "id_user", "1" }, { "id_configuration", "3" }, { "hierarchy", "'1/4/30'" } }),
        insertRow("Product", { { "id_product", "7" }, { "name", "'Sugar'" } }),
        insertRow("Nutritional_information", { { "id_nutritional", "1" }, { "name", "'Energy'" } }),
        insertRow("Product_link_Nutritional", { { "id_product", "7" }, { "id_nutritional", "1" }, { "value", "12" } }),
        insertRow("Preparation_Step", { { "id_preparation", "1" }, { "logical_id", "4" } }),
        insertRow("Ingredient", { { "id_ingredient", "1" }, { "id_preparation", "1" } }),
        insertRow("Canister", { { "id_canister", "1" }, { "id_physical_machine", "21" }, { "powder_type", "2" } }),
        insertRow("Pump", { { "id_pump", "1" }, { "id_physical_machine", "21" }, { "logical_id", "9" } }),
        insertRow("Customization", { { "id_customization", "1" }, { "label", "'Sugar'" } }),
    };
}
