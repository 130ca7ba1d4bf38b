#pragma once

#include "multimachines/BaseSlaveMachine.h"
#include "ztcore_export.h"

#include <QObject>

namespace MultiMachines {

class SlaveMachinesManager;

// One slave machine attached to the master; its requests go through the manager.
class ZTCORE_EXPORT SlaveMachine : public BaseSlaveMachine
{
    Q_OBJECT

public:
    SlaveMachine(SlaveMachinesNumber number, SlaveMachinesManager *manager);

    bool isSelectionAvailable(int selectionNumber, bool isPromotion) override;

private:
    SlaveMachinesManager *m_pManager;
};

} // namespace MultiMachines
