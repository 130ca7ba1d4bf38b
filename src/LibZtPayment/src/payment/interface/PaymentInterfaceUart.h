#pragma once

#include "uart/UartInterface.h"
#include "ztpayment_export.h"

// The payment serial line on the board's serial device. The desktop build has no such device: open fails.
class ZTPAYMENT_EXPORT PaymentInterfaceUart : public UartInterface
{
    Q_OBJECT

public:
    PaymentInterfaceUart(QString name, RotatingLogFileConfiguration const &configuration, QObject *parent = nullptr);

    int interfaceType() const override;
    bool open(QString const &path) override;
};
