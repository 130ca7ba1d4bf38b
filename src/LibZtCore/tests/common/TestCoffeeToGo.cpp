/*
 * Stands in for the coffee-to-go unit and its vending manager: commands are written down and
 * answered with a preset value instead of moving hardware. attachTestCoffeeToGo() turns a table of
 * spirals into unit state, marks the unit initialised and hands it to the manager. From then on
 * availability comes from that state, while the test emits the outcomes of a dispensing itself.
 */
#include "TestCoffeeToGo.h"

#include "coffeetogo/CoffeeToGoManager.h"
#include "coffeetogo/CoffeeToGoSpiralsGroup.h"

using namespace CoffeeToGoMachine;

TestCoffeeToGo::TestCoffeeToGo(QObject *parent)
    : AbstractCoffeeToGo(parent)
{
}

void TestCoffeeToGo::setStatuses(QHash<int, bool> const &statuses, bool lidAvailable)
{
    QList<int> trays;
    for (auto status = statuses.cbegin(); status != statuses.cend(); ++status) {
        // An id holds the tray in its tens and the position in its units: 12 is tray index 1,
        // position 2, and sets bit 2 (value 4) of trays[1].
        int const tray = status.key() / 10;
        int const position = status.key() % 10;
        // Negative ids need their own check: -5 / 10 is 0 and -5 % 10 is -5, which would pass both
        // limits and then give a negative shift. qFatal ends the test program.
        if (status.key() < 0 || tray > 6 || position > 3)
            qFatal("TestCoffeeToGo: %d is no spiral id", status.key());
        // The hash has no fixed order, so the list grows to the highest tray met so far; trays not
        // in the table stay 0, without spirals.
        while (trays.size() <= tray)
            trays.append(0);
        // The bit is set for unavailable spirals too: it says that the spiral is there, not that
        // it is filled.
        trays[tray] |= 1 << position;
    }
    setModule(trays, { { LidTwo, lidAvailable ? LidAvailable : LidNotPresent } }, {});
    // A second pass is needed because the masks carry no availability; spirals listed as false are
    // marked empty once the module is set.
    for (auto status = statuses.cbegin(); status != statuses.cend(); ++status) {
        if (!status.value())
            setSpiralState(status.key(), SpiralEmpty);
    }
}

void TestCoffeeToGo::stopListening()
{
    commands.append(QStringLiteral("stopListening"));
    listening = false;
}

bool TestCoffeeToGo::isSelectionAvailable(int selectionNumber, bool isLid) const
{
    // Before initialisation neither lids nor spirals are available, whatever the table says. For a
    // lid the selection number is not looked at.
    if (!isInitialized())
        return false;
    return isLid ? isLidAvailable() : AbstractCoffeeToGo::isSelectionAvailable(selectionNumber);
}

bool TestCoffeeToGo::erogateSelection(
    bool isLid, LidErogationMode lidErogationMode, LidsNumber lidNumber, int selection, int settlingTime, int fanTime)
{
    bool const started = record(QStringLiteral("erogateSelection %1 %2 %3 %4 %5 %6")
                                    .arg(int(isLid))
                                    .arg(int(lidErogationMode))
                                    .arg(int(lidNumber))
                                    .arg(selection)
                                    .arg(settlingTime)
                                    .arg(fanTime));
    // A refused command also clears the erogating state, so the unit is busy only after an
    // accepted one.
    setErogating(started);
    return started;
}

bool TestCoffeeToGo::openDoorCoffeeToGoModule(int openDoorTime)
{
    return record(QStringLiteral("openDoorCoffeeToGoModule %1").arg(openDoorTime));
}

bool TestCoffeeToGo::openCoffeeToGoModuleHatchWithDelay(int delayTime)
{
    return record(QStringLiteral("openCoffeeToGoModuleHatchWithDelay %1").arg(delayTime));
}

bool TestCoffeeToGo::record(QString const &line)
{
    // The line is kept even when answer is false, so a test can see attempts that were refused.
    commands.append(line);
    return answer;
}

TestCoffeeToGoVendingManager::TestCoffeeToGoVendingManager(QObject *parent)
    : AbstractCoffeeToGoVendingManager(parent)
{
}

bool TestCoffeeToGoVendingManager::startVendSequence(bool isLid, LidErogationMode lidErogationMode,
    AbstractCoffeeToGo::LidsNumber lidNumber, int selection, int settlingTime, int fanTime,
    CoffeeToGoSpiralsGroup *firstAvailableSpiralGroup, QList<int> spiralsListForRotationSelections)
{
    // The lid mode, lid number and fan time are kept only in this record; the setters below pass
    // the other values to the base. All of this happens even when answer is false.
    vends.append({ isLid, lidErogationMode, lidNumber, selection, settlingTime, fanTime, firstAvailableSpiralGroup,
        spiralsListForRotationSelections });
    setIsLid(isLid);
    setSpiralsGroupForRotationSelections(firstAvailableSpiralGroup);
    setIdSpiralsForRotationSelections(spiralsListForRotationSelections);
    setIdSelection(selection);
    setSettlingTimeCurrentSelection(settlingTime);
    return answer;
}

TestCoffeeToGo *attachTestCoffeeToGo(CoffeeToGoManager *manager, QHash<int, bool> const &statuses, bool lidAvailable)
{
    // The manager is the parent, so the unit goes with it and the returned pointer must not be
    // used afterwards.
    auto *unit = new TestCoffeeToGo(manager);
    unit->setStatuses(statuses, lidAvailable);
    unit->setIsInitialized(true);
    manager->setCoffeeToGoMachine(unit);
    emit unit->selectionsStatusesChanged();
    return unit;
}

QList<QList<int>> spiralIdsOf(QList<CoffeeToGoSpiralsGroup *> const &groups)
{
    QList<QList<int>> ids;
    for (CoffeeToGoSpiralsGroup const *group : groups)
        ids.append(group->spirals());
    return ids;
}
