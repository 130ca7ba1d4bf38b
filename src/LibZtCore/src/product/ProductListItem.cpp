#include "product/ProductListItem.h"

#include <QCoreApplication>

ProductListItem::ProductListItem(QObject *parent)
    : AbstractListItem(parent)
{
}

bool ProductListItem::setName(QString const &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}

QString ProductListItem::translatedJustName() const
{
    QByteArray const rule = translationRule().toUtf8();
    return QCoreApplication::translate("ProductListItem", m_name.toUtf8().constData(), rule.constData(), -1);
}

QString ProductListItem::translatedName() const { return translatedJustName(); }

bool ProductListItem::applyForcedNewStatus()
{
    if (!m_forceNewStatus)
        return false;
    bool const wasNew = status() == New;
    DatabaseObject::setStatus(New);
    if (wasNew)
        emit statusChanged(New);
    return true;
}
