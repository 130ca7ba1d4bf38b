#pragma once

#include "kio/hardware/EspressoGroup.h"
#include "ztbridge_export.h"

namespace bridge {
namespace hardware {

// The espresso group's grinding and boost settings.
class ZTBRIDGE_EXPORT EspressoGroup : public kio::hardware::EspressoGroup
{
    Q_OBJECT

public:
    explicit EspressoGroup(QObject *parent);

    Settings settings() const override;
    void setSettings(Settings const &settings) override;
};

} // namespace hardware
} // namespace bridge
