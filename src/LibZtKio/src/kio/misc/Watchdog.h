#pragma once

#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace misc {

// Liveness of the calling thread.
class ZTKIO_EXPORT Watchdog : public QObject
{
    Q_OBJECT

public:
    explicit Watchdog(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void tickFromCurrentThread() const = 0;
};

} // namespace misc
} // namespace kio
