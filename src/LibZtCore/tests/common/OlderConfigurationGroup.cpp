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
        // Steps 1.17 to 1.20; a table's entry also holds for the columns it was created with.
        { QStringLiteral("Playlist."), 11701 },
        { QStringLiteral("Playlist.random"), 11705 },
        { QStringLiteral("Playlist_Media."), 11701 },
        { QStringLiteral("Playlist_Media.order_media"), 11705 },
        { QStringLiteral("Configuration_link_Beverage_link_Recipe.id_playlist"), 11701 },
        { QStringLiteral("ScreenSaver.id_playlist"), 11701 },
        { QStringLiteral("Stats_Audit_Settings.evadts_mode"), 11703 },
        { QStringLiteral("Stats_Audit_Settings.baudrate"), 11703 },
        { QStringLiteral("Stats_Audit_Settings.passcode"), 11703 },
        { QStringLiteral("Stats_Audit_Settings.secucode"), 11703 },
        { QStringLiteral("Stats_Audit_Settings.use_select_flag"), 11703 },
        { QStringLiteral("Product_Price.price_list"), 11704 },
        { QStringLiteral("Global_Price.price_list"), 11704 },
        { QStringLiteral("Stats_Audit_Settings.master_protocol"), 11707 },
        { QStringLiteral("Stats_Audit_Settings.master_evadts_mode"), 11707 },
        { QStringLiteral("Stats_Audit_Settings.master_baudrate"), 11707 },
        { QStringLiteral("Stats_Audit_Settings.master_passcode"), 11707 },
        { QStringLiteral("Stats_Audit_Settings.master_secucode"), 11707 },
        { QStringLiteral("Stats_Audit_Settings.master_use_select_flag"), 11707 },
        { QStringLiteral("General_Settings.is_videos_visible"), 11709 },
        { QStringLiteral("General_Settings.is_weather_visible"), 11709 },
        { QStringLiteral("General_Settings.is_news_visible"), 11709 },
        { QStringLiteral("General_Settings.is_options_visible"), 11709 },
        { QStringLiteral("Operator_Info.show_number_on_all_blocking_failures"), 11715 },
        { QStringLiteral("Operator_Info.show_tech_name_on_all_blocking_failures"), 11715 },
        { QStringLiteral("General_Settings.automaticSummerTime"), 11801 },
        { QStringLiteral("Only_Water_Preparation_Step.logical_id"), 11802 },
        { QStringLiteral("Machine_Settings.maintenance_enable"), 11803 },
        { QStringLiteral("Physical_Machine.has_2nd_hotwater"), 11804 },
        { QStringLiteral("Physical_Machine.has_cold_water_co2"), 11804 },
        { QStringLiteral("Physical_Machine.has_cold_water_still"), 11804 },
        { QStringLiteral("Payment_Settings.freevend_code_enabled"), 11805 },
        { QStringLiteral("Payment_Settings.freevend_single_code"), 11805 },
        { QStringLiteral("Payment_Settings.freevend_code"), 11805 },
        { QStringLiteral("Payment_Settings.executiveType"), 11806 },
        { QStringLiteral("Payment_Settings.executiveAlignmentType"), 11806 },
        { QStringLiteral("Payment_Saving_State."), 11807 },
        { QStringLiteral("Product_Price.executive_line"), 11809 },
        { QStringLiteral("Global_Price.executive_line"), 11809 },
        { QStringLiteral("ConfigurationGroup_Infos.last_config_id"), 11812 },
        { QStringLiteral("Customization.icon_type"), 11813 },
        { QStringLiteral("Payment_Settings.cashlessAcceptUndefCredit"), 11826 },
        { QStringLiteral("General_Settings.is_fast_action_dialog_enabled"), 11902 },
        { QStringLiteral("General_Settings.force_erogation_no_cup"), 11904 },
        { QStringLiteral("Physical_Machine.cold_unit_can_id"), 11905 },
        { QStringLiteral("Cup_Type."), 11907 },
        { QStringLiteral("Cup_Type_Settings."), 11907 },
        { QStringLiteral("Beverage.jug_enabled"), 11908 },
        { QStringLiteral("Beverage.jug_max_number_of_cycles"), 11908 },
        { QStringLiteral("Beverage.jug_min_number_of_cycles"), 11908 },
        { QStringLiteral("Beverage.jug_default_number_of_cycles"), 11908 },
        { QStringLiteral("Beverage.stop_feature"), 11908 },
        { QStringLiteral("General_Settings.buzzer_on_end_erogation"), 11914 },
        { QStringLiteral("instant_settings."), 11922 },
        { QStringLiteral("instant_settings.extra_recirculation_time"), 11928 },
        { QStringLiteral("ConfigurationGroup_Infos.model_name"), 11923 },
        { QStringLiteral("Stats_Audit_Settings.limit_block_size"), 11938 },
        { QStringLiteral("Canister.calibration_speed_min"), 11940 },
        { QStringLiteral("Canister.calibration_speed_max"), 11940 },
        { QStringLiteral("Product_Category."), 12001 },
        { QStringLiteral("Configuration.categories_displayed"), 12001 },
        { QStringLiteral("Configuration_link_Beverage_link_Recipe.id_recipes_list"), 12002 },
        { QStringLiteral("Json_Persistent_Settings."), 12004 },
        { QStringLiteral("MilkSteam_Preparation_Step."), 12005 },
        { QStringLiteral("Configuration_link_Beverage_link_Recipe.item_number"), 12008 },
        { QStringLiteral("Physical_Machine.cup_sensor"), 12012 },
        { QStringLiteral("Configuration_link_Beverage_link_Recipe.pa6_custom_product_id"), 12013 },
        { QStringLiteral("Stats_Audit_Settings.extend_ack_timeout"), 12014 },
        { QStringLiteral("Physical_Machine.instant_low_speed_dose_calibration"), 12015 },
        { QStringLiteral("Physical_Machine.instant_low_medium_pwm"), 12015 },
        { QStringLiteral("Physical_Machine.instant_high_speed_dose_calibration"), 12015 },
        { QStringLiteral("Physical_Machine.instant_high_medium_pwm"), 12015 },
        { QStringLiteral("Beverage.jug_default_value"), 12019 },
    };
    return versions.value(table + QLatin1Char('.') + column);
}

// Within the ladders of steps 1.17 to 1.20 a column created with its table comes with the table.
int ladderVersion(QString const &table, QString const &column, QString const &since, QString const &tableSince)
{
    int const ladder = ladderVersion(table, column);
    if (ladder > 0 || column.isEmpty() || since != tableSince)
        return ladder;
    return ladderVersion(table, QString());
}

// True when the since names a step after the release (or, for the ladders, a sub-update after it).
bool isLater(QString const &since, int release, QString const &table, QString const &column = QString(),
    QString const &tableSince = QString())
{
    int const ladder = ladderVersion(table, column, since, tableSince);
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
    if (names.contains(QLatin1String(db::price_list))) {
        ConfigurationSchema::Column priceList = table->columns.takeAt(names.indexOf(QLatin1String(db::price_list)));
        priceList.definition = QStringLiteral("BOOLEAN");
        table->columns.insert(table->columnNames().indexOf(QLatin1String(db::time_band)) + 1, priceList);
    }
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

// Puts back a column of the base file that a later step dropped, after the base file's other columns.
void putBack(ConfigurationSchema::Table *table, QString const &name, QString const &definition)
{
    int at = 0;
    for (int i = 0; i < table->columns.size(); ++i) {
        if (table->columns.at(i).since == QLatin1String(ConfigurationSchema::SinceBaseFile))
            at = i + 1;
    }
    table->columns.insert(at, { name, definition, true, ConfigurationSchema::SinceBaseFile });
}

// What steps 1.17 to 1.20 dropped, for a file of a release before the dropping sub-update.
void beforeSteps117To120(ConfigurationSchema::Table *table, int release)
{
    QString const name = table->name;
    if (name == QLatin1String(earlier::Beverage) && release <= 11700)
        putBack(table, earlier::videos_playlist, QStringLiteral("TEXT"));
    if (name == QLatin1String(db::Recipe) && release <= 11907) {
        putBack(table, earlier::jug, QStringLiteral("BOOLEAN"));
        putBack(table, earlier::stop_feature, QStringLiteral("BOOLEAN"));
    }
    if (name == QLatin1String(db::Machine_Settings) && release <= 11921) {
        for (char const *column : { earlier::boiler_instant_temperature, earlier::boiler_instant_min,
                 earlier::boiler_instant_max, earlier::time_to_max_T_instant })
            putBack(table, column, QStringLiteral("integer(10)"));
    }
    if (name == QLatin1String(db::instant_settings) && release <= 11927) {
        table->columns.insert(table->columnNames().indexOf(QLatin1String(db::time_for_delta_circ)) + 1,
            { earlier::time_for_automatic_delta_circ, QStringLiteral("INTEGER"), false, QStringLiteral("1.19") });
    }
    if (name == QLatin1String(db::Warning_Cleaning) && release <= 11938)
        putBack(table, earlier::warning_message, QStringLiteral("varchar(255)"));
    if (name == QLatin1String(db::General_Settings) && release <= 12000) {
        putBack(table, earlier::display_rows, QStringLiteral("integer(10)"));
        putBack(table, earlier::display_columns, QStringLiteral("integer(10)"));
    }
    if (name == QLatin1String(db::Configuration_link_Beverage_link_Recipe) && release <= 12001) {
        table->columns.insert(table->columnNames().indexOf(QLatin1String(earlier::id_beverage)) + 1,
            { db::id_recipe, QStringLiteral("integer (10) NOT NULL"), false, QStringLiteral("1.14") });
    }
    if (name == QLatin1String(db::Physical_Machine) && release <= 12011)
        putBack(table, earlier::has_cup_sensor, QStringLiteral("BOOLEAN"));
}

// The beverages shown per configuration until step 1.20, with the keys of step 1.13 until update 11708.
ConfigurationSchema::Table beverageLinks(int release)
{
    ConfigurationSchema::Table table;
    table.name = QLatin1String(earlier::Configuration_link_Beverage);
    table.origin = ConfigurationSchema::Origin::BaseFile;
    table.since = QLatin1String(ConfigurationSchema::SinceBaseFile);
    table.columns = { { db::id_configuration, QStringLiteral("integer(10) NOT NULL"), true, table.since },
        { earlier::id_beverage, QStringLiteral("integer(10) NOT NULL"), true, table.since },
        { earlier::order_beverage, QStringLiteral("integer(10)"), true, table.since } };
    if (release <= 11707)
        table.constraints.append(QStringLiteral("PRIMARY KEY (id_configuration, id_beverage)"));
    table.constraints.append(oldForeignKey(db::id_configuration, db::Configuration));
    table.constraints.append(oldForeignKey(earlier::id_beverage, earlier::Beverage));
    return table;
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
    Q_ASSERT((release >= Release116 && release <= Release146) || release == Release154 || release == Release155);
    // Built once per release: a test's rows ask for the tables once per row.
    static QMap<int, QList<ConfigurationSchema::Table>> built;
    auto const found = built.constFind(release);
    if (found != built.constEnd())
        return found.value();
    QList<ConfigurationSchema::Table> result;
    for (ConfigurationSchema::Table table : ConfigurationSchema::tables()) {
        if (isLater(table.since, release, table.name))
            continue;
        for (int i = table.columns.size() - 1; i >= 0; --i) {
            if (isLater(table.columns.at(i).since, release, table.name, table.columns.at(i).name, table.since))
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
        if (release < 12019)
            beforeSteps117To120(&table, release);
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
    if (release <= 12000)
        result.append(beverageLinks(release));
    built.insert(release, result);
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
    // The edition's updates of step 1.51 are applied only with one of its switches on.
    QStringList const editionIds { QStringLiteral("15107"), QStringLiteral("15109"), QStringLiteral("15112"),
        QStringLiteral("15114") };
    for (QString const &id : ConfigurationSchema::updateIds()) {
        if (id.toInt() < next && id != QLatin1String("12701") && !editionIds.contains(id))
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
                // One transaction: the file is written once instead of once per statement.
                db.transaction();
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
                if (failure.isEmpty() && !db.commit())
                    failure = QStringLiteral("cannot commit %1: %2").arg(path, db.lastError().text());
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

QString OlderConfigurationGroup::insertRowIn(
    QList<ConfigurationSchema::Table> const &schema, QString const &table, QMap<QString, QString> const &values)
{
    QStringList columns;
    QStringList texts;
    for (ConfigurationSchema::Table const &candidate : schema) {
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

QString OlderConfigurationGroup::insertRow(int release, QString const &table, QMap<QString, QString> const &values)
{
    return insertRowIn(tables(release), table, values);
}

QString sqlQuoted(QString const &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}
