#pragma once

#include "machine/multicup/AbstractMultiCupDevice.h"

#include <array>

namespace multicup {

// The cup columns: whether each of the five columns holds cups, as the board reports it.
class ZTCORE_EXPORT MultiCupCupColumnDevice : public AbstractMultiCupDevice
{
    Q_OBJECT

public:
    enum MultiCupCupColumnDeviceColumns
    {
        Column1 = 0,
        Column2 = 1,
        Column3 = 2,
        Column4 = 3,
        Column5 = 4
    };
    Q_ENUM(MultiCupCupColumnDeviceColumns)

    enum MultiCupCupColumnDeviceColumnsState
    {
        ColumnEmpty = 0,
        ColumnFull = 1
    };
    Q_ENUM(MultiCupCupColumnDeviceColumnsState)

    using ColumnStates = std::array<bool, 5>;

    explicit MultiCupCupColumnDevice(QObject *parent = nullptr);

    // Bit i is column i's state; bits above the fifth are ignored. Each change is reported in index order.
    void setColumnStatus(int bits);
    ColumnStates columnStates() const { return m_states; }
    // False for an index outside the five columns.
    static bool columnsStatusFromBit(int index, ColumnStates const &states);

signals:
    void columnsStatusChanged(multicup::MultiCupCupColumnDevice::MultiCupCupColumnDeviceColumns column,
        multicup::MultiCupCupColumnDevice::MultiCupCupColumnDeviceColumnsState state);

private:
    ColumnStates m_states { { false, false, false, false, false } };
};

} // namespace multicup
