/*
 * Drives the buzzer and the inactivity timer from the claw's own status: the constructor connects
 * statusChanged to handleStatusChanged, which reads the new status and the machine's state.
 */
#include "machine/multicup/MultiCupCupClawDevice.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"

namespace multicup {

MultiCupCupClawDevice::MultiCupCupClawDevice(QObject *parent)
    : AbstractMultiCupDevice(CupClaw,
        { VirtualDB::VDB_eMCD_Set_TipoColBicch_Col1, VirtualDB::VDB_eMCD_Set_TipoColBicch_Col2,
            VirtualDB::VDB_eMCD_Set_TipoColBicch_Col3, VirtualDB::VDB_eMCD_Set_TipoColBicch_Col4,
            VirtualDB::VDB_eMCD_Set_TipoColBicch_Col5 },
        parent)
{
    connect(this, &AbstractMultiCupDevice::statusChanged, this, &MultiCupCupClawDevice::handleStatusChanged);
}

void MultiCupCupClawDevice::handleStatusChanged()
{
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    // Read just when the claw's status changes; without a machine it counts as not dispensing.
    bool const dispensing = machine && machine->cpuStateMachine()->state() == CpuStateMachine::StateBeverageErogation;
    bool const moving = status() == NonConfigured || status() == Moving;
    // Any other status, or a change during a dispensing, passes false and so clears the beeps.
    handleBuzzerNotification(moving && !dispensing);
    if (status() == Ready)
        emit resetInactivityTimer();
}

} // namespace multicup
