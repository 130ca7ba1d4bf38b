#pragma once

#include "InputsOutputs.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"

class PhysicalMachine;

// Adds pumps and canisters to a physical machine the way the physical-layout load does.
namespace physicalmachinebuilder {

// The pump is handed to the machine, which may refuse it (then it is deleted and null answered).
Pump *addPump(PhysicalMachine *machine, InputsOutputs::LogicalPumpId id,
    InputsOutputs::InputsOutputsUUID output = InputsOutputs::IOValveMixer1, Pump::WaterCycle cycle = Pump::Invalid,
    InputsOutputs::InputsOutputsUUID mixerOutput = InputsOutputs::NoInput);
// The canister on that output, fed by the pump of that id; null (the canister deleted) when refused.
Canister *addCanister(PhysicalMachine *machine, InputsOutputs::InputsOutputsUUID output,
    InputsOutputs::LogicalPumpId pumpId, Canister::LogicalCanisterId id = Canister::EspressoCanister,
    Canister::CanisterGroupId group = Canister::NoGroup);

} // namespace physicalmachinebuilder
