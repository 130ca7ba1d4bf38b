#pragma once

#include "ztcore_export.h"

#include <QDateTime>

#include <functional>

// The local date and time read by the scheduled tasks and the daylight-saving rules. It is the system's
// local time unless a source is set (tests set chosen instants).
class ZTCORE_EXPORT LocalClock
{
public:
    using Source = std::function<QDateTime()>;

    static QDateTime now();
    // An empty source restores the system's local time.
    static void setSource(Source source);
};
