/*
 * Derives a row count from two numbers. A setter emits its signal, which runs recompute()
 * directly; that announces the rows added or removed, and the decorator, listening to those row
 * signals, emits countChanged.
 */
#include "PageModel.h"

#include "ModelCountDecorator.h"

#include <cmath>

PageModel::PageModel(QObject *parent)
    : QAbstractItemModel(parent)
{
    connect(this, &PageModel::sourceCountChanged, this, &PageModel::recompute, Qt::DirectConnection);
    connect(this, &PageModel::sectionCountChanged, this, &PageModel::recompute, Qt::DirectConnection);
    // Runs before the decorator exists, which therefore starts from the first page and does not
    // report it as a change.
    recompute();
    m_pCount = new ModelCountDecorator(
        this, [this](int count) { emit countChanged(count); }, this);
}

void PageModel::setSourceCount(int count)
{
    if (count == m_sourceCount)
        return;
    m_sourceCount = count;
    emit sourceCountChanged(count);
}

void PageModel::setSectionCount(int count)
{
    if (count == m_sectionCount)
        return;
    m_sectionCount = count;
    emit sectionCountChanged(count);
}

int PageModel::count() const { return m_pCount ? m_pCount->count() : m_rows; }

QModelIndex PageModel::index(int row, int column, QModelIndex const &) const { return createIndex(row, column); }

QModelIndex PageModel::parent(QModelIndex const &) const { return QModelIndex(); }

int PageModel::rowCount(QModelIndex const &parent) const { return parent.isValid() ? 0 : m_rows; }

int PageModel::columnCount(QModelIndex const &parent) const { return parent.isValid() ? 0 : 1; }

QVariant PageModel::data(QModelIndex const &, int) const { return QVariant(); }

void PageModel::recompute()
{
    int rows = 1;
    if (m_sectionCount != 0) {
        // The division is in floating point so that a part page counts: 21 items by 10 give 2.1,
        // thus 3 pages. No items give 0, raised to 1 below.
        double const pages = std::ceil(double(m_sourceCount) / double(m_sectionCount));
        rows = pages >= 1.0 ? int(pages) : 1;
    }
    if (rows < m_rows) {
        // Both ends are inclusive: going from 5 rows to 3 removes rows 3 to 4. Qt needs m_rows to
        // change between the begin and end calls.
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    } else if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
}
