#pragma once

#include "ztbeverageseditor_export.h"

#include <QMetaType>
#include <QObject>

// How many products of a kind are selected against the kind's limit (-1: no limit).
class ZTBEVERAGESEDITOR_EXPORT Summary
{
    Q_GADGET
    Q_PROPERTY(int limit READ limit CONSTANT)
    Q_PROPERTY(int quantity READ quantity CONSTANT)
    Q_PROPERTY(bool limitExceeded READ limitExceeded CONSTANT)

public:
    Summary() = default;
    Summary(int limit, int quantity);

    int limit() const { return m_limit; }
    int quantity() const { return m_quantity; }
    bool limitExceeded() const { return m_limit != -1 && m_limit < m_quantity; }

    // The meta-type id, registered on the first call only.
    static int registerMetaType();

private:
    int m_limit = -1;
    int m_quantity = 0;
};

Q_DECLARE_METATYPE(Summary)
