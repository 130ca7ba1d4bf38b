/*
 * Both functions fill in a new object, offer it to the machine and give up ownership only once it
 * is accepted. The setters run before the offer, so the machine judges a finished object.
 */
#include "PhysicalMachineBuilder.h"

#include "configuration/PhysicalMachine.h"

#include <memory>

namespace physicalmachinebuilder {

Pump *addPump(PhysicalMachine *machine, InputsOutputs::LogicalPumpId id, InputsOutputs::InputsOutputsUUID output,
    Pump::WaterCycle cycle, InputsOutputs::InputsOutputsUUID mixerOutput)
{
    auto pump = std::make_unique<Pump>();
    pump->setLogicalId(id);
    pump->setPumpPhysicalOutput(output);
    pump->setCycle(cycle);
    pump->setMixerPhysicalOutput(mixerOutput);
    // get() only lends the pointer for the call. Releasing after acceptance keeps the unique_ptr
    // from deleting a pump the machine now holds.
    return machine->addPump(pump.get()) ? pump.release() : nullptr;
}

Canister *addCanister(PhysicalMachine *machine, InputsOutputs::InputsOutputsUUID output,
    InputsOutputs::LogicalPumpId pumpId, Canister::LogicalCanisterId id, Canister::CanisterGroupId group)
{
    auto canister = std::make_unique<Canister>();
    canister->setLogicalId(id, false);
    canister->setPhysicalOutput(output);
    canister->setCanisterGroup(group);
    if (!machine->addCanister(canister.get(), pumpId))
        return nullptr;
    // Once accepted the machine owns it.
    return canister.release();
}

} // namespace physicalmachinebuilder
