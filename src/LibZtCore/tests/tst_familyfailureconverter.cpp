/*
 * Checks how the family failure converter translates failures between actuator board numbers and
 * machine failures, and what it decides about motor errors, failed selections, boiler heating, the
 * buzzer alarm and the stirrer module's reset. Each test drives a real machine from a loaded
 * configuration and asks the converter directly or changes failure states on the machine. Three
 * table-driven tests reuse one fixture between rows, while the others build their own, so the
 * shared one has to be dropped first because only one environment lives at a time. Timed tests
 * shorten the timers through a global scale, which is put back after each test.
 */
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "PhysicalMachineBuilder.h"
#include "RecordingOutputController.h"
#include "TestVeltaMiravelProtocol.h"

#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "machine/failuremanagerandconverterTamberVelta/FailureManagerAndConverterTamberVelta.h"
#include "recipes/Canister.h"

#include "ActuatorBoardSettings.h"
#include "LogLevel.h"
#include "TimerScale.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using F = FailureCommonList;
using IO = InputsOutputs;
using M = ErogationManager;
using Failures = QList<F::FailureID>;
using Converter = FailureManagerAndConverterTamberVelta;

// Both enums travel through the QVariant-based columns of the test tables, and QFETCH can only
// read them back once they are declared as metatypes.
Q_DECLARE_METATYPE(F::FailureID)
Q_DECLARE_METATYPE(HardwareEnvironment::MachineModel)

namespace {

// With this factor a timer of 1000 ms fires after about 10 ms; the limits in wrongVersionAlarm are
// worked out from that.
constexpr double Scale = 0.01;

// A loaded configuration whose machine holds the family converter and protocol, on a board table where soluble
// outputs 1 and 3 swap their board numbers (51 and 53), so that the conversions go through the table.
class Fixture
{
public:
    // The settings lambdas capture this, so a Fixture has to stay at its address while the group
    // uses them; it is therefore kept as a local or behind a unique_ptr and not moved.
    explicit Fixture(HardwareEnvironment::MachineModel model = HardwareEnvironment::VeltaMiravel, bool board = false)
        : model(model)
    {
        LoadedGroupFixture::Options options;
        options.core.coreModules = CoreEnvironment::MachineModule;
        options.core.model = model;
        if (board)
            options.core.platform = HardwareEnvironment::PlatformBoard;
        // Installs the board table and the factories for converter, protocol and output controller
        // in the settings from which the group is built.
        options.prepareSettings = [this](TestCoreSettings &settings) {
            settings.m_hasActuatorBoardVeltaMiravelSirko = true;
            auto *table = new ActuatorBoardSettings();
            // Indexed from soluble 1: entry 0 gives soluble 1 the number 53 and entry 2 gives
            // soluble 3 the number 51. The rest run straight, so a conversion that ignored the
            // table would only show up on solubles 1 and 3.
            static int const solubleBoard[] = { 53, 52, 51, 54, 55, 56, 57, 58, 59 };
            for (int i = 0; i < 9; ++i)
                table->addIO(IO::InputsOutputsUUID(IO::IOSoluble1Output + i), solubleBoard[i]);
            // Written out one by one instead of being counted up from the first identifier as the
            // solubles are. Mixers 1 to 6 get 71 to 76.
            static IO::InputsOutputsUUID const mixers[]
                = { IO::IOMixer1, IO::IOMixer2, IO::IOMixer3, IO::IOMixer4, IO::IOMixer5, IO::IOMixer6 };
            for (int i = 0; i < 6; ++i)
                table->addIO(mixers[i], 71 + i);
            // The seventh entry is the boiler water valve, which gets 81 + 6 = 87; the tables
            // expect that number to come out as FailurePump7.
            static IO::InputsOutputsUUID const pumps[] = { IO::IOValveMixer1, IO::IOValveMixer2, IO::IOValveMixer3,
                IO::IOValveMixer4, IO::IOValveMixer5, IO::IOValveMixer6, IO::IOValveBoilerWater };
            for (int i = 0; i < 7; ++i)
                table->addIO(pumps[i], 81 + i);
            // Registered under the same subtype that is selected on the environment below; the two
            // have to match for the conversions to find this table.
            settings.addActuatorBoardSettings(HardwareSettings::SubtypeVeltaMiravelStd, table);
            settings.failureConverterFactory = [] { return new Converter; };
            settings.erogationProtocolFactory = [] { return new TestVeltaMiravelProtocol; };
            // Keeps a plain pointer to the controller it creates, so a test can read the recorded
            // switches. The pointer stays null if the factory is not called, which is why
            // wrongVersionAlarm checks it first.
            settings.controllerFactory = [this] {
                return controller = new RecordingOutputController({ { HardwareEnvironment::OutputBuzzer, 21 } });
            };
        };
        group = std::make_unique<LoadedGroupFixture>(options);
        group->environment()->setModelSubtype(HardwareSettings::SubtypeVeltaMiravelStd);
        group->makeCurrent(group->configuration());
        // Adds a plain entry for each identifier the configuration did not bring, leaving existing
        // ones alone. Tests can then raise any failure in this range, and active() can use the
        // returned pointer without a null check. FailureMaxUUID itself is left out.
        for (int id = F::FailureEmptyWater; id < F::FailureMaxUUID; ++id)
            if (!machine()->failure(F::FailureID(id)))
                machine()->addFailure(F::FailureID(id), QStringLiteral("F%1").arg(id));
    }

    Machine *machine() const { return group->environment()->machine(); }
    // Gives null if the machine holds another kind of converter, because qobject_cast checks the
    // real type.
    Converter *converter() const { return qobject_cast<Converter *>(machine()->failureManagerAndConverter()); }
    PhysicalMachine *physical() const { return group->configuration()->physicalMachine(); }
    bool active(F::FailureID id) const { return machine()->failure(id)->isActive(); }

    // Every failure inactive again, no test, no rinse, the converter's counters at rest.
    void clearState()
    {
        // Writes the flags directly on the entries. Changes made to the physical machine or the
        // espresso settings are not undone here, so a test on the shared fixture has to set what
        // it depends on itself.
        for (Failure *entry : machine()->failures())
            entry->setIsActive(false);
        machine()->erogationManager()->setActiveTest(0);
        machine()->setModule(CleaningSettings::RinsingNotValid);
    }

    HardwareEnvironment::MachineModel model;
    RecordingOutputController *controller = nullptr;
    // Declared last and so destroyed first: model and controller still exist while the group is
    // being taken down.
    std::unique_ptr<LoadedGroupFixture> group;
};

// The rows of a table share one fixture while their model stays the same (one environment lives at a time).
std::unique_ptr<Fixture> shared;

// Returns the fixture for the model with its state cleared on each call. The rows of boardReports
// are grouped by model, so a full run builds three fixtures; mixing the rows would only cost more
// rebuilding.
Fixture &sharedFixture(HardwareEnvironment::MachineModel model = HardwareEnvironment::VeltaMiravel)
{
    if (!shared || shared->model != model) {
        // The old fixture has to go before the new one is made. Assigning the result of
        // make_unique alone would build the second environment while the first is still alive.
        shared.reset();
        shared = std::make_unique<Fixture>(model);
    }
    shared->clearState();
    return *shared;
}

// A message as its command followed by its 16-bit words.
QList<int> words(CanMessage const *message)
{
    QList<int> result { message->command() };
    QList<unsigned char> const &data = message->data();
    // High byte first: the bytes 0x01 0x02 become 0x0102 = 258. An odd last byte is dropped, and a
    // message without data yields just its command.
    for (int i = 0; i + 1 < data.size(); i += 2)
        result.append((data.at(i) << 8) | data.at(i + 1));
    return result;
}

// Takes over the messages: each is turned into numbers and then deleted, so the caller must not
// use the pointers afterwards.
QList<QList<int>> take(QList<CanMessage *> messages)
{
    QList<QList<int>> result;
    for (CanMessage *message : messages) {
        result.append(words(message));
        delete message;
    }
    return result;
}

} // namespace

class TestFamilyFailureConverter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each row of a table. Tests outside
    // the list create their own Fixture, so the shared one is destroyed before they start. A new
    // test that calls sharedFixture belongs in the list, or its fixture is rebuilt for every row;
    // one that builds its own must stay out of it.
    void init()
    {
        static QStringList const sharing { "boardReports", "selectionFailedDuringTests", "boilerHeating" };
        if (!sharing.contains(QLatin1String(QTest::currentTestFunction())))
            shared.reset();
    }
    // Runs even when a check has ended the test early, so a shortened time scale cannot leak into
    // the next test.
    void cleanup() { TimerScale::setFactor(1); }
    // Without this the static pointer would be destroyed only after main has returned, when the
    // application object is already gone.
    void cleanupTestCase() { shared.reset(); }
    void boardReports_data();
    void boardReports();
    void boardNumbers();
    void motorCounting();
    void resetMessages();
    void selectionFailedDuringTests_data();
    void selectionFailedDuringTests();
    void selectionFailedWithoutTest();
    void clearedAtOnce();
    void specialManagement();
    void wrongVersionAlarm();
    void boilerHeating_data();
    void boilerHeating();
    void failureLists();
    void stirrerSugarWait();
    void configurationChange();
};

// Each row is a board report, made of a failure number and a detail, with the machine failures it
// must turn into. The lists are compared with their order, so the general failure has to come
// before its details.
void TestFamilyFailureConverter::boardReports_data()
{
    QTest::addColumn<HardwareEnvironment::MachineModel>("model");
    QTest::addColumn<F::FailureID>("number");
    QTest::addColumn<int>("detail");
    QTest::addColumn<Failures>("expected");
    auto const tamber = HardwareEnvironment::Tamber;
    auto const velta = HardwareEnvironment::VeltaMiravel;
    auto const fenzo = HardwareEnvironment::NewFenzo;
    Failures const details = Converter::EspressoBrewerErrorDetails;
    // On Tamber the detail picks the carrier: 1 adds the first, 2 the second, and 0 adds both. The
    // general carrier failure is present in each case.
    QTest::newRow("carrier tamber 2") << tamber << F::FailureCupCarrier << 2
                                      << Failures { F::FailureCupCarrier, F::FailureSecondCupCarrier };
    QTest::newRow("carrier tamber 0") << tamber << F::FailureCupCarrier << 0
                                      << Failures { F::FailureCupCarrier, F::FailureFirstCupCarrier,
                                             F::FailureSecondCupCarrier };
    QTest::newRow("carrier tamber 1") << tamber << F::FailureCupCarrier << 1
                                      << Failures { F::FailureCupCarrier, F::FailureFirstCupCarrier };
    // An empty list means that this report raises nothing on this model.
    QTest::newRow("vacuum tamber") << tamber << F::FailureVacuumPressure << 0 << Failures {};
    QTest::newRow("other") << tamber << F::FailureWasteSolidFull << 3 << Failures { F::FailureWasteSolidFull };
    // The same report as in the first row, but on this model the detail adds no second failure.
    QTest::newRow("carrier velta 2") << velta << F::FailureCupCarrier << 2 << Failures { F::FailureCupCarrier };
    // Details 3 and 6 each name one brewer phase, 7 names none and leaves the group failure alone,
    // and 0 brings the whole list of details.
    QTest::newRow("brewer 3") << velta << F::FailureEspressoGroup << 3
                              << Failures { F::FailureEspressoGroup, F::FailureEspressoBrewerOnInfusion };
    QTest::newRow("brewer 6") << velta << F::FailureEspressoGroup << 6
                              << Failures { F::FailureEspressoGroup, F::FailureEspressoBrewerOnDump };
    QTest::newRow("brewer 7") << velta << F::FailureEspressoGroup << 7 << Failures { F::FailureEspressoGroup };
    QTest::newRow("brewer 0") << velta << F::FailureEspressoGroup << 0
                              << (Failures { F::FailureEspressoGroup } + details);
    // Board output 51 is soluble 3 in the table.
    QTest::newRow("doser board 51") << velta << F::FailureDoser1 << 2 << Failures { F::FailureDoser3 };
    // The reverse of the row above: doser 3 in the report stands for board output 53, and the
    // table has soluble 1 there, so doser 1 is raised.
    QTest::newRow("doser board 53") << velta << F::FailureDoser3 << 2 << Failures { F::FailureDoser1 };
    // Mixers and pumps are numbered straight in the table, so they come out unchanged: mixer 2 is
    // 71 + 1 = 72.
    QTest::newRow("mixer board 72") << velta << F::FailureMixer2 << 1 << Failures { F::FailureMixer2 };
    QTest::newRow("pump board 87") << velta << F::FailurePump7 << 1 << Failures { F::FailurePump7 };
    // The board's second espresso boiler is the machine's instant boiler, both for the boiler
    // failure and for the low temperature below.
    QTest::newRow("second espresso boiler")
        << velta << F::FailureEspressoBoiler2 << 1 << Failures { F::FailureInstantBoiler };
    QTest::newRow("second espresso boiler cold")
        << velta << F::FailureBoilerEspresso2TemperatureLow << 1 << Failures { F::FailureInstantTemperatureLow };
    // Here the detail can also replace the general failure: 0 gives both, while 4 gives the
    // blocked one alone.
    QTest::newRow("vacuum velta 0") << velta << F::FailureVacuumPressure << 0
                                    << Failures { F::FailureVacuumPressure, F::FailureVacuumPressureBlocked };
    QTest::newRow("vacuum velta 4") << velta << F::FailureVacuumPressure << 4
                                    << Failures { F::FailureVacuumPressureBlocked };
    QTest::newRow("vacuum fenzo 1") << fenzo << F::FailureVacuumPressure << 1 << Failures { F::FailureVacuumPressure };
}

void TestFamilyFailureConverter::boardReports()
{
    QFETCH(HardwareEnvironment::MachineModel, model);
    QFETCH(F::FailureID, number);
    QFETCH(int, detail);
    // QTEST compares with the "expected" column of the current row.
    QTEST(sharedFixture(model).converter()->convertFromABFailure(number, detail), "expected");
}

// System failures back to board numbers, through the same table; the detail does not matter.
void TestFamilyFailureConverter::boardNumbers()
{
    Fixture fixture;
    Converter *converter = fixture.converter();
    // Soluble 1 has board number 53, which the board reports as its third doser. The next line
    // goes the other way, with a different detail to show that it plays no part.
    QCOMPARE(converter->convertToABFailure(F::FailureDoser1, 0), QList<int> { F::FailureDoser3 });
    QCOMPARE(converter->convertToABFailure(F::FailureDoser3, 5), QList<int> { F::FailureDoser1 });
    QCOMPARE(converter->convertToABFailure(F::FailureMixer6, 0), QList<int> { F::FailureMixer6 });
    QCOMPARE(converter->convertToABFailure(F::FailurePump3, 0), QList<int> { F::FailurePump3 });
    // Not a mirror of the board reports: the blocked failure goes back to the one general vacuum
    // number.
    QCOMPARE(
        converter->convertToABFailure(F::FailureVacuumPressureBlocked, 0), QList<int> { F::FailureVacuumPressure });
    QCOMPARE(converter->convertToABFailure(F::FailureNoCoffee, 0), QList<int> { F::FailureNoCoffee });
    // The same machine failure has two possible board numbers, chosen by whether an espresso
    // boiler serves as the instant boiler.
    fixture.physical()->setHasEspressoBoilerForInstant(false);
    QCOMPARE(converter->convertToABFailure(F::FailureInstantBoiler, 0), QList<int> { F::FailureInstantBoiler });
    fixture.physical()->setHasEspressoBoilerForInstant(true);
    QCOMPARE(converter->convertToABFailure(F::FailureInstantBoiler, 0), QList<int> { F::FailureEspressoBoiler2 });
}

void TestFamilyFailureConverter::motorCounting()
{
    Fixture fixture;
    Converter *converter = fixture.converter();
    // The third report with value 2 stands; other values stand at once and do not count.
    QCOMPARE(converter->setMotorError(F::FailureDoser2, 2), false);
    // Reports with 1 and 0 are mixed in between the twos to show that they neither raise nor
    // restart the count: the twos on their own are answered false, false, true.
    QCOMPARE(converter->setMotorError(F::FailureDoser2, 1), true);
    QCOMPARE(converter->setMotorError(F::FailureDoser2, 2), false);
    QCOMPARE(converter->setMotorError(F::FailureDoser2, 0), true);
    QCOMPARE(converter->setMotorError(F::FailureDoser2, 2), true);
    // Reads 2 and not 3, although three reports with value 2 have come in by now.
    QCOMPARE(converter->getMotorErrorNumber(F::FailureDoser2), 2);
    // A failure that is not a motor failure stands at the first report, even with value 2.
    QCOMPARE(converter->setMotorError(F::FailureNoCoffee, 2), true);

    // The counter starts again only while the failure is inactive.
    fixture.machine()->setFailureState(F::FailureDoser2, 2, false);
    // The failure was made active just before, so this call has no effect and the number remains
    // 2. Only after the state is set to 0 does the next reset work.
    converter->resetMotorErrorCounter(F::FailureDoser2);
    QCOMPARE(converter->getMotorErrorNumber(F::FailureDoser2), 2);
    fixture.machine()->setFailureState(F::FailureDoser2, 0, false);
    // The counter can also be addressed by output; soluble 2 leads to the same counter as doser 2.
    // The false on the next line proves that counting began anew.
    converter->resetMotorErrorCounter(IO::IOSoluble2Output);
    QCOMPARE(converter->setMotorError(F::FailureDoser2, 2), false);

    // Warnings for failures that are not motor failures.
    LogCatcher log;
    // An unknown motor failure gives 0 and a warning instead of an error. The two calls log
    // different texts, so each count below belongs to exactly one of them; the texts must match
    // letter for letter.
    QCOMPARE(converter->getMotorErrorNumber(F::FailureNoCoffee), 0);
    converter->resetMotorError(F::FailureNoCoffee);
    QCOMPARE(log.count(QStringLiteral("Failed to find Motor Error  32779"), LogLevel::Warning), 1);
    QCOMPARE(log.count(QStringLiteral("Failed to find Motor Erorr  32779"), LogLevel::Warning), 1);
    converter->resetMotorError(F::FailureDoser2);
    QCOMPARE(converter->getMotorErrorNumber(F::FailureDoser2), 0);
}

void TestFamilyFailureConverter::resetMessages()
{
    Fixture fixture;
    Converter *converter = fixture.converter();
    // Command 4 followed by one word with the value 0. The three failures below share this
    // message, while the espresso group gets command 10 with the word 2.
    QList<QList<int>> const phase { { 4, 0 } };
    QCOMPARE(take(converter->resetFailure(F::FailureWasteSolidFull)), phase);
    QCOMPARE(take(converter->resetFailure(F::FailureEmptyWater)), phase);
    QCOMPARE(take(converter->resetFailure(F::FailureBoilerEspressoMustBeManuallyInstalled)), phase);
    QCOMPARE(take(converter->resetFailure(F::FailureEspressoGroup)), (QList<QList<int>> { { 10, 2 } }));
    // An empty list is a valid answer: for this failure there is nothing to send to the board.
    QVERIFY(take(converter->resetFailure(F::FailureNoCoffee)).isEmpty());
    // The tea-brewer reset only on a machine with a tea brewer.
    QVERIFY(take(converter->resetFailure(F::FailureFB1Pistone)).isEmpty());
    fixture.physical()->setHasTeaBrewer(true);
    QList<QList<int>> const teaBrewer = take(converter->resetFailure(F::FailureFB1Pistone));
    QCOMPARE(teaBrewer.size(), 1);
    // Only the command and the parameter's identifier are compared; the words after them are left
    // open.
    QCOMPARE(teaBrewer.first().mid(0, 2), (QList<int> { 3, VirtualDB::VDB_eTeaBewerReset }));

    // The stirrer and sugar module: the protocol's three parameters and the wait for the board's answer.
    QSignalSpy waiting(converter, &Converter::startStirrerSugarWaitStatusChanged);
    // The spy has to exist before this call, because resetFailure itself starts the wait and emits
    // the signal while it builds the messages.
    QList<QList<int>> const stirrer = take(converter->resetFailure(F::FailureSugarAndStirrerModule));
    QCOMPARE(stirrer.size(), 3);
    QCOMPARE(stirrer.at(0).mid(0, 2), (QList<int> { 3, VirtualDB::VDB_ePal2 }));
    QCOMPARE(waiting.count(), 1);
    QVERIFY(converter->isStirrerSugarWaitRunning());
}

// While a component test runs, what counts is whether the failure belongs to the part under test:
// a doser fails the doser test but not the mixer test. The buzzer row shows the opposite case,
// where even missing cups fail the test.
void TestFamilyFailureConverter::selectionFailedDuringTests_data()
{
    QTest::addColumn<int>("test");
    QTest::addColumn<F::FailureID>("failure");
    QTest::addColumn<bool>("fails");
    QTest::newRow("dosers doser 9") << int(M::ComponentsTestDosers) << F::FailureDoser9 << true;
    QTest::newRow("dosers mixer 1") << int(M::ComponentsTestDosers) << F::FailureMixer1 << false;
    QTest::newRow("mixers doser 1") << int(M::ComponentsTestMixers) << F::FailureDoser1 << false;
    QTest::newRow("mixers mixer 3") << int(M::ComponentsTestMixers) << F::FailureMixer3 << true;
    QTest::newRow("cup drop carrier") << int(M::ComponentsTestCupDrop) << F::FailureCupCarrier << true;
    QTest::newRow("cup drop 2 release") << int(M::ComponentsTestCupDrop2) << F::FailureReleaseCup7oz << false;
    QTest::newRow("stirrer 2") << int(M::ComponentsTestStirrerDrop2) << F::FailureSugarAndStirrerModule << true;
    // The match is not by equal number: the test of grinder 2 also fails on grinder 3.
    QTest::newRow("grinder 2 grinder 3") << int(M::ComponentsTestBrewersGrinder2) << F::FailureGrinder3 << true;
    // A detail failure of the brewer counts for the brewer test just as the brewer itself would;
    // the grinder in the next row does not.
    QTest::newRow("brewer detail") << int(M::ComponentsTestBrewersEspressoBrewer) << F::FailureEspressoBrewerOnIdle
                                   << true;
    QTest::newRow("brewer grinder") << int(M::ComponentsTestBrewersEspressoBrewer) << F::FailureGrinder << false;
    QTest::newRow("boilers") << int(M::ComponentsTestBoilersTemperature) << F::FailureInstantBoiler << false;
    QTest::newRow("nozzle second") << int(M::ComponentsTestNozzle) << F::FailureSecondCupCarrier << true;
    QTest::newRow("capsule eject") << int(M::ComponentsSingleCapsuleEject) << F::FailureCapsulesDistributor << true;
    QTest::newRow("cup and stirrer 2") << int(M::ComponentsTestCupAndStirrer2) << F::FailureReleaseCup7oz << false;
    QTest::newRow("buzzer any") << int(M::ComponentsTestBuzzer) << F::FailureNoCups7oz << true;
}

void TestFamilyFailureConverter::selectionFailedDuringTests()
{
    QFETCH(int, test);
    QFETCH(F::FailureID, failure);
    Fixture &fixture = sharedFixture();
    // Has to come after sharedFixture, which sets the active test back to 0.
    fixture.machine()->erogationManager()->setActiveTest(test);
    QTEST(fixture.converter()->failureRaiseSelectionFailed(failure, 1), "fails");
}

void TestFamilyFailureConverter::selectionFailedWithoutTest()
{
    Fixture fixture;
    Converter *converter = fixture.converter();
    EspressoSettings *espresso = fixture.group->configuration()->espressoSettings();
    // With the advanced check on, a grinder report with value 2 is tolerated and only value 1
    // fails the selection. With the check off, value 2 fails it as well.
    espresso->setGrinderBlockedAdvancedCheck(true);
    QCOMPARE(converter->failureRaiseSelectionFailed(F::FailureGrinder2, 2), false);
    QCOMPARE(converter->failureRaiseSelectionFailed(F::FailureGrinder2, 1), true);
    espresso->setGrinderBlockedAdvancedCheck(false);
    QCOMPARE(converter->failureRaiseSelectionFailed(F::FailureGrinder2, 2), true);
    // Water failures fail only a tablet rinse.
    QCOMPARE(converter->failureRaiseSelectionFailed(F::FailureEmptyWater, 1), false);
    // The tablet rinse stays set for the rest of this test, so the checks below run with it too.
    fixture.machine()->setModule(CleaningSettings::RinsingBrewerWithTablet);
    QCOMPARE(converter->failureRaiseSelectionFailed(F::FailureAirbreakLeak, 1), true);
    // Without a recipe being dispensed neither motor nor recipe failures fail it.
    QCOMPARE(converter->failureRaiseSelectionFailed(F::FailureDoser1, 2), false);
    QCOMPARE(converter->failureRaiseSelectionFailed(F::FailureEspressoGroup, 1), false);
    QCOMPARE(converter->failureRaiseSelectionFailed(F::FailureNoCups7oz, 1), false);
    QCOMPARE(converter->failureRaiseSelectionFailed(F::FailureSugarAndStirrerModule, 1), false);
    // The counterpart to the four checks above: this failure is neither a motor nor a recipe
    // failure and fails the selection even though nothing is being dispensed.
    QCOMPARE(converter->failureRaiseSelectionFailed(F::FailureDripTrayFull, 1), true);
}

void TestFamilyFailureConverter::clearedAtOnce()
{
    Fixture fixture;
    Converter *converter = fixture.converter();
    // In this sensor mode the value matters for the second release: 1 is cleared, 2 stands. With
    // the sensor off, the cup release failure that was cleared here stands.
    fixture.physical()->setCupSensorMode(PhysicalMachine::CupSensorNotBlockingFailure);
    QVERIFY(converter->failureShouldCleared(F::FailureReleaseCup7oz, 2));
    QVERIFY(converter->failureShouldCleared(F::FailureSgancioBic2, 1));
    QVERIFY(!converter->failureShouldCleared(F::FailureSgancioBic2, 2));
    fixture.physical()->setCupSensorMode(PhysicalMachine::CupSensorOFF);
    QVERIFY(!converter->failureShouldCleared(F::FailureReleaseCup7oz, 2));
    fixture.group->configuration()->espressoSettings()->setGrinderBlockedAdvancedCheck(true);
    // The same split as in the selection test: under the advanced check value 2 is dropped at
    // once, while value 1 stands.
    QVERIFY(converter->failureShouldCleared(F::FailureGrinder3, 2));
    QVERIFY(!converter->failureShouldCleared(F::FailureGrinder3, 1));

    // The volumetric counter: without the check every report stands; with it the third stands.
    QVERIFY(!converter->failureShouldCleared(F::FailureVolumetricCounterTossani, 1));
    converter->setCheckTossaniVolumetricCounterErrorsReceived(5);
    QVERIFY(converter->failureShouldCleared(F::FailureVolumetricCounterTossani, 1));
    QVERIFY(converter->failureShouldCleared(F::FailureVolumetricCounterTossani, 1));
    converter->resetTossaniVolumetricCounter(); // below the limit: the count is kept
    // The third report since the check was switched on. Had the reset above started the count
    // again, this would be the first one and would be cleared.
    QVERIFY(!converter->failureShouldCleared(F::FailureVolumetricCounterTossani, 1));
    // Now that the limit has been reached the reset takes effect, so the next report is again an
    // early one and is cleared.
    converter->resetTossaniVolumetricCounter();
    QVERIFY(converter->failureShouldCleared(F::FailureVolumetricCounterTossani, 1));
    QVERIFY(!converter->failureShouldCleared(F::FailureNoCoffee, 1));
}

// Through the machine's own state changes.
void TestFamilyFailureConverter::specialManagement()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    // The low-temperature failure follows the end of the boiler failure, not its start: going from
    // 1 to 0 raises it.
    machine->setFailureState(F::FailureEspressoBoiler, 1, true);
    QVERIFY(!fixture.active(F::FailureEspressoTemperatureLow));
    machine->setFailureState(F::FailureEspressoBoiler, 0, true);
    QVERIFY(fixture.active(F::FailureEspressoTemperatureLow));
    machine->setFailureState(F::FailureInstantBoiler, 0, true); // unchanged: nothing happens
    QVERIFY(!fixture.active(F::FailureInstantTemperatureLow));
    machine->setFailureState(F::FailureInstantBoiler, 1, true);
    machine->setFailureState(F::FailureInstantBoiler, 0, true);
    QVERIFY(fixture.active(F::FailureInstantTemperatureLow));

    // The order matters: the general failure is already active when the blocked one arrives, and
    // the blocked one then takes its place.
    machine->setFailureState(F::FailureVacuumPressure, 1, true);
    machine->setFailureState(F::FailureVacuumPressureBlocked, 1, true);
    QVERIFY(!fixture.active(F::FailureVacuumPressure));
    QVERIFY(machine->activeFailures().contains(F::FailureVacuumPressureBlocked));

    // The cup dispenser's and capsule check's answers: bit 4.
    fixture.converter()->setCupDispenserAnswer(0x13);
    QVERIFY(fixture.active(F::FailureNoCups7ozCheck));
    // 0x13 is 16 + 3 and has bit 4 set; 0x0F has all four bits below it but not bit 4 itself, so
    // the failure is cleared again. The capsule answer 16 is that bit alone.
    fixture.converter()->setCupDispenserAnswer(0x0F);
    QVERIFY(!fixture.active(F::FailureNoCups7ozCheck));
    fixture.converter()->setCapsuleTossaniAnswer(16);
    QVERIFY(fixture.active(F::FailureNoCapsuleTossaniCheck));
}

// One chain of one second on, one second off while the failure is active; its clearing and a new activation
// leave a single chain, and the buzzer ends switched off.
void TestFamilyFailureConverter::wrongVersionAlarm()
{
    // Set before the machine exists, so that the alarm's timers are started with the short times.
    TimerScale::setFactor(Scale);
    Fixture fixture(HardwareEnvironment::VeltaMiravel, true);
    QVERIFY(fixture.controller);
    Machine *machine = fixture.machine();
    Converter *converter = fixture.converter();
    // Reads the record afresh on each call and returns a copy, leaving out switches of other
    // outputs. The calls to last() below rely on the list not being empty, which the wait for four
    // switches ensures.
    auto buzzerSwitches = [&fixture] {
        QList<RecordingOutputController::Switch> result;
        for (auto const &entry : fixture.controller->switches()) {
            if (entry.output == HardwareEnvironment::OutputBuzzer)
                result.append(entry);
        }
        return result;
    };
    machine->setFailureState(F::FailureActuatorBoardWrongVersion, 1, true);
    QTRY_VERIFY_WITH_TIMEOUT(buzzerSwitches().size() >= 4, 10000);
    QList<RecordingOutputController::Switch> switches = buzzerSwitches();
    // The alarm begins with the buzzer on: even positions are on, odd ones off.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(switches.at(i).on, i % 2 == 0);
    // Each switch at least a (scaled) second after the one before.
    for (int i = 1; i < 4; ++i)
        QVERIFY(switches.at(i).nsecs - switches.at(i - 1).nsecs >= 9 * 1000000);

    machine->setFailureState(F::FailureActuatorBoardWrongVersion, 0, true);
    QVERIFY(!converter->isBuzzerAlarmRunning());
    QVERIFY(!buzzerSwitches().last().on);
    // The baseline for two checks: 50 ms, or five scaled seconds, must add nothing, and the
    // switches of the next alarm are counted from here.
    int const stopped = buzzerSwitches().size();
    QTest::qWait(50);
    QCOMPARE(buzzerSwitches().size(), stopped);

    // Raised again twice (a reset and the same report): one chain only.
    machine->setFailureState(F::FailureActuatorBoardWrongVersion, 1, true);
    fixture.converter()->handleSpecialManagement(F::FailureActuatorBoardWrongVersion, true);
    // In 95 ms a single chain makes about ten switches, at 0, 10 and so on up to 90 ms, while two
    // chains would make about twenty. The upper limit of 11 tells them apart, and the low limit of
    // 2 allows for a slow machine.
    QTest::qWait(95);
    int const chain = buzzerSwitches().size() - stopped;
    QVERIFY2(chain >= 2 && chain <= 11, qPrintable(QString::number(chain)));
    machine->setFailureState(F::FailureActuatorBoardWrongVersion, 0, true);
    QVERIFY(!buzzerSwitches().last().on);
}

void TestFamilyFailureConverter::boilerHeating_data()
{
    QTest::addColumn<bool>("second");
    QTest::addColumn<bool>("instantFed");
    QTest::addColumn<F::FailureID>("failure");
    QTest::addColumn<F::FailureID>("alsoActive");
    QTest::addColumn<bool>("mayHeat");
    // Stands for "no second failure"; the value is not a failure of its own and is not added to
    // the machine.
    F::FailureID const none = F::FailureMaxUUID;
    // With two brewers, one failed counter still leaves a brewer to heat for, so heating is
    // forbidden only when both have failed. With one brewer a single counter is enough.
    QTest::newRow("counter alone, second brewer") << true << true << F::FailureVolumetricCounter << none << true;
    QTest::newRow("both counters, second brewer")
        << true << true << F::FailureVolumetricCounter << F::FailureVolumetricCounterTossani << false;
    QTest::newRow("counter, one brewer") << false << false << F::FailureVolumetricCounter << none << false;
    // On a machine with one brewer, the group failure forbids heating when there is an instant
    // boiler and allows it when there is none.
    QTest::newRow("brewer, one brewer, instant fed") << false << true << F::FailureEspressoGroup << none << false;
    QTest::newRow("brewer, one brewer, no instant") << false << false << F::FailureEspressoGroup << none << true;
    QTest::newRow("brewer, second brewer") << true << true << F::FailureEspressoGroup << none << true;
    QTest::newRow("coffee 1, one grinder, instant fed") << false << true << F::FailureNoCoffee << none << false;
    // Missing coffee 1 is tolerated as long as the second brewer works. Missing coffee 2 forbids
    // heating without any further failure, and for the capsules it is the first brewer that has to
    // be fine.
    QTest::newRow("coffee 1, second brewer fine") << true << true << F::FailureNoCoffee << none << true;
    QTest::newRow("coffee 1, second brewer failed")
        << true << true << F::FailureNoCoffee << F::FailureEspressoGroup2 << false;
    QTest::newRow("coffee 2, second brewer") << true << true << F::FailureNoCoffee2 << none << false;
    QTest::newRow("capsules, first brewer fine") << true << true << F::FailureCapsulesDistributor << none << true;
    QTest::newRow("capsules, first brewer failed")
        << true << true << F::FailureCapsulesDistributor << F::FailureEspressoGroup << false;
    QTest::newRow("other") << false << true << F::FailureDripTrayFull << none << true;
}

void TestFamilyFailureConverter::boilerHeating()
{
    QFETCH(bool, second);
    QFETCH(bool, instantFed);
    QFETCH(F::FailureID, failure);
    QFETCH(F::FailureID, alsoActive);
    QFETCH(bool, mayHeat);
    Fixture &fixture = sharedFixture();
    PhysicalMachine *physical = fixture.physical();
    // Every flag is written for every row, because clearing the shared fixture leaves the physical
    // machine as the previous row set it.
    physical->hasBrewer2 = second;
    physical->setHasTossaniBrewer(false);
    physical->setHasBrewer1(true);
    physical->setHasEspressoBoiler(true);
    physical->setHasInstantBoiler(instantFed);
    physical->setHasEspressoBoilerForInstant(false);
    // The second failure has to be active before the question is asked, since the answer depends
    // on it. The failure being asked about is not active yet at that point.
    if (alsoActive != F::FailureMaxUUID)
        fixture.machine()->setFailureState(alsoActive, 1, false);
    Converter *converter = fixture.converter();
    QCOMPARE(converter->espressoBoilerCouldHeatedForFailureId(failure), mayHeat);
    // The whole machine: the same answer once the failure is active (unless another one forbids it already).
    fixture.machine()->setFailureState(failure, 1, false);
    if (alsoActive == F::FailureMaxUUID)
        QCOMPARE(converter->espressoBoilerCouldBeHeated(), mayHeat);
    // Without an espresso boiler the answer is no, whatever the failures are.
    physical->setHasEspressoBoiler(false);
    QVERIFY(!converter->espressoBoilerCouldBeHeated());
}

void TestFamilyFailureConverter::failureLists()
{
    Fixture fixture;
    Converter *converter = fixture.converter();
    QCOMPARE(converter->teaBrewerFailures(),
        (Failures { F::FailureFB1Pistone, F::FailureFB1Spazzola, F::FailureFB2Pistone, F::FailureFB2Spazzola }));
    PhysicalMachine *physical = fixture.physical();
    // Removes the equipment the configuration brought, so the sugar lists below contain only the
    // canisters added here.
    physical->clear();
    namespace builder = physicalmachinebuilder;
    // The pump comes first because both canisters are attached to it.
    QVERIFY(builder::addPump(physical, IO::Instant1Pump));
    QVERIFY(builder::addCanister(
        physical, IO::IOSoluble4Output, IO::Instant1Pump, Canister::SugarCanister, Canister::SugarGroup));
    QVERIFY(builder::addCanister(physical, IO::IOSoluble6Output, IO::Instant1Pump, Canister::InstantSugarCanister));
    // Two fixed failures come first, then the doser and empty failures of each dry sugar canister:
    // soluble 4 gives doser 4. The instant sugar on soluble 6 appears only in the wet list.
    QCOMPARE(converter->drySugarFailures(),
        (Failures { F::FailureSugarAndStirrerModule, F::FailureSugarPipe, F::FailureDoser4, F::FailureEmptyDoser4 }));
    QCOMPARE(converter->wetSugarFailures(), (Failures { F::FailureDoser6, F::FailureEmptyDoser6 }));

    // Instant boiler: only the second volumetric counter forbids heating.
    physical->setHasInstantBoiler(true);
    QVERIFY(converter->instantBoilerCouldBeHeated());
    fixture.machine()->setFailureState(F::FailureVolumetricCounter2, 1, false);
    QVERIFY(!converter->instantBoilerCouldBeHeated());
    QVERIFY(!converter->instantBoilerCouldHeatedForFailureId(F::FailureVolumetricCounter2));
    QVERIFY(converter->instantBoilerCouldHeatedForFailureId(F::FailureVolumetricCounter));
}

// The answer to the module's reset: 100 restarts the stirrer test, anything else (also no answer in time)
// ends it as failed.
void TestFamilyFailureConverter::stirrerSugarWait()
{
    TimerScale::setFactor(Scale);
    Fixture fixture;
    Converter *converter = fixture.converter();
    ErogationManager *manager = fixture.machine()->erogationManager();
    QSignalSpy answered(converter, &Converter::stirrerSugarAnswered);
    QSignalSpy failed(manager, &ErogationManager::erogationFailed);

    // No answer: the time-out counts as a refusal.
    manager->setActiveTest(M::ComponentsTestStirrerDropWaitResetError);
    // Only the wait that the call starts is of interest here; the returned messages belong to the
    // caller and are deleted unsent.
    qDeleteAll(converter->resetFailure(F::FailureSugarAndStirrerModule));
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 10000);
    // The time-out reports itself through the same signal as a real answer, with the value 0.
    QCOMPARE(answered.first().first().toInt(), 0);
    QVERIFY(!converter->isStirrerSugarWaitRunning());
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);

    // A refusal before the time-out.
    qDeleteAll(converter->resetFailure(F::FailureSugarAndStirrerModule));
    // Emitting the signal stands in for the board's answer. The waiting test was not set again: it
    // is still active after the first failure, and so a second one can be counted.
    emit converter->stirrerSugarAnswered(3);
    QVERIFY(!converter->isStirrerSugarWaitRunning());
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, 10000);

    // Success: the stirrer test is started again (and refused here: the board is not configured), the waiting
    // test does not fail.
    emit converter->stirrerSugarAnswered(100);
    // No reset came before this answer, so it is handled even though no wait is running.
    QTRY_COMPARE(manager->activeTest(), int(M::ComponentsTestNoTestActive));
    QCOMPARE(failed.count(), 2);

    // Without the waiting test an answer changes nothing.
    manager->setActiveTest(M::ComponentsTestNoTestActive);
    emit converter->stirrerSugarAnswered(0);
    // Gives a late failure the time to arrive; checking at once could pass too early.
    QTest::qWait(30);
    QCOMPARE(failed.count(), 2);
}

// The dispensing manager's configuration event: the cup, water and temperature-low flags follow the machine.
void TestFamilyFailureConverter::configurationChange()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    fixture.physical()->setCupSensorMode(PhysicalMachine::CupSensorOFF);
    fixture.group->configuration()->machineSettings()->setTank(MachineSettings::Tank(1));
    Failure *water = machine->failure(F::FailureEmptyWater);
    // Both flags are set to true first, so that finding them false afterwards shows that the event
    // changed them.
    water->setIsSolveByUser(true);
    water->setCanBeResetByUser(true);
    QSignalSpy lists(machine, &Machine::activeFailuresListChanged);
    emit machine->erogationManager()->eventConfigurationChanged();
    QVERIFY(machine->failure(F::FailureNoCups7oz)->isBlocker());
    QVERIFY(!water->isSolveByUser());
    QVERIFY(!water->canBeResetByUser());
    QVERIFY(!machine->failure(F::FailureAirbreakLeak)->canBeResetByUser());
    QVERIFY(!machine->failure(F::FailureEspressoTemperatureLow)->isResettable());
    QVERIFY(!machine->failure(F::FailureInstantTemperatureLow)->isResettable());
    // One list signal for the whole update, although several failures were changed.
    QCOMPARE(lists.count(), 1);

    // Without a configuration nothing changes.
    fixture.group->makeCurrent(nullptr);
    // The update above left this flag false. Setting it to true makes visible whether the event
    // touches it once there is no current configuration.
    machine->failure(F::FailureEspressoTemperatureLow)->setIsResettable(true);
    emit machine->erogationManager()->eventConfigurationChanged();
    QVERIFY(machine->failure(F::FailureEspressoTemperatureLow)->isResettable());
}

// The timers need an application object with an event loop but no display. The moc output is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestFamilyFailureConverter)
#include "tst_familyfailureconverter.moc"
