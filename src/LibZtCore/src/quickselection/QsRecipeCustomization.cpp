/*
 * Makes one recipe customization a dimension of a code: the type gives it identity and order, and
 * the value is the choice index written into a recipe. The recipe given by setRecipe is only asked
 * about its cups, while applyCustomization changes the recipe passed to it.
 */
#include "quickselection/QsRecipeCustomization.h"

#include "recipes/Recipe.h"

namespace quickselection {

QsRecipeCustomization::QsRecipeCustomization(
    RecipeCustomization::CustomizationType type, quint32 stepsCount, quint32 value)
    : QsProductCustomization(CategoryRecipeCustomization, stepsCount, value)
    , m_type(type)
{
}

QsProductCustomizationPtr QsRecipeCustomization::clone() const
{
    auto copy = QSharedPointer<QsRecipeCustomization>::create(m_type, stepsCount(), value());
    copy->setRecipe(m_pRecipe);
    return copy;
}

bool QsRecipeCustomization::isApplicable() const
{
    // Without a recipe there is no cup state to ask, so the dimension counts as applicable. Value
    // 0 asks for the small cup, value 1 for the big one.
    if (m_type != RecipeCustomization::CupSize || !m_pRecipe)
        return true;
    if (value() == 0)
        return !m_pRecipe->isSmallCupInError();
    if (value() == 1)
        return !m_pRecipe->isBigCupInError();
    return true;
}

void QsRecipeCustomization::applyCustomization(Beverage *beverage, Recipe *recipe) const
{
    Q_UNUSED(beverage)
    if (!recipe)
        return;
    if (RecipeCustomization *customization = recipe->customizationByType(m_type))
        customization->setCurrentChoiceIndex(int(value()));
}

QMap<QString, QVariant> QsRecipeCustomization::toDatabaseValues() const
{
    QMap<QString, QVariant> values = QsProductCustomization::toDatabaseValues();
    values.insert(QStringLiteral("type"), quint32(m_type));
    return values;
}

bool QsRecipeCustomization::equal(QsProductCustomization const &other) const
{
    auto const *recipeCustomization = dynamic_cast<QsRecipeCustomization const *>(&other);
    // Steps counts are left out here; the comparison of whole sets checks them itself.
    return recipeCustomization && recipeCustomization->m_type == m_type;
}

bool QsRecipeCustomization::lessThan(QsProductCustomization const &other) const
{
    auto const *recipeCustomization = dynamic_cast<QsRecipeCustomization const *>(&other);
    return recipeCustomization && m_type < recipeCustomization->m_type;
}

} // namespace quickselection
