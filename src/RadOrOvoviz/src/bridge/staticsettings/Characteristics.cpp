/*
 * Collects facts about the machine, its screen, software and configuration into plain API
 * structures. Each method starts from a global environment object, follows its pointers to the
 * core object it needs and copies the values out, so the results stay valid after the core objects
 * change. Where a checked link on the way is missing, the method returns the structure with its
 * defaults, or as much as it could fill. The methods share no state and can be called in any
 * order.
 */
#include "bridge/staticsettings/Characteristics.h"

#include "bridge/staticsettings/CharacteristicsConverters.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "erogation/ErogationManager.h"
#include "guienvironment/GuiEnvironment.h"
#include "machine/Machine.h"
#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "settings/GuiSettings.h"

#include <QScreen>

namespace bridge {
namespace staticsettings {

Characteristics::Characteristics(QObject *parent)
    : kio::staticsettings::Characteristics(parent)
{
}

Characteristics::Screen Characteristics::screen() const
{
    Screen result;
    QScreen const *const screen = gGuiEnv ? gGuiEnv->mainScreen() : nullptr;
    if (!screen)
        return result;
    result.size = screen->size();
    // Uses the primary orientation, not the current one, so turning the picture does not change
    // the answer.
    result.isPortrait = screen->isPortrait(screen->primaryOrientation());
    result.refreshRate = screen->refreshRate();
    return result;
}

Characteristics::Software Characteristics::software() const
{
    Software result;
    // Throws for a machine model without counterpart in the API, so the converter table has to
    // grow along with the core's models.
    result.model = MachineModelConverter::toExternalOrThrow(gHardwareEnv->machineModel());
    result.applicationVersion.major = ApplicationVersionMajor;
    result.applicationVersion.minor = ApplicationVersionMinor;
    result.applicationVersion.patch = ApplicationVersionPatch;
    result.secondVersion.major = SecondVersionMajor;
    result.secondVersion.minor = SecondVersionMinor;
    result.secondVersion.patch = SecondVersionPatch;
    // A fixed text, not derived from how the program was built.
    result.buildType = QStringLiteral("Release");
    result.tossaniEdition = ::Machine::isTossani();
    return result;
}

Characteristics::Machine Characteristics::machine() const
{
    // Unqualified, Machine is the API structure nested in the base class; the core class needs the
    // leading colons, here and in the methods below.
    Machine result;
    if (::Machine const *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr) {
        result.name = machine->machineName();
        result.serialNumber = machine->machineSerialNumber();
        result.assetNumber = machine->machineAssetNumber();
        result.installationDate = machine->installationDate();
    }
    // Looked up apart from the machine object, so either half can be filled while the other keeps
    // its defaults.
    if (Configuration const *const configuration = utils::loadedConfiguration(Q_FUNC_INFO))
        result.configurationName = configuration->label();
    return result;
}

Characteristics::Capabilities Characteristics::capabilities() const
{
    Capabilities result;
    GuiSettings const *const settings = gGuiEnv ? gGuiEnv->guiSettings() : nullptr;
    if (!settings)
        return result;
    // The numbers on the two sides do not all match: 1 takes 6, 2 takes 1, 6 takes 2, 13 takes 15,
    // 14 takes 13 and 15 takes 14. The others keep their number. Lining the digits up would
    // silently hand callers the wrong flags.
    result.capability1 = settings->capability6();
    result.capability2 = settings->capability1();
    result.capability3 = settings->capability3();
    result.capability4 = settings->capability4();
    result.capability5 = settings->capability5();
    result.capability6 = settings->capability2();
    result.capability7 = settings->capability7();
    result.capability8 = settings->capability8();
    result.capability9 = settings->capability9();
    result.capability10 = settings->capability10();
    result.capability11 = settings->capability11();
    result.capability12 = settings->capability12();
    result.capability13 = settings->capability15();
    result.capability14 = settings->capability13();
    result.capability15 = settings->capability14();
    result.capability16 = settings->capability16();
    result.capability17 = settings->capability17();
    result.deletePlaylistsRemotely = settings->hasDeletePlaylistsRemotelyCapabilities();
    return result;
}

Characteristics::ActuatorBoard Characteristics::actuatorBoard() const
{
    ActuatorBoard result;
    // Without a machine both numbers keep their defaults. With one, its erogation manager is used
    // untested and must exist.
    if (::Machine *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr) {
        result.version = machine->erogationManager()->actuatorBoardVersionInt();
        result.revision = machine->erogationManager()->actuatorBoardRevisionInt();
    }
    return result;
}

Characteristics::ConfigurationGroupSettings Characteristics::configurationGroupSettings() const
{
    ConfigurationGroupSettings result;
    // The database object can exist without holding a group, so both steps are tested before
    // anything is copied.
    ConfigurationGroupDatabase const *const database = gCoreEnv ? gCoreEnv->configurationGroup() : nullptr;
    ConfigurationGroup const *const group = database ? database->group() : nullptr;
    if (!group)
        return result;
    result.signature = group->ztSignature();
    result.label = group->label();
    result.description = group->description();
    result.modelName = group->modelName();
    result.connectivityId = group->connectivityId();
    return result;
}

Characteristics::ConfigurationSettings Characteristics::configurationSettings() const
{
    ConfigurationSettings result;
    // Takes the configuration straight from gCoreEnv, not through utils::loadedConfiguration as
    // the neighbouring methods do. Finding one also proves gCoreEnv non-null for the machine
    // lookup further down.
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return result;
    result.label = configuration->label();
    result.description = configuration->description();
    result.slaveMachinesEnabled = configuration->slaveMachinesSettings()->isEnabled();
    ::Machine const *const machine = gCoreEnv->machine();
    // A missing machine or manager leaves the selections empty, while the label, description and
    // enabled flag are already set.
    MultiMachines::SlaveMachinesManager const *const manager = machine ? machine->slaveMachinesManager() : nullptr;
    if (manager) {
        // The casts give both pointers one common type, which the braced list needs. Selections
        // are listed whether or not slave machines are enabled.
        for (MultiMachines::BaseSlaveMachine const *slave :
            { static_cast<MultiMachines::BaseSlaveMachine *>(manager->firstInstance()),
                static_cast<MultiMachines::BaseSlaveMachine *>(manager->secondInstance()) }) {
            // An absent instance is skipped without a placeholder: if only the second exists, its
            // selection lands at index 0. The index therefore does not say which instance an entry
            // came from.
            if (slave)
                result.slaveSelections.push_back(SlaveSelectionConverter::toExternalOrThrow(slave->selectionsType()));
        }
    }
    return result;
}

Characteristics::RemoteControls Characteristics::remoteControls() const
{
    RemoteControls result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    // Without a configuration the three flags keep the structure's defaults.
    if (!configuration)
        return result;
    GeneralSettings const *const general = configuration->generalSettings();
    result.machineRebootEnabled = general->remoteMachineRebootEnabled();
    result.appRebootEnabled = general->remoteAppRebootEnabled();
    result.resetFailuresEnabled = general->remoteResetFailuresEnabled();
    return result;
}

bool Characteristics::isPlatformDesktop() const
{
    // Answers false when there is no hardware environment yet, instead of failing.
    return gHardwareEnv && gHardwareEnv->platform() == HardwareEnvironment::PlatformDesktop;
}

QString Characteristics::guiCustomizationFileName() const
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    // A null string stands for a missing configuration; isEmpty() is true for it just as for an
    // empty file name.
    return configuration ? configuration->generalSettings()->customizationFile() : QString();
}

} // namespace staticsettings
} // namespace bridge
