/*
 * Checks the messages the protocol builds for the actuator board by turning each into a line of
 * text and comparing lists, so content, number and order all count. Builders return heap messages;
 * take() formats and deletes them, and parametersOf() reduces a long start-up list to its
 * SetParameter numbers. init() makes a new machine for each case or row, with the main options
 * off, and a case then switches on what it needs before it calls a builder. The later tests run
 * the whole of createInitParameters() and look for the blocks that options and failures add.
 */
#include "LogCatcher.h"
#include "VeltaMiravelFixture.h"

#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"
#include "machine/Failure.h"
#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "canbus/CanMessage.h"

#include "LogLevel.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

using IO = InputsOutputs;
using V = VirtualDB;
using F = FailureCommonList;
using Protocol = ErogationProtocolSirkoTouchVeltaMiravel;

namespace {

// One entry per message: the command, a colon and the words.
QString line(CanMessage const *message)
{
    QStringList words;
    // The bound keeps both bytes of a word inside the data: four bytes give offsets 0 and 2, a
    // single trailing byte is left out, and empty data gives no words.
    for (int i = 0; i + 1 < message->dataSize(); i += 2)
        words.append(QString::number(message->dataUnsignedShortAt(i)));
    // Parameter 103 with value 70 reads 3:103,70; a message without data keeps its colon, as in
    // 16: for the inputs request.
    return QString::number(message->command()) + QLatin1Char(':') + words.join(QLatin1Char(','));
}

// Takes ownership of the messages: the caller's pointers are dangling after the call and only the
// text remains.
QStringList take(QList<CanMessage *> messages)
{
    QStringList lines;
    for (CanMessage const *message : messages)
        lines.append(line(message));
    qDeleteAll(messages);
    return lines;
}

// Null stands for a builder that had nothing to send and becomes an empty list, which the tea
// brewer commands rely on.
QStringList take(CanMessage *message) { return message ? take(QList<CanMessage *> { message }) : QStringList(); }

// The words of a SetParameter with the parameter and value.
QString set(int parameter, int value) { return QStringLiteral("3:%1,%2").arg(parameter).arg(value); }

// The number the board knows an output by in the current hardware environment. NoInput means there
// is none, and grinderMovement() then expects no message for it.
int digital(IO::InputsOutputsUUID output) { return gHardwareEnv->actuatorBoardDigitalIO(output); }

// The parameters a list carries, in order, SetParameter messages only.
QList<int> parametersOf(QStringList const &lines)
{
    QList<int> parameters;
    for (QString const &entry : lines) {
        // The colon matters: layout messages begin with 35 and would pass a test for the digit
        // alone. From 3:103,70 the code takes what lies between colon and comma, 103.
        if (entry.startsWith(QLatin1String("3:")))
            parameters.append(entry.mid(2).section(QLatin1Char(','), 0, 0).toInt());
    }
    return parameters;
}

using Builder = std::function<QStringList(Protocol &)>;

} // namespace

// Lets the function type travel through a test data column, which stores its values as variants.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Builder)

// The machine family's board parameter, machine-settings, layout, output, input and special-recipe messages,
// and the start-up list. Without a local virtual database every local value reads 0.
class TestVeltaMiravelParameters : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void messages_data();
    void messages();
    void localValue();
    void machineType_data();
    void machineType();
    void grinderMovement_data();
    void grinderMovement();
    void startUpList();
    void startUpFailures();
    void startUpOptionalBlocks_data();
    void startUpOptionalBlocks();

private:
    // Replaced for each case and row, so options set in one do not reach the next.
    std::unique_ptr<VeltaMiravelFixture> m_fixture;
};

// A machine without options and without instant boost, unless the case says otherwise.
void TestVeltaMiravelParameters::init()
{
    m_fixture = std::make_unique<VeltaMiravelFixture>();
    PhysicalMachine *physical = m_fixture->physical();
    physical->setHasBrewer1(false);
    physical->setHasInstantBoiler(false);
    physical->setHasTeaBrewer(false);
    physical->setHasTossaniBrewer(false);
    // With boost on the first instant, parameter 13 would carry an extra flag and the rows that
    // expect the bare configuration word would fail.
    m_fixture->configuration()->machineSettings()->setBoostInstantType(MachineSettings::BoostOffInstant);
}

void TestVeltaMiravelParameters::cleanup() { m_fixture.reset(); }

void TestVeltaMiravelParameters::messages_data()
{
    // Rows are made before init() runs, when no fixture exists yet. A row therefore keeps a
    // function, and messages() gives it the protocol later.
    QTest::addColumn<Builder>("builder");
    QTest::addColumn<QStringList>("expected");

    // Taking the lambda as a Builder converts it first; streamed directly it would have its own
    // type and not match the column.
    auto row
        = [](char const *name, Builder builder, QStringList expected) { QTest::newRow(name) << builder << expected; };
    // The type word of a machine without options, the same as in the first row of
    // machineType_data().
    int const type = 0x3080;
    row("machine settings, second and third swapped",
        [](Protocol &p) { return take(p.createSetMachineMessage(1, 2, 3, 4, 5)); }, { "5:1,3,2,4,5" });
    // The second argument comes first, then a fixed 0, then the first argument.
    row("layout", [](Protocol &p) { return take(p.createSetLayoutMessage(7, 9)); }, { "35:9,0,7" });
    row("set parameter", [](Protocol &p) { return take(p.createSetParameterMessage(V::VdbFanDuration, 70)); },
        { set(103, 70) });
    // No value is given, so the local one is read; without a database that is 0.
    row("local parameter", [](Protocol &p) { return take(p.createSetParameterMessage(V::VdbFanDuration)); },
        { set(103, 0) });
    row("inputs request, mode not sent",
        [](Protocol &p) { return take(p.encodeGetInputsCommand(InputsCheck::InputsReadingMode(1))); }, { "16:" });
    row("menu state on", [](Protocol &p) { return take(p.encodeSendCPUInMenuState(true)); }, { set(3, 1) });
    row("menu state off", [](Protocol &p) { return take(p.encodeSendCPUInMenuState(false)); }, { set(3, 0) });
    row("layout parameters", [](Protocol &p) { return take(p.encodeSendLayoutParameters(4)); },
        { QStringLiteral("35:4,0,%1").arg(type) });
    // The temperatures change places as in the first row, 85 before 95. The arguments 1 to 4
    // appear in neither message, and parameter 13 follows as a second one.
    row("boiler parameters", [](Protocol &p) { return take(p.encodeSendBoilerParameters(95, 85, 1, 2, 3, 4, 190)); },
        { QStringLiteral("5:%1,85,95,0,190").arg(type), set(13, TestVeltaMiravelProtocol::MachineConfigurationWord) });
    // The arguments go out in the order given, but to parameters 55, 54, 6 and 220, so a swapped
    // pair would show here.
    row("boiler thresholds", [](Protocol &p) { return take(p.encodeSendBoilerThresholdParametrs(1, 2, 3, 4)); },
        { set(55, 1), set(54, 2), set(6, 3), set(220, 4) });
    // Parameter 28 starts the calibration with 13 or 14, depending on the grinder, and ends it
    // with 0. The measured value goes to parameter 8 or 9 instead.
    row("grinder calibration start, first",
        [](Protocol &p) { return take(p.encodeStartGrinderCalibration(CanZt::Grinder(0))); }, { set(28, 13) });
    row("grinder calibration start, other",
        [](Protocol &p) { return take(p.encodeStartGrinderCalibration(CanZt::Grinder(1))); }, { set(28, 14) });
    row("grinder calibration end", [](Protocol &p) { return take(p.encodeFinishGrinderCalibration()); },
        { set(28, 0) });
    row("grinder calibration value, first",
        [](Protocol &p) { return take(p.encodeSendNewGrinderCalibrationToAB(CanZt::Grinder(0), 33)); }, { set(8, 33) });
    row("grinder calibration value, other",
        [](Protocol &p) { return take(p.encodeSendNewGrinderCalibrationToAB(CanZt::Grinder(1), 34)); }, { set(9, 34) });
    row("cup carrier to cup drop",
        [](Protocol &p) { return take(p.encodeMoveCupCarrier(Protocol::CupCarrierInCupDropPosition)); }, { "10:47" });
    row("cup carrier to dispensing",
        [](Protocol &p) { return take(p.encodeMoveCupCarrier(Protocol::CupCarrierInDispensigPosition)); }, { "10:48" });
    // A position other than the two known ones still gives a command 10 message, but with no
    // words.
    row("cup carrier elsewhere",
        [](Protocol &p) { return take(p.encodeMoveCupCarrier(Protocol::CupCarrierPosition(5))); }, { "10:" });
    row("air-break emptying", [](Protocol &p) { return take(p.createManualAirBreakEmptyCommand(false)); },
        { "6:12,0,0", "10:42" });
    row("stirrer and sugar", [](Protocol &p) { return take(p.createInitStirrerSugarParameters()); },
        { set(105, 300), set(106, 300), set(104, 10) });
    row("vacuum", [](Protocol &p) { return take(p.createInitVacuumParameters()); }, { set(455, 1) });
    row("fan", [](Protocol &p) { return take(p.createInitFanParameters()); },
        { set(13, TestVeltaMiravelProtocol::MachineConfigurationWord), set(103, 0) });
    row("fan with boost on the first instant",
        [](Protocol &p) {
            // Goes through the global environment because the function receives the protocol only.
            // It must come before the builder call, which reads the setting.
            gCoreEnv->configuration()->machineSettings()->setBoostInstantType(MachineSettings::BoostOnFirstInstant);
            return take(p.createInitFanParameters());
        },
        { set(13, TestVeltaMiravelProtocol::MachineConfigurationWord | TestVeltaMiravelProtocol::BoostFlag),
            set(103, 0) });
    row("syrup", [](Protocol &p) { return take(p.createInitSyrupParameters()); },
        { set(217, 1), set(158, 0), set(159, 0), set(160, 0), set(161, 0) });
    row("branch pipe", [](Protocol &p) { return take(p.createInitBranchPipeParameters()); },
        { set(156, 0), set(157, 0), set(212, 0) });
    // The numbers run from 297 to 309 with 307 and 308 left out, then jump to 373.
    row("tea brewer, without 307 and 308", [](Protocol &p) { return take(p.createInitTeaBrewerParameters()); },
        { set(297, 0), set(298, 0), set(299, 0), set(300, 0), set(301, 0), set(302, 0), set(303, 0), set(304, 0),
            set(305, 0), set(306, 0), set(309, 0), set(373, 0) });
    // The numbers are not ascending; the comparison holds the builder to this order.
    row("automatic grinders", [](Protocol &p) { return take(p.createAutomaticGrinderParameters()); },
        { set(177, 0), set(178, 0), set(206, 0), set(207, 0), set(174, 0), set(175, 0) });
    row("boost without Tossani", [](Protocol &p) { return take(p.encodeBoostMessage()); }, { set(126, 0) });
    // The start number is the word of the closing command 10 and also affects the command 6
    // message: 11 goes with 8, 6 goes with 12.
    row("special test recipe, start 11",
        [](Protocol &p) { return take(p.encodeSpecialTestRecipe(false, 1, false, false, 11)); },
        { "6:8,0,0", "10:11" });
    row("special test recipe, start 6",
        [](Protocol &p) { return take(p.encodeSpecialTestRecipe(false, 1, false, false, 6)); }, { "6:12,0,0", "10:6" });
    // With the cup asked for, parameter 142 goes out first and carries the second argument. The
    // rows above pass false and have no such message.
    row("special test recipe, cup and stirrer",
        [](Protocol &p) { return take(p.encodeSpecialTestRecipe(true, 2, true, true, 0)); },
        { set(142, 2), "6:11,0,0", "10:0" });
    row("special recipe, cup", [](Protocol &p) { return take(p.encodeSpecialRecipe(Protocol::TestRecipeCup, 0, 1)); },
        { set(142, 1), "6:14,0,0", "10:0" });
    row("special recipe, stirrer",
        [](Protocol &p) { return take(p.encodeSpecialRecipe(Protocol::TestRecipeStirrer, 0, 1)); },
        { "6:13,0,0", "10:0" });
    row("special recipe, nozzle",
        [](Protocol &p) { return take(p.encodeSpecialRecipe(Protocol::TestRecipeMovableNozzle, 5, 1)); },
        { "6:8,0,0", "10:5" });
    // Nothing is built here, so the expected list is empty.
    row("tea brewer command without tea brewer", [](Protocol &p) { return take(p.createTeaBrewerCommand(4, 5)); }, {});
}

void TestVeltaMiravelParameters::messages()
{
    QFETCH(Builder, builder);
    QFETCH(QStringList, expected);
    QCOMPARE(builder(m_fixture->protocol), expected);
}

// A parameter without a value travels with the one the local virtual database holds, and the read is logged.
void TestVeltaMiravelParameters::localValue()
{
    // Replaces the missing database, so the value now comes from the machine settings: the 70 set
    // below returns as parameter 6.
    m_fixture->machine()->setLocalVirtualDatabase(std::make_unique<VeltaMiravelTamberLocalVirtualDatabase>());
    m_fixture->configuration()->machineSettings()->setBoilerEspressoMinTemperature(70);
    LogCatcher catcher;
    QCOMPARE(
        take(m_fixture->protocol.createSetParameterMessage(V::VdbTemperatureLowerLimit)), QStringList { set(6, 70) });
    // Exactly one line: the value is read once for one message.
    QCOMPARE(catcher.count(QStringLiteral("VDBReadLocalValue Parameter: 6 return:  70"), LogLevel::Debug), 1);
}

void TestVeltaMiravelParameters::machineType_data()
{
    QTest::addColumn<bool>("instant");
    QTest::addColumn<bool>("brewer1");
    QTest::addColumn<bool>("tossani");
    QTest::addColumn<bool>("tea");
    QTest::addColumn<int>("tank");
    QTest::addColumn<bool>("multicup");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("remote");

    QTest::newRow("no option") << false << false << false << false << 0 << false << 0x3080 << 0;
    // The Tossani brewer does not just add a bit to 0x3080: 0x2000 goes, 0x4000 and 0x4 come,
    // which makes 0x5084.
    QTest::newRow("Tossani brewer only") << false << false << true << false << 0 << false << 0x5084 << 0;
    // The options add their bits to the base, 0x3883 in all.
    QTest::newRow("instant, brewer and tea brewer")
        << true << true << false << true << 2 << true << (0x3080 | 0x1 | 0x2 | 0x800) << 34;
}

void TestVeltaMiravelParameters::machineType()
{
    QFETCH(bool, instant);
    QFETCH(bool, brewer1);
    QFETCH(bool, tossani);
    QFETCH(bool, tea);
    QFETCH(int, tank);
    QFETCH(bool, multicup);
    QFETCH(int, type);
    QFETCH(int, remote);

    PhysicalMachine *physical = m_fixture->physical();
    physical->setHasInstantBoiler(instant);
    physical->setHasBrewer1(brewer1);
    physical->setHasTossaniBrewer(tossani);
    physical->setHasTeaBrewer(tea);
    physical->setHasMulticup(multicup);
    m_fixture->configuration()->machineSettings()->setTank(MachineSettings::Tank(tank));
    Protocol &protocol = m_fixture->protocol;
    QCOMPARE(protocol.createMachineType(), type);
    // The overload with explicit flags must agree with the one that reads the machine. Three
    // further flags are true in each row, yet the result is still the expected type.
    QCOMPARE(protocol.createMachineType(brewer1, instant, true, tea, true, true, tossani), type);
    QCOMPARE(protocol.createMachineRemoteDevicesConfiguration(), remote);
    MachineSettings *settings = m_fixture->configuration()->machineSettings();
    // The instant temperature precedes the espresso one, the same order as in the boiler
    // parameters.
    QCOMPARE(take(protocol.createWaterTankMessage()),
        QStringList { QStringLiteral("5:%1,%2,%3,%4,190")
                          .arg(type)
                          .arg(settings->instantSettings()->boilerInstantTemperature())
                          .arg(settings->boilerEspressoTemperature())
                          .arg(remote) });
    // With a tea brewer the command sets parameter 310 to 1; without one the builder gives null
    // and take() an empty list.
    QCOMPARE(take(protocol.createTeaBrewerCommand(1, 2)), tea ? QStringList { set(310, 1) } : QStringList());
}

void TestVeltaMiravelParameters::grinderMovement_data()
{
    QTest::addColumn<int>("grinder");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("twoGrinders");

    // The sign of the steps is the direction: above zero closes, below zero opens, and zero must
    // produce no message at all.
    QTest::newRow("zero steps") << 0 << 0 << true;
    QTest::newRow("first grinder closes") << 0 << 3 << false;
    QTest::newRow("first grinder opens, two grinders") << 0 << -2 << true;
    QTest::newRow("second grinder closes, two grinders") << 1 << 1 << true;
}

void TestVeltaMiravelParameters::grinderMovement()
{
    QFETCH(int, grinder);
    QFETCH(int, steps);
    QFETCH(bool, twoGrinders);

    if (twoGrinders) {
        // A second espresso canister makes the second grinder.
        m_fixture->physical()->setHasBrewer1(true);
        m_fixture->physical()->setHasTossaniBrewer(false);
        m_fixture->addPump(
            IO::EspressoPump, IO::IOValveBoilerEspresso, Pump::EspressoCycle, IO::NoInput, IO::EspressoBoiler);
        // Names the pump added just above as its own, so the pump is created first.
        m_fixture->addCanister(IO::IOEspresso2Output, IO::EspressoPump, Canister::Espresso2Canister, 15);
    }
    // Confirms that the setup gave the number of grinders the row is about, before any message is
    // compared.
    QCOMPARE(m_fixture->physical()->has2Grinder(), twoGrinders);
    Protocol &protocol = m_fixture->protocol;
    // Built at run time because the output numbers depend on the hardware model.
    QStringList expected;
    auto output = [&expected](IO::InputsOutputsUUID io, int value) {
        if (digital(io) != IO::NoInput)
            expected.append(QStringLiteral("14:%1,%2").arg(digital(io)).arg(value));
    };
    if (steps != 0) {
        // Follows grinder and direction: grinder 0 with -2 steps gives the open output of the
        // first grinder.
        IO::InputsOutputsUUID const motor = grinder == 0 ? (steps > 0 ? IO::IOGrinder1Close : IO::IOGrinder1Open)
                                                         : (steps > 0 ? IO::IOGrinder2Close : IO::IOGrinder2Open);
        // With two grinders the switch output goes on before the motor. One closing step of the
        // second grinder gives its switch, its close output, 3:115,81 and then 10:3.
        if (twoGrinders)
            output(IO::InputsOutputsUUID(protocol.getGrinderSwitch(motor)), 1);
        output(motor, 1);
        // Sent for closing only. The 3 in 10:3 is not the step count, as the row with one step
        // expects the same text.
        if (steps > 0)
            expected << set(115, 80 + grinder) << "10:3";
    }
    QCOMPARE(take(protocol.createGrinderMoveParameters(GrinderRegulation::GrinderNumber(grinder), steps)), expected);

    // Switching off does not depend on the movement before: parameter 115 returns to 80 and the
    // outputs are then cleared in a fixed order, both directions and both switches with two
    // grinders.
    QStringList off { set(115, 80) };
    expected.clear();
    output(IO::IOGrinder1Close, 0);
    output(IO::IOGrinder1Open, 0);
    if (twoGrinders) {
        for (IO::InputsOutputsUUID io :
            { IO::IOGrinder2Close, IO::IOGrinder2Open, IO::IOSwitchGrinder2, IO::IOSwitchGrinder1 })
            output(io, 0);
    }
    QCOMPARE(take(protocol.createGrinderMoveOff()), off + expected);
    QCOMPARE(protocol.getGrinderSwitch(IO::IOGrinder3Open), int(IO::IOSwitchGrinder3));
    // An output that belongs to no grinder has no switch, which is reported as NoInput.
    QCOMPARE(protocol.getGrinderSwitch(IO::IOSoluble1Output), int(IO::NoInput));
}

void TestVeltaMiravelParameters::startUpList()
{
    PhysicalMachine *physical = m_fixture->physical();
    // Spelled out although init() sets some of them, because the exact list below holds only with
    // all these options off.
    physical->setHasBrewer1(false);
    physical->setHasTossaniBrewer(false);
    physical->setHasSyrupMode(PhysicalMachine::SyrupOFF);
    physical->setHasNewFenzoStirrer(false);
    physical->setHasDualStirrer(false);
    physical->setHasTeaBrewer(false);
    physical->setHasMulticup(false);
    physical->setHasVacuum(false);
    QStringList const lines = take(m_fixture->protocol.createInitParameters());
    int const word = TestVeltaMiravelProtocol::MachineConfigurationWord;
    // Masks, supply voltage, boiler emptying, boost, configuration, end time and the fixed values, chiller, fan,
    // the model's cup sensor, its cup dispenser, branch pipe, layout, boiler parameters and the UV-C light.
    QCOMPARE(parametersOf(lines),
        (QList<int> { 148, 149, 150, 56, 216, 126, 13, 38, 192, 197, 198, 199, 200, 79, 13, 103, 12, 7, 210, 156, 157,
            212, 13, 437 }));
    // The index counts all messages, not just SetParameter ones. It agrees with the list above
    // because nothing else is sent before this point.
    QCOMPARE(lines.at(4), set(216, 0));
    QCOMPARE(lines.at(8), set(192, 300));
    QVERIFY(lines.contains(set(13, word)));
    // The pattern has to match the whole entry, hence the trailing wildcard. A missing entry gives
    // -1, and the check below then ends the case before the index is used.
    int const layout = lines.indexOf(QRegularExpression(QStringLiteral("35:.*")));
    QVERIFY(layout > 0);
    QVERIFY(lines.at(layout + 1).startsWith(QLatin1String("5:")));
    QVERIFY(lines.at(layout + 1).endsWith(QLatin1String(",190")));
}

void TestVeltaMiravelParameters::startUpFailures()
{
    Machine *machine = m_fixture->machine();
    QList<HardwareEnvironment::MachineModel> const models { gHardwareEnv->machineModel() };
    auto add = [&](F::FailureID id, bool available, bool shared, bool active) {
        // The machine may already have this failure, in which case it is reused and only its
        // model, sharing and state are set.
        Failure *failure
            = machine->failure(id) ? machine->failure(id) : machine->addFailure(id, QStringLiteral("F%1").arg(int(id)));
        failure->appendMachineModel(available ? models : QList<HardwareEnvironment::MachineModel>());
        failure->setIsSharedWithActuatorBoard(shared);
        machine->setFailureState(id, active ? 1 : 0, true);
    };
    // The first two failures meet all three conditions; each of the other three lacks exactly one,
    // so a condition that is ignored adds its failure to the result.
    add(F::FailureEmptyWater, true, true, true);
    add(F::FailureVacuumPressureBlocked, true, true, true);
    add(F::FailureMixer1, true, false, true);
    add(F::FailureMixer2, false, true, true);
    add(F::FailureMixer3, true, true, false);
    QList<int> const parameters = parametersOf(take(m_fixture->protocol.createInitParameters()));
    QList<int> failures;
    for (int parameter : parameters) {
        // Failure numbers begin at this offset, which separates them from the ordinary parameters
        // in the same list.
        if (parameter >= V::VdbFailureOffset)
            failures.append(parameter);
    }
    // Only the available, active, shared ones; the blocked vacuum pressure is sent as the vacuum pressure.
    QCOMPARE(failures, (QList<int> { F::FailureEmptyWater, F::FailureVacuumPressure }));
    // The identifiers alone do not show the difference: the blocked pressure uses the number of
    // the plain one and is told apart by its value 2.
    QVERIFY(take(m_fixture->protocol.createInitParameters()).contains(set(F::FailureVacuumPressure, 2)));
}

void TestVeltaMiravelParameters::startUpOptionalBlocks_data()
{
    QTest::addColumn<QString>("option");
    // One parameter stands for its whole block: messages of that block are present if this number
    // is.
    QTest::addColumn<int>("parameter");

    QTest::newRow("syrup") << "syrup" << 217;
    QTest::newRow("stirrer") << "stirrer" << 105;
    QTest::newRow("tea brewer") << "tea brewer" << 297;
    QTest::newRow("vacuum") << "vacuum" << 455;
    QTest::newRow("espresso brewer") << "brewer" << 180;
    QTest::newRow("110 V installation in quote") << "110" << 408;
}

void TestVeltaMiravelParameters::startUpOptionalBlocks()
{
    QFETCH(QString, option);
    QFETCH(int, parameter);

    PhysicalMachine *physical = m_fixture->physical();
    physical->setHasBrewer1(false);
    physical->setHasTossaniBrewer(false);
    physical->setHasSyrupMode(PhysicalMachine::SyrupOFF);
    physical->setHasNewFenzoStirrer(false);
    physical->setHasTeaBrewer(false);
    physical->setHasVacuum(false);
    m_fixture->machine()->setSupplyVoltage(230);
    // The same machine is checked before and after the change, so the parameter's appearance is
    // due to the option alone.
    QVERIFY(!parametersOf(take(m_fixture->protocol.createInitParameters())).contains(parameter));
    // The last branch takes any name not listed, so a new row in the data needs its own branch
    // here or it would just lower the supply voltage.
    if (option == "syrup")
        physical->setHasSyrupMode(PhysicalMachine::SyrupMode(1));
    else if (option == "stirrer")
        physical->setHasNewFenzoStirrer(true);
    else if (option == "tea brewer")
        physical->setHasTeaBrewer(true);
    else if (option == "vacuum")
        physical->setHasVacuum(true);
    else if (option == "brewer")
        physical->setHasBrewer1(true);
    else
        m_fixture->machine()->setSupplyVoltage(110);
    QVERIFY(parametersOf(take(m_fixture->protocol.createInitParameters())).contains(parameter));
}

QTEST_GUILESS_MAIN(TestVeltaMiravelParameters)
#include "tst_veltamiravelparameters.moc"
