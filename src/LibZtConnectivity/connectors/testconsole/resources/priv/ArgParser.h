#pragma once

#include "kio/Optional.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace testconsole {
namespace resources {
namespace priv {

// The argument words of one command, taken from the front in order. A word that is not a number reads as 0;
// an id list is one word of comma-separated ids in which "0" alone is the empty list.
class ArgParser
{
public:
    explicit ArgParser(QStringList arguments)
        : m_arguments(std::move(arguments))
    {
    }

    QString word() { return m_arguments.isEmpty() ? QString() : m_arguments.takeFirst(); }
    std::uint32_t number() { return word().toUInt(); }
    // Read as a signed decimal.
    std::int64_t signedNumber() { return word().toLongLong(); }
    // True when the low 8 bits are not all zero.
    bool flag() { return (number() & 0xFFu) != 0; }
    std::uint8_t byte() { return static_cast<std::uint8_t>(number() & 0xFFu); }

    template <typename Id> std::vector<Id> parseIds()
    {
        std::vector<Id> ids;
        for (QString const &part : listParts())
            ids.push_back(Id(static_cast<typename Id::ValueType>(part.toUInt())));
        return ids;
    }

    template <typename Id> std::vector<nonstd::optional<Id>> parseIdsOpt()
    {
        std::vector<nonstd::optional<Id>> ids;
        for (QString const &part : listParts()) {
            if (part.toLongLong() > 0)
                ids.push_back(Id(static_cast<typename Id::ValueType>(part.toUInt())));
            else
                ids.push_back(nonstd::nullopt);
        }
        return ids;
    }

private:
    QStringList listParts()
    {
        QStringList parts = word().split(QLatin1Char(','));
        parts.removeAll(QStringLiteral("0"));
        return parts;
    }

    QStringList m_arguments;
};

} // namespace priv
} // namespace resources
} // namespace testconsole
