#include "bridge/persistence/RemoteRequests.h"

#include "configuration/ConfigurationDatabaseNames.h"

namespace bridge {
namespace persistence {

namespace remoterequests {

constexpr char FailedToSave[] = ": Failed to save remote request";

} // namespace remoterequests

RemoteRequests::RemoteRequests(QObject *parent)
    : kio::persistence::RemoteRequests(parent)
{
}

RemoteRequests::~RemoteRequests() = default;

kio::RemoteRequestId RemoteRequests::add(RemoteRequest const &request)
{
    return kio::RemoteRequestId(util::insertRow(
        Q_FUNC_INFO, configdb::Connectivity_Requests, updateMap(request), remoterequests::FailedToSave));
}

void RemoteRequests::update(kio::RemoteRequestId id, RemoteRequest const &request)
{
    util::updateRow(
        Q_FUNC_INFO, configdb::Connectivity_Requests, id.get(), updateMap(request), remoterequests::FailedToSave);
}

RemoteRequests::RemoteRequestsMap RemoteRequests::getUnfinishedRequests() const
{
    util::Conditions conditions;
    conditions.insert(QString::fromLatin1(configdb::status), 2);
    conditions.insert(QString::fromLatin1(configdb::status), 1);
    return util::readAll<RemoteRequestsMap>(Q_FUNC_INFO, configdb::Connectivity_Requests, conditions,
        util::AllDifferent, &RemoteRequests::extractFromResult);
}

} // namespace persistence
} // namespace bridge
