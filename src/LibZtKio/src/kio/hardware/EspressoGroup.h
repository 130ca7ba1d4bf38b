#pragma once

#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace hardware {

// The espresso group's settings.
class ZTKIO_EXPORT EspressoGroup : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        bool pregrinding = false;
        bool grinderSensor = false;
        bool boostEspressoWater = false;
    };

    explicit EspressoGroup(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Settings settings() const = 0;
    virtual void setSettings(Settings const &settings) = 0;
};

} // namespace hardware
} // namespace kio
