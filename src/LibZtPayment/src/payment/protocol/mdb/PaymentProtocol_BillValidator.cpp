/*
 * Drives a bill validator through reset, set-up, security, identification, stacker and bill type
 * commands into a poll loop, and turns the bill events of the poll answers into credit. Before
 * each poll, nextPollCycle checks whether the device's switch, the accepted bill types or a
 * pending escrow decision calls for another command first. A bill passes through three records:
 * held in escrow with its credit counted, decided on but not yet sent, and sent with its outcome
 * awaited. These records, with m_creditOnStack, let a later stacked or returned event settle the
 * credit once.
 */
#include "payment/protocol/mdb/PaymentProtocol_BillValidator.h"

#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/Token.h"
#include "payment/protocol/mdb/Mdb.h"

#include "LogFormatter.h"

namespace {

// The commands are combined with the address into the first byte of a message; the expansion
// command takes its sub-command as a second byte.
quint8 const s_billCmdReset = 0x00;
quint8 const s_billCmdSetup = 0x01;
quint8 const s_billCmdSecurity = 0x02;
quint8 const s_billCmdPoll = 0x03;
quint8 const s_billCmdBillType = 0x04;
quint8 const s_billCmdEscrow = 0x05;
quint8 const s_billCmdStacker = 0x06;
quint8 const s_billCmdExpansion = 0x07;
quint8 const s_billExpansionIdentification = 0x00;
quint8 const s_billEscrowReturn = 0x00;
quint8 const s_billEscrowStack = 0x01;

// Routing of a bill event of a poll.
int const s_billRoutingStacked = 0;
// The routing is what handlePoll reads from bits 4 to 6 of an event byte.
int const s_billRoutingEscrow = 1;
int const s_billRoutingReturned = 2;
int const s_billRoutingToRecycler = 3;
int const s_billRoutingDisabledRejected = 4;

// Status bytes of a poll.
quint8 const s_billStatusJustReset = 0x06;

// Set-up answer: level, country (2), scaling factor (2), decimals, stacker capacity (2), security levels (2),
// escrow, then one credit per bill type.
int const s_billSetupHeaderLength = 11;
// One bit per type in the 16-bit masks of the security and bill type commands.
int const s_billMaxBillTypes = 16;
quint8 const s_billCouponCredit = 255;
// Identification answer: manufacturer code (3), serial number (12), model (12), software version (2).
int const s_billIdentificationLength = 29;
// The top bit is the flag, the 15 below it are the count.
quint16 const s_billStackerFull = 0x8000;


// Just-reset (0x06) has no text because handlePoll deals with it before a status gets here. The
// texts are literals, so the pointer stays valid.
char const *billStatusText(quint8 status)
{
    switch (status) {
    case 0x01:
        return "Defective motor";
    case 0x02:
        return "Sensor problem";
    case 0x03:
        return "Validator busy";
    case 0x04:
        return "ROM checksum error";
    case 0x05:
        return "Validator jammed";
    case 0x07:
        return "Bill removed";
    case 0x08:
        return "Cash box out of position";
    case 0x09:
        return "Validator disabled";
    case 0x0A:
        return "Invalid escrow request";
    case 0x0B:
        return "Bill rejected";
    case 0x0C:
        return "Possible credited bill removal";
    default:
        return "Unknown status";
    }
}

} // namespace

PaymentProtocol_BillValidator::PaymentProtocol_BillValidator(BillValidatorDevice &device, QObject *parent)
    : AbstractMdbProtocol(Payment::ProtocolTypeMdbBillValidator, Address, QStringLiteral("BV"), parent)
    , m_device(device)
{
    int const timeout = DefaultAnswerTimeoutMs;
    // Nothing is sent in this state, so there is no answer to time.
    addState({ StateStopped, QStringLiteral("STOPPED"), 0 });
    addState({ StateReset, QStringLiteral("RESET"), timeout });
    addState({ StateSetup, QStringLiteral("SETUP"), timeout });
    addState({ StateSecurity, QStringLiteral("SECURITY"), timeout });
    addState({ StateExpansionIdentification, QStringLiteral("EXPANSION IDENTIFICATION"), timeout });
    addState({ StateStacker, QStringLiteral("STACKER"), timeout });
    addState({ StateBillType, QStringLiteral("BILL TYPE"), timeout });
    addState({ StatePoll, QStringLiteral("POLL"), timeout });
    addState({ StateEscrow, QStringLiteral("ESCROW"), timeout });
}

PaymentProtocol_BillValidator::~PaymentProtocol_BillValidator() = default;

AbstractPaymentDevice *PaymentProtocol_BillValidator::abstractDevice() const { return &m_device; }

void PaymentProtocol_BillValidator::start() { setState(StateReset); }

bool PaymentProtocol_BillValidator::dispenseValueFromRecycler(int amount)
{
    // This validator has no recycler: nothing is paid, and the change goes on without it.
    LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "No bill recycler, nothing paid of" << amount;
    emit recyclerPayoutCompleted(0);
    return false;
}

// The signature is passed along so that the log names the public method, not the shared helper.
bool PaymentProtocol_BillValidator::stackBill() { return releaseHeldBill(EscrowStack, Q_FUNC_INFO); }

bool PaymentProtocol_BillValidator::returnBill() { return releaseHeldBill(EscrowReturn, Q_FUNC_INFO); }

// Records the decision and sends nothing: nextPollCycle sends the escrow command ahead of the next
// poll. Returns false when no bill is held, which includes a second call for the same bill.
bool PaymentProtocol_BillValidator::releaseHeldBill(EscrowAction action, char const *signature)
{
    if (m_heldBill < 0) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << signature << "No bill held in escrow";
        return false;
    }
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << signature << (action == EscrowStack ? "Stacking bill of type" : "Returning bill of type") << m_heldBill;
    m_escrowAction = action;
    m_escrowBill = m_heldBill;
    // The credit was counted when the bill was held, so the stacked event must not count it again.
    m_creditOnStack = false;
    m_heldBill = -1;
    m_heldValue = 0;
    // Stacked, the bill is the cash box's and its credit stays counted; returned, the payment object takes its
    // credit back as it pays it as change.
    m_device.setEscrowCredit(0, m_device.decimals());
    return true;
}

void PaymentProtocol_BillValidator::onStateEnter(int state)
{
    // A set-up can follow a reset of the validator or a switched-off spell, so the bill type masks
    // have to be sent again after it.
    if (state == StateReset || state == StateSetup || state == StateStopped) {
        leaveOperation();
        m_masksSent = false;
    }
    // Runs after leaveOperation, which may just have booked a return. A reset makes that decision
    // void, whereas on the way into the set-up state it is kept and goes out once polling resumes.
    if (state == StateReset || state == StateStopped) {
        // A reset validator gives back the bill in its escrow position.
        takeBackHeldCredit("Validator reset");
        m_escrowAction = EscrowNone;
        m_escrowBill = -1;
        m_escrowOutcome = EscrowNone;
        m_outcomeBill = -1;
        m_creditOnStack = false;
    }
}

void PaymentProtocol_BillValidator::sendStateRequest(bool)
{
    switch (state()) {
    case StateReset:
        sendCommand({ MdbByte(true, quint8(Address | s_billCmdReset)) });
        break;
    case StateSetup:
        sendCommand({ MdbByte(true, quint8(Address | s_billCmdSetup)) });
        break;
    case StateSecurity: {
        // High security on every bill type the validator has.
        MdbMessage command { MdbByte(true, quint8(Address | s_billCmdSecurity)) };
        // The types found in the set-up answer, which is why the security command comes after it.
        Mdb::msgAppendUint16(command, m_definedTypes);
        sendCommand(command);
        break;
    }
    case StateExpansionIdentification:
        sendCommand(
            { MdbByte(true, quint8(Address | s_billCmdExpansion)), MdbByte(false, s_billExpansionIdentification) });
        break;
    case StateStacker:
        sendCommand({ MdbByte(true, quint8(Address | s_billCmdStacker)) });
        break;
    case StateBillType: {
        quint32 const masks = wantedBillTypeMasks();
        // Remembers what this command carries. If the wanted masks change while it is under way,
        // nextPollCycle sees the difference and sends them again.
        m_sentMasks = masks;
        MdbMessage command { MdbByte(true, quint8(Address | s_billCmdBillType)) };
        // Enabled types first, escrow types second: with types 0 and 2 enabled and 0 to 3 defined,
        // the masks are 0x0005000F and the bytes 00 05 00 0F.
        Mdb::msgAppendUint16(command, quint16(masks >> 16));
        Mdb::msgAppendUint16(command, quint16(masks & 0xFFFF));
        sendCommand(command);
        break;
    }
    case StatePoll:
        nextPollCycle();
        break;
    case StateEscrow:
        // Without a decision there is no command to send, and the poll loop must be entered again
        // or it would stand still.
        if (m_escrowAction == EscrowNone) {
            setState(StatePoll, true);
            return;
        }
        sendCommand({ MdbByte(true, quint8(Address | s_billCmdEscrow)),
            MdbByte(false, m_escrowAction == EscrowStack ? s_billEscrowStack : s_billEscrowReturn) });
        break;
    default:
        break;
    }
}

// The order matters: set-up if the device is enabled but out of operation, then the bill types,
// then the escrow decision, and the poll when nothing else is due. A command sent here leads back
// to polling, so several due steps are worked off one after the other.
void PaymentProtocol_BillValidator::nextPollCycle()
{
    bool const enabled = isEnabled();
    // Leaving operation dropped the bill types, so a device switched on again has to read them
    // anew.
    if (enabled && !m_device.operational()) {
        setState(StateSetup);
        return;
    }
    quint32 const masks = wantedBillTypeMasks();
    // Three reasons to send the masks: the device was switched off while in operation, none were
    // sent since the set-up, or they changed. The last happens when credit grows: with the room
    // down from 2000 to 500, a bill of 1000 loses its bit.
    if ((!enabled && m_device.operational()) || !m_masksSent || masks != m_sentMasks) {
        setState(StateBillType, m_masksSent);
        return;
    }
    // A decision on the escrow bill goes out before a new bill can come.
    if (m_escrowAction != EscrowNone) {
        setState(StateEscrow, true);
        return;
    }
    sendCommand({ MdbByte(true, quint8(Address | s_billCmdPoll)) }, m_pollPeriodMs);
}

// An inhibited validator differs from a disabled one: it stays in operation and is polled, but its
// masks are zero.
bool PaymentProtocol_BillValidator::mayTakeMoney() const { return isEnabled() && !m_device.isInhibited(); }

// Gives the enabled types in the upper 16 bits and the types that stop in escrow in the lower 16.
// Zero refuses every bill, and is the result while no money may be taken or the bill types are
// unknown.
quint32 PaymentProtocol_BillValidator::wantedBillTypeMasks() const
{
    if (!mayTakeMoney() || !m_billsKnown)
        return 0;
    bool const exactChange = m_device.exactChangeMode();
    int const room = m_device.maximumCredit(-1);
    // The settings write the bill types on the main thread: a copy taken under the device's lock.
    QList<TokenValue> const bills = m_device.billTypeValues();
    quint32 enable = 0;
    // A bill's place in the list is its type number and so its bit. The second limit keeps the
    // shift within the 16 bits of the mask.
    for (int type = 0; type < bills.size() && type < s_billMaxBillTypes; ++type) {
        TokenValue const &bill = bills.at(type);
        bool const accepted = exactChange ? bill.acceptedExactChange : bill.accepted;
        if (!accepted)
            continue;
        // Coupons pass without a look at their value, which the set-up leaves at 0. An ordinary
        // bill of value 0 stays refused: it would be swallowed without credit.
        if (bill.type == Token::TokenTypeCoupon || (bill.value > 0 && bill.value <= room))
            enable |= 1u << type;
    }
    // Every bill stops in the escrow position, where the master decides on it, even one that comes after its
    // type was refused.
    quint32 const escrow = m_escrowCapable ? m_definedTypes : 0;
    return (enable << 16) | escrow;
}

void PaymentProtocol_BillValidator::handleAnswer(MdbMessage const &data, bool ack)
{
    m_missedAnswers = 0;
    switch (state()) {
    case StateReset:
        if (!ack)
            LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Unexpected answer to RESET";
        // One just-reset report is expected after this command; handlePoll uses up the flag and
        // does not set up again.
        m_expectJustReset = true;
        setState(StateSetup);
        break;
    case StateSetup:
        // The minimum covers index 10, the highest fixed one that handleSetup reads.
        if (ack || data.size() < s_billSetupHeaderLength) {
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << "Setup answer too short" << Mdb::msgToString(data);
            setState(StateSetup, true);
            return;
        }
        handleSetup(data);
        setState(StateSecurity);
        break;
    case StateSecurity:
        // The content of the answer does not matter here; that there was one is enough.
        setState(StateExpansionIdentification);
        break;
    case StateExpansionIdentification:
        handleIdentification(data);
        setState(StateStacker);
        break;
    case StateStacker:
        if (!ack)
            handleStacker(data);
        setState(m_masksSent ? StatePoll : StateBillType, m_masksSent);
        break;
    case StateBillType: {
        // Read before the flag is set, since the state change below needs the earlier value.
        bool const wasSent = m_masksSent;
        m_masksSent = true;
        bool const enabled = isEnabled();
        // A switched-off device leaves operation here, after the validator has answered the bill
        // type command. If the switch changed after the masks were built, the next poll cycle
        // finds them different and sends zero masks.
        if (!enabled && m_device.operational()) {
            leaveOperation();
        } else if (enabled && !m_device.operational()) {
            // Enabled again while the command went out, after the device dropped its bills: set up again.
            if (!m_billsKnown) {
                setState(StateSetup);
                break;
            }
            // The device counts as operational from here on, when set-up is done and the validator
            // has its masks.
            m_device.setOperational(true);
        }
        setState(StatePoll, wasSent);
        break;
    }
    case StatePoll:
        if (!ack)
            handlePoll(data);
        // A just-reset report has already moved on to the set-up, which must not be overwritten.
        if (state() == StatePoll)
            setState(StatePoll, true);
        break;
    case StateEscrow:
        // The validator reports the bill stacked or returned at a later poll.
        m_escrowOutcome = m_escrowAction;
        // The decision moves from pending to awaited: nextPollCycle no longer sends it, and the
        // next stacked or returned event of this type is matched against it.
        m_outcomeBill = m_escrowBill;
        m_escrowAction = EscrowNone;
        m_escrowBill = -1;
        setState(StatePoll, true);
        break;
    default:
        break;
    }
}

void PaymentProtocol_BillValidator::handleNoAnswer()
{
    // Stopped, or never started: nothing goes out of its own.
    if (state() <= StateStopped)
        return;
    if (state() == StateReset) {
        setState(StateReset, true);
        return;
    }
    // With a limit of 3, two misses repeat the command and the third is acted on below; an answer
    // in between starts the count again.
    if (++m_missedAnswers < MaxMissedAnswers) {
        setState(state(), true);
        return;
    }
    m_missedAnswers = 0;
    switch (state()) {
    // Identification and stacker count are informative, so the start-up goes on without them.
    case StateExpansionIdentification:
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Validator does not identify itself";
        setState(StateStacker);
        return;
    case StateStacker:
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Validator does not report its stacker";
        setState(m_masksSent ? StatePoll : StateBillType, m_masksSent);
        return;
    case StateEscrow: {
        // A validator that holds no bill does not answer the escrow command; the bill it had is not counted twice.
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Escrow command not answered, bill type" << m_escrowBill;
        m_escrowAction = EscrowNone;
        m_escrowBill = -1;
        m_creditOnStack = false;
        setState(StatePoll, true);
        return;
    }
    default:
        break;
    }
    LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Validator does not answer any more";
    // Reached from set-up, security, bill type and poll. Entering the reset state takes back the
    // credit of a held bill and ends operation.
    setState(StateReset);
}

void PaymentProtocol_BillValidator::handleSetup(MdbMessage const &data)
{
    m_featureLevel = data.at(0).data;
    // Bill values are the credit byte times this factor: 5 with a factor of 100 is 500.
    int scalingFactor = (data.at(3).data << 8) | data.at(4).data;
    // With 0 every bill would be worth nothing, and bills without value are not enabled.
    if (scalingFactor == 0) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Scaling factor 0, taken as 1";
        scalingFactor = 1;
    }
    int const decimals = data.at(5).data;
    int const stackerCapacity = (data.at(6).data << 8) | data.at(7).data;
    m_escrowCapable = data.at(10).data == 0xFF;
    // Cleared first because the loop below only adds bits.
    m_definedTypes = 0;
    QList<Token *> bills;
    // The answer's length decides how many types there are: 16 bytes hold 16 - 11 = 5. Beyond 16
    // types the rest is ignored.
    for (int type = 0; type + s_billSetupHeaderLength < data.size() && type < s_billMaxBillTypes; ++type) {
        int const credit = data.at(type + s_billSetupHeaderLength).data;
        auto *bill = new Token;
        bill->setLine(type);
        if (credit == s_billCouponCredit) {
            // The coupon's value comes from the settings.
            bill->setTokenType(Token::TokenTypeCoupon);
            bill->setValue(0);
        } else {
            bill->setTokenType(Token::TokenTypeBill);
            bill->setValue(credit * scalingFactor);
        }
        // A credit of 0 marks a type the validator does not have. It still gets an entry, so that
        // list index and type number stay equal, but no bit: credits 5, 0, 20 give 0b101.
        bill->setAccepted(credit != 0);
        bill->setAcceptedExactChange(credit != 0);
        bill->setRoutable(false);
        if (credit != 0)
            m_definedTypes = quint16(m_definedTypes | (1u << type));
        bills.append(bill);
    }
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Validator level" << m_featureLevel << "scaling factor" << scalingFactor << "decimals"
        << decimals << "stacker capacity" << stackerCapacity << "escrow" << m_escrowCapable << "bill types"
        << bills.size();
    m_device.setDecimals(decimals);
    m_device.scalingFactor = quint16(scalingFactor);
    m_device.setFeatureLevel(quint8(m_featureLevel));
    m_device.setHasFTL(false);
    m_device.setHasRecycling(false);
    m_device.setBillsFromMDB(bills);
    // Set last, once the device has the list; until then wantedBillTypeMasks refuses all bills.
    m_billsKnown = true;
}

void PaymentProtocol_BillValidator::handleIdentification(MdbMessage const &data)
{
    if (data.size() < s_billIdentificationLength) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Identification answer too short" << Mdb::msgToString(data);
        return;
    }
    // No code byte comes before the manufacturer code, hence the offset 0: 3 + 12 + 12 + 2 = 29
    // bytes.
    QStringList const id = storeIdentification(data, 0, m_device);
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << Q_FUNC_INFO << "Validator" << id.at(0) << "serial number" << id.at(1) << "model" << id.at(2)
        << "software version" << id.at(3);
}

void PaymentProtocol_BillValidator::handleStacker(MdbMessage const &data)
{
    if (data.size() < 2) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Stacker answer too short" << Mdb::msgToString(data);
        return;
    }
    // 0x80 0x64 means full with 100 bills: the flag is taken from the top bit and then masked out
    // of the count.
    quint16 const stacker = quint16((data.at(0).data << 8) | data.at(1).data);
    m_stackerFull = (stacker & s_billStackerFull) != 0;
    m_stackerCount = stacker & ~s_billStackerFull;
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Bills in stacker" << m_stackerCount << "full" << m_stackerFull;
}

void PaymentProtocol_BillValidator::handlePoll(MdbMessage const &data)
{
    // One answer can hold several events, handled in the order received. With bit 7 set it is a
    // bill event: 0x91 is routing 1, type 1, a bill in escrow. The pattern 010xxxxx carries a
    // count in its low five bits, so 0x43 stands for three bills. Other values except 0x00 are
    // statuses.
    for (MdbByte const &item : data) {
        quint8 const byte = item.data;
        if (byte & 0x80) {
            handleBillEvent(byte & 0x0F, (byte >> 4) & 0x07);
        } else if ((byte & 0xE0) == 0x40) {
            LogFormatter(LogLevel::Info).log(Log::Payment)
                << Q_FUNC_INFO << "Bills inserted while disabled" << (byte & 0x1F);
        } else if (byte == s_billStatusJustReset) {
            if (m_expectJustReset) {
                m_expectJustReset = false;
                continue;
            }
            LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Validator was reset";
            // Taken back before the state changes: leaveOperation would otherwise still find the
            // held bill and book a return command for it.
            takeBackHeldCredit("Validator was reset");
            m_escrowAction = EscrowNone;
            m_escrowOutcome = EscrowNone;
            m_creditOnStack = false;
            setState(StateSetup);
            // The rest of the answer is dropped.
            return;
        } else if (byte != 0x00) {
            handleStatus(byte);
        }
    }
}

void PaymentProtocol_BillValidator::handleStatus(quint8 status)
{
    // A status is logged and changes neither state nor credit.
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Validator status" << status << billStatusText(status);
}

// Fills the outputs when the list has the type, but returns true just for a coupon or a bill with
// a value. A type the validator lacks has value 0 and so counts as unknown.
bool PaymentProtocol_BillValidator::billOfType(int billType, int *value, bool *coupon) const
{
    // One bill type copied, not the whole list: this runs for every bill event.
    TokenValue bill;
    if (!m_device.billTypeValue(billType, &bill))
        return false;
    *coupon = bill.type == Token::TokenTypeCoupon;
    *value = bill.value;
    return *coupon || *value > 0;
}

void PaymentProtocol_BillValidator::raiseMoneyEvent(payment::CmeType type, int billType)
{
    payment::Cme event;
    event.type = type;
    event.quantity = 1;
    TokenValue bill;
    // For a type that is not in the list the event still goes out, with its kind and quantity but
    // no index, amount or count filled in here.
    if (m_device.billTypeValue(billType, &bill)) {
        event.tokenIndex = billType;
        event.amount = bill.value;
        event.tokenCount = bill.count;
    }
    emit notifyCme(event);
}

void PaymentProtocol_BillValidator::handleBillEvent(int billType, int routing)
{
    // Every move of a bill the validator reports is a money event, whatever the master then makes of it.
    switch (routing) {
    case s_billRoutingEscrow:
        raiseMoneyEvent(payment::CmeType::BillInEscrow, billType);
        break;
    case s_billRoutingStacked:
    case s_billRoutingToRecycler:
        raiseMoneyEvent(payment::CmeType::BillStacked, billType);
        break;
    case s_billRoutingReturned:
        raiseMoneyEvent(payment::CmeType::BillReturned, billType);
        break;
    default:
        break;
    }
    int value = 0;
    bool coupon = false;
    bool const known = billOfType(billType, &value, &coupon);
    // An unknown bill matters where its value would be needed. Returned and rejected bills carry
    // no new credit and pass on to the switch below.
    if (!known
        && (routing == s_billRoutingStacked || routing == s_billRoutingEscrow || routing == s_billRoutingToRecycler)) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Unknown bill type" << billType << "routing" << routing;
        // Without a known value it cannot be credited, so it goes back while that is still
        // possible.
        if (routing == s_billRoutingEscrow) {
            m_escrowAction = EscrowReturn;
            m_escrowBill = billType;
            m_creditOnStack = false;
        }
        return;
    }
    switch (routing) {
    case s_billRoutingEscrow:
        handleBillInEscrow(billType, value, coupon);
        break;
    case s_billRoutingStacked:
    case s_billRoutingToRecycler:
        handleBillStacked(billType, value, coupon);
        break;
    case s_billRoutingReturned:
        handleBillReturned(billType, value);
        break;
    case s_billRoutingDisabledRejected:
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Disabled bill rejected, type" << billType;
        break;
    default:
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << "Bill event, type" << billType << "routing" << routing;
        break;
    }
}

// Decides what becomes of a bill that can still go back: return it, stack it at once, or hold it
// until stackBill or returnBill is called. Apart from holding, the decision is just noted and goes
// out before the next poll.
void PaymentProtocol_BillValidator::handleBillInEscrow(int billType, int value, bool coupon)
{
    if (m_heldBill >= 0) {
        // The validator holds one bill: the one counted before is no longer there.
        takeBackHeldCredit("Another bill in escrow");
    }
    m_escrowBill = billType;
    m_creditOnStack = false;
    // A bill can be under way when the validator is inhibited or switched off, since the masks
    // refuse it only from their arrival on.
    if (!mayTakeMoney() || !m_device.operational()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Bill returned, the validator takes no money now, type" << billType;
        m_escrowAction = EscrowReturn;
        return;
    }
    // Coupons skip the room check and the holding, and are reported when they are stacked.
    if (coupon) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Coupon in escrow, stacking";
        m_escrowAction = EscrowStack;
        m_creditOnStack = true;
        return;
    }
    int const room = m_device.maximumCredit(-1);
    // Checked again although the masks already did: credit may have grown since they were sent.
    if (value > room) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Bill returned, its value" << value << "is above the maximum credit" << room;
        m_escrowAction = EscrowReturn;
        return;
    }
    if (m_device.escrowPosition()) {
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << "Bill held in escrow, type" << billType << "value" << value;
        // No command may go out for a held bill, so the decision fields are emptied again.
        m_escrowAction = EscrowNone;
        m_escrowBill = -1;
        // Recorded before the signal goes out: a receiver that calls stackBill or returnBill at
        // once must find the bill held.
        m_heldBill = billType;
        m_heldValue = value;
        m_device.setEscrowCredit(value, m_device.decimals());
        emit m_device.creditInserted(value);
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Bill in escrow, stacking, type" << billType << "value" << value;
    m_escrowAction = EscrowStack;
    // Nothing is counted yet; the credit follows when the validator reports the bill stacked.
    m_creditOnStack = true;
}

// Decides whether this event still brings credit. A bill of 1000 that was held was credited in
// escrow and brings none now; the same bill stacked straight through is credited here.
void PaymentProtocol_BillValidator::handleBillStacked(int billType, int value, bool coupon)
{
    bool count = false;
    if (m_escrowOutcome == EscrowStack && m_outcomeBill == billType) {
        // True for a bill stacked straight from escrow, false for a held one whose credit was
        // counted earlier.
        count = m_creditOnStack;
        m_escrowOutcome = EscrowNone;
        m_outcomeBill = -1;
        m_creditOnStack = false;
    } else if (billType == m_heldBill) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Held bill stacked by the validator, type" << billType;
        // The credit was counted on holding and stays; what ends is the chance to give the bill
        // back.
        m_heldBill = -1;
        m_heldValue = 0;
        m_device.setEscrowCredit(0, m_device.decimals());
    } else if (m_escrowOutcome == EscrowReturn && m_outcomeBill == billType) {
        // Asked back, stacked all the same: the bill's credit was already counted or paid back.
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Bill stacked instead of returned, type" << billType;
        m_escrowOutcome = EscrowNone;
        m_outcomeBill = -1;
    } else {
        // Stacked without passing the escrow position.
        count = true;
    }
    if (!count)
        return;
    if (coupon) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Coupon stacked, type" << billType;
        // A coupon has its own signal and adds nothing to the credit here, so the room is not
        // looked at.
        emit m_device.couponInserted(value);
        return;
    }
    // The room was checked where the bill could still go back; a bill in the cash box is the customer's credit.
    int const room = m_device.maximumCredit(-1);
    if (value > room) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Bill stacked above the maximum credit, counted: value" << value << "room" << room;
    }
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Bill stacked, type" << billType << "value" << value;
    emit m_device.creditInserted(value);
}

void PaymentProtocol_BillValidator::handleBillReturned(int billType, int value)
{
    // A return that was asked for. The credit is left alone: a held bill's is settled by whoever
    // called returnBill, and a refused bill had none.
    if (m_escrowOutcome == EscrowReturn && m_outcomeBill == billType) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Bill returned, type" << billType;
        m_escrowOutcome = EscrowNone;
        m_outcomeBill = -1;
        return;
    }
    // The validator gave the held bill back unasked, so its credit has to go.
    if (billType == m_heldBill) {
        takeBackHeldCredit("Held bill returned by the validator");
        return;
    }
    if (m_escrowOutcome == EscrowStack && m_outcomeBill == billType) {
        // With m_creditOnStack set, the credit was still waiting for the stacking and there is
        // nothing to take back.
        if (!m_creditOnStack) {
            // A held bill whose credit was counted, returned instead of stacked.
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << "Bill returned instead of stacked, credit taken back" << value;
            m_device.decreaseCredit(value, m_device.decimals());
        }
        m_escrowOutcome = EscrowNone;
        m_outcomeBill = -1;
        m_creditOnStack = false;
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Bill returned, type" << billType;
}

// Does nothing when no bill is held, so it can be called on any path that may lose the bill.
void PaymentProtocol_BillValidator::takeBackHeldCredit(char const *reason)
{
    if (m_heldBill < 0)
        return;
    LogFormatter(LogLevel::Warning).log(Log::Payment)
        << Q_FUNC_INFO << reason << "- bill in escrow given back, credit taken back" << m_heldValue;
    // The value is copied and the record cleared before the device is called: should a call lead
    // back here, it finds no held bill and the credit is not taken twice.
    int const value = m_heldValue;
    m_heldBill = -1;
    m_heldValue = 0;
    m_device.decreaseCredit(value, m_device.decimals());
    m_device.setEscrowCredit(0, m_device.decimals());
}

void PaymentProtocol_BillValidator::leaveOperation()
{
    // A device already out of operation gets no return command from here; its held credit is left
    // to the caller.
    if (m_heldBill >= 0 && m_device.operational()) {
        // Out of operation the credit no longer shows: the bill goes back to its owner.
        m_escrowAction = EscrowReturn;
        // Copied before the credit is taken back, because that clears m_heldBill.
        m_escrowBill = m_heldBill;
        m_creditOnStack = false;
        takeBackHeldCredit("Validator leaves operation");
    }
    // The device drops its bill types as it leaves operation.
    m_device.setOperational(false);
    // The masks are zero from now on, until another set-up has brought the bill types back.
    m_billsKnown = false;
}
