#pragma once

#include "multimachines/BaseSlaveMachine.h"
#include "ztcore_export.h"

#include <QHash>
#include <QObject>
#include <QString>

class Snack;

namespace MultiMachines {

// The attached slave machines: whether they are in use, and the status of each selection of each machine.
class ZTCORE_EXPORT SlaveMachinesManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)

public:
    // Status of a selection in a slave machine's table.
    enum SelectionStatus
    {
        SelectionUnavailable = 0,
        SelectionAvailable = 1
    };
    Q_ENUM(SelectionStatus)

    using QObject::QObject;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The slave machine is known once its selection table has been received.
    bool hasSlaveMachine(BaseSlaveMachine::SlaveMachinesNumber number) const;
    // True when that slave machine exists and its table holds the planogram id with status 1.
    bool isSelectionAvailable(BaseSlaveMachine::SlaveMachinesNumber number, int planogramId) const;
    // Replaces a slave machine's table (planogram id -> status) and announces it.
    void setSelectionsStatuses(BaseSlaveMachine::SlaveMachinesNumber number, QHash<int, int> const &statuses);

    static QString slaveMachinesNumberToString(BaseSlaveMachine::SlaveMachinesNumber number);

    // A remote vend of the planogram's selection; false (nothing started) when that selection is not available.
    bool erogateSelection(int planogramId, BaseSlaveMachine::SlaveMachinesNumber number, int price);
    // A test vend of the snack's selection.
    bool erogateTestSnackProduct(::Snack *snack);
    bool isErogating() const { return m_erogating; }
    // Ends the running vend as failed, as the slave machine's failure report does.
    void simulateErogationFailure();
    bool isInitialisationBlockedForABInit() const { return m_initialisationBlocked; }
    void setSlaveMachineInitialisationBlockedforABInit(bool blocked) { m_initialisationBlocked = blocked; }
    // Asks the slave machine at that position to start again, as after a reset of its communication failure.
    void reinitializeSlaveMachine(int number);

signals:
    void erogationStarted();
    void erogationDone();
    void erogationFailed();
    void isErogatingChanged();
    void enabledChanged();
    void selectionsStatusesUpdated(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);
    // The requests that make that slave machine start again (machine on CAN, then its communication parameters).
    void reinitializationRequested(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);

private:
    void setErogating(bool erogating);

    bool m_enabled = false;
    bool m_erogating = false;
    bool m_initialisationBlocked = false;
    QHash<int, QHash<int, int>> m_statuses;
};

} // namespace MultiMachines
