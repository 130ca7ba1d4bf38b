/*
 * Implements a quick-selection customisation that switches one upselling of a beverage on or off,
 * with value 0 meaning off. It keeps only a position and a database id, not the item itself, and
 * looks the item up when it is needed: in the configuration to test availability, in the
 * beverage's layout to apply the choice.
 */
#include "quickselection/QsBeverageUpselling.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "datamodels/ListModel.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"

namespace quickselection {

QsBeverageUpselling::QsBeverageUpselling(UpsellingPosition position, int upsellingId, quint32 value)
    : QsProductCustomization(CategoryBeverageUpselling, 2, value)
    , m_position(position)
    , m_upsellingId(upsellingId)
{
}

// Carries over position, id and value, the whole state set by the constructor.
QsProductCustomizationPtr QsBeverageUpselling::clone() const
{
    return QSharedPointer<QsBeverageUpselling>::create(m_position, m_upsellingId, value());
}

bool QsBeverageUpselling::isApplicable() const
{
    // Switching off needs no available item, so it is applicable even without a configuration.
    if (value() == 0)
        return true;
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return false;
    auto const *item = qobject_cast<AbstractUpsellingItem const *>(
        configuration->availableUpsellings()->find(m_upsellingId, Product::DbIdRole));
    // An upselling no longer in the configuration is not found, and the choice is then not
    // applicable.
    return item && item->isAvailable();
}

void QsBeverageUpselling::applyCustomization(Beverage *beverage, Recipe *recipe) const
{
    Q_UNUSED(recipe)
    if (!beverage)
        return;
    for (Beverage::UpsellingLayoutItem const &slot : beverage->upsellingsLayout()) {
        if (slot.position != int(m_position))
            continue;
        // The slot is chosen by position alone, and the id is not checked here. An empty slot is
        // left as it is, and the search ends at the first slot with this position.
        if (AbstractUpsellingItem *item = slot.item.data())
            item->setIsActive(value() != 0);
        return;
    }
}

QMap<QString, QVariant> QsBeverageUpselling::toDatabaseValues() const
{
    // Starts from the base values and adds the two fields that identify the upselling.
    QMap<QString, QVariant> values = QsProductCustomization::toDatabaseValues();
    values.insert(QStringLiteral("upselling_pos"), QVariant::fromValue(m_position));
    values.insert(QStringLiteral("upselling_id"), m_upsellingId);
    return values;
}

bool QsBeverageUpselling::equal(QsProductCustomization const &other) const
{
    auto const *upselling = dynamic_cast<QsBeverageUpselling const *>(&other);
    // The value is not compared: on and off for the same position and id count as equal. Another
    // kind of customisation is never equal.
    return upselling && upselling->m_position == m_position && upselling->m_upsellingId == m_upsellingId;
}

bool QsBeverageUpselling::lessThan(QsProductCustomization const &other) const
{
    auto const *upselling = dynamic_cast<QsBeverageUpselling const *>(&other);
    // Orders by position only, and gives false against another kind of customisation.
    return upselling && m_position < upselling->m_position;
}

} // namespace quickselection
