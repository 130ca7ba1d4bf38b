// Schema, versions, opening and enciphered storage of the machine database.
#include "database/MachineDatabase.h"

#include "configuration/Configuration.h"
#include "configuration/DatabaseFileNames.h"
#include "configuration/MachineDatabaseNames.h"
#include "configuration/StatisticsNames.h"
#include "database/DatabaseEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "payment/Payment.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"

#include <QFile>
#include <QSettings>
#include <QSqlDriver>

#include <tuple>

QString const MachineDatabase::EncryptedFileExtension = QStringLiteral(".machinedb");

namespace {

// A column definition of a table statement: the column's name, a blank and its type and constraints.
QString columnDefinition(QString const &column, char const *definition)
{
    return column + QLatin1Char(' ') + QLatin1String(definition);
}

QString factorySettingsFile() { return path ? path->machineFactorySettingsFile() : QString(); }

bool hasFactorySettings()
{
    QString const file = factorySettingsFile();
    return !file.isEmpty() && QFileInfo::exists(file);
}

int factorySetting(QString const &key)
{
    QSettings settings(factorySettingsFile(), QSettings::IniFormat);
    return settings.value(key, 0).toInt();
}

bool execLogged(ZtSqlQuery &query, QString const &statement)
{
    LogFormatter(LogLevel::Debug).log(Log::Database).noquote() << statement;
    return query.exec(statement);
}

// Sets columns of every row of a table.
bool setAll(ZtSqlQuery &query, QString const &table, AbstractDatabase::Values const &values)
{
    query.clear();
    return AbstractDatabase::prepareUPDATEQuery(query, table, values) && query.exec();
}

[[nodiscard]] bool insertRow(ZtSqlQuery &query, QString const &table, AbstractDatabase::Values const &values)
{
    query.clear();
    if (!AbstractDatabase::prepareINSERTQuery(query, table, values))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database).noquote() << query.lastQuery();
    return query.exec();
}

void warnUpdatedField(QString const &table)
{
    LogFormatter(LogLevel::Warning).log(Log::Database).noquote() << "Error updatedField in " + table;
}

void warnAddColumn(QString const &column, QString const &table)
{
    LogFormatter(LogLevel::Warning).log(Log::Database).noquote() << "Error add Column " + column + " in " + table;
}

bool addColumns(ZtSqlQuery &query, QString const &table, QList<QPair<QString, QString>> const &columns, int version)
{
    for (auto const &column : columns) {
        query.clear();
        if (!AbstractDatabase::addColumn(query, table, column.first, column.second, true, version))
            return false;
    }
    return true;
}

// Additions whose failures are only logged.
void addColumnsLogged(
    ZtSqlQuery &query, QString const &table, QList<QPair<QString, QString>> const &columns, int version)
{
    for (auto const &column : columns) {
        query.clear();
        if (!AbstractDatabase::addColumn(query, table, column.first, column.second, true, version))
            warnAddColumn(column.first, table);
    }
}

QStringList modificationsDefinition()
{
    return { columnDefinition(AbstractDatabase::ColumnPrecedentVersion, "Varchar(10)"),
        columnDefinition(AbstractDatabase::ColumnNewVersion, "Varchar(10)"),
        columnDefinition(AbstractDatabase::ColumnModification, "Varchar(255)") };
}

} // namespace

MachineDatabase::MachineDatabase(QObject *parent)
    : AbstractPhysicalDatabase(parent)
{
    // The configuration manager's configurationChanged reaches onConfigurationChanged once the
    // configuration manager exists.
}

MachineDatabase::~MachineDatabase() = default;

Machine *MachineDatabase::machine() const { return qobject_cast<Machine *>(parent()); }

bool MachineDatabase::isValid() const
{
    if (!dbConst().isOpen())
        return false;
    ZtSqlQuery query(dbConst(), Q_FUNC_INFO);
    QString const statement = QStringLiteral("SELECT * FROM %1").arg(machinedb::Machine_Status);
    LogFormatter(LogLevel::Debug).log(Log::Database) << statement;
    return query.exec(statement) && query.first();
}

int MachineDatabase::latestVersion() const { return dbenv::coreVersion(); }

bool MachineDatabase::onCreateTables(ZtSqlQuery &query)
{
    if (!execLogged(query,
            QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY, %3 varchar(32) NOT NULL, %4 varchar(64), %5 "
                           "UNSIGNED BIG INT DEFAULT 0, %6 UNSIGNED integer(10) DEFAULT 0, %7 integer(1) DEFAULT 1)")
                .arg(machinedb::Machine_Status, machinedb::unique_constrain, machinedb::machine_id,
                    machinedb::machine_name, machinedb::last_maintenance, machinedb::beverages_erogation_count,
                    machinedb::is_first_start)))
        return false;
    if (!insertRow(query, machinedb::Machine_Status,
            { { machinedb::unique_constrain, 1 }, { machinedb::machine_id, QStringLiteral("NONE") },
                { machinedb::machine_name, QStringLiteral("No name") }, { machinedb::is_first_start, true } }))
        return false;

    QStringList const statements = {
        QStringLiteral("CREATE TABLE %1 (%2 INTEGER NOT NULL PRIMARY KEY, %3 integer(1))")
            .arg(machinedb::Failures_State, machinedb::id_failure, machinedb::state),
        QStringLiteral("CREATE TABLE %1 (%2 integer PRIMARY KEY AUTOINCREMENT, %3 integer NOT NULL, %4 integer(1), %5 "
                       "integer)")
            .arg(machinedb::Failures_History, machinedb::history_index, machinedb::id_failure, machinedb::history_state,
                machinedb::event_datetime),
        QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY, %3 BIG INT)")
            .arg(machinedb::Cleaning_Statistics, machinedb::unique_constrain, machinedb::datetime_recent_cleaning),
        QStringLiteral("CREATE TABLE %1 (%2 INTEGER NOT NULL PRIMARY KEY, %3 integer(10), %4 integer(10))")
            .arg(machinedb::Canister_Level, machinedb::Canister_ID, machinedb::Canister_dGrams,
                machinedb::Selection_Do_In_Treshold),
        QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY, %3  integer(10))")
            .arg(machinedb::Solid_Waste_Level, machinedb::unique_constrain, machinedb::Waste_Count),
        QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY, %3 BIG INT)")
            .arg(machinedb::Installation_Statistics, machinedb::unique_constrain, machinedb::installation_date),
    };
    for (QString const &statement : statements) {
        query.clear();
        if (!execLogged(query, statement))
            return false;
    }

    query.clear();
    if (!query.exec(
            QStringLiteral("Create Table %1 (%2 integer(1),  %3 integer(1), %4 varchar(20))")
                .arg(machinedb::Network_Informations, machinedb::is_enabled, machinedb::is_dhcp, machinedb::ip_adress)))
        return false;
    if (!insertRow(query, machinedb::Network_Informations,
            { { machinedb::is_enabled, false }, { machinedb::is_dhcp, true },
                { machinedb::ip_adress, QString(QLatin1String("")) } }))
        return false;
    if (dbenv::isDodivevavModuleEnabled()
        && !setAll(query, machinedb::Network_Informations,
            { { machinedb::is_enabled, true }, { machinedb::is_dhcp, false },
                { machinedb::ip_adress, QStringLiteral("192.168.0.10") } }))
        warnUpdatedField(machinedb::Network_Informations);

    query.clear();
    return createTable(query, TableModifications, modificationsDefinition(), false, 0);
}

bool MachineDatabase::onUpdateTables(ZtSqlQuery &query, int version)
{
    auto exec = [&query](QString const &statement) {
        query.clear();
        return query.exec(statement);
    };

    if (version <= 10000
        && !exec(QStringLiteral("ALTER TABLE %1 ADD %2 UNSIGNED BIG INT DEFAULT 0")
                     .arg(machinedb::Machine_Status, machinedb::last_maintenance)))
        return false;
    if (version <= 10008
        && !exec(QStringLiteral("CREATE TABLE %1 (%2 INTEGER NOT NULL PRIMARY KEY, %3 integer(10), %4 integer(10))")
                     .arg(machinedb::Canister_Level, machinedb::Canister_ID, machinedb::Canister_dGrams,
                         machinedb::Selection_Do_In_Treshold)))
        return false;
    if (version <= 10010
        && !exec(QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY, %3  integer(10))")
                     .arg(machinedb::Solid_Waste_Level, machinedb::unique_constrain, machinedb::Waste_Count)))
        return false;
    if (version <= 10202
        && !exec(
            QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY, %3 BIG INT)")
                .arg(machinedb::Installation_Statistics, machinedb::unique_constrain, machinedb::installation_date)))
        return false;
    if (version <= 10204
        && !exec(QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY, %3 varchar(32) , %4 varchar(32))")
                     .arg(machinedb::Operator_Info, machinedb::unique_constrain, machinedb::technician_name,
                         machinedb::phone_number)))
        return false;
    if (version <= 10207) {
        query.clear();
        if (!dropTable(query, machinedb::Operator_Info, false, 0))
            return false;
    }
    if (version <= 10400) {
        if (!exec(QStringLiteral("ALTER TABLE %1 ADD %2 integer(1)")
                      .arg(machinedb::Machine_Status, machinedb::is_first_start))
            || !setAll(query, machinedb::Machine_Status, { { machinedb::is_first_start, true } }))
            return false;
    }
    if (version <= 11316) {
        if (!exec(QStringLiteral("Create Table %1 (%2 integer(1) NOT NULL,  %3 integer(1) NOT NULL, %4 varchar(20) NOT "
                                 "NULL)")
                      .arg(machinedb::Network_Informations, machinedb::is_enabled, machinedb::is_dhcp,
                          machinedb::ip_adress))
            || !insertRow(query, machinedb::Network_Informations,
                { { machinedb::is_enabled, false }, { machinedb::is_dhcp, true },
                    { machinedb::ip_adress, QString(QLatin1String("")) } }))
            return false;
    }
    if (version <= 11499) {
        if (!addColumns(query, machinedb::Network_Informations,
                { { machinedb::wifi_is_enabled, QStringLiteral("INTEGER(1) DEFAULT 0") },
                    { machinedb::wifi_is_dhcp, QStringLiteral("INTEGER(1) DEFAULT 1") },
                    { machinedb::wifi_ip_address, QStringLiteral("VARCHAR(20) DEFAULT NULL") },
                    { machinedb::wifi_ssid, QStringLiteral("VARCHAR(50) DEFAULT NULL") },
                    { machinedb::wifi_pass, QStringLiteral("VARCHAR(100) DEFAULT NULL") },
                    { machinedb::wifi_encryption, QStringLiteral("INTEGER(3) DEFAULT 0") } },
                11500)
            || !setAll(query, machinedb::Network_Informations,
                { { machinedb::wifi_is_enabled, false }, { machinedb::wifi_is_dhcp, true },
                    { machinedb::wifi_ip_address, QString(QLatin1String("")) },
                    { machinedb::wifi_ssid, QString(QLatin1String("")) },
                    { machinedb::wifi_pass, QString(QLatin1String("")) }, { machinedb::wifi_encryption, 0 } }))
            return false;
    }
    if (version <= 11515) {
        query.clear();
        query.prepare(QStringLiteral("SELECT count(*) AS %1 FROM sqlite_master WHERE type = :type AND name = :name")
                          .arg(dbfile::CountAlias));
        query.bindValue(QStringLiteral(":type"), QStringLiteral("table"));
        query.bindValue(QStringLiteral(":name"), TableModifications);
        if (execCount(query) <= 0) {
            query.clear();
            if (!createTable(query, TableModifications, modificationsDefinition(), false, 0))
                return false;
        }
    }
    if (version <= 11599) {
        if (!addColumns(query, machinedb::Network_Informations,
                { { machinedb::bluetooth_is_enabled, QStringLiteral("INTEGER(1) DEFAULT 0") },
                    { machinedb::bluetooth_name, QStringLiteral("VARCHAR(50) DEFAULT NULL") },
                    { machinedb::bluetooth_is_discoverable, QStringLiteral("INTEGER(1) DEFAULT 0") },
                    { machinedb::bluetooth_is_pin_enabled, QStringLiteral("INTEGER(1) DEFAULT 1") },
                    { machinedb::bluetooth_pin, QStringLiteral("VARCHAR(20) DEFAULT NULL") } },
                11600)
            || !setAll(query, machinedb::Network_Informations,
                { { machinedb::bluetooth_is_enabled, false }, { machinedb::bluetooth_name, dbenv::modelName() },
                    { machinedb::bluetooth_is_discoverable, false }, { machinedb::bluetooth_is_pin_enabled, false },
                    { machinedb::bluetooth_pin, dbsecrets::defaultBluetoothPin() } }))
            return false;
    }
    if (version <= 11601) {
        if (!addColumns(query, machinedb::Machine_Status,
                { { machinedb::supply_voltage, QStringLiteral("INTEGER DEFAULT 0") } }, 11602))
            return false;
        if (hasFactorySettings()
            && !setAll(query, machinedb::Machine_Status,
                { { machinedb::supply_voltage, factorySetting(machinedb::supply_voltage) } }))
            return false;
    }
    if (version <= 11705) {
        if (!addColumns(query, machinedb::Cleaning_Statistics,
                { { machinedb::number_of_cycle_tablet, QStringLiteral("INTEGER(10) ") } }, 11706)
            || !setAll(query, machinedb::Cleaning_Statistics, { { machinedb::number_of_cycle_tablet, 0 } }))
            return false;
    }
    if (version <= 11806) {
        if (!addColumns(query, machinedb::Network_Informations,
                { { machinedb::wifi_username, QStringLiteral("VARCHAR(50) DEFAULT NULL") },
                    { machinedb::wifi_authentication, QStringLiteral("INTEGER(3) DEFAULT 0") } },
                11807)
            || !setAll(query, machinedb::Network_Informations,
                { { machinedb::wifi_username, QString(QLatin1String("")) }, { machinedb::wifi_authentication, 0 } }))
            return false;
    }
    if (version <= 11809) {
        if (!addColumns(query, machinedb::Network_Informations,
                { { machinedb::firewall_enabled, QStringLiteral("INTEGER(1) DEFAULT 1") } }, 11810)
            || !setAll(query, machinedb::Network_Informations, { { machinedb::firewall_enabled, 1 } }))
            return false;
    }
    if (version <= 11810) {
        if (!addColumns(query, machinedb::Cleaning_Statistics,
                { { machinedb::number_of_cycle_teabrewer, QStringLiteral("INTEGER(10) ") } }, 11811)
            || !setAll(query, machinedb::Cleaning_Statistics, { { machinedb::number_of_cycle_teabrewer, 0 } }))
            return false;
    }
    if (version <= 11813) {
        if (!addColumns(query, machinedb::Network_Informations,
                { { machinedb::wifi_inner_auth, QStringLiteral("INTEGER(3) DEFAULT 0") } }, 11814)
            || !setAll(query, machinedb::Network_Informations, { { machinedb::wifi_inner_auth, 0 } }))
            return false;
    }
    if (version <= 11909) {
        query.clear();
        if (!createTable(query, machinedb::Cleaning_Warning,
                { columnDefinition(AbstractDatabase::ColumnPrecedentVersion, "Varchar(10)"),
                    columnDefinition(AbstractDatabase::ColumnNewVersion, "Varchar(10)"),
                    columnDefinition(machinedb::cleaning_id, "INTEGER NOT NULL PRIMARY KEY"),
                    columnDefinition(machinedb::cleaning_module_type, "INTEGER"),
                    columnDefinition(machinedb::datetime_last_cleaning, "INTEGER"),
                    columnDefinition(machinedb::erogation_done, "INTEGER") },
                false, 11910))
            return false;
    }
    if (version <= 11910) {
        query.clear();
        if (!dropColumns(query, machinedb::Cleaning_Warning, { ColumnPrecedentVersion, ColumnNewVersion }, true, 11911,
                QString()))
            return false;
        query.clear();
        if (!createTable(query, machinedb::Water_Calibration,
                { columnDefinition(machinedb::unique_constrain, "INTEGER PRIMARY KEY"),
                    columnDefinition(machinedb::flow_meter_calibration, "INTEGER") },
                true, 11911))
            return false;
    }
    if (version <= 11911) {
        query.clear();
        if (!createTable(query, machinedb::Canister_Calibration,
                { columnDefinition(machinedb::logical_id, "INTEGER"),
                    columnDefinition(machinedb::product_id, "INTEGER"),
                    columnDefinition(machinedb::calibration_min, "INTEGER"),
                    columnDefinition(machinedb::calibration_max, "INTEGER") },
                true, 11912))
            return false;
    }
    if (version <= 11914
        && !addColumns(query, machinedb::Machine_Status,
            { { machinedb::last_readout, QStringLiteral("UNSIGNED BIGINT DEFAULT 0") } }, 11915))
        return false;
    if (version <= 12007) {
        query.clear();
        if (!createPersistentSettingsTable(query, 12008, QString(), QString()))
            return false;
    }
    if (version <= 12014) {
        if (!addColumns(query, machinedb::Water_Calibration,
                { { machinedb::instant_low_speed_dose_calibration, QStringLiteral("INTEGER") },
                    { machinedb::instant_low_medium_pwm, QStringLiteral("INTEGER") },
                    { machinedb::instant_high_speed_dose_calibration, QStringLiteral("INTEGER") },
                    { machinedb::instant_high_medium_pwm, QStringLiteral("INTEGER") } },
                12015)
            || !setAll(query, machinedb::Water_Calibration,
                { { machinedb::instant_low_speed_dose_calibration, 120 }, { machinedb::instant_low_medium_pwm, 984 },
                    { machinedb::instant_high_speed_dose_calibration, 240 },
                    { machinedb::instant_high_medium_pwm, 2038 } })
            || !addColumns(query, machinedb::Machine_Status,
                { { machinedb::hydraulic_circuit, QStringLiteral("INTEGER") } }, 12015)
            || !setAll(query, machinedb::Machine_Status, { { machinedb::hydraulic_circuit, -1 } }))
            return false;
    }
    if (version <= 12016) {
        if (!setAll(query, machinedb::Machine_Status, { { machinedb::hydraulic_circuit, -1 } }))
            return false;
        if (hasFactorySettings()
            && !setAll(query, machinedb::Machine_Status,
                { { machinedb::hydraulic_circuit, factorySetting(machinedb::hydraulic_circuit) } }))
            return false;
    }
    if (version <= 12101) {
        addColumnsLogged(query, machinedb::Network_Informations,
            { { machinedb::mask_ip_adress, QStringLiteral("VARCHAR(20) DEFAULT NULL") },
                { machinedb::gateway_ip_adress, QStringLiteral("VARCHAR(20) DEFAULT NULL") },
                { machinedb::dns_ip_adress, QStringLiteral("VARCHAR(20) DEFAULT NULL") },
                { machinedb::wifi_mask_ip_adress, QStringLiteral("VARCHAR(20) DEFAULT NULL") },
                { machinedb::wifi_gateway_ip_adress, QStringLiteral("VARCHAR(20) DEFAULT NULL") },
                { machinedb::wifi_dns_ip_adress, QStringLiteral("VARCHAR(20) DEFAULT NULL") } },
            12102);
        // The current addresses come from the machine's network manager; without one they stay empty.
        if (Machine *owner = machine()) {
            NetworkManager *network = owner->networkManager();
            network->getIPAndMac();
            NetworkParameters const *ethernet = network->ethernetParameters();
            WifiParameters const *wifi = network->wifiParameters();
            if (!setAll(query, machinedb::Network_Informations,
                    { { machinedb::mask_ip_adress, ethernet->maskIpAddress() },
                        { machinedb::gateway_ip_adress, ethernet->gatewayIpAddress() },
                        { machinedb::dns_ip_adress, ethernet->dnsIpAddress() },
                        { machinedb::wifi_mask_ip_adress, wifi->maskIpAddress() },
                        { machinedb::wifi_gateway_ip_adress, wifi->gatewayIpAddress() },
                        { machinedb::wifi_dns_ip_adress, wifi->dnsIpAddress() } }))
                warnUpdatedField(machinedb::Network_Informations);
        }
    }
    if (version <= 12103) {
        addColumnsLogged(query, machinedb::Water_Calibration,
            { { machinedb::milk_low_speed_dose_calibration, QStringLiteral("INTEGER") },
                { machinedb::milk_low_medium_pwm, QStringLiteral("INTEGER") },
                { machinedb::milk_high_speed_dose_calibration, QStringLiteral("INTEGER") },
                { machinedb::milk_high_medium_pwm, QStringLiteral("INTEGER") } },
            12104);
        if (!setAll(query, machinedb::Water_Calibration,
                { { machinedb::milk_low_speed_dose_calibration, 118 }, { machinedb::milk_low_medium_pwm, 984 },
                    { machinedb::milk_high_speed_dose_calibration, 250 }, { machinedb::milk_high_medium_pwm, 2038 } }))
            warnUpdatedField(machinedb::Water_Calibration);
    }
    if (version <= 13599) {
        QString const table = machinedb::User_Experience_Quality;
        query.clear();
        if (!createTable(query, table,
                { columnDefinition(machinedb::user_experience_quality_id, "INTEGER NOT NULL PRIMARY KEY"),
                    columnDefinition(machinedb::question_text, "TEXT"),
                    columnDefinition(machinedb::satisfaction_level, "INTEGER"),
                    columnDefinition(machinedb::date, "DATETIME DEFAULT CURRENT_TIME") },
                true, 13600)) {
            LogFormatter(LogLevel::Warning).log(Log::Database).noquote() << "Error create table " + table;
            return false;
        }
        if (!exec(QStringLiteral("CREATE UNIQUE INDEX %1_%2_uindex ON %1 (%2)")
                      .arg(table, machinedb::user_experience_quality_id))) {
            LogFormatter(LogLevel::Warning).log(Log::Database).noquote() << "Error create index of table " + table;
            return false;
        }
    }
    if (version <= 13905) {
        QString const table = machinedb::tossani_table;
        query.clear();
        if (!createTable(query, table,
                { columnDefinition(machinedb::unique_constrain, "INTEGER NOT NULL PRIMARY KEY"),
                    columnDefinition(machinedb::tossani_selections_count, "INTEGER") },
                true, 13906)) {
            LogFormatter(LogLevel::Warning).log(Log::Database).noquote() << "Error create table " + table;
            return false;
        }
        if (!setAll(query, table, { { machinedb::tossani_selections_count, 0 } })) {
            warnUpdatedField(table);
            return false;
        }
    }
    if (version <= 13918) {
        query.clear();
        if (tableColumnExist(query, machinedb::Machine_Status, machinedb::machine_asset_number)
            || tableColumnExist(query, machinedb::Machine_Status, machinedb::machine_serial_number)) {
            LogFormatter(LogLevel::Error).log(Log::Database).noquote() << "skip 13919 update, column already exist";
        } else {
            query.clear();
            if (!renameColumn(query, machinedb::Machine_Status, machinedb::machine_id, machinedb::machine_asset_number,
                    true, 13919)) {
                LogFormatter(LogLevel::Warning).log(Log::Database).noquote()
                    << QStringLiteral("Error rename Column %1 to %2 in %3")
                           .arg(machinedb::machine_id, machinedb::machine_asset_number, machinedb::Machine_Status);
                return false;
            }
            query.clear();
            if (!addColumn(query, machinedb::Machine_Status, machinedb::machine_serial_number,
                    QStringLiteral("VARCHAR(32)"), true, 13919)) {
                warnAddColumn(machinedb::machine_serial_number, machinedb::Machine_Status);
                return false;
            }
            if (!factorySettingsFile().isEmpty()) {
                QSettings settings(factorySettingsFile(), QSettings::IniFormat);
                if (!settings.contains(machinedb::machine_serial_number))
                    settings.setValue(
                        machinedb::machine_serial_number, settings.value(machinedb::machine_id).toString());
            }
        }
    }
    if (version <= 13920) {
        query.clear();
        if (!mergeBillAcceptorCounters(query))
            return false;
    }
    query.clear();
    return runNamedUpdates(query);
}

bool MachineDatabase::mergeBillAcceptorCounters(ZtSqlQuery &query)
{
    // The counters belong to the statistics plug-in; a database without them has nothing to merge.
    if (!query.driver() || !query.driver()->tables(QSql::Tables).contains(statsdb::Evadts_Beverages_Vends))
        return true;

    struct Counter
    {
        int id, priceList, count, value, resettable;
    };
    auto fail = [](char const *text) {
        LogFormatter(LogLevel::Error).log(Log::Configuration | Log::Database)
            << "virtual bool MachineDatabase::onUpdateTables(ZtSqlQuery&, int)" << text;
        return false;
    };

    QList<Counter> counters;
    Conditions billAcceptor;
    billAcceptor.insert(statsdb::PaymentDevice, Payment::billAcceptorDeviceName);
    if (!prepareSELECTALLQuery(query, statsdb::Evadts_Beverages_Vends, billAcceptor) || !query.exec())
        return fail(": Failed to TableBeveragesVends Evadts Startistics");
    while (query.next())
        counters.append({ query.value(statsdb::Id).toInt(), query.value(statsdb::PriceListNumber).toInt(),
            query.value(statsdb::Count).toInt(), query.value(statsdb::Value).toInt(),
            query.value(statsdb::Resettable).toInt() });

    for (Counter const &counter : qAsConst(counters)) {
        auto key = [&counter](QString const &device) {
            Conditions conditions;
            conditions.insert(statsdb::Id, counter.id);
            conditions.insert(statsdb::PriceListNumber, counter.priceList);
            conditions.insert(statsdb::Resettable, counter.resettable);
            conditions.insert(statsdb::PaymentDevice, device);
            return conditions;
        };
        query.clear();
        if (!prepareSELECTALLQuery(query, statsdb::Evadts_Beverages_Vends, key(Payment::coinDeviceName))
            || !query.exec())
            return fail(": Failed to TableBeveragesVends Evadts Statistics");
        if (query.first()) {
            int const count = query.value(statsdb::Count).toInt() + counter.count;
            int const value = query.value(statsdb::Value).toInt() + counter.value;
            query.clear();
            if (!prepareUPDATEQuery(query, statsdb::Evadts_Beverages_Vends,
                    { { statsdb::Count, count }, { statsdb::Value, value } }, key(Payment::coinDeviceName))
                || !query.exec())
                return fail(": Failed toTableBeveragesVends Evadts Startistics");
            query.clear();
            if (!prepareDELETEQuery(query, statsdb::Evadts_Beverages_Vends, key(Payment::billAcceptorDeviceName))
                || !query.exec())
                return fail(": Failed to TableBeveragesVends Evadts Startistics");
        } else {
            query.clear();
            if (!prepareUPDATEQuery(query, statsdb::Evadts_Beverages_Vends,
                    { { statsdb::PaymentDevice, Payment::coinDeviceName } }, key(Payment::billAcceptorDeviceName))
                || !query.exec())
                return fail(": Failed to TableBeveragesVends Evadts Startistics");
        }
    }
    return true;
}

bool MachineDatabase::runNamedUpdates(ZtSqlQuery &query)
{
    if (!isUpdateApplied(query, QStringLiteral("14902"))) {
        query.clear();
        if (!renameColumn(query, machinedb::Network_Informations, machinedb::bluetooth_is_enabled,
                machinedb::bluetooth_is_enabled_deprecated, true, 14902, QString()))
            return false;
        query.clear();
        if (!flagUpdateAsApplied(query, QStringLiteral("14902")))
            return false;
    }
    query.clear();
    if (!isUpdateApplied(query, QStringLiteral("15002"))) {
        query.clear();
        if (!addColumn(query, machinedb::Failures_History, machinedb::event_details,
                QStringLiteral("INTEGER DEFAULT(0)"), true, 15002))
            return false;
        query.clear();
        if (!flagUpdateAsApplied(query, QStringLiteral("15002")))
            return false;
    }
    query.clear();
    if (isUpdateApplied(query, QStringLiteral("15605")))
        return true;

    QString const latestDay = machinedb::Self_Learning_Energy_Saving_Latest_Day;
    QString const dayColumn = machinedb::slots_shift_latest_day;
    query.clear();
    if (!tableColumnExist(query, latestDay, dayColumn)) {
        query.clear();
        if (!query.exec(QStringLiteral("Create Table %1 (%2 INTEGER(1) NOT NULL)").arg(latestDay, dayColumn))
            || !insertRow(query, latestDay, { { dayColumn, 0 } }))
            return false;
        QString const table = machinedb::Self_Learning_Energy_Saving;
        query.clear();
        if (!createTable(query, table,
                { columnDefinition(machinedb::id_self_learning_energy_saving, "INTEGER PRIMARY KEY AUTOINCREMENT"),
                    columnDefinition(machinedb::number_of_beverages_sold, "INTEGER(2)") },
                true, 15605))
            return false;
        query.clear();
        if (!query.prepare(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (0)").arg(table, machinedb::number_of_beverages_sold)))
            return false;
        for (int i = 0; i < 504; ++i) {
            if (!query.exec())
                return false;
        }
    }
    query.clear();
    return flagUpdateAsApplied(query, QStringLiteral("15605"));
}

bool MachineDatabase::open(
    QString const &path, AbstractDatabase::FileCreationRule rule, OpenDatabaseError *error, bool *tablesCreated)
{
    if (!dbenv::useEncryptedMachine())
        return AbstractPhysicalDatabase::open(path, rule, error, tablesCreated);

    if (error)
        *error = NoError;
    if (tablesCreated)
        *tablesCreated = false;
    if (path.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Path is empty.";
        if (error)
            *error = EmptyPathError;
        return false;
    }
    if (dbConst().isOpen()) {
        if (QFileInfo(path).absoluteFilePath() == fileInfoConst().absoluteFilePath())
            return true;
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Another database is opened. Aborting.";
        if (error)
            *error = OpenError;
        return false;
    }

    unsigned long long const key = dbsecrets::machineDatabaseKey();
    if (!QFileInfo::exists(path)) {
        if (rule != CreateIfMissing) {
            LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": File" << path << "not found.";
            if (error)
                *error = OpenError;
            return false;
        }
        // A new database is built as a plain file in the private folder, then enciphered into place.
        QString const folder = privateFolder();
        if (folder.isEmpty()) {
            if (error)
                *error = OpenError;
            return false;
        }
        QString const plain = folder + QStringLiteral("/new-machine.sqlite");
        QDir().mkpath(QFileInfo(path).absolutePath());
        bool const created = AbstractPhysicalDatabase::open(plain, CreateIfMissing, error, tablesCreated)
            && synchronize() && writeEnciphered(plain, QFileInfo(path).absoluteFilePath(), key);
        AbstractPhysicalDatabase::close();
        // The close took the private folder, and the plain file with it: this only makes sure (a part that stays is
        // logged), and the enciphered file is made whatever it finds.
        std::ignore = removePlainFile(plain);
        if (!created) {
            LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Cannot create" << path;
            if (error && *error == NoError)
                *error = CreationError;
            return false;
        }
    }

    return openDecipheredCopy(
        path, QStringLiteral("machine-db.sqlite"),
        [key](QString const &source, QString const &plain) { return decipherFile(source, plain, key); },
        ": The machine database cannot be deciphered:", error);
}

bool MachineDatabase::queryExecuted()
{
    if (dbenv::useEncryptedMachine())
        return writeBack(QStringLiteral("TEMP-DB-MACHINE"), dbsecrets::machineDatabaseKey());
    return true;
}

bool MachineDatabase::exportDB(QDir const &folder, QString const &fileName, unsigned long long key, QString *errorText)
{
    if (dbenv::useEncryptedMachine()) {
        return !copy(fileInfoConst().absoluteFilePath(), folder.absolutePath() + QLatin1Char('/') + fileName, Overwrite)
                    .isEmpty();
    }
    return AbstractPhysicalDatabase::exportDB(folder, fileName, key, errorText);
}

void MachineDatabase::onConfigurationChanged(Configuration const *configuration)
{
    if (configuration)
        connect(configuration, &Configuration::beverageDeleted, this, &MachineDatabase::onBeverageDeleted,
            Qt::UniqueConnection);
}

void MachineDatabase::onBeverageDeleted(int) { }
