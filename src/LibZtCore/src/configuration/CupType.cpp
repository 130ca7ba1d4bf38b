#include "configuration/CupType.h"

#include "LogFormatter.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {

constexpr double MillilitresPerOunce = 29.57;

} // namespace

CupType::CupType(QObject *parent)
    : DatabaseObject(parent)
{
}

CupType::CupType(QString const &name, int maximumQuantity, QObject *parent)
    : DatabaseObject(parent)
    , m_name(name)
    , m_maximumQuantity(maximumQuantity)
{
}

QString CupType::translatedName() const
{
    return QCoreApplication::translate("CupType", m_name.toUtf8().constData(), "$User:CupType");
}

int CupType::maximumQuantityMl() const
{
    // Truncated toward zero; a stored quantity too large for an int in millilitres saturates.
    double const millilitres = m_maximumQuantity * MillilitresPerOunce;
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
    setStatus(NotModified);
}

void CupType::setName(QString const &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
    setStatus(Modified);
}

void CupType::setIconSource(QUrl const &iconSource)
{
    if (m_iconSource == iconSource)
        return;
    m_iconSource = iconSource;
    emit iconSourceChanged();
    setStatus(Modified);
}

void CupType::setMaximumQuantity(int maximumQuantity)
{
    if (m_maximumQuantity == maximumQuantity)
        return;
    m_maximumQuantity = maximumQuantity;
    emit maximumQuantityChanged();
    setStatus(Modified);
}
