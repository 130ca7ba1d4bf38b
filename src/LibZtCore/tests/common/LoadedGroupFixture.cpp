#include "LoadedGroupFixture.h"

#include "ConfigurationGroupFixture.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "envvar/EnvVars.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

CoreEnvironmentOptions withConfigurationManager(CoreEnvironmentOptions options)
{
    options.coreModules |= CoreEnvironment::ConfigurationManagerModule;
    return options;
}

// The integrity check counts seven kinds of step specialisation; the fixture's milk-steam steps are none of
// them, so a loadable copy goes without them (each recipe's step chain closed over the removed step).
QStringList const WithoutMilkSteamSteps {
    QStringLiteral(
        "UPDATE Recipe_link_Preparation SET previous_id_preparation = (SELECT removed.previous_id_preparation "
        "FROM Recipe_link_Preparation removed WHERE removed.id_preparation = "
        "Recipe_link_Preparation.previous_id_preparation) WHERE previous_id_preparation IN "
        "(SELECT id_preparation FROM MilkSteam_Preparation_Step)"),
    QStringLiteral("DELETE FROM Recipe_link_Preparation WHERE id_preparation IN "
                   "(SELECT id_preparation FROM MilkSteam_Preparation_Step)"),
    QStringLiteral("DELETE FROM Preparation_Step WHERE id_preparation IN "
                   "(SELECT id_preparation FROM MilkSteam_Preparation_Step)"),
    QStringLiteral("DELETE FROM MilkSteam_Preparation_Step"),
};

// The fixture numbers every column: the pumps get real logical ids (two per machine), the canisters hang on
// the first one, the second canister also on the second; columns read as enumerations get their first value.
QStringList const RealPumps {
    QStringLiteral("UPDATE Pump SET logical_id = CASE WHEN id_pump = (SELECT MIN(id_pump) FROM Pump p "
                   "WHERE p.id_physical_machine = Pump.id_physical_machine) THEN 2 ELSE 3 END"),
    QStringLiteral("UPDATE Canister SET logical_pump_id = 2, logical_cold_pump_id = 0"),
    QStringLiteral("UPDATE Canister SET logical_cold_pump_id = 3 WHERE id_canister IN (SELECT id_canister "
                   "FROM Canister c WHERE c.id_physical_machine = Canister.id_physical_machine "
                   "ORDER BY id_canister LIMIT 1 OFFSET 1)"),
    QStringLiteral("UPDATE Warning_Cleaning SET module_cleaning = 0"),
    QStringLiteral("UPDATE Time_Cleaning SET cleaning_mode = 0"),
    QStringLiteral("UPDATE DirectSelection_Settings SET selection_mode_setup = 0"),
};

} // namespace

LoadedGroupFixture::LoadedGroupFixture()
    : LoadedGroupFixture(Options())
{
}

LoadedGroupFixture::LoadedGroupFixture(Options const &options)
    : m_core(withConfigurationManager(options.core))
    , m_group(std::make_unique<ConfigurationGroup>())
{
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    ConfigurationGroupFixture fixture;
    fixture.products = options.products;
    m_file = fixture.build(m_dir.path(), QStringLiteral("group"), false, &m_error).plain;
    if (m_file.isEmpty())
        return;
    if (!m_group->open(m_file, AbstractDatabase::MustExist)) {
        m_error = QStringLiteral("cannot open the group");
        return;
    }
    if (!execute(WithoutMilkSteamSteps) || !execute(RealPumps) || !execute(options.damage))
        return;
    if (!m_group->load()) {
        m_error = QStringLiteral("cannot load the group");
        return;
    }
    environment()->configurationManager()->installConfigurationGroup(m_group.get());
    m_ready = true;
}

LoadedGroupFixture::~LoadedGroupFixture()
{
    if (ConfigurationManager *manager = environment()->configurationManager()) {
        manager->installConfiguration(nullptr);
        manager->installConfigurationGroup(nullptr);
    }
    m_group.reset();
}

Configuration *LoadedGroupFixture::configuration() const
{
    return m_group->configuration(ConfigurationGroupFixture::FirstConfigurationId);
}

bool LoadedGroupFixture::execute(QStringList const &statements)
{
    for (QString const &statement : statements) {
        QSqlQuery query(m_group->database()->db());
        if (!query.exec(statement)) {
            m_error = statement + QStringLiteral(": ") + query.lastError().text();
            return false;
        }
    }
    return true;
}

void LoadedGroupFixture::makeCurrent(Configuration *configuration)
{
    environment()->configurationManager()->installConfiguration(configuration);
}
