#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

namespace zttools::declarativestatemachine {

enum TransitionKind
{
    Direct = 0, // tested once, right after the source state was entered
    Delayed = 1, // after a fixed time in the source state
    Signal = 2 // on a signal of another object
};

struct TransitionDescription
{
    TransitionKind kind = Direct;
    QString target;
    // Signal kind: the sender and its signal in SIGNAL() text form ("2entered()").
    QObject *obj = nullptr;
    char const *signal = nullptr;
    // Direct and Signal kinds: the transition fires only while this returns true. Empty means always.
    std::function<bool()> guard;
    // Delayed kind.
    std::chrono::milliseconds delay { 0 };
    // Appended to the transition's log line when not null.
    QString comment;
};

struct StateDescription
{
    QString name;
    std::function<void()> onEntry;
    QList<TransitionDescription> transitions; // in priority order
    std::function<void()> onExit;
};

// The first state is the initial state; the last one, when there are several, is a final state.
struct StateMachineDescription
{
    QList<StateDescription> states;
};

} // namespace zttools::declarativestatemachine
