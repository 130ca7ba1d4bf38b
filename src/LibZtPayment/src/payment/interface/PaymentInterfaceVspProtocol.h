#pragma once

#include "uart/UartInterfaceSoft.h"
#include "ztpayment_export.h"

// The remote-selection link: a software UART fed by its transport.
class ZTPAYMENT_EXPORT PaymentInterfaceVspProtocol : public zthardwareclasses::uart::UartInterfaceSoft
{
    Q_OBJECT

public:
    PaymentInterfaceVspProtocol(
        QString name, RotatingLogFileConfiguration const &configuration, QObject *parent = nullptr);

    int interfaceType() const override;
};
