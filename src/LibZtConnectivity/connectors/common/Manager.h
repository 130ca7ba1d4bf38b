#pragma once

#include "ConnectorId.h"
#include "ztconnectivity_export.h"

#include <QObject>

#include <map>
#include <memory>

namespace kio {
struct Factories;
namespace connectivity {
class Management;
} // namespace connectivity
} // namespace kio

namespace connectivity {

class Connector;
class Environment;

// Owns the connectors, switches them and keeps 0 and 5 from running together. One per process: it sets up the
// connectivity log. It must not outlive the factories.
class ZTCONNECTIVITY_EXPORT Manager : public QObject
{
    Q_OBJECT

public:
    using EnableGetter = bool (kio::connectivity::Management::*)() const;
    using EnableSignal = void (kio::connectivity::Management::*)(bool);

    Manager(kio::Factories &factories, QObject *parent);
    ~Manager() override;

    Q_INVOKABLE bool activateConnector(connectivity::ConnectorId id);
    Q_INVOKABLE bool deactivateConnector(connectivity::ConnectorId id);
    Connector *connector(ConnectorId id) const;
    bool canActivate(ConnectorId id) const;
    // The connector follows one enable flag of the management object, now and on every change.
    void setupEnabler(EnableGetter getter, EnableSignal changed, ConnectorId id);

protected:
    // A connector under an identifier, owned by the caller's choice of parent (tests place their own).
    void setConnector(ConnectorId id, Connector *connector);
    kio::connectivity::Management *management() const { return m_management; }

private:
    std::unique_ptr<Environment> m_environment;
    kio::connectivity::Management *m_management = nullptr;
    std::map<ConnectorId, Connector *> m_connectors;
};

} // namespace connectivity
