/*
 * Extends a product with a second image, a type and an active flag, and exposes the image through
 * a model role as well as a property. Unknown roles fall through to the product. Copying lets the
 * product part go first and stops if that refuses.
 */
#include "product/AbstractUpsellingItem.h"

AbstractUpsellingItem::AbstractUpsellingItem(QObject *parent)
    : Product(parent)
    , m_secondImage(DatabaseImageProviderModel::upsellingImageProviderModel(), this)
{
    // Announcing image changes from here lets setData(), copy() and setSecondImageSource() simply
    // set the URL and emit nothing themselves.
    connect(&m_secondImage, &DatabaseImage::imageChanged, this, [this] {
        emit secondImageSourceChanged();
        emit dataChanged(DbIdRole);
    });
}

AbstractUpsellingItem::AbstractUpsellingItem(AbstractUpsellingItem const *source, QObject *parent)
    : AbstractUpsellingItem(parent)
{
    // A virtual call inside a constructor reaches this class's own copy(), so fields of a derived
    // class are not copied here.
    copy(source);
}

QVariant AbstractUpsellingItem::data(int role) const
{
    if (role == SecondImageSourceRole)
        return m_secondImage.url();
    return Product::data(role);
}

bool AbstractUpsellingItem::setData(QVariant const &value, int role)
{
    if (role == SecondImageSourceRole)
        return m_secondImage.setUrl(value.toUrl());
    return Product::setData(value, role);
}

QHash<int, QByteArray> AbstractUpsellingItem::roleNames() const
{
    QHash<int, QByteArray> names = Product::roleNames();
    names.insert(SecondImageSourceRole, "secondImageSource");
    return names;
}

void AbstractUpsellingItem::fillConcreteUpsellingData(QJsonObject const &, QList<Canister *> const &) { }

void AbstractUpsellingItem::copy(AbstractUpsellingItem const *source)
{
    // The base refuses only a missing source, checked here.
    if (!source || !Product::copy(source))
        return;
    // The setters compare first, so listeners hear only about values that really differ.
    setType(source->m_type);
    setIsActive(source->m_isActive);
    m_secondImage.setUrl(source->m_secondImage.url());
}

void AbstractUpsellingItem::setIsActive(bool active)
{
    if (m_isActive == active)
        return;
    m_isActive = active;
    emit isActiveChanged();
    // An active extra changes the price of the beverage it comes with.
    emit priceChanged();
}

void AbstractUpsellingItem::setType(UpsellingType type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
}

void AbstractUpsellingItem::setSecondImageSource(QUrl const &url) { m_secondImage.setUrl(url); }
