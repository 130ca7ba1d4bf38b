#include "BoardCommands.h"
#include "LoadedBoardFixture.h"

#include "configuration/PhysicalMachine.h"
#include "erogation/ErogationManager.h"
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"
#include "machine/Machine.h"

#include "TimerScale.h"

#include <QSignalSpy>
#include <QTest>

using M = ErogationManager;
using namespace boardcommand;

namespace {

// The board's input request of the micro-switch tests.
constexpr int GetInputs = 16;
constexpr int NoCommand = -1;

enum Outcome
{
    NoOutcome, // none reported by itself (the board or the page ends it)
    Done,
    Failed
};

} // namespace

// Every component test of the technician menu started once on the loaded board with a tea brewer and nothing
// else fitted: its answer, the test left active, the command that carries it to the board (none for the tests
// of the CPU side and for refusals) and the outcome it reports by itself.
class TestComponentTests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TimerScale::setFactor(1); }
    void everyTest_data();
    void everyTest();
};

void TestComponentTests::everyTest_data()
{
    QTest::addColumn<int>("test");
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("outcome");

    auto row = [](M::ComponentsTest test, bool started, int command, Outcome outcome) {
        QTest::newRow(qPrintable(QString::number(int(test)))) << int(test) << started << command << int(outcome);
    };
    int const None = NoCommand;
    row(M::ComponentsTestNoTestActive, false, None, NoOutcome);
    // No doser or mixer is configured: nothing to test.
    row(M::ComponentsTestDosers, false, None, NoOutcome);
    row(M::ComponentsTestMixers, false, None, NoOutcome);
    row(M::ComponentsTestCupDrop, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestCupDrop2, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestStirrerDrop, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestStirrerDrop2, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestBrewersGrinder1, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestBrewersGrinder2, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestBrewersBlades1, true, SetParameter, Done);
    row(M::ComponentsTestBrewersBlades2, true, SetParameter, Done);
    row(M::ComponentsTestBrewersEspressoBrewer, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestWasteBucketMicro, true, GetInputs, NoOutcome);
    row(M::ComponentsTestLEDs, true, None, Done);
    row(M::ComponentsTestDispensingAreaLight, true, None, Done);
    row(M::ComponentsTestBoilersTemperature, true, None, NoOutcome);
    // The buzzer ends after its rising steps (the lights-and-buzzer test follows them).
    row(M::ComponentsTestBuzzer, true, None, NoOutcome);
    // Without the payment module there is no device to test.
    row(M::ComponentsTestPaymentSystem, false, None, NoOutcome);
    row(M::ComponentsTestVentilator, true, SetParameter, NoOutcome);
    row(M::ComponentsTestNozzle, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestMechanicalCounter, true, None, Done);
    row(M::ComponentsTestWiFi, true, None, Failed);
    row(M::ComponentsTestBluetooth, true, None, Failed);
    row(M::ComponentsTestEthernet, true, None, Failed);
    row(M::ComponentsTestMechanicalCounterOff, true, None, Done);
    row(M::ComponentsTestDripTrayFullMicro, true, GetInputs, NoOutcome);
    row(M::ComponentsTestDripTrayNotPresentMicro, true, GetInputs, NoOutcome);
    row(M::ComponentsTestMixerA100ml, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestMixerB100ml, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestMixerC100ml, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestMixerD100ml, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestMixerE100ml, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestCupPresence, true, GetInputs, NoOutcome);
    row(M::ComponentsTestSecondLED, true, None, Done);
    // The stirrer module is not in failure: no reset to send.
    row(M::ComponentsTestStirrerDropWaitResetError, false, None, NoOutcome);
    row(M::ComponentsTestSyrup, true, None, NoOutcome);
    row(M::ComponentsTestTossaniEspresso, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestTossaniEspressoPress, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestCoffeeToGo, true, None, NoOutcome);
    row(M::ComponentsTestPaymentLights, true, None, Done);
    // The capsule and Tossani coffee tests need the Tossani brewer's canister.
    row(M::ComponentsTestTossaniCaps, false, None, NoOutcome);
    row(M::ComponentsTestStirrerMicro, true, GetInputs, NoOutcome);
    row(M::ComponentsTestCupAndStirrer, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestCupAndStirrer2, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestHotWater, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestTossaniCapsFast, false, None, NoOutcome);
    row(M::ComponentsTestTossaniEspressoFast, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestTeaBrewer, true, SetParameter, NoOutcome);
    row(M::ComponentsTestMulticup, true, None, NoOutcome);
    // The board never answers the quick steps: each column test fails.
    row(M::ComponentsTestMulticupColumnMovementUp, false, SetParameter, Failed);
    row(M::ComponentsTestMulticupColumnMovementDown, false, SetParameter, Failed);
    row(M::ComponentsTestMulticupReleaseColumn1, false, SetParameter, Failed);
    row(M::ComponentsTestMulticupReleaseColumn2, false, SetParameter, Failed);
    row(M::ComponentsTestMulticupReleaseColumn3, false, SetParameter, Failed);
    row(M::ComponentsTestMulticupReleaseColumn4, false, SetParameter, Failed);
    row(M::ComponentsTestMulticupReleaseColumn5, false, SetParameter, Failed);
    row(M::ComponentsTestDeliveryAreaDoorDevice, true, None, NoOutcome);
    row(M::ComponentsTestQ5100100mlCoffee, false, None, NoOutcome);
    // The brewer's rinse finds nothing to rinse: the cleaning ends at once.
    row(M::ComponentsTestQ6100100mlCoffee, false, None, Done);
    row(M::ComponentsSingleCapsuleEject, false, None, NoOutcome);
    row(M::ComponentsTestTossaniEspressoAfterCapsuleEject, true, StartRecipeDispensing, NoOutcome);
    row(M::ComponentsTestVacuum, true, None, NoOutcome);
    row(M::ComponentsTestForceStop, true, None, NoOutcome);
    // A value the menu does not know.
    QTest::newRow("62") << 62 << false << None << int(NoOutcome);
}

void TestComponentTests::everyTest()
{
    QFETCH(int, test);
    QFETCH(bool, started);
    QFETCH(int, command);
    QFETCH(int, outcome);

    TimerScale::setFactor(0.01);
    LoadedBoardFixture::Options options;
    options.localVirtualDatabase = [] { return new VeltaMiravelTamberLocalVirtualDatabase; };
    options.boardTable = true;
    options.prepareMachine = [](LoadedBoardFixture &fixture) { fixture.physical()->setHasTeaBrewer(true); };
    LoadedBoardFixture fixture(options);
    M *manager = fixture.manager();
    fixture.machine()->setIsBoilerFilled(true);
    fixture.settle();
    QSignalSpy done(manager, &M::erogationDone);
    QSignalSpy failed(manager, &M::erogationFailed);
    // An earlier test the page ran.
    manager->setActiveTest(M::ComponentsTestLEDs);
    manager->setActiveTest(M::ComponentsTestNoTestActive);

    QCOMPARE(manager->testComponents(M::ComponentsTest(test)), started);
    // A refusal leaves no test active and the earlier test the last one; a started test stays active until the
    // page ends it, and is the last one.
    QCOMPARE(manager->activeTest(), started ? test : 0);
    bool const recorded = started && test != M::ComponentsTestForceStop;
    QCOMPARE(manager->lastActiveTest(), recorded ? test : int(M::ComponentsTestLEDs));
    if (command == NoCommand) {
        fixture.settle();
        QCOMPARE(fixture.bench.commandsSent(), QList<int>());
    } else {
        QTRY_VERIFY(fixture.bench.commandsSent().contains(command));
    }
    if (outcome == Done)
        QTRY_COMPARE(done.count(), 1);
    if (outcome == Failed)
        QTRY_COMPARE(failed.count(), 1);
    if (outcome != Done)
        QCOMPARE(done.count(), 0);
    if (outcome != Failed)
        QCOMPARE(failed.count(), 0);
    manager->setIsErogating(false);
    manager->testComponents(M::ComponentsTestForceStop);
}

QTEST_GUILESS_MAIN(TestComponentTests)
#include "tst_componenttests.moc"
