#pragma once

#include "kio/maintenance/Maintenance.h"
#include "ztbridge_export.h"

class Configuration;

namespace bridge {
namespace maintenance {

// The maintenance reminder, edited through the technician menu's copy, and what is left before it is due.
class ZTBRIDGE_EXPORT Maintenance : public kio::maintenance::Maintenance
{
    Q_OBJECT

public:
    explicit Maintenance(QObject *parent);

    Settings settings() const override;
    // Whether the machine settings stored the values.
    bool setSettings(Settings const &settings) override;
    std::int32_t maintenanceCount() const override;
    std::int32_t maintenanceTime() const override;
    std::int32_t waterQuantityToNextFilterMaintenance_L() const override;

private slots:
    void onConfigurationChanged(const Configuration *configuration);
};

} // namespace maintenance
} // namespace bridge
