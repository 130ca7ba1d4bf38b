#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace MultiMachines {

// Base of the slave machines the master drives: the selection check and its answer.
class ZTCORE_EXPORT AbstractSlaveMachine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SelectionStatus selectionStatus READ selectionStatus NOTIFY selectionStatusChanged)

public:
    // The answer to the last selection check.
    enum SelectionStatus
    {
        DispensingFault = 0,
        Dispensing = 1,
        NotDispensing = 2
    };
    Q_ENUM(SelectionStatus)

    using QObject::QObject;

    // Sends a check of the selection; false when it could not be sent. The answer comes later, as
    // selectionStatus and the manager's selectionStatusReceived().
    Q_INVOKABLE virtual bool isSelectionAvailable(int selectionNumber, bool isPromotion) = 0;

    SelectionStatus selectionStatus() const { return m_selectionStatus; }
    // The machine's answer to a selection check.
    void setSelectionStatus(SelectionStatus status);

signals:
    void selectionStatusChanged();

private:
    SelectionStatus m_selectionStatus = NotDispensing;
};

} // namespace MultiMachines
