#pragma once

#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace hardware {

// The wireless network link. This machine has no implementation.
class ZTKIO_EXPORT Wifi : public QObject
{
    Q_OBJECT

public:
    explicit Wifi(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool connected() const = 0;

signals:
    void connectionStatusChanged();
};

} // namespace hardware
} // namespace kio
