/*
 * Plays a bill validator on the MDB line. A bill list becomes Token objects owned by the
 * simulator, and a token's position in m_bills is its bill type on the bus. Inserting a bill by
 * value only raises the token's inserted count; the next poll that is not taken up by a reset
 * report turns the waiting counts into events. A bill sent to escrow is remembered in
 * m_escrowBill, the escrow command stores the decision in m_escrowAction, and a later poll reports
 * the outcome and frees the position.
 */
#include "payment/simulators/BillValidatorDeviceSimulator.h"

#include "payment/Payment.h"
#include "payment/devices/Token.h"
#include "payment/protocol/mdb/Mdb.h"

#include "Log.h"
#include "LogFormatter.h"

namespace {
quint8 const s_ack = 0x00;
} // namespace

// The columns are values, count, scaling factor and decimals; count must match the values given,
// as the rest of the array is zero. A 5 bill is 500 in the smallest unit: with factor 100 its
// token holds 5, with factor 1 it holds 500.
BillValidatorDeviceSimulator::BillsConfiguration const BillValidatorDeviceSimulator::m_billsConfigurations[4] = {
    { { 2, 5, 10 }, 3, 100, 2 },
    { { 5, 10, 20 }, 3, 1, 2 },
    { { 2, 5, 10, 255 }, 4, 100, 2 },
    { { 2, 5, 10, 255, 255 }, 5, 100, 2 },
};

BillValidatorDeviceSimulator::BillValidatorDeviceSimulator(QObject *parent)
    : AbstractDeviceSimulator(parent)
    , m_device(this)
{
    setDeviceName(QStringLiteral("SIM-BVD0"));
    setupBills(0);
}

BillValidatorDeviceSimulator::~BillValidatorDeviceSimulator() { clearBills(); }

bool BillValidatorDeviceSimulator::setupBills(int listIndex)
{
    // Checked before anything is cleared, so a wrong index leaves the present list in use.
    if (listIndex < 0 || listIndex > 3) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Invalid bills list" << listIndex;
        return false;
    }
    clearBills();
    BillsConfiguration const &configuration = m_billsConfigurations[listIndex];
    setScalingFactor(configuration.scalingFactor);
    setDecimals(configuration.decimals);
    // Ten to the power of the decimals: two decimals give 100, so a 20 bill becomes 2000, the
    // largest amount in the lists and well within 16 bits.
    quint16 unit = 1;
    for (int d = 0; d < configuration.decimals; ++d)
        unit = static_cast<quint16>(unit * 10);
    for (int n = 0; n < configuration.count; ++n) {
        quint8 const value = configuration.values[n];
        bool const coupon = value == 255;
        Token *const bill = coupon
            ? newToken(Token::TokenTypeCoupon, 255, 0)
            : newToken(Token::TokenTypeBill, static_cast<quint16>(unit * value) / configuration.scalingFactor, 10);
        // The line equals the index in m_bills and so the bill type reported in poll events.
        bill->setLine(n);
        bill->setRoutable(!coupon);
        m_bills.append(bill);
    }
    return true;
}

void BillValidatorDeviceSimulator::clearBills()
{
    qDeleteAll(m_bills);
    m_bills.clear();
}

bool BillValidatorDeviceSimulator::simulateSetBillsList(int listIndex)
{
    bool const result = setupBills(listIndex);
    if (result) {
        LogFormatter(LogLevel::Debug).log(Log::Payment) << "Simulating BVD just reset";
        // The next poll reports a reset, which tells the master to read the setup, and with it the
        // new list, again.
        setJustReset(true);
    }
    return result;
}

bool BillValidatorDeviceSimulator::simulateBillInsertionWithValue(int value, int decimals)
{
    // There is one escrow position, so a further bill is refused until a poll has reported the
    // present one as stacked or returned, or a reset has cleared it.
    if (m_escrowBill != -1) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "A bill is already in escrow position, refusing bill";
        return false;
    }
    int const converted = Payment::convertDecimalPlaces(value, decimals, this->decimals());
    for (Token *bill : qAsConst(m_bills)) {
        // Token values are scaled, so 5 with factor 100 is compared as 500. A value of 0 also
        // matches the first vend token, whatever its amount.
        if (!(value == 0 && bill->isVendToken()) && bill->value() * scalingFactor() != converted)
            continue;
        // The first matching token decides: if it is not accepted, no later one is tried.
        if (!bill->accepted()) {
            LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
                << QStringLiteral("Discarding bill of type %1 (accepted not set)").arg(value);
            return false;
        }
        // Nothing is sent yet; handlePollCommand reports the bill.
        bill->setInsertedCount(bill->insertedCount() + 1);
        return true;
    }
    LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
        << QStringLiteral("Bill of value %1 not found").arg(value);
    return false;
}

bool BillValidatorDeviceSimulator::simulateBillInsertionWithLine(int line)
{
    return insertTokenOfLine(m_bills, line, "bill", Q_FUNC_INFO);
}

void BillValidatorDeviceSimulator::onSimulateCommTimeout(int)
{
    // The validator reports a reset at the first poll it answers.
    setJustReset(true);
}

bool BillValidatorDeviceSimulator::onHandleCommand(MdbMessage frame, bool *ok)
{
    using Simulator = BillValidatorDeviceSimulator;
    // The position in the table is the command number, from reset at 0 to expansion at 7, so the
    // order must not change.
    static CommandHandler<Simulator> const handlers[8] = { &Simulator::acknowledgeReset, &Simulator::handleSetupCommand,
        &Simulator::handleSecurityCommand, &Simulator::handlePollCommand, &Simulator::handleBillTypeCommand,
        &Simulator::handleBillEscrowCommand, &Simulator::handleStackerCommand, &Simulator::handleExpansionCommand };
    return dispatchCommand(
        frame, ok, handlers, nullptr, "BillValidatorDeviceSimulator::handleCommand: got 0 length message !");
}

bool BillValidatorDeviceSimulator::handleSetupCommand(MdbMessage const &frame)
{
    if (frame.size() < 2)
        return false;
    appendSetupHead(0x01);
    MdbMessage &answer = pendingAnswer();
    // The order of these fields is the layout the master reads, with the bill values last.
    Mdb::msgAppendUint16(answer, scalingFactor());
    Mdb::msgAppendByte(answer, decimals());
    Mdb::msgAppendUint16(answer, m_stackerCapacity);
    Mdb::msgAppendUint16(answer, m_billSecurityLevels);
    Mdb::msgAppendByte(answer, m_escrowCapable ? 0xFF : 0x00);
    appendTokenValues(m_bills);
    return true;
}

bool BillValidatorDeviceSimulator::handleSecurityCommand(MdbMessage const &frame)
{
    if (frame.size() < 4)
        return false;
    // The security mask is acknowledged but not kept: the setup answer goes on sending
    // m_billSecurityLevels.
    appendAnswer(s_ack);
    return true;
}

bool BillValidatorDeviceSimulator::handlePollCommand(MdbMessage const &frame)
{
    if (frame.size() < 2)
        return false;
    // A reset is reported alone. Bills that are waiting keep their counts and are reported by a
    // later poll.
    if (isJustReset()) {
        returnEscrowBillFromReset();
        appendAnswer(0x06);
        appendAnswer(0x09);
        setJustReset(false);
        return true;
    }
    takeWaitingTokens(m_bills, [this](int n, int waiting) {
        Token const *const bill = m_bills.at(n);
        LogFormatter(LogLevel::Debug).log(Log::Payment) << "BVD Simulator: Notifying insertion of" << waiting
                                                        << "bills of value" << bill->value() * scalingFactor();
        // In the escrow position, or stacked; the last bill reported decides.
        bool const toEscrow = !bill->isVendToken() && bill->escrowEnabled();
        // The upper four bits tell the route and the lower four the bill type: type 2 gives 0x92
        // in escrow and 0x82 when stacked.
        appendAnswer(static_cast<quint8>((toEscrow ? 0x90 : 0x80) + n));
        m_escrowBill = toEscrow ? n : -1;
    });
    // Runs after the insertions, so one answer can hold both a new bill and the outcome of an
    // escrow command.
    handleEscrowRequest();
    if (answer().isEmpty())
        appendAnswer(s_ack);
    return true;
}

void BillValidatorDeviceSimulator::handleEscrowRequest()
{
    if (m_escrowAction == -1)
        return;
    if (m_escrowBill == -1) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Got a bill escrow request, but no bill in escrow position !";
    } else if (m_escrowBill < m_bills.size()) {
        // Action 0 returns the bill and any other value stacks it: for type 1 the event is 0xA1 or
        // 0x81.
        appendAnswer(static_cast<quint8>((m_escrowAction == 0 ? 0xA0 : 0x80) + m_escrowBill));
        m_escrowBill = -1;
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Got a bill escrow request, but bill index in escrow position is too high !";
    }
    // Cleared on each path, so that a request is handled by one poll only, even when no event
    // could be sent.
    m_escrowAction = -1;
}

void BillValidatorDeviceSimulator::returnEscrowBillFromReset()
{
    if (m_escrowBill == -1)
        return;
    LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Been reset while bill in escrow position";
    if (m_escrowBill < m_bills.size())
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << "Returning bill with value" << m_bills.at(m_escrowBill)->value();
    else
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "bill not found, index" << m_escrowBill;
    // The position is freed without a bus event of its own; the master sees only the reset codes
    // that the caller appends.
    m_escrowBill = -1;
}

bool BillValidatorDeviceSimulator::handleBillTypeCommand(MdbMessage const &frame)
{
    // The second mask sends the bills of its types to the escrow position.
    return handleTypeCommand(frame, m_bills, &Token::setEscrowEnabled, "Bill validator device");
}

bool BillValidatorDeviceSimulator::handleBillEscrowCommand(MdbMessage const &frame)
{
    if (frame.size() < 3)
        return false;
    if (m_escrowBill == -1) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "Got a bill escrow command, but no bill stacked !";
        return false;
    }
    // Only the decision is stored. The acknowledgement below confirms the command, and
    // m_escrowBill stays set until handleEscrowRequest reports the result at a poll.
    m_escrowAction = frame.at(1).data;
    // After a list change the position may name a type the new list lacks.
    int const value = m_escrowBill < m_bills.size() ? m_bills.at(m_escrowBill)->value() : 0;
    QString const text = m_escrowAction != 0 ? QStringLiteral("Stacking bill of value %1")
                                             : QStringLiteral("Returning bill of value %1");
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote() << text.arg(value);
    appendAnswer(s_ack);
    return true;
}

bool BillValidatorDeviceSimulator::handleStackerCommand(MdbMessage const &frame)
{
    if (frame.size() < 2)
        return false;
    // The sum runs over the tokens of the present list, coupons included.
    int total = 0;
    for (Token const *bill : qAsConst(m_bills))
        total += bill->count();
    Mdb::msgAppendUint16(pendingAnswer(), static_cast<quint16>(total));
    return true;
}

bool BillValidatorDeviceSimulator::handleExpansionCommand(MdbMessage const &frame)
{
    if (frame.size() < 2)
        return false;
    // An unknown type is refused as soon as its byte is there; type 0x00 waits for a third byte,
    // the checksum.
    if (frame.at(1).data != 0x00) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << "bool BillValidatorDeviceSimulator::handleExpansionCommand(MdbMessage)"
            << "Unsupported expansion type !";
        return false;
    }
    if (frame.size() < 3)
        return false;
    appendIdentification(0x00, 0x01);
    return true;
}
