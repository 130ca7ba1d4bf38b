/*
 * Answers now() from one function-local static source, or from the system clock while that is
 * empty.
 */
#include "machine/LocalClock.h"

namespace {

LocalClock::Source &source()
{
    static LocalClock::Source s_source;
    return s_source;
}

} // namespace

QDateTime LocalClock::now() { return source() ? source()() : QDateTime::currentDateTime(); }

void LocalClock::setSource(Source newSource) { source() = std::move(newSource); }
