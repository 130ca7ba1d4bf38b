#include "product/ProductFilter.h"

#include "ZtAssert.h"

#include <QCoreApplication>

ProductFilter::ProductFilter(QObject *parent)
    : ProductFilter(
        QStringLiteral("No name"), QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/images/EmptyRecipe.png")), parent)
{
}

ProductFilter::ProductFilter(QString const &name, QUrl const &image, QObject *parent)
    : AbstractListItem(parent)
    , m_name(name)
    , m_image(DatabaseImageProviderModel::productFilterImageProviderModel(), this)
{
    m_image.setUrl(image);
    setStatus(New);
}

template <typename T, typename Signal> bool ProductFilter::assign(T &member, T const &value, Signal signal, Roles role)
{
    if (member == value)
        return false;
    member = value;
    emit(this->*signal)(member);
    emit dataChanged(role);
    setStatus(Modified);
    return true;
}

QVariant ProductFilter::data(int role) const
{
    switch (role) {
    case DbIdRole:
        return dbId();
    case NameRole:
        return m_name;
    case TranslatedNameRole:
        return translatedName();
    case ImageRole:
        return m_image.url();
    case PropertyRole:
        return m_property;
    case PositionRole:
        return m_filterPosition;
    case IsAvailableRole:
        return m_isAvailable;
    case CheckedRole:
        return m_checked;
    case DisplayedRole:
        return m_displayed;
    default:
        printAssertMsg("false", QStringLiteral("Unsupported role %1").arg(role), __FILE__, __LINE__);
        return {};
    }
}

bool ProductFilter::setData(QVariant const &value, int role)
{
    switch (role) {
    case DbIdRole:
        return false;
    case NameRole:
        return setName(value.toString());
    case ImageRole:
        return setImage(value.toUrl());
    case PositionRole:
        return setPosition(value.toInt());
    case IsAvailableRole:
        return setIsAvailable(value.toBool());
    case CheckedRole:
        return setChecked(value.toBool());
    case DisplayedRole:
        return setDisplayed(value.toBool());
    default:
        printAssertMsg("false", QStringLiteral("Unsupported role, or readonly role %1").arg(role), __FILE__, __LINE__);
        return false;
    }
}

QHash<int, QByteArray> ProductFilter::roleNames() const
{
    return { { DbIdRole, "dbId" }, { NameRole, "name" }, { TranslatedNameRole, "translatedName" },
        { ImageRole, "image" }, { PropertyRole, "productAttribute" }, { PositionRole, "position" },
        { IsAvailableRole, "isAvailable" }, { CheckedRole, "checked" }, { DisplayedRole, "displayed" } };
}

QString ProductFilter::translatedName() const
{
    return QCoreApplication::translate("ProductFilter", m_name.toUtf8().constData(), "$User:ProductFilter");
}

QUrl ProductFilter::imageFromDatabaseUrl() const { return m_image.urlFromDatabaseProvider(dbId()); }

bool ProductFilter::setName(QString const &name) { return assign(m_name, name, &ProductFilter::nameChanged, NameRole); }

bool ProductFilter::setImage(QUrl const &url)
{
    if (m_image.url() == url || !m_image.setUrl(url))
        return false;
    emit imageChanged(m_image.url());
    emit dataChanged(ImageRole);
    setStatus(Modified);
    return true;
}

void ProductFilter::emitTranslatedNameChanged()
{
    emit dataChanged(TranslatedNameRole);
    emit nameChanged(m_name);
}

bool ProductFilter::setIsAvailable(bool available)
{
    return assign(m_isAvailable, available, &ProductFilter::isAvailableChanged, IsAvailableRole);
}

bool ProductFilter::setDisplayed(bool displayed)
{
    return assign(m_displayed, displayed, &ProductFilter::displayedChanged, DisplayedRole);
}

bool ProductFilter::setChecked(bool checked)
{
    return assign(m_checked, checked, &ProductFilter::checkedChanged, CheckedRole);
}

bool ProductFilter::setPosition(int position)
{
    return assign(m_filterPosition, position, &ProductFilter::positionChanged, PositionRole);
}
