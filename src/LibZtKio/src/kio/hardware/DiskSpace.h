#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>

#include <cstdint>

namespace kio {
namespace hardware {

// The space of the data partition.
class ZTKIO_EXPORT DiskSpace : public QObject
{
    Q_OBJECT

public:
    // Bytes.
    struct Usage
    {
        std::uint64_t total = 0;
        std::uint64_t used = 0;
        std::uint64_t available = 0;
    };

    explicit DiskSpace(QObject *parent)
        : QObject(parent)
    {
    }

    virtual nonstd::optional_lite::optional<Usage> read() const = 0;
};

} // namespace hardware
} // namespace kio
