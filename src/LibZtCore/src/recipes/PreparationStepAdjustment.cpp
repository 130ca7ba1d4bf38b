/*
 * Stores which step a customisation adds or removes, and where. Each setter ignores an unchanged
 * value, and otherwise stores it and emits its own signal, then the general dataChanged.
 */
#include "recipes/PreparationStepAdjustment.h"

PreparationStepAdjustment::PreparationStepAdjustment(QObject *parent)
    : AbstractCustomizationAdjustment(PreparationStep, parent)
{
}

PreparationStepAdjustment::PreparationStepAdjustment(RecipeCustomization const *customization,
    AbstractPreparationStep *step, int addPosition, ActionType actionType, QObject *parent)
    : AbstractCustomizationAdjustment(PreparationStep, customization, parent)
    , m_pPreparationStep(step)
    , m_addPosition(addPosition)
    , m_actionType(actionType)
{
}

// The copy points to the same step as the original; the step itself is not duplicated.
PreparationStepAdjustment::PreparationStepAdjustment(PreparationStepAdjustment const *other, QObject *parent)
    : AbstractCustomizationAdjustment(other, parent)
    , m_pPreparationStep(other->m_pPreparationStep)
    , m_addPosition(other->m_addPosition)
    , m_actionType(other->m_actionType)
{
}

void PreparationStepAdjustment::setPreparationStep(AbstractPreparationStep *step)
{
    // A destroyed step already reads as null here, so setting null afterwards counts as unchanged
    // and emits nothing.
    if (m_pPreparationStep == step)
        return;
    m_pPreparationStep = step;
    emit preparationStepChanged(step);
    emit dataChanged();
}

void PreparationStepAdjustment::setAddPosition(int position)
{
    if (m_addPosition == position)
        return;
    m_addPosition = position;
    emit addPositionChanged(position);
    emit dataChanged();
}

void PreparationStepAdjustment::setActionType(ActionType actionType)
{
    if (m_actionType == actionType)
        return;
    m_actionType = actionType;
    emit actionTypeChanged(actionType);
    emit dataChanged();
}
