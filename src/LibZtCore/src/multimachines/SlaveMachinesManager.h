#pragma once

#include "multimachines/BaseSlaveMachine.h"
#include "ztcore_export.h"

#include <QHash>
#include <QObject>
#include <QString>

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

signals:
    void enabledChanged();
    void selectionsStatusesUpdated(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);

private:
    bool m_enabled = false;
    QHash<int, QHash<int, int>> m_statuses;
};

} // namespace MultiMachines
