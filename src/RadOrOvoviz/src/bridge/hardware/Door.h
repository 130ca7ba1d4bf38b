#pragma once

#include "kio/hardware/Door.h"
#include "ztbridge_export.h"

namespace bridge {
namespace hardware {

// The machine's service door, opened only as far as the technician menu may be entered.
class ZTBRIDGE_EXPORT Door : public kio::hardware::Door
{
    Q_OBJECT

public:
    explicit Door(QObject *parent);

    bool isOpened() const override;
    bool canOpen() const override;
    void simulateOpened() override;
    void simulateClosed() override;
};

} // namespace hardware
} // namespace bridge
