// Module settings of ConfigurationLoader stored as one row of their own table: quick selection, direct
// selection, the delivery-area door device and loyalty; and the quick-selection offsets.
#include "database/ConfigurationLoader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/DirectSelectionSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "loyalty/Manager.h"
#include "machine/Machine.h"
#include "quickselection/QuickSelectionManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

namespace db = configdb;

namespace {

QString column(char const *name) { return QLatin1String(name); }

} // namespace

bool ConfigurationLoader::writeModuleRow(
    char const *signature, QString const &table, AbstractDatabase::Values const &values, QString const &keyColumn)
{
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(signature);
    if (!AbstractDatabase::prepareUPSERTQuery(row, table, values, keyColumn)) {
        row.logError();
        return false;
    }
    return row.exec() && transaction.commit();
}

bool ConfigurationLoader::saveQuickSelectionSettings(
    int settingsId, quickselection::QuickSelectionManager const *manager)
{
    if (!isReady())
        printAssertMsg("isReady()", "Could not save QS Settings! Not ready!", __FILE__, __LINE__);
    if (!checkReady(Q_FUNC_INFO, manager, "quick-selection manager"))
        return false;
    AbstractDatabase::Values values;
    values.insert(column(db::id_settings), settingsId);
    values.insert(column(db::quickselection_enabled), manager->enabled());
    values.insert(column(db::quickselection_warning_delay), manager->warningMessageDelay());
    values.insert(column(db::next_free_offset), manager->firstFreeOffset());
    return writeModuleRow(Q_FUNC_INFO, column(db::QuickSelection_Settings), values, column(db::id_settings));
}

bool ConfigurationLoader::saveDirectSelectionSettings(int settingsId, DirectSelectionSettings const *settings)
{
    if (!isReady())
        printAssertMsg("isReady()", "Could not save DirectSelection Settings! Not ready!", __FILE__, __LINE__);
    if (!checkReady(Q_FUNC_INFO, settings, "direct-selection settings"))
        return false;
    AbstractDatabase::Values values;
    values.insert(column(db::id_settings), settingsId);
    values.insert(column(db::selection_mode_setup), int(settings->selectionModeSetup()));
    values.insert(column(db::use_sugar_preselection), settings->useSugarPreselection());
    values.insert(column(db::default_sugar_preselection), settings->defaultSugarPreselection());
    values.insert(column(db::return_to_direct_selection_time_minutes), settings->returnToDirectSelectionTime());
    return writeModuleRow(Q_FUNC_INFO, column(db::DirectSelection_Settings), values, column(db::id_settings));
}

bool ConfigurationLoader::saveDaddSettings()
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!machine) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": No machine";
        return false;
    }
    core::dadd::DeliveryAreaDoorDeviceManager const *door = machine->deliveryAreaDoorDeviceManager();
    AbstractDatabase::Values values;
    values.insert(column(db::id_configuration), m_configurationId);
    values.insert(column(db::dadd_enabled), door->enabled());
    values.insert(column(db::always_show_open_button), door->showOpenDoorButton());
    values.insert(column(db::auto_close_timeout_in_seconds), qint64(door->autoCloseTimeout().count()));
    values.insert(column(db::auto_close_with_cup_sensor_timeout_in_seconds),
        qint64(door->autoCloseWithCupSensorTimeout().count()));
    values.insert(column(db::auto_close_antiplay_timeout_in_seconds), qint64(door->autoCloseAntiplayTimeout().count()));
    values.insert(
        column(db::move_after_upper_micro_time_in_milliseconds), qint64(door->moveAfterUpperMicroTime().count()));
    values.insert(
        column(db::move_after_lower_micro_time_in_milliseconds), qint64(door->moveAfterLowerMicroTime().count()));
    values.insert(column(db::device_model), int(door->deviceModel()));
    return writeModuleRow(Q_FUNC_INFO, column(db::Dadd_Settings), values, column(db::id_configuration));
}

bool ConfigurationLoader::saveLoyaltySettings()
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    core::loyalty::Manager const *loyalty = gCoreEnv ? gCoreEnv->loyaltyManager() : nullptr;
    if (!loyalty) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": No loyalty manager";
        return false;
    }
    AbstractDatabase::Values values;
    values.insert(column(db::id_configuration), m_configurationId);
    values.insert(column(db::enabled), loyalty->enabled());
    values.insert(column(db::enabled_for_grains), loyalty->enabledForGrains());
    values.insert(column(db::use_test_env), loyalty->useTestEnvironment());
    values.insert(column(db::first_loyalty_date), qint64(loyalty->firstLoyaltyDate().toMSecsSinceEpoch()));
    values.insert(column(db::second_loyalty_date), qint64(loyalty->secondLoyaltyDate().toMSecsSinceEpoch()));
    values.insert(column(db::loyalty_validity_text), loyalty->loyaltyValidityText());
    values.insert(column(db::loyalty_info_text), loyalty->loyaltyInfoText());
    return writeModuleRow(Q_FUNC_INFO, column(db::Loyalty_Settings), values, column(db::id_configuration));
}

bool ConfigurationLoader::loadDaddSettings()
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    ZtSqlQuery select = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions ofConfiguration;
    ofConfiguration.insert(column(db::id_configuration), m_configurationId);
    if (!AbstractDatabase::prepareSELECTQuery(select, column(db::Dadd_Settings),
            { column(db::dadd_enabled), column(db::always_show_open_button), column(db::auto_close_timeout_in_seconds),
                column(db::auto_close_with_cup_sensor_timeout_in_seconds),
                column(db::move_after_upper_micro_time_in_milliseconds),
                column(db::move_after_lower_micro_time_in_milliseconds), column(db::device_model),
                column(db::auto_close_antiplay_timeout_in_seconds) },
            ofConfiguration)
        || !select.exec())
        return false;
    // A core-only process has no door to apply the row to.
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!machine)
        return true;
    core::dadd::DeliveryAreaDoorDeviceManager *door = machine->deliveryAreaDoorDeviceManager();
    if (!select.next()) {
        door->resetDefaults();
        return true;
    }
    door->setShowOpenDoorButton(select.value(1).toBool());
    door->setAutoCloseTimeout(std::chrono::seconds(select.value(2).toUInt()));
    door->setAutoCloseWithCupSensorTimeout(std::chrono::seconds(select.value(3).toUInt()));
    door->setAutoCloseAntiplayTimeout(std::chrono::seconds(select.value(7).toUInt()));
    door->setMoveAfterUpperMicroTime(std::chrono::milliseconds(select.value(4).toUInt()));
    door->setMoveAfterLowerMicroTime(std::chrono::milliseconds(select.value(5).toUInt()));
    door->setDeviceModel(static_cast<hardware::dadd::DeviceModel>(select.value(6).toUInt()));
    // Last, so that the device starts or stops with its parameters already set.
    door->setEnabled(select.value(0).toBool());
    return true;
}

bool ConfigurationLoader::loadLoyaltySettings()
{
    core::loyalty::Manager *loyalty = gCoreEnv ? gCoreEnv->loyaltyManager() : nullptr;
    if (!loyalty)
        return true;
    if (!checkReady(Q_FUNC_INFO))
        return false;
    ZtSqlQuery select = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions ofConfiguration;
    ofConfiguration.insert(column(db::id_configuration), m_configurationId);
    if (!AbstractDatabase::prepareSELECTQuery(select, column(db::Loyalty_Settings),
            { column(db::enabled), column(db::enabled_for_grains), column(db::use_test_env),
                column(db::first_loyalty_date), column(db::second_loyalty_date), column(db::loyalty_validity_text),
                column(db::loyalty_info_text) },
            ofConfiguration)
        || !select.exec())
        return false;
    if (select.next()) {
        loyalty->setEnabled(select.value(0).toBool());
        loyalty->setEnabledForGrains(select.value(1).toBool());
        loyalty->setUseTestEnvironment(select.value(2).toBool());
        loyalty->setFirstLoyaltyDate(QDateTime::fromMSecsSinceEpoch(select.value(3).toLongLong()));
        loyalty->setSecondLoyaltyDate(QDateTime::fromMSecsSinceEpoch(select.value(4).toLongLong()));
        loyalty->setLoyaltyValidityText(select.value(5).toString());
        loyalty->setLoyaltyInfoText(select.value(6).toString());
    }
    return true;
}

void ConfigurationLoader::clearOffsets()
{
    if (!checkReady(Q_FUNC_INFO))
        return;
    WriteTransaction transaction(this);
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions ofConfiguration;
    ofConfiguration.insert(column(db::id_configuration), m_configurationId);
    if (!AbstractDatabase::prepareDELETEQuery(deletion, column(db::QuickSelection_ProductOffset), ofConfiguration)
        || !deletion.exec() || !transaction.commit())
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to clear QuickSelection Offsets";
}

int ConfigurationLoader::setLimits(int value, int *minimum, int *maximum)
{
    if (minimum && value < *minimum)
        value = *minimum;
    if (maximum && value > *maximum)
        value = *maximum;
    return value;
}
