/*
 * Declares an adjustment that pairs a step type with two water percentages. The type can be read
 * and written as an enum value or as text; both properties share one stored value and one signal,
 * so a change through either refreshes both.
 */
#pragma once

#include "recipes/AbstractCustomizationAdjustment.h"
#include "recipes/AbstractPreparationStep.h"

#include <QStringList>

// Scales the water of the steps of one step type between a lower and an upper percentage.
class ZTCORE_EXPORT WaterDosageAdjustment : public AbstractCustomizationAdjustment
{
    Q_OBJECT
    Q_PROPERTY(int waterDeltaMin READ waterDeltaMin WRITE setWaterDeltaMin NOTIFY waterDeltaMinChanged)
    Q_PROPERTY(int waterDeltaMax READ waterDeltaMax WRITE setWaterDeltaMax NOTIFY waterDeltaMaxChanged)
    Q_PROPERTY(
        AbstractPreparationStep::PreparationStepType stepType READ stepType WRITE setStepType NOTIFY stepTypeChanged)
    Q_PROPERTY(QString readableStepType READ readableStepType WRITE setReadableStepType NOTIFY stepTypeChanged)
    Q_PROPERTY(QStringList stepTypes READ stepTypes CONSTANT)

public:
    // Takes the percentages unchecked; the ranges are enforced only by the setters.
    WaterDosageAdjustment(RecipeCustomization const *customization,
        AbstractPreparationStep::PreparationStepType stepType, int waterDeltaMin, int waterDeltaMax,
        QObject *parent = nullptr);
    WaterDosageAdjustment(WaterDosageAdjustment const *other, QObject *parent = nullptr);

    AbstractPreparationStep::PreparationStepType stepType() const { return m_stepType; }
    QString readableStepType() const { return AbstractPreparationStep::typeToString(m_stepType); }
    int waterDeltaMin() const { return m_waterDeltaMin; }
    int waterDeltaMax() const { return m_waterDeltaMax; }
    // Static, so the choices can be listed without an adjustment. The texts come from the same
    // conversion as readableStepType, so the current text can be looked up in the list.
    static QStringList stepTypes();

public slots:
    void setWaterDeltaMin(int value);
    void setWaterDeltaMax(int value);
    void setStepType(AbstractPreparationStep::PreparationStepType stepType);
    // Goes through setStepType, so the test for an unchanged type and both signals apply to text
    // input too.
    void setReadableStepType(QString const &text) { setStepType(AbstractPreparationStep::typeFromString(text)); }

signals:
    void waterDeltaMinChanged();
    void waterDeltaMaxChanged();
    void stepTypeChanged();

private:
    AbstractPreparationStep::PreparationStepType m_stepType;
    int m_waterDeltaMin;
    int m_waterDeltaMax;
};
