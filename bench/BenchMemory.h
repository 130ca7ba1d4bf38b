#pragma once

#include <fstream>
#include <string>

// Resident set size figures of this process, in KiB, from /proc/self/status ("VmHWM", "VmRSS").
inline long statusKiB(std::string const &field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// Starts a new peak measurement (Linux: writing 5 resets the peak to the current size).
inline void resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}
