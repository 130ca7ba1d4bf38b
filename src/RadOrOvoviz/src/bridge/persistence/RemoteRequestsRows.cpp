#include "bridge/persistence/RemoteRequests.h"

// Rows and texts of the log in both directions, without database access.
namespace bridge {
namespace persistence {

util::Values RemoteRequests::updateMap(RemoteRequest const &request)
{
    util::Values values;
    values.insert(QStringLiteral("delivery_id"), util::formatQueryString(request.deliveryId));
    values.insert(QStringLiteral("status"), request.status);
    values.insert(QStringLiteral("type"), util::formatQueryString(request.type));
    return values;
}

RemoteRequests::RemoteRequestsMap RemoteRequests::extractFromResult(QSqlQuery &query)
{
    return util::rowsById<RemoteRequestsMap>(query, &RemoteRequests::extractRow);
}

RemoteRequests::RemoteRequest RemoteRequests::extractRow(QSqlQuery const &query)
{
    RemoteRequest request;
    request.deliveryId = query.value(QStringLiteral("delivery_id")).toString();
    request.status = query.value(QStringLiteral("status")).toInt();
    request.type = query.value(QStringLiteral("type")).toString();
    return request;
}

} // namespace persistence
} // namespace bridge
