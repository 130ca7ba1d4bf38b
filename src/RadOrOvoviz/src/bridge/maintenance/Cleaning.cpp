#include "bridge/maintenance/Cleaning.h"

#include "bridge/maintenance/RinsingConverters.h"
#include "bridge/utils/Reports.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "machine/WarningCleaning.h"

namespace bridge {
namespace maintenance {

namespace {

char const CleaningHeader[] = "../../../src/RadOrOvoviz/src/bridge/maintenance/cleaning";
constexpr int DefaultDose = 50;

} // namespace

Cleaning::Cleaning(QObject *parent)
    : kio::maintenance::Cleaning(parent)
{
    onConfigurationChanged(gCoreEnv ? gCoreEnv->configuration() : nullptr);
    if (gCoreEnv)
        connect(gCoreEnv, &CoreEnvironment::configurationChanged, this, &Cleaning::onConfigurationChanged);
}

std::vector<Cleaning::Settings> Cleaning::cleanings() const
{
    std::vector<Settings> result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    for (WarningCleaning const *const warning : configuration->cleaningSettings()->handledWarningCleaningList()) {
        Settings settings;
        settings.enabled = warning->enable();
        settings.deltaTime = warning->deltaTime();
        settings.deltaCup = warning->deltaCup();
        settings.machineBlock = warning->machineBlock();
        settings.type = RinsingTypeConverter::toExternalOrThrow(warning->module());
        settings.days = kio::maintenance::RinsingDays::AllDays;
        settings.time = QTime();
        settings.calendarOption = 0;
        result.push_back(settings);
    }
    return result;
}

bool Cleaning::hasCalendarCleaningFeature() const { return false; }

bool Cleaning::setCleanings(std::vector<Settings> const &)
{
    utils::warnNotProvided("virtual bool bridge::maintenance::Cleaning::setCleanings(const "
                           "std::vector<kio::maintenance::Cleaning::Settings>&)",
        CleaningHeader, 19);
    return false;
}

std::vector<Cleaning::CleaningState> Cleaning::states() const
{
    utils::warnNotProvided(
        "virtual std::vector<kio::maintenance::Cleaning::CleaningState> bridge::maintenance::Cleaning::states() const",
        CleaningHeader, 21);
    return {};
}

bool Cleaning::startCleaning(kio::maintenance::RinsingType type, nonstd::optional_lite::optional<std::uint32_t> dose)
{
    CleaningSettings::RinsingType const module = RinsingTypeConverter::toInternalOrThrow(type);
    Machine *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!machine)
        return false;
    return machine->startCleaning(module, dose ? int(*dose) : DefaultDose, false, false, nullptr);
}

void Cleaning::onConfigurationChanged(const Configuration *configuration)
{
    if (!configuration)
        return;
    CleaningSettings *const settings = const_cast<Configuration *>(configuration)->cleaningSettings();
    connect(settings, &CleaningSettings::saveWarningCleaningSettings, this, &Cleaning::warningCleaningsUpdated,
        Qt::UniqueConnection);
}

} // namespace maintenance
} // namespace bridge
