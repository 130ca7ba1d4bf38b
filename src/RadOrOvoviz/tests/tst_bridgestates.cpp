#include "BridgeTestEnvironment.h"
#include "LogCatcher.h"

#include "LogLevel.h"
#include "bridge/misc/States.h"
#include "bridge/misc/StatesConverters.h"
#include "bridge/misc/Watchdog.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "userselection/UserSelectionManager.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

using kio::misc::States;
using State = kio::misc::States::State;
using ErogationState = kio::misc::States::ErogationState;

Q_DECLARE_METATYPE(State)
Q_DECLARE_METATYPE(ErogationState)

namespace bridgestates {

// The interface signals of one accessor, by name, in the order they came.
class SignalLog : public QObject
{
public:
    explicit SignalLog(States *states)
    {
        auto const add = [this, states](auto signal, QString const &name) {
            connect(states, signal, this, [this, name] { names.append(name); });
        };
        add(&States::stateChanged, QStringLiteral("stateChanged"));
        add(&States::erogationStarted, QStringLiteral("erogationStarted"));
        add(&States::erogationDone, QStringLiteral("erogationDone"));
        add(&States::erogationFailed, QStringLiteral("erogationFailed"));
        add(&States::erogationDoneCupRemoved, QStringLiteral("erogationDoneCupRemoved"));
        add(&States::erogationTakeCup, QStringLiteral("erogationTakeCup"));
        add(&States::takeTheProduct, QStringLiteral("takeTheProduct"));
        add(&States::notEnoughCredit, QStringLiteral("notEnoughCredit"));
        add(&States::checkCreditNoCancel, QStringLiteral("checkCreditNoCancel"));
        add(&States::checkCreditWithCancel, QStringLiteral("checkCreditWithCancel"));
        add(&States::lastActiveTestChanged, QStringLiteral("lastActiveTestChanged"));
        for (auto signal : { &States::erogationSuccess, &States::erogationTakeProduct, &States::erogationNone,
                 &States::erogationProductRemoved })
            add(signal, QStringLiteral("never"));
    }

    QStringList names;
};

} // namespace bridgestates

// The machine status, its dispensing events and the deferred configuration tasks, on the real core.
class TestBridgeStates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void statusAtConstruction_data();
    void statusAtConstruction();
    void stateTableEdges();
    void dispensingSequences_data();
    void dispensingSequences();
    void takeTheProductByKind_data();
    void takeTheProductByKind();
    void clearingAfterDone();
    void optionalFlags_data();
    void optionalFlags();
    void jugAloneRaisesNothing();
    void creditAndTestSignalsRelayed();
    void queuedTaskRunsOnceOnTaskRunner();
    void groupChangeCancelsInQueueOrder();
    void throwingTaskIsLoggedAndQueueGoesOn();
    void watchdogFromSeveralThreads();

private:
    Machine *machine() const { return m_environment->gui().machine(); }
    UserSelectionManager *selection() const { return gCoreEnv->userSelectionManager(); }
    bool toReady();
    // The machine signals of a sequence: S started, T take cup, R cup removed, D done, F failed, G shown failure,
    // C a rinse begins.
    void play(QString const &sequence);

    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestBridgeStates::initTestCase()
{
    qRegisterMetaType<State>();
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

void TestBridgeStates::init()
{
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(toReady());
}

void TestBridgeStates::cleanup()
{
    machine()->setIsRinsing(false);
    selection()->resetSelectedProduct();
    // Leaves no clearing timer of a finished case behind.
    QTest::qWait(5);
}

void TestBridgeStates::cleanupTestCase()
{
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

bool TestBridgeStates::toReady()
{
    // Ready holds until the machine has a reason to leave it.
    return m_environment->gui().enterState(CpuStateMachine::StateReady) && m_environment->gui().waitForSteadyState();
}

void TestBridgeStates::play(QString const &sequence)
{
    for (QChar const step : sequence) {
        switch (step.toLatin1()) {
        case 'S':
            emit machine()->erogationStarted();
            break;
        case 'T':
            emit machine()->erogationTakeCup();
            break;
        case 'R':
            emit machine()->erogationDoneCupRemoved();
            break;
        case 'D':
            emit machine()->erogationDone();
            break;
        case 'F':
            emit machine()->erogationFailed();
            break;
        case 'G':
            emit machine()->showErogationFailed();
            break;
        case 'C':
            machine()->setIsRinsing(true);
            emit machine()->erogationManager()->erogationStateChanged();
            break;
        default:
            QFAIL("unknown step");
        }
    }
}

void TestBridgeStates::statusAtConstruction_data()
{
    QTest::addColumn<int>("cpuState");
    QTest::addColumn<State>("expected");
    QTest::newRow("ready") << int(CpuStateMachine::StateReady) << State::Ready;
    QTest::newRow("out of service") << int(CpuStateMachine::StateOutOfService) << State::OutOfService;
    QTest::newRow("technical intervention")
        << int(CpuStateMachine::StateTechnicalIntervention) << State::TechnicalIntervention;
    QTest::newRow("energy saving") << int(CpuStateMachine::StateEnergySaving) << State::EnergySaving;
    QTest::newRow("dispensing") << int(CpuStateMachine::StateBeverageErogation) << State::Dispensing;
}

void TestBridgeStates::statusAtConstruction()
{
    QFETCH(int, cpuState);
    QFETCH(State, expected);
    std::unique_ptr<bridge::misc::States> states;
    // Built as the machine reports the state, before it moves on by itself.
    QVERIFY(m_environment->gui().enterState(
        cpuState, [&states] { states = std::make_unique<bridge::misc::States>(nullptr); }));
    QVERIFY(states);
    States::Status const status = states->status();
    QCOMPARE(status.state, expected);
    QCOMPARE(status.erogationState, ErogationState::Idle);
    QVERIFY(status.poweredOn);
    QVERIFY(!status.cleaningInProgress);
    for (auto const &flag : { status.promotionDispensing, status.multipleDispensing, status.snackDispensing,
             status.coffeeToGoDispensing, status.reservedFlag, status.preDispensingStep }) {
        QVERIFY(flag.has_value());
        QVERIFY(!*flag);
    }
    states.reset();
    QVERIFY(toReady());
}

void TestBridgeStates::stateTableEdges()
{
    using Converter = bridge::misc::CpuStateConverter;
    // The invalid state and the transition value read as Undefined, which goes back as the transition value.
    QCOMPARE(Converter::toExternalOrThrow(CpuStateMachine::InvalidState), State::Undefined);
    QCOMPARE(Converter::toExternalOrThrow(CpuStateMachine::Transition), State::Undefined);
    QCOMPARE(Converter::toInternalOrThrow(State::Undefined), CpuStateMachine::Transition);
    QCOMPARE(
        Converter::toExternalOrThrow(CpuStateMachine::StatePromptEspressoBrewerInit), State::PromptEspressoBrewerInit);
    QCOMPARE(int(Converter::convertibleInternalValues().size()), 15);
    QCOMPARE(int(Converter::convertibleExternalValues().size()), 14);
    QVERIFY(!Converter::toInternalOpt(State::SolidWastePopUp));
    QVERIFY(!Converter::toInternalOpt(State::SteamBoilerEmptying));
    QVERIFY_EXCEPTION_THROWN(Converter::toInternalOrThrow(State::SteamBoilerEmptying), std::invalid_argument);
    using Erogation = bridge::misc::ErogationStatusConverter;
    QCOMPARE(int(Erogation::convertibleInternalValues().size()), 6);
    QCOMPARE(Erogation::toExternalOrThrow(ErogationManager::ErogationStatusFinished), ErogationState::Done);
}

void TestBridgeStates::dispensingSequences_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<State>("state");
    QTest::addColumn<ErogationState>("erogation");
    QTest::addColumn<QStringList>("signalsInOrder");

    QTest::newRow("start") << "S" << State::Dispensing << ErogationState::InProgress
                           << QStringList { "stateChanged", "erogationStarted" };
    QTest::newRow("take cup") << "ST" << State::Ready << ErogationState::TakeCup
                              << QStringList { "stateChanged", "erogationStarted", "stateChanged", "erogationTakeCup" };
    QTest::newRow("cup removed") << "STR" << State::Dispensing << ErogationState::InProgress
                                 << QStringList { "stateChanged", "erogationStarted", "stateChanged",
                                        "erogationTakeCup", "stateChanged", "erogationDoneCupRemoved" };
    // Before the clearing the finished dispensing still shows; done itself changes nothing.
    QTest::newRow("done") << "STRD" << State::Dispensing << ErogationState::InProgress
                          << QStringList { "stateChanged", "erogationStarted", "stateChanged", "erogationTakeCup",
                                 "stateChanged", "erogationDoneCupRemoved", "erogationDone", "takeTheProduct" };
    QTest::newRow("failed before take cup")
        << "SFD" << State::Dispensing << ErogationState::Failed
        << QStringList { "stateChanged", "erogationStarted", "stateChanged", "erogationFailed", "erogationDone" };
    QTest::newRow("failed after take cup") << "STG" << State::Ready << ErogationState::Failed
                                           << QStringList { "stateChanged", "erogationStarted", "stateChanged",
                                                  "erogationTakeCup", "stateChanged", "erogationFailed" };
    QTest::newRow("failure while not dispensing")
        << "F" << State::Ready << ErogationState::Failed << QStringList { "stateChanged", "erogationFailed" };
    QTest::newRow("cleaning during a dispensing") << "SC" << State::Cleaning << ErogationState::InProgress
                                                  << QStringList { "stateChanged", "erogationStarted", "stateChanged" };
}

void TestBridgeStates::dispensingSequences()
{
    QFETCH(QString, sequence);
    QFETCH(State, state);
    QFETCH(ErogationState, erogation);
    QFETCH(QStringList, signalsInOrder);
    bridge::misc::States states(nullptr);
    QCOMPARE(states.status().state, State::Ready);
    bridgestates::SignalLog log(&states);
    // The status as a receiver of the last machine signal sees it, before any clearing.
    States::Status seen;
    QMetaObject::Connection const last = connect(
        machine(), &Machine::erogationDone, &states, [&seen, &states] { seen = states.status(); },
        Qt::DirectConnection);
    play(sequence);
    States::Status const status = sequence.endsWith('D') ? seen : states.status();
    disconnect(last);
    QCOMPARE(status.state, state);
    QCOMPARE(status.erogationState, erogation);
    QCOMPARE(status.cleaningInProgress, sequence.contains('C'));
    QCOMPARE(log.names, signalsInOrder);
    if (sequence.endsWith('D')) {
        QTRY_COMPARE_WITH_TIMEOUT(states.status().erogationState, ErogationState::Idle, 5000);
        // Cleared, the status follows the machine again, which may have moved on after the dispensing.
        QTRY_COMPARE_WITH_TIMEOUT(states.status().state,
            bridge::misc::CpuStateConverter::toExternalOrThrow(CpuStateMachine::State(machine()->state())), 5000);
        QVERIFY(log.names.count("stateChanged") > signalsInOrder.count("stateChanged"));
    }
    QVERIFY(!log.names.contains("never"));
}

void TestBridgeStates::takeTheProductByKind_data()
{
    // The type the user-selection manager recorded for its last dispensing: none started here, so "any".
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("expected");
    QTest::newRow("finished") << false << true;
    QTest::newRow("failed") << true << false;
}

void TestBridgeStates::takeTheProductByKind()
{
    QFETCH(bool, failed);
    QFETCH(bool, expected);
    QCOMPARE(selection()->currentDispensingType(), Product::AnyType);
    bridge::misc::States states(nullptr);
    QSignalSpy take(&states, &States::takeTheProduct);
    play(failed ? QStringLiteral("SFD") : QStringLiteral("SD"));
    QCOMPARE(take.count(), expected ? 1 : 0);
}

void TestBridgeStates::clearingAfterDone()
{
    bridge::misc::States states(nullptr);
    play(QStringLiteral("ST"));
    std::vector<ErogationState> seenByMachineReceiver;
    std::vector<ErogationState> seenByInterfaceReceiver;
    connect(machine(), &Machine::erogationDone, &states,
        [&] { seenByMachineReceiver.push_back(states.status().erogationState); });
    connect(&states, &States::takeTheProduct, &states,
        [&] { seenByInterfaceReceiver.push_back(states.status().erogationState); });
    emit machine()->erogationDone();
    QCOMPARE(seenByMachineReceiver, std::vector<ErogationState> { ErogationState::TakeCup });
    QCOMPARE(seenByInterfaceReceiver, std::vector<ErogationState> { ErogationState::TakeCup });
    QCOMPARE(states.status().erogationState, ErogationState::TakeCup);
    QSignalSpy changed(&states, &States::stateChanged);
    QTRY_COMPARE_WITH_TIMEOUT(states.status().erogationState, ErogationState::Idle, 5000);
    QVERIFY(changed.count() >= 1);
}

void TestBridgeStates::optionalFlags_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("promotion") << int(Product::PromotionType);
    QTest::newRow("snack") << int(Product::SnackType);
    QTest::newRow("coffee to go") << int(Product::CoffeeToGoType);
    QTest::newRow("special") << int(Product::SpecialType);
}

void TestBridgeStates::optionalFlags()
{
    QFETCH(int, kind);
    std::unique_ptr<Product> product;
    switch (kind) {
    case Product::PromotionType:
        product = std::make_unique<Promotion>();
        break;
    case Product::SnackType:
        product = std::make_unique<Snack>();
        break;
    case Product::CoffeeToGoType:
        product = std::make_unique<CoffeeToGoProduct>();
        break;
    default:
        product = std::make_unique<SpecialProduct>();
        break;
    }
    QCOMPARE(int(product->productType()), kind);
    selection()->setSelectedProduct(product.get());
    QCOMPARE(selection()->selectedProduct(), product.get());
    bridge::misc::States states(nullptr);
    // Selected but not dispensing: nothing flagged.
    QVERIFY(!*states.status().promotionDispensing && !*states.status().snackDispensing
        && !*states.status().coffeeToGoDispensing);
    play(QStringLiteral("S"));
    States::Status const status = states.status();
    QCOMPARE(*status.promotionDispensing, kind == Product::PromotionType);
    QCOMPARE(*status.snackDispensing, kind == Product::SnackType);
    QCOMPARE(*status.coffeeToGoDispensing, kind == Product::CoffeeToGoType);
    QVERIFY(status.reservedFlag.has_value() && !*status.reservedFlag);
    QCOMPARE(*status.preDispensingStep, machine()->erogationManager()->isDoingPreDispensing());
    play(QStringLiteral("D"));
    QTRY_VERIFY_WITH_TIMEOUT(!*states.status().promotionDispensing && !*states.status().snackDispensing
            && !*states.status().coffeeToGoDispensing,
        5000);
    selection()->resetSelectedProduct();
}

void TestBridgeStates::jugAloneRaisesNothing()
{
    bridge::misc::States states(nullptr);
    QSignalSpy changed(&states, &States::stateChanged);
    // A change of a flag alone is stored silently.
    emit machine()->erogationManager()->erogationStateChanged();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(*states.status().multipleDispensing, selection()->jugCount() != 0);
}

void TestBridgeStates::creditAndTestSignalsRelayed()
{
    bridge::misc::States states(nullptr);
    bridgestates::SignalLog log(&states);
    Payment *const payment = m_environment->payment();
    QVERIFY(payment);
    emit payment->notEnoughCredit();
    emit payment->checkCreditNoCancel();
    emit payment->checkCreditWithCancel();
    emit machine()->erogationManager()->lastActiveTestChanged();
    QCOMPARE(log.names,
        QStringList({ "notEnoughCredit", "checkCreditNoCancel", "checkCreditWithCancel", "lastActiveTestChanged" }));
}

void TestBridgeStates::queuedTaskRunsOnceOnTaskRunner()
{
    bridge::misc::States states(nullptr);
    int runs = 0;
    int cancels = 0;
    states.addConfigurationTask([&runs] { ++runs; }, [&cancels] { ++cancels; });
    QCOMPARE(runs, 0);
    GuiManager *const manager = m_environment->gui().manager();
    manager->showTaskRunner();
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 10000);
    QTest::qWait(300);
    QCOMPARE(runs, 1);
    QCOMPARE(cancels, 0);
    // A later group change finds nothing left to cancel.
    QVERIFY(m_environment->loadSecondGroup());
    QCOMPARE(cancels, 0);
}

void TestBridgeStates::groupChangeCancelsInQueueOrder()
{
    bridge::misc::States states(nullptr);
    QStringList order;
    for (QString const &name : { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") })
        states.addConfigurationTask(
            [&order, name] { order.append("run " + name); }, [&order, name] { order.append("cancel " + name); });
    QVERIFY(m_environment->loadSecondGroup());
    QCOMPARE(order, QStringList({ "cancel a", "cancel b", "cancel c" }));
    QVERIFY(m_environment->loadFirstGroup());
    QCOMPARE(order.size(), 3);
}

void TestBridgeStates::throwingTaskIsLoggedAndQueueGoesOn()
{
    bridge::misc::States states(nullptr);
    LogCatcher catcher;
    bool secondRan = false;
    states.addConfigurationTask([] { throw std::runtime_error("broken change"); }, [] {});
    states.addConfigurationTask([&secondRan] { secondRan = true; }, [] {});
    m_environment->gui().manager()->showTaskRunner();
    QTRY_VERIFY_WITH_TIMEOUT(secondRan, 10000);
    QCOMPARE(
        catcher.count(QStringLiteral("virtual void bridge::misc::States::addConfigurationTask(std::function<void()>&&, "
                                     "std::function<void()>&&)"),
            LogLevel::Error),
        1);
    QVERIFY(catcher.contains(QStringLiteral("broken change"), LogLevel::Error));
}

void TestBridgeStates::watchdogFromSeveralThreads()
{
    bridge::misc::Watchdog watchdog(nullptr);
    std::atomic<int> ticks { 0 };
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < 6; ++i) {
        threads.emplace_back(QThread::create([&watchdog, &ticks] {
            for (int n = 0; n < 500; ++n) {
                watchdog.tickFromCurrentThread();
                ++ticks;
            }
        }));
        threads.back()->start();
    }
    watchdog.tickFromCurrentThread();
    for (auto &thread : threads)
        QVERIFY(thread->wait(20000));
    QCOMPARE(ticks.load(), 3000);
}

QTEST_MAIN(TestBridgeStates)

#include "tst_bridgestates.moc"
