/*
 * Runs the coffee-to-go board over CAN in two phases. init() arms a short timer that starts an
 * initialiser; when that reports success it is dropped and the bus signals are connected, so board
 * frames and send answers are handled here only from the first success on. Vends, door, hatch and
 * fan go through the vending manager, while the failure reset is sent from here and tracked in
 * m_lastCommand until a board report, a send error or a timeout ends the wait. stopListening() is
 * final, since nothing sets m_listening back to true.
 */
#include "coffeetogo/CoffeeToGoModule.h"

#include "LogFormatter.h"
#include "TimerScale.h"
#include "canbus/CanBus.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "coffeetogo/CoffeeToGoInitializer.h"
#include "coffeetogo/CoffeeToGoProtocol.h"
#include "coffeetogo/CoffeeToGoVendingManager.h"

#include <tuple>

namespace CoffeeToGoMachine {

namespace coffeetogomodule {

// Both values repeat CommandManagement and SubBoardFailure from CoffeeToGoProtocol.cpp, so a
// change there has to be made here too.
int const CommandManagement = 97;
int const SubBoardFailure = 3;
int const ResetWaiting = 2;

} // namespace coffeetogomodule

CoffeeToGoModule::CoffeeToGoModule(QObject *parent)
    : AbstractCoffeeToGo(parent)
    , m_pVendingManager(new CoffeeToGoVendingManager(this))
    , m_pProtocol(new CoffeeToGoProtocol(this))
    , m_pCanDispatchRule(new CanDispatchRule(this))
    , m_pCanBus(CanBus::instance())
    , m_canBusNode(CanZt::ChannelCoffeeToGo)
{
    setVendingManager(m_pVendingManager);
    connect(m_pVendingManager, &AbstractCoffeeToGoVendingManager::vendSucceeded, this,
        &CoffeeToGoModule::onErogationSucceeded);
    connect(
        m_pVendingManager, &AbstractCoffeeToGoVendingManager::vendFailed, this, &CoffeeToGoModule::onErogationFailed);
    connect(
        m_pVendingManager, &AbstractCoffeeToGoVendingManager::vendRetried, this, &CoffeeToGoModule::onErogationRetried);
    connect(m_pVendingManager, &AbstractCoffeeToGoVendingManager::communicationError, this,
        &AbstractCoffeeToGo::communicationError);
    // The base signal is passed on as this class's own signal of the same name, which is the one
    // the property notifies with.
    connect(this, &AbstractCoffeeToGo::coffeeToGoMainBoardVersionChanged, this,
        &CoffeeToGoModule::coffeeToGoMainBoardVersionChanged);
    m_startTimer.setSingleShot(true);
    connect(&m_startTimer, &QTimer::timeout, this, &CoffeeToGoModule::startCoffeeToGoMachineInitializer);
    m_resetTimer.setSingleShot(true);
    connect(&m_resetTimer, &QTimer::timeout, this, [this] {
        LogFormatter(LogLevel::Warning).log(Log::CoffeeToGoMachine)
            << "CoffeeToGoModule: No failure report after the reset, resets accepted again";
        m_lastCommand = -1;
    });
    // The rule admits frames by source address and leaves the command open. It is registered with
    // the bus now, but its messageMatched signal stays unconnected until onInitSucceeded().
    m_pCanDispatchRule->setObjectName(QStringLiteral("CoffeeToGoModule dispatcher"));
    m_pCanDispatchRule->setSourceAddressList(CanZt::Address::coffeeToGoBoard());
    m_pCanDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_pCanDispatchRule->setCommandsRule(CanDispatchRule::RuleAny);
    m_pCanBus->addDispatchRule(m_pCanDispatchRule);
    m_ruleAdded = true;
}

CoffeeToGoModule::~CoffeeToGoModule()
{
    if (m_pInitializer)
        m_pInitializer->deleteLater();
    // hasInstance() is asked first so that teardown does not call instance() on a bus that is
    // gone, and the comparison makes sure the rule is taken from the bus it was added to.
    if (m_ruleAdded && CanBus::hasInstance() && CanBus::instance() == m_pCanBus)
        // Stopping: a rule the bus no longer holds is logged by the bus.
        std::ignore = m_pCanBus->removeDispatchRule(m_pCanDispatchRule);
}

QObject *CoffeeToGoModule::coffeeToGoMachineInitializer() const { return m_pInitializer; }

// m_listening drops first, so an init() or a reset request made from here on returns at once. The
// timers stop next, because either could otherwise still fire into this object.
void CoffeeToGoModule::stopListening()
{
    m_listening = false;
    m_startTimer.stop();
    m_resetTimer.stop();
    if (m_pInitializer) {
        // The signals are cut before the initialiser is told to stop, so nothing it emits while
        // stopping can reach the onInit slots.
        disconnect(m_pInitializer, nullptr, this, nullptr);
        m_pInitializer->stopListening();
    }
    m_pVendingManager->stopListening();
    disconnect(m_pCanDispatchRule, nullptr, this, nullptr);
    disconnect(&m_canBusNode, nullptr, this, nullptr);
    if (m_ruleAdded && CanBus::hasInstance() && CanBus::instance() == m_pCanBus)
        // Stopping: a rule the bus no longer holds is logged by the bus.
        std::ignore = m_pCanBus->removeDispatchRule(m_pCanDispatchRule);
    m_ruleAdded = false;
}

// Stays false during the start delay, when the initialiser exists but has not started, and is
// false again once it has been dropped.
bool CoffeeToGoModule::isInitializationStarted() const { return m_pInitializer && m_pInitializer->isStarted(); }

// Repeated calls do nothing while a start is pending or running. After success or failure the
// initialiser is gone, so the next call builds a new one and runs the whole sequence again.
void CoffeeToGoModule::init()
{
    if (!m_listening)
        return;
    if (!m_pInitializer) {
        m_pInitializer = new CoffeeToGoInitializer(this);
        connect(m_pInitializer, &CoffeeToGoInitializer::initializationDone, this, &CoffeeToGoModule::onInitSucceeded);
        connect(m_pInitializer, &CoffeeToGoInitializer::initializationFailed, this, &CoffeeToGoModule::onInitFailed);
        connect(m_pInitializer, &CoffeeToGoInitializer::initializationStarted, this, &CoffeeToGoModule::onInitStart);
    }
    // Also while its start is still pending: one start per initialiser.
    if (m_pInitializer->isStarted() || m_startTimer.isActive())
        return;
    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine) << "Start initialization of CoffeeToGo module";
    m_startTimer.start(TimerScale::scaled(InitializerStartDelayMs));
}

void CoffeeToGoModule::startCoffeeToGoMachineInitializer()
{
    if (m_pInitializer)
        m_pInitializer->start();
}

void CoffeeToGoModule::onInitStart() { AbstractCoffeeToGo::onInitStart(); }

// Called from slots that the initialiser's own signals run, so a plain delete would destroy the
// emitter in the middle of its emission; deleteLater() waits for the event loop. Clearing the
// pointer lets init() create a new one.
void CoffeeToGoModule::dropInitializer()
{
    if (!m_pInitializer)
        return;
    disconnect(m_pInitializer, nullptr, this, nullptr);
    m_pInitializer->deleteLater();
    m_pInitializer = nullptr;
}

void CoffeeToGoModule::onInitSucceeded()
{
    AbstractCoffeeToGo::onInitSucceeded();
    dropInitializer();
    // The rule and the node outlive each initialiser, and a reinitialisation passes here again.
    // Without Qt::UniqueConnection every frame and answer would then be handled twice.
    connect(m_pCanDispatchRule, &CanDispatchRule::messageMatched, this, &CoffeeToGoModule::onMessageReceived,
        Qt::UniqueConnection);
    connect(&m_canBusNode, &CanBusNode::answerError, this, &CoffeeToGoModule::onAnswerReceived, Qt::UniqueConnection);
    connect(&m_canBusNode, &CanBusNode::answerAcknowledged, this, &CoffeeToGoModule::onAnswerReceived,
        Qt::UniqueConnection);
    m_pVendingManager->init();
}

// Makes no connections: after a failed first attempt board frames stay unhandled here, while those
// connected by an earlier success remain so.
void CoffeeToGoModule::onInitFailed()
{
    AbstractCoffeeToGo::onInitFailed();
    dropInitializer();
}

bool CoffeeToGoModule::isSelectionAvailable(int selectionNumber, bool isLid) const
{
    if (!isInitialized()) {
        LogFormatter(LogLevel::Debug).log(Log::CoffeeToGoMachine)
            << "Can't check if selection in available on a non inialialized CoffeeToGo module. Aborting !";
        return false;
    }
    // For a lid the selection number plays no part in the answer.
    if (isLid)
        return isLidAvailable();
    return AbstractCoffeeToGo::isSelectionAvailable(selectionNumber);
}

// The two refusals differ on purpose of the caller's state: without initialisation erogationFailed
// is emitted, but during a running vend only false is returned, because the signal would read as
// the failure of that vend.
bool CoffeeToGoModule::erogateSelection(bool isLid, LidErogationMode lidErogationMode,
    AbstractCoffeeToGo::LidsNumber lidNumber, int selection, int settlingTime, int fanTime)
{
    if (!isInitialized()) {
        LogFormatter(LogLevel::Warning).log(Log::CoffeeToGoMachine)
            << "virtual bool CoffeeToGoMachine::CoffeeToGoModule::erogateSelection(bool, "
               "CoffeeToGoMachine::LidErogationMode, CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber, int, int, "
               "int)"
            << "Can't erogate a selection since the CoffeeToGo module is not initialized yet.";
        emit erogationFailed();
        return false;
    }
    // The running vend keeps its flag: the refusal is the vending manager's.
    if (isErogating() || m_pVendingManager->isRunning()) {
        LogFormatter(LogLevel::Warning).log(Log::CoffeeToGoMachine)
            << "CoffeeToGoModule: A vend is already running, request refused";
        return false;
    }
    return startVend(isLid, lidErogationMode, lidNumber, selection, settlingTime, fanTime);
}

void CoffeeToGoModule::onErogationRetried(int idSelection) { retryOnNextSpiral(idSelection); }

// Unlike a vend, the door, hatch and fan commands are passed on without an isInitialized() test
// here; the result is the vending manager's.
bool CoffeeToGoModule::openDoorCoffeeToGoModule(int openDoorTime)
{
    return m_pVendingManager->openDoorCoffeeToGoModule(openDoorTime);
}

bool CoffeeToGoModule::openCoffeeToGoModuleHatchWithDelay(int delayTime)
{
    return m_pVendingManager->openCoffeeToGoModuleHatchWithDelay(delayTime);
}

bool CoffeeToGoModule::switchFanOnCoffeeToGo() { return m_pVendingManager->switchFanOnCoffeeToGo(); }

bool CoffeeToGoModule::switchFanOffCoffeeToGo() { return m_pVendingManager->switchFanOffCoffeeToGo(); }

// Allows one reset at a time. True means the frame was handed to the bus, not that the board has
// cleared anything.
bool CoffeeToGoModule::sendCoffeeToGoResetFailure()
{
    if (m_lastCommand == coffeetogomodule::ResetWaiting || !m_listening)
        return false;
    QList<CanMessage *> messages = m_pProtocol->encodeCoffeeToGoResetFailure();
    if (messages.isEmpty() || !m_pCanBus->send(messages, &m_canBusNode))
        return false;
    // Set only after the bus took the frame, so a refused send leaves no wait behind and can be
    // repeated at once.
    m_lastCommand = coffeetogomodule::ResetWaiting;
    m_resetTimer.start(TimerScale::scaled(ResetFailureTimeoutMs));
    return true;
}

// An answer type below SendingError keeps the wait running, because delivery alone does not end
// it: the board's failure report does. The comparison depends on the order of the CanAnswer types.
void CoffeeToGoModule::onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage> message)
{
    Q_UNUSED(message)
    // The node sends nothing but the reset: a reset that never reached the board ends the wait.
    if (m_lastCommand != coffeetogomodule::ResetWaiting || answer.type() < CanAnswer::SendingError)
        return;
    m_resetTimer.stop();
    m_lastCommand = -1;
}

void CoffeeToGoModule::onMessageReceived(QSharedPointer<const CanMessage> message)
{
    if (!message || message->sourceAddress() != CanZt::Address::coffeeToGoBoard())
        return;
    // Decoding comes first, so reported failure bits reach the manager before the next reset is
    // accepted.
    m_pProtocol->decodeCoffeeToGoManagementMessage(message);
    // A report is not matched to the reset that asked for it: whichever failure report arrives
    // first ends the wait. A frame with command 97 and sub-command 3 does so, while a power-on
    // frame (93) leaves the timer running.
    if (m_lastCommand == coffeetogomodule::ResetWaiting && message->command() == coffeetogomodule::CommandManagement
        && m_pProtocol->commandFromMessage(message) == coffeetogomodule::SubBoardFailure) {
        m_resetTimer.stop();
        m_lastCommand = -1;
    }
}

} // namespace CoffeeToGoMachine
