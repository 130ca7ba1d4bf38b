// Machine: the CPU state machine's inputs and the entry and exit of its states.

#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "TimerScale.h"
#include "VirtualDB.h"
#include "configuration/Configuration.h"
#include "configuration/LightsSettings.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/AbstractLocalVirtualDatabase.h"
#include "userselection/UserSelectionManager.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QSet>
#include <QTimer>

// Runs in one of two scopes. With localDatabaseOnly true, only the four phase signals of the local
// virtual database are connected, so a database that appears later can be wired without connecting
// the other inputs again or resetting the initial state. With false, the pending actions, the
// erogation manager, the machine's own signals and the enter and exit hooks are set up as well.
void Machine::connectCpuStateMachine(bool localDatabaseOnly)
{
    CpuStateMachine *cpu = &m_cpuStateMachine;
    if (!localDatabaseOnly) {
        cpu->setPendingActions([this] { return processPendingActions(); });
        cpu->connect(&m_erogationManager, SIGNAL(commWithABStarted()));
        cpu->connect(&m_erogationManager, SIGNAL(initializationFailed()));
        cpu->connect(&m_erogationManager, SIGNAL(stateEnter()));
    }
    if (AbstractLocalVirtualDatabase *database = m_pLocalVirtualDatabase.get()) {
        cpu->connect(database, SIGNAL(phaseCheckBoiler()));
        cpu->connect(database, SIGNAL(startBoilersAutomaticInstallationPhase()));
        cpu->connect(database, SIGNAL(phaseHeating()));
        cpu->connect(database, SIGNAL(phaseReady()));
    }
    if (localDatabaseOnly)
        return;
    // SIGNAL() only turns the name into text, so renaming one of these signals still compiles here
    // and the state machine silently loses that input.
    for (char const *signal : { SIGNAL(outOfOrderOn()), SIGNAL(outOfOrderOff()), SIGNAL(automaticCleaningStarted()),
             SIGNAL(automaticCleaningFinished()), SIGNAL(energySavingStarted()), SIGNAL(energySavingFinished()),
             SIGNAL(technicalInterventionStarted()), SIGNAL(technicalInterventionFinished()),
             SIGNAL(noConfigurationLoad()), SIGNAL(erogationStarted()), SIGNAL(erogationDoneCupRemoved()),
             SIGNAL(espressoBrewerInitPromptedChanged()), SIGNAL(isBoilerFilledChanged()),
             SIGNAL(emptyWaterWaitingAnswerChanged()), SIGNAL(screensaverExited()), SIGNAL(allErogationDone()) })
        cpu->connect(this, signal);
    // Both exit hooks hang on the same signal. Qt calls directly connected slots in connection
    // order, so cpuStateMachineOnExit() runs before the erogation manager's handler.
    connect(cpu, &StateMachine::stateEnter, this, &Machine::cpuStateMachineOnEnter);
    connect(cpu, &StateMachine::stateExit, this, &Machine::cpuStateMachineOnExit);
    connect(cpu, &StateMachine::stateExit, &m_erogationManager, &ErogationManager::stateExit);
    cpu->setInitialState(CpuStateMachine::StateStart);
}

// Asking for the state that is already current does nothing, so its entry actions are not
// repeated.
void Machine::setState(int state)
{
    if (state == m_cpuStateMachine.state())
        return;
    m_cpuStateMachine.setState(state);
}

namespace {

// Previous states from which energy saving lights the boiler; built on the first entry into energy saving.
QSet<int> const &boilerLightingStates()
{
    static QSet<int> const states { CpuStateMachine::StateTechnicalIntervention, CpuStateMachine::StateOutOfService,
        CpuStateMachine::StateReady };
    return states;
}

} // namespace

// Applies the outputs of the state just entered: Ready switches the machine to selling, while the
// other states first schedule vendDenied and then take their own case. The common tail publishes
// the new state whichever branch ran.
void Machine::cpuStateMachineOnEnter()
{
    int const entered = m_cpuStateMachine.state();
    int const previous = m_cpuStateMachine.previousState();
    LogFormatter(LogLevel::Info).log(Log::StateMachine)
        << "Machine state set to" << m_cpuStateMachine.stateToString(entered) << " (previously"
        << m_cpuStateMachine.stateToString(previous) << ")";
    // Stays null until a configuration is loaded. A non-null value also proves that gCoreEnv
    // exists, which the Ready branch relies on when it uses gCoreEnv without a test.
    Configuration *configuration = gCoreEnv && gCoreEnv->hasConfiguration() ? gCoreEnv->configuration() : nullptr;
    LightsSettings const *lights = configuration ? configuration->machineSettings()->lightsSettings() : nullptr;
    if (entered == CpuStateMachine::StateReady) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << "State READY: true";
        if (configuration) {
            emit vendApproved();
            // With the UVC setting on, lighting both sides through setCupLight() also starts the
            // lamp timer. Otherwise the lights go off, unless the cup light timer is running, in
            // which case they are left as they are.
            if (lights && lights->UVCLightSetting())
                setCupLight(ON, ON);
            else if (!m_cupLightTimer.isActive())
                setCupLight(OFF, OFF);
            setDoorLight(ON);
            UserSelectionManager const *selection = gCoreEnv->userSelectionManager();
            // The money LED waits while a multiple dispensing is unfinished; without a selection
            // manager it is lit at once.
            if (!selection || selection->multipleDispensingDone())
                setLedsForUserGuiding(true, false);
            updateEnergySavingTimers();
            setDispensingLight(true);
            initEmptyWaterManagement();
            checkCleaningAndEnergySaving();
            updateCupPosition();
        }
    } else {
        // The zero delay puts vendDenied on the event loop, so it goes out after this handler has
        // returned and m_state already holds the new state.
        QTimer::singleShot(0, this, &Machine::vendDenied);
        switch (entered) {
        case CpuStateMachine::StateOutOfService:
            turnOffAllLight(lights ? lights->doorLightSettingInOutOfService() : false);
            break;
        case CpuStateMachine::StateCheckInstallation:
            m_waterChecked = true;
            break;
        case CpuStateMachine::StateHeating:
            turnOffAllLight(false);
            break;
        case CpuStateMachine::StateCleaning:
            // Bypasses setCupLight(), so cleaning gets both lights even when the settings keep the
            // cup lights off, and no UVC lamp timer is started.
            setCupLightForceState(ON, ON, false);
            break;
        case CpuStateMachine::StateEnergySaving:
            if (boilerLightingStates().contains(previous))
                setEnergySavingLightBoiler();
            // The forced call sends OFF again even if both lights are already stored as OFF.
            if (lights && lights->UVCLightSetting())
                setCupLightForceState(OFF, OFF, true);
            break;
        case CpuStateMachine::StateTechnicalIntervention:
            // On this model the program button parameter is 1 during a technical intervention, and
            // cpuStateMachineOnExit() sets it back to 0. A failed send is only logged and the
            // entry goes on.
            if (gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber
                && !sendVDBParameter(VirtualDB::VDB_Pul_program, 1))
                LogFormatter(LogLevel::Error).log(Log::CanBus)
                    << Q_FUNC_INFO << ": the program button state was not sent";
            turnOffAllLight(false);
            turnDisplayOn();
            setColdMachineRemoteTemperatureStatus(DisableColdMachinesRemoteTemperature);
            onClickedEnergySaving();
            setTechnicianMenuVisited(true);
            if (isRequestedEspressoBrewerInitAfterCloseTheDoor() && m_espressoBrewerInitPrompted) {
                // Cleared before the signal, so listeners read false. The signal is also one of
                // the inputs connected in connectCpuStateMachine().
                m_espressoBrewerInitPrompted = false;
                emit espressoBrewerInitPromptedChanged();
            }
            break;
        case CpuStateMachine::StateBeverageErogation:
            setLedsForUserGuiding(false, false);
            break;
        default:
            break;
        }
    }
    // Updated only now: calls made above that test m_state, such as holdCupPosition(), still see
    // the old state, while listeners of the signals below see the new one.
    m_state = entered;
    emit stateEnter();
    emit stateChanged();
    if (previous == CpuStateMachine::StateInit)
        emit leftInitState();
}

// Leaving the installation checks or a technical intervention re-arms the timers.
void Machine::cpuStateMachineOnExit()
{
    // By the time stateExit is handled, previousState() names the state being left.
    int const left = m_cpuStateMachine.previousState();
    if (left == CpuStateMachine::StateCheckInstallation || left == CpuStateMachine::StateInstalling
        || left == CpuStateMachine::StateTechnicalIntervention) {
        if (left == CpuStateMachine::StateTechnicalIntervention) {
            if (gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber
                && !sendVDBParameter(VirtualDB::VDB_Pul_program, 0))
                LogFormatter(LogLevel::Error).log(Log::CanBus)
                    << Q_FUNC_INFO << ": the program button state was not sent";
            if (m_categoriesProductsDisplayedChanged) {
                // Clearing the flag first means that changes gathered during the intervention are
                // announced once, after the scaled delay, and not again on the next exit.
                m_categoriesProductsDisplayedChanged = false;
                QTimer::singleShot(TimerScale::scaled(1000), this, &Machine::categoriesDisplayedChanged);
            }
            // Without the attached-machines module there is no cold machine to tell.
            if (gCoreEnv && gCoreEnv->isCoreModuleEnabled(CoreEnvironment::MultiMachinesModule))
                setColdMachineRemoteTemperatureStatus(EnableColdMachinesRemoteTemperature);
        }
        // Common to all three states, unlike the block above, which belongs to the technical
        // intervention alone.
        updateEnergySavingTimers();
        updateTimeBandTimers(gCoreEnv ? gCoreEnv->configuration() : nullptr);
    }
    emit stateExit();
    LogFormatter(LogLevel::Debug).log(Log::StateMachine)
        << Q_FUNC_INFO << "Method called when exiting from State " << m_cpuStateMachine.stateToString(left);
}
