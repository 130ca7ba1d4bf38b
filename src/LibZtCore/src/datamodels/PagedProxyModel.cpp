/*
 * Presents a source model page by page: the offset derived from page number and page size is added
 * to a row on its way to the source and subtracted on the way back. Turning the page therefore
 * moves no data; it changes the offset and announces a new layout. The slots connected in
 * setSourceModel() translate the source's signals. A row insertion, removal or move arrives as a
 * pair of signals: the first slot records in m_forwardingRows how it was announced, and the second
 * must close it the same way. Pages count from 1, rows from 0.
 */
#include "datamodels/PagedProxyModel.h"

#include "datamodels/AbstractListItem.h"
#include "datamodels/ListModel.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QQmlEngine>

// Until a page size is set it is 0, which makes the offset 0 and pagesCount() 1 for any source, so
// all rows sit on one page.
PagedProxyModel::PagedProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

QModelIndex PagedProxyModel::index(int row, int column, QModelIndex const &) const
{
    QAbstractItemModel const *source = sourceModel();
    // The index carries the internal pointer of the source's row, as in mapFromSource(). Qt
    // compares that pointer too when it tests indexes for equality, so both ways of building an
    // index have to agree on it.
    void *pointer = source ? source->index(offset() + row, 0).internalPointer() : nullptr;
    return createIndex(row, column, pointer);
}

QModelIndex PagedProxyModel::parent(QModelIndex const &) const { return QModelIndex(); }

int PagedProxyModel::rowCount(QModelIndex const &) const
{
    QAbstractItemModel const *source = sourceModel();
    if (!source)
        return 0;
    int const rows = source->rowCount();
    if (rows < m_itemsPerPage)
        return rows;
    if (m_page > pagesCount())
        return m_itemsPerPage;
    // With 25 source rows and 10 per page, page 2 gives 25 - 10 = 15 rows and page 3 gives 5. A
    // view that wants the page alone has to stop after itemsPerPage rows.
    return rows - offset();
}

int PagedProxyModel::columnCount(QModelIndex const &) const { return 0; }

QVariant PagedProxyModel::data(QModelIndex const &index, int role) const
{
    QModelIndex const sourceIndex = mapToSource(index);
    if (!sourceIndex.isValid())
        return QVariant();
    return sourceModel()->data(sourceIndex, role);
}

QHash<int, QByteArray> PagedProxyModel::roleNames() const
{
    QAbstractItemModel const *source = sourceModel();
    return source ? source->roleNames() : QHash<int, QByteArray>();
}

void PagedProxyModel::setSourceModel(QAbstractItemModel *source)
{
    beginResetModel();
    // The connections are kept one by one so that exactly these can be cut here. Left in place,
    // the previous source would go on driving this model's row announcements.
    for (QMetaObject::Connection const &connection : qAsConst(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();

    // The plain proxy base: the sort-filter machinery never sees the source, all mapping is this model's.
    QAbstractProxyModel::setSourceModel(source);

    if (source) {
        using Model = QAbstractItemModel;
        m_sourceConnections = {
            connect(source, &Model::dataChanged, this, &PagedProxyModel::onSourceDataChanged),
            connect(source, &Model::headerDataChanged, this, &PagedProxyModel::onSourceHeaderDataChanged),
            connect(source, &Model::modelAboutToBeReset, this, &PagedProxyModel::onSourceAboutToBeReset),
            connect(source, &Model::modelReset, this, &PagedProxyModel::onSourceReset),
            connect(source, &Model::rowsAboutToBeInserted, this, &PagedProxyModel::onSourceRowsAboutToBeInserted),
            connect(source, &Model::rowsInserted, this, &PagedProxyModel::onSourceRowsInserted),
            connect(source, &Model::rowsAboutToBeRemoved, this, &PagedProxyModel::onSourceRowsAboutToBeRemoved),
            connect(source, &Model::rowsRemoved, this, &PagedProxyModel::onSourceRowsRemoved),
            connect(source, &Model::rowsAboutToBeMoved, this, &PagedProxyModel::onSourceRowsAboutToBeMoved),
            connect(source, &Model::rowsMoved, this, &PagedProxyModel::onSourceRowsMoved),
            connect(source, &Model::columnsAboutToBeInserted, this, &PagedProxyModel::onSourceColumnsChanged),
            connect(source, &Model::columnsInserted, this, &PagedProxyModel::onSourceColumnsChanged),
            connect(source, &Model::columnsAboutToBeRemoved, this, &PagedProxyModel::onSourceColumnsChanged),
            connect(source, &Model::columnsRemoved, this, &PagedProxyModel::onSourceColumnsChanged),
            connect(source, &Model::columnsAboutToBeMoved, this, &PagedProxyModel::onSourceColumnsChanged),
            connect(source, &Model::columnsMoved, this, &PagedProxyModel::onSourceColumnsChanged),
            connect(source, &Model::layoutAboutToBeChanged, this, &PagedProxyModel::onSourceLayoutAboutToBeChanged),
            connect(source, &Model::layoutChanged, this, &PagedProxyModel::onSourceLayoutChanged),
        };
        // This signal belongs to ListModel alone; any other source is followed through the
        // standard model signals only.
        if (auto *list = qobject_cast<ListModel *>(source)) {
            m_sourceConnections.append(
                connect(list, &ListModel::invalidateProxies, this, &QSortFilterProxyModel::invalidate));
        }
    }

    endResetModel();
    // The count is read from the source, so listeners are told only once the new source is in
    // place and the reset is closed.
    emit pagesCountChanged();
}

QModelIndex PagedProxyModel::mapToSource(QModelIndex const &proxyIndex) const
{
    QAbstractItemModel const *source = sourceModel();
    if (!proxyIndex.isValid() || !source)
        return QModelIndex();
    return source->index(offset() + proxyIndex.row(), proxyIndex.column());
}

QModelIndex PagedProxyModel::mapFromSource(QModelIndex const &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    int const shift = offset();
    // On page 2 with 10 rows per page, source row 13 becomes row 3, while source row 4 becomes -6.
    // Qt regards an index with a negative row as invalid, and layoutParents() relies on that to
    // drop parents from earlier pages.
    int const row = shift > 0 ? sourceIndex.row() - shift : sourceIndex.row();
    return createIndex(row, 0, sourceIndex.internalPointer());
}

void PagedProxyModel::setItemsPerPage(int itemsPerPage)
{
    if (itemsPerPage == m_itemsPerPage)
        return;
    emit layoutAboutToBeChanged();
    // The source's row count at the time of this call becomes the page size. Without a source or
    // rows it is 0, which pagesCount() treats as a single page.
    if (itemsPerPage <= 0) {
        QAbstractItemModel const *source = sourceModel();
        itemsPerPage = source ? source->rowCount() : 0;
    }
    m_itemsPerPage = itemsPerPage;
    emit itemsPerPageChanged(m_itemsPerPage);
    emit pagesCountChanged();
    emit offsetChanged();
    // The old page number would stand for other rows under the new size, so the view returns to
    // the first page. The size has to be stored first, because setPage() checks the page against
    // pagesCount().
    setPage(1);
    emit layoutChanged();
}

int PagedProxyModel::pagesCount() const
{
    QAbstractItemModel const *source = sourceModel();
    if (!source)
        return 0;
    if (m_itemsPerPage <= 0)
        return 1;
    int const rows = source->rowCount();
    // Rounds up so that a partly filled last page counts: 25 rows at 10 per page give 34 / 10 = 3,
    // 20 rows give 29 / 10 = 2. An empty source gives 0, and setPage() then accepts no page at
    // all.
    return (rows + m_itemsPerPage - 1) / m_itemsPerPage;
}

void PagedProxyModel::setPage(int page)
{
    // This check also lets incrementPage() and decrementPage() run past either end without effect.
    if (page <= 0 || page > pagesCount() || page == m_page)
        return;
    emit layoutAboutToBeChanged();
    m_page = page;
    emit pageChanged(m_page);
    emit offsetChanged();
    emit layoutChanged();
}

void PagedProxyModel::incrementPage() { setPage(m_page + 1); }

void PagedProxyModel::decrementPage() { setPage(m_page - 1); }

int PagedProxyModel::indexToSource(int row) const
{
    QModelIndex const sourceIndex = mapToSource(index(row, 0));
    return sourceIndex.isValid() ? sourceIndex.row() : -1;
}

QVariant PagedProxyModel::data(int row, int role) const { return data(index(row, 0), role); }

bool PagedProxyModel::setData(int row, QVariant const &value, int role)
{
    // The base class maps the index through this model's mapToSource(), so the write lands on the
    // source row with the page's offset added.
    return QSortFilterProxyModel::setData(index(row, 0), value, role);
}

bool PagedProxyModel::moveRow(int from, int to, bool handleOffset)
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return false;
    int const shift = offset();
    int const sourceFrom = handleOffset ? from + shift : from;
    int const sourceTo = handleOffset ? to + shift : to;
    int const rows = source->rowCount();
    if (sourceFrom < 0 || sourceTo < 0 || sourceTo >= rows || sourceFrom >= rows)
        return false;
    // Has to end here: beginMoveRows() refuses to move a row onto itself, and the endMoveRows()
    // below would then have no matching begin.
    if (sourceFrom == sourceTo)
        return true;

    // Announced once: in this model's rows when both ends lie on or after the page's first row, otherwise (a row
    // of an earlier page has none here) as a layout change. The source's own notifications are not forwarded.
    int const first = sourceFrom - shift;
    int const last = sourceTo - shift;
    bool const onPage = first >= 0 && last >= 0;
    // Qt names the row in front of which the moved one lands, counted before the move, hence the
    // extra 1 when moving down: 2 to 5 is announced with destination 6, 5 to 2 with destination 2.
    if (onPage)
        beginMoveRows(QModelIndex(), first, first, QModelIndex(), first < last ? last + 1 : last);
    else
        emit layoutAboutToBeChanged();
    // The source emits its move signals from within moveRows(), so the flag is needed for that
    // call only. Left set, it would make the move slots swallow later moves that start in the
    // source. Only those two slots check it.
    m_movingRow = true;
    bool const moved = source->moveRows(QModelIndex(), sourceFrom, 1, QModelIndex(), sourceTo);
    m_movingRow = false;
    if (!onPage) {
        emit layoutChanged();
    } else {
        // Needed even after a refusal, since the move opened above must be closed.
        endMoveRows();
        // A source that refused left the rows where they were: the views read them again.
        if (!moved) {
            emit layoutAboutToBeChanged();
            emit layoutChanged();
        }
    }
    return moved;
}

bool PagedProxyModel::moveRowToNextPage(int rowIndex)
{
    if (m_page >= pagesCount()) {
        LogFormatter(LogLevel::Warning).log(Log::Datamodel)
            << Q_FUNC_INFO << "currently on last page, can't proceed the move !";
        return false;
    }
    // As pages count from 1, m_page * m_itemsPerPage is the first row of the next page: on page 2
    // with 10 per page, row 3 is source row 13 and the target is 20. The check above guarantees
    // that this target row exists.
    bool const moved = moveRow(offset() + rowIndex, m_page * m_itemsPerPage, false);
    if (moved)
        setPage(m_page + 1);
    return moved;
}

bool PagedProxyModel::moveRowToPrevPage(int rowIndex)
{
    if (m_page <= 1) {
        LogFormatter(LogLevel::Warning).log(Log::Datamodel)
            << Q_FUNC_INFO << "currently first page, can't proceed the move !";
        return false;
    }
    // On page 3 with 10 per page the target is 20 - 10 = 10. It lies before the current page, so
    // moveRow() announces this as a layout change.
    bool const moved = moveRow(offset() + rowIndex, offset() - m_itemsPerPage, false);
    if (moved)
        setPage(m_page - 1);
    return moved;
}

QObject *PagedProxyModel::get(int row) const
{
    // Only a list model's rows are known to carry an object.
    auto const *list = qobject_cast<ListModel const *>(sourceModel());
    AbstractListItem *item = list ? list->at(offset() + row) : nullptr;
    // An object without a parent that an invokable method returns would otherwise belong to the
    // QML engine, whose garbage collector could delete it while the list still holds it.
    if (item)
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

void PagedProxyModel::onSourceDataChanged(QModelIndex const &topLeft, QModelIndex const &bottomRight)
{
    // The source's list of changed roles is not passed on; a dataChanged without roles tells the
    // views that any role may have changed.
    if (topLeft.isValid() && bottomRight.isValid())
        emit dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight));
}

void PagedProxyModel::onSourceHeaderDataChanged(Qt::Orientation orientation, int, int)
{
    // Every mapped index lies in column 0.
    emit headerDataChanged(orientation, 0, 0);
}

void PagedProxyModel::onSourceAboutToBeReset()
{
    beginResetModel();
    // Done while the source still has its old rows. If the reset empties it, pagesCount() may be 0
    // afterwards and setPage(1) would be refused.
    setPage(1);
}

void PagedProxyModel::onSourceReset()
{
    endResetModel();
    emit pagesCountChanged();
}

// Rows from the page's first one on are announced in this model's rows; rows before the page have none, so a
// change that begins there is announced as a layout change and the views read the page again.
void PagedProxyModel::onSourceRowsAboutToBeInserted(QModelIndex const &, int first, int last)
{
    int const shift = offset();
    // On page 2 with 10 per page, an insertion at source rows 12 to 13 is announced as rows 2 to
    // 3, one at source row 5 as a layout change. Rows past the page's end are announced too,
    // matching rowCount().
    m_forwardingRows = first - shift >= 0;
    if (m_forwardingRows)
        beginInsertRows(QModelIndex(), first - shift, last - shift);
    else
        emit layoutAboutToBeChanged();
}

void PagedProxyModel::onSourceRowsInserted()
{
    // Uses the stored decision instead of working it out again, so the closing call fits the
    // opening one even if the offset has changed in between.
    if (m_forwardingRows)
        endInsertRows();
    else
        emit layoutChanged();
    emit pagesCountChanged();
}

void PagedProxyModel::onSourceRowsAboutToBeRemoved(QModelIndex const &, int first, int last)
{
    int const shift = offset();
    // Only the start of the range decides: on page 2 with 10 per page, removing source rows 8 to
    // 12 is a layout change although rows 10 to 12 are on this page.
    m_forwardingRows = first - shift >= 0;
    if (m_forwardingRows)
        beginRemoveRows(QModelIndex(), first - shift, last - shift);
    else
        emit layoutAboutToBeChanged();
}

void PagedProxyModel::onSourceRowsRemoved()
{
    if (m_forwardingRows)
        endRemoveRows();
    else
        emit layoutChanged();
    emit pagesCountChanged();
}

QList<QPersistentModelIndex> PagedProxyModel::moveParents(
    QModelIndex const &sourceParent, QModelIndex const &destinationParent) const
{
    // Top-level rows have an invalid parent, which stays invalid here and stands for the root in
    // the layout signals.
    QList<QPersistentModelIndex> parents { mapFromSource(sourceParent) };
    if (destinationParent != sourceParent)
        parents.append(mapFromSource(destinationParent));
    return parents;
}

void PagedProxyModel::onSourceRowsAboutToBeMoved(
    QModelIndex const &sourceParent, int first, int last, QModelIndex const &destinationParent, int destination)
{
    if (m_movingRow)
        return;
    emit layoutAboutToBeChanged(moveParents(sourceParent, destinationParent));
    int const shift = offset();
    m_forwardingRows = first - shift >= 0 && destination - shift >= 0;
    if (m_forwardingRows) {
        // The source's destination already follows Qt's convention for moves, so it is only
        // shifted, without the extra 1 that moveRow() adds.
        beginMoveRows(mapFromSource(sourceParent), first - shift, last - shift, mapFromSource(destinationParent),
            destination - shift);
    }
}

void PagedProxyModel::onSourceRowsMoved(
    QModelIndex const &sourceParent, int, int, QModelIndex const &destinationParent, int)
{
    if (m_movingRow)
        return;
    // The row move was opened inside the layout change, so it is closed first.
    if (m_forwardingRows)
        endMoveRows();
    // Closes the layout change the move began with.
    emit layoutChanged(moveParents(sourceParent, destinationParent));
}

void PagedProxyModel::onSourceColumnsChanged() { emit layoutChanged(); }

bool PagedProxyModel::layoutParents(
    QList<QPersistentModelIndex> const &sourceParents, QList<QPersistentModelIndex> &parents) const
{
    parents.clear();
    for (QPersistentModelIndex const &sourceParent : sourceParents) {
        // An invalid source parent means the root and must be kept. After mapping, it could not be
        // told from a parent that has no row here.
        if (!sourceParent.isValid()) {
            parents.append(QPersistentModelIndex());
            continue;
        }
        QModelIndex const parent = mapFromSource(sourceParent);
        if (parent.isValid())
            parents.append(parent);
    }
    // An empty list in a layout signal means the whole model changed, so it passes when the source
    // itself sent one. A list emptied by dropping parents must not be sent, as it would claim just
    // that.
    return sourceParents.isEmpty() || !parents.isEmpty();
}

void PagedProxyModel::onSourceLayoutAboutToBeChanged(
    QList<QPersistentModelIndex> const &sourceParents, QAbstractItemModel::LayoutChangeHint hint)
{
    QList<QPersistentModelIndex> parents;
    if (layoutParents(sourceParents, parents))
        emit layoutAboutToBeChanged(parents, hint);
}

void PagedProxyModel::onSourceLayoutChanged(
    QList<QPersistentModelIndex> const &sourceParents, QAbstractItemModel::LayoutChangeHint hint)
{
    QList<QPersistentModelIndex> parents;
    // Runs the same test as the slot for the opening signal, so with an unchanged offset both
    // signals are forwarded or both are held back.
    if (layoutParents(sourceParents, parents))
        emit layoutChanged(parents, hint);
}
