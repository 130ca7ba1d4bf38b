#pragma once

#include "ztpayment_export.h"

#include <QObject>

// A simulated cashless key or card, handed to a cashless simulator on a simulated insertion.
class ZTPAYMENT_EXPORT CashlessKey : public QObject
{
    Q_OBJECT

public:
    explicit CashlessKey(QObject *parent = nullptr);

    // Clamped to 0 .. maximumCredit.
    void setCredit(int value);

    // Sent as the payment media ID.
    int id = 0;
    // Its low byte is sent as the payment data byte Z9.
    int userGroup = 0;
    // In the smallest currency unit.
    int credit = 0;
    int maximumCredit = 2000;
};
