/*
 * Stands in for a slave machine by joining an initialisation timer to a simulated vending manager.
 * init() starts the timer, and its timeout sets the selection layout, passes on the statuses
 * prepared in the constructor and completes the base class's initialisation. Vends and questions
 * go to the manager, whose signals come back through the constructor's connections.
 */
#include "multimachines/SimulationSlaveMachine.h"

#include "multimachines/SimulationRemoteVendingManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"

namespace MultiMachines {

namespace simulationslave {

// Both ends are included, so 10 to 69 makes 60 selections, all marked available.
constexpr int FirstAvailable = 10;
constexpr int LastAvailable = 69;

} // namespace simulationslave

SimulationSlaveMachine::SimulationSlaveMachine(QObject *parent)
    : AbstractSlaveMachine(parent)
    , m_pVendingManager(new SimulationRemoteVendingManager(this))
{
    m_initTimer.setSingleShot(true);
    // The base class's pointer and m_pVendingManager refer to the same object, a child of this
    // one.
    m_abstractVendingManager = m_pVendingManager;
    connect(&m_initTimer, &QTimer::timeout, this, &SimulationSlaveMachine::onInitSucceeded);
    connect(m_pVendingManager, &AbstractRemoteVendingManager::vendSucceeded, this,
        &SimulationSlaveMachine::onErogationSucceeded);
    connect(
        m_pVendingManager, &AbstractRemoteVendingManager::vendFailed, this, &SimulationSlaveMachine::onErogationFailed);
    connect(m_pVendingManager, &AbstractRemoteVendingManager::communicationError, this,
        &AbstractSlaveMachine::communicationError);
    connect(m_pVendingManager, &SimulationRemoteVendingManager::selectionStatusReceived, this,
        &AbstractSlaveMachine::selectionStatusReceived);
    for (int selection = simulationslave::FirstAvailable; selection <= simulationslave::LastAvailable; ++selection)
        m_selectionsStatuses.insert(selection, SlaveSelectionsStatuses::Available);
}

void SimulationSlaveMachine::init()
{
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << "Initialization of SimulationSlaveMachine";
    onInitStart();
    m_initTimer.start(TimerScale::scaled(s_initializationTime));
}

// Layout and statuses are set before the base class's step, so both are in place when it runs.
void SimulationSlaveMachine::onInitSucceeded()
{
    // A slot never set takes no layout of its own.
    switch (machineNumber()) {
    case FirstSlaveMachine:
        setSelectionsType(SlaveSelectionTypeXX);
        break;
    case SecondSlaveMachine:
        setSelectionsType(SlaveSelectionType6XX);
        break;
    default:
        setSelectionsType(SlaveSelectionTypeUndefined);
        break;
    }
    onSelectionsStatusesReceived(m_selectionsStatuses);
    AbstractSlaveMachine::onInitSucceeded();
}

// True only between init() and the timeout: false before the start and again once initialisation
// is done.
bool SimulationSlaveMachine::isInitializationStarted() const { return m_initTimer.isActive(); }

// Reports success without writing a file and leaves the error text as it was passed in.
bool SimulationSlaveMachine::exportSetup(QString const &, QString const &, QString &) { return true; }

bool SimulationSlaveMachine::saveSetup() { return true; }

bool SimulationSlaveMachine::importSetup(QString const &, QString &) { return true; }

void SimulationSlaveMachine::simulateErogationFailure() { m_pVendingManager->simulateErogationFailure(); }

bool SimulationSlaveMachine::isSelectionAvailable(int selectionNumber, bool isPromotion)
{
    return m_pVendingManager->isSelectionAvailable(selectionNumber, isPromotion);
}

bool SimulationSlaveMachine::erogateSelection(int selectionNumber, int price)
{
    bool const started = m_pVendingManager->startVendSequence(selectionNumber, price);
    // The vend ends from a timer in the event loop, so its end signal cannot arrive before this
    // flag is set.
    setErogating(started);
    return started;
}

bool SimulationSlaveMachine::sendSelectionsPrices(MultiMachines::SlaveSelectionsPrices) { return true; }

bool SimulationSlaveMachine::sendSelectionsNames(MultiMachines::SlaveSelectionsNames) { return true; }

} // namespace MultiMachines
