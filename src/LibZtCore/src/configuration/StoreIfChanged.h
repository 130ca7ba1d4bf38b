#pragma once

// Stores the value when it differs from the member; true when it was stored.
template <typename T, typename V> inline bool storeIfChanged(T &member, V const &value)
{
    if (member == static_cast<T>(value))
        return false;
    member = static_cast<T>(value);
    return true;
}
