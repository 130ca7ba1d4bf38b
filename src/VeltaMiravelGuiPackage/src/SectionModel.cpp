/*
 * Filters a source model down to one page and adds a role that gives the row's place in the
 * source. A new index or page size emits its signal, which directly re-runs the filter.
 */
#include "SectionModel.h"

#include <algorithm>

SectionModel::SectionModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    connect(this, &SectionModel::indexChanged, this, &SectionModel::invalidateFilter, Qt::DirectConnection);
    connect(this, &SectionModel::sectionCountChanged, this, &SectionModel::invalidateFilter, Qt::DirectConnection);
}

void SectionModel::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    emit indexChanged();
}

void SectionModel::setSectionCount(int count)
{
    if (count == m_sectionCount)
        return;
    m_sectionCount = count;
    emit sectionCountChanged();
}

QHash<int, QByteArray> SectionModel::roleNames() const
{
    QHash<int, QByteArray> roles = sourceModel() ? sourceModel()->roleNames() : QSortFilterProxyModel::roleNames();
    // One above the largest source role cannot collide: roles up to 257 make trueRow 258.
    int const largest = roles.isEmpty() ? Qt::UserRole : *std::max_element(roles.keyBegin(), roles.keyEnd());
    m_trueRowRole = largest + 1;
    roles.insert(m_trueRowRole, QByteArrayLiteral("trueRow"));
    return roles;
}

QVariant SectionModel::data(QModelIndex const &index, int role) const
{
    // The role is recognised only after roleNames() has assigned its number.
    if (m_trueRowRole >= 0 && role == m_trueRowRole)
        return mapToSource(index).row();
    return QSortFilterProxyModel::data(index, role);
}

// Whole-number division gives the page: with 10 rows per page, rows 20 to 29 give 2.
bool SectionModel::filterAcceptsRow(int sourceRow, QModelIndex const &) const
{
    // A page size of 0 shows nothing rather than dividing by zero.
    return m_sectionCount != 0 && sourceRow / m_sectionCount == m_index;
}
