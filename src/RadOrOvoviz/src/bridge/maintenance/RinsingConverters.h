#pragma once

#include "bridge/SecureEnumConverter.h"
#include "configuration/CleaningSettings.h"
#include "configuration/TimeCleaning.h"
#include "kio/maintenance/Rinsing.h"

// The cleaning modules: the same numbers up to the syrup, then the multicup and "not valid" swapped in place.
template <> struct kuvim::SecureEnumTable<CleaningSettings::RinsingType, kio::maintenance::RinsingType, void>
{
    using Core = CleaningSettings;
    using Kio = kio::maintenance::RinsingType;
    static constexpr EnumPair<Core::RinsingType, Kio> pairs[] = {
        { Core::RinsingCompleteMachine, Kio::CompleteMachine },
        { Core::RinsingMixer, Kio::Mixer },
        { Core::RinsingBrewer, Kio::Brewer },
        { Core::RinsingHotWater, Kio::HotWater },
        { Core::RinsingBrewerWithTablet, Kio::BrewerWithTablet },
        { Core::RinsingColdWater, Kio::ColdWater },
        { Core::RinsingTeaBrewer, Kio::TeaBrewer },
        { Core::RinsingTeaUmount, Kio::TeaUmount },
        { Core::RinsingMilk, Kio::Milk },
        { Core::RinsingMilkComplete, Kio::MilkComplete },
        { Core::RinsingCompleteMachineAdvance, Kio::CompleteMachineAdvance },
        { Core::RinsingTossaniBrewer, Kio::TossaniBrewer },
        { Core::RinsingSyrup, Kio::Syrup },
        { Core::RinsingNotValid, Kio::NotValid },
        { Core::RinsingMulticup, Kio::Multicup },
    };
};

// The week days of a timed cleaning: one less on the interface.
template <> struct kuvim::SecureEnumTable<TimeCleaning::RinsingDays, kio::maintenance::RinsingDays, void>
{
    using Kio = kio::maintenance::RinsingDays;
    static constexpr EnumPair<TimeCleaning::RinsingDays, Kio> pairs[] = {
        { TimeCleaning::Monday, Kio::Monday },
        { TimeCleaning::Tuesday, Kio::Tuesday },
        { TimeCleaning::Wednesday, Kio::Wednesday },
        { TimeCleaning::Thursday, Kio::Thursday },
        { TimeCleaning::Friday, Kio::Friday },
        { TimeCleaning::Saturday, Kio::Saturday },
        { TimeCleaning::Sunday, Kio::Sunday },
        { TimeCleaning::AllDays, Kio::AllDays },
        { TimeCleaning::WorkingDays, Kio::WorkingDays },
        { TimeCleaning::WeekendDays, Kio::WeekendDays },
    };
};

namespace bridge {
namespace maintenance {

using RinsingTypeConverter
    = kuvim::SecureEnumConverter<CleaningSettings::RinsingType, kio::maintenance::RinsingType, void>;
using RinsingDaysConverter = kuvim::SecureEnumConverter<TimeCleaning::RinsingDays, kio::maintenance::RinsingDays, void>;

} // namespace maintenance
} // namespace bridge
