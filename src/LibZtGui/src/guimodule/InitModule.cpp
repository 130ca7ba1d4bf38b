/*
 * Holds the values typed at a first start, checks them against the loaded configuration and writes
 * them into the machine. Setters go through one of two helpers that store the value and emit its
 * signal only on a change. The values stay in this object until a save method runs; no save method
 * calls the three validity checks, so the caller has to ask them first. saveFieldFirstStart ends
 * in saveCommonInit, while saveFactoryFirstStart and nextStep work on their own.
 */
#include "guimodule/InitModule.h"

#include "Log.h"
#include "LogFormatter.h"
#include "VirtualDB.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/CoreSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <initializer_list>
#include <tuple>

namespace {

// Looked up on every call and not kept, so an environment created later than the module is still
// found. Null without one, which the callers test before use.
Machine *machine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

ConfigurationManager *configurationManager() { return gCoreEnv ? gCoreEnv->configurationManager() : nullptr; }

// Stores before it emits, so a slot that reads the getter already sees the new value. Setting an
// equal value emits nothing, which also keeps two-way bindings from looping.
template <typename T, typename Signal> void assign(InitModule *module, T &member, T const &value, Signal signal)
{
    if (member == value)
        return;
    member = value;
    emit(module->*signal)();
}

// Same order as assign, for signals that carry the new text. QString treats null and empty as
// equal, so setting an empty text on a technician name that was never set emits nothing.
void assignText(InitModule *module, QString &member, QString const &value, void (InitModule::*signal)(QString))
{
    if (member == value)
        return;
    member = value;
    emit(module->*signal)(value);
}

bool isOneOf(Machine::HydraulicCircuit circuit, std::initializer_list<Machine::HydraulicCircuit> circuits)
{
    return std::find(circuits.begin(), circuits.end(), circuit) != circuits.end();
}

} // namespace

InitModule::InitModule(QObject *parent)
    : QObject(parent)
{
}

InitModule::~InitModule() = default;

QString InitModule::supplyVoltageString() const { return Machine::voltageToString(m_supplyVoltage); }

QString InitModule::hydraulicCircuitString() const { return Machine::hydraulicCircuitToString(m_hydraulicCircuit); }

void InitModule::setMachineSerialNumber(QString arg)
{
    assignText(this, m_machineSerialNumber, arg, &InitModule::machineSerialNumberChanged);
}

void InitModule::setMachineAssetNumber(QString arg)
{
    assignText(this, m_machineAssetNumber, arg, &InitModule::machineAssetNumberChanged);
}

void InitModule::setMachineName(QString arg) { assignText(this, m_machineName, arg, &InitModule::machineNameChanged); }

void InitModule::setTechnicianName(QString arg)
{
    assignText(this, m_technicianName, arg, &InitModule::technicianNameChanged);
}

void InitModule::setTechnicianNumber(QString arg)
{
    assignText(this, m_technicianNumber, arg, &InitModule::technicianNumberChanged);
}

void InitModule::setSupplyVoltage(HardwareSettings::SupplyVoltage arg)
{
    assign(this, m_supplyVoltage, arg, &InitModule::supplyVoltageChanged);
}

void InitModule::setHydraulicCircuit(Machine::HydraulicCircuit arg)
{
    assign(this, m_hydraulicCircuit, arg, &InitModule::hydraulicCircuitChanged);
}

void InitModule::loadMachineInformation()
{
    Machine *hub = machine();
    if (!hub) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << ": No machine, nothing loaded";
        return;
    }
    // Goes through the setter so that bound views are told. Only the serial number is read back;
    // name and asset number keep what this object holds.
    setMachineSerialNumber(hub->machineSerialNumber());
}

void InitModule::saveFieldFirstStart()
{
    Machine *hub = machine();
    if (!hub) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << ": No machine, nothing saved";
        return;
    }
    hub->setIsFieldFirstStart(false);
    hub->setInstallationDate(QDateTime::currentDateTime());
    // A null date stores today's date. A refusal is logged by the store; the common save goes on, it does not
    // depend on the date.
    std::ignore = hub->saveInstallationDate(QDate());
    saveCommonInit();
}

void InitModule::saveCommonInit()
{
    Machine *hub = machine();
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    GuiManager *manager = gGuiEnv ? gGuiEnv->guiManager() : nullptr;
    GuiLanguage const *language = manager ? manager->currentLanguage() : nullptr;
    // Everything is tested before the first write, so a missing part leaves machine and
    // configuration untouched. A language also proves that manager is not null, which is why
    // manager is used below without a test of its own.
    if (!hub || !configuration || !language) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << ": Nothing saved, missing"
                                                         << (!hub                    ? "machine"
                                                                    : !configuration ? "configuration"
                                                                                     : "current language");
        return;
    }

    // Fields nobody has set go in with their initial values, for example the asset number as 0.
    hub->setMachineName(m_machineName);
    hub->setMachineSerialNumber(m_machineSerialNumber);
    hub->setMachineAssetNumber(m_machineAssetNumber);
    if (!hub->saveGeneralInformation())
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << ": Failed to save the machine information";

    QLocale::Language const current = language->language();
    manager->setDefaultLanguageTechUi(current);
    manager->setDefaultLanguageUserUi(current);

    GeneralSettings *general = configuration->generalSettings();
    general->setDefaultLanguage(current);
    general->setDefaultTechnicianLanguage(current);
    if (!configuration->saveGeneralSettings())
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << ": Failed to save the general settings";
}

void InitModule::saveFactoryFirstStart()
{
    Machine *hub = machine();
    if (!hub) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << ": No machine, nothing saved";
        return;
    }
    // Comes before the send below, which names only the parameter and passes no voltage. If the
    // send fails, these settings stay in the machine.
    hub->setFactorySettings(m_supplyVoltage, m_hydraulicCircuit, m_machineSerialNumber, m_machineAssetNumber);
    if (!hub->sendFirstStartParameter(VirtualDB::VdbCountrySupplyVoltage))
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": Supply voltage parameter not sent to the actuator board";
}

void InitModule::nextStep()
{
    Machine *hub = machine();
    if (!hub) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << ": No machine, start-up not released";
        return;
    }
    hub->erogationManager()->goToCommunicationState();
}

bool InitModule::isCurrentConfigurationValidForPowerSupply()
{
    ConfigurationManager *manager = configurationManager();
    ConfigurationGroup const *group = manager ? manager->configurationGroup() : nullptr;
    if (!group || m_supplyVoltage == HardwareSettings::VoltageUndefined)
        return false;
    // Signature USA and 120 V must come together or not at all: USA with Voltage120 passes, USA
    // with another voltage fails, and so does Voltage120 under another signature.
    bool const american = group->ztSignature() == QLatin1String("USA");
    bool const voltage120 = m_supplyVoltage == HardwareSettings::Voltage120;
    return american == voltage120;
}

// Picks the allowed circuits from the boilers present, the instant boiler first. With an instant
// and an espresso boiler but no espresso boiler for instant, ES600cc passes and
// VeltaMiravelPlusFullInstant fails; without the espresso boiler both pass.
bool InitModule::isCurrentConfigurationValidForHydraulic()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    // Nothing to compare with counts as valid here, unlike in the power supply check, which
    // answers false.
    if (!configuration)
        return true;
    PhysicalMachine const *physical = configuration->physicalMachine();
    bool const espressoForInstant = physical->hasEspressoBoilerForInstant();
    bool const espresso = physical->hasEspressoBoiler();
    bool const instant = physical->hasInstantBoiler();
    Machine::HydraulicCircuit const h = m_hydraulicCircuit;
    if (instant) {
        // No circuit is accepted for all three boilers together, whatever was chosen.
        if (espressoForInstant && espresso)
            return false;
        if (espresso)
            return isOneOf(h, { Machine::ES200cc, Machine::ES600cc });
        return isOneOf(h, { Machine::VeltaMiravelPlusFullInstant, Machine::ES200cc, Machine::ES600cc });
    }
    if (espressoForInstant && espresso)
        return isOneOf(h,
            { Machine::VeltaMiravelPlus, Machine::VeltaMiravelTossani, Machine::VeltaMiravelPlus500,
                Machine::TamberTossani });
    if (espresso)
        return h != Machine::VeltaMiravelPlusFullInstant;
    return true;
}

bool InitModule::isCurrentConfigurationValidForModelSubtype()
{
    CoreSettings const *settings = gCoreEnv ? gCoreEnv->coreSettings() : nullptr;
    int const machineSubtype = settings ? settings->modelSubtypeFromHydraulicCircuit(int(m_hydraulicCircuit)) : -1;
    ConfigurationManager *manager = configurationManager();
    // The manager answers -1 without a configuration group.
    int const configurationSubtype = manager ? int(manager->configurationModelSubType()) : -1;
    // Two missing sides match: without a core environment both are -1 and the result is true.
    return machineSubtype == configurationSubtype;
}
