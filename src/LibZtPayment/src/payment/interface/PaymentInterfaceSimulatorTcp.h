#pragma once

#include "uart/AbstractUartInterface.h"
#include "ztpayment_export.h"

// The payment line simulated over TCP. Its wire format is not defined in this build: it never opens and
// carries no byte.
class ZTPAYMENT_EXPORT PaymentInterfaceSimulatorTcp : public AbstractUartInterface
{
    Q_OBJECT

public:
    PaymentInterfaceSimulatorTcp(
        QString name, RotatingLogFileConfiguration const &configuration, QObject *parent = nullptr);
    ~PaymentInterfaceSimulatorTcp() override;

    int interfaceType() const override;
    bool open(QString const &path) override;
    bool close() override;
    bool isOpen() override { return false; }
    void clearIncomingData() override { }

    bool readByte(quint8 &byte) override;
    bool readByte(quint8 &byte, bool &ninthBit) override;
    bool writeByte(quint8 const &byte) override;
    bool writeByte(quint8 const &byte, bool const &ninthBit) override;
    using AbstractUartInterface::writeBytes;

protected:
    bool onSetDatabits(int count) override;
    bool onSetBaudrate(int rate) override;

private slots:
    void pollingLoop() override;
};
