#pragma once

#include "kio/Types.h"

#include <QMetaType>
#include <QUrl>

#include <memory>

namespace connectivity {
namespace network {

// One object to download: no connector of this build downloads any.
struct ObjectDownload
{
    kio::ObjectDownloadId id { 0u };
    QUrl address;
};

} // namespace network
} // namespace connectivity

Q_DECLARE_METATYPE(std::shared_ptr<connectivity::network::ObjectDownload>)
