/*
 * Holds the parameters of the current vend and turns the outcome of a dispense into the signal
 * that fits it. Whether the spiral list is empty decides between the plain signals and the
 * rotation ones; the onErogation slots then turn a rotation outcome into a final success, a retry
 * or a final failure. setIsLid() has to run before the selection, group and list setters, because
 * those ignore their input during a lid vend.
 */
#include "coffeetogo/AbstractCoffeeToGoVendingManager.h"

#include "LogFormatter.h"
#include "coffeetogo/CoffeeToGoSpiralsGroup.h"

namespace CoffeeToGoMachine {

AbstractCoffeeToGoVendingManager::AbstractCoffeeToGoVendingManager(QObject *parent)
    : QObject(parent)
{
}

void AbstractCoffeeToGoVendingManager::setIsLid(bool isLid)
{
    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine) << Q_FUNC_INFO << "Set is lid" << int(isLid);
    m_isLid = isLid;
}

void AbstractCoffeeToGoVendingManager::setIdSelection(int idSelection)
{
    if (m_isLid)
        return;
    // The log shows the id plus 10, so id 3 reads as 13, while the field keeps 3.
    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
        << (m_idSpiralsForRotationSelections.isEmpty() ? "Set id selection for CoffeeToGo standard selection to "
                                                       : "Set id spiral for CoffeeToGo rotation selections to ")
        << idSelection + 10;
    m_idSelection = idSelection;
}

void AbstractCoffeeToGoVendingManager::setSpiralsGroupForRotationSelections(CoffeeToGoSpiralsGroup *group)
{
    if (!m_isLid)
        m_spiralsGroupForRotationSelections = group;
}

void AbstractCoffeeToGoVendingManager::setIdSpiralsForRotationSelections(QList<int> const &spirals)
{
    if (!m_isLid)
        m_idSpiralsForRotationSelections = spirals;
}

void AbstractCoffeeToGoVendingManager::checkRotationSelectionsActiveAndEmitVendSucceded()
{
    if (m_idSpiralsForRotationSelections.isEmpty())
        emit vendSucceeded();
    else
        emit rotationSelectionsVendSucceded();
}

void AbstractCoffeeToGoVendingManager::checkRotationSelectionsActiveAndEmitVendFailed()
{
    if (m_idSpiralsForRotationSelections.isEmpty())
        emit vendFailed();
    else
        emit rotationSelectionsVendFailed();
}

void AbstractCoffeeToGoVendingManager::onErogationRotationSelectionsSucceeded()
{
    // A missing group costs the record of the last spiral used, not the vend: success is still
    // reported below.
    if (m_spiralsGroupForRotationSelections) {
        LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
            << Q_FUNC_INFO << "Set spiral" << m_idSelection + 10 << "as used";
        m_spiralsGroupForRotationSelections->setLastSpiralExecuted(m_idSelection);
    } else {
        LogFormatter(LogLevel::Error).log(Log::CoffeeToGoMachine) << "m_spiralsGroupForRotationSelections is NULL";
    }
    emit vendSucceeded();
}

void AbstractCoffeeToGoVendingManager::onErogationRotationSelectionsFailed()
{
    // The size still counts the spiral that has just failed: 3 entries log 2 left and ask for a
    // retry, while 1 or 0 end the vend as failed. The list is not shortened here.
    int const left = m_idSpiralsForRotationSelections.size();
    if (left > 1) {
        LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
            << Q_FUNC_INFO << "The size of spirals available for rotation selections is" << left - 1
            << "retry with next";
        emit vendRetried(m_idSelection);
    } else {
        LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
            << Q_FUNC_INFO << "No more spirals available for erogating" << m_idSelection + 10 << "selection";
        emit vendFailed();
    }
}

} // namespace CoffeeToGoMachine
