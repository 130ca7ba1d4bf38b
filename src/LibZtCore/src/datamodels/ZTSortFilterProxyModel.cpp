#include "datamodels/ZTSortFilterProxyModel.h"

#include "datamodels/AbstractListItem.h"
#include "datamodels/ListModel.h"

#include <QQmlEngine>
#include <QRegExp>

ZTSortFilterProxyModel::ZTSortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

QString ZTSortFilterProxyModel::filterFixedString() const { return filterRegExp().pattern(); }

void ZTSortFilterProxyModel::setFilterFixedString(QString const &text)
{
    if (text == filterFixedString())
        return;
    QSortFilterProxyModel::setFilterFixedString(text);
    emit filterFixedStringChanged();
}

void ZTSortFilterProxyModel::setSortRole(int role)
{
    QSortFilterProxyModel::setSortRole(role);
    sort(role, Qt::AscendingOrder);
}

int ZTSortFilterProxyModel::count() const { return sourceModel() ? rowCount() : 0; }

void ZTSortFilterProxyModel::setSourceModel(QAbstractItemModel *model)
{
    QAbstractItemModel *previous = sourceModel();
    if (model == previous)
        return;
    if (previous) {
        disconnect(previous, &QAbstractItemModel::rowsAboutToBeMoved, this,
            &ZTSortFilterProxyModel::onSourceRowsAboutToBeMoved);
        disconnect(previous, &QAbstractItemModel::rowsMoved, this, &ZTSortFilterProxyModel::onSourceRowsMoved);
        if (auto *list = qobject_cast<ListModel *>(previous))
            disconnect(list, &ListModel::invalidateProxies, this, &QSortFilterProxyModel::invalidate);
    }
    QSortFilterProxyModel::setSourceModel(model);
    if (model) {
        connect(
            model, &QAbstractItemModel::rowsAboutToBeMoved, this, &ZTSortFilterProxyModel::onSourceRowsAboutToBeMoved);
        connect(model, &QAbstractItemModel::rowsMoved, this, &ZTSortFilterProxyModel::onSourceRowsMoved);
        if (auto *list = qobject_cast<ListModel *>(model))
            connect(list, &ListModel::invalidateProxies, this, &QSortFilterProxyModel::invalidate);
    }
    emit countChanged();
}

QObject *ZTSortFilterProxyModel::get(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    int const sourceRow = indexToSource(row);
    QAbstractItemModel *source = sourceModel();
    QObject *item = nullptr;
    if (qobject_cast<ListModel *>(source)) {
        // A list model's index carries its item.
        item = static_cast<AbstractListItem *>(source->index(sourceRow, 0).internalPointer());
    } else if (source && source->metaObject()->indexOfMethod("get(int)") >= 0) {
        // Another view over the list (proxies in a chain): its index carries no item, its get does.
        QMetaObject::invokeMethod(source, "get", Q_RETURN_ARG(QObject *, item), Q_ARG(int, sourceRow));
    }
    if (item)
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

int ZTSortFilterProxyModel::indexToSource(int proxyIndex) const
{
    if (proxyIndex < 0 || proxyIndex >= rowCount())
        return -1;
    return mapToSource(index(proxyIndex, 0)).row();
}

int ZTSortFilterProxyModel::sourceToIndex(int sourceIndex) const
{
    QAbstractItemModel const *source = sourceModel();
    if (!source)
        return -1;
    return mapFromSource(source->index(sourceIndex, 0)).row();
}

void ZTSortFilterProxyModel::emitLayoutChangedSignal() { emit layoutChanged(); }

// The framework proxy follows the source's moves itself.
void ZTSortFilterProxyModel::onSourceRowsAboutToBeMoved(QModelIndex const &, int, int, QModelIndex const &, int) { }

void ZTSortFilterProxyModel::onSourceRowsMoved(QModelIndex const &, int, int, QModelIndex const &, int) { }
