#pragma once

#include "HardwareEnvironment.h"
#include "bridge/SecureEnumConverter.h"
#include "kio/staticsettings/Characteristics.h"
#include "multimachines/BaseSlaveMachine.h"

// The machine models: the interface numbers the models of other families too.
template <>
struct kuvim::SecureEnumTable<HardwareEnvironment::MachineModel, kio::staticsettings::Characteristics::Model, void>
{
    using Kio = kio::staticsettings::Characteristics::Model;
    static constexpr EnumPair<HardwareEnvironment::MachineModel, Kio> pairs[] = {
        { HardwareEnvironment::Hallvik2300, Kio::Hallvik2300 },
        { HardwareEnvironment::Mursa, Kio::Mursa },
        { HardwareEnvironment::VeltaMiravel, Kio::VeltaMiravel },
        { HardwareEnvironment::SirkoTouch, Kio::SirkoTouch },
        { HardwareEnvironment::SirkoCapacitiveKeys, Kio::SirkoCapacitiveKeys },
        { HardwareEnvironment::Tamber, Kio::Tamber },
        { HardwareEnvironment::NewFenzo, Kio::NewFenzo },
    };
};

template <>
struct kuvim::SecureEnumTable<MultiMachines::BaseSlaveMachine::SlaveSelectionType,
    kio::staticsettings::Characteristics::SlaveSelection, void>
{
    using Core = MultiMachines::BaseSlaveMachine;
    using Kio = kio::staticsettings::Characteristics::SlaveSelection;
    static constexpr EnumPair<Core::SlaveSelectionType, Kio> pairs[] = {
        { Core::SlaveSelectionTypeUndefined, Kio::Undefined },
        { Core::SlaveSelectionTypeXX, Kio::SelectionXX },
        { Core::SlaveSelectionType6XX, Kio::Selection6XX },
        { Core::SlaveSelectionType4XX, Kio::Selection4XX },
    };
};

namespace bridge {
namespace staticsettings {

using MachineModelConverter
    = kuvim::SecureEnumConverter<HardwareEnvironment::MachineModel, kio::staticsettings::Characteristics::Model>;
using SlaveSelectionConverter = kuvim::SecureEnumConverter<MultiMachines::BaseSlaveMachine::SlaveSelectionType,
    kio::staticsettings::Characteristics::SlaveSelection>;

} // namespace staticsettings
} // namespace bridge
