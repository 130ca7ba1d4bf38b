// Configuration copies of ConfigurationLoader: a whole configuration duplicated inside the group file, its
// banner hierarchy and cup-dispenser document, and one configuration's access rights given to the others.
#include "database/ConfigurationLoader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/SerializedSetting.h"
#include "coreenvironment/CoreEnvironment.h"

#include <QStringList>

#include <initializer_list>
#include <map>
#include <vector>

namespace db = configdb;
namespace settings = configsettings;

namespace {

// Makes the QString that the query helpers expect from a name constant, read as Latin-1.
QString name(char const *text) { return QLatin1String(text); }

// The ids one duplication works with: the source rows given by the caller and the copies made on the way.
enum class Id
{
    // As the gives of a step it says that no later step needs the id of the copy. Such a step may
    // copy any number of rows, including none.
    None,
    // The entries from here to ScreenSaver are filled from the caller's arguments before the first
    // step runs.
    Source,
    PhysicalMachine,
    GeneralSettings,
    EspressoSettings,
    EnergySavingSettings,
    CleaningSettings,
    LightsSettings,
    TeaBrewerSettings,
    InstantSettings,
    ScreenSaver,
    // Not an argument: it is looked up in the source configuration when the step that needs it is
    // reached.
    SourcePaymentSettings,
    // The new configuration, known once its row is inserted and before the first step.
    Target,
    // This and the following copies are filled while the steps run, each by the step that names it
    // in gives.
    MachineCopy,
    CleaningCopy,
    EnergySavingCopy,
    GeneralCopy,
    PaymentCopy,
    PhysicalMachineCopy,
    // The size of the id array in duplicateCurrentConfiguration. It has to stay last, or the
    // entries after it would index past the end.
    Count
};

// What runs right after a copy step.
enum class Hook
{
    None,
    // Asked for by the Canister step, so it runs once the canisters of the new configuration
    // exist.
    CanisterLogicalIds,
    // Asked for by the Webviews_Urls step; it works from the source and target configuration ids,
    // not from the rows of that step.
    MulticupData,
    // Asked for by the QuickSelection_Settings step. Offsets have children of their own, which
    // need the new id of each offset, and a single copy statement can't supply that.
    QuickSelectionOffsets
};

// One table copied by a single statement: the rows whose sourceColumn holds the source id, written again
// with parentColumn set to the parent id and the listed columns unchanged. A row's own key is never listed,
// so every copy gets a new one. gives names the id that the step's one inserted row becomes.
struct CopyStep
{
    QString table;
    // Can differ from parentColumn. Espresso_Settings is found by its own key,
    // id_espresso_settings, but the copy is attached through id_machine_settings to the new
    // machine settings.
    QString sourceColumn;
    Id source;
    QString parentColumn;
    // Has to be known before the step runs: either Target or an id given by an earlier step.
    Id parent;
    // Requires that the step copies exactly one row, since a single id is kept for the children.
    Id gives;
    Hook hook;
    // Does not include parentColumn, which gets its value from the parent id. A column of the
    // table that is missing here is not carried into the copy, so a new column has to be added to
    // its step.
    QStringList columns;
};

// Lets the table below be written with the plain name constants and converts them once. The
// parameters follow the order of the fields of CopyStep, which the braces in the return statement
// depend on.
CopyStep step(char const *table, char const *sourceColumn, Id source, char const *parentColumn, Id parent, Id gives,
    Hook hook, std::initializer_list<char const *> columns)
{
    QStringList names;
    for (char const *column : columns)
        names.append(name(column));
    return { name(table), name(sourceColumn), source, name(parentColumn), parent, gives, hook, names };
}

// Built on first use: the serialized-settings names are statics of another file.
std::vector<CopyStep> const &copySteps()
{
    // The order is part of the data: a step that gives an id stands before the steps that use it
    // as parent. Machine_Settings comes before Espresso_Settings and Cleaning_Settings, and
    // Cleaning_Settings before Time_Cleaning. Moved ahead of its parent, a step would attach its
    // rows to id 0, the starting value of the array.
    static std::vector<CopyStep> const steps {
        step(db::Configuration_link_Beverage_link_Recipe, db::id_configuration, Id::Source, db::id_configuration,
            Id::Target, Id::None, Hook::None,
            { db::id_product, db::id_recipes_list, db::id_playlist, db::item_number, db::pa6_custom_product_id }),
        step(db::Configuration_link_Beverage_link_Upselling, db::id_configuration, Id::Source, db::id_configuration,
            Id::Target, Id::None, Hook::None, { db::id_product, db::id_upselling_list, db::pos_upselling_list }),
        step(db::Cup_Type, db::id_configuration, Id::Source, db::id_configuration, Id::Target, Id::None, Hook::None,
            { db::icon_source, db::name, db::quantity }),
        step(db::Cup_Type_Settings, db::id_configuration, Id::Source, db::id_configuration, Id::Target, Id::None,
            Hook::None, { db::show_icon, db::show_name, db::show_in_customization_screen, db::unit }),
        step(db::Machine_Settings, db::id_configuration, Id::Source, db::id_configuration, Id::Target, Id::MachineCopy,
            Hook::None,
            { db::boiler_temperature, db::boiler_min_temperature, db::idle_time_before_max_temperature,
                db::boiler_max_temperature, db::waste_bucket_full, db::waste_bucket_warning, db::fan_mode, db::tank,
                db::boiler_stream_temperature, db::boiler_stream_min, db::boiler_stream_max, db::time_to_max_T,
                db::next_maintenance_count, db::next_maintenance_time, db::mixer_unpack, db::cup_sensor_sensibility,
                db::backlight, db::cpu_fan_manage, db::maintenance_enable, db::fan_duration, db::milk_filling_dose,
                db::thresold_esTlow_failure_solved, db::boiler_boost_type, db::cup_dispenser_waiting_time,
                db::boiler_boost_instant_type, db::boost_espresso_vdose, db::boost_espresso_water,
                db::maintenance_tossani_enable, db::next_maintenance_tossani_count, db::boost_tossani, db::contrast,
                db::speaker_volume, db::installation_in_quote, db::capsule_type }),
        step(db::Espresso_Settings, db::id_espresso_settings, Id::EspressoSettings, db::id_machine_settings,
            Id::MachineCopy, Id::None, Hook::None,
            { db::calibration_Q6100_1, db::calibration_Q6100_2, db::calibration_grinder_1, db::calibration_grinder_2,
                db::has_auto_adj_grinder1, db::has_auto_adj_grinder2, db::infusion_dose_grinder1,
                db::infusion_dose_grinder2, db::infusion_time_grinder1, db::infusion_time_grinder2, db::tacho_movement,
                db::wait_cup_before_es_sel, db::empty_check_coffee, db::init_group_on_door_open, db::grinder_sensor,
                db::q6100_configuration_flags, db::position_for_grinder1, db::position_for_grinder2, db::pregrinding,
                db::brewer_init_on_boot, db::dose_variation, db::drop_coffee_on_brewer_rinse, db::espresso_brewer_type,
                db::grinder_sensor_advanced, db::infusion_powderdose_grinder1, db::infusion_powderdose_grinder2,
                db::infusion_current_grinder1, db::infusion_current_grinder2 }),
        step(db::instant_settings, db::instant_settings_id, Id::InstantSettings, db::id_machine_settings,
            Id::MachineCopy, Id::None, Hook::None,
            { db::boiler_instant_temperature, db::boiler_instant_delta_t, db::delivery_low_limit_temperature,
                db::time_for_delta_circ, db::extra_recirculation_time, db::circulation_time, db::recirculation_speed,
                db::time_for_minor_water_leakage, db::time_for_serious_water_leakage,
                db::thresold_instant_Tlow_failure_solved }),
        step(db::Cleaning_Settings, db::id_cleaning_settings, Id::CleaningSettings, db::id_machine_settings,
            Id::MachineCopy, Id::CleaningCopy, Hook::None, { db::enable_automatic_cleaning }),
        step(db::Time_Cleaning, db::id_cleaning_settings, Id::CleaningSettings, db::id_cleaning_settings,
            Id::CleaningCopy, Id::None, Hook::None, { db::start, db::days, db::cleaning_mode, db::enabled_mixers }),
        step(db::Warning_Cleaning, db::id_cleaning_settings, Id::CleaningSettings, db::id_cleaning_settings,
            Id::CleaningCopy, Id::None, Hook::None,
            { db::enable, db::delta_time, db::delta_cup, db::machine_block, db::module_cleaning }),
        step(db::Lights, db::id_lights_settings, Id::LightsSettings, db::id_machine_settings, Id::MachineCopy, Id::None,
            Hook::None,
            { db::coffee_canister_light_state, db::door_light_state, db::cup_light_state,
                db::cup_light_on_delay_after_dispensing, db::door_light_state_in_out_of_service, db::uvc_light_state }),
        step(db::Energy_Saving_Settings, db::id_energy_saving_settings, Id::EnergySavingSettings,
            db::id_machine_settings, Id::MachineCopy, Id::EnergySavingCopy, Hook::None,
            { db::enable, db::wake_up_time_from_soft, db::boiler_temperature_soft_mode,
                db::boiler_temperature_soft_mode_instant, db::boiler_temperature_soft_mode_steam, db::time_to_soft_mode,
                db::light_enable_soft_mode, db::boiler_temperature_deep_mode, db::boiler_temperature_deep_mode_instant,
                db::boiler_temperature_deep_mode_steam, db::light_enable_deep_mode,
                db::limit_of_selections_self_learning_mode, db::light_enable_off_mode, db::wake_up_time_from_deep,
                db::display_contrast_value_soft, db::display_contrast_value_deep, db::display_contrast_value_off,
                db::wake_up_time_from_off, db::Switch_off_the_boiler, db::Switch_off_the_fan }),
        step(db::Energy_Saving_State, db::id_energy_saving_settings, Id::EnergySavingSettings,
            db::id_energy_saving_settings, Id::EnergySavingCopy, Id::None, Hook::None,
            { db::time, db::day, db::energy_mode }),
        step(db::Tea_Brewer_Settings, db::tea_brewer_settings_id, Id::TeaBrewerSettings, db::id_machine_settings,
            Id::MachineCopy, Id::None, Hook::None,
            { db::opening_speed, db::closing_speed, db::closing_dispensing_speed, db::k_drink_speed_loss,
                db::k_grams_speed_loss, db::low_pass_filter_tau, db::piston_time, db::current_threshold_opening_end,
                db::current_threshold_closing_end, db::current_threshold_opening, db::current_threshold_closing,
                db::powder_threshold_grams, db::water_loss_in_cake, db::scraper_delay, db::splash_pause,
                db::empty_speed, db::second_scraper_enable, db::anti_splash_enable, db::auto_adjust_enable,
                db::write_warnings_enable, db::sustain_opening_enable, db::tea_brewer_rest_position }),
        step(db::General_Settings, db::id_configuration, Id::Source, db::id_configuration, Id::Target, Id::GeneralCopy,
            Hook::None,
            { db::language_list, db::show_time, db::show_boiler_temperature, db::use_rss_feed, db::url_index_feed,
                db::url_index_weather, db::url_fixed_1_weather, db::url_fixed_2_weather, db::url_user_weather,
                db::url_fixed_1_feed, db::url_fixed_2_feed, db::url_user_feed, db::url_city_weather,
                db::show_counters_power_on, db::show_beverages_price, db::customization_file, db::weather_enabled,
                db::default_language, db::default_language_Technical_UI, db::user_access_management_enabled,
                db::gui_package, db::is_videos_visible, db::is_news_visible, db::is_weather_visible,
                db::is_options_visible, db::automaticSummerTime, db::is_fast_action_dialog_enabled,
                db::force_erogation_no_cup, db::buzzer_on_end_erogation, db::language_choice_available,
                db::self_service_mode, db::access_in_menu_with_logo, db::user_ui_lock_enabled,
                db::user_ui_lock_password, db::user_ui_unlock_password, db::user_ui_locked, db::is_webviews_enabled,
                db::is_webviews_show_on_all_erogation, db::is_webviews_screensaver_enabled,
                db::is_webview_url_screensaver, db::is_rssfeeds_show_on_all_erogation, db::show_nutritional_info,
                db::show_recipe_nutritional_info, db::show_tossani_footer_logo, db::global_allergens_info,
                db::homepage_playlist_id, db::disabled_mode_playlist_id, db::disabilityUIAllowed,
                db::disabilityUIIsDefault, db::webui_appimage_file, db::webui_customization_file, db::qrcode_mode,
                db::default_customization_file, db::deliveries_before_showing_questionnaire, db::price_ui_visibility,
                db::product_name_mode, db::webcam_enabled, db::ntp_enabled, db::exit_menu_timer_timeout,
                db::tossani_filters_button_displayed }),
        step(db::Operator_Info, db::id_settings, Id::GeneralSettings, db::id_settings, Id::GeneralCopy, Id::None,
            Hook::None,
            { db::service_number, db::technician_name, db::show_number_on_blocking_failures,
                db::show_number_on_not_blocking_failures, db::show_tech_name_on_blocking_failures,
                db::show_tech_name_on_not_blocking_failures, db::show_tech_name_on_all_blocking_failures,
                db::show_number_on_all_blocking_failures }),
        step(db::ScreenSaver, db::id_ScreenSaver, Id::ScreenSaver, db::id_settings, Id::GeneralCopy, Id::None,
            Hook::None, { db::enableScreenSaver, db::timeScreenSaver, db::id_playlist }),
        step(db::Feed, db::id_settings, Id::GeneralSettings, db::id_settings, Id::GeneralCopy, Id::None, Hook::None,
            { db::fixed_string }),
        step(db::DirectSelection_Settings, db::id_settings, Id::GeneralSettings, db::id_settings, Id::GeneralCopy,
            Id::None, Hook::None,
            { db::selection_mode_setup, db::use_sugar_preselection, db::default_sugar_preselection,
                db::return_to_direct_selection_time_minutes }),
        step(db::Orbix_Settings, db::id_settings, Id::GeneralSettings, db::id_settings, Id::GeneralCopy, Id::None,
            Hook::None,
            { db::enable_orbix, db::remote_app_reboot_enabled, db::remote_machine_reboot_enabled,
                db::remote_reset_failures_enabled }),
        step(db::Technical_Menu_Favorite, db::id_configuration, Id::Source, db::id_configuration, Id::Target, Id::None,
            Hook::None, { db::action, db::id_user }),
        step(db::User_Access, db::id_configuration, Id::Source, db::id_configuration, Id::Target, Id::None, Hook::None,
            { db::action, db::users }),
        step(db::Users_Settings, db::id_configuration, Id::Source, db::id_configuration, Id::Target, Id::None,
            Hook::None, { db::id_user, db::user_label, db::user_password }),
        step(db::Product_Price, db::id_configuration, Id::Source, db::id_configuration, Id::Target, Id::None,
            Hook::None,
            { db::id_product, db::price, db::payment_type, db::user_group, db::price_list, db::time_band,
                db::executive_line }),
        step(db::Payment_Settings, db::id_configuration, Id::Source, db::id_configuration, Id::Target, Id::PaymentCopy,
            Hook::None,
            { db::always_send_mdb_cashsale, db::immediateChange, db::decimalPoint, db::reservationTime, db::multivend,
                db::obligationToBuy, db::maximumCashCredit, db::maximumCashlessCredit, db::currency, db::overpayReset,
                db::overpayTimeout, db::exactChangeAlgorithm, db::maximumChange, db::alternativePayout,
                db::coinTubeLevelA, db::coinTubeLevelB, db::coinTubeLevelC, db::coinTubeLevelD, db::coinTubeLevelE,
                db::coinTubeLevelF, db::cashlessPrivate, db::cashlessAcceptUndefCredit, db::cashlessSaleManagement,
                db::cashlessSale, db::cashlessRevalue, db::cashlessFirstPriceListId, db::cashlessNumOfRows,
                db::cashlessMinMsgDelay, db::cashlessSecondDevice, db::always_idle_cashless1, db::always_idle_cashless2,
                db::fake_always_idle_cashless1, db::fake_always_idle_cashless2,
                db::close_session_on_vend_denied_cashless1, db::close_session_on_vend_denied_cashless2,
                db::remote_sel_cashless1, db::remote_sel_cashless2, db::validatorEnabled, db::ProtocolSelection,
                db::billRevalueOnly, db::billEscrowPosition, db::executiveType, db::executiveAlignmentType,
                db::freevend_code_enabled, db::freevend_single_code, db::freevend_code, db::own_cup_discount,
                db::own_cup_line_discount, db::audit_device_enabled, db::tavloEnabled, db::receipt_qrcode_enabled,
                db::receipt_qrcode_show_time, db::receipt_qrcode_wait_time, db::cashless_default_price_list,
                db::cashless2_default_price_list, db::cashless_update_price_list }),
        step(db::Payment_Saving_State, db::id_payment_settings, Id::SourcePaymentSettings, db::id_payment_settings,
            Id::PaymentCopy, Id::None, Hook::None, { db::time, db::day, db::mode }),
        step(db::Payment_Cash_Settings, db::id_configuration, Id::Source, db::id_configuration, Id::Target, Id::None,
            Hook::None,
            { db::tokenType, db::tokenId, db::tokenValue, db::tokenAccepted, db::tokenReturned, db::tokenLevel,
                db::tokenExactChange }),
        step(db::Stats_Audit_Settings, db::id_configuration, Id::Source, db::id_configuration, Id::Target, Id::None,
            Hook::None,
            { db::slave_protocol, db::evadts_mode, db::baudrate, db::passcode, db::secucode, db::use_select_flag,
                db::master_protocol, db::master_evadts_mode, db::master_baudrate, db::master_passcode,
                db::master_secucode, db::master_use_select_flag, db::limit_block_size, db::synchronize_date,
                db::extend_ack_timeout }),
        step(db::Physical_Machine, db::id_configuration, Id::Source, db::id_configuration, Id::Target,
            Id::PhysicalMachineCopy, Hook::None,
            { db::cup_catcher, db::has_moving_cup_holder_arm, db::has_cup_7oz, db::has_cup_12oz, db::has_brewer1,
                db::has_brewer2, db::has_tea_brewer, db::has_fresh_milk, db::has_roast_and_ground_doser1,
                db::has_roast_and_ground_doser2, db::has_cold_unit, db::has_jug, db::has_volumetric_counter,
                db::calibration_flow_meter_k_input, db::instant_low_speed_dose_calibration, db::instant_low_medium_pwm,
                db::instant_high_speed_dose_calibration, db::instant_high_medium_pwm,
                db::milk_low_speed_dose_calibration, db::milk_low_medium_pwm, db::milk_high_speed_dose_calibration,
                db::milk_high_medium_pwm, db::cup_sensor, db::has_espresso_boiler, db::has_instant_boiler,
                db::has_stream_boiler, db::has_coin, db::has_q6100horeca, db::k_espresso_cal_factor,
                db::has_2nd_hotwater, db::has_cold_water_co2, db::has_cold_water_still, db::cold_unit_can_id,
                db::has_decaf_switch, db::has_milk_level, db::has_espresso_for_instant_boiler, db::has_air_break,
                db::has_dual_cup, db::has_nozzle, db::has_dual_stirrer, db::has_syrup, db::has_tossani_brewer,
                db::has_multicup, db::has_newfenzo_stirrer, db::is_semiautomatic, db::has_vacuum }),
        step(db::Canister, db::id_physical_machine, Id::PhysicalMachine, db::id_physical_machine,
            Id::PhysicalMachineCopy, Id::None, Hook::CanisterLogicalIds,
            { db::logical_id, db::name, db::output, db::calibration_min, db::calibration_max,
                db::pl_level_sensor_enabled, db::pl_empty_check_enabled, db::pl_weight_when_full,
                db::pl_empty_threshold, db::pl_erogations_allowed_after_threshold, db::logical_pump_id,
                db::logical_cold_pump_id, db::canister_group, db::color, db::id_canister_product, db::brand_source,
                db::second_image_source, db::calibration_speed_min, db::calibration_speed_max, db::motor_type }),
        step(db::Pump, db::id_physical_machine, Id::PhysicalMachine, db::id_physical_machine, Id::PhysicalMachineCopy,
            Id::None, Hook::None,
            { db::logical_id, db::name, db::pump_output, db::mixer_physical_output, db::calibration_min, db::boiler,
                db::calibration_max, db::nozzle, db::cycle }),
        step(db::Webviews_Urls, db::id_configuration, Id::Source, db::id_configuration, Id::Target, Id::None,
            Hook::MulticupData, { db::protocol, db::path }),
        step(db::QuickSelection_Settings, db::id_settings, Id::GeneralSettings, db::id_settings, Id::GeneralCopy,
            Id::None, Hook::QuickSelectionOffsets,
            { db::quickselection_enabled, db::quickselection_warning_delay, db::next_free_offset,
                db::offsets_modification_date }),
        step(db::Product_Filter, db::id_configuration, Id::Source, db::id_configuration, Id::Target, Id::None,
            Hook::None, { db::name, db::image, db::is_available, db::displayed, db::position, db::property }),
        step(db::Dadd_Settings, db::id_configuration, Id::Source, db::id_configuration, Id::Target, Id::None,
            Hook::None,
            { db::dadd_enabled, db::always_show_open_button, db::auto_close_timeout_in_seconds,
                db::auto_close_with_cup_sensor_timeout_in_seconds, db::auto_close_antiplay_timeout_in_seconds,
                db::move_after_upper_micro_time_in_milliseconds, db::move_after_lower_micro_time_in_milliseconds,
                db::device_model }),
        step(db::Loyalty_Settings, db::id_configuration, Id::Source, db::id_configuration, Id::Target, Id::None,
            Hook::None,
            { db::enabled, db::enabled_for_grains, db::use_test_env, db::first_loyalty_date, db::second_loyalty_date,
                db::loyalty_validity_text, db::loyalty_info_text }),
        { AbstractDatabase::TableJsonSerializedSettings, AbstractDatabase::ColumnIdConfiguration, Id::Source,
            AbstractDatabase::ColumnIdConfiguration, Id::Target, Id::None, Hook::None,
            { AbstractDatabase::ColumnDataSerializedSettings, AbstractDatabase::ColumnModuleSerializedSettings } },
    };
    // The last entry is written without step(). It copies the serialized documents of all modules
    // unchanged, the cup-dispenser document among them; duplicateCupDispenserSettings later
    // replaces that one copy where the machine needs it.
    return steps;
}

// Copies the rows whose sourceColumn holds sourceId by one statement, with parentColumn set to parentId and
// the columns unchanged; only column names and bound integers enter it.
[[nodiscard]] bool copyRows(ZtSqlQuery &query, QString const &table, QString const &sourceColumn, int sourceId,
    QString const &parentColumn, int parentId, QStringList const &columns)
{
    // A column paired with its own name is read from the source row, while the parent column gets
    // a fixed integer. For canisters moved from physical machine 3 to 8, id_physical_machine
    // becomes 8 and output is taken from output.
    AbstractDatabase::Values values { { parentColumn, parentId } };
    for (QString const &column : columns)
        values.insert(column, column);
    AbstractDatabase::Conditions const source { { sourceColumn, sourceId } };
    // A statement that can't be prepared does not reach exec(), so the error is logged here.
    if (!AbstractDatabase::prepareDUPLICATEQuery(query, table, values, source)) {
        query.logError();
        return false;
    }
    // True says that the statement ran, not that it found rows: a source without rows copies
    // nothing and succeeds. A caller that needs a row has to look at numRowsAffected(), as
    // duplicateCurrentConfiguration does.
    return query.exec();
}

} // namespace

// Inserts the new configuration row, runs the copy steps in order, then copies what needs an id
// for each row, and commits at the very end. A failure anywhere returns before that commit. The
// ids of the settings rows come from the caller and have to belong to sourceId, which is not
// checked here.
bool ConfigurationLoader::duplicateCurrentConfiguration(QString label, QString description, int sourceId,
    int physicalMachineId, int generalSettingsId, int espressoSettingsId, int energySavingSettingsId,
    int cleaningSettingsId, int lightsSettingsId, int teaBrewerSettingsId, int instantSettingsId, int screenSaverId)
{
    // cleanDatabase() runs before the transaction is opened and so does not take part in it; if it
    // fails, nothing is copied.
    if (!checkReady(Q_FUNC_INFO) || !cleanDatabase())
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery copy = query(Q_FUNC_INFO);

    // Also used further down to find the source's payment settings.
    AbstractDatabase::Conditions const ofSource { { name(db::id_configuration), sourceId } };
    // The displayed categories are the one value taken from the source row; label and description
    // are the caller's. An unknown source id has no row, so the method ends before anything is
    // inserted.
    if (!AbstractDatabase::prepareSELECTQuery(copy, name(db::Configuration), name(db::categories_displayed), ofSource)
        || !copy.exec() || !copy.next())
        return false;
    // The value is read here because preparing the insert on the same query gives up the selected
    // row.
    AbstractDatabase::Values const configuration { { name(db::label), label }, { name(db::description), description },
        { name(db::categories_displayed), copy.value(0).toString() } };
    if (!AbstractDatabase::prepareINSERTQuery(copy, name(db::Configuration), configuration) || !copy.exec())
        return false;

    // Indexed by Id and zeroed, so an id that no argument and no step has supplied yet is 0.
    int ids[int(Id::Count)] = {};
    ids[int(Id::Source)] = sourceId;
    ids[int(Id::PhysicalMachine)] = physicalMachineId;
    ids[int(Id::GeneralSettings)] = generalSettingsId;
    ids[int(Id::EspressoSettings)] = espressoSettingsId;
    ids[int(Id::EnergySavingSettings)] = energySavingSettingsId;
    ids[int(Id::CleaningSettings)] = cleaningSettingsId;
    ids[int(Id::LightsSettings)] = lightsSettingsId;
    ids[int(Id::TeaBrewerSettings)] = teaBrewerSettingsId;
    ids[int(Id::InstantSettings)] = instantSettingsId;
    ids[int(Id::ScreenSaver)] = screenSaverId;
    // Read at once: the same query runs the copy steps, and their inserts would replace this id.
    ids[int(Id::Target)] = copy.lastInsertId().toInt();
    int const targetId = ids[int(Id::Target)];

    // Each step goes through the same stages: look up a missing source id, copy the rows, keep the
    // new id for the children, run the hook.
    for (CopyStep const &step : copySteps()) {
        // By now the payment settings have been copied and two rows exist. The condition names the
        // source configuration, so the lookup finds the original, whose saving states are then
        // attached to the copy.
        if (step.source == Id::SourcePaymentSettings) {
            // The payment settings row of the source configuration itself.
            if (!AbstractDatabase::prepareSELECTQuery(
                    copy, name(db::Payment_Settings), name(db::id_payment_settings), ofSource)
                || !copy.exec() || !copy.next())
                return false;
            ids[int(Id::SourcePaymentSettings)] = copy.value(0).toInt();
        }
        if (!copyRows(copy, step.table, step.sourceColumn, ids[int(step.source)], step.parentColumn,
                ids[int(step.parent)], step.columns))
            return false;
        // For example, a cleaningSettingsId that matches no row ends the duplication here, because
        // Time_Cleaning and Warning_Cleaning need the copy. An espressoSettingsId that matches
        // none copies nothing and the loop goes on, since that step gives no id.
        if (step.gives != Id::None) {
            // Children are attached to this row: without exactly one copy they would name a stale id.
            if (copy.numRowsAffected() != 1)
                return false;
            // Kept before the hook runs: two of the hooks receive this same query and run
            // statements of their own on it.
            ids[int(step.gives)] = copy.lastInsertId().toInt();
        }
        // Comes after the copy and its checks, so a hook finds the rows of its own step and of the
        // steps before it. A failing hook ends the duplication like a failing copy.
        switch (step.hook) {
        case Hook::None:
            break;
        case Hook::CanisterLogicalIds:
            if (!fillCanisterLogicalIds4Upsellings())
                return false;
            break;
        case Hook::MulticupData:
            if (!duplicateMulticupData(copy, sourceId, targetId))
                return false;
            break;
        case Hook::QuickSelectionOffsets:
            // Passes this method's signature on, so that the helper's query is created under the
            // name of the operation that started it.
            if (!duplicateQuickSelectionOffsets(Q_FUNC_INFO, copy, sourceId, targetId))
                return false;
            break;
        }
    }

    // These follow the steps because a banner's entities need the new id of each banner model, and
    // there can be several models; one slot per table in the id array would not hold them.
    if (!duplicateGlobalPrices(sourceId, targetId) || !duplicateBannerHierarchy(sourceId, targetId))
        return false;
    // Has to come after the steps, as it replaces a document they copied and works with the cup
    // types of the new configuration. Without a hardware environment, or on another model, the
    // unchanged copy stays.
    if (gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber
        && !duplicateCupDispenserSettings(sourceId, targetId))
        return false;
    return transaction.commit();
}

// Copies each offset of the source and then its customisations under the offset's new id. If
// offset row 12 is written again as row 40, the customisations that name 12 are copied with 40. It
// opens no transaction of its own and relies on the caller's.
bool ConfigurationLoader::duplicateQuickSelectionOffsets(
    char const *signature, ZtSqlQuery &copy, int sourceId, int targetId)
{
    // Offsets one by one: their customisations point to them by their new id.
    ZtSqlQuery offsets = query(signature);
    AbstractDatabase::Conditions const ofSource { { name(db::id_configuration), sourceId } };
    if (!AbstractDatabase::prepareSELECTALLQuery(offsets, name(db::QuickSelection_ProductOffset), ofSource)
        || !offsets.exec())
        return false;
    // id_product_offset is missing on purpose: copyRows sets it to the new offset.
    QStringList const customization { name(db::category), name(db::type), name(db::steps_count),
        name(db::upselling_pos), name(db::upselling_id) };
    while (offsets.next()) {
        AbstractDatabase::Values const offset { { name(db::id_configuration), targetId },
            { name(db::id_product), offsets.value(name(db::id_product)) },
            { name(db::offset), offsets.value(name(db::offset)) },
            { name(db::state), offsets.value(name(db::state)) } };
        // The new offset's id is read from copy in the call below. That works although copyRows
        // then reuses the query, because the arguments are evaluated before the function starts.
        if (!AbstractDatabase::prepareINSERTQuery(copy, name(db::QuickSelection_ProductOffset), offset) || !copy.exec())
            return false;
        // Columns named on both sides: a table rebuilt in another column order still copies each value
        // into its own column.
        if (!copyRows(copy, name(db::QuickSelection_ProductCustomization), name(db::id_product_offset),
                offsets.value(name(db::id_product_offset)).toInt(), name(db::id_product_offset),
                copy.lastInsertId().toInt(), customization))
            return false;
    }
    // Also reached by a source without offsets, which is no failure.
    return true;
}

// Copies three levels, models, their entities and the entities' text fields, from the top down,
// since each row names its parent by id. A map from old to new ids carries the links from one
// level to the next. It is called inside the transaction of duplicateCurrentConfiguration.
bool ConfigurationLoader::duplicateBannerHierarchy(int sourceId, int targetId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions const ofSource { { name(db::id_configuration), sourceId } };
    if (!AbstractDatabase::prepareSELECTQuery(selection, name(db::Banner_Model),
            QStringList { name(db::id_banner_model), name(db::banner_conf) }, ofSource)
        || !selection.exec())
        return false;
    // From the id of a source model to the id of its copy: with models 5 and 6 copied as 11 and 12
    // it holds 5 to 11 and 6 to 12.
    std::map<int, int> models;
    while (selection.next()) {
        // A query of its own for each insert, so that selection keeps its place among the source
        // rows.
        ZtSqlQuery insertion = query(Q_FUNC_INFO);
        // The positions follow the requested columns: 0 is the model's id, 1 its banner_conf.
        AbstractDatabase::Values const model { { name(db::banner_conf), selection.value(1).toInt() },
            { name(db::id_configuration), targetId } };
        if (!AbstractDatabase::prepareINSERTQuery(insertion, name(db::Banner_Model), model) || !insertion.exec())
            return false;
        models[selection.value(0).toInt()] = insertion.lastInsertId().toInt();
    }
    // Needed before the next select: without models its condition would be empty, and an empty
    // condition reads the whole table, as duplicateUserAccessForAllConfigs does for the
    // configurations.
    if (models.empty())
        return true;

    // The same column is inserted once per model, so the container has to keep several values for
    // one key.
    AbstractDatabase::Conditions ofModels;
    for (auto const &model : models)
        ofModels.insert(name(db::id_banner_model), model.first);
    // Joined by OR, because an entity has a single model: id 5 and id 6 at the same time would
    // match nothing, 5 or 6 finds the entities of both.
    if (!AbstractDatabase::prepareSELECTQuery(selection, name(db::Banner_Entity),
            QStringList { name(db::id_entity), name(db::image), name(db::id_banner_model) }, ofModels,
            AbstractDatabase::WhereOr)
        || !selection.exec())
        return false;
    std::map<int, int> entities;
    while (selection.next()) {
        ZtSqlQuery insertion = query(Q_FUNC_INFO);
        // An entity of model 5 is written under 11. at() throws for an unknown key instead of
        // adding one with 0; the select returns entities of the mapped models, so the key is
        // there.
        AbstractDatabase::Values const entity { { name(db::image), selection.value(1).toString() },
            { name(db::id_banner_model), models.at(selection.value(2).toInt()) } };
        if (!AbstractDatabase::prepareINSERTQuery(insertion, name(db::Banner_Entity), entity) || !insertion.exec())
            return false;
        entities[selection.value(0).toInt()] = insertion.lastInsertId().toInt();
    }

    // The text fields' own key and id_entity are left out: the first is new in the copy, the
    // second is set by copyRows.
    QStringList const fields { name(db::align_h_center), name(db::bold), name(db::color), name(db::font_size),
        name(db::position_x), name(db::position_y), name(db::text), name(db::text_width), name(db::font_family_name) };
    // One statement copies the text fields of one entity, and an entity without any copies
    // nothing. Reusing selection does no harm here, since the loop walks through the map and not
    // through a query.
    for (auto const &entity : entities) {
        if (!copyRows(selection, name(db::Banner_TextField), name(db::id_entity), entity.first, name(db::id_entity),
                entity.second, fields))
            return false;
    }
    return true;
}

// Replaces the plain copy of the cup-dispenser document by one whose two turret cup types have
// been remapped from the source configuration to the target. The target's cup types have rows and
// ids of their own, so the document can't be kept as it was copied.
bool ConfigurationLoader::duplicateCupDispenserSettings(int sourceId, int targetId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    QString const settingName = name(settings::cupDispenserSettings);
    // The stored name of the module, used for reading the source, deleting the plain copy and
    // inserting the new one; the three have to agree.
    QString const module = m_database->composedSerializedSettingsModuleName(settingName);
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    // The table holds the documents of several modules per configuration, so the configuration
    // alone would not single out this one.
    AbstractDatabase::Conditions const ofSource { { AbstractDatabase::ColumnIdConfiguration, sourceId },
        { AbstractDatabase::ColumnModuleSerializedSettings, module } };
    // A source without this document gives false, which ends the whole duplication.
    if (!AbstractDatabase::prepareSELECTALLQuery(rows, AbstractDatabase::TableJsonSerializedSettings, ofSource)
        || !rows.exec() || !rows.next())
        return false;
    SerializedSetting setting(settingName);
    setting.setJson(rows.value(AbstractDatabase::ColumnDataSerializedSettings).toString());
    // Both changes are made in memory before anything is written; if the first fails, the second
    // is not tried and the stored copy is left as it is.
    if (!remapTurretCupType(&setting, sourceId, targetId, name(settings::cupTypeTurret1))
        || !remapTurretCupType(&setting, sourceId, targetId, name(settings::cupTypeTurret2)))
        return false;

    // The last copy step has already written a row for this configuration and module. It goes
    // first, or the insert below would add a second document beside it.
    AbstractDatabase::Conditions const ofTarget { { AbstractDatabase::ColumnIdConfiguration, targetId },
        { AbstractDatabase::ColumnModuleSerializedSettings, module } };
    if (!AbstractDatabase::prepareDELETEQuery(rows, AbstractDatabase::TableJsonSerializedSettings, ofTarget)
        || !rows.exec())
        return false;
    // Stored as UTF-8 bytes, so characters outside ASCII keep their value.
    AbstractDatabase::Values const stored { { AbstractDatabase::ColumnIdConfiguration, targetId },
        { AbstractDatabase::ColumnDataSerializedSettings, setting.json().toUtf8() },
        { AbstractDatabase::ColumnModuleSerializedSettings, module } };
    return AbstractDatabase::prepareINSERTQuery(rows, AbstractDatabase::TableJsonSerializedSettings, stored)
        && rows.exec();
}

// Replaces the rights of the other configurations by those of configurationId; nothing is merged.
// With configurations 1, 2 and 3, calling it for 2 rewrites 1 and 3. The given configuration has
// to exist and have rights: copying no rows counts as success, and the others would end with none.
bool ConfigurationLoader::duplicateUserAccessForAllConfigs(int configurationId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery access = query(Q_FUNC_INFO);
    // The empty condition selects the configurations without a filter.
    if (!AbstractDatabase::prepareSELECTQuery(access, name(db::Configuration), name(db::id_configuration), {})
        || !access.exec())
        return false;
    // Collected before the first deletion, because the same query runs the deletions and would
    // lose its place in the list.
    QList<int> targets;
    while (access.next()) {
        int const id = access.value(0).toInt();
        // The source itself is left out: its rights would be deleted before they could be copied.
        if (id != configurationId)
            targets.append(id);
    }

    // Every statement is tried, so each failure is logged; any one of them keeps the old rights everywhere.
    bool done = true;
    // done stands last in the condition on purpose. Placed first, one failure would short-circuit
    // the statements of the targets that follow; here they still run and the false result is kept.
    for (int target : qAsConst(targets)) {
        AbstractDatabase::Conditions const ofTarget { { name(db::id_configuration), target } };
        done = AbstractDatabase::prepareDELETEQuery(access, name(db::User_Access), ofTarget) && access.exec() && done;
    }
    // Copying starts only once the old rights are gone from each target, so that no target is
    // given new rights beside old ones.
    if (!done)
        return false;
    // One statement per target copies the source's actions and users; the loop remembers a failure
    // in the same way as the deletions.
    for (int target : qAsConst(targets)) {
        done = copyRows(access, name(db::User_Access), name(db::id_configuration), configurationId,
                   name(db::id_configuration), target, { name(db::action), name(db::users) })
            && done;
    }
    // After a failure commit() is not called at all.
    return done && transaction.commit();
}
