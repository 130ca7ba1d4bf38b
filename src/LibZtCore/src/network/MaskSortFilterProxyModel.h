#pragma once

#include "ztcore_export.h"

#include <QSortFilterProxyModel>

// A filtered view of the network lists for QML.
class ZTCORE_EXPORT MaskSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
};
