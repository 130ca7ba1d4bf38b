#pragma once

#include "zttools_export.h"

#include <mutex>
#include <random>
#include <type_traits>

// The one random number generator of the process and a typed uniform draw from it.
namespace utils {

// MT19937, seeded once from the platform's random device on first use.
ZTTOOLS_EXPORT std::mt19937 &randomGenerator();

// Held around every draw: the generator is shared by all threads. Code that draws from
// randomGenerator() directly must hold it too.
ZTTOOLS_EXPORT std::mutex &randomGeneratorMutex();

// A value of T from min to max inclusive. One distribution per combination of type and bounds.
template <typename T, T min, T max> T randomTypeDistributed()
{
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "an integer type is required");
    static_assert(min <= max, "empty range");
    // The standard distribution is not defined for 8-bit types; draw those as int.
    using Drawn = std::conditional_t<(sizeof(T) < sizeof(short)), int, T>;
    static std::uniform_int_distribution<Drawn> distribution(min, max);
    std::lock_guard<std::mutex> lock(randomGeneratorMutex());
    return static_cast<T>(distribution(randomGenerator()));
}

} // namespace utils
