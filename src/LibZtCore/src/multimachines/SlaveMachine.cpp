#include "multimachines/SlaveMachine.h"

#include "multimachines/SlaveMachinesManager.h"

namespace MultiMachines {

SlaveMachine::SlaveMachine(SlaveMachinesNumber number, SlaveMachinesManager *manager)
    : BaseSlaveMachine(number, manager)
    , m_pManager(manager)
{
}

bool SlaveMachine::isSelectionAvailable(int selectionNumber, bool isPromotion)
{
    return m_pManager->sendCheckSelection(number(), selectionNumber, isPromotion);
}

} // namespace MultiMachines
