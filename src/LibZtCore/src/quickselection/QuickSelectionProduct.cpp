#include "quickselection/QuickSelectionProduct.h"

#include "product/Beverage.h"

namespace quickselection {

QuickSelectionProduct::QuickSelectionProduct(int productId, int offset, bool active)
    : m_productId(productId)
    , m_offset(offset)
    , m_active(active)
{
}

QuickSelectionProduct::QuickSelectionProduct(int productId, int offset, bool active, Beverage const *beverage)
    : QuickSelectionProduct(productId, offset, active)
{
    if (beverage)
        m_customizations = QsProductCustomization::customizationsFromProduct(beverage, beverage->recipe());
}

bool QuickSelectionProduct::areCustomizationsEqual(Beverage const *beverage) const
{
    if (!beverage)
        return false;
    return QsProductCustomization::equal(
        m_customizations, QsProductCustomization::customizationsFromProduct(beverage, beverage->recipe()));
}

void QuickSelectionProduct::addCustomization(QsProductCustomizationPtr const &customization)
{
    if (customization)
        m_customizations.insert(customization);
}

bool QuickSelectionProduct::containsCode(qint64 code) const
{
    if (code < m_offset)
        return false;
    return quint64(code - m_offset) < combinationsNumber();
}

} // namespace quickselection
