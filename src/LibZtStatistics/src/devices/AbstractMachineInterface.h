#pragma once

#include "ztstatistics_export.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

class AbstractEvadts;
class EvadtsBlock;

// The audit library's view of the machine, implemented by the core.
class ZTSTATISTICS_EXPORT AbstractMachineInterface
{
public:
    AbstractMachineInterface() = default;
    virtual ~AbstractMachineInterface();
    AbstractMachineInterface(AbstractMachineInterface const &) = delete;
    AbstractMachineInterface &operator=(AbstractMachineInterface const &) = delete;

    // Null when the machine has none.
    virtual QString machineSerialNumber() = 0;
    virtual bool isPlatformBoard() = 0;
    virtual bool setDateTime(int year, int month, int day, int hour, int minute, int second) = 0;
    // Whether reports can be generated.
    virtual bool hasStatistics() const = 0;
    // A new generator over the machine's statistics, living on the statistics thread; the caller owns it.
    virtual AbstractEvadts *createEvadts() = 0;
    // New blocks describing one telemetry event; the caller owns them.
    virtual QVector<EvadtsBlock *> blocksFromEvent(QMap<QString, QVariant> const &event) = 0;
};
