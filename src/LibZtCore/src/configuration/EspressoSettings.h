#pragma once

#include "ztcore_export.h"

// The espresso settings of a configuration: the calibration of each grinder.
class ZTCORE_EXPORT EspressoSettings
{
public:
    int calibrationGrinder1() const { return m_calibrationGrinder1; }
    int calibrationGrinder2() const { return m_calibrationGrinder2; }
    void setCalibrationGrinder1(int value) { m_calibrationGrinder1 = value; }
    void setCalibrationGrinder2(int value) { m_calibrationGrinder2 = value; }

private:
    int m_calibrationGrinder1 = 0;
    int m_calibrationGrinder2 = 0;
};
