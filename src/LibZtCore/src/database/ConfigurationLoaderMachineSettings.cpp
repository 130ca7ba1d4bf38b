// Machine settings of ConfigurationLoader: the single rows of the machine ("Machine_Settings"), espresso,
// instant, tea-brewer and lights settings, the audit link ("Stats_Audit_Settings") and the cup-type display,
// and the deletes of settings rows by their id.
#include "database/ConfigurationLoader.h"
#include "database/ConfigurationLoaderRows.h"

#include "configuration/CleaningSettings.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/CupTypeSettings.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/LightsSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/StatsAuditSettings.h"
#include "configuration/TeaBrewerSettings.h"
#include "configuration/TimeCleaning.h"
#include "database/Db.h"
#include "machine/WarningCleaning.h"

#include "Log.h"
#include "LogFormatter.h"

namespace db = configdb;

namespace {

// Column and table names are narrow string constants, while the query and the Values and
// Conditions maps take QString. QLatin1String turns each byte into one character, so a name with
// characters outside Latin-1 would no longer match its column.
QString column(char const *name) { return QLatin1String(name); }

// Looks the column up by name in the current row, so the query must already stand on a record. A
// NULL column or a name absent from the result gives an empty QVariant, which reads as false. Any
// non-zero number reads as true, and so does text other than the empty string, "0" and "false".
bool flag(QSqlQuery const &row, char const *name) { return row.value(column(name)).toBool(); }
// NULL, an absent column and text that is not a number all come back as 0, so a caller cannot tell
// them from a stored 0.
int number(QSqlQuery const &row, char const *name) { return row.value(column(name)).toInt(); }
// Goes through the integer value instead of QVariant's own conversion to bool. For numbers such as
// 0, 1 or -1 the result equals that of flag(), but the text "true" gives 0 here and hence false,
// where flag() gives true.
bool nonZero(QSqlQuery const &row, char const *name) { return number(row, name) != 0; }

// Writes a row id into a settings object through its setter.
template <typename Object> std::function<void(int)> idSetter(Object *object)
{
    // The lambda holds the bare pointer, not a copy of the settings. The object therefore has to
    // stay alive for as long as any copy of the returned function may still be called.
    return [object](int id) { object->setDbId(id); };
}

} // namespace

// Finds the parent row for settings that hang below the machine settings, and is called by the
// espresso, instant, tea-brewer and lights saves before they build their values. With a valid id
// it succeeds at once and leaves *owner untouched, which in those callers is an empty QVariant.
// Otherwise *owner receives the id of the configuration's Machine_Settings row: if configuration 4
// has the row with id 9, *owner becomes 9.
bool ConfigurationLoader::machineSettingsOwner(char const *signature, int id, QVariant *owner)
{
    // Testing the id first spares a query for settings that already have a row. It also means
    // that, for those, success does not prove that a machine settings row exists.
    if (Db::isIdValid(id))
        return true;
    ZtSqlQuery row = query(Q_FUNC_INFO);
    // The search uses m_configurationId, the loader's current configuration, because the save
    // methods receive only the settings object and no parent id.
    AbstractDatabase::Conditions ofConfiguration;
    ofConfiguration.insert(column(db::id_configuration), m_configurationId);
    // Just the id column is selected, which is why value(0) below is that id. The three steps are
    // chained so that a statement that could not be prepared is not executed, and a failed one is
    // not read. If several rows matched, the first one delivered would be taken, as no order is
    // requested.
    if (AbstractDatabase::prepareSELECTQuery(
            row, column(db::Machine_Settings), column(db::id_machine_settings), ofConfiguration)
        && row.exec() && row.next()) {
        *owner = row.value(0).toInt();
        // Reached only after *owner has been filled, so a caller that gets true with an invalid id
        // can rely on a parent id being there.
        return true;
    }
    // A failed prepare, a failed execution and an empty result all end here with the same message,
    // so the text alone does not prove that the row is absent. The signature passed in makes the
    // entry name the save method that asked, not this helper.
    LogFormatter(LogLevel::Error).log(Log::Database)
        << signature << ": No Machine Settings in database for Configuration #" << m_configurationId;
    // The callers stop on false before any value is collected. For a settings object without a
    // valid id, the configuration must therefore have its machine settings row in the database
    // first.
    return false;
}

// Fills the object from one row, chosen by the configuration id in the argument. That id is
// independent of m_configurationId, which saveMachineSettings() uses as the parent. All setters
// run after the row has been found, so a false result leaves no half-filled object behind.
bool ConfigurationLoader::loadMachineSettings(int configurationId, MachineSettings *settings)
{
    // The pointer is dereferenced further down without another test, so this check has to stay
    // ahead of the first setter.
    if (!checkReady(Q_FUNC_INFO, settings, "machine settings"))
        return false;
    ZtSqlQuery row;
    // The query is declared empty and handed over to be filled. From here on the column helpers
    // read from the row it stands on, so it must not be advanced or reused before the last setter
    // has run.
    if (!selectFirstRow(Q_FUNC_INFO, row, column(db::Machine_Settings), column(db::id_configuration), configurationId,
            ": No Machine Settings found in database for Configuration #", true))
        return false;
    // The object takes over the row id along with the values. saveMachineSettings() and
    // deleteMachineSettings() later address the row by this id, so leaving it out would cut the
    // object off from its row.
    settings->setDbId(number(row, db::id_machine_settings));
    settings->setBoilerEspressoTemperature(number(row, db::boiler_temperature));
    settings->setBoilerEspressoMinTemperature(number(row, db::boiler_min_temperature));
    // The column is named after a maximum temperature, but it is exchanged with the maximum delta
    // property. The save method uses the same pairing; changing just one side would make the value
    // change its meaning on a save and reload.
    settings->setBoilerEspressoMaxDeltaTemperature(number(row, db::boiler_max_temperature));
    settings->setIdleTimeBeforeMaxEspressoTemperature(number(row, db::idle_time_before_max_temperature));
    settings->setWasteBucketFull(number(row, db::waste_bucket_full));
    settings->setWasteBucketWarning(number(row, db::waste_bucket_warning));
    // The column is reduced to a yes or no: a stored 2 loads as true and is written back as a
    // plain true, so the 2 is lost after the next save.
    settings->setFanAlwaysOn(flag(row, db::fan_mode));
    // Enumerations are stored by their integer value; the save method writes
    // int(settings->tank()). Renumbering or reordering the enumerators would silently change the
    // meaning of rows that already exist. The column name goes along as the second argument, and
    // the same pattern serves every other enumeration loaded here.
    settings->setTank(loaderrows::storedEnum<MachineSettings::Tank>(number(row, db::tank), db::tank));
    settings->setMaintenanceCount(number(row, db::next_maintenance_count));
    settings->setMaintenanceTime(number(row, db::next_maintenance_time));
    settings->setMixerUnpack(number(row, db::mixer_unpack));
    settings->setCupSensorSensibility(loaderrows::storedEnum<MachineSettings::CupSensorSensibility>(
        number(row, db::cup_sensor_sensibility), db::cup_sensor_sensibility));
    settings->setDisplayBacklight(number(row, db::backlight));
    settings->setDisplayContrast(number(row, db::contrast));
    settings->setIsCPUFanManagementOn(flag(row, db::cpu_fan_manage));
    settings->setMaintenanceEnable(flag(row, db::maintenance_enable));
    settings->setFanDuration(number(row, db::fan_duration));
    settings->setMilkFillingDose(number(row, db::milk_filling_dose));
    settings->setThresoldEsTLowFailureSolved(number(row, db::thresold_esTlow_failure_solved));
    settings->setBoostEspressoType(loaderrows::storedEnum<MachineSettings::BoostEspressoType>(
        number(row, db::boiler_boost_type), db::boiler_boost_type));
    settings->setBoostInstantType(loaderrows::storedEnum<MachineSettings::BoostInstantType>(
        number(row, db::boiler_boost_instant_type), db::boiler_boost_instant_type));
    settings->setCupRemovalTime(number(row, db::cup_dispenser_waiting_time));
    settings->setBoostEspressoVDose(flag(row, db::boost_espresso_vdose));
    settings->setBoostEspressoWater(flag(row, db::boost_espresso_water));
    settings->setMaintenanceTossaniEnable(flag(row, db::maintenance_tossani_enable));
    settings->setMaintenanceTossaniCount(number(row, db::next_maintenance_tossani_count));
    settings->setBoostTossani(flag(row, db::boost_tossani));
    // The volume belongs to the speaker setup object and not to the settings themselves, though it
    // shares their row. speakerSetup() is dereferenced directly here and in the save, so it must
    // not return null.
    settings->speakerSetup()->setVolume(number(row, db::speaker_volume));
    settings->setInstallationInQuote(flag(row, db::installation_in_quote));
    settings->setCapsuleType(
        loaderrows::storedEnum<MachineSettings::CapsuleType>(number(row, db::capsule_type), db::capsule_type));
    return true;
}

// Writes the whole object back, whatever has changed, under the same column names that
// loadMachineSettings() reads. A new setting needs an entry in both methods: if only loaded, its
// changes are lost on saving; if only saved, the object's default would overwrite the stored value
// after a reload.
bool ConfigurationLoader::saveMachineSettings(MachineSettings *settings)
{
    // The order matters little to the result but decides which problem is looked at first: the
    // null test on the pointer runs before the readiness of the loader is examined.
    if (!checkGiven(settings, Q_FUNC_INFO, "machine settings") || !checkReady(Q_FUNC_INFO))
        return false;
    // The map holds plain columns only. The row's own id and the link to the configuration are
    // passed to saveSettingsRow() separately.
    AbstractDatabase::Values values;
    values.insert(column(db::boiler_temperature), settings->boilerEspressoTemperature());
    values.insert(column(db::boiler_min_temperature), settings->boilerEspressoMinTemperature());
    values.insert(column(db::boiler_max_temperature), settings->boilerEspressoMaxDeltaTemperature());
    values.insert(column(db::idle_time_before_max_temperature), settings->idleTimeBeforeMaxEspressoTemperature());
    values.insert(column(db::waste_bucket_full), settings->wasteBucketFull());
    values.insert(column(db::waste_bucket_warning), settings->wasteBucketWarning());
    values.insert(column(db::fan_mode), settings->fanAlwaysOn());
    // Enumerations are cast to int so that the map receives a plain number, the form in which the
    // load method reads them back.
    values.insert(column(db::tank), int(settings->tank()));
    // Columns no longer in use, written as 0.
    values.insert(column(db::boiler_stream_temperature), 0);
    values.insert(column(db::boiler_stream_min), 0);
    values.insert(column(db::boiler_stream_max), 0);
    values.insert(column(db::time_to_max_T), 0);
    values.insert(column(db::next_maintenance_count), settings->maintenanceCount());
    values.insert(column(db::next_maintenance_time), settings->maintenanceTime());
    values.insert(column(db::mixer_unpack), settings->mixerUnpack());
    values.insert(column(db::cup_sensor_sensibility), int(settings->cupSensorSensibility()));
    values.insert(column(db::backlight), settings->displayBacklight());
    values.insert(column(db::contrast), settings->displayContrast());
    values.insert(column(db::cpu_fan_manage), settings->isCPUFanManagementOn());
    values.insert(column(db::maintenance_enable), settings->maintenanceEnable());
    values.insert(column(db::fan_duration), settings->fanDuration());
    values.insert(column(db::milk_filling_dose), settings->milkFillingDose());
    values.insert(column(db::thresold_esTlow_failure_solved), settings->thresoldEsTLowFailureSolved());
    values.insert(column(db::boiler_boost_type), int(settings->boostEspressoType()));
    values.insert(column(db::boiler_boost_instant_type), int(settings->boostInstantType()));
    values.insert(column(db::cup_dispenser_waiting_time), settings->cupRemovalTime());
    values.insert(column(db::boost_espresso_vdose), settings->boostEspressoVDose());
    values.insert(column(db::boost_espresso_water), settings->boostEspressoWater());
    values.insert(column(db::maintenance_tossani_enable), settings->maintenanceTossaniEnable());
    values.insert(column(db::next_maintenance_tossani_count), settings->maintenanceTossaniCount());
    values.insert(column(db::boost_tossani), settings->boostTossani());
    values.insert(column(db::speaker_volume), settings->speakerSetup()->volume());
    values.insert(column(db::installation_in_quote), settings->installationInQuote());
    values.insert(column(db::capsule_type), int(settings->capsuleType()));
    // The parent is the current configuration, known without a query, so machineSettingsOwner() is
    // not needed as it is for the settings one level below. The callback reads settings->dbId()
    // when it is called, not when it is created: giveObjectId() thus gets the id held up to that
    // moment, the new id and the means to set it. The pointer is captured by value, so settings
    // must outlive the call.
    return saveSettingsRow(
        Q_FUNC_INFO, column(db::Machine_Settings), column(db::id_machine_settings), settings->dbId(), values,
        column(db::id_configuration), m_configurationId,
        [this, settings](int id) { giveObjectId(settings, settings->dbId(), id, idSetter(settings)); },
        "Failed to save Machine Settings !");
}

// The parent key is the id of a Machine_Settings row, not a configuration id, so the machine
// settings have to be loaded first or their id be known otherwise. Passing a configuration id
// would compile just as well and could pick the row of another machine.
bool ConfigurationLoader::loadEspressoSettings(int machineSettingsId, EspressoSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "espresso settings"))
        return false;
    ZtSqlQuery row;
    // Everything below runs on a found row. On failure the object keeps its values and its former
    // id.
    if (!selectFirstRow(Q_FUNC_INFO, row, column(db::Espresso_Settings), column(db::id_machine_settings),
            machineSettingsId, ": No Espresso settings found in database for Machine Settings #", false))
        return false;
    settings->setDbId(number(row, db::id_espresso_settings));
    settings->setCalibrationQ6100First(number(row, db::calibration_Q6100_1));
    settings->setCalibrationQ6100Second(number(row, db::calibration_Q6100_2));
    settings->setCalibrationGrinder1(number(row, db::calibration_grinder_1));
    settings->setCalibrationGrinder2(number(row, db::calibration_grinder_2));
    settings->setHasAutoAdjustementGrinder1(flag(row, db::has_auto_adj_grinder1));
    settings->setHasAutoAdjustementGrinder2(flag(row, db::has_auto_adj_grinder2));
    settings->setInfusionDoseGrinder1(number(row, db::infusion_dose_grinder1));
    settings->setInfusionDoseGrinder2(number(row, db::infusion_dose_grinder2));
    settings->setInfusionTimeGrinder1(number(row, db::infusion_time_grinder1));
    settings->setInfusionTimeGrinder2(number(row, db::infusion_time_grinder2));
    settings->setTachoMovement(flag(row, db::tacho_movement));
    settings->setWaitCupBeforeEspressoSelection(flag(row, db::wait_cup_before_es_sel));
    settings->setEmptyCheckCoffee(flag(row, db::empty_check_coffee));
    // Read through its integer value, unlike the neighbouring switches. The save method writes a
    // bool to the same column, and any non-zero number counts as true here.
    settings->setInitGroupOnDoorOpened(nonZero(row, db::init_group_on_door_open));
    settings->setGrinderSensor(flag(row, db::grinder_sensor));
    // Kept as a whole number instead of going through flag(), which would shrink every non-zero
    // value to true. A stored 6 is thus still 6 after loading and saving.
    settings->setBrewerConfigurationFlags(number(row, db::q6100_configuration_flags));
    settings->setPositionOfGroupForGrinder1(number(row, db::position_for_grinder1));
    settings->setPositionOfGroupForGrinder2(number(row, db::position_for_grinder2));
    settings->setPregrinding(flag(row, db::pregrinding));
    settings->setBrewerInitOnBoot(flag(row, db::brewer_init_on_boot));
    settings->setDoseVariationEnabled(flag(row, db::dose_variation));
    settings->setDropCoffeeOnBrewerRinse(flag(row, db::drop_coffee_on_brewer_rinse));
    // The column name is given twice: once to fetch the number and once as an argument to the
    // conversion. Both must name the same column.
    settings->setEspressoBrewerType(loaderrows::storedEnum<EspressoSettings::EspressoBrewerType>(
        number(row, db::espresso_brewer_type), db::espresso_brewer_type));
    settings->setGrinderBlockedAdvancedCheck(flag(row, db::grinder_sensor_advanced));
    settings->setInfusionPowderDoseGrinder1(number(row, db::infusion_powderdose_grinder1));
    settings->setInfusionPowderDoseGrinder2(number(row, db::infusion_powderdose_grinder2));
    settings->setInfusionCurrentGrinder1(number(row, db::infusion_current_grinder1));
    settings->setInfusionCurrentGrinder2(number(row, db::infusion_current_grinder2));
    return true;
}

// Mirrors loadEspressoSettings() column by column. Grinder 1 and grinder 2 have parallel columns,
// so a new value that exists for both grinders takes two entries here and two there.
bool ConfigurationLoader::saveEspressoSettings(EspressoSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "espresso settings"))
        return false;
    QVariant owner;
    // The parent is resolved before any value is gathered, so a failure returns without a write.
    // If the settings already have a valid id, owner stays an empty QVariant and is passed on in
    // that state.
    if (!machineSettingsOwner(Q_FUNC_INFO, settings->dbId(), &owner))
        return false;
    AbstractDatabase::Values values;
    values.insert(column(db::calibration_Q6100_1), settings->calibrationQ6100First());
    values.insert(column(db::calibration_Q6100_2), settings->calibrationQ6100Second());
    values.insert(column(db::calibration_grinder_1), settings->calibrationGrinder1());
    values.insert(column(db::calibration_grinder_2), settings->calibrationGrinder2());
    values.insert(column(db::has_auto_adj_grinder1), settings->hasAutoAdjustementGrinder1());
    values.insert(column(db::has_auto_adj_grinder2), settings->hasAutoAdjustementGrinder2());
    values.insert(column(db::infusion_dose_grinder1), settings->infusionDoseGrinder1());
    values.insert(column(db::infusion_dose_grinder2), settings->infusionDoseGrinder2());
    values.insert(column(db::infusion_time_grinder1), settings->infusionTimeGrinder1());
    values.insert(column(db::infusion_time_grinder2), settings->infusionTimeGrinder2());
    values.insert(column(db::tacho_movement), settings->tachoMovement());
    values.insert(column(db::wait_cup_before_es_sel), settings->waitCupBeforeEspressoSelection());
    values.insert(column(db::empty_check_coffee), settings->emptyCheckCoffee());
    // Written as a bool although the load goes through the integer value; true and false both
    // survive that way as long as the column yields a number.
    values.insert(column(db::init_group_on_door_open), settings->initGroupOnDoorOpened());
    values.insert(column(db::grinder_sensor), settings->grinderSensor());
    values.insert(column(db::q6100_configuration_flags), settings->brewerConfigurationFlags());
    values.insert(column(db::position_for_grinder1), settings->positionOfGroupForGrinder1());
    values.insert(column(db::position_for_grinder2), settings->positionOfGroupForGrinder2());
    values.insert(column(db::pregrinding), settings->pregrinding());
    values.insert(column(db::brewer_init_on_boot), settings->brewerInitOnBoot());
    values.insert(column(db::dose_variation), settings->doseVariationEnabled());
    values.insert(column(db::drop_coffee_on_brewer_rinse), settings->dropCoffeeOnBrewerRinse());
    values.insert(column(db::espresso_brewer_type), int(settings->espressoBrewerType()));
    values.insert(column(db::grinder_sensor_advanced), settings->grinderBlockedAdvancedCheck());
    values.insert(column(db::infusion_powderdose_grinder1), settings->infusionPowderDoseGrinder1());
    values.insert(column(db::infusion_powderdose_grinder2), settings->infusionPowderDoseGrinder2());
    values.insert(column(db::infusion_current_grinder1), settings->infusionCurrentGrinder1());
    values.insert(column(db::infusion_current_grinder2), settings->infusionCurrentGrinder2());
    // Hands over the id column with the current id and the parent column with the owner found
    // above. The callback stores the resulting id in the object through setDbId(), so that the
    // object and its row stay tied together for a later save or delete.
    return saveSettingsRow(
        Q_FUNC_INFO, column(db::Espresso_Settings), column(db::id_espresso_settings), settings->dbId(), values,
        column(db::id_machine_settings), owner,
        [this, settings](int id) { giveObjectId(settings, settings->dbId(), id, idSetter(settings)); },
        "Failed to save espresso settings!");
}

// Follows the same course as the espresso settings: one row below a Machine_Settings row, with the
// object left alone unless the row is found. All values are integers here, so a NULL column loads
// as 0 and not as the object's earlier value.
bool ConfigurationLoader::loadInstantSettings(int machineSettingsId, InstantSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "instant settings"))
        return false;
    ZtSqlQuery row;
    if (!selectFirstRow(Q_FUNC_INFO, row, column(db::instant_settings), column(db::id_machine_settings),
            machineSettingsId, ": No Instant settings found in database for Machine Settings #", false))
        return false;
    // The id column of this table puts "id" at the end of its name, unlike the espresso and lights
    // tables. The save must use this same constant, or it would address the row by another column.
    settings->setDbId(number(row, db::instant_settings_id));
    settings->setBoilerInstantTemperature(number(row, db::boiler_instant_temperature));
    settings->setBoilerInstantDeltaTemperature(number(row, db::boiler_instant_delta_t));
    settings->setDeliveryLowLimitTemperature(number(row, db::delivery_low_limit_temperature));
    settings->setTimeForDeltaCirc(number(row, db::time_for_delta_circ));
    settings->setTimeForExtraCirc(number(row, db::extra_recirculation_time));
    settings->setCirculationTime(number(row, db::circulation_time));
    settings->setRecirculationSpeed(number(row, db::recirculation_speed));
    settings->setTimeForMinorWaterLeakage(number(row, db::time_for_minor_water_leakage));
    settings->setTimeForSeriousWaterLeakage(number(row, db::time_for_serious_water_leakage));
    settings->setThresoldInstantTLowFailureSolved(number(row, db::thresold_instant_Tlow_failure_solved));
    return true;
}

// Each getter here has its counterpart setter in loadInstantSettings(). Values are passed on as
// the object holds them, without a range check at this level.
bool ConfigurationLoader::saveInstantSettings(InstantSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "instant settings"))
        return false;
    QVariant owner;
    // The lookup relies on the id the object holds now, so it has to run before saveSettingsRow(),
    // whose callback may change that id.
    if (!machineSettingsOwner(Q_FUNC_INFO, settings->dbId(), &owner))
        return false;
    AbstractDatabase::Values values;
    values.insert(column(db::boiler_instant_temperature), settings->boilerInstantTemperature());
    values.insert(column(db::boiler_instant_delta_t), settings->boilerInstantDeltaTemperature());
    values.insert(column(db::delivery_low_limit_temperature), settings->deliveryLowLimitTemperature());
    values.insert(column(db::time_for_delta_circ), settings->timeForDeltaCirc());
    values.insert(column(db::extra_recirculation_time), settings->timeForExtraCirc());
    values.insert(column(db::circulation_time), settings->circulationTime());
    values.insert(column(db::recirculation_speed), settings->recirculationSpeed());
    values.insert(column(db::time_for_minor_water_leakage), settings->timeForMinorWaterLeakage());
    values.insert(column(db::time_for_serious_water_leakage), settings->timeForSeriousWaterLeakage());
    values.insert(column(db::thresold_instant_Tlow_failure_solved), settings->thresoldInstantTLowFailureSolved());
    return saveSettingsRow(
        Q_FUNC_INFO, column(db::instant_settings), column(db::instant_settings_id), settings->dbId(), values,
        column(db::id_machine_settings), owner,
        [this, settings](int id) { giveObjectId(settings, settings->dbId(), id, idSetter(settings)); },
        "Failed to save instant settings !");
}

// TeaBrewerSettings mixes public fields with a few setters, so the row is copied partly by
// assignment. Numbers are taken over as stored, with no limits applied in this method.
bool ConfigurationLoader::loadTeaBrewerSettings(int machineSettingsId, TeaBrewerSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "tea-brewer settings"))
        return false;
    ZtSqlQuery row;
    if (!selectFirstRow(Q_FUNC_INFO, row, column(db::Tea_Brewer_Settings), column(db::id_machine_settings),
            machineSettingsId, ": No Tea Brewer settings found in database for Machine Settings #", false))
        return false;
    settings->dbId = number(row, db::tea_brewer_settings_id);
    settings->openingSpeed = number(row, db::opening_speed);
    settings->closingSpeed = number(row, db::closing_speed);
    settings->closingDispensingSpeed = number(row, db::closing_dispensing_speed);
    settings->kDrinkSpeedLoss = number(row, db::k_drink_speed_loss);
    settings->kGramsSpeedLoss = number(row, db::k_grams_speed_loss);
    settings->lowPassFilterTau = number(row, db::low_pass_filter_tau);
    settings->pistonTime = number(row, db::piston_time);
    settings->currentThresholdOpeningEnd = number(row, db::current_threshold_opening_end);
    settings->currentThresholdClosingEnd = number(row, db::current_threshold_closing_end);
    settings->currentThresholdOpening = number(row, db::current_threshold_opening);
    settings->currentThresholdClosing = number(row, db::current_threshold_closing);
    settings->powderThresholdGrams = number(row, db::powder_threshold_grams);
    settings->waterLossInCake = number(row, db::water_loss_in_cake);
    settings->scraperDelay = number(row, db::scraper_delay);
    settings->splashPause = number(row, db::splash_pause);
    settings->emptySpeed = number(row, db::empty_speed);
    // The switches of this table are all read through their integer value, so text such as "true"
    // in one of these columns would load as false.
    settings->secondScraperEnable = nonZero(row, db::second_scraper_enable);
    // Anti-splash, auto-adjust and the rest position go through setters, and the save reads them
    // through the matching getters, while the other values are plain fields.
    settings->setAntiSplashFlag(nonZero(row, db::anti_splash_enable));
    settings->setAutoAdjustFlag(nonZero(row, db::auto_adjust_enable));
    settings->writeWarningsEnable = nonZero(row, db::write_warnings_enable);
    settings->sustainOpeningEnable = nonZero(row, db::sustain_opening_enable);
    settings->setRestPosition(number(row, db::tea_brewer_rest_position));
    return true;
}

// Same sequence as the other settings below the machine: check, find the parent, collect the
// columns, write the row. The id is a plain field here, which changes only how it is read and set.
bool ConfigurationLoader::saveTeaBrewerSettings(TeaBrewerSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "tea-brewer settings"))
        return false;
    QVariant owner;
    if (!machineSettingsOwner(Q_FUNC_INFO, settings->dbId, &owner))
        return false;
    AbstractDatabase::Values values;
    values.insert(column(db::opening_speed), settings->openingSpeed);
    values.insert(column(db::closing_speed), settings->closingSpeed);
    values.insert(column(db::closing_dispensing_speed), settings->closingDispensingSpeed);
    values.insert(column(db::k_drink_speed_loss), settings->kDrinkSpeedLoss);
    values.insert(column(db::k_grams_speed_loss), settings->kGramsSpeedLoss);
    values.insert(column(db::low_pass_filter_tau), settings->lowPassFilterTau);
    values.insert(column(db::piston_time), settings->pistonTime);
    values.insert(column(db::current_threshold_opening_end), settings->currentThresholdOpeningEnd);
    values.insert(column(db::current_threshold_closing_end), settings->currentThresholdClosingEnd);
    values.insert(column(db::current_threshold_opening), settings->currentThresholdOpening);
    values.insert(column(db::current_threshold_closing), settings->currentThresholdClosing);
    values.insert(column(db::powder_threshold_grams), settings->powderThresholdGrams);
    values.insert(column(db::water_loss_in_cake), settings->waterLossInCake);
    values.insert(column(db::scraper_delay), settings->scraperDelay);
    values.insert(column(db::splash_pause), settings->splashPause);
    values.insert(column(db::empty_speed), settings->emptySpeed);
    values.insert(column(db::second_scraper_enable), settings->secondScraperEnable);
    values.insert(column(db::anti_splash_enable), settings->antiSplashFlag());
    values.insert(column(db::auto_adjust_enable), settings->autoAdjustFlag());
    values.insert(column(db::write_warnings_enable), settings->writeWarningsEnable);
    values.insert(column(db::sustain_opening_enable), settings->sustainOpeningEnable);
    values.insert(column(db::tea_brewer_rest_position), settings->restPosition());
    // idSetter() needs a setDbId() method, and this type is given its id through the public field
    // dbId instead. The inner lambda therefore does the assignment itself. The outer one still
    // passes the previous id, which is read before giveObjectId() starts and so before the field
    // can be overwritten.
    return saveSettingsRow(
        Q_FUNC_INFO, column(db::Tea_Brewer_Settings), column(db::tea_brewer_settings_id), settings->dbId, values,
        column(db::id_machine_settings), owner,
        [this, settings](
            int id) { giveObjectId(settings, settings->dbId, id, [settings](int given) { settings->dbId = given; }); },
        "Failed to save tea brewer settings !");
}

// Reads five light values and the row id. The canister light column that the save fills is not
// read, since the object takes no value from it.
bool ConfigurationLoader::loadLightsSettings(int machineSettingsId, LightsSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "lights settings"))
        return false;
    ZtSqlQuery row;
    if (!selectFirstRow(Q_FUNC_INFO, row, column(db::Lights), column(db::id_machine_settings), machineSettingsId,
            ": No Lights settings found in database for Machine Settings #", false))
        return false;
    settings->setDbId(number(row, db::id_lights_settings));
    settings->setDoorLightSetting(flag(row, db::door_light_state));
    // The cup light has more than an on and off state in its type, so it is converted as an
    // enumeration, while the door and UVC lights next to it are simple switches.
    settings->setCupLightSetting(
        loaderrows::storedEnum<LightsSettings::CupLights>(number(row, db::cup_light_state), db::cup_light_state));
    settings->setCupLightOnDelayAfterDispensing(number(row, db::cup_light_on_delay_after_dispensing));
    settings->setDoorLightSettingInOutOfservice(flag(row, db::door_light_state_in_out_of_service));
    settings->setUVCLightSetting(flag(row, db::uvc_light_state));
    return true;
}

bool ConfigurationLoader::saveLightsSettings(LightsSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "lights settings"))
        return false;
    QVariant owner;
    if (!machineSettingsOwner(Q_FUNC_INFO, settings->dbId(), &owner))
        return false;
    AbstractDatabase::Values values;
    // A constant with no property behind it: every save sets the column to false, whatever the row
    // held before.
    values.insert(column(db::coffee_canister_light_state), false);
    values.insert(column(db::door_light_state), settings->doorLightSetting());
    values.insert(column(db::cup_light_state), int(settings->cupLightSetting()));
    values.insert(column(db::cup_light_on_delay_after_dispensing), settings->cupLightOnDelayAfterDispensing());
    values.insert(column(db::door_light_state_in_out_of_service), settings->doorLightSettingInOutOfService());
    values.insert(column(db::uvc_light_state), settings->UVCLightSetting());
    // Table, id column and parent column must belong together. The parent column here is the
    // machine settings id, matching the key that loadLightsSettings() searches by.
    return saveSettingsRow(
        Q_FUNC_INFO, column(db::Lights), column(db::id_lights_settings), settings->dbId(), values,
        column(db::id_machine_settings), owner,
        [this, settings](int id) { giveObjectId(settings, settings->dbId(), id, idSetter(settings)); },
        "Failed to save lights settings !");
}

// These settings hang directly below the configuration, like the machine settings, so the argument
// is a configuration id. The object mixes public fields and one setter, and nothing is assigned
// until the row has been found.
bool ConfigurationLoader::loadStatsAuditSettings(int configurationId, StatsAuditSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "audit settings"))
        return false;
    ZtSqlQuery row;
    if (!selectFirstRow(Q_FUNC_INFO, row, column(db::Stats_Audit_Settings), column(db::id_configuration),
            configurationId, ": No Stats Audit Settings found in database for Configuration #", true))
        return false;
    settings->id = number(row, db::stats_audit_settings_id);
    // The column named slave_protocol carries the audit protocol. It is set through a setter,
    // while the evadts mode below is assigned directly; both are stored as integers.
    settings->setAuditProtocol(loaderrows::storedEnum<AbstractAuditProtocol::AuditProtocol>(
        number(row, db::slave_protocol), db::slave_protocol));
    settings->evadtsMode
        = loaderrows::storedEnum<AbstractAuditProtocol::EvadtsMode>(number(row, db::evadts_mode), db::evadts_mode);
    settings->baudRate = number(row, db::baudrate);
    // Both codes are handled as integers, so leading zeros have no place in them: 0042 and 42 are
    // the same value.
    settings->passCode = number(row, db::passcode);
    settings->securityCode = number(row, db::secucode);
    settings->useSelectFlag = flag(row, db::use_select_flag);
    settings->limitBlockSize = flag(row, db::limit_block_size);
    settings->synchronizeDate = flag(row, db::synchronize_date);
    settings->extendAckTimeout = flag(row, db::extend_ack_timeout);
    return true;
}

// Needs no parent lookup, as the current configuration is the parent. Note that this is
// m_configurationId and not the id that was once passed to the load.
bool ConfigurationLoader::saveStatsAuditSettings(StatsAuditSettings *settings)
{
    if (!checkGiven(settings, Q_FUNC_INFO, "audit settings") || !checkReady(Q_FUNC_INFO))
        return false;
    AbstractDatabase::Values values;
    values.insert(column(db::slave_protocol), int(settings->auditProtocol()));
    values.insert(column(db::evadts_mode), int(settings->evadtsMode));
    values.insert(column(db::baudrate), settings->baudRate);
    values.insert(column(db::passcode), settings->passCode);
    values.insert(column(db::secucode), settings->securityCode);
    values.insert(column(db::use_select_flag), settings->useSelectFlag);
    values.insert(column(db::limit_block_size), settings->limitBlockSize);
    values.insert(column(db::synchronize_date), settings->synchronizeDate);
    values.insert(column(db::extend_ack_timeout), settings->extendAckTimeout);
    // The id lives in the public field id, so the inner lambda assigns it directly in place of
    // idSetter(). The getter expression and the assignment must refer to the same field, or the
    // object would report one id and keep another.
    return saveSettingsRow(
        Q_FUNC_INFO, column(db::Stats_Audit_Settings), column(db::stats_audit_settings_id), settings->id, values,
        column(db::id_configuration), m_configurationId,
        [this, settings](
            int id) { giveObjectId(settings, settings->id, id, [settings](int given) { settings->id = given; }); },
        "Failed to save Stats Audit Settings !");
}

// The parameters are in the opposite order to the other load methods. A missing row is an accepted
// state here, so the query is run directly instead of through selectFirstRow(), which takes a
// message for that case.
bool ConfigurationLoader::loadCupTypeSettings(CupTypeSettings *settings, int configurationId)
{
    if (!checkReady(Q_FUNC_INFO, settings, "cup-type settings"))
        return false;
    // This query object comes ready from query(), whereas the other loads start with an empty one
    // that selectFirstRow() fills.
    ZtSqlQuery row = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions ofConfiguration;
    ofConfiguration.insert(column(db::id_configuration), configurationId);
    // Neither a failed statement nor a missing row is reported: the settings keep their values.
    if (AbstractDatabase::prepareSELECTALLQuery(
            row, column(db::Cup_Type_Settings), ofConfiguration, AbstractDatabase::WhereAnd)
        && row.exec() && row.next()) {
        // Runs for the first matching row only. If there is none, the id is left alone too, so an
        // object that is reused for another configuration keeps the id and the display choices it
        // had before.
        settings->setDbId(number(row, db::id_cup_type_settings));
        settings->setIconVisible(flag(row, db::show_icon));
        settings->setNameVisible(flag(row, db::show_name));
        settings->setUnit(loaderrows::storedEnum<CupTypeSettings::Unit>(number(row, db::unit), db::unit));
    }
    // True means that the check passed, not that a row was read. A caller that must know the
    // difference cannot learn it from the result.
    return true;
}

// The display settings belong to the configuration, so the parent id is at hand and no owner query
// is needed.
bool ConfigurationLoader::saveCupTypeSettings(CupTypeSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "cup-type settings"))
        return false;
    AbstractDatabase::Values values;
    values.insert(column(db::show_icon), settings->iconVisible());
    values.insert(column(db::show_name), settings->nameVisible());
    // Derived, not stored in the object: it is true as soon as the icon or the name is shown. With
    // the icon hidden and the name visible it is true; with both hidden it is false. The load
    // ignores this column, so it must be recomputed on every save to agree with the other two.
    values.insert(column(db::show_in_customization_screen), settings->iconVisible() || settings->nameVisible());
    values.insert(column(db::unit), int(settings->unit()));
    return saveSettingsRow(
        Q_FUNC_INFO, column(db::Cup_Type_Settings), column(db::id_cup_type_settings), settings->dbId(), values,
        column(db::id_configuration), m_configurationId,
        [this, settings](int id) { giveObjectId(settings, settings->dbId(), id, idSetter(settings)); },
        "Failed to save Cup Type Settings");
}

// Common path of all the delete methods below: check, open a transaction, delete by id, reset the
// object's id, commit. The caller supplies the table, the log text and the action that resets the
// id. The result is that of the commit, so true requires both the statement and the commit to
// succeed.
bool ConfigurationLoader::deleteSettingsRow(char const *signature, QString const &table, QString const &idColumn,
    int id, char const *failure, std::function<void()> const &clearId)
{
    if (!checkReady(signature))
        return false;
    // Opened before the statement runs, so that the delete belongs to it. It is a local object:
    // the early return below leaves the scope without having called commit().
    WriteTransaction transaction(this);
    ZtSqlQuery deletion = query(signature);
    // Table and column names cannot be bound as SQL parameters, so the statement is put together
    // as text. The names come from constants in the callers and the id is an int, giving for id 7
    // a condition that ends in "= 7". The three arguments are replaced in one pass, so a percent
    // sign in one of them is not expanded again.
    QString const statement = QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(table, idColumn, QString::number(id));
    // Logged before execution, so the exact statement is in the debug log even when it fails; the
    // error entry below holds only the caller's text.
    LogFormatter(LogLevel::Debug).log(Log::Database) << statement;
    // This tests whether the statement ran, not whether it removed something. In SQL a DELETE that
    // matches no row is still a success, so an id that is no longer in the table also leads to the
    // reset and the commit.
    if (!deletion.exec(statement)) {
        LogFormatter(LogLevel::Error).log(Log::Database) << failure;
        return false;
    }
    // Placed after the delete so that a failed statement leaves the object with the id of the row
    // that still exists. It runs while the transaction is still open.
    clearId();
    return transaction.commit();
}

// Takes the id from the object and leaves the object itself alive; afterwards it holds -1 in place
// of the deleted row's id.
bool ConfigurationLoader::deleteGeneralSettings(GeneralSettings *settings)
{
    // The null test has to be here and not in deleteSettingsRow(), because settings->id() is
    // evaluated as an argument before that method begins.
    if (!checkGiven(settings, Q_FUNC_INFO, "general settings"))
        return false;
    // GeneralSettings uses id() and setId(), so idSetter(), which calls setDbId(), does not fit
    // and a small lambda takes its place. The outer lambda is called only if the delete succeeded.
    return deleteSettingsRow(Q_FUNC_INFO, column(db::General_Settings), column(db::id_settings), settings->id(),
        "Failed to delete general settings !",
        [this, settings] { giveObjectId(settings, settings->id(), -1, [settings](int id) { settings->setId(id); }); });
}

bool ConfigurationLoader::deleteEspressoSettings(EspressoSettings *settings)
{
    if (!checkGiven(settings, Q_FUNC_INFO, "espresso settings"))
        return false;
    // The -1 takes the place of the new id that a save would pass to giveObjectId(), so saving and
    // deleting change the object's id by the same route. Without the reset, the object would go on
    // naming a row that is gone.
    return deleteSettingsRow(Q_FUNC_INFO, column(db::Espresso_Settings), column(db::id_espresso_settings),
        settings->dbId(), "Failed to delete espresso settings !",
        [this, settings] { giveObjectId(settings, settings->dbId(), -1, idSetter(settings)); });
}

// The table and its id column are separate arguments that nothing checks against each other. When
// this pattern is copied for another type, both must be changed together with the log text.
bool ConfigurationLoader::deleteEnergySettings(EnergySavingSettings *settings)
{
    if (!checkGiven(settings, Q_FUNC_INFO, "energy-saving settings"))
        return false;
    return deleteSettingsRow(Q_FUNC_INFO, column(db::Energy_Saving_Settings), column(db::id_energy_saving_settings),
        settings->dbId(), "Failed to delete EnergySavingSettings !",
        [this, settings] { giveObjectId(settings, settings->dbId(), -1, idSetter(settings)); });
}

bool ConfigurationLoader::deleteCleaningSettings(CleaningSettings *settings)
{
    if (!checkGiven(settings, Q_FUNC_INFO, "cleaning settings"))
        return false;
    // The lambda captures the pointer and reads the old id only when it runs. deleteSettingsRow()
    // calls it before returning, so the settings need to be alive at least until then.
    return deleteSettingsRow(Q_FUNC_INFO, column(db::Cleaning_Settings), column(db::id_cleaning_settings),
        settings->dbId(), "Failed to delete CleaningSettings !",
        [this, settings] { giveObjectId(settings, settings->dbId(), -1, idSetter(settings)); });
}

// The statement names the machine settings row alone. Espresso, instant, tea-brewer and lights
// rows refer to it by its id, and what becomes of them is up to the database schema, as this
// method does not delete them. Objects loaded from those rows keep their ids.
bool ConfigurationLoader::deleteMachineSettings(MachineSettings *settings)
{
    if (!checkGiven(settings, Q_FUNC_INFO, "machine settings"))
        return false;
    return deleteSettingsRow(Q_FUNC_INFO, column(db::Machine_Settings), column(db::id_machine_settings),
        settings->dbId(), "Failed to delete machine settings !",
        [this, settings] { giveObjectId(settings, settings->dbId(), -1, idSetter(settings)); });
}

// Removes a single cleaning time by its own id; the general cleaning settings row is addressed
// separately by deleteCleaningSettings().
bool ConfigurationLoader::deleteTimeCleaning(TimeCleaning *cleaning)
{
    if (!checkGiven(cleaning, Q_FUNC_INFO, "cleaning time"))
        return false;
    return deleteSettingsRow(Q_FUNC_INFO, column(db::Time_Cleaning), column(db::id_time_cleaning), cleaning->dbId(),
        "Failed to delete cleaning time !",
        [this, cleaning] { giveObjectId(cleaning, cleaning->dbId(), -1, idSetter(cleaning)); });
}

// Differs from the others only in the table, the id column and the object type. As with them, a
// false result from the null test means that no transaction was opened.
bool ConfigurationLoader::deleteWarningCleaning(WarningCleaning *warning)
{
    if (!checkGiven(warning, Q_FUNC_INFO, "cleaning warning"))
        return false;
    return deleteSettingsRow(Q_FUNC_INFO, column(db::Warning_Cleaning), column(db::id_warning), warning->dbId(),
        "Failed to delete cleaning warning !",
        [this, warning] { giveObjectId(warning, warning->dbId(), -1, idSetter(warning)); });
}
