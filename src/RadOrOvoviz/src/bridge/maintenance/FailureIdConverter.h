#pragma once

#include "FailureCommonList.h"
#include "bridge/SecureEnumConverter.h"
#include "kio/maintenance/FailureId.h"

namespace bridge {
namespace maintenance {
namespace failureidconverter {

// The machine's failure identifiers by the names of the interface's list; two failures carry other names on
// the machine. Only for name lookup: never built.
struct CoreNames : FailureCommonList
{
    static constexpr FailureID FailureDovozaveNotResponding = FailureSapidorNotResponding;
    static constexpr FailureID FailureVizevuzNotResponding = FailureSpumelloNotResponding;
};

} // namespace failureidconverter
} // namespace maintenance
} // namespace bridge

// One pair per name of the interface's list; the machine's other failures and its count have no counterpart.
template <> struct kuvim::SecureEnumTable<FailureCommonList::FailureID, kio::maintenance::FailureId, void>
{
#define BRIDGE_FAILURE_ID_PAIR(name)                                                                                   \
    { bridge::maintenance::failureidconverter::CoreNames::Failure##name, kio::maintenance::FailureId::name },
    static constexpr EnumPair<FailureCommonList::FailureID, kio::maintenance::FailureId> pairs[]
        = { KIO_MAINTENANCE_FAILURE_IDS(BRIDGE_FAILURE_ID_PAIR) };
#undef BRIDGE_FAILURE_ID_PAIR
};

namespace bridge {
namespace maintenance {

using FailureIdConverter = kuvim::SecureEnumConverter<FailureCommonList::FailureID, kio::maintenance::FailureId, void>;

} // namespace maintenance
} // namespace bridge
