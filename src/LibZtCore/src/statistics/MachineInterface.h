#pragma once

#include "devices/AbstractMachineInterface.h"
#include "ztcore_export.h"

#include <QList>
#include <QPointer>

class AbstractEvadts;

// The machine as the audit protocols see it: its serial number, clock, report generators and event blocks.
// The generators it creates go with it.
class ZTCORE_EXPORT MachineInterface : public AbstractMachineInterface
{
public:
    MachineInterface() = default;
    ~MachineInterface() override;

    QString machineSerialNumber() override;
    bool isPlatformBoard() override;
    bool setDateTime(int year, int month, int day, int hour, int minute, int second) override;
    bool hasStatistics() const override;
    // A new report over the machine's statistics hub, on the hub's EVA-DTS thread; null without a machine.
    AbstractEvadts *createEvadts() override;
    QVector<EvadtsBlock *> blocksFromEvent(QMap<QString, QVariant> const &event) override;

private:
    QList<QPointer<AbstractEvadts>> m_created;
};
