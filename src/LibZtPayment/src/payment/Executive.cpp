#include "payment/Executive.h"

#include <algorithm>

int Executive::trimLine(int line) { return std::clamp(line, MinLine, MaxLine); }
