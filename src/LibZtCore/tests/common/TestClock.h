#pragma once

#include "machine/LocalClock.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <ctime>
#include <stdlib.h>

// Sets the local clock of the scheduled tasks and the daylight-saving rules while it lives.
class TestClock
{
public:
    TestClock() = default;
    explicit TestClock(QDateTime const &now) { set(now); }
    ~TestClock() { LocalClock::setSource({}); }
    TestClock(TestClock const &) = delete;
    TestClock &operator=(TestClock const &) = delete;

    // The clock stands still at the instant.
    void set(QDateTime const &now)
    {
        LocalClock::setSource([now] { return now; });
    }

    // The clock runs with the real time from the instant on.
    void runFrom(QDateTime const &from)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        LocalClock::setSource([from, elapsed] { return from.addMSecs(elapsed.elapsed()); });
    }

    // The machine changes its clock itself: local time is a zone without summer time. To be called before
    // the first date-time is made.
    static void useZoneWithoutSummerTime()
    {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};
