#pragma once

#include "datamodels/ZTSortFilterProxyModel.h"
#include "ztcore_export.h"

#include <QtGlobal>

// A filtered view whose filterFixedMask keeps the rows whose filterRole value has every bit of the mask set
// (a mask of 0 keeps every row), on top of the fixed-string filter.
class ZTCORE_EXPORT MaskSortFilterProxyModel : public ZTSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(qint64 filterFixedMask READ filterFixedMask WRITE setFilterFixedMask NOTIFY filterFixedMaskChanged)

public:
    using ZTSortFilterProxyModel::ZTSortFilterProxyModel;

    qint64 filterFixedMask() const { return m_mask; }
    void setFilterFixedMask(qint64 mask);

signals:
    void filterFixedMaskChanged();

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const &sourceParent) const override;

private:
    qint64 m_mask = 0;
};
