/*
 * Builds a core environment in which a configuration with its own database file is installed, so
 * that recipe objects can be tested. The constructor copies a group file made once per process,
 * opens it, and hands the group and the configuration to the configuration manager as plain
 * pointers. The destructor takes them out again before the environment goes. mapOutput() fills the
 * maps that the test converter reads through lookUp().
 */
#include "RecipeFixture.h"

#include "ConfigurationGroupFixture.h"
#include "RawFile.h"

#include "configuration/ConfigurationManager.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"

#include <QFile>

namespace {

// FailureMaxUUID stands for "no failure mapped" here, and mapOutput() uses it in the same sense
// for its arguments.
FailureCommonList::FailureID lookUp(QMap<int, FailureCommonList::FailureID> const &map, int output)
{
    return map.value(output, FailureCommonList::FailureMaxUUID);
}

} // namespace

FailureCommonList::FailureID TestFailureConverter::convertIOfailure(InputsOutputs::InputsOutputsUUID output) const
{
    return lookUp(ioFailures, output);
}

FailureCommonList::FailureID TestFailureConverter::convertEmptyfailure(InputsOutputs::InputsOutputsUUID output) const
{
    return lookUp(emptyFailures, output);
}

FailureCommonList::FailureID TestFailureConverter::convertWarningEmptyfailure(
    InputsOutputs::InputsOutputsUUID output) const
{
    return lookUp(warningFailures, output);
}

namespace {

// The group file written once per process; each fixture works on a copy.
QString groupTemplate()
{
    // A static folder keeps the template on disk until the process ends.
    static QTemporaryDir folder;
    // The lambda runs on the first call only. An empty path from a failed attempt is kept as well,
    // so the writing is not tried again.
    static QString const path = [] {
        QString const file = folder.filePath(QStringLiteral("template.sqlite"));
        if (!ConfigurationGroupFixture().writePlain(file))
            return QString();
        // The fixture's configuration, without rows of its own.
        QStringList const failures = runOnFile(file,
            { QStringLiteral(
                "INSERT INTO Configuration (id_configuration, label, description) VALUES (1, 'Recipes', '')") });
        // Without a select, runOnFile returns text only for failures, so an empty list means the
        // row was inserted.
        return failures.isEmpty() ? file : QString();
    }();
    return path;
}

} // namespace

RecipeFixture::RecipeFixture(
    int coreModules, CoreEnvironmentOptions options, std::unique_ptr<TestCoreSettings> settings)
{
    // Replaces whatever modules the options named; the configuration manager is added because the
    // constructor uses it below.
    options.coreModules = coreModules | CoreEnvironment::ConfigurationManagerModule;
    m_fixture = std::make_unique<CoreEnvironmentFixture>(options, std::move(settings));
    // Id 1 is the row that groupTemplate() inserted.
    m_configuration = std::make_unique<Configuration>(1, nullptr);
    QString const file = m_groupFolder.filePath(QStringLiteral("group.sqlite"));
    // The template is written plain, so encryption is switched off before the group file is
    // opened.
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    // If the copy or the opening fails, the configuration stays without a database and the
    // construction goes on.
    if (QFile::copy(groupTemplate(), file) && m_group.open(file, AbstractDatabase::MustExist))
        m_configuration->setDatabase(m_group.database());
    ConfigurationManager *manager = environment()->configurationManager();
    manager->installConfigurationGroup(&m_group);
    manager->installConfiguration(m_configuration.get());
    if (Machine *hub = machine()) {
        auto converter = std::make_unique<TestFailureConverter>();
        // The machine takes ownership of the converter; this plain pointer is kept so that
        // mapOutput() and the tests can still reach its maps.
        m_converter = converter.get();
        hub->setFailureManagerAndConverter(std::move(converter));
    }
}

// The manager holds plain pointers to members of this fixture, so they are withdrawn first. The
// environment is then destroyed explicitly, because m_group and m_configuration are declared after
// m_fixture and would otherwise be destroyed before it.
RecipeFixture::~RecipeFixture()
{
    if (ConfigurationManager *manager = environment() ? environment()->configurationManager() : nullptr) {
        manager->installConfiguration(nullptr);
        manager->installConfigurationGroup(nullptr);
    }
    m_fixture->destroyEnvironment();
}

Machine *RecipeFixture::machine() const
{
    TestCoreEnvironment *env = environment();
    return env && env->isCoreModuleEnabled(CoreEnvironment::MachineModule) ? env->machine() : nullptr;
}

// Needs the machine module, since both the machine and the converter are used without a null
// check.
void RecipeFixture::mapOutput(InputsOutputs::InputsOutputsUUID output, FailureCommonList::FailureID io,
    FailureCommonList::FailureID empty, FailureCommonList::FailureID warning)
{
    for (auto const id : { io, empty, warning }) {
        if (id != FailureCommonList::FailureMaxUUID)
            if (!machine()->failure(id))
                machine()->addFailure(id, QStringLiteral("Failure %1").arg(id));
    }
    if (io != FailureCommonList::FailureMaxUUID)
        m_converter->ioFailures.insert(output, io);
    if (empty != FailureCommonList::FailureMaxUUID)
        m_converter->emptyFailures.insert(output, empty);
    if (warning != FailureCommonList::FailureMaxUUID)
        m_converter->warningFailures.insert(output, warning);
}

std::unique_ptr<Pump> makeTestPump(
    InputsOutputs::LogicalPumpId id, int boiler, Pump::Nozzle nozzle, int calibrationMin, Pump::WaterCycle cycle)
{
    return std::make_unique<Pump>(id, QStringLiteral("Pump %1").arg(id), InputsOutputs::IOSoluble1Output, cycle,
        InputsOutputs::IOMixer1, calibrationMin, 0, boiler, nozzle);
}

std::unique_ptr<Canister> makeTestCanister(Canister::LogicalCanisterId id, InputsOutputs::InputsOutputsUUID output,
    int calibrationMin, Canister::CanisterGroupId group)
{
    return std::make_unique<Canister>(id, QStringLiteral("Canister %1").arg(id), calibrationMin, 200, output, group,
        150, 600, Canister::MotorTypePwm);
}
