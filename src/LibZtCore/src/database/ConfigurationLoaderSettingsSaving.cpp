// Settings saves of ConfigurationLoader: the "General_Settings" row with its fixed feeds, web-view addresses
// and displayed categories; the cleaning and energy-saving rows with their sub-lists; the technician users
// and their access rights; and the direct-selection load.
#include "database/ConfigurationLoader.h"

#include "TechnicalUser.h"
#include "ZtAssert.h"
#include "configuration/CleaningSettings.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PriceUIVisibilitySettings.h"
#include "configuration/TechnicalSettings.h"
#include "configuration/TimeCleaning.h"
#include "database/ConfigurationLoaderRows.h"
#include "database/Db.h"
#include "machine/TimeBandDataSettings.h"
#include "machine/WarningCleaning.h"
#include "media/Feed.h"
#include "product/Category.h"
#include "webview/HostRelativeUrl.h"
#include "webview/WebViews.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QSet>
#include <QStringList>

namespace db = configdb;

namespace {

QString column(char const *name) { return QLatin1String(name); }

QString languageList(QList<QLocale::Language> const &languages)
{
    QString text;
    for (QLocale::Language language : languages)
        text += QString::number(int(language)) + QLatin1Char(';');
    return text;
}

// A missing text is stored as empty text, not NULL.
QVariant stored(QVariant const &value)
{
    if (value.userType() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("");
    return value;
}

AbstractDatabase::Values generalValues(GeneralSettings *settings)
{
    AbstractDatabase::Values values;
    auto const set = [&values](char const *name, QVariant const &value) { values.insert(column(name), stored(value)); };
    set(db::default_language, int(settings->defaultLanguage()));
    set(db::default_language_Technical_UI, int(settings->defaultTechnicianLanguage()));
    set(db::language_list, languageList(settings->languages()));
    set(db::show_time, settings->showTime());
    set(db::show_boiler_temperature, settings->showTemperature());
    set(db::use_rss_feed, settings->useRss() ? 1 : 0);
    set(db::url_index_feed, settings->feedsIndex());
    set(db::url_index_weather, settings->weatherIndex());
    QStringList const weather = settings->weatherAddresses();
    set(db::url_fixed_1_weather, weather.value(0));
    set(db::url_fixed_2_weather, weather.value(1));
    set(db::url_user_weather, weather.value(2));
    QStringList const feeds = settings->feedAddresses();
    set(db::url_fixed_1_feed, feeds.value(0));
    set(db::url_fixed_2_feed, feeds.value(1));
    set(db::url_user_feed, feeds.value(2));
    set(db::url_city_weather, settings->weatherCity());
    set(db::show_counters_power_on, settings->showCountersPowerOn());
    set(db::show_beverages_price, settings->showBeveragesPrice());
    set(db::customization_file, settings->customizationFile());
    set(db::weather_enabled, settings->weatherEnabled());
    set(db::user_access_management_enabled, settings->userAccessManagementEnabled());
    set(db::gui_package, settings->guiPackageName());
    set(db::is_videos_visible, settings->isVideosErogationModuleVisible());
    set(db::is_weather_visible, settings->isWeatherErogationModuleVisible());
    set(db::is_news_visible, settings->isNewsErogationModuleVisible());
    set(db::is_options_visible, settings->isOptionsErogationModuleVisible());
    set(db::automaticSummerTime, settings->automaticSummerTime());
    set(db::is_fast_action_dialog_enabled, settings->isFastActionDialogEnabled());
    set(db::force_erogation_no_cup, int(settings->forceErogationRule()));
    set(db::buzzer_on_end_erogation, settings->buzzerOnEndErogation());
    set(db::language_choice_available, settings->languageChoiceAvailable());
    set(db::self_service_mode, settings->selfServiceMode());
    set(db::access_in_menu_with_logo, settings->accessInMenuWithLogo());
    set(db::user_ui_lock_enabled, settings->isUserUILockEnabled());
    set(db::user_ui_lock_password, settings->userUILockPassword());
    set(db::user_ui_unlock_password, settings->userUIUnlockPassword());
    set(db::user_ui_locked, settings->isUserUILocked());
    webview::WebViews const *webViews = settings->webViews();
    set(db::is_webviews_enabled, webViews->isEnabled());
    set(db::is_webviews_show_on_all_erogation, webViews->isWebViewsErogationModuleVisible());
    set(db::is_webviews_screensaver_enabled, webViews->isScreenSaverEnabled());
    set(db::is_webview_url_screensaver, webViews->urlScreenSaver());
    set(db::is_rssfeeds_show_on_all_erogation, settings->rssFeedsOnEveryErogation());
    set(db::show_nutritional_info, settings->showNutritionalInfo());
    set(db::show_recipe_nutritional_info, settings->showRecipeNutritionalInfo());
    set(db::show_tossani_footer_logo, settings->showTossaniFooterLogo());
    set(db::global_allergens_info, settings->globalAllergensInfo());
    set(db::homepage_playlist_id, settings->homePagePlaylistId());
    set(db::disabled_mode_playlist_id, settings->disabledModePlaylistId());
    set(db::disabilityUIAllowed, settings->displayDisabledModes()->disabilityUIAllowed());
    set(db::disabilityUIIsDefault, settings->displayDisabledModes()->disabilityUIIsDefault());
    set(db::webui_customization_file, settings->webInterfaceCustomizationFile());
    set(db::qrcode_mode, int(settings->qrcodeMode()));
    set(db::deliveries_before_showing_questionnaire, settings->deliveriesBeforeShowingQuestionnaire());
    set(db::price_ui_visibility, qlonglong(settings->priceUIVisibilitySettings()->options()));
    set(db::product_name_mode, int(settings->productNameMode()));
    set(db::webcam_enabled, settings->isWebcamEnabled() != 0);
    set(db::ntp_enabled, settings->isNtpEnabled() != 0);
    set(db::bluered_manager_enabled, settings->blueRedManagerEnabled());
    set(db::exit_menu_timer_timeout, int(qint32(settings->exitMenuTimerTimeout())));
    set(db::tossani_filters_button_displayed, settings->tossaniFiltersButtonDisplayed());
    return values;
}

AbstractDatabase::Values energyValues(EnergySavingSettings const *settings)
{
    AbstractDatabase::Values values;
    auto const set = [&values](char const *name, QVariant const &value) { values.insert(column(name), value); };
    set(db::enable, settings->enable());
    set(db::wake_up_time_from_soft, settings->wakeUpTimeFromSoft());
    set(db::boiler_temperature_soft_mode, settings->boilerTemperatureEspressoSoftMode());
    set(db::boiler_temperature_soft_mode_instant, settings->boilerTemperatureInstantSoftMode());
    set(db::boiler_temperature_soft_mode_steam, settings->boilerTemperatureSoftMode(InputsOutputs::SteamBoiler));
    set(db::time_to_soft_mode, settings->timeToSoftMode());
    set(db::light_enable_soft_mode, settings->lightEnableSoftMode());
    set(db::boiler_temperature_deep_mode, settings->boilerTemperatureEspressoDeepMode());
    set(db::boiler_temperature_deep_mode_instant, settings->boilerTemperatureInstantDeepMode());
    set(db::boiler_temperature_deep_mode_steam, settings->boilerTemperatureDeepMode(InputsOutputs::SteamBoiler));
    set(db::light_enable_deep_mode, settings->lightEnableDeepMode());
    set(db::limit_of_selections_self_learning_mode, settings->limitOfSelectionsSelfLearningMode());
    set(db::light_enable_off_mode, settings->lightEnableOffMode());
    set(db::wake_up_time_from_deep, settings->wakeUpTimeFromDeep());
    set(db::display_contrast_value_soft, int(settings->displayContrastValueSoftMode()));
    set(db::display_contrast_value_deep, int(settings->displayContrastValueDeepMode()));
    set(db::display_contrast_value_off, int(settings->displayContrastValueOffMode()));
    set(db::wake_up_time_from_off, settings->wakeUpTimeFromOff());
    set(db::Switch_off_the_boiler, settings->switchOffTheBoiler());
    set(db::Switch_off_the_fan, settings->switchOffTheFan());
    return values;
}

QString usersText(QList<int> const &users)
{
    if (users.isEmpty())
        return QStringLiteral(" ");
    QStringList parts;
    for (int user : users)
        parts.append(QString::number(user));
    return parts.join(QLatin1Char(';'));
}

// Updates the keyed row when one exists, otherwise inserts the data with the key.
[[nodiscard]] bool writeKeyedRow(ZtSqlQuery &row, QString const &table, AbstractDatabase::Conditions const &key,
    AbstractDatabase::Values const &data)
{
    if (!AbstractDatabase::prepareSELECTCOUNTQuery(row, table, key, AbstractDatabase::WhereAnd)) {
        row.logError();
        return false;
    }
    bool prepared = false;
    if (AbstractDatabase::execCount(row) <= 0) {
        AbstractDatabase::Values all = data;
        for (auto it = key.cbegin(); it != key.cend(); ++it)
            all.insert(it.key(), it.value());
        prepared = AbstractDatabase::prepareINSERTQuery(row, table, all);
    } else {
        prepared = AbstractDatabase::prepareUPDATEQuery(row, table, data, key, AbstractDatabase::WhereAnd);
    }
    if (!prepared)
        row.logError();
    return prepared && row.exec();
}

} // namespace

bool ConfigurationLoader::saveGeneralSettings(GeneralSettings *settings)
{
    if (!settings || !checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << "id general settings:" << settings->id();
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    int rowId = -1;
    AbstractDatabase::Values values = generalValues(settings);
    // A new row belongs to the loader's configuration, by which the next load selects it.
    if (!Db::isIdValid(settings->id()))
        values.insert(column(db::id_configuration), m_configurationId);
    if (!loaderrows::writeSettingsRow(
            row, column(db::General_Settings), column(db::id_settings), settings->id(), values, &rowId)) {
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to save General Settings !";
        return false;
    }
    if (rowId != settings->id())
        giveObjectId(settings, settings->id(), rowId, [settings](int id) { settings->setId(id); });
    return transaction.commit();
}

bool ConfigurationLoader::saveFeedFixedString(int settingsId, GeneralSettings *settings)
{
    if (!settings || !checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    bool result = true;
    QList<Feed *> const feeds = settings->fixedFeeds();
    for (Feed *feed : feeds) {
        AbstractDatabase::Values values;
        values.insert(column(db::id_settings), settingsId);
        values.insert(column(db::fixed_string), feed->title());
        int rowId = -1;
        if (!loaderrows::writeSettingsRow(row, column(db::Feed), column(db::id_feed), feed->dbId(), values, &rowId)) {
            LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to insert Feed !";
            result = false;
            continue;
        }
        if (rowId != feed->dbId())
            giveObjectId(feed, feed->dbId(), rowId, [feed](int id) { feed->setDbId(id); });
    }

    QSet<int> kept;
    for (Feed const *feed : feeds)
        kept.insert(feed->dbId());
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    QList<int> removed;
    if (loaderrows::selectWhere(rows, Q_FUNC_INFO, column(db::Feed), column(db::id_settings), settingsId)) {
        while (rows.next()) {
            int const id = rows.value(column(db::id_feed)).toInt();
            if (!kept.contains(id))
                removed.append(id);
        }
    }
    for (int id : qAsConst(removed)) {
        AbstractDatabase::Conditions where;
        where.insert(column(db::id_settings), settingsId);
        where.insert(column(db::id_feed), id);
        bool const prepared = AbstractDatabase::prepareDELETEQuery(row, column(db::Feed), where);
        if (prepared)
            loaderrows::logStatement(Q_FUNC_INFO, row.lastQuery());
        else
            row.logError();
        result = prepared && row.exec() && result;
    }
    return result && transaction.commit();
}

bool ConfigurationLoader::saveWebviewsUrls(int configurationId, GeneralSettings *settings)
{
    if (!settings || !checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    bool result = true;
    for (webview::HostRelativeUrl *url : settings->webViews()->urls()) {
        AbstractDatabase::Values values;
        values.insert(column(db::id_configuration), configurationId);
        values.insert(column(db::protocol), webview::HostRelativeUrl::protocolToInt(url->protocol()));
        values.insert(column(db::path), url->path());
        int rowId = -1;
        if (!loaderrows::writeSettingsRow(
                row, column(db::Webviews_Urls), column(db::id), url->dbId(), values, &rowId)) {
            LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to insert Url!";
            result = false;
            continue;
        }
        if (rowId != url->dbId())
            giveId(url, rowId);
    }
    return result && transaction.commit();
}

bool ConfigurationLoader::saveDisplayedCategories(
    int configurationId, QList<Category *> categories, int rows, int columns, bool enabled)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    AbstractDatabase::Values values;
    values.insert(column(db::categories_displayed), Category::dbJson(categories, rows, columns, enabled));
    ZtSqlQuery row = query(Q_FUNC_INFO);
    if (!loaderrows::writeSettingsRow(
            row, column(db::Configuration), column(db::id_configuration), configurationId, values, nullptr)) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << "Failed to save Categories in config";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    return transaction.commit();
}

bool ConfigurationLoader::saveCleaningSettings(CleaningSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "cleaning settings"))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    AbstractDatabase::Values values;
    values.insert(column(db::enable_automatic_cleaning), settings->enableAutomaticCleaning());
    // A new row belongs to the configuration's machine settings, by which the next load selects it.
    QVariant owner;
    if (!machineSettingsOwner(Q_FUNC_INFO, settings->dbId(), &owner))
        return false;
    if (owner.isValid())
        values.insert(column(db::id_machine_settings), owner);
    int rowId = -1;
    bool result = loaderrows::writeSettingsRow(
        row, column(db::Cleaning_Settings), column(db::id_cleaning_settings), settings->dbId(), values, &rowId);
    if (result) {
        for (WarningCleaning *warning : settings->storedWarnings())
            result = saveWarningCleaning(warning, rowId) && result;
        for (TimeCleaning *cleaning : settings->timeCleanings()) {
            bool const done = cleaning->isRemoved() ? deleteTimeCleaning(cleaning) : saveTimeCleaning(cleaning, rowId);
            result = done && result;
        }
    }
    if (!result) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << "Failed to save TableCleaningSettings !";
        return false;
    }
    // The rows written above go back with the transaction.
    if (!saveInactivityCleaning(settings)) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to save the inactivity cleanings";
        return false;
    }
    if (rowId != settings->dbId())
        giveObjectId(settings, settings->dbId(), rowId, [settings](int id) { settings->setDbId(id); });
    return transaction.commit();
}

bool ConfigurationLoader::saveEnergySavingSettings(EnergySavingSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "energy-saving settings"))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    AbstractDatabase::Values values = energyValues(settings);
    // A new row belongs to the configuration's machine settings, by which the next load selects it.
    QVariant owner;
    if (!machineSettingsOwner(Q_FUNC_INFO, settings->dbId(), &owner))
        return false;
    if (owner.isValid())
        values.insert(column(db::id_machine_settings), owner);
    int rowId = -1;
    bool result = loaderrows::writeSettingsRow(row, column(db::Energy_Saving_Settings),
        column(db::id_energy_saving_settings), settings->dbId(), values, &rowId);
    // Only this settings row's bands are replaced: other configurations keep theirs.
    result = result
        && loaderrows::deleteWhere(
            row, Q_FUNC_INFO, column(db::Energy_Saving_State), column(db::id_energy_saving_settings), rowId);
    if (result) {
        for (TimeBandDataSettings const *state : settings->states())
            result = saveEnergySavingStates(state, rowId) && result;
    }
    if (!result) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << "Insert TableEnergySavingSettings Failed !";
        return false;
    }
    if (rowId != settings->dbId())
        giveObjectId(settings, settings->dbId(), rowId, [settings](int id) { settings->setDbId(id); });
    return transaction.commit();
}

bool ConfigurationLoader::saveUsersSettings(int configurationId, TechnicalSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "technical settings"))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    QList<TechnicalUser *> const users = settings->users();
    bool result = !users.isEmpty();
    for (TechnicalUser const *user : users) {
        AbstractDatabase::Conditions key;
        key.insert(column(db::id_configuration), configurationId);
        key.insert(column(db::id_user), user->id());
        AbstractDatabase::Values data;
        data.insert(column(db::user_label), user->name());
        data.insert(column(db::user_password), user->password());
        bool const written = writeKeyedRow(row, column(db::Users_Settings), key, data);
        if (!written)
            LogFormatter(LogLevel::Warning).log(Log::Database) << "Insert Users Settings Failed !";
        LogFormatter(LogLevel::Debug).log(Log::Database)
            << Q_FUNC_INFO << " saveUsersSettings success:" << written << "user" << user->id();
        result = written && result;
    }
    // Every user or none: a failed one rolls the others back.
    return result && transaction.commit();
}

bool ConfigurationLoader::saveUserAccess(QMap<int, QList<int>> access, int configurationId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    bool result = true;
    for (auto it = access.cbegin(); it != access.cend(); ++it) {
        AbstractDatabase::Conditions key;
        key.insert(column(db::id_configuration), configurationId);
        key.insert(column(db::action), it.key());
        AbstractDatabase::Values data;
        data.insert(column(db::users), usersText(it.value()));
        result = writeKeyedRow(row, column(db::User_Access), key, data) && result;
    }
    if (!result) {
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to save user access !";
        return false;
    }
    return transaction.commit();
}

QMap<int, QList<int>> ConfigurationLoader::loadUserAccess(int configurationId)
{
    QMap<int, QList<int>> access;
    if (!m_database)
        return access;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    if (!loaderrows::selectWhere(
            rows, Q_FUNC_INFO, column(db::User_Access), column(db::id_configuration), configurationId, false))
        return access;
    while (rows.next()) {
        QList<int> users;
        for (QString const &part : rows.value(column(db::users)).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts))
            users.append(part.toInt(nullptr, 10));
        access.insert(rows.value(column(db::action)).toInt(), users);
    }
    return access;
}

bool ConfigurationLoader::loadDirectSelectionSettings(int settingsId, DirectSelectionSettings *settings)
{
    if (!checkGiven(settings, Q_FUNC_INFO, "direct-selection settings"))
        return false;
    if (!isReady())
        printAssertMsg("isReady()", "Database should be already opened", __FILE__, __LINE__);
    ZtSqlQuery row = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions key;
    key.insert(column(db::id_settings), settingsId);
    if (!AbstractDatabase::prepareSELECTQuery(row, column(db::DirectSelection_Settings),
            { column(db::selection_mode_setup), column(db::use_sugar_preselection),
                column(db::default_sugar_preselection), column(db::return_to_direct_selection_time_minutes) },
            key)
        || !row.exec())
        return false;
    if (row.next()) {
        // A stored number outside the enumeration keeps the current mode.
        int const mode = row.value(0).toInt();
        if (mode >= DirectSelectionSettings::CategoryOnly && mode <= DirectSelectionSettings::Mixed)
            settings->setSelectionModeSetup(DirectSelectionSettings::SelectionModeSetup(mode));
        settings->setUseSugarPreselection(row.value(1).toBool());
        settings->setDefaultSugarPreselection(row.value(2).toInt());
        settings->setReturnToDirectSelectionTime(row.value(3).toInt());
    }
    return true;
}
