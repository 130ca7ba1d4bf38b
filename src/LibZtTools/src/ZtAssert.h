#pragma once

#include "zttools_export.h"

#include <QString>

// Soft assertions: a failed check becomes an Error line in the general log and is then handed to the
// process-wide handler, which by default does nothing. The caller of a release assertion ends the process.

using ZtAssertionHandler = void (*)(char const *condition, char const *message, char const *file, int line);

extern ZTTOOLS_EXPORT ZtAssertionHandler ztAssertionHandler;

ZTTOOLS_EXPORT void defaultZtAssertionHandler(char const *condition, char const *message, char const *file, int line);
// A null handler restores the default one.
ZTTOOLS_EXPORT void installZtAssertionHandler(ZtAssertionHandler handler);

ZTTOOLS_EXPORT void printAssertMsg(char const *condition, char const *message, char const *file, int line);
ZTTOOLS_EXPORT void printAssertMsg(char const *condition, QString const &message, char const *file, int line);
ZTTOOLS_EXPORT void printReleaseAssertMsg(char const *condition, char const *message, char const *file, int line);
ZTTOOLS_EXPORT void printReleaseAssertMsg(char const *condition, QString const &message, char const *file, int line);
ZTTOOLS_EXPORT void printWarningMsg(char const *message, char const *file, int line);
