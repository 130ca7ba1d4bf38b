/*
 * Settles the environment switches at startup. The launcher's file is loaded first, then defaults
 * that depend on platform, OS and model fill in switches still unset, and exclusive groups and
 * editor visibility are laid over the result. Later defaults read earlier ones, so the order of
 * the statements matters. The store also receives a check on the payment switches, and the debug
 * switches are created last, just before the enabled ones are printed.
 */
#include "PlatformEnvVars.h"

#include "HardwareEnvironment.h"
#include "LogFormatter.h"
#include "LogManager.h"
#include "Path.h"
#include "VersionNumber.h"
#include "envvar/EnvVarStore.h"
#include "envvar/EnvVars.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace ztstandardplatform::envvars {

using namespace zttools::envvar;

namespace {

// Real payment devices cannot be reached from a desktop.
SaveResult desktopPaymentCheck()
{
    // Refuses only when the desktop switch is on and all three alternatives are off. One of them,
    // say PaymentSimulationTcp, is enough to pass, and off the desktop the payment switches are
    // not looked at.
    if (EnvVars::PlatformDesktop() && !EnvVars::PaymentSimulation() && !EnvVars::PaymentSimulationTcp()
        && !EnvVars::PaymentVspProtocol())
        return { false, QStringLiteral("Attempting to use real payment devices on desktop, this will not work") };
    return { true, {} };
}

// Board images of family 2 before core 1.0.20.1 have no usable watchdog.
bool systemImageWithoutWatchdog()
{
    return HardwareEnvironment::systemKeyFamily() == 2
        && HardwareEnvironment::systemKeyVersion() < VersionNumber(QStringLiteral("1.0.20.1"));
}

void createDebugSwitches()
{
    // The switches live as long as the process: the store and the log manager read them until exit. They go
    // at exit, before the store they are registered in; a second call keeps the first set.
    static std::vector<std::unique_ptr<EnvVarBool>> s_switches;
    if (!s_switches.empty())
        return;
    // Goes in before the loop, so the set is not empty even when the log manager returns no names;
    // the check above relies on that.
    s_switches.push_back(std::make_unique<EnvVarBool>(
        "ZT_DEBUG_ALL", "Enable all debug modules", Category::Debug, Flag::Visible | Flag::Editable, nullptr));
    for (QString const &name : LogManager::instance()->getModulesDebuggingEnvVars()) {
        // The store keeps the name's text as its own copy.
        QByteArray const latin = name.toLatin1();
        s_switches.push_back(std::make_unique<EnvVarBool>(
            latin.constData(), "Enable debug module", Category::Debug, Flag::Visible | Flag::Editable, nullptr));
    }
}

} // namespace

void init()
{
    EnvVarStore *store = EnvVarStore::instance();
    // Has to precede the conditional defaults below, which apply only to switches the file left
    // unset.
    store->load(Path::instance()->launcherEnvironmentFile());
    store->m_preSaveFunction = desktopPaymentCheck;

    EnvVars::ForceNativeGui.setFlag(Flag::Visible, true);

    bool const desktop = EnvVars::PlatformDesktop();
    EnvVars::CanBusSimulation.conditionallyEnableIfUnset(desktop);
    EnvVars::ColdProductsSimulation.conditionallyEnableIfUnset(desktop && !EnvVars::ForceVcanInterface());
    EnvVars::CoffeeToGoProductsSimulation.conditionallyEnableIfUnset(desktop);
    store->makeExclusive({ &EnvVars::CanBusSimulation, &EnvVars::ForceVcanInterface });

    EnvVars::PaymentSimulation.conditionallyEnableIfUnset(desktop);
    // Reads PaymentSimulation after its own default was settled just above. On an Android board
    // with both simulations off the argument is true; with either one on it is false.
    EnvVars::PaymentVspProtocol.conditionallyEnableIfUnset(EnvVars::PlatformBoard() && EnvVars::OsAndroid()
        && !EnvVars::PaymentSimulation() && !EnvVars::PaymentSimulationTcp());
    store->makeExclusive({ &EnvVars::PaymentSimulation, &EnvVars::PaymentSimulationTcp, &EnvVars::PaymentVspProtocol });

    store->setVisibleIf(&EnvVars::PaymentSimulationCashless0Model, &EnvVars::PaymentSimulation);
    store->setVisibleIf(&EnvVars::PaymentSimulationCashless1Model, &EnvVars::PaymentSimulation);
    store->setVisibleIf(&EnvVars::PaymentSimulationExeModel, &EnvVars::PaymentSimulation);
    store->setVisibleIf(&EnvVars::CupSensorSimulationExtendLifeTime, &EnvVars::CupSensorSimulation);
    store->setVisibleIf(&EnvVars::CupSensorSimulationFilePath, &EnvVars::CupSensorSimulation);

    // A desktop has no watchdog either; the system image is read only when nothing else decides.
    EnvVars::DisableWatchdog.conditionallyEnableIfUnset(desktop || EnvVars::OsWindows() || EnvVars::OsAndroid()
        || EnvVars::ModelTamber() || systemImageWithoutWatchdog());

    EnvVars::QmlScreenSaver.conditionallyEnableIfUnset(desktop || EnvVars::OsAndroid());
    EnvVars::ArdeaShowServerSwitch.conditionallyEnableIfUnset(EnvVars::Debug() || desktop);

    for (EnvVar *envVar : std::initializer_list<EnvVar *> { &EnvVars::ModelVeltaMiravelTossani,
             &EnvVars::ModelTamberTossani, &EnvVars::ModelNewFenzoTossani, &EnvVars::Tivra })
        envVar->setFlag(Flag::Visible, true);
    // A switch of this group is shown only while it is on: with PlatformDesktop on and
    // PlatformBoard off, the first is visible and the second hidden.
    for (EnvVarBool *envVar : { &EnvVars::OsAndroid, &EnvVars::OsLinux, &EnvVars::OsWindows, &EnvVars::PlatformBoard,
             &EnvVars::PlatformDesktop })
        envVar->setFlag(Flag::Visible, (*envVar)());
    bool const android = EnvVars::OsAndroid();
    for (EnvVar *envVar : std::initializer_list<EnvVar *> {
             &EnvVars::AndroidEmulator, &EnvVars::AndroidApplicationPackageName, &EnvVars::AndroidApplicationActivity })
        envVar->setFlag(Flag::Visible, android);

    // Comes before the listing below, so that enabled debug switches can appear in it.
    createDebugSwitches();

    LogFormatter(LogLevel::Info).log(Log::Global) << "Enabled environment variables:";
    store->printEnabledEnvVars();
}

} // namespace ztstandardplatform::envvars
