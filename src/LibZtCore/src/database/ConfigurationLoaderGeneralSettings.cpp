// General settings of ConfigurationLoader: the "General_Settings" row of a configuration, the operator
// document and "Operator_Info", the fixed feeds, the web-view addresses, "Orbix_Settings" and "ScreenSaver";
// and the row helpers that the settings files share.
#include "database/ConfigurationLoader.h"
#include "database/ConfigurationLoaderRows.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PriceUIVisibilitySettings.h"
#include "configuration/ScreenSaverSettings.h"
#include "configuration/SerializedSetting.h"
#include "database/Db.h"
#include "media/Feed.h"
#include "webview/HostRelativeUrl.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QStringList>

namespace db = configdb;

namespace {

// Copies settings between database tables and settings objects. The loads check that the loader is
// ready, select a row by a configuration or settings id, and fill the object field by field; the
// saves gather a map of column values and write it inside a WriteTransaction whose commit decides
// the result. Operator data lives in two places, a serialized document and a table row, and is
// handled by a pair of methods for each. An id received from a save goes through giveObjectId,
// which also registers how to put the previous id back. The row helpers at the top carry the
// logging and the error paths for the methods below them.
QString column(char const *name) { return QLatin1String(name); }

// These three readers never fail: a NULL or an absent column reads as false, 0 or an empty text. A
// caller that has to tell NULL from 0 must look at the QVariant itself, as the exit menu timeout
// does.
bool flag(QSqlQuery const &row, char const *name) { return row.value(column(name)).toBool(); }
int number(QSqlQuery const &row, char const *name) { return row.value(column(name)).toInt(); }
QString text(QSqlQuery const &row, char const *name) { return row.value(column(name)).toString(); }

} // namespace

// Table and column names cannot be bound as SQL parameters, so the statement is put together as
// text; for table T, key k and id 7 it reads "SELECT * FROM T WHERE k = 7". On success the query
// stands before its first record, so the caller has to call next() before reading. No matching row
// still counts as success.
bool ConfigurationLoader::selectRows(char const *signature, ZtSqlQuery &rows, QString const &table, QString const &key,
    int id, bool withSignature, QString const &ordering)
{
    // Only constant names and a number enter the statement.
    QString statement = QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(table, key, QString::number(id));
    // SQL promises no row order without this clause, so a caller whose list order matters has to
    // pass one.
    if (!ordering.isEmpty())
        statement += QStringLiteral(" ORDER BY %1").arg(ordering);
    // The flag changes only the log line, not the statement.
    if (withSignature)
        LogFormatter(LogLevel::Debug).log(Log::Database) << signature << statement;
    else
        LogFormatter(LogLevel::Debug).log(Log::Database) << statement;
    // The caller's query object is replaced by a fresh one, so a result it held before is gone.
    rows = query(signature);
    return rows.exec(statement);
}

// For tables where one row is expected: further rows are ignored, and no order is requested. On
// true the query already stands on the record, so callers read columns without calling next().
// False means either that the statement failed or that there is no such row; only the second case
// writes the missing-row message.
bool ConfigurationLoader::selectFirstRow(char const *signature, ZtSqlQuery &row, QString const &table,
    QString const &key, int id, char const *missing, bool withSignature)
{
    if (!selectRows(signature, row, table, key, id, withSignature))
        return false;
    if (row.next())
        return true;
    // The id is glued to the end of the message, so the text passed in has to stop where the
    // number belongs: "... for Configuration #" with id 3 ends in "#3".
    LogFormatter(LogLevel::Error).log(Log::Configuration) << signature << QLatin1String(missing) + QString::number(id);
    return false;
}

// Writes one row, choosing by the id: a valid id updates the row whose idColumn holds it, any
// other id inserts a new row. The map is taken by value because the insert may add the owner
// column to it. newId runs only after an insert, and before the commit, so whatever it stores must
// be reversible. False is returned when preparing, executing or committing fails.
bool ConfigurationLoader::saveSettingsRow(char const *signature, QString const &table, QString const &idColumn, int id,
    AbstractDatabase::Values values, QString const &ownerColumn, QVariant const &owner,
    std::function<void(int)> const &newId, char const *failure)
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << signature;
    // Opened before the statement runs; the failure path below returns without reaching commit().
    WriteTransaction transaction(this);
    ZtSqlQuery row = query(signature);
    bool const update = Db::isIdValid(id);
    bool prepared = false;
    if (update) {
        // A single condition, so WhereAnd has nothing to combine here.
        AbstractDatabase::Conditions key;
        key.insert(idColumn, id);
        prepared = AbstractDatabase::prepareUPDATEQuery(row, table, values, key, AbstractDatabase::WhereAnd);
        LogFormatter(LogLevel::Debug).log(Log::Database) << signature << " prepareUPDATEQuery dbId():" << id;
    } else {
        // The owner is written on insert only, so an update leaves the row with the owner it has.
        // A caller that passes no owner column has to put the link into the values itself.
        if (!ownerColumn.isEmpty())
            values.insert(ownerColumn, owner);
        prepared = AbstractDatabase::prepareINSERTQuery(row, table, values);
        LogFormatter(LogLevel::Debug).log(Log::Database) << signature << " prepareINSERTQuery dbId():" << id;
    }
    if (!prepared)
        row.logError();
    // A statement that could not be prepared is not executed; both failures end in the same
    // warning.
    bool const executed = prepared && row.exec();
    LogFormatter(LogLevel::Debug).log(Log::Database) << signature << " query success:" << executed;
    if (!executed) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << failure;
        return false;
    }
    // The generated key has to be read from the query that did the insert. An update creates no
    // key, and the object already has its id.
    if (!update && newId)
        newId(row.lastInsertId().toInt());
    // An executed statement is not yet a success: a failing commit makes the whole save return
    // false.
    return transaction.commit();
}

// Gives an object its new id and registers a step that restores the old one. With previous -1 and
// id 42, the object holds 42 at once, and the registered step would store -1 again. The store
// function is used for both directions, so it must do nothing but set the id.
void ConfigurationLoader::giveObjectId(QObject *object, int previous, int id, std::function<void(int)> const &store)
{
    // The registered step may run after the object has been destroyed. QPointer turns null in that
    // case, so the store function, which holds a plain pointer, is not called on a dead object.
    QPointer<QObject> guarded(object);
    rememberIdChange([guarded, previous, store] {
        if (guarded)
            store(previous);
    });
    // Stored only after the undo step is registered, so there is no moment at which the new id is
    // set without a way back.
    store(id);
}

// Nothing in the object changes until the row has been found, so a false result leaves the
// previous settings as they were. Values kept in other tables, such as the web-view addresses or
// the screen saver, are not filled here and need their own load calls.
bool ConfigurationLoader::loadGeneralSettings(int configurationId, GeneralSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "general settings"))
        return false;
    ZtSqlQuery row;
    if (!selectFirstRow(Q_FUNC_INFO, row, column(db::General_Settings), column(db::id_configuration), configurationId,
            ": No General Settings found in database for Configuration #", false))
        return false;

    // This is the id that the methods taking a settingsId use to find their rows, so it has to be
    // known before they can be called for this configuration.
    settings->setId(number(row, db::id_settings));
    settings->setDefaultLanguage(
        loaderrows::storedEnum<QLocale::Language>(number(row, db::default_language), db::default_language));
    settings->setDefaultTechnicianLanguage(loaderrows::storedEnum<QLocale::Language>(
        number(row, db::default_language_Technical_UI), db::default_language_Technical_UI));
    settings->setLanguages(languageIdFromString(text(row, db::language_list)));
    settings->setShowTime(flag(row, db::show_time));
    settings->setShowTemperature(flag(row, db::show_boiler_temperature));
    settings->setUseRss(flag(row, db::use_rss_feed));
    // The list carries no names: position alone tells the first fixed, the second fixed and the
    // user address apart. The feed addresses below follow the same order.
    settings->setWeatherAddresses(
        { text(row, db::url_fixed_1_weather), text(row, db::url_fixed_2_weather), text(row, db::url_user_weather) });
    settings->setFeedAddresses(
        { text(row, db::url_fixed_1_feed), text(row, db::url_fixed_2_feed), text(row, db::url_user_feed) });
    settings->setFeedsIndex(number(row, db::url_index_feed));
    settings->setWeatherIndex(number(row, db::url_index_weather));
    settings->setWeatherCity(text(row, db::url_city_weather));
    settings->setShowCountersPowerOn(flag(row, db::show_counters_power_on));
    settings->setShowBeveragesPrice(flag(row, db::show_beverages_price));
    settings->setWeatherEnabled(flag(row, db::weather_enabled));
    settings->setCustomizationFile(text(row, db::customization_file));
    settings->setDefaultCustomizationFile(text(row, db::default_customization_file));
    settings->setUserAccessManagementEnabled(flag(row, db::user_access_management_enabled));
    settings->setGuiPackageName(text(row, db::gui_package));
    // Four booleans in a row: videos, weather, news, options. The compiler accepts them in any
    // order, so a swap would go unnoticed.
    settings->setErogationModuleVisibility(flag(row, db::is_videos_visible), flag(row, db::is_weather_visible),
        flag(row, db::is_news_visible), flag(row, db::is_options_visible));
    settings->setAutomaticSummerTime(flag(row, db::automaticSummerTime));
    settings->setIsFastActionDialogEnabled(flag(row, db::is_fast_action_dialog_enabled));
    settings->setForceErogationRule(loaderrows::storedEnum<GeneralSettings::ForceErogationRules>(
        number(row, db::force_erogation_no_cup), db::force_erogation_no_cup));
    settings->setBuzzerOnEndErogation(flag(row, db::buzzer_on_end_erogation));
    settings->setLanguageChoiceAvailable(flag(row, db::language_choice_available));
    settings->setSelfServiceMode(flag(row, db::self_service_mode));
    settings->setAccessInMenuWithLogo(flag(row, db::access_in_menu_with_logo));
    settings->setUserUILockEnabled(flag(row, db::user_ui_lock_enabled));
    settings->setUserUILockPassword(text(row, db::user_ui_lock_password));
    settings->setUserUIUnlockPassword(text(row, db::user_ui_unlock_password));
    settings->setUserUILocked(flag(row, db::user_ui_locked));
    // The web views are part of the settings object and are changed in place. Their list of
    // addresses comes from another table, through loadWebviewsUrls.
    webview::WebViews *webViews = settings->webViews();
    webViews->setEnabled(flag(row, db::is_webviews_enabled));
    webViews->setWebViewsErogationModuleVisible(flag(row, db::is_webviews_show_on_all_erogation));
    webViews->setScreenSaverEnabled(flag(row, db::is_webviews_screensaver_enabled));
    // Read as text: despite its "is_" prefix this column holds an address, not a flag.
    webViews->setUrlScreenSaver(text(row, db::is_webview_url_screensaver));
    settings->setRssFeedsOnEveryErogation(flag(row, db::is_rssfeeds_show_on_all_erogation));
    settings->setShowNutritionalInfo(flag(row, db::show_nutritional_info));
    settings->setShowRecipeNutritionalInfo(flag(row, db::show_recipe_nutritional_info));
    settings->setShowTossaniFooterLogo(flag(row, db::show_tossani_footer_logo));
    settings->setGlobalAllergensInfo(text(row, db::global_allergens_info));
    settings->setHomePagePlaylistId(number(row, db::homepage_playlist_id));
    settings->setDisabledModePlaylistId(number(row, db::disabled_mode_playlist_id));
    settings->displayDisabledModes()->setDisabilityUIAllowed(flag(row, db::disabilityUIAllowed));
    settings->displayDisabledModes()->setDisabilityUIIsDefault(flag(row, db::disabilityUIIsDefault));
    settings->setWebInterfaceCustomizationFile(text(row, db::webui_customization_file));
    settings->setQrcodeMode(
        loaderrows::storedEnum<GeneralSettings::QRCodeMode>(number(row, db::qrcode_mode), db::qrcode_mode));
    settings->setDeliveriesBeforeShowingQuestionnaire(number(row, db::deliveries_before_showing_questionnaire));
    *settings->priceUIVisibilitySettings()
        = PriceUIVisibilitySettings(row.value(column(db::price_ui_visibility)).toUInt());
    settings->setProductNameMode(loaderrows::storedEnum<GeneralSettings::ProductNameMode>(
        number(row, db::product_name_mode), db::product_name_mode));
    settings->setWebcamEnabled(flag(row, db::webcam_enabled));
    settings->setNtpEnabled(flag(row, db::ntp_enabled));
    settings->setBlueRedManagerEnabled(flag(row, db::bluered_manager_enabled));
    // A NULL timeout leaves the value the object already has. Without the test, NULL would convert
    // to 0 and overwrite it.
    QVariant const timeout = row.value(column(db::exit_menu_timer_timeout));
    if (!timeout.isNull())
        settings->setExitMenuTimerTimeout(timeout.toLongLong());
    settings->setTossaniFiltersButtonDisplayed(flag(row, db::tossani_filters_button_displayed));
    return true;
}

// Turns a text such as "5;12;" into the languages numbered 5 and 12; order and duplicates are
// kept, and an empty text gives an empty list. The numbers are values of Qt's QLocale::Language,
// so stored data depends on that numbering.
QList<QLocale::Language> ConfigurationLoader::languageIdFromString(QString text)
{
    // Every stored number is followed by ";": the empty parts are no languages.
    QList<QLocale::Language> languages;
    // A part that is no number converts to 0, which is QLocale::AnyLanguage; it is kept in the
    // list rather than dropped.
    for (QString const &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        languages.append(QLocale::Language(part.toInt(nullptr, 10)));
    return languages;
}

// Reads the society name, address and display flags from the serialized document instead of a
// table, so only the settings object is checked, not the database.
bool ConfigurationLoader::loadOperatorSettings(GeneralSettings *settings)
{
    if (!checkGiven(settings, Q_FUNC_INFO, "general settings"))
        return false;
    SerializedSetting const *document = serializedSetting(column(db::operatorGlobalSettings));
    // A key that the document lacks reads as false, just as a missing name or address reads as an
    // empty text. A document without entries therefore resets these fields.
    auto const isSet = [document](char const *key) { return document->value(column(key), false).toBool(); };
    settings->setSocietyName(document->value(column(db::societyName), QString()).toString());
    settings->setShowSocietyNameOnBlocking(isSet(db::societyNameOnBlockingFailures));
    settings->setShowSocietyNameOnNotBlocking(isSet(db::societyNameOnNotBlockingFailures));
    settings->setShowSocietyNameOnAllBlocking(isSet(db::societyNameOnAllBlockingFailures));
    settings->setSocietyAddress(document->value(column(db::societyAddress), QString()).toString());
    settings->setSocietyAddressOnBlocking(isSet(db::societyAddressOnBlockingFailures));
    settings->setSocietyAddressOnNotBlocking(isSet(db::societyAddressOnNotBlockingFailures));
    settings->setSocietyAddressOnAllBlocking(isSet(db::societyAddressOnAllBlockingFailures));
    return true;
}

// The counterpart of loadOperatorSettings: both must use the same keys, or a value is saved that
// no load finds. The values go into the document first; only the final call writes the document to
// the database, under the configuration's id and not under the settings id.
bool ConfigurationLoader::saveOperatorSettings(GeneralSettings *settings, int configurationId)
{
    if (!checkGiven(settings, Q_FUNC_INFO, "general settings"))
        return false;
    SerializedSetting *document = serializedSetting(column(db::operatorGlobalSettings));
    document->setValue(column(db::societyName), QVariant(settings->societyName()));
    document->setValue(column(db::societyNameOnBlockingFailures), settings->showSocietyNameOnBlocking());
    document->setValue(column(db::societyNameOnNotBlockingFailures), settings->showSocietyNameOnNotBlocking());
    document->setValue(column(db::societyNameOnAllBlockingFailures), settings->showSocietyNameOnAllBlocking());
    document->setValue(column(db::societyAddress), QVariant(settings->societyAddress()));
    document->setValue(column(db::societyAddressOnBlockingFailures), settings->showSocietyAddressOnBlocking());
    document->setValue(column(db::societyAddressOnNotBlockingFailures), settings->showSocietyAddressOnNotBlocking());
    document->setValue(column(db::societyAddressOnAllBlockingFailures), settings->showSocietyAddressOnAllBlocking());
    return saveSerializedSetting(document, configurationId);
}

// Fills the object from both sources: society data from the document, service number and
// technician from the Operator_Info row. The society fields are already set when the row turns out
// to be missing, so here a false result does not mean an unchanged object.
bool ConfigurationLoader::loadOperatorInfo(int settingsId, GeneralSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "general settings"))
        return false;
    // The result can be ignored: this call fails only without a settings object, and that was
    // checked above.
    loadOperatorSettings(settings);
    ZtSqlQuery row;
    if (!selectFirstRow(Q_FUNC_INFO, row, column(db::Operator_Info), column(db::id_settings), settingsId,
            ": No Operator Info found in database for General Settings #", false))
        return false;
    settings->setServiceNumber(text(row, db::service_number));
    settings->setTechnicianName(text(row, db::technician_name));
    settings->setShowNumberOnBlocking(flag(row, db::show_number_on_blocking_failures));
    settings->setShowNumberOnNotBlocking(flag(row, db::show_number_on_not_blocking_failures));
    settings->setShowTechNameOnBlocking(flag(row, db::show_tech_name_on_blocking_failures));
    settings->setShowTechNameOnNotBlocking(flag(row, db::show_tech_name_on_not_blocking_failures));
    settings->setShowTechNameOnAllBlocking(flag(row, db::show_tech_name_on_all_blocking_failures));
    settings->setShowNumberOnAllBlocking(flag(row, db::show_number_on_all_blocking_failures));
    return true;
}

// Saves the document first and the table row second. Only the row decides the result; a document
// that could not be saved leaves a warning in the log and the method goes on.
bool ConfigurationLoader::saveOperatorInfo(int settingsId, GeneralSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "general settings"))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    if (!saveOperatorSettings(settings, m_configurationId))
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " failed to save Operator settings";

    // Opened after the document has been saved, so this transaction object spans only the row.
    WriteTransaction transaction(this);
    AbstractDatabase::Values values;
    // The settings id is part of the values because it is also the column by which the existing
    // row is looked up.
    values.insert(column(db::id_settings), settingsId);
    values.insert(column(db::service_number), settings->serviceNumber());
    values.insert(column(db::technician_name), settings->technicianName());
    values.insert(column(db::show_number_on_blocking_failures), settings->showNumberOnBlocking());
    values.insert(column(db::show_number_on_not_blocking_failures), settings->showNumberOnNotBlocking());
    values.insert(column(db::show_number_on_all_blocking_failures), settings->showNumberOnAllBlocking());
    values.insert(column(db::show_tech_name_on_blocking_failures), settings->showTechNameOnBlocking());
    values.insert(column(db::show_tech_name_on_not_blocking_failures), settings->showTechNameOnNotBlocking());
    values.insert(column(db::show_tech_name_on_all_blocking_failures), settings->showTechNameOnAllBlocking());
    // The row is found by its general settings: one is inserted when the general settings have none yet.
    ZtSqlQuery row = query(Q_FUNC_INFO);
    if (!AbstractDatabase::safeInsertOrUpdate(row, column(db::Operator_Info), values, column(db::id_settings))) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << "Failed to save OperatorInfo !";
        return false;
    }
    // The id given here is the settingsId of the call and not the key of the written row, because
    // the object stands for the general settings and not for the operator row.
    if (!Db::isIdValid(settings->id()))
        giveObjectId(settings, settings->id(), settingsId, [settings](int id) { settings->setId(id); });
    // The id is handed out before the commit; the step registered by giveObjectId covers the case
    // that it has to be taken back.
    return transaction.commit();
}

// Settings without fixed feeds are a normal case: no row gives an empty list and true. A failed
// statement also sets an empty list but returns false, so the object does not keep feeds from an
// earlier load.
bool ConfigurationLoader::loadFeedFixedString(int settingsId, GeneralSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "general settings"))
        return false;
    ZtSqlQuery rows;
    bool const executed = selectRows(Q_FUNC_INFO, rows, column(db::Feed), column(db::id_settings), settingsId, false);
    QList<Feed *> feeds;
    // The executed test keeps next() from being called on a query that did not run.
    while (executed && rows.next()) {
        auto *feed = new Feed;
        feed->setDbId(number(rows, db::id_feed));
        feed->setTitle(text(rows, db::fixed_string));
        feeds.append(feed);
    }
    settings->setFixedFeed(feeds);
    // The temporary feeds end here, after the setter has returned, so nothing may keep these
    // pointers. The same pattern is used for the web-view addresses.
    qDeleteAll(feeds);
    return executed;
}

// Looks rows up by the configuration id, unlike the feeds, which belong to the settings id;
// swapping the two numbers would quietly select other rows. Finding no address is a success with
// an empty list.
bool ConfigurationLoader::loadWebviewsUrls(int configurationId, GeneralSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "general settings"))
        return false;
    ZtSqlQuery rows;
    // Sorted by id, so the addresses come back in the same order on every load.
    bool const executed = selectRows(Q_FUNC_INFO, rows, column(db::Webviews_Urls), column(db::id_configuration),
        configurationId, true, column(db::id));
    QList<webview::HostRelativeUrl *> urls;
    while (executed && rows.next()) {
        auto *url = new webview::HostRelativeUrl;
        url->setDbId(number(rows, db::id));
        url->setProtocol(
            loaderrows::storedEnum<webview::HostRelativeUrl::ProtocolEnum>(number(rows, db::protocol), db::protocol));
        url->setPath(text(rows, db::path));
        urls.append(url);
    }
    if (!executed)
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << " Failed to load Urls!";
    // Set even after a failure, when the list is empty, so addresses from an earlier load do not
    // stay behind.
    settings->webViews()->setUrls(urls);
    qDeleteAll(urls);
    return executed;
}

// A missing row returns false and leaves the four switches at the values they had.
bool ConfigurationLoader::loadOrbixSettings(int settingsId, GeneralSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "general settings"))
        return false;
    ZtSqlQuery row;
    if (!selectFirstRow(Q_FUNC_INFO, row, column(db::Orbix_Settings), column(db::id_settings), settingsId,
            ": No Orbix settings found in database for General settings #", false))
        return false;
    settings->setEnableOrbix(flag(row, db::enable_orbix));
    settings->setRemoteAppRebootEnabled(flag(row, db::remote_app_reboot_enabled));
    settings->setRemoteMachineRebootEnabled(flag(row, db::remote_machine_reboot_enabled));
    settings->setRemoteResetFailuresEnabled(flag(row, db::remote_reset_failures_enabled));
    return true;
}

bool ConfigurationLoader::saveOrbixSettings(int settingsId, GeneralSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "general settings"))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    // Nested in the shared transaction when one is open; alone, its commit writes an enciphered file back.
    WriteTransaction transaction(this);
    AbstractDatabase::Values values;
    values.insert(column(db::id_settings), settingsId);
    values.insert(column(db::enable_orbix), settings->enableOrbix());
    values.insert(column(db::remote_app_reboot_enabled), settings->remoteAppRebootEnabled());
    values.insert(column(db::remote_machine_reboot_enabled), settings->remoteMachineRebootEnabled());
    values.insert(column(db::remote_reset_failures_enabled), settings->remoteResetFailuresEnabled());
    ZtSqlQuery row = query(Q_FUNC_INFO);
    // One prepared statement covers both the first save and later ones, so no id has to be tested
    // beforehand to choose between insert and update.
    bool const prepared = AbstractDatabase::prepareINSERTORUPDATEQuery(row, column(db::Orbix_Settings), values);
    LogFormatter(LogLevel::Debug).log(Log::Database)
        << Q_FUNC_INFO << " prepareINSERTORUPDATEQuery dbId():" << settingsId;
    if (!prepared)
        row.logError();
    // Execution is skipped when preparing failed, and both cases leave before the commit.
    if (!prepared || !row.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "failed saving Orbix Settings";
        return false;
    }
    if (!Db::isIdValid(settings->id())) {
        giveObjectId(settings, settings->id(), row.lastInsertId().toInt(), [settings](int id) { settings->setId(id); });
    }
    return transaction.commit();
}

// Takes the screen-saver object itself, while the save method takes the general settings and
// fetches the object from them. settingsId is the id of the general settings row, not that of the
// screen-saver row.
bool ConfigurationLoader::loadScreenSaverSettings(int settingsId, ScreenSaverSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "screen-saver settings"))
        return false;
    ZtSqlQuery row;
    if (!selectFirstRow(Q_FUNC_INFO, row, column(db::ScreenSaver), column(db::id_settings), settingsId,
            ": No Screen saver Settings found in database for General settings #", false))
        return false;
    settings->setEnable(flag(row, db::enableScreenSaver));
    settings->setTime(number(row, db::timeScreenSaver));
    // Only the playlist's id is taken from the row; the playlist itself is not loaded here.
    settings->setIdVideoPlaylist(number(row, db::id_playlist));
    // This id decides how the next save works: with it saveScreenSaverSettings updates the row,
    // without a valid one it inserts another.
    settings->setId(number(row, db::id_ScreenSaver));
    return true;
}

// Delegates to saveSettingsRow, with the screen saver's own id choosing between update and insert.
// The object is fetched from the general settings, so those must outlive the call.
bool ConfigurationLoader::saveScreenSaverSettings(int settingsId, GeneralSettings *settings)
{
    if (!checkReady(Q_FUNC_INFO, settings, "general settings"))
        return false;
    ScreenSaverSettings *screenSaver = settings->screenSaverSettings();
    VideoPlaylist const *playlist = screenSaver->playlist();
    AbstractDatabase::Values values;
    values.insert(column(db::id_settings), settingsId);
    values.insert(column(db::enableScreenSaver), screenSaver->enable());
    values.insert(column(db::timeScreenSaver), screenSaver->time());
    // No playlist is stored as -1.
    values.insert(column(db::id_playlist), playlist ? playlist->dbId() : -1);
    // No owner column is passed because the settings id is already among the values; it is
    // therefore written on an update too, not only on an insert.
    return saveSettingsRow(
        Q_FUNC_INFO, column(db::ScreenSaver), column(db::id_ScreenSaver), screenSaver->id(), values, QString(),
        QVariant(),
        [this, screenSaver](int id) {
            // Called only after an insert. The old id is read from the object before the new one
            // is stored, so the registered step restores the right number.
            giveObjectId(screenSaver, screenSaver->id(), id, [screenSaver](int given) { screenSaver->setId(given); });
        },
        "Failed to save screen saver settings !");
}
