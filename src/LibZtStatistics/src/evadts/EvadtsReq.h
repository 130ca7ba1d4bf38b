#pragma once

#include "ztstatistics_export.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The fixed conditions of a request extractor: column names and the values every row must match, ordered by
// column name. A column given twice keeps the later value.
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
    bool contains(QString const &name) const { return m_values.contains(name); }
    bool isEmpty() const { return m_values.isEmpty(); }
    int size() const { return m_values.size(); }
    // Sets the column's value, replacing the one it had.
    void insert(QString const &name, QVariant const &value) { m_values.insert(name, value); }

    bool operator==(EvadtsReq const &other) const { return m_values == other.m_values; }
    bool operator!=(EvadtsReq const &other) const { return !(*this == other); }

private:
    QVariantMap m_values;
};
