// Configuration: the settings objects read when the configuration loads and stored through the loader.
#include "configuration/Configuration.h"

#include "configuration/SerializedSetting.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "machine/Machine.h"

#include "Log.h"
#include "LogFormatter.h"

#include <functional>

namespace {

// Passes the result on, logging the caller's signature and the message when it is a failure.
bool reported(bool ok, char const *signature, char const *message, LogLevel::Level level = LogLevel::Error)
{
    // The level affects only the log line; the result is returned unchanged. The signature is a
    // parameter because Q_FUNC_INFO names the function it is written in, which here would be this
    // helper.
    if (!ok)
        LogFormatter(level).log(Log::Configuration) << signature << message;
    return ok;
}

// Without a core environment the module counts as disabled, and payment loads and saves then
// succeed without doing anything.
bool paymentModuleEnabled() { return gCoreEnv && gCoreEnv->isCoreModuleEnabled(CoreEnvironment::PaymentModule); }

// Null when there is no core environment; callers must test the result before using it.
Machine *machine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

bool customerEdition() { return gCoreEnv && gCoreEnv->getTossaniVariable(); }

} // namespace

void Configuration::setDatabase(AbstractPhysicalDatabase *database)
{
    // m_id must already hold this configuration's id, since it is passed to the loader right here.
    m_loader.setDatabase(database);
    m_loader.setConfigurationId(m_id);
}

// Both loading and saving of the JSON modules fetch them through here. Callers use the pointer at
// once, without a null test.
SerializedSetting *Configuration::serializedSetting(QString const &module)
{
    return m_loader.serializedSetting(module);
}

// Runs a fixed table of steps in order and stops at the first failure. The table has no step for
// the e-mail, time-zone, daylight-saving, Televend or Nimbex settings, whose own load methods must
// be called separately.
bool Configuration::loadSettings()
{
    struct Step
    {
        // Returns true on success; false ends the whole load.
        std::function<bool()> run;
        char const *failure; // null: the step logs its own failure
        // Chooses only how the failure is logged. The cup type step is marked Warning, but its
        // failure still ends the load like any other.
        LogLevel::Level level;
    };
    GeneralSettings *general = &m_generalSettings;
    // The ids are read when each step runs: steps 1 and 2 set them.
    auto const machineId = [this] { return m_machineSettings.dbId(); };
    auto const generalId = [this] { return m_generalSettings.id(); };
    // Order matters: the machine and general rows come first because later steps look up their
    // data by those ids. The lambdas capture locals by reference, which holds only because the
    // table is run before this function returns.
    std::vector<Step> const steps {
        { [&] { return loadMachineSettings(); }, "Failed to load machine Settings", LogLevel::Error },
        { [&] { return loadGeneralSettings(); }, nullptr, LogLevel::Error },
        { [&] { return loadPaymentSettings(); }, nullptr, LogLevel::Error },
        { [&] { return loadStatsAuditSettings(); }, nullptr, LogLevel::Error },
        { [&] { return loadSlaveMachinesSettings(); }, nullptr, LogLevel::Error },
        { [&] { return loadCoffeeToGoSettings(); }, nullptr, LogLevel::Error },
        { [&] { return m_loader.loadFeedFixedString(generalId(), general); }, "Failed to load fixed strings",
            LogLevel::Error },
        { [&] { return m_loader.loadWebviewsUrls(m_id, general); }, "Failed to load webviews urls", LogLevel::Error },
        { [&] { return m_loader.loadOperatorInfo(generalId(), general); }, "Failed to load Operator Info",
            LogLevel::Error },
        { [&] { return loadEspressoSettings(); }, nullptr, LogLevel::Error },
        { [&] { return m_loader.loadInstantSettings(machineId(), m_machineSettings.instantSettings()); },
            "Failed to load instant Settings", LogLevel::Error },
        { [&] { return m_loader.loadTeaBrewerSettings(machineId(), m_machineSettings.teaBrewerSettings()); },
            "Failed to load tea brewer Settings", LogLevel::Error },
        { [&] { return loadCleaningSettings(); }, nullptr, LogLevel::Error },
        { [&] { return loadEnergySavingSettings(); }, nullptr, LogLevel::Error },
        { [&] { return loadLightsSettings(); }, nullptr, LogLevel::Error },
        { [&] { return loadCupDispenserSettings(); }, nullptr, LogLevel::Error },
        { [&] { return m_loader.loadUsersSettings(m_id, &m_technicalSettings); }, "Failed to load users items Settings",
            LogLevel::Error },
        { [&] {
             // The check hands back no result to the table, so the wrapper reports success. It has
             // to stay behind the step that loads the users it works on.
             checkUsersSettings();
             return true;
         },
            nullptr, LogLevel::Error },
        { [&] { return m_loader.loadTechMenuFavoriteItems(m_id, &m_technicalSettings); },
            "Failed to load menu' favorite items", LogLevel::Error },
        { [&] { return m_loader.loadScreenSaverSettings(generalId(), general->screenSaverSettings()); },
            "Failed to load screen saver Settings", LogLevel::Error },
        { [&] { return m_loader.loadOrbixSettings(generalId(), general); }, "Failed to load Orbix settings",
            LogLevel::Error },
        { [&] { return m_loader.loadQuickSelectionSettings(generalId(), general->quickSelectionManager()); },
            "Failed to load QuickSelection settings", LogLevel::Error },
        { [&] { return m_loader.loadCupTypeSettings(&m_cupTypeSettings, m_id); }, "Failed to load cup type Settings",
            LogLevel::Warning },
        { [&] { return m_loader.loadDirectSelectionSettings(generalId(), general->directSelectionSettings()); },
            "Failed to load DirectSelection settings", LogLevel::Error },
        { [&] { return m_loader.loadDaddSettings(); }, "Failed to load DADD settings", LogLevel::Error },
        // Only the customer edition reads the loyalty row.
        { [&] { return !customerEdition() || m_loader.loadLoyaltySettings(); }, "Failed to load Loyalty settings",
            LogLevel::Error },
    };
    for (Step const &step : steps) {
        bool const ok = step.run();
        if (!ok) {
            // Steps without a message have reported the problem themselves; logging here as well
            // would give two lines for one failure.
            if (step.failure)
                reported(false, Q_FUNC_INFO, step.failure, step.level);
            // What earlier steps loaded stays in memory. If the payment step, the third, fails,
            // the machine and general settings are already replaced, the remaining steps do not
            // run and neither signal is emitted.
            return false;
        }
    }
    // Emitted only after the last step, so listeners never see a half-loaded configuration through
    // these signals.
    emit generalSettingsChanged();
    emit machineSettingsChanged();
    return true;
}

// Logs nothing itself, which is why its entry in the loadSettings table carries a message.
bool Configuration::loadMachineSettings() { return m_loader.loadMachineSettings(m_id, &m_machineSettings); }

bool Configuration::loadGeneralSettings()
{
    // The failure is logged here, so the matching table entry has a null message. The other load
    // methods that use reported() follow the same pairing.
    return reported(
        m_loader.loadGeneralSettings(m_id, &m_generalSettings), Q_FUNC_INFO, "Failed to load general Settings");
}

bool Configuration::loadPaymentSettings()
{
    // A disabled module is no error: returning true lets loadSettings carry on, and
    // m_paymentSettings stays as it was.
    if (!paymentModuleEnabled())
        return true;
    if (!m_loader.loadPaymentSettings(m_id, &m_paymentSettings))
        return reported(false, Q_FUNC_INFO, "Failed to load payment settings", LogLevel::Warning);
    // Reached only once the rows are loaded. The outcome of applying them is the outcome of the
    // step, so a refusal here ends loadSettings too.
    return m_paymentSettings.applyPaymentSettings();
}

bool Configuration::loadStatsAuditSettings()
{
    return reported(m_loader.loadStatsAuditSettings(m_id, &m_statsAuditSettings), Q_FUNC_INFO,
        "Failed to load stats audit Settings");
}

bool Configuration::loadSlaveMachinesSettings()
{
    return reported(m_loader.loadSlaveMachinesSettings(&m_slaveMachinesSettings, m_id), Q_FUNC_INFO,
        "Failed to load slave machines settings");
}

bool Configuration::loadCoffeeToGoSettings()
{
    return reported(
        m_loader.loadCoffeeToGoSettings(&m_coffeeToGoSettings), Q_FUNC_INFO, "Failed to load CoffeeToGo settings");
}

bool Configuration::loadEspressoSettings()
{
    // Uses the machine row's id, so loadMachineSettings must have succeeded before this is called
    // on its own. The same holds for the cleaning, energy saving and lights loads below.
    return reported(m_loader.loadEspressoSettings(m_machineSettings.dbId(), espressoSettings()), Q_FUNC_INFO,
        "Failed to load espresso Settings");
}

bool Configuration::loadCleaningSettings()
{
    return reported(m_loader.loadCleaningSettings(m_machineSettings.dbId(), cleaningSettings()), Q_FUNC_INFO,
        "Failed to load cleaning Settings");
}

bool Configuration::loadEnergySavingSettings()
{
    return reported(
        m_loader.loadEnergySavingSettings(m_machineSettings.dbId(), m_machineSettings.energySavingSettings()),
        Q_FUNC_INFO, "Failed to load energy saving Settings");
}

bool Configuration::loadLightsSettings()
{
    return reported(m_loader.loadLightsSettings(m_machineSettings.dbId(), m_machineSettings.lightsSettings()),
        Q_FUNC_INFO, "Failed to load lights Settings");
}

bool Configuration::loadTelevendSettings()
{
    Machine *owner = machine();
    // These settings go through the machine instead of the loader. Without a machine the result is
    // false, unlike the payment methods, which treat an absent module as success.
    return owner && owner->loadTelevendSettings(m_televendSettings);
}

bool Configuration::loadNimbexSettings()
{
    Machine *owner = machine();
    return owner && owner->loadNimbexSettings(m_nimbexSettings);
}

bool Configuration::saveMachineSettings() { return m_loader.saveMachineSettings(&m_machineSettings); }

// Writes six groups of rows as one unit. The quick selection and direct selection settings are not
// among them and have their own save methods.
bool Configuration::saveGeneralSettings()
{
    GeneralSettings *general = &m_generalSettings;
    // Inside a caller's transaction the rows join it: the caller commits or rolls back the whole.
    bool const ownTransaction = !m_loader.sharedTransactionActive();
    // A transaction is opened only when none is active, and whoever opened it also finishes it.
    if (ownTransaction)
        m_loader.startSharedTransaction();
    // The && chain stops at the first failure, so later groups are not written once the outcome is
    // already a rollback.
    bool const stored = m_loader.saveGeneralSettings(general) && m_loader.saveFeedFixedString(general->id(), general)
        && m_loader.saveWebviewsUrls(m_id, general) && m_loader.saveOperatorInfo(general->id(), general)
        && m_loader.saveScreenSaverSettings(general->id(), general)
        && m_loader.saveOrbixSettings(general->id(), general);
    // With its own transaction, true means the commit succeeded as well. Inside a caller's
    // transaction it means only that the rows were written, and a false result tells the caller to
    // roll back.
    return ownTransaction ? m_loader.finishSharedTransaction(stored) : stored;
}

bool Configuration::savePaymentSettings()
{
    // Returns before any transaction is touched, so a disabled module writes nothing and still
    // reports success.
    if (!paymentModuleEnabled())
        return true;
    // The payment rows, the physical machine and the tokens the devices' synchronisations store are stored
    // together or not at all.
    bool const ownTransaction = !m_loader.sharedTransactionActive();
    if (ownTransaction)
        m_loader.startSharedTransaction();
    // Each else-if assigns the next result to stored and tests it, so the first failure leaves
    // stored false, logs its own message and skips what follows. The assignments inside the
    // conditions are intended.
    bool stored = m_loader.savePaymentSettings(&m_paymentSettings);
    if (!stored)
        reported(false, Q_FUNC_INFO, "Failed to save payment settings", LogLevel::Warning);
    else if (!(stored = m_loader.savePhysicalMachine(&m_physicalMachine)))
        reported(false, Q_FUNC_INFO, "Failed to save physical machine", LogLevel::Warning);
    else if (!(stored = m_paymentSettings.applyStoredPaymentSettings()))
        reported(false, Q_FUNC_INFO, "Failed to apply payment settings", LogLevel::Warning);
    // Must run after failures too, since the transaction opened above has to be closed either way;
    // stored tells it which way.
    if (ownTransaction) {
        bool const committed = m_loader.finishSharedTransaction(stored);
        // Only a failed commit after three successful steps is logged here; an earlier failure
        // already has its line.
        if (stored && !committed)
            reported(false, Q_FUNC_INFO, "Failed to save payment settings", LogLevel::Warning);
        // The commit has the last word: with all three steps successful but the commit failing,
        // stored goes from true to false, and the caller learns that nothing was kept.
        stored = committed;
    }
    return stored;
}

bool Configuration::saveStatsAuditSettings() { return m_loader.saveStatsAuditSettings(&m_statsAuditSettings); }

bool Configuration::saveSlaveMachinesSettings()
{
    return reported(m_loader.saveSlaveMachinesSettings(&m_slaveMachinesSettings, m_id), Q_FUNC_INFO,
        "Failed to save slave machines settings");
}

bool Configuration::saveCoffeeToGoSettings()
{
    return reported(m_loader.saveCoffeeToGoSettings(&m_coffeeToGoSettings, m_id), Q_FUNC_INFO,
        "Failed to save CoffeeToGo settings");
}

bool Configuration::saveEspressoSettings() { return saveEspressoSettings(espressoSettings()); }

// Takes the object to store, so a caller can save espresso settings other than those returned by
// espressoSettings(); the overload without arguments passes those.
bool Configuration::saveEspressoSettings(EspressoSettings *settings) { return m_loader.saveEspressoSettings(settings); }

bool Configuration::saveInstantSettings() { return m_loader.saveInstantSettings(m_machineSettings.instantSettings()); }

bool Configuration::saveTeaBrewerSettings()
{
    return reported(m_loader.saveTeaBrewerSettings(m_machineSettings.teaBrewerSettings()), Q_FUNC_INFO,
        "Failed to save tea brewer settings", LogLevel::Warning);
}

bool Configuration::saveCleaningSettings()
{
    return reported(m_loader.saveCleaningSettings(cleaningSettings()), Q_FUNC_INFO, "Failed to save cleaning Settings",
        LogLevel::Warning);
}

// This and saveCleaningDose work on the same cleaningSettings() object as saveCleaningSettings,
// each through its own loader call, so one part can be stored without the full save.
bool Configuration::saveInactivityCleaning()
{
    return reported(m_loader.saveInactivityCleaning(cleaningSettings()), Q_FUNC_INFO,
        "Failed to save inactivity cleaning Settings", LogLevel::Warning);
}

bool Configuration::saveCleaningDose()
{
    return reported(m_loader.saveCleaningDose(cleaningSettings()), Q_FUNC_INFO, "Failed to save cleaning dose Settings",
        LogLevel::Warning);
}

bool Configuration::saveEnergySavingSettings()
{
    // On failure the signal is withheld, so listeners are told only about settings that were
    // stored.
    if (!m_loader.saveEnergySavingSettings(m_machineSettings.energySavingSettings()))
        return false;
    emit energySavingSettingsChanged();
    return true;
}

bool Configuration::saveLightsSettings()
{
    return reported(m_loader.saveLightsSettings(m_machineSettings.lightsSettings()), Q_FUNC_INFO,
        "Failed to save lights Settings", LogLevel::Warning);
}

bool Configuration::saveQuickSelectionSettings()
{
    // The rows are saved under the id of the general settings, which must therefore be loaded
    // first. The direct selection settings depend on it in the same way.
    return reported(
        m_loader.saveQuickSelectionSettings(m_generalSettings.id(), m_generalSettings.quickSelectionManager()),
        Q_FUNC_INFO, "Failed to save quick selection settings");
}

bool Configuration::saveDirectSelectionSettings()
{
    return reported(
        m_loader.saveDirectSelectionSettings(m_generalSettings.id(), m_generalSettings.directSelectionSettings()),
        Q_FUNC_INFO, "Failed to save direct selection settings");
}

bool Configuration::saveDaddSettings() { return m_loader.saveDaddSettings(); }

bool Configuration::saveLoyaltySettings() { return m_loader.saveLoyaltySettings(); }

bool Configuration::saveTelevendSettings()
{
    Machine *owner = machine();
    // As in loadTelevendSettings, a missing machine gives false and nothing is saved.
    return owner && owner->saveTelevendSettings(m_televendSettings);
}

bool Configuration::saveNimbexSettings()
{
    Machine *owner = machine();
    return owner && owner->saveNimbexSettings(m_nimbexSettings);
}

bool Configuration::savePlaylist(VideoPlaylist *playlist) { return m_loader.savePlaylist(playlist); }

// Stores the module under this configuration's id and does no undo of its own; saveModuleValues
// adds that for its callers.
bool Configuration::storeModule(SerializedSetting *setting) { return m_loader.saveSerializedSetting(setting, m_id); }

// Sets several values of one module and stores them together. Keys not listed are not touched, and
// if a key is listed twice the last value wins.
bool Configuration::saveModuleValues(char const *module, QList<QPair<char const *, QVariant>> const &values)
{
    SerializedSetting *setting = serializedSetting(QString::fromLatin1(module));
    // Taken before the first setValue, because afterwards the old content could no longer be
    // restored.
    QString const previous = setting->json();
    for (auto const &value : values)
        setting->setValue(QString::fromLatin1(value.first), value.second);
    if (storeModule(setting))
        return true;
    // Memory keeps what the file holds.
    setting->setJson(previous);
    // Q_FUNC_INFO names this shared method whoever called it, so the module name is logged to show
    // which settings were affected.
    LogFormatter(LogLevel::Error).log(Log::Configuration) << Q_FUNC_INFO << "Failed to save settings of" << module;
    return false;
}
