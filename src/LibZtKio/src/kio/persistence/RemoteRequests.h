#pragma once

#include "kio/Types.h"
#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <map>

namespace kio {
namespace persistence {

// The requests a remote service delivered, kept so that those still open are finished after a restart.
class ZTKIO_EXPORT RemoteRequests : public QObject
{
    Q_OBJECT

public:
    struct RemoteRequest
    {
        QString deliveryId;
        // 1 and 2 are the end states.
        std::int32_t status = 0;
        QString type;
    };

    using RemoteRequestsMap = std::map<kio::RemoteRequestId, RemoteRequest>;

    explicit RemoteRequests(QObject *parent)
        : QObject(parent)
    {
    }

    virtual kio::RemoteRequestId add(RemoteRequest const &request) = 0;
    virtual void update(kio::RemoteRequestId id, RemoteRequest const &request) = 0;
    virtual RemoteRequestsMap getUnfinishedRequests() const = 0;
};

} // namespace persistence
} // namespace kio
