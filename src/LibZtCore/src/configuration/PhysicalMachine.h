#pragma once

#include "ztcore_export.h"

// The water-circuit calibrations and the grinder count of the configured machine.
class ZTCORE_EXPORT PhysicalMachine
{
public:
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
    bool m_has2Grinder = false;
    int m_instantLowDose = 0;
    int m_instantHighDose = 0;
    int m_milkLowDose = 0;
    int m_milkHighDose = 0;
};
