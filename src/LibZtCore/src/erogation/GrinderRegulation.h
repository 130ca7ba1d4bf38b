#pragma once

#include "ztcore_export.h"

// The regulation state of the espresso grinders.
class ZTCORE_EXPORT GrinderRegulation
{
public:
    enum GrinderNumber
    {
        Grinder1 = 0,
        Grinder2 = 1
    };

    struct Values
    {
        int movement = 0;
        int averageGrinderTime = 0;
        int averageInfusionTime = 0;
        int movementHistory = 0;
        int oldCompensation = 0;
        int oldErogationError = 0;
        bool regulationFailure = false;
    };

    Values const &values(GrinderNumber grinder) const { return m_values[index(grinder)]; }
    int averageInfusionTime(GrinderNumber grinder) const { return values(grinder).averageInfusionTime; }

    void setGrinderMovement(GrinderNumber grinder, int value, bool) { m_values[index(grinder)].movement = value; }
    void setAverageGrinderTime(GrinderNumber grinder, int value)
    {
        m_values[index(grinder)].averageGrinderTime = value;
    }
    void setAverageInfusionTime(GrinderNumber grinder, int value)
    {
        m_values[index(grinder)].averageInfusionTime = value;
    }
    void setMovementHystory(GrinderNumber grinder, int value) { m_values[index(grinder)].movementHistory = value; }
    void setOldCompensation(GrinderNumber grinder, int value) { m_values[index(grinder)].oldCompensation = value; }
    void setOldErogationError(GrinderNumber grinder, int value) { m_values[index(grinder)].oldErogationError = value; }
    void setRegulationFailure(GrinderNumber grinder, bool value) { m_values[index(grinder)].regulationFailure = value; }

private:
    static int index(GrinderNumber grinder) { return grinder == Grinder2 ? 1 : 0; }

    Values m_values[2];
};
