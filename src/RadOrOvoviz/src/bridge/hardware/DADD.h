#pragma once

#include "kio/hardware/DADD.h"
#include "ztbridge_export.h"

namespace bridge {
namespace hardware {

// The delivery-area door, moved as the user interface moves it.
class ZTBRIDGE_EXPORT DADD : public kio::hardware::DADD
{
    Q_OBJECT

public:
    explicit DADD(QObject *parent);

    bool enabled() const override;
    bool status() const override;
    void openDoor() override;
    void closeDoor() override;
};

} // namespace hardware
} // namespace bridge
