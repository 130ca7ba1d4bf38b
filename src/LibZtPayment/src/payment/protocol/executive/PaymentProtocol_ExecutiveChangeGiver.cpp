#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"

#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/hi/PaymentProtocol_Hi.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/executive/ProtocolTranslatorExecutive.h"

#include "LogFormatter.h"

namespace executivechanger {

// Answers to a status command.
quint8 const s_statusNothing = 0x00;
quint8 const s_statusSwitchToHi = 0x5F;
quint8 const s_statusInhibited = 0x40;
quint8 const s_statusFreeVend = 0x80;
// Answers to a switch-to-Hi command.
quint8 const s_switchAccepted = 0xEE;
quint8 const s_switchRefused = 0x00;
// Acknowledgement of data bytes and of the accept-selection command.
quint8 const s_ack = 0x00;
// Asks the change giver to send its data again.
quint8 const s_pnak = 0xFF;
// Answer to a credit command without vend request.
quint8 const s_noVendRequest = 0xFE;
// Answers to a vend command.
quint8 const s_vendSuccess = 0x00;
quint8 const s_vendFailure = 0x80;
// The highest price byte and line a credit answer carries.
int const s_maxVendByte = 250;

int const s_lockRetryMs = 50;

quint8 const s_peripheralMask = 0xE0;
quint8 const s_changeGiverId = quint8(Executive::PeriphIdChangeGiver << 5);
quint8 const s_commandFlag = 0x10;

// A 16-bit field of a selection block: high byte first, each byte low nibble first.
int wordAt(QList<quint8> const &nibbles, int at)
{
    return ((nibbles.at(at) | nibbles.at(at + 1) << 4) << 8) | nibbles.at(at + 2) | nibbles.at(at + 3) << 4;
}

} // namespace executivechanger

PaymentProtocol_ExecutiveChangeGiver::PaymentProtocol_ExecutiveChangeGiver(
    ExecutiveChangeGiverDevice &device, QObject *parent)
    : AbstractPaymentProtocol(Payment::ProtocolTypeExecutiveChangeGiver, parent)
    , m_device(device)
    , m_pTranslator(new ProtocolTranslatorExecutive(this))
    , m_pHiProtocol(new PaymentProtocol_Hi(this))
{
    qRegisterMetaType<Executive::RemoteSelection>("Executive::RemoteSelection");
    setObjectName(protocolString());
    addState({ StateStopped, QStringLiteral("STOPPED"), 0 });
    addState({ StateWaitCommand, QStringLiteral("WAIT COMMAND STATE"), AnswerTimeoutMs });
    addState({ StateWaitHiReadyToSwitch, QStringLiteral("WAIT HI READY TO SWITCH"), AnswerTimeoutMs });
    addState({ StateHiExtensionActive, QStringLiteral("HI EXTENSION ACTIVE STATE"), 0 });
    setTranslator(m_pTranslator);
    connect(m_pTranslator, &ProtocolTranslatorExecutive::executiveByteReceived, this,
        &PaymentProtocol_ExecutiveChangeGiver::onExecutiveByteReceived);
    addExtensionProtocol(m_pHiProtocol);
    connect(m_pHiProtocol, &AbstractHiProtocol::switchToExecutive, this,
        &PaymentProtocol_ExecutiveChangeGiver::onExitHiProtocol);
    m_lockRetryTimer.setSingleShot(true);
    m_lockRetryTimer.setInterval(executivechanger::s_lockRetryMs);
    connect(&m_lockRetryTimer, &QTimer::timeout, this, &PaymentProtocol_ExecutiveChangeGiver::listen);
}

int PaymentProtocol_ExecutiveChangeGiver::extensionProtocolActiveState(Payment::PaymentProtocolType type) const
{
    return type == Payment::ProtocolTypeHi ? int(StateHiExtensionActive) : -1;
}

void PaymentProtocol_ExecutiveChangeGiver::start()
{
    // Hi hands the line back when it is done.
    if (state() == StateHiExtensionActive)
        return;
    setState(StateWaitCommand);
}

void PaymentProtocol_ExecutiveChangeGiver::stop()
{
    m_lockRetryTimer.stop();
    if (state() == StateHiExtensionActive) {
        // Hi gives the line back, and the master stays detached.
        deActivateExtensionProtocol(Payment::ProtocolTypeHi);
        disconnectFromInterfaceManager();
    }
    // Detached, the master would never hear the time-out of its reception: the line goes back now.
    if (InterfaceManager *const manager = interfaceManager()) {
        if (manager->owner() == this)
            manager->unlock(this);
        manager->dequeueWaitingProtocol(this);
    }
    if (state() == -1 || state() == StateStopped)
        return;
    if (m_device.operational())
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Executive protocol left, change giver lost";
    loseChangeGiver();
    setState(StateStopped);
}

void PaymentProtocol_ExecutiveChangeGiver::onStateEnter(int state)
{
    switch (state) {
    case StateWaitCommand:
    case StateWaitHiReadyToSwitch:
        listen();
        break;
    case StateHiExtensionActive:
        m_switchToHiRequested = false;
        activateExtensionProtocol(Payment::ProtocolTypeHi);
        break;
    default:
        break;
    }
}

void PaymentProtocol_ExecutiveChangeGiver::listen()
{
    InterfaceManager *const manager = interfaceManager();
    if (!manager || state() == StateHiExtensionActive || state() == StateStopped)
        return;
    if (manager->owner() != this && !manager->lock(this)) {
        m_lockRetryTimer.start();
        return;
    }
    if (!manager->isReceptionStarted())
        manager->startReception(AnswerTimeoutMs);
}

void PaymentProtocol_ExecutiveChangeGiver::handleAnswerTimeout()
{
    // The change giver waits for the delivery's result: its silence is expected.
    if (m_vendStage != VendHeld) {
        if (m_device.operational() && ++m_silentTimeouts >= SilentTimeoutsLimit) {
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << "Change giver silent, taken as not operational";
            loseChangeGiver();
        }
        // A change giver that has not reported yet waits for this to start.
        if (!m_device.operational() && interfaceManager()) {
            if (interfaceManager()->owner() == this || interfaceManager()->lock(this))
                answer(executivechanger::s_pnak);
        }
    }
    listen();
}

void PaymentProtocol_ExecutiveChangeGiver::handleRxError()
{
    LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Reception error, listening again";
    listen();
}

void PaymentProtocol_ExecutiveChangeGiver::onExecutiveByteReceived(quint8 byte)
{
    bool claimed = false;
    // Only while Hi is allowed may a device take the line for Hi.
    if (m_hiProtocolEnabled) {
        // A const copy: the loop over the returned list would otherwise detach it, at every byte.
        QList<AbstractPaymentProtocol *> const extensions = extensionProtocols();
        for (AbstractPaymentProtocol *const extension : extensions) {
            if (extension->state() != -1 && extension->state() != extension->disabledState())
                continue;
            if (!extension->isMasterProtocolByteForMe(byte))
                continue;
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << Q_FUNC_INFO << "Extension protocol is claiming received data, switching to it";
            activateExtensionProtocol(extension->protocolType());
            postSetState(extensionProtocolActiveState(extension->protocolType()));
            claimed = true;
            break;
        }
    }
    // A frame that the filter recognised is consumed by the switch: the line is the extension's now.
    if (claimed)
        return;
    if (state() != disabledState())
        handleExecutiveByte(byte);
    InterfaceManager *const manager = interfaceManager();
    if (manager && manager->owner() == this && !manager->isReceptionStarted())
        manager->startReception(AnswerTimeoutMs);
}

void PaymentProtocol_ExecutiveChangeGiver::handleExecutiveByte(quint8 byte)
{
    if ((byte & executivechanger::s_peripheralMask) != executivechanger::s_changeGiverId) {
        LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "Byte for another peripheral" << byte;
        return;
    }
    m_silentTimeouts = 0;
    if (!(byte & executivechanger::s_commandFlag)) {
        handleDataByte(byte & 0x0F);
        return;
    }
    auto const code = static_cast<Executive::CmdCode>(byte & 0x0F);
    // Any other command shows that the change giver read the vend's result.
    if (code != Executive::CmdVend && code != Executive::CmdNegativeAcknowledge)
        m_vendAnswerUnread = false;
    switch (code) {
    case Executive::CmdStatus:
        answer(statusAnswer());
        break;
    case Executive::CmdCredit:
        answer(creditAnswer());
        break;
    case Executive::CmdVend:
        handleVendCommand();
        break;
    case Executive::CmdAcceptData:
        startBlock(BlockAccepted);
        answer(executivechanger::s_ack);
        break;
    case Executive::CmdAcceptSelection:
        startBlock(BlockSelection);
        answer(executivechanger::s_ack);
        break;
    case Executive::CmdDataSync:
        answer(executivechanger::s_ack);
        endBlock();
        break;
    case Executive::CmdNegativeAcknowledge:
        // The change giver could not read the last answer.
        if (m_hasAnswered)
            answer(m_lastAnswer);
        break;
    case Executive::CmdSwitchToHi: {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Got a switchToHi command from Hi device";
        if (m_hiProtocolEnabled && state() == StateWaitHiReadyToSwitch) {
            // Unheard, the acceptance leaves the device on Executive: Hi would hold a line nobody speaks Hi on.
            if (answer(executivechanger::s_switchAccepted))
                postSetState(StateHiExtensionActive);
        } else {
            answer(executivechanger::s_switchRefused);
        }
        break;
    }
    default:
        LogFormatter(LogLevel::Debug).log(Log::Payment)
            << Q_FUNC_INFO << Executive::cmdCodeToString(code) << "not answered";
        break;
    }
}

bool PaymentProtocol_ExecutiveChangeGiver::answer(quint8 byte)
{
    m_lastAnswer = byte;
    m_hasAnswered = true;
    return m_pTranslator->writeByte(byte);
}

bool PaymentProtocol_ExecutiveChangeGiver::vendNegotiating() const
{
    return m_vendStage == VendRequested || m_vendStage == VendOffered || m_vendStage == VendAccepted
        || m_vendStage == VendConcluded;
}

quint8 PaymentProtocol_ExecutiveChangeGiver::statusAnswer()
{
    if (m_switchToHiRequested && m_hiProtocolEnabled) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Sending a switch to hi request";
        if (state() != StateWaitHiReadyToSwitch)
            postSetState(StateWaitHiReadyToSwitch);
        return executivechanger::s_statusSwitchToHi;
    }
    if (!m_device.operational() && ++m_statusPollsUnheard >= StatusPollsBeforePnak) {
        m_statusPollsUnheard = 0;
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Asking the change giver for its data";
        return executivechanger::s_pnak;
    }
    if (m_creditResendPending)
        return askCreditAgain();
    m_offerOpen = false;
    // A status right after the offer: the change giver shows no price for the line.
    if (m_alignmentOffered)
        alignmentLineDone(-1);
    // A status right after the offer: the change giver did not take the vend.
    if (m_vendStage == VendOffered) {
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << "Vend request not covered by the change giver's credit";
        m_vendStage = VendRequested;
        m_device.emitNotEnoughCredit();
    }
    quint8 status = executivechanger::s_statusNothing;
    // The change giver asks for the price only when it holds credit: a free vend has it ask all the same.
    if (m_vendStage == VendRequested && m_vendByte == 0 && m_device.executiveType() == Payment::ExecutiveTypeStandard)
        status |= executivechanger::s_statusFreeVend;
    int const maximum = m_device.maximumCredit(-1);
    bool const full = maximum > 0 && m_device.credit(-1) >= maximum;
    if (full && !m_overMaximumLogged)
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Credit reached the maximum credit, inhibiting the change giver";
    m_overMaximumLogged = full;
    // An inhibited change giver would never come to the vend being agreed.
    if ((m_device.isInhibited() || full) && !vendNegotiating())
        status |= executivechanger::s_statusInhibited;
    return status;
}

quint8 PaymentProtocol_ExecutiveChangeGiver::creditAnswer()
{
    if (!m_device.operational()) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Asking the change giver for its data";
        return executivechanger::s_pnak;
    }
    if (m_creditResendPending)
        return askCreditAgain();
    // The change giver still owes the vend command of a line it charged during the alignment.
    if (m_refundOwed)
        return executivechanger::s_noVendRequest;
    if (m_alignmentPending && m_vendStage == VendNone)
        startAlignment();
    if (m_alignmentInProgress && m_vendStage == VendNone) {
        // Polled again without a price shown: it holds none for the line.
        if (m_alignmentOffered)
            alignmentLineDone(-1);
        if (!m_alignmentInProgress)
            return executivechanger::s_noVendRequest;
        m_alignmentOffered = true;
        m_creditAtOffer = m_device.credit(-1);
        int const line = m_alignmentLines.at(m_alignmentIndex);
        LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "Offering the price line" << line;
        m_offerOpen = true;
        return quint8(line);
    }
    if (m_vendStage != VendRequested && m_vendStage != VendOffered)
        return executivechanger::s_noVendRequest;
    m_creditAtOffer = m_device.credit(-1);
    m_vendStage = VendOffered;
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "Offering the vend request" << m_vendByte;
    m_offerOpen = true;
    return m_vendByte;
}

quint8 PaymentProtocol_ExecutiveChangeGiver::askCreditAgain()
{
    m_creditResendPending = false;
    m_creditResendAsked = true;
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "Asking the change giver for its credit again";
    return executivechanger::s_pnak;
}

void PaymentProtocol_ExecutiveChangeGiver::handleVendCommand()
{
    if (m_refundOwed) {
        m_refundOwed = false;
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << "Charged without a vend of the machine, answering a failure";
        answer(executivechanger::s_vendFailure);
        return;
    }
    switch (m_vendStage) {
    case VendOffered: {
        // Charged without its new credit reported first.
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Vend request approved by the change giver";
        m_vendStage = VendHeld;
        int const price = Payment::convertDecimalPlaces(m_vendPrice, m_vendDecimals, m_device.decimals());
        m_device.setCredit(qMax(0, m_creditAtOffer - price), m_device.decimals(), true);
        m_device.emitVendRequestResult(m_vendPrice, true);
        break;
    }
    case VendAccepted:
        m_vendStage = VendHeld;
        break;
    case VendConcluded:
        finishVend(m_vendResult);
        m_vendStage = m_deliveryEnded ? VendNone : VendAnswered;
        break;
    case VendHeld:
        LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "The delivery's result is still awaited";
        break;
    default:
        // The change giver missed the result (its line was down): a failure now would pay a delivered vend back.
        if (m_vendAnswerUnread) {
            LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Vend command repeated, answering again";
            answer(m_vendAnswer);
            break;
        }
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Vend command without a vend request, answering a failure";
        answer(executivechanger::s_vendFailure);
        break;
    }
}

void PaymentProtocol_ExecutiveChangeGiver::finishVend(bool success)
{
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << (success ? "Reporting a vend success" : "Reporting a vend failure");
    m_vendAnswer = success ? executivechanger::s_vendSuccess : executivechanger::s_vendFailure;
    m_vendAnswerUnread = true;
    answer(m_vendAnswer);
}

void PaymentProtocol_ExecutiveChangeGiver::startBlock(int kind)
{
    if (m_block != BlockNone)
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Data block interrupted, dropping" << m_nibbles.size() << "nibbles";
    m_block = kind;
    m_nibbles.clear();
}

void PaymentProtocol_ExecutiveChangeGiver::handleDataByte(quint8 nibble)
{
    if (m_block == BlockNone) {
        LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "Data byte outside a block";
    } else if (m_nibbles.size() >= MaxBlockNibbles) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Data block too long, dropping it";
        m_block = BlockNone;
        m_nibbles.clear();
    } else {
        m_nibbles << nibble;
    }
    answer(executivechanger::s_ack);
}

void PaymentProtocol_ExecutiveChangeGiver::endBlock()
{
    int const kind = m_block;
    m_block = BlockNone;
    if (kind == BlockAccepted)
        decodeAcceptedData();
    else if (kind == BlockSelection)
        decodeSelection();
    m_nibbles.clear();
}

void PaymentProtocol_ExecutiveChangeGiver::decodeAcceptedData()
{
    if (m_nibbles.size() != 8) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Accepted data count is" << m_nibbles.size();
        return;
    }
    int const value = m_nibbles.at(0) | m_nibbles.at(1) << 4 | m_nibbles.at(2) << 8 | m_nibbles.at(3) << 12;
    int const scalingFactor = m_nibbles.at(4) | m_nibbles.at(5) << 4;
    int decimals = -1;
    switch (m_nibbles.at(6)) {
    case 1:
        decimals = 0;
        break;
    case 2:
        decimals = 1;
        break;
    case 4:
        decimals = 2;
        break;
    case 8:
        decimals = 3;
        break;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Unexpected value for decimal position !";
        return;
    }
    if (scalingFactor == 0) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Got invalid scaling factor 0, dropping";
        return;
    }
    int const flags = m_nibbles.at(7);
    int const amount = value * scalingFactor;
    int const creditAtOffer = Payment::convertDecimalPlaces(m_creditAtOffer, m_device.decimals(), decimals);

    bool const resent = m_creditResendAsked;
    m_creditResendAsked = false;
    // Once the change giver shows prices, a zero block that answers no offer either ends a display (its credit is
    // the last one reported) or reports the credit spent down to 0, at any time after the display: while the
    // machine holds credit, the change giver is asked for its credit again and the block is not read.
    if (value == 0 && m_priceShown && !m_offerOpen && !resent && m_device.credit(-1) != 0) {
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << "Zero block after a price display, asking the change giver for its credit again";
        m_creditResendPending = true;
        return;
    }
    bool const offerAnswered = m_offerOpen;
    m_offerOpen = false;
    // The answer to an offer the machine has withdrawn meanwhile.
    if (offerAnswered && !m_alignmentOffered && m_vendStage != VendOffered) {
        if (amount > creditAtOffer) {
            m_priceShown = true;
        } else {
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << "Withdrawn vend charged by the change giver, its vend command gets a failure";
            m_refundOwed = true;
        }
        return;
    }
    if (m_alignmentOffered) {
        m_alignmentOffered = false;
        if (amount > creditAtOffer) {
            // The change giver shows the line's price; the block is no credit.
            m_priceShown = true;
            alignmentLineDone(Payment::convertDecimalPlaces(amount, decimals, m_device.decimals()));
        } else {
            // Covered by the credit, the line was charged as a vend; its vend command gets a failure.
            m_refundOwed = true;
            alignmentLineDone(Payment::convertDecimalPlaces(creditAtOffer - amount, decimals, m_device.decimals()));
        }
        return;
    }

    // The change giver shows the price of a vend its credit does not cover.
    if (m_vendStage == VendOffered && amount > creditAtOffer) {
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << "Change giver shows the price" << amount << "of line" << m_vendLine;
        if (m_device.executiveType() != Payment::ExecutiveTypeStandard)
            m_linePrices.insert(m_vendLine, Payment::convertDecimalPlaces(amount, decimals, m_device.decimals()));
        m_priceShown = true;
        m_vendStage = VendRequested;
        m_device.emitNotEnoughCredit();
        return;
    }
    m_device.setDecimals(decimals);
    m_device.setCredit(amount, decimals, true);
    m_device.setExactChangeMode(flags & 0x01);
    m_device.setScalingFactor(scalingFactor);
    if (m_device.executiveType() == Payment::ExecutiveTypeFAS) {
        m_device.setCashlessKeyInserted(flags & 0x08);
        m_device.setCashlessKeyWithBonus(flags & 0x04);
        m_device.modifiedPrices = (flags & 0x02) != 0;
    }
    if (!m_device.operational()) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Change giver operational";
        m_device.setOperational(true);
    }
    m_statusPollsUnheard = 0;
    if (m_vendStage == VendOffered) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Vend request approved by the change giver";
        m_vendStage = VendAccepted;
        m_device.emitVendRequestResult(m_vendPrice, true);
    }
    if (m_device.modifiedPrices) {
        m_device.modifiedPrices = false;
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << "Modified prices flag is set, restarting alignment";
        requestAlignment();
    }
}

void PaymentProtocol_ExecutiveChangeGiver::decodeSelection()
{
    int const size = m_nibbles.size();
    int const count = size >= 8 ? m_nibbles.at(6) | m_nibbles.at(7) << 4 : -1;
    if (count < 0 || size != 8 + 8 * count) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Accept selection data count is" << size;
        return;
    }
    Executive::RemoteSelection selection;
    selection.productId = executivechanger::wordAt(m_nibbles, 2);
    for (int k = 0; k < count; ++k)
        selection.customisations.insert(quint16(executivechanger::wordAt(m_nibbles, 8 + 8 * k)),
            quint16(executivechanger::wordAt(m_nibbles, 12 + 8 * k)));
    // A selection made on the peripheral while the machine vends would start a second vend.
    if (m_vendStage != VendNone || m_refundOwed) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Remote selection refused while a vend is in progress, product" << selection.productId;
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Remote selection of product" << selection.productId;
    emit remoteSelection(selection);
}

AbstractPaymentDevice *PaymentProtocol_ExecutiveChangeGiver::abstractDevice() const { return &m_device; }

bool PaymentProtocol_ExecutiveChangeGiver::isOperational() const { return m_device.operational(); }

bool PaymentProtocol_ExecutiveChangeGiver::isAlignmentEnabled() const
{
    return m_device.executiveType() != Payment::ExecutiveTypeStandard
        && m_device.alignmentMode() != Payment::ExecutiveAlignmentDisabled;
}

int PaymentProtocol_ExecutiveChangeGiver::priceForLine(int line) const { return m_linePrices.value(line, 0); }

bool PaymentProtocol_ExecutiveChangeGiver::requestAlignment()
{
    // Asked at every change of the displayed lines, whatever the change giver.
    if (!isAlignmentEnabled()) {
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << Q_FUNC_INFO << "Price alignment refused, not enabled for this change giver";
        return false;
    }
    if (m_lines.isEmpty()) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "No price line to align";
        return false;
    }
    if (m_alignmentInProgress) {
        // The lines already read may be stale: the pass starts over once the offered line is answered.
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Price alignment restarted";
        if (!m_lines.isEmpty())
            m_alignmentLines = m_lines;
        m_alignmentIndex = 0;
        m_alignmentPriced = 0;
        m_alignmentStale = m_alignmentOffered;
        return true;
    }
    // Starts at the change giver's next credit command without a vend in progress.
    if (!m_alignmentPending)
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Price alignment requested";
    m_alignmentPending = true;
    return true;
}

void PaymentProtocol_ExecutiveChangeGiver::startAlignment()
{
    m_alignmentPending = false;
    if (m_lines.isEmpty()) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "No price line to align";
        return;
    }
    m_alignmentLines = m_lines;
    m_alignmentIndex = 0;
    m_alignmentPriced = 0;
    m_alignmentOffered = false;
    m_alignmentInProgress = true;
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Price alignment started for" << m_alignmentLines.size() << "lines";
    m_device.emitAlignmentEvent(Payment::ExecutiveAlignmentEventStarted, 0, 0, 0, m_device.decimals());
}

void PaymentProtocol_ExecutiveChangeGiver::alignmentLineDone(int price)
{
    m_alignmentOffered = false;
    // Restarted while a line was on offer: that answer belongs to the old pass.
    if (m_alignmentStale) {
        m_alignmentStale = false;
        return;
    }
    int const line = m_alignmentLines.at(m_alignmentIndex);
    ++m_alignmentIndex;
    int const lines = m_alignmentLines.size();
    int const done = m_alignmentIndex;
    if (price >= 0) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Price" << price << "for line" << line;
        m_linePrices.insert(line, price);
        ++m_alignmentPriced;
        m_device.emitAlignmentEvent(
            Payment::ExecutiveAlignmentEventLine, done * 100 / lines, line, price, m_device.decimals());
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "No price shown for line" << line;
        m_linePrices.remove(line);
    }
    if (m_alignmentIndex >= m_alignmentLines.size())
        finishAlignment(m_alignmentPriced == lines);
}

void PaymentProtocol_ExecutiveChangeGiver::finishAlignment(bool success)
{
    m_alignmentInProgress = false;
    m_alignmentOffered = false;
    m_alignmentStale = false;
    LogFormatter(success ? LogLevel::Info : LogLevel::Warning).log(Log::Payment)
        << Q_FUNC_INFO << (success ? "Price alignment finished" : "Price alignment failed");
    m_device.emitAlignmentEvent(
        success ? Payment::ExecutiveAlignmentEventSuccess : Payment::ExecutiveAlignmentEventFailure, 100, 0, 0,
        m_device.decimals());
}

void PaymentProtocol_ExecutiveChangeGiver::setExecutiveLines(QList<int> lines)
{
    m_lines.clear();
    for (int const line : qAsConst(lines)) {
        if (line < Executive::MinLine || line > Executive::MaxLine) {
            LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Invalid Executive line" << line;
            continue;
        }
        if (!m_lines.contains(line))
            m_lines << line;
    }
}

bool PaymentProtocol_ExecutiveChangeGiver::sendVendRequest(int price, int executiveLine, int decimals, int)
{
    if (!m_device.operational()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Vend request refused, the change giver is not operational";
        return false;
    }
    if (m_vendStage != VendNone) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Vend request refused, another vend is in progress";
        return false;
    }
    if (m_alignmentInProgress || m_refundOwed) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Vend request refused, a price alignment is in progress";
        return false;
    }
    int vendByte = 0;
    if (m_device.executiveType() == Payment::ExecutiveTypeStandard) {
        int const devicePrice = Payment::convertDecimalPlaces(price, decimals, m_device.decimals());
        int const scalingFactor = m_device.scalingFactor();
        // The change giver charges the byte times its scaling factor: anything else would charge another price.
        if (price < 0 || devicePrice % scalingFactor != 0
            || devicePrice / scalingFactor > executivechanger::s_maxVendByte) {
            LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Vend request refused, price" << price
                                                              << "not payable with scaling factor" << scalingFactor;
            return false;
        }
        vendByte = devicePrice / scalingFactor;
    } else {
        if (executiveLine < Executive::MinLine || executiveLine > executivechanger::s_maxVendByte) {
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << "Vend request refused, invalid Executive line" << executiveLine;
            return false;
        }
        vendByte = executiveLine;
    }
    m_vendPrice = price;
    m_vendDecimals = decimals;
    m_vendLine = executiveLine;
    m_vendByte = quint8(vendByte);
    m_vendStage = VendRequested;
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Vend request queued, price" << price << "line" << executiveLine;
    return true;
}

void PaymentProtocol_ExecutiveChangeGiver::loseChangeGiver()
{
    m_silentTimeouts = 0;
    m_block = BlockNone;
    m_nibbles.clear();
    m_device.setOperational(false);
    if (m_vendStage == VendRequested || m_vendStage == VendOffered)
        dropVendRequest("Change giver lost, vend request dropped");
    else if (m_vendStage != VendNone)
        m_vendStage = VendNone;
    m_refundOwed = false;
    m_offerOpen = false;
    m_priceShown = false;
    m_creditResendPending = false;
    m_creditResendAsked = false;
    if (m_alignmentInProgress)
        finishAlignment(false);
}

void PaymentProtocol_ExecutiveChangeGiver::dropVendRequest(char const *why)
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << why;
    m_vendStage = VendNone;
    m_device.emitVendRequestResult(m_vendPrice, false);
}

void PaymentProtocol_ExecutiveChangeGiver::abortPendingVend()
{
    switch (m_vendStage) {
    case VendRequested:
    case VendOffered:
        dropVendRequest("Pending vend request aborted");
        break;
    case VendAccepted:
        // Already charged: the vend command gets a failure, so the change giver pays the price back.
        m_vendResult = false;
        m_deliveryEnded = true;
        m_vendStage = VendConcluded;
        break;
    case VendHeld:
        finishVend(false);
        m_vendStage = VendNone;
        break;
    default:
        LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "No pending vend request";
        break;
    }
}

void PaymentProtocol_ExecutiveChangeGiver::setIsHiProtocolEnabled(bool enabled) { m_hiProtocolEnabled = enabled; }

void PaymentProtocol_ExecutiveChangeGiver::onManagerSwitchToHiRequest()
{
    if (state() != StateHiExtensionActive) {
        m_switchToHiRequested = true;
        return;
    }
    // The device may already be past its last status of this exchange: the file would wait for a switch that
    // nobody asks for. Looked at again when Hi hands the line back.
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "Switch to Hi asked while Hi holds the line, kept for its hand-back";
    m_switchToHiDeferred = true;
}

void PaymentProtocol_ExecutiveChangeGiver::onDeliverySuccessDelayed()
{
    switch (m_vendStage) {
    case VendHeld:
        // The change giver pays the change out now.
        finishVend(true);
        m_vendStage = VendAnswered;
        break;
    case VendAccepted:
        m_vendResult = true;
        m_deliveryEnded = false;
        m_vendStage = VendConcluded;
        break;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "No vend waits for its result";
        break;
    }
}

void PaymentProtocol_ExecutiveChangeGiver::onDeliveryFinished(bool success)
{
    switch (m_vendStage) {
    case VendHeld:
        finishVend(success);
        m_vendStage = VendNone;
        break;
    case VendAnswered:
        m_vendStage = VendNone;
        break;
    case VendAccepted:
        m_vendResult = success;
        m_deliveryEnded = true;
        m_vendStage = VendConcluded;
        break;
    case VendConcluded:
        // Told a success at the start already.
        m_deliveryEnded = true;
        break;
    case VendRequested:
    case VendOffered:
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Delivery finished before the change giver took the vend, dropping the request";
        m_vendStage = VendNone;
        break;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "No vend waits for its result";
        break;
    }
}

void PaymentProtocol_ExecutiveChangeGiver::onExitHiProtocol()
{
    deActivateExtensionProtocol(Payment::ProtocolTypeHi);
    // A file staged during the exchange that the device did not read asks for the next one.
    if (m_switchToHiDeferred) {
        m_switchToHiDeferred = false;
        if (!m_pHiProtocol->txFile().isEmpty()) {
            LogFormatter(LogLevel::Info).log(Log::Payment)
                << Q_FUNC_INFO << "File staged during the Hi exchange not read, asking for a switch again";
            m_switchToHiRequested = true;
        }
    }
    // Stopped meanwhile: the line stays with the general protocol now in use.
    if (state() == StateStopped) {
        disconnectFromInterfaceManager();
        return;
    }
    InterfaceManager *const manager = interfaceManager();
    if (manager) {
        if (manager->owner() == this || manager->lock(this)) {
            manager->flush();
            if (!manager->isReceptionStarted())
                manager->startReception(AnswerTimeoutMs);
        }
    }
    postSetState(StateWaitCommand);
}
