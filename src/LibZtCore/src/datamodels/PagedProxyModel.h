#pragma once

#include "ztcore_export.h"

#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>
#include <QVector>

// A list model shown one page at a time: every row is shifted by the offset of the current page, and every
// change of the source is forwarded with that shift. It neither sorts nor filters; it does not own its source.
class ZTCORE_EXPORT PagedProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int itemsPerPage READ itemsPerPage WRITE setItemsPerPage NOTIFY itemsPerPageChanged)
    Q_PROPERTY(int pagesCount READ pagesCount NOTIFY pagesCountChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(int offset READ offset NOTIFY offsetChanged)

public:
    explicit PagedProxyModel(QObject *parent = nullptr);

    QModelIndex index(int row, int column, QModelIndex const &parent = QModelIndex()) const override;
    QModelIndex parent(QModelIndex const &child) const override;
    // From the page's first row to the end of the source: only on the last page is this the page alone.
    int rowCount(QModelIndex const &parent = QModelIndex()) const override;
    int columnCount(QModelIndex const &parent = QModelIndex()) const override;
    QVariant data(QModelIndex const &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setSourceModel(QAbstractItemModel *sourceModel) override;
    QModelIndex mapToSource(QModelIndex const &proxyIndex) const override;
    QModelIndex mapFromSource(QModelIndex const &sourceIndex) const override;

    int itemsPerPage() const { return m_itemsPerPage; }
    // 0 or less puts every row of the source on one page.
    void setItemsPerPage(int itemsPerPage);
    int pagesCount() const;
    int page() const { return m_page; }
    // Pages outside 1..pagesCount are ignored.
    void setPage(int page);
    int offset() const { return (m_page - 1) * m_itemsPerPage; }

    // The source row of a row; -1 when there is none.
    Q_INVOKABLE int indexToSource(int row) const;
    Q_INVOKABLE QVariant data(int row, int role) const;
    using QSortFilterProxyModel::setData;
    Q_INVOKABLE bool setData(int row, QVariant const &value, int role);
    // Rows of this page, or with handleOffset false rows of the source.
    Q_INVOKABLE bool moveRow(int from, int to, bool handleOffset = true);
    // Moves the row to the first row of the next page and shows that page.
    Q_INVOKABLE bool moveRowToNextPage(int rowIndex);
    // Moves the row to the first row of the previous page and shows that page.
    Q_INVOKABLE bool moveRowToPrevPage(int rowIndex);
    // The list model's item of a row, kept from the QML engine; null when there is none.
    Q_INVOKABLE QObject *get(int row) const;

public slots:
    void incrementPage();
    void decrementPage();

signals:
    void itemsPerPageChanged(int itemsPerPage);
    void pagesCountChanged();
    void pageChanged(int page);
    void offsetChanged();

private slots:
    void onSourceDataChanged(QModelIndex const &topLeft, QModelIndex const &bottomRight);
    void onSourceHeaderDataChanged(Qt::Orientation orientation, int first, int last);
    void onSourceAboutToBeReset();
    void onSourceReset();
    void onSourceRowsAboutToBeInserted(QModelIndex const &parent, int first, int last);
    void onSourceRowsInserted();
    void onSourceRowsAboutToBeRemoved(QModelIndex const &parent, int first, int last);
    void onSourceRowsRemoved();
    void onSourceRowsAboutToBeMoved(
        QModelIndex const &sourceParent, int first, int last, QModelIndex const &destinationParent, int destination);
    void onSourceRowsMoved(
        QModelIndex const &sourceParent, int first, int last, QModelIndex const &destinationParent, int destination);
    void onSourceColumnsChanged();
    void onSourceLayoutAboutToBeChanged(
        QList<QPersistentModelIndex> const &parents, QAbstractItemModel::LayoutChangeHint hint);
    void onSourceLayoutChanged(QList<QPersistentModelIndex> const &parents, QAbstractItemModel::LayoutChangeHint hint);

private:
    // The parents of the source's move as this model's, the destination's only when it differs.
    QList<QPersistentModelIndex> moveParents(
        QModelIndex const &sourceParent, QModelIndex const &destinationParent) const;
    // The source's layout parents as this model's; false when the source named parents and none is left.
    bool layoutParents(QList<QPersistentModelIndex> const &sourceParents, QList<QPersistentModelIndex> &parents) const;

    int m_itemsPerPage = 0;
    int m_page = 1;
    QVector<QMetaObject::Connection> m_sourceConnections;
    // While this model moves a source row itself, it has announced the move already.
    bool m_movingRow = false;
    // Whether the source's row change under way is forwarded in this model's rows (it lies on or after the
    // page's first row) or as a layout change.
    bool m_forwardingRows = false;
};
