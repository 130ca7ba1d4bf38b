/*
 * Runs up to two slave vending machines from the master over the CAN bus: it finds them,
 * configures them, initialises them one at a time, vends from them and relays their results as
 * signals. Its state is kept per position, first or second, in small arrays holding the slave
 * object, its address and its configured, detected and active marks. Incoming frames pass a
 * dispatch rule per position and end in handleMessage, while the outcome of a sent frame returns
 * through that position's CAN node to handleAnswer, which relies on the last command remembered.
 * The normal order is to enable the manager, discover, configure a position and then start the
 * initialisation round, in which slaves that answer the communication parameter with a pay-type
 * notice are queued and initialised in turn. Prices and names then go out through a request queue,
 * and remote temperature polling resumes once that queue is empty.
 */
#include "multimachines/SlaveMachinesManager.h"

#include "canbus/CanBus.h"
#include "canbus/CanBusNode.h"
#include "canbus/CanDispatchRule.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/CanBusNodeFix.h"
#include "erogation/ErogationManager.h"
#include "machine/Failure.h"
#include "multimachines/DataTransmissionManager.h"
#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/SimulationSlaveMachine.h"
#include "multimachines/SlaveMachine.h"
#include "multimachines/commands/RemoteDisplayCommands.h"
#include "multimachines/commands/RemoteTemperatureCommands.h"
#include "multimachines/commands/SlaveConfigurationCommands.h"
#include "multimachines/commands/VendCommands.h"
#include "product/Snack.h"
#include "userselection/UserSelectionManager.h"

#include "HexPrinter.h"
#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "ZtAssert.h"
#include "envvar/EnvVars.h"

#include <QCoreApplication>

#include <tuple>

namespace MultiMachines {

namespace {

// handleMessage drops any decoded command that is not listed here, without a log line and before
// its switch is reached. A new case in that switch therefore needs an entry here as well.
QList<int> const s_acceptedCommands { CanZt::BANK_GET_MACHINES_ON_CAN_REQ, CanZt::BANK_SLAVE_STARTUP,
    CanZt::BANK_SLAVE_PAY_TYPE, CanZt::BANK_GET_MACHINES_ON_CAN };

QString hexAddress(int address)
{
    return zttools::hex(false, QString(), QString(), QStringLiteral("0x")).value(address);
}

// [addr]: the address's name followed by the address.
QString addressText(int address)
{
    return CanZt::Address::toString(address) + QLatin1Char(' ') + QString::number(address);
}

QString positionText(int number) { return SlaveMachinesManager::slaveMachinesNumberToString(number); }

// A name that any node on the bus may send: what cannot be printed becomes "?".
QString printable(QString name)
{
    for (QChar &character : name) {
        if (!character.isPrint())
            character = QLatin1Char('?');
    }
    return name;
}

// The result is null while no core environment exists, so each caller tests it before use.
Machine *coreMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

// Without a core environment the answer is false, which selects the behaviour for real slaves.
bool simulatingColdProducts() { return gCoreEnv && gCoreEnv->isSimulatingColdProducts(); }

// Pads to 16 characters, so the 12 characters of "PIRREL RQ XX" get four trailing spaces. A longer
// name would be kept whole, because leftJustified does not truncate unless asked to.
QString paddedName(char const *name) { return QString::fromLatin1(name).leftJustified(16, QLatin1Char(' ')); }

} // namespace

// The protocol, the requests object and the two dispatch rules are children of the manager, while
// the two CAN nodes are created without a parent and live until the destructor deletes them.
SlaveMachinesManager::SlaveMachinesManager(QObject *parent)
    : DispensingInterface(parent)
    , m_pProtocol(new MultiMachinesProtocol(this))
    , m_slaveMachineRequests(new SlaveMachineRequests(this))
{
    // wakeUpSlaveMachines looks at whether this timer is running. A repeating timer would stay
    // active after its first expiry and block further wake-ups until something stopped it.
    m_wakeUpTimer.setSingleShot(true);
    // The simulated list is filled here and nowhere else, so the core environment must already
    // exist and report simulation at construction; otherwise the list starts empty.
    fillInfoListForSimulatingColdProducts();

    m_pCanBusFirstSlaveMachine = CanBus::instance();
    m_pCanDispatchRuleFirstSlaveMachine = new CanDispatchRule(this);
    m_pCanDispatchRuleFirstSlaveMachine->setObjectName(
        QStringLiteral("SlaveMachinesManager CAN dispatcher First Slave machine"));
    m_pCanDispatchRuleFirstSlaveMachine->setSourceAddressesRule(CanDispatchRule::RuleInList);
    // Until a slave is configured, the first position listens to frames whose source is the
    // broadcast address. That lets discovery traffic through while no slave address is known yet;
    // setSourceAddressOfSlaveMachineCanDispatcher later adds the slave's own address.
    m_pCanDispatchRuleFirstSlaveMachine->setSourceAddressList(QList<int> { CanZt::BroadcastAddress });
    m_pCanDispatchRuleFirstSlaveMachine->setCommandsRule(CanDispatchRule::RuleInList);
    m_pCanDispatchRuleFirstSlaveMachine->setCommandsList(QList<int> { CanZt::BatteryCommand });
    m_pCanBusFirstSlaveMachine->addDispatchRule(m_pCanDispatchRuleFirstSlaveMachine);

    // The environment variable picks the node class for both positions together. Both are held
    // through the CanBusNode base pointer, so the connections and the sending code are the same
    // for either choice.
    if (zttools::envvar::EnvVars::CanBusDisableNewSnackAndFoodManagement()) {
        LogFormatter(LogLevel::Info).log(Log::Hardware) << "CanBusNode Standard instantiated";
        m_pCanBusNodeFirstSlaveMachine = new CanBusNode(CanZt::ChannelFirstSlaveMachine);
        m_pCanBusNodeSecondSlaveMachine = new CanBusNode(CanZt::ChannelSecondSlaveMachine);
    } else {
        LogFormatter(LogLevel::Info).log(Log::Hardware) << "CanBusNode Fix instantiated";
        m_pCanBusNodeFirstSlaveMachine = new CanBusNodeFix(CanZt::ChannelFirstSlaveMachine);
        m_pCanBusNodeSecondSlaveMachine = new CanBusNodeFix(CanZt::ChannelSecondSlaveMachine);
    }

    m_pCanBusSecondSlaveMachine = CanBus::instance();
    m_pCanDispatchRuleSecondSlaveMachine = new CanDispatchRule(this);
    m_pCanDispatchRuleSecondSlaveMachine->setObjectName(
        QStringLiteral("SlaveMachinesManager CAN dispatcher Second Slave machine"));
    m_pCanDispatchRuleSecondSlaveMachine->setSourceAddressesRule(CanDispatchRule::RuleInList);
    // This list stays empty until a second slave is configured. The broadcast address is not put
    // in it, then or later, because discovery frames are handled at the first position alone.
    m_pCanDispatchRuleSecondSlaveMachine->setSourceAddressList(QList<int>());
    m_pCanDispatchRuleSecondSlaveMachine->setCommandsRule(CanDispatchRule::RuleInList);
    m_pCanDispatchRuleSecondSlaveMachine->setCommandsList(QList<int> { CanZt::BatteryCommand });
    m_pCanBusSecondSlaveMachine->addDispatchRule(m_pCanDispatchRuleSecondSlaveMachine);

    // Comes last because the connections need the rules and nodes created above as their senders.
    makeConnections();
}

SlaveMachinesManager::~SlaveMachinesManager()
{
    // Rules are removed only from a bus that still exists; nothing is sent.
    if (m_pCanBusFirstSlaveMachine)
        // Stopping: a rule the bus no longer holds is logged by the bus.
        std::ignore = m_pCanBusFirstSlaveMachine->removeDispatchRule(m_pCanDispatchRuleFirstSlaveMachine);
    if (m_pCanBusSecondSlaveMachine)
        // Stopping: a rule the bus no longer holds is logged by the bus.
        std::ignore = m_pCanBusSecondSlaveMachine->removeDispatchRule(m_pCanDispatchRuleSecondSlaveMachine);
    // Deleting a child object by hand also takes it out of its parent's child list, so the QObject
    // destructor does not delete it a second time.
    delete m_pProtocol;
    m_pProtocol = nullptr;
    delete m_pCanBusNodeFirstSlaveMachine;
    m_pCanBusNodeFirstSlaveMachine = nullptr;
    delete m_pCanBusNodeSecondSlaveMachine;
    m_pCanBusNodeSecondSlaveMachine = nullptr;
    for (SlaveMachineInfo *info : qAsConst(m_slaveMachinesInfoList))
        info->deleteLater();
    // The list is emptied before the signal, so a reader that reacts to it finds no entries
    // instead of ones already marked for deletion.
    m_slaveMachinesInfoList.clear();
    emit slaveMachinesInfoListChanged();
    delete m_slaveMachineRequests;
    // The slaves are still alive at this point. Clearing the pointer lets a handler that runs
    // during their deletion see, by its null test, that the requests object is gone.
    m_slaveMachineRequests = nullptr;
    // Slaves without a parent belong to the manager; a simulated one is also its child and is deleted once.
    for (AbstractSlaveMachine *&slave : m_slaves) {
        // The position is emptied before the object is deleted, so code that runs during the
        // deletion and walks m_slaves finds null and not a half-destroyed slave.
        AbstractSlaveMachine *const owned = slave;
        slave = nullptr;
        delete owned;
    }
}

void SlaveMachinesManager::makeConnections()
{
    // The manager listens to its own failure signal. A failure emitted by erogateSelection and one
    // relayed from a slave thus both lead to onErogationFailed, which later reports the vend as
    // done.
    connect(this, &SlaveMachinesManager::erogationFailed, this, &SlaveMachinesManager::onErogationFailed);
    connect(m_pCanDispatchRuleFirstSlaveMachine, &CanDispatchRule::messageMatched, this,
        &SlaveMachinesManager::handleMessageFirstSlaveMachine);
    // Errors and acknowledgements share one handler per position, which tells them apart by the
    // answer's type. The separate handlers for first and second exist because the signal does not
    // say which position it concerns.
    connect(m_pCanBusNodeFirstSlaveMachine, &CanBusNode::answerError, this,
        &SlaveMachinesManager::handleAnswerFirstSlaveMachine);
    connect(m_pCanBusNodeFirstSlaveMachine, &CanBusNode::answerAcknowledged, this,
        &SlaveMachinesManager::handleAnswerFirstSlaveMachine);
    connect(m_pCanDispatchRuleSecondSlaveMachine, &CanDispatchRule::messageMatched, this,
        &SlaveMachinesManager::handleMessageSecondSlaveMachine);
    connect(m_pCanBusNodeSecondSlaveMachine, &CanBusNode::answerError, this,
        &SlaveMachinesManager::handleAnswerSecondSlaveMachine);
    connect(m_pCanBusNodeSecondSlaveMachine, &CanBusNode::answerAcknowledged, this,
        &SlaveMachinesManager::handleAnswerSecondSlaveMachine);
    connect(&m_remoteTemperaturesTimer, &QTimer::timeout, this, &SlaveMachinesManager::sendRemoteTemperaturesRequest,
        Qt::UniqueConnection);
}

// Guards the array accesses. The position may come from a plain int or be the value for "no slave
// machine", and a negative number cast to std::size_t would index far outside the two elements.
bool SlaveMachinesManager::isPosition(int number)
{
    return number == BaseSlaveMachine::FirstSlaveMachine || number == BaseSlaveMachine::SecondSlaveMachine;
}

// Any value other than the second position gives the first slave's failure, so the position has to
// be checked before this is called; otherwise a wrong number would be blamed on the first slave.
FailureCommonList::FailureID SlaveMachinesManager::communicationFailureOf(BaseSlaveMachine::SlaveMachinesNumber number)
{
    return number == BaseSlaveMachine::SecondSlaveMachine
        ? FailureCommonList::FailureSecondSlaveMachineCommunicationFailed
        : FailureCommonList::FailureSlaveMachineCommunicationFailed;
}

// QObject::sender() is meaningful only while a slot runs because of a signal. A direct call of
// such a slot, or a sender of another type, gives null here, and the slot then returns without
// doing anything. The caller passes its own name so that the log shows which slot it was.
AbstractSlaveMachine *SlaveMachinesManager::senderSlave(char const *caller) const
{
    auto *slave = qobject_cast<AbstractSlaveMachine *>(sender());
    if (!slave)
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << caller << "Unable to retrieve the sender !";
    return slave;
}

// Null means either an invalid position or one that holds no slave. The manager keeps ownership,
// and a new configuration deletes the old object, so look the slave up again and do not store the
// pointer across delayed calls.
AbstractSlaveMachine *SlaveMachinesManager::instance(BaseSlaveMachine::SlaveMachinesNumber number) const
{
    return isPosition(number) ? m_slaves[std::size_t(number)] : nullptr;
}

// A configured position holds its own number and an unconfigured one holds -1: with both slaves
// configured the array reads 0, 1, and with the second alone it reads -1, 1.
int SlaveMachinesManager::configuredSlave(BaseSlaveMachine::SlaveMachinesNumber number) const
{
    return isPosition(number) ? m_configuredSlaves[std::size_t(number)] : -1;
}

// configureSlaveMachine writes this address, and disabling the manager does not clear it. A valid
// address here therefore does not mean that the slave is in use.
int SlaveMachinesManager::slaveAddress(BaseSlaveMachine::SlaveMachinesNumber number) const
{
    return isPosition(number) ? m_slavesAddresses[std::size_t(number)] : -1;
}

// Changing the name sends nothing. The stored text goes out with the next answer to a discovery
// request.
void SlaveMachinesManager::setMachineName(QString const &name)
{
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "SlaveMachinesManager: Set machine name to" << name;
    m_machineName = name;
}

// Takes a plain int so that any value can be passed for a log line. A number that is no position
// gives an empty string, not an error.
QString SlaveMachinesManager::slaveMachinesNumberToString(int number)
{
    switch (number) {
    case BaseSlaveMachine::FirstSlaveMachine:
        return QCoreApplication::translate("SlaveMachinesManager", "Slave machine 1", "First Slave machine");
    case BaseSlaveMachine::SecondSlaveMachine:
        return QCoreApplication::translate("SlaveMachinesManager", "Slave machine 2", "Second Slave machine");
    default:
        return QString();
    }
}

// Looks the address up in the slave objects, not in the discovery list, so it keeps working while
// a new discovery rebuilds that list and after the manager is disabled. If both positions held the
// same address, the first would win. The send methods that target a position use the "no slave
// machine" result to refuse an unknown address.
int SlaveMachinesManager::getSlavemachineNumber(int address) const
{
    if (m_slaves[0] && m_slaves[0]->address() == address)
        return BaseSlaveMachine::FirstSlaveMachine;
    if (m_slaves[1] && m_slaves[1]->address() == address)
        return BaseSlaveMachine::SecondSlaveMachine;
    return BaseSlaveMachine::NoSlaveMachine;
}

// The answer comes from the latest discovery. A new request empties the list, so an RQ slave reads
// as not RQ until its reply has come in again. setSlaveMachine copies the result into the slave
// object, whose own flag does not change with the list.
bool SlaveMachinesManager::isSlaveRQ(int address) const
{
    for (SlaveMachineInfo const *info : m_slaveMachinesInfoList) {
        if (info->address() == address && info->isSlaveRq())
            return true;
    }
    return false;
}

// The base address is the CAN source from which the discovery reply came, and it may differ from
// the address the slave reported in that reply. Configuration frames have to go to the base
// address. An unknown or non-RQ address gives NoAddress.
int SlaveMachinesManager::baseRQSlaveAdress(int address) const
{
    if (!isSlaveRQ(address))
        return NoAddress;
    for (SlaveMachineInfo const *info : m_slaveMachinesInfoList) {
        if (info->address() == address)
            return info->baseAddress();
    }
    return NoAddress;
}

// True for real slaves only: in simulation configureSlaveMachine returns before it marks the
// position, so a simulated slave does not count as configured here.
bool SlaveMachinesManager::isSlaveMachineConfigured(BaseSlaveMachine::SlaveMachinesNumber number) const
{
    return isPosition(number) && m_configuredSlaves[std::size_t(number)] != -1;
}

// The mark is set by a pay-type notice. It is cleared when a startup round begins and again when
// checkSlaveMachineInitializationList finds nothing left to initialise, so it does not say whether
// a slave is present at other times.
bool SlaveMachinesManager::isSlaveMachineDetected(BaseSlaveMachine::SlaveMachinesNumber number) const
{
    return isPosition(number) && m_detectedSlaves[std::size_t(number)] != SlaveMachineNotDetected;
}

bool SlaveMachinesManager::anySlaveMachineInitialized() const
{
    for (AbstractSlaveMachine const *slave : m_slaves) {
        if (slave && slave->isInitialized())
            return true;
    }
    return false;
}

bool SlaveMachinesManager::isInitializationStarted() const
{
    // The slave objects outlive a disabling, so the manager's own flag has to be tested before
    // they are asked.
    if (!m_isEnabled)
        return false;
    for (AbstractSlaveMachine const *slave : m_slaves) {
        if (slave && slave->isInitializationStarted())
            return true;
    }
    return false;
}

bool SlaveMachinesManager::isSelectedSlaveMachineActive(BaseSlaveMachine::SlaveMachinesNumber number) const
{
    // Returns the stored result of the last check by onCheckSlaveMachineActivation. A change of
    // the failure state shows up here only after another check has run.
    return isPosition(number) && m_activeSlaves[std::size_t(number)];
}

// The selection also marks an initialisation in course. While it names a position, handlePayType
// does not start another one for that position; both outcome handlers set it back to "no slave
// machine".
void SlaveMachinesManager::setSelectedSlaveMachineForInitialization(BaseSlaveMachine::SlaveMachinesNumber number)
{
    if (m_selectedSlaveMachineForInitialization == number)
        return;
    m_selectedSlaveMachineForInitialization = number;
    emit selectedSlaveMachineForInitializationChanged();
}

void SlaveMachinesManager::setSelectedSlaveMachineForForRemoteDisplay(int number)
{
    if (m_selectedSlaveMachineForRemoteDisplay == number)
        return;
    m_selectedSlaveMachineForRemoteDisplay = number;
    emit selectedSlaveMachineForRemoteDisplayChanged();
}

QQmlListProperty<SlaveMachineInfo> SlaveMachinesManager::slaveMachinesInfoList()
{
    // Only the count and at functions are supplied, so QML can read the list but cannot add or
    // remove entries. The property refers to the member list itself, which is why each change of
    // that list is followed by slaveMachinesInfoListChanged.
    return QQmlListProperty<SlaveMachineInfo>(this, &m_slaveMachinesInfoList,
        &MultiMachines::slaveMachinesInfoList_count, &MultiMachines::slaveMachinesInfoList_at);
}

// Every call gets its own timer, so repeated calls are not merged: two calls lead to two
// executions. The timers are children of the manager and die with it. No handle is returned, so a
// waiting call cannot be withdrawn, and it works with the state it finds when it runs.
void SlaveMachinesManager::callLater(int milliseconds, std::function<void()> call)
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [timer, call = std::move(call)]() {
        // The timer is still emitting its own signal here, so it must not be deleted directly.
        // deleteLater leaves that to the event loop.
        timer->deleteLater();
        call();
    });
    timer->start(TimerScale::scaled(milliseconds));
}

// Enabling

void SlaveMachinesManager::setEnabled(bool enabled)
{
    if (m_isEnabled == enabled)
        return;
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << "SlaveMachinesManager" << (enabled ? "enabled" : "disabled");
    // The flag changes before the slaves are reset. The handlers that their signals trigger then
    // already see a disabled manager and switch the positions to inactive.
    m_isEnabled = enabled;
    if (!enabled) {
        disableSlavesMachine();
        resetSlaveMachinesCommunicationError();
        stopRemoteTemperaturesTimer();
        m_wakeUpTimer.stop();
        if (m_slaveMachineRequests)
            m_slaveMachineRequests->clear();
        deleteSlavesMachine();
    }
    // isErogating() reports false while the manager is disabled, so its value can change with the
    // flag although no slave has reported anything.
    emit isErogatingChanged();
    emit enabledChanged();
    // After disabling, this turns off a position that was still active. After enabling it
    // activates a position only if its slave is initialised and has no active communication
    // failure; enabling by itself starts no initialisation.
    checkSlaveMachinesActivation();
}

// Sending

CanMessage *SlaveMachinesManager::encode(
    Commands::MultiMachineCommand const &command, int destination, char const *caller) const
{
    // Returns a message on the heap, addressed and with the CPU board as its source, which the
    // caller must pass to one of the send methods. On null the failure has already been logged, so
    // callers just give up.
    CanMessage *message = MultiMachinesProtocol::encodeMultiMachineCommand(command);
    if (!message) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << caller << "Failed to encode" << MultiMachinesProtocol::commmandToString(command.command());
        return nullptr;
    }
    message->setDestinationAddress(destination);
    message->setSourceAddress(CanZt::Address::cpuBoard());
    return message;
}

// Sends through the first position's node whatever the destination is, which makes it fit for
// broadcasts and for addresses that belong to no configured slave. The message is given up by the
// caller in every case: it is deleted here if there is no bus, and handed to the bus otherwise.
bool SlaveMachinesManager::sendOnCan(CanMessage *message)
{
    // Cleared first, so that a send that gets no further than the checks below leaves no old
    // command behind to be matched with a later answer.
    m_previouslySentCommandFirstSlavemachine = -1;
    if (!m_pCanBusFirstSlaveMachine) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "m_pCanBusFirstSlaveMachine is NULL";
        delete message;
        return false;
    }
    if (!message) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus) << Q_FUNC_INFO << "message is NULL";
        return false;
    }
    // Stored before sending, because the message is out of our hands afterwards. What is kept here
    // is the CAN command of the frame, whereas sendOnCanToSelectedSlaveMachine keeps the bank
    // command carried inside it.
    m_previouslySentCommandFirstSlavemachine = message->command();
    return m_pCanBusFirstSlaveMachine->send(message, m_pCanBusNodeFirstSlaveMachine);
}

// Remembers the bank command for the position, which is what allows handleAnswer to recognise an
// acknowledged BANK_COMM_PARAMETER. Each position has one such memory, so a new send replaces the
// previous command.
bool SlaveMachinesManager::sendOnCanToSelectedSlaveMachine(
    CanMessage *message, int subCommand, BaseSlaveMachine::SlaveMachinesNumber number)
{
    QPointer<CanBus> bus;
    CanBusNode *node = nullptr;
    if (number == BaseSlaveMachine::FirstSlaveMachine) {
        m_previouslySentCommandFirstSlavemachine = subCommand;
        bus = m_pCanBusFirstSlaveMachine;
        node = m_pCanBusNodeFirstSlaveMachine;
    } else if (number == BaseSlaveMachine::SecondSlaveMachine) {
        m_previouslySentCommandSecondSlavemachine = subCommand;
        bus = m_pCanBusSecondSlaveMachine;
        node = m_pCanBusNodeSecondSlaveMachine;
    }
    // A number that is neither position leaves the bus null and ends here as well. The message is
    // deleted because the caller has given it up; deleting a null message does nothing.
    if (!bus || !message) {
        delete message;
        return false;
    }
    return bus->send(message, node);
}

// Reception

void SlaveMachinesManager::handleMessageFirstSlaveMachine(QSharedPointer<const CanMessage> message)
{
    handleMessage(BaseSlaveMachine::FirstSlaveMachine, message);
}

void SlaveMachinesManager::handleMessageSecondSlaveMachine(QSharedPointer<const CanMessage> message)
{
    handleMessage(BaseSlaveMachine::SecondSlaveMachine, message);
}

void SlaveMachinesManager::handleMessage(
    BaseSlaveMachine::SlaveMachinesNumber number, QSharedPointer<const CanMessage> const &message)
{
    if (!message)
        return;
    // The dispatch rules let only BatteryCommand frames through, so another command here means
    // that a rule is not set up as this handler expects. It is reported and dropped, not decoded
    // as a bank command.
    if (message->command() != CanZt::BatteryCommand) {
        printAssertMsg("message->command() == CanZt::BatteryCommand",
            QStringLiteral("Received a message which should be by-passed (command %1)")
                .arg(CanZt::commandCanToString(message->command())),
            __FILE__, __LINE__);
        return;
    }
    // The decoded command is owned here and freed on every way out. addSlaveMachine receives it by
    // reference, borrows it and must not keep it.
    QScopedPointer<const Commands::MultiMachineCommand> command(
        MultiMachinesProtocol::decodeMultiMachineCommand(message));
    if (!command) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << "Failed to decode received message:" << message->dataToString();
        return;
    }
    if (!s_acceptedCommands.contains(command->command()))
        return;
    int const source = message->sourceAddress();
    switch (command->command()) {
    // A pay-type notice concerns one slave and is handled at both positions. The discovery
    // commands concern the whole bus and are taken at the first position only, so that one frame
    // cannot trigger them twice.
    case CanZt::BANK_SLAVE_PAY_TYPE:
        handlePayType(number, source);
        break;
    case CanZt::BANK_GET_MACHINES_ON_CAN:
        if (number != BaseSlaveMachine::FirstSlaveMachine)
            break;
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << "SlaveMachinesManager: BANK_GET_MACHINES_ON_CAN received";
        addSlaveMachine(command, source);
        break;
    case CanZt::BANK_GET_MACHINES_ON_CAN_REQ:
    case CanZt::BANK_SLAVE_STARTUP:
        if (number != BaseSlaveMachine::FirstSlaveMachine)
            break;
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << (command->command() == CanZt::BANK_SLAVE_STARTUP
                ? "SlaveMachinesManager: BANK_SLAVE_STARTUP received"
                : "SlaveMachinesManager: BANK_GET_MACHINES_ON_CAN_REQ received");
        // Keeps the address of the slave that asked, for the delayed answer and bank mode, which
        // take no address of their own. The manager then runs a discovery itself, which rebuilds
        // the list so that a slave that has just started appears in it.
        m_addressForReply = source;
        callLater(DiscoveryAnswerDelay, [this]() { sendGetMachineOnCanAnswer(); });
        callLater(BankModeAnswerDelay, [this]() { sendBankMode(); });
        callLater(DiscoveryRequestDelay, [this]() {
            if (!sendGetMachineOnCanRequest())
                LogFormatter(LogLevel::Error).log(Log::MultiMachines)
                    << "SlaveMachinesManager: the discovery asked by a slave was not sent";
        });
        break;
    default:
        break;
    }
}

// A slave sends this notice in answer to the communication parameter and also when it wants to be
// initialised again. The result is a fresh initialisation of that position, queued during the
// startup round and started directly at other times.
void SlaveMachinesManager::handlePayType(BaseSlaveMachine::SlaveMachinesNumber number, int sourceAddress)
{
    bool const first = number == BaseSlaveMachine::FirstSlaveMachine;
    int const previous = first ? m_previouslySentCommandFirstSlavemachine : m_previouslySentCommandSecondSlavemachine;
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << "SlaveMachinesManager: BANK_SLAVE_PAY_TYPE received"
        << (previous == CanZt::BANK_COMM_PARAMETER ? "true" : "false");
    // The notice counts only if it comes from the address of the slave held at this very position
    // and the manager is enabled. Others are dropped without changing any state.
    if (getSlavemachineNumber(sourceAddress) != number || !m_isEnabled)
        return;
    // A reference, so the assignment below sets the member itself. Once set, further notices are
    // ignored until the initialisation has ended, well or badly, or until sendCommParameter asks
    // this slave again.
    bool &received = first ? m_payTypeReceivedFirstSlaveMachine : m_payTypeReceivedSecondSlaveMachine;
    if (received) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines)
            << "BankSlavePayType already detected for " << positionText(number) << "ignored!";
        return;
    }
    received = true;
    if (m_selectedSlaveMachineForInitialization == number) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines)
            << "BankSlavePayType already received for" << positionText(number)
            << "ignored, a initializazion already in course";
        return;
    }
    emit slaveMachineDetected(number);
    // Must come before the delayed initSelectedSlaveMachine: during the startup round
    // requestSlaveMachineInit refuses a position that is not marked as detected.
    setSlaveMachineDetected(number);
    // The slave counts as uninitialised from now on, which takes the position out of service until
    // the new initialisation has succeeded.
    disableSelectedSlaveMachine(number);
    stopRemoteTemperaturesTimer();
    if (m_slaveMachineRequests)
        m_slaveMachineRequests->resetMirrorPricesForSelectedSlaveMachine(number);
    // The position is captured, not the slave object, because the slave may have been replaced by
    // the time the delay has passed.
    if (!m_slaveMachineInitialisationBlockedforABInit)
        callLater(RestartInitializationDelay, [this, number]() { initSelectedSlaveMachine(number); });
}

// Answers

int &SlaveMachinesManager::previouslySentCommand(BaseSlaveMachine::SlaveMachinesNumber number)
{
    // Returns a reference so that handleAnswer can both read the memory and reset it. Any value
    // other than the second position leads to the first one's memory.
    return number == BaseSlaveMachine::SecondSlaveMachine ? m_previouslySentCommandSecondSlavemachine
                                                          : m_previouslySentCommandFirstSlavemachine;
}

void SlaveMachinesManager::handleAnswerFirstSlaveMachine(CanAnswer answer, QSharedPointer<const CanMessage> message)
{
    handleAnswer(BaseSlaveMachine::FirstSlaveMachine, answer, message, Q_FUNC_INFO);
}

void SlaveMachinesManager::handleAnswerSecondSlaveMachine(CanAnswer answer, QSharedPointer<const CanMessage> message)
{
    handleAnswer(BaseSlaveMachine::SecondSlaveMachine, answer, message, Q_FUNC_INFO);
}

void SlaveMachinesManager::handleAnswer(BaseSlaveMachine::SlaveMachinesNumber number, CanAnswer answer,
    QSharedPointer<const CanMessage> const &message, char const *caller)
{
    int &remembered = previouslySentCommand(number);
    // With -1 no command is waiting for an answer at this node, so the answer cannot be assigned
    // to anything and is only logged.
    if (remembered == -1) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << caller
            << (number == BaseSlaveMachine::FirstSlaveMachine ? "m_previouslySentCommandFirstSlavemachine is -1"
                                                              : "m_previouslySentCommandSecondSlavemachine is")
            << (number == BaseSlaveMachine::FirstSlaveMachine ? QString() : QStringLiteral("-1"));
        return;
    }
    AbstractSlaveMachine *const slave = m_slaves[std::size_t(number)];
    if (answer.type() == CanAnswer::Acknowledged) {
        // Returns without resetting the remembered command, because the reset stands at the end of
        // the method. The command thus remains available for a later answer.
        if (message && message->command() == CanZt::BatteryCommand)
            return;
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines | Log::CanBus)
            << "SlaveMachinesManager: Command" << MultiMachinesProtocol::commmandToString(remembered) << "acknowledged";
        // An acknowledged communication parameter shows that the slave is up. An RQ slave then
        // also gets the key code that closes its remote display. Whether it is RQ is read from the
        // discovery list, so its reply must have arrived by then.
        if (remembered == CanZt::BANK_COMM_PARAMETER && slave) {
            LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
                << "SlaveMachinesManager: Slave machine" << addressText(slave->address()) << "is up";
            if (isSlaveRQ(slave->address())) {
                LogFormatter(LogLevel::Info).log(Log::MultiMachines)
                    << "SlaveMachinesManager: Close remote display for " << positionText(number);
                sendKeyCode(slave->address(), RemoteDisplay::KeyRemoteOff);
            }
        }
    } else if (answer.type() == CanAnswer::Timeout) {
        // Frames for either slave may leave through this node: the one that fell silent is the destination.
        int const destination = message ? message->destinationAddress() : -1;
        // A broadcast has no single addressee, so its time-out blames no slave. For other frames
        // the destination decides and not the node: if a bank mode sent through the first node to
        // the second slave times out, it is the second slave that is marked as down.
        int const silent = destination == CanZt::BroadcastAddress ? -1 : getSlavemachineNumber(destination);
        if (silent == BaseSlaveMachine::NoSlaveMachine) {
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
                << "SlaveMachinesManager: Timeout received for" << MultiMachinesProtocol::commmandToString(remembered)
                << "to address" << addressText(destination) << ", which is no configured slave machine";
        } else {
            AbstractSlaveMachine *const silentSlave = m_slaves[std::size_t(silent)];
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
                << "SlaveMachinesManager: Timeout received for" << MultiMachinesProtocol::commmandToString(remembered)
                << ". Configured slave machine" << addressText(silentSlave->address()) << "down.";
            setCommunicationError(BaseSlaveMachine::SlaveMachinesNumber(silent));
        }
    }
    previouslySentCommand(number) = -1;
}

// Activation

bool SlaveMachinesManager::isFailureActive(BaseSlaveMachine::SlaveMachinesNumber number) const
{
    // The failure state belongs to the machine: this class announces changes through its failure
    // signal and reads the state back here. Without a machine, or with no such failure registered,
    // the slave counts as free of failure.
    Machine const *machine = coreMachine();
    Failure const *failure = machine ? machine->failure(communicationFailureOf(number)) : nullptr;
    return failure && failure->isActive();
}

// The check is started by a signal, whose slot is connected in connectSlaveMachine. It therefore
// has a receiver here only once a slave has been set, which is also the condition for emitting it.
void SlaveMachinesManager::checkSlaveMachinesActivation()
{
    for (int number = 0; number < BaseSlaveMachine::NumberOfSlaveMachines; ++number) {
        if (m_slaves[std::size_t(number)])
            emit checkSlaveMachineActivation(BaseSlaveMachine::SlaveMachinesNumber(number));
        else
            LogFormatter(LogLevel::Info).log(Log::MultiMachines)
                << Q_FUNC_INFO << "m_slaves for Slave machine" << positionText(number) << "is NULL!";
    }
}

void SlaveMachinesManager::onCheckSlaveMachineActivation(BaseSlaveMachine::SlaveMachinesNumber number)
{
    AbstractSlaveMachine const *slave = instance(number);
    if (!slave) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "m_slaves for Slave machine" << positionText(number) << "is NULL!";
        return;
    }
    // All three conditions must hold. An initialised slave on an enabled manager stays inactive
    // while its communication failure is active, and clearing that failure does not help a slave
    // that is not initialised.
    setActive(number, m_isEnabled && !isFailureActive(number) && slave->isInitialized());
}

void SlaveMachinesManager::setActive(BaseSlaveMachine::SlaveMachinesNumber number, bool active)
{
    // The index is not checked here; onCheckSlaveMachineActivation has already made sure that the
    // position exists.
    bool &stored = m_activeSlaves[std::size_t(number)];
    if (stored == active)
        return;
    stored = active;
    if (number == BaseSlaveMachine::FirstSlaveMachine)
        emit firstSlaveMachineActiveChanged();
    else
        emit secondSlaveMachineActiveChanged();
    // The combined state is on as long as one position is active. If the second slave joins an
    // active first one, only the second's signal and the general one are emitted;
    // multiMachinesActiveChanged follows when the first becomes active or the last drops out.
    bool const any = m_activeSlaves[0] || m_activeSlaves[1];
    if (any != m_isMultiMachinesActive) {
        m_isMultiMachinesActive = any;
        emit multiMachinesActiveChanged();
    }
    emit slaveMachineActiveChanged(number);
}

void SlaveMachinesManager::setCommunicationError(BaseSlaveMachine::SlaveMachinesNumber number)
{
    AbstractSlaveMachine *slave = instance(number);
    if (!slave)
        return;
    // The slave stays out of service until an initialisation succeeds, even if it answers other
    // frames in the meantime.
    slave->setIsInitialized(false);
    // Goes before the activation check, which reads the failure back through isFailureActive. The
    // same order is used where an initialisation has ended.
    emit failure(communicationFailureOf(number), true);
    emit checkSlaveMachineActivation(number);
}

void SlaveMachinesManager::resetSlaveMachinesCommunicationError()
{
    // Both failures are withdrawn, whether or not a slave is held at the position, so no
    // communication failure stays up for a manager that is switched off.
    emit failure(FailureCommonList::FailureSlaveMachineCommunicationFailed, false);
    emit failure(FailureCommonList::FailureSecondSlaveMachineCommunicationFailed, false);
}

void SlaveMachinesManager::onCommunicationError()
{
    auto *slave = qobject_cast<AbstractSlaveMachine *>(sender());
    if (slave) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << "SlaveMachinesManager: Communication error !" << CanZt::Address::toString(slave->address());
        BaseSlaveMachine::SlaveMachinesNumber const number = slave->machineNumber();
        setCommunicationError(number);
        // Only that slave's transfers are over; its prices go again next time.
        if (m_slaveMachineRequests)
            m_slaveMachineRequests->onTransferFailed(number);
    } else {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << Q_FUNC_INFO << "Unable to retrieve the sender !";
    }
    // Runs even if the sender is unknown. The transfer that was just given up may have been what
    // the next queue entry was waiting for.
    runPendingTransmissions();
}

// Called after a block has been delivered or given up, to start the next queue entry. A disabled
// manager starts nothing and merely brings the downloading state up to date.
void SlaveMachinesManager::runPendingTransmissions()
{
    if (!m_slaveMachineRequests)
        return;
    if (!m_isEnabled) {
        m_slaveMachineRequests->updateDownloading();
        return;
    }
    // An empty queue is not enough to resume polling, since the last entry may have left the queue
    // while its block is still on the way. The second test waits for that transfer too.
    if (m_slaveMachineRequests->checkAndManagePendingTransmissions() == SlaveMachineRequests::QueueEmpty
        && !m_slaveMachineRequests->isAnyTransferRunning())
        setColdMachineRemoteTemperatureStatus(Machine::EnableColdMachinesRemoteTemperature);
    m_slaveMachineRequests->updateDownloading();
}

// Discovery

bool SlaveMachinesManager::sendGetMachineOnCanRequest()
{
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << Q_FUNC_INFO << "sendGetMachineOnCanRequest on all Slaves machines";
    // The replies that follow build a new list, so the old entries have to go first; otherwise
    // addSlaveMachine would discard the new replies as duplicates. The list is cleared even if the
    // sending then fails.
    clearSlaveMachinesInfoList();
    Commands::GetMachineOnCanRequest const request;
    CanMessage *message = encode(request, CanZt::BroadcastAddress, Q_FUNC_INFO);
    if (!message)
        return false;
    bool const sent = sendOnCan(message);
    if (!sent)
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "Failed to send" << MultiMachinesProtocol::commmandToString(request.command());
    return sent;
}

void SlaveMachinesManager::sendGetMachineOnCanAnswer()
{
    // -1 is the address before any request came.
    if (m_addressForReply == NoAddress || m_addressForReply < 0)
        return;
    sendGetMachineOnCanAnswer(m_addressForReply);
}

void SlaveMachinesManager::sendGetMachineOnCanAnswer(int destination)
{
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << "to address" << destination;
    Commands::GetMachineOnCanReply reply;
    // The master introduces itself in the same form in which slaves reply to its own requests:
    // mode, type, address and name.
    reply.setMode(MachineModeMaster);
    reply.setType(MachineTypeHotAndCold);
    reply.setAddress(quint32(CanZt::Address::cpuBoard()));
    reply.setName(m_machineName);
    CanMessage *message = encode(reply, destination, Q_FUNC_INFO);
    if (!message)
        return;
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << "SlaveMachinesManager: Sending BANK_GET_MACHINES_ON_CAN_REQ command to address" << destination;
    if (!sendOnCan(message))
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "Failed to send anwser to BANK_GET_MACHINES_ON_CAN_REQ to destination" << destination;
}

void SlaveMachinesManager::addSlaveMachine(
    QScopedPointer<const Commands::MultiMachineCommand> &command, int baseAddress)
{
    auto const *reply = dynamic_cast<Commands::GetMachineOnCanReply const *>(command.data());
    if (!reply) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << "getMachineOnCanReplyCommand is NULL";
        return;
    }
    int const address = int(reply->address());
    // The first reply for an address wins until the next discovery. The "No Slave machine" entry
    // takes part in the comparison, so a reply that reports NoAddress is discarded as well.
    for (SlaveMachineInfo const *info : qAsConst(m_slaveMachinesInfoList)) {
        if (info->address() == address) {
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
                << "Slave Machines Info collected discarded: addess" << hexAddress(address);
            return;
        }
    }
    QString const name = printable(reply->name());
    auto *info = new SlaveMachineInfo(this);
    // Kept beside the reported address because sendConfigurationSlave has to reach an RQ slave at
    // the address its reply came from.
    info->setBaseAddress(baseAddress);
    info->setName(name);
    info->setAddress(address);
    info->setMode(reply->mode());
    info->setType(reply->type());
    // Any of the three RQ modes sets the flag: a slave that reports MachineModeSlaveRQ4XX is RQ,
    // one that reports a mode outside these three is not. Remote display, import and export of
    // setups depend on this.
    info->setIsSlaveRq(reply->mode() == MachineModeSlaveRQ6XX || reply->mode() == MachineModeSlaveRQ4XX
        || reply->mode() == MachineModeSlaveRQXX);
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << "Add to the list of detected slave machine" << name << "  address:" << address << " "
        << machineModeToString(reply->mode()) << " " << machineTypeToString(reply->type())
        << "Is RQ:" << (info->isSlaveRq() ? "true" : "false");
    m_slaveMachinesInfoList.append(info);
    emit slaveMachinesInfoListChanged();
    updateSlaveMachineName(address, name);
}

void SlaveMachinesManager::updateSlaveMachineName(int address, QString const &name)
{
    Machine *machine = coreMachine();
    if (!machine) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << "machine is NULL";
        return;
    }
    machine->updateSlaveMachineName(address, name);
}

void SlaveMachinesManager::clearSlaveMachinesInfoList()
{
    // In simulation the fixed entries from the constructor must stay, since no reply from the bus
    // would bring them back.
    if (simulatingColdProducts()) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines)
            << "Slave machine info list not filledS&F multimachine feature is simulated";
        return;
    }
    for (SlaveMachineInfo *info : qAsConst(m_slaveMachinesInfoList))
        info->deleteLater();
    m_slaveMachinesInfoList.clear();
    // A cleared list holds one entry that stands for "none", so a chooser fed from it has
    // something to offer. Its RQ flag is false in spite of its RQ mode, so isSlaveRQ does not take
    // NoAddress for an RQ slave.
    auto *none = new SlaveMachineInfo(this);
    none->setBaseAddress(NoAddress);
    none->setName(QCoreApplication::translate("SlaveMachinesManager", "No Slave machine"));
    none->setAddress(NoAddress);
    none->setMode(MachineModeSlaveRQXX);
    none->setType(MachineTypeSnackAndFood);
    none->setIsSlaveRq(false);
    m_slaveMachinesInfoList.append(none);
    emit slaveMachinesInfoListChanged();
}

// Gives the simulation a "none" entry and three RQ slaves, one per RQ mode. With this list
// isSlaveRQ(1314) is true and isSlaveRQ(NoAddress) is false, just as after a real discovery.
void SlaveMachinesManager::fillInfoListForSimulatingColdProducts()
{
    if (!simulatingColdProducts()) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines)
            << "Slave machine info list not filled if S&F multimachine feature is not simulated";
        return;
    }
    struct Entry
    {
        QString name;
        int address;
        MachineMode mode;
        bool rq;
    };
    Entry const entries[] = {
        { QCoreApplication::translate("SlaveMachinesManager", "No Slave machine"), NoAddress, MachineModeSlaveRQXX,
            false },
        { paddedName("PIRREL RQ XX"), 1313, MachineModeSlaveRQXX, true },
        { paddedName("PIRREL RQ 6XX"), 1314, MachineModeSlaveRQ6XX, true },
        { paddedName("PIRREL RQ 4XX"), 1315, MachineModeSlaveRQ4XX, true },
    };
    for (Entry const &entry : entries) {
        auto *info = new SlaveMachineInfo(this);
        info->setName(entry.name);
        info->setAddress(entry.address);
        info->setMode(entry.mode);
        info->setType(MachineTypeSnackAndFood);
        info->setIsSlaveRq(entry.rq);
        m_slaveMachinesInfoList.append(info);
    }
    emit slaveMachinesInfoListChanged();
}

// Configuration of the positions

bool SlaveMachinesManager::configureSlaveMachine(
    BaseSlaveMachine::SlaveMachinesNumber number, CanZt::Channels channelId, int address, QString name)
{
    // The three refusals come before anything is changed, so a false result leaves the position
    // with the slave and address it had.
    if (!m_isEnabled) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Can't configure the requested slave machine with address"
            << CanZt::Address::toString(address) << " if the SlaveMachinesManager is not enabled !";
        return false;
    }
    if (address < 0) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Invalid address" << hexAddress(address);
        return false;
    }
    if (!isPosition(number)) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "No slave machine position" << int(number);
        return false;
    }
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << "SlaveMachinesManager: Configuring a new slave machine with address" << hexAddress(address);
    m_slavesAddresses[std::size_t(number)] = address;
    if (simulatingColdProducts()) {
        // A simulated slave is a child of the manager and is initialised right away, as it takes
        // no part in the startup round with its frames and delays.
        auto *slave = new SimulationSlaveMachine(this);
        setSlaveMachine(slave, number, address, name);
        initSlaveMachine(slave);
        return true;
    }
    // The slave machine belongs to the manager, without a parent.
    auto *slave = new SlaveMachine(number, channelId);
    setSlaveMachine(slave, number, address, name);
    // The mark makes the next startup round send this slave its communication parameter. Nothing
    // goes out on the bus from here.
    updateSlaveMachinesConfiguredList(number);
    return true;
}

AbstractSlaveMachine *SlaveMachinesManager::setSlaveMachine(
    AbstractSlaveMachine *slaveMachine, BaseSlaveMachine::SlaveMachinesNumber number, int address, QString const &name)
{
    if (!slaveMachine) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << "slaveMachine is NULL";
        return nullptr;
    }
    if (!isPosition(number)) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "No slave machine position" << int(number);
        return nullptr;
    }
    AbstractSlaveMachine *&held = m_slaves[std::size_t(number)];
    if (held && held != slaveMachine) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines)
            << "Dropping previous slave machine with address" << CanZt::Address::toString(held->address());
        // The position is emptied before the deletion, so that nothing running during it can reach
        // the old slave through m_slaves. Pointers obtained earlier from instance() are invalid
        // after this.
        AbstractSlaveMachine *const previous = held;
        held = nullptr;
        delete previous;
    }
    held = slaveMachine;
    emit slaveMachineUpdated(slaveMachine);
    disableSelectedSlaveMachine(number);
    slaveMachine->setAddress(address);
    slaveMachine->setMachineNumber(number);
    slaveMachine->setName(name);
    // Taken from the discovery list at this moment and not refreshed later. The slave's reply must
    // therefore have arrived before it is configured, or importing and exporting its setup will be
    // refused.
    slaveMachine->setIsSlaveRQ(isSlaveRQ(address));
    setSourceAddressOfSlaveMachineCanDispatcher(number, address);
    // Connected last, so the setters above do not call back into the manager. Each call has to
    // bring a new slave object, because the connections made here are mostly not unique and the
    // same object would be connected twice.
    connectSlaveMachine(slaveMachine);
    return slaveMachine;
}

void SlaveMachinesManager::setSourceAddressOfSlaveMachineCanDispatcher(
    BaseSlaveMachine::SlaveMachinesNumber number, int address)
{
    // The new list replaces the old one, so the previous slave at this position is no longer
    // heard. The first position has to repeat the broadcast address, without which discovery
    // frames would stop arriving once a slave is configured.
    if (number == BaseSlaveMachine::FirstSlaveMachine)
        m_pCanDispatchRuleFirstSlaveMachine->setSourceAddressList(QList<int> { address, CanZt::BroadcastAddress });
    else if (number == BaseSlaveMachine::SecondSlaveMachine)
        m_pCanDispatchRuleSecondSlaveMachine->setSourceAddressList(QList<int> { address });
}

void SlaveMachinesManager::connectSlaveMachine(AbstractSlaveMachine *slaveMachine)
{
    if (!slaveMachine) {
        printAssertMsg("slaveMachine != nullptr", "NULL slaveMachine !", __FILE__, __LINE__);
        return;
    }
    // This connects the manager to itself and runs once per slave set. Without the unique flag,
    // two configured slaves would make each activation check run twice.
    connect(this, &SlaveMachinesManager::checkSlaveMachineActivation, this,
        &SlaveMachinesManager::onCheckSlaveMachineActivation, Qt::UniqueConnection);
    using Slave = AbstractSlaveMachine;
    connect(slaveMachine, &Slave::isErogatingChanged, this, &SlaveMachinesManager::isErogatingChanged);
    connect(
        slaveMachine, &Slave::isInitializedChanged, this, &SlaveMachinesManager::onSlaveMachineInitializationChanged);
    connect(slaveMachine, &Slave::initializationSucceeded, this, &SlaveMachinesManager::onSlaveMachineInitialized);
    connect(
        slaveMachine, &Slave::initializationFailed, this, &SlaveMachinesManager::onSlaveMachineInitializationFailed);
    connect(
        slaveMachine, &Slave::initializationStarted, this, &SlaveMachinesManager::onSlaveMachineInitializationStarted);
    connect(slaveMachine, &Slave::selectionsStatusesChanged, this,
        &SlaveMachinesManager::onSlaveMachineSelectionsStatusesChanged);
    // A relay from signal to signal, which also reaches onErogationFailed, since the manager is
    // connected to its own failure signal.
    connect(slaveMachine, &Slave::erogationFailed, this, &SlaveMachinesManager::erogationFailed);
    connect(slaveMachine, &Slave::erogationSucceeded, this, &SlaveMachinesManager::erogationDone);
    connect(slaveMachine, &Slave::selectionStatusReceived, this, &SlaveMachinesManager::selectionStatusReceived);
    connect(slaveMachine, &Slave::communicationError, this, &SlaveMachinesManager::onCommunicationError);
    connect(slaveMachine, &Slave::dataSent, this, &SlaveMachinesManager::onDataSent);
    connect(slaveMachine, &Slave::sendingFailed, this, &SlaveMachinesManager::onSendingFailed);
    connect(slaveMachine, &Slave::evadtsReportReceived, this, &SlaveMachinesManager::onEVADTSReportReceived);
    connect(slaveMachine, &Slave::evadtsEventsReceived, this, &SlaveMachinesManager::onEVADTSEventsReceived);
}

void SlaveMachinesManager::deleteSlavesMachine()
{
    // The empty slave is refused: the slave objects stay, uninitialised, until a configuration replaces them.
    setSlaveMachine(nullptr, BaseSlaveMachine::FirstSlaveMachine, -1, QString());
    setSlaveMachine(nullptr, BaseSlaveMachine::SecondSlaveMachine, -1, QString());
}

void SlaveMachinesManager::disableSlavesMachine()
{
    for (int number = 0; number < BaseSlaveMachine::NumberOfSlaveMachines; ++number) {
        if (AbstractSlaveMachine *slave = m_slaves[std::size_t(number)])
            slave->setIsInitialized(false);
        else
            LogFormatter(LogLevel::Info).log(Log::MultiMachines)
                << Q_FUNC_INFO << "m_slaves for Slave machine" << positionText(number) << "is NULL!";
    }
}

void SlaveMachinesManager::disableSelectedSlaveMachine(BaseSlaveMachine::SlaveMachinesNumber number)
{
    // Uninitialising is enough to take a slave out of use: it fails the activation check, and
    // prices and names are no longer sent to it. The object, its address and its connections
    // remain.
    if (AbstractSlaveMachine *slave = instance(number))
        slave->setIsInitialized(false);
    else
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "m_slaves for Slave machine" << positionText(number) << "is NULL!";
}

void SlaveMachinesManager::clearConfiguredSlavesList()
{
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << "SlaveMachinesManager: clear configured Slaves list";
    // The slave objects stay in their positions. What changes is that the next startup round skips
    // both of them until they are configured again.
    m_configuredSlaves = { { -1, -1 } };
}

void SlaveMachinesManager::updateSlaveMachinesConfiguredList(BaseSlaveMachine::SlaveMachinesNumber number)
{
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << positionText(number);
    if (isPosition(number))
        m_configuredSlaves[std::size_t(number)] = number;
    else
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "No slave machine position" << int(number);
}

void SlaveMachinesManager::clearDetectedSlavesList()
{
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << "SlaveMachinesManager: clear detected Slaves list";
    m_detectedSlaves = { { SlaveMachineNotDetected, SlaveMachineNotDetected } };
}

void SlaveMachinesManager::setSlaveMachineDetected(BaseSlaveMachine::SlaveMachinesNumber number)
{
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << positionText(number);
    if (isPosition(number))
        m_detectedSlaves[std::size_t(number)] = SlaveMachineDetected;
    else
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "No slave machine position" << int(number);
}

void SlaveMachinesManager::configureRqSlaveMachine(int address)
{
    // The address must belong to an RQ slave of the latest discovery, whose entry also supplies
    // the base address needed for sending. Right after a new request this fails until the slave
    // has replied.
    if (!isSlaveRQ(address)) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << hexAddress(address) << "does not refers to a RQ Slave machine";
        return;
    }
    if (address == NoAddress) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Wrong address selected " << hexAddress(NoAddress);
        return;
    }
    sendConfigurationSlave(address);
}

void SlaveMachinesManager::sendConfigurationSlave(int address)
{
    LogFormatter(LogLevel::Info).log(Log::MultiMachines | Log::CanBus) << Q_FUNC_INFO << hexAddress(address);
    Commands::ConfigurationSlave record;
    record.setMasterAddress(CanZt::Address::cpuBoard());
    record.setSlaveAddress(address);
    // The record names the address the slave is to work with, but the frame goes to the base
    // address, where the slave replied during discovery.
    CanMessage *message = encode(record, baseRQSlaveAdress(address), Q_FUNC_INFO);
    if (message && !sendOnCan(message))
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "Failed to send" << MultiMachinesProtocol::commmandToString(record.command());
}

// Broadcasts a record in which both addresses are zero. The positions held by the manager are not
// touched, and the result only says whether the frame was sent.
bool SlaveMachinesManager::resetSlavesConfiguration()
{
    Commands::ConfigurationSlave record;
    record.setMasterAddress(0);
    record.setSlaveAddress(0);
    CanMessage *message = encode(record, CanZt::BroadcastAddress, Q_FUNC_INFO);
    if (!message)
        return false;
    bool const sent = sendOnCan(message);
    if (!sent)
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "Failed to send" << MultiMachinesProtocol::commmandToString(record.command());
    return sent;
}

// Initialisation

void SlaveMachinesManager::onCheckStartMultiMachinesInitialization()
{
    Machine *machine = coreMachine();
    if (!machine) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << "machine is NULL";
        return;
    }
    // Slaves wait for the actuator board's configuration. Nothing is scheduled for another try
    // here, so this slot has to be called again once the board is configured.
    if (!machine->erogationManager()->actuatorBoardConfigured()) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines)
            << "Cold not start initialization of Slave machines because AB is not configured";
        return;
    }
    if (simulatingColdProducts()) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Could not start real slave machines init in simulation mode";
        return;
    }
    if (!m_isEnabled) {
        LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << "Slave machine manager is not enabled";
        return;
    }
    // Polling pauses for the whole round. It resumes when the round has ended with at least one
    // initialised slave and no transmissions are waiting, or after the last transfer in
    // runPendingTransmissions.
    setColdMachineRemoteTemperatureStatus(Machine::DisableColdMachinesRemoteTemperature);
    startSlaveMachinesInitialization();
}

// Begins a round in two steps. Each configured slave is sent the communication parameter, and
// those that answer with a pay-type notice are put in a queue. After StartInitializationDelay the
// queue is worked off one slave at a time, so a silent slave costs no more than that delay.
void SlaveMachinesManager::startSlaveMachinesInitialization()
{
    if (simulatingColdProducts())
        return;
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO;
    clearSlaveMachinesInitializationList();
    clearDetectedSlavesList();
    // Set before any parameter is sent. While it is true, initSelectedSlaveMachine queues a slave
    // instead of starting it, which keeps two initialisations from overlapping. A slave that
    // answers after the round has ended is started directly.
    m_slaveMachineInitialisationAtMasterStartup = true;
    for (int number = 0; number < BaseSlaveMachine::NumberOfSlaveMachines; ++number) {
        if (m_configuredSlaves[std::size_t(number)] == -1)
            continue;
        LogFormatter(LogLevel::Info).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Selected Slave machine" << positionText(number);
        auto const position = BaseSlaveMachine::SlaveMachinesNumber(number);
        // Even with a delay of 0 the call runs from the event loop, after this method has
        // finished. The second slave gets its parameter later than the first, so the two exchanges
        // do not start together.
        callLater(number == BaseSlaveMachine::FirstSlaveMachine ? 0 : SecondCommParameterDelay,
            [this, position]() { sendCommParameter(position); });
    }
    callLater(StartInitializationDelay, [this]() { onStartSlaveMachinesInitialization(); });
}

void SlaveMachinesManager::onStartSlaveMachinesInitialization() { checkSlaveMachineInitializationList(); }

void SlaveMachinesManager::requestSlaveMachineInit(BaseSlaveMachine::SlaveMachinesNumber number)
{
    // Both marks are needed: the position belongs to the configuration and its slave has answered
    // in this round. The queue is not searched for duplicates; the received flag in handlePayType
    // stops a repeated notice before it gets here.
    if (!isSlaveMachineConfigured(number) || !isSlaveMachineDetected(number))
        return;
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << "Insert in the list Slave of the machine to be initialized" << positionText(number);
    m_requestedSlavesForInitialization.append(number);
    emit requestedSlaveMachineListForInitializationChanged();
}

void SlaveMachinesManager::initSelectedSlaveMachine(BaseSlaveMachine::SlaveMachinesNumber number)
{
    if (!isPosition(number)) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "No slave machine position" << int(number);
        return;
    }
    if (m_slaveMachineInitialisationAtMasterStartup)
        requestSlaveMachineInit(number);
    else
        initSlaveMachine(m_slaves[std::size_t(number)]);
}

void SlaveMachinesManager::initSlaveMachine(AbstractSlaveMachine *slaveMachine)
{
    if (!slaveMachine) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "pSlave is NULL!";
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << positionText(slaveMachine->machineNumber());
    // Set before init(), so that a pay-type notice arriving during the initialisation is
    // recognised as part of it and does not start another.
    setSelectedSlaveMachineForInitialization(slaveMachine->machineNumber());
    // Only starts the process. The outcome arrives through the slave's succeeded or failed signal,
    // and its handler moves on to the next queue entry.
    slaveMachine->init();
}

// One step of the round, called again after each initialisation. With both slaves queued, the
// first call takes the first slave, the call after its end takes the second, and the third finds
// the queue empty and closes the round.
void SlaveMachinesManager::checkSlaveMachineInitializationList()
{
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO;
    if (m_requestedSlavesForInitialization.isEmpty()) {
        m_slaveMachineInitialisationAtMasterStartup = false;
        clearDetectedSlavesList();
        // The order of the tests matters: the waiting prices and names are started only if a slave
        // is initialised to receive them. If none is, polling stays off as well.
        if (m_slaveMachineRequests && anySlaveMachineInitialized()
            && m_slaveMachineRequests->checkAndManagePendingTransmissions() == SlaveMachineRequests::QueueEmpty)
            setColdMachineRemoteTemperatureStatus(Machine::EnableColdMachinesRemoteTemperature);
        return;
    }
    // Removed before it is tried, so a slave that fails is not attempted again in the same round.
    BaseSlaveMachine::SlaveMachinesNumber const number = m_requestedSlavesForInitialization.takeFirst();
    emit requestedSlaveMachineListForInitializationChanged();
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << "Request Slave machines list is not empty, take first:" << positionText(number);
    initSlaveMachine(instance(number));
}

void SlaveMachinesManager::emitInitialisationStatusChanged(BaseSlaveMachine::SlaveMachinesNumber number)
{
    if (number == BaseSlaveMachine::FirstSlaveMachine)
        emit firstSlaveMachineInitialisationStatusChanged();
    else if (number == BaseSlaveMachine::SecondSlaveMachine)
        emit secondSlaveMachineInitialisationStatusChanged();
}

void SlaveMachinesManager::onSlaveMachineInitialized()
{
    AbstractSlaveMachine *slave = senderSlave(Q_FUNC_INFO);
    if (!slave)
        return;
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << "SlaveMachinesManager: Slave machine" << addressText(slave->address()) << "initialized";
    BaseSlaveMachine::SlaveMachinesNumber const number = slave->machineNumber();
    if (!isPosition(number))
        return;
    // Withdrawn before the activation check, which would otherwise still find the failure active
    // and leave the freshly initialised slave out of service.
    emit failure(communicationFailureOf(number), false);
    emit checkSlaveMachineActivation(number);
    emitInitialisationStatusChanged(number);
    (number == BaseSlaveMachine::FirstSlaveMachine ? m_payTypeReceivedFirstSlaveMachine
                                                   : m_payTypeReceivedSecondSlaveMachine)
        = false;
    emit slaveMachineInitialized(slave->name());
    // Together with the reset flag above, this lets the next pay-type notice from this slave, for
    // example after it restarts, begin a new initialisation.
    setSelectedSlaveMachineForInitialization(BaseSlaveMachine::NoSlaveMachine);
    if (m_slaveMachineRequests)
        m_slaveMachineRequests->enqueuePricesAndNamesTransmission(number);
    callLater(NextInitializationDelay, [this]() { checkSlaveMachineInitializationList(); });
}

void SlaveMachinesManager::onSlaveMachineInitializationFailed()
{
    AbstractSlaveMachine *slave = senderSlave(Q_FUNC_INFO);
    if (!slave)
        return;
    LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
        << "SlaveMachinesManager: Slave machine" << addressText(slave->address()) << "intialization process failed !";
    BaseSlaveMachine::SlaveMachinesNumber const number = slave->machineNumber();
    if (!isPosition(number))
        return;
    // Follows the same steps as a success, but raises the failure, queues no prices or names and
    // moves on to the next slave without a delay. Going on is essential: otherwise one failed
    // slave would keep those behind it in the queue from being initialised.
    emit failure(communicationFailureOf(number), true);
    emit checkSlaveMachineActivation(number);
    emitInitialisationStatusChanged(number);
    (number == BaseSlaveMachine::FirstSlaveMachine ? m_payTypeReceivedFirstSlaveMachine
                                                   : m_payTypeReceivedSecondSlaveMachine)
        = false;
    emit slaveMachineInitializationFailed(slave->name());
    setSelectedSlaveMachineForInitialization(BaseSlaveMachine::NoSlaveMachine);
    checkSlaveMachineInitializationList();
}

void SlaveMachinesManager::onSlaveMachineInitializationStarted()
{
    AbstractSlaveMachine *slave = senderSlave(Q_FUNC_INFO);
    if (!slave)
        return;
    // Ends the guard period, so wakeUpSlaveMachines does not have to wait for it to run out.
    m_wakeUpTimer.stop();
    BaseSlaveMachine::SlaveMachinesNumber const number = slave->machineNumber();
    emitInitialisationStatusChanged(number);
    emit checkSlaveMachineActivation(number);
    emit slaveMachineInitialisationStatusChanged(number);
}

void SlaveMachinesManager::onSlaveMachineInitializationChanged()
{
    AbstractSlaveMachine *slave = senderSlave(Q_FUNC_INFO);
    if (slave)
        emit checkSlaveMachineActivation(slave->machineNumber());
}

void SlaveMachinesManager::clearSlaveMachinesInitializationList()
{
    m_requestedSlavesForInitialization.clear();
    emit requestedSlaveMachineListForInitializationChanged();
}

void SlaveMachinesManager::reinitializeSlaveMachine(int number)
{
    if (!m_isEnabled) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Can't re-initialize the requested slave machine" << positionText(number)
            << "because the SlaveMachinesManager is not enabled !";
        return;
    }
    // The number comes in as a plain int. instance() rejects values outside the two positions, so
    // the cast does no harm.
    if (!instance(BaseSlaveMachine::SlaveMachinesNumber(number))) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Can't re-initialize the selected slave machine because was not been configured";
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << Q_FUNC_INFO << "Selected Slave machine" << positionText(number);
    // No initialisation is started here. The discovery renews the list, then the delayed
    // communication parameter makes the slave send its pay-type notice, and handlePayType does the
    // rest. If the request cannot be sent, the parameter is not sent either.
    if (!sendGetMachineOnCanRequest()) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "The slave machine" << positionText(number) << "was not re-initialized";
        return;
    }
    sendDelayedCommParameterToSelectedMachine(BaseSlaveMachine::SlaveMachinesNumber(number));
}

// Communication parameter, bank mode, key codes

void SlaveMachinesManager::sendCommParameter(int address)
{
    // The methods that send to one slave follow the same steps: find the position of the address,
    // encode the record, send it through that position's node. An address held by no slave object
    // is refused before anything is encoded.
    int const number = getSlavemachineNumber(address);
    if (number == BaseSlaveMachine::NoSlaveMachine) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "SlaveMachinesManager: BANK_COMM_PARAMETER could not be delivered to Slave machine" << -1
            << "(address" << address << ")";
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << "to address" << address;
    Commands::CommParameter record;
    record.setPaymentSystemParameter(Commands::CommParameter::PaymentSystemParameterDefault);
    CanMessage *message = encode(record, address, Q_FUNC_INFO);
    if (!message)
        return;
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << Q_FUNC_INFO << "SlaveMachinesManager: Sending BANK_COMM_PARAMETER command to address" << address;
    if (!sendOnCanToSelectedSlaveMachine(message, record.command(), BaseSlaveMachine::SlaveMachinesNumber(number)))
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "Failed to send BANK_COMM_PARAMETER to address" << address;
}

// The two overloads differ only in their argument type: the enumeration means a position and a
// plain int means an address. A position held in an int must be cast first, or it would be taken
// as an address.
void SlaveMachinesManager::sendCommParameter(BaseSlaveMachine::SlaveMachinesNumber number)
{
    AbstractSlaveMachine *slave = instance(number);
    if (!slave) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "m_slaves for Slave machine" << positionText(number) << "is NULL!";
        return;
    }
    // The pay-type notice that answers the parameter is taken.
    (number == BaseSlaveMachine::FirstSlaveMachine ? m_payTypeReceivedFirstSlaveMachine
                                                   : m_payTypeReceivedSecondSlaveMachine)
        = false;
    sendCommParameter(slave->address());
}

void SlaveMachinesManager::sendDelayedCommParameterToSelectedMachine(BaseSlaveMachine::SlaveMachinesNumber number)
{
    // Captures the position and looks the slave up when the timer fires, so a slave replaced in
    // the meantime is addressed correctly and a missing one is just logged.
    callLater(number <= BaseSlaveMachine::FirstSlaveMachine ? FirstDelayedCommParameter : SecondDelayedCommParameter,
        [this, number]() { sendCommParameter(number); });
}

// Makes no check that the address belongs to a configured slave and sends through the first node.
// That is needed to answer a slave that has announced itself but has not been configured yet.
void SlaveMachinesManager::sendBankMode(int address)
{
    Commands::BankMode record;
    record.setTouchPatternMode(Commands::BankMode::TouchPatternAll);
    record.setMasterImediateChange(m_masterImediateChange);
    CanMessage *message = encode(record, address, Q_FUNC_INFO);
    if (!message)
        return;
    if (!sendOnCan(message))
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "Failed to send BANK_MODE to destination" << address;
}

void SlaveMachinesManager::sendBankMode()
{
    // -1 is the address before any request came.
    if (m_addressForReply == NoAddress || m_addressForReply < 0)
        return;
    sendBankMode(m_addressForReply);
}

void SlaveMachinesManager::onImmediateChangeEnabledChanged(bool enabled)
{
    // Stored even while the manager is disabled, when nothing is sent; the value then goes out
    // with the next bank mode.
    m_masterImediateChange = enabled;
    sendBankModeAfterImmediateChangeModify();
}

void SlaveMachinesManager::sendBankModeAfterImmediateChangeModify()
{
    if (!m_isEnabled) {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << Q_FUNC_INFO
            << "Bank Mode command cannot be send to Slaves maachines after an immediate change modify because "
               "SlaveMachinesManager is not enabled";
        return;
    }
    for (int number = 0; number < BaseSlaveMachine::NumberOfSlaveMachines; ++number) {
        // Sends to every slave that is held, whether or not it is active.
        if (AbstractSlaveMachine *slave = m_slaves[std::size_t(number)])
            sendBankMode(slave->address());
        else
            LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
                << Q_FUNC_INFO << "Bank Mode command cannot be send after an immediate change modify because"
                << positionText(number) << "is not onfigured";
    }
}

void SlaveMachinesManager::sendKeyCode(int address, RemoteDisplay::KeyCode keyCode)
{
    int const number = getSlavemachineNumber(address);
    if (number == BaseSlaveMachine::NoSlaveMachine) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO
            << "SlaveMachinesManager: BANK_INVIO_TASTO could not be delivered with keyCode code to Slave machine" << -1
            << "(address" << address << ")";
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << Q_FUNC_INFO << "to address" << address << " with keyCode" << RemoteDisplay::keyCodeToString(keyCode);
    Commands::SendKey record;
    record.setKeyCode(keyCode);
    CanMessage *message = encode(record, address, Q_FUNC_INFO);
    if (!message)
        return;
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << Q_FUNC_INFO << "SlaveMachinesManager: Sending BANK_INVIO_TASTO command to address" << address;
    if (!sendOnCanToSelectedSlaveMachine(message, record.command(), BaseSlaveMachine::SlaveMachinesNumber(number)))
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "Failed to send BANK_INVIO_TASTO to address" << address;
}

// Remote temperature

void SlaveMachinesManager::startRemoteTemperaturesTimer()
{
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "SlaveMachinesManager::Start Slave Remote Temperatures";
    // Setting the timer up again begins a full interval, so the first request goes out one
    // interval after the start and not at once.
    m_remoteTemperaturesTimer.stop();
    m_remoteTemperaturesTimer.setInterval(TimerScale::scaled(RemoteTemperaturesInterval));
    m_remoteTemperaturesTimer.start();
}

void SlaveMachinesManager::stopRemoteTemperaturesTimer()
{
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "Stop Slave Remote Temperature";
    m_remoteTemperaturesTimer.stop();
}

void SlaveMachinesManager::setColdMachineRemoteTemperatureStatus(Machine::ColdMachineRemoteTemperatureStatus status)
{
    // Any status other than "enable" stops the polling. An "enable" without a machine, or with the
    // technical menu open, returns below without touching the timer, so it neither starts nor
    // stops it.
    if (status != Machine::EnableColdMachinesRemoteTemperature) {
        m_remoteTemperaturesTimer.stop();
        return;
    }
    Machine const *machine = coreMachine();
    if (!machine || machine->isTechicalMenuOpened())
        return;
    startRemoteTemperaturesTimer();
}

void SlaveMachinesManager::sendRemoteTemperaturesRequest()
{
    Machine const *machine = coreMachine();
    UserSelectionManager const *selection = gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr;
    // The request is skipped for this turn only. The timer keeps running, so the next expiry tries
    // again without anyone having to restart it.
    if ((machine && machine->isErogating()) || (selection && selection->isProductSelected())) {
        LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
            << "Remote temperature request not sent because machine is erogating o a product is selected";
        return;
    }
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "SlaveMachinesManager::sendRemoteTemperaturesRequest";
    for (int number = 0; number < BaseSlaveMachine::NumberOfSlaveMachines; ++number) {
        AbstractSlaveMachine const *slave = m_slaves[std::size_t(number)];
        // Being held is not enough: a slave that is uninitialised or has an active failure gets no
        // request, so polling does not pile up time-outs for it.
        if (slave && m_activeSlaves[std::size_t(number)])
            sendRemoteTemperatureRequest(slave->address());
    }
}

void SlaveMachinesManager::sendRemoteTemperatureRequest(int address)
{
    int const number = getSlavemachineNumber(address);
    if (number == BaseSlaveMachine::NoSlaveMachine) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO
            << "SlaveMachinesManager: BANK_REMOTE_TEMPERATURE_REQ could not be delivered to Slave machine" << -1
            << "(address" << address << ")";
        return;
    }
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << Q_FUNC_INFO << "to address" << address;
    Commands::RemoteTemperatureRequest record;
    CanMessage *message = encode(record, address, Q_FUNC_INFO);
    if (!message)
        return;
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << "SlaveMachinesManager: Sending BANK_REMOTE_TEMPERATURE_REQ command to address" << address;
    if (!sendOnCanToSelectedSlaveMachine(message, record.command(), BaseSlaveMachine::SlaveMachinesNumber(number)))
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "Failed to send BANK_REMOTE_TEMPERATURE_REQ to address" << address;
}

// Vends and the other operations on running slaves

bool SlaveMachinesManager::isErogating() const
{
    // Needed because the slave objects remain after disabling; a vend still marked in one of them
    // must not keep the machine busy.
    if (!m_isEnabled)
        return false;
    for (AbstractSlaveMachine const *slave : m_slaves) {
        if (slave && slave->isErogating())
            return true;
    }
    return false;
}

void SlaveMachinesManager::onErogationFailed()
{
    // A failed vend is also reported as done, after a delay. Code that waits for erogationDone to
    // leave the vending state is thus released in both cases.
    QTimer::singleShot(TimerScale::scaled(ErogationDoneAfterFailureDelay), this, [this]() { emit erogationDone(); });
}

// True means that the slave has accepted the vend, not that the product came out, which the
// relayed signals report later. The three refusals made here also emit erogationFailed; if the
// slave itself refuses, this method emits nothing of its own.
bool SlaveMachinesManager::erogateSelection(
    int selectionNumber, BaseSlaveMachine::SlaveMachinesNumber number, int price)
{
    AbstractSlaveMachine *slave = instance(number);
    if (!slave) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Can't erogate the given selection as no slave machine as been discovered";
        emit erogationFailed();
        return false;
    }
    if (!m_isEnabled) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Unable to erogate as SlaveMachinesManager is not enabled.";
        emit erogationFailed();
        return false;
    }
    // Cut down to 16 bits, 65541 would arrive as 5. A price of 0 is valid and is what
    // erogateTestSnackProduct uses.
    if (price < 0 || price > MaxSlavePrice) {
        // Never wrapped into the frame's 16 bits: the slave would approve another amount.
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Unable to erogate as the price does not fit the slave's price field:" << price;
        emit erogationFailed();
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << "SlaveMachinesManager: Launch erogation of selection" << selectionNumber << "at price" << price
        << "on machine" << slave->address();
    if (!slave->erogateSelection(selectionNumber, price))
        return false;
    emit erogationStarted();
    return true;
}

bool SlaveMachinesManager::erogateTestSnackProduct(::Snack *snack)
{
    if (!snack) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << "SlaveMachinesManager: pSnack is NULL";
        return false;
    }
    // Stored before the vend is launched, so that a handler running within that call already finds
    // the test product.
    m_testSnack = snack;
    bool const started = erogateSelection(snack->planogramId(), snack->slaveMachineNumber(), 0);
    // A refused vend leaves no test product behind for the next vend's outcome.
    if (!started)
        m_testSnack.clear();
    return started;
}

void SlaveMachinesManager::simulateErogationFailure()
{
    // Acts on one slave, the first that is vending; the second is considered only if the first is
    // not.
    if (m_slaves[0] && m_slaves[0]->isErogating())
        m_slaves[0]->simulateErogationFailure();
    else if (m_slaves[1] && m_slaves[1]->isErogating())
        m_slaves[1]->simulateErogationFailure();
    else
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << Q_FUNC_INFO << "m_slaves is NULL, aborting";
}

void SlaveMachinesManager::debug_sendErogationRequest()
{
    // Reachable from QML: it must not end the process.
    LogFormatter(LogLevel::Error).log(Log::MultiMachines)
        << Q_FUNC_INFO << "ERROR: YOU ARE USING A METHOD RESERVED FOR DEBUGGING PURPOSES";
}

bool SlaveMachinesManager::isSelectionAvailable(BaseSlaveMachine::SlaveMachinesNumber number, int selectionNumber) const
{
    AbstractSlaveMachine const *slave = instance(number);
    if (!slave)
        return false;
    SlaveSelectionsStatuses const &statuses = slave->selectionsStatuses();
    // The test for the key tells a selection the slave has not reported from one reported with
    // another status; both count as not available. Whether the slave is active is not part of the
    // answer.
    return statuses.contains(selectionNumber) && statuses.value(selectionNumber) == SlaveSelectionsStatuses::Available;
}

void SlaveMachinesManager::sendVendDeniedToSelectedSlaveMachine(int slaveMachineNumber, int selectionNumber)
{
    AbstractSlaveMachine *slave = instance(BaseSlaveMachine::SlaveMachinesNumber(slaveMachineNumber));
    if (!slave) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "m_slaves for Slave machine" << positionText(slaveMachineNumber) << "is NULL!";
        return;
    }
    sendVendDenied(selectionNumber, slave->address());
}

void SlaveMachinesManager::sendVendDenied(int selectionNumber, int address)
{
    int const number = getSlavemachineNumber(address);
    if (number == BaseSlaveMachine::NoSlaveMachine) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "SlaveMachinesManager: BANK_VEND_DENIED could not be delivered to Slave machine" << -1
            << "(address" << address << ")";
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << "to address" << address;
    Commands::VendDenied record;
    record.setSelectionNumber(selectionNumber);
    // A denied vend carries a price of 0 along with the selection number.
    record.setPrice(0);
    CanMessage *message = encode(record, address, Q_FUNC_INFO);
    if (!message)
        return;
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << Q_FUNC_INFO << "SlaveMachinesManager: Sending BANK_VEND_DENIED command to address" << address;
    if (!sendOnCanToSelectedSlaveMachine(message, record.command(), BaseSlaveMachine::SlaveMachinesNumber(number)))
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "Failed to send BANK_VEND_DENIED to address" << address;
}

// Energy saving

void SlaveMachinesManager::sendForceExitFromEnergySaving(int address)
{
    int const number = getSlavemachineNumber(address);
    if (number == BaseSlaveMachine::NoSlaveMachine) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO
            << "SlaveMachinesManager: BANK_FORCE_EXIT_FROM_ENERGY_SAVING could not be delivered to Slave machine" << -1
            << "(address" << address << ")";
        return;
    }
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << Q_FUNC_INFO << "to address" << address;
    Commands::ForceExitFromEnergySaving record;
    CanMessage *message = encode(record, address, Q_FUNC_INFO);
    if (!message)
        return;
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << Q_FUNC_INFO << "SlaveMachinesManager: Sending BANK_FORCE_EXIT_FROM_ENERGY_SAVING command to address"
        << address;
    if (!sendOnCanToSelectedSlaveMachine(message, record.command(), BaseSlaveMachine::SlaveMachinesNumber(number)))
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "Failed to send BANK_FORCE_EXIT_FROM_ENERGY_SAVING to address" << address;
}

void SlaveMachinesManager::wakeUpSelectedSlaveMachine(BaseSlaveMachine::SlaveMachinesNumber number)
{
    AbstractSlaveMachine *slave = instance(number);
    if (!slave) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "m_slaves for Slave machine" << positionText(number) << "is NULL!";
        return;
    }
    sendForceExitFromEnergySaving(slave->address());
}

void SlaveMachinesManager::wakeUpSlaveMachines()
{
    // While the guard timer runs, further calls are ignored, so repeated triggers cause one
    // wake-up per guard interval. With no active slave the guard is not started, so the first call
    // after a slave becomes active gets through.
    if (!m_isEnabled || m_wakeUpTimer.isActive() || (!m_activeSlaves[0] && !m_activeSlaves[1]))
        return;
    setColdMachineRemoteTemperatureStatus(Machine::DisableColdMachinesRemoteTemperature);
    // Its expiry does nothing: it only keeps further wake-ups away.
    m_wakeUpTimer.start(TimerScale::scaled(WakeUpGuardInterval));
    for (int number = 0; number < BaseSlaveMachine::NumberOfSlaveMachines; ++number) {
        if (m_slaves[std::size_t(number)] && m_activeSlaves[std::size_t(number)])
            wakeUpSelectedSlaveMachine(BaseSlaveMachine::SlaveMachinesNumber(number));
    }
    // Starting the polling again begins a new interval, which puts the next temperature request a
    // full interval after the wake-up. With the technical menu open, polling stays stopped.
    setColdMachineRemoteTemperatureStatus(Machine::EnableColdMachinesRemoteTemperature);
}

void SlaveMachinesManager::onPriceChanged()
{
    if (!m_slaveMachineRequests)
        return;
    for (int number = 0; number < BaseSlaveMachine::NumberOfSlaveMachines; ++number) {
        // Inactive slaves are left out because they lose nothing: each gets its prices and names
        // queued when its initialisation succeeds.
        if (m_activeSlaves[std::size_t(number)])
            m_slaveMachineRequests->enqueuePricesTransmission(BaseSlaveMachine::SlaveMachinesNumber(number));
    }
    m_slaveMachineRequests->checkAndManagePendingTransmissions();
}

void SlaveMachinesManager::onPriceNameChanged()
{
    if (!m_slaveMachineRequests)
        return;
    for (int number = 0; number < BaseSlaveMachine::NumberOfSlaveMachines; ++number) {
        if (m_activeSlaves[std::size_t(number)])
            m_slaveMachineRequests->enqueuePricesAndNamesTransmission(BaseSlaveMachine::SlaveMachinesNumber(number));
    }
    m_slaveMachineRequests->checkAndManagePendingTransmissions();
}

// True means that the slave has taken the block for sending. Delivery is reported later through
// onDataSent, or through takenWithoutTransfer for a simulated slave. False means nothing is on its
// way, so no report will follow.
bool SlaveMachinesManager::sendSelectionsPrices(
    BaseSlaveMachine::SlaveMachinesNumber number, SlaveSelectionsPrices prices)
{
    AbstractSlaveMachine *slave = instance(number);
    if (!m_isEnabled || !slave || !slave->isInitialized())
        return false;
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << "SlaveMachinesManager: sending prices to slave machine" << slave->address();
    bool const accepted = slave->sendSelectionsPrices(prices);
    if (accepted)
        takenWithoutTransfer(slave, ReceivePricesZeroBandOnCan);
    return accepted;
}

bool SlaveMachinesManager::sendSelectionsNames(BaseSlaveMachine::SlaveMachinesNumber number, SlaveSelectionsNames names)
{
    AbstractSlaveMachine *slave = instance(number);
    if (!m_isEnabled || !slave || !slave->isInitialized())
        return false;
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << "SlaveMachinesManager: sending names to slave machine" << slave->address();
    bool const accepted = slave->sendSelectionsNames(names);
    if (accepted)
        takenWithoutTransfer(slave, ReceiveSelectionsNamesOnCan);
    return accepted;
}

void SlaveMachinesManager::takenWithoutTransfer(AbstractSlaveMachine *slave, int dataType)
{
    // A slave on CAN reports its delivery with dataSent; a simulated one has taken the block already.
    if (qobject_cast<SlaveMachine *>(slave))
        return;
    BaseSlaveMachine::SlaveMachinesNumber const number = slave->machineNumber();
    // Deferred to the event loop so that the caller first receives its result and is not told of
    // the delivery in the middle of its own call. The state is tested again in the lambda because
    // the manager may have been disabled by then.
    QTimer::singleShot(0, this, [this, number, dataType]() {
        if (!m_isEnabled || !m_slaveMachineRequests)
            return;
        m_slaveMachineRequests->onBlockDelivered(number, dataType);
        runPendingTransmissions();
    });
}

// Setups of RQ slaves

bool SlaveMachinesManager::saveSetup(BaseSlaveMachine::SlaveMachinesNumber number)
{
    if (!isPosition(number)) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Wrong number of Slave machine to be applied " + QString::number(number);
        return false;
    }
    AbstractSlaveMachine *slave = instance(number);
    if (!slave) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "Slave machine is not available";
        return false;
    }
    return slave->saveSetup();
}

// A missing slave or one that is not RQ gets its reason in the error text. An invalid position
// leaves that text as the caller set it and is explained in the log only.
bool SlaveMachinesManager::importSetup(
    BaseSlaveMachine::SlaveMachinesNumber number, QString const &path, QString &error)
{
    if (!isPosition(number)) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Wrong number of Slave machine to be applied " + QString::number(number);
        return false;
    }
    AbstractSlaveMachine *slave = instance(number);
    if (!slave) {
        error = QStringLiteral("Slave machine is not available");
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << error;
        return false;
    }
    if (!slave->isSlaveRQ()) {
        error = QStringLiteral("Importing of Setup is not available on a not Rq Slave machine");
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << error;
        return false;
    }
    return slave->importSetup(path, error);
}

bool SlaveMachinesManager::exportSetup(
    BaseSlaveMachine::SlaveMachinesNumber number, QString const &folder, QString const &fileName, QString &error)
{
    if (!isPosition(number)) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Wrong number of Slave machine to be applied " + QString::number(number);
        return false;
    }
    AbstractSlaveMachine *slave = instance(number);
    if (!slave) {
        error = QStringLiteral("Slave machine is not available");
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << error;
        return false;
    }
    // This is the slave's own flag, copied when it was configured, so a running discovery does not
    // affect it.
    if (!slave->isSlaveRQ()) {
        error = QStringLiteral("Exporting of Setup is not available on a not Rq Slave machine");
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << error;
        return false;
    }
    return slave->exportSetup(folder, fileName, error);
}

// Relays

void SlaveMachinesManager::onSlaveMachineSelectionsStatusesChanged()
{
    AbstractSlaveMachine *slave = senderSlave(Q_FUNC_INFO);
    if (!slave)
        return;
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines | Log::Product)
        << "SlaveMachinesManager: selections' statuses received"
        << "from" << addressText(slave->address()) << "machine";
    emit selectionsStatusesUpdated(slave->machineNumber());
}

void SlaveMachinesManager::onDataSent()
{
    // Cast to the class for slaves on CAN, since the data type of the finished block is read from
    // its transmission manager. Simulated slaves report through takenWithoutTransfer instead.
    auto *slave = qobject_cast<SlaveMachine *>(sender());
    if (!slave) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << Q_FUNC_INFO << "Unable to retrieve the sender !";
        return;
    }
    DataTransmissionManager const *transmission = slave->dataTransmissionManager();
    if (!transmission || !m_slaveMachineRequests)
        return;
    int const type = transmission->dataType();
    // Only price and name blocks come from the request queue. Counting another kind of transfer as
    // delivered would release a queue entry whose block is still on its way.
    if (type != ReceivePricesZeroBandOnCan && type != ReceiveSelectionsNamesOnCan)
        return;
    // Only this slave's transfer is over; one to the other slave may still run.
    m_slaveMachineRequests->onBlockDelivered(slave->machineNumber(), type);
    runPendingTransmissions();
}

void SlaveMachinesManager::onSendingFailed()
{
    auto *slave = qobject_cast<SlaveMachine *>(sender());
    if (!slave) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << Q_FUNC_INFO << "Unable to retrieve the sender !";
        return;
    }
    DataTransmissionManager const *transmission = slave->dataTransmissionManager();
    // Still busy: a time-out, whose communication error follows and releases the transfer.
    if (!transmission || !m_slaveMachineRequests || transmission->mode() != DataTransmissionManager::Standby)
        return;
    int const type = transmission->dataType();
    // As in onDataSent, a failed transfer of another kind must not release a queue entry.
    if (type != ReceivePricesZeroBandOnCan && type != ReceiveSelectionsNamesOnCan)
        return;
    LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
        << "SlaveMachinesManager: block of type" << dataTransmissionTypeToString(type)
        << "not delivered to slave machine" << addressText(slave->address());
    // The slave answered: not lost, but its prices go again with the next prices entry.
    m_slaveMachineRequests->onTransferFailed(slave->machineNumber());
    runPendingTransmissions();
}

void SlaveMachinesManager::onEVADTSReportReceived(EvadtsReport const &report)
{
    auto *slave = qobject_cast<SlaveMachine *>(sender());
    if (!slave)
        return;
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << "SlaveMachinesManager: EVA-DTS report received from slave" << addressText(slave->address());
    emit evadtsReportReceived(report);
}

void SlaveMachinesManager::onEVADTSEventsReceived(QList<Statistics::TelemetryEvent> const &events)
{
    auto *slave = qobject_cast<SlaveMachine *>(sender());
    if (!slave)
        return;
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines)
        << "SlaveMachinesManager: EVA-DTS report events received from slave" << addressText(slave->address());
    QList<Statistics::TelemetryEvent> relayed;
    // The position starts at 0 and the suffix at 1, so an event called "DOOR" becomes "DOOR_SF1"
    // from the first slave and "DOOR_SF2" from the second. The same event from two slaves can thus
    // be told apart after the relay.
    QString const suffix = QStringLiteral("_SF") + QString::number(int(slave->machineNumber()) + 1);
    // Iterates by value: each event is changed in a copy, and the slave's own list stays as it
    // was.
    for (Statistics::TelemetryEvent event : events) {
        event.name += suffix;
        event.isSlaveEvent = true;
        relayed.append(event);
    }
    emit evadtsEventsReceived(relayed);
}

} // namespace MultiMachines
