#include "VersionNumber.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>

VersionNumber::VersionNumber(std::initializer_list<int> parts)
    : m_parts(parts)
{
}

VersionNumber::VersionNumber(QString const &text)
    : m_parts(toListId(text))
{
}

VersionNumber::~VersionNumber() = default;

VersionNumber &VersionNumber::operator=(QString const &text)
{
    m_parts = toListId(text);
    return *this;
}

VersionNumber &VersionNumber::operator=(std::initializer_list<int> parts)
{
    m_parts = parts;
    return *this;
}

int VersionNumber::size() const { return static_cast<int>(m_parts.size()); }

int VersionNumber::at(unsigned index) const { return m_parts.at(index); }

QString VersionNumber::toString() const
{
    QStringList texts;
    for (int part : m_parts)
        texts.append(QString::number(part));
    return texts.join(QLatin1Char('.'));
}

std::vector<int> VersionNumber::toListId(QString const &text)
{
    std::vector<int> parts;
    for (QString const &part : text.split(QLatin1Char('.'), Qt::KeepEmptyParts))
        parts.push_back(part.toInt(nullptr, 10));
    return parts;
}

bool VersionNumber::isValidComparison(VersionNumber const &a, VersionNumber const &b)
{
    if (a.size() == b.size())
        return true;
    qWarning() << Q_FUNC_INFO << "Invalid comparison version (" << a.toString() << ") , expecting (" << b.toString()
               << ") versions identifiers";
    return false;
}

int VersionNumber::compareCommonParts(VersionNumber const &other) const
{
    std::size_t const common = std::min(m_parts.size(), other.m_parts.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (m_parts[i] != other.m_parts[i])
            return m_parts[i] < other.m_parts[i] ? -1 : 1;
    }
    return 0;
}

bool VersionNumber::operator<(VersionNumber const &other) const
{
    isValidComparison(*this, other);
    return compareCommonParts(other) < 0;
}

bool VersionNumber::operator>(VersionNumber const &other) const
{
    isValidComparison(*this, other);
    return compareCommonParts(other) > 0;
}

bool VersionNumber::operator<=(VersionNumber const &other) const { return !(*this > other); }

bool VersionNumber::operator>=(VersionNumber const &other) const { return !(*this < other); }

bool VersionNumber::operator==(VersionNumber const &other) const
{
    isValidComparison(*this, other);
    return m_parts == other.m_parts;
}

bool VersionNumber::operator!=(VersionNumber const &other) const { return !(*this == other); }

QDebug operator<<(QDebug debug, VersionNumber const &version)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << QStringLiteral("VersionNumber - \"%1\"").arg(version.toString());
    return debug;
}
