#pragma once

#include "coffeetogo/AbstractCoffeeToGo.h"
#include "coffeetogo/AbstractCoffeeToGoVendingManager.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace CoffeeToGoMachine {
class CoffeeToGoManager;
}

// A coffee-to-go unit whose commands are recorded (one line each, "name args") and whose signals the test emits.
// Commands answer `answer`; availability is answered from the unit state, as the CAN unit does.
class TestCoffeeToGo : public CoffeeToGoMachine::AbstractCoffeeToGo
{
    Q_OBJECT

public:
    explicit TestCoffeeToGo(QObject *parent = nullptr);

    QStringList commands;
    bool answer = true;
    bool initializationStarted = false;
    bool listening = true;

    // Spiral states from a table (planogram id -> available; ids of trays 1 to 7, positions 0 to 3) and one lid
    // unit (LidTwo) available or not. Goes through setModule, so its signals and log lines come as from the board.
    void setStatuses(QHash<int, bool> const &statuses, bool lidAvailable);

    QObject *coffeeToGoMachineInitializer() const override { return nullptr; }
    void simulateErogationFailure() override { commands.append(QStringLiteral("simulateErogationFailure")); }
    void stopListening() override;

    void init() override { commands.append(QStringLiteral("init")); }
    bool isSelectionAvailable(int selectionNumber, bool isLid) const override;
    bool sendCoffeeToGoResetFailure() override { return record(QStringLiteral("sendCoffeeToGoResetFailure")); }
    bool isInitializationStarted() const override { return initializationStarted; }
    bool erogateSelection(bool isLid, CoffeeToGoMachine::LidErogationMode lidErogationMode,
        CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber lidNumber, int selection, int settlingTime,
        int fanTime) override;
    bool openDoorCoffeeToGoModule(int openDoorTime) override;
    bool openCoffeeToGoModuleHatchWithDelay(int delayTime) override;
    bool switchFanOnCoffeeToGo() override { return record(QStringLiteral("switchFanOnCoffeeToGo")); }
    bool switchFanOffCoffeeToGo() override { return record(QStringLiteral("switchFanOffCoffeeToGo")); }

    // The base's outcome slots, for the test to drive.
    using AbstractCoffeeToGo::isSelectionAvailable;
    using AbstractCoffeeToGo::onErogationFailed;
    using AbstractCoffeeToGo::onErogationRetried;
    using AbstractCoffeeToGo::onErogationSucceeded;
    using AbstractCoffeeToGo::onInitFailed;
    using AbstractCoffeeToGo::onInitStart;
    using AbstractCoffeeToGo::onInitSucceeded;
    using AbstractCoffeeToGo::setVendingManager;

private:
    bool record(QString const &line);
};

// A vending manager that records each vend it is asked to start and answers `answer`.
class TestCoffeeToGoVendingManager : public CoffeeToGoMachine::AbstractCoffeeToGoVendingManager
{
    Q_OBJECT

public:
    explicit TestCoffeeToGoVendingManager(QObject *parent = nullptr);

    struct Vend
    {
        bool isLid;
        CoffeeToGoMachine::LidErogationMode mode;
        CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber lid;
        int selection;
        int settlingTime;
        int fanTime;
        CoffeeToGoMachine::CoffeeToGoSpiralsGroup *group;
        QList<int> rotation;
    };
    QList<Vend> vends;
    bool answer = true;

    // Stores the vend as the real manager does (lid flag, group, rotation list, selection) and records it.
    bool startVendSequence(bool isLid, CoffeeToGoMachine::LidErogationMode lidErogationMode,
        CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber lidNumber, int selection, int settlingTime, int fanTime,
        CoffeeToGoMachine::CoffeeToGoSpiralsGroup *firstAvailableSpiralGroup,
        QList<int> spiralsListForRotationSelections) override;
};

// Builds a test unit from the table (as setStatuses), initialised, and attaches it to the manager before any of its
// signals reach the manager; then announces the statuses as the board's answer does.
TestCoffeeToGo *attachTestCoffeeToGo(
    CoffeeToGoMachine::CoffeeToGoManager *manager, QHash<int, bool> const &statuses, bool lidAvailable);

// The spiral ids of each group, in list order.
QList<QList<int>> spiralIdsOf(QList<CoffeeToGoMachine::CoffeeToGoSpiralsGroup *> const &groups);
