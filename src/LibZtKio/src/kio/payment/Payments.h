#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace kio {
namespace payment {

// The credit and its devices, free vend, vend requests and money events. Amounts are in the currency's
// smallest unit.
class ZTKIO_EXPORT Payments : public QObject
{
    Q_OBJECT

public:
    enum class FreeVendStatus : std::int32_t
    {
        Off = 0,
        SingleVend = 1,
        FreeVend = 2
    };

    enum class Protocol : std::int32_t
    {
        None = 0,
        Mdb = 1,
        Bdv = 2,
        ExecutiveStandard = 3,
        ExecutivePriceHolding = 4,
        ExecutivePriceHoldingPriceDisplay = 5,
        ExecutiveFas = 6
    };

    enum class GeneralProtocol : std::int32_t
    {
        None = 0,
        Mdb = 1,
        Bdv = 2,
        Executive = 3
    };

    // The payment side's money-event kinds, number for number.
    enum class MoneyEventType : std::int32_t
    {
        CoinToCashBox = 0,
        CoinToTubes = 1,
        ManualFillCoinToCashBox = 2,
        ManualFillCoinToTubes = 3,
        ChangePaidOut = 4,
        CoinsDispensedOutsideSale = 5,
        EscrowRequested = 6,
        VendTokenToTubes = 7,
        VendTokenToCashBox = 8,
        BillStacked = 9,
        BillInEscrow = 10,
        BillReturned = 11,
        CashlessSessionBegin = 12,
        CashlessSessionEnd = 13,
        CashlessRevalueApproved = 14,
        CashlessRevalueDenied = 15,
        CashlessVendSuccess = 16
    };

    struct MoneyEvent
    {
        MoneyEventType type = MoneyEventType::CoinToCashBox;
        std::int32_t deviceIndex = 0;
        std::int32_t quantity = 0;
        std::int32_t tokenIndex = -1;
        std::int32_t tokenValue = 0;
        std::int32_t tokenCount = 0;
    };

    struct Payment
    {
        // One payment device.
        struct BasicPayment
        {
            struct CashInfo
            {
                struct Token
                {
                    std::int32_t value = 0;
                    std::int32_t count = 0;
                };

                std::vector<Token> tokens;
            };

            // The cashless reader's session data.
            struct CashlessInfo
            {
                std::uint8_t readerValue1 = 0;
                std::uint8_t priceListNumber = 0;
                std::uint8_t readerValue3 = 0;
            };

            std::uint8_t decimals = 0;
            std::int32_t credit = 0;
            nonstd::optional_lite::optional<CashInfo> cashInfo;
            nonstd::optional_lite::optional<CashlessInfo> cashlessInfo;
        };

        std::uint8_t decimals = 0;
        bool currencySymbolBefore = false;
        std::uint16_t currencyCode = 0;
        FreeVendStatus freeVendStatus = FreeVendStatus::Off;
        nonstd::optional_lite::optional<BasicPayment> coins;
        nonstd::optional_lite::optional<BasicPayment> bills;
        nonstd::optional_lite::optional<BasicPayment> cashless1;
        nonstd::optional_lite::optional<BasicPayment> cashless2;
        nonstd::optional_lite::optional<std::pair<QString, QString>> texts;
        nonstd::optional_lite::optional<Protocol> protocol;
    };

    struct Settings
    {
        std::uint16_t reservationTime = 0;
        bool freeVendCodeEnabled = false;
    };

    // The outcome of a payment; nothing produces it yet.
    struct PaymentResult
    {
        bool success = false;
        std::int32_t amount = 0;
    };

    explicit Payments(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Payment payment() const = 0;
    virtual std::int32_t totalCredit() const = 0;
    virtual void authorizeExternalVend() = 0;
    virtual std::int32_t priceListNumber() const = 0;
    virtual bool deliveryInProgress() const = 0;
    virtual void setOrderNumber(QString const &orderNumber) = 0;
    virtual void cancelVendRequest() = 0;
    virtual bool isReservationActive() const = 0;
    virtual bool freeVend() const = 0;
    virtual bool freeVendSingleVend() const = 0;
    virtual bool freeVendToken() const = 0;
    virtual void setFreevendMode(FreeVendStatus const &status) = 0;
    virtual bool tokenVend() const = 0;
    virtual std::int32_t credit() const = 0;
    virtual bool showCredit() const = 0;
    virtual bool exactChangeMode() const = 0;
    virtual bool displayCustomizationPrice() const = 0;
    virtual bool canPay(std::int32_t amount) const = 0;
    virtual Settings settings() const = 0;
    virtual bool processFreeVendCode(QString const &code) const = 0;
    virtual void sendSelectionDenied() const = 0;
    virtual std::vector<GeneralProtocol> availableGeneralProtocols() const = 0;
    virtual GeneralProtocol getGeneralProtocolFromProtocol(Protocol const &protocol) const = 0;

private slots:
    // Emits terminateVendRequest once the reservation is no longer active.
    virtual void onReservationTimeActiveChanged() const = 0;

signals:
    void vendModeChanged();
    void externalVendRequest();
    void priceChanged();
    void decimalsChanged(int prevDecimals, int newDecimals, bool rescalePrices);
    void currencyChanged();
    void creditChanged();
    void exactChangeModeChanged();
    void terminateVendRequest() const;
    void moneyEvent(MoneyEvent const &event);
    void protocolChanged();
    void paymentResult(PaymentResult result);
};

} // namespace payment
} // namespace kio
