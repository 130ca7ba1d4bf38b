#pragma once

#include "ztcore_export.h"

#include <QString>

class Configuration;

// What the database layer asks of the core and hardware environments: the core library's version, the
// encryption switches, the machine's model name and whether the Dodivevav module is on. One seam, so
// that the environments can answer once they exist and tests can set the answers.
namespace dbenv {

// The core library's version as major * 10000 + minor * 100 + fix.
ZTCORE_EXPORT int coreVersion();
ZTCORE_EXPORT QString coreVersionText();
// The "ENCRYPTED_CONFIG" and "ENCRYPTED_MACHINE" switches.
ZTCORE_EXPORT bool useEncryptedConfig();
ZTCORE_EXPORT bool useEncryptedMachine();
ZTCORE_EXPORT QString modelName();
ZTCORE_EXPORT bool isDodivevavModuleEnabled();
// The current configuration, null when none is loaded.
ZTCORE_EXPORT Configuration *configuration();

// Test and start-up hooks.
ZTCORE_EXPORT void setCoreVersionText(QString const &text);
ZTCORE_EXPORT void setModelName(QString const &name);
ZTCORE_EXPORT void setDodivevavModuleEnabled(bool enabled);
ZTCORE_EXPORT void setConfiguration(Configuration *configuration);

} // namespace dbenv
