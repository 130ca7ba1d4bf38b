#pragma once

#include "AbstractAuditProtocol.h"
#include "ztcore_export.h"

#include <QObject>

// The audit link of the statistics: protocol, EVA-DTS transport, speed and codes. The loader and the
// statistics read and write the plain members directly.
class ZTCORE_EXPORT StatsAuditSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AbstractAuditProtocol::AuditProtocol auditProtocol READ auditProtocol WRITE setAuditProtocol NOTIFY
            auditProtocolChanged)

public:
    using QObject::QObject;

    AbstractAuditProtocol::AuditProtocol auditProtocol() const { return m_auditProtocol; }
    void setAuditProtocol(AbstractAuditProtocol::AuditProtocol protocol)
    {
        if (protocol == m_auditProtocol)
            return;
        m_auditProtocol = protocol;
        emit auditProtocolChanged();
    }

    int id = -1;
    AbstractAuditProtocol::EvadtsMode evadtsMode = AbstractAuditProtocol::EvadtsModeSerialRS232;
    int baudRate = 9600;
    int passCode = 0;
    int securityCode = 0;
    bool useSelectFlag = false;
    // Set by loading.
    bool limitBlockSize = false;
    bool synchronizeDate = false;
    bool extendAckTimeout = false;

signals:
    void auditProtocolChanged();

private:
    AbstractAuditProtocol::AuditProtocol m_auditProtocol = AbstractAuditProtocol::AuditProtocolDisabled;
};
