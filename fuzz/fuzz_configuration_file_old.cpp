// links: ZtCore1 sqlite3
// sources: ../src/LibZtCore/tests/common/OlderConfigurationGroup.cpp
// sources: ../src/LibZtCore/tests/common/BaseConfigurationGroup.cpp
// sources: ../src/LibZtCore/tests/common/UpgradeRows.cpp
// sources: ConfigurationFileFuzz.cpp
// max_len: 4096
// A configuration-group file of the oldest releases (no version, 1.21, 1.23, 1.36, 1.41, 1.46) opened through the
// configuration manager, plain or enciphered: every opening walks the upgrade chain from its release.
//
// Input: a mode byte (bit 0: enciphered), a byte choosing the release's file (built at start from the upgrade
// tests' writers; past the list, 1.46), then edits of its data rows made through SQLite before it is opened, as
// fuzz_configuration_file's cell and row edits: a cell of every row or of one, a new row, every row or one deleted,
// values bound. No schema, version, update-flag or raw-byte edit: "Infos" and the flags' row are out of reach.
// Checks: those of fuzz_configuration_file. An opening that succeeds leaves the file at the current version holding
// every table and column of the definition, and it opens again; a refusal names one error line; a refusal by the
// opening itself leaves the file byte for byte; a file refused after it opened holds the current schema.
// An opening costs about as much as the chain from its release: most of an input is SQLite reading the whole
// schema again after each column the chain adds. Optimised build, scripts/fuzz.sh's options: about 1 input a second
// a worker on a machine loaded to about 20 (2 on a quieter one, 1 before the small tables were rebuilt through a
// copy and the picture steps read bytes), about 4 since SQLite's blocks come from the target's own free lists
// rather than from the sanitizer's allocator (467 inputs in 120 s, one worker, as loaded; 340 in 62 s at a load of
// 14). Long run, one corpus, no finding: 102,026 inputs, 54,479 of them with 11 workers in 4,419 s before that
// change and 47,547 with 8 workers in 1,855 s after (27 inputs a second in all).
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs and exits.

#include "ConfigurationFileFuzz.h"

#include "FuzzSupport.h"

FUZZ_WITHOUT_ALLOCATION_STACKS()

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    configurationfilefuzz::initialise(configurationfilefuzz::Releases::Oldest);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    configurationfilefuzz::testOneInput(data, size);
    return 0;
}
