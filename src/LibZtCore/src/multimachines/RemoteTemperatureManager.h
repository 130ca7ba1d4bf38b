#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

namespace MultiMachines {

// The temperatures a slave machine reports.
class ZTCORE_EXPORT RemoteTemperatureManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fridgeTemperature READ fridgeTemperature NOTIFY fridgeTemperatureChanged)

public:
    using QObject::QObject;

    // The fridge's temperature as the machine shows it.
    QString fridgeTemperature() const { return m_fridgeTemperature; }
    void setFridgeTemperature(QString const &temperature)
    {
        if (temperature == m_fridgeTemperature)
            return;
        m_fridgeTemperature = temperature;
        emit fridgeTemperatureChanged();
    }

signals:
    void fridgeTemperatureChanged();

private:
    QString m_fridgeTemperature;
};

} // namespace MultiMachines
