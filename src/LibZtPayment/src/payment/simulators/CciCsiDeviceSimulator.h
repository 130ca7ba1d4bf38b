#pragma once

#include "payment/simulators/AbstractDeviceSimulator.h"
#include "ztpayment_export.h"

#include <QByteArray>

// The CCI/CSI device on its raw line. Until its protocol is built it answers nothing.
class ZTPAYMENT_EXPORT CciCsiDeviceSimulator : public AbstractDeviceSimulator
{
    Q_OBJECT

public:
    explicit CciCsiDeviceSimulator(QObject *parent = nullptr);

    // One block the machine wrote.
    virtual void handleRawBytes(QByteArray const &bytes);

signals:
    // One answer block for the machine.
    void bytesFromDevice(QByteArray bytes);
};
