/*
 * Builds coin and bill tokens in two steps: a built-in list is first encoded as a set-up answer
 * with one credit byte per type, and that answer is then decoded into tokens. Scaling divides in
 * the first step and multiplies in the second, so both must use the same factor. Credit 255 is a
 * marker, not an amount, and skips the scaling in both directions.
 */
#include "MdbTokenLists.h"

namespace mdbtokens {

namespace {

// The simulators' built-in lists: values in the order of the types, then the scaling factor.
struct CoinList
{
    QList<int> values;
    int scalingFactor;
};

struct BillList
{
    QList<int> values;
    int scalingFactor;
    int decimals;
};

QList<int> withVendTokens(QList<int> values)
{
    // Eight markers after eight coins make 16 types, as many as the routing mask has bits.
    for (int i = 0; i < 8; ++i)
        values.append(255);
    return values;
}

CoinList const &coinList(int index)
{
    static QList<CoinList> const lists { { withVendTokens({ 1, 2, 5, 10, 20, 50, 100, 200 }), 1 },
        { { 5, 10, 20, 50, 100, 200 }, 1 }, { { 0, 0, 0, 10, 20, 50, 100 }, 1 },
        { withVendTokens({ 1, 2, 5, 10, 20, 50, 100, 200 }), 1 } };
    // An index out of range is clamped: -1 gives the first list and 9 the last.
    return lists.at(qBound(0, index, lists.size() - 1));
}

BillList const &billList(int index)
{
    static QList<BillList> const lists { { { 2, 5, 10 }, 100, 2 }, { { 5, 10, 20 }, 1, 2 },
        { { 2, 5, 10, 255 }, 100, 2 }, { { 2, 5, 10, 255, 255 }, 100, 2 } };
    return lists.at(qBound(0, index, lists.size() - 1));
}

} // namespace

ChangerSetup changerSetup(int listIndex)
{
    CoinList const &list = coinList(listIndex);
    ChangerSetup setup;
    setup.scalingFactor = list.scalingFactor;
    for (int type = 0; type < list.values.size(); ++type) {
        // The position in the list is the bit in the mask. The list 0, 0, 0, 10, 20, 50, 100 sets
        // bits 3 to 6, which is 0x78; the markers of value 255 are routed too.
        int const value = list.values.at(type);
        // The simulated changer routes every coin but those of value 0 and 200.
        if (value != 0 && value != 200)
            setup.routing |= quint16(1u << type);
        // The changer reports its credits in units of the scaling factor.
        setup.credits.append(char(value == 255 ? 255 : value / list.scalingFactor));
    }
    return setup;
}

ValidatorSetup validatorSetup(int listIndex)
{
    BillList const &list = billList(listIndex);
    ValidatorSetup setup;
    setup.scalingFactor = list.scalingFactor;
    setup.decimals = list.decimals;
    for (int value : list.values) {
        int credit = 255;
        if (value != 255) {
            // The value is brought to the smallest unit before it is scaled: 5 with 2 decimals and
            // factor 100 becomes 100 * 5 / 100 = 5, which billTypes turns back into 500.
            credit = 1;
            for (int d = 0; d < list.decimals; ++d)
                credit *= 10;
            credit = credit * value / list.scalingFactor;
        }
        setup.credits.append(char(credit));
    }
    return setup;
}

QList<Token *> coinTypes(ChangerSetup const &setup)
{
    QList<Token *> coins;
    for (int type = 0; type < setup.credits.size(); ++type) {
        // Where char is signed, 255 would read as -1 and miss the marker test below; the cast
        // restores the range 0 to 255.
        int const credit = quint8(setup.credits.at(type));
        auto *coin = new Token;
        // A type with credit 0 is not routable even if its mask bit is set.
        bool const routed = credit != 0 && (setup.routing & (1u << type)) != 0;
        if (credit == 255) {
            coin->setTokenType(Token::TokenTypeVendToken);
            coin->setValue(0);
            coin->setLine(type);
        } else {
            coin->setTokenType(Token::TokenTypeCoin);
            coin->setValue(credit * setup.scalingFactor);
            // An unused type still gets a token, so the position in the result remains the coin
            // type; it is just not accepted.
            coin->setAccepted(credit != 0);
            coin->setAcceptedExactChange(credit != 0);
        }
        coin->setRoutable(routed);
        coins.append(coin);
    }
    return coins;
}

QList<Token *> billTypes(ValidatorSetup const &setup)
{
    QList<Token *> bills;
    for (int type = 0; type < setup.credits.size(); ++type) {
        // Unlike for coins, the line is set on each bill token, and 255 stands for a coupon with
        // no value of its own.
        int const credit = quint8(setup.credits.at(type));
        auto *bill = new Token;
        bill->setLine(type);
        if (credit == 255) {
            bill->setTokenType(Token::TokenTypeCoupon);
            bill->setValue(0);
        } else {
            bill->setTokenType(Token::TokenTypeBill);
            bill->setValue(credit * setup.scalingFactor);
        }
        // Without a recycler no bill is routed.
        bill->setRoutable(false);
        bills.append(bill);
    }
    return bills;
}

} // namespace mdbtokens
