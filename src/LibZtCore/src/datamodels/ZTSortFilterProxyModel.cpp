#include "datamodels/ZTSortFilterProxyModel.h"

#include <QVariantMap>

void ZTSortFilterProxyModel::setFilterFixedString(QString const &text)
{
    if (text == m_filterFixedString)
        return;
    m_filterFixedString = text;
    QSortFilterProxyModel::setFilterFixedString(text);
    emit filterFixedStringChanged();
}

int ZTSortFilterProxyModel::indexToSource(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return mapToSource(index(row, 0)).row();
}

QVariant ZTSortFilterProxyModel::get(int row) const
{
    int const sourceRow = indexToSource(row);
    QAbstractItemModel *source = sourceModel();
    if (sourceRow < 0 || !source)
        return QVariant();
    if (source->metaObject()->indexOfMethod("get(int)") >= 0) {
        QObject *object = nullptr;
        if (QMetaObject::invokeMethod(source, "get", Q_RETURN_ARG(QObject *, object), Q_ARG(int, sourceRow)))
            return QVariant::fromValue(object);
    }
    QVariantMap values;
    QModelIndex const sourceIndex = source->index(sourceRow, 0);
    QHash<int, QByteArray> const roles = source->roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        values.insert(QString::fromUtf8(it.value()), source->data(sourceIndex, it.key()));
    return values;
}
