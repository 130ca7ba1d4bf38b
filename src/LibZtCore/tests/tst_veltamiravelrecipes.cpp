/*
 * Encodes recipes into lists of bus messages and compares them with literal expectations: which
 * messages appear, in which order and with which words. A typical test builds a fixture, adds a
 * fixed set of pumps and canisters, builds a recipe on them and turns the encoded list into text
 * or numbers, freeing the messages on the way. The tests vary the recipe, the machine options or
 * the erogation type and keep the rest fixed, so a changed line points at one rule. One test also
 * sends the list over a bench bus and reads back what arrived, and another encodes the recipes of
 * a loaded configuration.
 */
#include "BoardBench.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "VeltaMiravelFixture.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "recipes/DrySugarIngredient.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"
#include "recipes/SequenceStep.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include "LogLevel.h"

#include <QTest>

#include <memory>

using IO = InputsOutputs;
using Type = AbstractErogationProtocol::ErogationType;
using Words = QList<int>;

namespace {

// Command codes as command() of a message reports them. They also lead each line of the text form,
// so 3:142,1 is a set-parameter message with the words 142 and 1.
constexpr int SetParameter = 3;
constexpr int Description = 6;
constexpr int Powder = 7;
constexpr int WaterCommand = 9;
constexpr int Start = 10;

// Reads the payload as consecutive 16-bit words.
Words wordsOf(CanMessage const *message)
{
    // The loop condition keeps both bytes of a word inside the payload: an odd last byte is left
    // out, and an empty payload gives an empty list.
    Words words;
    for (int i = 0; i + 1 < message->dataSize(); i += 2)
        words.append(message->dataUnsignedShortAt(i));
    return words;
}

// The list as text, one entry per message: the command, and the words of the short messages.
QStringList summary(QList<CanMessage *> const &messages)
{
    QStringList lines;
    for (CanMessage const *message : messages) {
        QString line = QString::number(message->command());
        // Water and powder messages show up as a bare 9 or 7. Their words depend on calibrations,
        // so the text form checks only that they are present and in order.
        if (message->command() != WaterCommand && message->command() != Powder) {
            QStringList words;
            for (int word : wordsOf(message))
                words.append(QString::number(word));
            line += QLatin1Char(':') + words.join(QLatin1Char(','));
        }
        lines.append(line);
    }
    return lines;
}

// Summarises and frees an encoded list.
QStringList take(QList<CanMessage *> messages)
{
    // The text has to be made before the delete, since the list holds plain pointers. The caller's
    // own copy of the list dangles after this call and must not be read again.
    QStringList const lines = summary(messages);
    qDeleteAll(messages);
    return lines;
}

// The pumps and canisters of the recipes below.
struct Machinery
{
    // Keeps plain pointers and deletes nothing, so the fixture has to be declared first and live
    // longer. Recipes built on this struct point at the same pumps and canisters.
    explicit Machinery(VeltaMiravelFixture &fixture)
    {
        instant
            = fixture.addPump(IO::Instant1Pump, IO::IOSoluble1Output, Pump::SolubWithSolubBoilerCycle, IO::IOMixer1);
        espresso = fixture.addPump(
            IO::EspressoPump, IO::IOValveBoilerEspresso, Pump::EspressoCycle, IO::NoInput, IO::EspressoBoiler);
        hotWater = fixture.addPump(IO::HotWaterPump, IO::IOValveBoilerWater, Pump::HotWaterWithExpBoilerCycle,
            IO::IOMixer2, IO::EspressoBoiler);
        tea = fixture.addPump(
            IO::TeaBrewerPump, IO::IOSoluble4Output, Pump::TeaBrewerCycle, IO::NoInput, IO::EspressoBoiler);
        chocolate = fixture.addCanister(IO::IOSoluble5Output, IO::Instant1Pump, Canister::ChocolateCanister, 11);
        // The calibration minimum of 100 turns the sugar dose of 60 into the 600 of the
        // description message: 60 * 1000 / 100.
        sugar = fixture.addCanister(
            IO::IOSoluble7Output, IO::Instant1Pump, Canister::SugarCanister, 13, 100, 200, Canister::SugarGroup);
        grounds = fixture.addCanister(
            IO::IOEspresso1Output, IO::EspressoPump, Canister::EspressoCanister, 14, 100, 200, Canister::EspressoGroup);
        leaves = fixture.addCanister(IO::IOSoluble9Output, IO::TeaBrewerPump, Canister::TeaCanister, 17);
        fixture.physical()->setHasNewFenzoStirrer(true);
        // Comes last, so that the protocol hears of the change when pumps, canisters and the
        // stirrer option are already in place.
        fixture.protocol.onEventConfigurationChanged();
    }

    Pump *instant = nullptr;
    Pump *espresso = nullptr;
    Pump *hotWater = nullptr;
    Pump *tea = nullptr;
    Canister *chocolate = nullptr;
    Canister *sugar = nullptr;
    Canister *grounds = nullptr;
    Canister *leaves = nullptr;
};

// The step gets a plain pointer and nothing here deletes the ingredient. The canister is set as
// well as its logical id, because the constructor takes only the id.
template <typename I> void addIngredient(AbstractPreparationStep *step, Canister *canister, int dose)
{
    auto *ingredient = new I(canister->logicalId(), dose);
    ingredient->setCanister(canister);
    step->addIngredient(ingredient);
}

// A recipe with cup, stirrer and dry sugar, then an instant step with chocolate, an espresso step and a hot
// water step, one after the other; the cup holder moves.
struct FullRecipe
{
    // Chains the steps by naming the predecessor as second argument of addPreparationStep(). The
    // order gives the sequence indexes: sugar 0, instant 1, then espresso 2 and water 3, or water
    // 2 without espresso. The step pointers stay available so that a test can alter a step after
    // the recipe is built.
    explicit FullRecipe(Machinery &m, bool withEspresso = true)
    {
        recipe.setHasCup(true);
        recipe.setHasStirrer(true);
        // Comes back as the third word of the description message, the 50 in 6:27,600,50.
        recipe.setDripTimeCS(50);
        recipe.setHasToDropDrySugar(true);
        // Dry sugar needs no pump. The cast gives the null pointer a definite type for the
        // constructor call.
        sugar = new DrySugarPreparationStep(static_cast<Pump const *>(nullptr));
        addIngredient<DrySugarIngredient>(sugar, m.sugar, 60);
        recipe.addPreparationStep(sugar);
        instant = new InstantPreparationStep(m.instant);
        instant->setWater(100, 100);
        addIngredient<InstantIngredient>(instant, m.chocolate, 50);
        recipe.addPreparationStep(instant, sugar);
        // Tracks the step the water has to follow, so the chain stays unbroken when the espresso
        // step is left out.
        AbstractPreparationStep *last = instant;
        if (withEspresso) {
            espresso = new EspressoPreparationStep(m.espresso);
            espresso->setWater(50, 100);
            addIngredient<EspressoIngredient>(espresso, m.grounds, 70);
            recipe.addPreparationStep(espresso, instant);
            last = espresso;
        }
        water = new WaterOnlyPreparationStep(m.hotWater, IO::HotWaterPump);
        water->setWater(80, 100);
        recipe.addPreparationStep(water, last);
    }

    Recipe recipe;
    DrySugarPreparationStep *sugar = nullptr;
    InstantPreparationStep *instant = nullptr;
    EspressoPreparationStep *espresso = nullptr;
    WaterOnlyPreparationStep *water = nullptr;
};

// Text of the message that sets parameter 13. The boost flag is or-ed into the configuration word
// before it is printed.
QString machineConfiguration(bool boost = false)
{
    return QStringLiteral("3:13,%1").arg(
        TestVeltaMiravelProtocol::MachineConfigurationWord | (boost ? TestVeltaMiravelProtocol::BoostFlag : 0));
}

} // namespace

class TestVeltaMiravelRecipes : public QObject
{
    Q_OBJECT

private slots:
    void erogationTypes_data();
    void erogationTypes();
    void flagWord_data();
    void flagWord();
    void cupValue_data();
    void cupValue();
    void skippedSteps();
    void preDispensingHasNoConfigurationMessage();
    void crossContaminationFlagClearedAfterTheWater();
    void unplaceableStepGivesAnEmptyList();
    void teaBrewerCounted();
    void fixedRecipes();
    void espressoPowderCalibration();
    void sentThroughTheBus();
    void factoryRecipes();
};

// Each row names an erogation type and the list it must give for the same recipe. Only type 0
// starts with the machine configuration. The last entry is the start message; its word is 0 in
// many rows, repeats the type for 1, 2 and 45, and is 16 for type 49.
void TestVeltaMiravelRecipes::erogationTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("espresso");
    QTest::addColumn<QStringList>("expected");
    QString const cup = QStringLiteral("3:142,1");
    // 27 is 8 + 1 + 2 + 16: the constant bit, stirrer, cup and dry sugar. 600 is the scaled sugar
    // dose and 50 the drip time.
    QString const description = QStringLiteral("6:27,600,50");
    // A braced list cannot stand to the right of the stream operator, so this helper turns it into
    // a QStringList first.
    auto list = [](std::initializer_list<QString> items) { return QStringList(items); };
    // After the description come instant water and chocolate, espresso water and grounds, and
    // finally the hot water. The dry sugar has no message of its own: it travels in the
    // description.
    QTest::newRow("ordinary") << 0 << true
                              << list({ machineConfiguration(), cup, description, "9", "7", "9", "7", "9", "10:0" });
    // One water message fewer than in the ordinary list: the espresso grounds are still dosed, but
    // without their water.
    QTest::newRow("test 1") << 1 << true << list({ cup, description, "9", "7", "7", "9", "10:1" });
    QTest::newRow("brewer round") << 2 << true << list({ cup, description, "10:2" });
    // In calibration the description changes: 28 is 8 + 4 + 16, so the cup and stirrer bits are
    // gone and the holder stays. The sugar dose is the plain 60 and the drip time 0. There is no
    // espresso step here, because with one type 10 gives a quite different list, see
    // espressoPowderCalibration().
    QTest::newRow("canister calibration") << 10 << false << list({ cup, "6:28,60,0", "9", "7", "9", "10:0" });
    QTest::newRow("test 11") << 11 << true << list({ cup, description, "9", "9", "10:0" });
    // Test 12 sends neither water nor powder, and the sugar word is 0 although the dry sugar bit
    // stays set in 27.
    QTest::newRow("test 12") << 12 << true << list({ cup, "6:27,0,50", "10:0" });
    QTest::newRow("test 14") << 14 << true << list({ cup, description, "9", "7", "9", "7", "9", "10:0" });
    QTest::newRow("drop coffee dose") << 45 << true << list({ cup, "3:115,81", description, "10:45" });
    QTest::newRow("start word 16") << 49 << true << list({ cup, description, "9", "7", "9", "7", "9", "10:16" });
    // For both pump calibrations 12 is 8 + 4: no cup, stirrer or sugar bit, and the holder stays.
    // The drip time is 200 instead of the recipe's 50.
    QTest::newRow("pump calibration low") << 100 << false << list({ cup, "6:12,0,200", "9", "7", "9", "10:0" });
    QTest::newRow("pump calibration high") << 101 << false << list({ cup, "6:12,0,200", "9", "7", "9", "10:0" });
}

// Fixture, machinery and recipe are made anew for each row, as encoding can leave state behind in
// the protocol and the machine. They are destroyed in reverse order, so the recipe goes before the
// pumps it points at.
void TestVeltaMiravelRecipes::erogationTypes()
{
    QFETCH(int, type);
    QFETCH(bool, espresso);
    QFETCH(QStringList, expected);
    VeltaMiravelFixture fixture;
    Machinery machinery(fixture);
    FullRecipe full(machinery, espresso);
    QCOMPARE(take(fixture.protocol.encodeRecipe(&full.recipe, Type(type))), expected);
}

// The expected sums spell out the bits: 8 is set in each row, 1 is the stirrer, 2 the cup, 4 a
// holder that stays, 16 dry sugar and 32 the second turret. Single-bit rows come first, so a wrong
// bit shows by name before the combined row, which adds up to 63.
void TestVeltaMiravelRecipes::flagWord_data()
{
    QTest::addColumn<bool>("cup");
    QTest::addColumn<bool>("stirrer");
    QTest::addColumn<bool>("holderMoves");
    QTest::addColumn<bool>("dry");
    QTest::addColumn<bool>("secondTurret");
    QTest::addColumn<int>("flags");
    QTest::newRow("nothing") << false << false << true << false << false << 8;
    QTest::newRow("stirrer") << false << true << true << false << false << 8 + 1;
    QTest::newRow("cup") << true << false << true << false << false << 8 + 2;
    // This bit is inverted against the recipe's setting: it is set when the holder does not move.
    QTest::newRow("holder stays") << false << false << false << false << false << 8 + 4;
    QTest::newRow("dry powder") << false << false << true << true << false << 8 + 16;
    QTest::newRow("second turret") << true << false << true << false << true << 8 + 2 + 32;
    // The turret bit follows the turret choice alone and does not need the cup bit.
    QTest::newRow("second turret without cup") << false << false << true << false << true << 8 + 32;
    QTest::newRow("everything") << true << true << false << true << true << 8 + 1 + 2 + 4 + 16 + 32;
}

void TestVeltaMiravelRecipes::flagWord()
{
    QFETCH(bool, cup);
    QFETCH(bool, stirrer);
    QFETCH(bool, holderMoves);
    QFETCH(bool, dry);
    QFETCH(bool, secondTurret);
    QFETCH(int, flags);
    VeltaMiravelFixture fixture;
    Machinery machinery(fixture);
    // Two turrets are configured for all rows, so the turret rows differ from the others only in
    // the recipe.
    fixture.physical()->setHasDualCup(true);
    FullRecipe full(machinery, false);
    full.recipe.setHasCup(cup);
    full.recipe.setHasStirrer(stirrer);
    full.recipe.setHasToMoveCupHolder(holderMoves);
    full.recipe.setHasToDropDrySugar(dry);
    full.recipe.setCupDropFromTurret(secondTurret ? Product::CupFromTurret2 : Product::CupFromTurret1);
    QList<CanMessage *> const messages = fixture.protocol.encodeRecipe(&full.recipe, Type(0));
    auto const it = std::find_if(messages.cbegin(), messages.cend(),
        [](CanMessage const *message) { return message->command() == Description; });
    // QVERIFY leaves the function on failure, so the end iterator is never dereferenced below.
    QVERIFY(it != messages.cend());
    // Copied out before the messages are deleted.
    Words const words = wordsOf(*it);
    qDeleteAll(messages);
    QCOMPARE(words.value(0), flags);
    // The sugar step stays in the recipe in every row. Switching dry sugar off must clear the dose
    // word as well as the bit.
    QCOMPARE(words.value(1), dry ? 600 : 0);
}

// The value is the second word of the parameter 142 message. With one turret it is 1 even if the
// recipe asks for turret 2; with two it is the turret number.
void TestVeltaMiravelRecipes::cupValue_data()
{
    QTest::addColumn<bool>("dualCup");
    QTest::addColumn<bool>("multicup");
    QTest::addColumn<int>("turret");
    QTest::addColumn<int>("value");
    QTest::newRow("single turret") << false << false << 2 << 1;
    QTest::newRow("dual turret, first") << true << false << 1 << 1;
    QTest::newRow("dual turret, second") << true << false << 2 << 2;
    // The module gives the fixed value 100, even though the recipe carries column 3.
    QTest::newRow("multi-cup module, no column") << false << true << 1 << 100;
    // With both options on, the dual turret wins and the module's 100 is not sent.
    QTest::newRow("dual turret before the module") << true << true << 2 << 2;
}

void TestVeltaMiravelRecipes::cupValue()
{
    QFETCH(bool, dualCup);
    QFETCH(bool, multicup);
    QFETCH(int, turret);
    QFETCH(int, value);
    VeltaMiravelFixture fixture;
    Machinery machinery(fixture);
    fixture.physical()->setHasDualCup(dualCup);
    fixture.physical()->setHasMulticup(multicup);
    FullRecipe full(machinery, false);
    full.recipe.setCupDropFromTurret(Product::CupToDropFromTurretEnum(turret));
    full.recipe.setMulticupColumn(3);
    QStringList const lines = take(fixture.protocol.encodeRecipe(&full.recipe, Type(0)));
    // Index 1, because the machine configuration comes first for type 0. value() yields an empty
    // string for a short list, so the comparison fails instead of reading out of range.
    QCOMPARE(lines.value(1), QStringLiteral("3:142,%1").arg(value));
}

void TestVeltaMiravelRecipes::skippedSteps()
{
    VeltaMiravelFixture fixture;
    Machinery machinery(fixture);
    FullRecipe full(machinery);
    // Disabling drops both messages of the step, water and grounds. A water dose of 0 drops only
    // the water, so the single 7 left in the list is the chocolate.
    full.espresso->setEnabled(false);
    full.instant->setWater(0, 100); // powder only
    QStringList const lines = take(fixture.protocol.encodeRecipe(&full.recipe, Type(0)));
    // No water for the dry sugar, the disabled espresso or the instant step without water.
    QCOMPARE(lines, (QStringList { machineConfiguration(), "3:142,1", "6:27,600,50", "7", "9", "10:0" }));
}

void TestVeltaMiravelRecipes::preDispensingHasNoConfigurationMessage()
{
    VeltaMiravelFixture fixture;
    Machinery machinery(fixture);
    FullRecipe full(machinery, false);
    fixture.protocol.setIsDoingPreDispensing(true);
    // The list has to begin with the cup message that otherwise comes second. The protocol's call
    // record proves that the configuration was not even asked for.
    QStringList const lines = take(fixture.protocol.encodeRecipe(&full.recipe, Type(0)));
    QCOMPARE(lines.first(), QStringLiteral("3:142,1"));
    QVERIFY(fixture.protocol.machineConfigurationCalls.isEmpty());
}

void TestVeltaMiravelRecipes::crossContaminationFlagClearedAfterTheWater()
{
    VeltaMiravelFixture fixture;
    Machinery machinery(fixture);
    FullRecipe guarded(machinery, false);
    guarded.recipe.setAvoidCrossContamination(true);
    // Encodes a recipe and returns the third word, the water description, of each water message.
    // Taking the recipe as argument lets both recipes go through the same protocol object.
    auto descriptions = [&](Recipe &recipe) {
        QList<CanMessage *> const messages = fixture.protocol.encodeRecipe(&recipe, Type(0));
        Words words;
        for (CanMessage const *message : messages) {
            if (message->command() == WaterCommand)
                words.append(wordsOf(message).value(2));
        }
        qDeleteAll(messages);
        return words;
    };
    // Soluble code 5; +16 for the flag or a water-only step.
    QCOMPARE(descriptions(guarded.recipe), (Words { 5 * 256 + 16, 5 * 256 + 16 }));
    // The flag lives in the protocol, not only in the recipe, so it has to be cleared after
    // encoding. The plain recipe that follows shows nothing leaks: its instant step gives 1280
    // again, while its hot water keeps 1296 for being water only.
    QVERIFY(!fixture.protocol.avoidCrossContamination());
    FullRecipe plain(machinery, false);
    QCOMPARE(descriptions(plain.recipe), (Words { 5 * 256, 5 * 256 + 16 }));
}

void TestVeltaMiravelRecipes::unplaceableStepGivesAnEmptyList()
{
    VeltaMiravelFixture fixture;
    Machinery machinery(fixture);
    FullRecipe full(machinery);
    // The water step follows a step of another recipe.
    FullRecipe other(machinery, false);
    SequenceStep *last = full.recipe.sequence().last();
    SequenceStep *previous = last->previous;
    // Points the last entry at a predecessor that is not in its own sequence, so no start-after
    // index can be found for it.
    last->previous = other.recipe.sequence().first();
    LogCatcher catcher;
    QList<CanMessage *> const messages = fixture.protocol.encodeRecipe(&full.recipe, Type(0));
    // Restored before the checks, because a failing QVERIFY returns at once and the recipe would
    // then be destroyed with a link into the other one.
    last->previous = previous;
    QVERIFY(messages.isEmpty());
    QVERIFY2(catcher.contains(QStringLiteral("Previous step not found in sequence !"), LogLevel::Error)
            || catcher.contains(QStringLiteral("pSequenceStep not valid"), LogLevel::Error),
        qPrintable(catcher.messages().join(QLatin1Char('\n'))));
}

// Counting is a side effect of encoding, so the returned texts are ignored and take() only frees
// the messages.
void TestVeltaMiravelRecipes::teaBrewerCounted()
{
    VeltaMiravelFixture fixture;
    Machinery machinery(fixture);
    Recipe recipe;
    auto *tea = new TeapreparationStep(machinery.tea);
    tea->setWater(100, 100);
    recipe.addPreparationStep(tea);
    take(fixture.protocol.encodeRecipe(&recipe, Type(0)));
    QCOMPARE(fixture.machine()->teaBrewerCount(), 0); // no leaves, no count
    // The recipe already points at this step, so the next encoding sees the leaves. Type 0 and
    // type 1 then count once each, which makes 2.
    addIngredient<InstantIngredient>(tea, machinery.leaves, 10);
    take(fixture.protocol.encodeRecipe(&recipe, Type(0)));
    take(fixture.protocol.encodeRecipe(&recipe, Type(1)));
    QCOMPARE(fixture.machine()->teaBrewerCount(), 2);
}

void TestVeltaMiravelRecipes::fixedRecipes()
{
    VeltaMiravelFixture fixture(HardwareEnvironment::VeltaMiravel, HardwareSettings::SubtypeVeltaMiravelTossani);
    using F = VeltaMiravelFixture;
    auto &protocol = fixture.protocol;
    // Puts the command in front of the words of each message, so the first number in every
    // expected list is the command and the payload starts at the second.
    auto words = [](QList<CanMessage *> messages) {
        QList<Words> all;
        for (CanMessage const *message : messages)
            all.append(Words { message->command() } + wordsOf(message));
        qDeleteAll(messages);
        return all;
    };
    // The calibration needs no recipe. Its output word holds the valve in the low byte and the
    // mixer in the high byte, and 1300 / 5 gives a dose of 260.
    QCOMPARE(words(protocol.encodeFlowMeterCalibrationRecipe()),
        (QList<Words> { { Description, 8, 0, 400 },
            { WaterCommand, 0, 0, 5 * 256 + 4, F::board(IO::IOMixer1) * 256 + F::board(IO::IOValveMixer1), 1300 / 5,
                1300, 1, 0, 0, 0, 0, 87 },
            { Start, 0 } }));

    // Without a grinder output nothing is flushed or ground: the list is just a start message with
    // the word 2.
    QCOMPARE(words(protocol.encodeInitBrewerRecipe(IO::NoInput, 7)), (QList<Words> { { Start, 2 } }));
    int const configuration
        = TestVeltaMiravelProtocol::MachineConfigurationWord | TestVeltaMiravelProtocol::BrewerInitFlag;
    // A VeltaMiravel of subtype 6 flushes through the second mixer valve.
    QCOMPARE(words(protocol.encodeInitBrewerRecipe(IO::IOEspresso2Output, 7)),
        (QList<Words> { { SetParameter, 13, configuration }, { Description, 12, 0, 100 },
            { WaterCommand, 0, 0, 5 * 256 + 5, F::board(IO::IOValveMixer2), 1, 250, 0, 0, 0, 0, 0, 86 },
            { Powder, 0, 0, F::board(IO::IOEspresso2Output) + 0x1200, 0, 1, 7, 0x8000 }, { Start, 0 } }));
    // The subtype is changed on the live environment, so the protocol has to read it at encoding
    // time. The soluble output also gives no powder message, and the dose of 7 then appears
    // nowhere.
    fixture.recipes().environment()->setModelSubtype(HardwareSettings::SubtypeVeltaMiravelStd);
    QCOMPARE(words(protocol.encodeInitBrewerRecipe(IO::IOSoluble1Output, 7)),
        (QList<Words> { { SetParameter, 13, configuration }, { Description, 12, 0, 100 },
            { WaterCommand, 0, 0, 5 * 256 + 5, F::board(IO::IOValveBoilerEspresso), 1, 250, 0, 0, 0, 0, 0, 86 },
            { Start, 0 } }));
}

// An espresso step turns type 10 into a short list without cup, description, water or powder
// messages.
void TestVeltaMiravelRecipes::espressoPowderCalibration()
{
    VeltaMiravelFixture fixture;
    Machinery machinery(fixture);
    FullRecipe full(machinery);
    // Small brewer: only the first grinder's calibration start.
    QCOMPARE(take(fixture.protocol.encodeRecipe(&full.recipe, Type(10))), (QStringList { "3:28,13", "10:0" }));
    full.recipe.setHasToDropDrySugar(false);
    fixture.physical()->setEspressoBrewerType(EspressoSettings::BrewerQ6100BigType, 0);
    // The big brewer adds a parameter in front, with the grounds dose of 70 in the high byte and
    // 80 in the low byte, 18000 together. The start word becomes 3.
    QCOMPARE(take(fixture.protocol.encodeRecipe(&full.recipe, Type(10))),
        (QStringList { QStringLiteral("3:115,%1").arg(70 * 256 + 80), "3:28,13", "10:3" }));
    // This recipe has no steps at all, so there is no espresso to calibrate and the list is empty.
    Recipe instantOnly;
    QVERIFY(fixture.protocol.encodeEspressoPowderCalibration(&instantOnly).isEmpty());
}

void TestVeltaMiravelRecipes::sentThroughTheBus()
{
    BoardBench bench(CanZt::Address::actuatorBoardNewFenzo(HardwareSettings::SubtypeNewFenzoStd));
    VeltaMiravelFixture fixture;
    Machinery machinery(fixture);
    FullRecipe full(machinery);
    // Lets the event loop deliver start-up traffic, which is then cleared, so the bench record
    // starts with the recipe.
    QTest::qWait(50);
    bench.board().clear();
    QList<CanMessage *> const messages = fixture.protocol.encodeRecipe(&full.recipe, Type(0));
    QList<Words> expected;
    QList<int> commands;
    // Commands and words are copied before the list is handed to the erogation manager. The
    // message pointers are not touched after that.
    for (CanMessage const *message : messages) {
        commands.append(message->command());
        if (message->command() == WaterCommand)
            expected.append(wordsOf(message));
    }
    QCOMPARE(commands, (QList<int> { 3, 3, 6, 9, 7, 9, 7, 9, 10 }));
    QVERIFY(fixture.machine()->erogationManager()->sendMessagesList(messages));
    // Sending needs the event loop, so the comparison is retried until it matches or times out.
    // Once it holds, the words below can be read without waiting.
    QTRY_COMPARE(bench.commandsSent(), commands);
    QCOMPARE(bench.wordsSent(WaterCommand), expected);
    using F = VeltaMiravelFixture;
    // The instant step is the second of the sequence and follows the dry sugar (index 0).
    Words const instantWater = expected.first();
    // Index 1, then a start word with delay 0 and start-after value 1 in the top four bits, one
    // more than the sugar's index. The output word has the pump output in the low byte and the
    // mixer in the high byte.
    QCOMPARE(instantWater.mid(0, 4),
        (Words { 1, 1 << 12, 5 * 256, F::board(IO::IOSoluble1Output) + 256 * F::board(IO::IOMixer1) }));
    // The dose is 50 * 1000 / 100 = 500. The speed sits at the lower calibration point, so the
    // interpolated part is 0 and 150 is sent.
    QCOMPARE(bench.wordsSent(Powder).first(),
        (Words { 1, 0, F::board(IO::IOSoluble5Output), 257, 0, 50 * 1000 / 100, 150 + 450 * (100 - 100) / 100 }));
}

// Runs the encoder over whatever recipes the configuration loads. It therefore checks rules that
// hold for any recipe instead of fixed lists.
void TestVeltaMiravelRecipes::factoryRecipes()
{
    LoadedGroupFixture::Options options;
    options.core.coreModules = CoreEnvironment::MachineModule;
    options.prepareSettings = [](TestCoreSettings &settings) { VeltaMiravelFixture::addBoardTable(settings); };
    LoadedGroupFixture group(options);
    QVERIFY2(group.isReady(), qPrintable(group.error()));
    // The subtype is set before loading, and the configuration is made current before the protocol
    // is constructed.
    group.environment()->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    QVERIFY(group.configuration()->load());
    group.makeCurrent(group.configuration());
    TestVeltaMiravelProtocol protocol;
    QList<Recipe *> const recipes = group.configuration()->recipes();
    QVERIFY(!recipes.isEmpty());
    for (Recipe const *recipe : recipes) {
        QList<CanMessage *> const messages = protocol.encodeRecipe(recipe, Type(0));
        // Also guards the calls of first() and last() below, which need a list that is not empty.
        QVERIFY2(!messages.isEmpty(), qPrintable(recipe->name()));
        int waters = 0;
        for (SequenceStep const *entry : recipe->sequence()) {
            AbstractPreparationStep const *step = entry->step;
            // Restates the skipping rules independently of the encoder: a step gives a water
            // message only if it is enabled, is not dry sugar, has a dose above 0 and has a pump.
            // The condition adds 0 or 1.
            waters += step->isEnabled() && !step->isDrySugar() && step->water()->dose() > 0 && step->pump();
        }
        QCOMPARE(messages.first()->command(), SetParameter);
        QCOMPARE(messages.last()->command(), Start);
        QCOMPARE(int(std::count_if(messages.cbegin(), messages.cend(),
                     [](CanMessage const *message) { return message->command() == WaterCommand; })),
            waters);
        qDeleteAll(messages);
    }
}

// Runs on QCoreApplication, so no display is needed. The test class is defined in this source
// file, which is why its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestVeltaMiravelRecipes)
#include "tst_veltamiravelrecipes.moc"
