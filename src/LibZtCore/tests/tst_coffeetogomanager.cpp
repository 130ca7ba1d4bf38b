/*
 * Runs a manager without a machine and compares the exact order of its outward signals with
 * expected lines, while the test unit shows which settings and commands reached it. Each test
 * builds its own manager, attaches a unit and then acts through the manager's setters or the
 * unit's signals. What happens inside a call is checked straight after it; unit deletion and the
 * delayed end of a vend need the event loop, so they are awaited with the QTRY macros. The timer
 * factor is shared between tests and has to be put back after each.
 */
#include "LogCatcher.h"
#include "TestCoffeeToGo.h"
#include "TimerScale.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "coffeetogo/CoffeeToGoSpiralsGroup.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace CoffeeToGoMachine;
using FC = FailureCommonList;

namespace {

// The manager's outward signals as lines ("failure 33001 1", "enabledChanged", ...) in the order they come.
class ManagerTrail : public QObject
{
public:
    // Records from construction on, so a trail made before attaching must be emptied with take()
    // if the attachment's lines are not wanted. Declared after the manager in each test, it is
    // destroyed first and its connections go with it.
    explicit ManagerTrail(CoffeeToGoManager *manager)
    {
        using M = CoffeeToGoManager;
        // Generic because each signal is a member pointer that may differ in type. The inner
        // lambda takes no arguments, so whatever a signal carries is ignored; signals whose
        // arguments matter are connected separately below.
        auto add = [this, manager](auto signal, char const *name) {
            connect(manager, signal, this, [this, name] { lines.append(QString::fromLatin1(name)); });
        };
        add(&M::enabledChanged, "enabledChanged");
        add(&M::coffeeToGoInitialized, "coffeeToGoInitialized");
        add(&M::coffeeToGoInitialisationStatusChanged, "coffeeToGoInitialisationStatusChanged");
        add(&M::checkCoffeeToGoMachineActivation, "checkCoffeeToGoMachineActivation");
        add(&M::selectionsStatusesUpdated, "selectionsStatusesUpdated");
        add(&M::erogationDone, "erogationDone");
        add(&M::erogationFailed, "erogationFailed");
        add(&M::erogationStarted, "erogationStarted");
        add(&M::isErogatingChanged, "isErogatingChanged");
        // A null unit means that the manager has let its unit go, and it is recorded as a line of
        // its own.
        connect(manager, &M::coffeeToGoMachineDetected, this, [this](AbstractCoffeeToGo *unit) {
            lines.append(unit ? QStringLiteral("detected") : QStringLiteral("detected none"));
        });
        connect(manager, &M::failure, this, [this](FC::FailureID id, bool active) {
            lines.append(QStringLiteral("failure %1 %2").arg(int(id)).arg(int(active)));
        });
    }
    // Empties the trail so that the next comparison sees new lines only. Waiting checks read the
    // list directly instead, since they evaluate it repeatedly.
    QStringList take()
    {
        QStringList const taken = lines;
        lines.clear();
        return taken;
    }
    QStringList lines;
};

// The order counts, because whole lists are compared: 33001, 33003, 33005, 33002, 33004. Disabling
// and an explicit error reset both send this sequence.
QStringList const clearedOnDisable { "failure 33001 0", "failure 33003 0", "failure 33005 0", "failure 33002 0",
    "failure 33004 0" };

} // namespace

// The manager on its own: enabling, attaching a unit, the unit's events, the decoders' setters and vend endings.
class TestCoffeeToGoManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, also when a check has failed
    // and returned early, so a shortened timer factor cannot leak into the next test.
    void cleanup() { TimerScale::setFactor(1); }
    void enabling();
    void attachingPushesSettings();
    void settingsReachTheUnit();
    void unitSignals_data();
    void unitSignals();
    void decoderSetters();
    void failedVend();
    void droppedDuringVend_data();
    void droppedDuringVend();
    void droppedInsideItsOwnSignal();
    void senderNotAUnit_data();
    void senderNotAUnit();
};

void TestCoffeeToGoManager::enabling()
{
    CoffeeToGoManager manager;
    ManagerTrail trail(&manager);
    LogCatcher log;
    // A new manager is already disabled, so this is no change and must neither signal nor log.
    manager.setEnabled(false);
    QVERIFY(trail.lines.isEmpty());
    QVERIFY(log.lines.isEmpty());
    manager.setEnabled(true);
    manager.setEnabled(true);
    QCOMPARE(trail.take(), QStringList { "enabledChanged" });
    // The log line may come with or without quotes around its parts. The counts of both spellings
    // are added, so either is accepted but exactly one line must exist in spite of two calls.
    QCOMPARE(log.count(QStringLiteral("\"CoffeeToGoManager\" \"enabled\""), LogLevel::Info)
            + log.count(QStringLiteral("CoffeeToGoManager enabled"), LogLevel::Info),
        1);
    // The guarded pointer turns null when the unit is deleted, which lets the test tell a dropped
    // unit from a destroyed one.
    QPointer<TestCoffeeToGo> const unit = attachTestCoffeeToGo(&manager, { { 0, true } }, true);
    trail.take();
    manager.setEnabled(false);
    // The unit's initialised flag drops (its signal is wired to the check), then the explicit check.
    QStringList expected { "checkCoffeeToGoMachineActivation", "checkCoffeeToGoMachineActivation" };
    // The failures are cleared before the unit is announced as gone, and enabledChanged comes
    // last.
    expected += clearedOnDisable;
    expected += QStringList { "detected none", "enabledChanged" };
    QCOMPARE(trail.take(), expected);
    QVERIFY(log.contains(QStringLiteral("CoffeeToGoManager disabled"), LogLevel::Info));
    QVERIFY(log.contains(QStringLiteral("Dropping previous CoffeeToGo machine"), LogLevel::Info));
    QVERIFY(!manager.coffeeToGo());
    QVERIFY(!manager.isSelectionAvailable(0));
    // Dropped but still alive: it has lost its initialised flag and been told to stop listening,
    // while its deletion waits for the event loop to run below.
    QVERIFY(unit);
    QVERIFY(!unit->isInitialized());
    QCOMPARE(unit->commands, QStringList { "stopListening" });
    QTRY_VERIFY(unit.isNull());
    // Disabled again: nothing.
    manager.setEnabled(false);
    QVERIFY(trail.lines.isEmpty());
}

// The door time, fan time, rotation flag and groups go into every unit attached, even when never changed.
void TestCoffeeToGoManager::attachingPushesSettings()
{
    CoffeeToGoManager manager;
    auto *unit = new TestCoffeeToGo(&manager);
    // Values unlike the manager's defaults, so that the overwriting shows: door time 1 becomes 20,
    // fan time 2 becomes 5, the rotation flag falls and the stale group disappears.
    unit->setOpenDoorTime(1);
    unit->setFanTime(2);
    unit->setRotationSelectionEnabled(true);
    CoffeeToGoSpiralsGroup stale;
    unit->setSpiralsGroups({ &stale });
    manager.setCoffeeToGoMachine(unit);
    QCOMPARE(unit->openDoorTime(), 20);
    QCOMPARE(unit->fanTime(), 5);
    QVERIFY(!unit->rotationSelectionEnabled());
    QVERIFY(unit->spiralsGroups().isEmpty());

    // Now the values change while a unit is attached, and its replacement must receive the changed
    // ones, not the defaults.
    CoffeeToGoSpiralsGroup group;
    manager.setOpenDoorTime(30);
    manager.setFanTime(9);
    manager.setRotationSelectionEnabled(true);
    manager.setSpiralsGroups({ &group });
    auto *next = new TestCoffeeToGo(&manager);
    // Created before attaching so that the push itself is counted: the whole attachment may emit
    // this signal once only.
    QSignalSpy pushed(next, &AbstractCoffeeToGo::rotationsGroupsChanged);
    manager.setCoffeeToGoMachine(next);
    QCOMPARE(next->openDoorTime(), 30);
    QCOMPARE(next->fanTime(), 9);
    QVERIFY(next->rotationSelectionEnabled());
    QCOMPARE(next->spiralsGroups(), QList<CoffeeToGoSpiralsGroup *> { &group });
    QCOMPARE(pushed.count(), 1);
    QCOMPARE(manager.fanTime(), 9);
}

// Covers both ways a setting travels: fan time 7 is kept until a unit is attached, while 3 goes
// straight to the attached unit.
void TestCoffeeToGoManager::settingsReachTheUnit()
{
    CoffeeToGoManager manager;
    // Without a unit the values are kept.
    manager.setFanTime(7);
    TestCoffeeToGo *unit = attachTestCoffeeToGo(&manager, {}, false);
    QCOMPARE(unit->fanTime(), 7);
    CoffeeToGoSpiralsGroup group;
    manager.setOpenDoorTime(12);
    manager.setFanTime(3);
    manager.setRotationSelectionEnabled(true);
    manager.setSpiralsGroups({ &group });
    QCOMPARE(unit->openDoorTime(), 12);
    QCOMPARE(unit->fanTime(), 3);
    QVERIFY(unit->rotationSelectionEnabled());
    QCOMPARE(unit->spiralsGroups(), QList<CoffeeToGoSpiralsGroup *> { &group });
    QCOMPARE(manager.spiralsGroups(), QList<CoffeeToGoSpiralsGroup *> { &group });
}

// Every wired signal of the unit, emitted by the unit, and what the manager makes of it.
void TestCoffeeToGoManager::unitSignals_data()
{
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("dropped");

    QTest::newRow("isInitializedChanged")
        << QByteArray("isInitializedChanged") << QStringList { "checkCoffeeToGoMachineActivation" } << false;
    // An initialisation that ends clears 33004 whichever way it went; 33001 then tells the result,
    // 0 here and 1 in the failed row below.
    QTest::newRow("initializationSucceeded")
        << QByteArray("initializationSucceeded")
        << QStringList { "coffeeToGoInitialized", "coffeeToGoInitialisationStatusChanged", "failure 33004 0",
               "failure 33001 0", "checkCoffeeToGoMachineActivation" }
        << false;
    QTest::newRow("initializationFailed") << QByteArray("initializationFailed")
                                          << QStringList { "coffeeToGoInitialisationStatusChanged", "failure 33004 0",
                                                 "failure 33001 1", "checkCoffeeToGoMachineActivation" }
                                          << false;
    // A new start withdraws the four other failures before raising 33004, so nothing reported
    // before a restart survives it.
    QTest::newRow("initializationStarted")
        << QByteArray("initializationStarted")
        << QStringList { "failure 33001 0", "failure 33003 0", "failure 33005 0", "failure 33002 0", "failure 33004 1",
               "checkCoffeeToGoMachineActivation" }
        << false;
    // Lists only what comes at once. The erogationDone that follows after a delay is awaited
    // separately in the test.
    QTest::newRow("erogationFailed") << QByteArray("erogationFailed") << QStringList { "erogationFailed" } << false;
    QTest::newRow("erogationSucceeded") << QByteArray("erogationSucceeded") << QStringList { "erogationDone" } << false;
    QTest::newRow("isErogatingChanged") << QByteArray("isErogatingChanged") << QStringList { "isErogatingChanged" }
                                        << false;
    // The one row in which the manager lets the unit go. Unlike on disabling, 33001 is left
    // raised, so the failure outlasts the unit that caused it.
    QTest::newRow("communicationError") << QByteArray(
        "communicationError") << QStringList { "failure 33001 1", "checkCoffeeToGoMachineActivation", "detected none" }
                                        << true;
    // The unit is attached without lid states, so the report finds no usable lid and raises 33005.
    QTest::newRow("lidsStateChanged, no lid")
        << QByteArray("lidsStateChanged") << QStringList { "failure 33005 1" } << false;
    QTest::newRow("selectionsStatusesChanged")
        << QByteArray("selectionsStatusesChanged") << QStringList { "selectionsStatusesUpdated" } << false;
}

void TestCoffeeToGoManager::unitSignals()
{
    QFETCH(QByteArray, signal);
    QFETCH(QStringList, expected);
    QFETCH(bool, dropped);

    // Cuts the manager's delays to a hundredth so that the delayed erogationDone arrives well
    // within the wait.
    TimerScale::setFactor(0.01);
    CoffeeToGoManager manager;
    QPointer<TestCoffeeToGo> const unit = attachTestCoffeeToGo(&manager, {}, false);
    // Made after attaching, so the expected lists hold only what the signal under test causes.
    ManagerTrail trail(&manager);
    LogCatcher log;
    // A direct call emits the signal before returning, so the immediate lines are complete at the
    // next check.
    QVERIFY(QMetaObject::invokeMethod(unit.data(), signal.constData(), Qt::DirectConnection));
    QCOMPARE(trail.take(), expected);
    QCOMPARE(manager.coffeeToGo() == nullptr, dropped);
    if (signal == "communicationError")
        QVERIFY(log.contains(QStringLiteral("CoffeeToGoManager: Communication error !"), LogLevel::Warning));
    if (signal == "selectionsStatusesChanged")
        QVERIFY(log.contains(QStringLiteral("CoffeeToGoManager: selections' statuses received"), LogLevel::Debug));
    // take() has emptied the trail, so the delayed line must be the only one in it.
    if (signal == "erogationFailed")
        QTRY_COMPARE(trail.lines, QStringList { "erogationDone" });
    // Waits for the deferred deletion in the dropped row; in the others the unit must still exist.
    QTRY_COMPARE(unit.isNull(), dropped);
}

void TestCoffeeToGoManager::decoderSetters()
{
    CoffeeToGoManager manager;
    ManagerTrail trail(&manager);
    // Without a unit only the failures go out.
    manager.setCoffeeToGoModule({ 0xf }, {}, {});
    manager.setCoffeeToGoSpiralEmpty(0);
    manager.setCoffeeToGoError(3);
    // The module and spiral setters leave no line without a unit, while error 3 is still reported
    // as two failures.
    QCOMPARE(trail.take(), (QStringList { "failure 33002 1", "failure 33003 1" }));

    TestCoffeeToGo *unit = attachTestCoffeeToGo(&manager, {}, false);
    trail.take();
    // Bits 0 and 1 of the mask are set, which gives two spirals, addressed as 0 and 1 below.
    manager.setCoffeeToGoModule({ 0b0011 }, { { AbstractCoffeeToGo::LidTwo, LidState(1) } },
        { { AbstractCoffeeToGo::LidTwo, QStringLiteral("0.3") } });
    QCOMPARE(unit->spirals().size(), 2);
    QVERIFY(unit->isSecondLidAvailable());
    QCOMPARE(unit->lidSwVersion(AbstractCoffeeToGo::LidTwo), QStringLiteral("0.3"));
    manager.setCoffeeToGoSpiralEmpty(0);
    manager.setCoffeeToGoSpiralError(1);
    QCOMPARE(unit->stateSpiral(0), SpiralEmpty);
    QCOMPARE(unit->stateSpiral(1), SpiralError);
    // The new map replaces the lid states rather than adding to them: the second lid is not named
    // in it and stops being available.
    manager.setCoffeeToGoLidsState({ { AbstractCoffeeToGo::LidThree, LidAvailable } });
    QVERIFY(unit->isThirdLidAvailable());
    QVERIFY(!unit->isSecondLidAvailable());
    manager.setCoffeeToGoMainBoardVersion(QStringLiteral("1.2"));
    QCOMPARE(unit->coffeeToGoMainBoardVersion(), QStringLiteral("1.2"));
    trail.take();

    // The error is read bit by bit: bit 0 drives 33002 and the hatch, bit 1 drives 33003. So 3
    // raises both and makes the hatch unavailable, 2 leaves only 33003 and frees the hatch, and 0
    // clears both. Both failures are sent each time, including the inactive one.
    manager.setCoffeeToGoError(3);
    QCOMPARE(trail.take(), (QStringList { "failure 33002 1", "failure 33003 1" }));
    QCOMPARE(unit->hatchAvailabilityStatus(), AbstractCoffeeToGo::HatchIsNotAvailable);
    manager.setCoffeeToGoError(2);
    QCOMPARE(trail.take(), (QStringList { "failure 33002 0", "failure 33003 1" }));
    QCOMPARE(unit->hatchAvailabilityStatus(), AbstractCoffeeToGo::HatchIsAvailable);
    manager.setCoffeeToGoError(0);
    QCOMPARE(trail.take(), (QStringList { "failure 33002 0", "failure 33003 0" }));
    // The clearing lines go out even though 33002 and 33003 were cleared just before; the reset
    // does not skip failures that are already inactive.
    manager.resetCoffeeToGoMachineErrors();
    QCOMPARE(trail.take(), clearedOnDisable);
}

// A failed vend ends with erogationFailed at once and erogationDone after the delay, once.
void TestCoffeeToGoManager::failedVend()
{
    TimerScale::setFactor(0.01);
    CoffeeToGoManager manager;
    manager.setEnabled(true);
    TestCoffeeToGo *unit = attachTestCoffeeToGo(&manager, { { 0, true } }, false);
    QVERIFY(manager.erogateSelection(false, LidErogationNone, AbstractCoffeeToGo::LidUndefined, 0, 2, 5));
    QVERIFY(manager.isErogating());
    // Made once the vend is running, so the lines of its start are not recorded.
    ManagerTrail trail(&manager);
    unit->onErogationFailed();
    // The manager stops counting as vending at once, before the delayed erogationDone. Code
    // waiting for the end of a vend therefore has two separate moments to tell apart.
    QCOMPARE(trail.take(), (QStringList { "erogationFailed", "isErogatingChanged" }));
    QVERIFY(!manager.isErogating());
    QTRY_COMPARE(trail.lines, QStringList { "erogationDone" });
    // The machine's simulated failure goes to the unit.
    manager.simulateErogationFailure();
    QCOMPARE(unit->commands.last(), QStringLiteral("simulateErogationFailure"));
}

// The rows without a vend guard the opposite case: dropping an idle unit must not report the end
// of a vend that never began.
void TestCoffeeToGoManager::droppedDuringVend_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("vending");

    QTest::newRow("disabled during a vend") << "disable" << true;
    QTest::newRow("communication error during a vend") << "communication" << true;
    QTest::newRow("replaced during a vend") << "replace" << true;
    QTest::newRow("disabled, no vend") << "disable" << false;
    QTest::newRow("communication error, no vend") << "communication" << false;
}

void TestCoffeeToGoManager::droppedDuringVend()
{
    QFETCH(QString, how);
    QFETCH(bool, vending);

    TimerScale::setFactor(0.01);
    CoffeeToGoManager manager;
    manager.setEnabled(true);
    QPointer<TestCoffeeToGo> const unit = attachTestCoffeeToGo(&manager, { { 0, true } }, false);
    if (vending)
        QVERIFY(manager.erogateSelection(false, LidErogationNone, AbstractCoffeeToGo::LidUndefined, 0, 2, 5));
    // Both spies are in place before the unit is dropped, because erogationFailed is emitted
    // inside that call.
    QSignalSpy failed(&manager, &CoffeeToGoManager::erogationFailed);
    QSignalSpy done(&manager, &CoffeeToGoManager::erogationDone);
    if (how == "disable")
        manager.setEnabled(false);
    else if (how == "communication")
        emit unit->communicationError();
    else
        manager.setCoffeeToGoMachine(new TestCoffeeToGo(&manager));
    // Checked before the event loop runs: the vending state and the failure must be settled when
    // the dropping call returns.
    QVERIFY(!manager.isErogating());
    QCOMPARE(failed.count(), vending ? 1 : 0);
    QTRY_VERIFY(unit.isNull());
    if (vending)
        QTRY_COMPARE(done.count(), 1);
    // Repeated after the waits: with a vend it rules out a second ending seen so far, without one
    // it expects none.
    QCOMPARE(done.count(), vending ? 1 : 0);
}

// The unit reports a communication error from inside its own slot: it must outlive that slot, go quiet at once and
// never reach the manager again.
void TestCoffeeToGoManager::droppedInsideItsOwnSignal()
{
    CoffeeToGoManager manager;
    QPointer<TestCoffeeToGo> const unit = attachTestCoffeeToGo(&manager, { { 0, true } }, true);
    // The unit's own receiver, as its vending manager's answer slot is, runs after the manager has dropped it.
    QStringList after;
    // Qt calls slots in the order they were connected, so this one runs after the manager's, which
    // was connected on attaching. By then stopListening must already be among the commands.
    connect(unit.data(), &AbstractCoffeeToGo::communicationError, unit.data(), [&after, &unit] {
        after.append(unit ? unit->commands : QStringList { "gone" });
        // Emitted on purpose after the drop: neither signal may leave a line in the trail, which
        // shows that the manager no longer listens to this unit.
        emit unit->erogationFailed();
        emit unit->selectionsStatusesChanged();
    });
    ManagerTrail trail(&manager);
    emit unit->communicationError();
    QCOMPARE(after, QStringList { "stopListening" });
    QCOMPARE(trail.take(), (QStringList { "failure 33001 1", "checkCoffeeToGoMachineActivation", "detected none" }));
    QVERIFY(!unit->listening);
    QTRY_VERIFY(unit.isNull());
    // Looked at again after the deletion, so that a late line, such as a delayed erogationDone,
    // would be noticed too. No vend was running, so none is due.
    QVERIFY(trail.lines.isEmpty());
}

// The expected text spells the whole function with return type and namespace, so renaming or
// moving a slot means changing its row.
void TestCoffeeToGoManager::senderNotAUnit_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("signature");

    QTest::newRow("initialised") << QByteArray("onCoffeeToGoMachineInitialized")
                                 << "void CoffeeToGoMachine::CoffeeToGoManager::onCoffeeToGoMachineInitialized()";
    QTest::newRow("initialisation failed")
        << QByteArray("onCoffeeToGoInitializationFailed")
        << "void CoffeeToGoMachine::CoffeeToGoManager::onCoffeeToGoInitializationFailed()";
    QTest::newRow("statuses") << QByteArray("onCoffeeToGoSelectionsStatusesChanged")
                              << "void CoffeeToGoMachine::CoffeeToGoManager::onCoffeeToGoSelectionsStatusesChanged()";
}

void TestCoffeeToGoManager::senderNotAUnit()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, signature);

    CoffeeToGoManager manager;
    attachTestCoffeeToGo(&manager, {}, false);
    ManagerTrail trail(&manager);
    LogCatcher log;
    // The slot is called on the manager directly, not through a unit's signal, so there is no
    // sender. It must then warn once and return without emitting anything, even though a unit is
    // attached.
    QVERIFY(QMetaObject::invokeMethod(&manager, slot.constData(), Qt::DirectConnection));
    QVERIFY(trail.lines.isEmpty());
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(log.lines.first().level, LogLevel::Warning);
    QCOMPARE(log.lines.first().message.trimmed(), signature + QStringLiteral(" Unable to retrieve the sender !"));
}

// The application object has no GUI but still provides the event loop that the delayed signals and
// deferred deletions depend on.
QTEST_GUILESS_MAIN(TestCoffeeToGoManager)
#include "tst_coffeetogomanager.moc"
