/*
 * Imitates the remote vending exchange with timers alone. startVendSequence() starts the
 * dispensing timer, whose timeout reports success unless simulateErogationFailure() stops it
 * first. isSelectionAvailable() stores the preset state and signals the answer after a short
 * delay, so callers meet the same asynchronous order as with a real slave.
 */
#include "multimachines/SimulationRemoteVendingManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"

namespace MultiMachines {

SimulationRemoteVendingManager::SimulationRemoteVendingManager(QObject *parent)
    : AbstractRemoteVendingManager(parent)
{
    m_erogationTimer.setSingleShot(true);
    m_erogationTimer.setInterval(TimerScale::scaled(s_erogationTime));
    connect(&m_erogationTimer, &QTimer::timeout, this, &SimulationRemoteVendingManager::onErogationTimerTimeout);
}

bool SimulationRemoteVendingManager::isSelectionAvailable(int selectionNumber, bool isPromotion)
{
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << Q_FUNC_INFO << "Selection:" << selectionNumber << "is promotion:" << (isPromotion ? "true" : "false");
    if (!m_reachable) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << Q_FUNC_INFO << "Slave machine not reachable";
        // Nothing is scheduled on this path: the caller gets false and no selectionStatusReceived
        // follows.
        return false;
    }
    // The state is in place at once, 100 ms before scaling ahead of the signal that announces it.
    m_selectionState = m_answeredState;
    // The question must not take over the selection of a running vend.
    if (!m_erogationTimer.isActive())
        m_selection = selectionNumber;
    QTimer::singleShot(
        TimerScale::scaled(s_answerDelay), this, &SimulationRemoteVendingManager::emitSelectionStatusReceived);
    return true;
}

bool SimulationRemoteVendingManager::startVendSequence(int selectionNumber, int price)
{
    LogFormatter(LogLevel::Info).log(Log::MultiMachines)
        << "SimulationRemoteVendingManager: Starting vend sequence, selection" << selectionNumber << ", price" << price;
    m_selectionState = Dispensing;
    m_selection = selectionNumber;
    m_erogationTimer.start(TimerScale::scaled(s_erogationTime));
    return true;
}

void SimulationRemoteVendingManager::onErogationTimerTimeout()
{
    m_selectionState = NotDispensing;
    LogFormatter(LogLevel::Info).log(Log::MultiMachines) << Q_FUNC_INFO << "Erogation finished";
    emit vendSucceeded(m_selection);
}

void SimulationRemoteVendingManager::simulateErogationFailure()
{
    // Only a running vend can fail: after an availability question alone nothing was started.
    if (m_selectionState != Dispensing || !m_erogationTimer.isActive()) {
        LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << Q_FUNC_INFO << "State is not Dispensing, aborting";
        return;
    }
    // Left running, the timer would report success for a vend that has already failed.
    m_erogationTimer.stop();
    m_selectionState = NotDispensing;
    emit vendFailed(m_selection);
}

void SimulationRemoteVendingManager::emitSelectionStatusReceived() { emit selectionStatusReceived(); }

} // namespace MultiMachines
