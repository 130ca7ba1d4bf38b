#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace MultiMachines {

// The configuration's settings of the attached slave machines.
class ZTCORE_EXPORT SlaveMachinesSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool skipProductCustomization READ skipProductCustomization WRITE setSkipProductCustomization NOTIFY
            skipProductCustomizationChanged)

public:
    using QObject::QObject;

    // Products of the slave machines are sold without the customisation step.
    bool skipProductCustomization() const { return m_skipProductCustomization; }
    void setSkipProductCustomization(bool skip);

signals:
    void skipProductCustomizationChanged();

private:
    bool m_skipProductCustomization = false;
};

} // namespace MultiMachines
