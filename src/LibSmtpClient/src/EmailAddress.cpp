/*
 * Holds an address with its display name and renders both for a header; without a name, only the
 * bracketed address remains.
 */
#include "EmailAddress.h"

#include "MimePart.h"

EmailAddress::EmailAddress(const QString &address, const QString &name)
    : m_address(address)
    , m_name(name)
{
}

QByteArray EmailAddress::toHeaderValue() const
{
    const QByteArray address = "<" + m_address.toUtf8() + ">";
    if (m_name.isEmpty())
        return address;
    return MimePart::encodeHeaderPhrase(m_name) + " " + address;
}
