/*
 * Runs the editor's calls for recipe customisations against a small configuration group kept in an
 * SQLite file, then checks the objects in memory and the rows read back with SQL. Before a test or
 * data row starts, a new group is opened and a scripted factory is handed to the editor; the core
 * environment behind it stays up between tests. The sweep tests follow one order: empty the log of
 * written recipes, run the sweep, then compare the rows logged since. Machine flags, model subtype
 * and edition are global settings that decide which kinds are offered, so tests set them before
 * asking for a row, and the common clean-up sets the subtype and edition back.
 */
#include "CustomizationsGroup.h"
#include "EditorCatalogueFixture.h"
#include "LogCatcher.h"
#include "TestCustomizationFactory.h"
#include "TestDatabase.h"

#include "BeveragesEditor.h"
#include "preselection/Preselection.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/CoreSettings.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/CustomizationSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "datamodels/ListModel.h"
#include "envvar/EnvVars.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "quickselection/QuickSelectionManager.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/PreparationStepAdjustment.h"
#include "recipes/Recipe.h"
#include "translation/TranslationsManager.h"
#include "translation/Translator.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using RC = RecipeCustomization;
using Making = TestCustomizationFactory::Making;
namespace EnvVars = zttools::envvar::EnvVars;

namespace tst_beverageseditorcustomizations {

// Turns the kinds into their enum numbers joined by commas, so one string comparison covers
// content and order, and a failure prints both lists in full. An empty list gives an empty string.
QString types(QList<RC::CustomizationType> const &list)
{
    QStringList names;
    for (RC::CustomizationType type : list)
        names.append(QString::number(type));
    return names.join(QLatin1Char(','));
}

// A recipe of that many dry-sugar steps carrying customisations of the types.
std::unique_ptr<Recipe> memoryRecipe(int steps, QList<RC::CustomizationType> const &kinds = {})
{
    // The recipe lives in memory only: it has no row in the group file and is not in the editor's
    // list, so the checks made on it depend on its steps and kinds alone.
    auto recipe = std::make_unique<Recipe>();
    // The cast gives the null a type, which settles the constructor to the one taking a Pump
    // pointer. With a count of 0 the loop adds nothing, which gives the "no steps" recipe.
    for (int s = 0; s < steps; ++s)
        recipe->addPreparationStep(new DrySugarPreparationStep(static_cast<Pump const *>(nullptr)), nullptr, true);
    // Each kind gets the same numbers, as the tests using this recipe vary only how many steps
    // there are and which kinds are present.
    for (RC::CustomizationType type : kinds) {
        recipe->addCustomization(
            new RC(type, RC::typeToString(type), 3, 1, 1, 0.f, 0, RC::DosageAdjustment, RC::IconStrength, 0, 0));
    }
    return recipe;
}

// Makes the database itself refuse a new preparation step. In SQLite, ABORT undoes the refused
// statement but leaves an open transaction open, so rows written just before it go away only if
// the code that is storing the step rolls back. The trigger stays in the file until it is dropped
// by name.
QString const FailStepInserts = QStringLiteral(
    "CREATE TRIGGER fail_step_insert BEFORE INSERT ON Preparation_Step BEGIN SELECT RAISE(ABORT, 'refused'); END");

} // namespace tst_beverageseditorcustomizations

using namespace tst_beverageseditorcustomizations;

// The recipe customisations of the editor: which kinds the machine offers, the checks and the creation through the
// model's factory, the translated name and the sweeps over every recipe and beverage, read back from the group file.
class TestBeveragesEditorCustomizations : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase() and cleanupTestCase() run once, init() and
    // cleanup() run around each data row, and a slot ending in _data fills the table for the test
    // of the same name.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void supportedKinds_data();
    void supportedKinds();
    void templatePerModel_data();
    void templatePerModel();
    void offeredNamesAndRows();
    void canAddCustomization_data();
    void canAddCustomization();
    void createCustomization_data();
    void createCustomization();
    void createStoresTheAddedStep();
    void createWithoutRecipeOrFactory();
    void translatedName();
    void anyRecipeCustomizations();
    void removeAllRecipeCustomizations_data();
    void removeAllRecipeCustomizations();
    void updateAllRecipeOwnCup_data();
    void updateAllRecipeOwnCup();
    void resetAllRecipeCustomizationSteps_data();
    void resetAllRecipeCustomizationSteps();
    void applySugarPreselection_data();
    void applySugarPreselection();
    void sugarPreselectionLetsEventsRun_data();
    void sugarPreselectionLetsEventsRun();
    void applyUpsellingToAllBeverages();
    void sweepsAnswerRefusals_data();
    void sweepsAnswerRefusals();

private:
    // Needs m_fixture to be set, as do the accessors below that go through it. templatePerModel()
    // leaves it null for a while and uses its own local fixture's editor during that time.
    BeveragesEditor *editor() const { return m_fixture->editor(); }
    // Looks the recipe up in the list on each call, so the pointer is fresh after a reload. Rows
    // follow the order of the ids, which is what makes them comparable with recipeIds() and
    // writtenRows().
    Recipe *recipeAt(int row) const { return qobject_cast<Recipe *>(editor()->recipes()->at(row)); }
    // Dereferences the configuration, so it must not be called once the configuration group has
    // been reset, as in the "none" rows of supportedKinds().
    PhysicalMachine *machine() const { return editor()->configuration()->physicalMachine(); }
    // Gives -1 for a kind that is not offered, and -1 is also the row that asks
    // canAddCustomization() about any kind. A test that means one kind has to make sure the row is
    // not negative.
    int rowOf(RC::CustomizationType type) const { return editor()->customizationTypes().indexOf(type); }
    void open(ConfigurationGroupFixture const &group = customizationsgroup::group(), int recipes = 5);
    // The stored recipes' ids in id order, as the model lists them.
    QList<int> recipeIds() const;
    // The recipes updated since the last call, by row, in order of update and without repeats.
    QList<int> writtenRows();
    // Hides the editor when asked: the catalogue is then not loaded.
    void unloadWhen(bool unloaded);

    // Created once and reused, while the group inside it is opened by init() and closed by
    // cleanup(). It is replaced only by templatePerModel(), which needs another machine model.
    std::unique_ptr<EditorCatalogueFixture> m_fixture;
    // Plain pointer to the factory last given to the editor, used to script what it makes and to
    // read what it was asked. The tests do not delete it; they clear the pointer when the editor
    // gives the factory up or the group is closed.
    TestCustomizationFactory *m_factory = nullptr;
};

// A failure here makes Qt Test skip all the test functions, so none of them runs on an environment
// that did not start.
void TestBeveragesEditorCustomizations::initTestCase()
{
    m_fixture = std::make_unique<EditorCatalogueFixture>();
    QVERIFY(m_fixture->isReady());
}

// A failed check returns from this helper only. When init() is the caller, Qt Test sees the
// failure and skips the test function; a test body that calls open() itself carries on with its
// next line.
void TestBeveragesEditorCustomizations::open(ConfigurationGroupFixture const &group, int recipes)
{
    QVERIFY(m_fixture->open(QStringLiteral("Customizations"), group));
    // A new factory per group starts with an empty list of questions, so the tests can compare the
    // whole list with what they expect.
    m_factory = new TestCustomizationFactory;
    editor()->setRecipeCustomizationFactory(m_factory);
    // Shows that the catalogue is loaded, with the expected number of recipes, before a test asks
    // for one by row.
    QCOMPARE(editor()->recipes()->rowCount(), recipes);
}

void TestBeveragesEditorCustomizations::init() { open(); }

// Reads the group file and not the model, so it also works while the editor is hidden and its
// recipe list is empty. The position of an id in the result is the recipe's row.
QList<int> TestBeveragesEditorCustomizations::recipeIds() const
{
    QList<int> ids;
    for (QString const &id : m_fixture->query(QStringLiteral("SELECT id_recipe FROM Recipe ORDER BY id_recipe")))
        ids.append(id.toInt());
    return ids;
}

// Translates logged ids into rows by their position in recipeIds(). With the ids 11, 12 and 13 in
// the file and 13, 11, 13 in the log, the result is 2, 0: the first write of a recipe fixes its
// place and repeats are dropped. An id no longer in the Recipe table would show up as -1.
QList<int> TestBeveragesEditorCustomizations::writtenRows()
{
    QList<int> const ids = recipeIds();
    QList<int> rows;
    for (QString const &id : m_fixture->query(QStringLiteral("SELECT id FROM written_recipes ORDER BY rowid"))) {
        int const row = ids.indexOf(id.toInt());
        if (!rows.contains(row))
            rows.append(row);
    }
    // Emptying the log makes the next call report later writes only. That is why tests call this
    // function just before a sweep and ignore the result.
    customizationsgroup::execute(m_fixture->groupFile(), QStringLiteral("DELETE FROM written_recipes"));
    return rows;
}

// Does nothing when passed false, so the loaded and unloaded rows of a test can share one body.
// The checks after hiding prove the precondition: a sweep that follows finds no recipe objects in
// the model.
void TestBeveragesEditorCustomizations::unloadWhen(bool unloaded)
{
    if (!unloaded)
        return;
    editor()->setVisible(false);
    QVERIFY(!editor()->productsAndRecipesLoaded());
    QCOMPARE(editor()->recipes()->rowCount(), 0);
}

// Qt Test also calls this after a failed test, which is why the global settings are put back here
// and not at the end of the tests that change them. Left alone, a customer edition or a model
// subtype would change the kinds offered in the next test.
void TestBeveragesEditorCustomizations::cleanup()
{
    m_factory = nullptr;
    m_fixture->close();
    EnvVars::ModelNewFenzoTossani.set(false);
    hardwareSettings()->setModelSubtype(HardwareSettings::SubtypeUndefined);
    // Some rows of canAddCustomization() lower this to 2, which would make recipes in later tests
    // count as full.
    hardwareSettings()->maxStepsPerRecipe = 7;
}

void TestBeveragesEditorCustomizations::cleanupTestCase() { m_fixture.reset(); }

// The expected lists hold enum numbers in the order in which the editor offers them, so a kind at
// the wrong place fails as well as a missing one. The first row is the base; the others show what
// one setting adds or takes away.
void TestBeveragesEditorCustomizations::supportedKinds_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<QString>("offered");

    // Flags of the machine: "semi" semi-automatic, "dual" dual cup, "multi" multi-cup, "tossani" the customer
    // edition, "sensor" the cup sensor on, "choose" the customer chooses where the cup goes, "espresso" a recipe with
    // an espresso step selected, "grinder" the new grinder calibration, "none" no configuration.
    int const none = HardwareSettings::SubtypeUndefined;
    QTest::newRow("plain") << "" << none << "0,2,4,6,5,1,23,25,26";
    // Compared with the plain row, 4, 23 and 26 are gone. The 4 is Sugar, and the "sugar not
    // offered" row of applySugarPreselection() relies on that.
    QTest::newRow("semi-automatic") << "semi" << none << "0,2,6,5,1,25";
    // Dual cup adds nothing here; templatePerModel() has the model for which it adds 22.
    QTest::newRow("dual cup is not offered outside its template") << "dual" << none << "0,2,4,6,5,1,23,25,26";
    // Multi-cup adds 24 and removes nothing.
    QTest::newRow("multi-cup") << "multi" << none << "0,2,4,6,5,1,23,24,25,26";
    QTest::newRow("customer edition") << "tossani" << none << "0,2,4,6,5,1";
    // Only 23 disappears, the same as when the customer chooses the delivery.
    QTest::newRow("cup sensor") << "sensor" << none << "0,2,4,6,5,1,25,26";
    QTest::newRow("customer chooses the delivery") << "choose" << none << "0,2,4,6,5,1,25,26";
    // Only 0 disappears, and it takes two conditions: an espresso step in the selected recipe and
    // the old calibration. The next row has the same recipe with the new calibration and gets 0
    // back.
    QTest::newRow("espresso recipe, old grinder calibration") << "espresso" << none << "2,4,6,5,1,23,25,26";
    QTest::newRow("espresso recipe, new grinder calibration") << "espresso,grinder" << none << "0,2,4,6,5,1,23,25,26";
    QTest::newRow("syrup variant of the model")
        << "" << int(HardwareSettings::SubtypeNewFenzoTossani) << "0,2,4,6,5,1,12,23,25,26";
    // A syrup subtype counts only together with its own model: 12 is added in the row above and
    // not here, while templatePerModel() shows this subtype adding it on the other model.
    QTest::newRow("other model's syrup variant")
        << "" << int(HardwareSettings::SubtypeVeltaMiravelTossani) << "0,2,4,6,5,1,23,25,26";
    // Without a configuration the list is the same as for a semi-automatic machine. The model
    // subtype and the customer edition still count, as the next two rows show by adding 12 and by
    // removing 25.
    QTest::newRow("no configuration") << "none" << none << "0,2,6,5,1,25";
    QTest::newRow("no configuration, syrup variant")
        << "none" << int(HardwareSettings::SubtypeNewFenzoTossani) << "0,2,6,5,1,12,25";
    QTest::newRow("no configuration, customer edition") << "none,tossani" << none << "0,2,6,5,1";
}

void TestBeveragesEditorCustomizations::supportedKinds()
{
    QFETCH(QString, setup);
    QFETCH(int, subtype);
    QFETCH(QString, offered);
    // Skipping empty parts turns an empty setup into no flags at all, instead of one flag with an
    // empty name.
    QStringList const flags = setup.split(QLatin1Char(','), Qt::SkipEmptyParts);
    hardwareSettings()->setModelSubtype(HardwareSettings::MachineModelSubtype(subtype));
    EnvVars::ModelNewFenzoTossani.set(flags.contains(QLatin1String("tossani")));
    // The branch avoids machine() and the recipe rows altogether, because both need the
    // configuration that has just been reset.
    if (flags.contains(QLatin1String("none"))) {
        QVERIFY(m_fixture->manager()->resetConfigurationGroup());
        QVERIFY(!editor()->configuration());
    } else {
        // Each flag is written as true or false, not only when it is named, so a row does not
        // depend on the values the group was created with.
        machine()->setIsSemiautomatic(flags.contains(QLatin1String("semi")));
        machine()->setHasDualCup(flags.contains(QLatin1String("dual")));
        machine()->setHasMulticup(flags.contains(QLatin1String("multi")));
        machine()->setCupSensorMode(
            flags.contains(QLatin1String("sensor")) ? PhysicalMachine::CupSensorON : PhysicalMachine::CupSensorOFF);
        editor()->configuration()->machineSettings()->cupDispenserSettings()->setChooseWhereDelivery(
            flags.contains(QLatin1String("choose")));
        // The new calibration is reached through two settings, the volumetric doser and the brewer
        // type. The comparison below confirms that the pair really switches it before the list of
        // kinds is judged.
        bool const grinder = flags.contains(QLatin1String("grinder"));
        machine()->setHasVolumetricDoser(grinder);
        editor()->configuration()->espressoSettings()->setEspressoBrewerType(
            grinder ? EspressoSettings::BrewerQ6100BigType : EspressoSettings::BrewerQ6100SmallType);
        QCOMPARE(machine()->useNewGrinderCalibration(), flags.contains(QLatin1String("grinder")));
        // The offered kinds depend on the selected recipe. Recipe 1 has an espresso step and
        // recipe 2 has none, and the other rows select recipe 2 so that the old calibration alone
        // does not take 0 away.
        if (flags.contains(QLatin1String("espresso"))) {
            QVERIFY(recipeAt(1)->containsEspressoStep());
            QVERIFY(editor()->selectRecipe(recipeAt(1)));
        } else {
            QVERIFY(editor()->selectRecipe(recipeAt(2)));
            QVERIFY(!recipeAt(2)->containsEspressoStep());
        }
    }
    QCOMPARE(types(editor()->customizationTypes()), offered);
}

void TestBeveragesEditorCustomizations::templatePerModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<bool>("dualCup");
    QTest::addColumn<QString>("offered");

    int const none = HardwareSettings::SubtypeUndefined;
    // Dual cup is on and 22 is still absent, so the flag has no effect for this model.
    QTest::newRow("VeltaMiravel") << int(HardwareEnvironment::VeltaMiravel) << none << true << "0,2,4,6,5,1,23,25,26";
    QTest::newRow("VeltaMiravel syrup variant")
        << int(HardwareEnvironment::VeltaMiravel) << int(HardwareSettings::SubtypeVeltaMiravelTossani) << false
        << "0,2,4,6,5,1,12,23,25,26";
    // These two rows differ only in the dual cup flag, and the only difference in the result is
    // 22, placed just before 23.
    QTest::newRow("Tamber, one cup") << int(HardwareEnvironment::Tamber) << none << false << "0,2,4,6,5,1,23";
    QTest::newRow("Tamber, dual cup") << int(HardwareEnvironment::Tamber) << none << true << "0,2,4,6,5,1,22,23";
}

void TestBeveragesEditorCustomizations::templatePerModel()
{
    QFETCH(int, model);
    QFETCH(int, subtype);
    QFETCH(bool, dualCup);
    QFETCH(QString, offered);
    // One environment at a time: the shared fixture makes way for one of the model, and comes back after.
    m_fixture.reset();
    {
        CoreEnvironmentOptions options;
        // The model is fixed when the environment is created, so it cannot be switched on the
        // shared fixture the way the subtype can.
        options.model = HardwareEnvironment::MachineModel(model);
        options.coreModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule;
        EditorCatalogueFixture fixture(false, options);
        // Opened directly and not through open(), since only the list of kinds is asked for and no
        // factory is needed.
        QVERIFY(fixture.open(QStringLiteral("Model"), customizationsgroup::group()));
        hardwareSettings()->setModelSubtype(HardwareSettings::MachineModelSubtype(subtype));
        fixture.editor()->configuration()->physicalMachine()->setHasDualCup(dualCup);
        QCOMPARE(types(fixture.editor()->customizationTypes()), offered);
        hardwareSettings()->setModelSubtype(HardwareSettings::SubtypeUndefined);
    }
    // The local fixture ended with the block above, so the shared one can be built again. It has
    // to be there and open when the test returns, because cleanup() closes it and the next init()
    // opens a group in it.
    m_fixture = std::make_unique<EditorCatalogueFixture>();
    QVERIFY(m_fixture->isReady());
    open();
}

void TestBeveragesEditorCustomizations::offeredNamesAndRows()
{
    // With this subtype the syrup kind is in the list, which gives the ten rows that the names
    // below are matched with.
    hardwareSettings()->setModelSubtype(HardwareSettings::SubtypeNewFenzoTossani);
    QList<RC::CustomizationType> const offered = editor()->customizationTypes();
    QCOMPARE(types(offered), QStringLiteral("0,2,4,6,5,1,12,23,25,26"));
    // Names and kinds are parallel lists: row 6 is kind 12 in one and "Syrup Choice" in the other.
    // A kind inserted in only one of them would shift the names after it.
    QCOMPARE(editor()->customizationTypesVeltMir(),
        QStringList(
            { "Coffee strength", "Milk strength", "Sugar strength", "Chocolate strength", "Coffee water quantity",
                "Instant powder strength", "Syrup Choice", "No Cup Choice", "Milk strength four steps", "Stirrer" }));
    // Reads the same list through the meta-object, as QML does, so a property that is renamed or
    // not declared is noticed too.
    QCOMPARE(editor()->property("customizationTypesVeltMir").toStringList(), editor()->customizationTypesVeltMir());
    for (int row = 0; row < offered.size(); ++row)
        QCOMPARE(editor()->customizationTypesFromIndex(row), offered.at(row));
    // Outside the list: coffee strength.
    for (int row : { -1, -5, int(offered.size()), 100 })
        QCOMPARE(editor()->customizationTypesFromIndex(row), RC::CoffeeStrength);
}

void TestBeveragesEditorCustomizations::canAddCustomization_data()
{
    QTest::addColumn<int>("steps"); // -1: no recipe
    QTest::addColumn<QList<RC::CustomizationType>>("present");
    QTest::addColumn<int>("kind"); // the row of this kind; -1 and below, or past the list, as given by "row"
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("setup"); // "syrup2" two syrup canisters, "tossani", "max2" two steps at most
    QTest::addColumn<QString>("error");

    using L = QList<RC::CustomizationType>;
    // Marks the rows in which the "row" column is passed on unchanged. When a kind is given, the 0
    // in that column is only a filler and the test looks the row up.
    int const byRow = -1;
    // Exactly as many kinds as a recipe may hold besides the no-cup choice, so one more that
    // counts is refused.
    L const three { RC::Milk, RC::Chocolate, RC::Sugar };
    QString const tooMany = QStringLiteral("You can't add more than 3 other customizations");
    QString const syrupText = QStringLiteral("Physical machine don't have two syrup canister");
    QTest::newRow("no recipe") << -1 << L() << byRow << -1 << ""
                               << "Recipe not found!";
    QTest::newRow("no steps") << 0 << L() << byRow << -1 << ""
                              << "Recipe has no preparation steps";
    // Row -1 asks in general whether something can be added. It is accepted even with three kinds
    // present, since the limit is checked only for a particular kind.
    QTest::newRow("any kind") << 1 << three << byRow << -1 << ""
                              << "";
    QTest::newRow("a kind with room") << 1 << L { RC::Milk } << int(RC::Sugar) << 0 << ""
                                      << "";
    QTest::newRow("a fourth kind") << 1 << three << int(RC::CoffeeStrength) << 0 << "" << tooMany;
    // The no-cup choice does not count towards the limit, so it fits beside three others.
    QTest::newRow("a fourth kind, no cup") << 1 << three << int(RC::NoCup) << 0 << ""
                                           << "";
    // Three are present, but only Milk and Sugar count, so coffee strength becomes the third and
    // is accepted. In the next row the customer edition does not offer no cup; the same recipe
    // then counts as three and is refused.
    QTest::newRow("no cup and two others")
        << 1 << L { RC::NoCup, RC::Milk, RC::Sugar } << int(RC::CoffeeStrength) << 0 << ""
        << "";
    QTest::newRow("no cup counted where not offered")
        << 1 << L { RC::NoCup, RC::Milk, RC::Sugar } << int(RC::CoffeeStrength) << 0 << "tossani" << tooMany;
    QTest::newRow("syrup, one canister") << 1 << L() << int(RC::SyrupChoice) << 0 << "" << syrupText;
    // A syrup choice needs a step of its own. Two steps with a maximum of two leave no room for
    // it; the next row has one step and is accepted.
    QTest::newRow("syrup, steps at the maximum") << 2 << L() << int(RC::SyrupChoice) << 0 << "syrup2,max2"
                                                 << "Recipe already have reached maximum step count";
    QTest::newRow("syrup, room for its step") << 1 << L() << int(RC::SyrupChoice) << 0 << "syrup2,max2"
                                              << "";
    // The recipe is full and the machine has one canister, yet the answer is yes: the syrup checks
    // apply only when the row is the syrup kind.
    QTest::newRow("syrup with no row: any kind") << 2 << L() << byRow << -1 << "max2"
                                                 << "";
    // The list has the rows 0 to 9 with the subtype used by the test, so 10 is the first one
    // outside it.
    QTest::newRow("row past the list") << 1 << L() << byRow << 10 << ""
                                       << "Desired customization type not available";
    // Of the negative rows only -1 stands for any kind; -2 is refused like a row past the end.
    QTest::newRow("row below minus one") << 1 << L() << byRow << -2 << ""
                                         << "Desired customization type not available";
}

void TestBeveragesEditorCustomizations::canAddCustomization()
{
    QFETCH(int, steps);
    QFETCH(QList<RC::CustomizationType>, present);
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(QString, setup);
    QFETCH(QString, error);
    // Without this subtype the syrup kind is not offered and would have no row to ask about.
    hardwareSettings()->setModelSubtype(HardwareSettings::SubtypeNewFenzoTossani);
    EnvVars::ModelNewFenzoTossani.set(setup.contains(QLatin1String("tossani")));
    machine()->setHasSyrupMode(
        setup.contains(QLatin1String("syrup2")) ? PhysicalMachine::SyrupTwo : PhysicalMachine::SyrupOne);
    if (setup.contains(QLatin1String("max2")))
        hardwareSettings()->maxStepsPerRecipe = 2;
    // The lookup comes after the subtype and the edition are set, because both change the list and
    // so move the rows. The check catches a kind that is not offered, whose -1 would otherwise be
    // taken as a question about any kind.
    if (kind >= 0) {
        row = rowOf(RC::CustomizationType(kind));
        QVERIFY(row >= 0);
    }
    // A step count of -1 becomes a null recipe, which is different from 0, a recipe that exists
    // without steps.
    std::unique_ptr<Recipe> recipe = steps < 0 ? nullptr : memoryRecipe(steps, present);
    // A refusal before: the check starts from an empty text.
    QVERIFY(!editor()->canAddCustomization(nullptr, 0));
    // Created after the refusal above, so the messages it holds come from the checked call.
    LogCatcher catcher;
    QCOMPARE(editor()->canAddCustomization(recipe.get(), row), error.isEmpty());
    QCOMPARE(editor()->lastError(), error);
    QCOMPARE(editor()->hasLastError(), !error.isEmpty());
    if (!error.isEmpty())
        QVERIFY(catcher.contains(QStringLiteral("Editor error message to user: \"%1\"").arg(error)));
    // This refusal also logs a line of its own, worded with "canisters", beside the one that
    // repeats the text shown to the user.
    if (error == QLatin1String("Physical machine don't have two syrup canister"))
        QVERIFY(catcher.contains(QStringLiteral("Physical machine don't have two syrup canisters")));
}

// "made" is the expected answer of the call and "asked" tells whether the factory was reached. The
// two differ when the factory is asked but delivers too little: the answer is then false without
// an error text.
void TestBeveragesEditorCustomizations::createCustomization_data()
{
    QTest::addColumn<int>("recipeRow");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("making");
    QTest::addColumn<bool>("made");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("error");

    QTest::newRow("powder dose") << 2 << int(RC::Sugar) << int(Making::PowderDose) << true << true << "";
    QTest::newRow("no adjustment needed") << 2 << int(RC::NoCup) << int(Making::NoAdjustment) << true << true << "";
    // The factory makes the customisation but not the adjustment it declares as required, so the
    // customisation must not reach the recipe either.
    QTest::newRow("required adjustment not made")
        << 2 << int(RC::Milk) << int(Making::RequiredButNone) << false << true << "";
    QTest::newRow("nothing made") << 2 << int(RC::Chocolate) << int(Making::Nothing) << false << true << "";
    // Recipe 1 already has Sugar, so the call ends before the factory is asked. The last row ends
    // early too, in the same check that canAddCustomization() makes.
    QTest::newRow("kind already present") << 1 << int(RC::Sugar) << int(Making::PowderDose) << false << false
                                          << "This adjustment is already present in recipe.";
    QTest::newRow("check refuses") << 0 << int(RC::Chocolate) << int(Making::PowderDose) << false << false
                                   << "You can't add more than 3 other customizations";
}

void TestBeveragesEditorCustomizations::createCustomization()
{
    QFETCH(int, recipeRow);
    QFETCH(int, kind);
    QFETCH(int, making);
    QFETCH(bool, made);
    QFETCH(bool, asked);
    QFETCH(QString, error);
    auto const type = RC::CustomizationType(kind);
    // Tells the factory what to deliver when it is asked for this kind.
    m_factory->makings.insert(type, Making(making));
    Recipe *recipe = recipeAt(recipeRow);
    int const customizations = recipe->customizations().size();
    int const adjustments = recipe->adjustments().size();
    // Not null in the "already present" row. Comparing the pointer afterwards shows that the
    // existing customisation was kept and not replaced by another of the same kind.
    RC *before = recipe->customizationByType(type);

    QCOMPARE(editor()->createCustomizationForRecipe(rowOf(type), recipe), made);
    QCOMPARE(editor()->lastError(), error);
    QCOMPARE(m_factory->asked, asked ? QList<RC::CustomizationType> { type } : QList<RC::CustomizationType>());
    // A refusal must leave the recipe as it was, with the same customisations, adjustments and
    // object for this kind; the rest of the test is about success only.
    if (!made) {
        QCOMPARE(recipe->customizations().size(), customizations);
        QCOMPARE(recipe->adjustments().size(), adjustments);
        QCOMPARE(recipe->customizationByType(type), before);
        return;
    }
    RC *customization = recipe->customizationByType(type);
    QVERIFY(customization);
    // As a child of the recipe the customisation is deleted together with it, under Qt's parent
    // rule. The adjustments are held to the same rule below.
    QCOMPARE(customization->parent(), recipe);
    QCOMPARE(recipe->customizations().size(), customizations + 1);
    // Creating changes the recipe in memory and marks it; saving it is a separate action.
    QCOMPARE(recipe->status(), DatabaseObject::Modified);
    QList<AbstractCustomizationAdjustment *> const own = recipe->adjustmentsForCustomization(customization);
    QCOMPARE(own.size(), making == Making::PowderDose ? 1 : 0);
    QCOMPARE(recipe->adjustments().size(), adjustments + own.size());
    for (AbstractCustomizationAdjustment *adjustment : own)
        QCOMPARE(adjustment->parent(), recipe);
    // The list property holds function pointers that take the property itself as their argument,
    // hence the address passed to count and at. The count equals the number of new adjustments, so
    // older ones of the recipe are not among those displayed.
    QQmlListProperty<AbstractCustomizationAdjustment> displayed = recipe->displayedAdjustmentsListProperty();
    QCOMPARE(displayed.count(&displayed), own.size());
    if (!own.isEmpty())
        QCOMPARE(displayed.at(&displayed, 0), own.first());
}

void TestBeveragesEditorCustomizations::createStoresTheAddedStep()
{
    m_factory->makings.insert(RC::Sugar, Making::AddedStep);
    Recipe *recipe = recipeAt(2);
    // Counted beforehand because the group already contains dry-sugar steps; the test looks at the
    // difference.
    int const stored = m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Dry_Sugar_Preparation_Step"));

    // The step's row refused: nothing is added.
    QVERIFY(customizationsgroup::execute(m_fixture->groupFile(), FailStepInserts));
    // The refusal comes from the database during the creation itself, which shows that the step is
    // stored at that moment and not when the recipe is saved.
    QVERIFY(!editor()->createCustomizationForRecipe(rowOf(RC::Sugar), recipe));
    QVERIFY(!recipe->customizationByType(RC::Sugar));
    QVERIFY(recipe->preparationStepAdjustments().isEmpty());
    // The step is spread over two tables and the trigger guards only one of them. An unchanged
    // count here shows that no half of a step is left behind.
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Dry_Sugar_Preparation_Step")), stored);
    // With the trigger gone the same call is made again. It could not succeed if the failed
    // attempt had left Sugar in the recipe, since a kind already present is refused.
    QVERIFY(customizationsgroup::execute(m_fixture->groupFile(), QStringLiteral("DROP TRIGGER fail_step_insert")));

    // Stored before the recipe is saved, with its id.
    QVERIFY(editor()->createCustomizationForRecipe(rowOf(RC::Sugar), recipe));
    QList<PreparationStepAdjustment const *> const steps = recipe->preparationStepAdjustments();
    QCOMPARE(steps.size(), 1);
    AbstractPreparationStep const *step = steps.first()->preparationStep();
    QVERIFY(step);
    // A positive id means that the step has its row, so the adjustment can refer to it when the
    // recipe is saved later.
    QVERIFY(step->dbId() >= 1);
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Dry_Sugar_Preparation_Step")), stored + 1);
    QCOMPARE(m_fixture->count(
                 QStringLiteral("SELECT COUNT(*) FROM Preparation_Step WHERE id_preparation = %1").arg(step->dbId())),
        1);
    // The step is in the file, but the recipe that uses it still has to be saved.
    QCOMPARE(recipe->status(), DatabaseObject::Modified);
}

void TestBeveragesEditorCustomizations::createWithoutRecipeOrFactory()
{
    // No recipe: refused, the last error left as it was.
    QVERIFY(!editor()->canAddCustomization(nullptr));
    QVERIFY(!editor()->createCustomizationForRecipe(rowOf(RC::Sugar), nullptr));
    QCOMPARE(editor()->lastError(), QStringLiteral("Recipe not found!"));

    std::unique_ptr<Recipe> empty = memoryRecipe(0);
    QVERIFY(!editor()->createCustomizationForRecipe(rowOf(RC::Sugar), empty.get()));
    QCOMPARE(editor()->lastError(), QStringLiteral("Recipe has no preparation steps"));

    // Without a factory nothing can be made.
    editor()->setRecipeCustomizationFactory(nullptr);
    // The editor no longer has the factory, so the test lets go of its pointer as well.
    m_factory = nullptr;
    QVERIFY(!editor()->createCustomizationForRecipe(rowOf(RC::Sugar), recipeAt(2)));
    QVERIFY(!recipeAt(2)->customizationByType(RC::Sugar));
    // The recipe passed the check, which cleared the text left by the refusal above. The missing
    // factory is reported by the answer false alone.
    QVERIFY(!editor()->hasLastError());
}

void TestBeveragesEditorCustomizations::translatedName()
{
    // A null customisation has to be ignored; there is nothing to compare, the call just must not
    // fail.
    editor()->setCustomizationTranslatedName(nullptr, QStringLiteral("ignored"));

    Recipe *recipe = recipeAt(0);
    RC *sugar = recipe->customizationByType(RC::Sugar);
    QVERIFY(sugar);
    TranslationsManager *translations = editor()->configurationGroup()->translationsManager();
    QLocale::Language const language = gCoreEnv->translator()->language();
    // A language that surely differs from the current one: French when German is current,
    // otherwise German.
    QLocale::Language const other = language == QLocale::German ? QLocale::French : QLocale::German;
    // The customisation's name is the translation key, and it stays the same while the translated
    // text changes.
    QString const key = sugar->name();
    QSignalSpy named(sugar, &RC::translatedNameChanged);

    QVERIFY(editor()->selectRecipe(recipe));
    // Set by hand so that the Modified status seen afterwards can only come from the renaming.
    recipe->setStatus(DatabaseObject::NotModified);
    editor()->setCustomizationTranslatedName(sugar, QStringLiteral("Sucre fin"));
    QCOMPARE(translations->translate(key, language, TypedString::CustomizationNames), QStringLiteral("Sucre fin"));
    // The text is stored for the current language and the customisation names only; another
    // language and another category of names stay without it.
    QVERIFY(translations->translate(key, other, TypedString::CustomizationNames).isEmpty());
    QVERIFY(translations->translate(key, language, TypedString::RecipesNames).isNull());
    QCOMPARE(named.count(), 1);
    QCOMPARE(recipe->status(), DatabaseObject::Modified);

    // The same text again changes nothing.
    recipe->setStatus(DatabaseObject::NotModified);
    // An unchanged text sends no signal and does not mark the recipe, so confirming a name without
    // editing it causes no save.
    editor()->setCustomizationTranslatedName(sugar, QStringLiteral("Sucre fin"));
    QCOMPARE(named.count(), 1);
    QCOMPARE(recipe->status(), DatabaseObject::NotModified);

    // Without a selected recipe only the text changes.
    QVERIFY(editor()->selectRecipe(nullptr));
    // The text and its signal do not depend on the selection; only marking a recipe as modified
    // does, and now there is none to mark.
    editor()->setCustomizationTranslatedName(sugar, QStringLiteral("Sucre roux"));
    QCOMPARE(translations->translate(key, language, TypedString::CustomizationNames), QStringLiteral("Sucre roux"));
    QCOMPARE(named.count(), 2);
    QCOMPARE(recipe->status(), DatabaseObject::NotModified);
}

void TestBeveragesEditorCustomizations::anyRecipeCustomizations()
{
    QVERIFY(editor()->anyRecipeCustomizations(RC::Sugar));
    QVERIFY(editor()->anyRecipeCustomizations(RC::Milk));
    QVERIFY(editor()->anyRecipeCustomizations(RC::NoCup));
    QVERIFY(!editor()->anyRecipeCustomizations(RC::Chocolate));
    // Nothing to look at while the catalogue is not loaded.
    unloadWhen(true);
    // The file still holds Sugar, yet the answer is false: this question looks at the loaded
    // recipes and does not load them, unlike the sweep in the next test.
    QVERIFY(!editor()->anyRecipeCustomizations(RC::Sugar));
}

void TestBeveragesEditorCustomizations::removeAllRecipeCustomizations_data()
{
    QTest::addColumn<bool>("unloaded");
    QTest::newRow("loaded") << false;
    QTest::newRow("not loaded") << true;
}

void TestBeveragesEditorCustomizations::removeAllRecipeCustomizations()
{
    QFETCH(bool, unloaded);
    // Counts links between recipes and customisations, not customisations, because one Sugar row
    // can serve several recipes.
    QString const links = QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe l JOIN Customization c ON "
                                         "c.id_customization = l.id_customization WHERE c.value_type = %1");
    QCOMPARE(m_fixture->count(links.arg(RC::Sugar)), 2);
    QCOMPARE(m_fixture->count(links.arg(RC::Milk)), 2);
    unloadWhen(unloaded);
    writtenRows();

    // Works in both states of the editor. When the catalogue is not loaded the recipes are still
    // changed in the file, and the editor is found not loaded afterwards, as before.
    QVERIFY(editor()->removeAllRecipeCustomizations(RC::Sugar));
    QCOMPARE(m_fixture->count(links.arg(RC::Sugar)), 0);
    QCOMPARE(m_fixture->count(links.arg(RC::Milk)), 2);
    QCOMPARE(writtenRows(), QList<int>({ 0, 1 }));
    QCOMPARE(editor()->productsAndRecipesLoaded(), !unloaded);
    if (unloaded) {
        QCOMPARE(editor()->recipes()->rowCount(), 0);
    } else {
        QVERIFY(!editor()->anyRecipeCustomizations(RC::Sugar));
        // The sweep saves what it changes, so no recipe is left waiting for a save by the user.
        QCOMPARE(recipeAt(0)->status(), DatabaseObject::NotModified);
    }

    // A kind no recipe carries: nothing is written.
    QVERIFY(editor()->removeAllRecipeCustomizations(RC::Chocolate));
    QVERIFY(writtenRows().isEmpty());
}

void TestBeveragesEditorCustomizations::updateAllRecipeOwnCup_data()
{
    QTest::addColumn<bool>("unloaded");
    QTest::newRow("loaded") << false;
    QTest::newRow("not loaded") << true;
}

void TestBeveragesEditorCustomizations::updateAllRecipeOwnCup()
{
    QFETCH(bool, unloaded);
    // Two recipes already have the flag.
    QList<int> const ids = recipeIds();
    // The condition yields 1 for the two listed ids and 0 for the rest, so all five recipes start
    // from a known value.
    QVERIFY(customizationsgroup::execute(m_fixture->groupFile(),
        QStringLiteral("UPDATE Recipe SET own_cup = (id_recipe IN (%1, %2))").arg(ids.at(1)).arg(ids.at(3))));
    // The statement above changed the file behind the editor's back. Hiding and showing it loads
    // the catalogue again, and the next check confirms that the model has the new values.
    editor()->setVisible(false);
    editor()->setVisible(true);
    QVERIFY(recipeAt(1)->ownCup() && !recipeAt(0)->ownCup());
    unloadWhen(unloaded);
    // Drops whatever was logged while preparing, so that only the sweep's writes are compared.
    writtenRows();

    QVERIFY(editor()->updateAllRecipeOwnCup(true));
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Recipe WHERE own_cup = 1")), 5);
    // Only the recipes whose flag changes are saved: 1 and 3 had it already. Repeating the call
    // therefore writes nothing, and switching the flag off, which changes all five, writes all
    // five.
    QCOMPARE(writtenRows(), QList<int>({ 0, 2, 4 }));
    QCOMPARE(editor()->productsAndRecipesLoaded(), !unloaded);

    QVERIFY(editor()->updateAllRecipeOwnCup(true));
    QVERIFY(writtenRows().isEmpty());
    QVERIFY(editor()->updateAllRecipeOwnCup(false));
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Recipe WHERE own_cup = 0")), 5);
    QCOMPARE(writtenRows(), QList<int>({ 0, 1, 2, 3, 4 }));
}

void TestBeveragesEditorCustomizations::resetAllRecipeCustomizationSteps_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("unloaded");
    QTest::addColumn<QList<int>>("written");
    // Recipes 0 and 1 share the Sugar row; each recipe keeps its edit until its own save, so both are saved.
    QTest::newRow("sugar") << int(RC::Sugar) << false << QList<int> { 0, 1 };
    QTest::newRow("milk") << int(RC::Milk) << false << QList<int>();
    QTest::newRow("sugar, not loaded") << int(RC::Sugar) << true << QList<int>();
}

void TestBeveragesEditorCustomizations::resetAllRecipeCustomizationSteps()
{
    QFETCH(int, kind);
    QFETCH(bool, unloaded);
    QFETCH(QList<int>, written);
    // The reset takes its step count from the core settings. The check of 6 fixes the number on
    // which the comparisons below are based.
    int const steps = coreSettings()->customizationSettings().sugarStepCount;
    QCOMPARE(steps, 6);
    QString const stepCount = QStringLiteral("SELECT step_count FROM Customization WHERE value_type = %1");
    int const sugarBefore = m_fixture->count(stepCount.arg(RC::Sugar));
    int const milkBefore = m_fixture->count(stepCount.arg(RC::Milk));
    // Without a different starting value the reset would have nothing to change and the list of
    // written recipes would prove nothing.
    QVERIFY(sugarBefore != steps);
    // The two recipes hold the same object, not two equal ones. This can be looked at only while
    // the recipes are loaded.
    if (!unloaded)
        QCOMPARE(recipeAt(0)->customizationByType(RC::Sugar), recipeAt(1)->customizationByType(RC::Sugar));
    unloadWhen(unloaded);
    writtenRows();

    // Answers true also when there is nothing to do. Unlike removing customisations or setting the
    // own cup, this sweep leaves the file alone when the catalogue is not loaded, and it does not
    // touch Milk.
    QVERIFY(editor()->resetAllRecipeCustomizationSteps(RC::CustomizationType(kind)));
    QCOMPARE(writtenRows(), written);
    // An empty list of written recipes stands for the rows in which Sugar must keep its former
    // count.
    QCOMPARE(m_fixture->count(stepCount.arg(RC::Sugar)), written.isEmpty() ? sugarBefore : steps);
    QCOMPARE(m_fixture->count(stepCount.arg(RC::Milk)), milkBefore);
    QCOMPARE(editor()->productsAndRecipesLoaded(), !unloaded);
    if (!written.isEmpty()) {
        QCOMPARE(recipeAt(0)->customizationByType(RC::Sugar)->stepsCount(), steps);
        QCOMPARE(recipeAt(1)->customizationByType(RC::Sugar)->stepsCount(), steps);
    }
}

void TestBeveragesEditorCustomizations::applySugarPreselection_data()
{
    QTest::addColumn<bool>("semiautomatic");
    QTest::addColumn<QList<int>>("written");
    // Recipe 0 has a dry-sugar step and Sugar, recipe 2 a dry-sugar step without; the others no dry-sugar step.
    QTest::newRow("sugar offered") << false << QList<int> { 0, 2 };
    // A semi-automatic machine does not offer Sugar, so recipe 2 is not given one, while the Sugar
    // that recipe 0 already has is still brought up to date.
    QTest::newRow("sugar not offered") << true << QList<int> { 0 };
}

void TestBeveragesEditorCustomizations::applySugarPreselection()
{
    QFETCH(bool, semiautomatic);
    QFETCH(QList<int>, written);
    machine()->setIsSemiautomatic(semiautomatic);
    Preselection const *preselection = editor()->sugarPreselection();
    QVERIFY(preselection);
    RC const *model = preselection->customization();
    // value(0) gives a null pointer for an empty list, so a missing dose ends in the failed check
    // below and not in an access outside the list.
    auto const *dose = qobject_cast<PowderDosageAdjustment const *>(preselection->adjustments().value(0));
    QVERIFY(model && dose);
    QCOMPARE(model->stepsCount(), 6);
    // The factory makes Sugar with values that differ from the pre-selection, 2 steps against 6,
    // so the stored row shows whether the pre-selection was applied on top of a customisation just
    // made.
    m_factory->stepsCount = 2;
    m_factory->powderMin = 85;
    m_factory->powderMax = 120;
    // The adjustment is matched by customisation and by recipe, because recipes may share a
    // customisation while each has its own dose range.
    QString const rowsOfSugar
        = QStringLiteral("SELECT c.step_count, c.default_value, c.label, p.powder_delta_min, p.powder_delta_max "
                         "FROM Customization c JOIN Customization_link_Recipe l ON l.id_customization = "
                         "c.id_customization JOIN Customization_Adjustment a ON a.id_customization = "
                         "c.id_customization AND a.id_recipe = l.id_recipe JOIN Powder_Dosage_Adjustment p ON "
                         "p.id_customization_adjustment = a.id_customization_adjustment WHERE c.value_type = 4 AND "
                         "l.id_recipe = %1");
    QList<int> const ids = recipeIds();
    QStringList const untouched = m_fixture->query(rowsOfSugar.arg(ids.at(1)));
    writtenRows();

    QVERIFY(editor()->applySugarPreselection());
    QCOMPARE(writtenRows(), written);
    // The pre-selection's values; of its dose range the recipe model keeps a sugar minimum between 80 and 100, so
    // the minimum of 0 is not taken and each recipe keeps its own.
    QString const values = QStringLiteral("%1|%2|%3|%4|%5").arg(model->stepsCount()).arg(model->defaultValue());
    QCOMPARE(m_fixture->query(rowsOfSugar.arg(ids.at(0))),
        QStringList { values.arg(model->name()).arg(90).arg(dose->powderDeltaMax()) });
    if (!semiautomatic) {
        QCOMPARE(m_fixture->query(rowsOfSugar.arg(ids.at(2))),
            QStringList { values.arg(model->name()).arg(85).arg(dose->powderDeltaMax()) });
    }
    for (int row : written) {
        RC const *sugar = recipeAt(row)->customizationByType(RC::Sugar);
        QVERIFY(sugar);
        QCOMPARE(sugar->stepsCount(), model->stepsCount());
        QCOMPARE(recipeAt(row)->status(), DatabaseObject::NotModified);
    }
    // Only a recipe without Sugar asks the factory; recipe 1 has Sugar but no dry-sugar step.
    QCOMPARE(
        m_factory->asked, semiautomatic ? QList<RC::CustomizationType>() : QList<RC::CustomizationType> { RC::Sugar });
    QCOMPARE(recipeAt(2)->customizationByType(RC::Sugar) != nullptr, !semiautomatic);
    QCOMPARE(m_fixture->query(rowsOfSugar.arg(ids.at(1))), untouched);

    // Applied again nothing changes, nothing is written.
    QVERIFY(editor()->applySugarPreselection());
    // The second run finds the values already in place, and recipes without a difference are not
    // saved.
    QVERIFY(writtenRows().isEmpty());
}

void TestBeveragesEditorCustomizations::sugarPreselectionLetsEventsRun_data()
{
    QTest::addColumn<int>("recipes");
    QTest::addColumn<int>("saved");
    QTest::addColumn<bool>("eventsRun");
    // Of the fixture's recipes the first and every fourth from the third have a dry-sugar step.
    QTest::newRow("nine saved") << 34 << 9 << false;
    QTest::newRow("ten saved") << 38 << 10 << true;
}

void TestBeveragesEditorCustomizations::sugarPreselectionLetsEventsRun()
{
    QFETCH(int, recipes);
    QFETCH(int, saved);
    QFETCH(bool, eventsRun);
    ConfigurationGroupFixture group;
    group.recipes = recipes;
    // No beverage uses the recipes: their saves need no quick-selection codes.
    group.statements << QStringLiteral("DELETE FROM Customization_link_Recipe")
                     << QStringLiteral("UPDATE Configuration_link_Beverage_link_Recipe SET id_recipes_list = ''");
    // Opens a second group over the one from init(). Its recipes have no customisations, so each
    // one with a dry-sugar step makes the sweep ask the factory once and save once, and the counts
    // below agree.
    open(group, recipes);
    bool ran = false;
    // A zero timer fires only when events are processed. The flag therefore turns true during the
    // sweep only if the sweep itself lets them run.
    QTimer::singleShot(0, editor(), [&ran] { ran = true; });

    QVERIFY(editor()->applySugarPreselection());
    QCOMPARE(ran, eventsRun);
    QCOMPARE(m_factory->asked.size(), saved);
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe")), saved);
    // Runs the event loop until the timer has fired. With nine recipes it is still pending here,
    // and its lambda refers to the local flag, so it has to fire before the function returns.
    QTRY_VERIFY(ran);
}

void TestBeveragesEditorCustomizations::applyUpsellingToAllBeverages()
{
    QCOMPARE(editor()->beverages()->rowCount(), 2);
    QVERIFY(editor()->upsellingProducts()->rowCount() > 0);
    auto *item = qobject_cast<AbstractUpsellingItem *>(editor()->upsellingProducts()->at(0));
    QVERIFY(item);
    // Slots are compared by database id, as the objects may be different ones after a reload.
    int const itemId = item->dbId();
    // Gives the id of the item in a slot, or -1 for an empty slot or a position the layout does
    // not have.
    auto upsellingAt = [this](int row, int position) {
        auto const *beverage = qobject_cast<Beverage *>(editor()->beverages()->at(row));
        AbstractUpsellingItem const *slot = beverage->upsellingsLayout().value(position).item.data();
        return slot ? slot->dbId() : -1;
    };
    // Loads the catalogue again from the file, so the checks that follow see what was stored and
    // not what the sweep left in memory.
    auto reload = [this] {
        editor()->setVisible(false);
        editor()->setVisible(true);
        return editor()->beverages()->rowCount() == 2;
    };

    auto beverageAt = [this](int row) { return qobject_cast<Beverage *>(editor()->beverages()->at(row)); };

    // The slot must start with something else, or the sweep could do nothing and still pass.
    QVERIFY(upsellingAt(0, 2) != itemId);
    QVERIFY(editor()->applyUpsellingtoAllBeverages(2, item));
    QVERIFY(reload());
    for (int row = 0; row < 2; ++row) {
        QVERIFY(beverageAt(row)->upsellingEnabled());
        QCOMPARE(upsellingAt(row, 2), itemId);
    }

    // Without an item the slot is emptied; upselling stays enabled.
    QVERIFY(editor()->applyUpsellingtoAllBeverages(2, nullptr));
    QVERIFY(reload());
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(upsellingAt(row, 2), -1);
        QVERIFY(beverageAt(row)->upsellingEnabled());
    }
}

void TestBeveragesEditorCustomizations::sweepsAnswerRefusals_data()
{
    QTest::addColumn<QString>("sweep");
    QTest::addColumn<int>("freeCodes");
    QTest::addColumn<QList<int>>("modified");
    QTest::addColumn<QList<int>>("modifiedAfterRetry");
    QTest::addColumn<QString>("judge");
    QTest::addColumn<int>("judgedRow");
    QTest::addColumn<QString>("refusedStored");
    QTest::addColumn<QString>("retriedStored");
    // Recipe 0 is the recipe of the beverage (row 0) in the running quick selection: a change of its choices needs
    // codes. The own cup changes no choice, so only a quick selection without a free code refuses it, for every
    // recipe that changes (1 and 3). Recipe 1 shares recipe 0's Sugar row but has no dry-sugar step: the
    // pre-selection changes it without saving it, so it stays modified.
    QString const sugarLinks
        = QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe l JOIN Customization c ON c.id_customization "
                         "= l.id_customization WHERE c.value_type = 4 AND l.id_recipe = %1");
    QString const sugarSteps = QStringLiteral("SELECT c.step_count FROM Customization_link_Recipe l JOIN Customization "
                                              "c ON c.id_customization = l.id_customization WHERE c.value_type = 4 "
                                              "AND l.id_recipe = %1");
    QString const ownCup = QStringLiteral("SELECT own_cup FROM Recipe WHERE id_recipe = %1");
    QTest::newRow("remove every sugar") << "remove" << 1 << QList<int> { 0 } << QList<int>() << sugarLinks << 0 << "1"
                                        << "0";
    // Without a query only the statuses are judged; the stored rows are not looked at.
    QTest::newRow("reset the sugar steps")
        << "reset" << 1 << QList<int> { 0 } << QList<int>() << QString() << 0 << QString() << QString();
    QTest::newRow("own cup, no code left")
        << "own cup" << 0 << QList<int> { 1, 3 } << QList<int>() << ownCup << 1 << "0"
        << "1";
    // Recipe 0 still has 3 steps in the file after the refusal and 6 after the retry.
    QTest::newRow("sugar pre-selection") << "preselection" << 1 << QList<int> { 0, 1 } << QList<int> { 1 } << sugarSteps
                                         << 0 << "3"
                                         << "6";
    QTest::newRow("upselling on every beverage")
        << "upselling" << 1 << QList<int> { 0 } << QList<int>() << QString() << 0 << QString() << QString();
}

// A sweep answers false when something it changed was refused: the refused recipe or beverage stays modified
// and keeps its stored rows, the others are stored; the same sweep once codes are free stores it too.
void TestBeveragesEditorCustomizations::sweepsAnswerRefusals()
{
    QFETCH(QString, sweep);
    QFETCH(int, freeCodes);
    QFETCH(QList<int>, modified);
    QFETCH(QList<int>, modifiedAfterRetry);
    QFETCH(QString, judge);
    QFETCH(int, judgedRow);
    QFETCH(QString, refusedStored);
    QFETCH(QString, retriedStored);
    quickselection::QuickSelectionManager *codes
        = editor()->configuration()->generalSettings()->quickSelectionManager();
    // Kept so that the codes can be given back before the retry.
    int const used = codes->usedCodes();
    auto *item = qobject_cast<AbstractUpsellingItem *>(editor()->upsellingProducts()->at(0));
    QVERIFY(item);
    // Picks the sweep by the name in the table; a name that matches none of the four comparisons
    // runs the upselling sweep. One lambda serves both attempts, so they make exactly the same
    // call.
    auto run = [&]() {
        if (sweep == QLatin1String("remove"))
            return editor()->removeAllRecipeCustomizations(RC::Sugar);
        if (sweep == QLatin1String("reset"))
            return editor()->resetAllRecipeCustomizationSteps(RC::Sugar);
        if (sweep == QLatin1String("own cup"))
            return editor()->updateAllRecipeOwnCup(true);
        if (sweep == QLatin1String("preselection"))
            return editor()->applySugarPreselection();
        return editor()->applyUpsellingtoAllBeverages(2, item);
    };
    // The pointers are collected before the sweep and read after both attempts, which works
    // because the catalogue stays loaded all the time. The common base class lets one list hold
    // beverages or recipes.
    QList<DatabaseObject *> objects;
    if (sweep == QLatin1String("upselling")) {
        for (int row = 0; row < editor()->beverages()->rowCount(); ++row)
            objects.append(qobject_cast<Beverage *>(editor()->beverages()->at(row)));
    } else {
        for (int row = 0; row < editor()->recipes()->rowCount(); ++row)
            objects.append(recipeAt(row));
    }
    QString const judged = judge.isEmpty() ? QString() : judge.arg(recipeIds().value(judgedRow));

    // Leaves exactly as many codes free as the row says: one free code means a used count one
    // below the limit.
    codes->setUsedCodes(quickselection::QuickSelectionManager::codesLimit() - freeCodes);
    QVERIFY(!run());
    // A row is listed for a status other than NotModified, so the list names what still waits to
    // be saved.
    auto modifiedRows = [&objects] {
        QList<int> rows;
        for (int row = 0; row < objects.size(); ++row) {
            if (objects.at(row)->status() != DatabaseObject::NotModified)
                rows.append(row);
        }
        return rows;
    };
    QCOMPARE(modifiedRows(), modified);
    if (!judged.isEmpty())
        QCOMPARE(m_fixture->query(judged).value(0), refusedStored);

    // With the codes back, the same sweep must also store what it was refused before. Those
    // objects already carry the new values in memory, so the retry has to go by their status and
    // not only by a difference in values.
    codes->setUsedCodes(used);
    QVERIFY(run());
    QCOMPARE(modifiedRows(), modifiedAfterRetry);
    if (!judged.isEmpty())
        QCOMPARE(m_fixture->query(judged).value(0), retriedStored);
}

// The class is declared in a .cpp file, so moc's output for it has to be included below, after the
// class definition.
QTEST_MAIN(TestBeveragesEditorCustomizations)
#include "tst_beverageseditorcustomizations.moc"
