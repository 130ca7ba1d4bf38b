#include "OlderConfigurationGroup.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/EarlierConfigurationNames.h"
#include "database/AbstractDatabase.h"
#include "database/ZtSqlQuery.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace db = configdb;
namespace earlier = earlierconfigdb;

namespace {

// The schema's order of a release number (14600 for 1.46, 14001 for 1.40.01), comparable with sinceOrder().
int releaseOrder(int release)
{
    return release == OlderConfigurationGroup::Release140Update14001 ? ConfigurationSchema::sinceOrder("1.39")
                                                                     : release - 10000;
}

// The stored version from which the ladders of steps 1.21 to 1.23 have added a column or table (the sub-update
// that adds it runs for versions below it); 0 for what the ladders do not add.
int ladderVersion(QString const &table, QString const &column)
{
    static QMap<QString, int> const versions {
        { QStringLiteral("Product."), 12100 },
        { QStringLiteral("Energy_Saving_Settings.boiler_temperature_soft_mode_instant"), 12101 },
        { QStringLiteral("Energy_Saving_Settings.boiler_temperature_soft_mode_steam"), 12101 },
        { QStringLiteral("Energy_Saving_Settings.boiler_temperature_deep_mode_instant"), 12101 },
        { QStringLiteral("Energy_Saving_Settings.boiler_temperature_deep_mode_steam"), 12101 },
        { QStringLiteral("Physical_Machine.milk_low_speed_dose_calibration"), 12104 },
        { QStringLiteral("Physical_Machine.milk_low_medium_pwm"), 12104 },
        { QStringLiteral("Physical_Machine.milk_high_speed_dose_calibration"), 12104 },
        { QStringLiteral("Physical_Machine.milk_high_medium_pwm"), 12104 },
        { QStringLiteral("Machine_Settings.fan_duration"), 12105 },
        { QStringLiteral("Machine_Settings.milk_filling_dose"), 12106 },
        { QStringLiteral("Stats_Audit_Settings.synchronize_date"), 12107 },
        { QStringLiteral("General_Settings.access_in_menu_with_logo"), 12108 },
        { QStringLiteral("Canister_Product.data"), 12109 },
        { QStringLiteral("Machine_Settings.thresold_esTlow_failure_solved"), 12111 },
        { QStringLiteral("instant_settings.thresold_instant_Tlow_failure_solved"), 12111 },
        { QStringLiteral("Physical_Machine.has_decaf_switch"), 12112 },
        { QStringLiteral("Machine_Settings.boiler_boost_type"), 12200 },
        { QStringLiteral("Machine_Settings.cup_dispenser_waiting_time"), 12201 },
        { QStringLiteral("Canister.motor_type"), 12202 },
        { QStringLiteral("Machine_Settings.boiler_boost_instant_type"), 12302 },
        { QStringLiteral("Espresso_Settings.brewer_init_on_boot"), 12303 },
        { QStringLiteral("Espresso_Settings.dose_variation"), 12304 },
        { QStringLiteral("Product.source_nutritional"), 12305 },
        { QStringLiteral("Physical_Machine.has_milk_level"), 12306 },
        { QStringLiteral("Lights.door_light_state_in_out_of_service"), 12307 },
    };
    return versions.value(table + QLatin1Char('.') + column);
}

// True when the since names a step after the release (or, for the ladders, a sub-update after it).
bool isLater(QString const &since, int release, QString const &table, QString const &column = QString())
{
    int const ladder = ladderVersion(table, column);
    if (ladder > 0)
        return release < ladder;
    int const order = ConfigurationSchema::sinceOrder(since);
    return order > releaseOrder(release);
}

void renameColumn(ConfigurationSchema::Table *table, QString const &from, QString const &to)
{
    for (ConfigurationSchema::Column &column : table->columns) {
        if (column.name == from)
            column.name = to;
    }
}

QString oldForeignKey(QString const &column, QString const &table)
{
    return QStringLiteral("FOREIGN KEY(%1) REFERENCES %2(%1) ON DELETE CASCADE").arg(column, table);
}

// The reference clause the price tables of step 1.15 carried until step 1.21 (product prices) or 1.35.04.
QString oldReference(QString const &table, QString const &column)
{
    return QStringLiteral("INTEGER REFERENCES %1 ( %2) ON DELETE CASCADE NOT NULL").arg(table, column);
}

// Before step 1.35.04 the prices had time_band before price_list (a BOOLEAN added by step 1.17).
void oldPriceColumns(ConfigurationSchema::Table *table, int release)
{
    QStringList const names = table->columnNames();
    ConfigurationSchema::Column priceList = table->columns.takeAt(names.indexOf(QLatin1String(db::price_list)));
    priceList.definition = QStringLiteral("BOOLEAN");
    table->columns.insert(table->columnNames().indexOf(QLatin1String(db::time_band)) + 1, priceList);
    for (ConfigurationSchema::Column &column : table->columns) {
        if (column.name == QLatin1String(db::id_configuration)) {
            column.definition = table->name == QLatin1String(db::Global_Price) || release < 12100
                ? oldReference(db::Configuration, db::id_configuration)
                : QStringLiteral("INTEGER NOT NULL");
        }
    }
    if (table->name == QLatin1String(db::Product_Price)) {
        if (release < 12100) {
            renameColumn(table, db::id_product, earlier::id_beverage);
            table->name = QLatin1String(earlier::Beverage_Price);
            for (ConfigurationSchema::Column &column : table->columns) {
                if (column.name == QLatin1String(earlier::id_beverage))
                    column.definition = oldReference(earlier::Beverage, earlier::id_beverage);
            }
            table->constraints.clear();
        } else {
            table->constraints = QStringList { oldForeignKey(db::id_configuration, db::Configuration),
                oldForeignKey(db::id_product, db::Product) };
        }
    }
}

// The catalogue before step 1.21: canister products under the old names, beverages named by the links.
void beforeProductSplit(ConfigurationSchema::Table *table)
{
    QString const name = table->name;
    QString const idProduct = QLatin1String(db::id_product);
    if (name == QLatin1String(db::Canister_Product) || name == QLatin1String(db::Canister_Product_Calibration)
        || name == QLatin1String(db::Canister_Product_link_Nutritional) || name == QLatin1String(db::Ingredient)
        || name == QLatin1String(db::Canister))
        renameColumn(table, db::id_canister_product, idProduct);
    if (name == QLatin1String(db::Canister_Product))
        table->name = QLatin1String(earlier::Product);
    else if (name == QLatin1String(db::Canister_Product_Calibration))
        table->name = QLatin1String(earlier::Product_Calibration);
    else if (name == QLatin1String(db::Canister_Product_link_Nutritional)) {
        table->name = QLatin1String(earlier::Product_link_Nutritional);
        table->constraints = QStringList { oldForeignKey(idProduct, earlier::Product),
            oldForeignKey(db::id_nutritional, db::Nutritional_information) };
    } else if (name == QLatin1String(db::Preparation_Step)) {
        table->constraints.clear();
    } else if (name == QLatin1String(db::Configuration_link_Beverage_link_Recipe)) {
        renameColumn(table, idProduct, earlier::id_beverage);
        table->constraints = QStringList { oldForeignKey(db::id_configuration, db::Configuration),
            oldForeignKey(earlier::id_beverage, earlier::Beverage) };
    } else if (name == QLatin1String(db::Product_Category)) {
        table->name = QLatin1String(earlier::Beverage_Category);
        renameColumn(table, db::product_category_id, earlier::beverage_category_id);
        renameColumn(table, db::title, earlier::title_beverage_category);
        renameColumn(table, db::description, earlier::description_beverage_category);
        renameColumn(table, db::icon, earlier::icon_beverage_category);
        renameColumn(table, db::image, earlier::image_beverage_category);
    }
}

bool stamp(QSqlDatabase const &connection, int release, QString *failure)
{
    ZtSqlQuery query(connection, "older file stamp");
    if (!query.exec(QStringLiteral("INSERT INTO Infos (Name, Value) VALUES ('Version', '%1')").arg(release))) {
        *failure = query.lastError().text();
        return false;
    }
    for (QString const &id : OlderConfigurationGroup::flaggedIds(release)) {
        if (!AbstractDatabase::flagUpdateAsApplied(query, id)) {
            *failure = QStringLiteral("cannot flag %1").arg(id);
            return false;
        }
    }
    return true;
}

} // namespace

QList<ConfigurationSchema::Table> OlderConfigurationGroup::tables(int release)
{
    Q_ASSERT(release >= Release120 && release <= Release146);
    QList<ConfigurationSchema::Table> result;
    for (ConfigurationSchema::Table table : ConfigurationSchema::tables()) {
        if (isLater(table.since, release, table.name))
            continue;
        for (int i = table.columns.size() - 1; i >= 0; --i) {
            if (isLater(table.columns.at(i).since, release, table.name, table.columns.at(i).name))
                table.columns.removeAt(i);
        }
        if (release < 13504
            && (table.name == QLatin1String(db::Product_Price) || table.name == QLatin1String(db::Global_Price)))
            oldPriceColumns(&table, release);
        if (release < 13600 && table.name == QLatin1String(db::Canister_Product_link_Nutritional)) {
            // Whole nutritional values until update 13604.
            for (ConfigurationSchema::Column &column : table.columns) {
                if (column.name == QLatin1String(db::value))
                    column.definition = QStringLiteral("integer(10)");
            }
        }
        if (release < 12110 && table.name == QLatin1String(db::Espresso_Settings)) {
            renameColumn(&table, db::infusion_dose_grinder1, db::grams_adj_grinder1);
            renameColumn(&table, db::infusion_dose_grinder2, db::grams_adj_grinder2);
            renameColumn(&table, db::infusion_time_grinder1, db::erogation_count_adj_grinder1);
            renameColumn(&table, db::infusion_time_grinder2, db::erogation_count_adj_grinder2);
        }
        if (release < 12100)
            beforeProductSplit(&table);
        if (table.name == QLatin1String(db::Playlist) && release >= Release139 && release < Release141) {
            // The data column of step 1.39, re-added at the end by step 1.41; before 1.40.01's columns.
            int at = 0;
            while (at < table.columns.size()
                && ConfigurationSchema::sinceOrder(table.columns.at(at).since)
                    <= ConfigurationSchema::sinceOrder("1.39"))
                ++at;
            table.columns.insert(at, { db::data, QStringLiteral("VARCHAR(1024)"), false, QStringLiteral("1.39") });
            if (release == Release140Update14001) {
                // Update 14001: the active flag and the single type that 14002 turns into role flags.
                table.columns.append(
                    { db::active, QStringLiteral("BOOLEAN DEFAULT(0)"), false, QStringLiteral("1.40.01") });
                table.columns.append(
                    { db::type, QStringLiteral("INTEGER DEFAULT(0)"), false, QStringLiteral("1.40.01") });
            }
        }
        if (table.name == QLatin1String(db::Payment_Settings)) {
            // The single maximum credit of step 1.14, after the currency; dropped by step 1.56.
            QStringList const names = table.columnNames();
            table.columns.insert(names.indexOf(QLatin1String(db::currency)) + 1,
                { db::maximumCredit, QStringLiteral("INTEGER NOT NULL"), false, QStringLiteral("1.14") });
        }
        result.append(table);
    }
    return result;
}

QStringList OlderConfigurationGroup::flaggedIds(int release)
{
    QStringList ids;
    if (release < 12400 || release == Release135 || release == Release13503) {
        // Within the ladders and around 1.35.03: the ids up to the stored version; 1.23.07 never had "12113".
        int const last = release == Release135 ? 13502 : release;
        for (QString const &id : ConfigurationSchema::updateIds()) {
            if (id.toInt() <= last && id != QLatin1String("12701")
                && !(release == 12307 && id == QLatin1String("12113")))
                ids.append(id);
        }
        return ids;
    }
    // 14001 is both the first update of 1.40.01 and, as a release, the whole step.
    int const next = release == Release140Update14001 ? 14002
        : release == Release14001                     ? 14100
                                                      : (release / 100 + 1) * 100;
    for (QString const &id : ConfigurationSchema::updateIds()) {
        if (id.toInt() < next && id != QLatin1String("12701"))
            ids.append(id);
    }
    return ids;
}

bool OlderConfigurationGroup::write(QString const &path, int release, QStringList const &rows, QString *error)
{
    QString failure;
    if (QFileInfo::exists(path))
        failure = QStringLiteral("%1 exists already").arg(path);
    if (failure.isEmpty()) {
        QString const connection = QStringLiteral("older-") + QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(path);
            if (!db.open()) {
                failure = QStringLiteral("cannot open %1: %2").arg(path, db.lastError().text());
            } else {
                QSqlQuery query(db);
                QStringList statements;
                for (ConfigurationSchema::Table const &table : tables(release))
                    statements.append(table.createStatement());
                statements += rows;
                for (QString const &statement : statements) {
                    if (!query.exec(statement)) {
                        failure = QStringLiteral("%1: %2").arg(statement, query.lastError().text());
                        break;
                    }
                }
                query.finish();
                if (failure.isEmpty())
                    stamp(db, release, &failure);
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(connection);
        if (!failure.isEmpty())
            QFile::remove(path);
    }
    if (error)
        *error = failure;
    return failure.isEmpty();
}

QString OlderConfigurationGroup::insertRow(int release, QString const &table, QMap<QString, QString> const &values)
{
    QStringList columns;
    QStringList texts;
    for (ConfigurationSchema::Table const &candidate : tables(release)) {
        if (candidate.name != table)
            continue;
        for (ConfigurationSchema::Column const &column : candidate.columns) {
            QString const definition = column.definition.toUpper();
            if (values.contains(column.name)) {
                columns.append(column.name);
                texts.append(values.value(column.name));
            } else if (definition.contains(QLatin1String("NOT NULL")) && !definition.contains(QLatin1String("DEFAULT"))
                && !definition.contains(QLatin1String("PRIMARY KEY"))) {
                columns.append(column.name);
                texts.append(QStringLiteral("0"));
            }
        }
    }
    if (columns.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), texts.join(QStringLiteral(", ")));
}

QString sqlQuoted(QString const &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}
