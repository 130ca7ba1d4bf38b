#pragma once

#include "TestCoreSettings.h"

// The core's test settings with the hardware settings the physical layout reads open to the tests, and a way
// back to their first values.
class LayoutTestSettings : public TestCoreSettings
{
    Q_OBJECT

public:
    LayoutTestSettings();

    using HardwareSettings::m_canisterDefaultSpeedCalibrationMax;
    using HardwareSettings::m_canisterDefaultSpeedCalibrationMaxExpVol;
    using HardwareSettings::m_canisterDefaultSpeedCalibrationMaxRG;
    using HardwareSettings::m_canisterDefaultSpeedCalibrationMin;
    using HardwareSettings::m_canisterDefaultSpeedCalibrationMinExpVol;
    using HardwareSettings::m_canisterDefaultSpeedCalibrationMinRG;
    using HardwareSettings::m_hasFullInstantSupport;
    using HardwareSettings::m_hasRoastAndGroundSupport;
    using HardwareSettings::m_maxCanistersCount;

    // The values a test may change, as they were at construction.
    void reset();

private:
    struct Values
    {
        int maxCanisters;
        bool roastAndGround;
        bool fullInstant;
        bool drySugar;
        bool brewerSizes;
        bool horeca;
        bool doorOn56;
        bool hotWaterWithAnyStep;
        bool ingredientsMenu;
    };
    Values current() const;
    Values m_first;
};
