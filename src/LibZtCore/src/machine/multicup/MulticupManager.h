#pragma once

#include "FailureCommonList.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>

namespace multicup {

class Column;
class MulticupCup;

// The machine's view of the multicup module's columns: which column serves the next cup of a column and
// whether a column failure can be bypassed through another column.
class ZTCORE_EXPORT MulticupManager : public QObject
{
    Q_OBJECT

public:
    explicit MulticupManager(QObject *parent = nullptr);
    ~MulticupManager() override;

    // Replaces the columns, in column-number order; the manager takes them over.
    void setColumns(QList<Column *> const &columns);
    QList<Column *> columns() const { return m_columns; }
    // Replaces the cup types; the manager takes them over.
    void setCupTypes(QList<MulticupCup *> const &cups);
    QList<MulticupCup *> cupTypes() const { return m_cups; }
    // The first cup type with that id, or null.
    MulticupCup *cupFromId(int id) const;
    bool useCupSensor() const { return m_useCupSensor; }
    void setUseCupSensor(bool use);
    // Milliseconds after a cup is removed before the next one is served.
    int timeAfterRemoveCup() const { return m_timeAfterRemoveCup; }
    void setTimeAfterRemoveCup(int milliseconds) { m_timeAfterRemoveCup = milliseconds; }
    bool cupCatcherDisabled() const { return m_cupCatcherDisabled; }
    void setCupCatcherDisabled(bool disabled) { m_cupCatcherDisabled = disabled; }
    bool blockOnMulticupFailure() const { return m_blockOnMulticupFailure; }
    // Announced by blockOnMulticupFailureChanged when it changes.
    void setBlockOnMulticupFailure(bool block)
    {
        if (m_blockOnMulticupFailure == block)
            return;
        m_blockOnMulticupFailure = block;
        emit blockOnMulticupFailureChanged();
    }
    // Wires the manager's signals to the current configuration again after every connection from it was
    // removed.
    void makeConnections();

    // The column with that number, or null.
    Column *columnFromId(int id) const;
    // The column the next cup for that column comes from, or null when no connected column can serve.
    Column *nextColumnToUse(Column const *column) const;
    // Of the given connections, the column closest to the wheel position.
    Column *nearestColumn(QList<int> const &connectedColumns) const;
    bool columnHasAvailableAlternative(int columnNumber) const;
    // True for an empty-column or release failure of a column that another available column can replace.
    bool canIgnoreColumnFailure(FailureCommonList::FailureID id) const;
    // A bit mask with bit (number - 1) set for every column that uses its electromagnet.
    int columnsUsingElectromagnet() const;
    // The column standing at the cup claw.
    int wheelPosition() const { return m_wheelPosition; }
    // Some column of the list can serve a cup.
    bool anyColumnAvailable() const { return m_anyColumnAvailable; }

    // Used by the machine-family protocol (kept minimal for now)
    // The cup value of the next column for a recipe's column: 100 plus the column number, 100 for none. This
    // form serves no column yet.
    int useNextColumn(int columnNumber);

public slots:
    // A multi-cup failure (the sender) changed: the wheel returns to the first column when it cleared, and a
    // column failure updates its column's availability.
    void onFailureStatusChanged();
    // The board's report of a column (index 0 to 4): 1 when it holds cups.
    void onColumnStatusChanged(int index, int state);

signals:
    void columnsChanged();
    void anyColumnAvailableChanged();
    void useCupSensorChanged();
    void blockOnMulticupFailureChanged();

private:
    // Stores every column through the active configuration.
    void storeColumns();
    // Available: neither of the column's failures active and the board reports cups in it.
    void updateColumnAvailablity(
        FailureCommonList::FailureID emptyFailure, FailureCommonList::FailureID releaseFailure, int index, int number);

    QList<Column *> m_columns;
    QList<MulticupCup *> m_cups;
    int m_wheelPosition = 1;
    bool m_useCupSensor = false;
    int m_timeAfterRemoveCup = 200;
    bool m_cupCatcherDisabled = false;
    bool m_blockOnMulticupFailure = false;
    bool m_anyColumnAvailable = true;
    // The board's column states, none holding cups until it reports.
    QList<bool> m_columnStates { false, false, false, false, false };
};

} // namespace multicup
