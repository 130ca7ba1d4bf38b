#pragma once

#include "ztconnectivity_export.h"

#include <QObject>

namespace connectivity {

class Environment;

// The base of every connector: the active flag, changed only after the connector's own operation succeeded.
class ZTCONNECTIVITY_EXPORT Connector : public QObject
{
    Q_OBJECT

public:
    Connector(Environment &environment, QObject *parent);

    virtual bool isActive() const;

    // True when the connector runs now; calls doActivate only when it did not run.
    bool activate();
    // True when the connector is stopped now; calls doDeactivate only when it ran.
    bool deactivate();

    Environment &environment() const { return m_environment; }

signals:
    void activeChanged(bool newActive);

protected:
    // True when the connector now runs.
    virtual bool doActivate() = 0;
    // True when the connector stopped.
    virtual bool doDeactivate() = 0;

private:
    bool m_active = false;
    Environment &m_environment;
};

} // namespace connectivity
