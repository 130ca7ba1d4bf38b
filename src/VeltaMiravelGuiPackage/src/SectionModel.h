#pragma once

#include <QSortFilterProxyModel>

// One page of a list: the source rows index * sectionCount to (index + 1) * sectionCount - 1, each with its
// source row under the role "trueRow".
class SectionModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(int sectionCount READ sectionCount WRITE setSectionCount NOTIFY sectionCountChanged)

public:
    explicit SectionModel(QObject *parent = nullptr);

    int index() const { return m_index; }
    void setIndex(int index);
    int sectionCount() const { return m_sectionCount; }
    void setSectionCount(int count);

    // The role number of "trueRow" as the last roleNames() gave it; -1 before.
    int trueRowRole() const { return m_trueRowRole; }

    QHash<int, QByteArray> roleNames() const override;
    QVariant data(QModelIndex const &index, int role = Qt::DisplayRole) const override;

    using QSortFilterProxyModel::index;

signals:
    void indexChanged();
    void sectionCountChanged();

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const &sourceParent) const override;

private:
    int m_index = 0;
    int m_sectionCount = 10;
    mutable int m_trueRowRole = -1;
};
