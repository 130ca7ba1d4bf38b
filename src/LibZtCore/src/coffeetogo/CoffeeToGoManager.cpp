/*
 * Owns the current coffee-to-go unit, real or simulated, and stands between it and the rest of the
 * machine. The board's power-on message creates a fresh unit and starts its initialisation; from
 * then on the unit's signals come back here and are turned into failures, vend outcomes and the
 * active state. Settings are stored here as well as passed on, so that a replacement unit starts
 * with the same values. Every change of unit goes through setCoffeeToGoMachine(), which silences
 * the old one, connects the new one and closes a vend that was cut short. Without a unit, queries
 * answer false and vend requests are refused.
 */
#include "coffeetogo/CoffeeToGoManager.h"

#include "LogFormatter.h"
#include "TimerScale.h"
#include "ZtAssert.h"
#include "canbus/CanBus.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "coffeetogo/CoffeeToGoModule.h"
#include "coffeetogo/CoffeeToGoProtocol.h"
#include "coffeetogo/CoffeeToGoSettings.h"
#include "coffeetogo/SimulationCoffeeToGo.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "product/CoffeeToGoProduct.h"

#include <QTimer>

#include <tuple>

namespace CoffeeToGoMachine {

namespace coffeetogomanager {

char const kAssertSource[] = "..\\..\\..\\src\\LibZtCore\\src\\coffeetogo\\coffeetogomanager";
// Gap between a failed vend and the erogationDone() that follows it, before scaling.
int const ErogationDoneAfterFailureMs = 2000;
// Used in both directions: it marks the request awaiting an answer, and it is the command
// handleMessage() accepts from the board.
int const PowerOnCommand = 93;

using FC = FailureCommonList;

} // namespace coffeetogomanager

using namespace coffeetogomanager;

CoffeeToGoManager::CoffeeToGoManager(QObject *parent)
    : DispensingInterface(parent)
    , m_pCanDispatchRule(new CanDispatchRule(this))
    , m_pCanBus(CanBus::instance())
    , m_canBusNode(CanZt::ChannelCoffeeToGo)
    , m_pProtocol(new CoffeeToGoProtocol(this))
{
    m_pCanDispatchRule->setObjectName(QStringLiteral("CoffeeToGoManager CAN dispatcher"));
    m_pCanDispatchRule->setSourceAddressList(CanZt::Address::coffeeToGoBoard());
    m_pCanDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_pCanDispatchRule->setCommandsRule(CanDispatchRule::RuleAny);
    // The rule stays registered for the manager's whole life, even while disabled; handleMessage()
    // checks m_enabled itself.
    m_pCanBus->addDispatchRule(m_pCanDispatchRule);
    makeConnections();
}

CoffeeToGoManager::~CoffeeToGoManager()
{
    // The bus may be gone before the manager at shutdown, so its existence is checked before it is
    // used.
    if (CanBus::hasInstance())
        // Stopping: a rule the bus no longer holds is logged by the bus.
        std::ignore = CanBus::instance()->removeDispatchRule(m_pCanDispatchRule);
}

void CoffeeToGoManager::makeConnections()
{
    // Connected to the manager's own signal, so a failure forwarded from the unit and one raised
    // in setCoffeeToGoMachine() get the same follow-up.
    connect(this, &CoffeeToGoManager::erogationFailed, this, &CoffeeToGoManager::onErogationFailed);
    connect(m_pCanDispatchRule, &CanDispatchRule::messageMatched, this, &CoffeeToGoManager::handleMessage);
    connect(&m_canBusNode, &CanBusNode::answerError, this, &CoffeeToGoManager::handleAnswer);
    connect(&m_canBusNode, &CanBusNode::answerAcknowledged, this, &CoffeeToGoManager::handleAnswer);
}

void CoffeeToGoManager::onErogationFailed()
{
    // A listener waiting for erogationDone() thus hears it after a failure too, only later; a
    // success emits it directly. With this as context, Qt drops the call if the manager is
    // destroyed in the meantime.
    QTimer::singleShot(TimerScale::scaled(ErogationDoneAfterFailureMs), this, [this] { emit erogationDone(); });
}

void CoffeeToGoManager::setEnabled(bool enabled)
{
    // Setting the same value again has no effect and emits nothing, so a repeated disable does not
    // reset the failures a second time.
    if (m_enabled == enabled)
        return;
    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
        << "CoffeeToGoManager" << (enabled ? "enabled" : "disabled");
    m_enabled = enabled;
    if (!enabled) {
        // The order matters. m_enabled is already false, so the activation check run here finds
        // the unit inactive; that check returns early once the unit is gone, so the unit must be
        // dropped last. Dropping it also fails a vend still in progress.
        disableCoffeeToGoMachine();
        resetCoffeeToGoMachineErrors();
        setCoffeeToGoMachine(nullptr);
    }
    emit enabledChanged();
}

void CoffeeToGoManager::disableCoffeeToGoMachine()
{
    if (!m_coffeeToGo)
        return;
    m_coffeeToGo->setIsInitialized(false);
    emit checkCoffeeToGoMachineActivation();
}

// The result says that a unit object is in place, not that it is initialised. Calling this again
// replaces the current unit.
bool CoffeeToGoManager::configureCoffeeToGoMachine()
{
    if (!m_enabled) {
        LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine)
            << "bool CoffeeToGoMachine::CoffeeToGoManager::configureCoffeeToGoMachine()"
            << "Can't configure a CoffeeToGo if the CoffeeToGoManager is not enabled !";
        return m_enabled;
    }
    if (gCoreEnv && gCoreEnv->isSimulatingCoffeeToGoProducts()) {
        auto *simulation = new SimulationCoffeeToGo(this);
        // Installed before init(), because installing connects the signals and passes the stored
        // settings; a signal sent during init() would otherwise go unheard.
        setCoffeeToGoMachine(simulation);
        simulation->init();
    } else {
        // The real unit initialises after the board's power-on message.
        setCoffeeToGoMachine(new CoffeeToGoModule(this));
    }
    return m_enabled;
}

// Has no effect when disabled or simulating, as the simulated unit is initialised directly in
// configureCoffeeToGoMachine() and needs no power-on request.
void CoffeeToGoManager::delayedCoffeeToGoInit()
{
    if (!m_enabled || (gCoreEnv && gCoreEnv->isSimulatingCoffeeToGoProducts()))
        return;
    QTimer::singleShot(TimerScale::scaled(PowerOnDelayMs), this, &CoffeeToGoManager::sendCoffeeToGoPowerOn);
}

void CoffeeToGoManager::sendCoffeeToGoPowerOn()
{
    char const signature[] = "void CoffeeToGoMachine::CoffeeToGoManager::sendCoffeeToGoPowerOn()";
    QList<CanMessage *> messages = m_pProtocol->encodeCoffeeToGoPowerOn();
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine)
            << signature << "Failed to encode CoffeeToGoPowerOnMachine command";
        return;
    }
    LogFormatter(LogLevel::Debug).log(Log::CoffeeToGoMachine)
        << "CoffeeToGoInitializer: Sending CoffeeToGoPowerOnMachine command";
    // The command is noted only if the bus took the messages; handleAnswer() ignores answers while
    // nothing is noted.
    if (m_pCanBus->send(messages, &m_canBusNode))
        m_lastCommand = PowerOnCommand;
    else
        LogFormatter(LogLevel::Error).log(LogModules() | Log::CoffeeToGoMachine | Log::CanBus)
            << signature << "Failed to send CoffeeToGoPowerOnMachine command";
}

// Only sends the power-on request. The present unit stays until the board's own power-on message
// arrives, and handleMessage() then replaces and initialises it.
void CoffeeToGoManager::reinitializeCoffeeToGoMachine()
{
    char const signature[] = "void CoffeeToGoMachine::CoffeeToGoManager::reinitializeCoffeeToGoMachine()";
    if (!m_enabled) {
        LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine)
            << signature << "Can't re-initialize CoffeeToGo machine because is not enabled !";
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine) << signature;
    sendCoffeeToGoPowerOn();
}

// Starts the unit already in place, such as one handleMessage() left uninitialised because
// initialisation was blocked. Does nothing without a unit.
void CoffeeToGoManager::initCoffeeToGoMachine()
{
    if (m_coffeeToGo)
        m_coffeeToGo->init();
}

void CoffeeToGoManager::handleAnswer(CanAnswer answser, QSharedPointer<const CanMessage> pMessage)
{
    if (m_lastCommand == -1)
        return;
    int const command = m_lastCommand;
    // Cleared at once, so one request is answered at most once: a second answer finds -1 and is
    // ignored.
    m_lastCommand = -1;
    Q_UNUSED(pMessage)
    // The node sends nothing but the power-on.
    if (command != PowerOnCommand || !m_coffeeToGo)
        return;
    QString const board = CanZt::Address::toString(CanZt::Address::coffeeToGoBoard());
    // An acknowledgement only clears the communication failure; creating and initialising the unit
    // waits for the board's power-on message. An answer that is neither acknowledgement nor
    // timeout changes nothing.
    if (answser.type() == CanAnswer::Acknowledged) {
        LogFormatter(LogLevel::Debug).log(Log::CoffeeToGoMachine)
            << "CoffeeToGoManager: CoffeeToGo machine" << board << "is up";
        emit failure(FC::FailureCoffeeToGoCommunicationFailed, false);
    } else if (answser.type() == CanAnswer::Timeout) {
        LogFormatter(LogLevel::Debug).log(Log::CoffeeToGoMachine)
            << "CoffeeToGoManager: Timeout received for configured CoffeeToGo machine" << board << "down.";
        setCoffeeToGoMachine(nullptr);
        onCommunicationError();
    }
}

void CoffeeToGoManager::handleMessage(QSharedPointer<const CanMessage> message)
{
    // While disabled, a power-on message creates no unit, so the board cannot bring one back after
    // setEnabled(false).
    if (!message || message->sourceAddress() != CanZt::Address::coffeeToGoBoard()
        || message->command() != PowerOnCommand || !m_enabled)
        return;
    char const signature[]
        = "void CoffeeToGoMachine::CoffeeToGoManager::handleMessage(QSharedPointer<const CanMessage>)";
    // Every accepted power-on message gets a new unit, even if one is working. State held by the
    // old object is lost, a vend in progress is reported as failed, and the stored settings are
    // applied to the new one.
    auto *module = new CoffeeToGoModule(this);
    // Comes before decoding, because the setters for module, lids and board version discard their
    // data while no unit is in place.
    setCoffeeToGoMachine(module);
    m_pProtocol->decodeCoffeeToGoInitMessage(message);
    // The unit stays installed but uninitialised, so initCoffeeToGoMachine() can start it later
    // without another power-on message.
    if (m_initialisationBlocked) {
        LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
            << signature << "CoffeeToGoManager: Initialization of CoffeeToGo delayed for AB initialization";
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
        << signature << "CoffeeToGoManager: Redo of CoffeeToGoInitializer";
    module->init();
}

// The single place where the unit changes; null just drops the current one. The manager takes care
// of deleting the old unit, so callers must not keep using a pointer to it.
void CoffeeToGoManager::setCoffeeToGoMachine(AbstractCoffeeToGo *coffeeToGoMachine)
{
    // Read before the swap, since afterwards m_coffeeToGo is the new unit and can no longer tell.
    // If the old unit was vending, erogationFailed() goes out as the last step, and
    // erogationDone() follows 2000 ms later before scaling.
    bool const vendCutShort = m_coffeeToGo && m_coffeeToGo->isErogating();
    if (m_coffeeToGo) {
        LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine) << "Dropping previous CoffeeToGo machine";
        // This may run inside one of the unit's own signals: it goes quiet now and is deleted later.
        disconnect(m_coffeeToGo, nullptr, this, nullptr);
        // Runs after the disconnect, so whatever the unit emits while stopping no longer reaches
        // the manager.
        m_coffeeToGo->stopListening();
        m_coffeeToGo->deleteLater();
    }
    m_coffeeToGo = coffeeToGoMachine;
    // Also emitted with null when the unit is dropped. For a new unit it comes before the
    // connections and settings below, so a listener must not expect those values yet.
    emit coffeeToGoMachineDetected(m_coffeeToGo);
    if (m_coffeeToGo) {
        // Connected before the settings are applied, so changes that they cause in the unit are
        // already heard here.
        connectCoffeeToGoMachine(m_coffeeToGo);
        m_coffeeToGo->setOpenDoorTime(m_openDoorTime);
        m_coffeeToGo->setFanTime(m_fanTime);
        m_coffeeToGo->setRotationSelectionEnabled(m_rotationSelectionEnabled);
        m_coffeeToGo->setSpiralsGroups(m_spiralsGroups);
    }
    // No outcome would ever come for a vend of the dropped unit: the machine and payment must hear one.
    if (vendCutShort)
        emit erogationFailed();
}

void CoffeeToGoManager::connectCoffeeToGoMachine(AbstractCoffeeToGo *coffeeToGoMachine)
{
    if (!coffeeToGoMachine) {
        printAssertMsg("coffeeToGoMachine != nullptr", "NULL coffeeToGoMachine !", kAssertSource, __LINE__);
        return;
    }
    using A = AbstractCoffeeToGo;
    using M = CoffeeToGoManager;
    // This link joins the manager to itself and so outlives each unit. Without the unique flag,
    // every new unit would add another one, and after three units a single signal would run the
    // check three times. The links below start at the unit and go with it.
    connect(this, &M::checkCoffeeToGoMachineActivation, this, &M::onCheckCofffeeToGoMachineActivation,
        Qt::UniqueConnection);
    // Signal to signal: a change of the initialised flag goes through the same activation check as
    // the manager's own requests.
    connect(coffeeToGoMachine, &A::isInitializedChanged, this, &M::checkCoffeeToGoMachineActivation);
    connect(coffeeToGoMachine, &A::initializationSucceeded, this, &M::onCoffeeToGoMachineInitialized);
    connect(coffeeToGoMachine, &A::initializationFailed, this, &M::onCoffeeToGoInitializationFailed);
    connect(coffeeToGoMachine, &A::initializationStarted, this, &M::onCoffeeToGoInitializationStarted);
    // A failure is passed on as it is and gets its erogationDone() from onErogationFailed(),
    // whereas a success maps straight to erogationDone().
    connect(coffeeToGoMachine, &A::erogationFailed, this, &M::erogationFailed);
    connect(coffeeToGoMachine, &A::erogationSucceeded, this, &M::erogationDone);
    connect(coffeeToGoMachine, &A::isErogatingChanged, this, &M::isErogatingChanged);
    connect(coffeeToGoMachine, &A::communicationError, this, &M::onCommunicationError);
    connect(coffeeToGoMachine, &A::lidsStateChanged, this, &M::onLidsStateChanged);
    connect(coffeeToGoMachine, &A::selectionsStatusesChanged, this, &M::onCoffeeToGoSelectionsStatusesChanged);
}

// Stored even without a unit, and handed to the next one in setCoffeeToGoMachine(). The fan time,
// rotation flag and spiral groups below work the same way.
void CoffeeToGoManager::setOpenDoorTime(int openDoorTime)
{
    m_openDoorTime = openDoorTime;
    if (m_coffeeToGo)
        m_coffeeToGo->setOpenDoorTime(openDoorTime);
}

void CoffeeToGoManager::setFanTime(int fanTime)
{
    m_fanTime = fanTime;
    if (m_coffeeToGo)
        m_coffeeToGo->setFanTime(fanTime);
}

void CoffeeToGoManager::setRotationSelectionEnabled(bool enabled)
{
    m_rotationSelectionEnabled = enabled;
    if (m_coffeeToGo)
        m_coffeeToGo->setRotationSelectionEnabled(enabled);
}

void CoffeeToGoManager::setSpiralsGroups(QList<CoffeeToGoSpiralsGroup *> spiralsGroups)
{
    m_spiralsGroups = spiralsGroups;
    if (m_coffeeToGo)
        m_coffeeToGo->setSpiralsGroups(m_spiralsGroups);
}

// Includes the initialisation failure, which onCoffeeToGoInitializationStarted() raises instead of
// clearing. Used on disabling, so that no failure of a unit that is no longer wanted stays active.
void CoffeeToGoManager::resetCoffeeToGoMachineErrors()
{
    for (auto id : { FC::FailureCoffeeToGoCommunicationFailed, FC::FailureCoffeeToGoDoor,
             FC::FailureCoffeeToGoLidDispenser, FC::FailureCoffeeToGoTrapDoor, FC::FailureCoffeeToGoInit })
        emit failure(id, false);
}

// Unlike the open-door and fan times, this data is not stored: without a unit it is lost, and a
// later unit has to receive it again.
void CoffeeToGoManager::setCoffeeToGoModule(
    QList<int> const &trays, LidStates const &lidsStates, LidVersions const &lidsVersions)
{
    if (m_coffeeToGo)
        m_coffeeToGo->setModule(trays, lidsStates, lidsVersions);
}

void CoffeeToGoManager::setCoffeeToGoLidsState(LidStates const &lidsStates)
{
    if (m_coffeeToGo)
        m_coffeeToGo->setLidsStates(lidsStates);
}

void CoffeeToGoManager::setCoffeeToGoError(int failureBits)
{
    // Bit 0 stands for the trap door and bit 1 for the door. A value of 2 raises the door failure,
    // clears the trap door failure and leaves the hatch available; 3 raises both, 0 clears both.
    // Higher bits are ignored. The failures are reported even without a unit.
    emit failure(FC::FailureCoffeeToGoTrapDoor, (failureBits & 1) != 0);
    emit failure(FC::FailureCoffeeToGoDoor, (failureBits & 2) != 0);
    if (m_coffeeToGo)
        m_coffeeToGo->setHatchAvailabilityStatus(
            (failureBits & 1) ? AbstractCoffeeToGo::HatchIsNotAvailable : AbstractCoffeeToGo::HatchIsAvailable);
}

void CoffeeToGoManager::setCoffeeToGoSpiralEmpty(int spiral)
{
    if (m_coffeeToGo)
        m_coffeeToGo->setSpiralState(spiral, SpiralEmpty);
}

void CoffeeToGoManager::setCoffeeToGoSpiralError(int spiral)
{
    if (m_coffeeToGo)
        m_coffeeToGo->setSpiralState(spiral, SpiralError);
}

void CoffeeToGoManager::setCoffeeToGoMainBoardVersion(QString const &version)
{
    if (m_coffeeToGo)
        m_coffeeToGo->setCoffeeToGoMainBoardVersion(version);
}

// QObject::sender() is valid only inside a slot run by a signal, so a slot using this helper must
// not be called directly: it would get null, log a warning and stop.
AbstractCoffeeToGo *CoffeeToGoManager::senderModule(char const *signature)
{
    auto *module = qobject_cast<AbstractCoffeeToGo *>(sender());
    if (!module)
        LogFormatter(LogLevel::Warning).log(Log::CoffeeToGoMachine) << signature << "Unable to retrieve the sender !";
    return module;
}

void CoffeeToGoManager::onCoffeeToGoInitializationStarted()
{
    for (auto id : { FC::FailureCoffeeToGoCommunicationFailed, FC::FailureCoffeeToGoDoor,
             FC::FailureCoffeeToGoLidDispenser, FC::FailureCoffeeToGoTrapDoor })
        emit failure(id, false);
    // Stays raised during the whole initialisation; success and failure both clear it.
    emit failure(FC::FailureCoffeeToGoInit, true);
    emit checkCoffeeToGoMachineActivation();
}

void CoffeeToGoManager::onCoffeeToGoMachineInitialized()
{
    if (!senderModule("void CoffeeToGoMachine::CoffeeToGoManager::onCoffeeToGoMachineInitialized()"))
        return;
    // The failures are cleared before the activation check at the end, because that check asks the
    // machine whether blocking failures are active. With the order reversed, it could still see
    // the old ones.
    emit coffeeToGoInitialized();
    emit coffeeToGoInitialisationStatusChanged();
    emit failure(FC::FailureCoffeeToGoInit, false);
    emit failure(FC::FailureCoffeeToGoCommunicationFailed, false);
    emit checkCoffeeToGoMachineActivation();
}

void CoffeeToGoManager::onCoffeeToGoInitializationFailed()
{
    if (!senderModule("void CoffeeToGoMachine::CoffeeToGoManager::onCoffeeToGoInitializationFailed()"))
        return;
    emit coffeeToGoInitialisationStatusChanged();
    // The outcome is shown as a communication failure in place of the initialisation one, since
    // initialisation is no longer running. The unit itself is kept, unlike after a communication
    // error.
    emit failure(FC::FailureCoffeeToGoInit, false);
    emit failure(FC::FailureCoffeeToGoCommunicationFailed, true);
    emit checkCoffeeToGoMachineActivation();
}

void CoffeeToGoManager::onCommunicationError()
{
    LogFormatter(LogLevel::Warning).log(LogModules() | Log::CanBus | Log::CoffeeToGoMachine)
        << "CoffeeToGoManager: Communication error !";
    emit failure(FC::FailureCoffeeToGoCommunicationFailed, true);
    // Has to come before the unit is dropped, as the activation check returns early without one
    // and would leave m_active as it was.
    emit checkCoffeeToGoMachineActivation();
    setCoffeeToGoMachine(nullptr);
}

void CoffeeToGoManager::onLidsStateChanged()
{
    if (!m_coffeeToGo)
        return;
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    // Without a configuration, lids count as enabled, so missing lids are then reported.
    bool const lidDisabled = configuration && configuration->coffeeToGoSettings()->lidDisabled();
    // With no lid available, the failure is raised if lids are in use and cleared if they are
    // disabled in the settings. An available lid clears it in both cases.
    emit failure(FC::FailureCoffeeToGoLidDispenser, !(m_coffeeToGo->isLidAvailable() || lidDisabled));
}

void CoffeeToGoManager::onCoffeeToGoSelectionsStatusesChanged()
{
    if (!senderModule("void CoffeeToGoMachine::CoffeeToGoManager::onCoffeeToGoSelectionsStatusesChanged()"))
        return;
    LogFormatter(LogLevel::Debug).log(LogModules() | Log::CoffeeToGoMachine | Log::Product)
        << "CoffeeToGoManager: selections' statuses received";
    emit selectionsStatusesUpdated();
}

void CoffeeToGoManager::onCheckCofffeeToGoMachineActivation()
{
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    // Without a machine or unit the last known state stays, so whoever drops the unit has to run
    // this check beforehand.
    if (!machine || !m_coffeeToGo)
        return;
    // The machine answers true while none of the coffee-to-go blocking failures is active.
    bool const active = m_enabled && machine->isCoffeeToGoMachineBlocked() && m_coffeeToGo->isInitialized();
    // Listeners hear changes only; the check can therefore be requested freely after any event
    // that might matter.
    if (active == m_active)
        return;
    m_active = active;
    emit coffeeToGoMachineActiveChanged();
}

bool CoffeeToGoManager::isSelectionAvailable(int planogramId) const
{
    // Asks about the product alone; a caller that needs a lid as well has to combine this with
    // isLidAvailable().
    return m_coffeeToGo && m_coffeeToGo->isSelectionAvailable(planogramId, false);
}

bool CoffeeToGoManager::isLidAvailable() const { return m_coffeeToGo && m_coffeeToGo->isLidAvailable(); }

bool CoffeeToGoManager::isSeletectedLidAvailable(AbstractCoffeeToGo::LidsNumber lid) const
{
    if (!m_coffeeToGo) {
        LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine)
            << "bool CoffeeToGoMachine::CoffeeToGoManager::isSeletectedLidAvailable(CoffeeToGoMachine::"
               "AbstractCoffeeToGo::LidsNumber)"
            << "Failed in checking availability of Lid" << QString::number(int(lid)) << "because m_coffeeToGo is NULL";
        return false;
    }
    return m_coffeeToGo->isSeletectedLidAvailable(lid);
}

bool CoffeeToGoManager::erogateSelection(bool isLid, LidErogationMode lidErogationMode,
    AbstractCoffeeToGo::LidsNumber lidNumber, int planogramId, int settlingTime, int fanTime)
{
    if (!m_coffeeToGo || !m_enabled)
        return false;
    // erogationStarted() goes out only after the unit has accepted the vend. A refusal returns
    // false without a signal, so the caller must handle it from the return value.
    if (!m_coffeeToGo->erogateSelection(isLid, lidErogationMode, lidNumber, planogramId, settlingTime, fanTime))
        return false;
    emit erogationStarted();
    return true;
}

bool CoffeeToGoManager::erogateTestCoffeeToGoProduct(::CoffeeToGoProduct *product)
{
    if (!product) {
        LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine) << "CoffeeToGoManager: pCoffeeToGoProduct is NULL";
        return false;
    }
    // Stored before the vend starts, so currentProduct() already gives this product to listeners
    // of erogationStarted(). It stays stored if the vend is refused.
    m_pTestProduct = product;
    // The lid mode follows from the product: a lid product is dispensed in product mode, any other
    // with no lid step. The fan time is the manager's own setting, not the product's.
    return erogateSelection(product->isLid(), product->isLid() ? LidErogationProduct : LidErogationNone,
        AbstractCoffeeToGo::LidUndefined, product->planogramId(), product->settlingTime(), m_fanTime);
}

::CoffeeToGoProduct *CoffeeToGoManager::currentProduct() const { return m_pTestProduct.data(); }

bool CoffeeToGoManager::startLidTestErogation(AbstractCoffeeToGo::LidsNumber lid)
{
    if (!m_coffeeToGo) {
        LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine)
            << "bool "
               "CoffeeToGoMachine::CoffeeToGoManager::startLidTestErogation(CoffeeToGoMachine::AbstractCoffeeToGo::"
               "LidsNumber)"
            << "Failed in start test erogation of Lid" << QString::number(int(lid)) << "because m_coffeeToGo is NULL";
        return false;
    }
    // Goes straight to the unit instead of through erogateSelection(), so no erogationStarted() is
    // emitted for a lid test. Its outcome still arrives through the unit's connected signals.
    return m_coffeeToGo->erogateSelection(true, LidErogationTest, lid, 1, 0, m_coffeeToGo->fanTime());
}

void CoffeeToGoManager::simulateErogationFailure()
{
    if (!m_coffeeToGo) {
        LogFormatter(LogLevel::Warning).log(Log::CoffeeToGoMachine)
            << "void CoffeeToGoMachine::CoffeeToGoManager::simulateErogationFailure()"
            << "m_coffeeToGo is NULL, aborting";
        return;
    }
    m_coffeeToGo->simulateErogationFailure();
}

// True means that the request was sent, not that the error is gone. No failure is cleared here;
// setCoffeeToGoError() does that when it gets new failure bits.
bool CoffeeToGoManager::resetCoffeeToGoError()
{
    if (!m_coffeeToGo || !m_coffeeToGo->sendCoffeeToGoResetFailure())
        return false;
    emit resetFailureSent();
    return true;
}

bool CoffeeToGoManager::isInitializationStarted() const
{
    return m_enabled && m_coffeeToGo && m_coffeeToGo->isInitializationStarted();
}

// Shared null check for the commands below. The command runs only when a unit exists, so the
// lambdas can use m_coffeeToGo without checking, and it runs before this call returns, so
// capturing the caller's arguments by reference is sound.
bool CoffeeToGoManager::moduleCommand(char const *signature, char const *failure, std::function<bool()> const &command)
{
    if (!m_coffeeToGo) {
        LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine) << signature << failure;
        return false;
    }
    return command();
}

// The time applies to this request and leaves the stored m_openDoorTime unchanged.
bool CoffeeToGoManager::openDoorCoffeeToGoModule(int openDoorTime)
{
    return moduleCommand("bool CoffeeToGoMachine::CoffeeToGoManager::openDoorCoffeeToGoModule(int)",
        "Failed in requesting the opening of door of CoffeeToGo module",
        [&] { return m_coffeeToGo->openDoorCoffeeToGoModule(openDoorTime); });
}

bool CoffeeToGoManager::openCoffeeToGoModuleHatchWithDelay(int delayTime)
{
    return moduleCommand("bool CoffeeToGoMachine::CoffeeToGoManager::openCoffeeToGoModuleHatchWithDelay(int)",
        "Failed in requesting the opening of the Hatch of CoffeeToGo module",
        [&] { return m_coffeeToGo->openCoffeeToGoModuleHatchWithDelay(delayTime); });
}

bool CoffeeToGoManager::switchFanOnCoffeeToGo()
{
    return moduleCommand("bool CoffeeToGoMachine::CoffeeToGoManager::switchFanOnCoffeeToGo()",
        "Failed in requesting the switching on of the fan of CoffeeToGo module",
        [&] { return m_coffeeToGo->switchFanOnCoffeeToGo(); });
}

bool CoffeeToGoManager::switchFanOffCoffeeToGo()
{
    return moduleCommand("bool CoffeeToGoMachine::CoffeeToGoManager::switchFanOffCoffeeToGo()",
        "Failed in requesting the switching off of the fan of CoffeeToGo module",
        [&] { return m_coffeeToGo->switchFanOffCoffeeToGo(); });
}

} // namespace CoffeeToGoMachine
