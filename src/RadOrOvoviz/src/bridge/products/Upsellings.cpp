/*
 * Reads upselling items from the loaded configuration and turns them into API values. The public
 * methods take API ids, narrow them to 32 bits and find the core objects through
 * coreUpsellingFromId and coreBeverageFromId, which search the configuration again on each call.
 * Nothing is cached here, so the pointers are used within the call alone. position combines both
 * lookups to translate a place in a beverage's layout into an index for the item's type.
 */
#include "bridge/products/Upsellings.h"

#include "Log.h"
#include "LogFormatter.h"
#include "bridge/products/Canisters.h"
#include "bridge/products/LoadedConfiguration.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "product/Beverage.h"
#include "product/CTGUpsellingItem.h"
#include "product/SyrupUpsellingItem.h"

namespace bridge {
namespace products {

Upsellings::Upsellings(QObject *parent)
    : kio::products::Upsellings(parent)
{
}

Upsellings::~Upsellings() = default;

::Beverage *Upsellings::coreBeverageFromId(std::int32_t id) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    return configuration ? configuration->beverage(id) : nullptr;
}

AbstractUpsellingItem *Upsellings::coreUpsellingFromId(std::int32_t id) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nullptr;
    // A linear search, where the first item with the id wins.
    for (AbstractUpsellingItem *item : configuration->upsellings()) {
        if (item->dbId() == id)
            return item;
    }
    return nullptr;
}

Upsellings::Upselling Upsellings::toKio(AbstractUpsellingItem const &item)
{
    Upselling result;
    result.name = item.name();
    result.translations = utils::translations(item.name(), TypedString::UpsellingNames);
    result.type = UpsellingTypeConverter::toExternalOrThrow(item.type());
    result.isCTGLid = item.isCTGLid();
    result.isValid = item.isValid();
    result.isActive = item.isActive();
    if (auto const *syrup = qobject_cast<SyrupUpsellingItem const *>(&item)) {
        // A syrup item without canister leaves syrup unset but still reports its dose.
        if (Canister const *const canister = syrup->canister()) {
            kio::products::Canisters::CanisterIngredient ingredient;
            ingredient.logicalIngredient = LogicalIngredientConverter::toExternalOrThrow(canister->logicalId());
            ingredient.text = canister->name();
            result.syrup = ingredient;
        }
        result.dose = syrup->dose();
    } else if (auto const *coffeeToGo = qobject_cast<CTGUpsellingItem const *>(&item)) {
        result.productId = utils::idFromCore<kio::ProductDbId>(coffeeToGo->productId());
    }
    return result;
}

nonstd::optional_lite::optional<Upsellings::Upselling> Upsellings::upselling(kio::ProductDbId id) const
{
    AbstractUpsellingItem const *const item = coreUpsellingFromId(static_cast<std::int32_t>(id.get()));
    if (!item)
        return nonstd::nullopt;
    return toKio(*item);
}

// Returns 0 for a real first place as well as for the failures below, so a caller cannot tell them
// apart by the value.
std::uint8_t Upsellings::position(kio::ProductDbId beverage, kio::ProductDbId upselling) const
{
    ::Beverage const *const coreBeverage = coreBeverageFromId(static_cast<std::int32_t>(beverage.get()));
    AbstractUpsellingItem const *const item = coreUpsellingFromId(static_cast<std::int32_t>(upselling.get()));
    if (!coreBeverage || !item) {
        LogFormatter(LogLevel::Warning).log(Log::Product) << Q_FUNC_INFO << "Beverage or upselling not found";
        return 0;
    }
    bool found = false;
    int result = 0;
    for (::Beverage::UpsellingLayoutItem const &entry : coreBeverage->upsellingsLayout()) {
        // An entry whose item is gone is skipped.
        if (entry.item && entry.item->dbId() == item->dbId()) {
            found = true;
            result = entry.position;
            break;
        }
    }
    switch (item->type()) {
    case AbstractUpsellingItem::CTG:
        // CTG items sit behind other places in the layout, so their offset is taken off: a lid at
        // 6 gives 1, another CTG item at 2 gives 0. An item not in the layout starts from 0,
        // becomes -5 or -2 and ends in the warning below.
        result -= item->isCTGLid() ? 5 : 2;
        break;
    case AbstractUpsellingItem::Syrup:
        // Syrup places have no offset, so a missing entry would not turn negative; it is answered
        // here, without a warning.
        if (!found)
            return 0;
        break;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Product) << Q_FUNC_INFO << "Invalid upselling type";
        return 0;
    }
    if (result < 0) {
        LogFormatter(LogLevel::Warning).log(Log::Product) << Q_FUNC_INFO << "Failed computing position";
        return 0;
    }
    // Keeps the low eight bits, so 256 would come out as 0.
    return static_cast<std::uint8_t>(result & 0xff);
}

void Upsellings::activateUpselling(kio::ProductDbId id, bool active)
{
    AbstractUpsellingItem *const item = coreUpsellingFromId(static_cast<std::int32_t>(id.get()));
    // An unknown or unavailable item is skipped silently, for switching off as well as on.
    if (item && item->isAvailable())
        item->setIsActive(active);
}

} // namespace products
} // namespace bridge
