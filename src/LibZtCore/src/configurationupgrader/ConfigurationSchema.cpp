#include "configurationupgrader/ConfigurationSchema.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/EarlierConfigurationNames.h"
#include "database/AbstractDatabase.h"

namespace db = configdb;

namespace {

using Column = ConfigurationSchema::Column;
using Table = ConfigurationSchema::Table;
using Origin = ConfigurationSchema::Origin;

QString const BaseFile = ConfigurationSchema::SinceBaseFile;

// A definition as the upgrade chain writes it, with the step that added the column.
Column given(QString const &name, QString const &definition, QString const &since = QString())
{
    return { name, definition, false, since };
}

// A definition chosen for a column of the base file, in the chain's own style.
Column chosen(QString const &name, QString const &definition) { return { name, definition, true, BaseFile }; }

// Definitions chosen for the base file.
Column key(QString const &name) { return chosen(name, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")); }
Column integer(QString const &name) { return chosen(name, QStringLiteral("integer(10)")); }
Column flag(QString const &name) { return chosen(name, QStringLiteral("BOOLEAN")); }
Column text(QString const &name, int length) { return chosen(name, QStringLiteral("varchar(%1)").arg(length)); }
Column longText(QString const &name) { return chosen(name, QStringLiteral("TEXT")); }
Column picture(QString const &name) { return chosen(name, QStringLiteral("BLOB")); }

QString foreignKey(QString const &column, QString const &table, QString const &referenced,
    QString const &action = QStringLiteral("CASCADE"))
{
    return QStringLiteral("FOREIGN KEY(%1) REFERENCES %2(%3) ON DELETE %4").arg(column, table, referenced, action);
}

QString foreignKey(QString const &column, QString const &table) { return foreignKey(column, table, column); }

// Column definitions of the chain that name the configuration.
QString const ConfigurationReference = QStringLiteral("INTEGER REFERENCES %1 ( %2) ON DELETE CASCADE NOT NULL")
                                           .arg(QLatin1String(db::Configuration), QLatin1String(db::id_configuration));
QString const ConfigurationKey = QStringLiteral("INTEGER PRIMARY KEY NOT NULL REFERENCES %1(%2) ON DELETE CASCADE")
                                     .arg(QLatin1String(db::Configuration), QLatin1String(db::id_configuration));
QString const SettingsKey = QStringLiteral("INTEGER PRIMARY KEY NOT NULL REFERENCES %1(%2) ON DELETE CASCADE")
                                .arg(QLatin1String(db::General_Settings), QLatin1String(db::id_settings));
QString const RequiredConfiguration = QStringLiteral("INTEGER NOT NULL REFERENCES %1(%2) ON DELETE CASCADE")
                                          .arg(QLatin1String(db::Configuration), QLatin1String(db::id_configuration));
QString const OptionalConfiguration = QStringLiteral("INTEGER(10) REFERENCES %1( %2 ) ON DELETE CASCADE")
                                          .arg(QLatin1String(db::Configuration), QLatin1String(db::id_configuration));

QList<Table> layerTables()
{
    return {
        { AbstractDatabase::TableInfos, Origin::DatabaseLayer, QString(),
            { given(QStringLiteral("Name"), QStringLiteral("varchar(20) NOT NULL UNIQUE")),
                given(QStringLiteral("Value"), QStringLiteral("varchar(250)")) },
            {} },
        { AbstractDatabase::TableModifications, Origin::DatabaseLayer, QString(),
            { given(AbstractDatabase::ColumnPrecedentVersion, QStringLiteral("varchar(10)")),
                given(AbstractDatabase::ColumnNewVersion, QStringLiteral("varchar(10)")),
                given(AbstractDatabase::ColumnModification, QStringLiteral("varchar(255)")) },
            {} },
    };
}

// Configuration, settings, payment, media, banner and connectivity tables.
QList<Table> settingsTables()
{
    QString const idConfiguration = QLatin1String(db::id_configuration);
    QString const configuration = QLatin1String(db::Configuration);
    QString const idSettings = QLatin1String(db::id_settings);
    QString const generalSettings = QLatin1String(db::General_Settings);
    QString const idMachineSettings = QLatin1String(db::id_machine_settings);
    QString const machineSettings = QLatin1String(db::Machine_Settings);
    QString const idCleaningSettings = QLatin1String(db::id_cleaning_settings);
    QString const cleaningSettings = QLatin1String(db::Cleaning_Settings);
    QString const toConfiguration = foreignKey(idConfiguration, configuration);
    QString const toSettings = foreignKey(idSettings, generalSettings);
    QString const toMachineSettings = foreignKey(idMachineSettings, machineSettings);
    QString const toCleaningSettings = foreignKey(idCleaningSettings, cleaningSettings);

    return {
        { configuration, Origin::BaseFile, BaseFile,
            { given(idConfiguration, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), BaseFile),
                given(db::label, QStringLiteral("varchar(55) NOT NULL"), BaseFile),
                given(db::description, QStringLiteral("varchar(255) NOT NULL"), BaseFile),
                given(db::categories_displayed, QStringLiteral("VARCHAR(1024)"), "1.20") },
            {} },
        { db::ConfigurationGroup_Infos, Origin::BaseFile, BaseFile,
            { text(db::label, 55), text(db::description, 255), longText(db::ZTSignature),
                given(db::last_config_id, QStringLiteral("INTEGER"), "1.18"),
                given(db::model_name, QStringLiteral("VARCHAR(50)"), "1.19"),
                given(db::connectivity_id, QStringLiteral("VARCHAR(50)"), "1.49") },
            {} },
        { AbstractDatabase::TableJsonSerializedSettings, Origin::Chain, "1.20",
            { given(AbstractDatabase::ColumnModuleSerializedSettings, QStringLiteral("Varchar(50)"), "1.20"),
                given(AbstractDatabase::ColumnDataSerializedSettings, QStringLiteral("Varchar(255)"), "1.20"),
                given(idConfiguration,
                    QStringLiteral("Integer(10) REFERENCES %1( %2 ) ON DELETE CASCADE")
                        .arg(configuration, idConfiguration),
                    "1.20") },
            { QStringLiteral("Primary Key (%1, %2)")
                    .arg(AbstractDatabase::ColumnModuleSerializedSettings, idConfiguration) } },
        { db::Typed_Strings, Origin::Chain, "1.13",
            { given(db::id_typed_strings, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.13"),
                given(db::typed_strings, QStringLiteral("varchar(50) NOT NULL"), "1.13"),
                given(db::string_type, QStringLiteral("integer(10) NOT NULL"), "1.13") },
            {} },
        { db::Typed_Strings_Translations, Origin::Chain, "1.13",
            { given(db::id_typed_strings, QStringLiteral("integer(10) NOT NULL"), "1.13"),
                given(db::language_id, QStringLiteral("integer(10) NOT NULL"), "1.13"),
                given(db::typed_strings_translation, QStringLiteral("varchar(50) NOT NULL"), "1.13") },
            { foreignKey(db::id_typed_strings, db::Typed_Strings) } },
        { generalSettings, Origin::BaseFile, BaseFile,
            { key(idSettings), integer(db::default_language), text(db::language_list, 255), flag(db::show_time),
                flag(db::show_boiler_temperature), flag(db::use_rss_feed), text(db::url_fixed_1_feed, 255),
                text(db::url_fixed_2_feed, 255), text(db::url_user_feed, 255), text(db::url_fixed_1_weather, 255),
                text(db::url_fixed_2_weather, 255), text(db::url_user_weather, 255), integer(db::url_index_feed),
                integer(db::url_index_weather), text(db::url_city_weather, 255), flag(db::show_counters_power_on),
                flag(db::show_beverages_price), text(db::customization_file, 50),
                given(db::weather_enabled, QStringLiteral("integer(1)"), "1.13"),
                given(idConfiguration, QStringLiteral("integer(10)"), "1.13"),
                given(db::default_language_Technical_UI, QStringLiteral("integer(10)"), "1.14"),
                given(db::user_access_management_enabled, QStringLiteral("integer(1) DEFAULT 1"), "1.14"),
                given(db::gui_package, QStringLiteral("varchar(50)"), "1.15"),
                given(db::is_videos_visible, QStringLiteral("integer(1)"), "1.17"),
                given(db::is_weather_visible, QStringLiteral("integer(1)"), "1.17"),
                given(db::is_news_visible, QStringLiteral("integer(1)"), "1.17"),
                given(db::is_options_visible, QStringLiteral("integer(1)"), "1.17"),
                given(db::automaticSummerTime, QStringLiteral("BOOLEAN"), "1.18"),
                given(db::is_fast_action_dialog_enabled, QStringLiteral("integer(1)"), "1.19"),
                given(db::force_erogation_no_cup, QStringLiteral("integer(1)"), "1.19"),
                given(db::buzzer_on_end_erogation, QStringLiteral("integer(1)"), "1.19"),
                given(db::access_in_menu_with_logo, QStringLiteral("BOOLEAN"), "1.21"),
                given(db::user_ui_lock_enabled, QStringLiteral("BOOLEAN(1)"), "1.31"),
                given(db::user_ui_lock_password, QStringLiteral("varchar(20)"), "1.31"),
                given(db::user_ui_unlock_password, QStringLiteral("varchar(20)"), "1.31"),
                given(db::user_ui_locked, QStringLiteral("varchar(20)"), "1.31"),
                given(db::language_choice_available, QStringLiteral("integer(1)"), "1.32"),
                given(db::self_service_mode, QStringLiteral("integer(1)"), "1.32"),
                given(db::show_nutritional_info, QStringLiteral("BOOLEAN"), "1.36"),
                given(db::show_recipe_nutritional_info, QStringLiteral("BOOL"), "1.39"),
                given(db::default_customization_file, QStringLiteral("varchar(50)"), "1.39"),
                given(db::show_tossani_footer_logo, QStringLiteral("BOOL"), "1.39"),
                given(db::global_allergens_info, QStringLiteral("TEXT"), "1.39"),
                given(db::homepage_playlist_id, QStringLiteral("INTEGER DEFAULT(-1)"), "1.40.01"),
                given(db::disabilityUIAllowed, QStringLiteral("BOOL DEFAULT(0)"), "1.40.01"),
                given(db::disabilityUIIsDefault, QStringLiteral("BOOL DEFAULT(0)"), "1.40.01"),
                given(db::disabled_mode_playlist_id, QStringLiteral("INTEGER DEFAULT(-1)"), "1.40.01"),
                given(db::webui_customization_file, QStringLiteral("VARCHAR(50)"), "1.40.01"),
                given(db::qrcode_mode, QStringLiteral("INTEGER DEFAULT 0"), "1.41"),
                given(db::is_webviews_enabled, QStringLiteral("BOOLEAN"), "1.41"),
                given(db::is_webviews_show_on_all_erogation, QStringLiteral("BOOLEAN"), "1.41"),
                given(db::is_webviews_screensaver_enabled, QStringLiteral("BOOLEAN"), "1.41"),
                given(db::is_webview_url_screensaver, QStringLiteral("TEXT"), "1.41"),
                given(db::is_rssfeeds_show_on_all_erogation, QStringLiteral("BOOLEAN"), "1.41"),
                given(db::deliveries_before_showing_questionnaire, QStringLiteral("INTEGER"), "1.42"),
                given(db::enable_orbix, QStringLiteral("BOOL DEFAULT(0)"), "1.42"),
                given(db::price_ui_visibility, QStringLiteral("INTEGER DEFAULT(0)"), "1.45"),
                given(db::product_name_mode, QStringLiteral("INTEGER"), "1.45"),
                given(db::webui_appimage_file, QStringLiteral("VARCHAR(50)"), "1.45"),
                given(db::webcam_enabled, QStringLiteral("BOOLEAN DEFAULT false"), "1.46"),
                given(db::ntp_enabled, QStringLiteral("BOOLEAN DEFAULT false"), "1.46"),
                given(db::bluered_manager_enabled, QStringLiteral("BOOLEAN(0)"), "1.49"),
                given(db::exit_menu_timer_timeout, QStringLiteral("INTEGER"), "1.54"),
                given(db::tossani_filters_button_displayed, QStringLiteral("BOOL DEFAULT(1)"), "1.55") },
            { toConfiguration } },
        { db::Feed, Origin::BaseFile, BaseFile, { key(db::id_feed), integer(idSettings), text(db::fixed_string, 255) },
            { toSettings } },
        { db::ScreenSaver, Origin::BaseFile, BaseFile,
            { key(db::id_ScreenSaver), integer(idSettings), flag(db::enableScreenSaver), integer(db::timeScreenSaver),
                given(db::id_playlist, QStringLiteral("integer(10)"), "1.17") },
            { toSettings } },
        { db::Operator_Info, Origin::BaseFile, BaseFile,
            { key(db::id_operator_info), integer(idSettings), text(db::service_number, 50),
                text(db::technician_name, 50), flag(db::show_number_on_blocking_failures),
                flag(db::show_number_on_not_blocking_failures), flag(db::show_tech_name_on_blocking_failures),
                flag(db::show_tech_name_on_not_blocking_failures),
                given(db::show_number_on_all_blocking_failures, QStringLiteral("BOOLEAN"), "1.17"),
                given(db::show_tech_name_on_all_blocking_failures, QStringLiteral("BOOLEAN"), "1.17") },
            { toSettings } },
        { db::User_Access, Origin::BaseFile, BaseFile,
            { text(db::users, 50), integer(db::action), integer(idConfiguration) }, { toConfiguration } },
        { db::Users_Settings, Origin::BaseFile, BaseFile,
            { integer(db::id_user), text(db::user_label, 50), text(db::user_password, 50), integer(idConfiguration) },
            { toConfiguration } },
        { db::Technical_Menu_Favorite, Origin::BaseFile, BaseFile,
            { integer(db::id_user), integer(idConfiguration),
                given(db::action, QStringLiteral("integer(10)"), "1.13") },
            { toConfiguration } },
        { machineSettings, Origin::BaseFile, BaseFile,
            { given(idMachineSettings, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), BaseFile),
                given(db::boiler_temperature, QStringLiteral("integer(10) NOT NULL"), BaseFile),
                given(db::boiler_min_temperature, QStringLiteral("integer(10) NOT NULL"), BaseFile),
                given(db::idle_time_before_max_temperature, QStringLiteral("integer(10) NOT NULL"), BaseFile),
                given(db::boiler_max_temperature, QStringLiteral("integer(10) NOT NULL"), BaseFile),
                given(db::waste_bucket_full, QStringLiteral("integer(10) NOT NULL"), BaseFile),
                given(db::waste_bucket_warning, QStringLiteral("integer(10) NOT NULL"), BaseFile),
                given(db::fan_mode, QStringLiteral("integer(1) NOT NULL"), BaseFile),
                given(db::tank, QStringLiteral("integer(10) NOT NULL"), BaseFile),
                given(db::boiler_stream_temperature, QStringLiteral("integer(10) NOT NULL"), BaseFile),
                given(db::boiler_stream_min, QStringLiteral("integer(10) NOT NULL"), BaseFile),
                given(db::boiler_stream_max, QStringLiteral("integer(10) NOT NULL"), BaseFile),
                given(db::time_to_max_T, QStringLiteral("integer(10) NOT NULL"), BaseFile),
                given(db::next_maintenance_count, QStringLiteral("integer(10) NOT NULL"), BaseFile),
                given(db::next_maintenance_time, QStringLiteral("integer(10) NOT NULL"), BaseFile),
                given(db::mixer_unpack, QStringLiteral("integer(10)"), BaseFile),
                given(db::cup_sensor_sensibility, QStringLiteral("integer(10)"), BaseFile),
                given(db::backlight, QStringLiteral("integer(10)"), "1.13"),
                given(idConfiguration, QStringLiteral("integer(10)"), "1.13"),
                given(db::cpu_fan_manage, QStringLiteral("BOOLEAN"), "1.16"),
                given(db::maintenance_enable, QStringLiteral("BOOLEAN"), "1.18"),
                given(db::milk_filling_dose, QStringLiteral("INTEGER"), "1.21"),
                given(db::thresold_esTlow_failure_solved, QStringLiteral("INTEGER"), "1.21"),
                given(db::fan_duration, QStringLiteral("INTEGER"), "1.21.05"),
                given(db::boiler_boost_type, QStringLiteral("INTEGER"), "1.22"),
                given(db::cup_dispenser_waiting_time, QStringLiteral("INTEGER"), "1.22"),
                given(db::boiler_boost_instant_type, QStringLiteral("INTEGER"), "1.23"),
                given(db::boost_espresso_vdose, QStringLiteral("BOOLEAN"), "1.28"),
                given(db::boost_espresso_water, QStringLiteral("BOOLEAN"), "1.28"),
                given(db::maintenance_tossani_enable, QStringLiteral("BOOLEAN"), "1.39"),
                given(db::next_maintenance_tossani_count, QStringLiteral("INTEGER"), "1.39"),
                given(db::boost_tossani, QStringLiteral("BOOLEAN"), "1.39"),
                given(db::contrast, QStringLiteral("INTEGER(3)"), "1.43"),
                given(db::speaker_volume, QStringLiteral("INTEGER DEFAULT(-1)"), "1.49"),
                given(db::installation_in_quote, QStringLiteral("BOOLEAN"), "1.51"),
                given(db::capsule_type, QStringLiteral("INTEGER"), "1.52") },
            { toConfiguration } },
        { db::Physical_Machine, Origin::BaseFile, BaseFile,
            { key(db::id_physical_machine), flag(db::cup_catcher), flag(db::has_moving_cup_holder_arm),
                flag(db::has_cup_7oz), flag(db::has_cup_12oz), flag(db::has_brewer1), flag(db::has_brewer2),
                flag(db::has_tea_brewer), flag(db::has_fresh_milk), flag(db::has_roast_and_ground_doser1),
                flag(db::has_roast_and_ground_doser2), integer(db::door_type), flag(db::has_cold_unit),
                flag(db::has_jug), flag(db::has_volumetric_counter), integer(db::calibration_flow_meter_k_input),
                flag(db::has_cup_light_always_on), flag(db::has_espresso_boiler), flag(db::has_instant_boiler),
                flag(db::has_stream_boiler), flag(db::has_coin),
                given(idConfiguration, QStringLiteral("integer(10)"), "1.13"),
                given(db::has_q6100horeca, QStringLiteral("integer(10)"), "1.13"),
                given(db::k_espresso_cal_factor, QStringLiteral("integer(10)"), "1.13"),
                given(db::has_2nd_hotwater, QStringLiteral("BOOLEAN"), "1.18"),
                given(db::has_cold_water_co2, QStringLiteral("BOOLEAN"), "1.18"),
                given(db::has_cold_water_still, QStringLiteral("BOOLEAN"), "1.18"),
                given(db::cold_unit_can_id, QStringLiteral("INTEGER"), "1.19"),
                given(db::cup_sensor, QStringLiteral("integer(10)"), "1.20"),
                given(db::instant_low_speed_dose_calibration, QStringLiteral("INTEGER"), "1.20"),
                given(db::instant_low_medium_pwm, QStringLiteral("INTEGER"), "1.20"),
                given(db::instant_high_speed_dose_calibration, QStringLiteral("INTEGER"), "1.20"),
                given(db::instant_high_medium_pwm, QStringLiteral("INTEGER"), "1.20"),
                given(db::has_decaf_switch, QStringLiteral("BOOLEAN"), "1.21"),
                given(db::milk_low_speed_dose_calibration, QStringLiteral("INTEGER"), "1.21.04"),
                given(db::milk_low_medium_pwm, QStringLiteral("INTEGER"), "1.21.04"),
                given(db::milk_high_speed_dose_calibration, QStringLiteral("INTEGER"), "1.21.04"),
                given(db::milk_high_medium_pwm, QStringLiteral("INTEGER"), "1.21.04"),
                given(db::has_milk_level, QStringLiteral("BOOLEAN"), "1.23"),
                given(db::has_espresso_for_instant_boiler, QStringLiteral("BOOLEAN"), "1.30"),
                given(db::has_air_break, QStringLiteral("BOOLEAN"), "1.32"),
                given(db::has_dual_cup, QStringLiteral("BOOLEAN"), "1.33"),
                given(db::has_nozzle, QStringLiteral("INTEGER"), "1.33"),
                given(db::has_dual_stirrer, QStringLiteral("BOOLEAN"), "1.34"),
                given(db::has_syrup, QStringLiteral("INTEGER"), "1.35"),
                given(db::has_tossani_brewer, QStringLiteral("BOOLEAN"), "1.39"),
                given(db::has_multicup, QStringLiteral("BOOL DEFAULT(0)"), "1.46"),
                given(db::has_newfenzo_stirrer, QStringLiteral("BOOL DEFAULT(1)"), "1.54"),
                given(db::is_semiautomatic, QStringLiteral("BOOL DEFAULT(0)"), "1.56"),
                given(db::has_vacuum, QStringLiteral("BOOL DEFAULT(0)"), "1.56") },
            { toConfiguration } },
        { db::Espresso_Settings, Origin::BaseFile, BaseFile,
            { key(db::id_espresso_settings), integer(db::calibration_Q6100_1), integer(db::calibration_Q6100_2),
                integer(db::calibration_grinder_1), integer(db::calibration_grinder_2), flag(db::has_auto_adj_grinder1),
                flag(db::has_auto_adj_grinder2), integer(db::infusion_time_grinder1),
                integer(db::infusion_time_grinder2), integer(db::infusion_dose_grinder1),
                integer(db::infusion_dose_grinder2), integer(db::tacho_movement), flag(db::wait_cup_before_es_sel),
                flag(db::empty_check_coffee), flag(db::init_group_on_door_open), flag(db::grinder_sensor),
                integer(db::q6100_configuration_flags), integer(db::position_for_grinder1),
                integer(db::position_for_grinder2), given(idMachineSettings, QStringLiteral("integer(10)"), "1.13"),
                given(db::pregrinding, QStringLiteral("BOOLEAN"), "1.16"),
                given(db::brewer_init_on_boot, QStringLiteral("BOOLEAN"), "1.23"),
                given(db::dose_variation, QStringLiteral("BOOLEAN"), "1.23"),
                given(db::drop_coffee_on_brewer_rinse, QStringLiteral("BOOLEAN"), "1.32"),
                given(db::espresso_brewer_type, QStringLiteral("INTEGER"), "1.32"),
                given(db::grinder_sensor_advanced, QStringLiteral("BOOLEAN"), "1.39"),
                given(db::infusion_powderdose_grinder1, QStringLiteral("INTEGER"), "1.42"),
                given(db::infusion_powderdose_grinder2, QStringLiteral("INTEGER"), "1.42"),
                given(db::infusion_current_grinder1, QStringLiteral("INTEGER"), "1.42"),
                given(db::infusion_current_grinder2, QStringLiteral("INTEGER"), "1.42") },
            { toMachineSettings } },
        { db::Energy_Saving_Settings, Origin::BaseFile, BaseFile,
            { key(db::id_energy_saving_settings), flag(db::enable), integer(db::wake_up_time),
                integer(db::wake_up_time_from_soft), integer(db::boiler_temperature_soft_mode),
                integer(db::time_to_soft_mode), flag(db::light_enable_soft_mode),
                integer(db::boiler_temperature_deep_mode), flag(db::light_enable_deep_mode),
                integer(db::limit_of_selections_self_learning_mode), flag(db::light_enable_off_mode),
                integer(db::wake_up_time_from_deep), integer(db::display_contrast_value_soft),
                integer(db::display_contrast_value_deep), integer(db::display_contrast_value_off),
                integer(db::wake_up_time_from_off), given(idMachineSettings, QStringLiteral("integer(10)"), "1.13"),
                given(db::boiler_temperature_soft_mode_instant, QStringLiteral("INTEGER"), "1.21"),
                given(db::boiler_temperature_soft_mode_steam, QStringLiteral("INTEGER"), "1.21"),
                given(db::boiler_temperature_deep_mode_instant, QStringLiteral("INTEGER"), "1.21"),
                given(db::boiler_temperature_deep_mode_steam, QStringLiteral("INTEGER"), "1.21"),
                given(db::Switch_off_the_boiler, QStringLiteral("BOOLEAN"), "1.32"),
                given(db::Switch_off_the_fan, QStringLiteral("BOOLEAN DEFAULT FALSE"), "1.56") },
            { toMachineSettings } },
        // The time bands' own id is no key: the loaders never take it from an insert.
        { db::Energy_Saving_State, Origin::BaseFile, BaseFile,
            { integer(db::id_time_energy), integer(db::id_energy_saving_settings), integer(db::time),
                text(db::day, 255), integer(db::energy_mode) },
            { foreignKey(db::id_energy_saving_settings, db::Energy_Saving_Settings) } },
        { cleaningSettings, Origin::BaseFile, BaseFile,
            { key(idCleaningSettings), flag(db::enable_automatic_cleaning),
                given(idMachineSettings, QStringLiteral("integer(10)"), "1.13") },
            { toMachineSettings } },
        { db::Time_Cleaning, Origin::BaseFile, BaseFile,
            { key(db::id_time_cleaning), integer(idCleaningSettings), integer(db::start), text(db::days, 255),
                integer(db::cleaning_mode), given(db::enabled_mixers, QStringLiteral("INTEGER"), "1.39") },
            { toCleaningSettings } },
        { db::Warning_Cleaning, Origin::BaseFile, BaseFile,
            { key(db::id_warning), integer(idCleaningSettings), flag(db::enable), integer(db::delta_time),
                integer(db::delta_cup), flag(db::machine_block), integer(db::module_cleaning) },
            { toCleaningSettings } },
        { db::Lights, Origin::BaseFile, BaseFile,
            { key(db::id_lights_settings), integer(idMachineSettings), flag(db::coffee_canister_light_state),
                flag(db::door_light_state), flag(db::cup_light_state), integer(db::cup_light_on_delay_after_dispensing),
                given(db::door_light_state_in_out_of_service, QStringLiteral("BOOLEAN"), "1.23"),
                given(db::uvc_light_state, QStringLiteral("BOOLEAN"), "1.56") },
            { toMachineSettings } },
        { db::instant_settings, Origin::Chain, "1.19",
            { given(db::instant_settings_id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.19"),
                given(db::boiler_instant_temperature, QStringLiteral("INTEGER"), "1.19"),
                given(db::boiler_instant_delta_t, QStringLiteral("INTEGER"), "1.19"),
                given(db::delivery_low_limit_temperature, QStringLiteral("INTEGER"), "1.19"),
                given(db::time_for_delta_circ, QStringLiteral("INTEGER"), "1.19"),
                given(db::circulation_time, QStringLiteral("INTEGER"), "1.19"),
                given(db::recirculation_speed, QStringLiteral("INTEGER"), "1.19"),
                given(db::time_for_minor_water_leakage, QStringLiteral("INTEGER"), "1.19"),
                given(db::time_for_serious_water_leakage, QStringLiteral("INTEGER"), "1.19"),
                given(idMachineSettings, QStringLiteral("INTEGER NOT NULL"), "1.19"),
                given(db::extra_recirculation_time, QStringLiteral("INTEGER"), "1.19"),
                given(db::thresold_instant_Tlow_failure_solved, QStringLiteral("INTEGER"), "1.21") },
            { toMachineSettings } },
        { db::Tea_Brewer_Settings, Origin::Chain, "1.16",
            { given(db::tea_brewer_settings_id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.16"),
                given(db::opening_speed, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::closing_speed, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::closing_dispensing_speed, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::k_drink_speed_loss, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::k_grams_speed_loss, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::low_pass_filter_tau, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::piston_time, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::current_threshold_opening_end, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::current_threshold_closing_end, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::current_threshold_opening, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::current_threshold_closing, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::powder_threshold_grams, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::water_loss_in_cake, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::scraper_delay, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::splash_pause, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::empty_speed, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::second_scraper_enable, QStringLiteral("INTEGER(1) NOT NULL"), "1.16"),
                given(db::anti_splash_enable, QStringLiteral("INTEGER(1) NOT NULL"), "1.16"),
                given(db::auto_adjust_enable, QStringLiteral("INTEGER(1) NOT NULL"), "1.16"),
                given(db::write_warnings_enable, QStringLiteral("INTEGER(1) NOT NULL"), "1.16"),
                given(db::sustain_opening_enable, QStringLiteral("INTEGER(1) NOT NULL"), "1.16"),
                given(idMachineSettings, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(db::tea_brewer_rest_position, QStringLiteral("INTEGER DEFAULT(0)"), "1.40.01") },
            { toMachineSettings } },
        { db::Stats_Audit_Settings, Origin::Chain, "1.16",
            { given(db::stats_audit_settings_id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.16"),
                given(idConfiguration, ConfigurationReference, "1.16"),
                given(db::slave_protocol, QStringLiteral("INTEGER NOT NULL DEFAULT 0"), "1.16"),
                given(db::evadts_mode, QStringLiteral("INTEGER"), "1.17"),
                given(db::baudrate, QStringLiteral("INTEGER"), "1.17"),
                given(db::passcode, QStringLiteral("INTEGER"), "1.17"),
                given(db::secucode, QStringLiteral("INTEGER"), "1.17"),
                given(db::use_select_flag, QStringLiteral("BOOLEAN"), "1.17"),
                given(db::master_protocol, QStringLiteral("INTEGER"), "1.17"),
                given(db::master_evadts_mode, QStringLiteral("INTEGER"), "1.17"),
                given(db::master_baudrate, QStringLiteral("INTEGER"), "1.17"),
                given(db::master_passcode, QStringLiteral("INTEGER"), "1.17"),
                given(db::master_secucode, QStringLiteral("INTEGER"), "1.17"),
                given(db::master_use_select_flag, QStringLiteral("BOOLEAN"), "1.17"),
                given(db::limit_block_size, QStringLiteral("BOOLEAN"), "1.19"),
                given(db::extend_ack_timeout, QStringLiteral("BOOLEAN"), "1.20"),
                given(db::synchronize_date, QStringLiteral("BOOLEAN"), "1.21") },
            {} },
        { db::Cup_Type, Origin::Chain, "1.19",
            { given(db::id_cup_type, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.19"),
                given(db::name, QStringLiteral("varchar(50)"), "1.19"),
                given(db::quantity, QStringLiteral("INTEGER(10)"), "1.19"),
                given(db::icon_source, QStringLiteral("BLOB"), "1.19"),
                given(idConfiguration, OptionalConfiguration, "1.19") },
            {} },
        { db::Cup_Type_Settings, Origin::Chain, "1.19",
            { given(db::id_cup_type_settings, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.19"),
                given(db::show_icon, QStringLiteral("INTEGER(1)"), "1.19"),
                given(db::show_name, QStringLiteral("INTEGER(1)"), "1.19"),
                given(db::show_in_customization_screen, QStringLiteral("INTEGER(1)"), "1.19"),
                given(db::unit, QStringLiteral("INTEGER(10)"), "1.19"),
                given(idConfiguration, OptionalConfiguration, "1.19") },
            {} },
        { db::Multicup_Cup_Type, Origin::Chain, "1.46",
            { given(db::id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.46"),
                given(db::name, QStringLiteral("VARCHAR NOT NULL"), "1.46"),
                given(db::gripper_position, QStringLiteral("INTEGER NOT NULL"), "1.46"),
                given(db::configuration_id, QStringLiteral("INTEGER NOT NULL"), "1.46"),
                given(db::read_only, QStringLiteral("BOOL DEFAULT(0)"), "1.46") },
            { foreignKey(db::configuration_id, configuration, idConfiguration) } },
        { db::Multicup_Column, Origin::Chain, "1.46",
            { given(db::id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.46"),
                given(db::column_number, QStringLiteral("INTEGER NOT NULL"), "1.46"),
                given(db::cup_id, QStringLiteral("INTEGER DEFAULT(NULL)"), "1.46"),
                given(db::connections, QStringLiteral("VARCHAR(51)"), "1.46"),
                given(db::configuration_id, QStringLiteral("INTEGER NOT NULL"), "1.46"),
                given(db::use_electromagnet, QStringLiteral("BOOL DEFAULT(1)"), "1.46") },
            { foreignKey(db::cup_id, db::Multicup_Cup_Type, db::id, QStringLiteral("SET NULL")),
                foreignKey(db::configuration_id, configuration, idConfiguration) } },
        { db::QuickSelection_Settings, Origin::Chain, "1.46",
            { given(idSettings, SettingsKey, "1.46"),
                given(db::quickselection_enabled, QStringLiteral("BOOL DEFAULT(0)"), "1.46"),
                given(db::quickselection_warning_delay, QStringLiteral("INTEGER DEFAULT(3)"), "1.46"),
                given(db::next_free_offset, QStringLiteral("INTEGER DEFAULT(0)"), "1.46"),
                given(db::offsets_modification_date, QString(), "1.46") },
            {} },
        { db::DirectSelection_Settings, Origin::Chain, "1.46",
            { given(idSettings, SettingsKey, "1.46"),
                given(db::selection_mode_setup, QStringLiteral("INTEGER DEFAULT(0)"), "1.46"),
                given(db::use_sugar_preselection, QStringLiteral("BOOL DEFAULT(0)"), "1.46"),
                given(db::default_sugar_preselection, QStringLiteral("INTEGER DEFAULT(-1)"), "1.46"),
                given(db::return_to_direct_selection_time_minutes, QStringLiteral("INTEGER DEFAULT(0)"), "1.46") },
            {} },
        { db::Orbix_Settings, Origin::Chain, "1.48",
            { given(idSettings, SettingsKey, "1.48"),
                given(db::enable_orbix, QStringLiteral("BOOL DEFAULT(0)"), "1.48"),
                given(db::remote_app_reboot_enabled, QStringLiteral("BOOL DEFAULT(0)"), "1.48"),
                given(db::remote_machine_reboot_enabled, QStringLiteral("BOOL DEFAULT(0)"), "1.48"),
                given(db::remote_reset_failures_enabled, QStringLiteral("BOOL DEFAULT(0)"), "1.48") },
            {} },
        { db::Dadd_Settings, Origin::Chain, "1.48",
            { given(idConfiguration, ConfigurationKey, "1.48"),
                given(db::dadd_enabled, QStringLiteral("BOOL DEFAULT(0)"), "1.48"),
                given(db::auto_close_timeout_in_seconds, QStringLiteral("INTEGER DEFAULT(15)"), "1.48"),
                given(db::auto_close_with_cup_sensor_timeout_in_seconds, QStringLiteral("INTEGER DEFAULT(3)"), "1.48"),
                given(db::move_after_upper_micro_time_in_milliseconds, QStringLiteral("INTEGER DEFAULT(0)"), "1.49"),
                given(db::move_after_lower_micro_time_in_milliseconds, QStringLiteral("INTEGER DEFAULT(0)"), "1.49"),
                given(db::auto_close_antiplay_timeout_in_seconds, QStringLiteral("INTEGER DEFAULT(30)"), "1.49"),
                given(db::device_model, QStringLiteral("INTEGER DEFAULT(2)"), "1.51"),
                given(db::always_show_open_button, QStringLiteral("BOOL DEFAULT(0)"), "1.51") },
            {} },
        { db::Loyalty_Settings, Origin::Chain, "1.51",
            { given(idConfiguration, ConfigurationKey, "1.51"),
                given(db::enabled, QStringLiteral("BOOL DEFAULT(0)"), "1.51"),
                given(db::enabled_for_grains, QStringLiteral("BOOL DEFAULT(0)"), "1.51"),
                given(db::use_test_env, QStringLiteral("BOOL DEFAULT(1)"), "1.51"),
                given(db::first_loyalty_date, QStringLiteral("UNSIGNED BIG INT DEFAULT 0"), "1.51"),
                given(db::second_loyalty_date, QStringLiteral("UNSIGNED BIG INT DEFAULT 0"), "1.51"),
                given(db::loyalty_validity_text, QStringLiteral("TEXT"), "1.51"),
                given(db::loyalty_info_text, QStringLiteral("TEXT"), "1.51") },
            {} },
        { db::Payment_Settings, Origin::Chain, "1.14",
            { given(db::id_payment_settings, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.14"),
                given(idConfiguration, ConfigurationReference, "1.14"),
                given(db::immediateChange, QStringLiteral("BOOLEAN NOT NULL"), "1.14"),
                given(db::decimalPoint, QStringLiteral("INTEGER NOT NULL"), "1.14"),
                given(db::reservationTime, QStringLiteral("INTEGER NOT NULL"), "1.14"),
                given(db::multivend, QStringLiteral("BOOLEAN NOT NULL"), "1.14"),
                given(db::obligationToBuy, QStringLiteral("BOOLEAN NOT NULL"), "1.14"),
                given(db::currency, QStringLiteral("VARCHAR NOT NULL"), "1.14"),
                given(db::overpayReset, QStringLiteral("BOOLEAN NOT NULL"), "1.14"),
                given(db::overpayTimeout, QStringLiteral("NOT NULL"), "1.14"),
                given(db::exactChangeAlgorithm, QStringLiteral("INTEGER NOT NULL"), "1.14"),
                given(db::maximumChange, QStringLiteral("INTEGER"), "1.14"),
                given(db::coinTubeLevelA, QStringLiteral("INTEGER"), "1.14"),
                given(db::coinTubeLevelB, QStringLiteral("INTEGER"), "1.14"),
                given(db::coinTubeLevelC, QStringLiteral("INTEGER"), "1.14"),
                given(db::cashlessPrivate, QStringLiteral("BOOLEAN"), "1.15"),
                given(db::cashlessSaleManagement, QStringLiteral("BOOLEAN"), "1.15"),
                given(db::cashlessSale, QStringLiteral("integer(10)"), "1.15"),
                given(db::cashlessRevalue, QStringLiteral("BOOLEAN"), "1.15"),
                given(db::cashlessFirstPriceListId, QStringLiteral("integer(10)"), "1.15"),
                given(db::cashlessSecondDevice, QStringLiteral("BOOLEAN"), "1.15"),
                given(db::validatorEnabled, QStringLiteral("BOOLEAN"), "1.15"),
                given(db::ProtocolSelection, QStringLiteral("varchar(50)"), "1.15"),
                given(db::billRevalueOnly, QStringLiteral("BOOLEAN"), "1.16"),
                given(db::billEscrowPosition, QStringLiteral("BOOLEAN"), "1.16"),
                given(db::freevend_code_enabled, QStringLiteral("BOOLEAN"), "1.18"),
                given(db::freevend_single_code, QStringLiteral("varchar(20)"), "1.18"),
                given(db::freevend_code, QStringLiteral("varchar(20)"), "1.18"),
                given(db::executiveType, QStringLiteral("INTEGER"), "1.18"),
                given(db::executiveAlignmentType, QStringLiteral("INTEGER"), "1.18"),
                given(db::cashlessAcceptUndefCredit, QStringLiteral("BOOLEAN"), "1.18"),
                given(db::always_idle_cashless1, QStringLiteral("BOOLEAN"), "1.26"),
                given(db::always_idle_cashless2, QStringLiteral("BOOLEAN"), "1.26"),
                given(db::alternativePayout, QStringLiteral("BOOLEAN"), "1.26"),
                given(db::own_cup_discount, QStringLiteral("INTEGER"), "1.36"),
                given(db::own_cup_line_discount, QStringLiteral("INTEGER"), "1.36"),
                given(db::cashlessNumOfRows, QStringLiteral("integer(1)"), "1.36"),
                given(db::fake_always_idle_cashless1, QStringLiteral("BOOLEAN"), "1.36"),
                given(db::fake_always_idle_cashless2, QStringLiteral("BOOLEAN"), "1.36"),
                given(db::cashlessMinMsgDelay, QStringLiteral("integer"), "1.36"),
                given(db::close_session_on_vend_denied_cashless1, QStringLiteral("BOOLEAN"), "1.39"),
                given(db::close_session_on_vend_denied_cashless2, QStringLiteral("BOOLEAN"), "1.39"),
                given(db::always_send_mdb_cashsale, QStringLiteral("BOOLEAN"), "1.42"),
                given(db::audit_device_enabled, QStringLiteral("BOOLEAN DEFAULT false"), "1.45"),
                given(db::tavloEnabled, QStringLiteral("BOOLEAN DEFAULT false"), "1.48"),
                given(db::receipt_qrcode_enabled, QStringLiteral("BOOLEAN DEFAULT(0)"), "1.48"),
                given(db::receipt_qrcode_show_time, QStringLiteral("INTEGER(10) DEFAULT(5)"), "1.48"),
                given(db::receipt_qrcode_wait_time, QStringLiteral("INTEGER(10) DEFAULT(5)"), "1.48"),
                given(db::cashless_default_price_list, QStringLiteral("INTEGER DEFAULT(0)"), "1.50"),
                given(db::cashless2_default_price_list, QStringLiteral("INTEGER DEFAULT(0)"), "1.50"),
                given(db::cashless_update_price_list, QStringLiteral("BOOLEAN DEFAULT(1)"), "1.50"),
                given(db::remote_sel_cashless1, QStringLiteral("BOOLEAN DEFAULT(0)"), "1.52"),
                given(db::remote_sel_cashless2, QStringLiteral("BOOLEAN DEFAULT(0)"), "1.52"),
                given(db::coinTubeLevelD, QStringLiteral("INTEGER"), "1.56"),
                given(db::coinTubeLevelE, QStringLiteral("INTEGER"), "1.56"),
                given(db::coinTubeLevelF, QStringLiteral("INTEGER"), "1.56"),
                given(db::maximumCashCredit, QStringLiteral("INTEGER DEFAULT 3000"), "1.56"),
                given(db::maximumCashlessCredit, QStringLiteral("INTEGER DEFAULT 3000"), "1.56") },
            {} },
        { db::Payment_Cash_Settings, Origin::Chain, "1.14",
            { given(db::id_payment_cash_settings, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.14"),
                given(idConfiguration, ConfigurationReference, "1.14"),
                given(db::tokenType, QStringLiteral("INTEGER NOT NULL"), "1.14"),
                given(db::tokenId, QStringLiteral("INTEGER NOT NULL"), "1.14"),
                given(db::tokenValue, QStringLiteral("INTEGER NOT NULL"), "1.14"),
                given(db::tokenAccepted, QStringLiteral("BOOLEAN NOT NULL"), "1.14"),
                given(db::tokenReturned, QStringLiteral("BOOLEAN NOT NULL"), "1.14"),
                given(db::tokenLevel, QStringLiteral("INTEGER NOT NULL"), "1.14"),
                given(db::tokenExactChange, QStringLiteral("BOOLEAN NOT NULL"), "1.14") },
            {} },
        { db::Payment_Saving_State, Origin::Chain, "1.18",
            { given(db::id_payment_time_band, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.18"),
                given(db::time, QStringLiteral("integer(10)"), "1.18"),
                given(db::day, QStringLiteral("varchar(255)"), "1.18"),
                given(db::mode, QStringLiteral("integer(10)"), "1.18"),
                given(db::id_payment_settings, QStringLiteral("integer(10)"), "1.18") },
            { foreignKey(db::id_payment_settings, db::Payment_Settings) } },
        { db::Playlist, Origin::Chain, "1.17",
            { given(db::id_playlist, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.17"),
                given(db::name, QStringLiteral("VARCHAR(50)"), "1.17"),
                given(db::random, QStringLiteral("BOOLEAN"), "1.17"),
                given(db::active, QStringLiteral("BOOLEAN DEFAULT(0)"), "1.40.01"),
                given(db::type_flag, QStringLiteral("INTEGER DEFAULT(0)"), "1.40.01"),
                given(db::management_option, QStringLiteral("INTEGER DEFAULT(0)"), "1.40.01"),
                given(db::data, QStringLiteral("TEXT"), "1.41"),
                given(db::uuid, QStringLiteral("VARCHAR(50)"), "1.56") },
            {} },
        { db::Playlist_Media, Origin::Chain, "1.17",
            { given(db::id_playlist_media, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.17"),
                given(db::type, QStringLiteral("integer(10)"), "1.17"),
                given(db::time, QStringLiteral("integer(10)"), "1.17"),
                given(db::source, QStringLiteral("varchar(255)"), "1.17"),
                given(db::id_playlist, QStringLiteral("integer(10)"), "1.17"),
                given(db::order_media, QStringLiteral("INTEGER(10)"), "1.17"),
                given(db::uuid, QStringLiteral("VARCHAR(50)"), "1.56") },
            { foreignKey(db::id_playlist, db::Playlist) } },
        { db::Banner_Model, Origin::Chain, "1.51",
            { given(db::id_banner_model, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.51"),
                given(idConfiguration, RequiredConfiguration, "1.51"),
                given(db::banner_conf, QStringLiteral("INTEGER"), "1.51") },
            { QStringLiteral("UNIQUE(%1, %2)").arg(idConfiguration, QLatin1String(db::banner_conf)) } },
        { db::Banner_Entity, Origin::Chain, "1.51",
            { given(db::id_entity, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.51"),
                given(db::id_banner_model,
                    QStringLiteral("INTEGER NOT NULL REFERENCES %1(%2) ON DELETE CASCADE")
                        .arg(QLatin1String(db::Banner_Model), QLatin1String(db::id_banner_model)),
                    "1.51"),
                given(db::image, QStringLiteral("BLOB"), "1.51") },
            {} },
        { db::Banner_TextField, Origin::Chain, "1.51",
            { given(db::id_text_field, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.51"),
                given(db::id_entity,
                    QStringLiteral("INTEGER NOT NULL REFERENCES %1(%2) ON DELETE CASCADE")
                        .arg(QLatin1String(db::Banner_Entity), QLatin1String(db::id_entity)),
                    "1.51"),
                given(db::text, QStringLiteral("VARCHAR(50) NOT NULL"), "1.51"),
                given(db::color, QStringLiteral("VARCHAR(7) NOT NULL"), "1.51"),
                given(db::bold, QStringLiteral("BOOL NOT NULL"), "1.51"),
                given(db::font_size, QStringLiteral("INTEGER NOT NULL"), "1.51"),
                given(db::text_width, QStringLiteral("INTEGER NOT NULL"), "1.51"),
                given(db::position_x, QStringLiteral("INTEGER NOT NULL"), "1.51"),
                given(db::position_y, QStringLiteral("INTEGER NOT NULL"), "1.51"),
                given(db::align_h_center, QStringLiteral("BOOL DEFAULT(1)"), "1.51"),
                given(db::font_family_name, QStringLiteral("VARCHAR(50)"), "1.51") },
            {} },
        { db::UserManual_QRCodes, Origin::Chain, "1.51",
            { given(db::title, QStringLiteral("VARCHAR(255)"), "1.51"),
                given(db::data, QStringLiteral("TEXT"), "1.51") },
            {} },
        { db::Webviews_Urls, Origin::Chain, "1.41",
            { given(db::id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.41"),
                given(idConfiguration, ConfigurationReference, "1.41"),
                given(db::protocol, QStringLiteral("INTEGER NOT NULL"), "1.41"),
                given(db::path, QStringLiteral("TEXT"), "1.41") },
            {} },
        { db::Connectivity_File_Download, Origin::Chain, "1.41",
            { given(db::id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.41"),
                given(db::uuid, QStringLiteral("VARCHAR(36)"), "1.41"),
                given(db::status, QStringLiteral("INTEGER NOT NULL"), "1.41"),
                given(db::source, QStringLiteral("INTEGER NOT NULL"), "1.41"),
                given(db::start, QStringLiteral("INTEGER NOT NULL"), "1.41"),
                given(db::end, QStringLiteral("INTEGER NOT NULL"), "1.41"),
                given(db::file_uuid, QStringLiteral("VARCHAR(36) NOT NULL"), "1.41"),
                given(db::file_url, QStringLiteral("TEXT NOT NULL"), "1.41"),
                given(db::file_destination, QStringLiteral("TEXT NOT NULL"), "1.41"),
                given(db::file_size, QStringLiteral("INTEGER NOT NULL"), "1.41"),
                given(db::file_type, QStringLiteral("INTEGER NOT NULL"), "1.41"),
                given(db::chunk_size, QStringLiteral("INTEGER NOT NULL"), "1.41"),
                given(db::chunks_states, QStringLiteral("TEXT NOT NULL"), "1.41"),
                given(db::consumed_credits, QStringLiteral("INTEGER NOT NULL"), "1.41"),
                given(db::credit_size, QStringLiteral("INTEGER NOT NULL"), "1.41") },
            {} },
        { db::Connectivity_Object_Download, Origin::Chain, "1.41",
            { given(db::id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.41"),
                given(db::status, QStringLiteral("INTEGER NOT NULL"), "1.41"),
                given(db::source, QStringLiteral("INTEGER NOT NULL"), "1.41"),
                given(db::object_uuid, QStringLiteral("VARCHAR(36) NOT NULL"), "1.41"),
                given(db::object_type, QStringLiteral("INTEGER NOT NULL"), "1.41"),
                given(db::files, QStringLiteral("TEXT NOT NULL"), "1.41"),
                given(db::data, QStringLiteral("TEXT NOT NULL"), "1.41") },
            {} },
        { db::Connectivity_Requests, Origin::Chain, "1.48",
            { given(db::id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.48"),
                given(db::delivery_id, QStringLiteral("VARCHAR(36) NOT NULL"), "1.48"),
                given(db::status, QStringLiteral("INTEGER NOT NULL"), "1.48"),
                given(db::type, QStringLiteral("VARCHAR(36) NOT NULL"), "1.48") },
            {} },
    };
}

// Product, price, recipe, ingredient, canister and customisation tables.
QList<Table> catalogueTables()
{
    QString const idConfiguration = QLatin1String(db::id_configuration);
    QString const configuration = QLatin1String(db::Configuration);
    QString const idPreparation = QLatin1String(db::id_preparation);
    QString const preparationStep = QLatin1String(db::Preparation_Step);
    QString const idIngredient = QLatin1String(db::id_ingredient);
    QString const idAdjustment = QLatin1String(db::id_customization_adjustment);
    QString const toPreparation = foreignKey(idPreparation, preparationStep);
    QString const toIngredient = foreignKey(idIngredient, db::Ingredient);
    QString const toAdjustment = foreignKey(idAdjustment, db::Customization_Adjustment);
    QString const toPhysicalMachine = foreignKey(db::id_physical_machine, db::Physical_Machine);
    QString const preparationKey = QStringLiteral("INTEGER NOT NULL");
    auto ownerKey = [](QString const &name) { return chosen(name, QStringLiteral("integer(10) NOT NULL")); };

    return {
        { db::Product, Origin::Chain, "1.21",
            { given(db::id_product, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.21"),
                given(db::type, QStringLiteral("INTEGER NOT NULL"), "1.21"),
                given(db::data, QStringLiteral("TEXT"), "1.21"), given(db::source, QStringLiteral("BLOB"), "1.21"),
                given(db::source_custom, QStringLiteral("BLOB"), "1.21"),
                given(db::source_nutritional, QStringLiteral("BLOB"), "1.23"),
                given(db::second_source_image, QStringLiteral("BLOB"), "1.40.01"),
                given(db::selection_number, QStringLiteral("INTEGER DEFAULT(-1)"), "1.45"),
                given(db::source_hash, QStringLiteral("VARCHAR(36)"), "1.46"),
                given(db::uuid, QStringLiteral("VARCHAR(50)"), "1.56") },
            {} },
        { db::Product_Category, Origin::Chain, "1.20",
            { given(db::product_category_id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.20"),
                given(db::title, QStringLiteral("Varchar(50)"), "1.20"),
                given(db::description, QStringLiteral("Varchar(255)"), "1.20"),
                given(db::icon, QStringLiteral("Varchar(50)"), "1.20"),
                given(db::image, QStringLiteral("BLOB"), "1.20"),
                given(db::image_hash, QStringLiteral("VARCHAR(36)"), "1.46"),
                given(db::banner_type, QStringLiteral("INTEGER DEFAULT 0"), "1.51"),
                given(db::banner_redirect_id,
                    QStringLiteral("INTEGER REFERENCES %1(%2)")
                        .arg(QLatin1String(db::Product_Category), QLatin1String(db::product_category_id)),
                    "1.51"),
                given(db::logo, QStringLiteral("BLOB"), "1.51"),
                given(db::uuid, QStringLiteral("VARCHAR(50)"), "1.56") },
            {} },
        { db::Product_Filter, Origin::Chain, "1.49",
            { given(db::id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.49"),
                given(idConfiguration, RequiredConfiguration, "1.49"),
                given(db::name, QStringLiteral("VARCHAR(50) NOT NULL"), "1.49"),
                given(db::image, QStringLiteral("BLOB"), "1.49"),
                given(db::is_available, QStringLiteral("BOOL DEFAULT(0)"), "1.49"),
                given(db::displayed, QStringLiteral("BOOL DEFAULT(0)"), "1.49"),
                given(db::position, QStringLiteral("INTEGER DEFAULT(-1)"), "1.49"),
                given(db::property, QStringLiteral("INTEGER DEFAULT(-1)"), "1.49") },
            {} },
        // Rebuilt by the chain: its id columns carry no REFERENCES clause.
        { db::Product_Price, Origin::Chain, "1.15",
            { given(db::id_price, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.15"),
                given(idConfiguration, QStringLiteral("INTEGER NOT NULL"), "1.15"),
                given(db::id_product, QStringLiteral("INTEGER NOT NULL"), "1.15"),
                given(db::price, QStringLiteral("INTEGER NOT NULL"), "1.15"),
                given(db::payment_type, QStringLiteral("INTEGER NOT NULL"), "1.15"),
                given(db::user_group, QStringLiteral("INTEGER NOT NULL"), "1.15"),
                given(db::price_list, QStringLiteral("INTEGER NOT NULL"), "1.17"),
                given(db::time_band, QStringLiteral("INTEGER NOT NULL"), "1.15"),
                given(db::executive_line, QStringLiteral("INTEGER"), "1.18") },
            { foreignKey(db::id_product, db::Product) } },
        { db::Global_Price, Origin::Chain, "1.15",
            { given(db::id_price, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.15"),
                given(idConfiguration,
                    QStringLiteral("INTEGER NOT NULL REFERENCES %1 ON DELETE CASCADE").arg(configuration), "1.15"),
                given(db::price, QStringLiteral("INTEGER NOT NULL"), "1.15"),
                given(db::payment_type, QStringLiteral("INTEGER NOT NULL"), "1.15"),
                given(db::user_group, QStringLiteral("INTEGER NOT NULL"), "1.15"),
                given(db::price_list, QStringLiteral("INTEGER NOT NULL"), "1.17"),
                given(db::time_band, QStringLiteral("INTEGER NOT NULL"), "1.15"),
                given(db::executive_line, QStringLiteral("INTEGER"), "1.18") },
            {} },
        { db::Configuration_link_Beverage_link_Recipe, Origin::Chain, "1.14",
            { given(idConfiguration, QStringLiteral("integer (10) NOT NULL"), "1.14"),
                given(db::id_product, QStringLiteral("integer (10) NOT NULL"), "1.14"),
                given(db::id_playlist, QStringLiteral("integer(10)"), "1.17"),
                given(db::id_recipes_list, QStringLiteral("Varchar(50)"), "1.20"),
                given(db::item_number, QStringLiteral("INTEGER"), "1.20"),
                given(db::pa6_custom_product_id, QStringLiteral("INTEGER"), "1.20") },
            { foreignKey(idConfiguration, configuration), foreignKey(db::id_product, db::Product) } },
        { db::Configuration_link_Beverage_link_Upselling, Origin::Chain, "1.39",
            { given(idConfiguration,
                  QStringLiteral("integer (10) REFERENCES %1 ( %2) ON DELETE CASCADE NOT NULL")
                      .arg(configuration, idConfiguration),
                  "1.39"),
                given(db::id_product,
                    QStringLiteral("integer (10) REFERENCES %1 ( %2) ON DELETE CASCADE NOT NULL")
                        .arg(QLatin1String(db::Product), QLatin1String(db::id_product)),
                    "1.39"),
                given(db::id_upselling_list, QStringLiteral("integer (10)"), "1.39"),
                given(db::pos_upselling_list, QString(), "1.39") },
            {} },
        { db::QuickSelection_ProductOffset, Origin::Chain, "1.46",
            { given(db::id_product_offset, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.46"),
                given(db::id_product,
                    QStringLiteral("INTEGER NOT NULL REFERENCES %1(%2) ON DELETE CASCADE")
                        .arg(QLatin1String(db::Product), QLatin1String(db::id_product)),
                    "1.46"),
                given(idConfiguration, RequiredConfiguration, "1.46"),
                given(db::offset, QStringLiteral("INTEGER DEFAULT(-1) NOT NULL"), "1.46"),
                given(db::state, QStringLiteral("INTEGER DEFAULT(1) NOT NULL"), "1.46") },
            {} },
        { db::QuickSelection_ProductCustomization, Origin::Chain, "1.46",
            { given(db::id_product_customization, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), "1.46"),
                given(db::id_product_offset,
                    QStringLiteral("INTEGER NOT NULL REFERENCES %1(%2) ON DELETE CASCADE")
                        .arg(QLatin1String(db::QuickSelection_ProductOffset), QLatin1String(db::id_product_offset)),
                    "1.46"),
                given(db::category, QStringLiteral("INTEGER NOT NULL"), "1.46"),
                given(db::type, QStringLiteral("INTEGER NOT NULL"), "1.46"),
                given(db::steps_count, QStringLiteral("INTEGER NOT NULL"), "1.46"),
                given(db::upselling_pos, QStringLiteral("INTEGER NOT NULL"), "1.46"),
                given(db::upselling_id, QStringLiteral("INTEGER NOT NULL"), "1.46") },
            { QStringLiteral("UNIQUE(%1, %2, %3, %4, %5)")
                    .arg(QLatin1String(db::id_product_offset), QLatin1String(db::category), QLatin1String(db::type),
                        QLatin1String(db::steps_count), QLatin1String(db::upselling_pos)) } },
        // Its foreign key on id_recipe names a column that the table no longer has: SQLite refuses it.
        { earlierconfigdb::Beverage, Origin::BaseFile, BaseFile,
            { key(earlierconfigdb::id_beverage), text(earlierconfigdb::name, 50), picture(earlierconfigdb::source),
                picture(earlierconfigdb::source_custom), given(db::jug_enabled, QStringLiteral("integer(1)"), "1.19"),
                given(db::jug_max_number_of_cycles, QStringLiteral("integer(10)"), "1.19"),
                given(db::jug_min_number_of_cycles, QStringLiteral("integer(10)"), "1.19"),
                given(db::jug_default_number_of_cycles, QStringLiteral("integer(10)"), "1.19"),
                given(db::stop_feature, QStringLiteral("integer(1)"), "1.19"),
                given(db::jug_default_value, QStringLiteral("BOOLEAN"), "1.20") },
            {} },
        { db::Recipe, Origin::BaseFile, BaseFile,
            { key(db::id_recipe), text(db::name, 50), flag(db::has_cup), flag(db::has_stirrer), integer(db::cup_type),
                integer(db::drip_time), given(db::cup_drop_turret, QStringLiteral("INTEGER"), "1.33"),
                given(db::own_cup, QStringLiteral("BOOLEAN DEFAULT 0"), "1.43"),
                given(db::multicup_column, QStringLiteral("INTEGER DEFAULT(-1)"), "1.46"),
                given(db::avoid_cross_contamination, QStringLiteral("BOOL DEFAULT(0)"), "1.55"),
                given(db::uuid, QStringLiteral("VARCHAR(50)"), "1.56") },
            {} },
        // Neither key nor foreign key: the chain's second rebuild of it left none.
        { db::Recipe_link_Preparation, Origin::BaseFile, BaseFile,
            { integer(db::id_recipe), integer(idPreparation), integer(db::previous_id_preparation) }, {} },
        // Its foreign key names the table itself, as the chain's rebuild left it.
        { preparationStep, Origin::BaseFile, BaseFile,
            { key(idPreparation), text(db::description, 255), integer(db::type), integer(db::water_type),
                integer(db::water_initial_delay), integer(db::water_dose), integer(db::water_speed),
                flag(db::is_enabled), given(db::uuid, QStringLiteral("VARCHAR(50)"), "1.56") },
            { toPreparation } },
        { db::Espresso_Preparation_Step, Origin::BaseFile, BaseFile,
            { ownerKey(idPreparation), flag(db::squeeze_enabled), integer(db::squeeze_pwm_down),
                integer(db::squeeze_pwm_rest), integer(db::k_pression), integer(db::k_pression_duty),
                integer(db::k_pression_period), integer(db::preinfusion_period), integer(db::preinfusion_time),
                integer(db::limit_tacho_val), integer(db::current_profile), integer(db::current_press),
                integer(db::percent_squeeze_start), integer(db::k_fb_pressure_factor),
                integer(db::k_fb_pressure_period), given(db::low_pressure_dose, QStringLiteral("INTEGER"), "1.27"),
                given(db::isDoubleShot, QStringLiteral("BOOL DEFAULT(0)"), "1.40.01") },
            { toPreparation } },
        { db::Instant_Preparation_Step, Origin::BaseFile, BaseFile,
            { ownerKey(idPreparation), integer(db::mixer_delay), integer(db::mixer_absolute_mix_time),
                integer(db::mixer_time), integer(db::mixer_speed), integer(db::water_queue) },
            { toPreparation } },
        { db::Dry_Sugar_Preparation_Step, Origin::BaseFile, BaseFile, { ownerKey(idPreparation) }, { toPreparation } },
        { db::Only_Water_Preparation_Step, Origin::BaseFile, BaseFile,
            { ownerKey(idPreparation), given(db::logical_id, QStringLiteral("integer(10)"), "1.18") },
            { toPreparation } },
        { db::Syrup_Preparation_Step, Origin::Chain, "1.35", { given(idPreparation, preparationKey, "1.35") },
            { toPreparation } },
        { db::MilkSteam_Preparation_Step, Origin::Chain, "1.20",
            { given(db::trigger_time, QStringLiteral("INTEGER"), "1.20"),
                given(db::steam_enabled, QStringLiteral("integer(1)"), "1.20"),
                given(db::steam_delay, QStringLiteral("INTEGER"), "1.20"),
                given(db::steam_queue, QStringLiteral("INTEGER"), "1.20"),
                given(db::air_enabled, QStringLiteral("integer(1)"), "1.20"),
                given(db::air_delay, QStringLiteral("INTEGER"), "1.20"),
                given(db::air_queue, QStringLiteral("INTEGER"), "1.20"),
                given(db::time_start_cleaning, QStringLiteral("INTEGER"), "1.20"),
                given(db::cleaning_time, QStringLiteral("INTEGER"), "1.20"),
                given(db::time_to_empty_boiler, QStringLiteral("INTEGER"), "1.20"),
                given(idPreparation, preparationKey, "1.20") },
            { toPreparation } },
        { db::Tea_Brewer_Preparation_Step, Origin::Chain, "1.16",
            { given(db::infusion_time, QStringLiteral("INTEGER NOT NULL"), "1.16"),
                given(idPreparation, preparationKey, "1.16") },
            { toPreparation } },
        { db::Tossani_Preparation_Step, Origin::Chain, "1.39", { given(idPreparation, preparationKey, "1.39") },
            { toPreparation } },
        { db::Ingredient, Origin::BaseFile, BaseFile,
            { key(idIngredient), integer(idPreparation), integer(db::dose), integer(db::id_canister),
                flag(db::has_volume_counter),
                given(db::id_canister_product, QStringLiteral("INTEGER NOT NULL DEFAULT -1"), "1.16"),
                given(db::uuid, QStringLiteral("VARCHAR(50)"), "1.56") },
            {} },
        { db::Espresso_Ingredient, Origin::BaseFile, BaseFile, { ownerKey(idIngredient) }, { toIngredient } },
        { db::Instant_Ingredient, Origin::BaseFile, BaseFile,
            { ownerKey(idIngredient), integer(db::powder_cycle), integer(db::powder_step), integer(db::powder_speed),
                integer(db::powder_delay) },
            { toIngredient } },
        { db::Dry_Sugar_Ingredient, Origin::BaseFile, BaseFile, { ownerKey(idIngredient) }, { toIngredient } },
        { db::Syrup_Ingredient, Origin::Chain, "1.35", { given(idIngredient, preparationKey, "1.35") },
            { toIngredient } },
        { db::Canister, Origin::BaseFile, BaseFile,
            { key(db::id_canister), integer(db::id_physical_machine), integer(db::logical_id), text(db::name, 50),
                integer(db::output), integer(db::calibration_min), integer(db::calibration_max), picture(db::brand_img),
                flag(db::pl_level_sensor_enabled), flag(db::pl_empty_check_enabled), integer(db::pl_weight_when_full),
                integer(db::pl_empty_threshold), integer(db::pl_erogations_allowed_after_threshold),
                integer(db::logical_pump_id), integer(db::canister_group), text(db::color, 50),
                integer(db::id_canister_product), picture(db::brand_source),
                given(db::calibration_speed_min, QStringLiteral("INTEGER"), "1.19"),
                given(db::calibration_speed_max, QStringLiteral("INTEGER"), "1.19"),
                given(db::motor_type, QStringLiteral("INTEGER"), "1.22"),
                given(db::logical_cold_pump_id, QStringLiteral("INTEGER"), "1.32"),
                given(db::second_image_source, QStringLiteral("INTEGER"), "1.39") },
            { toPhysicalMachine } },
        { db::Pump, Origin::BaseFile, BaseFile,
            { key(db::id_pump), integer(db::id_physical_machine), integer(db::logical_id), text(db::name, 50),
                integer(db::pump_output), integer(db::mixer_physical_output), integer(db::calibration_min),
                integer(db::calibration_max), integer(db::boiler), integer(db::nozzle), integer(db::cycle) },
            { toPhysicalMachine } },
        { db::Canister_Product, Origin::BaseFile, BaseFile,
            { key(db::id_canister_product), text(db::name, 50), integer(db::type), longText(db::ingredients),
                longText(db::allergenics), picture(db::brand), given(db::data, QStringLiteral("TEXT"), "1.21") },
            {} },
        { db::Canister_Product_Calibration, Origin::BaseFile, BaseFile,
            { chosen(db::id_canister_product, QStringLiteral("integer(10) PRIMARY KEY NOT NULL")),
                integer(db::calibration_min), integer(db::calibration_max) },
            {} },
        { db::Canister_Product_link_Nutritional, Origin::BaseFile, BaseFile,
            { ownerKey(db::id_canister_product), ownerKey(db::id_nutritional),
                given(db::value, QStringLiteral("double(10)"), BaseFile) },
            { foreignKey(db::id_canister_product, db::Canister_Product),
                foreignKey(db::id_nutritional, db::Nutritional_information) } },
        // Its ids are written by the application, never taken from an insert.
        { db::Nutritional_information, Origin::BaseFile, BaseFile,
            { chosen(db::id_nutritional, QStringLiteral("integer(10) PRIMARY KEY NOT NULL")), text(db::name, 50),
                text(db::unit, 20), given(db::display_index, QStringLiteral("integer(10)"), "1.13"),
                given(db::editable, QStringLiteral("boolean default 1"), "1.35.03") },
            {} },
        { db::Customization, Origin::BaseFile, BaseFile,
            { key(db::id_customization), text(db::label, 50), flag(db::needAdjustment), integer(db::value_type),
                integer(db::parameter), integer(db::default_value), integer(db::step_count),
                integer(db::cost_variation), given(db::is_horizontal, QStringLiteral("BOOLEAN"), "1.16"),
                given(db::icon_type, QStringLiteral("INTEGER"), "1.18"),
                given(db::hundred_percent_index, QStringLiteral("INTEGER"), "1.24"),
                given(db::line_cost_variation, QStringLiteral("INTEGER"), "1.36"),
                given(db::syrupDose, QStringLiteral("int"), "1.39"),
                given(db::slider_type, QStringLiteral("INTEGER DEFAULT(0)"), "1.46"),
                given(db::alternative_column, QStringLiteral("INTEGER DEFAULT(0)"), "1.46"),
                given(db::uuid, QStringLiteral("VARCHAR(50)"), "1.56") },
            {} },
        { db::Customization_link_Recipe, Origin::BaseFile, BaseFile,
            { integer(db::id_recipe), integer(db::id_customization) },
            { QStringLiteral("PRIMARY KEY(%1,%2)")
                    .arg(QLatin1String(db::id_recipe), QLatin1String(db::id_customization)),
                foreignKey(db::id_recipe, db::Recipe), foreignKey(db::id_customization, db::Customization) } },
        { db::Customization_Adjustment, Origin::BaseFile, BaseFile,
            { key(idAdjustment), integer(db::id_customization), integer(db::id_recipe),
                given(db::uuid, QStringLiteral("VARCHAR(50)"), "1.56") },
            { foreignKey(db::id_customization, db::Customization) } },
        { db::Preparation_Step_Adjustment, Origin::BaseFile, BaseFile,
            { ownerKey(idAdjustment), integer(idPreparation), integer(db::add_position), integer(db::action_type) },
            { toAdjustment, foreignKey(idPreparation, preparationStep, idPreparation, QStringLiteral("SET NULL")) } },
        { db::Water_Dosage_Adjustment, Origin::BaseFile, BaseFile,
            { ownerKey(idAdjustment), integer(db::preparation_step_type), integer(db::water_delta_min),
                integer(db::water_delta_max) },
            { toAdjustment } },
        { db::Powder_Dosage_Adjustment, Origin::BaseFile, BaseFile,
            { ownerKey(idAdjustment), integer(db::ingredient_type), integer(db::preparation_step_type),
                integer(db::powder_delta_min), integer(db::powder_delta_max) },
            { toAdjustment } },
        { db::Total_Quantity_Adjustment, Origin::BaseFile, BaseFile,
            { ownerKey(idAdjustment), integer(db::quantity_variation),
                given(db::extreme, QStringLiteral("INTEGER"), "1.53") },
            { toAdjustment } },
    };
}

QList<Table> buildTables()
{
    QList<Table> all = layerTables();
    all += settingsTables();
    all += catalogueTables();
    return all;
}

QStringList buildUpdateIds()
{
    QStringList ids = { QStringLiteral("12113"), QStringLiteral("12205"), QStringLiteral("12401"),
        QStringLiteral("12501"), QStringLiteral("12601"), QStringLiteral("12602"), QStringLiteral("12701"),
        QStringLiteral("12702"), QStringLiteral("12801"), QStringLiteral("12803"), QStringLiteral("12804"),
        QStringLiteral("12901"), QStringLiteral("13002"), QStringLiteral("13101") };
    // Runs of consecutive ids within one step.
    auto run = [&ids](int first, int last) {
        for (int id = first; id <= last; ++id)
            ids.append(QString::number(id));
    };
    run(13201, 13210);
    run(13301, 13303);
    run(13401, 13401);
    run(13501, 13504);
    run(13601, 13604);
    run(13606, 13608);
    run(13901, 13913);
    run(13915, 13923);
    run(14001, 14010);
    run(14100, 14105);
    run(14201, 14206);
    run(14301, 14305);
    run(14401, 14402);
    run(14501, 14505);
    run(14601, 14609);
    run(14701, 14701);
    run(14801, 14806);
    run(14901, 14907);
    run(15001, 15001);
    run(15101, 15118);
    run(15201, 15202);
    run(15301, 15301);
    run(15401, 15402);
    run(15501, 15502);
    run(15601, 15612);
    return ids;
}

QList<ConfigurationSchema::NameException> buildNameExceptions()
{
    QString const dropped = QStringLiteral("column dropped by an upgrade step");
    QString const renamed = QStringLiteral("column renamed by an upgrade step");
    QString const elsewhere = QStringLiteral("column of another table");
    QString const member = QStringLiteral("member of a JSON document");
    QList<ConfigurationSchema::NameException> exceptions = {
        { db::Machine_Settings, db::cup_carousel_adjustment_time, dropped },
        { db::Machine_Settings, db::cup_carousel_adjustment_time_2, dropped },
        { db::Machine_Settings, db::auto_rising, dropped },
        { db::Espresso_Settings, db::grams_adj_grinder1, renamed },
        { db::Espresso_Settings, db::grams_adj_grinder2, renamed },
        { db::Espresso_Settings, db::erogation_count_adj_grinder1, renamed },
        { db::Espresso_Settings, db::erogation_count_adj_grinder2, renamed },
        { db::Payment_Settings, db::maximumCredit, dropped },
        { db::Playlist, db::type, dropped },
        { db::Payment_Cash_Settings, db::tavloEnabled, elsewhere },
        { db::Typed_Strings_Translations, db::string_type, elsewhere },
        { db::Canister_Product, db::canister_product, member },
        { db::Canister_Product, db::nutritional_id, member },
        { db::Canister_Product, db::nutritional_value, member },
        { db::Canister_Product, db::nutritional_information, member },
    };
    return exceptions;
}

} // namespace

int ConfigurationSchema::sinceOrder(QString const &since)
{
    // "1" "." minor [ "." sub-version ], each part two digits at most.
    QStringList const parts = since.split(QLatin1Char('.'));
    if (parts.size() < 2 || parts.size() > 3 || parts.first() != QLatin1String("1"))
        return -1;
    int order = 0;
    for (int i = 1; i < 3; ++i) {
        bool ok = true;
        int const value = i < parts.size() ? parts.at(i).toInt(&ok) : 0;
        if (!ok || value < 0 || value > 99 || (i < parts.size() && parts.at(i).size() > 2))
            return -1;
        order = order * 100 + value;
    }
    return order;
}

QStringList ConfigurationSchema::Table::columnNames() const
{
    QStringList names;
    for (Column const &column : columns)
        names.append(column.name);
    return names;
}

ConfigurationSchema::Column const *ConfigurationSchema::Table::column(QString const &columnName) const
{
    for (Column const &candidate : columns) {
        if (candidate.name == columnName)
            return &candidate;
    }
    return nullptr;
}

QString ConfigurationSchema::Table::createStatement() const
{
    QStringList pieces;
    for (Column const &candidate : columns)
        pieces.append(
            candidate.definition.isEmpty() ? candidate.name : candidate.name + QLatin1Char(' ') + candidate.definition);
    pieces += constraints;
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(name, pieces.join(QStringLiteral(", ")));
}

QList<ConfigurationSchema::Table> const &ConfigurationSchema::tables()
{
    static QList<Table> const all = buildTables();
    return all;
}

ConfigurationSchema::Table const *ConfigurationSchema::table(QString const &tableName)
{
    for (Table const &candidate : tables()) {
        if (candidate.name == tableName)
            return &candidate;
    }
    return nullptr;
}

QStringList ConfigurationSchema::createStatements()
{
    QStringList statements;
    for (Table const &candidate : tables())
        statements.append(candidate.createStatement());
    return statements;
}

QList<ConfigurationSchema::NameException> const &ConfigurationSchema::nameExceptions()
{
    static QList<NameException> const exceptions = buildNameExceptions();
    return exceptions;
}

QStringList const &ConfigurationSchema::updateIds()
{
    static QStringList const ids = buildUpdateIds();
    return ids;
}
