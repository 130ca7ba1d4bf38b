#pragma once

#include "payment/devices/Token.h"

#include <QByteArray>
#include <QList>

// The token lists the MDB protocols hand to the device models, built from the set-up answers of the
// simulators' built-in coin and bill lists (0 to 3). The caller owns the tokens.
namespace mdbtokens {

// Set-up answer of a changer: scaling factor, routing mask (bit n: coin type n goes to a tube), one credit
// byte per coin type.
struct ChangerSetup
{
    int scalingFactor = 1;
    quint16 routing = 0;
    QByteArray credits;
};

// Set-up answer of a bill validator: scaling factor, decimals, one credit byte per bill type.
struct ValidatorSetup
{
    int scalingFactor = 1;
    int decimals = 2;
    QByteArray credits;
};

ChangerSetup changerSetup(int listIndex);
ValidatorSetup validatorSetup(int listIndex);

// One token per coin type, as the changer protocol builds them from the set-up answer.
QList<Token *> coinTypes(ChangerSetup const &setup);
// One token per bill type, as the bill-validator protocol builds them from the set-up answer.
QList<Token *> billTypes(ValidatorSetup const &setup);

inline QList<Token *> coinTypes(int listIndex) { return coinTypes(changerSetup(listIndex)); }
inline QList<Token *> billTypes(int listIndex) { return billTypes(validatorSetup(listIndex)); }

} // namespace mdbtokens
