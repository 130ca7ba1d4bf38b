/*
 * Answers the interface's payment questions from the core payment object and relays its signals.
 * core() looks that object up anew in each call and may return null; queries then give false, zero
 * or a default value, and commands do nothing. payment() builds a snapshot of protocol, vend mode
 * and enabled devices, using basicPaymentFromPaymentDevice() for each device. Two signals pass
 * through slots first: the reservation change is filtered and the money event is converted. The
 * signals are connected once, in the constructor, so the payment object must exist by then for
 * events to arrive.
 */
#include "bridge/payment/Payments.h"

#include "bridge/payment/PaymentsConverters.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/devices/Token.h"
#include "statistics/Evadts.h"
#include "statistics/EvadtsConfigurationReportHandler.h"
#include "statistics/Statistics.h"
#include "userselection/UserSelectionManager.h"

#include "Log.h"
#include "LogEventModule.h"
#include "LogFormatter.h"

namespace bridge {
namespace payment {

namespace {

::Payment *core() { return gCoreEnv ? gCoreEnv->payment() : nullptr; }

// From a copy the device took under its lock: the protocols thread writes and replaces its tokens.
kio::payment::Payments::Payment::BasicPayment::CashInfo cashInfo(QList<TokenValue> const &tokens)
{
    // Copies value and count of each token in the list's order; an empty list gives an empty token
    // list.
    kio::payment::Payments::Payment::BasicPayment::CashInfo result;
    for (TokenValue const &token : tokens)
        result.tokens.push_back({ token.value, token.count });
    return result;
}

// Gives the wording for the event line in setFreevendMode().
char const *freeVendModeName(kio::payment::Payments::FreeVendStatus status)
{
    switch (status) {
    case kio::payment::Payments::FreeVendStatus::Off:
        return "paid vend";
    case kio::payment::Payments::FreeVendStatus::SingleVend:
        return "free vend for a single vend";
    case kio::payment::Payments::FreeVendStatus::FreeVend:
        return "free vend";
    }
    // Reached only by a value outside the enum, since the switch returns for each named one.
    return "";
}

} // namespace

Payments::Payments(QObject *parent)
    : kio::payment::Payments(parent)
{
    ::Payment *const payment = core();
    if (!payment)
        return;
    connect(payment, &::Payment::vendModeChanged, this, &Payments::vendModeChanged);
    connect(payment, &::Payment::externalVendRequest, this, &Payments::externalVendRequest);
    // Three sources end in the one priceChanged signal: a requested price update, a price change
    // from a device, and pricesChanged of the statistics' report handler below.
    connect(payment, &::Payment::priceUpdateRequested, this, &Payments::priceChanged);
    connect(payment, &::Payment::beveragePriceDeviceChanged, this, &Payments::priceChanged);
    connect(payment, &::Payment::exactChangeModeChanged, this, &Payments::exactChangeModeChanged);
    connect(payment, &::Payment::creditChanged, this, &Payments::creditChanged);
    // Goes through a slot because only the end of a reservation is passed on, as
    // terminateVendRequest.
    connect(payment, &::Payment::isReservationActiveChanged, this, &Payments::onReservationTimeActiveChanged);
    connect(payment, &::Payment::connectivityMoneyEvent, this, &Payments::onPaymentMoneyEvent);
    // gCoreEnv needs no check here: core() returned a payment object, which it can do only when
    // gCoreEnv is set.
    if (Machine *const machine = gCoreEnv->machine())
        connect(machine->statistics()->evadts()->configurationReportHandler(),
            &EvadtsConfigurationReportHandler::pricesChanged, this, &Payments::priceChanged);
}

Payments::Payment Payments::payment() const
{
    Payment result;
    ::Payment const *const payment = core();
    if (!payment)
        return result;
    result.decimals = static_cast<std::uint8_t>(payment->decimals());
    result.currencySymbolBefore = payment->currencySymbolBefore();
    // A symbol the payment library does not know has no code.
    if (::Payment::Currency const *const currency = ::Payment::currencyForSymbol(payment->currency()))
        result.currencyCode = static_cast<std::uint16_t>(currency->numericCode);

    ::Payment::PaymentGeneralProtocol const protocol = payment->generalProtocol();
    // At most one coin device is reported, the first that matches. The MDB changer counts only
    // under MDB and the executive one only under Executive, while the parallel validator counts
    // under any protocol. With MDB and both the changer and the validator enabled, the changer is
    // reported; under BDV the same setup gives the validator.
    AbstractPaymentDevice const *coins = nullptr;
    if (payment->changeGiverDevice() && payment->changeGiverDevice()->configEnabled()
        && protocol == ::Payment::GeneralProtocolMdb)
        coins = payment->changeGiverDevice();
    else if (payment->executiveChangeGiverDevice() && payment->executiveChangeGiverDevice()->configEnabled()
        && protocol == ::Payment::GeneralProtocolExe)
        coins = payment->executiveChangeGiverDevice();
    else if (payment->parallelCoinValidatorDevice() && payment->parallelCoinValidatorDevice()->configEnabled())
        coins = payment->parallelCoinValidatorDevice();
    if (coins)
        result.coins = basicPaymentFromPaymentDevice(coins);
    // Bill validator and cashless readers are reported only under MDB, even if they are enabled in
    // the configuration. Reader index 0 fills cashless1 and index 1 fills cashless2.
    if (protocol == ::Payment::GeneralProtocolMdb) {
        if (payment->billValidatorDevice() && payment->billValidatorDevice()->configEnabled())
            result.bills = basicPaymentFromPaymentDevice(payment->billValidatorDevice());
        if (payment->cashlessDevice(0) && payment->cashlessDevice(0)->configEnabled())
            result.cashless1 = basicPaymentFromPaymentDevice(payment->cashlessDevice(0));
        if (payment->cashlessDevice(1) && payment->cashlessDevice(1)->configEnabled())
            result.cashless2 = basicPaymentFromPaymentDevice(payment->cashlessDevice(1));
    }

    // Single vend is tested first, so it is the one reported when both modes are on.
    if (payment->freeVendSingleVend())
        result.freeVendStatus = FreeVendStatus::SingleVend;
    else if (payment->freeVend())
        result.freeVendStatus = FreeVendStatus::FreeVend;
    else
        result.freeVendStatus = FreeVendStatus::Off;

    switch (protocol) {
    case ::Payment::GeneralProtocolNone:
        result.protocol = Protocol::None;
        break;
    case ::Payment::GeneralProtocolMdb:
        result.protocol = Protocol::Mdb;
        break;
    case ::Payment::GeneralProtocolBdv:
        result.protocol = Protocol::Bdv;
        break;
    case ::Payment::GeneralProtocolExe:
        // The interface has no plain Executive protocol: the one core protocol splits into four by
        // executive type.
        switch (payment->executiveType()) {
        case ::Payment::ExecutiveTypeStandard:
            result.protocol = Protocol::ExecutiveStandard;
            break;
        case ::Payment::ExecutiveTypePriceHolding:
            result.protocol = Protocol::ExecutivePriceHolding;
            break;
        case ::Payment::ExecutiveTypePriceHoldingPriceDisplay:
            result.protocol = Protocol::ExecutivePriceHoldingPriceDisplay;
            break;
        case ::Payment::ExecutiveTypeFAS:
            result.protocol = Protocol::ExecutiveFas;
            break;
        default:
            // The protocol keeps its default value in this case and the rest of the snapshot is
            // still returned.
            LogFormatter(LogLevel::Error).log(LogModules() | Log::Global | Log::Payment)
                << Q_FUNC_INFO << " Got an ExecutiveType out of range: " << static_cast<int>(payment->executiveType());
            break;
        }
        break;
    default:
        break;
    }
    return result;
}

std::int32_t Payments::totalCredit() const
{
    ::Payment const *const payment = core();
    if (!payment)
        return 0;
    std::int32_t total = 0;
    // Null entries in the device list are skipped. Each device gets the payment object's decimals,
    // so that the amounts added share one scale: 150 from one device and 50 from another give 200.
    // credit() instead returns the payment object's own figure.
    for (AbstractPaymentDevice const *device : payment->devices())
        if (device)
            total += device->credit(payment->decimals());
    return total;
}

void Payments::authorizeExternalVend()
{
    ::Payment *const payment = core();
    UserSelectionManager *const selection = gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr;
    // Only the request the external algorithm waits on is answered, once.
    if (!payment || !selection || !payment->externalVendAwaitingAnswer()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "No external vend request is waiting for an answer. Operation canceled.";
        return;
    }
    // The state is set before the answer goes out, so whoever reacts to externalVendAnswer already
    // finds PreAuthorizeVendState.
    selection->setCurrentState(UserSelectionManager::PreAuthorizeVendState);
    // Emits the payment object's own signal on its behalf; true grants the vend.
    emit payment->externalVendAnswer(true);
}

std::int32_t Payments::priceListNumber() const
{
    ::Payment const *const payment = core();
    // Shifts lists 2 to 4 down by one, so 2 becomes 1 and 4 becomes 3. Anything else gives 0,
    // which covers list 1, a number such as 5 and a missing payment object.
    switch (payment ? payment->priceListNumber() : 0) {
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 3;
    default:
        return 0;
    }
}

bool Payments::deliveryInProgress() const
{
    ::Payment const *const payment = core();
    return payment && payment->deliveryInProgress();
}

void Payments::setOrderNumber(QString const &orderNumber)
{
    if (::Payment *const payment = core())
        payment->setOrderNumber(orderNumber);
}

void Payments::cancelVendRequest()
{
    if (::Payment *const payment = core())
        payment->cancelVendByUser();
}

bool Payments::isReservationActive() const
{
    ::Payment const *const payment = core();
    return payment && payment->isReservationActive();
}

bool Payments::freeVend() const
{
    ::Payment const *const payment = core();
    return payment && payment->freeVend();
}

bool Payments::freeVendSingleVend() const
{
    ::Payment const *const payment = core();
    return payment && payment->freeVendSingleVend();
}

bool Payments::freeVendToken() const
{
    ::Payment const *const payment = core();
    return payment && payment->freeVendToken();
}

// Applies the mode through the payment object's setters and writes an event line only if
// vendModeChanged came back while they ran.
void Payments::setFreevendMode(FreeVendStatus const &status)
{
    ::Payment *const payment = core();
    if (!payment)
        return;
    // Only what the payment object changed is an event: it ignores requests during a delivery, and a mode
    // already on changes nothing.
    bool changed = false;
    // The direct connection runs the lambda inside the setter call, before changed is read. A
    // queued one would arrive too late and the change would go unlogged.
    QMetaObject::Connection const watch = connect(
        payment, &::Payment::vendModeChanged, this, [&changed] { changed = true; }, Qt::DirectConnection);
    switch (status) {
    case FreeVendStatus::Off:
        // Paid vending: neither free-vend mode stays on.
        payment->setFreeVendSingleVend(false);
        // Both setters run for Off because either mode may be the one that is on; the two other
        // cases touch only their own mode.
        payment->setFreeVend(false);
        break;
    case FreeVendStatus::SingleVend:
        payment->setFreeVendSingleVend(true);
        break;
    case FreeVendStatus::FreeVend:
        payment->setFreeVend(true);
        break;
    default:
        break;
    }
    // The lambda holds a reference to the local variable changed, so the connection must end
    // before this method returns; a later signal would write to a dead variable.
    disconnect(watch);
    if (!changed)
        return;
    // For Off the line ends in "set remotely to paid vend", for SingleVend in "free vend for a
    // single vend".
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::ConfigurationEvent).noquote()
        << Q_FUNC_INFO << QStringLiteral("Free vend mode set remotely to %1").arg(freeVendModeName(status));
}

bool Payments::tokenVend() const
{
    ::Payment const *const payment = core();
    return payment && payment->tokenVend();
}

std::int32_t Payments::credit() const
{
    ::Payment const *const payment = core();
    return payment ? payment->credit() : 0;
}

bool Payments::showCredit() const
{
    ::Payment const *const payment = core();
    // The core flag says that credit is hidden, so it is inverted. Without a payment object the
    // answer is false, not to show it.
    return payment && !payment->displayHiddenCredit();
}

bool Payments::exactChangeMode() const
{
    ::Payment const *const payment = core();
    return payment && payment->exactChangeMode();
}

bool Payments::displayCustomizationPrice() const
{
    ::Payment const *const payment = core();
    return payment && payment->isCustomizationPriceVisible();
}

bool Payments::canPay(std::int32_t) const
{
    // The interface spells the amount's type as int.
    utils::warnNotProvided("virtual bool bridge::payment::Payments::canPay(int) const",
        "../../../src/RadOrOvoviz/src/bridge/payment/payments", 47);
    return false;
}

Payments::Settings Payments::settings() const
{
    Settings result;
    // Without a loaded configuration the caller gets default settings and cannot tell them from
    // stored ones by the result alone.
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    PaymentSettings const *const settings = configuration->paymentSettings();
    // The time goes out as 16 bits, so it can carry 0 to 65535.
    result.reservationTime = static_cast<std::uint16_t>(settings->reservationTime());
    result.freeVendCodeEnabled = settings->freeVendCodeEnabled();
    return result;
}

bool Payments::processFreeVendCode(QString const &code) const
{
    // Checked first: without a loaded configuration the code is not processed at all and counts as
    // refused.
    if (!utils::loadedConfiguration(Q_FUNC_INFO))
        return false;
    return gCoreEnv->processFreeVendCode(code);
}

void Payments::sendSelectionDenied() const
{
    // None told: no reader waits for a selection, or the one waiting did not take the denial.
    if (::Payment *const payment = core(); payment && payment->sendRemoteSelectionDenied() == 0) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << ": No cashless reader was sent the selection denial";
    }
}

std::vector<Payments::GeneralProtocol> Payments::availableGeneralProtocols() const
{
    // Bdv is not offered in this list, yet getGeneralProtocolFromProtocol() can still return it
    // for Protocol::Bdv.
    return { GeneralProtocol::None, GeneralProtocol::Mdb, GeneralProtocol::Executive };
}

// Undoes the split made in payment(): the four Executive variants fall back to one general
// protocol.
Payments::GeneralProtocol Payments::getGeneralProtocolFromProtocol(Protocol const &protocol) const
{
    switch (protocol) {
    case Protocol::None:
        return GeneralProtocol::None;
    case Protocol::Mdb:
        return GeneralProtocol::Mdb;
    case Protocol::Bdv:
        return GeneralProtocol::Bdv;
    case Protocol::ExecutiveStandard:
    case Protocol::ExecutivePriceHolding:
    case Protocol::ExecutivePriceHoldingPriceDisplay:
    case Protocol::ExecutiveFas:
        return GeneralProtocol::Executive;
    }
    // Reached only by a value outside the enum. The caller gets None, the same answer as for no
    // protocol, so the log line is the only difference.
    LogFormatter(LogLevel::Error).log(Log::Global)
        << Q_FUNC_INFO << "Failed converting protocol into general protocol" << static_cast<int>(protocol);
    return GeneralProtocol::None;
}

void Payments::onReservationTimeActiveChanged() const
{
    ::Payment const *const payment = core();
    // The signal comes for both edges of the reservation. Its start is ignored here; its end
    // terminates the vend request.
    if (payment && !payment->isReservationActive())
        emit terminateVendRequest();
}

void Payments::onPaymentMoneyEvent(const ::payment::Cme &event)
{
    auto const type = MoneyEventTypeConverter::toExternalOpt(event.type);
    // An event whose type has no counterpart is logged and dropped, so receivers of moneyEvent
    // never see an unconverted type.
    if (!type) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Failed converting payment event type" << static_cast<int>(event.type);
        return;
    }
    MoneyEvent converted;
    converted.type = *type;
    converted.quantity = event.quantity;
    converted.tokenIndex = event.tokenIndex;
    converted.tokenValue = event.amount;
    converted.tokenCount = event.tokenCount;
    emit moneyEvent(converted);
}

// The device must not be null; payment() tests each one before passing it. Decimals and credit are
// filled for every device, the rest depends on its type.
Payments::Payment::BasicPayment Payments::basicPaymentFromPaymentDevice(AbstractPaymentDevice const *device) const
{
    Payment::BasicPayment result;
    result.decimals = static_cast<std::uint8_t>(device->decimals());
    // The credit is asked for with -1, not with the payment object's decimals as in totalCredit(),
    // and the device's own decimals travel beside it in the result.
    result.credit = device->credit(-1);
    switch (device->type()) {
    case PaymentDevice::TypeChangeGiver:
        // The static casts here rely on type() alone: a device reporting one of these types must
        // really be of the matching class, since nothing checks it at run time.
        result.cashInfo = cashInfo(static_cast<ChangeGiverDevice const *>(device)->coinTypeValues());
        break;
    case PaymentDevice::TypeBillValidator:
        result.cashInfo = cashInfo(static_cast<BillValidatorDevice const *>(device)->billTypeValues());
        break;
    case PaymentDevice::TypeCashless: {
        auto const *const reader = static_cast<CashlessDevice const *>(device);
        // Outside a session cashlessInfo is left at its default, so a reader that is enabled but
        // idle still reports decimals and credit.
        if (reader->isCashlessSessionStarted()) {
            Payment::BasicPayment::CashlessInfo session;
            session.readerValue1 = static_cast<std::uint8_t>(reader->userGroup());
            // This number is passed on as the reader gives it: 2 stays 2, while
            // Payments::priceListNumber() turns the payment object's 2 into 1.
            session.priceListNumber = static_cast<std::uint8_t>(reader->priceListNumber());
            // The payment library keeps no discount of the session.
            session.readerValue3 = 0;
            result.cashlessInfo = session;
        }
        break;
    }
    default:
        break;
    }
    return result;
}

} // namespace payment
} // namespace bridge
