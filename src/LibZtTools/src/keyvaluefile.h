#pragma once

#include "optional.h"
#include "zttools_export.h"

#include <QMap>
#include <QString>

// KEY=VALUE text files (UTF-8, one entry per line), such as the launcher's environment file.
namespace zttools {
namespace keyvaluefile {

// The entries of the file, or empty when it cannot be opened. Lines are trimmed; "#" starts a comment;
// a line without "=" is a key with the value "1"; the last of repeated keys wins.
ZTTOOLS_EXPORT optional<QMap<QString, QString>> load(QString const &fileName, bool warnOnFailure);

// Replaces the file atomically with one line per entry, in key order: on any failure the old file stays
// whole. Refuses maps that could not be read back as written (line breaks or NUL anywhere, "=" in a key,
// a key beginning with "#").
ZTTOOLS_EXPORT bool save(QString const &fileName, QMap<QString, QString> const &values);

// One Info line per entry.
ZTTOOLS_EXPORT void print(QMap<QString, QString> const &values);

} // namespace keyvaluefile
} // namespace zttools
