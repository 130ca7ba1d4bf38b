#pragma once

#include "ztsmtpclient_export.h"

#include <QString>

// An address with the name shown beside it.
class ZTSMTPCLIENT_EXPORT EmailAddress
{
public:
    explicit EmailAddress(const QString &address = QString(), const QString &name = QString());

    QString getAddress() const { return m_address; }
    QString getName() const { return m_name; }
    void setAddress(const QString &address) { m_address = address; }
    void setName(const QString &name) { m_name = name; }

    // The address as a header shows it: `"Name" <address>`, the name as an encoded word when not ASCII.
    QByteArray toHeaderValue() const;

private:
    QString m_address;
    QString m_name;
};
