#include "parameters/ParametersLimits.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

namespace Parameters {

namespace {

QVariantMap range(int min, int max) { return { { QStringLiteral("min"), min }, { QStringLiteral("max"), max } }; }

bool isModel(HardwareEnvironment::MachineModel model) { return gHardwareEnv && gHardwareEnv->machineModel() == model; }

} // namespace

ParametersLimits *ParametersLimits::instance()
{
    static ParametersLimits limits;
    return &limits;
}

QVariantMap ParametersLimits::espressoTemp_dC() const
{
    if (isModel(HardwareEnvironment::NewFenzo)
        && gHardwareEnv->modelSubtype() == HardwareSettings::SubtypeNewFenzoTossani)
        return range(700, 990);
    return range(700, 1050);
}

QVariantMap ParametersLimits::instantTemp_dC() const
{
    if (isModel(HardwareEnvironment::VeltaMiravel))
        return range(700, 950);
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (machine && machine->isTamberWithEsAndInstantBoiler())
        return range(700, 950);
    return range(700, 1050);
}

QVariantMap ParametersLimits::boostTimeFirstCoffee() const { return range(0, 900); }

QVariantMap ParametersLimits::boostTimeThresholdEspresso() const { return range(3, 90); }

} // namespace Parameters
