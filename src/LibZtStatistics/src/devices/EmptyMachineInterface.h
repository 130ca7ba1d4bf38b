/*
 * Answers every machine query with null, false or an empty list. Because hasStatistics() is false,
 * EvadtsAuditDevice::setupDataBufferFromEvent() stops before it asks for a generator or for event
 * blocks.
 */
#pragma once

#include "devices/AbstractMachineInterface.h"
#include "ztstatistics_export.h"

// A machine without data: no serial number, no clock, no statistics.
class ZTSTATISTICS_EXPORT EmptyMachineInterface : public AbstractMachineInterface
{
public:
    QString machineSerialNumber() override { return QString(); }
    bool isPlatformBoard() override { return false; }
    bool setDateTime(int, int, int, int, int, int) override { return false; }
    bool hasStatistics() const override { return false; }
    AbstractEvadts *createEvadts() override { return nullptr; }
    QVector<EvadtsBlock *> blocksFromEvent(QMap<QString, QVariant> const &) override { return {}; }
};
