#pragma once

#include "database/DatabaseObject.h"
#include "ztcore_export.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Base of every object a ListModel shows: values by integer role, role names, a selection mark and a
// conversion to and from a map keyed by role names.
class ZTCORE_EXPORT AbstractListItem : public DatabaseObject
{
    Q_OBJECT
    Q_PROPERTY(bool isSelected READ isSelected WRITE setIsSelected NOTIFY isSelectedChanged)

public:
    explicit AbstractListItem(QObject *parent = nullptr);

    virtual QVariant data(int role) const = 0;
    virtual bool setData(QVariant const &value, int role) = 0;
    virtual QHash<int, QByteArray> roleNames() const = 0;
    virtual QString toString() const;
    virtual bool isSelected() const;
    virtual void setIsSelected(bool selected);

    // Role name -> value of that role.
    QVariantMap toMap() const;
    // Sets the roles the keys name; a key that names no role refuses the whole map.
    bool fromMap(QVariantMap const &map);

    // Same role names and equal values in every role.
    bool operator==(AbstractListItem const *other) const;
    bool operator!=(AbstractListItem const *other) const { return !(*this == other); }
    bool equals(AbstractListItem const *other) const { return *this == other; }

signals:
    // A list model showing the item announces a change of this role for the item's row.
    void dataChanged(int role = 0);
    void isSelectedChanged(bool selected);

private:
    bool m_isSelected = false;
};
