/*
 * Drives a coin changer as MDB master: each state sends one request, and its answer, or the lack
 * of one, chooses the next state. The path from the reset leads through set-up, tube status and
 * coin type to the poll, which is the hub: before a POLL goes out, nextPollCycle compares what is
 * wanted with what was last sent and may leave for another state. Change and emptying fill the
 * same queue, m_dispenses, and exclude each other; the poll cycle works it off one command at a
 * time. The device object holds the coin types, the tube counts and the operational flag that
 * these decisions read.
 */
#include "payment/protocol/mdb/PaymentProtocol_ChangeGiver.h"

#include "payment/devices/ChangeGiverDevice.h"
#include "payment/protocol/common/Cme.h"
#include "payment/protocol/mdb/Mdb.h"

#include "LogFormatter.h"

#include <algorithm>

namespace {

// A command is OR-ed with Address to form the first byte of a message, the one built with
// MdbByte(true, ...).
quint8 const s_cmdReset = 0x00;
quint8 const s_cmdSetup = 0x01;
quint8 const s_cmdTubeStatus = 0x02;
quint8 const s_cmdPoll = 0x03;
quint8 const s_cmdCoinType = 0x04;
quint8 const s_cmdDispense = 0x05;
quint8 const s_cmdExpansion = 0x07;
quint8 const s_expansionIdentification = 0x00;

// Poll status bytes of a changer.
quint8 const s_statusEscrowRequest = 0x01;
quint8 const s_statusPayoutBusy = 0x02;
quint8 const s_statusChangerBusy = 0x0A;
quint8 const s_statusJustReset = 0x0B;

// Routing of a deposited coin.
int const s_routingCashBox = 0;
int const s_routingTube = 1;
int const s_routingReject = 3;

// Set-up answer: level, country (2), scaling factor, decimals, routing (2), then one credit per coin type.
int const s_setupHeaderLength = 7;

// Identification answer: manufacturer code (3), serial number (12), model (12), software version (2), then
// the optional features (4).
int const s_identificationFeaturesOffset = 29;
// The features start after 3 + 12 + 12 + 2 = 29 bytes and take 4 more, which makes 33.
int const s_identificationLength = 33;
quint32 const s_featureAlternativePayout = 0x01;
// The first level that identifies itself and has optional features.
int const s_identifyingLevel = 3;


} // namespace

PaymentProtocol_ChangeGiver::PaymentProtocol_ChangeGiver(ChangeGiverDevice &device, QObject *parent)
    : AbstractMdbProtocol(Payment::ProtocolTypeMdbChangeGiver, Address, QStringLiteral("CGD"), parent)
    , m_device(device)
{
    // StateStopped sends no request, so it is the one state without an answer time-out.
    int const timeout = DefaultAnswerTimeoutMs;
    addState({ StateStopped, QStringLiteral("STOPPED"), 0 });
    addState({ StateReset, QStringLiteral("RESET"), timeout });
    addState({ StateSetup, QStringLiteral("SETUP"), timeout });
    addState({ StateTubeStatus, QStringLiteral("TUBE STATUS"), timeout });
    addState({ StateCoinType, QStringLiteral("COIN TYPE"), timeout });
    addState({ StatePoll, QStringLiteral("POLL"), timeout });
    addState({ StateDispense, QStringLiteral("DISPENSE"), timeout });
    addState({ StateExpansionIdentification, QStringLiteral("EXPANSION IDENTIFICATION"), timeout });
    connect(&m_device, &ChangeGiverDevice::checkTubesLevelRequested, this,
        &PaymentProtocol_ChangeGiver::onCheckTubesLevelRequested);
    connect(
        &m_device, &ChangeGiverDevice::emptyTubesRequested, this, &PaymentProtocol_ChangeGiver::onEmptyTubesRequested);
    connect(&m_device, &ChangeGiverDevice::emptySelectedTubeRequested, this,
        &PaymentProtocol_ChangeGiver::onEmptySelectedTubeRequested);
    connect(&m_device, &ChangeGiverDevice::alternativePayoutEnabledChanged, this,
        &PaymentProtocol_ChangeGiver::updateAlternativePayoutCapability);
}

PaymentProtocol_ChangeGiver::~PaymentProtocol_ChangeGiver() = default;

// The coin's value and tube count are taken from the device at the time of the call, so a caller
// that has just received a new count stores it first.
void PaymentProtocol_ChangeGiver::raiseMoneyEvent(payment::CmeType type, int quantity, int coinType)
{
    QList<ChangeGiverDevice::CoinTypeValue> const coins = m_device.coinTypeValues();
    payment::Cme event;
    event.type = type;
    event.quantity = quantity;
    // A coin type of -1, as used for the escrow request, or one beyond the known types leaves the
    // token fields of the event at their defaults.
    if (coinType >= 0 && coinType < coins.size()) {
        event.tokenIndex = coinType;
        event.amount = coins.at(coinType).value;
        event.tokenCount = coins.at(coinType).count;
    }
    emit notifyCme(event);
}

AbstractPaymentDevice *PaymentProtocol_ChangeGiver::abstractDevice() const { return &m_device; }

void PaymentProtocol_ChangeGiver::start() { setState(StateReset); }

// Only a flag is set: the next poll cycle that has no more urgent step reads the tubes, so the
// request never cuts into an exchange under way.
void PaymentProtocol_ChangeGiver::onCheckTubesLevelRequested() { m_tubeStatusRequested = true; }

void PaymentProtocol_ChangeGiver::setManualFillMode(bool on)
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Manual fill mode" << on;
    m_manualFillMode = on;
}

// Plans the whole payout at once and leaves the sending to the poll cycle. True means that the
// result comes, or has already come, through emitChangeGiven. False has two forms: while another
// payout or an emptying runs nothing is emitted, whereas a changer out of operation also reports
// the amount with 0 paid.
bool PaymentProtocol_ChangeGiver::giveChange(int amount, bool)
{
    if (amount <= 0) {
        m_device.emitChangeGiven(0, 0);
        return true;
    }
    if (m_payoutActive || m_emptying) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "A payout is already in progress";
        return false;
    }
    if (!m_device.operational()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Changer is not operational";
        m_device.emitChangeGiven(amount, 0);
        return false;
    }
    // The amount is capped by what the device still allows: asked 80 with a maximum of 100 and 60
    // already given, only 40 is planned. The qMax keeps an overdrawn allowance from turning
    // negative.
    int remaining = qMin(amount, qMax(0, m_device.maximumChange(-1) - m_device.changeAlreadyGiven(-1)));
    // Largest coins first, out of the tubes that may pay change.
    QList<ChangeGiverDevice::CoinTypeValue> const coins = m_device.coinTypeValues();
    QList<int> order;
    for (int type = 0; type < coins.size(); ++type) {
        // Demanding a value above 0 also protects the division by coin.value further down.
        ChangeGiverDevice::CoinTypeValue const &coin = coins.at(type);
        if (coin.type == Token::TokenTypeCoin && coin.routable && coin.changeEnabled && coin.value > 0
            && coin.count > 0)
            order.append(type);
    }
    // The sort is stable, so of two types with the same value the lower type number pays first.
    std::stable_sort(
        order.begin(), order.end(), [&coins](int a, int b) { return coins.at(a).value > coins.at(b).value; });
    m_dispenses.clear();
    for (int type : qAsConst(order)) {
        ChangeGiverDevice::CoinTypeValue const &coin = coins.at(type);
        // Example: 75 asked with one coin of 50 and five of 20 in the tubes queues 50, then one
        // 20, and leaves 5. That rest is not an error here; it shows up as the difference between
        // asked and paid in finishPayout.
        int const count = qMin(remaining / coin.value, coin.count);
        remaining -= count * coin.value;
        queueDispenses(type, count, coin.value, false);
    }
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Change asked" << amount << "to pay" << amount - remaining;
    m_payoutActive = true;
    m_changeAsked = amount;
    m_changePaid = 0;
    m_device.payoutInProgress = true;
    // With nothing to dispense no answer would ever end the payout, so it is finished at once and
    // the result is emitted before this call returns. The payout fields must be set before that,
    // since finishPayout reads and clears them.
    if (m_dispenses.isEmpty())
        finishPayout();
    return true;
}

// Splits the coins into commands of at most MaxCoinsPerDispense. That limit may not exceed 15,
// because the DISPENSE byte has four bits for the count. A count of 0 queues nothing.
void PaymentProtocol_ChangeGiver::queueDispenses(int coinType, int count, int value, bool emptying)
{
    while (count > 0) {
        int const now = qMin(count, MaxCoinsPerDispense);
        m_dispenses.append({ coinType, now, value, emptying });
        count -= now;
    }
}

void PaymentProtocol_ChangeGiver::onEmptyTubesRequested()
{
    QList<int> types;
    for (int type = 0; type < m_device.coinTypeValues().size(); ++type)
        types.append(type);
    emptyTubes(types);
}

void PaymentProtocol_ChangeGiver::onEmptySelectedTubeRequested(int coinType) { emptyTubes({ coinType }); }

// Queues all the coins counted in the given tubes. Unlike giveChange it does not look at
// changeEnabled, so tubes barred from paying change are emptied as well.
void PaymentProtocol_ChangeGiver::emptyTubes(QList<int> const &coinTypes)
{
    if (!m_device.operational() || m_payoutActive || m_emptying) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Cannot empty tubes now, operational" << m_device.operational();
        return;
    }
    QList<ChangeGiverDevice::CoinTypeValue> const coins = m_device.coinTypeValues();
    for (int type : coinTypes) {
        // value() gives a default entry for an index outside the list, where at() would assert;
        // the type may come straight from a signal.
        ChangeGiverDevice::CoinTypeValue const coin = coins.value(type);
        if (coin.type == Token::TokenTypeCoin && coin.routable && coin.value > 0)
            queueDispenses(type, coin.count, coin.value, true);
    }
    // Stays false when no tube had coins, so that the poll cycle does not run an end-of-emptying
    // tube reading for nothing.
    m_emptying = !m_dispenses.isEmpty();
}

void PaymentProtocol_ChangeGiver::onStateEnter(int state)
{
    // The changer is not usable until it has been set up again.
    if (state == StateReset || state == StateSetup || state == StateStopped) {
        leaveOperation();
        // A new set-up always ends with the coin types enabled again.
        m_masksSent = false;
    }
    if (state == StateReset || state == StateStopped) {
        // The changer that answers next may be another one.
        setAlternativePayoutSupported(false);
        // A reset or a stop drops the queue and reports a running payout with what was paid until
        // then. A set-up alone does not come here: coins still queued are dispensed once the poll
        // cycle is reached again. The queue is cleared before finishPayout, whose signal may lead
        // to a new request.
        m_payoutBusy = false;
        m_dispenses.clear();
        m_emptying = false;
        if (m_payoutActive)
            finishPayout();
    }
}

void PaymentProtocol_ChangeGiver::sendStateRequest(bool)
{
    switch (state()) {
    case StateReset:
        sendCommand({ MdbByte(true, quint8(Address | s_cmdReset)) });
        break;
    case StateSetup:
        sendCommand({ MdbByte(true, quint8(Address | s_cmdSetup)) });
        break;
    case StateTubeStatus:
        sendCommand({ MdbByte(true, quint8(Address | s_cmdTubeStatus)) });
        break;
    case StateExpansionIdentification:
        sendCommand({ MdbByte(true, quint8(Address | s_cmdExpansion)), MdbByte(false, s_expansionIdentification) });
        break;
    case StateCoinType: {
        quint32 const masks = wantedCoinTypeMasks();
        // Remembered at sending, not at the answer: if the wanted masks change during the
        // exchange, the next poll cycle sees the difference and sends COIN TYPE again.
        m_sentMasks = masks;
        MdbMessage command { MdbByte(true, quint8(Address | s_cmdCoinType)) };
        Mdb::msgAppendUint16(command, quint16(masks >> 16));
        Mdb::msgAppendUint16(command, quint16(masks & 0xFFFF));
        sendCommand(command);
        break;
    }
    case StatePoll:
        nextPollCycle();
        break;
    case StateDispense: {
        if (m_dispenses.isEmpty()) {
            setState(StatePoll, true);
            return;
        }
        // The entry stays at the head of the queue until the changer answers, so a repeated
        // request sends the same command.
        Dispense const &dispense = m_dispenses.first();
        MdbMessage command { MdbByte(true, quint8(Address | s_cmdDispense)) };
        // Count in the high four bits, coin type in the low four: 3 coins of type 2 give 0x32.
        Mdb::msgAppendByte(command, quint8((dispense.count << 4) | (dispense.coinType & 0x0F)));
        sendCommand(command);
        break;
    }
    default:
        break;
    }
}

// Takes at most one step per call, in order of priority: operation and coin masks first, then a
// payout or emptying, then a requested tube reading, and a plain POLL when nothing else is due.
// Each other state returns to the poll, so the steps left over are found at a later call.
void PaymentProtocol_ChangeGiver::nextPollCycle()
{
    // Manual filling needs a working changer even while the payment side keeps it disabled, so it
    // counts as enabled here and when COIN TYPE is answered.
    bool const enabled = isEnabled() || m_manualFillMode;
    if (enabled && !m_device.operational()) {
        setState(StateSetup);
        return;
    }
    quint32 const masks = wantedCoinTypeMasks();
    if ((!enabled && m_device.operational()) || !m_masksSent || masks != m_sentMasks) {
        setState(StateCoinType, m_masksSent);
        return;
    }
    // While coins are falling this block is skipped and the changer goes on being polled, as it is
    // the poll answer that clears m_payoutBusy.
    if ((m_payoutActive || m_emptying) && !m_payoutBusy) {
        if (!m_dispenses.isEmpty()) {
            setState(StateDispense, true);
            return;
        }
        // Every coin is out: read the tubes, then report.
        setState(StateTubeStatus, true);
        return;
    }
    if (m_tubeStatusRequested) {
        m_tubeStatusRequested = false;
        setState(StateTubeStatus, true);
        return;
    }
    sendCommand({ MdbByte(true, quint8(Address | s_cmdPoll)) }, m_pollPeriodMs);
}

// High 16 bits: coin types to accept; low 16 bits: types that may be dispensed; bit n stands for
// type n. Accepting types 0 and 2 and dispensing type 1 gives 0x00050002. Inhibiting clears only
// the upper half, so change can still be paid.
quint32 PaymentProtocol_ChangeGiver::wantedCoinTypeMasks() const
{
    QList<ChangeGiverDevice::CoinTypeValue> const coins = m_device.coinTypeValues();
    // A value token pays, as while the changer is inhibited: no coin is taken.
    bool const accepting = m_manualFillMode || (isEnabled() && !m_device.isInhibited() && !m_device.hasToken());
    bool const exactChange = m_device.exactChangeMode();
    quint32 enable = 0;
    quint32 dispense = 0;
    for (int type = 0; type < coins.size() && type < 16; ++type) {
        ChangeGiverDevice::CoinTypeValue const &coin = coins.at(type);
        bool accept = false;
        // Manual filling takes every coin that can go to a tube, whatever the accepted and exact
        // change settings say.
        if (m_manualFillMode)
            accept = coin.type == Token::TokenTypeCoin && coin.routable && coin.value > 0;
        else
            accept = accepting && coin.accepted && (!exactChange || coin.acceptedExactChange);
        if (accept)
            enable |= 1u << type;
        if (coin.changeEnabled && coin.routable)
            dispense |= 1u << type;
    }
    return (enable << 16) | dispense;
}

void PaymentProtocol_ChangeGiver::handleAnswer(MdbMessage const &data, bool ack)
{
    // Any answer ends the row of misses; handleNoAnswer counts consecutive ones.
    m_missedAnswers = 0;
    switch (state()) {
    case StateReset:
        if (!ack)
            LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Unexpected answer to RESET";
        // The first JUST RESET status polled after our own RESET is expected. Without this flag
        // handlePoll would take it for a spontaneous reset and start the set-up over.
        m_expectJustReset = true;
        setState(StateSetup);
        break;
    case StateSetup:
        if (ack || data.size() < s_setupHeaderLength) {
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << "Setup answer too short" << Mdb::msgToString(data);
            setState(StateSetup, true);
            return;
        }
        handleSetup(data);
        setState(m_featureLevel >= s_identifyingLevel ? StateExpansionIdentification : StateTubeStatus);
        break;
    case StateExpansionIdentification:
        handleIdentification(data);
        setState(StateTubeStatus);
        break;
    case StateTubeStatus:
        // A bare acknowledgement carries no counts, so the ones the device holds are kept.
        if (!ack)
            handleTubeStatus(data);
        // A payout ends once its coins have fallen, not at a tube reading the technician asked for meanwhile.
        if (m_dispenses.isEmpty() && !m_payoutBusy) {
            m_emptying = false;
            if (m_payoutActive)
                finishPayout();
        }
        if (!m_masksSent)
            setState(StateCoinType);
        else
            setState(StatePoll, true);
        break;
    case StateCoinType: {
        bool const wasSent = m_masksSent;
        m_masksSent = true;
        // Read again, since the flags may have changed while the command was out. Enabling and
        // disabling through the poll cycle take effect here, on the changer's answer, not when
        // COIN TYPE is sent.
        bool const enabled = isEnabled() || m_manualFillMode;
        if (!enabled && m_device.operational()) {
            leaveOperation();
        } else if (enabled && !m_device.operational()) {
            // Enabled again while the command went out, after the device dropped its coin types: the masks
            // were made without them, so the changer is set up again first.
            if (!m_coinTypesKnown) {
                setState(StateSetup);
                break;
            }
            m_device.setOperational(true);
        }
        setState(StatePoll, wasSent);
        break;
    }
    case StatePoll:
        // The changer repeats payout busy in its polls for as long as it lasts, so the flag is
        // dropped first and handlePoll sets it again if the status is still there. A plain
        // acknowledgement thus means that the coins are out.
        m_payoutBusy = false;
        if (!ack)
            handlePoll(data);
        // handlePoll may have moved to the set-up after an unexpected reset; going back to the
        // poll here would undo that.
        if (state() == StatePoll)
            setState(StatePoll, true);
        break;
    case StateDispense:
        if (!m_dispenses.isEmpty()) {
            // The coins are booked when the changer accepts the command, not when they have
            // fallen. The entry is copied out of the queue because takeFirst removes it.
            Dispense const dispense = m_dispenses.takeFirst();
            if (dispense.emptying)
                m_device.emitNotifyEmptyTubeEvent(dispense.coinType, dispense.count);
            else
                m_changePaid += dispense.count * dispense.value;
            raiseMoneyEvent(
                dispense.emptying ? payment::CmeType::CoinsDispensedOutsideSale : payment::CmeType::ChangePaidOut,
                dispense.count, dispense.coinType);
        }
        // The changer reports payout busy while the coins fall.
        m_payoutBusy = true;
        setState(StatePoll, true);
        break;
    default:
        break;
    }
}

// A silent changer is asked again in the same state, and only a full row of misses gives it up:
// with a limit of 3, two repeats go out and the third miss leads to the reset. The reset itself is
// repeated without limit, so a changer connected later is still found.
void PaymentProtocol_ChangeGiver::handleNoAnswer()
{
    if (state() == StateStopped)
        return;
    if (state() == StateReset) {
        setState(StateReset, true);
        return;
    }
    if (++m_missedAnswers < MaxMissedAnswers) {
        setState(state(), true);
        return;
    }
    if (state() == StateExpansionIdentification) {
        // Without its identification the changer works on, without optional features.
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Changer does not identify itself, no optional features";
        m_missedAnswers = 0;
        setAlternativePayoutSupported(false);
        setState(StateTubeStatus);
        return;
    }
    LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Changer does not answer any more";
    m_missedAnswers = 0;
    setState(StateReset);
}

// Builds one token per credit byte, unused types included, because the position in the list is the
// coin type used in masks, polls and DISPENSE.
void PaymentProtocol_ChangeGiver::handleSetup(MdbMessage const &data)
{
    m_featureLevel = data.at(0).data;
    // A factor of 0 would make every coin worthless, so at least 1 is used.
    int const scalingFactor = qMax(1, int(data.at(3).data));
    int const decimals = data.at(4).data;
    // High byte first, bit n for type n: bytes 0x00 and 0x05 route types 0 and 2 to tubes.
    quint16 const routing = quint16((data.at(5).data << 8) | data.at(6).data);
    QList<Token *> coins;
    for (int type = 0; type + s_setupHeaderLength < data.size() && type < 16; ++type) {
        int const credit = data.at(type + s_setupHeaderLength).data;
        auto *coin = new Token;
        bool const routed = credit != 0 && (routing & (1u << type)) != 0;
        // Credit 255 marks a vend token and is not multiplied. Other credits are: credit 10 with
        // factor 5 gives a coin of 50. Credit 0 is an unused type, kept in place but neither
        // accepted nor routable.
        if (credit == 255) {
            coin->setTokenType(Token::TokenTypeVendToken);
            coin->setValue(0);
            coin->setLine(type);
        } else {
            coin->setTokenType(Token::TokenTypeCoin);
            coin->setValue(credit * scalingFactor);
            coin->setAccepted(credit != 0);
            coin->setAcceptedExactChange(credit != 0);
        }
        // A vend token goes to a tube only where the changer routes it, as a coin does.
        coin->setRoutable(routed);
        coins.append(coin);
    }
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Changer level" << data.at(0).data << "scaling factor" << scalingFactor << "decimals"
        << decimals << "coin types" << coins.size();
    m_device.setDecimals(decimals);
    m_device.scalingFactor = scalingFactor;
    m_device.setCoinsFromMDB(coins);
    m_coinTypesKnown = true;
}

// The length is checked before anything is read, since the features are the last four bytes. A
// short answer costs the changer only its optional features; the set-up goes on either way.
void PaymentProtocol_ChangeGiver::handleIdentification(MdbMessage const &data)
{
    if (data.size() < s_identificationLength) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Identification answer too short, no optional features" << Mdb::msgToString(data);
        setAlternativePayoutSupported(false);
        return;
    }
    quint32 const features = Mdb::msgReadUint32(data, s_identificationFeaturesOffset);
    QStringList const id = storeIdentification(data, 0, m_device);
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << Q_FUNC_INFO << "Changer" << id.at(0) << "serial number" << id.at(1) << "model" << id.at(2)
        << "software version" << id.at(3) << "features"
        << QStringLiteral("0x%1").arg(features, 8, 16, QLatin1Char('0'));
    setAlternativePayoutSupported((features & s_featureAlternativePayout) != 0);
}

void PaymentProtocol_ChangeGiver::setAlternativePayoutSupported(bool supported)
{
    m_alternativePayoutSupported = supported;
    updateAlternativePayoutCapability();
}

// The capability needs both the changer's support and the device's setting. It is called when
// either changes, and returns early if the result is the same, so that the capability is not added
// or removed twice.
void PaymentProtocol_ChangeGiver::updateAlternativePayoutCapability()
{
    bool const wanted = m_alternativePayoutSupported && m_device.alternativePayoutEnabled();
    if (wanted == m_device.hasCapability(ChangeGiverDevice::CapabilityAlternativePayout))
        return;
    if (wanted)
        m_device.addCapability(ChangeGiverDevice::CapabilityAlternativePayout);
    else
        m_device.removeCapability(ChangeGiverDevice::CapabilityAlternativePayout);
}

void PaymentProtocol_ChangeGiver::leaveOperation()
{
    // The device drops its coin types as it leaves operation.
    m_device.setOperational(false);
    m_coinTypesKnown = false;
}

// The count of type n is byte n + 2, so an answer of 18 bytes sets 16 counts.
void PaymentProtocol_ChangeGiver::handleTubeStatus(MdbMessage const &data)
{
    // Two bytes of full-tube flags, then one count per coin type.
    for (int type = 0; type + 2 < data.size(); ++type)
        m_device.setCoinCount(type, data.at(type + 2).data);
    tubesChanged();
}

// One answer can hold several events of one or two bytes, read in order. The highest set bit tells
// the kind, so the tests must run from 0x80 down: in 0xC1, four coins of type 1 paid out by hand,
// the bit 0x40 belongs to the count and does not mean a deposit.
void PaymentProtocol_ChangeGiver::handlePoll(MdbMessage const &data)
{
    int i = 0;
    while (i < data.size()) {
        quint8 const byte = data.at(i).data;
        // Example: 0xA3 followed by 0x07 is two coins of type 3 paid out, with 7 left in the tube.
        if (byte & 0x80) {
            // Coins paid out by hand: count and type, then the tube count.
            int const type = byte & 0x0F;
            if (i + 1 < data.size())
                m_device.setCoinCount(type, data.at(i + 1).data);
            LogFormatter(LogLevel::Info).log(Log::Payment)
                << Q_FUNC_INFO << "Coins dispensed manually" << ((byte >> 4) & 0x07) << "of type" << type;
            tubesChanged();
            raiseMoneyEvent(payment::CmeType::CoinsDispensedOutsideSale, (byte >> 4) & 0x07, type);
            i += 2;
        } else if (byte & 0x40) {
            int const tubeCount = i + 1 < data.size() ? data.at(i + 1).data : 0;
            // Example: 0x52 is routing 1, the tube, for a coin of type 2.
            handleCoinDeposited(byte & 0x0F, (byte >> 4) & 0x03, tubeCount);
            i += 2;
        } else if (byte & 0x20) {
            LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Slugs" << (byte & 0x1F);
            ++i;
        } else {
            switch (byte) {
            case s_statusEscrowRequest:
                LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Escrow requested";
                raiseMoneyEvent(payment::CmeType::EscrowRequested, 0, -1);
                emit m_device.escrowRequested();
                break;
            case s_statusPayoutBusy:
                m_payoutBusy = true;
                break;
            // Changer busy does not set m_payoutBusy, so it does not hold back the next DISPENSE.
            case s_statusChangerBusy:
                break;
            case s_statusJustReset:
                if (m_expectJustReset) {
                    m_expectJustReset = false;
                } else {
                    LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Changer was reset";
                    m_masksSent = false;
                    setState(StateSetup);
                    // The rest of the answer is dropped, as the set-up reads the changer's state
                    // anew.
                    return;
                }
                break;
            default:
                LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Changer status" << byte;
                break;
            }
            ++i;
        }
    }
}

void PaymentProtocol_ChangeGiver::handleCoinDeposited(int coinType, int routing, int tubeCount)
{
    // A copy taken before the tube count is updated; the reference into it further down stays
    // valid whatever the device does to its own list.
    QList<ChangeGiverDevice::CoinTypeValue> const coins = m_device.coinTypeValues();
    if (coinType >= coins.size()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Unknown coin type" << coinType;
        return;
    }
    if (routing == s_routingReject) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Coin rejected, type" << coinType;
        return;
    }
    if (routing == s_routingTube) {
        // Stored before the money event is raised, so that the event carries the new tube count.
        m_device.setCoinCount(coinType, tubeCount);
        tubesChanged();
    }
    ChangeGiverDevice::CoinTypeValue const &coin = coins.at(coinType);
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Coin deposited, type" << coinType << "value" << coin.value << "routing" << routing;
    bool const toTubes = routing == s_routingTube;
    // Coins put in by hand to fill the tubes are recorded but give no credit, hence the return
    // before the credit signals.
    if (m_manualFillMode) {
        raiseMoneyEvent(
            toTubes ? payment::CmeType::ManualFillCoinToTubes : payment::CmeType::ManualFillCoinToCashBox, 1, coinType);
        return;
    }
    if (coin.type == Token::TokenTypeVendToken)
        raiseMoneyEvent(
            toTubes ? payment::CmeType::VendTokenToTubes : payment::CmeType::VendTokenToCashBox, 1, coinType);
    else if (coin.type == Token::TokenTypeCoin)
        raiseMoneyEvent(toTubes ? payment::CmeType::CoinToTubes : payment::CmeType::CoinToCashBox, 1, coinType);
    if (coin.type == Token::TokenTypeVendToken || coin.type == Token::TokenTypeCoupon)
        emit m_device.vendTokenInserted(coin.value);
    else
        emit m_device.creditInserted(coin.value, routing == s_routingCashBox);
}

// The exact change mode is updated first, so receivers of the level signal find it current. If it
// has changed, the wanted masks may differ and the next poll cycle sends them.
void PaymentProtocol_ChangeGiver::tubesChanged()
{
    m_device.updateExactChangeMode();
    m_device.emitTubesLevelChanged();
}

// Values are copied and the payout state cleared before the result is emitted, so a receiver that
// asks for more change during the signal is not refused because of the payout that has just ended.
void PaymentProtocol_ChangeGiver::finishPayout()
{
    int const asked = m_changeAsked;
    int const paid = m_changePaid;
    m_payoutActive = false;
    m_changeAsked = 0;
    m_changePaid = 0;
    m_device.payoutInProgress = false;
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Change asked" << asked << "paid" << paid;
    m_device.emitChangeGiven(asked, paid);
}
