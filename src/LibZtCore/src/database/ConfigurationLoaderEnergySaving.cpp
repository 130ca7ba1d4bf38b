// Energy saving of ConfigurationLoader: the "Energy_Saving_Settings" row with its limits, and the weekly
// states of energy saving ("Energy_Saving_State") and of the payment time bands ("Payment_Saving_State").
// A state is a start time (milliseconds since midnight), a day of the week (decimal text) and a mode.
#include "database/ConfigurationLoader.h"
#include "database/ConfigurationLoaderRows.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/EnergySavingSettings.h"
#include "machine/TimeBandDataSettings.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QTime>

namespace db = configdb;

namespace {

QString column(char const *name) { return QLatin1String(name); }

int limited(QSqlQuery const &row, char const *name, int minimum, int maximum)
{
    return qBound(minimum, row.value(column(name)).toInt(), maximum);
}

} // namespace

bool ConfigurationLoader::loadEnergySavingSettings(int machineSettingsId, EnergySavingSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "energy-saving settings"))
        return false;
    ZtSqlQuery row;
    bool const found
        = selectFirstRow(Q_FUNC_INFO, row, column(db::Energy_Saving_Settings), column(db::id_machine_settings),
            machineSettingsId, ": No Energy saving settings found in database for Machine Settings #", false);
    if (found) {
        auto const flag = [&row](char const *name) { return row.value(column(name)).toBool(); };
        auto const number = [&row](char const *name) { return row.value(column(name)).toInt(); };
        settings->setDbId(number(db::id_energy_saving_settings));
        settings->setEnable(flag(db::enable));
        settings->setWakeUpTimeFromSoft(limited(row, db::wake_up_time_from_soft, 0, 30));
        settings->setBoilerTemperatureSoftMode(
            InputsOutputs::EspressoBoiler, limited(row, db::boiler_temperature_soft_mode, 700, 1050));
        settings->setBoilerTemperatureSoftMode(
            InputsOutputs::InstantBoiler, limited(row, db::boiler_temperature_soft_mode_instant, 700, 1000));
        settings->setBoilerTemperatureSoftMode(
            InputsOutputs::SteamBoiler, limited(row, db::boiler_temperature_soft_mode_steam, 1000, 1400));
        settings->setTimeToSoftMode(number(db::time_to_soft_mode));
        settings->setLightEnableSoftMode(flag(db::light_enable_soft_mode));
        settings->setBoilerTemperatureDeepMode(
            InputsOutputs::EspressoBoiler, limited(row, db::boiler_temperature_deep_mode, 700, 1050));
        settings->setBoilerTemperatureDeepMode(
            InputsOutputs::InstantBoiler, limited(row, db::boiler_temperature_deep_mode_instant, 700, 1000));
        settings->setBoilerTemperatureDeepMode(
            InputsOutputs::SteamBoiler, limited(row, db::boiler_temperature_deep_mode_steam, 1000, 1400));
        settings->setSwitchOffTheBoiler(flag(db::Switch_off_the_boiler));
        settings->setSwitchOffTheFan(flag(db::Switch_off_the_fan));
        settings->setLightEnableDeepMode(flag(db::light_enable_deep_mode));
        settings->setLimitOfSelectionsSelfLearningMode(number(db::limit_of_selections_self_learning_mode));
        settings->setLightEnableOffMode(flag(db::light_enable_off_mode));
        settings->setWakeUpTimeFromDeep(limited(row, db::wake_up_time_from_deep, 0, 30));
        settings->setDisplayContrastValueSoftMode(loaderrows::storedEnum<EnergySavingSettings::DisplayConstrast>(
            number(db::display_contrast_value_soft), db::display_contrast_value_soft));
        settings->setDisplayContrastValueDeepMode(loaderrows::storedEnum<EnergySavingSettings::DisplayConstrast>(
            number(db::display_contrast_value_deep), db::display_contrast_value_deep));
        settings->setDisplayContrastValueOffMode(loaderrows::storedEnum<EnergySavingSettings::DisplayConstrast>(
            number(db::display_contrast_value_off), db::display_contrast_value_off));
        settings->setWakeUpTimeFromOff(limited(row, db::wake_up_time_from_off, 1, 120));

        QList<TimeBandDataSettings *> const replaced = settings->states();
        settings->clearStates();
        QList<TimeBandDataSettings *> const states = loadEnergySavingStates(settings->dbId());
        if (states.isEmpty()) {
            LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << Q_FUNC_INFO << "bNoStatePresent";
            settings->addState(new TimeBandDataSettings(QTime(0, 0), Qt::Monday, EnergySavingSettings::OnMode));
        }
        for (TimeBandDataSettings *state : states)
            settings->addState(state);
        // The energy-saving timer points at the replaced states until it is armed on the new ones.
        for (TimeBandDataSettings *state : replaced) {
            if (state->parent() == settings)
                state->deleteLater();
        }
    }
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << " success:" << found;
    return found;
}

QList<TimeBandDataSettings *> ConfigurationLoader::loadStates(
    char const *signature, QString const &table, QString const &key, QString const &modeColumn, int id)
{
    QList<TimeBandDataSettings *> states;
    ZtSqlQuery rows;
    if (!checkReady(signature) || !selectRows(signature, rows, table, key, id, false))
        return states;
    while (rows.next()) {
        // A time outside the day gives a null start time, a day that is no number or outside the week the day 0.
        QTime const begin = QTime::fromMSecsSinceStartOfDay(rows.value(column(db::time)).toInt());
        int day = rows.value(column(db::day)).toString().toInt(nullptr, 10);
        if (day < 0 || day > Qt::Sunday) {
            LogFormatter(LogLevel::Warning).log(Log::Database)
                << signature << "Day out of the week in" << table << ":" << day << ", read as 0";
            day = 0;
        }
        states.append(new TimeBandDataSettings(begin, Qt::DayOfWeek(day), rows.value(modeColumn).toInt(), this));
    }
    return states;
}

bool ConfigurationLoader::saveState(char const *signature, TimeBandDataSettings const *state, QString const &table,
    QString const &key, QString const &modeColumn, int id, char const *failure)
{
    if (!checkReady(signature, state, "state"))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << signature;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(signature);
    AbstractDatabase::Values values;
    values.insert(column(db::time), state->begin().isValid() ? state->begin().msecsSinceStartOfDay() : 0);
    values.insert(column(db::day), QString::number(state->day()));
    values.insert(modeColumn, state->value());
    values.insert(key, id);
    if (!AbstractDatabase::prepareINSERTQuery(row, table, values) || !row.exec()) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << failure;
        return false;
    }
    return transaction.commit();
}

QList<TimeBandDataSettings *> ConfigurationLoader::loadEnergySavingStates(int energySettingsId)
{
    return loadStates(Q_FUNC_INFO, column(db::Energy_Saving_State), column(db::id_energy_saving_settings),
        column(db::energy_mode), energySettingsId);
}

bool ConfigurationLoader::saveEnergySavingStates(TimeBandDataSettings const *state, int energySettingsId)
{
    return saveState(Q_FUNC_INFO, state, column(db::Energy_Saving_State), column(db::id_energy_saving_settings),
        column(db::energy_mode), energySettingsId, "Insert Time Energy Settings Failed !");
}

QList<TimeBandDataSettings *> ConfigurationLoader::loadPaymentTimeBandStates(int paymentSettingsId)
{
    return loadStates(Q_FUNC_INFO, column(db::Payment_Saving_State), column(db::id_payment_settings), column(db::mode),
        paymentSettingsId);
}

bool ConfigurationLoader::savePaymentTimeBandStates(TimeBandDataSettings const *state, int paymentSettingsId)
{
    return saveState(Q_FUNC_INFO, state, column(db::Payment_Saving_State), column(db::id_payment_settings),
        column(db::mode), paymentSettingsId, "Insert Time Band price Failed !");
}
