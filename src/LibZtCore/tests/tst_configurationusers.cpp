/*
 * Checks how a configuration loads, completes, changes and saves its technical users, and how it
 * keeps the access map and the favourite menu items. Each test builds its own
 * ActiveConfigurationFixture, requires isReady(), prepares rows by SQL and then calls the
 * Configuration under test. The order matters: rows have to be written before loadSettings(),
 * which builds the users in memory from them. Results are checked in the objects and, where
 * something was saved, in the tables or through a second Configuration object.
 */
#include "ActiveConfigurationFixture.h"
#include "ConfigurationGroupFixture.h"
#include "LogTestHelpers.h"

#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "database/DatabaseSecrets.h"

#include <QQmlListReference>
#include <QtQml>
#include <QSignalSpy>
#include <QTest>

namespace {

// The SQL below rewrites the rows of this configuration, and saveUsersSettings() gets the same id.
// It has to match the one fixture.configuration() loads, or the tests would compare unrelated
// rows.
constexpr int First = ConfigurationGroupFixture::FirstConfigurationId;

using StoredUsers = QList<QPair<int, QString>>;

// One text per user in list order, so a single comparison covers count, order, label and code.
// User 2 labelled "Stored 2" with code 0022 gives "2 Stored 2 0022". Name and password go in
// through one arg() call, so a percent sign in the name can't be taken for the password's place.
QStringList describe(QList<TechnicalUser *> const &users)
{
    QStringList texts;
    for (TechnicalUser const *user : users)
        texts.append(QStringLiteral("%1 %2 %3").arg(user->id()).arg(user->name(), user->password()));
    return texts;
}

// The configuration's stored users replaced by the given ones (id, code).
bool storeUsers(ActiveConfigurationFixture &fixture, StoredUsers const &users)
{
    // Deleting first leaves exactly the given users; an empty list leaves the configuration with
    // none, which the "none stored" case relies on.
    QStringList statements { QStringLiteral("DELETE FROM Users_Settings WHERE id_configuration = %1").arg(First) };
    for (auto const &user : users) {
        // The id fills both places marked %2, so { 4, "0044" } is stored as user 4 with the label
        // "Stored 4".
        statements.append(QStringLiteral("INSERT INTO Users_Settings (id_configuration, id_user, user_label, "
                                         "user_password) VALUES (%1, %2, 'Stored %2', '%3')")
                              .arg(First)
                              .arg(user.first)
                              .arg(user.second));
    }
    return fixture.run(statements);
}

} // namespace

// Qt Test runs the private slots as tests; the one ending in _data is called first and supplies
// the rows its namesake fetches.
class TestConfigurationUsers : public QObject
{
    Q_OBJECT

private slots:
    void missingUsersGetTheirDefaults_data();
    void missingUsersGetTheirDefaults();
    void defaultCodesAreNamedSettings();
    void codesAreUniqueAndNeverLogged();
    void qmlSeesUsersAndLimits();
    void accessMapAndFavourites();
    void accessCopiedToOtherConfigurations();
};

void TestConfigurationUsers::missingUsersGetTheirDefaults_data()
{
    QTest::addColumn<StoredUsers>("stored");
    QTest::addColumn<QStringList>("users");
    QTest::newRow("none stored") << StoredUsers {}
                                 << QStringList { "1 Factory 4826", "2 Technician 5826", "3 Distributor 9147",
                                        "4 Filler 6053", "5 User 8274" };
    // Inserted as 4 then 2, yet expected in id order: the load sorts the stored users and fills
    // just the gaps 1, 3 and 5.
    QTest::newRow("users 2 and 4 stored")
        << StoredUsers { { 4, QStringLiteral("0044") }, { 2, QStringLiteral("0022") } }
        << QStringList { "1 Factory 4826", "2 Stored 2 0022", "3 Distributor 9147", "4 Stored 4 0044", "5 User 8274" };
    // A stored user beyond the five is kept and comes after them, which makes six.
    QTest::newRow("user outside the five kept")
        << StoredUsers { { 9, QStringLiteral("0099") } }
        << QStringList { "1 Factory 4826", "2 Technician 5826", "3 Distributor 9147", "4 Filler 6053", "5 User 8274",
               "9 Stored 9 0099" };
}

void TestConfigurationUsers::missingUsersGetTheirDefaults()
{
    QFETCH(StoredUsers, stored);
    QFETCH(QStringList, users);
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    QVERIFY(storeUsers(fixture, stored));
    Configuration *configuration = fixture.configuration();
    QVERIFY(configuration->loadSettings());
    QCOMPARE(describe(configuration->technicalSettings()->users()), users);
    QCOMPARE(describe(configuration->technicalSettings()->visibleUsers()), users);
    // The defaults are stored with the next save, in their stored form.
    QStringList rows;
    // Turns the expected texts into the form fixture.rows() returns, with columns joined by a bar.
    // "2 Stored 2 0022" becomes "2|Stored|2|0022", then "2|Stored 2|0022", as the second
    // replacement restores the space that belongs to the label.
    for (QString const &user : users)
        rows.append(QString(user).replace(QLatin1Char(' '), QLatin1Char('|')).replace("Stored|", "Stored "));
    QVERIFY(configuration->saveUsersSettings(First));
    QCOMPARE(fixture.rows(QStringLiteral("SELECT id_user, user_label, user_password FROM Users_Settings WHERE "
                                         "id_configuration = %1 ORDER BY id_user")
                              .arg(First)),
        rows);
}

void TestConfigurationUsers::defaultCodesAreNamedSettings()
{
    // The name list counts from 0 and the user ids from 1, so index 3 belongs to user 4, the same
    // user defaultAccessCode(4) is asked for below.
    QCOMPARE(
        QString::fromLatin1(dbsecrets::DefaultAccessCodeNames[3]), QStringLiteral("ZT_DEFAULT_FILLER_ACCESS_CODE"));
    // Set before the configuration exists and kept until it is loaded, so the lookup of user 4's
    // default finds it.
    qputenv("ZT_DEFAULT_FILLER_ACCESS_CODE", "7310");
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    QVERIFY(storeUsers(fixture, {}));
    QVERIFY(fixture.configuration()->loadSettings());
    // The loaded user keeps the code it was given, while defaultAccessCode(4) below falls back to
    // the built-in one. The environment belongs to the whole process, so a variable left behind
    // would change the defaults other tests expect.
    qunsetenv("ZT_DEFAULT_FILLER_ACCESS_CODE");
    QCOMPARE(fixture.configuration()->technicalSettings()->users().at(3)->password(), QStringLiteral("7310"));
    QCOMPARE(fixture.configuration()->technicalSettings()->users().at(4)->password(), QStringLiteral("8274"));
    QCOMPARE(dbsecrets::defaultAccessCode(4), QStringLiteral("6053"));
    // There are defaults for users 1 to 5; another id yields an empty text.
    QVERIFY(dbsecrets::defaultAccessCode(6).isEmpty());
}

void TestConfigurationUsers::codesAreUniqueAndNeverLogged()
{
    QStringList const codes { "713305", "713306", "713307" };
    // Declared outside the inner block, so it outlives the fixture and also catches what is logged
    // while the fixture is torn down.
    LogLineCatcher catcher;
    {
        ActiveConfigurationFixture fixture;
        QVERIFY(fixture.isReady());
        QVERIFY(storeUsers(fixture, { { 1, codes.at(0) }, { 2, codes.at(1) } }));
        Configuration *configuration = fixture.configuration();
        QVERIFY(configuration->loadSettings());
        TechnicalSettings *settings = configuration->technicalSettings();
        TechnicalUser *factory = settings->users().at(0);
        TechnicalUser *technician = settings->users().at(1);
        QSignalSpy changed(technician, &TechnicalUser::passwordChanged);

        // Setting a user's own code again succeeds without a signal: the uniqueness check must not
        // count the user as its own duplicate.
        QVERIFY(settings->setPasswordForUser(technician, codes.at(1))); // its own code
        QCOMPARE(changed.count(), 0);
        // A code held by another user is refused, and both users keep what they had.
        QVERIFY(!settings->setPasswordForUser(technician, codes.at(0))); // the factory user's
        QCOMPARE(technician->password(), codes.at(1));
        QCOMPARE(factory->password(), codes.at(0));
        QVERIFY(settings->setPasswordForUser(technician, codes.at(2)));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(settings->getUserFromPassword(codes.at(2)), technician);
        // An empty code must find nobody, or a blank entry would log a user in.
        QVERIFY(!settings->getUserFromPassword(QString()));
        // User 1 has a stored code here, so the built-in default must not work beside it.
        QVERIFY(settings->isPasswordValid(QStringLiteral("4826")) == false);

        QVERIFY(configuration->saveUsersSettings(First));
        // Makes the next save fail, so the messages logged for a failed write go through the
        // search below as well.
        QVERIFY(fixture.refuseWrites(QStringLiteral("Users_Settings")));
        QVERIFY(!configuration->saveUsersSettings(First));
    }
    for (LogLineCatcher::Line const &line : catcher.lines) {
        // Just users 1 and 2 were stored, so the load gave users 3 to 5 their defaults; those
        // codes are searched for too.
        for (QString const &code : codes + QStringList { "9147", "6053", "8274" })
            QVERIFY2(!line.message.contains(code), qPrintable(line.message));
    }
}

// QML reads the users through read-only lists that follow the loads, and the four length limits.
void TestConfigurationUsers::qmlSeesUsersAndLimits()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    QVERIFY(storeUsers(fixture, { { 3, QStringLiteral("0033") } }));
    Configuration *configuration = fixture.configuration();
    TechnicalSettings *settings = configuration->technicalSettings();
    // Connected before the load, otherwise the signal sent during it would be missed.
    QSignalSpy changed(settings, &TechnicalSettings::usersChanged);
    QVERIFY(configuration->loadSettings());
    QVERIFY(changed.count() > 0);
    // As the GUI registers the user type for its QML.
    qmlRegisterType<TechnicalUser>("com.zt", 1, 0, "TechnicalUser");
    for (char const *name : { "users", "visibleUsers" }) {
        // Looks the list up by property name, as QML does, so a renamed or removed property shows
        // up here as an invalid reference.
        QQmlListReference const list(settings, name);
        QVERIFY2(list.isValid(), name);
        QVERIFY(list.canCount() && list.canAt());
        // A list without append, clear, replace and removeLast functions is read-only for QML.
        QVERIFY(!list.canAppend() && !list.canClear() && !list.canReplace() && !list.canRemoveLast());
        QCOMPARE(list.count(), 5);
        // Compares pointers: both lists have to hand out the very objects users() holds, not
        // copies.
        for (int index = 0; index < list.count(); ++index)
            QCOMPARE(list.at(index), settings->users().at(index));
        // Five users end at index 4, so 5 is the first index outside and must give null.
        QCOMPARE(list.at(5), nullptr);
    }
    // The names are strings resolved at run time and must match the declared properties letter for
    // letter. An unknown name gives an invalid QVariant, whose toInt() is 0.
    QCOMPARE(settings->property("minUserPasswordLenght").toInt(), 4);
    QCOMPARE(settings->property("maxUserPasswordLenght").toInt(), 10);
    QCOMPARE(settings->property("minUserLabelLenght").toInt(), 1);
    QCOMPARE(settings->property("maxUserLabelLenght").toInt(), 10);
    settings->clearListUsers();
    QCOMPARE(QQmlListReference(settings, "users").count(), 0);
}

void TestConfigurationUsers::accessMapAndFavourites()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    QVERIFY(configuration->loadSettings());
    QVERIFY(configuration->userAccess().isEmpty()); // until the menu asks for it

    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM User_Access WHERE id_configuration = %1").arg(First) }));
    // An empty list (stored as a blank) reads back empty.
    QMap<int, QList<int>> const access { { 40, { 1, 2 } }, { 41, { 3 } }, { 43, {} } };
    QVERIFY(configuration->saveUserAccess(access));
    // A second object for the same configuration, so what it loads comes from the stored rows and
    // not from the first object's memory.
    std::unique_ptr<Configuration> const again = fixture.sameConfiguration();
    QCOMPARE(again->loadTechnicalUserAccess(), access);
    QCOMPARE(again->userAccess(), access);

    // A refused store keeps the new map in memory only.
    QVERIFY(fixture.refuseWrites(QStringLiteral("User_Access")));
    QMap<int, QList<int>> const refused { { 42, { 5 } } };
    QVERIFY(!configuration->saveUserAccess(refused));
    QCOMPARE(configuration->userAccess(), refused);
    // The rows still hold the earlier map, so memory and store differ after a refused save.
    QCOMPARE(again->loadTechnicalUserAccess(), access);

    // Favourites: stored per user, attached to their user when loaded, cleared per user.
    QVERIFY(configuration->clearMenuFavoriteItems(2));
    // True adds an item and false removes it: 77 and 78 are added, 77 is taken out again, and the
    // load below finds 78 alone.
    QVERIFY(configuration->saveTechMenuFavoriteItems(77, true, 2));
    QVERIFY(configuration->saveTechMenuFavoriteItems(78, true, 2));
    QVERIFY(configuration->saveTechMenuFavoriteItems(77, false, 2));
    QVERIFY(configuration->saveTechMenuFavoriteItems(79, true, 7)); // no such user: skipped when loaded
    QVERIFY(again->loadSettings());
    QCOMPARE(again->technicalSettings()->users().at(1)->favoritesList(), QList<int> { 78 });
    QVERIFY(configuration->clearMenuFavoriteItems(2));
    QCOMPARE(fixture.value(QStringLiteral("SELECT count(*) FROM Technical_Menu_Favorite WHERE id_configuration = %1 "
                                          "AND id_user = 2")
                               .arg(First)),
        QStringLiteral("0"));
}

void TestConfigurationUsers::accessCopiedToOtherConfigurations()
{
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    int const second = ConfigurationGroupFixture::SecondConfigurationId;
    // Each row reads as action and users joined by a colon, so two configurations can be compared
    // as plain lists.
    QString const accessOf = QStringLiteral("SELECT action || ':' || users FROM User_Access WHERE id_configuration = "
                                            "%1 ORDER BY action");
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM User_Access WHERE id_configuration = %1").arg(First) }));
    QVERIFY(configuration->saveUserAccess({ { 40, { 1, 2 } }, { 41, { 3 } } }));
    QStringList const own = fixture.rows(accessOf.arg(First));
    QCOMPARE(own.size(), 2);
    // The two must differ beforehand, or their equality after the copy would prove nothing.
    QVERIFY(fixture.rows(accessOf.arg(second)) != own);

    // A refused copy leaves every configuration as it was.
    QStringList const before = fixture.rows(accessOf.arg(second));
    // Refuses inserts for the second configuration but not deletes, so a copy that first removes
    // the old rows has to roll that back to pass the comparison with before.
    QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER refuseCopy BEFORE INSERT ON User_Access WHEN "
                                         "NEW.id_configuration = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                              .arg(second) }));
    QVERIFY(!configuration->duplicateUserAccessForOthersConfigurations());
    QCOMPARE(fixture.rows(accessOf.arg(second)), before);
    QCOMPARE(fixture.rows(accessOf.arg(First)), own);

    QVERIFY(fixture.run({ QStringLiteral("DROP TRIGGER refuseCopy") }));
    // The same call now succeeds, which shows that the trigger caused the earlier refusal.
    QVERIFY(configuration->duplicateUserAccessForOthersConfigurations());
    QCOMPARE(fixture.rows(accessOf.arg(second)), own);
    QCOMPARE(fixture.rows(accessOf.arg(First)), own);
}

// Runs with a QCoreApplication, without a GUI. The moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestConfigurationUsers)

#include "tst_configurationusers.moc"
