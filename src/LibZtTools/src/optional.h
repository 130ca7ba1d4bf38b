#pragma once

#include <optional>
#include <type_traits>
#include <utility>

// A value that may be missing: empty, or owning one T. Copying copies the value.
// The interface follows std::optional, so optional<T> and std::optional<T> read the same at the call site.
template <typename T> class optional
{
public:
    using value_type = T;

    optional() noexcept = default;
    optional(std::nullopt_t) noexcept { }
    // From anything a T can be made of implicitly (a QString from a string literal, for example).
    template <typename U = T,
        typename = std::enable_if_t<
            std::is_convertible_v<U &&,
                T> && !std::is_same_v<std::decay_t<U>, optional> && !std::is_same_v<std::decay_t<U>, std::nullopt_t> && !std::is_same_v<std::decay_t<U>, std::optional<T>>>>
    optional(U &&value)
        : m_value(T(std::forward<U>(value)))
    {
    }
    optional(std::optional<T> const &other)
        : m_value(other)
    {
    }
    optional(std::optional<T> &&other)
        : m_value(std::move(other))
    {
    }

    optional &operator=(std::nullopt_t) noexcept
    {
        m_value.reset();
        return *this;
    }

    bool has_value() const noexcept { return m_value.has_value(); }
    explicit operator bool() const noexcept { return m_value.has_value(); }

    // Throws std::bad_optional_access when empty.
    T &value() & { return m_value.value(); }
    T const &value() const & { return m_value.value(); }
    T &&value() && { return std::move(m_value).value(); }

    template <typename U> T value_or(U &&fallback) const & { return m_value.value_or(std::forward<U>(fallback)); }

    // Unchecked access: the optional must hold a value.
    T &operator*() & { return *m_value; }
    T const &operator*() const & { return *m_value; }
    T &&operator*() && { return *std::move(m_value); }
    T *operator->() { return &*m_value; }
    T const *operator->() const { return &*m_value; }

    template <typename... Args> T &emplace(Args &&...args) { return m_value.emplace(std::forward<Args>(args)...); }
    void reset() noexcept { m_value.reset(); }

    std::optional<T> const &toStd() const noexcept { return m_value; }

    friend bool operator==(optional const &a, optional const &b) { return a.m_value == b.m_value; }
    friend bool operator!=(optional const &a, optional const &b) { return !(a == b); }

private:
    std::optional<T> m_value;
};
