#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"

namespace kio {
namespace products {

// The key of a category: its database id, or none for a category without a database row. The key without
// an id comes first; keys with ids follow in the order of their values.
struct AnyCategoryId
{
    AnyCategoryId() = default;
    AnyCategoryId(kio::CategoryDbId categoryId)
        : id(categoryId)
    {
    }

    nonstd::optional_lite::optional<kio::CategoryDbId> id;

    friend bool operator<(AnyCategoryId const &left, AnyCategoryId const &right) { return left.id < right.id; }
    friend bool operator==(AnyCategoryId const &left, AnyCategoryId const &right) { return left.id == right.id; }
    friend bool operator!=(AnyCategoryId const &left, AnyCategoryId const &right) { return !(left == right); }
};

} // namespace products
} // namespace kio
