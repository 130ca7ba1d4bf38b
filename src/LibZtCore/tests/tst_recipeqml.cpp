#include "QmlWarningCollector.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "machine/Machine.h"
#include "product/NutritionalInformation.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"
#include "recipes/Pump.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include <memory>

class TestRecipeQml : public QObject
{
    Q_OBJECT

private slots:
    void bindingsFollowCanisterLevelAndPump();
};

void TestRecipeQml::bindingsFollowCanisterLevelAndPump()
{
    LogNode::instance();
    QmlWarningCollector warnings;
    {
        RecipeFixture fixture(CoreEnvironment::MachineModule);
        fixture.mapOutput(InputsOutputs::IOSoluble3Output, FailureCommonList::FailureNoCups7oz);
        qmlRegisterUncreatableType<NutritionalInformation>("com.zt", 1, 0, "NutritionalInformation", "owned");

        Pump pump(InputsOutputs::ColdWaterStill2, QStringLiteral("Cold"), InputsOutputs::NoInput, Pump::MilkerCycle,
            InputsOutputs::NoInput, 0, 0, 1, Pump::Orange);
        Canister canister(Canister::ChocolateCanister, QStringLiteral("Chocolate"), 90, 110,
            InputsOutputs::IOSoluble3Output, Canister::NoGroup, 150, 600, Canister::MotorTypePwm);
        canister.threshold()->loadFromDB(false, true, 1000, 100, 0);
        canister.threshold()->setCurrentDecimalGrams(5000);

        QQmlEngine engine;
        engine.rootContext()->setContextProperty("canister", &canister);
        engine.rootContext()->setContextProperty("pump", &pump);
        QQmlComponent component(&engine);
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
        QVERIFY(QMetaObject::invokeMethod(root.get(), "addGrams", Q_ARG(QVariant, 500)));
        QCOMPARE(canister.threshold()->currentDecimalGrams(), 5900);
        QVERIFY(!root->property("under").toBool());

        Pump mixer;
        canister.setColor(QStringLiteral("#abcdef"));
        mixer.addCanister(&canister);
        QCOMPARE(root->property("pumpColor").toString(), QStringLiteral("#abcdef"));

        QVERIFY(root->property("available").toBool());
        fixture.machine()->setFailureState(FailureCommonList::FailureNoCups7oz, 1, true);
        QVERIFY(!root->property("available").toBool());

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

QTEST_GUILESS_MAIN(TestRecipeQml)

#include "tst_recipeqml.moc"
