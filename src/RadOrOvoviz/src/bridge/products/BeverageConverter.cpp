#include "bridge/products/BeverageConverter.h"

#include "Log.h"
#include "LogFormatter.h"
#include "bridge/products/LoadedConfiguration.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "product/Beverage.h"
#include "recipes/Recipe.h"

namespace bridge {
namespace products {
namespace BeverageConverter {

void toKio(Beverage const &beverage, kio::products::Beverages::Beverage &value)
{
    if (beverage.jugEnabled()) {
        kio::products::Beverages::Jug jug;
        jug.byDefault = beverage.jugDefaultValue();
        jug.minCycles = static_cast<std::uint8_t>(beverage.minNumberOfCycles());
        jug.maxCycles = static_cast<std::uint8_t>(beverage.maxNumberOfCycles());
        jug.defaultCycles = static_cast<std::uint8_t>(beverage.defaultNumberOfCycles());
        value.jug = jug;
    }
    if (Recipe const *const recipe = beverage.recipe(); recipe && recipe->dbId() > 0)
        value.recipe = kio::RecipeDbId(static_cast<std::uint32_t>(recipe->dbId()));
    if (beverage.dispenseLid())
        value.lid = utils::idFromCore<kio::ProductDbId>(beverage.lidId());
}

void toCore(kio::products::Beverages::Beverage const &value, Beverage &beverage)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    Recipe *const recipe = configuration->recipe(utils::idToCoreOpt(value.recipe));
    if (!recipe) {
        QString const id = value.recipe ? QString::number(value.recipe->get()) : QStringLiteral("nullopt");
        LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << "Recipe id is invalid: " << id;
    }
    beverage.setRecipe(recipe);
    if (value.jug) {
        beverage.setJugEnabled(true);
        beverage.setJugDefaultValue(value.jug->byDefault);
        beverage.setMinNumberOfCycles(value.jug->minCycles);
        beverage.setMaxNumberOfCycles(value.jug->maxCycles);
        beverage.setDefaultNumberOfCycles(value.jug->defaultCycles);
    } else {
        beverage.setJugEnabled(false);
    }
}

} // namespace BeverageConverter
} // namespace products
} // namespace bridge
