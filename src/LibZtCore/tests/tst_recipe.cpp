/*
 * Tests Recipe as a list item, as a stored object and as the source of brewing times and failures.
 * The first tests use a bare Recipe for its defaults, roles, signals, status, copying, clearing
 * and the release of its parts. Those whose answer depends on the machine build a RecipeFixture
 * first, since validity, the step limit, erogation time and cup failures are taken from the
 * environment's machine, configuration and settings. A recipe owns the steps, customizations and
 * adjustments added to it, which is why the tests create them with new and do not delete them. The
 * expected times are sums in centiseconds, multiplied by ten for comparison with erogationTime().
 */
#include "LogCatcher.h"
#include "RecipeFixture.h"
#include "TestErogationProtocol.h"

#include "LogManager.h"
#include "LogNode.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "cupsensor/AbstractCupSensor.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "machine/Machine.h"
#include "product/RecipeCustomization.h"
#include "recipes/DrySugarIngredient.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/Recipe.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Step = AbstractPreparationStep;
using RC = RecipeCustomization;

namespace {

// Returns the settings still owned by the caller, who can add to them before moving them into the
// fixture; after that move the pointer is empty. The pumping time defaults to 0 so that it adds
// nothing to a time unless a row asks for it.
std::unique_ptr<TestCoreSettings> settingsWith(int prePostPumping = 0)
{
    auto settings = std::make_unique<TestCoreSettings>();
    settings->m_prePostPumpingTime = prePostPumping;
    settings->m_allowHotWaterWithAnyStep = true;
    return settings;
}

// Makes a customization with five choices. The recipe it is added to takes it over. A test that
// adds several to one recipe passes different ids, so that each can be recognised in a copy.
RC *makeCustomization(RC::CustomizationType type, int dbId = 7)
{
    auto *customization
        = new RC(type, QStringLiteral("custom"), 5, 2, 2, 0.f, 0, RC::DosageAdjustment, RC::IconStrength, 0, 1);
    customization->setDbId(dbId);
    return customization;
}

} // namespace

// Runs each test on its own Recipe, so the order of the tests carries no recipe state along.
class TestRecipe : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test.
    void initTestCase()
    {
        // Asked for here so that the instance is there before any test starts catching log lines.
        LogNode::instance();
        // The simulated cup sensor takes its values from the test, not from a file.
        qunsetenv("CUPSENSOR_SIMULATION_PATH");
    }

    void constructionDefaults();
    void rolesRead();
    // The "_data" slot fills the rows and the slot of the same name without the suffix runs once
    // per row.
    void rolesWritten_data();
    void rolesWritten();
    void settersAndSignals();
    void statusBothWays();
    void copyComplete_data();
    void copyComplete();
    void copyRefusedLeavesTarget();
    void destructionReleasesParts();
    void clearKeepsOwnCupAndColumn();
    void validity_data();
    void validity();
    void canAddNewStepAndKinds();
    void volumeAndClasses();
    void erogationTime_data();
    void erogationTime();
    void erogationTimeEspresso_data();
    void erogationTimeEspresso();
    void possibleFailures();
};

void TestRecipe::constructionDefaults()
{
    Recipe recipe;
    QCOMPARE(recipe.status(), DatabaseObject::New);
    // -1 stands for a recipe without a database id; a copy made without ids returns to it.
    QCOMPARE(recipe.dbId(), -1);
    QCOMPARE(recipe.dripTimeCS(), 500);
    QCOMPARE(recipe.cupDropFromTurret(), Product::CupFromTurret1);
    QCOMPARE(recipe.multicupColumn(), -1);
    QVERIFY(recipe.hasToDropDrySugar());
    QVERIFY(recipe.hasToMoveCupHolder());
    QVERIFY(recipe.isFake());
    QCOMPARE(recipe.translationRule(), QStringLiteral("$User:Recipe"));

    Recipe valued("Latte", true, true, 300, Recipe::BigCup, Product::CupFromTurret2, true);
    QCOMPARE(valued.name(), QStringLiteral("Latte"));
    QVERIFY(valued.hasCup() && valued.hasStirrer() && valued.ownCup());
    QCOMPARE(valued.dripTimeCS(), 300);
    QCOMPARE(valued.cupType(), Recipe::BigCup);
    QCOMPARE(valued.status(), DatabaseObject::New);

    valued.setDbId(12);
    valued.setMulticupColumn(3);
    valued.setAvoidCrossContamination(true);
    // Set after the other setters, because an edit can turn NotModified into Modified, and the
    // comparison below needs a known status.
    valued.setStatus(DatabaseObject::NotModified);
    // This constructor takes over id and status as they are, which copy() does not do with the
    // status.
    Recipe taken(&valued);
    QCOMPARE(taken.name(), QStringLiteral("Latte"));
    QCOMPARE(taken.dbId(), 12);
    QCOMPARE(taken.status(), DatabaseObject::NotModified);
    QVERIFY(taken.avoidCrossContamination());
    // The multicup column is not taken over: 3 in the source, back to the default -1 here. copy()
    // does transfer it, as copyComplete() shows.
    QCOMPARE(taken.multicupColumn(), -1);
}

void TestRecipe::rolesRead()
{
    Recipe recipe("Tea", true, false, 250, Recipe::MediumCup, Product::CupFromTurret2, false);
    QHash<int, QByteArray> const names = recipe.roleNames();
    // The roles are numbered from 0 to 20, so 21 and -1 below are the nearest numbers outside. A
    // new role changes this count, the check of data(21) and the "above range" row of
    // rolesWritten.
    QCOMPARE(names.count(), 21);
    QCOMPARE(names.value(Recipe::ContainsFBStepRole), QByteArray("containsEspressoStepFB"));
    QCOMPARE(names.value(Recipe::IngredientsRole), QByteArray("ingredientList"));
    QCOMPARE(recipe.data(Recipe::NameRole).toString(), QStringLiteral("Tea"));
    // Enum values leave the model as plain numbers: MediumCup reads as 1, and CupFromTurret2
    // further down as 2.
    QCOMPARE(recipe.data(Recipe::CupTypeRole).toInt(), 1);
    QCOMPARE(recipe.data(Recipe::DripTimeCSRole).toInt(), 250);
    QCOMPARE(recipe.data(Recipe::CupDropFromTurretRole).toInt(), 2);
    QCOMPARE(recipe.data(Recipe::StatusRole).toInt(), int(DatabaseObject::New));
    QVERIFY(!recipe.data(21).isValid());
    QVERIFY(!recipe.data(-1).isValid());
}

// The line column holds only the end of the expected warning, the part after the function
// signature; it is empty for the rows that are accepted.
void TestRecipe::rolesWritten_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("line");

    // Volume and erogation time are roles within the range, yet writing them is refused with the
    // same message as a number outside it.
    QTest::newRow("volume") << 9 << QVariant(5) << false << "Unknown role 9";
    QTest::newRow("erogation time") << 14 << QVariant(5) << false << "Unknown role 14";
    QTest::newRow("above range") << 21 << QVariant(5) << false << "Unknown role 21";
    QTest::newRow("below range") << -1 << QVariant(5) << false << "Unknown role -1";
    // The id and the validity are known to setData() but read-only, so they are refused with a
    // different message.
    QTest::newRow("id") << 0 << QVariant(5) << false << "Property is read-only";
    QTest::newRow("is valid") << 6 << QVariant(true) << false << "Property is read-only";
    QTest::newRow("drip time") << 8 << QVariant(40) << true << QString();
    QTest::newRow("column") << 20 << QVariant(2) << true << QString();
}

void TestRecipe::rolesWritten()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(QString, line);

    Recipe recipe;
    // The catcher has to exist before setData() is called, as the line is written during the call.
    LogCatcher catcher;
    QCOMPARE(recipe.setData(value, role), accepted);
    if (accepted) {
        QCOMPARE(recipe.data(role), value);
        QVERIFY(catcher.lines.isEmpty());
    } else {
        // The expected text begins with the full function signature, so changing the signature of
        // setData() changes this line as well.
        QCOMPARE(catcher.count("virtual bool Recipe::setData(const QVariant&, int) " + line, LogLevel::Warning), 1);
    }

    // The current value is accepted and changes nothing.
    recipe.setStatus(DatabaseObject::NotModified);
    QSignalSpy changed(&recipe, &AbstractListItem::dataChanged);
    // setData() answers true here because the value is acceptable, although nothing changes. The
    // setters differ: setHasCup() returns false for the value already held.
    QVERIFY(recipe.setData(recipe.hasCup(), Recipe::HasCupRole));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(recipe.status(), DatabaseObject::NotModified);
}

void TestRecipe::settersAndSignals()
{
    Recipe recipe;
    // A new recipe starts as New, so the step to Modified can only be seen after this reset.
    recipe.setStatus(DatabaseObject::NotModified);
    QSignalSpy data(&recipe, &AbstractListItem::dataChanged);
    QSignalSpy cup(&recipe, &Recipe::hasCupChanged);
    QSignalSpy column(&recipe, &Recipe::multicupColumnChanged);
    QSignalSpy cross(&recipe, &Recipe::avoidCrossContaminationChanged);
    QSignalSpy used(&recipe, &Recipe::isUsedChanged);

    QVERIFY(recipe.setHasCup(true));
    // The same value again returns false and emits nothing, hence the single signal counted below.
    QVERIFY(!recipe.setHasCup(true));
    QCOMPARE(cup.count(), 1);
    QCOMPARE(recipe.status(), DatabaseObject::Modified);

    recipe.setStatus(DatabaseObject::NotModified);
    // Being used is announced like other changes but does not count as an edit: the status stays
    // NotModified. The reset above is needed because setHasCup() had already made it Modified.
    QVERIFY(recipe.setIsUsed(true));
    QCOMPARE(used.count(), 1);
    QCOMPARE(recipe.status(), DatabaseObject::NotModified);

    QVERIFY(recipe.setMulticupColumn(4));
    // With no further set-up, the current column follows the one just set.
    QCOMPARE(recipe.currentMulticupColumn(), 4);
    QCOMPARE(column.count(), 1);
    QVERIFY(recipe.setAvoidCrossContamination(true));
    QCOMPARE(cross.count(), 1);
    QCOMPARE(cross.first().first().toBool(), true);

    // The first argument of dataChanged is the role. Only the presence of the roles is checked, so
    // extra announcements or another order do not fail the test.
    QList<int> roles;
    for (QList<QVariant> const &call : qAsConst(data))
        roles << call.first().toInt();
    QVERIFY(roles.contains(Recipe::HasCupRole));
    QVERIFY(roles.contains(Recipe::IsUsedRole));
    QVERIFY(roles.contains(Recipe::MulticupColumnRole));
}

void TestRecipe::statusBothWays()
{
    Recipe recipe;
    // The cast selects the constructor that takes a pump, and null leaves the step without one,
    // which is enough as long as no water is measured.
    auto *step = new InstantPreparationStep(static_cast<Pump const *>(nullptr));
    recipe.addPreparationStep(step);

    // Down: a status set on the recipe reaches its steps.
    recipe.setStatus(DatabaseObject::NotModified);
    QCOMPARE(step->status(), DatabaseObject::NotModified);
    // Up: a step becoming Modified makes the recipe Modified.
    step->setStatus(DatabaseObject::Modified);
    QCOMPARE(recipe.status(), DatabaseObject::Modified);

    // Setting the current status announces nothing.
    QSignalSpy status(&recipe, &DatabaseObject::statusChanged);
    // The recipe became Modified through its step just before, so this call repeats the current
    // status.
    recipe.setStatus(DatabaseObject::Modified);
    QCOMPARE(status.count(), 0);

    // Forced New holds the status and still announces it.
    recipe.setForceStatusToNew(true);
    QCOMPARE(recipe.status(), DatabaseObject::New);
    // Drops whatever setForceStatusToNew() announced, so that the count below belongs to the next
    // call alone.
    status.clear();
    QSignalSpy data(&recipe, &AbstractListItem::dataChanged);
    recipe.setStatus(DatabaseObject::Modified);
    QCOMPARE(recipe.status(), DatabaseObject::New);
    QCOMPARE(status.count(), 1);
    // The signal carries the status really held, New, and not the requested Modified. Listeners
    // must take the value from the signal or the getter.
    QCOMPARE(status.first().first().value<DatabaseObject::Status>(), DatabaseObject::New);
    QCOMPARE(data.count(), 1);
    QCOMPARE(data.first().first().toInt(), int(Recipe::StatusRole));
}

void TestRecipe::copyComplete_data()
{
    QTest::addColumn<bool>("keepIds");
    QTest::newRow("ids kept") << true;
    QTest::newRow("ids dropped") << false;
}

// Copies a recipe that has one part of each kind, once with the database ids and once without, and
// checks that the parts of the copy are linked among themselves.
void TestRecipe::copyComplete()
{
    QFETCH(bool, keepIds);

    Recipe source("Mocha", true, true, 320, Recipe::BigCup, Product::CupFromTurret2, true);
    source.setDbId(44);
    source.setMulticupColumn(2);
    auto *step = new InstantPreparationStep(static_cast<Pump const *>(nullptr));
    step->setDbId(5);
    source.addPreparationStep(step);
    RC *strength = makeCustomization(RC::CoffeeStrength);
    source.addCustomization(strength);
    // The adjustment refers to the strength customization, which is therefore created and added
    // first.
    auto *adjustment = new PowderDosageAdjustment(strength, Canister::InstantCoffeeCanister, 80, 120);
    adjustment->setDbId(9);
    source.addCustomizationAdjustment(adjustment);
    // Neither this customization nor the milk one has an adjustment, yet only milk is left out of
    // the copy. Having no adjustment is thus not enough to be dropped; the type counts too.
    source.addCustomization(makeCustomization(RC::NoStirrer, 8));
    source.addCustomization(makeCustomization(RC::Milk, 10));

    Recipe copy;
    QVERIFY(copy.copy(&source, keepIds));
    QCOMPARE(copy.name(), QStringLiteral("Mocha"));
    QVERIFY(copy.hasCup() && copy.hasStirrer() && copy.ownCup());
    QCOMPARE(copy.dripTimeCS(), 320);
    QCOMPARE(copy.cupType(), Recipe::BigCup);
    QCOMPARE(copy.cupDropFromTurret(), Product::CupFromTurret2);
    QCOMPARE(copy.multicupColumn(), 2);
    QCOMPARE(copy.stepCount(), 1);
    QCOMPARE(copy.dbId(), keepIds ? 44 : -1);
    // A copy under a new id is New; one keeping the ids was edited like any stored recipe.
    QCOMPARE(copy.status(), keepIds ? DatabaseObject::Modified : DatabaseObject::New);
    // The choice covers the parts as well: step, customization and adjustment keep 5, 7 and 9, or
    // all fall back to -1 together with the recipe.
    QCOMPARE(copy.preparationStepAt(0)->dbId(), keepIds ? 5 : -1);
    // The milk customisation carries no adjustment and is not copied.
    QCOMPARE(copy.customizations().count(), 2);
    // The customizations that remain keep the order of the source.
    QCOMPARE(copy.customizations().at(0)->type(), RC::CoffeeStrength);
    QCOMPARE(copy.customizations().at(1)->type(), RC::NoStirrer);
    QCOMPARE(copy.customizations().at(0)->dbId(), keepIds ? 7 : -1);
    QCOMPARE(copy.adjustments().count(), 1);
    // The adjustment must point to the copy's own customization. Pointing to the source's object
    // would leave it dangling once the source is deleted.
    QCOMPARE(copy.adjustments().first()->customization(), copy.customizations().at(0));
    QCOMPARE(copy.adjustments().first()->dbId(), keepIds ? 9 : -1);
}

// A copy that cannot be completed has to leave the target as it was, including its fields, its
// steps and its customizations.
void TestRecipe::copyRefusedLeavesTarget()
{
    Recipe source("Broken", true, false, 100, Recipe::SmallCup, Product::CupFromTurret1, false);
    for (int i = 0; i < 2; ++i) {
        auto *step = new InstantPreparationStep(static_cast<Pump const *>(nullptr));
        // Both steps get id 3, and keeping the ids is requested below. That duplicate is what
        // makes the copy fail.
        step->setDbId(3);
        source.addPreparationStep(step);
    }
    // Name, cup, stirrer, drip time, cup type and turret all differ from the source, so a partly
    // finished copy would be visible.
    Recipe target("Stored", false, true, 700, Recipe::MediumCup, Product::CupFromTurret2, false);
    auto *kept = new InstantPreparationStep(static_cast<Pump const *>(nullptr));
    target.addPreparationStep(kept);
    target.addCustomization(makeCustomization(RC::NoCup));

    LogCatcher catcher;
    QVERIFY(!target.copy(&source, true));
    QCOMPARE(target.name(), QStringLiteral("Stored"));
    QCOMPARE(target.dripTimeCS(), 700);
    // Compares the pointer itself: the target still holds its original step, not an equal one
    // built again.
    QCOMPARE(target.preparationStepsConst(), QList<Step *> { kept });
    QCOMPARE(target.customizations().count(), 1);
    // The failure is logged on its way up: first the duplicate id, then the steps that could not
    // be set, last copy() itself.
    QVERIFY(catcher.contains("exists more than once in recipe", LogLevel::Error));
    QVERIFY(catcher.contains("Failed to set steps", LogLevel::Error));
    QVERIFY(catcher.contains("bool Recipe::copy(const Recipe*, bool) Failed to process copySteps", LogLevel::Error));
    // A null source is refused with false as well.
    QVERIFY(!target.copy(nullptr, true));
}

// Follows the parts with QPointer, which turns null when its object is destroyed, to see what goes
// at once and what waits for the event loop.
void TestRecipe::destructionReleasesParts()
{
    // Declared outside the inner block so that it outlives the recipe.
    QObject holder;
    QPointer<Step> own;
    QPointer<Step> takenOver;
    QPointer<AbstractIngredient> ingredient;
    QPointer<RC> customization;
    QPointer<AbstractCustomizationAdjustment> adjustment;
    {
        Recipe recipe;
        auto *step = new InstantPreparationStep(static_cast<Pump const *>(nullptr));
        QVERIFY(recipe.addPreparationStep(step));
        auto *powder = new InstantIngredient(Canister::InstantCoffeeCanister, 10);
        QVERIFY(step->addIngredient(powder));
        auto *other = new InstantPreparationStep(static_cast<Pump const *>(nullptr));
        QVERIFY(recipe.addPreparationStep(other));
        // The recipe still lists this step, but it is now a child of the holder. That is the case
        // in which the recipe may not simply delete it on the spot.
        other->setParent(&holder);
        RC *strength = makeCustomization(RC::CoffeeStrength);
        recipe.addCustomization(strength);
        auto *dosage = new PowderDosageAdjustment(strength, Canister::InstantCoffeeCanister, 80, 120);
        recipe.addCustomizationAdjustment(dosage);
        // The watching pointers are set while the recipe still lives; leaving the block then
        // destroys it.
        own = step;
        takenOver = other;
        ingredient = powder;
        customization = strength;
        adjustment = dosage;
    }
    // Its own parts go with the recipe, nothing of them left for the event loop.
    QVERIFY(own.isNull() && ingredient.isNull() && customization.isNull() && adjustment.isNull());
    // A step another object holds waits for the loop.
    QVERIFY(!takenOver.isNull());
    // Carries out pending deleteLater() requests without running an event loop. The holder is
    // still alive at this point, so the step's end comes from the recipe and not from its parent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(takenOver.isNull());
}

// Starts from values that differ from the cleared ones in each field, so that a field left out by
// clear() is noticed. Own cup and multicup column are the two that must survive.
void TestRecipe::clearKeepsOwnCupAndColumn()
{
    Recipe recipe("Latte", true, true, 300, Recipe::BigCup, Product::CupFromTurret2, true);
    recipe.setMulticupColumn(3);
    recipe.addPreparationStep(new InstantPreparationStep(static_cast<Pump const *>(nullptr)));
    recipe.addCustomization(makeCustomization(RC::NoCup));
    recipe.clear();
    QCOMPARE(recipe.name(), QString());
    // Clearing is not the same as constructing: the drip time becomes 0, while a new recipe starts
    // with 500.
    QCOMPARE(recipe.dripTimeCS(), 0);
    QVERIFY(!recipe.hasCup() && !recipe.hasStirrer());
    QCOMPARE(recipe.cupType(), Recipe::SmallCup);
    QCOMPARE(recipe.cupDropFromTurret(), Product::CupFromTurret1);
    QCOMPARE(recipe.stepCount(), 0);
    QVERIFY(recipe.customizations().isEmpty());
    QVERIFY(recipe.ownCup());
    QCOMPARE(recipe.multicupColumn(), 3);
}

void TestRecipe::validity_data()
{
    // The setup word is read by validity(), which builds the recipe from it. A new word needs its
    // branch there, or it gives the plain recipe with one valid step.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("reason");

    // A recipe without an id passes even with no steps; the same recipe with an id, in the next
    // row, does not.
    QTest::newRow("never stored, no steps") << "unstored" << true << QString();
    QTest::newRow("stored, no steps") << "empty" << false << "is invalid because it has no steps";
    QTest::newRow("configuration not loaded") << "unloaded" << false << "is invalid because it invalid for layout";
    QTest::newRow("step on a wrong pump")
        << "badPump" << false << "is invalid (water, quantities, ...) due preparation step";
    QTest::newRow("parallel steps share a mixer")
        << "sharing" << false << "because is sharing the same mixer as parent step";
    QTest::newRow("parallel steps on two mixers") << "twoMixers" << true << QString();
    // Column 0 counts as not set, and 1 is accepted. The "column" prefix of the word is what turns
    // the multicup machine on.
    QTest::newRow("multicup without column") << "column0" << false << "is invalid because column is not set";
    QTest::newRow("multicup with column 1") << "column1" << true << QString();
    QTest::newRow("plain valid") << "plain" << true << QString();
}

void TestRecipe::validity()
{
    QFETCH(QString, setup);
    QFETCH(bool, valid);
    QFETCH(QString, reason);

    RecipeFixture fixture;
    // Every row but "unloaded" works with a loaded configuration; without one a recipe with a
    // correct step is invalid too.
    fixture.configuration()->setLoaded(setup != QLatin1String("unloaded"));
    // The reasons are logged at debug level for this module, so without the switch the catcher
    // would find none of them. It is turned off again at the end because the log manager outlives
    // the row.
    LogManager::instance()->enableModuleDebugging(Log::Recipe);
    auto pump1 = makeTestPump(InputsOutputs::Instant1Pump);
    auto pump2 = makeTestPump(InputsOutputs::Instant2Pump);
    // A second pump object for the same output as pump1. The shared mixer must be recognised by
    // the output, as the pointers differ.
    auto sameMixer = makeTestPump(InputsOutputs::Instant1Pump);
    auto hotWater = makeTestPump(InputsOutputs::HotWaterPump);

    Recipe recipe;
    recipe.setName("Mocha");
    // The id is what makes the recipe count as stored, and so subject to the check for steps.
    if (setup != QLatin1String("unstored"))
        recipe.setDbId(3);
    // With atEnd true the step follows the others in sequence; with false and no previous step it
    // runs in parallel with the existing one, as the "sharing" and "twoMixers" rows need.
    auto addStep = [&recipe](Pump const *pump, int water, Step *previous, bool atEnd) {
        auto *step = new InstantPreparationStep(pump);
        step->setDescription("instant");
        step->setWater(water, 10);
        recipe.addPreparationStep(step, previous, atEnd);
        return step;
    };
    // The two words excluded here are the ones that need a recipe without steps.
    if (setup != QLatin1String("empty") && setup != QLatin1String("unstored")) {
        // An instant step on the hot-water pump is not a valid step.
        addStep(setup == QLatin1String("badPump") ? hotWater.get() : pump1.get(), 50, nullptr, true);
        if (setup == QLatin1String("sharing"))
            addStep(sameMixer.get(), 50, nullptr, false);
        if (setup == QLatin1String("twoMixers"))
            addStep(pump2.get(), 50, nullptr, false);
    }
    if (setup.startsWith(QLatin1String("column"))) {
        // The physical machine is switched after the steps were added; isValid() reads it when
        // called.
        fixture.configuration()->physicalMachine()->setHasMulticup(true);
        recipe.setMulticupColumn(setup == QLatin1String("column1") ? 1 : 0);
    }

    LogCatcher catcher;
    QCOMPARE(recipe.isValid(), valid);
    if (!valid) {
        // Exactly one line is expected: an invalid recipe names a single reason, even where
        // several could apply.
        QCOMPARE(catcher.count("bool Recipe::isValid() const : Recipe \"Mocha\"", LogLevel::Debug), 1);
        // On failure the caught lines are printed, which shows the reason given in place of the
        // expected one.
        QVERIFY2(catcher.contains(reason, LogLevel::Debug), qPrintable(catcher.messages().join('\n')));
    }
    LogManager::instance()->disableModuleDebugging(Log::Recipe);
}

// The limit on steps belongs to the machine model, not to the recipe: the same four-step recipe is
// full on the default model and has room on Tamber.
void TestRecipe::canAddNewStepAndKinds()
{
    RecipeFixture fixture;
    Recipe recipe;
    QVERIFY(recipe.canAddCoffeeStep() && recipe.canAddDrySugarStep() && recipe.canAddTeaBrewerStep());
    QCOMPARE(recipe.maxPreparationSteps(), 4);
    for (int i = 0; i < 4; ++i)
        recipe.addPreparationStep(new InstantPreparationStep(static_cast<Pump const *>(nullptr)));
    // The argument is the limit to test against. Four steps are not below 4 but are below 5.
    QVERIFY(!recipe.canAddNewStep(4));
    QVERIFY(recipe.canAddNewStep(5));
    QVERIFY(!recipe.data(Recipe::CanAddStepRole).toBool());

    CoreEnvironmentOptions tamber;
    tamber.model = HardwareEnvironment::Tamber;
    // The first environment has to be taken down before the second fixture builds its own. The
    // recipe does not belong to either and lives on.
    fixture.fixture()->destroyEnvironment();
    RecipeFixture tamberFixture(CoreEnvironment::MachineModule, tamber);
    // Read again from the new environment: 6 steps are allowed, so with 4 present another can be
    // added.
    QCOMPARE(recipe.maxPreparationSteps(), 6);
    QVERIFY(recipe.canAddStep());
}

void TestRecipe::volumeAndClasses()
{
    // Declared before the recipe so that the pump outlives the step that points to it.
    auto pump = makeTestPump(InputsOutputs::HotWaterPump);
    Recipe recipe;
    QCOMPARE(recipe.volume(), 0);
    // A recipe without steps belongs to neither class, although no step contradicts either of
    // them.
    QVERIFY(!recipe.isHotWaterRecipe() && !recipe.isOnlyInstantRecipe());
    auto *instant = new InstantPreparationStep(static_cast<Pump const *>(nullptr));
    instant->setWater(35, 10);
    recipe.addPreparationStep(instant);
    QVERIFY(recipe.isOnlyInstantRecipe());
    auto *water = new WaterOnlyPreparationStep(pump.get(), InputsOutputs::HotWaterPump);
    water->setWater(120, 10);
    QVERIFY(recipe.addPreparationStep(water));
    // One step of another kind is enough to leave the instant-only class, and a mixed recipe is
    // not a hot-water one either.
    QVERIFY(!recipe.isHotWaterRecipe() && !recipe.isOnlyInstantRecipe());
    // The volume is the sum over the steps. The check after it excludes the case where both sides
    // are 0.
    QCOMPARE(recipe.volume(), water->volume() + instant->volume());
    QVERIFY(recipe.volume() > 0);

    Recipe hot;
    hot.addPreparationStep(new WaterOnlyPreparationStep(pump.get(), InputsOutputs::HotWaterPump));
    QVERIFY(hot.isHotWaterRecipe());
}

// Each row changes what the machine adds around two fixed instant steps. -1 means no circuit and
// no sensor in the columns of those names.
void TestRecipe::erogationTime_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("circuit");
    QTest::addColumn<bool>("hasCup");
    QTest::addColumn<int>("prePost");
    QTest::addColumn<bool>("heating");
    QTest::addColumn<int>("sensor"); // -1 none, 0 sees no cup, 1 sees a cup
    QTest::addColumn<int>("turret");
    // Centiseconds on top of drip time and step times. With the heating dose pending on Tamber the
    // value is 700, that is 350 for each of the two steps; on another model the same condition
    // adds 0.
    QTest::addColumn<int>("extra");

    QTest::newRow("plain") << int(HardwareEnvironment::NewFenzo) << -1 << false << 0 << false << -1 << 1 << 0;
    // A cup costs 200 on this model and 1050 on Tamber, as the next row shows.
    QTest::newRow("cup elsewhere") << int(HardwareEnvironment::NewFenzo) << -1 << true << 0 << false << -1 << 1 << 200;
    QTest::newRow("cup on Tamber without sensor")
        << int(HardwareEnvironment::Tamber) << -1 << true << 0 << false << -1 << 1 << 1050;
    QTest::newRow("full instant circuit")
        << int(HardwareEnvironment::NewFenzo) << 1 << false << 0 << false << -1 << 1 << 45;
    // The set time of 30 counts twice, before and after: 2 x 30 = 60.
    QTest::newRow("pre and post pumping")
        << int(HardwareEnvironment::NewFenzo) << -1 << false << 30 << false << -1 << 1 << 60;
    QTest::newRow("heating pending elsewhere")
        << int(HardwareEnvironment::NewFenzo) << -1 << false << 0 << true << -1 << 1 << 0;
    // On Tamber a cup from turret 2 takes longer unless the sensor already sees a cup.
    QTest::newRow("Tamber, turret 2 without sensor")
        << int(HardwareEnvironment::Tamber) << -1 << true << 0 << false << -1 << 2 << 1050;
    // 300 more than the usual 1050. The surcharge needs both turret 2 and a sensor that reports no
    // cup; the rows around it remove one condition each.
    QTest::newRow("Tamber, turret 2, no cup seen")
        << int(HardwareEnvironment::Tamber) << -1 << true << 0 << false << 0 << 2 << 1350;
    QTest::newRow("Tamber, turret 2, cup seen")
        << int(HardwareEnvironment::Tamber) << -1 << true << 0 << false << 1 << 2 << 1050;
    QTest::newRow("Tamber, turret 1, no cup seen")
        << int(HardwareEnvironment::Tamber) << -1 << true << 0 << false << 0 << 1 << 1050;
    // Each of the two instant steps waits for the heating dose on Tamber.
    QTest::newRow("heating pending on Tamber")
        << int(HardwareEnvironment::Tamber) << -1 << false << 0 << true << -1 << 1 << 700;
}

void TestRecipe::erogationTime()
{
    QFETCH(int, model);
    QFETCH(int, circuit);
    QFETCH(bool, hasCup);
    QFETCH(int, prePost);
    QFETCH(bool, heating);
    QFETCH(int, sensor);
    QFETCH(int, turret);
    QFETCH(int, extra);

    CoreEnvironmentOptions options;
    options.model = static_cast<HardwareEnvironment::MachineModel>(model);
    auto settings = settingsWith(prePost);
    // The factory is called later, while the fixture is being built, so the flag is captured by
    // value. The protocol it returns is handed over to the caller.
    settings->erogationProtocolFactory = [heating]() {
        auto *protocol = new TestErogationProtocol;
        protocol->setHeatingOrCoolingPending(heating);
        return protocol;
    };
    RecipeFixture fixture(CoreEnvironment::MachineModule, options, std::move(settings));
    // The circulation time set below counts only when this circuit needs filling. Its 450 appears
    // as 45 centiseconds in the row with circuit 1.
    fixture.machine()->setHydraulicCircuit(circuit);
    fixture.configuration()->physicalMachine()->setHasInstantBoiler(true);
    fixture.configuration()->machineSettings()->instantSettings()->setCirculationTime(450);
    if (sensor >= 0) {
        // The sensor is created only for the rows that need it; otherwise the environment has
        // none, which is a case of its own.
        QVERIFY(fixture.environment()->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated));
        // Millimetres to the nearest object: 20 is a cup, 200 none.
        fixture.environment()->cupSensor()->onRawValueChangedFromProtocol(sensor ? 20 : 200);
    }

    auto pump = makeTestPump(InputsOutputs::Instant1Pump);
    Recipe recipe;
    recipe.setHasCup(hasCup);
    recipe.setCupDropFromTurret(static_cast<Product::CupToDropFromTurretEnum>(turret));
    auto *first = new InstantPreparationStep(pump.get());
    first->setWater(300, 100);
    auto *second = new InstantPreparationStep(pump.get());
    second->setWater(100, 100);
    // The first step keeps its default delay, so only this one makes a non-zero delay certain to
    // take part in the sum.
    second->setInitialDelay(20);
    recipe.addPreparationStep(first);
    // Added in parallel, yet its time is added in full to that of the first step.
    recipe.addPreparationStep(second, nullptr, false);
    // Taken from the steps' own getters: the test checks how the recipe combines the times, not
    // how a step calculates its duration.
    int steps = first->initialDelay() + first->duration() + second->initialDelay() + second->duration();
    if (model == HardwareEnvironment::Tamber)
        steps += first->queueFromDose() + second->queueFromDose();
    // With durations of 0 the comparison below could pass without the steps being counted at all.
    QVERIFY(first->duration() > 0);
    // 500 is the default drip time in centiseconds, and the factor 10 turns the total into
    // milliseconds. In the "plain" row the result is (500 + steps + 0) x 10.
    QCOMPARE(recipe.erogationTime(), (500 + steps + extra) * 10);
}

void TestRecipe::erogationTimeEspresso_data()
{
    // The double shot rows repeat a single shot setting, so the effect of each option can be read
    // from the difference to the row without it.
    QTest::addColumn<bool>("doubleShot");
    QTest::addColumn<int>("preInfusion");
    QTest::addColumn<bool>("squeeze");
    QTest::addColumn<bool>("brewerReady");
    QTest::addColumn<bool>("tamberCup");
    QTest::addColumn<int>("postEspresso");
    QTest::addColumn<int>("before"); // water of a water-only step before the espresso; 0 for none
    QTest::addColumn<bool>("drySugar");
    QTest::addColumn<int>("extra"); // centiseconds after the dripping time

    // The espresso step alone at the machine's default espresso-water speed 5: water 600, powder 300; 150 to
    // close the group and 300 to move it.
    QTest::newRow("single shot") << false << 0 << false << true << false << 0 << 0 << false << 1350;
    // A double shot doubles the step's own doubled water and powder once more.
    QTest::newRow("double shot") << true << 0 << false << true << false << 0 << 0 << false << 4350;
    // The pre-infusion value counts ten times: 4 gives 40, so 1350 becomes 1390. In the double
    // shot below it counts twice: 4350 + 80 = 4430.
    QTest::newRow("pre-infusion") << false << 4 << false << true << false << 0 << 0 << false << 1390;
    QTest::newRow("pre-infusion, double shot") << true << 4 << false << true << false << 0 << 0 << false << 4430;
    // Squeezing adds 250 to a single shot and twice that to a double one: 4350 + 500 = 4850.
    QTest::newRow("squeeze") << false << 0 << true << true << false << 0 << 0 << false << 1600;
    QTest::newRow("squeeze, double shot") << true << 0 << true << true << false << 0 << 0 << false << 4850;
    // A brewer that is not ready costs 2000 more: 1350 + 2000 = 3350.
    QTest::newRow("brewer not ready") << false << 0 << false << false << false << 0 << 0 << false << 3350;
    // In contrast to the pre-infusion value, this one is added as it stands: 1350 + 40.
    QTest::newRow("post espresso time") << false << 0 << false << true << false << 40 << 0 << false << 1390;
    // The first espresso step on Tamber runs while the cup drops.
    QTest::newRow("Tamber cup") << false << 0 << false << true << true << 0 << 0 << false << 1350;
    // Once another step comes first, the cup no longer drops during the espresso step and its 1050
    // are counted: 1350 + 1050 = 2400.
    QTest::newRow("Tamber cup after another step") << false << 0 << false << true << true << 0 << 10 << false << 2400;
    // The previous step's time (water only, at the default speed 10) shortens the grinding that follows it.
    QTest::newRow("after a short step") << false << 0 << false << true << false << 0 << 10 << false << 1350;
    QTest::newRow("no powder time") << false << 0 << false << true << false << 0 << 100 << false << 1750;
    // Less than the 3350 of the row without a preceding step, although a step was added: the wait
    // for the brewer overlaps with the water that runs before it.
    QTest::newRow("long step, brewer not ready") << false << 0 << false << false << false << 0 << 250 << false << 2750;
    QTest::newRow("dry sugar counts no powder") << false << 0 << false << true << false << 0 << 0 << true << 1350;
}

void TestRecipe::erogationTimeEspresso()
{
    QFETCH(bool, doubleShot);
    QFETCH(int, preInfusion);
    QFETCH(bool, squeeze);
    QFETCH(bool, brewerReady);
    QFETCH(bool, tamberCup);
    QFETCH(int, postEspresso);
    QFETCH(int, before);
    QFETCH(bool, drySugar);
    QFETCH(int, extra);

    CoreEnvironmentOptions options;
    // The cup column also selects the model, so the cup is tested on Tamber only and the other
    // rows have none.
    options.model = tamberCup ? HardwareEnvironment::Tamber : HardwareEnvironment::NewFenzo;
    auto settings = settingsWith();
    settings->m_postEspressoTime = postEspresso;
    RecipeFixture fixture(CoreEnvironment::MachineModule, options, std::move(settings));
    fixture.machine()->setQ6100Phase(brewerReady ? Machine::Q6100_READY : Machine::Q6100_WAIT_FOR_INIT);
    // Created before the recipe so that it outlives the ingredient that points to it.
    auto sugarCanister
        = makeTestCanister(Canister::SugarCanister, InputsOutputs::IOSoluble2Output, 100, Canister::SugarGroup);

    Recipe recipe;
    recipe.setHasCup(tamberCup);
    if (drySugar) {
        auto *sugar = new DrySugarPreparationStep(static_cast<Pump const *>(nullptr));
        auto *ingredient = new DrySugarIngredient(Canister::SugarCanister, 60);
        ingredient->setCanister(sugarCanister.get());
        sugar->addIngredient(ingredient);
        // Makes the row meaningful: the sugar step does have a powder time, and the total must
        // still be the 1350 of the espresso alone.
        QVERIFY(sugar->powderDuration() > 0);
        QVERIFY(recipe.addPreparationStep(sugar));
    }
    if (before > 0) {
        auto *water = new WaterOnlyPreparationStep();
        water->setWater(before, 10);
        // Placed at the end, so that the espresso added later follows it in sequence; only then
        // does its time overlap with the grinding.
        QVERIFY(recipe.addPreparationStep(water, nullptr, true));
    }
    auto *espresso = new EspressoPreparationStep();
    espresso->setWater(30, 10);
    // Set explicitly to 0, so that the expected sums need no delay.
    espresso->setInitialDelay(0);
    espresso->setPreInfusionTime(preInfusion);
    espresso->setSqueezeEnabled(squeeze);
    espresso->setIsDoubleShot(doubleShot);
    espresso->addIngredient(new EspressoIngredient(Canister::EspressoCanister, 90));
    // For a double shot the step itself reports doubled durations, and the recipe then counts them
    // twice: 2 x (1200 + 600) = 3600. The remaining 750 of the 4350 belong to the group, against
    // 450 for a single shot.
    QCOMPARE(espresso->waterDuration(), doubleShot ? 1200 : 600);
    QCOMPARE(espresso->powderDuration(), doubleShot ? 600 : 300);
    QVERIFY(recipe.addPreparationStep(espresso, nullptr, true));
    // The default drip time comes on top of the listed value. For the single shot this is (500 +
    // 1350) x 10 = 18500 milliseconds.
    QCOMPARE(recipe.erogationTime(), (500 + extra) * 10);
}

// Checks which failures can stop a recipe on three cup systems in turn. The steps build on each
// other: the machine options switched on stay on until the end.
void TestRecipe::possibleFailures()
{
    RecipeFixture fixture;
    fixture.configuration()->setLoaded(true);
    Recipe recipe;
    // Without a cup the recipe has no cup failures to report.
    QVERIFY(recipe.possibleCupFailures().isEmpty());
    recipe.setHasCup(true);
    QList<FailureCommonList::FailureID> const cups { FailureCommonList::FailureNoCups7oz,
        FailureCommonList::FailureReleaseCup7oz, FailureCommonList::FailureNoCups7ozCheck,
        FailureCommonList::FailureDropCup7oz };
    // The list is compared with its order, and its first entry is used again in the check after
    // updatePossibleFailures().
    QCOMPARE(recipe.possibleCupFailures(), cups);
    // The stored list is filled only by this call; changes to the recipe or the machine need
    // another one. Cup failures come first in it.
    recipe.updatePossibleFailures();
    QVERIFY(recipe.possibleFailures().startsWith(cups.first()));
    recipe.appendPossibleFailures(FailureCommonList::FailureVuotoBic2);
    recipe.appendPossibleFailures(FailureCommonList::FailureVuotoBic2);
    // Appending the same failure twice keeps one entry, so a single removal is enough to clear it.
    QCOMPARE(recipe.possibleFailures().count(FailureCommonList::FailureVuotoBic2), 1);
    recipe.removePossibleFailures(FailureCommonList::FailureVuotoBic2);
    QVERIFY(!recipe.possibleFailures().contains(FailureCommonList::FailureVuotoBic2));

    // Equal turrets: both answer turret 2.
    QCOMPARE(recipe.getSmallCup(), 2);
    QCOMPARE(recipe.getBigCup(), 2);
    QVERIFY(!recipe.isSmallCupInError());
    fixture.machine()->setFailureState(FailureCommonList::FailureVuotoBic2, 1, false);
    // Compared with the machine's own answer rather than a fixed value, since the big cup is
    // served by turret 2 here.
    QCOMPARE(recipe.isBigCupInError(), fixture.machine()->isInErrorCupTurret2());

    // Dual cup: the converter's failures of the recipe's turret.
    fixture.configuration()->physicalMachine()->setHasDualCup(true);
    // The turret decides which pair is reported: with turret 2 both failures carry its number.
    recipe.setCupDropFromTurret(Product::CupFromTurret2);
    QCOMPARE(recipe.possibleCupFailures(),
        (QList<FailureCommonList::FailureID> {
            FailureCommonList::FailureVuotoBic2, FailureCommonList::FailureSgancioBic2 }));

    // On a multicup machine a recipe without cup has no cup failures.
    fixture.configuration()->physicalMachine()->setHasMulticup(true);
    recipe.setHasCup(false);
    QVERIFY(recipe.possibleCupFailures().isEmpty());
}

// Also creates the QCoreApplication under which the deferred deletes of destructionReleasesParts()
// are delivered.
QTEST_GUILESS_MAIN(TestRecipe)
#include "tst_recipe.moc"
