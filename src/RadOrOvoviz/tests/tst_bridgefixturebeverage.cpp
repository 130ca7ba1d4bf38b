#include "ActuatorBoardSettings.h"
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"

#include "TimerScale.h"
#include "bridge/misc/States.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "product/Beverage.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using States = kio::misc::States;

// The beverages of the environment's group as stored, on the machine of their configuration: valid, selected, and
// dispensed by the simulated board to the end.
class TestBridgeFixtureBeverage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void dispensed_data();
    void dispensed();

private:
    UserSelectionManager *selection() const { return gCoreEnv->userSelectionManager(); }
    Machine *machine() const { return m_environment->gui().machine(); }

    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestBridgeFixtureBeverage::initTestCase()
{
    // A standard model with its actuator board's output table, so that the protocol knows the mixers of the
    // configuration's pumps.
    auto const boardTable = [](TestGuiSettings &settings) {
        auto *const board = new ActuatorBoardSettings();
        for (int output = InputsOutputs::IOSoluble1Output; output <= 99; ++output)
            board->addIO(InputsOutputs::InputsOutputsUUID(output), output - 40);
        settings.addActuatorBoardSettings(HardwareSettings::SubtypeNewFenzoStd, board);
        settings.setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    };
    m_environment = std::make_unique<BridgeTestEnvironment>(
        HardwareEnvironment::NewFenzo, true, std::function<void(TestGuiSettings &)>(boardTable));
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

void TestBridgeFixtureBeverage::cleanup()
{
    TimerScale::setFactor(1);
    selection()->resetSelectedProduct();
}

void TestBridgeFixtureBeverage::cleanupTestCase() { m_environment.reset(); }

void TestBridgeFixtureBeverage::dispensed_data()
{
    QTest::addColumn<bool>("secondGroup");
    QTest::addColumn<int>("configurationId");
    QTest::newRow("first group, first configuration") << false << ConfigurationGroupFixture::FirstConfigurationId;
    QTest::newRow("first group, second configuration") << false << ConfigurationGroupFixture::SecondConfigurationId;
    QTest::newRow("second group") << true << ConfigurationGroupFixture::FirstConfigurationId;
}

void TestBridgeFixtureBeverage::dispensed()
{
    QFETCH(bool, secondGroup);
    QFETCH(int, configurationId);
    QVERIFY(secondGroup ? m_environment->loadSecondGroup() : m_environment->loadFirstGroup());
    QVERIFY(m_environment->gui().configurationManager()->setConfiguration(configurationId));
    Configuration const *configuration = gCoreEnv->configuration();
    QVERIFY(configuration && !configuration->beverages().isEmpty());
    Beverage *const beverage = configuration->beverages().first();
    Recipe const *recipe = beverage->recipe();
    // The stored recipe, each of its steps on a pump of this machine.
    QVERIFY(recipe && recipe->dbId() > 0 && recipe->stepCount() > 1);
    for (AbstractPreparationStep const *step : recipe->preparationStepsConst())
        QVERIFY2(step->isValid() && step->isValidForLayout(), qPrintable(step->description()));
    QVERIFY(recipe->isValid());
    // One chain, as the board runs it: each step at its own place of the sequence.
    for (SequenceStep const *entry : recipe->sequence())
        QVERIFY(recipe->sequenceParallelIndexOf(entry) >= 0);
    QVERIFY(beverage->isValid());

    QVERIFY(m_environment->gui().enterState(CpuStateMachine::StateReady));
    QVERIFY(m_environment->gui().waitForSteadyState());
    selection()->setSelectedProduct(beverage);
    QCOMPARE(selection()->selectedBeverage(), beverage);

    bridge::misc::States states(nullptr);
    QSignalSpy started(&states, &States::erogationStarted);
    QSignalSpy done(&states, &States::erogationDone);
    QSignalSpy failed(&states, &States::erogationFailed);
    // The simulated board's delays, shortened.
    TimerScale::setFactor(0.1);
    // On a busy machine the selection may leave the dispensing state before a poll would see it: every state
    // is recorded.
    QList<UserSelectionManager::CurrentState> selectionStates;
    QObject recording;
    connect(selection(), &UserSelectionManager::currentStateChanged, &recording,
        [&selectionStates](UserSelectionManager::CurrentState state) { selectionStates.append(state); });
    selection()->buySelectedProduct();
    QTRY_VERIFY_WITH_TIMEOUT(selectionStates.contains(UserSelectionManager::ErogationState), 10000);
    QCOMPARE(selection()->currentDispensingType(), Product::BeverageType);
    QVERIFY(QTest::qWaitFor([&done, &failed] { return done.count() + failed.count() > 0; }, 60000));
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating(), 30000);
    TimerScale::setFactor(1);
    QCOMPARE(started.count(), 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(done.count(), 1);
}

QTEST_MAIN(TestBridgeFixtureBeverage)
#include "tst_bridgefixturebeverage.moc"
