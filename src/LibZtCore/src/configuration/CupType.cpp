/*
 * Keeps a cup type's editable values and tells two audiences about changes: property listeners
 * through the named signals and list models through dataChanged() with a role. data() and
 * setData() map roles to the same values and setters, so edits from a model and from a property
 * follow one path. Each setter that changes something also marks the item Modified.
 */
#include "configuration/CupType.h"

#include "LogFormatter.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {

// Rounded to two decimals: 12 oz gives 354.84, which maximumQuantityMl() returns as 354.
constexpr double MillilitresPerOunce = 29.57;

} // namespace

CupType::CupType(QObject *parent)
    : CupType(QString(), 0, parent)
{
}

CupType::CupType(QString const &name, int maximumQuantity, QObject *parent)
    : AbstractListItem(parent)
    , m_name(name)
    , m_maximumQuantity(maximumQuantity)
{
    // The id lives in the base class, so its change signal is forwarded here as a role change.
    connect(this, &DatabaseObject::dbIdChanged, this, [this] { emit dataChanged(IdRole); });
}

QString CupType::translatedName() const
{
    // The name itself is the translation source text; without a matching translation it comes back
    // unchanged.
    return QCoreApplication::translate("CupType", m_name.toUtf8().constData(), "$User:CupType");
}

int CupType::maximumQuantityMl() const
{
    // Truncated toward zero; a stored quantity too large for an int in millilitres saturates.
    double const millilitres = m_maximumQuantity * MillilitresPerOunce;
    // Limits the value before the cast, because converting an out-of-range double to int is
    // undefined.
    double const limited
        = std::clamp(millilitres, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return static_cast<int>(limited);
}

void CupType::copy(CupType const *other)
{
    if (!other) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration) << Q_FUNC_INFO << ": No cup type to copy";
        return;
    }
    setName(other->name());
    setIconSource(other->iconSource());
    setMaximumQuantity(other->maximumQuantity());
    // Has to follow the setters, since each of them can mark the item Modified. The database id is
    // not copied.
    setStatus(NotModified);
}

QVariant CupType::data(int role) const
{
    switch (role) {
    case IdRole:
        return dbId();
    case NameRole:
        return m_name;
    case TranslatedNameRole:
        return translatedName();
    case IconSourceRole:
        return m_iconSource;
    case MaximumQuantityRole:
        return m_maximumQuantity;
    case MaximumQuantityMlRole:
        return maximumQuantityMl();
    }
    return QVariant();
}

bool CupType::setData(QVariant const &value, int role)
{
    switch (role) {
    case NameRole:
        setName(value.toString());
        return true;
    case IconSourceRole:
        setIconSource(value.toUrl());
        return true;
    case MaximumQuantityRole: {
        bool ok = false;
        int const quantity = value.toInt(&ok);
        // A value that does not convert leaves the quantity alone and makes setData() return
        // false.
        if (ok)
            setMaximumQuantity(quantity);
        return ok;
    }
    }
    return false;
}

QHash<int, QByteArray> CupType::roleNames() const
{
    return { { IdRole, "dbId" }, { NameRole, "name" }, { TranslatedNameRole, "translatedName" },
        { IconSourceRole, "iconSource" }, { MaximumQuantityRole, "maximumQuantity" },
        { MaximumQuantityMlRole, "maximumQuantityMl" } };
}

void CupType::setName(QString const &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
    emit dataChanged(NameRole);
    emit dataChanged(TranslatedNameRole);
    setStatus(Modified);
}

void CupType::setIconSource(QUrl const &iconSource)
{
    if (m_iconSource == iconSource)
        return;
    m_iconSource = iconSource;
    emit iconSourceChanged();
    emit dataChanged(IconSourceRole);
    setStatus(Modified);
}

void CupType::setMaximumQuantity(int maximumQuantity)
{
    if (m_maximumQuantity == maximumQuantity)
        return;
    m_maximumQuantity = maximumQuantity;
    emit maximumQuantityChanged();
    emit dataChanged(MaximumQuantityRole);
    // The millilitre role is computed from this quantity, so it changes too.
    emit dataChanged(MaximumQuantityMlRole);
    setStatus(Modified);
}
