#pragma once

#include "AbstractEvadts.h"
#include "devices/EvadtsAuditDevice.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>

// The audit device of the payment's MDB audit peripheral: serves the EVA-DTS report to the payment's requests,
// chunk by chunk.
class ZTCORE_EXPORT MdbDevice : public EvadtsAuditDevice
{
    Q_OBJECT

public:
    static constexpr int kChunkSize = 31;

    MdbDevice(AbstractMachineInterface *machineInterface, QObject *parent);

    QString deviceName() const { return QStringLiteral("Mdb"); }

public slots:
    void onPaymentRequestEvadtsFile();
    void onDataGenerationProgressChanged(bool bTerminated, int length) override;

private:
    // Bytes of the read-out already handed to the payment.
    int m_passed = 0;
};
