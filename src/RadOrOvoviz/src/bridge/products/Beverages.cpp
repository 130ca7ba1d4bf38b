#include "bridge/products/Beverages.h"

#include "Log.h"
#include "LogFormatter.h"
#include "bridge/products/BeverageConverter.h"
#include "bridge/products/LoadedConfiguration.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "product/Beverage.h"
#include "product/ProductAccessor.h"
#include "userselection/UserSelectionManager.h"

#include <memory>

namespace bridge {
namespace products {

Beverages::Beverages(QObject *parent)
    : kio::products::Beverages(parent)
{
    utils::connectToConfiguration(&Configuration::beveragesChanged, this, &Beverages::changed);
}

::Beverage *Beverages::coreBeverageByDbId(kio::ProductDbId id) const
{
    Configuration const *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration ? configuration->beverage(static_cast<int>(id.get())) : nullptr;
}

nonstd::optional_lite::optional<Beverages::Beverage> Beverages::beverage(kio::ProductDbId id) const
{
    ::Beverage const *const core = coreBeverageByDbId(id);
    if (!core)
        return nonstd::nullopt;
    Beverage value;
    BeverageConverter::toKio(*core, value);
    return value;
}

void Beverages::update(kio::ProductDbId id, Beverage const &value)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    ::Beverage *const core = coreBeverageByDbId(id);
    if (!core)
        return;
    Beverage before;
    BeverageConverter::toKio(*core, before);
    BeverageConverter::toCore(value, *core);
    if (!configuration->saveBeverage(core)) {
        // The stored row kept its values: so does the live beverage.
        BeverageConverter::toCore(before, *core);
        LogFormatter(LogLevel::Error).log(Log::Product) << Q_FUNC_INFO << ": Failed saving beverage";
    }
}

void Beverages::configureDispensing(DispensingOptions const &options)
{
    UserSelectionManager const *const selection = gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr;
    ::Beverage *const selected = selection ? selection->selectedBeverage() : nullptr;
    if (!selected)
        return;
    if (options.jugCycles) {
        selected->setJugActivated(true);
        selected->setCurrentNumberOfCycles(*options.jugCycles);
    } else {
        selected->setJugActivated(false);
    }
}

bool Beverages::setCurrentUsedRecipe(kio::ProductDbId, nonstd::optional_lite::optional<kio::RecipeDbId>)
{
    warnNotImplemented(Q_FUNC_INFO);
    return false;
}

nonstd::optional_lite::optional<kio::ProductDbId> Beverages::create(Beverage const &value)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    auto const created = std::make_unique<::Beverage>();
    BeverageConverter::toCore(value, *created);
    if (!configuration->saveBeverage(created.get())) {
        LogFormatter(LogLevel::Warning).log(Log::Product) << Q_FUNC_INFO << "Failed saving beverage";
        return nonstd::nullopt;
    }
    Product *const loaded = configuration->loadBeverage(created->dbId());
    if (!loaded) {
        LogFormatter(LogLevel::Warning).log(Log::Product) << Q_FUNC_INFO << "Failed loading beverage";
        return nonstd::nullopt;
    }
    configuration->appendLoadedProduct(loaded);
    return utils::idFromCore<kio::ProductDbId>(created->dbId());
}

std::map<kio::ProductDbId, Beverages::Beverage> Beverages::beverages() const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    std::map<kio::ProductDbId, Beverage> result;
    for (::Beverage const *core : configuration->beverages()) {
        Beverage value;
        BeverageConverter::toKio(*core, value);
        result.emplace(utils::idFromCore<kio::ProductDbId>(core->dbId()), value);
    }
    return result;
}

nonstd::optional_lite::optional<kio::ProductDbId> Beverages::beverageFromProduct(kio::ProductDbId id) const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    Product *const product = configuration->product(static_cast<int>(id.get()));
    ::Beverage const *const beverage = configuration->productAccessor()->beverageFromProduct(product);
    if (!beverage)
        return nonstd::nullopt;
    return utils::idFromCoreOpt<kio::ProductDbId>(beverage->dbId());
}

} // namespace products
} // namespace bridge
