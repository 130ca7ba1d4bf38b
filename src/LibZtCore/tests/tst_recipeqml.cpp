/*
 * Checks that canisters, pumps, steps, customisations and recipes work from QML: bindings read
 * them, follow later changes and write back. Each test creates its objects in C++, publishes them
 * as context properties, loads a small inline document and compares the document's properties
 * before and after changes. A binding is evaluated again only when the C++ property emits its
 * notify signal, so the comparisons cover the signals as well as the getters. QML warnings are
 * collected throughout and checked last, after the inner block has destroyed the document and the
 * objects.
 */
#include "QmlWarningCollector.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "machine/Machine.h"
#include "product/NutritionalInformation.h"
#include "product/RecipeCustomization.h"
#include "recipes/Canister.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/PowderLevel.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include <memory>

// Each slot has its own fixture, objects and engine. The QML type registrations are process-wide,
// however, and stay in force for the slots that run later.
class TestRecipeQml : public QObject
{
    Q_OBJECT

private slots:
    void bindingsFollowCanisterLevelAndPump();
    void stepAndCustomizationBindings();
    void recipeRolesAndCustomizations();
};

void TestRecipeQml::bindingsFollowCanisterLevelAndPump()
{
    LogNode::instance();
    // Declared outside the inner block, so that warnings raised while the document and its objects
    // are destroyed are caught too.
    QmlWarningCollector warnings;
    {
        RecipeFixture fixture(CoreEnvironment::MachineModule);
        // Ties this failure to the output the canister below uses, so that raising it later makes
        // the canister unavailable.
        fixture.mapOutput(InputsOutputs::IOSoluble3Output, FailureCommonList::FailureNoCups7oz);
        // The list's elements reach QML as pointers, and the registration makes their type known
        // to the engine. QML cannot create such objects itself; the last argument is the message
        // it would get for trying.
        qmlRegisterUncreatableType<NutritionalInformation>("com.zt", 1, 0, "NutritionalInformation", "owned");

        Pump pump(InputsOutputs::ColdWaterStill2, QStringLiteral("Cold"), InputsOutputs::NoInput, Pump::MilkerCycle,
            InputsOutputs::NoInput, 0, 0, 1, Pump::Orange);
        Canister canister(Canister::ChocolateCanister, QStringLiteral("Chocolate"), 90, 110,
            InputsOutputs::IOSoluble3Output, Canister::NoGroup, 150, 600, Canister::MotorTypePwm);
        canister.threshold()->loadFromDB(false, true, 1000, 100, 0);
        // 5000 dg are 500 g, half of the 1000 g size, hence the 50 per cent expected below.
        canister.threshold()->setCurrentDecimalGrams(5000);

        // The engine, the component and the root object are declared after the canister and the
        // pump, so they are destroyed before them and no binding outlives what it reads. Context
        // properties are not owned by the engine.
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("canister", &canister);
        engine.rootContext()->setContextProperty("pump", &pump);
        QQmlComponent component(&engine);
        // The context properties are set by now, because create() evaluates the bindings at once.
        // The conditions in the document are needed: the canister starts with no pump and an empty
        // list, and reading a member of null or undefined raises a TypeError, a warning that would
        // fail the last check.
        component.setData(R"(
            import QtQml 2.15
            QtObject {
                property string name: canister.translatedName
                property string readable: canister.readableId
                property int output: canister.physicalOutput
                property int percent: canister.threshold ? canister.threshold.percentOfSize : -1
                property bool under: canister.threshold ? canister.threshold.isUnderThreshold : false
                property bool available: canister.isAvailable
                property string pumpColor: canister.pump ? canister.pump.color : "none"
                property int entries: canister.nutritionalInformations.length
                property string firstEntry: entries > 0 ? canister.nutritionalInformations[0].translatedName : ""
                property bool coldPump: pump.isColdPump
                property int nozzle: pump.nozzle
                function addGrams(grams) { canister.threshold.currentGrams += grams }
            }
        )",
            QUrl(QStringLiteral("qrc:/recipe.qml")));
        // The caller owns the object that create() returns. It is null if the document has an
        // error, and the next line then prints the reason.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));

        QCOMPARE(root->property("name").toString(), QStringLiteral("Chocolate"));
        QCOMPARE(root->property("readable").toString(), QStringLiteral("Chocolate"));
        QCOMPARE(root->property("output").toInt(), 53);
        QCOMPARE(root->property("percent").toInt(), 50);
        QCOMPARE(root->property("pumpColor").toString(), QStringLiteral("none"));
        QVERIFY(root->property("coldPump").toBool());
        QCOMPARE(root->property("nozzle").toInt(), int(Pump::Orange));

        // Changes of the level, the links, the failures and the list reach the bindings.
        canister.threshold()->setCurrentDecimalGrams(900);
        QCOMPARE(root->property("percent").toInt(), 9);
        QVERIFY(root->property("under").toBool());
        // An untyped parameter of a QML function is a QVariant, so the argument has to be passed
        // as one for the call to match. The document adds grams while C++ counts decigrams: 90 +
        // 500 = 590 g, which is 5900 dg.
        QVERIFY(QMetaObject::invokeMethod(root.get(), "addGrams", Q_ARG(QVariant, 500)));
        QCOMPARE(canister.threshold()->currentDecimalGrams(), 5900);
        QVERIFY(!root->property("under").toBool());

        Pump mixer;
        canister.setColor(QStringLiteral("#abcdef"));
        // The mixer gets no colour of its own and reports its canister's. The binding had ended at
        // "none", so it updates only if the canister announces its new pump.
        mixer.addCanister(&canister);
        QCOMPARE(root->property("pumpColor").toString(), QStringLiteral("#abcdef"));

        QVERIFY(root->property("available").toBool());
        // Nothing is called on the canister here; the failure is set on the machine and reaches it
        // through the output mapped above.
        fixture.machine()->setFailureState(FailureCommonList::FailureNoCups7oz, 1, true);
        QVERIFY(!root->property("available").toBool());

        // The count goes from 0 to 1, and firstEntry follows because its condition reads entries.
        canister.addNutritionalInformation(new NutritionalInformation(1, 120, "kcal", "Energy"));
        QCOMPARE(root->property("entries").toInt(), 1);
        QCOMPARE(root->property("firstEntry").toString(), QStringLiteral("Energy"));

        canister.setName(QStringLiteral("Dark chocolate"));
        QCOMPARE(root->property("name").toString(), QStringLiteral("Dark chocolate"));
        pump.setNozzle(Pump::White); // this model mounts its own white nozzle
        QCOMPARE(root->property("nozzle").toInt(), int(Pump::WhiteVeltaMiravel));
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestRecipeQml::stepAndCustomizationBindings()
{
    LogNode::instance();
    QmlWarningCollector warnings;
    {
        RecipeFixture fixture(CoreEnvironment::MachineModule);
        fixture.fixture()->settings()->espressoCurrentMode = 3;
        // These are the types the document reaches through pointers: instant.ingredients[0],
        // sugar.customizationChoices[0] and instant.water.
        qmlRegisterUncreatableType<AbstractIngredient>("com.zt", 1, 0, "AbstractIngredient", "owned");
        qmlRegisterUncreatableType<CustomizationChoice>("com.zt", 1, 0, "CustomizationChoice", "owned");
        qmlRegisterUncreatableType<Water>("com.zt", 1, 0, "Water", "owned");

        Pump pump(InputsOutputs::Instant1Pump, QStringLiteral("Mixer A"), InputsOutputs::NoInput, Pump::Invalid,
            InputsOutputs::NoInput, 0, 0, InputsOutputs::InstantBoiler, Pump::Orange);
        Canister chocolate(Canister::ChocolateCanister, QStringLiteral("Chocolate"), 90, 110,
            InputsOutputs::IOSoluble3Output, Canister::NoGroup, 150, 600, Canister::MotorTypePwm);
        chocolate.setColor(QStringLiteral("#402010"));
        // The step below is built without a pump. Its expected id, Instant1Pump, comes through the
        // ingredient's canister, so the canister has to be linked to the pump.
        pump.addCanister(&chocolate);
        InstantPreparationStep instant;
        instant.setDescription(QStringLiteral("Chocolate"));
        auto *powder = new InstantIngredient(Canister::ChocolateCanister, 25);
        powder->setCanister(&chocolate);
        QVERIFY(instant.addIngredient(powder));
        EspressoPreparationStep espresso;
        // Made with five choices, of which index 2 is current; the first bindings below read
        // exactly that.
        RecipeCustomization sugar(RecipeCustomization::Sugar, QStringLiteral("Sugar"), 5, 2, 2, 5.0f, 1,
            RecipeCustomization::DosageAdjustment, RecipeCustomization::IconSugar, 0, 1);

        QQmlEngine engine;
        engine.rootContext()->setContextProperty("instant", &instant);
        engine.rootContext()->setContextProperty("espresso", &espresso);
        engine.rootContext()->setContextProperty("sugar", &sugar);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml 2.15
            QtObject {
                property string description: instant.description
                property string type: instant.readableType
                property int ingredients: instant.ingredients.length
                property int firstDose: ingredients > 0 ? instant.ingredients[0].dose : -1
                property string color: instant.color
                property int pumpId: instant.pumpLogicalId
                property bool hasWater: instant.hasWater
                property int waterDose: instant.water.dose
                property string mixerSpeed: instant.readableMixerSpeed
                property string squeeze: espresso.readableSqueezeLevel
                property string profile: espresso.readableCurrentProfile
                property int choices: sugar.customizationChoices.length
                property int current: sugar.currentChoiceIndex
                property string icon: choices > 0 ? sugar.customizationChoices[0].iconSource : ""
                property real value: sugar.customizationValue
                function pick(value) { sugar.customizationValue = value }
                function water(dose) { instant.water.dose = dose }
            }
        )",
            QUrl(QStringLiteral("qrc:/steps.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));

        QCOMPARE(root->property("description").toString(), QStringLiteral("Chocolate"));
        QCOMPARE(root->property("type").toString(), QStringLiteral("Instant preparation"));
        QCOMPARE(root->property("ingredients").toInt(), 1);
        QCOMPARE(root->property("firstDose").toInt(), 25);
        QCOMPARE(root->property("color").toString(), QStringLiteral("#402010"));
        QCOMPARE(root->property("pumpId").toInt(), int(InputsOutputs::Instant1Pump));
        // The water object exists from the start, but the step counts as having water only once a
        // dose is set.
        QVERIFY(!root->property("hasWater").toBool());
        QCOMPARE(root->property("mixerSpeed").toString(), QStringLiteral("MixerSpeedLow"));
        QCOMPARE(root->property("squeeze").toString(), QStringLiteral("Medium"));
        QCOMPARE(root->property("profile").toString(), QStringLiteral("MIDDLE"));
        QCOMPARE(root->property("choices").toInt(), 5);
        QCOMPARE(root->property("current").toInt(), 2);
        QCOMPARE(root->property("icon").toString(), QStringLiteral("qrc:/customSugar1"));

        // Changes reach the bindings, and the document writes back.
        QVERIFY(QMetaObject::invokeMethod(root.get(), "water", Q_ARG(QVariant, 120)));
        QCOMPARE(instant.water()->dose(), 120);
        QVERIFY(root->property("hasWater").toBool());
        QCOMPARE(root->property("waterDose").toInt(), 120);
        // Adds an ingredient by type alone, with no canister. The step then no longer shows the
        // chocolate canister's colour, so both the count and the colour have to be announced.
        QVERIFY(instant.addIngredient(AbstractIngredient::InstantPowder));
        QCOMPARE(root->property("ingredients").toInt(), 2);
        QCOMPARE(root->property("color").toString(), QStringLiteral("#00ffff"));
        espresso.setSqueezeLevel(2);
        QCOMPARE(root->property("squeeze").toString(), QStringLiteral("High"));
        // Writing a value selects the matching choice: -1 moves the current index from 2 to 0. The
        // icon belongs to choice 0 and gains the suffix _on because that choice is now the current
        // one.
        QVERIFY(QMetaObject::invokeMethod(root.get(), "pick", Q_ARG(QVariant, -1.0)));
        QCOMPARE(root->property("current").toInt(), 0);
        QCOMPARE(root->property("icon").toString(), QStringLiteral("qrc:/customSugar1_on"));
        QCOMPARE(root->property("value").toReal(), -1.0);
        // With three choices the indexes run from 0 to 2. The current index goes from 0 to 2, so a
        // new count also moves the selection instead of keeping it.
        sugar.setStepsCount(3);
        QCOMPARE(root->property("choices").toInt(), 3);
        QCOMPARE(root->property("current").toInt(), 2);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestRecipeQml::recipeRolesAndCustomizations()
{
    LogNode::instance();
    QmlWarningCollector warnings;
    {
        RecipeFixture fixture(CoreEnvironment::MachineModule);
        // The element types of recipe.customizations and recipe.steps, which the document reads as
        // lists.
        qmlRegisterUncreatableType<RecipeCustomization>("com.zt", 1, 0, "RecipeCustomization", "owned");
        qmlRegisterUncreatableType<AbstractPreparationStep>("com.zt", 1, 0, "AbstractPreparationStep", "owned");
        Recipe recipe(QStringLiteral("Mocha"), true, false, 400, Recipe::MediumCup, Product::CupFromTurret1, false);
        // The cast gives the null a type, so that the constructor taking a pump is chosen; the
        // step is left without one.
        auto *step = new InstantPreparationStep(static_cast<Pump const *>(nullptr));
        step->setDescription(QStringLiteral("Chocolate"));
        recipe.addPreparationStep(step);
        auto *sugar = new RecipeCustomization(RecipeCustomization::Sugar, QStringLiteral("Sugar"), 5, 2, 2, 5.0f, 1,
            RecipeCustomization::DosageAdjustment, RecipeCustomization::IconSugar, 0, 1);
        auto *hidden = new RecipeCustomization(RecipeCustomization::Milk, QStringLiteral("Milk"), 5, 2, 2, 5.0f, 1,
            RecipeCustomization::DosageAdjustment, RecipeCustomization::IconSugar, 0, 1);
        recipe.addCustomization(sugar);
        recipe.addCustomization(hidden);
        // Disabled before the document exists, so the first read of the list is tested here, not a
        // change signal. The customisation was added like the other one, but QML sees a list of
        // length 1 that holds just Sugar.
        hidden->setIsEnabled(false);

        QQmlEngine engine;
        engine.rootContext()->setContextProperty("recipe", &recipe);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml 2.15
            QtObject {
                property string name: recipe.name
                property bool hasCup: recipe.hasCup
                property int cupType: recipe.cupType
                property int dripTime: recipe.dripTimeCS
                property int steps: recipe.steps.length
                property var stepNames: recipe.stepNames
                property int customizations: recipe.customizations.length
                property string firstCustomization: customizations > 0 ? recipe.customizations[0].name : ""
                property bool canAddStep: recipe.canAddStep
                function drip(value) { recipe.dripTimeCS = value }
            }
        )",
            QUrl(QStringLiteral("qrc:/recipe.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("name").toString(), QStringLiteral("Mocha"));
        QVERIFY(root->property("hasCup").toBool());
        QCOMPARE(root->property("cupType").toInt(), int(Recipe::MediumCup));
        QCOMPARE(root->property("dripTime").toInt(), 400);
        QCOMPARE(root->property("steps").toInt(), 1);
        QCOMPARE(root->property("stepNames").toStringList(), QStringList { "Chocolate" });
        // Only the enabled customisations are listed.
        QCOMPARE(root->property("customizations").toInt(), 1);
        QCOMPARE(root->property("firstCustomization").toString(), QStringLiteral("Sugar"));
        QVERIFY(root->property("canAddStep").toBool());
        // The value makes a round trip: QML assigns 120 to the C++ property, and the property's
        // signal refreshes the binding that showed 400.
        QVERIFY(QMetaObject::invokeMethod(root.get(), "drip", Q_ARG(QVariant, 120)));
        QCOMPARE(recipe.dripTimeCS(), 120);
        QCOMPARE(root->property("dripTime").toInt(), 120);
        // The length is read again only when the recipe announces that its steps have changed.
        recipe.addPreparationStep(new InstantPreparationStep(static_cast<Pump const *>(nullptr)));
        QCOMPARE(root->property("steps").toInt(), 2);
    }
    // Checked after the block has closed, when the engine is gone and no further warning can come
    // from it.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// No GUI application is needed, as the documents import only QtQml and create plain QtObjects, not
// visual items.
QTEST_GUILESS_MAIN(TestRecipeQml)

#include "tst_recipeqml.moc"
