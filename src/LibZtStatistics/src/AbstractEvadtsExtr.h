#pragma once

#include "ztstatistics_export.h"

#include <QString>

#include <atomic>

// The extractor of one EVA-DTS data element; the product it reports on is set before toString.
class ZTSTATISTICS_EXPORT AbstractEvadtsExtr
{
public:
    explicit AbstractEvadtsExtr(QString const &name);
    virtual ~AbstractEvadtsExtr();
    AbstractEvadtsExtr(AbstractEvadtsExtr const &) = delete;
    AbstractEvadtsExtr &operator=(AbstractEvadtsExtr const &) = delete;

    QString name() const { return m_name; }
    int productId() const { return m_productId; }
    void setProductId(int productId) { m_productId = productId; }
    // The element's text; null when there is no data.
    virtual QString toString() const = 0;

private:
    QString m_name;
    std::atomic<int> m_productId { -1 };
};
