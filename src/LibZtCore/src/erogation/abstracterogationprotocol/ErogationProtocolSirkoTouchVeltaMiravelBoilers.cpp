// ErogationProtocolSirkoTouchVeltaMiravel: boiler installation, emptying, water check and heating controls.

#include "erogation/abstracterogationprotocol/ErogationProtocolSirkoTouchVeltaMiravel.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/AbstractLocalVirtualDatabase.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "canbus/CanMessage.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"

#include <QTimer>

namespace {

using Protocol = ErogationProtocolSirkoTouchVeltaMiravel;
using FC = FailureCommonList;

// Subtype numbers have this meaning only together with the VeltaMiravel model, so the constant is
// compared after a check of the model.
constexpr int FullInstantSubtype = 8;
Machine *hub() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

// Null when either the environment or the machine is absent, so callers test the result before
// use.
ErogationManager *manager()
{
    Machine *machine = hub();
    return machine ? machine->erogationManager() : nullptr;
}

bool hasConfiguration() { return gCoreEnv && gCoreEnv->hasConfiguration(); }

// Null as soon as one link of the chain is absent. Callers treat that like a machine without the
// boiler in question.
PhysicalMachine *physical()
{
    return gCoreEnv && gCoreEnv->configuration() ? gCoreEnv->configuration()->physicalMachine() : nullptr;
}

// False when there is no hardware environment, so code to the right of isModel(...) && may
// dereference gHardwareEnv.
bool isModel(HardwareEnvironment::MachineModel model) { return gHardwareEnv && gHardwareEnv->machineModel() == model; }

// Instant drinks may draw on a dedicated boiler or on an espresso boiler assigned to them; either
// one counts as the instant boiler here.
bool hasInstantBoilerOrEspressoForInstant()
{
    PhysicalMachine const *machine = physical();
    return machine && (machine->hasInstantBoiler() || machine->hasEspressoBoilerForInstant());
}

void debug(char const *text) { LogFormatter(LogLevel::Debug).log(Log::Erogation) << text; }

} // namespace

// Must run once per object. These are plain connections, so a second call would duplicate them and
// each signal would run its slot twice.
void ErogationProtocolSirkoTouchVeltaMiravel::connectBoilerControls()
{
    connect(this, &AbstractErogationProtocol::erogationDone, this, &Protocol::onErogationDone);
    connect(this, &AbstractErogationProtocol::hydraulicCircuitAnswerReceived, this,
        &Protocol::onHydraulicCircuitAnswerReceived);
    connect(this, &AbstractErogationProtocol::emptyBoilerStateChanged, this, &Protocol::onEmptyBoilerStateChanged);
    connect(this, &AbstractErogationProtocol::stateExit, this, &Protocol::onStateExit);
    connect(this, &AbstractErogationProtocol::restartAbHeating, this, &Protocol::onRestartAbHeating);
    connect(this, &AbstractErogationProtocol::clearTemperatureLowError, this, &Protocol::onClearTemperatureLowError);
}

// Builds the installation dispensing and notes which boiler it is for. onErogationDone() later
// uses that note to clear the matching failure.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createManualBoilerInstallation(Boilers boiler)
{
    switch (boiler) {
    case FirstBoiler: {
        QList<CanMessage *> messages = encodeSpecialTestRecipe(false, 1, false, true, 6);
        PhysicalMachine const *machine = physical();
        // Without an espresso boiler the first boiler counts as the instant one. The second flag
        // is then set, and the end of the dispensing clears the instant boiler's failure instead
        // of the espresso boiler's.
        if (machine && machine->hasEspressoBoiler())
            m_firstBoilerManualInstallation = true;
        else
            m_secondBoilerManualInstallation = true;
        return messages;
    }
    case SecondBoiler: {
        // Differs from the first boiler's recipe only in the start word, 17 instead of 6.
        QList<CanMessage *> messages = encodeSpecialTestRecipe(false, 1, false, true, 17);
        m_secondBoilerManualInstallation = true;
        return messages;
    }
    }
    return {};
}

bool ErogationProtocolSirkoTouchVeltaMiravel::continueWithInstallation()
{
    Machine const *machine = hub();
    if (!machine || !machine->isHydraulicCircuitInError())
        return true;
    // Reached only with the hydraulic circuit in error. A VeltaMiravel of the full instant subtype
    // may still go on; it is also the one forceInstallationForVeltaMiravelFullInstant() is named
    // for.
    return isModel(HardwareEnvironment::VeltaMiravel) && gHardwareEnv->modelSubtype() == FullInstantSubtype;
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::forceInstallationForVeltaMiravelFullInstant()
{
    return sendByPass(true);
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createSendCheckWaterLevel() { return sendByPass(false); }

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::sendByPass(bool force)
{
    QList<CanMessage *> messages { createSetParameterMessage(VirtualDB::VDB_eBypass_gacqua, force ? 3 : 1) };
    // Set before the messages are handed back for sending, so the answer cannot arrive ahead of
    // the flag and leave it raised.
    setWaitWaterErrorAnswer(true);
    // A simulated board sends no hydraulic answer, so without this timer the wait would not end.
    if (gCoreEnv && gCoreEnv->isSimulatingActuatorBoard())
        QTimer::singleShot(TimerScale::scaled(SimulatedWaterAnswerDelay), this, &Protocol::simulateWaterErrorAnswer);
    return messages;
}

void ErogationProtocolSirkoTouchVeltaMiravel::setWaitWaterErrorAnswer(bool wait)
{
    // Without this test each repeated call would emit a change signal although nothing changed.
    if (m_waitWaterErrorAnswer == wait)
        return;
    m_waitWaterErrorAnswer = wait;
    emit waitWaterErrorAnswerChanged();
}

// The answer's value is ignored: any answer ends the wait and leads to a new phase request.
void ErogationProtocolSirkoTouchVeltaMiravel::onHydraulicCircuitAnswerReceived(bool)
{
    setWaitWaterErrorAnswer(false);
    // The request is put off by 200 ms, scaled, instead of being made inside the signal handler.
    // With this as the timer's context, it is dropped if the protocol is destroyed first.
    QTimer::singleShot(TimerScale::scaled(PhaseRequestDelay), this, &Protocol::requestActuatorBoardPhase);
}

void ErogationProtocolSirkoTouchVeltaMiravel::requestActuatorBoardPhase()
{
    // Checked here and not when the timer is armed, because the configuration may have changed
    // during the delay.
    if (!hasConfiguration()) {
        LogFormatter(LogLevel::Info).log(Log::Erogation)
            << Q_FUNC_INFO << "requestActuatorBoardPhase could not be requested because no configuration is present";
        return;
    }
    if (ErogationManager *erogation = manager())
        erogation->requestActuatorBoardPhase();
}

void ErogationProtocolSirkoTouchVeltaMiravel::onStateExit()
{
    Machine const *machine = hub();
    // Only technical intervention leads to a phase request; for any other machine state the signal
    // is ignored.
    if (hasConfiguration() && machine && machine->state() == CpuStateMachine::StateTechnicalIntervention)
        QTimer::singleShot(TimerScale::scaled(PhaseRequestDelay), this, &Protocol::requestActuatorBoardPhase);
}

void ErogationProtocolSirkoTouchVeltaMiravel::onErogationDone()
{
    // The signal comes for ordinary beverages too, and those must not clear installation failures.
    if (!m_firstBoilerManualInstallation && !m_secondBoilerManualInstallation)
        return;
    Machine *machine = hub();
    // After a failed dispensing the flags and the stored failures stay as they are, so the boiler
    // still counts as not installed and a later successful dispensing can complete the job.
    if (!machine || failureEventDuringErogation())
        return;
    AbstractLocalVirtualDatabase *database = machine->localVirtualDatabase();
    // Failure identifiers double as parameter numbers of the local database, hence the cast.
    // Storing 0 marks the failure as gone, and without a database the step is skipped.
    auto clear = [database](FC::FailureID id) {
        if (database)
            database->storeLocalValue(static_cast<VirtualDB::VDB_Parameter>(id), 0);
    };
    // One boiler is settled per call. If both flags are set, the first is cleared now and the
    // second waits for the next erogationDone.
    if (m_firstBoilerManualInstallation) {
        clear(FC::FailureBoilerEspressoMustBeManuallyInstalled);
        m_firstBoilerManualInstallation = false;
    } else {
        // On this model a second boiler installation settles the espresso boiler's failure as well
        // as the instant one's.
        if (isModel(HardwareEnvironment::Tamber)) {
            clear(FC::FailureBoilerInstantMustBeManuallyInstalled);
            clear(FC::FailureBoilerEspressoMustBeManuallyInstalled);
        }
        clear(FC::FailureBoilerInstantMustBeManuallyInstalled);
        m_secondBoilerManualInstallation = false;
    }
    if (ErogationManager *erogation = manager()) {
        erogation->stopManualBoilersInstallationTimer();
        emit erogation->closePopUpOfBoilerInstallation();
    }
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createStopHeatingMessage(bool stop)
{
    quint16 const value = stop ? 1 : 0;
    // All three heating parameters get the same value, whichever boilers are fitted: 1 stops the
    // heating, 0 lets it run again.
    return { createSetParameterMessage(VirtualDB::VDB_STOP_RISCALD_EXP, value),
        createSetParameterMessage(VirtualDB::VDB_STOP_RISCALD_EXP_ES2, value),
        createSetParameterMessage(VirtualDB::VdbStopInstantHeating, value) };
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createStopHeatingMessageForSelectedBoiler(
    InputsOutputs::Boiler boiler, bool stop)
{
    quint16 const value = stop ? 1 : 0;
    PhysicalMachine const *machine = physical();
    if (boiler == InputsOutputs::EspressoBoiler && machine && machine->hasEspressoBoiler())
        return { createSetParameterMessage(VirtualDB::VDB_STOP_RISCALD_EXP, value) };
    // The instant side takes two parameters, because the heating may be that of an instant boiler
    // or of the second espresso boiler.
    if (boiler == InputsOutputs::InstantBoiler && hasInstantBoilerOrEspressoForInstant())
        return { createSetParameterMessage(VirtualDB::VdbStopInstantHeating, value),
            createSetParameterMessage(VirtualDB::VDB_STOP_RISCALD_EXP_ES2, value) };
    // A boiler the machine does not have yields an empty list, so there is nothing to send.
    return {};
}

void ErogationProtocolSirkoTouchVeltaMiravel::onRestartAbHeating(InputsOutputs::Boiler boiler)
{
    if (!hasConfiguration())
        return;
    // The false argument withdraws the stop for this boiler. The active failures are refreshed
    // afterwards, so that they are evaluated with the heating already released.
    if (ErogationManager *erogation = manager())
        erogation->setStopABHeatingSelectedBoiler(boiler, false, true);
    if (Machine *machine = hub())
        machine->updateActiveFailures();
}

void ErogationProtocolSirkoTouchVeltaMiravel::onClearTemperatureLowError(InputsOutputs::Boiler boiler)
{
    Machine *machine = hub();
    PhysicalMachine const *configured = physical();
    if (!machine || !configured)
        return;
    // Each boiler has its own low-temperature failure, and it is reset only if that boiler is
    // configured.
    if (boiler == InputsOutputs::EspressoBoiler && configured->hasEspressoBoiler())
        machine->setFailureState(FC::FailureEspressoTemperatureLow, 0, true);
    else if (boiler == InputsOutputs::InstantBoiler && hasInstantBoilerOrEspressoForInstant())
        machine->setFailureState(FC::FailureInstantTemperatureLow, 0, true);
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createEmptyBoilerFieldRecipe()
{
    // The parameter message has to stand first in the list, ahead of the dispensing it prepares.
    // The recipe is the one used for installing the first boiler, but no installation flag is set.
    QList<CanMessage *> messages { createSetParameterMessage(VirtualDB::VDB_eNuova_svuotamento_caldaia, 16) };
    messages += encodeSpecialTestRecipe(false, 1, false, true, 6);
    return messages;
}

void ErogationProtocolSirkoTouchVeltaMiravel::onEmptyBoilerStateChanged(
    AbstractErogationProtocol::EmptyBoilerState state)
{
    Machine *machine = hub();
    ErogationManager *erogation = manager();
    // The base enum does not name the family's states, so the switch works on the plain number.
    int const value = int(state);
    // Sends one valve or emptying step by its start word. A failed send is logged and does not
    // change the emptying state.
    auto special = [this, erogation](int startWord) {
        if (erogation && !erogation->sendMessagesList(encodeSpecialRecipe(TestRecipeEspressoGroup, startWord, 1)))
            LogFormatter(LogLevel::Error).log(Log::Erogation)
                << Q_FUNC_INFO << ": the boiler emptying step was not sent" << startWord;
    };
    switch (value) {
    case EmptyBoilerIdle:
        debug("EmptyBoilerIdle");
        break;
    case EmptyBoilerStartEmpty1stBoiler: {
        if (!machine || !erogation)
            break;
        // Any one of these eight failures blocks the start. The check comes before the heating is
        // stopped, so a refused start leaves the boilers heating.
        for (FC::FailureID id : { FC::FailureEmptyWater, FC::FailureAirbreakLeak, FC::FailureAirbreakCdv,
                 FC::FailureAirbreakTimeOut, FC::FailureVolumetricCounter, FC::FailureBoilerLeak,
                 FC::FailureDripTrayFull, FC::FailureDripTrayNotPresent }) {
            if (machine->isFailureActiveConst(id)) {
                setEmptyBoilerState(static_cast<EmptyBoilerState>(EmptyBoilerToastError));
                return;
            }
        }
        erogation->setStopABHeating(true);
        // Nothing is sent unless the water has been checked, and the dispensing flag is raised
        // only when the list was accepted.
        if (machine->isWaterChecked() && erogation->sendMessagesList(createEmptyBoilerFieldRecipe()))
            erogation->setIsErogating(true);
        setEmptyBoilerState(static_cast<EmptyBoilerState>(EmptyBoilerWaitEndCooling));
        break;
    }
    case EmptyBoilerManual:
    case EmptyBoilerResetError:
    case EmptyBoilerRepeat:
    case EmptyBoilerNoRepeat:
        // The offset of the board's reports is taken off again: with 100, EmptyBoilerManual (101)
        // is answered as 1 and EmptyBoilerRepeat (116) as 16.
        if (machine && !machine->sendVDBParameter(VirtualDB::VDB_eSvuotamentoCaldaia, value - AbAnswer))
            LogFormatter(LogLevel::Error).log(Log::Erogation)
                << Q_FUNC_INFO << ": the boiler emptying answer was not sent" << value;
        break;
    case EmptyBoilerError:
    case EmptyBoilerError_FONDI:
    case EmptyBoilerErrorNoWater:
    case EmptyBoilerErrorAir:
        if (!erogation)
            break;
        // In both branches the flag goes from true to false: at once if a dispensing was running,
        // otherwise after being raised for EmptyingStepDelay.
        if (erogation->isErogating()) {
            erogation->setIsErogating(false);
        } else {
            erogation->setIsErogating(true);
            QTimer::singleShot(TimerScale::scaled(EmptyingStepDelay), this, &Protocol::clearIsErogating);
        }
        break;
    case EmptyBoiler_SC_TEMPERA:
        debug("EmptyBoiler_SC_TEMPERA");
        break;
    case EmptyBoilerEspresso1On:
    case EmptyBoilerEspresso1Off:
    case EmptyBoilerEspresso2On:
    case EmptyBoilerEspresso2Off:
        // Same subtraction as above but another parameter: 109 to 112 go out as 9 to 12.
        if (machine && !machine->sendVDBParameter(VirtualDB::VDB_eNuova_svuotamento_caldaia, value - AbAnswer))
            LogFormatter(LogLevel::Error).log(Log::Erogation)
                << Q_FUNC_INFO << ": the espresso boiler emptying answer was not sent" << value;
        break;
    case EmptyBoilerOk:
        debug("EmptyBoilerOk");
        break;
    case EmptyBoilerStartFieldEvOn:
        // Start words come in on and off pairs: 4 and 5 for this valve, 14 and 15 for the second
        // one.
        special(4);
        break;
    case EmptyBoilerStartFieldEvOff:
        special(5);
        break;
    case EmptyBoilerStartFieldEv2On:
        special(14);
        break;
    case EmptyBoilerStartFieldEv2Off:
        special(15);
        break;
    case EmptyBoilerStartEmpty2ndBoiler:
        // Deferred so that this handler returns before the next step is sent.
        QTimer::singleShot(TimerScale::scaled(EmptyingStepDelay), this, &Protocol::sendStartNewEmpty);
        break;
    case EmptyBoilerWaitEndCooling:
        debug("EmptyBoilerWaitEndCooling");
        break;
    // States such as EmptyBoilerWait or EmptyBoilerToastError need no action from the protocol.
    default:
        break;
    }
}

void ErogationProtocolSirkoTouchVeltaMiravel::sendStartNewEmpty()
{
    // The start word is 44 for the two models named and 47 for the rest, which includes the case
    // of no hardware environment.
    int const startWord
        = isModel(HardwareEnvironment::VeltaMiravel) || isModel(HardwareEnvironment::NewFenzo) ? 44 : 47;
    ErogationManager *erogation = manager();
    if (erogation && !erogation->sendMessagesList(encodeSpecialRecipe(TestRecipeEspressoGroup, startWord, 1)))
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << ": the new boiler emptying was not sent";
}

void ErogationProtocolSirkoTouchVeltaMiravel::clearIsErogating()
{
    // The manager is looked up again, because it may have gone since the timer was armed.
    if (ErogationManager *erogation = manager())
        erogation->setIsErogating(false);
}
