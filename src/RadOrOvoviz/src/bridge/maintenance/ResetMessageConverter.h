#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/maintenance/Failures.h"
#include "machine/Machine.h"

// What the machine shows after a reset; the interface's 2 has no counterpart.
template <>
struct kuvim::SecureEnumTable<Machine::ResetFailuresMessages, kio::maintenance::Failures::ResetMessage, void>
{
    using Kio = kio::maintenance::Failures::ResetMessage;
    static constexpr EnumPair<Machine::ResetFailuresMessages, Kio> pairs[] = {
        { Machine::ShowFailed, Kio::ShowFailed },
        { Machine::ShowSuccess, Kio::ShowSuccess },
        { Machine::ShowNothing, Kio::ShowNothing },
    };
};

namespace bridge {
namespace maintenance {

using ResetMessageConverter
    = kuvim::SecureEnumConverter<Machine::ResetFailuresMessages, kio::maintenance::Failures::ResetMessage, void>;

} // namespace maintenance
} // namespace bridge
