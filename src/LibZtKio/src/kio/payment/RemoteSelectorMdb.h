#pragma once

#include "ztkio_export.h"

#include <QObject>

#include <cstdint>

namespace kio {
namespace payment {

// A selection request of the MDB cashless reader.
struct RemoteSelectionMdb
{
    std::uint16_t itemNumber = 0;
    std::uint32_t itemOptions = 0;
};

// The MDB cashless reader's remote selections.
class ZTKIO_EXPORT RemoteSelectorMdb : public QObject
{
    Q_OBJECT

public:
    explicit RemoteSelectorMdb(QObject *parent)
        : QObject(parent)
    {
    }
    ~RemoteSelectorMdb() override;

signals:
    void remoteSelectionMdb(RemoteSelectionMdb &remoteSelectionMdb);
};

} // namespace payment
} // namespace kio
