#include "machine/multicup/MulticupManager.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MulticupCup.h"

#include <cstdlib>

namespace multicup {

namespace {

int const s_columnCount = 5;

// Degrees the turret turns from one column to another; the columns stand 72 degrees apart.
int rotation(int from, int to)
{
    int const steps = ((to - from) % s_columnCount + s_columnCount) % s_columnCount;
    return std::abs(72 * (steps <= s_columnCount / 2 ? steps : steps - s_columnCount));
}

} // namespace

MulticupManager::MulticupManager(QObject *parent)
    : QObject(parent)
{
}

MulticupManager::~MulticupManager() = default;

void MulticupManager::makeConnections()
{
    connect(this, &MulticupManager::columnsChanged, this, &MulticupManager::storeColumns, Qt::UniqueConnection);
}

void MulticupManager::storeColumns()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return;
    for (Column const *column : qAsConst(m_columns))
        configuration->updateMulticupColumn(*column);
}

void MulticupManager::setColumns(QList<Column *> const &columns)
{
    for (Column *column : qAsConst(m_columns)) {
        if (!columns.contains(column))
            column->deleteLater();
    }
    m_columns = columns;
    for (Column *column : qAsConst(m_columns))
        column->setParent(this);
    emit columnsChanged();
}

void MulticupManager::setCupTypes(QList<MulticupCup *> const &cups)
{
    for (MulticupCup *cup : qAsConst(m_cups)) {
        if (!cups.contains(cup))
            cup->deleteLater();
    }
    m_cups = cups;
    for (MulticupCup *cup : qAsConst(m_cups))
        cup->setParent(this);
}

MulticupCup *MulticupManager::cupFromId(int id) const
{
    for (MulticupCup *cup : m_cups) {
        if (cup->id() == id)
            return cup;
    }
    return nullptr;
}

void MulticupManager::setUseCupSensor(bool use)
{
    if (m_useCupSensor == use)
        return;
    m_useCupSensor = use;
    emit useCupSensorChanged();
}

int MulticupManager::columnsUsingElectromagnet() const
{
    int mask = 0;
    for (Column const *column : m_columns) {
        if (column->useElectromagnet() && column->number() >= 1 && column->number() <= 31)
            mask |= 1 << (column->number() - 1);
    }
    return mask;
}

Column *MulticupManager::columnFromId(int id) const
{
    for (Column *column : m_columns) {
        if (column->number() == id)
            return column;
    }
    return nullptr;
}

Column *MulticupManager::nextColumnToUse(Column const *column) const
{
    if (!column)
        return nullptr;
    QMap<int, int> const connections = column->connections();
    // The strictest connection type with a column that can serve decides.
    for (int type = 1; type <= 5; ++type) {
        QList<int> candidates;
        for (auto it = connections.cbegin(); it != connections.cend(); ++it) {
            Column const *connected = columnFromId(it.key());
            if (it.value() == type && connected && connected->available() && connected->holdsCup())
                candidates.append(it.key());
        }
        if (!candidates.isEmpty())
            return nearestColumn(candidates);
    }
    return nullptr;
}

Column *MulticupManager::nearestColumn(QList<int> const &connectedColumns) const
{
    if (connectedColumns.isEmpty())
        return nullptr;
    int best = connectedColumns.first();
    for (int number : connectedColumns) {
        if (rotation(m_wheelPosition, number) < rotation(m_wheelPosition, best))
            best = number;
    }
    return columnFromId(best);
}

bool MulticupManager::columnHasAvailableAlternative(int columnNumber) const
{
    Column const *column = columnFromId(columnNumber);
    if (!column)
        return false;
    QMap<int, int> const connections = column->connections();
    for (auto it = connections.cbegin(); it != connections.cend(); ++it) {
        Column const *connected = columnFromId(it.key());
        if (it.value() != 0 && connected && connected->available())
            return true;
    }
    return false;
}

bool MulticupManager::canIgnoreColumnFailure(FailureCommonList::FailureID id) const
{
    if (id >= FailureCommonList::FailureMCDEmptyCupsC1 && id <= FailureCommonList::FailureMCDEmptyCupsC5)
        return columnHasAvailableAlternative(id - FailureCommonList::FailureMCDEmptyCupsC1 + 1);
    if (id >= FailureCommonList::FailureMCDReleaseCupC1 && id <= FailureCommonList::FailureMCDReleaseCupC5)
        return columnHasAvailableAlternative(id - FailureCommonList::FailureMCDReleaseCupC1 + 1);
    return false;
}

int MulticupManager::useNextColumn(int)
{
    return 100;
}

} // namespace multicup
