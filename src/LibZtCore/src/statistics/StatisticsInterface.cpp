#include "statistics/StatisticsInterface.h"

#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "payment/devices/CashlessDevice.h"
#include "product/Beverage.h"
#include "statistics/Statistics.h"
#include "userselection/UserSelectionManager.h"

#include <QDateTime>

namespace {

Statistics *hub()
{
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine ? machine->statistics() : nullptr;
}

} // namespace

void StatisticsInterface::onTelemetryEvent(
    QString const &eventName, bool bActive, QString const &userData1, QString const &userData2)
{
    if (Statistics *statistics = hub())
        statistics->logTelemetryEvent({ eventName, bActive, false, userData1, userData2 });
}

void StatisticsInterface::onInfusionTimeEvent(int productId, int infusionTime)
{
    if (Statistics *statistics = hub())
        emit statistics->notifyConnectivityInfusionTimeEvent({ productId, infusionTime });
}

void StatisticsInterface::onPaymentEvent(Payment::PaymentEvent event)
{
    Statistics *statistics = hub();
    if (!statistics)
        return;
    // A cashless vend counts only for a product being dispensed.
    if (event.type == Payment::PaymentEventVendPaid) {
        Machine *machine = gCoreEnv->machine();
        if (!machine->isErogating())
            return;
    }
    statistics->logCashEvent({ event.type, event.deviceName, quint32(event.amount) });
}

void StatisticsInterface::onVendEvent(Payment::VendEvent event)
{
    Statistics *statistics = hub();
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!statistics || !machine)
        return;
    Payment const *payment = gCoreEnv->payment();
    ErogationManager const *erogation = machine->erogationManager();
    Statistics::VendEvent vend;
    // The product dispensed last; the selection is often reset by the time payment ends the vend. A promotion
    // stands for the products it dispensed.
    vend.product = machine->lastErogatedPromotion() ? machine->lastErogatedPromotion() : machine->lastErogatedProduct();
    if (!vend.product) {
        UserSelectionManager const *selection = gCoreEnv->userSelectionManager();
        vend.product = selection ? selection->selectedProduct() : nullptr;
    }
    if (vend.product
        && (vend.product->productType() == Product::BeverageType
            || vend.product->productType() == Product::PromotionType)) {
        vend.recipe = erogation ? erogation->currentRecipe() : nullptr;
        if (!vend.recipe) {
            if (auto *beverage = qobject_cast<Beverage *>(vend.product))
                vend.recipe = beverage->recipe();
        }
        if (Beverage const *beverage = erogation ? erogation->currentBeverage() : nullptr)
            vend.upsellings = beverage->activeUpsellings();
    }
    vend.success = event.success;
    vend.countIfFailed = payment && payment->immediateChange();
    vend.paymentDevice = event.deviceName;
    int const mode = payment ? payment->vendMode() : Payment::VendModePaid;
    vend.vendType = mode == Payment::VendModeFree ? Statistics::VendFree
        : mode == Payment::VendModeTest           ? Statistics::VendTest
                                                  : Statistics::VendPaid;
    vend.freeVendToken = mode == Payment::VendModeFreeToken;
    vend.valueToken = mode == Payment::VendModeValueToken;
    int const totalPrice = vend.product ? vend.product->totalPrice() : 0;
    vend.price = qMax(0, totalPrice);
    // What a cashless reader charged below (or above) the price; a reader that told no approved amount gave none.
    auto const *cashless = payment ? qobject_cast<CashlessDevice const *>(payment->primaryVendDevice()) : nullptr;
    int const approved = cashless ? cashless->approvedVendAmount.load() : 0;
    if (approved > 0 && vend.vendType != Statistics::VendTest && totalPrice > 0)
        vend.cashlessDiscountAmount = totalPrice - approved;
    vend.priceListNumber = payment ? payment->priceListNumber() : 1;
    emit statistics->notifyConnectivityVendEvent(
        { vend.success, vend.product, vend.price, vend.paymentDevice, QDateTime::currentDateTime(), vend.recipe });
    statistics->logVendEvent(vend);
    // The promotion is told once: the next product dispensed alone is not one of its.
    machine->clearLastErogatedPromotion();
}
