/*
 * Keeps one service per identifier, forwards calls to it and relays the services' change signals
 * as one signal, which does not say which service changed.
 */
#include "system/ServiceManager.h"

namespace zttools {
namespace system {

ServiceManager::ServiceManager(QObject *parent)
    : QObject(parent)
{
}

ServiceManager::~ServiceManager() = default;

ServiceManager *ServiceManager::instance()
{
    static ServiceManager manager;
    return &manager;
}

void ServiceManager::add(std::unique_ptr<Service> &&service)
{
    // A null or duplicate service is left untouched in the caller's pointer.
    if (!service || m_services.count(service->id()) > 0)
        return;
    // Connecting comes before the move, which leaves the caller's pointer empty.
    connect(service.get(), &Service::enableChanged, this, &ServiceManager::serviceStatusChanged);
    Service::Id const id = service->id();
    m_services.emplace(id, std::move(service));
}

bool ServiceManager::available(Service::Id id) const { return m_services.at(id)->available(); }

bool ServiceManager::enabled(Service::Id id) const { return m_services.at(id)->enabled(); }

void ServiceManager::enable(Service::Id id, bool on) { m_services.at(id)->enable(on); }

void ServiceManager::refresh(Service::Id id) { m_services.at(id)->refresh(); }

} // namespace system
} // namespace zttools
