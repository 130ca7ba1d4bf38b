#pragma once

#include "ztcore_export.h"

#include <QSortFilterProxyModel>
#include <QString>
#include <QVariant>

// A sorted and filtered view of a list model for QML: the rows whose filterRole value contains
// filterFixedString, sorted on sortRole.
class ZTCORE_EXPORT ZTSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(
        QString filterFixedString READ filterFixedString WRITE setFilterFixedString NOTIFY filterFixedStringChanged)

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    QString filterFixedString() const { return m_filterFixedString; }
    void setFilterFixedString(QString const &text);

    // The source row of a row of this view; -1 outside it.
    Q_INVOKABLE int indexToSource(int row) const;
    // The source's own object of the row when the source offers get(int), as the list models do, else the
    // row's values by role name; an invalid value outside the view.
    Q_INVOKABLE QVariant get(int row) const;
    // Sorts on sortRole from QML; with dynamicSortFilter the order then follows the source.
    Q_INVOKABLE void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override
    {
        QSortFilterProxyModel::sort(column, order);
    }

signals:
    void filterFixedStringChanged();

private:
    QString m_filterFixedString;
};
