#include "network/MaskSortFilterProxyModel.h"

void MaskSortFilterProxyModel::setFilterFixedMask(qint64 mask)
{
    if (mask == m_mask)
        return;
    m_mask = mask;
    invalidateFilter();
    emit filterFixedMaskChanged();
}

bool MaskSortFilterProxyModel::filterAcceptsRow(int sourceRow, QModelIndex const &sourceParent) const
{
    if (m_mask != 0) {
        QModelIndex const index = sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent);
        qint64 const value = sourceModel()->data(index, filterRole()).toLongLong();
        if ((value & m_mask) != m_mask)
            return false;
    }
    return ZTSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
