#include "datamodels/SimpleListItem.h"

SimpleListItem::SimpleListItem(QObject *parent)
    : AbstractListItem(parent)
{
}

SimpleListItem::SimpleListItem(QVariant const &value, QObject *parent)
    : AbstractListItem(parent)
    , m_value(value)
{
}

bool SimpleListItem::setValue(QVariant const &value)
{
    if (m_value == value)
        return false;
    m_value = value;
    emit valueChanged();
    emit dataChanged();
    return true;
}

QVariant SimpleListItem::data(int role) const { return role == ValueRole ? m_value : QVariant(); }

bool SimpleListItem::setData(QVariant const &value, int role)
{
    if (role != ValueRole)
        return false;
    setValue(value);
    return true;
}

QHash<int, QByteArray> SimpleListItem::roleNames() const { return { { ValueRole, QByteArrayLiteral("value") } }; }

QString SimpleListItem::toString() const
{
    QString lines;
    QVariantMap const map = toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        lines += QStringLiteral("\t%1 = %2\r\n").arg(it.key(), it.value().toString());
    return QStringLiteral("SimpleListItem %2 :\r\n\t%1").arg(lines, objectName());
}
