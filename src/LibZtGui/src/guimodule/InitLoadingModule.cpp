#include "guimodule/InitLoadingModule.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"

namespace {

Machine *machine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

void assignFlag(InitLoadingModule *module, bool &member, bool value, void (InitLoadingModule::*signal)(bool))
{
    if (member == value)
        return;
    member = value;
    emit(module->*signal)(value);
}

} // namespace

InitLoadingModule::InitLoadingModule(QObject *parent)
    : GuiModule(parent)
    , m_initModule(this)
{
}

InitLoadingModule::~InitLoadingModule() { LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO; }

void InitLoadingModule::setCpuStateString(QString const &text)
{
    m_cpuStateString = text;
    emit cpuStateStringChanged();
}

void InitLoadingModule::setStateString(QString const &text)
{
    m_stateString = text;
    emit stateStringChanged();
}

void InitLoadingModule::setMachineDbLoaded(bool loaded)
{
    assignFlag(this, m_machineDbLoaded, loaded, &InitLoadingModule::machineDbLoadChanged);
}

void InitLoadingModule::setParametersSent(bool sent)
{
    assignFlag(this, m_parametersSent, sent, &InitLoadingModule::parametersSentChanged);
}

void InitLoadingModule::setCommWithABDone(bool done)
{
    assignFlag(this, m_commWithABDone, done, &InitLoadingModule::commWithABDoneChanged);
}

void InitLoadingModule::setConfigurationLoaded(bool loaded)
{
    assignFlag(this, m_configurationLoaded, loaded, &InitLoadingModule::configurationLoadedChanged);
}

void InitLoadingModule::setInitializationDone(bool done)
{
    assignFlag(this, m_initializationDone, done, &InitLoadingModule::initializationDoneChanged);
}

void InitLoadingModule::setInitMachine(bool waiting)
{
    assignFlag(this, m_initMachine, waiting, &InitLoadingModule::initMachineChanged);
}

void InitLoadingModule::onMachineDbLoadedChanged(bool isLoaded) { setMachineDbLoaded(isLoaded); }

void InitLoadingModule::onMachineStateChanged()
{
    Machine *hub = machine();
    if (!hub)
        return;
    int const state = hub->state();
    switch (state) {
    case CpuStateMachine::StateOutOfService:
        setCpuStateString(tr("Out of service"));
        break;
    case CpuStateMachine::StateCheckInstallation:
        setCpuStateString(tr("Checking installation"));
        break;
    case CpuStateMachine::StateInit:
        setCpuStateString(tr("Initialization in progress..."));
        break;
    default:
        setCpuStateString(hub->cpuStateMachine()->stateToString(state));
        break;
    }
}

void InitLoadingModule::onErogationStateChanged()
{
    if (!gCoreEnv || !gCoreEnv->isCoreModuleEnabled(CoreEnvironment::MachineModule))
        return;
    Machine *hub = machine();
    if (!hub)
        return;
    // The board flags in the table's column order: initMachine, commWithABDone, parametersSent,
    // initializationDone; a state that leaves them returns before they are set.
    auto setFlags = [this](bool waiting, bool communicating, bool sent, bool done) {
        setInitMachine(waiting);
        setCommWithABDone(communicating);
        setParametersSent(sent);
        setInitializationDone(done);
    };
    int const state = hub->erogationState();
    switch (state) {
    case ErogationManager::StateWaiting1stPowerOnMsg:
        setFlags(false, false, false, false);
        setStateString(tr("Starting communication with ActuatorBoard ..."));
        break;
    case ErogationManager::StateInitFailedWrongActBoardVer:
        setStateString(tr("Wrong ActuatorBoard version !"));
        break;
    case ErogationManager::StateSendingParameters:
        setFlags(false, true, false, false);
        setStateString(tr("Sending parameters to ActuatorBoard ..."));
        break;
    case ErogationManager::StateInitializationDone:
        setFlags(false, true, true, true);
        setStateString(tr("Initialization done"));
        break;
    case ErogationManager::StateInitMachine:
        setFlags(true, false, false, false);
        setStateString(QStringLiteral("-"));
        break;
    default:
        setStateString(hub->erogationManager()->stateToString(state));
        break;
    }
}

void InitLoadingModule::onConfigurationChanged()
{
    bool const loaded = gCoreEnv && gCoreEnv->hasConfiguration();
    setConfigurationLoaded(loaded);
    Configuration *configuration = loaded ? gCoreEnv->configuration() : nullptr;
    // One connection, to the configuration now loaded.
    if (configuration && configuration == m_pPlaylistsSource && m_playlistsConnection)
        return;
    disconnect(m_playlistsConnection);
    m_playlistsConnection = {};
    m_pPlaylistsSource = configuration;
    if (configuration)
        m_playlistsConnection
            = connect(configuration, &Configuration::playlistsChanged, this, &InitLoadingModule::playlistsChanged);
}
