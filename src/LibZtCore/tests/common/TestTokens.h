#pragma once

#include "payment/devices/Token.h"

// A token as the payment settings list it: type, value, line and whether change may route it.
inline Token *makeToken(Token::TokenType type, int value, int line, bool routable = true, QObject *parent = nullptr)
{
    auto *token = new Token(parent);
    token->setTokenType(type);
    token->setValue(value);
    token->setLine(line);
    token->setRoutable(routable);
    return token;
}
