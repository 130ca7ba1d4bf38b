/*
 * Checks how the family's protocol picks the next component to test and which words and masks it
 * builds for the board. Most tests fill a local fixture with pumps and canisters, then put
 * questions to its protocol; the payment test loads a configuration instead. The sequencing calls
 * take the current item and return its successor, with "no output" or a null device both starting
 * and ending a round. Commands are compared as lists of id and value pairs, so the sending order
 * counts as much as the values. Board numbers and the dry sugar flag live in the settings behind
 * hardwareSettings() and have to be in place before the protocol is asked.
 */
#include "CanWords.h"
#include "ConfigurationGroupFixture.h"
#include "ConfigurationManagerFixture.h"
#include "PhysicalMachineBuilder.h"
#include "TestCoreSettings.h"
#include "VeltaMiravelFixture.h"

#include "configuration/ConfigurationManager.h"
#include "configuration/PhysicalMachine.h"
#include "payment/Payment.h"
#include "payment/devices/AbstractPaymentDevice.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include "ActuatorBoardSettings.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "VirtualDB.h"

#include <QTest>

using IO = InputsOutputs;
using P = AbstractErogationProtocol;
using Words = QList<QList<int>>;
using Outputs = QList<int>;

namespace {

// Walks a sequence from none until none again (at most ten steps).
Outputs walk(std::function<IO::InputsOutputsUUID(IO::InputsOutputsUUID)> const &next)
{
    Outputs made;
    // Asking with NoInput yields the first element. NoInput as the answer means there is nothing
    // to test, and the result stays empty.
    IO::InputsOutputsUUID current = next(IO::NoInput);
    // The size limit turns a sequence that never returns to NoInput into a failed comparison
    // instead of an endless loop.
    while (current != IO::NoInput && made.size() < 10) {
        made.append(int(current));
        current = next(current);
    }
    return made;
}

// Gives the fixture a subtype that belongs to the model under test. Models without a case of their
// own get the NewFenzo subtype, so a row with a further model needs a case here.
HardwareSettings::MachineModelSubtype subtypeOf(HardwareEnvironment::MachineModel model)
{
    switch (model) {
    case HardwareEnvironment::VeltaMiravel:
        return HardwareSettings::SubtypeVeltaMiravelStd;
    case HardwareEnvironment::Tamber:
        return HardwareSettings::SubtypeTamberTossani;
    default:
        return HardwareSettings::SubtypeNewFenzoStd;
    }
}

// The model's board table maps the machine outputs 51 to 99 to the board numbers 11 to 59; rows add their own.
void mapOutput(int output, int board) { hardwareSettings()->actuatorBoard()->addIO(IO::InputsOutputsUUID(output), board); }

} // namespace

// The machine family's sequencing of the component tests: motor orders and availability, motor and syrup
// commands, bit positions and output masks, the test dispensings of a recipe.
class TestFamilyTestSequencing : public QObject
{
    Q_OBJECT

private slots:
    void mixerOrder();
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs the latter once
    // per row; renaming one without the other breaks the pair.
    void doserOrder_data();
    void doserOrder();
    void motorCommands_data();
    void motorCommands();
    void syrupCommands_data();
    void syrupCommands();
    void bitPositions_data();
    void bitPositions();
    void masks();
    void noOutputIsNoBit();
    void availableTests();
    void nextVendDevice();
};

// Mixers in the model class's pump order; pumps without mixer and cold pumps are left out.
void TestFamilyTestSequencing::mixerOrder()
{
    VeltaMiravelFixture fixture;
    auto &protocol = fixture.protocol;
    // With no pumps added yet, the first request already ends the sequence.
    QCOMPARE(protocol.nextMixerToTest(IO::NoInput), IO::NoInput);

    // The mixers are added as 3, 1, 2, 4, and the lower pump number has the higher mixer. An order
    // taken from insertion or from the pump number would therefore give 3 before 1 and fail.
    Pump *first = fixture.addPump(IO::Instant1Pump, IO::IOValveMixer1, Pump::SolubWithSolubBoilerCycle, IO::IOMixer3);
    fixture.addPump(IO::Instant2Pump, IO::IOValveMixer2, Pump::SolubWithSolubBoilerCycle, IO::IOMixer1);
    fixture.addPump(IO::Instant3Pump, IO::IOValveMixer3, Pump::ColdCycle, IO::IOMixer2);
    fixture.addPump(IO::HotWaterPump, IO::IOValveMixer4, Pump::HotWaterWithInstBoilerCycle, IO::NoInput);
    fixture.addPump(IO::Instant4Pump, IO::IOValveMixer5, Pump::SolubWithSolubBoilerCycle, IO::IOMixer4);

    // The walk goes through the general nextMotorToTest, while the single checks call
    // nextMixerToTest directly, so both entry points are covered.
    auto const next = [&protocol](IO::InputsOutputsUUID current) {
        return protocol.nextMotorToTest(P::TestMixers, current);
    };
    // Traced: NoInput gives mixer 1, then 3, then 4, then NoInput. Mixer 2 is missing because its
    // pump runs a cold cycle.
    QCOMPARE(walk(next), (Outputs { IO::IOMixer1, IO::IOMixer3, IO::IOMixer4 }));
    // The cold pump's mixer and a mixer no pump has end the sequence.
    QCOMPARE(protocol.nextMixerToTest(IO::IOMixer2), IO::NoInput);
    QCOMPARE(protocol.nextMixerToTest(IO::IOMixer5), IO::NoInput);
    // Valves are not sequenced here.
    QCOMPARE(protocol.nextMotorToTest(P::TestValves, IO::NoInput), IO::NoInput);

    // The answer has to agree with the pump that drives the mixer; the next check makes sure that
    // this shared answer is true, not false on both sides.
    QCOMPARE(protocol.isMotorAvailable(P::TestMixers, IO::IOMixer3), first->isAvailable());
    QVERIFY(protocol.isMotorAvailable(P::TestMixers, IO::IOMixer3));
    // Mixer 5 belongs to no pump. The valve below is in use by the first pump and is still
    // refused, because of its test type.
    QVERIFY(!protocol.isMotorAvailable(P::TestMixers, IO::IOMixer5));
    QVERIFY(!protocol.isMotorAvailable(P::TestValves, IO::IOValveMixer1));
}

void TestFamilyTestSequencing::doserOrder_data()
{
    QTest::addColumn<bool>("drySugarSupport");
    QTest::addColumn<Outputs>("order");

    // The numbers are the output values of the soluble canisters: 51 for the first, 53 for the
    // third, 54 for the fourth, which holds the sugar.
    QTest::newRow("sorted by the model class") << false << Outputs { 51, 53, 54 };
    // Only the sugar output 54 moves to the front; 51 and 53 keep their relative order.
    QTest::newRow("dry sugar first") << true << Outputs { 54, 51, 53 };
}

// Dosers in the model class's canister order; espresso and syrup canisters are never dosers, and the dry sugar is
// tested first where the hardware supports it.
void TestFamilyTestSequencing::doserOrder()
{
    QFETCH(bool, drySugarSupport);
    QFETCH(Outputs, order);

    VeltaMiravelFixture fixture;
    // The cast relies on the test build's settings object being a TestCoreSettings. The flag is
    // set before the protocol is first asked for an order.
    dynamic_cast<TestCoreSettings *>(hardwareSettings())->m_hasDrySugarSupport = drySugarSupport;
    fixture.addPump(IO::Instant1Pump, IO::IOValveMixer1, Pump::SolubWithSolubBoilerCycle, IO::IOMixer1);
    fixture.addPump(IO::EspressoPump, IO::IOValveBoilerEspresso, Pump::EspressoCycle, IO::NoInput);
    // Solubles are added as 3, 4, 1, so the expected 51, 53, 54 cannot come from insertion order.
    fixture.addCanister(IO::IOSoluble3Output, IO::Instant1Pump, Canister::ChocolateCanister, 1);
    fixture.addCanister(IO::IOSoluble4Output, IO::Instant1Pump, Canister::LogicalCanisterId(8), 2, 100, 200,
        Canister::SugarGroup);
    fixture.addCanister(IO::IOSoluble1Output, IO::Instant1Pump, Canister::InstantCoffeeCanister, 3);
    fixture.addCanister(IO::IOEspresso1Output, IO::EspressoPump, Canister::EspressoCanister, 4, 100, 200,
        Canister::EspressoGroup);
    fixture.addCanister(IO::IOSyrup1Output, IO::Instant1Pump, Canister::TeaCanister, 5, 100, 200,
        Canister::SyrupGroup);

    auto &protocol = fixture.protocol;
    QCOMPARE(walk([&protocol](IO::InputsOutputsUUID current) { return protocol.nextMotorToTest(P::TestDosers, current); }),
        order);
    // Both outputs have a canister here, yet asking for what follows them ends the sequence, since
    // neither is a member of it.
    QCOMPARE(protocol.nextDoserToTest(IO::IOEspresso1Output), IO::NoInput);
    QCOMPARE(protocol.nextDoserToTest(IO::IOSyrup1Output), IO::NoInput);
    QVERIFY(protocol.isMotorAvailable(P::TestDosers, IO::IOSoluble3Output));
    // No canister uses this output, so there is no motor to test.
    QVERIFY(!protocol.isMotorAvailable(P::TestDosers, IO::IOSoluble5Output));
    // Takes back the flag set for the sugar row, so that it does not stay in the settings.
    dynamic_cast<TestCoreSettings *>(hardwareSettings())->m_hasDrySugarSupport = false;
}

void TestFamilyTestSequencing::motorCommands_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("cycle");
    // Speed, time, type and board output; none when nothing is built.
    QTest::addColumn<QList<int>>("parameters");

    // Output 51 appears as board number 11 in the last field, which is the translation by the
    // board table.
    QTest::newRow("doser") << int(P::TestDosers) << int(IO::IOSoluble1Output) << 3 << QList<int> { 4000, 200, 0, 11 };
    // Cycle 0 gives the mixer a lower speed and a shorter time than cycle 1: 250 and 100 against
    // 12000 and 200.
    QTest::newRow("mixer, first cycle") << int(P::TestMixers) << int(IO::IOMixer1) << 0 << QList<int> { 250, 100, 1, 31 };
    QTest::newRow("mixer, later cycle") << int(P::TestMixers) << int(IO::IOMixer1) << 1
                                        << QList<int> { 12000, 200, 1, 31 };
    QTest::newRow("valve") << int(P::TestValves) << int(IO::IOValveMixer1) << 0 << QList<int> {};
    // The syrup output has no board number unless a test maps one, and without it no command is
    // built.
    QTest::newRow("output the board has not") << int(P::TestDosers) << int(IO::IOSyrup1Output) << 0 << QList<int> {};
}

// Speed, time, type and output parameters, then the board's test recipe.
void TestFamilyTestSequencing::motorCommands()
{
    QFETCH(int, type);
    QFETCH(int, output);
    QFETCH(int, cycle);
    QFETCH(QList<int>, parameters);

    VeltaMiravelFixture fixture;
    auto &protocol = fixture.protocol;
    Words const sent = canwords::take(
        protocol.createMotorsTestCommand(P::TestMotorType(type), IO::InputsOutputsUUID(output), cycle));
    // An empty list means that nothing at all may be sent, not even the recipe. Returning here
    // also keeps the at() calls below from reading entries that do not exist.
    if (parameters.isEmpty()) {
        QCOMPARE(sent, Words());
        return;
    }
    Words expected { { VirtualDB::VDB_VelocitaMotoreLAB, parameters.at(0) },
        { VirtualDB::VDB_TempoMotoreLAB, parameters.at(1) }, { VirtualDB::VDB_TipoMotoreLAB, parameters.at(2) },
        { VirtualDB::VDB_OutputMotoreLAB, parameters.at(3) } };
    // The tail is encoded by the same protocol, so this checks that the recipe follows the four
    // parameters, not what the recipe contains.
    expected.append(canwords::take(protocol.encodeSpecialRecipe(P::TestRecipeEspressoGroup, 11, 1)));
    QCOMPARE(sent, expected);
}

void TestFamilyTestSequencing::syrupCommands_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("start");
    QTest::addColumn<QList<int>>("parameters");

    // Start puts 1 in both the speed and the time field, stop puts 0 in both. The last field
    // depends on the model: 10 on Tamber, 3 in the other rows.
    QTest::newRow("first syrup, start") << int(HardwareEnvironment::NewFenzo) << int(P::TestSyrup1) << true
                                        << QList<int> { 68, 1, 1, 3 };
    QTest::newRow("second syrup, stop") << int(HardwareEnvironment::VeltaMiravel) << int(P::TestSyrup2) << false
                                        << QList<int> { 69, 0, 0, 3 };
    QTest::newRow("Tamber") << int(HardwareEnvironment::Tamber) << int(P::TestSyrup1) << true
                            << QList<int> { 68, 1, 1, 10 };
}

// Output, speed and time as the start flag, the model's motor type, then the board's test recipe.
void TestFamilyTestSequencing::syrupCommands()
{
    QFETCH(int, model);
    QFETCH(int, type);
    QFETCH(bool, start);
    QFETCH(QList<int>, parameters);

    auto const machineModel = HardwareEnvironment::MachineModel(model);
    VeltaMiravelFixture fixture(machineModel, subtypeOf(machineModel));
    // Syrup outputs get their board numbers here, and these come back as the first parameter: 68
    // for the first syrup, 69 for the second.
    mapOutput(IO::IOSyrup1Output, 68);
    mapOutput(IO::IOSyrup2Output, 69);
    auto &protocol = fixture.protocol;
    // Here the output goes first, unlike the motor command, where it is the last of the four
    // parameters.
    Words expected { { VirtualDB::VDB_OutputMotoreLAB, parameters.at(0) },
        { VirtualDB::VDB_VelocitaMotoreLAB, parameters.at(1) }, { VirtualDB::VDB_TempoMotoreLAB, parameters.at(2) },
        { VirtualDB::VDB_TipoMotoreLAB, parameters.at(3) } };
    expected.append(canwords::take(protocol.encodeSpecialRecipe(P::TestRecipeEspressoGroup, 11, 1)));
    QCOMPARE(canwords::take(protocol.createSyrupTestCommand(P::TestMotorType(type), start)), expected);
}

void TestFamilyTestSequencing::bitPositions_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("output");
    // The board number the row maps the output to; -1 leaves it unmapped.
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("bit");

    int const newFenzo = HardwareEnvironment::NewFenzo;
    int const veltaMiravel = HardwareEnvironment::VeltaMiravel;
    // In these rows the bit counts from the first board number of the kind: valves from 81, so 83
    // gives 2; mixers from 71, so 76 gives 5; dosers from 51, so 58 gives 7. The exceptions are 87
    // on NewFenzo, which gives 4 instead of 6, and 99, which gives 3.
    QTest::newRow("valve 83") << newFenzo << int(IO::IOValveMixer1) << 83 << 2;
    QTest::newRow("87 on NewFenzo") << newFenzo << int(IO::IOValveMixer1) << 87 << 4;
    QTest::newRow("87 elsewhere") << veltaMiravel << int(IO::IOValveMixer1) << 87 << 6;
    QTest::newRow("99") << veltaMiravel << int(IO::IOValveMixer1) << 99 << 3;
    QTest::newRow("Tossani boiler valve on NewFenzo") << newFenzo << int(IO::IOValveBoilerTossani) << -1 << 3;
    QTest::newRow("Tossani boiler valve elsewhere") << veltaMiravel << int(IO::IOValveBoilerTossani) << -1 << 4;
    QTest::newRow("mixer 76") << newFenzo << int(IO::IOMixer1) << 76 << 5;
    QTest::newRow("doser 58") << newFenzo << int(IO::IOSoluble1Output) << 58 << 7;
    // 186 is the answer for "no bit". It comes back both for a board number without a bit, such as
    // 60, and for an output without a board number, as in the next row.
    QTest::newRow("no bit") << newFenzo << int(IO::IOSoluble1Output) << 60 << 186;
    QTest::newRow("unmapped") << newFenzo << int(IO::IOSyrup1Output) << -1 << 186;
}

void TestFamilyTestSequencing::bitPositions()
{
    QFETCH(int, model);
    QFETCH(int, output);
    QFETCH(int, board);
    QFETCH(int, bit);

    auto const machineModel = HardwareEnvironment::MachineModel(model);
    VeltaMiravelFixture fixture(machineModel, subtypeOf(machineModel));
    if (board >= 0)
        mapOutput(output, board);
    QCOMPARE(fixture.protocol.fromIoNumberToBitPosition(IO::InputsOutputsUUID(output)), bit);
}

// The pump, mixer and doser masks of the start-up list.
void TestFamilyTestSequencing::masks()
{
    VeltaMiravelFixture fixture;
    // The board numbers decide the bits expected below: valves 81 and 83 give 0 and 2, mixers 71
    // and 74 give 0 and 3, dosers 51 and 56 give 0 and 5.
    mapOutput(IO::IOValveMixer1, 81);
    mapOutput(IO::IOValveMixer2, 83);
    mapOutput(IO::IOMixer1, 71);
    mapOutput(IO::IOMixer2, 74);
    mapOutput(IO::IOSoluble1Output, 51);
    mapOutput(IO::IOSoluble2Output, 56);
    fixture.addPump(IO::Instant1Pump, IO::IOValveMixer1, Pump::SolubWithSolubBoilerCycle, IO::IOMixer1);
    fixture.addPump(IO::Instant2Pump, IO::IOValveMixer2, Pump::SolubWithSolubBoilerCycle, IO::IOMixer2);
    // No bit: skipped.
    fixture.addPump(IO::HotWaterPump, IO::IOValveMixer6, Pump::HotWaterWithInstBoilerCycle, IO::NoInput);
    fixture.addCanister(IO::IOSoluble1Output, IO::Instant1Pump, Canister::ChocolateCanister, 1);
    fixture.addCanister(IO::IOSoluble2Output, IO::Instant2Pump, Canister::InstantCoffeeCanister, 2);
    fixture.addCanister(IO::IOSyrup1Output, IO::Instant1Pump, Canister::TeaCanister, 3, 100, 200, Canister::SyrupGroup);
    fixture.addCanister(IO::IOSyrup2Output, IO::Instant1Pump, Canister::MilkCanister, 4, 100, 200, Canister::SyrupGroup);

    auto &protocol = fixture.protocol;
    // Bits 0 and 5 make 1 + 32 = 0x21. The two syrup canisters add nothing to the doser mask.
    QCOMPARE(protocol.createDosersMask(), 0x21);
    // The argument false selects the mixers: bits 0 and 3 make 1 + 8 = 0x09. With true the pumps
    // are counted by their valves, and bits 0 and 2 make 0x05.
    QCOMPARE(protocol.createWhippersAndPumpsMask(false), 0x09);
    // The syrup pumps only count on a machine with syrup.
    QCOMPARE(protocol.createWhippersAndPumpsMask(true), 0x05);
    // Set only after the check above, so the same canisters are seen with and without the syrup
    // mode.
    fixture.physical()->setHasSyrupMode(PhysicalMachine::SyrupTwo);
    // The two syrups add bits 7 and 8, which is 0x180, to the 0x05 of the valves.
    QCOMPARE(protocol.createWhippersAndPumpsMask(true), 0x185);
    // The three masks are sent in the order pump, whipper, doser, with the values checked one by
    // one above.
    QCOMPARE(canwords::take(protocol.createOutputABMaskPrameters()),
        (Words { { VirtualDB::VDB_eEnablePump, 0x185 }, { VirtualDB::VDB_eEnableWhipper, 0x09 },
            { VirtualDB::VDB_eEnableDoser, 0x21 } }));
}

// A pump without mixer has no whipper bit: the board map is not asked about "no output", nothing is reported.
void TestFamilyTestSequencing::noOutputIsNoBit()
{
    VeltaMiravelFixture fixture;
    mapOutput(IO::IOValveMixer1, 81);
    fixture.addPump(IO::EspressoPump, IO::IOValveMixer1, Pump::EspressoCycle, IO::NoInput);
    // Created after the setup, so the empty warning list at the end speaks for the bit and mask
    // calls below.
    LogLineCatcher catcher;
    QCOMPARE(fixture.protocol.fromIoNumberToBitPosition(IO::NoInput), 186);
    QCOMPARE(fixture.protocol.createWhippersAndPumpsMask(false), 0);
    // The pump still counts through its valve: board number 81 gives bit 0. Only its mixer is
    // absent.
    QCOMPARE(fixture.protocol.createWhippersAndPumpsMask(true), 0x01);
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning), QStringList());
}

// The test dispensings a recipe allows, with their texts.
void TestFamilyTestSequencing::availableTests()
{
    VeltaMiravelFixture fixture;
    Pump *espresso = fixture.addPump(IO::EspressoPump, IO::IOValveBoilerEspresso, Pump::EspressoCycle, IO::NoInput);
    Pump *instant = fixture.addPump(IO::Instant1Pump, IO::IOValveMixer1, Pump::SolubWithSolubBoilerCycle, IO::IOMixer1);
    Pump *hot = fixture.addPump(IO::HotWaterPump, IO::IOValveMixer2, Pump::HotWaterWithInstBoilerCycle, IO::NoInput);
    // The order matters, because the expectations below cut their texts from the front of this
    // list.
    QStringList const all { "Complete Erogation", "Only Accessory", "Without Accessory", "Only Waters",
        "Only Powders" };

    auto &protocol = fixture.protocol;
    // A null recipe is a permitted argument and allows no test.
    QCOMPARE(protocol.availableTest(nullptr), QStringList());
    Recipe espressoOnly;
    espressoOnly.addPreparationStep(new EspressoPreparationStep(espresso, &espressoOnly), nullptr, true);
    // Espresso alone allows the first three tests; neither the waters nor the powders can be
    // dispensed separately.
    QCOMPARE(protocol.availableTest(&espressoOnly), all.mid(0, 3));
    Recipe both;
    both.addPreparationStep(new EspressoPreparationStep(espresso, &both), nullptr, true);
    both.addPreparationStep(new InstantPreparationStep(instant, &both), nullptr, true);
    // The instant step adds both of the remaining tests, the waters and the powders.
    QCOMPARE(protocol.availableTest(&both), all);
    Recipe hotWater;
    hotWater.addPreparationStep(new WaterOnlyPreparationStep(hot, IO::HotWaterPump, &hotWater), nullptr, true);
    // A water step allows "Only Waters" but not "Only Powders", hence the first four.
    QCOMPARE(protocol.availableTest(&hotWater), all.mid(0, 4));
    // ErogationTestNumber has no text of its own and yields an empty string.
    QCOMPARE(ErogationProtocolSirkoTouchVeltaMiravel::erogationTestTypesToString(P::ErogationTestNumber), QString());
}

// The payment devices enabled for payment and in the configuration, one after another, then none.
void TestFamilyTestSequencing::nextVendDevice()
{
    ConfigurationManagerFixture fixture;
    TestVeltaMiravelProtocol protocol;
    Payment *payment = fixture.environment()->payment();
    QVERIFY(payment);
    QList<AbstractPaymentDevice *> const devices = payment->devices();
    // The steps below use the devices at 0, 1 and 2.
    QVERIFY(devices.size() >= 3);
    // Without a configuration there is nothing to test.
    QCOMPARE(protocol.nextVendDeviceToTest(nullptr), static_cast<AbstractPaymentDevice *>(nullptr));

    ConfigurationManager *manager = fixture.manager();
    // The group is loaded first, then one of its configurations is selected by id.
    QVERIFY(manager->setConfigurationGroup(fixture.folder() + fixture.addGroup(QStringLiteral("Cafe"))));
    QVERIFY(manager->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
    // Clears both flags on every device, so that the candidates depend only on what is switched on
    // below. A loaded configuration without enabled devices still yields null.
    for (AbstractPaymentDevice *device : devices) {
        device->setPaymentEnabled(false);
        device->setConfigEnabled(false);
    }
    QCOMPARE(protocol.nextVendDeviceToTest(nullptr), static_cast<AbstractPaymentDevice *>(nullptr));
    for (AbstractPaymentDevice *device : { devices.at(0), devices.at(1), devices.at(2) })
        device->setPaymentEnabled(true);
    devices.at(0)->setConfigEnabled(true);
    devices.at(2)->setConfigEnabled(true);
    // The second device is enabled for payment only: not a candidate.
    QCOMPARE(protocol.nextVendDeviceToTest(nullptr), devices.at(0));
    // Device 1 is passed over: the round runs null, device 0, device 2, null.
    QCOMPARE(protocol.nextVendDeviceToTest(devices.at(0)), devices.at(2));
    QCOMPARE(protocol.nextVendDeviceToTest(devices.at(2)), static_cast<AbstractPaymentDevice *>(nullptr));
    // Starting from a device that is not a candidate ends the round, although device 2 comes later
    // in the list.
    QCOMPARE(protocol.nextVendDeviceToTest(devices.at(1)), static_cast<AbstractPaymentDevice *>(nullptr));
    // A device taken out of the candidates while tested ends the sequence.
    devices.at(0)->setConfigEnabled(false);
    QCOMPARE(protocol.nextVendDeviceToTest(devices.at(0)), static_cast<AbstractPaymentDevice *>(nullptr));
    // A new round still works and now begins with device 2, the only candidate left.
    QCOMPARE(protocol.nextVendDeviceToTest(nullptr), devices.at(2));
    // Device 2 is still enabled at this point; both flags are switched off again on every device.
    for (AbstractPaymentDevice *device : devices) {
        device->setPaymentEnabled(false);
        device->setConfigEnabled(false);
    }
}

// Generates a main() with a QCoreApplication, so the tests run without a display. The .moc include
// after it is needed because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestFamilyTestSequencing)
#include "tst_familytestsequencing.moc"
