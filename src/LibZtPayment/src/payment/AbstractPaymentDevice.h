#pragma once

#include "ztpayment_export.h"

#include <QMutex>
#include <QObject>
#include <QString>

// A payment peripheral on the payment facade; its amounts carry their own number of decimals.
class ZTPAYMENT_EXPORT AbstractPaymentDevice : public QObject
{
    Q_OBJECT

public:
    // The kinds of payment device, as the price rules tell them apart.
    enum Type
    {
        TypeNone = 0,
        TypeChangeGiver = 1,
        TypeBillValidator = 2,
        TypeCashless = 3,
        TypeParallelCoinValidator = 4,
        TypeExecutiveChangeGiver = 5,
        TypeAudit = 6,
        TypeCciCsi = 7
    };
    Q_ENUM(Type)

    using QObject::QObject;

    virtual Type type() const { return TypeNone; }

    int maximumCredit() const { return m_maximumCredit; }
    // Stores the amount converted from its decimals to the device's.
    void setMaximumCredit(int amount, int decimals);
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);

signals:
    void maximumCreditChanged();

protected:
    // Converts an amount of the given decimals to the device's.
    int toDeviceDecimals(int amount, int decimals) const;
    // Adds one line to the facade's record of calls, when the device hangs on a facade.
    void record(QString const &call);

    QMutex m_lock;

private:
    int m_maximumCredit = 0;
    int m_decimals = 2;
};
