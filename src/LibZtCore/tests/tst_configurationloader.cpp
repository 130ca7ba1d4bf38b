/*
 * Exercises ConfigurationLoader on small databases made by LoaderFixture, with most attention to
 * what happens when a write is undone. The tests save prices through the loader, end the
 * transaction one way or the other, and then compare two things that must agree: the rows the
 * fixture reads from the database and the ids left in the objects in memory. An id is valid only
 * while its row is stored or still pending in an open transaction; after a rollback it is negative
 * again. The remaining tests cover reading rows through a factory function, deleting by
 * conditions, and the static helpers for id lists and lookups, which need no database.
 */
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "database/Transaction.h"
#include "product/NutritionalInformation.h"
#include "product/RecipeCustomization.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The loader core: binding and readiness, the shared transaction, ids given back on rollback, deletes,
// row factories, id lists and lookups.
class TestConfigurationLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readiness_data();
    void readiness();
    void sharedTransactionFinish_data();
    void sharedTransactionFinish();
    void secondStartRollsBackTheFirst();
    void finishWithoutSharedTransaction();
    void ownTransactionRollbackGivesIdsBack();
    void refusedTableInsideATransaction_data();
    void refusedTableInsideATransaction();
    void cleanDatabaseChangesNothing();
    void deleteEntry_data();
    void deleteEntry();
    void rowFactory();
    void idListToString_data();
    void idListToString();
    void idsFromString_data();
    void idsFromString();
    void lookups();

private:
    // Belongs to the test object, so the directory handed to initTestPaths exists for the whole
    // run and is removed when the object is destroyed.
    QTemporaryDir m_root;
};

namespace {

// Makes two prices without database ids: 700 in price list 0 and 701 in price list 1. The values
// serve as markers, by which CountOfNewPrices and the triggers below recognise the rows.
BeveragePrice twoNewPrices()
{
    BeveragePrice prices;
    for (int i = 0; i < 2; ++i) {
        BeveragePrice::Price entry;
        entry.price = quint32(700 + i);
        entry.priceList = i;
        prices.appendPriceList(entry);
    }
    return prices;
}

// Picks an id that exists in the Product table, so the saved prices refer to a real product.
int anyProduct(LoaderFixture const &fixture)
{
    return fixture.value(QStringLiteral("SELECT MIN(id_product) FROM Product")).toInt();
}

// Gives 2 when one set from twoNewPrices() is stored in full, 0 when nothing of it is, and 1 if it
// was stored only in part.
QString const CountOfNewPrices = QStringLiteral("SELECT COUNT(*) FROM Product_Price WHERE price IN (700, 701)");

// Called for one row at a time by loadElementsFromTable. The new object passes to the caller,
// which is why the tests end with qDeleteAll on the returned lists.
NutritionalInformation *nutritionalFromRow(ZtSqlQuery &row)
{
    auto *entry = new NutritionalInformation();
    entry->setId(row.value(QStringLiteral("id_nutritional")).toInt());
    entry->setName(row.value(QStringLiteral("name")).toString());
    return entry;
}

} // namespace

void TestConfigurationLoader::initTestCase()
{
    LogNode::instance();
    initTestPaths(m_root);
}

// Of the five states only a bound and open database counts as ready. Closing it, destroying it and
// binding null must all lead to the same refusals as never having bound one.
void TestConfigurationLoader::readiness_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("ready");
    QTest::newRow("unbound") << "unbound" << false;
    QTest::newRow("bound and open") << "open" << true;
    QTest::newRow("database closed") << "closed" << false;
    QTest::newRow("database destroyed") << "destroyed" << false;
    QTest::newRow("unbound by null") << "null" << false;
}

void TestConfigurationLoader::readiness()
{
    QFETCH(QString, state);
    QFETCH(bool, ready);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    ConfigurationLoader unbound;
    ConfigurationLoader *loader = fixture.loader();
    if (state == QLatin1String("unbound"))
        loader = &unbound;
    else if (state == QLatin1String("closed"))
        fixture.database()->close();
    else if (state == QLatin1String("null"))
        loader->setDatabase(nullptr);

    // Kept apart from the fixture's own database, so that it can be destroyed while the fixture
    // lives on.
    std::unique_ptr<ConfigurationGroupDatabase> destroyed;
    if (state == QLatin1String("destroyed")) {
        destroyed = std::make_unique<ConfigurationGroupDatabase>();
        QVERIFY(destroyed->open(fixture.file(), AbstractDatabase::MustExist));
        loader->setDatabase(destroyed.get());
        // Ready before the destruction, so the later refusal can only come from the database being
        // gone.
        QVERIFY(loader->isReady());
        destroyed.reset();
        // The loader must notice the destruction by itself and give null here, not a pointer to a
        // freed object.
        QCOMPARE(loader->database(), nullptr);
    }

    QCOMPARE(loader->isReady(), ready);
    LogCatcher log;
    QList<NutritionalInformation *> const loaded = loader->loadElementsFromTable<NutritionalInformation>(
        QStringLiteral("Nutritional_information"), {}, &nutritionalFromRow);
    // Holds in both directions: a ready loader must find rows, and one that is not ready must
    // return none.
    QCOMPARE(loaded.isEmpty(), !ready);
    qDeleteAll(loaded);
    int const notReady = log.count(QStringLiteral("ConfigurationLoader::loadElementsFromTable"), LogLevel::Warning);
    QCOMPARE(notReady, ready ? 0 : 1);
    if (!ready) {
        // The warning contains the signature of a template function, and compilers write its
        // arguments differently. One ends after Element, another goes on with the WhereMap alias,
        // so either form is accepted.
        QVERIFY(log.contains(QStringLiteral("[with Element = NutritionalInformation") + QStringLiteral("; WhereMap"),
                    LogLevel::Warning)
            || log.contains(QStringLiteral("[with Element = NutritionalInformation]"), LogLevel::Warning));
        QVERIFY(log.contains(QStringLiteral(" NOT ready!"), LogLevel::Warning));
        // Failure values without touching the database.
        BeveragePrice prices = twoNewPrices();
        QVERIFY(!loader->savePrice(7, 1, &prices));
        QVERIFY(!loader->checkLinkBetweenRecipeAndStepIntegrity());
        QVERIFY(loader->loadPrices().isEmpty());
        QVERIFY(!loader->saveDaddSettings());
    }
}

void TestConfigurationLoader::sharedTransactionFinish_data()
{
    QTest::addColumn<bool>("commit");
    QTest::newRow("finished with true keeps every save") << true;
    QTest::newRow("finished with false undoes every save") << false;
}

void TestConfigurationLoader::sharedTransactionFinish()
{
    QFETCH(bool, commit);
    // Both kinds of database have to treat the transaction alike. Each pass builds a new fixture,
    // so nothing carries over from the first.
    for (bool enciphered : { false, true }) {
        LoaderFixture fixture(enciphered);
        QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
        ConfigurationLoader *loader = fixture.loader();
        QString const nutritionalBefore = fixture.value(QStringLiteral("SELECT COUNT(*) FROM Nutritional_information"));

        loader->startSharedTransaction();
        QVERIFY(loader->sharedTransactionActive());
        BeveragePrice prices = twoNewPrices();
        QVERIFY(loader->savePrice(7, anyProduct(fixture), &prices));
        // Ids are given out when the rows are inserted, before anything is committed. That is why
        // a rollback has to take them back.
        QVERIFY(Db::isIdValid(prices.prices().at(0).dbId));
        QVERIFY(Db::isIdValid(prices.prices().at(1).dbId));
        // Without conditions every row of the table goes. It is a second kind of write, on another
        // table, that has to share the fate of the saved prices.
        QVERIFY(loader->deleteEntry(QStringLiteral("Nutritional_information"), {}));
        // Nothing reaches the file before the shared transaction ends.
        QCOMPARE(fixture.value(CountOfNewPrices), QStringLiteral("0"));

        // The result tells whether the changes were kept, so finishing with false returns false
        // although the rollback went as asked.
        QCOMPARE(loader->finishSharedTransaction(commit), commit);
        QVERIFY(!loader->sharedTransactionActive());
        if (enciphered)
            QVERIFY(fixture.reopen());
        QCOMPARE(fixture.value(CountOfNewPrices), commit ? QStringLiteral("2") : QStringLiteral("0"));
        QCOMPARE(fixture.value(QStringLiteral("SELECT COUNT(*) FROM Nutritional_information")),
            commit ? QStringLiteral("0") : nutritionalBefore);
        // Ids of rows undone are given back.
        QCOMPARE(prices.prices().at(0).dbId < 0, !commit);
        QCOMPARE(prices.prices().at(1).dbId < 0, !commit);
    }
}

// A shared transaction does not nest. Starting one while another is active undoes the first, and
// its writes are lost.
void TestConfigurationLoader::secondStartRollsBackTheFirst()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    ConfigurationLoader *loader = fixture.loader();
    loader->startSharedTransaction();
    BeveragePrice first = twoNewPrices();
    QVERIFY(loader->savePrice(7, anyProduct(fixture), &first));
    loader->startSharedTransaction();
    // The id is already back at -1 here, before the second transaction has saved or finished
    // anything.
    QCOMPARE(first.prices().at(0).dbId, -1);
    BeveragePrice second = twoNewPrices();
    // Changes 701 to 800 so that the two sets can be told apart. Had the first survived, the query
    // below would give 700 twice and also 701; it must give just 700 and 800.
    second.priceAtIndex(1)->price = 800;
    QVERIFY(loader->savePrice(7, anyProduct(fixture), &second));
    QVERIFY(loader->finishSharedTransaction(true));
    QCOMPARE(
        fixture.rows(QStringLiteral("SELECT price FROM Product_Price WHERE price IN (700, 701, 800) ORDER BY price")),
        QStringList({ QStringLiteral("700"), QStringLiteral("800") }));
    // Committing the second transaction must not bring the ids of the first back.
    QCOMPARE(first.prices().at(1).dbId, -1);
    QVERIFY(Db::isIdValid(second.prices().at(1).dbId));
}

void TestConfigurationLoader::finishWithoutSharedTransaction()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // With nothing started there is nothing to finish, so the answer is false whichever way it is
    // asked.
    QVERIFY(!fixture.loader()->finishSharedTransaction(true));
    QVERIFY(!fixture.loader()->finishSharedTransaction(false));

    // Unbound: the transaction binds nothing and cannot commit.
    ConfigurationLoader unbound;
    LogCatcher log;
    unbound.startSharedTransaction();
    QVERIFY(log.contains(QStringLiteral("Database pointer is null")));
    QVERIFY(!unbound.finishSharedTransaction(true));
}

// No shared transaction is open here, so savePrice has to protect its rows on its own.
void TestConfigurationLoader::ownTransactionRollbackGivesIdsBack()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // The trigger lets 700 through and refuses 701. The save therefore fails halfway, when one row
    // is already written and one id already given out.
    QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Product_Price WHEN NEW.price = 701 "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END") }));
    BeveragePrice prices = twoNewPrices();
    LogCatcher log;
    QVERIFY(!fixture.loader()->savePrice(7, anyProduct(fixture), &prices));
    QVERIFY(log.contains(QStringLiteral(": Failed to save beverage price"), LogLevel::Error));
    // The first entry was inserted without trouble, but it is undone with the second: its id is -1
    // again and no row remains.
    QCOMPARE(prices.prices().at(0).dbId, -1);
    QCOMPARE(fixture.value(CountOfNewPrices), QStringLiteral("0"));
}

// In both cases savePrice runs inside a transaction that it did not open itself, once started by
// the loader and once directly on the database.
void TestConfigurationLoader::refusedTableInsideATransaction_data()
{
    QTest::addColumn<bool>("shared");
    QTest::newRow("the loader's shared transaction") << true;
    QTest::newRow("a transaction opened on the database") << false;
}

void TestConfigurationLoader::refusedTableInsideATransaction()
{
    QFETCH(bool, shared);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Product_Price WHEN NEW.price = 701 "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END") }));
    ConfigurationLoader *loader = fixture.loader();
    // Stays null in the shared case. Otherwise it holds the enclosing transaction open until
    // commit() is called on it below.
    std::unique_ptr<Transaction> outer;
    if (shared)
        loader->startSharedTransaction();
    else
        outer = std::make_unique<Transaction>(fixture.database());
    int const product = anyProduct(fixture);
    BeveragePrice before = twoNewPrices();
    // 702 instead of 701 keeps this set clear of the trigger, as 800 does for the last one.
    before.priceAtIndex(1)->price = 702;
    QVERIFY(loader->savePrice(7, product, &before));
    // Its first row is written before the second is refused.
    BeveragePrice refused = twoNewPrices();
    // The failure may undo only the rows of this one call. The enclosing transaction has to stay
    // usable, with the earlier set still in it.
    QVERIFY(!loader->savePrice(7, product, &refused));
    BeveragePrice after = twoNewPrices();
    after.priceAtIndex(1)->price = 800;
    QVERIFY(loader->savePrice(7, product, &after));
    // Ended by whoever opened it: the loader in the shared case, the outer object otherwise.
    QVERIFY(shared ? loader->finishSharedTransaction(true) : outer->commit());

    // The refused table left nothing, the tables around it are stored.
    QCOMPARE(fixture.rows(
                 QStringLiteral("SELECT price FROM Product_Price WHERE price IN (700, 701, 702, 800) ORDER BY price")),
        QStringList({ QStringLiteral("700"), QStringLiteral("700"), QStringLiteral("702"), QStringLiteral("800") }));
    QCOMPARE(refused.prices().at(0).dbId, -1);
    // The sets saved before and after the refused one keep their ids, because their rows were
    // committed.
    for (BeveragePrice const *stored : { &before, &after }) {
        for (BeveragePrice::Price const &entry : stored->prices())
            QVERIFY(Db::isIdValid(entry.dbId));
    }
    // Given back, the refused entry's id is no stale row's: stored again, it gets a row of its own.
    QVERIFY(fixture.run({ QStringLiteral("DROP TRIGGER refuse") }));
    // An id left over from the undone row could make this save address a row that does not exist.
    // With the id reset, the entry is inserted anew, and 701 is found exactly once.
    QVERIFY(loader->savePrice(7, product, &refused));
    QCOMPARE(
        fixture.value(QStringLiteral("SELECT COUNT(*) FROM Product_Price WHERE price = 701")), QStringLiteral("1"));
}

void TestConfigurationLoader::cleanDatabaseChangesNothing()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // The rows are joined into one text, so any changed value, lost row or added row shows up in a
    // single comparison.
    QString const before = fixture.rows(QStringLiteral("SELECT * FROM Global_Price")).join(QLatin1Char('\n'));
    QVERIFY(fixture.loader()->cleanDatabase());
    QCOMPARE(fixture.rows(QStringLiteral("SELECT * FROM Global_Price")).join(QLatin1Char('\n')), before);
    // A loader without a database reports failure.
    QVERIFY(!ConfigurationLoader().cleanDatabase());
}

// The table holds three rows, written as configuration and price: 7|1, 7|2 and 12|5. Each case
// lists what is left. The condition id_configuration = 7 takes the first two and leaves "12|5".
void TestConfigurationLoader::deleteEntry_data()
{
    QTest::addColumn<QVariantMap>("conditions");
    QTest::addColumn<QString>("remaining");
    QTest::newRow("no condition deletes every row") << QVariantMap() << "";
    QTest::newRow("equality") << QVariantMap { { QStringLiteral("id_configuration"), 7 } } << "12|5";
    // In SQL a comparison with = NULL matches nothing, so an invalid QVariant has to be turned
    // into a test for NULL. Only 7|2 has no executive_line, so only that row goes.
    QTest::newRow("null value matches NULL")
        << QVariantMap { { QStringLiteral("executive_line"), QVariant() } } << "7|1\n12|5";
    // The conditions are joined by AND: only 12|5 fulfils both.
    QTest::newRow("all conditions together")
        << QVariantMap { { QStringLiteral("id_configuration"), 12 }, { QStringLiteral("price"), 5 } } << "7|1\n7|2";
}

void TestConfigurationLoader::deleteEntry()
{
    QFETCH(QVariantMap, conditions);
    QFETCH(QString, remaining);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Global_Price"),
        QStringLiteral("INSERT INTO Global_Price (id_configuration, price, payment_type, user_group, price_list, "
                       "time_band, executive_line) VALUES (7, 1, 0, 0, 0, 0, 1), (7, 2, 0, 0, 0, 0, NULL), "
                       "(12, 5, 0, 0, 0, 0, 3)") }));
    QVERIFY(fixture.loader()->deleteEntry(QStringLiteral("Global_Price"), conditions));
    QCOMPARE(fixture
                 .rows(QStringLiteral("SELECT id_configuration, price FROM Global_Price ORDER BY id_configuration, "
                                      "price"))
                 .join(QLatin1Char('\n')),
        remaining);
    // An empty table name is refused, whatever the conditions are.
    QVERIFY(!fixture.loader()->deleteEntry(QString(), conditions));
}

// Compares the objects made by the factory with the same rows read through plain SQL, first for
// the whole table and then for a single id.
void TestConfigurationLoader::rowFactory()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QStringList const expected
        = fixture.rows(QStringLiteral("SELECT id_nutritional, name FROM Nutritional_information"));
    QList<NutritionalInformation *> const all = fixture.loader()->loadElementsFromTable<NutritionalInformation>(
        QStringLiteral("Nutritional_information"), {}, &nutritionalFromRow);
    QStringList read;
    for (NutritionalInformation const *entry : all)
        read.append(QStringLiteral("%1|%2").arg(entry->id()).arg(entry->name()));
    qDeleteAll(all);
    QCOMPARE(read, expected);

    ConfigurationLoader::WhereMap one;
    // The text has the form "id|name", so the part before the first separator is the id to look
    // for.
    one.insert(QStringLiteral("id_nutritional"), expected.last().section(QLatin1Char('|'), 0, 0).toInt());
    QList<NutritionalInformation *> const selected = fixture.loader()->loadElementsFromTable<NutritionalInformation>(
        QStringLiteral("Nutritional_information"), one, &nutritionalFromRow);
    QCOMPARE(selected.size(), 1);
    // Without an end index section() returns everything after the first separator, so a name that
    // itself contains one stays whole.
    QCOMPARE(selected.first()->name(), expected.last().section(QLatin1Char('|'), 1));
    qDeleteAll(selected);

    LogCatcher log;
    // A failed query gives an empty list, the same as a table without rows. Only the logged error
    // tells the two apart.
    QVERIFY(
        fixture.loader()
            ->loadElementsFromTable<NutritionalInformation>(QStringLiteral("No_Such_Table"), {}, &nutritionalFromRow)
            .isEmpty());
    QVERIFY(log.contains(QStringLiteral("SQL Query error for"), LogLevel::Error));
}

// The ids keep their order and are parted by semicolons, with none at the end. Zero and negative
// ids are written like any others.
void TestConfigurationLoader::idListToString_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QList<int>() << "";
    QTest::newRow("one") << QList<int> { 5 } << "5";
    QTest::newRow("several") << QList<int> { 12, 7, 30 } << "12;7;30";
    QTest::newRow("negative") << QList<int> { -1, 0 } << "-1;0";
}

void TestConfigurationLoader::idListToString()
{
    QFETCH(QList<int>, ids);
    QFETCH(QString, text);
    QCOMPARE(ConfigurationLoader::idListToString(ids), text);
}

// Every piece between separators gives one entry, and a piece that is no number gives 0 instead of
// being dropped. An empty text is a single empty piece and gives one 0, so an empty list does not
// survive the way through idListToString and back.
void TestConfigurationLoader::idsFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("empty text") << "" << QList<int> { 0 };
    QTest::newRow("several") << "12;7;30" << QList<int> { 12, 7, 30 };
    QTest::newRow("not a number") << "4;x;6" << QList<int> { 4, 0, 6 };
    QTest::newRow("trailing separator") << "1;2;" << QList<int> { 1, 2, 0 };
    // The pieces are read in base ten. "0x10" is therefore 0 and not 16, and the leading zero in
    // "08" does not make it octal.
    QTest::newRow("hexadecimal is no number") << "0x10;08" << QList<int> { 0, 8 };
}

void TestConfigurationLoader::idsFromString()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, ids);
    QCOMPARE(ConfigurationLoader::ObjectsIdFromString(text), ids);
}

void TestConfigurationLoader::lookups()
{
    CoreEnvironmentFixture core;
    Recipe first;
    Recipe twin;
    Recipe other;
    first.setDbId(4);
    twin.setDbId(4);
    other.setDbId(9);
    // The list starts with a null entry, which the search has to skip, and holds two recipes with
    // id 4.
    QList<Recipe *> const recipes { nullptr, &other, &first, &twin };
    // With equal ids the first one in list order wins. Both orders of the arguments are accepted,
    // and an id that is not in the list gives null.
    QCOMPARE(ConfigurationLoader::findRecipe(4, recipes), &first);
    QCOMPARE(ConfigurationLoader::findRecipe(recipes, 9), &other);
    QCOMPARE(ConfigurationLoader::findRecipe(recipes, 5), nullptr);

    InstantPreparationStep stepA;
    InstantPreparationStep stepB;
    stepA.setDbId(2);
    stepB.setDbId(3);
    QCOMPARE(ConfigurationLoader::findPreparationStep({ nullptr, &stepA, &stepB }, 3), &stepB);
    // A list of nothing but null entries is searched without trouble and gives no match.
    QCOMPARE(ConfigurationLoader::findPreparationStep({ nullptr }, 3), nullptr);

    // Only the id set below matters for the lookup; the other values just complete the constructor
    // call.
    RecipeCustomization sugar(RecipeCustomization::CupSize, QStringLiteral("Size"), 3, 1, 1, 0.f, 0,
        RecipeCustomization::Parameter(0), RecipeCustomization::IconType(0), 0, 0);
    sugar.setDbId(11);
    QCOMPARE(ConfigurationLoader::findCustomization({ nullptr, &sugar }, 11), &sugar);
    QCOMPARE(ConfigurationLoader::findCustomization({ &sugar }, 12), nullptr);
}

QTEST_GUILESS_MAIN(TestConfigurationLoader)
#include "tst_configurationloader.moc"
