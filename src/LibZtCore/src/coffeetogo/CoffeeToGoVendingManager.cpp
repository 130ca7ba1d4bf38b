#include "coffeetogo/CoffeeToGoVendingManager.h"

#include "HardwareEnvironment.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "canbus/CanBus.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "coffeetogo/CoffeeToGoProtocol.h"
#include "coreenvironment/CoreEnvironment.h"

#include <tuple>

namespace CoffeeToGoMachine {

namespace coffeetogovendingmanager {

int const CommandSpiralResult = 69;
int const CommandLidResult = 95;

// The simulated success needs no unit: a board build must not report a vend it never made.
bool simulationAllowed() { return !gHardwareEnv || gHardwareEnv->platform() != HardwareEnvironment::PlatformBoard; }

} // namespace coffeetogovendingmanager

QList<int> const CoffeeToGoVendingManager::s_acceptedCommands { 69, 95, 97 };

CoffeeToGoVendingManager::CoffeeToGoVendingManager(QObject *parent)
    : AbstractCoffeeToGoVendingManager(parent)
    , m_pCanDispatchRule(new CanDispatchRule(this))
    , m_pCanBus(CanBus::instance())
    , m_canBusNode(CanZt::ChannelCoffeeToGo)
    , m_pProtocol(new CoffeeToGoProtocol(this))
{
    m_simulatedSuccess.setSingleShot(true);
    connect(&m_simulatedSuccess, &QTimer::timeout, this, &CoffeeToGoVendingManager::vendSucceeded);
}

CoffeeToGoVendingManager::~CoffeeToGoVendingManager()
{
    if (m_ruleAdded && CanBus::hasInstance() && CanBus::instance() == m_pCanBus)
        // Stopping: a rule the bus no longer holds is logged by the bus.
        std::ignore = m_pCanBus->removeDispatchRule(m_pCanDispatchRule);
}

void CoffeeToGoVendingManager::init()
{
    LogFormatter(LogLevel::Debug).log(Log::CoffeeToGoMachine)
        << "void CoffeeToGoMachine::CoffeeToGoVendingManager::init()";
    using V = CoffeeToGoVendingManager;
    using A = AbstractCoffeeToGoVendingManager;
    connect(this, &A::vendFailed, this, &V::stop, Qt::UniqueConnection);
    connect(this, &A::vendSucceeded, this, &V::stop, Qt::UniqueConnection);
    connect(this, &A::rotationSelectionsVendSucceded, this, &V::stop, Qt::UniqueConnection);
    connect(this, &A::rotationSelectionsVendFailed, this, &V::stop, Qt::UniqueConnection);
    connect(this, &A::rotationSelectionsVendSucceded, this, &A::onErogationRotationSelectionsSucceeded,
        Qt::UniqueConnection);
    connect(
        this, &A::rotationSelectionsVendFailed, this, &A::onErogationRotationSelectionsFailed, Qt::UniqueConnection);

    m_pCanDispatchRule->setObjectName(QStringLiteral("CoffeeToGoVendingManager dispatcher"));
    m_pCanDispatchRule->setSourceAddressList(CanZt::Address::coffeeToGoBoard());
    m_pCanDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_pCanDispatchRule->setCommandsRule(CanDispatchRule::RuleAny);
    if (!m_ruleAdded && m_listening) {
        m_pCanBus->addDispatchRule(m_pCanDispatchRule);
        m_ruleAdded = true;
    }
    connect(m_pCanDispatchRule, &CanDispatchRule::messageMatched, this, &V::onMessageReceived, Qt::UniqueConnection);
    connect(&m_canBusNode, &CanBusNode::answerAcknowledged, this, &V::onAnswerReceived, Qt::UniqueConnection);
    connect(&m_canBusNode, &CanBusNode::answerError, this, &V::onAnswerReceived, Qt::UniqueConnection);

    connect(&m_sequenceTimer, &QTimer::timeout, this, &V::onSequenceTimeOut, Qt::UniqueConnection);
    m_sequenceTimer.setInterval(TimerScale::scaled(SequenceTimeoutMs));
    m_sequenceTimer.setSingleShot(true);
}

void CoffeeToGoVendingManager::stopListening()
{
    m_listening = false;
    m_running = false;
    m_sequenceTimer.stop();
    m_simulatedSuccess.stop();
    disconnect(m_pCanDispatchRule, nullptr, this, nullptr);
    disconnect(&m_canBusNode, nullptr, this, nullptr);
    if (m_ruleAdded && CanBus::hasInstance() && CanBus::instance() == m_pCanBus)
        // Stopping: a rule the bus no longer holds is logged by the bus.
        std::ignore = m_pCanBus->removeDispatchRule(m_pCanDispatchRule);
    m_ruleAdded = false;
}

void CoffeeToGoVendingManager::start()
{
    m_running = true;
    m_sequenceTimer.start(TimerScale::scaled(SequenceTimeoutMs));
}

void CoffeeToGoVendingManager::stop()
{
    m_running = false;
    m_sequenceTimer.stop();
}

bool CoffeeToGoVendingManager::startVendSequence(bool isLid, LidErogationMode lidErogationMode,
    AbstractCoffeeToGo::LidsNumber lidNumber, int selection, int settlingTime, int fanTime,
    CoffeeToGoSpiralsGroup *firstAvailableSpiralGroup, QList<int> spiralsListForRotationSelections)
{
    // The running vend keeps its guard: the board may still deliver it.
    if (m_running) {
        LogFormatter(LogLevel::Warning).log(Log::CoffeeToGoMachine)
            << "CoffeeToGoVendingManager: A vend is already running, request refused";
        return false;
    }
    if (!m_listening)
        return false;
    start();
    setIsLid(isLid);
    setSettlingTimeCurrentSelection(settlingTime);
    SelectionType selectionType = SelectionTypeSpiral;
    if (isLid) {
        LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine) << "Lid Erogation";
        setSpiralsGroupForRotationSelections(nullptr);
        setIdSpiralsForRotationSelections({});
        setIdSelection(selection);
        selectionType = SelectionTypeLid;
    } else {
        int spiral = selection;
        if (firstAvailableSpiralGroup && !spiralsListForRotationSelections.isEmpty()) {
            spiral = spiralsListForRotationSelections.first();
            LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
                << "CoffeeToGoVendingManager: Starting vend sequence of spiral selection with rotation selections "
                   "enabled and a spirals group is available. Erogation of"
                << QString::number(spiral + 10) << "spriral, settlingTime" << QString::number(settlingTime)
                << ", fanTime" << QString::number(fanTime);
            setSpiralsGroupForRotationSelections(firstAvailableSpiralGroup);
            setIdSpiralsForRotationSelections(spiralsListForRotationSelections);
        } else {
            LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
                << "CoffeeToGoVendingManager: Starting vend sequence of spiral selection with rotation selections "
                   "not enabled or no spirals group is available. Erogation of"
                << QString::number(selection + 10) << "selection, settlingTime" << QString::number(settlingTime)
                << ", fanTime" << QString::number(fanTime);
            setSpiralsGroupForRotationSelections(nullptr);
            setIdSpiralsForRotationSelections({});
        }
        setIdSelection(spiral);
    }
    QList<CanMessage *> messages = m_pProtocol->encodeCoffeeToGoRequestSelection(
        selectionType, lidErogationMode, lidNumber, idSelection(), settlingTime, fanTime);
    // A request that never left must not hold the unit until the guard ends it.
    bool sent = false;
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine)
            << "CoffeeToGoVendingManager: Failed to encode the selection request. Vend failed !";
    } else if (gCoreEnv && gCoreEnv->isSimulatingActuatorBoard()) {
        qDeleteAll(messages);
        if (coffeetogovendingmanager::simulationAllowed()) {
            m_simulatedSuccess.start(TimerScale::scaled(SimulatedVendMs));
            return true;
        }
        LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine)
            << "CoffeeToGoVendingManager: CAN bus simulation is refused on the board. Vend failed !";
    } else {
        sent = m_pCanBus->send(messages, &m_canBusNode);
        if (!sent)
            LogFormatter(LogLevel::Error).log(LogModules() | Log::CoffeeToGoMachine | Log::CanBus)
                << "CoffeeToGoVendingManager: Failed to send the selection request. Vend failed !";
    }
    if (!sent) {
        stop();
        emit vendFailed();
    }
    return sent;
}

bool CoffeeToGoVendingManager::send(QList<CanMessage *> messages)
{
    if (messages.isEmpty() || !m_listening) {
        qDeleteAll(messages);
        return false;
    }
    return m_pCanBus->send(messages, &m_canBusNode);
}

bool CoffeeToGoVendingManager::openDoorCoffeeToGoModule(int openDoorTime)
{
    return send(m_pProtocol->encodeCoffeeToGoOpenDoor(openDoorTime));
}

bool CoffeeToGoVendingManager::openCoffeeToGoModuleHatchWithDelay(int delayTime)
{
    return send(m_pProtocol->encodeCoffeeToGoDelayOpenHatch(delayTime));
}

bool CoffeeToGoVendingManager::switchFanOnCoffeeToGo() { return send(m_pProtocol->encodeCoffeeToGoSwitchFanOn()); }

bool CoffeeToGoVendingManager::switchFanOffCoffeeToGo() { return send(m_pProtocol->encodeCoffeeToGoSwitchFanOff()); }

void CoffeeToGoVendingManager::onMessageReceived(QSharedPointer<const CanMessage> message)
{
    if (!message || message->sourceAddress() != CanZt::Address::coffeeToGoBoard())
        return;
    int const command = message->command();
    if (!s_acceptedCommands.contains(command))
        return;
    if (command == coffeetogovendingmanager::CommandSpiralResult) {
        if (isLid())
            return;
        int const result = m_pProtocol->decodeCoffeeToGoSelectionSpiralResult(message);
        int const photocell = m_pProtocol->decodeCoffeeToGoSelectionPhotoState(message);
        bool const succeeded = (result == 1 && photocell != 2) || result == 3 || (result == 2 && photocell == 1);
        if (succeeded)
            checkRotationSelectionsActiveAndEmitVendSucceded();
        else
            checkRotationSelectionsActiveAndEmitVendFailed();
    } else if (command == coffeetogovendingmanager::CommandLidResult) {
        m_pProtocol->decodeCoffeeToGoSelectionLidState(message);
        if (!isLid())
            return;
        if (m_pProtocol->decodeCoffeeToGoSelectionLidResult(message))
            emit vendSucceeded();
        else
            emit vendFailed();
    }
}

void CoffeeToGoVendingManager::onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage> message)
{
    Q_UNUSED(message)
    if (answer.type() < CanAnswer::SendingError)
        return;
    LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine) << "Communication error or timeout. Vend failed !";
    bool const wasRunning = m_running;
    stop();
    // A lost door, hatch or fan frame after a vend is no failed vend.
    if (wasRunning)
        emit vendFailed();
    emit communicationError();
}

void CoffeeToGoVendingManager::onSequenceTimeOut()
{
    LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine) << "Vending sequence timed out ! Vend failed.";
    stop();
    emit vendFailed();
}

} // namespace CoffeeToGoMachine
