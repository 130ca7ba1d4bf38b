/*
 * Runs the CCI/CSI dialogue with the payment device, one request and one answer at a time. Each
 * state except StateStopped stands for a request: sendStateRequest builds it, tryExchange takes
 * the shared line and writes it, onBlockRead checks the answer and handleAnswer acts on it, after
 * which nextCycle picks the next state by priority. Time-outs, bad answers and failed writes meet
 * in missedAnswer, which repeats the request, fails the vend or declares the device lost. Vends,
 * price alignments and mode changes only set flags, which nextCycle later turns into requests.
 */
#include "payment/protocol/ccicsi/PaymentProtocol_CciCsiDevice.h"

#include "payment/devices/CciCsiDevice.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/ccicsi/CciCsiProtocolTranslator.h"
#include "payment/protocol/ccicsi/CciCsiUtils.h"

#include "LogFormatter.h"

#include <QTimer>

#include <algorithm>

namespace {

// The command letters. An answer is accepted only if it carries the letter of its request.
char const s_cciStatus = 'S';
char const s_cciIdentification = 'X';
char const s_cciCreditOrPrice = 'C';
char const s_cciInquiry = 'I';
char const s_cciMachineMode = 'M';
char const s_cciVendMode = 'V';
// The last character of an inquiry request.
char const s_cciInquiryVend = '1';
// The product number of a credit query.
int const s_cciCreditProduct = 0;

// The value of a field of digits; -1 when it is none.
int cciDigitsValue(QByteArray const &digits)
{
    if (digits.isEmpty())
        return -1;
    // There is no overflow check: the callers pass at most six digits, so the value stays within
    // 999999.
    int value = 0;
    for (char const c : digits) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

PaymentProtocol_CciCsiDevice::PaymentProtocol_CciCsiDevice(CciCsiDevice &device, QObject *parent)
    : AbstractCciCsiProtocol(parent)
    , m_device(device)
    , m_pTranslator(new CciCsiProtocolTranslator(this))
    , m_pSendTimer(new QTimer(this))
    , m_pMissTimer(new QTimer(this))
{
    setObjectName(protocolString());
    setTranslator(m_pTranslator);
    addState({ StateStopped, QStringLiteral("STOPPED"), 0 });
    addState({ StateStatus, QStringLiteral("STATUS"), DefaultAnswerTimeoutMs });
    addState({ StateIdentification, QStringLiteral("IDENTIFICATION"), DefaultAnswerTimeoutMs });
    addState({ StateMachineMode, QStringLiteral("MACHINE MODE"), DefaultAnswerTimeoutMs });
    addState({ StateCredit, QStringLiteral("CREDIT"), DefaultAnswerTimeoutMs });
    addState({ StatePriceAlignment, QStringLiteral("PRICE ALIGNMENT"), DefaultAnswerTimeoutMs });
    addState({ StateVendMode, QStringLiteral("VEND MODE"), DefaultAnswerTimeoutMs });
    // The inquiry gets its time-out when it is sent, from the device's own inquiryTimeout.
    addState({ StateInquiry, QStringLiteral("INQUIRY"), 0 });
    // The translator emits blockRead with its mutex held. A direct call could reach expect through
    // the next request and block on that same mutex, so the connection must stay queued.
    connect(m_pTranslator, &CciCsiProtocolTranslator::blockRead, this, &PaymentProtocol_CciCsiDevice::onBlockRead,
        Qt::QueuedConnection);
    m_pSendTimer->setSingleShot(true);
    // One timer serves both waits before a request goes out: the rest between two polls and the
    // retry for a busy line.
    connect(m_pSendTimer, &QTimer::timeout, this, &PaymentProtocol_CciCsiDevice::tryExchange);
    m_pMissTimer->setSingleShot(true);
    connect(m_pMissTimer, &QTimer::timeout, this, &PaymentProtocol_CciCsiDevice::missedAnswer);
    // The device lives on another thread than the protocol: its notices come as events.
    connect(&m_device, &CciCsiDevice::machineModeChanged, this, &PaymentProtocol_CciCsiDevice::onMachineModeChanged,
        Qt::QueuedConnection);
    connect(&m_device, &CciCsiDevice::requestPriceAlignment, this,
        &PaymentProtocol_CciCsiDevice::requestPriceAlignment, Qt::QueuedConnection);
}

PaymentProtocol_CciCsiDevice::~PaymentProtocol_CciCsiDevice() = default;

AbstractPaymentDevice *PaymentProtocol_CciCsiDevice::abstractDevice() const { return &m_device; }

// Returns the list of the last completed alignment; prices of a running one do not show here. The
// lock is needed because finishPriceAlignment replaces the list.
QMap<int, int> PaymentProtocol_CciCsiDevice::priceList() const
{
    std::lock_guard<std::mutex> const guard(m_priceListLock);
    return m_priceList;
}

void PaymentProtocol_CciCsiDevice::start()
{
    m_missedAnswers = 0;
    m_lost = false;
    m_identified = false;
    // -1 means that no status has been seen yet, so a just-reset flag in the first answer is not
    // taken for a new reset.
    m_lastStatusFlags = -1;
    m_machineModePending = true;
    // Without beverages there is no price to ask for.
    m_alignmentPending = !m_beverageIds.isEmpty();
    setState(StateStatus);
}

// Only changes the state; the clean-up is in onStateEnter.
void PaymentProtocol_CciCsiDevice::stop()
{
    if (state() > StateStopped)
        setState(StateStopped);
}

void PaymentProtocol_CciCsiDevice::onStateEnter(int state)
{
    if (state != StateStopped)
        return;
    // The timers and the pending request go first, so that no exchange can start while the line is
    // given up.
    m_pSendTimer->stop();
    m_pMissTimer->stop();
    m_requestPending = false;
    // This protocol may hold the line or may only be waiting for it, so both claims are withdrawn.
    if (InterfaceManager *const manager = interfaceManager()) {
        if (manager->owner() == this)
            manager->unlock(this);
        manager->dequeueWaitingProtocol(this);
    }
    // With the flag down, onBlockRead ignores a block that was still queued when the protocol
    // stopped.
    m_waitingForAnswer = false;
    leaveOperation();
}

// Turns the current state into its request. The machine-mode and credit flags are cleared before
// sending, so a change that arrives during the exchange raises them again and is not lost; a
// repeat after a missed answer comes from the state, not from the flag.
void PaymentProtocol_CciCsiDevice::sendStateRequest(bool)
{
    switch (state()) {
    case StateStatus: {
        // The delay counts once: a status repeated after a missed answer goes out without it, as
        // the answer time has already passed.
        int const delay = m_statusDelayMs;
        m_statusDelayMs = 0;
        sendRequest(s_cciStatus, QByteArray(), false, m_answerTimeoutMs, delay);
        break;
    }
    case StateIdentification:
        sendRequest(s_cciIdentification, QByteArray(), false, m_answerTimeoutMs);
        break;
    case StateMachineMode:
        m_machineModePending = false;
        sendRequest(
            s_cciMachineMode, QByteArray::number(int(m_device.machineMode())), false, m_answerTimeoutMs);
        break;
    case StateCredit:
        m_creditDue = false;
        sendRequest(s_cciCreditOrPrice,
            CciCsi::utils::formatProductId(s_cciCreditProduct) + QByteArray(1, QueryCredit), false,
            m_answerTimeoutMs);
        break;
    case StatePriceAlignment:
        // handlePrice enters this state again after each item, and this test ends the loop. An
        // empty list ends it at once.
        if (m_alignmentIndex >= m_alignmentIds.size()) {
            finishPriceAlignment(true);
            nextCycle();
            return;
        }
        sendRequest(s_cciCreditOrPrice,
            CciCsi::utils::formatProductId(m_alignmentIds.at(m_alignmentIndex)) + QByteArray(1, QueryPrice), false,
            m_answerTimeoutMs);
        break;
    case StateVendMode: {
        // A cancellation goes before the mode of a vend asked since, so the device hears of the
        // old vend's end first. Test mode is for a queued vend only; a plain mode report goes out
        // as paid.
        if (m_cancelToReport)
            m_sentVendMode = VendModeCancel;
        else
            m_sentVendMode = m_vendQueued && m_testVend ? VendModeTest : VendModePaid;
        sendRequest(s_cciVendMode, QByteArray(1, m_sentVendMode), true, m_answerTimeoutMs);
        break;
    }
    case StateInquiry: {
        // From here the vend is in flight instead of queued: nextCycle cannot ask for it again,
        // and a cancellation has to deal with the answer still to come.
        m_vendQueued = false;
        m_inquiryInFlight = true;
        {
            std::lock_guard<std::mutex> const guard(m_priceListLock);
            // A product without an aligned price is given to the device as -1.
            m_device.setCurrentItemPrice(m_priceList.value(m_vendProduct, -1));
        }
        m_device.setWaitingForInquiryAnswer(true);
        // The device asks for its own time-out.
        sendRequest(s_cciInquiry, CciCsi::utils::formatProductId(m_vendProduct) + QByteArray(1, s_cciInquiryVend),
            false, qMax(m_answerTimeoutMs, int(m_device.inquiryTimeout() * m_timeScale)));
        break;
    }
    default:
        break;
    }
}

// Stores the request before trying it, since the line may be busy and tryExchange must find the
// same request at each retry. There is room for one: a new request replaces the one stored.
void PaymentProtocol_CciCsiDevice::sendRequest(
    char letter, QByteArray const &data, bool ackOnly, int timeoutMs, int delayMs)
{
    // A miss still being timed belongs to the previous request and must not be counted against
    // this one.
    m_pMissTimer->stop();
    m_request.letter = letter;
    m_request.data = data;
    m_request.ackOnly = ackOnly;
    m_request.timeoutMs = timeoutMs;
    m_requestPending = true;
    if (delayMs > 0)
        m_pSendTimer->start(delayMs);
    else
        tryExchange();
}

// Takes the line, writes the stored request and starts the reception. On success the line stays
// locked for the answer, because the ACK that confirms it is part of the same exchange.
void PaymentProtocol_CciCsiDevice::tryExchange()
{
    InterfaceManager *const manager = interfaceManager();
    // The send timer may fire after the request has gone out or the protocol has stopped; neither
    // may start an exchange.
    if (!manager || !m_requestPending || state() == StateStopped)
        return;
    // m_requestPending is still true here, so the retry sends the same request.
    if (!manager->lock(this)) {
        m_pSendTimer->start(LockRetryMs);
        return;
    }
    m_requestPending = false;
    manager->flush();
    // Must come before the write: it drops a partial answer and settles whether a lone ACK ends
    // the next one, and the device may answer as soon as it has the frame.
    m_pTranslator->expect(m_request.ackOnly);
    QByteArray const frame = CciCsiProtocolTranslator::requestFrame(m_request.letter, m_request.data);
    if (manager->isTrafficLogged())
        manager->logString(m_pTranslator->name(), CciCsiProtocolTranslator::blockText(frame), false);
    m_waitingForAnswer = true;
    if (!manager->writeBytes(frame)) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "CCI: write failed";
        failExchange(m_request.timeoutMs);
        return;
    }
    if (!manager->startReception(m_request.timeoutMs)) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "CCI: reception not started";
        failExchange(m_request.timeoutMs);
    }
}

// Ends an exchange that could not start. The line is released at once for other users, while the
// miss comes later, so that repeated write failures do not loop without a pause.
void PaymentProtocol_CciCsiDevice::failExchange(int timeoutMs)
{
    m_waitingForAnswer = false;
    if (InterfaceManager *const manager = interfaceManager())
        manager->unlock(this);
    // Counted once the answer time has passed, as a silent device's would be.
    m_pMissTimer->start(timeoutMs);
}

// Checks an answer and passes its data on. Each branch unlocks the line before it calls
// missedAnswer or handleAnswer, because those can start the next request at once: an unlock after
// them would release the lock that the new exchange has just taken.
void PaymentProtocol_CciCsiDevice::onBlockRead(QByteArray block, bool tooLong)
{
    InterfaceManager *const manager = interfaceManager();
    // A late answer of an exchange that has already ended.
    if (!manager || manager->owner() != this || !m_waitingForAnswer)
        return;
    m_waitingForAnswer = false;
    if (tooLong) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "CCI: answer too long";
        manager->unlock(this);
        missedAnswer();
        return;
    }
    if (m_request.ackOnly) {
        manager->unlock(this);
        // The ACK must stand alone. A NAK also ends the block, but it counts as a miss.
        if (block.size() == 1 && block.at(0) == CciCsiProtocolTranslator::Ack) {
            m_missedAnswers = 0;
            handleAnswer(QByteArray());
        } else {
            LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
                << Q_FUNC_INFO << "CCI: request refused" << CciCsiProtocolTranslator::blockText(block);
            missedAnswer();
        }
        return;
    }
    QByteArray data;
    // A broken frame, a wrong letter or wrong check digits count as a miss, and the device gets no
    // ACK for them.
    if (!CciCsiProtocolTranslator::answerData(block, m_request.letter, &data)) {
        LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
            << Q_FUNC_INFO << "CCI: invalid answer to" << QString(QLatin1Char(m_request.letter))
            << CciCsiProtocolTranslator::blockText(block);
        manager->unlock(this);
        missedAnswer();
        return;
    }
    if (!manager->writeBytes(QByteArray(1, CciCsiProtocolTranslator::Ack))) {
        // The answer came whole and is taken; only the device misses its acknowledgement.
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "CCI: ACK write failed";
    } else if (manager->isTrafficLogged()) {
        manager->logString(m_pTranslator->name(), CciCsiProtocolTranslator::blockText(QByteArray(1, 0x06)), false);
    }
    manager->unlock(this);
    // Any accepted answer restarts the count, so only misses in a row lead to a lost device.
    m_missedAnswers = 0;
    handleAnswer(data);
}

// A silent device ends the exchange as a bad answer does, and so does a reception error in
// handleRxError; missedAnswer decides what follows.
void PaymentProtocol_CciCsiDevice::handleAnswerTimeout()
{
    m_waitingForAnswer = false;
    missedAnswer();
}

void PaymentProtocol_CciCsiDevice::handleRxError()
{
    m_waitingForAnswer = false;
    missedAnswer();
}

// Decides what follows an exchange without a valid answer. A vend inquiry is given up, and any
// other request is repeated until MaxMissedAnswers misses in a row; after that the device counts
// as lost and is polled for its status until it answers.
void PaymentProtocol_CciCsiDevice::missedAnswer()
{
    if (state() == StateStopped)
        return;
    if (state() == StateInquiry) {
        // Never asked twice: a repeated inquiry could authorise the vend twice.
        if (m_vendCancelled) {
            // cancelVendRequest has already reported this vend as failed, so only the flags are
            // cleared and no second failure is emitted.
            m_vendCancelled = false;
            m_inquiryInFlight = false;
        } else {
            failPendingVend("No valid answer to the vend inquiry");
        }
        nextCycle();
        return;
    }
    // The count goes up before the test: with a limit of 3, two misses repeat the request and the
    // third gives up.
    if (++m_missedAnswers < MaxMissedAnswers) {
        // The state stays the same, so its entry is forced to send the request again.
        setState(state(), true);
        return;
    }
    m_missedAnswers = 0;
    // The loss is logged and signalled once; further rounds of misses only go on polling.
    if (!m_lost) {
        m_lost = true;
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "CCI/CSI device does not answer any more";
        // Read before leaveOperation, which clears it.
        bool const wasOperational = m_device.operational();
        leaveOperation();
        if (wasOperational)
            emit serialDeviceDisconnected();
    }
    // The device that answers next is set up again.
    m_identified = false;
    m_lastStatusFlags = -1;
    m_machineModePending = true;
    setState(StateStatus, true);
}

void PaymentProtocol_CciCsiDevice::handleAnswer(QByteArray const &data)
{
    switch (state()) {
    case StateStatus:
        handleStatus(data);
        break;
    case StateIdentification:
        m_device.decodeIdentificationData(data);
        m_identified = true;
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << "CCI/CSI device" << int(m_device.identificationCode()) << "number"
            << int(m_device.identificationNumber()) << "software version" << m_device.softwareVersion();
        nextCycle();
        break;
    case StateMachineMode:
        nextCycle();
        break;
    case StateCredit:
        handleCredit(data);
        nextCycle();
        break;
    case StatePriceAlignment:
        // No nextCycle here: handlePrice enters the state again for the next item, which keeps the
        // alignment in one run.
        handlePrice(data);
        break;
    case StateVendMode:
        // The flag falls only when the device has acknowledged the mode, so a report that got no
        // answer remains due.
        if (m_sentVendMode == VendModeCancel)
            m_cancelToReport = false;
        else
            m_vendModeReportPending = false;
        // A vend goes on with its inquiry once its own mode is acknowledged; an earlier mode's answer (a
        // cancellation, or a report sent before the vend was asked) lets the next cycle send the vend's mode.
        if (m_vendQueued && m_sentVendMode == (m_testVend ? VendModeTest : VendModePaid)) {
            // A paid vend asked while a paid-mode report was in flight matches too and needs no
            // second mode request; a test vend does not match.
            m_vendModeSent = true;
            setState(StateInquiry);
        } else {
            nextCycle();
        }
        break;
    case StateInquiry:
        handleInquiry(data);
        nextCycle();
        break;
    default:
        break;
    }
}

// Reads the operating state from the first character of the status and the flags from the second,
// and updates the operation and the pending work before nextCycle chooses by them.
void PaymentProtocol_CciCsiDevice::handleStatus(QByteArray const &data)
{
    if (m_lost) {
        m_lost = false;
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "CCI/CSI device answers again";
    }
    // A short status leaves the operation and the last flags as they were.
    if (data.size() < 3) {
        m_device.decodeStatusInformation(data);
        nextCycle();
        return;
    }
    int const flags = quint8(data.at(1));
    // Only the change from clear to set counts. With the flag set, set, clear, set since the
    // start, just the last status is a reset; otherwise a device that holds the flag up would be
    // set up again at every poll.
    bool const justReset = (flags & CciCsiDevice::DeviceFlagJustReset)
        && m_lastStatusFlags >= 0 && !(m_lastStatusFlags & CciCsiDevice::DeviceFlagJustReset);
    m_lastStatusFlags = flags;
    int const digit = data.at(0) >= '0' && data.at(0) <= '9' ? data.at(0) - '0' : 0;
    // A state other than the four tested below keeps the current operation.
    bool operational = m_device.operational();
    if (digit == CciCsiDevice::DeviceStateIdle || digit == CciCsiDevice::DeviceStateCredit)
        operational = true;
    else if (digit == CciCsiDevice::DeviceStateNotReady || digit == CciCsiDevice::DeviceStateOutOfService)
        operational = false;
    if (operational != m_device.operational()) {
        // The flags of the last status hold for the new operation only.
        m_device.resetIfFlags();
        // Decoding follows the reset because, for a device entering operation, the reverse order
        // would drop the flags just read.
        m_device.decodeStatusInformation(data);
        if (operational) {
            LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "CCI/CSI device operational";
            m_device.setOperational(true);
            m_creditDue = true;
        } else {
            LogFormatter(LogLevel::Info).log(Log::Payment)
                << Q_FUNC_INFO << "CCI/CSI device not operational, state" << digit;
            leaveOperation();
        }
    } else {
        m_device.decodeStatusInformation(data);
    }
    if (justReset) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "CCI/CSI device was reset";
        // The set-up is done again after a reset: identification first, then the machine mode,
        // then the prices.
        m_identified = false;
        m_machineModePending = true;
        m_alignmentPending = !m_beverageIds.isEmpty();
    } else if (!(flags & CciCsiDevice::DeviceFlagService) && m_device.techInterventionInProgress()) {
        // The device in its own service mode is left alone; otherwise it hears of the intervention at each poll.
        m_machineModePending = true;
    }
    // This makes the credit due again after each full status of an operational device, about once
    // per poll.
    if (m_device.operational())
        m_creditDue = true;
    nextCycle();
}

void PaymentProtocol_CciCsiDevice::handleCredit(QByteArray const &data)
{
    if (!m_device.operational())
        return;
    // A credit above the most the device may take is refused; the special values go to the device.
    if (data.size() >= 7) {
        // In "0012502" the amount is 1250 with 2 decimals. If maximumCredit(2) gives 1000, the
        // credit is refused and decodeCredit is not called. An amount that is not all digits gives
        // -1 and passes both tests below on its way to the device.
        int const reported = cciDigitsValue(data.left(6));
        int const decimals = cciDigitsValue(data.mid(6, 1));
        if (reported >= 0 && decimals < 0) {
            // An amount without its decimals cannot be weighed against the maximum: the credit held stays.
            if (data != m_refusedCredit)
                LogFormatter(LogLevel::Warning).log(Log::Payment)
                    << Q_FUNC_INFO << "Malformed credit refused" << CciCsiProtocolTranslator::blockText(data);
            m_refusedCredit = data;
            return;
        }
        int const maximum = m_device.maximumCredit(decimals);
        // A maximum of 0 or less sets no limit.
        if (reported > 0 && maximum > 0 && reported > maximum) {
            // Logged once for a credit the device repeats at every poll.
            if (data != m_refusedCredit)
                LogFormatter(LogLevel::Warning).log(Log::Payment)
                    << Q_FUNC_INFO << "Credit above the maximum credit refused" << reported << "maximum" << maximum;
            m_refusedCredit = data;
            return;
        }
    }
    // Forgotten once another credit is accepted, so that the refused one is logged again if it
    // comes back.
    m_refusedCredit.clear();
    m_device.decodeCredit(data);
}

void PaymentProtocol_CciCsiDevice::handlePrice(QByteArray const &data)
{
    int const item = m_alignmentIds.value(m_alignmentIndex, -1);
    int const price = CciCsiDevice::decodePrice(data);
    // An item without a valid price gets no entry, and the alignment goes on with the next one; a
    // vend of that product then finds -1.
    if (price >= 0)
        m_alignmentPrices.insert(item, price);
    ++m_alignmentIndex;
    // After the third of 8 items this gives 300 / 8 = 37. The test for an empty list prevents a
    // division by zero.
    setPriceAlignmentProgress(m_alignmentIds.isEmpty() ? 100 : m_alignmentIndex * 100 / m_alignmentIds.size());
    // A vend waits for the alignment's end, and so does the next status request.
    setState(StatePriceAlignment, true);
}

void PaymentProtocol_CciCsiDevice::handleInquiry(QByteArray const &data)
{
    m_inquiryInFlight = false;
    if (m_vendCancelled) {
        // This vend has already been reported as failed; passing its answer on could still
        // authorise it.
        m_vendCancelled = false;
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Inquiry answer of a cancelled vend dropped";
        return;
    }
    m_device.handleInquiryResult(data);
}

// Chooses one next request by fixed priority: identification, vend, mode reports, prices, credit,
// and a status when nothing else is due. Work passed over keeps its flag and is found again in a
// later cycle.
void PaymentProtocol_CciCsiDevice::nextCycle()
{
    if (state() == StateStopped)
        return;
    if (!m_identified) {
        if (m_device.operational()) {
            setState(StateIdentification);
            return;
        }
    }
    if (m_device.operational() || m_cancelToReport) {
        // A cancellation comes first, then the mode of a new vend; the inquiry has to wait until
        // that mode is acknowledged.
        if (m_cancelToReport || (m_vendQueued && !m_vendModeSent)) {
            setState(StateVendMode);
            return;
        }
        if (m_vendQueued) {
            setState(StateInquiry);
            return;
        }
    }
    if (m_device.operational()) {
        if (m_vendModeReportPending) {
            setState(StateVendMode);
            return;
        }
        if (m_machineModePending) {
            setState(StateMachineMode);
            return;
        }
        if (m_alignmentPending) {
            startPriceAlignment();
            setState(StatePriceAlignment);
            return;
        }
        if (m_creditDue) {
            setState(StateCredit);
            return;
        }
    }
    // Between two status requests the line rests for the poll period.
    m_statusDelayMs = m_energySaving ? qMax(m_pollPeriodMs, int(EnergySavingPollPeriodMs * m_timeScale))
                                     : m_pollPeriodMs;
    setState(StateStatus, true);
}

// Undoes what depends on a working device. It may also be called out of operation, as the steps
// for the device, the alignment and the vend test first whether there is something to end.
void PaymentProtocol_CciCsiDevice::leaveOperation()
{
    if (m_device.operational()) {
        m_device.setOperational(false);
        m_device.resetIfFlags();
    }
    if (m_priceAlignmentState == PriceAlignmentRunning) {
        finishPriceAlignment(false);
        // The interrupted alignment starts over from its first beverage once the device is
        // operational again.
        m_alignmentPending = true;
    }
    failPendingVend("CCI/CSI device not operational");
    m_cancelToReport = false;
}

// Fails the open vend, queued or in flight, and reports it at most once; with no vend open it does
// nothing.
void PaymentProtocol_CciCsiDevice::failPendingVend(char const *reason)
{
    if (!m_vendQueued && !m_inquiryInFlight && !m_device.waitingForInquiryAnswer())
        return;
    // A cancelled vend was refused when it was cancelled.
    bool const refused = m_vendCancelled;
    // The flags fall before the failure is emitted, so a handler that runs at once finds none of
    // them raised.
    m_vendQueued = false;
    m_vendModeSent = false;
    m_inquiryInFlight = false;
    m_vendCancelled = false;
    if (refused)
        return;
    LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << reason << "product" << m_vendProduct;
    m_device.setWaitingForInquiryAnswer(false);
    m_device.emitVendAuthorizedFailed();
}

// Takes one vend at a time and only queues it for nextCycle. A true result means accepted, not
// authorised: the outcome comes later through the device.
bool PaymentProtocol_CciCsiDevice::requestVend(int productId, bool testVend)
{
    if (state() <= StateStopped || !m_device.operational()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Vend request refused, CCI/CSI device not operational";
        return false;
    }
    // formatProductId clamps instead of failing, so without this test a product of -1 would be
    // asked for as product 0.
    if (productId < 0 || productId > MaxProductId) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Vend request refused, invalid product" << productId;
        return false;
    }
    if (vendRequestPending()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Vend request refused, a vend request is already pending";
        return false;
    }
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Vend request product" << productId << "test vend" << testVend;
    // m_cancelToReport is left as it is: a cancellation not yet sent still goes out before this
    // vend's mode.
    m_vendProduct = productId;
    m_testVend = testVend;
    m_vendQueued = true;
    m_vendModeSent = false;
    m_vendCancelled = false;
    return true;
}

// Reports the vend as failed at once in both phases. A queued vend is simply withdrawn; an inquiry
// already in flight cannot be recalled, so m_vendCancelled marks its answer to be dropped.
void PaymentProtocol_CciCsiDevice::cancelVendRequest()
{
    if (m_inquiryInFlight) {
        // The answer on its way is refused when it comes.
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Vend request cancelled, product"
                                                       << m_vendProduct;
        m_vendCancelled = true;
        m_cancelToReport = true;
        m_device.setWaitingForInquiryAnswer(false);
        m_device.emitVendAuthorizedFailed();
        return;
    }
    if (m_vendQueued) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Vend request cancelled, product"
                                                       << m_vendProduct;
        // The device heard of the vend once its vend mode went out.
        m_cancelToReport = m_vendModeSent || (state() == StateVendMode && m_waitingForAnswer);
        m_vendQueued = false;
        m_vendModeSent = false;
        m_device.setWaitingForInquiryAnswer(false);
        m_device.emitVendAuthorizedFailed();
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "No vend request to cancel";
}

void PaymentProtocol_CciCsiDevice::setBeverageIdList(QList<int> ids)
{
    QList<int> valid;
    for (int const id : qAsConst(ids)) {
        if (id < 0 || id > MaxProductId) {
            LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Invalid beverage id skipped" << id;
            continue;
        }
        if (!valid.contains(id))
            valid.append(id);
    }
    // Sorted and free of duplicates, the lists compare equal whatever order they came in: 5, 2, 5
    // and 2, 5 both become 2, 5, and the second call starts no new alignment.
    std::sort(valid.begin(), valid.end());
    if (valid == m_beverageIds)
        return;
    m_beverageIds = valid;
    if (m_beverageIds.isEmpty()) {
        std::lock_guard<std::mutex> const guard(m_priceListLock);
        // No alignment will run to replace the old prices, so they are removed here.
        m_priceList.clear();
        m_alignmentPending = false;
        return;
    }
    requestPriceAlignment();
}

// Only raises a flag, so several calls before the next start lead to a single alignment.
void PaymentProtocol_CciCsiDevice::requestPriceAlignment()
{
    if (m_beverageIds.isEmpty())
        return;
    // A running alignment ends first; the next one reads the new list.
    m_alignmentPending = true;
}

void PaymentProtocol_CciCsiDevice::onEnergySavingActiveChanged(bool active)
{
    if (m_energySaving == active)
        return;
    m_energySaving = active;
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Energy saving active" << active;
    // Leaving energy saving, the device is asked at once.
    if (!active && state() == StateStatus && m_requestPending && m_pSendTimer->isActive()) {
        // The rest is cut short while the status request stays pending. tryExchange then runs from
        // the event loop and checks the state again, in case the protocol has stopped by then.
        m_pSendTimer->stop();
        QTimer::singleShot(0, this, &PaymentProtocol_CciCsiDevice::tryExchange);
    }
}

void PaymentProtocol_CciCsiDevice::onMachineModeChanged()
{
    // The vend mode is reported again with the machine mode, and nextCycle sends it first.
    m_vendModeReportPending = true;
    m_machineModePending = true;
}

void PaymentProtocol_CciCsiDevice::startPriceAlignment()
{
    m_alignmentPending = false;
    // A copy, so that setBeverageIdList can change the list without shifting the items under
    // m_alignmentIndex.
    m_alignmentIds = m_beverageIds;
    m_alignmentIndex = 0;
    m_alignmentPrices.clear();
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Price alignment of" << m_alignmentIds.size()
                                                   << "beverages";
    setPriceAlignmentProgress(0);
    // exchange returns the previous state, so the signal comes only when the state really changes.
    if (m_priceAlignmentState.exchange(PriceAlignmentRunning) != PriceAlignmentRunning)
        emit priceAlignmentStateChanged();
}

// Ends the alignment and publishes its prices only if it is complete. The list is replaced in one
// step under the lock, so priceList never returns a half-read one. An interrupted alignment leaves
// the progress where it stood.
void PaymentProtocol_CciCsiDevice::finishPriceAlignment(bool complete)
{
    if (complete) {
        {
            std::lock_guard<std::mutex> const guard(m_priceListLock);
            m_priceList = m_alignmentPrices;
        }
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << "Price alignment done," << m_alignmentPrices.size() << "prices";
        setPriceAlignmentProgress(100);
    } else {
        // The prices read so far are not a whole list: the previous list stays.
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Price alignment interrupted";
    }
    m_alignmentIds.clear();
    m_alignmentIndex = 0;
    m_alignmentPrices.clear();
    if (m_priceAlignmentState.exchange(PriceAlignmentIdle) != PriceAlignmentIdle)
        emit priceAlignmentStateChanged();
}

void PaymentProtocol_CciCsiDevice::setPriceAlignmentProgress(int progress)
{
    // A repeated value emits nothing: with 200 items the first gives 100 / 200 = 0, the value set
    // at the start, and the second gives 1 and a signal.
    if (m_priceAlignmentProgress.exchange(progress) != progress)
        emit priceAlignmentProgressChanged(progress);
}
