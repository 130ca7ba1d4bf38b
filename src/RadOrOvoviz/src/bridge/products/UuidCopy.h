#pragma once

#include "kio/Optional.h"

#include <QString>

#include <optional>

namespace bridge {
namespace products {

// A core object's universal identifier as the API carries it.
inline nonstd::optional_lite::optional<QString> kioUuid(std::optional<QString> const &uuid)
{
    if (uuid)
        return *uuid;
    return nonstd::nullopt;
}

// Replaces the object's identifier unless it is equal; removes it when the value has none.
template <typename Object>
void updateCoreUuid(
    Object &object, std::optional<QString> const &current, nonstd::optional_lite::optional<QString> const &value)
{
    if (value) {
        if (!current || *current != *value)
            object.setUuid(std::optional<QString>(*value));
    } else if (current) {
        object.setUuid(std::nullopt);
    }
}

} // namespace products
} // namespace bridge
