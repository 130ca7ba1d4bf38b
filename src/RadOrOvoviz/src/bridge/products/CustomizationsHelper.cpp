#include "bridge/products/CustomizationsHelper.h"

#include "bridge/products/LoadedConfiguration.h"
#include "configuration/Configuration.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"

namespace bridge {
namespace products {

void CustomizationsHelper::deleteCustomizationImp(kio::CustomizationDbId id)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    for (Recipe *recipe : configuration->recipes()) {
        QList<RecipeCustomization *> const customizations = recipe->customizations();
        for (RecipeCustomization *customization : customizations) {
            if (static_cast<std::uint32_t>(customization->dbId()) != id.get())
                continue;
            int const customizationId = customization->dbId();
            recipe->removeCustomization(customization);
            configuration->deleteCustomization(recipe->dbId(), customizationId);
        }
    }
}

} // namespace products
} // namespace bridge
