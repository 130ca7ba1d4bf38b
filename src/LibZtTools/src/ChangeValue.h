#pragma once

// The first step of a setter that compares first: stores a different value and answers true; an equal value
// is left alone and answers false.
template <typename T, typename U> bool changeValue(T &member, U const &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}
