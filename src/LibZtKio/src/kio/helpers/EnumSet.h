#pragma once

#include <set>
#include <type_traits>

namespace kio {
namespace helpers {

// The external values of every convertible internal value that shares a bit with the flags, through a tagged
// converter; a convertible value without counterpart throws as the converter's toExternalOrThrow does.
template <typename TaggedConverter>
std::set<typename TaggedConverter::External> internalFlagsToExternalSetSecure(typename TaggedConverter::Internal flags)
{
    using Internal = typename TaggedConverter::Internal;
    using Bits = std::make_unsigned_t<std::underlying_type_t<Internal>>;
    std::set<typename TaggedConverter::External> result;
    for (Internal const value : TaggedConverter::convertibleInternalValues()) {
        if ((static_cast<Bits>(flags) & static_cast<Bits>(value)) != 0)
            result.insert(TaggedConverter::toExternalOrThrow(value));
    }
    return result;
}

} // namespace helpers
} // namespace kio
