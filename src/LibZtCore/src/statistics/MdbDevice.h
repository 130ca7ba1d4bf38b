#pragma once

#include "AbstractEvadts.h"
#include "devices/EvadtsAuditDevice.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>

// The audit device of the payment's MDB audit peripheral: serves the EVA-DTS report to the payment's requests,
// step by step. Its report object comes from its machine interface at the first request and is its own.
class ZTCORE_EXPORT MdbDevice : public EvadtsAuditDevice
{
    Q_OBJECT

public:
    static constexpr int kChunkSize = 31;

    MdbDevice(AbstractMachineInterface *machineInterface, QObject *parent);
    ~MdbDevice() override;

    virtual QString deviceName() const { return QStringLiteral("Mdb"); }

public slots:
    void onPaymentRequestEvadtsFile();
    // The base's handling of the step first, then the new bytes to the payment.
    void onDataGenerationProgressChanged(bool bTerminated, int length) override;

private:
    // Tells the waiting protocol that no file comes: one last step without bytes.
    void answerNothing();

    // Bytes of the read-out already handed to the payment.
    int m_passed = 0;
};
