#include "coffeetogo/SimulationCoffeeToGo.h"

#include "LogFormatter.h"
#include "TimerScale.h"

namespace CoffeeToGoMachine {

SimulationCoffeeToGoVendingManager::SimulationCoffeeToGoVendingManager(QObject *parent)
    : AbstractCoffeeToGoVendingManager(parent)
{
    m_vendTimer.setSingleShot(true);
    m_vendTimer.setInterval(TimerScale::scaled(VendMs));
    using A = AbstractCoffeeToGoVendingManager;
    connect(&m_vendTimer, &QTimer::timeout, this, &SimulationCoffeeToGoVendingManager::onErogationTimerTimeout);
    connect(this, &A::rotationSelectionsVendSucceded, this, &A::onErogationRotationSelectionsSucceeded);
    connect(this, &A::rotationSelectionsVendFailed, this, &A::onErogationRotationSelectionsFailed);
    connect(this, &A::vendRetried, this, &A::onErogationRotationSelectionsRetry, Qt::UniqueConnection);
}

bool SimulationCoffeeToGoVendingManager::startVendSequence(bool isLid, LidErogationMode lidErogationMode,
    AbstractCoffeeToGo::LidsNumber lidNumber, int selection, int settlingTime, int fanTime,
    CoffeeToGoSpiralsGroup *firstAvailableSpiralGroup, QList<int> spiralsListForRotationSelections)
{
    Q_UNUSED(lidErogationMode)
    Q_UNUSED(lidNumber)
    setIsLid(isLid);
    setSettlingTimeCurrentSelection(settlingTime);
    int spiral = selection;
    if (isLid) {
        LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine) << "Lid Erogation";
        setSpiralsGroupForRotationSelections(nullptr);
        setIdSpiralsForRotationSelections({});
    } else if (firstAvailableSpiralGroup && !spiralsListForRotationSelections.isEmpty()) {
        spiral = spiralsListForRotationSelections.first();
        LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
            << "SimulationCoffeeToGoVendingManager: Starting vend sequence of Spiral selection with rotation "
               "selections enabled and a spirals group is available. Erogation of"
            << spiral + 10 << "selection, settlingTime" << settlingTime << ", fanTime" << fanTime;
        setSpiralsGroupForRotationSelections(firstAvailableSpiralGroup);
        setIdSpiralsForRotationSelections(spiralsListForRotationSelections);
    } else {
        LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
            << "SimulationCoffeeToGoVendingManager: Starting vend sequence of Spiral selection with rotation "
               "selections not enabled or no spirals group is available. Erogation of"
            << selection + 10 << "selection, settlingTime" << settlingTime << ", fanTime" << fanTime;
        setSpiralsGroupForRotationSelections(nullptr);
        setIdSpiralsForRotationSelections({});
    }
    setIdSelection(spiral);
    m_vendTimer.start(TimerScale::scaled(VendMs));
    return true;
}

void SimulationCoffeeToGoVendingManager::onErogationTimerTimeout()
{
    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
        << "SimulationCoffeeToGoVendingManager: Erogation finished successfully";
    if (isLid())
        emit vendSucceeded();
    else
        checkRotationSelectionsActiveAndEmitVendSucceded();
}

void SimulationCoffeeToGoVendingManager::simulateErogationFailure()
{
    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine) << "SimulationCoffeeToGoVendingManager: Erogation failed";
    m_vendTimer.stop();
    if (isLid())
        emit vendFailed();
    else
        checkRotationSelectionsActiveAndEmitVendFailed();
}

SimulationCoffeeToGo::SimulationCoffeeToGo(QObject *parent)
    : AbstractCoffeeToGo(parent)
    , m_pVendingManager(new SimulationCoffeeToGoVendingManager(this))
{
    setVendingManager(m_pVendingManager);
    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine) << "Creation of SimulationCoffeeToGo";
    m_startUpTimer.setSingleShot(true);
    connect(&m_startUpTimer, &QTimer::timeout, this, &SimulationCoffeeToGo::onInitSucceeded);
    using A = AbstractCoffeeToGoVendingManager;
    connect(m_pVendingManager, &A::vendSucceeded, this, &SimulationCoffeeToGo::onErogationSucceeded);
    connect(m_pVendingManager, &A::vendFailed, this, &SimulationCoffeeToGo::onErogationFailed);
    connect(m_pVendingManager, &A::vendRetried, this, &SimulationCoffeeToGo::onErogationRetried);
    connect(m_pVendingManager, &A::communicationError, this, &AbstractCoffeeToGo::communicationError);
    m_trays = { 7, 7, 7 };
    m_lidStates = { { LidOne, LidNotPresent }, { LidTwo, LidAvailable }, { LidThree, LidAvailable },
        { LidFour, LidAvailable } };
    m_lidVersions = { { LidOne, QStringLiteral("0.0") }, { LidTwo, QStringLiteral("0.1") },
        { LidThree, QStringLiteral("0.1") }, { LidFour, QStringLiteral("0.1") } };
}

void SimulationCoffeeToGo::simulateErogationFailure() { m_pVendingManager->simulateErogationFailure(); }

void SimulationCoffeeToGo::stopListening()
{
    m_startUpTimer.stop();
    m_pVendingManager->stopListening();
    disconnect(m_pVendingManager, nullptr, this, nullptr);
}

void SimulationCoffeeToGo::init()
{
    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine) << "Initialization of SimulationCoffeeToGo";
    onInitStart();
    m_startUpTimer.start(TimerScale::scaled(StartUpMs));
}

void SimulationCoffeeToGo::onInitSucceeded()
{
    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine) << "SimulationCoffeeToGo initialized";
    setModule(m_trays, m_lidStates, m_lidVersions);
    AbstractCoffeeToGo::onInitSucceeded();
}

bool SimulationCoffeeToGo::isSelectionAvailable(int selectionNumber, bool isLid) const
{
    Q_UNUSED(isLid)
    return !m_unavailableSelections.contains(selectionNumber);
}

void SimulationCoffeeToGo::setSelectionAvailable(int selectionNumber, bool available)
{
    if (available)
        m_unavailableSelections.remove(selectionNumber);
    else
        m_unavailableSelections.insert(selectionNumber);
}

bool SimulationCoffeeToGo::erogateSelection(bool isLid, LidErogationMode lidErogationMode,
    AbstractCoffeeToGo::LidsNumber lidNumber, int selection, int settlingTime, int fanTime)
{
    if (!isInitialized()) {
        LogFormatter(LogLevel::Warning).log(Log::CoffeeToGoMachine)
            << "virtual bool CoffeeToGoMachine::SimulationCoffeeToGo::erogateSelection(bool, "
               "CoffeeToGoMachine::LidErogationMode, CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber, int, int, "
               "int)"
            << "Can't erogate a selection since the CoffeeToGo module is not initialized yet.";
        emit erogationFailed();
        return false;
    }
    return startVend(isLid, lidErogationMode, lidNumber, selection, settlingTime, fanTime);
}

bool SimulationCoffeeToGo::openDoorCoffeeToGoModule(int openDoorTime)
{
    Q_UNUSED(openDoorTime)
    return true;
}

bool SimulationCoffeeToGo::openCoffeeToGoModuleHatchWithDelay(int delayTime)
{
    Q_UNUSED(delayTime)
    return true;
}

void SimulationCoffeeToGo::onErogationRetried(int idSelection) { retryOnNextSpiral(idSelection); }

} // namespace CoffeeToGoMachine
