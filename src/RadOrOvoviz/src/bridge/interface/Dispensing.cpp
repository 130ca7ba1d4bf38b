#include "bridge/interface/Dispensing.h"

#include "bridge/products/RecipeConverter.h"
#include "bridge/utils/Reports.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include "Log.h"
#include "LogFormatter.h"

#include <limits>
#include <memory>

namespace bridge {
namespace interface {

namespace {

// The identifier of the prepared recipe and beverage, which no stored row has.
constexpr int PreparedId = std::numeric_limits<std::int32_t>::max();

// A vend runs from payment's pre-authorisation to the end of the delivery; while payment waits for the credit of
// a reserved product, that product is the one being paid for.
bool vendRuns()
{
    UserSelectionManager const *const selection = utils::currentSelectionManager();
    Payment const *const payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    return (selection && selection->isVendRunning()) || (payment && payment->isReservationActive());
}

} // namespace

Dispensing::Dispensing(QObject *parent)
    : kio::interface::Dispensing(parent)
{
}

Dispensing::~Dispensing()
{
    if (!m_prepared)
        return;
    // The selection must not keep a beverage that no longer exists.
    UserSelectionManager *const selection = utils::currentSelectionManager();
    if (selection && selection->selectedProduct() == m_prepared.data())
        selection->resetSelectedProduct();
    delete m_prepared.data();
}

void Dispensing::stopDispensing()
{
    if (Machine *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr)
        machine->stopErogation();
}

void Dispensing::prepareRecipe(kio::products::FlatRecipes::Recipe const &recipe)
{
    UserSelectionManager *const selection = utils::currentSelectionManager();
    if (!selection)
        return;
    if (vendRuns()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "A vend is running: the recipe is not prepared";
        return;
    }
    auto beverage = std::make_unique<Beverage>();
    std::unique_ptr<Recipe> converted = products::RecipeConverter::kioRecipeToCoreRecipe(recipe);
    if (!converted) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "The recipe cannot be converted:" << recipe.name;
        return;
    }
    converted->setDbId(PreparedId);
    beverage->setDbId(PreparedId);
    Recipe *const core = converted.release();
    core->setParent(beverage.get());
    beverage->setRecipe(core);
    if (!core->isValid() || !core->isValidForLayout()) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "The recipe is not valid for this machine:" << recipe.name;
        return;
    }
    selection->setSelectedProduct(beverage.get(), UserSelectionManager::RemoteSelection { false });
    if (selection->selectedProduct() != beverage.get()) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "The prepared beverage was not selected:" << recipe.name;
        return;
    }
    // The previous beverage is no longer selected; anything still holding it this turn lets go first.
    if (Beverage *const previous = m_prepared.data())
        previous->deleteLater();
    m_prepared = beverage.release();
}

} // namespace interface
} // namespace bridge
