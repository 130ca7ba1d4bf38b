#pragma once

#include "ztcore_export.h"

#include <QByteArray>
#include <QString>

class Configuration;

// What the database layer asks of the core and hardware environments: the core library's version, the
// encryption switches, the current configuration, the machine's model name, whether the Dodivevav
// module is on and the model's hydraulic circuits. The environments answer once they exist; without them
// (the database layer on its own) the answers set here stand in for them.
namespace dbenv {

// The core library's version as major * 10000 + minor * 100 + fix.
ZTCORE_EXPORT int coreVersion();
ZTCORE_EXPORT QString coreVersionText();
// The "ENCRYPTED_CONFIG" and "ENCRYPTED_MACHINE" switches.
ZTCORE_EXPORT bool useEncryptedConfig();
ZTCORE_EXPORT bool useEncryptedMachine();
ZTCORE_EXPORT QString modelName();
ZTCORE_EXPORT bool isDodivevavModuleEnabled();
// The core settings' answers about a hydraulic circuit: whether the model supports it, and the model
// subtype it implies (-1 when none).
ZTCORE_EXPORT bool hydraulicCircuitValid(int circuit);
ZTCORE_EXPORT int modelSubtypeFromHydraulicCircuit(int circuit);
// The hardware environment's machine model (HardwareEnvironment::MachineModel), -1 without one.
ZTCORE_EXPORT int machineModel();
// The model's hardware settings; without a hardware environment the limit is off and no grams are counted.
ZTCORE_EXPORT bool hasSqueezePwmLimit();
ZTCORE_EXPORT bool solidWasteCountInGrams();
ZTCORE_EXPORT int defaultSolidWasteCountFull();
ZTCORE_EXPORT int defaultSolidWasteCountWarn();
// The two customer-edition switches, read from the environment-variable store.
ZTCORE_EXPORT bool isVeltaMiravelTossaniEdition();
ZTCORE_EXPORT bool isNewFenzoTossaniEdition();
// Scales a Base64 picture through the core environment; false (picture unchanged) without one.
ZTCORE_EXPORT bool resizeImage(QByteArray &base64Image, int width, int height);
// The current configuration, null when none is loaded.
ZTCORE_EXPORT Configuration *configuration();

// Used while no environment exists.
ZTCORE_EXPORT void setModelName(QString const &name);
ZTCORE_EXPORT void setDodivevavModuleEnabled(bool enabled);
ZTCORE_EXPORT void setConfiguration(Configuration *configuration);

} // namespace dbenv
