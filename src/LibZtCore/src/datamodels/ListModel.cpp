/*
 * Serves a flat list of items to views and QML, with role names merged from up to four prototypes.
 * Rows enter through insertRow(), appendRows() and prependRows(), which keep to the maximum size
 * and connect the item; removing a row disconnects the item and deletes it if the model owns its
 * items. A change raised by an item arrives in handleItemChange(), which looks up its row and
 * announces it to the views. itemRole() and changedRoles() translate between role numbers that
 * share a name, one towards the item and the other towards the views.
 */
#include "datamodels/ListModel.h"

#include "datamodels/AbstractListItem.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

#include <QQmlEngine>
#include <QRegularExpression>

namespace {

// Qt::MatchRegExp, deprecated in favour of Qt::MatchRegularExpression, which the model matches as "contains".
constexpr int matchRegExp = 4;

// Items handed to QML stay owned by C++ whether or not they have a parent.
void keepFromQmlEngine(QObject *item) { QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership); }

} // namespace

ListModel::ListModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

ListModel::ListModel(AbstractListItem *prototype1, QObject *parent)
    : QAbstractItemModel(parent)
    , m_pPrototype1(prototype1)
{
    addPrototypeRoles(prototype1);
}

// Each larger constructor delegates to the next smaller one, so the prototypes register their
// roles in the order of the arguments.
ListModel::ListModel(AbstractListItem *prototype1, AbstractListItem *prototype2, QObject *parent)
    : ListModel(prototype1, parent)
{
    m_pPrototype2 = prototype2;
    addPrototypeRoles(prototype2);
}

ListModel::ListModel(
    AbstractListItem *prototype1, AbstractListItem *prototype2, AbstractListItem *prototype3, QObject *parent)
    : ListModel(prototype1, prototype2, parent)
{
    m_pPrototype3 = prototype3;
    addPrototypeRoles(prototype3);
}

ListModel::ListModel(AbstractListItem *prototype1, AbstractListItem *prototype2, AbstractListItem *prototype3,
    AbstractListItem *prototype4, QObject *parent)
    : ListModel(prototype1, prototype2, prototype3, parent)
{
    m_pPrototype4 = prototype4;
    addPrototypeRoles(prototype4);
}

ListModel::~ListModel()
{
    // The prototypes go with the model whatever ownsItems says, so nothing else may rely on one
    // after the model is destroyed.
    for (AbstractListItem *prototype : { m_pPrototype1, m_pPrototype2, m_pPrototype3, m_pPrototype4 }) {
        if (prototype)
            prototype->deleteLater();
    }
    clear();
}

void ListModel::addPrototypeRoles(AbstractListItem const *prototype)
{
    if (!prototype) {
        printAssertMsg("prototype", "Prototype is null", __FILE__, __LINE__);
        return;
    }
    // A later prototype renames a role an earlier one already has.
    QHash<int, QByteArray> const roles = prototype->roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        m_roleNames.insert(it.key(), it.value());

    // Prototypes of different kinds may name a role alike under different numbers; QML binds a name to one
    // of them, so each number of a shared name stands for the others too.
    m_sharedRoles.clear();
    // Rebuilt from the whole table for each prototype. If "title" is 257 in one prototype and 300
    // in another, the result maps 257 to {300} and 300 to {257}; a name with a single number gets
    // no entry.
    QHash<QByteArray, QList<int>> numbers;
    for (auto it = m_roleNames.cbegin(); it != m_roleNames.cend(); ++it)
        numbers[it.value()].append(it.key());
    for (QList<int> const &shared : qAsConst(numbers)) {
        if (shared.size() < 2)
            continue;
        for (int role : shared) {
            QList<int> others = shared;
            others.removeOne(role);
            m_sharedRoles.insert(role, others);
        }
    }
}

int ListModel::itemRole(AbstractListItem const *item, int role) const
{
    // A role whose name is not shared needs no translation, which spares the item's roleNames()
    // call on the common path.
    auto const shared = m_sharedRoles.constFind(role);
    if (shared == m_sharedRoles.cend())
        return role;
    QHash<int, QByteArray> const own = item->roleNames();
    // The item's own number comes first. Otherwise an item that knows "title" only as 300 is asked
    // for 300 when a view requests 257.
    if (own.contains(role))
        return role;
    for (int other : shared.value()) {
        if (own.contains(other))
            return other;
    }
    return role;
}

// Works in the opposite direction to itemRole(): a change of 300 is announced as {300, 257}, so a
// binding that uses the other number of the name refreshes too.
QVector<int> ListModel::changedRoles(int role) const
{
    QVector<int> roles { role };
    for (int other : m_sharedRoles.value(role))
        roles.append(other);
    return roles;
}

bool ListModel::setMaxSize(int const &maxSize)
{
    if (m_maxSize == maxSize)
        return false;
    // Only stores the limit; rows beyond it stay until the next insertion. Zero or a negative
    // value means no limit.
    m_maxSize = maxSize;
    return true;
}

QModelIndex ListModel::index(int row, int column, QModelIndex const &parent) const
{
    // The number of columns is the number of role names, so a model without roles yields no valid
    // index, and item changes and selectItem() then find no row.
    if (row < 0 || column < 0 || row >= rowCount(parent) || column >= columnCount(parent))
        return QModelIndex();
    return createIndex(row, column, m_items.at(row));
}

QModelIndex ListModel::parent(QModelIndex const &) const { return QModelIndex(); }

// A flat list: rows have no children, or every view and proxy would find the whole list below each row.
int ListModel::rowCount(QModelIndex const &parent) const { return parent.isValid() ? 0 : m_items.size(); }

// The column is not read by data(), so a proxy may sort on the column numbered as its sort role.
int ListModel::columnCount(QModelIndex const &) const { return m_roleNames.size(); }

QVariant ListModel::data(QModelIndex const &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return QVariant();
    AbstractListItem const *item = m_items.at(index.row());
    return item->data(itemRole(item, role));
}

bool ListModel::setData(QModelIndex const &index, QVariant const &value, int role)
{
    if (index.row() < 0 || index.row() >= m_items.size())
        return false;
    AbstractListItem *item = m_items.at(index.row());
    if (!item->setData(value, itemRole(item, role)))
        return false;
    // The views are told the number the caller used, not the one itemRole() may have chosen for
    // the item.
    emit dataChanged(index, index, { role });
    return true;
}

QHash<int, QByteArray> ListModel::roleNames() const { return m_roleNames; }

AbstractListItem *ListModel::at(int row) const { return row >= 0 && row < m_items.size() ? m_items.at(row) : nullptr; }

QObject *ListModel::get(int row) const
{
    AbstractListItem *item = at(row);
    // The QML engine may otherwise adopt a parentless object that a method returns and collect it
    // while the list still holds it.
    if (item)
        keepFromQmlEngine(item);
    return item;
}

// Null while nothing is selected (-1) or when the index lies beyond the list.
AbstractListItem *ListModel::selectedItem() const { return at(m_selectedIndex); }

QObject *ListModel::selectedObject() const { return selectedItem(); }

bool ListModel::selectIndex(int const &row)
{
    if (row == m_selectedIndex)
        return false;
    // Stored before the items are marked, so a handler of an item's signal already reads the new
    // index. A row outside the list is accepted too: it clears every mark and leaves
    // selectedItem() null.
    m_selectedIndex = row;
    for (AbstractListItem *item : qAsConst(m_items))
        item->setIsSelected(false);
    if (AbstractListItem *item = at(row))
        item->setIsSelected(true);
    emit selectedIndexChanged();
    emit selectedItemChanged();
    return true;
}

bool ListModel::setSelectedId(int const &id)
{
    if (id == m_selectedId)
        return false;
    m_selectedId = id;
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row)->dbId() == id) {
            // The first row with the id wins. The answer of selectIndex() is not passed on, so the
            // result is true even if that row was already selected.
            selectIndex(row);
            emit selectedIdChanged();
            return true;
        }
    }
    return false;
}

bool ListModel::selectItem(AbstractListItem *item)
{
    if (!item)
        return false;
    QModelIndex const itemIndex = indexFromItem(item);
    if (!itemIndex.isValid())
        return false;
    // Also false when the item's row is the selected one already.
    return selectIndex(itemIndex.row());
}

void ListModel::resetSelection()
{
    // Index, id and marks are all cleared before the model's three signals, so a handler of any of
    // them sees the finished state. They are raised even if nothing was selected.
    m_selectedIndex = -1;
    m_selectedId = -1;
    for (AbstractListItem *item : qAsConst(m_items))
        item->setIsSelected(false);
    emit selectedIdChanged();
    emit selectedIndexChanged();
    emit selectedItemChanged();
}

QModelIndex ListModel::indexFromItem(AbstractListItem const *item) const
{
    if (!item)
        printAssertMsg("item", "Item is null", __FILE__, __LINE__);
    // Searches by address, not by content, and takes time in proportion to the list. The
    // const_cast only satisfies the list's element type.
    int const row = m_items.indexOf(const_cast<AbstractListItem *>(item));
    if (row < 0) {
        LogFormatter(LogLevel::Debug).log(Log::Datamodel)
            << Q_FUNC_INFO << ":" << static_cast<void const *>(item) << "item not found";
        return QModelIndex();
    }
    return index(row, 0, QModelIndex());
}

QObject *ListModel::find(QVariant const &value, int role)
{
    AbstractListItem *found = nullptr;
    for (AbstractListItem *item : qAsConst(m_items)) {
        if (item->data(role) == value) {
            keepFromQmlEngine(item);
            // The loop runs on to the end, so of several matching items the last one is returned.
            found = item;
        }
    }
    return found;
}

QList<QObject *> ListModel::findAll(QVariant const &value, int role)
{
    QList<QObject *> found;
    for (AbstractListItem *item : qAsConst(m_items)) {
        if (item->data(role) == value) {
            keepFromQmlEngine(item);
            found.append(item);
        }
    }
    return found;
}

// Walks every row once from the first, whatever the start index and the wrap flag.
QModelIndexList ListModel::match(
    QModelIndex const &, int role, QVariant const &value, int hits, Qt::MatchFlags flags) const
{
    // The low four bits hold the kind of match and the higher ones are options: flags of 0x12 mean
    // MatchStartsWith (2) with MatchCaseSensitive (0x10).
    int const matchType = int(flags & 0x0F);
    Qt::CaseSensitivity const cs = flags.testFlag(Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // An exact match compares the variants themselves, type rules included, and needs no text.
    QString const text = matchType == Qt::MatchExactly ? QString() : value.toString();
    QRegularExpression pattern;
    if (matchType == matchRegExp || matchType == Qt::MatchWildcard) {
        // Both forms are anchored and must cover the whole text: the wildcard a* finds "abc" but
        // not "cab".
        pattern.setPattern(matchType == matchRegExp ? QRegularExpression::anchoredPattern(text)
                                                    : QRegularExpression::wildcardToRegularExpression(text));
        if (cs == Qt::CaseInsensitive)
            pattern.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
    }

    QModelIndexList result;
    // A limit of -1 returns every match; a limit of 0 ends the loop before the first row.
    for (int row = 0; row < m_items.size() && (hits == -1 || result.size() < hits); ++row) {
        QVariant const rowValue = m_items.at(row)->data(role);
        bool matches = false;
        if (matchType == Qt::MatchExactly) {
            matches = rowValue == value;
        } else {
            QString const rowText = rowValue.toString();
            switch (matchType) {
            case Qt::MatchStartsWith:
                matches = rowText.startsWith(text, cs);
                break;
            case Qt::MatchEndsWith:
                matches = rowText.endsWith(text, cs);
                break;
            case matchRegExp:
            case Qt::MatchWildcard:
                matches = pattern.match(rowText).hasMatch();
                break;
            case Qt::MatchFixedString:
                matches = rowText.compare(text, cs) == 0;
                break;
            default:
                matches = rowText.contains(text, cs);
                break;
            }
        }
        if (matches)
            result.append(index(row, 0, QModelIndex()));
    }
    return result;
}

void ListModel::connectItem(AbstractListItem *item)
{
    // clearItems() leaves connections in place, so an item that is cleared without deletion and
    // added again would otherwise report each change twice.
    connect(item, &AbstractListItem::dataChanged, this, &ListModel::handleItemChange, Qt::UniqueConnection);
}

void ListModel::releaseItem(AbstractListItem *item, bool deleteIt)
{
    // Cuts only the connections from the item to this model. Deletion waits for the event loop, so
    // handlers still running may use the item.
    disconnect(item, nullptr, this, nullptr);
    if (deleteIt)
        item->deleteLater();
}

// The oldest rows make room: the first ones before appending, the last ones before prepending. Of a list
// longer than the maximum only the items that will stay are inserted (the last ones appended, the first ones
// prepended) and every row already there goes; the others stay with the caller.
QList<AbstractListItem *> ListModel::makeRoomFor(
    QList<AbstractListItem *> const &items, bool atFront, char const *caller)
{
    if (m_maxSize <= 0 || m_items.size() + items.size() <= m_maxSize)
        return items;
    LogFormatter(LogLevel::Warning).log(Log::Global) << caller << "Model bigger than max size, deleting items";
    // With a maximum of 3 and 5 incoming items, appending keeps the items at 2 to 4 and prepending
    // those at 0 to 2.
    if (items.size() >= m_maxSize) {
        if (!m_items.isEmpty())
            removeRows(0, m_items.size());
        return atFront ? items.mid(0, m_maxSize) : items.mid(items.size() - m_maxSize);
    }
    // With a maximum of 10, 8 rows present and 5 incoming, the excess is 3: appending removes rows
    // 0 to 2, prepending rows 5 to 7.
    int const excess = m_items.size() + items.size() - m_maxSize;
    removeRows(atFront ? m_items.size() - excess : 0, excess);
    return items;
}

void ListModel::insertRow(int const &row, AbstractListItem *item)
{
    if (m_maxSize > 0 && m_items.size() >= m_maxSize)
        removeRow(0);
    // Clamped after the removal above, against the shortened list, so a row past the end appends.
    int const position = qBound(0, row, m_items.size());
    beginInsertRows(QModelIndex(), position, position);
    connectItem(item);
    m_items.insert(position, item);
    // The list already counts the new item here, but views learn of it only from endInsertRows().
    emit rowCountChanged();
    endInsertRows();
}

void ListModel::appendRow(AbstractListItem *item) { appendRows({ item }); }

void ListModel::prependRow(AbstractListItem *item) { prependRows({ item }); }

void ListModel::appendRows(QList<AbstractListItem *> const &items)
{
    if (items.isEmpty())
        return;
    // Room is made before beginInsertRows(), because the removals send their own begin and end
    // signals, which must not nest. The first new row is read afterwards, since those removals
    // move the end of the list.
    QList<AbstractListItem *> const incoming = makeRoomFor(items, false, Q_FUNC_INFO);
    int const first = m_items.size();
    beginInsertRows(QModelIndex(), first, first + incoming.size() - 1);
    for (AbstractListItem *item : incoming) {
        connectItem(item);
        m_items.append(item);
        emit rowCountChanged();
    }
    endInsertRows();
}

void ListModel::prependRows(QList<AbstractListItem *> const &items)
{
    if (items.isEmpty())
        return;
    QList<AbstractListItem *> const incoming = makeRoomFor(items, true, Q_FUNC_INFO);
    beginInsertRows(QModelIndex(), 0, incoming.size() - 1);
    for (AbstractListItem *item : incoming) {
        connectItem(item);
        // Each item goes in front of the one before it, so a, b, c end up as c, b, a at the top.
        m_items.prepend(item);
        emit rowCountChanged();
    }
    endInsertRows();
}

bool ListModel::moveRow(int from, int to)
{
    if (from < 0 || from >= m_items.size() || to < 0 || to >= m_items.size())
        return false;
    // beginMoveRows() rejects a move onto the same place, so this case is answered as done without
    // any signal.
    if (from == to)
        return true;
    // Moving down, the framework names the row before which the item lands.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), from < to ? to + 1 : to);
    // For a move from 1 to 3 the framework was told 4, while the list takes the final position 3.
    m_items.move(from, to);
    emit rowsMoved(from, to);
    endMoveRows();
    return true;
}

bool ListModel::moveRows(QModelIndex const &, int sourceRow, int count, QModelIndex const &, int destinationChild)
{
    if (count == 1)
        return moveRow(sourceRow, destinationChild);
    LogFormatter(LogLevel::Warning).log(Log::Datamodel) << Q_FUNC_INFO << "not implemented";
    return false;
}

bool ListModel::removeRow(int const &row, QModelIndex const &)
{
    if (row < 0 || row >= m_items.size())
        return false;
    // The parameter is a reference and may name a variable that a handler of the signals below
    // changes, so its value is copied first.
    int const position = row;
    beginRemoveRows(QModelIndex(), position, position);
    releaseItem(m_items.takeAt(position), ownsItems);
    emit rowCountChanged();
    endRemoveRows();
    return true;
}

bool ListModel::removeRows(int const &row, int const &count, QModelIndex const &)
{
    // A count of zero is refused and logged as well, so a caller that may have nothing to remove
    // checks first, as makeRoomFor() does.
    if (row < 0 || count < 1 || row + count > m_items.size()) {
        LogFormatter(LogLevel::Error).log(Log::Datamodel)
            << Q_FUNC_INFO << "BAD RANGE (from row" << row << ", count = " << count << ", size =" << m_items.size()
            << ")";
        return false;
    }
    int const first = row;
    int const number = count;
    beginRemoveRows(QModelIndex(), first, first + number - 1);
    // The rows behind close up after each removal, so the next one to remove is again at the first
    // position.
    for (int i = 0; i < number; ++i)
        releaseItem(m_items.takeAt(first), ownsItems);
    emit rowCountChanged();
    endRemoveRows();
    return true;
}

void ListModel::removeItems(QSet<int> const &dbIds)
{
    // Going from the end keeps the rows still to be visited at their numbers when one is removed.
    for (int row = m_items.size() - 1; row >= 0; --row) {
        if (dbIds.contains(m_items.at(row)->dbId()))
            removeRow(row);
    }
}

AbstractListItem *ListModel::takeRow(int row)
{
    if (row < 0 || row >= m_items.size())
        return nullptr;
    beginRemoveRows(QModelIndex(), row, row);
    AbstractListItem *item = m_items.takeAt(row);
    // The caller takes over the item: it is disconnected but not deleted, whatever ownsItems says.
    releaseItem(item, false);
    emit rowCountChanged();
    endRemoveRows();
    return item;
}

void ListModel::clear() { clearItems(ownsItems); }

void ListModel::clearNoDelete() { clearItems(false); }

// The items stay connected: a change they raise later finds no row.
void ListModel::clearItems(bool deleteItems)
{
    // Views learn of the emptied list through the model reset, not through row signals.
    beginResetModel();
    if (deleteItems) {
        for (AbstractListItem *item : qAsConst(m_items))
            item->deleteLater();
    }
    m_items.clear();
    endResetModel();
}

QString ListModel::toString() const
{
    QString text;
    // Every item ends with a line break, the last one too; an empty model gives an empty text.
    for (AbstractListItem const *item : m_items)
        text += item->toString() + QLatin1Char('\n');
    return text;
}

void ListModel::emitInvalidateProxies() { emit invalidateProxies(); }

void ListModel::handleItemChange(int role)
{
    // sender() is set only during a signal delivery, so this must run as a slot and not be called
    // directly. An item no longer in the list gives an invalid index and the change is dropped.
    QModelIndex const itemIndex = indexFromItem(qobject_cast<AbstractListItem *>(sender()));
    if (itemIndex.isValid())
        emit dataChanged(itemIndex, itemIndex, changedRoles(role));
}
