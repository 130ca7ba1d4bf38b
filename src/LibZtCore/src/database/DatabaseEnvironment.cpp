#include "database/DatabaseEnvironment.h"

#include "HardwareEnvironment.h"
#include "configuration/CoreSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"

namespace {

QString s_modelName = QStringLiteral("VeltaMiravel");
bool s_dodivevavModuleEnabled = false;
Configuration *s_configuration = nullptr;

} // namespace

namespace dbenv {

int coreVersion()
{
    VersionApp const &version = CoreEnvironment::c_CoreLibVersion;
    return version.majorVersionApp() * 10000 + version.minorVersionApp() * 100 + version.fixVersionApp();
}

QString coreVersionText() { return CoreEnvironment::c_CoreLibVersion.toString(); }

bool useEncryptedConfig()
{
    return gCoreEnv ? gCoreEnv->useEncryptedConfig() : zttools::envvar::EnvVars::EncryptedConfig();
}

bool useEncryptedMachine()
{
    return gCoreEnv ? gCoreEnv->useEncryptedMachine() : zttools::envvar::EnvVars::EncryptedMachine();
}

QString modelName() { return gHardwareEnv ? gHardwareEnv->modelName() : s_modelName; }

bool isDodivevavModuleEnabled()
{
    if (gHardwareEnv)
        return gHardwareEnv->isHardwareModuleEnabled(HardwareEnvironment::DodivevavModule);
    return s_dodivevavModuleEnabled;
}

// Without a core environment (the database layer on its own) no circuit is supported.
bool hydraulicCircuitValid(int circuit) { return gCoreEnv && coreSettings()->hydraulicCircuitValid(circuit); }

int modelSubtypeFromHydraulicCircuit(int circuit)
{
    return gCoreEnv ? coreSettings()->modelSubtypeFromHydraulicCircuit(circuit) : -1;
}

int machineModel() { return gHardwareEnv ? static_cast<int>(gHardwareEnv->machineModel()) : -1; }

namespace {

HardwareSettings const *settingsOfModel() { return gHardwareEnv ? gHardwareEnv->hardwareSettings() : nullptr; }

} // namespace

bool hasSqueezePwmLimit()
{
    HardwareSettings const *settings = settingsOfModel();
    return settings && settings->hasSqueezePwmLimit();
}

bool solidWasteCountInGrams()
{
    HardwareSettings const *settings = settingsOfModel();
    return settings && settings->solidWasteCountInGrams();
}

int defaultSolidWasteCountFull()
{
    HardwareSettings const *settings = settingsOfModel();
    return settings ? settings->defaultSolidWasteCountFull() : 0;
}

int defaultSolidWasteCountWarn()
{
    HardwareSettings const *settings = settingsOfModel();
    return settings ? settings->defaultSolidWasteCountWarn() : 0;
}

bool isVeltaMiravelTossaniEdition() { return zttools::envvar::EnvVars::ModelVeltaMiravelTossani(); }

bool isNewFenzoTossaniEdition() { return zttools::envvar::EnvVars::ModelNewFenzoTossani(); }

bool resizeImage(QByteArray &base64Image, int width, int height)
{
    return gCoreEnv && gCoreEnv->resizeImage(base64Image, width, height);
}

Configuration *configuration() { return gCoreEnv ? gCoreEnv->configuration() : s_configuration; }

void setConfiguration(Configuration *configuration) { s_configuration = configuration; }

void setModelName(QString const &name) { s_modelName = name; }

void setDodivevavModuleEnabled(bool enabled) { s_dodivevavModuleEnabled = enabled; }

} // namespace dbenv
