#pragma once

#include "ztgui_export.h"

#include <QList>
#include <QObject>
#include <QString>

class AbstractTimeBandState;
class QQuickPaintedItem;

// The states of one day of the week, kept in time order; the day is their object parent.
class ZTGUI_EXPORT TimeBandDay : public QObject
{
    Q_OBJECT

public:
    explicit TimeBandDay(QObject *parent = nullptr);
    explicit TimeBandDay(Qt::DayOfWeek day, QObject *parent = nullptr);

    QList<AbstractTimeBandState *> const &states() const { return m_states; }

    Qt::DayOfWeek day() const { return m_day; }
    void setDay(Qt::DayOfWeek day);
    // The translated day name; empty for a value outside Monday to Sunday.
    QString readableDay() const;

    bool isToggled() const { return m_toggled; }
    // Shows or hides every state of the day.
    void setToggled(bool toggled);

    Q_INVOKABLE void addState(AbstractTimeBandState *state);
    // The old states are deleted later unless the list is the same.
    void setStates(QList<AbstractTimeBandState *> const &states);
    void removeState(int index);
    // Hidden copies of the states with the given parent item; the day keeps its own.
    QList<AbstractTimeBandState *> cloneStates(QQuickPaintedItem *parent) const;
    AbstractTimeBandState *previousState(AbstractTimeBandState *state) const;
    AbstractTimeBandState *nextState(AbstractTimeBandState *state) const;

public slots:
    void clear();

signals:
    void dayChanged();
    void statesChanged();

private slots:
    void onStatesChanged();

private:
    QList<AbstractTimeBandState *> m_states;
    Qt::DayOfWeek m_day = Qt::Monday;
    bool m_toggled = false;
};
