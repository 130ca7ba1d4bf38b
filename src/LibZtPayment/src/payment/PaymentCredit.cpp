// Credit and change of the payment object: the sums of the devices' credit, the insertion handlers, the
// maximum credit of the acceptors, the escrow lever, giving change and the overpay timer.
#include "payment/Payment.h"

#include "payment/algorithms/AbstractPaymentAlgorithm.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/protocol/common/AbstractPaymentProtocol.h"
#include "payment/protocol/mdb/PaymentProtocol_BillValidator.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"
#include "payment/protocol/mdb/PaymentProtocol_ChangeGiver.h"

#include "LogFormatter.h"

#include <cmath>

namespace {

// Devices that pay change out of their own credit.
bool canPayChange(AbstractPaymentDevice const *device)
{
    return device->hasCapability(AbstractPaymentDevice::CapabilityGiveChange)
        || device->type() == PaymentDevice::TypeChangeGiver
        || device->type() == PaymentDevice::TypeExecutiveChangeGiver;
}

} // namespace

void Payment::emitPaymentEvent(int type, QString const &deviceName, int amount)
{
    PaymentEvent event;
    event.type = type;
    event.deviceName = deviceName;
    event.amount = amount;
    emit notifyPaymentEvent(event);
}

void Payment::onProtocolPaymentEvent(Payment::PaymentEvent event, int decimals)
{
    // Amounts reach the core in the payment object's decimals.
    event.amount = convertDecimalPlaces(event.amount, decimals, m_decimals);
    emit notifyPaymentEvent(event);
}

// ---- Credit ----

AbstractPaymentDevice *Payment::coinsDeviceWithCredit() const
{
    ParallelCoinValidatorDevice *const parallel = parallelCoinValidatorDevice();
    if (parallel && parallel->credit() > 0)
        return parallel;
    ChangeGiverDevice *const changer = changeGiverDevice();
    if (changer && changer->credit() > 0)
        return changer;
    CciCsiDevice *const cciCsi = cciCsiDevice();
    if (cciCsi && cciCsi->credit() > 0)
        return cciCsi;
    ExecutiveChangeGiverDevice *const executive = executiveChangeGiverDevice();
    if (executive && executive->operational())
        return executive;
    return nullptr;
}

AbstractPaymentDevice *Payment::billsDeviceWithCredit() const
{
    BillValidatorDevice *const validator = billValidatorDevice();
    return validator && validator->operational() && validator->credit() > 0 ? validator : nullptr;
}

AbstractPaymentDevice *Payment::cashDeviceWithCredit() const
{
    if (AbstractPaymentDevice *const coins = coinsDeviceWithCredit())
        return coins;
    return billsDeviceWithCredit();
}

int Payment::cashCredit() const
{
    int sum = 0;
    if (AbstractPaymentDevice *const coins = coinsDeviceWithCredit())
        sum += coins->credit(m_decimals);
    if (AbstractPaymentDevice *const bills = billsDeviceWithCredit())
        sum += bills->credit(m_decimals);
    return sum;
}

int Payment::credit() const
{
    if (m_valueTokenCredit > 0)
        return m_valueTokenCredit;
    if (CashlessDevice *const reader = cashlessDeviceWithOpenedSession())
        return reader->credit(m_decimals);
    return cashCredit();
}

int Payment::coinsCredit() const
{
    int sum = 0;
    for (AbstractPaymentDevice *const device : m_devices) {
        if (device->type() == PaymentDevice::TypeChangeGiver
            || device->type() == PaymentDevice::TypeParallelCoinValidator)
            sum += device->credit(m_decimals);
    }
    return sum;
}

int Payment::totalCredit() const
{
    int sum = 0;
    for (AbstractPaymentDevice *const device : m_devices)
        sum += device->credit(m_decimals);
    return sum;
}

void Payment::resetCredit()
{
    for (AbstractPaymentDevice *const device : qAsConst(m_devices))
        device->setCredit(0, -1);
    emit creditChanged();
}

bool Payment::hasOnlyCashlessDevice() const
{
    bool anyOperational = false;
    for (AbstractPaymentDevice *const device : m_devices) {
        if (!device->operational())
            continue;
        anyOperational = true;
        if (device->type() != PaymentDevice::TypeCashless)
            return false;
    }
    return anyOperational;
}

bool Payment::displayHiddenCredit() const
{
    if (CashlessDevice *const reader = cashlessDeviceWithOpenedSession()) {
        if (m_cashlessPrivate || reader->credit() == 0xFFFF)
            return true;
    }
    CciCsiDevice *const cciCsi = cciCsiDevice();
    return cciCsi && cciCsi->deviceState() == CciCsiDevice::DeviceStateCredit
        && (m_cashlessPrivate || cciCsi->checkFlag(CciCsiDevice::DeviceFlagCreditHidden));
}

QString Payment::creditString() const
{
    if (displayHiddenCredit())
        return QStringLiteral("-----");
    int const decimals = qMax(0, m_decimals);
    QString const number = QString::number(credit() / std::pow(10.0, decimals), 'f', decimals);
    if (m_currencySymbolBefore)
        return m_currency + QLatin1Char(' ') + number;
    if (m_currency.isEmpty())
        return number;
    return number + QLatin1Char(' ') + m_currency;
}

bool Payment::debug_decreaseCredit(int value)
{
    int left = value;
    for (AbstractPaymentDevice *const device : qAsConst(m_devices)) {
        if (left <= 0)
            break;
        int const taken = qMin(left, device->credit(m_decimals));
        if (taken <= 0)
            continue;
        device->decreaseCredit(taken, m_decimals);
        left -= taken;
    }
    return left <= 0;
}

void Payment::onCreditChanged()
{
    emit cashlessAlwaysIdleChanged();
    emit beveragePriceDeviceChanged();
    updateMaxCreditForBVDAndCGD();
}

// ---- Maximum credit ----

int Payment::creditRoom(bool billsOnly) const
{
    if (billsOnly) {
        CashlessDevice *const reader = cashlessDeviceWithOpenedSession();
        return reader ? qMax(0, reader->maximumCredit(m_decimals) - reader->credit(m_decimals)) : 0;
    }
    if (CashlessDevice *const reader = cashlessRevalueDevice())
        return reader->maximumCredit(m_decimals) - reader->credit(m_decimals);
    int const cash = cashCredit();
    return cash > m_maxCashCredit ? 0 : m_maxCashCredit - cash;
}

void Payment::setMaxCashCredit(int credit)
{
    if (m_maxCashCredit == credit)
        return;
    m_maxCashCredit = credit;
    updateMaxCreditForBVDAndCGD();
}

void Payment::updateMaxCreditForBVDAndCGD()
{
    int const room = creditRoom(false);
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "Update MAX credit for CGD:" << room;
    if (ChangeGiverDevice *const changer = changeGiverDevice())
        changer->setMaximumCredit(room, m_decimals);
    computeAndUpdateAcceptedBills();
}

void Payment::computeAndUpdateAcceptedBills()
{
    int const room = creditRoom(m_billRevalueOnly);
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "Update MAX credit for BDV:" << room;
    if (BillValidatorDevice *const validator = billValidatorDevice())
        validator->setMaximumCredit(room, m_decimals);
}

void Payment::setBillRevalueOnly(bool enabled)
{
    m_billRevalueOnly = enabled;
    if (billValidatorDevice())
        computeAndUpdateAcceptedBills();
}

void Payment::setBillEscrowPosition(bool enabled)
{
    m_billEscrowPosition = enabled;
    if (BillValidatorDevice *const validator = billValidatorDevice())
        validator->setEscrowPosition(enabled);
}

// ---- Insertion ----

void Payment::restartRunningOverpayTimer()
{
    if (!m_overpayTimer.isActive())
        return;
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "Restarting overpay timer";
    startOverpayTimer();
}

void Payment::onChangeGiverCreditInserted(int credit, bool bCashbox)
{
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "onChangeGiverCreditInserted, credit " << credit;
    restartRunningOverpayTimer();
    ChangeGiverDevice *const changer = changeGiverDevice();
    if (!changer)
        return;
    changer->countInsertedCoin(credit);
    changer->increaseCredit(credit, -1);
    int const value = convertDecimalPlaces(credit, changer->decimals(), m_decimals);
    if (CashlessDevice *const reader = cashlessRevalueDevice()) {
        revalueFrom(changer, reader, value, true);
    } else {
        // Cash and cashless are not mixed in one vend.
        if (CashlessDevice *const reader = cashlessDeviceWithOpenedSession())
            reader->setInhibited(true);
        if (CashlessDevice *const reader = cashlessDeviceWithAlwaysIdle())
            reader->setInhibited(true);
    }
    emitPaymentEvent(PaymentEventCreditInserted, changer->deviceName, value);
    emitPaymentEvent(bCashbox ? PaymentEventCoinToCashbox : PaymentEventCoinToTube, changer->deviceName, value);
    updateMaxCreditForBVDAndCGD();
}

void Payment::onBillValidatorCreditInserted(int credit)
{
    LogFormatter(LogLevel::Debug).log(Log::Payment) << "void Payment::onBillValidatorCreditInserted(int)"
                                                    << "Credit inserted from bill validator" << credit;
    restartRunningOverpayTimer();
    BillValidatorDevice *const validator = billValidatorDevice();
    if (!validator)
        return;
    validator->increaseCredit(credit, -1);
    int const value = convertDecimalPlaces(credit, validator->decimals(), m_decimals);
    if (CashlessDevice *const reader = cashlessRevalueDevice()) {
        revalueFrom(validator, reader, value, true);
    }
    updateMaxCreditForBVDAndCGD();
    emitPaymentEvent(PaymentEventCreditInserted, coinDeviceName, value);
    emitPaymentEvent(PaymentEventBillInserted, coinDeviceName, value);
}

void Payment::onParallelCoinValidatorCreditInserted(int credit)
{
    LogFormatter(LogLevel::Debug).log(Log::Payment) << "void Payment::onParallelCoinValidatorCreditInserted(int)"
                                                    << "Credit inserted from parallel coin" << credit;
    restartRunningOverpayTimer();
    ParallelCoinValidatorDevice *const validator = parallelCoinValidatorDevice();
    if (!validator)
        return;
    validator->increaseCredit(credit, -1);
    int const value = convertDecimalPlaces(credit, validator->decimals(), m_decimals);
    if (CashlessDevice *const reader = cashlessRevalueDevice()) {
        revalueFrom(validator, reader, value, true);
    }
    emitPaymentEvent(PaymentEventCreditInserted, validator->deviceName, value);
    emitPaymentEvent(PaymentEventCoinToCashbox, validator->deviceName, value);
}

void Payment::onChangeGiverVendTokenInserted(int value)
{
    onValueTokenInserted(value, Token::TokenTypeVendToken, "Got vend token with value ");
}

void Payment::onBillValidatorCouponInserted(int value)
{
    onValueTokenInserted(value, Token::TokenTypeCoupon, "Got coupon with value ");
}

void Payment::onValueTokenInserted(int value, Token::TokenType freeType, char const *text)
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << text << value;
    m_valueTokenCredit = value;
    if (ChangeGiverDevice *const changer = changeGiverDevice())
        changer->setInhibited(true);
    if (BillValidatorDevice *const validator = billValidatorDevice())
        validator->setInhibited(true);
    emitPaymentEvent(PaymentEventTokenInserted, tokenDeviceName, value);
    if (value > 0) {
        if (!m_deliveryInProgress)
            setFreeVendTokenType(Token::TokenTypeNone);
        emit creditChanged();
        emit vendModeChanged();
        return;
    }
    if (m_deliveryInProgress)
        return;
    setFreeVendToken(true);
    setFreeVendTokenType(freeType);
}

void Payment::resetValueTokenCredit()
{
    m_valueTokenCredit = 0;
    if (ChangeGiverDevice *const changer = changeGiverDevice())
        changer->setInhibited(false);
    emit creditChanged();
    emit vendModeChanged();
}

void Payment::onChangeGiverEscrowRequested()
{
    emit changeGiverDeviceEscrowButtonPressed();
    if (m_freeVend || m_freeVendSingleVend || m_testVend || m_deliveryInProgress || m_revalueInProgress || m_inhibited)
        return;
    restartRunningOverpayTimer();
    resetValueTokenCredit();
    if (!m_deliveryInProgress) {
        setFreeVendToken(false);
        setFreeVendTokenType(Token::TokenTypeNone);
    }
    m_escrowRequested = true;
    if (selectVendAlgorithm(false))
        m_pCurrentAlgorithm->deliveryFinished(true);
}

void Payment::onChangeGiverExactChangeModeChanged(bool mode)
{
    if (m_exactChangeMode == mode)
        return;
    m_exactChangeMode = mode;
    if (m_generalProtocol == GeneralProtocolMdb) {
        if (BillValidatorDevice *const validator = billValidatorDevice())
            validator->setExactChangeMode(mode);
    }
    emit exactChangeModeChanged();
}

// ---- Change ----

bool Payment::giveChangeOperationInProgress() const
{
    ChangeGiverDevice *const changer = changeGiverDevice();
    BillValidatorDevice *const validator = billValidatorDevice();
    return (changer && changer->payoutInProgress) || (validator && validator->payoutInProgress);
}

void Payment::giveChange(bool flag)
{
    emit giveChangeStarted();
    m_giveChangeFlag = flag;
    BillValidatorDevice *const validator = billValidatorDevice();
    PaymentProtocol_BillValidator *const protocol = mdbBillValidatorProtocol();
    if (validator && validator->hasRecycling()) {
        int const recyclable = validator->getRecyclableCredit(cashCredit(), m_decimals);
        if (recyclable > 0 && protocol) {
            LogFormatter(LogLevel::Debug).log(Log::Payment) << "void Payment::giveChange(bool)"
                                                            << "Requesting change to bill recycler:" << recyclable;
            callOnThreadOf<bool>(
                protocol, [protocol, recyclable] { return protocol->dispenseValueFromRecycler(recyclable); });
            return;
        }
        finishGiveChange(0);
        return;
    }
    if (validator && validator->escrowCredit(-1) > 0 && validator->escrowCredit(m_decimals) <= cashCredit()) {
        int const bill = validator->escrowCredit(-1);
        bool const returned = protocol && callOnThreadOf<bool>(protocol, [protocol] { return protocol->returnBill(); });
        if (!returned) {
            // The bill's value stays in the credit, paid by the other devices as any credit is.
            LogFormatter(LogLevel::Error).log(Log::Payment)
                << Q_FUNC_INFO << ": Escrowed bill not returned, its value stays in the credit:" << bill;
        }
        finishGiveChange(returned ? bill : 0);
        return;
    }
    finishGiveChange(0);
}

void Payment::finishGiveChange(int givenCredit)
{
    LogFormatter(LogLevel::Debug).log(Log::Payment)
        << Q_FUNC_INFO << "Previous change given by bill validator was:" << givenCredit;
    BillValidatorDevice *const validator = billValidatorDevice();
    bool covered = false;
    // What is still to be taken from the other devices, in payment decimals.
    int left = 0;
    if (validator && validator->credit() > 0) {
        if (validator->credit() >= givenCredit) {
            validator->decreaseCredit(givenCredit, -1);
            covered = true;
        } else {
            left = convertDecimalPlaces(givenCredit - validator->credit(), validator->decimals(), m_decimals);
            validator->setCredit(0, -1);
        }
    } else if (validator) {
        left = convertDecimalPlaces(givenCredit, validator->decimals(), m_decimals);
    }
    if (!covered) {
        for (AbstractPaymentDevice *const device : qAsConst(m_devices)) {
            if (left <= 0)
                break;
            if (!canPayChange(device) || device->credit(m_decimals) <= 0)
                continue;
            int const taken = qMin(left, device->credit(m_decimals));
            device->decreaseCredit(taken, m_decimals);
            left -= taken;
        }
        if (left > 0)
            LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Left credit !=0" << left;
    }
    if (!m_billRevalueOnly)
        transferBillsCreditToChangeGiver();

    bool asked = false;
    for (AbstractPaymentDevice *const device : qAsConst(m_devices)) {
        if (!canPayChange(device) || device->credit() <= 0)
            continue;
        AbstractPaymentProtocol *const protocol = protocolForDevice(device);
        if (!protocol)
            continue;
        int const amount = device->credit();
        bool const flag = m_giveChangeFlag;
        callOnThreadOf<bool>(protocol, [protocol, amount, flag] { return protocol->giveChange(amount, flag); });
        asked = true;
    }
    if (!asked)
        onChangeGiverChangeGiven(0, 0);
    updateMaxCreditForBVDAndCGD();
    emit giveChangeEnded();
}

void Payment::transferBillsCreditToChangeGiver()
{
    ChangeGiverDevice *const changer = changeGiverDevice();
    for (AbstractPaymentDevice *const device : qAsConst(m_devices)) {
        if (device->type() != PaymentDevice::TypeBillValidator || !changer || !changer->operational())
            continue;
        int const bills = device->credit(m_decimals);
        if (bills <= 0)
            continue;
        device->setCredit(0, -1);
        changer->increaseCredit(bills, m_decimals);
        LogFormatter(LogLevel::Debug).log(Log::Payment)
            << Q_FUNC_INFO << QStringLiteral("Moved credit %1 from bill device to CGD").arg(bills);
        LogFormatter(LogLevel::Debug).log(Log::Payment)
            << Q_FUNC_INFO << QStringLiteral("New credit for CGD is %1").arg(changer->credit(m_decimals));
    }
}

void Payment::onChangeGiverChangeGiven(int changeToGive, int changeGiven)
{
    ChangeGiverDevice *const changer = changeGiverDevice();
    int const value = changer ? convertDecimalPlaces(changeGiven, changer->decimals(), m_decimals) : changeGiven;
    emitPaymentEvent(PaymentEventChangeGiven, coinDeviceName, value);
    if (m_pCurrentAlgorithm)
        m_pCurrentAlgorithm->changeGiven(changeToGive, value);
}

void Payment::enterManualFillMode()
{
    ChangeGiverDevice *const changer = changeGiverDevice();
    if (!changer || !changer->operational())
        return;
    changer->setInhibited(false);
    if (PaymentProtocol_ChangeGiver *const protocol = mdbChangeGiverProtocol())
        callOnThreadOf<bool>(protocol, [protocol] {
            protocol->setManualFillMode(true);
            return true;
        });
}

void Payment::leaveManualFillMode()
{
    ChangeGiverDevice *const changer = changeGiverDevice();
    if (!changer)
        return;
    changer->setInhibited(true);
    if (PaymentProtocol_ChangeGiver *const protocol = mdbChangeGiverProtocol())
        callOnThreadOf<bool>(protocol, [protocol] {
            protocol->setManualFillMode(false);
            return true;
        });
}

// ---- Overpay ----

void Payment::setOverpayReset(bool enabled) { m_overpayReset = enabled; }

void Payment::setOverpayTimeout(int timeout) { m_overpayTimeout = timeout; }

void Payment::startOverpayTimer() { m_overpayTimer.start(m_overpayTimeout * 1000); }

void Payment::onOverpayResetTimeout()
{
    if (m_generalProtocol == GeneralProtocolExe)
        return;
    LogFormatter(LogLevel::Info).log(Log::Payment) << "void Payment::onOverpayResetTimeout()"
                                                   << ": Overpay timeout, clearing credit and closing vend session";
    int const cash = cashCredit();
    if (cash > 0)
        emitPaymentEvent(PaymentEventOverpayCleared, coinDeviceName, cash);
    resetCredit();
    closeVendSession();
}

void Payment::resetDevicesWithoutOverpay()
{
    if (ChangeGiverDevice *const changer = changeGiverDevice())
        changer->resetInsertedCounts();
    if (!m_overpayReset) {
        for (AbstractPaymentDevice *const device : qAsConst(m_devices)) {
            if (!canPayChange(device) || device->credit() <= 0)
                continue;
            if (device->changeAlreadyGiven(m_decimals) != device->maximumChange(m_decimals))
                continue;
            LogFormatter(LogLevel::Warning).log(Log::Payment)
                << Q_FUNC_INFO << "Resetting credit on " << device->deviceName
                << " because it has given maximum possible change";
            device->setCredit(0, -1);
        }
    }
    closeAllCashlessSession();
    m_pCurrentRevalueSource = nullptr;
}

// ---- Settings of the cashless readers ----

void Payment::setCashlessFirstPriceId(int id)
{
    m_cashlessFirstPriceId = id;
    for (CashlessDevice *const reader : cashlessDevices())
        reader->firstPriceListId = id;
}

void Payment::setCashlessSecondDevice(bool enabled)
{
    m_cashlessSecondDevice = enabled;
    if (CashlessDevice *const reader = cashlessDevice(1))
        reader->setConfigEnabled(enabled);
}

void Payment::setCashlessAcceptUndefCredit(bool enabled)
{
    for (int n = 0; n < 2; ++n) {
        // The protocol reads the flag on its own thread.
        if (PaymentProtocol_Cashless *const protocol = mdbCashlessProtocol(n))
            callOnThreadOf<bool>(protocol, [protocol, enabled] {
                protocol->acceptUndefinedCredit = enabled;
                return true;
            });
    }
}

void Payment::setCashless1AlwaysIdle(bool enabled)
{
    if (CashlessDevice *const reader = cashlessDevice(0))
        reader->setAlwaysIdleEnabled(enabled);
}

void Payment::setCashless2AlwaysIdle(bool enabled)
{
    if (CashlessDevice *const reader = cashlessDevice(1))
        reader->setAlwaysIdleEnabled(enabled);
}

void Payment::setCashless1FakeAlwaysIdle(bool enabled)
{
    if (CashlessDevice *const reader = cashlessDevice(0))
        reader->setFakeAlwaysIdleEnabled(enabled);
}

void Payment::setCashless2FakeAlwaysIdle(bool enabled)
{
    if (CashlessDevice *const reader = cashlessDevice(1))
        reader->setFakeAlwaysIdleEnabled(enabled);
}

void Payment::setCashless1CloseSessionOnVendDenied(bool enabled)
{
    if (CashlessDevice *const reader = cashlessDevice(0))
        reader->setCloseSessionOnVendDenied(enabled);
}

void Payment::setCashless2CloseSessionOnVendDenied(bool enabled)
{
    if (CashlessDevice *const reader = cashlessDevice(1))
        reader->setCloseSessionOnVendDenied(enabled);
}

void Payment::setCashless1RemoteSelection(bool enabled)
{
    if (CashlessDevice *const reader = cashlessDevice(0))
        reader->remoteSelectionEnabled = enabled;
}

void Payment::setCashless2RemoteSelection(bool enabled)
{
    if (CashlessDevice *const reader = cashlessDevice(1))
        reader->remoteSelectionEnabled = enabled;
}

void Payment::setMaxCashlessCredit(int credit)
{
    if (m_maxCashlessCredit == credit)
        return;
    m_maxCashlessCredit = credit;
    for (CashlessDevice *const reader : cashlessDevices())
        reader->setMaximumCredit(credit, -1);
}
