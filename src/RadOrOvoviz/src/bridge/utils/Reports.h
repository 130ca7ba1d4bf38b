#pragma once

#include "ztbridge_export.h"

#include <QString>

#include <exception>
#include <functional>
#include <vector>

class Configuration;
class ErogationManager;
class Machine;
class UserSelectionManager;

namespace bridge {
namespace utils {

// The lines every accessor writes for a refusal, an operation it does not provide and a board-only call. The
// signature is the operation's full one, as the compiler spells it or as written where it must read otherwise.

// The loaded configuration; without one, a Warning made of the signature and the refusal text, and null.
ZTBRIDGE_EXPORT Configuration *loadedConfiguration(char const *signature);
// The core environment's machine; null before the core environment exists.
ZTBRIDGE_EXPORT Machine *currentMachine();
// The core environment's user-selection manager; null before the core environment exists.
ZTBRIDGE_EXPORT UserSelectionManager *currentSelectionManager();
// The machine's dispensing manager; the core environment and its machine exist by then.
ZTBRIDGE_EXPORT ErogationManager *currentErogationManager();
// The refusal line alone, for an accessor that found no configuration its own way.
ZTBRIDGE_EXPORT void refuseWithoutConfiguration(char const *signature);

// An operation that is not provided: "<signature> is not implemented." with its source and line. The caller
// then answers an empty value; a remote call never ends the process.
ZTBRIDGE_EXPORT void warnNotProvided(char const *signature, char const *source, int line);

// True, after a Warning "<signature>A vend is in progress. Operation canceled.", while a vend runs or, when
// reservationCounts, while payment holds the reservation of the selected product.
ZTBRIDGE_EXPORT bool refusedWhileVending(char const *signature, bool reservationCounts = true);

// True on the embedded board; elsewhere a Warning "<signature> : Not supported on PC" and false.
ZTBRIDGE_EXPORT bool onBoardOrWarn(char const *signature);

// For slots and function objects connected to core signals: an exception must not leave them. Writes an
// Error line of the signature and the exception's text.
ZTBRIDGE_EXPORT void reportHandlerFailure(char const *signature, std::exception const &error);

// The saves of one settings change, all or nothing. Each save stores the live values; they run in order until
// one refuses. Then restore puts the previous live values back and the saves up to the refused one run again:
// the files, and the stored settings the core keeps in memory, hold the previous values too. An Error line of
// the signature and the text is written. True when all stored.
ZTBRIDGE_EXPORT bool storeOrRestore(char const *signature, QString const &failure,
    std::vector<std::function<bool()>> const &saves, std::function<void()> const &restore);

// Runs the handler body; an exception becomes its Error line and the body's remaining effects (its emits)
// do not happen.
template <typename Body> void guardHandler(char const *signature, Body &&body)
{
    try {
        body();
    } catch (std::exception const &error) {
        reportHandlerFailure(signature, error);
    }
}

} // namespace utils
} // namespace bridge
