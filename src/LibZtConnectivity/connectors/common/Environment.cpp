#include "Environment.h"

#include "ConnectivityLog.h"
#include "GLogs.h"

#include "kio/Factories.h"
#include "kio/persistence/Logs.h"
#include "kio/staticsettings/Paths.h"

#include <memory>

namespace connectivity {

Environment::Environment(kio::Factories &factories)
    : m_factories(factories)
{
    gLogs = m_factories.persistenceFactory->createImp(static_cast<kio::persistence::Logs *>(nullptr), nullptr);
    std::unique_ptr<kio::staticsettings::Paths> const paths(
        m_factories.staticSettingsFactory->createImp(static_cast<kio::staticsettings::Paths *>(nullptr), nullptr));
    ConnectivityLog::setup(paths.get(), gLogs);
}

} // namespace connectivity
