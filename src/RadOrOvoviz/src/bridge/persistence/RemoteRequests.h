#pragma once

#include "bridge/persistence/Util.h"
#include "kio/persistence/RemoteRequests.h"
#include "ztbridge_export.h"

#include <QSqlQuery>

namespace bridge {
namespace persistence {

// The remote requests, one row each in the current configuration group's "Connectivity_Requests".
class ZTBRIDGE_EXPORT RemoteRequests : public kio::persistence::RemoteRequests
{
    Q_OBJECT

public:
    explicit RemoteRequests(QObject *parent);
    ~RemoteRequests() override;

    kio::RemoteRequestId add(RemoteRequest const &request) override;
    void update(kio::RemoteRequestId id, RemoteRequest const &request) override;
    RemoteRequestsMap getUnfinishedRequests() const override;

    static util::Values updateMap(RemoteRequest const &request);
    static RemoteRequest extractRow(QSqlQuery const &query);
    static RemoteRequestsMap extractFromResult(QSqlQuery &query);
};

} // namespace persistence
} // namespace bridge
