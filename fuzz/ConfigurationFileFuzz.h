#pragma once

#include <cstddef>
#include <cstdint>

// The opening of configuration-group files through the configuration manager, with the upgrade chain, shared by
// the targets of the recent releases (fuzz_configuration_file) and of the oldest ones (fuzz_configuration_file_old).
namespace configurationfilefuzz {

enum class Releases
{
    // The current schema and the last two releases, 1.54 and 1.55: raw files and edits of every kind.
    Recent,
    // Files without a version, 1.21, 1.23, 1.36, 1.41 and 1.46: edits of their data rows only.
    Oldest
};

// Builds the target's files of the releases once and, when asked, writes its seeds and exits.
void initialise(Releases releases);
void testOneInput(uint8_t const *data, size_t size);

} // namespace configurationfilefuzz
