/*
 * Drives a TestCoffeeToGo unit through its setters and slots and checks what it then reports about
 * trays, spirals, lids, versions, availability and rotation order. A layout comes in as one word
 * per tray, whose low four bits mark the fitted spirals; the spiral id is the tray index times 10
 * plus the bit position. Availability and rotation order combine this layout with the spiral
 * states, the groups and the rotation switch. SignalOrder records the order of emissions, since
 * receivers may read the unit between two signals. A last test reads the same state through QML
 * bindings.
 */
#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "TestCoffeeToGo.h"
#include "coffeetogo/CoffeeToGoSpiralsGroup.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace CoffeeToGoMachine;
using Lids = AbstractCoffeeToGo::LidStates;

// Needed for the Lids data column and QFETCH. The macro specialises a template, so it stands at
// global scope with the fully qualified name.
Q_DECLARE_METATYPE(CoffeeToGoMachine::AbstractCoffeeToGo::LidStates)

namespace {

// Records the names of the unit's state signals in the order they come.
class SignalOrder : public QObject
{
public:
    // Connects one recorder per signal listed below; a signal that is not listed, such as
    // fanTimeChanged, leaves no trace in names. The unit is only observed, not owned.
    explicit SignalOrder(AbstractCoffeeToGo *unit)
    {
        using A = AbstractCoffeeToGo;
        // The parameter is auto because the signals have different argument types. The inner
        // lambda takes no arguments, which Qt allows for any signal. Keeping just the pointer to
        // the name is enough, as the names are string literals.
        auto add = [this, unit](auto signal, char const *name) {
            connect(unit, signal, this, [this, name] { names.append(QString::fromLatin1(name)); });
        };
        add(&A::lidsStateChanged, "lidsStateChanged");
        add(&A::selectionsStatusesChanged, "selectionsStatusesChanged");
        add(&A::coffeeToGoLidsSwVersionChanged, "coffeeToGoLidsSwVersionChanged");
        add(&A::isInitializedChanged, "isInitializedChanged");
        add(&A::initializationStarted, "initializationStarted");
        add(&A::initializationSucceeded, "initializationSucceeded");
        add(&A::initializationFailed, "initializationFailed");
        add(&A::erogationSucceeded, "erogationSucceeded");
        add(&A::erogationFailed, "erogationFailed");
        add(&A::erogationRetried, "erogationRetried");
        add(&A::isErogatingChanged, "isErogatingChanged");
    }
    // Grows in order of emission; a test clears it to begin a new phase.
    QStringList names;
};

// A unit with rotation on, the given groups and the spirals of the tray words, initialised.
std::unique_ptr<TestCoffeeToGo> unitWith(QList<int> const &trays, QList<CoffeeToGoSpiralsGroup *> const &groups)
{
    // The groups are passed as plain pointers. Both callers declare them before the unit, so they
    // outlive it.
    auto unit = std::make_unique<TestCoffeeToGo>();
    unit->setModule(trays, {}, {});
    unit->setRotationSelectionEnabled(true);
    unit->setSpiralsGroups(groups);
    unit->setIsInitialized(true);
    return unit;
}

} // namespace

// What the unit knows of the coffee-to-go cabinet: its layout, states and versions, availability and rotation order.
class TestCoffeeToGoState : public QObject
{
    Q_OBJECT

private slots:
    void setModule_data();
    void setModule();
    void queriesBeforeLayout();
    void spiralStates();
    void lidStates();
    void setters();
    void availability_data();
    void availability();
    void rotationOrder_data();
    void rotationOrder();
    void initialisationAndVendSlots();
    void qmlProperties();
};

void TestCoffeeToGoState::setModule_data()
{
    // The columns are the tray words and lid codes going in, then the expected spiral ids, the
    // seven tray log lines and the four lid log values.
    QTest::addColumn<QList<int>>("trays");
    QTest::addColumn<Lids>("lids");
    QTest::addColumn<QList<int>>("spirals");
    QTest::addColumn<QStringList>("trayLines");
    QTest::addColumn<QList<int>>("lidLines");

    // The log for no trays at all, one line for each of seven trays; the rows below replace the
    // lines of fitted trays.
    QStringList const noTrays { "tray 1:  false , number spirals:  0", "tray 2:  false , number spirals:  0",
        "tray 3:  false , number spirals:  0", "tray 4:  false , number spirals:  0",
        "tray 5:  false , number spirals:  0", "tray 6:  false , number spirals:  0",
        "tray 7:  false , number spirals:  0" };
    QStringList three = noTrays;
    three[0] = "tray 1:  true , number spirals:  2";
    three[2] = "tray 3:  true , number spirals:  1";
    // 0b0101 sets bits 0 and 2 of the first tray, giving ids 0 and 2. 0b1000 sets bit 3 of the
    // third tray, giving 2 * 10 + 3 = 23. Lid code 5 is not zero, so lid 2 is logged as 1.
    QTest::newRow("three trays, two lids")
        << QList<int> { 0b0101, 0, 0b1000 }
        << Lids { { AbstractCoffeeToGo::LidTwo, LidState(5) }, { AbstractCoffeeToGo::LidThree, LidNotPresent } }
        << QList<int> { 0, 2, 23 } << three << QList<int> { 0, 1, 0, 0 };
    QStringList full = noTrays;
    for (int tray = 0; tray < 7; ++tray)
        full[tray] = QStringLiteral("tray %1:  true , number spirals:  4").arg(tray + 1);
    QList<int> all;
    // Gives 0 to 3, 10 to 13 and so on up to 70 to 73, 32 ids in all. The eighth tray has spirals
    // although the log has no line for it.
    for (int tray = 0; tray < 8; ++tray)
        for (int position = 0; position < 4; ++position)
            all.append(tray * 10 + position);
    QTest::newRow("eight full trays, the eighth not logged")
        << QList<int> { 0xf, 0xf, 0xf, 0xf, 0xf, 0xf, 0xf, 0xf }
        << Lids { { AbstractCoffeeToGo::LidOne, LidAvailable } } << all << full << QList<int> { 1, 0, 0, 0 };
    // The low four bits of 0xfff0 are zero, so there is no spiral and the tray does not count as
    // present.
    QTest::newRow("high bits ignored") << QList<int> { 0xfff0 } << Lids() << QList<int>() << noTrays
                                       << QList<int> { 0, 0, 0, 0 };
}

void TestCoffeeToGoState::setModule()
{
    QFETCH(QList<int>, trays);
    QFETCH(Lids, lids);
    QFETCH(QList<int>, spirals);
    QFETCH(QStringList, trayLines);
    QFETCH(QList<int>, lidLines);

    TestCoffeeToGo unit;
    // Earlier states are forgotten.
    unit.setModule({ 0xf }, { { AbstractCoffeeToGo::LidFour, LidAvailable } }, {});
    // Leaves marks the second setModule must wipe out: the first row fits spiral 2 again and the
    // full row also spiral 3, and both must come back as SpiralAvailable.
    unit.setSpiralState(2, SpiralEmpty);
    unit.setSpiralState(3, SpiralError);
    // Created after the preparation, so recorder and log hold only what the second setModule
    // causes.
    SignalOrder order(&unit);
    LogCatcher log;
    unit.setModule(trays, lids, { { AbstractCoffeeToGo::LidTwo, QStringLiteral("1.2") } });

    QList<int> ids;
    for (Spiral const &spiral : unit.spirals()) {
        ids.append(spiral.id);
        QCOMPARE(spiral.state, SpiralAvailable);
    }
    QCOMPARE(ids, spirals);
    // A layout reduces each lid code to present or not: 5 reads back as LidAvailable.
    // setLidsStates, in contrast, keeps the code as it is.
    for (auto lid = lids.cbegin(); lid != lids.cend(); ++lid)
        QCOMPARE(unit.stateLid(lid.key()), lid.value() != 0 ? LidAvailable : LidNotPresent);
    // The first layout had lid four. It may be listed now only if the row itself supplies it.
    QVERIFY(!unit.lidsStates().contains(AbstractCoffeeToGo::LidFour) || lids.contains(AbstractCoffeeToGo::LidFour));

    // Must match the logged spelling letter by letter.
    QStringList expected { QStringLiteral("COFFEE TO GO MODULE INITIALIZAZION RESULTS:") };
    expected += trayLines;
    for (int lid = 1; lid <= 4; ++lid)
        expected.append(QStringLiteral("lid %1:  %2").arg(lid).arg(lidLines.at(lid - 1)));
    // A lid without a known version is logged as two blanks between quotes; only lid 2 was given
    // one.
    for (int lid = 1; lid <= 4; ++lid)
        expected.append(QStringLiteral("lid %1 sw version:  \"%2\"").arg(lid).arg(lid == 2 ? "1.2" : "  "));
    QStringList messages;
    // Blanks at the ends are trimmed away, but those inside a line, such as the double one after a
    // colon, are compared.
    for (LogLineCatcher::Line const &line : log.lines) {
        QCOMPARE(line.level, LogLevel::Info);
        messages.append(line.message.trimmed());
    }
    // Comparing whole lists also catches an extra, missing or misplaced line.
    QCOMPARE(messages, expected);
    // The lid and spiral states are announced before the versions, each once.
    QCOMPARE(order.names,
        (QStringList { "lidsStateChanged", "selectionsStatusesChanged", "coffeeToGoLidsSwVersionChanged" }));
    QCOMPARE(unit.lidSwVersion(AbstractCoffeeToGo::LidTwo), QStringLiteral("1.2"));
}

// Before any layout the queries must answer with "not present" values instead of failing.
void TestCoffeeToGoState::queriesBeforeLayout()
{
    TestCoffeeToGo unit;
    // Trays are counted from 1 here, while the tray part of a spiral id counts from 0.
    QVERIFY(!unit.trayIsPresent(1));
    QCOMPARE(unit.spiralsInTray(1), 0);
    QCOMPARE(unit.stateSpiral(0), SpiralNotPresent);
    QCOMPARE(unit.stateLid(AbstractCoffeeToGo::LidTwo), LidNotPresent);
    QVERIFY(!unit.lidIsPresent(AbstractCoffeeToGo::LidTwo));
    QVERIFY(!unit.isLidAvailable());
    // An unknown version reads as two blanks, the same text the log shows.
    QCOMPARE(unit.lidSwVersion(AbstractCoffeeToGo::LidOne), QStringLiteral("  "));
    // Stays empty, so appending it to a version text in a binding does not alter that text.
    QCOMPARE(unit.updateLidSwVersion(), QString());
    LogCatcher log;
    // An uninitialised unit answers false for any selection, and says why at Debug level.
    QVERIFY(!unit.isSelectionAvailable(0));
    QVERIFY(log.contains(
        QStringLiteral("Can't check if selection is available on a non inialialized CoffeeToGo module. Aborting !"),
        LogLevel::Debug));

    // The third word, 0b0100, sets bit 2, so tray 3 has the one spiral 22 and 23 is absent. The
    // zero word leaves tray 2 absent between two present ones.
    unit.setModule({ 0b0011, 0, 0b0100 }, {}, {});
    QVERIFY(unit.trayIsPresent(1));
    QVERIFY(!unit.trayIsPresent(2));
    QVERIFY(unit.trayIsPresent(3));
    QCOMPARE(unit.spiralsInTray(1), 2);
    QCOMPARE(unit.spiralsInTray(3), 1);
    QCOMPARE(unit.stateSpiral(22), SpiralAvailable);
    QCOMPARE(unit.stateSpiral(23), SpiralNotPresent);
}

void TestCoffeeToGoState::spiralStates()
{
    TestCoffeeToGo unit;
    // Fits spirals 0 and 1 only, so id 7 used below has no spiral.
    unit.setModule({ 0b0011 }, {}, {});
    QSignalSpy statuses(&unit, &AbstractCoffeeToGo::selectionsStatusesChanged);
    unit.setSpiralState(1, SpiralEmpty);
    QCOMPARE(unit.stateSpiral(1), SpiralEmpty);
    QCOMPARE(unit.stateSpiral(0), SpiralAvailable);
    QCOMPARE(statuses.count(), 1);
    // An id no spiral has changes nothing, and still announces.
    unit.setSpiralState(7, SpiralError);
    QCOMPARE(unit.stateSpiral(7), SpiralNotPresent);
    // The unknown id must not add an entry to the list.
    QCOMPARE(unit.spirals().size(), 2);
    QCOMPARE(statuses.count(), 2);
}

// Board codes pass unchanged; only exactly LidAvailable counts as available.
void TestCoffeeToGoState::lidStates()
{
    TestCoffeeToGo unit;
    SignalOrder order(&unit);
    // 65535 and 2 are codes without a special role here; they show that a lid can be present
    // without being available.
    unit.setLidsStates({ { AbstractCoffeeToGo::LidOne, LidNotPresent }, { AbstractCoffeeToGo::LidTwo, LidState(65535) },
        { AbstractCoffeeToGo::LidThree, LidAvailable }, { AbstractCoffeeToGo::LidFour, LidState(2) } });
    // Unlike setModule, this call does not announce the versions.
    QCOMPARE(order.names, (QStringList { "lidsStateChanged", "selectionsStatusesChanged" }));
    QCOMPARE(int(unit.stateLid(AbstractCoffeeToGo::LidTwo)), 65535);
    // Present means any code other than LidNotPresent, available means LidAvailable exactly. With
    // 65535 lid two is the first but not the second.
    QVERIFY(unit.lidIsPresent(AbstractCoffeeToGo::LidTwo));
    QVERIFY(!unit.lidIsPresent(AbstractCoffeeToGo::LidOne));
    QVERIFY(!unit.isSeletectedLidAvailable(AbstractCoffeeToGo::LidTwo));
    QVERIFY(unit.isSeletectedLidAvailable(AbstractCoffeeToGo::LidThree));
    QVERIFY(!unit.isSecondLidAvailable());
    QVERIFY(unit.isThirdLidAvailable());
    QVERIFY(!unit.isFourthLidAvailable());
    QVERIFY(unit.isLidAvailable());
    QCOMPARE(unit.property("isThirdLidAvailable").toBool(), true);
    // The new map replaces the old one entirely. Lid two is not mentioned and so is no longer
    // present, although it held 65535 before.
    unit.setLidsStates({ { AbstractCoffeeToGo::LidThree, LidState(2) } });
    QVERIFY(!unit.isLidAvailable());
    QVERIFY(!unit.lidIsPresent(AbstractCoffeeToGo::LidTwo));
}

// Setters announce only a change, with the new value.
void TestCoffeeToGoState::setters()
{
    TestCoffeeToGo unit;
    QSignalSpy fan(&unit, &AbstractCoffeeToGo::fanTimeChanged);
    QSignalSpy door(&unit, &AbstractCoffeeToGo::openDoorTimeChanged);
    QSignalSpy rotation(&unit, &AbstractCoffeeToGo::rotationSelectionEnabledChanged);
    QSignalSpy hatch(&unit, &AbstractCoffeeToGo::hatchAvailabilityStatusChanged);
    QSignalSpy version(&unit, &AbstractCoffeeToGo::coffeeToGoMainBoardVersionChanged);
    QSignalSpy groups(&unit, &AbstractCoffeeToGo::rotationsGroupsChanged);
    // These values equal the unit's initial ones, so this block also pins the defaults: fan 5,
    // door 20, rotation off, hatch available, empty version and no groups.
    unit.setFanTime(5);
    unit.setOpenDoorTime(20);
    unit.setRotationSelectionEnabled(false);
    unit.setHatchAvailabilityStatus(AbstractCoffeeToGo::HatchIsAvailable);
    unit.setCoffeeToGoMainBoardVersion(QString());
    unit.setSpiralsGroups({});
    QCOMPARE(fan.count() + door.count() + rotation.count() + hatch.count() + version.count() + groups.count(), 0);
    unit.setFanTime(9);
    unit.setOpenDoorTime(30);
    unit.setRotationSelectionEnabled(true);
    unit.setHatchAvailabilityStatus(AbstractCoffeeToGo::HatchIsNotAvailable);
    unit.setCoffeeToGoMainBoardVersion(QStringLiteral("1.2"));
    CoffeeToGoSpiralsGroup first;
    CoffeeToGoSpiralsGroup second;
    unit.setSpiralsGroups({ &first, &second });
    // The same groups in the same order are no change, so one signal is expected for both calls.
    unit.setSpiralsGroups({ &first, &second });
    QCOMPARE(fan.takeFirst().first().toInt(), 9);
    QCOMPARE(door.takeFirst().first().toInt(), 30);
    QCOMPARE(rotation.takeFirst().first().toBool(), true);
    QCOMPARE(hatch.count(), 1);
    QCOMPARE(version.count(), 1);
    QCOMPARE(groups.count(), 1);
    // The order of the groups is part of the value: swapping them is announced.
    unit.setSpiralsGroups({ &second, &first });
    QCOMPARE(groups.count(), 2);
    QCOMPARE(unit.property("hatchAvailabilityStatus").toInt(), int(AbstractCoffeeToGo::HatchIsNotAvailable));
    QCOMPARE(unit.property("coffeeToGoMainBoardVersion").toString(), QStringLiteral("1.2"));
}

// The column empty lists the spirals set to SpiralEmpty; the rest of the single tray, 0 to 3,
// stays available.
void TestCoffeeToGoState::availability_data()
{
    QTest::addColumn<bool>("initialized");
    QTest::addColumn<bool>("rotation");
    QTest::addColumn<QList<int>>("group");
    QTest::addColumn<QList<int>>("empty");
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("available");

    QTest::newRow("not initialised") << false << false << QList<int>() << QList<int>() << 0 << false;
    QTest::newRow("own spiral") << true << false << QList<int>() << QList<int>() << 0 << true;
    // With rotation off the group does not help: spiral 1 is available, but only the selection's
    // own spiral 0 counts.
    QTest::newRow("own spiral empty, rotation off")
        << true << false << QList<int> { 0, 1 } << QList<int> { 0 } << 0 << false;
    // With rotation on, spiral 1 can stand in for the empty spiral 0, so the selection stays
    // available.
    QTest::newRow("own spiral empty, another of its group")
        << true << true << QList<int> { 0, 1 } << QList<int> { 0 } << 0 << true;
    QTest::newRow("group without another available")
        << true << true << QList<int> { 0, 1 } << QList<int> { 0, 1 } << 0 << false;
    // Rotation is on and spirals 1 and 2 are available, but 0 is not in their group, so its own
    // empty state decides.
    QTest::newRow("in no group, own state counts")
        << true << true << QList<int> { 1, 2 } << QList<int> { 0 } << 0 << false;
    // The tray ends at spiral 3, so 5 has neither a spiral nor a group.
    QTest::newRow("spiral not fitted") << true << true << QList<int>() << QList<int>() << 5 << false;
}

void TestCoffeeToGoState::availability()
{
    QFETCH(bool, initialized);
    QFETCH(bool, rotation);
    QFETCH(QList<int>, group);
    QFETCH(QList<int>, empty);
    QFETCH(int, selection);
    QFETCH(bool, available);

    CoffeeToGoSpiralsGroup spirals;
    for (int id : group)
        spirals.addSpiral(id);
    std::unique_ptr<TestCoffeeToGo> unit = unitWith({ 0xf }, { &spirals });
    // unitWith switches rotation and the initialised flag on, so both are set again here from the
    // row.
    unit->setRotationSelectionEnabled(rotation);
    unit->setIsInitialized(initialized);
    // Has to follow the layout, because setModule sets its spirals to available.
    for (int id : empty)
        unit->setSpiralState(id, SpiralEmpty);
    QCOMPARE(unit->isSelectionAvailable(selection), available);
    // The lookup depends on the rotation switch and on membership, not on spiral states: with 0
    // and 1 both empty the group is still returned.
    QCOMPARE(unit->getFirstSpiralsGroupOfRequestedSelection(selection),
        rotation && group.contains(selection) ? &spirals : nullptr);
}

void TestCoffeeToGoState::rotationOrder_data()
{
    QTest::addColumn<QList<int>>("group");
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("empty");
    QTest::addColumn<int>("selection");
    QTest::addColumn<QList<int>>("order");

    // With no spiral executed yet the group's own order is used. The requested selection 0 is not
    // moved to the front.
    QTest::newRow("fresh group, group order")
        << QList<int> { 2, 0, 1 } << -1 << QList<int>() << 0 << QList<int> { 2, 0, 1 };
    QTest::newRow("fresh group, empty left out")
        << QList<int> { 0, 1, 2 } << -1 << QList<int> { 1 } << 0 << QList<int> { 0, 2 };
    // The order starts behind the last executed 11: 12 is empty and skipped, 13 follows, then it
    // wraps round to 10, and 11 itself comes last.
    QTest::newRow("after the last executed")
        << QList<int> { 10, 11, 12, 13 } << 11 << QList<int> { 12 } << 10 << QList<int> { 13, 10, 11 };
    // Spiral 12 is empty and still listed, since the last executed one is added at the end without
    // checking its state.
    QTest::newRow("last executed kept at the end whatever its state")
        << QList<int> { 10, 11, 12 } << 12 << QList<int> { 12 } << 12 << QList<int> { 10, 11, 12 };
    QTest::newRow("last executed first in the list")
        << QList<int> { 10, 11, 12 } << 10 << QList<int>() << 11 << QList<int> { 11, 12, 10 };
    // 13 has left the group, so the group is taken from its start, and 13 is appended all the
    // same.
    QTest::newRow("last executed no longer in the group")
        << QList<int> { 10, 11 } << 13 << QList<int>() << 10 << QList<int> { 10, 11, 13 };
    // Both spirals are empty, yet the list is not: 10 remains as the last executed one.
    QTest::newRow("every spiral empty") << QList<int> { 10, 11 } << 10 << QList<int> { 10, 11 } << 10
                                        << QList<int> { 10 };
    QTest::newRow("selection in no group") << QList<int> { 10, 11 } << -1 << QList<int>() << 0 << QList<int>();
}

void TestCoffeeToGoState::rotationOrder()
{
    QFETCH(QList<int>, group);
    QFETCH(int, last);
    QFETCH(QList<int>, empty);
    QFETCH(int, selection);
    QFETCH(QList<int>, order);

    // Stands first in the unit's list without containing the selection, so the lookup has to go on
    // to the second group.
    CoffeeToGoSpiralsGroup other;
    other.addSpiral(33);
    CoffeeToGoSpiralsGroup spirals;
    for (int id : group)
        spirals.addSpiral(id);
    spirals.setLastSpiralExecuted(last);
    // Two full trays give spirals 0 to 3 and 10 to 13, which cover every id in the rows.
    std::unique_ptr<TestCoffeeToGo> unit = unitWith({ 0xf, 0xf }, { &other, &spirals });
    for (int id : empty)
        unit->setSpiralState(id, SpiralEmpty);
    QCOMPARE(unit->getSpiralsListAvailableForThisSelection(selection), order);
    // Switching rotation off empties the list even though groups and states are unchanged.
    unit->setRotationSelectionEnabled(false);
    QCOMPARE(unit->getSpiralsListAvailableForThisSelection(selection), QList<int>());
}

// Calls the slots directly, without a vending manager, and checks both the flags and the order of
// the signals.
void TestCoffeeToGoState::initialisationAndVendSlots()
{
    TestCoffeeToGo unit;
    SignalOrder order(&unit);
    LogCatcher log;
    // The unit is not initialised yet, so the flag does not change and a single signal is
    // recorded.
    unit.onInitStart();
    QCOMPARE(order.names, QStringList { "initializationStarted" });
    unit.onInitSucceeded();
    QVERIFY(unit.isInitialized());
    QVERIFY(log.contains(QStringLiteral("CoffeeToGo machine initialized"), LogLevel::Info));
    // A second success leaves the flag as it is, but initializationSucceeded is still sent again.
    unit.onInitSucceeded();
    // Starting again clears the flag first.
    unit.onInitStart();
    QVERIFY(!unit.isInitialized());
    unit.onInitFailed();
    QVERIFY(log.contains(QStringLiteral("CoffeeToGo machine initialization failed"), LogLevel::Info));
    // isInitializedChanged precedes the matching started or succeeded signal, so a receiver of the
    // latter already reads the new flag.
    QCOMPARE(order.names,
        (QStringList { "initializationStarted", "isInitializedChanged", "initializationSucceeded",
            "initializationSucceeded", "isInitializedChanged", "initializationStarted", "initializationFailed" }));

    order.names.clear();
    // A retry counts as a running vend, so it switches isErogating on by itself.
    unit.onErogationRetried(12);
    QVERIFY(unit.isErogating());
    unit.onErogationSucceeded();
    QVERIFY(!unit.isErogating());
    // No vend is running now, so this failure is announced without a change of isErogating; the
    // second failure, after setErogating(true), gives both signals.
    unit.onErogationFailed();
    unit.setErogating(true);
    unit.onErogationFailed();
    // The order is the reverse of the initialisation: the outcome signal comes first and
    // isErogatingChanged after it.
    QCOMPARE(order.names,
        (QStringList { "erogationRetried", "isErogatingChanged", "erogationSucceeded", "isErogatingChanged",
            "erogationFailed", "isErogatingChanged", "erogationFailed", "isErogatingChanged" }));

    // The base's failure simulation is only a warning.
    unit.AbstractCoffeeToGo::simulateErogationFailure();
    // The class-qualified call runs the base body directly, bypassing any override in a derived
    // class.
    QVERIFY(log.contains(QStringLiteral("is not implemented !"), LogLevel::Warning));
}

// The technician menu's readers: lid, hatch and version properties, and lidSwVersion re-read through the
// updateLidSwVersion binding when the versions change; no QML warning.
void TestCoffeeToGoState::qmlProperties()
{
    // QML needs the type only for its enum names; the object itself arrives as a context property,
    // so creation is refused.
    qmlRegisterUncreatableType<AbstractCoffeeToGo>("Zt.CoffeeToGo.Test", 1, 0, "AbstractCoffeeToGo",
        QStringLiteral("AbstractCoffeeToGo cannot be created in QML"));
    qRegisterMetaType<AbstractCoffeeToGo::LidsNumber>("CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber");
    QmlWarningCollector warnings;
    // Declared before the engine and the QML object, so both are gone before the unit their
    // bindings read.
    TestCoffeeToGo unit;
    QQmlEngine engine;
    // Must be set before the component is created, or the first evaluation of the bindings would
    // not find unit.
    engine.rootContext()->setContextProperty(QStringLiteral("unit"), &unit);
    QQmlComponent component(&engine);
    // A method call such as lidSwVersion gives a binding nothing to watch. Adding the property
    // updateLidSwVersion, which is empty text, ties lid1 to its change signal, so the method is
    // called again when the versions change.
    component.setData(
        "import QtQml 2.15\n"
        "import Zt.CoffeeToGo.Test 1.0\n"
        "QtObject {\n"
        "    property bool second: unit.isSecondLidAvailable\n"
        "    property bool fourth: unit.isFourthLidAvailable\n"
        "    property bool hatchClosed: unit.hatchAvailabilityStatus === AbstractCoffeeToGo.HatchIsNotAvailable\n"
        "    property string board: unit.coffeeToGoMainBoardVersion\n"
        "    property string lid1: unit.lidSwVersion(AbstractCoffeeToGo.LidTwo) + unit.updateLidSwVersion\n"
        "    property bool initialised: unit.isInitialized\n"
        "}\n",
        QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    // The two blanks for an unknown version show that the binding worked before any layout.
    QCOMPARE(root->property("lid1").toString(), QStringLiteral("  "));
    QCOMPARE(root->property("second").toBool(), false);
    // A single call must refresh both lid1 and second, through the separate signals for versions
    // and lids.
    unit.setModule({ 0x1 }, { { AbstractCoffeeToGo::LidTwo, LidAvailable } },
        { { AbstractCoffeeToGo::LidTwo, QStringLiteral("1.4") } });
    QCOMPARE(root->property("lid1").toString(), QStringLiteral("1.4"));
    QCOMPARE(root->property("second").toBool(), true);
    QCOMPARE(root->property("fourth").toBool(), false);
    unit.setHatchAvailabilityStatus(AbstractCoffeeToGo::HatchIsNotAvailable);
    unit.setCoffeeToGoMainBoardVersion(QStringLiteral("2.0"));
    unit.setIsInitialized(true);
    QCOMPARE(root->property("hatchClosed").toBool(), true);
    QCOMPARE(root->property("board").toString(), QStringLiteral("2.0"));
    QCOMPARE(root->property("initialised").toBool(), true);
    // The version is given for a lid that is missing from the lid map: lid1 still shows "1.5"
    // while second turns false, so versions do not depend on a lid being present.
    unit.setModule({ 0x1 }, {}, { { AbstractCoffeeToGo::LidTwo, QStringLiteral("1.5") } });
    QCOMPARE(root->property("lid1").toString(), QStringLiteral("1.5"));
    QCOMPARE(root->property("second").toBool(), false);
    // Checked last, so a warning from any binding update above fails the test with its text.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// A QCoreApplication is enough, as the QML used here is made of plain QtObject elements without
// any window.
QTEST_GUILESS_MAIN(TestCoffeeToGoState)
#include "tst_coffeetogostate.moc"
