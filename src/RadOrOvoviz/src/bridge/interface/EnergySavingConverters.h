/*
 * Pairs the configuration's energy modes and display contrast levels with the enums of the kio
 * interface, value by value, so that neither side relies on the other's numbering. Each table
 * specialises kuvim::SecureEnumTable for one pair of types, and the aliases at the end name the
 * converters that work on those tables.
 */
#pragma once

#include "bridge/SecureEnumConverter.h"
#include "configuration/EnergySavingSettings.h"
#include "kio/interface/EnergySaving.h"

// The energy modes: self and off trade places; an undefined mode reads as off, and off is written as off.
template <> struct kuvim::SecureEnumTable<EnergySavingSettings::EnergyMode, kio::interface::EnergySaving::Mode, void>
{
    using Core = EnergySavingSettings;
    using Kio = kio::interface::EnergySaving::Mode;
    // OffMode and UndefinedMode both lead to Kio::Off. The direction on the last row keeps
    // Kio::Off from having two internal candidates on the way back.
    static constexpr EnumPair<Core::EnergyMode, Kio> pairs[] = {
        { Core::OnMode, Kio::On },
        { Core::SoftMode, Kio::Soft },
        { Core::DeepMode, Kio::Deep },
        { Core::SelfMode, Kio::Self },
        { Core::OffMode, Kio::Off },
        { Core::UndefinedMode, Kio::Off, PairDirection::ToExternalOnly },
    };
};

template <>
struct kuvim::SecureEnumTable<EnergySavingSettings::DisplayConstrast, kio::interface::EnergySaving::Brightness, void>
{
    using Core = EnergySavingSettings;
    using Kio = kio::interface::EnergySaving::Brightness;
    // One to one in both directions, so no row needs a direction.
    static constexpr EnumPair<Core::DisplayConstrast, Kio> pairs[] = {
        { Core::Normal, Kio::Normal },
        { Core::Low, Kio::Low },
        { Core::Off, Kio::Off },
    };
};

namespace bridge {
namespace interface {

using EnergyModeConverter
    = kuvim::SecureEnumConverter<EnergySavingSettings::EnergyMode, kio::interface::EnergySaving::Mode, void>;
using BrightnessConverter = kuvim::SecureEnumConverter<EnergySavingSettings::DisplayConstrast,
    kio::interface::EnergySaving::Brightness, void>;

} // namespace interface
} // namespace bridge
