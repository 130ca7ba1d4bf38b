#pragma once

#include <optional>

// The API's optional value. The alias keeps the name the interfaces are written with.
namespace nonstd {
namespace optional_lite {

template <typename T> using optional = std::optional<T>;

using std::make_optional;
using std::nullopt;
using std::nullopt_t;

} // namespace optional_lite

using optional_lite::make_optional;
using optional_lite::nullopt;
using optional_lite::nullopt_t;
using optional_lite::optional;

} // namespace nonstd
