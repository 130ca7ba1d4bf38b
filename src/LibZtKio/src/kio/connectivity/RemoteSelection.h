#pragma once

#include <cstdint>
#include <vector>

namespace kio {
namespace connectivity {

// A product chosen remotely, with its preselected options in ascending order of their raw code.
struct RemoteSelection
{
    // One option, decoded from the peripheral's 16-bit code and value.
    struct Preselection
    {
        // The code's two lowest bits.
        std::int32_t kind = 0;
        // The code shifted right by four bits.
        std::uint16_t code = 0;
        std::uint16_t value = 0;
    };

    std::int32_t itemNumber = 0;
    std::vector<Preselection> preselections;
};

} // namespace connectivity
} // namespace kio
