/*
 * Declares a flat model whose rows exist to be counted or repeated over and carry no data of their
 * own. Its inputs are the two writable counts; the rows follow from them.
 */
#pragma once

#include <QAbstractItemModel>

class ModelCountDecorator;

// The pages of a list: one row per page of sectionCount items, at least one.
class PageModel : public QAbstractItemModel
{
    Q_OBJECT
    Q_PROPERTY(int sourceCount READ sourceCount WRITE setSourceCount NOTIFY sourceCountChanged)
    Q_PROPERTY(int sectionCount READ sectionCount WRITE setSectionCount NOTIFY sectionCountChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit PageModel(QObject *parent = nullptr);

    int sourceCount() const { return m_sourceCount; }
    void setSourceCount(int count);
    int sectionCount() const { return m_sectionCount; }
    void setSectionCount(int count);
    // Served by the decorator once that exists, and by m_rows during construction.
    int count() const;

    QModelIndex index(int row, int column, QModelIndex const &parent = QModelIndex()) const override;
    QModelIndex parent(QModelIndex const &child) const override;
    int rowCount(QModelIndex const &parent = QModelIndex()) const override;
    int columnCount(QModelIndex const &parent = QModelIndex()) const override;
    QVariant data(QModelIndex const &index, int role = Qt::DisplayRole) const override;

signals:
    void sourceCountChanged(int count);
    void sectionCountChanged(int count);
    void countChanged(int count);

private:
    // Must run after either input changes; the constructor ties it to both change signals.
    void recompute();

    int m_sourceCount = 0;
    int m_sectionCount = 0;
    // Zero only until the constructor's recompute() inserts the first page.
    int m_rows = 0;
    // A child of this model, deleted with it.
    ModelCountDecorator *m_pCount = nullptr;
};
