#pragma once

// Names shared by every database file.
namespace dbfile {

// Alias of the counted column in the count queries; the count is read back from it.
inline constexpr char CountAlias[] = "count";
// Suffix of plain SQLite files: group files, the machine database, their copies and backups.
inline constexpr char DatabaseFileSuffix[] = ".sqlite";

} // namespace dbfile
