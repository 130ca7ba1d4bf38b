#include "payment/ParallelCoinValidatorDevice.h"

void ParallelCoinValidatorDevice::updateCoinsFromPaymentSettings(QList<Token *> coins)
{
    record(QStringLiteral("updateCoinsFromPaymentSettings(%1)").arg(coins.size()));
    QMutexLocker locker(&m_lock);
    m_coins.clear();
    for (Token const *coin : coins)
        m_coins.append(qMakePair(coin->value(), coin->accepted()));
}
