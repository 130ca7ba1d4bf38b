/*
 * Describes a beverage as an ordered set of dimensions and counts the combinations they span. The
 * set comes from a live product through customizationsFromProduct, or is put together from single
 * dimensions made by createCustomization. The comparator fixes the order, and the codes depend on
 * it: the first dimension in the set is the least significant digit, so another order would give
 * the same choices another code.
 */
#include "quickselection/QsProductCustomization.h"

#include "ZtAssert.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "quickselection/QsBeverageUpselling.h"
#include "quickselection/QsRecipeCustomization.h"
#include "recipes/Recipe.h"

#include <limits>

namespace quickselection {

bool CustomizationComparator::operator()(
    QsProductCustomizationPtr const &left, QsProductCustomizationPtr const &right) const
{
    // The category decides first, so lessThan is only asked about two dimensions of one category.
    if (left->category() != right->category())
        return left->category() < right->category();
    return left->lessThan(*right);
}

QsProductCustomization::QsProductCustomization(CustomizationCategory category, quint32 stepsCount, quint32 value)
    : m_category(category)
    , m_stepsCount(stepsCount)
    , m_value(value)
{
}

QsProductCustomization::~QsProductCustomization() = default;

QMap<QString, QVariant> QsProductCustomization::toDatabaseValues() const
{
    return { { QStringLiteral("category"), QVariant::fromValue(m_category) },
        { QStringLiteral("steps_count"), m_stepsCount } };
}

QsProductCustomizationPtr QsProductCustomization::createCustomization(
    quint32 category, quint32 type, quint32 stepsCount, quint32 position, quint32 upsellingId)
{
    switch (category) {
    case CategoryRecipeCustomization:
        return QSharedPointer<QsRecipeCustomization>::create(
            static_cast<RecipeCustomization::CustomizationType>(type), stepsCount);
    case CategoryBeverageUpselling:
        return QSharedPointer<QsBeverageUpselling>::create(
            static_cast<UpsellingPosition>(position), static_cast<int>(upsellingId));
    default:
        return {};
    }
}

CustomizationSet QsProductCustomization::customizationsFromProduct(Beverage const *beverage, Recipe const *recipe)
{
    CustomizationSet customizations;
    if (recipe) {
        for (RecipeCustomization const *customization : recipe->customizations()) {
            if (!customization)
                continue;
            // Negative numbers become 0 before the cast to unsigned, so a choice index of -1 gives
            // value 0 instead of a huge one. The set holds one dimension per type: a second
            // customization of the same type is not inserted.
            auto dimension = QSharedPointer<QsRecipeCustomization>::create(customization->type(),
                quint32(qMax(0, customization->stepsCount())), quint32(qMax(0, customization->currentChoiceIndex())));
            dimension->setRecipe(recipe);
            customizations.insert(dimension);
        }
    }
    if (beverage) {
        for (Beverage::UpsellingLayoutItem const &slot : beverage->upsellingsLayout()) {
            AbstractUpsellingItem const *item = slot.item.data();
            if (!item)
                continue;
            customizations.insert(QSharedPointer<QsBeverageUpselling>::create(
                static_cast<UpsellingPosition>(slot.position), item->dbId(), item->isActive() ? 1u : 0u));
        }
    }
    return customizations;
}

quint64 QsProductCustomization::combinationsNumber(CustomizationSet const &customizations)
{
    quint64 combinations = 1;
    for (QsProductCustomizationPtr const &customization : customizations) {
        // Steps counts of 3, 2 and 2 give 12. The builtin stores the wrapped result on overflow,
        // so it is replaced by the maximum, which overflows again with any further factor above 1.
        if (__builtin_mul_overflow(combinations, quint64(customization->stepsCount()), &combinations))
            combinations = std::numeric_limits<quint64>::max();
    }
    return combinations;
}

quint64 QsProductCustomization::combinationsNumber(Product const *product)
{
    auto const *beverage = qobject_cast<Beverage const *>(product);
    if (!beverage) {
        printAssertMsg("beverage",
            QStringLiteral("Provided product with id=%1 is not a Beverage").arg(product ? product->dbId() : -1),
            __FILE__, __LINE__);
        return 1;
    }
    if (!beverage->recipe())
        printAssertMsg("beverage->recipe()",
            QStringLiteral("Beverage id=%1 must contain a recipe").arg(beverage->dbId()), __FILE__, __LINE__);
    // A missing recipe is reported but does not stop the count: the upselling slots are still
    // multiplied.
    return combinationsNumber(customizationsFromProduct(beverage, beverage->recipe()));
}

bool QsProductCustomization::equal(CustomizationSet const &left, CustomizationSet const &right)
{
    if (left.size() != right.size())
        return false;
    // Both iterators advance together and only the left one is tested, which needs the equal sizes
    // checked above.
    for (auto l = left.cbegin(), r = right.cbegin(); l != left.cend(); ++l, ++r) {
        if ((*l)->category() != (*r)->category() || (*l)->stepsCount() != (*r)->stepsCount() || !(*l)->equal(**r))
            return false;
    }
    return true;
}

} // namespace quickselection
