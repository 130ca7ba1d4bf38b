#pragma once

#include "system/Service.h"
#include "zttools_export.h"

#include <QObject>

#include <map>
#include <memory>

namespace zttools {
namespace system {

// The registry of switchable services. Operations on an identifier that was never added throw
// std::out_of_range ("map::at").
class ZTTOOLS_EXPORT ServiceManager : public QObject
{
    Q_OBJECT

public:
    explicit ServiceManager(QObject *parent = nullptr);
    ~ServiceManager() override;

    static ServiceManager *instance();

    // Takes the service unless one with its identifier is registered; then it stays with the caller.
    void add(std::unique_ptr<Service> &&service);

    Q_INVOKABLE bool available(zttools::system::Service::Id id) const;
    Q_INVOKABLE bool enabled(zttools::system::Service::Id id) const;
    Q_INVOKABLE void enable(zttools::system::Service::Id id, bool enable);
    Q_INVOKABLE void refresh(zttools::system::Service::Id id);

signals:
    void serviceStatusChanged();

private:
    std::map<Service::Id, std::unique_ptr<Service>> m_services;
};

} // namespace system
} // namespace zttools
