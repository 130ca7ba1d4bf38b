#pragma once

#include "ztcore_export.h"

#include <QObject>

// Whether the Televend telemetry service is on; stored machine-wide by the machine database.
class ZTCORE_EXPORT TelevendSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    using QObject::QObject;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled)
    {
        if (m_enabled == enabled)
            return;
        m_enabled = enabled;
        emit enabledChanged(enabled);
    }

signals:
    void enabledChanged(bool enabled);

private:
    bool m_enabled = false;
};
