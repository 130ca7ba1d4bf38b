/*
 * Plays selection checks over a loopback CAN link: a SlaveMachinesManager asks scripted peers at
 * two addresses, and the tests compare what a peer received with what the manager and the slave
 * object reported. init() gives every test a new link and a new manager that is not yet enabled;
 * configure() then enables it, creates a slave at one position and marks it initialised. Answers
 * come back through the event loop, so the tests wait for a signal count before they read
 * selectionStatus. The coffee-to-go tests build their own manager and attach a test unit to it.
 */
#include "LogCatcher.h"
#include "QmlEvaluate.h"
#include "ScriptedSlaveMachine.h"
#include "SimulatedSlave.h"
#include "SlaveLink.h"
#include "TestCoffeeToGo.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "canbus/CanZt.h"
#include "coffeetogo/AbstractCoffeeToGo.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/BaseSlaveMachine.h"
#include "multimachines/RemoteDisplay.h"
#include "multimachines/RemoteTemperatureManager.h"
#include "multimachines/SlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using MultiMachines::AbstractSlaveMachine;
using MultiMachines::BaseSlaveMachine;
using MultiMachines::SlaveMachinesManager;

namespace {

// The two addresses differ so that a check meant for one position shows up in the record of one
// peer. init() gives them to the peers and configure() to the manager, so both sides have to use
// the same constants.
constexpr int FirstAddress = 1313;
constexpr int SecondAddress = 1314;

// The selections of the checks the slave received, oldest first.
QList<int> checkedSelections(ScriptedSlaveMachine const &slave)
{
    // Repeated checks are kept as repeated entries: asking for 11 twice gives { 11, 11 }. The list
    // is empty when no check arrived, which is how checkAnswers() shows that the second peer was
    // left alone.
    QList<int> selections;
    for (QByteArray const &payload : slave.payloads(ScriptedSlaveMachine::CommandCheckSelection))
        selections << ScriptedSlaveMachine::word(payload, 2);
    return selections;
}

} // namespace

// The selection checks the customer pages make on the attached machines (slaves on a loopback CAN link, played
// by scripted peers) and on the coffee-to-go unit.
class TestAttachedMachineSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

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

private:
    // The manager enabled, with a real slave at that position, initialised.
    AbstractSlaveMachine *configure(BaseSlaveMachine::SlaveMachinesNumber number);

    // Declared in order of dependency. Members are destroyed in reverse, so the manager goes
    // before the link and the link before the core environment, the same order that cleanup() and
    // cleanupTestCase() follow.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<SlaveLink> m_link;
    // Not owned: both point at peers that m_link returned by reference, so they may be used only
    // while that link exists.
    ScriptedSlaveMachine *m_first = nullptr;
    ScriptedSlaveMachine *m_second = nullptr;
    std::unique_ptr<SlaveMachinesManager> m_manager;
};

void TestAttachedMachineSelection::initTestCase()
{
    // Built once and shared by all the tests, without modules; the link and the manager are what
    // change from test to test.
    CoreEnvironmentOptions options;
    options.createModules = false;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
}

void TestAttachedMachineSelection::init()
{
    // A new link means new peers, so the payloads recorded by one test cannot be counted in the
    // next. Both peers are added before the link is opened.
    m_link = std::make_unique<SlaveLink>();
    m_first = &m_link->addSlave(FirstAddress);
    m_second = &m_link->addSlave(SecondAddress);
    QVERIFY(m_link->open());
    m_manager = std::make_unique<SlaveMachinesManager>();
}

void TestAttachedMachineSelection::cleanup()
{
    // The manager is destroyed while the link still exists, and the peer pointers are cleared
    // before the link that they point into goes away.
    m_manager.reset();
    m_first = m_second = nullptr;
    m_link.reset();
}

void TestAttachedMachineSelection::cleanupTestCase() { m_core.reset(); }

AbstractSlaveMachine *TestAttachedMachineSelection::configure(BaseSlaveMachine::SlaveMachinesNumber number)
{
    m_manager->setEnabled(true);
    // A number other than FirstSlaveMachine takes the second channel and the second address, so
    // the helper is meant for the two real positions only.
    bool const first = number == BaseSlaveMachine::FirstSlaveMachine;
    if (!m_manager->configureSlaveMachine(number,
            first ? CanZt::ChannelFirstSlaveMachine : CanZt::ChannelSecondSlaveMachine,
            first ? FirstAddress : SecondAddress, QString()))
        return nullptr;
    // Failure is reported as a null pointer because QVERIFY returns without a value and cannot be
    // used in a function with a result. The callers that go on to use the slave verify the pointer
    // first.
    AbstractSlaveMachine *slave = m_manager->instance(number);
    // Set by hand, as the test plays no initialisation exchange. Without it isSelectionAvailable()
    // refuses to send, which checkNotSent() relies on.
    if (slave)
        slave->setIsInitialized(true);
    return slave;
}

void TestAttachedMachineSelection::instances()
{
    QVERIFY(!m_manager->firstInstance());
    QVERIFY(!m_manager->secondInstance());
    QSignalSpy machines(m_manager.get(), &SlaveMachinesManager::slaveMachineUpdated);

    // Held in a QPointer because a raw pointer could not tell later that the object was deleted:
    // it turns null when the position is configured a second time.
    QPointer<AbstractSlaveMachine> const first = configure(BaseSlaveMachine::FirstSlaveMachine);
    QVERIFY(first);
    QCOMPARE(machines.count(), 1);
    QVERIFY(!m_manager->secondInstance());
    QCOMPARE(m_manager->property("firstInstance").value<AbstractSlaveMachine *>(), first.data());
    QCOMPARE(qobject_cast<BaseSlaveMachine *>(first.data())->machineNumber(), BaseSlaveMachine::FirstSlaveMachine);
    QVERIFY(qobject_cast<MultiMachines::SlaveMachine *>(first.data()));
    QVERIFY(configure(BaseSlaveMachine::SecondSlaveMachine));
    QCOMPARE(machines.count(), 2);
    QVERIFY(m_manager->secondInstance() != first.data());
    // Configured again, a position drops its previous object.
    QVERIFY(configure(BaseSlaveMachine::FirstSlaveMachine));
    QCOMPARE(machines.count(), 3);
    QVERIFY(!first);
    // The look-up reads the slave's table of statuses.
    installSimulatedSlave(m_manager.get(), BaseSlaveMachine::FirstSlaveMachine, { { 11, 1 }, { 12, 0 } });
    // In the installed table 11 has status 1 and counts as available, while 12 has status 0 and
    // does not. The second position still holds the slave configured above, which got no such
    // table, so 11 is unavailable there.
    QVERIFY(m_manager->isSelectionAvailable(BaseSlaveMachine::FirstSlaveMachine, 11));
    QVERIFY(!m_manager->isSelectionAvailable(BaseSlaveMachine::FirstSlaveMachine, 12));
    QVERIFY(!m_manager->isSelectionAvailable(BaseSlaveMachine::SecondSlaveMachine, 11));
    QVERIFY(!m_manager->instance(BaseSlaveMachine::NoSlaveMachine));
}

void TestAttachedMachineSelection::checkAnswers_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("promotion");
    QTest::addColumn<AbstractSlaveMachine::SelectionDispensingState>("status");

    // The first two rows differ only in the promotion flag and expect the same status: the flag
    // must not change how an answer is read.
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

    AbstractSlaveMachine *machine = configure(BaseSlaveMachine::FirstSlaveMachine);
    QVERIFY(machine);
    QSignalSpy answers(m_manager.get(), &SlaveMachinesManager::selectionStatusReceived);
    QSignalSpy statuses(machine, &AbstractSlaveMachine::selectionStatusReceived);
    // A status other than the expected one first, so that the answer shows.
    m_first->setAvailability(status == AbstractSlaveMachine::Dispensing ? AbstractSlaveMachine::NotDispensing
                                                                        : AbstractSlaveMachine::Dispensing);
    // The result only says that the check was sent. The row "not dispensing" also expects true
    // here, and its real answer arrives later with selectionStatusReceived.
    QVERIFY(machine->isSelectionAvailable(selection, promotion));
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 10000);
    m_first->setAvailability(status);
    QVERIFY(machine->isSelectionAvailable(selection, promotion));
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 2, 10000);
    // One answer raises the signal on the slave and on the manager. Two answers have to give two
    // signals on both, so a lost or doubled relay would show as unequal counts.
    QCOMPARE(statuses.count(), 2);
    QCOMPARE(checkedSelections(*m_first), (QList<int> { selection, selection }));
    QVERIFY(checkedSelections(*m_second).isEmpty());
    QCOMPARE(machine->selectionStatus(), status);
    QCOMPARE(machine->property("selectionStatus").toInt(), int(status));
}

void TestAttachedMachineSelection::checkWithoutAnswer()
{
    AbstractSlaveMachine *machine = configure(BaseSlaveMachine::FirstSlaveMachine);
    QVERIFY(machine);
    QSignalSpy answers(m_manager.get(), &SlaveMachinesManager::selectionStatusReceived);

    // An answer for another selection is not taken for the asked one.
    m_first->setAvailability(AbstractSlaveMachine::Dispensing, 1);
    // The check itself is accepted and sent. It is the answer that names another selection, so no
    // status signal may come from it.
    QVERIFY(machine->isSelectionAvailable(94, false));
    // The next check is answered first: the other selection's state was dropped.
    m_first->setAvailability(AbstractSlaveMachine::NotDispensing);
    QVERIFY(machine->isSelectionAvailable(12, false));
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 10000);
    QCOMPARE(machine->selectionStatus(), AbstractSlaveMachine::NotDispensing);
    m_first->setAvailability(AbstractSlaveMachine::Dispensing);
    QVERIFY(machine->isSelectionAvailable(11, false));
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 2, 10000);
    QCOMPARE(machine->selectionStatus(), AbstractSlaveMachine::Dispensing);
    // Three checks reached the peer in order, yet two answers were signalled: the one that did not
    // match 94 was not counted.
    QCOMPARE(checkedSelections(*m_first), (QList<int> { 94, 12, 11 }));
}

void TestAttachedMachineSelection::checkNotSent_data()
{
    QTest::addColumn<bool>("disabled");

    QTest::newRow("manager not enabled") << true;
    QTest::newRow("slave not initialised") << false;
}

void TestAttachedMachineSelection::checkNotSent()
{
    QFETCH(bool, disabled);

    // Both rows start from a slave that could be asked, then take that away in one of two ways and
    // meet in the same uninitialised state.
    AbstractSlaveMachine *machine = configure(BaseSlaveMachine::FirstSlaveMachine);
    QVERIFY(machine);
    // Disabling leaves the slave uninitialised.
    if (disabled)
        m_manager->setEnabled(false);
    else
        machine->setIsInitialized(false);
    QVERIFY(!machine->isInitialized());
    QSignalSpy answers(m_manager.get(), &SlaveMachinesManager::selectionStatusReceived);
    // Created after the set-up, so the count of one below belongs to the refused check. The text
    // is matched literally and has to change together with the log line it quotes.
    LogCatcher log;
    QVERIFY(!machine->isSelectionAvailable(11, false));
    QCOMPARE(log.count(QStringLiteral("Can't check if selection in available on a non inialialized slave machine. "
                                      "Aborting !"),
                 LogLevel::Debug),
        1);
    // Nothing went: the next answer is the first, once the slave is back.
    m_manager->setEnabled(true);
    machine->setIsInitialized(true);
    m_first->setAvailability(AbstractSlaveMachine::DispensingFault);
    QVERIFY(machine->isSelectionAvailable(13, false));
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 10000);
    // The list holds 13 alone, so the refused check for 11 was neither sent at the time nor kept
    // and sent after the recovery.
    QCOMPARE(checkedSelections(*m_first), QList<int> { 13 });
    QCOMPARE(machine->selectionStatus(), AbstractSlaveMachine::DispensingFault);
}

void TestAttachedMachineSelection::selectionsTypeAndLimits()
{
    QCOMPARE(m_manager->minValuePlanogramId(), 10);
    QCOMPARE(m_manager->maxValuePlanogramId(), 79);
    // The limits are constant: QML reads them once.
    for (char const *name : { "minValuePlanogramId", "maxValuePlanogramId" }) {
        // An unknown name gives index -1 and an invalid QMetaProperty, whose isConstant() is
        // false. A renamed property therefore fails the check below instead of passing unnoticed.
        QMetaProperty const property
            = m_manager->metaObject()->property(m_manager->metaObject()->indexOfProperty(name));
        QVERIFY(property.isConstant());
    }
    QCOMPARE(m_manager->property("minValuePlanogramId").toInt(), 10);
    QCOMPARE(m_manager->property("maxValuePlanogramId").toInt(), 79);

    auto *second = qobject_cast<BaseSlaveMachine *>(configure(BaseSlaveMachine::SecondSlaveMachine));
    QVERIFY(second);
    // A slave takes its layout from its own initialisation.
    QCOMPARE(second->selectionsType(), BaseSlaveMachine::SlaveSelectionTypeUndefined);
    // The spy is in place before the first change. Setting the same type twice must give one
    // signal, so that bindings are not evaluated again for nothing.
    QSignalSpy types(second, &BaseSlaveMachine::slaveSelectionsTypeChanged);
    second->setSelectionsType(BaseSlaveMachine::SlaveSelectionType6XX);
    second->setSelectionsType(BaseSlaveMachine::SlaveSelectionType6XX);
    QCOMPARE(types.count(), 1);
    // Pins the number behind SlaveSelectionType6XX, since QML code sees the plain value.
    QCOMPARE(second->property("selectionsType").toInt(), 2);
    auto *slave = qobject_cast<MultiMachines::SlaveMachine *>(second);
    QVERIFY(slave);
    QVERIFY(slave->remoteTemperatureManager());
    // QML reads the slave's components through its properties.
    QCOMPARE(second->property("remoteTemperatureManager").value<QObject *>(),
        static_cast<QObject *>(slave->remoteTemperatureManager()));
    QCOMPARE(second->property("remoteDisplay").value<QObject *>(), static_cast<QObject *>(slave->remoteDisplay()));
}

void TestAttachedMachineSelection::vendDenied()
{
    // Only the second position is configured, so the first peer has to stay silent and position 0
    // has no slave for the last call.
    configure(BaseSlaveMachine::SecondSlaveMachine);
    // Called by name, as QML would do it. invokeMethod() returns false if no invokable method has
    // that name and these arguments, so the verification covers the call and the payload below
    // covers its effect.
    QVERIFY(QMetaObject::invokeMethod(
        m_manager.get(), "sendVendDeniedToSelectedSlaveMachine", Q_ARG(int, 1), Q_ARG(int, 42)));
    QTRY_COMPARE_WITH_TIMEOUT(m_second->payloads(ScriptedSlaveMachine::CommandVendDenied).size(), 1, 10000);
    QCOMPARE(ScriptedSlaveMachine::word(m_second->payloads(ScriptedSlaveMachine::CommandVendDenied).first(), 2), 42);
    QVERIFY(m_first->payloads().isEmpty());
    // Without a slave at that position nothing goes.
    LogCatcher log;
    QVERIFY(QMetaObject::invokeMethod(
        m_manager.get(), "sendVendDeniedToSelectedSlaveMachine", Q_ARG(int, 0), Q_ARG(int, 42)));
    QVERIFY(log.contains(QStringLiteral("is NULL!"), LogLevel::Error));
}

void TestAttachedMachineSelection::fromQml()
{
    // Declared before the engine and so destroyed after it: the context property does not outlive
    // the object it refers to while the engine is being torn down.
    CoffeeToGoMachine::CoffeeToGoManager coffeeToGo;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("slaves"), m_manager.get());
    engine.rootContext()->setContextProperty(QStringLiteral("coffeeToGo"), &coffeeToGo);
    auto evaluate = [&engine](QString const &text) { return evaluateQml(engine.rootContext(), text); };

    // The strict comparison matters: a property that QML does not know reads as undefined, which
    // is not === null.
    QCOMPARE(evaluate(QStringLiteral("slaves.firstInstance === null && slaves.isEnabled === false")).toBool(), true);
    QCOMPARE(evaluate(QStringLiteral("coffeeToGo.coffeeToGo === null")).toBool(), true);
    QVERIFY(configure(BaseSlaveMachine::FirstSlaveMachine));
    m_first->setAvailability(AbstractSlaveMachine::NotDispensing);
    attachTestCoffeeToGo(&coffeeToGo, { { 21, true } }, false);
    QCOMPARE(evaluate(QStringLiteral("slaves.isEnabled && slaves.isFirstSlaveMachineActive && "
                                     "!slaves.isSecondSlaveMachineActive && slaves.secondInstance === null"))
                 .toBool(),
        true);
    QSignalSpy answers(m_manager.get(), &SlaveMachinesManager::selectionStatusReceived);
    QCOMPARE(evaluate(QStringLiteral("slaves.firstInstance.isSelectionAvailable(12, true)")).toBool(), true);
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 10000);
    QCOMPARE(evaluate(QStringLiteral("slaves.firstInstance.selectionStatus")).toInt(),
        int(AbstractSlaveMachine::NotDispensing));
    m_manager->firstInstance()->setSelectionsType(BaseSlaveMachine::SlaveSelectionTypeXX);
    QCOMPARE(evaluate(QStringLiteral("slaves.firstInstance.selectionsType")).toInt(),
        int(BaseSlaveMachine::SlaveSelectionTypeXX));
    QCOMPARE(evaluate(QStringLiteral("slaves.firstInstance.remoteTemperatureManager !== null && "
                                     "slaves.firstInstance.remoteTemperatureManager !== undefined"))
                 .toBool(),
        true);
    QCOMPARE(evaluate(QStringLiteral("slaves.minValuePlanogramId + '-' + slaves.maxValuePlanogramId")).toString(),
        QStringLiteral("10-79"));
    // The unit was attached with 21 available and no lid, so the same selection gives true without
    // a lid and false as soon as one is asked for.
    QCOMPARE(evaluate(QStringLiteral("coffeeToGo.coffeeToGo.isSelectionAvailable(21, false)")).toBool(), true);
    QCOMPARE(evaluate(QStringLiteral("coffeeToGo.coffeeToGo.isSelectionAvailable(21, true)")).toBool(), false);
}

void TestAttachedMachineSelection::coffeeToGoUnit()
{
    CoffeeToGoMachine::CoffeeToGoManager manager;
    QVERIFY(!manager.coffeeToGo());
    QSignalSpy units(&manager, &CoffeeToGoMachine::CoffeeToGoManager::coffeeToGoMachineDetected);
    QPointer<TestCoffeeToGo> const unit = attachTestCoffeeToGo(&manager, {}, false);
    // The signal marks a change of unit in both directions: attaching gives the first emission and
    // deleting the second, when coffeeToGo() is already null.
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
    // QTRY_VERIFY runs the event loop, and that is what lets the pending deletion happen. The
    // checks that the unit is still alive therefore have to stand before this line.
    QTRY_VERIFY(unit.isNull());
}

void TestAttachedMachineSelection::coffeeToGoSelection_data()
{
    QTest::addColumn<bool>("lidAvailable");
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("isLid");
    QTest::addColumn<bool>("available");

    // The expected value is the table entry combined with the lid condition. For "lid missing", 21
    // is available but a lid is asked for and there is none, which gives false; 33 is not in the
    // table and gives false as well.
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
    // The unit weighs both the selection and the lid. The manager's own look-up below takes no
    // lid: in the row "lid missing" the unit answers false for 21 while the manager answers true.
    QCOMPARE(manager.coffeeToGo()->isSelectionAvailable(selection, isLid), available);
    // The landed look-up by table stays.
    QCOMPARE(manager.isSelectionAvailable(selection), selection == 21);
}

// Runs on a QCoreApplication, which supplies the event loop that the waits need without requiring
// a display.
QTEST_GUILESS_MAIN(TestAttachedMachineSelection)
#include "tst_attachedmachineselection.moc"
