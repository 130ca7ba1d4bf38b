#pragma once

#include "ztkio_export.h"

#include <QObject>

#include <cstdint>

namespace kio {
namespace hardware {

// Which boilers the machine has, and the boiler procedures.
class ZTKIO_EXPORT Boilers : public QObject
{
    Q_OBJECT

public:
    enum class BoilerType : std::int32_t
    {
        First = 0,
        Second = 1
    };

    // The steps of the boiler-emptying procedure, in the interface's own numbering.
    enum class EmptyBoilerState : std::int32_t
    {
        Idle = 0,
        Wait = 1,
        Ok = 2,
        Null = 3,
        StartEmpty1stBoiler = 4,
        StartField = 5,
        ShowDoSelection = 6,
        WaitConfirm = 7,
        Manual = 8,
        Error = 9,
        ResetError = 10,
        OpeningCaps = 11,
        ErrorNoWater = 12,
        ErrorAir = 13,
        Espresso1On = 14,
        Espresso1Off = 15,
        Espresso2On = 16,
        Espresso2Off = 17,
        RepeatEmptyAirBreak = 18,
        Repeat = 19,
        NoRepeat = 20,
        StartFieldEvOn = 21,
        StartFieldEvOff = 22,
        StartFieldEv2On = 23,
        StartFieldEv2Off = 24,
        StartEmpty2ndBoiler = 25,
        WaitEndCooling = 26,
        ToastError = 27
    };

    explicit Boilers(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void setEmptyBoilerState(EmptyBoilerState state) = 0;
    virtual EmptyBoilerState emptyBoilerState() const = 0;
    virtual void manualBoilerInstallation(BoilerType boiler) = 0;
    virtual void emptyHydraulicCircuit() = 0;
    virtual bool espressoBoilerAvailable() const = 0;
    virtual bool instantBoilerAvailable() const = 0;
    virtual bool steamBoilerAvailable() const = 0;
    virtual bool espressoBoilerForInstantAvailable() const = 0;
    virtual bool steamPresetBoilerAvailable() const = 0;

signals:
    void settingsChanged();
    void emptyHydraulicCircuitLaunched(bool success);
};

} // namespace hardware
} // namespace kio
