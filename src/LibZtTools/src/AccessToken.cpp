#include "AccessToken.h"

#include <QRandomGenerator>

namespace tools {

AccessToken::AccessToken()
    : m_token(static_cast<qint32>(QRandomGenerator::system()->generate() & 0x7fffffffu))
{
}

bool AccessToken::match(AccessToken const &other) const { return m_token == other.m_token; }

} // namespace tools
