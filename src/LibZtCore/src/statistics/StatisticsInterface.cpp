/*
 * Completes each machine or payment event with the state of the running objects and hands it to
 * the statistics object of the current machine. A vend takes the longest path: the product is
 * picked from what the machine and the managers recorded, payment gives the vend type and device,
 * connectivity is told, the recorded products are released, and then the record is logged. Payment
 * and telemetry events go almost straight on, while infusion times leave as a signal. The products
 * have to be read before they are released.
 */
#include "statistics/StatisticsInterface.h"

#include "LogFormatter.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "payment/devices/AbstractPaymentDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <QDateTime>
#include <QPointer>

namespace statisticsinterface {

Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

// The cash operations a payment event may carry: one bit each, from 2 to 8388608.
bool isCashOperation(int type) { return type >= 0x2 && type <= 0x800000 && (type & (type - 1)) == 0; }

// The first beverage of the configuration dispensing a recipe of that database id.
Beverage *beverageOfRecipe(Recipe const *recipe)
{
    Configuration const *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration || !recipe)
        return nullptr;
    for (Beverage *beverage : configuration->beverages()) {
        // Matched by id and not by address, since the dispensed recipe may be a copy. Null entries
        // and beverages without a recipe are passed over.
        Recipe const *own = beverage ? beverage->recipe() : nullptr;
        if (own && own->dbId() == recipe->dbId())
            return beverage;
    }
    return nullptr;
}

} // namespace statisticsinterface

Statistics::VendType StatisticsInterface::vendTypeFromPaymentMode(int vendMode)
{
    switch (vendMode) {
    // Token vends count as paid. What sets them apart is kept in the record's valueToken and
    // freeVendToken flags, which later also select the token device name.
    case Payment::VendModePaid:
    case Payment::VendModeFreeToken:
    case Payment::VendModeValueToken:
        return Statistics::VendPaid;
    case Payment::VendModeFree:
        return Statistics::VendFree;
    case Payment::VendModeTest:
        return Statistics::VendTest;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Invalid vend mode !";
        return Statistics::VendPaid;
    }
}

Statistics::VendType StatisticsInterface::vendTypeFromPaymentMode() const
{
    Payment const *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    return vendTypeFromPaymentMode(payment ? payment->vendMode() : int(Payment::VendModePaid));
}

// Runs in a fixed order: take hold of the products, choose the one sold, work out type, price and
// device, notify connectivity, release the recorded products, log the record. An event for which
// no product is found ends with a Warning and leaves the recorded products as they are.
void StatisticsInterface::onVendEvent(Payment::VendEvent paymentVendEvent)
{
    Machine *machine = statisticsinterface::currentMachine();
    if (!machine)
        return;
    Statistics *statistics = machine->statistics();
    Payment const *payment = gCoreEnv->payment();
    UserSelectionManager *selection = gCoreEnv->userSelectionManager();
    ErogationManager *erogation = machine->erogationManager();
    MultiMachines::SlaveMachinesManager const *slaves = machine->slaveMachinesManager();
    CoffeeToGoMachine::CoffeeToGoManager const *coffeeToGoManager = machine->coffeeToGoManager();
    int const vendMode = payment ? payment->vendMode() : int(Payment::VendModePaid);

    Statistics::VendEvent vendEvent;
    QPointer<Beverage> const beverage = erogation->currentBeverage();
    QPointer<Recipe const> const recipe = erogation->currentRecipe();
    QPointer<SpecialProduct> const special = erogation->dispensedSpecialProduct();
    QPointer<Snack> const coldProduct = slaves ? slaves->currentColdProduct() : nullptr;
    QPointer<CoffeeToGoProduct> const coffeeToGo = coffeeToGoManager ? coffeeToGoManager->currentProduct() : nullptr;

    // A recorded promotion wins over the recorded product, so the vend is logged under the
    // promotion when both are set.
    QPointer<Product> candidate
        = machine->lastErogatedPromotion() ? machine->lastErogatedPromotion() : machine->lastErogatedProduct();
    Beverage const *selected = selection ? selection->selectedBeverage() : nullptr;
    // For a selection with several products the sale belongs to the beverage being dispensed.
    // Without one the candidate becomes null, which leads to the test branch below.
    if (selected && selected->hasMultipleProducts())
        candidate = beverage ? beverage.data() : nullptr;

    if (candidate) {
        vendEvent.vendType = vendTypeFromPaymentMode(vendMode);
        vendEvent.valueToken = vendMode == Payment::VendModeValueToken;
        vendEvent.freeVendToken = vendMode == Payment::VendModeFreeToken;
    } else {
        // Nothing sold: a test dispensing of a recipe or of a special, cold or coffee-to-go product.
        if (!recipe && !special && !coldProduct && !coffeeToGo) {
            LogFormatter(LogLevel::Warning).log(Log::Statistics)
                << Q_FUNC_INFO
                << "Got a vend event, but beverage and recipe are NULL, a special product is NULL or a cold product "
                   "is NULL or a CoffeeToGo product is NULL";
            return;
        }
        // These tests are not exclusive, and the last one that holds decides: coffee-to-go before
        // cold, cold before special, special before the recipe's beverage. With a beverage found
        // for the recipe and a cold product also set, the cold product is logged.
        if (recipe) {
            candidate = statisticsinterface::beverageOfRecipe(recipe);
            if (!candidate) {
                LogFormatter(LogLevel::Warning).log(Log::Statistics)
                    << Q_FUNC_INFO << "No beverage found for test recipe, won't log !";
                return;
            }
        }
        if (special)
            candidate = special.data();
        if (coldProduct)
            candidate = coldProduct.data();
        if (coffeeToGo)
            candidate = coffeeToGo.data();
        vendEvent.vendType = Statistics::VendTest;
    }
    Product *product = candidate.data();
    int const totalPrice = product->totalPrice();

    AbstractPaymentDevice const *device = payment ? payment->primaryVendDevice() : nullptr;
    if (device && device->type() == PaymentDevice::TypeCashless && vendEvent.vendType != Statistics::VendTest) {
        // A reader that told no approved amount gave no discount: it is meaningful only after its approval.
        auto const *reader = qobject_cast<CashlessDevice const *>(device);
        int const approved = reader ? reader->approvedVendAmount.load() : 0;
        // With a price of 100 and 80 approved the discount is 20; with 120 approved it is -20.
        // When either figure is zero or less the field keeps its initial value.
        if (totalPrice > 0 && approved > 0)
            vendEvent.cashlessDiscountAmount = totalPrice - approved;
    }
    LogFormatter(LogLevel::Debug).log(Log::Payment).noquote()
        << QStringLiteral("vendEvent.cashlessDiscountAmount : %1").arg(vendEvent.cashlessDiscountAmount);

    vendEvent.product = product;
    // Other product types get neither recipe nor upsellings, even if the dispensing manager still
    // holds some from a beverage.
    if (product->productType() == Product::BeverageType || product->productType() == Product::PromotionType) {
        vendEvent.recipe = recipe.data();
        if (beverage && !beverage->activeUpsellings().isEmpty())
            vendEvent.upsellings = beverage->activeUpsellings();
    }
    vendEvent.price = qMax(0, totalPrice);
    vendEvent.success = paymentVendEvent.success;
    vendEvent.countIfFailed = payment && payment->immediateChange();
    vendEvent.priceListNumber = payment ? payment->priceListNumber() : 0;
    // Only a paid vend names a device. A token comes first, even when a reader is the primary
    // device; with neither token nor device the coin device is named. Free and test vends leave
    // the field untouched.
    if (vendEvent.vendType == Statistics::VendPaid) {
        if (vendEvent.valueToken || vendEvent.freeVendToken)
            vendEvent.paymentDevice = Payment::tokenDeviceName;
        else if (device)
            vendEvent.paymentDevice = device->deviceName;
        else
            vendEvent.paymentDevice = Payment::coinDeviceName;
    }

    // Sent before the release below, so a directly connected receiver still finds the products
    // recorded in the machine. The time is that of this call.
    emit statistics->notifyConnectivityVendEvent({ vendEvent.success, vendEvent.product, vendEvent.price,
        vendEvent.paymentDevice, QDateTime::currentDateTime(), vendEvent.recipe });
    // The recipe copies released here are deleted later: the record's recipe stays valid for the hub.
    resetProducts(machine, selection);
    statistics->logVendEvent(vendEvent);
}

// Clears what the next vend event would otherwise pick up again. For a jug of three cycles the
// products are kept while the jug count is 1 or 2 and released at 3; a stop by the user releases
// them at any count. With a null argument nothing is released.
void StatisticsInterface::resetProducts(Machine *machine, UserSelectionManager *userSelectionManager)
{
    if (!machine || !userSelectionManager)
        return;
    ErogationManager *erogation = machine->erogationManager();
    Beverage const *selected = userSelectionManager->selectedBeverage();
    // Between the cycles of a jug the products stay recorded for the next cycle.
    if (userSelectionManager->isJugBeverage() && selected
        && userSelectionManager->jugCount() < selected->currentNumberOfCycles() && !erogation->isStoppedByUser())
        return;
    machine->clearLastErogatedProduct();
    // A promotion left behind would win over the product of the next vend event.
    if (machine->lastErogatedPromotion())
        machine->clearLastErogatedPromotion();
    // These are candidates for a test dispensing: a product left set would be logged in place of
    // the next test's recipe.
    erogation->clearDispensedSpecialProduct();
    erogation->cleanRecipeCopies();
    if (MultiMachines::SlaveMachinesManager *slaves = machine->slaveMachinesManager())
        slaves->clearCurrentColdProduct();
    if (CoffeeToGoMachine::CoffeeToGoManager *coffeeToGo = machine->coffeeToGoManager())
        coffeeToGo->clearCurrentProduct();
}

void StatisticsInterface::onPaymentEvent(Payment::PaymentEvent paymentEvent)
{
    Machine *machine = statisticsinterface::currentMachine();
    if (!machine)
        return;
    // An event carries one operation: 4 passes because 4 & 3 is 0, 6 is refused because 6 & 5 is
    // 4, and 1 lies below the range.
    if (!statisticsinterface::isCashOperation(paymentEvent.type)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics).noquote()
            << Q_FUNC_INFO << QStringLiteral(": Invalid event type %1").arg(paymentEvent.type);
        return;
    }
    // The money moved whether or not a recipe is dispensed: snack and coffee-to-go sales have none.
    if (paymentEvent.type == Payment::PaymentEventVendPaid && !machine->erogationManager()->currentRecipe())
        LogFormatter(LogLevel::Debug).log(Log::Statistics)
            << Q_FUNC_INFO << "Cashless vend recorded while no recipe is dispensed";
    machine->statistics()->logCashEvent(
        { paymentEvent.type, paymentEvent.deviceName, static_cast<quint32>(paymentEvent.amount) });
}

void StatisticsInterface::onTelemetryEvent(
    QString const &eventName, bool bActive, QString const &userData1, QString const &userData2)
{
    QString text = QStringLiteral("Got event %1, active %2").arg(eventName).arg(bActive ? 1 : 0);
    if (!userData1.isEmpty())
        text += QStringLiteral(", user data %1").arg(userData1);
    if (!userData2.isEmpty())
        text += QStringLiteral(", user data %1").arg(userData2);
    LogFormatter(LogLevel::Debug).log(Log::Statistics).noquote() << text;
    if (Machine *machine = statisticsinterface::currentMachine())
        machine->statistics()->logTelemetryEvent({ eventName, bActive, false, userData1, userData2 });
}

void StatisticsInterface::onInfusionTimeEvent(int itemNumber, int time)
{
    LogFormatter(LogLevel::Debug).log(Log::Statistics).noquote()
        << QStringLiteral("Got infusion time event item number %1, recorded infusion time %2")
               .arg(itemNumber)
               .arg(time);
    // The time is not logged as a record here: it leaves through the signal alone, and without a
    // machine it is just traced.
    if (Machine *machine = statisticsinterface::currentMachine())
        emit machine->statistics()->notifyConnectivityInfusionTimeEvent({ itemNumber, time });
}
