#pragma once

#include "kio/hardware/CupDispenser.h"
#include "ztbridge_export.h"

namespace bridge {
namespace hardware {

// The cup dispenser's settling and waiting times, in whole seconds; a change reaches the actuator board at once.
class ZTBRIDGE_EXPORT CupDispenser : public kio::hardware::CupDispenser
{
    Q_OBJECT

public:
    explicit CupDispenser(QObject *parent);

    Settings settings() const override;
    void setSettings(Settings const &settings) override;
};

} // namespace hardware
} // namespace bridge
