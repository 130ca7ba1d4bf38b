#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>

#include <cstdint>

namespace kio {
namespace maintenance {

// The solid-waste container and its thresholds.
class ZTKIO_EXPORT SolidWaste : public QObject
{
    Q_OBJECT

public:
    enum class Unit : std::int32_t
    {
        Grams = 0,
        Dispensings = 1
    };

    struct Thresholds
    {
        std::int32_t full = 0;
        std::int32_t warning = 0;
    };

    // Only the member of the machine's unit is present; the third stays empty.
    struct Settings
    {
        nonstd::optional_lite::optional<Thresholds> settingsInGramsOpt;
        nonstd::optional_lite::optional<Thresholds> settingsInDispensingsOpt;
        nonstd::optional_lite::optional<std::int32_t> extraSettingsOpt;
    };

    explicit SolidWaste(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Unit unit() const = 0;
    virtual Settings settings() const = 0;
    virtual void setSettings(Settings const &settings) = 0;
    virtual std::int32_t solidWaste() const = 0;
};

} // namespace maintenance
} // namespace kio
