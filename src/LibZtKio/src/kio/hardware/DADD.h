#pragma once

#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace hardware {

// The door in front of the delivery area.
class ZTKIO_EXPORT DADD : public QObject
{
    Q_OBJECT

public:
    explicit DADD(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool enabled() const = 0;
    // True when the door is closed.
    virtual bool status() const = 0;
    virtual void openDoor() = 0;
    virtual void closeDoor() = 0;

signals:
    void enabledChanged();
    void statusChanged();
};

} // namespace hardware
} // namespace kio
