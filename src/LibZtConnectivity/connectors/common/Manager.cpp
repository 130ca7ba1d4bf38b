#include "Manager.h"

#include "Connector.h"
#include "Environment.h"
#include "GLogs.h"
#include "ObjectDownload.h"
#include "testconsole/Connector.h"

#include "kio/Factories.h"
#include "kio/connectivity/Management.h"
#include "kio/persistence/Logs.h"

#include <QMetaType>

namespace connectivity {

Manager::Manager(kio::Factories &factories, QObject *parent)
    : QObject(parent)
    , m_environment(std::make_unique<Environment>(factories))
{
    m_management
        = factories.connectivityFactory->createImp(static_cast<kio::connectivity::Management *>(nullptr), this);
    m_connectors[ConnectorId::TestConsole] = new testconsole::Connector(*m_environment, this);
    qRegisterMetaType<std::shared_ptr<network::ObjectDownload>>(
        "std::shared_ptr<connectivity::network::ObjectDownload>");
    activateConnector(ConnectorId::TestConsole);
}

Manager::~Manager()
{
    // The connectors go with the QObject children, without being deactivated.
    m_environment.reset();
    m_connectors.clear();
}

Connector *Manager::connector(ConnectorId id) const
{
    auto const found = m_connectors.find(id);
    return found == m_connectors.end() ? nullptr : found->second;
}

bool Manager::canActivate(ConnectorId id) const
{
    ConnectorId other;
    if (id == ConnectorId::Reserved0)
        other = ConnectorId::Reserved5;
    else if (id == ConnectorId::Reserved5)
        other = ConnectorId::Reserved0;
    else
        return true;
    Connector const *const otherConnector = connector(other);
    return !(otherConnector && otherConnector->isActive());
}

bool Manager::activateConnector(connectivity::ConnectorId id)
{
    Connector *const found = connector(id);
    if (found && canActivate(id))
        return found->activate();
    gLogs->push(kio::persistence::Logs::Level::Error, kio::persistence::Logs::Module::Global,
        QLatin1String(Q_FUNC_INFO) + QStringLiteral(" Attempt to activate unavailable connector"));
    return false;
}

bool Manager::deactivateConnector(connectivity::ConnectorId id)
{
    Connector *const found = connector(id);
    if (found)
        return found->deactivate();
    gLogs->push(kio::persistence::Logs::Level::Warning, kio::persistence::Logs::Module::Global,
        QLatin1String(Q_FUNC_INFO) + QStringLiteral(" Attempt to deactivate unavailable connector"));
    return true;
}

void Manager::setupEnabler(EnableGetter getter, EnableSignal changed, ConnectorId id)
{
    if ((m_management->*getter)())
        activateConnector(id);
    else
        deactivateConnector(id);
    connect(m_management, changed, this, [this, id](bool enabled) {
        if (enabled)
            activateConnector(id);
        else
            deactivateConnector(id);
    });
}

void Manager::setConnector(ConnectorId id, Connector *connector) { m_connectors[id] = connector; }

} // namespace connectivity
