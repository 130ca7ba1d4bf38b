#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/connectivity/VSPProtocol.h"
#include "vsp/VSPProtocolProperties.h"

// The six states of a system served over the remote-selection protocol, each to the status of the same number.
template <> struct kuvim::SecureEnumTable<VSPProtocolProperties::Status, kio::connectivity::VSPProtocol::Status, void>
{
    using Kio = kio::connectivity::VSPProtocol::Status;
    static constexpr EnumPair<VSPProtocolProperties::Status, Kio> pairs[] = {
        { VSPProtocolProperties::Running, Kio::Running },
        { VSPProtocolProperties::NotRunning, Kio::NotRunning },
        { VSPProtocolProperties::PaymentMustBeDisabled, Kio::PaymentMustBeDisabled },
        { VSPProtocolProperties::ModemNotConnected, Kio::ModemNotConnected },
        { VSPProtocolProperties::BluetoothNotAvailable, Kio::BluetoothNotAvailable },
        { VSPProtocolProperties::SerialNotAvailableInTechnicalMenu, Kio::SerialNotAvailable },
    };
};

namespace bridge {
namespace connectivity {

using VSPStatusConverter
    = kuvim::SecureEnumConverter<VSPProtocolProperties::Status, kio::connectivity::VSPProtocol::Status, void>;

} // namespace connectivity
} // namespace bridge
