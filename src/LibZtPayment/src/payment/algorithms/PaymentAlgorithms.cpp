/*
 * Implements the payment kinds as variations on the base class, differing in who authorises, when
 * the price is charged and what happens to leftover credit. Single and multi vend keep the base
 * authorisation and work through its hooks, while kinds that override deliveryFinished bypass the
 * base handling, including its failure flag, unless they set it themselves. Whatever a kind locks
 * when it starts, with the inhibit and delivery flags of the payment, it releases in its later
 * steps. State lasting over several deliveries sits in m_flag, m_cashedInAtStart and
 * m_changeGiven, and is reset when the sequence ends or a new one starts.
 */
#include "payment/algorithms/PaymentAlgorithms.h"

#include "payment/Payment.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/protocol/ccicsi/PaymentProtocol_CciCsiDevice.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"

#include "LogFormatter.h"

#include <QTimer>

// ---- Single vend ----

PaymentAlgorithmSingleVend::PaymentAlgorithmSingleVend(Payment *payment)
    : AbstractPaymentAlgorithm(AlgorithmSingleVend, payment)
{
}

void PaymentAlgorithmSingleVend::onDeliveryStarted()
{
    if (!m_immediateChange)
        return;
    // Charging comes first so that only the remainder is left as change: credit 200 and price 150
    // leave 50.
    chargeAtStart();
    // Within a jug more cups may follow that need the credit, so the change waits for
    // onAllDeliveryFinished.
    if (!m_isInJug) {
        m_pPayment->giveChange(false);
        m_changeGiven = true;
    }
    m_cashedInAtStart = true;
}

void PaymentAlgorithmSingleVend::onDeliveryFinished(bool bSuccess)
{
    // A vend charged at its start is not charged or reported a second time.
    if (!m_cashedInAtStart)
        finishPaidDelivery(bSuccess);
    m_pPayment->setInhibited(false);
    m_pPayment->setDeliveryInProgress(false);
}

void PaymentAlgorithmSingleVend::onAllDeliveryFinished()
{
    // The flags are cleared before giveChange, so the object is ready for the next vend even if
    // the change result comes back during that call.
    bool const changeGiven = m_changeGiven;
    m_changeGiven = false;
    m_cashedInAtStart = false;
    if (!changeGiven)
        m_pPayment->giveChange(false);
}

// The session closes only after the change has been dealt with, whatever amount was paid out.
void PaymentAlgorithmSingleVend::onChangeGiven(int, int) { m_pPayment->initiateCloseVendSession(); }

// ---- Multi vend ----

PaymentAlgorithmMultiVend::PaymentAlgorithmMultiVend(Payment *payment)
    : AbstractPaymentAlgorithm(AlgorithmMultiVend, payment)
{
}

void PaymentAlgorithmMultiVend::onDeliveryStarted()
{
    if (!m_immediateChange)
        return;
    chargeAtStart();
    m_cashedInAtStart = true;
}

void PaymentAlgorithmMultiVend::onDeliveryFinished(bool bSuccess)
{
    if (!m_cashedInAtStart)
        finishPaidDelivery(bSuccess);
    // Cleared after each delivery, so that the next one in the same session is charged on its own.
    m_cashedInAtStart = false;
    m_pPayment->setDeliveryInProgress(false);
    m_pPayment->setInhibited(false);
}

void PaymentAlgorithmMultiVend::onAllDeliveryFinished()
{
    // No change is paid here: remaining cash credit stays available for another vend, and the
    // timer is started only if there is such credit and overpay reset is on.
    if (m_pPayment->cashCredit() > 0 && m_pPayment->overpayReset())
        m_pPayment->startOverpayTimer();
}

// ---- Escrow ----

PaymentAlgorithmEscrow::PaymentAlgorithmEscrow(Payment *payment)
    : AbstractPaymentAlgorithm(AlgorithmEscrow, payment)
{
}

// An escrow request dispenses nothing, so this step is where the credit is returned. With an
// obligation to buy and no vend made yet, the request is dropped; after one vend, or without the
// obligation, the change is paid. The payment stays inhibited until onChangeGiven.
void PaymentAlgorithmEscrow::deliveryFinished(bool)
{
    if (m_pPayment->vendCount() > 0 || !m_pPayment->obligationToBuy()) {
        m_pPayment->setInhibited(true);
        m_pPayment->setDeliveryInProgress(true);
        m_pPayment->giveChange(false);
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Payment) << "Refusing escrow since obligation to buy is set";
    m_pPayment->clearEscrowRequest();
}

void PaymentAlgorithmEscrow::onChangeGiven(int, int)
{
    m_pPayment->setInhibited(false);
    m_pPayment->setDeliveryInProgress(false);
    m_pPayment->initiateCloseVendSession();
    m_pPayment->clearEscrowRequest();
}

// ---- Value token ----

PaymentAlgorithmValueTokenVend::PaymentAlgorithmValueTokenVend(Payment *payment)
    : AbstractPaymentAlgorithm(AlgorithmValueTokenVend, payment)
{
}

void PaymentAlgorithmValueTokenVend::preAuthorizeVend(int price, int executiveLine, int productId)
{
    // Starts as true and stays so only while deliveries succeed; it later decides whether the
    // token is used up.
    m_flag = true;
    m_pPayment->setDeliveryInProgress(true);
    storeVend(price, executiveLine, productId);
    answerLater(true);
}

void PaymentAlgorithmValueTokenVend::onDeliveryFinished(bool bSuccess)
{
    m_flag = m_flag && bSuccess;
    m_pPayment->setDeliveryInProgress(false);
    if (m_pPayment->vendMode() == Payment::VendModeValueToken && (m_flag || m_immediateChange)) {
        // Token credit above the price is not paid out. A credit of 100 for a price of 80 reports
        // 20 as lost.
        int const lost = m_pPayment->credit() - m_pPayment->preAuthorizedPrice();
        if (lost > 0)
            m_pPayment->emitPaymentEvent(Payment::PaymentEventTokenValueLost, Payment::tokenDeviceName, lost);
    }
    if (bSuccess)
        sendCashsaleCommand();
}

void PaymentAlgorithmValueTokenVend::onAllDeliveryFinished()
{
    // After a failed delivery without immediate change the token credit is kept, so the customer
    // can choose again.
    if (m_flag || m_immediateChange) {
        m_pPayment->resetValueTokenCredit();
        m_pPayment->setFreeVendToken(false);
        m_pPayment->setFreeVendTokenType(Token::TokenTypeNone);
    }
    m_pPayment->setInhibited(false);
}

// ---- Cashless jug ----

PaymentAlgorithmMdbCashlessJug::PaymentAlgorithmMdbCashlessJug(Payment *payment)
    : AbstractPaymentAlgorithm(AlgorithmMdbCashlessJug, payment)
{
}

// The price of one cup is stored in the place of the executive line, so executiveLine() returns
// singlePrice for this kind. The reader is asked once, for the full price.
void PaymentAlgorithmMdbCashlessJug::preAuthorizeVend(int fullPrice, int singlePrice, int productId)
{
    static char const *const signature = "virtual void PaymentAlgorithmMdbCashlessJug::preAuthorizeVend(int, int, int)";
    storeVend(fullPrice, singlePrice, productId);
    m_pPayment->storeVendDevices();
    m_pPayment->setDeliveryInProgress(true);
    // The cups after the first of an authorised jug.
    if (m_flag) {
        answerLater(true);
        return;
    }
    auto *const reader = qobject_cast<CashlessDevice *>(m_pPayment->primaryVendDevice());
    if (!reader) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << signature << "Got a PaymentAlgorithmCashlessJug selection without a cashLess device.";
    } else if (reader->isCashlessSessionStarted() || reader->hasCapability(AbstractPaymentDevice::CapabilityAlwaysIdle)) {
        PaymentProtocol_Cashless *const protocol = m_pPayment->cashlessProtocolForDevice(reader);
        int const decimals = m_pPayment->decimals();
        bool const sent = protocol
            && Payment::callOnThreadOf<bool>(
                protocol, [=] { return protocol->sendVendRequest(fullPrice, decimals, productId); });
        if (sent)
            return;
        LogFormatter(LogLevel::Warning).log(Log::Payment) << signature << "Failed in sendVendRequest !";
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << signature << "Vend device is cashless, but no session opened and alwaysIdle not supported !";
    }
    answerLater(false);
}

void PaymentAlgorithmMdbCashlessJug::onDeliveryStarted()
{
    // The first cup settles the whole jug with the reader. Later cups find m_flag set and must not
    // charge again.
    if (m_flag)
        return;
    onCashlessDeliverySuccess(true);
    cashInVend();
    m_flag = true;
}

// The inhibition is left in place between cups and lifted after the last one.
void PaymentAlgorithmMdbCashlessJug::onDeliveryFinished(bool) { m_pPayment->setDeliveryInProgress(false); }

void PaymentAlgorithmMdbCashlessJug::onAllDeliveryFinished()
{
    // Without this reset the next jug would be approved without asking the reader.
    m_flag = false;
    m_pPayment->setInhibited(false);
}

// ---- External vend ----

PaymentAlgorithmExternal::PaymentAlgorithmExternal(Payment *payment)
    : AbstractPaymentAlgorithm(AlgorithmExternal, payment)
{
}

void PaymentAlgorithmExternal::preAuthorizeVend(int price, int executiveLine, int productId)
{
    storeVend(price, executiveLine, productId);
    // The decision lies with whoever handles this signal. No answer is given until
    // onExternalVendAnswer is called, and delivery counts as in progress only after a yes.
    emit externalVendRequest();
}

void PaymentAlgorithmExternal::onExternalVendAnswer(bool answer)
{
    if (answer)
        m_pPayment->setDeliveryInProgress(true);
    answerLater(answer);
}

void PaymentAlgorithmExternal::deliveryFinished(bool)
{
    // Nothing is charged and no reader is told, since the payment is settled outside.
    m_pPayment->setInhibited(false);
    m_pPayment->setDeliveryInProgress(false);
}

// ---- Free vend ----

PaymentAlgorithmFreeVend::PaymentAlgorithmFreeVend(Payment *payment)
    : AbstractPaymentAlgorithm(AlgorithmFreeVend, payment)
{
}

void PaymentAlgorithmFreeVend::preAuthorizeVend(int price, int executiveLine, int productId)
{
    m_pPayment->setDeliveryInProgress(true);
    storeVend(price, executiveLine, productId);
    if (m_pPayment->generalProtocol() == Payment::GeneralProtocolCciCsi) {
        if (PaymentProtocol_CciCsiDevice *const protocol = m_pPayment->cciCsiDeviceProtocol()) {
            // With the CCI protocol present the request goes there and the immediate approval
            // below is skipped.
            Payment::callOnThreadOf<bool>(protocol, [=] { return protocol->requestVend(productId, false); });
            return;
        }
    }
    answerLater(true);
}

void PaymentAlgorithmFreeVend::deliveryFinished(bool bSuccess)
{
    m_deliveryFailed = !bSuccess;
    m_pPayment->setInhibited(false);
    m_pPayment->setDeliveryInProgress(false);
    if (bSuccess)
        sendCashsaleCommand();
}

// Unlike the base version, this does not inhibit the payment, as no credit is used by the vend.
void PaymentAlgorithmFreeVend::emitPreAuthorizeVendFinishedTrue() { emit preAuthorizeVendFinished(true); }

void PaymentAlgorithmFreeVend::emitPreAuthorizeVendFinishedFalse()
{
    m_pPayment->setDeliveryInProgress(false);
    emit preAuthorizeVendFinished(false);
}

// ---- Test vend ----

PaymentAlgorithmTestVend::PaymentAlgorithmTestVend(Payment *payment)
    : AbstractPaymentAlgorithm(AlgorithmTestVend, payment)
{
}

void PaymentAlgorithmTestVend::preAuthorizeVend(int price, int executiveLine, int productId)
{
    m_pPayment->setDeliveryInProgress(true);
    storeVend(price, executiveLine, productId);
    // The caller of a single test vend dispenses directly.
    if (!m_pPayment->testVendSingleVend())
        QTimer::singleShot(0, this, [this] { AbstractPaymentAlgorithm::emitPreAuthorizeVendFinishedTrue(); });
}

void PaymentAlgorithmTestVend::deliveryFinished(bool bSuccess)
{
    m_deliveryFailed = !bSuccess;
    m_pPayment->setDeliveryInProgress(false);
    // The cash sale has to precede the resets below: sendCashsaleCommand reads the test flags, and
    // with them cleared it would treat this as a paid vend.
    if (bSuccess)
        sendCashsaleCommand();
    m_pPayment->setTestVendSingleVend(false);
    m_pPayment->setTestVend(false);
}

// ---- CCI vend ----

PaymentAlgorithmCciVend::PaymentAlgorithmCciVend(Payment *payment)
    : AbstractPaymentAlgorithm(AlgorithmCciVend, payment)
{
}

void PaymentAlgorithmCciVend::preAuthorizeVend(int price, int executiveLine, int productId)
{
    m_pPayment->setDeliveryInProgress(true);
    storeVend(price, executiveLine, productId);
    PaymentProtocol_CciCsiDevice *const protocol = m_pPayment->cciCsiDeviceProtocol();
    // Read before the request, because deliveryFinished clears this flag.
    bool const testVend = m_pPayment->testVendSingleVend();
    bool const sent
        = protocol && Payment::callOnThreadOf<bool>(protocol, [=] { return protocol->requestVend(productId, testVend); });
    // Without the protocol no inquiry answer can come: refused at once.
    if (!sent)
        answerLater(false);
}

void PaymentAlgorithmCciVend::onCciInquiryResultReceived(bool success)
{
    // An approval is signalled directly and leaves the inhibition as it is; a refusal first ends
    // the delivery state set at the request.
    if (success)
        emit preAuthorizeVendFinished(true);
    else
        emitPreAuthorizeVendFinishedFalse();
}

void PaymentAlgorithmCciVend::emitPreAuthorizeVendFinishedFalse()
{
    m_pPayment->setDeliveryInProgress(false);
    emit preAuthorizeVendFinished(false);
}

void PaymentAlgorithmCciVend::deliveryFinished(bool bSuccess)
{
    // No credit is charged and no cash sale is sent for this kind.
    m_deliveryFailed = !bSuccess;
    m_pPayment->setDeliveryInProgress(false);
    m_pPayment->setTestVendSingleVend(false);
    m_pPayment->setTestVend(false);
}
