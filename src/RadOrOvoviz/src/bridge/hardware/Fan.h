#pragma once

#include "kio/hardware/Fan.h"
#include "ztbridge_export.h"

namespace bridge {
namespace hardware {

// The fan's settings; a change reaches the actuator board at once.
class ZTBRIDGE_EXPORT Fan : public kio::hardware::Fan
{
    Q_OBJECT

public:
    explicit Fan(QObject *parent);

    Settings settings() const override;
    void setSettings(Settings const &settings) override;
};

} // namespace hardware
} // namespace bridge
