/*
 * Declares a preparation step that adds an infusion time to the common step, answers its validity
 * and water speed through inherited helpers and supplies its own pump check and failure list.
 */
#pragma once

#include "recipes/AbstractPreparationStep.h"

// The tea brewer: instant powders infused for a time.
class ZTCORE_EXPORT TeapreparationStep : public AbstractPreparationStep
{
    Q_OBJECT
    Q_PROPERTY(int infusionTime READ infusionTime WRITE setinfusionTime NOTIFY infusionTimeChanged)

public:
    explicit TeapreparationStep(QObject *parent = nullptr);
    TeapreparationStep(Pump const *pump, QObject *parent = nullptr);
    TeapreparationStep(Pump const *pump, bool isCleaningStep, QObject *parent = nullptr);
    TeapreparationStep(TeapreparationStep const *other, QObject *parent = nullptr);

    int infusionTime() const { return m_infusionTime; }
    void setinfusionTime(int time);
    // The brewer's movements, in hundredths of a second.
    int getMovementTime() const { return 600; }

    // Rests on the shared pump and count test alone; m_infusionTime is not consulted, so a step
    // still at its initial time of 0 can be valid.
    bool isValid() const override { return pumpAndCountValid(); }
    bool isPumpValid() const override;
    bool hasWaterSpeed() const override { return circuitHasWaterSpeed(); }
    QList<FailureCommonList::FailureID> possibleFailures() const override;

signals:
    void infusionTimeChanged();

private:
    void initTea();

    int m_infusionTime = 0;
};
