#pragma once

#include "ztcore_export.h"

// The water-circuit calibrations, the grinder count and the doser and brewer kinds of the configured machine.
class ZTCORE_EXPORT PhysicalMachine
{
public:
    bool hasVolumetricDoser() const { return m_hasVolumetricDoser; }
    void setHasVolumetricDoser(bool has) { m_hasVolumetricDoser = has; }
    // An EspressoSettings::EspressoBrewerType: BrewerQ6100SmallType 0, BrewerQ6100BigType 1.
    int espressoBrewerType() const { return m_espressoBrewerType; }
    void setEspressoBrewerType(int type) { m_espressoBrewerType = type; }

    bool has2Grinder() const { return m_has2Grinder; }
    void setHas2Grinder(bool two) { m_has2Grinder = two; }

    int calibrationInstantLowDoseValue() const { return m_instantLowDose; }
    int calibrationInstantHighDoseValue() const { return m_instantHighDose; }
    int calibrationMilkLowDoseValue() const { return m_milkLowDose; }
    int calibrationMilkHighDoseValue() const { return m_milkHighDose; }
    void setCalibrationInstantLowDoseValue(int value) { m_instantLowDose = value; }
    void setCalibrationInstantHighDoseValue(int value) { m_instantHighDose = value; }
    void setCalibrationMilkLowDoseValue(int value) { m_milkLowDose = value; }
    void setCalibrationMilkHighDoseValue(int value) { m_milkHighDose = value; }

    int flowMeterCalibration = 0;
    int instantLowMediumPwm = 0;
    int instantHighMediumPwm = 0;
    int milkLowMediumPwm = 0;
    int milkHighMediumPwm = 0;

private:
    bool m_hasVolumetricDoser = false;
    int m_espressoBrewerType = 0;
    bool m_has2Grinder = false;
    int m_instantLowDose = 0;
    int m_instantHighDose = 0;
    int m_milkLowDose = 0;
    int m_milkHighDose = 0;
};
