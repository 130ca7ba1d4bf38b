#pragma once

#include <utility>

namespace kio {
namespace priv {

// A value made a distinct type per tag: built explicitly, read back through get, ordered and compared by
// value; nothing arithmetic and no conversion to or from the value type.
template <typename Tag, typename T> class NewType
{
public:
    using ValueType = T;

    explicit NewType(T const &value)
        : m_value(value)
    {
    }
    explicit NewType(T &&value)
        : m_value(std::move(value))
    {
    }

    T const &get() const { return m_value; }

    friend bool operator<(NewType const &left, NewType const &right) { return left.m_value < right.m_value; }
    friend bool operator==(NewType const &left, NewType const &right) { return left.m_value == right.m_value; }
    friend bool operator!=(NewType const &left, NewType const &right) { return !(left == right); }

private:
    T m_value;
};

} // namespace priv
} // namespace kio
