/*
 * Checks how the erogation manager fills, empties, stops and restarts a machine's boilers, using a
 * fake CAN board in place of hardware. Most tests build a Boilers bench, act through the manager,
 * the machine, the protocol or the local database, and then compare the messages the board got
 * with an expected list of words. Messages and delayed steps arrive through the event loop, so
 * those comparisons poll, while flags and request states are mostly read straight after the call.
 * The bench changes two process-wide settings, the timer factor and the simulation variable,
 * through scope guards that put them back. Expected recipe words often come from the protocol's
 * own encoders, so those rows test what is sent and when, not the encoding.
 */
#include "BoardBench.h"
#include "CanWords.h"
#include "LogCatcher.h"
#include "VeltaMiravelFixture.h"

#include "configuration/ConfigurationManager.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/AbstractLocalVirtualDatabase.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "envvar/EnvVars.h"

#include "LogLevel.h"
#include "TimerScale.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Manager = ErogationManager;
using Protocol = ErogationProtocolSirkoTouchVeltaMiravel;
using F = FailureCommonList;
using Words = canwords::Words; // each message: its command, then its 16-bit words

namespace {

constexpr int SetParameter = 3;
constexpr int GetParameter = 4;
constexpr int StartRecipe = 10;
constexpr int LocalOffset = 1000;
// Factor for the program's timers. The 8-minute end of a manual installation comes after about 480
// ms (480000 × 0.001), well inside the 15 s that the test waits for it.
constexpr double Scale = 0.001;

// Every parameter reads as its number plus 1000; every report is recorded and then handled as the base does.
class RecordingDatabase : public AbstractLocalVirtualDatabase
{
public:
    int readLocalValue(VirtualDB::VDB_Parameter parameter) override { return LocalOffset + int(parameter); }
    void storeLocalValue(VirtualDB::VDB_Parameter parameter, int value) override
    {
        // Recorded before the base handles it, so that a report raised during that handling would
        // come after the one that led to it. Tests compare this order.
        stored.append({ int(parameter), value });
        AbstractLocalVirtualDatabase::storeLocalValue(parameter, value);
    }
    // Reports in call order with duplicates kept. Tests clear it just before the step they check,
    // because the bench's own setup may have reported values too.
    QList<QPair<int, int>> stored;
};

// The list is moved in, and callers do not delete the messages afterwards. Where a test calls an
// encoder just for its side effect, it passes the list to qDeleteAll instead.
Words wordsOf(QList<CanMessage *> messages) { return canwords::takeWithCommand(std::move(messages)); }

// Shortens the timers for as long as the object lives. The destructor sets the factor to 1 and not
// to the earlier value, so two of these must not overlap: the first to go would give the other one
// full-length timers.
struct ScaledTimers
{
    ScaledTimers() { TimerScale::setFactor(Scale); }
    ~ScaledTimers() { TimerScale::setFactor(1); }
};

// Switches board simulation on or off for a scope. A failing QVERIFY or QCOMPARE returns from the
// test function, and the destructor still turns simulation off for the tests that follow.
struct Simulation
{
    explicit Simulation(bool on) { zttools::envvar::EnvVars::CanBusSimulation.set(on); }
    ~Simulation() { zttools::envvar::EnvVars::CanBusSimulation.set(false); }
};

// The machine family's protocol on the fake board, configured, after its first start, with an espresso and an
// instant boiler; the board's power-on requests are left out of what it got.
struct Boilers
{
    explicit Boilers(HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo,
        HardwareSettings::MachineModelSubtype subtype = HardwareSettings::SubtypeNewFenzoStd)
        : bench(CanZt::Address::actuatorBoard(model, subtype))
        , fixture(model, subtype, true)
    {
        // The machine takes ownership of the database. The raw pointer kept here is valid only
        // while the machine holds that object, so it must not be used after another database is
        // installed.
        auto owned = std::make_unique<RecordingDatabase>();
        database = owned.get();
        machine()->setLocalVirtualDatabase(std::move(owned));
        // This message is needed only for its command number, by which sent() later filters, and
        // it is deleted when the constructor ends.
        std::unique_ptr<CanMessage> powerOn(protocol()->sendPowerOnMessage());
        powerOnCommand = powerOn->command();
        // A machine in first start refuses to send heating stops, as stopRefusals() shows, so both
        // first-start flags must be off before a test can see such messages.
        machine()->setIsFieldFirstStart(false);
        machine()->setIsFactoryFirstStart(false);
        // Heating messages are built only for boilers the machine has. Without these two flags the
        // expected lists for espresso and instant would come out empty.
        fixture.physical()->setHasEspressoBoiler(true);
        fixture.physical()->setHasInstantBoiler(true);
        for (F::FailureID id : { F::FailureEmptyWater, F::FailureAirbreakLeak, F::FailureDripTrayFull,
                 F::FailureEspressoTemperatureLow, F::FailureInstantTemperatureLow,
                 F::FailureBoilerEspressoMustBeManuallyInstalled, F::FailureBoilerInstantMustBeManuallyInstalled })
            // None blocking, so that no failure here stops the boilers' heating.
            machine()->failure(id)->setIsBlocker(false);
        manager()->setActuatorBoardConfigured(true);
        // Gives the messages caused by the setup time to reach the board, so that the clear below
        // removes them. Cleared at once, they could arrive later and show up in a test's
        // comparison.
        QTest::qWait(20);
        bench.board().clear();
    }

    Machine *machine() const { return fixture.machine(); }
    Manager *manager() const { return machine()->erogationManager(); }
    TestVeltaMiravelProtocol *protocol() const { return fixture.managed(); }
    bool active(F::FailureID id) const { return machine()->isFailureActiveConst(id); }

    // Rebuilds the list from the board on each call, which lets QTRY_COMPARE poll it. An entry is
    // the command followed by the data as 16-bit words: command 3 with the words 153 and 1 gives {
    // 3, 153, 1 }.
    Words sent()
    {
        Words words;
        for (FakeCanBoard::Message const &message : bench.board().messages()) {
            // A test cannot check for these commands through sent(), since they are dropped
            // wherever they occur and not just during setup.
            if (message.command == 1 || message.command == 2 || message.command == powerOnCommand)
                continue;
            words.append(QList<int> { message.command } + BoardBench::bytesToWords(message.data));
        }
        return words;
    }

    // Must stay the first member. Members are built in declaration order and destroyed in reverse,
    // so the factor is in force before the bench and the fixture exist and is reset after they are
    // gone.
    ScaledTimers scale;
    BoardBench bench;
    VeltaMiravelFixture fixture;
    RecordingDatabase *database = nullptr;
    int powerOnCommand = -1;
};

} // namespace

// Boilers filled by hand or automatically, emptied through the board's emptying states, checked after a water
// failure, and their heating stopped and restarted per boiler.
class TestBoilerControls : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds a test's table by the _data suffix, so both names must change together. The
    // slots run in the order declared here.
    void manualInstallation_data();
    void manualInstallation();
    void installationEnd();
    void automaticInstallation();
    void emptyingStates_data();
    void emptyingStates();
    void emptyingStart_data();
    void emptyingStart();
    void emptyingCommands();
    void waterCheck();
    void stopAndRestart();
    void stopRefusals_data();
    void stopRefusals();
    void heatingUpdates();
    void stopHeatingMessages();
};

// An empty-water failure refuses the installation, except on the full-instant machine, where it
// goes ahead after a bypass. A refused row leaves startWord at 0 because no recipe is expected.
void TestBoilerControls::manualInstallation_data()
{
    QTest::addColumn<int>("boiler");
    QTest::addColumn<bool>("circuitInError");
    QTest::addColumn<bool>("fullInstant"); // VeltaMiravel subtype 8
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("startWord");
    QTest::addColumn<bool>("bypass");

    QTest::newRow("first boiler") << 0 << false << false << true << 6 << false;
    QTest::newRow("second boiler") << 1 << false << false << true << 17 << false;
    QTest::newRow("circuit in error: refused") << 0 << true << false << false << 0 << false;
    QTest::newRow("circuit in error, full instant: forced") << 0 << true << true << true << 6 << true;
    QTest::newRow("full instant, circuit fine") << 1 << false << true << true << 17 << false;
}

// The expected list is built from the row before the manager acts. For the forced row it holds the
// bypass message, then the recipe with start word 6, and the protocol must be waiting for the
// water answer. For the refused row it stays empty and the test ends before the boiler flags are
// checked.
void TestBoilerControls::manualInstallation()
{
    QFETCH(int, boiler);
    QFETCH(bool, circuitInError);
    QFETCH(bool, fullInstant);
    QFETCH(bool, started);
    QFETCH(int, startWord);
    QFETCH(bool, bypass);

    Boilers b(fullInstant ? HardwareEnvironment::VeltaMiravel : HardwareEnvironment::NewFenzo,
        fullInstant ? HardwareSettings::MachineModelSubtype(8) : HardwareSettings::SubtypeNewFenzoStd);
    if (circuitInError)
        b.machine()->setFailureState(F::FailureEmptyWater, 1, true);
    // The bypass comes first in the list because the comparison is ordered: the board has to get
    // it before the recipe that depends on it.
    Words expected;
    if (bypass)
        expected.append(QList<int> { SetParameter, VirtualDB::VDB_eBypass_gacqua, 3 });
    if (started)
        expected += wordsOf(b.protocol()->encodeSpecialTestRecipe(false, 1, false, true, startWord));
    // The spy and the log catcher must exist before the call below, since neither can see what
    // happened earlier.
    QSignalSpy popUp(b.manager(), &Manager::closePopUpOfBoilerInstallation);
    LogCatcher catcher;

    QCOMPARE(b.manager()->manualBoilerInstallation(AbstractErogationProtocol::Boilers(boiler)), started);
    QCOMPARE(b.manager()->isErogating(), started);
    QCOMPARE(b.manager()->isManualBoilersInstallationTimerActive(), started);
    QCOMPARE(catcher.contains("Manual Boiler Installation", LogLevel::Event), started);
    QCOMPARE(b.protocol()->waitWaterErrorAnswer(), bypass);
    QTRY_COMPARE(b.sent(), expected);
    if (!started)
        return;
    QCOMPARE(b.protocol()->firstBoilerManualInstallation(), boiler == 0);
    QCOMPARE(b.protocol()->secondBoilerManualInstallation(), boiler == 1);
    // Without an end from the board the installation ends after 8 minutes: the pop-up closes.
    QTRY_COMPARE_WITH_TIMEOUT(popUp.count(), 1, 15000);
    QVERIFY(!b.manager()->isErogating());
}

// Both installations are started up front, so both protocol flags are set when the first end
// arrives. That shows that one end finishes one installation, the first boiler's before the
// second's, and leaves the other failure active.
void TestBoilerControls::installationEnd()
{
    Boilers b;
    Machine *machine = b.machine();
    for (F::FailureID id :
        { F::FailureBoilerEspressoMustBeManuallyInstalled, F::FailureBoilerInstantMustBeManuallyInstalled })
        machine->setFailureState(id, 1, true);
    QVERIFY(b.manager()->manualBoilerInstallation(AbstractErogationProtocol::FirstBoiler));
    QVERIFY(b.manager()->manualBoilerInstallation(AbstractErogationProtocol::SecondBoiler));
    QSignalSpy popUp(b.manager(), &Manager::closePopUpOfBoilerInstallation);

    // A dispensing with a failure event keeps both flags.
    b.protocol()->setFailureEventDuringErogation(true);
    // The test emits the protocol's signal itself, in place of a dispensing that ends on the
    // board. The effects are checked without waiting because they happen within the emit.
    emit b.protocol()->erogationDone();
    QVERIFY(b.protocol()->firstBoilerManualInstallation());
    QCOMPARE(popUp.count(), 0);
    b.protocol()->setFailureEventDuringErogation(false);

    // Each clean end clears one installation: the first boiler's, then the second's.
    emit b.protocol()->erogationDone();
    QVERIFY(!b.active(F::FailureBoilerEspressoMustBeManuallyInstalled));
    QVERIFY(b.active(F::FailureBoilerInstantMustBeManuallyInstalled));
    QCOMPARE(popUp.count(), 1);
    QVERIFY(!b.manager()->isManualBoilersInstallationTimerActive());
    emit b.protocol()->erogationDone();
    QVERIFY(!b.active(F::FailureBoilerInstantMustBeManuallyInstalled));
    QCOMPARE(popUp.count(), 2);
    // With no installation left, a further end must not close the pop-up again, so the count stays
    // at 2.
    emit b.protocol()->erogationDone();
    QCOMPARE(popUp.count(), 2);

    // A first-boiler installation on a machine without espresso boiler is the second boiler's.
    b.fixture.physical()->setHasEspressoBoiler(false);
    // Called for the flags it sets in the protocol. The messages it returns are deleted and not
    // sent.
    qDeleteAll(b.protocol()->createManualBoilerInstallation(AbstractErogationProtocol::FirstBoiler));
    QVERIFY(b.protocol()->secondBoilerManualInstallation());
    QVERIFY(!b.protocol()->firstBoilerManualInstallation());
}

void TestBoilerControls::automaticInstallation()
{
    {
        // On a Tamber the second boiler's end clears both failures.
        Boilers tamber(HardwareEnvironment::Tamber, HardwareSettings::SubtypeTamberTossani);
        // Drops the reports made while the bench was set up, so that the list below holds just
        // those caused by the end of the installation.
        tamber.database->stored.clear();
        qDeleteAll(tamber.protocol()->createManualBoilerInstallation(AbstractErogationProtocol::SecondBoiler));
        emit tamber.protocol()->erogationDone();
        // Value 0 clears a failure. The instant failure is reported twice, before and after the
        // espresso one, and the list has to match with that duplicate.
        QCOMPARE(tamber.database->stored,
            (QList<QPair<int, int>> { { F::FailureBoilerInstantMustBeManuallyInstalled, 0 },
                { F::FailureBoilerEspressoMustBeManuallyInstalled, 0 },
                { F::FailureBoilerInstantMustBeManuallyInstalled, 0 } }));
    }
    // Built only after the Tamber bench has left its block. Its destructor resets the timer factor
    // to 1, which would leave this bench waiting on full-length timers if both were alive.
    Boilers b;
    Manager *manager = b.manager();
    // Not while a manual installation is unfinished.
    b.machine()->setFailureState(F::FailureBoilerEspressoMustBeManuallyInstalled, 1, true);
    manager->onStartBoilersAutomaticInstallationPhase();
    QVERIFY(!manager->isAutomaticBoilersInstallationTimerActive());
    b.machine()->setFailureState(F::FailureBoilerEspressoMustBeManuallyInstalled, 0, true);
    // The local virtual database starts it; at its end the board phase becomes "must do install".
    emit b.database->startBoilersAutomaticInstallationPhase();
    QVERIFY(manager->isAutomaticBoilersInstallationTimerActive());
    b.database->stored.clear();
    // Raised by hand so that the end of the phase has something to clear. Otherwise the check
    // below would hold even if the end did not touch the flag.
    manager->setIsErogating(true);
    QTRY_VERIFY_WITH_TIMEOUT(!manager->isAutomaticBoilersInstallationTimerActive(), 15000);
    QCOMPARE(b.database->stored, (QList<QPair<int, int>> { { VirtualDB::VdbActuatorBoardPhase, 4 } }));
    QVERIFY(!manager->isErogating());
    // The machine ends it when the board reports the installation done.
    manager->onStartBoilersAutomaticInstallationPhase();
    b.machine()->setAutomaticBoilersInstallationFinished();
    QVERIFY(!manager->isAutomaticBoilersInstallationTimerActive());
}

// In the SetParameter rows the value sent is the state minus 100: state 101 sends 1 and state 116
// sends 16. A row with empty words states that the state sends nothing, and one with an empty line
// leaves the log unchecked.
void TestBoilerControls::emptyingStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<Words>("words"); // special recipes as the protocol builds them: command 0, then kind and start
    QTest::addColumn<QString>("line");

    QTest::newRow("idle") << 0 << Words {} << "EmptyBoilerIdle";
    QTest::newRow("manual") << 101 << Words { { SetParameter, 215, 1 } } << "";
    QTest::newRow("reset error") << 103 << Words { { SetParameter, 215, 3 } } << "";
    QTest::newRow("repeat") << 116 << Words { { SetParameter, 215, 16 } } << "";
    QTest::newRow("no repeat") << 117 << Words { { SetParameter, 215, 17 } } << "";
    QTest::newRow("espresso 1 on") << 109 << Words { { SetParameter, 216, 9 } } << "";
    QTest::newRow("espresso 2 on") << 111 << Words { { SetParameter, 216, 11 } } << "";
    QTest::newRow("espresso 2 off") << 112 << Words { { SetParameter, 216, 12 } } << "";
    QTest::newRow("field valve on") << 118 << Words { { 0, 5, 4 } } << "";
    QTest::newRow("field valve off") << 119 << Words { { 0, 5, 5 } } << "";
    QTest::newRow("field valve 2 on") << 120 << Words { { 0, 5, 14 } } << "";
    QTest::newRow("field valve 2 off") << 121 << Words { { 0, 5, 15 } } << "";
    QTest::newRow("second boiler") << 122 << Words { { 0, 5, 44 } } << "";
    QTest::newRow("temperature") << 108 << Words {} << "EmptyBoiler_SC_TEMPERA";
    QTest::newRow("ok") << 114 << Words {} << "EmptyBoilerOk";
    QTest::newRow("wait end cooling") << 123 << Words {} << "EmptyBoilerWaitEndCooling";
    QTest::newRow("opening caps") << 104 << Words {} << "";
    QTest::newRow("toast") << 124 << Words {} << "";
}

// Enters one state per row and checks the messages, the log line and that no dispensing is left
// running. The waiting state set first makes the row independent of the state the previous row
// ended in.
void TestBoilerControls::emptyingStates()
{
    QFETCH(int, state);
    QFETCH(Words, words);
    QFETCH(QString, line);

    // One machine for the whole table: each row starts from the waiting state (no action) with an empty board.
    static std::unique_ptr<Boilers> shared;
    // Built by whichever row runs first and released by the "toast" row, which must therefore stay
    // last in the table. A row after it would build a new bench that stays alive during the later
    // tests, together with its timer factor.
    if (!shared)
        shared = std::make_unique<Boilers>();
    Boilers &b = *shared;
    b.manager()->setEmptyBoilerState(AbstractErogationProtocol::EmptyBoilerState(113));
    QTest::qWait(5);
    b.bench.board().clear();
    Words expected;
    for (QList<int> const &entry : words) {
        // The leading 0 marks a recipe to be encoded and is not a command on the bus. { 0, 5, 44 }
        // becomes the messages of encodeSpecialRecipe with kind 5 and start 44.
        if (entry.first() == 0)
            expected += wordsOf(b.protocol()->encodeSpecialRecipe(
                AbstractErogationProtocol::TestRecipeType(entry.at(1)), entry.at(2), 1));
        else
            expected.append(entry);
    }
    LogCatcher catcher;
    b.manager()->setEmptyBoilerState(AbstractErogationProtocol::EmptyBoilerState(state));
    QCOMPARE(int(b.manager()->emptyBoilerState()), state);
    if (!line.isEmpty())
        QVERIFY(catcher.contains(line));
    QTRY_COMPARE(b.sent(), expected);
    // QTRY_COMPARE passes at the first match, which for an empty list is at once. The pause and
    // the second comparison catch messages that arrive late or in excess.
    QTest::qWait(20);
    QCOMPARE(b.sent(), expected);
    QVERIFY(!b.manager()->isErogating());
    // The QByteArray makes this a comparison of text. Two plain C strings would be compared by
    // address.
    if (QTest::currentDataTag() == QByteArray("toast"))
        shared.reset();
}

// Either failure leads to state 124, whether or not the installation was checked. Without a
// failure the state is 123, and the check decides whether the field recipe is sent as well.
// Failure 0 stands for none.
void TestBoilerControls::emptyingStart_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("checked"); // the installation check ran
    QTest::addColumn<int>("state");

    QTest::newRow("water failure") << int(F::FailureEmptyWater) << true << 124;
    QTest::newRow("drip tray failure") << int(F::FailureDripTrayFull) << false << 124;
    QTest::newRow("installation checked") << 0 << true << 123;
    QTest::newRow("not checked") << 0 << false << 123;
}

// Requests state 1 and expects the manager to have moved on to 123 or 124 by the time the call
// returns. In 123 it first stops the heating of both boilers, parameter 153 for espresso and then
// 1 and 155 for instant; if the water was checked, the field recipe follows and dispensing is on.
void TestBoilerControls::emptyingStart()
{
    QFETCH(int, failure);
    QFETCH(bool, checked);
    QFETCH(int, state);

    Boilers b;
    if (failure)
        b.machine()->setFailureState(F::FailureID(failure), 1, true);
    b.machine()->setWaterChecked(checked);
    Words expected;
    if (state == 123) {
        expected = { { SetParameter, 153, 1 }, { SetParameter, 1, 1 }, { SetParameter, 155, 1 } };
        if (checked)
            expected += wordsOf(b.protocol()->createEmptyBoilerFieldRecipe());
    }
    b.manager()->setEmptyBoilerState(AbstractErogationProtocol::EmptyBoilerState(1));
    QCOMPARE(int(b.manager()->emptyBoilerState()), state);
    QCOMPARE(b.manager()->isErogating(), state == 123 && checked);
    QCOMPARE(b.manager()->stopHeatingBoilers().size(), state == 123 ? 2 : 0);
    QTRY_COMPARE(b.sent(), expected);

    // A restart request during the emptying is ignored; a stop is carried out.
    if (state == 123) {
        b.manager()->setStopABHeating(false);
        QCOMPARE(b.manager()->stopHeatingBoilers().value(InputsOutputs::EspressoBoiler),
            Manager::BoilerHeatingStopRequested);
    }
}

void TestBoilerControls::emptyingCommands()
{
    Boilers b;
    Manager *manager = b.manager();
    QVERIFY(manager->manualBoilerEmpty(true));
    QVERIFY(manager->manualBoilerEmpty(false));
    QTRY_COMPARE(b.sent(), (Words { { StartRecipe, 4 }, { StartRecipe, 5 } }));

    // The error states clear the dispensing flag, or raise it for a moment.
    manager->setEmptyBoilerState(AbstractErogationProtocol::EmptyBoilerState(102));
    QVERIFY(manager->isErogating());
    QTRY_VERIFY(!manager->isErogating());
    // Set by hand because state 106 is expected to clear the flag, which would prove nothing if it
    // were already down.
    manager->setIsErogating(true);
    manager->setEmptyBoilerState(AbstractErogationProtocol::EmptyBoilerState(106));
    QVERIFY(!manager->isErogating());

    // Air-break emptying: the family's command; with a simulated board it ends by itself.
    b.bench.board().clear();
    Words const airBreak = wordsOf(b.protocol()->createManualAirBreakEmptyCommand(true));
    Simulation simulation(true);
    QVERIFY(manager->manualAirBreakEmpty(true));
    QVERIFY(manager->isErogating());
    QTRY_VERIFY(!manager->isErogating());
    // Over the whole cycle the board must get the same command twice, so the expected words are
    // doubled.
    QTRY_COMPARE(b.sent(), airBreak + airBreak);

    QSignalSpy airBreakActive(manager, &Manager::emptyingAirbreakActiveChanged);
    manager->setEmptyingAirBreakActive(true);
    // Setting the same value again must not emit the signal, which is why one change is counted
    // for two calls.
    manager->setEmptyingAirBreakActive(true);
    QCOMPARE(airBreakActive.count(), 1);
}

void TestBoilerControls::waterCheck()
{
    Boilers b;
    QSignalSpy waiting(b.protocol(), &AbstractErogationProtocol::waitWaterErrorAnswerChanged);
    {
        Simulation simulation(true);
        QCOMPARE(wordsOf(b.protocol()->createSendCheckWaterLevel()), (Words { { SetParameter, 151, 1 } }));
    }
    // Read before the event loop gets to run: the simulated answer comes after 5 s, scaled to
    // about 5 ms, and would already have cleared the flag.
    QVERIFY(b.protocol()->waitWaterErrorAnswer());
    QCOMPARE(waiting.count(), 1);
    // The simulated answer after 5 s, the phase request 200 ms later.
    QTRY_VERIFY(!b.protocol()->waitWaterErrorAnswer());
    QCOMPARE(waiting.count(), 2);
    // The water check itself is missing from this list because wordsOf took it and it was not
    // sent. The phase request is the first message to reach the board.
    QTRY_COMPARE(b.sent(), (Words { { GetParameter, VirtualDB::VdbActuatorBoardPhase } }));

    // The board's own answer does the same.
    b.bench.board().clear();
    // Used just to put the protocol back into its waiting state; the bypass messages are deleted
    // unsent.
    qDeleteAll(b.protocol()->sendByPass(true));
    QVERIFY(b.protocol()->waitWaterErrorAnswer());
    emit b.manager()->hydraulicCircuitAnswerReceived(true);
    QVERIFY(!b.protocol()->waitWaterErrorAnswer());
    QTRY_COMPARE(b.sent(), (Words { { GetParameter, VirtualDB::VdbActuatorBoardPhase } }));
}

void TestBoilerControls::stopAndRestart()
{
    Boilers b;
    Manager *manager = b.manager();
    Machine *machine = b.machine();
    // Gives 0 when the boiler has no entry, 1 for a requested stop and 2 for a requested restart.
    // Reading through value() does not add an entry to the map.
    auto entry = [manager] { return int(manager->stopHeatingBoilers().value(InputsOutputs::EspressoBoiler)); };
    QSignalSpy requests(manager, &Manager::stopHeatingChanged);

    // A restart without a stop sends nothing.
    manager->setStopABHeatingSelectedBoiler(InputsOutputs::EspressoBoiler, false, false);
    QCOMPARE(entry(), 0);
    QCOMPARE(requests.count(), 0);
    // Stop: the board stops heating; a second stop asks nothing more.
    machine->setFailureState(F::FailureEspressoTemperatureLow, 1, true);
    manager->setStopABHeatingSelectedBoiler(InputsOutputs::EspressoBoiler, true, false);
    manager->setStopABHeatingSelectedBoiler(InputsOutputs::EspressoBoiler, true, false);
    QCOMPARE(entry(), 1);
    QCOMPARE(requests.count(), 1);
    // 500 ms later the low-temperature failure the stop causes is cleared; the machine, in service, then asks
    // for the heating again, and 2 s after that the forced restart ends the cycle with a phase request.
    QTRY_VERIFY(!b.active(F::FailureEspressoTemperatureLow));
    QTRY_COMPARE(b.sent(),
        (Words {
            { SetParameter, 153, 1 }, { SetParameter, 153, 0 }, { GetParameter, VirtualDB::VdbActuatorBoardPhase } }));
    QCOMPARE(entry(), 0);
    // One signal for the stop and one for the restart. The repeated stop added none, and neither
    // did the forced end of the cycle.
    QCOMPARE(requests.count(), 2);

    // A new stop while the restart is pending goes back to the stop.
    b.bench.board().clear();
    manager->setStopABHeating(true);
    QCOMPARE(manager->stopHeatingBoilers().value(InputsOutputs::InstantBoiler), Manager::BoilerHeatingStopRequested);
    manager->setStartABHeating();
    QCOMPARE(entry(), 2);
    manager->setStopABHeatingSelectedBoiler(InputsOutputs::EspressoBoiler, true, false);
    QCOMPARE(entry(), 1);
    // The seven entries are the stop of both boilers, their restart and the new espresso stop:
    // 153, 1 and 155 with value 1, the same three with 0, then 153 with 1. Only the start of the
    // list is compared, because the timers still running may add messages after it.
    QTRY_COMPARE(b.sent().mid(0, 7),
        (Words { { SetParameter, 153, 1 }, { SetParameter, 1, 1 }, { SetParameter, 155, 1 }, { SetParameter, 153, 0 },
            { SetParameter, 1, 0 }, { SetParameter, 155, 0 }, { SetParameter, 153, 1 } }));
}

void TestBoilerControls::stopRefusals_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("line");

    QTest::newRow("no configuration") << "configuration"
                                      << ": Initialization should not be done when there is no configuration";
    QTest::newRow("first start") << "first start"
                                 << ": setStopHeating not sent because VM is in First Start";
    QTest::newRow("undefined boiler") << "boiler"
                                      << ": setStopHeating not sent because Boiler is not defined";
    QTest::newRow("board not configured") << "board"
                                          << ": setStopHeating not sent because AB is not configured";
}

// The bench meets all conditions for sending a stop, and each row breaks one of them, so the log
// line names the cause under test. The cause strings select the branches below and must match
// those in the table.
void TestBoilerControls::stopRefusals()
{
    QFETCH(QString, cause);
    QFETCH(QString, line);

    Boilers b;
    Manager *manager = b.manager();
    ConfigurationManager *configurations = b.fixture.recipes().environment()->configurationManager();
    if (cause == "first start")
        b.machine()->setIsFieldFirstStart(true);
    if (cause == "board")
        manager->setActuatorBoardConfigured(false);
    LogCatcher catcher;
    if (cause == "configuration") {
        configurations->installConfiguration(nullptr);
        // Emitted directly, so that the sending step is tested without the manager first recording
        // a request. The fixture's configuration is put back right after, before the event loop
        // runs again.
        emit manager->stopHeatingChanged(InputsOutputs::InstantBoiler, true);
        configurations->installConfiguration(b.fixture.configuration());
    } else if (cause == "boiler") {
        emit manager->stopHeatingChanged(InputsOutputs::BoilerCount, true);
    } else {
        manager->setStopABHeatingSelectedBoiler(InputsOutputs::InstantBoiler, true, false);
    }
    QVERIFY2(catcher.contains(line), qPrintable(catcher.messages().join('\n')));
    // That nothing was sent cannot be polled for, since an empty list matches at once. The wait
    // gives a wrongly sent message time to arrive.
    QTest::qWait(30);
    QCOMPARE(b.sent(), Words {});
    // The request stays as set.
    if (cause == "first start" || cause == "board")
        QCOMPARE(
            manager->stopHeatingBoilers().value(InputsOutputs::InstantBoiler), Manager::BoilerHeatingStopRequested);
}

// Walks both boilers through stop, restart and a refused update. No step waits in between, so the
// timed end of the cycle, which removes the entries, cannot interfere. The refused update must
// leave the restart requests as they were.
void TestBoilerControls::heatingUpdates()
{
    Boilers b;
    Manager *manager = b.manager();
    // Out of service: both boilers stop.
    b.machine()->updateABHeatingBoilers(true);
    QCOMPARE(manager->stopHeatingBoilers().size(), 2);
    // Back in service: both are asked to heat again.
    b.machine()->updateABHeatingBoilers(false);
    QCOMPARE(
        manager->stopHeatingBoilers().value(InputsOutputs::EspressoBoiler), Manager::BoilerHeatingRestartRequested);
    QCOMPARE(manager->stopHeatingBoilers().value(InputsOutputs::InstantBoiler), Manager::BoilerHeatingRestartRequested);

    // Not before the board is configured.
    manager->setActuatorBoardConfigured(false);
    LogCatcher catcher;
    b.machine()->updateABHeatingBoilers(true);
    QVERIFY(catcher.contains("Boiler ES Heating update could not be done because AB is not configured"));
    QVERIFY(catcher.contains("Boiler IN Heating update could not be done because AB is not configured"));
    QCOMPARE(
        manager->stopHeatingBoilers().value(InputsOutputs::EspressoBoiler), Manager::BoilerHeatingRestartRequested);
}

// The steps build on one another, because each change to the physical machine's boilers stays in
// force for the checks after it.
void TestBoilerControls::stopHeatingMessages()
{
    Boilers b;
    Protocol *protocol = b.protocol();
    // The message for all boilers puts 155 before 1, while the one for the instant boiler puts 1
    // before 155. The order in a list therefore shows which of the two was used.
    QCOMPARE(wordsOf(protocol->createStopHeatingMessage(true)),
        (Words { { SetParameter, 153, 1 }, { SetParameter, 155, 1 }, { SetParameter, 1, 1 } }));
    QCOMPARE(wordsOf(protocol->createStopHeatingMessageForSelectedBoiler(InputsOutputs::SteamBoiler, true)), Words {});
    // Only an espresso boiler for instant: the instant boiler's two parameters.
    b.fixture.physical()->setHasInstantBoiler(false);
    b.fixture.physical()->setHasEspressoBoilerForInstant(true);
    QCOMPARE(wordsOf(protocol->createStopHeatingMessageForSelectedBoiler(InputsOutputs::InstantBoiler, true)),
        (Words { { SetParameter, 1, 1 }, { SetParameter, 155, 1 } }));
    // With neither an instant boiler nor an espresso boiler standing in for it, there is nothing
    // to stop and the list is empty.
    b.fixture.physical()->setHasEspressoBoilerForInstant(false);
    QCOMPARE(
        wordsOf(protocol->createStopHeatingMessageForSelectedBoiler(InputsOutputs::InstantBoiler, true)), Words {});
    b.fixture.physical()->setHasEspressoBoiler(false);
    QCOMPARE(
        wordsOf(protocol->createStopHeatingMessageForSelectedBoiler(InputsOutputs::EspressoBoiler, false)), Words {});
    // Without an espresso boiler its requests do nothing.
    b.manager()->setStopABHeatingSelectedBoiler(InputsOutputs::EspressoBoiler, true, false);
    // The request is dropped before it is recorded, so no entry is left that a later restart could
    // pick up.
    QVERIFY(b.manager()->stopHeatingBoilers().isEmpty());
    // The field recipe of the emptying.
    QCOMPARE(wordsOf(protocol->createEmptyBoilerFieldRecipe()).first(), (QList<int> { SetParameter, 216, 16 }));
}

// Runs the tests with a QCoreApplication, which supplies the event loop for timers and queued
// messages without a display. The moc include after it is needed because the Q_OBJECT class is
// defined in a source file.
QTEST_GUILESS_MAIN(TestBoilerControls)
#include "tst_boilercontrols.moc"
