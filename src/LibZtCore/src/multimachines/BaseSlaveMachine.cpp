#include "multimachines/BaseSlaveMachine.h"

namespace MultiMachines {

void BaseSlaveMachine::setSelectionsType(SlaveSelectionsType type)
{
    if (type == m_selectionsType)
        return;
    m_selectionsType = type;
    emit selectionsTypeChanged();
}

} // namespace MultiMachines
