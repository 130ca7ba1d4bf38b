#pragma once

#include "payment/AbstractPaymentDevice.h"
#include "payment/Token.h"

#include <QList>

// The MDB bill validator and its bill types.
class ZTPAYMENT_EXPORT BillValidatorDevice : public AbstractPaymentDevice
{
    Q_OBJECT

public:
    using AbstractPaymentDevice::AbstractPaymentDevice;

    Type type() const override { return TypeBillValidator; }
    ~BillValidatorDevice() override;

    // The bill types as the device reports them; the device owns them.
    QList<Token *> bills() const { return m_bills; }
    void setBills(QList<Token *> const &bills);
    // Takes the acceptance flags of the settings' copy of the bills; false when the lists do not agree.
    bool updateBillsFromPaymentSettings(QList<Token *> bills);

signals:
    void billsChangedFromMdb();
    void billsChangedFromSettings();

private:
    QList<Token *> m_bills;
};
