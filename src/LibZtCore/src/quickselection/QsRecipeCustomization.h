#pragma once

#include "product/RecipeCustomization.h"
#include "quickselection/QsProductCustomization.h"
#include "ztcore_export.h"

#include <QPointer>

namespace quickselection {

// A recipe customisation as a code dimension: its type and number of choices.
class ZTCORE_EXPORT QsRecipeCustomization : public QsProductCustomization
{
public:
    QsRecipeCustomization(RecipeCustomization::CustomizationType type, quint32 stepsCount, quint32 value = 0);

    RecipeCustomization::CustomizationType type() const { return m_type; }
    // The recipe whose cup failures decide applicability; none for a stored dimension.
    Recipe const *recipe() const { return m_pRecipe; }
    void setRecipe(Recipe const *recipe) { m_pRecipe = recipe; }

    QsProductCustomizationPtr clone() const override;
    // False only for a cup size whose cup is in error.
    bool isApplicable() const override;
    void applyCustomization(Beverage *beverage, Recipe *recipe) const override;
    QMap<QString, QVariant> toDatabaseValues() const override;
    bool equal(QsProductCustomization const &other) const override;
    bool lessThan(QsProductCustomization const &other) const override;

private:
    RecipeCustomization::CustomizationType m_type;
    QPointer<Recipe const> m_pRecipe;
};

} // namespace quickselection
