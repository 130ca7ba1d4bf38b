#pragma once

#include <QString>

// The outside judge of a database file, run in the test process: a read-only connection of its own through
// the SQLite C library, never the Qt SQL layer of the code under test. It gives the text the sqlite3 tool
// prints for the same command, so expectations written against the tool hold.
namespace sqliteshell {

// Runs one command on a database file, as "sqlite3 -readonly FILE COMMAND" would:
// - SQL statements print their rows in list mode (columns joined by "|", NULL as nothing), stopping at the
//   first failing statement;
// - ".dump" and ".schema" print the whole database's text;
// - ".backup FILE" copies the database into FILE through the backup API.
// Returns what was printed up to a failure; error receives the failure, empty when there was none.
QString run(QString const &file, QString const &command, QString *error = nullptr);

// The same on an enciphered configuration group as it is now, through a deciphered copy written to copyFile.
QString runOnConfigurationGroup(
    QString const &groupFile, QString const &copyFile, QString const &command, QString *error = nullptr);

} // namespace sqliteshell
