/*
 * Declares an adjustment whose variation and bounds can be observed as properties. The bounds are
 * read-only as properties and move only through the C++ setters.
 */
#pragma once

#include "recipes/AbstractCustomizationAdjustment.h"

// Varies the total quantity of the beverage within a signed range.
class ZTCORE_EXPORT TotalQuantityAdjustment : public AbstractCustomizationAdjustment
{
    Q_OBJECT
    Q_PROPERTY(int quantityVariation READ quantityVariation WRITE setQuantityVariation NOTIFY quantityVariationChanged)
    Q_PROPERTY(int min READ min NOTIFY minChanged)
    Q_PROPERTY(int max READ max NOTIFY maxChanged)

public:
    TotalQuantityAdjustment(
        RecipeCustomization const *customization, int variation, int extreme, QObject *parent = nullptr);
    // Lets the caller choose the adjustment type; the shorter constructor delegates here with
    // TotalQuantity.
    TotalQuantityAdjustment(AdjustmentType type, RecipeCustomization const *customization, int variation, int extreme,
        QObject *parent = nullptr);
    TotalQuantityAdjustment(TotalQuantityAdjustment const *other, QObject *parent = nullptr);

    int quantityVariation() const { return m_quantityVariation; }
    // Has no setter: it is fixed at construction and serves setRangeSign as the magnitude of
    // either side.
    int extreme() const { return m_extreme; }
    int min() const { return m_min; }
    int max() const { return m_max; }

    void setQuantityVariation(int value);
    void setMin(int value);
    void setMax(int value);
    // true: the range runs from -extreme to 0; false: from 0 to extreme.
    void setRangeSign(bool negative);

signals:
    void quantityVariationChanged(int variation);
    void minChanged();
    void maxChanged();

private:
    // The parts are joined without spaces, so the labels must bring their own separators, such as
    // ", old min: ".
    void logChange(char const *caller, char const *oldLabel, int oldValue, char const *newLabel, int value) const;

    int m_quantityVariation;
    int m_extreme;
    int m_min;
    int m_max;
};
