#include "statistics/StatisticsInterface.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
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
    if (!statistics)
        return;
    Payment const *payment = gCoreEnv->payment();
    UserSelectionManager const *selection = gCoreEnv->userSelectionManager();
    Statistics::VendEvent vend;
    vend.product = selection ? selection->selectedProduct() : nullptr;
    if (auto *beverage = qobject_cast<Beverage *>(vend.product))
        vend.recipe = beverage->recipe();
    vend.success = event.success;
    vend.paymentDevice = event.deviceName;
    int const mode = payment ? payment->vendMode() : Payment::VendModePaid;
    vend.vendType = mode == Payment::VendModeFree ? Statistics::VendFree
        : mode == Payment::VendModeTest           ? Statistics::VendTest
                                                  : Statistics::VendPaid;
    vend.freeVendToken = mode == Payment::VendModeFreeToken;
    vend.valueToken = mode == Payment::VendModeValueToken;
    vend.price = vend.product ? qMax(0, vend.product->totalPrice()) : 0;
    vend.priceListNumber = payment ? payment->priceListNumber() : 1;
    statistics->logVendEvent(vend);
    emit statistics->notifyConnectivityVendEvent(
        { vend.success, vend.product, vend.price, vend.paymentDevice, QDateTime::currentDateTime(), vend.recipe });
}
