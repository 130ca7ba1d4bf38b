#pragma once

#include "kio/maintenance/SolidWaste.h"
#include "ztbridge_export.h"

namespace bridge {
namespace maintenance {

// The grounds container's thresholds, in the unit the machine counts in, and its count.
class ZTBRIDGE_EXPORT SolidWaste : public kio::maintenance::SolidWaste
{
    Q_OBJECT

public:
    explicit SolidWaste(QObject *parent);

    Unit unit() const override;
    Settings settings() const override;
    void setSettings(Settings const &settings) override;
    std::int32_t solidWaste() const override;
};

} // namespace maintenance
} // namespace bridge
