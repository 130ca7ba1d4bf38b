#pragma once

#include "recipes/AbstractIngredient.h"

// The doser settings that instant powders and syrups share: cycle, steps, speed and delay, with the speed
// limits that the canister's calibration gives.
class ZTCORE_EXPORT AbstractPowderIngredient : public AbstractIngredient
{
    Q_OBJECT
    Q_PROPERTY(PowderCycle powderCycle READ powderCycle WRITE setPowderCycle NOTIFY powderCycleChanged)
    Q_PROPERTY(QString readablePowderCycle READ readablePowderCycle WRITE setPowderCycle NOTIFY powderCycleChanged)
    Q_PROPERTY(int powderSteps READ powderSteps WRITE setPowderSteps NOTIFY powderStepsChanged)
    Q_PROPERTY(int powderSpeed READ powderSpeed WRITE setPowderSpeed NOTIFY powderSpeedChanged)
    Q_PROPERTY(int powderDelay READ powderDelay WRITE setPowderDelay NOTIFY powderDelayChanged)
    Q_PROPERTY(int minPowderSpeed READ minPowderSpeed NOTIFY abstractcanisterIdChanged)
    Q_PROPERTY(int maxPowderSpeed READ maxPowderSpeed NOTIFY abstractcanisterIdChanged)

public:
    enum PowderCycle : int
    {
        CycleUndefined = -1,
        CycleDecaf = 0,
        CycleRegular = 1
    };
    Q_ENUM(PowderCycle)

    static QString powderCycleToString(PowderCycle cycle);
    static PowderCycle powderCycleFromString(QString const &text);

    PowderCycle powderCycle() const { return m_powderCycle; }
    QString readablePowderCycle() const { return powderCycleToString(m_powderCycle); }
    int powderSteps() const { return m_powderSteps; }
    int storedPowderSpeed() const { return m_powderSpeed; }
    int storedPowderDelay() const { return m_powderDelay; }
    virtual int powderSpeed() const { return m_powderSpeed; }
    virtual int powderDelay() const { return m_powderDelay; }
    // 0 and 10 without a canister (or with a divider of 0).
    int minPowderSpeed() const;
    int maxPowderSpeed() const;

    void setPowderCycle(PowderCycle cycle);
    void setPowderCycle(QString const &text) { setPowderCycle(powderCycleFromString(text)); }
    void setPowderSteps(int steps);
    void setPowderSpeed(int speed);
    void setPowderDelay(int delay);

signals:
    void powderCycleChanged();
    void powderStepsChanged();
    void powderSpeedChanged();
    void powderDelayChanged();
    void abstractcanisterIdChanged();

protected:
    AbstractPowderIngredient(IngredientType type, QObject *parent);
    AbstractPowderIngredient(IngredientType type, Canister::LogicalCanisterId canisterId, int dose, QObject *parent);
    // Takes the doser settings of a source of the same kind, as it reads them.
    AbstractPowderIngredient(AbstractIngredient const *other, QObject *parent);
    void applySettings(PowderCycle cycle, int steps, int speed, int delay);
    // Nothing without a canister; else its output failures, and the waste failures of roast and ground.
    static QList<FailureCommonList::FailureID> powderFailures(Canister const *canister);

private:
    void connectCanisterId();
    int speedLimit(int calibration, bool useMinimumDivider) const;

    PowderCycle m_powderCycle = CycleRegular;
    int m_powderSteps = 1;
    int m_powderSpeed = 0;
    int m_powderDelay = 0;
};
