/*
 * Checks what the VeltaMiravel layout helper reads from a machine, what it changes in it and what
 * QML sees of it. The machines come from short texts, P for a pump with id, output and mixer
 * output, C for a canister with output, pump and, after a tilde, cold pump; loadedMachine() takes
 * one from the fixture's configuration instead. Reading and changing are tied together: a layout
 * that was built must be recognised again, and an arrow click must lead to a neighbouring mixer.
 * Settings, circuit and simulation flag are shared by the whole run and set back by init() before
 * each row.
 */
#include "LayoutHelperFixture.h"
#include "PhysicalLayoutHelperVeltaMiravel.h"

#include "GuiTestMain.h"
#include "QmlWarningCollector.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Helper = PhysicalLayoutHelperVeltaMiravel;
using IO = InputsOutputs;

namespace {

// Marks a missing pump or canister in the int columns. As the current valve in nextPump() it means
// a canister without pump.
constexpr int None = IO::NoInput;

// Turns the picture names of the tables into the resource paths that getArrowDirection() returns.
QString picture(QString const &name) { return QStringLiteral("qrc:/com/zt/beverageseditor/gfx/%1.png").arg(name); }

} // namespace

// The VeltaMiravel machine's layout helper on the family's settings: pump layouts and their texts, the mixers a
// layout builds, hot water, the cup outlet, the door and dry-sugar canisters, the left layouts offered, the brewer
// word, the arrows and what clicking them and the door does, the hot-water valves.
class TestPhysicalLayoutHelperVeltaMiravel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void layoutTexts();
    void textToLayout_data();
    void textToLayout();
    void currentLayout_data();
    void currentLayout();
    void buildMixers_data();
    void buildMixers();
    void cupOutletPump_data();
    void cupOutletPump();
    void doorAndDrySugarCanisters_data();
    void doorAndDrySugarCanisters();
    void leftLayoutsOffered_data();
    void leftLayoutsOffered();
    void brewerWord_data();
    void brewerWord();
    void arrows_data();
    void arrows();
    void nextPump_data();
    void nextPump();
    void arrowClicks();
    void doorClicks_data();
    void doorClicks();
    void doorClickOnTakenOutput();
    void hotWaterValves_data();
    void hotWaterValves();
    void loadedMachine();
    void fromQml();

private:
    // Tests write into its settings and machine directly, so it must outlive every helper they
    // create; it is released in cleanupTestCase().
    std::unique_ptr<LayoutHelperFixture> m_fixture;
};

void TestPhysicalLayoutHelperVeltaMiravel::initTestCase()
{
    m_fixture = std::make_unique<LayoutHelperFixture>(HardwareEnvironment::VeltaMiravel);
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->group()->error()));
    // init() dereferences the machine before each row, so a missing one has to stop the run here.
    QVERIFY(m_fixture->machine());
}

void TestPhysicalLayoutHelperVeltaMiravel::init()
{
    m_fixture->resetSettings();
    m_fixture->machine()->setHydraulicCircuit(Machine::VeltaMiravelSTD);
    // The flag lives outside the fixture and is set back by hand. leftLayoutsOffered() turns it on
    // in two rows, and left on it could bring the full-instant layout into a later offer.
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
}

void TestPhysicalLayoutHelperVeltaMiravel::cleanupTestCase() { m_fixture.reset(); }

// Five layouts and the error value, whose text is empty like that of any other value.
void TestPhysicalLayoutHelperVeltaMiravel::layoutTexts()
{
    Helper helper;
    // The position in this list is the layout's number, as the loop below relies on, so a layout
    // inserted in the enumeration needs its text at the same place here. The blanks inside the
    // texts belong to them and are compared exactly.
    QStringList const texts { QStringLiteral("Mixer A |  Empty  | Mixer C | Mixer D"),
        QStringLiteral("Mixer A | Mixer B |  Empty  | Mixer D"),
        QStringLiteral("Mixer A | Mixer B | Mixer C | Mixer D"),
        QStringLiteral("Mixer A | HotWater| Mixer C | Mixer D"),
        QStringLiteral("Mixer A | Mixer B | HotWater| Mixer D"), QString() };
    QCOMPARE(helper.pumpsPossibleLayout(), texts);
    // Includes the error value, whose empty text is the last entry.
    for (int layout = Helper::MixerACD; layout <= Helper::MixerLayoutError; ++layout)
        QCOMPARE(helper.pumpsLayoutToString(layout), texts.at(layout));
    // A number below the range and one far above it must give the empty text instead of an entry
    // of the list.
    QCOMPARE(helper.pumpsLayoutToString(-1), QString());
    QCOMPARE(helper.pumpsLayoutToString(100), QString());
}

void TestPhysicalLayoutHelperVeltaMiravel::textToLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("layout");
    // This text and the next two name layouts that the machine does not have, so the answer must
    // come from the text and not from the pumps.
    QTest::newRow("four mixers") << "Mixer A | Mixer B | Mixer C | Mixer D" << int(Helper::MixerABCD);
    QTest::newRow("hot water second") << "Mixer A | HotWater| Mixer C | Mixer D" << int(Helper::MixerAHwCD);
    QTest::newRow("without B") << "Mixer A |  Empty  | Mixer C | Mixer D" << int(Helper::MixerACD);
    // The machine below has mixers A, B and D.
    QTest::newRow("unknown: the current layout") << "Mixer A | Mixer B" << int(Helper::MixerABD);
    // The last part differs from every text of this model. No partial match is tried, although the
    // first two mixers agree with three of the layouts.
    QTest::newRow("NewFenzo's text: the current layout")
        << "Mixer A | Mixer B | Mixer C | HotWater " << int(Helper::MixerABD);
    // The empty text counts as known, so it gives the error value and not the machine's MixerABD.
    QTest::newRow("empty: the error value's text") << "" << int(Helper::MixerLayoutError);
}

void TestPhysicalLayoutHelperVeltaMiravel::textToLayout()
{
    QFETCH(QString, text);
    QFETCH(int, layout);
    Helper helper;
    QVERIFY(LayoutHelperFixture::build(helper, QStringLiteral("P2@81>71 P3@82>72 P5@83>74")));
    // Pins the value that the rows with an unknown text must fall back to.
    QCOMPARE(helper.currentPumpsLayout(), int(Helper::MixerABD));
    QCOMPARE(helper.pumpLayoutStringToLayout(text), layout);
}

void TestPhysicalLayoutHelperVeltaMiravel::currentLayout_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("expected");
    // The output of the pump that gives hot water in that layout.
    QTest::addColumn<int>("hotWater");

    // With a pump on 84 the outputs 82 and 83 are both in use, and what stands on them tells the
    // layouts apart: two mixers here, hot water on one of them in the next rows.
    QTest::newRow("four mixers") << "P2@81>71 P3@82>72 P4@83>73 P5@84>74" << int(Helper::MixerABCD) << None;
    QTest::newRow("hot water on 82") << "P2@81>71 P9@82 P4@83>73 P5@84>74" << int(Helper::MixerAHwCD) << 82;
    QTest::newRow("hot water on 83") << "P2@81>71 P3@82>72 P9@83 P5@84>74" << int(Helper::MixerABHwD) << 83;
    // Pumps 9 and 11 both count as hot water. 82 is looked at first, so the machine is taken for
    // MixerAHwCD, and mixerHotWater() must choose the same valve.
    QTest::newRow("hot water on both: 82 first") << "P2@81>71 P9@82 P11@83 P5@84>74" << int(Helper::MixerAHwCD) << 82;
    QTest::newRow("on 84 without 82 and 83") << "P2@81>71 P5@84>74" << int(Helper::MixerLayoutError) << None;
    // Mixers A, B and D stand here as in the row named "A, B and D without 84", but D is on 84
    // instead of 83. The valves count as well as the mixers: once 84 is used, an empty 83 makes
    // the layout an error.
    QTest::newRow("on 84, 82 with a mixer, 83 missing")
        << "P2@81>71 P3@82>72 P5@84>74" << int(Helper::MixerLayoutError) << None;
    QTest::newRow("A, B and D without 84") << "P2@81>71 P3@82>72 P5@83>74" << int(Helper::MixerABD) << None;
    // Mixer A is missing and the layout is recognised all the same: C on 82 and D on 83 are
    // enough.
    QTest::newRow("only C and D") << "P4@82>73 P5@83>74" << int(Helper::MixerACD) << None;
    // Three mixers without 84 must end with D; with C on 83 they match none of the layouts.
    QTest::newRow("B and C without D") << "P2@81>71 P3@82>72 P4@83>73" << int(Helper::MixerLayoutError) << None;
    QTest::newRow("no pump") << "" << int(Helper::MixerLayoutError) << None;
}

void TestPhysicalLayoutHelperVeltaMiravel::currentLayout()
{
    QFETCH(QString, layout);
    QFETCH(int, expected);
    QFETCH(int, hotWater);
    Helper helper;
    QString refused;
    QVERIFY2(LayoutHelperFixture::build(helper, layout, &refused), qPrintable(refused));
    QCOMPARE(helper.currentPumpsLayout(), expected);
    // Null for the layouts without hot water, which the table writes as None.
    Pump const *mixer = helper.mixerHotWater();
    QCOMPARE(mixer ? int(mixer->output()) : None, hotWater);
}

void TestPhysicalLayoutHelperVeltaMiravel::buildMixers_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("pumpsLayout");
    QTest::addColumn<bool>("built");
    QTest::addColumn<QStringList>("pumps");
    // Pump ids of the right group's left (51) and right (55) canisters after the build, and whether they kept their
    // cold pumps.
    QTest::addColumn<int>("leftPump");
    QTest::addColumn<int>("rightPump");
    QTest::addColumn<bool>("coldKept");

    // The right-group canisters hang on the placeholder pump and a cold pump before.
    QString const before = QStringLiteral("P0@255 P12@92 C51@0~12 C55@0~12");
    // With three mixers the outputs close up: C stands on 82 and D on 83, not on 83 and 84 as in
    // the four-mixer layouts. Canister 51 moves from pump 0 to mixer A, 55 to mixer D, and both
    // lose cold pump 12.
    QTest::newRow("A C D") << before << int(Helper::MixerACD) << true
                           << QStringList { "0@255", "2@81>71", "4@82>73", "5@83>74", "12@92" } << 2 << 5 << false;
    QTest::newRow("A B D") << before << int(Helper::MixerABD) << true
                           << QStringList { "0@255", "2@81>71", "3@82>72", "5@83>74", "12@92" } << 2 << 5 << false;
    // D now stands on 84, and canister 55 follows it: the right canister is tied to mixer D, not
    // to a fixed valve.
    QTest::newRow("A B C D") << before << int(Helper::MixerABCD) << true
                             << QStringList { "0@255", "2@81>71", "3@82>72", "4@83>73", "5@84>74", "12@92" } << 2 << 5
                             << false;
    // Hot water takes the valve of mixer B and has no mixer output, hence 9@82. C and D keep the
    // valves they have with four mixers.
    QTest::newRow("A hot water C D") << before << int(Helper::MixerAHwCD) << true
                                     << QStringList { "0@255", "2@81>71", "4@83>73", "5@84>74", "9@82", "12@92" } << 2
                                     << 5 << false;
    QTest::newRow("A B hot water D") << before << int(Helper::MixerABHwD) << true
                                     << QStringList { "0@255", "2@81>71", "3@82>72", "5@84>74", "9@83", "12@92" } << 2
                                     << 5 << false;
    // Mixer D missing: the right canister keeps the pump it had.
    QTest::newRow("error value: mixer A only") << before << int(Helper::MixerLayoutError) << true
                                               << QStringList { "0@255", "2@81>71", "12@92" } << 2 << 0 << false;
    // A number that names no layout still adds mixer A and reports success, whereas the NewFenzo
    // helper adds nothing for it. Canister 51 moves to pump 2; 55 finds no mixer D and stays on
    // pump 0, but its cold pump is gone too.
    QTest::newRow("any other value: mixer A only")
        << before << 42 << true << QStringList { "0@255", "2@81>71", "12@92" } << 2 << 0 << false;
    // A mixer the machine refuses: the others are added, the right group stays as it was.
    QTest::newRow("B exists already") << before + QStringLiteral(" P3@96>72") << int(Helper::MixerABD) << false
                                      << QStringList { "0@255", "2@81>71", "3@96>72", "5@83>74", "12@92" } << 0 << 0
                                      << true;
}

void TestPhysicalLayoutHelperVeltaMiravel::buildMixers()
{
    QFETCH(QString, layout);
    QFETCH(int, pumpsLayout);
    QFETCH(bool, built);
    QFETCH(QStringList, pumps);
    QFETCH(int, leftPump);
    QFETCH(int, rightPump);
    QFETCH(bool, coldKept);
    Helper helper;
    QString refused;
    // The text that build() refused becomes the failure message, so a wrong row does not look like
    // a wrong build.
    QVERIFY2(LayoutHelperFixture::build(helper, layout, &refused), qPrintable(refused));
    QCOMPARE(helper.buildMixersLayout(pumpsLayout), built);
    QCOMPARE(LayoutHelperFixture::pumps(helper), pumps);
    // Both ends of the right group pass the same checks and differ only in the mixer they are
    // given.
    for (auto [output, pumpId] : { std::pair { 51, leftPump }, std::pair { 55, rightPump } }) {
        Canister const *canister = helper.canisterByOutput(output);
        QVERIFY(canister && canister->mainPump());
        QCOMPARE(int(canister->mainPump()->logicalId()), pumpId);
        // The pump must list the canister as well; a link changed on the canister's side alone
        // would pass the line above.
        QVERIFY(canister->mainPump()->constCanisters().contains(canister));
        // One expected value serves both canisters, since they lose or keep their cold pump
        // together, even where 55 gets no new mixer.
        QCOMPARE(canister->pumpCold() != nullptr, coldKept);
    }
    // The way back: reading the machine must give the layout that was just built. A refused build
    // and the numbers that name no layout are left out. The comparison relies on MixerABHwD being
    // the last layout before the error value.
    if (built && pumpsLayout <= Helper::MixerABHwD)
        QCOMPARE(helper.currentPumpsLayout(), pumpsLayout);
    // The new pumps are the editor's mixers and hot water.
    Pump const *mixerA = helper.pump(IO::Instant1Pump);
    // Mixer A is added in every row, the refused one included, so it is used here without a check
    // for null.
    QCOMPARE(mixerA->name(), QStringLiteral("Mixer A"));
    QCOMPARE(mixerA->cycle(), Pump::SolubWithEspressoBoilerCycle);
    QCOMPARE(mixerA->calibrationMin(), 100);
    QCOMPARE(mixerA->calibrationMax(), 140);
    QCOMPARE(mixerA->nozzle(), Pump::Magenta);
    // Only the two hot-water layouts create this pump; the other rows skip the block.
    if (Pump const *hotWater = helper.pump(IO::HotWaterPump)) {
        QCOMPARE(hotWater->name(), QStringLiteral("Hot Water"));
        QCOMPARE(hotWater->cycle(), Pump::HotWaterWithExpBoilerCycle);
        // The family's own white nozzle.
        QCOMPARE(hotWater->nozzle(), Pump::WhiteVeltaMiravel);
        QCOMPARE(hotWater->boiler(), 0);
    }
}

void TestPhysicalLayoutHelperVeltaMiravel::cupOutletPump_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("outlet");
    QTest::newRow("none") << "P2@81>71" << None;
    // The layout text names 94 first and the answer is 93, so the order of the outputs decides and
    // not the order in which the pumps were added.
    QTest::newRow("the first free one") << "P14@94 P13@93" << 93;
    // 92 would come first, but its pump feeds the mixer on 71, so the search goes on to 94.
    QTest::newRow("one on a mixer is skipped") << "P2@81>71 P12@92>71 P14@94" << 94;
    QTest::newRow("all on mixers") << "P2@81>71 P12@92>71 P13@93>71" << None;
    // 22 is the last resort: a free 95 wins over it, and only when 95 hangs on a mixer, as in the
    // next row, is 22 returned.
    QTest::newRow("CO2 before the one-way valve") << "P12@22 P15@95" << 95;
    QTest::newRow("the one-way valve last") << "P12@22 P15@95>71" << 22;
}

void TestPhysicalLayoutHelperVeltaMiravel::cupOutletPump()
{
    QFETCH(QString, layout);
    QFETCH(int, outlet);
    Helper helper;
    QVERIFY(LayoutHelperFixture::build(helper, layout));
    Pump const *pump = helper.cupOutletPump();
    QCOMPARE(pump ? int(pump->output()) : None, outlet);
}

void TestPhysicalLayoutHelperVeltaMiravel::doorAndDrySugarCanisters_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("on56");
    QTest::addColumn<bool>("drySugar");
    QTest::addColumn<int>("door");
    QTest::addColumn<int>("sugar");
    QString const canisters = QStringLiteral("P4@83>73 C56@4 C63@4");
    // Canisters stand on both candidate outputs, so each row shows a choice. The door is 56 unless
    // the machine is instant only and the setting for 56 is off; dry sugar is 63 whenever its own
    // setting is on.
    QTest::newRow("espresso machine") << "espresso " + canisters << false << true << 56 << 63;
    QTest::newRow("espresso machine, door on 56") << "espresso " + canisters << true << false << 56 << None;
    // The one combination in which 63 is the door. Dry sugar uses the same output and is switched
    // off in this row.
    QTest::newRow("instant only") << "instant " + canisters << false << false << 63 << None;
    QTest::newRow("instant only, door on 56") << "instant " + canisters << true << true << 56 << 63;
    // Without a boiler the machine is not taken for an instant-only one, so the door stays on 56.
    QTest::newRow("no boiler set") << canisters << false << true << 56 << 63;
    // Settings alone produce nothing: with no canister on 56 or 63 both lookups return null.
    QTest::newRow("no canisters") << "instant P4@83>73" << false << true << None << None;
}

void TestPhysicalLayoutHelperVeltaMiravel::doorAndDrySugarCanisters()
{
    QFETCH(QString, layout);
    QFETCH(bool, on56);
    QFETCH(bool, drySugar);
    QFETCH(int, door);
    QFETCH(int, sugar);
    m_fixture->settings()->doorCanisterOnOutput56 = on56;
    m_fixture->settings()->m_hasDrySugarSupport = drySugar;
    Helper helper;
    QVERIFY(LayoutHelperFixture::build(helper, layout));
    Canister const *doorCanister = helper.doorCanister();
    Canister const *sugarCanister = helper.drySugarCanister();
    QCOMPARE(doorCanister ? int(doorCanister->physicalOutput()) : None, door);
    QCOMPARE(sugarCanister ? int(sugarCanister->physicalOutput()) : None, sugar);
    // Mixer C feeds the door in every row, whether 56 or 63 is the door canister and even when
    // there is none.
    QCOMPARE(helper.doorCanisterMixer(), helper.pump(IO::Instant3Pump));
}

void TestPhysicalLayoutHelperVeltaMiravel::leftLayoutsOffered_data()
{
    QTest::addColumn<QString>("layout");
    // The limit less the canisters present on 52 and 55 gives the free places: 4 - 2 = 2, 3 - 2 =
    // 1, 3 - 1 = 2 and 2 - 2 = 0. The value -1 sets no limit, and three places are then free.
    QTest::addColumn<int>("maxCanisters");
    QTest::addColumn<bool>("roastAndGround");
    QTest::addColumn<bool>("layoutThree");
    QTest::addColumn<bool>("bigUnit");
    QTest::addColumn<bool>("fullInstant");
    QTest::addColumn<int>("circuit");
    QTest::addColumn<bool>("simulated");
    QTest::addColumn<QStringList>("offered");

    int const std = Machine::VeltaMiravelSTD;
    int const fullCircuit = Machine::VeltaMiravelPlusFullInstant;
    // Uses up two places, one for the canister on 52 and one for that on 55.
    QString const both = QStringLiteral("P2@81>71 C52@2 C55@2");
    // Full instant is supported in this row but not offered: the circuit is the standard one and
    // the board is not simulated.
    QTest::newRow("the family's settings")
        << both << -1 << false << false << true << true << std << false
        << QStringList { "2B2C (SMALL ES)", "1B2C (SMALL ES)", "1B2C (BIG ES)", " 2B2C (BIG ES)" };
    QTest::newRow("one size, three free places")
        << both << -1 << false << false << false << false << std << false << QStringList { "2B2C", "1B2C" };
    // The numbers in a text add up to the places it needs, so 2B2C+1R&G takes all three and stands
    // last in the list.
    QTest::newRow("roast and ground, three free places")
        << both << -1 << true << false << false << false << std << false
        << QStringList { "1B2C+1R&G", "1R&G+1B2C", "2R&G", "2B2C", "1B2C", "1R&G", "2B2C+1R&G" };
    // With two places 1B2C+1R&G still fits, 1 + 1 = 2, while 2B2C+1R&G would need 3 and drops out.
    // The layoutThree column adds the HRC texts, which are held to the same count: in the next
    // row, with one place, only 1B2C HRC is left.
    QTest::newRow("four canisters, both right ones there: two places")
        << both << 4 << true << true << false << false << std << false
        << QStringList { "1B2C+1R&G", "1R&G+1B2C", "2R&G", "2B2C HRC", "1B2C HRC", "2B2C", "1B2C", "1R&G" };
    QTest::newRow("three canisters, both right ones there: one place")
        << both << 3 << true << true << false << false << std << false << QStringList { "1B2C HRC", "1B2C", "1R&G" };
    QTest::newRow("three canisters, the middle one missing: two places")
        << QStringLiteral("P2@81>71 C55@2") << 3 << false << false << false << false << std << false
        << QStringList { "2B2C", "1B2C" };
    QTest::newRow("three canisters, both missing: three places")
        << QStringLiteral("P2@81>71") << 3 << true << false << false << false << std << false
        << QStringList { "1B2C+1R&G", "1R&G+1B2C", "2R&G", "2B2C", "1B2C", "1R&G", "2B2C+1R&G" };
    // No free place gives an empty list and not some default text, although roast and ground and
    // the HRC layouts are both allowed.
    QTest::newRow("two canisters, both there: none")
        << both << 2 << true << true << false << false << std << false << QStringList();
    // Full Instant comes last and is not counted against the places. Its circuit brings it in
    // here, the simulated board in the next row, so either one is enough.
    QTest::newRow("full instant on its circuit") << both << -1 << false << false << false << true << fullCircuit
                                                 << false << QStringList { "2B2C", "1B2C", "Full Instant" };
    QTest::newRow("full instant on a simulated board") << both << -1 << false << false << false << true << std << true
                                                       << QStringList { "2B2C", "1B2C", "Full Instant" };
    // The setting comes before both: with circuit and simulation in place but no support, Full
    // Instant stays out.
    QTest::newRow("full instant circuit without the support")
        << both << -1 << false << false << false << false << fullCircuit << true << QStringList { "2B2C", "1B2C" };
    // The same limit as in the empty row above, 2 - 2 = 0 places, takes away the small sizes but
    // not the big ones, which are offered without counting.
    QTest::newRow("big unit whatever the places") << both << 2 << false << false << true << false << std << false
                                                  << QStringList { "1B2C (BIG ES)", " 2B2C (BIG ES)" };
}

void TestPhysicalLayoutHelperVeltaMiravel::leftLayoutsOffered()
{
    QFETCH(QString, layout);
    QFETCH(int, maxCanisters);
    QFETCH(bool, roastAndGround);
    QFETCH(bool, layoutThree);
    QFETCH(bool, bigUnit);
    QFETCH(bool, fullInstant);
    QFETCH(int, circuit);
    QFETCH(bool, simulated);
    QFETCH(QStringList, offered);
    // A pointer into the shared fixture and not a copy, so the helper reads these writes; init()
    // takes them back before the next row.
    LayoutSettings *settings = m_fixture->settings();
    settings->m_maxCanistersCount = maxCanisters;
    settings->m_hasRoastAndGroundSupport = roastAndGround;
    settings->allowsLeftLayouts3And4 = layoutThree;
    settings->hasEspressoBrewerSizes = bigUnit;
    settings->m_hasFullInstantSupport = fullInstant;
    m_fixture->machine()->setHydraulicCircuit(Machine::HydraulicCircuit(circuit));
    zttools::envvar::EnvVars::CanBusSimulation.set(simulated);
    Helper helper;
    QVERIFY(LayoutHelperFixture::build(helper, layout));
    QCOMPARE(helper.leftPossibleLayout(), offered);
}

void TestPhysicalLayoutHelperVeltaMiravel::brewerWord_data()
{
    QTest::addColumn<int>("circuit");
    QTest::addColumn<int>("small");
    QTest::addColumn<int>("big");
    // The circuit selects one of two pairs: 2 and 0xC083 for the standard, plus 500 and daily
    // circuits, 0 and 0xC081 for the others listed. The step between the pairs is the same for
    // both brewers, since 0xC083 - 0xC081 = 2.
    QTest::newRow("standard") << int(Machine::VeltaMiravelSTD) << 2 << 0xC083;
    QTest::newRow("plus 500") << int(Machine::VeltaMiravelPlus500) << 2 << 0xC083;
    QTest::newRow("daily") << int(Machine::VeltaMiravelDaily) << 2 << 0xC083;
    QTest::newRow("plus") << int(Machine::VeltaMiravelPlus) << 0 << 0xC081;
    QTest::newRow("full instant") << int(Machine::VeltaMiravelPlusFullInstant) << 0 << 0xC081;
    QTest::newRow("Tossani") << int(Machine::VeltaMiravelTossani) << 0 << 0xC081;
    // A circuit of the other family, and the undefined one below, fall into the second pair
    // instead of being refused.
    QTest::newRow("NewFenzo standard") << int(Machine::NewFenzoSTD) << 0 << 0xC081;
    QTest::newRow("undefined") << int(Machine::HydraulicCircuitUndefined) << 0 << 0xC081;
}

void TestPhysicalLayoutHelperVeltaMiravel::brewerWord()
{
    QFETCH(int, circuit);
    QFETCH(int, small);
    QFETCH(int, big);
    m_fixture->machine()->setHydraulicCircuit(Machine::HydraulicCircuit(circuit));
    // No machine is built: the word follows from the circuit and the argument alone, and computing
    // it leaves the helper unchanged.
    Helper const helper;
    QCOMPARE(helper.generateQ6100Config(false), small);
    QCOMPARE(helper.generateQ6100Config(true), big);
}

void TestPhysicalLayoutHelperVeltaMiravel::arrows_data()
{
    QTest::addColumn<QString>("layout");
    // "<output>=<picture>" for each output asked.
    QTest::addColumn<QStringList>("arrows");

    // The final blank separates the pumps from the canisters that the rows append to them.
    QString const mixers = QStringLiteral("P2@81>71 P3@82>72 P4@83>73 P5@84>74 ");
    // 51 and 55 point inwards to the mixers at the two ends, A and D. Outputs without a canister,
    // 57 and 255 here, are answered with the warning icon.
    QTest::newRow("right group and mixers") << mixers + "C51@2 C52@2 C53@3 C54@4 C55@5"
                                            << QStringList { "51=pumpRight", "52=pumpLeft", "53=pumpLeft",
                                                   "54=pumpLeft", "55=pumpLeft", "57=warningIcon", "255=warningIcon" };
    // Canisters 52 to 54 each stand between two mixers, and the arrow shows which of them feeds
    // them: on pump 3 canister 53 points left in the row above, on pump 4 it points right.
    QTest::newRow("canisters on the right-hand mixers")
        << mixers + "C52@3 C53@4 C54@5" << QStringList { "52=pumpRight", "53=pumpRight", "54=pumpRight" };
    QTest::newRow("one brewer") << QStringLiteral("espresso P1@86 C59@1") << QStringList { "59=pumpBottom" };
    // A second canister changes the arrow of the first: 59 points down when alone, but right once
    // 60 is there and takes the downward arrow. Both hang on the same pump 1.
    QTest::newRow("two brewers") << QStringLiteral("espresso P1@86 C59@1 C60@1")
                                 << QStringList { "59=pumpRight", "60=pumpBottom" };
    // Here 56 is the door canister and points up. On an instant machine the same output belongs to
    // the left group and points right, as the next row shows.
    QTest::newRow("door canister") << mixers + "espresso P1@86 C59@1 C56@4" << QStringList { "56=pumpTop" };
    QTest::newRow("full instant, middle on the left pump") << QStringLiteral(
        "instant P5@84>74 P4@83>73 C56@5 C55@5 C54@4") << QStringList { "56=pumpRight", "55=pumpLeft", "54=pumpLeft" };
    // 56 hangs on pump 5 in both full-instant rows. It is 55 that moves from pump 5 to pump 4, and
    // its arrow turns from left to right with it.
    QTest::newRow("full instant, middle on the right pump")
        << QStringLiteral("instant P5@84>74 P4@83>73 C56@5 C55@4") << QStringList { "56=pumpRight", "55=pumpRight" };
}

void TestPhysicalLayoutHelperVeltaMiravel::arrows()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, arrows);
    Helper helper;
    QString refused;
    QVERIFY2(LayoutHelperFixture::build(helper, layout, &refused), qPrintable(refused));
    for (QString const &arrow : arrows) {
        QStringList const parts = arrow.split(QLatin1Char('='));
        // The output in front of both texts names the failing arrow, since one row asks for
        // several.
        QCOMPARE(parts.first() + QLatin1Char('=') + helper.getArrowDirection(parts.first().toInt()),
            parts.first() + QLatin1Char('=') + picture(parts.last()));
    }
}

void TestPhysicalLayoutHelperVeltaMiravel::nextPump_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("canister");
    // This column and the next hold outputs, not logical ids: mixers A to D are 81 to 84.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("next");

    // Only 55 has a canister in this machine. For the other outputs the number passed in is
    // enough, so getNextPump() answers for a canister that does not exist yet.
    QString const abcd = QStringLiteral("P2@81>71 P3@82>72 P4@83>73 P5@84>74 C55@5");
    QTest::newRow("51 stays") << abcd << 51 << 81 << 81;
    QTest::newRow("the right group's right canister stays") << abcd << 55 << 84 << 84;
    QTest::newRow("52 without pump: A") << abcd << 52 << None << 81;
    QTest::newRow("52 without pump, no A: B") << QStringLiteral("P3@82>72") << 52 << None << 82;
    // 52 stands between A and B; A is tried first, then B. With neither present the answer is
    // null, although mixer C is there.
    QTest::newRow("52 without pump, neither") << QStringLiteral("P4@83>73") << 52 << None << None;
    QTest::newRow("52 on A: B") << abcd << 52 << 81 << 82;
    QTest::newRow("52 on B: A") << abcd << 52 << 82 << 81;
    // With the neighbour missing, the pump the canister already has comes back and not null. In
    // arrowClicks() such an arrow is no longer clickable.
    QTest::newRow("52 on A without B: A") << QStringLiteral("P2@81>71") << 52 << 81 << 81;
    // C is neither of the two mixers beside 52, so the canister is left on it instead of being
    // brought back to A or B.
    QTest::newRow("52 on C: C") << abcd << 52 << 83 << 83;
    QTest::newRow("53 on B: C") << abcd << 53 << 82 << 83;
    QTest::newRow("53 on C: B") << abcd << 53 << 83 << 82;
    QTest::newRow("53 without pump: B") << abcd << 53 << None << 82;
    QTest::newRow("54 on C: D") << abcd << 54 << 83 << 84;
    QTest::newRow("54 on D: C") << abcd << 54 << 84 << 83;
    // The second choice applies to 54 as well: its first mixer C is missing, so it takes D.
    QTest::newRow("54 without pump, no C: D") << QStringLiteral("P5@84>74") << 54 << None << 84;
    QTest::newRow("56 stays") << abcd << 56 << 83 << 83;
}

void TestPhysicalLayoutHelperVeltaMiravel::nextPump()
{
    QFETCH(QString, layout);
    QFETCH(int, canister);
    QFETCH(int, current);
    QFETCH(int, next);
    Helper helper;
    QVERIFY(LayoutHelperFixture::build(helper, layout));
    Pump const *pump = helper.getNextPump(IO::InputsOutputsUUID(canister), IO::InputsOutputsUUID(current));
    QCOMPARE(pump ? int(pump->output()) : None, next);
}

// A canister's arrow moves it to the next mixer with that mixer's cold pump; the right group's canisters keep theirs.
void TestPhysicalLayoutHelperVeltaMiravel::arrowClicks()
{
    Helper helper;
    // A cold pump belongs to a mixer by its mixer output: 13 carries 72 like mixer B, 14 carries
    // 73 like mixer C. Canister 53 starts on B with cold pump 13, so a move to C must also
    // exchange 13 for 14.
    QVERIFY(LayoutHelperFixture::build(
        helper, QStringLiteral("P2@81>71 P3@82>72 P4@83>73 P13@93>72 P14@94>73 P0@255 C53@3~13 C51@2 C52@2 C54@0")));
    // Attached after the build, so the counts below start at the first click.
    QSignalSpy changed(&helper, &Helper::physicalLayoutChanged);
    Canister *canister = helper.canisterByOutput(53);
    Pump *mixerB = helper.pump(IO::Instant2Pump);
    Pump *mixerC = helper.pump(IO::Instant3Pump);
    QCOMPARE(helper.getArrowDirection(53), picture(QStringLiteral("pumpLeft")));

    QVERIFY(helper.isCanisterArrowClickable(canister));
    QVERIFY(helper.onCanisterArrowClicked(canister));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(canister->mainPump(), mixerC);
    QCOMPARE(canister->pumpCold(), helper.pump(IO::ColdWaterStill3));
    // The new pump must list the canister and the old one must have let go of it; otherwise the
    // canister would hang on two pumps at once.
    QVERIFY(mixerC->constCanisters().contains(canister));
    QVERIFY(!mixerB->constCanisters().contains(canister));
    QCOMPARE(helper.getArrowDirection(53), picture(QStringLiteral("pumpRight")));

    // With two mixers to choose from, the second click undoes the first, cold pump included.
    QVERIFY(helper.onCanisterArrowClicked(canister));
    QCOMPARE(canister->mainPump(), mixerB);
    QCOMPARE(canister->pumpCold(), helper.pump(IO::ColdWaterStill2));
    QCOMPARE(changed.count(), 2);

    // Without mixer C the arrow leads nowhere.
    helper.physicalMachine()->deletePump(mixerC);
    // 53 is on mixer B again and its other neighbour is gone. The pointer mixerC may dangle from
    // here on and is not used any more.
    QVERIFY(!helper.isCanisterArrowClickable(canister));

    // The right group's canisters keep their mixer, the click still reports the layout.
    for (int output : { 51, 52 }) {
        // 52 keeps mixer A although B still stands. In the nextPump() table, on machines without a
        // canister on 51, the same output alternates between A and B.
        Canister *rightGroup = helper.canisterByOutput(output);
        QVERIFY(!helper.isCanisterArrowClickable(rightGroup));
        QVERIFY(helper.onCanisterArrowClicked(rightGroup));
        QCOMPARE(rightGroup->mainPump(), helper.pump(IO::Instant1Pump));
    }
    // Two clicks that moved nothing have each sent the signal, so the count goes from 2 to 4.
    QCOMPARE(changed.count(), 4);

    // A canister without pump may always be given one.
    Canister *noPump = helper.canisterByOutput(54);
    // Takes 54 off pump 0. It is clickable now although neither C nor D stands in this machine, so
    // a clickable arrow does not promise a mixer to move to.
    noPump->setPump(nullptr);
    QVERIFY(helper.isCanisterArrowClickable(noPump));
    QCOMPARE(helper.getArrowDirection(54), picture(QStringLiteral("warningIcon")));
    // A null canister is refused by both calls, and without a signal: the count checked below is
    // still 4.
    QVERIFY(!helper.onCanisterArrowClicked(nullptr));
    QVERIFY(!helper.isCanisterArrowClickable(nullptr));
    QCOMPARE(changed.count(), 4);
}

void TestPhysicalLayoutHelperVeltaMiravel::doorClicks_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("on56");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("logicalId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("calibrationMax");
    QTest::addColumn<int>("motor");
    QTest::addColumn<QString>("colour");
    // Its arrow: the left group's left place of an instant-only machine comes first.
    QTest::addColumn<QString>("arrow");

    // Pump 4 is mixer C, on which the door canister is put; a layout without it makes the click
    // fail, as doorClickOnTakenOutput() shows.
    QString const instant = QStringLiteral("instant P5@84>74 P4@83>73");
    QTest::newRow("full instant") << instant << false << 63 << int(Canister::NoCanister) << "Door" << 200
                                  << int(Canister::MotorTypePwm) << "#aaaaaa"
                                  << "pumpTop";
    // The setting for 56 changes more than the place: the canister becomes a decaf one with its
    // own logical id, motor type and colour, and its calibration maximum is 450 instead of 200.
    QTest::newRow("full instant, decaf on 56") << instant << true << 56 << int(Canister::DecaffeinatedCanister)
                                               << "Decaf" << 450 << int(Canister::MotorType220V) << "#885566"
                                               << "pumpRight";
    QTest::newRow("espresso, decaf on 56")
        << QStringLiteral("espresso P1@86 P4@83>73 C59@1") << true << 56 << int(Canister::DecaffeinatedCanister)
        << "Decaf" << 450 << int(Canister::MotorType220V) << "#885566"
        << "pumpTop";
    // A tea brewer accepts the door canister on 56; without that setting its click is refused, as
    // doorClickOnTakenOutput() shows.
    QTest::newRow("tea brewer, decaf on 56")
        << QStringLiteral("espresso tea P1@86 P4@83>73") << true << 56 << int(Canister::DecaffeinatedCanister)
        << "Decaf" << 450 << int(Canister::MotorType220V) << "#885566"
        << "pumpTop";
}

// The first click creates the door canister on mixer C, the second removes it again and keeps its stored id for
// the save.
void TestPhysicalLayoutHelperVeltaMiravel::doorClicks()
{
    QFETCH(QString, layout);
    QFETCH(bool, on56);
    QFETCH(int, output);
    QFETCH(int, logicalId);
    QFETCH(QString, name);
    QFETCH(int, calibrationMax);
    QFETCH(int, motor);
    QFETCH(QString, colour);
    QFETCH(QString, arrow);
    LayoutSettings *settings = m_fixture->settings();
    settings->doorCanisterOnOutput56 = on56;
    // Both values differ from the calibration limits in the table, so finding them on the new
    // canister shows that the speeds come from the settings and were not mixed up with those
    // limits.
    settings->m_canisterDefaultSpeedCalibrationMin = 123;
    settings->m_canisterDefaultSpeedCalibrationMax = 456;
    Helper helper;
    QVERIFY(LayoutHelperFixture::build(helper, layout));
    QSignalSpy changed(&helper, &Helper::physicalLayoutChanged);
    QSignalSpy modified(&helper, &Helper::physicalLayoutModifiedByUser);

    QVERIFY(helper.onCanisterDoorClicked());
    Canister *door = helper.doorCanister();
    QVERIFY(door);
    QCOMPARE(int(door->physicalOutput()), output);
    // Door lookup and lookup by output must lead to the same object, not to two canisters on one
    // output.
    QCOMPARE(helper.canisterByOutput(output), door);
    QCOMPARE(int(door->logicalId()), logicalId);
    QCOMPARE(door->name(), name);
    QCOMPARE(door->calibrationMin(), 100);
    QCOMPARE(door->calibrationMax(), calibrationMax);
    QCOMPARE(int(door->canisterGroup()), 1);
    QCOMPARE(door->calibrationSpeedMin(), 123);
    QCOMPARE(door->calibrationSpeedMax(), 456);
    QCOMPARE(int(door->motorType()), motor);
    QCOMPARE(door->color(), colour);
    QCOMPARE(door->mainPump(), helper.pump(IO::Instant3Pump));
    // The machine is the QObject parent and therefore owns the new canister, which is deleted with
    // it at the latest.
    QCOMPARE(door->parent(), helper.physicalMachine());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(helper.getArrowDirection(output), picture(arrow));

    // Gives the canister an id as if it had been stored, so that its removal has something to
    // remember. The pointer must not be used after the next click.
    door->setDbId(77);
    QVERIFY(helper.onCanisterDoorClicked());
    QCOMPARE(helper.doorCanister(), nullptr);
    QCOMPARE(helper.canisterByOutput(output), nullptr);
    QCOMPARE(helper.removedCanisterIds(), QList<int> { 77 });
    QCOMPARE(changed.count(), 2);
    // Removing the door sends physicalLayoutChanged only; physicalLayoutModifiedByUser stays at
    // the one signal from its creation.
    QCOMPARE(modified.count(), 1);

    // A door canister never stored leaves no id.
    QVERIFY(helper.onCanisterDoorClicked());
    QVERIFY(helper.onCanisterDoorClicked());
    // Creating the door again on the same output does not take 77 off the list, and the removal of
    // the unstored canister adds nothing to it.
    QCOMPARE(helper.removedCanisterIds(), QList<int> { 77 });
}

// The door canister of an espresso machine without the decaf option goes on 55; a canister already there stays
// alone, and so do the tea brewer's machine and a machine without mixer C.
void TestPhysicalLayoutHelperVeltaMiravel::doorClickOnTakenOutput()
{
    Helper helper;
    QVERIFY(LayoutHelperFixture::build(helper, QStringLiteral("espresso P1@86 P4@83>73")));
    QSignalSpy changed(&helper, &Helper::physicalLayoutChanged);
    QVERIFY(helper.onCanisterDoorClicked());
    Canister const *door = helper.canisterByOutput(55);
    QVERIFY(door);
    QCOMPARE(door->name(), QStringLiteral("Door"));
    // On an espresso machine doorCanister() looks on 56 and does not find the one just put on 55.
    // The second click is therefore no removal: it tries to create again, meets the taken output
    // and is refused.
    QCOMPARE(helper.doorCanister(), nullptr);
    QVERIFY(!helper.onCanisterDoorClicked());
    // Counted over the machine's whole list, because canisterByOutput() returns a single canister
    // and would not reveal a second one on 55.
    int onOutput = 0;
    for (Canister const *canister : helper.physicalMachine()->canistersByLogicalId())
        onOutput += canister->physicalOutput() == 55 ? 1 : 0;
    QCOMPARE(onOutput, 1);
    QCOMPARE(changed.count(), 1);

    // Neither output is taken here and mixer C is present, so the refusal comes from the tea
    // brewer without the decaf setting.
    Helper tea;
    QVERIFY(LayoutHelperFixture::build(tea, QStringLiteral("espresso tea P1@86 P4@83>73")));
    QVERIFY(!tea.onCanisterDoorClicked());
    QVERIFY(tea.physicalMachine()->canistersByLogicalId().isEmpty());

    Helper withoutC;
    QVERIFY(LayoutHelperFixture::build(withoutC, QStringLiteral("instant P5@84>74")));
    QSignalSpy unchanged(&withoutC, &Helper::physicalLayoutChanged);
    QVERIFY(!withoutC.onCanisterDoorClicked());
    // Carries out pending deleteLater() calls at once, since no event loop runs in between. A
    // canister created and then given up would otherwise still be found among the machine's
    // children below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(withoutC.physicalMachine()->canistersByLogicalId().isEmpty());
    // The list above shows registered canisters only; this also finds one that was created with
    // the machine as parent and never registered.
    QVERIFY(withoutC.physicalMachine()->findChildren<Canister *>().isEmpty());
    QCOMPARE(unchanged.count(), 0);
}

void TestPhysicalLayoutHelperVeltaMiravel::hotWaterValves_data()
{
    QTest::addColumn<QString>("layout");
    // "<name>:<output>" of the valves offered, "*" after the hot-water pump's.
    QTest::addColumn<QStringList>("valves");
    QTest::newRow("free machine") << "" << QStringList { "A:81", "B:82", "C:83", "D:84", "E:171" };
    // Mixers on 81, 83 and 84 take A, C and D off the list. 82 is in use too, but by the hot-water
    // pump, so it stays and is marked.
    QTest::newRow("mixers taken, hot water offered")
        << "P2@81>71 P9@82 P4@83>73 P5@84>74" << QStringList { "B:82*", "E:171" };
    // Hot water can also stand on 171, outside the mixers' valves. It is marked there, while the
    // free valves C and D remain on offer for a move.
    QTest::newRow("hot-water kit") << "P2@81>71 P3@82>72 P9@171" << QStringList { "C:83", "D:84", "E:171*" };
}

void TestPhysicalLayoutHelperVeltaMiravel::hotWaterValves()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, valves);
    Helper helper;
    QVERIFY(LayoutHelperFixture::build(helper, layout));
    QStringList offered;
    for (QVariant const &entry : helper.possibleHotWaterValves()) {
        QVariantMap const valve = entry.toMap();
        // Exactly the three keys read below: a missing one would otherwise pass as an empty text,
        // 0 or false, and an additional one would go unnoticed.
        QCOMPARE(valve.size(), 3);
        offered.append(QStringLiteral("%1:%2%3")
                           .arg(valve.value(QStringLiteral("name")).toString())
                           .arg(valve.value(QStringLiteral("output")).toInt())
                           .arg(valve.value(QStringLiteral("isHotWaterPump")).toBool() ? "*" : ""));
    }
    QCOMPARE(offered, valves);

    // The list follows the machine's pumps.
    QSignalSpy valvesChanged(&helper, &Helper::possibleHotWaterValvesChanged);
    // A pump added to the machine must announce the list once; without the signal a QML binding to
    // the valves would keep showing the old ones.
    QVERIFY(helper.addMixer(IO::Instant6Pump, IO::IOMixer6, IO::IOValveSecondHotWater));
    QCOMPARE(valvesChanged.count(), 1);
}

// The fixture configuration's machine, loaded into the helper by the configuration loader, then edited: its mixers
// A and B stay, the layout adds the others and reports the two it could not add.
void TestPhysicalLayoutHelperVeltaMiravel::loadedMachine()
{
    Helper helper;
    QVERIFY(m_fixture->loadConfigurationLayout(helper));
    PhysicalMachine const *machine = helper.physicalMachine();
    QList<Canister *> const canisters = machine->canistersByLogicalId();
    QVERIFY(!canisters.isEmpty());
    // The lookup by output must work for canisters that came from the loader as well as for those
    // a layout text creates.
    for (Canister const *canister : canisters)
        QCOMPARE(helper.canisterByOutput(canister->physicalOutput())->physicalOutput(), canister->physicalOutput());
    QStringList const loaded = LayoutHelperFixture::pumps(helper);
    QCOMPARE(loaded.size(), 2);
    QVERIFY(helper.pump(IO::Instant1Pump) && helper.pump(IO::Instant2Pump));
    // A and B alone match no layout, since each one needs mixer D.
    QCOMPARE(helper.currentPumpsLayout(), int(Helper::MixerLayoutError));

    // False because A and B exist already, yet C and D are added. The result reports that
    // something was refused, not that the machine is unchanged.
    QVERIFY(!helper.buildMixersLayout(Helper::MixerABCD));
    // The new pumps can simply be appended, because their ids 4 and 5 come after the 2 and 3 of
    // mixers A and B.
    QStringList const edited = loaded + QStringList { "4@83>73", "5@84>74" };
    QCOMPARE(LayoutHelperFixture::pumps(helper), edited);
}

// The pictures exist, and QML reads an arrow and the properties through the helper.
void TestPhysicalLayoutHelperVeltaMiravel::fromQml()
{
    // Every picture name used in the arrow tables is looked up in the compiled-in resources. The
    // comparisons above check the path as text only and would not notice a missing file.
    for (char const *name : { "pumpBottom", "pumpRight", "pumpLeft", "pumpTop", "warningIcon" })
        QVERIFY2(QFile::exists(QStringLiteral(":/com/zt/beverageseditor/gfx/%1.png").arg(name)), name);
    // Declared before the engine and so destroyed after it. The context property below holds a
    // plain pointer and does not take ownership, so the helper must outlive the engine.
    Helper helper;
    QVERIFY(LayoutHelperFixture::build(helper, QStringLiteral("P2@81>71 C51@2")));
    // In place before the engine exists, so that warnings from both expressions are collected.
    QmlWarningCollector warnings;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("layoutHelper"), &helper);
    // 51 has a canister on mixer A and 52 has none, so one evaluation covers a real arrow and the
    // warning icon.
    QQmlExpression expression(engine.rootContext(), nullptr,
        QStringLiteral("layoutHelper.getArrowDirection(51) + layoutHelper.getArrowDirection(52)"));
    QCOMPARE(expression.evaluate().toString(),
        picture(QStringLiteral("pumpRight")) + picture(QStringLiteral("warningIcon")));
    QVERIFY(!expression.hasError());
    // The model's overrides leave the base's properties of the same names readable, not hidden by functions.
    QQmlExpression properties(engine.rootContext(), nullptr,
        QStringLiteral("[typeof layoutHelper.doorCanister, typeof layoutHelper.leftPossibleLayout, "
                       "layoutHelper.mixerHotWater === null, layoutHelper.pumpsPossibleLayout.length].join()"));
    // In JavaScript typeof gives object for a list and also for null, which is what doorCanister
    // holds here; a method of the same name would give function. The length shows that the texts
    // arrive as a list.
    QCOMPARE(properties.evaluate().toString(),
        QStringLiteral("object,object,true,%1").arg(helper.pumpsPossibleLayout().size()));
    QVERIFY(!properties.hasError());
    // Needed beside hasError(), which reports a failed evaluation but not a mere warning printed
    // by the engine.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Supplies the program's entry point for this class; the moc output included after it belongs to
// the Q_OBJECT class declared in this .cpp.
ZT_GUI_TEST_MAIN(TestPhysicalLayoutHelperVeltaMiravel)
#include "tst_physicallayouthelperveltamiravel.moc"
