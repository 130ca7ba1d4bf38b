#include "datamodels/QObjectItem.h"

QObjectItem::QObjectItem(QObject *object, QObject *parent)
    : AbstractListItem(parent)
    , m_object(object)
{
    if (m_object)
        emit objectChanged();
}

void QObjectItem::setObject(QObject *object)
{
    if (m_object == object)
        return;
    m_object = object;
    emit objectChanged();
}

QVariant QObjectItem::data(int role) const
{
    switch (role) {
    case ObjectRole:
        return QVariant::fromValue(m_object);
    case IsSelectedRole:
        return isSelected();
    default:
        return QVariant();
    }
}

bool QObjectItem::setData(QVariant const &value, int role)
{
    if (role != IsSelectedRole)
        return false;
    setIsSelected(value.toBool());
    return true;
}

QHash<int, QByteArray> QObjectItem::roleNames() const
{
    return { { ObjectRole, QByteArrayLiteral("object") }, { IsSelectedRole, QByteArrayLiteral("isSelected") } };
}
