#pragma once

#include "ztcore_export.h"

#include <QModelIndex>
#include <QObject>
#include <QSortFilterProxyModel>
#include <QString>

// A sorted and filtered view of a list model for QML: the rows whose filterRole value contains
// filterFixedString, sorted on sortRole. It follows the list model's invalidateProxies.
class ZTCORE_EXPORT ZTSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(
        QString filterFixedString READ filterFixedString WRITE setFilterFixedString NOTIFY filterFixedStringChanged)
    Q_PROPERTY(int sortRole READ sortRole WRITE setSortRole)
    // Follows the rows only when the source is set.
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit ZTSortFilterProxyModel(QObject *parent = nullptr);

    QString filterFixedString() const;
    void setFilterFixedString(QString const &text);

    // Sets the role and sorts at once, ascending, on the column numbered as the role: a list model answers
    // one column per role and reads no column, so a role at or above its number of roles keeps the source order.
    void setSortRole(int role);

    int count() const;

    // The source stays the caller's.
    void setSourceModel(QAbstractItemModel *model) override;

    // The source's item of a row, kept from the QML engine; null outside the rows.
    Q_INVOKABLE QObject *get(int row) const;
    // Sorts on sortRole from QML; with dynamicSortFilter the order then follows the source.
    Q_INVOKABLE void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override
    {
        QSortFilterProxyModel::sort(column, order);
    }

public slots:
    // The source row of a row of this view; -1 when it maps to nothing.
    int indexToSource(int proxyIndex) const;
    // The row of this view showing a source row; -1 when the row is filtered out or without a source.
    int sourceToIndex(int sourceIndex) const;
    void emitLayoutChangedSignal();

signals:
    void filterFixedStringChanged();
    void countChanged();

private slots:
    void onSourceRowsAboutToBeMoved(QModelIndex const &sourceParent, int sourceStart, int sourceEnd,
        QModelIndex const &destinationParent, int destinationRow);
    void onSourceRowsMoved(QModelIndex const &sourceParent, int sourceStart, int sourceEnd,
        QModelIndex const &destinationParent, int destinationRow);
};
