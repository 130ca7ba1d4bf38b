/*
 * Keeps a product's prices in a flat list and finds them by linear search over five keys: payment
 * type, user group, price list, time band and product type. Reading lookups may pass ALL values,
 * while writes and removals compare the keys exactly. Edits can be made directly or collected as
 * candidates, which stay invisible to lookups until they are merged. In every search the first
 * match wins, so list order matters if two entries share the same keys.
 */
#include "product/BeveragePrice.h"

#include "LogFormatter.h"
#include "payment/Payment.h"

namespace {

// A new entry, not stored yet.
BeveragePrice::Price makePrice(BeveragePrice::Price::PaymentType paymentType, int userGroup, int priceList,
    int timeBand, int price, int executiveLine, int appliedProductType)
{
    BeveragePrice::Price entry;
    entry.paymentType = paymentType;
    entry.userGroup = userGroup;
    entry.priceList = priceList;
    entry.timesBand = timeBand;
    // The conversion is unchecked: a price of -1 would become 4294967295, so callers have to pass
    // a non-negative amount.
    entry.price = static_cast<quint32>(price);
    // Only 8 bits are kept, so the line must lie within 0 to 255; 256 would be stored as 0.
    entry.executiveLine = static_cast<quint8>(executiveLine);
    entry.appliedProductType = appliedProductType;
    return entry;
}

} // namespace

// The signature is passed in because Q_FUNC_INFO used here would name this helper instead of the
// accessor that was called.
bool BeveragePrice::checkIndex(int index, char const *signature, char const *text) const
{
    if (isValidIndex(index))
        return true;
    LogFormatter(LogLevel::Error).log(Log::Beverage) << signature << text;
    return false;
}

unsigned int BeveragePrice::price(int index)
{
    // The error value is 4294967295, not 0, because 0 is a possible price.
    return checkIndex(index, Q_FUNC_INFO) ? m_prices.at(index).price : static_cast<unsigned int>(-1);
}

int BeveragePrice::paymentType(int index)
{
    // The fallback 0 is also the value of Coin, so check the index against count() when the
    // difference matters.
    return checkIndex(index, Q_FUNC_INFO) ? m_prices.at(index).paymentType : 0;
}

int BeveragePrice::userGroup(int index) { return checkIndex(index, Q_FUNC_INFO) ? m_prices.at(index).userGroup : 0; }

quint8 BeveragePrice::executiveLine(int index)
{
    return checkIndex(index, Q_FUNC_INFO) ? m_prices.at(index).executiveLine : quint8(0);
}

// A bad index gives 0, while an entry not stored yet holds -1 and comes out as 4294967295.
unsigned int BeveragePrice::dbId(int index)
{
    return checkIndex(index, Q_FUNC_INFO, ": Error invalid price index")
        ? static_cast<unsigned int>(m_prices.at(index).dbId)
        : 0;
}

int BeveragePrice::timesBand(int index) { return checkIndex(index, Q_FUNC_INFO) ? m_prices.at(index).timesBand : 0; }

int BeveragePrice::priceList(int index) { return checkIndex(index, Q_FUNC_INFO) ? m_prices.at(index).priceList : 0; }

// Returns -1 for a bad index, which is also the product type of an entry that was never assigned
// one.
int BeveragePrice::appliedProductType(int index)
{
    if (isValidIndex(index))
        return m_prices.at(index).appliedProductType;
    LogFormatter(LogLevel::Error).log(Log::Beverage) << Q_FUNC_INFO << ": Error invalid index" << index;
    return -1;
}

const BeveragePrice::Price BeveragePrice::priceItemForParameters(Price::PaymentType paymentType, int userGroup,
    int priceList, int timeBand, int appliedProductType, bool *found) const
{
    // Cleared first, so the flag is also right when the parameters are rejected or nothing
    // matches.
    if (found)
        *found = false;
    if (validatePriceParameters(paymentType, userGroup, priceList, timeBand, true)) {
        // No ranking: the earliest matching entry wins, also through an ALL value.
        for (Price const &entry : m_prices) {
            // For example, with Coin entries for band 1 at 120 and band 2 at 90, otherwise with
            // equal keys, a query with TimeBandAll returns 120 because that entry comes first.
            if (priceMatchesParameters(entry, paymentType, userGroup, priceList, timeBand, appliedProductType, true)) {
                if (found)
                    *found = true;
                return entry;
            }
        }
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Beverage) << Q_FUNC_INFO << "Invalid parameters !";
    }
    Price defaultEntry;
    defaultEntry.appliedProductType = appliedProductType;
    return defaultEntry;
}

unsigned int BeveragePrice::price(
    Price::PaymentType paymentType, int userGroup, int priceList, int timeBand, int appliedProductType) const
{
    return priceItemForParameters(paymentType, userGroup, priceList, timeBand, appliedProductType).price;
}

int BeveragePrice::indexOfPriceInList(
    Price::PaymentType paymentType, int userGroup, int priceList, int timeBand, int appliedProductType) const
{
    for (int i = 0; i < m_prices.size(); ++i) {
        // ALL values are not wildcards here, so a write or removal cannot hit an entry that merely
        // resembles the requested keys.
        if (priceMatchesParameters(
                m_prices.at(i), paymentType, userGroup, priceList, timeBand, appliedProductType, false))
            return i;
    }
    return -1;
}

bool BeveragePrice::setOrAddPrice(Price::PaymentType paymentType, int userGroup, int priceList, int timeBand, int price,
    int executiveLine, int appliedProductType)
{
    // Rejecting ALL values keeps them out of the table, where they would be stored as ordinary
    // numbers and not match specific queries.
    if (!validatePriceParameters(paymentType, userGroup, priceList, timeBand, false)) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Invalid parameters !";
        return false;
    }
    // Looking up first keeps one entry per key set: setting 100 and then 120 for the same keys
    // leaves a single entry at 120.
    int const index = indexOfPriceInList(paymentType, userGroup, priceList, timeBand, appliedProductType);
    if (index >= 0)
        return setPrice(index, price, executiveLine);
    m_prices.append(makePrice(paymentType, userGroup, priceList, timeBand, price, executiveLine, appliedProductType));
    return true;
}

bool BeveragePrice::setPrice(int index, int price, int executiveLine)
{
    if (!isValidIndex(index)) {
        LogFormatter(LogLevel::Debug).log(Log::Beverage) << Q_FUNC_INFO << ": Error not valid priceListNumber";
        return false;
    }
    // Only price and line change; the keys and the database id stay, so the entry still refers to
    // its stored record.
    Price &entry = m_prices[index];
    entry.price = static_cast<quint32>(price);
    entry.executiveLine = static_cast<quint8>(executiveLine);
    return true;
}

// Adds the entry as it is, without a key or duplicate check. A second entry with the same keys
// would stay hidden behind the first.
void BeveragePrice::appendPriceList(Price const &price) { m_prices.append(price); }

void BeveragePrice::appendModifyPrice(int price, int executiveLine, Price::PaymentType paymentType, int userGroup,
    int priceList, int timeBand, int appliedProductType)
{
    m_candidates.append(
        makePrice(paymentType, userGroup, priceList, timeBand, price, executiveLine, appliedProductType));
}

// Later candidates override earlier ones with the same keys: the first is appended, the next finds
// and updates it. The candidates are kept afterwards, so call clearCandidates before collecting a
// new set. False means there was nothing to merge.
bool BeveragePrice::mergeModifyWithList()
{
    if (m_candidates.isEmpty())
        return false;
    for (Price const &candidate : qAsConst(m_candidates)) {
        int const index = indexOfPriceInList(candidate.paymentType, candidate.userGroup, candidate.priceList,
            candidate.timesBand, candidate.appliedProductType);
        if (index >= 0) {
            setPrice(index, static_cast<int>(candidate.price), candidate.executiveLine);
        } else {
            Price entry = candidate;
            entry.dbId = -1;
            m_prices.append(entry);
        }
    }
    return true;
}

int BeveragePrice::removePrice(
    Price::PaymentType paymentType, int userGroup, int priceList, int timeBand, int appliedProductType)
{
    int const index = indexOfPriceInList(paymentType, userGroup, priceList, timeBand, appliedProductType);
    if (index < 0)
        return -1;
    // Entries behind the removed one move down by one, so indexes obtained earlier are no longer
    // valid. The result is also -1 for an entry that was never stored.
    return m_prices.takeAt(index).dbId;
}

BeveragePrice::Price *BeveragePrice::priceAtIndex(int index)
{
    if (!isValidIndex(index))
        return nullptr;
    // Points into the list, so use it before entries are added or removed. Writes through it
    // bypass the key checks.
    return &m_prices[index];
}

// Scales the entries but not the candidates. Fractions are cut off, not rounded: 100 with a factor
// of 0.7f gives 69, as the float is slightly below 0.7. Repeated calls compound, each starting
// from the already truncated price.
void BeveragePrice::applyPriceFactor(float factor)
{
    for (Price &entry : m_prices)
        entry.price = static_cast<quint32>(static_cast<double>(entry.price) * static_cast<double>(factor));
}

// Takes the payment type as int so that values outside the enum, such as the -1 from
// deviceNameToPaymentType, can be rejected. With allowAll the user group may be 0 to 5, without it
// 0 to 4. The product type is not checked, and only the first bad value is logged.
bool BeveragePrice::validatePriceParameters(int paymentType, int userGroup, int priceList, int timeBand, bool allowAll)
{
    char const *message = nullptr;
    int value = 0;
    if (paymentType < Price::Coin || paymentType > Price::Executive) {
        message = "Invalid payment type";
        value = paymentType;
    } else if (userGroup < 0 || userGroup > (allowAll ? UserGroupAll : UserGroupAll - 1)) {
        message = "Invalid user group";
        value = userGroup;
    } else if (priceList < 0 || priceList > (allowAll ? PriceListAll : PriceListAll - 1)) {
        message = "Invalid price list";
        value = priceList;
    } else if (timeBand < 0 || timeBand > (allowAll ? TimeBandAll : TimeBandAll - 1)) {
        message = "Invalid time band";
        value = timeBand;
    }
    if (!message)
        return true;
    LogFormatter(LogLevel::Error).log(Log::Beverage) << Q_FUNC_INFO << message << value;
    return false;
}

bool BeveragePrice::priceMatchesParameters(Price const &price, int paymentType, int userGroup, int priceList,
    int timeBand, int appliedProductType, bool allowAll)
{
    // The wildcard works from the query side only: asking for group 5 matches an entry of group 2,
    // but an entry holding 5 would not match a query for 2. Payment type and product type have to
    // be equal in either mode.
    return price.paymentType == paymentType && (price.userGroup == userGroup || (allowAll && userGroup == UserGroupAll))
        && (price.priceList == priceList || (allowAll && priceList == PriceListAll))
        && (price.timesBand == timeBand || (allowAll && timeBand == TimeBandAll))
        && price.appliedProductType == appliedProductType;
}

BeveragePrice::Price::PaymentType BeveragePrice::deviceNameToPaymentType(QString deviceName)
{
    if (deviceName == Payment::coinDeviceName)
        return Price::Coin;
    if (deviceName == Payment::cashless1DeviceName)
        return Price::CashLess1;
    if (deviceName == Payment::cashless2DeviceName)
        return Price::CashLess2;
    if (deviceName == Payment::billAcceptorDeviceName) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << "Bill acceptor is not handled as a Payment type for Beverage prices";
    } else {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Unknown device name :" << deviceName;
    }
    // The enum has int as its fixed underlying type, so -1 is a legal value although no enumerator
    // has it. Callers have to test for it; validatePriceParameters refuses it too.
    return static_cast<Price::PaymentType>(-1);
}
