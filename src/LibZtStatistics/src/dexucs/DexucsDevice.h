#pragma once

#include "devices/EvadtsAuditDevice.h"
#include "ztstatistics_export.h"

#include <QString>

// The audit device of the DEX/UCS link, with the identity exchanged in the handshakes.
class ZTSTATISTICS_EXPORT DexucsDevice : public EvadtsAuditDevice
{
    Q_OBJECT

public:
    DexucsDevice(AbstractMachineInterface *machineInterface, QObject *parent);

    QString deviceName() const { return QStringLiteral("Dexucs"); }

    QString m_communicationId;
    QString m_revisionLevel;
};
