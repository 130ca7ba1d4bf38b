#include "payment/Payment.h"

#include "LogFormatter.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/hi/HiManager.h"

#include <QTimer>

#include <cmath>

QString Payment::LogsFolderPath;
QString const Payment::coinDeviceName = QStringLiteral("CA");
QString const Payment::cashless1DeviceName = QStringLiteral("DA");
QString const Payment::cashless2DeviceName = QStringLiteral("DB");
QString const Payment::billAcceptorDeviceName = QStringLiteral("BA");
QString const Payment::tokenDeviceName = QStringLiteral("TA");
Payment *Payment::m_pInstance = nullptr;

namespace {

// Both event types cross queued connections to statistics and the bridge.
int const s_paymentEventTypeId = qRegisterMetaType<Payment::PaymentEvent>("Payment::PaymentEvent");
int const s_vendEventTypeId = qRegisterMetaType<Payment::VendEvent>("Payment::VendEvent");

} // namespace

Payment::Payment(QObject *parent)
    : QObject(parent)
    , m_pHiManager(new payment::hi::HiManager(this))
{
    Q_UNUSED(s_paymentEventTypeId)
    Q_UNUSED(s_vendEventTypeId)
    m_pInstance = this;
}

Payment::~Payment()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

int Payment::convertDecimalPlaces(int value, int fromDecimals, int toDecimals)
{
    if (fromDecimals == -1 || toDecimals == -1 || fromDecimals == toDecimals)
        return value;
    return static_cast<int>(std::trunc(value * std::pow(10.0, toDecimals - fromDecimals)));
}

QString Payment::repoShortHash() { return QString(); }

void Payment::setFreeVend(bool on)
{
    recordCall(QStringLiteral("setFreeVend(%1)").arg(on));
    if (m_deliveryInProgress || m_freeVend == on)
        return;
    m_freeVend = on;
    if (on)
        m_freeVendSingleVend = false;
    emit vendModeChanged();
}

void Payment::setFreeVendSingleVend(bool on)
{
    if (m_deliveryInProgress || m_freeVendSingleVend == on)
        return;
    m_freeVendSingleVend = on;
    if (on && !m_testVend)
        m_freeVend = false;
    emit vendModeChanged();
}

void Payment::setPaidVend(bool on) { setFreeVend(!on); }

void Payment::setTestVend(bool on)
{
    recordCall(QStringLiteral("setTestVend(%1)").arg(on));
    if (m_deliveryInProgress || m_testVend == on)
        return;
    m_testVend = on;
    emit vendModeChanged();
}

void Payment::requestEvadtsFile(AbstractMdbProtocol *)
{
    QMetaObject::invokeMethod(this, &Payment::evadtsFileRequested, Qt::QueuedConnection);
}

void Payment::setupSingleTestVend(int itemNumber, int price)
{
    recordCall(QStringLiteral("setupSingleTestVend(%1,%2)").arg(itemNumber).arg(price));
    if (m_deliveryInProgress) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "There is a vend in progress already" << itemNumber << price;
        return;
    }
    m_testVendSingleVend = true;
    emit vendModeChanged();
}

void Payment::setFreeVendToken(bool on)
{
    if (m_deliveryInProgress || m_freeVendToken == on)
        return;
    m_freeVendToken = on;
    emit vendModeChanged();
}

void Payment::setValueTokenCredit(int credit)
{
    if (m_valueTokenCredit == credit)
        return;
    m_valueTokenCredit = credit;
    emit creditChanged();
    emit vendModeChanged();
}

int Payment::vendMode() const
{
    if (m_testVend || m_testVendSingleVend)
        return VendModeTest;
    if (m_freeVend || m_freeVendSingleVend)
        return VendModeFree;
    if (m_freeVendToken)
        return VendModeFreeToken;
    if (m_valueTokenCredit > 0)
        return VendModeValueToken;
    return VendModePaid;
}

void Payment::setCredit(int credit)
{
    if (m_credit == credit)
        return;
    m_credit = credit;
    emit creditChanged();
}

bool Payment::canPay(int price) const
{
    if (m_deliveryInProgress)
        return false;
    if (m_testVend || m_freeVend || m_freeVendSingleVend || m_freeVendToken)
        return true;
    return (m_valueTokenCredit > 0 ? m_valueTokenCredit : m_credit) >= price;
}

void Payment::setIsReservationActive(bool active)
{
    if (m_isReservationActive == active)
        return;
    m_isReservationActive = active;
    emit isReservationActiveChanged();
}

void Payment::setDeliveryInProgress(bool inProgress)
{
    if (m_deliveryInProgress == inProgress)
        return;
    m_deliveryInProgress = inProgress;
    emit deliveryInProgressChanged();
}

void Payment::buySelectedProduct(int price, int singlePrice, int executiveLine, int productId)
{
    buySelectedProduct(price, singlePrice, executiveLine, productId, false);
}

void Payment::buySelectedProduct(int price, int singlePrice, int executiveLine, int productId, bool isInJug)
{
    setIsReservationActive(true);
    // The reservation stays: the customer may add credit and buy again.
    if (!m_deliveryInProgress && !canPay(price)) {
        emit notEnoughCredit();
        return;
    }
    preAuthorizeVend(singlePrice, executiveLine, productId, isInJug);
}

void Payment::refuseLater()
{
    QTimer::singleShot(0, this, [this] { emit preAuthorizeVendFinished(false); });
}

void Payment::preAuthorizeVend(int price, int executiveLine, int productId, bool isInJug)
{
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << "void Payment::preAuthorizeVend(int, int, int, bool)"
        << "Price " << price << " Executive line " << executiveLine << "product ID " << productId << "Is In Jug "
        << (isInJug ? "true" : "false");
    if (m_deliveryInProgress) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << "There is a vend in progress already";
        refuseLater();
        return;
    }
    if (!canPay(price)) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "void Payment::preAuthorizeVend(int, int, int, bool)"
                                                          << "Credit" << m_credit << "insufficient to pay" << price;
        refuseLater();
        emit notEnoughCredit();
        return;
    }
    m_preAuthorizations.append({ price, executiveLine, productId, isInJug });
    m_deliveryFailed = false;
    setDeliveryInProgress(true);
    bool const granted = m_preAuthorizationAnswer == PreAuthorizationGranted;
    QTimer::singleShot(0, this, [this, granted] {
        if (granted) {
            m_vendAuthorized = true;
            emit preAuthorizeVendFinished(true);
            setIsReservationActive(false);
            return;
        }
        // A refused vend ends the delivery before the answer is announced.
        setDeliveryInProgress(false);
        emit preAuthorizeVendFinished(false);
    });
}

bool Payment::startVend()
{
    if (!m_deliveryInProgress || !m_vendAuthorized) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << "bool Payment::startVend()"
                                                        << "Vend should be started with preauthorize";
        return false;
    }
    ++m_startedVends;
    m_vendStarted = true;
    return true;
}

void Payment::cancelVendByUser()
{
    ++m_cancelledVends;
    // A vend that was authorised but never started ends here; a started one ends with its delivery.
    if (m_vendAuthorized && !m_vendStarted) {
        m_vendAuthorized = false;
        setDeliveryInProgress(false);
    }
    setIsReservationActive(false);
}

void Payment::onDisplayedExecutiveLinesChanged(QList<int> lines) { m_executiveLines = lines; }

void Payment::onDeliveryFailed() { m_deliveryFailed = true; }

void Payment::onDeliveryFinished()
{
    VendEvent event;
    event.success = !m_deliveryFailed;
    emit notifyVendEvent(event);
    m_vendAuthorized = false;
    m_vendStarted = false;
    setDeliveryInProgress(false);
}

void Payment::onAllDeliveryFinished()
{
    m_deliveryFailed = false;
    m_testVendSingleVend = false;
}

void Payment::onVendDenied() { }

void Payment::onVendApproved() { }

namespace {

// Replaces one device slot; the facade owns and records through its devices.
template <typename Device> void replaceDevice(Payment *facade, Device *&slot, Device *device)
{
    if (slot == device)
        return;
    delete slot;
    slot = device;
    if (device)
        device->setParent(facade);
}

} // namespace

void Payment::setChangeGiverDevice(ChangeGiverDevice *device) { replaceDevice(this, m_pChangeGiver, device); }
void Payment::setBillValidatorDevice(BillValidatorDevice *device) { replaceDevice(this, m_pBillValidator, device); }
void Payment::setParallelCoinValidatorDevice(ParallelCoinValidatorDevice *device)
{
    replaceDevice(this, m_pParallelValidator, device);
}
void Payment::setAuditDeviceObject(AbstractPaymentDevice *device) { replaceDevice(this, m_pAuditDevice, device); }

void Payment::setGeneralProtocol(PaymentGeneralProtocol protocol)
{
    recordCall(QStringLiteral("setGeneralProtocol(%1)").arg(protocol));
    if (protocol < GeneralProtocolMin || protocol > GeneralProtocolMax) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Invalid protocol" << int(protocol);
        return;
    }
    if (protocol == GeneralProtocolBdv)
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "BDV Protocol is not supported yet";
    if (m_generalProtocol == protocol)
        return;
    m_generalProtocol = protocol;
    emit generalProtocolChanged();
}

void Payment::setDecimals(int decimals, bool rescalePrices)
{
    recordCall(QStringLiteral("setDecimals(%1,%2)").arg(decimals).arg(rescalePrices));
    if (m_decimals == decimals)
        return;
    int const previous = m_decimals;
    m_decimals = decimals;
    emit decimalsChanged(previous, decimals, rescalePrices);
    emit creditChanged();
}

void Payment::setAlwaysSendMdbCashsale(bool enabled)
{
    recordCall(QStringLiteral("setAlwaysSendMdbCashsale(%1)").arg(enabled));
}

void Payment::setCurrency(QString const &currency)
{
    recordCall(QStringLiteral("setCurrency(%1)").arg(currency));
    m_currency = currency;
    if (m_pChangeGiver)
        m_pChangeGiver->currency = currency;
}

void Payment::setReservationTime(int seconds) { recordCall(QStringLiteral("setReservationTime(%1)").arg(seconds)); }
void Payment::setOverpayReset(bool enabled) { recordCall(QStringLiteral("setOverpayReset(%1)").arg(enabled)); }
void Payment::setOverpayTimeout(int timeout) { recordCall(QStringLiteral("setOverpayTimeout(%1)").arg(timeout)); }
void Payment::setObligationToBuyEnabled(bool enabled)
{
    recordCall(QStringLiteral("setObligationToBuyEnabled(%1)").arg(enabled));
}
void Payment::setCashlessFirstPriceId(int id) { recordCall(QStringLiteral("setCashlessFirstPriceId(%1)").arg(id)); }
void Payment::setNumOfDisplayRows(int rows) { recordCall(QStringLiteral("setNumOfDisplayRows(%1)").arg(rows)); }
void Payment::setCashlessMinMsgDelay(int delay) { recordCall(QStringLiteral("setCashlessMinMsgDelay(%1)").arg(delay)); }
void Payment::setCashlessSecondDevice(bool enabled)
{
    recordCall(QStringLiteral("setCashlessSecondDevice(%1)").arg(enabled));
}
void Payment::setCashlessAcceptUndefCredit(bool enabled)
{
    recordCall(QStringLiteral("setCashlessAcceptUndefCredit(%1)").arg(enabled));
}
void Payment::setCashless1AlwaysIdle(bool enabled)
{
    recordCall(QStringLiteral("setCashless1AlwaysIdle(%1)").arg(enabled));
}
void Payment::setCashless2AlwaysIdle(bool enabled)
{
    recordCall(QStringLiteral("setCashless2AlwaysIdle(%1)").arg(enabled));
}
void Payment::setCashless1FakeAlwaysIdle(bool enabled)
{
    recordCall(QStringLiteral("setCashless1FakeAlwaysIdle(%1)").arg(enabled));
}
void Payment::setCashless2FakeAlwaysIdle(bool enabled)
{
    recordCall(QStringLiteral("setCashless2FakeAlwaysIdle(%1)").arg(enabled));
}
void Payment::setCashless1CloseSessionOnVendDenied(bool enabled)
{
    recordCall(QStringLiteral("setCashless1CloseSessionOnVendDenied(%1)").arg(enabled));
}
void Payment::setCashless2CloseSessionOnVendDenied(bool enabled)
{
    recordCall(QStringLiteral("setCashless2CloseSessionOnVendDenied(%1)").arg(enabled));
}
void Payment::setCashless1RemoteSelection(bool enabled)
{
    recordCall(QStringLiteral("setCashless1RemoteSelection(%1)").arg(enabled));
}
void Payment::setCashless2RemoteSelection(bool enabled)
{
    recordCall(QStringLiteral("setCashless2RemoteSelection(%1)").arg(enabled));
}

void Payment::setMaxCashCredit(int credit)
{
    recordCall(QStringLiteral("setMaxCashCredit(%1)").arg(credit));
    m_maxCashCredit = credit;
}

void Payment::setMaxCashlessCredit(int credit)
{
    recordCall(QStringLiteral("setMaxCashlessCredit(%1)").arg(credit));
    m_maxCashlessCredit = credit;
}

void Payment::setValidatorEnabled(bool enabled)
{
    recordCall(QStringLiteral("setValidatorEnabled(%1)").arg(enabled));
    if (m_pParallelValidator)
        m_pParallelValidator->setConfigEnabled(enabled);
}
void Payment::setBillRevalueOnly(bool enabled) { recordCall(QStringLiteral("setBillRevalueOnly(%1)").arg(enabled)); }
void Payment::setBillEscrowPosition(bool enabled)
{
    recordCall(QStringLiteral("setBillEscrowPosition(%1)").arg(enabled));
    if (m_pBillValidator)
        m_pBillValidator->setEscrowPosition(enabled);
}
void Payment::setAuditDevice(bool enabled) { recordCall(QStringLiteral("setAuditDevice(%1)").arg(enabled)); }
void Payment::setExecutiveType(ExecutiveType type)
{
    recordCall(QStringLiteral("setExecutiveType(%1)").arg(type));
    m_executiveType = type;
}
void Payment::setExecutiveAlignmentMode(ExecutiveAlignmentMode mode)
{
    recordCall(QStringLiteral("setExecutiveAlignmentMode(%1)").arg(mode));
    m_executiveAlignmentMode = mode;
}

void Payment::setCurrencySymbolBefore(bool before) { m_currencySymbolBefore = before; }

void Payment::setBeveragePriceDevice(AbstractPaymentDevice *device) { m_pBeveragePriceDevice = device; }

int Payment::executivePriceForLine(int line) const
{
    if (m_generalProtocol != GeneralProtocolExe)
        return 0;
    return m_executivePrices.value(line, 0);
}

void Payment::setExecutivePriceForLine(int line, int price) { m_executivePrices.insert(line, price); }

void Payment::setPriceListNumber(int number)
{
    if (number <= 0) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << QStringLiteral("Wrong value of price list to be assigned %1").arg(number);
        return;
    }
    if (m_priceListNumber == number)
        return;
    m_priceListNumber = number;
    emit priceListNumberChanged(number);
}
