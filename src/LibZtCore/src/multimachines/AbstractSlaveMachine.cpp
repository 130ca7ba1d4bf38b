#include "multimachines/AbstractSlaveMachine.h"

namespace MultiMachines {

void AbstractSlaveMachine::setSelectionStatus(SelectionStatus status)
{
    if (status == m_selectionStatus)
        return;
    m_selectionStatus = status;
    emit selectionStatusChanged();
}

} // namespace MultiMachines
