#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>

#include <cstdint>

namespace kio {
namespace maintenance {

// The maintenance and water-filter counters.
class ZTKIO_EXPORT Maintenance : public QObject
{
    Q_OBJECT

public:
    // The two reserved members stay empty and are ignored when written.
    struct Settings
    {
        bool maintenanceEnabled = false;
        std::uint16_t numberOfDays = 0;
        std::uint16_t numberOfErogations = 0;
        nonstd::optional_lite::optional<std::uint8_t> reservedOption1;
        nonstd::optional_lite::optional<std::int32_t> reservedOption2;
    };

    explicit Maintenance(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Settings settings() const = 0;
    virtual bool setSettings(Settings const &settings) = 0;
    virtual std::int32_t maintenanceCount() const = 0;
    virtual std::int32_t maintenanceTime() const = 0;
    virtual std::int32_t waterQuantityToNextFilterMaintenance_L() const = 0;

signals:
    void erogationsCountChanged();
    void maintenanceSettingsChanged();
    void maintenanceExpired();
    void maintenanceRestarted();
    void softenerExpired();
    void softenerRestarted();
};

} // namespace maintenance
} // namespace kio
