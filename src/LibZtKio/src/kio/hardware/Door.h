#pragma once

#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace hardware {

// The service door.
class ZTKIO_EXPORT Door : public QObject
{
    Q_OBJECT

public:
    explicit Door(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool isOpened() const = 0;
    virtual bool canOpen() const = 0;
    virtual void simulateOpened() = 0;
    virtual void simulateClosed() = 0;
};

} // namespace hardware
} // namespace kio
