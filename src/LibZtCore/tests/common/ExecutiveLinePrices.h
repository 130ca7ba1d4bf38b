#pragma once

#include "payment/Payment.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"

#include <QMap>
#include <QMutex>

// An Executive change-giver protocol whose peripheral holds the given prices per line (its decimals), set up on
// the payment facade's in-process simulated line as the platform sets up the real one.
class ExecutiveLinePrices : public PaymentProtocol_ExecutiveChangeGiver
{
public:
    using PaymentProtocol_ExecutiveChangeGiver::PaymentProtocol_ExecutiveChangeGiver;

    // The protocol of the payment facade; null when the set-up failed.
    static ExecutiveLinePrices *install(Payment *payment);

    void setPrice(int line, int price)
    {
        QMutexLocker locker(&m_lock);
        m_prices.insert(line, price);
    }
    int priceForLine(int line) const override
    {
        QMutexLocker locker(&m_lock);
        return m_prices.value(line, 0);
    }

private:
    mutable QMutex m_lock;
    QMap<int, int> m_prices;
};
