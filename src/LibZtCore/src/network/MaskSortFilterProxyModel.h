#pragma once

#include "datamodels/ZTSortFilterProxyModel.h"
#include "ztcore_export.h"

// A filtered view that keeps the rows whose filterRole value has every flag of filterFixedMask among its
// bits 0 to 7; a mask of 0 keeps every row. The mask replaces the text filter.
class ZTCORE_EXPORT MaskSortFilterProxyModel : public ZTSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int filterFixedMask READ filterFixedMask WRITE setFilterFixedMask NOTIFY filterFixedMaskChanged)

public:
    explicit MaskSortFilterProxyModel(QObject *parent = nullptr);

    int filterFixedMask() const { return m_filterFixedMask; }
    void setFilterFixedMask(int mask);

signals:
    void filterFixedMaskChanged();

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const &sourceParent) const override;

private:
    int m_filterFixedMask = 0;
};
