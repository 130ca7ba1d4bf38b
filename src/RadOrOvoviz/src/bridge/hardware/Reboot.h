#pragma once

#include "kio/hardware/Reboot.h"
#include "ztbridge_export.h"

namespace bridge {
namespace hardware {

// Remote restarts of the system or the application, each only while the operator's switch allows it.
class ZTBRIDGE_EXPORT Reboot : public kio::hardware::Reboot
{
    Q_OBJECT

public:
    explicit Reboot(QObject *parent);

    void rebootSoon() override;
    void rebootImmediately() override;
    void applicativeRebootSoon() override;
    void applicativeRebootImmediately() override;
};

} // namespace hardware
} // namespace bridge
