#pragma once

#include "payment/devices/AuditDevice.h"
#include "payment/simulators/AbstractDeviceSimulator.h"
#include "ztpayment_export.h"

// The MDB audit device at address 0x18, with a fixed simulated identity. It answers whether enabled or not.
class ZTPAYMENT_EXPORT AuditDeviceSimulator : public AbstractDeviceSimulator
{
    Q_OBJECT

public:
    explicit AuditDeviceSimulator(QObject *parent = nullptr);

    AbstractPaymentDevice *device() override { return &m_device; }
    AuditDevice *auditDevice() { return &m_device; }

    bool handleResetCommand(MdbMessage const &frame);
    bool handleSetupCommand(MdbMessage const &frame);
    bool handlePollCommand(MdbMessage const &frame);
    bool handleExpansionCommand(MdbMessage const &frame);
    // Exactly size bytes: the text in Latin-1, cut or padded with 0x00.
    void appendStringFixedSize(QString const &text, int size);

protected:
    void onSimulateCommTimeout(int durationMs) override;
    bool onHandleCommand(MdbMessage frame, bool *ok) override;

private:
    int m_featureLevel = 3;
    int m_maxResponseTime = 5000;
    AuditDevice m_device;
};
