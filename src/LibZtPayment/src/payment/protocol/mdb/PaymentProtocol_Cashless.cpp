/*
 * Runs a cashless MDB reader as its bus master, from reset through configuration, identification
 * and optional features to a repeating poll cycle. The payment object's requests do not talk to
 * the reader themselves: they check shared flags (vend phase, session open, closing, revalue
 * pending) and then set a flag or append a command to a queue. Each turn of the poll cycle sends
 * one thing: a change of enabling or features, the first queued command, or a POLL. Answers return
 * through handleAnswer() and handleResponses(), which settle the flags, adjust the device's credit
 * and raise results and money events. Entering reset, stop or configuration runs leaveOperation(),
 * which ends an open vend, revalue or session first.
 */
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"

#include "payment/devices/CashlessDevice.h"

#include "LogFormatter.h"

#include <algorithm>

// File-local names, in a named namespace: the MDB masters share one unity chunk.
namespace cashlessprotocol {

// Device index 1 is the second cashless address of MDB, any other index the first. It takes the
// device as a parameter because the constructor needs the address for its base class, before
// m_device is bound.
quint8 addressOf(CashlessDevice const &device) { return device.deviceIndex == 1 ? 0x60 : 0x10; }

// Command numbers, to be passed through commandByte() with the reader's address. In MDB the
// command fills the low three bits of the address byte: VEND to the reader at 0x10 goes out as
// 0x13, to the one at 0x60 as 0x63.
quint8 const s_readerCmdReset = 0x00;
quint8 const s_readerCmdSetup = 0x01;
quint8 const s_readerCmdPoll = 0x02;
quint8 const s_readerCmdVend = 0x03;
quint8 const s_readerCmdReader = 0x04;
quint8 const s_readerCmdRevalue = 0x05;
quint8 const s_readerCmdExpansion = 0x07;

// Subcommands, the second byte of a command. The same number means different things under
// different commands (0x00 is configuration data, vend request, reader disable, revalue request or
// request ID), so a constant may be paired only with its own command.
quint8 const s_readerSetupConfigData = 0x00;
quint8 const s_readerSetupPrices = 0x01;
quint8 const s_readerVendRequest = 0x00;
quint8 const s_readerVendCancel = 0x01;
quint8 const s_readerVendSuccess = 0x02;
quint8 const s_readerVendFailure = 0x03;
quint8 const s_readerSessionComplete = 0x04;
quint8 const s_readerCashSale = 0x05;
quint8 const s_readerSelectionDenied = 0x07;
quint8 const s_readerReaderDisable = 0x00;
quint8 const s_readerReaderEnable = 0x01;
quint8 const s_readerRevalueRequest = 0x00;
quint8 const s_readerRevalueLimitRequest = 0x01;
quint8 const s_readerExpansionRequestId = 0x00;
quint8 const s_readerExpansionFeatureEnable = 0x04;

// Responses of a reader (first byte of each).
quint8 const s_readerRespJustReset = 0x00;
quint8 const s_readerRespReaderConfig = 0x01;
quint8 const s_readerRespDisplayRequest = 0x02;
quint8 const s_readerRespBeginSession = 0x03;
quint8 const s_readerRespSessionCancelRequest = 0x04;
quint8 const s_readerRespVendApproved = 0x05;
quint8 const s_readerRespVendDenied = 0x06;
quint8 const s_readerRespEndSession = 0x07;
quint8 const s_readerRespCancelled = 0x08;
quint8 const s_readerRespPeripheralId = 0x09;
quint8 const s_readerRespMalfunction = 0x0A;
quint8 const s_readerRespOutOfSequence = 0x0B;
quint8 const s_readerRespRevalueApproved = 0x0D;
quint8 const s_readerRespRevalueDenied = 0x0E;
quint8 const s_readerRespRevalueLimit = 0x0F;
quint8 const s_readerRespTimeDateRequest = 0x11;
quint8 const s_readerRespDataEntryRequest = 0x12;
quint8 const s_readerRespDataEntryCancel = 0x13;
quint8 const s_readerRespSelectionRequest = 0x14;

// Response lengths in bytes, with the response code counted: a short BEGIN SESSION is the code and
// two bytes of funds, and the identification with features is the 30-byte one plus a 32-bit
// feature mask.
int const s_readerReaderConfigLength = 8;
int const s_readerShortBeginSessionLength = 3;
int const s_readerLongBeginSessionLength = 10;
int const s_readerPeripheralIdLength = 30;
int const s_readerPeripheralIdWithFeaturesLength = 34;
int const s_readerSelectionRequestLength = 16;

// The machine announces itself as a level 3 controller.
quint8 const s_readerVmcFeatureLevel = 3;
quint8 const s_readerDisplayColumns = 16;
// Full ASCII display.
quint8 const s_readerDisplayInfo = 0x01;

// Item word of a cash sale: the product in the low 12 bits, the vend mode above.
quint16 const s_readerItemFreeVend = 0x8000;
quint16 const s_readerItemTestVend = 0x4000;
quint16 const s_readerItemTokenVend = 0x1000;

// Capabilities that the reader's configuration and features decide.
quint32 const s_readerReaderCapabilities = AbstractPaymentDevice::CapabilityRestoreFunds
    | AbstractPaymentDevice::CapabilityMultivend | AbstractPaymentDevice::CapabilityDisplay
    | AbstractPaymentDevice::CapabilityVendCashSale | AbstractPaymentDevice::CapabilityAlwaysIdle
    | AbstractPaymentDevice::CapabilityFakeAlwaysIdle | AbstractPaymentDevice::CapabilityRemoteVend
    | AbstractPaymentDevice::CapabilityRevalue;

// Big-endian word: the bytes 0x01 0x2C give 300. There is no length check here, so a caller must
// have made sure that offset + 1 lies inside the message.
quint16 readerWord(MdbMessage const &data, int offset)
{
    return quint16((data.at(offset).data << 8) | data.at(offset + 1).data);
}

// Reads a fixed-width text field. It stops at the end of a short message instead of reading past
// it, and the blanks that pad the field are trimmed.
QString readerText(MdbMessage const &data, int offset, int length)
{
    QByteArray bytes;
    for (int i = offset; i < offset + length && i < data.size(); ++i)
        bytes.append(char(data.at(i).data));
    return QString::fromLatin1(bytes).trimmed();
}

// The payment media identifier, 32 bits big-endian; -1 stays for "no key".
int readerKeyId(MdbMessage const &data, int offset) { return int(Mdb::msgReadUint32(data, uint(offset)) & 0x7FFFFFFF); }

} // namespace cashlessprotocol

PaymentProtocol_Cashless::PaymentProtocol_Cashless(CashlessDevice &device, QObject *parent)
    : AbstractMdbProtocol(Payment::ProtocolTypeMdbCashless, cashlessprotocol::addressOf(device),
        QStringLiteral("CLD%1").arg(device.deviceIndex), parent)
    , m_device(device)
{
    // Once per process: the registration looks the name up each time.
    static int const s_selectionRequestType = qRegisterMetaType<Mdb::SelectionRequest>("Mdb::SelectionRequest");
    Q_UNUSED(s_selectionRequestType)
    int const timeout = DefaultAnswerTimeoutMs;
    // The stopped state sends no request and is given 0 as its timeout; the other states each wait
    // for an answer to what sendStateRequest() sends.
    addState({ StateStopped, QStringLiteral("STOPPED"), 0 });
    addState({ StateReset, QStringLiteral("RESET"), timeout });
    addState({ StateJustResetPoll, QStringLiteral("JUST RESET POLL"), timeout });
    addState({ StateSetupConfig, QStringLiteral("SETUP CONFIG DATA"), timeout });
    addState({ StateSetupPrices, QStringLiteral("SETUP MAX/MIN PRICES"), timeout });
    addState({ StateExpansionId, QStringLiteral("EXPANSION REQUEST ID"), timeout });
    addState({ StateFeatureEnable, QStringLiteral("EXPANSION OPTIONAL FEATURE ENABLED"), timeout });
    addState({ StateReaderEnable, QStringLiteral("READER ENABLE"), timeout });
    addState({ StateReaderDisable, QStringLiteral("READER DISABLE"), timeout });
    addState({ StatePoll, QStringLiteral("POLL"), timeout });
    // Both settings enter the published capabilities. A change of the real always-idle setting
    // also has to reach the reader, which nextPollCycle() sees to by comparing the wanted features
    // with those last sent.
    connect(&m_device, &CashlessDevice::alwaysIdleEnabledChanged, this, &PaymentProtocol_Cashless::updateCapabilities);
    connect(
        &m_device, &CashlessDevice::fakeAlwaysIdleEnabledChanged, this, &PaymentProtocol_Cashless::updateCapabilities);
}

PaymentProtocol_Cashless::~PaymentProtocol_Cashless() = default;

AbstractPaymentDevice *PaymentProtocol_Cashless::abstractDevice() const { return &m_device; }

// True from an accepted selection request until sendVendRequest() or sendSelectionDenied() answers
// it, or until the session or the operation ends. The device's own remoteSelectionPending lasts
// longer: it stays set while the vend request is waiting for the reader.
bool PaymentProtocol_Cashless::isInSelectionRequestedState() const { return m_selectionPending; }

// Through onStateEnter() the reset state also ends what was under way, so a pending vend request
// is reported as denied and an open session is closed.
void PaymentProtocol_Cashless::start() { setState(StateReset); }

// ---- Requests of the payment object ----

bool PaymentProtocol_Cashless::isAlwaysIdleUsable() const
{
    // The capability is there only after the reader answered the feature command, while the fake
    // variant depends on the device's setting alone.
    return m_device.hasCapability(AbstractPaymentDevice::CapabilityAlwaysIdle) || m_device.fakeAlwaysIdleEnabled();
}

// Checks the request, converts its price to reader units and queues VEND REQUEST. True means only
// that the request was taken on: whether the vend is approved, denied or cancelled comes through
// emitCashlessVendRequestResult(). After false no result follows.
bool PaymentProtocol_Cashless::sendVendRequest(int price, int decimals, int productId)
{
    if (!m_device.operational()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Reader is not operational, vend request refused";
        return false;
    }
    // One money operation at a time: the answers carry no reference to a request, so a second vend
    // or a revalue in parallel could not be told apart by the flags.
    if (m_vendPhase != VendNone || m_closing || m_revaluePending) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Reader is busy, vend request refused, vend phase" << m_vendPhase;
        return false;
    }
    // Kept in a local because m_selectionPending is cleared further down, while the choice between
    // a vend inside a session, from a selection or in always idle still depends on it.
    bool const fromSelection = m_selectionPending;
    if (!m_sessionOpen && !fromSelection && !isAlwaysIdleUsable()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "No session open, vend request refused";
        return false;
    }
    if (price < 0) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Invalid price" << price;
        return false;
    }
    // Inside a session or in answer to a selection, a zero price does go to the reader. Here the
    // result is raised before the method returns and m_vendPhase stays VendNone, so a later
    // onErogationDone() sends nothing to the reader.
    if (price == 0 && !m_sessionOpen && !fromSelection) {
        // Nothing to take: an always-idle reader is not asked.
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Zero price in always idle, approved without the reader";
        m_device.emitCashlessVendRequestResult(price, CashlessDevice::Approved);
        return true;
    }
    // From here on the price is in the device's decimals. With a scaling factor of 5, a price of
    // 123 becomes (123 + 4) / 5 = 25 units, which is 125; the 64-bit sum keeps a price near the
    // int limit from overflowing.
    int const readerPrice = Payment::convertDecimalPlaces(price, decimals, m_device.decimals());
    // The reader counts in units of its scaling factor; a price between two units is rounded up.
    qint64 const scaled = (qint64(readerPrice) + m_scalingFactor - 1) / m_scalingFactor;
    // The price field of the command has 16 bits, so more than 0xFFFF units cannot be sent. A
    // conversion that ends below zero is refused in the same way.
    if (readerPrice < 0 || scaled > 0xFFFF) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Price too high for the reader" << price;
        return false;
    }
    m_vendPhase = VendRequested;
    // A cancel left over from an earlier vend would make handleVendApproved() turn down the
    // approval of this one.
    m_cancelPending = false;
    // A vend asked outside a session may make the reader open one just for it; the flag makes
    // finishVendRequest() or onErogationDone() ask for the closing of that session.
    m_vendOutsideSession = !m_sessionOpen;
    // If the reader answers with BEGIN SESSION, handleBeginSession() sees this flag and asks for
    // the vend a second time, inside the new session.
    m_vendFromSelection = fromSelection && !m_sessionOpen;
    // The caller's own price and decimals are kept for the result signal and for
    // approvedVendAmount, while m_vendReaderPrice is the rounded price that is taken from the
    // credit: 125 in the example above.
    m_vendPrice = price;
    m_vendDecimals = decimals;
    m_vendReaderPrice = int(scaled) * m_scalingFactor;
    m_vendItem = quint16(productId);
    // The machine's vend request answers the reader's selection.
    m_selectionPending = false;
    MdbMessage command { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdVend)),
        MdbByte(false, cashlessprotocol::s_readerVendRequest) };
    // Two 16-bit fields follow the subcommand: 25 units and item 7 go out as 00 19 00 07.
    Mdb::msgAppendUint16(command, quint16(scaled));
    Mdb::msgAppendUint16(command, m_vendItem);
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << protocolString() << "Vend request, price" << price << "reader units" << scaled << "item"
        << m_vendItem << "in session" << m_sessionOpen;
    queueCommand(CommandVendRequest, command);
    return true;
}

// What a cancel does depends on how far the request has come. Still waiting in the queue, it is
// removed and reported as cancelled at once; already sent, VEND CANCEL is queued and the result
// waits for the reader's answer. An approved vend is not cancelled here: it ends through
// onErogationDone().
void PaymentProtocol_Cashless::cancelVendRequest()
{
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << Q_FUNC_INFO << QStringLiteral("CLD%1").arg(m_device.deviceIndex) << "Cancel vend request";
    if (m_vendPhase != VendRequested) {
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "No vend request to cancel";
        return;
    }
    // isQueued() leaves out the command in flight, so this holds only for a request that is still
    // waiting for its turn.
    if (isQueued(CommandVendRequest)) {
        // The reader never heard of it.
        removeQueued(CommandVendRequest);
        finishVendRequest(CashlessDevice::Cancelled);
        return;
    }
    // A repeated cancel adds no second VEND CANCEL to the queue.
    if (m_cancelPending)
        return;
    // The flag changes how the reader's next answer is read: a denial is reported as cancelled,
    // and an approval that crossed the cancel on the line is answered with VEND FAILURE.
    m_cancelPending = true;
    queueCommand(CommandVendCancel,
        { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdVend)),
            MdbByte(false, cashlessprotocol::s_readerVendCancel) });
}

void PaymentProtocol_Cashless::closeSession()
{
    // A vend asked outside a session also counts as something to close, although m_sessionOpen may
    // still be false, because the reader can open a session for it.
    if (!m_sessionOpen && !m_vendOutsideSession && m_vendPhase == VendNone) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << protocolString() << "No session to close";
        return;
    }
    // Sent once no vend or revalue is under way.
    m_closeRequested = true;
}

// Second half of an approved vend: tells the reader whether the product came out. It needs
// VendApproved, so a repeated call, or one after the session or operation ended, changes nothing.
void PaymentProtocol_Cashless::onErogationDone(bool success)
{
    if (m_vendPhase != VendApproved) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "No approved vend to report";
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << protocolString() << "Vend done, success" << success;
    // Cleared first, since nextPollCycle() holds back SESSION COMPLETE while a vend is under way.
    // The report queued below still goes out before it, because the queue is sent in order and the
    // closing is appended later.
    m_vendPhase = VendNone;
    if (success) {
        MdbMessage command { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdVend)),
            MdbByte(false, cashlessprotocol::s_readerVendSuccess) };
        // The item number of the request is repeated, so the reader can book the same product that
        // it approved.
        Mdb::msgAppendUint16(command, m_vendItem);
        queueCommand(CommandVendSuccess, command);
        raiseMoneyEvent(payment::CmeType::CashlessVendSuccess, m_vendReaderPrice);
    } else {
        queueCommand(CommandVendFailure,
            { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdVend)),
                MdbByte(false, cashlessprotocol::s_readerVendFailure) });
        // The reader gives the amount back to the medium.
        if (m_sessionOpen && !m_undefinedCredit) {
            // Like the session's funds, the credit stays within the maximum, shown or not (a disabled reader
            // keeps it).
            int refund = m_vendTaken;
            // A maximum of 0 or less sets no limit. With a maximum of 1000, a credit of 900 and
            // 150 taken, only 100 goes back; if the credit is above the maximum by now, the refund
            // is 0 and not negative.
            int const maximum = m_device.maximumCredit(-1);
            int const credit = m_device.sessionCredit();
            if (maximum > 0 && credit + refund > maximum) {
                refund = qMax(0, maximum - credit);
                LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << protocolString() << "Refund"
                                                                  << m_vendTaken << "above the maximum credit, taken as"
                                                                  << refund;
            }
            m_device.increaseCredit(refund, -1);
        }
    }
    // The session existed for this one vend, so it is closed whether the vend succeeded or not.
    if (m_vendOutsideSession)
        m_closeRequested = true;
}

// Asks the reader to load an amount, in the device's decimals, onto the medium. True means queued;
// the outcome comes from finishRevalue(), and the credit grows only once the reader approves.
bool PaymentProtocol_Cashless::revalue(int amount)
{
    if (!m_device.operational() || !m_sessionOpen || m_vendPhase != VendNone || m_revaluePending || m_closing
        || m_closeRequested) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Revalue not possible now, session" << m_sessionOpen << "vend phase"
            << m_vendPhase << "revalue pending" << m_revaluePending;
        return false;
    }
    // MDB gives revalue to readers of level 2 and up; a level 1 reader would not know the command.
    if (m_featureLevel < 2) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Reader level" << m_featureLevel << "has no revalue";
        return false;
    }
    // Rounded down, unlike a vend price, so that no more is loaded than was paid in: 123 with a
    // scaling factor of 5 gives 24 units, and 120 is loaded. An amount below one unit is refused.
    int const scaled = amount / m_scalingFactor;
    if (amount <= 0 || scaled <= 0 || scaled > 0xFFFF) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Invalid revalue amount" << amount;
        return false;
    }
    int const taken = scaled * m_scalingFactor;
    // A limit of -1 means that the reader has not told one in this session. The amount then goes
    // out unchecked and the reader decides.
    if (m_revalueLimit >= 0 && taken > m_revalueLimit) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Revalue" << taken << "above the reader's limit" << m_revalueLimit;
        return false;
    }
    int const maximum = m_device.maximumCredit(-1);
    // With undefined funds the device's credit is kept at 0 and says nothing about the medium, so
    // the maximum is not checked against it.
    if (!m_undefinedCredit && maximum > 0 && m_device.credit(-1) + taken > maximum) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Revalue" << taken << "above the maximum credit" << maximum;
        return false;
    }
    m_revaluePending = true;
    // The rounded amount is stored, because it is what the reader loads and what
    // handleRevalueResult() adds to the credit.
    m_revalueAmount = taken;
    MdbMessage command { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdRevalue)),
        MdbByte(false, cashlessprotocol::s_readerRevalueRequest) };
    Mdb::msgAppendUint16(command, quint16(scaled));
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << protocolString() << "Revalue request" << taken;
    queueCommand(CommandRevalueRequest, command);
    return true;
}

// Tells the reader about a sale that was not paid with it, so no session is needed. Nothing is
// raised afterwards: true means that the report was queued, and if the reader does not answer it,
// the loss is only logged.
bool PaymentProtocol_Cashless::sendCashSaleCommand(int price, int decimals, int productId, Payment::VendMode vendMode)
{
    if (!m_device.operational() || m_vendPhase != VendNone) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Cash sale not possible now, operational" << m_device.operational()
            << "vend phase" << m_vendPhase;
        return false;
    }
    // A negative price is reported as 0. The division rounds down here: 123 with a scaling factor
    // of 5 is reported as 24 units.
    int const scaled = Payment::convertDecimalPlaces(qMax(0, price), decimals, m_device.decimals()) / m_scalingFactor;
    if (scaled > 0xFFFF) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Cash sale price too high" << price;
        return false;
    }
    // The upper four bits are kept free for the vend mode. Product 5 as a free vend gives 0x8005;
    // a product number above 0x0FFF loses its upper bits.
    quint16 item = quint16(productId & 0x0FFF);
    switch (vendMode) {
    case Payment::VendModeFree:
        item |= cashlessprotocol::s_readerItemFreeVend;
        break;
    case Payment::VendModeTest:
        item |= cashlessprotocol::s_readerItemTestVend;
        break;
    // Both kinds of token share one bit, and a mode that is not listed leaves the mode bits at
    // zero.
    case Payment::VendModeFreeToken:
    case Payment::VendModeValueToken:
        item |= cashlessprotocol::s_readerItemTokenVend;
        break;
    default:
        break;
    }
    MdbMessage command { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdVend)),
        MdbByte(false, cashlessprotocol::s_readerCashSale) };
    Mdb::msgAppendUint16(command, quint16(scaled));
    Mdb::msgAppendUint16(command, item);
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << protocolString() << "Cash sale, price" << price << "item" << productId << "mode" << vendMode;
    queueCommand(CommandCashSale, command);
    return true;
}

// Answers the pending remote selection with a refusal. Both flags are cleared, so neither the
// device nor a later sendVendRequest() takes the selection for an open one.
bool PaymentProtocol_Cashless::sendSelectionDenied()
{
    if (!m_selectionPending) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "No remote selection waits for an answer";
        return false;
    }
    m_selectionPending = false;
    m_device.remoteSelectionPending = false;
    queueCommand(CommandSelectionDenied,
        { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdVend)),
            MdbByte(false, cashlessprotocol::s_readerSelectionDenied) });
    return true;
}

// ---- Command queue ----

void PaymentProtocol_Cashless::queueCommand(CommandKind kind, MdbMessage const &bytes)
{
    // Commands wait here until nextPollCycle() sends them, one per turn and in the order they were
    // queued. The kind is what isQueued(), removeQueued() and handleCommandDropped() go by; the
    // last field counts tries without an answer.
    m_commands.append({ kind, bytes, 0 });
}

bool PaymentProtocol_Cashless::isQueued(CommandKind kind) const
{
    // The first command may be on the line already.
    for (int i = m_commandInFlight ? 1 : 0; i < m_commands.size(); ++i) {
        if (m_commands.at(i).kind == kind)
            return true;
    }
    // False also while the command is on the line, so a caller that has to know about a sent
    // command needs a flag of its own, such as m_cancelPending or m_closing.
    return false;
}

// Takes out the waiting commands of a kind but leaves the one in flight, since handleAnswer()
// removes the first entry when the answer comes. It runs backwards so that a removal does not
// shift entries still to be looked at.
void PaymentProtocol_Cashless::removeQueued(CommandKind kind)
{
    for (int i = m_commands.size() - 1; i >= (m_commandInFlight ? 1 : 0); --i) {
        if (m_commands.at(i).kind == kind)
            m_commands.removeAt(i);
    }
}

// ---- State machine ----

void PaymentProtocol_Cashless::onStateExit(int state) { m_exitedState = state; }

void PaymentProtocol_Cashless::onStateEnter(int state)
{
    // The poll cycle enters its state again at every step: its counters run on.
    if (state != m_exitedState) {
        // Were these cleared on a re-entry too, handleNoAnswer() could not count up to
        // MaxMissedPolls, because it enters the poll state again after a missed poll.
        m_missedAnswers = 0;
        m_setupPolls = 0;
        m_pollingForAnswer = false;
    }
    // Outside the poll state no queued command is on the line, so isQueued() and removeQueued()
    // must cover the first entry as well.
    if (state != StatePoll)
        m_commandInFlight = false;
    // The answers to come belong to the new state and must not be taken for the answer to SESSION
    // COMPLETE.
    m_setupCancelInFlight = false;
    // Past the set-up a cancel request is answered by the poll cycle.
    if (!isSettingUp())
        m_setupCancelPending = false;
    // In these three states the reader has lost its session or is about to be configured again, so
    // nothing that was under way can still be answered.
    if (state == StateReset || state == StateStopped || state == StateSetupConfig) {
        leaveOperation();
        // Scaling factor and decimals must be read anew before prices are sent, and features count
        // as unsent, which keeps nextPollCycle() from comparing them before the reader took them.
        m_configReceived = false;
        m_featuresSent = false;
    }
}

bool PaymentProtocol_Cashless::isSettingUp() const
{
    // The states in which a cancel request is answered by a direct SESSION COMPLETE. In the
    // feature, enable and disable states such a request sets m_closeRequested instead and waits
    // for the poll cycle.
    int const current = state();
    return current == StateJustResetPoll || current == StateSetupConfig || current == StateSetupPrices
        || current == StateExpansionId;
}

// Sends what the current state calls for; a retry is no different, as the bytes are built again
// each time. A cancel request during the set-up comes first, then a POLL for an answer still owed,
// then the state's own command.
void PaymentProtocol_Cashless::sendStateRequest(bool)
{
    if (m_setupCancelPending && isSettingUp()) {
        m_setupCancelInFlight = true;
        sendCommand({ MdbByte(true, commandByte(cashlessprotocol::s_readerCmdVend)),
            MdbByte(false, cashlessprotocol::s_readerSessionComplete) });
        return;
    }
    // A reader may acknowledge a set-up command and deliver its data at a later poll. Sending the
    // command again would start it over, so a POLL goes out until the data is there.
    if (m_pollingForAnswer && state() != StatePoll) {
        sendCommand({ MdbByte(true, commandByte(cashlessprotocol::s_readerCmdPoll)) }, m_pollPeriodMs);
        return;
    }
    switch (state()) {
    case StateReset:
        sendCommand({ MdbByte(true, commandByte(cashlessprotocol::s_readerCmdReset)) });
        break;
    case StateJustResetPoll:
        sendCommand({ MdbByte(true, commandByte(cashlessprotocol::s_readerCmdPoll)) }, m_pollPeriodMs);
        break;
    case StateSetupConfig: {
        // Rows and columns are announced only for a display the machine has.
        quint8 const rows = quint8(qBound(0, numDisplayRows, 255));
        sendCommand({ MdbByte(true, commandByte(cashlessprotocol::s_readerCmdSetup)),
            MdbByte(false, cashlessprotocol::s_readerSetupConfigData),
            MdbByte(false, cashlessprotocol::s_readerVmcFeatureLevel),
            MdbByte(false, rows > 0 ? cashlessprotocol::s_readerDisplayColumns : 0), MdbByte(false, rows),
            MdbByte(false, rows > 0 ? cashlessprotocol::s_readerDisplayInfo : 0) });
        break;
    }
    case StateSetupPrices: {
        // The machine's price range is not bounded here: maximum unknown, minimum 0.
        MdbMessage command { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdSetup)),
            MdbByte(false, cashlessprotocol::s_readerSetupPrices) };
        Mdb::msgAppendUint16(command, 0xFFFF);
        Mdb::msgAppendUint16(command, 0x0000);
        sendCommand(command);
        break;
    }
    case StateExpansionId: {
        MdbMessage command { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdExpansion)),
            MdbByte(false, cashlessprotocol::s_readerExpansionRequestId) };
        // The reader takes these fields by position, so each text has its full width: 3
        // characters, then 12, then 12 with blanks at the end, followed by a two-byte version.
        // handlePeripheralId() reads the reader's own identification in the same layout.
        Mdb::msgAppendString(command, QStringLiteral("ZTV"));
        Mdb::msgAppendString(command, QStringLiteral("000000000001"));
        Mdb::msgAppendString(command, QStringLiteral("VMC         "));
        Mdb::msgAppendUint16(command, 0x0100);
        sendCommand(command);
        break;
    }
    case StateFeatureEnable: {
        // Noted at sending, so that nextPollCycle() can see a later change of the settings and
        // updateCapabilities() knows what was asked for. That the reader answered is kept apart,
        // in m_featuresSent.
        m_sentFeatures = wantedFeatures();
        MdbMessage command { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdExpansion)),
            MdbByte(false, cashlessprotocol::s_readerExpansionFeatureEnable) };
        Mdb::msgAppendUint32(command, m_sentFeatures);
        sendCommand(command);
        break;
    }
    case StateReaderEnable:
        sendCommand({ MdbByte(true, commandByte(cashlessprotocol::s_readerCmdReader)),
            MdbByte(false, cashlessprotocol::s_readerReaderEnable) });
        break;
    case StateReaderDisable:
        sendCommand({ MdbByte(true, commandByte(cashlessprotocol::s_readerCmdReader)),
            MdbByte(false, cashlessprotocol::s_readerReaderDisable) });
        break;
    case StatePoll:
        nextPollCycle();
        break;
    default:
        break;
    }
}

// Masked with what the reader offers: a feature that is set on the device but missing in the
// reader would otherwise be asked of it.
quint32 PaymentProtocol_Cashless::wantedFeatures() const
{
    quint32 features = 0;
    if (m_device.alwaysIdleEnabled())
        features |= FeatureAlwaysIdle;
    if (m_device.remoteSelectionEnabled)
        features |= FeatureRemoteVend;
    return features & m_readerFeatures;
}

// One turn of the cycle. Enabling comes first, then changed features, then the queue, and a plain
// POLL goes out only when nothing else is waiting. Each turn sends a single command or moves to
// another state.
void PaymentProtocol_Cashless::nextPollCycle()
{
    m_commandInFlight = false;
    // Compared with what the reader last confirmed, so a change of the setting needs no call into
    // this class and takes effect at the next turn.
    bool const enabled = isEnabled();
    if (enabled != m_readerEnabled) {
        // A session under way ends before the reader is disabled.
        if (!enabled && (m_sessionOpen || m_vendPhase != VendNone) && !m_commands.isEmpty()) {
            // The queued commands go first.
        } else {
            setState(enabled ? StateReaderEnable : StateReaderDisable);
            return;
        }
    }
    // The features are sent again when a setting changed while running. Before the first exchange
    // m_sentFeatures has no meaning for this reader, hence the check of m_featuresSent.
    if (m_featureLevel >= 3 && m_featuresSent && wantedFeatures() != m_sentFeatures) {
        setState(StateFeatureEnable);
        return;
    }
    // The closing waits until the vend is reported and the revalue answered. Appended at the end
    // of the queue, it also follows reports that are still waiting there.
    if (m_closeRequested && m_vendPhase == VendNone && !m_revaluePending && !m_closing) {
        m_closeRequested = false;
        // Stays set until the session ends, a new one begins or the command is dropped. Meanwhile
        // vend and revalue requests are refused and no second SESSION COMPLETE is queued.
        m_closing = true;
        queueCommand(CommandSessionComplete,
            { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdVend)),
                MdbByte(false, cashlessprotocol::s_readerSessionComplete) });
    }
    if (!m_commands.isEmpty()) {
        // The command stays at the head of the queue until it is answered, so handleNoAnswer() can
        // repeat it.
        m_commandInFlight = true;
        sendCommand(m_commands.first().bytes);
        return;
    }
    sendCommand({ MdbByte(true, commandByte(cashlessprotocol::s_readerCmdPoll)) }, m_pollPeriodMs);
}

void PaymentProtocol_Cashless::handleAnswer(MdbMessage const &data, bool ack)
{
    // Any answer shows that the reader is there, so the count covers only misses in a row.
    m_missedAnswers = 0;
    int const current = state();
    if (m_setupCancelInFlight) {
        // The answer to SESSION COMPLETE (ACK or END SESSION). What the reader did with its set-up meanwhile is
        // not known: it is set up again from its configuration.
        m_setupCancelInFlight = false;
        m_setupCancelPending = false;
        // False means that a response already moved the protocol to another state, whose request
        // must not be overwritten by the steps below.
        if (!ack && !handleResponses(data))
            return;
        if (state() != current)
            return;
        m_setupPolls = 0;
        m_pollingForAnswer = false;
        setState(StateSetupConfig);
        return;
    }
    if (!ack && !handleResponses(data))
        return;
    // A response may have moved the protocol on (a reset of the reader).
    if (state() != current)
        return;
    switch (current) {
    case StateReset:
        // The JUST RESET that follows is the result of this command. Without the flag
        // handleResponses() would take it for a reset the reader made on its own.
        m_expectJustReset = true;
        setState(StateJustResetPoll);
        break;
    case StateJustResetPoll:
        // A reader that does not report its reset is set up after a few polls all the same.
        if (!m_expectJustReset || ++m_setupPolls >= MaxSetupPolls)
            setState(StateSetupConfig);
        else
            sendStateRequest(true);
        break;
    case StateSetupConfig:
        // Set by handleReaderConfig(), either from the direct answer or from a later poll.
        if (m_configReceived) {
            setState(StateSetupPrices);
        } else if (ack || m_pollingForAnswer) {
            // The configuration comes with a later poll.
            if (++m_setupPolls > MaxSetupPolls) {
                // After MaxSetupPolls polls without a configuration, polling is switched off, so
                // the request below is SETUP again and the count starts anew.
                m_setupPolls = 0;
                m_pollingForAnswer = false;
            } else {
                m_pollingForAnswer = true;
            }
            sendStateRequest(true);
        } else {
            // The reader answered SETUP with something other than its configuration, so the
            // command itself is repeated.
            sendStateRequest(true);
        }
        break;
    case StateSetupPrices:
        // Any answer to the price range will do. A level 1 reader has no expansion commands and
        // goes straight to polling.
        setState(m_featureLevel >= 2 ? StateExpansionId : StatePoll);
        break;
    case StateExpansionId:
        // Only an identification that comes first in the message ends this state; an ACK or
        // another response leads to further polls. value() is used because it also copes with an
        // empty message.
        if (!ack && data.value(0).data == cashlessprotocol::s_readerRespPeripheralId) {
            setState(m_featureLevel >= 3 ? StateFeatureEnable : StatePoll);
        } else if (++m_setupPolls > MaxSetupPolls) {
            // Without its identification the reader works on, without optional features.
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << protocolString() << "Reader does not identify itself, no optional features";
            m_readerFeatures = 0;
            updateCapabilities();
            setState(StatePoll);
        } else {
            m_pollingForAnswer = true;
            sendStateRequest(true);
        }
        break;
    case StateFeatureEnable:
        // Must come before updateCapabilities(), which offers always idle and remote vend only
        // when this flag is set.
        m_featuresSent = true;
        updateCapabilities();
        setState(StatePoll);
        break;
    case StateReaderEnable:
        // Set on the reader's answer and not on the wish, since nextPollCycle() compares the two.
        // Vend requests are taken only from here on, as they ask for an operational device.
        m_readerEnabled = true;
        m_device.setOperational(true);
        setState(StatePoll);
        break;
    case StateReaderDisable:
        m_readerEnabled = false;
        m_device.setOperational(false);
        setState(StatePoll);
        break;
    case StatePoll:
        // The answered command is still the first entry: removeQueued() spares it while it is in
        // flight and new commands are appended behind it.
        if (m_commandInFlight && !m_commands.isEmpty()) {
            // The command's own result, if any, came with the responses.
            m_commands.removeFirst();
            m_commandInFlight = false;
        }
        if (state() == StatePoll)
            setState(StatePoll, true);
        // Entering the poll state again is what sends the next turn of the cycle.
        break;
    default:
        break;
    }
}

// Decides what silence means in each state: a reset is repeated without limit, a queued command is
// tried again and then dropped, and missed polls lead back to the reset once there are too many in
// a row.
void PaymentProtocol_Cashless::handleNoAnswer()
{
    switch (state()) {
    case StateStopped:
        return;
    case StateReset:
        setState(StateReset, true);
        return;
    case StatePoll:
        if (m_commandInFlight && !m_commands.isEmpty()) {
            Command &command = m_commands.first();
            // With MaxCommandTries tries used up the command is given up. These misses do not add
            // to m_missedAnswers; a reader that is really gone is found by the polls that follow.
            if (++command.tries < MaxCommandTries) {
                sendCommand(command.bytes);
                return;
            }
            // Taken out before its loss is handled, because the result raised there may lead to
            // new commands, and removeQueued() must then see a queue without a command in flight.
            Command const dropped = m_commands.takeFirst();
            m_commandInFlight = false;
            handleCommandDropped(dropped);
            if (state() == StatePoll)
                setState(StatePoll, true);
            return;
        }
        if (++m_missedAnswers < MaxMissedPolls) {
            setState(StatePoll, true);
            return;
        }
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Reader does not answer any more";
        // Losing the reader also ends its session: entering the reset denies a pending vend and
        // makes the device not operational.
        setState(StateReset);
        return;
    default:
        break;
    }
    // The remaining states are those of the set-up and of enabling, which repeat their request a
    // few times before the choices below.
    if (++m_missedAnswers < MaxMissedAnswers) {
        sendStateRequest(true);
        return;
    }
    // The reader did answer the reset, so silence at the polls after it does not hold up the
    // set-up.
    if (state() == StateJustResetPoll) {
        setState(StateSetupConfig);
        return;
    }
    if (state() == StateExpansionId) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Reader does not identify itself, no optional features";
        m_readerFeatures = 0;
        updateCapabilities();
        setState(StatePoll);
        return;
    }
    if (state() == StateFeatureEnable) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Reader does not take its optional features";
        // Recorded as done with no features, which keeps always idle and remote vend out of the
        // capabilities.
        m_featuresSent = true;
        m_sentFeatures = 0;
        updateCapabilities();
        setState(StatePoll);
        return;
    }
    LogFormatter(LogLevel::Warning).log(Log::Payment)
        << Q_FUNC_INFO << protocolString() << "Reader does not answer in state" << stateText(state());
    setState(StateReset);
}

// A command without an answer must not leave its flag behind: the payment object would wait for a
// result that cannot come, or later requests would be refused as busy.
void PaymentProtocol_Cashless::handleCommandDropped(Command const &command)
{
    LogFormatter(LogLevel::Warning).log(Log::Payment)
        << Q_FUNC_INFO << protocolString() << "Command not answered, dropped" << Mdb::msgToString(command.bytes);
    switch (command.kind) {
    case CommandVendRequest:
        // The vend may have been finished by another response in the meantime, and a second result
        // must not be raised.
        if (m_vendPhase == VendRequested)
            finishVendRequest(CashlessDevice::Denied);
        break;
    case CommandVendCancel:
        // The vend itself is still waiting for its answer. With the flag cleared,
        // cancelVendRequest() can queue another VEND CANCEL.
        m_cancelPending = false;
        break;
    case CommandRevalueRequest:
        if (m_revaluePending)
            finishRevalue(false);
        break;
    case CommandSessionComplete:
        // Otherwise vend and revalue would stay refused until the reader ended the session by
        // itself.
        m_closing = false;
        break;
    default:
        break;
    }
}

// ---- Responses of the reader ----

bool PaymentProtocol_Cashless::handleResponses(MdbMessage const &data)
{
    // One message can hold several responses in a row, each taking its own length: 06 04 is a
    // denied vend followed by a session cancel request. The result is false when a response moved
    // the protocol to another state; the rest of the message is then not read.
    int i = 0;
    while (i < data.size()) {
        quint8 const code = data.at(i).data;
        int const rest = data.size() - i;
        int length = 1;
        switch (code) {
        case cashlessprotocol::s_readerRespJustReset:
            if (m_expectJustReset) {
                m_expectJustReset = false;
                break;
            }
            LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << protocolString() << "Reader was reset";
            // At this point the configuration has yet to be read anyway, so there is nothing to
            // start over.
            if (state() == StateSetupConfig || state() == StateJustResetPoll || state() == StateReset)
                break;
            setState(StateSetupConfig);
            return false;
        case cashlessprotocol::s_readerRespReaderConfig:
            if (!takeResponse(
                    data, rest, cashlessprotocol::s_readerReaderConfigLength, "Reader configuration", &length))
                break;
            handleReaderConfig(data, i);
            break;
        case cashlessprotocol::s_readerRespDisplayRequest:
            // The text has no length field, so the request takes all the remaining bytes.
            length = rest;
            handleDisplayRequest(data, i, length);
            break;
        case cashlessprotocol::s_readerRespBeginSession:
            if (!takeResponse(data, rest, cashlessprotocol::s_readerShortBeginSessionLength, "Begin session", &length))
                break;
            // The long form is read only from a reader of level 2 or above and only if all ten
            // bytes are there. Otherwise the first three bytes, with the funds, are used.
            length = m_featureLevel >= 2 && rest >= cashlessprotocol::s_readerLongBeginSessionLength
                ? cashlessprotocol::s_readerLongBeginSessionLength
                : cashlessprotocol::s_readerShortBeginSessionLength;
            handleBeginSession(data, i, length);
            break;
        case cashlessprotocol::s_readerRespSessionCancelRequest:
            handleSessionCancelRequest();
            break;
        case cashlessprotocol::s_readerRespVendApproved:
            if (!takeResponse(data, rest, 3, "Vend approved", &length))
                break;
            handleVendApproved(qint16(cashlessprotocol::readerWord(data, i + 1)));
            break;
        case cashlessprotocol::s_readerRespVendDenied:
            handleVendDenied();
            break;
        case cashlessprotocol::s_readerRespEndSession:
            handleEndSession();
            break;
        case cashlessprotocol::s_readerRespCancelled:
            LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << protocolString() << "Reader cancelled";
            if (m_vendPhase == VendRequested)
                finishVendRequest(CashlessDevice::Cancelled);
            break;
        case cashlessprotocol::s_readerRespPeripheralId:
            // The feature mask is optional, so either length is valid; handlePeripheralId() turns
            // down anything shorter than 30 bytes.
            length = rest >= cashlessprotocol::s_readerPeripheralIdWithFeaturesLength
                ? cashlessprotocol::s_readerPeripheralIdWithFeaturesLength
                : qMin(rest, cashlessprotocol::s_readerPeripheralIdLength);
            handlePeripheralId(data, i, length);
            break;
        case cashlessprotocol::s_readerRespMalfunction:
            length = qMin(rest, 2);
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << protocolString() << "Reader malfunction" << (rest >= 2 ? data.at(i + 1).data : 0);
            // Only a request still waiting for its answer is given up. A vend already approved
            // goes on and is reported by onErogationDone().
            if (m_vendPhase == VendRequested)
                finishVendRequest(CashlessDevice::Cancelled);
            break;
        case cashlessprotocol::s_readerRespOutOfSequence:
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << protocolString() << "Command out of sequence, the reader is set up again";
            // The reader and this class disagree about the state they are in, and a full reset
            // brings them together again.
            setState(StateReset);
            return false;
        case cashlessprotocol::s_readerRespRevalueApproved:
            handleRevalueResult(true);
            break;
        case cashlessprotocol::s_readerRespRevalueDenied:
            handleRevalueResult(false);
            break;
        case cashlessprotocol::s_readerRespRevalueLimit:
            if (rest < 3) {
                length = rest;
                break;
            }
            length = 3;
            // Converted to the device's decimals, to be compared with amounts in revalue(): 200
            // units with a scaling factor of 5 are a limit of 1000.
            m_revalueLimit = int(cashlessprotocol::readerWord(data, i + 1)) * m_scalingFactor;
            LogFormatter(LogLevel::Info).log(Log::Payment)
                << Q_FUNC_INFO << protocolString() << "Revalue limit" << m_revalueLimit;
            if (m_sessionOpen)
                m_device.setIsRevalueLimitAvailable(true);
            break;
        case cashlessprotocol::s_readerRespTimeDateRequest:
            LogFormatter(LogLevel::Info).log(Log::Payment)
                << Q_FUNC_INFO << protocolString() << "Time and date request not served";
            break;
        case cashlessprotocol::s_readerRespDataEntryRequest:
            // Not served, yet its second byte has to be skipped, or it would be read as the next
            // response code.
            length = qMin(rest, 2);
            LogFormatter(LogLevel::Info).log(Log::Payment)
                << Q_FUNC_INFO << protocolString() << "Data entry request not served";
            break;
        case cashlessprotocol::s_readerRespDataEntryCancel:
            break;
        case cashlessprotocol::s_readerRespSelectionRequest:
            if (!takeResponse(
                    data, rest, cashlessprotocol::s_readerSelectionRequestLength, "Selection request", &length))
                break;
            handleSelectionRequest(data, i);
            break;
        default:
            // The length of an unknown response is unknown too, so the bytes after it cannot be
            // split. The message still counts as an answer, hence true.
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << protocolString() << "Unknown reader response" << Mdb::msgToString(data);
            return true;
        }
        i += length;
    }
    return true;
}

// Length check for a response of fixed size. When it is too short, the length is set to all that
// remains, which ends the loop in handleResponses() without reading past the message.
bool PaymentProtocol_Cashless::takeResponse(
    MdbMessage const &data, int rest, int needed, char const *name, int *length) const
{
    if (rest >= needed) {
        *length = needed;
        return true;
    }
    *length = rest;
    LogFormatter(LogLevel::Warning).log(Log::Payment)
        << Q_FUNC_INFO << protocolString() << name << "too short" << Mdb::msgToString(data);
    return false;
}

void PaymentProtocol_Cashless::handleReaderConfig(MdbMessage const &data, int offset)
{
    // A new scaling or decimals would change the meaning of the credit already shown.
    if (m_sessionOpen || m_vendPhase != VendNone) {
        // The set-up itself does not end up here, because entering the configuration state closes
        // the session and the vend first.
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Reader configuration during a session ignored"
            << Mdb::msgToString(data);
        return;
    }
    // Levels outside 1 to 3 are brought into that range, as a controller of level 3 uses nothing
    // above it.
    m_featureLevel = qBound(1, int(data.at(offset + 1).data), 3);
    // At least 1, since prices and revalue amounts are divided by it; a reader that reports 0
    // would otherwise cause a division by zero.
    m_scalingFactor = qMax(1, int(data.at(offset + 4).data));
    m_readerDecimals = data.at(offset + 5).data;
    m_readerOptions = data.at(offset + 7).data;
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << Q_FUNC_INFO << protocolString() << "Reader level" << data.at(offset + 1).data << "country"
        << QString::number(cashlessprotocol::readerWord(data, offset + 2), 16) << "scaling factor" << m_scalingFactor
        << "decimals" << m_readerDecimals << "options" << m_readerOptions;
    m_device.featureLevel = m_featureLevel;
    m_device.scalingFactor = m_scalingFactor;
    m_device.setDecimals(m_readerDecimals);
    // Set before the capabilities are worked out, because revalue is offered only with a
    // configuration received.
    m_configReceived = true;
    updateCapabilities();
}

void PaymentProtocol_Cashless::handlePeripheralId(MdbMessage const &data, int offset, int length)
{
    if (length < cashlessprotocol::s_readerPeripheralIdLength) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Identification too short" << Mdb::msgToString(data);
        // A mask from an earlier identification must not stay in use when this one cannot be read.
        m_readerFeatures = 0;
        updateCapabilities();
        return;
    }
    // Fields by position after the response code: 3 bytes of manufacturer, 12 of serial number, 12
    // of model, 2 of version and, in the long form, 4 of features.
    QString const manufacturer
        = AbstractPaymentDevice::printableIdentification(cashlessprotocol::readerText(data, offset + 1, 3));
    QString const serial
        = AbstractPaymentDevice::printableIdentification(cashlessprotocol::readerText(data, offset + 4, 12));
    QString const model
        = AbstractPaymentDevice::printableIdentification(cashlessprotocol::readerText(data, offset + 16, 12));
    // Shown as four hexadecimal digits with leading zeros, so 0x0123 reads as 0123.
    QString const software
        = QStringLiteral("%1").arg(cashlessprotocol::readerWord(data, offset + 28), 4, 16, QLatin1Char('0'));
    m_device.setIdentification(manufacturer, serial, model, software);
    m_readerFeatures = length >= cashlessprotocol::s_readerPeripheralIdWithFeaturesLength
        ? Mdb::msgReadUint32(data, uint(offset + 30))
        : 0;
    LogFormatter(LogLevel::Info).log(Log::Payment).noquote()
        << Q_FUNC_INFO << protocolString() << "Reader" << manufacturer << "serial number" << serial << "model" << model
        << "software version" << software << "features"
        << QStringLiteral("0x%1").arg(m_readerFeatures, 8, 16, QLatin1Char('0'));
    updateCapabilities();
}

// Works out the reader's capabilities afresh from its options, the features it took and the
// device's settings. It has to be called after each change of one of these, as nothing else keeps
// them in step.
void PaymentProtocol_Cashless::updateCapabilities()
{
    quint32 capabilities = 0;
    if (m_readerOptions & 0x01)
        capabilities |= AbstractPaymentDevice::CapabilityRestoreFunds;
    if (m_readerOptions & 0x02)
        capabilities |= AbstractPaymentDevice::CapabilityMultivend;
    if (m_readerOptions & 0x04)
        capabilities |= AbstractPaymentDevice::CapabilityDisplay;
    if (m_readerOptions & 0x08)
        capabilities |= AbstractPaymentDevice::CapabilityVendCashSale;
    // Always idle and remote vend only once the reader took them.
    if (m_featuresSent && (m_sentFeatures & FeatureAlwaysIdle) && m_device.alwaysIdleEnabled())
        capabilities |= AbstractPaymentDevice::CapabilityAlwaysIdle;
    if (m_featuresSent && (m_sentFeatures & FeatureRemoteVend) && m_device.remoteSelectionEnabled)
        capabilities |= AbstractPaymentDevice::CapabilityRemoteVend;
    // Needs nothing from the reader, so the device's setting is enough.
    if (m_device.fakeAlwaysIdleEnabled())
        capabilities |= AbstractPaymentDevice::CapabilityFakeAlwaysIdle;
    if (m_configReceived && m_featureLevel >= 2)
        capabilities |= AbstractPaymentDevice::CapabilityRevalue;
    // Only the bits decided here are compared and replaced; other capabilities of the device stay
    // as they are. Without a change nothing is removed, added or shown.
    quint32 const current = m_device.m_capabilities & cashlessprotocol::s_readerReaderCapabilities;
    if (current == capabilities)
        return;
    m_device.removeCapability(cashlessprotocol::s_readerReaderCapabilities);
    if (capabilities)
        m_device.addCapability(capabilities);
    m_device.displayCapabilities();
}

void PaymentProtocol_Cashless::handleBeginSession(MdbMessage const &data, int offset, int length)
{
    quint16 const funds = cashlessprotocol::readerWord(data, offset + 1);
    // A special funds value says that the reader does not tell the credit. It must be caught
    // before the scaling, which would turn it into a huge amount.
    bool const undefined = funds == UndefinedFunds;
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << protocolString() << "Begin session, funds" << funds
                                                   << "session already open" << m_sessionOpen;
    // The approved vend still counts on the credit it was approved from.
    if (m_vendPhase == VendApproved) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Begin session during an approved vend ignored";
        return;
    }
    if (undefined && !acceptUndefinedCredit && !m_device.fakeAlwaysIdleEnabled()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Undefined credit refused, the session is closed";
        // The refused session is closed without being opened on the device. The two checks keep a
        // reader that repeats BEGIN SESSION from filling the queue with SESSION COMPLETE.
        if (!m_closing && !isQueued(CommandSessionComplete)) {
            m_closing = true;
            queueCommand(CommandSessionComplete,
                { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdVend)),
                    MdbByte(false, cashlessprotocol::s_readerSessionComplete) });
        }
        return;
    }
    m_undefinedCredit = undefined;
    if (!undefined) {
        // Funds of 200 units with a scaling factor of 5 are a credit of 1000; with a maximum of
        // 800 the credit is taken as 800.
        int credit = int(funds) * m_scalingFactor;
        int const maximum = m_device.maximumCredit(-1);
        if (maximum > 0 && credit > maximum) {
            LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << protocolString() << "Funds" << credit
                                                              << "above the maximum credit, taken as" << maximum;
            credit = maximum;
        }
        m_device.setCredit(credit, -1, false);
    } else {
        // The credit is 0 here only for want of a figure. m_undefinedCredit keeps approvals,
        // refunds and revalues from being booked on it.
        m_device.setCredit(0, -1, false);
    }
    if (length >= cashlessprotocol::s_readerLongBeginSessionLength) {
        m_device.setKeyId(cashlessprotocol::readerKeyId(data, offset + 3));
        // The low six bits tell how the two bytes after it are to be read, the upper two are flags
        // of their own. 0x81 is format 1 with the free vend flag: the next byte is then the user
        // group and the one after it the price list.
        quint8 const type = data.at(offset + 7).data;
        int const format = type & 0x3F;
        quint8 const z9 = data.at(offset + 8).data;
        quint8 const z10 = data.at(offset + 9).data;
        m_device.setPriceListNumber(format == 1 ? z10 : 0);
        m_device.m_userGroup = format == 1 || format == 2 ? z9 : 0;
        m_device.paymentDataFormat2 = format == 2 ? z10 : 0;
        m_device.paymentDataFormat3 = format == 3 ? z10 : 0;
        m_device.paymentDataFormat4 = format == 4 ? z10 : 0;
        m_device.paymentTypeBit6 = (type & 0x40) != 0;
        m_device.m_isFreeVendCard = (type & 0x80) != 0;
    } else {
        // The short form carries none of this, so the values of the previous medium are cleared.
        m_device.setPriceListNumber(0);
        m_device.m_userGroup = 0;
        m_device.paymentDataFormat2 = 0;
        m_device.paymentDataFormat3 = 0;
        m_device.paymentDataFormat4 = 0;
        m_device.paymentTypeBit6 = false;
        m_device.m_isFreeVendCard = false;
    }
    // The limit belongs to one session and is unknown until the reader answers the request queued
    // below.
    m_device.setIsRevalueLimitAvailable(false);
    m_revalueLimit = -1;
    // A reader may send BEGIN SESSION again while its session is open. Credit and medium data are
    // then refreshed, but the session is not announced a second time.
    bool const wasOpen = m_sessionOpen;
    m_sessionOpen = true;
    m_cancelRequestIgnored = false;
    m_closing = false;
    // A session the reader opened for a vend asked outside one (always idle, remote selection) ends with it.
    if (m_vendPhase == VendNone)
        m_vendOutsideSession = false;
    m_device.setCashlessSessionStarted(true);
    if (!wasOpen) {
        // Raised after key and credit are set on the device, since the event carries both.
        raiseMoneyEvent(payment::CmeType::CashlessSessionBegin, m_device.sessionCredit());
        emit deviceSessionStarted();
    }
    if (m_vendPhase == VendRequested && m_vendFromSelection) {
        // The reader opened the session of its remote selection: the vend is asked again inside it.
        m_vendFromSelection = false;
        MdbMessage command { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdVend)),
            MdbByte(false, cashlessprotocol::s_readerVendRequest) };
        // Divides without a remainder, because sendVendRequest() stored a whole number of units:
        // 125 / 5 is 25 again. The vend phase stays VendRequested, so the payment object still
        // gets a single result.
        Mdb::msgAppendUint16(command, quint16(m_vendReaderPrice / m_scalingFactor));
        Mdb::msgAppendUint16(command, m_vendItem);
        queueCommand(CommandVendRequest, command);
    } else if (m_vendPhase == VendNone && m_featureLevel >= 2 && !undefined) {
        queueCommand(CommandRevalueLimitRequest,
            { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdRevalue)),
                MdbByte(false, cashlessprotocol::s_readerRevalueLimitRequest) });
    }
}

// The reader wants to end its session. What follows is a direct SESSION COMPLETE in the set-up, a
// signal when the request may be ignored, or else the normal closing after pending requests are
// given up.
void PaymentProtocol_Cashless::handleSessionCancelRequest()
{
    if (isSettingUp()) {
        // A key taken out while the reader is set up: it asks at every poll until it hears SESSION COMPLETE, and
        // there is no session to keep.
        if (!m_setupCancelPending)
            LogFormatter(LogLevel::Info).log(Log::Payment)
                << Q_FUNC_INFO << protocolString() << "Session cancel request during the set-up";
        m_setupCancelPending = true;
        return;
    }
    if (isInJug && m_device.canIgnoreCancelSessionRequest() && !m_closing && !m_closeRequested) {
        // Logged and signalled once per session, as the reader may repeat its request at every
        // poll; the flag is cleared when a session begins or ends.
        if (!m_cancelRequestIgnored) {
            m_cancelRequestIgnored = true;
            LogFormatter(LogLevel::Info).log(Log::Payment)
                << Q_FUNC_INFO << protocolString() << "Session cancel request ignored during a jug";
            emit sessionCancelRequestIgnored(m_device.deviceIndex);
        }
        return;
    }
    // A reader that asks to end its session answers nothing else until it ends: a vend or a revalue still
    // waiting for its answer is given up (an approved vend is reported first, then the session ends).
    if (m_vendPhase == VendRequested) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Session cancel request during a vend request, vend denied";
        // The request it was to cancel is over with the next line, and finishVendRequest() takes
        // out only the vend request itself.
        removeQueued(CommandVendCancel);
        finishVendRequest(CashlessDevice::Denied);
    }
    if (m_revaluePending) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Session cancel request during a revalue, revalue failed";
        removeQueued(CommandRevalueRequest);
        finishRevalue(false);
    }
    if (m_closing || m_closeRequested)
        return;
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << protocolString() << "Session cancel request";
    // Only noted here: an approved vend still has to be reported through onErogationDone() before
    // nextPollCycle() sends SESSION COMPLETE.
    m_closeRequested = true;
}

void PaymentProtocol_Cashless::handleVendApproved(qint16 amount)
{
    if (m_vendPhase != VendRequested) {
        // Only a vend the machine asked for is taken: the reader is told that nothing was vended.
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Vend approved without a vend request, refused" << amount;
        queueCommand(CommandVendFailure,
            { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdVend)),
                MdbByte(false, cashlessprotocol::s_readerVendFailure) });
        return;
    }
    // The reader has decided, so a cancel that was not sent yet has nothing left to cancel.
    removeQueued(CommandVendCancel);
    // The payment object gave the vend up, so no credit is taken and no product may follow. VEND
    // FAILURE makes the reader undo its approval.
    if (m_cancelPending) {
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Vend approved while cancelled, the reader is told it failed";
        queueCommand(CommandVendFailure,
            { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdVend)),
                MdbByte(false, cashlessprotocol::s_readerVendFailure) });
        finishVendRequest(CashlessDevice::Cancelled);
        return;
    }
    // The approved amount is only passed on, in the caller's decimals. What leaves the credit is
    // the price that was asked for.
    int const approved = int(amount) * m_scalingFactor;
    m_device.approvedVendAmount = Payment::convertDecimalPlaces(approved, m_device.decimals(), m_vendDecimals);
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << protocolString() << "Vend approved, amount" << approved << "price" << m_vendReaderPrice;
    m_vendTaken = 0;
    if (m_sessionOpen && !m_undefinedCredit) {
        // From the credit kept, which a disabled reader does not show.
        int const before = m_device.sessionCredit();
        m_device.decreaseCredit(m_vendReaderPrice, -1);
        // Measured as the drop of the credit and not assumed to be the price, so that a refund
        // after a failed vend gives back exactly what was taken here.
        m_vendTaken = before - m_device.sessionCredit();
    }
    // Set before the result is raised, because a receiver may report the vend at once and
    // onErogationDone() accepts only an approved one.
    m_vendPhase = VendApproved;
    m_device.remoteSelectionPending = false;
    m_device.emitCashlessVendRequestResult(m_vendPrice, CashlessDevice::Approved);
}

void PaymentProtocol_Cashless::handleVendDenied()
{
    if (m_vendPhase != VendRequested) {
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Vend denied without a vend request";
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << protocolString() << "Vend denied";
    removeQueued(CommandVendCancel);
    // Read before finishVendRequest() clears the flag, as it decides on the result and on whether
    // the session is closed.
    bool const cancelled = m_cancelPending;
    finishVendRequest(cancelled ? CashlessDevice::Cancelled : CashlessDevice::Denied);
    if (!cancelled && m_sessionOpen && m_device.closeSessionOnVendDenied())
        m_closeRequested = true;
}

// Common end of a vend request that was not approved. The flags are cleared before the result is
// raised, so a receiver that asks for another vend straight away is not refused as busy.
void PaymentProtocol_Cashless::finishVendRequest(int result)
{
    // Also takes out the second request that handleBeginSession() may have queued for a remote
    // selection.
    removeQueued(CommandVendRequest);
    m_vendPhase = VendNone;
    m_cancelPending = false;
    m_vendFromSelection = false;
    m_device.remoteSelectionPending = false;
    // An always-idle vend that did not take place closes what the reader opened for it.
    if (m_vendOutsideSession)
        m_closeRequested = true;
    m_device.emitCashlessVendRequestResult(m_vendPrice, CashlessDevice::VendRequestResult(result));
}

void PaymentProtocol_Cashless::handleEndSession()
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << protocolString() << "End session";
    // The reader has ended the session itself, whether asked to or not, so a closing that is
    // noted, queued or waiting for its answer is settled.
    m_closing = false;
    m_closeRequested = false;
    // Cleared before the vend is finished below, otherwise finishVendRequest() would ask to close
    // a session that is already over.
    m_vendOutsideSession = false;
    removeQueued(CommandSessionComplete);
    removeQueued(CommandRevalueLimitRequest);
    if (m_vendPhase == VendRequested)
        finishVendRequest(CashlessDevice::Denied);
    // An approved vend is forgotten as well: a report that comes afterwards finds no approved vend
    // and is not sent.
    m_vendPhase = VendNone;
    m_closeRequested = false;
    if (m_revaluePending) {
        removeQueued(CommandRevalueRequest);
        finishRevalue(false);
    }
    m_selectionPending = false;
    m_device.remoteSelectionPending = false;
    m_undefinedCredit = false;
    m_revalueLimit = -1;
    m_cancelRequestIgnored = false;
    // Comes last, so that the event of a failed revalue still carries the key of the session.
    closeDeviceSession();
}

void PaymentProtocol_Cashless::handleRevalueResult(bool approved)
{
    if (!m_revaluePending) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Revalue result without a revalue request, ignored" << approved;
        return;
    }
    m_revaluePending = false;
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << protocolString() << "Revalue" << m_revalueAmount << "approved" << approved;
    if (approved && m_sessionOpen && !m_undefinedCredit) {
        // The maximum may have been lowered since the request: the credit stays within it.
        int amount = m_revalueAmount;
        // With a maximum of 1000, a credit of 950 and a revalue of 120, the credit grows by 50.
        // The event raised afterwards still carries the 120 that were loaded.
        int const maximum = m_device.maximumCredit(-1);
        int const credit = m_device.sessionCredit();
        if (maximum > 0 && credit + amount > maximum) {
            amount = qMax(0, maximum - credit);
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << protocolString() << "Revalue" << m_revalueAmount
                << "above the maximum credit, taken as" << amount;
        }
        m_device.increaseCredit(amount, -1);
    }
    // The limit shrinks by the amount the reader loaded, even when the credit shown took less:
    // 1000 becomes 880 after a revalue of 120.
    if (approved && m_revalueLimit >= 0)
        m_revalueLimit = qMax(0, m_revalueLimit - m_revalueAmount);
    finishRevalue(approved);
}

// Common end of a revalue, also when it was dropped or the session ended. A failure carries the
// amount that was asked for.
void PaymentProtocol_Cashless::finishRevalue(bool approved)
{
    m_revaluePending = false;
    raiseMoneyEvent(approved ? payment::CmeType::CashlessRevalueApproved : payment::CmeType::CashlessRevalueDenied,
        m_revalueAmount);
    m_device.emitCashlessRevalueResult(approved);
}

void PaymentProtocol_Cashless::raiseMoneyEvent(payment::CmeType type, int amount)
{
    // The amount is in the device's decimals. The medium is identified by the device's key, so an
    // event has to be raised while the device still holds the session's key.
    payment::Cme event;
    event.type = type;
    event.sourceDeviceIndex = m_device.deviceIndex;
    event.quantity = 1;
    event.tokenIndex = m_device.keyId();
    event.amount = amount;
    emit notifyCme(event);
}

void PaymentProtocol_Cashless::closeDeviceSession()
{
    // Makes repeated calls harmless: leaveOperation() can call this without a session, and the end
    // of a session is raised once.
    if (!m_sessionOpen)
        return;
    m_sessionOpen = false;
    // Before the device drops the session's key and credit.
    raiseMoneyEvent(payment::CmeType::CashlessSessionEnd, m_device.sessionCredit());
    m_device.setCashlessSessionStarted(false);
}

void PaymentProtocol_Cashless::handleSelectionRequest(MdbMessage const &data, int offset)
{
    Mdb::SelectionRequest request;
    // Brought to the device's decimals like the funds of a session. The fixed offsets rely on the
    // 16 bytes that handleResponses() has checked.
    request.fundsAvailable = int(cashlessprotocol::readerWord(data, offset + 1)) * m_scalingFactor;
    request.paymentMediaId = Mdb::msgReadUint32(data, uint(offset + 3));
    request.userGroup = data.at(offset + 8).data;
    request.priceList = data.at(offset + 9).data;
    request.itemNumber = cashlessprotocol::readerWord(data, offset + 10);
    request.itemOptions = Mdb::msgReadUint32(data, uint(offset + 12));
    // Taken only from a reader set up for it, with nothing else under way.
    bool const allowed = m_device.remoteSelectionEnabled
        && m_device.hasCapability(AbstractPaymentDevice::CapabilityRemoteVend) && m_vendPhase == VendNone
        && !m_selectionPending && !m_revaluePending && !m_closing && !m_closeRequested && m_device.operational();
    if (!allowed) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "Remote selection refused, item" << request.itemNumber << "vend phase"
            << m_vendPhase;
        // Inside an open session the selection is only ignored; the refusal is sent to a reader
        // that made it outside one.
        if (!m_sessionOpen)
            queueCommand(CommandSelectionDenied,
                { MdbByte(true, commandByte(cashlessprotocol::s_readerCmdVend)),
                    MdbByte(false, cashlessprotocol::s_readerSelectionDenied) });
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << protocolString() << "Remote selection, item"
                                                   << request.itemNumber << "funds" << request.fundsAvailable;
    // Both flags are set before the signal, because a receiver may answer at once and
    // sendVendRequest() and sendSelectionDenied() look at them.
    m_selectionPending = true;
    m_device.remoteSelectionPending = true;
    emit remoteSelection(request);
}

void PaymentProtocol_Cashless::handleDisplayRequest(MdbMessage const &data, int offset, int length)
{
    // Without the byte for the display time the message is incomplete, and what is shown stays as
    // it is.
    if (length < 2)
        return;
    // The time comes in tenths of a second and is stored in milliseconds: 50 gives 5000.
    m_device.setDisplayMessageTimeout(int(data.at(offset + 1).data) * 100);
    m_device.setDisplayMessage(cashlessprotocol::readerText(data, offset + 2, length - 2));
}

// Ends all that was under way when the reader is reset, stopped or configured again. Pending
// requests get their result, so the payment object does not wait for an answer that will not come.
void PaymentProtocol_Cashless::leaveOperation()
{
    // The queued commands belong to the session that is lost and would be out of place after a new
    // set-up.
    m_commands.clear();
    m_commandInFlight = false;
    m_closing = false;
    m_closeRequested = false;
    if (m_vendPhase == VendRequested) {
        // Cleared first, so that finishVendRequest() does not ask to close a session that is ended
        // here without the reader.
        m_vendOutsideSession = false;
        finishVendRequest(CashlessDevice::Denied);
    }
    m_vendPhase = VendNone;
    m_vendOutsideSession = false;
    if (m_revaluePending)
        finishRevalue(false);
    m_selectionPending = false;
    m_device.remoteSelectionPending = false;
    m_undefinedCredit = false;
    m_revalueLimit = -1;
    m_cancelRequestIgnored = false;
    closeDeviceSession();
    // Makes nextPollCycle() send READER ENABLE again after the set-up, if the reader is to be
    // enabled; the device becomes operational only with the answer to it.
    m_readerEnabled = false;
    m_device.setOperational(false);
}
