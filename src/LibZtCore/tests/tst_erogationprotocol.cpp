/*
 * Runs Qt Test cases against AbstractErogationProtocol through its subclass TestErogationProtocol,
 * which also records the calls that reach it in stepCalls and specialRecipeCalls. One table-driven
 * test pins the neutral answers of the base class and the assertion text some of them log; the
 * others cover state flags, step ordering, powder doses, cup and stirrer decisions and version
 * texts. Each test builds its own protocol, and those that depend on machine settings or the
 * environment set up a RecipeFixture before asking it anything. A LogCatcher is created just
 * before the calls under test, because the logged reason is often what tells two equal results
 * apart.
 */
#include "LogCatcher.h"
#include "RecipeFixture.h"
#include "TestErogationProtocol.h"

#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "cupsensor/AbstractCupSensor.h"
#include "machine/Machine.h"
#include "product/RecipeCustomization.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/PowderLevel.h"
#include "recipes/Recipe.h"
#include "recipes/SequenceStep.h"
#include "recipes/TeapreparationStep.h"

#include "envvar/EnvVars.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

using Protocol = TestErogationProtocol;
using Base = AbstractErogationProtocol;

// Takes over the messages: they are deleted here, so a caller must not use the pointers
// afterwards. The count goes into the text without adapting the plural, which is why a single
// message is compared as "1 messages".
QString listResult(QList<CanMessage *> messages)
{
    int const count = messages.size();
    qDeleteAll(messages);
    return count ? QStringLiteral("%1 messages").arg(count) : QStringLiteral("empty");
}

// Fixed words instead of numbers, so a boolean result in the table cannot be mistaken for a
// numeric one such as "0".
QString boolResult(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// One row of the defaults test. Every result is turned into text by the call itself, so methods
// returning lists, booleans, numbers or pointers fit in one table and are compared the same way.
struct DefaultCase
{
    // Becomes the data row name, so it is what a failure report shows and what selects a single
    // row on the command line.
    char const *name;
    // Receives the protocol from the test rather than capturing one, so each row runs on a fresh
    // object and no state passes between rows.
    std::function<QString(Protocol &)> call;
    char const *expected;
    char const *assertion; // empty: no assertion
};

// Gives the null argument the static type Recipe *, which a bare nullptr does not have.
Recipe *noRecipe() { return nullptr; }

// The list is built on the first call and then shared, so the index stored by defaults_data()
// still refers to the same entry when defaults() looks it up.
QList<DefaultCase> const &defaultCases()
{
    using IO = InputsOutputs;
    // A new default needs only a row here. The encodeSpecialRecipe row qualifies the call with
    // Base, which bypasses virtual dispatch and runs the base implementation even where the test
    // class overrides it.
    static QList<DefaultCase> const cases {
        { "encodeInitBrewerRecipe", [](Protocol &p) { return listResult(p.encodeInitBrewerRecipe(IO::NoInput, 1)); },
            "empty", "" },
        { "encodeSendInstantBoilerParameters",
            [](Protocol &p) { return listResult(p.encodeSendInstantBoilerParameters()); }, "empty", "" },
        { "encodeSpecialRecipe",
            [](Protocol &p) { return listResult(p.Base::encodeSpecialRecipe(Base::TestRecipeCup, 0, 1)); }, "empty",
            "" },
        { "encodeMoveCupCarrier",
            [](Protocol &p) { return listResult(p.encodeMoveCupCarrier(Base::CupCarrierInCupDropPosition)); }, "empty",
            "" },
        { "soundBeforeClean", [](Protocol &p) { return boolResult(p.soundBeforeClean()); }, "false", "" },
        { "encodeBoostMessage", [](Protocol &p) { return listResult(p.encodeBoostMessage()); }, "empty", "" },
        { "getGrinderSwitch", [](Protocol &p) { return QString::number(p.getGrinderSwitch(IO::NoInput)); }, "255", "" },
        { "isMotorAvailable", [](Protocol &p) { return boolResult(p.isMotorAvailable(Base::TestDosers, IO::NoInput)); },
            "false", "" },
        { "nextMotorToTest",
            [](Protocol &p) { return QString::number(p.nextMotorToTest(Base::TestMixers, IO::NoInput)); }, "255", "" },
        { "nextVendDeviceToTest",
            [](Protocol &p) {
                // The returned pointer is reduced to null or not null, since the row is only about
                // whether a device is offered.
                return p.nextVendDeviceToTest(nullptr) ? QStringLiteral("device") : QStringLiteral("null");
            },
            "null", "" },
        { "createInitEspressoParameters", [](Protocol &p) { return listResult(p.createInitEspressoParameters()); },
            "empty", "Espresso feature not supported by the protocol" },
        { "createGrinderMoveParameters",
            [](Protocol &p) { return listResult(p.createGrinderMoveParameters(GrinderRegulation::Grinder1, 3)); },
            "empty", "GrinderMoveParameter feature not supported by the protocol" },
        { "createGrinderMoveOff", [](Protocol &p) { return listResult(p.createGrinderMoveOff()); }, "empty",
            "GrinderMoveParameter feature not supported by the protocol" },
        { "createInitStirrerSugarParameters",
            [](Protocol &p) { return listResult(p.createInitStirrerSugarParameters()); }, "empty",
            "Stirrer feature not supported by the protocol" },
        { "createAutomaticGrinderParameters",
            [](Protocol &p) { return listResult(p.createAutomaticGrinderParameters()); }, "empty",
            "Automatic Grinders feature not supported by the protocol" },
        { "createInitTeaBrewerParameters", [](Protocol &p) { return listResult(p.createInitTeaBrewerParameters()); },
            "empty", "Tea brewer feature not supported by the protocol" },
        { "createInitCupDispenserParameters",
            [](Protocol &p) { return listResult(p.createInitCupDispenserParameters()); }, "empty",
            "Cup Dispenser feature not supported by the protocol" },
        { "createInitBranchPipeParameters", [](Protocol &p) { return listResult(p.createInitBranchPipeParameters()); },
            "empty", "Branche Pipe feature not supported by the protocol" },
        { "createInitCupCarrierParameters", [](Protocol &p) { return listResult(p.createInitCupCarrierParameters()); },
            "empty", "Cup carrier feature not supported by the protocol" },
        { "createInitDualStirrerManagementParameters",
            [](Protocol &p) {
                // The value is cast from 0 because the answer is expected to be the same empty
                // list plus an assertion, whatever management type is asked for.
                return listResult(
                    p.createInitDualStirrerManagementParameters(MachineSettings::StirrerDualManagementType(0)));
            },
            "empty", "Dual stirrer feature not supported by the protocol" },
        { "createInitCupSensorParameters", [](Protocol &p) { return listResult(p.createInitCupSensorParameters()); },
            "empty", "Cup Sensor feature not supported by the protocol" },
        { "createInitFanParameters", [](Protocol &p) { return listResult(p.createInitFanParameters()); }, "empty",
            "Fan feature not supported by the protocol" },
        { "createInitSyrupParameters", [](Protocol &p) { return listResult(p.createInitSyrupParameters()); }, "empty",
            "Syrup feature not supported by the protocol" },
        { "encodeRinsingCoolingOrHeatingSelection",
            [](Protocol &p) { return listResult(p.encodeRinsingCoolingOrHeatingSelection(nullptr, 100)); }, "empty",
            "Cooling or Heating of pipes not supported by the protocol" },
        { "createSendCheckWaterLevel", [](Protocol &p) { return listResult(p.createSendCheckWaterLevel()); }, "empty",
            "Reset of water error not handled in  protocol" },
        { "encodeGetInputsCommand",
            [](Protocol &p) { return listResult(p.encodeGetInputsCommand(InputsCheck::AllInputs)); }, "empty",
            "encodeGetDigitalInputsCommand not handled in  protocol" },
        { "createStopHeatingMessage", [](Protocol &p) { return listResult(p.createStopHeatingMessage(true)); }, "empty",
            "" },
        { "createStopHeatingMessageForSelectedBoiler",
            [](Protocol &p) { return listResult(p.createStopHeatingMessageForSelectedBoiler(IO::Boiler(0), true)); },
            "empty", "" },
        { "createManualBoilerInstallation",
            [](Protocol &p) { return listResult(p.createManualBoilerInstallation(Base::SecondBoiler)); }, "empty", "" },
        { "forceInstallationForVeltaMiravelFullInstant",
            [](Protocol &p) { return listResult(p.forceInstallationForVeltaMiravelFullInstant()); }, "empty", "" },
        { "continueWithInstallation", [](Protocol &p) { return boolResult(p.continueWithInstallation()); }, "false",
            "" },
        { "createManualAirBreakEmptyCommand",
            [](Protocol &p) { return listResult(p.createManualAirBreakEmptyCommand(true)); }, "empty", "" },
        { "createMotorsTestCommand",
            [](Protocol &p) { return listResult(p.createMotorsTestCommand(Base::TestValves, IO::NoInput, 1)); },
            "empty", "" },
        { "createSyrupTestCommand",
            [](Protocol &p) { return listResult(p.createSyrupTestCommand(Base::TestSyrup1, true)); }, "empty", "" },
        { "createInitMultiCupParameters", [](Protocol &p) { return listResult(p.createInitMultiCupParameters()); },
            "empty", "Multi Cup feature not supported by the protocol" },
        { "createInitVacuumParameters", [](Protocol &p) { return listResult(p.createInitVacuumParameters()); }, "empty",
            "Vacuum feature not supported by the protocol" },
        { "createInitInstallationInQuote", [](Protocol &p) { return listResult(p.createInitInstallationInQuote()); },
            "empty", "Installaiton in quote feature not supported by the protocol" },
        { "createCapsuleTypeParameter", [](Protocol &p) { return listResult(p.createCapsuleTypeParameter()); }, "empty",
            "" },
        { "createUvcLightParameter", [](Protocol &p) { return listResult(p.createUvcLightParameter()); }, "empty", "" },
        { "adaptRecipeForTest",
            [](Protocol &p) { return boolResult(p.adaptRecipeForTest(noRecipe(), Base::ErogationTestComplete)); },
            "false", "" },
        { "emptyBoilerOnErogationDone",
            [](Protocol &p) { return boolResult(p.emptyBoilerOnErogationDone(Base::EmptyBoilerIdle)); }, "false", "" },
        { "machineNeedCooling", [](Protocol &p) { return boolResult(p.machineNeedCooling(nullptr)); }, "false", "" },
        { "machineNeedHeating", [](Protocol &p) { return boolResult(p.machineNeedHeating(nullptr)); }, "false", "" },
        { "checkHeatingEnabled", [](Protocol &p) { return boolResult(p.checkHeatingEnabled()); }, "false", "" },
        { "machineNeedRinsing", [](Protocol &p) { return boolResult(p.machineNeedRinsing(nullptr)); }, "false", "" },
        { "checkHotWaterRinseEnabled", [](Protocol &p) { return boolResult(p.checkHotWaterRinseEnabled()); }, "false",
            "" },
        { "createTeaBrewerCommand",
            [](Protocol &p) {
                // Only whether a message came back is compared. The expected answer is null, so
                // there is nothing to delete, unlike in the rows that go through listResult().
                return p.createTeaBrewerCommand(1, 2) ? QStringLiteral("message") : QStringLiteral("null");
            },
            "null", "" },
        { "waitWaterErrorAnswer", [](Protocol &p) { return boolResult(p.waitWaterErrorAnswer()); }, "false", "" },
        { "heatingDose", [](Protocol &p) { return QString::number(p.heatingDose()); }, "0", "" },
        { "rinsingDose", [](Protocol &p) { return QString::number(p.rinsingDose()); }, "0", "" },
        { "createDigitalOutput", [](Protocol &p) { return listResult(p.createDigitalOutput(IO::NoInput, 1)); }, "empty",
            "" },
        { "result codes",
            [](Protocol &p) {
                // Four codes share one row, and each arg() fills the lowest remaining marker, so
                // the order of the calls is the order in the text. "1 0 1 2" therefore means
                // takeCup 1, completedOk 0, completedKo 1 and endSelection 2; takeCup and
                // completedKo have the same value.
                return QStringLiteral("%1 %2 %3 %4")
                    .arg(p.takeCup())
                    .arg(p.completedOk())
                    .arg(p.completedKo())
                    .arg(p.endSelection());
            },
            "1 0 1 2", "" },
    };
    return cases;
}

// A recipe whose sugar, tea and instant steps follow one another, and whose second instant step runs beside
// the first.
struct SequencedRecipe
{
    // Runs after the member initialisers below, so the four steps already exist when they are
    // added. The second argument names the predecessor, and each predecessor is added before a
    // step refers to it.
    SequencedRecipe()
    {
        recipe.addPreparationStep(sugar);
        recipe.addPreparationStep(tea, sugar);
        recipe.addPreparationStep(instant, tea);
        // Names tea, not instant, as predecessor. Sharing a predecessor is what puts the two
        // instant steps side by side; naming instant here would chain them instead.
        recipe.addPreparationStep(parallel, tea);
    }

    Recipe recipe;
    // Kept as raw pointers so that tests can look up the sequence entry of a given step. The cast
    // gives the null pump a definite pointer type for the constructor.
    DrySugarPreparationStep *sugar = new DrySugarPreparationStep(static_cast<Pump const *>(nullptr));
    TeapreparationStep *tea = new TeapreparationStep(static_cast<Pump const *>(nullptr));
    InstantPreparationStep *instant = new InstantPreparationStep(static_cast<Pump const *>(nullptr));
    InstantPreparationStep *parallel = new InstantPreparationStep(static_cast<Pump const *>(nullptr));
};

// Adds a customisation and then selects one of its choices. For the NoCup and NoStirrer types used
// here, choice 1 leaves the item out and choice 0 keeps it, as the rows of the drop tests show.
void addChoiceCustomization(Recipe &recipe, RecipeCustomization::CustomizationType type, int choice)
{
    auto *customization = new RecipeCustomization(type, RecipeCustomization::typeToString(type), 2, 0, 0, 0.f, 0,
        RecipeCustomization::DosageAdjustment, RecipeCustomization::IconStrength, 0, 1);
    recipe.addCustomization(customization);
    customization->setCurrentChoiceIndex(choice);
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot ending in _data fills the table for the slot of the same name, which then runs once per
// row.
class TestErogationProtocolBase : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and after every data row, also when the row has
    // failed.
    void cleanup();

    void defaults_data();
    void defaults();
    void flagsAndSignals();
    void specialRecipeShortcuts();
    void sequenceStepStart();
    void dryPowder_data();
    void dryPowder();
    void cupDrop_data();
    void cupDrop();
    void stirrerDrop_data();
    void stirrerDrop();
    void versionTexts_data();
    void versionTexts();
};

// The simulation switch outlives the test that sets it. Resetting it here rather than at the end
// of versionTexts() matters because a failing QCOMPARE returns at once and would skip a reset
// placed there.
void TestErogationProtocolBase::cleanup() { zttools::envvar::EnvVars::CanBusSimulation.set(false); }

void TestErogationProtocolBase::defaults_data()
{
    // The row carries an index instead of the entry, because a test column needs a type known to
    // the Qt meta-type system and DefaultCase is not registered as one.
    QTest::addColumn<int>("index");
    for (int i = 0; i < defaultCases().size(); ++i)
        QTest::newRow(defaultCases().at(i).name) << i;
}

void TestErogationProtocolBase::defaults()
{
    QFETCH(int, index);
    DefaultCase const &entry = defaultCases().at(index);
    Protocol protocol;
    // Created after the protocol and before the call, so the count below is about the call alone.
    LogCatcher catcher;
    QCOMPARE(entry.call(protocol), QString::fromLatin1(entry.expected));
    // Counted before the text is examined: a row with an assertion must log exactly one, and a row
    // without must log none. The call also has to return its neutral value after the assertion, as
    // the comparison above has already required.
    int const assertions = catcher.count(QStringLiteral("ASSERT failure:"), LogLevel::Error);
    if (*entry.assertion) {
        QCOMPARE(assertions, 1);
        QVERIFY(catcher.contains(QString::fromLatin1(entry.assertion), LogLevel::Error));
    } else {
        QCOMPARE(assertions, 0);
    }
}

void TestErogationProtocolBase::flagsAndSignals()
{
    Protocol protocol;
    // A spy records only what is emitted after its construction, so both are connected before the
    // first setter runs.
    QSignalSpy failureEvent(&protocol, &Base::failureEventDuringErogationChanged);
    QSignalSpy emptyBoiler(&protocol, &Base::emptyBoilerStateChanged);
    QCOMPARE(protocol.emptyBoilerState(), Base::EmptyBoilerInvalid);
    QCOMPARE(protocol.actuatorBoardVersionInt(), 0);
    protocol.setFailureEventDuringErogation(true);
    // Repeating the same value must not signal again: two calls with true leave the count at 1.
    protocol.setFailureEventDuringErogation(true);
    QCOMPARE(failureEvent.count(), 1);
    protocol.setEmptyBoilerState(Base::AbAnswer);
    protocol.setEmptyBoilerState(Base::AbAnswer);
    QCOMPARE(emptyBoiler.count(), 1);
    QCOMPARE(protocol.emptyBoilerState(), Base::AbAnswer);
    // The protocol's own failure signal marks the failure as sent; the reset clears both flags.
    QVERIFY(!protocol.erogationFailedAlreadySent());
    // The flag is read right after the emit, so the protocol has to handle its own signal
    // synchronously. A queued connection would still show false here, since no event loop runs in
    // between.
    emit protocol.erogationFailed();
    QVERIFY(protocol.erogationFailedAlreadySent());
    protocol.resetErogationVariables();
    QVERIFY(!protocol.erogationFailedAlreadySent());
    QVERIFY(!protocol.failureEventDuringErogation());
    // The count goes from 1 to 2 because the reset turns the flag from true to false. The second
    // reset below finds it already false and must stay silent, so the count remains 2.
    QCOMPARE(failureEvent.count(), 2);
    protocol.resetErogationVariables();
    QCOMPARE(failureEvent.count(), 2);
}

void TestErogationProtocolBase::specialRecipeShortcuts()
{
    Protocol protocol;
    // Prepared answer for the special recipe call. Each shortcut below is expected to hand back
    // one message built from it.
    protocol.specialRecipe = { { 6, { 1 } } };
    QCOMPARE(listResult(protocol.encodeOnlyCupRecipe(1)), QStringLiteral("1 messages"));
    QCOMPARE(listResult(protocol.encodeOnlyCupRecipe(2)), QStringLiteral("1 messages"));
    QCOMPARE(listResult(protocol.encodeOnlyStirrerRecipe()), QStringLiteral("1 messages"));
    QCOMPARE(listResult(protocol.encodeOnlyNozzleRecipe()), QStringLiteral("1 messages"));
    // Twelve numbers for four calls, so three per call in call order: 0 0 1 for one cup, 1 0 2 for
    // the argument 2, 2 0 1 for the stirrer and 4 0 1 for the nozzle. The cup argument thus
    // changes the first number as well as the last.
    QCOMPARE(protocol.specialRecipeCalls, (QList<int> { 0, 0, 1, 1, 0, 2, 2, 0, 1, 4, 0, 1 }));
}

void TestErogationProtocolBase::sequenceStepStart()
{
    SequencedRecipe sequenced;
    Recipe &recipe = sequenced.recipe;
    Protocol protocol;
    QList<CanMessage *> messages;
    LogCatcher catcher;
    // The steps have different classes, so each is cast to the common base; the braced list of a
    // range-based for needs one element type.
    for (AbstractPreparationStep *step : { static_cast<AbstractPreparationStep *>(sequenced.sugar),
             static_cast<AbstractPreparationStep *>(sequenced.tea),
             static_cast<AbstractPreparationStep *>(sequenced.instant),
             static_cast<AbstractPreparationStep *>(sequenced.parallel) })
        QVERIFY(protocol.encodePreparationStep(messages, recipe.sequenceStep(step), &recipe, Base::ErogationProduct));
    QCOMPARE(protocol.stepCalls.size(), 4);
    // The first step starts at 0; tea after dry sugar starts at 0 too; the others after their predecessor.
    QCOMPARE(protocol.stepCalls.at(0).startAfterIndex, 0);
    QCOMPARE(protocol.stepCalls.at(1).startAfterIndex, 0);
    int const teaIndex = recipe.sequenceIndexOf(sequenced.tea);
    // The expected start is the predecessor's index plus one, which keeps 0 free for steps that
    // start at once. If tea sits at index 1, both instant steps expect 2.
    QCOMPARE(protocol.stepCalls.at(2).startAfterIndex, teaIndex + 1);
    QCOMPARE(protocol.stepCalls.at(3).startAfterIndex, teaIndex + 1);
    QCOMPARE(
        protocol.stepCalls.at(2).parallelIndex, recipe.sequenceParallelIndexOf(recipe.sequenceStep(sequenced.instant)));
    QCOMPARE(protocol.stepCalls.at(3).parallelIndex,
        recipe.sequenceParallelIndexOf(recipe.sequenceStep(sequenced.parallel)));
    QVERIFY(!protocol.avoidCrossContamination());
    // No level is given, so a matching message at any level fails the test. This also proves that
    // the same texts, looked for further down, come from the bad entries.
    QVERIFY(!catcher.contains("not valid") && !catcher.contains("not found"));

    // An entry foreign to the recipe, and one whose predecessor is not in the sequence.
    SequenceStep foreign { sequenced.instant, nullptr };
    // The entry points at a step that does belong to the recipe, but the entry itself is a local
    // object and not one of the recipe's own. It must be refused all the same.
    QVERIFY(!protocol.encodePreparationStep(messages, &foreign, &recipe, Base::ErogationProduct));
    QVERIFY(catcher.contains("pSequenceStep not valid", LogLevel::Error));
    // A predecessor entry that lost its step.
    SequenceStep *previous = recipe.sequenceStepNonConst(sequenced.instant)->previous;
    // The entry belongs to the recipe's live sequence, so its step is remembered before it is
    // blanked.
    AbstractPreparationStep *const kept = previous->step;
    previous->step = nullptr;
    bool const encoded = protocol.encodePreparationStep(
        messages, recipe.sequenceStep(sequenced.instant), &recipe, Base::ErogationProduct);
    // Put back before the result is checked. QVERIFY returns on failure, and checking first could
    // leave the recipe damaged while it is being destroyed.
    previous->step = kept;
    QVERIFY(!encoded);
    QVERIFY(catcher.contains("Previous step not found in sequence !", LogLevel::Error));
    // Still 4 after the two refused entries: both were rejected before reaching the recording
    // override.
    QCOMPARE(protocol.stepCalls.size(), 4);

    recipe.setAvoidCrossContamination(true);
    QVERIFY(protocol.encodePreparationStep(
        messages, recipe.sequenceStep(sequenced.sugar), &recipe, Base::ErogationProduct));
    // The protocol takes the setting over from the recipe while encoding a step: it was false
    // after the first four steps and becomes true only with this call.
    QVERIFY(protocol.avoidCrossContamination());
    // The list stayed empty through the successful calls too, so there are no messages to delete
    // here.
    QVERIFY(messages.isEmpty());
}

void TestErogationProtocolBase::dryPowder_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("dose");
    QTest::addColumn<int>("calibration");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("subtracted");

    // For a product the result is dose * 1000 / calibration in whole numbers: 70 * 1000 / 140 =
    // 500, and 10 * 1000 / 3 = 3333 with the fraction dropped. A zero calibration gives 0 instead
    // of dividing, yet the 70 is still taken off the canister level.
    QTest::newRow("product") << int(Base::ErogationProduct) << 70 << 140 << 500 << 70;
    QTest::newRow("product, truncated") << int(Base::ErogationProduct) << 10 << 3 << 3333 << 10;
    QTest::newRow("product, zero calibration") << int(Base::ErogationProduct) << 70 << 0 << 0 << 70;
    // A canister calibration returns the dose unscaled, 70 for 70, and leaves the level alone. A
    // zero calibration value still turns the result into 0.
    QTest::newRow("calibration") << int(Base::ErogationCanisterCalibration) << 70 << 140 << 70 << 0;
    QTest::newRow("calibration, zero calibration") << int(Base::ErogationCanisterCalibration) << 70 << 0 << 0 << 0;
    QTest::newRow("calibration, zero dose") << int(Base::ErogationCanisterCalibration) << 0 << 140 << 0 << 0;
}

void TestErogationProtocolBase::dryPowder()
{
    QFETCH(int, type);
    QFETCH(int, dose);
    QFETCH(int, calibration);
    QFETCH(int, result);
    QFETCH(int, subtracted);

    // Declared before the step so that it is destroyed after it; the ingredient holds only a plain
    // pointer to this canister.
    auto canister = makeTestCanister(Canister::LogicalCanisterId(1), InputsOutputs::InputsOutputsUUID(1), 100);
    canister->setCalibrationMin(calibration);
    PowderLevel *level = canister->threshold();
    level->loadFromDB(false, true, 1000, 10, 0);
    level->setCurrentGrams(100);
    // Read after the level has been filled, so the difference taken later is what encoding
    // removed. The dose and this reading share a unit: a dose of 70 lowers it by 70.
    int const before = canister->threshold()->currentDecimalGrams();
    InstantPreparationStep step(static_cast<Pump const *>(nullptr));
    auto *ingredient = new InstantIngredient(canister->logicalId(), dose);
    ingredient->setCanister(canister.get());
    QVERIFY(step.addIngredient(ingredient));
    Protocol protocol;
    QCOMPARE(protocol.encodeDryPowder(&step, Base::ErogationType(type)), result);
    QCOMPARE(before - canister->threshold()->currentDecimalGrams(), subtracted);
    // A null step is accepted and yields 0 for every type in the table.
    QCOMPARE(protocol.encodeDryPowder(nullptr, Base::ErogationType(type)), 0);
}

void TestErogationProtocolBase::cupDrop_data()
{
    QTest::addColumn<bool>("hasCup");
    QTest::addColumn<int>("sensorMode"); // -1: no cup sensor object
    QTest::addColumn<bool>("ownCup");
    QTest::addColumn<int>("noCupChoice"); // -1: no customisation
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("preDispensing");
    QTest::addColumn<bool>("cupPresent");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("line");

    // Plain integers, because the column also has to hold -1, which is not a sensor mode.
    int const off = PhysicalMachine::CupSensorOFF;
    int const on = PhysicalMachine::CupSensorONexceptJug;
    int const product = Base::ErogationProduct;
    int const noPhotoCells = Base::ErogationCompleteNoPhotoCells;
    // The rows show which condition wins. A recipe without a cup drops nothing, and an own cup
    // prevents the drop only while the sensor is enabled; with the sensor off the cup is dropped
    // even then.
    QTest::newRow("no cup in recipe") << false << on << false << -1 << product << false << false << false
                                      << "cup is not present in recipe";
    QTest::newRow("own cup with sensor") << true << on << true << -1 << product << false << false << false
                                         << "Own cup is selected in recipe with Cup sensor enabled";
    QTest::newRow("own cup without sensor")
        << true << off << true << -1 << product << false << false << true << "cup sensor is not active";
    QTest::newRow("no-cup choice") << true << off << false << 1 << product << false << false << false
                                   << "no Cup customization is selected";
    QTest::newRow("cup choice") << true << off << false << 0 << product << false << false << true
                                << "cup sensor is not active";
    QTest::newRow("no sensor object") << true << -1 << false << -1 << product << false << false << true
                                      << "Cup sensor is NULL!";
    // A cup is already present here, yet another is dropped: this erogation type does not let the
    // sensor reading decide. The pre-dispensing row below overrides the reading in the same way.
    QTest::newRow("no photocells") << true << on << false << -1 << noPhotoCells << false << true << true
                                   << "ErogationCompleteNoPhotoCells required";
    QTest::newRow("sensor, no cup") << true << on << false << -1 << product << false << false << true << "";
    QTest::newRow("sensor, cup present") << true << on << false << -1 << product << false << true << false << "";
    QTest::newRow("sensor, pre-dispensing forces")
        << true << on << false << -1 << product << true << true << true << "Cup is delivered because forced";
}

void TestErogationProtocolBase::cupDrop()
{
    QFETCH(bool, hasCup);
    QFETCH(int, sensorMode);
    QFETCH(bool, ownCup);
    QFETCH(int, noCupChoice);
    QFETCH(int, type);
    QFETCH(bool, preDispensing);
    QFETCH(bool, cupPresent);
    QFETCH(bool, drop);
    QFETCH(QString, line);

    RecipeFixture fixture;
    // The row without a sensor object still gets an enabled mode. With the mode off, the decision
    // could end at "cup sensor is not active" and the missing object would not be reached.
    fixture.configuration()->physicalMachine()->setCupSensorMode(
        PhysicalMachine::CupSensorMode(sensorMode < 0 ? PhysicalMachine::CupSensorONexceptJug : sensorMode));
    if (sensorMode >= 0) {
        // The sensor must exist before a reading can be passed to it, and the reading must arrive
        // before the protocol is asked about the cup.
        QVERIFY(fixture.environment()->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated));
        // Millimetres to the nearest object: 20 is a cup, 200 none.
        fixture.environment()->cupSensor()->onRawValueChangedFromProtocol(cupPresent ? 20 : 200);
    }
    Recipe recipe;
    recipe.setHasCup(hasCup);
    recipe.setOwnCup(ownCup);
    if (noCupChoice >= 0)
        addChoiceCustomization(recipe, RecipeCustomization::NoCup, noCupChoice);
    Protocol protocol;
    protocol.setIsDoingPreDispensing(preDispensing);
    LogCatcher catcher;
    QCOMPARE(protocol.hasToDropCup(&recipe, Base::ErogationType(type)), drop);
    // Some rows name no log line and check the decision alone. On a mismatch the whole captured
    // log is printed, which shows the reason that was actually given.
    if (!line.isEmpty())
        QVERIFY2(catcher.contains(line), qPrintable(catcher.messages().join('\n')));
}

void TestErogationProtocolBase::stirrerDrop_data()
{
    QTest::addColumn<bool>("module");
    QTest::addColumn<bool>("inRecipe");
    QTest::addColumn<int>("noStirrerChoice");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("line");

    // The module, the recipe and the customer's choice must all allow the stirrer. Each refusing
    // row fails just one of these, so its log line identifies the condition that stopped it.
    QTest::newRow("no module") << false << true << -1 << false << "stirrer module is not present";
    QTest::newRow("not in recipe") << true << false << -1 << false << "stirrer is not present into recipe";
    QTest::newRow("no-stirrer choice") << true << true << 1 << false << "no Stirrer customization is selected";
    QTest::newRow("stirrer choice") << true << true << 0 << true << "";
    QTest::newRow("dropped") << true << true << -1 << true << "";
}

void TestErogationProtocolBase::stirrerDrop()
{
    QFETCH(bool, module);
    QFETCH(bool, inRecipe);
    QFETCH(int, noStirrerChoice);
    QFETCH(bool, drop);
    QFETCH(QString, line);

    RecipeFixture fixture;
    // Both stirrer settings follow the same column, so "no module" means neither is fitted. The
    // rows do not tell which of the two is enough by itself.
    fixture.configuration()->physicalMachine()->setHasDualStirrer(module);
    fixture.configuration()->physicalMachine()->setHasNewFenzoStirrer(module);
    Recipe recipe;
    recipe.setHasStirrer(inRecipe);
    if (noStirrerChoice >= 0)
        addChoiceCustomization(recipe, RecipeCustomization::NoStirrer, noStirrerChoice);
    Protocol protocol;
    LogCatcher catcher;
    QCOMPARE(protocol.hasToDropStirrer(&recipe), drop);
    if (!line.isEmpty())
        QVERIFY(catcher.contains(line, LogLevel::Info));
}

void TestErogationProtocolBase::versionTexts_data()
{
    QTest::addColumn<bool>("simulated");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<QString>("revisionText");

    // The high byte is the major number and the low byte the minor, both printed in decimal with
    // the minor padded to two digits: 0x0205 gives 2.05, 0x0210 gives 2.16 and 0x03FF gives 3.255,
    // not cut to two digits. The revision is printed as lower-case hexadecimal without prefix or
    // padding, so 0x1A2B gives 1a2b.
    QTest::newRow("nothing yet") << false << 0 << 0 << "0.00"
                                 << "0";
    QTest::newRow("2.05") << false << 0x0205 << 0x1A2B << "2.05"
                          << "1a2b";
    QTest::newRow("2.16") << false << 0x0210 << 0x10 << "2.16"
                          << "10";
    QTest::newRow("10.00") << false << 0x0A00 << 1 << "10.00"
                           << "1";
    QTest::newRow("3.09") << false << 0x0309 << 0 << "3.09"
                          << "0";
    QTest::newRow("3.10") << false << 0x030A << 0 << "3.10"
                          << "0";
    QTest::newRow("3.255") << false << 0x03FF << 0 << "3.255"
                           << "0";
    // Uses the same numbers as the 2.05 row, so the different texts can only come from the
    // simulation switch.
    QTest::newRow("simulated") << true << 0x0205 << 0x1A2B << "-.--"
                               << "Actuator Board Simulation";
}

void TestErogationProtocolBase::versionTexts()
{
    QFETCH(bool, simulated);
    QFETCH(int, version);
    QFETCH(int, revision);
    QFETCH(QString, versionText);
    QFETCH(QString, revisionText);

    RecipeFixture fixture;
    // Set before the protocol is constructed, so the switch is in place whether it is read then or
    // when the texts are requested. cleanup() turns it off again.
    zttools::envvar::EnvVars::CanBusSimulation.set(simulated);
    Protocol protocol;
    protocol.setActuatorBoardVersionInt(version);
    protocol.setActuatorBoardRevisionInt(revision);
    QCOMPARE(protocol.actuatorBoardVersion(), versionText);
    QCOMPARE(protocol.actuatorBoardRevision(), revisionText);
}

// Provides a main() with a QCoreApplication, so the tests run without a display. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestErogationProtocolBase)
#include "tst_erogationprotocol.moc"
