#pragma once

#include "ztcore_export.h"

#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include <set>

class Beverage;
class Product;
class Recipe;

namespace quickselection {

Q_NAMESPACE_EXPORT(ZTCORE_EXPORT)

enum CustomizationCategory : quint32
{
    CategoryRecipeCustomization = 0,
    CategoryBeverageUpselling = 1
};
Q_ENUM_NS(CustomizationCategory)

// The slot of a beverage's upselling layout, counted from 0.
enum UpsellingPosition : quint32
{
    UpsellingPosition1 = 0,
    UpsellingPosition2 = 1,
    UpsellingPosition3 = 2,
    UpsellingPosition4 = 3,
    UpsellingPosition5 = 4,
    UpsellingPosition6 = 5
};
Q_ENUM_NS(UpsellingPosition)

class QsProductCustomization;
using QsProductCustomizationPtr = QSharedPointer<QsProductCustomization>;

// Recipe customisations by ascending type, then upselling positions by ascending position.
struct ZTCORE_EXPORT CustomizationComparator
{
    bool operator()(QsProductCustomizationPtr const &left, QsProductCustomizationPtr const &right) const;
};

using CustomizationSet = std::set<QsProductCustomizationPtr, CustomizationComparator>;

// One dimension of a quick-selection code: a recipe customisation or an upselling slot, with its number of
// choices and the chosen one.
class ZTCORE_EXPORT QsProductCustomization
{
public:
    QsProductCustomization(CustomizationCategory category, quint32 stepsCount, quint32 value = 0);
    virtual ~QsProductCustomization();

    CustomizationCategory category() const { return m_category; }
    quint32 stepsCount() const { return m_stepsCount; }
    quint32 value() const { return m_value; }
    void setValue(quint32 value) { m_value = value; }

    virtual QsProductCustomizationPtr clone() const = 0;
    virtual bool isApplicable() const = 0;
    virtual void applyCustomization(Beverage *beverage, Recipe *recipe) const = 0;
    // The stored columns of the dimension; the value is carried by the code, not stored.
    virtual QMap<QString, QVariant> toDatabaseValues() const;
    // Same kind and structure; values are not compared.
    virtual bool equal(QsProductCustomization const &other) const = 0;
    // Order within one category.
    virtual bool lessThan(QsProductCustomization const &other) const = 0;

    // Category 0: a recipe customisation, 1: an upselling slot, both with value 0; null for any other.
    static QsProductCustomizationPtr createCustomization(
        quint32 category, quint32 type, quint32 stepsCount, quint32 position, quint32 upsellingId);
    // The beverage's current dimensions; either argument may be null.
    static CustomizationSet customizationsFromProduct(Beverage const *beverage, Recipe const *recipe);
    // The product of the steps counts, 1 for an empty set; 64-bit and saturated, so that no count wraps.
    static quint64 combinationsNumber(CustomizationSet const &customizations);
    // The number of combinations of a beverage's current dimensions.
    static quint64 combinationsNumber(Product const *product);
    // Same size and, in set order, the same structure.
    static bool equal(CustomizationSet const &left, CustomizationSet const &right);

private:
    CustomizationCategory m_category;
    quint32 m_stepsCount;
    quint32 m_value;
};

} // namespace quickselection
