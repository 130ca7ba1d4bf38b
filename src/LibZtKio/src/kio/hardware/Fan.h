#pragma once

#include "ztkio_export.h"

#include <QObject>

#include <cstdint>

namespace kio {
namespace hardware {

// The fan's settings.
class ZTKIO_EXPORT Fan : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        bool cpuFanManagementOn = false;
        bool fanAlwaysOn = false;
        std::int64_t fanDuration = 0; // seconds
    };

    explicit Fan(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Settings settings() const = 0;
    virtual void setSettings(Settings const &settings) = 0;
};

} // namespace hardware
} // namespace kio
