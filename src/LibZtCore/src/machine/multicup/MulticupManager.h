#pragma once

#include "FailureCommonList.h"
#include "machine/multicup/MultiCupCupColumnDevice.h"
#include "machine/multicup/MultiCupDevice.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>

class Failure;

namespace multicup {

class Column;
class MulticupCup;

// The machine's model of the multicup module: its device tree, cup types and columns, which columns can serve
// a cup, the replacement column for an empty or failed one, the claw's exercise after idleness, the retries of
// the module failure's reset and the module's settings.
class ZTCORE_EXPORT MulticupManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList cupTypes READ cupTypesList NOTIFY cupTypesChanged)
    Q_PROPERTY(QVariantList columns READ columnsList NOTIFY columnsChanged)
    Q_PROPERTY(
        int timeAfterRemoveCup READ timeAfterRemoveCup WRITE setTimeAfterRemoveCup NOTIFY timeAfterRemoveCupChanged)
    Q_PROPERTY(multicup::MultiCupDevice *device READ device NOTIFY cupTypesChanged)
    Q_PROPERTY(bool isCupBlockedInMulticup READ isCupBlockedInMulticup WRITE setCupBlockedInMulticup NOTIFY
            isCupBlockedInMulticupChanged)
    Q_PROPERTY(bool anyColumnAvailable READ anyColumnAvailable NOTIFY anyColumnAvailableChanged)
    Q_PROPERTY(bool useCupSensor READ useCupSensor WRITE setUseCupSensor NOTIFY useCupSensorChanged)
    Q_PROPERTY(bool blockOnMulticupFailure READ blockOnMulticupFailure WRITE setBlockOnMulticupFailure NOTIFY
            blockOnMulticupFailureChanged)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(bool warning READ warning NOTIFY warningChanged)
    Q_PROPERTY(
        bool cupCatcherDisabled READ cupCatcherDisabled WRITE setCupCatcherDisabled NOTIFY cupCatcherDisabledChanged)
    Q_PROPERTY(bool moduleFailureResetRunning READ moduleFailureResetRunning NOTIFY moduleFailureResetRunningChanged)
    Q_PROPERTY(bool moduleFailureActive READ moduleFailureActive NOTIFY moduleFailureActiveChanged)

public:
    explicit MulticupManager(QObject *parent = nullptr);
    ~MulticupManager() override;

    // Replaces the columns, in column-number order; the manager takes them over.
    void setColumns(QList<Column *> const &columns);
    QList<Column *> columns() const { return m_columns; }
    QVariantList columnsList() const;
    // Replaces the cup types; the manager takes them over.
    void setCupTypes(QList<MulticupCup *> const &cups);
    QList<MulticupCup *> cupTypes() const { return m_cups; }
    QVariantList cupTypesList() const;
    // The first cup type with that id, or null.
    Q_INVOKABLE multicup::MulticupCup *cupFromId(int id) const;
    MultiCupDevice *device() { return &m_device; }
    bool useCupSensor() const { return m_useCupSensor; }
    void setUseCupSensor(bool use);
    // Milliseconds after a cup is removed before the next one is served.
    int timeAfterRemoveCup() const { return m_timeAfterRemoveCup; }
    void setTimeAfterRemoveCup(int milliseconds);
    bool cupCatcherDisabled() const { return m_cupCatcherDisabled; }
    void setCupCatcherDisabled(bool disabled);
    bool blockOnMulticupFailure() const { return m_blockOnMulticupFailure; }
    void setBlockOnMulticupFailure(bool block);
    bool isCupBlockedInMulticup() const { return m_cupBlockedInMulticup; }
    void setCupBlockedInMulticup(bool blocked);
    QString version() const { return m_version; }
    // The board's software version: the low byte tenths, the high byte a letter (0x4123 is "3.5A").
    void setVersion(int value);
    bool warning() const { return m_warning; }
    bool moduleFailureResetRunning() const { return m_moduleFailureResetRunning; }
    bool moduleFailureActive() const;
    // Wires the device tree, the failures and the claw refresh after every connection from the manager was
    // removed.
    void makeConnections();

    // The column with that number, or null.
    Column *columnFromId(int id) const;
    // The column the next cup for that column comes from, or null when no connected column can serve.
    Column *nextColumnToUse(Column const *column) const;
    // Of the given connected columns, the one closest to the wheel position; the first on ties.
    Column *nearestColumn(QList<int> const &connectedColumns) const;
    bool columnHasAvailableAlternative(int columnNumber) const;
    // True for an empty-column or release failure of a column that another available column can replace.
    bool canIgnoreColumnFailure(FailureCommonList::FailureID id) const;
    // A bit mask with bit (number - 1) set for every column that uses its electromagnet.
    int columnsUsingElectromagnet() const;
    // The column standing at the cup claw.
    int wheelPosition() const { return m_wheelPosition; }
    Q_INVOKABLE int getWheelPosition() const { return m_wheelPosition; }
    Q_INVOKABLE int getMinGripperPosition() const { return 1; }
    Q_INVOKABLE int getMaxGripperPosition() const { return 3600; }
    // Some column of the list can serve a cup.
    bool anyColumnAvailable() const { return m_anyColumnAvailable; }
    Q_INVOKABLE bool isCupNameDuplicate(QString const &name) const;
    Q_INVOKABLE bool isCupTypeUsed(int cupTypeId) const;

    // The cup value of the next column for a recipe's column: 100 plus the column number, and the wheel turns
    // there; 100 when no column can serve.
    int useNextColumn(int columnNumber);

    // Editing from the technician menu; each answers the configuration's result.
    Q_INVOKABLE bool addCupType(QString const &name, int gripperPosition);
    [[nodiscard]] Q_INVOKABLE bool removeCupType(int index);
    [[nodiscard]] Q_INVOKABLE bool saveCupType(int index);
    [[nodiscard]] Q_INVOKABLE bool saveColumn(int index);
    [[nodiscard]] Q_INVOKABLE bool saveSettings();
    [[nodiscard]] Q_INVOKABLE bool saveOwnCupSettings();
    // Every column after the first gets the first one's cup type and is saved.
    void setFirstColumnCupToAll();

    // Claw refresh interval, one hour unless changed.
    void setCupClawRefreshInterval(qint64 hours) { m_clawRefreshHours = hours; }
    bool cupClawRefreshTimerActive() const { return m_clawRefreshTimer.isActive(); }

public slots:
    // A multi-cup failure (the sender) changed: the wheel returns to the first column when it cleared, and a
    // column failure updates its column's availability.
    void onFailureStatusChanged();
    // The board's report of a column (index 0 to 4): 1 when it holds cups.
    void onColumnStatusChanged(int index, int state);
    void runModuleFailureReset();
    void startCupClawTimer();
    void onCupClawRefreshTimeout();
    void makeModuleResetAttempt();

signals:
    void cupTypesChanged();
    void columnsChanged();
    void timeAfterRemoveCupChanged();
    void isCupBlockedInMulticupChanged();
    void anyColumnAvailableChanged();
    void useCupSensorChanged();
    void blockOnMulticupFailureChanged();
    void versionChanged();
    void warningChanged(bool warning);
    void cupCatcherDisabledChanged();
    void moduleFailureResetRunningChanged();
    void moduleFailureActiveChanged();

private slots:
    void onCupBlockedChanged();
    void onCupCatcherDisabledChanged();

private:
    // Available: neither of the column's failures active and the board reports cups in it.
    void updateColumnAvailablity(
        FailureCommonList::FailureID emptyFailure, FailureCommonList::FailureID releaseFailure, int index, int number);
    // Stops or wires the claw refresh as the cup catcher setting asks.
    void applyCupCatcherSetting();
    void cupClawRefresh();
    void setWarning(bool warning);
    void setModuleFailureResetRunning(bool running);
    Failure *moduleFailure() const;

    QList<MulticupCup *> m_cups;
    QList<Column *> m_columns;
    int m_timeAfterRemoveCup = 0;
    int m_wheelPosition = 1;
    MultiCupDevice m_device;
    bool m_cupBlockedInMulticup = false;
    bool m_anyColumnAvailable = true;
    bool m_useCupSensor = false;
    bool m_blockOnMulticupFailure = false;
    QString m_version;
    QTimer m_clawRefreshTimer;
    qint64 m_clawRefreshHours = 1;
    bool m_warning = false;
    bool m_cupCatcherDisabled = false;
    bool m_moduleFailureResetRunning = false;
    // The board's column states, none holding cups until it reports.
    QList<bool> m_columnStates { false, false, false, false, false };
    // Where the claw refresh waits: the cup sensor or the selection.
    QMetaObject::Connection m_waitForCup;
    QMetaObject::Connection m_waitForSelection;
};

} // namespace multicup
