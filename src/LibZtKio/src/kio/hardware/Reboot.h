#pragma once

#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace hardware {

// Reboots of the system or restarts of the application, after a notice or at once.
class ZTKIO_EXPORT Reboot : public QObject
{
    Q_OBJECT

public:
    explicit Reboot(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void rebootSoon() = 0;
    virtual void rebootImmediately() = 0;
    virtual void applicativeRebootSoon() = 0;
    virtual void applicativeRebootImmediately() = 0;
};

} // namespace hardware
} // namespace kio
