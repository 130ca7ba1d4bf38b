/*
 * Holds the states of one weekday and orders them by time. Adding, replacing, removing and
 * clearing all end in onStatesChanged, which sorts the list and emits statesChanged. The day
 * becomes the QObject parent of its states and deletes those it drops, while their visual parent
 * item stays as it was. The toggled flag decides whether the boxes are visible.
 */
#include "timebandgraph/TimeBandDay.h"

#include "timebandgraph/AbstractTimeBandState.h"

#include <QCoreApplication>
#include <QQuickPaintedItem>

#include <algorithm>

namespace timebandday {
// Only marked for translation here; readableDay does the lookup at run time under the same
// context. Qt counts Monday as 1, so Monday is at index 0 and Sunday, 7, at index 6.
char const *const c_dayNames[] = { QT_TRANSLATE_NOOP("TimeBandDay", "Monday"),
    QT_TRANSLATE_NOOP("TimeBandDay", "Tuesday"), QT_TRANSLATE_NOOP("TimeBandDay", "Wednesday"),
    QT_TRANSLATE_NOOP("TimeBandDay", "Thursday"), QT_TRANSLATE_NOOP("TimeBandDay", "Friday"),
    QT_TRANSLATE_NOOP("TimeBandDay", "Saturday"), QT_TRANSLATE_NOOP("TimeBandDay", "Sunday") };
} // namespace timebandday

TimeBandDay::TimeBandDay(QObject *parent)
    : QObject(parent)
{
}

TimeBandDay::TimeBandDay(Qt::DayOfWeek day, QObject *parent)
    : QObject(parent)
    , m_day(day)
{
}

void TimeBandDay::setDay(Qt::DayOfWeek day)
{
    if (day == m_day)
        return;
    m_day = day;
    emit dayChanged();
}

QString TimeBandDay::readableDay() const
{
    int const day = static_cast<int>(m_day);
    if (day < Qt::Monday || day > Qt::Sunday)
        return QString();
    return QCoreApplication::translate("TimeBandDay", timebandday::c_dayNames[day - 1]);
}

void TimeBandDay::setToggled(bool toggled)
{
    m_toggled = toggled;
    for (AbstractTimeBandState *state : qAsConst(m_states))
        state->setVisible(toggled);
}

void TimeBandDay::addState(AbstractTimeBandState *state)
{
    if (!state)
        return;
    state->setParent(this);
    state->setVisible(m_toggled);
    m_states.append(state);
    // Moving a state in time re-sorts the day. The unique connection keeps this from running twice
    // for a state already connected.
    connect(state, &AbstractTimeBandState::timeChanged, this, &TimeBandDay::onStatesChanged, Qt::UniqueConnection);
    onStatesChanged();
}

void TimeBandDay::setStates(QList<AbstractTimeBandState *> const &states)
{
    if (states == m_states)
        return;
    // A state that stays in the day must not be deleted under it.
    for (AbstractTimeBandState *state : qAsConst(m_states)) {
        if (states.contains(state))
            continue;
        disconnect(state, nullptr, this, nullptr);
        state->deleteLater();
    }
    m_states = states;
    for (AbstractTimeBandState *state : qAsConst(m_states)) {
        state->setParent(this);
        state->setVisible(m_toggled);
    }
    onStatesChanged();
}

void TimeBandDay::removeState(int index)
{
    if (index < 0 || index >= m_states.count())
        return;
    AbstractTimeBandState *state = m_states.takeAt(index);
    // deleteLater leaves the state alive until the event loop runs, so it is cut off first and
    // cannot trigger another sort. Deferring also allows a removal from within one of the state's
    // own signals.
    disconnect(state, nullptr, this, nullptr);
    state->deleteLater();
    onStatesChanged();
}

void TimeBandDay::clear()
{
    for (AbstractTimeBandState *state : qAsConst(m_states)) {
        disconnect(state, nullptr, this, nullptr);
        state->deleteLater();
    }
    m_states.clear();
    onStatesChanged();
}

// The copies belong to the given item, not to this day, and stay hidden until a day takes them
// over and applies its toggled flag.
QList<AbstractTimeBandState *> TimeBandDay::cloneStates(QQuickPaintedItem *parent) const
{
    QList<AbstractTimeBandState *> clones;
    clones.reserve(m_states.count());
    for (AbstractTimeBandState *state : m_states) {
        AbstractTimeBandState *clone = state->clone(parent);
        clone->setVisible(false);
        clones.append(clone);
    }
    return clones;
}

AbstractTimeBandState *TimeBandDay::previousState(AbstractTimeBandState *state) const
{
    int const index = state ? m_states.indexOf(state) : -1;
    return index > 0 ? m_states.at(index - 1) : nullptr;
}

AbstractTimeBandState *TimeBandDay::nextState(AbstractTimeBandState *state) const
{
    int const index = state ? m_states.indexOf(state) : -1;
    // The lower bound matters: a state not found has index -1, and -1 + 1 would wrongly pick the
    // first state.
    return index >= 0 && index + 1 < m_states.count() ? m_states.at(index + 1) : nullptr;
}

void TimeBandDay::onStatesChanged()
{
    // Stable, so states with the same time keep their relative order.
    std::stable_sort(m_states.begin(), m_states.end(), &AbstractTimeBandState::beginLessThan);
    emit statesChanged();
}
