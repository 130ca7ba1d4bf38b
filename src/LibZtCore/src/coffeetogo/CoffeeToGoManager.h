#pragma once

#include "ztcore_export.h"

#include <QHash>
#include <QObject>

class CoffeeToGoProduct;

namespace CoffeeToGoMachine {

// The coffee-to-go unit: whether it is in use, and the device's answers about its selections and lids.
class ZTCORE_EXPORT CoffeeToGoManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool coffeeToGoMachineActive READ isCoffeeToGoMachineActive NOTIFY coffeeToGoMachineActiveChanged)

public:
    using QObject::QObject;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Whether a device is attached; without one every selection and lid is unavailable.
    bool isDeviceAttached() const { return m_deviceAttached; }
    void setDeviceAttached(bool attached);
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
    bool erogateTestCoffeeToGoProduct(::CoffeeToGoProduct *product);
    bool isErogating() const { return m_erogating; }
    // Ends the running vend as failed, as the module's failure report does.
    void simulateErogationFailure();
    bool isInitialisationBlockedForABInit() const { return m_initialisationBlocked; }
    void setCoffeeToGoInitialisationBlockedforABInit(bool blocked) { m_initialisationBlocked = blocked; }

    // Active while enabled, with the unit attached and none of the machine's coffee-to-go blocking failures.
    bool isCoffeeToGoMachineActive() const { return m_active; }
    // Asks the attached unit to clear its door and trap-door errors; false (nothing sent) without a unit.
    bool resetCoffeeToGoError();

public slots:
    // Attaches the unit of the configured kind once the machine configured the manager; the enabled flag.
    bool configureCoffeeToGoMachine();
    // Recomputes the active state and announces it when it changed.
    void onCheckCofffeeToGoMachineActivation();

signals:
    void erogationStarted();
    void erogationDone();
    void erogationFailed();
    void isErogatingChanged();
    void enabledChanged();
    void selectionsStatusesUpdated();
    void coffeeToGoMachineActiveChanged();
    // The reset request the unit receives for its door and trap-door errors.
    void resetFailureSent();

private:
    void setErogating(bool erogating);

    bool m_enabled = false;
    bool m_erogating = false;
    bool m_initialisationBlocked = false;
    bool m_deviceAttached = false;
    bool m_lidAvailable = false;
    bool m_active = false;
    QHash<int, bool> m_statuses;
};

} // namespace CoffeeToGoMachine
