#pragma once

#include "bridge/SecureEnumConverter.h"
#include "configuration/MachineSettings.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "erogation/abstracterogationprotocol/ErogationProtocolSirkoTouchVeltaMiravel.h"
#include "kio/hardware/BoilerTemperature.h"
#include "kio/hardware/Boilers.h"

namespace bridge {
namespace hardware {

constexpr AbstractErogationProtocol::EmptyBoilerState emptyBoilerState(
    ErogationProtocolSirkoTouchVeltaMiravel::VeltaMirEmptyBoilerState state)
{
    return static_cast<AbstractErogationProtocol::EmptyBoilerState>(state);
}

} // namespace hardware
} // namespace bridge

// The emptying procedure's states as the family's dispensing protocol numbers them, held by the dispensing
// manager in the protocols' common type (which also holds the unset value -1).
template <>
struct kuvim::SecureEnumTable<AbstractErogationProtocol::EmptyBoilerState, kio::hardware::Boilers::EmptyBoilerState,
    void>
{
    using Core = ErogationProtocolSirkoTouchVeltaMiravel;
    using Kio = kio::hardware::Boilers::EmptyBoilerState;
    static constexpr EnumPair<AbstractErogationProtocol::EmptyBoilerState, Kio> pairs[] = {
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerIdle), Kio::Idle },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerWait), Kio::Wait },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerOk), Kio::Ok },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerNull), Kio::Null },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerStartEmpty1stBoiler), Kio::StartEmpty1stBoiler },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerStartField), Kio::StartField },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerShowDoSelection), Kio::ShowDoSelection },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerWaitConfirm), Kio::WaitConfirm },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerManual), Kio::Manual },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerError), Kio::Error },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerResetError), Kio::ResetError },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerOpeningCaps), Kio::OpeningCaps },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerErrorNoWater), Kio::ErrorNoWater },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerErrorAir), Kio::ErrorAir },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerEspresso1On), Kio::Espresso1On },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerEspresso1Off), Kio::Espresso1Off },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerEspresso2On), Kio::Espresso2On },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerEspresso2Off), Kio::Espresso2Off },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerRepeatEmptyAirBreak), Kio::RepeatEmptyAirBreak },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerRepeat), Kio::Repeat },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerNoRepeat), Kio::NoRepeat },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerStartFieldEvOn), Kio::StartFieldEvOn },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerStartFieldEvOff), Kio::StartFieldEvOff },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerStartFieldEv2On), Kio::StartFieldEv2On },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerStartFieldEv2Off), Kio::StartFieldEv2Off },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerStartEmpty2ndBoiler), Kio::StartEmpty2ndBoiler },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerWaitEndCooling), Kio::WaitEndCooling },
        { bridge::hardware::emptyBoilerState(Core::EmptyBoilerToastError), Kio::ToastError },
    };
};

template <> struct kuvim::SecureEnumTable<AbstractErogationProtocol::Boilers, kio::hardware::Boilers::BoilerType, void>
{
    using Kio = kio::hardware::Boilers::BoilerType;
    static constexpr EnumPair<AbstractErogationProtocol::Boilers, Kio> pairs[] = {
        { AbstractErogationProtocol::FirstBoiler, Kio::First },
        { AbstractErogationProtocol::SecondBoiler, Kio::Second },
    };
};

template <>
struct kuvim::SecureEnumTable<MachineSettings::BoostInstantType, kio::hardware::BoilerTemperature::BoostInstantType,
    void>
{
    using Kio = kio::hardware::BoilerTemperature::BoostInstantType;
    static constexpr EnumPair<MachineSettings::BoostInstantType, Kio> pairs[] = {
        { MachineSettings::BoostOffInstant, Kio::Off },
        { MachineSettings::BoostOnFirstInstant, Kio::OnFirstInstant },
    };
};

template <>
struct kuvim::SecureEnumTable<MachineSettings::BoostEspressoType, kio::hardware::BoilerTemperature::BoostEspressoType,
    void>
{
    using Kio = kio::hardware::BoilerTemperature::BoostEspressoType;
    static constexpr EnumPair<MachineSettings::BoostEspressoType, Kio> pairs[] = {
        { MachineSettings::BoostOnFirstEspresso, Kio::OnFirstEspresso },
        { MachineSettings::BoostOnAllEspresso, Kio::OnAllEspresso },
    };
};

namespace bridge {
namespace hardware {

using EmptyBoilerStateConverter
    = kuvim::SecureEnumConverter<AbstractErogationProtocol::EmptyBoilerState, kio::hardware::Boilers::EmptyBoilerState>;
using BoilerTypeConverter
    = kuvim::SecureEnumConverter<AbstractErogationProtocol::Boilers, kio::hardware::Boilers::BoilerType>;
using BoostInstantTypeConverter
    = kuvim::SecureEnumConverter<MachineSettings::BoostInstantType, kio::hardware::BoilerTemperature::BoostInstantType>;
using BoostEspressoTypeConverter = kuvim::SecureEnumConverter<MachineSettings::BoostEspressoType,
    kio::hardware::BoilerTemperature::BoostEspressoType>;

} // namespace hardware
} // namespace bridge
