/*
 * Declares the payment side of the bridge as overrides of the kio interface, with no data member
 * of its own: answers are read from the core payment object or the configuration at the time of
 * the call. Core types appear only by pointer or reference, so users of this header do not pull in
 * the core's payment headers. The two slots receive core signals connected in the constructor.
 */
#pragma once

#include "kio/payment/Payments.h"
#include "ztbridge_export.h"

class AbstractPaymentDevice;

namespace payment {
// Declared in the global payment namespace, which is why the slot below writes ::payment::Cme:
// inside bridge::payment a plain payment:: would find the bridge's own namespace.
struct Cme;
} // namespace payment

namespace bridge {
namespace payment {

// The payment object's credit, vend modes, devices and protocol, free-vend codes, the external vend answer and
// the money events of the payment peripherals.
class ZTBRIDGE_EXPORT Payments : public kio::payment::Payments
{
    Q_OBJECT

public:
    explicit Payments(QObject *parent);

    Payment payment() const override;
    std::int32_t totalCredit() const override;
    void authorizeExternalVend() override;
    std::int32_t priceListNumber() const override;
    bool deliveryInProgress() const override;
    void setOrderNumber(QString const &orderNumber) override;
    void cancelVendRequest() override;
    bool isReservationActive() const override;
    bool freeVend() const override;
    bool freeVendSingleVend() const override;
    bool freeVendToken() const override;
    void setFreevendMode(FreeVendStatus const &status) override;
    bool tokenVend() const override;
    std::int32_t credit() const override;
    bool showCredit() const override;
    bool exactChangeMode() const override;
    bool displayCustomizationPrice() const override;
    bool canPay(std::int32_t amount) const override;
    Settings settings() const override;
    bool processFreeVendCode(QString const &code) const override;
    void sendSelectionDenied() const override;
    std::vector<GeneralProtocol> availableGeneralProtocols() const override;
    GeneralProtocol getGeneralProtocolFromProtocol(Protocol const &protocol) const override;

private slots:
    void onReservationTimeActiveChanged() const override;
    void onPaymentMoneyEvent(const ::payment::Cme &event);

private:
    Payment::BasicPayment basicPaymentFromPaymentDevice(AbstractPaymentDevice const *device) const;
};

} // namespace payment
} // namespace bridge
