#pragma once

#include "kio/misc/Watchdog.h"
#include "ztbridge_export.h"

namespace bridge {
namespace misc {

// Tells the thread monitor that the calling thread is alive; callable from any thread.
class ZTBRIDGE_EXPORT Watchdog : public kio::misc::Watchdog
{
    Q_OBJECT

public:
    explicit Watchdog(QObject *parent);

    void tickFromCurrentThread() const override;
};

} // namespace misc
} // namespace bridge
