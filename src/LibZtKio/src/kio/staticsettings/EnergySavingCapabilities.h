#pragma once

#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace staticsettings {

// Which energy-saving settings the machine offers to a remote editor.
class ZTKIO_EXPORT EnergySavingCapabilities : public QObject
{
    Q_OBJECT

public:
    explicit EnergySavingCapabilities(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool softModeLightEnabledSetting() const = 0;
    virtual bool deepModeLightEnabledSetting() const = 0;
    virtual bool softModeBoilerEspressoTemperatureSetting() const = 0;
    virtual bool deepModeBoilerEspressoTemperatureSetting() const = 0;
    virtual bool softModeBoilerInstantTemperatureSetting() const = 0;
    virtual bool deepModeBoilerInstantTemperatureSetting() const = 0;
    virtual bool softModeBoilerSteamPressureSetting() const = 0;
    virtual bool deepModeBoilerSteamPressureSetting() const = 0;
    virtual bool deepModeSwitchOffBoilerSetting() const = 0;
    virtual bool selfModeThresholdSalesPerHoursSetting() const = 0;
};

} // namespace staticsettings
} // namespace kio
