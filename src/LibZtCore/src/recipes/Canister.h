#pragma once

#include "InputsOutputs.h"
#include "recipes/PowderLevel.h"
#include "ztcore_export.h"

// A canister of the configuration: its identifiers, physical output, calibration and powder level.
class ZTCORE_EXPORT Canister
{
public:
    int id = -1;
    int logicalId = -1;
    int productId = -1;
    InputsOutputs::InputsOutputsUUID physicalOutput = InputsOutputs::IOStartOfUUID;

    int calibrationMin() const { return m_calibrationMin; }
    int calibrationMax() const { return m_calibrationMax; }
    void setCalibrationMin(int const &value) { m_calibrationMin = value; }
    void setCalibrationMax(int const &value) { m_calibrationMax = value; }
    PowderLevel *powderLevel() { return &m_powderLevel; }

private:
    int m_calibrationMin = 0;
    int m_calibrationMax = 0;
    PowderLevel m_powderLevel;
};
