/*
 * Exercises the physical layout helper on machines described by short texts and checks the
 * resulting canisters, pumps, machine flags, signals and queued database ids. In the texts,
 * "P2@81>71" is pump 2 on output 81 with mixer 71, and "C52@2~12" is canister 52 on pump 2 with
 * cold pump 12. Such a text goes into a fresh helper, one change is called, and the machine is
 * read back in the same notation or as a line of values. Removals are seen through database ids,
 * so the tests give objects ids before they remove them. One fixture with its settings and
 * configuration file serves the whole class and is reset before every test, while the syrup and
 * hot-water kit tests also look into that file.
 */
#include "AbstractPhysicalLayoutHelper.h"
#include "LayoutEditorFixture.h"
#include "LayoutText.h"
#include "RecordingLayoutHelper.h"

#include "GuiTestMain.h"
#include "LogLineCatcher.h"
#include "TestDatabase.h"

#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/PhysicalMachine.h"
#include "database/ConfigurationLoader.h"
#include "machine/Machine.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using Helper = AbstractPhysicalLayoutHelper;
using IO = InputsOutputs;

// The kinds travel through QTest::addColumn and QFETCH as metatypes, which is why the enum is
// declared here. The macro specialises a template of Qt's, so it has to stand outside the
// anonymous namespace below.
Q_DECLARE_METATYPE(AbstractPhysicalLayoutHelper::PossibleLayout)

namespace {

// Needs the enum to be registered with Qt's meta-object system. A value without a key gives a null
// pointer from valueToKey and so an empty name, not a crash.
QString kindName(int kind)
{
    return QString::fromLatin1(QMetaEnum::fromType<Helper::PossibleLayout>().valueToKey(kind));
}

// What the position queries read back after a change to the kind: the roast-and-ground canisters stand on 57 and
// 58 while the queries look at 61 and 62.
Helper::PossibleLayout readBack(Helper::PossibleLayout kind)
{
    // changeLeftLayout_data() also relies on this: a kind that reads back as another one cannot
    // serve as a starting point.
    switch (kind) {
    case Helper::BCRG:
        return Helper::BC;
    case Helper::RGRG:
        return Helper::RG;
    default:
        return kind;
    }
}

// The canisters each kind puts on the left side, on the espresso group (1) or the two mixers of instant only.
QStringList leftCanisters(Helper::PossibleLayout kind)
{
    // Each entry is the canister's output and the logical id of its pump, as
    // layouttext::canisters() writes them. For instant only, 54 stands on pump 4 while 55 and 56
    // share pump 5. Kinds with a single bean canister, such as BC, BCHoreca and BCBig, fall to the
    // default.
    switch (kind) {
    case Helper::BCRG:
        return { "58@1", "59@1" };
    case Helper::RGBC:
        return { "57@1", "60@1" };
    case Helper::RGRG:
        return { "57@1", "58@1" };
    case Helper::BCBCHoreca:
    case Helper::BCBC:
    case Helper::BCBCBig:
        return { "59@1", "60@1" };
    case Helper::RG:
        return { "57@1" };
    case Helper::BCBCRG:
        return { "56@1", "59@1", "60@1" };
    case Helper::FullInstant:
        return { "54@4", "55@5", "56@5" };
    default:
        return { "59@1" };
    }
}

// Works on a copy, so the caller's list keeps its order. Used on both sides of a comparison where
// the order of the entries is not what is tested.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QList<int> sorted(QList<int> list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// Database ids as a stored machine has them: canisters by output, pumps 1000 above their output.
void storeIds(Helper &helper)
{
    // A canister on 59 gets id 59 and the pump on 86 gets 1086. The two ranges do not meet, so an
    // id queued in the wrong list shows up in the comparison.
    for (Canister *canister : helper.physicalMachine()->canistersByLogicalId())
        canister->setDbId(canister->physicalOutput());
    for (Pump *pump : helper.physicalMachine()->pumpsByLogicalId())
        pump->setDbId(1000 + pump->output());
}

// One line holds every value under test, so a failed QCOMPARE prints the whole pump. A missing
// pump becomes "none" and fails as a text difference instead of being dereferenced. The cycle
// appears as the number of its enum value.
QString pumpValues(Pump const *pump)
{
    if (!pump)
        return QStringLiteral("none");
    // The arg() calls fill the lowest marker still left, so their order has to follow the
    // numbering. A pump name that itself held a marker such as %3 would be filled by a later call.
    return QStringLiteral("%1 %2 %3 cycle %4 mixer %5 cal %6/%7 boiler %8 nozzle %9")
        .arg(pump->logicalId())
        .arg(pump->name())
        .arg(pump->output())
        .arg(pump->cycle())
        .arg(pump->mixerPhysicalOutput())
        .arg(pump->calibrationMin())
        .arg(pump->calibrationMax())
        .arg(pump->boiler())
        .arg(pump->nozzle());
}

// The canister counterpart of pumpValues(), with the same "none" for a missing one. The order of
// the fields is part of the expected strings in the tests, so a new field means changing each of
// them.
QString canisterValues(Canister const *canister)
{
    if (!canister)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 %3 cal %4/%5 group %6 speed %7/%8 motor %9 %10")
        .arg(canister->logicalId())
        .arg(canister->name())
        .arg(canister->physicalOutput())
        .arg(canister->calibrationMin())
        .arg(canister->calibrationMax())
        .arg(canister->canisterGroup())
        .arg(canister->calibrationSpeedMin())
        .arg(canister->calibrationSpeedMax())
        .arg(canister->motorType())
        .arg(canister->color());
}

// deleteLater() takes effect when the event loop handles the DeferredDelete event, and a running
// test function does not return to that loop. Sending the events here, for any receiver, lets a
// test count what is left right after a refusal or removal.
void releaseDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// The changes of the physical layout helper on the edited machine: the espresso layout switch, the pump layouts
// and the next pump, every toggle, the cold valves on mixers, the syrup group, and the hot-water kit stored at once
// in the fixture group's configuration.
class TestPhysicalLayoutChanges : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds the private slots by name: initTestCase() runs once at the start, init() before
    // every test function and every data row, cleanupTestCase() once at the end. A slot ending in
    // _data supplies the rows of the test it is named after.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void changeLeftLayout_data();
    void changeLeftLayout();
    void leftLayoutCreatedValues();
    void leftLayoutKeepsTeaBrewerDoorAndSugar();
    void leftLayoutKeepsARefusedTeaBrewer();
    void leftLayoutByNameAndOutsideValue();
    void changePumpsLayout();
    void nextPump_data();
    void nextPump();
    void repairPumpFromCanisters();
    void teaBrewer_data();
    void teaBrewer();
    void teaBrewerRefusedByTheMachine();
    void hotWaterAndColdToggles();
    void rightGroupToggles();
    void drySugar();
    void assignColdPumps();
    void syrupGroup();
    void hotWaterKitStoredAtOnce();
    void refusedObjectsReleased();
    void removals();

private:
    // Created in initTestCase() and shared by the tests. Settings changed inside a test are
    // changed for the fixture, not for the helper, so they have to be set before the helper call
    // that reads them.
    std::unique_ptr<LayoutEditorFixture> m_fixture;
};

void TestPhysicalLayoutChanges::initTestCase()
{
    m_fixture = std::make_unique<LayoutEditorFixture>(HardwareEnvironment::NewFenzo);
    // A failure here keeps QtTest from running the test functions, so none of them has to check
    // the fixture again.
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
}

void TestPhysicalLayoutChanges::init()
{
    m_fixture->reset();
    // The common ground for the tests: roast-and-ground kinds and brewer sizes are available and
    // the canister count is set to -1. Under it a switch from RGBC to BCBCRG can end with six
    // canisters: 51, 52, 56, 57, 59 and 60. rightGroupToggles() lowers the count to 3 to reach the
    // limit.
    m_fixture->settings()->m_hasRoastAndGroundSupport = true;
    m_fixture->settings()->hasEspressoBrewerSizes = true;
    m_fixture->settings()->m_maxCanistersCount = -1;
}

void TestPhysicalLayoutChanges::cleanupTestCase() { m_fixture.reset(); }

void TestPhysicalLayoutChanges::changeLeftLayout_data()
{
    QTest::addColumn<Helper::PossibleLayout>("from");
    QTest::addColumn<Helper::PossibleLayout>("to");
    // Walks the enum by number, which relies on the kinds lying without gaps between BCRG and
    // BCBCBig. A kind added outside that range would get no rows.
    for (int from = Helper::BCRG; from <= Helper::BCBCBig; ++from) {
        // A machine switched to BCRG reports BC, so the test's check that it has reached its
        // starting kind could not hold. BCRG and RGRG are therefore left out as a start, but stay
        // in the inner loop as a target.
        if (readBack(Helper::PossibleLayout(from)) != from)
            continue;
        for (int to = Helper::BCRG; to <= Helper::BCBCBig; ++to) {
            QTest::addRow("%s to %s", qPrintable(kindName(from)), qPrintable(kindName(to)))
                << Helper::PossibleLayout(from) << Helper::PossibleLayout(to);
        }
    }
}

// From every kind the machine can be in to every kind: the left canisters rebuilt on the new pumps, the right group
// kept, the stored ids of what went queued, the boilers, the brewer size and the restart flag.
void TestPhysicalLayoutChanges::changeLeftLayout()
{
    QFETCH(Helper::PossibleLayout, from);
    QFETCH(Helper::PossibleLayout, to);
    Helper helper;
    QVERIFY(layouttext::build(helper, "espresso P1@86 C59@1 P2@81>71 P3@82>72 C51@2 C52@3 P9@87 P11@96"));
    // The text already describes a BC machine, and a switch to the current kind returns false, so
    // BC needs no first step.
    if (from != Helper::BC)
        QVERIFY(helper.changeLeftLayout(from));
    QCOMPARE(helper.currentEspressoLayout(), from);
    // The ids are given after the first switch, because that switch builds new objects. The
    // restart flag and the queue of removed ids are cleared for the same reason: what is checked
    // below must come from the second switch alone.
    storeIds(helper);
    helper.setModificationNeedRestart(false);
    helper.clearRemovedIds();
    QList<int> goneCanisters;
    // Collected before the switch, while the pointers are still valid. The position queries may
    // answer with the same canister more than once, hence the test for an id already in the list.
    // A canister on 57 is not found by them, so its id is not expected in the queue.
    for (Canister const *canister :
        { helper.leftGroupLeftCanister(), helper.leftGroupMiddleCanister(), helper.leftGroupRightCanister() }) {
        if (canister && !goneCanisters.contains(canister->dbId()))
            goneCanisters.append(canister->dbId());
    }
    // True when the switch crosses between instant only and an espresso kind, in either direction.
    // BC to FullInstant gives false != true, so true; BC to RG gives false != false, so false.
    bool const instantChange = (from == Helper::FullInstant) != (to == Helper::FullInstant);
    QList<int> gonePumps;
    // The left pumps are replaced only when that border is crossed. From BC to FullInstant the
    // queue then holds 1086, and on the way back 1083 and 1084. Between two espresso kinds the
    // pump on 86 stays and no pump id is queued.
    if (instantChange) {
        for (Pump const *pump : { helper.leftGroupLeftPump(), helper.leftGroupRightPump() }) {
            if (pump)
                gonePumps.append(pump->dbId());
        }
    }
    QStringList const before = layouttext::canisters(helper);

    // The spies start after the preparation, so the counts below belong to the one call under
    // test.
    QSignalSpy changed(&helper, &Helper::physicalLayoutChanged);
    QSignalSpy modified(&helper, &Helper::physicalLayoutModifiedByUser);
    QSignalSpy restart(&helper, &Helper::modificationNeedRestartChanged);
    bool const done = helper.changeLeftLayout(to);

    // Asking for the current kind is refused without side effects. The three counts cannot be
    // negative, so a sum of 0 means that none of the signals came.
    if (from == to) {
        QVERIFY(!done);
        QCOMPARE(changed.count() + modified.count() + restart.count(), 0);
        QCOMPARE(layouttext::canisters(helper), before);
        QVERIFY(helper.removedCanisterIds().isEmpty());
        return;
    }
    QVERIFY(done);
    QCOMPARE(helper.currentEspressoLayout(), readBack(to));
    // The right group keeps its canisters and pump ids in each switch, even when the pumps are
    // renamed for the other side.
    QStringList expected = QStringList { "51@2", "52@3" } + leftCanisters(to);
    // The first doser's canister stands on 57, where no position looks: it stays, off its pump when that goes.
    if (from == Helper::RGBC || from == Helper::RG)
        expected.append(to == Helper::FullInstant ? "57@-" : "57@1");
    QCOMPARE(sorted(layouttext::canisters(helper)), sorted(expected));
    // Instant only has pumps 4 and 5 on 83 and 84 in place of pump 1 on 86; the other four entries
    // are the same. The lists are compared unsorted, so layouttext::pumps() is relied on to list
    // by logical id.
    QStringList const pumps = to == Helper::FullInstant
        ? QStringList { "2@81>71", "3@82>72", "4@83>73", "5@84>74", "9@87", "11@96" }
        : QStringList { "1@86", "2@81>71", "3@82>72", "9@87", "11@96" };
    QCOMPARE(layouttext::pumps(helper), pumps);
    QCOMPARE(sorted(helper.removedCanisterIds()), sorted(goneCanisters));
    QCOMPARE(sorted(helper.removedPumpIds()), sorted(gonePumps));
    // The two boiler flags exclude each other after a switch, and a horeca or big brewer is
    // dropped when the target is not of that kind.
    QCOMPARE(helper.physicalMachine()->hasEspressoBoiler(), to != Helper::FullInstant);
    QCOMPARE(helper.physicalMachine()->hasInstantBoiler(), to == Helper::FullInstant);
    QCOMPARE(helper.physicalMachine()->hasQ6100Horeca(), to == Helper::BCHoreca || to == Helper::BCBCHoreca);
    bool const big = to == Helper::BCBig || to == Helper::BCBCBig;
    QCOMPARE(helper.physicalMachine()->espressoBrewerType(),
        big ? EspressoSettings::BrewerQ6100BigType : EspressoSettings::BrewerQ6100SmallType);
    // Compares the size before with the size after. BCBig to BCBCBig is no change, while BCBig to
    // FullInstant is one, because the machine falls back to the small type.
    bool const sizeChange = big != (from == Helper::BCBig || from == Helper::BCBCBig);
    QCOMPARE(helper.modificationNeedRestart(), instantChange || sizeChange);
    // Even when both reasons apply, as from BCBig to FullInstant, the flag turns from false to
    // true once and gives one signal.
    QCOMPARE(restart.count(), instantChange || sizeChange ? 1 : 0);
    // The rebuild touches several pumps and canisters but is announced once, after which listeners
    // can read the layout as a whole.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(modified.count(), 1);
    // The right group's valves take the names of the side they serve.
    if (instantChange) {
        bool const instant = to == Helper::FullInstant;
        QCOMPARE(helper.pumpByOutput(82)->name(), instant ? "Third Mixer" : "Left Mixer");
        QCOMPARE(helper.pumpByOutput(81)->name(), instant ? "Fourth Mixer" : "Right Mixer");
        QCOMPARE(helper.pumpByOutput(81)->cycle(),
            instant ? Pump::SolubWithSolubBoilerCycle : Pump::SolubWithEspressoBoilerCycle);
        // The hot-water pumps are kept across the border, yet they have to follow the boiler: 96
        // changes its cycle and 87 its boiler number.
        QCOMPARE(helper.pumpByOutput(96)->cycle(),
            instant ? Pump::HotWaterWithInstBoilerCycle : Pump::HotWaterWithExpBoilerCycle);
        QCOMPARE(helper.pumpByOutput(87)->boiler(), instant ? 1 : 0);
    }
}

// The values the switch builds its pumps and canisters with, in and out of instant only.
void TestPhysicalLayoutChanges::leftLayoutCreatedValues()
{
    Helper helper;
    QVERIFY(layouttext::build(helper, "espresso P1@86 C59@1 P2@81>71 P3@82>72 P9@87 P11@96"));
    QVERIFY(helper.changeLeftLayout(Helper::FullInstant));
    // The pumps on 83 and 84 are new and carry the switch's own calibration of 50/100. Those on 82
    // and 81 come from the text with 0/0 and keep it, so the two groups of lines show what is
    // built and what is only renamed.
    QCOMPARE(pumpValues(helper.pumpByOutput(84)), "5 First Mixer 84 cycle 2 mixer 74 cal 50/100 boiler 1 nozzle 0");
    QCOMPARE(pumpValues(helper.pumpByOutput(83)), "4 Second Mixer 83 cycle 2 mixer 73 cal 50/100 boiler 1 nozzle 0");
    QCOMPARE(pumpValues(helper.pumpByOutput(82)), "3 Third Mixer 82 cycle 2 mixer 72 cal 0/0 boiler 1 nozzle 0");
    QCOMPARE(pumpValues(helper.pumpByOutput(81)), "2 Fourth Mixer 81 cycle 2 mixer 71 cal 0/0 boiler 1 nozzle 0");
    QCOMPARE(helper.pumpByOutput(87)->boiler(), 1);
    QCOMPARE(helper.pumpByOutput(96)->boiler(), 1);
    QCOMPARE(
        canisterValues(helper.canisterByOutput(56)), "0 Canister 56 cal 100/200 group 1 speed 150/600 motor 0 #aaaaaa");
    // The canister values do not include the pump, so the links are checked apart: 55 and 56 go to
    // the first mixer, 54 to the second.
    QCOMPARE(helper.canisterByOutput(56)->mainPump(), helper.pumpByOutput(84));
    QCOMPARE(helper.canisterByOutput(55)->mainPump(), helper.pumpByOutput(84));
    QCOMPARE(helper.canisterByOutput(54)->mainPump(), helper.pumpByOutput(83));
    QCOMPARE(helper.configurationName(), QStringLiteral("2IN+1IN+1IN+2IN"));

    QVERIFY(helper.changeLeftLayout(Helper::BC));
    // The espresso pump was removed on the way into instant only and is built anew here. Mixer 255
    // in its line means that it has no mixer.
    QCOMPARE(pumpValues(helper.pumpByOutput(86)), "1 Espresso Group 86 cycle 1 mixer 255 cal 0/100 boiler 0 nozzle 0");
    QCOMPARE(pumpValues(helper.pumpByOutput(82)), "3 Left Mixer 82 cycle 5 mixer 72 cal 0/0 boiler 1 nozzle 0");
    QCOMPARE(helper.pumpByOutput(81)->name(), QStringLiteral("Right Mixer"));
    QCOMPARE(helper.pumpByOutput(87)->boiler(), 0);
    QCOMPARE(canisterValues(helper.canisterByOutput(59)),
        "1 Coffee Beans 59 cal 700/1080 group 0 speed 150/600 motor 1 #948a54");
    QCOMPARE(helper.canisterByOutput(59)->mainPump(), helper.pumpByOutput(86));
    QCOMPARE(helper.configurationName(), QStringLiteral("1B2C (SMALL ES)"));

    // With two bean canisters the one on 59 gets a side in its name but keeps logical id 1, and
    // the one on 60 takes logical id 9.
    QVERIFY(helper.changeLeftLayout(Helper::BCBCRG));
    QCOMPARE(canisterValues(helper.canisterByOutput(59)),
        "1 Coffee Beans Left 59 cal 700/1080 group 0 speed 150/600 motor 1 #948a54");
    QCOMPARE(canisterValues(helper.canisterByOutput(60)),
        "9 Coffee Beans Right 60 cal 700/1080 group 0 speed 150/600 motor 1 #948a54");
    // Output 56 is used for two roles. As an instant canister it had logical id 0, group 1 and
    // speeds 150/600; as the third coffee canister it has id 4, group 0 and speeds 380/870. The
    // values follow the kind of layout, not the output.
    QCOMPARE(canisterValues(helper.canisterByOutput(56)),
        "4 Coffee R&G Third 56 cal 100/200 group 0 speed 380/870 motor 0 #ddd9c3");
    QVERIFY(helper.changeLeftLayout(Helper::RGRG));
    QCOMPARE(canisterValues(helper.canisterByOutput(57)),
        "4 Coffee R&G Left 57 cal 100/200 group 0 speed 380/870 motor 0 #ddd9c3");
    QCOMPARE(canisterValues(helper.canisterByOutput(58)),
        "12 Coffee R&G Right 58 cal 100/200 group 0 speed 380/870 motor 0 #ddd9c3");
    // A second ground-coffee canister brings the second doser and the second brewer with it,
    // although the position queries read this layout back as RG.
    QVERIFY(helper.physicalMachine()->hasRoastAndGroundDoser1);
    QVERIFY(helper.physicalMachine()->hasRoastAndGroundDoser2);
    QVERIFY(helper.physicalMachine()->hasBrewer2);

    // A volumetric doser gives the bean canister its own speeds.
    helper.physicalMachine()->setHasVolumetricDoser(true);
    // The way through instant only makes sure that the canister on 59 is built again with the
    // doser flag set. Its speeds become 3/25 where the earlier one had 150/600.
    QVERIFY(helper.changeLeftLayout(Helper::FullInstant));
    QVERIFY(helper.changeLeftLayout(Helper::BC));
    QCOMPARE(helper.canisterByOutput(59)->calibrationSpeedMin(), 3);
    QCOMPARE(helper.canisterByOutput(59)->calibrationSpeedMax(), 25);
}

// A tea brewer, a door canister and the dry sugar are switched off before the rebuild and on again after it; the
// model's overrides do the switching.
void TestPhysicalLayoutChanges::leftLayoutKeepsTeaBrewerDoorAndSugar()
{
    // The sugar is brought back through its own toggle, which refuses without this support, as
    // drySugar() checks.
    m_fixture->settings()->m_hasDrySugarSupport = true;
    RecordingLayoutHelper helper;
    // Pump 10 on 82 is the tea brewer with canister 51, and pump 0 on 255 is the placeholder that
    // the sugar canister on 63 needs. Without that placeholder the machine would not take the
    // sugar back after the switch.
    QVERIFY(layouttext::build(helper, "espresso tea P1@86 C59@1 P10@82 C51@10 P5@81>71 C52@5 P0@255 C63@0"));
    // The id tells the stored sugar canister from the one built after the switch, which starts at
    // -1.
    helper.canisterByOutput(63)->setDbId(63);
    // Drops the calls recorded while the machine was built, because the positions and counts below
    // are taken from the whole list.
    helper.calls.clear();
    QVERIFY(helper.changeLeftLayout(Helper::BCBC));
    int const firstToggle = int(helper.calls.indexOf("onTeaBrewerPumpClicked"));
    int const secondToggle = int(helper.calls.lastIndexOf("onTeaBrewerPumpClicked"));
    int const rebuild = int(helper.calls.indexOf("setPhysicalMachineParameters(1,1,0,0)"));
    // indexOf() gives -1 for a call that was not made. The first comparison rules that out for the
    // toggle, and the rising order then rules it out for the rebuild too.
    QVERIFY(firstToggle >= 0 && firstToggle < rebuild && rebuild < secondToggle);
    QCOMPARE(helper.calls.count("onTeaBrewerPumpClicked"), 2);
    // The door is asked for and not there: it is left alone.
    QVERIFY(helper.calls.contains("doorCanister"));
    QCOMPARE(helper.calls.count("onCanisterDoorClicked"), 0);
    QVERIFY(helper.calls.contains("generateQ6100Config(0)"));
    QVERIFY(helper.calls.contains("setPhysicalMachineParameters(1,1,0,0)"));
    QVERIFY(helper.physicalMachine()->hasTeaBrewer());
    // The brewer ends up under logical id 10 on 82 again, with canister 51 back on it, so the two
    // toggles cancel out for the layout.
    QCOMPARE(helper.pump(IO::TeaBrewerPump), helper.pumpByOutput(82));
    QCOMPARE(helper.pumpByOutput(82)->name(), QStringLiteral("Tea Brewer"));
    QCOMPARE(helper.canisterByOutput(51)->mainPump(), helper.pumpByOutput(82));
    Canister *sugar = helper.canisterByOutput(63);
    QVERIFY(sugar);
    QCOMPARE(sugar->name(), QStringLiteral("Dry Sugar"));
    // The sugar canister is a new object and not the old one put back: it has no stored id, and
    // the old id 63 waits in the queue of removals.
    QCOMPARE(sugar->dbId(), -1);
    QVERIFY(helper.removedCanisterIds().contains(63));
    QCOMPARE(helper.currentEspressoLayout(), Helper::BCBC);
    QCOMPARE(helper.configurationName(), QStringLiteral("2B2C (SMALL ES)+TeaFB+1IN"));
    QCOMPARE(helper.physicalMachine()->espressoBrewerType(), EspressoSettings::BrewerQ6100SmallType);
}

// A brewer the machine would not give back its mixer id keeps its place across the switch, and its flag.
void TestPhysicalLayoutChanges::leftLayoutKeepsARefusedTeaBrewer()
{
    Helper helper;
    // Pump 2 on 81 holds the mixer id that the brewer on 82 would have to return to. The toggle
    // before the rebuild is therefore refused, the same clash that teaBrewerRefusedByTheMachine()
    // looks at alone.
    QVERIFY(layouttext::build(helper, "espresso tea P1@86 C59@1 P10@82 C51@10 P2@81>71"));
    Pump *brewer = helper.pumpByOutput(82);
    QVERIFY(helper.changeLeftLayout(Helper::FullInstant));
    QVERIFY(helper.physicalMachine()->hasTeaBrewer());
    // Compares with the pointer taken before the switch, so a brewer that had been removed and
    // built again would not pass.
    QCOMPARE(helper.pump(IO::TeaBrewerPump), brewer);
    QCOMPARE(brewer->cycle(), Pump::SolubWithEspressoBoilerCycle);
    QCOMPARE(layouttext::pumps(helper), QStringList({ "2@81>71", "4@83>73", "5@84>74", "10@82" }));
    QCOMPARE(helper.pumpByOutput(81)->name(), QStringLiteral("Fourth Mixer"));
}

void TestPhysicalLayoutChanges::leftLayoutByNameAndOutsideValue()
{
    Helper helper;
    QVERIFY(layouttext::build(helper, "espresso P1@86 C59@1"));
    QSignalSpy changed(&helper, &Helper::physicalLayoutChanged);
    // The overload for text looks the kind up by its display name and then takes the same path as
    // the enum version.
    QVERIFY(helper.changeLeftLayout(QStringLiteral("2B2C HRC")));
    QCOMPARE(helper.currentEspressoLayout(), Helper::BCBCHoreca);
    // An unknown name is the current kind: refused.
    QVERIFY(!helper.changeLeftLayout(QStringLiteral("nothing")));
    QCOMPARE(changed.count(), 1);
    // A value outside the enumeration takes the left side away and builds nothing.
    QVERIFY(!helper.changeLeftLayout(Helper::PossibleLayout(42)));
    QCOMPARE(layouttext::canisters(helper), QStringList());
    QVERIFY(!helper.physicalMachine()->hasQ6100Horeca());
    // The count is still 1 from the switch by name, so the left side went without a signal. A
    // false result therefore does not mean in every case that the machine is as it was.
    QCOMPARE(changed.count(), 1);
}

// The model's layout replaces the mixers, cold and hot-water pumps; canisters without a pump then take their next
// one. The base's placeholders change nothing.
void TestPhysicalLayoutChanges::changePumpsLayout()
{
    RecordingLayoutHelper helper;
    // Pump 12 on 92 is a cold pump tied to mixer 72, and canister 52 refers to it as well.
    // Canister 59 on the espresso pump is there to show what a change of the mixers leaves alone.
    QVERIFY(layouttext::build(helper, "P2@82>72 P3@83>73 P9@87 P12@92>72 P1@86 C52@2~12 C53@3 C59@1"));
    storeIds(helper);
    QSignalSpy changed(&helper, &Helper::physicalLayoutChanged);
    QSignalSpy restart(&helper, &Helper::modificationNeedRestartChanged);
    // The recording helper resolves the name to layout 7, as the recorded call to
    // buildMixersLayout shows.
    QVERIFY(helper.changePumpsLayout(QStringLiteral("seven")));
    // The pumps taken out are deleted by the event loop, so this runs before the layout is read
    // back.
    releaseDeferred();
    QVERIFY(helper.calls.contains("buildMixersLayout(7)"));
    QVERIFY(helper.calls.contains("repairPumpFromCanisters"));
    // Canister 52 has lost its pump by now, and 255 is the output passed for "no pump". The answer
    // is what puts it on the new mixer on 81.
    QVERIFY(helper.calls.contains("getNextPump(52,255)"));
    // The espresso pump and its canister stay. Canister 52 moves to the new pump 2 and loses its
    // link to cold pump 12, while 53 finds no mixer and is left without a pump.
    QCOMPARE(layouttext::pumps(helper), QStringList({ "1@86", "2@81>71" }));
    QCOMPARE(layouttext::canisters(helper), QStringList({ "52@2", "53@-", "59@1" }));
    QCOMPARE(sorted(helper.removedPumpIds()), QList<int>({ 1082, 1083, 1087, 1092 }));
    QVERIFY(helper.modificationNeedRestart());
    QCOMPARE(restart.count(), 1);
    QCOMPARE(changed.count(), 1);
    helper.pumpsLayout = 7;
    // The current layout asked for again counts as success but sends no signal. changeLeftLayout()
    // differs here: it returns false for the current kind.
    QVERIFY(helper.changePumpsLayout(7));
    QCOMPARE(changed.count(), 1);

    Helper base;
    QVERIFY(layouttext::build(base, "P2@81>71 C52@2"));
    QSignalSpy baseChanged(&base, &Helper::physicalLayoutChanged);
    // In the base class the change of pumps answers true while the change of canisters answers
    // false. Both leave the machine alone, which the signal count and the unchanged pump list
    // confirm.
    QVERIFY(base.changePumpsLayout(QStringLiteral("Mixer A | Mixer B")));
    QVERIFY(!base.changeCanistersLayout(QStringLiteral("anything")));
    QVERIFY(!base.changeCanistersLayout(0));
    QVERIFY(!base.canisterToMixer(52, IO::Instant1Pump, true));
    QCOMPARE(base.currentCanistersLayout(), int(Helper::MixerLayoutError));
    QCOMPARE(base.canistersPossibleLayout(), QStringList());
    QCOMPARE(base.canistersLayoutToString(0), QString());
    QCOMPARE(base.currentPumpsLayoutIndex(), 0);
    QCOMPARE(base.currentCanistersLayoutString(), QString());
    QCOMPARE(baseChanged.count(), 0);
    QCOMPARE(layouttext::pumps(base), QStringList { "2@81>71" });
}

void TestPhysicalLayoutChanges::nextPump_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("canister");
    // "current" is the output of the pump the canister is on, with 255 for none, while "next" is
    // the logical id of the pump expected, with -1 for none. On output 81 and moving to pump 3
    // thus means going from mixer A to mixer B.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("next");
    QString const four = "P2@81>71 P3@82>72 P4@83>73 P5@84>74";
    // Mixers A to D are pumps 2 to 5 on outputs 81 to 84. Each middle canister swaps between two
    // neighbours: 52 between A and B, 53 between B and C, 54 between C and D. The first of the
    // pair is the choice for 52 and 53 without a pump.
    QTest::newRow("52 without pump: mixer A") << four << 52 << 255 << 2;
    QTest::newRow("52 on A: B") << four << 52 << 81 << 3;
    QTest::newRow("52 on B: A") << four << 52 << 82 << 2;
    // A pump outside the canister's pair is kept as it is, so asking for the next one does not
    // pull the canister back into its pair.
    QTest::newRow("52 on C: stays") << four << 52 << 83 << 4;
    QTest::newRow("53 without pump: B") << four << 53 << 255 << 3;
    QTest::newRow("53 on B: C") << four << 53 << 82 << 4;
    QTest::newRow("53 on C: B") << four << 53 << 83 << 3;
    QTest::newRow("54 on C: D") << four << 54 << 83 << 5;
    QTest::newRow("54 on D: C") << four << 54 << 84 << 4;
    QTest::newRow("51 stays") << four << 51 << 81 << 2;
    QTest::newRow("55 stays") << four << 55 << 84 << 5;
    QTest::newRow("56 without pump: none") << four << 56 << 255 << -1;
    // When the first choice does not exist the other of the pair is taken, and when that one is
    // already in use the canister stays on it. With neither mixer in the machine the answer is no
    // pump.
    QTest::newRow("52 without A: B") << "P3@82>72" << 52 << 255 << 3;
    QTest::newRow("52 on B without A: stays") << "P3@82>72" << 52 << 82 << 3;
    QTest::newRow("52 without mixers") << "P4@83>73" << 52 << 255 << -1;
    // Canister 51 stands on pump 2, yet the output passed in is 82 and the answer is pump 3. The
    // argument decides, not the link stored in the canister.
    QTest::newRow("the right group's right canister stays") << four + " C51@2" << 51 << 82 << 3;
}

void TestPhysicalLayoutChanges::nextPump()
{
    QFETCH(QString, layout);
    QFETCH(int, canister);
    QFETCH(int, current);
    QFETCH(int, next);
    Helper helper;
    QVERIFY(layouttext::build(helper, layout));
    Pump const *pump = helper.getNextPump(IO::InputsOutputsUUID(canister), IO::InputsOutputsUUID(current));
    // Turns a missing pump into -1, which also keeps the null pointer from being read.
    QCOMPARE(pump ? int(pump->logicalId()) : -1, next);
}

void TestPhysicalLayoutChanges::repairPumpFromCanisters()
{
    Helper helper;
    QVERIFY(layouttext::build(helper, "P2@81>71 P3@82>72 P4@83>73 P5@84>74 C52@4 C53@4 C54@4 C56@4 C55@5"));
    // Pump 4 goes through the helper. Pump 5 is then taken from the machine directly, so nothing
    // has yet repaired the canister that still refers to it.
    QVERIFY(helper.removePump(helper.pump(IO::Instant3Pump)));
    // A pump taken out of the machine but not yet deleted by the event loop is no pump either.
    helper.physicalMachine()->deletePump(helper.pump(IO::Instant4Pump));
    helper.repairPumpFromCanisters();
    // 52 and 53 fall back to their first choices, A and B. For 54 both C and D are gone, and 55
    // and 56 are given no mixer, so these three end without a pump.
    QCOMPARE(layouttext::canisters(helper), QStringList({ "52@2", "53@3", "54@-", "55@-", "56@-" }));
    // The link is held on both sides, so the mixer's own list must have gained canister 52 as
    // well.
    QCOMPARE(helper.pump(IO::Instant1Pump)->constCanisters().size(), 1);
}

void TestPhysicalLayoutChanges::teaBrewer_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("withBrewer");
    // The canisters do not return to where they began. On the espresso machine 51@5 and 52@2
    // become 51@10 and 52@5 with the brewer, and 51@2 and 52@5 once it is off: 51 follows the
    // brewer's pump while 52 stays on the mixer it was moved to.
    QTest::addColumn<QString>("brewerName");
    QTest::addColumn<QStringList>("withoutBrewer");
    QTest::addColumn<int>("mixerId");
    QTest::addColumn<QString>("mixerName");
    QTest::newRow("espresso machine") << "espresso P1@86 C59@1 P2@82>72 P5@81>71 C51@5 C52@2"
                                      << QStringList { "51@10", "52@5", "59@1" } << "Tea Brewer"
                                      << QStringList { "51@2", "52@5", "59@1" } << int(IO::Instant1Pump)
                                      << "Left Mixer";
    // In instant only the brewer is made from pump 5 on 84. Canister 56 stays with it as pump 10,
    // and 55 moves over to pump 4 and remains there.
    QTest::newRow("full instant") << "instant P5@84>74 P4@83>73 C56@5 C55@5 C54@4"
                                  << QStringList { "54@4", "55@4", "56@10" } << "Tea Brewer"
                                  << QStringList { "54@4", "55@4", "56@5" } << int(IO::Instant4Pump) << "First Mixer";
}

// The brewer takes logical id 10 and back, re-keyed: the position queries and pump() find it at once.
void TestPhysicalLayoutChanges::teaBrewer()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, withBrewer);
    QFETCH(QString, brewerName);
    QFETCH(QStringList, withoutBrewer);
    QFETCH(int, mixerId);
    QFETCH(QString, mixerName);
    Helper helper;
    QVERIFY(layouttext::build(helper, layout));
    bool const fullInstant = helper.isFullInstant();
    // Found by position, which stays the same while the logical id changes. The toggle is expected
    // to turn this very pump into the brewer, so the pointer is compared again after each step.
    Pump *brewer = fullInstant ? helper.leftGroupLeftPump() : helper.rightGroupLeftPump();
    QSignalSpy changed(&helper, &Helper::physicalLayoutChanged);
    QSignalSpy restart(&helper, &Helper::modificationNeedRestartChanged);

    helper.onTeaBrewerPumpClicked();
    QVERIFY(helper.physicalMachine()->hasTeaBrewer());
    QCOMPARE(helper.pump(IO::TeaBrewerPump), brewer);
    // The old id has to be free once the pump has become number 10. A pump still filed under it
    // would also block the way back.
    QCOMPARE(helper.pump(mixerId), nullptr);
    QCOMPARE(fullInstant ? helper.mixerD() : helper.mixerA(), nullptr);
    QCOMPARE(fullInstant ? helper.leftGroupLeftPump() : helper.rightGroupLeftPump(), brewer);
    QCOMPARE(brewer->name(), brewerName);
    QCOMPARE(brewer->cycle(), Pump::TeaBrewerCycle);
    QCOMPARE(layouttext::canisters(helper), withBrewer);
    QVERIFY(helper.modificationNeedRestart());
    QVERIFY(helper.configurationName().contains("TeaFB"));

    helper.onTeaBrewerPumpClicked();
    QVERIFY(!helper.physicalMachine()->hasTeaBrewer());
    QCOMPARE(helper.pump(IO::TeaBrewerPump), nullptr);
    QCOMPARE(helper.pump(mixerId), brewer);
    QCOMPARE(fullInstant ? helper.mixerD() : helper.mixerA(), brewer);
    QCOMPARE(brewer->name(), mixerName);
    QCOMPARE(brewer->cycle(), fullInstant ? Pump::SolubWithSolubBoilerCycle : Pump::SolubWithEspressoBoilerCycle);
    QCOMPARE(layouttext::canisters(helper), withoutBrewer);
    QCOMPARE(changed.count(), 2);
    // The flag was raised by the first toggle and stays up, so the second one sends no further
    // restart signal even though the layout changed twice.
    QCOMPARE(restart.count(), 1);
}

// The mixer id the brewer gives back is taken: the machine says so and the toggle changes nothing.
void TestPhysicalLayoutChanges::teaBrewerRefusedByTheMachine()
{
    Helper helper;
    // The brewer would have to become pump 2 again, and pump 2 already stands on 81.
    QVERIFY(layouttext::build(helper, "espresso tea P10@82 P2@81>71 C51@10"));
    Pump *brewer = helper.pumpByOutput(82);
    // Has to exist before the click, because it gathers the lines logged from then on.
    LogLineCatcher log;
    helper.onTeaBrewerPumpClicked();
    QVERIFY(helper.physicalMachine()->hasTeaBrewer());
    QCOMPARE(helper.pump(IO::TeaBrewerPump), brewer);
    QCOMPARE(brewer->logicalId(), IO::TeaBrewerPump);
    QCOMPARE(helper.pump(IO::Instant1Pump), helper.pumpByOutput(81));
    QVERIFY(!helper.modificationNeedRestart());
    // Looks for a part of the message, so the wording around it may change without breaking the
    // test.
    bool const told = std::any_of(log.lines.cbegin(), log.lines.cend(),
        [](LogLineCatcher::Line const &line) { return line.message.contains("already exists. Aborting."); });
    QVERIFY(told);
}

void TestPhysicalLayoutChanges::hotWaterAndColdToggles()
{
    Helper helper;
    QVERIFY(layouttext::build(helper, "espresso P1@86"));
    helper.onHotWaterLeftPumpClicked();
    // On an espresso machine the pump gets cycle 13 and boiler 0. The instant machine at the end
    // of this test gets cycle 14 and boiler 1 for the same output.
    QCOMPARE(pumpValues(helper.hotWaterLeftPump()), "11 Hot Water 96 cycle 13 mixer 255 cal 50/100 boiler 0 nozzle 0");
    QVERIFY(helper.physicalMachine()->hasHotWater2Pump());
    // Stands in for a saved pump, so that the removal can be followed in the list of removed ids.
    helper.hotWaterLeftPump()->setDbId(96);
    helper.onHotWaterLeftPumpClicked();
    QCOMPARE(helper.hotWaterLeftPump(), nullptr);
    QVERIFY(!helper.physicalMachine()->hasHotWater2Pump());
    QCOMPARE(helper.removedPumpIds(), QList<int> { 96 });

    helper.onColdWaterStillPumpClicked();
    helper.onColdWaterCo2PumpClicked();
    QCOMPARE(pumpValues(helper.pump(IO::ColdWaterStill1)),
        "12 Cold Water Still 92 cycle 3 mixer 255 cal 100/100 boiler 1 nozzle 0");
    QCOMPARE(pumpValues(helper.pump(IO::ColdWaterCO2)),
        "15 Cold Water Co2 95 cycle 3 mixer 255 cal 100/100 boiler 1 nozzle 0");
    QVERIFY(helper.physicalMachine()->hasColdWaterStill());
    QVERIFY(helper.physicalMachine()->hasColdWaterCo2());
    // Both cold pumps have mixer 255, so either could serve the cup outlet. With both present the
    // still one is given.
    QCOMPARE(helper.cupOutletPump(), helper.pump(IO::ColdWaterStill1));
    helper.onColdWaterStillPumpClicked();
    helper.onColdWaterCo2PumpClicked();
    QCOMPARE(layouttext::pumps(helper), QStringList { "1@86" });
    QVERIFY(!helper.physicalMachine()->hasColdWaterStill());
    QVERIFY(!helper.physicalMachine()->hasColdWaterCo2());

    QSignalSpy changed(&helper, &Helper::physicalLayoutChanged);
    // The cold unit is switched by a flag and a CAN id on the machine, and no pump is checked for
    // it. Each click is still announced as a layout change.
    helper.onDigitalOutputColdWaterPumpClicked();
    QVERIFY(helper.physicalMachine()->hasColdWaterUnit());
    QCOMPARE(helper.physicalMachine()->coldUnitCanID(), 2432);
    helper.onDigitalOutputColdWaterPumpClicked();
    QVERIFY(!helper.physicalMachine()->hasColdWaterUnit());
    QCOMPARE(changed.count(), 2);

    Helper instant;
    QVERIFY(layouttext::build(instant, "instant"));
    instant.onHotWaterLeftPumpClicked();
    QCOMPARE(pumpValues(instant.hotWaterLeftPump()), "11 Hot Water 96 cycle 14 mixer 255 cal 50/100 boiler 1 nozzle 0");
}

void TestPhysicalLayoutChanges::rightGroupToggles()
{
    // Two canisters are in the text, so exactly one more fits. The test reaches the limit with 51,
    // 52 and 59.
    m_fixture->settings()->m_maxCanistersCount = 3;
    Helper helper;
    QVERIFY(layouttext::build(helper, "espresso P5@81>71 P2@82>72 C52@2 C59@5"));
    helper.canisterByOutput(52)->setDbId(52);
    helper.pumpByOutput(82)->setDbId(82);

    helper.onRightGroupLeftPumpPumpClicked();
    QCOMPARE(helper.rightGroupLeftPump(), nullptr);
    // Switching the left pump off does not strand its canister: 52 moves to pump 5 on the right,
    // and returns to pump 2 when the left pump is back.
    QCOMPARE(layouttext::canisters(helper), QStringList({ "52@5", "59@5" }));
    QCOMPARE(helper.removedPumpIds(), QList<int> { 82 });
    helper.onRightGroupLeftPumpPumpClicked();
    // This is a new pump with the helper's own calibration of 50/100, not the removed one brought
    // back.
    QCOMPARE(pumpValues(helper.rightGroupLeftPump()), "2 Left Mixer 82 cycle 5 mixer 72 cal 50/100 boiler 0 nozzle 0");
    QCOMPARE(layouttext::canisters(helper), QStringList({ "52@2", "59@5" }));

    QSignalSpy changed(&helper, &Helper::physicalLayoutChanged);
    QSignalSpy modified(&helper, &Helper::physicalLayoutModifiedByUser);
    QSignalSpy offered(&helper, &Helper::leftPossibleLayoutChanged);
    QVERIFY(helper.onRightGroupMiddleCanisterClicked());
    QCOMPARE(helper.rightGroupMiddleCanister(), nullptr);
    QCOMPARE(helper.removedCanisterIds(), QList<int> { 52 });
    QVERIFY(helper.onRightGroupMiddleCanisterClicked());
    QCOMPARE(canisterValues(helper.rightGroupMiddleCanister()),
        "0 Middle 52 cal 100/200 group 1 speed 150/600 motor 0 #aaaaaa");
    // The canister comes back on the right pump, although it stood on the left one when it was
    // taken off.
    QCOMPARE(helper.rightGroupMiddleCanister()->mainPump(), helper.rightGroupRightPump());
    QVERIFY(helper.onRightGroupRightCanisterClicked());
    QCOMPARE(canisterValues(helper.rightGroupRightCanister()),
        "0 Right 51 cal 100/200 group 1 speed 150/600 motor 0 #aaaaaa");
    // Three clicks succeeded: middle off, middle on and right on. Each gives every one of the
    // three signals once.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(modified.count(), 3);
    QCOMPARE(offered.count(), 3);
    QVERIFY(!helper.canAddCanister());

    Helper full;
    QVERIFY(layouttext::build(full, "P5@81>71 C53@5 C54@5 C55@5"));
    QSignalSpy fullChanged(&full, &Helper::physicalLayoutChanged);
    // Three canisters already meet the limit of 3. Both clicks return false, send no signal and
    // leave the count as it was.
    QVERIFY(!full.onRightGroupMiddleCanisterClicked());
    QVERIFY(!full.onRightGroupRightCanisterClicked());
    QCOMPARE(fullChanged.count(), 0);
    QCOMPARE(full.physicalMachine()->canistersByLogicalId().size(), 3);
}

void TestPhysicalLayoutChanges::drySugar()
{
    RecordingLayoutHelper helper;
    // The machine holds nothing but the placeholder pump on 255, on which the sugar canister is
    // hung.
    QVERIFY(layouttext::build(helper, "P0@255"));
    QSignalSpy changed(&helper, &Helper::physicalLayoutChanged);
    QSignalSpy modified(&helper, &Helper::physicalLayoutModifiedByUser);
    m_fixture->settings()->m_hasDrySugarSupport = false;
    // With the support off both ways of adding the sugar refuse, even though the placeholder is
    // there.
    QVERIFY(!helper.createDrySugarCanister());
    QVERIFY(!helper.onDrySugarCanisterClicked());
    QCOMPARE(changed.count(), 0);

    m_fixture->settings()->m_hasDrySugarSupport = true;
    QVERIFY(helper.onDrySugarCanisterClicked());
    Canister *sugar = helper.drySugarCanister();
    QCOMPARE(canisterValues(sugar), "7 Dry Sugar 63 cal 600/450 group 2 speed 150/600 motor 0 #ffff00");
    QCOMPARE(sugar->threshold()->weightWhenFull(), 1500);
    QCOMPARE(sugar->threshold()->gramsEmptyTreshold(), 500);
    // The sugar has no mixer of its own. Its main pump is the placeholder, and the question
    // whether it belongs to a mixer is answered for "no pump".
    QCOMPARE(sugar->mainPump(), helper.fakeDrySugar());
    QVERIFY(helper.canisterBelongToMixer(63, IO::NoPump));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(modified.count(), 1);
    sugar->setDbId(63);
    QVERIFY(helper.onDrySugarCanisterClicked());
    QCOMPARE(helper.drySugarCanister(), nullptr);
    QCOMPARE(helper.removedCanisterIds(), QList<int> { 63 });
    QCOMPARE(changed.count(), 2);
    // Taking the sugar away reports a changed layout but not a change by the user, so this count
    // stays at 1 while the other goes to 2.
    QCOMPARE(modified.count(), 1);

    // Without the placeholder pump the machine refuses the canister.
    RecordingLayoutHelper bare;
    QVERIFY(!bare.onDrySugarCanisterClicked());
    // The refused canister was created first and is then left to the event loop, so it can be
    // counted as gone only after this call.
    releaseDeferred();
    QCOMPARE(bare.physicalMachine()->findChildren<Canister *>().size(), 0);
}

void TestPhysicalLayoutChanges::assignColdPumps()
{
    Helper helper;
    QVERIFY(layouttext::build(helper, "P2@81>71 P3@82>72 C52@2 C53@2 C54@3"));
    QSignalSpy changed(&helper, &Helper::physicalLayoutChanged);
    // The second argument is the output of the mixer's pump, here 81. Without a cold unit the call
    // does nothing, not even a signal.
    helper.assignColdPumpsToMixer(QStringLiteral("EV Cold 2 (3 ways)"), 81);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(layouttext::pumps(helper).size(), 2);

    helper.physicalMachine()->setHasColdWaterUnit(true);
    helper.assignColdPumpsToMixer(QStringLiteral("EV Cold 2 (3 ways)"), 81);
    // Output 81 is translated to its mixer 71, which the new pump 13 stores. Canisters 52 and 53
    // stand on that mixer's pump and are linked to the cold pump too, while 54 on the other mixer
    // is not.
    QCOMPARE(pumpValues(helper.pump(IO::ColdWaterStill2)),
        "13 EV Cold 2 (3 ways) 93 cycle 3 mixer 71 cal 100/100 boiler 1 nozzle 0");
    QCOMPARE(layouttext::canisters(helper), QStringList({ "52@2~13", "53@2~13", "54@3" }));
    QCOMPARE(helper.coldPumpMixerA(), helper.pump(IO::ColdWaterStill2));

    // The same valve for another mixer moves the pump.
    helper.assignColdPumpsToMixer(QStringLiteral("EV Cold 2 (3 ways)"), 82);
    QCOMPARE(helper.pump(IO::ColdWaterStill2)->mixerPhysicalOutput(), IO::IOMixer2);
    QCOMPARE(helper.coldPumpMixerB(), helper.pump(IO::ColdWaterStill2));

    // Another valve for a mixer that has one replaces it.
    helper.pump(IO::ColdWaterStill2)->setDbId(93);
    helper.assignColdPumpsToMixer(QStringLiteral("EV Cold 1 (1 ways)"), 82);
    QCOMPARE(helper.pump(IO::ColdWaterStill2), nullptr);
    // The one-way version of valve 1 sits on output 22 but has logical id 12 like the three-way
    // version. The next step therefore moves the output under the same id.
    QCOMPARE(pumpValues(helper.pump(IO::ColdWaterStill1)),
        "12 EV Cold 1 (1 ways) 22 cycle 3 mixer 72 cal 100/100 boiler 1 nozzle 0");
    QCOMPARE(helper.removedPumpIds(), QList<int> { 93 });
    // The links follow the valve: 52 and 53 lose theirs with the move away from mixer 71, and 54
    // gains pump 12 on mixer 72.
    QCOMPARE(layouttext::canisters(helper), QStringList({ "52@2", "53@2", "54@3~12" }));
    // The three-way valve 1 is the same pump.
    helper.assignColdPumpsToMixer(QStringLiteral("EV Cold 1 (3 ways)"), 82);
    QCOMPARE(helper.pump(IO::ColdWaterStill1)->output(), IO::IOValveColdWaterStill1);

    // None drops the mixer's cold pump; for a mixer without one it only reports.
    helper.pump(IO::ColdWaterStill1)->setDbId(92);
    helper.assignColdPumpsToMixer(QStringLiteral("None"), 82);
    QCOMPARE(helper.pump(IO::ColdWaterStill1), nullptr);
    QCOMPARE(layouttext::canisters(helper), QStringList({ "52@2", "53@2", "54@3" }));
    // The list is compared unsorted: ids are queued in the order of removal, and 93 is still there
    // from the replacement above.
    QCOMPARE(helper.removedPumpIds(), QList<int>({ 93, 92 }));
    changed.clear();
    helper.assignColdPumpsToMixer(QStringLiteral("None"), 81);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(layouttext::pumps(helper), QStringList({ "2@81>71", "3@82>72" }));

    // The cup outlet.
    helper.assignColdPumpsToMixer(QStringLiteral("EV Cold CO2"), IO::NoInput);
    QCOMPARE(helper.cupOutletPump(), helper.pump(IO::ColdWaterCO2));
    QCOMPARE(helper.pump(IO::ColdWaterCO2)->mixerPhysicalOutput(), IO::NoInput);
    helper.assignColdPumpsToMixer(QStringLiteral("EV Cold 3 (3 ways)"), IO::NoInput);
    QCOMPARE(helper.pump(IO::ColdWaterCO2), nullptr);
    QCOMPARE(helper.cupOutletPump(), helper.pump(IO::ColdWaterStill3));
    // A name that matches no valve acts like "None": the present pump is dropped and none is made.
    // Changes at the outlet leave the canisters' links alone.
    helper.assignColdPumpsToMixer(QStringLiteral("unknown valve"), IO::NoInput);
    QCOMPARE(helper.cupOutletPump(), nullptr);
    QCOMPARE(layouttext::canisters(helper), QStringList({ "52@2", "53@2", "54@3" }));
}

// The syrup canisters queue the stored ones on 168 and 169 (left in the machine) and make the new ones on the
// placeholder pump, which is stored at once when missing.
void TestPhysicalLayoutChanges::syrupGroup()
{
    Configuration *configuration = m_fixture->configuration();
    Helper helper;
    QSignalSpy changed(&helper, &Helper::physicalLayoutChanged);
    QSignalSpy modified(&helper, &Helper::physicalLayoutModifiedByUser);
    // The helper starts without any pump, so this call has to create the placeholder as well as
    // the two canisters.
    helper.changeSyrupGroup(PhysicalMachine::SyrupTwo);
    Pump *fake = helper.fakeDrySugar();
    QVERIFY(fake);
    // An id above 0 shows that the pump was written during the call, without a save of the layout.
    // The query below then reads the row from the file itself.
    QVERIFY(fake->dbId() > 0);
    QStringList const stored = sqliteCli(m_fixture->group()->filePath(),
        QStringLiteral("SELECT logical_id, name, pump_output, mixer_physical_output FROM Pump WHERE id_pump = %1")
            .arg(fake->dbId()));
    QCOMPARE(stored, QStringList { "0|fakeDrySugar|255|255" });
    QCOMPARE(canisterValues(helper.canisterByOutput(168)), "32 Syrup 1 168 cal 0/0 group 3 speed 0/0 motor 0 #aaaaaa");
    QCOMPARE(canisterValues(helper.canisterByOutput(169)), "33 Syrup 2 169 cal 0/0 group 3 speed 0/0 motor 0 #ffffaa");
    QCOMPARE(helper.canisterByOutput(168)->mainPump(), fake);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(modified.count(), 1);

    // Marks both canisters as saved, so that switching the syrup off has ids to queue.
    helper.canisterByOutput(168)->setDbId(168);
    helper.canisterByOutput(169)->setDbId(169);
    helper.changeSyrupGroup(PhysicalMachine::SyrupOFF);
    QCOMPARE(sorted(helper.removedCanisterIds()), QList<int>({ 168, 169 }));
    QVERIFY(helper.canisterByOutput(168));
    QCOMPARE(changed.count(), 2);
    // The canisters are still in the machine, so the next change queues the same two ids again.
    // Clearing the list first shows that they come from that change. A single syrup also queues
    // both of them, not just the one it replaces.
    helper.clearRemovedIds();
    helper.changeSyrupGroup(PhysicalMachine::SyrupOne);
    QCOMPARE(sorted(helper.removedCanisterIds()), QList<int>({ 168, 169 }));
    // The placeholder was really stored in the shared group's configuration, so the test takes it
    // out again.
    QVERIFY(configuration->deletePump(fake));
}

// The kit's hot-water pump is written to the configuration as it changes, and deleted from it.
void TestPhysicalLayoutChanges::hotWaterKitStoredAtOnce()
{
    QString const file = m_fixture->group()->filePath();
    // Reads the row from the file and not from the objects in memory. An empty list means that no
    // row has this id.
    auto stored = [&file](int id) {
        return sqliteCli(
            file, QStringLiteral("SELECT logical_id, name, pump_output, cycle FROM Pump WHERE id_pump = %1").arg(id));
    };
    Helper helper;
    QVERIFY(!helper.removeHotWaterKitPump());
    QVERIFY(helper.addHotWaterKitPump(IO::IOValveBoilerWater));
    Pump *first = helper.pump(IO::HotWaterPump);
    // The id is copied while the pump is in use. After the change of valve "first" serves for
    // comparing addresses only and is not read.
    int const firstId = first->dbId();
    QVERIFY(firstId > 0);
    QCOMPARE(stored(firstId), QStringList { "9|Hot Water|87|13" });
    QCOMPARE(pumpValues(first), "9 Hot Water 87 cycle 13 mixer 255 cal 100/140 boiler 0 nozzle 7");

    // Changing the valve does not move the pump: a new one is stored and the row of the old one is
    // deleted, with logical id 9 passing on to the new one.
    QVERIFY(helper.addHotWaterKitPump(IO::IOValveHotWaterKitVeltaMirPlus));
    Pump *second = helper.pump(IO::HotWaterPump);
    QVERIFY(second != first);
    QCOMPARE(stored(firstId), QStringList());
    QCOMPARE(stored(second->dbId()),
        QStringList { QStringLiteral("9|Hot Water|%1|13").arg(int(IO::IOValveHotWaterKitVeltaMirPlus)) });

    int const secondId = second->dbId();
    QString const secondStored = QStringLiteral("9|Hot Water|%1|13").arg(int(IO::IOValveHotWaterKitVeltaMirPlus));
    QString const onBoilerValve = QStringLiteral("SELECT COUNT(*) FROM Pump WHERE logical_id = 9 AND pump_output = %1")
                                      .arg(IO::IOValveBoilerWater);
    // What the editor's layout save writes of the pumps.
    auto saveLayoutPumps = [this, &helper] {
        Configuration *configuration = m_fixture->configuration();
        bool saved = true;
        for (Pump *pump : helper.physicalMachine()->pumpsByLogicalId())
            saved = configuration->savePump(pump) && saved;
        // Deletes whatever is queued. If a refused change had left the kept pump's id in that
        // queue, its row would vanish here, and the check after the save would see it.
        for (int id : helper.removedPumpIds())
            saved = configuration->loader()->deletePump(id) && saved;
        return saved;
    };
    // A refused store leaves the kit as it was, in the file and in the layout, so that the layout's save keeps it;
    // the page reads the valves again.
    for (char const *change : { "DELETE", "INSERT" }) {
        QString const trigger = QStringLiteral("refuse_pump_%1").arg(QString::fromLatin1(change).toLower());
        QVERIFY(m_fixture->group()->execute(
            { QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON Pump BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(trigger, QLatin1String(change)) }));
        QSignalSpy offer(&helper, &Helper::possibleHotWaterValvesChanged);
        QVERIFY(!helper.addHotWaterKitPump(IO::IOValveBoilerWater));
        // The trigger is dropped before the checks, because the save further down has to be able
        // to write to the table.
        QVERIFY(m_fixture->group()->execute({ QStringLiteral("DROP TRIGGER ") + trigger }));
        QCOMPARE(helper.pump(IO::HotWaterPump), second);
        QCOMPARE(int(second->output()), int(IO::IOValveHotWaterKitVeltaMirPlus));
        // The same object must still be there with its old output and its old id. With a lost id
        // the next save could no longer match it to its row.
        QCOMPARE(second->dbId(), secondId);
        QVERIFY(!offer.isEmpty());
        QCOMPARE(stored(secondId), QStringList { secondStored });
        QVERIFY(saveLayoutPumps());
        QCOMPARE(stored(secondId), QStringList { secondStored });
        // No row may be left for the valve that was refused, neither from the failed change nor
        // from the save after it.
        QCOMPARE(sqliteCli(file, onBoilerValve), QStringList { "0" });
    }

    QVERIFY(helper.removeHotWaterKitPump());
    QCOMPARE(helper.pump(IO::HotWaterPump), nullptr);
    QCOMPARE(stored(secondId), QStringList());
    QVERIFY(!helper.removeHotWaterKitPump());
}

// What the machine refuses is released by the event loop, not left among its children.
void TestPhysicalLayoutChanges::refusedObjectsReleased()
{
    Helper helper;
    QVERIFY(layouttext::build(helper, "P2@81>71 P10@82"));
    // Logical ids are unique in the machine. Pump 2 is taken by the mixer on 81 and pump 10 by the
    // brewer on 82, so both calls are refused although they name other outputs.
    QVERIFY(!helper.addMixer(IO::Instant1Pump, IO::IOMixer2, IO::IOValveMixer2));
    QVERIFY(!helper.addTeaBrewerPump(IO::IOValveMixer3, 0));
    QVERIFY(helper.addHotWaterPump(IO::IOValveBoilerWater));
    QVERIFY(!helper.addHotWaterPump(IO::IOValveBoilerWater));
    // The machine has no such mixer, so the pump passed is null. With no placeholder under logical
    // id 0 either, neither canister finds a place.
    QVERIFY(!helper.createInstantCanister(helper.pump(IO::Instant5Pump), true, false));
    QCOMPARE(helper.createEspressoCanister(nullptr, false, false, false, false), nullptr);
    releaseDeferred();
    // Every pump that is still a child of the machine must also be filed under a logical id. A
    // refused pump that kept its parent would make the first number larger.
    QCOMPARE(
        helper.physicalMachine()->findChildren<Pump *>().size(), helper.physicalMachine()->pumpsByLogicalId().size());
    QCOMPARE(helper.physicalMachine()->findChildren<Canister *>().size(), 0);
    QCOMPARE(layouttext::pumps(helper), QStringList({ "2@81>71", "9@87", "10@82" }));

    // Without a pump a canister goes under logical id 0: the placeholder's when there is one.
    Helper placeholder;
    QVERIFY(layouttext::build(placeholder, "P0@255"));
    // Logical id 0 is already taken by the placeholder from the text, so a second one is refused
    // with a null result.
    QCOMPARE(placeholder.addFakeDryPump(), nullptr);
    QVERIFY(placeholder.createEspressoCanister(nullptr, false, false, false, false));
    QCOMPARE(placeholder.canisterByOutput(59)->mainPump(), placeholder.fakeDrySugar());
    releaseDeferred();
    QCOMPARE(placeholder.physicalMachine()->findChildren<Pump *>().size(), 1);
    // Still refused, since pump 10 is in this machine. The same call on an empty machine succeeds,
    // and its second argument shows up as boiler 1.
    QVERIFY(helper.addTeaBrewerPump(IO::IOValveMixer3, 1) == false);
    Helper other;
    QVERIFY(other.addTeaBrewerPump(IO::IOValveMixer3, 1));
    QCOMPARE(
        pumpValues(other.pump(IO::TeaBrewerPump)), "10 Tea Brewer 83 cycle 12 mixer 255 cal 100/140 boiler 1 nozzle 6");
}

void TestPhysicalLayoutChanges::removals()
{
    Helper helper;
    QVERIFY(layouttext::build(helper, "P0@255 P1@86 P2@81>71 P3@82>72 P12@92>71 P15@95 C59@1 C52@2 C53@3 C63@0"));
    storeIds(helper);
    // The group marks the canister on 63 as sugar, and it has to be set before the soluble
    // canisters are cleared.
    helper.canisterByOutput(63)->setCanisterGroup(Canister::SugarGroup);
    // The two calls treat null differently: no pump to remove counts as done, while no canister to
    // remove counts as a failure.
    QVERIFY(helper.removePump(nullptr));
    QVERIFY(!helper.removeCanister(nullptr));
    QVERIFY(helper.removeAllSolubleCanisters());
    QCOMPARE(layouttext::canisters(helper), QStringList({ "59@1", "63@0" }));
    QCOMPARE(sorted(helper.removedCanisterIds()), QList<int>({ 52, 53 }));
    QVERIFY(helper.removeAllColdPumps());
    QVERIFY(helper.removeAllInstantPumps());
    QCOMPARE(layouttext::pumps(helper), QStringList({ "0@255", "1@86" }));
    // The ids are 1000 plus the outputs 81, 82, 92 and 95. The espresso pump and the placeholder
    // stay, so 1086 and 1255 must not be queued.
    QCOMPARE(sorted(helper.removedPumpIds()), QList<int>({ 1081, 1082, 1092, 1095 }));

    // A hot-water pump turned into a mixer and back is found under its new id each time.
    QVERIFY(helper.addHotWaterPump(IO::IOValveMixer3));
    Pump *hotWater = helper.pump(IO::HotWaterPump);
    QVERIFY(helper.hotWaterToMixer(hotWater, IO::IOMixer3, IO::Instant3Pump));
    QCOMPARE(helper.pump(IO::Instant3Pump), hotWater);
    // The same object goes from id 9 to id 4 and gets a name, cycle and mixer to match.
    // Calibration 100/140 and nozzle 7 are carried over from the hot-water pump.
    QCOMPARE(pumpValues(hotWater), "4 Mixer C 83 cycle 5 mixer 73 cal 100/140 boiler 0 nozzle 7");
    // Building from a text adds to the machine that is there, so canister 54 is put on the pump
    // just converted.
    QVERIFY(layouttext::build(helper, "C54@4"));
    QVERIFY(helper.mixerToHotWater(hotWater));
    // A hot-water pump serves no canisters, so the link is cut on both sides before the pump
    // returns to id 9.
    QCOMPARE(helper.canisterByOutput(54)->mainPump(), nullptr);
    QVERIFY(hotWater->constCanisters().isEmpty());
    QCOMPARE(helper.pump(IO::HotWaterPump), hotWater);
    QCOMPARE(helper.pump(IO::Instant3Pump), nullptr);
    QVERIFY(!helper.hotWaterToMixer(nullptr, IO::IOMixer3, IO::Instant3Pump));
    // An id another pump has is refused and the hot-water pump stays as it was.
    QVERIFY(!helper.hotWaterToMixer(hotWater, IO::IOMixer1, IO::EspressoPump));
    QCOMPARE(helper.pump(IO::HotWaterPump), hotWater);
    QCOMPARE(pumpValues(hotWater), "9 Hot Water 83 cycle 13 mixer 255 cal 100/140 boiler 0 nozzle 7");
    QVERIFY(!helper.mixerToHotWater(nullptr));
    // Detaches the canisters of one pump, here 59. Canister 54 lost its pump in the conversion
    // above, and the sugar on the placeholder is not touched.
    helper.deletePumpFromCanister(IO::EspressoPump);
    QCOMPARE(layouttext::canisters(helper), QStringList({ "54@-", "59@-", "63@0" }));
}

// Supplies the program's main function for this class. The moc output is included after it because
// the Q_OBJECT class is defined in a source file and not in a header.
ZT_GUI_TEST_MAIN(TestPhysicalLayoutChanges)
#include "tst_physicallayoutchanges.moc"
