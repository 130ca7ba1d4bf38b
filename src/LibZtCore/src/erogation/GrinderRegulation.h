#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>

class Configuration;

// The automatic regulation of the espresso grinders: each measured infusion time is compared with the
// grinder's target and turned, through a discrete proportional-integral law with an integer accumulator
// (10000 stands for one step), into grinder movements in whole steps.
class ZTCORE_EXPORT GrinderRegulation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int infusionTimeGrinder1 READ infusionTimeGrinder1 NOTIFY infusionTimeGrinder1Changed)
    Q_PROPERTY(int grinderTimeGrinder1 READ grinderTimeGrinder1 NOTIFY grinderTimeGrinder1Changed)
    Q_PROPERTY(
        int averageInfusionTimeGrinder1 READ averageInfusionTimeGrinder1 NOTIFY averageInfusionTimeGrinder1Changed)
    Q_PROPERTY(int averageGrinderTimeGrinder1 READ averageGrinderTimeGrinder1 NOTIFY averageGrinderTimeGrinder1Changed)
    Q_PROPERTY(int infusionTimeGrinder2 READ infusionTimeGrinder2 NOTIFY infusionTimeGrinder2Changed)
    Q_PROPERTY(int grinderTimeGrinder2 READ grinderTimeGrinder2 NOTIFY grinderTimeGrinder2Changed)
    Q_PROPERTY(
        int averageInfusionTimeGrinder2 READ averageInfusionTimeGrinder2 NOTIFY averageInfusionTimeGrinder2Changed)
    Q_PROPERTY(int averageGrinderTimeGrinder2 READ averageGrinderTimeGrinder2 NOTIFY averageGrinderTimeGrinder2Changed)
    Q_PROPERTY(bool regulationFailure1 READ regulationFailure1 NOTIFY regulationFailure1Changed)
    Q_PROPERTY(bool regulationFailure2 READ regulationFailure2 NOTIFY regulationFailure2Changed)

public:
    enum GrinderNumber
    {
        Grinder1 = 0,
        Grinder2 = 1,
        Max_Grinder = 2,
        TimeSingleMovement = 1660 // one grinder step, in milliseconds
    };
    Q_ENUM(GrinderNumber)

    // Infusion and grinder times are in hundredths of a second: a report of 30000 (300 s) is a time-out.
    static constexpr int InfusionTimeout = 30000;
    static constexpr int HistorySize = 100;
    static constexpr int OneStep = 10000;
    static constexpr int MaxConsecutiveMovements = 39;

    struct Values
    {
        int movement = 0; // requested, in steps
        int infusionTime = 0;
        int movementHistory = 0; // consecutive movements, signed by direction
        int grinderTime = 0;
        int averageGrinderTime = 0;
        int averageInfusionTime = 0;
        QList<int> infusionTimeHistory;
        int oldErogationError = 0;
        int ki = 0;
        int kp = 0;
        int oldCompensation = 0;
        bool regulationFailure = false;
    };

    explicit GrinderRegulation(QObject *parent = nullptr);

    // All zero for a grinder other than 1 and 2.
    Values const &values(GrinderNumber grinder) const;
    int averageInfusionTime(GrinderNumber grinder) const { return values(grinder).averageInfusionTime; }
    GrinderNumber lastGrinderUsed() const { return m_lastGrinderUsed; }
    bool timeoutFlag() const { return m_timeout; }

    int infusionTimeGrinder1() const { return values(Grinder1).infusionTime; }
    int grinderTimeGrinder1() const { return values(Grinder1).grinderTime; }
    int averageInfusionTimeGrinder1() const { return values(Grinder1).averageInfusionTime; }
    int averageGrinderTimeGrinder1() const { return values(Grinder1).averageGrinderTime; }
    int infusionTimeGrinder2() const { return values(Grinder2).infusionTime; }
    int grinderTimeGrinder2() const { return values(Grinder2).grinderTime; }
    int averageInfusionTimeGrinder2() const { return values(Grinder2).averageInfusionTime; }
    int averageGrinderTimeGrinder2() const { return values(Grinder2).averageGrinderTime; }
    bool regulationFailure1() const { return values(Grinder1).regulationFailure; }
    bool regulationFailure2() const { return values(Grinder2).regulationFailure; }

    // The context of the dispensing the next report belongs to.
    void setLastGrinderUsed(GrinderNumber grinder) { m_lastGrinderUsed = grinder; }
    void setLastPowderDose(int dose) { m_lastPowderDose = dose; }
    void setLastCurrentUsed(int current) { m_lastCurrentUsed = current; }

    // For the last grinder used.
    void setInfusionTime(int time) { setInfusionTime(m_lastGrinderUsed, time); }
    void setGrinderTime(int time) { setGrinderTime(m_lastGrinderUsed, time); }
    // Accepts a measured infusion time and runs one regulation step.
    void setInfusionTime(GrinderNumber grinder, int time);
    void setGrinderTime(GrinderNumber grinder, int time);
    // Stores the requested movement; save writes the regulation values to the machine database.
    void setGrinderMovement(GrinderNumber grinder, int steps, bool save);
    void requestGrinderMovement(GrinderNumber grinder, int steps);

    void setRegulationFailure(GrinderNumber grinder, bool failure);
    void setMovementHystory(GrinderNumber grinder, int count);
    void setOldErogationError(GrinderNumber grinder, int error);
    void setOldCompensation(GrinderNumber grinder, int compensation);
    void setAverageGrinderTime(GrinderNumber grinder, int time);
    void setAverageInfusionTime(GrinderNumber grinder, int time);

    // Whether the report belongs to a dispensing with the expected powder dose and current.
    bool isInfusionTimeValid() const;
    void setKp(GrinderNumber grinder);
    void setKi(GrinderNumber grinder);
    void checkRegulation(GrinderNumber grinder);

public slots:
    void setKpKi();
    // Starts both grinders afresh: no pending movement, no consecutive movements, no failure.
    void onEnableManageChanged();

signals:
    void infusionTimeGrinder1Changed();
    void grinderTimeGrinder1Changed();
    void averageInfusionTimeGrinder1Changed();
    void averageGrinderTimeGrinder1Changed();
    void infusionTimeGrinder2Changed();
    void grinderTimeGrinder2Changed();
    void averageInfusionTimeGrinder2Changed();
    void averageGrinderTimeGrinder2Changed();
    void regulationFailure1Changed();
    void regulationFailure2Changed();
    void requestGrinderMovementChanged(GrinderRegulation::GrinderNumber grinder);

private:
    Values *grinderValues(GrinderNumber grinder);
    // The gain term e; false when there is no configuration or its denominator is 0.
    bool gainTerm(GrinderNumber grinder, int *term) const;
    void saveValues();

    Values m_values[Max_Grinder];
    GrinderNumber m_lastGrinderUsed = Grinder1;
    int m_lastPowderDose = 0;
    int m_lastCurrentUsed = 2;
    bool m_timeout = false;
};
