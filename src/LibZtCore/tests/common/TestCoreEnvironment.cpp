/*
 * Builds a core environment in a temporary folder and takes it down in a fixed order. The
 * constructor sets up program recording, paths and settings, then creates the environment, applies
 * the options and only then creates the modules. CustomerEditionFixture wraps such an environment
 * in a process-wide model switch.
 */
#include "TestCoreEnvironment.h"

#include "canbus/CanBus.h"

#include "envvar/EnvVars.h"

#include "LogTestHelpers.h"

CoreEnvironmentFixture::CoreEnvironmentFixture(
    CoreEnvironmentOptions const &options, std::unique_ptr<TestCoreSettings> settings)
    : m_previousHandler(qInstallMessageHandler(nullptr))
{
    // Installing a null handler was only a way to read the current one, so it is put back at once.
    qInstallMessageHandler(m_previousHandler);
    // The recording runner first: the path table then puts the system root below the application folder.
    if (options.recordPrograms)
        m_system = std::make_unique<SystemRootFixture>();
    initTestPaths(m_root);
    m_settings = settings ? std::move(settings) : std::make_unique<TestCoreSettings>();
    m_environment = options.create ? options.create(options.model, m_settings.get())
                                   : std::make_unique<TestCoreEnvironment>(options.model, m_settings.get());
    m_environment->setPlatform(options.platform);
    m_environment->setOperatingSystem(options.operatingSystem);
    m_environment->setHardwareModules(options.hardwareModules);
    m_environment->setCoreModules(options.coreModules);
    if (options.createModules)
        m_environment->createEnvironment();
}

CoreEnvironmentFixture::~CoreEnvironmentFixture()
{
    destroyEnvironment();
    qInstallMessageHandler(m_previousHandler);
}

void CoreEnvironmentFixture::destroyEnvironment()
{
    // The environment goes before the recording runner, so programs its objects call while being
    // destroyed are still recorded.
    m_environment.reset();
    // The bus that the environment's objects made on first use goes with them.
    CanBus::deleteInstance();
    m_system.reset();
}

CustomerEditionFixture::CustomerEditionFixture()
{
    // The switch is set before the environment is built and cleared only after it is destroyed, so
    // the environment's whole life falls under the same edition.
    zttools::envvar::EnvVars::ModelNewFenzoTossani.set(true);
    CoreEnvironmentOptions options;
    options.coreModules = CoreEnvironment::MachineModule;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
}

CustomerEditionFixture::~CustomerEditionFixture()
{
    m_core.reset();
    zttools::envvar::EnvVars::ModelNewFenzoTossani.set(false);
}
