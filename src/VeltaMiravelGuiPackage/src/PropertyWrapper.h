#pragma once

#include <functional>

// A property value with change notification: set() keeps the previous value and runs the callback (the owner's
// notify signal) only when the value really changes.
template <typename T> class PropertyWrapper
{
public:
    template <typename Owner, typename Signal>
    PropertyWrapper(T const &initial, Owner *owner, Signal signal)
        : m_value(initial)
        , m_previous(initial)
        , m_changed([owner, signal]() { (owner->*signal)(); })
    {
    }
    virtual ~PropertyWrapper() = default;

    virtual void set(T const &value)
    {
        if (value == m_value)
            return;
        m_previous = m_value;
        m_value = value;
        m_changed();
    }

    T const &value() const { return m_value; }
    T const &previous() const { return m_previous; }

private:
    T m_value;
    T m_previous;
    std::function<void()> m_changed;
};
