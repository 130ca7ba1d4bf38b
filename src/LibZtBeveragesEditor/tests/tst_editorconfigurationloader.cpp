/*
 * Checks the loader that the editor uses to read and delete rows of a configuration group file.
 * Each test gets its own fixture and a loader set to the first configuration; it prepares rows
 * with SQL, calls the loader, and compares the result with what judge reads from the file by
 * itself. Where nothing may change, the text dump of the whole file is compared before and after.
 * Caught log lines show which failure was reported. The loader holds the fixture's database, so it
 * is always dropped before the fixture.
 */
#include "LoaderFixture.h"
#include "LoaderRows.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "RecipeFixture.h"
#include "TestDatabase.h"

#include "loader/EditorConfigurationLoader.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "product/Beverage.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace tst_editorconfigurationloader {

// The table in which loadRecipes stores its steps, both those that belong to a recipe and those
// that belong to none.
QString const InstantTable = QStringLiteral("Instant_Preparation_Step");

// One own operation run on a loader, true when it gave its failure value.
struct Operation
{
    // Printed when the check fails, since the loop in notReady could not otherwise tell which
    // operation it was.
    char const *name;
    std::function<bool(EditorConfigurationLoader &)> failed;
};

// Brings calls with different failure values, such as false, null or an empty list, down to one
// boolean, so that notReady can treat them alike. Whether the ids exist does not matter, because
// without an open database a call has to give up first.
QList<Operation> const &ownOperations()
{
    static QList<Operation> const operations {
        { "hasRecipe", [](EditorConfigurationLoader &l) { return !l.hasRecipe(1); } },
        { "removeCanisterProduct", [](EditorConfigurationLoader &l) { return !l.removeCanisterProduct(1); } },
        { "removeProducts",
            [](EditorConfigurationLoader &l) {
                return !l.removeProducts({ 1, 2 });
            } },
        { "removeCanister", [](EditorConfigurationLoader &l) { return !l.removeCanister(1); } },
        { "dependentPromotionIds", [](EditorConfigurationLoader &l) { return l.dependentPromotionIds(0).isEmpty(); } },
        { "loadRecipes",
            [](EditorConfigurationLoader &l) {
                PhysicalMachine machine;
                return l.loadRecipes({}, &machine).isEmpty();
            } },
        { "loadCanister",
            [](EditorConfigurationLoader &l) {
                PhysicalMachine machine;
                int pump = 0;
                int cold = 0;
                // A canister returned against expectation is still freed here, as the pointer
                // takes it over.
                std::unique_ptr<Canister> canister(l.loadCanister(1, &pump, &cold, &machine));
                return !canister;
            } },
        { "loadCanister in place",
            [](EditorConfigurationLoader &l) {
                PhysicalMachine machine;
                Canister canister;
                // Failure here means two things together: the call returns false, and the canister
                // still has the name it was given before.
                canister.setDbId(1);
                canister.setName(QStringLiteral("kept"));
                return !l.loadCanister(&canister, &machine) && canister.name() == QLatin1String("kept");
            } },
        { "fillPhysicalMachine",
            [](EditorConfigurationLoader &l) {
                PhysicalMachine machine;
                l.fillPhysicalMachine(&machine);
                // The call returns nothing, so its failure is seen in a machine that got neither
                // pumps nor canisters.
                return machine.pumps().isEmpty() && machine.canisters().isEmpty();
            } },
        { "loadGeneralSettings",
            [](EditorConfigurationLoader &l) {
                std::unique_ptr<GeneralSettings> settings(l.loadGeneralSettings());
                return !settings;
            } },
    };
    return operations;
}

// A promotion whose document names "promotion" again after it held an object: Qt's parser lost the first object's
// memory, and the later one would have been read.
QString promotionNamedAgainAfterObject()
{
    // Both objects are complete promotions with different products, 5, 6 and 7 in the first and 8,
    // 9 and 10 in the second. A search for 5 therefore tells whether the first was read, and a
    // search for 8 whether the second was.
    return QStringLiteral(
        R"({"promotion":{"first_product_id":5,"first_product_type":1,"second_product_id":6,"second_product_type":1,)"
        R"("third_product_id":7,"third_product_type":2,"name":{"en":"Breakfast","it":"Colazione",)"
        R"("fr":"Petit-d\u00e9jeuner","de":"Fr\u00fchst\u00fcck"},"prices":{"cash":250,"cashless":240,"token":1},)"
        R"("days":[1,2,3,4,5]},"promotion":{"first_product_id":8,"first_product_type":1,"second_product_id":9,)"
        R"("second_product_type":1,"third_product_id":10,"third_product_type":2,"name":{"en":"Lunch","it":"Pranzo",)"
        R"("fr":"D\u00e9jeuner","de":"Mittagessen"},"prices":{"cash":450,"cashless":430,"token":2},)"
        R"("days":[1,2,3,4,5,6,7]}})");
}

} // namespace tst_editorconfigurationloader

using namespace tst_editorconfigurationloader;

// The editor's loader on a copy of the fixture group: readiness, its own deletes and queries read back by the
// outside judge, the whole machine, one canister reloaded in place, the recipes and the forwarded operations.
class TestEditorConfigurationLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void notReady_data();
    void notReady();
    void hasRecipe();
    void removals_data();
    void removals();
    void removeProductsOfAnEmptySet();
    void failingRemovalLeavesTheFile_data();
    void failingRemovalLeavesTheFile();
    void dependentPromotionIds_data();
    void dependentPromotionIds();
    void promotionNamingAMemberAgain_data();
    void promotionNamingAMemberAgain();
    void fillPhysicalMachine();
    void fillPhysicalMachineGoesOnWithoutItsRecord();
    void loadCanisterOnTheMachinePumps();
    void loadCanisterInPlace();
    void loadCanisterNeverStored();
    void loadRecipes();
    void forwardedOperationsUseTheConfiguration();

private:
    int machineId() const;
    // Pumps 2 (Instant1) and 12 (cold still) of configuration 7; its first canister on both, the others on
    // pump 2 alone.
    void prepareMachine();
    // Works even after the loader's database was closed, as notReady shows, so its answers do not
    // come through that connection.
    QStringList judge(QString const &statement) const { return m_fixture->rows(statement); }

    // Declared before the loader so that the loader is destroyed first, also when cleanup did not
    // run.
    std::unique_ptr<LoaderFixture> m_fixture;
    std::unique_ptr<EditorConfigurationLoader> m_loader;
};

// Makes the log node once, before a test puts a LogCatcher to work.
void TestEditorConfigurationLoader::initTestCase() { LogNode::instance(); }

// Runs before each data row as well as each plain test. A deleted row, a trigger or a closed
// database therefore stays within the test that caused it.
void TestEditorConfigurationLoader::init()
{
    m_fixture = std::make_unique<LoaderFixture>();
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
    m_loader = std::make_unique<EditorConfigurationLoader>();
    m_loader->setDatabase(m_fixture->database());
    m_loader->setConfigurationId(ConfigurationGroupFixture::FirstConfigurationId);
}

// Objects that were left for deferred deletion are deleted here, and not in the middle of the next
// test.
void TestEditorConfigurationLoader::cleanup()
{
    m_loader.reset();
    m_fixture.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Configuration 7 is the first one, which init gives to the loader. The text is turned into a
// number, so a missing record would give 0.
int TestEditorConfigurationLoader::machineId() const
{
    return m_fixture
        ->value(QStringLiteral("SELECT id_physical_machine FROM Physical_Machine WHERE id_configuration = 7"))
        .toInt();
}

// Gives the stored machine known pumps and canisters, so that tests can name exact ids. It has to
// run before the loader reads the machine.
void TestEditorConfigurationLoader::prepareMachine()
{
    int const machine = machineId();
    // The pump with the lowest row id becomes logical pump 2 and the one with the highest becomes
    // 12. The machine needs two pumps for this; with a single one both updates would hit the same
    // row.
    QVERIFY(m_fixture->run({ QStringLiteral(
                                 "UPDATE Physical_Machine SET cup_sensor = 2, has_nozzle = 1, has_syrup = 1"),
        QStringLiteral("UPDATE Pump SET logical_id = 2, pump_output = 3, mixer_physical_output = 9, boiler = 1, "
                       "nozzle = 1, cycle = 2 WHERE id_physical_machine = %1 AND id_pump = (SELECT MIN(id_pump) FROM "
                       "Pump WHERE id_physical_machine = %1)")
            .arg(machine),
        QStringLiteral("UPDATE Pump SET logical_id = 12, pump_output = 4, mixer_physical_output = 9, boiler = 1, "
                       "nozzle = 1, cycle = 3 WHERE id_physical_machine = %1 AND id_pump = (SELECT MAX(id_pump) FROM "
                       "Pump WHERE id_physical_machine = %1)")
            .arg(machine),
        QStringLiteral("UPDATE Canister SET logical_pump_id = 2, logical_cold_pump_id = 0, canister_group = 0, "
                       "motor_type = 0") }));
    // Each canister of the configuration on its own soluble output with its own kind; the first also on the
    // cold pump.
    QStringList const ids
        = judge(QStringLiteral("SELECT id_canister FROM Canister WHERE id_physical_machine = %1 ORDER BY id_canister")
                    .arg(machine));
    QVERIFY(!ids.isEmpty());
    // With three canisters the kinds become 3, 4 and 5, the outputs 51, 52 and 53, and the cold
    // pumps 12, 0 and 0. A cold pump id of 0 leaves the canister without one.
    for (int i = 0; i < ids.size(); ++i) {
        QVERIFY(
            m_fixture->run({ QStringLiteral("UPDATE Canister SET logical_id = %1, output = %2, logical_cold_pump_id "
                                            "= %3 WHERE id_canister = %4")
                                 .arg(3 + i)
                                 .arg(51 + i)
                                 .arg(i == 0 ? 12 : 0)
                                 .arg(ids.at(i)) }));
    }
}

void TestEditorConfigurationLoader::notReady_data()
{
    QTest::addColumn<bool>("withDatabase");
    QTest::newRow("no database") << false;
    QTest::newRow("closed database") << true;
}

// Runs each operation on a loader that has no database or a closed one. Each has to give its
// failure value, log that the loader is not ready and leave the file as it was.
void TestEditorConfigurationLoader::notReady()
{
    QFETCH(bool, withDatabase);
    EditorConfigurationLoader loader;
    loader.setConfigurationId(ConfigurationGroupFixture::FirstConfigurationId);
    if (withDatabase) {
        loader.setDatabase(m_fixture->database());
        // The loader still points to a database object here, only it is no longer open, which is a
        // different case from having none.
        QVERIFY(m_fixture->database()->close());
    }
    QString const before = judge(QStringLiteral(".dump")).join(QLatin1Char('\n'));
    for (Operation const &operation : ownOperations()) {
        // A new catcher for each operation, so that the message has to come from this call and not
        // from an earlier one.
        LogCatcher log;
        QVERIFY2(operation.failed(loader), operation.name);
        QVERIFY2(log.contains(QStringLiteral("NOT ready!")), operation.name);
    }
    QCOMPARE(judge(QStringLiteral(".dump")).join(QLatin1Char('\n')), before);
}

void TestEditorConfigurationLoader::hasRecipe()
{
    int const stored = m_fixture->value(QStringLiteral("SELECT MIN(id_recipe) FROM Recipe")).toInt();
    // An id past the highest stored one is sure to be free, whatever rows the fixture holds.
    int const unknown = m_fixture->value(QStringLiteral("SELECT MAX(id_recipe) + 100 FROM Recipe")).toInt();
    QVERIFY(m_loader->hasRecipe(stored));
    QVERIFY(!m_loader->hasRecipe(unknown));
    QVERIFY(!m_loader->hasRecipe(-1));
}

void TestEditorConfigurationLoader::removals_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("count");
    QTest::newRow("canister product") << "Canister_Product"
                                      << "id_canister_product" << 1;
    QTest::newRow("two products") << "Product"
                                  << "id_product" << 2;
    QTest::newRow("canister") << "Canister"
                              << "id_canister" << 1;
}

// Picks the first ids of a table, notes all the others, removes the picked ones through the loader
// and expects exactly the others to be left.
void TestEditorConfigurationLoader::removals()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(int, count);
    QStringList const ids = judge(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT %3").arg(key, table).arg(count));
    QCOMPARE(ids.size(), count);
    QStringList const others = judge(QStringLiteral("SELECT %1 FROM %2 WHERE %1 NOT IN (%3) ORDER BY %1")
                                         .arg(key, table, ids.join(QLatin1Char(','))));
    // Some rows have to remain, or a deletion that emptied the whole table would pass as well.
    QVERIFY(!others.isEmpty());

    LogCatcher log;
    bool removed = false;
    if (table == QLatin1String("Canister_Product")) {
        removed = m_loader->removeCanisterProduct(ids.first().toInt());
    } else if (table == QLatin1String("Product")) {
        // Two products go in one call, which is why the row asks for two ids and the statement is
        // expected once.
        removed = m_loader->removeProducts({ ids.at(0).toInt(), ids.at(1).toInt() });
        // One statement holds both ids, each a bound value.
        QCOMPARE(log.count(QStringLiteral("DELETE FROM Product WHERE id_product IN (?,?)"), LogLevel::Debug), 1);
    } else {
        removed = m_loader->removeCanister(ids.first().toInt());
    }
    QVERIFY(removed);
    QCOMPARE(log.count(QString(), LogLevel::Error), 0);

    // Read back by the judge: committed, and the rest of the table and the file intact.
    QCOMPARE(judge(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(key, table)), others);
    // foreign_key_check gives a row for each broken reference, so an empty list means that nothing
    // points to a deleted row. integrity_check answers with the single row "ok" when it finds no
    // damage.
    QCOMPARE(judge(QStringLiteral("PRAGMA foreign_key_check")), QStringList());
    QCOMPARE(judge(QStringLiteral("PRAGMA integrity_check")), QStringList { QStringLiteral("ok") });
}

// Without ids there is nothing to delete, and the loader treats this as a failure: it returns
// false and logs one error. That no DELETE appears in the log shows that the refusal comes before
// the statement.
void TestEditorConfigurationLoader::removeProductsOfAnEmptySet()
{
    QString const before = judge(QStringLiteral(".dump")).join(QLatin1Char('\n'));
    LogCatcher log;
    QVERIFY(!m_loader->removeProducts({}));
    QCOMPARE(log.count(QStringLiteral("Failed to remove products: "), LogLevel::Error), 1);
    QVERIFY(!log.contains(QStringLiteral("DELETE")));
    QCOMPARE(judge(QStringLiteral(".dump")).join(QLatin1Char('\n')), before);
}

void TestEditorConfigurationLoader::failingRemovalLeavesTheFile_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("error");
    QTest::newRow("canister product") << "Canister_Product"
                                      << "id_canister_product"
                                      << "Failed to remove canister product with Id: ";
    QTest::newRow("products") << "Product"
                              << "id_product"
                              << "Failed to remove products: ";
    QTest::newRow("canister") << "Canister"
                              << "id_canister"
                              << "Failed to remove canister with Id: ";
}

void TestEditorConfigurationLoader::failingRemovalLeavesTheFile()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, error);
    // The deletion's statement fails after its trigger wrote to another table.
    QVERIFY(m_fixture->run({ QStringLiteral("CREATE TABLE Witness (id INTEGER)"),
        QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON %1 BEGIN INSERT INTO Witness VALUES (OLD.%2); "
                       "SELECT RAISE(ABORT, 'refused'); END")
            .arg(table, key) }));
    QStringList const ids = judge(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 2").arg(key, table));
    QCOMPARE(ids.size(), 2);
    // Taken after the table and the trigger were made, so that both are part of the text to
    // compare with.
    QString const before = judge(QStringLiteral(".dump")).join(QLatin1Char('\n'));

    LogCatcher log;
    // Starts as true, so that the false expected below can only come from the loader.
    bool removed = true;
    if (table == QLatin1String("Canister_Product"))
        removed = m_loader->removeCanisterProduct(ids.first().toInt());
    else if (table == QLatin1String("Product"))
        removed = m_loader->removeProducts({ ids.at(0).toInt(), ids.at(1).toInt() });
    else
        removed = m_loader->removeCanister(ids.first().toInt());
    QVERIFY(!removed);
    QCOMPARE(log.count(error, LogLevel::Error), 1);
    // The message for two products may begin with either id, so both are accepted; the other
    // removals name the first id.
    QVERIFY(log.contains(error + ids.first()) || log.contains(error + ids.at(1)));
    QCOMPARE(judge(QStringLiteral(".dump")).join(QLatin1Char('\n')), before);
}

// Product 5 is the first, second or third product of three promotions, so the search must look at
// all three places. Product 0 finds the promotion that has no third id, because a number that is
// missing is read as 0. Product 99 is named nowhere.
void TestEditorConfigurationLoader::dependentPromotionIds_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("second product") << 5 << QStringList { "second", "third", "first" };
    QTest::newRow("others named") << 6 << QStringList { "six and seven" };
    QTest::newRow("missing key counts as 0") << 0 << QStringList { "two keys" };
    QTest::newRow("none") << 99 << QStringList();
}

void TestEditorConfigurationLoader::dependentPromotionIds()
{
    QFETCH(int, product);
    QFETCH(QStringList, expected);
    // The fixture's promotions become beverages: only these rows are promotions.
    QVERIFY(m_fixture->run({ QStringLiteral("UPDATE Product SET type = 1 WHERE type = 4") }));
    LoaderRows rows(*m_fixture);
    // Stores a row of type 4, the type of promotions, with the given text as its data and returns
    // the new row's id.
    auto promotion = [&rows](QString const &data) {
        return rows.insert(
            QStringLiteral("Product"), { { QStringLiteral("type"), 4 }, { QStringLiteral("data"), data } });
    };
    // Maps a label to the id of its row, so that the expectations can use labels. The rows are
    // inserted in the order written here, which puts the broken text before the one without a
    // promotion; the errors are expected in that same order.
    QMap<QString, int> const ids {
        { "second",
            promotion(
                QStringLiteral(R"({"promotion":{"first_product_id":1,"second_product_id":5,"third_product_id":2}})")) },
        { "six and seven",
            promotion(
                QStringLiteral(R"({"promotion":{"first_product_id":6,"second_product_id":7,"third_product_id":8}})")) },
        { "third",
            promotion(
                QStringLiteral(R"({"promotion":{"first_product_id":1,"second_product_id":2,"third_product_id":5}})")) },
        { "first",
            promotion(
                QStringLiteral(R"({"promotion":{"first_product_id":5,"second_product_id":2,"third_product_id":3}})")) },
        { "two keys", promotion(QStringLiteral(R"({"promotion":{"first_product_id":1,"second_product_id":2}})")) },
        { "not json", promotion(QStringLiteral("{promotion: 5")) },
        { "no promotion", promotion(QStringLiteral(R"({"product":{"first_product_id":5}})")) },
    };
    // A beverage naming the product is no promotion.
    QVERIFY(rows.insert(QStringLiteral("Product"),
                { { QStringLiteral("type"), 1 },
                    { QStringLiteral("data"), QStringLiteral(R"({"promotion":{"first_product_id":5}})") } })
        > 0);
    for (int id : ids)
        QVERIFY(id > 0);

    LogCatcher log;
    QSet<int> wanted;
    for (QString const &name : expected)
        wanted.insert(ids.value(name));
    // Both sides are sets, so the order in which the promotions are found does not matter.
    QCOMPARE(m_loader->dependentPromotionIds(product), wanted);

    // Each message begins with the method's signature, so a change to its name or parameters
    // changes the text expected here.
    QString const signature = QStringLiteral("QSet<int> EditorConfigurationLoader::dependentPromotionIds(int) const");
    QStringList const errors = trimmedMessages(log, LogLevel::Error);
    // Unreadable rows are reported and passed over without ending the search. The two errors are
    // expected for each product searched, also when no promotion names it.
    QCOMPARE(errors,
        (QStringList { signature
                + QStringLiteral(" Wrong json in Product.data for Product with id: %1 (\"{promotion: 5\")")
                      .arg(ids.value("not json")),
            signature
                + QStringLiteral(" Missing promotion json key in Product data with id: %1 "
                                 "(\"{\"product\":{\"first_product_id\":5}}\")")
                      .arg(ids.value("no promotion")) }));
}

// In the row with the larger object, promotion has 18 members: the product id, sixteen times x
// with an empty text, and x once more with an array. Only the last row is read as a promotion,
// with 5 taking the place of the 9 given before it.
void TestEditorConfigurationLoader::promotionNamingAMemberAgain_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("product");
    // The two flags are separate expectations: dependent says whether the stored row is to be
    // found, and wrongJson whether one error is to be logged for it.
    QTest::addColumn<bool>("dependent");
    QTest::addColumn<bool>("wrongJson");
    // Refused as text that is no JSON document, for the product of either object; nothing is lost.
    QTest::newRow("after an object, its product") << promotionNamedAgainAfterObject() << 5 << false << true;
    QTest::newRow("after an object, the later product") << promotionNamedAgainAfterObject() << 8 << false << true;
    // Named last after plain values in a larger object, which the parser sorts otherwise: it lost the array.
    QTest::newRow("an array after strings, in a larger object")
        << QStringLiteral(R"({"promotion":{"first_product_id":5},)") + QStringLiteral(R"("x":"",)").repeated(16)
            + QStringLiteral(R"("x":[1]})")
        << 5 << false << true;
    // After a number the parser keeps the last member and loses nothing: the text is read as before.
    QTest::newRow("after a number") << QStringLiteral(R"({"promotion":{"first_product_id":9,"first_product_id":5}})")
                                    << 5 << true << false;
}

void TestEditorConfigurationLoader::promotionNamingAMemberAgain()
{
    QFETCH(QString, data);
    QFETCH(int, product);
    QFETCH(bool, dependent);
    QFETCH(bool, wrongJson);
    // Turns the stored promotions into another type, which leaves the row inserted below as the
    // only one the search reads.
    QVERIFY(m_fixture->run({ QStringLiteral("UPDATE Product SET type = 1 WHERE type = 4") }));
    LoaderRows rows(*m_fixture);
    int const id
        = rows.insert(QStringLiteral("Product"), { { QStringLiteral("type"), 4 }, { QStringLiteral("data"), data } });
    QVERIFY(id > 0);

    LogCatcher log;
    QCOMPARE(m_loader->dependentPromotionIds(product), dependent ? QSet<int> { id } : QSet<int>());
    QStringList const errors = trimmedMessages(log, LogLevel::Error);
    if (!wrongJson) {
        QCOMPARE(errors, QStringList());
        return;
    }
    QCOMPARE(errors.size(), 1);
    // Compared only up to the bracket before the quoted data, so the long text and its escapes
    // need not be repeated here.
    QVERIFY2(errors.first().startsWith(
                 QStringLiteral("QSet<int> EditorConfigurationLoader::dependentPromotionIds(int) const Wrong json in "
                                "Product.data for Product with id: %1 (")
                     .arg(id)),
        qPrintable(errors.first()));
}

// Loads the whole prepared machine into an object that already holds a pump. The old content has
// to go, and each canister has to point to the pump objects of this same machine.
void TestEditorConfigurationLoader::fillPhysicalMachine()
{
    prepareMachine();
    int const machineRow = machineId();
    QStringList const canisterIds
        = judge(QStringLiteral("SELECT id_canister FROM Canister WHERE id_physical_machine = %1 ORDER BY id_canister")
                    .arg(machineRow));
    // The later counts of three canisters and of three users of the hot pump rest on this number.
    QCOMPARE(canisterIds.size(), 3);

    PhysicalMachine machine;
    // What the machine held before goes.
    Pump *previous = new Pump(InputsOutputs::Instant4Pump, QStringLiteral("old"), InputsOutputs::IOValveMixer1,
        Pump::Invalid, InputsOutputs::NoInput, 0, 0, 0, Pump::Orange);
    QVERIFY(machine.addPump(previous));
    // Becomes null when the pump is destroyed, which lets the test see the deletion without
    // touching freed memory.
    QPointer<Pump> guard(previous);

    LogCatcher log;
    m_loader->fillPhysicalMachine(&machine);
    QCOMPARE(log.count(QString(), LogLevel::Error), 0);
    QCOMPARE(machine.dbId, machineRow);
    QVERIFY(!machine.pump(InputsOutputs::Instant4Pump));
    // No event loop is running in the test, so pending deletions are delivered by hand before the
    // old pump is expected to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());

    Pump *hot = machine.pump(InputsOutputs::Instant1Pump);
    Pump *cold = machine.pump(InputsOutputs::ColdWaterStill1);
    QVERIFY(hot);
    QVERIFY(cold);
    QCOMPARE(machine.pumps().size(), 2);
    QCOMPARE(machine.canisters().size(), 3);

    Canister const *both = machine.canisterBydbID(canisterIds.first().toInt());
    QVERIFY(both);
    QCOMPARE(both->pump(), hot);
    QCOMPARE(both->pumpCold(), cold);
    // All three canisters use pump 2, so the hot pump lists three, while the cold pump lists only
    // the first canister.
    QCOMPARE(hot->constCanisters().size(), 3);
    // The canister with a cold pump, under both pump ids.
    QCOMPARE(cold->constCanisters(), QList<Canister const *> { both });
    for (Canister const *canister : machine.canisters()) {
        // The machine owns the canisters it was filled with, unlike the single canister that
        // loadCanister returns.
        QCOMPARE(canister->parent(), &machine);
        if (canister != both)
            QVERIFY(!canister->pumpCold());
    }
}

void TestEditorConfigurationLoader::fillPhysicalMachineGoesOnWithoutItsRecord()
{
    prepareMachine();
    PhysicalMachine machine;
    // Configuration 999 has no machine record to take an id from, so the id is set by hand. The
    // pumps and canisters are then found through it, even though the record itself could not be
    // loaded.
    machine.dbId = machineId();
    m_loader->setConfigurationId(999);
    LogCatcher log;
    m_loader->fillPhysicalMachine(&machine);
    QVERIFY(log.contains(
        QStringLiteral(
            "void EditorConfigurationLoader::fillPhysicalMachine(PhysicalMachine*) Failed to load physical machine"),
        LogLevel::Error));
    // The pumps and canisters of the machine id it holds are read all the same.
    QCOMPARE(machine.pumps().size(), 2);
    QCOMPARE(machine.canisters().size(), 3);
}

void TestEditorConfigurationLoader::loadCanisterOnTheMachinePumps()
{
    prepareMachine();
    int const id
        = judge(QStringLiteral("SELECT MIN(id_canister) FROM Canister WHERE id_physical_machine = %1").arg(machineId()))
              .first()
              .toInt();
    PhysicalMachine machine;
    // The machine is filled first, because the canister loaded below gets that machine's own pump
    // objects and not copies of them.
    m_loader->fillPhysicalMachine(&machine);
    // Neither start value is a result expected below, so the 2 and the 12 must have been written
    // by the call.
    int pump = -1;
    int cold = -1;
    // Each of the three calls leaves out one of the pointers, and one missing pointer is enough to
    // get null.
    QCOMPARE(m_loader->loadCanister(id, nullptr, &cold, &machine), nullptr);
    QCOMPARE(m_loader->loadCanister(id, &pump, nullptr, &machine), nullptr);
    QCOMPARE(m_loader->loadCanister(id, &pump, &cold, nullptr), nullptr);

    // The canister comes back without a parent, so the caller owns it and has to delete it.
    std::unique_ptr<Canister> canister(m_loader->loadCanister(id, &pump, &cold, &machine));
    QVERIFY(canister);
    QCOMPARE(pump, 2);
    QCOMPARE(cold, 12);
    QCOMPARE(canister->pump(), machine.pump(InputsOutputs::Instant1Pump));
    QCOMPARE(canister->pumpCold(), machine.pump(InputsOutputs::ColdWaterStill1));
    QCOMPARE(canister->parent(), nullptr);
}

// Reloads a canister that was edited in memory and expects the stored values back in the same
// object. Two files are involved: the configuration group holds the canister's settings, and the
// machine's own database holds its measured level, which has to survive the reload.
void TestEditorConfigurationLoader::loadCanisterInPlace()
{
    prepareMachine();
    RecipeFixture core(CoreEnvironment::MachineModule);
    QTemporaryDir machineFolder;
    // Set before the open that follows, which creates the machine's file in a temporary folder.
    zttools::envvar::EnvVars::EncryptedMachine.set(false);
    QVERIFY(core.machine()->machineDatabase()->open(
        machineFolder.filePath(QStringLiteral("machine")), AbstractDatabase::CreateIfMissing));

    // The canister with the highest id, which prepareMachine left without a cold pump.
    int const id
        = judge(QStringLiteral("SELECT MAX(id_canister) FROM Canister WHERE id_physical_machine = %1").arg(machineId()))
              .first()
              .toInt();
    // The stored values differ from the edits made further down, so a field that the reload missed
    // would keep its edited value and fail the comparison.
    QVERIFY(m_fixture->run({ QStringLiteral("UPDATE Canister SET name = 'Stored', calibration_min = 111, "
                                            "calibration_max = 999, color = '#123456', pl_level_sensor_enabled = 1, "
                                            "pl_empty_check_enabled = 1, pl_weight_when_full = 2500, "
                                            "pl_empty_threshold = 300, pl_erogations_allowed_after_threshold = 7 "
                                            "WHERE id_canister = %1")
                                 .arg(id) }));
    // The measured level of the canister, in tenths of grams, with its dispensings under the threshold.
    QSqlQuery level(core.machine()->machineDatabase()->db());
    // 1234 tenths are 123.4 g, which lies under the stored threshold of 300 g and fits the three
    // dispensings already counted under it.
    QVERIFY(level.exec(QStringLiteral(
        "INSERT OR REPLACE INTO Canister_Level (Canister_ID, Canister_dGrams, Selection_Do_In_Treshold) VALUES (%1, "
        "1234, 3)")
                           .arg(id)));

    PhysicalMachine machine;
    m_loader->fillPhysicalMachine(&machine);
    Canister *canister = machine.canisterBydbID(id);
    QVERIFY(canister);
    // The machine's empty and warning failures of the canister's output.
    FailureCommonList::FailureID const empty = FailureCommonList::FailureVuotoBic2;
    FailureCommonList::FailureID const warning = FailureCommonList::FailureSgancioBic2;
    // Ties the canister's output to these two failures before the reload. If the level dropped to
    // empty for a moment, an entry would be left in their histories, which are checked at the end.
    core.mapOutput(canister->physicalOutput(), FailureCommonList::FailureNoCups7oz, empty, warning);
    int pump = 0;
    int cold = 0;
    // A second copy, loaded before the edits, is the reference for fields whose stored values the
    // test does not spell out, such as the kind, the product and the output.
    std::unique_ptr<Canister> stored(m_loader->loadCanister(id, &pump, &cold, &machine));
    QVERIFY(stored);
    // Edited in memory.
    canister->setName(QStringLiteral("Edited"));
    canister->setColor(QStringLiteral("#ffffff"));
    canister->setCalibrationMin(1);
    canister->setProductId(-5);
    canister->setLogicalId(Canister::SoupCanister);
    canister->setPhysicalOutput(InputsOutputs::IOSoluble9Output);
    canister->setIngredient(QStringLiteral("edited ingredient"));
    // Gives the threshold other values too: both checks off, 2000 as the full weight, and 1 for
    // the last two. The reload has to bring back 2500, 300 and 7.
    canister->threshold()->loadFromDB(false, false, 2000, 1, 1);

    QVERIFY(m_loader->loadCanister(canister, &machine));
    // The machine still finds the same object, so pointers to the canister that are held elsewhere
    // stay valid after a reload.
    QCOMPARE(machine.canisterBydbID(id), canister);
    QCOMPARE(canister->name(), QStringLiteral("Stored"));
    QCOMPARE(canister->logicalId(), stored->logicalId());
    QCOMPARE(canister->calibrationMin(), 111);
    QCOMPARE(canister->calibrationMax(), 999);
    QCOMPARE(canister->color(), QStringLiteral("#123456"));
    QCOMPARE(canister->productId(), stored->productId());
    QCOMPARE(canister->physicalOutput(), stored->physicalOutput());
    QCOMPARE(canister->sourceBrand(), stored->sourceBrand());
    // Texts and values of its canister product.
    QString const product = QString::number(stored->productId());
    QCOMPARE(canister->ingredient(),
        judge(QStringLiteral("SELECT ingredients FROM Canister_Product WHERE id_canister_product = %1").arg(product))
            .value(0));
    QCOMPARE(canister->allergenic(),
        judge(QStringLiteral("SELECT allergenics FROM Canister_Product WHERE id_canister_product = %1").arg(product))
            .value(0));
    QVERIFY(!canister->nutritionalInformationList().isEmpty());

    PowderLevel const *levelAfter = canister->threshold();
    QVERIFY(levelAfter->levelSensorEnabled());
    QVERIFY(levelAfter->emptyCheckEnabled());
    QCOMPARE(levelAfter->weightWhenFull(), 2500);
    QCOMPARE(levelAfter->gramsEmptyTreshold(), 300);
    QCOMPARE(levelAfter->erogationsAllowedInThreshold(), 7);
    // The measured level is kept, with its count, in memory and in the machine's file.
    QCOMPARE(levelAfter->currentDecimalGrams(), 1234);
    QCOMPARE(levelAfter->selectionsUnderThreshold, 3);
    // Asks the machine's file again after the reload, because a level kept in memory could still
    // have been overwritten there.
    QVERIFY(level.exec(
        QStringLiteral("SELECT Canister_dGrams, Selection_Do_In_Treshold FROM Canister_Level WHERE Canister_ID = %1")
            .arg(id)));
    QVERIFY(level.next());
    QCOMPARE(level.value(0).toInt(), 1234);
    QCOMPARE(level.value(1).toInt(), 3);
    // The reload never made the machine see an empty canister, not even for a moment.
    QVERIFY(core.machine()->failure(empty)->history().isEmpty());
    QVERIFY(core.machine()->failure(warning)->history().isEmpty());
}

// Asks for the reload of a canister whose id is in no row. The call must return false and leave
// the object in memory exactly as it was.
void TestEditorConfigurationLoader::loadCanisterNeverStored()
{
    prepareMachine();
    RecipeFixture core(CoreEnvironment::MachineModule);
    QTemporaryDir machineFolder;
    zttools::envvar::EnvVars::EncryptedMachine.set(false);
    QVERIFY(core.machine()->machineDatabase()->open(
        machineFolder.filePath(QStringLiteral("machine")), AbstractDatabase::CreateIfMissing));
    int const unknown = judge(QStringLiteral("SELECT MAX(id_canister) + 50 FROM Canister")).first().toInt();
    QSqlQuery level(core.machine()->machineDatabase()->db());
    // A level is stored for the unknown id on purpose: a reload that took the level before it
    // missed the canister would turn the 800 set below into 4321.
    QVERIFY(level.exec(QStringLiteral("INSERT OR REPLACE INTO Canister_Level (Canister_ID, Canister_dGrams, "
                                      "Selection_Do_In_Treshold) VALUES (%1, 4321, 1)")
                           .arg(unknown)));

    PhysicalMachine machine;
    Canister canister(Canister::MilkCanister, QStringLiteral("Memory"), 5, 50, InputsOutputs::IOSoluble2Output,
        Canister::NoGroup, 150, 600, Canister::MotorTypePwm);
    canister.setDbId(unknown);
    canister.setColor(QStringLiteral("#abcdef"));
    canister.threshold()->loadFromDB(false, false, 1000, 1, 1);
    // Set after loadFromDB, so that the canister has a level of its own that the failed reload
    // could spoil.
    canister.threshold()->setCurrentDecimalGrams(800);
    QVERIFY(!m_loader->loadCanister(&canister, &machine));
    QCOMPARE(canister.name(), QStringLiteral("Memory"));
    QCOMPARE(canister.logicalId(), Canister::MilkCanister);
    QCOMPARE(canister.calibrationMin(), 5);
    QCOMPARE(canister.color(), QStringLiteral("#abcdef"));
    QCOMPARE(canister.threshold()->currentDecimalGrams(), 800);
    QVERIFY(!m_loader->loadCanister(nullptr, &machine));
}

// Builds two recipes, three steps that belong to them and two that belong to none, then checks
// that each recipe gets its own steps and customizations.
void TestEditorConfigurationLoader::loadRecipes()
{
    LoaderRows rows(*m_fixture);
    // The fixture's own recipes go, so that exactly two are expected below.
    QVERIFY(rows.clearRecipes());
    auto recipeRow = [&rows](QString const &name) {
        return rows.insert(QStringLiteral("Recipe"), { { QStringLiteral("name"), name } });
    };
    auto description = [](QString const &text) { return QVariantMap { { QStringLiteral("description"), text } }; };
    int const first = recipeRow(QStringLiteral("First"));
    int const second = recipeRow(QStringLiteral("Second"));
    int const a = rows.step(InstantTable, 3, description(QStringLiteral("A")), first);
    // B is stored with A's id as well as the recipe's, and the steps are expected in the order A,
    // B.
    int const b = rows.step(InstantTable, 3, description(QStringLiteral("B")), first, a);
    rows.step(InstantTable, 3, description(QStringLiteral("C")), second);
    // Steps no recipe takes.
    rows.step(InstantTable, 3, description(QStringLiteral("Orphan 1")));
    rows.step(InstantTable, 3, description(QStringLiteral("Orphan 2")));
    QVERIFY(a > 0 && b > 0);
    int const customization = rows.insert(QStringLiteral("Customization"),
        { { QStringLiteral("label"), QStringLiteral("Sugar") }, { QStringLiteral("value_type"), 4 },
            { QStringLiteral("step_count"), 5 } });
    // Only the second recipe is linked to the customization; the first has to come back without
    // any.
    QVERIFY(rows.insert(QStringLiteral("Customization_link_Recipe"),
                { { QStringLiteral("id_recipe"), second }, { QStringLiteral("id_customization"), customization } })
        > 0);

    // Owns the customizations that the recipes refer to. It is declared before the recipe
    // pointers, so the recipes are destroyed first.
    QObject owner;
    QList<RecipeCustomization *> const customizations = m_loader->loadCustomizations(&owner);
    QCOMPARE(customizations.size(), 1);
    PhysicalMachine machine;
    QList<Recipe *> recipes = m_loader->loadRecipes(customizations, &machine);
    std::unique_ptr<Recipe> firstRecipe;
    std::unique_ptr<Recipe> secondRecipe;
    // The recipes are taken over before the first check on them, so a failing check does not leak
    // them. An id other than the first recipe's goes to the second pointer; a surplus recipe would
    // replace the one held there, and the size check would report it.
    for (Recipe *recipe : recipes)
        (recipe->dbId() == first ? firstRecipe : secondRecipe).reset(recipe);
    QCOMPARE(recipes.size(), 2);
    QVERIFY(firstRecipe && secondRecipe);

    QCOMPARE(firstRecipe->stepNames(), (QStringList { "A", "B" }));
    QCOMPARE(firstRecipe->preparationStepsConst().at(0)->dbId(), a);
    QCOMPARE(secondRecipe->stepNames(), QStringList { "C" });
    QVERIFY(firstRecipe->customizations().isEmpty());
    QCOMPARE(secondRecipe->customizations(), customizations);
    for (Recipe const *recipe : { firstRecipe.get(), secondRecipe.get() }) {
        // A recipe fresh from the file must not count as edited, although loading has just filled
        // in its steps and customizations.
        QCOMPARE(recipe->status(), DatabaseObject::NotModified);
        for (AbstractPreparationStep const *step : recipe->preparationStepsConst())
            QCOMPARE(step->parent(), recipe);
    }
    // The orphan steps are released: the sanitizer build finds no leak.
}

// Checks calls that depend on the configuration id, and one that reads by an id of its own. The
// ids are compared with those that the fixture reads from the tables.
void TestEditorConfigurationLoader::forwardedOperationsUseTheConfiguration()
{
    // General settings of the edited configuration.
    std::unique_ptr<GeneralSettings> settings(m_loader->loadGeneralSettings());
    QVERIFY(settings);
    QCOMPARE(QString::number(settings->id()),
        m_fixture->value(QStringLiteral("SELECT id_settings FROM General_Settings WHERE id_configuration = 7")));
    // The same loader gets another configuration, and its next call has to follow: the settings
    // must now be those of configuration 12 and not those of 7 again.
    m_loader->setConfigurationId(ConfigurationGroupFixture::SecondConfigurationId);
    settings.reset(m_loader->loadGeneralSettings());
    QVERIFY(settings);
    QCOMPARE(QString::number(settings->id()),
        m_fixture->value(QStringLiteral("SELECT id_settings FROM General_Settings WHERE id_configuration = 12")));

    // Read by its id given first.
    int const beverageId
        = m_fixture->value(QStringLiteral("SELECT MIN(id_product) FROM Product WHERE type = 1")).toInt();
    // The beverage's id is the first argument; the three empty lists after it show that it can be
    // read without the related objects at hand.
    std::unique_ptr<Beverage> beverage(m_loader->loadBeverage(beverageId, {}, {}, {}));
    QVERIFY(beverage);
    QCOMPARE(beverage->dbId(), beverageId);
}

// Runs with a QCoreApplication and no window system, which is enough here, since the tests need
// posted events but no display.
QTEST_GUILESS_MAIN(TestEditorConfigurationLoader)

#include "tst_editorconfigurationloader.moc"
