#pragma once

#include "zttools_export.h"

#include <QString>
#include <QStringList>

namespace zttools::envvar {

// Names that a file may not put into the process environment, because they choose which code this process and
// every program it starts load: the dynamic loader's (beginning with "LD_") and the search paths listed.
ZTTOOLS_EXPORT QStringList const &refusedProcessVariableNames();
ZTTOOLS_EXPORT bool isRefusedProcessVariable(QString const &name);

// Copies the launcher's environment file into the process environment, one variable per line. A line is
// read as UTF-8 up to its first NUL and ends the file when that leaves nothing. The name is the text before
// the first "=" (the whole line without one), the value the text after it, both with their white space
// simplified; a line without "=" sets its name to "1", a line with an empty name sets nothing and "#" has no
// meaning. A refused name is logged and skipped. A file that cannot be opened is skipped silently.
ZTTOOLS_EXPORT void copyLauncherEnvironment(QString const &path);

} // namespace zttools::envvar
