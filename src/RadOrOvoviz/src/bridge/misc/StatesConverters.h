/*
 * Holds the two pair tables that translate machine enums into the interface's enums, and names a
 * converter for each. States::updateVmState() reads the CPU table on every recomputation, while
 * the dispensing state there is built from flags and does not go through the second table. A value
 * added to either machine enum needs a pair here before it can be converted.
 */
#pragma once

#include "bridge/SecureEnumConverter.h"
#include "erogation/ErogationManager.h"
#include "kio/misc/States.h"
#include "machine/CpuStateMachine.h"

// The CPU states; both "no state" values read as Undefined, which converts back to the transition value.
template <> struct kuvim::SecureEnumTable<CpuStateMachine::State, kio::misc::States::State, void>
{
    using Kio = kio::misc::States::State;
    // InvalidState is what updateVmState() passes when there is no machine, so its pair is needed
    // although it works in one direction only. Without that mark Undefined would have two CPU
    // values to go back to. StateBeverageErogation gives the same Dispensing that updateVmState()
    // sets from its own flag.
    static constexpr EnumPair<CpuStateMachine::State, Kio> pairs[] = {
        { CpuStateMachine::Transition, Kio::Undefined },
        { CpuStateMachine::InvalidState, Kio::Undefined, PairDirection::ToExternalOnly },
        { CpuStateMachine::StateStart, Kio::Start },
        { CpuStateMachine::StateInit, Kio::Init },
        { CpuStateMachine::StateOutOfService, Kio::OutOfService },
        { CpuStateMachine::StateCheckInstallation, Kio::CheckInstallation },
        { CpuStateMachine::StateInstalling, Kio::Installing },
        { CpuStateMachine::StateHeating, Kio::Heating },
        { CpuStateMachine::StateReady, Kio::Ready },
        { CpuStateMachine::StateCleaning, Kio::Cleaning },
        { CpuStateMachine::StateNeedCleaning, Kio::NeedCleaning },
        { CpuStateMachine::StateEnergySaving, Kio::EnergySaving },
        { CpuStateMachine::StateTechnicalIntervention, Kio::TechnicalIntervention },
        { CpuStateMachine::StateBeverageErogation, Kio::Dispensing },
        { CpuStateMachine::StatePromptEspressoBrewerInit, Kio::PromptEspressoBrewerInit },
    };
};

// The dispensing manager's status numbers, the same on both sides.
template <> struct kuvim::SecureEnumTable<ErogationManager::ErogationStatus, kio::misc::States::ErogationState, void>
{
    using Kio = kio::misc::States::ErogationState;
    // The cast writes the last machine value as the bare number 5, which gives Reserved a partner
    // in the table.
    static constexpr EnumPair<ErogationManager::ErogationStatus, Kio> pairs[] = {
        { ErogationManager::ErogationStatusIdle, Kio::Idle },
        { ErogationManager::ErogationStatusDispensing, Kio::InProgress },
        { ErogationManager::ErogationStatusTakeCup, Kio::TakeCup },
        { ErogationManager::ErogationStatusFailed, Kio::Failed },
        { ErogationManager::ErogationStatusFinished, Kio::Done },
        { static_cast<ErogationManager::ErogationStatus>(5), Kio::Reserved },
    };
};

namespace bridge {
namespace misc {

using CpuStateConverter = kuvim::SecureEnumConverter<CpuStateMachine::State, kio::misc::States::State, void>;
using ErogationStatusConverter
    = kuvim::SecureEnumConverter<ErogationManager::ErogationStatus, kio::misc::States::ErogationState, void>;

} // namespace misc
} // namespace bridge
