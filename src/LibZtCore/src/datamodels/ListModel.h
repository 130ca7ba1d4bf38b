#pragma once

#include "ztcore_export.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QVector>

class AbstractListItem;

// The item model behind the QML lists: rows are list items, roles come from up to four prototype items,
// reads and writes go to the row's item. The selection is positional: row changes leave it where it is.
class ZTCORE_EXPORT ListModel : public QAbstractItemModel
{
    Q_OBJECT
    Q_PROPERTY(int size READ rowCount NOTIFY rowCountChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE selectIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(int selectedId READ selectedId WRITE setSelectedId NOTIFY selectedIdChanged)
    Q_PROPERTY(QObject *selectedObject READ selectedObject NOTIFY selectedItemChanged)

public:
    explicit ListModel(QObject *parent = nullptr);
    explicit ListModel(AbstractListItem *prototype1, QObject *parent = nullptr);
    ListModel(AbstractListItem *prototype1, AbstractListItem *prototype2, QObject *parent = nullptr);
    ListModel(AbstractListItem *prototype1, AbstractListItem *prototype2, AbstractListItem *prototype3,
        QObject *parent = nullptr);
    ListModel(AbstractListItem *prototype1, AbstractListItem *prototype2, AbstractListItem *prototype3,
        AbstractListItem *prototype4, QObject *parent = nullptr);
    ~ListModel() override;

    using QObject::parent;

    // A maximum of 0 or less means no limit.
    bool setMaxSize(int const &maxSize);

    QModelIndex index(int row, int column, QModelIndex const &parent = QModelIndex()) const override;
    QModelIndex index(int row) const { return index(row, 0, QModelIndex()); }
    QModelIndex parent(QModelIndex const &index) const override;
    int rowCount(QModelIndex const &parent = QModelIndex()) const override;
    int columnCount(QModelIndex const &parent = QModelIndex()) const override;
    QVariant data(QModelIndex const &index, int role = Qt::DisplayRole) const override;
    bool setData(QModelIndex const &index, QVariant const &value, int role = Qt::EditRole) override;
    bool moveRows(QModelIndex const &sourceParent, int sourceRow, int count, QModelIndex const &destinationParent,
        int destinationChild) override;
    QModelIndexList match(QModelIndex const &start, int role, QVariant const &value, int hits = 1,
        Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE int count() const { return rowCount(); }
    // The item of a row; null outside the rows.
    AbstractListItem *at(int row) const;
    // As at(), and the QML engine never takes the item over.
    Q_INVOKABLE QObject *get(int row) const;

    AbstractListItem *selectedItem() const;
    Q_INVOKABLE QObject *selectedObject() const;
    int selectedIndex() const { return m_selectedIndex; }
    int selectedId() const { return m_selectedId; }
    bool selectIndex(int const &row);
    bool setSelectedId(int const &id);
    bool selectItem(AbstractListItem *item);

    QModelIndex indexFromItem(AbstractListItem const *item) const;
    bool contains(AbstractListItem const *item) const { return indexFromItem(item).isValid(); }

    // Row is clamped into 0..count.
    void insertRow(int const &row, AbstractListItem *item);
    void appendRow(AbstractListItem *item);
    void prependRow(AbstractListItem *item);
    void appendRows(QList<AbstractListItem *> const &items);
    // The list ends up reversed at the top: its last item becomes row 0.
    void prependRows(QList<AbstractListItem *> const &items);
    Q_INVOKABLE bool moveRow(int from, int to);
    // Rows of the model only, nothing is stored; false for a range outside the rows (logged).
    bool removeRow(int const &row, QModelIndex const &parent = QModelIndex());
    bool removeRows(int const &row, int const &count, QModelIndex const &parent = QModelIndex());
    // Removes the rows whose items carry one of the database ids.
    void removeItems(QSet<int> const &dbIds);
    // Removes the row and hands its item to the caller; null outside the rows.
    AbstractListItem *takeRow(int row);
    void clear();
    void clearNoDelete();

    QString toString() const;

    // When true, removed and cleared items are deleted (deferred).
    bool ownsItems = true;

public slots:
    // The last item whose role holds the value, or null.
    QObject *find(QVariant const &value, int role);
    QList<QObject *> findAll(QVariant const &value, int role);
    void resetSelection();
    void emitInvalidateProxies();

signals:
    void selectedIndexChanged();
    void selectedIdChanged();
    void selectedItemChanged();
    void rowCountChanged();
    void rowsMoved(int from, int to);
    // Asks the proxies over the model to filter and sort again.
    void invalidateProxies();

private slots:
    void handleItemChange(int role = 0);

private:
    void addPrototypeRoles(AbstractListItem const *prototype);
    void connectItem(AbstractListItem *item);
    void releaseItem(AbstractListItem *item, bool deleteIt);
    QList<AbstractListItem *> makeRoomFor(QList<AbstractListItem *> const &items, bool atFront, char const *caller);
    void clearItems(bool deleteItems);
    // The item's own number for a role whose name the item declares under another number.
    int itemRole(AbstractListItem const *item, int role) const;
    // The role and the other numbers of its name.
    QVector<int> changedRoles(int role) const;

    AbstractListItem *m_pPrototype1 = nullptr;
    AbstractListItem *m_pPrototype2 = nullptr;
    AbstractListItem *m_pPrototype3 = nullptr;
    AbstractListItem *m_pPrototype4 = nullptr;
    QList<AbstractListItem *> m_items;
    int m_maxSize = -1;
    int m_selectedIndex = -1;
    int m_selectedId = -1;
    QHash<int, QByteArray> m_roleNames;
    // Role -> the other roles of the same name.
    QHash<int, QList<int>> m_sharedRoles;
};
