#pragma once

#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace hardware {

// The wired network link. This machine has no implementation.
class ZTKIO_EXPORT Ethernet : public QObject
{
    Q_OBJECT

public:
    explicit Ethernet(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool connected() const = 0;

signals:
    void connectionStatusChanged();
};

} // namespace hardware
} // namespace kio
