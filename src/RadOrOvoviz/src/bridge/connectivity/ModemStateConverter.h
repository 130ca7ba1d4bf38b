/*
 * Maps the modem states of the kio interface to those of the property object through a table of
 * pairs, which the ModemStateConverter alias puts to use.
 */
#pragma once

#include "bridge/ArdeaProperties.h"
#include "bridge/SecureEnumConverter.h"
#include "kio/connectivity/Ardea.h"

// The modem's six states: the same names, other numbers.
template <>
struct kuvim::SecureEnumTable<bridge::qml::ArdeaProperties::State, kio::connectivity::Ardea::ModemState, void>
{
    using Core = bridge::qml::ArdeaProperties;
    using Kio = kio::connectivity::Ardea::ModemState;
    // Rows bind enumerators by name, so renumbering either enum leaves the mapping intact, while a
    // state added to the enums needs a row of its own.
    static constexpr EnumPair<Core::State, Kio> pairs[] = {
        { Core::FirstStart, Kio::FirstStart },
        { Core::NotFound, Kio::NotFound },
        { Core::ErrorCollectingData, Kio::ErrorCollectingData },
        { Core::NotReady, Kio::NotReady },
        { Core::WaitData, Kio::WaitData },
        { Core::Ready, Kio::Ready },
    };
};

namespace bridge {
namespace connectivity {

using ModemStateConverter
    = kuvim::SecureEnumConverter<bridge::qml::ArdeaProperties::State, kio::connectivity::Ardea::ModemState, void>;

} // namespace connectivity
} // namespace bridge
