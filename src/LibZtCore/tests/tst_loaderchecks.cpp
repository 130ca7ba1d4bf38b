/*
 * Breaks or extends a fixture database with SQL, calls ConfigurationLoader on it, and compares the
 * return value, the log entries and the rows left behind. Each test that needs a database builds
 * its own LoaderFixture, so damage done by one test or data row does not reach the next. What the
 * tests share is the temporary directory that initTestCase hands to initTestPaths before the first
 * of them runs. The link checks are driven by tables of breakages; the nutritional tests follow
 * entries from the catalogue table into lists, products and JSON arrays, and back into the value
 * rows.
 */
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "product/CanisterProduct.h"
#include "product/CoffeeToGoProduct.h"
#include "product/NutritionalInformation.h"
#include "product/Snack.h"
#include "recipes/Canister.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// The link checks run before a configuration loads, and the nutritional catalogue and values.
class TestLoaderChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Qt Test calls a slot ending in _data first, then runs the slot of the same name once per row
    // it added.
    void recipeAndStepLinks_data();
    void recipeAndStepLinks();
    void productLinks_data();
    void productLinks();
    void completingNutritionalLists();
    void catalogue();
    void canisterValues();
    void canisterProductEntries();
    void fixedListEntries_data();
    void fixedListEntries();
    void documentArrays();

private:
    // Held as a member because QTemporaryDir deletes its directory when destroyed; it has to
    // outlive all the tests.
    QTemporaryDir m_root;
};

void TestLoaderChecks::initTestCase()
{
    LogNode::instance();
    initTestPaths(m_root);
}

void TestLoaderChecks::recipeAndStepLinks_data()
{
    // SQL statements run in order on a fresh fixture before the check. An empty message in the
    // second column means that the check has to pass.
    QTest::addColumn<QStringList>("breakage");
    QTest::addColumn<QString>("message");
    // A bracketed subquery, so it can be put in place of %1 in the statements below. The lowest
    // rowid picks exactly one link row without relying on fixed ids.
    QString const firstLink = QStringLiteral("(SELECT MIN(rowid) FROM Recipe_link_Preparation)");
    QTest::newRow("clean") << QStringList() << QString();
    QTest::newRow("empty link table") << QStringList { QStringLiteral("DELETE FROM Recipe_link_Preparation") }
                                      << QString();
    QTest::newRow("deleted step") << QStringList { QStringLiteral("PRAGMA foreign_keys=OFF"),
        QStringLiteral("DELETE FROM Preparation_Step WHERE id_preparation = (SELECT id_preparation FROM "
                       "Recipe_link_Preparation WHERE rowid = %1)")
            .arg(firstLink) } << ": A preparation step is referenced in table";
    // NULL is how a link says that it has no previous step. A 0 counts as a reference to a step
    // with id 0, and the check has to report it.
    QTest::newRow("previous step 0 instead of NULL") << QStringList { QStringLiteral("PRAGMA foreign_keys=OFF"),
        QStringLiteral("UPDATE Recipe_link_Preparation SET previous_id_preparation = 0 WHERE "
                       "previous_id_preparation IS NULL") }
                                                     << ": A 'previous_step' is referenced in table";
    // The inserted row copies both id_recipe and id_preparation from the first link, so a second
    // link row for the same step is enough to bring up this message.
    QTest::newRow("step in two recipes") << QStringList { QStringLiteral("PRAGMA foreign_keys=OFF"),
        QStringLiteral("INSERT INTO Recipe_link_Preparation (id_recipe, id_preparation) SELECT id_recipe, "
                       "id_preparation FROM Recipe_link_Preparation WHERE rowid = %1")
            .arg(firstLink) } << ": A preparation step is used by more than one recipe (see table ";
    // Removes the recipe with the highest id and leaves its link rows behind, which then point at
    // nothing.
    QTest::newRow("deleted recipe") << QStringList { QStringLiteral("PRAGMA foreign_keys=OFF"),
        QStringLiteral("DELETE FROM Recipe WHERE id_recipe = (SELECT MAX(id_recipe) FROM Recipe)") }
                                    << ": A recipe is referenced in table";
}

void TestLoaderChecks::recipeAndStepLinks()
{
    QFETCH(QStringList, breakage);
    QFETCH(QString, message);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(fixture.run(breakage));
    // Taken after the breakage, so the comparison at the end shows only what the check itself
    // changed.
    QString const before
        = fixture.rows(QStringLiteral("SELECT * FROM Recipe_link_Preparation")).join(QLatin1Char('\n'));
    // Created after the breakage and just before the check, so that the count of errors below
    // belongs to the check.
    LogCatcher log;
    QCOMPARE(fixture.loader()->checkLinkBetweenRecipeAndStepIntegrity(), message.isEmpty());
    if (!message.isEmpty()) {
        // One error per run, even where the breakage touches several link rows, as the UPDATE to 0
        // can.
        QCOMPARE(log.count(QStringLiteral("Recipe_link_Preparation"), LogLevel::Error), 1);
        QVERIFY(log.contains(
            QStringLiteral("bool ConfigurationLoader::checkLinkBetweenRecipeAndStepIntegrity() ") + message,
            LogLevel::Error));
    }
    // The check repairs nothing.
    QCOMPARE(fixture.rows(QStringLiteral("SELECT * FROM Recipe_link_Preparation")).join(QLatin1Char('\n')), before);
}

void TestLoaderChecks::productLinks_data()
{
    QTest::addColumn<QStringList>("breakage");
    QTest::addColumn<bool>("passes");
    QTest::newRow("clean") << QStringList() << true;
    QTest::newRow("no link rows") << QStringList {
        QStringLiteral("DELETE FROM Configuration_link_Beverage_link_Recipe")
    } << true;
    // Product 99999 must not exist in the fixture. Configuration 7 is the one whose links the
    // check looks at; the next row uses the same missing product under configuration 12 and has to
    // pass.
    QTest::newRow("link of this configuration to a missing product")
        << QStringList { QStringLiteral("PRAGMA foreign_keys=OFF"),
               QStringLiteral("INSERT INTO Configuration_link_Beverage_link_Recipe (id_configuration, id_product, "
                              "id_playlist) VALUES (7, 99999, -1)") }
        << false;
    QTest::newRow("missing product of another configuration only")
        << QStringList { QStringLiteral("PRAGMA foreign_keys=OFF"),
               QStringLiteral("INSERT INTO Configuration_link_Beverage_link_Recipe (id_configuration, id_product, "
                              "id_playlist) VALUES (12, 99999, -1)") }
        << true;
}

void TestLoaderChecks::productLinks()
{
    QFETCH(QStringList, breakage);
    QFETCH(bool, passes);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QVERIFY(fixture.run(breakage));
    QCOMPARE(fixture.loader()->checkLinkBetweenBeverageAndRecipeIntegrity(), passes);
    // Has to hold for every row, the failing one included: a broken product link must not affect
    // the machine link check.
    QVERIFY(fixture.loader()->checkPhysicalMachineLinksIntegrity());
}

void TestLoaderChecks::completingNutritionalLists()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // Each row comes back as one string with its columns joined by '|', so section 0 is the id and
    // section 1 the name.
    QStringList const catalogue
        = fixture.rows(QStringLiteral("SELECT id_nutritional, name, display_index FROM Nutritional_information"));
    QCOMPARE(catalogue.size(), 3);
    // The middle row is taken on purpose: entries are then missing on both sides of the held one,
    // and an appended entry can be told from one put in catalogue order.
    int const held = catalogue.at(1).section(QLatin1Char('|'), 0, 0).toInt();

    QList<NutritionalInformation *> list { new NutritionalInformation(held, 42, QString(), QStringLiteral("mine")) };
    // The held entry stays first with its value 42, and the two missing ones are appended with
    // value 0. The first one appended is catalogue row 0.
    QVERIFY(fixture.loader()->checkNutritionalInformation(&list));
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.first()->value().toInt(), 42);
    QCOMPARE(list.at(1)->id(), catalogue.at(0).section(QLatin1Char('|'), 0, 0).toInt());
    QCOMPARE(list.at(1)->name(), catalogue.at(0).section(QLatin1Char('|'), 1, 1));
    QCOMPARE(list.at(1)->value().toInt(), 0);
    // Without a parent, no QObject deletes the added entries. They belong to whoever owns the
    // list, hence the qDeleteAll below.
    QCOMPARE(list.at(1)->parent(), nullptr);
    // A second pass finds all three ids present and must add nothing.
    QVERIFY(fixture.loader()->checkNutritionalInformation(&list));
    QCOMPARE(list.size(), 3);
    qDeleteAll(list);

    // A catalogue that cannot be read leaves the list as it is.
    QVERIFY(fixture.run(
        { QStringLiteral("PRAGMA foreign_keys=OFF"), QStringLiteral("DROP TABLE Nutritional_information") }));
    QList<NutritionalInformation *> empty;
    QVERIFY(!fixture.loader()->checkNutritionalInformation(&empty));
    QVERIFY(empty.isEmpty());
}

void TestLoaderChecks::catalogue()
{
    for (bool enciphered : { false, true }) {
        LoaderFixture fixture(enciphered);
        QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
        ConfigurationLoader *loader = fixture.loader();
        // The map's entries are the caller's to delete. The first id is copied out before that,
        // because the entries are gone afterwards.
        QMap<int, NutritionalInformation *> entries = loader->loadNutritionalInformations();
        QCOMPARE(entries.size(), 3);
        int const firstId = entries.firstKey();
        QCOMPARE(entries.first()->value().toInt(), 0);
        qDeleteAll(entries);

        // The offset keeps the new id clear of the catalogue: with a first id of 1 it becomes 101.
        // The object lives on the stack, so the loader must not take ownership of it.
        NutritionalInformation added(firstId + 100, 0, QStringLiteral("mg"), QStringLiteral("Caffeine"));
        added.setDisplayIndex(9);
        added.setEditable(false);
        QVERIFY(loader->addNewNutritionalInformationData(&added));
        // Adding an id that is already there is refused; changes to it go through the save call
        // below.
        QVERIFY(!loader->addNewNutritionalInformationData(&added));
        added.setName(QStringLiteral("Caffeine total"));
        added.setEditable(true);
        QVERIFY(loader->saveNutritionalInformationData(QList<NutritionalInformation *> { &added }));
        int const canisterProduct
            = fixture.value(QStringLiteral("SELECT MIN(id_canister_product) FROM Canister_Product")).toInt();
        // Creates the value row that links the new entry to one canister product. It starts at 0,
        // read back as "0.0" below.
        QVERIFY(loader->addNewNutritionalInformation(added.id(), canisterProduct));
        // Reopening before the reads shows that the changes outlast the connection in the
        // enciphered case. From here on the loader is fetched from the fixture again, not through
        // the pointer taken earlier.
        if (enciphered)
            QVERIFY(fixture.reopen());
        QString const row = QStringLiteral("SELECT name, unit, display_index, editable FROM Nutritional_information "
                                           "WHERE id_nutritional = %1")
                                .arg(added.id());
        // The save leaves "editable" as added.
        QCOMPARE(fixture.value(row), QStringLiteral("Caffeine total|mg|9|0"));
        QCOMPARE(fixture.value(QStringLiteral("SELECT value FROM Canister_Product_link_Nutritional WHERE "
                                              "id_nutritional = %1 AND id_canister_product = %2")
                                   .arg(added.id())
                                   .arg(canisterProduct)),
            QStringLiteral("0.0"));

        NutritionalInformation readBack;
        // Loading catalogue data fills in the name but must leave a value that is already set, so
        // 5 has to survive.
        readBack.setValue(5);
        QVERIFY(fixture.loader()->loadNutritionalInformationData(&readBack, added.id(), false));
        QCOMPARE(readBack.name(), QStringLiteral("Caffeine total"));
        QCOMPARE(readBack.value().toInt(), 5);
        QVERIFY(!fixture.loader()->loadNutritionalInformationData(&readBack, 99999, true));

        // The entry goes with the canisters' value rows of it, or not at all.
        QString const valueRows
            = QStringLiteral("SELECT COUNT(*) FROM Canister_Product_link_Nutritional WHERE id_nutritional = %1")
                  .arg(added.id());
        QCOMPARE(fixture.value(valueRows), QStringLiteral("1"));
        // The trigger makes the catalogue delete fail. RAISE(ABORT) undoes only the statement that
        // hit it, so value rows deleted earlier in the same transaction come back only if the
        // loader rolls back. The count of 1 below proves that it does.
        QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER keep_entry BEFORE DELETE ON Nutritional_information "
                                             "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END") }));
        QVERIFY(!fixture.loader()->deleteNutritionalInformationData(added.id()));
        QVERIFY(fixture.run({ QStringLiteral("DROP TRIGGER keep_entry") }));
        if (enciphered)
            QVERIFY(fixture.reopen());
        QCOMPARE(fixture.value(valueRows), QStringLiteral("1"));
        QCOMPARE(fixture.value(row), QStringLiteral("Caffeine total|mg|9|0"));

        LogCatcher log;
        QVERIFY(fixture.loader()->deleteNutritionalInformationData(added.id()));
        // The outcome is logged as a warning even when the delete succeeds.
        QVERIFY(log.contains(QStringLiteral(" success  true"), LogLevel::Warning));
        if (enciphered)
            QVERIFY(fixture.reopen());
        QCOMPARE(fixture.value(row), QString());
        QCOMPARE(fixture.value(valueRows), QStringLiteral("0"));
    }
}

void TestLoaderChecks::canisterValues()
{
    for (bool enciphered : { false, true }) {
        LoaderFixture fixture(enciphered);
        QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
        // Foreign keys are off because 5555 has no catalogue entry. The value rows give product,
        // entry and value in that order: 12.75 for the highest catalogue id and 3 for the orphan.
        QVERIFY(fixture.run({ QStringLiteral("PRAGMA foreign_keys=OFF"),
            QStringLiteral("INSERT INTO Canister_Product (id_canister_product, name) VALUES (900, 'Cocoa')"),
            QStringLiteral("INSERT INTO Canister_Product_link_Nutritional VALUES (900, (SELECT MAX(id_nutritional) "
                           "FROM Nutritional_information), 12.75)"),
            QStringLiteral("INSERT INTO Canister_Product_link_Nutritional VALUES (900, 5555, 3)") }));
        Canister canister(Canister::LogicalCanisterId(1), QStringLiteral("c"), 0, 0,
            InputsOutputs::InputsOutputsUUID(0), Canister::CanisterGroupId(0), 0, 0, Canister::CanisterMotorType(0));
        canister.setProductId(900);
        QVERIFY(fixture.loader()->loadNutritionalInformation(&canister));
        QList<NutritionalInformation *> const entries = canister.nutritionalInformationList();
        // The row of a missing catalogue entry is dropped; the missing catalogue entries are added.
        QCOMPARE(entries.size(), 3);
        // Entries come sorted by display index; equal indexes are allowed.
        for (int i = 1; i < entries.size(); ++i)
            QVERIFY(entries.at(i - 1)->displayIndex() <= entries.at(i)->displayIndex());
        NutritionalInformation *stored = nullptr;
        // Searched by value because the position depends on the display index. 12.75 is exact in
        // binary, so comparing with == works.
        for (NutritionalInformation *entry : entries) {
            if (entry->value().toDouble() == 12.75)
                stored = entry;
        }
        QVERIFY(stored);
        // The JSON value is cut to a whole number, not rounded: 12.75 gives 12, not 13.
        QCOMPARE(ConfigurationLoader::fillNutritionalArray({ stored })
                     .first()
                     .toObject()
                     .value(QStringLiteral("nutritional_value")),
            QJsonValue(12));

        stored->setValue(20);
        QVERIFY(fixture.loader()->saveNutritionalInformation(&canister));
        if (enciphered)
            QVERIFY(fixture.reopen());
        // Saving writes the two added entries as 0, updates the stored one to 20 and leaves the
        // orphan row at 3. The stored entry has the highest catalogue id, so it comes third,
        // before 5555.
        QCOMPARE(fixture.rows(QStringLiteral("SELECT value FROM Canister_Product_link_Nutritional WHERE "
                                             "id_canister_product = 900 ORDER BY id_nutritional")),
            QStringList(
                { QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("20.0"), QStringLiteral("3.0") }));
    }
}

void TestLoaderChecks::canisterProductEntries()
{
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QScopedPointer<CanisterProduct, QScopedPointerDeleter<CanisterProduct>> product(new CanisterProduct());
    QVERIFY(fixture.loader()->loadCanisterProductNutritionalInformation(product.data()));
    QList<NutritionalInformation *> entries = product->nutritionalInformationList();
    QCOMPARE(entries.size(), 3);
    // The first object names the second entry by id. The other has no nutritional_id, so its 4
    // belongs to no entry and must not disturb the 33.
    QJsonArray const document { QJsonObject { { QStringLiteral("nutritional_id"), entries.at(1)->id() },
                                    { QStringLiteral("nutritional_value"), 33 } },
        QJsonObject { { QStringLiteral("nutritional_value"), 4 } } };
    ConfigurationLoader::setNutritionalInformation(product, document);
    QCOMPARE(entries.at(1)->value().toInt(), 33);

    // Reconciling keeps the values and drops entries the catalogue lost.
    QVERIFY(fixture.run({ QStringLiteral("PRAGMA foreign_keys=OFF"),
        QStringLiteral("DELETE FROM Nutritional_information WHERE id_nutritional = %1").arg(entries.at(0)->id()) }));
    QVERIFY(fixture.loader()->reloadCanisterProductNutritionalInformation(product.data()));
    // Fetched again because the earlier copy still lists the dropped entry. The entry valued 33
    // moves from index 1 to index 0.
    entries = product->nutritionalInformationList();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0)->value().toInt(), 33);

    CanisterProduct empty;
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Nutritional_information") }));
    // With no catalogue rows at all, the reload reports failure.
    QVERIFY(!fixture.loader()->reloadCanisterProductNutritionalInformation(&empty));
}

void TestLoaderChecks::fixedListEntries_data()
{
    QTest::addColumn<bool>("snack");
    QTest::addColumn<QString>("failure");
    // The 41 in both texts is the database id that the test gives the product.
    QTest::newRow("snack") << true << QStringLiteral("Failed to load nutritional info for snack id # 41");
    QTest::newRow("coffee to go") << false << QStringLiteral("Failed to load nutritional info for CoffeeToGo id # 41");
}

// Snacks and coffee-to-go products get the entries 1, 2, 3, 6 and 7, after those they hold, valued 0; a
// missing catalogue row stops the load, keeping the entries added before it.
void TestLoaderChecks::fixedListEntries()
{
    QFETCH(bool, snack);
    QFETCH(QString, failure);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    QStringList catalogue;
    // Inserted from 7 down to 1, with display indexes running against the ids: entry 6 gets index
    // 4 and editable 0. Neither insertion order nor display order then yields the expected 1, 2,
    // 3, 6, 7. One arg(id) fills both places marked %1.
    for (int id : { 7, 6, 3, 2, 1 }) {
        catalogue << QStringLiteral("INSERT INTO Nutritional_information (id_nutritional, name, unit, display_index, "
                                    "editable) VALUES (%1, 'entry %1', 'g', %2, %3)")
                         .arg(id)
                         .arg(10 - id)
                         .arg(id % 2);
    }
    QVERIFY(fixture.run(catalogue));

    std::unique_ptr<Product> product;
    if (snack)
        product = std::make_unique<Snack>();
    else
        product = std::make_unique<CoffeeToGoProduct>();
    product->setDbId(41);
    // The static_casts here and below are valid only because the same snack flag chose the class
    // created above.
    auto const load = [&] {
        return snack
            ? fixture.loader()->loadSnackNutritionalInformation(static_cast<Snack *>(product.get()))
            : fixture.loader()->loadCoffeeToGoNutritionalInformation(static_cast<CoffeeToGoProduct *>(product.get()));
    };
    auto const entries = [&] {
        return snack ? static_cast<Snack *>(product.get())->nutritionalInformationList()
                     : static_cast<CoffeeToGoProduct *>(product.get())->nutritionalInformationList();
    };
    // Put in before the load to show that held entries stay in front and keep their value. Its
    // display index 0 and editable 1 in the expected text were never set here, so they are the
    // constructor's defaults.
    auto *held = new NutritionalInformation(99, 5, QStringLiteral("mg"), QStringLiteral("held"));
    if (snack)
        static_cast<Snack *>(product.get())->addNutritionalInformation(held);
    else
        static_cast<CoffeeToGoProduct *>(product.get())->addNutritionalInformation(held);

    QVERIFY(load());
    QStringList read;
    for (NutritionalInformation const *entry : entries()) {
        read << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(entry->id())
                    .arg(entry->name(), entry->unit())
                    .arg(entry->value().toInt())
                    .arg(entry->displayIndex())
                    .arg(entry->editable());
    }
    QCOMPARE(read,
        QStringList({ "99 held mg 5 0 1", "1 entry 1 g 0 9 1", "2 entry 2 g 0 8 0", "3 entry 3 g 0 7 1",
            "6 entry 6 g 0 4 0", "7 entry 7 g 0 3 1" }));

    // Entry 6 is the fourth of the five to be loaded, so the second load adds 1, 2 and 3 and then
    // stops.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Nutritional_information WHERE id_nutritional = 6") }));
    LogCatcher log;
    QVERIFY(!load());
    QVERIFY2(log.contains(failure, LogLevel::Error), qPrintable(log.messages().join('\n')));
    // The list is not cleared between loads and duplicates are not filtered: six entries from the
    // first load plus three repeated ones make nine.
    QCOMPARE(entries().size(), 6 + 3);
}

void TestLoaderChecks::documentArrays()
{
    NutritionalInformation real(3, 7.9, QString(), QStringLiteral("fat"));
    NutritionalInformation whole(1, 120, QString(), QStringLiteral("energy"));
    // The array keeps the order of the list, id 3 before id 1, and drops the fraction: 7.9 becomes
    // 7.
    QJsonArray const expected { QJsonObject { { QStringLiteral("nutritional_id"), 3 },
                                    { QStringLiteral("nutritional_value"), 7 } },
        QJsonObject { { QStringLiteral("nutritional_id"), 1 }, { QStringLiteral("nutritional_value"), 120 } } };
    QCOMPARE(ConfigurationLoader::fillNutritionalArray({ &real, &whole }), expected);
    QCOMPARE(ConfigurationLoader::fillNutritionalArrayCoffeeToGo({ &real, &whole }), expected);
    QVERIFY(ConfigurationLoader::fillNutritionalArray({}).isEmpty());
}

// Provides a main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestLoaderChecks)
#include "tst_loaderchecks.moc"
