#pragma once

#include "multimachines/MultiMachinesTypes.h"
#include "ztcore_export.h"

#include <QObject>

namespace MultiMachines {

// The vend sequence of one slave and the question whether one of its selections can be dispensed now.
class ZTCORE_EXPORT AbstractRemoteVendingManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The answer about the selection last asked about; Dispensing means it can be dispensed now.
    SelectionDispensingState selectionState() const { return m_selectionState; }
    int selection() const { return m_selection; }

public slots:
    virtual bool startVendSequence(int selectionNumber, int price) = 0;
    virtual bool isSelectionAvailable(int selectionNumber, bool isPromotion) = 0;

signals:
    void vendSucceeded(int selectionNumber);
    void vendFailed(int selectionNumber);
    void communicationError();

protected:
    SelectionDispensingState m_selectionState = NotDispensing;
    int m_selection = -1;
};

} // namespace MultiMachines
