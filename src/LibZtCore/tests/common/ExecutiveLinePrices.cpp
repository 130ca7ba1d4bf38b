#include "ExecutiveLinePrices.h"

#include "payment/PaymentCreator.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"

#include "HardwareInterface.h"

ExecutiveLinePrices *ExecutiveLinePrices::install(Payment *payment)
{
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeExecutiveChangeGiver, [](AbstractPaymentDevice *device) {
        return new ExecutiveLinePrices(*static_cast<ExecutiveChangeGiverDevice *>(device));
    });
    bool const ok = payment->setup(
        HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeExecutiveChangeGiver, 0);
    PaymentCreator::resetProtocolFactories();
    return ok ? static_cast<ExecutiveLinePrices *>(payment->executiveChangeGiverProtocol()) : nullptr;
}
