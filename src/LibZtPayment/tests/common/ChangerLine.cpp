#include "ChangerLine.h"

#include "payment/Payment.h"
#include "payment/PaymentCreator.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/protocol/mdb/PaymentProtocol_ChangeGiver.h"

#include "HardwareInterface.h"

#include <QCoreApplication>

ChangerLine::ChangerLine(int pollPeriodMs, uint maxInitRetries)
{
    worker.setObjectName(QStringLiteral("Payment protocols thread"));
    worker.start();
    creator = new PaymentCreator;
    creator->moveToThread(&worker);
    manager = creator->createInterfaceManager();
    line = qobject_cast<PaymentInterfaceSimulator *>(
        creator->createInterface(HardwareInterface::TypeInProcessSimulator));
    protocol = qobject_cast<PaymentProtocol_ChangeGiver *>(
        creator->createProtocol(Payment::ProtocolTypeMdbChangeGiver, 0, &device));
    run([&]() {
        line->open(QString());
        line->setGeneralProtocol(Payment::GeneralProtocolMdb);
        manager->setUartInterface(line);
        manager->setMdbMode(true);
        simulator = line->router().changeGiverDeviceSimulator();
        protocol->setPollPeriod(pollPeriodMs);
        protocol->setMaxInitRetries(maxInitRetries);
        protocol->setInterfaceManager(manager);
        protocol->connectToInterfaceManager();
    });
}

ChangerLine::~ChangerLine()
{
    creator->deleteCreatedObjects();
    worker.quit();
    worker.wait();
    delete creator;
    // The coin tokens the device dropped wait for deferred deletion on this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ChangerLine::start()
{
    run([this]() { protocol->start(); });
}

void ChangerLine::run(std::function<void()> const &work) { runner.run(work); }
