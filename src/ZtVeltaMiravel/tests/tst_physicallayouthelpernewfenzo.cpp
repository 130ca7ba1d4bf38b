/*
 * Runs the NewFenzo layout helper, and at the end its base class, against small machines and
 * compares pumps, canisters, texts, pictures and signals with literal expectations. The machines
 * are written as text: P2@81>71 is a pump with logical id 2 on output 81 and mixer output 71,
 * C51@0~12 a canister on output 51 fed by pump 0 with cold pump 12. One fixture holds the family's
 * settings and machine for the whole run, and init() puts them back before each row. Helpers are
 * local to a test function, so pumps and canisters do not carry over from one row to the next.
 */
#include "LayoutHelperFixture.h"
#include "PhysicalLayoutHelperNewFenzo.h"

#include "GuiTestMain.h"

#include "configuration/PhysicalMachine.h"
#include "machine/Machine.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Helper = PhysicalLayoutHelperNewFenzo;
using IO = InputsOutputs;

namespace {

// Stands for an absent pump or canister in the int columns, so a null result and a real output fit
// the same comparison. Passed to getNextPump() as the current valve it means that the canister has
// no pump.
constexpr int None = IO::NoInput;

// Lets the rows name the picture alone; pumpLeft becomes the resource path ending in
// gfx/pumpLeft.png.
QString picture(QString const &name) { return QStringLiteral("qrc:/com/zt/beverageseditor/gfx/%1.png").arg(name); }

// Flattens each valve map to name:output, with a star for the hot-water pump's own valve, so a
// whole list is compared at once, order included. Name D, output 87 and a true isHotWaterPump give
// D:87*. A key missing from the map reads as an empty text, 0 or false.
QStringList valveTexts(QVariantList const &valves)
{
    QStringList texts;
    for (QVariant const &entry : valves) {
        QVariantMap const valve = entry.toMap();
        texts.append(QStringLiteral("%1:%2%3")
                         .arg(valve.value(QStringLiteral("name")).toString())
                         .arg(valve.value(QStringLiteral("output")).toInt())
                         .arg(valve.value(QStringLiteral("isHotWaterPump")).toBool() ? "*" : ""));
    }
    return texts;
}

} // namespace

// The NewFenzo machine's layout helper on the family's settings: its one pump layout and the mixers it builds, the
// left layouts, the brewer word, the arrows, the hot-water valves, and what it leaves to the base (no door canister,
// no canister arrows to click).
class TestPhysicalLayoutHelperNewFenzo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void layoutTexts_data();
    void layoutTexts();
    void buildMixers_data();
    void buildMixers();
    void noDoorCanisterNorArrowClicks();
    void drySugarAndCupOutlet_data();
    void drySugarAndCupOutlet();
    void leftLayoutsAndBrewerWord_data();
    void leftLayoutsAndBrewerWord();
    void arrows_data();
    void arrows();
    void hotWaterValves();
    void nextPumpAlternates_data();
    void nextPumpAlternates();
    void baseAnswers();

private:
    // Lives from initTestCase() to cleanupTestCase(), where it is released before the test object
    // itself is destroyed.
    std::unique_ptr<LayoutHelperFixture> m_fixture;
};

void TestPhysicalLayoutHelperNewFenzo::initTestCase()
{
    m_fixture = std::make_unique<LayoutHelperFixture>(HardwareEnvironment::NewFenzo);
    // Qt Test runs no test function after a failure here, so init() and the tests use the fixture
    // without asking again whether it is ready.
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->group()->error()));
}

void TestPhysicalLayoutHelperNewFenzo::init()
{
    // Undoes what drySugarAndCupOutlet() and leftLayoutsAndBrewerWord() write into the shared
    // settings and machine; without this a row's values would leak into the next one.
    m_fixture->resetSettings();
    m_fixture->machine()->setHydraulicCircuit(Machine::NewFenzoSTD);
}

void TestPhysicalLayoutHelperNewFenzo::cleanupTestCase() { m_fixture.reset(); }

void TestPhysicalLayoutHelperNewFenzo::layoutTexts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fromText");
    QString const abcHw = QStringLiteral("Mixer A | Mixer B | Mixer C | HotWater ");
    // The layout's own text ends in a blank. The trimmed form in the next row must lead to the
    // same value, so a text that lost its blank still finds its layout.
    QTest::newRow("empty machine, the layout's text") << "" << abcHw << int(Helper::MixerABCHw);
    QTest::newRow("without the final blank") << "" << abcHw.trimmed() << int(Helper::MixerABCHw);
    // A text this model does not know falls back to the current layout. That is MixerABCHw even
    // here, where pump 5 stands on 84, because the current layout does not depend on the pumps.
    QTest::newRow("VeltaMiravel's text") << "P2@81>71 P3@82>72 P4@83>73 P5@84>74"
                                         << "Mixer A | Mixer B | Mixer C | Mixer D" << int(Helper::MixerABCHw);
    // The empty text does not fall back like an unknown one: it is known as the text of the error
    // value.
    QTest::newRow("empty: the error value's text") << ""
                                                   << "" << int(Helper::MixerLayoutError);
}

// One layout with a final blank and the error value with an empty text; the current layout is always the first.
void TestPhysicalLayoutHelperNewFenzo::layoutTexts()
{
    QFETCH(QString, layout);
    QFETCH(QString, text);
    QFETCH(int, fromText);
    Helper helper;
    // An empty layout text is accepted too and leaves the helper with a machine without pumps.
    QVERIFY(LayoutHelperFixture::build(helper, layout));
    QCOMPARE(helper.pumpsPossibleLayout(),
        QStringList({ QStringLiteral("Mixer A | Mixer B | Mixer C | HotWater "), QString() }));
    QCOMPARE(helper.pumpsLayoutToString(Helper::MixerLayoutError), QString());
    // A number without a text of its own gives the same empty text as the error value, so the text
    // alone does not tell the two apart.
    QCOMPARE(helper.pumpsLayoutToString(7), QString());
    QCOMPARE(helper.currentPumpsLayout(), int(Helper::MixerABCHw));
    QCOMPARE(helper.pumpLayoutStringToLayout(text), fromText);
}

void TestPhysicalLayoutHelperNewFenzo::buildMixers_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("pumpsLayout");
    QTest::addColumn<bool>("built");
    QTest::addColumn<QStringList>("pumps");
    // The pump of the right group's canister (51, both its left and its right place on this model) and whether it
    // kept its cold pump.
    QTest::addColumn<int>("rightGroupPump");
    QTest::addColumn<bool>("coldKept");

    // Canisters 51 and 52 both start on pump 0, and 51 has cold pump 12 as well. That way the rows
    // can show that 51 is linked anew while 52 is left alone.
    QString const before = QStringLiteral("P0@255 P12@92 C51@0~12 C52@0");
    // The layout's pumps come on top of the two already there: mixers A, B and C on 81, 82 and 83,
    // hot water on 87. Canister 51 moves from pump 0 to pump 2 and loses cold pump 12.
    QTest::newRow("A B C and hot water") << before << int(Helper::MixerABCHw) << true
                                         << QStringList { "0@255", "2@81>71", "3@82>72", "4@83>73", "9@87", "12@92" }
                                         << 2 << false;
    // Adding nothing still counts as built. Canister 51 stays on pump 0, there being no mixer A to
    // move to, but its cold pump is dropped all the same.
    QTest::newRow("error value: nothing added")
        << before << int(Helper::MixerLayoutError) << true << QStringList { "0@255", "12@92" } << 0 << false;
    QTest::newRow("any other value: nothing added")
        << before << 42 << true << QStringList { "0@255", "12@92" } << 0 << false;
    // Pump 4 already stands on 96, so mixer C cannot be added on 83 and the result is false. Pumps
    // 2, 3 and 9 are added nevertheless and not taken back, while 51 is not linked anew and keeps
    // pump 0 and cold pump 12.
    QTest::newRow("C exists already") << before + QStringLiteral(" P4@96>73") << int(Helper::MixerABCHw) << false
                                      << QStringList { "0@255", "2@81>71", "3@82>72", "4@96>73", "9@87", "12@92" } << 0
                                      << true;
}

void TestPhysicalLayoutHelperNewFenzo::buildMixers()
{
    QFETCH(QString, layout);
    QFETCH(int, pumpsLayout);
    QFETCH(bool, built);
    QFETCH(QStringList, pumps);
    QFETCH(int, rightGroupPump);
    QFETCH(bool, coldKept);
    Helper helper;
    // Shown as the failure message, so a mistake in a row's layout text is told apart from a wrong
    // answer of the helper.
    QString refused;
    QVERIFY2(LayoutHelperFixture::build(helper, layout, &refused), qPrintable(refused));
    QCOMPARE(helper.buildMixersLayout(pumpsLayout), built);
    QCOMPARE(LayoutHelperFixture::pumps(helper), pumps);
    Canister const *rightGroup = helper.canisterByOutput(51);
    QVERIFY(rightGroup->mainPump());
    QCOMPARE(int(rightGroup->mainPump()->logicalId()), rightGroupPump);
    // The link has two ends, the canister's pump and the pump's list of canisters. A change to one
    // end only would pass the id check above and fail here.
    QVERIFY(rightGroup->mainPump()->constCanisters().contains(rightGroup));
    QCOMPARE(rightGroup->pumpCold() != nullptr, coldKept);
    // The middle canister is not the right group's to re-link.
    QCOMPARE(int(helper.canisterByOutput(52)->mainPump()->logicalId()), 0);
    // Stays null even when pump 9 has just been added on 87: hot water on the boiler's valve does
    // not count as a mixer giving hot water.
    QCOMPARE(helper.mixerHotWater(), nullptr);
    // Only the first and the last row end up with a hot-water pump; in the other two the lookup
    // gives null and the block is skipped.
    if (Pump const *hotWater = helper.pump(IO::HotWaterPump)) {
        QCOMPARE(hotWater->name(), QStringLiteral("Hot Water"));
        QCOMPARE(hotWater->cycle(), Pump::HotWaterWithExpBoilerCycle);
        QCOMPARE(hotWater->calibrationMin(), 100);
        QCOMPARE(hotWater->calibrationMax(), 140);
        // Hot water runs through no mixer, which is why the expected lists write it as 9@87
        // without a part after it.
        QCOMPARE(hotWater->mixerPhysicalOutput(), IO::NoInput);
    }
}

// What the base answers: no door canister wherever canisters stand, door and arrow clicks refused without signal.
void TestPhysicalLayoutHelperNewFenzo::noDoorCanisterNorArrowClicks()
{
    // The word in front of the layout sets the machine's boilers. Canisters stand on 56 and 63,
    // the outputs where the VeltaMiravel helper finds its door canister, and none may be reported
    // here with either boiler set.
    for (char const *boilers : { "instant", "espresso" }) {
        Helper helper;
        QVERIFY(LayoutHelperFixture::build(
            helper, QStringLiteral("%1 P2@81>71 P3@82>72 P4@83>73 C53@3 C56@4 C63@4").arg(boilers)));
        // Attached after build(), so that only signals of the calls below are counted.
        QSignalSpy changed(&helper, &Helper::physicalLayoutChanged);
        QSignalSpy modified(&helper, &Helper::physicalLayoutModifiedByUser);
        QCOMPARE(helper.doorCanister(), nullptr);
        QCOMPARE(helper.doorCanisterMixer(), helper.pump(IO::Instant3Pump));
        QVERIFY(!helper.onCanisterDoorClicked());
        Canister *canister = helper.canisterByOutput(53);
        QVERIFY(!helper.isCanisterArrowClickable(canister));
        QVERIFY(!helper.onCanisterArrowClicked(canister));
        QCOMPARE(canister->mainPump(), helper.pump(IO::Instant2Pump));
        // The arrow is not clickable, though the base's next pump alternates.
        QCOMPARE(helper.getNextPump(IO::IOSoluble3Output, IO::IOValveMixer2), helper.pump(IO::Instant3Pump));
        // Still the canisters on 53, 56 and 63: the refused door click has neither added nor
        // removed one.
        QCOMPARE(helper.physicalMachine()->canistersByLogicalId().size(), 3);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(modified.count(), 0);
    }
}

void TestPhysicalLayoutHelperNewFenzo::drySugarAndCupOutlet_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("drySugar");
    QTest::addColumn<int>("sugar");
    QTest::addColumn<int>("outlet");
    // Pump 12 on 92 belongs to the mixer on 71 and is passed over, so the free pump 13 on 93 is
    // the outlet.
    QTest::newRow("the family's dry sugar") << "P0@255 C63@0 P12@92>71 P13@93" << true << 63 << 93;
    // The canister on 63 is there, but with the setting off it does not count as dry sugar. The
    // outlet does not depend on that setting.
    QTest::newRow("without dry sugar") << "P0@255 C63@0 P12@22" << false << None << 22;
    // The setting alone is not enough without a canister on 63. The one cold pump hangs on a
    // mixer, so there is no outlet either.
    QTest::newRow("no canister on 63") << "P0@255 C56@0 P12@92>71" << true << None << None;
}

void TestPhysicalLayoutHelperNewFenzo::drySugarAndCupOutlet()
{
    QFETCH(QString, layout);
    QFETCH(bool, drySugar);
    QFETCH(int, sugar);
    QFETCH(int, outlet);
    m_fixture->settings()->m_hasDrySugarSupport = drySugar;
    Helper helper;
    QVERIFY(LayoutHelperFixture::build(helper, layout));
    Canister const *sugarCanister = helper.drySugarCanister();
    Pump const *outletPump = helper.cupOutletPump();
    QCOMPARE(sugarCanister ? int(sugarCanister->physicalOutput()) : None, sugar);
    QCOMPARE(outletPump ? int(outletPump->output()) : None, outlet);
}

void TestPhysicalLayoutHelperNewFenzo::leftLayoutsAndBrewerWord_data()
{
    QTest::addColumn<bool>("bigUnit");
    QTest::addColumn<int>("circuit");
    QTest::addColumn<QStringList>("offered");
    // Only the bigUnit column changes the offer: true gives the small and the big size, false a
    // single text without a size. The circuits vary to show that they have no say.
    QTest::newRow("standard, both units")
        << true << int(Machine::NewFenzoSTD) << QStringList { "1B2C (SMALL ES)", "1B2C (BIG ES)" };
    QTest::newRow("Tossani, both units") << true << int(Machine::NewFenzoTossani)
                                         << QStringList { "1B2C (SMALL ES)", "1B2C (BIG ES)" };
    QTest::newRow("300, one unit") << false << int(Machine::NewFenzoSTD300) << QStringList { "1B2C" };
    QTest::newRow("another family's circuit") << false << int(Machine::VeltaMiravelPlus) << QStringList { "1B2C" };
}

// The family offers one brewer, small or big; its word does not depend on the circuit.
void TestPhysicalLayoutHelperNewFenzo::leftLayoutsAndBrewerWord()
{
    QFETCH(bool, bigUnit);
    QFETCH(int, circuit);
    QFETCH(QStringList, offered);
    // Checks the family's own value, as restored by init(), before the next line overwrites it
    // with the row's.
    QVERIFY(m_fixture->settings()->hasEspressoBrewerSizes);
    m_fixture->settings()->hasEspressoBrewerSizes = bigUnit;
    // No canister is allowed at all and the offer is still complete, so this model does not count
    // free places as the VeltaMiravel one does.
    m_fixture->settings()->m_maxCanistersCount = 0;
    m_fixture->machine()->setHydraulicCircuit(Machine::HydraulicCircuit(circuit));
    Helper helper;
    QCOMPARE(helper.leftPossibleLayout(), offered);
    // 49283 is 0xC083, which together with 2 for the small brewer is the pair the VeltaMiravel
    // helper gives on its standard circuit.
    QCOMPARE(helper.generateQ6100Config(true), 49283);
    QCOMPARE(helper.generateQ6100Config(false), 2);
}

void TestPhysicalLayoutHelperNewFenzo::arrows_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("arrows");
    // The arrow depends on the output as well as on the pump: 51 and 52 both hang on pump 2, yet
    // one points right and the other left. 56 and 57 have a pump and still get the warning icon,
    // as do 58 and 255, where no canister stands.
    QTest::newRow("soluble canisters") << "P2@81>71 P3@82>72 P4@83>73 C51@2 C52@2 C53@3 C54@4 C55@4 C56@4 C57@4"
                                       << QStringList { "51=pumpRight", "52=pumpLeft", "53=pumpRight", "54=pumpLeft",
                                              "55=pumpLeft", "56=warningIcon", "57=warningIcon", "58=warningIcon",
                                              "255=warningIcon" };
    QTest::newRow("the brewer's canister") << "espresso P1@86 C59@1" << QStringList { "59=pumpBottom" };
    // On an instant machine 56 does get an arrow, unlike in the first row.
    QTest::newRow("full instant") << "instant P5@84>74 P4@83>73 C56@5 C55@5 C54@4"
                                  << QStringList { "56=pumpRight", "55=pumpLeft", "54=pumpLeft" };
}

void TestPhysicalLayoutHelperNewFenzo::arrows()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, arrows);
    Helper helper;
    QVERIFY(LayoutHelperFixture::build(helper, layout));
    for (QString const &arrow : arrows) {
        QStringList const parts = arrow.split(QLatin1Char('='));
        // Both sides carry the output in front, so a failure tells which entry of the list is
        // wrong.
        QCOMPARE(parts.first() + QLatin1Char('=') + helper.getArrowDirection(parts.first().toInt()),
            parts.first() + QLatin1Char('=') + picture(parts.last()));
    }
}

// The valves of mixers A to C and of the boiler's hot water; the layout's own hot water is offered as such.
void TestPhysicalLayoutHelperNewFenzo::hotWaterValves()
{
    // Used without build(): a new helper already has an empty machine, in which the four valves
    // are free.
    Helper helper;
    QCOMPARE(valveTexts(helper.possibleHotWaterValves()), QStringList({ "A:81", "B:82", "C:83", "D:87" }));
    QVERIFY(helper.buildMixersLayout(Helper::MixerABCHw));
    // The mixers take 81 to 83 off the list. 87 is taken as well, but by the hot-water pump
    // itself, so it stays and gets the star.
    QCOMPARE(valveTexts(helper.possibleHotWaterValves()), QStringList { "D:87*" });
}

void TestPhysicalLayoutHelperNewFenzo::nextPumpAlternates_data()
{
    QTest::addColumn<int>("canister");
    QTest::addColumn<int>("current");
    // A logical id, whereas the current pump is given by its output: pump 3, Instant2Pump, stands
    // on 82 in this machine.
    QTest::addColumn<int>("next");
    QTest::newRow("52 on mixer A: B") << 52 << 81 << int(IO::Instant2Pump);
    QTest::newRow("53 on mixer B: C") << 53 << 82 << int(IO::Instant3Pump);
    QTest::newRow("54 on mixer C, no D: stays") << 54 << 83 << int(IO::Instant3Pump);
    QTest::newRow("53 without pump: B") << 53 << None << int(IO::Instant2Pump);
    // No pump stands on 84 here, and the answer is then none at all rather than one of the two
    // mixers beside 52.
    QTest::newRow("a valve without pump") << 52 << 84 << int(IO::NoPump);
}

// The NewFenzo helper keeps the base's next pump, which alternates between neighbouring mixers; its arrows are not
// clickable all the same.
void TestPhysicalLayoutHelperNewFenzo::nextPumpAlternates()
{
    QFETCH(int, canister);
    QFETCH(int, current);
    QFETCH(int, next);
    Helper helper;
    QVERIFY(LayoutHelperFixture::build(helper, QStringLiteral("P2@81>71 P3@82>72 P4@83>73 C52@2 C53@3 C54@4")));
    Pump const *pump = helper.getNextPump(IO::InputsOutputsUUID(canister), IO::InputsOutputsUUID(current));
    QCOMPARE(pump ? int(pump->logicalId()) : int(IO::NoPump), next);
}

// What the base answers for a model that gives no rule of its own: no pump layout, the left layouts its free places
// allow, the door canister on 56, no dry-sugar canister, no cup outlet without cold pumps, no brewer word, no
// valves; the door mixer is mixer C and the next pump alternates.
void TestPhysicalLayoutHelperNewFenzo::baseAnswers()
{
    AbstractPhysicalLayoutHelper base;
    QVERIFY(LayoutHelperFixture::build(base, QStringLiteral("P2@81>71 P3@82>72 P4@83>73 C52@2 C56@4 C63@4")));
    QCOMPARE(base.currentPumpsLayout(), int(AbstractPhysicalLayoutHelper::MixerLayoutError));
    QCOMPARE(base.pumpsPossibleLayout(), QStringList());
    // The text that NewFenzo knows is unknown to the base and gives its current layout, which is
    // the error value.
    QCOMPARE(base.pumpLayoutStringToLayout(QStringLiteral("Mixer A | Mixer B | Mixer C | HotWater ")),
        int(AbstractPhysicalLayoutHelper::MixerLayoutError));
    // The blank in front of the last text belongs to it, and the order counts in the comparison.
    QCOMPARE(base.leftPossibleLayout(),
        QStringList({ "2B2C (SMALL ES)", "1B2C (SMALL ES)", "1B2C (BIG ES)", " 2B2C (BIG ES)" }));
    QCOMPARE(base.doorCanister(), base.canisterByOutput(56));
    QCOMPARE(base.drySugarCanister(), nullptr);
    QCOMPARE(base.cupOutletPump(), nullptr);
    QCOMPARE(base.doorCanisterMixer(), base.pump(IO::Instant3Pump));
    QCOMPARE(base.mixerHotWater(), nullptr);
    QCOMPARE(base.generateQ6100Config(true), 0);
    QCOMPARE(base.possibleHotWaterValves(), QVariantList());
    QCOMPARE(base.getArrowDirection(52), picture(QStringLiteral("warningIcon")));
    // From mixer A canister 52 goes on to B; without a valve, in the next line, it starts at A,
    // the first of its two mixers.
    QCOMPARE(base.getNextPump(IO::IOSoluble2Output, IO::IOValveMixer1), base.pump(IO::Instant2Pump));
    QCOMPARE(base.getNextPump(IO::IOSoluble2Output, IO::InputsOutputsUUID(None)), base.pump(IO::Instant1Pump));
    QSignalSpy changed(&base, &AbstractPhysicalLayoutHelper::physicalLayoutChanged);
    QVERIFY(!base.onCanisterDoorClicked());
    QVERIFY(!base.isCanisterArrowClickable(base.canisterByOutput(52)));
    QVERIFY(!base.onCanisterArrowClicked(base.canisterByOutput(52)));
    QVERIFY(!base.buildMixersLayout(0));
    // Covers the refused door click, arrow click and mixer build together: a refusal must not
    // announce a change.
    QCOMPARE(changed.count(), 0);
}

// The test class is declared in this .cpp, so moc's output has to be included below its
// declaration; without it the class has no meta-object and the program does not link.
ZT_GUI_TEST_MAIN(TestPhysicalLayoutHelperNewFenzo)
#include "tst_physicallayouthelpernewfenzo.moc"
