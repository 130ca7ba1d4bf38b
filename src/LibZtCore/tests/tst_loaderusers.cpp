/*
 * Checks what ConfigurationLoader reads and writes for technician users, their favourite menu
 * actions and the payment tokens. Each test builds its own LoaderFixture and puts known rows in
 * the tables, mostly for configuration 7, with rows of configuration 12 that must stay out of the
 * results. Favourites are attached to users already held in TechnicalSettings, so the users have
 * to be loaded first. The last test repeats such loads and saves, failing ones included, and
 * searches the captured log for the stored codes.
 */
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "TestCoreEnvironment.h"

#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/StatsAuditSettings.h"
#include "configuration/TechnicalSettings.h"

#include <QTest>

#include <memory>

// Technician users, their favourites and the declared tokens; and no access code or password in the log.
class TestLoaderUsers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void users();
    void usersOnFailedRead();
    void favorites();
    void favoriteChanges_data();
    void favoriteChanges();
    void tokens_data();
    void tokens();
    void tokensOfTypes();
    void noSecretInLog();

private:
    // Outlives the LoaderFixture that each test keeps as a local: cleanup() runs only after the
    // test function has returned.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
};

namespace {

// User 2 is inserted before user 1, so the order seen after loading does not come from the
// insertion. User 3 belongs to configuration 12. The ids are fixed, so the tests empty the table
// before running this.
QString const Users = QStringLiteral(
    "INSERT INTO Users_Settings (id_user, user_label, user_password, id_configuration) VALUES (2, 'Technician', "
    "'T-7351', 7), (1, 'Factory', 'F-9902', 7), (3, 'Distributor', 'D-4410', 12)");

// One "id:actions" group per user, in the order of the settings: user 1 with action 12 and user 2
// with 40 and 41 give "1:12 2:40,41". A user without favourites still shows, with nothing after
// the colon.
QString favoritesOf(TechnicalSettings const &settings)
{
    QStringList result;
    for (TechnicalUser const *user : settings.users()) {
        QStringList actions;
        for (int action : user->favoritesList())
            actions.append(QString::number(action));
        result.append(QStringLiteral("%1:%2").arg(user->id()).arg(actions.join(QLatin1Char(','))));
    }
    return result.join(QLatin1Char(' '));
}

// Type, id, value, line and the three flags of each token; the tokens are deleted.
QStringList described(QList<Token *> const &tokens)
{
    QStringList read;
    for (Token *token : tokens) {
        read.append(QStringLiteral("%1:%2|%3|%4|%5%6%7")
                        .arg(int(token->type()))
                        .arg(token->dbId())
                        .arg(token->value())
                        .arg(token->line())
                        .arg(int(token->accepted()))
                        .arg(int(token->changeEnabled()))
                        .arg(int(token->acceptedExactChange())));
    }
    // The loader returns tokens without a parent, as tokens() checks, so they are freed here and
    // the caller's list must not be used again.
    qDeleteAll(tokens);
    return read;
}

} // namespace

void TestLoaderUsers::init() { m_core = std::make_unique<CoreEnvironmentFixture>(); }

void TestLoaderUsers::cleanup() { m_core.reset(); }

void TestLoaderUsers::users()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Users_Settings"), Users }));
    TechnicalSettings settings;
    // This user is in neither configuration. It must be gone after loading, which shows that the
    // list is replaced and not added to.
    settings.addUser(new TechnicalUser(5, QStringLiteral("stale"), QString()));
    QVERIFY(fixture.loader()->loadUsersSettings(7, &settings));
    QStringList loaded;
    for (TechnicalUser const *user : settings.users())
        loaded.append(QStringLiteral("%1|%2|%3").arg(user->id()).arg(user->name(), user->password()));
    // Kept in id order, the stored codes unchanged.
    QCOMPARE(loaded, (QStringList { QStringLiteral("1|Factory|F-9902"), QStringLiteral("2|Technician|T-7351") }));
    // The visible users are rebuilt as well: two, with no trace of the stale one.
    QCOMPARE(settings.visibleUsers().size(), 2);
}

void TestLoaderUsers::usersOnFailedRead()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // With the table renamed the read fails, while the rest of the database stays usable.
    QVERIFY(fixture.run({ QStringLiteral("ALTER TABLE Users_Settings RENAME TO Users_away") }));
    TechnicalSettings settings;
    settings.addUser(new TechnicalUser(1, QStringLiteral("Factory"), QStringLiteral("F-1")));
    QVERIFY(!fixture.loader()->loadUsersSettings(7, &settings));
    // Emptied, never completed here: the caller stops loading.
    QVERIFY(settings.users().isEmpty());
    QVERIFY(settings.visibleUsers().isEmpty());
}

void TestLoaderUsers::favorites()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // Covers a favourite stored twice (user 2, action 40), one of user 4 who does not exist, and
    // one of user 2 under configuration 12, which must not be mixed with that user's favourites in
    // configuration 7.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Users_Settings"),
        QStringLiteral("DELETE FROM "
                       "Technical_Menu_Favorite"),
        Users,
        QStringLiteral("INSERT INTO Technical_Menu_Favorite (id_configuration, id_user, action) VALUES (7, 2, 40), "
                       "(7, 2, 40), (7, 1, 12), (7, 4, 99), (12, 2, 77), (7, 2, 41)") }));
    ConfigurationLoader *loader = fixture.loader();
    TechnicalSettings settings;
    QVERIFY(loader->loadUsersSettings(7, &settings));
    LogCatcher log;
    QVERIFY(loader->loadTechMenuFavoriteItems(7, &settings));
    // Duplicates kept, the unknown user's row and the other configuration's skipped without a line.
    QCOMPARE(favoritesOf(settings), QStringLiteral("1:12 2:40,40,41"));
    QVERIFY(!log.contains(QStringLiteral("Unkown user")));
}

void TestLoaderUsers::favoriteChanges_data()
{
    // "stored" is the full content for configuration 7 after the change, as
    // configuration|user|action. Each row starts from 7|2|40 and 7|2|41, with 12|2|40 beside them.
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("add");
    QTest::addColumn<int>("user");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("added") << 55 << true << 1 << QStringList { "7|1|55", "7|2|40", "7|2|41" };
    QTest::newRow("added twice is kept twice") << 40 << true << 2 << QStringList { "7|2|40", "7|2|40", "7|2|41" };
    QTest::newRow("removed") << 40 << false << 2 << QStringList { "7|2|41" };
    // Removing an action that isn't stored still counts as success and changes nothing.
    QTest::newRow("removing an absent one") << 99 << false << 2 << QStringList { "7|2|40", "7|2|41" };
    // Saving does not check that the user exists: the row for user 9 is written all the same.
    QTest::newRow("unknown user") << 12 << true << 9 << QStringList { "7|2|40", "7|2|41", "7|9|12" };
}

void TestLoaderUsers::favoriteChanges()
{
    QFETCH(int, action);
    QFETCH(bool, add);
    QFETCH(int, user);
    QFETCH(QStringList, stored);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Technical_Menu_Favorite"),
        QStringLiteral("INSERT INTO Technical_Menu_Favorite (id_configuration, id_user, action) VALUES (7, 2, 40), "
                       "(7, 2, 41), (12, 2, 40)") }));
    ConfigurationLoader *loader = fixture.loader();
    // No configuration is passed in; the expected rows show the change landing in configuration 7.
    QVERIFY(loader->saveTechMenuFavoriteItem(action, add, user));
    // Sorted by the joined text, so the comparison does not depend on the order of insertion and
    // duplicates stand side by side.
    QString const ofFirst = QStringLiteral("SELECT id_configuration || '|' || id_user || '|' || action FROM "
                                           "Technical_Menu_Favorite WHERE id_configuration = 7 ORDER BY 1");
    QCOMPARE(fixture.rows(ofFirst), stored);

    // Deleted per user and configuration.
    QVERIFY(loader->deleteFavoritesForUser(7, 2));
    // Looks only at user 2, so rows that the data added for user 1 or 9 may remain.
    QCOMPARE(fixture.rows(ofFirst).filter(QStringLiteral("7|2|")), QStringList());
    // This row has the same user and action as the one removed in the "removed" case, so it shows
    // that both the single removal and the deletion per user keep to their configuration.
    QCOMPARE(fixture.value(QStringLiteral("SELECT count(*) FROM Technical_Menu_Favorite WHERE id_configuration = 12")),
        QStringLiteral("1"));
}

void TestLoaderUsers::tokens_data()
{
    // The type is a plain number, cast to Token::TokenType in the test. Each expected token reads
    // id|value|line|accepted|change enabled|exact change.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("coins") << 0 << QStringList { "201|50|2|true|false|true", "203|100|0|false|true|false" };
    QTest::newRow("coupons") << 1 << QStringList { "204|10|1|true|true|true" };
    QTest::newRow("bills") << 2 << QStringList { "205|500|3|false|false|false" };
    QTest::newRow("parallel") << 3 << QStringList { "206|20|4|true|false|false" };
    QTest::newRow("vend tokens") << 4 << QStringList { "207|0|5|true|true|false" };
    // No stored token has type -1: the result is an empty list, and that must not be logged as a
    // failure.
    QTest::newRow("none declared") << -1 << QStringList();
}

void TestLoaderUsers::tokens()
{
    QFETCH(int, type);
    QFETCH(QStringList, tokens);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // tokenId comes back as the line and tokenReturned as changeEnabled. Row 201 has value 50, id
    // 2, accepted 1, returned 0 and exact change 1, which gives "201|50|2|true|false|true". Row
    // 202 is a coin of configuration 12 and must not appear among the coins.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Payment_Cash_Settings"),
        QStringLiteral("INSERT INTO Payment_Cash_Settings (id_payment_cash_settings, id_configuration, tokenType, "
                       "tokenValue, tokenId, tokenAccepted, tokenReturned, tokenLevel, tokenExactChange) VALUES "
                       "(201, 7, 0, 50, 2, 1, 0, 9, 1), (202, 12, 0, 70, 1, 1, 1, 9, 1), (203, 7, 0, 100, 0, 0, 1, 9, "
                       "0), (204, 7, 1, 10, 1, 1, 1, 9, 1), (205, 7, 2, 500, 3, 0, 0, 9, 0), (206, 7, 3, 20, 4, 1, 0, "
                       "9, 0), (207, 7, 4, 0, 5, 1, 1, 9, 0)") }));
    LogCatcher log;
    QList<Token *> const loaded = fixture.loader()->loadTokens(7, Token::TokenType(type));
    QStringList read;
    for (Token *token : loaded) {
        QCOMPARE(int(token->type()), type);
        read.append(QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(token->dbId())
                        .arg(token->value())
                        .arg(token->line())
                        .arg(token->accepted() ? "true" : "false", token->changeEnabled() ? "true" : "false",
                            token->acceptedExactChange() ? "true" : "false"));
        // Without a parent nothing else deletes the token, so the caller has to.
        QVERIFY(!token->parent());
    }
    // Deleted before the list is compared, because a failing QCOMPARE leaves the function at once.
    qDeleteAll(loaded);
    QCOMPARE(read, tokens);
    QVERIFY(!log.contains(QStringLiteral("Failed to load tokens")));
}

void TestLoaderUsers::tokensOfTypes()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // The types interleaved by id, with a bill and another configuration's coin among them.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Payment_Cash_Settings"),
        QStringLiteral("INSERT INTO Payment_Cash_Settings (id_payment_cash_settings, id_configuration, tokenType, "
                       "tokenValue, tokenId, tokenAccepted, tokenReturned, tokenLevel, tokenExactChange) VALUES "
                       "(301, 7, 4, 0, 5, 1, 1, 9, 0), (302, 7, 0, 50, 2, 1, 0, 9, 1), (303, 12, 0, 70, 1, 1, 1, 9, "
                       "1), (304, 7, 1, 10, 1, 0, 1, 9, 1), (305, 7, 0, 100, 0, 0, 1, 9, 0), (306, 7, 2, 500, 3, 0, 0, "
                       "9, 0), (307, 7, 4, 30, 6, 1, 0, 9, 1), (308, 7, 0, 20, 7, 1, 1, 9, 1)") }));
    ConfigurationLoader *loader = fixture.loader();
    // Deliberately not in numeric order (0, 4, 1), so a result sorted by type number would not
    // match.
    QList<Token::TokenType> const types { Token::TokenTypeCoin, Token::TokenTypeVendToken, Token::TokenTypeCoupon };
    // One call per type, joined in the order asked for, is the reference for the single call with
    // the whole list.
    QStringList apart;
    for (Token::TokenType type : types)
        apart += described(loader->loadTokens(7, type));
    // Within a type the tokens follow their ids, so coins 302, 305 and 308 come first although
    // vend token 301 has the lowest id. Bill 306 was not asked for, and coin 303 belongs to
    // configuration 12.
    QCOMPARE(apart,
        QStringList({ "0:302|50|2|101", "0:305|100|0|010", "0:308|20|7|111", "4:301|0|5|110", "4:307|30|6|101",
            "1:304|10|1|011" }));
    // One reading gives what a reading per type gives, in the order of the types.
    QCOMPARE(described(loader->loadTokens(7, types)), apart);
    QCOMPARE(described(loader->loadTokens(7, { Token::TokenTypeCoupon, Token::TokenTypeBill })),
        QStringList({ "1:304|10|1|011", "2:306|500|3|000" }));
    // Types without a row add nothing: configuration 12 has just its one coin.
    QCOMPARE(described(loader->loadTokens(12, types)), QStringList { "0:303|70|1|111" });
}

void TestLoaderUsers::noSecretInLog()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // Distinctive values, so finding one anywhere in a message is no coincidence. The last two are
    // stored as numbers and would show up as plain digits.
    QStringList const secrets { QStringLiteral("T-7351"), QStringLiteral("F-9902"), QStringLiteral("LOCK-5521"),
        QStringLiteral("UNLOCK-6632"), QStringLiteral("48213"), QStringLiteral("90357") };
    // The two updates have no WHERE, so the row of configuration 7 gets these values whichever
    // others exist.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Users_Settings"), Users,
        QStringLiteral("UPDATE General_Settings SET user_ui_lock_password = 'LOCK-5521', user_ui_unlock_password = "
                       "'UNLOCK-6632', force_erogation_no_cup = 1, qrcode_mode = 0, product_name_mode = 0"),
        QStringLiteral("UPDATE Stats_Audit_Settings SET passcode = 48213, secucode = 90357, slave_protocol = 1, "
                       "evadts_mode = 0") }));
    ConfigurationLoader *loader = fixture.loader();
    // Starts only after the statements above, which contain the codes themselves. The statements
    // run later through the fixture contain none.
    LogCatcher log;
    TechnicalSettings technical;
    GeneralSettings general;
    StatsAuditSettings audit;
    QVERIFY(loader->loadUsersSettings(7, &technical));
    QVERIFY(loader->loadTechMenuFavoriteItems(7, &technical));
    QVERIFY(loader->loadGeneralSettings(7, &general));
    QVERIFY(loader->loadStatsAuditSettings(7, &audit));
    // Shows that the code really was read; without that, its absence from the log would prove
    // nothing.
    QCOMPARE(audit.passCode, 48213);
    // Saving puts the codes back into a statement, the other way they could reach the log.
    QVERIFY(loader->saveStatsAuditSettings(&audit));
    QVERIFY(loader->saveTechMenuFavoriteItem(3, true, 2));
    // Failing statements log their SQL errors: still without the codes.
    QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Stats_Audit_Settings BEGIN SELECT "
                                         "RAISE(ABORT, 'refused'); END") }));
    QVERIFY(!loader->saveStatsAuditSettings(&audit));
    QVERIFY(fixture.run({ QStringLiteral("ALTER TABLE Users_Settings RENAME TO Users_away") }));
    QVERIFY(!loader->loadUsersSettings(7, &technical));

    QStringList const messages = log.messages();
    // Guards against passing on an empty log: there must be several messages, among them the one
    // about the failed save.
    QVERIFY(messages.size() > 5);
    QVERIFY(log.contains(QStringLiteral("Failed to save Stats Audit Settings !")));
    for (QString const &secret : secrets) {
        // On failure the offending messages are printed, which leads straight to the place that
        // logs them.
        QVERIFY2(messages.filter(secret).isEmpty(), qPrintable(messages.filter(secret).join(QLatin1Char('\n'))));
    }
}

QTEST_GUILESS_MAIN(TestLoaderUsers)
#include "tst_loaderusers.moc"
