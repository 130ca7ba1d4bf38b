#pragma once

#include "ztkio_export.h"

#include <QObject>

#include <cstdint>
#include <vector>

namespace kio {
namespace hardware {

// The Bluetooth Low Energy link. This machine has no implementation.
class ZTKIO_EXPORT BLE : public QObject
{
    Q_OBJECT

public:
    explicit BLE(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool connected() const = 0;
    [[nodiscard]] virtual bool sendData(std::vector<std::uint8_t> const &data) = 0;

signals:
    void receivedData(std::vector<std::uint8_t> data);
};

} // namespace hardware
} // namespace kio
