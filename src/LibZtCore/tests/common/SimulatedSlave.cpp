/*
 * Puts a simulated slave into the manager and fills in its statuses through the slave's own
 * reception handler.
 */
#include "SimulatedSlave.h"

#include "multimachines/SimulationSlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"

namespace {

// Hands a table of statuses to a slave as its own reception does.
struct StatusesFeeder : MultiMachines::AbstractSlaveMachine
{
    using MultiMachines::AbstractSlaveMachine::onSelectionsStatusesReceived;
};

} // namespace

MultiMachines::AbstractSlaveMachine *installSimulatedSlave(MultiMachines::SlaveMachinesManager *manager,
    MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number, QHash<int, int> const &statuses)
{
    using namespace MultiMachines;
    AbstractSlaveMachine *slave = manager->setSlaveMachine(new SimulationSlaveMachine(manager), number,
        number == BaseSlaveMachine::SecondSlaveMachine ? 1314 : 1313, QString());
    if (!slave)
        return nullptr;
    slave->setSelectionsType(BaseSlaveMachine::SlaveSelectionTypeXX);
    // StatusesFeeder only makes the handler nameable here. The pointer taken through it is still
    // one to a member of AbstractSlaveMachine, so it applies to a slave that is no StatusesFeeder.
    SlaveSelectionsStatuses table;
    for (auto it = statuses.cbegin(); it != statuses.cend(); ++it)
        table.insert((unsigned int)(it.key()), (unsigned char)(it.value()));
    (slave->*(&StatusesFeeder::onSelectionsStatusesReceived))(table);
    // Set last, once the selections type and the statuses are in place.
    slave->setIsInitialized(true);
    return slave;
}
