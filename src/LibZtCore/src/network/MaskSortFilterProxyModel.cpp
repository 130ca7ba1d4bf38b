#include "network/MaskSortFilterProxyModel.h"

MaskSortFilterProxyModel::MaskSortFilterProxyModel(QObject *parent)
    : ZTSortFilterProxyModel(parent)
{
    // The base tells of a new count only when its source is set; the filtered rows change with the mask too.
    connect(this, &QAbstractItemModel::modelReset, this, &ZTSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ZTSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::rowsInserted, this, &ZTSortFilterProxyModel::countChanged);
}

void MaskSortFilterProxyModel::setFilterFixedMask(int mask)
{
    if (mask == m_filterFixedMask)
        return;
    m_filterFixedMask = mask;
    invalidateFilter();
    emit filterFixedMaskChanged();
}

bool MaskSortFilterProxyModel::filterAcceptsRow(int sourceRow, QModelIndex const &sourceParent) const
{
    if (m_filterFixedMask == 0)
        return true;
    QAbstractItemModel const *source = sourceModel();
    if (!source)
        return false;
    int const value = source->data(source->index(sourceRow, 0, sourceParent), filterRole()).toInt();
    // Only the low eight flags count.
    int const flags = m_filterFixedMask & 0xFF;
    return (value & flags) == flags;
}
