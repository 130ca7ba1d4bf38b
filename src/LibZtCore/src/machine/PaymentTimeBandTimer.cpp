#include "machine/PaymentTimeBandTimer.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/LocalClock.h"
#include "machine/TimeBandDataSettings.h"
#include "machine/TimeBandSchedule.h"

#include <limits>

namespace {
// Band changes are taken this long after the band's start.
constexpr int BandChangeDelay = 3000;
} // namespace

PaymentTimeBandTimer::PaymentTimeBandTimer(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PaymentTimeBandTimer::timerTick);
}

void PaymentTimeBandTimer::setptrToActualState(TimeBandDataSettings *band)
{
    m_actualState = band;
    if (!band)
        m_timer.stop();
    setActualMode(band ? band->value() : 0);
}

void PaymentTimeBandTimer::init()
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << "Energy Saving states will be set in 5 seconds...";
    m_timer.stop();
    m_actualState = nullptr;
    setEnabled(true);
    timerTick();
}

void PaymentTimeBandTimer::timerTick()
{
    QList<TimeBandDataSettings *> bands;
    if (gCoreEnv && gCoreEnv->hasConfiguration())
        bands = gCoreEnv->configuration()->paymentSettings()->states();
    QDateTime const now = LocalClock::now();
    TimeBandDataSettings *actual = timeband::firstElapsed(bands, now, true);
    TimeBandDataSettings *next = timeband::nextActive(bands, actual, true);
    m_timer.stop();
    if (next && next != actual) {
        qint64 const interval = timeband::msecsInterval(next, now) + BandChangeDelay;
        m_timer.start(int(qMin<qint64>(interval, std::numeric_limits<int>::max())));
    }
    m_actualState = actual;
    setActualMode(actual ? actual->value() : 0);
    emit paymentTimeBandChanged();
}
