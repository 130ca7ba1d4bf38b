#pragma once

#include "ztcore_export.h"

#include <QSortFilterProxyModel>

// A sorted and filtered view of a list model for QML.
class ZTCORE_EXPORT ZTSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
};
