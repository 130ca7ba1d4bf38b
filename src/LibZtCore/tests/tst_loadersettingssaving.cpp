/*
 * Exercises the settings saves and loads of ConfigurationLoader against a database built afresh in
 * each test by LoaderFixture, whose loader works for configuration 7. A typical test snapshots
 * rows as text, changes a settings object, saves it through the loader, then checks the result
 * with SQL of its own or by loading into a second object. Two snapshots carry the isolation
 * checks: one holds the second configuration's rows and must survive a successful save, the other
 * holds the file's data and must survive a failed one. Failures are provoked by triggers that
 * abort a chosen insert, and must also put the ids in the objects back to -1. Snapshots have to be
 * taken after the test's own SQL changes to the rows they cover, or the comparison would report
 * those instead of the loader's.
 */
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "TestCoreEnvironment.h"
#include "TestTokens.h"

#include "TechnicalUser.h"
#include "configuration/CleaningSettings.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PaymentSettings.h"
#include "configuration/TechnicalSettings.h"
#include "configuration/TimeCleaning.h"
#include "machine/TimeBandDataSettings.h"
#include "media/Feed.h"
#include "payment/Payment.h"
#include "quickselection/QuickSelectionManager.h"
#include "quickselection/QuickSelectionProduct.h"

#include <QTest>

#include <algorithm>
#include <memory>

// Settings saves: the settings-row write, general settings and fixed feeds, payment settings with their
// tokens, users and access rights, energy saving; one configuration's save leaves the other's rows, and a
// failed save leaves the file and the new ids as they were.
class TestLoaderSettingsSaving : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and again for each data
    // row, so no row sees the environment of the one before.
    void init();
    void cleanup();

    // Qt Test pairs a slot with its table by name: settingsRow_data() fills the rows that
    // settingsRow() then runs through. Renaming one means renaming the other.
    void settingsRow_data();
    void settingsRow();
    void generalColumns();
    void feeds();
    void paymentLoad();
    void paymentSaveKeepsOtherConfiguration_data();
    void paymentSaveKeepsOtherConfiguration();
    void paymentSaveOfNewConfiguration();
    void newSettingsRowHasItsOwner_data();
    void newSettingsRowHasItsOwner();
    void tokens();
    void tokensFindRowsOfTheirSave();
    void usersAndAccess();
    void energySaving();
    void cleaning();
    void failedSaveLeavesFile_data();
    void failedSaveLeavesFile();
    void directSelection();
    void quickSelectionOffsets();

private:
    // Created in init() and dropped in cleanup(). The LoaderFixture of a test is a local variable,
    // so it is destroyed before this environment is.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
};

namespace {

// The configuration whose rows must stay as they are while the loader saves for configuration 7.
int const Other = ConfigurationGroupFixture::SecondConfigurationId;

// Gives the id as text, ready to be put into another statement; callers that need a number convert
// it with toInt().
QString settingsIdOf(LoaderFixture const &fixture, int configuration)
{
    return fixture.value(
        QStringLiteral("SELECT id_settings FROM General_Settings WHERE id_configuration = %1").arg(configuration));
}

// Every row of the tables that belong to the other configuration, whole.
QStringList otherRows(LoaderFixture const &fixture)
{
    // Most of these tables do not carry the configuration id. Feeds hang on the general settings
    // row, payment bands on the payment settings row and energy bands on the machine settings, so
    // the three parent ids are looked up first.
    QString const settings = settingsIdOf(fixture, Other);
    QString const payment = fixture.value(
        QStringLiteral("SELECT id_payment_settings FROM Payment_Settings WHERE id_configuration = %1").arg(Other));
    QString const machine = fixture.value(
        QStringLiteral("SELECT id_machine_settings FROM Machine_Settings WHERE id_configuration = %1").arg(Other));
    // The rows of the five tables go into one list in a fixed order, so a single comparison covers
    // them, and a lost, added or altered row in one of them makes the lists differ.
    QStringList rows;
    rows += fixture.rows(QStringLiteral("SELECT * FROM Feed WHERE id_settings = %1").arg(settings));
    rows += fixture.rows(
        QStringLiteral("SELECT * FROM Payment_Saving_State WHERE id_payment_settings = %1").arg(payment));
    // Energy bands are two steps away from the machine settings: machine settings, energy saving
    // settings, band. The subselect bridges the middle table.
    rows += fixture.rows(QStringLiteral("SELECT * FROM Energy_Saving_State WHERE id_energy_saving_settings IN (SELECT "
                                        "id_energy_saving_settings FROM Energy_Saving_Settings WHERE "
                                        "id_machine_settings = %1)")
                             .arg(machine));
    // These two tables hold the configuration id themselves and need no parent lookup.
    rows += fixture.rows(QStringLiteral("SELECT * FROM Payment_Cash_Settings WHERE id_configuration = %1").arg(Other));
    rows += fixture.rows(QStringLiteral("SELECT * FROM User_Access WHERE id_configuration = %1").arg(Other));
    return rows;
}

// Every table's rows, read in one pass; the schema (and the triggers a test adds) left out.
QStringList wholeFile(LoaderFixture const &fixture)
{
    // The dump writes the data as INSERT statements, so a change in a table that the test does not
    // think of shows up as well.
    QStringList rows = fixture.rows(QStringLiteral(".dump"));
    // Dropping the CREATE lines lets a snapshot taken before a trigger is added equal one taken
    // after it. The test is made line by line, so it removes a trigger whole only while its
    // statement is written on one line, as the ones in this file are.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                   [](QString const &line) { return line.startsWith(QLatin1String("CREATE ")); }),
        rows.end());
    return rows;
}

} // namespace

void TestLoaderSettingsSaving::init() { m_core = std::make_unique<CoreEnvironmentFixture>(); }

void TestLoaderSettingsSaving::cleanup() { m_core.reset(); }

void TestLoaderSettingsSaving::settingsRow_data()
{
    // The same steps run on a plain and on an enciphered file; the flag goes straight to the
    // fixture's constructor.
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("plain") << false;
    QTest::newRow("enciphered") << true;
}

void TestLoaderSettingsSaving::settingsRow()
{
    QFETCH(bool, enciphered);
    LoaderFixture fixture(enciphered);
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    ConfigurationLoader *loader = fixture.loader();
    // Counts are compared with this starting value, so the test does not depend on how many
    // settings rows the fixture brings along.
    int const before = fixture.value(QStringLiteral("SELECT count(*) FROM General_Settings")).toInt();

    // Insert: the new row's id.
    GeneralSettings settings;
    settings.setWeatherCity(QStringLiteral("Nowhere"));
    // The fresh object has no row id yet, which makes this save an insert; the loader then puts
    // the new row's id into the object.
    QVERIFY(loader->saveGeneralSettings(&settings));
    QVERIFY(settings.id() >= 0);
    // Reopening before reading shows that the row reached the file and can be read again, which
    // matters most in the enciphered run. The loader pointer is fetched anew afterwards instead of
    // being kept across the reopen.
    QVERIFY(fixture.reopen());
    loader = fixture.loader();
    QCOMPARE(fixture.value(QStringLiteral("SELECT count(*) FROM General_Settings")).toInt(), before + 1);
    QCOMPARE(
        fixture.value(
            QStringLiteral("SELECT url_city_weather FROM General_Settings WHERE id_settings = %1").arg(settings.id())),
        QStringLiteral("Nowhere"));

    // Update by id.
    settings.setWeatherCity(QStringLiteral("Somewhere"));
    // The object now carries the id from the insert, so the same call updates that row: the count
    // stays at before + 1 and only the text changes.
    QVERIFY(loader->saveGeneralSettings(&settings));
    QCOMPARE(fixture.value(QStringLiteral("SELECT count(*) FROM General_Settings")).toInt(), before + 1);
    QCOMPARE(
        fixture.value(
            QStringLiteral("SELECT url_city_weather FROM General_Settings WHERE id_settings = %1").arg(settings.id())),
        QStringLiteral("Somewhere"));

    // Update of a missing row fails and writes nothing.
    QStringList const file = wholeFile(fixture);
    // An id that is set but has no row must not turn into an insert. The save reports an error,
    // keeps 99999 in the object and leaves the data as it was.
    settings.setId(99999);
    // Caught only from here on, so the messages belong to the failing save and not to the two
    // successful ones.
    LogCatcher log;
    QVERIFY(!loader->saveGeneralSettings(&settings));
    QVERIFY(log.contains(QStringLiteral("Failed to save General Settings !"), LogLevel::Error));
    QCOMPARE(settings.id(), 99999);
    QCOMPARE(wholeFile(fixture), file);

    // Null object: silent; not ready: a Warning line.
    log.clear();
    // The log has just been cleared, so an empty message list proves that the null case itself
    // logs nothing.
    QVERIFY(!loader->saveGeneralSettings(nullptr));
    QVERIFY(log.messages().isEmpty());
    // A loader made without a fixture has no database to work on. It refuses even a valid object,
    // and unlike the null case it says so in the log.
    ConfigurationLoader unbound;
    QVERIFY(!unbound.saveGeneralSettings(&settings));
    QVERIFY(log.contains(QStringLiteral(" NOT ready!"), LogLevel::Warning));
}

void TestLoaderSettingsSaving::generalColumns()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    GeneralSettings settings;
    // Languages are stored as their QLocale numbers, each followed by a semicolon, the last one
    // too: English and German become "31;42;".
    settings.setLanguages({ QLocale::English, QLocale::German });
    // With a single address only the first weather column is filled. In the expected row "w1" is
    // therefore followed by two empty fields, for the second fixed address and the user's address.
    settings.setWeatherAddresses({ QStringLiteral("w1") });
    settings.setUserUILockPassword(QStringLiteral("lock-4711"));
    settings.setUserUIUnlockPassword(QStringLiteral("unlock-0815"));
    settings.setExitMenuTimerTimeout(90);
    settings.setWebcamEnabled(true);
    LogCatcher log;
    QVERIFY(fixture.loader()->saveGeneralSettings(&settings));
    // typeof() checks the storage class beside the value: the language list has to be text and the
    // webcam flag an integer, which the printed value alone would not tell.
    QCOMPARE(fixture.rows(QStringLiteral("SELECT language_list, typeof(language_list), url_fixed_1_weather, "
                                         "url_fixed_2_weather, url_user_weather, user_ui_lock_password, "
                                         "user_ui_unlock_password, exit_menu_timer_timeout, webcam_enabled, "
                                         "typeof(webcam_enabled) FROM General_Settings WHERE id_settings = %1")
                              .arg(settings.id())),
        QStringList { QStringLiteral("31;42;|text|w1|||lock-4711|unlock-0815|90|1|integer") });
    // The save must not write the two lock passwords to the log, neither in a message of its own
    // nor as part of a logged statement.
    QVERIFY(!log.messages().join(QLatin1Char('\n')).contains(QStringLiteral("lock-4711")));
    QVERIFY(!log.messages().join(QLatin1Char('\n')).contains(QStringLiteral("unlock-0815")));

    // A new row belongs to the loader's configuration; read back through the loader once it is the only one.
    QCOMPARE(
        fixture.value(
            QStringLiteral("SELECT id_configuration FROM General_Settings WHERE id_settings = %1").arg(settings.id())),
        QStringLiteral("7"));
    // Loading goes by configuration, not by row id. The save above added a second row for
    // configuration 7 beside the fixture's, so the older one has to go before the load can be
    // expected to return the new values.
    fixture.run({ QStringLiteral("DELETE FROM General_Settings WHERE id_configuration = 7 AND id_settings <> %1")
                      .arg(settings.id()) });
    GeneralSettings loaded;
    QVERIFY(fixture.loader()->loadGeneralSettings(7, &loaded));
    QCOMPARE(loaded.languages(), (QList<QLocale::Language> { QLocale::English, QLocale::German }));
    QCOMPARE(loaded.userUIUnlockPassword(), QStringLiteral("unlock-0815"));
    QCOMPARE(loaded.exitMenuTimerTimeout(), qint64(90));
    QCOMPARE(loaded.isWebcamEnabled(), 1);

    // An empty list is empty text.
    settings.setLanguages({});
    QVERIFY(fixture.loader()->saveGeneralSettings(&settings));
    // quote() tells an empty string from NULL: the first prints as two quote marks, the second as
    // the word NULL. Without it both would come back as an empty value.
    QCOMPARE(fixture.value(QStringLiteral("SELECT quote(language_list) FROM General_Settings WHERE id_settings = %1")
                               .arg(settings.id())),
        QStringLiteral("''"));
}

void TestLoaderSettingsSaving::feeds()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    int const settingsId = settingsIdOf(fixture, 7).toInt();
    QStringList const other = otherRows(fixture);
    // There have to be feeds at the start, otherwise the next check could not show that a save
    // replaces the old ones.
    QVERIFY(!fixture.rows(QStringLiteral("SELECT * FROM Feed WHERE id_settings = %1").arg(settingsId)).isEmpty());

    GeneralSettings settings;
    Feed first(QStringLiteral("first"));
    Feed second(QStringLiteral("second"));
    settings.setFixedFeed({ &first, &second });
    QVERIFY(fixture.loader()->saveFeedFixedString(settingsId, &settings));
    // Just the two new feeds remain, so the old rows were deleted and not added to; ordering by id
    // shows that they were inserted in list order.
    QCOMPARE(
        fixture.rows(
            QStringLiteral("SELECT fixed_string FROM Feed WHERE id_settings = %1 ORDER BY id_feed").arg(settingsId)),
        (QStringList { QStringLiteral("first"), QStringLiteral("second") }));
    QCOMPARE(otherRows(fixture), other);

    // A failing feed: the other is still written, the call fails and nothing of it stays.
    QStringList const file = wholeFile(fixture);
    // ABORT undoes only the failing statement and leaves an open transaction open. Taking back the
    // deletion of the old feeds and the insert of "good" is thus up to the loader, which is what
    // this test is after.
    QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER failFeed BEFORE INSERT ON Feed WHEN NEW.fixed_string = "
                                         "'bad' BEGIN SELECT RAISE(ABORT, 'injected'); END") }));
    GeneralSettings failing;
    failing.setFixedFeed({ new Feed(QStringLiteral("good"), &failing), new Feed(QStringLiteral("bad"), &failing) });
    QVERIFY(!fixture.loader()->saveFeedFixedString(settingsId, &failing));
    // The good feed was not the one that failed, yet it must not keep an id either, since its row
    // is gone after the rollback. An id left behind would point to a missing row.
    QCOMPARE(failing.fixedFeeds().first()->dbId(), -1);
    QCOMPARE(wholeFile(fixture), file);

    // An empty list empties this settings row's feeds only.
    GeneralSettings empty;
    // Saving no feeds is a valid request and not a case to skip: the old rows are removed and the
    // call succeeds.
    QVERIFY(fixture.loader()->saveFeedFixedString(settingsId, &empty));
    QVERIFY(fixture.rows(QStringLiteral("SELECT * FROM Feed WHERE id_settings = %1").arg(settingsId)).isEmpty());
    QCOMPARE(otherRows(fixture), other);
}

void TestLoaderSettingsSaving::paymentLoad()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // The saving states are emptied to reach the load's default band. The change of 3000000000
    // lies above 2147483647, the largest signed 32-bit value, but fits an unsigned one, so a
    // signed conversion on the way would be noticed.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Payment_Saving_State"),
        QStringLiteral("UPDATE Payment_Settings SET ProtocolSelection = 'BDV', maximumChange = 3000000000") }));
    PaymentSettings settings;
    QVERIFY(fixture.loader()->loadPaymentSettings(7, &settings));
    QVERIFY(settings.dbId() >= 0);
    // The column holds the protocol as text and the object as a number; "BDV" is read as 2. The
    // save further down has to turn 2 back into "BDV".
    QCOMPARE(settings.protocol(), 2);
    QCOMPARE(settings.maximumChange(), 3000000000u);
    // With no band in the table the load supplies one itself: midnight, day 1 (Monday), value 0.
    // An object loaded this way therefore has one state and not an empty list.
    QCOMPARE(settings.states().size(), 1);
    TimeBandDataSettings const *band = settings.states().first();
    QCOMPARE(band->begin(), QTime(0, 0));
    QCOMPARE(int(band->day()), 1);
    QCOMPARE(band->value(), 0);
    // Parallel coins are kept among the other tokens of the configuration and are picked out by
    // token type 3, so the expected number is counted from the same table.
    QCOMPARE(settings.parallelCoins().size(),
        fixture
            .value(QStringLiteral("SELECT count(*) FROM Payment_Cash_Settings WHERE id_configuration = 7 AND "
                                  "tokenType = 3"))
            .toInt());

    // Round trip of every column.
    settings.setProperty("currency", QStringLiteral("CHF"));
    // The lettered property and the numbered getter reach the same tube: F is the sixth letter,
    // hence index 5 in the check after the reload.
    settings.setProperty("coinTubeLevelF", 6);
    settings.setCashless2DefaultPriceList(PaymentSettings::PRICE_LIST3);
    settings.setFreeVendCode(QStringLiteral("free-1234"));
    // The row before the save. It is compared at the end to prove that the save changed this very
    // row, so that the reloaded values cannot come from somewhere else.
    QStringList const stored = fixture.rows(
        QStringLiteral("SELECT * FROM Payment_Settings WHERE id_payment_settings = %1").arg(settings.dbId()));
    LogCatcher log;
    QVERIFY(fixture.loader()->savePaymentSettings(&settings));
    // The free vend code is treated like a password and must not appear in the log.
    QVERIFY(!log.messages().join(QLatin1Char('\n')).contains(QStringLiteral("free-1234")));
    PaymentSettings reloaded;
    QVERIFY(fixture.loader()->loadPaymentSettings(7, &reloaded));
    QCOMPARE(reloaded.currency(), QStringLiteral("CHF"));
    QCOMPARE(reloaded.coinTubeLevel(5), 6);
    QCOMPARE(reloaded.cashless2DefaultPriceList(), PaymentSettings::PRICE_LIST3);
    QCOMPARE(reloaded.freeVendCode(), QStringLiteral("free-1234"));
    QCOMPARE(fixture.value(QStringLiteral("SELECT ProtocolSelection FROM Payment_Settings WHERE id_payment_settings "
                                          "= %1")
                               .arg(settings.dbId())),
        QStringLiteral("BDV"));
    QVERIFY(stored
        != fixture.rows(
            QStringLiteral("SELECT * FROM Payment_Settings WHERE id_payment_settings = %1").arg(settings.dbId())));

    // No row: false, the parallel coins still loaded.
    QVERIFY(!fixture.loader()->loadPaymentSettings(4242, &reloaded));
}

void TestLoaderSettingsSaving::paymentSaveKeepsOtherConfiguration_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("plain") << false;
    QTest::newRow("enciphered") << true;
}

void TestLoaderSettingsSaving::paymentSaveKeepsOtherConfiguration()
{
    QFETCH(bool, enciphered);
    LoaderFixture fixture(enciphered);
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QStringList const other = otherRows(fixture);
    PaymentSettings settings;
    QVERIFY(fixture.loader()->loadPaymentSettings(7, &settings));
    // The loaded bands, or the default one, are dropped so that the single band added next is all
    // that the save may leave in the table.
    settings.clearStates();
    settings.addState(new TimeBandDataSettings(QTime(6, 30), Qt::Tuesday, 2, &settings));
    QVERIFY(fixture.loader()->savePaymentSettings(&settings));
    QVERIFY(fixture.reopen());
    // The time of day is stored in milliseconds: 6:30 is 6 * 3600000 + 30 * 60000 = 23400000.
    // Tuesday is day 2 in Qt's numbering, and the last 2 is the mode.
    QCOMPARE(fixture.rows(QStringLiteral("SELECT time, day, mode FROM Payment_Saving_State WHERE id_payment_settings "
                                         "= %1")
                              .arg(settings.dbId())),
        QStringList { QStringLiteral("23400000|2|2") });
    QCOMPARE(otherRows(fixture), other);
    // foreign_key_check lists violations, so no rows means that the bands still refer to an
    // existing payment row. integrity_check answers with the single row "ok" when the file is
    // sound.
    QCOMPARE(fixture.rows(QStringLiteral("PRAGMA foreign_key_check")), QStringList());
    QCOMPARE(fixture.rows(QStringLiteral("PRAGMA integrity_check")), QStringList { QStringLiteral("ok") });
}

void TestLoaderSettingsSaving::paymentSaveOfNewConfiguration()
{
    // A configuration without payment row (a new one) gets its row, which the next load finds.
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QStringList const other = otherRows(fixture);
    // Only the payment row is taken away; the configuration itself stays, as the new row has to
    // refer to it.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Payment_Settings WHERE id_configuration = 7") }));
    PaymentSettings settings;
    // An id of -1 marks an object without a row and leads the save to insert. If the default were
    // another value, the save would look for a row to update.
    QCOMPARE(settings.dbId(), -1);
    settings.setCurrency(QStringLiteral("EUR"));
    settings.setProtocol(Payment::GeneralProtocolMdb);
    QVERIFY(fixture.loader()->savePaymentSettings(&settings));
    QVERIFY(settings.dbId() >= 0);
    QCOMPARE(
        fixture.value(QStringLiteral("SELECT id_configuration FROM Payment_Settings WHERE id_payment_settings = %1")
                          .arg(settings.dbId())),
        QStringLiteral("7"));
    PaymentSettings reloaded;
    QVERIFY(fixture.loader()->loadPaymentSettings(7, &reloaded));
    // The load searches by configuration, so the same id on both sides shows that the inserted row
    // was given the right owner.
    QCOMPARE(reloaded.dbId(), settings.dbId());
    QCOMPARE(reloaded.currency(), QStringLiteral("EUR"));
    QCOMPARE(reloaded.protocol(), int(Payment::GeneralProtocolMdb));
    QCOMPARE(otherRows(fixture), other);
}

void TestLoaderSettingsSaving::newSettingsRowHasItsOwner_data()
{
    // The three texts are put into the SQL as table and column names. The table name also selects
    // the branch in the test, where anything but the first two names is handled as energy saving,
    // so a further row here needs a branch of its own.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("ownerColumn");
    QTest::newRow("general") << "General_Settings"
                             << "id_settings"
                             << "id_configuration";
    QTest::newRow("cleaning") << "Cleaning_Settings"
                              << "id_cleaning_settings"
                              << "id_machine_settings";
    QTest::newRow("energy saving") << "Energy_Saving_Settings"
                                   << "id_energy_saving_settings"
                                   << "id_machine_settings";
}

void TestLoaderSettingsSaving::newSettingsRowHasItsOwner()
{
    // The settings of a configuration without their row (a new configuration): the row written belongs to the
    // configuration, or to its machine settings, and the next load finds it.
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, ownerColumn);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QString const machine
        = fixture.value(QStringLiteral("SELECT id_machine_settings FROM Machine_Settings WHERE id_configuration = 7"));
    // General settings belong to the configuration directly, the other two to its machine
    // settings. This value serves twice: to delete the existing row and to check the owner of the
    // new one.
    QString const owner = ownerColumn == QLatin1String("id_configuration") ? QStringLiteral("7") : machine;
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(table, ownerColumn, owner) }));
    int id = -1;
    // The branches differ in the key used for loading: general settings are loaded by
    // configuration id, cleaning and energy saving settings by machine settings id. Each sets one
    // value beforehand, so that the loaded object can be told from a default one.
    if (table == QLatin1String("General_Settings")) {
        GeneralSettings settings;
        settings.setLanguages({ QLocale::Italian });
        QVERIFY(fixture.loader()->saveGeneralSettings(&settings));
        GeneralSettings loaded;
        QVERIFY(fixture.loader()->loadGeneralSettings(7, &loaded));
        QCOMPARE(loaded.id(), settings.id());
        QCOMPARE(loaded.languages(), QList<QLocale::Language> { QLocale::Italian });
        id = settings.id();
    } else if (table == QLatin1String("Cleaning_Settings")) {
        CleaningSettings settings;
        settings.setEnableAutomaticCleaning(true);
        QVERIFY(fixture.loader()->saveCleaningSettings(&settings));
        CleaningSettings loaded;
        QVERIFY(fixture.loader()->loadCleaningSettings(machine.toInt(), &loaded));
        QCOMPARE(loaded.dbId(), settings.dbId());
        QVERIFY(loaded.enableAutomaticCleaning());
        id = settings.dbId();
    } else {
        EnergySavingSettings settings;
        settings.setEnable(true);
        QVERIFY(fixture.loader()->saveEnergySavingSettings(&settings));
        EnergySavingSettings loaded;
        QVERIFY(fixture.loader()->loadEnergySavingSettings(machine.toInt(), &loaded));
        QCOMPARE(loaded.dbId(), settings.dbId());
        QVERIFY(loaded.enable());
        id = settings.dbId();
    }
    QVERIFY(id >= 0);
    // The three names are filled in by one arg() call and the number by a second, because the form
    // of arg() that takes several values accepts only strings.
    QCOMPARE(
        fixture.value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(ownerColumn, table, key).arg(id)), owner);
}

void TestLoaderSettingsSaving::tokens()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // Two rows that differ in nothing but their id, 900 and 901. They show whether equal tokens
    // are spread over equal rows or all end up on the first one.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Payment_Cash_Settings WHERE id_configuration = 7"),
        QStringLiteral("INSERT INTO Payment_Cash_Settings (id_payment_cash_settings, id_configuration, tokenId, "
                       "tokenType, tokenValue, tokenAccepted, tokenReturned, tokenLevel, tokenExactChange) VALUES "
                       "(900, 7, 2, 0, 50, 0, 0, 0, 0), (901, 7, 2, 0, 50, 0, 0, 0, 0)") }));
    QStringList const other = otherRows(fixture);
    PaymentSettings settings;
    // makeToken() takes the type, the value and then the line, which is stored as tokenId. The
    // tokens are held here because the test must outlive the save to read their ids.
    std::unique_ptr<Token> const zeroCoin(makeToken(Token::TokenTypeCoin, 0, 1));
    std::unique_ptr<Token> const zeroCoupon(makeToken(Token::TokenTypeCoupon, 0, 4));
    std::unique_ptr<Token> const a(makeToken(Token::TokenTypeCoin, 50, 2));
    std::unique_ptr<Token> const b(makeToken(Token::TokenTypeCoin, 50, 2));
    std::unique_ptr<Token> const c(makeToken(Token::TokenTypeCoin, 50, 2));
    // The token c is left out and stays accepted, which makes its row recognisable in the result.
    for (Token *token : { zeroCoin.get(), zeroCoupon.get(), a.get(), b.get() })
        token->setAccepted(false);
    QVERIFY(fixture.loader()->saveTokens(&settings, { zeroCoin.get(), zeroCoupon.get(), a.get(), b.get(), c.get() }));
    // A coin of value 0 is passed over without failing the save, and its id stays -1. A coupon of
    // value 0 is written like any other token.
    QCOMPARE(zeroCoin->dbId(), -1);
    QVERIFY(zeroCoupon->dbId() >= 0);
    // A stored row is used once per save: a takes 900, b goes on to 901, and c, for which none is
    // left, gets a new row with a higher id.
    QCOMPARE(a->dbId(), 900);
    QCOMPARE(b->dbId(), 901);
    QVERIFY(c->dbId() > 901);
    // In id order the coupon comes before c, because it stands earlier in the list and was
    // inserted first. The last row has tokenAccepted 1 and is c's.
    QCOMPARE(fixture.rows(QStringLiteral("SELECT tokenId, tokenType, tokenValue, tokenAccepted, tokenLevel FROM "
                                         "Payment_Cash_Settings WHERE id_configuration = 7 ORDER BY "
                                         "id_payment_cash_settings")),
        (QStringList { QStringLiteral("2|0|50|0|0"), QStringLiteral("2|0|50|0|0"), QStringLiteral("4|1|0|0|0"),
            QStringLiteral("2|0|50|1|0") }));
    QCOMPARE(otherRows(fixture), other);
}

void TestLoaderSettingsSaving::tokensFindRowsOfTheirSave()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // Row 912 equals 911 except for its configuration. It is there as bait: a search that ignored
    // the configuration could hand it to one of the tokens below.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Payment_Cash_Settings WHERE id_configuration = 7"),
        QStringLiteral("INSERT INTO Payment_Cash_Settings (id_payment_cash_settings, id_configuration, tokenId, "
                       "tokenType, tokenValue, tokenAccepted, tokenReturned, tokenLevel, tokenExactChange) VALUES "
                       "(910, 7, 3, 4, 80, 0, 0, 0, 0), (911, 7, 5, 0, 20, 0, 0, 0, 0), (912, %1, 5, 0, 20, 0, 0, 0, "
                       "0)")
            .arg(Other) }));
    QStringList const other = otherRows(fixture);
    PaymentSettings settings;
    // A vend token's value and a line of -1 are not compared; the other configuration's row is never taken;
    // a row this save adds is found by a later token of the same kind.
    std::unique_ptr<Token> const vend(makeToken(Token::TokenTypeVendToken, 10, 3));
    std::unique_ptr<Token> const anyLine(makeToken(Token::TokenTypeCoin, 20, -1));
    std::unique_ptr<Token> const added(makeToken(Token::TokenTypeCoin, 70, 6));
    std::unique_ptr<Token> const again(makeToken(Token::TokenTypeCoin, 70, 6));
    std::unique_ptr<Token> const taken(makeToken(Token::TokenTypeCoin, 20, 5));
    QVERIFY(
        fixture.loader()->saveTokens(&settings, { vend.get(), anyLine.get(), added.get(), again.get(), taken.get() }));
    QCOMPARE(vend->dbId(), 910);
    QCOMPARE(anyLine->dbId(), 911);
    QVERIFY(added->dbId() > 912);
    QCOMPARE(again->dbId(), added->dbId());
    QVERIFY(taken->dbId() > added->dbId());
    // Five tokens leave four rows, since two of them share one.
    QCOMPARE(fixture.rows(QStringLiteral("SELECT tokenId, tokenType, tokenValue FROM Payment_Cash_Settings WHERE "
                                         "id_configuration = 7 ORDER BY id_payment_cash_settings")),
        (QStringList {
            QStringLiteral("3|4|10"), QStringLiteral("-1|0|20"), QStringLiteral("6|0|70"), QStringLiteral("5|0|20") }));
    QCOMPARE(otherRows(fixture), other);
}

void TestLoaderSettingsSaving::usersAndAccess()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    ConfigurationLoader *loader = fixture.loader();
    QStringList const other = otherRows(fixture);

    // Maps an action to the users allowed to perform it. Action 7 has nobody, which is the edge
    // case of the stored format.
    QMap<int, QList<int>> const access { { 3, { 1, 2 } }, { 7, {} } };
    QVERIFY(loader->saveUserAccess(access, 7));
    // User ids are joined with semicolons without a closing one, and an empty list is stored as
    // one space. quote() makes that space visible.
    QCOMPARE(fixture.rows(QStringLiteral("SELECT action, quote(users) FROM User_Access WHERE id_configuration = 7 AND "
                                         "action IN (3, 7) ORDER BY action")),
        (QStringList { QStringLiteral("3|'1;2'"), QStringLiteral("7|' '") }));
    QMap<int, QList<int>> const loaded = loader->loadUserAccess(7);
    QCOMPARE(loaded.value(3), (QList<int> { 1, 2 }));
    // The round trip is not exact for an empty list: the stored space is read back as a list
    // holding the single number 0. Code that compares loaded rights has to expect that.
    QCOMPARE(loaded.value(7), QList<int> { 0 });
    QCOMPARE(otherRows(fixture), other);
    QVERIFY(loader->saveUserAccess({}, 7));

    TechnicalSettings users;
    // Users and rights differ here: saving no users is refused, while saving no rights, just
    // above, succeeds.
    QVERIFY(!loader->saveUsersSettings(7, &users));
    users.addUser(new TechnicalUser(2, QStringLiteral("Tech"), QStringLiteral("pw-2222")));
    users.addUser(new TechnicalUser(9, QStringLiteral("New"), QStringLiteral("pw-9999")));
    LogCatcher log;
    QVERIFY(loader->saveUsersSettings(7, &users));
    // Saving the same users again must neither fail nor double them; the query below expects one
    // row for each id.
    QVERIFY(loader->saveUsersSettings(7, &users));
    QCOMPARE(fixture.rows(QStringLiteral("SELECT id_user, user_label, user_password FROM Users_Settings WHERE "
                                         "id_configuration = 7 AND id_user IN (2, 9) ORDER BY id_user")),
        (QStringList { QStringLiteral("2|Tech|pw-2222"), QStringLiteral("9|New|pw-9999") }));
    // Both passwords start with "pw-", so one search covers them.
    QVERIFY(!log.messages().join(QLatin1Char('\n')).contains(QStringLiteral("pw-")));

    // All or nothing, for users and for rights.
    QStringList const file = wholeFile(fixture);
    QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER failUser BEFORE INSERT ON Users_Settings WHEN NEW.id_user = "
                                         "11 BEGIN SELECT RAISE(ABORT, 'injected'); END"),
        QStringLiteral("CREATE TRIGGER failAccess BEFORE INSERT ON User_Access WHEN NEW.action = 99 BEGIN SELECT "
                       "RAISE(ABORT, 'injected'); END") }));
    QStringList const withTriggers = wholeFile(fixture);
    TechnicalSettings failing;
    // User 10 comes before the failing user 11, so one user has been handled when the error
    // strikes and there is something to take back. For the rights the same holds for action 98
    // before 99, as a QMap is ordered by key.
    failing.addUser(new TechnicalUser(10, QStringLiteral("Ten"), QStringLiteral("x")));
    failing.addUser(new TechnicalUser(11, QStringLiteral("Eleven"), QStringLiteral("y")));
    QVERIFY(!loader->saveUsersSettings(7, &failing));
    QVERIFY(!loader->saveUserAccess({ { 98, { 1 } }, { 99, { 2 } } }, 7));
    QCOMPARE(wholeFile(fixture), withTriggers);
    Q_UNUSED(file)
}

void TestLoaderSettingsSaving::energySaving()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(fixture.run({ QStringLiteral("UPDATE Energy_Saving_Settings SET display_contrast_value_soft = 1, "
                                         "display_contrast_value_deep = 2, display_contrast_value_off = 0") }));
    // Energy saving settings are loaded by the id of the machine settings, not by the
    // configuration id.
    int const machine
        = fixture.value(QStringLiteral("SELECT id_machine_settings FROM Machine_Settings WHERE id_configuration = 7"))
              .toInt();
    QStringList const other = otherRows(fixture);
    EnergySavingSettings settings;
    QVERIFY(fixture.loader()->loadEnergySavingSettings(machine, &settings));
    settings.setBoilerTemperatureSoftMode(InputsOutputs::SteamBoiler, 1234);
    // An empty list of bands must clear the table for these settings. The default band that the
    // payment load supplies has no part in this save.
    settings.clearStates();
    QVERIFY(fixture.loader()->saveEnergySavingSettings(&settings));
    QVERIFY(fixture
                .rows(QStringLiteral("SELECT * FROM Energy_Saving_State WHERE id_energy_saving_settings = %1")
                          .arg(settings.dbId()))
                .isEmpty());
    QCOMPARE(fixture.value(QStringLiteral("SELECT boiler_temperature_soft_mode_steam FROM Energy_Saving_Settings WHERE "
                                          "id_energy_saving_settings = %1")
                               .arg(settings.dbId())),
        QStringLiteral("1234"));
    // Stored as milliseconds, Qt day number and mode: 1:00 is 3600000 and Sunday is 7. The band is
    // the only row because the save before has emptied the table.
    settings.addState(new TimeBandDataSettings(QTime(1, 0), Qt::Sunday, 3, &settings));
    QVERIFY(fixture.loader()->saveEnergySavingSettings(&settings));
    QCOMPARE(fixture.rows(QStringLiteral("SELECT time, day, energy_mode FROM Energy_Saving_State WHERE "
                                         "id_energy_saving_settings = %1")
                              .arg(settings.dbId())),
        QStringList { QStringLiteral("3600000|7|3") });
    QCOMPARE(otherRows(fixture), other);
}

void TestLoaderSettingsSaving::cleaning()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // Cleaning settings know only their machine settings, so the join leads back to the
    // configuration.
    int const owner
        = fixture
              .value(QStringLiteral("SELECT id_cleaning_settings FROM Cleaning_Settings JOIN "
                                    "Machine_Settings USING (id_machine_settings) WHERE id_configuration = 7"))
              .toInt();
    // Leaves one timed cleaning with the known id 500, which the removal below can name.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Time_Cleaning WHERE id_cleaning_settings = %1").arg(owner),
        QStringLiteral("INSERT INTO Time_Cleaning (id_time_cleaning, id_cleaning_settings, start, days, cleaning_mode, "
                       "enabled_mixers) VALUES (500, %1, 0, '1', 6, 5)")
            .arg(owner) }));
    QStringList const other = otherRows(fixture);
    CleaningSettings settings;
    // Setting the id by hand makes the save an update of the existing row without loading it
    // first.
    settings.setDbId(owner);
    settings.setEnableAutomaticCleaning(true);
    // Timed cleanings are saved item by item and not replaced as a whole: the one marked as
    // removed has its row 500 deleted, the one without an id is inserted and receives its new id.
    auto *removed = new TimeCleaning;
    removed->setDbId(500);
    removed->setIsRemoved(true);
    auto *added = new TimeCleaning;
    settings.addTimeCleaning(QList<TimeCleaning *> { removed, added });
    QVERIFY(fixture.loader()->saveCleaningSettings(&settings));
    // One row with the id of the added item proves both the deletion and the insert.
    QCOMPARE(
        fixture.rows(
            QStringLiteral("SELECT id_time_cleaning FROM Time_Cleaning WHERE id_cleaning_settings = %1").arg(owner)),
        QStringList { QString::number(added->dbId()) });
    QCOMPARE(fixture.value(QStringLiteral("SELECT enable_automatic_cleaning FROM Cleaning_Settings WHERE "
                                          "id_cleaning_settings = %1")
                               .arg(owner)),
        QStringLiteral("1"));
    QCOMPARE(otherRows(fixture), other);

    // A failing timed cleaning rolls the new settings row back, with its id and the other item's.
    QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON Time_Cleaning WHEN NEW.cleaning_mode "
                                         "= 3 BEGIN SELECT RAISE(ABORT, 'injected'); END") }));
    QStringList const file = wholeFile(fixture);
    // Without an id this object needs a new settings row, and its timed cleanings follow. The good
    // item stands before the bad one, so that there are ids to reset when mode 3 sets off the
    // trigger.
    CleaningSettings fresh;
    auto *good = new TimeCleaning;
    auto *bad = new TimeCleaning;
    bad->setModule(CleaningSettings::RinsingType(3));
    fresh.addTimeCleaning(QList<TimeCleaning *> { good, bad });
    LogCatcher log;
    QVERIFY(!fixture.loader()->saveCleaningSettings(&fresh));
    QVERIFY(log.contains(QStringLiteral("Failed to save TableCleaningSettings !"), LogLevel::Warning));
    QCOMPARE(fresh.dbId(), -1);
    QCOMPARE(good->dbId(), -1);
    QCOMPARE(wholeFile(fixture), file);
}

void TestLoaderSettingsSaving::failedSaveLeavesFile_data()
{
    // The first column picks the branch of the test, the second is the statement that makes its
    // save fail. Both payment rows run the same branch with different triggers.
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("trigger");
    // The triggers sit on the tables of bands, tokens and feeds, not on those of the settings
    // rows. A save that did not join its tables in one transaction would thus leave part of its
    // data behind.
    QTest::newRow("energy band") << "energy"
                                 << "CREATE TRIGGER fail BEFORE INSERT ON Energy_Saving_State BEGIN SELECT "
                                    "RAISE(ABORT, 'injected'); END";
    QTest::newRow("payment band") << "payment"
                                  << "CREATE TRIGGER fail BEFORE INSERT ON Payment_Saving_State BEGIN SELECT "
                                     "RAISE(ABORT, 'injected'); END";
    QTest::newRow("payment token") << "payment"
                                   << "CREATE TRIGGER fail BEFORE INSERT ON Payment_Cash_Settings BEGIN SELECT "
                                      "RAISE(ABORT, 'injected'); END";
    QTest::newRow("general, shared") << "shared"
                                     << "CREATE TRIGGER fail BEFORE INSERT ON Feed BEGIN SELECT "
                                        "RAISE(ABORT, 'injected'); END";
}

void TestLoaderSettingsSaving::failedSaveLeavesFile()
{
    QFETCH(QString, what);
    QFETCH(QString, trigger);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(fixture.run({ trigger }));
    QStringList const file = wholeFile(fixture);
    ConfigurationLoader *loader = fixture.loader();
    if (what == QLatin1String("energy")) {
        EnergySavingSettings settings;
        settings.addState(new TimeBandDataSettings(QTime(1, 0), Qt::Sunday, 3, &settings));
        QVERIFY(!loader->saveEnergySavingSettings(&settings));
        QCOMPARE(settings.dbId(), -1);
    } else if (what == QLatin1String("payment")) {
        PaymentSettings settings;
        // The object gets a band and a coin, so that each of the two payment triggers has an
        // insert to stop.
        settings.addState(new TimeBandDataSettings(QTime(1, 0), Qt::Sunday, 3, &settings));
        Token *coin = makeToken(Token::TokenTypeParallel, 20, 3, false, &settings);
        settings.setParallelCoinsList({ coin });
        QVERIFY(!loader->savePaymentSettings(&settings));
        // The ids are checked beside the file: if -1 were not restored, a second attempt to save
        // would try to update rows that do not exist.
        QCOMPARE(settings.dbId(), -1);
        QCOMPARE(settings.parallelCoins().first()->dbId(), -1);
    } else {
        // Inside the shared transaction: the general row inserted first is rolled back with its id.
        GeneralSettings settings;
        settings.setFixedFeed({ new Feed(QStringLiteral("one"), &settings) });
        // Between start and finish the saves share one transaction, so the outcome is decided by
        // finishSharedTransaction() and not by each save alone.
        loader->startSharedTransaction();
        // The order matters: the feeds need the id that the general save has just put into the
        // object, and && skips them if that save fails.
        bool const saved
            = loader->saveGeneralSettings(&settings) && loader->saveFeedFixedString(settings.id(), &settings);
        QVERIFY(!saved);
        // Finishing with false rolls everything back and returns false. The id is looked at only
        // afterwards, as it is part of what has to be undone.
        QVERIFY(!loader->finishSharedTransaction(saved));
        QCOMPARE(settings.id(), -1);
    }
    QCOMPARE(wholeFile(fixture), file);
}

void TestLoaderSettingsSaving::directSelection()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    DirectSelectionSettings settings;
    settings.setDefaultSugarPreselection(3);
    // Settings without a direct selection row are no error: the load succeeds and keeps what the
    // object held, here the 3 set above.
    QVERIFY(fixture.loader()->loadDirectSelectionSettings(4242, &settings));
    QCOMPARE(settings.defaultSugarPreselection(), 3);
    // Puts a row with known values in place of whatever the fixture has for these settings. They
    // are chosen to differ from the object, so the 4 below must come from the file.
    QVERIFY(fixture.run(
        { QStringLiteral("DELETE FROM DirectSelection_Settings WHERE id_settings = %1").arg(settingsIdOf(fixture, 7)),
            QStringLiteral(
                "INSERT INTO DirectSelection_Settings (id_settings, selection_mode_setup, "
                "use_sugar_preselection, default_sugar_preselection, return_to_direct_selection_time_minutes) "
                "VALUES (%1, 2, 1, 4, 9)")
                .arg(settingsIdOf(fixture, 7)) }));
    QVERIFY(fixture.loader()->loadDirectSelectionSettings(settingsIdOf(fixture, 7).toInt(), &settings));
    QCOMPARE(int(settings.selectionModeSetup()), 2);
    QVERIFY(settings.useSugarPreselection());
    QCOMPARE(settings.defaultSugarPreselection(), 4);
    // QCOMPARE wants the same type on both sides, hence the conversions.
    QCOMPARE(qint64(settings.returnToDirectSelectionTime()), qint64(9));
}

void TestLoaderSettingsSaving::quickSelectionOffsets()
{
    using quickselection::QsProductCustomization;
    using quickselection::QuickSelectionProduct;
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // The rows need an existing product; its smallest id is as good as another.
    int const product = fixture.value(QStringLiteral("SELECT min(id_product) FROM Product")).toInt();
    // Offset 12 exists for configuration 7 and, with the same product, for configuration 12. A
    // state change that went by offset or product alone would hit both.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM QuickSelection_ProductOffset"),
        QStringLiteral("INSERT INTO QuickSelection_ProductOffset (offset, id_product, id_configuration, state) VALUES "
                       "(12, %1, 7, 1), (12, %1, 12, 1)")
            .arg(product) }));
    QString const otherOffsets
        = QStringLiteral("SELECT * FROM QuickSelection_ProductOffset WHERE id_configuration = 12");
    QStringList const other = fixture.rows(otherOffsets);
    ConfigurationLoader *loader = fixture.loader();
    // Nothing to add and nothing to change counts as success.
    QVERIFY(loader->saveOffsetModification({}, {}));

    // The arguments are product, offset and state. This block exists already with state 1 and is
    // to be switched to 0; the next two are new.
    QuickSelectionProduct changed(product, 12, false);
    QuickSelectionProduct plain(product, 20, true);
    QuickSelectionProduct customized(product, 30, true);
    customized.addCustomization(QsProductCustomization::createCustomization(0, 2, 3, 0, 0));
    // The first list holds blocks to insert, the second blocks whose state changes. Offset 12
    // therefore keeps its row and goes to 0, while 20 and 30 are added with 1.
    QVERIFY(loader->saveOffsetModification({ &plain, &customized }, { &changed }));
    QCOMPARE(fixture.rows(QStringLiteral("SELECT offset, state FROM QuickSelection_ProductOffset WHERE "
                                         "id_configuration = 7 ORDER BY offset")),
        (QStringList { QStringLiteral("12|0"), QStringLiteral("20|1"), QStringLiteral("30|1") }));
    // The join ties the customization to its block through the id created in the same save. Only
    // offset 30 has one: category 0, type 2 and 3 steps, the first three arguments given above.
    QCOMPARE(fixture.rows(QStringLiteral("SELECT o.offset, c.category, c.type, c.steps_count FROM "
                                         "QuickSelection_ProductCustomization c JOIN QuickSelection_ProductOffset o "
                                         "USING (id_product_offset) ORDER BY o.offset")),
        QStringList { QStringLiteral("30|0|2|3") });
    QCOMPARE(fixture.rows(otherOffsets), other);

    // A failing customisation keeps neither the new block nor the state change.
    QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON QuickSelection_ProductCustomization "
                                         "BEGIN SELECT RAISE(ABORT, 'injected'); END") }));
    QStringList const file = wholeFile(fixture);
    // The new block at 40 fails on its customization, and the second list would set offset 12 back
    // to 1. After the rollback there must be no block 40, and 12 must still have state 0.
    QuickSelectionProduct again(product, 40, true);
    again.addCustomization(QsProductCustomization::createCustomization(0, 1, 2, 0, 0));
    QuickSelectionProduct back(product, 12, true);
    QVERIFY(!loader->saveOffsetModification({ &again }, { &back }));
    QCOMPARE(wholeFile(fixture), file);

    // The settings row: a missing row keeps the manager's values, a date that does not parse still loads.
    quickselection::QuickSelectionManager manager;
    // A value that the load could not produce by chance from a missing row; it has to be there
    // unchanged afterwards.
    manager.setFirstFreeOffset(77);
    QVERIFY(loader->loadQuickSelectionSettings(4242, &manager));
    QCOMPARE(manager.firstFreeOffset(), 77);
    QString const settingsId = settingsIdOf(fixture, 7);
    // "soon" is no date, so the load has to cope with text that it cannot convert, while the
    // offset beside it is still read.
    QVERIFY(fixture.run({ QStringLiteral("UPDATE QuickSelection_Settings SET offsets_modification_date = 'soon', "
                                         "next_free_offset = 5 WHERE id_settings = %1")
                              .arg(settingsId) }));
    // An UPDATE that matches no row is not an error in SQL, so the row count decides whether there
    // is anything to check.
    if (fixture.value(
            QStringLiteral("SELECT count(*) FROM QuickSelection_Settings WHERE id_settings = %1").arg(settingsId))
        == QLatin1String("1")) {
        QVERIFY(loader->loadQuickSelectionSettings(settingsId.toInt(), &manager));
        // The 5 from the file replaces the 77 that the failed lookup had left in place, and the
        // unreadable date ends up as an invalid one without failing the load.
        QCOMPARE(manager.firstFreeOffset(), 5);
        QVERIFY(!manager.offsetsModificationDate().isValid());
        // Writes the next free offset straight to the row of these settings; the manager object is
        // not involved.
        QVERIFY(loader->saveFirstFreeQSOffset(settingsId.toInt(), 9));
        QCOMPARE(fixture.value(QStringLiteral("SELECT next_free_offset FROM QuickSelection_Settings WHERE id_settings "
                                              "= %1")
                                   .arg(settingsId)),
            QStringLiteral("9"));
    }
}

// Runs the tests without a GUI application, so no display is needed. The moc file is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLoaderSettingsSaving)
#include "tst_loadersettingssaving.moc"
