#include "payment/ChangeGiverDevice.h"

#include "LogFormatter.h"

ChangeGiverDevice::~ChangeGiverDevice() { qDeleteAll(m_coins); }

void ChangeGiverDevice::setCoins(QList<Token *> const &coins)
{
    QMutexLocker locker(&m_lock);
    qDeleteAll(m_coins);
    m_coins = coins;
}

void ChangeGiverDevice::setMaximumChange(int amount, int decimals)
{
    record(QStringLiteral("setMaximumChange(%1,%2)").arg(amount).arg(decimals));
    m_maximumChange = toDeviceDecimals(amount, decimals);
}

void ChangeGiverDevice::setAlternativePayoutEnabled(bool enabled)
{
    record(QStringLiteral("setAlternativePayoutEnabled(%1)").arg(enabled));
    m_alternativePayout = enabled;
}

void ChangeGiverDevice::updateExactChangeMode()
{
    record(QStringLiteral("updateExactChangeMode(%1,%2)")
               .arg(exactChangeAlgorithm)
               .arg(QStringList { QString::number(coinTubeLevelA), QString::number(coinTubeLevelB),
                   QString::number(coinTubeLevelC), QString::number(coinTubeLevelD), QString::number(coinTubeLevelE),
                   QString::number(coinTubeLevelF) }
                        .join(QLatin1Char(' '))));
}

bool ChangeGiverDevice::updateCoinsFromPaymentSettings(QList<Token *> coins)
{
    record(QStringLiteral("updateCoinsFromPaymentSettings(%1)").arg(coins.size()));
    {
        QMutexLocker locker(&m_lock);
        if (coins.size() != m_coins.size()) {
            LogFormatter(LogLevel::Error).log(Log::Payment)
                << Q_FUNC_INFO << "Settings and CGD coins lists have different sizes !";
            return false;
        }
        for (int i = 0; i < coins.size(); ++i) {
            Token *own = m_coins.at(i);
            Token const *given = coins.at(i);
            if (own->type() == Token::TokenTypeCoupon || own->type() == Token::TokenTypeVendToken) {
                own->setValue(given->value());
            } else if (own->value() != given->value()) {
                LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Coins have different values !";
                continue;
            }
            if (own->type() != given->type()) {
                LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Coins have different types !";
                continue;
            }
            own->setAccepted(given->accepted());
            own->setAcceptedExactChange(given->acceptedExactChange());
            if (own->routable())
                own->setChangeEnabled(given->changeEnabled());
        }
    }
    emit coinsChangedFromSettings();
    return true;
}
