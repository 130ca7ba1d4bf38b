/*
 * Drives the machine's failure handling on a fake board and checks it from several sides: the
 * failure objects, the machine's lists and signals, the rows saved in its database and the
 * messages the board receives. A fixture loads a configuration, fills the failure table and opens
 * the database in a file that a separate SQLite shell can read. Tests that send to the board wait
 * for the messages, since these travel through the event loop. Long waits are shortened by a
 * global timer factor, put back after each test. One environment may live at a time, so the table
 * tests that share a fixture give it up before a test that builds its own.
 */
#include "BeverageFixture.h"
#include "BoardBench.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "PhysicalMachineBuilder.h"
#include "SimulatedSlave.h"
#include "SqliteShell.h"
#include "TestCoffeeToGo.h"
#include "TestCoreSettings.h"
#include "TestErogationProtocol.h"
#include "TestVeltaMiravelProtocol.h"

#include "coffeetogo/CoffeeToGoManager.h"
#include "coffeetogo/CoffeeToGoSettings.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/AbstractDatabase.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/DatabaseSecrets.h"
#include "database/MachineDatabase.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "machine/failuremanagerandconverterTamberVelta/FailureManagerAndConverterTamberVelta.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MulticupManager.h"
#include "multimachines/SlaveMachinesManager.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "translation/Translator.h"

#include "HardwareEnvironment.h"
#include "LogLevel.h"
#include "TimerScale.h"
#include "canbus/CanBus.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "envvar/EnvVars.h"

#include <QMap>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using F = FailureCommonList;
using Failures = QList<F::FailureID>;
using M = ErogationManager;

// The identifier travels through QVariant as a table column and as a recorded signal argument,
// which needs this declaration.
Q_DECLARE_METATYPE(F::FailureID)
// Expected failure names; an empty name means the failure keeps its table name.
using Names = QList<QPair<F::FailureID, QString>>;
// Lets a row of modelNames carry its whole list of expected names in one table column.
Q_DECLARE_METATYPE(Names)

namespace {

// The board command whose first 16-bit word is a parameter number and whose second is the value. A
// failure reset travels this way, as the failure's identifier followed by 0.
constexpr int SetParameter = 3;
// The special-recipe column of the component-test table.
constexpr int Refused = -1;
// Both markers are negative, so recipe >= 0 in componentTests means that a recipe must reach the
// board. The test's acceptance is compared with Refused alone, so a NoRecipe row still expects
// testComponents to answer true.
constexpr int NoRecipe = -2;

// A loaded configuration on the fake board, the machine with the family converter and protocol, every failure in
// its table (none blocking) and its database open in the fixture's folder.
class Fixture
{
public:
    // The steps depend on each other: the settings are prepared, the environment is loaded, the
    // table is filled and unblocked, the database is opened, and the board's record is emptied
    // last. leftOut names identifiers that this constructor must not add, so that a test can watch
    // the machine add them itself.
    explicit Fixture(int modules = CoreEnvironment::MachineModule,
        HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo, Failures const &leftOut = {},
        bool enciphered = false)
        : bench(CanZt::Address::actuatorBoardNewFenzo(0))
    {
        LoadedGroupFixture::Options options;
        options.core.coreModules = modules;
        options.core.model = model;
        // Each factory hands out a new object. Several tests cast the machine's converter to
        // FailureManagerAndConverterTamberVelta, so another converter here would turn those casts
        // into null pointers.
        options.prepareSettings = [](TestCoreSettings &settings) {
            settings.m_hasActuatorBoardVeltaMiravelSirko = true;
            settings.failureConverterFactory = [] { return new FailureManagerAndConverterTamberVelta; };
            settings.erogationProtocolFactory = [] { return new TestVeltaMiravelProtocol; };
        };
        group = std::make_unique<LoadedGroupFixture>(options);
        group->makeCurrent(group->configuration());
        // Walks the identifiers from FailureEmptyWater up to, but not including, FailureMaxUUID,
        // which the tests use to mean no failure. An entry that the machine already has keeps its
        // own name; an added one is called F followed by its number, so identifier 7 would become
        // F7.
        for (int id = F::FailureEmptyWater; id < F::FailureMaxUUID; ++id)
            if (!leftOut.contains(F::FailureID(id)))
                if (!machine()->failure(F::FailureID(id)))
                    machine()->addFailure(F::FailureID(id), QStringLiteral("F%1").arg(id));
        // The table's failures too: each test sets the blocking it needs.
        for (Failure *entry : machine()->failures())
            if (entry->id() != F::FailureMCDModuleError)
                entry->setIsBlocker(false);
        // A plain file, for the outside judge.
        zttools::envvar::EnvVars::EncryptedMachine.set(enciphered);
        // The file lies beside the loaded configuration, and its extension has to agree with the
        // EncryptedMachine switch set just before. The answer is kept in opened for the tests that
        // depend on the saved rows to check first.
        opened = machine()->machineDatabase()->open(QFileInfo(group->filePath()).absolutePath()
                + QStringLiteral("/machine") + (enciphered ? MachineDatabase::EncryptedFileExtension : QString()),
            AbstractDatabase::CreateIfMissing);
        // Asked back from the database instead of being put together a second time, so the shell
        // reads the very file that the machine opened.
        databaseFile = machine()->machineDatabase()->fileInfoConst().absoluteFilePath();
        // The wait runs the event loop, which lets messages queued during loading reach the board
        // before its record is emptied. Without it they could arrive later and be counted among
        // those of the test.
        QTest::qWait(50);
        bench.board().clear();
    }

    Machine *machine() const { return group->environment()->machine(); }
    // Null for an identifier without an entry, which is what the constructor's loop tests for
    // before it adds one.
    Failure *failure(F::FailureID id) const { return machine()->failure(id); }
    PhysicalMachine *physical() const { return group->configuration()->physicalMachine(); }
    // The identifier must have an entry in the table, since the pointer is used without a check.
    bool active(F::FailureID id) const { return failure(id)->isActive(); }
    // The failure-state rows of the saved file, read by the outside judge.
    QString savedState(F::FailureID id) const
    {
        // An empty string means that no row was saved. Two rows for one failure would read like
        // 1,0 and so fail a comparison with a single state.
        return judge(QStringLiteral("SELECT state FROM Failures_State WHERE id_failure = %1;").arg(int(id))).join(',');
    }
    // Each event is one string of state and detail, oldest first: raising a failure with value 5
    // gives 1|5, clearing it gives 0|0.
    QStringList savedHistory(F::FailureID id) const
    {
        return judge(QStringLiteral("SELECT history_state, event_details FROM Failures_History WHERE id_failure = %1 "
                                    "ORDER BY event_datetime;")
                         .arg(int(id)));
    }
    // Gives one entry per printed row, and an empty list when the query finds nothing. A failed
    // query becomes a single entry that starts with "error: ", so it shows up in the comparison
    // instead of passing for an empty result.
    QStringList judge(QString const &select) const
    {
        QString error;
        QString const printed = sqliteshell::run(databaseFile, select, &error);
        if (!error.isEmpty())
            return { QStringLiteral("error: ") + error };
        return printed.split('\n', Qt::SkipEmptyParts);
    }
    // Every failure inactive and not blocking again, the machine's flags at rest, the lists recomputed.
    void clearState()
    {
        Machine *hub = machine();
        for (Failure *entry : hub->failures()) {
            // The states are changed without updating the lists, and one recomputation at the end
            // covers them all. That last call must come after the blocking flags are taken away,
            // since it works out the out-of-service state from them.
            hub->setFailureState(entry->id(), 0, false);
            entry->setIsBlocker(false);
        }
        hub->setIsInMenuPage(false);
        hub->setDoorOpened(false);
        hub->setModule(CleaningSettings::RinsingNotValid);
        hub->updateActiveFailures();
    }
    // The failure-reset messages the board received, as their failure numbers and values.
    QList<QList<int>> boardResets() const { return bench.wordsSent(SetParameter); }

    // Declared before group, so it is built before the environment and destroyed after it: the
    // machine has its board for as long as it lives.
    BoardBench bench;
    std::unique_ptr<LoadedGroupFixture> group;
    // Can be pointed at another file. encipheredSave sets it to the deciphered copy, after which
    // savedState and savedHistory read that one.
    QString databaseFile;
    bool opened = false;
};

// The rows of a table share one fixture (one environment lives at a time).
std::unique_ptr<Fixture> shared;

// Built at the first call and brought back to rest at each call, so a row does not inherit the
// failures of the one before. State that clearState does not touch, such as the boiler and
// cleaning flags, has to be set by the row itself.
Fixture &sharedFixture()
{
    if (!shared)
        shared = std::make_unique<Fixture>();
    shared->clearState();
    return *shared;
}

// The messages of a list as (command, 16-bit words), the list freed.
QList<QPair<int, QList<int>>> messageWords(QList<CanMessage *> messages)
{
    QList<QPair<int, QList<int>>> result;
    for (CanMessage *message : messages) {
        QList<int> words;
        QList<unsigned char> const &data = message->data();
        // Two bytes make one word, high byte first: the bytes 0, 151, 0, 1 become the words 151
        // and 1. The bound i + 1 < size leaves out a last byte that has no partner, and gives no
        // words for an empty message.
        for (int i = 0; i + 1 < data.size(); i += 2)
            words.append((data.at(i) << 8) | data.at(i + 1));
        result.append({ message->command(), words });
        // The caller hands over the messages together with the list. data refers into the message,
        // so the words have to be copied out before it goes.
        delete message;
    }
    return result;
}

// Whether the board received exactly these messages, in this order.
bool boardReceived(BoardBench const &bench, QList<QPair<int, QList<int>>> const &expected)
{
    // The bench tells the order of the commands and, separately, the contents sent under one
    // command. The expected list is therefore split the same way: commands holds the order over
    // all messages, words the contents per command in their own order.
    QList<int> commands;
    QMap<int, QList<QList<int>>> words;
    for (auto const &message : expected) {
        commands.append(message.first);
        words[message.first].append(message.second);
    }
    if (bench.commandsSent() != commands)
        return false;
    // Each distinct command is compared once with everything sent under it, so two messages with
    // the same command must match in number, contents and order.
    for (auto it = words.cbegin(); it != words.cend(); ++it) {
        if (bench.wordsSent(it.key()) != it.value())
            return false;
    }
    return true;
}

} // namespace

// Qt Test finds the private slots by itself. A slot ending in _data fills the table of the slot it
// is named after, and init() and cleanup() run around each row, not just once for a whole table.
class TestMachineFailures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The names are spelled in full because QSignalSpy looks an argument's type up by the name
        // written in the signal. An unregistered type could not be recorded, and reading the
        // identifier back from the spy would fail.
        qRegisterMetaType<F::FailureID>("FailureCommonList::FailureID");
        qRegisterMetaType<Failures>("QList<FailureCommonList::FailureID>");
    }
    void init()
    {
        // These names must match the slots that use the shared fixture. A sharing test missing
        // here would rebuild its machine for every row, while a listed test that builds its own
        // fixture would have two environments alive at once.
        static QStringList const sharing { "pendingActions", "testRecipeOutOfService", "componentTests" };
        if (!sharing.contains(QLatin1String(QTest::currentTestFunction())))
            shared.reset();
    }
    // The factor is global and a failed check returns from the test at once, so it is put back
    // here, where Qt Test comes also after a failure. Later tests would otherwise run on shortened
    // timers.
    void cleanup() { TimerScale::setFactor(1); }
    // Runs while the application object still exists. Left to the destruction of static objects,
    // the environment would outlive it.
    void cleanupTestCase() { shared.reset(); }
    void setFailureStateSteps();
    void flashedFailure();
    void pumpOverloadRecovery();
    void failureDuringDispensing();
    void selectionFailureRule();
    void multicupReset();
    void multicupResetNotSent_data();
    void multicupResetNotSent();
    void canisterNamesFollowTheLanguage();
    void wasteDrawerSmartReset_data();
    void wasteDrawerSmartReset();
    void recomputation();
    void userResetOffer();
    void resets();
    void encipheredSave();
    void attachedMachinesFailures();
    void emptyWaterRetries();
    void startupAndMulticupFailures();
    void multicupColumnAvailability();
    void componentTests_data();
    void componentTests();
    void componentTestEnds();
    void pendingActions_data();
    void pendingActions();
    void tabletCyclesNotStored_data();
    void tabletCyclesNotStored();
    void testRecipeOutOfService_data();
    void testRecipeOutOfService();
    void queriesAndNames();
    void modelNames_data();
    void modelNames();
};

// Follows setFailureState(id, value, updateNow) through its steps. A nonzero value raises the
// failure and is kept as the event's detail, 0 clears it, and updateNow decides whether the
// machine's lists are recomputed within the call.
void TestMachineFailures::setFailureStateSteps()
{
    Fixture fixture;
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();
    // Both spies exist before the first call, so their counts run on through the test. A signal
    // from one of the two calls without effect would show up in the later comparisons as well.
    QSignalSpy changed(machine, &Machine::failureChangeStatus);
    QSignalSpy lists(machine, &Machine::activeFailuresChanged);
    LogCatcher log;

    // Past the last identifier: in no table.
    machine->setFailureState(F::FailureID(F::FailureMaxUUID + 1), 1, true);
    // The text carries the number itself, FailureMaxUUID + 1, so this expectation moves when the
    // end of the identifiers moves.
    QCOMPARE(log.count(QStringLiteral("Failure id 33129 not found"), LogLevel::Warning), 1);

    // Unchanged: nothing at all.
    machine->setFailureState(F::FailureDripTrayFull, 0, true);
    // Clearing a failure that is already clear stops before the signal and the database: the empty
    // string means that not even a row with state 0 was written.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(fixture.savedState(F::FailureDripTrayFull), QString());

    // The activation value is the history event's detail; the state and the event are saved.
    QSignalSpy trayFull(machine, &Machine::isDripTrayFullChanged);
    // The 5 has to appear in three places: in the failure's own history, as the detail of the
    // saved event, and as the fact that the saved state is 1, since the state holds only whether
    // it is active.
    machine->setFailureState(F::FailureDripTrayFull, 5, true);
    QVERIFY(fixture.active(F::FailureDripTrayFull));
    QCOMPARE(fixture.failure(F::FailureDripTrayFull)->history().last().value, 5);
    QCOMPARE(fixture.savedState(F::FailureDripTrayFull), QStringLiteral("1"));
    QCOMPARE(fixture.savedHistory(F::FailureDripTrayFull), QStringList { "1|5" });
    QCOMPARE(trayFull.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<F::FailureID>(), F::FailureDripTrayFull);
    QCOMPARE(lists.count(), 1);
    QCOMPARE(machine->activeFailures(), Failures { F::FailureDripTrayFull });

    // Without updateNow the lists wait for the next recomputation.
    machine->setFailureState(F::FailureDripTrayFull, 0, false);
    // The saved state follows at once, while activeFailures() still names the failure and no
    // second list signal has come. Code that reads the list after such a call sees the earlier
    // picture until updateActiveFailures() runs.
    QCOMPARE(fixture.savedState(F::FailureDripTrayFull), QStringLiteral("0"));
    QCOMPARE(machine->activeFailures(), Failures { F::FailureDripTrayFull });
    QCOMPARE(lists.count(), 1);

    // Per-id signals: a temperature-low failure announces heating twice when raised, once when cleared.
    QSignalSpy heating(machine, &Machine::heating);
    QSignalSpy noConfiguration(machine, &Machine::noConfigurationLoad);
    QSignalSpy drawer(machine, &Machine::isSolidWasteNotPresentChanged);
    QSignalSpy tray(machine, &Machine::isDripTrayNotPresentChanged);
    machine->setFailureState(F::FailureEspressoTemperatureLow, 1, true);
    // The count rises from 0 to 2 with the raise and to 3 with the clear, as the spy is not
    // emptied in between.
    QCOMPARE(heating.count(), 2);
    machine->setFailureState(F::FailureEspressoTemperatureLow, 0, true);
    QCOMPARE(heating.count(), 3);
    machine->setFailureState(F::FailureNoConfigurationLoaded, 1, true);
    machine->setFailureState(F::FailureNoConfigurationLoaded, 0, true);
    // Two calls, one to raise and one to clear, give a single signal between them.
    QCOMPARE(noConfiguration.count(), 1);
    machine->setFailureState(F::FailureDripTrayPresence, 1, true);
    machine->setFailureState(F::FailureDripTrayNotPresent, 1, true);
    // Two different failures about the tray lead to the same signal, hence one emission for each.
    QCOMPARE(tray.count(), 2);
    machine->setFailureState(F::FailureWasteSolidNotPresent, 1, true);
    QCOMPARE(drawer.count(), 1);
}

// The converter clears the failure at once: it is saved and notified, the board gets its reset, and it ends
// inactive.
void TestMachineFailures::flashedFailure()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    // Set before the failure is raised, because the converter takes its decision inside the
    // setFailureState call below.
    fixture.physical()->setCupSensorMode(PhysicalMachine::CupSensorNotBlockingFailure);
    Failure *release = fixture.failure(F::FailureReleaseCup7oz);
    QSignalSpy notified(release, &Failure::activeChanged);
    // A single call carries the failure through both states. When it returns the failure is
    // already inactive, and listeners have heard it become active and inactive again, which makes
    // two notifications and two events in memory and in the file.
    machine->setFailureState(F::FailureReleaseCup7oz, 2, true);
    QVERIFY(!release->isActive());
    QCOMPARE(notified.count(), 2);
    QCOMPARE(release->history().size(), 2);
    QCOMPARE(fixture.savedState(F::FailureReleaseCup7oz), QStringLiteral("0"));
    QCOMPARE(fixture.savedHistory(F::FailureReleaseCup7oz).size(), 2);
    QVERIFY(machine->activeFailures().isEmpty());
    // The reset reaches the board through the event loop, so it is waited for. Its words are the
    // failure's identifier and 0.
    QTRY_VERIFY_WITH_TIMEOUT(fixture.boardResets().contains(QList<int> { int(F::FailureReleaseCup7oz), 0 }), 10000);

    // Not shared with the board: no reset message, and the failure stays cleared.
    fixture.failure(F::FailureGrinder)->setIsSharedWithActuatorBoard(false);
    // With no component test active and the advanced grinder check on, the converter again clears
    // the failure at once, this time for an entry that the board does not share.
    machine->erogationManager()->setActiveTest(0);
    fixture.group->configuration()->espressoSettings()->setGrinderBlockedAdvancedCheck(true);
    LogCatcher log;
    machine->setFailureState(F::FailureGrinder, 2, true);
    QVERIFY(!fixture.active(F::FailureGrinder));
    QCOMPARE(fixture.failure(F::FailureGrinder)->history().size(), 2);
    // Having no message to send is the normal course for an unshared failure and must not be
    // logged as a reset that went wrong.
    QVERIFY(!log.contains(QStringLiteral("Unable to reset failure"), LogLevel::Error));
}

void TestMachineFailures::pumpOverloadRecovery()
{
    TimerScale::setFactor(0.0005); // 600 s in 300 ms
    Fixture fixture;
    Machine *machine = fixture.machine();
    // The time in the name counts 600 real seconds ahead, although the scaled timer fires after
    // 300 ms. It is taken once here and once more when compared: a raise on the edge of a minute
    // may give 10:10 by the first reading and 10:11 by the second, and either is accepted.
    QString const expected = QDateTime::currentDateTime().addSecs(600).toString(QStringLiteral("HH:mm"));
    machine->setFailureState(F::FailurePumpOverload, 1, true);
    QString const name = fixture.failure(F::FailurePumpOverload)->name();
    QVERIFY2(name.startsWith(QStringLiteral("Pump overload - auto recovery at ")), qPrintable(name));
    QVERIFY(name.endsWith(expected) || name.endsWith(QDateTime::currentDateTime().addSecs(600).toString("HH:mm")));
    QVERIFY(machine->isPumpOverloadRecoveryArmed());
    QVERIFY(machine->activeFailures().contains(F::FailurePumpOverload));
    // Nothing in the test clears the failure. The recovery timer does, and it also brings the
    // active list and the saved state up to date.
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.active(F::FailurePumpOverload), 10000);
    QVERIFY(!machine->activeFailures().contains(F::FailurePumpOverload));
    QCOMPARE(fixture.savedState(F::FailurePumpOverload), QStringLiteral("0"));
}

// A failure that fails the dispensing marks it failed and leaves the lists for the end of the dispensing; one
// that does not only waits for it.
void TestMachineFailures::failureDuringDispensing()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    AbstractErogationProtocol *protocol = machine->erogationProtocol();
    QVERIFY(protocol);
    QSignalSpy lists(machine, &Machine::activeFailuresChanged);
    // Only the flag is set, no recipe runs: it is enough for the machine to hold back the
    // recomputation of its lists.
    machine->erogationManager()->setIsErogating(true);
    machine->setFailureState(F::FailureNoCups7oz, 1, true);
    QVERIFY(!protocol->failureEventDuringErogation());
    machine->setFailureState(F::FailureDripTrayFull, 1, true);
    QVERIFY(protocol->failureEventDuringErogation());
    // Both calls asked for an immediate update, yet no list signal came: a running dispensing
    // takes precedence over updateNow.
    QCOMPARE(lists.count(), 0);
    QVERIFY(machine->activeFailures().isEmpty());
    machine->erogationManager()->setIsErogating(false);
    // Ending the dispensing by its flag is followed by an explicit recomputation. The full drip
    // tray comes first in the result although it was raised second, because the list is ordered by
    // identifier.
    machine->updateActiveFailures();
    QCOMPARE(machine->activeFailures(), (Failures { F::FailureDripTrayFull, F::FailureNoCups7oz }));
}

// A running dispensing of a one-step recipe (pump on soluble 1 with mixer 1): only the motors it uses and the
// failures the recipe may meet fail it.
void TestMachineFailures::selectionFailureRule()
{
    // Uses BeverageFixture instead of the Fixture above, because the rule needs a recipe that is
    // really being dispensed. The failures it needs are therefore added by hand further down.
    BoardBench bench(CanZt::Address::actuatorBoardNewFenzo(0));
    auto settings = std::make_unique<TestCoreSettings>();
    settings->erogationProtocolFactory = [] {
        auto *protocol = new TestErogationProtocol;
        protocol->recipeMessages = { { 10, { 0 } } };
        return protocol;
    };
    BeverageFixture fixture(std::move(settings));
    Machine *machine = fixture.machine();
    // The converter is replaced first and asked for only afterwards, since the pointer to the
    // previous one would no longer be the machine's.
    machine->setFailureManagerAndConverter(std::make_unique<FailureManagerAndConverterTamberVelta>());
    for (F::FailureID id :
        { F::FailureDoser1, F::FailureDoser2, F::FailureMixer1, F::FailureEspressoGroup, F::FailureNoCups7oz })
        if (!machine->failure(id))
            machine->addFailure(id, QStringLiteral("F%1").arg(int(id)));
    AbstractFailureManagerAndConverter *converter = machine->failureManagerAndConverter();
    // Asked before erogate(): with nothing running, the same motor and value that count a few
    // lines below do not.
    QVERIFY(!converter->failureRaiseSelectionFailed(F::FailureDoser1, 2)); // nothing dispensed
    // Puts the espresso group among the failures this recipe may meet. That is why it fails the
    // dispensing although it is none of the motors checked here, while the volumetric counter,
    // which is not on the list, does not.
    fixture.recipe.appendPossibleFailures(F::FailureEspressoGroup);
    QVERIFY(machine->erogationManager()->erogate(&fixture.beverage, &fixture.recipe));
    QVERIFY(machine->isErogating());
    QVERIFY(converter->failureRaiseSelectionFailed(F::FailureDoser1, 2));
    QVERIFY(converter->failureRaiseSelectionFailed(F::FailureMixer1, 2));
    QVERIFY(!converter->failureRaiseSelectionFailed(F::FailureDoser2, 2));
    QVERIFY(converter->failureRaiseSelectionFailed(F::FailureEspressoGroup, 1));
    QVERIFY(!converter->failureRaiseSelectionFailed(F::FailureVolumetricCounter, 1));

    // Through the machine: the unused motor waits, the used one fails the dispensing.
    AbstractErogationProtocol *protocol = machine->erogationProtocol();
    // The same rule seen from outside: the protocol's flag stays down for soluble 2, which the
    // recipe does not use, and goes up for mixer 1, which it does.
    machine->setFailureState(F::FailureDoser2, 2, true);
    QVERIFY(!protocol->failureEventDuringErogation());
    machine->setFailureState(F::FailureMixer1, 2, true);
    QVERIFY(protocol->failureEventDuringErogation());
    // Both motor failures are set but not listed yet, since the dispensing is still running.
    QVERIFY(machine->activeFailures().isEmpty());

    // A group-2 (sugar) canister on soluble 9: its motor failure does not fail the dispensing, and the next
    // counter reset of that output is skipped once.
    PhysicalMachine *physical = fixture.configuration()->physicalMachine();
    QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::Instant3Pump));
    Canister *sugar = physicalmachinebuilder::addCanister(physical, InputsOutputs::IOSoluble9Output,
        InputsOutputs::Instant3Pump, Canister::SugarCanister, Canister::SugarGroup);
    QVERIFY(sugar);
    auto *ingredient = new InstantIngredient(Canister::SugarCanister, 10);
    ingredient->setCanister(sugar);
    // The running step itself is extended, so the converter finds soluble 9 in use. That makes the
    // sugar group the reason for the answer, and not an unused motor.
    QVERIFY(fixture.step->addIngredient(ingredient));
    QVERIFY(fixture.recipe.isValid());
    auto *family = qobject_cast<FailureManagerAndConverterTamberVelta *>(converter);
    QVERIFY(!family->setMotorError(F::FailureDoser9, 2));
    QVERIFY(!converter->failureRaiseSelectionFailed(F::FailureDoser9, 2));
    // After this error the count for soluble 9 stands at 1 and a skip is armed. The first reset
    // uses up the skip and leaves the 1, the second finds none and brings the count to 0. Without
    // the skip the error would be forgotten one reset too early.
    QVERIFY(family->skippedCounter());
    converter->resetMotorErrorCounter(InputsOutputs::IOSoluble9Output);
    QVERIFY(!family->skippedCounter());
    QCOMPARE(family->getMotorErrorNumber(F::FailureDoser9), 1);
    converter->resetMotorErrorCounter(InputsOutputs::IOSoluble9Output);
    QCOMPARE(family->getMotorErrorNumber(F::FailureDoser9), 0);
    // The step now draws through the sugar canister's pump (valve mixer 1).
    QVERIFY(converter->failureRaiseSelectionFailed(F::FailurePump1, 2));
}

// The module's reset: every multi-cup failure cleared, the board told, the two quick steps 100 ms apart, and the
// board's confirmation awaited (given here by the simulated board).
void TestMachineFailures::multicupReset()
{
    TimerScale::setFactor(0.002); // the 75 s wait in 150 ms
    Fixture fixture;
    Machine *machine = fixture.machine();
    // The quick steps are sent only to a configured board; multicupResetNotSent covers the other
    // case.
    machine->erogationManager()->setActuatorBoardConfigured(true);
    machine->initMulticupFailures();
    machine->setFailureState(F::FailureMCDEmptyCupsC1, 1, true);
    // One failure is shared with the board and one belongs to the module alone. Both are cleared
    // on the machine, but only the first may appear among the resets sent.
    machine->setFailureState(F::FailureMCDModuleError, 1, true);
    LogCatcher log;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!machine->resetMulticupFailures()); // the fake board does not confirm
    QVERIFY(clock.elapsed() >= 100);
    // This line marks a reset that was sent and not confirmed. It differs from the line for a
    // reset that could not be sent, though both end in the answer false.
    QCOMPARE(log.count(QStringLiteral("Multicup failure reset failed!!!"), LogLevel::Info), 1);
    QCOMPARE(log.count(QStringLiteral("Communication with AB timeout or invalid answer received"), LogLevel::Info), 1);
    QVERIFY(!machine->isAnyMulticupFailureActive());
    QVERIFY(!fixture.active(F::FailureMCDModuleError));
    // 28 is the parameter of both quick steps, with 51 as the first value and 52 as the second.
    // Waiting for the later one means that the copy of the list taken next holds what was sent
    // before it.
    QTRY_VERIFY_WITH_TIMEOUT(fixture.boardResets().contains(QList<int> { 28, 52 }), 10000);
    QList<QList<int>> const sent = fixture.boardResets();
    QVERIFY(sent.contains(QList<int> { int(F::FailureMCDEmptyCupsC1), 0 }));
    QVERIFY(!sent.contains(QList<int> { int(F::FailureMCDModuleError), 0 })); // not shared with the board
    QVERIFY(sent.indexOf(QList<int> { 28, 51 }) < sent.indexOf(QList<int> { 28, 52 }));

    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    machine->setFailureState(F::FailureMCDReleaseCupC2, 1, true);
    // The answer is stored so that the simulation switch is back in place before a check can leave
    // the test. The switch is global and would otherwise stay on for the tests that follow.
    bool const confirmed = machine->resetMulticupFailures();
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
    QVERIFY(confirmed);
    QVERIFY(!fixture.active(F::FailureMCDReleaseCupC2));
}

void TestMachineFailures::multicupResetNotSent_data()
{
    // The column shared is compared with the entry itself before anything is raised, so a row
    // cannot drift away from the table that initMulticupFailures() builds.
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("shared");
    QTest::newRow("failure shared with the board") << int(F::FailureMCDEmptyCupsC1) << true;
    QTest::newRow("failure of the module alone") << int(F::FailureMCDModuleError) << false;
}

// The board is not configured: the quick steps cannot be sent, so the reset answers false even where the
// simulated board would confirm it; the failures stay cleared on the machine.
void TestMachineFailures::multicupResetNotSent()
{
    QFETCH(int, failure);
    QFETCH(bool, shared);
    auto const id = F::FailureID(failure);
    TimerScale::setFactor(0.002);
    Fixture fixture;
    Machine *machine = fixture.machine();
    // The single difference from multicupReset that matters: simulation is switched on below as
    // well, so the answer false must come from the sending and not from a confirmation that did
    // not arrive.
    machine->erogationManager()->setActuatorBoardConfigured(false);
    machine->initMulticupFailures();
    QCOMPARE(fixture.failure(id)->isSharedWithActuatorBoard(), shared);
    machine->setFailureState(id, 1, true);
    QVERIFY(fixture.active(id));
    LogCatcher log;
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    bool const confirmed = machine->resetMulticupFailures();
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
    QVERIFY(!confirmed);
    QCOMPARE(log.count(QStringLiteral(": the multicup reset was not sent"), LogLevel::Error), 1);
    // The line for a missing confirmation must stay away, which shows that the reset ended before
    // it began to wait.
    QCOMPARE(log.count(QStringLiteral("Multicup failure reset failed!!!"), LogLevel::Info), 0);
    QVERIFY(!fixture.active(id));
    QVERIFY(!machine->isAnyMulticupFailureActive());
    // Clearing does not depend on the board: the failure is inactive in memory and in the file
    // although no quick step was sent.
    QCOMPARE(fixture.savedState(id), QStringLiteral("0"));
    QVERIFY(!fixture.boardResets().contains(QList<int> { 28, 51 }));
    QVERIFY(!fixture.boardResets().contains(QList<int> { 28, 52 }));
}

void TestMachineFailures::canisterNamesFollowTheLanguage()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    PhysicalMachine *physical = fixture.physical();
    // The pump comes first because the canister is built on it. Output 5 is what ties the canister
    // to the failures Doser5 and EmptyDoser5 checked below.
    QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::Instant2Pump));
    Canister *canister = physicalmachinebuilder::addCanister(
        physical, InputsOutputs::IOSoluble5Output, InputsOutputs::Instant2Pump, Canister::ChocolateCanister);
    QVERIFY(canister);
    canister->setName(QStringLiteral("Cocoa"));
    QVERIFY(machine->setCanistersFailureName());
    QCOMPARE(fixture.failure(F::FailureDoser5)->name(), QStringLiteral("Doser Cocoa Fault"));
    // The canister is renamed so that a new pass over the names can be seen.
    // setCanistersFailureName() is not called again: the translator's signal alone has to rebuild
    // them.
    canister->setName(QStringLiteral("Chocolate"));
    emit gCoreEnv->translator()->languageChanged();
    QCOMPARE(fixture.failure(F::FailureDoser5)->name(), QStringLiteral("Doser Chocolate Fault"));
    QCOMPARE(fixture.failure(F::FailureEmptyDoser5)->name(), QStringLiteral("Empty Doser Chocolate"));
}

void TestMachineFailures::wasteDrawerSmartReset_data()
{
    // outFor is the time in milliseconds that the drawer stays out, to be held against the scaled
    // limit of 150: 0 lies below it and 300 above. The two rows with a condition use the long
    // time, so the condition is the one thing that stops the reset from arming.
    QTest::addColumn<int>("outFor");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("armed");
    QTest::newRow("short") << 0 << QString() << false;
    QTest::newRow("long") << 300 << QString() << true;
    QTest::newRow("long, door open") << 300 << "door" << false;
    QTest::newRow("long, canister missing") << 300 << "canister" << false;
}

// 3 s, scaled to 150 ms.
void TestMachineFailures::wasteDrawerSmartReset()
{
    QFETCH(int, outFor);
    QFETCH(QString, condition);
    TimerScale::setFactor(0.05);
    Fixture fixture;
    Machine *machine = fixture.machine();
    // The condition holds before the drawer is taken out and is still there when it returns.
    if (condition == "door")
        machine->setDoorOpened(true);
    if (condition == "canister")
        machine->setFailureState(F::FailureInstantCanisterNotPresent, 1, true);
    QSignalSpy armed(machine, &Machine::solidWasteSmartResetActiveChanged);
    machine->setFailureState(F::FailureWasteSolidNotPresent, 1, true);
    QTest::qWait(outFor);
    machine->setFailureState(F::FailureWasteSolidNotPresent, 0, true);
    // The spy exists since before the removal, so its count is 1 when the reset was armed and 0
    // when it was not: no passing change in between is allowed.
    QTEST(machine->solidWasteSmartResetActive(), "armed");
    QCOMPARE(armed.count(), machine->solidWasteSmartResetActive() ? 1 : 0);
    // A short removal keeps the reset pending.
    QCOMPARE(machine->isSolidWasteSmartResetPending(), condition.isEmpty());
}

void TestMachineFailures::recomputation()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    QSignalSpy outOfService(machine, &Machine::outOfService);
    QSignalSpy on(machine, &Machine::outOfOrderOn);
    QSignalSpy off(machine, &Machine::outOfOrderOff);
    QSignalSpy lists(machine, &Machine::activeFailuresChanged);
    QSignalSpy water(machine, &Machine::emptyWaterStateChanged);
    QSignalSpy grinders(machine, &Machine::grindersStateChanged);
    QSignalSpy cupRemoval(machine, &Machine::isWaitingCupRemovalChanged);
    LogCatcher heatingUpdates;

    // Ascending identifiers whatever the order of the changes; the user-visible list keeps the shown ones.
    fixture.failure(F::FailureNoCoffee)->setIsShowToUser(false);
    machine->setFailureState(F::FailureGrinder, 1, false);
    machine->setFailureState(F::FailureNoCoffee, 1, false);
    machine->setFailureState(F::FailureAirbreakLeak, 1, false);
    // Gives the first of the two cup-removal signals counted further down; the blocking failure
    // gives the second.
    machine->setIsWaitingCupRemoval(true);
    machine->updateActiveFailures();
    QCOMPARE(machine->activeFailures(), (Failures { F::FailureNoCoffee, F::FailureGrinder, F::FailureAirbreakLeak }));
    QCOMPARE(machine->userVisibleFailures().size(), 2);
    QVERIFY(!machine->isOutOfService());
    // Checked together with the count after the second recomputation: the water signal comes when
    // its state changes, while activeFailuresChanged comes at each recomputation. That is why one
    // stays at 1 and the other reaches 2.
    QCOMPARE(water.count(), 1);
    QVERIFY(water.first().first().toBool());
    QCOMPARE(grinders.count(), 1);
    QVERIFY(machine->emptyCoffeeState());
    QVERIFY(!machine->espressoGroupState());
    // Emitted also when nothing changed.
    machine->updateActiveFailures();
    QCOMPARE(lists.count(), 2);
    QCOMPARE(water.count(), 1);

    // A blocking failure: out of service, the cup-removal wait ends.
    fixture.failure(F::FailureDripTrayFull)->setIsBlocker(true);
    machine->setFailureState(F::FailureDripTrayFull, 1, true);
    QVERIFY(machine->isOutOfService());
    QCOMPARE(outOfService.count(), 1);
    QCOMPARE(on.count(), 1);
    QVERIFY(!machine->isWaitingCupRemoval());
    QCOMPARE(cupRemoval.count(), 2);
    // The board is asked to stop heating (not yet possible: it is not configured).
    QVERIFY(heatingUpdates.contains(QStringLiteral("Boiler ES Heating update could not be done")));
    machine->setFailureState(F::FailureDripTrayFull, 0, true);
    QCOMPARE(off.count(), 1);
    QVERIFY(!machine->isOutOfService());

    // Both boilers failed on a machine with both: out of service, and both become blocking.
    fixture.physical()->setHasEspressoBoiler(true);
    fixture.physical()->setHasInstantBoiler(true);
    machine->setFailureState(F::FailureEspressoBoiler, 1, true);
    QVERIFY(!machine->isOutOfService());
    machine->setFailureState(F::FailureInstantBoiler, 1, true);
    QVERIFY(machine->isOutOfService());
    QVERIFY(fixture.failure(F::FailureEspressoBoiler)->isBlocker());
    QVERIFY(fixture.failure(F::FailureInstantBoiler)->isBlocker());

    // Deep energy saving with the boilers off: the board's heating is left alone.
    QString const update = QStringLiteral("Boiler ES Heating update could not be done");
    // The count so far is the baseline, since earlier recomputations have logged the same line.
    // Energy mode 2 with the boilers switched off adds none, and mode 1 adds one again.
    int const updates = heatingUpdates.count(update);
    fixture.group->configuration()->machineSettings()->energySavingSettings()->setSwitchOffTheBoiler(true);
    machine->setEnergyMode(2);
    machine->updateActiveFailures();
    QCOMPARE(heatingUpdates.count(update), updates);
    machine->setEnergyMode(1);
    machine->updateActiveFailures();
    QCOMPARE(heatingUpdates.count(update), updates + 1);
}

// A reset is offered only while every active blocking failure can be solved by the user; the trouble shown is
// the hint of the last one.
void TestMachineFailures::userResetOffer()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    Troubleshooting hint(QStringLiteral("Empty the tray"), QStringLiteral("Pull it out"), QStringLiteral("tray.gif"));
    Failure *tray = fixture.failure(F::FailureDripTrayFull);
    // The tray's flags and hint are complete before the failure is raised, because the offer is
    // worked out in the recomputation of that call.
    tray->setIsBlocker(true);
    tray->setIsSolveByUser(true);
    tray->setCanBeResetByUser(true);
    tray->appendTroubleShooting(&hint);
    QSignalSpy offer(machine, &Machine::failuresCanResetByUserChanged);
    machine->setFailureState(F::FailureDripTrayFull, 1, true);
    QVERIFY(machine->failuresCanResetByUser());
    QVERIFY(machine->showResetFailureForUser());
    QCOMPARE(machine->troubleForUser()->name(), QStringLiteral("Empty the tray"));
    QCOMPARE(offer.count(), 1);

    Failure *grinder = fixture.failure(F::FailureGrinder);
    grinder->setIsBlocker(true);
    machine->setFailureState(F::FailureGrinder, 1, true);
    // The grinder is blocking and was not marked as solvable by the user, so one such failure is
    // enough to withdraw the offer that the tray alone had earned.
    QVERIFY(!machine->failuresCanResetByUser());
    QVERIFY(!machine->showResetFailureForUser());

    machine->setFailureState(F::FailureGrinder, 0, true);
    // Takes away the hint and the user's own reset but leaves the tray solvable by the user.
    // failuresCanResetByUser() therefore still holds, while showResetFailureForUser() does not and
    // the trouble shown has an empty name.
    tray->clearTroubleShooting();
    tray->setCanBeResetByUser(false);
    machine->updateActiveFailures();
    QVERIFY(machine->failuresCanResetByUser());
    QVERIFY(!machine->showResetFailureForUser());
    QCOMPARE(machine->troubleForUser()->name(), QString());
}

void TestMachineFailures::resets()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    // With no failure active there is nothing to reset, and that counts as failed, not as success.
    QCOMPARE(machine->resetFailures(false), Machine::ShowFailed);

    // A resettable failure: cleared, saved, the board told (failure reset and phase request), the count reset.
    // The count first: a count under the capacity clears the full failure.
    machine->setSolidWasteCount(40);
    machine->setFailureState(F::FailureWasteSolidFull, 1, true);
    machine->setFailureState(F::FailureEspressoTemperatureLow, 1, true);
    machine->setFailureState(F::FailureNoCoffee, 1, true);
    // Marked after it was raised: the reset looks at the flag when it runs. One failure that stays
    // behind does not spoil the answer, which is still ShowSuccess.
    fixture.failure(F::FailureEspressoTemperatureLow)->setIsResettable(false);
    QCOMPARE(machine->resetFailures(false), Machine::ShowSuccess);
    QVERIFY(!fixture.active(F::FailureWasteSolidFull));
    QVERIFY(fixture.active(F::FailureEspressoTemperatureLow));
    QCOMPARE(machine->solidWasteCount(), 0);
    QCOMPARE(fixture.savedState(F::FailureWasteSolidFull), QStringLiteral("0"));
    // Waiting for the reset of a shared failure comes first. The two checks that a message is
    // absent follow once the board has been reached, as an empty record would satisfy them too
    // early.
    QTRY_VERIFY_WITH_TIMEOUT(fixture.boardResets().contains(QList<int> { int(F::FailureNoCoffee), 0 }), 10000);
    // The waste bin is not shared with the board: its reset stays here.
    QVERIFY(!fixture.boardResets().contains(QList<int> { int(F::FailureWasteSolidFull), 0 }));
    QVERIFY(!fixture.boardResets().contains(QList<int> { int(F::FailureEspressoTemperatureLow), 0 }));
    // Command 4 with the single word 0 is the phase request that goes with the failure resets.
    QTRY_VERIFY_WITH_TIMEOUT(fixture.bench.wordsSent(4).contains(QList<int> { 0 }), 10000);
    QCOMPARE(machine->activeFailures(), Failures { F::FailureEspressoTemperatureLow });

    // By the user only what the user may reset.
    machine->setFailureState(F::FailureCupCarrier, 1, true);
    // Neither active failure qualifies: the cup carrier is not yet marked for the user, and the
    // low temperature was made not resettable above. Once the carrier is marked, the same request
    // succeeds.
    QCOMPARE(machine->resetFailures(true), Machine::ShowFailed);
    QVERIFY(fixture.active(F::FailureCupCarrier));
    fixture.failure(F::FailureCupCarrier)->setCanBeResetByUser(true);
    QVERIFY(machine->resetFailureByUser());
    QVERIFY(!fixture.active(F::FailureCupCarrier));
    // Not resettable at all, the drip tray stays whoever asks.
    machine->setFailureState(F::FailureDripTrayFull, 1, true);
    fixture.failure(F::FailureDripTrayFull)->setCanBeResetByUser(true);
    // The user's permission does not outweigh the general flag: a failure that is not resettable
    // refuses even when canBeResetByUser is set.
    QVERIFY(!machine->resetFailureByUser());
    QVERIFY(fixture.active(F::FailureDripTrayFull));
    machine->setFailureState(F::FailureDripTrayFull, 0, true);

    // The stirrer and sugar module's reset waits for the board's answer: nothing to show yet.
    machine->setFailureState(F::FailureSugarAndStirrerModule, 1, true);
    machine->setFailureState(F::FailureDoser2, 2, true);
    auto *converter = qobject_cast<FailureManagerAndConverterTamberVelta *>(machine->failureManagerAndConverter());
    // The count of errors for this motor is at 1 after this call, and the module's reset has to
    // bring it back to 0 together with the failure.
    QVERIFY(!converter->setMotorError(F::FailureDoser2, 2));
    QCOMPARE(converter->getMotorErrorNumber(F::FailureDoser2), 1);
    QCOMPARE(machine->resetAllFailures(), Machine::ShowNothing);
    QVERIFY(!fixture.active(F::FailureSugarAndStirrerModule));
    QVERIFY(!fixture.active(F::FailureDoser2));
    QCOMPARE(converter->getMotorErrorNumber(F::FailureDoser2), 0);

    // A single reset of a multi-cup failure is left to the module's reset.
    machine->setFailureState(F::FailureMCDEmptyCupsC2, 1, true);
    // resetSingleFailure() answers with the messages to send. The empty list here means that the
    // failure was left alone, and it is still active afterwards.
    QVERIFY(machine->resetSingleFailure(F::FailureMCDEmptyCupsC2).isEmpty());
    QVERIFY(fixture.active(F::FailureMCDEmptyCupsC2));
    QVERIFY(machine->resetSingleFailure(F::FailureNoCoffee).isEmpty()); // not active

    // History deletion: memory and file.
    QVERIFY(machine->deleteFailuresHistory());
    // The failure was raised and cleared earlier, so it had events to lose. Its state is another
    // matter: only the history is looked at here.
    QVERIFY(fixture.failure(F::FailureWasteSolidFull)->history().isEmpty());
    QVERIFY(fixture.savedHistory(F::FailureWasteSolidFull).isEmpty());
}

// Saved through an enciphered machine database: unreadable as it is, the same rows once deciphered.
void TestMachineFailures::encipheredSave()
{
    Fixture fixture(CoreEnvironment::MachineModule, HardwareEnvironment::NewFenzo, {}, true);
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();
    machine->setFailureState(F::FailureDripTrayFull, 5, true);
    machine->setFailureState(F::FailureNoCoffee, 2, true);
    machine->setFailureState(F::FailureDripTrayFull, 0, true);
    QString error;
    // The shell opens the file as an ordinary SQLite database, so an error is the expected result:
    // it shows that the contents are not readable as they lie on the disk.
    sqliteshell::run(fixture.databaseFile, QStringLiteral("SELECT count(*) FROM Failures_State;"), &error);
    QVERIFY(!error.isEmpty());

    QString const plain = QFileInfo(fixture.databaseFile).absolutePath() + QStringLiteral("/check.sqlite");
    QVERIFY(AbstractPhysicalDatabase::decipherFile(fixture.databaseFile, plain, dbsecrets::machineDatabaseKey()));
    // From here on the helpers read the deciphered copy, so the rows are compared in the same form
    // as in the tests with a plain file.
    fixture.databaseFile = plain;
    QCOMPARE(fixture.savedState(F::FailureDripTrayFull), QStringLiteral("0"));
    // Both events of the tray are there in order, raised with 5 and cleared, which shows that the
    // later save added to the enciphered file and did not replace what it held.
    QCOMPARE(fixture.savedHistory(F::FailureDripTrayFull), (QStringList { "1|5", "0|0" }));
    QCOMPARE(fixture.savedState(F::FailureNoCoffee), QStringLiteral("1"));
    QCOMPARE(fixture.savedHistory(F::FailureNoCoffee), QStringList { "1|2" });
}

// The coffee-to-go unit's active state follows its three blocking failures; resetting a failure of an attached
// machine asks that machine to clear it (the failure stays until it answers).
void TestMachineFailures::attachedMachinesFailures()
{
    Fixture fixture(
        CoreEnvironment::MachineModule | CoreEnvironment::CoffeeToGoModule | CoreEnvironment::MultiMachinesModule);
    Machine *machine = fixture.machine();
    auto *coffeeToGo = machine->coffeeToGoManager();
    auto *slaves = machine->slaveMachinesManager();
    QVERIFY(coffeeToGo && slaves);
    // resetSingleFailure() gives its messages to the caller. They are not sent here, so they are
    // deleted at once.
    auto const reset = [machine](F::FailureID id) { qDeleteAll(machine->resetSingleFailure(id)); };
    LogCatcher log;

    // Configured from the loaded configuration's switch; active once the unit is attached.
    auto *settings = fixture.group->configuration()->coffeeToGoSettings();
    // configureCoffeeToGoMachine() reads this switch, so it is set first. The unit counts as
    // active once it has been configured and attached and its activation has been checked.
    settings->setEnabled(true);
    machine->configureCoffeeToGoMachine();
    attachTestCoffeeToGo(coffeeToGo, {}, true);
    coffeeToGo->onCheckCofffeeToGoMachineActivation();
    QVERIFY(coffeeToGo->isEnabled());
    QVERIFY(coffeeToGo->isCoffeeToGoMachineActive());
    // Created after the activation, so the count of 2 further down is the door failure's two
    // changes alone: out of use and back.
    QSignalSpy active(coffeeToGo, &CoffeeToGoMachine::CoffeeToGoManager::coffeeToGoMachineActiveChanged);

    // A door failure takes it out of use and back; a reset asks the unit and leaves the failure to its answer.
    QSignalSpy resetSent(coffeeToGo, &CoffeeToGoMachine::CoffeeToGoManager::resetFailureSent);
    machine->setFailureState(F::FailureCoffeeToGoDoor, 1, true);
    QVERIFY(!coffeeToGo->isCoffeeToGoMachineActive());
    QVERIFY(!machine->isCoffeeToGoMachineBlocked());
    reset(F::FailureCoffeeToGoDoor);
    QCOMPARE(resetSent.count(), 1);
    QVERIFY(fixture.active(F::FailureCoffeeToGoDoor));
    machine->setFailureState(F::FailureCoffeeToGoDoor, 0, true);
    QVERIFY(coffeeToGo->isCoffeeToGoMachineActive());
    QCOMPARE(active.count(), 2);
    // Other failures leave it alone; without the unit nothing is sent.
    machine->setFailureState(F::FailureCoffeeToGoLidDispenser, 1, true);
    QVERIFY(coffeeToGo->isCoffeeToGoMachineActive());
    // The unit is taken away, so the reset below has no one to ask and the number of resets sent
    // stays at 1.
    coffeeToGo->deleteCoffeeToGoMachine();
    machine->setFailureState(F::FailureCoffeeToGoTrapDoor, 1, true);
    reset(F::FailureCoffeeToGoTrapDoor);
    QCOMPARE(resetSent.count(), 1);
    attachTestCoffeeToGo(coffeeToGo, {}, true);

    // A communication failure's reset configures the unit again from the configuration (disabling clears the
    // unit's failures, so it is raised afterwards).
    settings->setEnabled(false);
    machine->setFailureState(F::FailureCoffeeToGoCommunicationFailed, 1, true);
    reset(F::FailureCoffeeToGoCommunicationFailed);
    QVERIFY(!coffeeToGo->isEnabled());
    QCOMPARE(log.count(QStringLiteral("Coffee to Go is not configured with CoffeeToGoManager, because the "
                                      "CoffeeToGoManager is not enabled !"),
                 LogLevel::Debug),
        1);
    settings->setEnabled(true);
    // The same reset with the switch on enables the manager again. The failure itself stays, as it
    // is for the unit to end it.
    reset(F::FailureCoffeeToGoCommunicationFailed);
    QVERIFY(coffeeToGo->isEnabled());
    QVERIFY(fixture.active(F::FailureCoffeeToGoCommunicationFailed));

    // Slave machines: refused while disabled or unknown, otherwise that position is asked to start again (a
    // discovery request at once, its communication parameter later).
    auto const reinitialised = [&log]() {
        // Collects the log lines that name the position being started again, cut down to the part
        // from "Selected Slave machine" on, so the comparison does not depend on what stands
        // before it.
        QStringList selected;
        for (QString const &line : log.messages()) {
            if (line.contains(QStringLiteral("reinitializeSlaveMachine"))
                && line.contains(QStringLiteral("Selected Slave machine")))
                selected << line.mid(line.indexOf(QStringLiteral("Selected Slave machine")));
        }
        return selected;
    };
    machine->setFailureState(F::FailureSlaveMachineCommunicationFailed, 1, true);
    machine->setFailureState(F::FailureSecondSlaveMachineCommunicationFailed, 1, true);
    reset(F::FailureSlaveMachineCommunicationFailed);
    QCOMPARE(log.count(QStringLiteral("because the SlaveMachinesManager is not enabled !"), LogLevel::Error), 1);
    slaves->setEnabled(true);
    // Only the second position is filled. With the manager now enabled, the first position's reset
    // therefore fails for a different reason than before: it is no longer the disabled manager but
    // the missing machine.
    installSimulatedSlave(slaves, MultiMachines::BaseSlaveMachine::SecondSlaveMachine, { { 11, 1 } });
    reset(F::FailureSlaveMachineCommunicationFailed);
    QCOMPARE(log.count(QStringLiteral("Can't re-initialize the selected slave machine because was not been "
                                      "configured"),
                 LogLevel::Error),
        1);
    QVERIFY(reinitialised().isEmpty());
    // Taken as a baseline, because the same request may already have been logged when the manager
    // was enabled. The reset must add exactly one.
    int const requests = log.count(QStringLiteral("sendGetMachineOnCanRequest on all Slaves machines"));
    reset(F::FailureSecondSlaveMachineCommunicationFailed);
    QCOMPARE(reinitialised().size(), 1);
    QVERIFY2(reinitialised().first().contains(QStringLiteral("Slave machine 2")), qPrintable(reinitialised().first()));
    QCOMPARE(log.count(QStringLiteral("sendGetMachineOnCanRequest on all Slaves machines")), requests + 1);
    QVERIFY(fixture.active(F::FailureSlaveMachineCommunicationFailed));
    QVERIFY(fixture.active(F::FailureSecondSlaveMachineCommunicationFailed));
}

// On mains water each of the first three resets asks the board for a water check, counts a retry and arms the
// 30-minute wait; a reset while it waits is bypassed, and after the third the water failures are no longer reset.
void TestMachineFailures::emptyWaterRetries()
{
    TimerScale::setFactor(0.0001); // 30 minutes in 180 ms
    Fixture fixture;
    Machine *machine = fixture.machine();
    // Without a tank the machine runs on mains water, the case in which retries are counted; the
    // tank's turn comes at the end.
    QVERIFY(!machine->isAnyTankConfigured());
    machine->setIsBoilerFilled(true);
    machine->setFailureState(F::FailureEmptyWater, 1, true);
    LogCatcher log;
    QString const bypassed = QStringLiteral("The maximun of manual retry is reached, reset failured bypassed");
    // The water checks the board got: the by-pass parameter 151 set to 1.
    auto const checks = [&fixture] { return int(fixture.bench.wordsSent(3).count(QList<int> { 151, 1 })); };

    // Each round is one complete retry: reset, check sent, second reset without effect, end of the
    // wait, answer from the board. The next round can start only when the wait is over, otherwise
    // its reset would be bypassed.
    for (int retry = 1; retry <= 3; ++retry) {
        QSignalSpy count(machine, &Machine::emptyWaterRetryCountChanged);
        // The board is asked for a water check.
        QCOMPARE(machine->resetFailures(false), Machine::ShowSuccess);
        QCOMPARE(machine->emptyWaterRetryCount(), retry);
        QCOMPARE(count.count(), 1);
        QVERIFY(machine->emptyWaterCheckInProgress());
        QVERIFY(!machine->isBoilerFilled());
        // Unlike other failures this one survives a successful reset. ShowSuccess means that the
        // check was asked for, not that there is water.
        QVERIFY(fixture.active(F::FailureEmptyWater)); // the board's answer clears it
        QTRY_COMPARE(checks(), retry);
        // While the wait runs a reset asks nothing more.
        machine->resetFailures(false);
        QTest::qWait(50);
        QCOMPARE(checks(), retry);
        QCOMPARE(machine->emptyWaterRetryCount(), retry);
        QTRY_VERIFY_WITH_TIMEOUT(!machine->emptyWaterCheckInProgress(), 10000);
        // The board's hydraulic answer ends the wait for it.
        QVERIFY(machine->erogationProtocol()->waitWaterErrorAnswer());
        emit machine->erogationManager()->hydraulicCircuitAnswerReceived(false);
        QVERIFY(!machine->erogationProtocol()->waitWaterErrorAnswer());
        // The reset took the boiler for not filled; it is set back by hand, since the fake board
        // does not fill it.
        machine->setIsBoilerFilled(true);
    }
    QVERIFY(!machine->isEmptyWaterManagementActive());
    // With the third retry used up the management marks the failure itself as not resettable. That
    // is why the fourth reset neither sends a check nor logs a bypass, and leaves the boiler
    // filled.
    QVERIFY(!fixture.failure(F::FailureEmptyWater)->isResettable());
    machine->resetFailures(false);
    QTest::qWait(50);
    QCOMPARE(checks(), 3);
    QCOMPARE(machine->emptyWaterRetryCount(), 3);
    QCOMPARE(log.count(bypassed), 0);
    QVERIFY(machine->isBoilerFilled());

    // A new start of the management counts again.
    machine->initEmptyWaterManagement();
    QCOMPARE(machine->emptyWaterRetryCount(), 0);
    QVERIFY(machine->isEmptyWaterManagementActive());

    // With a tank the reset is bypassed at once but the board is still asked for a water check.
    fixture.group->configuration()->machineSettings()->setTank(MachineSettings::Tank(1));
    QVERIFY(machine->isAnyTankConfigured());
    // The used-up retries took the flag away and it has to be given back, otherwise the tank's
    // reset would not get as far as the bypass.
    fixture.failure(F::FailureEmptyWater)->setIsResettable(true);
    int const before = log.count(bypassed, LogLevel::Info);
    machine->resetFailures(false);
    // Reset and check go separate ways here: the bypass is logged, the board still gets its fourth
    // check, and no retry is counted.
    QCOMPARE(log.count(bypassed, LogLevel::Info), before + 1);
    QTRY_COMPARE(checks(), 4);
    QCOMPARE(machine->emptyWaterRetryCount(), 0);
}

void TestMachineFailures::startupAndMulticupFailures()
{
    Fixture fixture(CoreEnvironment::MachineModule | CoreEnvironment::CoffeeToGoModule);
    Machine *machine = fixture.machine();
    Failure *kept = fixture.failure(F::FailureDripTrayFull);
    kept->setResetToStart(false);
    // Makes the failure active as if that state had been read from the database at the start,
    // without going through setFailureState().
    kept->loadFromDb(true);
    Failure *cleared = fixture.failure(F::FailureNoCoffee);
    cleared->setResetToStart(true);
    cleared->loadFromDb(true);
    machine->resetFailuresResettableAtStartup();
    // Only the failure marked for it is cleared at the start, and its cleared state is saved as
    // well; the drip tray remains active.
    QCOMPARE(machine->activeFailures(), Failures { F::FailureDripTrayFull });
    QCOMPARE(fixture.savedState(F::FailureNoCoffee), QStringLiteral("0"));

    // The module failure blocks only while the manager asks for it and no attached machine keeps selling.
    machine->initMulticupFailures();
    // One entry for the module and two for each of the five columns: 1 + 2 x 5 = 11. The module's
    // comes first, index 5 is column 5's empty failure and index 10 is again column 5's, so the
    // position tells both the kind and the column.
    QCOMPARE(machine->multicupFailures().size(), 11);
    QCOMPARE(machine->multicupFailures().first()->evadtsName(), QStringLiteral("MCD"));
    QCOMPARE(machine->multicupFailures().at(5)->name(), QStringLiteral("Multicup column 5 is empty"));
    QCOMPARE(machine->multicupFailures().last()->evadtsName(), QStringLiteral("EBI_5"));
    Failure *module = fixture.failure(F::FailureMCDModuleError);
    QVERIFY(!module->isBlocker());
    // Without an attached machine that sells, the manager's wish alone is enough to make the
    // module failure a blocker, and the flag follows at once.
    machine->multicupManager()->setBlockOnMulticupFailure(true);
    QVERIFY(module->isBlocker());
    // The machine answers and announces the coffee-to-go manager's active state (the converter hears it too).
    CoffeeToGoMachine::CoffeeToGoManager *coffeeToGo = machine->coffeeToGoManager();
    QSignalSpy coffeeToGoActive(machine, &Machine::coffeeToGoMachineActiveChanged);
    QSignalSpy converterHeard(
        machine->failureManagerAndConverter(), &AbstractFailureManagerAndConverter::coffeeToGoMachineActiveChanged);
    QVERIFY(!machine->isCoffeeToGoMachineEnabled());
    coffeeToGo->setEnabled(true);
    QVERIFY(machine->isCoffeeToGoMachineEnabled());
    attachTestCoffeeToGo(coffeeToGo, {}, true);
    coffeeToGo->onCheckCofffeeToGoMachineActivation();
    QVERIFY(machine->isCoffeeToGoMachineActive());
    // From here the flag moves opposite to the unit's active state: active gives not blocking, and
    // the door failure that stops the unit gives blocking again.
    QCOMPARE(coffeeToGoActive.count(), 1);
    QCOMPARE(converterHeard.count(), 1);
    QVERIFY(!module->isBlocker());
    machine->setFailureState(F::FailureCoffeeToGoDoor, 1, true);
    QVERIFY(!machine->isCoffeeToGoMachineActive());
    QCOMPARE(coffeeToGoActive.count(), 2);
    QVERIFY(module->isBlocker());
    machine->setFailureState(F::FailureCoffeeToGoDoor, 0, true);
    QVERIFY(machine->isCoffeeToGoMachineActive());
    QVERIFY(!module->isBlocker());
    coffeeToGo->setEnabled(false);
    // Disabling is followed by a check of the activation, which is asked for explicitly here
    // before the result is read.
    coffeeToGo->onCheckCofffeeToGoMachineActivation();
    QVERIFY(module->isBlocker());
    // Four changes in all: attached, door failed, door in order again, disabled.
    QCOMPARE(coffeeToGoActive.count(), 4);
    QSignalSpy anyMulticup(machine, &Machine::isAnyMulticupFailureActiveChanged);
    machine->setFailureState(F::FailureMCDReleaseCupC3, 1, true);
    QVERIFY(machine->isAnyMulticupFailureActive());
    QCOMPARE(anyMulticup.count(), 1);
}

// The multi-cup manager follows the column failures: a column serves only while neither of its failures is
// active and the board reports cups in it.
void TestMachineFailures::multicupColumnAvailability()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    machine->initMulticupFailures();
    multicup::MulticupManager *manager = machine->multicupManager();
    QList<multicup::Column *> columns;
    for (int number = 1; number <= 5; ++number)
        columns.append(new multicup::Column(number));
    manager->setColumns(columns);
    QSignalSpy anyAvailable(manager, &multicup::MulticupManager::anyColumnAvailableChanged);
    // Reads the columns at each call, so one lambda serves for all the comparisons below. The
    // position in the result is the column number minus 1.
    auto available = [&columns] {
        QList<bool> result;
        for (multicup::Column const *column : qAsConst(columns))
            result.append(column->available());
        return result;
    };
    // Failures of columns whose cups the board has not reported yet leave them unavailable.
    machine->setFailureState(F::FailureMCDEmptyCupsC2, 1, true);
    machine->setFailureState(F::FailureMCDEmptyCupsC2, 0, true);
    // A column starts out available. The failure on column 2 came and went, but it left the column
    // waiting for a report of its cups, while the untouched columns keep their first state.
    QCOMPARE(available(), (QList<bool> { true, false, true, true, true }));
    for (int index = 0; index < 5; ++index)
        manager->onColumnStatusChanged(index, 1);
    QCOMPARE(available(), (QList<bool> { true, true, true, true, true }));

    machine->setFailureState(F::FailureMCDEmptyCupsC3, 1, true);
    machine->setFailureState(F::FailureMCDReleaseCupC5, 1, true);
    // Either kind of failure is enough to take a column out: column 3 is empty and column 5 cannot
    // release.
    QCOMPARE(available(), (QList<bool> { true, true, false, true, false }));
    // Another failure of a column whose failure is still active keeps it unavailable.
    machine->setFailureState(F::FailureMCDReleaseCupC3, 1, true);
    machine->setFailureState(F::FailureMCDEmptyCupsC3, 0, true);
    // Clearing the empty failure changes nothing for column 3 while its release failure stands;
    // the column returns when that is cleared too, in the next step.
    QCOMPARE(available(), (QList<bool> { true, true, false, true, false }));
    machine->setFailureState(F::FailureMCDReleaseCupC3, 0, true);
    // The module failure is no column's.
    machine->setFailureState(F::FailureMCDModuleError, 1, true);
    QCOMPARE(available(), (QList<bool> { true, true, true, true, false }));
    QVERIFY(manager->anyColumnAvailable());
    // Columns came and went but at least one was available throughout, so the overall signal has
    // not been emitted.
    QCOMPARE(anyAvailable.count(), 0);

    // Takes the cups from columns 1 to 4. Column 5 has cups but still its release failure, so none
    // is left and the overall state changes for the first time.
    for (int index = 0; index < 4; ++index)
        manager->onColumnStatusChanged(index, 0);
    QVERIFY(!manager->anyColumnAvailable());
    QCOMPARE(anyAvailable.count(), 1);
    // A report outside the five columns changes nothing.
    manager->onColumnStatusChanged(5, 1);
    QCOMPARE(anyAvailable.count(), 1);
    machine->setFailureState(F::FailureMCDReleaseCupC5, 0, true);
    // Column 5 returns as soon as its failure is cleared: the report of its cups from earlier
    // still holds, so no new one is needed.
    QCOMPARE(available(), (QList<bool> { false, false, false, false, true }));
    QVERIFY(manager->anyColumnAvailable());
    QCOMPARE(anyAvailable.count(), 2);
    manager->setColumns({});
}

void TestMachineFailures::componentTests_data()
{
    QTest::addColumn<int>("test");
    QTest::addColumn<F::FailureID>("failure");
    QTest::addColumn<bool>("dualStirrer");
    QTest::addColumn<bool>("configured");
    // The special recipe the board receives; Refused: nothing sent, no test active; NoRecipe: accepted alone.
    QTest::addColumn<int>("recipe");
    using P = AbstractErogationProtocol;
    // FailureMaxUUID stands for a row without a failure; the test compares with it before raising
    // or clearing.
    F::FailureID const none = F::FailureMaxUUID;
    // The rows pair each test with what may and may not stop it. A failed first turret stops the
    // first cup but not the second, the cup carrier stops the nozzle but not the stirrer, and a
    // dual stirrer refuses the single stirrer but not the cup.
    QTest::newRow("cup") << int(M::ComponentsTestCupDrop) << none << false << true << int(P::TestRecipeCup);
    QTest::newRow("cup, release failed") << int(M::ComponentsTestCupDrop) << F::FailureReleaseCup7oz << false << true
                                         << Refused;
    QTest::newRow("cup, carrier failed") << int(M::ComponentsTestCupDrop) << F::FailureCupCarrier << false << true
                                         << Refused;
    QTest::newRow("cup, dual stirrer") << int(M::ComponentsTestCupDrop) << none << true << true
                                       << int(P::TestRecipeCup);
    QTest::newRow("cup, board not configured") << int(M::ComponentsTestCupDrop) << none << false << false << Refused;
    QTest::newRow("second cup") << int(M::ComponentsTestCupDrop2) << none << false << true
                                << int(P::TestRecipeSecondCup);
    QTest::newRow("second cup, turret 2 failed")
        << int(M::ComponentsTestCupDrop2) << F::FailureSgancioBic2 << false << true << Refused;
    QTest::newRow("second cup, first turret failed")
        << int(M::ComponentsTestCupDrop2) << F::FailureReleaseCup7oz << false << true << int(P::TestRecipeSecondCup);
    QTest::newRow("stirrer") << int(M::ComponentsTestStirrerDrop) << none << false << true << int(P::TestRecipeStirrer);
    QTest::newRow("stirrer, cup carrier failed")
        << int(M::ComponentsTestStirrerDrop) << F::FailureCupCarrier << false << true << int(P::TestRecipeStirrer);
    QTest::newRow("stirrer, dual stirrer") << int(M::ComponentsTestStirrerDrop) << none << true << true << Refused;
    QTest::newRow("second stirrer") << int(M::ComponentsTestStirrerDrop2) << none << false << true
                                    << int(P::TestRecipeSecondStirrer);
    QTest::newRow("nozzle") << int(M::ComponentsTestNozzle) << none << false << true << int(P::TestRecipeMovableNozzle);
    QTest::newRow("nozzle, cup carrier failed")
        << int(M::ComponentsTestNozzle) << F::FailureCupCarrier << false << true << Refused;
    QTest::newRow("cup and stirrer") << int(M::ComponentsTestCupAndStirrer) << none << false << true
                                     << int(P::TestRecipeCupAndStirrer);
    QTest::newRow("cup and stirrer, release failed")
        << int(M::ComponentsTestCupAndStirrer) << F::FailureReleaseCup7oz << false << true << Refused;
    QTest::newRow("cup and stirrer 2") << int(M::ComponentsTestCupAndStirrer2) << none << false << true
                                       << int(P::TestRecipeSecondCupAndSecondStirrer);
    QTest::newRow("cup and stirrer 2, turret 2 failed")
        << int(M::ComponentsTestCupAndStirrer2) << F::FailureSgancioBic2 << false << true << Refused;
    // This test is accepted and becomes the active one, but it sets no dispensing going and sends
    // nothing.
    QTest::newRow("boiler temperatures") << int(M::ComponentsTestBoilersTemperature) << none << false << true
                                         << NoRecipe;
    // Two refusals that differ in the log: asking for no test is turned down silently, while the
    // unknown number 62 must leave a warning.
    QTest::newRow("no test") << int(M::ComponentsTestNoTestActive) << none << false << true << Refused;
    QTest::newRow("unknown test") << 62 << none << false << true << Refused;
}

// Cup, stirrer and nozzle release tests: the special recipe of each, the failures that forbid it, and the
// refusals (no test left active, nothing sent).
void TestMachineFailures::componentTests()
{
    QFETCH(int, test);
    QFETCH(F::FailureID, failure);
    QFETCH(bool, dualStirrer);
    QFETCH(bool, configured);
    QFETCH(int, recipe);

    TimerScale::setFactor(0.01);
    // The rows share one machine and leave it as they found it.
    if (!shared)
        shared = std::make_unique<Fixture>();
    Fixture &fixture = *shared;
    Machine *machine = fixture.machine();
    M *manager = machine->erogationManager();
    // Set for each row, because a board that is not configured is itself one of the causes of
    // refusal.
    manager->setActuatorBoardConfigured(configured);
    fixture.physical()->setHasDualStirrer(dualStirrer);
    if (failure != F::FailureMaxUUID)
        machine->setFailureState(failure, 1, true);
    // Raising the failure, or the row before, may have left messages on their way. The record is
    // emptied once the interface is idle, so what it holds afterwards comes from this row's test.
    QTest::qWait(20);
    QTRY_VERIFY(!CanBus::instance()->isInterfaceBusy());
    fixture.bench.board().clear();
    LogCatcher log;

    bool const started = manager->testComponents(M::ComponentsTest(test));
    QCOMPARE(started, recipe != Refused);
    // A refused test must not stay behind as the active one; a machine that believed a test was
    // running would treat what follows differently.
    QCOMPARE(manager->activeTest(), started ? test : 0);
    QCOMPARE(log.count(QStringLiteral("Component test not available:"), LogLevel::Warning), test == 62 ? 1 : 0);
    if (recipe >= 0) {
        QVERIFY(manager->isErogating());
        // The expected messages come from the protocol's own encoder. The comparison therefore
        // shows which recipe was chosen and that it arrived whole and in order, not how the
        // encoder lays out its bytes.
        auto const expected = messageWords(
            manager->erogationProtocol()->encodeSpecialRecipe(AbstractErogationProtocol::TestRecipeType(recipe), 0, 1));
        QTRY_VERIFY(boardReceived(fixture.bench, expected));
    } else {
        QVERIFY(!manager->isErogating());
        // An absence cannot be waited for, so the event loop gets 30 ms in which an unwanted
        // message could arrive.
        QTest::qWait(30);
        QCOMPARE(fixture.bench.commandsSent(), QList<int>());
    }
    if (dualStirrer && recipe == Refused)
        QCOMPARE(log.count(QStringLiteral(": dual stirrer column cannot be selected, aborting"), LogLevel::Error), 1);

    // The board plays no recipe in this test, so the dispensing is ended by hand. The rest puts
    // back what the row changed, as the next row uses the same machine.
    manager->setIsErogating(false);
    manager->setActiveTest(0);
    manager->setActuatorBoardConfigured(false);
    fixture.physical()->setHasDualStirrer(false);
    if (failure != F::FailureMaxUUID)
        machine->setFailureState(failure, 0, true);
    TimerScale::setFactor(1);
}

// How tests end: the board's end of the release, a forced stop, the counter test's end, and the stirrer test that
// waits for its module's reset and starts again (or fails) with the module's answer.
void TestMachineFailures::componentTestEnds()
{
    TimerScale::setFactor(0.01);
    Fixture fixture;
    Machine *machine = fixture.machine();
    M *manager = machine->erogationManager();
    auto *converter = qobject_cast<FailureManagerAndConverterTamberVelta *>(machine->failureManagerAndConverter());
    QVERIFY(converter);
    manager->setActuatorBoardConfigured(true);
    QSignalSpy done(manager, &M::erogationDone);
    QSignalSpy failed(manager, &M::erogationFailed);

    // The board runs the cup release to its end; the test ends with it.
    fixture.bench.runRecipes(10);
    QVERIFY(manager->testComponents(M::ComponentsTestCupDrop));
    QTRY_COMPARE_WITH_TIMEOUT(manager->activeTest(), 0, 10000);
    QVERIFY(!manager->isErogating());
    QTRY_VERIFY(done.count() >= 1);

    // A forced stop while a release runs.
    QVERIFY(manager->testComponents(M::ComponentsTestNozzle));
    // Stopping is itself asked for as a component test and is accepted while another one runs. The
    // nozzle test can still be read from lastActiveTest() afterwards.
    QVERIFY(manager->testComponents(M::ComponentsTestForceStop));
    QVERIFY(manager->testStopped());
    QVERIFY(!manager->isErogating());
    QCOMPARE(manager->lastActiveTest(), int(M::ComponentsTestNozzle));
    // The active test is cleared by hand, so the next request starts from a machine without one.
    manager->setActiveTest(0);
    QTest::qWait(100);

    // The releases above have already emitted this signal, so the count so far is the baseline.
    // The counter test ends inside its own call, which is why the next check does not wait.
    int const doneBefore = done.count();
    QVERIFY(manager->testComponents(M::ComponentsTestMechanicalCounterOff));
    QCOMPARE(done.count(), doneBefore + 1);
    manager->setActiveTest(0);

    // The stirrer module in failure: its reset goes to the board and the test waits for the module's answer.
    machine->setFailureState(F::FailureSugarAndStirrerModule, 1, true);
    // Emptied so that the reset and the absence of a release are both judged from this point on;
    // the cup and nozzle tests have left messages of their own.
    fixture.bench.board().clear();
    QVERIFY(manager->testComponents(M::ComponentsTestStirrerDrop));
    // The request is accepted but goes into a waiting state instead of releasing. The failure is
    // already cleared on the machine at this point, so the wait is for the module's word and not
    // for the failure.
    QCOMPARE(manager->activeTest(), int(M::ComponentsTestStirrerDropWaitResetError));
    QVERIFY(converter->isStirrerSugarWaitRunning());
    QVERIFY(!fixture.active(F::FailureSugarAndStirrerModule));
    QTRY_VERIFY(!fixture.bench.wordsSent(SetParameter).isEmpty());
    QCOMPARE(fixture.bench.board().writesOf(10), 0); // no release yet
    // The module answers 100: the stirrer test starts again, now with its release.
    emit converter->stirrerSugarAnswered(100);
    QTRY_COMPARE(manager->activeTest(), int(M::ComponentsTestStirrerDrop));
    QTRY_VERIFY(fixture.bench.board().writesOf(10) >= 1);
    QTRY_COMPARE_WITH_TIMEOUT(manager->activeTest(), 0, 10000);
    QCOMPARE(failed.count(), 0);

    // Another answer: the waiting test fails.
    machine->setFailureState(F::FailureSugarAndStirrerModule, 1, true);
    QVERIFY(manager->testComponents(M::ComponentsTestStirrerDrop2));
    // The second stirrer waits in the same state as the first, so this state alone does not tell
    // which of the two was asked for.
    QCOMPARE(manager->activeTest(), int(M::ComponentsTestStirrerDropWaitResetError));
    emit converter->stirrerSugarAnswered(3);
    // The spy has watched since the start of the test and was still at 0 after the good answer, so
    // this one failure belongs to the answer 3.
    QTRY_COMPARE(failed.count(), 1);
    manager->setActiveTest(0);
    TimerScale::setFactor(1);
}

void TestMachineFailures::pendingActions_data()
{
    // situation is a list of words, each switching on one condition in the test, and expected is
    // the number that processPendingActions() answers. The rows set conditions against each other
    // to show which one wins.
    QTest::addColumn<int>("initState");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("expected");
    int const done = M::StateInitializationDone;
    // The board's own start comes before everything else: the water is in order here, and the
    // answer is still not that of a ready machine.
    QTest::newRow("board starting") << int(M::StateWaiting1stPowerOnMsg) << "filled checked" << 1;
    QTest::newRow("board failed, menu") << int(M::StateInitFailed) << "menu" << 10;
    QTest::newRow("door open") << done << "door" << 10;
    QTest::newRow("blocking failure") << done << "blocking filled checked" << 2;
    // The water is unchecked in this row, yet the answer is that of a machine out of service. In
    // the next row, where the full waste bin is the only cause, the unchecked water comes first
    // and gives 3; once it is checked, the waste bin gives 2 as well.
    QTest::newRow("both boilers failed") << done << "boilers filled" << 2;
    QTest::newRow("out of service, only the waste bin") << done << "waste filled" << 3;
    QTest::newRow("out of service, waste bin, water checked") << done << "waste filled checked" << 2;
    QTest::newRow("boilers empty") << done << "" << 3;
    QTest::newRow("water unchecked") << done << "filled" << 3;
    // The remaining rows have the water filled and checked and add at most one more condition, so
    // each shows the answer to that condition by itself.
    QTest::newRow("brewer prompt") << done << "filled checked prompt" << 12;
    QTest::newRow("cleaning") << done << "filled checked cleaning" << 7;
    QTest::newRow("need cleaning") << done << "filled checked tablet" << 8;
    QTest::newRow("energy saving") << done << "filled checked saving" << 9;
    QTest::newRow("heating") << done << "filled checked heating" << 5;
    QTest::newRow("ready") << done << "filled checked" << 6;
}

void TestMachineFailures::pendingActions()
{
    QFETCH(int, initState);
    QFETCH(QString, situation);
    Fixture &fixture = sharedFixture();
    Machine *machine = fixture.machine();
    // The state arrives through the event loop, so it is awaited before anything is built on it.
    machine->erogationManager()->setState(initState, true);
    QTRY_COMPARE(machine->erogationManager()->state(), initState);
    // Split into whole words, so contains() matches a complete word and not a part of one; an
    // empty situation gives an empty list.
    QStringList const flags = situation.split(' ', Qt::SkipEmptyParts);
    PhysicalMachine *physical = fixture.physical();
    // Both boilers are present in each row, as the rule for two failed boilers needs them, and
    // heating is shown by raising both low-temperature failures.
    physical->setHasEspressoBoiler(true);
    physical->setHasInstantBoiler(true);
    machine->setFailureState(F::FailureEspressoTemperatureLow, flags.contains("heating") ? 1 : 0, true);
    machine->setFailureState(F::FailureInstantTemperatureLow, flags.contains("heating") ? 1 : 0, true);
    if (flags.contains("menu"))
        machine->setIsInMenuPage(true);
    if (flags.contains("door"))
        machine->setDoorOpened(true);
    if (flags.contains("blocking")) {
        // Made a blocker before it is raised, since the out-of-service state is worked out during
        // the raise.
        fixture.failure(F::FailureDripTrayFull)->setIsBlocker(true);
        machine->setFailureState(F::FailureDripTrayFull, 1, true);
    }
    if (flags.contains("boilers")) {
        machine->setFailureState(F::FailureEspressoBoiler, 1, true);
        machine->setFailureState(F::FailureInstantBoiler, 1, true);
    }
    if (flags.contains("waste")) {
        fixture.failure(F::FailureWasteSolidFull)->setIsBlocker(true);
        machine->setFailureState(F::FailureWasteSolidFull, 1, true);
    }
    // From here on the values are written in both directions, off as well as on, because
    // clearState() does not reset them and the previous row may have left them set.
    machine->setIsBoilerFilled(flags.contains("filled"));
    machine->setWaterChecked(flags.contains("checked"));
    fixture.group->configuration()->espressoSettings()->setBrewerInitOnBoot(flags.contains("prompt"));
    // Earlier rows may have opened the technician menu or answered the prompt.
    machine->setTechnicianMenuVisited(false);
    machine->setEspressoBrewerInitPrompted(false);
    machine->setCleaningRunning(flags.contains("cleaning"));
    machine->setTabletCleaningNumberOfCycle(flags.contains("tablet") ? 10 : 0, false);
    machine->setEnergyMode(flags.contains("saving") ? 1 : 0);
    LogCatcher log;
    QTEST(machine->processPendingActions(), "expected");
    QVERIFY(log.contains(QStringLiteral("m_bIsOutOfService"), LogLevel::Debug));
    // A row with the door open ends in the menu page although nothing here set it; in the other
    // rows the page is open only if the row opened it.
    QCOMPARE(machine->isInMenuPage(), flags.contains("menu") || flags.contains("door"));
}

void TestMachineFailures::tabletCyclesNotStored_data()
{
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("value");
    // The rows cross zero upwards, cross it downwards, and stay above it. Zero matters because the
    // rinsing failure is active exactly while the number is not 0.
    QTest::newRow("cycles asked for") << 0 << 5;
    QTest::newRow("cycles done") << 5 << 0;
    QTest::newRow("cycles changed") << 3 << 7;
}

// The machine database refuses the new number of tablet cleaning cycles: memory keeps the stored number, the
// rinsing failure and the property stay as they were.
void TestMachineFailures::tabletCyclesNotStored()
{
    QFETCH(int, previous);
    QFETCH(int, value);
    Fixture fixture;
    QVERIFY(fixture.opened);
    Machine *machine = fixture.machine();
    machine->setTabletCleaningNumberOfCycle(previous, true);
    QCOMPARE(machine->tabletCleaningNumberOfCycle(), previous);
    // Writes the statistics once more by an explicit call, so that the table holds a row to
    // compare with also when the previous number is 0.
    QVERIFY(machine->machineDatabase()->saveCleaningStatistics(machine));
    QString const stored = QStringLiteral("SELECT number_of_cycle_tablet FROM Cleaning_Statistics;");
    QCOMPARE(fixture.judge(stored), QStringList { QString::number(previous) });
    {
        ZtSqlQuery refuse(machine->machineDatabase()->db(), "refuse cycles");
        // The trigger makes SQLite abort an insert into this table with an error and undo the
        // statement. Reading is not affected, so the shell can still look at the stored row
        // afterwards. The block around it ends the query object before the machine writes again.
        QVERIFY(refuse.exec(QStringLiteral("CREATE TRIGGER refuseCycles BEFORE INSERT ON Cleaning_Statistics BEGIN "
                                           "SELECT RAISE(ABORT, 'refused'); END")));
    }
    QSignalSpy changed(machine, &Machine::cleaningNumberOfCycleChanged);
    LogCatcher log;
    machine->setTabletCleaningNumberOfCycle(value, true);
    // The number in memory must not run ahead of the stored one. No signal is sent and the rinsing
    // failure keeps its state: with 0 to 5 it stays inactive, with 5 to 0 it stays active.
    QCOMPARE(machine->tabletCleaningNumberOfCycle(), previous);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(fixture.active(F::FailureNeedTabletRinsing), previous != 0);
    // The log names the number that was refused, not the one that was kept.
    QCOMPARE(log.count(QStringLiteral(": the number of tablet cleaning cycles was not stored %1").arg(value),
                 LogLevel::Error),
        1);
    QCOMPARE(fixture.judge(stored), QStringList { QString::number(previous) });
}

void TestMachineFailures::testRecipeOutOfService_data()
{
    // The answer depends on three things together: which failure blocks, which type of recipe is
    // asked for, and which rinsing module is set. Rows that differ in a single column show its
    // effect, such as the two ordinary ones with the tray, where the tablet rinsing turns an
    // accepted recipe into a refused one.
    QTest::addColumn<F::FailureID>("blocking");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("refused");
    int const none = CleaningSettings::RinsingNotValid;
    int const tablet = CleaningSettings::RinsingBrewerWithTablet;
    QTest::newRow("must clean, cleaning") << F::FailureMustClean << 9 << none << false;
    QTest::newRow("must clean, type 2") << F::FailureMustClean << 2 << none << true;
    QTest::newRow("must clean, test recipe") << F::FailureMustClean << 1 << none << false;
    QTest::newRow("tray, capsule eject") << F::FailureDripTrayFull << 49 << none << false;
    QTest::newRow("tray, ordinary, no rinse") << F::FailureDripTrayFull << 0 << none << false;
    QTest::newRow("tray, ordinary, rinsing") << F::FailureDripTrayFull << 0 << tablet << true;
    QTest::newRow("milk clean, ordinary, rinsing") << F::FailureMilkMustClean << 0 << tablet << false;
    QTest::newRow("tablet rinse needed, tablet rinse") << F::FailureNeedTabletRinsing << 30 << none << false;
    // The same type as in the row before, but with the tray as the cause: a tablet rinse is let
    // through when the needed rinse is what blocks, and refused when something else does.
    QTest::newRow("tray, tablet rinse") << F::FailureDripTrayFull << 30 << none << true;
    QTest::newRow("payment only") << F::FailureCoinMechanism << 2 << none << false;
    // FailureMaxUUID means that nothing is raised, so type 2, refused under the first cause, is
    // accepted here.
    QTest::newRow("nothing blocking") << F::FailureMaxUUID << 2 << none << false;
}

void TestMachineFailures::testRecipeOutOfService()
{
    QFETCH(F::FailureID, blocking);
    QFETCH(int, type);
    QFETCH(int, module);
    Fixture &fixture = sharedFixture();
    Machine *machine = fixture.machine();
    if (blocking != F::FailureMaxUUID) {
        fixture.failure(blocking)->setIsBlocker(true);
        machine->setFailureState(blocking, 1, true);
        // Confirms the starting point: without it a row expecting false could pass simply because
        // the machine was in service.
        QVERIFY(machine->isOutOfService());
    }
    // Set after the failure has been raised; clearState() takes it back to RinsingNotValid before
    // the next row.
    machine->setModule(module);
    QTEST(machine->isOutOfServiceforTestRecipe(AbstractErogationProtocol::ErogationType(type)), "refused");
}

void TestMachineFailures::queriesAndNames()
{
    Fixture fixture;
    Machine *machine = fixture.machine();
    // Each query is asked before and after its own failure, and its counterpart for the other unit
    // is asked too, so an answer that mixed up the two would be noticed.
    QVERIFY(!machine->isInErrorCoffee2());
    machine->setFailureState(F::FailureEmptyDoserExp2, 1, true);
    QVERIFY(machine->isInErrorCoffee2());
    QVERIFY(!machine->isInErrorCoffee1());
    machine->setFailureState(F::FailureSgancioBic2, 1, true);
    QVERIFY(machine->isInErrorCupTurret2());
    QVERIFY(!machine->isInErrorCupTurret1());
    QVERIFY(!machine->isDaddFailureActive());
    machine->setFailureState(F::FailureDaddBothMicroPressed, 1, true);
    QVERIFY(machine->isDaddFailureActive());
    QVERIFY(!machine->manualBoilersInstallationNotFinished());
    machine->setFailureState(F::FailureBoilerInstantMustBeManuallyInstalled, 1, true);
    QVERIFY(machine->manualBoilersInstallationNotFinished());
    QVERIFY(Machine::isACoffeeToGoBlockingFailure(F::FailureCoffeeToGoDoor));
    QVERIFY(!Machine::isFailureForTurret2(F::FailureNoCups12oz));

    // Events, plain and rich, in the given order.
    Failure *tray = fixture.failure(F::FailureDripTrayFull);
    // Built from local calendar fields, so the text expected below is the same in whatever time
    // zone the test runs.
    qint64 const time = QDateTime(QDate(2026, 3, 4), QTime(5, 6)).toMSecsSinceEpoch();
    // The third member tells raised from solved and the fourth is the event's value. Both events
    // have the same time, so their place in the result shows the given order and not a sorting.
    QList<Machine::FailureEventExtended> const events { { tray, time, true, 1 }, { tray, time, false, 0 } };
    QString const name = tray->name();
    QCOMPARE(machine->formatFailureEvents(events, Machine::FailureFormatPlain),
        (QStringList { "04/03/2026, 05:06 " + name + "  ACTIVE", "04/03/2026, 05:06 " + name + "  SOLVED" }));
    QStringList const rich = machine->formatFailureEvents(events, Machine::FailureFormatRich);
    // The rich form wraps the plain text in a coloured font tag, red for an active event and green
    // for a solved one.
    QCOMPARE(rich.first(), "<font color=\"red\"> 04/03/2026, 05:06 " + name + "  ACTIVE </font>");
    QVERIFY(rich.last().startsWith(QStringLiteral("<font color=\"green\">")));

    // Canister names: a canister on an output without failures leaves the names as they are.
    PhysicalMachine *physical = fixture.physical();
    QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::Instant2Pump));
    Canister *cocoa = physicalmachinebuilder::addCanister(
        physical, InputsOutputs::IOSoluble2Output, InputsOutputs::Instant2Pump, Canister::ChocolateCanister);
    QVERIFY(cocoa);
    cocoa->setName(QStringLiteral("Cocoa"));
    QVERIFY(machine->setCanistersFailureName());
    QCOMPARE(fixture.failure(F::FailureEmptyDoser2)->name(), QStringLiteral("Empty Doser Cocoa"));
    QCOMPARE(fixture.failure(F::FailureEmptyWarningDoser2)->name(),
        QStringLiteral("Warning Canister Cocoa is under threshold"));
    // The loop passes over canisters whose output has no motor failure. This flag makes sure that
    // at least one name was really compared, as the loop would otherwise pass with nothing
    // checked.
    bool named = false;
    for (Canister const *canister : physical->canisters()) {
        // The converter translates an output into the failure of its motor, and answers
        // FailureMaxUUID for an output that has none.
        F::FailureID const motor = machine->failureManagerAndConverter()->convertIOfailure(canister->physicalOutput());
        if (motor == F::FailureMaxUUID)
            continue;
        QCOMPARE(fixture.failure(motor)->name(), QStringLiteral("Doser %1 Fault").arg(canister->name()));
        named = true;
    }
    QVERIFY(named);

    // Model names: a VeltaMiravel-family board on a NewFenzo standard machine.
    QVERIFY(machine->setFailuresName());
    QCOMPARE(fixture.failure(F::FailureAirbreakLeak)->name(), QStringLiteral("Water Error"));
    QCOMPARE(fixture.failure(F::FailureEspressoBoiler)->name(), QStringLiteral("Espresso Boiler"));
}

void TestMachineFailures::modelNames_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<bool>("sirkoBoard");
    QTest::addColumn<Names>("names");

    // Each row lists some entries that change and, with an empty name, some that must not. The
    // subtype matters as much as the model: the espresso boiler is renamed for NewFenzo 12 and
    // keeps its name for NewFenzo 13.
    QTest::newRow("Tamber 10") << int(HardwareEnvironment::Tamber) << 10 << true
                               << Names { { F::FailureEspressoBoiler, "Boiler for Espresso error" },
                                      { F::FailureNoCups7ozCheck, "Cup1 columns are rotating" },
                                      { F::FailureNoCoffee3, "Empty capsule failure" }, { F::FailurePump1, "" },
                                      { F::FailureAirbreakLeak, "Water Error" } };
    QTest::newRow("Tamber 9") << int(HardwareEnvironment::Tamber) << 9 << true
                              << Names { { F::FailureDripTrayFull, "Bucket full" }, { F::FailurePump7, "Pump 7 Fault" },
                                     { F::FailureNoCups7ozCheck, "" } };
    QTest::newRow("NewFenzo 12") << int(HardwareEnvironment::NewFenzo) << 12 << true
                                 << Names { { F::FailureEspressoGroup2, "Espresso unit" },
                                        { F::FailureDoseRelease3, "Capsule release failure" },
                                        { F::FailureEspressoBoiler, "Boiler error" }, { F::FailureInstantBoiler, "" },
                                        { F::FailureDripTrayFull, "" } };
    QTest::newRow("NewFenzo 13") << int(HardwareEnvironment::NewFenzo) << 13 << true
                                 << Names { { F::FailureInstantTemperatureLow, "Boiler is Heating" },
                                        { F::FailureAirbreakTimeOut, "Boiler Filling Timeout" },
                                        { F::FailureEspressoBoiler, "" } };
    QTest::newRow("VeltaMiravel 6") << int(HardwareEnvironment::VeltaMiravel) << 6 << true
                                    << Names { { F::FailureCupCarrier, "Movable Nozzle" },
                                           { F::FailureDoseRelease3, "Capsule release failure" },
                                           { F::FailureInstantTemperatureLow, "Boiler for Instant is Heating" },
                                           { F::FailurePump1, "" } };
    QTest::newRow("VeltaMiravel 8") << int(HardwareEnvironment::VeltaMiravel) << 8 << true
                                    << Names { { F::FailureInstantBoiler, "Boiler error" },
                                           { F::FailurePump3, "Pump 3 Fault" },
                                           { F::FailureAirbreakCdv, "Boiler level" },
                                           { F::FailureEspressoBoiler, "" } };
    // Same model and subtype as the row before, where the instant boiler becomes "Boiler error".
    // Without that board both names stay as they were, so the board decides whether the model's
    // names apply at all.
    QTest::newRow("other board") << int(HardwareEnvironment::VeltaMiravel) << 8 << false
                                 << Names { { F::FailureInstantBoiler, "" }, { F::FailureAirbreakLeak, "" } };
}

// Names per model and subtype; the door-device failures built on that model.
void TestMachineFailures::modelNames()
{
    QFETCH(int, model);
    QFETCH(int, subtype);
    QFETCH(bool, sirkoBoard);
    QFETCH(Names, names);
    // Left out of the fixture's table, so that the entries examined at the end are the ones
    // initDaddFailures() makes and not placeholders with a plain number for a name.
    Failures const dadd { F::FailureDaddMicroSwitchPositionError, F::FailureDaddBothMicroPressed,
        F::FailureDaddNoCommunication };
    Fixture fixture(CoreEnvironment::MachineModule, HardwareEnvironment::MachineModel(model), dadd);
    Machine *machine = fixture.machine();
    QCOMPARE(gHardwareEnv->machineModel(), HardwareEnvironment::MachineModel(model));
    auto *settings = dynamic_cast<TestCoreSettings *>(hardwareSettings());
    QVERIFY(settings);
    // Board and subtype are changed after the environment was loaded, so they take effect through
    // the setFailuresName() call below.
    settings->m_hasActuatorBoardVeltaMiravelSirko = sirkoBoard;
    settings->setModelSubtype(HardwareSettings::MachineModelSubtype(subtype));

    // The names are noted before the renaming; an empty expected name is later replaced by the one
    // noted here.
    QMap<F::FailureID, QString> tableNames;
    for (auto const &expected : names)
        tableNames.insert(expected.first, fixture.failure(expected.first)->name());
    QVERIFY(machine->setFailuresName());
    for (auto const &expected : names) {
        QString const name = expected.second.isEmpty() ? tableNames.value(expected.first) : expected.second;
        QCOMPARE(fixture.failure(expected.first)->name(), name);
    }

    machine->initDaddFailures();
    struct Expected
    {
        F::FailureID id;
        char const *name;
        bool resettable;
        bool byUser;
    };
    bool const newFenzo = model == HardwareEnvironment::NewFenzo;
    // Only the position error depends on the model: on NewFenzo the user may solve and reset it.
    // The two pressed micro switches cannot be reset at all, and the missing communication can be
    // reset, but not by the user.
    for (Expected const &row :
        { Expected { F::FailureDaddMicroSwitchPositionError, "Delivery Area Door Device error", true, newFenzo },
            Expected { F::FailureDaddBothMicroPressed, "DADD micro switches both pressed", false, false },
            Expected { F::FailureDaddNoCommunication, "No communication with DADD", true, false } }) {
        Failure const *entry = fixture.failure(row.id);
        // Null if initDaddFailures() did not add the entry, so this is checked before its fields
        // are read.
        QVERIFY(entry);
        QCOMPARE(entry->name(), QString::fromLatin1(row.name));
        QVERIFY(!entry->isBlocker());
        QVERIFY(entry->isResetAtStart());
        QVERIFY(!entry->isSharedWithActuatorBoard());
        QCOMPARE(entry->isResettable(), row.resettable);
        QCOMPARE(entry->canBeResetByUser(), row.byUser);
        QCOMPARE(entry->isSolveByUser(), row.byUser);
        QCOMPARE(entry->machineModels(),
            (QList<HardwareEnvironment::MachineModel> {
                HardwareEnvironment::Tamber, HardwareEnvironment::VeltaMiravel }));
        // Follows from the list above: the models in the table are Tamber, VeltaMiravel and
        // NewFenzo, and NewFenzo is the one not on the list. The entry exists there all the same,
        // but does not count as available.
        QCOMPARE(entry->isAvailableForThisMachine(), !newFenzo);
    }
}

// Runs the class with a core application only: there is an event loop for timers and queued
// signals, and no display is needed. The class with Q_OBJECT is defined in a source file, so its
// generated code has to be included after it.
QTEST_GUILESS_MAIN(TestMachineFailures)
#include "tst_machinefailures.moc"
