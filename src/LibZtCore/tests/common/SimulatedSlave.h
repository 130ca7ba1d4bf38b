#pragma once

#include "multimachines/BaseSlaveMachine.h"

#include <QHash>

namespace MultiMachines {
class AbstractSlaveMachine;
class SlaveMachinesManager;
} // namespace MultiMachines

// Installs a simulated slave (it vends, fails on request and takes every transfer) at the manager's position,
// with that table of selection statuses (planogram id -> status), initialised.
MultiMachines::AbstractSlaveMachine *installSimulatedSlave(MultiMachines::SlaveMachinesManager *manager,
    MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number, QHash<int, int> const &statuses);
