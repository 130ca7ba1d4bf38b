#pragma once

#include "devices/AbstractEvadtsAuditDevice.h"
#include "ztstatistics_export.h"

// An EVA-DTS audit device: fills its buffer with a read-out of the report or with an event report.
class ZTSTATISTICS_EXPORT EvadtsAuditDevice : public AbstractEvadtsAuditDevice
{
    Q_OBJECT

public:
    EvadtsAuditDevice(AbstractMachineInterface *machineInterface, QObject *parent);

    // List numbers 1 and 2 are read-outs of the audit collection; a chunk size of 0 generates it whole, now.
    bool setupDataBuffer(int listNumber, int asyncGenerationBlockSize) override;
    bool setupDataBufferFromEvent(QMap<QString, QVariant> const &event) override;
};
