/*
 * Declares an adjustment that pairs a preparation step with a position and an add or remove
 * action. The step is watched through a guarded pointer, so its lifetime is decided elsewhere and
 * readers must expect null.
 */
#pragma once

#include "recipes/AbstractCustomizationAdjustment.h"
#include "recipes/AbstractPreparationStep.h"

#include <QPointer>

// Adds a step at a position or removes one. The step is not owned; once it is destroyed the adjustment reads as
// having none.
class ZTCORE_EXPORT PreparationStepAdjustment : public AbstractCustomizationAdjustment
{
    Q_OBJECT
    Q_PROPERTY(AbstractPreparationStep *preparationStep READ preparationStep WRITE setPreparationStep NOTIFY
            preparationStepChanged)
    Q_PROPERTY(int addPosition READ addPosition WRITE setAddPosition NOTIFY addPositionChanged)
    Q_PROPERTY(ActionType actionType READ actionType WRITE setActionType NOTIFY actionTypeChanged)

public:
    enum ActionType : int
    {
        Add = 0,
        Remove = 1
    };
    Q_ENUM(ActionType)

    explicit PreparationStepAdjustment(QObject *parent = nullptr);
    // The step's owner must keep it alive for as long as the adjustment is to have an effect.
    PreparationStepAdjustment(RecipeCustomization const *customization, AbstractPreparationStep *step, int addPosition,
        ActionType actionType, QObject *parent = nullptr);
    PreparationStepAdjustment(PreparationStepAdjustment const *other, QObject *parent = nullptr);

    // Null when no step was set or the step has been destroyed.
    AbstractPreparationStep *preparationStep() const { return m_pPreparationStep.data(); }
    int addPosition() const { return m_addPosition; }
    ActionType actionType() const { return m_actionType; }

public slots:
    void setPreparationStep(AbstractPreparationStep *step);
    void setAddPosition(int position);
    // The type is written with its class because string-based Qt connections compare signatures as
    // text.
    void setActionType(PreparationStepAdjustment::ActionType actionType);

signals:
    void preparationStepChanged(AbstractPreparationStep *step);
    void addPositionChanged(int position);
    void actionTypeChanged(PreparationStepAdjustment::ActionType actionType);

private:
    // QPointer clears itself when the step is destroyed, but that emits no preparationStepChanged.
    QPointer<AbstractPreparationStep> m_pPreparationStep;
    int m_addPosition = 0;
    ActionType m_actionType = Add;
};
