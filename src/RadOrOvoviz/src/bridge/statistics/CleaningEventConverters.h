#pragma once

#include "bridge/SecureEnumConverter.h"
#include "configuration/CleaningSettings.h"
#include "kio/statistics/CleaningEvents.h"

// The machine's rinse modes are one more than the interface's.
template <> struct kuvim::SecureEnumTable<CleaningSettings::RinsingMode, kio::statistics::CleaningMode, void>
{
    using Kio = kio::statistics::CleaningMode;
    static constexpr EnumPair<CleaningSettings::RinsingMode, Kio> pairs[] = {
        { CleaningSettings::RinsingModeManual, Kio::Manual },
        { CleaningSettings::RinsingModeAutomaticRinse, Kio::AutomaticRinsing },
        { CleaningSettings::RinsingModeGivenDose, Kio::Inactivity },
        { CleaningSettings::RinsingModeAutomaticCleaning, Kio::AutomaticCleaning },
    };
};

// The rinse states, the same numbers; 0 is never reported by the machine.
template <> struct kuvim::SecureEnumTable<CleaningSettings::RinsingState, kio::statistics::CleaningStatus, void>
{
    using Kio = kio::statistics::CleaningStatus;
    static constexpr EnumPair<CleaningSettings::RinsingState, Kio> pairs[] = {
        { static_cast<CleaningSettings::RinsingState>(0), Kio::None },
        { CleaningSettings::RinsingStateStarted, Kio::Started },
        { CleaningSettings::RinsingStateFinished, Kio::CleaningDone },
        { CleaningSettings::RinsingStateFailed, Kio::Failed },
        { CleaningSettings::RinsingStateRinseFinished, Kio::RinsingDone },
    };
};

namespace bridge {
namespace statistics {

using CleaningModeConverter
    = kuvim::SecureEnumConverter<CleaningSettings::RinsingMode, kio::statistics::CleaningMode, void>;
using CleaningStatusConverter
    = kuvim::SecureEnumConverter<CleaningSettings::RinsingState, kio::statistics::CleaningStatus, void>;

} // namespace statistics
} // namespace bridge
