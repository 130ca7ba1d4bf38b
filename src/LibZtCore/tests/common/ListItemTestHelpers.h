#pragma once

#include <QList>
#include <QSignalSpy>

// The roles announced by a spy on AbstractListItem::dataChanged, in order.
inline QList<int> rolesOf(QSignalSpy const &spy)
{
    QList<int> roles;
    for (QList<QVariant> const &arguments : spy)
        roles.append(arguments.at(0).toInt());
    return roles;
}
