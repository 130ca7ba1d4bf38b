#include "bridge/staticsettings/EndLineTest.h"

#include "bridge/utils/Reports.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"

namespace bridge {
namespace staticsettings {

EndLineTest::EndLineTest(QObject *parent)
    : kio::staticsettings::EndLineTest(parent)
{
    utils::connectToConfiguration(
        &Configuration::endLineTestEnabledChanged, this, &EndLineTest::endLineTestEnabledChanged);
}

void EndLineTest::setEndLineTestEnabled(bool enabled)
{
    if (Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO))
        configuration->setEndLineTestEnabled(enabled);
}

bool EndLineTest::endLineTestEnabled() const
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    return configuration && configuration->endLineTestEnabled();
}

} // namespace staticsettings
} // namespace bridge
