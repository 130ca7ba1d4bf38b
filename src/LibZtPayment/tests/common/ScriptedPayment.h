#pragma once

#include "ScriptedProtocols.h"

#include "payment/Payment.h"

#include <QObject>

#include <functional>
#include <memory>

// The payment object on its protocols thread and the in-process simulated line, in paid vend on one general
// protocol, with the scripted protocols of the creator's test factory for both readers, the bill validator, the
// Executive changer, the CCI/CSI device and the audit device. With readers 1 only the first reader is set up.
struct ScriptedPayment
{
    explicit ScriptedPayment(Payment::PaymentGeneralProtocol protocol = Payment::GeneralProtocolMdb, int readers = 2);
    ~ScriptedPayment();

    ScriptedCashlessProtocol *reader(int index) const
    {
        return static_cast<ScriptedCashlessProtocol *>(payment->mdbCashlessProtocol(index));
    }
    ScriptedBillValidatorProtocol *bills() const
    {
        return static_cast<ScriptedBillValidatorProtocol *>(payment->mdbBillValidatorProtocol());
    }
    ScriptedExecutiveProtocol *executive() const
    {
        return static_cast<ScriptedExecutiveProtocol *>(payment->executiveChangeGiverProtocol());
    }
    ScriptedCciProtocol *cci() const { return static_cast<ScriptedCciProtocol *>(payment->cciCsiDeviceProtocol()); }
    ScriptedAuditProtocol *audit() const;

    // Runs the call on the object's thread (the protocols thread for a protocol) and waits for it, so that the
    // signals it makes a device emit reach the payment object queued, as a protocol's would.
    static void onThreadOf(QObject *object, std::function<void()> const &call);
    // The same on the protocols thread.
    void onProtocolsThread(std::function<void()> const &call) const { onThreadOf(reader(0), call); }

    std::unique_ptr<Payment> payment;
    bool ok = true;
};
