#pragma once

#include "ztstatistics_export.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The fixed conditions of a request extractor: column names and the values every row must match.
class ZTSTATISTICS_EXPORT EvadtsReq
{
public:
    EvadtsReq() = default;
    EvadtsReq(QString const &name1, QVariant const &value1);
    EvadtsReq(QString const &name1, QVariant const &value1, QString const &name2, QVariant const &value2);
    EvadtsReq(QString const &name1, QVariant const &value1, QString const &name2, QVariant const &value2,
        QString const &name3, QVariant const &value3);

    QVariantMap const &values() const { return m_values; }
    QVariant value(QString const &name) const { return m_values.value(name); }
    bool isEmpty() const { return m_values.isEmpty(); }

private:
    QVariantMap m_values;
};
