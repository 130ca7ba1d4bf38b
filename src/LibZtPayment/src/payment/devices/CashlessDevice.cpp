/*
 * Keeps what is known about one cashless reader and tells listeners of changes through signals.
 * Setters built on exchange() store and compare in one atomic step, so that only a real change is
 * signalled; the display text is the exception and is announced each time. Ending a session also
 * resets the credit and the key, so that the next session does not begin with those of the last.
 */
#include "payment/devices/CashlessDevice.h"

#include "LogFormatter.h"
#include "payment/Payment.h"

CashlessDevice::CashlessDevice(int deviceIndex, QObject *parent)
    : AbstractPaymentDevice(PaymentDevice::TypeCashless, parent)
    , deviceIndex(deviceIndex)
{
    if (deviceIndex == 0)
        deviceName = Payment::cashless1DeviceName;
    else if (deviceIndex == 1)
        deviceName = Payment::cashless2DeviceName;
}

CashlessDevice::~CashlessDevice() = default;

void CashlessDevice::setCashlessSessionStarted(bool started)
{
    if (m_cashlessSessionStarted == started)
        return;
    LogFormatter(LogLevel::Debug).log(Log::Payment)
        << Q_FUNC_INFO << "bSessionStarted set to " << started << ", device index " << deviceIndex;
    // Stored before the signals go out, so that a directly connected slot asking
    // isCashlessSessionStarted() gets the new state.
    m_cashlessSessionStarted = started;
    if (started) {
        emit cashlessSessionStarted(deviceIndex);
    } else {
        setCredit(0, -1, true);
        // exchange() hands back the old key, so keyIdChanged stays silent when the key was -1
        // already.
        if (m_keyId.exchange(-1) != -1)
            emit keyIdChanged();
        emit cashlessSessionComplete(deviceIndex);
    }
    emit cashlessSessionStartedChanged();
}

void CashlessDevice::setKeyId(int keyId)
{
    if (m_keyId.exchange(keyId) != keyId)
        emit keyIdChanged();
}

void CashlessDevice::setPriceListNumber(int priceListId)
{
    // One reading serves the subtraction and the warning, as another thread may change the atomic
    // meanwhile.
    int const first = firstPriceListId;
    int number = priceListId - first;
    // With a first id of 1, id 3 gives list 2, while id 0 gives -1 and ends as list 0.
    if (number < 0) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "priceListNumber is" << priceListId << "but first price list id is" << first;
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Forcing price list number to 0";
        number = 0;
    }
    m_priceListNumber = number;
}

void CashlessDevice::setIsRevalueLimitAvailable(bool available)
{
    if (m_revalueLimitAvailable.exchange(available) != available)
        emit isRevalueLimitAvailableChanged();
}

void CashlessDevice::setAlwaysIdleEnabled(bool enabled)
{
    if (m_alwaysIdleEnabled.exchange(enabled) != enabled)
        emit alwaysIdleEnabledChanged();
}

void CashlessDevice::setFakeAlwaysIdleEnabled(bool enabled)
{
    if (m_fakeAlwaysIdleEnabled.exchange(enabled) != enabled)
        emit fakeAlwaysIdleEnabledChanged();
}

void CashlessDevice::emitCashlessVendRequestResult(int vendPrice, CashlessDevice::VendRequestResult result)
{
    emit cashlessVendRequestResult(deviceIndex, vendPrice, result);
}

void CashlessDevice::emitCashlessRevalueResult(bool success) { emit cashlessRevalueResult(deviceIndex, success); }

QString CashlessDevice::displayMessage() const
{
    std::lock_guard<std::mutex> const guard(m_displayMessageLock);
    return m_displayMessage;
}

void CashlessDevice::setDisplayMessage(QString value)
{
    {
        // The lock ends before the signal: this mutex is not recursive, so a directly connected
        // slot calling displayMessage() would block on it.
        std::lock_guard<std::mutex> const guard(m_displayMessageLock);
        m_displayMessage = std::move(value);
    }
    emit displayMessageRefreshed();
}

void CashlessDevice::setDisplayMessageTimeout(int value)
{
    if (m_displayMessageTimeout.exchange(value) != value)
        emit displayMessageTimeoutChanged();
}
