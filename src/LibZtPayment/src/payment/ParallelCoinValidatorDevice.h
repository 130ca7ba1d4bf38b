#pragma once

#include "payment/AbstractPaymentDevice.h"
#include "payment/Token.h"

#include <QList>

// The parallel coin validator: one coin type per input line.
class ZTPAYMENT_EXPORT ParallelCoinValidatorDevice : public AbstractPaymentDevice
{
    Q_OBJECT

public:
    using AbstractPaymentDevice::AbstractPaymentDevice;

    Type type() const override { return TypeParallelCoinValidator; }

    // Values and acceptance per input line, as configured.
    QList<QPair<int, bool>> coins() const { return m_coins; }
    void updateCoinsFromPaymentSettings(QList<Token *> coins);

private:
    QList<QPair<int, bool>> m_coins;
};
