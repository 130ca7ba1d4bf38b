#pragma once

#include "ztkio_export.h"

#include <QObject>

#include <cstdint>

namespace kio {
namespace hardware {

// The cup dispenser's times.
class ZTKIO_EXPORT CupDispenser : public QObject
{
    Q_OBJECT

public:
    // Hundredths of a second.
    struct Settings
    {
        std::int64_t cupSettlingTime = 0;
        std::int64_t waitingCupPresenceTime = 0;
    };

    explicit CupDispenser(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Settings settings() const = 0;
    virtual void setSettings(Settings const &settings) = 0;
};

} // namespace hardware
} // namespace kio
