/*
 * Changes rows of a test database with SQL, loads them through ConfigurationLoader into a
 * GeneralSettings object and compares the getters, then saves changed objects and reads the tables
 * back with plain SQL. Each test builds its own LoaderFixture, which supplies the database and the
 * loader, and checks isReady() before using either. Two ids run through the tests: the
 * configuration number (7 or 12) and the id_settings of its General_Settings row, and they are not
 * interchangeable. The column tests are driven by tables whose rows name a getter by a text key,
 * looked up in one shared map.
 */
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "TestCoreEnvironment.h"

#include "configuration/GeneralSettings.h"
#include "configuration/ScreenSaverSettings.h"
#include "media/Feed.h"
#include "webview/HostRelativeUrl.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>
#include <memory>

// The general settings of a configuration: the "General_Settings" row column by column, languages, the
// operator document and row, Orbix, screen saver, feeds, web views, missing rows, and the saves inside the
// shared transaction.
class TestLoaderGeneralSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds init() and cleanup() by name and calls them around every data row, not once
    // per test function, so the rows of one table do not share a core environment.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot with the same name before it, which then
    // runs once per row. Renaming one of a pair without the other leaves the test with no data to
    // fetch.
    void generalRow_data();
    void generalRow();
    void languageList_data();
    void languageList();
    void operatorDocument();
    void operatorInfo();
    void orbixAndScreenSaver();
    void feedsAndWebViews();
    void missingRows_data();
    void missingRows();
    void sharedTransaction_data();
    void sharedTransaction();

private:
    // Exists only between init() and cleanup(). The fixtures are locals of the test functions, so
    // they are destroyed before this environment is.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
};

namespace {

using Reader = std::function<QString(GeneralSettings *)>;

// Turns a flag into text so that it can share the one QString "expected" column with numbers and
// strings.
QString yes(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Maps the "reader" text of a data row to a function that renders one property as a string. An
// unknown key yields an empty std::function, and calling that throws, so a misspelt key cannot
// pass as an empty value.
QMap<QString, Reader> const &readers()
{
    // Built on the first call and shared by later ones. The lambdas capture nothing and take the
    // object as their argument, so no state passes from one data row to the next.
    static QMap<QString, Reader> const map {
        { "id", [](GeneralSettings *s) { return QString::number(s->id()); } },
        { "language", [](GeneralSettings *s) { return QString::number(s->defaultLanguage()); } },
        { "technicianLanguage", [](GeneralSettings *s) { return QString::number(s->defaultTechnicianLanguage()); } },
        { "showTime", [](GeneralSettings *s) { return yes(s->showTime()); } },
        { "showTemperature", [](GeneralSettings *s) { return yes(s->showTemperature()); } },
        { "weather", [](GeneralSettings *s) { return s->weatherAddresses().join(QLatin1Char('|')); } },
        { "feeds", [](GeneralSettings *s) { return s->feedAddresses().join(QLatin1Char('|')); } },
        { "feedsIndex", [](GeneralSettings *s) { return QString::number(s->feedsIndex()); } },
        { "weatherIndex", [](GeneralSettings *s) { return QString::number(s->weatherIndex()); } },
        { "city", [](GeneralSettings *s) { return s->weatherCity(); } },
        { "beveragesPrice", [](GeneralSettings *s) { return yes(s->showBeveragesPrice()); } },
        { "customization", [](GeneralSettings *s) { return s->customizationFile(); } },
        { "defaultCustomization", [](GeneralSettings *s) { return s->defaultCustomizationFile(); } },
        { "guiPackage", [](GeneralSettings *s) { return s->guiPackageName(); } },
        { "modules",
            [](GeneralSettings *s) {
                // Packs four flags into one text in the order videos, weather, news, options;
                // videos and news alone give "1010".
                return QStringLiteral("%1%2%3%4")
                    .arg(int(s->isVideosErogationModuleVisible()))
                    .arg(int(s->isWeatherErogationModuleVisible()))
                    .arg(int(s->isNewsErogationModuleVisible()))
                    .arg(int(s->isOptionsErogationModuleVisible()));
            } },
        { "forceRule", [](GeneralSettings *s) { return QString::number(s->forceErogationRule()); } },
        { "languageChoice", [](GeneralSettings *s) { return yes(s->languageChoiceAvailable()); } },
        { "logoAccess", [](GeneralSettings *s) { return yes(s->accessInMenuWithLogo()); } },
        { "lockPassword", [](GeneralSettings *s) { return s->userUILockPassword(); } },
        { "unlockPassword", [](GeneralSettings *s) { return s->userUIUnlockPassword(); } },
        { "locked", [](GeneralSettings *s) { return yes(s->isUserUILocked()); } },
        { "webViewsEnabled", [](GeneralSettings *s) { return yes(s->webViews()->isEnabled()); } },
        { "webViewsOnDispensing",
            [](GeneralSettings *s) { return yes(s->webViews()->isWebViewsErogationModuleVisible()); } },
        { "webViewsScreenSaver", [](GeneralSettings *s) { return yes(s->webViews()->isScreenSaverEnabled()); } },
        { "webViewsUrl", [](GeneralSettings *s) { return s->webViews()->urlScreenSaver(); } },
        { "rssOnDispensing", [](GeneralSettings *s) { return yes(s->rssFeedsOnEveryErogation()); } },
        { "nutritional", [](GeneralSettings *s) { return yes(s->showNutritionalInfo()); } },
        { "allergens", [](GeneralSettings *s) { return s->globalAllergensInfo(); } },
        { "homePlaylist", [](GeneralSettings *s) { return QString::number(s->homePagePlaylistId()); } },
        { "disabledPlaylist", [](GeneralSettings *s) { return QString::number(s->disabledModePlaylistId()); } },
        { "disabilityAllowed",
            [](GeneralSettings *s) { return yes(s->displayDisabledModes()->disabilityUIAllowed()); } },
        { "disabilityDefault",
            [](GeneralSettings *s) { return yes(s->displayDisabledModes()->disabilityUIIsDefault()); } },
        { "webUi", [](GeneralSettings *s) { return s->webInterfaceCustomizationFile(); } },
        { "qrcode", [](GeneralSettings *s) { return QString::number(s->qrcodeMode()); } },
        { "questionnaire",
            [](GeneralSettings *s) { return QString::number(s->deliveriesBeforeShowingQuestionnaire()); } },
        { "prices", [](GeneralSettings *s) { return QString::number(s->priceUIVisibilitySettings()->options()); } },
        { "productName", [](GeneralSettings *s) { return QString::number(s->productNameMode()); } },
        { "webcam", [](GeneralSettings *s) { return QString::number(s->isWebcamEnabled()); } },
        { "ntp", [](GeneralSettings *s) { return QString::number(s->isNtpEnabled()); } },
        { "exitTimeout", [](GeneralSettings *s) { return QString::number(s->exitMenuTimerTimeout()); } },
        { "filtersButton", [](GeneralSettings *s) { return yes(s->tossaniFiltersButtonDisplayed()); } },
    };
    return map;
}

// Reads the operator document of configuration 7 straight from its table, without the loader, so
// that a save is checked against the stored text and not against the loader's own reading of it.
// Text that is not a JSON object gives an empty object, which then fails the comparison.
QJsonObject storedOperatorDocument(LoaderFixture const &fixture)
{
    return QJsonDocument::fromJson(
        fixture
            .value(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = "
                                  "'Database:operatorGlobalSettings' AND id_configuration = 7"))
            .toUtf8())
        .object();
}

// Enumerated columns hold values of their enumerations.
bool prepare(LoaderFixture &fixture)
{
    // There is no WHERE, so the rows of all configurations change. It has to run before a test's
    // own assignments, because some of those set the same columns: the "force rule" row replaces
    // this 1 with 2.
    return fixture.run({ QStringLiteral(
        "UPDATE General_Settings SET force_erogation_no_cup = 1, qrcode_mode = 0, product_name_mode = 0") });
}

// Translates a configuration number into the id that Operator_Info, Orbix_Settings, ScreenSaver
// and Feed refer to. Text that is not a number, such as an empty result, becomes 0, so call it
// while the General_Settings row still exists.
int settingsIdOf(LoaderFixture const &fixture, int configuration)
{
    return fixture
        .value(
            QStringLiteral("SELECT id_settings FROM General_Settings WHERE id_configuration = %1").arg(configuration))
        .toInt();
}

} // namespace

void TestLoaderGeneralSettings::init() { m_core = std::make_unique<CoreEnvironmentFixture>(); }

// Runs after a failed check too, since QVERIFY and QCOMPARE only return from the test function.
void TestLoaderGeneralSettings::cleanup() { m_core.reset(); }

void TestLoaderGeneralSettings::generalRow_data()
{
    // An SQL fragment placed after SET, so one row can assign several columns at once.
    QTest::addColumn<QString>("assignments");
    // A key of readers(); the key must exist there.
    QTest::addColumn<QString>("reader");
    // The getter's value in the text form its reader produces: "true" or "false" for most flags,
    // but "1" for the webcam and NTP rows, whose readers print a number.
    QTest::addColumn<QString>("expected");
    QTest::newRow("default language") << "default_language = 58"
                                      << "language"
                                      << "58";
    QTest::newRow("technician language") << "default_language_Technical_UI = 66"
                                         << "technicianLanguage"
                                         << "66";
    QTest::newRow("time") << "show_time = 1"
                          << "showTime"
                          << "true";
    QTest::newRow("temperature") << "show_boiler_temperature = 1"
                                 << "showTemperature"
                                 << "true";
    // Three different values, so a column read into the wrong place changes the joined text. The
    // expected order is fixed 1, fixed 2, user.
    QTest::newRow("weather addresses in order")
        << "url_fixed_1_weather = 'w1', url_fixed_2_weather = 'w2', url_user_weather = 'wu'"
        << "weather"
        << "w1|w2|wu";
    QTest::newRow("feed addresses in order") << "url_fixed_1_feed = 'f1', url_fixed_2_feed = 'f2', url_user_feed = 'fu'"
                                             << "feeds"
                                             << "f1|f2|fu";
    // This row and the next store the same pair, 2 and 1, and read one index each. If the two
    // columns were exchanged, both rows would fail.
    QTest::newRow("feed index") << "url_index_feed = 2, url_index_weather = 1"
                                << "feedsIndex"
                                << "2";
    QTest::newRow("weather index") << "url_index_feed = 2, url_index_weather = 1"
                                   << "weatherIndex"
                                   << "1";
    QTest::newRow("city") << "url_city_weather = 'Lyon'"
                          << "city"
                          << "Lyon";
    QTest::newRow("customisation file") << "customization_file = 'a.json'"
                                        << "customization"
                                        << "a.json";
    QTest::newRow("default customisation") << "default_customization_file = 'd.json'"
                                           << "defaultCustomization"
                                           << "d.json";
    QTest::newRow("gui package") << "gui_package = 'Pack'"
                                 << "guiPackage"
                                 << "Pack";
    // Neighbouring flags differ, so exchanging two adjacent columns changes "1010".
    QTest::newRow("module visibility in order")
        << "is_videos_visible = 1, is_weather_visible = 0, is_news_visible = 1, is_options_visible = 0"
        << "modules"
        << "1010";
    QTest::newRow("force rule") << "force_erogation_no_cup = 2"
                                << "forceRule"
                                << "2";
    QTest::newRow("lock password") << "user_ui_lock_password = 'L-1'"
                                   << "lockPassword"
                                   << "L-1";
    QTest::newRow("unlock password") << "user_ui_unlock_password = 'U-2'"
                                     << "unlockPassword"
                                     << "U-2";
    QTest::newRow("locked") << "user_ui_locked = 1"
                            << "locked"
                            << "true";
    QTest::newRow("web views") << "is_webviews_enabled = 1"
                               << "webViewsEnabled"
                               << "true";
    QTest::newRow("web views on dispensing") << "is_webviews_show_on_all_erogation = 1"
                                             << "webViewsOnDispensing"
                                             << "true";
    QTest::newRow("web views screen saver") << "is_webviews_screensaver_enabled = 1"
                                            << "webViewsScreenSaver"
                                            << "true";
    QTest::newRow("web views address") << "is_webview_url_screensaver = 'ss/x'"
                                       << "webViewsUrl"
                                       << "ss/x";
    QTest::newRow("feeds on dispensing") << "is_rssfeeds_show_on_all_erogation = 1"
                                         << "rssOnDispensing"
                                         << "true";
    QTest::newRow("allergens") << "global_allergens_info = 'nuts'"
                               << "allergens"
                               << "nuts";
    QTest::newRow("home playlist") << "homepage_playlist_id = 44"
                                   << "homePlaylist"
                                   << "44";
    QTest::newRow("disabled playlist") << "disabled_mode_playlist_id = 45"
                                       << "disabledPlaylist"
                                       << "45";
    // The other disability flag is set to the opposite value here and in the next row, so reading
    // the wrong one of the two columns gives "false".
    QTest::newRow("disability allowed") << "disabilityUIAllowed = 1, disabilityUIIsDefault = 0"
                                        << "disabilityAllowed"
                                        << "true";
    QTest::newRow("disability default") << "disabilityUIAllowed = 0, disabilityUIIsDefault = 1"
                                        << "disabilityDefault"
                                        << "true";
    QTest::newRow("web interface file") << "webui_customization_file = 'w.json'"
                                        << "webUi"
                                        << "w.json";
    QTest::newRow("qr code") << "qrcode_mode = 2"
                             << "qrcode"
                             << "2";
    QTest::newRow("questionnaire") << "deliveries_before_showing_questionnaire = 12"
                                   << "questionnaire"
                                   << "12";
    // 10 is 8 + 2, a value with two bits set. It has to come back whole, not reduced to a flag or
    // to a single bit.
    QTest::newRow("price bits") << "price_ui_visibility = 10"
                                << "prices"
                                << "10";
    QTest::newRow("product names") << "product_name_mode = 1"
                                   << "productName"
                                   << "1";
    QTest::newRow("webcam") << "webcam_enabled = 1"
                            << "webcam"
                            << "1";
    QTest::newRow("ntp") << "ntp_enabled = 1"
                         << "ntp"
                         << "1";
    QTest::newRow("exit timeout") << "exit_menu_timer_timeout = 45"
                                  << "exitTimeout"
                                  << "45";
    QTest::newRow("filters button") << "tossani_filters_button_displayed = 1"
                                    << "filtersButton"
                                    << "true";
    // NULL: false, 0 or empty, whatever the object held; the exit timeout alone stays.
    QTest::newRow("NULL exit timeout stays") << "exit_menu_timer_timeout = NULL"
                                             << "exitTimeout"
                                             << "999";
    // The test sets this property to true before loading, so "false" can only come from the load.
    QTest::newRow("NULL flag") << "show_beverages_price = NULL"
                               << "beveragesPrice"
                               << "false";
    QTest::newRow("NULL flag defaulting true") << "language_choice_available = NULL"
                                               << "languageChoice"
                                               << "false";
    QTest::newRow("NULL logo access") << "access_in_menu_with_logo = NULL"
                                      << "logoAccess"
                                      << "false";
    QTest::newRow("NULL nutritional") << "show_nutritional_info = NULL"
                                      << "nutritional"
                                      << "false";
    QTest::newRow("NULL number") << "homepage_playlist_id = NULL"
                                 << "homePlaylist"
                                 << "0";
    // The test puts "before" in the package name first; a NULL column has to clear it, not leave
    // it.
    QTest::newRow("NULL text") << "gui_package = NULL"
                               << "guiPackage"
                               << "";
    QTest::newRow("NULL language") << "default_language = NULL"
                                   << "language"
                                   << "0";
}

// Runs one table row: store the assignments, load configuration 12 into an object that already
// holds other values, then compare the one property named by the reader.
void TestLoaderGeneralSettings::generalRow()
{
    QFETCH(QString, assignments);
    QFETCH(QString, reader);
    QFETCH(QString, expected);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(prepare(fixture));
    // Comes after prepare() so that the row's own values win where both set the same column.
    QVERIFY(fixture.run({ QStringLiteral("UPDATE General_Settings SET %1").arg(assignments) }));
    GeneralSettings settings;
    // These three values show what a load does with a NULL column. The exit timeout must still be
    // 999 afterwards, while the price flag and the package name must be replaced.
    settings.setExitMenuTimerTimeout(999);
    settings.setShowBeveragesPrice(true);
    settings.setGuiPackageName(QStringLiteral("before"));
    QVERIFY(fixture.loader()->loadGeneralSettings(12, &settings));
    // The UPDATE gave every configuration the same values, so the id is what shows that the row of
    // configuration 12 was read and not that of another one.
    QCOMPARE(settings.id(), settingsIdOf(fixture, 12));
    QCOMPARE(readers().value(reader)(&settings), expected);
}

// Pairs the text of the language_list column with the language numbers expected from it.
void TestLoaderGeneralSettings::languageList_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<int>>("languages");
    // Each number is followed by a semicolon, the last one included. That closing semicolon must
    // not produce a third entry.
    QTest::newRow("saved form") << "2;31;" << QList<int> { 2, 31 };
    QTest::newRow("one language") << "58;" << QList<int> { 58 };
    QTest::newRow("empty") << "" << QList<int>();
    // An entry that is not a number is kept as 0 and not dropped, so the list still has two
    // entries.
    QTest::newRow("not a number") << "31;x;" << QList<int> { 31, 0 };
}

// Checks the parsing of the language list through a full load, then feeds the result back in its
// stored form to show that a save and load cycle leaves the list unchanged.
void TestLoaderGeneralSettings::languageList()
{
    QFETCH(QString, stored);
    QFETCH(QList<int>, languages);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(prepare(fixture));
    QVERIFY(fixture.run({ QStringLiteral("UPDATE General_Settings SET language_list = '%1'").arg(stored) }));
    GeneralSettings settings;
    QVERIFY(fixture.loader()->loadGeneralSettings(7, &settings));
    QList<int> loaded;
    QString saved;
    for (QLocale::Language language : settings.languages()) {
        loaded.append(language);
        // Rebuilds the stored form by ending every number with a semicolon: 2 and 31 become
        // "2;31;".
        saved += QString::number(language) + QLatin1Char(';');
    }
    QCOMPARE(loaded, languages);
    // Stored again in the saved form, the list comes back the same: no language 0 is added.
    QCOMPARE(ConfigurationLoader::languageIdFromString(saved), settings.languages());
}

// Follows the operator document both ways: saved and compared key by key, loaded into a fresh
// object, then replaced by a document with slightly different keys to show that key names are
// matched exactly.
void TestLoaderGeneralSettings::operatorDocument()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    ConfigurationLoader *loader = fixture.loader();
    // loadOperatorSettings() is given no configuration number, so the stored documents of
    // configuration 7 are brought into the loader first.
    QVERIFY(loader->loadSerializedSettings(7));
    GeneralSettings settings;
    settings.setSocietyName(QStringLiteral("Cafés Dupont"));
    settings.setSocietyAddress(QStringLiteral("1 rue du Port"));
    // The flags are chosen as opposites: the name is shown on blocking failures only, the address
    // on the other two kinds only. A name flag stored under the matching address key would
    // therefore show.
    settings.setShowSocietyNameOnBlocking(true);
    settings.setSocietyAddressOnAllBlocking(true);
    settings.setSocietyAddressOnNotBlocking(true);
    QVERIFY(loader->saveOperatorSettings(&settings, 7));
    // The two "OnBlockingFailures" keys end in three blanks, which belong to the stored format.
    // Trimming them would make those flags unreadable in documents already saved. The comparison
    // ignores key order but fails on a missing or an additional key.
    QJsonObject const expected { { QStringLiteral("societyName"), QStringLiteral("Cafés Dupont") },
        { QStringLiteral("societyNameOnBlockingFailures   "), true },
        { QStringLiteral("societyNameOnNotBlockingFailures"), false },
        { QStringLiteral("societyNameOnAllBlockingFailures"), false },
        { QStringLiteral("societyAddress"), QStringLiteral("1 rue du Port") },
        { QStringLiteral("societyAddressOnBlockingFailures   "), false },
        { QStringLiteral("societyAddressOnNotBlockingFailures"), true },
        { QStringLiteral("societyAddressOnAllBlockingFailures"), true } };
    QCOMPARE(storedOperatorDocument(fixture), expected);

    // A new object, so the values checked below come from the load and not from the setters above.
    GeneralSettings loaded;
    QVERIFY(loader->loadOperatorSettings(&loaded));
    QCOMPARE(loaded.societyName(), settings.societyName());
    QVERIFY(loaded.showSocietyNameOnBlocking());
    QVERIFY(loaded.showSocietyAddressOnNotBlocking());
    QVERIFY(loaded.showSocietyAddressOnAllBlocking());

    // Keys without their trailing blanks are other keys.
    QVERIFY(fixture.run(
        { QStringLiteral("UPDATE Json_Persistent_Settings SET data = '{\"societyNameOnBlockingFailures\":true,"
                         "\"societyAddressOnBlockingFailures\":true,\"societyName\":\"X\"}' WHERE module = "
                         "'Database:operatorGlobalSettings'") }));
    // The table was changed behind the loader's back, so the documents are loaded again before the
    // new text is read.
    QVERIFY(loader->loadSerializedSettings(7));
    GeneralSettings trimmed;
    // Set to true beforehand to show that a missing key resets the flag to false and does not
    // leave the old value.
    trimmed.setShowSocietyNameOnBlocking(true);
    QVERIFY(loader->loadOperatorSettings(&trimmed));
    QCOMPARE(trimmed.societyName(), QStringLiteral("X"));
    QVERIFY(!trimmed.showSocietyNameOnBlocking());
    QVERIFY(!trimmed.showSocietyAddressOnBlocking());
}

// Loads the operator row, then saves it twice after deleting it, which takes the save through both
// its insert and its update path.
void TestLoaderGeneralSettings::operatorInfo()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    ConfigurationLoader *loader = fixture.loader();
    int const settingsId = settingsIdOf(fixture, 7);
    // The number flags are 1, 0, 0 and the technician flags 0, 1, 1. Read in that order they give
    // "100011", so exchanging the two groups would give "011100".
    QVERIFY(
        fixture.run({ QStringLiteral("UPDATE Operator_Info SET service_number = '0800', technician_name = 'Ana', "
                                     "show_number_on_blocking_failures = 1, show_number_on_not_blocking_failures = 0, "
                                     "show_number_on_all_blocking_failures = 0, show_tech_name_on_blocking_failures "
                                     "= 0, show_tech_name_on_not_blocking_failures = 1, "
                                     "show_tech_name_on_all_blocking_failures = 1") }));
    GeneralSettings settings;
    settings.setId(settingsId);
    QVERIFY(loader->loadOperatorInfo(settingsId, &settings));
    QCOMPARE(settings.serviceNumber(), QStringLiteral("0800"));
    QCOMPARE(settings.technicianName(), QStringLiteral("Ana"));
    QCOMPARE(QStringLiteral("%1%2%3%4%5%6")
                 .arg(int(settings.showNumberOnBlocking()))
                 .arg(int(settings.showNumberOnNotBlocking()))
                 .arg(int(settings.showNumberOnAllBlocking()))
                 .arg(int(settings.showTechNameOnBlocking()))
                 .arg(int(settings.showTechNameOnNotBlocking()))
                 .arg(int(settings.showTechNameOnAllBlocking())),
        QStringLiteral("100011"));

    // General settings stored without operator information: the save adds the row, then updates it.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Operator_Info WHERE id_settings = %1").arg(settingsId) }));
    // The first save finds no row and inserts one with 0900 and the loaded name Ana; the second
    // changes that row's name to Bea.
    settings.setServiceNumber(QStringLiteral("0900"));
    QVERIFY(loader->saveOperatorInfo(settingsId, &settings));
    settings.setTechnicianName(QStringLiteral("Bea"));
    QVERIFY(loader->saveOperatorInfo(settingsId, &settings));
    // The whole list of rows is compared, so a second save that inserted again would show as two
    // entries.
    QCOMPARE(
        fixture.rows(QStringLiteral("SELECT service_number || '|' || technician_name || '|' || "
                                    "show_tech_name_on_all_blocking_failures FROM Operator_Info WHERE id_settings = %1")
                         .arg(settingsId)),
        QStringList { QStringLiteral("0900|Bea|1") });
    // Adding the operator row must not overwrite the id of the general settings, since the other
    // tables are addressed by it.
    QCOMPARE(settings.id(), settingsId);
}

// Takes the Orbix flags and the screen saver through load, update and, for the screen saver,
// insert.
void TestLoaderGeneralSettings::orbixAndScreenSaver()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    ConfigurationLoader *loader = fixture.loader();
    int const settingsId = settingsIdOf(fixture, 7);
    QVERIFY(fixture.run({ QStringLiteral("UPDATE Orbix_Settings SET enable_orbix = 1, remote_app_reboot_enabled = 0, "
                                         "remote_machine_reboot_enabled = 1, remote_reset_failures_enabled = 0"),
        QStringLiteral("UPDATE ScreenSaver SET enableScreenSaver = 1, timeScreenSaver = 17, id_playlist = 321") }));
    GeneralSettings settings;
    settings.setId(settingsId);
    QVERIFY(loader->loadOrbixSettings(settingsId, &settings));
    QVERIFY(settings.enableOrbix());
    QVERIFY(!settings.remoteAppRebootEnabled());
    QVERIFY(settings.remoteMachineRebootEnabled());
    QVERIFY(!settings.remoteResetFailuresEnabled());
    // Points at the object that belongs to the settings. Changes made through this pointer are
    // what saveScreenSaverSettings() writes later, although that call is given the whole settings
    // object.
    ScreenSaverSettings *screenSaver = settings.screenSaverSettings();
    QVERIFY(loader->loadScreenSaverSettings(settingsId, screenSaver));
    QVERIFY(screenSaver->enable());
    QCOMPARE(screenSaver->time(), 17);
    QCOMPARE(screenSaver->playlistId(), 321);
    // Kept so that the check after the first save can look for the same row, which proves an
    // update in place.
    int const screenSaverId = screenSaver->id();
    QCOMPARE(screenSaverId,
        fixture.value(QStringLiteral("SELECT id_ScreenSaver FROM ScreenSaver WHERE id_settings = %1").arg(settingsId))
            .toInt());

    // Only two of the four flags change. The loaded 1, 0, 1, 0 becomes 0, 1, 1, 0, hence "0110",
    // with the two untouched flags written back as they were loaded.
    settings.setRemoteAppRebootEnabled(true);
    settings.setEnableOrbix(false);
    QVERIFY(loader->saveOrbixSettings(settingsId, &settings));
    QCOMPARE(fixture.rows(QStringLiteral("SELECT enable_orbix || remote_app_reboot_enabled || "
                                         "remote_machine_reboot_enabled || remote_reset_failures_enabled FROM "
                                         "Orbix_Settings WHERE id_settings = %1")
                              .arg(settingsId)),
        QStringList { QStringLiteral("0110") });
    // A playlist that is not one of the configuration's is stored as none.
    screenSaver->setTime(25);
    // The load accepted playlist 321 without checking it; the save is the step that replaces it,
    // so the column ends as -1 while the new time of 25 is stored.
    QVERIFY(loader->saveScreenSaverSettings(settingsId, &settings));
    QCOMPARE(
        fixture.value(QStringLiteral("SELECT enableScreenSaver || '|' || timeScreenSaver || '|' || id_playlist FROM "
                                     "ScreenSaver WHERE id_ScreenSaver = %1")
                          .arg(screenSaverId)),
        QStringLiteral("1|25|-1"));

    // Without a row, the screen saver is inserted and takes the new id.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM ScreenSaver WHERE id_settings = %1").arg(settingsId) }));
    // The object still holds the id of the deleted row. Without this reset, the check for an id of
    // 0 or more would pass even if the save had assigned nothing.
    screenSaver->setId(-1);
    QVERIFY(loader->saveScreenSaverSettings(settingsId, &settings));
    QVERIFY(screenSaver->id() >= 0);
    // Looks the row up by the new id, which proves that the id is that of the inserted row and
    // that the row belongs to these settings.
    QCOMPARE(
        fixture
            .value(
                QStringLiteral("SELECT id_settings FROM ScreenSaver WHERE id_ScreenSaver = %1").arg(screenSaver->id()))
            .toInt(),
        settingsId);
}

// Checks which feeds and web view addresses are read, in what order, and what remains in the lists
// when the read fails.
void TestLoaderGeneralSettings::feedsAndWebViews()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    int const settingsId = settingsIdOf(fixture, 7);
    // Rows go in out of id order, and one row in each table belongs to configuration 12. Feeds are
    // attached to the settings id, web view addresses to the configuration number, which is why
    // only the feed statement needs settingsIdOf().
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Feed"), QStringLiteral("DELETE FROM Webviews_Urls"),
        QStringLiteral("INSERT INTO Feed (id_feed, id_settings, fixed_string) VALUES (90, %1, 'alpha'), "
                       "(30, %1, 'zeta'), (60, %2, 'other settings')")
            .arg(settingsId)
            .arg(settingsIdOf(fixture, 12)),
        QStringLiteral("INSERT INTO Webviews_Urls (id, id_configuration, protocol, path) VALUES (9, 7, 1, 'late'), "
                       "(2, 7, 0, 'early'), (5, 12, 0, 'other'), (4, 7, 1, 'middle')") }));
    ConfigurationLoader *loader = fixture.loader();
    GeneralSettings settings;
    QVERIFY(loader->loadFeedFixedString(settingsId, &settings));
    QStringList feeds;
    for (Feed const *feed : settings.fixedFeeds())
        feeds.append(QStringLiteral("%1:%2").arg(feed->dbId()).arg(feed->title()));
    // Feed 30 comes before 90 although it was inserted later and its title sorts after "alpha", so
    // the order is by id. Feed 60 belongs to the other settings and is left out.
    QCOMPARE(feeds, (QStringList { QStringLiteral("30:zeta"), QStringLiteral("90:alpha") }));

    QVERIFY(loader->loadWebviewsUrls(7, &settings));
    QStringList urls;
    for (webview::HostRelativeUrl const *url : settings.webViews()->urls())
        urls.append(QStringLiteral("%1:%2:%3").arg(url->dbId()).arg(url->protocol()).arg(url->path()));
    // Ordered by id as well: sorting by path would put "late" before "middle". Address 5 belongs
    // to configuration 12.
    QCOMPARE(
        urls, (QStringList { QStringLiteral("2:0:early"), QStringLiteral("4:1:middle"), QStringLiteral("9:1:late") }));

    // A failed read leaves both lists empty.
    QVERIFY(fixture.run({ QStringLiteral("ALTER TABLE Feed RENAME TO Feed_away"),
        QStringLiteral("ALTER TABLE Webviews_Urls RENAME TO Webviews_away") }));
    // Created just before the failing calls, so the message looked for below comes from them.
    LogCatcher log;
    QVERIFY(!loader->loadFeedFixedString(settingsId, &settings));
    QVERIFY(!loader->loadWebviewsUrls(7, &settings));
    // Both lists were filled by the successful loads above, so being empty now means that a
    // failing load clears them first.
    QVERIFY(settings.fixedFeeds().isEmpty());
    QVERIFY(settings.webViews()->urls().isEmpty());
    QVERIFY(log.contains(QStringLiteral(" Failed to load Urls!"), LogLevel::Error));
}

void TestLoaderGeneralSettings::missingRows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");
    // This message names the configuration number and has no placeholder; the other three name the
    // settings id, filled in by the test as %1.
    QTest::newRow("general settings") << "General_Settings"
                                      << ": No General Settings found in database for Configuration #7";
    QTest::newRow("operator info") << "Operator_Info"
                                   << ": No Operator Info found in database for General Settings #%1";
    QTest::newRow("orbix") << "Orbix_Settings"
                           << ": No Orbix settings found in database for General settings #%1";
    QTest::newRow("screen saver") << "ScreenSaver"
                                  << ": No Screen saver Settings found in database for General settings #%1";
}

// Empties one table and expects the chain of loads to fail with the message for that table.
void TestLoaderGeneralSettings::missingRows()
{
    QFETCH(QString, table);
    QFETCH(QString, message);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // Read before the DELETE: once General_Settings is empty, the id could no longer be looked up.
    int const settingsId = settingsIdOf(fixture, 7);
    QVERIFY(prepare(fixture));
    // With foreign keys switched off, deleting the general settings neither is refused nor
    // cascades, so exactly one table is empty.
    QVERIFY(fixture.run({ QStringLiteral("PRAGMA foreign_keys = OFF"), QStringLiteral("DELETE FROM %1").arg(table) }));
    ConfigurationLoader *loader = fixture.loader();
    GeneralSettings settings;
    settings.setServiceNumber(QStringLiteral("kept"));
    LogCatcher log;
    // The && chain stops at the first failure. For the "screen saver" row the first three loads
    // must succeed before the fourth one fails, and the message checked below tells which load it
    // was.
    bool const loaded = loader->loadGeneralSettings(7, &settings) && loader->loadOperatorInfo(settingsId, &settings)
        && loader->loadOrbixSettings(settingsId, &settings)
        && loader->loadScreenSaverSettings(settingsId, settings.screenSaverSettings());
    QVERIFY(!loaded);
    // replace() leaves a message without %1 as it is, whereas arg() would print a warning for it.
    QVERIFY(log.contains(message.replace(QStringLiteral("%1"), QString::number(settingsId)), LogLevel::Error));
    // Limited to this table because in the Orbix and screen saver rows the operator info is loaded
    // successfully and replaces the number.
    if (table == QLatin1String("Operator_Info"))
        QCOMPARE(settings.serviceNumber(), QStringLiteral("kept"));
}

// Each row chooses a plain or enciphered database and, optionally, one table that refuses inserts.
void TestLoaderGeneralSettings::sharedTransaction_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::addColumn<QString>("refused");
    QTest::newRow("all saved") << false << "";
    QTest::newRow("all saved, enciphered") << true << "";
    // Orbix is saved last, so the operator info and the screen saver have already been written,
    // and the screen saver has its id, when the refusal comes. All of that has to be undone.
    QTest::newRow("orbix refused") << false << "Orbix_Settings";
    QTest::newRow("screen saver refused, enciphered") << true << "ScreenSaver";
    QTest::newRow("operator info refused") << false << "Operator_Info";
}

// Groups three saves into one transaction and checks that either everything or nothing reaches the
// database.
void TestLoaderGeneralSettings::sharedTransaction()
{
    QFETCH(bool, enciphered);
    QFETCH(QString, refused);
    LoaderFixture fixture(enciphered);
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    int const settingsId = settingsIdOf(fixture, 7);
    // The rows are removed first: the saves insert them and give the screen saver its new id.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Orbix_Settings"), QStringLiteral("DELETE FROM ScreenSaver"),
        QStringLiteral("DELETE FROM Operator_Info") }));
    if (!refused.isEmpty()) {
        // The trigger fires on INSERT only, so it works because the rows were deleted above; a
        // save that found an existing row would update it and not be refused.
        QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, "
                                             "'refused'); END")
                                  .arg(refused) }));
    }
    ConfigurationLoader *loader = fixture.loader();
    // The saves below also store the operator document: the final query looks for "Shared Ltd" in
    // it, although saveOperatorSettings() is not called here.
    QVERIFY(loader->loadSerializedSettings(7));
    GeneralSettings settings;
    settings.setId(settingsId);
    settings.setServiceNumber(QStringLiteral("0123"));
    settings.setSocietyName(QStringLiteral("Shared Ltd"));
    settings.setEnableOrbix(true);
    settings.screenSaverSettings()->setTime(33);

    loader->startSharedTransaction();
    // A failing save skips those after it, here and in the next statement, so nothing more is
    // attempted once one is refused.
    bool saved
        = loader->saveOperatorInfo(settingsId, &settings) && loader->saveScreenSaverSettings(settingsId, &settings);
    // Called whether or not the saves succeeded, because it also ends a failed transaction. Its
    // argument decides between keeping and undoing the writes, and its result is the outcome of
    // the whole group.
    saved = loader->finishSharedTransaction(saved && loader->saveOrbixSettings(settingsId, &settings));
    QCOMPARE(saved, refused.isEmpty());
    // Reopening first means the counts below reflect what was really stored, not the state of the
    // connection that did the saving.
    QVERIFY(fixture.reopen());

    // Joins four counts into one text, in the order operator info, screen saver, Orbix, operator
    // document. A partly kept save would mix digits, for example "1100".
    QString const state = QStringLiteral(
        "SELECT (SELECT count(*) FROM Operator_Info WHERE service_number = '0123') || (SELECT count(*) FROM "
        "ScreenSaver WHERE timeScreenSaver = 33) || (SELECT count(*) FROM Orbix_Settings WHERE enable_orbix = 1) || "
        "(SELECT count(*) FROM Json_Persistent_Settings WHERE data LIKE '%Shared Ltd%')");
    QCOMPARE(fixture.value(state), refused.isEmpty() ? QStringLiteral("1111") : QStringLiteral("0000"));
    // Ids given during a refused save are given back.
    QCOMPARE(settings.screenSaverSettings()->id() >= 0, refused.isEmpty());
}

// Runs the tests on a QCoreApplication, so no display is needed. The .moc file is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLoaderGeneralSettings)
#include "tst_loadergeneralsettings.moc"
