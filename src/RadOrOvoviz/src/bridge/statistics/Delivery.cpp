#include "bridge/statistics/Delivery.h"

#include "bridge/utils/Reports.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"
#include "product/Product.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Recipe.h"
#include "recipes/SequenceStep.h"

#include "Log.h"
#include "LogFormatter.h"

namespace bridge {
namespace statistics {

namespace {

QString const DoseUnit = QStringLiteral("dg");
QString const VolumeUnit = QStringLiteral("ml");

// A counter of the statistics; a text that is not a number counts 0.
std::int64_t counter(Product const &product, QString const &name)
{
    bool ok = false;
    qlonglong const value = product.evadtsValue(name).toLongLong(&ok);
    return ok ? value : 0;
}

std::vector<kio::statistics::Delivery::Ingredient> ingredientsOf(Recipe const &recipe)
{
    std::vector<kio::statistics::Delivery::Ingredient> result;
    for (SequenceStep const *entry : recipe.sequence()) {
        AbstractPreparationStep const *const step = entry ? entry->step : nullptr;
        if (!step)
            continue;
        if (step->type() == AbstractPreparationStep::MilkSteamPreparation) {
            result.push_back({ step->description(), step->volume(), VolumeUnit });
            continue;
        }
        for (AbstractIngredient const *ingredient : step->ingredients())
            if (ingredient)
                result.push_back({ ingredient->name(), ingredient->dose(), DoseUnit });
    }
    return result;
}

} // namespace

Delivery::Delivery(QObject *parent)
    : kio::statistics::Delivery(parent)
{
    if (Machine *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr) {
        connect(machine->statistics(), &Statistics::notifyConnectivityVendEvent, this, &Delivery::onVendEvent);
        connect(machine->statistics(), &Statistics::notifyConnectivityInfusionTimeEvent, this,
            &Delivery::onInfusionTimeEvent);
    }
}

std::map<kio::ProductDbId, Delivery::ProductDeliveryStatistics> Delivery::productsDeliveryStatistics() const
{
    std::map<kio::ProductDbId, ProductDeliveryStatistics> result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    for (Product const *product : configuration->products()) {
        if (!product)
            continue;
        ProductDeliveryStatistics statistics;
        // Formed in 64 bits: large counters do not overflow.
        statistics.deliveryCount = counter(*product, QStringLiteral("PA203"))
            + counter(*product, QStringLiteral("PA303")) + counter(*product, QStringLiteral("PA403"));
        statistics.lastDelivery = product->lastErogationTime();
        statistics.itemNumber = utils::idFromCore<kio::ProductDbId>(product->itemNumber()).get();
        result.emplace(utils::idFromCore<kio::ProductDbId>(product->dbId()), statistics);
    }
    return result;
}

std::int64_t Delivery::totalDeliveryCount() const
{
    Machine const *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine ? static_cast<std::int64_t>(machine->erogationCount()) : 0;
}

void Delivery::onVendEvent(const Statistics::ConnectivityVendEvent &event)
{
    if (!event.product || event.product->dbId() <= 0) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Null or invalid product";
        return;
    }
    nonstd::optional_lite::optional<DeliveredRecipe> recipe;
    if (event.product->productType() == Product::BeverageType) {
        if (!event.recipe || event.recipe->dbId() <= 0) {
            LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Null or invalid recipe";
            return;
        }
        DeliveredRecipe part;
        part.id = utils::idFromCore<kio::RecipeDbId>(event.recipe->dbId());
        part.name = event.recipe->name();
        part.ingredients = ingredientsOf(*event.recipe);
        recipe = std::move(part);
    }
    ProductDeliveryEvent delivered;
    delivered.success = event.success;
    delivered.productId = utils::idFromCore<kio::ProductDbId>(event.product->dbId());
    delivered.price = event.price;
    delivered.paymentDevice = event.paymentDevice;
    // The time of the conversion, not the core event's own.
    delivered.dateTime = LocalClock::now();
    delivered.recipe = std::move(recipe);
    emit productDelivered(delivered);
}

void Delivery::onInfusionTimeEvent(const Statistics::ConnectivityInfusionTimeEvent &event)
{
    InfusionTimeEvent converted;
    converted.itemNumber = utils::idFromCore<kio::ProductDbId>(event.itemNumber).get();
    converted.infusionTime = event.infusionTime < 0 ? 0 : event.infusionTime;
    emit infusionTimeRecorded(converted);
}

} // namespace statistics
} // namespace bridge
