#include "TimerScale.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>

namespace {
std::atomic<double> s_factor { 1.0 };
} // namespace

double TimerScale::factor() { return s_factor.load(); }

void TimerScale::setFactor(double factor) { s_factor = factor > 0 ? factor : 1.0; }

int TimerScale::scaled(int milliseconds)
{
    if (milliseconds <= 0)
        return 0;
    return std::max(1, qRound(milliseconds * s_factor.load()));
}
