/*
 * Brings the actuator board into service over the CAN bus and passes on what its protocol object
 * reports. Messages matched by the dispatch rule go to the protocol for decoding, and the
 * protocol's signals come back here, some of them as state machine events. Acknowledgements arrive
 * through the CAN node and are counted until the initial parameters are complete. The normal path
 * is a power-on request, two power-on messages from the board, the parameters, their
 * acknowledgements and the end of initialization. Failures lead to a resend or a failed state,
 * from which a new power-on message starts again.
 */
#include "erogation/ErogationManager.h"

#include "configuration/Configuration.h"
#include "configuration/CoreSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/CanBusNodeFix.h"
#include "machine/InputsCheck.h"
#include "machine/Machine.h"
#include "recipes/Recipe.h"
#include "sound/SoundEmitter.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanBusNode.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanZt.h"
#include "cupsensor/AbstractCupSensor.h"

#include "Log.h"
#include "LogFormatter.h"
#include "LogModules.h"
#include "TimerScale.h"
#include "envvar/EnvVars.h"

#include <QMetaEnum>

#include <tuple>

namespace {

// Used to build the node and again to clear pending sends, so both must work on the same channel.
constexpr int CanChannel = 1;
// Command number of a parameter request; the number of the wanted parameter follows as the message
// data.
constexpr int GetParameterCommand = 4;

// Adds InitSync to the given module, so that a start-up line is logged under both.
LogModules initModules(LogModule const &first) { return LogModules() | first | Log::InitSync; }

// Null without a core environment or without a machine in it, so callers test the result before
// using it.
Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

bool hasConfiguration() { return gCoreEnv && gCoreEnv->hasConfiguration(); }

bool isSimulating() { return gCoreEnv && gCoreEnv->isSimulatingActuatorBoard(); }

char const *boolText(bool value) { return value ? "true" : "false"; }

} // namespace

// The order matters here. The protocol must exist before its signals are connected and before
// makeConnections(), which does nothing without one, and the node must exist before the bus and
// answer signals are tied to it.
ErogationManager::ErogationManager(QObject *parent)
    : DispensingInterface(parent)
    , m_daddManager(std::make_unique<core::dadd::EnvironmentProvider>())
{
    m_pCanBus = CanBus::instance();
    m_canDispatchRule = new CanDispatchRule(this);
    m_canDispatchRule->setObjectName(QStringLiteral("ErogationManager CAN dispatcher"));
    // The rule filters on the sender and not on the command: the list holds the actuator board's
    // address alone, and refreshSourceAddressList() and onConfigurationChanged() set it again
    // later.
    m_canDispatchRule->setSourceAddressList(QList<int> { CanZt::Address::actuatorBoard() });
    m_canDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_canDispatchRule->setCommandsRule(CanDispatchRule::RuleAny);
    m_pCanBus->addDispatchRule(m_canDispatchRule);

    // The environment switch picks the node class. Only the CanBusNodeFix branch connects
    // groupDropped; with the standard node a failed parameter list is noticed through the result
    // of the send or through an answer that is not an acknowledgement.
    m_disableNewCanManagement = zttools::envvar::EnvVars::CanBusDisableNewManagement();
    if (m_disableNewCanManagement) {
        m_canBusNode = new CanBusNode(CanChannel);
        LogFormatter(LogLevel::Info).log(Log::Hardware) << "CanBusNode Standard instantiated";
    } else {
        auto *node = new CanBusNodeFix(CanChannel);
        connect(node, &CanBusNodeFix::groupDropped, this, &ErogationManager::onGroupDropped);
        m_canBusNode = node;
        LogFormatter(LogLevel::Info).log(Log::Hardware) << "CanBusNode Fix instantiated";
    }

    connect(m_canDispatchRule, &CanDispatchRule::messageMatched, this, &ErogationManager::handleMessage);
    connect(m_pCanBus, &CanBus::communicationTimeout, this, &ErogationManager::onComunicationTimeout);
    connect(m_pCanBus, &CanBus::dequedAllmessages, m_canBusNode, &CanBusNode::dequedAllmessages);
    // Both answer signals end in one slot, which tells success from failure by the answer's type.
    connect(m_canBusNode, &CanBusNode::answerAcknowledged, this, &ErogationManager::handleCanAnswer);
    connect(m_canBusNode, &CanBusNode::answerError, this, &ErogationManager::handleCanAnswer);

    // Without settings there is no protocol, and the manager still has to work: its methods test
    // the pointer and fall back to a default value, a false result or a log line.
    CoreSettings const *settings = coreSettings();
    setErogationProtocol(settings ? settings->createErogationProtocol() : nullptr);
    if (m_erogationProtocol) {
        AbstractErogationProtocol *protocol = m_erogationProtocol;
        connect(this, &ErogationManager::eventConfigurationChanged, protocol,
            &AbstractErogationProtocol::eventConfigurationChanged);
        connect(this, &ErogationManager::stateExit, protocol, &AbstractErogationProtocol::stateExit);
        connect(this, &ErogationManager::restartAbHeating, protocol, &AbstractErogationProtocol::restartAbHeating);
        connect(this, &ErogationManager::clearTemperatureLowError, protocol,
            &AbstractErogationProtocol::clearTemperatureLowError);
        connect(this, &ErogationManager::initializationDone, protocol, &AbstractErogationProtocol::initializationDone);
        connect(protocol, &AbstractErogationProtocol::teabrewerStatusReceived, this,
            &ErogationManager::teabrewerStatusReceived);
        connect(protocol, &AbstractErogationProtocol::sendInputReceived, this, &ErogationManager::onSendInputReceived);
    }
    connect(
        this, &ErogationManager::cupCarrierInHomePositionChanged, this, &ErogationManager::onDoorWaySingleCupStatus);

    connect(this, &StateMachine::stateEnter, this, &ErogationManager::initStateMachineOnEnter);
    connect(this, &StateMachine::stateExit, this, &ErogationManager::initStateMachineOnExit);
    // Single shot, so that isActive() means "a power-on request is waiting for its answer".
    // onSignal() and onComunicationTimeout() both decide on that.
    m_powerOnTimeoutTimer.setSingleShot(true);
    // Only a starting value: sendPowerOnMessage() passes the scaled time when it starts the timer,
    // which replaces this interval.
    m_powerOnTimeoutTimer.setInterval(PowerOnTimeout);
    // The calls qualified with StateMachine:: name a sender and a signal but no slot. They make
    // the signal an event of the state machine, handled in onSignal(); a new event has to be added
    // here as well as there.
    StateMachine::connect(&m_powerOnTimeoutTimer, SIGNAL(timeout()));
    StateMachine::connect(this, SIGNAL(eventConfigurationChanged()));
    StateMachine::connect(this, SIGNAL(eventStartInitProcedureRequested()));
    StateMachine::connect(m_erogationProtocol, SIGNAL(eventWrongVersionFromAB()));
    StateMachine::connect(this, SIGNAL(eventSendingParametersFailed()));
    StateMachine::connect(this, SIGNAL(eventAckOfAllInitParametersReceived()));
    StateMachine::connect(m_erogationProtocol, SIGNAL(eventPowerOnMsgReceived()));
    StateMachine::connect(this, SIGNAL(communicationTimeoutAB()));

    m_simulatedTakeCupTimer.setSingleShot(true);
    connect(&m_simulatedTakeCupTimer, &QTimer::timeout, this, &ErogationManager::simulateTakeCupOk);
    initBoilerControls();
    // Boilers 0 to 3 each get two single-shot timers, appended in boiler order. They are prepared
    // here but not started, and belong to the manager as their parent, so the destructor does not
    // delete them by hand.
    for (int boiler = 0; boiler <= 3; ++boiler) {
        auto *clearTimer = new QTimer(this);
        clearTimer->setSingleShot(true);
        clearTimer->setInterval(TimerScale::scaled(ClearTemperatureLowErrorDelay));
        // The boiler number is captured by value, so each timer keeps its own number after the
        // loop has moved on. With a reference all four would refer to a variable that no longer
        // exists.
        connect(clearTimer, &QTimer::timeout, this,
            [this, boiler]() { emit clearTemperatureLowError(InputsOutputs::Boiler(boiler)); });
        m_clearTemperatureLowErrorTimers.append(clearTimer);
        auto *restartTimer = new QTimer(this);
        restartTimer->setSingleShot(true);
        restartTimer->setInterval(TimerScale::scaled(RestartAbHeatingDelay));
        connect(restartTimer, &QTimer::timeout, this,
            [this, boiler]() { emit restartAbHeating(InputsOutputs::Boiler(boiler)); });
        m_restartAbHeatingTimers.append(restartTimer);
    }
    connect(this, &ErogationManager::teabrewerStatusReceived, this, &ErogationManager::onTeabrewerStatusReceived);
    // A virtual call from a constructor runs the version of this class, even when a derived class
    // overrides it. A derived class that adds connections has to make its own call.
    makeConnections();
}

// The rule is taken off the bus first, so that the bus no longer matches messages for it while the
// protocol that decodes them is being deleted. The instance is compared with the stored pointer
// because a bus created anew would not hold this rule.
ErogationManager::~ErogationManager()
{
    // At shutdown the bus may already be gone with its rules.
    if (CanBus::hasInstance() && CanBus::instance() == m_pCanBus)
        // Stopping: a rule the bus no longer holds is logged by the bus.
        std::ignore = m_pCanBus->removeDispatchRule(m_canDispatchRule);
    // The protocol and the node are deleted by hand and their pointers set to null, so that a call
    // arriving during the rest of the destruction meets the same null checks as in a manager that
    // has neither.
    delete m_erogationProtocol;
    m_erogationProtocol = nullptr;
    delete m_canBusNode;
    m_canBusNode = nullptr;
    // The cleaning recipes still queued are the manager's own.
    for (PendingRecipe const &pending : qAsConst(m_pendingRecipes))
        delete pending.recipe;
    m_pendingRecipes.clear();
}

// valueToKey() returns null for a number that is not in State, and the base class then supplies
// the text. For StateSendingParameters the result is the enumerator's own name.
QString ErogationManager::stateToString(int state) const
{
    char const *name = QMetaEnum::fromType<State>().valueToKey(state);
    return name ? QString::fromLatin1(name) : StateMachine::stateToString(state);
}

// Can be called more than once: Qt::UniqueConnection refuses a connection that already exists, so
// an outcome is not handled twice. For the same reason the connections to slots use member
// functions or names and not lambdas, with which that flag does not work.
void ErogationManager::makeConnections()
{
    if (!m_erogationProtocol)
        return;
    AbstractErogationProtocol *protocol = m_erogationProtocol;
    // The string form finds the slot by name at run time. The slot is still called as a virtual
    // function, so an override in a derived class is the one that runs.
    connect(protocol, SIGNAL(erogationDone()), this, SLOT(onErogationDone()), Qt::UniqueConnection);
    connect(protocol, SIGNAL(erogationTakeCup()), this, SLOT(onErogationTakeCup()), Qt::UniqueConnection);
    connect(protocol, SIGNAL(erogationFailed()), this, SLOT(onErogationFailed()), Qt::UniqueConnection);
    connect(this, &ErogationManager::hydraulicCircuitAnswerReceived, protocol,
        &AbstractErogationProtocol::hydraulicCircuitAnswerReceived, Qt::UniqueConnection);
    connect(protocol, &AbstractErogationProtocol::waitWaterErrorAnswerChanged, this,
        &ErogationManager::waitWaterErrorAnswerChanged, Qt::UniqueConnection);
    connect(protocol, &AbstractErogationProtocol::emptyBoilerStateChanged, this,
        &ErogationManager::emptyBoilerStateChanged, Qt::UniqueConnection);
}

// Signals only a real change: setting the present status again is silent. The other setters with a
// changed signal in this class keep the same rule.
void ErogationManager::changeErogationStatus(ErogationStatus status)
{
    if (m_erogationStatus == status)
        return;
    m_erogationStatus = status;
    emit erogationStateChanged();
}

// The state is kept by the protocol, not here; without a protocol the answer is
// EmptyBoilerInvalid.
AbstractErogationProtocol::EmptyBoilerState ErogationManager::emptyBoilerState() const
{
    return m_erogationProtocol ? m_erogationProtocol->emptyBoilerState()
                               : AbstractErogationProtocol::EmptyBoilerInvalid;
}

// Passes the request on only when it differs from the protocol's present state. Without a protocol
// it is logged and then dropped.
void ErogationManager::setEmptyBoilerState(AbstractErogationProtocol::EmptyBoilerState state)
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << int(state);
    if (m_erogationProtocol && m_erogationProtocol->emptyBoilerState() != state)
        m_erogationProtocol->setEmptyBoilerState(state);
}

// The last active test remembers the last real test, so the two values for "none" and "force stop"
// do not overwrite it. Running ComponentsTestStirrerDrop and then setting
// ComponentsTestNoTestActive leaves it at ComponentsTestStirrerDrop; running the same test again
// emits activeTestChanged() but not lastActiveTestChanged().
void ErogationManager::setActiveTest(int test)
{
    if (m_activeTest == test)
        return;
    m_activeTest = test;
    if (test != ComponentsTestNoTestActive && test != ComponentsTestForceStop && m_lastActiveTest != test) {
        m_lastActiveTest = test;
        emit lastActiveTestChanged();
    }
    emit activeTestChanged();
    emit testComponentStringChanged();
}

// Builds one set-parameter message with value 0 for each number but sends nothing; the caller
// takes over the messages. A number for which the protocol makes no message is skipped, so the
// result can be shorter than the input, and it is empty without a protocol.
QList<CanMessage *> ErogationManager::addSendFailureToActuatorBoard(QList<int> const &numbers) const
{
    QList<CanMessage *> messages;
    if (!m_erogationProtocol)
        return messages;
    for (int number : numbers) {
        if (CanMessage *message
            = m_erogationProtocol->createSetParameterMessage(static_cast<VirtualDB::VDB_Parameter>(number), 0))
            messages.append(message);
    }
    return messages;
}

// The && stops at a null message, so sendCanMessagesToAb() is called only with a real one. The
// result is false when there is no protocol or no message.
bool ErogationManager::sendRestartCarrier()
{
    CanMessage *message
        = m_erogationProtocol ? m_erogationProtocol->createSetParameterMessage(VirtualDB::VDB_eU3, 1) : nullptr;
    return message && sendCanMessagesToAb(message);
}

// The time-out counts as a failure only while one of the three stirrer drop tests is active. If it
// comes after the test has ended or another one has begun, it is ignored and cannot fail the wrong
// test.
void ErogationManager::testComponentStirrerDropTimeot()
{
    if (m_activeTest == ComponentsTestStirrerDrop || m_activeTest == ComponentsTestStirrerDrop2
        || m_activeTest == ComponentsTestStirrerDropWaitResetError)
        emit erogationFailed();
}

void ErogationManager::setComponentTest(bool componentTest)
{
    if (m_componentTest == componentTest)
        return;
    m_componentTest = componentTest;
    emit componentTestChanged();
}

void ErogationManager::setIsCalibrating(bool calibrating)
{
    if (m_isCalibrating == calibrating)
        return;
    m_isCalibrating = calibrating;
    emit isCalibratingChanged();
}

// startInitProcedure(), a silent board and a lost configuration clear this flag;
// emitInitializationDone() sets it. While it is false requestActuatorBoardPhase() refuses to send.
void ErogationManager::setActuatorBoardConfigured(bool configured)
{
    if (m_actuatorBoardConfigured == configured)
        return;
    m_actuatorBoardConfigured = configured;
    emit actuatorBoardConfiguredChanged();
}

bool ErogationManager::isDoingPreDispensing() const
{
    return m_erogationProtocol && m_erogationProtocol->isDoingPreDispensing();
}

// The text versions give "not valid" without a protocol, while the integer versions below give 0.
QString ErogationManager::actuatorBoardVersion() const
{
    return m_erogationProtocol ? m_erogationProtocol->actuatorBoardVersion() : QStringLiteral("not valid");
}

QString ErogationManager::actuatorBoardRevision() const
{
    return m_erogationProtocol ? m_erogationProtocol->actuatorBoardRevision() : QStringLiteral("not valid");
}

int ErogationManager::actuatorBoardVersionInt() const
{
    return m_erogationProtocol ? m_erogationProtocol->actuatorBoardVersionInt() : 0;
}

int ErogationManager::actuatorBoardRevisionInt() const
{
    return m_erogationProtocol ? m_erogationProtocol->actuatorBoardRevisionInt() : 0;
}

// Takes ownership of the protocol. The old one is deleted before the new one is stored, so the
// argument must not be the object already held. Deleting it also ends its Qt connections, and this
// function makes none for the new one: the constructor does that wiring after its call. Null is
// accepted and leaves the manager without a protocol.
void ErogationManager::setErogationProtocol(AbstractErogationProtocol *protocol)
{
    delete m_erogationProtocol;
    m_erogationProtocol = protocol;
    emit erogationProtocolChanged(protocol);
}

void ErogationManager::startInitProcedure()
{
    setActuatorBoardConfigured(false);
    // Stopped first because sendPowerOnMessage() leaves a running timer alone. Without this the
    // new request would get only the rest of an earlier waiting time.
    m_powerOnTimeoutTimer.stop();
    sendPowerOnMessage();
    emit eventStartInitProcedureRequested();
}

// Goes to the parameters without waiting for power-on messages. The configuration event is emitted
// first, so that the change is announced before StateSendingParameters is set.
void ErogationManager::goToCommunicationState()
{
    LogFormatter(LogLevel::Debug).log(Log::InitSync) << Q_FUNC_INFO;
    emit eventConfigurationChanged();
    setState(StateSendingParameters);
}

// When the configuration is gone the board is unmarked before the event goes out, so that
// listeners already see it as not configured.
void ErogationManager::onConfigurationChanged()
{
    if (!hasConfiguration())
        setActuatorBoardConfigured(false);
    // The address is asked for again, so that the rule follows actuatorBoard() if its value has
    // changed.
    m_canDispatchRule->setSourceAddressList(QList<int> { CanZt::Address::actuatorBoard() });
    emit eventConfigurationChanged();
}

// Renews the address in the rule as onConfigurationChanged() does, but without the event, so the
// start-up is not restarted.
void ErogationManager::refreshSourceAddressList()
{
    if (m_pCanBus && m_canDispatchRule)
        m_canDispatchRule->setSourceAddressList(QList<int> { CanZt::Address::actuatorBoard() });
}

// Takes over the messages whatever the result, and the list is empty on return. A caller that
// needs their number has to take it before the call, as sendInitParameters() does, and must not
// touch the messages afterwards. True means that the node accepted them, not that the board has
// acknowledged them.
bool ErogationManager::sendThroughNode(QList<CanMessage *> &messages)
{
    if (!m_canBusNode) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << "No CAN node";
        qDeleteAll(messages);
        messages.clear();
        return false;
    }
    bool const sent = m_canBusNode->send(m_pCanBus, messages);
    // Accepted messages belong to the bus (or the node); what a refusal left in the list is freed here.
    if (!sent)
        qDeleteAll(messages);
    messages.clear();
    return sent;
}

// Sends the request and starts the wait for its answer. While the node is missing or unavailable
// it calls itself again after PowerOnRetryDelay, until a call finds the node available.
void ErogationManager::sendPowerOnMessage()
{
    LogFormatter(LogLevel::Debug).log(initModules(Log::Erogation)) << "void ErogationManager::sendPowerOnMessage()";
    // Started before the node is checked and left alone while running, so that the retries below
    // share one waiting time. Restarting it on each retry would keep pushing the time-out back.
    if (!m_powerOnTimeoutTimer.isActive())
        m_powerOnTimeoutTimer.start(TimerScale::scaled(PowerOnTimeout));
    if (!m_canBusNode || !m_canBusNode->isAvailable()) {
        QTimer::singleShot(TimerScale::scaled(PowerOnRetryDelay), this, &ErogationManager::sendPowerOnMessage);
        LogFormatter(LogLevel::Warning).log(Log::InitSync) << " m_pCanBus not AVAILABLE";
        return;
    }
    if (!m_erogationProtocol) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << "No dispensing protocol";
        return;
    }
    // The protocol's function of the same name returns the message to send. A null is taken out
    // before the list reaches the node.
    QList<CanMessage *> messages { m_erogationProtocol->sendPowerOnMessage() };
    messages.removeAll(nullptr);
    // The power-on time-out handles a request that went nowhere, as one that got no answer.
    if (!sendThroughNode(messages))
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << ": the power-on message was not sent";
    LogFormatter(LogLevel::Debug).log(initModules(Log::Erogation))
        << " sendPowerOnMessage m_powerOnTimeoutTimer.start();-> isActive():"
        << boolText(m_powerOnTimeoutTimer.isActive()) << " remainingTime():" << m_powerOnTimeoutTimer.remainingTime();
}

// One attempt at the power-on request, with no retry and no start of the time-out timer.
// onComunicationTimeout() uses it to repeat a request within a wait that is already running, which
// must not be extended.
bool ErogationManager::sendABPowerOnMessage()
{
    if (!m_canBusNode || !m_canBusNode->isAvailable()) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << "void ErogationManager::sendABPowerOnMessage()"
                                                       << " canBusNode() is NULL";
        return false;
    }
    if (!m_erogationProtocol) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << "No dispensing protocol";
        return false;
    }
    QList<CanMessage *> messages { m_erogationProtocol->sendPowerOnMessage() };
    messages.removeAll(nullptr);
    return sendThroughNode(messages);
}

// Once the timer is stopped, onSignal() ignores power-on messages in the waiting states until a
// new request starts it again.
void ErogationManager::stopPowerOnTimer()
{
    m_powerOnTimeoutTimer.stop();
    LogFormatter(LogLevel::Debug).log(initModules(Log::Erogation))
        << "stopPowerOnTimer "
        << " isActive():" << boolText(m_powerOnTimeoutTimer.isActive())
        << " remainingTime():" << m_powerOnTimeoutTimer.remainingTime();
}

// Called by a timer after StateSendingParameters is entered. The configuration and the protocol
// are tested at this point because either may have gone since the timer was set. A false result
// for one of these two reasons does not schedule a resend; a refused send does.
bool ErogationManager::sendInitParameters()
{
    if (!hasConfiguration()) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << "bool ErogationManager::sendInitParameters()"
            << ": Initialization should not be done when there is no configuration";
        return false;
    }
    if (!m_erogationProtocol) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << "No dispensing protocol";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << "can SEND";
    QList<CanMessage *> messages = m_erogationProtocol->createInitParameters();
    messages.removeAll(nullptr);
    // Counted before the send, which empties the list, and after the nulls are removed, since a
    // null would never be acknowledged and the count would never reach zero. With 12 messages, the
    // 12th acknowledgement in handleCanAnswer() completes the parameters.
    m_pendingInitAcks = messages.size();
    bool const sent = sendThroughNode(messages);
    if (!sent) {
        LogFormatter(LogLevel::Debug).log(Log::Erogation) << "NOT bSendSuccess";
        scheduleInitParametersResend();
    }
    return sent;
}

// Clears what is left of the failed batch and, after a delay, emits the event that makes
// onSignal() set StateSendingParameters again, which leads to a new sendInitParameters(). Several
// failures of one batch give one resend: if three answers are bad, the first schedules it and the
// other two return at the flag.
void ErogationManager::scheduleInitParametersResend()
{
    if (m_initResendPending)
        return;
    m_initResendPending = true;
    // What is left of the refused list must not be counted against the next one.
    if (auto *node = qobject_cast<CanBusNodeFix *>(m_canBusNode))
        node->removeQueued([](CanProtocolMessage const &) { return true; });
    // The bus has a queue of its own beside the node's, so both are cleared; otherwise old
    // parameters could still go out among the new ones.
    if (CanBus::hasInstance() && m_pCanBus)
        m_pCanBus->clearPendingMessagesToSend(CanBusChannel::channel(CanChannel));
    // With the count at zero, a late acknowledgement of the old batch is not counted, as
    // handleCanAnswer() counts down only from a positive number.
    m_pendingInitAcks = 0;
    QTimer::singleShot(TimerScale::scaled(ParametersResendDelay), this, [this]() {
        // Cleared before the event is emitted, so that a failure of the new batch can schedule a
        // resend of its own.
        m_initResendPending = false;
        emit eventSendingParametersFailed();
    });
}

// The state is tested before the dispensing flag: a group lost while the parameters are being sent
// means sending them all again, and a group lost during a dispensing ends it. In other cases the
// loss is only logged.
void ErogationManager::onGroupDropped(QList<int> commands)
{
    QStringList names;
    for (int command : commands)
        names.append(QString::number(command));
    LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << "Group dropped, commands:" << names.join(',');
    if (state() == StateSendingParameters)
        scheduleInitParametersResend();
    else if (m_isErogating)
        endRefusedDispensing();
}

// True means that the request was accepted for sending; the phase itself is not returned here. The
// message's data is the parameter number as an unsigned short.
bool ErogationManager::requestActuatorBoardPhase()
{
    if (!m_actuatorBoardConfigured) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation) << "bool ErogationManager::requestActuatorBoardPhase()"
                                                            << " AB not configured YET";
        return false;
    }
    auto *request = new CanMessage(CanZt::Address::actuatorBoard(), GetParameterCommand);
    request->appendDataUnsignedShort(VirtualDB::VdbActuatorBoardPhase);
    QList<CanMessage *> messages { request };
    return sendThroughNode(messages);
}

void ErogationManager::emitInitializationDone()
{
    if (isSimulating())
        QTimer::singleShot(TimerScale::scaled(200), this, &ErogationManager::simulateVirtualDBHeating);
    // Read before the flag is set, as afterwards it could not tell a first initialization from a
    // repeated one. On a repeated one handleCanAnswer() has already scheduled the phase request,
    // and asking here too would send it twice.
    bool const first = !m_actuatorBoardConfigured;
    // Set before the signal, so that whoever handles initializationDone() already finds the board
    // configured.
    setActuatorBoardConfigured(true);
    emit initializationDone();
    // The phase request of the acknowledged parameters waits for the board to be configured.
    if (first)
        QTimer::singleShot(TimerScale::scaled(PhaseRequestDelay), this, &ErogationManager::requestActuatorBoardPhase);
}

// Starts the work that belongs to the state just entered. Messages are sent from timers and not
// from here, so the state change is finished before any answer can raise the next event.
void ErogationManager::initStateMachineOnEnter()
{
    int const current = state();
    LogFormatter(LogLevel::Debug).log(initModules(Log::StateMachine))
        << "void ErogationManager::initStateMachineOnEnter()"
        << " Method called when entering in State " << stateToString(current);
    switch (current) {
    case StateWaiting1stPowerOnMsg:
    case StateResend1stPowerOnMsg:
    case StateWaiting2ndPowerOnMsg: {
        bool const available = m_canBusNode && m_canBusNode->isAvailable();
        LogFormatter(LogLevel::Debug).log(initModules(Log::StateMachine))
            << "m_canBusNode->isAvailable() " << boolText(available);
        // Three cases: PowerOnDelayNodeUnavailable when the node cannot send,
        // PowerOnDelayAfterFailure when the machine already has the actuator board failure active,
        // PowerOnDelay otherwise. A missing machine counts as having no failure.
        int delay = PowerOnDelayNodeUnavailable;
        if (available) {
            Machine const *machine = currentMachine();
            bool const boardFailure
                = machine && machine->activeFailures().contains(FailureCommonList::FailureActuatorBoard);
            delay = boardFailure ? PowerOnDelayAfterFailure : PowerOnDelay;
        }
        QTimer::singleShot(TimerScale::scaled(delay), this, &ErogationManager::sendPowerOnMessage);
        break;
    }
    case StateInitFailedWrongActBoardVer:
        // This state is only passed through. The failure is raised, then StateInitFailed is set,
        // where a later power-on message starts a new attempt by rule 4 of onSignal().
        emit failureChanged(FailureCommonList::FailureActuatorBoardWrongVersion, true);
        setState(StateInitFailed);
        emit initializationFailed();
        break;
    case StateSendingParameters:
        QTimer::singleShot(TimerScale::scaled(StepDelay), this, &ErogationManager::sendInitParameters);
        emit commWithABStarted();
        break;
    case StateInitializationDone:
        QTimer::singleShot(TimerScale::scaled(StepDelay), this, &ErogationManager::emitInitializationDone);
        // Withdraws the failure that a silent board raised in onSignal(), now that it has
        // acknowledged its parameters.
        emit failureChanged(FailureCommonList::FailureActuatorBoard, false);
        break;
    default:
        break;
    }
    // Also emitted for states that have no case above.
    emit stateChanged();
}

// Leaving a power-on wait ends its timer. This matters when the next state is another wait:
// sendPowerOnMessage() starts the timer only when it is not running, so a leftover one would cut
// the new wait short.
void ErogationManager::initStateMachineOnExit()
{
    int const leaving = previousState();
    if (leaving == StateWaiting1stPowerOnMsg || leaving == StateResend1stPowerOnMsg
        || leaving == StateWaiting2ndPowerOnMsg)
        stopPowerOnTimer();
}

// True for a first start in the factory or in the field. In both cases onSignal() goes to
// StateInitMachine instead of sending the parameters. Without a machine the answer is false.
bool ErogationManager::isFirstStart() const
{
    Machine const *machine = currentMachine();
    return machine && (machine->isFactoryFirstStart() || machine->isFieldFirstStart());
}

// A choice is required only where the hardware offers it. With a voltage selection and a supply
// voltage of 0, which counts as not chosen, the machine is not ready; with no such selection the
// same 0 does not matter. If the hardware settings or the machine are missing, a configuration
// alone is enough.
bool ErogationManager::isMachineReadyForInit() const
{
    if (!hasConfiguration())
        return false;
    HardwareSettings const *settings = gHardwareEnv ? gHardwareEnv->hardwareSettings() : nullptr;
    Machine const *machine = currentMachine();
    if (settings && machine) {
        if (settings->hasHydraulicCircuitSelection()
            && machine->hydraulicCircuit() == Machine::HydraulicCircuitUndefined)
            return false;
        if (settings->hasVoltageSupplySelection() && machine->supplyVoltage() == 0)
            return false;
    }
    return true;
}

// With a simulated board there is no power-on exchange: a start or configuration event leads
// directly to the first start or to the parameters, and their acknowledgements end the
// initialization.
void ErogationManager::onSignalSimulated(QObject const *, QMetaMethod const &method)
{
    if (isSignal(method, &ErogationManager::eventStartInitProcedureRequested)
        || isSignal(method, &ErogationManager::eventConfigurationChanged)) {
        // A simulated board that is already initialized stays so; a new configuration does not
        // send it the parameters again.
        if (state() == StateInitializationDone)
            return;
        if (!hasConfiguration())
            setState(StateNotInitialized);
        else
            setState(isFirstStart() ? StateInitMachine : StateSendingParameters);
        return;
    }
    if (state() == StateSendingParameters && isSignal(method, &ErogationManager::eventAckOfAllInitParametersReceived))
        setState(StateInitializationDone);
}

// The numbered rules are tried in order, and the first that applies ends the call. For a board
// that stays silent, the time-out in StateWaiting1stPowerOnMsg leads to StateResend1stPowerOnMsg,
// the next time-out emits communicationTimeoutAB(), and rule 2 sets StateInitFailed. When the
// board speaks again, rule 4 goes back to StateResend1stPowerOnMsg.
void ErogationManager::onSignal(QObject const *sender, QMetaMethod const &method, bool duringTransition)
{
    int const current = state();
    LogFormatter(LogLevel::Debug).log(initModules(Log::StateMachine))
        << "virtual void ErogationManager::onSignal(const QObject*, const QMetaMethod&, bool)"
        << " state():" << stateToString(current) << " bReceivedDuringTransition:" << boolText(duringTransition);
    if (isSimulating()) {
        onSignalSimulated(sender, method);
        return;
    }
    bool const powerOn = isSignal(method, &AbstractErogationProtocol::eventPowerOnMsgReceived);
    bool const configurationEvent = isSignal(method, &ErogationManager::eventConfigurationChanged);
    bool const startEvent = isSignal(method, &ErogationManager::eventStartInitProcedureRequested);
    // The sender is compared too, because the signal belongs to QTimer and would be the same for
    // any other timer.
    bool const powerOnTimeout = sender == &m_powerOnTimeoutTimer && isSignal(method, &QTimer::timeout);

    // 1. Events that restart the start-up.
    if (startEvent || configurationEvent
        || (powerOn && (current == StateInitFailedWrongActBoardVer || current == StateInitializationDone))) {
        LogFormatter(LogLevel::Warning).log(Log::InitSync) << Q_FUNC_INFO << ": Events breaking initialization";
        if (isMachineReadyForInit()) {
            LogFormatter(LogLevel::Warning).log(Log::InitSync) << ": setState(StateWaiting1stPowerOnMsg);";
            setState(StateWaiting1stPowerOnMsg, true);
            return;
        }
        LogFormatter(LogLevel::Warning).log(Log::InitSync) << ": setState(StateNotInitialized);";
        // When the machine is not ready, a configuration event moves only the states up to
        // StateWaiting2ndPowerOnMsg to StateInitMachine and leaves later ones as they are. The
        // comparison rests on the numeric order of State, so a new enumerator must be placed with
        // this in mind.
        if (configurationEvent) {
            if (current <= StateWaiting2ndPowerOnMsg)
                setState(StateInitMachine);
        } else {
            setState(StateNotInitialized);
        }
        return;
    }
    // 2. The board fell silent outside the first power-on wait.
    if (isSignal(method, &ErogationManager::communicationTimeoutAB) && current != StateWaiting1stPowerOnMsg) {
        // The first wait is left out of this rule because rule 7 gives it a second request before
        // the board is declared silent.
        setActuatorBoardConfigured(false);
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << Q_FUNC_INFO << ": communicationTimeout";
        emit failureChanged(FailureCommonList::FailureActuatorBoard, true);
        LogFormatter(LogLevel::Warning).log(Log::InitSync) << ": setState(StateInitFailed);";
        setState(StateInitFailed);
        emit initializationFailed();
        return;
    }
    // 3. The board reported a version mismatch.
    if (isSignal(method, &AbstractErogationProtocol::eventWrongVersionFromAB)) {
        setState(StateInitFailedWrongActBoardVer);
        return;
    }
    // 4. A board that failed speaks again.
    if (current == StateInitFailed && powerOn) {
        setState(StateResend1stPowerOnMsg);
        return;
    }
    // 5. The initial parameters.
    if (current == StateSendingParameters) {
        // The state does not change, but setting it again is what leads initStateMachineOnEnter()
        // to schedule another send of the parameters.
        if (isSignal(method, &ErogationManager::eventSendingParametersFailed))
            setStateAgain();
        else if (isSignal(method, &ErogationManager::eventAckOfAllInitParametersReceived))
            setState(StateInitializationDone);
        // Nothing below applies while the parameters are under way; a power-on message received
        // now is ignored.
        return;
    }
    bool const waiting = current == StateWaiting1stPowerOnMsg || current == StateResend1stPowerOnMsg
        || current == StateWaiting2ndPowerOnMsg;
    if (!waiting)
        return;
    // 6. A power-on from the board.
    if (powerOn) {
        // A power-on message counts only while a request is waiting for it. If the board sends two
        // in quick succession, the first stops the timer and moves to the second wait; the other
        // arrives before the next request has started the timer again, and is ignored.
        if (!m_powerOnTimeoutTimer.isActive()) {
            LogFormatter(LogLevel::Warning).log(Log::InitSync) << " eventPowerOnMsgReceived => ignored";
            return;
        }
        stopPowerOnTimer();
        LogFormatter(LogLevel::Info).log(Log::InitSync) << " eventPowerOnMsgReceived from AB!";
        if (current != StateWaiting2ndPowerOnMsg) {
            LogFormatter(LogLevel::Info).log(Log::InitSync)
                << " eventPowerOnMsgReceived => setState(StateWaiting2ndPowerOnMsg);";
            setState(StateWaiting2ndPowerOnMsg);
            return;
        }
        // The version is compared only at the second power-on message. It must be equal to the
        // accepted one: a higher version is refused just like a lower one.
        int const version = m_erogationProtocol ? m_erogationProtocol->actuatorBoardVersionInt() : -1;
        if (version != CanZt::ABAcceptedVersion::actuatorBoardAcceptedVersion()) {
            setState(StateInitFailedWrongActBoardVer);
        } else if (!hasConfiguration()) {
            LogFormatter(LogLevel::Info).log(Log::InitSync)
                << ": eventPowerOnMsgReceived => setState(StateNotInitialized) (No Configuration)";
            setState(StateNotInitialized);
        } else {
            LogFormatter(LogLevel::Info).log(Log::InitSync)
                << ": eventPowerOnMsgReceived => setState(StateSendingParameters)";
            setState(isFirstStart() ? StateInitMachine : StateSendingParameters);
        }
        return;
    }
    // 7. The power-on wait timed out.
    if (powerOnTimeout) {
        // Only the first wait gets a second request. In the other two waits the time-out becomes
        // communicationTimeoutAB(), which comes back as an event and is handled by rule 2.
        if (current == StateWaiting1stPowerOnMsg)
            setState(StateResend1stPowerOnMsg);
        else
            emit communicationTimeoutAB();
    }
}

// Chooses the decoder by the sender: the actuator board's messages go to decodeCanMessage(), those
// of another source to the cold unit's decoder. A null message is dropped without a log line.
void ErogationManager::handleMessage(QSharedPointer<const CanMessage> pMessage)
{
    if (!pMessage)
        return;
    if (!m_erogationProtocol) {
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << Q_FUNC_INFO << "No dispensing protocol: message ignored, command" << pMessage->command();
        return;
    }
    if (pMessage->sourceAddress() == CanZt::Address::actuatorBoard())
        m_erogationProtocol->decodeCanMessage(pMessage);
    else
        m_erogationProtocol->decodeCanMessageColdUnit(pMessage);
}

// Counts the acknowledgements of the initial parameters. In StateSendingParameters one answer of
// another type is enough to give up the whole batch and schedule a resend; in other states the
// answer is only logged.
void ErogationManager::handleCanAnswer(CanAnswer answer, QSharedPointer<const CanMessage> pMessage)
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus)
        << "void ErogationManager::handleCanAnswer(CanAnswer, QSharedPointer<const CanMessage>)"
        << "answer " << int(answer.type());
    bool const acknowledged = answer.type() == CanAnswer::Acknowledged;
    if (state() == StateSendingParameters) {
        if (!acknowledged) {
            LogFormatter(LogLevel::Warning).log(Log::Erogation)
                << "SendingParameters: Not ACK answer (type:" << int(answer.type()) << ")";
            scheduleInitParametersResend();
            return;
        }
        // The test for a positive count keeps a late acknowledgement from taking it below zero
        // after a reset. With three messages pending the count goes 3, 2, 1, 0, and the third
        // acknowledgement emits the event once.
        if (m_pendingInitAcks > 0 && --m_pendingInitAcks == 0) {
            LogFormatter(LogLevel::Info).log(Log::Erogation) << "end init, Ack received for all the init Can messages";
            // A board configured before (a new configuration) is asked for its phase now; at start-up it is
            // marked configured only at the end of its initialisation, which asks then.
            bool const configured = m_actuatorBoardConfigured;
            emit eventAckOfAllInitParametersReceived();
            if (configured)
                QTimer::singleShot(
                    TimerScale::scaled(PhaseRequestDelay), this, &ErogationManager::requestActuatorBoardPhase);
        }
    }
    // The message that came with the answer: the unit that answered is its source.
    if (pMessage && pMessage->sourceAddress() != CanZt::Address::actuatorBoard()) {
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << "sourceAddress() != CanZt::Address::actuatorBoard()";
        if (!acknowledged)
            LogFormatter(LogLevel::Warning).log(Log::CanBus) << "cold unit not answer";
    }
}

// Here the unit that failed to answer is the destination of the message, not its source as in
// handleCanAnswer().
void ErogationManager::onComunicationTimeout(CanAnswer, QSharedPointer<const CanMessage> pMessage)
{
    if (!pMessage) {
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << Q_FUNC_INFO << "pMessage null";
        return;
    }
    int const destination = pMessage->destinationAddress();
    if (destination == CanZt::Address::actuatorBoard()) {
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << "communicationTimeoutAB";
        if (!hasConfiguration()) {
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << "void ErogationManager::onComunicationTimeout(CanAnswer, QSharedPointer<const CanMessage>)"
                << ": Initialization should not be done when there is no configuration";
            return;
        }
        // While a power-on wait is running the request is only repeated, and the wait's own timer
        // decides whether the board has failed. Outside a wait the silence is reported at once.
        if (m_powerOnTimeoutTimer.isActive())
            QTimer::singleShot(
                TimerScale::scaled(PowerOnResendAfterTimeout), this, &ErogationManager::sendABPowerOnMessage);
        else
            emit communicationTimeoutAB();
        return;
    }
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    // Zero stands for no configured address and is not compared below; then only the default
    // address is recognized as the cold unit's.
    int const configured = configuration ? configuration->physicalMachine()->coldUnitCanID() : 0;
    if (destination == ColdUnitDefaultAddress || (configured != 0 && destination == configured)) {
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << "communicationTimeoutColdUnit";
        if (!m_erogationProtocol) {
            LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << "No dispensing protocol";
            return;
        }
        // A silent cold unit does not change the state machine: the only reaction is this message
        // with its CAN id.
        QList<CanMessage *> messages { m_erogationProtocol->createSetParameterMessage(VirtualDB::VdbCanChillerId) };
        messages.removeAll(nullptr);
        if (!sendThroughNode(messages))
            LogFormatter(LogLevel::Error).log(Log::CanBus)
                << Q_FUNC_INFO << ": the cold unit's CAN id was not sent to" << destination;
    }
}

// Asks for one reading of the inputs. The result comes back later through the protocol's
// sendInputReceived signal, which calls onSendInputReceived().
bool ErogationManager::askDigitalInputs()
{
    Machine *machine = currentMachine();
    if (!m_erogationProtocol || !machine) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << "No dispensing protocol or machine";
        return false;
    }
    QList<CanMessage *> messages
        = m_erogationProtocol->encodeGetInputsCommand(machine->inputsCheck()->inputsReadingMode());
    messages.removeAll(nullptr);
    return sendThroughNode(messages);
}

// Ends an input test or keeps it polling: as long as the awaited input is not there, another
// reading is requested after InputsPollDelay, and its arrival calls this slot again. Polling has
// no limit of its own here; it goes on until the input arrives or the active test changes.
void ErogationManager::onSendInputReceived()
{
    Machine *machine = currentMachine();
    if (!machine)
        return;
    InputsCheck const *inputs = machine->inputsCheck();
    bool done = false;
    bool tone = false;
    switch (m_activeTest) {
    case ComponentsTestWasteBucketMicro:
        done = inputs->wasteBucketFull();
        tone = true;
        break;
    case ComponentsTestDripTrayFullMicro:
        done = inputs->dripTrayFull();
        break;
    // This test waits for the tray to be taken out, so the reading is inverted.
    case ComponentsTestDripTrayNotPresentMicro:
        done = !inputs->dripTrayPresent();
        break;
    case ComponentsTestCupPresence: {
        AbstractCupSensor *sensor = gHardwareEnv ? gHardwareEnv->cupSensor() : nullptr;
        // A missing sensor counts as no cup, so the test goes on polling.
        done = sensor && sensor->isAnyCupPresent(false);
        break;
    }
    case ComponentsTestStirrerMicro:
        done = inputs->stirrerMicro();
        tone = true;
        break;
    default:
        // With no input test active the chain ends here, since no further reading is requested.
        return;
    }
    if (!done) {
        QTimer::singleShot(TimerScale::scaled(InputsPollDelay), this, &ErogationManager::askDigitalInputs);
        return;
    }
    // The tone is an extra for two of the tests; without a sound emitter the test still ends
    // normally.
    if (tone && machine->soundEmitter())
        machine->soundEmitter()->emitSound(1000, 1, 0);
    // A test reports success with the same signal as a dispensing.
    emit erogationDone();
}

// Works out whether the doorway is free, and only for one machine model, with a single cup and an
// active cup sensor; in other cases the flag keeps its last value. With the carrier at home and no
// cup it becomes true; with the carrier at home and a cup present, false. It runs when the
// carrier's home position changes and emits nothing itself.
void ErogationManager::onDoorWaySingleCupStatus()
{
    if (!gHardwareEnv || gHardwareEnv->machineModel() != HardwareEnvironment::Tamber)
        return;
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    Machine const *machine = currentMachine();
    if (!configuration || configuration->physicalMachine()->hasDualCup() || !machine || !machine->cupSensorActive())
        return;
    AbstractCupSensor *sensor = gHardwareEnv->cupSensor();
    // A missing sensor counts as no cup, so the carrier's position alone decides.
    bool const cupPresent = sensor && sensor->isAnyCupPresent(false);
    m_doorWayFreeForSingleCup = m_cupCarrierInHomePosition && !cupPresent;
}

void ErogationManager::setEmptyingAirBreakActive(bool active)
{
    if (m_emptyingAirBreakActive == active)
        return;
    m_emptyingAirBreakActive = active;
    emit emptyingAirbreakActiveChanged();
}
