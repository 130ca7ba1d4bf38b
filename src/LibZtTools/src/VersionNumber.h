#pragma once

#include "zttools_export.h"

#include <QString>

#include <initializer_list>
#include <vector>

class QDebug;

// A dotted version such as 1.4.13, compared part by part as numbers. Comparisons are meant between versions
// with the same number of parts: others are compared over their common parts, with a warning.
class ZTTOOLS_EXPORT VersionNumber
{
public:
    VersionNumber(std::initializer_list<int> parts = {});
    VersionNumber(QString const &text);
    virtual ~VersionNumber();

    VersionNumber(VersionNumber const &) = default;
    VersionNumber &operator=(VersionNumber const &) = default;
    VersionNumber &operator=(QString const &text);
    VersionNumber &operator=(std::initializer_list<int> parts);

    int size() const;
    // Throws std::out_of_range when index is not below size().
    int at(unsigned index) const;
    QString toString() const;

    // Parts of a dotted text; a part that is not a decimal integer (an empty one too) counts as 0.
    static std::vector<int> toListId(QString const &text);
    static bool isValidComparison(VersionNumber const &a, VersionNumber const &b);

    bool operator<(VersionNumber const &other) const;
    bool operator>(VersionNumber const &other) const;
    bool operator<=(VersionNumber const &other) const;
    bool operator>=(VersionNumber const &other) const;
    bool operator==(VersionNumber const &other) const;
    bool operator!=(VersionNumber const &other) const;

private:
    // The sign of the first differing common part: -1, 0 or 1.
    int compareCommonParts(VersionNumber const &other) const;

    std::vector<int> m_parts;
};

ZTTOOLS_EXPORT QDebug operator<<(QDebug debug, VersionNumber const &version);
