/*
 * Drives a Machine through its public interface and checks its answers, its signals, its log
 * entries and the words that reach a fake actuator board. Each test builds its own fixture, so a
 * machine's state doesn't pass from one test to the next; the timer factor and the environment
 * switches do outlive a fixture and are therefore set back after use. Board traffic arrives
 * through the event loop, so the tests first call the machine, then wait until the sent messages
 * equal the expected list. Changes are counted with signal spies, which start at zero when
 * created, so the place where a spy is created decides what it counts.
 */
#include "BeverageFixture.h"
#include "BoardCommands.h"
#include "CanWords.h"
#include "ExportFixture.h"
#include "LogCatcher.h"
#include "VeltaMiravelBoardFixture.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/EspressoSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "qrcode/AbstractQrCode.h"
#include "qrcode/SelectionQrCode.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "envvar/EnvVars.h"

#include "LogLevel.h"
#include "TimerScale.h"

#include <QDir>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using F = FailureCommonList;
using Words = QList<QList<int>>; // each message: its command, then its 16-bit words
using namespace boardcommand;

namespace {

// Expected value word of a parameter sent without an explicit value: the offset plus the
// parameter's own number, as in { SetParameter, 92, LocalOffset + 92 }. An explicit value travels
// as its low 16 bits instead.
constexpr int LocalOffset = NumberedDatabase::LocalOffset;

// The machine family's protocol on the configured fake board.
using Hub = VeltaMiravelBoardFixture;

} // namespace

// What the machine publishes of its identity, installation data, heating state and brewer unit, and its small
// services toward the actuator board and the other managers.
class TestMachineIdentity : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the tests as private slots and runs them in this order. A slot ending in _data
    // is not a test itself: it fills the rows for the slot of the same name, so the two must be
    // renamed together.
    void settersAnnounceChanges();
    void texts();
    void models();
    void installationAndReadout();
    void heating_data();
    void heating();
    void brewerUnit();
    void grinderRequests_data();
    void grinderRequests();
    void boardServices();
    void decaffeinateSwitch();
    void cpuFan();
    void smallServices();
    void selectionQrCode();
    void refusedExportPath();
};

// Walks a table of property names and values through the meta-object, so a further writable
// property needs just one more row. For each it expects one notification for a real change and
// none for writing the same value again.
void TestMachineIdentity::settersAnnounceChanges()
{
    QDateTime const date(QDate(2026, 3, 4), QTime(5, 6));
    // Each value must differ from what a new machine holds, otherwise the check before the write
    // fails. Enum values are wrapped with fromValue so that the variant carries the enum's type
    // and compares equal to what the property returns.
    QList<QPair<QByteArray, QVariant>> const changes { { "isFactoryFirstStart", false }, { "isFieldFirstStart", false },
        { "installationDate", date }, { "lastReadoutDate", date }, { "machineSerialNumber", QStringLiteral("S-1") },
        { "machineAssetNumber", QStringLiteral("A-2") }, { "machineName", QStringLiteral("Hall") },
        { "supplyVoltage", QVariant::fromValue(HardwareSettings::Voltage120) },
        { "hydraulicCircuit", QVariant::fromValue(Machine::ES600cc) }, { "isBoilerFilled", true },
        { "espressoBrewerInitPrompted", true }, { "q6100FirstInitDone", true },
        { "q6100Phase", QVariant::fromValue(Machine::Q6100_INIT_IN_PROGRESS) },
        { "module", QVariant::fromValue(CleaningSettings::RinsingBrewerWithTablet) }, { "initTeaBrewerActive", true } };

    // One machine serves all rows, so values written by earlier rows are still in place when later
    // ones run.
    Hub hub;
    Machine *machine = hub.machine();
    // Built without factory settings, the machine starts for the first time.
    QVERIFY(machine->isFactoryFirstStart());
    QMetaObject const *meta = machine->metaObject();
    for (auto const &change : changes) {
        // An unknown name gives index -1 and with it an invalid QMetaProperty, which the next
        // check reports under the name from the table.
        QMetaProperty const entry = meta->property(meta->indexOfProperty(change.first));
        QVERIFY2(entry.isValid() && entry.isWritable() && entry.hasNotifySignal(), change.first);
        QVERIFY2(entry.read(machine) != change.second, change.first);
        // A new spy for each property keeps the count independent of the rows before.
        QSignalSpy changed(machine, entry.notifySignal());
        QVERIFY(entry.write(machine, change.second));
        QCOMPARE(entry.read(machine), change.second);
        QVERIFY2(changed.count() == 1, change.first);
        // The write itself still succeeds with an unchanged value; the count staying at 1 shows
        // that the setter compares before it announces.
        QVERIFY(entry.write(machine, change.second));
        QVERIFY2(changed.count() == 1, change.first);
    }
}

// Both conversions are static and need no machine. The tables hold plain integers cast to the
// enums, so numbers without a text of their own can be passed too.
void TestMachineIdentity::texts()
{
    using V = HardwareSettings;
    // 120 and 121 share one text, while 230 and 231 differ by the current. A number that is not
    // known, such as 999, gives an empty string and not a fallback text.
    QList<QPair<int, QString>> const voltages { { V::VoltageUndefined, "Undefined" }, { 110, "110Volt 60Hz" },
        { 120, "120Volt 60hz" }, { 121, "120Volt 60hz" }, { 220, "220Volt 50Hz-60Hz" }, { 230, "230Volt 50Hz" },
        { 231, "230Volt 50Hz 10A" }, { 239, "240Volt 50Hz 13A" }, { 240, "240Volt 50Hz" }, { 999, "" } };
    for (auto const &voltage : voltages)
        QCOMPARE(Machine::voltageToString(V::SupplyVoltage(voltage.first)), voltage.second);
    // Here unknown numbers do get a fallback text. 12 gets it as well, although it lies between 7
    // and 13, which have names.
    QList<QPair<int, QString>> const circuits { { 0, "ES-FB Std" }, { 1, "FullInstant" }, { 2, "ES-FB Fast" },
        { 7, "VeltaMiravel Plus 500" }, { 13, "VeltaMiravel TeaBrewer" }, { 14, "NewFenzo 300" },
        { 12, "Hydraulic Circuit not yet defined" }, { -1, "Hydraulic Circuit not yet defined" },
        { 15, "Hydraulic Circuit not yet defined" } };
    for (auto const &circuit : circuits)
        QCOMPARE(Machine::hydraulicCircuitToString(Machine::HydraulicCircuit(circuit.first)), circuit.second);
    // Validity is a separate question from having a text: -1 is accepted although its text says
    // the circuit is not yet defined. 14 is accepted and 15 is refused, which pins the upper end
    // of the range.
    QVERIFY(Machine::validHydraulicCircuitValue(-1));
    QVERIFY(Machine::validHydraulicCircuitValue(14));
    QVERIFY(!Machine::validHydraulicCircuitValue(15));
}

void TestMachineIdentity::models()
{
    Hub hub;
    Machine *machine = hub.machine();
    // Builds one model row: the text under the given key and the number under "value", for example
    // { text: "230Volt 50Hz", value: 230 }. Row order counts in the comparisons, because the lists
    // are compared element by element.
    auto const map = [](QString const &key, QString const &text, int value) {
        return QVariant(QVariantMap { { key, text }, { QStringLiteral("value"), value } });
    };
    // The hardware settings' voltages, in their order; the customer edition offers 230 V only.
    QCOMPARE(
        machine->voltageModel(), (QVariantList { map("text", "230Volt 50Hz", 230), map("text", "120Volt 60hz", 120) }));
    // The switch takes effect on a machine that already exists. It belongs to the whole process,
    // so it is set back before the other checks.
    zttools::envvar::EnvVars::ModelNewFenzoTossani.set(true);
    QCOMPARE(machine->voltageModel(), QVariantList { map("text", "230Volt 50Hz", 230) });
    zttools::envvar::EnvVars::ModelNewFenzoTossani.set(false);
    // The model settings here give no circuits.
    QCOMPARE(machine->hydraulicCircuitModel(), QVariantList {});
    // The property name has to match the machine's spelling letter for letter: property() returns
    // an invalid variant for an unknown name, and toInt() would make 0 of it.
    QCOMPARE(machine->property("maxMachineNameLenght").toInt(), 15);
    QCOMPARE(machine->property("bluetoothAvailable").toBool(), false);
    QCOMPARE(machine->getUpTimeInSeconds(), 3600);
}

// Saves dates first without and then with an open database, and finally loads them into a second
// machine to show that they were really stored.
void TestMachineIdentity::installationAndReadout()
{
    Hub hub;
    Machine *machine = hub.machine();
    // Without a machine database only the memory changes, and that is a success.
    QVERIFY(!machine->machineDatabase()->dbConst().isOpen());
    QVERIFY(machine->saveInstallationDate(QDate(2023, 5, 6)));
    QCOMPARE(machine->installationDate(), QDateTime(QDate(2023, 5, 6), QTime(0, 0)));
    // The directory and the database files in it are removed when this object goes out of scope.
    QTemporaryDir folder;
    QVERIFY(machine->machineDatabase()->open(
        folder.filePath(QStringLiteral("machine")), AbstractDatabase::CreateIfMissing));
    // Created after the first save, so it counts just the saves made with the database open.
    QSignalSpy installed(machine, &Machine::installationDateChanged);
    LogCatcher catcher;

    // An invalid date stands for today, at midnight.
    QVERIFY(machine->saveInstallationDate(QDate()));
    QDateTime const today(QDate::currentDate(), QTime(0, 0));
    QCOMPARE(machine->installationDate(), today);
    QCOMPARE(installed.count(), 1);
    // The signal carries the new date as its first argument, already replaced by today and not the
    // invalid date passed in.
    QCOMPARE(installed.first().first().toDateTime(), today);
    QVERIFY(catcher.contains(
        "InstallationDate saved " + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")), LogLevel::Event));
    // A leap day, which also shows the day-first order of the log text: 29.02.2024.
    QVERIFY(machine->saveInstallationDate(QDate(2024, 2, 29)));
    QCOMPARE(machine->installationDate(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    QVERIFY(catcher.contains("InstallationDate saved 29.02.2024", LogLevel::Event));

    QSignalSpy readout(machine, &Machine::lastReadoutDateChanged);
    QDateTime const when(QDate(2026, 1, 2), QTime(3, 4, 5));
    // One call stores two things: the time on the machine and the terminal's id in its statistics.
    machine->setAndSaveLastReadoutDate(when, QStringLiteral("T-77"));
    QCOMPARE(machine->lastReadoutDate(), when);
    QCOMPARE(readout.count(), 1);
    QCOMPARE(machine->statistics()->lastReadoutTerminalId(), QStringLiteral("T-77"));

    // Both come back from the machine database.
    Machine reloaded;
    // A new Machine has none of the values set above, so whatever matches below must come from the
    // database. The readout is compared down to the second, the installation by its date alone.
    QVERIFY(machine->machineDatabase()->load(&reloaded));
    QCOMPARE(reloaded.installationDate().date(), QDate(2024, 2, 29));
    QCOMPARE(reloaded.lastReadoutDate(), when);
}

// The flags are what the setters receive, the last two columns what the machine then answers. A
// boiler that is not fitted counts as heating, so it can't hold back the machine as a whole;
// without a configuration both answers are false.
void TestMachineIdentity::heating_data()
{
    QTest::addColumn<QString>("boilers"); // e espresso, i instant, f espresso for instant
    QTest::addColumn<bool>("espressoFlag");
    QTest::addColumn<bool>("instantFlag");
    QTest::addColumn<bool>("espresso");
    QTest::addColumn<bool>("instant");

    QTest::newRow("espresso and instant, both heating") << "ei" << true << true << true << true;
    QTest::newRow("espresso and instant, espresso cold") << "ei" << false << true << false << true;
    // With the espresso boiler serving instant, the instant answer follows the espresso flag:
    // instantFlag is false here, yet instant is expected true.
    QTest::newRow("espresso for instant, cold") << "ef" << true << false << true << false;
    QTest::newRow("no espresso boiler") << "i" << false << true << true << true;
    QTest::newRow("no boiler at all") << "" << false << false << true << true;
    // The word is compared as a whole later on, but its letters are searched too: "none" contains
    // an e, so the espresso boiler is set before the configuration is taken away.
    QTest::newRow("no configuration") << "none" << true << true << false << false;
}

// Sets up the boilers and flags of one row, then compares the two boiler answers and the combined
// one, which is true only if both are.
void TestMachineIdentity::heating()
{
    QFETCH(QString, boilers);
    QFETCH(bool, espressoFlag);
    QFETCH(bool, instantFlag);
    QFETCH(bool, espresso);
    QFETCH(bool, instant);

    Hub hub;
    Machine *machine = hub.machine();
    hub.physical()->setHasEspressoBoiler(boilers.contains('e'));
    hub.physical()->setHasInstantBoiler(boilers.contains('i'));
    hub.physical()->setHasEspressoBoilerForInstant(boilers.contains('f'));
    QSignalSpy heating(machine, &Machine::heating);
    machine->setIsEspressoBoilerHeating(espressoFlag);
    machine->setIsInstantBoilerHeating(instantFlag);
    // The signal comes once for each flag that turns true; a false flag adds nothing. With true
    // and false the count is 1.
    QCOMPARE(heating.count(), int(espressoFlag) + int(instantFlag));
    if (boilers == "none")
        hub.fixture.recipes().environment()->configurationManager()->installConfiguration(nullptr);
    QCOMPARE(machine->isEspressoBoilerHeating(), espresso);
    QCOMPARE(machine->isInstantBoilerHeating(), instant);
    QCOMPARE(machine->isMachineHeating(), espresso && instant);
    // The configuration is put back after the three answers are read, so the rest runs with one in
    // every row.
    if (boilers == "none")
        hub.fixture.recipes().environment()->configurationManager()->installConfiguration(hub.configuration());

    // The simulation acts only in the debug mode.
    machine->setIsEspressoBoilerHeating(false);
    // The flag was set to false just before, so a simulation that acted would turn it to true and
    // raise the count. The unchanged count also shows that a boiler going cold doesn't emit this
    // signal.
    machine->simulateEspressoBoilerHeating(true);
    QCOMPARE(heating.count(), int(espressoFlag) + int(instantFlag));
}

// Follows the brewer unit's phase, which also drives the first-init flag: reaching READY sets it
// and going back to WAIT_FOR_INIT clears it, each with its own signal. The second half covers the
// conditions for prompting an initialization.
void TestMachineIdentity::brewerUnit()
{
    Hub hub;
    Machine *machine = hub.machine();
    QSignalSpy phase(machine, &Machine::q6100PhaseChanged);
    QSignalSpy done(machine, &Machine::q6100FirstInitDoneChanged);
    machine->setQ6100Phase(Machine::Q6100_WAIT_FOR_INIT);
    machine->setQ6100Phase(Machine::Q6100_READY);
    QVERIFY(machine->q6100FirstInitDone());
    QCOMPARE(done.count(), 1);
    machine->setQ6100Phase(Machine::Q6100_WAIT_FOR_INIT);
    QVERIFY(!machine->q6100FirstInitDone());
    // Three calls, three different steps: wait, ready, wait. Repeating the last phase below leaves
    // the count at 3.
    QCOMPARE(phase.count(), 3);
    QCOMPARE(done.count(), 2);
    machine->setQ6100Phase(Machine::Q6100_WAIT_FOR_INIT);
    QCOMPARE(phase.count(), 3);

    // The prompts at start-up and on leaving the menu.
    EspressoSettings *espresso = hub.configuration()->espressoSettings();
    // The prompt needs the setting on, no earlier prompt and no visit to the technician menu. The
    // steps below change one condition at a time.
    QVERIFY(!machine->promptEspressoBrewerInitOnBoot());
    espresso->setBrewerInitOnBoot(true);
    QVERIFY(machine->promptEspressoBrewerInitOnBoot());
    machine->setEspressoBrewerInitPrompted(true);
    QVERIFY(!machine->promptEspressoBrewerInitOnBoot());
    machine->setEspressoBrewerInitPrompted(false);
    machine->setTechnicianMenuVisited(true);
    // The prompted mark was cleared beforehand, so the menu visit alone is what silences the
    // prompt here.
    QVERIFY(!machine->promptEspressoBrewerInitOnBoot());
    QVERIFY(!machine->isRequestedEspressoBrewerInitAfterCloseTheDoor());
    QVERIFY(!machine->promptEspressoBrewerInitClosingMenu());
}

// A negative request is carried out in moves of at most two steps, and the rest stays pending: -5
// gives a move of -2 and leaves -3. Zero and positive requests don't move the grinder here; the
// regulation is sent and the requested value stays as it is.
void TestMachineIdentity::grinderRequests_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("move"); // 0: the regulation is sent instead
    QTest::addColumn<int>("left");

    QTest::newRow("-3 moves two steps back") << -3 << -2 << -1;
    QTest::newRow("-5 moves two steps back") << -5 << -2 << -3;
    QTest::newRow("-1 moves one step back") << -1 << -1 << 0;
    QTest::newRow("0 sends the regulation") << 0 << 0 << 0;
    QTest::newRow("2 sends the regulation") << 2 << 0 << 2;
}

void TestMachineIdentity::grinderRequests()
{
    QFETCH(int, requested);
    QFETCH(int, move);
    QFETCH(int, left);

    // The factor holds for the whole process, so the last line returns it to 1 for the tests that
    // follow.
    TimerScale::setFactor(0.01);
    Hub hub;
    Machine *machine = hub.machine();
    GrinderRegulation *regulation = machine->grinderRegulation();
    regulation->requestGrinderMovement(GrinderRegulation::Grinder2, requested);
    // The remainder is already stored when the request returns, before any message has reached the
    // board.
    QCOMPARE(regulation->values(GrinderRegulation::Grinder2).movement, left);
    Words expected;
    if (move == 0) {
        expected = { { SetParameter, VirtualDB::VDB_eRegolareMacina2, LocalOffset + VirtualDB::VDB_eRegolareMacina2 } };
    } else {
        // The expected words come from the same message builders the board object offers, so this
        // checks which messages go out and in what order: the move parameters first, the
        // switch-off after them.
        QList<CanMessage *> moves
            = hub.fixture.managed()->createGrinderMoveParameters(GrinderRegulation::Grinder2, move);
        QList<CanMessage *> off = hub.fixture.managed()->createGrinderMoveOff();
        for (CanMessage *message : moves + off)
            expected.append(canwords::withCommand(message));
        // The builders hand over ownership of the messages. They can go now, since their words
        // have been copied into the expected list.
        qDeleteAll(moves + off);
        // Checked before the event loop runs again, while the move is still in progress.
        QVERIFY(machine->erogationManager()->isGrinderMoving());
    }
    // Keeps processing events until the lists match or the time runs out. The whole list is
    // compared, so an additional message or a different order fails too.
    QTRY_COMPARE(hub.sent(), expected);
    QTRY_VERIFY(!machine->erogationManager()->isGrinderMoving());
    TimerScale::setFactor(1);
}

// Calls four services in a row and expects one message from each, in the order of the calls, then
// repeats two of them with the board marked as not configured.
void TestMachineIdentity::boardServices()
{
    Hub hub;
    Machine *machine = hub.machine();
    QVERIFY(machine->sendVDBParameter(VirtualDB::VdbDecaffeinateSwitch));
    // Too large for one 16-bit word: 70000 & 0xFFFF is 70000 - 65536 = 4464, and that is what the
    // board receives, although the call reports success.
    QVERIFY(machine->sendVDBParameter(VirtualDB::VdbFanDuration, 70000));
    QVERIFY(machine->turnOffBoilers());
    QVERIFY(machine->sendTankStatus());
    // Built here just for comparison, then deleted once its words are copied.
    CanMessage *tank = hub.fixture.managed()->createWaterTankMessage();
    Words expected { { SetParameter, 92, LocalOffset + 92 }, { SetParameter, 103, 70000 & 0xFFFF },
        { SetParameter, 255, 1 }, canwords::withCommand(tank) };
    delete tank;
    QTRY_COMPARE(hub.sent(), expected);

    // Before the board is configured nothing goes.
    hub.bench.board().clear();
    machine->erogationManager()->setActuatorBoardConfigured(false);
    QVERIFY(!machine->sendVDBParameter(VirtualDB::VdbDecaffeinateSwitch));
    QVERIFY(!machine->turnOffBoilers());
    // A plain wait is needed here. A retrying comparison with an empty list would succeed at once,
    // before a late message could arrive.
    QTest::qWait(50);
    QCOMPARE(hub.sent(), Words {});
}

void TestMachineIdentity::decaffeinateSwitch()
{
    Hub hub;
    Machine *machine = hub.machine();
    QSignalSpy changed(machine, &Machine::decaffeinateSwitchChanged);
    // A new machine starts with SwitchOff, so this is no change: the setter returns false and the
    // signal stays silent.
    QVERIFY(!machine->setDecaffeinateSwitch(Machine::SwitchOff));
    QCOMPARE(machine->decaffeinateSwitchString(), QString());
    QList<QPair<Machine::DecafSwitch, QString>> const texts { { Machine::SwitchOn, "Decaffeinate switch open" },
        { Machine::SwitchActive, "Decaffeinate switch active" },
        { Machine::SwitchNeedClose, "please close Decaffeinate switch" }, { Machine::SwitchReset, "" } };
    for (auto const &text : texts) {
        QVERIFY(machine->setDecaffeinateSwitch(text.first));
        QCOMPARE(machine->property("decaffeinateSwitchString").toString(), text.second);
    }
    // One for each entry of the table; the refused SwitchOff at the start is not counted.
    QCOMPARE(changed.count(), 4);
    // A reset switches it off and always sends the board's value.
    machine->resetDecaffeinateSwitch();
    QCOMPARE(machine->decaffeinateSwitch(), Machine::SwitchOff);
    QCOMPARE(changed.count(), 5);
    // Already off, so there is no further signal, but the message goes out again. That makes two
    // equal messages in the list below, and none from the setter calls before.
    machine->resetDecaffeinateSwitch();
    QCOMPARE(changed.count(), 5);
    QTRY_COMPARE(
        hub.sent(), (Words { { SetParameter, 92, LocalOffset + 92 }, { SetParameter, 92, LocalOffset + 92 } }));
}

// The fan follows the near-trip-point input, but only while management is on in the settings. The
// count runs through the whole test: on, off, on, off gives 4.
void TestMachineIdentity::cpuFan()
{
    Hub hub;
    Machine *machine = hub.machine();
    MachineSettings *settings = hub.configuration()->machineSettings();
    QSignalSpy fan(machine, &Machine::isCPUFanOnChanged);
    LogCatcher catcher;

    // Management off: nothing follows the temperature.
    settings->setIsCPUFanManagementOn(false);
    machine->inputsCheck()->setIsCPUTempNearTripPoint(true);
    QVERIFY(!machine->isCPUFanOn());
    QCOMPARE(fan.count(), 0);

    settings->setIsCPUFanManagementOn(true);
    // The input is still true from above, so the handler is called directly to evaluate it again
    // under the new setting.
    machine->cpuTempNearTripPointOnChanged();
    QVERIFY(machine->isCPUFanOn());
    QCOMPARE(fan.count(), 1);
    QVERIFY(catcher.contains("CPU Fan : On", LogLevel::Event));
    QVERIFY(catcher.contains(" m_inputsCheck.isCPUTempNearTripPoint(): true", LogLevel::Warning));
    // No direct call this time: the change of the input alone reaches the machine and stops the
    // fan.
    machine->inputsCheck()->setIsCPUTempNearTripPoint(false);
    QVERIFY(!machine->isCPUFanOn());
    QVERIFY(catcher.contains("CPU Fan : Off", LogLevel::Event));

    // A fan left on is switched off once management is off.
    machine->inputsCheck()->setIsCPUTempNearTripPoint(true);
    QVERIFY(machine->isCPUFanOn());
    settings->setIsCPUFanManagementOn(false);
    // With management off, the handler turns the fan off even though the input still reports true.
    machine->cpuTempNearTripPointOnChanged();
    QVERIFY(!machine->isCPUFanOn());
    QCOMPARE(fan.count(), 4);
}

void TestMachineIdentity::smallServices()
{
    Hub hub;
    Machine *machine = hub.machine();
    // The speed is passed in hundredths: 250 is read back as 2.5. Zero is accepted with true but
    // leaves the stored value alone, and the other speeds keep theirs.
    QVERIFY(machine->setFlowSpeed(Machine::InstantSpeed, 250));
    QCOMPARE(machine->flowSpeed(Machine::InstantSpeed).value(), 2.5f);
    QVERIFY(machine->setFlowSpeed(Machine::InstantSpeed, 0));
    QCOMPARE(machine->flowSpeed(Machine::InstantSpeed).value(), 2.5f);
    QCOMPARE(machine->flowSpeed(Machine::Grinder1Speed).value(), 3.0f);

    hub.configuration()->machineSettings()->setDisplayBacklight(73);
    using E = EnergySavingSettings;
    // Only the first level takes the backlight from the settings, 73 here. The other three give
    // constant values of 10, 0 and 100.
    QCOMPARE(machine->getBrightnessValueFromEnum(E::DisplayConstrast(0)), 73);
    QCOMPARE(machine->getBrightnessValueFromEnum(E::DisplayConstrast(1)), 10);
    QCOMPARE(machine->getBrightnessValueFromEnum(E::DisplayConstrast(2)), 0);
    QCOMPARE(machine->getBrightnessValueFromEnum(E::DisplayConstrast(3)), 100);

    // Failures from outside, updated at once.
    machine->onPaymentInitializationDone(false);
    machine->handleDodivevavConnectionChanged(false);
    // For both handlers false raises the failure and true removes it. The list being empty
    // afterwards shows that nothing else was active.
    QVERIFY(machine->activeFailures().contains(F::FailurePaymentInitializationFailed));
    QVERIFY(machine->activeFailures().contains(F::FailureDodivevavDisconnected));
    machine->onPaymentInitializationDone(true);
    machine->handleDodivevavConnectionChanged(true);
    QVERIFY(machine->activeFailures().isEmpty());

    QSignalSpy exited(machine, &Machine::screensaverExited);
    machine->onScreensaverExited();
    QCOMPARE(exited.count(), 1);
}

// Covers when the code is active and whether the payment runs as an external vend, then the text
// of the code itself. The last argument of the active signal is compared along with the getter.
void TestMachineIdentity::selectionQrCode()
{
    BeverageFixture fixture;
    Machine *machine = fixture.machine();
    Configuration *configuration = fixture.configuration();
    QSignalSpy active(machine, &Machine::isSelectionQrCodeActiveChanged);

    // The QR code mode sets the external vend; the code is active while the machine takes money.
    configuration->physicalMachine()->setHasCoin(true);
    // The machine follows the mode once the configuration is announced.
    configuration->generalSettings()->setQrcodeMode(GeneralSettings::QRCodeOn);
    QVERIFY(fixture.payment()->externalVend());
    // Setting the coin device before the mode announced nothing; the one signal comes with the
    // mode.
    QCOMPARE(active.count(), 1);
    QCOMPARE(active.last().first().toBool(), true);
    configuration->physicalMachine()->setHasCoin(false);
    QVERIFY(!machine->isSelectionQrCodeActive());
    configuration->physicalMachine()->setHasCoin(true);
    // Mode off: the external vend follows the Tivra switch.
    configuration->generalSettings()->setQrcodeMode(GeneralSettings::QRCodeOff);
    machine->onSelectionQrCodeModeChanged();
    // Tivra is off at this point, so external vend is off too.
    QVERIFY(!fixture.payment()->externalVend());
    QCOMPARE(active.last().first().toBool(), false);
    zttools::envvar::EnvVars::Tivra.set(true);
    machine->onSelectionQrCodeModeChanged();
    // The switch is reset before the check on purpose: the handler has already passed its result
    // to the payment, which keeps it until the handler runs again.
    zttools::envvar::EnvVars::Tivra.set(false);
    QVERIFY(fixture.payment()->externalVend());
    // Without a configuration the answer is no.
    fixture.recipes().environment()->configurationManager()->installConfiguration(nullptr);
    machine->onSelectionQrCodeModeChanged();
    QCOMPARE(active.last().first().toBool(), false);
    QVERIFY(!machine->isSelectionQrCodeActive());
    // The local pointer was kept for this, because the manager no longer holds the configuration
    // after the nullptr.
    fixture.recipes().environment()->configurationManager()->installConfiguration(configuration);

    // The code is valid once a connectivity service gave it its data; each change of its text is announced.
    QSignalSpy code(machine, &Machine::selectionQrCodeChanged);
    // The machine hands out the abstract type, and setting the data needs the concrete one. The
    // cast gives null for another type, hence the check before use.
    auto *selection = qobject_cast<SelectionQrCode *>(machine->selectionQrCode());
    QVERIFY(selection);
    QVERIFY(!selection->isValid());
    selection->setSelectionData(7, QStringLiteral("https://pay.example.com/link"));
    QVERIFY(machine->selectionQrCode()->isValid());
    QString const first = machine->selectionQrCode()->data();
    // The link is followed by a question mark, so the selection's data is appended as a query and
    // only the beginning is compared.
    QVERIFY(first.startsWith(QStringLiteral("https://pay.example.com/link?")));
    QCOMPARE(code.count(), 1);
    // Without a user-selection manager there is no product to link: nothing changes.
    machine->generateSelectionQrCode();
    QCOMPARE(machine->selectionQrCode()->data(), first);
    QCOMPARE(code.count(), 1);
    QVERIFY(!machine->isReceiptQrCodeAvailable());
}

// The directory outside exists and can be written to, so the false result comes from its location.
// The export to the stick at the end shows that the same machine can produce the file.
void TestMachineIdentity::refusedExportPath()
{
    ExportFixture fixture;
    QVERIFY(fixture.isReady());
    QTemporaryDir outside;
    Machine *machine = fixture.recipes().machine();
    QVERIFY(!machine->exportSelectionNumberFile(outside.path()));
    // A refusal must also leave nothing behind, not even an empty file.
    QVERIFY(QDir(outside.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(machine->exportSelectionNumberFile(fixture.stick()));
}

// Runs the tests with a QCoreApplication, which gives the event loop that the waiting comparisons
// need but no GUI. The moc file is included below because a class with Q_OBJECT is defined in this
// source file.
QTEST_GUILESS_MAIN(TestMachineIdentity)
#include "tst_machineidentity.moc"
