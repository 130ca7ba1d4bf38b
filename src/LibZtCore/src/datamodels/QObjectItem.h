#pragma once

#include "datamodels/AbstractListItem.h"
#include "ztcore_export.h"

// Lets any object stand in a list; the wrapped object is not owned.
class ZTCORE_EXPORT QObjectItem : public AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(QObject *object READ object NOTIFY objectChanged)

public:
    enum Roles
    {
        ObjectRole = 0,
        IsSelectedRole = 1
    };

    explicit QObjectItem(QObject *object, QObject *parent = nullptr);

    QObject *object() const { return m_object; }
    void setObject(QObject *object);

    QVariant data(int role) const override;
    // Only the selection can be written; the object cannot be replaced through a model.
    bool setData(QVariant const &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void objectChanged();

private:
    QObject *m_object = nullptr;
};
