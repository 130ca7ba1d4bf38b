#include "Connector.h"

namespace connectivity {

Connector::Connector(Environment &environment, QObject *parent)
    : QObject(parent)
    , m_environment(environment)
{
}

bool Connector::isActive() const { return m_active; }

bool Connector::activate()
{
    if (m_active)
        return true;
    bool const active = doActivate();
    if (active != m_active) {
        m_active = active;
        emit activeChanged(m_active);
    }
    return m_active;
}

bool Connector::deactivate()
{
    if (!m_active)
        return true;
    bool const active = !doDeactivate();
    if (active != m_active) {
        m_active = active;
        emit activeChanged(m_active);
    }
    return !m_active;
}

} // namespace connectivity
