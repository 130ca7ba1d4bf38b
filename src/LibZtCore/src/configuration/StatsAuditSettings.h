#pragma once

#include "ztcore_export.h"

#include <QObject>

// The audit link of the statistics: the audit protocol (0 for none). The configuration model's issue completes
// it with the EVA-DTS mode, speed and pass code.
class ZTCORE_EXPORT StatsAuditSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int auditProtocol READ auditProtocol WRITE setAuditProtocol NOTIFY auditProtocolChanged)

public:
    using QObject::QObject;

    int auditProtocol() const { return m_auditProtocol; }
    void setAuditProtocol(int protocol)
    {
        if (protocol == m_auditProtocol)
            return;
        m_auditProtocol = protocol;
        emit auditProtocolChanged();
    }

signals:
    void auditProtocolChanged();

private:
    int m_auditProtocol = 0;
};
