#include "InputsOutputs.h"

// Registered at load time so that queued connections and QVariant find the types by name.
namespace {

[[maybe_unused]] int const s_registered[] = {
    qRegisterMetaType<InputsOutputs::InputsOutputsUUID>(),
    qRegisterMetaType<InputsOutputs::Boiler>(),
    qRegisterMetaType<InputsOutputs::PhysicalPumps>(),
    qRegisterMetaType<InputsOutputs::LogicalPumpId>(),
};

} // namespace
