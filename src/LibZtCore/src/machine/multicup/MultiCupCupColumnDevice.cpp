/*
 * Unpacks the board's bit field into five column states and signals the columns that changed.
 */
#include "machine/multicup/MultiCupCupColumnDevice.h"

namespace multicup {

MultiCupCupColumnDevice::MultiCupCupColumnDevice(QObject *parent)
    : AbstractMultiCupDevice(CupColumn, {}, parent)
{
}

void MultiCupCupColumnDevice::setColumnStatus(int bits)
{
    for (int index = 0; index < int(m_states.size()); ++index) {
        bool const state = (bits >> index) & 1;
        if (state == m_states[index])
            continue;
        // Starting from all empty, bits 5 (binary 00101) report Column1 and Column3 as full. A
        // slot that calls columnStates() meanwhile sees later columns with their old state.
        m_states[index] = state;
        emit columnsStatusChanged(MultiCupCupColumnDeviceColumns(index), state ? ColumnFull : ColumnEmpty);
    }
}

bool MultiCupCupColumnDevice::columnsStatusFromBit(int index, ColumnStates const &states)
{
    return index >= 0 && index < int(states.size()) && states[index];
}

} // namespace multicup
