#include "bridge/maintenance/SolidWaste.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "ZtAssert.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

namespace bridge {
namespace maintenance {

namespace {

// The soft assertions name the header as the Windows build spells it.
char const SolidWasteHeader[] = "..\\..\\..\\src\\RadOrOvoviz\\src\\bridge\\maintenance\\solidwaste";

} // namespace

SolidWaste::SolidWaste(QObject *parent)
    : kio::maintenance::SolidWaste(parent)
{
}

SolidWaste::Unit SolidWaste::unit() const
{
    HardwareSettings const *const hardware = gHardwareEnv ? gHardwareEnv->hardwareSettings() : nullptr;
    return hardware && hardware->solidWasteCountInGrams() ? Unit::Grams : Unit::Dispensings;
}

SolidWaste::Settings SolidWaste::settings() const
{
    Settings result;
    Configuration *const configuration = utils::loadedConfiguration(
        "virtual kio::maintenance::SolidWaste::Settings bridge::maintenance::SolidWaste::settings() const");
    if (!configuration) {
        result.settingsInGramsOpt = Thresholds();
        result.settingsInDispensingsOpt = Thresholds();
        return result;
    }
    MachineSettings const *const machine = configuration->machineSettings();
    Thresholds thresholds;
    thresholds.full = machine->wasteBucketFull();
    thresholds.warning = machine->wasteBucketWarning();
    if (unit() == Unit::Grams)
        result.settingsInGramsOpt = thresholds;
    else
        result.settingsInDispensingsOpt = thresholds;
    return result;
}

void SolidWaste::setSettings(Settings const &settings)
{
    Configuration *const configuration = utils::loadedConfiguration(
        "virtual void bridge::maintenance::SolidWaste::setSettings(const kio::maintenance::SolidWaste::Settings&)");
    if (!configuration)
        return;
    Unit const machineUnit = unit();
    if ((machineUnit == Unit::Grams) != bool(settings.settingsInGramsOpt)) {
        printAssertMsg("(unit() == Unit::Grams) == bool(settings.settingsInGramsOpt)",
            "Values must be sent in grams only if the machine is configured to use grams", SolidWasteHeader, 56);
    }
    if ((machineUnit == Unit::Dispensings) != bool(settings.settingsInDispensingsOpt)) {
        printAssertMsg("(unit() == Unit::Dispensings) == bool(settings.settingsInDispensingsOpt)",
            "Values must be sent in dispensings only if the machine is configured to use dispensings", SolidWasteHeader,
            57);
    }
    nonstd::optional_lite::optional<Thresholds> const &given
        = machineUnit == Unit::Grams ? settings.settingsInGramsOpt : settings.settingsInDispensingsOpt;
    if (!given)
        return;
    MachineSettings *const machine = configuration->machineSettings();
    int const full = machine->wasteBucketFull();
    int const warning = machine->wasteBucketWarning();
    machine->setWasteBucketFull(given->full);
    machine->setWasteBucketWarning(given->warning);
    utils::storeOrRestore(
        "virtual void bridge::maintenance::SolidWaste::setSettings(const kio::maintenance::SolidWaste::Settings&)",
        ": Failed to store the solid waste thresholds; nothing changed",
        { [configuration] { return configuration->saveMachineSettings(); } }, [machine, full, warning] {
            machine->setWasteBucketFull(full);
            machine->setWasteBucketWarning(warning);
        });
}

std::int32_t SolidWaste::solidWaste() const
{
    Machine const *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine ? machine->solidWasteCount() : 0;
}

} // namespace maintenance
} // namespace bridge
