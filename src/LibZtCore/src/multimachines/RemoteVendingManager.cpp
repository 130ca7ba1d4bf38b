/*
 * Drives a vend on a slave as an exchange of CAN messages. startVendSequence() stores selection
 * and price, starts the guard timer and sends the order; onMessageReceived() then sorts the
 * slave's frames by sub-command, has onVendRequest() approve or deny, and turns the final report
 * into vendSucceeded or vendFailed. Those signals lead back to stop(), which frees the object for
 * the next vend. Bus errors and the guard timer end a vend too. init() must run after the address
 * is set and before the first vend, since it makes all these connections. Availability questions
 * share the link but keep their own selection number.
 */
#include "multimachines/RemoteVendingManager.h"

#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/commands/VendCommands.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "ZtAssert.h"

#include "canbus/CanBus.h"
#include "canbus/CanDispatchRule.h"

#include <memory>
#include <tuple>

namespace MultiMachines {

namespace remotevending {

// The highest value 16 bits can hold: 65536 would wrap to 0 and 65537 to 1.
constexpr int MaximumPrice = 65535;

} // namespace remotevending

// The list is wider than the switch in onMessageReceived(): the check, direct vend and approval
// commands pass this filter, are logged as received and then end in the default case.
QList<int> const RemoteVendingManager::s_acceptedCommands { CanZt::BANK_CHECK_SELECTION_FOR_SUPERMASTER_BANK,
    CanZt::BANK_SELECTION_STATE, CanZt::BANK_EROGATE_SELECTION_DIRECT, CanZt::BANK_VEND_REQUEST,
    CanZt::BANK_VEND_APPROVED, CanZt::BANK_VEND_SUCCESS, CanZt::BANK_VEND_FAILURE };

RemoteVendingManager::RemoteVendingManager(CanZt::Channels channel, QObject *parent)
    : AbstractRemoteVendingManager(parent)
    , m_pDispatchRule(new CanDispatchRule(this))
    , m_pCanBus(CanBus::instance())
    , m_canBusNode(channel)
    , m_pProtocol(new MultiMachinesProtocol(this))
{
    // The rule is only named here. Nothing is received until init() fills it in and adds it to the
    // bus.
    m_pDispatchRule->setObjectName(QStringLiteral("RemoteVendingManager dispatcher"));
    m_vendTimer.setSingleShot(true);
}

RemoteVendingManager::~RemoteVendingManager()
{
    // The pointer is a QPointer and turns null if the bus is destroyed first. The rule is a child
    // of this object, deleted only after this body, so it still exists while it is removed.
    if (m_pCanBus)
        // Stopping: a rule the bus no longer holds is logged by the bus.
        std::ignore = m_pCanBus->removeDispatchRule(m_pDispatchRule);
}

void RemoteVendingManager::init()
{
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << Q_FUNC_INFO;
    // Code that ends a vend only has to emit one of these two signals; stop() then clears the
    // running state. Without these connections m_started would stay true after the first vend and
    // the next start would be refused.
    connect(this, &AbstractRemoteVendingManager::vendFailed, this, &RemoteVendingManager::stop, Qt::UniqueConnection);
    connect(
        this, &AbstractRemoteVendingManager::vendSucceeded, this, &RemoteVendingManager::stop, Qt::UniqueConnection);

    m_pDispatchRule->setObjectName(QStringLiteral("RemoteVendingManager dispatcher"));
    // The address is read here, while configureMessage() reads it at each send. After a change of
    // address init() must run again, or messages go to the new slave while the rule still listens
    // to the old one.
    m_pDispatchRule->setSourceAddressList(m_remoteMachineAddress);
    m_pDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setCommandsRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setCommandsList(CanZt::BatteryCommand);
    if (m_pCanBus)
        m_pCanBus->addDispatchRule(m_pDispatchRule);

    // The unique connection matters when init() is repeated: with two connections one vend request
    // would be handled twice, approved the first time and denied as a repeat the second.
    connect(m_pDispatchRule, &CanDispatchRule::messageMatched, this, &RemoteVendingManager::onMessageReceived,
        Qt::UniqueConnection);
    // Acknowledgements and errors share one slot, which tells them apart by the answer's type.
    connect(&m_canBusNode, &CanBusNode::answerAcknowledged, this, &RemoteVendingManager::onAnswerReceived,
        Qt::UniqueConnection);
    connect(
        &m_canBusNode, &CanBusNode::answerError, this, &RemoteVendingManager::onAnswerReceived, Qt::UniqueConnection);
    connect(&m_vendTimer, &QTimer::timeout, this, &RemoteVendingManager::onSequenceTimedOut, Qt::UniqueConnection);

    m_vendTimer.setInterval(TimerScale::scaled(s_vendTimeout));
    m_vendTimer.setSingleShot(true);
}

// Both early refusals emit vendFailed before returning false and leave the stored selection and
// price as they were. A return of true means only that the order was sent; the outcome arrives
// later through vendSucceeded or vendFailed.
bool RemoteVendingManager::startVendSequence(int selectionNumber, int price)
{
    if (m_started) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << Q_FUNC_INFO << "Already started. Aborting.";
        // The refusal must not end the running vend through the stop connection.
        m_refusing = true;
        // Sender and receiver are the same object, so stop() runs inside this emit, while the flag
        // is still up. The signal carries the refused selection, not the one being vended.
        emit vendFailed(selectionNumber);
        m_refusing = false;
        return false;
    }
    // The approval carries the price in 16 bits: a wrapped price must never be approved.
    if (price < 0 || price > remotevending::MaximumPrice) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Price out of range" << price << "for selection" << selectionNumber;
        emit vendFailed(selectionNumber);
        return false;
    }
    m_selection = selectionNumber;
    m_price = price;
    // The flag outlives stop(). Left set from an earlier vend, it would make the first request of
    // this one look like a repeat and be denied.
    m_approved = false;
    if (m_remoteMachineAddress < 0)
        printAssertMsg("m_remoteMachineAddress >= 0", "No address defined !", __FILE__, __LINE__);
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "RemoteVendingManager: Start Vend Sequence";
    // The start comes before the order because checkupBeforeSending() expects a running vend, and
    // so that the slave's request finds m_started set.
    start();
    return sendErogateSelection();
}

// Sends the question and returns at once: true means sent, not available. The answer comes as a
// selection state frame, which sets m_selectionState and emits selectionStatusReceived.
bool RemoteVendingManager::isSelectionAvailable(int selectionNumber, bool isPromotion)
{
    // Until the answer arrives the selection counts as not available, so a state left from an
    // earlier question is not taken for this one.
    m_selectionState = NotDispensing;
    // A vend of 25 can run while 31 is asked about: the request for 25 is compared with
    // m_selection, the state of 31 with this field. A further question replaces the number, and a
    // late answer to the former one is then dropped.
    m_checkedSelection = selectionNumber;
    checkupBeforeCheckingSelection();
    Commands::CheckSelectionForSuperMasterBank command;
    command.setSelection(selectionNumber);
    command.setIsPromotion(isPromotion);
    CanMessage *pMessage = MultiMachinesProtocol::encodeMultiMachineCommand(command);
    if (!pMessage) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "Command encoding failed !";
        return false;
    }
    configureMessage(pMessage);
    return sendOnCan(pMessage);
}

void RemoteVendingManager::start()
{
    m_started = true;
    // One guard time of 120000 ms, two minutes before scaling, covers the whole sequence. The
    // approval does not restart it, so the slave's dispensing has to fit into what remains.
    m_vendTimer.start(TimerScale::scaled(s_vendTimeout));
}

// Reached through the end signals and also called directly on a bus error or timeout, so it may
// run twice for one vend, which does no harm. Selection and price are kept, because vendFailed is
// emitted with m_selection after a direct call.
void RemoteVendingManager::stop()
{
    // Set only while a second start is being refused; the running vend keeps its state and its
    // timer.
    if (m_refusing)
        return;
    m_started = false;
    m_vendTimer.stop();
}

// The order carries the selection alone. The price stays here until the slave's request is
// approved.
bool RemoteVendingManager::sendErogateSelection()
{
    checkupBeforeSending();
    Commands::ErogateSelectionDirect command;
    command.setSelection(m_selection);
    CanMessage *pMessage = MultiMachinesProtocol::encodeMultiMachineCommand(command);
    if (!pMessage) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "Command encoding failed !";
        return false;
    }
    configureMessage(pMessage);
    return sendOnCan(pMessage);
}

// Selection and price come from startVendSequence(), not from the slave's request, so the slave
// cannot alter the amount.
bool RemoteVendingManager::sendVendApproved()
{
    checkupBeforeSending();
    Commands::VendApproved command;
    command.setSelectionNumber(m_selection);
    command.setPrice(m_price);
    CanMessage *pMessage = MultiMachinesProtocol::encodeMultiMachineCommand(command);
    if (!pMessage) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "Command encoding failed !";
        return false;
    }
    configureMessage(pMessage);
    return sendOnCan(pMessage);
}

bool RemoteVendingManager::sendVendDenied(int selectionNumber, int price)
{
    checkupBeforeSending();
    Commands::VendDenied command;
    command.setSelectionNumber(selectionNumber);
    command.setPrice(price);
    CanMessage *pMessage = MultiMachinesProtocol::encodeMultiMachineCommand(command);
    if (!pMessage) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "Command encoding failed !";
        return false;
    }
    configureMessage(pMessage);
    return sendOnCan(pMessage);
}

bool RemoteVendingManager::sendVendDenied() { return sendVendDenied(m_selection, m_price); }

// Gives the message the one CAN command that all these messages share; what they mean is told by
// the sub-command in the payload. The dispatch rule filters on the same command. The senders check
// for null beforehand and can therefore ignore the result.
bool RemoteVendingManager::configureMessage(CanMessage *pMessage) const
{
    if (!pMessage)
        return false;
    pMessage->setCommand(CanZt::BatteryCommand);
    pMessage->setSourceAddress(CanZt::Address::cpuBoard());
    pMessage->setDestinationAddress(m_remoteMachineAddress);
    return true;
}

// Takes the message over from the caller, who must not use or delete it afterwards: without a bus
// it is deleted here, otherwise it is handed on to the bus.
bool RemoteVendingManager::sendOnCan(CanMessage *pMessage)
{
    if (!pMessage) {
        printAssertMsg("pMessage", "Null message !", __FILE__, __LINE__);
        return false;
    }
    if (!m_pCanBus) {
        delete pMessage;
        return false;
    }
    // The node passed along is the one whose answer signals init() connects to onAnswerReceived().
    return m_pCanBus->send(pMessage, &m_canBusNode);
}

// Checks the state a running vend must have. Zero is a valid price, as in startVendSequence(); a
// negative one means that none was set.
void RemoteVendingManager::checkupBeforeSending() const
{
    if (!m_started)
        printAssertMsg("m_started == true", "RemoteVendingManager: Not initialized !", __FILE__, __LINE__);
    if (m_remoteMachineAddress < 0)
        printAssertMsg("m_remoteMachineAddress >= 0", "RemoteVendingManager: No address defined !", __FILE__, __LINE__);
    if (m_selection < 0)
        printAssertMsg("m_selection >= 0", "RemoteVendingManager: No selection defined !", __FILE__, __LINE__);
    if (m_price < 0)
        printAssertMsg("m_price >= 0", "RemoteVendingManager: No price defined !", __FILE__, __LINE__);
}

// A question needs neither a running vend nor a price, so checkupBeforeSending() would complain
// about a normal call.
void RemoteVendingManager::checkupBeforeCheckingSelection() const
{
    if (m_remoteMachineAddress < 0)
        printAssertMsg("m_remoteMachineAddress >= 0", "RemoteVendingManager: No address defined !", __FILE__, __LINE__);
    if (m_checkedSelection < 0)
        printAssertMsg("m_selection >= 0", "RemoteVendingManager: No selection defined !", __FILE__, __LINE__);
}

// With a vend of selection 25 at price 150, the first request for 25 is approved with 150, a
// second one for 25 is denied, and so is a request for 31. The signature is the caller's function
// name, used in the log lines.
void RemoteVendingManager::onVendRequest(int selectionNumber, char const *signature)
{
    // Only the request of a vend this object started, for its selection and once, is approved: anything else
    // would have the slave dispense without payment.
    if (m_started && !m_approved && selectionNumber == m_selection) {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << "RemoteVendingManager: Vend request received for selection" << selectionNumber;
        // Set before the send and not taken back when it fails: a vend gets a single attempt at
        // approval.
        m_approved = true;
        if (!sendVendApproved()) {
            // The slave waits for an approval that does not come: the vend fails here.
            LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
                << signature << "Failed to send the vend approval for selection" << selectionNumber;
            emit vendFailed(m_selection);
        }
        return;
    }
    // Tested first because m_selection keeps its value after a vend: a late request for the same
    // number would otherwise be logged as a repeat.
    if (!m_started) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << signature << "Received a vend request while no vend runs, selection" << selectionNumber;
    } else if (selectionNumber != m_selection) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << signature << "Received a vend request which does not matches the selected selection";
    } else {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << signature << "Received a repeated vend request for selection" << selectionNumber;
    }
    // The denial of a request outside the vend's rules: no checkup, since no vend may be running.
    Commands::VendDenied command;
    // The denial names the selection the slave asked for, which may differ from m_selection.
    command.setSelectionNumber(selectionNumber);
    command.setPrice(0);
    CanMessage *pMessage = MultiMachinesProtocol::encodeMultiMachineCommand(command);
    if (!pMessage) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << signature << "Command encoding failed !";
        return;
    }
    configureMessage(pMessage);
    // The slave dispenses nothing without an approval: an unsent denial only leaves it waiting.
    if (!sendOnCan(pMessage))
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << signature << "Failed to send the vend denial for selection" << selectionNumber;
}

void RemoteVendingManager::onMessageReceived(QSharedPointer<const CanMessage> pMessage)
{
    if (!pMessage)
        return;
    // The rule set in init() already lets only this command through; the test keeps the decoder
    // from other frames should the rule be changed.
    if (pMessage->command() != CanZt::BatteryCommand) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Received a message which should be by-passed (command"
            << CanZt::commandCanToString(pMessage->command());
        return;
    }
    // The record is owned here for the whole function; the cast pointers in the switch only borrow
    // it.
    std::unique_ptr<Commands::MultiMachineCommand const> record(
        MultiMachinesProtocol::decodeMultiMachineCommand(pMessage));
    if (!record) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << Q_FUNC_INFO << "Failed to decode received message";
        return;
    }
    int const subCommand = record->command();
    QString const name = MultiMachinesProtocol::commmandToString(subCommand);
    if (!s_acceptedCommands.contains(subCommand)) {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "RemoteVendingManager: Command" << name << "ignored";
        return;
    }
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "RemoteVendingManager: Received" << name;

    switch (subCommand) {
    case CanZt::BANK_VEND_REQUEST: {
        // A record of another type gives null and is passed over without a reply.
        auto const *pRequest = dynamic_cast<Commands::VendRequest const *>(record.get());
        if (pRequest)
            onVendRequest(pRequest->selectionNumber(), Q_FUNC_INFO);
        break;
    }
    case CanZt::BANK_VEND_SUCCESS: {
        auto const *pSuccess = dynamic_cast<Commands::VendSuccess const *>(record.get());
        if (!pSuccess)
            break;
        // A report outside a running vend matches no vend: it must not end a vend twice or one never started.
        if (!m_started || pSuccess->selectionNumber() != m_selection) {
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
                << Q_FUNC_INFO << "Received a vend success message which does not matches the requested vend";
        } else if (pSuccess->status() == SelectionStatusSucceeded) {
            LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
                << "RemoteVendingManager: Selection" << m_selection << "successfully delivered";
            emit vendSucceeded(m_selection);
        } else {
            // A success message with any other status counts as a failed vend.
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
                << Q_FUNC_INFO << "Vend for selection" << pSuccess->selectionNumber() << "failed !";
            emit vendFailed(m_selection);
        }
        break;
    }
    case CanZt::BANK_VEND_FAILURE: {
        auto const *pFailure = dynamic_cast<Commands::VendSuccess const *>(record.get());
        if (!pFailure)
            break;
        if (!m_started || pFailure->selectionNumber() != m_selection) {
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
                << Q_FUNC_INFO << "Received a vend failure message which does not matches the requested vend";
        } else if (pFailure->status() == SelectionStatusFailed) {
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
                << Q_FUNC_INFO << "Vend for selection" << pFailure->selectionNumber() << "failed !";
            emit vendFailed(m_selection);
        } else {
            // A failure message that contradicts itself decides nothing: the vend goes on until
            // another report, a bus error or the guard timer ends it.
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
                << Q_FUNC_INFO << "Received a vend failure message, but status is success !";
        }
        break;
    }
    case CanZt::BANK_SELECTION_STATE: {
        auto const *pState = dynamic_cast<Commands::SelectionState const *>(record.get());
        if (!pState)
            break;
        if (pState->selectionNumber() != m_checkedSelection) {
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
                << Q_FUNC_INFO << "Received a selection state for an unexpected selection number."
                << "Got" << pState->selectionNumber() << "expected" << m_checkedSelection;
            break;
        }
        int const state = pState->state();
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << "RemoteVendingManager: State for selection" << pState->selectionNumber() << ":"
            << selectionDispensingStateToString(state);
        // The number from the slave is converted to the enum only for known values; an unknown one
        // is stored as not dispensing. Dispensing is the state that stands for an available
        // selection.
        switch (state) {
        case Dispensing:
            m_selectionState = Dispensing;
            break;
        case NotDispensing:
        case DispensingFault:
            m_selectionState = SelectionDispensingState(state);
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
                << Q_FUNC_INFO << "Selection" << m_checkedSelection << "is not available";
            break;
        default:
            m_selectionState = NotDispensing;
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
                << Q_FUNC_INFO << "Invalid selection state" << state;
            break;
        }
        // Emitted after the state is stored, and for invalid states too, so whoever asked gets an
        // answer in each case.
        emit selectionStatusReceived();
        break;
    }
    default:
        break;
    }
}

void RemoteVendingManager::onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage>)
{
    // Neither type ends a vend; that is left to the slave's report or the guard timer.
    if (answer.type() == CanAnswer::NoAnswer || answer.type() == CanAnswer::Acknowledged)
        return;
    LogFormatter(LogLevel::Warning).log(Log::MultiMachines | Log::CanBus | Log::Product)
        << Q_FUNC_INFO << "Communication error or timeout. Vend failed !";
    // Read before stop() clears it, or the test below would never see a running vend.
    bool const wasStarted = m_started;
    stop();
    emit communicationError();
    // Only a running vend fails: a lost availability question must not fail the other slave's vend.
    if (wasStarted)
        emit vendFailed(m_selection);
}

// stop() halts the timer, so a timeout belongs to a vend still running and vendFailed needs no
// test. The state is cleared first, so listeners to communicationError already find isStarted()
// false.
void RemoteVendingManager::onSequenceTimedOut()
{
    LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << "Vending sequence timed out ! Vend failed.";
    stop();
    emit communicationError();
    emit vendFailed(m_selection);
}

} // namespace MultiMachines
