/*
 * Runs the start-up exchange with the coffee-to-go board over the CAN bus. start() subscribes to
 * the board's messages and sends the set-machine request; its acknowledgement triggers the
 * configuration request, and the configuration response ends the exchange with
 * initializationDone(). A refused send, an answer other than an acknowledgement or the expiry of
 * the timer ends it with initializationFailed(). Both outcome signals are wired to the clean-up,
 * so emitting one is enough to stop listening.
 */
#include "coffeetogo/CoffeeToGoInitializer.h"

#include "LogFormatter.h"
#include "TimerScale.h"
#include "ZtAssert.h"
#include "canbus/CanBus.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "coffeetogo/CoffeeToGoProtocol.h"

#include <tuple>

namespace CoffeeToGoMachine {

namespace coffeetogoinitializer {

char const kAssertSource[] = "..\\..\\..\\src\\LibZtCore\\src\\coffeetogo\\coffeetogoinitiliazer";
int const CommandConfigResponse = 66;
// Kept in m_lastCommand after sending, so that the acknowledgement of this request can be told
// from that of the configuration request.
int const CommandSetMachine = 92;

} // namespace coffeetogoinitializer

CoffeeToGoInitializer::CoffeeToGoInitializer(QObject *parent)
    : QObject(parent)
    , m_pCanDispatchRule(new CanDispatchRule(this))
    , m_pCanBus(CanBus::instance())
    , m_canBusNode(CanZt::ChannelCoffeeToGo)
    , m_pProtocol(new CoffeeToGoProtocol(this))
{
    init();
}

CoffeeToGoInitializer::~CoffeeToGoInitializer()
{
    // A rule the bus no longer holds is logged by the bus; nothing more to do while stopping.
    if (m_ruleAdded && CanBus::hasInstance() && CanBus::instance() == m_pCanBus)
        std::ignore = m_pCanBus->removeDispatchRule(m_pCanDispatchRule);
}

void CoffeeToGoInitializer::init()
{
    m_pCanDispatchRule->setObjectName(QStringLiteral("CoffeeToGoInitializer dispatcher"));
    // These links are made during construction, before an outside listener can connect. Qt calls
    // slots in the order of connection, so the exchange is already quiet and the timer stopped
    // when a listener hears the outcome.
    connect(this, &CoffeeToGoInitializer::initializationDone, this, &CoffeeToGoInitializer::disconnectSignals);
    connect(this, &CoffeeToGoInitializer::initializationDone, &m_sequenceTimer, &QTimer::stop);
    connect(this, &CoffeeToGoInitializer::initializationFailed, this, &CoffeeToGoInitializer::disconnectSignals);
    connect(this, &CoffeeToGoInitializer::initializationFailed, &m_sequenceTimer, &QTimer::stop);
    m_sequenceTimer.setInterval(TimerScale::scaled(SequenceTimeoutCTG));
    m_sequenceTimer.setSingleShot(true);
    connect(&m_sequenceTimer, &QTimer::timeout, this, &CoffeeToGoInitializer::onSequenceTimeoutExpired);
}

// Goes further than disconnectSignals(), which leaves the rule registered with the bus. Clearing
// m_ruleAdded lets a later start() register it again and keeps the destructor from removing it
// twice.
void CoffeeToGoInitializer::stopListening()
{
    disconnectSignals();
    m_sequenceTimer.stop();
    // A rule the bus no longer holds is logged by the bus; nothing more to do while stopping.
    if (m_ruleAdded && CanBus::hasInstance() && CanBus::instance() == m_pCanBus)
        std::ignore = m_pCanBus->removeDispatchRule(m_pCanDispatchRule);
    m_ruleAdded = false;
}

void CoffeeToGoInitializer::start()
{
    if (m_started)
        printAssertMsg("m_started == false", "CoffeeToGoInitializer already started",
            coffeetogoinitializer::kAssertSource, __LINE__);
    // A repeated start must not double the deliveries.
    disconnectSignals();
    // A direct connection runs the slot inside the emitting call, not later from the event loop.
    bool ok = connect(m_pCanDispatchRule, &CanDispatchRule::messageMatched, this,
        &CoffeeToGoInitializer::onMessageReceived, Qt::DirectConnection);
    if (!ok)
        printAssertMsg("ok", "Failed to connect CanDispatchRule to CoffeeToGoInitializer",
            coffeetogoinitializer::kAssertSource, __LINE__);
    ok = connect(&m_canBusNode, &CanBusNode::answerAcknowledged, this, &CoffeeToGoInitializer::onAnswerReceived,
        Qt::DirectConnection);
    if (!ok)
        printAssertMsg("ok", "Failed to connect CanBusNode to CoffeeToGoInitializer",
            coffeetogoinitializer::kAssertSource, __LINE__);
    // Errors and acknowledgements share one slot, which tells them apart by the answer's type.
    ok = connect(
        &m_canBusNode, &CanBusNode::answerError, this, &CoffeeToGoInitializer::onAnswerReceived, Qt::DirectConnection);
    if (!ok)
        printAssertMsg("ok", "Failed to connect CanBusNode to CoffeeToGoInitializer",
            coffeetogoinitializer::kAssertSource, __LINE__);
    // The rule passes every command from the board's address; onMessageReceived() picks out the
    // one that ends the exchange.
    m_pCanDispatchRule->setSourceAddressList(CanZt::Address::coffeeToGoBoard());
    m_pCanDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_pCanDispatchRule->setCommandsRule(CanDispatchRule::RuleAny);
    if (!m_ruleAdded) {
        m_pCanBus->addDispatchRule(m_pCanDispatchRule);
        m_ruleAdded = true;
    }
    // Has to be set before the request goes out, since onAnswerReceived() drops answers while it
    // is false.
    m_started = true;
    emit initializationStarted();
    // Started before the send, so that a refused send, which emits initializationFailed(), also
    // stops it. The timer is not restarted between steps: 90000 ms before scaling cover both
    // requests and the response.
    m_sequenceTimer.start(TimerScale::scaled(SequenceTimeoutCTG));
    if (!sendCoffeeToGoSetMachine()) {
        LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine)
            << Q_FUNC_INFO << ": the set-machine request was not sent";
        emit initializationFailed();
    }
}

bool CoffeeToGoInitializer::sendCoffeeToGoSetMachine()
{
    QList<CanMessage *> messages = m_pProtocol->encodeCoffeeToGoSetMachine();
    if (messages.isEmpty() || !m_pCanBus->send(messages, &m_canBusNode))
        return false;
    // Set only once the bus has taken the messages, so a refused send leaves no command waiting
    // for an answer.
    m_lastCommand = coffeetogoinitializer::CommandSetMachine;
    return true;
}

// Sends the configuration request, despite the name. It leaves m_lastCommand at -1, so the
// acknowledgement of this request starts nothing further.
bool CoffeeToGoInitializer::sendCoffeeToGoConfirmRequest()
{
    QList<CanMessage *> messages = m_pProtocol->encodeCoffeeToGoConfigRequest();
    return !messages.isEmpty() && m_pCanBus->send(messages, &m_canBusNode);
}

void CoffeeToGoInitializer::onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage> message)
{
    // The answer comes as the board's acknowledgement or as the message that went unanswered.
    int const board = CanZt::Address::coffeeToGoBoard();
    if (!m_started || !message || (message->destinationAddress() != board && message->sourceAddress() != board))
        return;
    if (answer.type() == CanAnswer::Acknowledged) {
        // The command is cleared before the next send. Acknowledging set-machine gives 92 here and
        // sends the configuration request; acknowledging that one gives -1 and the exchange simply
        // waits for the response.
        int const acknowledged = m_lastCommand;
        m_lastCommand = -1;
        if (acknowledged == coffeetogoinitializer::CommandSetMachine && !sendCoffeeToGoConfirmRequest()) {
            LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine)
                << Q_FUNC_INFO << ": the configuration request was not sent";
            emit initializationFailed();
        }
        return;
    }
    // An answer that is no acknowledgement fails the whole exchange, whichever of the two requests
    // it belongs to; there is no retry here.
    m_lastCommand = -1;
    emit initializationFailed();
}

void CoffeeToGoInitializer::onMessageReceived(QSharedPointer<const CanMessage> message)
{
    if (!message || message->sourceAddress() != CanZt::Address::coffeeToGoBoard())
        return;
    // Decoding comes first, so the content of the configuration response has been through the
    // protocol before initializationDone() is heard. Other messages from the board are decoded too
    // but do not end the exchange.
    m_pProtocol->decodeCoffeeToGoInitMessage(message);
    if (message->command() == coffeetogoinitializer::CommandConfigResponse) {
        LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
            << "CoffeeToGoInitializer: CoffeeToGo machine initialization done";
        emit initializationDone();
    }
}

// Can be called when nothing is connected: Qt's disconnect() then just returns false. start()
// relies on this for its first run.
void CoffeeToGoInitializer::disconnectSignals()
{
    disconnect(m_pCanDispatchRule, &CanDispatchRule::messageMatched, this, &CoffeeToGoInitializer::onMessageReceived);
    disconnect(&m_canBusNode, &CanBusNode::answerAcknowledged, this, &CoffeeToGoInitializer::onAnswerReceived);
    disconnect(&m_canBusNode, &CanBusNode::answerError, this, &CoffeeToGoInitializer::onAnswerReceived);
}

void CoffeeToGoInitializer::onSequenceTimeoutExpired()
{
    LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine)
        << "CoffeeToGoInitializer: Cofe To go machine init/sync sequence timed out. Init failed !";
    // Cleared before the signal, so a listener that reacts to the timeout already finds
    // isStarted() false.
    m_started = false;
    emit initializationFailed();
}

} // namespace CoffeeToGoMachine
