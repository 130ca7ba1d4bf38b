#include "LogCatcher.h"
#include "QmlEvaluate.h"
#include "TestCoffeeToGo.h"

#include "LogLevel.h"
#include "coffeetogo/AbstractCoffeeToGo.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/BaseSlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/TableSlaveMachine.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

using MultiMachines::AbstractSlaveMachine;
using MultiMachines::BaseSlaveMachine;
using MultiMachines::SlaveMachinesManager;
using MultiMachines::TableSlaveMachine;

namespace {

// The first machine's table: selection -> the status it answers a check with; 14 is not in it.
QHash<int, int> const FirstTable { { 11, AbstractSlaveMachine::Dispensing },
    { 12, AbstractSlaveMachine::NotDispensing }, { 13, AbstractSlaveMachine::DispensingFault } };

} // namespace

// The selection checks the customer pages make on the attached machines and the coffee-to-go unit, through
// the managers' tables of the devices' answers.
class TestAttachedMachineSelection : public QObject
{
    Q_OBJECT

private slots:
    void instances();
    void checkAnswers_data();
    void checkAnswers();
    void checkWithoutAnswer();
    void checkNotSent_data();
    void checkNotSent();
    void selectionsTypeAndLimits();
    void vendDenied();
    void fromQml();
    void coffeeToGoUnit();
    void coffeeToGoSelection_data();
    void coffeeToGoSelection();
};

void TestAttachedMachineSelection::instances()
{
    SlaveMachinesManager manager;
    QVERIFY(!manager.firstInstance());
    QVERIFY(!manager.secondInstance());
    QSignalSpy machines(&manager, &SlaveMachinesManager::slaveMachinesChanged);

    manager.setSelectionsStatuses(BaseSlaveMachine::FirstSlaveMachine, FirstTable);
    QCOMPARE(machines.count(), 1);
    QPointer<AbstractSlaveMachine> const first = manager.firstInstance();
    QVERIFY(first);
    QVERIFY(!manager.secondInstance());
    QCOMPARE(manager.property("firstInstance").value<AbstractSlaveMachine *>(), first.data());
    QCOMPARE(qobject_cast<BaseSlaveMachine *>(first.data())->machineNumber(), BaseSlaveMachine::FirstSlaveMachine);
    // A new table keeps the object.
    manager.setSelectionsStatuses(BaseSlaveMachine::FirstSlaveMachine, { { 11, 1 } });
    QCOMPARE(machines.count(), 1);
    QCOMPARE(manager.firstInstance(), first.data());
    manager.setSelectionsStatuses(BaseSlaveMachine::SecondSlaveMachine, {});
    QCOMPARE(machines.count(), 2);
    QVERIFY(manager.secondInstance());
    QVERIFY(manager.secondInstance() != first.data());
    // The landed look-up by table stays.
    QVERIFY(manager.isSelectionAvailable(BaseSlaveMachine::FirstSlaveMachine, 11));
    QVERIFY(!manager.isSelectionAvailable(BaseSlaveMachine::SecondSlaveMachine, 11));
    QVERIFY(!manager.instance(BaseSlaveMachine::NoSlaveMachine));
}

void TestAttachedMachineSelection::checkAnswers_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("promotion");
    QTest::addColumn<AbstractSlaveMachine::SelectionDispensingState>("status");

    QTest::newRow("dispensing") << 11 << false << AbstractSlaveMachine::Dispensing;
    QTest::newRow("promotion") << 11 << true << AbstractSlaveMachine::Dispensing;
    QTest::newRow("not dispensing") << 12 << false << AbstractSlaveMachine::NotDispensing;
    QTest::newRow("fault") << 13 << false << AbstractSlaveMachine::DispensingFault;
}

void TestAttachedMachineSelection::checkAnswers()
{
    QFETCH(int, selection);
    QFETCH(bool, promotion);
    QFETCH(AbstractSlaveMachine::SelectionDispensingState, status);

    SlaveMachinesManager manager;
    manager.setEnabled(true);
    manager.setSelectionsStatuses(BaseSlaveMachine::FirstSlaveMachine, FirstTable);
    AbstractSlaveMachine *machine = manager.firstInstance();
    // A status other than the expected one first, so that the answer shows.
    qobject_cast<TableSlaveMachine *>(machine)->answerSelectionCheck(status == AbstractSlaveMachine::Dispensing
            ? AbstractSlaveMachine::NotDispensing
            : AbstractSlaveMachine::Dispensing);
    QSignalSpy answers(&manager, &SlaveMachinesManager::selectionStatusReceived);
    QSignalSpy statuses(machine, &AbstractSlaveMachine::selectionStatusReceived);

    QVERIFY(machine->isSelectionAvailable(selection, promotion));
    QCOMPARE(
        manager.received().last(), QStringLiteral("sendCheckSelection 0 %1 %2").arg(selection).arg(promotion ? 1 : 0));
    // The answer comes later, as from the bus.
    QCOMPARE(answers.count(), 0);
    QTRY_COMPARE(answers.count(), 1);
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(machine->selectionStatus(), status);
    QCOMPARE(machine->property("selectionStatus").toInt(), int(status));
}

void TestAttachedMachineSelection::checkWithoutAnswer()
{
    SlaveMachinesManager manager;
    manager.setEnabled(true);
    manager.setSelectionsStatuses(BaseSlaveMachine::FirstSlaveMachine, FirstTable);
    AbstractSlaveMachine *machine = manager.firstInstance();
    QSignalSpy answers(&manager, &SlaveMachinesManager::selectionStatusReceived);

    // A selection outside the slave's table gets no answer.
    QVERIFY(machine->isSelectionAvailable(94, false));
    // The next check is answered first: the unknown selection got none.
    QVERIFY(machine->isSelectionAvailable(12, false));
    QTRY_COMPARE(answers.count(), 1);
    QCOMPARE(machine->selectionStatus(), AbstractSlaveMachine::NotDispensing);
    QVERIFY(machine->isSelectionAvailable(11, false));
    QTRY_COMPARE(answers.count(), 2);
    QCOMPARE(machine->selectionStatus(), AbstractSlaveMachine::Dispensing);
}

void TestAttachedMachineSelection::checkNotSent_data()
{
    QTest::addColumn<bool>("enabled");

    QTest::newRow("manager not enabled") << false;
    QTest::newRow("machine gone") << true;
}

void TestAttachedMachineSelection::checkNotSent()
{
    QFETCH(bool, enabled);

    SlaveMachinesManager manager;
    manager.setEnabled(true);
    manager.setSelectionsStatuses(BaseSlaveMachine::FirstSlaveMachine, FirstTable);
    AbstractSlaveMachine *machine = manager.firstInstance();
    manager.setEnabled(enabled);
    QSignalSpy answers(&manager, &SlaveMachinesManager::selectionStatusReceived);
    int const requests = manager.received().size();
    LogCatcher log;

    BaseSlaveMachine::SlaveMachinesNumber const number
        = enabled ? BaseSlaveMachine::SecondSlaveMachine : BaseSlaveMachine::FirstSlaveMachine;
    bool const sent
        = enabled ? manager.sendCheckSelection(number, 11, false) : machine->isSelectionAvailable(11, false);
    QVERIFY(!sent);
    QCOMPARE(manager.received().size(), requests);
    QCOMPARE(log.count(QStringLiteral("bool MultiMachines::SlaveMachinesManager::sendCheckSelection("
                                      "MultiMachines::BaseSlaveMachine::SlaveMachinesNumber, int, bool) Slave machine "
                                      "%1 not active: check of selection 11 not sent")
                           .arg(number),
                 LogLevel::Warning),
        1);
    // Nothing comes later either: the next answer is the first. Disabling left the slave uninitialised: it
    // comes back with its table.
    manager.setEnabled(true);
    manager.setSelectionsStatuses(BaseSlaveMachine::FirstSlaveMachine, FirstTable);
    QVERIFY(machine->isSelectionAvailable(13, false));
    QTRY_COMPARE(answers.count(), 1);
    QCOMPARE(machine->selectionStatus(), AbstractSlaveMachine::DispensingFault);
}

void TestAttachedMachineSelection::selectionsTypeAndLimits()
{
    SlaveMachinesManager manager;
    QCOMPARE(manager.minValuePlanogramId(), 10);
    QCOMPARE(manager.maxValuePlanogramId(), 79);
    // The limits are constant: QML reads them once.
    for (char const *name : { "minValuePlanogramId", "maxValuePlanogramId" }) {
        QMetaProperty const property = manager.metaObject()->property(manager.metaObject()->indexOfProperty(name));
        QVERIFY(property.isConstant());
    }
    QCOMPARE(manager.property("minValuePlanogramId").toInt(), 10);
    QCOMPARE(manager.property("maxValuePlanogramId").toInt(), 79);

    manager.setSelectionsStatuses(BaseSlaveMachine::SecondSlaveMachine, {});
    auto *second = qobject_cast<BaseSlaveMachine *>(manager.secondInstance());
    QVERIFY(second);
    QCOMPARE(second->selectionsType(), BaseSlaveMachine::SlaveSelectionTypeXX);
    QSignalSpy types(second, &BaseSlaveMachine::slaveSelectionsTypeChanged);
    second->setSelectionsType(BaseSlaveMachine::SlaveSelectionType6XX);
    second->setSelectionsType(BaseSlaveMachine::SlaveSelectionType6XX);
    QCOMPARE(types.count(), 1);
    QCOMPARE(second->property("selectionsType").toInt(), 2);
    auto *slave = qobject_cast<TableSlaveMachine *>(second);
    QVERIFY(slave);
    QVERIFY(!slave->remoteTemperatureManager());
    QVERIFY(second->property("remoteTemperatureManager").isValid());
}

void TestAttachedMachineSelection::vendDenied()
{
    SlaveMachinesManager manager;
    QVERIFY(QMetaObject::invokeMethod(&manager, "sendVendDeniedToSelectedSlaveMachine", Q_ARG(int, 1), Q_ARG(int, 42)));
    QCOMPARE(manager.received().last(), QStringLiteral("sendVendDeniedToSelectedSlaveMachine 1 42"));
}

void TestAttachedMachineSelection::fromQml()
{
    SlaveMachinesManager manager;
    CoffeeToGoMachine::CoffeeToGoManager coffeeToGo;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("slaves"), &manager);
    engine.rootContext()->setContextProperty(QStringLiteral("coffeeToGo"), &coffeeToGo);
    auto evaluate = [&engine](QString const &text) { return evaluateQml(engine.rootContext(), text); };

    QCOMPARE(evaluate(QStringLiteral("slaves.firstInstance === null && slaves.isEnabled === false")).toBool(), true);
    QCOMPARE(evaluate(QStringLiteral("coffeeToGo.coffeeToGo === null")).toBool(), true);
    manager.setEnabled(true);
    manager.setSelectionsStatuses(BaseSlaveMachine::FirstSlaveMachine, FirstTable);
    attachTestCoffeeToGo(&coffeeToGo, { { 21, true } }, false);
    QCOMPARE(evaluate(QStringLiteral("slaves.isEnabled && slaves.isFirstSlaveMachineActive && "
                                     "!slaves.isSecondSlaveMachineActive && slaves.secondInstance === null"))
                 .toBool(),
        true);
    QCOMPARE(evaluate(QStringLiteral("slaves.firstInstance.isSelectionAvailable(12, true)")).toBool(), true);
    QSignalSpy answers(&manager, &SlaveMachinesManager::selectionStatusReceived);
    QTRY_COMPARE(answers.count(), 1);
    QCOMPARE(evaluate(QStringLiteral("slaves.firstInstance.selectionStatus")).toInt(),
        int(AbstractSlaveMachine::NotDispensing));
    QCOMPARE(evaluate(QStringLiteral("slaves.firstInstance.selectionsType")).toInt(),
        int(BaseSlaveMachine::SlaveSelectionTypeXX));
    QCOMPARE(evaluate(QStringLiteral("slaves.minValuePlanogramId + '-' + slaves.maxValuePlanogramId")).toString(),
        QStringLiteral("10-79"));
    QCOMPARE(evaluate(QStringLiteral("coffeeToGo.coffeeToGo.isSelectionAvailable(21, false)")).toBool(), true);
    QCOMPARE(evaluate(QStringLiteral("coffeeToGo.coffeeToGo.isSelectionAvailable(21, true)")).toBool(), false);
}

void TestAttachedMachineSelection::coffeeToGoUnit()
{
    CoffeeToGoMachine::CoffeeToGoManager manager;
    QVERIFY(!manager.coffeeToGo());
    QSignalSpy units(&manager, &CoffeeToGoMachine::CoffeeToGoManager::coffeeToGoMachineDetected);
    QPointer<TestCoffeeToGo> const unit = attachTestCoffeeToGo(&manager, {}, false);
    QCOMPARE(units.count(), 1);
    QVERIFY(unit);
    QCOMPARE(manager.coffeeToGo(), unit.data());
    QCOMPARE(manager.property("coffeeToGo").value<CoffeeToGoMachine::AbstractCoffeeToGo *>(), unit.data());
    manager.deleteCoffeeToGoMachine();
    QCOMPARE(units.count(), 2);
    QVERIFY(!manager.coffeeToGo());
    // Quiet at once, deleted through the event loop: QML may still be reading it in this event.
    QVERIFY(unit);
    QCOMPARE(unit->commands, QStringList { QStringLiteral("stopListening") });
    QTRY_VERIFY(unit.isNull());
}

void TestAttachedMachineSelection::coffeeToGoSelection_data()
{
    QTest::addColumn<bool>("lidAvailable");
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("isLid");
    QTest::addColumn<bool>("available");

    QTest::newRow("available, no lid asked") << false << 21 << false << true;
    QTest::newRow("available with its lid") << true << 21 << true << true;
    QTest::newRow("lid missing") << false << 21 << true << false;
    QTest::newRow("selection unavailable") << true << 22 << false << false;
    QTest::newRow("selection unknown") << true << 33 << false << false;
}

void TestAttachedMachineSelection::coffeeToGoSelection()
{
    QFETCH(bool, lidAvailable);
    QFETCH(int, selection);
    QFETCH(bool, isLid);
    QFETCH(bool, available);

    CoffeeToGoMachine::CoffeeToGoManager manager;
    attachTestCoffeeToGo(&manager, { { 21, true }, { 22, false } }, lidAvailable);
    QCOMPARE(manager.coffeeToGo()->isSelectionAvailable(selection, isLid), available);
    // The landed look-up by table stays.
    QCOMPARE(manager.isSelectionAvailable(selection), selection == 21);
}

QTEST_GUILESS_MAIN(TestAttachedMachineSelection)
#include "tst_attachedmachineselection.moc"
