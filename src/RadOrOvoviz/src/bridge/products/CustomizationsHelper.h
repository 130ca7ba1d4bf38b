#pragma once

#include "kio/Types.h"
#include "ztbridge_export.h"

#include <QList>

class ConfigurationLoader;

namespace bridge {
namespace products {

// Shared by the accessors that delete customisations.
class ZTBRIDGE_EXPORT CustomizationsHelper
{
public:
    CustomizationsHelper() = delete;

    // Removes the customisation from every recipe that has it and deletes its rows, in one transaction; a
    // failed deletion leaves the recipes as they were.
    static void deleteCustomizationImp(kio::CustomizationDbId id);

    // The rows of a recipe that goes, written inside the caller's transaction: its adjustments and its links to
    // the customisations; a customisation that no other recipe links then goes with its adjustments. False at
    // the first statement that fails.
    [[nodiscard]] static bool deleteRecipeCustomizationRows(
        ConfigurationLoader &loader, int recipeId, QList<int> const &customizationIds);
};

} // namespace products
} // namespace bridge
