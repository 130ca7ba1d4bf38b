#include "payment/AbstractPaymentDevice.h"

#include "payment/Payment.h"

void AbstractPaymentDevice::setMaximumCredit(int amount, int decimals)
{
    record(QStringLiteral("setMaximumCredit(%1,%2)").arg(amount).arg(decimals));
    int const converted = toDeviceDecimals(amount, decimals);
    if (converted == m_maximumCredit)
        return;
    m_maximumCredit = converted;
    emit maximumCreditChanged();
}

void AbstractPaymentDevice::setDecimals(int decimals)
{
    record(QStringLiteral("setDecimals(%1)").arg(decimals));
    m_decimals = decimals;
}

int AbstractPaymentDevice::toDeviceDecimals(int amount, int decimals) const
{
    qint64 value = amount;
    for (int d = decimals; d < m_decimals; ++d)
        value *= 10;
    for (int d = m_decimals; d < decimals; ++d)
        value /= 10;
    return static_cast<int>(qBound<qint64>(INT_MIN, value, INT_MAX));
}

void AbstractPaymentDevice::record(QString const &call)
{
    if (auto *payment = qobject_cast<Payment *>(parent()))
        payment->recordCall(QString::fromLatin1(metaObject()->className()) + QLatin1String("::") + call);
}
