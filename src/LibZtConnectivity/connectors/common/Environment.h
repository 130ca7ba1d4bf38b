#pragma once

#include "ztconnectivity_export.h"

namespace kio {
struct Factories;
} // namespace kio

namespace connectivity {

// What every connector is given: the factories. Building it fills gLogs and sets up the connectivity log.
class ZTCONNECTIVITY_EXPORT Environment
{
public:
    explicit Environment(kio::Factories &factories);
    Environment(Environment const &) = delete;
    Environment &operator=(Environment const &) = delete;

    kio::Factories &factories() const { return m_factories; }

private:
    kio::Factories &m_factories;
};

} // namespace connectivity
