#pragma once

#include "ztkio_export.h"

#include <QObject>

#include <cstdint>

namespace kio {
namespace hardware {

// The machine's shared serial line, given to one feature at a time.
class ZTKIO_EXPORT UART : public QObject
{
    Q_OBJECT

public:
    enum class Feature : std::int32_t
    {
        SelectionQrCode = 1,
        Tivra = 2
    };

    explicit UART(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool availableFor(Feature feature) const = 0;

signals:
    void availableForChanged();
};

} // namespace hardware
} // namespace kio
