#pragma once

#include "payment/devices/CciCsiDevice.h"
#include "payment/simulators/AbstractDeviceSimulator.h"
#include "ztpayment_export.h"

#include <QByteArray>

// The CCI/CSI device on its raw line: answers each request frame of the machine at once, with a fixed answer per
// command letter. It keeps no state between requests.
class ZTPAYMENT_EXPORT CciCsiDeviceSimulator : public AbstractDeviceSimulator
{
    Q_OBJECT

public:
    static constexpr char Ack = 0x06;
    static constexpr char Stx = 0x02;
    static constexpr char Etx = 0x03;
    static constexpr char Etb = 0x17;

    explicit CciCsiDeviceSimulator(QObject *parent = nullptr);

    AbstractPaymentDevice *device() override { return &m_device; }

    // One block the machine wrote; the answer, if any, leaves in one bytesFromDevice.
    virtual void handleRawBytes(QByteArray const &bytes);
    // ACK followed by the bytes.
    static QByteArray forgeSlaveCommand(QByteArray bytes);

signals:
    // One answer block for the machine.
    void bytesFromDevice(QByteArray bytes);

protected:
    void onSimulateCommTimeout(int durationMs) override;
    bool onHandleCommand(MdbMessage frame, bool *ok) override;

private:
    // The answer frame with that letter and data.
    static QByteArray frame(char letter, QByteArray const &data);

    CciCsiDevice m_device;
};
