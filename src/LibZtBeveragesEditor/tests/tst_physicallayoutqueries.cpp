/*
 * Checks the answers of the layout helper against tables of expected values, mostly one row per
 * machine written as a short text. A typical test puts its settings on the shared fixture, creates
 * a fresh helper, lets layouttext::build turn the text into pumps and canisters, sets machine
 * flags such as dosers or horeca, and then compares. The fixture outlives the single tests, so
 * init() resets it before each row and a test that needs another machine model swaps it through
 * useModel() and swaps it back. The last test replaces the helper by a recording subclass to see
 * which virtual methods the base goes through.
 */
#include "AbstractPhysicalLayoutHelper.h"
#include "LayoutEditorFixture.h"
#include "LayoutText.h"
#include "RecordingLayoutHelper.h"

#include "GuiTestMain.h"

#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/PhysicalMachine.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Helper = AbstractPhysicalLayoutHelper;
using IO = InputsOutputs;

// QTest::addColumn and QFETCH carry values through QVariant, so the enum must be known as a
// metatype before the first data function that uses it. The macro has to stand outside the
// anonymous namespace.
Q_DECLARE_METATYPE(AbstractPhysicalLayoutHelper::PossibleLayout)

namespace {

// A dash stands for a null pointer, so an empty place cannot be mistaken for an output number, and
// the tables need no separate null checks.
QString output(Canister const *canister) { return canister ? QString::number(canister->physicalOutput()) : "-"; }
QString output(Pump const *pump) { return pump ? QString::number(pump->output()) : "-"; }

// Every position of the layout picture, as "<place>=<output>" ("-" for an empty place).
QString positions(Helper &helper)
{
    // The pumps come last in a fixed order: left group left and right, right group left and right,
    // hot water. "pumps 86,-,82,81,96" therefore means valve 86 at the far left, nothing beside
    // it, 82 and 81 on the right group and 96 for hot water.
    QStringList places {
        "LL=" + output(helper.leftGroupLeftCanister()),
        "LM=" + output(helper.leftGroupMiddleCanister()),
        "LR=" + output(helper.leftGroupRightCanister()),
        "RL=" + output(helper.rightGroupLeftCanister()),
        "RM=" + output(helper.rightGroupMiddleCanister()),
        "RR=" + output(helper.rightGroupRightCanister()),
        "door=" + output(helper.doorCanister()),
        "pumps " + output(helper.leftGroupLeftPump()) + "," + output(helper.leftGroupRightPump()) + ","
            + output(helper.rightGroupLeftPump()) + "," + output(helper.rightGroupRightPump()) + ","
            + output(helper.hotWaterLeftPump()),
    };
    return places.join(' ');
}

void setDosers(Helper &helper, int dosers)
{
    // Bit 0 switches the first doser and bit 1 the second, so 1, 2 and 3 in the tables mean first,
    // second and both. The flags sit on this helper's machine, not on the fixture, and have to be
    // set again for each new helper.
    helper.physicalMachine()->hasRoastAndGroundDoser1 = dosers & 1;
    helper.physicalMachine()->hasRoastAndGroundDoser2 = dosers & 2;
}

} // namespace

// The read-only side of the physical layout helper: the position table, the espresso layout kind and its name,
// the offered layouts, the configuration name, the cold and hot-water valves, the capacity and mixer names; on
// the fixture group's machine and on machines written as text.
class TestPhysicalLayoutQueries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() before every data row and not just once per test function, so rows of
    // one table do not inherit settings from the row above.
    void init();
    void cleanupTestCase();

    void positions_data();
    void positions();
    void fixtureGroupLayout();
    void fakeDrySugar_data();
    void fakeDrySugar();
    void espressoLayout_data();
    void espressoLayout();
    void layoutNames_data();
    void layoutNames();
    void layoutFromText_data();
    void layoutFromText();
    void offeredLayouts_data();
    void offeredLayouts();
    void configurationName_data();
    void configurationName();
    void compareNames_data();
    void compareNames();
    void coldValves_data();
    void coldValves();
    void coldPumpsOfMixers();
    void hotWaterValves();
    void capacity_data();
    void capacity();
    void mixerNames();
    void canistersOnMixers();
    void overridesAreCalled();

private:
    void useModel(HardwareEnvironment::MachineModel model);

    std::unique_ptr<LayoutEditorFixture> m_fixture;
    // Names the model m_fixture was built with. useModel() compares against it, so the two have to
    // change together.
    HardwareEnvironment::MachineModel m_model = HardwareEnvironment::NewFenzo;
};

void TestPhysicalLayoutQueries::initTestCase()
{
    m_fixture = std::make_unique<LayoutEditorFixture>(m_model);
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
}

// The tests set just the settings they are about and count on this reset for the others.
void TestPhysicalLayoutQueries::init() { m_fixture->reset(); }

void TestPhysicalLayoutQueries::cleanupTestCase() { m_fixture.reset(); }

void TestPhysicalLayoutQueries::useModel(HardwareEnvironment::MachineModel model)
{
    // When the model already fits, the fixture stays as it is, together with the settings made on
    // it.
    if (model == m_model)
        return;
    // The old fixture is destroyed before the new one is constructed. Assigning the new one
    // directly would construct it while the old one still exists.
    m_fixture.reset();
    m_model = model;
    m_fixture = std::make_unique<LayoutEditorFixture>(model);
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
}

void TestPhysicalLayoutQueries::positions_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("dosers");
    QTest::addColumn<bool>("roastAndGround");
    QTest::addColumn<bool>("doorOn56");
    QTest::addColumn<QString>("expected");
    // The model travels through the table as an int and is cast back in positions().
    int const newFenzo = HardwareEnvironment::NewFenzo;
    int const veltaMiravel = HardwareEnvironment::VeltaMiravel;
    // In this text the left group is pumps 5 and 4 on valves 84 and 83. Canister 63 is there to be
    // found as the door canister of a full instant machine.
    QString const instant = "instant P5@84>74 P4@83>73 C56@5 C55@5 C54@4 C63@4 C52@4";
    QString const espresso = "espresso P1@86 C59@1 C60@1 P2@81>71 P3@82>72 C51@2 C52@3 C55@2 C56@2 P11@96";
    QString const dosers = "espresso P1@86 P4@85 C61@1 C62@1 C59@1 C60@1 C56@1";

    QTest::newRow("no canister") << newFenzo << "espresso" << 0 << false << false
                                 << "LL=- LM=- LR=- RL=- RM=- RR=- door=- pumps -,-,-,-,-";
    // The left group reads 56, 55, 54 from left to right, against the numbering. Canister 51 is
    // absent, so both outer places of the right group stay empty: on this model the right one
    // repeats 51.
    QTest::newRow("instant only") << newFenzo << instant << 0 << false << false
                                  << "LL=56 LM=55 LR=54 RL=- RM=52 RR=- door=63 pumps 84,83,-,-,-";
    // The setting moves the door from 63 to 56, and 56 then fills two places at once, far left and
    // door.
    QTest::newRow("instant only, door on 56")
        << newFenzo << instant << 0 << false << true << "LL=56 LM=55 LR=54 RL=- RM=52 RR=- door=56 pumps 84,83,-,-,-";
    // Without roast-and-ground support the right place of the left group repeats canister 60,
    // although 56 exists. The door is 56 here even with the setting off, unlike on the instant
    // machine.
    QTest::newRow("espresso") << newFenzo << espresso << 0 << false << false
                              << "LL=59 LM=60 LR=60 RL=51 RM=52 RR=51 door=56 pumps 86,-,82,81,96";
    QTest::newRow("espresso, door on 56 too") << newFenzo << espresso << 0 << false << true
                                              << "LL=59 LM=60 LR=60 RL=51 RM=52 RR=51 door=56 pumps 86,-,82,81,96";
    // Same text as two rows above; the support setting alone turns LR from 60 into 56.
    QTest::newRow("espresso, roast and ground") << newFenzo << espresso << 0 << true << false
                                                << "LL=59 LM=60 LR=56 RL=51 RM=52 RR=51 door=56 pumps 86,-,82,81,96";
    // The first doser puts 61 in the far left place instead of 59, although 59 is present. With
    // the second doser it is the middle place that changes, from 60 to 62.
    QTest::newRow("first doser") << newFenzo << dosers << 1 << false << false
                                 << "LL=61 LM=60 LR=60 RL=- RM=- RR=- door=56 pumps 86,85,-,-,-";
    QTest::newRow("second doser") << newFenzo << dosers << 2 << true << false
                                  << "LL=59 LM=62 LR=56 RL=- RM=- RR=- door=56 pumps 86,85,-,-,-";
    QTest::newRow("both dosers") << newFenzo << dosers << 3 << false << false
                                 << "LL=61 LM=62 LR=60 RL=- RM=- RR=- door=56 pumps 86,85,-,-,-";
    // With no pump on 86, an espresso machine shows the mixer pumps 5 and 4 in the left pump
    // places, as the instant machine does.
    QTest::newRow("mixer valves of the left group") << newFenzo << "espresso P5@84>74 P4@83>73" << 0 << false << false
                                                    << "LL=- LM=- LR=- RL=- RM=- RR=- door=- pumps 84,83,-,-,-";
    // The same text on the other model differs in one place: RR is 55 instead of a repeated 51.
    QTest::newRow("VeltaMiravel: right canister on 55")
        << veltaMiravel << espresso << 0 << false << false
        << "LL=59 LM=60 LR=60 RL=51 RM=52 RR=55 door=56 pumps 86,-,82,81,96";
}

void TestPhysicalLayoutQueries::positions()
{
    QFETCH(int, model);
    QFETCH(QString, layout);
    QFETCH(int, dosers);
    QFETCH(bool, roastAndGround);
    QFETCH(bool, doorOn56);
    QFETCH(QString, expected);
    // This must come before the settings are touched: a change of model replaces the fixture, and
    // settings made earlier would go with the old one.
    useModel(HardwareEnvironment::MachineModel(model));
    m_fixture->settings()->m_hasRoastAndGroundSupport = roastAndGround;
    m_fixture->settings()->doorCanisterOnOutput56 = doorOn56;
    Helper helper;
    QString refused;
    QVERIFY2(layouttext::build(helper, layout, &refused), qPrintable(refused));
    setDosers(helper, dosers);
    // The leading :: is needed because inside the class the name positions means the test slot,
    // which hides the free function.
    QCOMPARE(::positions(helper), expected);
    // The six soluble places are the outputs 51 to 56 whatever the machine.
    QList<Canister *> const soluble { helper.solubleCanister1(), helper.solubleCanister2(), helper.solubleCanister3(),
        helper.solubleCanister4(), helper.solubleCanister5(), helper.solubleCanister6() };
    // A missing canister passes too, since both sides are then null. With i = 5 the output looked
    // up is 56.
    for (int i = 0; i < soluble.size(); ++i)
        QCOMPARE(soluble.at(i), helper.canisterByOutput(IO::IOSoluble1Output + i));
    // Later tests expect the default model. For rows that already ran on it this call returns at
    // once.
    useModel(HardwareEnvironment::NewFenzo);
}

// The layout the editor loads from the fixture group: two mixers, every canister on the first one but the second
// canister, which the loader hangs on the second pump too.
void TestPhysicalLayoutQueries::fixtureGroupLayout()
{
    Helper helper;
    QVERIFY(m_fixture->loadConfigurationLayout(helper));
    QCOMPARE(layouttext::pumps(helper).size(), 2);
    Pump *first = helper.pump(IO::Instant1Pump);
    Pump *second = helper.pump(IO::Instant2Pump);
    QVERIFY(first);
    QVERIFY(second);
    // An id no pump has, whether too large or negative, is answered with null.
    QCOMPARE(helper.pump(99), nullptr);
    QCOMPARE(helper.pump(-1), nullptr);
    QList<Canister *> const canisters = helper.physicalMachine()->canistersByLogicalId();
    QVERIFY(canisters.size() > 1);
    for (Canister const *canister : canisters) {
        QVERIFY(canister->mainPump() == first || canister->mainPump() == second);
        // The lookup by output is compared by output number and not by pointer.
        QCOMPARE(helper.canisterByOutput(canister->physicalOutput())->physicalOutput(), canister->physicalOutput());
    }
    // Together the two mixers must account for each canister exactly once. Both pumps sit on the
    // same valve, as the check further down relies on, so matching by valve alone would count
    // every canister twice; the logical id keeps them apart.
    QCOMPARE(helper.getCanisterNumberForMixer(first) + helper.getCanisterNumberForMixer(second), int(canisters.size()));
    QVERIFY(helper.getCanisterNumberForMixer(second) > 0);
    // The fixture puts both pumps on one valve: the first in logical-id order answers.
    QCOMPARE(helper.pumpByOutput(second->output()), first);
    // A valve without a pump gives null and not some default pump.
    QCOMPARE(helper.pumpByOutput(IO::IOValveColdWaterCO2), nullptr);
}

void TestPhysicalLayoutQueries::fakeDrySugar_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("fake");
    // The placeholder needs three things at once: id 0, output 255 and no mixer. The next three
    // rows each break one of them: a real valve, a mixer output of 71, and no pump 0 at all.
    QTest::newRow("placeholder") << "P0@255" << true;
    QTest::newRow("on a valve") << "P0@81" << false;
    QTest::newRow("on a mixer") << "P0@255>71" << false;
    QTest::newRow("none") << "P2@81>71" << false;
}

void TestPhysicalLayoutQueries::fakeDrySugar()
{
    QFETCH(QString, layout);
    QFETCH(bool, fake);
    Helper helper;
    QVERIFY(layouttext::build(helper, layout));
    QCOMPARE(helper.fakeDrySugar(), fake ? helper.pump(IO::NoPump) : nullptr);
}

void TestPhysicalLayoutQueries::espressoLayout_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("dosers");
    QTest::addColumn<bool>("horeca");
    QTest::addColumn<bool>("sizes");
    QTest::addColumn<bool>("big");
    QTest::addColumn<bool>("roastAndGround");
    QTest::addColumn<Helper::PossibleLayout>("kind");
    QTest::addColumn<QString>("name");
    QString const one = "espresso P1@86 C59@1";
    QString const two = "espresso P1@86 C59@1 C60@1";
    // The instant marker decides the kind before brewers are looked at. The two rows after next
    // show the other end: without canisters, and even without a boiler pump, the answer falls back
    // to BC and not to an empty kind.
    QTest::newRow("instant only") << "instant" << 0 << false << false << false << false << Helper::FullInstant
                                  << "Full Instant";
    QTest::newRow("no canister") << "espresso" << 0 << false << false << false << false << Helper::BC << "1B2C";
    QTest::newRow("no boiler at all") << "" << 0 << false << false << false << false << Helper::BC << "1B2C";
    QTest::newRow("one brewer") << one << 0 << false << false << false << false << Helper::BC << "1B2C";
    QTest::newRow("one small brewer") << one << 0 << false << true << false << false << Helper::BC << "1B2C (SMALL ES)";
    QTest::newRow("one big brewer") << one << 0 << false << true << true << false << Helper::BCBig << "1B2C (BIG ES)";
    // The big brewer type counts only while the machine has brewer sizes; with sizes off the kind
    // stays BC and the name has no suffix.
    QTest::newRow("big brewer without sizes") << one << 0 << false << false << true << false << Helper::BC << "1B2C";
    // Horeca wins over the brewer size: sizes and big are both on here, yet the kind is BCHoreca.
    QTest::newRow("one horeca") << one << 0 << true << true << true << false << Helper::BCHoreca << "1B2C HRC";
    QTest::newRow("two brewers") << two << 0 << false << false << false << false << Helper::BCBC << "2B2C";
    QTest::newRow("two small brewers") << two << 0 << false << true << false << false << Helper::BCBC
                                       << "2B2C (SMALL ES)";
    // The leading blank belongs to the name. Texts are matched exactly elsewhere, so dropping it
    // here or in layoutFromText_data() would break the match.
    QTest::newRow("two big brewers") << two << 0 << false << true << true << false << Helper::BCBCBig
                                     << " 2B2C (BIG ES)";
    QTest::newRow("two horeca") << two << 0 << true << false << false << false << Helper::BCBCHoreca << "2B2C HRC";
    // Canister 56 makes a third place only with roast-and-ground support, and that kind goes
    // before horeca, which is on in this row. The next row has the same canisters without the
    // support and stays BCBC.
    QTest::newRow("two and roast and ground")
        << two + " C56@1" << 0 << true << false << false << true << Helper::BCBCRG << "2B2C+1R&G";
    QTest::newRow("canister on 56 without roast and ground")
        << two + " C56@1" << 0 << false << false << false << false << Helper::BCBC << "2B2C";
    // A doser turns its place from beans to roast and ground. Doser 1 with 61 alone gives RG,
    // adding 60 gives RGBC, and both dosers with 61 and 62 give RGRG.
    QTest::newRow("first doser alone") << "espresso P1@86 C61@1" << 1 << false << false << false << false << Helper::RG
                                       << "1R&G";
    QTest::newRow("first doser and beans")
        << "espresso P1@86 C61@1 C60@1" << 1 << false << false << false << false << Helper::RGBC << "1R&G+1B2C";
    QTest::newRow("both dosers") << "espresso P1@86 C61@1 C62@1" << 3 << false << false << false << false
                                 << Helper::RGRG << "2R&G";
    // Horeca is on here as well, but a doser takes precedence over it, so the result is BCRG.
    QTest::newRow("second doser") << "espresso P1@86 C59@1 C62@1" << 2 << true << false << false << false
                                  << Helper::BCRG << "1B2C+1R&G";
}

void TestPhysicalLayoutQueries::espressoLayout()
{
    QFETCH(QString, layout);
    QFETCH(int, dosers);
    QFETCH(bool, horeca);
    QFETCH(bool, sizes);
    QFETCH(bool, big);
    QFETCH(bool, roastAndGround);
    QFETCH(Helper::PossibleLayout, kind);
    QFETCH(QString, name);
    m_fixture->settings()->hasEspressoBrewerSizes = sizes;
    m_fixture->settings()->m_hasRoastAndGroundSupport = roastAndGround;
    // Size and type are read from the fixture's settings and configuration, while dosers and
    // horeca belong to the helper's own machine and are set after the text is built.
    m_fixture->configuration()->espressoSettings()->setEspressoBrewerType(
        big ? EspressoSettings::BrewerQ6100BigType : EspressoSettings::BrewerQ6100SmallType);
    Helper helper;
    QVERIFY(layouttext::build(helper, layout));
    setDosers(helper, dosers);
    helper.physicalMachine()->setHasQ6100Horeca(horeca);
    QCOMPARE(helper.currentEspressoLayout(), kind);
    QCOMPARE(helper.currentEspressoLayoutString(), name);
    QCOMPARE(helper.isFullInstant(), kind == Helper::FullInstant);
}

void TestPhysicalLayoutQueries::layoutNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("withoutSizes");
    QTest::addColumn<QString>("withSizes");
    QTest::newRow("BCRG") << int(Helper::BCRG) << "1B2C+1R&G"
                          << "1B2C+1R&G";
    QTest::newRow("RGBC") << int(Helper::RGBC) << "1R&G+1B2C"
                          << "1R&G+1B2C";
    QTest::newRow("RGRG") << int(Helper::RGRG) << "2R&G"
                          << "2R&G";
    QTest::newRow("BCBCHoreca") << int(Helper::BCBCHoreca) << "2B2C HRC"
                                << "2B2C HRC";
    QTest::newRow("BCHoreca") << int(Helper::BCHoreca) << "1B2C HRC"
                              << "1B2C HRC";
    // BCBC and BC are the two kinds whose name changes with sizes: they gain the "(SMALL ES)"
    // suffix. The big kinds further down have a name only with sizes and an empty one without.
    QTest::newRow("BCBC") << int(Helper::BCBC) << "2B2C"
                          << "2B2C (SMALL ES)";
    QTest::newRow("BC") << int(Helper::BC) << "1B2C"
                        << "1B2C (SMALL ES)";
    QTest::newRow("RG") << int(Helper::RG) << "1R&G"
                        << "1R&G";
    QTest::newRow("BCBCRG") << int(Helper::BCBCRG) << "2B2C+1R&G"
                            << "2B2C+1R&G";
    QTest::newRow("FullInstant") << int(Helper::FullInstant) << "Full Instant"
                                 << "Full Instant";
    QTest::newRow("BCBig") << int(Helper::BCBig) << ""
                           << "1B2C (BIG ES)";
    QTest::newRow("BCBCBig") << int(Helper::BCBCBig) << ""
                             << " 2B2C (BIG ES)";
    // The rows above cover twelve kinds; a number outside them has to give an empty name with
    // either setting.
    QTest::newRow("outside the enumeration") << 12 << ""
                                             << "";
    QTest::newRow("negative") << -1 << ""
                              << "";
}

void TestPhysicalLayoutQueries::layoutNames()
{
    QFETCH(int, kind);
    QFETCH(QString, withoutSizes);
    QFETCH(QString, withSizes);
    // No layout is built, because the name depends on the kind and the size setting alone. One
    // helper serves both halves, so the setting must be read at each call and not kept from
    // construction.
    Helper helper;
    m_fixture->settings()->hasEspressoBrewerSizes = false;
    QCOMPARE(helper.espressoLayoutToString(Helper::PossibleLayout(kind)), withoutSizes);
    m_fixture->settings()->hasEspressoBrewerSizes = true;
    QCOMPARE(helper.espressoLayoutToString(Helper::PossibleLayout(kind)), withSizes);
}

void TestPhysicalLayoutQueries::layoutFromText_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("sizes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Helper::PossibleLayout>("kind");
    QTest::newRow("a name") << "espresso" << false << "2R&G" << Helper::RGRG;
    // An unknown text gives the kind the machine has now. The machine is instant in this row so
    // that the fallback can be told from a default of BC.
    QTest::newRow("unknown: the current kind") << "instant" << false << "3B3C" << Helper::FullInstant;
    // Matching is exact, without trimming: the trailing blank makes the text unknown, and the
    // empty espresso machine answers BC instead of BCBC.
    QTest::newRow("a blank more: unknown") << "espresso" << false << "2B2C " << Helper::BC;
    // Without sizes the big kinds have an empty name, so an empty text matches BCBig, the first of
    // them. With sizes no kind is nameless and the next row falls back to the current one.
    QTest::newRow("empty: the first kind with an empty name") << "instant" << false << "" << Helper::BCBig;
    QTest::newRow("empty with sizes: the current kind") << "instant" << true << "" << Helper::FullInstant;
    QTest::newRow("the big brewer's leading blank") << "espresso" << true << " 2B2C (BIG ES)" << Helper::BCBCBig;
    // The names depend on the size setting, so a text taken while sizes were on is not recognised
    // once they are off.
    QTest::newRow("small name without sizes") << "instant" << false << "2B2C (SMALL ES)" << Helper::FullInstant;
}

void TestPhysicalLayoutQueries::layoutFromText()
{
    QFETCH(QString, layout);
    QFETCH(bool, sizes);
    QFETCH(QString, text);
    QFETCH(Helper::PossibleLayout, kind);
    m_fixture->settings()->hasEspressoBrewerSizes = sizes;
    Helper helper;
    QVERIFY(layouttext::build(helper, layout));
    QCOMPARE(helper.leftLayoutStringToLayout(text), kind);
}

void TestPhysicalLayoutQueries::offeredLayouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("maxCanisters");
    QTest::addColumn<bool>("roastAndGround");
    QTest::addColumn<bool>("horeca");
    QTest::addColumn<bool>("fullInstant");
    QTest::addColumn<int>("circuit");
    QTest::addColumn<bool>("simulated");
    QTest::addColumn<bool>("sizes");
    QTest::addColumn<QStringList>("offered");
    int const undefined = Machine::HydraulicCircuitUndefined;
    int const fullInstantCircuit = Machine::VeltaMiravelPlusFullInstant;
    QString const right = "P2@81>71 C51@2 C52@2";
    // The order of the list is part of the expectation, since the current index points into it. It
    // is the order of the rows in layoutNames_data().
    QTest::newRow("everything, no limit")
        << "" << -1 << true << true << true << fullInstantCircuit << false << true
        << QStringList { "1B2C+1R&G", "1R&G+1B2C", "2R&G", "2B2C HRC", "1B2C HRC", "2B2C (SMALL ES)", "1B2C (SMALL ES)",
               "1R&G", "2B2C+1R&G", "Full Instant", "1B2C (BIG ES)", " 2B2C (BIG ES)" };
    // A limit of 0 on a machine without canisters still offers both brewer kinds here, whereas
    // canAddCanister() takes 0 as no room, see capacity_data().
    QTest::newRow("nothing but the brewers")
        << "" << 0 << false << false << false << undefined << false << false << QStringList { "2B2C", "1B2C" };
    // Free places are the limit less the canisters of the right group: 4 - 2 = 2. Layouts with two
    // canisters on the left fit, "2B2C+1R&G" needs a third and drops out.
    QTest::newRow("limit 4, two right canisters: 2 free")
        << right << 4 << true << true << false << undefined << false << false
        << QStringList { "1B2C+1R&G", "1R&G+1B2C", "2R&G", "2B2C HRC", "1B2C HRC", "2B2C", "1B2C", "1R&G" };
    QTest::newRow("limit 3, two right canisters: 1 free") << right << 3 << true << true << false << undefined << false
                                                          << false << QStringList { "1B2C HRC", "1B2C", "1R&G" };
    // With nothing free the ordinary kinds vanish, but the two big names remain: they depend on
    // the size setting and not on the limit.
    QTest::newRow("limit 2, two right canisters: none free")
        << right << 2 << true << true << false << undefined << false << true
        << QStringList { "1B2C (BIG ES)", " 2B2C (BIG ES)" };
    QTest::newRow("limit 5, two right canisters: 3 free")
        << right << 5 << true << false << false << undefined << false << false
        << QStringList { "1B2C+1R&G", "1R&G+1B2C", "2R&G", "2B2C", "1B2C", "1R&G", "2B2C+1R&G" };
    // Full Instant needs the support setting and, besides it, either the matching hydraulic
    // circuit or the simulated board. This row has support without the others, the next adds
    // simulation, and the last has circuit and simulation without support.
    QTest::newRow("full instant on another circuit")
        << "" << -1 << false << false << true << undefined << false << false << QStringList { "2B2C", "1B2C" };
    QTest::newRow("full instant on the simulated board") << "" << -1 << false << false << true << undefined << true
                                                         << false << QStringList { "2B2C", "1B2C", "Full Instant" };
    QTest::newRow("full instant circuit without support")
        << "" << -1 << false << false << false << fullInstantCircuit << true << false << QStringList { "2B2C", "1B2C" };
}

void TestPhysicalLayoutQueries::offeredLayouts()
{
    QFETCH(QString, layout);
    QFETCH(int, maxCanisters);
    QFETCH(bool, roastAndGround);
    QFETCH(bool, horeca);
    QFETCH(bool, fullInstant);
    QFETCH(int, circuit);
    QFETCH(bool, simulated);
    QFETCH(bool, sizes);
    QFETCH(QStringList, offered);
    LayoutTestSettings *settings = m_fixture->settings();
    settings->m_maxCanistersCount = maxCanisters;
    settings->m_hasRoastAndGroundSupport = roastAndGround;
    settings->allowsLeftLayouts3And4 = horeca;
    settings->m_hasFullInstantSupport = fullInstant;
    settings->hasEspressoBrewerSizes = sizes;
    m_fixture->machine()->setHydraulicCircuit(Machine::HydraulicCircuit(circuit));
    // The simulation switch lies outside the fixture, so init() is not what puts it back; the test
    // does that itself.
    zttools::envvar::EnvVars::CanBusSimulation.set(simulated);
    Helper helper;
    QVERIFY(layouttext::build(helper, "espresso " + layout));
    QStringList const answered = helper.leftPossibleLayout();
    int const index = helper.currentEspressoLayoutIndex();
    // Both answers are fetched while the switch is on, and it is cleared before the comparisons
    // because a failing QCOMPARE returns from the function at once.
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
    QCOMPARE(answered, offered);
    // indexOf() gives -1 when the current layout is not offered, and the helper is expected to
    // answer 0 then. With limit 3 the current "1B2C" is second in the list, so the index is 1.
    QCOMPARE(index, std::max(0, int(offered.indexOf(helper.currentEspressoLayoutString()))));
}

void TestPhysicalLayoutQueries::configurationName_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("doorOn56");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("soluble");
    QTest::newRow("empty espresso machine") << "espresso" << false << "1B2C"
                                            << "";
    QTest::newRow("empty instant machine") << "instant" << false << ""
                                           << "";
    // Pump 2 carries 51 and 52, pump 3 carries 53: the brewer part "2B2C" is followed by +2IN and
    // +1IN in mixer order.
    QTest::newRow("two mixers") << "espresso P1@86 C59@1 C60@1 P2@81>71 P3@82>72 C51@2 C52@2 C53@3" << false
                                << "2B2C+2IN+1IN"
                                << "+2IN+1IN";
    QTest::newRow("canisters on mixer E are not named") << "espresso P1@86 C59@1 P6@84>75 C53@6" << false << "1B2C"
                                                        << "";
    // Canister 56 is the door canister and sits on pump 4, so that mixer gets the marker; the 2
    // counts it together with 54.
    QTest::newRow("the door canister on mixer C")
        << "espresso P1@86 C59@1 P4@83>73 C56@4 C54@4" << false << "1B2C+2IN (Door)"
        << "+2IN (Door)";
    // Canister 51 hangs on the tea brewer's pump 10 and is not counted as an instant canister; the
    // +1IN comes from 52 on mixer A. The tea marker is in the full name but not in the soluble
    // part.
    QTest::newRow("tea brewer") << "espresso tea P1@86 C59@1 P10@82 C51@10 P2@81>71 C52@2" << false << "1B2C+TeaFB+1IN"
                                << "+1IN";
    // A full instant machine names its left group first, pump 5 before pump 4, and the soluble
    // part then lists the same mixers the other way round. That makes 2IN+1IN in front and
    // +1IN+2IN behind, with a tea marker after each group's turn has begun.
    QTest::newRow("full instant with tea brewer: the marker twice")
        << "instant tea P5@84>74 P4@83>73 C56@5 C55@5 C54@4" << false << "TeaFB+2IN+1IN+TeaFB+1IN+2IN"
        << "+1IN+2IN";
    // Pump 4 carries 55, 54 and 63. The leading part gives it as 2IN, the soluble part as 3IN
    // (Door), so the two halves do not count alike.
    QTest::newRow("full instant, the door canister on 63")
        << "instant P5@84>74 P4@83>73 C56@5 C55@4 C54@4 C63@4" << false << "1IN+2IN+3IN (Door)+1IN"
        << "+3IN (Door)+1IN";
    QTest::newRow("full instant, no door on 56 when 63 is looked at")
        << "instant P5@84>74 P4@83>73 C56@4 C54@4" << false << "1IN+2IN"
        << "+2IN";
    QTest::newRow("full instant, door on 56") << "instant P5@84>74 P4@83>73 C56@4 C54@4" << true << "1IN+2IN (Door)"
                                              << "+2IN (Door)";
}

void TestPhysicalLayoutQueries::configurationName()
{
    QFETCH(QString, layout);
    QFETCH(bool, doorOn56);
    QFETCH(QString, name);
    QFETCH(QString, soluble);
    m_fixture->settings()->doorCanisterOnOutput56 = doorOn56;
    Helper helper;
    QString refused;
    QVERIFY2(layouttext::build(helper, layout, &refused), qPrintable(refused));
    // The soluble part brings its own leading plus, or is empty, so it can be appended to the part
    // before it without a separator.
    QCOMPARE(helper.configurationNameSoluble(), soluble);
    QCOMPARE(helper.configurationName(), name);
}

void TestPhysicalLayoutQueries::compareNames_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("similar");
    // The text up to the first plus is the brewer part and normally does not matter: both names
    // leave "2IN" and count as similar.
    QTest::newRow("other brewers, same mixers") << "2B2C+2IN"
                                                << "1B2C+2IN" << true;
    QTest::newRow("other mixers") << "2B2C+2IN"
                                  << "2B2C+1IN" << false;
    // Once HRC stands in both names the brewers have to agree as well, so 2B2C against 1B2C fails
    // although the mixers match.
    QTest::newRow("HRC, other brewers") << "2B2C HRC+2IN"
                                        << "1B2C HRC+2IN" << false;
    // The position of HRC is irrelevant; what is left beside it, 2B2C on both sides, is compared.
    QTest::newRow("HRC first, same brewer") << "HRC 2B2C+1IN"
                                            << "2B2C HRC+1IN" << true;
    QTest::newRow("HRC, same brewer, other mixers") << "2B2C HRC+1IN"
                                                    << "2B2C HRC+2IN" << false;
    // With HRC in one name only, the strict rule does not apply and the equal mixers decide. The
    // next row is the exception: HRC with no brewer beside it does not match a plain brewer.
    QTest::newRow("HRC in the second only") << "2B2C+1IN"
                                            << "1B2C HRC+1IN" << true;
    QTest::newRow("HRC alone against a brewer") << "HRC+1IN"
                                                << "2B2C+1IN" << false;
    QTest::newRow("HRC alone on both") << "HRC+1IN"
                                       << "HRC+1IN" << true;
    // Names without a plus have no mixer part, so two of them are similar whatever the brewers,
    // unless HRC is in both as in the next row.
    QTest::newRow("no plus at all") << "2B2C"
                                    << "Full Instant" << true;
    QTest::newRow("no plus, HRC") << "2B2C HRC"
                                  << "1B2C HRC" << false;
    // Just the first plus splits. The first name leaves "1IN+TeaFB", the second loses its "1IN" as
    // if that were the brewer and leaves "TeaFB".
    QTest::newRow("the rest keeps its plus") << "2B2C+1IN+TeaFB"
                                             << "1IN+TeaFB" << false;
    // Lower-case hrc is ordinary text, so the differing brewers in front of the plus are ignored
    // again.
    QTest::newRow("case matters") << "2B2C hrc+1IN"
                                  << "1B2C hrc+1IN" << true;
}

void TestPhysicalLayoutQueries::compareNames()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, similar);
    Helper helper;
    QCOMPARE(helper.compareConfigurationNames(first, second), similar);
}

void TestPhysicalLayoutQueries::coldValves_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("free");
    QTest::newRow("all free") << "espresso"
                              << QStringList { "EV Cold 1 (3 ways)", "EV Cold 2 (3 ways)", "EV Cold 3 (3 ways)",
                                     "EV Cold 1 (1 ways)", "None" };
    // Valves 92 and 94 are occupied and drop out. The CO2 valve 95 has a name, as the test body
    // checks, but is missing from the offer even when free.
    QTest::newRow("two taken, CO2 never offered")
        << "espresso P12@92 P14@94" << QStringList { "EV Cold 2 (3 ways)", "EV Cold 1 (1 ways)", "None" };
    QTest::newRow("all taken") << "espresso P12@92 P13@93 P14@94 P15@22" << QStringList { "None" };
    // A full instant machine is offered none of the three-way valves, leaving valve 22 and "None".
    // "None" closes the list in every row, even with all valves taken.
    QTest::newRow("full instant") << "instant" << QStringList { "EV Cold 1 (1 ways)", "None" };
    QTest::newRow("full instant, one way taken") << "instant P12@22" << QStringList { "None" };
}

void TestPhysicalLayoutQueries::coldValves()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, free);
    Helper helper;
    QVERIFY(layouttext::build(helper, layout));
    QCOMPARE(helper.coldPumpsPossibleList(), free);
    // The pairs are checked in both directions, because a page picks a name and the helper has to
    // find the same valve again.
    QList<QPair<int, QString>> const names { { 22, "EV Cold 1 (1 ways)" }, { 92, "EV Cold 1 (3 ways)" },
        { 93, "EV Cold 2 (3 ways)" }, { 94, "EV Cold 3 (3 ways)" }, { 95, "EV Cold CO2" } };
    for (auto const &[valve, name] : names) {
        QCOMPARE(helper.coldIOPumnpToString(IO::InputsOutputsUUID(valve)), name);
        QCOMPARE(int(helper.coldPumpStringToIO(name)), valve);
    }
    QCOMPARE(helper.coldIOPumnpToString(IO::IOValveMixer1), QString());
    // "None" and an empty text both mean no valve; neither is treated as an error.
    QCOMPARE(helper.coldPumpStringToIO(QStringLiteral("None")), IO::NoInput);
    QCOMPARE(helper.coldPumpStringToIO(QString()), IO::NoInput);
}

// The cold pump of a mixer is the other pump on its mixer output; the cup outlet is the first cold valve that goes
// to the cup.
void TestPhysicalLayoutQueries::coldPumpsOfMixers()
{
    Helper helper;
    // Pumps 2 and 12 share mixer 71, pumps 4 and 14 share 73, pumps 3 and 5 are alone on theirs,
    // and 15 and 13 have no mixer.
    QVERIFY(layouttext::build(helper, "P2@81>71 P12@92>71 P3@82>72 P4@83>73 P14@94>73 P5@84>74 P15@95 P13@22"));
    QCOMPARE(helper.pumpColdByMixerOutput(81), helper.pump(IO::ColdWaterStill1));
    // The lookup works both ways: from 81 it finds the cold pump on 92, and from 92 it returns the
    // instant pump. A pump alone on its mixer, or a valve without a pump, gives null.
    QCOMPARE(helper.pumpColdByMixerOutput(92), helper.pump(IO::Instant1Pump));
    QCOMPARE(helper.pumpColdByMixerOutput(82), nullptr);
    QCOMPARE(helper.pumpColdByMixerOutput(86), nullptr);
    // Two pumps straight to the cup feed "the same mixer" 255.
    QCOMPARE(helper.pumpColdByMixerOutput(95), helper.pump(IO::ColdWaterStill2));
    QCOMPARE(helper.coldPumpMixerA(), helper.pump(IO::ColdWaterStill1));
    QCOMPARE(helper.coldPumpMixerB(), nullptr);
    QCOMPARE(helper.coldPumpMixerC(), helper.pump(IO::ColdWaterStill3));
    QCOMPARE(helper.coldPumpMixerD(), nullptr);
    QCOMPARE(helper.coldPumpMixerE(), nullptr);
    QCOMPARE(helper.mixerA(), helper.pump(IO::Instant1Pump));
    QCOMPARE(helper.mixerD(), helper.pump(IO::Instant4Pump));
    QCOMPARE(helper.mixerE(), nullptr);
    // Pumps 15 and 13 both go to the cup. Pump 15 on valve 95 is the answer, although 13 has the
    // lower id and the lower valve number.
    QCOMPARE(helper.cupOutletPump(), helper.pump(IO::ColdWaterCO2));
    QCOMPARE(helper.mixerHotWater(), nullptr);
}

void TestPhysicalLayoutQueries::hotWaterValves()
{
    Helper helper;
    QVERIFY(layouttext::build(helper, "P9@87 P2@81>71"));
    QMap<QString, IO::InputsOutputsUUID> const valves { { "B", IO::IOValveMixer2 }, { "A", IO::IOValveMixer1 },
        { "D", IO::IOValveBoilerWater } };
    QVariantList const list = helper.possibleHotWaterValves(valves);
    QStringList texts;
    for (QVariant const &entry : list) {
        QVariantMap const valve = entry.toMap();
        texts.append(QStringLiteral("%1:%2:%3")
                         .arg(valve.value("name").toString())
                         .arg(valve.value("output").toInt())
                         .arg(valve.value("isHotWaterPump").toBool()));
    }
    // Valve A is dropped because pump 2 occupies 81, and B is free. D is occupied too, but by the
    // hot water pump itself, so it stays in the list with the flag set. QMap iterates by key,
    // which fixes the order whatever the initialiser's.
    QCOMPARE(texts, QStringList({ "B:82:0", "D:87:1" }));
    QCOMPARE(helper.possibleHotWaterValves(), QVariantList());
    // Adding a mixer on 82 takes valve B away, so the list has to be announced as changed, and
    // exactly once.
    QSignalSpy changed(&helper, &Helper::possibleHotWaterValvesChanged);
    QVERIFY(helper.addMixer(IO::Instant2Pump, IO::IOMixer2, IO::IOValveMixer2));
    QCOMPARE(changed.count(), 1);
}

void TestPhysicalLayoutQueries::capacity_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("maxCanisters");
    QTest::addColumn<bool>("horeca");
    QTest::addColumn<bool>("canAdd");
    QTest::addColumn<bool>("separateHotWater");
    QTest::newRow("no limit") << "P2@81>71 C51@2 C52@2" << -1 << false << true << true;
    // Here 0 is a real limit, reached before the first canister; -1 is the value for no limit.
    QTest::newRow("limit 0 allows none") << "" << 0 << false << false << true;
    QTest::newRow("below the limit") << "P2@81>71 C51@2 C52@2" << 3 << false << true << true;
    // Three canisters under a limit of 3 leave no room, so the test is strictly less than.
    QTest::newRow("at the limit") << "P2@81>71 C51@2 C52@2 C53@2" << 3 << false << false << true;
    QTest::newRow("horeca without a pump on 82") << "P2@81>71" << -1 << true << true << true;
    // Separate hot water is refused for one combination: horeca together with a pump on valve 82.
    // The rows around this one drop one half each and get it back.
    QTest::newRow("horeca with a pump on 82") << "P3@82>72" << -1 << true << true << false;
    QTest::newRow("pump on 82 without horeca") << "P3@82>72" << -1 << false << true << true;
}

void TestPhysicalLayoutQueries::capacity()
{
    QFETCH(QString, layout);
    QFETCH(int, maxCanisters);
    QFETCH(bool, horeca);
    QFETCH(bool, canAdd);
    QFETCH(bool, separateHotWater);
    m_fixture->settings()->m_maxCanistersCount = maxCanisters;
    Helper helper;
    QVERIFY(layouttext::build(helper, layout));
    helper.physicalMachine()->setHasQ6100Horeca(horeca);
    QCOMPARE(helper.canAddCanister(), canAdd);
    QCOMPARE(helper.canAddSeparateHotWater(), separateHotWater);
    QVERIFY(helper.canAddStandarHowWater());
    QVERIFY(helper.drySugarSelectable());
}

void TestPhysicalLayoutQueries::mixerNames()
{
    Helper helper;
    QStringList names;
    // The loop includes PumpCount itself, so the value one past the last pump must give a name
    // too, an empty one.
    for (int id = IO::NoPump; id <= IO::PumpCount; ++id)
        names.append(helper.mixerNameFromLogicalId(IO::LogicalPumpId(id)));
    QStringList expected { "Empty", "", "Mixer A", "Mixer B", "Mixer C", "Mixer D", "Mixer E", "Mixer F", "",
        "Hot Water", "Tea Brewer" };
    // The list above is indexed by id, from 0 "Empty" to 10 "Tea Brewer". Ids after that, the cold
    // pumps 12 to 15 among them, have no mixer name, and padding keeps the comparison independent
    // of how many there are.
    while (expected.size() < names.size())
        expected.append(QString());
    QCOMPARE(names, expected);
}

// A canister belongs to a mixer with the same logical id and output as its main pump; the placeholder pump owns
// the sugar group's canisters whatever their pump.
void TestPhysicalLayoutQueries::canistersOnMixers()
{
    Helper helper;
    QVERIFY(layouttext::build(helper, "P0@255 P2@81>71 P3@82>72 C51@2 C52@2 C53@3 C63@2"));
    // Canister 63 now belongs twice: to the placeholder by its group and to pump 2 by its pump.
    helper.canisterByOutput(63)->setCanisterGroup(Canister::SugarGroup);
    QVERIFY(helper.canisterBelongToMixer(51, IO::Instant1Pump));
    QVERIFY(!helper.canisterBelongToMixer(53, IO::Instant1Pump));
    QVERIFY(helper.canisterBelongToMixer(63, IO::NoPump));
    QVERIFY(helper.canisterBelongToMixer(63, IO::Instant1Pump));
    QVERIFY(!helper.canisterBelongToMixer(51, IO::NoPump));
    // An output without a canister, an id without a pump and the count value are all answered with
    // false.
    QVERIFY(!helper.canisterBelongToMixer(54, IO::Instant1Pump));
    QVERIFY(!helper.canisterBelongToMixer(51, IO::Instant3Pump));
    QVERIFY(!helper.canisterBelongToMixer(51, IO::PumpCount));
    QVERIFY(!helper.canisterBelongToMixer(IO::NoInput, IO::Instant1Pump));
    // Pump 2 counts 51, 52 and 63, and the placeholder counts 63 again. Summing over the pumps can
    // therefore exceed the number of canisters once a sugar group exists.
    QCOMPARE(helper.getCanisterNumberForMixer(helper.pump(IO::Instant1Pump)), 3);
    QCOMPARE(helper.getCanisterNumberForMixer(helper.fakeDrySugar()), 1);
    QCOMPARE(helper.getCanisterNumberForMixer(nullptr), 0);
    QList<Canister *> const onA = helper.getCanistersForMixer(helper.pump(IO::Instant1Pump));
    QCOMPARE(onA.size(), 3);
    QVERIFY(onA.contains(helper.canisterByOutput(63)));
    // A pump moved to another valve keeps its canisters' id but not the output: they no longer count.
    helper.pump(IO::Instant2Pump)->setPumpPhysicalOutput(IO::IOValveMixer3);
    QVERIFY(helper.canisterBelongToMixer(53, IO::Instant2Pump));
}

// Wherever the base calls one of its virtual operations, a model's override answers.
void TestPhysicalLayoutQueries::overridesAreCalled()
{
    // This helper notes the virtual methods it is asked for in calls, so the checks can tell that
    // the base went through the override and did not use its own version directly.
    RecordingLayoutHelper helper;
    QVERIFY(layouttext::build(helper, "espresso P1@86 C59@1 P4@83>73 C56@4"));
    helper.canistersLayout = 3;
    QCOMPARE(helper.configurationName(), QStringLiteral("1B2C+1IN (Door)"));
    QVERIFY(helper.calls.contains("configurationNameSoluble"));
    // The 4 is the logical id of the pump that carries canister 56; the door marker in the name
    // above comes from that same mixer.
    QVERIFY(helper.calls.contains("configurationNameForMixer(4)"));
    QVERIFY(helper.calls.contains("doorCanisterMixer"));
    QVERIFY(helper.calls.contains("doorCanister"));
    QCOMPARE(helper.currentEspressoLayoutIndex(), 1);
    QVERIFY(helper.calls.contains("leftPossibleLayout"));
    QCOMPARE(helper.currentCanistersLayoutString(), QStringLiteral("three"));
    QCOMPARE(helper.currentCanistersLayoutIndex(), 1);
    helper.pumpsLayout = 7;
    QCOMPARE(helper.currentPumpsLayoutString(), QStringLiteral("seven"));
    QCOMPARE(helper.currentPumpsLayoutIndex(), 1);
    // Clearing the record first allows an exact comparison below, where order and number of calls
    // count.
    helper.calls.clear();
    QVERIFY(helper.changeCanistersLayout(QStringLiteral("three")));
    // The overload that takes a text first translates it and then hands the resulting 3 to the
    // numeric overload, so a model that overrides just the numeric one is still reached.
    QCOMPARE(helper.calls, QStringList({ "canistersLayoutStringToLayout(three)", "changeCanistersLayout(3)" }));
    // The layout has no cold pump, so there is none for the cup outlet.
    QCOMPARE(helper.cupOutletPump(), nullptr);
}

ZT_GUI_TEST_MAIN(TestPhysicalLayoutQueries)
#include "tst_physicallayoutqueries.moc"
