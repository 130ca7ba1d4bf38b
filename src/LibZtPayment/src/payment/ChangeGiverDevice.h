#pragma once

#include "payment/AbstractPaymentDevice.h"
#include "payment/Token.h"

#include <QList>

// The MDB coin changer: its coin and vend-token types, change limit, tubes and exact-change state.
class ZTPAYMENT_EXPORT ChangeGiverDevice : public AbstractPaymentDevice
{
    Q_OBJECT

public:
    using AbstractPaymentDevice::AbstractPaymentDevice;

    Type type() const override { return TypeChangeGiver; }
    ~ChangeGiverDevice() override;

    // The types as the device reports them; the device owns them.
    QList<Token *> coins() const { return m_coins; }
    void setCoins(QList<Token *> const &coins);

    int maximumChange() const { return m_maximumChange; }
    void setMaximumChange(int amount, int decimals);
    bool alternativePayoutEnabled() const { return m_alternativePayout; }
    void setAlternativePayoutEnabled(bool enabled);
    void updateExactChangeMode();
    // Takes the acceptance flags of the settings' copy of the coins; false when the lists do not agree.
    bool updateCoinsFromPaymentSettings(QList<Token *> coins);

    int exactChangeAlgorithm = 0;
    int coinTubeLevelA = 0;
    int coinTubeLevelB = 0;
    int coinTubeLevelC = 0;
    int coinTubeLevelD = 0;
    int coinTubeLevelE = 0;
    int coinTubeLevelF = 0;

signals:
    void coinsChangedFromMdb();
    void coinsChangedFromSettings();

private:
    QList<Token *> m_coins;
    int m_maximumChange = 0;
    bool m_alternativePayout = false;
};
