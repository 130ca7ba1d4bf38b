/*
 * Drives BeveragesEditor with the customisation factory that ProgramModelSettings creates and
 * checks what each kind of customisation leaves in the recipe, in the log and in the database. One
 * settings object and one fixture serve the whole run, while init() opens a group and cleanup()
 * closes it around each data row. Both tests work on the recipe in row 2 of the editor's list,
 * which has to start without the customisation under test. Results are read from the Recipe object
 * and by SQL on the group's tables, so a change that reaches only memory is noticed.
 */
#include "ProgramModelSettings.h"

#include "CustomizationsGroup.h"
#include "EditorCatalogueFixture.h"
#include "LogCatcher.h"

#include "BeveragesEditor.h"
#include "preselection/Preselection.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "datamodels/ListModel.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/PreparationStepAdjustment.h"
#include "recipes/Recipe.h"

#include <QTest>

#include <memory>

using RC = RecipeCustomization;
using Adjustment = AbstractCustomizationAdjustment;

namespace {

constexpr int None = -1;

} // namespace

// The editor's customisations made by the family's factory, as the model settings create it: per kind on a recipe of
// a dry-sugar step (its ingredient on the sugar canister) and a water step, the customisation and adjustment the
// recipe takes, the step of a syrup choice stored at once, and the sugar pre-selection completing such a recipe.
class TestBeveragesEditorCustomizationsFamily : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void createThroughTheFamilysFactory_data();
    void createThroughTheFamilysFactory();
    void sugarPreselectionThroughTheFamilysFactory();

private:
    // Goes through m_fixture, so this and the two helpers below work only between initTestCase()
    // and cleanupTestCase().
    BeveragesEditor *editor() const { return m_fixture->editor(); }
    Recipe *recipeAt(int row) const { return qobject_cast<Recipe *>(editor()->recipes()->at(row)); }
    // Gives the position of the kind in the editor's own list, because
    // createCustomizationForRecipe() takes a row and not a type; -1 means that the editor doesn't
    // offer the kind.
    int rowOf(RC::CustomizationType type) const { return editor()->customizationTypes().indexOf(type); }

    // Declared before the fixture, whose environment is given a plain pointer to it, so that it is
    // destroyed after the fixture even without cleanupTestCase().
    std::unique_ptr<ProgramModelSettings> m_settings;
    std::unique_ptr<EditorCatalogueFixture> m_fixture;
};

void TestBeveragesEditorCustomizationsFamily::initTestCase()
{
    // Must exist before the fixture is built, since the create callback hands this object to the
    // environment. The callback ignores the TestCoreSettings it is offered, so that the family's
    // settings take their place; the last check proves that coreSettings() returns them.
    m_settings = std::make_unique<ProgramModelSettings>();
    CoreEnvironmentOptions options;
    options.coreModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule;
    options.create = [this](HardwareEnvironment::MachineModel model, TestCoreSettings *) {
        return std::make_unique<TestCoreEnvironment>(model, m_settings.get());
    };
    m_fixture = std::make_unique<EditorCatalogueFixture>(false, options);
    QVERIFY(m_fixture->isReady());
    QCOMPARE(coreSettings(), m_settings.get());
}

void TestBeveragesEditorCustomizationsFamily::init()
{
    // The group is opened again before each data row, and the tests rely on finding its recipe
    // without the customisation they are about to make.
    QVERIFY(m_fixture->open(QStringLiteral("Family"), customizationsgroup::group()));
    // The factory the program's editor takes from the model settings.
    editor()->setRecipeCustomizationFactory(m_settings->createRecipeCustomizationFactory());
    QVERIFY(editor()->recipeCustomizationFactory());
    hardwareSettings()->setModelSubtype(HardwareSettings::SubtypeNewFenzoTossani);
    // The syrup mode belongs to the configuration of the group just opened, so this has to follow
    // open().
    editor()->configuration()->physicalMachine()->setHasSyrupMode(PhysicalMachine::SyrupTwo);
}

void TestBeveragesEditorCustomizationsFamily::cleanup()
{
    // Qt Test also runs this after a failed row. The subtype sits in the shared hardware settings
    // and not in the group, so closing the group wouldn't undo it.
    m_fixture->close();
    hardwareSettings()->setModelSubtype(HardwareSettings::SubtypeUndefined);
}

void TestBeveragesEditorCustomizationsFamily::cleanupTestCase()
{
    // The fixture goes first because its environment was built on a raw pointer to the settings.
    m_fixture.reset();
    m_settings.reset();
}

void TestBeveragesEditorCustomizationsFamily::createThroughTheFamilysFactory_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("adjustment"); // None: no adjustment; -2: nothing made
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("reason");

    // A refused row ends before the step count is compared, so its 0 is never read. An empty
    // reason skips the log check, and a reason doesn't imply refusal: the syrup choice logs one
    // and is still made.
    int const refused = -2;
    QTest::newRow("sugar") << int(RC::Sugar) << int(Adjustment::PowderDosage) << 6 << "";
    QTest::newRow("no cup") << int(RC::NoCup) << None << 2 << "";
    QTest::newRow("no stirrer") << int(RC::NoStirrer) << None << 2 << "";
    QTest::newRow("syrup choice") << int(RC::SyrupChoice) << int(Adjustment::PreparationStep) << 3
                                  << "Vanilla or caramel syrup found in special canister";
    QTest::newRow("milk, none in the recipe") << int(RC::Milk) << refused << 0 << "No milk found in recipe";
    QTest::newRow("coffee water, no espresso step")
        << int(RC::CoffeeWaterQuantity) << refused << 0 << "Recipe doesn't contains a coffee preparation step";
}

void TestBeveragesEditorCustomizationsFamily::createThroughTheFamilysFactory()
{
    QFETCH(int, kind);
    QFETCH(int, adjustment);
    QFETCH(int, steps);
    QFETCH(QString, reason);
    auto const type = RC::CustomizationType(kind);
    Recipe *recipe = recipeAt(2);
    QVERIFY(recipe->containsIngredient(Canister::SugarCanister));
    QVERIFY(recipe->customizations().isEmpty());
    // Taken before the creation, as the later check looks at the difference: one more row for a
    // syrup choice, none for sugar.
    int const storedSteps = m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Preparation_Step"));
    QVERIFY(rowOf(type) >= 0);

    // Has to be in place before the call, because the reason is logged while the customisation is
    // being created.
    LogCatcher catcher;
    bool const made = editor()->createCustomizationForRecipe(rowOf(type), recipe);
    QCOMPARE(made, adjustment != -2);
    if (!reason.isEmpty())
        QVERIFY(catcher.contains(reason));
    QVERIFY(!editor()->hasLastError());
    RC const *customization = recipe->customizationByType(type);
    if (!made) {
        // A refusal shows in the return value and the log only: the editor has no last error, and
        // the recipe stays without customisation or adjustment.
        QVERIFY(!customization);
        QVERIFY(recipe->adjustments().isEmpty());
        return;
    }
    QVERIFY(customization);
    QCOMPARE(customization->name(), RC::typeToString(type));
    QCOMPARE(customization->stepsCount(), steps);
    QList<Adjustment *> const own = recipe->adjustmentsForCustomization(customization);
    QCOMPARE(own.size(), adjustment == None ? 0 : 1);
    // The rows without an adjustment, no cup and no stirrer, stop here, so they are neither saved
    // nor looked up in the database.
    if (adjustment == None)
        return;
    QCOMPARE(int(own.first()->type()), adjustment);
    if (auto const *powder = qobject_cast<PowderDosageAdjustment const *>(own.first())) {
        QCOMPARE(powder->canisterId(), Canister::SugarCanister);
        QCOMPARE(powder->powderDeltaMin(), 0);
        QCOMPARE(powder->powderDeltaMax(), 150);
    }
    // The syrup step is stored as soon as it is made, before any save of the recipe.
    auto const *added = qobject_cast<PreparationStepAdjustment const *>(own.first());
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Preparation_Step")), storedSteps + (added ? 1 : 0));
    if (added) {
        QVERIFY(added->preparationStep());
        // This id links the general step to its syrup row, so the one match below means that both
        // tables were written.
        QVERIFY(added->preparationStep()->dbId() >= 1);
        QCOMPARE(
            m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Syrup_Preparation_Step WHERE id_preparation = %1")
                                 .arg(added->preparationStep()->dbId())),
            1);
    }
    // The recipe saved, the customisation is linked to it.
    QVERIFY(editor()->saveRecipe(recipe));
    // The kind's number is compared with value_type directly, so the stored type has to equal the
    // enum value. Expecting exactly one row also rules out a second link made by the save.
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe l JOIN Customization c ON "
                                             "c.id_customization = l.id_customization WHERE l.id_recipe = %1 AND "
                                             "c.value_type = %2")
                                  .arg(recipe->dbId())
                                  .arg(kind)),
        1);
}

void TestBeveragesEditorCustomizationsFamily::sugarPreselectionThroughTheFamilysFactory()
{
    // The source of the expected values: step count and default are compared with the
    // pre-selection's own customisation instead of fixed numbers.
    Preselection const *preselection = editor()->sugarPreselection();
    QVERIFY(preselection);
    Recipe *recipe = recipeAt(2);
    QVERIFY(!recipe->customizationByType(RC::Sugar));

    // No recipe is passed in and none is saved by the test, so the NotModified status and the link
    // row checked below must come from this call.
    QVERIFY(editor()->applySugarPreselection());
    RC const *sugar = recipe->customizationByType(RC::Sugar);
    QVERIFY(sugar);
    QCOMPARE(sugar->stepsCount(), preselection->customization()->stepsCount());
    QCOMPARE(sugar->defaultValue(), preselection->customization()->defaultValue());
    QList<Adjustment *> const own = recipe->adjustmentsForCustomization(sugar);
    QCOMPARE(own.size(), 1);
    auto const *powder = qobject_cast<PowderDosageAdjustment const *>(own.first());
    QVERIFY(powder);
    QCOMPARE(powder->canisterId(), Canister::SugarCanister);
    QCOMPARE(recipe->status(), DatabaseObject::NotModified);
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe l JOIN Customization c ON "
                                             "c.id_customization = l.id_customization WHERE l.id_recipe = %1 AND "
                                             "c.value_type = 4 AND c.step_count = %2")
                                  .arg(recipe->dbId())
                                  .arg(sugar->stepsCount())),
        1);
}

QTEST_MAIN(TestBeveragesEditorCustomizationsFamily)
#include "tst_beverageseditorcustomizationsfamily.moc"
