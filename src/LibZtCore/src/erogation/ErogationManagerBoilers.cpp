// ErogationManager: boiler installation, emptying and the per-boiler heating stop and restart requests.

#include "erogation/ErogationManager.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/AbstractLocalVirtualDatabase.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include "Log.h"
#include "LogEventModule.h"
#include "LogFormatter.h"
#include "LogModules.h"
#include "TimerScale.h"

#include <QTimer>

#include <cstdlib>

namespace {

constexpr int StartRecipeDispensingCommand = 10;
constexpr int StartBoilerEmptying = 4;
constexpr int StopBoilerEmptying = 5;
// The simulated delays are in milliseconds before TimerScale::scaled is applied. They stand in for
// the end of an action that the simulated board does not report.
constexpr int SimulatedInstallationEnd = 5000;
constexpr int SimulatedAirBreakEnd = 3000;
constexpr int PhaseRequestAfterRestart = 200;
// onAutomaticBoilesInstallationTimeout writes this value into the local copy of the board phase.
constexpr int MustDoInstall = 4;
constexpr int FullInstantSubtype = 8;
// Highest boiler value that onStopHeatingChanged accepts. The two per-boiler timer containers are
// read with at(), so they need an entry for each boiler up to this one before the limit can be
// raised.
constexpr int LastBoiler = 3;

// Gives null until the core environment exists, so callers test the result before using it.
Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

bool isSimulating() { return gCoreEnv && gCoreEnv->isSimulatingActuatorBoard(); }

} // namespace

// Must run once before any installation or heating request. A second run would add the connections
// again, and each timeout or heating change would then be handled twice.
void ErogationManager::initBoilerControls()
{
    m_automaticBoilersInstallationTimer.setSingleShot(true);
    m_manualBoilersInstallationTimer.setSingleShot(true);
    connect(&m_manualBoilersInstallationTimer, &QTimer::timeout, this,
        &ErogationManager::onManualBoilersInstallationTimeout);
    connect(&m_automaticBoilersInstallationTimer, &QTimer::timeout, this,
        &ErogationManager::onAutomaticBoilesInstallationTimeout);
    // The manager listens to its own signal. setStopABHeatingSelectedBoiler only records the
    // request and emits, while onStopHeatingChanged builds and sends the board message. Without
    // this connection a request would be recorded but never reach the board.
    connect(this, &ErogationManager::stopHeatingChanged, this, &ErogationManager::onStopHeatingChanged);
}

// Collects the installation messages, marks the manager as erogating and sends them. The end then
// comes from the manual installation timer or, in simulation, from a delayed simulateEndErogation.
// False means that nothing was started, and the erogating state is not left set by this call.
bool ErogationManager::manualBoilerInstallation(AbstractErogationProtocol::Boilers boiler)
{
    if (!m_erogationProtocol || !m_erogationProtocol->continueWithInstallation())
        return false;
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO;
    QList<CanMessage *> messages;
    Machine const *machine = currentMachine();
    // The forced installation is needed only for this model and subtype with a hydraulic circuit
    // in error. Its messages are placed ahead of the normal ones, so the board receives them
    // first.
    if (gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::VeltaMiravel
        && gHardwareEnv->modelSubtype() == FullInstantSubtype && machine && machine->isHydraulicCircuitInError())
        messages += m_erogationProtocol->forceInstallationForVeltaMiravelFullInstant();
    messages += m_erogationProtocol->createManualBoilerInstallation(boiler);
    // Null entries are dropped before the emptiness test, so a list made only of nulls counts as
    // nothing to send.
    messages.removeAll(nullptr);
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << "Can Bus list is empty, aborting";
        return false;
    }
    // The state is raised before sending, so it already holds when the board starts to react. A
    // failed send has to take it back, otherwise the manager would stay busy with no timer running
    // to release it.
    setIsErogating(true);
    if (!sendMessagesList(messages)) {
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << Q_FUNC_INFO << ": Failed to send messages for erogation, aborting";
        setIsErogating(false);
        return false;
    }
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter).noquote() << tr("Manual Boiler Installation");
    if (isSimulating())
        QTimer::singleShot(TimerScale::scaled(SimulatedInstallationEnd), this, &ErogationManager::simulateEndErogation);
    else
        startBoilersManualInstallationPhase();
    return true;
}

// Calling this during a running wait starts the full timeout again. The wait ends in
// onManualBoilersInstallationTimeout unless one of the stop methods comes first.
void ErogationManager::startBoilersManualInstallationPhase()
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO;
    m_manualBoilersInstallationTimer.stop();
    m_manualBoilersInstallationTimer.start(TimerScale::scaled(ManualBoilersInstallationTimeout));
}

// The automatic wait is not started while a manual installation is still unfinished, nor without a
// machine. This keeps the automatic timeout from asking for a manual installation that is already
// under way.
void ErogationManager::onStartBoilersAutomaticInstallationPhase()
{
    Machine const *machine = currentMachine();
    if (!machine || machine->manualBoilersInstallationNotFinished())
        return;
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO;
    m_automaticBoilersInstallationTimer.stop();
    m_automaticBoilersInstallationTimer.start(TimerScale::scaled(AutomaticBoilersInstallationTimeout));
}

// Gives up waiting: the erogating state is released and the popup closed, so the user interface is
// not blocked by an installation whose end was never reported.
void ErogationManager::onManualBoilersInstallationTimeout()
{
    m_manualBoilersInstallationTimer.stop();
    setIsErogating(false);
    emit closePopUpOfBoilerInstallation();
}

void ErogationManager::onAutomaticBoilesInstallationTimeout()
{
    m_automaticBoilersInstallationTimer.stop();
    setIsErogating(false);
    // As if the board had asked for a manual installation.
    Machine *machine = currentMachine();
    // Without a machine or a local database only the timer and the erogating state are reset, and
    // no phase is stored.
    if (AbstractLocalVirtualDatabase *database = machine ? machine->localVirtualDatabase() : nullptr)
        database->storeLocalValue(VirtualDB::VdbActuatorBoardPhase, MustDoInstall);
}

void ErogationManager::stopManualBoilersInstallationTimer()
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO;
    m_manualBoilersInstallationTimer.stop();
}

// Closes the popup as the timeout does but leaves the erogating state alone, so the caller has to
// end that separately.
void ErogationManager::stopManualBoilersInstallationTimerAndCloseWaitingPopup()
{
    stopManualBoilersInstallationTimer();
    emit closePopUpOfBoilerInstallation();
}

void ErogationManager::stopAutomaticBoilesInstallationTimer()
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO;
    m_automaticBoilersInstallationTimer.stop();
}

// Start and stop share one command, and the appended value tells them apart: true sends 4 and
// false sends 5. The erogating state is not touched here, unlike in manualAirBreakEmpty.
bool ErogationManager::manualBoilerEmpty(bool empty)
{
    auto *message = new CanMessage(CanZt::Address::actuatorBoard(), StartRecipeDispensingCommand);
    message->appendDataUnsignedShort(empty ? StartBoilerEmptying : StopBoilerEmptying);
    if (!sendMessagesList({ message })) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << ": Failed to send messages for erogation, aborting";
        return false;
    }
    return true;
}

// Without a protocol the list stays empty, and the result is whatever sendMessagesList answers for
// an empty list.
bool ErogationManager::manualAirBreakEmpty(bool empty)
{
    QList<CanMessage *> messages;
    if (m_erogationProtocol)
        messages = m_erogationProtocol->createManualAirBreakEmptyCommand(empty);
    if (!sendMessagesList(messages)) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << ": Failed to send messages for erogation, aborting";
        return false;
    }
    // Set only after a successful send: starting an emptying raises the state and ending one
    // lowers it. A refused command therefore leaves the previous state unchanged.
    setIsErogating(empty);
    // The simulated board ends an emptying it started; an end is not followed by another.
    if (empty && isSimulating())
        QTimer::singleShot(TimerScale::scaled(SimulatedAirBreakEnd), this, &ErogationManager::manualAirBreakEmptyOff);
    return true;
}

// Keeps one request per boiler and signals only real changes. A stop records a stop request and
// emits true, and repeating it does nothing. The first release turns it into a restart request and
// emits false. A further release does nothing unless forced, in which case the entry is removed. A
// stop arriving during a restart request goes back to the stop request and is signalled again. A
// release with no entry has no effect.
void ErogationManager::setStopABHeatingSelectedBoiler(InputsOutputs::Boiler boiler, bool stop, bool force)
{
    // Requests for the espresso boiler are dropped when there is no configuration or the machine
    // has no such boiler. Other boilers are not checked here, so callers do that, as
    // setStopABHeating does.
    if (boiler == InputsOutputs::EspressoBoiler) {
        Configuration *configuration = currentConfiguration();
        if (!configuration || !configuration->physicalMachine()->hasEspressoBoiler())
            return;
    }
    // While a boiler is being emptied, restarts are ignored so that heating is not switched on
    // again. Stops still pass. An ignored restart is not remembered and has to be requested again
    // after the emptying.
    AbstractErogationProtocol::EmptyBoilerState const emptying = emptyBoilerState();
    if (!stop && emptying != AbstractErogationProtocol::EmptyBoilerInvalid
        && emptying != AbstractErogationProtocol::EmptyBoilerIdle)
        return;
    auto const found = m_stopHeatingBoilers.constFind(boiler);
    // A missing entry reads as 0, so neither request state may have that value.
    int const entry = found == m_stopHeatingBoilers.constEnd() ? 0 : int(*found);
    if (stop) {
        if (entry == BoilerHeatingStopRequested)
            return;
        // The map is updated before the signal because onStopHeatingChanged reads it to decide
        // about the restart timer.
        m_stopHeatingBoilers.insert(boiler, BoilerHeatingStopRequested);
        emit stopHeatingChanged(boiler, true);
        return;
    }
    if (entry == BoilerHeatingStopRequested) {
        m_stopHeatingBoilers.insert(boiler, BoilerHeatingRestartRequested);
        emit stopHeatingChanged(boiler, false);
    } else if (entry == BoilerHeatingRestartRequested && force) {
        m_stopHeatingBoilers.remove(boiler);
        // The board phase is asked for after a short delay, once the forced release has dropped
        // the entry.
        QTimer::singleShot(
            TimerScale::scaled(PhaseRequestAfterRestart), this, &ErogationManager::requestActuatorBoardPhase);
    }
}

// Sends the stop or restart to the board and adjusts the two timers of the boiler. Each early exit
// happens before any timer is touched. The result serves direct callers only, since a signal
// discards it.
bool ErogationManager::onStopHeatingChanged(InputsOutputs::Boiler boiler, bool stop)
{
    if (!currentConfiguration()) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation)
            << Q_FUNC_INFO << ": Initialization should not be done when there is no configuration";
        return false;
    }
    if (isFirstStart()) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation)
            << Q_FUNC_INFO << ": setStopHeating not sent because VM is in First Start";
        return false;
    }
    // This check has to precede the at() lookups below, which need a valid index.
    if (boiler < InputsOutputs::EspressoBoiler || boiler > LastBoiler) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation)
            << Q_FUNC_INFO << ": setStopHeating not sent because Boiler is not defined";
        return false;
    }
    if (!m_actuatorBoardConfigured) {
        LogFormatter(LogLevel::Info).log(Log::Erogation)
            << Q_FUNC_INFO << ": setStopHeating not sent because AB is not configured";
        return false;
    }
    QList<CanMessage *> messages;
    if (m_erogationProtocol)
        messages = m_erogationProtocol->createStopHeatingMessageForSelectedBoiler(boiler, stop);
    bool const sent = sendMessagesList(messages);
    // The timers follow the request and not the outcome of the send. A stop starts the delay after
    // which the low-temperature error is cleared, and a restart cancels it.
    QTimer *clearTimer = m_clearTemperatureLowErrorTimers.at(boiler);
    if (stop)
        clearTimer->start(TimerScale::scaled(ClearTemperatureLowErrorDelay));
    else
        clearTimer->stop();
    // The restart timer runs only while the map holds a restart request, so a new stop cancels a
    // pending restart.
    QTimer *restartTimer = m_restartAbHeatingTimers.at(boiler);
    if (m_stopHeatingBoilers.value(boiler) == BoilerHeatingRestartRequested)
        restartTimer->start(TimerScale::scaled(RestartAbHeatingDelay));
    else
        restartTimer->stop();
    return sent;
}

void ErogationManager::updateEspressoBoilerHeating(bool stop)
{
    if (!m_actuatorBoardConfigured) {
        LogFormatter(LogLevel::Info).log(Log::Erogation)
            << Q_FUNC_INFO << "Boiler ES Heating update could not be done because AB is not configured";
        return;
    }
    Machine const *machine = currentMachine();
    AbstractFailureManagerAndConverter *converter = machine ? machine->failureManagerAndConverter() : nullptr;
    // Heating stays stopped if the caller wants it or the failure converter forbids it. For
    // example, a call with false while espressoBoilerCouldBeHeated() is false still becomes a
    // stop. Without a converter the argument alone decides.
    bool const effective = stop || (converter && !converter->espressoBoilerCouldBeHeated());
    // Not forced, so routine updates can create a restart request but never remove it.
    setStopABHeatingSelectedBoiler(InputsOutputs::EspressoBoiler, effective, false);
}

void ErogationManager::updateInstantBoilerHeating(bool stop)
{
    if (!m_actuatorBoardConfigured) {
        LogFormatter(LogLevel::Info).log(Log::Erogation)
            << Q_FUNC_INFO << "Boiler IN Heating update could not be done because AB is not configured";
        return;
    }
    Machine const *machine = currentMachine();
    AbstractFailureManagerAndConverter *converter = machine ? machine->failureManagerAndConverter() : nullptr;
    // Same rule as for the espresso boiler, with the converter's answer for the instant boiler.
    bool const effective = stop || (converter && !converter->instantBoilerCouldBeHeated());
    setStopABHeatingSelectedBoiler(InputsOutputs::InstantBoiler, effective, false);
}

void ErogationManager::setStopABHeating(bool stop)
{
    setStopABHeatingSelectedBoiler(InputsOutputs::EspressoBoiler, stop, false);
    // The instant request is also made when the espresso boiler supplies the instant products,
    // because that arrangement has its own heating entry under InstantBoiler.
    Configuration *configuration = currentConfiguration();
    if (configuration
        && (configuration->physicalMachine()->hasInstantBoiler()
            || configuration->physicalMachine()->hasEspressoBoilerForInstant()))
        setStopABHeatingSelectedBoiler(InputsOutputs::InstantBoiler, stop, false);
}

// Starts a relative move and schedules grinderMoveOff to end it. Zero steps return before any
// state changes, so no signal and no move-off follow.
void ErogationManager::grinderMove(GrinderRegulation::GrinderNumber grinder, int steps)
{
    LogFormatter(LogLevel::Debug).log(Log::GrinderRegulation) << Q_FUNC_INFO << int(grinder) << steps;
    if (steps == 0)
        return;
    // The signal is emitted only when the state really changes, here and in grinderMoveOff.
    if (!m_isGrinderMoving) {
        m_isGrinderMoving = true;
        emit isGrinderMovingChanged();
    }
    if (Machine *machine = currentMachine())
        machine->grinderRegulation()->setLastGrinderUsed(grinder);
    // A refused move still ends with the move-off below, which leaves the moving state.
    if (m_erogationProtocol && !sendMessagesList(m_erogationProtocol->createGrinderMoveParameters(grinder, steps)))
        LogFormatter(LogLevel::Error).log(Log::GrinderRegulation)
            << Q_FUNC_INFO << ": the move of grinder" << int(grinder) << "was not sent";
    // The move time depends on the distance and not on the direction: -3 and 3 steps both wait
    // three times TimeSingleMovement.
    QTimer::singleShot(TimerScale::scaled(std::abs(steps) * GrinderRegulation::TimeSingleMovement), this,
        &ErogationManager::grinderMoveOff);
}

// Ends a move whether or not the board took the move-off message, so the moving state cannot stay
// set after a refusal. During a blades test it also reports the result.
void ErogationManager::grinderMoveOff()
{
    LogFormatter(LogLevel::Debug).log(Log::GrinderRegulation) << Q_FUNC_INFO;
    if (m_erogationProtocol && !sendMessagesList(m_erogationProtocol->createGrinderMoveOff()))
        LogFormatter(LogLevel::Error).log(Log::GrinderRegulation)
            << Q_FUNC_INFO << ": the grinder move-off was not sent";
    if (m_activeTest == ComponentsTestBrewersBlades1 || m_activeTest == ComponentsTestBrewersBlades2) {
        Machine const *machine = currentMachine();
        // Each blades test looks only at the failure of its own grinder, so a fault on the other
        // one does not fail it. Without a machine the test counts as passed.
        bool const failed = machine
            && ((m_activeTest == ComponentsTestBrewersBlades1
                    && machine->isFailureActiveConst(FailureCommonList::FailureGrinder))
                || (m_activeTest == ComponentsTestBrewersBlades2
                    && machine->isFailureActiveConst(FailureCommonList::FailureGrinder2)));
        if (failed)
            emit erogationFailed();
        // Runs after a failed test too, so listeners get erogationFailed first and erogationDone
        // later.
        QTimer::singleShot(TimerScale::scaled(200), this, [this] { emit erogationDone(); });
    }
    if (m_isGrinderMoving) {
        m_isGrinderMoving = false;
        emit isGrinderMovingChanged();
    }
}
