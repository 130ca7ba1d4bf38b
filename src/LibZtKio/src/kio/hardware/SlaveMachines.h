#pragma once

#include "ztkio_export.h"

#include <QObject>

#include <vector>

namespace kio {
namespace hardware {

// The slave machines of a multi-machine installation.
class ZTKIO_EXPORT SlaveMachines : public QObject
{
    Q_OBJECT

public:
    explicit SlaveMachines(QObject *parent)
        : QObject(parent)
    {
    }

    // The fridge temperature of each active slave that reports one, first slave first.
    virtual std::vector<int> temperatures_dC() const = 0;

signals:
    void slaveMachineTemperatureChanged();
};

} // namespace hardware
} // namespace kio
