/*
 * Carries a vend from authorisation to charging, as the common base for the payment kinds.
 * preAuthorizeVend stores the vend and either queues an answer or sends a request to a reader or
 * the Executive changer, whose result comes back through the matching result slot. Both ways end
 * in the two emit slots, which set the payment's inhibit and delivery state before signalling.
 * After that, subclasses decide through the delivery hooks when to call chargeAtStart or
 * finishPaidDelivery. Charging works on the stored price, so it has to happen before
 * allDeliveryFinished sets that to 0.
 */
#include "payment/algorithms/AbstractPaymentAlgorithm.h"

#include "payment/Payment.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"
#include "payment/protocol/mdb/PaymentProtocol_BillValidator.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"
#include "payment/protocol/mdb/PaymentProtocol_ChangeGiver.h"

#include "LogFormatter.h"

#include <QTimer>

namespace {
char const *const s_preAuthorizeSignature = "virtual void AbstractPaymentAlgorithm::preAuthorizeVend(int, int, int)";
} // namespace

AbstractPaymentAlgorithm::AbstractPaymentAlgorithm(int algorithmType, Payment *payment)
    : QObject(payment)
    , m_algorithmType(algorithmType)
    , m_pPayment(payment)
{
}

void AbstractPaymentAlgorithm::storeVend(int price, int executiveLine, int productId)
{
    m_deliveryFailed = false;
    m_price = price;
    m_executiveLine = executiveLine;
    m_productId = productId;
}

void AbstractPaymentAlgorithm::answerLater(bool result)
{
    // The zero timer runs the slot after the caller has returned to the event loop. The slots are
    // virtual, so a subclass override is the one that runs, and a pending answer is dropped if
    // this object is destroyed first.
    if (result)
        QTimer::singleShot(0, this, &AbstractPaymentAlgorithm::emitPreAuthorizeVendFinishedTrue);
    else
        QTimer::singleShot(0, this, &AbstractPaymentAlgorithm::emitPreAuthorizeVendFinishedFalse);
}

// Each path must lead to one answer. A return right after a successful send leaves it to the
// result slot; a break out of the switch falls through to the refusal at the end. A new case has
// to keep to this, or the caller would get two answers or wait for one that never comes.
void AbstractPaymentAlgorithm::preAuthorizeVend(int price, int executiveLine, int productId)
{
    storeVend(price, executiveLine, productId);
    m_pPayment->storeVendDevices();
    m_pPayment->setDeliveryInProgress(true);

    // The parallel validator's credit was already compared with the price.
    if (m_pPayment->isVendDevice(m_pPayment->parallelCoinValidatorDevice())) {
        answerLater(true);
        return;
    }
    switch (m_pPayment->generalProtocol()) {
    case Payment::GeneralProtocolMdb: {
        auto *const reader = qobject_cast<CashlessDevice *>(m_pPayment->primaryVendDevice());
        // Without a cashless reader as the primary device there is nobody to ask, and a price of 0
        // needs no authorisation even when a reader is primary.
        if (!reader || price < 1) {
            answerLater(true);
            return;
        }
        // A request needs an open session unless the reader can take one while idle or supports
        // remote vend.
        if (reader->isCashlessSessionStarted() || reader->hasCapability(AbstractPaymentDevice::CapabilityAlwaysIdle)
            || reader->hasCapability(AbstractPaymentDevice::CapabilityRemoteVend)) {
            ChangeGiverDevice *const changer = m_pPayment->changeGiverDevice();
            // The changer is blocked before the request goes out, so no coins come in while the
            // reader decides. It is released here only if sending fails; after a successful send
            // the emit slots set the inhibition of the whole payment.
            if (changer)
                changer->setInhibited(true);
            PaymentProtocol_Cashless *const protocol = m_pPayment->cashlessProtocolForDevice(reader);
            int const decimals = m_pPayment->decimals();
            // True means only that the request was handed over, not that the vend is approved. A
            // missing protocol counts as a failed send.
            bool const sent = protocol
                && Payment::callOnThreadOf<bool>(
                    protocol, [=] { return protocol->sendVendRequest(price, decimals, productId); });
            if (sent)
                return;
            if (changer)
                changer->setInhibited(false);
            LogFormatter(LogLevel::Warning).log(Log::Payment) << s_preAuthorizeSignature << "Failed in sendVendRequest !";
        } else {
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << s_preAuthorizeSignature << "Vend device is cashless, but no session opened and alwaysIdle not supported !";
        }
        break;
    }
    case Payment::GeneralProtocolExe: {
        PaymentProtocol_ExecutiveChangeGiver *const protocol = m_pPayment->executiveChangeGiverProtocol();
        int const decimals = m_pPayment->decimals();
        // Unlike the MDB branch, this asks for a price of 0 too, and the product is identified by
        // its line instead of the product id.
        bool const sent = protocol
            && Payment::callOnThreadOf<bool>(
                protocol, [=] { return protocol->sendVendRequest(price, executiveLine, decimals, 0); });
        if (sent)
            return;
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << s_preAuthorizeSignature << "Failed sending vend request to executiveprotocol !";
        break;
    }
    case Payment::GeneralProtocolNone: {
        // A vend covered by the parallel validator was answered further up, so only a price of 0
        // can pass here. With price 0 and a validator credit of 50 the vend is still refused,
        // because that credit belongs to a device outside the vend.
        if (price != 0) {
            LogFormatter(LogLevel::Error).log(Log::Payment)
                << "Trying to do a vend with non-zero price but validator has no credit";
            break;
        }
        ParallelCoinValidatorDevice *const validator = m_pPayment->parallelCoinValidatorDevice();
        if (validator && validator->credit() > 0) {
            LogFormatter(LogLevel::Error).log(Log::Payment)
                << "Coin validator has non-zero credit but is not part of vendDevices()";
            break;
        }
        answerLater(true);
        return;
    }
    default:
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << s_preAuthorizeSignature << "Unsupported payment protocol" << int(m_pPayment->generalProtocol());
        break;
    }
    answerLater(false);
}

void AbstractPaymentAlgorithm::deliveryStarted() { onDeliveryStarted(); }

void AbstractPaymentAlgorithm::deliveryFinished(bool bSuccess)
{
    // Set before the hook runs, so the hook and whatever it calls already see the outcome of this
    // delivery.
    m_deliveryFailed = !bSuccess;
    onDeliveryFinished(bSuccess);
}

void AbstractPaymentAlgorithm::allDeliveryFinished()
{
    // The hook still sees the price of the vend; afterwards it is 0, while line and product id
    // remain until the next storeVend.
    onAllDeliveryFinished();
    m_price = 0;
}

void AbstractPaymentAlgorithm::changeGiven(int changeToGive, int changeGiven)
{
    onChangeGiven(changeToGive, changeGiven);
}

void AbstractPaymentAlgorithm::emitPreAuthorizeVendFinishedTrue()
{
    // No new credit is accepted during the vend.
    m_pPayment->setInhibited(true);
    emit preAuthorizeVendFinished(true);
}

void AbstractPaymentAlgorithm::emitPreAuthorizeVendFinishedFalse()
{
    // Takes back what preAuthorizeVend set, and does so before the signal, so that a listener may
    // start another vend straight from its handler.
    m_pPayment->setDeliveryInProgress(false);
    m_pPayment->setInhibited(false);
    emit preAuthorizeVendFinished(false);
}

void AbstractPaymentAlgorithm::onCashlessVendRequestResult(int deviceIndex, int vendPrice, int result)
{
    Q_UNUSED(deviceIndex)
    Q_UNUSED(vendPrice)
    if (result == CashlessDevice::Approved) {
        // Listeners learn of the credit change before they get the approval. Any result other than
        // Approved is handled as a refusal.
        emit m_pPayment->creditChanged();
        emitPreAuthorizeVendFinishedTrue();
    } else {
        emitPreAuthorizeVendFinishedFalse();
    }
}

void AbstractPaymentAlgorithm::onExecutiveChangeGiverVendRequestResult(int vendPrice, bool bSuccess)
{
    Q_UNUSED(vendPrice)
    if (bSuccess)
        emitPreAuthorizeVendFinishedTrue();
    else
        emitPreAuthorizeVendFinishedFalse();
}

// Must run while m_price still holds the vend price, because the price decides whether a reader
// counts as the payer.
void AbstractPaymentAlgorithm::onCashlessDeliverySuccess(bool bSuccess)
{
    bool cashlessPaid = false;
    for (AbstractPaymentDevice *const device : m_pPayment->vendDevices()) {
        auto *const reader = qobject_cast<CashlessDevice *>(device);
        if (!reader)
            continue;
        // A reader among the vend devices is told the outcome even at price 0, but then it has
        // paid nothing, so a success is also reported as a cash sale.
        if (m_price > 0)
            cashlessPaid = true;
        if (PaymentProtocol_Cashless *const protocol = m_pPayment->cashlessProtocolForDevice(reader))
            Payment::callOnThreadOf<bool>(protocol, [=] {
                protocol->onErogationDone(bSuccess);
                return true;
            });
    }
    if (bSuccess && !cashlessPaid)
        sendCashsaleCommand();
}

void AbstractPaymentAlgorithm::sendCashsaleCommand()
{
    if (m_pPayment->generalProtocol() == Payment::GeneralProtocolExe)
        return;
    // The setting counts readers from 1 while cashlessDevice counts from 0: 2 selects index 1, and
    // values other than 1 and 2 select no reader.
    int const configured = m_pPayment->cashlessSale();
    CashlessDevice *const configuredReader
        = configured == 1 || configured == 2 ? m_pPayment->cashlessDevice(configured - 1) : nullptr;
    QList<CashlessDevice *> readers;
    if (m_pPayment->freeVend() || m_pPayment->freeVendSingleVend() || m_pPayment->testVend()
        || m_pPayment->testVendSingleVend()) {
        // Free and test vends go to the configured reader alone, and only when cash sales are to
        // be sent in every case. Paid vends go to all capable readers plus the configured one,
        // which is added only if absent so that it gets the sale once.
        if (m_pPayment->alwaysSendMdbCashsale() && configuredReader)
            readers << configuredReader;
    } else if (m_pPayment->cashlessSaleManagement()) {
        readers = m_pPayment->cashlessDevicesWithCashSaleCapability();
        if (configuredReader && !readers.contains(configuredReader))
            readers << configuredReader;
    }
    // Members are copied to locals so that the lambda captures plain values and does not read this
    // object while it runs for the protocol.
    int const price = m_price;
    int const decimals = m_pPayment->decimals();
    int const productId = m_productId;
    auto const vendMode = static_cast<Payment::VendMode>(m_pPayment->vendMode());
    for (CashlessDevice *const reader : qAsConst(readers)) {
        if (PaymentProtocol_Cashless *const protocol = m_pPayment->cashlessProtocolForDevice(reader))
            Payment::callOnThreadOf<bool>(
                protocol, [=] { return protocol->sendCashSaleCommand(price, decimals, productId, vendMode); });
    }
}

// Charges the vend once per call and keeps no record of having done so; callers prevent a second
// charge with their own flags.
void AbstractPaymentAlgorithm::cashInVend()
{
    Payment *const payment = m_pPayment;
    if (payment->freeVend() || payment->freeVendSingleVend() || payment->testVend()
        || payment->testVendSingleVend()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "cashInVend: payment in not in paid vend !";
        return;
    }
    ChangeGiverDevice *const changer = payment->changeGiverDevice();
    ExecutiveChangeGiverDevice *const executive = payment->executiveChangeGiverDevice();
    bool const exactChange = payment->isVendDevice(changer)
        ? changer->exactChangeMode()
        : (payment->isVendDevice(executive) && executive->exactChangeMode());
    // Reported ahead of the early returns below, so Executive and zero-price vends produce this
    // event as well.
    if (exactChange)
        payment->emitPaymentEvent(Payment::PaymentEventExactChangeVend, Payment::coinDeviceName, m_price);
    // On Executive no credit is deducted here, unless the parallel validator takes part in the
    // vend.
    if (payment->generalProtocol() == Payment::GeneralProtocolExe
        && !payment->isVendDevice(payment->parallelCoinValidatorDevice()))
        return;
    // Nothing to deduct, but the vend is still reported with amount 0, as paid by the reader or as
    // cash depending on the beverage price device.
    if (m_price == 0) {
        auto *const reader = qobject_cast<CashlessDevice *>(payment->beveragePriceDevice());
        if (reader)
            payment->emitPaymentEvent(Payment::PaymentEventVendPaid, reader->deviceName, 0);
        else
            payment->emitPaymentEvent(Payment::PaymentEventCashInVend, Payment::coinDeviceName, 0);
        return;
    }
    int charged = 0;
    for (AbstractPaymentDevice *const device : payment->vendDevices()) {
        switch (device->type()) {
        case PaymentDevice::TypeChangeGiver:
        case PaymentDevice::TypeBillValidator:
        case PaymentDevice::TypeParallelCoinValidator: {
            int const credit = device->credit(payment->decimals());
            LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "credit for device was" << credit;
            // A device gives at most its own credit and at most what is still open. For a price of
            // 150 with credits of 100 and 80, the first device gives 100 and the second 50, which
            // leaves it 30.
            int const taken = qMin(credit, qMax(0, m_price - charged));
            device->decreaseCredit(taken, payment->decimals());
            charged += taken;
            auto *const validator = qobject_cast<BillValidatorDevice *>(device);
            // A bill in escrow could still be returned, so once credit has been taken from a
            // validator without recycling, the bill is stacked.
            if (taken > 0 && validator && !validator->hasRecycling() && validator->escrowCredit(-1) > 0) {
                LogFormatter(LogLevel::Info).log(Log::Payment) << "Will stack bill";
                if (PaymentProtocol_BillValidator *const protocol = payment->mdbBillValidatorProtocol())
                    Payment::callOnThreadOf<bool>(protocol, [protocol] { return protocol->stackBill(); });
            }
            payment->emitPaymentEvent(Payment::PaymentEventCashInVend, Payment::coinDeviceName, charged);
            if (charged == m_price)
                return;
            break;
        }
        case PaymentDevice::TypeCashless: {
            // The reader pays the whole price itself.
            int const cups = payment->jugCount();
            if (m_algorithmType == AlgorithmMdbCashlessJug && cups > 1) {
                // The last cup carries the remainder: the events add up to the price.
                int const perCup = m_price / cups;
                for (int cup = 0; cup < cups; ++cup) {
                    // A price of 100 over 3 cups gives perCup 33 and events of 33, 33 and 34.
                    int const amount = cup == cups - 1 ? m_price - perCup * (cups - 1) : perCup;
                    payment->emitPaymentEvent(Payment::PaymentEventVendPaid, device->deviceName, amount);
                }
            } else {
                payment->emitPaymentEvent(Payment::PaymentEventVendPaid, device->deviceName, m_price);
            }
            return;
        }
        default:
            LogFormatter(LogLevel::Error).log(Log::Payment) << "Unknown vend device type !";
            break;
        }
    }
    // Reached when the devices run out before the price is covered. Amounts taken in the loop are
    // not put back.
    LogFormatter(LogLevel::Warning).log(Log::Payment)
        << "Not enough credit on devices to cash in, vend price:" << m_price;
}

// Success is reported to the peripherals before the outcome of the delivery is known. The caller
// has to remember this in m_cashedInAtStart, so that the end of the delivery does not charge
// again.
void AbstractPaymentAlgorithm::chargeAtStart()
{
    ExecutiveChangeGiverDevice *const executive = m_pPayment->executiveChangeGiverDevice();
    if (m_pPayment->isVendDevice(executive)) {
        if (PaymentProtocol_ExecutiveChangeGiver *const protocol = m_pPayment->executiveChangeGiverProtocol())
            Payment::callOnThreadOf<bool>(protocol, [protocol] {
                protocol->onDeliverySuccessDelayed();
                return true;
            });
    }
    onCashlessDeliverySuccess(true);
    cashInVend();
}

void AbstractPaymentAlgorithm::finishPaidDelivery(bool bSuccess)
{
    ExecutiveChangeGiverDevice *const executive = m_pPayment->executiveChangeGiverDevice();
    if (m_pPayment->isVendDevice(executive)) {
        if (PaymentProtocol_ExecutiveChangeGiver *const protocol = m_pPayment->executiveChangeGiverProtocol())
            Payment::callOnThreadOf<bool>(protocol, [protocol, bSuccess] {
                protocol->onDeliveryFinished(bSuccess);
                return true;
            });
    }
    // Readers hear of a failure as well as a success, whereas the credit is touched only after a
    // success.
    onCashlessDeliverySuccess(bSuccess);
    if (bSuccess)
        cashInVend();
}
