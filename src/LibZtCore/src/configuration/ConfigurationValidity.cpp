// The configuration manager's validity checks and its last error.
#include "configuration/ConfigurationManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/SerializedSetting.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "machine/Machine.h"

#include <QFileInfo>

namespace {

int machineHydraulicCircuit()
{
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine ? machine->hydraulicCircuit() : Machine::HydraulicCircuitUndefined;
}

int machineSupplyVoltage()
{
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine ? machine->supplyVoltage() : HardwareSettings::VoltageUndefined;
}

int machineModelSubtype() { return gHardwareEnv ? gHardwareEnv->modelSubtype() : -1; }

} // namespace

void ConfigurationManager::setLastError(QString const &text, ConfigurationManager::ErrorCode code, bool critical)
{
    m_lastErrorString = text;
    m_lastErrorCode = code;
    if (!text.isEmpty()) {
        LogFormatter(critical ? LogLevel::Error : LogLevel::Warning).log(Log::Configuration) << text;
    }
    emit lastErrorChanged();
}

QString ConfigurationManager::lastErrorCodeToString() const
{
    switch (m_lastErrorCode) {
    case ParametersError:
        return QStringLiteral("ParametersError");
    case DowngradeError:
        return QStringLiteral("DowngradeError");
    case UpdateError:
        return QStringLiteral("UpdateError");
    case OpenError:
        return QStringLiteral("OpenError");
    case NotValid:
        return QStringLiteral("NotValid");
    case LoadError:
        return QStringLiteral("LoadError");
    case NoInitFileError:
        return QStringLiteral("NoInitFileError");
    case NoDBFileError:
        return QStringLiteral("NoDBFileError");
    case NoError:
    case HydraulicCircuitError:
    case OperationError:
        break;
    }
    return QString();
}

bool ConfigurationManager::isConfigurationGroupValidPhysically(ConfigurationGroup *group)
{
    AbstractPhysicalDatabase::OpenDatabaseError openError = AbstractPhysicalDatabase::NoError;
    if (!group->open(AbstractDatabase::MustExist, &openError)) {
        LogFormatter(LogLevel::Error).log(Log::Configuration) << Q_FUNC_INFO << ": Failed to open configuration group";
        if (openError == AbstractPhysicalDatabase::DowngradeError)
            setLastError(tr("Failed to set configuration group : drowngrade database error"), DowngradeError, true);
        else if (openError == AbstractPhysicalDatabase::UpdateError)
            setLastError(tr("Failed to set configuration group : update database error"), UpdateError, true);
        else
            setLastError(tr("Failed to set configuration group : open database error"), OpenError, true);
        return false;
    }
    if (!QFileInfo::exists(group->filePath())) {
        setLastError(tr("Failed to set configuration group : Group is invalid, database probably doesn't exist"),
            NotValid, true);
        return false;
    }
    if (!group->load()) {
        setLastError(tr("Failed to set configuration group : Failed to load configuration group"), LoadError, true);
        return false;
    }

    ConfigurationGroupDatabase *database = group->database();
    database->loadSerializedSettings(-1);
    SerializedSetting *setting = database->serializedSetting(configdb::ConfigurationGroup);
    int subtype = setting->value(configdb::modelSubtype, -1).toInt();
    if (subtype < 0) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Updated subtype";
        setting->setValue(configdb::modelSubtype, machineModelSubtype());
        if (!database->saveSerializedSetting(setting, -1)) {
            // The check goes on with the machine's subtype; the group keeps none, as its file does.
            setting->setValue(configdb::modelSubtype, subtype);
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << ": Failed to store the model subtype of" << group->fileName();
            subtype = machineModelSubtype();
        } else {
            subtype = setting->value(configdb::modelSubtype, -1).toInt();
        }
    }

    QString const modelName = gHardwareEnv ? gHardwareEnv->databaseModelName() : QString();
    if (group->modelName() == modelName
        && (machineHydraulicCircuit() == Machine::HydraulicCircuitUndefined || machineModelSubtype() == subtype))
        return true;

    QString const text = tr("The configuration group isn't compatible with this model");
    setLastError(text, LoadError, true);
    if (gCoreEnv)
        gCoreEnv->displayToast(text);
    return false;
}

HardwareSettings::MachineModelSubtype ConfigurationManager::configurationModelSubType()
{
    if (!m_pConfigurationGroup)
        return HardwareSettings::MachineModelSubtype(-1);
    ConfigurationGroupDatabase *database = m_pConfigurationGroup->database();
    if (!database->isSerializedSettingPresent(configdb::ConfigurationGroup))
        return HardwareSettings::MachineModelSubtype(-1);
    SerializedSetting const *setting = database->serializedSetting(configdb::ConfigurationGroup);
    return HardwareSettings::MachineModelSubtype(setting->value(configdb::modelSubtype, -1).toInt());
}

bool ConfigurationManager::isCurrentConfigurationValidForModelSubtype()
{
    return machineModelSubtype() == configurationModelSubType();
}

bool ConfigurationManager::isCurrentConfigurationValidForHydraulic()
{
    Configuration *current = configuration();
    if (!current)
        return true;
    PhysicalMachine const *physical = current->physicalMachine();
    int const circuit = machineHydraulicCircuit();
    if (physical->hasEspressoBoilerForInstant() && physical->hasEspressoBoiler() && circuit != Machine::TamberTossani
        && circuit != Machine::VeltaMiravelPlus && circuit != Machine::VeltaMiravelTossani
        && circuit != Machine::VeltaMiravelPlus500)
        return false;
    if (physical->hasInstantBoiler() && circuit != Machine::VeltaMiravelPlusFullInstant) {
        Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
        if (!machine || !machine->isTamberWithEsAndInstantBoiler())
            return false;
    }
    if (physical->hasEspressoBoiler() && circuit == Machine::VeltaMiravelPlusFullInstant)
        return false;
    return true;
}

bool ConfigurationManager::isCurrentConfigurationValidForPowerSupply() const
{
    // Without a current group there is nothing to accept.
    return m_pConfigurationGroup && isConfigurationGroupValidForPowerSupply(m_pConfigurationGroup);
}

bool ConfigurationManager::isConfigurationGroupValidForPowerSupply(ConfigurationGroup const *group) const
{
    int const voltage = machineSupplyVoltage();
    if (voltage == HardwareSettings::VoltageUndefined)
        return false;
    bool const is120 = voltage == HardwareSettings::Voltage120;
    bool const isUsaGroup = group->ztSignature() == QLatin1String("USA");
    return is120 == isUsaGroup;
}

QString ConfigurationManager::ingredientCalibrationOptionToString(
    ConfigurationManager::IngredientCalibrationOption option) const
{
    switch (option) {
    case ResetToDefaultProductID:
        return tr("Apply default values from new Configuration");
    case KeepCanisterTableValue:
        return tr("Apply modified values from new Configuration");
    case TakeFromMachineDB:
        return tr("Mantain current if same ingredient");
    }
    return QString();
}

QStringList ConfigurationManager::canisterCalibrationOptions() const
{
    return { ingredientCalibrationOptionToString(ResetToDefaultProductID),
        ingredientCalibrationOptionToString(KeepCanisterTableValue),
        ingredientCalibrationOptionToString(TakeFromMachineDB) };
}
