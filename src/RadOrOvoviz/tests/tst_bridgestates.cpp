#include "ActuatorBoardSettings.h"
#include "BridgeTestEnvironment.h"
#include "LogCatcher.h"
#include "RecipeFixture.h"
#include "SimulatedSlave.h"

#include "LogLevel.h"
#include "TimerScale.h"
#include "bridge/misc/States.h"
#include "bridge/misc/StatesConverters.h"
#include "bridge/misc/Watchdog.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/SerializedSetting.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "guimodule/GuiManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/ProductAccessor.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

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

std::unique_ptr<Product> productOfKind(int kind)
{
    switch (kind) {
    case Product::PromotionType:
        return std::make_unique<Promotion>();
    case Product::SnackType:
        return std::make_unique<Snack>();
    case Product::CoffeeToGoType:
        return std::make_unique<CoffeeToGoProduct>();
    default:
        return std::make_unique<SpecialProduct>();
    }
}

// A beverage of one instant step, available: by default 100 ml on a pump of its own.
struct SoldBeverage
{
    explicit SoldBeverage(Pump const *ownPump = nullptr, int volume = 100)
    {
        recipe.setDbId(950);
        recipe.setName(QStringLiteral("Espresso"));
        auto *const step = new InstantPreparationStep(ownPump ? ownPump : static_cast<Pump const *>(pump.get()));
        step->setDescription(QStringLiteral("instant"));
        step->setWater(volume, 10);
        recipe.addPreparationStep(step);
        beverage.setName(QStringLiteral("Mocha"));
        beverage.setDbId(900);
        beverage.setItemNumber(9);
        beverage.setRecipe(&recipe);
        beverage.setIsAvailable(true);
    }
    ~SoldBeverage() { beverage.deleteRecipe(); }
    SoldBeverage(SoldBeverage const &) = delete;
    SoldBeverage &operator=(SoldBeverage const &) = delete;

    std::unique_ptr<Pump> pump = makeTestPump(InputsOutputs::Instant1Pump);
    Recipe recipe;
    Beverage beverage;
};

// A snack in the first attached machine's place 31, available.
struct AttachedSnack
{
    AttachedSnack()
    {
        snack.setName(QStringLiteral("Crisps"));
        snack.setDbId(910);
        snack.setItemNumber(31);
        snack.setPlanogramId(31);
        snack.setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::FirstSlaveMachine);
        snack.setIsAvailable(true);
    }
    Snack snack;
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
    void selectedBeverageEndedByTheBoard_data();
    void selectedBeverageEndedByTheBoard();
    void snackOnAttachedMachine_data();
    void snackOnAttachedMachine();
    void promotionEndedByTheBoard_data();
    void promotionEndedByTheBoard();
    void jugCyclesFlagged();
    void preDispensingStepFlagged();
    void clearingAfterDone();
    void optionalFlags_data();
    void optionalFlags();
    void jugAloneRaisesNothing();
    void creditAndTestSignalsRelayed();
    void queuedTaskRunsOnceOnTaskRunner();
    void groupChangeCancelsInQueueOrder();
    void throwingTaskIsLoggedAndQueueGoesOn();
    void taskWithoutManagerIsCanceled();
    void watchdogFromSeveralThreads();

private:
    Machine *machine() const { return m_environment->gui().machine(); }
    UserSelectionManager *selection() const { return gCoreEnv->userSelectionManager(); }
    // The simulated attached machine, taking the snacks of place 31.
    MultiMachines::SlaveMachinesManager *attachSlave();
    bool toReady();
    // The machine signals of a sequence: S started, T take cup, R cup removed, D done, F failed, G shown failure,
    // C a rinse begins.
    void play(QString const &sequence);

    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestBridgeStates::initTestCase()
{
    qRegisterMetaType<State>();
    // A standard model with its actuator board's output table, so that the protocol knows the mixers of the
    // configuration's pumps.
    auto const boardTable = [](TestGuiSettings &settings) {
        auto *const board = new ActuatorBoardSettings();
        for (int output = InputsOutputs::IOSoluble1Output; output <= 99; ++output)
            board->addIO(InputsOutputs::InputsOutputsUUID(output), output - 40);
        settings.addActuatorBoardSettings(HardwareSettings::SubtypeNewFenzoStd, board);
        settings.setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    };
    m_environment = std::make_unique<BridgeTestEnvironment>(HardwareEnvironment::NewFenzo, true,
        std::function<void(TestGuiSettings &)>(boardTable), CoreEnvironment::MultiMachinesModule);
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
    // A case that failed on the board's shortened delays leaves them as they were.
    TimerScale::setFactor(1);
    machine()->setIsRinsing(false);
    selection()->resetSelectedProduct();
    // Disabled, the manager drops its attached machines.
    if (MultiMachines::SlaveMachinesManager *slaves = machine()->slaveMachinesManager())
        slaves->setEnabled(false);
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

MultiMachines::SlaveMachinesManager *TestBridgeStates::attachSlave()
{
    MultiMachines::SlaveMachinesManager *const slaves = machine()->slaveMachinesManager();
    if (!slaves)
        return nullptr;
    slaves->setEnabled(true);
    return installSimulatedSlave(slaves, MultiMachines::BaseSlaveMachine::FirstSlaveMachine, { { 31, 1 } }) ? slaves
                                                                                                            : nullptr;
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
    // A failed dispensing as the machine ends it: a failure to show, then failed. One failed dispensing is
    // reported once; the status changes once.
    QTest::newRow("shown failure, then failed")
        << "SGFD" << State::Dispensing << ErogationState::Failed
        << QStringList { "stateChanged", "erogationStarted", "stateChanged", "erogationFailed", "erogationDone" };
    // A failure outside a dispensing is kept until a dispensing ends; the next dispensing still reports its own.
    QTest::newRow("failed, then a failed dispensing")
        << "FSGFD" << State::Dispensing << ErogationState::Failed
        << QStringList { "stateChanged", "erogationFailed", "stateChanged", "erogationStarted", "erogationFailed",
               "erogationDone" };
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
    // The kind the user-selection manager recorded when it started the dispensing.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("expected");
    QTest::newRow("snack") << int(Product::SnackType) << false << true;
    QTest::newRow("snack, failed") << int(Product::SnackType) << true << false;
    QTest::newRow("coffee to go") << int(Product::CoffeeToGoType) << false << true;
    QTest::newRow("special product") << int(Product::SpecialType) << false << false;
    QTest::newRow("special product, failed") << int(Product::SpecialType) << true << false;
}

void TestBridgeStates::takeTheProductByKind()
{
    QFETCH(int, kind);
    QFETCH(bool, failed);
    QFETCH(bool, expected);
    std::unique_ptr<Product> const product = bridgestates::productOfKind(kind);
    selection()->setSelectedProduct(product.get());
    QCOMPARE(selection()->selectedProduct(), product.get());
    // A special product's recipe runs on the simulated board meanwhile: at a tenth of its delays, so that it is
    // over before the next case.
    TimerScale::setFactor(0.1);
    // The payment's approval starts the dispensing, as after a paid selection: the manager records its kind (the
    // board's end is played here, no snack or coffee-to-go machine being attached).
    selection()->onPreAuthorizeVendFinished(true);
    QCOMPARE(int(selection()->currentDispensingType()), kind);
    bridge::misc::States states(nullptr);
    QSignalSpy take(&states, &States::takeTheProduct);
    play(failed ? QStringLiteral("SFD") : QStringLiteral("SD"));
    QCOMPARE(take.count(), expected ? 1 : 0);
    selection()->resetSelectedProduct();
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating(), 30000);
}

void TestBridgeStates::selectedBeverageEndedByTheBoard_data()
{
    QTest::addColumn<bool>("stoppedAsFailed");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<ErogationState>("atEnd");
    // Without a cup at the outlet the machine reports the cup taken right after the end; a beverage leaves
    // nothing to take from the product compartment.
    QTest::newRow("finished") << false
                              << QStringList { "erogationStarted", "erogationTakeCup", "erogationDone",
                                     "erogationDoneCupRemoved" }
                              << ErogationState::TakeCup;
    // Stopped as failed meanwhile: the board's end reports the failed selection, which the machine announces as
    // a failure to show and as failed: one failed dispensing, reported once.
    QTest::newRow("stopped as failed") << true
                                       << QStringList { "erogationStarted", "erogationFailed", "erogationDone",
                                              "erogationDoneCupRemoved" }
                                       << ErogationState::Failed;
}

void TestBridgeStates::selectedBeverageEndedByTheBoard()
{
    QFETCH(bool, stoppedAsFailed);
    QFETCH(QStringList, events);
    QFETCH(ErogationState, atEnd);
    bridgestates::SoldBeverage sold;
    bridge::misc::States states(nullptr);
    bridgestates::SignalLog log(&states);
    std::vector<ErogationState> seen;
    connect(
        &states, &States::stateChanged, &states, [&seen, &states] { seen.push_back(states.status().erogationState); });
    ErogationState seenAtEnd = ErogationState::Idle;
    connect(&states, &States::erogationDone, &states,
        [&seenAtEnd, &states] { seenAtEnd = states.status().erogationState; });
    if (stoppedAsFailed)
        connect(&states, &States::erogationStarted, &states, [this] {
            // Once the machine counts the dispensing as running, it stops it as failed: the simulated board
            // answers with its end results.
            QTimer::singleShot(0, machine(), [this] {
                QVERIFY(machine()->isErogating());
                machine()->stopErogationWithFailedMessage();
            });
        });
    // The simulated board's delays, shortened.
    TimerScale::setFactor(0.1);
    selection()->setSelectedProduct(&sold.beverage);
    // Bought as the customer pages buy it: payment approves, the dispensing starts, the simulated board asks for the
    // cup, then ends it.
    selection()->buySelectedProduct();
    QTRY_COMPARE_WITH_TIMEOUT(selection()->currentState(), UserSelectionManager::ErogationState, 10000);
    QCOMPARE(selection()->currentDispensingType(), Product::BeverageType);
    bool const ended
        = QTest::qWaitFor([&log] { return log.names.contains(QStringLiteral("erogationDoneCupRemoved")); }, 30000);
    TimerScale::setFactor(1);
    QVERIFY2(ended, qPrintable(log.names.join(' ')));
    QStringList const interfaceEvents
        = log.names.filter(QRegularExpression(QStringLiteral("^erogation|^takeTheProduct")));
    QVERIFY2(interfaceEvents == events, qPrintable(log.names.join(' ')));
    QVERIFY(!seen.empty());
    QCOMPARE(seen.front(), ErogationState::InProgress);
    QCOMPARE(seenAtEnd, atEnd);
    // Cleared after the end, the status follows the machine again.
    QTRY_COMPARE_WITH_TIMEOUT(states.status().erogationState, ErogationState::Idle, 5000);
    QVERIFY(!log.names.contains("never"));
    selection()->resetSelectedProduct();
}

void TestBridgeStates::snackOnAttachedMachine_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<ErogationState>("atEnd");
    // Delivered by the attached machine: the customer takes the snack from its compartment.
    QTest::newRow("delivered") << false << QStringList { "erogationStarted", "erogationDone", "takeTheProduct" }
                               << ErogationState::InProgress;
    // The attached machine reports a failed vend, which the machine announces as a failure to show and as failed:
    // reported once, and nothing to take.
    QTest::newRow("failed") << true << QStringList { "erogationStarted", "erogationFailed", "erogationDone" }
                            << ErogationState::Failed;
}

void TestBridgeStates::snackOnAttachedMachine()
{
    QFETCH(bool, fails);
    QFETCH(QStringList, events);
    QFETCH(ErogationState, atEnd);
    MultiMachines::SlaveMachinesManager *const slaves = attachSlave();
    QVERIFY(slaves);
    bridgestates::AttachedSnack attached;
    bridge::misc::States states(nullptr);
    bridgestates::SignalLog log(&states);
    States::Status atStart;
    connect(&states, &States::erogationStarted, &states, [&atStart, &states, slaves, fails] {
        atStart = states.status();
        if (fails)
            QTimer::singleShot(0, slaves, [slaves] { slaves->simulateErogationFailure(); });
    });
    States::Status atDone;
    connect(&states, &States::erogationDone, &states, [&atDone, &states] { atDone = states.status(); });
    QSignalSpy selectionReset(machine(), &Machine::resetSelectedColdProduct);
    TimerScale::setFactor(0.1);
    selection()->setSelectedProduct(&attached.snack);
    QCOMPARE(selection()->selectedProduct(), &attached.snack);
    // Bought as the customer pages buy it: payment approves, the machine hands the vend to the attached machine.
    selection()->buySelectedProduct();
    bool const ended = QTest::qWaitFor([&log] { return log.names.contains(QStringLiteral("erogationDone")); }, 30000);
    TimerScale::setFactor(1);
    QVERIFY2(ended, qPrintable(log.names.join(' ')));
    QCOMPARE(selection()->currentDispensingType(), Product::SnackType);
    QTest::qWait(5);
    QStringList const interfaceEvents
        = log.names.filter(QRegularExpression(QStringLiteral("^erogation|^takeTheProduct")));
    QVERIFY2(interfaceEvents == events, qPrintable(log.names.join(' ')));
    QCOMPARE(atStart.state, State::Dispensing);
    QCOMPARE(atStart.erogationState, ErogationState::InProgress);
    QVERIFY(*atStart.snackDispensing);
    QVERIFY(!*atStart.promotionDispensing && !*atStart.coffeeToGoDispensing && !*atStart.multipleDispensing);
    // The receivers of the end still see the snack under way.
    QCOMPARE(atDone.erogationState, atEnd);
    QVERIFY(*atDone.snackDispensing);
    QTRY_COMPARE_WITH_TIMEOUT(states.status().erogationState, ErogationState::Idle, 5000);
    QVERIFY(!*states.status().snackDispensing);
    QVERIFY(!log.names.contains("never"));
    // The machine lets the selection go a moment after a snack's end.
    QTRY_COMPARE_WITH_TIMEOUT(selectionReset.count(), 1, 10000);
}

void TestBridgeStates::promotionEndedByTheBoard_data()
{
    // The parts that fail: the beverage is stopped as failed on the simulated board, the snack fails on the
    // attached machine.
    QTest::addColumn<bool>("beverageFails");
    QTest::addColumn<bool>("snackFails");
    // erogationFailed per part, in the order the parts started.
    QTest::addColumn<QList<int>>("failedPerPart");
    QTest::newRow("both delivered") << false << false << QList<int> { 0, 0 };
    // The machine announces a later part's failure only as a failure to show: still that part's own report.
    QTest::newRow("snack fails") << false << true << QList<int> { 0, 1 };
    QTest::newRow("both fail") << true << true << QList<int> { 1, 1 };
}

void TestBridgeStates::promotionEndedByTheBoard()
{
    QFETCH(bool, beverageFails);
    QFETCH(bool, snackFails);
    QFETCH(QList<int>, failedPerPart);
    MultiMachines::SlaveMachinesManager *const slaves = attachSlave();
    QVERIFY(slaves);
    bridgestates::SoldBeverage sold;
    bridgestates::AttachedSnack attached;
    Promotion promotion;
    promotion.setName(QStringLiteral("Duo"));
    promotion.setDbId(920);
    promotion.setItemNumber(32);
    promotion.setIsAvailable(true);
    promotion.setFirstProductType(Product::BeverageType);
    promotion.setFirstProductId(sold.beverage.dbId());
    promotion.setSecondProductType(Product::SnackType);
    promotion.setSecondProductId(attached.snack.dbId());
    Configuration *const configuration = m_environment->gui().configuration();
    QVERIFY(configuration);
    configuration->addProduct(&sold.beverage);
    configuration->addProduct(&attached.snack);
    configuration->addProduct(&promotion);
    // The configuration holds the products only for this case: the group is read again afterwards.
    auto const reread = qScopeGuard([this] { QVERIFY(m_environment->loadSecondGroup()); });
    bridge::misc::States states(nullptr);
    bridgestates::SignalLog log(&states);
    // Each part as it starts: the kind the selection dispenses, the promotion and snack flags.
    QStringList parts;
    connect(&states, &States::erogationStarted, &states, [&parts, &states, this, slaves, beverageFails, snackFails] {
        States::Status const status = states.status();
        parts.append(QStringLiteral("%1 %2 %3")
                         .arg(int(selection()->currentDispensingType()))
                         .arg(*status.promotionDispensing ? "promotion" : "-")
                         .arg(*status.snackDispensing ? "snack" : "-"));
        if (parts.size() == 1 && beverageFails)
            QTimer::singleShot(0, machine(), [this] { machine()->stopErogationWithFailedMessage(); });
        if (parts.size() == 2 && snackFails)
            QTimer::singleShot(0, slaves, [slaves] { slaves->simulateErogationFailure(); });
    });
    QSignalSpy selectionReset(machine(), &Machine::resetSelectedColdProduct);
    TimerScale::setFactor(0.1);
    selection()->setSelectedProduct(&promotion);
    QCOMPARE(selection()->selectedProduct(), &promotion);
    QCOMPARE(configuration->productAccessor()->productById(attached.snack.dbId()), &attached.snack);
    QVERIFY(attached.snack.isAvailable());
    // The beverage on the simulated board, then the snack on the attached machine.
    selection()->buySelectedProduct();
    bool const ended = QTest::qWaitFor([&log] { return log.names.count(QStringLiteral("erogationDone")) == 2; }, 60000);
    TimerScale::setFactor(1);
    QVERIFY2(ended, qPrintable(log.names.join(' ')));
    QCOMPARE(parts,
        QStringList({ QStringLiteral("%1 promotion -").arg(int(Product::BeverageType)),
            QStringLiteral("%1 promotion -").arg(int(Product::SnackType)) }));
    QTest::qWait(5);
    QList<int> failed;
    for (QString const &name : qAsConst(log.names)) {
        if (name == QLatin1String("erogationStarted"))
            failed.append(0);
        else if (name == QLatin1String("erogationFailed") && !failed.isEmpty())
            ++failed.last();
    }
    QVERIFY2(failed == failedPerPart, qPrintable(log.names.join(' ')));
    // Only a delivered snack is taken from the product compartment, after its own end.
    QCOMPARE(log.names.count(QStringLiteral("takeTheProduct")), snackFails ? 0 : 1);
    if (!snackFails)
        QCOMPARE(log.names.indexOf(QStringLiteral("takeTheProduct")),
            log.names.lastIndexOf(QStringLiteral("erogationDone")) + 1);
    QTRY_COMPARE_WITH_TIMEOUT(states.status().erogationState, ErogationState::Idle, 5000);
    QVERIFY(!*states.status().promotionDispensing);
    QVERIFY(!log.names.contains("never"));
    QTRY_COMPARE_WITH_TIMEOUT(selectionReset.count(), 1, 10000);
}

void TestBridgeStates::jugCyclesFlagged()
{
    bridgestates::SoldBeverage sold;
    sold.beverage.setJugEnabled(true);
    sold.beverage.setJugDefaultValue(true);
    sold.beverage.setCurrentNumberOfCycles(3);
    bridge::misc::States states(nullptr);
    bridgestates::SignalLog log(&states);
    // The flag as each cycle starts, and the cycle the selection counts then.
    QList<QPair<bool, int>> atStart;
    connect(&states, &States::erogationStarted, &states, [&atStart, &states, this] {
        atStart.append({ *states.status().multipleDispensing, selection()->jugCount() });
    });
    TimerScale::setFactor(0.1);
    selection()->setSelectedProduct(&sold.beverage);
    // On every way out, a failed check too: the selection never keeps this test's beverage past its end.
    auto const release = qScopeGuard([this] {
        TimerScale::setFactor(1);
        selection()->resetSelectedProduct();
    });
    QVERIFY(selection()->isJugBeverage());
    // Bought as the customer pages buy it: payment approves each cycle.
    selection()->buySelectedProduct();
    bool const ended
        = QTest::qWaitFor([&log] { return log.names.contains(QStringLiteral("erogationDoneCupRemoved")); }, 60000);
    TimerScale::setFactor(1);
    QVERIFY2(ended, qPrintable(log.names.join(' ')));
    QCOMPARE(atStart, (QList<QPair<bool, int>> { { true, 1 }, { true, 2 }, { true, 3 } }));
    QVERIFY2(log.names.count(QStringLiteral("erogationDone")) == 3, qPrintable(log.names.join(" ")));
    // The jug over, the flag drops with the next status.
    QTRY_COMPARE_WITH_TIMEOUT(states.status().erogationState, ErogationState::Idle, 5000);
    QVERIFY(!*states.status().multipleDispensing);
}

void TestBridgeStates::preDispensingStepFlagged()
{
    Configuration *const configuration = m_environment->gui().configuration();
    QVERIFY(configuration);
    // The machine heats only the mixers of its own configuration: one of its pumps, a soluble one on mixer 1
    // here, serves the beverage's step. The group is read again afterwards.
    auto const reread = qScopeGuard([this] { QVERIFY(m_environment->loadSecondGroup()); });
    QList<Pump *> const pumps = configuration->physicalMachine()->pumps();
    QVERIFY(!pumps.isEmpty());
    Pump *const mixerPump = pumps.first();
    mixerPump->setCycle(Pump::SolubWithSolubBoilerCycle);
    mixerPump->setMixerPhysicalOutput(InputsOutputs::IOMixer1);
    QVERIFY(gHardwareEnv->actuatorBoardIO(InputsOutputs::IOMixer1) != InputsOutputs::NoInput);
    AbstractErogationProtocol *const protocol = machine()->erogationProtocol();
    QVERIFY(protocol);
    emit protocol->eventConfigurationChanged();
    // Heating on before a hot selection.
    configuration->machineSettings()->setBoostInstantType(MachineSettings::BoostOffInstant);
    configuration->serializedSetting(QString::fromLatin1(configsettings::PreDeliveringSettings))
        ->setValue(QString::fromLatin1(configsettings::hotWaterHeating), true);
    QVERIFY(configuration->machineSettings()->hotWaterHeating());
    // A small first hot drink on that mixer, no cup at the outlet: a heating step comes before it.
    bridgestates::SoldBeverage sold(mixerPump, 40);
    bridge::misc::States states(nullptr);
    bridgestates::SignalLog log(&states);
    // The flag as each dispensing starts and ends, against the machine's own.
    QStringList flags;
    auto const record = [&flags, &states, this](QString const &event) {
        flags.append(QStringLiteral("%1 %2 %3")
                         .arg(event)
                         .arg(*states.status().preDispensingStep ? "pre" : "-")
                         .arg(machine()->erogationManager()->isDoingPreDispensing() ? "pre" : "-"));
    };
    connect(&states, &States::erogationStarted, &states, [record] { record(QStringLiteral("started")); });
    connect(&states, &States::erogationDone, &states, [record] { record(QStringLiteral("done")); });
    TimerScale::setFactor(0.1);
    selection()->setSelectedProduct(&sold.beverage);
    selection()->buySelectedProduct();
    bool const ended = QTest::qWaitFor(
        [&log] {
            return log.names.count(QStringLiteral("erogationDone")) == 2
                && log.names.contains(QStringLiteral("erogationDoneCupRemoved"));
        },
        60000);
    TimerScale::setFactor(1);
    QVERIFY2(ended, qPrintable(log.names.join(' ') + " | " + flags.join(", ")));
    // The heating step, then the beverage; only the step is flagged, at its start and its end.
    QStringList const interfaceEvents
        = log.names.filter(QRegularExpression(QStringLiteral("^erogation|^takeTheProduct")));
    QCOMPARE(interfaceEvents,
        QStringList({ "erogationStarted", "erogationDone", "erogationStarted", "erogationTakeCup", "erogationDone",
            "erogationDoneCupRemoved" }));
    QCOMPARE(flags, QStringList({ "started pre pre", "done pre pre", "started - -", "done - -" }));
    QTRY_COMPARE_WITH_TIMEOUT(states.status().erogationState, ErogationState::Idle, 5000);
    QVERIFY(!*states.status().preDispensingStep);
    QVERIFY(!log.names.contains("never"));
    selection()->resetSelectedProduct();
}

void TestBridgeStates::clearingAfterDone()
{
    bridge::misc::States states(nullptr);
    play(QStringLiteral("ST"));
    std::vector<ErogationState> seenByMachineReceiver;
    std::vector<ErogationState> seenByInterfaceReceiver;
    connect(machine(), &Machine::erogationDone, &states,
        [&] { seenByMachineReceiver.push_back(states.status().erogationState); });
    connect(&states, &States::erogationDone, &states,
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
    std::unique_ptr<Product> const product = bridgestates::productOfKind(kind);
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

void TestBridgeStates::taskWithoutManagerIsCanceled()
{
    bridge::misc::States states(nullptr);
    LogCatcher catcher;
    int runs = 0;
    int cancels = 0;
    {
        // A process without the core environment has no configuration manager to queue on.
        CoreEnvironment *const environment = gCoreEnv;
        gCoreEnv = nullptr;
        auto const restore = qScopeGuard([environment] { gCoreEnv = environment; });
        states.addConfigurationTask([&runs] { ++runs; }, [&cancels] { ++cancels; });
    }
    QCOMPARE(cancels, 0);
    QTRY_COMPARE(cancels, 1);
    QCOMPARE(catcher.count(
                 QStringLiteral("No configuration manager: the configuration task is canceled"), LogLevel::Warning),
        1);
    m_environment->gui().manager()->showTaskRunner();
    QTest::qWait(300);
    QCOMPARE(runs, 0);
    QCOMPARE(cancels, 1);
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
