// ErogationManager: settings pushed to the actuator board when they change, and the machine's failure states.

#include "erogation/ErogationManager.h"

#include "configuration/Configuration.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include "Log.h"
#include "LogFormatter.h"
#include "LogModules.h"

namespace {

char const *const NoConfiguration = ": Initialization should not be done when there is no configuration";
constexpr int BoilerLastValue = 190;
constexpr int NoOutput = 255;
constexpr int SetParameterCommand = 3;

Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

bool isSimulating() { return gCoreEnv && gCoreEnv->isSimulatingActuatorBoard(); }

char const *boolText(bool value) { return value ? "true" : "false"; }

LogModules canSendModules() { return LogModules() | Log::Erogation | Log::InitSync; }

} // namespace

bool ErogationManager::sendTeaBrewerParameters()
{
    if (!m_actuatorBoardConfigured || !m_erogationProtocol)
        return false;
    return sendMessagesList(m_erogationProtocol->createInitTeaBrewerParameters());
}

bool ErogationManager::sendRegulationGrinder(GrinderRegulation::GrinderNumber grinder)
{
    if (!m_actuatorBoardConfigured) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << NoConfiguration;
        return false;
    }
    if (!m_erogationProtocol)
        return false;
    VirtualDB::VDB_Parameter const parameter
        = grinder == GrinderRegulation::Grinder1 ? VirtualDB::VDB_eRegolareMacina1 : VirtualDB::VDB_eRegolareMacina2;
    return sendMessagesList({ m_erogationProtocol->createSetParameterMessage(parameter) });
}

bool ErogationManager::sendAutomaticGrinderParameters()
{
    if (!m_actuatorBoardConfigured) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << NoConfiguration;
        return false;
    }
    Configuration *configuration = currentConfiguration();
    if (!configuration || !configuration->physicalMachine()->hasBrewer1() || !m_erogationProtocol)
        return false;
    LogFormatter(LogLevel::Debug).log(canSendModules()) << Q_FUNC_INFO << "can SEND";
    return sendMessagesList(m_erogationProtocol->createAutomaticGrinderParameters());
}

bool ErogationManager::sendInitEspressoParameters()
{
    Configuration *configuration = currentConfiguration();
    if (!configuration) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << NoConfiguration;
        return false;
    }
    PhysicalMachine const *physical = configuration->physicalMachine();
    if (!physical->hasBrewer1() && !physical->hasTossaniBrewer()) {
        LogFormatter(LogLevel::Info).log(Log::Erogation)
            << Q_FUNC_INFO
            << ": Initialization should not be done, no Q6100 espresso brewer or Q5100 Tossani brewer is present";
        return false;
    }
    if (!m_erogationProtocol)
        return false;
    LogFormatter(LogLevel::Debug).log(canSendModules()) << Q_FUNC_INFO << "can SEND";
    return sendMessagesList(m_erogationProtocol->createInitEspressoParameters());
}

bool ErogationManager::sendCupSensorParameters()
{
    if (!currentConfiguration()) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << NoConfiguration;
        return false;
    }
    if (!m_erogationProtocol)
        return false;
    LogFormatter(LogLevel::Debug).log(canSendModules()) << Q_FUNC_INFO << "can SEND";
    return sendMessagesList(m_erogationProtocol->createInitCupSensorParameters());
}

bool ErogationManager::sendInstallationInQuoteSetting()
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO;
    return m_erogationProtocol && sendMessagesList(m_erogationProtocol->createInitInstallationInQuote());
}

bool ErogationManager::sendFanSettings()
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO;
    if (!m_erogationProtocol)
        return false;
    return sendMessagesList({ m_erogationProtocol->createSetParameterMessage(VirtualDB::VdbMachineConfiguration),
        m_erogationProtocol->createSetParameterMessage(VirtualDB::VdbFanDuration) });
}

bool ErogationManager::sendCupDispenserParameters()
{
    return m_erogationProtocol && sendMessagesList(m_erogationProtocol->createInitCupDispenserParameters());
}

bool ErogationManager::sendSyrupParameters()
{
    return m_erogationProtocol && sendMessagesList(m_erogationProtocol->createInitSyrupParameters());
}

bool ErogationManager::sendBranchPipeParameters()
{
    return m_erogationProtocol && sendMessagesList(m_erogationProtocol->createInitBranchPipeParameters());
}

bool ErogationManager::sendCupCarrierParameters()
{
    return m_erogationProtocol && sendMessagesList(m_erogationProtocol->createInitCupCarrierParameters());
}

bool ErogationManager::updateCapsuleTypeToActuatorBoard()
{
    LogFormatter(LogLevel::Info).log(Log::Erogation) << Q_FUNC_INFO;
    return m_erogationProtocol && sendMessagesList(m_erogationProtocol->createCapsuleTypeParameter());
}

bool ErogationManager::updateUvcLightToActuatorBoard()
{
    LogFormatter(LogLevel::Info).log(Log::Erogation) << Q_FUNC_INFO;
    return m_erogationProtocol && sendMessagesList(m_erogationProtocol->createUvcLightParameter());
}

bool ErogationManager::updateFanForEnergySaving()
{
    LogFormatter(LogLevel::Info).log(Log::Erogation) << Q_FUNC_INFO;
    return m_erogationProtocol && sendMessagesList(m_erogationProtocol->createInitFanParameters());
}

bool ErogationManager::updateVacuumToActuatorBoard()
{
    LogFormatter(LogLevel::Info).log(Log::Erogation) << Q_FUNC_INFO;
    return m_erogationProtocol && sendMessagesList(m_erogationProtocol->createInitVacuumParameters());
}

bool ErogationManager::sendDigitalOutput(int output, int value)
{
    if (!currentConfiguration()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << NoConfiguration;
        return false;
    }
    if (output == NoOutput)
        return true;
    return m_erogationProtocol
        && sendMessagesList(
            m_erogationProtocol->createDigitalOutput(static_cast<InputsOutputs::InputsOutputsUUID>(output), value));
}

bool ErogationManager::sendChangeDualStirrerManagementToAB(MachineSettings::StirrerDualManagementType type)
{
    if (isSimulating())
        return true;
    QList<CanMessage *> messages;
    if (m_erogationProtocol)
        messages = m_erogationProtocol->createInitDualStirrerManagementParameters(type);
    messages.removeAll(nullptr);
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << ": createInitDualStirrerManagementParameters failed, aborting";
        return false;
    }
    if (!sendMessagesList(messages)) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << ": Failed to send createInitDualStirrerManagementParameters messages, aborting";
        return false;
    }
    return true;
}

bool ErogationManager::sendChangeDualStirrerManagement()
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return false;
    return sendChangeDualStirrerManagementToAB(configuration->machineSettings()->stirrerDualManagement());
}

bool ErogationManager::sendBoilerParametersToAB()
{
    Configuration *configuration = currentConfiguration();
    if (!configuration) {
        LogFormatter(LogLevel::Error).log(Log::Calibration) << Q_FUNC_INFO << NoConfiguration;
        return false;
    }
    MachineSettings *settings = configuration->machineSettings();
    InstantSettings *instant = settings->instantSettings();
    PhysicalMachine const *physical = configuration->physicalMachine();
    int const threshold = physical->hasInstantBoiler() || physical->hasEspressoBoilerForInstant()
        ? instant->thresoldInstantTLowFailureSolved()
        : settings->thresoldEsTLowFailureSolved();
    return sendBoilerParametersToAB(settings->boilerEspressoTemperature(), instant->boilerInstantTemperature(),
        settings->boilerEspressoMaxDeltaTemperature(), settings->idleTimeBeforeMaxEspressoTemperature(),
        settings->boilerEspressoMinTemperature(), threshold, BoilerLastValue, {});
}

bool ErogationManager::sendBoilerParametersToAB(int espressoTemperature, int instantTemperature, int maxDelta,
    int idleTime, int minTemperature, int threshold, int last, QList<CanMessage *> extra)
{
    if (isSimulating()) {
        qDeleteAll(extra);
        return true;
    }
    LogFormatter(LogLevel::Debug).log(Log::Calibration) << Q_FUNC_INFO;
    QList<CanMessage *> messages = extra;
    if (m_erogationProtocol)
        messages += m_erogationProtocol->encodeSendBoilerParameters(
            espressoTemperature, instantTemperature, maxDelta, idleTime, minTemperature, threshold, last);
    messages.removeAll(nullptr);
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Calibration)
            << Q_FUNC_INFO << ": encodeSendBoilerParameters failed, aborting";
        return false;
    }
    if (m_erogationProtocol)
        messages += m_erogationProtocol->encodeBoostMessage();
    if (!sendMessagesList(messages)) {
        LogFormatter(LogLevel::Error).log(Log::Calibration)
            << Q_FUNC_INFO << ": Failed to send encodeSendBoilerParameters messages, aborting";
        return false;
    }
    return true;
}

bool ErogationManager::sendCPUInMenuStateToAB(bool inMenu)
{
    if (!currentConfiguration())
        return false;
    if (isSimulating())
        return true;
    if (!m_actuatorBoardConfigured) {
        LogFormatter(LogLevel::Info).log(Log::Erogation)
            << "sendCPUInMenuStateToAB could not be performed because AB is not configured";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << " value:" << boolText(inMenu);
    QList<CanMessage *> messages;
    if (m_erogationProtocol)
        messages = m_erogationProtocol->encodeSendCPUInMenuState(inMenu);
    messages.removeAll(nullptr);
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << ": sendCPUInMenuStateToAB failed, aborting";
        return false;
    }
    if (!sendMessagesList(messages)) {
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << Q_FUNC_INFO << ": Failed to send sendCPUInMenuStateToAB messages, aborting";
        return false;
    }
    return true;
}

void ErogationManager::updateFailureToActuatorBoard(QList<int> const &numbers)
{
    Machine const *machine = currentMachine();
    QList<CanMessage *> messages;
    for (int number : numbers) {
        bool const active = machine && machine->isFailureActiveConst(static_cast<FailureCommonList::FailureID>(number));
        LogFormatter(LogLevel::Debug).log(LogModules() | Log::Erogation | Log::CanBus)
            << "UpdateFailureToActuatorBoard" << number << " = " << boolText(active);
        auto *message = new CanMessage(CanZt::Address::actuatorBoard(), SetParameterCommand);
        message->appendDataUnsignedShort(static_cast<unsigned short>(number & 0xFFFF));
        message->appendDataUnsignedShort(active ? 1 : 0);
        messages.append(message);
    }
    if (!messages.isEmpty() && !sendMessagesList(messages))
        LogFormatter(LogLevel::Error).log(Log::Erogation | Log::CanBus)
            << Q_FUNC_INFO << ": the failure states were not sent to the actuator board";
}
