#include "bridge/hardware/TestComponents.h"

#include "bridge/utils/Reports.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include "Log.h"
#include "LogFormatter.h"

namespace bridge {
namespace hardware {

namespace {

nonstd::optional_lite::optional<TestComponents::Component> component(int coreTest)
{
    if (coreTest == ErogationManager::ComponentsTestNoTestActive)
        return nonstd::nullopt;
    return ComponentConverter::toExternalOrThrow(static_cast<ErogationManager::ComponentsTest>(coreTest));
}

} // namespace

TestComponents::TestComponents(QObject *parent)
    : kio::hardware::TestComponents(parent)
{
}

bool TestComponents::test(Component component)
{
    if (gCoreEnv->isSimulatingActuatorBoard())
        return false;
    auto const coreTest = ComponentConverter::toInternalOpt(component);
    if (!coreTest)
        return false;
    return utils::currentErogationManager()->testComponents(*coreTest);
}

nonstd::optional_lite::optional<TestComponents::Component> TestComponents::onGoingComponentTest() const
{
    return component(utils::currentErogationManager()->activeTest());
}

nonstd::optional_lite::optional<TestComponents::Component> TestComponents::lastComponentTestRun() const
{
    int const last = utils::currentErogationManager()->lastActiveTest();
    if (last == ErogationManager::ComponentsTestNoTestActive)
        return nonstd::nullopt;
    // A reading of the past: a test without component (or an output number) is no reason to fail the caller.
    auto const converted = ComponentConverter::toExternalOpt(static_cast<ErogationManager::ComponentsTest>(last));
    if (!converted) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": The last test" << last << "has no component, none reported";
    }
    return converted;
}

} // namespace hardware
} // namespace bridge
