/*
 * Builds selection, map conversion and comparison on the roleNames(), data() and setData() of the
 * derived class. Roles are matched by their text names for maps and by number for comparison.
 */
#include "datamodels/AbstractListItem.h"

namespace {

// Role names end at their first zero byte.
QString roleNameText(QByteArray const &name) { return QString::fromLatin1(name.constData()); }

} // namespace

AbstractListItem::AbstractListItem(QObject *parent)
    : DatabaseObject(parent)
{
}

QString AbstractListItem::toString() const { return QString(); }

bool AbstractListItem::isSelected() const { return m_isSelected; }

void AbstractListItem::setIsSelected(bool selected)
{
    if (m_isSelected == selected)
        return;
    m_isSelected = selected;
    // Listeners of the item get the flag itself; the dataChanged that follows makes a connected
    // list model refresh the row.
    emit isSelectedChanged(selected);
    emit dataChanged(0);
}

QVariantMap AbstractListItem::toMap() const
{
    QVariantMap map;
    QHash<int, QByteArray> const roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        map.insert(roleNameText(it.value()), data(it.key()));
    return map;
}

bool AbstractListItem::fromMap(QVariantMap const &map)
{
    QHash<int, QByteArray> const roles = roleNames();
    QStringList names;
    for (QByteArray const &name : roles)
        names.append(roleNameText(name));
    // Every key is checked before the first setData(), so an unknown key leaves the item
    // untouched.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!names.contains(it.key()))
            return false;
    }

    bool allSet = true;
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        for (auto role = roles.cbegin(); role != roles.cend(); ++role) {
            if (roleNameText(role.value()) == entry.key()) {
                // setData() stands left of the &&, so the remaining entries are still set after
                // one is refused; values already set stay.
                allSet = setData(entry.value(), role.key()) && allSet;
                break;
            }
        }
    }
    return allSet;
}

bool AbstractListItem::operator==(AbstractListItem const *other) const
{
    if (!other)
        return false;
    QHash<int, QByteArray> const roles = other->roleNames();
    // With equal role tables, numbers included, one loop covers the roles of both items.
    if (roleNames() != roles)
        return false;
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (data(it.key()) != other->data(it.key()))
            return false;
    }
    return true;
}
