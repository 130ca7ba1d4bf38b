#pragma once

#include "kio/products/Customizations.h"
#include "ztconnectivity_export.h"

namespace testconsole {
namespace resources {
namespace priv {
class ResponseFormatter;
} // namespace priv
namespace products {
namespace priv {

// The listings of customisations and their adjustments, shared with the recipes' listing.
class ZTCONNECTIVITY_EXPORT CustomizationsHelper
{
public:
    static void printCustomization(resources::priv::ResponseFormatter &formatter, kio::CustomizationDbId id,
        kio::products::Customizations::Customization const &customization,
        kio::products::Customizations const &customizations);
    static void printAdjustment(resources::priv::ResponseFormatter &formatter, kio::CustomizationAdjustmentDbId id,
        kio::products::Customizations::Adjustment const &adjustment);
};

} // namespace priv
} // namespace products
} // namespace resources
} // namespace testconsole
