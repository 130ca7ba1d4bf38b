#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace payment {

// The kind of a money event a payment protocol reports.
enum class CmeType : qint32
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
    CashlessVendSuccess = 16,
};

// One money event of a payment peripheral.
struct Cme
{
    CmeType type = CmeType::CoinToCashBox;
    // The cashless reader's index for cashless events, else 0.
    qint32 sourceDeviceIndex = 0;
    qint32 quantity = 0;
    // The coin or bill type, or the cashless key id; -1 when none.
    qint32 tokenIndex = -1;
    // Coin or bill value, credit, revalue amount or vend price.
    qint32 amount = 0;
    // The count of that coin or bill type after the event; 0 for cashless events.
    qint32 tokenCount = 0;
};

} // namespace payment

Q_DECLARE_METATYPE(payment::Cme)
