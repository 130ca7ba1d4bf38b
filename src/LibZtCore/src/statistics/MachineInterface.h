#pragma once

#include "devices/AbstractMachineInterface.h"
#include "ztcore_export.h"

class AbstractEvadts;

// The machine as the audit protocols see it: its serial number, clock, report generators and event blocks.
// Every answer is read from the core environment when asked.
class ZTCORE_EXPORT MachineInterface : public AbstractMachineInterface
{
public:
    // What an audit terminal may set the clock to.
    static constexpr int kFirstYear = 2000;
    static constexpr int kLastYear = 2099;

    MachineInterface() = default;
    ~MachineInterface() override;

    // Null when the machine's number is empty.
    QString machineSerialNumber() override;
    bool isPlatformBoard() override;
    // Refuses, with a Warning and without touching the machine, what is not a valid date and time of the years
    // above.
    bool setDateTime(int year, int month, int day, int hour, int minute, int second) override;
    bool hasStatistics() const override;
    // A new report over the machine's statistics hub, on the hub's EVA-DTS thread; the caller deletes it. Null
    // without a machine.
    AbstractEvadts *createEvadts() override;
    QVector<EvadtsBlock *> blocksFromEvent(QMap<QString, QVariant> const &event) override;
};
