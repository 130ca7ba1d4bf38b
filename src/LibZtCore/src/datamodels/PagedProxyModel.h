#pragma once

#include "ztcore_export.h"

#include <QSortFilterProxyModel>

// A list model shown one page at a time.
class ZTCORE_EXPORT PagedProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
};
