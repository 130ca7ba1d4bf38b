#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The price table of one product, or the machine's global table: one entry per payment type, user group,
// price list, time band and product type, plus candidate entries that are merged in on demand.
class ZTCORE_EXPORT BeveragePrice
{
public:
    struct Price
    {
        // The numbering of the payment settings' payment types.
        enum PaymentType : int
        {
            Coin = 0,
            CashLess1 = 1,
            CashLess2 = 2,
            Executive = 3
        };

        qint32 dbId = -1;
        PaymentType paymentType = Coin;
        int userGroup = 0;
        int priceList = 0;
        int timesBand = 0;
        quint32 price = 0;
        quint8 executiveLine = 1;
        int appliedProductType = -1;
    };

    // The ALL values: accepted in lookups only, where they match any stored value.
    static constexpr int UserGroupAll = 5;
    static constexpr int PriceListAll = 4;
    static constexpr int TimeBandAll = 4;

    // Fields of the entry at the index; a bad index logs and answers the error value.
    unsigned int price(int index);
    int paymentType(int index);
    int userGroup(int index);
    quint8 executiveLine(int index);
    unsigned int dbId(int index);
    int timesBand(int index);
    int priceList(int index);
    int appliedProductType(int index);

    // The first entry matching the keys, ALL values allowed; otherwise the default entry.
    const Price priceItemForParameters(Price::PaymentType paymentType, int userGroup, int priceList, int timeBand,
        int appliedProductType, bool *found = nullptr) const;
    unsigned int price(
        Price::PaymentType paymentType, int userGroup, int priceList, int timeBand, int appliedProductType) const;
    // The first exactly matching entry, or -1.
    int indexOfPriceInList(
        Price::PaymentType paymentType, int userGroup, int priceList, int timeBand, int appliedProductType) const;
    bool setOrAddPrice(Price::PaymentType paymentType, int userGroup, int priceList, int timeBand, int price,
        int executiveLine, int appliedProductType);
    bool setPrice(int index, int price, int executiveLine);
    void appendPriceList(Price const &price);
    void appendModifyPrice(int price, int executiveLine, Price::PaymentType paymentType, int userGroup, int priceList,
        int timeBand, int appliedProductType);
    bool mergeModifyWithList();
    // The removed entry's database id, or -1 when nothing matched.
    int removePrice(Price::PaymentType paymentType, int userGroup, int priceList, int timeBand, int appliedProductType);
    Price *priceAtIndex(int index);
    void applyPriceFactor(float factor);
    void clear() { m_prices.clear(); }
    void clearCandidates() { m_candidates.clear(); }
    // Gives every entry and candidate the product type they apply to.
    void setAppliedProductType(int appliedProductType)
    {
        for (Price &entry : m_prices)
            entry.appliedProductType = appliedProductType;
        for (Price &entry : m_candidates)
            entry.appliedProductType = appliedProductType;
    }

    QList<Price> const &prices() const { return m_prices; }
    QList<Price> const &candidates() const { return m_candidates; }
    int count() const { return m_prices.size(); }

    static bool validatePriceParameters(int paymentType, int userGroup, int priceList, int timeBand, bool allowAll);
    static bool priceMatchesParameters(Price const &price, int paymentType, int userGroup, int priceList, int timeBand,
        int appliedProductType, bool allowAll);
    // The payment type of an EVA-DTS device name, or -1.
    static Price::PaymentType deviceNameToPaymentType(QString deviceName);

private:
    bool isValidIndex(int index) const { return index >= 0 && index < m_prices.size(); }
    // Logs the accessor's signature and the text for an index outside the entries.
    bool checkIndex(int index, char const *signature, char const *text = ": Error invalid priceListNumber") const;

    QList<Price> m_prices;
    QList<Price> m_candidates;
};
