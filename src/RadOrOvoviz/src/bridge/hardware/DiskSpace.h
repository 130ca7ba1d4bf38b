#pragma once

#include "kio/hardware/DiskSpace.h"
#include "ztbridge_export.h"

#include <QByteArray>

namespace bridge {
namespace hardware {

// The data partition's size, use and free space; fixed figures on a desktop.
class ZTBRIDGE_EXPORT DiskSpace : public kio::hardware::DiskSpace
{
    Q_OBJECT

public:
    static constexpr int ProcessTimeout = 30000;

    explicit DiskSpace(QObject *parent);

    nonstd::optional_lite::optional<Usage> read() const override;

    // The three figures of the pipeline's output, in 1024-byte blocks; empty (with its Warning) otherwise.
    static nonstd::optional_lite::optional<Usage> parse(QByteArray const &output);
};

} // namespace hardware
} // namespace bridge
