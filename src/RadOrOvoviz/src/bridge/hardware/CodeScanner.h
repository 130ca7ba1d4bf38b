#pragma once

#include "kio/hardware/CodeScanner.h"
#include "ztbridge_export.h"

namespace bridge {
namespace hardware {

// A code scanner: none is served; its signals are never emitted.
class ZTBRIDGE_EXPORT CodeScanner : public kio::hardware::CodeScanner
{
    Q_OBJECT

public:
    explicit CodeScanner(QObject *parent);

    bool connected() const override;
};

} // namespace hardware
} // namespace bridge
