/*
 * Checks that BeveragesEditor puts translated names and nutritional data where they belong, and
 * that its test dispensings are accepted or refused according to the enabled modules. One GUI
 * manager fixture is shared by the run, while init() writes and opens a new group file and builds
 * a new editor for the catalogue tests. Those tests act through the editor, then check the objects
 * in memory, the file read through sqliteCli, or both. Refusals are provoked with null arguments,
 * unnamed entries and SQLite triggers. testDispensings() destroys the shared environment and
 * builds a machine on a fake board, so it has to run after the others.
 */
#include "ConfigurationGroupFixture.h"
#include "EditorCatalogueFixture.h"
#include "GuiManagerFixture.h"
#include "GuiTestMain.h"
#include "LoadedBoardFixture.h"
#include "SimulatedSlave.h"
#include "TestCoffeeToGo.h"
#include "TestDatabase.h"

#include "AbstractPhysicalLayoutHelper.h"
#include "BeveragesEditor.h"

#include "coffeetogo/CoffeeToGoManager.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/PhysicalMachine.h"
#include "database/ConfigurationGroupDatabase.h"
#include "datamodels/ListModel.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"
#include "product/CoffeeToGoProduct.h"
#include "product/NutritionalInformation.h"
#include "product/ProductFilter.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"
#include "recipes/WaterOnlyPreparationStep.h"
#include "translation/TranslationsManager.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace tst_beverageseditornames {

// The language made current in init(); names are edited in the current language and read back in
// this one, so both have to stay the same.
QLocale::Language const French = QLocale::French;
// The two selection numbers are used both to set up the simulated units and to fill the products
// sent to them, so that a product finds its counterpart.
int const SnackSelection = 11;
int const CoffeeToGoSelection = 21;

// The string types a name could wrongly land in. productNames() walks this list, skips the
// expected type and checks that the remaining six did not take the text.
QList<int> const NameTypes { TypedString::BeveragesNames, TypedString::SnacksNames, TypedString::PromotionsNames,
    TypedString::CoffeeToGoNames, TypedString::UpsellingNames, TypedString::CanisterProductsNames,
    TypedString::ProductFilterTitle };

} // namespace tst_beverageseditornames

using namespace tst_beverageseditornames;

// Qt Test runs the private slots in the order they are declared, and calls init() and cleanup()
// around each data row too. State that must not leak between rows therefore lives in the group
// file and the editor, both replaced by init().
class TestBeveragesEditorNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void productNames_data();
    void productNames();
    void unknownKindAndOtherNames();
    void nutritionLoadAndSave();
    void nutritionNewId_data();
    void nutritionNewId();
    void nutritionDeleteAndReload();
    // Keep this pair last: the test resets m_fixture and init() does not build it again, so a
    // catalogue test declared after it would dereference a null fixture.
    void testDispensings_data();
    void testDispensings();

private:
    BeveragesEditor *editor() const { return m_editor.get(); }
    // Looked up through the current group on each call instead of being kept, because init() makes
    // another group current for each case.
    TranslationsManager *translations() const
    {
        return m_fixture->configurationManager()->configurationGroup()->translationsManager();
    }
    // Reads the first value that sqliteCli returns for the group file. When there is no output,
    // value(0) falls back to an empty string and the count is 0.
    int count(QString const &statement) const { return sqliteCli(m_groupFile, statement).value(0).toInt(); }
    // A write through the group's own connection, which holds the file.
    bool execute(QString const &statement) const
    {
        QSqlQuery query(m_fixture->configurationManager()->configurationGroup()->database()->db());
        return query.exec(statement);
    }
    // Null once testDispensings() has run, which is why cleanup() tests it.
    std::unique_ptr<GuiManagerFixture> m_fixture;
    std::unique_ptr<BeveragesEditor> m_editor;
    QString m_groupFile;
    // Number of group files written so far; it makes the file names differ, so no case reopens the
    // file of an earlier one.
    int m_groups = 0;
};

void TestBeveragesEditorNames::initTestCase()
{
    m_fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(m_fixture->isReady());
}

// Prepares a catalogue test in a fixed order: write the file, create the editor, open group and
// configuration, choose the language, then show the editor and wait for its lists. A failed check
// here makes Qt Test skip the test function, so the tests can rely on a loaded editor.
void TestBeveragesEditorNames::init()
{
    // The test dispensings bring their own environment.
    if (QByteArray(QTest::currentTestFunction()) == "testDispensings")
        return;
    // A fresh group per case, made current after the editor follows the manager.
    ConfigurationManager *configurations = m_fixture->configurationManager();
    ConfigurationGroupFixture group;
    group.modelName = m_fixture->environment()->databaseModelName();
    group.loadable = true;
    group.products = 12;
    // The canisters on distinct logical ids (3 onward), each on the first pump.
    group.statements = EditorCatalogueFixture::canistersOnFirstPump();
    // The counter is raised before use: the first case gets Names1.sqlite, the second
    // Names2.sqlite, and the five rows of productNames() take five files.
    m_groupFile = configurations->configurationGroupsFolder() + QStringLiteral("Names%1.sqlite").arg(++m_groups);
    QString error;
    QVERIFY2(group.writePlain(m_groupFile, &error), qPrintable(error));
    m_editor = std::make_unique<BeveragesEditor>(new AbstractPhysicalLayoutHelper);
    m_editor->initialize();
    QVERIFY(configurations->setConfigurationGroup(m_groupFile));
    QVERIFY(configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
    QVERIFY(m_editor->configurationOpened());
    // The offered languages are set before one of them is made current. The comparison that
    // follows stops the case if the switch did not take, since later checks would then read
    // another language than the one edited.
    m_fixture->setLanguages({ 31, 37 }, 31, 31);
    m_fixture->manager()->setCurrentLanguageFromId(French);
    QCOMPARE(m_fixture->manager()->currentLanguage()->language(), French);
    m_editor->setVisible(true);
    QVERIFY(m_editor->productsAndRecipesLoaded());
}

// Drops the case's editor but keeps the shared fixture for the next case.
void TestBeveragesEditorNames::cleanup()
{
    m_editor.reset();
    if (!m_fixture)
        return;
    // Deferred deletions wait for an event loop, and none is running between the tests. Delivering
    // them here keeps objects of the finished case from living on into the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The editor goes before the fixture whose managers it works with. Both resets are harmless when
// testDispensings() has already emptied the pointers.
void TestBeveragesEditorNames::cleanupTestCase()
{
    m_editor.reset();
    m_fixture.reset();
}

// Pairs a product type with the string type its name has to be stored under. Beverages and special
// products share BeveragesNames; the other three have a string type of their own.
void TestBeveragesEditorNames::productNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("stringType");
    QTest::newRow("beverage") << int(Product::BeverageType) << int(TypedString::BeveragesNames);
    QTest::newRow("special product") << int(Product::SpecialType) << int(TypedString::BeveragesNames);
    QTest::newRow("promotion") << int(Product::PromotionType) << int(TypedString::PromotionsNames);
    QTest::newRow("coffee to go") << int(Product::CoffeeToGoType) << int(TypedString::CoffeeToGoNames);
    QTest::newRow("upselling") << int(Product::UpsellingType) << int(TypedString::UpsellingNames);
}

// Takes the first product of the type through four stages: the same text, a new text, discard, and
// save. The status shows whether the editor saw a change, the translations show where it went.
void TestBeveragesEditorNames::productNames()
{
    QFETCH(int, type);
    QFETCH(int, stringType);
    ListModel *model = editor()->listModelByType(type);
    QVERIFY(model && model->rowCount() > 0);
    auto *product = qobject_cast<Product *>(model->at(0));
    QVERIFY(editor()->selectProduct(product));
    // The product's own name is the key of its translations, so it is read once and used for the
    // lookups in all stages.
    QString const key = product->name();
    auto const kind = TypedString::StringType(stringType);
    QString const stored = translations()->translate(key, French, kind);

    // The stored text again changes nothing.
    editor()->setCurrentProductTranslatedName(stored, type);
    QCOMPARE(product->status(), DatabaseObject::NotModified);

    // The type number is part of the text, so it differs from row to row and cannot be mistaken
    // for a name already in the group.
    QString const text = QStringLiteral("Nom en français %1").arg(type);
    editor()->setCurrentProductTranslatedName(text, type);
    QCOMPARE(product->status(), DatabaseObject::Modified);
    QCOMPARE(translations()->translate(key, French, kind), text);
    // Only the kind's own string type and the current language took it.
    for (int other : NameTypes) {
        if (other != stringType)
            QVERIFY(translations()->translate(key, French, TypedString::StringType(other)) != text);
    }
    // The English text under the same key and string type must stay as it was, because the edit
    // applies to the current language alone.
    QVERIFY(translations()->translate(key, QLocale::English, kind) != text);

    // Discarding the product drops the translation; saving stores it.
    QVERIFY(editor()->discardCurrentProduct(type));
    QCOMPARE(translations()->translate(key, French, kind), stored);
    // The product is selected and edited again, because the discard above took the first edit away
    // and there would be nothing to save.
    QVERIFY(editor()->selectProduct(product));
    editor()->setCurrentProductTranslatedName(text, type);
    // The group's quick-selection codes are all taken: a beverage save is refused before any write.
    if (type == Product::BeverageType)
        return;
    QVERIFY(editor()->saveCurrentProduct(type));
    // Discarding the pending translations after the save separates stored from merely edited text:
    // a translation still waiting to be written would be lost here and the comparison below would
    // fail.
    QVERIFY(translations()->discard());
    QCOMPARE(translations()->translate(key, French, kind), text);
}

// Covers the calls that must leave the strings alone, then the two name setters that do not go by
// product type: canister products and filters.
void TestBeveragesEditorNames::unknownKindAndOtherNames()
{
    auto *beverage = qobject_cast<Beverage *>(editor()->beverages()->at(0));
    QVERIFY(editor()->selectBeverage(beverage));
    // The number of typed strings serves as the witness: a call that stored a text under a new key
    // or type would raise it, even where the test does not look.
    int const strings = translations()->typedStrings().size();
    // None of these four values may lead to a write. The snack type is among them although
    // SnacksNames exists, so a snack's name is not changed through this setter.
    for (int type : { int(Product::AnyType), -1, 7, int(Product::SnackType) })
        editor()->setCurrentProductTranslatedName(QStringLiteral("Rien"), type);
    QCOMPARE(translations()->typedStrings().size(), strings);
    QCOMPARE(beverage->status(), DatabaseObject::NotModified);
    QVERIFY(translations()->translate(beverage->name(), French, TypedString::BeveragesNames) != QLatin1String("Rien"));

    // Canister products: their own string type.
    editor()->setCurrentCanisterProductTranslatedName(QStringLiteral("Sans sélection"));
    QCOMPARE(translations()->typedStrings().size(), strings);
    QVERIFY(editor()->selectCanisterProduct(0));
    CanisterProduct *ingredient = editor()->selectedCanisterProduct();
    QVERIFY(ingredient);
    editor()->setCurrentCanisterProductTranslatedName(QStringLiteral("Café moulu"));
    QCOMPARE(ingredient->status(), DatabaseObject::Modified);
    QCOMPARE(translations()->translate(ingredient->name(), French, TypedString::CanisterProductsNames),
        QStringLiteral("Café moulu"));
    QVERIFY(translations()->translate(ingredient->name(), French, TypedString::BeveragesNames)
        != QLatin1String("Café moulu"));

    // A filter announces its translated name instead of a status.
    ProductFilter filter(QStringLiteral("Sans lactose"), QUrl());
    QSignalSpy announced(&filter, &ProductFilter::nameChanged);
    // The null filter comes first and the spy is read after both calls, so the single signal
    // counted belongs to the second call, the one that was given a filter.
    editor()->setCurrentProductFilterTranslatedName(QStringLiteral("Senza lattosio"), nullptr);
    editor()->setCurrentProductFilterTranslatedName(QStringLiteral("Senza lattosio"), &filter);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(translations()->translate(filter.name(), French, TypedString::ProductFilterTitle),
        QStringLiteral("Senza lattosio"));
    // Repeating the stored text is not a change, so the signal count stays at 1.
    editor()->setCurrentProductFilterTranslatedName(QStringLiteral("Senza lattosio"), &filter);
    QCOMPARE(announced.count(), 1);
}

// Follows the first canister's nutritional list from the file into memory and back, then checks
// that a list with one bad entry is refused as a whole and that null arguments give false.
void TestBeveragesEditorNames::nutritionLoadAndSave()
{
    QList<Canister *> const canisters = editor()->canisterList();
    QVERIFY(!canisters.isEmpty());
    Canister *canister = canisters.first();
    int const stored
        = count(QStringLiteral("SELECT COUNT(*) FROM Canister_Product_link_Nutritional WHERE id_canister_product = %1")
                    .arg(canister->productId()));
    // With no stored rows the size check after loading would hold for an empty list as well, so at
    // least one row is required first.
    QVERIFY(stored > 0);
    QVERIFY(editor()->loadNutritionalInformation(canister));
    QVERIFY(canister->nutritionalInformationList().size() >= stored);

    // A valid list is written to the catalogue.
    NutritionalInformation *entry = canister->nutritionalInformationList().first();
    entry->setName(QStringLiteral("Glucides"));
    QVERIFY(editor()->saveNutritionalInformationData(canister));
    // The name is read back from the file and not from the entry, which already held the new text
    // before the save.
    QCOMPARE(sqliteCli(m_groupFile,
                 QStringLiteral("SELECT name FROM Nutritional_information WHERE id_nutritional = %1").arg(entry->id()))
                 .value(0),
        QStringLiteral("Glucides"));

    // An entry without a name refuses the whole list, and nothing is written.
    entry->setName(QStringLiteral("Sucres"));
    auto *unnamed = new NutritionalInformation(990, 1, QStringLiteral("g"), QString());
    canister->addNutritionalInformation(unnamed);
    QVERIFY(!editor()->saveNutritionalInformationData(canister));
    QVERIFY(!editor()->saveNutritionalInformationData(nullptr));
    QCOMPARE(sqliteCli(m_groupFile,
                 QStringLiteral("SELECT name FROM Nutritional_information WHERE id_nutritional = %1").arg(entry->id()))
                 .value(0),
        QStringLiteral("Glucides"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Nutritional_information WHERE id_nutritional = 990")), 0);
    // Loading again must still succeed after the refused save.
    QVERIFY(editor()->loadNutritionalInformation(canister));

    // The fixed nutritional kinds of snacks, found in the catalogue.
    QStringList ids;
    for (int id : Snack::NutritionalId)
        ids.append(QString::number(id));
    // True only when the whole set is present. Loading a snack has to give the same answer, so a
    // catalogue that lacks even one kind must make it fail.
    bool const catalogued
        = count(QStringLiteral("SELECT COUNT(*) FROM Nutritional_information WHERE id_nutritional IN (%1)")
                    .arg(ids.join(QLatin1Char(','))))
        == Snack::NutritionalId.size();
    Snack snack;
    QCOMPARE(editor()->loadSnackNutritionalInformation(&snack), catalogued);
    if (catalogued)
        QCOMPARE(snack.nutritionalInformationList().size(), Snack::NutritionalId.size());
    QVERIFY(!editor()->loadSnackNutritionalInformation(nullptr));
    QVERIFY(!editor()->loadCoffeeToGoNutritionalInformation(nullptr));
    QVERIFY(!editor()->loadCanisterProductNutritionalInformation(nullptr));
    QVERIFY(!editor()->loadNutritionalInformation(nullptr));
}

// The new id is the highest id plus one, or 0 for an empty list. With 0, 1 and 4 the result is 5,
// not the free 2 in the gap and not the entry count 3.
void TestBeveragesEditorNames::nutritionNewId_data()
{
    QTest::addColumn<QList<int>>("firstIds");
    QTest::addColumn<int>("expected");
    QTest::newRow("entries 0, 1 and 4") << QList<int> { 0, 1, 4 } << 5;
    QTest::newRow("no entries") << QList<int>() << 0;
}

// Adds a nutritional kind three times: once successfully, once with an id already in the
// catalogue, and once with a value row the file refuses. Both failures must leave the file and the
// canister lists as they were.
void TestBeveragesEditorNames::nutritionNewId()
{
    QFETCH(QList<int>, firstIds);
    QFETCH(int, expected);
    QList<Canister *> const canisters = editor()->canisterList();
    QVERIFY(canisters.size() >= 2);
    // The first canister alone decides: another one holds a larger id.
    Canister *first = canisters.first();
    first->clearNutritionalInformation();
    for (int id : firstIds)
        first->addNutritionalInformation(new NutritionalInformation(id, 1, QStringLiteral("g"), QStringLiteral("n")));
    // This canister holds 45 in the first row and 40 in the second. Were it taken into account,
    // the new id would be 46 or 41 instead of the expected 5 or 0.
    canisters.at(1)->addNutritionalInformation(
        new NutritionalInformation(expected + 40, 1, QStringLiteral("g"), QStringLiteral("n")));
    QString const catalogueRow
        = QStringLiteral("SELECT COUNT(*) FROM Nutritional_information WHERE id_nutritional = %1").arg(expected);
    // Frees the expected id in the file, value rows first and then the kind they refer to. A
    // leftover row with that id would make the first call fail like the second.
    sqliteCli(m_groupFile,
        QStringLiteral("DELETE FROM Canister_Product_link_Nutritional WHERE id_nutritional = %1").arg(expected));
    sqliteCli(
        m_groupFile, QStringLiteral("DELETE FROM Nutritional_information WHERE id_nutritional = %1").arg(expected));
    QCOMPARE(count(catalogueRow), 0);

    QVERIFY(editor()->addNewNutritionalInformationData());
    QCOMPARE(count(catalogueRow), 1);
    // A set, because canisters may share a product: the value rows are counted per product, while
    // the entries in memory are counted per canister.
    QSet<int> products;
    for (Canister *canister : canisters) {
        int held = 0;
        for (NutritionalInformation *entry : canister->nutritionalInformationList()) {
            if (entry->id() == expected) {
                ++held;
                QCOMPARE(entry->value().toInt(), 0);
            }
        }
        // Exactly one entry per canister: 0 would mean a canister was passed over, 2 that it was
        // served twice.
        QCOMPARE(held, 1);
        products.insert(canister->productId());
    }
    // One value row per canister product.
    for (int product : qAsConst(products)) {
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Canister_Product_link_Nutritional WHERE "
                                      "id_canister_product = %1 AND id_nutritional = %2")
                           .arg(product)
                           .arg(expected)),
            1);
    }

    // The same id again: the catalogue refuses it and no canister changes.
    QList<int> sizes;
    for (Canister *canister : canisters)
        sizes.append(canister->nutritionalInformationList().size());
    // After the success the first list held 0, 1, 4 and 5 and would lead to 6. Putting the
    // starting ids back makes the editor compute 5 again, which the catalogue now contains.
    first->clearNutritionalInformation();
    for (int id : firstIds)
        first->addNutritionalInformation(new NutritionalInformation(id, 1, QStringLiteral("g"), QStringLiteral("n")));
    // The first list was just rebuilt, so its size noted above no longer applies.
    sizes[0] = first->nutritionalInformationList().size();
    QVERIFY(!editor()->addNewNutritionalInformationData());
    for (int i = 0; i < canisters.size(); ++i)
        QCOMPARE(canisters.at(i)->nutritionalInformationList().size(), sizes.at(i));
    QCOMPARE(count(catalogueRow), 1);

    // A value row refused: neither the kind nor any value row is stored, and no canister changes.
    int const next = expected + 41;
    first->addNutritionalInformation(new NutritionalInformation(next - 1, 1, QStringLiteral("g"), QStringLiteral("n")));
    sizes[0] = first->nutritionalInformationList().size();
    QString const nextRow
        = QStringLiteral("SELECT COUNT(*) FROM Nutritional_information WHERE id_nutritional = %1").arg(next);
    QString const nextValues
        = QStringLiteral("SELECT COUNT(*) FROM Canister_Product_link_Nutritional WHERE id_nutritional = %1").arg(next);
    QCOMPARE(count(nextRow), 0);
    // The trigger fires just for the product of the last canister, so rows for other products are
    // still accepted. RAISE(ABORT) undoes the failing statement alone; the zero counts below
    // therefore also require that inserts made earlier in the same attempt are taken back.
    QVERIFY(execute(QStringLiteral("CREATE TRIGGER refuse_values BEFORE INSERT ON Canister_Product_link_Nutritional "
                                   "WHEN NEW.id_canister_product = %1 BEGIN SELECT RAISE(ABORT, 'refused by the "
                                   "test'); END")
                        .arg(canisters.last()->productId())));
    QVERIFY(!editor()->addNewNutritionalInformationData());
    for (int i = 0; i < canisters.size(); ++i)
        QCOMPARE(canisters.at(i)->nutritionalInformationList().size(), sizes.at(i));
    QCOMPARE(count(nextRow), 0);
    QCOMPARE(count(nextValues), 0);
}

// Deletes a kind that the first canister holds, first against a trigger and then without it, and
// ends with the two answers of the reload.
void TestBeveragesEditorNames::nutritionDeleteAndReload()
{
    QList<Canister *> const canisters = editor()->canisterList();
    QVERIFY(!canisters.isEmpty());
    QVERIFY(!canisters.first()->nutritionalInformationList().isEmpty());
    int const id = canisters.first()->nutritionalInformationList().first()->id();
    QString const catalogueRow
        = QStringLiteral("SELECT COUNT(*) FROM Nutritional_information WHERE id_nutritional = %1").arg(id);
    QCOMPARE(count(catalogueRow), 1);

    // Refused by the file: every canister keeps its entries.
    QVERIFY(execute(QStringLiteral("CREATE TRIGGER keep_nutrition BEFORE DELETE ON Nutritional_information BEGIN "
                                   "SELECT RAISE(ABORT, 'refused by the test'); END")));
    // The file is what decides: when its delete fails, the entries in memory must not have been
    // removed already.
    QVERIFY(!editor()->deleteNutritionalInformationData(id));
    bool kept = false;
    for (NutritionalInformation *entry : canisters.first()->nutritionalInformationList())
        kept = kept || entry->id() == id;
    QVERIFY(kept);
    // Without this the delete that follows would be refused too.
    QVERIFY(execute(QStringLiteral("DROP TRIGGER keep_nutrition")));

    QVERIFY(editor()->deleteNutritionalInformationData(id));
    QCOMPARE(count(catalogueRow), 0);
    // Runs pending deferred deletions before the lists are walked, so that an entry removed late
    // would not go unnoticed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (Canister *canister : canisters) {
        for (NutritionalInformation *entry : canister->nutritionalInformationList())
            QVERIFY(entry->id() != id);
    }

    // The canister products with entries reload theirs; with none anywhere the answer is false.
    ListModel *model = editor()->canisterProducts();
    QVERIFY(model->rowCount() > 0);
    auto *product = qobject_cast<CanisterProduct *>(model->at(0));
    // The reload answers true only if some product has entries, so the first product is loaded
    // when its list is still empty.
    if (product->nutritionalInformationList().isEmpty())
        QVERIFY(editor()->loadCanisterProductNutritionalInformation(product));
    QVERIFY(!product->nutritionalInformationList().isEmpty());
    QVERIFY(editor()->reloadCanisterProductsNutritionalInformation());
    // Emptying the list of each row leaves the reload nothing to do, which is the case that must
    // give false.
    for (int row = 0; row < model->rowCount(); ++row)
        qobject_cast<CanisterProduct *>(model->at(row))->clearNutritionalInformation();
    QVERIFY(!editor()->reloadCanisterProductsNutritionalInformation());
}

// The flag is also the expected return value of the four dispensing calls.
void TestBeveragesEditorNames::testDispensings_data()
{
    QTest::addColumn<bool>("modulesOn");
    QTest::newRow("machine module on") << true;
    QTest::newRow("machine module off") << false;
}

// Sends a beverage, a special product, a snack and a coffee-to-go product in turn, bringing the
// machine back to idle in between. With the modules off, the same calls must return false and send
// nothing to the board.
void TestBeveragesEditorNames::testDispensings()
{
    QFETCH(bool, modulesOn);
    // The names' environment goes; the machine on the fake actuator board takes its place.
    m_editor.reset();
    m_fixture.reset();
    LoadedBoardFixture::Options options;
    options.coreModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule
        | CoreEnvironment::MultiMachinesModule | CoreEnvironment::CoffeeToGoModule;
    LoadedBoardFixture board(options);
    QVERIFY2(board.group->isReady(), qPrintable(board.group->error()));
    Machine *machine = board.machine();
    machine->setIsBoilerFilled(true);
    board.settle();
    BeveragesEditor editor(new AbstractPhysicalLayoutHelper);

    // A beverage of one water step.
    Pump hotWater;
    hotWater.setLogicalId(InputsOutputs::LogicalPumpId(2));
    Pump const *pump = &hotWater;
    Recipe recipe;
    auto *water = new WaterOnlyPreparationStep(pump, pump->logicalId(), &recipe);
    water->setDoseFromVolume(40);
    QVERIFY(recipe.addPreparationStep(water));
    Beverage drink;
    QVERIFY(drink.setRecipe(&recipe));
    Beverage *beverage = &drink;
    SpecialProduct justCup;
    SpecialProduct *special = &justCup;
    MultiMachines::SlaveMachinesManager *slaves = machine->slaveMachinesManager();
    CoffeeToGoMachine::CoffeeToGoManager *coffeeToGo = machine->coffeeToGoManager();
    QVERIFY(slaves && coffeeToGo);
    slaves->setEnabled(true);
    // Offers the snack's selection on the first slave machine; the snack below carries the same
    // slave number and selection.
    installSimulatedSlave(slaves, MultiMachines::BaseSlaveMachine::FirstSlaveMachine, { { SnackSelection, 1 } });
    coffeeToGo->setEnabled(true);
    attachTestCoffeeToGo(coffeeToGo, { { CoffeeToGoSelection, true } }, false);
    Snack snack;
    snack.setPlanogramId(SnackSelection);
    snack.setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::FirstSlaveMachine);
    CoffeeToGoProduct cup;
    cup.setPlanogramId(CoffeeToGoSelection);
    // The modules are on while the managers are fetched and the simulated units attached, and are
    // switched off only now. The multi-machines module stays on, so the snack is refused although
    // its slave machine is still enabled.
    if (!modulesOn) {
        board.group->environment()->setCoreModuleEnabled(CoreEnvironment::MachineModule, false);
        board.group->environment()->setCoreModuleEnabled(CoreEnvironment::CoffeeToGoModule, false);
    }
    // Processes events for up to 20 seconds until the machine stops dispensing, and gives false on
    // a timeout, which fails the QVERIFY around the call.
    auto idle = [machine] { return QTest::qWaitFor([machine] { return !machine->isErogating(); }, 20000); };

    // The beverage's recipe reaches the board.
    QCOMPARE(editor.erogateTestBeverageOfType(
                 AbstractErogationProtocol::ErogationTestComplete, beverage, beverage->recipe()),
        modulesOn);
    if (modulesOn)
        QTRY_VERIFY_WITH_TIMEOUT(!board.bench.commandsSent().isEmpty(), 20000);
    else
        QVERIFY(!machine->isErogating());
    // Ends the dispensing by clearing the flag instead of waiting for the drink to finish. Idle is
    // then confirmed and the board settled, so that the next product does not meet a busy machine.
    machine->erogationManager()->setIsErogating(false);
    QVERIFY(idle());
    board.settle();

    // A special product on the board.
    QCOMPARE(editor.erogateTestSpecialProduct(special), modulesOn);
    if (modulesOn)
        QTRY_VERIFY_WITH_TIMEOUT(!board.bench.commandsSent().isEmpty(), 20000);
    machine->erogationManager()->setIsErogating(false);
    QVERIFY(idle());
    board.settle();

    // A snack through the simulated slave machine, a coffee-to-go product through the simulated unit.
    QCOMPARE(editor.erogateTestSnackProduct(&snack), modulesOn);
    machine->erogationManager()->setIsErogating(false);
    QVERIFY(idle());
    QCOMPARE(editor.erogateTestCoffeeToGoProduct(&cup), modulesOn);
    // Checked after the four refused calls, so an empty list covers them together.
    if (!modulesOn)
        QCOMPARE(board.bench.commandsSent(), QList<int>());

    // Nothing to dispense is refused.
    QVERIFY(!editor.erogateTestBeverageOfType(AbstractErogationProtocol::ErogationTestComplete, beverage, nullptr));
    QVERIFY(!editor.erogateTestSpecialProduct(nullptr));
    QVERIFY(!editor.erogateTestSnackProduct(nullptr));
    QVERIFY(!editor.erogateTestCoffeeToGoProduct(nullptr));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included at
// its end.
ZT_GUI_TEST_MAIN(TestBeveragesEditorNames)
#include "tst_beverageseditornames.moc"
