#include "database/DatabaseEnvironment.h"

#include "HardwareEnvironment.h"
#include "envvar/EnvVars.h"

namespace {

QString s_coreVersionText = QStringLiteral("1.56.12");
QString s_modelName = QStringLiteral("VeltaMiravel");
bool s_dodivevavModuleEnabled = false;
Configuration *s_configuration = nullptr;

} // namespace

namespace dbenv {

int coreVersion()
{
    QStringList const parts = s_coreVersionText.split(QLatin1Char('.'));
    int const major = parts.value(0).toInt();
    int const minor = parts.value(1).toInt();
    int const fix = parts.value(2).toInt();
    return major * 10000 + minor * 100 + fix;
}

QString coreVersionText() { return s_coreVersionText; }

bool useEncryptedConfig() { return zttools::envvar::EnvVars::EncryptedConfig(); }

bool useEncryptedMachine() { return zttools::envvar::EnvVars::EncryptedMachine(); }

QString modelName() { return gHardwareEnv ? gHardwareEnv->modelName() : s_modelName; }

bool isDodivevavModuleEnabled()
{
    if (gHardwareEnv)
        return gHardwareEnv->isHardwareModuleEnabled(HardwareEnvironment::DodivevavModule);
    return s_dodivevavModuleEnabled;
}

// The model's list of circuits comes with the core settings; until they exist no circuit is supported.
bool hydraulicCircuitValid(int) { return false; }

int modelSubtypeFromHydraulicCircuit(int) { return -1; }

Configuration *configuration() { return s_configuration; }

void setConfiguration(Configuration *configuration) { s_configuration = configuration; }

void setCoreVersionText(QString const &text) { s_coreVersionText = text; }

void setModelName(QString const &name) { s_modelName = name; }

void setDodivevavModuleEnabled(bool enabled) { s_dodivevavModuleEnabled = enabled; }

} // namespace dbenv
