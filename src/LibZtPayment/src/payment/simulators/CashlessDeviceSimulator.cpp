/*
 * Plays an MDB cashless reader as a state machine. onHandleCommand hands each frame to a handler,
 * which often only acknowledges it and moves m_state; the polls that follow deliver the outcome
 * through appendStateAnswer and move the state on. Two counters let some polls go unanswered or
 * merely acknowledged first, which delays an outcome without losing it. The model chosen in
 * setModel fixes the reader's options and its timing habits. Test operations change only the key,
 * flags and state, which later polls pick up. Credits are kept unscaled, and the scaling factor is
 * applied where amounts enter or leave the bus.
 */
#include "payment/simulators/CashlessDeviceSimulator.h"

#include "payment/protocol/mdb/Mdb.h"

#include "Log.h"
#include "LogFormatter.h"
#include "LogManager.h"
#include "LogNode.h"
#include "TimerScale.h"

#include <QMetaEnum>
#include <QTimer>

namespace {
quint8 const s_ack = 0x00;
quint8 const s_readerConfigData = 0x01;
quint8 const s_beginSession = 0x03;
quint8 const s_sessionCancelRequest = 0x04;
quint8 const s_vendApproved = 0x05;
quint8 const s_vendDenied = 0x06;
quint8 const s_endSession = 0x07;
quint8 const s_cancelled = 0x08;
quint8 const s_peripheralId = 0x09;
quint8 const s_revalueApproved = 0x0D;
quint8 const s_revalueDenied = 0x0E;
quint8 const s_revalueLimitAmount = 0x0F;
quint8 const s_selectionRequest = 0x14;

// The same bits serve in both directions: forgeExpansionIdResponse offers them, and the master's
// enable command brings them back in m_enabledOptions.
quint32 const s_alwaysIdleOption = 0x20;
quint32 const s_remoteVendOption = 0x40;

// Fixed prefixes for log lines. They are plain text and do not follow a change to a method's
// signature.
char const s_onHandleCommand[] = "virtual bool CashlessDeviceSimulator::onHandleCommand(MdbMessage, bool*)";
char const s_handleSetup[] = "bool CashlessDeviceSimulator::handleSetupCommand(MdbMessage, bool*)";
char const s_handleVend[] = "bool CashlessDeviceSimulator::handleVendCommand(MdbMessage, bool*)";
char const s_handleReader[] = "bool CashlessDeviceSimulator::handleReaderCommand(MdbMessage, bool*)";
char const s_handleRevalue[] = "bool CashlessDeviceSimulator::handleRevalueCommand(MdbMessage, bool*)";
char const s_handleExpansion[] = "bool CashlessDeviceSimulator::handleExpansionCommand(MdbMessage, bool*)";
char const s_commandWaitCount[]
    = "CashlessDeviceSimulator::CommandWaitCount* CashlessDeviceSimulator::commandWaitCount()";
char const s_simulateKeyEjection[] = "bool CashlessDeviceSimulator::simulateKeyEjection(CashlessKey*)";

// Whether a Debug line of the payment module is kept: the text of a formatted one is built only then.
bool debugKept()
{
    LogNode *const node = LogNode::s_instance;
    // Debug text may be skipped only if a node exists, all it has are filtering listeners, and the
    // level is switched off. In every other case somebody may still read the line.
    return !node || !node->hasOnlyFilteringListeners()
        || !LogManager::isSwitchedOff(LogLevel::Debug, Log::Payment.id());
}

void logDebug(QString const &text) { LogFormatter(LogLevel::Debug).log(Log::Payment).noquote() << text; }

QString quoted(QString const &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

quint16 word(MdbMessage const &frame, int index)
{
    // The high byte comes first: 0x01 and 0xF4 give 500. The caller must have checked that the
    // frame reaches index + 1.
    return static_cast<quint16>(frame.at(index).data << 8 | frame.at(index + 1).data);
}
} // namespace

// The columns are the model, then how many setup-prices and how many reader-enable commands go
// unanswered before one is accepted. Microtronic ignores the first of each.
CashlessDeviceSimulator::CommandWaitCount const CashlessDeviceSimulator::m_commandWaitCounts[7] = {
    { Mizip, 0, 0 },
    { Microtronic, 1, 1 },
    { Nayax, 0, 0 },
    { AlwaysIdle, 0, 0 },
    { VendingCat, 0, 0 },
    { FakeAlwaysIdle, 0, 0 },
    { RemoteSel, 0, 0 },
};

CashlessDeviceSimulator::CashlessDeviceSimulator(int index, QObject *parent)
    : AbstractDeviceSimulator(parent)
    , m_deviceIndex(index)
    // Children, so that they move with the simulator to the line's thread.
    , m_device(index, this)
    , m_alwaysIdleTimer(new QTimer(this))
{
    setDeviceName(QStringLiteral("SIM-CLD%1").arg(index));
    // This key is a member, not a heap object. Its destructor runs before the base class deletes
    // the remaining children and takes it off their list, so it is not deleted twice.
    m_remoteSelection.key.setParent(this);

    QByteArray const model = qgetenv(QStringLiteral("CL_MODEL_%1").arg(index).toLatin1().constData());
    // An unset variable falls back without a warning, while an unknown name is logged by
    // setModelFromString first. Either way setModel runs, so the first state-driven poll begins
    // with JUST RESET.
    if (model.isNull() || !setModelFromString(QString::fromLocal8Bit(model)))
        setModel(Microtronic);
    QByteArray const scaling = qgetenv(QStringLiteral("CL_SCALING_%1").arg(index).toLatin1().constData());
    if (!scaling.isNull())
        setScalingFactorFromString(QString::fromLocal8Bit(scaling));

    m_alwaysIdleTimer->setSingleShot(true);
    // Only a default: handleVendCommand starts the timer with a scaled time, which replaces this
    // interval.
    m_alwaysIdleTimer->setInterval(AlwaysIdleTimeoutMs);
    connect(m_alwaysIdleTimer, &QTimer::timeout, this, &CashlessDeviceSimulator::onAlwaysIdleTimeout);

    // Starting values of the remote selection. simulateRemoteSelection replaces the item number
    // and options but leaves the key alone.
    m_remoteSelection.itemNumber = 1;
    m_remoteSelection.key.id = 1;
    m_remoteSelection.key.userGroup = 1;
    m_remoteSelection.key.setCredit(500);
}

CashlessDeviceSimulator::~CashlessDeviceSimulator() = default;

QStringList CashlessDeviceSimulator::modelStrings()
{
    // The enumeration's names, built once: every simulator's set-up asks for them.
    static QStringList const s_names = [] {
        QMetaEnum const models = QMetaEnum::fromType<CashlessModel>();
        QStringList names;
        for (int n = 0; n < models.keyCount(); ++n) {
            QString const name = QLatin1String(models.key(n));
            // The two range markers are left out because the position in this list is used as the
            // model's number, by setModelFromString one way and by setModel the other. The
            // enumeration must therefore start at 0 and have no gaps.
            if (name != QLatin1String("ModelMin") && name != QLatin1String("ModelMax"))
                names.append(name);
        }
        return names;
    }();
    return s_names;
}

bool CashlessDeviceSimulator::setModel(int model)
{
    // This check also guards the at() call below, which needs a valid index.
    if (model < ModelMin || model > ModelMax) {
        LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
            << deviceName() << QStringLiteral("Invalid cashless model %1, keeping the model").arg(model);
        return false;
    }
    LogFormatter line(LogLevel::Info);
    line.log(Log::Payment).noquote();
    // The list lookup and the quoting are skipped when nobody will read the line.
    if (!line.isDropped())
        line << deviceName() << "Simulating cashless model" << quoted(modelStrings().at(model));
    m_model = static_cast<CashlessModel>(model);
    setupCaps(m_model);
    // The options have changed, so the next poll reports a reset and the master can read the
    // configuration again.
    setJustReset(true);
    return true;
}

bool CashlessDeviceSimulator::setModelFromString(QString const &model)
{
    QStringList const models = modelStrings();
    // The name must match exactly, including upper and lower case.
    int const found = models.indexOf(model);
    if (found >= 0)
        return setModel(found);
    LogFormatter(LogLevel::Warning).log(Log::Payment).noquote() << "Invalid cashless model" << quoted(model);
    LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
        << "Valid models are:" << quoted(models.join(QLatin1Char(' ')));
    return false;
}

void CashlessDeviceSimulator::setupCaps(CashlessModel model)
{
    // Each model starts from a reader without options, so that a model change leaves nothing of the one before
    // (a remote vend bit kept by a reader without remote vend).
    m_restoreFunds = false;
    m_multivend = false;
    m_hasDisplay = false;
    m_cashSale = false;
    m_alwaysIdleCapable = false;
    m_undefinedCredit = false;
    m_fakeAlwaysIdle = false;
    m_remoteVendCapable = false;
    // m_featureLevel is not among the values reset above, so a new case has to set it, or the
    // level of the previous model stays.
    switch (model) {
    case Mizip:
    case Microtronic:
        m_featureLevel = 3;
        m_restoreFunds = true;
        m_multivend = true;
        m_hasDisplay = false;
        m_cashSale = false;
        m_alwaysIdleCapable = false;
        m_undefinedCredit = false;
        m_fakeAlwaysIdle = false;
        break;
    case Nayax:
    case AlwaysIdle:
        m_featureLevel = 3;
        m_restoreFunds = false;
        m_multivend = true;
        m_hasDisplay = false;
        m_cashSale = true;
        // The two models share everything in this case but the always-idle option.
        m_alwaysIdleCapable = model == AlwaysIdle;
        m_undefinedCredit = false;
        m_fakeAlwaysIdle = false;
        break;
    case VendingCat:
        m_featureLevel = 1;
        m_restoreFunds = false;
        m_multivend = true;
        m_hasDisplay = false;
        m_cashSale = false;
        // With undefined credit the begin-session answer carries 0xFFFF in place of the key's
        // funds.
        m_undefinedCredit = true;
        m_fakeAlwaysIdle = false;
        break;
    case FakeAlwaysIdle:
        m_featureLevel = 1;
        m_multivend = true;
        // Level 1 cannot enable option bits, as handleExpansionCommand stores them for level 3
        // only. This model imitates always idle through the FAI states instead, opening a session
        // without a key.
        m_fakeAlwaysIdle = true;
        break;
    case OPC:
        m_featureLevel = 2;
        m_restoreFunds = true;
        m_multivend = true;
        m_hasDisplay = false;
        m_cashSale = false;
        m_undefinedCredit = true;
        break;
    case RemoteSel:
        m_featureLevel = 3;
        m_restoreFunds = false;
        m_multivend = true;
        m_hasDisplay = false;
        m_cashSale = true;
        m_alwaysIdleCapable = true;
        m_undefinedCredit = false;
        m_fakeAlwaysIdle = false;
        m_remoteVendCapable = true;
        break;
    }
}

void CashlessDeviceSimulator::setScalingFactorFromString(QString const &factor)
{
    // toInt gives 0 for text that is not a number, so such text fails the range check too. Zero
    // must be kept out because credits are divided by the factor.
    int const value = factor.toInt();
    if (value >= 1 && value <= 255) {
        LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
            << deviceName() << QStringLiteral("Got scaling factor %1 from env. variables").arg(value);
        setScalingFactor(static_cast<quint16>(value));
        return;
    }
    LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
        << deviceName() << QStringLiteral("Got invalid scaling factor %1, ignoring it").arg(value);
}

quint8 CashlessDeviceSimulator::miscOptions() const
{
    // Funds restore and multivend together give 0x03; multivend and cash sale give 0x0A.
    return static_cast<quint8>(
        (m_restoreFunds ? 0x01 : 0) | (m_multivend ? 0x02 : 0) | (m_hasDisplay ? 0x04 : 0) | (m_cashSale ? 0x08 : 0));
}

CashlessDeviceSimulator::CommandWaitCount const *CashlessDeviceSimulator::commandWaitCount() const
{
    // A model without a row yields nullptr, which both callers turn into a wait count of 0.
    for (CommandWaitCount const &entry : m_commandWaitCounts) {
        if (entry.model == m_model)
            return &entry;
    }
    LogFormatter(LogLevel::Error).log(Log::Payment)
        << s_commandWaitCount << "No CommandWaitCount found for manufacturer !";
    return nullptr;
}

int CashlessDeviceSimulator::setupPricesWaitCount() const
{
    CommandWaitCount const *const entry = commandWaitCount();
    return entry ? entry->setupPricesWaitCount : 0;
}

int CashlessDeviceSimulator::readerEnableWaitCount() const
{
    CommandWaitCount const *const entry = commandWaitCount();
    return entry ? entry->readerEnableWaitCount : 0;
}

void CashlessDeviceSimulator::setState(CashlessState state)
{
    // Logged before the assignment, while m_state still holds the old state.
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << QStringLiteral("Cashless device simulator: Cashless device %1, state changing: %2 => %3")
               .arg(m_deviceIndex)
               .arg(stateName(m_state), stateName(state));
    m_state = state;
}

QString CashlessDeviceSimulator::stateName(CashlessState state)
{
    switch (state) {
    case StateInactive:
        return QStringLiteral("Inactive");
    case StateReaderConfig:
        return QStringLiteral("Reader config");
    case StateExpansionId:
        return QStringLiteral("Expansion Id");
    case StateDisabled:
        return QStringLiteral("Disabled");
    case StateEnabled:
        return QStringLiteral("Enabled");
    case StateRevalueLimit:
        return QStringLiteral("Revalue limit");
    case StateRevalueDenied:
        return QStringLiteral("Revalue denied");
    case StateRevalueApproved:
        return QStringLiteral("Revalue approved");
    case StateIdle:
        return QStringLiteral("Idle");
    case StateVendRequested:
        return QStringLiteral("Vend requested");
    case StateVendRequestedWaitingKey:
        return QStringLiteral("Vend requested waiting key");
    case StateVendCancelled:
        return QStringLiteral("Vend cancelled");
    case StateVendApproved:
        return QStringLiteral("Vend approved");
    case StateVendSuccess:
        return QStringLiteral("Vend success");
    case StateVendFailure:
        return QStringLiteral("Vend failure");
    case StateClosingSession:
        return QStringLiteral("Closing session");
    case StateFAISessionIdleWaitingPoll:
        return QStringLiteral("FAI session idle waiting poll");
    case StateFAISessionIdle:
        return QStringLiteral("FAI session idle");
    case StateFAIVendDeniedEndSession:
        return QStringLiteral("FAI vend denied end session");
    case StateClosingSessionAndWaitingAck:
        return QStringLiteral("Closing session and waiting ack");
    case StateRSPendingSelectionRequest:
        return QStringLiteral("RS : Remote Selection request pending");
    case StateRSWaiting1stVendReq:
        return QStringLiteral("RS: Remote Selection waiting for 1st VEND REQUEST");
    case StateRSWaiting2ndVendReq:
        return QStringLiteral("RS: Remote Selection waiting for 2nd VEND REQUEST");
    }
    return QStringLiteral("Invalid !");
}

bool CashlessDeviceSimulator::isAlwaysIdleTimerActive() const { return m_alwaysIdleTimer->isActive(); }

void CashlessDeviceSimulator::setKey(CashlessKey *key)
{
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << deviceName() << "Setting key" << static_cast<void const *>(key);
    // Only the pointer is kept, and the key is never deleted here. It must outlive its stay in the
    // reader, since vends and revalues write its credit through this pointer.
    m_currentKey = key;
}

void CashlessDeviceSimulator::dropKey()
{
    // Both are cleared together: a flag left set would make each later poll ask for a session
    // cancel although no key remains.
    m_keyRemoved = false;
    m_currentKey = nullptr;
}

// ---- Test operations ----

bool CashlessDeviceSimulator::simulateKeyInsertion(CashlessKey *key)
{
    if (!key)
        return false;
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << QStringLiteral("Simulating insertion of key %1, credit %2").arg(key->id).arg(key->credit);
    // A key that was ejected still counts as present until dropKey or setKey clears the pointer,
    // so a new one is refused until then.
    if (m_currentKey) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "A key is already present !";
        return false;
    }
    setKey(key);
    return true;
}

bool CashlessDeviceSimulator::simulateKeyEjection(CashlessKey *key)
{
    if (key)
        LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
            << QStringLiteral("Simulating ejection of key %1, credit %2").arg(key->id).arg(key->credit);
    // The remote selection's own key can be ejected with any argument, even null, because a caller
    // has no other key to name.
    if (m_currentKey && m_currentKey == &m_remoteSelection.key) {
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << s_simulateKeyEjection << "remote selection key will be removed";
    } else if (!key || key != m_currentKey) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << s_simulateKeyEjection << "key is not present on device !";
        return false;
    }
    // The pointer stays, so the master can still close the session. Polls request a cancel until
    // the session-complete command drops the key.
    m_keyRemoved = true;
    if (m_state == StateRevalueApproved) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << s_simulateKeyEjection << "revalue in progress, will deny";
        // The credit is raised only by the poll that reports the approval, so changing the state
        // here is enough to leave the key's credit as it was.
        setState(StateRevalueDenied);
    }
    return true;
}

bool CashlessDeviceSimulator::simulateRemoteSelection(quint16 itemNumber, quint32 options)
{
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << QStringLiteral("Simulating remote selection of product %1").arg(itemNumber);
    // A selection can start only between vends. In any other state the call is refused before the
    // stored item is touched.
    switch (m_state) {
    case StateEnabled:
    case StateIdle:
    case StateVendSuccess:
    case StateVendFailure:
        m_remoteSelection.itemNumber = itemNumber;
        m_remoteSelection.itemOptions = options;
        // Nothing is sent here: the selection request goes out with a following poll.
        setState(StateRSPendingSelectionRequest);
        return true;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
            << "bool CashlessDeviceSimulator::simulateRemoteSelection(quint16, quint32)"
            << "can't send remote selection in state" << quoted(stateName(m_state));
        return false;
    }
}

bool CashlessDeviceSimulator::simulateFAIStartVendSession()
{
    if (!m_fakeAlwaysIdle) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << "bool CashlessDeviceSimulator::simulateFAIStartVendSession()"
            << "I'm not a fake always idle device";
        return false;
    }
    // The next poll that reaches the state answer opens a session with unknown funds; no key is
    // needed for that.
    setState(StateFAISessionIdleWaitingPoll);
    return true;
}

// The timer only raises a flag. The vend is denied by the polls, in
// handlePollInStateVendRequestedWaitingKey, because the reader speaks only when asked.
void CashlessDeviceSimulator::onAlwaysIdleTimeout() { m_alwaysIdleTimedOut = true; }

void CashlessDeviceSimulator::onSimulateCommTimeout(int) { }

// ---- Answers ----

void CashlessDeviceSimulator::forgeAckResponse() { appendAnswer(s_ack); }

void CashlessDeviceSimulator::forgeReaderConfigResponse()
{
    MdbMessage &answer = pendingAnswer();
    Mdb::msgAppendByte(answer, s_readerConfigData);
    Mdb::msgAppendByte(answer, static_cast<quint8>(m_featureLevel));
    Mdb::msgAppendUint16(answer, 0x1978);
    // The factor has one byte on the bus: 256 would be sent as 0.
    Mdb::msgAppendByte(answer, static_cast<quint8>(scalingFactor()));
    Mdb::msgAppendByte(answer, decimals());
    Mdb::msgAppendByte(answer, m_maxResponseTime);
    Mdb::msgAppendByte(answer, miscOptions());
}

void CashlessDeviceSimulator::forgeExpansionIdResponse()
{
    MdbMessage &answer = pendingAnswer();
    Mdb::msgAppendByte(answer, s_peripheralId);
    Mdb::msgAppendString(answer, QStringLiteral("SIM"));
    Mdb::msgAppendString(answer, QStringLiteral("SN_SIMU_0123"));
    Mdb::msgAppendString(answer, QStringLiteral("MN_SIMU_0123"));
    Mdb::msgAppendByte(answer, 0x01);
    Mdb::msgAppendByte(answer, 0x03);
    // Without either option the answer ends with the version bytes. A reader with both sends 0x20
    // | 0x40 = 0x60 as its option bits.
    if (m_alwaysIdleCapable || m_remoteVendCapable)
        Mdb::msgAppendUint32(
            answer, (m_alwaysIdleCapable ? s_alwaysIdleOption : 0) | (m_remoteVendCapable ? s_remoteVendOption : 0));
}

void CashlessDeviceSimulator::forgeBeginSessionResponse()
{
    MdbMessage &answer = pendingAnswer();
    Mdb::msgAppendByte(answer, s_beginSession);
    // A credit of 500 with factor 10 is sent as 50, and a remainder is dropped. The key must not
    // be null here: one caller checks it and the other has just set it.
    quint16 const funds
        = m_undefinedCredit ? quint16(0xFFFF) : static_cast<quint16>(m_currentKey->credit / scalingFactor());
    Mdb::msgAppendUint16(answer, funds);
    // A level 1 reader sends only the code and the funds, 3 bytes in all; higher levels add 7
    // bytes about the key and the payment.
    if (m_featureLevel < 2)
        return;
    Mdb::msgAppendUint32(answer, static_cast<quint32>(m_currentKey->id));
    Mdb::msgAppendByte(answer, 0x01);
    Mdb::msgAppendByte(answer, static_cast<quint8>(m_currentKey->userGroup));
    Mdb::msgAppendByte(answer, 0x00);
}

void CashlessDeviceSimulator::forgeFAIBeginSessionResponse()
{
    MdbMessage &answer = pendingAnswer();
    Mdb::msgAppendByte(answer, s_beginSession);
    // No key has to be present at this point, so the funds are sent as unknown and nothing of a
    // key is read.
    Mdb::msgAppendUint16(answer, 0xFFFF);
}

void CashlessDeviceSimulator::forgeSelectionRequestResponse(RemoteSelection const &selection)
{
    // A key in the reader takes precedence over the one built into the selection.
    CashlessKey const *const key = m_currentKey ? m_currentKey : &selection.key;
    MdbMessage &answer = pendingAnswer();
    Mdb::msgAppendByte(answer, s_selectionRequest);
    Mdb::msgAppendUint16(answer, static_cast<quint16>(key->credit / scalingFactor()));
    Mdb::msgAppendUint32(answer, static_cast<quint32>(key->id));
    Mdb::msgAppendByte(answer, 0x01);
    Mdb::msgAppendByte(answer, static_cast<quint8>(key->userGroup));
    Mdb::msgAppendByte(answer, 0x00);
    Mdb::msgAppendUint16(answer, selection.itemNumber);
    Mdb::msgAppendUint32(answer, selection.itemOptions);
}

void CashlessDeviceSimulator::forgeVendApprovedResponse()
{
    // The master's own price, in its scaled units.
    Mdb::msgAppendByte(pendingAnswer(), s_vendApproved);
    Mdb::msgAppendUint16(pendingAnswer(), m_requestedPrice);
}

void CashlessDeviceSimulator::forgeRevalueLimitResponse()
{
    // With a maximum of 10000, a credit of 9500 and factor 100 the limit sent is 5. Without a key
    // it is 0.
    int const room = m_currentKey ? m_currentKey->maximumCredit - m_currentKey->credit : 0;
    Mdb::msgAppendByte(pendingAnswer(), s_revalueLimitAmount);
    Mdb::msgAppendUint16(pendingAnswer(), static_cast<quint16>(room / scalingFactor()));
}

// ---- Commands ----

bool CashlessDeviceSimulator::onHandleCommand(MdbMessage frame, bool *ok)
{
    *ok = true;
    if (frame.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << s_onHandleCommand << "got 0 length message !";
        return false;
    }
    // Command 6 is the only value that reaches the default. There *ok becomes false, which sets an
    // invalid command apart from a frame that is merely still too short.
    switch (frame.first().data & 0x07) {
    case 0:
        return handleResetCommand(frame, ok);
    case 1:
        return handleSetupCommand(frame, ok);
    case 2:
        return handlePollCommand(frame, ok);
    case 3:
        return handleVendCommand(frame, ok);
    case 4:
        return handleReaderCommand(frame, ok);
    case 5:
        return handleRevalueCommand(frame, ok);
    case 7:
        return handleExpansionCommand(frame, ok);
    default:
        LogFormatter(LogLevel::Warning).log(Log::Payment) << s_onHandleCommand << "received invalid command !";
        *ok = false;
        return false;
    }
}

bool CashlessDeviceSimulator::handleResetCommand(MdbMessage const &frame, bool *)
{
    if (frame.size() != 2)
        return false;
    forgeAckResponse();
    // The command gets its acknowledgement now, and the JUST RESET frame goes out with a later
    // poll.
    setJustReset(true);
    // After a reset the master has to enable the optional features again.
    m_enabledOptions = 0;
    return true;
}

bool CashlessDeviceSimulator::handleSetupCommand(MdbMessage const &frame, bool *ok)
{
    if (frame.size() < 2)
        return false;
    switch (frame.at(1).data) {
    case 0x00: {
        if (frame.size() < 7)
            return false;
        // Must come before the poll below, which chooses its answer by this state.
        setState(StateReaderConfig);
        if (m_model == Microtronic) {
            // This model answers the setup at once, so a poll is made up for the same address:
            // command 0x11 gives 0x11 & 0xF8 | 0x02 = 0x12. Only its length is checked, so the
            // second byte merely fills the place of the checksum.
            MdbMessage const poll { MdbByte(true, static_cast<quint8>((frame.first().data & 0xF8) | 0x02)),
                MdbByte(false, 0x02) };
            return handlePollCommand(poll, ok);
        }
        forgeAckResponse();
        // The first poll after the acknowledgement stays unanswered, and the second gets the
        // configuration.
        m_pollTimeoutsToSimulate = 1;
        return true;
    }
    case 0x01:
        if (frame.size() < 7)
            return false;
        // With a wait count of 1 the first command is consumed in silence and the repeated one is
        // accepted. The counter then returns to 0 for the next setup.
        if (m_setupPricesWaitCounter < setupPricesWaitCount()) {
            ++m_setupPricesWaitCounter;
            return true;
        }
        m_setupPricesWaitCounter = 0;
        forgeAckResponse();
        setState(StateDisabled);
        return true;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Payment) << s_handleSetup << "Got invalid y1 !";
        *ok = false;
        return false;
    }
}

bool CashlessDeviceSimulator::handlePollCommand(MdbMessage const &frame, bool *)
{
    if (frame.size() != 2)
        return false;
    // Returning true with nothing appended is the simulated silence. This check comes first, so
    // the state does not advance and its answer is only put off.
    if (m_pollTimeoutsToSimulate >= 1) {
        if (debugKept())
            logDebug(QStringLiteral("simulating poll timeout (%1)").arg(m_pollTimeoutsToSimulate));
        --m_pollTimeoutsToSimulate;
        return true;
    }
    // Like the silence above, but the master hears a plain acknowledgement and learns nothing of
    // the outcome yet.
    if (m_pollAcksToSimulate > 0) {
        if (debugKept())
            logDebug(QStringLiteral("handlePollCommand, simulating poll with ack (%1)").arg(m_pollAcksToSimulate));
        --m_pollAcksToSimulate;
        forgeAckResponse();
        return true;
    }
    if (isJustReset()) {
        // A complete JUST RESET frame ahead of the state's answer.
        pendingAnswer().append(MdbByte(false, 0x00));
        pendingAnswer().append(MdbByte(true, 0x00));
        // There is no return here: the state's answer, or the cancel request for a removed key,
        // follows in the same pending answer.
        setJustReset(false);
    }
    // This hides the state's own answer and repeats at each poll until the key is dropped.
    if (m_keyRemoved) {
        appendAnswer(s_sessionCancelRequest);
        return true;
    }
    appendStateAnswer();
    return true;
}

void CashlessDeviceSimulator::appendStateAnswer()
{
    switch (m_state) {
    case StateReaderConfig:
        forgeReaderConfigResponse();
        setState(StateDisabled);
        break;
    case StateExpansionId:
        forgeExpansionIdResponse();
        setState(StateDisabled);
        break;
    case StateEnabled:
        handlePollInStateEnabled();
        break;
    case StateRevalueDenied:
        handlePollInRevalueDeniedState();
        break;
    case StateRevalueApproved:
        handlePollInRevalueApprovedState();
        break;
    case StateVendRequested:
        handlePollInVendRequestedState();
        break;
    case StateVendRequestedWaitingKey:
        handlePollInStateVendRequestedWaitingKey();
        break;
    case StateVendCancelled:
        handlePollInStateVendCancelled();
        break;
    case StateVendFailure:
        handlePollInStateVendFailure();
        break;
    case StateClosingSession:
        handlePollInStateClosingSession();
        break;
    case StateFAISessionIdleWaitingPoll:
        handlePollInStateFAISessionIdleWaitingPoll();
        break;
    case StateFAISessionIdle:
        handlePollInStateFAISessionIdle();
        break;
    case StateFAIVendDeniedEndSession:
        handlePollInStateFAIVendDeniedEndSession();
        break;
    case StateRSPendingSelectionRequest:
        handlePollInStateRSPendingSelectionRequest();
        break;
    case StateRSWaiting2ndVendReq:
        handlePollInStateStateRSWaiting2ndVendReq();
        break;
    // These states have nothing to report and are left by a command, by the master's
    // acknowledgements or by a test operation, not by a poll. They are listed without a default so
    // that a compiler can point out a state that was forgotten.
    case StateInactive:
    case StateDisabled:
    case StateRevalueLimit:
    case StateIdle:
    case StateVendApproved:
    case StateVendSuccess:
    case StateClosingSessionAndWaitingAck:
    case StateRSWaiting1stVendReq:
        forgeAckResponse();
        break;
    }
}

void CashlessDeviceSimulator::handlePollInStateEnabled()
{
    if (!m_currentKey) {
        forgeAckResponse();
        return;
    }
    forgeBeginSessionResponse();
    // Leaving StateEnabled keeps the next poll from opening the session a second time.
    setState(StateIdle);
}

void CashlessDeviceSimulator::handlePollInRevalueDeniedState()
{
    appendAnswer(s_revalueDenied);
    m_revalueAmount = 0;
    setState(StateIdle);
}

void CashlessDeviceSimulator::handlePollInRevalueApprovedState()
{
    appendAnswer(s_revalueApproved);
    // The credit rises with the approval, not with the command. The key may have been dropped in
    // between, and then the amount is lost.
    if (m_currentKey)
        m_currentKey->setCredit(m_currentKey->credit + m_revalueAmount);
    // Cleared so that the same amount cannot be credited again.
    m_revalueAmount = 0;
    setState(StateIdle);
}

void CashlessDeviceSimulator::approveOrDenyVend()
{
    // Both callers have checked the key for null. A credit equal to the price is enough. It is not
    // reduced here but when the master reports success, so a failed vend needs no refund.
    if (m_currentKey->credit >= m_vendPrice) {
        forgeVendApprovedResponse();
        setState(StateVendApproved);
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << deviceName() << "Credit is not sufficient, will deny vend";
    appendAnswer(s_vendDenied);
    setState(StateIdle);
}

void CashlessDeviceSimulator::handlePollInVendRequestedState()
{
    if (m_currentKey) {
        // The key is already there, so the time limit for inserting one no longer matters.
        m_alwaysIdleTimer->stop();
        approveOrDenyVend();
        return;
    }
    if (m_alwaysIdleCapable || m_remoteVendCapable) {
        // Being able to wait is not enough: the master must also have enabled at least one of the
        // two options.
        if (m_enabledOptions & (s_alwaysIdleOption | s_remoteVendOption)) {
            LogFormatter(LogLevel::Info).log(Log::Payment) << "Always idle and no key, will wait for a key insertion";
            // The master is kept waiting with acknowledgements, and later polls look for a key or
            // for the timeout.
            forgeAckResponse();
            setState(StateVendRequestedWaitingKey);
        } else {
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << "Got a vend request with no key, but always idle option is not enabled !";
            appendAnswer(s_vendDenied);
            setState(StateIdle);
        }
        return;
    }
    if (m_fakeAlwaysIdle) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << "poll in vend requested state, acking";
        // The state does not change, so each poll is acknowledged until a key appears or the
        // master cancels.
        forgeAckResponse();
        return;
    }
    appendAnswer(s_vendDenied);
    setState(StateIdle);
}

void CashlessDeviceSimulator::handlePollInStateVendRequestedWaitingKey()
{
    if (m_currentKey) {
        LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
            << deviceName() << "A key was inserted after vend request in always idle";
        // An odd key number is a way for a test to force a denial: key 3 is refused whatever its
        // credit, while key 4 goes on to the credit check.
        if (m_currentKey->id % 2 != 0) {
            appendAnswer(s_vendDenied);
            setState(StateIdle);
            return;
        }
        approveOrDenyVend();
        return;
    }
    // The poll that notices the timeout is still acknowledged; the denial follows with the next
    // one, from StateVendCancelled.
    forgeAckResponse();
    if (m_alwaysIdleTimedOut) {
        LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
            << deviceName() << "Always idle timeout, will deny vend";
        setState(StateVendCancelled);
        // One timeout denies one vend. A flag left set would deny the next waiting vend at once.
        m_alwaysIdleTimedOut = false;
    }
}

void CashlessDeviceSimulator::handlePollInStateVendCancelled()
{
    appendAnswer(s_vendDenied);
    setState(StateIdle);
}

void CashlessDeviceSimulator::handlePollInStateVendFailure()
{
    forgeAckResponse();
    setState(StateIdle);
}

void CashlessDeviceSimulator::handlePollInStateClosingSession()
{
    // Second half of a session end whose command was only acknowledged. Back in StateEnabled, a
    // key that was kept opens a new session at the next poll.
    appendAnswer(s_endSession);
    setState(StateEnabled);
}

void CashlessDeviceSimulator::handlePollInStateFAISessionIdleWaitingPoll()
{
    forgeFAIBeginSessionResponse();
    setState(StateFAISessionIdle);
}

void CashlessDeviceSimulator::handlePollInStateFAISessionIdle()
{
    // A decision needs both a vend request and a key, which may come in either order. Until then
    // the session stays open.
    if (!m_faiVendPending || !m_currentKey) {
        forgeAckResponse();
        return;
    }
    // The same odd-number rule as in the waiting state lets a test force the denial despite enough
    // credit.
    if (m_currentKey->credit < m_vendPrice || m_currentKey->id % 2 != 0) {
        LogFormatter(LogLevel::Info).log(Log::Payment).noquote() << deviceName() << "FAI: Denying vend";
        appendAnswer(s_vendDenied);
        // The end of the session is left to the following poll, so denial and end reach the master
        // in separate answers.
        setState(StateFAIVendDeniedEndSession);
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote() << deviceName() << "FAI: Enough credit, approving vend";
    forgeVendApprovedResponse();
    m_faiVendPending = false;
    setState(StateVendApproved);
}

void CashlessDeviceSimulator::handlePollInStateFAIVendDeniedEndSession()
{
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << deviceName() << "FAI: Will simulate and end session after vend denied";
    appendAnswer(s_endSession);
    // The key is forgotten before the reader is enabled again; otherwise the next poll would begin
    // a session with it.
    setKey(nullptr);
    setState(StateEnabled);
}

void CashlessDeviceSimulator::handlePollInStateRSPendingSelectionRequest()
{
    forgeSelectionRequestResponse(m_remoteSelection);
    // With a key present the reader is in a normal session. Without one the master must send a
    // first vend request, which leads to the session being opened with the selection's own key.
    setState(m_currentKey ? StateIdle : StateRSWaiting1stVendReq);
}

void CashlessDeviceSimulator::handlePollInStateStateRSWaiting2ndVendReq()
{
    if (m_currentKey) {
        forgeAckResponse();
        return;
    }
    // Set before the answer is built, because forgeBeginSessionResponse reads the current key. The
    // state stays the same, so further polls find a key and are acknowledged until the second vend
    // request arrives.
    m_currentKey = &m_remoteSelection.key;
    forgeBeginSessionResponse();
}

bool CashlessDeviceSimulator::refuseVendCommand()
{
    LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
        << s_handleVend << "Vend command not handled by current state" << quoted(stateName(m_state));
    // True marks the frame as consumed. The master gets no answer, and the state stays as it was.
    return true;
}

bool CashlessDeviceSimulator::handleVendCommand(MdbMessage const &frame, bool *ok)
{
    if (frame.size() < 2)
        return false;
    quint8 const subCommand = frame.at(1).data;
    switch (subCommand) {
    case 0x00: {
        if (frame.size() < 7)
            return false;
        // The denial is sent at once instead of at a poll, because polls are taken up by the
        // cancel request for the removed key.
        if (m_keyRemoved) {
            LogFormatter(LogLevel::Info).log(Log::Payment)
                << s_handleVend << "Key was removed, sending a vend denied response";
            appendAnswer(s_vendDenied);
            return true;
        }
        switch (m_state) {
        case StateEnabled:
        case StateIdle:
        case StateVendSuccess:
        case StateFAISessionIdleWaitingPoll:
        case StateFAISessionIdle:
        case StateRSPendingSelectionRequest:
        case StateRSWaiting1stVendReq:
        case StateRSWaiting2ndVendReq:
            break;
        default:
            return refuseVendCommand();
        }
        m_requestedPrice = word(frame, 2);
        // Unscaled like the key's credit, so the two can be compared: a price of 15 with factor 10
        // becomes 150. The scaled price is kept as well, to be echoed in the approval.
        m_vendPrice = m_requestedPrice * scalingFactor();
        if (debugKept())
            logDebug(QStringLiteral("Got a vend command, price %1, itemNumber %2")
                         .arg(m_requestedPrice)
                         .arg(word(frame, 4)));
        forgeAckResponse();
        // The decision is put off either by five acknowledged polls or by two unanswered ones,
        // depending on the model.
        if (m_model == Nayax)
            m_pollAcksToSimulate = 5;
        else
            m_pollTimeoutsToSimulate = 2;
        if (m_alwaysIdleCapable && !m_currentKey) {
            // A timeout left over from an earlier vend must not deny this one. The timer runs only
            // while there is no key to decide on.
            m_alwaysIdleTimedOut = false;
            m_alwaysIdleTimer->start(TimerScale::scaled(AlwaysIdleTimeoutMs));
        }
        if (!m_currentKey && m_fakeAlwaysIdle) {
            m_faiVendPending = true;
            // The request came before any session, so the next polls first open one and then
            // decide, once a key is there.
            setState(StateFAISessionIdleWaitingPoll);
        } else {
            // A first remote request opens the session and the second one asks for the product, so
            // only the second goes to the normal decision.
            setState(m_state == StateRSWaiting1stVendReq ? StateRSWaiting2ndVendReq : StateVendRequested);
        }
        return true;
    }
    case 0x01:
        if (frame.size() < 3)
            return false;
        // A cancel is accepted only while the vend is undecided.
        if (m_state != StateVendRequested && m_state != StateVendRequestedWaitingKey
            && m_state != StateRSWaiting2ndVendReq)
            return refuseVendCommand();
        LogFormatter(LogLevel::Info).log(Log::Payment).noquote() << deviceName() << "Got a vend cancel command";
        forgeAckResponse();
        setState(StateVendCancelled);
        // Two polls are acknowledged, and the third sends the denial that concludes the cancel.
        m_pollAcksToSimulate = 2;
        return true;
    case 0x02:
        if (frame.size() < 5)
            return false;
        if (m_state != StateVendApproved)
            return refuseVendCommand();
        setState(StateVendSuccess);
        forgeAckResponse();
        // This is the only place where a vend is paid for. The approval only compared the credit
        // with the price.
        if (m_currentKey)
            m_currentKey->setCredit(m_currentKey->credit - m_vendPrice);
        return true;
    case 0x03:
        if (frame.size() < 3)
            return false;
        // Accepted in every state. The credit needs no correction, since only a reported success
        // reduces it.
        setState(StateVendFailure);
        forgeAckResponse();
        m_pollTimeoutsToSimulate = 2;
        return true;
    case 0x04: {
        if (frame.size() < 3)
            return false;
        // These models acknowledge now and send the end of the session at the next poll; the
        // others put it straight into this answer.
        if (m_model == Nayax || m_model == AlwaysIdle || m_remoteVendCapable) {
            forgeAckResponse();
            setState(StateClosingSession);
        } else {
            appendAnswer(s_endSession);
            if (m_model == OPC) {
                setState(StateClosingSessionAndWaitingAck);
                // The reader stays in this state until onHandleMdbSignalization has counted two
                // acknowledgements from the master.
                m_acksToReceive = 2;
            } else {
                setState(StateEnabled);
            }
        }
        // For the remaining models a key that was not removed stays in the reader, so a poll in
        // the enabled state opens the next session with it.
        if (m_model == AlwaysIdle || m_model == FakeAlwaysIdle || m_model == VendingCat || m_remoteVendCapable
            || m_keyRemoved)
            dropKey();
        return true;
    }
    case 0x05: {
        if (frame.size() < 7)
            return false;
        // The upper four bits are the vend mode and the lower twelve the item: 0x4007 is a test
        // vend of item 7. If several mode bits are set, the last one checked below names the mode.
        quint16 const item = word(frame, 4);
        if (debugKept()) {
            QString mode = QStringLiteral("Paid Vend");
            if (item & 0x8000)
                mode = QStringLiteral("Free Vend");
            if (item & 0x4000)
                mode = QStringLiteral("Test Vend");
            if (item & 0x2000)
                mode = QStringLiteral("Negative Vend");
            if (item & 0x1000)
                mode = QStringLiteral("Token Vend");
            logDebug(QStringLiteral("Got a cash sale command, price %1, itemNumber %2, vend mode %3")
                         .arg(word(frame, 2))
                         .arg(item & 0x0FFF)
                         .arg(mode));
        }
        // A cash sale is only logged and acknowledged; it touches neither the key nor the state.
        forgeAckResponse();
        return true;
    }
    case 0x07:
        if (frame.size() < 3)
            return false;
        // Valid only while a remote selection waits for its first vend request, which this command
        // gives up.
        if (m_state != StateRSWaiting1stVendReq)
            return refuseVendCommand();
        forgeAckResponse();
        setState(StateEnabled);
        return true;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Payment) << s_handleVend << "Got invalid y1" << int(subCommand);
        *ok = false;
        return false;
    }
}

bool CashlessDeviceSimulator::handleReaderCommand(MdbMessage const &frame, bool *ok)
{
    if (frame.size() < 3)
        return false;
    switch (frame.at(1).data) {
    case 0x00:
        // The device is marked as inhibited only when it was enabled before, while the state
        // becomes disabled in either case.
        if (m_state == StateEnabled) {
            m_device.setInhibited(true);
            if (debugKept())
                logDebug(QStringLiteral("Cashless device %1 inhibited by VMC").arg(m_deviceIndex));
        }
        setState(StateDisabled);
        forgeAckResponse();
        return true;
    case 0x01:
        // Works like the wait for the setup prices: with a count of 1 the first enable command
        // goes unanswered.
        if (m_readerEnableWaitCounter < readerEnableWaitCount()) {
            ++m_readerEnableWaitCounter;
            return true;
        }
        m_readerEnableWaitCounter = 0;
        if (debugKept())
            logDebug(QStringLiteral("Cashless device %1 deinhibited by VMC").arg(m_deviceIndex));
        m_device.setInhibited(false);
        // If a key is already in the reader, a following poll opens a session with it.
        setState(StateEnabled);
        forgeAckResponse();
        return true;
    case 0x02:
        LogFormatter(LogLevel::Info).log(Log::Payment) << s_handleReader << "Got a cancel command !";
        setState(StateEnabled);
        // The cancel is confirmed directly, with no poll in between.
        appendAnswer(s_cancelled);
        return true;
    case 0x03:
        LogFormatter(LogLevel::Info).log(Log::Payment) << s_handleReader << "Got a data entry response";
        forgeAckResponse();
        return true;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Payment) << s_handleReader << "Got invalid y1 !";
        *ok = false;
        return false;
    }
}

bool CashlessDeviceSimulator::handleRevalueCommand(MdbMessage const &frame, bool *ok)
{
    if (frame.size() < 3)
        return false;
    quint8 const subCommand = frame.at(1).data;
    // A revalue request carries a two-byte amount and is complete at 5 bytes, while a limit
    // request is complete at 3. The length to wait for therefore depends on the sub-command.
    if (subCommand == 0x00 && frame.size() < 5)
        return false;
    // A reader of level 1 has no revalue, so the command is reported as invalid rather than
    // denied.
    if (m_featureLevel == 1) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << s_handleRevalue << "Got a revalue command but reader level doesn't handle it !";
        *ok = false;
        return false;
    }
    switch (subCommand) {
    case 0x00:
        m_revalueAmount = word(frame, 2) * scalingFactor();
        if (debugKept())
            logDebug(QStringLiteral("Got a revalue request, amount %1").arg(m_revalueAmount));
        // Three polls stay unanswered before the result chosen below is reported.
        m_pollTimeoutsToSimulate = 3;
        if (m_keyRemoved) {
            LogFormatter(LogLevel::Info).log(Log::Payment) << s_handleRevalue << "Key was ejected, will deny";
            m_revalueAmount = 0;
            setState(StateRevalueDenied);
        } else if (!m_currentKey) {
            LogFormatter(LogLevel::Info).log(Log::Payment) << s_handleRevalue << "No key in the reader, will deny";
            m_revalueAmount = 0;
            setState(StateRevalueDenied);
        } else if (m_currentKey->maximumCredit - m_currentKey->credit >= m_revalueAmount) {
            // An amount that fills the key exactly still passes: with a maximum of 1000 and a
            // credit of 800, 200 is approved and 201 is denied. The amount is kept for the poll
            // that credits it.
            setState(StateRevalueApproved);
        } else {
            LogFormatter(LogLevel::Info).log(Log::Payment) << s_handleRevalue << "Revalue too high, will deny";
            m_revalueAmount = 0;
            setState(StateRevalueDenied);
        }
        // Only the receipt is confirmed, whatever was decided; approval or denial comes with a
        // poll.
        forgeAckResponse();
        return true;
    case 0x01:
        forgeRevalueLimitResponse();
        setState(StateIdle);
        return true;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Payment) << s_handleRevalue << "Got invalid y1 !";
        *ok = false;
        return false;
    }
}

bool CashlessDeviceSimulator::handleExpansionCommand(MdbMessage const &frame, bool *ok)
{
    if (frame.size() < 2)
        return false;
    switch (frame.at(1).data) {
    case 0x00:
        // Command, sub-command, 29 bytes of the master's identity and the checksum make 32. The
        // identity itself is not read.
        if (frame.size() < 32)
            return false;
        // This model acknowledges first and sends its identity at a poll, while the others answer
        // directly.
        if (m_model == Microtronic) {
            forgeAckResponse();
            setState(StateExpansionId);
        } else {
            forgeExpansionIdResponse();
        }
        return true;
    case 0x04:
        if (frame.size() < 7)
            return false;
        // Readers below level 3 acknowledge the command as well but leave m_enabledOptions
        // unchanged.
        if (m_featureLevel == 3) {
            // The four option bytes follow the two command bytes, hence index 2.
            m_enabledOptions = Mdb::msgReadUint32(frame, 2);
            LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
                << deviceName()
                << QStringLiteral("Got expansion options enable message, options bits 0x%1")
                       .arg(m_enabledOptions, 8, 16, QLatin1Char('0'));
        } else {
            LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
                << deviceName() << "Got expansion enable features command but feature level is < 3 !";
        }
        forgeAckResponse();
        return true;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Payment) << s_handleExpansion << "Got invalid y1 !";
        *ok = false;
        return false;
    }
}

bool CashlessDeviceSimulator::onHandleMdbSignalization(MdbByte byte)
{
    // Acknowledgements count only while a session end waits for them; every other signal is passed
    // over.
    if (m_state != StateClosingSessionAndWaitingAck || byte.data != s_ack)
        return true;
    --m_acksToReceive;
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << "Got ACK in state" << quoted(stateName(m_state)) << "remaining to receive:" << m_acksToReceive;
    // The second acknowledgement enables the reader. The state is written directly, so the usual
    // line of setState does not appear in the log.
    if (m_acksToReceive <= 0)
        m_state = StateEnabled;
    return true;
}
