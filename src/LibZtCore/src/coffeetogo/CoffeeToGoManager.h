#pragma once

#include "ztcore_export.h"

#include <QHash>
#include <QObject>

namespace CoffeeToGoMachine {

// The coffee-to-go unit: whether it is in use, and the device's answers about its selections and lids.
class ZTCORE_EXPORT CoffeeToGoManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)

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

signals:
    void enabledChanged();
    void selectionsStatusesUpdated();

private:
    bool m_enabled = false;
    bool m_deviceAttached = false;
    bool m_lidAvailable = false;
    QHash<int, bool> m_statuses;
};

} // namespace CoffeeToGoMachine
