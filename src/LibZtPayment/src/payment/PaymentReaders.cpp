// Cashless readers of the payment object: revalue of the medium with inserted cash, the end of a reader's
// session, remote selections, the device whose prices apply, the reader settings and the CCI/CSI prices.
#include "payment/Payment.h"

#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/protocol/ccicsi/PaymentProtocol_CciCsiDevice.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"
#include "payment/protocol/mdb/PaymentProtocol_BillValidator.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"

#include "LogFormatter.h"
#include "ZtAssert.h"

#include <cstdlib>
#include <limits>

namespace {

char const *const s_revalueSignature = "bool Payment::cashlessRevalue(CashlessDevice*, int, bool)";
char const *const s_revalueResultSignature = "void Payment::onCashlessRevalueResult(int, bool)";
char const *const s_sessionCompleteSignature = "void Payment::onCashlessSessionComplete(int)";

// A payment medium id for the log: only its last four digits are shown.
QString maskedMediaId(quint32 id)
{
    QString const digits = QString::number(id);
    int const hidden = qMax(0, digits.size() - 4);
    return QString(hidden, QLatin1Char('*')) + digits.right(digits.size() - hidden);
}

// A reader that takes every purchase without an inserted medium.
bool inAlwaysIdleMode(CashlessDevice const *reader)
{
    return reader->hasCapability(AbstractPaymentDevice::CapabilityAlwaysIdle) || reader->fakeAlwaysIdleEnabled();
}

} // namespace

// ---- Queries ----

bool Payment::isCashlessSessionStarted(int deviceIndex) const
{
    CashlessDevice *const reader = cashlessDevice(deviceIndex);
    return reader && reader->isCashlessSessionStarted();
}

AbstractPaymentDevice *Payment::beveragePriceDevice() const
{
    if (CashlessDevice *const reader = cashlessDeviceWithOpenedSession())
        return reader;
    auto const firstOperationalCash = [this]() -> AbstractPaymentDevice * {
        AbstractPaymentDevice *const cash[]
            = { executiveChangeGiverDevice(), changeGiverDevice(), parallelCoinValidatorDevice() };
        for (AbstractPaymentDevice *const device : cash) {
            if (device && device->operational())
                return device;
        }
        return nullptr;
    };
    auto const firstOperationalReader = [this](bool skipAlwaysIdle) -> CashlessDevice * {
        for (CashlessDevice *const reader : cashlessDevices()) {
            if (reader->operational() && !(skipAlwaysIdle && inAlwaysIdleMode(reader)))
                return reader;
        }
        return nullptr;
    };
    switch (m_selection.currentMethod()) {
    case 2:
        return firstOperationalReader(true);
    case 3:
        return cashlessDeviceWithAlwaysIdle();
    case 1:
        return firstOperationalCash();
    default:
        break;
    }
    if (cashCredit() <= 0 && m_selection.mode() == 0) {
        if (CashlessDevice *const reader = cashlessDeviceWithAlwaysIdle())
            return reader;
    }
    if (AbstractPaymentDevice *const cash = firstOperationalCash())
        return cash;
    if (CashlessDevice *const reader = firstOperationalReader(false))
        return reader;
    return cciCsiDevice();
}

// ---- Commands ----

void Payment::cancelAlwaysIdleVendRequest()
{
    CashlessDevice *const reader = cashlessDeviceWithAlwaysIdle();
    PaymentProtocol_Cashless *const protocol = reader ? cashlessProtocolForDevice(reader) : nullptr;
    if (!protocol)
        return;
    callOnThreadOf<bool>(protocol, [protocol] {
        protocol->cancelVendRequest();
        return true;
    });
}

void Payment::setPriceListNumber(int number)
{
    if (number <= 0) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << "void Payment::setPriceListNumber(int)"
            << "Wrong value of price list to be assigned " << QString::number(number);
        return;
    }
    if (m_priceListNumber == number)
        return;
    m_priceListNumber = number;
    emit priceListNumberChanged();
}

void Payment::setAutomaticSummerTime(bool automatic)
{
    m_automaticSummerTime = automatic;
    for (CashlessDevice *const reader : cashlessDevices())
        reader->setAutomaticSummerTime(automatic);
}

void Payment::setIgnoreCancelSessionInJugCashless1(bool enabled)
{
    if (CashlessDevice *const reader = cashlessDevice(0))
        reader->setCanIgnoreCancelSessionRequest(enabled);
}

void Payment::setIgnoreCancelSessionInJugCashless2(bool enabled)
{
    if (CashlessDevice *const reader = cashlessDevice(1))
        reader->setCanIgnoreCancelSessionRequest(enabled);
}

bool Payment::setAlwaysIdleOverExecutiveEnabled(bool enabled)
{
    PaymentProtocol_ExecutiveChangeGiver *const executive = executiveChangeGiverProtocol();
    if (!executive) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << "bool Payment::setAlwaysIdleOverExecutiveEnabled(bool)"
            << "enableAlwaysIdleOverExecutive should be called only after setting executive change giver protocol";
        return false;
    }
    callOnThreadOf<bool>(executive, [executive, enabled] {
        executive->setAlwaysIdleOverExecutiveEnabled(enabled);
        return true;
    });
    return true;
}

// ---- Revalue ----

void Payment::dropRevalue()
{
    m_revalueInProgress = false;
    m_requestedRevalueAmount = 0;
    m_revalueAmount = 0;
    m_revalueShares.clear();
    m_revalueSharesInFlight = 0;
    m_pCurrentRevalueSource = nullptr;
}

bool Payment::cashlessRevalue(CashlessDevice *device, int amount, bool allowPartial)
{
    return revalueFrom(m_pCurrentRevalueSource.data(), device, amount, allowPartial);
}

bool Payment::revalueFrom(AbstractPaymentDevice *source, CashlessDevice *device, int amount, bool allowPartial)
{
    LogFormatter(LogLevel::Debug).log(Log::Payment) << s_revalueSignature << amount;
    if (!device) {
        LogFormatter(LogLevel::Debug).log(Log::Payment) << "handleRevalue, no opened protocol";
        return false;
    }
    int const maximum = device->maximumCredit(m_decimals);
    int const current = device->credit(m_decimals);
    int const room = maximum - current;
    if (room < 0) {
        LogFormatter(LogLevel::Error).log(Log::Payment).noquote()
            << s_revalueSignature << QStringLiteral("maxRevalueAmount is negative! %1 - %2").arg(maximum).arg(current);
        return false;
    }
    // What is already waiting or in flight is not on the medium yet but takes its room all the same (rounded up).
    int pending = convertDecimalPlaces(m_revalueAmount, device->decimals(), m_decimals);
    if (convertDecimalPlaces(pending, m_decimals, device->decimals()) < int(m_revalueAmount))
        ++pending;
    int const roomLeft = qMax(0, room - pending);
    if (amount > roomLeft) {
        if (!allowPartial) {
            LogFormatter(LogLevel::Info).log(Log::Payment)
                << "handleRevalue: partial revalue not allowed, and revalue amount exceeds max revalue, aborting";
            return false;
        }
        LogFormatter(LogLevel::Debug).log(Log::Payment)
            << "handleRevalue: revalue amount exceeds max revalue amount, using " << roomLeft;
        amount = roomLeft;
    }

    int const scaling = qMax(1, int(device->scalingFactor));
    int readerAmount = convertDecimalPlaces(qMax(0, amount), m_decimals, device->decimals());
    readerAmount -= readerAmount % scaling;
    if (readerAmount == 0 && amount != 0) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << "cashless revalue cancelled because of scaling factor";
        if (m_revalueAmount == 0)
            return false;
    }
    // The MDB revalue carries 16 bits: more than that waiting would wrap and be lost from the record.
    if (int(m_revalueAmount) + readerAmount > std::numeric_limits<quint16>::max()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << s_revalueSignature << "Revalue amount" << readerAmount << "refused, pending amount"
            << int(m_revalueAmount) << "would exceed" << int(std::numeric_limits<quint16>::max());
        return false;
    }
    if (readerAmount > 0) {
        if (m_revalueShares.isEmpty())
            m_pCurrentRevalueSource = source;
        m_revalueShares.append({ source, readerAmount });
    }
    m_revalueAmount = quint16(m_revalueAmount + readerAmount);

    if (m_revalueInProgress) {
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << "handleRevalue, revalue already in progress, waiting for result";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Payment)
        << "handleRevalue, will request revalue of amount " << int(m_revalueAmount);
    m_requestedRevalueAmount = m_revalueAmount;
    if (m_requestedRevalueAmount == 0) {
        LogFormatter(LogLevel::Debug).log(Log::Payment) << "handleRevalue: revalueReq is 0 !";
        return true;
    }
    m_revalueInProgress = true;
    m_revalueSharesInFlight = m_revalueShares.size();
    PaymentProtocol_Cashless *const protocol = cashlessProtocolForDevice(device);
    int const request = m_requestedRevalueAmount;
    bool const queued
        = protocol && callOnThreadOf<bool>(protocol, [protocol, request] { return protocol->revalue(request); });
    if (!queued) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "handleRevalue: revalue failed !";
        // No answer will come for a request that was not sent: nothing is in flight, the cash stays.
        dropRevalue();
    }
    return queued;
}

void Payment::onCashlessRevalueResult(int deviceIndex, bool success)
{
    m_revalueInProgress = false;
    CashlessDevice *const reader = cashlessDevice(deviceIndex);
    if (success) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << "onCashlessRevalueResult: Cashless revalue result OK";
        if (!reader) {
            LogFormatter(LogLevel::Error).log(Log::Payment)
                << s_revalueResultSignature << "No cashless device for index" << deviceIndex;
            success = false;
        }
    }
    if (!success) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "onCashlessRevalueResult: Cashless revalue failed !";
        dropRevalue();
        return;
    }

    int const requested = m_requestedRevalueAmount;
    // Each device whose cash the request carried gives its own part.
    QList<RevalueShare> const moved = m_revalueShares.mid(0, m_revalueSharesInFlight);
    m_revalueShares = m_revalueShares.mid(m_revalueSharesInFlight);
    m_revalueSharesInFlight = 0;
    bool sourceMissing = moved.isEmpty();
    bool stacked = false;
    for (RevalueShare const &share : moved) {
        AbstractPaymentDevice *const source = share.source.data();
        if (!source) {
            sourceMissing = true;
            continue;
        }
        auto *const validator = qobject_cast<BillValidatorDevice *>(source);
        if (!stacked && validator && !validator->hasRecycling() && validator->escrowCredit(-1) > 0) {
            if (PaymentProtocol_BillValidator *const protocol = mdbBillValidatorProtocol())
                callOnThreadOf<bool>(protocol, [protocol] { return protocol->stackBill(); });
            stacked = true;
        }
        source->decreaseCredit(share.amount, reader->decimals());
    }
    if (sourceMissing)
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << s_revalueResultSignature << "m_pCurrentRevalueSource is not set !";
    emitPaymentEvent(PaymentEventCashlessRevalue, reader->deviceName,
        convertDecimalPlaces(requested, reader->decimals(), m_decimals));
    m_revalueAmount = quint16(qMax(0, int(m_revalueAmount) - requested));
    m_requestedRevalueAmount = 0;
    if (m_revalueAmount == 0) {
        m_revalueShares.clear();
        m_pCurrentRevalueSource = nullptr;
    } else {
        m_pCurrentRevalueSource = m_revalueShares.isEmpty() ? nullptr : m_revalueShares.first().source;
        LogFormatter(LogLevel::Debug).log(Log::Payment)
            << "onCashlessRevalueResult: calling handleRevalue, m_revalueAmount: " << int(m_revalueAmount);
        cashlessRevalue(reader, 0, true);
    }
    updateMaxCreditForBVDAndCGD();
}

void Payment::onRevalueLimitAmountAvailable()
{
    LogFormatter(LogLevel::Debug).log(Log::Payment) << "void Payment::onRevalueLimitAmountAvailable()";
    if (m_revalueInProgress) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << "A revalue is already on progress, doing nothing";
    } else {
        CashlessDevice *const reader = cashlessRevalueDevice();
        AbstractPaymentDevice *const source = cashDeviceWithCredit();
        if (reader && source && source->credit() > 0) {
            revalueFrom(source, reader, source->credit(m_decimals), true);
        }
    }
    computeAndUpdateAcceptedBills();
    emit isCashlesskeyPluggedChanged();
    emit beveragePriceDeviceChanged();
    emit creditChanged();
}

// ---- Sessions ----

void Payment::onCashlessSessionComplete(int deviceIndex)
{
    if (deviceIndex != 0 && deviceIndex != 1) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << s_sessionCompleteSignature << "Invalid device index !";
        return;
    }
    if (m_revalueAmount != 0)
        LogFormatter(LogLevel::Warning).log(Log::Payment) << s_sessionCompleteSignature << "Revalue remaining !";
    if (m_revalueInProgress)
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << s_sessionCompleteSignature << "Revalue still in progress !";
    computeAndUpdateAcceptedBills();
    CashlessDevice *const reader = cashlessDevice(deviceIndex);
    for (int n = m_vendDevices.size() - 1; n >= 0; --n) {
        if (m_vendDevices.at(n) == reader)
            m_vendDevices.removeAt(n);
    }
    emit isCashlesskeyPluggedChanged();
    emit beveragePriceDeviceChanged();
    emit creditChanged();
}

// ---- Remote selection ----

void Payment::onMdbRemoteSelection(Mdb::SelectionRequest const &request)
{
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << "void Payment::onMdbRemoteSelection(const Mdb::SelectionRequest&)"
        << "Received"
        << QStringLiteral("fundsAvailable %1\npaymentMediaId %2\nuserGroup %3\npriceList %4\nitemNumber %5\n"
                          "itemOptions %6\n")
               .arg(request.fundsAvailable)
               .arg(maskedMediaId(request.paymentMediaId))
               .arg(request.userGroup)
               .arg(request.priceList)
               .arg(request.itemNumber)
               .arg(request.itemOptions);
    m_mdbSelectionRequest = request;

    auto *const protocol = qobject_cast<PaymentProtocol_Cashless *>(sender());
    CashlessDevice *const device = protocol ? cashlessDeviceFromProtocol(protocol) : nullptr;
    if (!device || !protocol) {
        printReleaseAssertMsg("device && protocol", "prot or dev is NULL", "payment/payment", __LINE__);
        std::exit(1);
    }
    CashlessDevice *const other = cashlessDevice(device->deviceIndex == 0 ? 1 : 0);
    PaymentProtocol_Cashless *const otherProtocol = other ? cashlessProtocolForDevice(other) : nullptr;
    if (otherProtocol && callOnThreadOf<bool>(otherProtocol, [otherProtocol] {
            return otherProtocol->isInSelectionRequestedState();
        })) {
        callOnThreadOf<bool>(protocol, [protocol] { return protocol->sendSelectionDenied(); });
        return;
    }
    emit mdbRemoteSelection(request);
}

int Payment::sendRemoteSelectionDenied()
{
    for (int index = 0; index < 2; ++index) {
        CashlessDevice *const reader = cashlessDevice(index);
        PaymentProtocol_Cashless *const protocol = reader ? cashlessProtocolForDevice(reader) : nullptr;
        if (protocol && callOnThreadOf<bool>(protocol, [protocol] { return protocol->isInSelectionRequestedState(); }))
            return callOnThreadOf<bool>(protocol, [protocol] { return protocol->sendSelectionDenied(); }) ? 1 : 0;
    }
    return 0;
}

// ---- CCI/CSI prices ----

int Payment::cciPriceListSize() const
{
    PaymentProtocol_CciCsiDevice *const protocol = cciCsiDeviceProtocol();
    if (!protocol)
        return 0;
    return callOnThreadOf<int>(protocol, [protocol] { return protocol->priceList().size(); });
}

int Payment::cciPriceForItemNumber(int item) const
{
    PaymentProtocol_CciCsiDevice *const protocol = cciCsiDeviceProtocol();
    if (!protocol)
        return -1;
    int const price = callOnThreadOf<int>(protocol, [protocol, item] { return protocol->priceList().value(item, -1); });
    CciCsiDevice *const device = cciCsiDevice();
    return convertDecimalPlaces(price, device ? device->decimals() : m_decimals, m_decimals);
}

void Payment::onDisplayedBeverageIdChanged(QList<int> ids)
{
    PaymentProtocol_CciCsiDevice *const protocol = cciCsiDeviceProtocol();
    if (!protocol) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "void Payment::onDisplayedBeverageIdChanged(QList<int>)"
                                                          << "No CCI protocol initialized!";
        return;
    }
    callOnThreadOf<bool>(protocol, [protocol, ids] {
        protocol->setBeverageIdList(ids);
        return true;
    });
}

// ---- Wiring ----

void Payment::connectReaderAndAlignmentSignals(AbstractPaymentDevice *device)
{
    switch (device->type()) {
    case PaymentDevice::TypeCashless: {
        auto *const reader = static_cast<CashlessDevice *>(device);
        connect(reader, &CashlessDevice::cashlessSessionComplete, this, &Payment::onCashlessSessionComplete);
        connect(reader, &CashlessDevice::cashlessRevalueResult, this, &Payment::onCashlessRevalueResult);
        connect(reader, &CashlessDevice::isRevalueLimitAvailableChanged, this, &Payment::onRevalueLimitAmountAvailable);
        break;
    }
    case PaymentDevice::TypeExecutiveChangeGiver: {
        auto *const executive = static_cast<ExecutiveChangeGiverDevice *>(device);
        connect(executive, &ExecutiveChangeGiverDevice::alignmentEvent, this, &Payment::onExecutiveAlignmentEvent);
        connect(executive, &ExecutiveChangeGiverDevice::cashlessStateChanged, this,
            &Payment::onExecutiveCashlessStateChanged);
        break;
    }
    case PaymentDevice::TypeCciCsi: {
        auto *const cciCsi = static_cast<CciCsiDevice *>(device);
        connect(cciCsi, &CciCsiDevice::waitingForInquiryAnswerChanged, this, &Payment::handleWaitingForInquiryAnswer);
        break;
    }
    default:
        break;
    }
}

void Payment::connectReaderAndAlignmentSignals(AbstractPaymentProtocol *protocol)
{
    if (auto *const cashless = qobject_cast<PaymentProtocol_Cashless *>(protocol))
        connect(cashless, &PaymentProtocol_Cashless::remoteSelection, this, &Payment::onMdbRemoteSelection);
}
