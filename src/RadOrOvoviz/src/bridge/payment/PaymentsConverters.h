#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/payment/Payments.h"
#include "payment/protocol/common/Cme.h"

template <> struct kuvim::SecureEnumTable<payment::CmeType, kio::payment::Payments::MoneyEventType, void>
{
    using Core = payment::CmeType;
    using Kio = kio::payment::Payments::MoneyEventType;
    static constexpr EnumPair<Core, Kio> pairs[] = {
        { Core::CoinToCashBox, Kio::CoinToCashBox },
        { Core::CoinToTubes, Kio::CoinToTubes },
        { Core::ManualFillCoinToCashBox, Kio::ManualFillCoinToCashBox },
        { Core::ManualFillCoinToTubes, Kio::ManualFillCoinToTubes },
        { Core::ChangePaidOut, Kio::ChangePaidOut },
        { Core::CoinsDispensedOutsideSale, Kio::CoinsDispensedOutsideSale },
        { Core::EscrowRequested, Kio::EscrowRequested },
        { Core::VendTokenToTubes, Kio::VendTokenToTubes },
        { Core::VendTokenToCashBox, Kio::VendTokenToCashBox },
        { Core::BillStacked, Kio::BillStacked },
        { Core::BillInEscrow, Kio::BillInEscrow },
        { Core::BillReturned, Kio::BillReturned },
        { Core::CashlessSessionBegin, Kio::CashlessSessionBegin },
        { Core::CashlessSessionEnd, Kio::CashlessSessionEnd },
        { Core::CashlessRevalueApproved, Kio::CashlessRevalueApproved },
        { Core::CashlessRevalueDenied, Kio::CashlessRevalueDenied },
        { Core::CashlessVendSuccess, Kio::CashlessVendSuccess },
    };
};

namespace bridge {
namespace payment {

using MoneyEventTypeConverter = kuvim::SecureEnumConverter<::payment::CmeType, kio::payment::Payments::MoneyEventType>;

} // namespace payment
} // namespace bridge
