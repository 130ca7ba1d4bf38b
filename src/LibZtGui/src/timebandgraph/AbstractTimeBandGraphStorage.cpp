/*
 * Moves the weekly schedule between the configuration's entries and the TimeBandDay objects in
 * m_week, and walks the week as a ring. Loading empties the days, then builds one state per usable
 * entry; saving goes the other way and writes one entry per run of equal modes. The entries are
 * reached through overridable calls such as getStates, saveState and saveSettings, so the same
 * steps serve the energy and the payment graph. save() relies on the walking methods to find where
 * a run begins.
 */
#include "timebandgraph/AbstractTimeBandGraph.h"

#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/LocalClock.h"
#include "machine/TimeBandDataSettings.h"
#include "timebandgraph/AbstractTimeBandState.h"
#include "timebandgraph/TimeBandDay.h"

namespace timebandgraphstorage {

bool hasConfiguration() { return gCoreEnv && gCoreEnv->configuration(); }

} // namespace timebandgraphstorage

void AbstractTimeBandGraph::loadSettings()
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << Q_FUNC_INFO;
    loadSettings_withDaySelected(LocalClock::now().date().dayOfWeek());
}

// A day of -1 means today; otherwise it is a Qt::DayOfWeek number, 1 for Monday to 7 for Sunday.
// The days are emptied before the configuration check, so without a configuration the graph ends
// up disabled and empty instead of keeping old states.
void AbstractTimeBandGraph::loadSettings_withDaySelected(int day)
{
    clearDays();
    if (!timebandgraphstorage::hasConfiguration()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    loadStates();
    if (day == -1)
        day = LocalClock::now().date().dayOfWeek();
    setSelectedDay(static_cast<Qt::DayOfWeek>(day), true);
    update();
}

// Keeps the selected day, whereas loadSettings goes to today's. The result is true even without a
// configuration.
bool AbstractTimeBandGraph::reloadSettings()
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << Q_FUNC_INFO;
    loadSettings_withDaySelected(m_selectedDay);
    return true;
}

void AbstractTimeBandGraph::onConfigurationChanged(Configuration const *)
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << Q_FUNC_INFO;
    loadSettings();
}

void AbstractTimeBandGraph::clearDays()
{
    // Zero matches no Qt::DayOfWeek value.
    m_copiedDay = 0;
    for (TimeBandDay *day : qAsConst(m_week))
        day->clear();
}

void AbstractTimeBandGraph::loadStates()
{
    for (TimeBandDataSettings *entry : getStates()) {
        if (!entry->begin().isValid()) {
            LogFormatter(LogLevel::Warning).log(Log::EnergySaving)
                << Q_FUNC_INFO << ": State without a valid time skipped, day" << entry->day();
            continue;
        }
        int const minutes = entry->begin().minute();
        // Rounds down to the time step and drops the seconds: with a step of 15, 07:50 would
        // become 07:45.
        QTime const snapped(entry->begin().hour(), minutes - minutes % s_timeStep);
        // The entry gets the snapped time too. Otherwise checkStates could miss it when comparing
        // with the new box, and isInitialState would report a change right after loading.
        entry->setBegin(snapped);
        if (!isDayIndexValid(entry->day())) {
            LogFormatter(LogLevel::Warning).log(Log::EnergySaving)
                << Q_FUNC_INFO << ": State of an invalid day skipped:" << entry->day();
            continue;
        }
        placeNewState(createState(entry->value(), snapped, this), entry->dayOfWeek());
    }
}

bool AbstractTimeBandGraph::checkStates(TimeBandDay *day, AbstractTimeBandState *state)
{
    if (!day || !state)
        return false;
    QTime const time = state->time();
    for (TimeBandDataSettings const *entry : getStates()) {
        if (entry->begin().hour() == time.hour() && entry->begin().minute() == time.minute()
            && entry->day() == day->day() && entry->value() == state->mode())
            return true;
    }
    return false;
}

bool AbstractTimeBandGraph::isInitialState()
{
    if (!timebandgraphstorage::hasConfiguration())
        return false;
    for (TimeBandDay *day : qAsConst(m_week)) {
        for (AbstractTimeBandState *state : day->states()) {
            if (!checkStates(day, state))
                return false;
        }
    }
    // The loop proves only that the shown states are stored. The count covers the other direction:
    // with one box removed, 2 states against 3 entries is a change.
    return stateCount() == configurationStateCount();
}

TimeBandDay *AbstractTimeBandGraph::fromStateToDay(AbstractTimeBandState *state)
{
    if (!state)
        return nullptr;
    for (TimeBandDay *day : qAsConst(m_week)) {
        if (day->states().contains(state))
            return day;
    }
    return nullptr;
}

// Looks in the state's own day first, then up to seven days onwards around the week. The seventh
// step is the own day again, so a lone state is its own neighbour, and a caller that loops must
// stop on reaching its start. A null state, or one that is in no day, gives null.
AbstractTimeBandState *AbstractTimeBandGraph::previousOrnextState(AbstractTimeBandState *state, bool next)
{
    TimeBandDay *own = fromStateToDay(state);
    if (!own)
        return nullptr;
    if (AbstractTimeBandState *inDay = next ? own->nextState(state) : own->previousState(state))
        return inDay;
    // The walk ends at the state's own day at the latest, which holds the state.
    Qt::DayOfWeek day = own->day();
    for (int step = 0; step < 7; ++step) {
        day = next ? dayAfterCurrent(day) : dayBeforeCurrent(day);
        // All seven days must be present in m_week, as the looked-up day is dereferenced at once.
        QList<AbstractTimeBandState *> const &states = m_week.value(day)->states();
        if (!states.isEmpty())
            return next ? states.first() : states.last();
    }
    return nullptr;
}

AbstractTimeBandState *AbstractTimeBandGraph::previousState(AbstractTimeBandState *state)
{
    return previousOrnextState(state, false);
}

AbstractTimeBandState *AbstractTimeBandGraph::nextState(AbstractTimeBandState *state)
{
    return previousOrnextState(state, true);
}

AbstractTimeBandState *AbstractTimeBandGraph::firstDayFromMonday()
{
    for (TimeBandDay *day : qAsConst(m_week)) {
        if (!day->states().isEmpty())
            return day->states().first();
    }
    return nullptr;
}

AbstractTimeBandState *AbstractTimeBandGraph::firstOfThisModeState(AbstractTimeBandState *state)
{
    if (!state)
        return nullptr;
    AbstractTimeBandState *first = state;
    for (;;) {
        AbstractTimeBandState *previous = previousState(first);
        if (!previous || previous->mode() != state->mode())
            break;
        // When the whole week has one mode, the walk comes round to the given state and has to end
        // there.
        first = previous;
        if (first == state)
            break;
    }
    return first;
}

// Gives the next state with a different mode, or the given state itself when the whole week has
// one mode. save() uses that as its end condition.
AbstractTimeBandState *AbstractTimeBandGraph::skipEqualState(AbstractTimeBandState *state)
{
    if (!state)
        return nullptr;
    AbstractTimeBandState *following = state;
    do
        following = nextState(following);
    while (following && following != state && following->mode() == state->mode());
    return following;
}

// Returns 0 when nothing was saved, otherwise one more than the number of states merged away.
// Example: Monday 00:00 mode 1, Monday 06:00 mode 0, Sunday 22:00 mode 1. The run of mode 1 begins
// on Sunday, so Sunday 22:00 and Monday 06:00 are stored, Monday 00:00 is dropped, and the result
// is 3 - 2 + 1 = 2.
int AbstractTimeBandGraph::save()
{
    if (!timebandgraphstorage::hasConfiguration())
        return 0;
    // Kept to be put back when the configuration refuses the new list.
    QList<TimeBandDataSettings *> const replaced = getStates();
    clearStates();
    int dropped = 0;
    if (AbstractTimeBandState *first = firstDayFromMonday()) {
        AbstractTimeBandState *start = firstOfThisModeState(first);
        auto const store = [this](AbstractTimeBandState *state) {
            saveState(state->time(), fromStateToDay(state)->day(), state->mode());
        };
        store(start);
        for (AbstractTimeBandState *state = skipEqualState(start); state && state != start;
             state = skipEqualState(state))
            store(state);
        dropped = stateCount() - configurationStateCount();
    } else {
        dropped = stateCount() - configurationStateCount();
        addDefaultState();
        reloadSettings();
    }
    emit isInitialStateChanged();
    if (!saveSettings()) {
        LogFormatter(LogLevel::Warning).log(Log::EnergySaving)
            << Q_FUNC_INFO << ": Saving failed, the stored states are kept";
        QList<TimeBandDataSettings *> const rejected = getStates();
        restoreStates(replaced);
        for (TimeBandDataSettings *entry : rejected) {
            // An entry that is also in the restored list is in use again and must not be deleted.
            if (!replaced.contains(entry))
                entry->deleteLater();
        }
        emit isInitialStateChanged();
        return 0;
    }
    // The machine's timers hold guarded pointers to the replaced entries.
    for (TimeBandDataSettings *entry : replaced)
        entry->deleteLater();
    return dropped + 1;
}
