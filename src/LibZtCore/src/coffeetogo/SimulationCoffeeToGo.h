/*
 * Simulates a coffee-to-go unit with two timers in place of hardware: one for the start-up, one
 * for a vend. A running timer is itself the state that isInitializationStarted and isVending
 * report. The unit implements the abstract interface and holds a pointer to the vending manager,
 * which keeps the vend timer to itself. The fan switches and the failure reset answer true without
 * doing anything.
 */
#pragma once

#include "coffeetogo/AbstractCoffeeToGo.h"
#include "coffeetogo/AbstractCoffeeToGoVendingManager.h"
#include "ztcore_export.h"

#include <QList>
#include <QSet>
#include <QTimer>

namespace CoffeeToGoMachine {

// Vends of the simulated unit: each succeeds after a fixed time unless a failure is injected.
class ZTCORE_EXPORT SimulationCoffeeToGoVendingManager : public AbstractCoffeeToGoVendingManager
{
    Q_OBJECT

public:
    static int const VendMs = 5000;

    explicit SimulationCoffeeToGoVendingManager(QObject *parent = nullptr);

    bool startVendSequence(bool isLid, CoffeeToGoMachine::LidErogationMode lidErogationMode,
        CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber lidNumber, int selection, int settlingTime, int fanTime,
        CoffeeToGoMachine::CoffeeToGoSpiralsGroup *firstAvailableSpiralGroup,
        QList<int> spiralsListForRotationSelections) override;
    void simulateErogationFailure();
    // No separate flag exists: a vend counts as running exactly as long as the timer is active.
    bool isVending() const { return m_vendTimer.isActive(); }
    // A pending timeout no longer fires after this, and isVending answers false at once.
    void stopListening() { m_vendTimer.stop(); }

private slots:
    void onErogationTimerTimeout();

private:
    QTimer m_vendTimer;
};

// A coffee-to-go unit without a board: a fixed layout after a short start-up, every command accepted. A selection
// may be set unavailable, as the unit would answer for an empty or blocked spiral.
class ZTCORE_EXPORT SimulationCoffeeToGo : public AbstractCoffeeToGo
{
    Q_OBJECT

public:
    static int const StartUpMs = 2000;

    explicit SimulationCoffeeToGo(QObject *parent = nullptr);

    // There is no initializer object behind this unit, so callers have to be ready for null.
    QObject *coffeeToGoMachineInitializer() const override { return nullptr; }
    void simulateErogationFailure() override;
    void stopListening() override;
    void setSelectionAvailable(int selectionNumber, bool available);

public slots:
    void init() override;
    bool isSelectionAvailable(int selectionNumber, bool isLid) const override;
    [[nodiscard]] bool sendCoffeeToGoResetFailure() override { return true; }
    // Also false once the start-up is over, so false alone does not tell whether the unit is
    // ready.
    bool isInitializationStarted() const override { return m_startUpTimer.isActive(); }
    bool erogateSelection(bool isLid, CoffeeToGoMachine::LidErogationMode lidErogationMode,
        CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber lidNumber, int selection, int settlingTime,
        int fanTime) override;
    bool openDoorCoffeeToGoModule(int openDoorTime) override;
    bool openCoffeeToGoModuleHatchWithDelay(int delayTime) override;
    bool switchFanOnCoffeeToGo() override { return true; }
    bool switchFanOffCoffeeToGo() override { return true; }

protected slots:
    void onErogationRetried(int idSelection) override;

private slots:
    void onInitSucceeded() override;

private:
    QTimer m_startUpTimer;
    SimulationCoffeeToGoVendingManager *m_pVendingManager;
    QList<int> m_trays;
    LidStates m_lidStates;
    LidVersions m_lidVersions;
    // A set, so marking the same selection twice leaves one entry and a single removal clears it.
    QSet<int> m_unavailableSelections;
};

} // namespace CoffeeToGoMachine
