#pragma once

#include "ztstatistics_export.h"

#include <QObject>

// The base of the audit protocols: which protocol an audit link speaks and over which transport.
class ZTSTATISTICS_EXPORT AbstractAuditProtocol : public QObject
{
    Q_OBJECT

public:
    enum AuditProtocol
    {
        AuditProtocolDisabled = 0,
        AuditProtocolDdcmp = 1,
        AuditProtocolEddcmp = 2,
        AuditProtocolDexucs = 3
    };
    Q_ENUM(AuditProtocol)

    enum EvadtsMode
    {
        EvadtsModeSerialRS232 = 0,
        EvadtsModeIRDA = 1,
        EvadtsModeTelemetry = 2
    };
    Q_ENUM(EvadtsMode)

    using QObject::QObject;
};
