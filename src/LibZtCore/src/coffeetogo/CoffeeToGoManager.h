#pragma once

#include "FailureCommonList.h"
#include "coffeetogo/AbstractCoffeeToGo.h"
#include "ztcore_export.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class CoffeeToGoProduct;

namespace CoffeeToGoMachine {

class CoffeeToGo;

// The coffee-to-go unit: whether it is in use, and the device's answers about its selections and lids.
class ZTCORE_EXPORT CoffeeToGoManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool coffeeToGoMachineActive READ isCoffeeToGoMachineActive NOTIFY coffeeToGoMachineActiveChanged)
    Q_PROPERTY(CoffeeToGoMachine::AbstractCoffeeToGo *coffeeToGo READ coffeeToGo NOTIFY coffeeToGoChanged)

public:
    using QObject::QObject;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Whether a device is attached; without one every selection and lid is unavailable.
    bool isDeviceAttached() const { return m_deviceAttached; }
    // Attaching makes the unit's object, detaching deletes it.
    void setDeviceAttached(bool attached);
    // The attached unit; none without a device.
    AbstractCoffeeToGo *coffeeToGo() const;
    bool isSelectionAvailable(int planogramId) const;
    bool isLidAvailable() const { return m_deviceAttached && m_lidAvailable; }
    // Replaces the device's table (planogram id -> available) and the lid state, and announces them.
    void setSelectionsStatuses(QHash<int, bool> const &statuses, bool lidAvailable);

    // The lid dispensing mode of a vend: 1 for a lid product, 255 otherwise; 255 is also the undefined lid.
    static constexpr int LidErogationModeLid = 1;
    static constexpr int LidErogationModeNone = 255;
    static constexpr int LidUndefined = 255;
    // A vend of the planogram's selection; false (nothing started) when the selection is not available.
    bool erogateSelection(
        bool isLid, int lidErogationMode, int lidNumber, int planogramId, int settlingTime, int fanTime);
    // A test vend of the product; it stays the product being vended until cleared.
    bool erogateTestCoffeeToGoProduct(::CoffeeToGoProduct *product);
    // The product of the running (or last) test vend; null once cleared or deleted.
    ::CoffeeToGoProduct *currentProduct() const;
    void clearCurrentProduct() { m_pCurrentProduct.clear(); }
    bool isErogating() const { return m_erogating; }
    // Ends the running vend as failed, as the module's failure report does.
    void simulateErogationFailure();
    bool isInitialisationBlockedForABInit() const { return m_initialisationBlocked; }
    void setCoffeeToGoInitialisationBlockedforABInit(bool blocked) { m_initialisationBlocked = blocked; }

    // Active while enabled, with the unit attached and none of the machine's coffee-to-go blocking failures.
    bool isCoffeeToGoMachineActive() const { return m_active; }
    // Asks the attached unit to clear its door and trap-door errors; false (nothing sent) without a unit.
    bool resetCoffeeToGoError();

    // The unit's settings as the machine passes them, and its requests. Until the unit's protocol exists, each
    // request is recorded as one line ("name arg") in received(); requests need an attached unit.
    int openDoorTime() const { return m_openDoorTime; }
    void setOpenDoorTime(int seconds) { m_openDoorTime = seconds; }
    int fanTime() const { return m_fanTime; }
    void setFanTime(int seconds) { m_fanTime = seconds; }
    bool rotationSelectionEnabled() const { return m_rotationSelectionEnabled; }
    void setRotationSelectionEnabled(bool enabled) { m_rotationSelectionEnabled = enabled; }
    QList<QList<int>> spiralsGroups() const { return m_spiralsGroups; }
    void setSpiralsGroups(QList<QList<int>> const &groups) { m_spiralsGroups = groups; }
    QStringList received() const { return m_received; }
    void disableCoffeeToGoMachine();
    bool openDoorCoffeeToGoModule(int time) { return request(QStringLiteral("openDoorCoffeeToGoModule %1").arg(time)); }
    bool openCoffeeToGoModuleHatchWithDelay(int delay)
    {
        return request(QStringLiteral("openCoffeeToGoModuleHatchWithDelay %1").arg(delay));
    }
    bool switchFanOnCoffeeToGo() { return request(QStringLiteral("switchFanOnCoffeeToGo")); }
    bool switchFanOffCoffeeToGo() { return request(QStringLiteral("switchFanOffCoffeeToGo")); }
    bool startLidTestErogation(int lid) { return request(QStringLiteral("startLidTestErogation %1").arg(lid)); }
    bool isSeletectedLidAvailable(int) const { return isLidAvailable(); }
    bool isInitializationStarted() const { return m_initializationStarted; }

public slots:
    // Attaches the unit of the configured kind once the machine configured the manager; the enabled flag.
    bool configureCoffeeToGoMachine();
    // Recomputes the active state and announces it when it changed.
    void onCheckCofffeeToGoMachineActivation();
    // The unit's start once the dispensing manager is initialised; recorded in received().
    void delayedCoffeeToGoInit() { m_received.append(QStringLiteral("delayedCoffeeToGoInit")); }

signals:
    void erogationStarted();
    void erogationDone();
    void erogationFailed();
    void isErogatingChanged();
    // A failure of the unit came or went.
    void failure(FailureCommonList::FailureID id, bool active);
    void enabledChanged();
    void selectionsStatusesUpdated();
    void coffeeToGoChanged();
    void coffeeToGoMachineActiveChanged();
    // The reset request the unit receives for its door and trap-door errors.
    void resetFailureSent();

private:
    void setErogating(bool erogating);
    bool request(QString const &line)
    {
        m_received.append(line);
        return m_deviceAttached;
    }

    int m_openDoorTime = 20;
    int m_fanTime = 5;
    bool m_rotationSelectionEnabled = false;
    QList<QList<int>> m_spiralsGroups;
    QStringList m_received;
    bool m_initializationStarted = false;

    bool m_enabled = false;
    bool m_erogating = false;
    bool m_initialisationBlocked = false;
    bool m_deviceAttached = false;
    bool m_lidAvailable = false;
    bool m_active = false;
    QHash<int, bool> m_statuses;
    CoffeeToGo *m_pCoffeeToGo = nullptr;
    QPointer<::CoffeeToGoProduct> m_pCurrentProduct;
};

} // namespace CoffeeToGoMachine
