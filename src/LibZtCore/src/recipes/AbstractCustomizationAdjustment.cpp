/*
 * Sets up the common part of a recipe adjustment, either by type alone, bound to a customisation
 * or from another adjustment, and gives its type a readable text.
 */
#include "recipes/AbstractCustomizationAdjustment.h"

AbstractCustomizationAdjustment::AbstractCustomizationAdjustment(AdjustmentType type, QObject *parent)
    : QObject(parent)
    , m_type(type)
{
}

AbstractCustomizationAdjustment::AbstractCustomizationAdjustment(
    AdjustmentType type, RecipeCustomization const *customization, QObject *parent)
    : QObject(parent)
    , m_pCustomization(customization)
    , m_type(type)
{
}

// The source is read unchecked, so it must not be null. The database id is taken over, but the
// uuid is not.
AbstractCustomizationAdjustment::AbstractCustomizationAdjustment(
    AbstractCustomizationAdjustment const *other, QObject *parent)
    : QObject(parent)
    , m_dbId(other->m_dbId)
    , m_pCustomization(other->m_pCustomization)
    , m_type(other->m_type)
{
}

QString AbstractCustomizationAdjustment::readableType(AdjustmentType type)
{
    switch (type) {
    case PreparationStep:
        return QStringLiteral("Step Adjustment");
    case PowderDosage:
        return QStringLiteral("Powder Dosage");
    case WaterDosage:
        return QStringLiteral("Water Dosage");
    case TotalQuantity:
        return QStringLiteral("Total Quantity");
    }
    // Reached only by a number outside the enum, such as 4 cast to AdjustmentType.
    return QStringLiteral("Unknown");
}
