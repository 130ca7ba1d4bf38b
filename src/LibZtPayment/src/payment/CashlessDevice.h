#pragma once

#include "payment/devices/AbstractPaymentDevice.h"
#include "ztpayment_export.h"

// A cashless reader: its index among the readers and the user group and price list of the card in use.
class ZTPAYMENT_EXPORT CashlessDevice : public AbstractPaymentDevice
{
    Q_OBJECT

public:
    explicit CashlessDevice(int index, QObject *parent = nullptr);

    // 0 for the first reader, 1 for the second.
    int index() const { return m_index; }
    bool isSessionStarted() const { return m_sessionStarted; }
    // The values the reader reports for the card of the open session.
    int userGroup() const { return m_userGroup; }
    int priceList() const { return m_priceList; }
    void startSession(int userGroup, int priceList);
    void endSession();

private:
    int m_index;
    bool m_sessionStarted = false;
    int m_userGroup = 0;
    int m_priceList = 0;
};
