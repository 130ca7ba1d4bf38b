// links: ZtCore1 sqlite3
// sources: ../src/LibZtCore/tests/common/OlderConfigurationGroup.cpp
// sources: ../src/LibZtCore/tests/common/BaseConfigurationGroup.cpp
// sources: ../src/LibZtCore/tests/common/UpgradeRows.cpp
// sources: ConfigurationFileFuzz.cpp
// max_len: 110592
// A configuration-group file of the current schema or of the last two releases (1.54, 1.55) opened through the
// configuration manager, with the upgrade chain, plain or enciphered (ConfigurationManager::setConfigurationGroup).
// The oldest releases, whose openings walk the whole chain, are fuzz_configuration_file_old's.
//
// Input: a mode byte, then
//   - raw (bit 1 clear): the bytes of the file. Unless bit 3 is set the SQLite header is mended first (magic,
//     page size, WAL mode), so that mutations reach the pages. Enciphered (bit 0), the bytes are the plain
//     database that the target enciphers, or with bit 2 the enciphered file itself. A file whose stored version
//     names none of the three releases is restamped with the one of bits 4-5 (the current one, 1.55, 1.54); a file
//     with tables that cannot be restamped is not opened.
//   - edited (bit 1 set): a byte choosing the file of a release (built at start from the upgrade tests' writers;
//     past the list, the current release), then edits made on it through SQLite before it is opened: the stored
//     version (one of the three), the update flags, a cell, a new row, deleted rows, dropped tables and columns,
//     tables or columns in the chain's way.
//   With bit 6 the file, raw or edited, is stamped with a version newer than this release's instead (unless it
//   names one already), so that the opening takes it down first.
// Checks: an opening that succeeds leaves the file at the current version and, when it was stamped older, holding
// every table and column of the definition (the schema comparison finds none missing, names taken whatever their
// case as SQLite takes them; a file of this release or a newer one is taken as it stands), and a file it upgraded or
// took down opens again; a refusal names one error line; a refusal by the opening itself (open, downgrade or update
// error) leaves the file byte for byte as it was (a file in the rollback-journal mode that was not upgraded on a
// working copy may differ where SQLite's switch to WAL mode rewrites the header); a file refused after it opened (not
// loadable, another model, or no "Beverage" table for the group's validity test, which the manager reports as an
// opening error) holds the current schema as above; no opening leaves a working copy, nor a plain copy of an
// enciphered group, on disk (a refused one counted while the refused group still exists, before the manager deletes
// it and its private folder).
// Optimised build, one worker: 18 inputs a second before the enciphered opening copied the file's pages instead of
// its rows and before libFuzzer stopped running each input twice for its leak check (configurations left to a later
// deferred deletion), 37 after on a machine as loaded, 22 on one loaded twice as much, where a run of 13,627 inputs
// (600 s) found nothing. Then 28 a second (scripts/fuzz.sh, 90 s, a load of about 20) before SQLite's blocks came
// from the target's own free lists (about 100,000 sanitizer allocations an opening of an older file, and a second
// run for the leak check of one input in five), before the edits ran on a connection kept open per release and the
// check of a plain file on the group's own connection, and before the database layer read the stored version on the
// opening's own connection; 65 after (5,951 inputs in 92 s, as loaded). Still short of 1,000 a second: most of an
// input is the chain on a file of 1.54 or 1.55 (step 1.56 reads the schema of 88 tables again after each of its
// schema changes), the enciphered opening and libFuzzer's own bookkeeping of each input's features. A run of 5
// workers in 2,100 s, 402,940 inputs, found one fault of this target (finding_refused_without_group_table: a group
// refused by its validity test was taken for one refused by the opening), mended; then 1,018,259 inputs with the
// mend (9 workers in 2,080 s and 5 in 690 s), no finding.
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs (files of the three releases, plain and enciphered, and
// edits of them) and exits.

#include "ConfigurationFileFuzz.h"

#include "FuzzSupport.h"

FUZZ_WITHOUT_ALLOCATION_STACKS()

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    configurationfilefuzz::initialise(configurationfilefuzz::Releases::Recent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    configurationfilefuzz::testOneInput(data, size);
    return 0;
}
