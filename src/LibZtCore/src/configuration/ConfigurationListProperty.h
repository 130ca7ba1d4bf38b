#pragma once

#include <QList>
#include <QQmlListProperty>

// The count and at accessors of the configuration's read-only list properties, whose data is the QList
// behind the property; at answers null outside the list.
namespace configurationlists {

template <typename Kind> int count(QQmlListProperty<Kind> *property)
{
    return static_cast<QList<Kind *> *>(property->data)->size();
}

template <typename Kind> Kind *at(QQmlListProperty<Kind> *property, int index)
{
    auto const *list = static_cast<QList<Kind *> *>(property->data);
    return index >= 0 && index < list->size() ? list->at(index) : nullptr;
}

} // namespace configurationlists
