/*
 * Arms a single-shot timer for the next clock change, or for a first stretch when that change lies
 * further off than an int of milliseconds can express.
 */
#include "machine/AutomaticSummerTimer.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "daylightsaving/DSTGeneralSettings.h"
#include "machine/LocalClock.h"

#include <limits>

AutomaticSummerTimer::AutomaticSummerTimer(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
}

void AutomaticSummerTimer::updateAutomaticSummerTimer()
{
    // Each call connects the timeout anew, so the earlier connection must go first; otherwise one
    // timeout could run the same slot twice, or both slots.
    disconnect(&m_timer, &QTimer::timeout, nullptr, nullptr);
    m_timer.stop();
    m_overflowStep = false;
    if (!gCoreEnv || !gCoreEnv->hasConfiguration())
        return;
    QDateTime const next = gCoreEnv->configuration()->dstGeneralSettings()->nextTimeChange();
    if (!next.isValid())
        return;
    qint64 const msecs = LocalClock::now().msecsTo(next);
    // About 24.8 days. A change 60 days off is 5184000000 ms away, so the timer is set to
    // 2147483647 ms and its timeout goes to endOverFlow.
    constexpr qint64 Longest = std::numeric_limits<int>::max();
    if (msecs <= Longest) {
        connect(&m_timer, &QTimer::timeout, this, &AutomaticSummerTimer::endOfTimer);
        m_timer.setInterval(int(qMax<qint64>(msecs, std::numeric_limits<int>::min())));
    } else {
        m_overflowStep = true;
        connect(&m_timer, &QTimer::timeout, this, &AutomaticSummerTimer::endOverFlow);
        m_timer.setInterval(int(Longest));
    }
    // A change in the past gives a negative interval, with which a timer does not run.
    if (msecs >= 0)
        m_timer.start();
}
