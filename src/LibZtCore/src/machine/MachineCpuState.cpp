// Machine: the CPU state machine's inputs and the entry and exit of its states.

#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "TimerScale.h"
#include "VirtualDB.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/AbstractLocalVirtualDatabase.h"

#include "Log.h"
#include "LogFormatter.h"

void Machine::connectCpuStateMachine(bool localDatabaseOnly)
{
    CpuStateMachine *cpu = &m_cpuStateMachine;
    if (AbstractLocalVirtualDatabase *database = m_pLocalVirtualDatabase.get()) {
        cpu->connect(database, SIGNAL(phaseCheckBoiler()));
        cpu->connect(database, SIGNAL(startBoilersAutomaticInstallationPhase()));
        cpu->connect(database, SIGNAL(phaseHeating()));
        cpu->connect(database, SIGNAL(phaseReady()));
    }
    if (localDatabaseOnly)
        return;
    cpu->setPendingActions([this] { return processPendingActions(); });
    cpu->connect(&m_erogationManager, SIGNAL(commWithABStarted()));
    cpu->connect(&m_erogationManager, SIGNAL(initializationFailed()));
    cpu->connect(&m_erogationManager, SIGNAL(stateEnter()));
    for (char const *signal : { SIGNAL(outOfOrderOn()), SIGNAL(outOfOrderOff()), SIGNAL(automaticCleaningStarted()),
             SIGNAL(automaticCleaningFinished()), SIGNAL(energySavingStarted()), SIGNAL(energySavingFinished()),
             SIGNAL(technicalInterventionStarted()), SIGNAL(technicalInterventionFinished()),
             SIGNAL(noConfigurationLoad()), SIGNAL(erogationStarted()), SIGNAL(erogationDoneCupRemoved()),
             SIGNAL(espressoBrewerInitPromptedChanged()), SIGNAL(isBoilerFilledChanged()),
             SIGNAL(emptyWaterWaitingAnswerChanged()), SIGNAL(screensaverExited()), SIGNAL(allErogationDone()) })
        cpu->connect(this, signal);
    connect(cpu, &StateMachine::stateEnter, this, &Machine::cpuStateMachineOnEnter);
    connect(cpu, &StateMachine::stateExit, this, &Machine::cpuStateMachineOnExit);
    cpu->setInitialState(CpuStateMachine::StateStart);
}

void Machine::setState(int state)
{
    if (state == m_cpuStateMachine.state())
        return;
    m_cpuStateMachine.setState(state);
}

// The entry actions of each state are completed with the machine's lights, payment and energy saving.
void Machine::cpuStateMachineOnEnter()
{
    int const entered = m_cpuStateMachine.state();
    LogFormatter(LogLevel::Info).log(Log::StateMachine)
        << "Machine state set to" << m_cpuStateMachine.stateToString(entered) << " (previously"
        << m_cpuStateMachine.stateToString(m_cpuStateMachine.previousState()) << ")";
    switch (entered) {
    case CpuStateMachine::StateReady:
        LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << "State READY: true";
        if (gCoreEnv && gCoreEnv->hasConfiguration()) {
            updateEnergySavingTimers();
            initEmptyWaterManagement();
            startPostponedEnergySaving();
        }
        break;
    case CpuStateMachine::StateCheckInstallation:
        m_waterChecked = true;
        break;
    case CpuStateMachine::StateTechnicalIntervention:
        setTechnicianMenuVisited(true);
        turnDisplayOn();
        onClickedEnergySaving();
        break;
    default:
        break;
    }
    m_state = entered;
    emit stateChanged();
}

// Leaving the installation checks or a technical intervention re-arms the timers.
void Machine::cpuStateMachineOnExit()
{
    int const left = m_cpuStateMachine.previousState();
    if (left == CpuStateMachine::StateCheckInstallation || left == CpuStateMachine::StateInstalling
        || left == CpuStateMachine::StateTechnicalIntervention) {
        if (left == CpuStateMachine::StateTechnicalIntervention) {
            if (gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber)
                sendVDBParameter(VirtualDB::VDB_Pul_program, 0);
            if (m_categoriesProductsDisplayedChanged) {
                m_categoriesProductsDisplayedChanged = false;
                QTimer::singleShot(TimerScale::scaled(1000), this, &Machine::categoriesDisplayedChanged);
            }
            // Without the attached-machines module there is no cold machine to tell.
            if (gCoreEnv && gCoreEnv->isCoreModuleEnabled(CoreEnvironment::MultiMachinesModule))
                setColdMachineRemoteTemperatureStatus(EnableColdMachinesRemoteTemperature);
        }
        updateEnergySavingTimers();
        updateTimeBandTimers(gCoreEnv ? gCoreEnv->configuration() : nullptr);
    }
    emit stateExit();
    LogFormatter(LogLevel::Debug).log(Log::StateMachine)
        << Q_FUNC_INFO << "Method called when exiting from State " << m_cpuStateMachine.stateToString(left);
}
