/*
 * Runs the statistics plug-in against a real SQLite machine database and judges an operation by
 * its answer, by what the file holds afterwards and by the log lines it wrote. A new fixture is
 * made for every data row, plain at first; a case that needs an enciphered file replaces it before
 * writing anything. Setup goes in through the plug-in's own connection, the operation runs, and
 * the file is then read back as text rows or as a JSON document. Two states matter for the JSON
 * counters: the document in the file and the copy the plug-in keeps in memory, which drift apart
 * while the database is closed. The cases about that need the order close, call, open, compare.
 */
#include "LogCatcher.h"
#include "RawFile.h"
#include "StatisticsFixture.h"

#include "LogLevel.h"
#include "database/DatabaseSecrets.h"
#include "database/MachineDatabase.h"
#include "database/Transaction.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "statistics/IngredientStatistics.h"
#include "statistics/SatisfactionStatistics.h"
#include "statistics/Statistics.h"
#include "statistics/StatisticsDatabasePlugin.h"
#include "statistics/VendTokenStatistics.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// The log is searched for this text as written, parameter list included. When a signature changes
// in the plug-in, the text must follow, or the checks that expect no line at all would pass
// without matching anything.
QString const s_increment
    = QStringLiteral("bool StatisticsDatabasePlugin::incrementColumns(QString, QVariantMap, QVariantMap)");
QString const s_set = QStringLiteral("bool StatisticsDatabasePlugin::setColumns(QString, QVariantMap, QVariantMap)");
QString const s_inArray
    = QStringLiteral("bool StatisticsDatabasePlugin::incrementJsonValueInArray(QString, QString, int, int)");

// QJsonObject keeps its members sorted by key, so the text doesn't depend on the order of
// insertion. Expected strings must list their keys in that order too, as in {"Count":1,"Id":50}.
QString compact(QJsonObject const &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// The plug-in's operations on the statistics rows and JSON documents of a real machine database.
class TestStatisticsCounters : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row, not just around each function, so
    // no row sees what another one wrote.
    void init();
    void cleanup();
    // Qt Test pairs a slot with its table by name: the suffix _data must follow the exact name of
    // the slot it feeds, so both are renamed together.
    void rowOperations_data();
    void rowOperations();
    void statementsSurviveReopening();
    void jsonCounters();
    void arrayRules_data();
    void arrayRules();
    void readoutTerminal();
    void ingredientRoundTrip();
    void vendTokenLoad();
    void satisfactionRoundTrip();
    void closedDatabase_data();
    void closedDatabase();
    void countersUnreadWhileClosedKeepTheStoredOnes();

private:
    // Replaces the whole fixture. Pointers taken from the former one, to the plug-in or the
    // database, must be fetched again afterwards.
    void openFixture(bool enciphered);
    // Asks the hub at each use instead of keeping a pointer, because openFixture() exchanges the
    // hub underneath.
    StatisticsDatabasePlugin *plugin() const { return m_fixture->hub()->plugin(); }
    // The rows as the file holds them now; an enciphered file is judged through a deciphered copy.
    QStringList rows(QString const &select) const;
    // An absent row, several rows and unreadable JSON give the same empty object, so a case that
    // expects members also proves that the row is there.
    QJsonObject setting(QString const &name) const;
    // Through the machine's own connection, committed as the hub commits.
    void exec(QStringList const &statements) const;
    // A document as an older run left it in the file.
    void writeSetting(QString const &name, QString const &json) const;

    // Owns what a case works on. Empty before init() and after cleanup().
    std::unique_ptr<StatisticsFixture> m_fixture;
    // Tells rows() how the current file has to be read, so it is changed together with the fixture
    // and not by itself.
    bool m_enciphered = false;
};

// An enciphered row makes a second fixture from inside its case, once the column has been fetched.
void TestStatisticsCounters::init() { openFixture(false); }

void TestStatisticsCounters::cleanup()
{
    // The events a case leaves queued are delivered before its objects go: left to pile up over the cases, they
    // are scanned again by every later object's destruction.
    QCoreApplication::sendPostedEvents();
    // Destroyed before the switch below changes, and before the deferred deletions are delivered,
    // so that what its destruction hands to deleteLater() goes in this cleanup as well.
    m_fixture.reset();
    // Outside an event loop a general sendPostedEvents() leaves DeferredDelete events queued; they
    // are delivered here because they are asked for by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The switch belongs to the process, not to the fixture, and would otherwise carry over into
    // the next case.
    EncryptedMachine.set(false);
}

// Called from init(), a failed check here keeps Qt Test from running the case on a database that
// did not open.
void TestStatisticsCounters::openFixture(bool enciphered)
{
    // The former fixture goes while the switch still has the value it was made under.
    m_fixture.reset();
    // Set before the fixture is made: the database is opened during construction, as the check of
    // opened right after it shows, so a later change would come too late for the file.
    EncryptedMachine.set(enciphered);
    m_enciphered = enciphered;
    m_fixture = std::make_unique<StatisticsFixture>();
    QVERIFY(m_fixture->opened);
    QVERIFY(plugin());
}

// A plain file is queried as it is. For an enciphered one a deciphered copy is written beside it,
// queried and removed, and the original stays untouched.
QStringList TestStatisticsCounters::rows(QString const &select) const
{
    if (!m_enciphered)
        return m_fixture->rows(select);
    QString const plain = m_fixture->file + QStringLiteral(".judged");
    // A copy left by an earlier call must not be taken for the present state of the file.
    QFile::remove(plain);
    // The failure comes back as a row. No expected list holds this text, so the comparison fails
    // and shows the cause; setting() cannot parse it and gives an empty object.
    if (!AbstractPhysicalDatabase::decipherFile(m_fixture->file, plain, dbsecrets::machineDatabaseKey()))
        return { QStringLiteral("cannot decipher") };
    QStringList const result = runOnFile(plain, {}, select);
    QFile::remove(plain);
    return result;
}

// Documents are stored under the module name with a prefix: discountStatistics is found as
// Statistics:discountStatistics. writeSetting() builds the same name, and the two must agree.
QJsonObject TestStatisticsCounters::setting(QString const &name) const
{
    QStringList const data
        = rows(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = 'Statistics:%1'").arg(name));
    return data.size() == 1 ? QJsonDocument::fromJson(data.first().toUtf8()).object() : QJsonObject();
}

// Runs the statements in order within one transaction. A failing statement leaves the function
// through QVERIFY2 before commit() is reached, and its SQL text is shown as the message.
void TestStatisticsCounters::exec(QStringList const &statements) const
{
    Transaction transaction(plugin());
    for (QString const &statement : statements) {
        // The query lives for one pass of the loop, so no statement is still active when commit()
        // runs.
        QSqlQuery query(plugin()->db());
        QVERIFY2(query.exec(statement), qPrintable(statement));
    }
    QVERIFY(transaction.commit());
}

void TestStatisticsCounters::writeSetting(QString const &name, QString const &json) const
{
    // One arg() call puts both texts in, so a percent sign inside the JSON is not taken for a
    // place marker. The JSON stands between single quotes in the SQL and therefore must not
    // contain one itself.
    exec({ QStringLiteral("INSERT OR REPLACE INTO Json_Persistent_Settings (module, data) VALUES "
                          "('Statistics:%1', '%2')")
               .arg(name, json) });
    // Written behind the plug-in's back: what it kept is read again.
    plugin()->discardCachedSettings();
}

// Builds the table for increments and sets alike; the column set chooses the operation. Values
// must be streamed in the order in which the columns are declared here, with the first one already
// supplied by the row helper.
void TestStatisticsCounters::rowOperations_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QVariantMap>("conditions");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("message");

    QString const cash = QStringLiteral("Evadts_Cash");
    // typeof(Count) shows whether a number or a text was stored, which the printed value alone
    // would hide. Ordering by rowid keeps the rows in the order of insertion, so the expected
    // lists can rely on it.
    QString const cashRows = QStringLiteral(
        "SELECT CashOpType, PaymentDevice, Count, typeof(Count), Value, Resettable FROM Evadts_Cash ORDER BY rowid");
    // The two rows share type and device and differ in Resettable, so a set of conditions can pick
    // one of them or both.
    QStringList const twoCashRows { "INSERT INTO Evadts_Cash (CashOpType, PaymentDevice, Count, Value, Resettable) "
                                    "VALUES (1, 'Coin', 4, 600, 0)",
        "INSERT INTO Evadts_Cash (CashOpType, PaymentDevice, Count, Value, Resettable) VALUES (1, 'Coin', 9, 10, 1)" };
    // Result rows are texts with the columns joined by a bar; the fourth is the storage type of
    // Count.
    QStringList const unchanged { "1|Coin|4|integer|600|0", "1|Coin|9|integer|10|1" };
    // Against the two rows above: with Resettable 0 the first alone matches, without it both do,
    // and type 2 matches none.
    QVariantMap const firstRow { { "CashOpType", 1 }, { "PaymentDevice", "Coin" }, { "Resettable", 0 } };
    QVariantMap const bothRows { { "CashOpType", 1 }, { "PaymentDevice", "Coin" } };
    QVariantMap const noRow { { "CashOpType", 2 }, { "PaymentDevice", "Coin" } };

    // Every row exists twice, for a plain and for an enciphered file. The suffix keeps the names
    // apart in the test output.
    for (bool enciphered : { false, true }) {
        char const *const form = enciphered ? " (enciphered)" : "";
        // Starts a row and streams its first column, so the lines below begin with the value for
        // set.
        auto row = [&](char const *name) -> QTestData & {
            return QTest::newRow(qPrintable(QLatin1String(name) + form)) << enciphered;
        };
        // Count goes from 4 to 4 + 1 = 5 and Value from 600 to 600 + 150 = 750 in one call; the
        // row with Resettable 1 stays as it was.
        row("increment adds to the row") << false << cash << twoCashRows
                                         << QVariantMap { { "Count", 1 }, { "Value", 150 } } << firstRow << true
                                         << cashRows
                                         << QStringList { "1|Coin|5|integer|750|0", "1|Coin|9|integer|10|1" }
                                         << QString();
        row("increment with an empty map") << false << cash << twoCashRows << QVariantMap() << firstRow << false
                                           << cashRows << unchanged << QStringLiteral("map is empty !");
        // An increment needs an old value to add to. Without a matching row it answers false, and
        // it does not insert one.
        row("increment without a matching row")
            << false << cash << twoCashRows << QVariantMap { { "Count", 1 } } << noRow << false << cashRows << unchanged
            << QStringLiteral("query.first() is false !");
        // The old value is taken from the first match, and the sum is written to both: 4 + 1 = 5
        // also lands in the second row, whose 9 becomes 5 and not 10. Conditions must name a
        // single row if the counters are to stay separate.
        row("increment of two matching rows from the first")
            << false << cash << twoCashRows << QVariantMap { { "Count", 1 } } << bothRows << true << cashRows
            << QStringList { "1|Coin|5|integer|600|0", "1|Coin|5|integer|10|1" } << QString();
        // NULL counts as 0, so 0 + 3 = 3. The dispensed column is not in the map and stays NULL.
        row("increment of a NULL column")
            << false << QStringLiteral("Evadts_Count_Coins_Manual_Invent")
            << QStringList { "INSERT INTO Evadts_Count_Coins_Manual_Invent (Value, CountCoinsInsertedManualInvent, "
                             "CountCoinsDispensedManualInvent) VALUES (50, NULL, NULL)" }
            << QVariantMap { { "CountCoinsInsertedManualInvent", 3 } } << QVariantMap { { "Value", 50 } } << true
            << QStringLiteral("SELECT Value, CountCoinsInsertedManualInvent, CountCoinsDispensedManualInvent FROM "
                              "Evadts_Count_Coins_Manual_Invent")
            << QStringList { "50|3|NULL" } << QString();
        // A null QVariant has to find the row whose device is NULL. A plain equals sign in SQL
        // would not match it, and Count would stay 2 instead of becoming 3.
        row("increment under a NULL condition")
            << false << cash
            << QStringList { "INSERT INTO Evadts_Cash (CashOpType, PaymentDevice, Count, Value, Resettable) VALUES "
                             "(1, NULL, 2, 0, 0)" }
            << QVariantMap { { "Count", 1 } } << QVariantMap { { "CashOpType", 1 }, { "PaymentDevice", QVariant() } }
            << true << cashRows << QStringList { "1|NULL|3|integer|0|0" } << QString();
        // A text that is no number counts as 0 on either side: stored 'seven' plus "12" gives 12,
        // and stored 7 plus "abc" stays 7. The type column shows that an integer replaced the
        // stored text.
        row("increment by a text of digits, from a stored text")
            << false << cash
            << QStringList { "INSERT INTO Evadts_Cash (CashOpType, PaymentDevice, Count, Value, Resettable) VALUES "
                             "(1, 'Coin', 'seven', 7, 0)" }
            << QVariantMap { { "Count", "12" }, { "Value", "abc" } } << firstRow << true << cashRows
            << QStringList { "1|Coin|12|integer|7|0" } << QString();
        // The select asks sqlite_master because a query on the table itself could not run. The 0
        // also shows that the refused call did not create the table.
        row("increment in a missing table")
            << false << QStringLiteral("No_Such_Table") << QStringList() << QVariantMap { { "Count", 1 } } << firstRow
            << false << QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'No_Such_Table'")
            << QStringList { "0" } << QStringLiteral("prepareSELECTQuery failed !");
        // The digits arrive as a text but are stored as an integer, as the type column shows.
        row("set a text of digits") << true << cash << twoCashRows << QVariantMap { { "Count", "12" }, { "Value", 3 } }
                                    << firstRow << true << cashRows
                                    << QStringList { "1|Coin|12|integer|3|0", "1|Coin|9|integer|10|1" } << QString();
        // Letters are not refused: they are stored as the number 0, which overwrites the 4.
        row("set a text of letters") << true << cash << twoCashRows << QVariantMap { { "Count", "twelve" } } << firstRow
                                     << true << cashRows
                                     << QStringList { "1|Coin|0|integer|600|0", "1|Coin|9|integer|10|1" } << QString();
        row("set with an empty map") << true << cash << twoCashRows << QVariantMap() << firstRow << false << cashRows
                                     << unchanged << QStringLiteral("map is empty !");
        // A set needs no old value. With no matching row it changes nothing, yet it answers true
        // and logs nothing, unlike the increment under the same conditions.
        row("set without a matching row") << true << cash << twoCashRows << QVariantMap { { "Count", 1 } } << noRow
                                          << true << cashRows << unchanged << QString();
        // A set writes the same value to both matches, while their counts of 4 and 9 stay.
        row("set of two matching rows") << true << cash << twoCashRows << QVariantMap { { "Value", 5 } } << bothRows
                                        << true << cashRows
                                        << QStringList { "1|Coin|4|integer|5|0", "1|Coin|9|integer|5|1" } << QString();
    }
}

// Judges one operation three ways: by its answer, by the rows in the file and by its log lines.
void TestStatisticsCounters::rowOperations()
{
    QFETCH(bool, enciphered);
    QFETCH(bool, set);
    QFETCH(QString, table);
    QFETCH(QStringList, setup);
    QFETCH(QVariantMap, values);
    QFETCH(QVariantMap, conditions);
    QFETCH(bool, result);
    QFETCH(QString, select);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);
    // Has to come before the setup, which would otherwise go into the plain file that is thrown
    // away here.
    if (enciphered)
        openFixture(true);
    if (!setup.isEmpty())
        exec(setup);

    // Made after the setup, so that the lines counted below come from the operation under test.
    LogCatcher log;
    {
        // The block ends the transaction before the file is read, since uncommitted changes would
        // not be visible there.
        Transaction transaction(plugin());
        bool const done = set ? plugin()->setColumns(table, values, conditions)
                              : plugin()->incrementColumns(table, values, conditions);
        QCOMPARE(done, result);
        // Expected after a refused operation too: a refusal must leave the transaction fit to be
        // committed.
        QVERIFY(transaction.commit());
    }
    QCOMPARE(rows(select), expected);
    QString const signature = set ? s_set : s_increment;
    // A row without an expected message demands silence from the method at every level, not just
    // the absence of a Warning.
    if (message.isEmpty()) {
        QCOMPARE(log.count(signature), 0);
    } else {
        // The signature, then the message, on one Warning line.
        QCOMPARE(log.count(signature + QLatin1Char(' ') + message, LogLevel::Warning), 1);
    }
    // The same call again, on the statements kept from the first.
    if (result && !set) {
        // Placed after the comparison of the rows because these calls add to the counters again.
        // Here the answers alone are judged.
        QVERIFY(plugin()->incrementColumns(table, values, conditions));
        QVERIFY(plugin()->incrementColumns(table, values, conditions));
    }
}

// A prepared statement belongs to the connection it was made on. The first call leaves statements
// behind, the close ends their connection, and the call after the reopening has to work all the
// same.
void TestStatisticsCounters::statementsSurviveReopening()
{
    exec({ "INSERT INTO Evadts_Cash (CashOpType, PaymentDevice, Count, Value, Resettable) VALUES (1, 'Coin', 0, 0, "
           "0)" });
    QVariantMap const key { { "CashOpType", 1 }, { "PaymentDevice", "Coin" }, { "Resettable", 0 } };
    QVERIFY(plugin()->incrementColumns(QStringLiteral("Evadts_Cash"), { { "Count", 1 } }, key));
    MachineDatabase *database = m_fixture->machine()->machineDatabase();
    QVERIFY(database->close());
    LogCatcher log;
    // Refused while the database is closed, and lost: it is not made up for later, as the final
    // count shows.
    QVERIFY(!plugin()->incrementColumns(QStringLiteral("Evadts_Cash"), { { "Count", 1 } }, key));
    QVERIFY(database->open(m_fixture->file, AbstractDatabase::MustExist));
    QVERIFY(plugin()->incrementColumns(QStringLiteral("Evadts_Cash"), { { "Count", 1 } }, key));
    // 0 + 1 before the close and + 1 after the reopening give 2; the refused call in between added
    // nothing.
    QCOMPARE(rows(QStringLiteral("SELECT Count FROM Evadts_Cash")), QStringList { "2" });
    // Neither the refusal nor the first call after the reopening may be reported as an Error.
    QCOMPARE(log.count(QString(), LogLevel::Error), 0);
}

void TestStatisticsCounters::jsonCounters()
{
    QString const discounts = QStringLiteral("discountStatistics");
    // The text member stands for content the counters do not know; each save below has to carry it
    // along.
    writeSetting(discounts, QStringLiteral(R"({"CL1_DiscountCount":4,"Other":"kept"})"));
    // 4 + 2 = 6.
    QVERIFY(plugin()->incrementJsonValue(discounts, QStringLiteral("CL1_DiscountCount"), 2));
    // An absent key starts from 0; an amount may take it below 0.
    QVERIFY(plugin()->incrementJsonValue(discounts, QStringLiteral("CL2_SurchargeValue"), 30));
    QVERIFY(plugin()->incrementJsonValue(discounts, QStringLiteral("CL1_DiscountValue"), -5));
    QCOMPARE(compact(setting(discounts)),
        QStringLiteral(R"({"CL1_DiscountCount":6,"CL1_DiscountValue":-5,"CL2_SurchargeValue":30,"Other":"kept"})"));
    // A reset writes 0 and keeps the key, so CL1_DiscountCount shows up as 0 instead of vanishing.
    QVERIFY(plugin()->resetJsonValue(discounts, QStringLiteral("CL1_DiscountCount")));
    // The key did not exist before; the reset creates it with 0.
    QVERIFY(plugin()->resetJsonValue(discounts, QStringLiteral("CL2_DiscountCount")));
    QCOMPARE(compact(setting(discounts)),
        QStringLiteral(R"({"CL1_DiscountCount":0,"CL1_DiscountValue":-5,"CL2_DiscountCount":0,)"
                       R"("CL2_SurchargeValue":30,"Other":"kept"})"));
}

// Entries of the array are told apart by Id. The amount is 1 in every row, so a counter of 1 in an
// expected text is a newly started one.
void TestStatisticsCounters::arrayRules_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("expected");

    // With nothing stored, the document, its array and the entry are built by the call.
    QTest::newRow("empty document") << QString() << "Count" << 50 << true << R"({"array":[{"Count":1,"Id":50}]})";
    // A member of the wrong type is replaced by a fresh array; the 5 is lost and the call
    // succeeds.
    QTest::newRow("member not an array") << R"({"array":5})"
                                         << "Count" << 50 << true << R"({"array":[{"Count":1,"Id":50}]})";
    // The entry is found by its Id, and the missing key starts at 0 + 1 = 1. Entries stay where
    // they are: Id 50 remains in front of Id 10.
    QTest::newRow("second key on the same entry keeps its place")
        << R"({"array":[{"Count":1,"Id":50},{"Count":2,"Id":10}]})"
        << "ResettableCount" << 50 << true
        << R"({"array":[{"Count":1,"Id":50,"ResettableCount":1},{"Count":2,"Id":10}]})";
    // An unknown Id goes to the end of the array, with the existing entries left as they are.
    QTest::newRow("new id appended") << R"({"array":[{"Count":2,"Id":10}]})"
                                     << "Count" << 20 << true
                                     << R"({"array":[{"Count":2,"Id":10},{"Count":1,"Id":20}]})";
    // The search runs from the front and gives up at an entry without an Id. It meets one before
    // it reaches Id 50, so the call fails and the stored text stays the same.
    QTest::newRow("entry without Id first")
        << R"({"array":[{"Count":3},{"Count":1,"Id":50}]})"
        << "Count" << 50 << false << R"({"array":[{"Count":3},{"Count":1,"Id":50}]})";
    // Here the match comes first and ends the search, so the later entry without an Id does no
    // harm: 1 + 1 = 2.
    QTest::newRow("entry without Id after the match")
        << R"({"array":[{"Count":1,"Id":50},{"Count":3}]})"
        << "Count" << 50 << true << R"({"array":[{"Count":2,"Id":50},{"Count":3}]})";
}

void TestStatisticsCounters::arrayRules()
{
    QFETCH(QString, stored);
    QFETCH(QString, key);
    QFETCH(int, id);
    QFETCH(bool, result);
    QFETCH(QString, expected);
    QString const tokens = QStringLiteral("vendTokenStatistics");
    // With an empty text no row is written at all, so the call starts from an absent document and
    // not from an empty one.
    if (!stored.isEmpty())
        writeSetting(tokens, stored);
    LogCatcher log;
    QCOMPARE(plugin()->incrementJsonValueInArray(tokens, key, id, 1), result);
    QCOMPARE(compact(setting(tokens)), expected);
    // Both the method and the reason have to be named, once, when the call is refused; a
    // successful call may log neither.
    QCOMPARE(log.count(s_inArray, LogLevel::Error), result ? 0 : 1);
    QCOMPARE(log.count(QStringLiteral("JSON Id does not exist in Json object"), LogLevel::Error), result ? 0 : 1);
    if (!result) {
        // Nothing changed in memory either: the next save writes what the file held.
        QVERIFY(plugin()->saveStatisticsSetting(tokens));
        QCOMPARE(compact(setting(tokens)), expected);
    }
}

void TestStatisticsCounters::readoutTerminal()
{
    QString const reads = QStringLiteral("evadtsReadStatistics");
    writeSetting(reads, QStringLiteral(R"({"nbResets":3,"lastReadoutTerminalId":"OLD"})"));
    // The id is replaced and the neighbouring counter nbResets keeps its 3.
    QVERIFY(plugin()->saveLastReadoutTerminalId(QStringLiteral("T-42")));
    QCOMPARE(compact(setting(reads)), QStringLiteral(R"({"lastReadoutTerminalId":"T-42","nbResets":3})"));
    // An empty id is accepted and takes the place of T-42.
    QVERIFY(plugin()->saveLastReadoutTerminalId(QString()));
    QCOMPARE(setting(reads).value(QStringLiteral("lastReadoutTerminalId")).toString(), QString());
}

void TestStatisticsCounters::ingredientRoundTrip()
{
    QString const document = QStringLiteral("ingredientStatistics");
    // The save has to replace the array as a whole, so the entry with Id 99 must go, while the
    // member beside the array must survive.
    writeSetting(document, QStringLiteral(R"({"array":[{"Name":"Gone","Id":99}],"other":1})"));
    QList<IngredientStatistics *> saved;
    for (int i = 0; i < 3; ++i) {
        // The parent frees these in the end. The loaded ones come without a parent and are deleted
        // by hand.
        auto *entry = new IngredientStatistics(this);
        entry->setIngredientName(QStringLiteral("I%1").arg(i));
        // The fields get different values, so that a mix-up between two of them shows: the second
        // entry has product 11, logical id 2 and the counts 200 and 1.
        entry->setProductId(10 + i);
        entry->setLogicalId(i + 1);
        entry->setQuantityVendedSinceInit(100 * (i + 1));
        entry->setQuantityVendedSinceLastReset(i);
        saved.append(entry);
    }
    QVERIFY(plugin()->saveIngredientStatistics(saved));
    // Fixes the names in the file: the product id is stored as Id, the count since initialisation
    // as Count and the one since the last reset as ResettableCount. Renaming one of them would
    // make stored counters read as 0.
    QCOMPARE(setting(document).value(QStringLiteral("array")).toArray().first().toObject(),
        QJsonObject(
            { { "Name", "I0" }, { "Id", 10 }, { "LogicalId", 1 }, { "Count", 100 }, { "ResettableCount", 0 } }));
    QCOMPARE(setting(document).value(QStringLiteral("other")).toInt(), 1);

    // The load empties the list first; the caller still owns what it held.
    QList<IngredientStatistics *> loaded { saved.first() };
    QVERIFY(plugin()->loadIngredientStatistics(&loaded));
    QCOMPARE(loaded.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(loaded.at(i)->parent(), nullptr);
        QCOMPARE(loaded.at(i)->ingredientName(), saved.at(i)->ingredientName());
        QCOMPARE(loaded.at(i)->productId(), saved.at(i)->productId());
        QCOMPARE(loaded.at(i)->logicalId(), saved.at(i)->logicalId());
        QCOMPARE(loaded.at(i)->quantityVendedSinceInit(), saved.at(i)->quantityVendedSinceInit());
        QCOMPARE(loaded.at(i)->quantityVendedSinceLastReset(), saved.at(i)->quantityVendedSinceLastReset());
    }
    // Deletes the objects but leaves their pointers in the list. That is fine for the next load,
    // which empties the list without touching what it points to.
    qDeleteAll(loaded);

    // Absent members read as zeros and an empty name.
    writeSetting(document, QStringLiteral(R"({"array":[{},{"Id":4}]})"));
    QVERIFY(plugin()->loadIngredientStatistics(&loaded));
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(loaded.at(0)->ingredientName(), QString());
    QCOMPARE(loaded.at(0)->productId() + loaded.at(0)->logicalId() + loaded.at(0)->quantityVendedSinceInit()
            + loaded.at(0)->quantityVendedSinceLastReset(),
        0);
    QCOMPARE(loaded.at(1)->productId(), 4);
    qDeleteAll(loaded);
    // A document without an array is no failure: the load answers true and gives an empty list.
    writeSetting(document, QStringLiteral("{}"));
    QVERIFY(plugin()->loadIngredientStatistics(&loaded));
    QVERIFY(loaded.isEmpty());
}

void TestStatisticsCounters::vendTokenLoad()
{
    writeSetting(QStringLiteral("vendTokenStatistics"),
        QStringLiteral(R"({"array":[{"Id":50,"Count":3,"ResettableCount":1},{"Id":0},{"Count":2}]})"));
    QList<VendTokenStatistics *> loaded;
    QVERIFY(plugin()->loadVendTokenStatistics(&loaded));
    QCOMPARE(loaded.size(), 3);
    QList<QList<int>> fields;
    for (VendTokenStatistics const *entry : loaded)
        fields.append({ entry->value(), entry->acceptedCount(), entry->acceptedCountSinceReset() });
    // Absent members read as 0. The entry without an Id is loaded with value 0 and is not skipped,
    // although incrementJsonValueInArray() stops at such an entry.
    QCOMPARE(fields, (QList<QList<int>> { { 50, 3, 1 }, { 0, 0, 0 }, { 0, 2, 0 } }));
    qDeleteAll(loaded);
}

void TestStatisticsCounters::satisfactionRoundTrip()
{
    QString const document = QStringLiteral("satisfactionStatistics");
    SatisfactionStatistics saved;
    // The answers 0 to 4 are given 1, 2, 1, 3 and 1 times, which are the counts expected below.
    for (int answer : { 0, 1, 1, 2, 3, 3, 3, 4 })
        saved.addAnswer(answer);
    saved.setDeliveriesSinceLastQuestionnaire(7);
    QVERIFY(plugin()->saveSatisfactionStatistics(saved));
    QCOMPARE(compact(setting(document)),
        QStringLiteral(R"({"satisfaction":{"answers":[{"count":1,"value":0},{"count":2,"value":1},)"
                       R"({"count":1,"value":2},{"count":3,"value":3},{"count":1,"value":4}],)"
                       R"("deliveriesSinceLastQuestionnaire":7}})"));
    SatisfactionStatistics loaded;
    // Watches that the load announces the new number, 7, once and not for each member it reads.
    QSignalSpy deliveries(&loaded, &SatisfactionStatistics::deliveriesSinceLastQuestionnaireChanged);
    QVERIFY(plugin()->loadSatisfactionStatistics(loaded));
    QCOMPARE(loaded.counts(), (QList<int> { 1, 2, 1, 3, 1 }));
    QCOMPARE(loaded.deliveriesSinceLastQuestionnaire(), 7);
    QCOMPARE(deliveries.count(), 1);

    // Answers outside 0 to 4 are skipped with a Warning; answers without an entry keep their counts.
    writeSetting(document,
        QStringLiteral(R"({"satisfaction":{"answers":[{"value":5,"count":9},{"value":-1,"count":9},)"
                       R"({"value":2,"count":6},{"count":4}]}})"));
    LogCatcher log;
    QVERIFY(plugin()->loadSatisfactionStatistics(loaded));
    // Starting from 1, 2, 1, 3, 1: answer 2 is overwritten with 6, and the entry without a value
    // counts as answer 0, which becomes 4. Loaded counts replace the old ones; they are not added.
    QCOMPARE(loaded.counts(), (QList<int> { 4, 2, 6, 3, 1 }));
    // Unlike a missing answer, a missing number of deliveries does not keep the old value: 7
    // becomes 0.
    QCOMPARE(loaded.deliveriesSinceLastQuestionnaire(), 0);
    QCOMPARE(log.count(QStringLiteral("Answer outside 0 to 4 skipped"), LogLevel::Warning), 2);
    // An array where an object belongs is treated as a document without answers; the load succeeds
    // and the counts stay.
    writeSetting(document, QStringLiteral(R"({"satisfaction":[]})"));
    QVERIFY(plugin()->loadSatisfactionStatistics(loaded));
    QCOMPARE(loaded.counts(), (QList<int> { 4, 2, 6, 3, 1 }));
}

void TestStatisticsCounters::closedDatabase_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::newRow("plain") << false;
    QTest::newRow("enciphered") << true;
}

void TestStatisticsCounters::closedDatabase()
{
    QFETCH(bool, enciphered);
    if (enciphered)
        openFixture(true);
    QString const discounts = QStringLiteral("discountStatistics");
    QString const satisfaction = QStringLiteral("satisfactionStatistics");
    writeSetting(discounts, QStringLiteral(R"({"CL1_DiscountCount":5})"));
    // Besides raising the stored 5 to 6, this makes the plug-in hold the document in memory. A
    // change made after the close can be kept only because of that.
    QVERIFY(plugin()->incrementJsonValue(discounts, QStringLiteral("CL1_DiscountCount"), 1));
    MachineDatabase *database = m_fixture->machine()->machineDatabase();
    QVERIFY(database->close());

    // Saves answer false and keep the change for the next save.
    QVERIFY(!plugin()->incrementJsonValue(discounts, QStringLiteral("CL1_DiscountCount"), 1));
    SatisfactionStatistics answers;
    answers.addAnswer(4);
    // The answers are handed over while nothing can be written; the plug-in has to keep them for
    // the save further down.
    QVERIFY(!plugin()->saveSatisfactionStatistics(answers));
    QVERIFY(!plugin()->saveLastReadoutTerminalId(QStringLiteral("T-1")));
    {
        LogCatcher log;
        // The hub's own call reports the failure in the log, so the log is what is judged here.
        m_fixture->hub()->saveLastReadoutTerminalId(QStringLiteral("T-2"));
        QCOMPARE(log.count(QStringLiteral("Failed to store the last read-out terminal id"), LogLevel::Error), 1);
    }
    QVERIFY(!plugin()->incrementColumns(QStringLiteral("Evadts_Cash"), { { "Count", 1 } }, {}));
    QVERIFY(!plugin()->setColumns(QStringLiteral("Evadts_Cash"), { { "Count", 1 } }, {}));

    QVERIFY(database->open(m_fixture->file, AbstractDatabase::MustExist));
    // The file still has 6. The refused increment exists in memory as 7, and opening the database
    // does not write it by itself.
    QCOMPARE(setting(discounts).value(QStringLiteral("CL1_DiscountCount")).toInt(), 6);
    QVERIFY(plugin()->incrementJsonValue(discounts, QStringLiteral("CL1_DiscountCount"), 1));
    // 7 in memory + 1 = 8: the first save that succeeds carries the refused change along.
    QCOMPARE(setting(discounts).value(QStringLiteral("CL1_DiscountCount")).toInt(), 8);
    // The counts come from what the plug-in kept at the refused save; they are not handed over
    // again.
    QVERIFY(plugin()->saveStatisticsSetting(satisfaction));
    // The answer 4 sits at index 4 although no other answer was given, so answers with a count of
    // 0 are written too.
    QCOMPARE(setting(satisfaction).value(QStringLiteral("satisfaction")).toObject().value("answers").toArray().at(4),
        QJsonValue(QJsonObject({ { "value", 4 }, { "count", 1 } })));
}

// A counter document first touched while the database is closed: nothing is kept of it, so the stored counters
// are not overwritten by an empty document once the database opens again.
void TestStatisticsCounters::countersUnreadWhileClosedKeepTheStoredOnes()
{
    QString const discounts = QStringLiteral("discountStatistics");
    QString const counts = QStringLiteral("cashlessStatistics");
    // Writing a document this way also drops what the plug-in kept, so neither document is in
    // memory when the database closes. That is the difference from closedDatabase().
    writeSetting(discounts, QStringLiteral(R"({"CL1_DiscountCount":5,"CL2_DiscountCount":2})"));
    writeSetting(counts, QStringLiteral(R"({"array":[{"Id":3,"Count":7}]})"));
    MachineDatabase *database = m_fixture->machine()->machineDatabase();
    QVERIFY(database->close());

    LogCatcher log;
    // Three ways to change a document that cannot be read now. Each must be refused, since
    // building on an empty document would lose the stored counters later.
    QVERIFY(!plugin()->incrementJsonValue(discounts, QStringLiteral("CL1_DiscountCount"), 1));
    QVERIFY(!plugin()->incrementJsonValueInArray(counts, QStringLiteral("Count"), 3, 1));
    QVERIFY(!plugin()->resetJsonValue(discounts, QStringLiteral("CL2_DiscountCount")));
    // One Warning for each of the three refused calls.
    QCOMPARE(
        log.count(QStringLiteral("the machine database is not open, the change is not kept"), LogLevel::Warning), 3);

    QVERIFY(database->open(m_fixture->file, AbstractDatabase::MustExist));
    QVERIFY(plugin()->incrementJsonValue(discounts, QStringLiteral("CL1_DiscountCount"), 1));
    QVERIFY(plugin()->incrementJsonValueInArray(counts, QStringLiteral("Count"), 3, 1));
    // 5 + 1 = 6 and not 7, because the refused increment is gone for good. The refused reset is
    // gone as well, so the second counter keeps its 2.
    QCOMPARE(setting(discounts), QJsonObject({ { "CL1_DiscountCount", 6 }, { "CL2_DiscountCount", 2 } }));
    QCOMPARE(setting(counts).value(QStringLiteral("array")).toArray(),
        QJsonArray({ QJsonObject({ { "Id", 3 }, { "Count", 8 } }) }));
}

// Runs without a window system, on a QCoreApplication. The moc file is included below because the
// class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestStatisticsCounters)
#include "tst_statisticscounters.moc"
