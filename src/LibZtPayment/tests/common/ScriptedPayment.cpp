/*
 * Builds a Payment whose protocols are scripted ones and takes it down again. The constructor
 * installs the factories, sets up each device on the in-process simulator and then selects the
 * general protocol. The outcome of these steps gathers in ok, which a test should check before it
 * uses the accessors.
 */
#include "ScriptedPayment.h"

#include "payment/PaymentCreator.h"
#include "payment/devices/AuditDevice.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"

#include "HardwareInterface.h"

#include <QThread>

namespace {

void scriptProtocols()
{
    // Each cast relies on the creator handing a factory the device class that belongs to its
    // protocol type.
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeMdbCashless, [](AbstractPaymentDevice *device) {
        return new ScriptedCashlessProtocol(*static_cast<CashlessDevice *>(device));
    });
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeMdbBillValidator, [](AbstractPaymentDevice *device) {
        return new ScriptedBillValidatorProtocol(*static_cast<BillValidatorDevice *>(device));
    });
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeExecutiveChangeGiver, [](AbstractPaymentDevice *device) {
        return new ScriptedExecutiveProtocol(*static_cast<ExecutiveChangeGiverDevice *>(device));
    });
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeCciCsi,
        [](AbstractPaymentDevice *device) { return new ScriptedCciProtocol(*static_cast<CciCsiDevice *>(device)); });
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeMdbAudit,
        [](AbstractPaymentDevice *device) { return new ScriptedAuditProtocol(*static_cast<AuditDevice *>(device)); });
}

} // namespace

ScriptedPayment::ScriptedPayment(Payment::PaymentGeneralProtocol protocol, int readers)
{
    // The factories must be in place before setup, or the protocols would not be the scripted
    // classes that the accessors cast to.
    scriptProtocols();
    payment.reset(new Payment);
    for (auto const &type :
        { std::make_pair(Payment::ProtocolTypeMdbCashless, 0), std::make_pair(Payment::ProtocolTypeMdbCashless, 1),
            std::make_pair(Payment::ProtocolTypeMdbBillValidator, 0), std::make_pair(Payment::ProtocolTypeMdbAudit, 0),
            std::make_pair(Payment::ProtocolTypeExecutiveChangeGiver, 0),
            std::make_pair(Payment::ProtocolTypeCciCsi, 0) }) {
        // With readers 1, index 0 is set up and index 1 is skipped.
        if (type.first == Payment::ProtocolTypeMdbCashless && type.second >= readers)
            continue;
        // The call stands left of the && so that the remaining devices are still set up after one
        // has failed.
        ok = payment->setup(HardwareInterface::TypeInProcessSimulator, QString(), type.first, type.second) && ok;
    }
    payment->setFreeVend(false);
    ok = payment->setGeneralProtocol(protocol) && ok;
    payment->billValidatorDevice()->setDecimals(2);
    // Both flags start out true, so the one that does not match the chosen general protocol has to
    // be turned off.
    executive()->operational = protocol == Payment::GeneralProtocolExe;
    cci()->operational = protocol == Payment::GeneralProtocolCciCsi;
}

ScriptedPayment::~ScriptedPayment()
{
    for (AbstractPaymentDevice *device : payment->devices())
        device->setOperational(false);
    // The payment goes first, while the scripted factories are still installed; the creator is
    // then reset for the next test.
    payment.reset();
    PaymentCreator::resetProtocolFactories();
}

ScriptedAuditProtocol *ScriptedPayment::audit() const
{
    for (Payment::PaymentDeviceChain const &chain : payment->chains()) {
        if (chain.protocol->protocolType() == Payment::ProtocolTypeMdbAudit)
            return static_cast<ScriptedAuditProtocol *>(chain.protocol);
    }
    // Null when no chain runs the audit protocol, for example after its setup failed.
    return nullptr;
}

void ScriptedPayment::onThreadOf(QObject *object, std::function<void()> const &call)
{
    // A blocking queued call to the current thread would deadlock, so there the call is made
    // directly. Otherwise the object's thread must be running its event loop.
    if (object->thread() == QThread::currentThread())
        call();
    else
        QMetaObject::invokeMethod(object, call, Qt::BlockingQueuedConnection);
}
