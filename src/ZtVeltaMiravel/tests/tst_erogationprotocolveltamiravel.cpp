/*
 * Checks the words ErogationProtocolVeltaMiravel produces for the actuator board, both as return
 * values and as messages recorded by a fake board. FamilyBoard supplies a loaded configuration, a
 * machine and the protocol; a test changes the settings, then either calls the protocol directly
 * or goes through ErogationManager and waits for the words on the bench. Direct calls show how a
 * word is built from its terms, while the bus tests show that the manager really uses the
 * protocol. The dispensing light's idle state is reached through the global hardwareSettings(), so
 * the light tests set or read it themselves.
 */
#include "ErogationProtocolVeltaMiravel.h"
#include "FailureManagerAndConverterVeltaMiravel.h"
#include "VeltaMiravelLocalVirtualDatabase.h"

#include "BoardCommands.h"
#include "ConfigurationGroupFixture.h"
#include "ConfigurationManagerFixture.h"
#include "FamilyBoardFixture.h"
#include "LoadedBoardFixture.h"
#include "LogCatcher.h"
#include "PhysicalMachineBuilder.h"
#include "RawFile.h"
#include "TestCoreSettings.h"

#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"

#include "ActuatorBoardSettings.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogLevel.h"
#include "LogManager.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using IO = InputsOutputs;
using Protocol = ErogationProtocolVeltaMiravel;
using Subtype = HardwareSettings::MachineModelSubtype;
// Sets the configuration and the machine up before the word is asked for.
using Setup = std::function<void(Configuration *, Machine *)>;

// Lets a data column carry a Setup, so each row brings the code that prepares its case; QFETCH
// needs the type known to QMetaType.
Q_DECLARE_METATYPE(Setup)

namespace {

constexpr int BoardSyrup1 = familyboard::Syrup1Output;
constexpr int BoardSyrup2 = familyboard::Syrup2Output;

// The fixture's configuration, loaded by the real loaders, on the fake board with the family's protocol,
// database and failure converter, made by the model settings' factories as the program makes them.
class FamilyBoard
{
public:
    // The default is the standard NewFenzo subtype; tests that need another one either pass it
    // here or call setSubtype() after the build.
    explicit FamilyBoard(int subtype = HardwareSettings::SubtypeNewFenzoStd)
        : board(familyboard::make(subtype))
    {
    }

    Machine *machine() const { return board->machine(); }
    Configuration *configuration() const { return board->group->configuration(); }
    PhysicalMachine *physical() const { return board->physical(); }
    MachineSettings *settings() const { return board->settings(); }
    EspressoSettings *espresso() const { return settings()->espressoSettings(); }
    // Null when the board runs another protocol class, which is what createdByTheModel() tests
    // for.
    Protocol *protocol() const { return qobject_cast<Protocol *>(board->protocol()); }
    void setSubtype(int subtype) { board->group->environment()->setModelSubtype(Subtype(subtype)); }
    // Every term of the machine-configuration word off.
    void clearTerms()
    {
        // Values loaded from the group would otherwise add bits of their own, so the expected
        // words hold only after this call. Off doesn't always mean false: the cold-water unit and
        // the instant boiler are set to present, because it is their absence that can add a bit.
        espresso()->setPregrinding(false);
        espresso()->setEmptyCheckCoffee(false);
        espresso()->setGrinderBlockedAdvancedCheck(false);
        espresso()->setGrinderSensor(false);
        espresso()->setDoseVariationEnabled(false);
        settings()->setFanAlwaysOn(false);
        settings()->energySavingSettings()->setSwitchOffTheFan(false);
        settings()->setBoostEspressoType(MachineSettings::BoostOnFirstEspresso);
        settings()->setBoostTossani(false);
        physical()->setHasColdWaterUnit(true);
        physical()->setHasInstantBoiler(true);
        machine()->setHydraulicCircuit(Machine::NewFenzoSTD);
        machine()->setEnergyMode(EnergySavingSettings::OnMode);
    }
    // The 16-bit words of a message.
    static QList<int> words(CanMessage const &message)
    {
        // Reads two bytes at a time. The bound index + 1 leaves out an odd last byte, so 5 bytes
        // give two words, from offsets 0 and 2, and an empty message gives an empty list.
        QList<int> values;
        for (int index = 0; index + 1 < message.dataSize(); index += 2)
            values.append(message.dataUnsignedShortAt(index));
        return values;
    }

    // The accessors above reach through this object, so their pointers must not be kept beyond the
    // fixture's life.
    std::unique_ptr<LoadedBoardFixture> board;
};

} // namespace

class TestErogationProtocolVeltaMiravel : public QObject
{
    Q_OBJECT

private slots:
    void createdByTheModel();
    void powerOnWord_data();
    void powerOnWord();
    void powerOnWordOnTheBus();
    void powerOnWordFromTheConfigurationFile_data();
    void powerOnWordFromTheConfigurationFile();
    void machineConfiguration_data();
    void machineConfiguration();
    void machineConfigurationWithoutConfiguration();
    void machineConfigurationOnTheBus();
    void testAdaptation_data();
    void testAdaptation();
    void testDispensingOnTheBus_data();
    void testDispensingOnTheBus();
    void pumpAndCanisterOrder();
    void startUpParameters();
    void cupLightsAfterInitialisation();
    void dispensingLight_data();
    void dispensingLight();
    void dispensingLightUntouchedWithoutChange();
};

// The dispensing manager owns the family's protocol; the CPU version is the machine model's number and the
// brewer initialisation uses water cycle 5.
void TestErogationProtocolVeltaMiravel::createdByTheModel()
{
    FamilyBoard fixture;
    QVERIFY(fixture.protocol());
    // Without a QObject parent the protocol isn't deleted by an object tree, so its owner has to
    // release it.
    QCOMPARE(fixture.protocol()->parent(), nullptr);
    QCOMPARE(fixture.machine()->erogationManager()->erogationProtocol(), fixture.protocol());
    QCOMPARE(fixture.protocol()->cpuVersion(), 6);
    QCOMPARE(fixture.protocol()->waterCycleForBrewerInit(), 5);
    QVERIFY(qobject_cast<FailureManagerAndConverterVeltaMiravel *>(fixture.machine()->failureManagerAndConverter()));
}

void TestErogationProtocolVeltaMiravel::powerOnWord_data()
{
    QTest::addColumn<int>("subtype");
    // 0 no configuration, 1 the configuration, 2 the configuration of a semi-automatic machine.
    QTest::addColumn<int>("configuration");
    QTest::addColumn<int>("word");
    // These subtypes share one word: 0x4002 is bit 14 with bit 1, while the words from 0x8000
    // upwards in the rows below have bit 15 instead.
    for (int subtype : { 0, 1, 2, 4, 5, 9, 10, 13 })
        QTest::addRow("subtype %d", subtype) << subtype << 1 << 0x4002;
    QTest::newRow("subtype 3") << 3 << 1 << 0x8009;
    QTest::newRow("subtype 7") << 7 << 1 << 0x8009;
    QTest::newRow("subtype 6") << 6 << 1 << 0x4008;
    QTest::newRow("subtype 8") << 8 << 1 << 0x800E;
    QTest::newRow("subtype 12") << 12 << 1 << 0x8008;
    QTest::newRow("subtype 14") << 14 << 1 << 0x8002;
    QTest::newRow("subtype 14 semi-automatic") << 14 << 2 << 0x8002;
    // In this table only these two subtypes react to a semi-automatic machine: bit 12 turns 0x8002
    // into 0x9002, while subtype 14 keeps 0x8002. Without a configuration the word of an automatic
    // machine is expected.
    for (int subtype : { 11, 15 }) {
        QTest::addRow("subtype %d", subtype) << subtype << 1 << 0x8002;
        QTest::addRow("subtype %d semi-automatic", subtype) << subtype << 2 << 0x9002;
        QTest::addRow("subtype %d without configuration", subtype) << subtype << 0 << 0x8002;
    }
    QTest::newRow("subtype 3 without configuration") << 3 << 0 << 0x8009;
}

// The power-on message goes to the board of the current subtype with one word, after a Warning line naming
// the board's address.
void TestErogationProtocolVeltaMiravel::powerOnWord()
{
    QFETCH(int, subtype);
    QFETCH(int, configuration);
    QFETCH(int, word);
    FamilyBoard fixture;
    fixture.physical()->setIsSemiautomatic(configuration == 2);
    fixture.setSubtype(subtype);
    // Taken away last, since the lines above still work on the loaded configuration.
    if (configuration == 0)
        fixture.board->group->makeCurrent(nullptr);
    // Catches from here on, so the Warning line belongs to the call below and not to the set-up.
    LogCatcher log;
    // The test takes ownership of the returned message. Comparing the whole list of words further
    // down also fixes the length, so a second word would fail.
    std::unique_ptr<CanMessage> message(fixture.protocol()->sendPowerOnMessage());
    QVERIFY(message);
    QCOMPARE(message->command(), 0);
    QCOMPARE(message->destinationAddress(), CanZt::Address::actuatorBoard());
    QCOMPARE(FamilyBoard::words(*message), QList<int> { word });
    QVERIFY(
        log.contains(QStringLiteral("virtual CanMessage* ErogationProtocolVeltaMiravel::sendPowerOnMessage()  to  %1")
                         .arg(CanZt::Address::actuatorBoard()),
            LogLevel::Warning));
}

// Through the dispensing manager and the bus, and again after the machine became non-semi-automatic.
void TestErogationProtocolVeltaMiravel::powerOnWordOnTheBus()
{
    FamilyBoard fixture;
    fixture.physical()->setIsSemiautomatic(true);
    ErogationManager *manager = fixture.machine()->erogationManager();
    QVERIFY(manager->sendABPowerOnMessage());
    // The bench keeps the words already sent for command 0, so the second check expects the old
    // word and the new one. Waiting here before the flag changes makes sure that the first message
    // was built from the old value.
    QTRY_COMPARE(fixture.board->bench.wordsSent(0), (QList<QList<int>> { { 0x9002 } }));
    fixture.physical()->setIsSemiautomatic(false);
    QVERIFY(manager->sendABPowerOnMessage());
    QTRY_COMPARE(fixture.board->bench.wordsSent(0), (QList<QList<int>> { { 0x9002 }, { 0x8002 } }));
}

void TestErogationProtocolVeltaMiravel::powerOnWordFromTheConfigurationFile_data()
{
    QTest::addColumn<bool>("semiautomatic");
    QTest::addColumn<int>("word");
    QTest::newRow("semi-automatic") << true << 0x9002;
    QTest::newRow("automatic") << false << 0x8002;
}

// The configuration manager loads a variant of the factory group whose physical machine is or is not
// semi-automatic; the NewFenzo standard subtype's word follows it.
void TestErogationProtocolVeltaMiravel::powerOnWordFromTheConfigurationFile()
{
    QFETCH(bool, semiautomatic);
    QFETCH(int, word);
    ConfigurationManagerFixture fixture(false, CoreEnvironment::MachineModule);
    QString const file = fixture.addGroup(QStringLiteral("Family"));
    QVERIFY(!file.isEmpty());
    // The file is edited before the manager opens it, so the flag reaches the protocol through the
    // loaders and not through a setter.
    QCOMPARE(runOnFile(fixture.folder() + file,
                 { QStringLiteral("UPDATE Physical_Machine SET is_semiautomatic = %1").arg(int(semiautomatic)) }),
        QStringList());
    ConfigurationManager *manager = fixture.manager();
    QVERIFY(manager->setConfigurationGroup(fixture.folder() + file));
    QVERIFY(manager->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
    QCOMPARE(manager->configuration()->physicalMachine()->isSemiautomatic(), semiautomatic);
    fixture.environment()->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    // A protocol on its own, without a manager or a bus, is enough: it is given nothing and finds
    // the current configuration and subtype by itself.
    ErogationProtocolVeltaMiravel protocol;
    std::unique_ptr<CanMessage> message(protocol.sendPowerOnMessage());
    QCOMPARE(FamilyBoard::words(*message), QList<int> { word });
}

void TestErogationProtocolVeltaMiravel::machineConfiguration_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("selector");
    QTest::addColumn<bool>("suppressed");
    QTest::addColumn<int>("word");
    // Each setup runs after clearTerms(), so a row's word is 8, the term that is always there,
    // plus the bits of what the setup turns on. This empty one therefore gives plain 8.
    auto const none = Setup([](Configuration *, Machine *) {});
    auto const espresso = [](Configuration *c) { return c->machineSettings()->espressoSettings(); };
    // The fan counts as bit 1, so 8 + 2 = 10. It drops out only in the row that has deep mode and
    // the switch-off setting together; either one alone keeps it.
    auto const fan = [](int mode, bool switchOff) {
        return Setup([=](Configuration *c, Machine *m) {
            c->machineSettings()->setFanAlwaysOn(true);
            c->machineSettings()->energySavingSettings()->setSwitchOffTheFan(switchOff);
            m->setEnergyMode(mode);
        });
    };
    QTest::newRow("every flag off, boost suppressed") << none << true << true << 8;
    QTest::newRow("pregrinding") << Setup([=](Configuration *c, Machine *) { espresso(c)->setPregrinding(true); })
                                 << false << true << 9;
    QTest::newRow("fan always on") << fan(EnergySavingSettings::OnMode, false) << false << true << 10;
    QTest::newRow("fan, deep mode, fan switched off")
        << fan(EnergySavingSettings::DeepMode, true) << false << true << 8;
    QTest::newRow("fan, deep mode, fan kept") << fan(EnergySavingSettings::DeepMode, false) << false << true << 10;
    QTest::newRow("fan, soft mode, fan switched off")
        << fan(EnergySavingSettings::SoftMode, true) << false << true << 10;
    // Bit 4: 8 + 16 = 24.
    QTest::newRow("empty check coffee") << Setup([=](Configuration *c, Machine *) {
        espresso(c)->setEmptyCheckCoffee(true);
    }) << false << true << 24;
    // Bit 6 here and bit 8 in the next row: 8 + 64 = 72 and 8 + 256 = 264.
    QTest::newRow("grinder blocked advanced check")
        << Setup([=](Configuration *c, Machine *) { espresso(c)->setGrinderBlockedAdvancedCheck(true); }) << false
        << true << 72;
    QTest::newRow("grinder sensor") << Setup([=](Configuration *c, Machine *) { espresso(c)->setGrinderSensor(true); })
                                    << false << true << 264;
    // Bit 14 needs two conditions at once, no cold-water unit and this circuit: 0x4000 + 8 =
    // 0x4008. The two rows after it lift one condition each and fall back to 8.
    QTest::newRow("no cold water, circuit 3") << Setup([](Configuration *c, Machine *m) {
        c->physicalMachine()->setHasColdWaterUnit(false);
        m->setHydraulicCircuit(Machine::VeltaMiravelSTD);
    }) << false << true << 0x4008;
    QTest::newRow("cold water, circuit 3")
        << Setup([](Configuration *, Machine *m) { m->setHydraulicCircuit(Machine::VeltaMiravelSTD); }) << false << true
        << 8;
    QTest::newRow("no cold water, other circuit")
        << Setup([](Configuration *c, Machine *) { c->physicalMachine()->setHasColdWaterUnit(false); }) << false << true
        << 8;
    // Bit 15 is the top bit of the word. The comparison is made on an int, so the result has to
    // come back as 32776 and not as a negative 16-bit number.
    QTest::newRow("dose variation") << Setup([=](Configuration *c, Machine *) {
        espresso(c)->setDoseVariationEnabled(true);
    }) << false << true << 0x8008;
    // Boost on every espresso is bit 13; the selector adds bit 10 on a machine without instant boiler.
    auto const boost = Setup([](Configuration *c, Machine *) {
        c->machineSettings()->setBoostEspressoType(MachineSettings::BoostOnAllEspresso);
        c->physicalMachine()->setHasInstantBoiler(false);
    });
    // 0x2000 + 8 = 0x2008; with the selector on, 0x400 joins in and gives 0x2408. Suppression wins
    // over both and leaves 8.
    QTest::newRow("boost, selector off") << boost << false << false << 0x2008;
    QTest::newRow("boost, selector on") << boost << true << false << 0x2408;
    QTest::newRow("boost suppressed") << boost << true << true << 8;
    // 0x8000 + 0x4000 + 0x100 + 0x40 + 0x10 + 8 + 2 + 1 = 0xC15B. Boost isn't suppressed here, but
    // clearTerms() left it on the first espresso only, so bits 13 and 10 stay off.
    QTest::newRow("every term") << Setup([=](Configuration *c, Machine *m) {
        espresso(c)->setPregrinding(true);
        espresso(c)->setEmptyCheckCoffee(true);
        espresso(c)->setGrinderBlockedAdvancedCheck(true);
        espresso(c)->setGrinderSensor(true);
        espresso(c)->setDoseVariationEnabled(true);
        c->machineSettings()->setFanAlwaysOn(true);
        c->physicalMachine()->setHasColdWaterUnit(false);
        m->setHydraulicCircuit(Machine::VeltaMiravelSTD);
    }) << false << false << 0xC15B;
}

void TestErogationProtocolVeltaMiravel::machineConfiguration()
{
    QFETCH(Setup, setup);
    QFETCH(bool, selector);
    QFETCH(bool, suppressed);
    QFETCH(int, word);
    FamilyBoard fixture;
    // Clearing has to come before the row's setup, or it would wipe the settings the row is about.
    fixture.clearTerms();
    setup(fixture.configuration(), fixture.machine());
    QCOMPARE(fixture.protocol()->createMachineConfiguration(selector, suppressed), word);
}

// Not reached by the start-up, but answered: one Error line and the term that is always there.
void TestErogationProtocolVeltaMiravel::machineConfigurationWithoutConfiguration()
{
    FamilyBoard fixture;
    fixture.board->group->makeCurrent(nullptr);
    LogCatcher log;
    // Selector on and boost not suppressed are the arguments that would let the boost bits in, yet
    // only 8 may come back.
    QCOMPARE(fixture.protocol()->createMachineConfiguration(true, false), 8);
    QCOMPARE(
        log.count(QStringLiteral("ErogationProtocolVeltaMiravel::createMachineConfiguration"), LogLevel::Error), 1);
}

// The base sends the word as the machine-configuration parameter.
void TestErogationProtocolVeltaMiravel::machineConfigurationOnTheBus()
{
    FamilyBoard fixture;
    fixture.clearTerms();
    fixture.espresso()->setGrinderSensor(true);
    fixture.board->settle();
    // Updating the fan makes the manager send the whole word, so the grinder sensor's bit travels
    // with it: 8 + 256 = 264, behind the parameter's id.
    QVERIFY(fixture.machine()->erogationManager()->updateFanForEnergySaving());
    QTRY_VERIFY(!fixture.board->bench.wordsSent(boardcommand::SetParameter).isEmpty());
    QCOMPARE(fixture.board->bench.wordsSent(boardcommand::SetParameter).first(),
        (QList<int> { int(VirtualDB::VdbMachineConfiguration), 264 }));
}

void TestErogationProtocolVeltaMiravel::testAdaptation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("dispensing");
    QTest::addColumn<bool>("accessories");
    QTest::addColumn<bool>("moveCupHolder");
    // Types 0 and 2 share dispensing 14 and differ only in the recipe flags. Type 9 is none of the
    // named tests and is treated like the complete one: 14, with the recipe left as it was.
    QTest::newRow("complete") << 0 << 14 << true << false;
    QTest::newRow("only accessory") << 1 << 12 << true << false;
    QTest::newRow("without accessory") << 2 << 14 << false << true;
    QTest::newRow("only waters") << 3 << 11 << false << false;
    QTest::newRow("only powders") << 4 << 1 << false << true;
    QTest::newRow("unknown") << 9 << 14 << true << false;
}

// The returned dispensing type and the recipe flags each test type changes.
void TestErogationProtocolVeltaMiravel::testAdaptation()
{
    QFETCH(int, type);
    QFETCH(int, dispensing);
    QFETCH(bool, accessories);
    QFETCH(bool, moveCupHolder);
    FamilyBoard fixture;
    Recipe recipe;
    // The flags start where a change can be seen: the three accessory flags can go off and the cup
    // holder flag can go on. The waters test clears the accessories but leaves the cup holder flag
    // alone, whereas types 2 and 4 change both.
    recipe.setHasCup(true);
    recipe.setHasStirrer(true);
    recipe.setHasToDropDrySugar(true);
    recipe.setHasToMoveCupHolder(false);
    QCOMPARE(fixture.protocol()->adaptRecipeForTest(&recipe, AbstractErogationProtocol::ErogationTestType(type)),
        dispensing);
    QCOMPARE(recipe.hasCup(), accessories);
    QCOMPARE(recipe.hasStirrer(), accessories);
    QCOMPARE(recipe.hasToDropDrySugar(), accessories);
    QCOMPARE(recipe.hasToMoveCupHolder(), moveCupHolder);
}

void TestErogationProtocolVeltaMiravel::testDispensingOnTheBus_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("startWord");
    QTest::addColumn<int>("descriptionFlags");
    // The board starts the test dispensings 11, 12 and 14 with 0, the powder test 1 with its number.
    QTest::newRow("only waters") << 3 << 0 << 0;
    QTest::newRow("only powders") << 4 << 1 << 0;
    // The complete test keeps cup and stirrer, so -1 skips the flag check here; the two other rows
    // expect 0 in both bits.
    QTest::newRow("complete") << 0 << 0 << -1;
}

// The dispensing manager sends a test recipe with the dispensing type the protocol chose, on the changed copy.
void TestErogationProtocolVeltaMiravel::testDispensingOnTheBus()
{
    QFETCH(int, type);
    QFETCH(int, startWord);
    QFETCH(int, descriptionFlags);
    FamilyBoard fixture;
    Recipe recipe;
    recipe.setHasCup(true);
    recipe.setHasStirrer(true);
    recipe.setHasToMoveCupHolder(false);
    ErogationManager *manager = fixture.machine()->erogationManager();
    // The type is translated on the way: type 3 becomes dispensing 11, which starts with word 0,
    // and type 4 becomes dispensing 1, which starts with 1.
    QVERIFY(manager->erogateTestRecipeOfType(&recipe, AbstractErogationProtocol::ErogationTestType(type)));
    QTRY_COMPARE(
        fixture.board->bench.wordsSent(boardcommand::StartRecipeDispensing), (QList<QList<int>> { { startWord } }));
    QList<QList<int>> const descriptions = fixture.board->bench.wordsSent(boardcommand::SetRecipeDescription);
    // One test may send only one description. Its first word carries the drop flags, and the mask
    // 0x03 keeps the two lowest bits, so other flags may be set without failing the test.
    QCOMPARE(descriptions.size(), 1);
    // Neither cup nor stirrer dropped (bits 2 and 1).
    if (descriptionFlags >= 0)
        QCOMPARE(descriptions.first().first() & 0x03, descriptionFlags);
}

// Pumps by mixer output and canisters by output, ascending; the pump list is every pump of the machine.
void TestErogationProtocolVeltaMiravel::pumpAndCanisterOrder()
{
    FamilyBoard fixture;
    PhysicalMachine *physical = fixture.physical();
    // The pumps are added in the mixer order 3, 1, 2, so a list left in insertion order would fail
    // the checks below.
    Pump *third
        = physicalmachinebuilder::addPump(physical, IO::Instant1Pump, IO::IOValveMixer1, Pump::Invalid, IO::IOMixer3);
    Pump *first
        = physicalmachinebuilder::addPump(physical, IO::Instant2Pump, IO::IOValveMixer2, Pump::Invalid, IO::IOMixer1);
    Pump *second
        = physicalmachinebuilder::addPump(physical, IO::Instant3Pump, IO::IOValveMixer3, Pump::Invalid, IO::IOMixer2);
    QVERIFY(first && second && third);
    // This overload collects the machine's pumps itself. Size and membership are checked as well,
    // because is_sorted alone would also accept a list that had lost a pump.
    QList<Pump *> const all = fixture.protocol()->sortPumps();
    QCOMPARE(all.size(), physical->pumps().size());
    QVERIFY(std::is_sorted(all.begin(), all.end(), orderMixers));
    for (Pump *pump : physical->pumps())
        QVERIFY(all.contains(pump));
    QVERIFY(all.indexOf(first) < all.indexOf(second));
    QVERIFY(all.indexOf(second) < all.indexOf(third));

    // The other overload sorts the caller's list in place. Bare pumps with nothing but a mixer
    // output set are enough for it: outputs 5, 1, 3 become 1, 3, 5.
    Pump high;
    high.setMixerPhysicalOutput(IO::IOMixer5);
    Pump low;
    low.setMixerPhysicalOutput(IO::IOMixer1);
    Pump middle;
    middle.setMixerPhysicalOutput(IO::IOMixer3);
    QList<Pump *> pumps { &high, &low, &middle };
    fixture.protocol()->sortPumps(pumps);
    QCOMPARE(pumps, (QList<Pump *> { &low, &middle, &high }));

    // The same for canisters, by physical output: 3, 1, 2 become 1, 2, 3.
    Canister canister2;
    canister2.setPhysicalOutput(IO::IOSoluble2Output);
    Canister canister1;
    canister1.setPhysicalOutput(IO::IOSoluble1Output);
    Canister canister3;
    canister3.setPhysicalOutput(IO::IOSoluble3Output);
    QList<Canister *> canisters { &canister3, &canister1, &canister2 };
    fixture.protocol()->sortCanisters(canisters);
    QCOMPARE(canisters, (QList<Canister *> { &canister1, &canister2, &canister3 }));
    QVERIFY(orderCanisters(&canister1, &canister2));
    // An element must not count as ordered before itself, as the standard sort algorithms require
    // of a comparison function.
    QVERIFY(!orderCanisters(&canister2, &canister2));
}

// The cup dispenser and cup sensor parameters leave the bus with the family database's values.
void TestErogationProtocolVeltaMiravel::startUpParameters()
{
    FamilyBoard fixture;
    CupDispenserSettings *cups = fixture.settings()->cupDispenserSettings();
    // The board gets tens of milliseconds, and the conversion drops the rest: 1530 becomes 153 and
    // 999 becomes 99, not 100.
    cups->setMilliseconds(CupDispenserSettings::CupSettling, 1530);
    cups->setMilliseconds(CupDispenserSettings::WaitingCupPresence, 999);
    fixture.physical()->setCupSensorMode(PhysicalMachine::CupSensorNotBlockingFailure);
    ErogationManager *manager = fixture.machine()->erogationManager();
    QVERIFY(manager->sendCupDispenserParameters());
    QVERIFY(manager->sendCupSensorParameters());
    // Order counts in this comparison: the two dispenser times first, then the sensor parameter,
    // following the two calls above. The non-blocking sensor mode goes out as 2.
    QList<QList<int>> const expected { { int(VirtualDB::VdbCupSettlingTime), 153 },
        { int(VirtualDB::VDB_ePausaPostSgancio), 99 }, { int(VirtualDB::VdbEnableCupSensor), 2 } };
    QTRY_COMPARE(fixture.board->bench.wordsSent(boardcommand::SetParameter), expected);
}

// After the board's initialisation both cup lights are written again with the states they had.
void TestErogationProtocolVeltaMiravel::cupLightsAfterInitialisation()
{
    FamilyBoard fixture;
    Machine *machine = fixture.machine();
    // Puts the two lights into different states, so that mixing them up would show.
    machine->setCupLightForceState(Machine::OFF, Machine::ON, true);
    fixture.board->settle();
    // Created after the lights were set, so the count holds just the change signalled by the
    // initialisation.
    QSignalSpy changed(machine, &Machine::cupLightChanged);
    // Emitting the manager's signal directly triggers the reaction without running the board's
    // start-up.
    emit machine->erogationManager()->initializationDone();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(machine->cupLight(0), Machine::ON);
    QCOMPARE(machine->cupLight(1), Machine::OFF);
    // The expected output level is the inverse of the idle state: 0 when it is true, 1 when it is
    // false. It is read here rather than fixed, because the state is global and depends on the
    // subtype.
    bool const idle = hardwareSettings()->dispensingLightIdleStatus;
    QTRY_COMPARE(fixture.board->bench.wordsSent(boardcommand::SetDigitalOutput),
        (QList<QList<int>> { { familyboard::DispenseLightOutput, idle ? 0 : 1 } }));
}

void TestErogationProtocolVeltaMiravel::dispensingLight_data()
{
    QTest::addColumn<int>("subtype");
    QTest::addColumn<bool>("idle");
    for (int subtype : { 2, 6 })
        QTest::addRow("subtype %d", subtype) << subtype << true;
    for (int subtype : { 3, 8, 11, 12, 13 })
        QTest::addRow("subtype %d", subtype) << subtype << false;
}

// A configuration event that the base handles sets the dispensing light's idle state by subtype.
void TestErogationProtocolVeltaMiravel::dispensingLight()
{
    QFETCH(int, subtype);
    QFETCH(bool, idle);
    FamilyBoard fixture;
    fixture.setSubtype(subtype);
    // Starting from the opposite value makes sure that the event really writes the state, as an
    // untouched value would fail.
    hardwareSettings()->dispensingLightIdleStatus = !idle;
    // Raised on the manager and not on the protocol, so the test also covers the way from the
    // manager to the light's state.
    emit fixture.machine()->erogationManager()->eventConfigurationChanged();
    QCOMPARE(hardwareSettings()->dispensingLightIdleStatus, idle);
}

// Without a configuration the base reports no change and the light keeps its state.
void TestErogationProtocolVeltaMiravel::dispensingLightUntouchedWithoutChange()
{
    // Subtype 6 idles with true when a configuration is present, so false can survive only if the
    // handler leaves the state alone. With a subtype such as 3 the test would pass either way.
    FamilyBoard fixture(6);
    fixture.board->group->makeCurrent(nullptr);
    hardwareSettings()->dispensingLightIdleStatus = false;
    // Raised on the protocol itself, unlike in dispensingLight(), which goes through the manager.
    emit fixture.protocol()->eventConfigurationChanged();
    QCOMPARE(hardwareSettings()->dispensingLightIdleStatus, false);
}

// A core application without a GUI is enough; its event loop lets the QTRY macros wait for words
// on the bus.
QTEST_GUILESS_MAIN(TestErogationProtocolVeltaMiravel)
#include "tst_erogationprotocolveltamiravel.moc"
