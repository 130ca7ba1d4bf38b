/*
 * Exposes hardware settings for tests to change and remembers their first values. The snapshot is
 * taken once during construction, and reset() copies it back as often as needed.
 */
#include "LayoutTestSettings.h"

#include "erogation/LocalVirtualDatabase.h"

// The snapshot precedes the body, once the base class has set its values. The calibration speeds
// are not part of it, so reset() leaves them as they are.
LayoutTestSettings::LayoutTestSettings()
    : m_first(current())
{
    localVirtualDatabaseFactory = [] { return new LocalVirtualDatabase; };
    // Fixed speeds, so that the tests know the values a new canister takes.
    m_canisterDefaultSpeedCalibrationMin = 150;
    m_canisterDefaultSpeedCalibrationMax = 600;
    m_canisterDefaultSpeedCalibrationMinRG = 380;
    m_canisterDefaultSpeedCalibrationMaxRG = 870;
    m_canisterDefaultSpeedCalibrationMinExpVol = 3;
    m_canisterDefaultSpeedCalibrationMaxExpVol = 25;
}

LayoutTestSettings::Values LayoutTestSettings::current() const
{
    // The values are matched to the fields of Values by position; since most are bool, a swapped
    // pair would compile and restore the wrong setting.
    return { m_maxCanistersCount, m_hasRoastAndGroundSupport, m_hasFullInstantSupport, m_hasDrySugarSupport,
        hasEspressoBrewerSizes, allowsLeftLayouts3And4, doorCanisterOnOutput56, m_allowHotWaterWithAnyStep,
        m_hasIngredientsMenu };
}

void LayoutTestSettings::reset()
{
    m_maxCanistersCount = m_first.maxCanisters;
    m_hasRoastAndGroundSupport = m_first.roastAndGround;
    m_hasFullInstantSupport = m_first.fullInstant;
    m_hasDrySugarSupport = m_first.drySugar;
    hasEspressoBrewerSizes = m_first.brewerSizes;
    allowsLeftLayouts3And4 = m_first.horeca;
    doorCanisterOnOutput56 = m_first.doorOn56;
    m_allowHotWaterWithAnyStep = m_first.hotWaterWithAnyStep;
    m_hasIngredientsMenu = m_first.ingredientsMenu;
}
