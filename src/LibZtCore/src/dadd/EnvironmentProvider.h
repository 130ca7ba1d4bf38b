#pragma once

#include "dadd/DoorDeviceTypes.h"
#include "ztcore_export.h"

#include "FailureCommonList.h"

#include <QList>
#include <QObject>
#include <QString>

namespace core {
namespace dadd {

// The door manager's view of the machine: the machine, selection, cup-sensor and dispensing signals that
// matter to the door, the answers it asks for and the failures it sets. It keeps no state: every answer is
// read through the core environment when asked.
class ZTCORE_EXPORT EnvironmentProvider : public QObject
{
    Q_OBJECT

public:
    EnvironmentProvider();

public slots:
    // Unique connections: a repeated call adds nothing.
    virtual void makeConnections();
    virtual bool hasCupSensor() const;
    virtual bool cupPresent() const;
    virtual bool daddReadyToInitialize() const;
    virtual bool productSelected() const;
    virtual void setDaddMicroPositionFailureActive(bool active);
    virtual void setDaddMicroBothPressedFailureActive(bool active);
    virtual void setDaddCommunicationWithBoardFailure(bool active);
    virtual QList<hardware::dadd::DeviceModel> supportedModels() const;
    virtual void displayToast(QString const &text);
    virtual void setBlockingFailure(FailureCommonList::FailureID id, bool blocking);
    virtual void updateRecoveryFailureMessage(bool recoveryRunning);

    void selectionCustomizationChanged();
    void handleErogationStart();
    void handleTakeCup();
    void handleIsDaddReady();
    void handleFailureStatusChange(FailureCommonList::FailureID id);

signals:
    void daddReadyToinit();
    void noCupPreselectionSelected();
    void cupPresenceChanged();
    void ownCupRequested();
    void erogationStarted();
    void erogationEnded();
    void erogationFailed();
    void microswitchPositionFailureReseted();
    void daddCommunicationWithBoardFailureReseted();
    void productSelectedChanged();
    void cupCarrierNotReady();

private:
    void setDoorFailure(FailureCommonList::FailureID id, bool active);
};

} // namespace dadd
} // namespace core
