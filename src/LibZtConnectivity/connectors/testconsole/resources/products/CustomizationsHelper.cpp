/*
 * Writes a customisation and, nested inside it, its adjustments into a formatter supplied by the
 * caller. The sections open at the formatter's current depth and are closed again before
 * returning, so the same code serves at the top level and inside a recipe.
 */
#include "CustomizationsHelper.h"

#include "testconsole/resources/priv/ResponseFormatter.h"

namespace testconsole {
namespace resources {
namespace products {
namespace priv {

void CustomizationsHelper::printCustomization(resources::priv::ResponseFormatter &formatter, kio::CustomizationDbId id,
    kio::products::Customizations::Customization const &customization,
    kio::products::Customizations const &customizations)
{
    formatter.beginSection(QStringLiteral("Customization"), QString());
    formatter.appendAttribute(QStringLiteral("id"), QString::number(id.get()));
    formatter.appendAttribute(QStringLiteral("name"), customization.name);
    formatter.appendAttribute(QStringLiteral("type"), QString::number(static_cast<std::int32_t>(customization.type)));
    // The customisation holds adjustment ids only, so each is looked up in the data model; an id
    // without a match is left out of the listing and the others still appear.
    for (kio::CustomizationAdjustmentDbId const &adjustmentId : customization.adjustments) {
        if (auto const adjustment = customizations.adjustment(adjustmentId))
            printAdjustment(formatter, adjustmentId, *adjustment);
    }
    formatter.endSection();
}

void CustomizationsHelper::printAdjustment(resources::priv::ResponseFormatter &formatter,
    kio::CustomizationAdjustmentDbId id, kio::products::Customizations::Adjustment const &adjustment)
{
    formatter.beginSection(QStringLiteral("Adjustment"), QString());
    formatter.appendAttribute(QStringLiteral("id"), QString::number(id.get()));
    // Printed as a signed number, so a value of -1 would read "-1".
    formatter.appendAttribute(QStringLiteral("type"), QString::number(static_cast<std::int32_t>(adjustment.type)));
    formatter.endSection();
}

} // namespace priv
} // namespace products
} // namespace resources
} // namespace testconsole
