#include "bridge/hardware/TestComponents.h"

#include "bridge/utils/Reports.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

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
    return component(utils::currentErogationManager()->lastActiveTest());
}

} // namespace hardware
} // namespace bridge
